/*
 * Checks how readings reach a WzJoystick, either from a mouse position or from events written into
 * pipes that act as devices. A device test first writes the initial-state events, then calls
 * WzGetNumKxJoyReader, which sets the devices up and learns their axes, and then sends movements
 * for WzPollJoystick to pick up. The device paths are process-wide, so a test that changes them
 * puts them back when it ends.
 */
#include "platform/wzjoystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/kxjoyreader.h"
#include "platform/tests/joystick_support.h"

namespace {

// An absent device reads -1.0 on its axes, outside the 0.0 to 1.0 of a real reading, so it cannot
// be mistaken for a stick at rest or at its limit.
void ExpectAbsent(const WzJoystick &joy, const char *what)
{
    for (int i = 0; i < WZMAXNUMJOYAXIS; ++i) {
        EXPECT_EQ(joy.axis[i], -1.0) << what << ", axis " << i;
    }
    for (int i = 0; i < WZMAXNUMJOYBUTTON; ++i) {
        EXPECT_EQ(joy.button[i], 0) << what << ", button " << i;
    }
    EXPECT_EQ(joy.povActive, 0) << what;
}

// Every test runs with its own HOME (no calibration file) and its own pipe-fed devices.
class JoystickTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration, and homeEnv takes its value from home, so
    // home has to come first.
    KxTestDir home;
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    KxRecordingOutput quiet;  // the set-up's "Checking Joy" lines
};

