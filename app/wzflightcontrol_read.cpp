// The per-frame reading of the keyboard, the joysticks and the mouse into the flight-control
// record, and the rate integration that follows it.

#include <algorithm>
#include <cmath>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "base/kxatt3.h"
#include "base/kxtolerance.h"

namespace {

// Used by every PollControlAxis call, so it covers the view axes and the throttle-rate axis. A raw
// 0.51 is 0.02 off centre after doubling, which lies inside the zone and reads as 0.
const double viewDeadZone = 0.03;

// v, or 1 - v when flipped.
double Orient(const double &v, bool flip)
{
    return flip ? 1.0 - v : v;
}

// The centred value without its dead zone, times its own magnitude, within -1 to 1.
double SignedSquare(const double &centred, const double &deadZone)
{
    // Margin passes 1 when the raw axis lies outside 0 to 1, hence the clamp.
    return std::clamp(WzFlightControl::Margin(centred, deadZone), -1.0, 1.0);
}

// KXTRUE when at least one axis of the device has a function. ReadControl uses it to ignore the
// hat of a device that steers nothing.
KXBOOL HasAxisFunction(const WzControlAssignment &ctl, int joyId)
{
    for (int axis = 0; axis < WZMAXNUMJOYAXIS; ++axis) {
        if (ctl.TranslateAxis(joyId, axis) != WZAXISFUNCTION_NULL) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The function that holds each button, one row a button in the order of buttonHeld.
struct WzHeldButton {
    int button;  // WzFlightControl::BUTTON_ index
    WZBUTTONFUNCTION function;
};
constexpr WzHeldButton heldButton[] = {
    {WzFlightControl::BUTTON_FIREWEAPON, WZBUTTONFUNCTION_FIREWEAPON},
    {WzFlightControl::BUTTON_FIREGUN, WZBUTTONFUNCTION_FIREGUN},
    {WzFlightControl::BUTTON_FIREAAM, WZBUTTONFUNCTION_FIREAAM},
    {WzFlightControl::BUTTON_FIREAGM, WZBUTTONFUNCTION_FIREAGM},
    {WzFlightControl::BUTTON_FIREROCKET, WZBUTTONFUNCTION_FIREROCKET},
    {WzFlightControl::BUTTON_DROPBOMB, WZBUTTONFUNCTION_DROPBOMB},
    {WzFlightControl::BUTTON_DISPENSEFLARE, WZBUTTONFUNCTION_DISPENSEFLARE},
    {WzFlightControl::BUTTON_SELECTWEAPON, WZBUTTONFUNCTION_SELECTWEAPON},
    {WzFlightControl::BUTTON_SMOKE, WZBUTTONFUNCTION_SMOKE},
    {WzFlightControl::BUTTON_CYCLESMOKESELECTOR, WZBUTTONFUNCTION_CYCLESMOKESELECTOR},
};

// ReadControl and LatchPress use the row number as the index into buttonHeld and pendingPress, so
// a row out of place would set the wrong button. The count is checked first, which keeps the loop
// within the table.
constexpr bool RowsFollowTheButtons(void)
{
    if (sizeof(heldButton) / sizeof(heldButton[0]) != WzFlightControl::numButton) {
        return false;
    }
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        if (heldButton[i].button != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowTheButtons(), "one row a button, in the order of buttonHeld");

}  // namespace

// Rescaling by 1 - deadZone makes the result start at 0 on the edge of the zone and still reach 1
// at full deflection, so there is no jump. Multiplying by the magnitude squares the value but
// keeps its sign, which softens the response near the centre. With a zone of 0.03, 0.5 becomes
// 0.47 / 0.97 = 0.485 and then about 0.235; -0.5 gives about -0.235.
double WzFlightControl::Margin(const double &value, const double &deadZone)
{
    double x = 0.0;
    if (value > deadZone) {
        x = (value - deadZone) / (1.0 - deadZone);
    } else if (value < -deadZone) {
        x = (value + deadZone) / (1.0 - deadZone);
    }
    return x * fabs(x);
}

KXBOOL WzFlightControl::SetControlAxis(const WzControlAssignment &ctl, double &value, KXBOOL flip, KXBOOL centred, const double &deadZone,
                                       WZAXISFUNCTION function, const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    int joyId, joyAxs;
    KXBOOL reverse = KXFALSE;
    if (ctl.FindAxisByFunction(joyId, joyAxs, reverse, function) != KXTRUE) {
        return KXFALSE;
    }
    // The test compares raw readings, before any shaping. A resting axis returns here, and what a
    // key has put into value survives.
    if (fabs(prv[joyId].axis[joyAxs] - cur[joyId].axis[joyAxs]) <= KxTolerance) {
        return KXFALSE;
    }
    // The two flags cancel when both are set: the axis is turned only if exactly one of them is
    // KXTRUE.
    value = ShapeAxis(cur[joyId].axis[joyAxs], flip != reverse, centred, deadZone, function);
    return KXTRUE;
}

KXBOOL WzFlightControl::PollControlAxis(const WzControlAssignment &ctl, double &value, KXBOOL flip, KXBOOL centred, WZAXISFUNCTION function,
                                        const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    int joyId, joyAxs;
    KXBOOL reverse = KXFALSE;
    if (ctl.FindAxisByFunction(joyId, joyAxs, reverse, function) != KXTRUE) {
        return KXFALSE;
    }
    // Written even when the axis rests, so an assigned axis at its centre gives 0 and still
    // returns KXTRUE.
    value = ShapeAxis(cur[joyId].axis[joyAxs], flip != reverse, centred, viewDeadZone, function);
    return KXTRUE;
}

// Turret axes are only clamped; other centred axes get the dead zone and the signed square,
// levers the dead zone and the square.
double WzFlightControl::ShapeAxis(const double &raw, bool flip, KXBOOL centred, const double &deadZone, WZAXISFUNCTION function)
{
    const double v = Orient(raw, flip);
    const bool turret = (function == WZAXISFUNCTION_TURRETHDG || function == WZAXISFUNCTION_TURRETPCH);
    if (centred == KXTRUE) {
        // Maps 0 to 1 onto -1 to 1: a raw 0.75 gives 0.5, or -0.5 when flipped.
        const double c = (v - 0.5) * 2.0;
        return turret ? std::clamp(c, -1.0, 1.0) : SignedSquare(c, deadZone);
    }
    return turret ? std::clamp(v, 0.0, 1.0) : std::clamp(Margin(v, deadZone), 0.0, 1.0);
}

void WzFlightControl::LatchPress(WZBUTTONFUNCTION function)
{
    for (int i = 0; i < numButton; ++i) {
        if (heldButton[i].function == function) {
            // A flag and not a count: several strokes before the next reading make one held
            // reading.
            pendingPress[i] = KXTRUE;
        }
    }
}

// Builds a previous state that differs from the current one on every axis by 1.0, so the change
// test in SetControlAxis passes and each assigned axis writes its field.
void WzFlightControl::ReadControl(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    WzJoystick prv[WZMAXNUMJOYSTICK];
    for (int d = 0; d < WZMAXNUMJOYSTICK; ++d) {
        prv[d] = cur[d];
        for (double &axis : prv[d].axis) {
            axis += 1.0;
        }
        for (int &button : prv[d].button) {
            button = (button != 0 ? 0 : 1);
        }
    }
    ReadControl(ctl, prv, cur);
}

void WzFlightControl::ReadControl(const WzControlAssignment &ctl, const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    // The view starts from zero at each reading and is then written by the hat, the view axes and
    // the look buttons in that order, so the later source wins and nothing stays from the frame
    // before.
    viewDirection = 0;
    viewHeading = viewPitch = 0.0;

    for (int i = 0; i < numButton; ++i) {
        buttonHeld[i] = (ctl.IsButtonPressed(heldButton[i].function, cur) == KXTRUE || pendingPress[i] == KXTRUE) ? KXTRUE : KXFALSE;
        // Cleared once used, so a latched stroke holds its button for exactly one reading unless
        // the key or button is still down.
        pendingPress[i] = KXFALSE;
    }

    // A turret on a device fires with the device's first button unless that button has a use.
    int joyId, joyAxs;
    KXBOOL reverse = KXFALSE;
    if (buttonHeld[BUTTON_FIREGUN] != KXTRUE && ctl.FindAxisByFunction(joyId, joyAxs, reverse, WZAXISFUNCTION_TURRETHDG) == KXTRUE &&
        ctl.TranslateTrigger(joyId, 0) == WZBUTTONFUNCTION_NULL) {
        buttonHeld[BUTTON_FIREGUN] = (cur[joyId].button[0] == 1 ? KXTRUE : KXFALSE);
    }

    // When several devices have an active hat, the last one sets the heading and the direction.
    for (int d = 0; d < WZMAXNUMJOYSTICK; ++d) {
        if (ctl.usePovHatSwitch == KXTRUE && cur[d].povActive == 1 && HasAxisFunction(ctl, d) == KXTRUE) {
            const double a = cur[d].povAngle;
            if (fabs(a) < KxTolerance) {
                viewHeading = 0.0;
                viewPitch = M_PI / 2.0;
            } else {
                viewHeading = -a;
            }
            // Adding half a step rounds the angle to the nearest 45 degrees, and the remainder by
            // 8 brings angles just below a full turn back to 1. For a = 90 degrees the quotient is
            // 112.5 / 45 = 2.5, cut to 2, so the direction is 3, the same as the look-right
            // button.
            viewDirection = ((int)((a + M_PI / 8.0) / (M_PI / 4.0)) % 8) + 1;
        }
    }

    // Holds a value only after a poll has returned KXTRUE.
    double shaped;
    // These axes have no change test, so an assigned one replaces the hat's angle even while it
    // rests at its centre. POVX reaches 90 degrees to each side and POVX180 reaches 180; with both
    // assigned, POVX180 decides.
    if (PollControlAxis(ctl, shaped, KXTRUE, KXTRUE, WZAXISFUNCTION_POVX, cur) == KXTRUE) {
        viewHeading = M_PI / 2.0 * shaped;
    }
    if (PollControlAxis(ctl, shaped, KXTRUE, KXTRUE, WZAXISFUNCTION_POVX180, cur) == KXTRUE) {
        viewHeading = M_PI * shaped;
    }
    if (PollControlAxis(ctl, shaped, KXTRUE, KXTRUE, WZAXISFUNCTION_POVY, cur) == KXTRUE) {
        viewPitch = M_PI / 2.0 * shaped;
    }

    ReadControlAxes(ctl, prv, cur);

    // Runs after the axes, so a held button overrides a sweep axis that moved in this frame.
    // Extend wins when both are held. Releasing them turns the automatic sweep back on but leaves
    // ctlVgw where it was.
    if (ctl.IsButtonPressed(WZBUTTONFUNCTION_VGWEXTEND, cur) == KXTRUE) {
        ctlVgw = 1.0;
        autoVgw = KXFALSE;
    } else if (ctl.IsButtonPressed(WZBUTTONFUNCTION_VGWRETRACT, cur) == KXTRUE) {
        ctlVgw = 0.0;
        autoVgw = KXFALSE;
    } else {
        autoVgw = KXTRUE;
    }
    ctlThrustReverser = (ctl.IsButtonPressed(WZBUTTONFUNCTION_REVERSETHRUST, cur) == KXTRUE ? 1.0 : 0.0);

    const KXBOOL brakeHold = ctl.IsButtonPressed(WZBUTTONFUNCTION_BRAKEHOLD, cur);
    // Acts only on the press and the release. Between them ctlBrake is left alone, so an axis or
    // another control can change it without being overwritten every frame.
    if (brakeHold != prevBrakeHold) {
        prevBrakeHold = brakeHold;
        ctlBrake = (brakeHold == KXTRUE ? 1.0 : 0.0);
    }
    const KXBOOL spoilerHold = ctl.IsButtonPressed(WZBUTTONFUNCTION_SPOILERHOLD, cur);
    if (spoilerHold != prevSpoilerHold) {
        prevSpoilerHold = spoilerHold;
        ctlSpoiler = (spoilerHold == KXTRUE ? 1.0 : 0.0);
    }

    ReadLookKeys(ctl, cur);
}

// Each control axis writes its field only when it moved, so keys and buttons keep moving the
// same control while the stick rests. Later rows win where two write one field.
void WzFlightControl::ReadControlAxes(const WzControlAssignment &ctl, const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    double v;
    SetControlAxis(ctl, ctlElevator, KXFALSE, KXTRUE, ctl.deadZoneElevator, WZAXISFUNCTION_ELEVATOR, prv, cur);
    // Flipped so that a raw 0 gives +1, which is left; the elevator is not flipped, and its raw 1
    // gives +1, nose up.
    SetControlAxis(ctl, ctlAileron, KXTRUE, KXTRUE, ctl.deadZoneAileron, WZAXISFUNCTION_AILERON, prv, cur);
    // v is already squared here, so the limit of 0.6 lies at about 0.77 of the lever's travel.
    // With an afterburner, the part below it is stretched over the whole dry range: a lever at 0.5
    // gives v = 0.25 and a throttle of about 0.42. From 0.6 up, v is taken as it is with the
    // afterburner on.
    if (SetControlAxis(ctl, v, KXTRUE, KXFALSE, 0.0, WZAXISFUNCTION_THROTTLE, prv, cur) == KXTRUE) {
        if (hasAfterburner != KXTRUE) {
            ctlThrottle = v;
            ctlAfterburner = KXFALSE;
        } else if (v < 0.6) {
            ctlThrottle = v / 0.6;
            ctlAfterburner = KXFALSE;
        } else {
            ctlThrottle = v;
            ctlAfterburner = KXTRUE;
        }
    }
    SetControlAxis(ctl, ctlPropeller, KXTRUE, KXFALSE, 0.0, WZAXISFUNCTION_PROPELLER, prv, cur);
    SetControlAxis(ctl, ctlRudder, KXTRUE, KXTRUE, ctl.deadZoneRudder, WZAXISFUNCTION_RUDDER, prv, cur);
    SetControlAxis(ctl, ctlFlap, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_FLAP, prv, cur);
    SetControlAxis(ctl, ctlLandingGear, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_LANDINGGEAR, prv, cur);
    SetControlAxis(ctl, ctlElevatorTrim, KXFALSE, KXTRUE, 0.0, WZAXISFUNCTION_TRIM, prv, cur);
    SetControlAxis(ctl, ctlNozzle, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_NOZZLE, prv, cur);
    SetControlAxis(ctl, ctlVgw, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_VGW, prv, cur);
    // The combined axis comes before the separate spoiler and brake axes, so either of those can
    // still replace its half when it moves in the same frame.
    if (SetControlAxis(ctl, v, KXTRUE, KXFALSE, 0.0, WZAXISFUNCTION_SPOILERBRAKE, prv, cur) == KXTRUE) {
        ctlSpoiler = ctlBrake = v;
    }
    SetControlAxis(ctl, ctlSpoiler, KXTRUE, KXFALSE, 0.0, WZAXISFUNCTION_SPOILER, prv, cur);
    SetControlAxis(ctl, ctlBrake, KXTRUE, KXFALSE, 0.0, WZAXISFUNCTION_BRAKE, prv, cur);
    SetControlAxis(ctl, ctlTurretHeading, KXTRUE, KXTRUE, 0.0, WZAXISFUNCTION_TURRETHDG, prv, cur);
    SetControlAxis(ctl, ctlTurretPitch, KXTRUE, KXTRUE, 0.0, WZAXISFUNCTION_TURRETPCH, prv, cur);
}

void WzFlightControl::ReadLookKeys(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK])
{
    const bool forward = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKFORWARD, cur) == KXTRUE;
    const bool back = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKBACK, cur) == KXTRUE;
    const bool left = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKLEFT, cur) == KXTRUE;
    const bool right = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKRIGHT, cur) == KXTRUE;
    const bool up = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKUP, cur) == KXTRUE;
    const bool down = ctl.IsButtonPressed(WZBUTTONFUNCTION_LOOKDOWN, cur) == KXTRUE;
    // Opposite buttons cancel, in the same way on all three axes.
    const double ahead = (forward ? 1.0 : 0.0) - (back ? 1.0 : 0.0);
    const double side = (right ? 1.0 : 0.0) - (left ? 1.0 : 0.0);
    const double lift = (up ? 1.0 : 0.0) - (down ? 1.0 : 0.0);
    // Unlike the vector below, the direction does not combine buttons: the last match wins, so
    // forward with right gives 3. Up and down leave it as it is.
    if (forward) {
        viewDirection = 1;
    }
    if (back) {
        viewDirection = 5;
    }
    if (left) {
        viewDirection = 7;
    }
    if (right) {
        viewDirection = 3;
    }
    // A zero vector has no direction, so with no button held, or only opposite pairs, the angles
    // from the hat and the view axes stay.
    if (ahead != 0.0 || side != 0.0 || lift != 0.0) {
        KxAtt3 look;
        look.SetForwardVector(KxVec3(side, lift, ahead));
        viewHeading = look.h();
        viewPitch = look.p();
    }
}

