// The take-off, hovering and vertical-landing pilots on a real flight (sim/'s PilotFlight over
// TEST_FIELD: a runway 60 m wide from z -1000 to 1000 m along x = 0, no ILS).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/wzhoveringautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "vehicle/tests/testunits.h"

namespace {

// Sets up what the tests below share: a recorder that takes the output, a running flight, and a
// TEST_JET standing at the runway start. A test then either moves the jet directly through Prop()
// and calls the pilot by hand, or gives the jet the pilot and lets the flight run. The constructor
// cannot use ASSERT, so a failed placement leaves air null, and the tests check it before going
// on.
class TakeOffFlight {
public:
    TakeOffFlight() { air = flight.PlaceAirplane("TEST_JET", "RWY09_START"); }

    // Declared ahead of flight, so it exists before the flight is built and is destroyed after it.
    KxRecordingOutput quiet;  // the centre line's lines
    PilotFlight flight;
    WzAirplane *air = nullptr;
};

TEST(TakeOff, RunwayCentreLineUnderTheAirplane)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    const KxVec3 start = f.air->GetPosition();
    struct Case {
        const char *what;
        KxVec3 pos;
        double heading;
        KXBOOL found;
        double directionZ;
    } cases[] = {
        {"nose toward +z", start, 0.0, KXTRUE, 1.0},
        {"turned around", start, M_PI, KXTRUE, -1.0},
        {"off the runway", start + KxVec3(200.0, 0.0, 0.0), 0.0, KXFALSE, 0.0},
    };
    for (const Case &c : cases) {
        f.air->Prop().SetPosition(c.pos);
        f.air->Prop().SetAttitude(KxAtt3(c.heading, 0.0, 0.0));
        // The 9.0 values are markers: a miss must leave them alone, which zeros could not show.
        KxVec3 origin(9.0, 9.0, 9.0), direction(9.0, 9.0, 9.0);
        EXPECT_EQ(c.found, WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *f.air, f.flight.Sim().GetLookup())) << c.what;
        if (c.found == KXTRUE) {
            EXPECT_NEAR(0.0, origin.x, 1e-6) << c.what;
            // The origin is the middle of the runway, halfway between z -1000 and 1000, whichever
            // way the nose points; only the direction's sign follows the heading.
            EXPECT_NEAR(0.0, origin.z, 1e-6) << c.what;
            EXPECT_NEAR(c.directionZ, direction.z, 1e-9) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(9.0, origin.x) << c.what;  // untouched
        }
    }
}

TEST(TakeOff, CapturedLineCorrection)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    const KxVec3 start = f.air->GetPosition();
    // The correction is for the cross-track distance a second ahead at the cross-track speed
    // (m/s, +x away from the line on its right).
    struct Case {
        // The expected angle is 2 deg per metre of predicted distance, limited to 20 deg. At 5 m
        // with 2.5 m/s outward, 5 + 2.5 = 7.5 m gives 15 deg; with 5 m/s inward the prediction is
        // 0 m and so is the correction; 40 m would give 80 deg and stops at 20.
        double sideMetres, sideSpeed, correctionDeg;
    } cases[] = {{0.0, 0.0, 0.0},  {5.0, 0.0, 10.0}, {-5.0, 0.0, -10.0}, {10.0, 0.0, 20.0}, {40.0, 0.0, 20.0},
                 {5.0, -5.0, 0.0}, {5.0, -2.5, 5.0}, {5.0, 2.5, 15.0},   {0.0, 3.0, 6.0}};
    for (const Case &c : cases) {
        WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
        // Asks the first decision to look for the runway under the airplane. It does so once: the
        // flag is cleared again and useCentreLine set.
        pilot->captureRunway = KXTRUE;
        // Back onto the runway for the capture. The 40 m case ends beyond the runway's 30 m half
        // width, where the next pilot would find no line.
        f.air->Prop().SetPosition(start);
        f.air->Prop().SetAttitude(KxAtt3());
        f.air->Prop().SetVelocity(KxVec3(0.0, 0.0, 0.0));
        pilot->MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(KXTRUE, pilot->useCentreLine);
        EXPECT_EQ(KXFALSE, pilot->captureRunway);
        // To the right of the line (+x) the correction turns left, back onto it.
        f.air->Prop().SetPosition(start + KxVec3(c.sideMetres, 0.0, 100.0));
        f.air->Prop().SetVelocity(KxVec3(c.sideSpeed, 0.0, 40.0));
        pilot->MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_NEAR(c.correctionDeg * deg, pilot->wantedHeading, 1e-9) << c.sideMetres << " m, " << c.sideSpeed << " m/s";
        EXPECT_NEAR(c.correctionDeg * deg, pilot->wantedBank, 1e-9) << c.sideMetres << " m, " << c.sideSpeed << " m/s";
        // This pilot was never given to an airplane, so the test has to delete it.
        WzAutopilot::Delete(pilot);
    }
}

