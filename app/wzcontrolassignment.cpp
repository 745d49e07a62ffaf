/*
 * Keeps three lists of assignments, for axes, joystick buttons and keys, and answers lookups from
 * six tables of pointers into them. The add operations first delete whatever holds the same
 * control or the same function, then append; a deletion clears the table entries of the item it
 * removes, while an added item is found only after BuildMapping. The Translate methods go from a
 * control to its function, the Find methods go the other way, and IsButtonPressed combines the
 * Find methods with the live key and joystick state. Load refills the lists from a text file, and
 * Save writes its assignment lines by walking the freshly built tables.
 */
#include "app/wzcontrolassignment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/wzsettingsfile.h"
#include "app/wzstdio.h"
#include "base/kxstringutil.h"
#include "platform/wzwindow.h"
#include "scenery/wzunit.h"

namespace {

// The version before which the files gave keys to NAV switching and the ADF menu that
// later versions use otherwise.
const int firstVersionOfNavKeys = 20070908;

// Guards the first index of the joystick tables: with 8 devices, 0 to 7 pass, while the -1 that
// the Find methods give for "none" does not.
bool IsDevice(int joyId)
{
    return 0 <= joyId && joyId < WZMAXNUMJOYSTICK;
}

// Relies on the codes WZKEY_0 to WZKEY_9 being consecutive and ascending, so that two comparisons
// cover the ten digits.
bool IsDigitKey(int keyCode)
{
    return WZKEY_0 <= keyCode && keyCode <= WZKEY_9;
}

// Deletes every item of the list that matches, telling forget first.
template <class T, class Match, class Forget>
void DeleteWhere(KxListContainer<T> &list, Match match, Forget forget)
{
    for (KxListItem<T> *item = list.GetFirst(); item != nullptr;) {
        // The successor is fetched before the item can be deleted; afterwards the item's own link
        // may no longer be read.
        KxListItem<T> *next = item->GetNext();
        if (match(item->value)) {
            // The Forget methods read the item's fields and compare its address with the tables,
            // so they must run while the item still exists.
            forget(&item->value);
            list.Delete(item);
        }
        item = next;
    }
}

// Puts the value at the end of a list without touching the lookup tables; KXERR means that the
// list gave no new item.
template <class T>
KXRESULT Append(KxListContainer<T> &list, const T &value)
{
    KxListItem<T> *item = list.Create();
    if (item == nullptr) {
        return KXERR;
    }
    item->value = value;
    return KXOK;
}


// Reads the device word of an AXS or TRG line: a word beginning with 'M' is the mouse, device 7,
// and other words are read as a number, so "2" gives device 2. The range is left to the caller to
// check.
int DeviceWord(const char *word)
{
    return word[0] == 'M' ? WZMOUSEJOYSTICK : KxStrToIntClamped(word);
}

}  // namespace

WzControlAssignment::WzControlAssignment()
{
    ClearTables();
    SetDefault(0);
    // SetDefault fills only the lists, so without this step a new object would answer its lookups
    // with "none".
    BuildMapping();
}

// The six tables hold bare pointers to list items, so they have to be emptied whenever the lists
// are emptied as a whole. The members are true arrays, which is why sizeof covers each one
// completely.
void WzControlAssignment::ClearTables(void)
{
    memset(joyAxisToAxisAssign, 0, sizeof(joyAxisToAxisAssign));
    memset(axisFuncToAxisAssign, 0, sizeof(axisFuncToAxisAssign));
    memset(joyTrgToTrgAssign, 0, sizeof(joyTrgToTrgAssign));
    memset(buttonFuncToTrgAssign, 0, sizeof(buttonFuncToTrgAssign));
    memset(keyToKeyAssign, 0, sizeof(keyToKeyAssign));
    memset(buttonFuncToKeyAssign, 0, sizeof(buttonFuncToKeyAssign));
}

// Dead zones and the hat switch setting are not reset here. Load depends on that for files that
// lack those lines, and SetDefault sets them itself.
void WzControlAssignment::CleanUp(void)
{
    axisAssign.CleanUp();
    trgAssign.CleanUp();
    keyAssign.CleanUp();
    ClearTables();
    useNumberKey = KXTRUE;
    useKeyboard = KXTRUE;
    ignoreKey = 0;
}

