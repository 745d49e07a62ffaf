// The demonstrations' rules that stay with the flight: whether a dogfight has a winner, and
// the trimming of every record to its latest samples.

#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

// The dogfight set-up puts its two teams on IFF 0 and IFF 1; airplanes of other sides count
// for neither.
KXBOOL WzFlightRun::DemoModeOneSideWon(void) const
{
    int active[2] = {0, 0};
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        const WZIFF iff = air->GetIff();
        if ((iff == 0 || iff == 1) && air->Prop().IsActive() == KXTRUE) {
            ++active[iff];
        }
    }
    return (active[0] == 0 || active[1] == 0) ? KXTRUE : KXFALSE;
}

KXRESULT WzFlightRun::DemoModeRipOffEarlyPartOfRecord(void)
{
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->RipOffEarlyPartOfRecord();
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        gnd->RipOffEarlyPartOfRecord();
    }
    sim.GetExplosionHolder().RipOffEarlyPartOfRecord();
    sim.GetWeaponHolder().RipOffEarlyPartOfRecord();
    return KXOK;
}
