// Vari-colour 3D drawing: a colour per vertex, optionally textured, without lighting.
uniform float pointSizeIn;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoord;

varying vec4 colorOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    gl_PointSize = pointSizeIn;
    texCoordOut = KxTextureCoordinate(vertex, viewVertex.xyz, texCoord);
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