TEST(TakeOff, RotationAndClimbAttitudes)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    WzAirplaneProperty &prop = f.air->Prop();
    // The case speeds are fractions of, or offsets from, this estimate, so they keep their meaning
    // if the TEST_JET's data change.
    const double landing = prop.GetEstimatedLandingSpeed();
    struct Case {
        int state;
        // In the roll the jet keeps its static ground pitch at half the landing speed. At 1.2
        // times that speed it rotates to 95 % of the tail-strike angle, but never below the static
        // pitch. In the climb the pitch target is 0 just under the landing speed and the critical
        // angle of attack just over it; speeds between those two are not checked.
        double speed;
        double expected;  // AOA target in the roll, pitch target in the climb
    } cases[] = {
        {WzTakeOffAutopilot::STATE_GROUNDROLL, 0.5 * landing, prop.GetGroundStaticPitchAngle()},
        {WzTakeOffAutopilot::STATE_GROUNDROLL, 1.2 * landing, std::max(prop.GetTailStrikePitchAngle(0.95), prop.GetGroundStaticPitchAngle())},
        {WzTakeOffAutopilot::STATE_CLIMBOUT, landing - 5.1444444, 0.0},
        {WzTakeOffAutopilot::STATE_CLIMBOUT, landing + 5.1444444, prop.GetCriticalAOA()},
    };
    for (const Case &c : cases) {
        WzTakeOffAutopilot pilot;
        // Setting the state directly tests each phase's control without flying up to it.
        pilot.takeOffState = c.state;
        prop.SetVelocity(KxVec3(0.0, 0.0, c.speed));
        pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
        if (c.state == WzTakeOffAutopilot::STATE_GROUNDROLL) {
            // The two phases steer through different controllers: angle of attack on the ground,
            // pitch once climbing.
            EXPECT_EQ(KXTRUE, prop.GetAOAControllerOn());
            EXPECT_NEAR(c.expected, prop.GetAOAControllerTarget(), 1e-9) << c.speed;
        } else {
            EXPECT_EQ(KXTRUE, prop.GetPitchControllerOn());
            EXPECT_NEAR(c.expected, prop.GetPitchControllerTarget(), 1e-9) << c.speed;
        }
        EXPECT_EQ(KXTRUE, pilot.IsTakingOff());
    }
}

// A real take-off along the runway found under the jet: airborne within 60 s, never 10 m off
// the centre line on the roll, then at the climb-out altitude it circles.
TEST(TakeOffFlight, TakesOffAlongTheCentreLineAndCircles)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    KxVec3 origin, direction;
    ASSERT_EQ(KXTRUE, WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *f.air, f.flight.Sim().GetLookup()));
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    pilot->UseRunwayCenterLine(origin, direction);
    pilot->climbOutAltitude = 600.0;
    // From here the pilot goes with the airplane and the test does not delete it. The raw pointer
    // is still read below, so the airplane must keep this pilot until the end.
    f.air->SetAutopilot(pilot);
    double offLine = 0.0;
    const double airborne = f.flight.FlyUntil(
        [&] {
            // The runway lies along x = 0, so |x| is the distance from the centre line. The
            // largest value seen is kept, so a short swerve counts too.
            offLine = std::max(offLine, fabs(f.air->GetPosition().x));
            return f.air->Prop().GetFlightState() == WZFLYING;
        },
        60.0);
    // A time below the limit is read as the condition having been met.
    EXPECT_LT(airborne, 60.0);
    EXPECT_LT(offLine, 10.0);
    const double climbed = f.flight.FlyUntil([&] { return pilot->MissionAccomplished(*f.air, f.flight.Sim().GetLookup()) == KXTRUE; }, 180.0);
    EXPECT_LT(climbed, 180.0);
    EXPECT_EQ(KXTRUE, f.air->IsAlive());
    EXPECT_EQ(KXFALSE, pilot->IsTakingOff());
    f.flight.Fly(20.0);
    EXPECT_EQ(KXTRUE, f.air->IsAlive());
    // The floor is 200 m below the climb-out altitude, which leaves room for height lost while
    // circling.
    EXPECT_GT(f.air->GetPosition().y, 400.0);
    EXPECT_DOUBLE_EQ(500.0, pilot->minimumAltitude);
}

