// The taxiing pilot on a real flight (sim/'s PilotFlight over TEST_FIELD: a runway 60 m wide
// from z -1000 to 1000 m along x = 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/wztaxiingautopilot.h"
#include "ai/wzairtrafficsequence.h"
#include "scenery/kxscenery.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "vehicle/tests/testunits.h"

namespace {

// A flight with a TEST_JET standing at the runway start, which a case moves.
class TaxiFlight {
public:
    TaxiFlight()
    {
        air = flight.PlaceAirplane("TEST_JET", "RWY09_START");
        if (air != nullptr) {
            // The resting height and pitch are kept so that StandAt can put the jet elsewhere on
            // its wheels, neither sunk in nor floating.
            groundY = air->Prop().GetPosition().y;
            pitch = air->Prop().GetAttitude().p();
            // Released, so that a brake seen later in a test comes from the pilot.
            air->Prop().SetBrake(0.0);
        }
    }
    // Standing at (x, z) facing heading (rad), the field's regions under it found again.
    void StandAt(double x, double z, double heading)
    {
        air->Prop().SetPosition(KxVec3(x, groundY, z));
        air->Prop().SetAttitude(KxAtt3(heading, pitch, 0.0));
        air->Prop().SetVelocity(KxVec3(0.0, 0.0, 0.0));
        air->rectRegionCached = KXFALSE;  // a resting airplane keeps its regions: moved, it has others
        // Done at once because a test usually calls the pilot next without a simulation step, and
        // the pilot would otherwise decide on the regions of the old place.
        flight.Sim().GetTerrain().SimCacheRectRegion();
    }
    // Moves along the nose, so it has to follow StandAt, which sets the heading and zeroes the
    // velocity.
    void Roll(double speed) { air->Prop().SetVelocity(air->Prop().GetAttitude().GetForwardVector() * speed); }
    // Path points get the jet's own resting height, so height plays no part in the distance to
    // them.
    KxVec3 At(double x, double z) const { return KxVec3(x, groundY, z); }

