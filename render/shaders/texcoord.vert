// Texture coordinates by textureType, vertex stage.
uniform int textureType;
uniform mat4 textureTileTransform;
uniform int billBoardTransformType;
uniform bool useNegativeOneToPositiveOneTexCoord;
uniform vec3 billBoardCenter;
uniform vec2 billBoardDimension;
varying vec3 texCoordOut;

vec3 KxBillboardTexCoord(vec3 viewVertex)
{
    vec3 offset = viewVertex - billBoardCenter;
    vec2 st = offset.xy;
    if (billBoardTransformType != KXGLSL_TEX_BILLBOARD_ORTHO) {
        vec3 u, w;
        KxBillboardAxes(normalize(billBoardCenter), u, w);
        st = vec2(dot(offset, u), dot(offset, w));
    }
    return vec3(st / billBoardDimension, 0.0);
}

vec3 KxTextureCoordinate(vec3 modelVertex, vec3 viewVertex, vec2 texCoordAttrib)
{
    vec3 coord;
    if (textureType == KXGLSL_TEX_TYPE_BILLBOARD) {
        coord = KxBillboardTexCoord(viewVertex);
    } else if (textureType == KXGLSL_TEX_TYPE_TILING || textureType == KXGLSL_TEX_TYPE_3DTILING) {
        coord = (textureTileTransform * vec4(modelVertex, 1.0)).xyz;
    } else if (textureType == KXGLSL_TEX_TYPE_ATTRIBUTE) {
        return vec3(texCoordAttrib, 0.0);
    } else {
        return vec3(0.0, 0.0, 0.0);
    }
    if (useNegativeOneToPositiveOneTexCoord) {
        coord = (coord + 1.0) / 2.0;
    }
    return coord;
}
