// Model-view and projection: the vertex in view coordinates is modelView times the vertex.
uniform mat4 projection;
uniform mat4 modelView;
