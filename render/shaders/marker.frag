// Marker shapes on an offset p from the centre, radius the half size, frame the width of
// the empty shapes' outline. Star points lie on the circle of the radius, one straight up.
uniform int markerType;
uniform float dimension;

bool KxInsideStar(float X, float Y)
{
    if (Y <= 0.309017) {
        return (Y + 0.381966 >= 0.726543 * X && Y - 1.0 <= 3.077685 * X) ||
               (Y + 0.381966 >= -0.726543 * X && Y - 1.0 <= -3.077685 * X);
    }
    return Y - 1.0 <= 3.077685 * X && Y - 1.0 <= -3.077685 * X;
}

bool KxInsideStarPoints(float X, float Y)
{
    float q1 = 1.0 - 3.077685 * X;
    float q2 = 1.0 + 3.077685 * X;
    float q3 = 0.726543 * X - 0.381966;
    float q4 = -0.726543 * X - 0.381966;
    return (Y >= 0.309017 && Y <= q1 && Y <= q2) || (Y <= 0.309017 && Y >= q1 && Y >= q3) ||
           (Y <= 0.309017 && Y >= q2 && Y >= q4) || (Y <= q3 && Y >= q4 && Y <= q1) ||
           (Y <= q4 && Y >= q3 && Y <= q2);
}

bool KxInsideMarker(vec2 p, float radius, float frame)
{
    bool inSquare = abs(p.x) <= radius && abs(p.y) <= radius;
    float r2 = dot(p, p);
    if (markerType == KXGLSL_MARKER_TYPE_RECT) {
        return inSquare;
    } else if (markerType == KXGLSL_MARKER_TYPE_CIRCLE) {
        return r2 <= radius * radius;
    } else if (markerType == KXGLSL_MARKER_TYPE_EMPTY_RECT) {
        float inner = radius - frame;
        return inSquare && !(abs(p.x) < inner && abs(p.y) < inner);
    } else if (markerType == KXGLSL_MARKER_TYPE_EMPTY_CIRCLE) {
        float inner = radius - frame;
        return r2 <= radius * radius && inner * inner <= r2;
    } else if (markerType == KXGLSL_MARKER_TYPE_STAR) {
        return KxInsideStar(p.x / radius, p.y / radius);
    } else if (markerType == KXGLSL_MARKER_TYPE_EMPTY_STAR) {
        return KxInsideStarPoints(p.x / radius, p.y / radius);
    }
    return true;
}