TEST(JoystickMouseTest, MouseAxesInAWindow)
{
    struct Case {
        int x, y, width, height;
        double axis0, axis1;
    } const cases[] = {
        {500, 250, 1000, 500, 0.5, 0.5},   // the centre
        {1000, 250, 1000, 500, 1.0, 0.5},  // limited from 1.5
        {250, 250, 1000, 500, 0.0, 0.5},  {750, 0, 1000, 500, 1.0, 0.0},
        {600, 400, 1000, 500, 0.7, 0.8},  {10, 10, 0, 0, 0.5, 0.5},  // no window: centred, never a division by 0
    };
    // The expected values are 0.5 plus the distance from the centre divided by 500, the window's
    // height, for both axes: x = 600 gives 0.5 + 100 / 500 = 0.7 and y = 400 gives 0.5 + 150 / 500
    // = 0.8.
    for (const Case &c : cases) {
        WzJoystick joy;
        WzMouseAsJoystick(joy, c.x, c.y, c.width, c.height, KXFALSE, KXFALSE, KXFALSE);
        EXPECT_DOUBLE_EQ(joy.axis[0], c.axis0) << c.x << ", " << c.y << " in " << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(joy.axis[1], c.axis1) << c.x << ", " << c.y << " in " << c.width << " x " << c.height;
        for (int i = 2; i < WZMAXNUMJOYAXIS; ++i) {
            EXPECT_EQ(joy.axis[i], -1.0);
        }
    }
    WzJoystick joy;
    WzMouseAsJoystick(joy, 0, 0, 100, 100, KXTRUE, KXFALSE, KXFALSE);
    EXPECT_EQ(joy.button[0], 1);
    // The same joy is filled again, so the sum below also shows that the left button of the
    // previous call was cleared.
    WzMouseAsJoystick(joy, 0, 0, 100, 100, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ(joy.button[2], 1) << "middle is button 2";
    EXPECT_EQ(joy.button[0] + joy.button[1], 0);
    WzMouseAsJoystick(joy, 0, 0, 100, 100, KXFALSE, KXFALSE, KXTRUE);
    EXPECT_EQ(joy.button[1], 1) << "right is button 1";
}

TEST_F(JoystickTest, PollingBeforeSetUpSeesNoDevice)
{
    WzTestJoystickSet set(1);
    set.Device(0).InitialAxes(2);
    WzJoystick joy;
    // The return value is 0 before and after set-up alike; the axes tell the two apart, with -1.0
    // for no device and 0.5 for an axis at rest.
    EXPECT_EQ(WzPollJoystick(joy, 0), 0);
    ExpectAbsent(joy, "before set-up");
    EXPECT_EQ(WzGetNumKxJoyReader(), 1);
    EXPECT_EQ(WzPollJoystick(joy, 0), 0);
    EXPECT_EQ(joy.axis[0], 0.5);
}

TEST_F(JoystickTest, NumbersOutsideTheDevicesReadAsAbsent)
{
    WzTestJoystickSet set(2);
    set.Device(0).InitialAxes(2);
    set.Device(1).InitialAxes(2);
    ASSERT_EQ(WzGetNumKxJoyReader(), 2);
    // 2 and 6 are slots past the two devices; -1, 8 and 100 lie outside slots 0 to 7.
    for (int number : {8, -1, 2, 6, 100}) {
        WzJoystick joy;
        EXPECT_EQ(WzPollJoystick(joy, number), 0);
        ExpectAbsent(joy, std::to_string(number).c_str());
        EXPECT_FALSE(WzIsJoystickAxisAvailable(number, 0)) << number;
    }
}

TEST_F(JoystickTest, ADeviceWithFourAxes)
{
    WzTestJoystickSet set(1);
    WzTestJoystickPipe &device = set.Device(0);
    device.InitialAxes(4);
    device.InitialButtons(5);
    ASSERT_EQ(WzGetNumKxJoyReader(), 1);
    device.Axis(0, 32767);
    device.Axis(1, -32768);
    device.Axis(2, 16384);
    device.Button(3, 1);
    device.Button(20, 1);  // a button the device did not report
    WzJoystick joy;
    EXPECT_EQ(WzPollJoystick(joy, 0), 0);
    // A raw value v becomes (v / 32767 + 1) / 2, so 16384 gives about 0.75. -32768 would come out
    // just below 0 and is limited to 0.0. Axes 4 and 5, which this device lacks, read 0.0 and not
    // the -1.0 of an absent device.
    const double expected[WZMAXNUMJOYAXIS] = {1.0, 0.0, (16384.0 / 32767.0 + 1.0) * 0.5, 0.5, 0.0, 0.0};
    for (int i = 0; i < WZMAXNUMJOYAXIS; ++i) {
        EXPECT_DOUBLE_EQ(joy.axis[i], expected[i]) << "axis " << i;
        EXPECT_EQ(WzIsJoystickAxisAvailable(0, i), i < 4 ? 1 : 0) << "axis " << i;
    }
    for (int i = 0; i < WZMAXNUMJOYBUTTON; ++i) {
        EXPECT_EQ(joy.button[i], i == 3 ? 1 : 0) << "button " << i;
    }
    EXPECT_FALSE(WzIsJoystickAxisAvailable(0, 6));
    EXPECT_FALSE(WzIsJoystickAxisAvailable(0, -1));
}

TEST_F(JoystickTest, HatAngleFromTheCalibratedHatAxes)
{
    KxTestWriteFile(home.Join(".kxjoycalib"), "BGNJOY 0\nPOVAXS 4 5\nENDJOY\n");
    WzTestJoystickSet set(1);
    WzTestJoystickPipe &device = set.Device(0);
    device.InitialAxes(6);
    ASSERT_EQ(WzGetNumKxJoyReader(), 1);
    struct Case {
        int x, y, active;
        double angle;
    } const cases[] = {
        {0, -32767, 1, 0.0},        {32767, 0, 1, M_PI / 2.0}, {0, 32767, 1, M_PI},
        {-32767, 0, 1, 1.5 * M_PI}, {-5, -5, 1, 1.75 * M_PI},  {0, 0, 0, 0.0},  // released: not active though the device has a hat
    };
    // The angle runs clockwise from up, which is negative y. Its size does not depend on how far
    // the hat is pushed: 5 units on both axes already give 1.75 pi, up and to the left.
    for (const Case &c : cases) {
        device.Axis(4, c.x);
        device.Axis(5, c.y);
        WzJoystick joy;
        WzPollJoystick(joy, 0);
        EXPECT_EQ(joy.povActive, c.active) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ(joy.povAngle, c.angle) << c.x << ", " << c.y;
    }
}

TEST_F(JoystickTest, TheMouseHasTwoAxesAndSlotSevenIsAlwaysTheMouse)
{
    WzTestJoystickSet set(8);
    for (int i = 0; i < 8; ++i) {
        set.Device(i).InitialAxes(6);
    }
    ASSERT_EQ(WzGetNumKxJoyReader(), 8);
    EXPECT_EQ(WzGetKxJoyReaderArray()[7].joyId, 7) << "the eighth device fills slot 7";
    set.Device(7).Axis(0, 32767);
    WzJoystick joy;
    EXPECT_EQ(WzPollJoystick(joy, WZMOUSEJOYSTICK), 1);
    EXPECT_EQ(joy.axis[0], 0.5) << "no window: the mouse reads centred, the device is never polled";
    EXPECT_EQ(joy.axis[2], -1.0);
    for (int axis = 0; axis < WZMAXNUMJOYAXIS; ++axis) {
        EXPECT_EQ(WzIsJoystickAxisAvailable(WZMOUSEJOYSTICK, axis), axis < 2 ? 1 : 0) << axis;
    }
    // The event sent to the eighth device is still unread, so its axis keeps the initial 0.
    EXPECT_EQ(WzGetKxJoyReaderArray()[7].axis[0].value, 0);
}

TEST_F(JoystickTest, FoundDevicesArePackedIntoTheFirstSlots)
{
    WzTestJoystickPipe present;
    present.InitialAxes(3);
    WzSetJoystickDevicePathsForTest({"/nonexistent/js0", present.Path(), "/nonexistent/js2"});
    EXPECT_EQ(WzGetNumKxJoyReader(), 1);
    // joyId keeps the position in the path list, here 1, while the slot used for polling is 0.
    EXPECT_EQ(WzGetKxJoyReaderArray()[0].joyId, 1);
    EXPECT_TRUE(WzIsJoystickAxisAvailable(0, 2));
    // No WzTestJoystickSet restores the paths here. The checks above are EXPECTs, so a failed one
    // still reaches this line.
    WzSetJoystickDevicePathsForTest({});
}

}  // namespace