    // Declared before flight, so it is there while the flight is built and torn down.
    KxRecordingOutput quiet;  // the path index lines
    PilotFlight flight;
    WzAirplane *air = nullptr;
    // Stay 0 when the jet could not be placed; the tests that use them assert air first.
    double groundY = 0.0, pitch = 0.0;
};

TEST(Taxiing, FreshPilot)
{
    WzTaxiingAutopilot *pilot = WzTaxiingAutopilot::Create();
    EXPECT_EQ(10, pilot->Type());
    EXPECT_DOUBLE_EQ(15.4333332, pilot->speedOnRunway);
    // Speeds are in m/s. The runway speed is three times the slow taxi speed, the fast one twice
    // and the last one 0.7 times.
    EXPECT_DOUBLE_EQ(10.2888888, pilot->fastTaxiSpeed);
    EXPECT_DOUBLE_EQ(5.1444444, pilot->slowTaxiSpeed);
    EXPECT_DOUBLE_EQ(3.60111108, pilot->lastTaxiSpeed);
    EXPECT_EQ(0, (int)pilot->taxiPath.GetN());
    KxVec3 o, d;
    // A fresh pilot has no centre line to give; it gets one when the path index reaches the last
    // leg in take-off mode.
    EXPECT_EQ(KXERR, pilot->GetRunwayCenterLine(o, d));

    const KxVec3 points[2] = {KxVec3(1.0, 0.0, 2.0), KxVec3(3.0, 0.0, 4.0)};
    EXPECT_EQ(KXOK, pilot->SetTaxiPath(2, points));
    pilot->SetTaxiPathIndex(1);
    // A count of 0 with a null pointer is a valid call: it empties the path and takes the index
    // from 1 back to 0, so it cannot point past the end.
    EXPECT_EQ(KXOK, pilot->SetTaxiPath(0, nullptr));
    EXPECT_EQ(0, (int)pilot->taxiPath.GetN());
    EXPECT_EQ(0, pilot->taxiPathIndex);
    WzAutopilot::Delete(pilot);
}

TEST(Taxiing, SpeedControl)
{
    struct Case {
        const char *what;
        KXBOOL mayMove;
        // A shortfall of 0.1 m/s is left to coast with neither throttle nor brake, 2 m/s gives a
        // throttle of 0.1, and 1 m/s too much gives full brake. A held airplane brakes fully even
        // though it is slower than wanted.
        double wanted, speed, throttle, brake;
    } cases[] = {
        {"held", KXFALSE, 10.0, 2.0, 0.0, 1.0},
        {"0.1 m/s slow", KXTRUE, 5.0, 4.9, 0.0, 0.0},
        {"2 m/s slow", KXTRUE, 5.0, 3.0, 0.1, 0.0},
        {"too fast", KXTRUE, 5.0, 6.0, 0.0, 1.0},
    };
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    for (const Case &c : cases) {
        f.StandAt(200.0, 0.0, 0.0);
        f.Roll(c.speed);
        WzTaxiingAutopilot pilot;
        pilot.mayMove = c.mayMove;
        pilot.wantedSpeed = c.wanted;
        pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_NEAR(c.throttle, f.air->Prop().GetControlThrottle(), 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(c.brake, f.air->Prop().GetControlBrake()) << c.what;
        // The pilot works throttle and brake itself, so the airplane's own speed controller has to
        // stay off.
        EXPECT_EQ(KXFALSE, f.air->Prop().GetSpeedControllerOn()) << c.what;
    }
}

TEST(Taxiing, LinedUpOnTheCentreLine)
{
    struct Case {
        // The offset is in metres, positive to the left. The angle is positive when the nose
        // points toward the line and negative when it points away. So 1 m off and half a degree
        // toward it counts as lined up, while the same offset with half a degree away does not.
        double offsetLeft, headingTowardDeg;
        bool lined;
    } cases[] = {{1.0, 0.5, true}, {-1.0, 0.5, true}, {3.0, 0.0, false}, {0.0, 2.0, false}, {1.0, -0.5, false}};
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    for (const Case &c : cases) {
        WzTaxiingAutopilot pilot;
        pilot.SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
        pilot.AddTaxiPathPoint(f.At(0.0, -900.0));
        pilot.AddTaxiPathPoint(f.At(0.0, 900.0));
        // Index 1 is the last point, so the pilot is on its final leg.
        pilot.SetTaxiPathIndex(1);
        // Filled in by hand because MakeDecision, which would derive the line from the path, is
        // not run here.
        pilot.centreLineOrigin = f.At(0.0, -900.0);
        pilot.centreLineDirection = KxVec3(0.0, 0.0, 1.0);
        pilot.centreLineHeading = 0.0;
        // Left of the line is -x; a heading toward it turns to the right (negative heading) from the left.
        const double toward = (c.offsetLeft > 0.0 ? -1.0 : 1.0) * c.headingTowardDeg * deg;
        f.StandAt(-c.offsetLeft, -500.0, toward);
        pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.1);
        // The second step brings the aligned time to about 0.2 s, past the 0.15 s checked below,
        // which one step of 0.1 s would not reach.
        pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.1);
        EXPECT_EQ(c.lined, pilot.alignedTime > 0.15) << c.offsetLeft << " " << c.headingTowardDeg;
        // Being lined up has to last more than 1 s. After two steps it has not, so the mission is
        // still open in the lined-up cases as well.
        EXPECT_EQ(c.lined && pilot.alignedTime > 1.0, pilot.MissionAccomplished(*f.air, f.flight.Sim().GetLookup()) == KXTRUE);
    }
}