void WzControlAssignment::CleanUpAxisAndButtonAssignment(void)
{
    // The items are deleted one by one with a match that is true for each, because ClearTables
    // would also wipe the two key tables, while the key list stays filled. ForgetAxis and
    // ForgetTrigger clear just the entries that belong to the deleted items.
    DeleteWhere(
        axisAssign, [](const WzAxisAssignment &) { return true; }, [this](const WzAxisAssignment *a) { ForgetAxis(a); });
    DeleteWhere(
        trgAssign, [](const WzTriggerAssignment &) { return true; }, [this](const WzTriggerAssignment *t) { ForgetTrigger(t); });
    useKeyboard = KXTRUE;
    ignoreKey = 0;
}

// Enters each item by control and by function, with a separate range check for each index, so an
// item with an unusable function still appears under its control. Should two items claim one
// entry, the later in the list wins; the add operations prevent such pairs.
void WzControlAssignment::BuildMapping(void)
{
    ClearTables();
    for (KxListItem<WzAxisAssignment> *item = axisAssign.GetFirst(); item != nullptr; item = item->GetNext()) {
        WzAxisAssignment &a = item->value;
        if (IsDevice(a.joyId) && 0 <= a.joyAxs && a.joyAxs < WZMAXNUMJOYAXIS) {
            joyAxisToAxisAssign[a.joyId][a.joyAxs] = &a;
        }
        if (0 <= a.function && a.function < WZAXISFUNCTION_NUMFUNCTION) {
            axisFuncToAxisAssign[a.function] = &a;
        }
    }
    for (KxListItem<WzTriggerAssignment> *item = trgAssign.GetFirst(); item != nullptr; item = item->GetNext()) {
        WzTriggerAssignment &t = item->value;
        if (IsDevice(t.joyId) && 0 <= t.joyTrg && t.joyTrg < WZMAXNUMJOYBUTTON) {
            joyTrgToTrgAssign[t.joyId][t.joyTrg] = &t;
        }
        if (0 <= t.function && t.function < WZBUTTONFUNCTION_NUMFUNCTION) {
            buttonFuncToTrgAssign[t.function] = &t;
        }
    }
    for (KxListItem<WzKeyAssignment> *item = keyAssign.GetFirst(); item != nullptr; item = item->GetNext()) {
        WzKeyAssignment &k = item->value;
        if (0 <= k.keyCode && k.keyCode < WZKEY_NUM_KEYCODE) {
            keyToKeyAssign[k.keyCode] = &k;
        }
        if (0 <= k.function && k.function < WZBUTTONFUNCTION_NUMFUNCTION) {
            buttonFuncToKeyAssign[k.function] = &k;
        }
    }
}

// An entry is cleared only if it points to this very item. An item added since the last
// BuildMapping is in no table, so deleting it must not disturb an entry that belongs to another
// item.
void WzControlAssignment::ForgetAxis(const WzAxisAssignment *a)
{
    if (IsDevice(a->joyId) && 0 <= a->joyAxs && a->joyAxs < WZMAXNUMJOYAXIS && joyAxisToAxisAssign[a->joyId][a->joyAxs] == a) {
        joyAxisToAxisAssign[a->joyId][a->joyAxs] = nullptr;
    }
    if (0 <= a->function && a->function < WZAXISFUNCTION_NUMFUNCTION && axisFuncToAxisAssign[a->function] == a) {
        axisFuncToAxisAssign[a->function] = nullptr;
    }
}

void WzControlAssignment::ForgetTrigger(const WzTriggerAssignment *t)
{
    if (IsDevice(t->joyId) && 0 <= t->joyTrg && t->joyTrg < WZMAXNUMJOYBUTTON && joyTrgToTrgAssign[t->joyId][t->joyTrg] == t) {
        joyTrgToTrgAssign[t->joyId][t->joyTrg] = nullptr;
    }
    if (0 <= t->function && t->function < WZBUTTONFUNCTION_NUMFUNCTION && buttonFuncToTrgAssign[t->function] == t) {
        buttonFuncToTrgAssign[t->function] = nullptr;
    }
}

