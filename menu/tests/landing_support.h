#ifndef WZ_MENU_TESTS_LANDING_SUPPORT_H
#define WZ_MENU_TESTS_LANDING_SUPPORT_H

#include <vector>

#include "base/kxvec3.h"
#include "world/wzairplane.h"

// One recorded sample of an approach.
struct ApproachSample {
    double t;
    KxVec3 pos;
    WZFLIGHTSTATE state;
};

// A straight approach: one sample a second from 0 to 60 s, flown along the horizontal
// direction dir at speed m/s and sinking at sink m/s until it touches down at tTouch,
// where it stands at touchDown; then rolling on at the same speed. Sample i - 1 of the
// landing (the one before the last airborne one) is at tTouch - 2.
std::vector<ApproachSample> StraightApproach(const KxVec3 &touchDown, const KxVec3 &dir, double speed, double sink, double tTouch = 45.0);
// The samples recorded into the airplane's flight record with that heading; KXFALSE when one is refused.
KXBOOL RecordApproach(WzAirplane &air, const std::vector<ApproachSample> &samples, double heading);

#endif
