#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/tests/drive_support.h"
#include "ai/wzautodrivers.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/testunits.h"

namespace {

// The heading difference a - b brought into [-pi, pi].
double HeadingDiff(double a, double b)
{
    return atan2(sin(a - b), cos(a - b));
}

double Horizontal(const KxVec3 &a, const KxVec3 &b)
{
    return hypot(a.x - b.x, a.z - b.z);
}

// A truck at the origin facing +z (heading 0), moving forward at speed v.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineTruck(truck);
        sim.gnd.push_back(&truck);
    }
    void Place(const KxVec3 &pos, double heading, double v)
    {
        truck.Settle(pos);
        truck.Settle(KxAtt3(heading, 0.0, 0.0));
        truck.Prop().SetRelativeVelocity(KxVec3(0.0, 0.0, v));
    }

    DriveLookup sim;
    WzGround truck;
    WzAutoDriveToExactPosition steps;  // any driver gives the shared steps
};

TEST_F(DriveTest, ForwardIsMinusSinCosOfTheHeading)
{
    for (double h : {0.0, 30.0 * deg, -120.0 * deg, 179.0 * deg}) {
        Place(KxVec3(), h, 0.0);
        const KxVec3 f = truck.GetAttitude().GetForwardVector();
        const KxVec2 f2 = WzAutoDrive::GetForward2(&truck);
        EXPECT_NEAR(-sin(h), f.x, 1e-12) << h;
        EXPECT_NEAR(cos(h), f.z, 1e-12) << h;
        EXPECT_NEAR(f.x, f2.x, 1e-12);
        EXPECT_NEAR(f.z, f2.y, 1e-12);
    }
}