void WzControlAssignment::ForgetKey(const WzKeyAssignment *k)
{
    if (0 <= k->keyCode && k->keyCode < WZKEY_NUM_KEYCODE && keyToKeyAssign[k->keyCode] == k) {
        keyToKeyAssign[k->keyCode] = nullptr;
    }
    if (0 <= k->function && k->function < WZBUTTONFUNCTION_NUMFUNCTION && buttonFuncToKeyAssign[k->function] == k) {
        buttonFuncToKeyAssign[k->function] = nullptr;
    }
}

// Makes room on both sides before appending. With aileron on device 0 axis 0 and elevator on axis
// 1, adding aileron to axis 1 removes both old items, and elevator is left without an axis.
KXRESULT WzControlAssignment::AddAxisAssignment(int joyId, int joyAxs, WZAXISFUNCTION function, KXBOOL reverse)
{
    // The check comes before the deletions, so a refused call leaves the existing assignments as
    // they were.
    if (!IsDevice(joyId) || joyAxs < 0 || WZMAXNUMJOYAXIS <= joyAxs) {
        return KXERR;
    }
    DeleteAxis(joyId, joyAxs);
    DeleteAxisFunction(function);
    // The braces follow the member order of the struct, in which reverse stands before function,
    // unlike in this method's parameters.
    return Append(axisAssign, WzAxisAssignment{joyId, joyAxs, reverse, function});
}

KXRESULT WzControlAssignment::DeleteAxis(int joyId, int joyAxs)
{
    DeleteWhere(
        axisAssign, [=](const WzAxisAssignment &a) { return a.joyId == joyId && a.joyAxs == joyAxs; }, [this](const WzAxisAssignment *a) { ForgetAxis(a); });
    return KXOK;
}

KXRESULT WzControlAssignment::DeleteAxisFunction(WZAXISFUNCTION function)
{
    DeleteWhere(
        axisAssign, [=](const WzAxisAssignment &a) { return a.function == function; }, [this](const WzAxisAssignment *a) { ForgetAxis(a); });
    return KXOK;
}

KXRESULT WzControlAssignment::AddTriggerAssignment(int joyId, int joyTrg, WZBUTTONFUNCTION function)
{
    if (!IsDevice(joyId) || joyTrg < 0 || WZMAXNUMJOYBUTTON <= joyTrg) {
        return KXERR;
    }
    DeleteTriggerFunction(function);
    DeleteTrigger(joyId, joyTrg);
    return Append(trgAssign, WzTriggerAssignment{joyId, joyTrg, function});
}

KXRESULT WzControlAssignment::DeleteTrigger(int joyId, int joyTrg)
{
    DeleteWhere(
        trgAssign, [=](const WzTriggerAssignment &t) { return t.joyId == joyId && t.joyTrg == joyTrg; },
        [this](const WzTriggerAssignment *t) { ForgetTrigger(t); });
    return KXOK;
}

KXRESULT WzControlAssignment::DeleteTriggerFunction(WZBUTTONFUNCTION function)
{
    DeleteWhere(
        trgAssign, [=](const WzTriggerAssignment &t) { return t.function == function; }, [this](const WzTriggerAssignment *t) { ForgetTrigger(t); });
    return KXOK;
}

// Key code 0 is accepted here, although the lookups treat 0 as "no key"; Load therefore asks for
// at least 1 before it calls this.
KXRESULT WzControlAssignment::AddKeyAssignment(int keyCode, WZBUTTONFUNCTION function)
{
    if (keyCode < 0 || WZKEY_NUM_KEYCODE <= keyCode) {
        return KXERR;
    }
    DeleteKeyFunction(function);
    DeleteKey(keyCode);
    return Append(keyAssign, WzKeyAssignment{keyCode, function});
}

KXRESULT WzControlAssignment::DeleteKey(int keyCode)
{
    DeleteWhere(
        keyAssign, [=](const WzKeyAssignment &k) { return k.keyCode == keyCode; }, [this](const WzKeyAssignment *k) { ForgetKey(k); });
    return KXOK;
}

KXRESULT WzControlAssignment::DeleteKeyFunction(WZBUTTONFUNCTION function)
{
    DeleteWhere(
        keyAssign, [=](const WzKeyAssignment &k) { return k.function == function; }, [this](const WzKeyAssignment *k) { ForgetKey(k); });
    return KXOK;
}

