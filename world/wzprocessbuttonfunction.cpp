/*
 * Turns one button function into a change of the control state or of the player object's own
 * equipment. The function goes first to the handler that needs the player object, and if that
 * handler recognizes it, dispatch ends there even when no suitable player exists. Otherwise it
 * runs through the stick, throttle, lever and switch handlers, which ignore functions that are not
 * theirs. Stepped values are held at their limits: -1 to 1 for stick, rudder and trim, 0 to 1 for
 * throttle, nozzle, propeller and spoiler.
 */
#include "world/wzprocessbuttonfunction.h"

#include <algorithm>
#include <cmath>

#include "app/wzflightcontrol.h"
#include "base/kxtolerance.h"
#include "platform/wzwindow.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// Used in both directions: throttling down past it switches the afterburner off, and switching the
// afterburner on raises the throttle to it.
const double afterburnerDetent = 0.6;  // throttle below which the afterburner is off

// 1 when the value was below 0.5, else 0.
double ToggleAtHalf(const double &v)
{
    // A lever caught partway goes to the farther end: 0.3 becomes 1 and 0.7 becomes 0. Exactly 0.5
    // becomes 0.
    return v < 0.5 ? 1.0 : 0.0;
}

KXBOOL Toggle(KXBOOL b)
{
    // Whatever is not KXTRUE becomes KXTRUE, so the result is one of the two plain values.
    return b == KXTRUE ? KXFALSE : KXTRUE;
}

void StepThrottleDown(WzFlightControl &ctl, const double &step)
{
    const double r = ctl.ctlThrottle - step;
    if (r > 0.0) {
        ctl.ctlThrottle = r;
        if (r < afterburnerDetent) {
            ctl.ctlAfterburner = KXFALSE;
        }
    } else {
        ctl.ctlThrottle = 0.0;
        ctl.ctlAfterburner = KXFALSE;
    }
}

// The first detent that the flap equals within the tolerance, or -1.
int FindDetent(const WzAirplaneProperty &prop, const double &flap)
{
    for (int i = 0; i < prop.GetNumFlapPosition(); ++i) {
        // A tolerance is used because the flap value is floating point and need not match a detent
        // bit for bit. When nothing matches, -1 sends the callers on to their search between
        // detents.
        if (fabs(prop.GetFlapPosition(i) - flap) < KxTolerance) {
            return i;
        }
    }
    return -1;
}

// Gives the next detent towards retracted. With detents 0, 0.5 and 1, a flap at 0.5 goes to 0, and
// one at 0.7, between detents, goes to 0.5. The interval search relies on the detents being in
// ascending order.
double FlapUp(const WzAirplaneProperty &prop, const double &flap)
{
    const int n = prop.GetNumFlapPosition();
    // An airplane without detents goes straight to fully up here, and to fully down in FlapDown.
    if (n == 0) {
        return 0.0;
    }
    const int at = FindDetent(prop, flap);
    if (at >= 0) {
        // At the first detent the index stays 0, so a further stroke changes nothing.
        return prop.GetFlapPosition(std::max(at - 1, 0));
    }
    for (int i = 1; i < n; ++i) {
        if (prop.GetFlapPosition(i - 1) <= flap && flap < prop.GetFlapPosition(i)) {
            return prop.GetFlapPosition(i - 1);
        }
    }
    return prop.GetFlapPosition(0);
}

// Mirror of FlapUp: with detents 0, 0.5 and 1, a flap at 0.5 goes to 1, and one at 0.3 goes to
// 0.5.
double FlapDown(const WzAirplaneProperty &prop, const double &flap)
{
    const int n = prop.GetNumFlapPosition();
    if (n == 0) {
        return 1.0;
    }
    const int at = FindDetent(prop, flap);
    if (at >= 0) {
        // The last detent is its own successor, which keeps the index below n.
        return prop.GetFlapPosition(std::min(at + 1, n - 1));
    }
    for (int i = 1; i < n; ++i) {
        if (prop.GetFlapPosition(i - 1) < flap && flap <= prop.GetFlapPosition(i)) {
            return prop.GetFlapPosition(i);
        }
    }
    return prop.GetFlapPosition(n - 1);
}

