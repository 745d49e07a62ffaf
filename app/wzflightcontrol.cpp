/*
 * Puts the control state at its starting values and steps the sensitivity and the navigation
 * receiver through their fixed settings. Each step depends on the current value alone, so no
 * history is kept between calls. The sensitivity limits lie just beside the exact settings, so a
 * small rounding difference does not change the step taken.
 */
#include "app/wzflightcontrol.h"

void WzFlightControl::Initialize(void)
{
    ctlLandingGear = 0.0;
    gearMalfunction = KXFALSE;
    ctlBrake = 0.0;
    ctlSpoiler = 0.0;
    hasAfterburner = KXFALSE;
    ctlAfterburner = KXFALSE;
    ctlThrottle = 0.0;
    ctlPropeller = 1.0;
    ctlFlap = 0.0;
    ctlVgw = 0.0;
    autoVgw = KXTRUE;
    ctlNozzle = 0.0;
    ctlThrustReverser = 0.0;
    bombBayDoor = KXFALSE;
    ctlLeftDoor = ctlRightDoor = ctlRearDoor = 0.0;
    sensitivity = 1.0;
    // Starting as released makes a hold button that is already down at the first reading count as
    // a fresh press.
    prevBrakeHold = prevSpoilerHold = KXFALSE;
    nav = NAV_VOR1;
    velocityIndicator = KXFALSE;
    ctlElevator = 0.0;
    ctlElevatorTrim = 0.0;
    ctlRudder = 0.0;
    ctlAileron = 0.0;
    ctlTurretHeading = ctlTurretPitch = 0.0;
    for (int i = 0; i < numButton; ++i) {
        pendingPress[i] = KXFALSE;
        buttonHeld[i] = KXFALSE;
    }
    viewDirection = 0;
    viewHeading = viewPitch = 0.0;
}

void WzFlightControl::SensitivityUp(void)
{
    // The 0.75 of the cycle steps up to 1.0, and 1.0 stays.
    if (sensitivity <= 0.499) {
        sensitivity = 0.5;
    } else if (sensitivity <= 0.99) {
        sensitivity = 1.0;
    }
}

void WzFlightControl::SensitivityDown(void)
{
    if (sensitivity >= 0.501) {
        sensitivity = 0.5;
    } else if (sensitivity >= 0.251) {
        sensitivity = 0.25;
    }
}

void WzFlightControl::CycleSensitivity(void)
{
    if (sensitivity >= 0.999) {
        sensitivity = 0.25;
    } else if (sensitivity >= 0.749) {
        sensitivity = 1.0;
    } else if (sensitivity >= 0.499) {
        sensitivity = 0.75;
    } else {
        sensitivity = 0.5;
    }
}

void WzFlightControl::CycleNav(void)
{
    switch (nav) {
    case NAV_VOR1:
        nav = NAV_VOR2;
        break;
    case NAV_VOR2:
        nav = NAV_ADF;
        break;
    case NAV_ADF:
        nav = NAV_FOURTH;
        break;
    default:
        nav = NAV_VOR1;
        break;
    }
}