// One key at a time can be ignored: a second call replaces the first key, and 0 ends the ignoring.
// The key counts as up in IsKeyHeld until CheckIgnoredKeyRelease has seen it released, so that
// method has to be called repeatedly.
void WzControlAssignment::SetIgnoreThisKeyHolding(int keyCode)
{
    ignoreKey = keyCode;
}

void WzControlAssignment::CheckIgnoredKeyRelease(void)
{
    if (ignoreKey != 0 && WzGetKeyState(ignoreKey) != 1) {
        ignoreKey = 0;
    }
}

// Looks at useNumberKey but not at useKeyboard or ignoreKey; those two affect only whether a key
// counts as held.
WZBUTTONFUNCTION WzControlAssignment::TranslateKeyStroke(int keyCode) const
{
    if (keyCode < 1 || WZKEY_NUM_KEYCODE <= keyCode || (IsDigitKey(keyCode) && useNumberKey != KXTRUE)) {
        return WZBUTTONFUNCTION_NULL;
    }
    const WzKeyAssignment *k = keyToKeyAssign[keyCode];
    return k != nullptr ? k->function : WZBUTTONFUNCTION_NULL;
}

WZAXISFUNCTION WzControlAssignment::TranslateAxis(int joyId, int joyAxs) const
{
    if (!IsDevice(joyId) || joyAxs < 0 || WZMAXNUMJOYAXIS <= joyAxs) {
        return WZAXISFUNCTION_NULL;
    }
    const WzAxisAssignment *a = joyAxisToAxisAssign[joyId][joyAxs];
    return a != nullptr ? a->function : WZAXISFUNCTION_NULL;
}

WZBUTTONFUNCTION WzControlAssignment::TranslateTrigger(int joyId, int joyTrg) const
{
    if (!IsDevice(joyId) || joyTrg < 0 || WZMAXNUMJOYBUTTON <= joyTrg) {
        return WZBUTTONFUNCTION_NULL;
    }
    const WzTriggerAssignment *t = joyTrgToTrgAssign[joyId][joyTrg];
    return t != nullptr ? t->function : WZBUTTONFUNCTION_NULL;
}

// The result 0 can be passed straight to IsKeyHeld, which answers KXFALSE for it.
int WzControlAssignment::FindKeyByFunction(WZBUTTONFUNCTION function) const
{
    if (function < 0 || WZBUTTONFUNCTION_NUMFUNCTION <= function || buttonFuncToKeyAssign[function] == nullptr) {
        return 0;
    }
    return buttonFuncToKeyAssign[function]->keyCode;
}

KXBOOL WzControlAssignment::FindTriggerByFunction(int &joyId, int &joyTrg, WZBUTTONFUNCTION function) const
{
    if (function < 0 || WZBUTTONFUNCTION_NUMFUNCTION <= function || buttonFuncToTrgAssign[function] == nullptr) {
        joyId = -1;
        joyTrg = -1;
        return KXFALSE;
    }
    joyId = buttonFuncToTrgAssign[function]->joyId;
    joyTrg = buttonFuncToTrgAssign[function]->joyTrg;
    return KXTRUE;
}

KXBOOL WzControlAssignment::FindAxisByFunction(int &joyId, int &joyAxs, KXBOOL &reverse, WZAXISFUNCTION function) const
{
    if (function < 0 || WZAXISFUNCTION_NUMFUNCTION <= function || axisFuncToAxisAssign[function] == nullptr) {
        joyId = -1;
        joyAxs = -1;
        return KXFALSE;
    }
    joyId = axisFuncToAxisAssign[function]->joyId;
    joyAxs = axisFuncToAxisAssign[function]->joyAxs;
    reverse = axisFuncToAxisAssign[function]->reverse;
    return KXTRUE;
}

// The tests for no key, the ignored key, digits and the keyboard switch come first, so the key
// state is asked for only when it can decide the answer.
KXBOOL WzControlAssignment::IsKeyHeld(int keyCode) const
{
    return (keyCode != 0 && keyCode != ignoreKey && (useNumberKey == KXTRUE || !IsDigitKey(keyCode)) && useKeyboard == KXTRUE && WzGetKeyState(keyCode) == 1)
               ? KXTRUE
               : KXFALSE;
}

