/*
 * Drives a WzCenterJoystick by hand, one RunOneStep at a time, and checks the state after the
 * steps: FIRSTREADING, WAITGO, WAITRELEASE, DONE. Input comes from a pipe-fed joystick, the key
 * buffer and the held-key table, and time from a counter the tests set, so nothing waits for real
 * seconds. Clock source and key state live outside the fixture, which therefore resets them before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzwindow.h"
#include "sim/wzcenterjoystick.h"

namespace {

// At file level because the clock source is a plain function that cannot carry a fixture; the
// constructor sets it back to 1000 for each test.
long long fakeSeconds = 0;

long long FakeClock(void)
{
    return fakeSeconds;
}

// The step on the standard assignment for joystick 0 (button 0 fires, button 5 has nothing),
// with one pipe-fed joystick of four axes and eight buttons, the clock under the test's hand
// and no key held or buffered.
class CenterJoystickTest : public ::testing::Test {
protected:
    CenterJoystickTest()
    {
        devices.Device(0).InitialAxes(4);
        devices.Device(0).InitialButtons(8);
        {
            KxRecordingOutput quiet;
            EXPECT_EQ(WzGetNumKxJoyReader(), 1);
        }
        WzCenterJoystick::SetClockSource(FakeClock);
        fakeSeconds = 1000;
        ReleaseKeys();
        // The mapping is built from the assignment, so SetDefault comes first, and both come
        // before the step is given ctl.
        ctl.SetDefault(0);
        ctl.BuildMapping();
        step.Initialize(fc, ctl, 0);
    }
    ~CenterJoystickTest() override
    {
        ReleaseKeys();
        // The source is set through the class and would otherwise stay on the fake clock after
        // this test.
        WzCenterJoystick::SetClockSource(nullptr);
    }

    // Buffered presses and held keys are separate: the first loop empties the buffer, the second
    // lifts the keys, from code 1 because 0 means no key.
    static void ReleaseKeys(void)
    {
        while (WzInkey() != 0) {
        }
        for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
            WzSetKeyState(key, 0);
        }
    }

    // A real press does both: the buffered key can give the go, while the held state decides
    // whether a release is still awaited.
    void Press(int key)
    {
        WzPushKey(key);
        WzSetKeyState(key, 1);
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void StepTo(int state)
    {
        step.RunOneStep();
        ASSERT_EQ(step.GetState(), state);
    }

    // Must stay before homeEnv, whose initializer reads its path.
    KxTestDir home;
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    WzTestJoystickSet devices{1};
    WzControlAssignment ctl;
    WzFlightControl fc;
    WzCenterJoystick step;
};

TEST_F(CenterJoystickTest, TheFirstStepTakesTheSticksPositions)
{
    devices.Device(0).Axis(1, -32767);  // the elevator axis, as read: nose down
    EXPECT_EQ(step.GetState(), WzCenterJoystick::STATE_FIRSTREADING);
    EXPECT_FALSE(step.ShowsFrame());
    StepTo(WzCenterJoystick::STATE_WAITGO);
    EXPECT_NEAR(fc.ctlElevator, -1.0, 1e-3) << "every axis counts as moved";
    EXPECT_TRUE(step.ShowsFrame());
    StepTo(WzCenterJoystick::STATE_WAITGO);  // nothing pressed: it waits
}

TEST_F(CenterJoystickTest, SpaceGoesAndTheReleaseTextsShowFromTheSecondSecond)
{
    StepTo(WzCenterJoystick::STATE_WAITGO);
    Press(WZKEY_SPACE);
    StepTo(WzCenterJoystick::STATE_WAITRELEASE);
    // The wait starts at second 1000. The frame shows from 2 s on, and the step ends once more
    // than 5 s have passed: 1005 still waits, 1006 ends.
    struct Moment {
        long long second;
        bool shows;
        int state;
    } const moments[] = {
        {1000, false, WzCenterJoystick::STATE_WAITRELEASE}, {1001, false, WzCenterJoystick::STATE_WAITRELEASE},
        {1002, true, WzCenterJoystick::STATE_WAITRELEASE},  {1005, true, WzCenterJoystick::STATE_WAITRELEASE},  // 5 s is not yet more than 5
        {1006, true, WzCenterJoystick::STATE_DONE},                                                             // ends although Space is still held
    };
    for (const Moment &m : moments) {
        fakeSeconds = m.second;
        // Asked before the step runs, so at 1006 the frame still shows although that step then
        // ends the wait.
        EXPECT_EQ(step.ShowsFrame(), m.shows) << m.second - 1000 << " s";
        EXPECT_EQ(step.GetReleaseTexts(), std::vector<std::string>{"Please Release Space Key"});
        step.RunOneStep();
        EXPECT_EQ(step.GetState(), m.state) << m.second - 1000 << " s";
    }
}

TEST_F(CenterJoystickTest, ReleasingEverythingEndsTheStep)
{
    StepTo(WzCenterJoystick::STATE_WAITGO);
    const double throttle = fc.ctlThrottle;
    Press(WZKEY_ENTER);
    StepTo(WzCenterJoystick::STATE_WAITRELEASE);
    // Held without a buffered press; with Space up, the next step would already end the wait.
    WzSetKeyState(WZKEY_SPACE, 1);
    Press(WZKEY_Q);  // THROTTLEUP, discarded while waiting for the release
    StepTo(WzCenterJoystick::STATE_WAITRELEASE);
    EXPECT_EQ(fc.ctlThrottle, throttle);
    WzSetKeyState(WZKEY_SPACE, 0);
    EXPECT_TRUE(step.GetReleaseTexts().empty()) << "Enter and Q are still held, but only Space counts";
    // The clock has not moved since the go, so it is the release that ends the step and not the
    // time limit.
    StepTo(WzCenterJoystick::STATE_DONE);
}

TEST_F(CenterJoystickTest, EscEndsTheStepWithoutReleasePhase)
{
    StepTo(WzCenterJoystick::STATE_WAITGO);
    Press(WZKEY_ESC);
    Press(WZKEY_SPACE);  // after Esc: never seen
    StepTo(WzCenterJoystick::STATE_DONE);
    EXPECT_FALSE(step.ShowsFrame());
    // DONE is final: the Space behind Esc does not start anything on a further step.
    StepTo(WzCenterJoystick::STATE_DONE);
}

TEST_F(CenterJoystickTest, KeysMoveTheControlsWhileWaiting)
{
    StepTo(WzCenterJoystick::STATE_WAITGO);
    const double throttle = fc.ctlThrottle;  // the resting throttle axis
    // One step takes all three buffered presses, each adding 0.05, hence 0.15 in total.
    for (int i = 0; i < 3; ++i) {
        WzPushKey(WZKEY_Q);  // THROTTLEUP
    }
    StepTo(WzCenterJoystick::STATE_WAITGO);
    EXPECT_NEAR(fc.ctlThrottle, throttle + 0.15, 1e-12) << "the resting stick leaves the keys' effect";
}

TEST_F(CenterJoystickTest, OnlyAssignedJoystickButtonsCount)
{
    StepTo(WzCenterJoystick::STATE_WAITGO);
    // Guards the premise: if button 5 had a function, the next step would not show that unassigned
    // buttons are ignored.
    ASSERT_EQ(ctl.TranslateTrigger(0, 5), WZBUTTONFUNCTION_NULL);
    devices.Device(0).Button(5, 1);
    StepTo(WzCenterJoystick::STATE_WAITGO);
    devices.Device(0).Button(0, 1);  // FIREWEAPON
    StepTo(WzCenterJoystick::STATE_WAITRELEASE);
    // Two seconds is below the five-second limit, so only the buttons decide the states that
    // follow.
    fakeSeconds += 2;
    EXPECT_EQ(step.GetReleaseTexts(), std::vector<std::string>{"Please Release Joystick 0 Button 0"});
    StepTo(WzCenterJoystick::STATE_WAITRELEASE);
    devices.Device(0).Button(0, 0);  // button 5 is still down
    StepTo(WzCenterJoystick::STATE_DONE);
}

}  // namespace
