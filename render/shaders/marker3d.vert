// Markers: each vertex moved from its point by an offset in pixels.
uniform float viewportWid;
uniform float viewportHei;

attribute vec3 vertex;
attribute vec2 pixelOffset;
attribute vec4 colorIn;

varying vec4 colorOut;
varying vec2 offsetOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    fogZ = KxFogDepth(viewVertex);
    vec4 clip = KxApplyZOffset(projection * viewVertex);
    clip.xy += 2.0 * pixelOffset / vec2(viewportWid, viewportHei) * clip.w;
    offsetOut = pixelOffset;
    gl_Position = clip;
}
