#ifndef WZ_APP_WZCONTROLASSIGNMENT_H
#define WZ_APP_WZCONTROLASSIGNMENT_H

#include "app/wzcontrolfunction.h"
#include "base/kxdefs.h"
#include "base/kxlistcontainer.h"
#include "base/kxnocopyable.h"
#include "platform/wzjoystick.h"
#include "platform/wzkeycode.h"

// Which joystick axis drives which continuous control, which joystick button and which key
// trigger which action, the dead zones of the three primary axes and whether hat switches
// move the view; read from and written to the control assignment file ("ctlassign.cfg").
//
// Devices 0 to 7 (7 the mouse), axes 0 to 5, buttons 0 to 31, keys 1 to 110. The add
// operations keep every device axis, device button and key on at most one function and
// every function on at most one axis, one button and one key. The lookup tables are valid
// after BuildMapping: adding does not enter an assignment (deleting clears its entries), so
// whoever changes the lists calls BuildMapping before the next lookup; the constructor,
// Load and Save do so themselves. Items never move, so the tables point into the lists.
// Not copyable. Main thread only.
//
// wzcontrolassignment.cpp: lists, lookups and the file;
// wzcontrolassignmentdefault.cpp: the ready-made sets and the merging of defaults.
struct WzAxisAssignment {
    int joyId;       // device 0 to 7
    int joyAxs;      // axis 0 to 5
    KXBOOL reverse;  // KXTRUE inverts the axis
    WZAXISFUNCTION function;
};

struct WzTriggerAssignment {
    int joyId;   // device 0 to 7
    int joyTrg;  // button 0 to 31
    WZBUTTONFUNCTION function;
};

struct WzKeyAssignment {
    int keyCode;  // WZKEY_ code
    WZBUTTONFUNCTION function;
};

class WzControlAssignment : public KxNoCopyable {
public:
    static const int version = 20181124;  // written in the VER line

    WzControlAssignment();  // the standard set for joystick 0, tables built

    void CleanUp(void);                         // empties the lists and tables; number keys and keyboard on, no ignored key
    void CleanUpAxisAndButtonAssignment(void);  // empties the axis and button lists; keys stay; keyboard on, no ignored key
    void BuildMapping(void);                    // rebuilds the six lookup tables from the lists

    KXRESULT AddAxisAssignment(int joyId, int joyAxs, WZAXISFUNCTION function, KXBOOL reverse);  // KXERR outside device 0..7, axis 0..5
    KXRESULT DeleteAxis(int joyId, int joyAxs);                                                  // every assignment of that device axis
    KXRESULT DeleteAxisFunction(WZAXISFUNCTION function);                                        // every axis assignment of the function
    KXRESULT AddTriggerAssignment(int joyId, int joyTrg, WZBUTTONFUNCTION function);             // KXERR outside device 0..7, button 0..31
    KXRESULT DeleteTrigger(int joyId, int joyTrg);                                               // that device button's assignment
    KXRESULT DeleteTriggerFunction(WZBUTTONFUNCTION function);                                   // every button assignment of the function
    KXRESULT AddKeyAssignment(int keyCode, WZBUTTONFUNCTION function);                           // KXERR outside key 0..110
    KXRESULT DeleteKey(int keyCode);                                                             // that key's assignment
    KXRESULT DeleteKeyFunction(WZBUTTONFUNCTION function);                                       // every key assignment of the function

    void SetIgnoreThisKeyHolding(int keyCode);  // the key's holding is ignored until it is released
    void CheckIgnoredKeyRelease(void);          // forgets the ignored key once it is no longer held

    WZBUTTONFUNCTION TranslateKeyStroke(int keyCode) const;     // the key's function; NULL outside 1..110, unassigned, or a digit while number keys are off
    WZAXISFUNCTION TranslateAxis(int joyId, int joyAxs) const;  // the device axis's function; NULL out of range or unassigned
    WZBUTTONFUNCTION TranslateTrigger(int joyId, int joyTrg) const;                          // the device button's function; NULL out of range or unassigned
    int FindKeyByFunction(WZBUTTONFUNCTION function) const;                                  // the function's key; 0 when none
    KXBOOL FindTriggerByFunction(int &joyId, int &joyTrg, WZBUTTONFUNCTION function) const;  // KXFALSE and -1, -1 when none
    KXBOOL FindAxisByFunction(int &joyId, int &joyAxs, KXBOOL &reverse, WZAXISFUNCTION function) const;  // KXFALSE, -1, -1 (reverse untouched) when none
    KXBOOL IsButtonPressed(WZBUTTONFUNCTION function, const WzJoystick joy[WZMAXNUMJOYSTICK]) const;     // its key held or its joystick button down

    KXRESULT Load(const wchar_t *fn);  // KXERR, nothing changed, when the file does not open
    KXRESULT Save(const wchar_t *fn);  // rebuilds the tables, writes; KXERR when the file is not written whole

    KXRESULT SetDefaultKeyAssign(void);                    // adds the default key set to what is there
    void SetDefault(int joyId);                            // the standard set for one joystick (none outside 0..7)
    KXRESULT SetDefaultGamePad(int joyId);                 // the game-pad set; keys stay
    KXRESULT SetDefaultMouseAsStick(void);                 // the mouse flies the airplane
    KXRESULT SetDefaultKeyboardAsStick(void);              // the arrow keys fly the airplane
    static KXBOOL MergeDefaultControl(const wchar_t *fn);  // adds the standard set's functions missing from the file and saves; KXTRUE when it saved

    KXBOOL useNumberKey = KXTRUE;  // KXFALSE: the digit keys are neither translated nor held
    KXBOOL useKeyboard = KXTRUE;   // KXFALSE: no key counts as held
    int ignoreKey = 0;             // a key whose holding is ignored until released; 0 none

    double deadZoneElevator = 0.03;  // fraction of the half range, 0 to 1
    double deadZoneAileron = 0.03;
    double deadZoneRudder = 0.03;
    KXBOOL usePovHatSwitch = KXTRUE;  // hat switches move the view

private:
    KXBOOL IsKeyHeld(int keyCode) const;  // the shared key-held rule

    KxListAllocator<WzAxisAssignment> axisAllocator{16};
    KxListAllocator<WzTriggerAssignment> trgAllocator{16};
    KxListAllocator<WzKeyAssignment> keyAllocator{16};
    KxListContainer<WzAxisAssignment> axisAssign{axisAllocator};  // insertion order
    KxListContainer<WzTriggerAssignment> trgAssign{trgAllocator};
    KxListContainer<WzKeyAssignment> keyAssign{keyAllocator};

    WzAxisAssignment *joyAxisToAxisAssign[WZMAXNUMJOYSTICK][WZMAXNUMJOYAXIS];
    WzAxisAssignment *axisFuncToAxisAssign[WZAXISFUNCTION_NUMFUNCTION];
    WzTriggerAssignment *joyTrgToTrgAssign[WZMAXNUMJOYSTICK][WZMAXNUMJOYBUTTON];
    WzTriggerAssignment *buttonFuncToTrgAssign[WZBUTTONFUNCTION_NUMFUNCTION];
    WzKeyAssignment *keyToKeyAssign[WZKEY_NUM_KEYCODE];
    WzKeyAssignment *buttonFuncToKeyAssign[WZBUTTONFUNCTION_NUMFUNCTION];

    void ClearTables(void);
    void ForgetAxis(const WzAxisAssignment *a);  // clears the table entries that point to it
    void ForgetTrigger(const WzTriggerAssignment *t);
    void ForgetKey(const WzKeyAssignment *k);
};

#endif
