// Fog, fragment stage, the last step: exponential-squared fog of red, green and blue.
uniform vec4 fogColor;
varying float fogZ;

vec4 KxApplyFog(vec4 color)
{
    float f = KxFogFactor(fogZ);
    return vec4(fogColor.rgb * (1.0 - f) + color.rgb * f, color.a);
}
