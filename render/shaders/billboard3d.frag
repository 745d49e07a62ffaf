// Billboards: optional circular clipping, colour times texel, alpha cut-off, fog.
uniform sampler2D textureIdent;
uniform float usePointClippingCircle;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    vec2 t = texCoordOut * 2.0 - 1.0;
    if (usePointClippingCircle * dot(t, t) >= 1.0) {
        discard;
    }
    vec4 color = colorOut * texture2D(textureIdent, texCoordOut);
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
