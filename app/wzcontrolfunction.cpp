/*
 * Translates between the codes of control functions and keys, the keywords that stand for them and
 * the labels that describe them. Axis and button functions each have a table indexed by code, so
 * code to text is a bounds check and one array access, while keyword to code is a linear search in
 * FindKeyword. Keys have no full table here: KeyHasRow decides which codes count,
 * WzKeyCodeToString names them, and keyLabelTable overrides that name where the label differs. A
 * failed lookup gives nullptr when text is asked for and 0 when a code is asked for. The tables
 * are constant, so no set-up call is needed.
 */
#include "app/wzcontrolfunction.h"

#include <cstring>

#include "platform/wzkeycode.h"
#include "platform/wzkeymap.h"

namespace {

// One function of an axis or a button. FindKeyword matches the keyword alone, so keywords must be
// unique within a table, while labels may repeat, as those of OUTSIDEPLAYERVIEW2 and
// OUTSIDEPLAYERVIEW3 do.
struct FunctionRow {
    const char *keyword;
    const char *label;
};

// Row i is the function of code i.
const FunctionRow axisFunctionTable[WZAXISFUNCTION_NUMFUNCTION] = {
    {"NULL", "NULL"},
    {"AILERON", "Aileron"},
    {"ELEVATOR", "Elevator"},
    {"THROTTLE", "Throttle"},
    {"RUDDER", "Rudder"},
    {"FLAP", "Flap"},
    {"LANDINGGEAR", "Landing Gear"},
    {"TRIM", "Elevator Trim"},
    {"NOZZLE", "VTOL Nozzle Up/Down (Nose for Concorde)"},
    {"VGW", "Variable Geometry Wing"},
    {"SPOILERBRAKE", "AirBrake + Brake"},
    {"SPOILER", "AirBrake"},
    {"BRAKE", "Brake"},
    {"POVX", "X Axis of Point of View (+-90deg)"},
    {"POVY", "Y Axis of Point of View"},
    {"TURRETHDG", "Rotating Turret Heading"},
    {"TURRETPCH", "Rotating Turret Pitch"},
    {"POVX180", "X Axis of Point of View (+-180deg)"},
    {"PROPELLER", "Propeller Control"},
    {"THROTTLEUPDOWN", "Increase/Decrease Throttle"},
};

// Here too the position of a row is its code, so a row put in the middle shifts the code of every
// later one. A row too many does not compile, but a row too few leaves null pointers at the end,
// which FindKeyword would hand to strcmp. The same keyword can have another code in the axis
// table: FLAP is 5 there and 23 here.
const FunctionRow buttonFunctionTable[WZBUTTONFUNCTION_NUMFUNCTION] = {
    {"NULL", "NULL"},
    {"ELEVATORUP", "Elevator Up"},
    {"ELEVATORNEUTRAL", "Elevator Neutral"},
    {"ELEVATORDOWN", "Elevator Down"},
    {"AILERONLEFT", "Aileron Left"},
    {"AILERONNEUTRAL", "Aileron Neutral"},
    {"AILERONRIGHT", "Aileron Right"},
    {"RUDDERLEFT", "Rudder Left"},
    {"RUDDERCENTER", "Rudder Center"},
    {"RUDDERRIGHT", "Rudder Right"},
    {"TRIMUP", "Elevator Trim Up"},
    {"TRIMDOWN", "Elevator Trim Down"},
    {"AUTOTRIM", "Auto Trim"},
    {"THROTTLEUP", "Throttle Add Power(5%)"},
    {"THROTTLEDOWN", "Throttle Reduce Power(5%)"},
    {"THROTTLEMAX", "Throttle Max"},
    {"THROTTLEIDLE", "Throttle Min (Idle)"},
    {"AFTERBURNER", "Afterburner"},
    {"NOZZLEUP", "Nozzle Up (Nose Up for Concorde)"},
    {"NOZZLEDOWN", "Nozzle Down (Nose Down for Concorde)"},
    {"VGWEXTEND", "Extend Variable Geometry Wing"},
    {"VGWRETRACT", "Retract Variable Geometry Wing"},
    {"LANDINGGEAR", "Landing Gear Extend/Retract"},
    {"FLAP", "Flap Up/Down"},
    {"FLAPUP", "Flap Up"},
    {"FLAPDOWN", "Flap Down"},
    {"FLAPFULLUP", "Flap Full Up"},
    {"FLAPFULLDOWN", "Flap Full Down"},
    {"SPOILERBRAKE", "Spoiler and Brake On/Off"},
    {"SPOILER", "Spoiler Extend/Retract"},
    {"SPOILEREXTEND", "Spoiler Extend"},
    {"SPOILERRETRACT", "Spoiler Retract"},
    {"SPOILERHOLD", "Spoiler On When Pressed"},
    {"BRAKEONOFF", "Brake On/Off"},
    {"BRAKEHOLD", "Brake On When Pressed"},
    {"FIREWEAPON", "Fire Selected Weapon"},
    {"FIREGUN", "Fire Machine Gun"},
    {"FIREAAM", "Fire AAM"},
    {"FIREAGM", "Fire AGM"},
    {"FIREROCKET", "Fire Rocket"},
    {"DROPBOMB", "Drop Bomb"},
    {"DISPENSEFLARE", "Dispense Flare"},
    {"SMOKE", "Smoke"},
    {"CYCLESMOKESELECTOR", "Cycle Smoke Selector"},
    {"SELECTWEAPON", "Select Weapon"},
    {"RADAR", "Radar"},
    {"RADARRANGEUP", "Radar Range Up"},
    {"RADARRANGEDOWN", "Radar Range Down"},
    {"ILS", "Switch NAV 1/2"},
    {"VELOCITYINDICATOR", "Velocity Indicator On/Off"},
    {"OPENAUTOPILOTMENU", "Open Autopilot Menu"},
    {"OPENRADIOCOMMMENU", "Open Radio Comm Menu"},
    {"COCKPITVIEW", "Cockpit View"},
    {"OUTSIDEPLAYERVIEW", "Outside Player View"},
    {"COMPUTERAIRPLANEVIEW", "Computer Airplane View"},
    {"WEAPONVIEW", "Weapon View"},
    {"ILSVIEW", "ILS/Control-Tower View"},
    {"OUTSIDEPLAYERVIEW2", "Outside-Aircraft View"},
    {"OUTSIDEPLAYERVIEW3", "Outside-Aircraft View"},
    {"CONTROLTOWERVIEW", "ILS/Control-Tower View"},
    {"CHANGEAIRPLANE", "Change Airplane in Replay Record Mode"},
    {"LOOKFORWARD", "Look Forward"},
    {"LOOKRIGHT", "Look Right"},
    {"LOOKLEFT", "Look Left"},
    {"LOOKBACK", "Look Back"},
    {"LOOKUP", "Look Up"},
    {"LOOKDOWN", "Look Down"},
    {"REVERSETHRUST", "Reverse Thrust"},
    {"OPENSUBWINDOWMENU", "Open Sub-Window Menu"},
    {"CHANGEHUDCOLOR", "Change HUD Color"},
    {"PAUSESIMULATION", "Pause Simulation"},
    {"GHOSTVIEW", "Ghost View"},
    {"OPENVORMENU", "Select VOR"},
    {"ROTATEVORLEFT", "Rotate VOR to the Left"},
    {"ROTATEVORRIGHT", "Rotate VOR to the Right"},
    {"BOMBBAYDOOR", "Open/Close Bomb Bay Door"},
    {"INFLIGHTCFG", "In-Flight Config Change"},
    {"INFLTMESSAGE", "Send Message Over Network"},
    {"TURRETLEFT", "Rotate Turret Left"},
    {"TURRETRIGHT", "Rotate Turret Right"},
    {"TURRETUP", "Rotate Turret Up"},
    {"TURRETDOWN", "Rotate Turret Down"},
    {"VIEWZOOM", "Zoom In"},
    {"VIEWMOOZ", "Zoom Out"},
    {"TURRETNEUTRAL", "Move Turret to the Neutral Position"},
    {"THROTTLEUPHALF", "Throttle Add Power(2.5%)"},
    {"THROTTLEDOWNHALF", "Throttle Reduce Power(2.5%)"},
    {"OPENADFMENU", "Open ADF Menu"},
    {"OPENSUPPLYDLG", "Open Supply Dialog"},
    {"TOGGLELIGHT", "Turn On/Off Lights"},
    {"TOGGLENAVLIGHT", "Turn On/Off Nav Lights"},
    {"TOGGLEBEACON", "Turn On/Off Beacon"},
    {"TOGGLESTROBE", "Turn On/Off Strobe"},
    {"TOGGLELANDINGLIGHT", "Turn On/Off Landing Lights"},
    {"TOGGLEALLDOOR", "Open/Close All Doors"},
    {"TOGGLELEFTDOOR", "Open/Close Left Door"},
    {"TOGGLERIGHTDOOR", "Open/Close Right Door"},
    {"TOGGLEREARDOOR", "Open/Close Rear Door"},
    {"SENSITIVITYUP", "Increase Sensitivity"},
    {"SENSITIVITYDOWN", "Decrease Sensitivity"},
    {"CYCLESENSITIVITY", "Cycle Sensitivity"},
    {"PROPFORWARD", "Increase RPM"},
    {"PROPBACKWARD", "Decrease RPM"},
    {"SWITCHVIEWTARGET", "Switch View Target"},
};

// Keys whose label differs from their name; every other key with a row is labelled by its name.
struct KeyLabel {
    int keyCode;
    const char *label;
};
// Searched from the top by key code, so the order of the rows is free and the first match would
// win over a duplicate. A row for a key that KeyHasRow refuses would have no effect, because
// WzGetKeyLabel asks KeyHasRow first.
const KeyLabel keyLabelTable[] = {
    {WZKEY_SPACE, "Space"},
    {WZKEY_ESC, "Esc"},
    {WZKEY_CAPSLOCK, "Caps Lock"},
    {WZKEY_SCROLLLOCK, "Scroll Lock"},
    {WZKEY_PAUSEBREAK, "Pause"},
    {WZKEY_BS, "Backspace"},
    {WZKEY_TAB, "Tab"},
    {WZKEY_ENTER, "Enter"},
    {WZKEY_SHIFT, "Shift"},
    {WZKEY_CTRL, "Ctrl"},
    {WZKEY_INS, "Insert"},
    {WZKEY_DEL, "Delete"},
    {WZKEY_HOME, "Home"},
    {WZKEY_END, "End"},
    {WZKEY_PAGEUP, "Page Up"},
    {WZKEY_PAGEDOWN, "Page Down"},
    {WZKEY_UP, "Up Arrow"},
    {WZKEY_DOWN, "Down Arrow"},
    {WZKEY_LEFT, "Left Arrow"},
    {WZKEY_RIGHT, "Right Arrow"},
    {WZKEY_NUMLOCK, "Num Lock"},
    {WZKEY_TILDA, "~"},
    {WZKEY_MINUS, "-"},
    {WZKEY_PLUS, "+"},
    {WZKEY_LBRACKET, "["},
    {WZKEY_RBRACKET, "]"},
    {WZKEY_BACKSLASH, "\\"},
    {WZKEY_SEMICOLON, ";"},
    {WZKEY_SINGLEQUOTE, "'"},
    {WZKEY_COMMA, ","},
    {WZKEY_DOT, "."},
    {WZKEY_SLASH, "/"},
    {WZKEY_TEN0, "0 (NUMPAD)"},
    {WZKEY_TEN1, "1 (NUMPAD)"},
    {WZKEY_TEN2, "2 (NUMPAD)"},
    {WZKEY_TEN3, "3 (NUMPAD)"},
    {WZKEY_TEN4, "4 (NUMPAD)"},
    {WZKEY_TEN5, "5 (NUMPAD)"},
    {WZKEY_TEN6, "6 (NUMPAD)"},
    {WZKEY_TEN7, "7 (NUMPAD)"},
    {WZKEY_TEN8, "8 (NUMPAD)"},
    {WZKEY_TEN9, "9 (NUMPAD)"},
    {WZKEY_TENDOT, ". (NUMPAD)"},
    {WZKEY_TENSLASH, "/ (NUMPAD)"},
    {WZKEY_TENSTAR, "* (NUMPAD)"},
    {WZKEY_TENMINUS, "- (NUMPAD)"},
    {WZKEY_TENPLUS, "+ (NUMPAD)"},
    {WZKEY_TENENTER, "Enter (NUMPAD)"},
    {WZKEY_WHEELUP, "Mouse Wheel Up"},
    {WZKEY_WHEELDOWN, "Mouse Wheel Down"},
};

// The file knows the keys 1 to 100 but for print screen and alt.
bool KeyHasRow(int keyCode)
{
    // The two bounds are the first and last known key, so a key code added after WZKEY_WHEELDOWN
    // stays unknown to the lookups below until the upper bound moves with it.
    return WZKEY_SPACE <= keyCode && keyCode <= WZKEY_WHEELDOWN && keyCode != WZKEY_PRINTSCRN && keyCode != WZKEY_ALT;
}

// Takes the table by reference to an array, so n comes from its type and the search bound cannot
// disagree with its size. The whole word must match, capitals included: in the axis table
// "ELEVATOR" gives 2, but "elevator" gives 0.
template <size_t n>
int FindKeyword(const FunctionRow (&table)[n], const char *word)
{
    if (word != nullptr) {
        for (size_t code = 0; code < n; ++code) {
            if (strcmp(table[code].keyword, word) == 0) {
                return (int)code;
            }
        }
    }
    // A null word and an unknown word both end here. 0 is also the code of the "NULL" row, so a
    // caller cannot tell an unknown keyword from an explicit NULL.
    return 0;
}

}  // namespace

