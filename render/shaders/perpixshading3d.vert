// 3D drawing lit per pixel, with up to three shadow maps.
uniform mat4 shadowMapTransform[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float lightDistScale[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float lightDistOffset[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
uniform float useShadowTest[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];

attribute vec3 vertex;
attribute vec3 normal;
attribute vec4 colorIn;
attribute vec2 texCoord;

varying vec4 colorOut;
varying vec3 viewNormal;
varying vec3 viewPosition;
varying vec3 shadowCoord[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    colorOut = colorIn;
    viewNormal = (modelView * vec4(normal, 0.0)).xyz;
    viewPosition = viewVertex.xyz;
    for (int i = 0; i < KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE; ++i) {
        vec4 p = shadowMapTransform[i] * viewVertex;
        vec3 s = (p.xyz / p.w + 1.0) / 2.0;
        s.z = s.z / lightDistScale[i] - lightDistOffset[i];
        shadowCoord[i] = s;
    }
    texCoordOut = KxTextureCoordinate(vertex, viewVertex.xyz, texCoord);
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
