#ifndef KX_BASE_KXROTATION_H
#define KX_BASE_KXROTATION_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

// A turn by an angle (radians) about an axis, in the right-handed sense: with the axis
// along +Z, +X turns toward +Y. The axis is made unit length on construction unless it is
// shorter than the tolerance (a zero axis then scales a vector by cos(angle)).
class KxRotation {
public:
    KxRotation(double x, double y, double z, double angle);  // axis by components, then the angle
    KxRotation(const KxVec3 &axis, double angle);            // axis and angle

    const KxVec3 &GetAxis() const { return axis; }  // the (normalised) axis
    double GetAngle() const { return angle; }       // the angle, radians

    KXRESULT RotatePositive(KxVec3 &out, const KxVec3 &in) const;  // turns by +angle; out may be in
    KXRESULT RotateNegative(KxVec3 &out, const KxVec3 &in) const;  // turns by -angle; out may be in

private:
    double angle;  // radians
    KxVec3 axis;   // unit length unless shorter than the tolerance
};

#endif