const char *WzGetAxisFuncLabel(int function)
{
    // The range is checked before the table is indexed, so a negative code or one equal to the
    // number of functions gives nullptr. The text is a string literal of the table and is not to
    // be freed.
    return (0 <= function && function < WZAXISFUNCTION_NUMFUNCTION) ? axisFunctionTable[function].label : nullptr;
}

const char *WzGetAxisFuncString(int function)
{
    // Gives the keyword that WzGetAxisFuncFromString turns back into the same code: 7 gives
    // "TRIM", and "TRIM" gives 7.
    return (0 <= function && function < WZAXISFUNCTION_NUMFUNCTION) ? axisFunctionTable[function].keyword : nullptr;
}

const char *WzGetButtonFuncLabel(int function)
{
    return (0 <= function && function < WZBUTTONFUNCTION_NUMFUNCTION) ? buttonFunctionTable[function].label : nullptr;
}

const char *WzGetButtonFuncString(int function)
{
    // The counterpart of WzGetButtonFuncFromString. The keyword means something only together with
    // the button table, since the axis table numbers its functions differently.
    return (0 <= function && function < WZBUTTONFUNCTION_NUMFUNCTION) ? buttonFunctionTable[function].keyword : nullptr;
}

// Tries the label table first and falls back on the key's name, so a new key gets a usable label
// without a row of its own.
const char *WzGetKeyLabel(int keyCode)
{
    // Without this check a refused key would fall through to WzKeyCodeToString below instead of
    // giving nullptr.
    if (!KeyHasRow(keyCode)) {
        return nullptr;
    }
    for (const KeyLabel &row : keyLabelTable) {
        if (row.keyCode == keyCode) {
            return row.label;
        }
    }
    return WzKeyCodeToString(keyCode);
}