// Steering toward the goal and the speed: full speed within a degree (pi/181, not pi/180)
// ahead, 0.95 of the stable speed (8 m/s) otherwise, nothing while turning too fast, and
// braking once the stopping distance (v² / 10 m) exceeds the distance left less the margins.
TEST_F(DriveTest, DriveToDestinationSteersAndChoosesTheSpeed)
{
    const struct {
        const char *what;
        double v;         // m/s forward
        KxVec3 goal;      // the truck stands at the origin facing +z
        double m1, m2;    // margins
        double steering;  // expected
        double speed;
    } cases[] = {
        {"straight ahead far", 5.0, KxVec3(0.0, 0.0, 200.0), 0.0, 0.0, 0.0, 15.0},
        {"half a degree to the left", 5.0, KxVec3(-200.0 * tan(0.5 * deg), 0.0, 200.0), 0.0, 0.0, 0.5 * deg, 15.0},
        {"one degree off is not full speed", 5.0, KxVec3(-200.0 * tan(1.0 * deg), 0.0, 200.0), 0.0, 0.0, 1.0 * deg, 7.6},
        {"to the right", 5.0, KxVec3(100.0, 0.0, 100.0), 0.0, 0.0, -45.0 * deg, 7.6},
        {"behind (a hair to the left): full lock", 5.0, KxVec3(-1e-3, 0.0, -100.0), 0.0, 0.0, 1.0, 7.6},
        {"behind while faster than stable: no steering, no speed", 9.0, KxVec3(-1e-3, 0.0, -100.0), 0.0, 0.0, 0.0, 0.0},
        {"ahead while faster than stable keeps full speed", 9.0, KxVec3(0.0, 0.0, 200.0), 0.0, 0.0, 0.0, 15.0},
        // stopping distance at 10 m/s: 10 m
        {"stopping distance within the distance less both margins", 10.0, KxVec3(0.0, 0.0, 20.5), 5.0, 5.0, 0.0, 15.0},
        {"stopping distance beyond it", 10.0, KxVec3(0.0, 0.0, 19.5), 5.0, 5.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        Place(KxVec3(), 0.0, c.v);
        double steering = 99.0, speed = 99.0;
        steps.DriveToDestination(steering, speed, sim, &truck, c.m1, c.goal, c.m2);
        EXPECT_NEAR(c.steering, steering, 1e-9) << c.what;
        EXPECT_NEAR(c.speed, speed, 1e-9) << c.what;
    }
}

TEST_F(DriveTest, GoalInsideTheTurningCircleIsUnreachable)
{
    // At 6 m/s with 30 deg/s the radius is 6 / (pi / 6) = 11.46 m; centres at x = +-R.
    const double r = 6.0 / (30.0 * deg);
    const struct {
        const char *what;
        double v;
        KxVec2 goal;
        KXBOOL unreachable;
    } cases[] = {
        {"standing still never", 0.0, KxVec2(-1.0, 0.0), KXFALSE},
        {"left circle's centre", 6.0, KxVec2(-r, 0.0), KXTRUE},
        {"right circle", 6.0, KxVec2(r - 1.0, 1.0), KXTRUE},
        {"far ahead", 6.0, KxVec2(0.0, 50.0), KXFALSE},
        {"just beside, ahead", 6.0, KxVec2(-1.0, 5.0), KXFALSE},
        {"just inside the circle's far side", 6.0, KxVec2(-2.0 * r + 0.01, 0.0), KXTRUE},
        {"just outside it", 6.0, KxVec2(-2.0 * r - 0.01, 0.0), KXFALSE},
        {"backing, the same circles", -6.0, KxVec2(-r, 1.0), KXTRUE},
    };
    for (const auto &c : cases) {
        Place(KxVec3(), 0.0, c.v);
        EXPECT_EQ(c.unreachable, steps.CheckUnreachable(sim, &truck, c.goal)) << c.what;
    }
    // Turned to heading 90 deg (facing -x) the circles lie along z.
    Place(KxVec3(10.0, 0.0, 10.0), 90.0 * deg, 6.0);
    EXPECT_EQ(KXTRUE, steps.CheckUnreachable(sim, &truck, KxVec2(10.0, 10.0 - r)));
    EXPECT_EQ(KXFALSE, steps.CheckUnreachable(sim, &truck, KxVec2(10.0 - r, 10.0)));
}

// The probe lies where full braking would stop the truck: v² / A ahead along its velocity.
TEST_F(DriveTest, CollisionLookAheadProbesWhereTheTruckWouldStop)
{
    WzGround plane, other;
    DefineObject(plane, 5.0, KxVec3(0.0, 0.0, 25.0));
    DefineObject(other, 5.0, KxVec3(100.0, 0.0, 0.0));
    sim.air = {&plane, &other};
    const struct {
        const char *what;
        double v;
        bool excludePlane;
        KXBOOL mayCollide;
        double probeZ;
    } cases[] = {
        {"standing: probe at the truck", 0.0, false, KXFALSE, 0.0},
        {"10 m/s: 20 m on, within both radii of the plane", 10.0, false, KXTRUE, 20.0},
        {"the same with the plane excluded", 10.0, true, KXFALSE, 20.0},
        {"7 m/s: 9.8 m on, clear", 7.0, false, KXFALSE, 9.8},
    };
    for (const auto &c : cases) {
        Place(KxVec3(), 0.0, c.v);
        sim.mayCollideCalls.clear();
        const WzExistence *const excluded[1] = {&plane};
        EXPECT_EQ(c.mayCollide, steps.CheckCollisionPotentialAir(sim, &truck, c.excludePlane ? 1 : 0, excluded)) << c.what;
        ASSERT_EQ(1u, sim.mayCollideCalls.size());
        const auto &call = sim.mayCollideCalls[0];
        EXPECT_NEAR(c.probeZ, call.pos.z, 1e-9) << c.what;
        EXPECT_NEAR(0.0, call.pos.x, 1e-9) << c.what;
        EXPECT_EQ(2.0, call.margin);
        EXPECT_EQ(&truck, call.self);
        EXPECT_EQ(c.excludePlane ? 1u : 0u, call.excluded.size());
    }

    // A truck without brakes is probed where it stands.
    WzGround noBrake;
    noBrake.Prop().SendCommand("HTRADIUS 5m");
    noBrake.Prop().SetRelativeVelocity(KxVec3(0.0, 0.0, 10.0));
    sim.mayCollideCalls.clear();
    steps.CheckCollisionPotentialAir(sim, &noBrake, 0, nullptr);
    ASSERT_EQ(1u, sim.mayCollideCalls.size());
    EXPECT_TRUE(std::isfinite(sim.mayCollideCalls[0].pos.z));
    EXPECT_EQ(0.0, sim.mayCollideCalls[0].pos.z);
}

// The airplanes a truck drives away from are listed every look-ahead: a crowd behind it, more
// than the list holds in place, takes the list's heap block once, and later look-aheads take
// none (the tests' failing allocator refuses every block that arrays take, which shows as an
// error); every one of them stays left out.
TEST_F(DriveTest, ACrowdBehindTakesNoHeapBlockLookAheadAfterLookAhead)
{
    class CrowdLookup : public DriveLookup {
    public:
        void GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &, const KxVec3 &, const KxVec3 &) const override
        {
            for (WzExistence *a : air) {
                airplanes.AppendItem(a);
            }
        }
    } crowdSim;
    WzGround planes[12];
    for (int i = 0; i < 12; ++i) {
        DefineObject(planes[i], 5.0, KxVec3(-30.0 + 10.0 * (i % 6), 0.0, -20.0 - 15.0 * (i / 6)));
        crowdSim.air.push_back(&planes[i]);
    }
    Place(KxVec3(), 0.0, 10.0);
    EXPECT_EQ(KXFALSE, steps.CheckCollisionPotentialAir(crowdSim, &truck, 0, nullptr));
    for (int lookAhead = 0; lookAhead < 3; ++lookAhead) {
        crowdSim.mayCollideCalls.clear();
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = 0;
        const KXBOOL mayCollide = steps.CheckCollisionPotentialAir(crowdSim, &truck, 0, nullptr);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXFALSE, mayCollide);
        EXPECT_EQ(std::string::npos, recorded.Take().find("KxArray")) << "look-ahead " << lookAhead;
        ASSERT_EQ(1u, crowdSim.mayCollideCalls.size());
        EXPECT_EQ(12u, crowdSim.mayCollideCalls[0].excluded.size()) << "look-ahead " << lookAhead;
    }
}

