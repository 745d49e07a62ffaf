// Point sprites: optional circular clipping, texel, alpha cut-off, fog.
uniform sampler2D textureIdent;
uniform float usePointClippingCircle;
uniform float useTexture;
uniform float texCoordRange;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    vec2 t = gl_PointCoord * 2.0 - 1.0;
    if (usePointClippingCircle * dot(t, t) >= 1.0) {
        discard;
    }
    vec4 texel = texture2D(textureIdent, texCoordOut + gl_PointCoord * texCoordRange);
    vec4 color = useTexture * colorOut * texel + (1.0 - useTexture) * colorOut;
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
