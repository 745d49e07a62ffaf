// Textured point sprites of a particle batch, each sized in view coordinates. A point has
// one depth, so its fog factor and the fog's share of its colour are the same for every
// fragment: they are worked out here, once a point, as KxApplyFog works them out, and the
// factor scales the point's colour here too, since a texel only scales it further.
uniform vec4 fogColor;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoordIn;
attribute float pointSizeIn;

varying vec4 colorOut;   // red, green and blue times the fog factor
varying vec2 texCoordOut;
varying vec3 fogShare;   // the fog colour times the rest

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    texCoordOut = texCoordIn;
    gl_PointSize = KxPointSize(viewVertex, pointSizeIn);
    fogZ = KxFogDepth(viewVertex);
    float fogFactor = KxFogFactor(fogZ);
    colorOut = vec4(colorIn.rgb * fogFactor, colorIn.a);
    fogShare = fogColor.rgb * (1.0 - fogFactor);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
