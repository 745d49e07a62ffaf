// 3D drawing lit per vertex.
attribute vec3 vertex;
attribute vec3 normal;
attribute vec4 color;
attribute vec2 texCoord;

varying vec4 colorOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    vec3 viewNormal = normalize((modelView * vec4(normal, 0.0)).xyz);
    colorOut = KxCalculateStandardLighting(color, viewNormal, -viewVertex.xyz, 1.0);
    texCoordOut = KxTextureCoordinate(vertex, viewVertex.xyz, texCoord);
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
