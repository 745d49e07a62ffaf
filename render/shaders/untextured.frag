// No texture, fragment stage: the factor is 1, as texture.frag gives it with useTexture 0,
// without its lookup.
vec4 KxTextureFactor()
{
    return vec4(1.0);
}
