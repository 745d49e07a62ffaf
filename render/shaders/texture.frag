// Texturing, fragment stage: the factor the colour is multiplied by, 1 without a texture.
// With weight on the second and third coefficients the texels at (x, y), (x, z) and (y, z)
// are mixed by the coefficients, else the texel at (x, y) alone is weighed. The lookups run
// in a loop that leaves after the first while there is nothing to mix: the software
// renderer runs both sides of a branch, lookups and all, but leaves a loop at a break that
// every fragment takes.
uniform float useTexture;
uniform vec3 textureSampleCoeff;
uniform sampler2D textureIdent;
varying vec3 texCoordOut;

vec4 KxTextureFactor()
{
    bool mixing = textureSampleCoeff[1] + textureSampleCoeff[2] > 0.0;
    vec4 mixed = vec4(0.0);
    for (int k = 0;; ++k) {
        vec2 at = (k == 0) ? texCoordOut.xy : ((k == 1) ? texCoordOut.xz : texCoordOut.yz);
        float coefficient = (k == 0) ? textureSampleCoeff[0] : ((k == 1) ? textureSampleCoeff[1] : textureSampleCoeff[2]);
        mixed += texture2D(textureIdent, at) * coefficient;
        if (!mixing || k == 2) {
            break;
        }
    }
    return useTexture * mixed + (1.0 - useTexture);
}
