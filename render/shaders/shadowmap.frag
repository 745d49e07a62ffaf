// Shadow test of up to three shadow maps, fragment stage: the first map whose volume holds
// the fragment decides. The maps lie side by side in one depth texture, each in its region,
// so that the fragment picks its map's coordinates and region by arithmetic and looks the
// texture up once (the software renderer runs every lookup of a branch, taken or not).
uniform float useShadowMap[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float useShadowTest[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform sampler2D shadowMapTexture;
uniform vec4 shadowMapRegion[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];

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
    bool test = (in0 && useShadowMap[0] == 1.0) || (in1 && useShadowMap[1] == 1.0) || (in2 && useShadowMap[2] == 1.0);
    vec3 s = in0 ? shadowCoord[0] : (in1 ? shadowCoord[1] : shadowCoord[2]);
    vec4 region = in0 ? shadowMapRegion[0] : (in1 ? shadowMapRegion[1] : shadowMapRegion[2]);
    float coefficient = 1.0;
    if (test && s.z >= texture2D(shadowMapTexture, region.xy + s.xy * region.zw).r) {
        coefficient = 0.0;
    }
    return coefficient;
}
