/*
 * Keeps one flight's airport sequence up to date and runs its single traffic controller.
 * RefreshAirTraffic makes the slots on the first step after a field is placed and refreshes them
 * by time afterwards. The airTrafficPrepared flag tells the two cases apart, so ForgetPreparation
 * has to be called when a new field is placed. The controller is found by key or name and is
 * processed apart from the sequence.
 */
#include <cstring>

#include "app/wzsound.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

WzFlightAirTraffic::WzFlightAirTraffic(WzSimulation &sim) : sim(sim)
{
    primaryAtc.AssignSearchKey(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    primaryAtc.SetName(WzAirTrafficController::PrimaryAirTrafficControllerName);
    primaryAtc.SetAllJurisdiction();
}

WzAirTrafficSequence *WzFlightAirTraffic::GetAirTrafficSequence(void) const
{
    if (airTrafficSequence == nullptr) {
        airTrafficSequence.reset(WzAirTrafficSequence::Create());
    }
    return airTrafficSequence.get();
}

void WzFlightAirTraffic::PrepareAirTraffic(void)
{
    // The flag is set before the result is known, so a failed MakeSlotArray is not tried again at
    // each step; the timed refresh takes over from there.
    airTrafficPrepared = KXTRUE;
    WzAirTrafficSequence &sequence = *GetAirTrafficSequence();
    if (sequence.MakeSlotArray(sim.GetLookup()) == KXOK) {
        sequence.RefreshAirTrafficSlot(sim.GetLookup());
    }
}

void WzFlightAirTraffic::ForgetPreparation(void)
{
    airTrafficPrepared = KXFALSE;
}

// The sequence's slots are made for the placed field before its first step (its airports,
// fixes and the stations present then); the slots are refreshed every 3 s, the runways'
// traffic every step.
void WzFlightAirTraffic::RefreshAirTraffic(void)
{
    WzAirTrafficSequence &sequence = *GetAirTrafficSequence();
    if (airTrafficPrepared != KXTRUE) {
        PrepareAirTraffic();
    } else if (sequence.GetNextUpdateTime() < sim.CurrentTime()) {
        sequence.RefreshAirTrafficSlot(sim.GetLookup());
    }
    sequence.RefreshRunwayUsage(sim.GetLookup());
}

WzAirTrafficController *WzFlightAirTraffic::FindAirTrafficController(unsigned int key) const
{
    // The lookup is const but hands out a controller the caller can change, hence the cast.
    return key == WzAirTrafficController::PrimaryAirTrafficControllerKey ? const_cast<WzAirTrafficController *>(&primaryAtc) : nullptr;
}

WzAirTrafficController *WzFlightAirTraffic::FindAirTrafficControllerByName(const KxString &name) const
{
    return strcmp(name.Txt(), WzAirTrafficController::PrimaryAirTrafficControllerName) == 0 ? const_cast<WzAirTrafficController *>(&primaryAtc) : nullptr;
}

void WzFlightAirTraffic::SimProcessAirTrafficController(void)
{
    primaryAtc.Process(sim.GetLookup(), sim.CurrentTime());
    if (primaryAtc.GetAndClearNeedNoticeFlag() == KXTRUE) {
        WzSoundSetOneTime(WZSND_NOTICE);
    }
}
