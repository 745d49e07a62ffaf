// Point size: pointSize in pixels, or a length in view coordinates at the point.
uniform float viewportHei;
uniform float usePointSizeInPixel;
uniform float usePointSizeIn3D;

float KxPointSize(vec4 viewVertex, float pointSize)
{
    vec4 p1 = projection * viewVertex;
    vec4 p2 = projection * (viewVertex + vec4(0.0, pointSize, 0.0, 0.0));
    float sizeIn3D = viewportHei * abs(p2.y / p2.w - p1.y / p1.w) / 2.0;
    return pointSize * usePointSizeInPixel + sizeIn3D * usePointSizeIn3D;
}
