// The repair of an assignment whose joystick axes are missing.

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "platform/wzkeycode.h"

namespace {

// ELEVATOR or AILERON on an axis of a joystick (not the mouse) that does not exist.
bool IsOnMissingJoystickAxis(const WzControlAssignment &ctl, WZAXISFUNCTION function)
{
    int joyId, joyAxs;
    KXBOOL reverse = KXFALSE;
    return ctl.FindAxisByFunction(joyId, joyAxs, reverse, function) == KXTRUE && joyId != WZMOUSEJOYSTICK && WzIsJoystickAxisAvailable(joyId, joyAxs) == 0;
}

bool HasKeys(const WzControlAssignment &ctl, WZBUTTONFUNCTION one, WZBUTTONFUNCTION other)
{
    return ctl.FindKeyByFunction(one) != 0 && ctl.FindKeyByFunction(other) != 0;
}

// The mouse's buttons fire, select the weapon and switch the radar, taken from wherever they were.
void GiveMouseTheWeaponButtons(WzControlAssignment &ctl)
{
    ctl.AddTriggerAssignment(WZMOUSEJOYSTICK, 0, WZBUTTONFUNCTION_FIREWEAPON);
    ctl.AddTriggerAssignment(WZMOUSEJOYSTICK, 1, WZBUTTONFUNCTION_SELECTWEAPON);
    ctl.AddTriggerAssignment(WZMOUSEJOYSTICK, 2, WZBUTTONFUNCTION_RADAR);
}

}  // namespace

// The elevator and the aileron fall back to the mouse when their joystick axis is missing and
// the keyboard cannot move them either (both directions need a key); every other function on
// a missing axis loses it. The tables are rebuilt after each stage, since adding does not
// enter an assignment.
KXBOOL WzFlightControl::VerifyAndFixJoystickAxisAssignment(WzControlAssignment &ctl)
{
    KXBOOL result = KXTRUE;
    if (IsOnMissingJoystickAxis(ctl, WZAXISFUNCTION_ELEVATOR)) {
        result = KXFALSE;
        if (!HasKeys(ctl, WZBUTTONFUNCTION_ELEVATORUP, WZBUTTONFUNCTION_ELEVATORDOWN)) {
            ctl.AddAxisAssignment(WZMOUSEJOYSTICK, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE);
            GiveMouseTheWeaponButtons(ctl);
            ctl.AddKeyAssignment(WZKEY_LEFT, WZBUTTONFUNCTION_TURRETLEFT);
            ctl.AddKeyAssignment(WZKEY_RIGHT, WZBUTTONFUNCTION_TURRETRIGHT);
            ctl.AddKeyAssignment(WZKEY_UP, WZBUTTONFUNCTION_TURRETUP);
            ctl.AddKeyAssignment(WZKEY_DOWN, WZBUTTONFUNCTION_TURRETDOWN);
            ctl.BuildMapping();
        }
    }
    if (IsOnMissingJoystickAxis(ctl, WZAXISFUNCTION_AILERON)) {
        result = KXFALSE;
        if (!HasKeys(ctl, WZBUTTONFUNCTION_AILERONLEFT, WZBUTTONFUNCTION_AILERONRIGHT)) {
            ctl.AddAxisAssignment(WZMOUSEJOYSTICK, 0, WZAXISFUNCTION_AILERON, KXFALSE);
            GiveMouseTheWeaponButtons(ctl);
            ctl.BuildMapping();
        }
    }
    for (int joyId = 0; joyId < WZMAXNUMJOYSTICK; ++joyId) {
        for (int joyAxs = 0; joyAxs < WZMAXNUMJOYAXIS; ++joyAxs) {
            const WZAXISFUNCTION function = ctl.TranslateAxis(joyId, joyAxs);
            if (function != WZAXISFUNCTION_ELEVATOR && function != WZAXISFUNCTION_AILERON && WzIsJoystickAxisAvailable(joyId, joyAxs) == 0) {
                ctl.DeleteAxis(joyId, joyAxs);
            }
        }
    }
    ctl.BuildMapping();
    return result;
}