// Null for a missing player as well as for one of another type, so callers need a single test. The
// type check must come before the static_cast, which verifies nothing itself.
WzAirplane *AsAirplane(WzExistence *player)
{
    return (player != nullptr && player->GetType() == WZEXISTENCE_AIRPLANE) ? static_cast<WzAirplane *>(player) : nullptr;
}

WzGround *AsGround(WzExistence *player)
{
    return (player != nullptr && player->GetType() == WZEXISTENCE_GROUND) ? static_cast<WzGround *>(player) : nullptr;
}

// The functions that act on the player's airplane (or a ground object's lights). True when
// the function is one of them.
bool ProcessPlayerFunction(WzFlightControl &ctl, WzExistence *player, WZBUTTONFUNCTION function)
{
    WzAirplane *air = AsAirplane(player);
    switch (function) {
    case WZBUTTONFUNCTION_FLAPUP:
        if (air != nullptr) {
            ctl.ctlFlap = FlapUp(air->Prop(), ctl.ctlFlap);
        }
        // True even without an airplane: the function belongs to this handler, and the caller must
        // not offer it to the others.
        return true;
    case WZBUTTONFUNCTION_FLAPDOWN:
        if (air != nullptr) {
            ctl.ctlFlap = FlapDown(air->Prop(), ctl.ctlFlap);
        }
        return true;
    case WZBUTTONFUNCTION_RADAR:
        if (air != nullptr) {
            // Holding Shift reverses the direction of the toggle; the separate range up and down
            // functions do not look at the keyboard.
            air->Prop().ToggleRadarRange(WzGetKeyState(WZKEY_SHIFT) == 1 ? -1 : 1);
        }
        return true;
    case WZBUTTONFUNCTION_RADARRANGEUP:
        if (air != nullptr) {
            air->Prop().IncreaseRadarRange();
        }
        return true;
    case WZBUTTONFUNCTION_RADARRANGEDOWN:
        if (air != nullptr) {
            air->Prop().ReduceRadarRange();
        }
        return true;
    case WZBUTTONFUNCTION_TOGGLELIGHT:
        if (air != nullptr) {
            // The one function here that also works for a ground object; the other lights need an
            // airplane.
            air->Prop().ToggleLight();
        } else if (AsGround(player) != nullptr) {
            AsGround(player)->Prop().ToggleLight();
        }
        return true;
    case WZBUTTONFUNCTION_TOGGLENAVLIGHT:
        if (air != nullptr) {
            air->Prop().ToggleNavLight();
        }
        return true;
    case WZBUTTONFUNCTION_TOGGLEBEACON:
        if (air != nullptr) {
            air->Prop().ToggleBeacon();
        }
        return true;
    case WZBUTTONFUNCTION_TOGGLESTROBE:
        if (air != nullptr) {
            air->Prop().ToggleStrobe();
        }
        return true;
    case WZBUTTONFUNCTION_TOGGLELANDINGLIGHT:
        if (air != nullptr) {
            air->Prop().ToggleLandingLight();
        }
        return true;
    default:
        return false;
    }
}

