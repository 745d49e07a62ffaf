#ifndef KX_GEOMETRY_KXVIEWPOINT_H
#define KX_GEOMETRY_KXVIEWPOINT_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"

// A view point: a target, an attitude and the distance of the eye behind the target, and
// the view matrix that carries the eye to the origin and the view direction onto -z. The
// matrix follows KxCoordSysModel at the moment it is rebuilt; a change of the model alone
// does not rebuild it. GetViewMatrix, although const, fills that cache, so one object
// belongs to one thread at a time.
class KxViewPoint {
public:
    KxViewPoint();  // target at the origin, heading π, distance 0

    KXRESULT SetViewTarget(const KxVec3 &target);                      // the point looked at
    const KxVec3 &GetViewTarget(void) const;                           // the point looked at
    KXRESULT SetViewAttitude(const KxAtt3 &att);                       // the attitude of the view
    const KxAtt3 &GetViewAttitude(void) const;                         // the attitude of the view
    KXRESULT SetViewDistance(const double &dist);                      // distance from the eye to the target
    const double &GetViewDistance(void) const;                         // distance from the eye to the target
    KXRESULT SetViewDirection(const KxVec3 &dir, const double &bank);  // looks along dir with a bank; KXERR for a zero dir
    KxVec3 &GetViewDirection(KxVec3 &dir) const;                       // the attitude's forward vector
    KxVec3 GetViewDirection(void) const;                               // the attitude's forward vector
    KxVec3 &GetViewPosition(KxVec3 &eye) const;                        // the eye: target minus distance times the direction
    KxVec3 GetViewPosition(void) const;                                // the eye: target minus distance times the direction
    KXRESULT RotateView(double yaw, double pitch);                     // turns the view attitude left by yaw and up by pitch

    const KxMatrix4x4 &GetViewMatrix(void) const;  // the view matrix, rebuilt after a change

private:
    void MakeViewMatrix(KxMatrix4x4 &mat) const;

    KxVec3 viewTarget;               // the point looked at
    KxAtt3 viewAttitude;             // the attitude of the view
    double viewDistance;             // from the eye to the target
    mutable KXBOOL matrixCached;     // KXTRUE while viewMatrix is up to date
    mutable KxMatrix4x4 viewMatrix;  // the cached matrix
};

#endif
