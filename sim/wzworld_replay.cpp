// The world's replay jumps.

#include <algorithm>

#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

void WzWorld::Jump(const double &t)
{
    if (simulation == nullptr) {
        return;
    }
    const double now = simulation->CurrentTime();
    if (now > t) {
        simulation->SimResetPlayerObjectFromRecord(t, now);
        simulation->SetClock(std::max(t - WzSimulation::replayLeadTime, 0.0));
    }
    const double start = simulation->CurrentTime();
    simulation->SimSeekNextEventPointereToCurrentTime(start);
    simulation->FastForward(t);
    simulation->RefreshOrdinanceByWeaponRecord(start);
}

void WzWorld::JumpToFirstRecordTime(void)
{
    if (simulation != nullptr) {
        Jump(simulation->GetFirstRecordTime());
    }
}

void WzWorld::JumpToLastRecordTime(void)
{
    if (simulation != nullptr) {
        Jump(simulation->GetLastRecordTime());
    }
}
