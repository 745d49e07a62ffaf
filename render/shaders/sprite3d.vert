// Textured sprites: a colour and texture coordinates per vertex, without lighting. A sprite
// is a square across the line of sight, so its corners lie at one view depth and its fog
// factor is the same for every fragment: it is worked out here, once a vertex, as
// KxApplyFog works it out, and scales the colour here, since a texel only scales it further.
uniform vec4 fogColor;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoord;

varying vec4 colorOut;  // red, green and blue times the fog factor
varying vec2 spriteTexCoord;
varying vec3 fogShare;  // the fog colour times the rest

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    spriteTexCoord = texCoord;
    fogZ = KxFogDepth(viewVertex);
    float fogFactor = KxFogFactor(fogZ);
    colorOut = vec4(colorIn.rgb * fogFactor, colorIn.a);
    fogShare = fogColor.rgb * (1.0 - fogFactor);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
