// Markers drawn as point sprites of dimension pixels.
uniform float dimension;

attribute vec3 vertex;
attribute vec4 colorIn;

varying vec4 colorOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    fogZ = KxFogDepth(viewVertex);
    gl_PointSize = dimension;
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
