// Ambient, diffuse and specular light of up to 8 directional lights, unclamped. The renderer
// gives the enabled lights first and their count: the loop ends after the last of them
// rather than at a fixed bound, since the software renderer runs every light of a loop it
// can unroll, enabled or not, and leaves a loop only at a break that every fragment takes.
// The break comes at the end of the body, so that the count of lights run is the count
// enabled (one when none is, which then adds nothing).
uniform int enabledLightCount;
uniform vec4 lightPos[KXGLSL_MAX_NUM_LIGHT];
uniform vec3 lightColor[KXGLSL_MAX_NUM_LIGHT];
uniform vec3 specularColor;
uniform float specularExponent;
uniform vec3 ambientColor;

// toCamera is the direction to the camera, of any length.
vec4 KxCalculateStandardLighting(vec4 color, vec3 normal, vec3 toCamera, float lightCoefficient)
{
    vec3 lit = ambientColor * color.rgb;
    vec3 eye = normalize(toCamera);
    for (int i = 0;; ++i) {
        float enabled = float(i < enabledLightCount);
        vec3 L = lightPos[i].xyz;
        float kd = lightCoefficient * max(dot(normal, L), 0.0);
        vec3 H = normalize(L + eye);
        float ks = lightCoefficient * pow(max(dot(H, normal), 0.0), specularExponent);
        lit += enabled * kd * (color.rgb * lightColor[i]);
        lit += enabled * ks * specularColor;
        if (enabledLightCount <= i + 1) {
            break;
        }
    }
    return vec4(lit, color.a);
}
