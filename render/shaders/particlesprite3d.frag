// Textured point sprites of a particle batch: the colour times one texel of the sprite's
// tile, the alpha cut-off, and the fog worked out for the point, in the order of the
// general point-sprite program with its texture on and its clipping off.
uniform sampler2D textureIdent;
uniform float texCoordRange;
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 texCoordOut;
varying float fogFactor;
varying vec3 fogShare;

void main()
{
    vec4 color = colorOut * texture2D(textureIdent, texCoordOut + gl_PointCoord * texCoordRange);
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = vec4(fogShare + color.rgb * fogFactor, color.a);
}
