// The demonstrations' rules that stay with the flight: whether a dogfight has a winner, and
// the trimming of every record to its latest samples.

#include "sim/wzsimulation.h"

// The dogfight set-up puts its two teams on IFF 0 and IFF 1; airplanes of other sides count
// for neither.
KXBOOL WzSimulation::DemoModeOneSideWon(void) const
{
    int active[2] = {0, 0};
    for (const WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        const WZIFF iff = air->GetIff();
        if ((iff == 0 || iff == 1) && air->Prop().IsActive() == KXTRUE) {
            ++active[iff];
        }
    }
    return (active[0] == 0 || active[1] == 0) ? KXTRUE : KXFALSE;
}

KXRESULT WzSimulation::DemoModeRipOffEarlyPartOfRecord(void)
{
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        air->RipOffEarlyPartOfRecord();
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        gnd->RipOffEarlyPartOfRecord();
    }
    explosionHolder.RipOffEarlyPartOfRecord();
    weaponHolder.RipOffEarlyPartOfRecord();
    return KXOK;
}
