// The flash pattern on uv in -1..1: a bright core and rays around it; discards past a ray.
uniform float radius1;
uniform float radius2;
uniform float maxIntensity;
uniform float angleInterval;
uniform float angleOffset;
uniform float exponent;

vec4 KxFlashColor(vec4 color, vec2 uv)
{
    float r = length(uv);
    if (r <= radius1) {
        float a = sin(3.1415927 / 2.0 * (radius1 - r) / radius1) * maxIntensity;
        return vec4(min(color.rgb + a, 1.0), color.a);
    }
    float halfInterval = angleInterval / 2.0;
    float theta = 2.0 * 3.1415927 + angleOffset + atan(uv.y, uv.x);
    float t = mod(theta, angleInterval);
    float s = 1.0 - abs(t - halfInterval) / halfInterval;
    float rf = radius1 + (radius2 - radius1) * pow(s, exponent);
    if (r > rf) {
        discard;
    }
    return vec4(color.rgb, color.a * max(1.0 - (r - radius1) / (rf - radius1), 0.0));
}
