#ifndef WZ_VEHICLE_WZNAVIGATIONAID_H
#define WZ_VEHICLE_WZNAVIGATIONAID_H

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

// The polymorphic face of a radio navigation aid. The base forms answer "not in range",
// draw nothing (KXERR) and score 0. Kept without a virtual destructor: aids are held by
// value by their owners, never deleted through this class. Main thread only.
class WzNavigationAid {
public:
    virtual KXBOOL IsInRange(const KxVec3 &point) const;
    virtual KXRESULT DrawObjectlay(const KxVec3 &eye, const KxAtt3 &eyeAttitude, const KxColor &col) const;
    virtual KXRESULT DrawOverlay(const KxVec3 &point, const KxAtt3 &attitude, const KxColor &col) const;
    virtual double GetDeviationForScoringPurpose(const KxVec3 &point, const KxAtt3 &attitude) const;
};

#endif