// Side +1 backs the truck round to face 90 degrees from where it began, then drives it
// forward round to face the opposite way; the truck ends standing still.
TEST_F(DriveTest, ThreePointTurnEndsFacingTheOtherWay)
{
    for (double side : {1.0, -1.0}) {
        const double h0 = 20.0 * deg;
        Place(KxVec3(), h0, 0.0);
        WzAutoDrive::ThreePointTurn turn;
        turn.Start(&truck, side);
        EXPECT_EQ(WzAutoDrive::ThreePointTurn::STATE_REVERSING, turn.state);
        double headingAtForward = 0.0;
        double leastZAlongStart = 0.0;  // the first leg backs away from the starting direction
        const KxVec3 f0 = truck.GetAttitude().GetForwardVector();
        int n = 0;
        for (; n < 4000 && turn.Accomplished() != KXTRUE; ++n) {
            const int before = turn.state;
            turn.Drive(&truck);
            if (before == 0 && turn.state == 1) {
                headingAtForward = truck.GetAttitude().h();
            }
            KxVec3 pathOffset;
            int pathIndex = 0;
            truck.Prop().SetWhoIsInControl(WZCONTROLLER_AUTODRIVE);
            truck.Prop().Move(pathOffset, pathIndex, KXFALSE, 0, nullptr, KXFALSE, 0.025);
            const KxVec3 &p = truck.GetPosition();
            leastZAlongStart = std::min(leastZAlongStart, p.x * f0.x + p.z * f0.z);
        }
        ASSERT_EQ(KXTRUE, turn.Accomplished()) << side;
        EXPECT_NEAR(0.0, HeadingDiff(headingAtForward, h0 + side * 90.0 * deg), 1.5 * deg) << side;
        EXPECT_NEAR(0.0, HeadingDiff(truck.GetAttitude().h(), h0 + 180.0 * deg), 1.5 * deg) << side;
        EXPECT_LT(leastZAlongStart, -1.0) << side;
        EXPECT_LT(truck.Prop().GetVelocity(), 1e-6) << side;
    }
}

