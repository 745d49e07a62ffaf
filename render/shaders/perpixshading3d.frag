// 3D drawing lit per pixel: shadow coefficient, lighting, texturing factor, alpha cut-off, fog.
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec3 viewNormal;
varying vec3 viewPosition;

void main()
{
    vec3 normal = normalize(viewNormal);
    vec4 color = KxCalculateStandardLighting(colorOut, normal, -viewPosition, KxShadowCoefficient());
    color *= KxTextureFactor();
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
