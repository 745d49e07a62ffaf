/*
 * Builds an arrow head from three perpendicular directions, the shaft's and two across it, and
 * appends it as separate triangles.
 */
#include "base/kxglbuffer.h"

#include "base/kxtolerance.h"

KXRESULT KxGLVertexBuffer::AddArrowHeadTriangle(const KxVec3 &from, const KxVec3 &to, double headRatio)
{
    const KxVec3 shaft = to - from;
    const double length = shaft.GetLength();
    if (length <= KxTolerance) {
        return KXERR;
    }
    const KxVec3 u = shaft / length;
    // From (0, 0, 0) to (10, 0, 0) with ratio 0.2, headLength is 2, halfWidth 1 and base (8, 0,
    // 0).
    const double headLength = headRatio * length;
    const double halfWidth = 0.5 * headLength;

    KxVec3 p = u.GetArbitraryPerpendicularVector();
    const double pLength = p.GetLength();
    if (pLength >= KxTolerance) {
        p /= pLength;
    }
    // With u and p perpendicular and of unit length, their cross product needs no normalising.
    const KxVec3 q = u ^ p;
    const KxVec3 base = to - headLength * u;

    Add(base + halfWidth * p);
    Add(base - halfWidth * p);
    Add(to);
    Add(base + halfWidth * q);
    Add(base - halfWidth * q);
    Add(to);
    return KXOK;
}

KXRESULT KxGLVertexBuffer::AddArrowHeadTriangle(const KxVec3 fromTo[2], double headRatio)
{
    return AddArrowHeadTriangle(fromTo[0], fromTo[1], headRatio);
}