TEST(Taxiing, HoldsShortOfARunwayAhead)
{
    struct Case {
        const char *what;
        // The runway's edge is at x = 30, so x = 150 leaves 120 m to it and x = 400 leaves 370 m.
        // At x = 10 the jet is already on the runway and must be free to leave it.
        double x;
        KXBOOL holdShort;
        KXBOOL mayMove;
    } cases[] = {
        {"told to hold, runway 120 m ahead", 150.0, KXTRUE, KXFALSE},
        {"not told", 150.0, KXFALSE, KXTRUE},
        {"an undecided word does not hold", 150.0, KXUNDECIDED, KXTRUE},
        {"runway far ahead", 400.0, KXTRUE, KXTRUE},
        {"already on the runway", 10.0, KXTRUE, KXTRUE},
    };
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    for (const Case &c : cases) {
        f.StandAt(c.x, 0.0, M_PI / 2.0);  // facing -x, toward the runway
        WzTaxiingAutopilot pilot;
        // The target lies beyond the runway, so the path has to cross it.
        pilot.AddTaxiPathPoint(f.At(-300.0, 0.0));
        pilot.SetHoldShortOfRunway(c.holdShort);
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(c.mayMove, pilot.mayMove) << c.what;
    }
}

// The look-ahead places the standing jet 10 m on along its path with 2 m of clearance: a
// truck there holds it, one beside its tail does not (it reaches into that clearance, yet the
// jet taxis away from it), nor one farther behind.
TEST(Taxiing, HeldByATruckAheadOnlyNotByOneItTaxisAwayFrom)
{
    const struct {
        const char *what;
        // Between the two trucks beside the jet only z differs: 5 m ahead of the jet's position
        // holds it, 1 m behind does not.
        KxVec3 truck;  // the jet stands at (0, 0, -900) facing +z, taxiing toward z -500
        KXBOOL mayMove;
    } cases[] = {
        {"ahead on the path", KxVec3(0.0, 0.0, -880.0), KXFALSE},
        {"beside the nose", KxVec3(8.0, 0.0, -895.0), KXFALSE},
        {"beside the tail", KxVec3(8.0, 0.0, -901.0), KXTRUE},
        {"far behind", KxVec3(0.0, 0.0, -950.0), KXTRUE},
    };
    for (const auto &c : cases) {
        // A new flight for each case, so that the truck of the case before is gone.
        TaxiFlight f;
        ASSERT_NE(nullptr, f.air);
        ASSERT_NE(nullptr, f.flight.PlaceGround("FUEL_TRUCK", c.truck));
        f.flight.Fly(0.1);  // filed in the collision grid
        // Comes after the short flight, because that runs the simulation and the jet has to be
        // exactly here for the decision.
        f.StandAt(0.0, -900.0, 0.0);
        WzTaxiingAutopilot pilot;
        pilot.AddTaxiPathPoint(f.At(0.0, -500.0));
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(c.mayMove, pilot.mayMove) << c.what;
    }
}

// What the jet taxis away from is listed every decision: a crowd behind it, more than the
// list holds in place, takes the list's heap block once, and later decisions take none (the
// tests' failing allocator refuses every block that arrays take, which shows as an error).
TEST(Taxiing, ACrowdBehindTakesNoHeapBlockDecisionAfterDecision)
{
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    for (int i = 0; i < 12; ++i) {
        // Two rows of six, x from -25 to 25 m in steps of 10, at z -930 and -945: truck 7 stands
        // at (-15, -945). All are behind the jet at z -900.
        ASSERT_NE(nullptr, f.flight.PlaceGround("FUEL_TRUCK", KxVec3(-25.0 + 10.0 * (i % 6), 0.0, -930.0 - 15.0 * (i / 6))));
    }
    f.flight.Fly(0.1);  // filed in the collision grid
    f.StandAt(0.0, -900.0, 0.0);
    WzTaxiingAutopilot pilot;
    pilot.AddTaxiPathPoint(f.At(0.0, -500.0));
    // This first decision may take the heap block, so it runs before the allocator is made to
    // fail.
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    ASSERT_EQ(KXTRUE, pilot.mayMove);
    for (int decision = 0; decision < 3; ++decision) {
        // A new recorder for each decision, so that the text searched holds only that decision's
        // lines.
        KxRecordingOutput recorded;
        // With 0 the next block an array asks for is refused; -1 switches the failing off again.
        // It is reset straight after the decision, so that nothing else in the test runs into it.
        kxAllocationsBeforeFailure = 0;
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(std::string::npos, recorded.Take().find("KxArray")) << "decision " << decision;
        // The jet also has to stay free to move, so the crowd is still recognised as being behind
        // it.
        EXPECT_EQ(KXTRUE, pilot.mayMove) << "decision " << decision;
    }
}

