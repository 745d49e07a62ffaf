// Fog, vertex stage: fogZ is the view-space depth, or 0 while fog is off.
uniform float fogEnabled;
varying float fogZ;

float KxFogDepth(vec4 viewVertex)
{
    return -viewVertex.z * fogEnabled;
}
