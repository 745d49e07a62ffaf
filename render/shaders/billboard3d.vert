// Billboards: each vertex moved from its point by a view-space offset.
uniform int billBoardTransformType;
uniform bool useNegativeOneToPositiveOneTexCoord;

attribute vec3 vertex;
attribute vec4 colorIn;
attribute vec3 viewOffset;
attribute vec2 texCoord;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    vec4 viewVertex = modelView * vec4(vertex, 1.0);
    if (billBoardTransformType == KXGLSL_TEX_BILLBOARD_ORTHO) {
        viewVertex.xyz += viewOffset;
    } else {
        vec3 v = normalize(viewVertex.xyz);
        vec3 u, w;
        KxBillboardAxes(v, u, w);
        viewVertex.xyz += viewOffset.x * u + viewOffset.y * w - viewOffset.z * v;
    }
    colorOut = colorIn;
    texCoordOut = texCoord;
    if (useNegativeOneToPositiveOneTexCoord) {
        texCoordOut = (texCoord + 1.0) / 2.0;
    }
    fogZ = KxFogDepth(viewVertex);
    gl_Position = KxApplyZOffset(projection * viewVertex);
}
