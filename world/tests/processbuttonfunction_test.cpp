/*
 * Checks what a single button stroke does to the flight controls and, for some functions, to the
 * player's object. Each case prepares a WzFlightControl, calls ProcessButtonFunction with no
 * object, an airplane or a ground object, and reads back the control or property concerned.
 * Strokes that only touch controls work without a player, while flap detents, radar and lights
 * need a suitable object and otherwise leave things as they are. The airplane and ground object
 * are shared by the rows of a test, so their state carries over from one stroke to the next.
 */
#include <gtest/gtest.h>

#include "app/wzflightcontrol.h"
#include "platform/wzwindow.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "world/wzprocessbuttonfunction.h"

namespace {

// Lets a table row name its player as a constant. The objects belong to the fixture, and Object
// turns the name into a pointer when the row runs.
enum Player { NONE, AIRPLANE, GROUND };

const char *PlayerName(Player p)
{
    return p == NONE ? "no player" : (p == AIRPLANE ? "airplane" : "ground");
}

// An airplane with flap detents 0, 0.5 and 1, and a ground object.
class ProcessButtonFunctionTest : public ::testing::Test {
protected:
    ProcessButtonFunctionTest()
    {
        // The detents are set by property commands, before any flap stroke is tried. EXPECT is
        // used because the ASSERT macros return from the function, which a constructor does not
        // permit.
        for (const char *detent : {"FLAPPOSI 0.0", "FLAPPOSI 0.5", "FLAPPOSI 1.0"}) {
            EXPECT_EQ(airplane.Prop().SendCommand(detent), KXOK) << detent;
        }
    }
    // The key state is set through a free function and outlives the fixture, so Shift is released
    // here, even after a failed test. Otherwise later radar strokes could step the wrong way.
    ~ProcessButtonFunctionTest() override { WzSetKeyState(WZKEY_SHIFT, 0); }

    // The casts bring both object branches to the common base pointer, since a conditional
    // expression needs one type.
    WzExistence *Object(Player p) { return p == NONE ? nullptr : (p == AIRPLANE ? (WzExistence *)&airplane : (WzExistence *)&ground); }

