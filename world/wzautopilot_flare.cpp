#include "app/wzsimulationlookup.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

void WzAutopilot::AutoFlareDispenser::SetDispensingInterval(double t)
{
    flareInterval = t;
    if (timeToNextFlare > t) {
        timeToNextFlare = t;
    }
}

// A missile that starts chasing presses the button at once; while it keeps chasing, the
// button is pressed again each time the interval has run out.
KXRESULT WzAutopilot::AutoFlareDispenser::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    missileWasChasing = missileChasing;
    missileChasing = sim.IsMissileChasing(&air);
    if (timeToNextFlare > 0.0) {
        timeToNextFlare -= dt;
        if (timeToNextFlare <= 1e-5) {
            ++timerUpCounter;
        }
    }
    if (missileChasing == KXTRUE && (missileWasChasing != KXTRUE || timeToNextFlare <= 1e-5)) {
        flareButton = KXTRUE;
        timeToNextFlare = flareInterval;
    } else {
        flareButton = KXFALSE;
    }
    return KXOK;
}

KXRESULT WzAutopilot::AutoFlareDispenser::ApplyControl(WzAirplane &air, WzSimulationLookup &, const double &)
{
    if (flareButton == KXTRUE) {
        air.Prop().PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_DISPENSEFLARE);
    }
    return KXOK;
}
