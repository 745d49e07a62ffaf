// Shadow test of up to three shadow maps, fragment stage: the first map whose volume holds
// the fragment decides. A fragment outside every enabled map's volume skips the lookups.
uniform float useShadowMap[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float useShadowTest[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform sampler2D shadowMapTexture[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];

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
    bool test0 = in0 && useShadowMap[0] == 1.0;
    bool test1 = in1 && useShadowMap[1] == 1.0;
    bool test2 = in2 && useShadowMap[2] == 1.0;
    float coefficient = 1.0;
    if (test0 || test1 || test2) {
        if (test0 && shadowCoord[0].z >= texture2D(shadowMapTexture[0], shadowCoord[0].xy).r) {
            coefficient = 0.0;
        }
        if (test1 && shadowCoord[1].z >= texture2D(shadowMapTexture[1], shadowCoord[1].xy).r) {
            coefficient = 0.0;
        }
        if (test2 && shadowCoord[2].z >= texture2D(shadowMapTexture[2], shadowCoord[2].xy).r) {
            coefficient = 0.0;
        }
    }
    return coefficient;
}
