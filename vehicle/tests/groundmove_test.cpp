/*
 * Checks how a ground object moves and answers its controls: driving, drifting, following a path,
 * carrying cargo, lying on a slope, choosing a weapon and taking damage. Most tests set the
 * probe's members directly, make one Move step or call a single routine, and compare the outcome
 * with figures worked out by hand. Relative velocity is in the object's own axes with +z ahead,
 * and a positive turn rate goes left, toward -x. Where a fixture object is shared between table
 * rows, a row inherits whatever it does not set again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/tests/fakelookup.h"
#include "app/wzflightcontrol.h"
#include "app/wzflightrecord.h"
#include "base/kxtolerance.h"
#include "vehicle/tests/groundprobe.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/tests/testunits.h"

namespace {

// A vehicle of the driving tests: 2 m/s² forward, 1 m/s² backward, 5 m/s² of brake, full
// turn rate of 0.5 rad/s from 5 m/s.
class Driving : public ::testing::Test {
protected:
    void SetUp() override
    {
        car.maxAccel = 2.0;
        car.maxAccelReverse = 1.0;
        car.maxBrake = 5.0;
        car.maxRotation = 0.5;
        car.minimumManeuvableSpeed = 5.0;
        car.maxSpeed = 10.0;
        car.wheelRadius = 0.5;
        // Move takes the drive controls only for an object under a user's or an autodrive's
        // control, so without this line the desired speed and the steering would have no effect.
        car.SetWhoIsInControl(WZCONTROLLER_USER);
    }
    // One Move without path points, so that only the drive controls act. The path's offset and
    // index are required arguments and are dropped here.
    void Step(const double &dt)
    {
        KxVec3 offset;
        int index = 0;
        car.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, dt);
    }

    GroundProbe car;
};

// The speed first goes toward the desired speed and the brake then pulls it toward 0, never past
// it. With v0 and desired speed both 5 and half brake, 5 - 0.5 x 5 x 1 = 2.5 remains; braking
// before accelerating would end at 4.5. In the second row the gain of 0.05 is smaller than the
// brake's 0.125, so the vehicle stands.
TEST_F(Driving, SpeedFollowsTheDesiredSpeedAndTheBrake)
{
    const struct {
        double v0, desired, brake, dt, speed;
    } cases[] = {
        {0.0, 10.0, 0.0, 0.025, 0.05},   // 2 m/s² for 0.025 s
        {0.0, 10.0, 1.0, 0.025, 0.0},    // the brake's 0.125 m/s exceeds the speed
        {9.99, 10.0, 0.0, 0.025, 10.0},  // the step would overshoot: the desired speed
        {0.0, -3.0, 0.0, 0.1, -0.1},     // backward at 1 m/s²
        {5.0, 0.0, 0.0, 1.0, 4.0},       // slowing to 0 at the backward rate
        {5.0, 5.0, 0.5, 1.0, 2.5},       // brake 0.5 x 5 m/s² for 1 s
        {-5.0, -5.0, 0.5, 1.0, -2.5},    // the brake slows a reversing vehicle toward 0
        {-1.0, -1.0, 1.0, 1.0, 0.0},
    };
    for (const auto &c : cases) {
        car.velocity = KxVec3(0.0, 0.0, c.v0);
        car.desiredSpeed = c.desired;
        car.brake = c.brake;
        // Back to the origin for each row, so that z is the distance of this one step.
        car.SetPosition(KxVec3(0.0, 0.0, 0.0));
        Step(c.dt);
        EXPECT_NEAR(c.speed, car.GetRelativeVelocity().z, 1e-12) << c.v0 << " -> " << c.desired;
        EXPECT_NEAR(c.speed * c.dt, car.GetPosition().z, 1e-12) << "moved with the new speed";
        // Static means a speed below KxTolerance after the step, so the two rows that end at 0
        // must report it although their desired speed is not 0.
        EXPECT_EQ(fabs(c.speed) >= KxTolerance ? KXFALSE : KXTRUE, car.IsStatic());
    }
}

// The rate is maxRotation x steering x speed / minimumManeuvableSpeed, with the last quotient
// limited to 1. At 2.5 m/s that is 0.5 x 1 x 2.5 / 5 = 0.25 rad/s. The direction comes from the
// sign of the velocity's z and not from the speed argument, which is why the table gives both.
TEST_F(Driving, TurnRateGrowsWithSpeedUpToTheFullRateAndReversesBackward)
{
    const struct {
        double vz, steering, speed, rate;
    } cases[] = {
        {10.0, 1.0, 10.0, 0.5},                              // above the least manoeuvring speed: full rate
        {10.0, 1.0, 5.0, 0.5},                               // at it: in proportion, which is the full rate
        {10.0, 1.0, 2.5, 0.25},                              // below it: in proportion
        {10.0, -0.5, 10.0, -0.25}, {-3.0, 1.0, 10.0, -0.5},  // going backward turns the other way
        {0.0, 1.0, 10.0, -0.5},                              // z not above 0 counts as backward
        {10.0, 1.0, 0.0, 0.0},                               // standing: no turn
    };
    for (const auto &c : cases) {
        car.velocity = KxVec3(0.0, 0.0, c.vz);
        EXPECT_NEAR(c.rate, car.CalculateTurnRate(c.steering, c.speed), 1e-12) << c.vz << " " << c.speed;
    }
    car.velocity = KxVec3(0.0, 0.0, 2.5);
    // This variant takes the speed from the velocity itself: 2.5 m/s is half the least manoeuvring
    // speed and gives half the full rate.
    EXPECT_NEAR(0.25, car.CalculateCurrentTurnRate(1.0), 1e-12);
    car.velocity = KxVec3(0.0, 0.0, 0.0);
    EXPECT_EQ(0.0, car.CalculateCurrentTurnRate(1.0));
    EXPECT_NEAR(2.5, car.CalculateBrakeAcceleration(0.5), 1e-12);
}

// At 8 m/s the full rate of 0.5 rad/s holds, so 0.1 s turns the heading by 0.05 rad. At 0 the
// direction would count as backward, but a speed of 0 makes the rate 0 as well.
TEST_F(Driving, SteeringTurnsForwardAndBackwardOppositeWays)
{
    const struct {
        double speed, headingChange;
    } cases[] = {{8.0, 0.5 * 0.1}, {-8.0, -0.5 * 0.1}, {0.0, 0.0}};
    for (const auto &c : cases) {
        car.SetAttitude(KxAtt3(0.0, 0.0, 0.0));
        car.velocity = KxVec3(0.0, 0.0, c.speed);
        // Equal to the current speed, so that the step turns the vehicle without speeding it up or
        // slowing it down.
        car.desiredSpeed = c.speed;
        car.steering = 1.0;
        Step(0.1);
        EXPECT_NEAR(c.headingChange, car.GetAttitude().h(), 1e-12) << c.speed;
        EXPECT_EQ(KXFALSE, car.IsDrifting());
    }
}

// The speed at which drifting starts falls from the straight-line limit to the turning limit as
// the steering grows: 20 - (20 - 5) x 0.2 = 17 m/s. At 10 m/s only full steering, with its
// threshold of 5, lets the vehicle slide.
TEST_F(Driving, FastTurnsDriftTheVelocityBehindTheBody)
{
    car.maxStableSpeed = 5.0;
    car.maxStableSpeedStraight = 20.0;
    const struct {
        double steering;
        KXBOOL drifting;
    } cases[] = {{1.0, KXTRUE}, {0.2, KXFALSE}, {0.0, KXFALSE}};  // thresholds 5, 17 and 20 m/s
    for (const auto &c : cases) {
        car.velocity = KxVec3(0.0, 0.0, 10.0);
        car.desiredSpeed = 10.0;
        car.steering = c.steering;
        Step(0.1);
        EXPECT_EQ(c.drifting, car.IsDrifting()) << c.steering;
        const KxVec3 v = car.GetRelativeVelocity();
        if (c.drifting == KXTRUE) {
            // The body turned by rotation x dt while the velocity kept its direction in the world,
            // so in body axes the velocity is turned back by that angle. With 0.5 rad/s and 0.1 s,
            // a is -0.05 and v.x is about +0.5: after a left turn the vehicle slides to its right,
            // at an unchanged 10 m/s.
            const double a = -car.GetRotation() * 0.1;
            EXPECT_NEAR(-sin(a) * 10.0, v.x, 1e-12);
            EXPECT_NEAR(cos(a) * 10.0, v.z, 1e-12);
        } else {
            EXPECT_EQ(0.0, v.x);
            EXPECT_NEAR(10.0, v.z, 1e-12);
        }
    }
}

// The rows build on each other, as the aim is not reset. The pitch goes 0 + 0.5 x 2 x 0.25 = 0.25,
// then 0.75, then 1.25 held at 1.0, then 1.0 - 2.0 held at 0.0. The heading goes to 0.25 and back
// to 0. Changing the order of the rows changes the expected values.
TEST_F(Driving, AimInputsSlewTheAaaAimWithinItsPitchLimits)
{
    car.aimRotationSpeed = 1.0;
    car.aimPitchSpeed = 2.0;
    car.aaaMinPitch = 0.0;
    car.aaaMaxPitch = 1.0;
    const struct {
        double headingInput, pitchInput, heading, pitch;
        KXBOOL sync;
    } cases[] = {
        {1.0, 0.5, 0.25, 0.25, KXFALSE},
        {-1.0, 1.0, 0.0, 0.75, KXTRUE},
        {0.0, 1.0, 0.0, 1.0, KXTRUE},    // held at the highest pitch
        {0.0, -4.0, 0.0, 0.0, KXFALSE},  // and at the lowest
    };
    for (const auto &c : cases) {
        car.aimHeadingInput = c.headingInput;
        car.aimPitchInput = c.pitchInput;
        car.syncAaaSam = c.sync;
        // A heading of 3.0 marks an untouched SAM aim. With syncAaaSam on, the step overwrites it
        // with the AAA aim; otherwise it must still read 3.0.
        car.samAim = KxAtt3(3.0, 0.0, 0.0);
        Step(0.25);
        EXPECT_NEAR(c.heading, car.GetAaaAim().h(), 1e-12);
        EXPECT_NEAR(c.pitch, car.GetAaaAim().p(), 1e-12);
        EXPECT_EQ(c.sync == KXTRUE ? c.heading : 3.0, car.GetSamAim().h());
    }
}

// The same desired speed is ignored under the default controller and followed under the autodrive,
// where 2 m/s² for 1 s gives 2 m/s.
TEST_F(Driving, OnlyADrivenObjectTakesItsDriveControls)
{
    car.SetWhoIsInControl(WZCONTROLLER_DEFAULT);
    car.desiredSpeed = 10.0;
    Step(1.0);
    EXPECT_EQ(0.0, car.GetRelativeVelocity().z);
    EXPECT_EQ(KXTRUE, car.IsStatic());
    car.SetWhoIsInControl(WZCONTROLLER_AUTODRIVE);
    Step(1.0);
    EXPECT_NEAR(2.0, car.GetRelativeVelocity().z, 1e-12);
}

// In 0.2 s the heading changes by 0.5 x 0.2 = 0.1 and the bank by 0.2 x 0.2 = 0.04. A door covers
// at most 2 x 0.2 = 0.4, which takes the rear door from 0.5 to its command of 0.1. The turret
// turns 1.0 x 0.2 = 0.2 and pitches 0.1 x 0.2 = 0.02 toward its aim.
TEST(GroundMotion, ConstantRatesWheelsDoorsAndTurrets)
{
    GroundProbe radar;
    radar.constHeadingRate = 0.5;
    radar.constBankRate = 0.2;
    radar.wheelRadius = 0.5;
    radar.leftDoorCommand = 1.0;
    radar.rearDoorCommand = 0.1;
    radar.rearDoor = 0.5;
    radar.SetNumTurret(1);
    radar.turretProp[0].headingRate = 1.0;
    radar.turretProp[0].pitchRate = 0.1;
    radar.GetTurretState(0).aimHeading = 0.3;
    radar.GetTurretState(0).aimPitch = -1.0;

    KxVec3 offset;
    int index = 0;
    radar.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 0.2);
    EXPECT_EQ(KXFALSE, radar.IsStatic()) << "a constant rotation moves it";
    // Built with the attitude's own operations, yaw before bank, instead of written as plain
    // angles.
    KxAtt3 expected(0.0, 0.0, 0.0);
    expected.YawLeft(0.1);
    expected.AddB(0.04);
    EXPECT_NEAR(expected.h(), radar.GetAttitude().h(), 1e-12);
    EXPECT_NEAR(expected.b(), radar.GetAttitude().b(), 1e-12);
    KxVec3 moved;
    // The 0.0 transforms a direction, so the translation stays out of the result.
    radar.GetMatrix().Mul(moved, KxVec3(0.0, 0.0, 1.0), 0.0);
    EXPECT_NEAR(radar.GetAttitude().GetForwardVector().x, moved.x, 1e-12) << "the matrices follow";
    EXPECT_NEAR(0.4, radar.leftDoor, 1e-12) << "2 per second";
    EXPECT_NEAR(0.1, radar.rearDoor, 1e-12) << "stops on its command";
    EXPECT_NEAR(0.2, radar.GetTurretState(0).heading, 1e-12);
    EXPECT_NEAR(-0.02, radar.GetTurretState(0).pitch, 1e-12);
    // A second full step would bring the turret to 0.4, but its aim is at 0.3 and it must stop
    // there.
    radar.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 0.2);
    EXPECT_NEAR(0.3, radar.GetTurretState(0).heading, 1e-12) << "never past its aim";

    GroundProbe truck;
    truck.wheelRadius = 0.5;
    truck.SetRelativeVelocity(KxVec3(0.0, 0.0, 2.0));
    truck.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 0.5);
    // Rolling 2 m/s x 0.5 s = 1 m on a wheel of 0.5 m radius is 2 rad, counted negative when going
    // forward.
    EXPECT_NEAR(-2.0, truck.wheelAngle, 1e-12);
    EXPECT_NEAR(1.0, truck.GetPosition().z, 1e-12);

    // Without velocity, rates or a driver a step must leave the object where it is and report it
    // as static.
    GroundProbe still;
    still.SetPosition(KxVec3(1.0, 2.0, 3.0));
    still.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 0.5);
    EXPECT_EQ(KXTRUE, still.IsStatic());
    EXPECT_EQ(1.0, still.GetPosition().x);
    EXPECT_EQ(3.0, still.GetPosition().z);
}

// The velocity of 5 m/s is set but must not move the object, because its carrier places it.
// InitializeState clears the piggyback flag, so a reset object moves on its own again.
TEST(GroundMotion, AnObjectOnItsCarriersPathDoesNotMoveByItself)
{
    GroundProbe jeep;
    jeep.SetRelativeVelocity(KxVec3(0.0, 0.0, 5.0));
    jeep.SetPiggyBack(KXTRUE);
    KxVec3 offset;
    int index = 0;
    jeep.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 1.0);
    EXPECT_EQ(0.0, jeep.GetPosition().z);
    EXPECT_EQ(KXTRUE, jeep.IsStatic());
    jeep.InitializeState();
    EXPECT_EQ(KXFALSE, jeep.IsPiggyBack());
}

// A carrier steaming at 10 m/s with a truck on its deck.
class CarrierMotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ship.maxSpeed = 10.0;
        ship.SetPositionAndAttitude(KxVec3(100.0, 0.0, 0.0), KxAtt3(30.0 * deg, 0.0, 0.0));
        ship.SetRelativeVelocity(KxVec3(0.0, 0.0, 10.0));
        carrier = new WzAircraftCarrierProperty;
        ship.SetAircraftCarrierProperty(carrier);
        ship.SetOwner(sim.AddGroundProperty(ship, 1));
        WzGround *t = sim.AddGroundProperty(truck, 2);
        truck.SetOwner(t);
        // The truck has to be on the deck before it is loaded, because the tests expect it to keep
        // that spot relative to the ship.
        truck.SetPosition(OnDeck());
        // A failing ASSERT in SetUp makes the test body be skipped, so no test runs with an empty
        // deck.
        ASSERT_EQ(KXTRUE, carrier->LoadGround(t, sim));
    }
    // Worked out from the ship's matrix at the time of the call, so it gives where the truck
    // belongs after any movement of the ship.
    KxVec3 OnDeck(void) const
    {
        KxVec3 w;
        ship.GetMatrix().Mul(w, deckSpot, 1.0);
        return w;
    }

    FakeLookup sim;
    GroundProbe ship, truck;
    WzAircraftCarrierProperty *carrier = nullptr;  // owned by the ship
    const KxVec3 deckSpot = KxVec3(5.0, 18.0, -40.0);
};

// The carrier is shared by the rows, so its timer carries on: 599 after the first second, 598
// after the second even though the ship stands still, and still 598 in the last row, where a path
// steers the ship.
TEST_F(CarrierMotion, TheCargoMovesWithTheShipAndAShipWithoutAPathCruises)
{
    const KxVec3 path[2] = {KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 5000.0)};
    const struct {
        double speed;
        int nPath;
        double timerLeft;  // the cruise timer runs only without a path
    } cases[] = {{10.0, 0, 599.0}, {0.0, 0, 598.0}, {10.0, 2, 598.0}};
    for (const auto &c : cases) {
        ship.SetRelativeVelocity(KxVec3(0.0, 0.0, c.speed));
        const KxVec3 before = ship.GetPosition();
        KxVec3 offset;
        // Starts at the second path point; the rows without points have no use for it.
        int index = 1;
        ship.Move(offset, index, KXFALSE, c.nPath, path, KXFALSE, 1.0);
        EXPECT_NEAR(c.speed, (ship.GetPosition() - before).GetLength(), 1e-9) << c.speed << " " << c.nPath;
        EXPECT_NEAR(0.0, (truck.GetPosition() - OnDeck()).GetLength(), 1e-9) << "the truck keeps its deck spot";
        EXPECT_DOUBLE_EQ(c.timerLeft, carrier->GetManeuverTimer());
    }

    // Takes a record of the ship, shifts it by 250 m, turns it to 90 degrees and plays it back.
    // Since OnDeck follows the ship's new matrix, the check holds whatever precision the record
    // keeps.
    WzGroundRecord r;
    ship.WriteRecord(r);
    r.x += 250.0;
    r.h = (float)(90.0 * deg);
    ship.ReadbackRecord(r, 0.05, 10.0);
    EXPECT_NEAR(0.0, (truck.GetPosition() - OnDeck()).GetLength(), 1e-9) << "a replayed ship carries its cargo too";
}

TEST(GroundMotion, HuggingTheGroundLaysTheObjectOnTheOwnersPlane)
{
    const double slope = 10.0 * deg;
    // At right angles to the slope's direction (0, sin 10°, cos 10°), which climbs toward +z.
    const KxVec3 normal(0.0, cos(slope), -sin(slope));  // the ground rises toward +z
    const struct {
        double heading;
    } cases[] = {{0.0}, {30.0 * deg}, {-120.0 * deg}};
    for (const auto &c : cases) {
        GroundProbe tank;
        tank.gndFlags = WzGroundProperty::FLAG_HUGGROUND;
        // This flag makes Move lay the object on the plane. It starts 9 m up, well off a plane
        // that passes through height 5, so both height and attitude have to change.
        tank.SetOwnerGroundPlane(KxVec3(0.0, 5.0, 0.0), normal * 3.0);
        tank.SetPositionAndAttitude(KxVec3(0.0, 9.0, 0.0), KxAtt3(c.heading, 0.0, 0.0));
        tank.SetRelativeVelocity(KxVec3(0.0, 0.0, 1.0));
        KxVec3 offset;
        int index = 0;
        tank.Move(offset, index, KXFALSE, 0, nullptr, KXFALSE, 0.1);
        // The dot product with the unit normal is the distance from the plane, whichever point of
        // it the tank has driven to. The plane was handed over with a normal three times as long,
        // so the result must not depend on its length.
        EXPECT_NEAR(0.0, (tank.GetPosition() - KxVec3(0.0, 5.0, 0.0)) * normal, 1e-9) << "on the plane";
        const KxVec3 up = tank.GetAttitude().GetUpVector();
        EXPECT_NEAR(1.0, up * normal, 1e-9) << "lying flat";
        const KxVec3 f = KxAtt3(c.heading, 0.0, 0.0).GetForwardVector();
        // Takes away the part of the old forward direction that points along the normal, which
        // leaves its projection on the slope. For heading 0 the forward (0, 0, 1) becomes (0, sin
        // 10°, cos 10°) after normalizing.
        KxVec3 along = f - normal * (f * normal);
        along.Normalize();
        EXPECT_NEAR(1.0, tank.GetAttitude().GetForwardVector() * along, 1e-9) << "the old forward laid into the slope";
        KxVec3 top;
        tank.GetMatrix().Mul(top, KxVec3(0.0, 1.0, 0.0), 0.0);
        EXPECT_NEAR(1.0, top * normal, 1e-9) << "matrices rebuilt";
    }
}

// A one-point path with loop on and a 10 m/s vehicle that turns at 1 rad/s.
class MotionPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        boat.maxSpeed = 10.0;
        boat.maxRotation = 1.0;
    }
    // The offset and index belong to the fixture, so progress along the path is kept from one step
    // to the next.
    void Step(const KxVec3 *points, int n, KXBOOL loop, const double &dt = 0.05) { boat.Move(offset, index, KXFALSE, n, points, loop, dt); }

    GroundProbe boat;
    KxVec3 offset;
    int index = 0;
};

// The point is about 57 m away, 45 degrees to the left, and 400 steps of 0.05 s at 10 m/s cover
// 200 m, so the boat has ample time to arrive. The nearest approach is recorded because it keeps
// moving after reaching the point.
TEST_F(MotionPath, OnePointLoopedKeepsSteeringTowardThePoint)
{
    const KxVec3 point(-40.0, 0.0, 40.0);  // ahead and to the left
    double nearest = 1e9;
    for (int i = 0; i < 400; ++i) {
        Step(&point, 1, KXTRUE);
        const KxVec3 d = point - boat.GetPosition();
        nearest = fmin(nearest, sqrt(d.x * d.x + d.z * d.z));
        // With one looped point the index can only wrap back to 0, also at the moment the point is
        // reached.
        EXPECT_EQ(0, index);
        EXPECT_NEAR(10.0, boat.GetRelativeVelocity().z, 1e-12) << "always at the path's speed";
    }
    EXPECT_LT(nearest, sqrt(10.0)) << "it reaches the point";
    EXPECT_EQ(KXFALSE, boat.IsStatic());
}

// The turn rate is three times the bearing, held within maxRotation. At 45 degrees, 3 x 0.785 =
// 2.36 is cut to 1.0, while the last row's bearing of about 0.01 rad stays in proportion at 0.03.
TEST_F(MotionPath, BearingSetsTheTurnRateAndAnUnloopedPathEnds)
{
    const struct {
        KxVec3 point;
        double rotation;
    } cases[] = {
        {KxVec3(0.0, 50.0, 100.0), 0.0},    // straight ahead; height ignored
        {KxVec3(-100.0, 0.0, 100.0), 1.0},  // 45° left: 3 x bearing, limited
        {KxVec3(100.0, 0.0, 100.0), -1.0},  // right
        {KxVec3(-10.0, 0.0, 1000.0), 3.0 * atan2(10.0, 1000.0)},
    };
    for (const auto &c : cases) {
        GroundProbe car;
        car.maxSpeed = 10.0;
        car.maxRotation = 1.0;
        int i = 0;
        KxVec3 o;
        car.ManeuverAlongMotionPath(o, i, 1, &c.point, KXFALSE, KXFALSE);
        EXPECT_NEAR(c.rotation, car.GetRotation(), 1e-12) << c.point.x;
        EXPECT_EQ(10.0, car.GetRelativeVelocity().z);
        EXPECT_EQ(0, i);
        KxVec3 toPoint = c.point - car.GetPosition();
        // The height is taken out because the aims follow the path's horizontal direction only, as
        // the first row with its point 50 m up shows.
        toPoint.y = 0.0;
        toPoint.Normalize();
        EXPECT_NEAR(1.0, car.GetAaaAim().GetForwardVector() * toPoint, 1e-12) << "no target: the aims look along the path";
        EXPECT_EQ(car.GetAaaAim().h(), car.GetSamAim().h());
        EXPECT_EQ(car.GetAaaAim().h(), car.GetCannonAim().h());
    }

    // About 2.24 m from the boat, near enough to count as reached in the first step. The index
    // then becomes 1, equal to the number of points, which marks the end of a path that is not
    // looped.
    const KxVec3 near(1.0, 0.0, 2.0);
    Step(&near, 1, KXFALSE);
    EXPECT_EQ(1, index) << "reached, not looped";
    Step(&near, 1, KXFALSE);
    EXPECT_EQ(0.0, boat.GetRelativeVelocity().GetLength()) << "the path is done";
    EXPECT_EQ(0.0, boat.GetRotation());
    index = -3;
    Step(&near, 1, KXFALSE);
    EXPECT_EQ(1, index) << "a negative index starts at the first point";

    // Gives the boat some speed first, so that the zero afterwards must come from the call. An
    // empty path stops the object even with loop on, and the null pointer is then acceptable.
    boat.SetRelativeVelocity(KxVec3(0.0, 0.0, 4.0));
    int i = 0;
    boat.ManeuverAlongMotionPath(offset, i, 0, nullptr, KXTRUE, KXFALSE);
    EXPECT_EQ(0.0, boat.GetRelativeVelocity().GetLength()) << "no points";
}

// The offset is the object's position less the first point, with the height counted only for an
// object that can float. Moved by (500, y, -20), the second point lies at x = 500, z = 80,
// straight ahead, so no turn is needed.
TEST_F(MotionPath, TheOffsetCarriesThePathToWhereTheObjectStarts)
{
    const KxVec3 points[2] = {KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 100.0)};
    const struct {
        unsigned int flags;
        double offsetY;
    } cases[] = {{0, 0.0}, {WzGroundProperty::FLAG_CANFLOAT, 7.0}};
    for (const auto &c : cases) {
        GroundProbe o;
        o.gndFlags = c.flags;
        o.maxSpeed = 3.0;
        o.SetPosition(KxVec3(500.0, 7.0, -20.0));
        KxVec3 offset;
        int i = 1;
        // The last argument is KXTRUE here and KXFALSE in the other direct calls; it asks for the
        // offset to be set from the object's position.
        o.ManeuverAlongMotionPath(offset, i, 2, points, KXFALSE, KXTRUE);
        EXPECT_EQ(500.0, offset.x);
        EXPECT_EQ(c.offsetY, offset.y);
        EXPECT_EQ(-20.0, offset.z);
        EXPECT_NEAR(0.0, o.GetRotation(), 1e-12) << "the carried second point is straight ahead";
        EXPECT_NEAR(3.0, o.GetRelativeVelocity().GetLength(), 1e-12);
    }
}

// The point is 30 m up and 40 m ahead, so 50 m away. A speed of 10 m/s splits into 10 x 30 / 50 =
// 6 upward and 10 x 40 / 50 = 8 ahead.
TEST_F(MotionPath, AFloatingObjectClimbsTowardThePoint)
{
    const KxVec3 above(0.0, 30.0, 40.0);
    boat.gndFlags = WzGroundProperty::FLAG_CANFLOAT;
    int i = 0;
    boat.ManeuverAlongMotionPath(offset, i, 1, &above, KXFALSE, KXFALSE);
    EXPECT_NEAR(atan(0.6), boat.GetAttitude().p(), 1e-12);
    EXPECT_NEAR(0.0, boat.GetRotation(), 1e-12);
    EXPECT_NEAR(6.0, boat.GetRelativeVelocity().y, 1e-12);
    EXPECT_NEAR(8.0, boat.GetRelativeVelocity().z, 1e-12);

    GroundProbe balloon;
    // An upright floater does not turn toward its point. It keeps its heading of 90 degrees and
    // drifts there sideways, so the velocity is checked in world axes: 5 m/s becomes 3 up and 4
    // along +z.
    balloon.gndFlags = WzGroundProperty::FLAG_CANFLOAT | WzGroundProperty::FLAG_STAYUPRIGHT;
    balloon.maxSpeed = 5.0;
    balloon.SetAttitude(KxAtt3(90.0 * deg, 0.0, 0.0));
    i = 0;
    balloon.ManeuverAlongMotionPath(offset, i, 1, &above, KXFALSE, KXFALSE);
    EXPECT_EQ(0.0, balloon.GetRotation());
    KxVec3 world;
    balloon.GetVelocity(world);
    EXPECT_NEAR(0.0, world.x, 1e-12);
    EXPECT_NEAR(3.0, world.y, 1e-12);
    EXPECT_NEAR(4.0, world.z, 1e-12);
    EXPECT_NEAR(5.0, balloon.GetVelocity(), 1e-12);

    GroundProbe there;
    there.gndFlags = WzGroundProperty::FLAG_CANFLOAT;
    there.SetRelativeVelocity(KxVec3(1.0, 0.0, 0.0));
    const KxVec3 here(0.0, 0.0, 0.0);
    i = 0;
    // On the point itself there is no direction to head for, so the object must stop instead of
    // dividing by a distance of 0. The index goes to 1 and, with loop on, back to 0.
    there.ManeuverAlongMotionPath(offset, i, 1, &here, KXTRUE, KXFALSE);
    EXPECT_EQ(0.0, there.GetRelativeVelocity().GetLength()) << "standing on the point";
    EXPECT_EQ(0, i) << "advanced and wrapped";
}

// A world velocity along the object's forward direction must read as pure +z in its own axes and
// turn back into the same world vector. One GetVelocity fills in that vector, the other returns
// the speed.
TEST(GroundVelocity, WorldAndObjectAxes)
{
    GroundProbe o;
    o.SetAttitude(KxAtt3(90.0 * deg, 0.0, 0.0));
    o.SetVelocity(o.GetAttitude().GetForwardVector() * 7.0);
    EXPECT_NEAR(7.0, o.GetRelativeVelocity().z, 1e-12);
    EXPECT_NEAR(0.0, o.GetRelativeVelocity().x, 1e-12);
    KxVec3 back;
    o.GetVelocity(back);
    EXPECT_NEAR(0.0, (back - o.GetAttitude().GetForwardVector() * 7.0).GetLength(), 1e-12);
    EXPECT_NEAR(7.0, o.GetVelocity(), 1e-12);
}

// Boarding picks the first permitted choice in the order drive, gun, SAM. Cycling goes round the
// same order and skips what is not permitted, so with D | S it goes from drive straight to SAM.
// The cannon and ATM bits add no choice: with C | A boarding falls back to drive, and cycling does
// the same but returns KXFALSE.
TEST(GroundWeaponChoice, BoardingAndCyclingFollowWhatTheUserMayHandle)
{
    const unsigned int D = WzGroundProperty::USERCTRL_DRIVE, G = WzGroundProperty::USERCTRL_GUN, S = WzGroundProperty::USERCTRL_SAM;
    const unsigned int C = WzGroundProperty::USERCTRL_CANNON, A = WzGroundProperty::USERCTRL_ATM;
    const WZWEAPONTYPE drive = WZWEAPON_NULL, gun = WZWEAPON_GUN, sam = WZWEAPON_AIM9, other = WZWEAPON_B500;

    const struct {
        unsigned int control;
        WZWEAPONTYPE boarded;
    } boarding[] = {{0, drive}, {D | G | S, drive}, {G | S, gun}, {S | C, sam}, {C | A, drive}};
    for (const auto &b : boarding) {
        GroundProbe o;
        o.userControl = b.control;
        // Starts from a choice that boarding does not pick in these cases, so that even the drive
        // result must have been written by the call.
        o.weaponOfChoice = other;
        o.PrepareUserWeaponofChoice();
        EXPECT_EQ(b.boarded, o.GetWeaponOfChoice()) << b.control;
    }

    const struct {
        unsigned int control;
        WZWEAPONTYPE from, to;
        KXBOOL result;
    } cycles[] = {
        {0, gun, gun, KXFALSE},
        {C | A, gun, drive, KXFALSE},
        {D, gun, drive, KXTRUE},
        {G | C, drive, gun, KXTRUE},
        {S, drive, sam, KXTRUE},
        {D | G, drive, gun, KXTRUE},
        {D | G, other, gun, KXTRUE},
        {D | G, gun, drive, KXTRUE},
        {D | G, sam, drive, KXTRUE},
        {D | S, sam, drive, KXTRUE},
        {D | S, drive, sam, KXTRUE},
        {D | S, gun, sam, KXTRUE},
        {G | S, gun, sam, KXTRUE},
        {G | S, sam, gun, KXTRUE},
        {G | S, drive, gun, KXTRUE},
        {D | G | S, drive, gun, KXTRUE},
        {D | G | S, gun, sam, KXTRUE},
        {D | G | S, sam, drive, KXTRUE},
        {D | G | S | A, other, gun, KXTRUE},
    };
    for (const auto &c : cycles) {
        GroundProbe o;
        o.userControl = c.control;
        o.weaponOfChoice = c.from;
        EXPECT_EQ(c.result, o.CycleWeaponOfChoiceByUser()) << c.control << " from " << c.from;
        EXPECT_EQ(c.to, o.GetWeaponOfChoice()) << c.control << " from " << c.from;
    }
}

// The desired speed is throttle x maxSpeed, 0.5 x 20 = 10. A reverser above 0 takes over from the
// throttle: in the third row it gives -0.5 x 4 = -2 and the acceleration input becomes 0. A choice
// that is neither drive nor gun, such as WZWEAPON_B500, works the SAM trigger.
TEST(GroundControls, TheUsersControlsDriveAimAndFireByTheWeaponOfChoice)
{
    const WZWEAPONTYPE drive = WZWEAPON_NULL, gun = WZWEAPON_GUN, sam = WZWEAPON_AIM9;
    const struct {
        WZWEAPONTYPE choice;
        double throttle, reverser;
        double desiredSpeed, accel, reverse;
        double steering, aimHeading, aimPitch;
        KXBOOL aaa, samTrigger;
    } cases[] = {
        {drive, 0.5, 0.0, 10.0, 0.5, 0.0, 0.3, 0.0, 0.0, KXFALSE, KXFALSE},  // the aileron steers, no aim, nothing fires
        {gun, 0.5, 0.0, 10.0, 0.5, 0.0, -0.2, 0.3, 0.4, KXTRUE, KXFALSE},    // the rudder steers, the stick aims
        {sam, 1.0, 0.5, -2.0, 0.0, 0.5, -0.2, 0.3, 0.4, KXFALSE, KXTRUE},    // the reverser drives backward
        {WZWEAPON_B500, 0.0, 0.0, 0.0, 0.0, 0.0, -0.2, 0.3, 0.4, KXFALSE, KXTRUE},
    };
    for (const auto &c : cases) {
        GroundProbe o;
        o.maxSpeed = 20.0;
        o.maxSpeedReverse = 4.0;
        o.weaponOfChoice = c.choice;
        // A value that no row expects, so the 0.0 of the drive row shows that old aim inputs are
        // cleared and not just left alone.
        o.aimHeadingInput = o.aimPitchInput = 9.0;
        WzFlightControl ctl;
        ctl.ctlThrottle = c.throttle;
        ctl.ctlThrustReverser = c.reverser;
        ctl.ctlBrake = 0.25;
        ctl.ctlAileron = 0.3;
        ctl.ctlRudder = -0.2;
        ctl.ctlElevator = 0.4;
        // Left and rear doors are commanded and the right one is not, so a mix-up between the
        // doors would show.
        ctl.ctlLeftDoor = 1.0;
        ctl.ctlRearDoor = 1.0;
        // Held down in all the rows, which leaves the weapon of choice to decide what fires.
        ctl.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON] = KXTRUE;
        o.ApplyControl(ctl, 0);
        EXPECT_EQ(WZCONTROLLER_USER, o.GetWhoIsInControl());
        EXPECT_EQ(c.desiredSpeed, o.desiredSpeed) << c.choice;
        EXPECT_EQ(c.accel, o.accel) << c.choice;
        EXPECT_EQ(c.reverse, o.reverse) << c.choice;
        EXPECT_EQ(0.25, o.brake);
        EXPECT_EQ(1.0, o.leftDoorCommand);
        EXPECT_EQ(0.0, o.rightDoorCommand);
        EXPECT_EQ(1.0, o.rearDoorCommand);
        EXPECT_EQ(c.steering, o.steering) << c.choice;
        EXPECT_EQ(c.aimHeading, o.aimHeadingInput) << c.choice;
        EXPECT_EQ(c.aimPitch, o.aimPitchInput) << c.choice;
        EXPECT_EQ(c.aaa, o.IsFiringAaa()) << c.choice;
        EXPECT_EQ(c.samTrigger, o.firingSam) << c.choice;
    }
}

// Damage counts only above the minimum, and then in full: 4 against a minimum of 3 takes the
// tolerance from 10 to 6, not to 9. Damage of 25 against 10 leaves 0 and not a negative number.
TEST(GroundDamage, DamageAboveTheMinimumWearsTheObjectDown)
{
    const struct {
        int tolerance, minimum, damage;
        WZGNDSTATE state;
        KXBOOL result, destroyed;
        int left;
    } cases[] = {
        {10, 3, 3, WZGNDALIVE, KXFALSE, KXFALSE, 10},  // equal to the minimum: nothing
        {10, 3, 4, WZGNDALIVE, KXTRUE, KXFALSE, 6},   {10, 0, 10, WZGNDALIVE, KXTRUE, KXTRUE, 0},
        {10, 0, 25, WZGNDALIVE, KXTRUE, KXTRUE, 0},   // the tolerance stops at 0
        {10, 0, 5, WZGNDDEAD, KXFALSE, KXFALSE, 10},  // already dead
    };
    for (const auto &c : cases) {
        GroundProbe o;
        o.damageTolerance = c.tolerance;
        o.minimumDamage = c.minimum;
        o.gndState = c.state;
        // Preset to KXTRUE, so that the rows expecting KXFALSE show the output is written even
        // when the damage has no effect.
        KXBOOL destroyed = KXTRUE;
        EXPECT_EQ(c.result, o.GetDamage(destroyed, c.damage)) << c.damage;
        EXPECT_EQ(c.destroyed, destroyed);
        EXPECT_EQ(c.left, o.GetDamageTolerance());
        // The object must be dead if this hit destroyed it or if it was dead before, and alive
        // otherwise.
        EXPECT_EQ(c.destroyed == KXTRUE || c.state == WZGNDDEAD ? WZGNDDEAD : WZGNDALIVE, o.GetState());
    }
}

}  // namespace