TEST(Hovering, ConventionalAirplaneFailsEveryStep)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    f.air->Prop().SetPosition(KxVec3(0.0, 1000.0, 0.0));
    f.air->Prop().SetVelocity(KxVec3(0.0, 0.0, 150.0));
    WzHoveringAutopilot pilot;
    const double throttle = f.air->Prop().GetControlThrottle();
    // Repeated, because a failing step must not change the throttle on a later call either.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(KXERR, pilot.Control(*f.air, f.flight.Sim().GetLookup(), 0.025));
    }
    EXPECT_DOUBLE_EQ(throttle, f.air->Prop().GetControlThrottle());
    // The hover point is taken from the airplane's position even though the control itself fails.
    EXPECT_EQ(KXTRUE, pilot.hoverPointSet);
    EXPECT_DOUBLE_EQ(1000.0, pilot.hoverPoint.y);

    struct Case {
        double speed, height;
        KXBOOL done;
    } cases[] = {{0.2, 1000.3, KXTRUE}, {0.8, 1000.0, KXFALSE}, {0.2, 1001.0, KXFALSE}};
    for (const Case &c : cases) {
        f.air->Prop().SetPosition(KxVec3(0.0, c.height, 0.0));
        f.air->Prop().SetVelocity(KxVec3(0.0, 0.0, c.speed));
        EXPECT_EQ(c.done, pilot.MissionAccomplished(*f.air, f.flight.Sim().GetLookup())) << c.speed << " " << c.height;
    }
}

TEST(VerticalLanding, WithoutAPadItHoversWhereItStarted)
{
    TakeOffFlight f;
    ASSERT_NE(nullptr, f.air);
    f.air->Prop().SetPosition(KxVec3(0.0, 300.0, 0.0));
    // The jet was placed standing on the runway, so moving it up does not by itself make it a
    // flying one.
    f.air->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
    WzVerticalLandingAutopilot pilot;
    EXPECT_EQ(KXFALSE, pilot.AutoChooseILS(*f.air, f.flight.Sim().GetLookup(), KXFALSE, KXFALSE));
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzVerticalLandingAutopilot::STATE_NOPAD, pilot.verticalLandingState);
    // Moved 50 m aside and 50 m down, so a second decision that took the point anew would show in
    // both x and y.
    f.air->Prop().SetPosition(KxVec3(50.0, 250.0, 0.0));
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_DOUBLE_EQ(300.0, pilot.hoverPoint.y);  // the point where it found no pad
    EXPECT_DOUBLE_EQ(0.0, pilot.hoverPoint.x);
    EXPECT_EQ(KXFALSE, pilot.MissionAccomplished(*f.air, f.flight.Sim().GetLookup()));
}

WzAutopilot *ReadTakeoff(const std::string &text)
{
    // The text begins at the pilot's type word, without an INTENTIO line. The caller deletes the
    // returned pilot.
    return ReadIntentionLines(TextLines(text));
}

TEST(TakeOffIntention, BlocksReadBack)
{
    KxRecordingOutput quiet;
    WzAutopilot *pilot = ReadTakeoff("TAKEOFF_ 1000ft\nCAPTRNWY TRUE\nENDINTEN\n");
    ASSERT_NE(nullptr, pilot);
    // Asserted rather than expected, because the casts below are valid only for this type.
    ASSERT_EQ(WzAutopilot::TYPE_TAKEOFF, pilot->Type());
    // 1000 ft is 304.8 m: the unit suffix is converted on reading.
    EXPECT_NEAR(304.8, static_cast<WzTakeOffAutopilot *>(pilot)->climbOutAltitude, 1e-3);
    EXPECT_EQ(KXTRUE, static_cast<WzTakeOffAutopilot *>(pilot)->captureRunway);
    WzAutopilot::Delete(pilot);

    pilot = ReadTakeoff("HOVER___ 10 20.5 -30\nENDINTEN\n");  // plain numbers
    ASSERT_NE(nullptr, pilot);
    ASSERT_EQ(WzAutopilot::TYPE_HOVER, pilot->Type());
    EXPECT_EQ(KXTRUE, static_cast<WzHoveringAutopilot *>(pilot)->hoverPointSet);
    EXPECT_DOUBLE_EQ(20.5, static_cast<WzHoveringAutopilot *>(pilot)->hoverPoint.y);
    WzAutopilot::Delete(pilot);

    pilot = ReadTakeoff("HOVER___ 10m\nENDINTEN\n");  // too few values: no point
    ASSERT_NE(nullptr, pilot);
    // The short line costs only the point; the pilot itself is still made.
    EXPECT_EQ(KXFALSE, static_cast<WzHoveringAutopilot *>(pilot)->hoverPointSet);
    WzAutopilot::Delete(pilot);

    pilot = ReadTakeoff("VERTLAND\nMINIALTI 200\nENDINTEN\n");
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(WzAutopilot::TYPE_VERTICALLANDING, pilot->Type());
    // MINIALTI fills a field of the base class, so no cast is needed.
    EXPECT_DOUBLE_EQ(200.0, pilot->minimumAltitude);
    WzAutopilot::Delete(pilot);
}

}  // namespace