// Alignment backs when the goal line is met behind the truck, and reports the lateral and
// heading errors with their signs.
TEST_F(DriveTest, AlignmentChoosesItsDirectionAndMeasuresItsErrors)
{
    const struct {
        const char *what;
        KxVec3 goal;
        double goalHeading;
        KXBOOL reverse;
        double lateral, heading;  // after one step
    } cases[] = {
        {"goal line crossed ahead", KxVec3(0.0, 0.0, 20.0), 90.0 * deg, KXFALSE, -20.0, 90.0 * deg},
        {"goal line crossed behind", KxVec3(0.0, 0.0, -20.0), -90.0 * deg, KXTRUE, -20.0, -90.0 * deg},
        {"parallel line to the left", KxVec3(-3.0, 0.0, 20.0), 0.0, KXFALSE, 3.0, 0.0},
        {"parallel line to the right", KxVec3(2.0, 0.0, 20.0), 0.0, KXFALSE, -2.0, 0.0},
    };
    for (const auto &c : cases) {
        Place(KxVec3(), 0.0, 0.0);
        WzAutoDrive::Align align;
        align.Start(&truck, 4.0, c.goal, c.goalHeading);
        EXPECT_EQ(c.reverse, align.reverse) << c.what;
        EXPECT_EQ(KXFALSE, align.stopAtGoal);
        align.Drive(&truck);
        EXPECT_NEAR(c.lateral, align.lateralError, 1e-9) << c.what;
        EXPECT_NEAR(c.heading, align.headingError, 1e-9) << c.what;
    }
}

// A truck driving to a standing airplane, both outside radii 5 m: it cruises, brakes to a
// stop short of the airplane, and the driver is done (and dropped) once the truck stands
// less than 15 m from it.
TEST_F(DriveTest, TruckDrivesToAnAirplaneAndGivesUpItsDriver)
{
    WzGround plane;
    DefineObject(plane, 5.0, KxVec3(40.0, 0.0, 150.0));
    sim.air.push_back(&plane);

    auto *drive = new WzAutoDriveToObject;
    sim.currentTime = 3.5;
    drive->SetUp(&sim, &truck, &plane);
    EXPECT_EQ(3.5, drive->startTime);
    EXPECT_EQ((int)plane.SearchKey(), drive->GetGoalObjKey());
    truck.PushAutoDrive(drive);
    EXPECT_EQ(KXTRUE, truck.IsAutoDrivingTo(&plane));

    double topSpeed = 0.0, nearest = 1e9;
    int steps = 0;
    for (; steps < 4000 && truck.GetNumAutoDrive() > 0; ++steps) {
        DriveStep(sim, truck);
        topSpeed = std::max(topSpeed, truck.Prop().GetVelocity());
        nearest = std::min(nearest, (plane.GetPosition() - truck.GetPosition()).GetLength());
        EXPECT_EQ(WZCONTROLLER_AUTODRIVE, truck.Prop().GetWhoIsInControl());
    }
    EXPECT_EQ(0, truck.GetNumAutoDrive());  // done and deleted
    const double d = (plane.GetPosition() - truck.GetPosition()).GetLength();
    EXPECT_LT(d, 15.0);
    EXPECT_GT(nearest, 9.9);   // never within both radii, but for the motion of the step it stops in
    EXPECT_GT(topSpeed, 8.5);  // beyond the stable speed: only full speed, on a straight line, gives that
    EXPECT_LT(truck.Prop().GetVelocity(), KxTolerance);
}

TEST_F(DriveTest, DriverThatDoesNotStopIsNeverDone)
{
    WzGround plane;
    DefineObject(plane, 5.0, KxVec3(0.0, 0.0, 60.0));
    sim.air.push_back(&plane);
    auto *drive = new WzAutoDriveToObject;
    drive->SetUp(&sim, &truck, &plane);
    drive->dontStop = KXTRUE;
    truck.PushAutoDrive(drive);
    DriveUntilDone(sim, truck, 1600);  // 40 s
    ASSERT_EQ(1, truck.GetNumAutoDrive());
    EXPECT_LT((plane.GetPosition() - truck.GetPosition()).GetLength(), 15.0);
    EXPECT_LT(truck.Prop().GetVelocity(), KxTolerance);
    EXPECT_EQ(KXFALSE, drive->ObjectiveAccomplished(sim, &truck));
}