void ProcessStickFunction(WzFlightControl &ctl, WZBUTTONFUNCTION function)
{
    switch (function) {
    case WZBUTTONFUNCTION_ELEVATORUP:
        // The limit absorbs a last partial step: 0.98 + 0.04 becomes 1.0, not 1.02.
        ctl.ctlElevator = std::min(ctl.ctlElevator + 0.04, 1.0);
        break;
    case WZBUTTONFUNCTION_ELEVATORNEUTRAL:
        ctl.ctlElevator = 0.0;
        break;
    case WZBUTTONFUNCTION_ELEVATORDOWN:
        ctl.ctlElevator = std::max(ctl.ctlElevator - 0.04, -1.0);
        break;
    case WZBUTTONFUNCTION_AILERONLEFT:
        // Left is positive. A stroke against an existing right deflection only centres the stick:
        // -0.3 goes to 0, and the next stroke gives 0.1.
        ctl.ctlAileron = (ctl.ctlAileron >= 0.0 ? std::min(ctl.ctlAileron + 0.1, 1.0) : 0.0);
        break;
    case WZBUTTONFUNCTION_AILERONNEUTRAL:
        ctl.ctlAileron = 0.0;
        break;
    case WZBUTTONFUNCTION_AILERONRIGHT:
        // The same rule the other way: 0.3 goes to 0 first, then to -0.1.
        ctl.ctlAileron = (ctl.ctlAileron <= 0.0 ? std::max(ctl.ctlAileron - 0.1, -1.0) : 0.0);
        break;
    case WZBUTTONFUNCTION_RUDDERLEFT:
        // Unlike the aileron, the rudder does not stop at centre when reversed: -0.5 goes to
        // -0.25.
        ctl.ctlRudder = std::min(ctl.ctlRudder + 0.25, 1.0);
        break;
    case WZBUTTONFUNCTION_RUDDERCENTER:
        ctl.ctlRudder = 0.0;
        break;
    case WZBUTTONFUNCTION_RUDDERRIGHT:
        ctl.ctlRudder = std::max(ctl.ctlRudder - 0.25, -1.0);
        break;
    case WZBUTTONFUNCTION_AUTOTRIM:
        // Adds the present elevator deflection to the trim: trim 0.2 with elevator 0.3 gives 0.5.
        // The elevator itself is left alone, so a repeated stroke with the same deflection adds it
        // again.
        ctl.ctlElevatorTrim = std::clamp(ctl.ctlElevatorTrim + ctl.ctlElevator, -1.0, 1.0);
        break;
    case WZBUTTONFUNCTION_TURRETNEUTRAL:
        ctl.ctlTurretHeading = ctl.ctlTurretPitch = 0.0;
        break;
    default:
        break;
    }
}

void ProcessThrottleFunction(WzFlightControl &ctl, WZBUTTONFUNCTION function)
{
    switch (function) {
    case WZBUTTONFUNCTION_THROTTLEUP:
        // Raising the throttle past the detent does not light the afterburner; that takes
        // THROTTLEMAX or AFTERBURNER.
        ctl.ctlThrottle = std::min(ctl.ctlThrottle + 0.05, 1.0);
        break;
    case WZBUTTONFUNCTION_THROTTLEUPHALF:
        ctl.ctlThrottle = std::min(ctl.ctlThrottle + 0.025, 1.0);
        break;
    case WZBUTTONFUNCTION_THROTTLEDOWN:
        StepThrottleDown(ctl, 0.05);
        break;
    case WZBUTTONFUNCTION_THROTTLEDOWNHALF:
        StepThrottleDown(ctl, 0.025);
        break;
    case WZBUTTONFUNCTION_THROTTLEMAX:
        ctl.ctlAfterburner = KXTRUE;
        ctl.ctlThrottle = 1.0;
        break;
    case WZBUTTONFUNCTION_THROTTLEIDLE:
        ctl.ctlThrottle = 0.0;
        ctl.ctlAfterburner = KXFALSE;
        break;
    case WZBUTTONFUNCTION_AFTERBURNER:
        ctl.ctlAfterburner = Toggle(ctl.ctlAfterburner);
        // Keeps the afterburner from being on below its detent: lit at throttle 0.3, the throttle
        // jumps to 0.6, while 0.8 stays. Switching it off leaves the throttle alone.
        if (ctl.ctlAfterburner == KXTRUE && ctl.ctlThrottle < afterburnerDetent) {
            ctl.ctlThrottle = afterburnerDetent;
        }
        break;
    case WZBUTTONFUNCTION_NOZZLEUP:
        // Up is towards 0 for the nozzle, so this step subtracts.
        ctl.ctlNozzle = std::max(ctl.ctlNozzle - 0.1, 0.0);
        break;
    case WZBUTTONFUNCTION_NOZZLEDOWN:
        ctl.ctlNozzle = std::min(ctl.ctlNozzle + 0.1, 1.0);
        break;
    case WZBUTTONFUNCTION_PROPFORWARD:
        ctl.ctlPropeller = std::min(ctl.ctlPropeller + 0.1, 1.0);
        break;
    case WZBUTTONFUNCTION_PROPBACKWARD:
        ctl.ctlPropeller = std::max(ctl.ctlPropeller - 0.1, 0.0);
        break;
    default:
        break;
    }
}

