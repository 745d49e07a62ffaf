// Textured sprites: the colour times one texel, alpha cut-off, fog. The light of a sprite
// is in its colour, so there is neither lighting nor a shadow test per fragment.
uniform sampler2D textureIdent;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 spriteTexCoord;

void main()
{
    vec4 color = colorOut * texture2D(textureIdent, spriteTexCoord);
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