TEST(Taxiing, SpeedsAlongThePath)
{
    struct Case {
        const char *what;
        double x, z, heading, speed;
        // The x and z of these points are used and the height is replaced by the jet's resting
        // height. In the off-the-nose case the target is 100 m aside and 500 m ahead, about 11
        // deg, which is enough for the slow speed. Toward a last point the fast speed still holds
        // at 70 m, the last taxi speed applies at 55 m, and at 8 m the jet is to stop.
        std::vector<KxVec3> path;
        int index;
        double expected;  // negative: the case computes it
    } cases[] = {
        {"straight far from the end", 300.0, -500.0, 0.0, 5.0, {KxVec3(300.0, 0.0, 500.0), KxVec3(0.0, 0.0, 500.0)}, 0, 10.2888888},
        {"on the runway", 0.0, -800.0, 0.0, 5.0, {KxVec3(0.0, 0.0, 500.0), KxVec3(300.0, 0.0, 500.0)}, 0, 15.4333332},
        {"target 10 deg off the nose", 300.0, -500.0, 0.0, 5.0, {KxVec3(400.0, 0.0, 0.0)}, 0, 5.1444444},
        {"last point 70 m ahead: fast until 10 m before the 50 m mark", 300.0, -500.0, 0.0, 3.0, {KxVec3(300.0, 0.0, -430.0)}, 0, 10.2888888},
        {"last point 55 m ahead", 300.0, -500.0, 0.0, 3.0, {KxVec3(300.0, 0.0, -445.0)}, 0, 3.60111108},
        {"last point 8 m ahead", 300.0, -500.0, 0.0, 0.5, {KxVec3(300.0, 0.0, -492.0)}, 0, 0.0},
    };
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    for (const Case &c : cases) {
        f.StandAt(c.x, c.z, c.heading);
        f.Roll(c.speed);
        WzTaxiingAutopilot pilot;
        for (const KxVec3 &p : c.path) {
            pilot.AddTaxiPathPoint(f.At(p.x, p.z));
        }
        pilot.SetTaxiPathIndex(c.index);
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        // The wanted speed is also limited to 0.6 of the landing speed. That would lower the
        // runway speed of 15.43 m/s only for an airplane landing below about 25.7 m/s.
        const double cap = 0.6 * f.air->Prop().GetEstimatedLandingSpeed();
        EXPECT_NEAR(std::min(c.expected, cap), pilot.wantedSpeed, 1e-9) << c.what;
        // Checked in the stopping case too, where a direction taken from a zero speed could not be
        // normalised.
        EXPECT_NEAR(1.0, pilot.taxiDirection.GetLength(), 1e-9) << c.what;  // at rest or rolling: a direction
    }
}

