// Markers: the shape on the offset in pixels (dimension the half size), alpha cut-off, fog.
uniform float alphaCutOff;

varying vec4 colorOut;
varying vec2 offsetOut;

void main()
{
    if (!KxInsideMarker(offsetOut, dimension, 1.2)) {
        discard;
    }
    if (colorOut.a < alphaCutOff) {
        discard;
    }
    gl_FragColor = KxApplyFog(colorOut);
}