// A driver whose goal has gone leaves the controls as they are and is never done.
TEST_F(DriveTest, MissingGoalLeavesTheControlsAlone)
{
    auto *drive = new WzAutoDriveToObject;
    WzGround gone;
    drive->SetUp(&sim, &truck, &gone);  // not in the flight
    truck.PushAutoDrive(drive);
    Place(KxVec3(), 0.0, 4.0);
    truck.Prop().SetDesiredSpeed(4.0);
    truck.Prop().SetBrake(0.0);
    truck.DefaultControl(sim, 0.025);
    EXPECT_EQ(4.0, truck.Prop().GetDesiredSpeed());
    EXPECT_EQ(0.0, truck.Prop().GetBrake());
    EXPECT_EQ(1, truck.GetNumAutoDrive());
    EXPECT_EQ(KXFALSE, drive->ObjectiveAccomplished(sim, &truck));
}

// The truck holds while the object it waits for stands within twice both radii (20 m); the
// hold ends for good when that object leaves or dies.
TEST_F(DriveTest, HoldsForAnObjectUntilItGoes)
{
    WzGround plane, holder;
    DefineObject(plane, 5.0, KxVec3(0.0, 0.0, 100.0));
    DefineObject(holder, 5.0, KxVec3(15.0, 0.0, 0.0));
    sim.air = {&plane, &holder};
    auto *drive = new WzAutoDriveToObject;
    drive->SetUp(&sim, &truck, &plane);
    drive->holdUntil.SetHoldUntilThisObjectGoesAway(&holder);
    truck.PushAutoDrive(drive);

    for (int i = 0; i < 200; ++i) {
        DriveStep(sim, truck);
    }
    EXPECT_LT(truck.GetPosition().GetLength(), 1e-9);
    EXPECT_EQ(1.0, truck.Prop().GetBrake());
    EXPECT_EQ((int)holder.SearchKey(), drive->holdUntil.holdForObjKey);

    const struct {
        const char *what;
        KxVec3 holderAt;
        bool dies;
    } ways[] = {{"moved away", KxVec3(25.0, 0.0, 0.0), false}, {"destroyed where it stands", KxVec3(15.0, 0.0, 0.0), true}};
    for (const auto &w : ways) {
        WzGround t2;
        DefineTruck(t2);
        WzGround h2;
        DefineObject(h2, 5.0, KxVec3(15.0, 0.0, 0.0));
        sim.air = {&plane, &h2};
        WzAutoDriveToObject d2;
        d2.SetUp(&sim, &t2, &plane);
        d2.holdUntil.SetHoldUntilThisObjectGoesAway(&h2);
        d2.Control(sim, &t2);
        EXPECT_EQ(1.0, t2.Prop().GetBrake()) << w.what;
        h2.Settle(w.holderAt);
        if (w.dies) {
            h2.Prop().SetState(WZGNDDEAD);
        }
        d2.Control(sim, &t2);
        EXPECT_EQ(-1, d2.holdUntil.holdForObjKey) << w.what;
        EXPECT_EQ(0.0, t2.Prop().GetBrake()) << w.what;
        EXPECT_GT(t2.Prop().GetDesiredSpeed(), 0.0) << w.what;
        h2.Settle(KxVec3(15.0, 0.0, 0.0));  // back again: the hold stays ended
        h2.Prop().SetState(WZGNDALIVE);
        d2.Control(sim, &t2);
        EXPECT_EQ(0.0, t2.Prop().GetBrake()) << w.what;
    }
}

// Another airplane in the truck's way stops it for as long as it stands there.
TEST_F(DriveTest, AirplaneInTheWayStopsTheTruck)
{
    WzGround plane, blocker;
    DefineObject(plane, 5.0, KxVec3(0.0, 0.0, 200.0));
    DefineObject(blocker, 5.0, KxVec3(0.0, 0.0, 60.0));
    sim.air = {&plane, &blocker};
    auto *drive = new WzAutoDriveToObject;
    drive->SetUp(&sim, &truck, &plane);
    truck.PushAutoDrive(drive);
    double farthest = 0.0;
    for (int i = 0; i < 1200; ++i) {
        DriveStep(sim, truck);
        farthest = std::max(farthest, truck.GetPosition().z);
    }
    // It creeps up to where its probe meets the blocker's sphere, never into it.
    EXPECT_LT(farthest, 60.0 - 10.0 + 0.1);  // but for the motion of the step it stops in
    EXPECT_GT(farthest, 30.0);
    EXPECT_LT(truck.Prop().GetVelocity(), 0.5);
    ASSERT_EQ(1, truck.GetNumAutoDrive());

    blocker.Settle(KxVec3(100.0, 0.0, 60.0));
    DriveUntilDone(sim, truck, 4000);
    EXPECT_EQ(0, truck.GetNumAutoDrive());
    EXPECT_LT((plane.GetPosition() - truck.GetPosition()).GetLength(), 15.0);
}