// The joystick is still asked when the key is unassigned, ignored or switched off, so useKeyboard
// silences keys but not buttons. The caller's array needs all WZMAXNUMJOYSTICK elements, since
// joyId may be any device up to the mouse.
KXBOOL WzControlAssignment::IsButtonPressed(WZBUTTONFUNCTION function, const WzJoystick joy[WZMAXNUMJOYSTICK]) const
{
    if (IsKeyHeld(FindKeyByFunction(function)) == KXTRUE) {
        return KXTRUE;
    }
    int joyId, joyTrg;
    // The lookup must come first: when it fails, both numbers are -1 and must not be used as
    // indexes. When it succeeds, AddTriggerAssignment has already checked their ranges.
    if (FindTriggerByFunction(joyId, joyTrg, function) == KXTRUE && joy[joyId].button[joyTrg] == 1) {
        return KXTRUE;
    }
    return KXFALSE;
}

// Reads the file's lines whole; the first word decides, compared exactly. A line that names
// no keyword of the file, or an AXS or TRG line short of words, is reported and skipped; a
// dead zone that is not a number from 0 to 1 is reported and skipped, so that no control
// reading ever divides by a damaged value.
KXRESULT WzControlAssignment::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(16);
    if (reader.Open(fn) != KXOK) {
        return KXERR;
    }
    // Emptying waits until the file is open, so that a failed open keeps the present assignments.
    // Dead zones and the hat switch setting keep their earlier values unless a line below replaces
    // them.
    CleanUp();
    // Stays 0 when there is no VER line, so such a file is treated as older than
    // firstVersionOfNavKeys.
    int fileVersion = 0;
    while (reader.NextLine() == KXTRUE) {
        const int nWord = reader.GetNumWord();
        if (nWord == 0) {
            continue;
        }
        const char *const keyword = reader.Word(0);
        const char *const value = reader.Word(1);
        if (strcmp(keyword, "END") == 0) {
            // Nothing after END is read; Save puts its long help text there.
            break;
        } else if (strcmp(keyword, "REM") == 0) {
        } else if (strcmp(keyword, "VER") == 0) {
            if (value != nullptr) {
                fileVersion = KxStrToIntClamped(value);
            }
        } else if (strcmp(keyword, "AXS") == 0 && 4 <= nWord) {
            const WZAXISFUNCTION function = WzGetAxisFuncFromString(reader.Word(3));
            // The word count is tested first because the fifth word is optional; other text in
            // that place leaves the axis unreversed.
            const KXBOOL reverse = (5 <= nWord && strcmp(reader.Word(4), "REV") == 0) ? KXTRUE : KXFALSE;
            if (function != WZAXISFUNCTION_NULL) {
                AddAxisAssignment(DeviceWord(value), KxStrToIntClamped(reader.Word(2)), function, reverse);
            }
        } else if (strcmp(keyword, "TRG") == 0 && 4 <= nWord) {
            const int joyId = DeviceWord(value), joyTrg = KxStrToIntClamped(reader.Word(2));
            if (IsDevice(joyId) && 0 <= joyTrg && joyTrg < WZMAXNUMJOYBUTTON) {
                AddTriggerAssignment(joyId, joyTrg, WzGetButtonFuncFromString(reader.Word(3)));
            }
        } else if (strcmp(keyword, "KEY") == 0) {
            // The count is tested inside the branch, so a short KEY line is dropped silently,
            // whereas a short AXS or TRG line fails its own condition and runs on to the error
            // message.
            if (3 <= nWord) {
                const int keyCode = WzGetKeycodeFromString(value);
                const WZBUTTONFUNCTION function = WzGetButtonFuncFromString(reader.Word(2));
                if (1 <= keyCode && keyCode < WZKEY_NUM_KEYCODE && function != WZBUTTONFUNCTION_NULL) {
                    AddKeyAssignment(keyCode, function);
                }
            }
        } else if (strcmp(keyword, "DZELV2") == 0 || strcmp(keyword, "DZAIL2") == 0 || strcmp(keyword, "DZRUD2") == 0) {
            if (value != nullptr) {
                const double deadZone = atof(value);
                // Written as a negated range test so that NaN is refused too: its comparisons are
                // both false, and the negation turns that into a rejection. A test for "below 0 or
                // above 1" would let it through.
                if (!(0.0 <= deadZone && deadZone <= 1.0)) {
                    reader.ReportBadValue();
                    continue;
                }
                // The third letter tells the axes apart: 'E' in DZELV2, 'A' in DZAIL2, and
                // otherwise the rudder.
                double &target = keyword[2] == 'E' ? deadZoneElevator : keyword[2] == 'A' ? deadZoneAileron : deadZoneRudder;
                target = deadZone;
            }
        } else if (strcmp(keyword, "DZELV") == 0 || strcmp(keyword, "DZAIL") == 0 || strcmp(keyword, "DZRUD") == 0) {
            if (value != nullptr) {
                KXBOOL on = KXFALSE;
                // The words without the 2 carry a truth value instead of a number: TRUE gives
                // 0.03, while FALSE or an unreadable word gives 0.0. If a file has both forms for
                // one axis, the later line wins.
                const double deadZone = (WzGetBool(on, value) == KXOK && on == KXTRUE) ? 0.03 : 0.0;
                double &target = keyword[2] == 'E' ? deadZoneElevator : keyword[2] == 'A' ? deadZoneAileron : deadZoneRudder;
                target = deadZone;
            }
        } else if (strcmp(keyword, "HATSW") == 0) {
            // Has no value until WzGetBool succeeds, so it is used only after KXOK; an unreadable
            // word leaves the setting alone.
            KXBOOL on;
            if (value != nullptr && WzGetBool(on, value) == KXOK) {
                usePovHatSwitch = on;
            }
        } else {
            wzStderr.Printf("Error: %s %d\n", keyword, 0);
        }
    }
    // Done after the loop, when the KEY lines are in the list. VER 20070907 loses these two key
    // functions and VER 20070908 keeps them; joystick buttons with the same functions stay in
    // either case.
    if (fileVersion < firstVersionOfNavKeys) {
        DeleteKeyFunction(WZBUTTONFUNCTION_ILS);
        DeleteKeyFunction(WZBUTTONFUNCTION_OPENADFMENU);
    }
    BuildMapping();
    return KXOK;
}