void WzFlightControl::Move(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK], const double &dt)
{
    int joyId, joyAxs;
    KXBOOL reverse = KXFALSE;
    // With an axis assigned the stick alone decides, and no centring takes place.
    if (ctl.FindAxisByFunction(joyId, joyAxs, reverse, WZAXISFUNCTION_AILERON) != KXTRUE) {
        const double step = 0.1 * dt;
        // The limits stop the value at 0 instead of letting it cross over: with dt = 0.2 the step
        // is 0.02, so 0.05 becomes 0.03 and -0.01 becomes 0.
        ctlAileron = ctlAileron > 0.0 ? std::fmax(ctlAileron - step, 0.0) : std::fmin(ctlAileron + step, 0.0);
    }
    double rate;
    if (PollControlAxis(ctl, rate, KXFALSE, KXTRUE, WZAXISFUNCTION_THROTTLEUPDOWN, cur) == KXTRUE) {
        // The rate runs from -1 to 1, so full deflection covers the whole dry range in one second;
        // inside the dead zone it is 0 and the throttle holds.
        ctlThrottle += rate * dt;
        if (hasAfterburner == KXTRUE) {
            if (ctlThrottle > 1.0) {
                // Passing full dry power engages the afterburner at the bottom of its range: 0.98
                // + 0.05 = 1.03 becomes 0.6 with the afterburner on. Once it is engaged, 1.0 is
                // the upper stop.
                if (ctlAfterburner != KXTRUE) {
                    ctlAfterburner = KXTRUE;
                    ctlThrottle = 0.6;
                } else {
                    ctlThrottle = 1.0;
                }
            } else if (ctlThrottle < 0.6 && ctlAfterburner == KXTRUE) {
                // The way back: falling below 0.6 drops to full dry power, so the throttle goes on
                // down from 1.0.
                ctlAfterburner = KXFALSE;
                ctlThrottle = 1.0;
            }
        } else if (ctlThrottle > 1.0) {
            ctlThrottle = 1.0;
        }
        if (ctlThrottle < 0.0) {
            ctlThrottle = 0.0;
        }
    }
}
