// Flashes drawn as view-space quads: viewOffset in -1..1 spans the flash.
uniform float dimension;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec3 viewOffset;

varying vec4 colorOut;
varying vec2 flashCoord;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    viewVertex.xyz += viewOffset * dimension;
    colorOut = colorIn;
    flashCoord = viewOffset.xy;
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
