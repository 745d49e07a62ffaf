// Flashes drawn as point sprites: the flash pattern on the point coordinate, fog.
varying vec4 colorOut;

void main()
{
    gl_FragColor = KxApplyFog(KxFlashColor(colorOut, gl_PointCoord * 2.0 - 1.0));
}
