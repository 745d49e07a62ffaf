/*
 * Feeds made-up joystick states and assignments to the flight-control record and compares the
 * fields that result. Assignment says which axis or button serves which function, Joysticks holds
 * the device state for one frame, and ReadControl turns the two into levers, stick positions, held
 * buttons and a view direction. Move adds what depends on elapsed time. Some fields carry over
 * from one reading to the next, so tests of holds and short presses keep one record through
 * several calls, while table tests use a new one for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"

// The per-frame reading of joysticks and buttons into the flight-control record.
namespace {

// Eight devices, all resting in their centre (absent devices read -1 on every axis).
struct Joysticks {
    WzJoystick joy[WZMAXNUMJOYSTICK];
    Joysticks()
    {
        for (WzJoystick &j : joy) {
            for (double &a : j.axis) {
                // Axis values run from 0 to 1, so 0.5 makes a two-sided control read 0. A
                // one-sided lever left at 0.5 reads as partly applied, not as off.
                a = 0.5;
            }
            for (int &b : j.button) {
                b = 0;
            }
            j.povActive = 0;
            j.povAngle = 0.0;
        }
    }
};

// An assignment with no keys, holding only what a test adds.
struct Assignment {
    WzControlAssignment ctl;
    Assignment() { ctl.CleanUp(); }
    Assignment &Axis(int joyId, int axis, WZAXISFUNCTION f, KXBOOL reverse = KXFALSE)
    {
        EXPECT_EQ(KXOK, ctl.AddAxisAssignment(joyId, axis, f, reverse));
        // The mapping is rebuilt after each addition, so the assignment can be used at any point
        // of a chain of calls.
        ctl.BuildMapping();
        return *this;
    }
    Assignment &Trigger(int joyId, int button, WZBUTTONFUNCTION f)
    {
        EXPECT_EQ(KXOK, ctl.AddTriggerAssignment(joyId, button, f));
        ctl.BuildMapping();
        return *this;
    }
};

TEST(ReadControl, AxisShapes)
{
    // Two-sided axes are stretched to -1 to 1, lose a dead zone of 0.03 and are squared with the
    // sign kept: 0.75 becomes 0.5, then (0.47 / 0.97) squared, about 0.235. Levers stay within 0
    // to 1 and are squared: the reversed nozzle at 0.25 becomes 0.75, then 0.5625. Trim and turret
    // skip the squaring. Functions marked inverted are flipped before the assignment's own reverse
    // is counted.
    const struct Case {
        WZAXISFUNCTION function;
        KXBOOL reverse;
        double value;
        // A pointer to member lets one loop check a different field in each row; the combined
        // spoiler and brake axis has two rows because it feeds two fields.
        double WzFlightControl::*field;
        double expected;
    } cases[] = {
        {WZAXISFUNCTION_ELEVATOR, KXFALSE, 1.0, &WzFlightControl::ctlElevator, 1.0},
        {WZAXISFUNCTION_ELEVATOR, KXFALSE, 0.75, &WzFlightControl::ctlElevator, (0.5 - 0.03) / 0.97 * (0.5 - 0.03) / 0.97},
        {WZAXISFUNCTION_ELEVATOR, KXTRUE, 0.75, &WzFlightControl::ctlElevator, -(0.5 - 0.03) / 0.97 * (0.5 - 0.03) / 0.97},
        {WZAXISFUNCTION_ELEVATOR, KXFALSE, 0.51, &WzFlightControl::ctlElevator, 0.0},  // inside the dead zone
        {WZAXISFUNCTION_AILERON, KXFALSE, 0.0, &WzFlightControl::ctlAileron, 1.0},     // inverted: left
        {WZAXISFUNCTION_RUDDER, KXFALSE, 1.0, &WzFlightControl::ctlRudder, -1.0},
        {WZAXISFUNCTION_TRIM, KXFALSE, 0.75, &WzFlightControl::ctlElevatorTrim, 0.25},  // no dead zone
        {WZAXISFUNCTION_FLAP, KXFALSE, 0.5, &WzFlightControl::ctlFlap, 0.25},           // levers: the square
        {WZAXISFUNCTION_LANDINGGEAR, KXFALSE, 0.0, &WzFlightControl::ctlLandingGear, 0.0},
        {WZAXISFUNCTION_NOZZLE, KXTRUE, 0.25, &WzFlightControl::ctlNozzle, 0.5625},
        {WZAXISFUNCTION_VGW, KXFALSE, 1.0, &WzFlightControl::ctlVgw, 1.0},
        {WZAXISFUNCTION_PROPELLER, KXFALSE, 0.25, &WzFlightControl::ctlPropeller, 0.5625},  // inverted
        {WZAXISFUNCTION_SPOILER, KXFALSE, 0.0, &WzFlightControl::ctlSpoiler, 1.0},
        {WZAXISFUNCTION_BRAKE, KXFALSE, 0.5, &WzFlightControl::ctlBrake, 0.25},
        {WZAXISFUNCTION_SPOILERBRAKE, KXFALSE, 0.5, &WzFlightControl::ctlBrake, 0.25},
        {WZAXISFUNCTION_SPOILERBRAKE, KXFALSE, 0.5, &WzFlightControl::ctlSpoiler, 0.25},
        {WZAXISFUNCTION_TURRETHDG, KXFALSE, 0.25, &WzFlightControl::ctlTurretHeading, 0.5},  // linear, inverted
        {WZAXISFUNCTION_TURRETPCH, KXFALSE, 1.0, &WzFlightControl::ctlTurretPitch, -1.0},
    };
    for (const Case &k : cases) {
        Assignment a;
        a.Axis(2, 3, k.function, k.reverse);
        Joysticks j;
        j.joy[2].axis[3] = k.value;
        WzFlightControl c;
        // No row expects 9.0, so a field that the reading fails to write is noticed.
        c.*k.field = 9.0;
        // This form gets no earlier state, so it has no movement test: the flap row at 0.5, the
        // resting value, still writes 0.25.
        c.ReadControl(a.ctl, j.joy);
        EXPECT_NEAR(k.expected, c.*k.field, 1e-12) << WzGetAxisFuncString(k.function) << " " << k.value << " reverse " << k.reverse;
    }
}

// Axes write only when they moved, so a key's setting survives a resting stick.
TEST(ReadControl, RestingStickLeavesTheField)
{
    Assignment a;
    a.Axis(0, 1, WZAXISFUNCTION_ELEVATOR);
    Joysticks before, after;
    // The stick rests off centre, so a wrong write would show: 0.6 would give about 0.031 and not
    // the 0.4 set by the keys.
    before.joy[0].axis[1] = after.joy[0].axis[1] = 0.6;
    WzFlightControl c;
    c.ctlElevator = 0.4;  // where the elevator keys put it
    c.ReadControl(a.ctl, before.joy, after.joy);
    EXPECT_EQ(0.4, c.ctlElevator);
    // Even a shift of 0.00002 counts as movement. Stretching to -1 to 1 doubles it, hence 0.2 +
    // 0.00004 in the expected value.
    after.joy[0].axis[1] = 0.6 + 2e-5;
    c.ReadControl(a.ctl, before.joy, after.joy);
    EXPECT_NEAR(WzFlightControl::Margin(0.2 + 4e-5, 0.03), c.ctlElevator, 1e-12);
}

TEST(ReadControl, ThrottleLeverWithAfterburner)
{
    // With an afterburner the dry range is scaled up: 0.59 squared is 0.3481, and divided by 0.6
    // that gives about 0.580. At 0.8 the afterburner is lit and the throttle is the plain square,
    // 0.64. Without an afterburner 0.8 also gives 0.64, but nothing is lit.
    const struct Case {
        KXBOOL hasAfterburner;
        double oriented;  // 1 - axis value: the throttle axis reads inverted
        double throttle;
        KXBOOL afterburner;
    } cases[] = {
        {KXTRUE, 0.59, 0.59 * 0.59 / 0.6, KXFALSE},
        {KXTRUE, 0.8, 0.64, KXTRUE},
        {KXTRUE, 0.0, 0.0, KXFALSE},
        {KXFALSE, 0.8, 0.64, KXFALSE},
        {KXFALSE, 1.0, 1.0, KXFALSE},
    };
    for (const Case &k : cases) {
        Assignment a;
        a.Axis(1, 2, WZAXISFUNCTION_THROTTLE);
        Joysticks j;
        j.joy[1].axis[2] = 1.0 - k.oriented;
        WzFlightControl c;
        c.hasAfterburner = k.hasAfterburner;
        // Starts lit, so the rows expecting KXFALSE show that the reading puts it out, also on an
        // aircraft without one.
        c.ctlAfterburner = KXTRUE;
        c.ReadControl(a.ctl, j.joy);
        EXPECT_NEAR(k.throttle, c.ctlThrottle, 1e-12) << k.oriented << " " << k.hasAfterburner;
        EXPECT_EQ(k.afterburner, c.ctlAfterburner) << k.oriented << " " << k.hasAfterburner;
    }
}

// Each held function follows its button; a stroke shorter than a frame is held for exactly
// one reading.
TEST(ReadControl, HeldButtonsAndPresses)
{
    Assignment a;
    a.Trigger(0, 4, WZBUTTONFUNCTION_DROPBOMB).Trigger(0, 5, WZBUTTONFUNCTION_SMOKE);
    Joysticks j;
    j.joy[0].button[4] = 1;
    WzFlightControl c;
    // A press that was over before the frame: no trigger here is assigned to this function, so
    // only the pending entry can make it held.
    c.pendingPress[WzFlightControl::BUTTON_FIREWEAPON] = KXTRUE;
    c.ReadControl(a.ctl, j.joy);
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        const bool held = (i == WzFlightControl::BUTTON_DROPBOMB || i == WzFlightControl::BUTTON_FIREWEAPON);
        EXPECT_EQ(held, c.buttonHeld[i] == KXTRUE) << i;
        // The reading uses up the pending presses, including the one it has just turned into a
        // held button.
        EXPECT_EQ(KXFALSE, c.pendingPress[i]) << i;
    }
    // The same joystick state again. The bomb button is still down and stays held, whereas the
    // weapon press has been spent.
    c.ReadControl(a.ctl, j.joy);
    EXPECT_EQ(KXFALSE, c.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON]) << "the tap is gone";
    EXPECT_EQ(KXTRUE, c.buttonHeld[WzFlightControl::BUTTON_DROPBOMB]);
}

// A stroke of a held function latches that function's press alone; the brake hold and the
// functions that are never held latch nothing.
TEST(ReadControl, StrokesLatchTheirOwnPress)
{
    const struct {
        WZBUTTONFUNCTION function;
        int press;  // the pendingPress entry, -1 none
    } strokes[] = {
        {WZBUTTONFUNCTION_FIREWEAPON, WzFlightControl::BUTTON_FIREWEAPON},
        {WZBUTTONFUNCTION_FIREGUN, WzFlightControl::BUTTON_FIREGUN},
        {WZBUTTONFUNCTION_FIREAAM, WzFlightControl::BUTTON_FIREAAM},
        {WZBUTTONFUNCTION_FIREAGM, WzFlightControl::BUTTON_FIREAGM},
        {WZBUTTONFUNCTION_FIREROCKET, WzFlightControl::BUTTON_FIREROCKET},
        {WZBUTTONFUNCTION_DROPBOMB, WzFlightControl::BUTTON_DROPBOMB},
        {WZBUTTONFUNCTION_DISPENSEFLARE, WzFlightControl::BUTTON_DISPENSEFLARE},
        {WZBUTTONFUNCTION_SELECTWEAPON, WzFlightControl::BUTTON_SELECTWEAPON},
        {WZBUTTONFUNCTION_SMOKE, WzFlightControl::BUTTON_SMOKE},
        {WZBUTTONFUNCTION_CYCLESMOKESELECTOR, WzFlightControl::BUTTON_CYCLESMOKESELECTOR},
        {WZBUTTONFUNCTION_BRAKEHOLD, -1},
        {WZBUTTONFUNCTION_LANDINGGEAR, -1},
        {WZBUTTONFUNCTION_NULL, -1},
    };
    for (const auto &s : strokes) {
        // A new record for each stroke keeps earlier presses from hiding a wrong entry.
        WzFlightControl c;
        c.LatchPress(s.function);
        for (int i = 0; i < WzFlightControl::numButton; ++i) {
            // Each entry is compared, so a second one latched by mistake fails too. For a press of
            // -1 no index matches, and the whole array must stay clear.
            EXPECT_EQ(i == s.press, c.pendingPress[i] == KXTRUE) << WzGetButtonFuncString(s.function) << " entry " << i;
        }
    }
}

// A device that aims the turret fires the gun with its first button, unless that button has
// a use of its own.
TEST(ReadControl, TurretDeviceFiresWithItsFirstButton)
{
    for (bool ownUse : {false, true}) {
        Assignment a;
        // Device and axis are named by the assignment; it is the turret function on the device
        // that gives its button 0 the gun, with no trigger added.
        a.Axis(WZMOUSEJOYSTICK, 0, WZAXISFUNCTION_TURRETHDG);
        if (ownUse) {
            a.Trigger(WZMOUSEJOYSTICK, 0, WZBUTTONFUNCTION_RADAR);
        }
        Joysticks j;
        j.joy[WZMOUSEJOYSTICK].button[0] = 1;
        WzFlightControl c;
        c.ReadControl(a.ctl, j.joy);
        // With ownUse the button belongs to the radar, and holding it must leave the gun alone.
        EXPECT_EQ(!ownUse, c.buttonHeld[WzFlightControl::BUTTON_FIREGUN] == KXTRUE) << ownUse;
    }
}

TEST(ReadControl, HatSwitchLooksAround)
{
    // The heading is the negated hat angle, not wrapped: 7/4 pi gives -7/4 pi. Directions count
    // eighths of a turn from 1, so a quarter turn is 3 and 7/4 pi is 8. Straight ahead is the
    // exception that looks up, with a pitch of pi / 2.
    const struct Case {
        double angle;
        double heading, pitch;
        int direction;
    } cases[] = {
        {0.0, 0.0, M_PI / 2.0, 1},
        {M_PI / 2.0, -M_PI / 2.0, 0.0, 3},
        {M_PI, -M_PI, 0.0, 5},
        {7.0 * M_PI / 4.0, -7.0 * M_PI / 4.0, 0.0, 8},
    };
    for (const Case &k : cases) {
        Assignment a;
        // The aileron is here only to give device 3 an axis function, without which its hat would
        // be ignored.
        a.Axis(3, 0, WZAXISFUNCTION_AILERON);
        Joysticks j;
        j.joy[3].povActive = 1;
        j.joy[3].povAngle = k.angle;
        WzFlightControl c;
        c.ReadControl(a.ctl, j.joy);
        EXPECT_NEAR(k.heading, c.viewHeading, 1e-12) << k.angle;
        EXPECT_NEAR(k.pitch, c.viewPitch, 1e-12) << k.angle;
        EXPECT_EQ(k.direction, c.viewDirection) << k.angle;

        // The hat is still pressed and the record still holds the last direction, so the 0 shows
        // that each reading works out the view afresh.
        a.ctl.usePovHatSwitch = KXFALSE;
        c.ReadControl(a.ctl, j.joy);
        EXPECT_EQ(0, c.viewDirection) << "hat switches off";
    }
    Assignment none;  // a device with no axis function has no say over the view
    Joysticks j;
    j.joy[3].povActive = 1;
    j.joy[3].povAngle = M_PI;
    WzFlightControl c;
    c.ReadControl(none.ctl, j.joy);
    EXPECT_EQ(0, c.viewDirection);
}

TEST(ReadControl, LookButtons)
{
    // The direction is a single choice, while heading and pitch come from the held buttons
    // together. Left and right cancel in the heading but still give direction 3; forward with up
    // keeps direction 1 and raises the pitch by pi / 4.
    const struct Case {
        bool forward, back, left, right, up;
        int direction;
        double heading, pitch;
    } cases[] = {
        {false, false, false, true, false, 3, -M_PI / 2.0, 0.0},
        {false, false, true, true, false, 3, 0.0, 0.0},  // left and right: no sideways sum, the right one wins
        {false, true, false, false, false, 5, M_PI, 0.0},
        {true, false, false, false, true, 1, 0.0, M_PI / 4.0},
        {false, false, false, false, false, 0, 0.0, 0.0},
    };
    for (const Case &k : cases) {
        Assignment a;
        a.Trigger(0, 0, WZBUTTONFUNCTION_LOOKFORWARD)
            .Trigger(0, 1, WZBUTTONFUNCTION_LOOKBACK)
            .Trigger(0, 2, WZBUTTONFUNCTION_LOOKLEFT)
            .Trigger(0, 3, WZBUTTONFUNCTION_LOOKRIGHT)
            .Trigger(0, 4, WZBUTTONFUNCTION_LOOKUP);
        Joysticks j;
        j.joy[0].button[0] = k.forward;
        j.joy[0].button[1] = k.back;
        j.joy[0].button[2] = k.left;
        j.joy[0].button[3] = k.right;
        j.joy[0].button[4] = k.up;
        WzFlightControl c;
        c.ReadControl(a.ctl, j.joy);
        // One digit per button, in the order of the fields, names the row in a failure message:
        // left and right held gives 00110.
        const std::string trace = std::to_string(k.forward) + std::to_string(k.back) + std::to_string(k.left) + std::to_string(k.right) + std::to_string(k.up);
        EXPECT_EQ(k.direction, c.viewDirection) << trace;
        // Straight back may come out as pi or -pi, which is the same view, so the sign is dropped
        // for that row alone. The other rows keep it, since it tells left from right.
        EXPECT_NEAR(k.heading, fabs(k.heading) == M_PI ? fabs(c.viewHeading) : c.viewHeading, 1e-12) << trace;
        EXPECT_NEAR(k.pitch, c.viewPitch, 1e-12) << trace;
    }
}

// Wing-sweep, reverser and hold buttons.
TEST(ReadControl, SwitchButtons)
{
    Assignment a;
    a.Trigger(0, 0, WZBUTTONFUNCTION_VGWEXTEND)
        .Trigger(0, 1, WZBUTTONFUNCTION_VGWRETRACT)
        .Trigger(0, 2, WZBUTTONFUNCTION_REVERSETHRUST)
        .Trigger(0, 3, WZBUTTONFUNCTION_BRAKEHOLD)
        .Trigger(0, 4, WZBUTTONFUNCTION_SPOILERHOLD);
    // The rows are consecutive frames and their order matters: a hold button acts when it goes
    // down and when it comes up, which can be told only by comparing with the frame before.
    const struct Frame {
        int extend, retract, reverse, brakeHold, spoilerHold;
        double brakeBefore;
        double vgw;
        KXBOOL autoVgw;
        double reverser, brake, spoiler;
    } frames[] = {
        {0, 0, 0, 0, 0, 0.3, 0.5, KXTRUE, 0.0, 0.3, 0.0},   // nothing held: the brake stays where it was
        {1, 1, 1, 1, 0, 0.3, 1.0, KXFALSE, 1.0, 1.0, 0.0},  // extend wins over retract; the brake hold pressed
        {0, 1, 0, 1, 1, 0.3, 0.0, KXFALSE, 0.0, 0.3, 1.0},  // the brake hold still held: left alone
        {0, 0, 0, 0, 0, 0.7, 0.0, KXTRUE, 0.0, 0.0, 0.0},   // both holds released
    };
    WzFlightControl c;
    // Starts between the ends, so the first frame shows that the wing stays put when neither
    // button is held.
    c.ctlVgw = 0.5;
    for (const Frame &f : frames) {
        Joysticks j;
        j.joy[0].button[0] = f.extend;
        j.joy[0].button[1] = f.retract;
        j.joy[0].button[2] = f.reverse;
        j.joy[0].button[3] = f.brakeHold;
        j.joy[0].button[4] = f.spoilerHold;
        // Setting the brake before each frame shows whether the reading wrote it. In the third
        // frame the hold was already down, so 0.3 survives; in the fourth its release sets 0.7 to
        // 0. The spoiler is not preset and carries over.
        c.ctlBrake = f.brakeBefore;
        c.ReadControl(a.ctl, j.joy);
        EXPECT_EQ(f.vgw, c.ctlVgw);
        // Holding either sweep button turns the automatic sweep off, and it is back on once both
        // are released. The last frame keeps the wing at 0.0, since the reading itself does not
        // move it back.
        EXPECT_EQ(f.autoVgw, c.autoVgw);
        EXPECT_EQ(f.reverser, c.ctlThrustReverser);
        EXPECT_EQ(f.brake, c.ctlBrake);
        EXPECT_EQ(f.spoiler, c.ctlSpoiler);
    }
}

// Without an aileron axis the aileron centres by 0.1 per second; a throttle-rate axis moves
// the throttle and passes through the afterburner's detent both ways.
TEST(FlightControlMove, AileronCentresAndThrottleRate)
{
    Assignment none;
    Joysticks j;
    WzFlightControl c;
    // Half a second at 0.1 per second is a step of 0.05, taken towards zero from either side. From
    // 0.02 a full step would overshoot to -0.03, so the value stops at 0.
    const double ailerons[][2] = {{0.5, 0.45}, {0.02, 0.0}, {-0.3, -0.25}, {0.0, 0.0}};
    for (const auto &k : ailerons) {
        c.ctlAileron = k[0];
        c.Move(none.ctl, j.joy, 0.5);
        EXPECT_NEAR(k[1], c.ctlAileron, 1e-12) << k[0];
    }
    Assignment stick;
    stick.Axis(0, 0, WZAXISFUNCTION_AILERON);
    c.ctlAileron = 0.5;
    // The assigned axis rests in its centre and still 0.5 stays, because Move leaves the field
    // alone as soon as an aileron axis exists.
    c.Move(stick.ctl, j.joy, 0.5);
    EXPECT_EQ(0.5, c.ctlAileron) << "the stick holds it";

    Assignment rate;
    rate.Axis(0, 2, WZAXISFUNCTION_THROTTLEUPDOWN);
    // The dead zone and the square leave full deflection at 1, as (0.97 / 0.97) squared; using
    // Margin itself keeps the expected value in step with the code.
    const double full = WzFlightControl::Margin(1.0, 0.03);  // axis at 1: full forward rate, 1 per second
    // In the first row 0.9 + 0.2 passes 1, so the afterburner lights and the throttle drops to
    // 0.6. In the third, lit, 0.65 - 0.1 falls below 0.6, so it goes out and the throttle jumps to
    // 1. The same move unlit simply ends at 0.55. Without an afterburner the throttle stops at 1,
    // and at 0 when 0.05 - 0.1 would go negative.
    const struct Step {
        KXBOOL hasAfterburner;
        double axis, from;
        KXBOOL abFrom;
        double dt, throttle;
        KXBOOL ab;
    } steps[] = {
        {KXTRUE, 1.0, 0.9, KXFALSE, 0.2, 0.6, KXTRUE},   // past 1: the afterburner engages at 0.6
        {KXTRUE, 1.0, 0.9, KXTRUE, 0.2, 1.0, KXTRUE},    // lit: held at 1
        {KXTRUE, 0.0, 0.65, KXTRUE, 0.1, 1.0, KXFALSE},  // back below 0.6 lit: out, and full dry throttle
        {KXTRUE, 0.0, 0.65, KXFALSE, 0.1, 0.65 - 0.1 * full, KXFALSE},
        {KXFALSE, 1.0, 0.9, KXFALSE, 0.2, 1.0, KXFALSE},
        {KXFALSE, 0.0, 0.05, KXFALSE, 0.1, 0.0, KXFALSE},
        {KXTRUE, 0.5, 0.3, KXFALSE, 0.1, 0.3, KXFALSE},  // centred: no rate
    };
    for (const Step &s : steps) {
        // Each step needs a record of its own, because throttle and afterburner would otherwise
        // carry over. The joystick state is shared, and only axis 2 changes.
        WzFlightControl t;
        t.hasAfterburner = s.hasAfterburner;
        t.ctlThrottle = s.from;
        t.ctlAfterburner = s.abFrom;
        j.joy[0].axis[2] = s.axis;
        t.Move(rate.ctl, j.joy, s.dt);
        EXPECT_NEAR(s.throttle, t.ctlThrottle, 1e-12) << s.axis << " from " << s.from << " ab " << s.abFrom;
        EXPECT_EQ(s.ab, t.ctlAfterburner) << s.axis << " from " << s.from;
    }
}

TEST(FlightControl, AxisConversionOperations)
{
    // Margin takes the dead zone off the size of the value, divides by what is left of the range,
    // squares the result and puts the sign back. Full deflection therefore stays at -1 whatever
    // the dead zone, and 0.05 within a zone of 0.1 gives 0.
    EXPECT_DOUBLE_EQ(0.25, WzFlightControl::Margin(0.5, 0.0));
    EXPECT_DOUBLE_EQ(-1.0, WzFlightControl::Margin(-1.0, 0.1));
    EXPECT_EQ(0.0, WzFlightControl::Margin(0.05, 0.1));
    EXPECT_DOUBLE_EQ(4.0, WzFlightControl::Margin(2.0, 0.0)) << "not clamped";

    Assignment a;
    a.Axis(4, 1, WZAXISFUNCTION_FLAP, KXTRUE);
    Joysticks before, after;
    // None of the conversions below gives -7, so it shows whether a call that returns KXFALSE left
    // the value alone.
    double value = -7.0;
    // The first flag inverts the axis, the second centres it on 0.5, and the number after them is
    // the dead zone. With equal states before and after there is no movement, hence no write.
    EXPECT_EQ(KXFALSE, WzFlightControl::SetControlAxis(a.ctl, value, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_FLAP, before.joy, after.joy)) << "not moved";
    EXPECT_EQ(-7.0, value);
    after.joy[4].axis[1] = 0.2;
    EXPECT_EQ(KXTRUE, WzFlightControl::SetControlAxis(a.ctl, value, KXFALSE, KXFALSE, 0.0, WZAXISFUNCTION_FLAP, before.joy, after.joy));
    EXPECT_DOUBLE_EQ(0.64, value) << "reversed: 1 - 0.2, squared";
    // The inversion cancels the reversed assignment, so 0.2 is used as it is. Centred it becomes
    // -0.6, and with a dead zone of 0.1 that is -(0.5 / 0.9) squared, about -0.309.
    EXPECT_EQ(KXTRUE, WzFlightControl::SetControlAxis(a.ctl, value, KXTRUE, KXTRUE, 0.1, WZAXISFUNCTION_FLAP, before.joy, after.joy));
    EXPECT_DOUBLE_EQ(-WzFlightControl::Margin(0.6, 0.1), value) << "flipped back, centred";
    // The rudder has no axis in this assignment, so there is nothing to read and the result is
    // KXFALSE.
    EXPECT_EQ(KXFALSE, WzFlightControl::PollControlAxis(a.ctl, value, KXFALSE, KXTRUE, WZAXISFUNCTION_RUDDER, after.joy)) << "no such axis";
    // Polling takes a single state, so the resting axis at 0.5 is read at once. Centred it gives
    // 0, which replaces the value left by the check with the dead zone.
    EXPECT_EQ(KXTRUE, WzFlightControl::PollControlAxis(a.ctl, value, KXFALSE, KXTRUE, WZAXISFUNCTION_FLAP, before.joy)) << "no change test";
    EXPECT_EQ(0.0, value);
}

}  // namespace
