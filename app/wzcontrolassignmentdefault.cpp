/*
 * Fills the assignment lists with ready-made sets for a joystick, a game pad, the mouse or the
 * keyboard, and completes an existing file from the joystick set. The sets go through the ordinary
 * add operations, so within one list a later add displaces an earlier one with the same control or
 * function. None of the Set methods rebuilds the lookup tables; the caller has to call
 * BuildMapping before it looks anything up. MergeDefaultControl does this for a reference object,
 * compares it with a second object loaded from the file, and saves only if something was added.
 */
#include "app/wzcontrolassignment.h"

#include "base/kxprintf.h"

namespace {

// One row of the default key table; its two values go to AddKeyAssignment as they stand.
struct DefaultKey {
    int keyCode;
    WZBUTTONFUNCTION function;
};

// No key and no function occurs twice.
const DefaultKey defaultKeySet[] = {
    {WZKEY_INS, WZBUTTONFUNCTION_TRIMDOWN},
    {WZKEY_DEL, WZBUTTONFUNCTION_TRIMUP},
    {WZKEY_T, WZBUTTONFUNCTION_AUTOTRIM},
    {WZKEY_Q, WZBUTTONFUNCTION_THROTTLEUP},
    {WZKEY_A, WZBUTTONFUNCTION_THROTTLEDOWN},
    {WZKEY_TAB, WZBUTTONFUNCTION_AFTERBURNER},
    {WZKEY_PAGEUP, WZBUTTONFUNCTION_NOZZLEUP},
    {WZKEY_PAGEDOWN, WZBUTTONFUNCTION_NOZZLEDOWN},
    {WZKEY_COMMA, WZBUTTONFUNCTION_CYCLESENSITIVITY},
    {WZKEY_G, WZBUTTONFUNCTION_LANDINGGEAR},
    {WZKEY_B, WZBUTTONFUNCTION_SPOILERBRAKE},
    {WZKEY_Z, WZBUTTONFUNCTION_RUDDERLEFT},
    {WZKEY_X, WZBUTTONFUNCTION_RUDDERCENTER},
    {WZKEY_C, WZBUTTONFUNCTION_RUDDERRIGHT},
    {WZKEY_SPACE, WZBUTTONFUNCTION_FIREWEAPON},
    {WZKEY_2, WZBUTTONFUNCTION_SELECTWEAPON},
    {WZKEY_P, WZBUTTONFUNCTION_CYCLESMOKESELECTOR},
    {WZKEY_3, WZBUTTONFUNCTION_RADAR},
    {WZKEY_4, WZBUTTONFUNCTION_DISPENSEFLARE},
    {WZKEY_I, WZBUTTONFUNCTION_TOGGLELIGHT},
    {WZKEY_V, WZBUTTONFUNCTION_VELOCITYINDICATOR},
    {WZKEY_BS, WZBUTTONFUNCTION_OPENAUTOPILOTMENU},
    {WZKEY_ENTER, WZBUTTONFUNCTION_OPENRADIOCOMMMENU},
    {WZKEY_F1, WZBUTTONFUNCTION_COCKPITVIEW},
    {WZKEY_F2, WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW},
    {WZKEY_F3, WZBUTTONFUNCTION_COMPUTERAIRPLANEVIEW},
    {WZKEY_F4, WZBUTTONFUNCTION_WEAPONVIEW},
    {WZKEY_F5, WZBUTTONFUNCTION_CHANGEAIRPLANE},
    {WZKEY_F6, WZBUTTONFUNCTION_ILSVIEW},
    {WZKEY_F7, WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW2},
    {WZKEY_F8, WZBUTTONFUNCTION_CONTROLTOWERVIEW},
    {WZKEY_F9, WZBUTTONFUNCTION_SWITCHVIEWTARGET},
    {WZKEY_U, WZBUTTONFUNCTION_LOOKFORWARD},
    {WZKEY_K, WZBUTTONFUNCTION_LOOKRIGHT},
    {WZKEY_H, WZBUTTONFUNCTION_LOOKLEFT},
    {WZKEY_M, WZBUTTONFUNCTION_LOOKBACK},
    {WZKEY_J, WZBUTTONFUNCTION_LOOKUP},
    {WZKEY_N, WZBUTTONFUNCTION_LOOKDOWN},
    {WZKEY_DOT, WZBUTTONFUNCTION_REVERSETHRUST},
    {WZKEY_W, WZBUTTONFUNCTION_PROPFORWARD},
    {WZKEY_S, WZBUTTONFUNCTION_PROPBACKWARD},
    {WZKEY_R, WZBUTTONFUNCTION_FLAPUP},
    {WZKEY_F, WZBUTTONFUNCTION_FLAPDOWN},
    {WZKEY_O, WZBUTTONFUNCTION_OPENSUBWINDOWMENU},
    {WZKEY_9, WZBUTTONFUNCTION_CHANGEHUDCOLOR},
    {WZKEY_PAUSEBREAK, WZBUTTONFUNCTION_PAUSESIMULATION},
    {WZKEY_F10, WZBUTTONFUNCTION_GHOSTVIEW},
    {WZKEY_L, WZBUTTONFUNCTION_OPENVORMENU},
    {WZKEY_7, WZBUTTONFUNCTION_ROTATEVORLEFT},
    {WZKEY_8, WZBUTTONFUNCTION_ROTATEVORRIGHT},
    {WZKEY_1, WZBUTTONFUNCTION_BOMBBAYDOOR},
    {WZKEY_CTRL, WZBUTTONFUNCTION_INFLIGHTCFG},
    {WZKEY_SEMICOLON, WZBUTTONFUNCTION_TOGGLEALLDOOR},
    {WZKEY_F12, WZBUTTONFUNCTION_INFLTMESSAGE},
    {WZKEY_WHEELUP, WZBUTTONFUNCTION_VIEWZOOM},
    {WZKEY_WHEELDOWN, WZBUTTONFUNCTION_VIEWMOOZ},
    {WZKEY_HOME, WZBUTTONFUNCTION_OPENSUPPLYDLG},
};

}  // namespace