// A truck still moving when the driver is set up brakes to a standstill first; the step after
// that only moves the state from 0 to 2. Then it drives to the point and stops on it facing
// the goal heading, and the driver is done and dropped.
TEST_F(DriveTest, TruckDrivesToAPointAndHeading)
{
    KxRecordingOutput out;
    Place(KxVec3(), 0.0, 6.0);
    const KxVec3 goal(-60.0, 0.0, 90.0);
    const double goalHeading = 90.0 * deg;
    auto *drive = new WzAutoDriveToExactPosition;
    drive->SetUp(&sim, &truck, goal, goalHeading);
    EXPECT_EQ(KXTRUE, drive->waitForStop);
    truck.PushAutoDrive(drive);

    int braking = 0;
    while (truck.Prop().GetVelocity() > KxTolerance && braking < 200) {
        DriveStep(sim, truck);
        ++braking;
        EXPECT_EQ(WzAutoDriveToExactPosition::STATE_SETUP, drive->state);
        EXPECT_EQ(1.0, truck.Prop().GetBrake());
    }
    EXPECT_GT(braking, 10);
    EXPECT_LT(braking, 200);
    const KxVec3 stoppedAt = truck.GetPosition();
    DriveStep(sim, truck);
    EXPECT_EQ(WzAutoDriveToExactPosition::STATE_DRIVING, drive->state);
    EXPECT_EQ(KXFALSE, drive->waitForStop);
    EXPECT_LT((truck.GetPosition() - stoppedAt).GetLength(), 1e-9);  // no control that step

    bool aligned = false, finalStage = false;
    int steps = 0;
    for (; steps < 8000 && truck.GetNumAutoDrive() > 0; ++steps) {
        const int state = drive->state;  // valid until the step that drops it
        aligned = aligned || state == WzAutoDriveToExactPosition::STATE_ALIGNING;
        finalStage = finalStage || state == WzAutoDriveToExactPosition::STATE_FINALALIGNMENT;
        DriveStep(sim, truck);
    }
    EXPECT_EQ(0, truck.GetNumAutoDrive());
    EXPECT_TRUE(aligned);
    EXPECT_TRUE(finalStage);
    EXPECT_LT(Horizontal(truck.GetPosition(), goal), 2.0);
    EXPECT_LT(fabs(HeadingDiff(truck.GetAttitude().h(), goalHeading)), 3.0 * deg);
    EXPECT_LT(truck.Prop().GetVelocity(), KxTolerance);
    EXPECT_NE(std::string::npos, out.Take().find("ObjectiveAccomplished Done!\n"));
}

// Sent home behind it, the truck starts with a three-point turn (3), then goes 0, 2 and on
// to the goal.
TEST_F(DriveTest, StartingWithAThreePointTurn)
{
    KxRecordingOutput out;
    Place(KxVec3(), 0.0, 0.0);
    const KxVec3 home(0.0, 0.0, -50.0);
    auto *drive = new WzAutoDriveToExactPosition;
    drive->SetUp(&sim, &truck, home, 180.0 * deg);
    drive->StartWithThreePointTurn(&sim, &truck);
    EXPECT_EQ(WzAutoDriveToExactPosition::STATE_THREEPOINTTURN, drive->state);
    EXPECT_EQ(1.0, drive->threePointTurn.side);
    truck.PushAutoDrive(drive);

    std::vector<int> states{drive->state};
    for (int i = 0; i < 8000 && truck.GetNumAutoDrive() > 0; ++i) {
        if (drive->state != states.back()) {
            states.push_back(drive->state);
        }
        DriveStep(sim, truck);
    }
    EXPECT_EQ(0, truck.GetNumAutoDrive());
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ((std::vector<int>{3, 0, 2}), std::vector<int>(states.begin(), states.begin() + 3));
    EXPECT_LT(Horizontal(truck.GetPosition(), home), 2.0);
    EXPECT_LT(fabs(HeadingDiff(truck.GetAttitude().h(), 180.0 * deg)), 3.0 * deg);
    out.Take();
}

