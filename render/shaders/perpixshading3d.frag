// 3D drawing lit per pixel: shadow test, lighting, texturing factor, alpha cut-off, fog.
uniform float useShadowMap[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float useShadowTest[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform sampler2D shadowMapTexture[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec3 viewNormal;
varying vec3 viewPosition;
varying vec3 shadowCoord[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];

bool KxInShadowVolume(vec3 s)
{
    return all(greaterThanEqual(s, vec3(0.001))) && all(lessThanEqual(s, vec3(0.999)));
}

// 1 for a lit fragment, 0 in the shadow of the first map whose volume holds it.
float KxShadowCoefficient()
{
    bool in0 = KxInShadowVolume(shadowCoord[0]);
    bool in1 = !in0 && KxInShadowVolume(shadowCoord[1]);
    bool in2 = !in0 && !in1 && KxInShadowVolume(shadowCoord[2]);
    float coefficient = 1.0;
    if (in0 && useShadowMap[0] == 1.0 && shadowCoord[0].z >= texture2D(shadowMapTexture[0], shadowCoord[0].xy).r) {
        coefficient = 0.0;
    }
    if (in1 && useShadowMap[1] == 1.0 && shadowCoord[1].z >= texture2D(shadowMapTexture[1], shadowCoord[1].xy).r) {
        coefficient = 0.0;
    }
    if (in2 && useShadowMap[2] == 1.0 && shadowCoord[2].z >= texture2D(shadowMapTexture[2], shadowCoord[2].xy).r) {
        coefficient = 0.0;
    }
    return coefficient;
}

void main()
{
    vec3 normal = normalize(viewNormal);
    vec3 toCamera = -normalize(viewPosition);
    vec4 color = KxCalculateStandardLighting(colorOut, normal, toCamera, KxShadowCoefficient());
    color *= KxTextureFactor();
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