// Unlike WzGetKeyLabel, this skips the label table: for WZKEY_DOT the label is ".", while this
// gives the name that WzGetKeycodeFromString accepts.
const char *WzGetKeyString(int keyCode)
{
    return KeyHasRow(keyCode) ? WzKeyCodeToString(keyCode) : nullptr;
}

WZAXISFUNCTION WzGetAxisFuncFromString(const char *word)
{
    // The cast is in range because FindKeyword returns either the index of a row or 0.
    return (WZAXISFUNCTION)FindKeyword(axisFunctionTable, word);
}

WZBUTTONFUNCTION WzGetButtonFuncFromString(const char *word)
{
    return (WZBUTTONFUNCTION)FindKeyword(buttonFunctionTable, word);
}

// Has no table to search, so it asks for the name of one key after another and compares. Labels
// such as "Page Up" are not looked at, only names.
int WzGetKeycodeFromString(const char *word)
{
    if (word != nullptr) {
        for (int keyCode = WZKEY_SPACE; keyCode <= WZKEY_WHEELDOWN; ++keyCode) {
            // KeyHasRow stands first so that a refused key is neither named nor compared, and its
            // name is therefore not recognised.
            if (KeyHasRow(keyCode) && strcmp(WzKeyCodeToString(keyCode), word) == 0) {
                return keyCode;
            }
        }
    }
    // 0 lies below the first key, so unlike the 0 of the function lookups it cannot be mistaken
    // for a key that was found.
    return 0;
}