KXRESULT WzControlAssignment::Save(const wchar_t *fn)
{
    // The loops below walk the tables, not the lists, so an assignment added since the last
    // rebuild would otherwise be missing from the file. It also makes the output ordered by device
    // and control instead of by time of adding.
    BuildMapping();
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    // This number is above firstVersionOfNavKeys, so Load keeps the ILS and ADF menu keys when it
    // reads the file back.
    fprintf(fp, "VER %d\n", version);
    for (int joyId = 0; joyId < WZMAXNUMJOYSTICK; ++joyId) {
        for (int joyAxs = 0; joyAxs < WZMAXNUMJOYAXIS; ++joyAxs) {
            const WzAxisAssignment *a = joyAxisToAxisAssign[joyId][joyAxs];
            const char *keyword = a != nullptr ? WzGetAxisFuncString(a->function) : nullptr;
            if (keyword == nullptr) {
                continue;
            }
            const char *reverseWord = a->reverse == KXTRUE ? "REV" : "";
            // The mouse is written as a letter, so that the file doesn't depend on its device
            // number, which the help text below calls changeable. DeviceWord turns the letter back
            // into the number.
            if (joyId == WZMOUSEJOYSTICK) {
                fprintf(fp, "AXS M %d %s %s\n", joyAxs, keyword, reverseWord);
            } else {
                fprintf(fp, "AXS %d %d %s %s\n", joyId, joyAxs, keyword, reverseWord);
            }
        }
    }
    for (int joyId = 0; joyId < WZMAXNUMJOYSTICK; ++joyId) {
        for (int joyTrg = 0; joyTrg < WZMAXNUMJOYBUTTON; ++joyTrg) {
            const WzTriggerAssignment *t = joyTrgToTrgAssign[joyId][joyTrg];
            const char *keyword = t != nullptr ? WzGetButtonFuncString(t->function) : nullptr;
            if (keyword == nullptr) {
                continue;
            }
            if (joyId == WZMOUSEJOYSTICK) {
                fprintf(fp, "TRG M %d %s\n", joyTrg, keyword);
            } else {
                fprintf(fp, "TRG %d %d %s\n", joyId, joyTrg, keyword);
            }
        }
    }
    for (int keyCode = 0; keyCode < WZKEY_NUM_KEYCODE; ++keyCode) {
        const WzKeyAssignment *k = keyToKeyAssign[keyCode];
        const char *keyWord = WzGetKeyString(keyCode);
        const char *functionWord = k != nullptr ? WzGetButtonFuncString(k->function) : nullptr;
        // Both words are required, since Load finds the key and the function by their names.
        if (keyWord != nullptr && functionWord != nullptr) {
            fprintf(fp, "KEY %s %s\n", keyWord, functionWord);
        }
    }
    // Three decimals are kept, so 0.0304 is written as 0.030 and reads back as 0.03.
    fprintf(fp, "DZELV2 %.3lf\n", deadZoneElevator);
    fprintf(fp, "DZAIL2 %.3lf\n", deadZoneAileron);
    fprintf(fp, "DZRUD2 %.3lf\n", deadZoneRudder);
    fprintf(fp, "HATSW %s\n", WzTrueFalseString(usePovHatSwitch));
    // Has to come before the help text, because Load stops here.
    fprintf(fp, "END\n");

    fprintf(fp, "REM Joystick Axis Assignment\n");
    fprintf(fp, "REM   AXS joyId joyAxs AxisFunction\n");
    fprintf(fp, "REM       or\n");
    fprintf(fp, "REM   AXS joyId joyAxs AxisFunction REV\n");
    fprintf(fp, "REM \n");
    fprintf(fp, "REM   joyId='M' means mouse\n");
    // The limits come from the constants, so the help follows a change of the array sizes: 8
    // devices print as 7.
    fprintf(fp, "REM   joyId must be 0<=joyId<=%d\n", WZMAXNUMJOYSTICK - 1);
    fprintf(fp, "REM   joyAxs must be 0<=joyAxs<=%d\n", WZMAXNUMJOYAXIS - 1);
    fprintf(fp, "REM   joyId=%d also means mouse, but it may change in the future versions.\n", WZMOUSEJOYSTICK);
    fprintf(fp, "REM   \"REV\" at the end of line means reverse.\n");
    fprintf(fp, "REM \n");
    fprintf(fp, "REM Joystick Trigger Assignment\n");
    fprintf(fp, "REM   TRG joyId joyTrg ButtonFunction\n");
    fprintf(fp, "REM \n");
    fprintf(fp, "REM   joyTrg must be 0<=joyTrg<=%d\n", WZMAXNUMJOYBUTTON - 1);
    fprintf(fp, "REM \n");
    fprintf(fp, "REM Keyboard Assignment\n");
    fprintf(fp, "REM   KEY keyCode ButtonFunction\n");
    fprintf(fp, "REM \n");
    fprintf(fp, "REM List of AxisFunctions\n");
    for (int function = 0; function < WZAXISFUNCTION_NUMFUNCTION; ++function) {
        fprintf(fp, "REM   %-16s %s\n", WzGetAxisFuncString(function), WzGetAxisFuncLabel(function));
    }
    // Describes the truth-value words, which Load accepts beside the numeric DZELV2, DZAIL2 and
    // DZRUD2 lines written above.
    fprintf(fp, "REM Use dead zone (for overly sensitive joysticks)\n");
    fprintf(fp, "REM   DZELV TRUE/FALSE   <- Elevator axis\n");
    fprintf(fp, "REM   DZAIL TRUE/FALSE   <- Aileron axis\n");
    fprintf(fp, "REM   DZRUD TRUE/FALSE   <- Rudder axis\n");
    fprintf(fp, "REM\n");
    fprintf(fp, "REM List of ButtonFunctions \n");
    for (int function = 0; function < WZBUTTONFUNCTION_NUMFUNCTION; ++function) {
        fprintf(fp, "REM   %-16s %s\n", WzGetButtonFuncString(function), WzGetButtonFuncLabel(function));
    }
    fprintf(fp, "REM\n");
    fprintf(fp, "REM List of KeyCodes\n");
    // Starts at 1 because 0 stands for "no key".
    for (int keyCode = 1; keyCode < WZKEY_NUM_KEYCODE; ++keyCode) {
        if (WzGetKeyString(keyCode) != nullptr) {
            fprintf(fp, "REM   %-16s %s\n", WzGetKeyString(keyCode), WzGetKeyLabel(keyCode));
        }
    }
    fprintf(fp, "REM\n");
    // The closing call gives the verdict on the whole write, so its result has to be passed on.
    return WzCloseSettingsFile(fp, fn);
}
