#include "base/kxatt3.h"

#include <math.h>

#include "base/kxmatrix4x4.h"

int KxCoordSysModel = 0;
int KxAtt3::compatibilityLevel = 20140530;

namespace {

KxVec3 BodyForwardAxis()
{
    return KxCoordSysModel == 1 ? KxVec3(0.0, 0.0, -1.0) : KxVec3(0.0, 0.0, 1.0);
}

}  // namespace

void KxAtt3::Mul(KxVec3 &out, const KxVec3 &in) const
{
    const double sign = UsesOlderSigns() ? -1.0 : 1.0;
    out = in;
    out.RotateXY(bnk);
    out.RotateZY(sign * pch);
    out.RotateXZ(sign * hdg);
}

void KxAtt3::MulInverse(KxVec3 &out, const KxVec3 &in) const
{
    const double sign = UsesOlderSigns() ? -1.0 : 1.0;
    out = in;
    out.RotateXZ(-sign * hdg);
    out.RotateZY(-sign * pch);
    out.RotateXY(-bnk);
}

KxVec3 KxAtt3::GetForwardVector() const
{
    KxVec3 v;
    Mul(v, BodyForwardAxis());
    return v;
}

KxVec3 KxAtt3::GetUpVector() const
{
    KxVec3 v;
    Mul(v, KxVec3(0.0, 1.0, 0.0));
    return v;
}

KXRESULT KxAtt3::SetForwardVector(KxVec3 v)
{
    v.NormalizeUnlessUnitOrTiny();
    const double y = v.y < -1.0 ? -1.0 : (v.y > 1.0 ? 1.0 : v.y);
    if (KxCoordSysModel != 1) {
        hdg = atan2(-v.x, v.z);
        pch = asin(y);
    } else if (!UsesOlderSigns()) {
        hdg = atan2(v.x, -v.z);
        pch = asin(-y);
    } else {
        hdg = atan2(-v.x, -v.z);
        pch = asin(y);
    }
    bnk = 0.0;
    return KXOK;
}

KXRESULT KxAtt3::SetUpVector(KxVec3 u)
{
    u.NormalizeUnlessUnitOrTiny();
    bnk = 0.0;
    const double sign = UsesOlderSigns() ? -1.0 : 1.0;
    u.RotateXZ(-sign * hdg);
    u.RotateZY(-sign * pch);
    bnk = atan2(-u.x, u.y);
    return KXOK;
}

KXRESULT KxAtt3::SetTwoVector(const KxVec3 &forward, const KxVec3 &up)
{
    SetForwardVector(forward);
    return SetUpVector(up);
}

KXRESULT KxAtt3::NoseUp(double a)
{
    const double s = sin(a), c = cos(a);
    KxVec3 forward, up;
    if (KxCoordSysModel == 1) {
        Mul(forward, KxVec3(0.0, s, -c));
        Mul(up, KxVec3(0.0, c, s));
    } else {
        Mul(forward, KxVec3(0.0, s, c));
        Mul(up, KxVec3(0.0, c, -s));
    }
    return SetTwoVector(forward, up);
}

KXRESULT KxAtt3::YawLeft(double a)
{
    const double s = sin(a), c = cos(a);
    KxVec3 forward, up;
    Mul(forward, KxCoordSysModel == 1 ? KxVec3(-s, 0.0, -c) : KxVec3(-s, 0.0, c));
    Mul(up, KxVec3(0.0, 1.0, 0.0));
    return SetTwoVector(forward, up);
}

void KxAtt3::GetMatrix4x4(KxMatrix4x4 &m) const
{
    m.LoadRotation(*this);
}
