// Pictures: the texel unchanged when its alpha exceeds the cut-off, else nothing.
uniform sampler2D texture;
uniform float alphaCutOff;

varying vec2 texCoordOut;

void main()
{
    vec4 texel = texture2D(texture, texCoordOut);
    if (alphaCutOff < texel.a) {
        gl_FragColor = texel;
    } else {
        discard;
    }
}
