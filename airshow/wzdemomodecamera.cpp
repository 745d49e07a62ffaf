#include "airshow/wzdemomodecamera.h"

#include "ai/wzdogfight.h"
#include "app/wzrandom.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzautopilot.h"

namespace {

// The active dogfight-piloted airplane of the highest G limit; an equal limit later in the
// list replaces the one chosen with a chance of 49 in 100 (a draw only then).
WzAirplane *ChooseDogfighter(WzSimulation &sim)
{
    WzAirplane *chosen = nullptr;
    double bestG = 0.0;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        const WzAutopilot *pilot = air->GetAutopilot();
        if (air->Prop().IsActive() != KXTRUE || pilot == nullptr || pilot->Type() != WzAutopilot::TYPE_DOGFIGHT) {
            continue;
        }
        const double g = static_cast<const WzDogfight *>(pilot)->GetGLimit();
        if (g > bestG || (g == bestG && WzRand() % 100 > 50)) {
            chosen = air;
            bestG = g;
        }
    }
    return chosen;
}

// Its living target, else the first living airplane of another side; null when none.
WzAirplane *FindOpponent(WzSimulation &sim, const WzAirplane &chosen)
{
    WzAirplane *target = static_cast<const WzDogfight *>(chosen.GetAutopilot())->GetTarget(sim.GetLookup());
    if (target != nullptr && target->IsAlive() == KXTRUE) {
        return target;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->Prop().IsAlive() == KXTRUE && air->GetIff() != chosen.GetIff()) {
            return air;
        }
    }
    return nullptr;
}

}  // namespace

KXRESULT DemoModeReconsiderViewTarget(WzSimulation &sim, WzAirplane *&viewTarget, WzAirplane *&viewSecond)
{
    WzAirplane *chosen = ChooseDogfighter(sim);
    WzAirplane *opponent = chosen != nullptr ? FindOpponent(sim, *chosen) : nullptr;
    if (opponent == nullptr) {
        return KXERR;
    }
    const bool opponentFirst = WzRand() % 100 > 50;
    viewTarget = opponentFirst ? opponent : chosen;
    viewSecond = opponentFirst ? chosen : opponent;
    return KXOK;
}

KXRESULT DemoModeReconsiderPlayerAirplane(WzSimulation &sim, WzAirplane *first, WzAirplane *second)
{
    if (first != nullptr && first->Prop().IsActive() == KXTRUE) {
        sim.SetPlayerAirplane(first, KXTRUE);
    } else if (second != nullptr && second->Prop().IsAlive() == KXTRUE) {
        sim.SetPlayerAirplane(second, KXTRUE);
    }
    return KXOK;
}
