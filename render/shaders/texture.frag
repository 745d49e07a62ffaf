// Texturing, fragment stage: the factor the colour is multiplied by, 1 without a texture.
uniform float useTexture;
uniform vec3 textureSampleCoeff;
uniform sampler2D textureIdent;
varying vec3 texCoordOut;

vec4 KxTextureFactor()
{
    vec4 c0 = texture2D(textureIdent, texCoordOut.xy);
    if (textureSampleCoeff[1] + textureSampleCoeff[2] > 0.0) {
        vec4 c1 = texture2D(textureIdent, texCoordOut.xz);
        vec4 c2 = texture2D(textureIdent, texCoordOut.yz);
        vec4 mixed = c0 * textureSampleCoeff[0] + c1 * textureSampleCoeff[1] + c2 * textureSampleCoeff[2];
        return useTexture * mixed + (1.0 - useTexture);
    }
    return useTexture * c0 * textureSampleCoeff[0] + (1.0 - useTexture);
}
