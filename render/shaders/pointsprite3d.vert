// Point sprites, optionally textured from a window of the texture.
attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoordIn;
attribute float pointSizeIn;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    texCoordOut = texCoordIn;
    colorOut = colorIn;
    gl_PointSize = KxPointSize(viewVertex, pointSizeIn);
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
