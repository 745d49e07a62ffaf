// Plain 2D drawing: colour, optionally times a texel.
uniform float useTexture;
uniform sampler2D textureIdent;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    gl_FragColor = colorOut * (useTexture * texture2D(textureIdent, texCoordOut) + (1.0 - useTexture));
}