// A goal the truck circles without reaching: the heading change adds up, printed each step,
// until it exceeds 180 degrees and the alignment takes over; a step with the goal reachable
// starts the count again.
TEST_F(DriveTest, UnreachableGoalSwitchesToAlignmentAfterHalfATurn)
{
    KxRecordingOutput out;
    const double v = 7.0, r = v / (30.0 * deg);
    const KxVec3 goal(0.0, 0.0, 0.0);
    // The truck on a circle of radius r round the goal, the goal at the centre of its
    // right-hand turning circle (x + cos h r, z + sin h r).
    auto placeOnCircle = [&](double h) { Place(KxVec3(goal.x - cos(h) * r, 0.0, goal.z - sin(h) * r), h, v); };
    placeOnCircle(0.0);
    WzAutoDriveToExactPosition drive;
    drive.SetUp(&sim, &truck, goal, 0.0);
    drive.waitForStop = KXFALSE;
    drive.state = WzAutoDriveToExactPosition::STATE_DRIVING;

    std::string printed;
    for (int k = 1; k <= 7; ++k) {
        placeOnCircle(25.0 * deg * k);
        drive.Control(sim, &truck);
        EXPECT_EQ(WzAutoDriveToExactPosition::STATE_DRIVING, drive.state) << k;
        EXPECT_NEAR(25.0 * deg * k, drive.unreachableTurnTotal, 1e-9) << k;
    }
    printed = out.Take();
    EXPECT_NE(std::string::npos, printed.find("Unreachable!! 25.000000 deg\n"));
    EXPECT_NE(std::string::npos, printed.find("Unreachable!! 175.000000 deg\n"));
    placeOnCircle(25.0 * deg * 8);
    drive.Control(sim, &truck);
    EXPECT_EQ(WzAutoDriveToExactPosition::STATE_ALIGNING, drive.state);
    EXPECT_NE(std::string::npos, out.Take().find("Unreachable!! 200.000000 deg\n"));

    // Reachable once: the total starts again.
    drive.state = WzAutoDriveToExactPosition::STATE_DRIVING;
    Place(KxVec3(0.0, 0.0, -100.0), 0.0, v);
    drive.Control(sim, &truck);
    EXPECT_EQ(0.0, drive.unreachableTurnTotal);
}

