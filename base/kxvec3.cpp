/*
 * Passes the point, line and box queries to the shared geometry functions with the vector itself
 * as the tested point, and sends its text to the per-thread ring.
 */
#include "base/kxvec3.h"

#include <stdlib.h>

#include "base/kxpointline.h"
#include "base/kxvectortext.h"

void KxVec3::Set(const char *xs, const char *ys, const char *zs)
{
    x = strtod(xs, nullptr);
    y = strtod(ys, nullptr);
    z = strtod(zs, nullptr);
}

KXBOOL KxVec3::IsInBetween(const KxVec3 &a, const KxVec3 &b) const
{
    return KxCheckInBetween3(*this, a, b);
}

KXBOOL KxVec3::IsInsideBoundingBox(const KxVec3 &mn, const KxVec3 &mx) const
{
    return KxCheckInsideBoundingBox3(*this, mn, mx);
}

KXBOOL KxVec3::IsInsideDiameter(const KxVec3 &a, const KxVec3 &b) const
{
    const KxVec3 m = (a + b) / 2.0;
    // The centre is equally far from a and b, so either gives the radius; the tolerance admits
    // points on the sphere itself.
    return (*this - m).GetLength() < (b - m).GetLength() + KxTolerance ? KXTRUE : KXFALSE;
}

double KxVec3::GetDistanceFromLine(const KxVec3 &a, const KxVec3 &b) const
{
    return KxGetPointLineDistance3(a, b, *this);
}

double KxVec3::GetDistanceFromLineSegment(const KxVec3 &a, const KxVec3 &b) const
{
    return KxGetPointLineSegDistance3(a, b, *this);
}

KxVec3 KxVec3::GetNearestPointOnLine(const KxVec3 &a, const KxVec3 &b) const
{
    KxVec3 foot;
    KxGetNearestPointOnLine3(foot, a, b, *this);
    return foot;
}

KxVec3 KxVec3::GetArbitraryPerpendicularVector() const
{
    // Keeping the larger of x and y makes the result zero only for a zero vector: (3, 1, 2) gives
    // (-2, 0, 3), whose dot product with it is -6 + 6 = 0.
    if (fabs(x) > fabs(y)) {
        return KxVec3(-z, 0.0, x);
    }
    return KxVec3(0.0, -z, y);
}

const char *KxVec3::Txt(const char *format) const
{
    const double values[3] = {x, y, z};
    return KxFormatIntoVectorTextRing("Cannot print KxVec3.  Buffer Overflow.\n", format, 3, values);
}
