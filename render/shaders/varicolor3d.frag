// Unlit or per-vertex lit 3D drawing: colour times the texturing factor, alpha cut-off, fog.
uniform float alphaCutOff;

varying vec4 colorOut;

void main()
{
    vec4 color = colorOut * KxTextureFactor();
    if (color.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(color);
}