// From aligning (4) to the final alignment (5) within 1 m and 2 degrees, in the same step;
// from 5 to arrived (6) below 2 m/s, within 2 m and about 3 degrees.
TEST_F(DriveTest, AlignmentAndArrivalThresholds)
{
    const struct {
        double lateral, headingErrorDeg;
        int after;
    } toFinal[] = {{0.9, 1.9, WzAutoDriveToExactPosition::STATE_FINALALIGNMENT},
                   {-0.9, -1.9, WzAutoDriveToExactPosition::STATE_FINALALIGNMENT},
                   {1.1, 1.9, WzAutoDriveToExactPosition::STATE_ALIGNING},
                   {0.9, 2.1, WzAutoDriveToExactPosition::STATE_ALIGNING}};
    for (const auto &c : toFinal) {
        // Goal line along +z through x = 0, far ahead; the truck stands off it by lateral and
        // faces the goal heading minus the error.
        const KxVec3 goal(0.0, 0.0, 100.0);
        Place(KxVec3(c.lateral, 0.0, 0.0), -c.headingErrorDeg * deg, 3.0);
        WzAutoDriveToExactPosition drive;
        drive.SetUp(&sim, &truck, goal, 0.0);
        drive.waitForStop = KXFALSE;
        drive.state = WzAutoDriveToExactPosition::STATE_ALIGNING;
        drive.align.Start(&truck, 3.0, goal, 0.0);
        drive.Control(sim, &truck);
        EXPECT_EQ(c.after, drive.state) << c.lateral << " " << c.headingErrorDeg;
        EXPECT_NEAR(c.lateral, drive.align.lateralError, 1e-9);
        EXPECT_NEAR(c.headingErrorDeg * deg, drive.align.headingError, 1e-9);
        EXPECT_EQ(c.after == WzAutoDriveToExactPosition::STATE_FINALALIGNMENT ? KXTRUE : KXFALSE, drive.align.stopAtGoal);
    }

    const struct {
        double v, distance, headingDeg;
        int after;
    } toArrived[] = {{1.9, 1.9, 2.9, WzAutoDriveToExactPosition::STATE_ARRIVED},
                     {2.1, 1.9, 2.9, WzAutoDriveToExactPosition::STATE_FINALALIGNMENT},
                     {1.9, 2.1, 2.9, WzAutoDriveToExactPosition::STATE_FINALALIGNMENT},
                     {1.9, 1.9, 3.1, WzAutoDriveToExactPosition::STATE_FINALALIGNMENT}};
    for (const auto &c : toArrived) {
        const KxVec3 goal(0.0, 0.0, 0.0);
        Place(KxVec3(0.0, 0.0, -c.distance), c.headingDeg * deg, c.v);
        WzAutoDriveToExactPosition drive;
        drive.SetUp(&sim, &truck, goal, 0.0);
        drive.waitForStop = KXFALSE;
        drive.state = WzAutoDriveToExactPosition::STATE_FINALALIGNMENT;
        drive.align.Start(&truck, 3.0, goal, 0.0);
        drive.align.stopAtGoal = KXTRUE;
        drive.Control(sim, &truck);
        EXPECT_EQ(c.after, drive.state) << c.v << " " << c.distance << " " << c.headingDeg;
        EXPECT_EQ(KXFALSE, drive.ObjectiveAccomplished(sim, &truck));  // still moving
    }
}

// The object to leave out of the collision test is ignored until the truck is clear of it.
TEST_F(DriveTest, ExcludedObjectIsIgnoredUntilTheTruckIsClear)
{
    KxRecordingOutput out;
    WzGround plane;
    DefineObject(plane, 5.0, KxVec3(0.0, 0.0, 8.0));  // parked right in front of the truck
    sim.air = {&plane};
    auto *drive = new WzAutoDriveToExactPosition;
    drive->SetUp(&sim, &truck, KxVec3(0.0, 0.0, -60.0), 180.0 * deg);
    drive->StartWithThreePointTurn(&sim, &truck);
    drive->ExcludeFromCollisionTest(&plane);
    EXPECT_EQ((int)plane.SearchKey(), drive->excludedObjKey);
    truck.PushAutoDrive(drive);
    for (int i = 0; i < 8000 && truck.GetNumAutoDrive() > 0 && drive->excludedObjKey >= 0; ++i) {
        DriveStep(sim, truck);
    }
    ASSERT_EQ(1, truck.GetNumAutoDrive());
    EXPECT_EQ(-1, drive->excludedObjKey);
    EXPECT_GT((plane.GetPosition() - truck.GetPosition()).GetLength(), 10.0);
    EXPECT_NE(std::string::npos, out.Take().find("Cleared of the excluded object.\n"));

    // Without the exclusion, the same start is stopped by the airplane at once.
    WzGround t2;
    DefineTruck(t2);
    WzAutoDriveToExactPosition d2;
    d2.SetUp(&sim, &t2, KxVec3(0.0, 0.0, -60.0), 180.0 * deg);
    d2.StartWithThreePointTurn(&sim, &t2);
    t2.Prop().SetRelativeVelocity(KxVec3(0.0, 0.0, 0.0));
    d2.waitForStop = KXFALSE;
    // Probe right at the truck: the plane, 8 m away, is within both radii.
    d2.Control(sim, &t2);
    EXPECT_EQ(1.0, t2.Prop().GetBrake());
    EXPECT_EQ(WzAutoDriveToExactPosition::STATE_THREEPOINTTURN, d2.state);
    out.Take();
}

}  // namespace
