// Markers drawn as point sprites: the shape on the point coordinate (up positive) with a
// frame of 1.2 pixels, alpha cut-off, fog.
uniform float alphaCutOff;

varying vec4 colorOut;

void main()
{
    vec2 t = gl_PointCoord * 2.0 - 1.0;
    t.y = -t.y;
    if (!KxInsideMarker(t, 1.0, 2.4 / dimension)) {
        discard;
    }
    if (colorOut.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(colorOut);
}
