// Flashes drawn as point sprites.
attribute vec3 vertex;
attribute vec4 colorIn;
attribute float pointSizeIn;

varying vec4 colorOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    gl_PointSize = KxPointSize(viewVertex, pointSizeIn);
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
