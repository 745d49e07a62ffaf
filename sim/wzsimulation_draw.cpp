#include <cmath>

#include "sim/wzsimdrawing.h"
#include "sim/wzsimulation.h"

namespace {
const double headTurnInstrumentLimit = 0.17453292519943295;  // rad, 10 degrees
const double headTurnDisplayLimit = 1.0471975511965976;      // rad, 60 degrees

// Both head-turn angles of the view are below the limit in magnitude.
bool LooksAhead(const WzSimulation::ActualViewMode &view, double limit)
{
    return std::fabs(view.headTurnHeading) < limit && std::fabs(view.headTurnPitch) < limit;
}

// The outside views of the player's airplane that show its instruments with "HUDALWAYS".
bool IsOutsideViewOfPlayer(WzSimulation::WZVIEWMODE mode)
{
    switch (mode) {
    case WzSimulation::WZOUTSIDEPLAYERPLANE:
    case WzSimulation::WZFIXEDPOINTPLAYERPLANE:
    case WzSimulation::WZVARIABLEPOINTPLAYERPLANE:
    case WzSimulation::WZFROMTOPOFPLAYERPLANE:
    case WzSimulation::WZPLAYERPLANEFROMSIDE:
    case WzSimulation::WZOUTSIDEPLAYER2:
    case WzSimulation::WZOUTSIDEPLAYER3:
        return true;
    default:
        return false;
    }
}
}  // namespace

void WzSimulation::SimDrawAllScreen(const WzFrameOptions &options) const
{
    if (ExtensionTakesOverDrawing() == KXTRUE) {
        return;  // the extension drew the frame itself: no drawing, no swap, no hook
    }
    if (drawing != nullptr) {
        drawing->DrawAllScreen(options);
    }
}

KXBOOL WzSimulation::NeedToDrawInstrument(const ActualViewMode &view) const
{
    const WzAirplane *air = GetPlayerAirplane();
    if (air != nullptr && air->IsAlive() == KXTRUE) {
        const KXBOOL always = cfgPtr->alwaysShowHud;
        if (view.viewMode == WZCOCKPITVIEW || view.viewMode == WZADDITIONALAIRPLANEVIEW) {
            if ((GetInstrumentDrawSwitch(view) & (4u | 8u)) != 0 || LooksAhead(view, headTurnInstrumentLimit) || always == KXTRUE) {
                return KXTRUE;
            }
        } else if (IsOutsideViewOfPlayer(view.viewMode) && always == KXTRUE) {
            return KXTRUE;
        }
    }
    const WzGround *gnd = GetPlayerGround();
    return (gnd != nullptr && gnd->IsAlive() == KXTRUE && view.viewMode == WZCOCKPITVIEW) ? KXTRUE : KXFALSE;
}

KXBOOL WzSimulation::NeedToDrawGameInfo(const ActualViewMode &view) const
{
    const WzAirplane *air = GetPlayerAirplane();
    const WzExistence *obj = (air != nullptr ? static_cast<const WzExistence *>(air) : GetPlayerGround());
    if (obj == nullptr || obj->IsAlive() != KXTRUE) {
        return KXFALSE;
    }
    if (view.viewMode == WZBOMBINGVIEW) {
        return KXTRUE;
    }
    if (view.viewMode == WZCOCKPITVIEW) {
        if (air == nullptr) {
            return KXTRUE;
        }
        const double limit = ((GetInstrumentDrawSwitch(view) & (1u | 4u | 8u)) != 0 ? headTurnDisplayLimit : headTurnInstrumentLimit);
        if (LooksAhead(view, limit)) {
            return KXTRUE;
        }
    }
    if (cfgPtr->alwaysShowHud == KXTRUE && (view.viewMode == WZADDITIONALAIRPLANEVIEW || IsOutsideViewOfPlayer(view.viewMode))) {
        return KXTRUE;
    }
    return KXFALSE;
}

// The walk ends at the first living airplane whose air-to-air lock holds obj's search key.
KXBOOL WzSimulation::IsLockedOn(const WzExistence *obj) const
{
    if (obj == nullptr) {
        return KXFALSE;
    }
    const unsigned int key = obj->SearchKey();
    for (const WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && air->Prop().GetAirTargetKey() == key) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