TEST(Taxiing, IndexAdvancesAndTheLastLegBecomesTheCentreLine)
{
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    // 5 m from the first point, near enough for the decision to count it as reached and go on to
    // index 1.
    f.StandAt(100.0, -905.0, M_PI / 2.0);
    WzTaxiingAutopilot pilot;
    pilot.SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    pilot.AddTaxiPathPoint(f.At(100.0, -900.0));
    pilot.AddTaxiPathPoint(f.At(0.0, -900.0));
    pilot.AddTaxiPathPoint(f.At(0.0, 900.0));
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(1, pilot.taxiPathIndex);
    // About 2.8 m from the second point, so the index moves to the last one. The jet still faces
    // -x, 90 deg off the runway heading.
    f.StandAt(2.0, -902.0, M_PI / 2.0);
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(2, pilot.taxiPathIndex);
    KxVec3 o, d;
    ASSERT_EQ(KXOK, pilot.GetRunwayCenterLine(o, d));
    // The line starts at the point before the last and runs toward the last: from (0, -900) to (0,
    // 900), which is heading 0.
    EXPECT_NEAR(-900.0, o.z, 1e-9);
    EXPECT_NEAR(1.0, d.z, 1e-9);
    EXPECT_NEAR(0.0, pilot.centreLineHeading, 1e-9);
    // While it still has to turn onto the runway heading, the pilot wants the last taxi speed, not
    // the runway speed.
    EXPECT_DOUBLE_EQ(pilot.lastTaxiSpeed, pilot.wantedSpeed);
    EXPECT_EQ(KXTRUE, pilot.IsTurningToAlignForRunwayHeading());
}

TEST(Taxiing, EmptyPathHolds)
{
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    WzTaxiingAutopilot pilot;
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    // With nowhere to go the pilot holds the airplane instead of failing or reading a point that
    // does not exist.
    EXPECT_EQ(KXFALSE, pilot.mayMove);
    EXPECT_DOUBLE_EQ(0.0, pilot.wantedSpeed);
}

TEST(TaxiingIntention, SavedPilotReadsBack)
{
    TaxiFlight f;
    WzTaxiingAutopilot pilot;
    // These values fit into the two decimals that are written, so the exact comparisons after
    // reading back can hold.
    pilot.SetSpeedOnRunway(20.0);
    pilot.SetFastTaxiSpeed(12.0);
    pilot.SetSlowTaxiSpeed(6.0);
    pilot.SetLastTaxiSpeed(2.5);
    pilot.SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    pilot.AddTaxiPathPoint(KxVec3(1.0, 2.0, 3.0));
    pilot.AddTaxiPathPoint(KxVec3(-4.0, 5.0, 6.5));
    pilot.SetTaxiPathIndex(1);
    pilot.SetHoldShortOfRunway(KXTRUE);
    const std::string text = SavedIntentionText(pilot, f.flight.Sim().GetLookup());
    // Pins both the words and their order. MINIALTI is written although the test never sets it:
    // 330 is what a new pilot has.
    EXPECT_EQ("INTENTIO\nTAXIING_\nSPDONRWY 20.00m/s\nFASTTAXI 12.00m/s\nSLOWTAXI 6.00m/s\nLASTTAXI 2.50m/s\nHLDSHRWY TRUE\nTAXIMODE TAKEOFF\n"
              "TAXIPATH 1.00m 2.00m 3.00m\nTAXIPATH -4.00m 5.00m 6.50m\nTAXIINDX 1\nMINIALTI 330\nENDINTEN\n",
              text);

    // The reader starts at the type word, so the INTENTIO line is cut off. A second hold-short
    // word and a new end are added behind the saved text.
    std::vector<std::string> lines = TextLines(text.substr(strlen("INTENTIO\n")) + "HLDSHRWY UNKNOWNBOOL\nENDINTEN\n");
    // The last four lines are now MINIALTI, the saved ENDINTEN, the added HLDSHRWY and the added
    // ENDINTEN; the first two of them go, so the added word comes before the only end.
    lines.erase(lines.end() - 4, lines.end() - 2);  // the saved end: the hold-short word read last
    WzAutopilot *read = ReadIntentionLines(lines);
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(WzAutopilot::TYPE_TAXIING, read->Type());
    // Refers into the pilot that was read, so it may not be used after the Delete below.
    const WzTaxiingAutopilot &back = *static_cast<WzTaxiingAutopilot *>(read);
    EXPECT_DOUBLE_EQ(20.0, back.speedOnRunway);
    EXPECT_DOUBLE_EQ(12.0, back.fastTaxiSpeed);
    EXPECT_DOUBLE_EQ(6.0, back.slowTaxiSpeed);
    EXPECT_DOUBLE_EQ(2.5, back.lastTaxiSpeed);
    EXPECT_EQ(WzTaxiingAutopilot::TAXIMODE_TAKEOFF, back.mode);
    ASSERT_EQ(2, (int)back.taxiPath.GetN());
    EXPECT_DOUBLE_EQ(6.5, back.taxiPath[1].z);
    EXPECT_EQ(1, back.taxiPathIndex);
    // The later word replaces the TRUE read earlier, and UNKNOWNBOOL becomes the undecided value
    // rather than false.
    EXPECT_EQ(KXUNDECIDED, back.holdShortOfRunway);
    WzAutopilot::Delete(read);
}