    WzAirplane airplane;
    WzGround ground;
};

// A stroke either steps a control, clamped to its end, or sets or toggles it. Elevator up adds
// 0.04, so 0.98 stops at 1.0 instead of reaching 1.02. An aileron stroke against the current
// deflection first centres: left from -0.5 gives 0, and only the next one gives 0.1.
TEST_F(ProcessButtonFunctionTest, OneStrokeMovesOneControl)
{
    struct Case {
        WZBUTTONFUNCTION function;
        Player player;
        // A pointer to member lets one loop set and read a different control in each row.
        double WzFlightControl::*field;
        // Only the named control is compared. For flaps at 0.3 with detents 0, 0.5 and 1, up goes
        // to the next lower detent, 0, and down to the next higher, 0.5.
        double before, after;
    } const cases[] = {
        {WZBUTTONFUNCTION_ELEVATORUP, NONE, &WzFlightControl::ctlElevator, 0.98, 1.0},
        {WZBUTTONFUNCTION_ELEVATORUP, NONE, &WzFlightControl::ctlElevator, 0.0, 0.04},
        {WZBUTTONFUNCTION_ELEVATORNEUTRAL, NONE, &WzFlightControl::ctlElevator, 0.7, 0.0},
        {WZBUTTONFUNCTION_ELEVATORDOWN, NONE, &WzFlightControl::ctlElevator, -0.99, -1.0},
        {WZBUTTONFUNCTION_AILERONLEFT, NONE, &WzFlightControl::ctlAileron, -0.5, 0.0},  // centres at once
        {WZBUTTONFUNCTION_AILERONLEFT, NONE, &WzFlightControl::ctlAileron, 0.0, 0.1},   // then steps
        {WZBUTTONFUNCTION_AILERONLEFT, NONE, &WzFlightControl::ctlAileron, 0.95, 1.0},
        {WZBUTTONFUNCTION_AILERONRIGHT, NONE, &WzFlightControl::ctlAileron, 0.5, 0.0},
        {WZBUTTONFUNCTION_AILERONRIGHT, NONE, &WzFlightControl::ctlAileron, -0.2, -0.3},
        {WZBUTTONFUNCTION_AILERONNEUTRAL, NONE, &WzFlightControl::ctlAileron, 0.3, 0.0},
        {WZBUTTONFUNCTION_RUDDERLEFT, NONE, &WzFlightControl::ctlRudder, 0.9, 1.0},
        {WZBUTTONFUNCTION_RUDDERRIGHT, NONE, &WzFlightControl::ctlRudder, 0.0, -0.25},
        {WZBUTTONFUNCTION_RUDDERCENTER, NONE, &WzFlightControl::ctlRudder, -0.5, 0.0},
        {WZBUTTONFUNCTION_THROTTLEUP, NONE, &WzFlightControl::ctlThrottle, 0.5, 0.55},
        {WZBUTTONFUNCTION_THROTTLEUP, NONE, &WzFlightControl::ctlThrottle, 0.98, 1.0},
        {WZBUTTONFUNCTION_THROTTLEUPHALF, NONE, &WzFlightControl::ctlThrottle, 0.5, 0.525},
        {WZBUTTONFUNCTION_THROTTLEDOWN, NONE, &WzFlightControl::ctlThrottle, 0.5, 0.45},
        {WZBUTTONFUNCTION_THROTTLEDOWN, NONE, &WzFlightControl::ctlThrottle, 0.03, 0.0},
        {WZBUTTONFUNCTION_THROTTLEDOWNHALF, NONE, &WzFlightControl::ctlThrottle, 0.5, 0.475},
        {WZBUTTONFUNCTION_THROTTLEIDLE, NONE, &WzFlightControl::ctlThrottle, 0.5, 0.0},
        {WZBUTTONFUNCTION_THROTTLEMAX, NONE, &WzFlightControl::ctlThrottle, 0.2, 1.0},
        {WZBUTTONFUNCTION_AFTERBURNER, NONE, &WzFlightControl::ctlThrottle, 0.2, 0.6},  // engaging lifts a low throttle
        {WZBUTTONFUNCTION_NOZZLEUP, NONE, &WzFlightControl::ctlNozzle, 0.05, 0.0},
        {WZBUTTONFUNCTION_NOZZLEDOWN, NONE, &WzFlightControl::ctlNozzle, 0.5, 0.6},
        {WZBUTTONFUNCTION_PROPFORWARD, NONE, &WzFlightControl::ctlPropeller, 0.95, 1.0},
        {WZBUTTONFUNCTION_PROPBACKWARD, NONE, &WzFlightControl::ctlPropeller, 0.5, 0.4},
        {WZBUTTONFUNCTION_LANDINGGEAR, NONE, &WzFlightControl::ctlLandingGear, 0.0, 1.0},
        {WZBUTTONFUNCTION_LANDINGGEAR, NONE, &WzFlightControl::ctlLandingGear, 0.5, 0.0},
        {WZBUTTONFUNCTION_FLAP, NONE, &WzFlightControl::ctlFlap, 0.3, 1.0},
        {WZBUTTONFUNCTION_FLAPFULLUP, NONE, &WzFlightControl::ctlFlap, 0.3, 0.0},
        {WZBUTTONFUNCTION_FLAPFULLDOWN, NONE, &WzFlightControl::ctlFlap, 0.3, 1.0},
        {WZBUTTONFUNCTION_FLAPUP, AIRPLANE, &WzFlightControl::ctlFlap, 0.3, 0.0},  // between detents
        {WZBUTTONFUNCTION_FLAPDOWN, AIRPLANE, &WzFlightControl::ctlFlap, 0.3, 0.5},
        {WZBUTTONFUNCTION_FLAPUP, AIRPLANE, &WzFlightControl::ctlFlap, 0.5, 0.0},  // at a detent
        {WZBUTTONFUNCTION_FLAPDOWN, AIRPLANE, &WzFlightControl::ctlFlap, 0.5, 1.0},
        {WZBUTTONFUNCTION_FLAPUP, AIRPLANE, &WzFlightControl::ctlFlap, 0.0, 0.0},    // stays at the first
        {WZBUTTONFUNCTION_FLAPDOWN, AIRPLANE, &WzFlightControl::ctlFlap, 1.0, 1.0},  // and at the last
        {WZBUTTONFUNCTION_FLAPDOWN, NONE, &WzFlightControl::ctlFlap, 0.3, 0.3},      // no airplane, no detents
        {WZBUTTONFUNCTION_FLAPUP, GROUND, &WzFlightControl::ctlFlap, 0.3, 0.3},
        {WZBUTTONFUNCTION_SPOILER, NONE, &WzFlightControl::ctlSpoiler, 0.0, 1.0},
        {WZBUTTONFUNCTION_SPOILEREXTEND, NONE, &WzFlightControl::ctlSpoiler, 0.9, 1.0},
        {WZBUTTONFUNCTION_SPOILERRETRACT, NONE, &WzFlightControl::ctlSpoiler, 0.1, 0.0},
        {WZBUTTONFUNCTION_BRAKEONOFF, NONE, &WzFlightControl::ctlBrake, 1.0, 0.0},
        {WZBUTTONFUNCTION_SPOILERBRAKE, NONE, &WzFlightControl::ctlSpoiler, 0.0, 1.0},  // the brake was 0
        {WZBUTTONFUNCTION_TOGGLELEFTDOOR, NONE, &WzFlightControl::ctlLeftDoor, 0.0, 1.0},
        {WZBUTTONFUNCTION_TOGGLEREARDOOR, NONE, &WzFlightControl::ctlRearDoor, 1.0, 0.0},
        {WZBUTTONFUNCTION_TOGGLEALLDOOR, NONE, &WzFlightControl::ctlRightDoor, 0.0, 1.0},  // the left door was shut
        {WZBUTTONFUNCTION_AUTOTRIM, NONE, &WzFlightControl::ctlElevatorTrim, 0.9, 1.0},    // trim + elevator 0.3, clamped
        {WZBUTTONFUNCTION_TURRETNEUTRAL, NONE, &WzFlightControl::ctlTurretPitch, 0.4, 0.0},
        {WZBUTTONFUNCTION_PAUSESIMULATION, AIRPLANE, &WzFlightControl::ctlThrottle, 0.4, 0.4},  // the simulation's, nothing here
        {WZBUTTONFUNCTION_TRIMUP, AIRPLANE, &WzFlightControl::ctlElevatorTrim, 0.4, 0.4},
    };
    for (const Case &c : cases) {
        // New controls for each row, so a stroke cannot leave anything behind for the next.
        WzFlightControl ctl;
        // Gives the auto trim row its elevator: 0.9 + 0.3 is 1.2, clamped to 1.0. It must come
        // before the next line, so that rows testing the elevator itself overwrite it with their
        // own start value.
        ctl.ctlElevator = 0.3;
        ctl.*c.field = c.before;
        ProcessButtonFunction(ctl, 0.0, Object(c.player), c.function);
        // Steps such as 0.05 have no exact binary form, so sums are compared with a small
        // tolerance.
        EXPECT_NEAR(ctl.*c.field, c.after, 1e-12) << WzGetButtonFuncString(c.function) << " from " << c.before << " with " << PlayerName(c.player);
    }
}

// One set of controls runs through all the strokes, so their order matters: the throttle must go
// to maximum, lighting the afterburner, before idle can show that it puts it out.
TEST_F(ProcessButtonFunctionTest, SwitchesAndTheAfterburner)
{
    WzFlightControl ctl;
    // One step of 0.05 takes 0.62 to 0.57, below the 0.6 to which engaging the afterburner lifts a
    // low throttle.
    ctl.ctlThrottle = 0.62;
    ctl.ctlAfterburner = KXTRUE;
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_THROTTLEDOWN);
    EXPECT_NEAR(ctl.ctlThrottle, 0.57, 1e-12);
    EXPECT_EQ(ctl.ctlAfterburner, KXFALSE) << "below the detent";
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_THROTTLEMAX);
    EXPECT_EQ(ctl.ctlAfterburner, KXTRUE);
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_THROTTLEIDLE);
    EXPECT_EQ(ctl.ctlAfterburner, KXFALSE);
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_VELOCITYINDICATOR);
    EXPECT_EQ(ctl.velocityIndicator, KXTRUE);
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_BOMBBAYDOOR);
    EXPECT_EQ(ctl.bombBayDoor, KXTRUE);
    // The expected source holds for one stroke from the selection that new controls start with.
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_ILS);
    EXPECT_EQ(ctl.Nav(), WzFlightControl::NAV_VOR2);
}

