#include "base/kxrotation.h"

#include <math.h>

#include "base/kxtolerance.h"

namespace {

// Rodrigues' form: the part of v along k stays, the rest turns in the plane normal to k.
void Turn(KxVec3 &out, const KxVec3 &in, const KxVec3 &k, double a)
{
    const KxVec3 p = k * (k * in);
    const KxVec3 q = in - p;
    out = q * cos(a) + (k ^ q) * sin(a) + p;
}

}  // namespace

KxRotation::KxRotation(double x, double y, double z, double a) : KxRotation(KxVec3(x, y, z), a) {}

KxRotation::KxRotation(const KxVec3 &ax, double a) : angle(a), axis(ax)
{
    const double sq = axis.GetSquareLength();
    if (sq > KxTolerance * KxTolerance) {
        axis /= sqrt(sq);
    }
}

KXRESULT KxRotation::RotatePositive(KxVec3 &out, const KxVec3 &in) const
{
    Turn(out, in, axis, angle);
    return KXOK;
}

KXRESULT KxRotation::RotateNegative(KxVec3 &out, const KxVec3 &in) const
{
    Turn(out, in, axis, -angle);
    return KXOK;
}
