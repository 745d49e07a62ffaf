// Bitmap-font text: only the fragments inside the glyph's cell of the atlas whose texel is
// ink (red above 0.5) get the text colour.
uniform sampler2D texture;
uniform vec4 color;

varying vec2 texCoordOut;
varying vec4 texCoordRangeOut;

void main()
{
    if (texCoordOut.s < texCoordRangeOut.x || texCoordRangeOut.y < texCoordOut.s || texCoordOut.t < texCoordRangeOut.z ||
        texCoordRangeOut.w < texCoordOut.t) {
        discard;
    }
    if (0.5 < texture2D(texture, texCoordOut).r) {
        gl_FragColor = color;
    } else {
        discard;
    }
}
