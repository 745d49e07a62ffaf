// Textured sprites: the colour, its fog factor already in, times one texel, the alpha
// cut-off, and the fog's share added. The light of a sprite is in its colour, so there is
// neither lighting nor a shadow test per fragment.
uniform sampler2D textureIdent;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 spriteTexCoord;
varying vec3 fogShare;

void main()
{
    vec4 color = colorOut * texture2D(textureIdent, spriteTexCoord);
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = vec4(fogShare + color.rgb, color.a);
}
