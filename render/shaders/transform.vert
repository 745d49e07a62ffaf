// Model-view and projection: the vertex in view coordinates is modelView times the vertex.
uniform mat4 projection;
uniform mat4 modelView;

// Programs that place a vertex by the same code place it to the bit alike, so that a pass of
// depth alone leaves exactly the depth of the pass in colour.
invariant gl_Position;
