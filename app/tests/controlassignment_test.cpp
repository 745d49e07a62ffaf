/*
 * Checks how keys, joystick axes and joystick buttons are tied to functions, in memory and in the
 * assignment file. Additions go into the assignments first and reach the Translate lookups only
 * through BuildMapping, while deletions show there at once; the tests follow that order. The file
 * tests save, load and merge a file in a directory of their own, and compare both the text on disk
 * and the object read back. Joystick number 7 stands for the mouse, written as M in the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/tests/stderrcapture_support.h"
#include "app/wzcontrolassignment.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

// A fresh directory per test for the assignment files, removed with what the test left.
class ControlAssignmentTest : public ::testing::Test {
protected:
    std::string Path(void) const { return dir + "/ctlassign.cfg"; }
    // Widens the path byte by byte, which is right only while the directory name is plain ASCII.
    std::wstring WidePath(void) const
    {
        const std::string path = Path();
        return std::wstring(path.begin(), path.end());
    }
    // A failed ASSERT_NE leaves only this helper, not the test that called it.
    void Write(const std::string &text) const
    {
        FILE *fp = fopen(Path().c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs(text.c_str(), fp);
        fclose(fp);
    }

    // Must stay declared before dir, because members are initialized in declaration order and dir
    // takes its value from this one.
    KxTestDir tmp;
    std::string dir = tmp.Path();
};

// Counts through TranslateKeyStroke, so it sees the lookup and not the assignments: keys added
// since the last BuildMapping are missing, a key holding the NULL function does not count, and
// digit keys drop out while useNumberKey is off. Code 0 means no key, hence the start at 1.
int CountAssignedKeys(const WzControlAssignment &ctl)
{
    int n = 0;
    for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
        n += ctl.TranslateKeyStroke(key) != WZBUTTONFUNCTION_NULL ? 1 : 0;
    }
    return n;
}

TEST(ControlFunctionTable, ConversionsByCodeAndKeyword)
{
    // Some codes have no keyword and so give null; such a key cannot be named in a file, as the
    // lookup of "ALT" below shows.
    EXPECT_EQ(nullptr, WzGetKeyString(0));
    EXPECT_EQ(nullptr, WzGetKeyString(WZKEY_PRINTSCRN));
    EXPECT_EQ(nullptr, WzGetKeyString(WZKEY_ALT));
    EXPECT_EQ(nullptr, WzGetKeyString(WZKEY_CONTEXT));
    EXPECT_EQ(nullptr, WzGetKeyLabel(WZKEY_PRINTSCRN));
    EXPECT_STREQ("WHEELDOWN", WzGetKeyString(WZKEY_WHEELDOWN));
    EXPECT_STREQ("Mouse Wheel Down", WzGetKeyLabel(WZKEY_WHEELDOWN));
    EXPECT_STREQ("Q", WzGetKeyLabel(WZKEY_Q));
    EXPECT_STREQ("F11", WzGetKeyLabel(WZKEY_F11));
    EXPECT_STREQ("\\", WzGetKeyLabel(WZKEY_BACKSLASH));
    // Keywords are matched with their case, and a search that finds nothing, or is given null,
    // returns 0.
    EXPECT_EQ(0, WzGetKeycodeFromString("space"));
    EXPECT_EQ(WZKEY_SPACE, WzGetKeycodeFromString("SPACE"));
    EXPECT_EQ(0, WzGetKeycodeFromString("ALT"));
    EXPECT_EQ(0, WzGetKeycodeFromString(nullptr));
    EXPECT_EQ(WZBUTTONFUNCTION_THROTTLEUPHALF, WzGetButtonFuncFromString("THROTTLEUPHALF"));
    EXPECT_EQ(85, (int)WZBUTTONFUNCTION_THROTTLEUPHALF);
    EXPECT_STREQ("Throttle Add Power(2.5%)", WzGetButtonFuncLabel(85));
    EXPECT_STREQ("Switch View Target", WzGetButtonFuncLabel(WZBUTTONFUNCTION_SWITCHVIEWTARGET));
    // The code one past the last function gives null, as does a negative axis code below, whereas
    // code 0 is a real row named "NULL".
    EXPECT_EQ(nullptr, WzGetButtonFuncLabel(WZBUTTONFUNCTION_NUMFUNCTION));
    EXPECT_EQ(nullptr, WzGetAxisFuncString(-1));
    EXPECT_STREQ("NULL", WzGetAxisFuncString(0));
    EXPECT_EQ(WZAXISFUNCTION_THROTTLEUPDOWN, WzGetAxisFuncFromString("THROTTLEUPDOWN"));
    EXPECT_EQ(WZAXISFUNCTION_NULL, WzGetAxisFuncFromString("throttle"));
}

// Every keyword reads back as its own code, so no two rows share a keyword.
TEST(ControlFunctionTable, EveryKeywordNamesItsOwnCode)
{
    for (int code = 0; code < WZAXISFUNCTION_NUMFUNCTION; ++code) {
        EXPECT_EQ(code, (int)WzGetAxisFuncFromString(WzGetAxisFuncString(code))) << code;
    }
    for (int code = 0; code < WZBUTTONFUNCTION_NUMFUNCTION; ++code) {
        EXPECT_EQ(code, (int)WzGetButtonFuncFromString(WzGetButtonFuncString(code))) << code;
    }
    // Key codes have gaps, which the loop skips. The final count guards against a table that has
    // lost rows, since a missing keyword would otherwise just be passed over.
    int keyRows = 0;
    for (int code = 0; code < WZKEY_NUM_KEYCODE; ++code) {
        if (WzGetKeyString(code) != nullptr) {
            ++keyRows;
            EXPECT_EQ(code, WzGetKeycodeFromString(WzGetKeyString(code))) << code;
        }
    }
    EXPECT_EQ(98, keyRows);
}

TEST(ControlAssignment, ConstructedWithTheStandardSet)
{
    // No BuildMapping is called here: the constructor must leave the lookups ready for use.
    const WzControlAssignment ctl;
    EXPECT_EQ(57, CountAssignedKeys(ctl));
    EXPECT_EQ(WZBUTTONFUNCTION_FIREWEAPON, ctl.TranslateKeyStroke(WZKEY_SPACE));
    EXPECT_EQ(WZBUTTONFUNCTION_OPENSUPPLYDLG, ctl.TranslateKeyStroke(WZKEY_HOME));
    EXPECT_EQ(WZAXISFUNCTION_AILERON, ctl.TranslateAxis(0, 0));
    EXPECT_EQ(WZAXISFUNCTION_RUDDER, ctl.TranslateAxis(0, 3));
    EXPECT_EQ(WZAXISFUNCTION_TURRETPCH, ctl.TranslateAxis(7, 1));
    EXPECT_EQ(WZBUTTONFUNCTION_RADAR, ctl.TranslateTrigger(0, 2));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateTrigger(0, 4));
    EXPECT_EQ(0.03, ctl.deadZoneElevator);
    EXPECT_EQ(KXTRUE, ctl.usePovHatSwitch);
}

TEST(ControlAssignment, AddRulesKeepOneFunctionPerPlace)
{
    WzControlAssignment ctl;
    ctl.CleanUp();
    // A function sits in one place and a place holds one function. AILERON moves from axis 0 of
    // joystick 0 to axis 2 of joystick 1, so its old axis ends up NULL. RUDDER pushes ELEVATOR off
    // axis 1, which leaves ELEVATOR nowhere. FLAP likewise moves from key A to key B, and RADAR
    // takes the button that SMOKE had.
    ASSERT_EQ(KXOK, ctl.AddAxisAssignment(0, 0, WZAXISFUNCTION_AILERON, KXFALSE));
    ASSERT_EQ(KXOK, ctl.AddAxisAssignment(1, 2, WZAXISFUNCTION_AILERON, KXTRUE));  // moves the function
    ASSERT_EQ(KXOK, ctl.AddAxisAssignment(0, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE));
    ASSERT_EQ(KXOK, ctl.AddAxisAssignment(0, 1, WZAXISFUNCTION_RUDDER, KXFALSE));  // replaces the axis's function
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_A, WZBUTTONFUNCTION_FLAP));
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_B, WZBUTTONFUNCTION_FLAP));
    ASSERT_EQ(KXOK, ctl.AddTriggerAssignment(3, 31, WZBUTTONFUNCTION_SMOKE));
    ASSERT_EQ(KXOK, ctl.AddTriggerAssignment(3, 31, WZBUTTONFUNCTION_RADAR));
    // These calls lie just outside the ranges: joysticks run from 0 to 7, axes from 0 to 5,
    // buttons from 0 to 31, and key codes stay below WZKEY_NUM_KEYCODE. A refused call must not
    // disturb the function's present place, so FLAP is still found on key B below.
    EXPECT_EQ(KXERR, ctl.AddAxisAssignment(8, 0, WZAXISFUNCTION_FLAP, KXFALSE));
    EXPECT_EQ(KXERR, ctl.AddAxisAssignment(0, 6, WZAXISFUNCTION_FLAP, KXFALSE));
    EXPECT_EQ(KXERR, ctl.AddTriggerAssignment(-1, 0, WZBUTTONFUNCTION_FLAP));
    EXPECT_EQ(KXERR, ctl.AddTriggerAssignment(0, 32, WZBUTTONFUNCTION_FLAP));
    EXPECT_EQ(KXERR, ctl.AddKeyAssignment(WZKEY_NUM_KEYCODE, WZBUTTONFUNCTION_SMOKE));
    ctl.BuildMapping();

    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(0, 0));
    EXPECT_EQ(WZAXISFUNCTION_AILERON, ctl.TranslateAxis(1, 2));
    EXPECT_EQ(WZAXISFUNCTION_RUDDER, ctl.TranslateAxis(0, 1));
    // Starting at 5 shows that a failed search really writes -1 to joy and does not just leave it
    // alone.
    int joy = 5, axs = 5;
    KXBOOL reverse = KXFALSE;
    EXPECT_EQ(KXFALSE, ctl.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_ELEVATOR));
    EXPECT_EQ(-1, joy);
    EXPECT_EQ(KXTRUE, ctl.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_AILERON));
    EXPECT_EQ(1, joy);
    EXPECT_EQ(2, axs);
    EXPECT_EQ(KXTRUE, reverse);
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_A));
    EXPECT_EQ(WZKEY_B, ctl.FindKeyByFunction(WZBUTTONFUNCTION_FLAP));
    EXPECT_EQ(WZBUTTONFUNCTION_RADAR, ctl.TranslateTrigger(3, 31));
    int trg = 0;
    EXPECT_EQ(KXFALSE, ctl.FindTriggerByFunction(joy, trg, WZBUTTONFUNCTION_SMOKE));
    EXPECT_EQ(-1, joy);
    EXPECT_EQ(-1, trg);
}

TEST(ControlAssignment, DeletingClearsLookupsAtOnce)
{
    WzControlAssignment ctl;
    // Nothing rebuilds the lookups between these deletions and the checks, so each deletion has to
    // clear its own entry. Otherwise a deleted key would go on firing until the next BuildMapping.
    ctl.DeleteKey(WZKEY_SPACE);
    ctl.DeleteTriggerFunction(WZBUTTONFUNCTION_RADAR);
    ctl.DeleteAxis(0, 0);
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_SPACE));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateTrigger(0, 2));
    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(0, 0));
    ctl.CleanUp();
    EXPECT_EQ(0, CountAssignedKeys(ctl));
    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(7, 0));
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_Q, WZBUTTONFUNCTION_SMOKE));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_Q));  // not entered before BuildMapping
    ctl.BuildMapping();
    EXPECT_EQ(WZBUTTONFUNCTION_SMOKE, ctl.TranslateKeyStroke(WZKEY_Q));
}

TEST(ControlAssignment, KeyStrokesOutsideTheKeysOrDigitsWhileNumbersAreOff)
{
    WzControlAssignment ctl;
    // Codes that belong to no key give the NULL function, including a negative one.
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(0));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(111));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(-5));
    EXPECT_EQ(WZBUTTONFUNCTION_RADAR, ctl.TranslateKeyStroke(WZKEY_3));
    // The flag is read at lookup time: it takes effect without BuildMapping, and the assignment of
    // key 3 itself stays.
    ctl.useNumberKey = KXFALSE;
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_3));
    EXPECT_EQ(WZBUTTONFUNCTION_FIREWEAPON, ctl.TranslateKeyStroke(WZKEY_SPACE));
}

TEST(ControlAssignment, ButtonPressedThroughItsJoystickButton)
{
    const WzControlAssignment ctl;
    // Starts with all buttons up. RADAR sits on button 2 of joystick 0 in the standard set, so
    // pressing that one button must answer for RADAR alone; a function code past the end counts as
    // not pressed.
    WzJoystick joy[WZMAXNUMJOYSTICK] = {};
    EXPECT_EQ(KXFALSE, ctl.IsButtonPressed(WZBUTTONFUNCTION_RADAR, joy));
    joy[0].button[2] = 1;
    EXPECT_EQ(KXTRUE, ctl.IsButtonPressed(WZBUTTONFUNCTION_RADAR, joy));
    EXPECT_EQ(KXFALSE, ctl.IsButtonPressed(WZBUTTONFUNCTION_FIREWEAPON, joy));
    EXPECT_EQ(KXFALSE, ctl.IsButtonPressed(WZBUTTONFUNCTION_NUMFUNCTION, joy));
}

TEST(ControlAssignment, ReadyMadeSets)
{
    WzControlAssignment ctl;
    ctl.CleanUp();
    ctl.SetDefault(7);  // the mouse's turret axes take its axes from the stick functions
    ctl.BuildMapping();
    EXPECT_EQ(WZAXISFUNCTION_TURRETHDG, ctl.TranslateAxis(7, 0));
    EXPECT_EQ(WZAXISFUNCTION_THROTTLE, ctl.TranslateAxis(7, 2));
    int joy, axs;
    KXBOOL reverse;
    EXPECT_EQ(KXFALSE, ctl.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_AILERON));

    // Called on top of the previous set without CleanUp. THROTTLE, found on axis 2 of the mouse
    // just above, must be gone, so a ready-made set replaces the axes and does not add to them.
    ctl.SetDefault(-1);  // no joystick: the turret axes alone, no buttons
    ctl.BuildMapping();
    EXPECT_EQ(WZAXISFUNCTION_TURRETHDG, ctl.TranslateAxis(7, 0));
    EXPECT_EQ(KXFALSE, ctl.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_THROTTLE));
    int trg;
    EXPECT_EQ(KXFALSE, ctl.FindTriggerByFunction(joy, trg, WZBUTTONFUNCTION_FIREWEAPON));

    ctl.SetDefault(0);
    // Key F11 serves as a marker: the game pad set must leave it alone, and the mouse set further
    // down must remove it.
    ctl.AddKeyAssignment(WZKEY_F11, WZBUTTONFUNCTION_SMOKE);
    ASSERT_EQ(KXOK, ctl.SetDefaultGamePad(1));  // keeps the keys, replaces axes and buttons
    ctl.BuildMapping();
    EXPECT_EQ(WZBUTTONFUNCTION_SMOKE, ctl.TranslateKeyStroke(WZKEY_F11));
    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(0, 0));
    EXPECT_EQ(KXTRUE, ctl.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_THROTTLEUPDOWN));
    EXPECT_EQ(1, joy);
    EXPECT_EQ(3, axs);
    EXPECT_EQ(KXTRUE, reverse);
    EXPECT_EQ(WZBUTTONFUNCTION_AUTOTRIM, ctl.TranslateTrigger(1, 7));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateTrigger(0, 0));

    // Both settings are moved off their defaults to tell them apart: the mouse set puts its own
    // 0.05 in the dead zone but leaves the hat switch as the user had it.
    ctl.deadZoneAileron = 0.2;
    ctl.usePovHatSwitch = KXFALSE;
    ASSERT_EQ(KXOK, ctl.SetDefaultMouseAsStick());
    ctl.BuildMapping();
    EXPECT_EQ(WZAXISFUNCTION_AILERON, ctl.TranslateAxis(7, 0));
    EXPECT_EQ(WZBUTTONFUNCTION_RADAR, ctl.TranslateTrigger(7, 2));
    EXPECT_EQ(WZBUTTONFUNCTION_TURRETDOWN, ctl.TranslateKeyStroke(WZKEY_DOWN));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_F11));
    EXPECT_EQ(0.05, ctl.deadZoneAileron);
    EXPECT_EQ(KXFALSE, ctl.usePovHatSwitch);

    ASSERT_EQ(KXOK, ctl.SetDefaultKeyboardAsStick());
    ctl.BuildMapping();
    // The up arrow pushes the nose down, as a stick pushed forward would. The mouse axes of the
    // set before must be gone too.
    EXPECT_EQ(WZBUTTONFUNCTION_ELEVATORDOWN, ctl.TranslateKeyStroke(WZKEY_UP));
    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(7, 0));
    EXPECT_EQ(0.0, ctl.deadZoneElevator);
}

TEST_F(ControlAssignmentTest, SaveWritesSortedLinesAndLoadReadsThemBack)
{
    WzControlAssignment ctl;
    // Entries go in out of order so that the file proves the sorting: axes, then buttons, then
    // keys, with axes and buttons ordered by joystick number. The mouse, being number 7, comes
    // last although it was added first.
    ctl.CleanUp();
    ctl.AddKeyAssignment(WZKEY_Z, WZBUTTONFUNCTION_SMOKE);
    ctl.AddTriggerAssignment(7, 1, WZBUTTONFUNCTION_RADAR);
    ctl.AddAxisAssignment(7, 0, WZAXISFUNCTION_TURRETHDG, KXTRUE);
    ctl.AddKeyAssignment(WZKEY_A, WZBUTTONFUNCTION_FLAP);
    // An axis given the NULL function is still an entry and gets its own line in the file.
    ctl.AddAxisAssignment(2, 5, WZAXISFUNCTION_NULL, KXFALSE);
    ctl.AddTriggerAssignment(0, 9, WZBUTTONFUNCTION_FIREGUN);
    ctl.AddAxisAssignment(0, 1, WZAXISFUNCTION_ELEVATOR, KXFALSE);
    ctl.deadZoneElevator = 0.1234;
    ctl.deadZoneRudder = 0.5;
    ctl.usePovHatSwitch = KXFALSE;
    // BuildMapping has not been called, so Save must work from the assignments and not from the
    // lookups.
    ASSERT_EQ(KXOK, ctl.Save(WidePath().c_str()));

    const std::string text = KxTestReadFile(Path());
    const std::string head = "VER 20181124\n"
                             "AXS 0 1 ELEVATOR \n"
                             "AXS 2 5 NULL \n"
                             "AXS M 0 TURRETHDG REV\n"
                             "TRG 0 9 FIREGUN\n"
                             "TRG M 1 RADAR\n"
                             "KEY A FLAP\n"
                             "KEY Z SMOKE\n"
                             "DZELV2 0.123\n"
                             "DZAIL2 0.030\n"
                             "DZRUD2 0.500\n"
                             "HATSW FALSE\n"
                             "END\n"
                             "REM Joystick Axis Assignment\n";
    // Only the part up to END and the first remark is compared in full. The REM lines after it
    // list the functions and keys for the reader of the file, and are sampled by one function line
    // and the last lines.
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_NE(std::string::npos, text.find("REM   THROTTLEUPHALF   Throttle Add Power(2.5%)\n"));
    const std::string tail = "REM   WHEELDOWN        Mouse Wheel Down\nREM\n";
    ASSERT_LE(tail.size(), text.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));

    // This object starts with the 57 standard keys. That only 2 are counted after loading shows
    // that Load throws the old assignments away first.
    WzControlAssignment back;
    ASSERT_EQ(KXOK, back.Load(WidePath().c_str()));
    EXPECT_EQ(WZAXISFUNCTION_ELEVATOR, back.TranslateAxis(0, 1));
    EXPECT_EQ(WZAXISFUNCTION_NULL, back.TranslateAxis(2, 5));
    EXPECT_EQ(WZAXISFUNCTION_TURRETHDG, back.TranslateAxis(7, 0));
    int joy, axs;
    KXBOOL reverse = KXFALSE;
    ASSERT_EQ(KXTRUE, back.FindAxisByFunction(joy, axs, reverse, WZAXISFUNCTION_TURRETHDG));
    EXPECT_EQ(KXTRUE, reverse);
    EXPECT_EQ(WZBUTTONFUNCTION_RADAR, back.TranslateTrigger(7, 1));
    EXPECT_EQ(WZBUTTONFUNCTION_FIREGUN, back.TranslateTrigger(0, 9));
    EXPECT_EQ(WZBUTTONFUNCTION_SMOKE, back.TranslateKeyStroke(WZKEY_Z));
    EXPECT_EQ(2, CountAssignedKeys(back));
    // The file keeps three decimals, so 0.1234 was written as 0.123 and comes back as that.
    EXPECT_DOUBLE_EQ(0.123, back.deadZoneElevator);
    EXPECT_DOUBLE_EQ(0.5, back.deadZoneRudder);
    EXPECT_EQ(KXFALSE, back.usePovHatSwitch);
}

TEST_F(ControlAssignmentTest, LoadLineRules)
{
    // Has to exist before Load runs, or the messages would go to the real error stream.
    WzStderrCapture errors;
    // Most of these lines are faulty in one way each, yet Load still succeeds and goes on to the
    // next line. The 600-character remark tests that an overlong line does not upset the reading
    // of END after it.
    Write("VER 20070908\n"
          "AXS MOUSE 1 RUDDER\n"
          "AXS 0 0 NOSUCH\n"
          "AXS 9 0 FLAP\n"
          "AXS 1 2\n"
          "TRG 1 3 NOSUCH\n"
          "TRG 1 40 RADAR\n"
          "KEY Q\n"
          "KEY Q NOSUCH\n"
          "KEY ALT SMOKE\n"
          "KEY G ILS\n"
          "KEY space SMOKE\n"
          "DZELV2\n"
          "DZAIL2 7\n"
          "DZRUD TRUE\n"
          "HATSW MAYBE\n"
          "rem lower case\n"
          "REM " +
          std::string(600, 'x') +
          "\n"
          "END\n"
          "KEY H SMOKE\n");
    WzControlAssignment ctl;
    // A value other than the default 0.03 shows that a line without a number keeps the present
    // setting and does not reset it.
    ctl.deadZoneElevator = 0.25;
    ASSERT_EQ(KXOK, ctl.Load(WidePath().c_str()));
    // Just two messages come out, so most faulty lines are dropped silently. The lower-case "rem"
    // is reported because command words, like key names, are matched with their case.
    EXPECT_EQ("Error: AXS 0\nError: rem 0\n", errors.Take());
    EXPECT_EQ(WZAXISFUNCTION_RUDDER, ctl.TranslateAxis(7, 1));
    EXPECT_EQ(WZAXISFUNCTION_NULL, ctl.TranslateAxis(0, 0));
    int joy, trg;
    ASSERT_EQ(KXTRUE, ctl.FindTriggerByFunction(joy, trg, WZBUTTONFUNCTION_NULL));  // an unknown button keyword stores NULL
    EXPECT_EQ(1, joy);
    EXPECT_EQ(3, trg);
    EXPECT_EQ(WZBUTTONFUNCTION_ILS, ctl.TranslateKeyStroke(WZKEY_G));  // kept from this version on
    // Only G counts: Q never gets a real function, ALT and the lower-case "space" are not key
    // names, and H comes after END, where reading stops.
    EXPECT_EQ(1, CountAssignedKeys(ctl));
    EXPECT_EQ(0.25, ctl.deadZoneElevator);  // a dead-zone line without its value is ignored
    EXPECT_EQ(0.03, ctl.deadZoneAileron);   // a value outside 0 to 1 is refused
    EXPECT_EQ(0.03, ctl.deadZoneRudder);
    EXPECT_EQ(KXTRUE, ctl.usePovHatSwitch);
}

TEST_F(ControlAssignmentTest, OlderFilesLoseTheirNavigationKeys)
{
    // Files from before version 20070908, or without a version line, lose the keys for ILS and
    // OPENADFMENU on loading. SMOKE is the control: it must survive in all three cases.
    const struct {
        const char *versionLine;
        bool keepsKeys;
    } cases[] = {{"VER 20070907\n", false}, {"", false}, {"VER 20070908\n", true}};
    for (const auto &c : cases) {
        Write(std::string(c.versionLine) + "KEY G ILS\nKEY F OPENADFMENU\nKEY H SMOKE\n");
        WzControlAssignment ctl;
        ASSERT_EQ(KXOK, ctl.Load(WidePath().c_str()));
        EXPECT_EQ(c.keepsKeys ? WZBUTTONFUNCTION_ILS : WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_G)) << c.versionLine;
        EXPECT_EQ(c.keepsKeys ? WZBUTTONFUNCTION_OPENADFMENU : WZBUTTONFUNCTION_NULL, ctl.TranslateKeyStroke(WZKEY_F)) << c.versionLine;
        EXPECT_EQ(WZBUTTONFUNCTION_SMOKE, ctl.TranslateKeyStroke(WZKEY_H)) << c.versionLine;
    }
}

TEST_F(ControlAssignmentTest, MissingFileChangesNothingAndUnwritableFileFails)
{
    WzControlAssignment ctl;
    EXPECT_EQ(KXERR, ctl.Load(WidePath().c_str()));
    // Load must fail before it clears anything; all 57 standard keys are still there.
    EXPECT_EQ(57, CountAssignedKeys(ctl));
    KxRecordingOutput quiet;
    const std::string deep = dir + "/a/b/ctlassign.cfg";
    // The directories in between do not exist, and Save does not make them.
    EXPECT_EQ(KXERR, ctl.Save(std::wstring(deep.begin(), deep.end()).c_str()));
    // On Linux this device opens normally and then fails the writes for lack of space, so Save has
    // to check more than the opening.
    EXPECT_EQ(KXERR, ctl.Save(L"/dev/full"));
}

TEST_F(ControlAssignmentTest, MergingAddsOnlyWhatIsMissingWherePlaceIsFree)
{
    {
        WzControlAssignment full;
        ASSERT_EQ(KXOK, full.Save(WidePath().c_str()));
    }
    const std::string before = KxTestReadFile(Path());
    // KXFALSE says there was nothing to add, and the file must then stay the same to the last
    // byte.
    EXPECT_EQ(KXFALSE, WzControlAssignment::MergeDefaultControl(WidePath().c_str()));
    EXPECT_EQ(before, KxTestReadFile(Path()));

    // No RADAR, and the standard RADAR button carries another function: nothing is added for
    // RADAR, not even its standard key; the missing throttle axis and auto-trim key come back.
    WzControlAssignment user;
    user.DeleteTriggerFunction(WZBUTTONFUNCTION_RADAR);
    // The key has to go as well as the button: RADAR counts as missing only when it is reachable
    // by neither.
    user.DeleteKeyFunction(WZBUTTONFUNCTION_RADAR);
    user.AddTriggerAssignment(0, 2, WZBUTTONFUNCTION_SMOKE);
    user.DeleteAxisFunction(WZAXISFUNCTION_THROTTLE);
    user.DeleteKeyFunction(WZBUTTONFUNCTION_AUTOTRIM);
    user.deadZoneElevator = 0.2;
    ASSERT_EQ(KXOK, user.Save(WidePath().c_str()));

    KxRecordingOutput output;
    EXPECT_EQ(KXTRUE, WzControlAssignment::MergeDefaultControl(WidePath().c_str()));
    // One pair of messages comes for each function brought back, and none for RADAR, which was
    // left out. The auto-trim key is reported before the throttle axis.
    EXPECT_EQ("No key was assigned to Auto Trim\n"
              "T-key is now assigned.\n"
              "No axis was assigned to Throttle\n"
              "JS:0 AXS:2 is now assigned.\n",
              output.Take());
    // Merging works on the file, so its result is read back into a new object; user still holds
    // the state before the merge.
    WzControlAssignment merged;
    ASSERT_EQ(KXOK, merged.Load(WidePath().c_str()));
    EXPECT_EQ(WZBUTTONFUNCTION_AUTOTRIM, merged.TranslateKeyStroke(WZKEY_T));
    EXPECT_EQ(WZAXISFUNCTION_THROTTLE, merged.TranslateAxis(0, 2));
    EXPECT_EQ(WZBUTTONFUNCTION_NULL, merged.TranslateKeyStroke(WZKEY_3));
    EXPECT_EQ(WZBUTTONFUNCTION_SMOKE, merged.TranslateTrigger(0, 2));
    // The user's own settings must outlast the merge, not only the assignments.
    EXPECT_DOUBLE_EQ(0.2, merged.deadZoneElevator);
}

TEST_F(ControlAssignmentTest, MergingWithoutAFileWritesNothing)
{
    EXPECT_EQ(KXFALSE, WzControlAssignment::MergeDefaultControl(WidePath().c_str()));
    // A merge without a file must not create one from the standard set.
    EXPECT_EQ(-1, access(Path().c_str(), F_OK));
}

}  // namespace