// A real taxi in take-off mode from the runway's edge (the fixture field has no taxiways) to
// its centre line: the airplane lines up within 1 deg and 2 m and the pilot reports it done.
TEST(TaxiingFlight, TaxisOntoTheCentreLineAndLinesUp)
{
    TaxiFlight f;
    ASSERT_NE(nullptr, f.air);
    // 20 m from the centre line is still inside the 30 m half width, so the whole taxi takes place
    // on the runway.
    f.StandAt(20.0, -950.0, 0.0);
    WzTaxiingAutopilot *pilot = WzTaxiingAutopilot::Create();
    pilot->SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    // Straight on for 150 m less 50, then 20 m sideways over 150 m, then a last leg of 300 m along
    // the centre line, which gives the jet room to settle on it.
    for (const KxVec3 &p : {f.At(20.0, -850.0), f.At(0.0, -700.0), f.At(0.0, -400.0)}) {
        pilot->AddTaxiPathPoint(p);
    }
    f.air->SetAutopilot(pilot);
    const double taken = f.flight.FlyUntil([&] { return pilot->MissionAccomplished(*f.air, f.flight.Sim().GetLookup()) == KXTRUE; }, 300.0);
    EXPECT_LT(taken, 300.0);
    EXPECT_EQ(KXTRUE, f.air->IsAlive());
    EXPECT_LT(fabs(f.air->Prop().GetPosition().x), 2.0);
    // remainder brings the heading into -pi to pi, so that 359.5 deg counts as -0.5 deg and not as
    // a full turn away.
    EXPECT_LT(fabs(remainder(f.air->Prop().GetAttitude().h(), 2.0 * M_PI)), 1.0 * deg);
}

// The sequence's answers about the fixture field: one airport area ("TEST_AIRPORT") and one
// runway ("RWY09").
class SequenceFlight : public TaxiFlight {
public:
    SequenceFlight()
    {
        // The base class has already placed its jet at this point, so that jet takes part in this
        // first step.
        flight.Fly(PilotFlight::frameTime);  // the first step makes the slots
        sequence = flight.Sim().GetAirTraffic().GetAirTrafficSequence();
        KxArray<const KxSceneryRectRegion *, 4> regions;
        flight.Sim().GetLookup().GetRectRegionsAt(regions, KxVec3(0.0, 0.0, 0.0));
        for (const KxSceneryRectRegion *r : regions) {
            // More than one region can lie under this point, so the runway is picked by its id. If
            // none matches, runway stays null, and the test that uses it asserts it first.
            if (r->GetId() == 1) {
                runway = r;
            }
        }
    }

    WzAirTrafficSequence *sequence = nullptr;
    const KxSceneryRectRegion *runway = nullptr;
};

