// Flashes drawn as view-space quads: the flash pattern, fog.
varying vec4 colorOut;
varying vec2 flashCoord;

void main()
{
    gl_FragColor = KxApplyFog(KxFlashColor(colorOut, flashCoord));
}
