// Fog, either stage: the share of a colour that exponential-squared fog leaves at a view
// depth (fogZ of fog.vert).
uniform float fogDensity;

float KxFogFactor(float viewDepth)
{
    float d = fogDensity * abs(viewDepth);
    return clamp(exp(-d * d), 0.0, 1.0);
}
