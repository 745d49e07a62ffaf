// Depth-only drawing, vertex stage: the position by the very transform and depth offset of
// the colour kinds, so that the depth written is theirs to the bit, and what decides their
// alpha cut-off: the colour's alpha and the texture coordinates. Normals are not read.
attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoord;

varying float alphaOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    alphaOut = colorIn.a;
    KxSetPointSize();
    texCoordOut = KxTextureCoordinate(vertex, viewVertex.xyz, texCoord);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
