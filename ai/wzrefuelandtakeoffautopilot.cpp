/*
 * Runs a mission pilot's return, refuelling, take-off and holding with no mission in between.
 * InitializeInTheAir picks a base, then enters the return, or holding when no base is found. From
 * there MakeDecision turns the mission state straight back into a return and leaves the other
 * states to WzMissionAutopilot.
 */
#include "ai/wzrefuelandtakeoffautopilot.h"

#include <cstring>

#include "app/wzsimulationlookup.h"
#include "base/kxstring.h"
#include "scenery/kxscenery.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double requiredRunwayLength = 1800.0;  // m, of the ILS chosen without a home base

}  // namespace

WzRefuelAndTakeOffAutopilot *WzRefuelAndTakeOffAutopilot::Create(void)
{
    return new WzRefuelAndTakeOffAutopilot;
}

void WzRefuelAndTakeOffAutopilot::InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim)
{
    NoteSortieLoadout(air);
    if (air.GetHomeBaseName().Strlen() > 0) {
        SetHomeBaseName(air.GetHomeBaseName());
        SetHomeBaseType(air.GetHomeBaseType());
        // The cache is refreshed after the name and type are set, because the test of known below
        // looks at the cached carrier or airport and not at the name.
        Decache();
        Encache(air, sim);
    } else {
        const WzGround *ils = landingAP != nullptr ? landingAP->AutoChooseILS(requiredRunwayLength, air, sim) : nullptr;
        const KxSceneryRectRegion *airport = ils != nullptr ? sim.FindAirportFromPosition(sim.GetPosition(ils)) : nullptr;
        if (airport != nullptr) {
            SetHomeBaseName(KxString(airport->GetTag()));
            SetHomeBaseType(WzSimInfo::BASE_AIRPORT);
            Decache();
            Encache(air, sim);
        }
    }
    // A name alone is not enough: a base that is not in the cache leads to holding and a message
    // instead of a return.
    const KXBOOL known = homeBase.GetType() == WzSimInfo::BASE_CARRIER ? (GetCachedCarrier(sim) != nullptr ? KXTRUE : KXFALSE)
                                                                       : (GetCachedAirportRegion() != nullptr ? KXTRUE : KXFALSE);
    if (known == KXTRUE) {
        SetUpRTB(air, sim);
    } else {
        SetUpHolding(air, sim);
        KxString msg;
        msg.Printf("[%s] cannot find the airport to land.", air.GetName());
        sim.AddTimedMessage(msg.Txt());
    }
}

KXRESULT WzRefuelAndTakeOffAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (state == STATE_IN_MISSION) {
        SetUpRTB(air, sim);
        return KXOK;
    }
    // This test comes before prevState is updated, so the message is given once per entry: the
    // first decision that finds holding speaks, and the next sees holding in both and stays
    // silent.
    if (state == STATE_HOLDING && prevState != STATE_HOLDING) {
        KxString msg;
        msg.Printf("[%s] is ready.", air.GetName());
        sim.AddTimedMessage(msg.Txt());
    }
    prevState = state;
    return WzMissionAutopilot::MakeDecision(air, sim, dt);
}

KXRESULT WzRefuelAndTakeOffAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    return state == STATE_IN_MISSION ? KXOK : WzMissionAutopilot::ApplyControl(air, sim, dt);
}

void WzRefuelAndTakeOffAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &sim) const
{
    fprintf(fp, "REFUEL__\n");
    WzMissionAutopilot::SaveIntention(fp, sim);
}

KXRESULT WzRefuelAndTakeOffAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    return ReadMissionIntention(in, firstLine, [](long, const KxString *words) { return strcmp(words[0].Txt(), "REFUEL__") == 0 ? KXTRUE : KXFALSE; });
}
