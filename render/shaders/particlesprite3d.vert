// Textured point sprites of a particle batch, each sized in view coordinates. A point has
// one depth, so its fog factor and the fog's share of its colour are the same for every
// fragment: they are worked out here, once a point, as KxApplyFog works them out.
uniform vec4 fogColor;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoordIn;
attribute float pointSizeIn;

varying vec4 colorOut;
varying vec2 texCoordOut;
varying float fogFactor;  // the share of the sprite's own colour
varying vec3 fogShare;    // the fog colour times the rest

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    texCoordOut = texCoordIn;
    colorOut = colorIn;
    gl_PointSize = KxPointSize(viewVertex, pointSizeIn);
    fogZ = KxFogDepth(viewVertex);
    fogFactor = KxFogFactor(fogZ);
    fogShare = fogColor.rgb * (1.0 - fogFactor);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
