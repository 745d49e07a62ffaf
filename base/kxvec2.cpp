/*
 * Reads a plane vector from text, measures and tests it against points, lines and boxes, and
 * formats it, mostly by passing itself to shared geometry functions.
 */
#include "base/kxvec2.h"

#include <stdlib.h>

#include "base/kxpointline.h"
#include "base/kxvectortext.h"

void KxVec2::Set(const char *xs, const char *ys)
{
    // strtod stops at the first character that fits no number, so "2.5mm" gives 2.5.
    x = strtod(xs, nullptr);
    y = strtod(ys, nullptr);
}

KXBOOL KxVec2::IsInBetween(const KxVec2 &a, const KxVec2 &b) const
{
    return KxCheckInBetween2(*this, a, b);
}

KXBOOL KxVec2::IsInsideBoundingBox(const KxVec2 &mn, const KxVec2 &mx) const
{
    return KxCheckInsideBoundingBox2(*this, mn, mx);
}

KXBOOL KxVec2::IsInsideDiameter(const KxVec2 &a, const KxVec2 &b) const
{
    // m is the centre and |b - m| the radius: for a = (0, 0) and b = (4, 0), points nearer than 2
    // + KxTolerance to (2, 0) are inside. If a equals b, points within the tolerance of it still
    // pass.
    const KxVec2 m = (a + b) / 2.0;
    return (*this - m).GetLength() < (b - m).GetLength() + KxTolerance ? KXTRUE : KXFALSE;
}

double KxVec2::GetDistanceFromLine(const KxVec2 &a, const KxVec2 &b) const
{
    return KxGetPointLineDistance2(a, b, *this);
}

double KxVec2::GetDistanceFromLineSegment(const KxVec2 &a, const KxVec2 &b) const
{
    return KxGetPointLineSegDistance2(a, b, *this);
}

KxVec2 KxVec2::GetNearestPointOnLine(const KxVec2 &a, const KxVec2 &b) const
{
    KxVec2 foot;
    KxGetNearestPointOnLine2(foot, a, b, *this);
    return foot;
}

const char *KxVec2::Txt(const char *format) const
{
    const double values[2] = {x, y};
    return KxFormatIntoVectorTextRing("Cannot print KxVec2.  Buffer Overflow.\n", format, 2, values);
}
