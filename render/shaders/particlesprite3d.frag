// Textured point sprites of a particle batch: the colour, its fog factor already in,
// times one texel of the sprite's tile, the alpha cut-off, and the fog's share for the
// point added, as the general point-sprite program draws with its texture on and its
// clipping off.
uniform sampler2D textureIdent;
uniform float texCoordRange;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 texCoordOut;
varying vec3 fogShare;

void main()
{
    vec4 color = colorOut * texture2D(textureIdent, texCoordOut + gl_PointCoord * texCoordRange);
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = vec4(fogShare + color.rgb, color.a);
}
