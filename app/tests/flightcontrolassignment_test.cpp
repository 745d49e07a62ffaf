/*
 * Checks how an assignment is repaired when it names joystick axes that are not connected. A test
 * opens some pipe-fed devices, fills the assignment, builds its mapping and passes it to
 * VerifyAndFixJoystickAxisAssignment, which changes it in place. The result is KXFALSE when the
 * elevator and aileron axes are missing, and stays KXTRUE when only lesser axes had to be dropped.
 * What remains is read back through the axis, trigger and key lookups.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"

namespace {

struct AxisPlace {
    int joyId, joyAxs;
};

AxisPlace AxisOf(const WzControlAssignment &ctl, WZAXISFUNCTION function)
{
    // Preset to -1, -1, the pair the tests take to mean that the function has no axis.
    AxisPlace place{-1, -1};
    KXBOOL reverse = KXFALSE;
    ctl.FindAxisByFunction(place.joyId, place.joyAxs, reverse, function);
    return place;
}

// Here set is just a label for the failure message, not the fixture's joystick set.
void ExpectAxis(const WzControlAssignment &ctl, WZAXISFUNCTION function, int joyId, int joyAxs, const char *set)
{
    const AxisPlace place = AxisOf(ctl, function);
    EXPECT_EQ(place.joyId, joyId) << set << ": " << WzGetAxisFuncLabel(function);
    EXPECT_EQ(place.joyAxs, joyAxs) << set << ": " << WzGetAxisFuncLabel(function);
}

// Each test opens numDevices pipe-fed joysticks with numAxes axes each (none: every joystick
// axis is missing), with a HOME of its own.
class VerifyAssignmentTest : public ::testing::Test {
protected:
    void Open(int numDevices, int numAxes)
    {
        set.reset(new WzTestJoystickSet(numDevices));
        for (int i = 0; i < numDevices; ++i) {
            set->Device(i).InitialAxes(numAxes);
        }
        KxRecordingOutput quiet;
        // A wrong device count is reported here, but the ASSERT leaves only Open and the test body
        // still runs.
        ASSERT_EQ(WzGetNumKxJoyReader(), numDevices);
    }

    KxTestDir home;
    // Takes its path from home, so it is declared after it and destroyed before it.
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    std::unique_ptr<WzTestJoystickSet> set;
    WzControlAssignment ctl;
};

TEST_F(VerifyAssignmentTest, TheStandardSetWithoutItsJoystickFallsBackToTheMouse)
{
    Open(0, 0);
    ctl.SetDefault(0);
    ctl.BuildMapping();
    // The elevator and aileron take over mouse axes 1 and 0, which the turret used. The turret is
    // therefore left without an axis and gets the arrow keys instead, while the mouse buttons take
    // the functions of joystick 0's first three.
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXFALSE);
    ExpectAxis(ctl, WZAXISFUNCTION_ELEVATOR, WZMOUSEJOYSTICK, 1, "standard");
    ExpectAxis(ctl, WZAXISFUNCTION_AILERON, WZMOUSEJOYSTICK, 0, "standard");
    ExpectAxis(ctl, WZAXISFUNCTION_THROTTLE, -1, -1, "standard");
    ExpectAxis(ctl, WZAXISFUNCTION_RUDDER, -1, -1, "standard");
    ExpectAxis(ctl, WZAXISFUNCTION_TURRETHDG, -1, -1, "standard");  // its mouse axis went to the aileron
    ExpectAxis(ctl, WZAXISFUNCTION_TURRETPCH, -1, -1, "standard");
    const WZBUTTONFUNCTION mouseButton[3] = {WZBUTTONFUNCTION_FIREWEAPON, WZBUTTONFUNCTION_SELECTWEAPON, WZBUTTONFUNCTION_RADAR};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(ctl.TranslateTrigger(WZMOUSEJOYSTICK, b), mouseButton[b]) << b;
        EXPECT_EQ(ctl.TranslateTrigger(0, b), WZBUTTONFUNCTION_NULL) << "taken from joystick 0, button " << b;
    }
    EXPECT_EQ(ctl.TranslateTrigger(0, 3), WZBUTTONFUNCTION_DISPENSEFLARE) << "buttons are not checked";
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_LEFT), WZBUTTONFUNCTION_TURRETLEFT);
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_RIGHT), WZBUTTONFUNCTION_TURRETRIGHT);
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_UP), WZBUTTONFUNCTION_TURRETUP);
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_DOWN), WZBUTTONFUNCTION_TURRETDOWN);
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXTRUE) << "the repaired set is sound";
}

TEST_F(VerifyAssignmentTest, KeysForBothDirectionsKeepTheJoystickAxes)
{
    Open(0, 0);
    ctl.SetDefault(0);
    ctl.AddKeyAssignment(WZKEY_W, WZBUTTONFUNCTION_ELEVATORDOWN);
    ctl.AddKeyAssignment(WZKEY_S, WZBUTTONFUNCTION_ELEVATORUP);
    ctl.AddKeyAssignment(WZKEY_A, WZBUTTONFUNCTION_AILERONLEFT);
    ctl.AddKeyAssignment(WZKEY_D, WZBUTTONFUNCTION_AILERONRIGHT);
    ctl.BuildMapping();
    // Keys for both directions of elevator and aileron are enough to fly with, so the mouse does
    // not step in: the two axes stay assigned although the joystick is missing, and the turret
    // keeps the mouse. The result is KXFALSE all the same.
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXFALSE);
    ExpectAxis(ctl, WZAXISFUNCTION_ELEVATOR, 0, 1, "keys");
    ExpectAxis(ctl, WZAXISFUNCTION_AILERON, 0, 0, "keys");
    // The throttle has no keys for two directions in this set, and its missing axis is dropped as
    // usual.
    ExpectAxis(ctl, WZAXISFUNCTION_THROTTLE, -1, -1, "keys");
    ExpectAxis(ctl, WZAXISFUNCTION_TURRETHDG, WZMOUSEJOYSTICK, 0, "keys");
    EXPECT_EQ(ctl.TranslateTrigger(0, 0), WZBUTTONFUNCTION_FIREWEAPON);
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_W), WZBUTTONFUNCTION_ELEVATORDOWN);
}

TEST_F(VerifyAssignmentTest, TheKeyboardAsStickNeedsNoJoystick)
{
    Open(0, 0);
    ctl.SetDefaultKeyboardAsStick();
    ctl.AddAxisAssignment(WZMOUSEJOYSTICK, 3, WZAXISFUNCTION_FLAP, KXFALSE);  // the mouse has no axis 3
    ctl.BuildMapping();
    // This set steers with keys, so no device is missed and the result is KXTRUE, even though the
    // flap axis is dropped.
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXTRUE);
    ExpectAxis(ctl, WZAXISFUNCTION_FLAP, -1, -1, "keyboard");
    // The arrow keys keep their steering functions; they go to the turret only when the mouse
    // takes over the stick.
    EXPECT_EQ(ctl.TranslateKeyStroke(WZKEY_UP), WZBUTTONFUNCTION_ELEVATORDOWN);
}

TEST_F(VerifyAssignmentTest, ATwoAxisJoystickKeepsItsStickAndLosesTheRest)
{
    // Two axes are numbers 0 and 1, enough for aileron and elevator. The throttle on axis 2 and
    // the rudder on axis 3 lie beyond them and are dropped; the turret keeps the mouse, since the
    // stick did not need it.
    Open(1, 2);
    ctl.SetDefault(0);
    ctl.BuildMapping();
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXTRUE);
    ExpectAxis(ctl, WZAXISFUNCTION_ELEVATOR, 0, 1, "two axes");
    ExpectAxis(ctl, WZAXISFUNCTION_AILERON, 0, 0, "two axes");
    ExpectAxis(ctl, WZAXISFUNCTION_THROTTLE, -1, -1, "two axes");
    ExpectAxis(ctl, WZAXISFUNCTION_RUDDER, -1, -1, "two axes");
    ExpectAxis(ctl, WZAXISFUNCTION_TURRETHDG, WZMOUSEJOYSTICK, 0, "two axes");
    ExpectAxis(ctl, WZAXISFUNCTION_TURRETPCH, WZMOUSEJOYSTICK, 1, "two axes");
}

TEST_F(VerifyAssignmentTest, AFullJoystickLeavesTheSetAsItWas)
{
    // Six axes are numbers 0 to 5, which covers the throttle on 2 and the rudder on 3.
    Open(1, 6);
    ctl.SetDefault(0);
    ctl.BuildMapping();
    EXPECT_EQ(WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl), KXTRUE);
    ExpectAxis(ctl, WZAXISFUNCTION_THROTTLE, 0, 2, "full");
    ExpectAxis(ctl, WZAXISFUNCTION_RUDDER, 0, 3, "full");
}

}  // namespace