// With the malfunction set, the gear stops short of the end it is sent to: 0.8 in place of 1 and
// 0.2 in place of 0. A start of 0.49 still counts as up and is sent down.
TEST_F(ProcessButtonFunctionTest, LandingGearWithAMalfunction)
{
    struct Case {
        double before, after;
    } const cases[] = {{0.0, 0.8}, {1.0, 0.2}, {0.49, 0.8}};
    for (const Case &c : cases) {
        WzFlightControl ctl;
        // Set again for each row, because the stroke being tested clears it.
        ctl.gearMalfunction = KXTRUE;
        ctl.ctlLandingGear = c.before;
        ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_LANDINGGEAR);
        // The stroke assigns these values outright instead of adding a step, so they are compared
        // exactly.
        EXPECT_EQ(ctl.ctlLandingGear, c.after) << c.before;
        EXPECT_EQ(ctl.gearMalfunction, KXFALSE) << "the stroke clears it";
    }
}

// The ranges form a ring that includes 0: up from 100 gives 0, and down from 0 gives 100. Shift
// turns the plain radar stroke from a step up, 10 to 25, into a step down, 10 to 5.
TEST_F(ProcessButtonFunctionTest, RadarRangeStepsDownWithShift)
{
    struct Case {
        int shift;
        WZBUTTONFUNCTION function;
        double before, after;
    } const cases[] = {
        {0, WZBUTTONFUNCTION_RADAR, 10.0, 25.0},
        {1, WZBUTTONFUNCTION_RADAR, 10.0, 5.0},
        {0, WZBUTTONFUNCTION_RADARRANGEUP, 100.0, 0.0},
        {0, WZBUTTONFUNCTION_RADARRANGEDOWN, 0.0, 100.0},
    };
    for (const Case &c : cases) {
        // The airplane keeps the range left by the row before, so each row turns the radar on and
        // steps to its own start.
        airplane.Prop().TurnOnRadar();
        // The loop ends only on an exact match, so a start value in the table must be one of the
        // ranges the airplane steps through. 0 is reached too, by stepping up past 100.
        while (airplane.Prop().GetCurrentRadarRange() != c.before) {
            airplane.Prop().IncreaseRadarRange();
        }
        // Written for rows without Shift as well, which releases the key after the row that held
        // it.
        WzSetKeyState(WZKEY_SHIFT, c.shift);
        WzFlightControl ctl;
        ProcessButtonFunction(ctl, 0.0, &airplane, c.function);
        EXPECT_EQ(airplane.Prop().GetCurrentRadarRange(), c.after) << WzGetButtonFuncString(c.function) << " shift " << c.shift;
        ProcessButtonFunction(ctl, 0.0, &ground, c.function);  // a ground object has no radar: nothing happens
        ProcessButtonFunction(ctl, 0.0, nullptr, c.function);
        EXPECT_EQ(airplane.Prop().GetCurrentRadarRange(), c.after);
    }
}