// Works on top of the existing keys: a row displaces whatever holds its key or its function, and
// other keys stay. A refused row is remembered in the result but does not stop the rows after it.
KXRESULT WzControlAssignment::SetDefaultKeyAssign(void)
{
    KXRESULT result = KXOK;
    for (const DefaultKey &key : defaultKeySet) {
        if (AddKeyAssignment(key.keyCode, key.function) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

// Starts from empty lists, so earlier assignments are lost, including those of other devices.
void WzControlAssignment::SetDefault(int joyId)
{
    CleanUp();
    SetDefaultKeyAssign();
    // Without a joystick (joyId outside 0 to 7) these fail and only the mouse's turret axes stay.
    AddAxisAssignment(joyId, 0, WZAXISFUNCTION_AILERON, KXFALSE);
    AddAxisAssignment(joyId, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE);
    AddAxisAssignment(joyId, 2, WZAXISFUNCTION_THROTTLE, KXFALSE);
    AddAxisAssignment(joyId, 3, WZAXISFUNCTION_RUDDER, KXFALSE);
    // The order matters if joyId is itself the mouse: these two calls then take axes 0 and 1 over
    // from aileron and elevator.
    AddAxisAssignment(WZMOUSEJOYSTICK, 0, WZAXISFUNCTION_TURRETHDG, KXFALSE);
    AddAxisAssignment(WZMOUSEJOYSTICK, 1, WZAXISFUNCTION_TURRETPCH, KXFALSE);
    // Fire also sits on the space key from the default key set. Buttons and keys are separate
    // lists, so this call leaves the key in place and either control works.
    AddTriggerAssignment(joyId, 0, WZBUTTONFUNCTION_FIREWEAPON);
    AddTriggerAssignment(joyId, 1, WZBUTTONFUNCTION_SELECTWEAPON);
    AddTriggerAssignment(joyId, 2, WZBUTTONFUNCTION_RADAR);
    AddTriggerAssignment(joyId, 3, WZBUTTONFUNCTION_DISPENSEFLARE);
    // Set explicitly, because CleanUp leaves the hat switch and the dead zones at their earlier
    // values.
    usePovHatSwitch = KXTRUE;
    deadZoneElevator = deadZoneAileron = deadZoneRudder = 0.03;
}

// Differs from SetDefault in the start, which empties only axes and buttons, and in the axes:
// rudder is on axis 2, and axis 3 works THROTTLEUPDOWN in reverse instead of THROTTLE. The result
// is KXOK even for a joyId out of range, which leaves just the two turret axes on the mouse.
KXRESULT WzControlAssignment::SetDefaultGamePad(int joyId)
{
    // The position in the array is the button number, so button 5 gets FLAP; the loop bound below
    // must match the array's length.
    static const WZBUTTONFUNCTION padButton[8] = {WZBUTTONFUNCTION_FIREWEAPON,    WZBUTTONFUNCTION_SELECTWEAPON, WZBUTTONFUNCTION_RADAR,
                                                  WZBUTTONFUNCTION_DISPENSEFLARE, WZBUTTONFUNCTION_LANDINGGEAR,  WZBUTTONFUNCTION_FLAP,
                                                  WZBUTTONFUNCTION_SPOILERBRAKE,  WZBUTTONFUNCTION_AUTOTRIM};
    CleanUpAxisAndButtonAssignment();
    AddAxisAssignment(joyId, 0, WZAXISFUNCTION_AILERON, KXFALSE);
    AddAxisAssignment(joyId, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE);
    AddAxisAssignment(joyId, 2, WZAXISFUNCTION_RUDDER, KXFALSE);
    AddAxisAssignment(joyId, 3, WZAXISFUNCTION_THROTTLEUPDOWN, KXTRUE);
    AddAxisAssignment(WZMOUSEJOYSTICK, 0, WZAXISFUNCTION_TURRETHDG, KXFALSE);
    AddAxisAssignment(WZMOUSEJOYSTICK, 1, WZAXISFUNCTION_TURRETPCH, KXFALSE);
    if (0 <= joyId && joyId < WZMAXNUMJOYSTICK) {
        for (int button = 0; button < 8; ++button) {
            AddTriggerAssignment(joyId, button, padButton[button]);
        }
    }
    usePovHatSwitch = KXTRUE;
    deadZoneElevator = deadZoneAileron = deadZoneRudder = 0.03;
    return KXOK;
}

KXRESULT WzControlAssignment::SetDefaultMouseAsStick(void)
{
    CleanUp();
    SetDefaultKeyAssign();
    AddAxisAssignment(WZMOUSEJOYSTICK, 0, WZAXISFUNCTION_AILERON, KXFALSE);
    AddAxisAssignment(WZMOUSEJOYSTICK, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE);
    AddTriggerAssignment(WZMOUSEJOYSTICK, 0, WZBUTTONFUNCTION_FIREWEAPON);
    AddTriggerAssignment(WZMOUSEJOYSTICK, 1, WZBUTTONFUNCTION_SELECTWEAPON);
    AddTriggerAssignment(WZMOUSEJOYSTICK, 2, WZBUTTONFUNCTION_RADAR);
    // The mouse axes that move the turret in the other sets fly the airplane here, so the turret
    // goes to the arrow keys. The default key set uses no arrow key, so these four adds displace
    // nothing.
    AddKeyAssignment(WZKEY_LEFT, WZBUTTONFUNCTION_TURRETLEFT);
    AddKeyAssignment(WZKEY_RIGHT, WZBUTTONFUNCTION_TURRETRIGHT);
    AddKeyAssignment(WZKEY_UP, WZBUTTONFUNCTION_TURRETUP);
    AddKeyAssignment(WZKEY_DOWN, WZBUTTONFUNCTION_TURRETDOWN);
    // These values replace the 0.03 of the joystick set, with no dead zone at all on the elevator.
    // The hat switch setting is left as it was.
    deadZoneElevator = 0.0;
    deadZoneAileron = 0.05;
    deadZoneRudder = 0.05;
    return KXOK;
}

// Leaves the axis and button lists empty, so the mouse loses its turret axes too. Rudder and
// throttle come from the default key set, for example Z, X and C for the rudder.
KXRESULT WzControlAssignment::SetDefaultKeyboardAsStick(void)
{
    CleanUp();
    SetDefaultKeyAssign();
    // The up arrow gives elevator down, as pushing a stick forward does.
    AddKeyAssignment(WZKEY_UP, WZBUTTONFUNCTION_ELEVATORDOWN);
    AddKeyAssignment(WZKEY_DOWN, WZBUTTONFUNCTION_ELEVATORUP);
    AddKeyAssignment(WZKEY_LEFT, WZBUTTONFUNCTION_AILERONLEFT);
    AddKeyAssignment(WZKEY_RIGHT, WZBUTTONFUNCTION_AILERONRIGHT);
    deadZoneElevator = 0.0;
    deadZoneAileron = 0.03;
    deadZoneRudder = 0.03;
    return KXOK;
}

// The standard set's button and key functions, then its axis functions, that the file
// lacks are added where their place in the file is free: a function whose reference button
// is taken gets nothing (not even its reference key). Dead zones and the hat switch stay.
KXBOOL WzControlAssignment::MergeDefaultControl(const wchar_t *fn)
{
    WzControlAssignment reference;
    reference.CleanUp();
    reference.SetDefault(0);
    // The Find calls below read the tables, which SetDefault leaves empty.
    reference.BuildMapping();

    WzControlAssignment loaded;
    loaded.CleanUp();
    // If the file does not open, the method ends here and writes nothing. Load also builds the
    // tables that the lookups below need.
    if (loaded.Load(fn) != KXOK) {
        return KXFALSE;
    }

    bool added = false;
    for (int code = 0; code < WZBUTTONFUNCTION_NUMFUNCTION; ++code) {
        const WZBUTTONFUNCTION function = (WZBUTTONFUNCTION)code;
        int refJoy, refTrg, joy, trg;
        const KXBOOL refHasButton = reference.FindTriggerByFunction(refJoy, refTrg, function);
        const int refKey = reference.FindKeyByFunction(function);
        // One control of either kind in the file is enough to leave a function alone: if fire is
        // only on the space key there, it does not get button 0 as well.
        if ((refHasButton != KXTRUE && refKey == 0) || loaded.FindTriggerByFunction(joy, trg, function) == KXTRUE || loaded.FindKeyByFunction(function) != 0) {
            continue;
        }
        // The reference button goes before the reference key. A file without fire but with button
        // 0 free gets that button, and the space key is not added.
        if (refHasButton == KXTRUE) {
            if (loaded.TranslateTrigger(refJoy, refTrg) == WZBUTTONFUNCTION_NULL) {
                KxPrintf("No trigger was assigned to %s\n", WzGetButtonFuncLabel(function));
                KxPrintf("JS:%d TRG:%d is now assigned.\n", refJoy, refTrg);
                // The tables of loaded don't show this addition until the final BuildMapping. The
                // loop can still rely on them, because the reference holds one function per button
                // and per key, so no later pass asks about a place filled here.
                loaded.AddTriggerAssignment(refJoy, refTrg, function);
                added = true;
            }
        } else if (loaded.TranslateKeyStroke(refKey) == WZBUTTONFUNCTION_NULL) {
            KxPrintf("No key was assigned to %s\n", WzGetButtonFuncLabel(function));
            KxPrintf("%s-key is now assigned.\n", WzGetKeyLabel(refKey));
            loaded.AddKeyAssignment(refKey, function);
            added = true;
        }
    }
    for (int code = 0; code < WZAXISFUNCTION_NUMFUNCTION; ++code) {
        const WZAXISFUNCTION function = (WZAXISFUNCTION)code;
        int refJoy, refAxs, joy, axs;
        KXBOOL refReverse = KXFALSE, reverse = KXFALSE;
        // The reference is asked first, because refJoy, refAxs and refReverse describe a real axis
        // only if it has the function.
        if (reference.FindAxisByFunction(refJoy, refAxs, refReverse, function) != KXTRUE || loaded.FindAxisByFunction(joy, axs, reverse, function) == KXTRUE) {
            continue;
        }
        if (loaded.TranslateAxis(refJoy, refAxs) == WZAXISFUNCTION_NULL) {
            KxPrintf("No axis was assigned to %s\n", WzGetAxisFuncLabel(function));
            KxPrintf("JS:%d AXS:%d is now assigned.\n", refJoy, refAxs);
            // The reference's direction is passed on with the axis, so a reversed default would
            // arrive reversed.
            loaded.AddAxisAssignment(refJoy, refAxs, function, refReverse);
            added = true;
        }
    }
    // With nothing to add, the file is not written again.
    if (!added) {
        return KXFALSE;
    }
    loaded.BuildMapping();
    // KXTRUE needs both an addition and a successful save. What is written comes from the loaded
    // object, so remarks that Load passed over are not carried into the new file.
    return loaded.Save(fn) == KXOK ? KXTRUE : KXFALSE;
}
