/*
 * Turns a fixed indicated airspeed, set again at each decision, into the true airspeed that the
 * speed controller is given.
 */
#include "ai/wzspeedonlyautopilot.h"

#include <cmath>

#include "app/wzatmosphere.h"
#include "app/wzsimulationlookup.h"
#include "world/wzairplane.h"

WzSpeedOnlyAutopilot *WzSpeedOnlyAutopilot::Create(void)
{
    return new WzSpeedOnlyAutopilot;
}

KXRESULT WzSpeedOnlyAutopilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

KXRESULT WzSpeedOnlyAutopilot::MakeDecision(WzAirplane &, WzSimulationLookup &, const double &)
{
    targetIndicatedAirspeed = 77.166666;  // 150 kt
    return KXOK;
}

KXRESULT WzSpeedOnlyAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    const double rho = WzGetAirDensity(air.Prop().GetPosition().y + sim.GetBaseElevation());
    // At a density of 0.784 the ratio is 0.64 and its root 0.8, so 77.17 m/s indicated asks for
    // about 96.5 m/s.
    air.Prop().SpeedController(targetIndicatedAirspeed / sqrt(rho / 1.225));
    return KXOK;
}