void ProcessLeverFunction(WzFlightControl &ctl, WZBUTTONFUNCTION function)
{
    switch (function) {
    case WZBUTTONFUNCTION_LANDINGGEAR:
        // The first stroke after a malfunction clears the flag and moves the lever only partway,
        // from 0 to 0.8 or from 1 to 0.2. Both values lie on the far side of 0.5, so the next
        // stroke toggles normally: 0.8 goes to 0.
        if (ctl.gearMalfunction == KXTRUE) {
            ctl.gearMalfunction = KXFALSE;
            ctl.ctlLandingGear = (ctl.ctlLandingGear < 0.5 ? 0.8 : 0.2);
        } else {
            ctl.ctlLandingGear = ToggleAtHalf(ctl.ctlLandingGear);
        }
        break;
    case WZBUTTONFUNCTION_FLAP:
        ctl.ctlFlap = ToggleAtHalf(ctl.ctlFlap);
        break;
    case WZBUTTONFUNCTION_FLAPFULLUP:
        ctl.ctlFlap = 0.0;
        break;
    case WZBUTTONFUNCTION_FLAPFULLDOWN:
        ctl.ctlFlap = 1.0;
        break;
    case WZBUTTONFUNCTION_SPOILERBRAKE:
        // The brake alone decides and the spoiler is brought into line: brake 0 with spoiler 1
        // puts both at 1.
        ctl.ctlBrake = ctl.ctlSpoiler = ToggleAtHalf(ctl.ctlBrake);
        break;
    case WZBUTTONFUNCTION_SPOILER:
        ctl.ctlSpoiler = ToggleAtHalf(ctl.ctlSpoiler);
        break;
    case WZBUTTONFUNCTION_SPOILEREXTEND:
        ctl.ctlSpoiler = std::min(ctl.ctlSpoiler + 0.25, 1.0);
        break;
    case WZBUTTONFUNCTION_SPOILERRETRACT:
        ctl.ctlSpoiler = std::max(ctl.ctlSpoiler - 0.25, 0.0);
        break;
    case WZBUTTONFUNCTION_BRAKEONOFF:
        ctl.ctlBrake = ToggleAtHalf(ctl.ctlBrake);
        break;
    case WZBUTTONFUNCTION_TOGGLEALLDOOR:
        // The left door decides for all three, so doors in mixed positions end up alike. Here
        // exactly 0.5 counts as closed and opens, unlike in ToggleAtHalf.
        ctl.ctlLeftDoor = ctl.ctlRightDoor = ctl.ctlRearDoor = (ctl.ctlLeftDoor > 0.5 ? 0.0 : 1.0);
        break;
    case WZBUTTONFUNCTION_TOGGLELEFTDOOR:
        ctl.ctlLeftDoor = (ctl.ctlLeftDoor > 0.5 ? 0.0 : 1.0);
        break;
    case WZBUTTONFUNCTION_TOGGLERIGHTDOOR:
        ctl.ctlRightDoor = (ctl.ctlRightDoor > 0.5 ? 0.0 : 1.0);
        break;
    case WZBUTTONFUNCTION_TOGGLEREARDOOR:
        ctl.ctlRearDoor = (ctl.ctlRearDoor > 0.5 ? 0.0 : 1.0);
        break;
    default:
        break;
    }
}

void ProcessSwitchFunction(WzFlightControl &ctl, WZBUTTONFUNCTION function)
{
    switch (function) {
    case WZBUTTONFUNCTION_ILS:
        ctl.CycleNav();
        break;
    case WZBUTTONFUNCTION_VELOCITYINDICATOR:
        ctl.velocityIndicator = Toggle(ctl.velocityIndicator);
        break;
    case WZBUTTONFUNCTION_BOMBBAYDOOR:
        ctl.bombBayDoor = Toggle(ctl.bombBayDoor);
        break;
    default:
        break;
    }
}

}  // namespace

void ProcessButtonFunction(WzFlightControl &ctl, const double &ctime, WzExistence *player, WZBUTTONFUNCTION function)
{
    (void)ctime;
    if (ProcessPlayerFunction(ctl, player, function)) {
        return;
    }
    // No function has a case in more than one of these four handlers, so at most one acts and
    // their order does not matter.
    ProcessStickFunction(ctl, function);
    ProcessThrottleFunction(ctl, function);
    ProcessLeverFunction(ctl, function);
    ProcessSwitchFunction(ctl, function);
}
