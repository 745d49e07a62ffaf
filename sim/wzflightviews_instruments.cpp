// Whether a view shows the instruments of the user's vehicle and the game's markers: by the
// view's mode, the head turn within it, the airplane's displays and the "HUDALWAYS" setting.

#include <cmath>

#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"

namespace {

const double headTurnInstrumentLimit = 0.17453292519943295;  // rad, 10 degrees
const double headTurnDisplayLimit = 1.0471975511965976;      // rad, 60 degrees

// Both head-turn angles of the view are below the limit in magnitude.
bool LooksAhead(const WzFlightViews::ActualViewMode &view, double limit)
{
    return std::fabs(view.headTurnHeading) < limit && std::fabs(view.headTurnPitch) < limit;
}

// The outside views of the player's airplane that show its instruments with "HUDALWAYS".
bool IsOutsideViewOfPlayer(WzFlightViews::WZVIEWMODE mode)
{
    switch (mode) {
    case WzFlightViews::WZOUTSIDEPLAYERPLANE:
    case WzFlightViews::WZFIXEDPOINTPLAYERPLANE:
    case WzFlightViews::WZVARIABLEPOINTPLAYERPLANE:
    case WzFlightViews::WZFROMTOPOFPLAYERPLANE:
    case WzFlightViews::WZPLAYERPLANEFROMSIDE:
    case WzFlightViews::WZOUTSIDEPLAYER2:
    case WzFlightViews::WZOUTSIDEPLAYER3:
        return true;
    default:
        return false;
    }
}

}  // namespace

KXBOOL WzFlightViews::NeedToDrawInstrument(const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air != nullptr && air->IsAlive() == KXTRUE) {
        const KXBOOL always = sim.GetConfig().alwaysShowHud;
        if (view.viewMode == WZCOCKPITVIEW || view.viewMode == WZADDITIONALAIRPLANEVIEW) {
            if ((GetInstrumentDrawSwitch(view) & (4u | 8u)) != 0 || LooksAhead(view, headTurnInstrumentLimit) || always == KXTRUE) {
                return KXTRUE;
            }
        } else if (IsOutsideViewOfPlayer(view.viewMode) && always == KXTRUE) {
            return KXTRUE;
        }
    }
    const WzGround *gnd = sim.GetPlayerGround();
    return (gnd != nullptr && gnd->IsAlive() == KXTRUE && view.viewMode == WZCOCKPITVIEW) ? KXTRUE : KXFALSE;
}

KXBOOL WzFlightViews::NeedToDrawGameInfo(const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    const WzExistence *obj = (air != nullptr ? static_cast<const WzExistence *>(air) : sim.GetPlayerGround());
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
    if (sim.GetConfig().alwaysShowHud == KXTRUE && (view.viewMode == WZADDITIONALAIRPLANEVIEW || IsOutsideViewOfPlayer(view.viewMode))) {
        return KXTRUE;
    }
    return KXFALSE;
}