// A pilot that only says whether it is taking off.
class TakingOffPilot : public WzAutopilot {
public:
    explicit TakingOffPilot(KXBOOL takingOff) : takingOff(takingOff) {}
    // Reports the take-off type even when takingOff is false, so a test can tell whether the
    // sequence goes by IsTakingOff or by the type.
    int Type(void) const override { return TYPE_TAKEOFF; }
    KXBOOL IsTakingOff(void) const override { return takingOff; }
    KXRESULT MakePriorityDecision(WzAirplane &) override { return KXOK; }
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXRESULT ApplyControl(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXBOOL takingOff;
};

TEST(AirTrafficSequence, SlotsAndPermissionToProceed)
{
    SequenceFlight f;
    ASSERT_NE(nullptr, f.sequence);
    const int airport = f.sequence->FindSlotIndex(WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT");
    // Asserted, because the index is used for GetSlot below and -1 means not found.
    ASSERT_GE(airport, 0);
    // A slot is found by kind and name together: the right name under another kind gives -1.
    EXPECT_EQ(-1, f.sequence->FindSlotIndex(WzAirTrafficSequence::KIND_FIX, "TEST_AIRPORT"));
    EXPECT_EQ(-1, f.sequence->FindSlotIndex(0, "TEST_AIRPORT"));

    // Plain numbers as object keys; no airplane with these keys is needed for the slots.
    const unsigned int a = 1001, b = 1002;
    EXPECT_EQ(KXTRUE, f.sequence->RequestProceed(a, 0, "TEST_AIRPORT"));  // no slot kind
    // Where there is no slot there is nothing to wait for, so the answer is yes.
    EXPECT_EQ(KXTRUE, f.sequence->RequestProceed(a, WzAirTrafficSequence::KIND_AIRPORT, "NOWHERE"));
    EXPECT_EQ(KXTRUE, f.sequence->RequestProceed(a, WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT"));
    // A granted request also enters the asker in the slot, which is what makes others wait.
    EXPECT_EQ(1, f.sequence->GetSlot(airport).GetNumObject());
    // Asking again, alone: its own entry does not make it wait for itself.
    EXPECT_EQ(KXTRUE, f.sequence->RequestProceed(a, WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT"));
    EXPECT_EQ(1, f.sequence->GetSlot(airport).GetNumObject());
    EXPECT_EQ(KXFALSE, f.sequence->RequestProceed(b, WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT"));

    // The refused request did not enter b, so there is nothing to clear and the answer is false.
    EXPECT_EQ(KXFALSE, f.sequence->ClearOccupyingAirportOrFix(b));
    // Adding does not ask for permission: b goes in beside a, although its request was refused.
    f.sequence->AddOccupyingObject(b, WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT");
    EXPECT_EQ(KXTRUE, f.sequence->ClearOccupyingAirportOrFix(b));
    // Clearing b leaves a's entry in place.
    EXPECT_EQ(1, f.sequence->GetSlot(airport).GetNumObject());
    f.sequence->ClearSequence();
    EXPECT_EQ(0, f.sequence->GetSlot(airport).GetNumObject());
}

TEST(AirTrafficSequence, RunwayIncursionFromTraffic)
{
    SequenceFlight f;
    ASSERT_NE(nullptr, f.runway);
    WzAirplane *onRunway = f.air;  // standing at the runway start
    WzAirplane *asker = f.flight.PlaceAirplane("TEST_JET", "RWY09_START");
    ASSERT_NE(nullptr, asker);
    // Beside the runway, 120 m from its edge. Both jets were placed at the same start, so this one
    // has to move before the traffic is refreshed.
    asker->Prop().SetPosition(KxVec3(150.0, f.groundY, -950.0));
    f.flight.Sim().GetAirTraffic().RefreshAirTraffic();

    // An airplane on the runway without a pilot counts as blocking, since nothing says that it is
    // leaving.
    EXPECT_EQ(KXTRUE, f.sequence->WillCauseRunwayIncursionFromTakeOffTraffic(asker, f.flight.Sim().GetLookup(), f.runway)) << "no pilot";
    onRunway->SetAutopilot(new TakingOffPilot(KXTRUE));
    onRunway->Prop().SetVelocity(KxVec3(0.0, 0.0, 20.0));  // rolling away from the asker
    EXPECT_EQ(KXFALSE, f.sequence->WillCauseRunwayIncursionFromTakeOffTraffic(asker, f.flight.Sim().GetLookup(), f.runway)) << "taking off, away";
    // Taking off is not enough by itself: moving toward the asker, the same airplane blocks.
    onRunway->Prop().SetVelocity(KxVec3(0.0, 0.0, -20.0));
    EXPECT_EQ(KXTRUE, f.sequence->WillCauseRunwayIncursionFromTakeOffTraffic(asker, f.flight.Sim().GetLookup(), f.runway)) << "taking off, toward";
    onRunway->SetAutopilot(new TakingOffPilot(KXFALSE));
    onRunway->Prop().SetVelocity(KxVec3(0.0, 0.0, 20.0));
    EXPECT_EQ(KXTRUE, f.sequence->WillCauseRunwayIncursionFromTakeOffTraffic(asker, f.flight.Sim().GetLookup(), f.runway)) << "not taking off";

    // An airplane on final: 1500 m from its touch-down point it blocks, 1700 m not.
    for (double distance : {1500.0, 1700.0}) {
        // At z -2400 or -2600 the airplane is well before the runway's start at z -1000, so it
        // does not block by standing on it; what counts is the landing entry added below.
        onRunway->Prop().SetPosition(KxVec3(0.0, 100.0, -900.0 - distance));
        // Drops the entry of the pass before; the 1500 m one would otherwise still block in the
        // 1700 m pass.
        f.sequence->ClearRunwayUsage();
        const KxSceneryRectRegion *regions[1] = {f.runway};
        f.sequence->AddLandingOrTakingOffTraffic(LEG_FINAL, onRunway, f.flight.Sim().GetLookup(), KxVec3(0.0, 0.0, -900.0), 1, regions);
        EXPECT_EQ(distance < 1600.0 ? KXTRUE : KXFALSE, f.sequence->WillCauseRunwayIncursionFromTakeOffTraffic(asker, f.flight.Sim().GetLookup(), f.runway))
            << distance;
    }
    // Starts at -1 to show that the call itself sets the count to 0 when no runway is given.
    int n = -1;
    const WzAirTrafficSequence::LandingTraffic *traffic = nullptr;
    EXPECT_EQ(KXFALSE, f.sequence->FindLandingAndTakingOffTraffic(n, traffic, nullptr));
    EXPECT_EQ(0, n);
}

// A taxiing airplane holds short of a runway on which another airplane stands, and goes once
// that one has left.
TEST(AirTrafficSequence, TaxiHoldsShortWhileTheRunwayIsBusy)
{
    SequenceFlight f;
    // The jet of the base class stays at the runway start and is the traffic that keeps the runway
    // busy.
    WzAirplane *taxiing = f.flight.PlaceAirplane("TEST_JET", "RWY09_START");
    ASSERT_NE(nullptr, taxiing);
    taxiing->Prop().SetPosition(KxVec3(150.0, f.groundY, 0.0));
    taxiing->Prop().SetAttitude(KxAtt3(M_PI / 2.0, f.pitch, 0.0));
    // The order matters after a move: first drop the cached regions, then find them again, then
    // refresh the traffic, and only then let the pilot decide.
    taxiing->rectRegionCached = KXFALSE;
    f.flight.Sim().GetTerrain().SimCacheRectRegion();
    f.flight.Sim().GetAirTraffic().RefreshAirTraffic();
    // No hold-short order is given, so the hold below comes from the traffic on the runway.
    WzTaxiingAutopilot pilot;
    pilot.AddTaxiPathPoint(f.At(-300.0, 0.0));
    pilot.MakeDecision(*taxiing, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(KXFALSE, pilot.mayMove);

    f.air->Prop().SetPosition(KxVec3(500.0, f.groundY, -1900.0));  // off the runway, out of the way
    f.air->rectRegionCached = KXFALSE;
    f.flight.Sim().GetTerrain().SimCacheRectRegion();
    f.flight.Sim().GetAirTraffic().RefreshAirTraffic();
    // The same pilot decides again, so the earlier hold must not stick once the runway is free.
    pilot.MakeDecision(*taxiing, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(KXTRUE, pilot.mayMove);
}

}  // namespace
