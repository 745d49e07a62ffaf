// Textured sprites: a colour and texture coordinates per vertex, without lighting.
attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec2 texCoord;

varying vec4 colorOut;
varying vec2 spriteTexCoord;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    spriteTexCoord = texCoord;
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
