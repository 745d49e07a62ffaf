/*
 * Checks the parts of the flight-control record that need no joystick: its initial state, the
 * sensitivity steps and the cycling of the navigation selection. ExpectInitialState is applied
 * both to a new record and to one reset by Initialize, so the two ways to the initial state cannot
 * drift apart. The step tests give the record a starting value, make one call and read the result
 * back.
 */
#include <gtest/gtest.h>

#include "app/wzflightcontrol.h"

namespace {

void ExpectInitialState(const WzFlightControl &c)
{
    EXPECT_EQ(0.0, c.ctlLandingGear);
    EXPECT_EQ(KXFALSE, c.gearMalfunction);
    EXPECT_EQ(0.0, c.ctlBrake);
    EXPECT_EQ(0.0, c.ctlSpoiler);
    EXPECT_EQ(KXFALSE, c.hasAfterburner);
    EXPECT_EQ(KXFALSE, c.ctlAfterburner);
    EXPECT_EQ(0.0, c.ctlThrottle);
    // Not everything starts at zero: propeller and sensitivity are 1 and autoVgw is on, so a reset
    // that merely cleared the record would fail.
    EXPECT_EQ(1.0, c.ctlPropeller);
    EXPECT_EQ(0.0, c.ctlFlap);
    EXPECT_EQ(0.0, c.ctlVgw);
    EXPECT_EQ(KXTRUE, c.autoVgw);
    EXPECT_EQ(0.0, c.ctlNozzle);
    EXPECT_EQ(0.0, c.ctlThrustReverser);
    EXPECT_EQ(KXFALSE, c.bombBayDoor);
    EXPECT_EQ(0.0, c.ctlLeftDoor);
    EXPECT_EQ(0.0, c.ctlRightDoor);
    EXPECT_EQ(0.0, c.ctlRearDoor);
    EXPECT_EQ(1.0, c.GetSensitivity());
    EXPECT_EQ(KXFALSE, c.prevBrakeHold);
    EXPECT_EQ(KXFALSE, c.prevSpoilerHold);
    EXPECT_EQ(0, c.Nav());
    EXPECT_EQ(KXFALSE, c.velocityIndicator);
    EXPECT_EQ(0.0, c.ctlElevator);
    EXPECT_EQ(0.0, c.ctlElevatorTrim);
    EXPECT_EQ(0.0, c.ctlRudder);
    EXPECT_EQ(0.0, c.ctlAileron);
    EXPECT_EQ(0.0, c.ctlTurretHeading);
    EXPECT_EQ(0.0, c.ctlTurretPitch);
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        EXPECT_EQ(KXFALSE, c.pendingPress[i]) << i;
        EXPECT_EQ(KXFALSE, c.buttonHeld[i]) << i;
    }
    EXPECT_EQ(0, c.viewDirection);
    EXPECT_EQ(0.0, c.viewHeading);
    EXPECT_EQ(0.0, c.viewPitch);
}

TEST(WzFlightControl, ConstructionAndInitializeGiveTheInitialState)
{
    WzFlightControl c;
    ExpectInitialState(c);

    // Each field that ExpectInitialState looks at is moved off its initial value, so one that
    // Initialize skips shows up. A new field needs a line in both places.
    c.ctlLandingGear = 1.0;
    c.gearMalfunction = KXTRUE;
    c.ctlBrake = c.ctlSpoiler = c.ctlThrottle = c.ctlFlap = c.ctlVgw = c.ctlNozzle = c.ctlThrustReverser = 0.7;
    c.hasAfterburner = c.ctlAfterburner = c.bombBayDoor = c.velocityIndicator = KXTRUE;
    c.ctlPropeller = 0.2;
    c.autoVgw = KXFALSE;
    c.ctlLeftDoor = c.ctlRightDoor = c.ctlRearDoor = 1.0;
    c.sensitivity = 0.25;
    c.prevBrakeHold = c.prevSpoilerHold = KXTRUE;
    c.SelectNav(100);
    c.ctlElevator = c.ctlElevatorTrim = c.ctlRudder = c.ctlAileron = c.ctlTurretHeading = c.ctlTurretPitch = -0.4;
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        c.pendingPress[i] = c.buttonHeld[i] = KXTRUE;
    }
    c.viewDirection = 5;
    c.viewHeading = c.viewPitch = 1.0;
    c.Initialize();
    ExpectInitialState(c);
}

TEST(WzFlightControl, SensitivitySteps)
{
    // Values between the steps count too. Up from 0.99 reaches 1.0, but 0.991 is left as it is;
    // down from 0.1 stays at 0.1 and is not raised to 0.25. Cycling from 0.499 gives 0.75, as from
    // 0.5, not the nearer step above.
    struct Case {
        double from;
        double up, down, cycle;
    } const cases[] = {
        {1.0, 1.0, 0.5, 0.25}, {0.75, 1.0, 0.5, 1.0},    {0.5, 1.0, 0.25, 0.75},  {0.25, 0.5, 0.25, 0.5}, {0.499, 0.5, 0.25, 0.75},
        {0.99, 1.0, 0.5, 1.0}, {0.991, 0.991, 0.5, 1.0}, {0.251, 0.5, 0.25, 0.5}, {0.1, 0.5, 0.1, 0.5},
    };
    for (const Case &k : cases) {
        WzFlightControl c;
        c.sensitivity = k.from;
        c.SensitivityUp();
        EXPECT_EQ(k.up, c.GetSensitivity()) << "up from " << k.from;
        c.sensitivity = k.from;
        c.SensitivityDown();
        EXPECT_EQ(k.down, c.GetSensitivity()) << "down from " << k.from;
        c.sensitivity = k.from;
        c.CycleSensitivity();
        EXPECT_EQ(k.cycle, c.GetSensitivity()) << "cycle from " << k.from;
    }
}

TEST(WzFlightControl, CycleSensitivityRunsThroughTheFourSteps)
{
    WzFlightControl c;
    // A new record has 1.0, so the first call wraps round to 0.25.
    const double expected[] = {0.25, 0.5, 0.75, 1.0, 0.25};
    for (double e : expected) {
        c.CycleSensitivity();
        EXPECT_EQ(e, c.GetSensitivity());
    }
}

TEST(WzFlightControl, CycleNav)
{
    // The ring is 0, 1, 100, 200 and back to 0. A number outside it, such as 2 or 99, also goes to
    // 0 and not to the next member.
    const struct {
        int from, to;
    } cases[] = {{0, 1}, {1, 100}, {100, 200}, {200, 0}, {2, 0}, {-1, 0}, {99, 0}};
    for (const auto &k : cases) {
        WzFlightControl c;
        c.SelectNav(k.from);
        c.CycleNav();
        EXPECT_EQ(k.to, c.Nav()) << "from " << k.from;
    }
}

}  // namespace
