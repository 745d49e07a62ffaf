// The world's replay jumps.

#include <algorithm>

#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

// Moves the simulation to time t by replaying up to it: a backward jump first resets the player
// object from its record and rewinds the clock to a lead time before t, not below zero, while a
// forward jump runs on from the current time.
void WzWorld::Jump(const double &t)
{
    if (simulation == nullptr) {
        return;
    }
    const double now = simulation->CurrentTime();
    if (now > t) {
        simulation->GetReplay().SimResetPlayerObjectFromRecord(t, now);
        simulation->SetClock(std::max(t - WzFlightReplay::replayLeadTime, 0.0));
    }
    // Read again, since a backward jump has just changed the clock and now would be stale.
    const double start = simulation->CurrentTime();
    simulation->GetReplay().SimSeekNextEventPointereToCurrentTime(start);
    simulation->GetReplay().FastForward(t);
    simulation->GetReplay().RefreshOrdinanceByWeaponRecord(start);
}

void WzWorld::JumpToFirstRecordTime(void)
{
    // Jump's own null check comes too late here, because its argument already dereferences
    // simulation.
    if (simulation != nullptr) {
        Jump(simulation->GetReplay().GetFirstRecordTime());
    }
}

void WzWorld::JumpToLastRecordTime(void)
{
    if (simulation != nullptr) {
        Jump(simulation->GetReplay().GetLastRecordTime());
    }
}
