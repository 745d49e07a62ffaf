// Fog, fragment stage, the last step: exponential-squared fog of red, green and blue.
uniform float fogDensity;
uniform vec4 fogColor;
varying float fogZ;

vec4 KxApplyFog(vec4 color)
{
    float d = fogDensity * abs(fogZ);
    float f = clamp(exp(-d * d), 0.0, 1.0);
    return vec4(fogColor.rgb * (1.0 - f) + color.rgb * f, color.a);
}
