// Ambient, diffuse and specular light of up to 8 directional lights, unclamped.
uniform float lightEnabled[KXGLSL_MAX_NUM_LIGHT];
uniform vec4 lightPos[KXGLSL_MAX_NUM_LIGHT];
uniform vec3 lightColor[KXGLSL_MAX_NUM_LIGHT];
uniform vec3 specularColor;
uniform float specularExponent;
uniform vec3 ambientColor;

vec4 KxCalculateStandardLighting(vec4 color, vec3 normal, vec3 toCamera, float lightCoefficient)
{
    vec3 lit = ambientColor * color.rgb;
    vec3 eye = normalize(toCamera);
    for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
        vec3 L = lightPos[i].xyz;
        float kd = lightCoefficient * max(dot(normal, L), 0.0);
        vec3 H = normalize(L + eye);
        float ks = lightCoefficient * pow(max(dot(H, normal), 0.0), specularExponent);
        lit += lightEnabled[i] * kd * (color.rgb * lightColor[i]);
        lit += lightEnabled[i] * ks * specularColor;
    }
    return vec4(lit, color.a);
}