TEST_F(ProcessButtonFunctionTest, LightsOfTheAirplaneAndTheGroundObject)
{
    WzFlightControl ctl;
    // The starting states are read, not assumed, so the checks below do not depend on how a new
    // airplane has its lights set.
    const KXBOOL beacon = airplane.Prop().GetBeacon(), nav = airplane.Prop().GetNavLight(), strobe = airplane.Prop().GetStrobe(),
                 landing = airplane.Prop().GetLandingLight();
    ProcessButtonFunction(ctl, 0.0, &airplane, WZBUTTONFUNCTION_TOGGLEBEACON);
    ProcessButtonFunction(ctl, 0.0, &airplane, WZBUTTONFUNCTION_TOGGLENAVLIGHT);
    ProcessButtonFunction(ctl, 0.0, &airplane, WZBUTTONFUNCTION_TOGGLESTROBE);
    ProcessButtonFunction(ctl, 0.0, &airplane, WZBUTTONFUNCTION_TOGGLELANDINGLIGHT);
    EXPECT_NE(airplane.Prop().GetBeacon(), beacon);
    EXPECT_NE(airplane.Prop().GetNavLight(), nav);
    EXPECT_NE(airplane.Prop().GetStrobe(), strobe);
    EXPECT_NE(airplane.Prop().GetLandingLight(), landing);
    // The single strokes have left the beacon opposite to its start, so the common stroke brings
    // it back. The landing light is then compared with the beacon's first state and not with its
    // own, because all four follow the beacon.
    ProcessButtonFunction(ctl, 0.0, &airplane, WZBUTTONFUNCTION_TOGGLELIGHT);
    EXPECT_EQ(airplane.Prop().GetBeacon(), beacon) << "all four to the opposite of the beacon";
    EXPECT_EQ(airplane.Prop().GetLandingLight(), beacon);
    const unsigned char lights = ground.Prop().GetLights();
    ProcessButtonFunction(ctl, 0.0, &ground, WZBUTTONFUNCTION_TOGGLELIGHT);
    // The common stroke flips the two lowest bits of the light set and leaves the others alone.
    // From 0 it would give 3, and from 3 it would give 0.
    EXPECT_EQ(ground.Prop().GetLights(), lights ^ 3);
    ProcessButtonFunction(ctl, 0.0, &ground, WZBUTTONFUNCTION_TOGGLEBEACON);
    EXPECT_EQ(ground.Prop().GetLights(), lights ^ 3) << "only the whole set on a ground object";
    // No value is left to compare without an object; the stroke only has to return.
    ProcessButtonFunction(ctl, 0.0, nullptr, WZBUTTONFUNCTION_TOGGLELIGHT);
}

}  // namespace
