/*
 * Each step runs in two halves that meet in the member fields: the decision step picks or refinds
 * a pad, measures its motion and sets the state, and the control step turns that state into a
 * hover target or into neutral controls. The descent is thus a hover whose target drops once the
 * aircraft is over the pad. Ground contact ends the sequence, and no later step here leaves that
 * state. The control step relies on the points and pad velocity left by the decision step, so the
 * decision must run first.
 */
#include "ai/wzverticallandingautopilot.h"

#include <cstring>

#include "app/wzsimulationlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const int verticalLandingReaderNumber = 6369;

// The ILS of a ground object that carries one; null otherwise.
const WzILS *PadIlsOf(const WzExistence *obj, const WzSimulationLookup &sim)
{
    // The airplane test must stay ahead of the cast below, which treats whatever is not an
    // airplane as a WzGround.
    if (obj == nullptr || sim.IsAirplane(obj) == KXTRUE) {
        return nullptr;
    }
    const WzAircraftCarrierProperty *part = static_cast<const WzGround *>(obj)->Prop().GetAircraftCarrierProperty();
    return part != nullptr ? part->GetILS() : nullptr;
}

}  // namespace

WzVerticalLandingAutopilot *WzVerticalLandingAutopilot::Create(void)
{
    return new WzVerticalLandingAutopilot;
}

const WzExistence *WzVerticalLandingAutopilot::FindPad(const WzSimulationLookup &sim) const
{
    const WzExistence *pad = sim.FindGround(padKey);
    // A key that finds nothing, a dead object and one without an ILS all give null, so callers may
    // use the pad's ILS without testing it again.
    return (pad != nullptr && pad->IsAlive() == KXTRUE && PadIlsOf(pad, sim) != nullptr) ? pad : nullptr;
}

KXBOOL WzVerticalLandingAutopilot::AutoChooseILS(const WzAirplane &air, const WzSimulationLookup &sim, KXBOOL acceptFixed, KXBOOL acceptMoving)
{
    const KxVec3 &pos = air.GetPosition();
    double nearest = 0.0;
    const WzExistence *chosen = nullptr;
    for (int i = 0; i < sim.GetNumILSFacility(); ++i) {
        const WzExistence *obj = sim.GetILS(i);
        const WzILS *ils = PadIlsOf(obj, sim);
        if (ils == nullptr || obj->IsAlive() != KXTRUE) {
            continue;
        }
        // Motion is judged at this moment: a carrier lying still counts as fixed and is passed
        // over when only moving pads are accepted.
        const bool moving = static_cast<const WzGround *>(obj)->Prop().GetVelocity() >= 1e-5;
        if ((moving && acceptMoving != KXTRUE) || (!moving && acceptFixed != KXTRUE)) {
            continue;
        }
        KxVec3 point;
        KxAtt3 att;
        ils->GetLandingPositionAndAttitude(point, att);
        const double d = (point.x - pos.x) * (point.x - pos.x) + (point.z - pos.z) * (point.z - pos.z);
        // Squared distances order the same as true ones, so no root is needed. On a tie the
        // earlier entry stays.
        if (chosen == nullptr || d < nearest) {
            chosen = obj;
            nearest = d;
        }
    }
    if (chosen == nullptr) {
        // padKey keeps its former value here.
        return KXFALSE;
    }
    padKey = sim.GetSearchKey(chosen);
    return KXTRUE;
}

KXRESULT WzVerticalLandingAutopilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

// The landing point keeps its own height, so that a raised pad is landed on rather than
// approached from below it.
KXRESULT WzVerticalLandingAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzExistence *pad = FindPad(sim);
    if (pad == nullptr && verticalLandingState != STATE_ONGROUND) {
        if (AutoChooseILS(air, sim, acceptFixedPads, acceptMovingPads) == KXTRUE) {
            pad = FindPad(sim);
            // Starting from the pad's present position makes the first velocity below zero instead
            // of a jump from a stale point.
            padPreviousPosition = pad->GetPosition();
            verticalLandingState = STATE_APPROACH;
        } else if (verticalLandingState != STATE_NOPAD) {
            // Taken only on entering this state. Resetting the point at each step would let the
            // hover wander with the aircraft, while the search itself is repeated every step.
            verticalLandingState = STATE_NOPAD;
            hoverPoint = air.GetPosition();  // where it was when it found no pad
        }
    }
    if (pad != nullptr && (verticalLandingState == STATE_APPROACH || verticalLandingState == STATE_OVERPAD)) {
        // Must precede the update of the previous position. A deck that moved 0.5 m in 0.05 s
        // gives 10 m/s; a zero dt gives no velocity rather than a division by zero.
        padVelocity = dt > 0.0 ? (pad->GetPosition() - padPreviousPosition) / dt : KxVec3(0.0, 0.0, 0.0);
        padPreviousPosition = pad->GetPosition();
        PadIlsOf(pad, sim)->GetLandingPositionAndAttitude(landingPoint, landingAttitude);
        const KxVec3 &pos = air.GetPosition();
        const double d = (landingPoint.x - pos.x) * (landingPoint.x - pos.x) + (landingPoint.z - pos.z) * (landingPoint.z - pos.z);
        // Squared metres: 4.9 m off gives 24.01 and descends, exactly 5 m does not. Drifting out
        // again returns to the approach height.
        verticalLandingState = d < 25.0 ? STATE_OVERPAD : STATE_APPROACH;
    }
    // Tested last so that ground contact overrides the state just chosen, with or without a pad.
    if (air.Prop().IsOnGround() == KXTRUE) {
        verticalLandingState = STATE_ONGROUND;
    }
    return KXOK;
}

KXRESULT WzVerticalLandingAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    switch (verticalLandingState) {
    case STATE_ONGROUND:
        prop.TurnOffController();
        prop.SetThrottle(0.0);
        prop.SetElevator(0.0);
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
        break;
    case STATE_NOPAD:
        VTOLHover(air, sim, hoverPoint, KxVec3(0.0, 0.0, 0.0));
        break;
    default:
        prop.SetGear(1.0);
        // For a pad at 20 m the target height is 120 m, then 20.5 m.
        VTOLHover(air, sim, landingPoint + KxVec3(0.0, verticalLandingState == STATE_APPROACH ? 100.0 : 0.5, 0.0), padVelocity);
        break;
    }
    return KXOK;
}

KXBOOL WzVerticalLandingAutopilot::MissionAccomplished(WzAirplane &, WzSimulationLookup &) const
{
    return verticalLandingState == STATE_ONGROUND ? KXTRUE : KXFALSE;
}

void WzVerticalLandingAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    // Neither the pad nor the state is written.
    fprintf(fp, "VERTLAND\n");
}

KXRESULT WzVerticalLandingAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, verticalLandingReaderNumber, reported,
                              [](long, const KxString *words) { return strcmp(words[0].Txt(), "VERTLAND") == 0 ? KXTRUE : KXFALSE; });
}
