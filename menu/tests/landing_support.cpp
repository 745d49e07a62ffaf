/*
 * Makes the flight samples for the landing tests and records them into an airplane, so that a test
 * knows exactly where the airplane was at each second.
 */
#include "menu/tests/landing_support.h"

#include "app/wzflightrecord.h"

std::vector<ApproachSample> StraightApproach(const KxVec3 &touchDown, const KxVec3 &dir, double speed, double sink, double tTouch)
{
    std::vector<ApproachSample> samples;
    for (int t = 0; t <= 60; ++t) {
        const double before = tTouch - t;
        const bool airborne = before > 0.0;
        // Works back from the touchdown: with tTouch 45 and speed 70, t = 43 lies 140 m short of
        // it. Afterwards before is negative, so the same line rolls the airplane onwards.
        KxVec3 pos = touchDown - dir * (speed * before);
        pos.y = touchDown.y + (airborne ? sink * before : 0.0);
        samples.push_back({(double)t, pos, airborne ? WZFLYING : WZGROUND});
    }
    return samples;
}

KXBOOL RecordApproach(WzAirplane &air, const std::vector<ApproachSample> &samples, double heading)
{
    for (const ApproachSample &s : samples) {
        WzFlightRecord rec;
        rec.x = s.pos.x;
        rec.y = s.pos.y;
        rec.z = s.pos.z;
        rec.h = (float)heading;
        rec.state = (uint8_t)s.state;
        if (air.Record(s.t, rec, KXTRUE) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}
