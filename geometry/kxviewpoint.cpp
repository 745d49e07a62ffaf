#include "geometry/kxviewpoint.h"

#include <math.h>

#include "base/kxtolerance.h"
#include "geometry/kxtolerancecompare.h"

KxViewPoint::KxViewPoint() : viewAttitude(M_PI, 0.0, 0.0), viewDistance(0.0), matrixCached(KXFALSE) {}

KXRESULT KxViewPoint::SetViewTarget(const KxVec3 &target)
{
    viewTarget = target;
    matrixCached = KXFALSE;
    return KXOK;
}

const KxVec3 &KxViewPoint::GetViewTarget(void) const
{
    return viewTarget;
}

KXRESULT KxViewPoint::SetViewAttitude(const KxAtt3 &att)
{
    viewAttitude = att;
    matrixCached = KXFALSE;
    return KXOK;
}

const KxAtt3 &KxViewPoint::GetViewAttitude(void) const
{
    return viewAttitude;
}

KXRESULT KxViewPoint::SetViewDistance(const double &dist)
{
    viewDistance = dist;
    matrixCached = KXFALSE;
    return KXOK;
}

const double &KxViewPoint::GetViewDistance(void) const
{
    return viewDistance;
}

// A zero direction names no view direction; the attitude is then left as it was.
KXRESULT KxViewPoint::SetViewDirection(const KxVec3 &dir, const double &bank)
{
    if (dir.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    viewAttitude.SetForwardVector(dir);
    viewAttitude.SetB(bank);
    matrixCached = KXFALSE;
    return KXOK;
}

KxVec3 &KxViewPoint::GetViewDirection(KxVec3 &dir) const
{
    dir = viewAttitude.GetForwardVector();
    return dir;
}

KxVec3 KxViewPoint::GetViewDirection(void) const
{
    return viewAttitude.GetForwardVector();
}

KxVec3 &KxViewPoint::GetViewPosition(KxVec3 &eye) const
{
    eye = viewTarget - viewAttitude.GetForwardVector() * viewDistance;
    return eye;
}

KxVec3 KxViewPoint::GetViewPosition(void) const
{
    KxVec3 eye;
    return GetViewPosition(eye);
}

// Model 1 at a compatibility level of 20140529 or less kept the opposite senses of both turns.
KXRESULT KxViewPoint::RotateView(double yaw, double pitch)
{
    const double sign = (KxAtt3::compatibilityLevel > 20140529 || KxCoordSysModel != 1) ? 1.0 : -1.0;
    viewAttitude.NoseUp(sign * pitch);
    viewAttitude.YawLeft(sign * yaw);
    matrixCached = KXFALSE;
    return KXOK;
}

const KxMatrix4x4 &KxViewPoint::GetViewMatrix(void) const
{
    if (matrixCached != KXTRUE) {
        MakeViewMatrix(viewMatrix);
        matrixCached = KXTRUE;
    }
    return viewMatrix;
}

// Model 0: S(1, 1, -1)·T(0, 0, d)·Rz(-b)·Rx(p)·Ry(h)·T(-t); model 1: the same without the
// mirror and with T(0, 0, -d); any other model: T(-t). Rz(-b) is RotateXY(-b), Rx(p) is
// RotateZY(-p) and Ry(h) is RotateXZ(-h), each multiplied on the right.
void KxViewPoint::MakeViewMatrix(KxMatrix4x4 &mat) const
{
    mat.LoadIdentity();
    if (KxCoordSysModel == 0 || KxCoordSysModel == 1) {
        if (KxCoordSysModel == 0) {
            mat.Scale(1.0, 1.0, -1.0);
            mat.Translate(0.0, 0.0, viewDistance);
        } else {
            mat.Translate(0.0, 0.0, -viewDistance);
        }
        mat.RotateXY(-viewAttitude.b());
        mat.RotateZY(-viewAttitude.p());
        mat.RotateXZ(-viewAttitude.h());
    }
    mat.Translate(-viewTarget.x, -viewTarget.y, -viewTarget.z);
}
