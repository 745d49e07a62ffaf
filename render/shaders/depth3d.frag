// Depth-only drawing, fragment stage: the alpha cut-off alone, of the colour's alpha times
// the texturing factor's, as the colour kinds decide it (their lighting and fog keep the
// alpha). No colour is written: colour writes are off while depth alone is drawn.
uniform float alphaCutOff;

varying float alphaOut;

void main()
{
    if (alphaOut * KxTextureFactor().a < alphaCutOff) {
        discard;
    }
}
