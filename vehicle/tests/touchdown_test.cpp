#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/kxstring.h"
#include "app/tests/fakelookup.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/kxshell.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "weapon/wzweather.h"
#include "vehicle/tests/testunits.h"

namespace {

// Reaches the state that the step before the ground stage leaves.
class GroundAirplane : public WzAirplaneProperty {
public:
    KXRESULT Load(const char *file)
    {
        KxWString path;
        path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + file).c_str());
        return LoadProperty(path.Txt());
    }
    // Flat ground at height ground under all three tyres, the airplane placed with the state
    // that the step snapshot keeps as it was.
    void Place(const KxVec3 &pos, const KxAtt3 &att, const KxVec3 &vel, WZFLIGHTSTATE state, double ground = 0.0)
    {
        SetPositionAndAttitude(pos, att);
        SetVelocity(vel);
        flight.flightState = state;
        flight.prevFlightState = state;
        flight.prevPosition = pos;
        flight.prevAttitude = att;
        flight.prevVelocity = vel;
        for (int i = 0; i < GetNumTire(); ++i) {
            KxVec3 world;
            GetMatrix().Mul(world, GetTirePosition(i), 1.0);
            SetElevationAtTire(i, KxVec3(world.x, ground, world.z));
        }
        SetFieldElevation(ground);
        SetFieldNormal(KxVec3(0.0, 1.0, 0.0));
    }
    // Height of tyre i above its contact point.
    double Clearance(int i) const
    {
        KxVec3 world;
        GetMatrix().Mul(world, GetTirePosition(i), 1.0);
        return world.y - GetElevationAtTire(i).y;
    }
    KxVec3 BodyVelocity(void) const
    {
        KxVec3 body;
        attitude.MulInverse(body, flight.velocity);
        return body;
    }
    void SetPrevFlightState(WZFLIGHTSTATE s) { flight.prevFlightState = s; }
    void SetFlightStateOnly(WZFLIGHTSTATE s) { flight.flightState = s; }
    void SetTouchDownAttitude(const KxAtt3 &att) { ground.touchDownAttitude = att; }
    void SetGear(double g) { flight.landingGear = g; }
    void SetLoads(const KxVec3 &f, const KxVec3 &g)
    {
        flight.force = f;
        flight.gravityForce = g;
    }
    const KxVec3 &Gravity(void) const { return flight.gravityForce; }
    void SetGears(const KxVec3 &l, const KxVec3 &r, const KxVec3 &w)
    {
        leftGear = l;
        rightGear = r;
        wheel = w;
    }
    double PitchRate(void) const { return flight.pitchRate; }
    double RollRate(void) const { return flight.rollRate; }
    void SetPrevPosition(const KxVec3 &p) { flight.prevPosition = p; }
    void SetBrakeAndThrottle(double b, double t)
    {
        flight.brake = b;
        flight.throttle = t;
    }
    void SetRates(double p, double r)
    {
        flight.pitchRate = p;
        flight.rollRate = r;
    }
    void SetBrakeAndWeight(double brakeN, double cleanKg)
    {
        brakeForce = brakeN;
        cleanWeight = cleanKg;
        flight.fuel = 0.0;
        flight.payload = 0.0;
        UnloadAllWeapon();
    }
};

class Touchdown : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, jet.Load("jetfighter.dat"));
        ASSERT_EQ(KXOK, prop.Load("propplane.dat"));
        ASSERT_EQ(KXOK, heli.Load("helicopter.dat"));
    }
    GroundAirplane jet, prop, heli;
};

TEST_F(Touchdown, SafeTouchDownChecksGearThenBankThenPitch)
{
    struct Case {
        double gear, bankDeg, pitchDeg;
        KXBOOL safe;
        WZDIEDOF cause;
    } const cases[] = {
        {1.0, 0.0, 3.0, KXTRUE, WZDIEDOF_NULL},          {0.9, 0.0, 3.0, KXTRUE, WZDIEDOF_NULL},
        {0.85, 0.0, 3.0, KXFALSE, WZDIEDOF_LANDINGGEAR}, {0.85, 46.0, -11.0, KXFALSE, WZDIEDOF_LANDINGGEAR},
        {1.0, 46.0, 3.0, KXFALSE, WZDIEDOF_BANK},        {1.0, -46.0, 3.0, KXFALSE, WZDIEDOF_BANK},
        {1.0, 46.0, -11.0, KXFALSE, WZDIEDOF_BANK},      {1.0, 44.0, 3.0, KXTRUE, WZDIEDOF_NULL},
        {1.0, 0.0, -11.0, KXFALSE, WZDIEDOF_PITCH},      {1.0, 0.0, -9.0, KXTRUE, WZDIEDOF_NULL},
        {1.0, 0.0, 46.0, KXFALSE, WZDIEDOF_PITCH},
    };
    for (const Case &c : cases) {
        jet.SetGear(c.gear);
        jet.SetTouchDownAttitude(KxAtt3(0.3, c.pitchDeg * deg, c.bankDeg * deg));
        WZDIEDOF cause = WZDIEDOF_MISSILE;
        EXPECT_EQ(c.safe, jet.CheckSafeTouchDown(cause)) << c.gear << " " << c.bankDeg << " " << c.pitchDeg;
        EXPECT_EQ(c.cause, cause) << c.gear << " " << c.bankDeg << " " << c.pitchDeg;
    }
}

// A 3 m/s descent onto level ground: fast airplanes bounce with 0.6 of it, slower ones and
// helicopters stop descending; the touch-down is recorded from the step before.
TEST_F(Touchdown, DescentOntoTheGroundBouncesOrStops)
{
    const double refLand = 140.0 * kt;
    struct Case {
        GroundAirplane *airplane;
        double forward;
        double vy;
    } const cases[] = {
        {&jet, 1.3 * refLand, 1.8},
        {&jet, 1.2 * refLand, 0.0},
        {&heli, 10.0, 0.0},
        {&heli, 60.0, 0.0},
    };
    for (const Case &c : cases) {
        GroundAirplane &a = *c.airplane;
        const double standing = a.GetGroundStandingHeight();
        a.Place(KxVec3(10.0, standing - 0.05, 20.0), KxAtt3(0.4, 0.0, 0.0), KxVec3(0.0, -3.0, 0.0), WZFLYING);
        KxVec3 vel;
        KxAtt3(0.4, 0.0, 0.0).Mul(vel, KxVec3(0.0, -3.0, c.forward));
        a.SetVelocity(vel);
        const KxVec3 before = a.GetPosition();
        a.CalculateGround(0.025);
        KxVec3 after;
        a.GetVelocity(after);
        EXPECT_NEAR(c.vy, after.y, 1e-9) << a.GetIdentifier() << " at " << c.forward;
        EXPECT_EQ(WZGROUND, a.GetFlightState()) << a.GetIdentifier();
        EXPECT_EQ(KXTRUE, a.GetNeedTouchdownCheck());
        EXPECT_EQ(KXTRUE, a.CheckHasJustTouchDown());
        EXPECT_EQ(before.y, a.GetTouchDownPosition().y);
        EXPECT_NEAR(-3.0, a.GetTouchDownVelocity().y, 1e-12);
        EXPECT_EQ(0.4, a.GetTouchDownAttitude().h());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(0.0, a.Clearance(i), 1e-9) << "tyre " << i;
        }
    }
}

// The safety check reads the attitude of the step before the touch-down.
TEST_F(Touchdown, TheCheckReadsTheRecordedTouchDown)
{
    struct Case {
        double bankDeg;
        KXBOOL safe;
        WZDIEDOF cause;
    } const cases[] = {{46.0, KXFALSE, WZDIEDOF_BANK}, {10.0, KXTRUE, WZDIEDOF_NULL}};
    for (const Case &c : cases) {
        const KxAtt3 att(0.0, 0.0, c.bankDeg * deg);
        jet.Place(KxVec3(0.0, 0.5, 0.0), att, KxVec3(0.0, -2.0, 70.0), WZFLYING);
        jet.CalculateGround(0.025);
        ASSERT_EQ(KXTRUE, jet.CheckHasJustTouchDown());
        WZDIEDOF cause = WZDIEDOF_MISSILE;
        EXPECT_EQ(c.safe, jet.CheckSafeTouchDown(cause)) << c.bankDeg;
        EXPECT_EQ(c.cause, cause) << c.bankDeg;
    }
}

// A dead airplane that reaches the ground becomes WZDEAD, with no touch-down check.
TEST_F(Touchdown, AWreckReachingTheGroundIsDead)
{
    for (WZFLIGHTSTATE s : {WZDEADSPIN, WZDEADFLATSPIN}) {
        jet.Place(KxVec3(0.0, 1.8, 0.0), KxAtt3(), KxVec3(0.0, -20.0, 30.0), s);
        jet.CalculateGround(0.025);
        EXPECT_EQ(WZDEAD, jet.GetFlightState());
        EXPECT_EQ(KXFALSE, jet.GetNeedTouchdownCheck());
    }
}

// After lift-off an airplane stays WZGROUND up to 1 m above the ground and flies above it;
// spinning wrecks and a crashed airplane keep their states.
TEST_F(Touchdown, LiftOffAboveOneMetre)
{
    struct Case {
        WZFLIGHTSTATE before;
        double height;
        WZFLIGHTSTATE after;
    } const cases[] = {
        {WZGROUND, 0.8, WZGROUND},  {WZGROUND, 1.1, WZFLYING},     {WZSTALL, 1.1, WZFLYING},
        {WZOVERRUN, 1.5, WZFLYING}, {WZDEADSPIN, 3.0, WZDEADSPIN}, {WZDEADFLATSPIN, 3.0, WZDEADFLATSPIN},
        {WZDEAD, 3.0, WZDEAD},  // a destroyed airplane never flies again
    };
    for (const Case &c : cases) {
        jet.Place(KxVec3(0.0, jet.GetGroundStandingHeight() + c.height, 0.0), KxAtt3(), KxVec3(0.0, 2.0, 80.0), c.before);
        jet.CalculateGround(0.025);
        EXPECT_EQ(c.after, jet.GetFlightState()) << WzAirplaneProperty::StateToString(c.before) << " at " << c.height;
    }
}

TEST_F(Touchdown, StandingStillAndRollingAgain)
{
    struct Case {
        WZFLIGHTSTATE before;
        double speed;
        WZFLIGHTSTATE after;
    } const cases[] = {
        {WZGROUND, 0.05, WZGROUNDSTATIC}, {WZGROUND, 0.083, WZGROUNDSTATIC},      {WZGROUND, 0.1, WZGROUND},
        {WZGROUNDSTATIC, 0.1, WZGROUND},  {WZGROUNDSTATIC, 0.05, WZGROUNDSTATIC}, {WZOVERRUN, 0.0, WZOVERRUN},
    };
    for (const Case &c : cases) {
        jet.Place(KxVec3(0.0, jet.GetGroundStandingHeight(), 0.0), KxAtt3(), KxVec3(0.0, 0.0, c.speed), c.before);
        jet.CalculateGround(0.025);
        EXPECT_EQ(c.after, jet.GetFlightState()) << WzAirplaneProperty::StateToString(c.before) << " at " << c.speed;
    }
}

// On the ground the body-frame velocity loses its sideways part, its length kept along the
// nose (or the tail when rolling backward); the vertical part stays.
TEST_F(Touchdown, ARollingAirplaneCannotSlideSideways)
{
    struct Case {
        KxVec3 body, expected;
    } const cases[] = {
        {KxVec3(3.0, 0.0, 4.0), KxVec3(0.0, 0.0, 5.0)},
        {KxVec3(-3.0, 0.0, -4.0), KxVec3(0.0, 0.0, -5.0)},
        {KxVec3(2.0, 0.0, 0.0), KxVec3(2.0, 0.0, 0.0)},  // no motion along the nose: left as it was
    };
    const KxAtt3 att(1.1, 0.0, 0.0);
    for (const Case &c : cases) {
        KxVec3 world;
        att.Mul(world, c.body);
        jet.Place(KxVec3(0.0, jet.GetGroundStandingHeight(), 0.0), att, world, WZGROUND);
        jet.CalculateGround(0.025);
        const KxVec3 body = jet.BodyVelocity();
        EXPECT_NEAR(c.expected.x, body.x, 1e-9);
        EXPECT_NEAR(c.expected.y, body.y, 1e-9);
        EXPECT_NEAR(c.expected.z, body.z, 1e-9);
    }
}

// A shallow touch-down (level path) with every tyre in the ground: above MANESPD2 the
// airplane drops onto the ground with its attitude free; below MANESPD1 it is laid onto its
// three tyres in the same step; between, it drops part of the way, then is laid.
TEST_F(Touchdown, ShallowTouchDownSkimsWhenFastAndLevelsWhenSlow)
{
    const double propStanding = -atan2(-1.0, 5.6);  // the tail-dragger's pitch on its three tyres
    struct Case {
        GroundAirplane *airplane;
        double speedKt, pitch;
        bool keepsAttitude;
        double pitchAfter, pitchTolerance;
    } const cases[] = {
        {&jet, 160.0, 0.0, true, 0.0, 0.0},
        {&jet, 50.0, 0.0, false, 0.0, 1e-9},
        {&jet, 100.0, 0.0, false, 0.0, 1e-9},
        {&prop, 90.0, propStanding, true, 0.0, 0.0},
        {&prop, 30.0, propStanding, false, propStanding, 0.02},
    };
    for (const Case &c : cases) {
        GroundAirplane &a = *c.airplane;
        const KxAtt3 att(0.2, c.pitch, 2.0 * deg);
        a.Place(KxVec3(0.0, 0.0, 0.0), att, KxVec3(0.0, 0.0, 0.0), WZFLYING);
        double highest = -1e9;
        for (int i = 0; i < 3; ++i) {
            highest = fmax(highest, a.Clearance(i));
        }
        a.SetPositionAndAttitude(KxVec3(0.0, -highest - 0.1, 0.0), att);  // every tyre 0.1 m or more in the ground
        KxVec3 vel;
        att.Mul(vel, KxVec3(0.0, 0.0, c.speedKt * kt));
        vel.y = 0.0;  // a level path
        a.SetVelocity(vel);
        double clearance = -1.0;
        EXPECT_EQ(KXTRUE, a.CheckTouchDownAndLayOnGround(clearance));
        EXPECT_EQ(0.0, clearance);
        double lowest = 1e9;
        for (int i = 0; i < 3; ++i) {
            lowest = fmin(lowest, a.Clearance(i));
        }
        EXPECT_NEAR(0.0, lowest, 1e-9) << a.GetIdentifier() << " at " << c.speedKt;
        if (c.keepsAttitude) {
            EXPECT_EQ(att.h(), a.GetAttitude().h());
            EXPECT_EQ(att.p(), a.GetAttitude().p());
            EXPECT_EQ(att.b(), a.GetAttitude().b());
        } else {
            EXPECT_NEAR(0.0, a.GetAttitude().b(), c.pitchTolerance) << a.GetIdentifier() << " at " << c.speedKt;
            EXPECT_NEAR(c.pitchAfter, a.GetAttitude().p(), c.pitchTolerance) << a.GetIdentifier() << " at " << c.speedKt;
            EXPECT_NEAR(0.2, a.GetAttitude().h(), 1e-9);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(0.0, a.Clearance(i), 0.05) << a.GetIdentifier() << " at " << c.speedKt << " tyre " << i;
            }
            KxVec3 after;
            a.GetVelocity(after);
            EXPECT_NEAR(vel.GetLength(), after.GetLength(), 1e-9);  // the body-frame velocity is carried over
        }
    }
}

TEST_F(Touchdown, AirborneAirplaneIsNotTouched)
{
    jet.Place(KxVec3(5.0, 30.0, 6.0), KxAtt3(0.1, 0.2, 0.3), KxVec3(0.0, -3.0, 90.0), WZFLYING);
    double clearance = 0.0;
    EXPECT_EQ(KXFALSE, jet.CheckTouchDownAndLayOnGround(clearance));
    EXPECT_NEAR(jet.Clearance(0) < jet.Clearance(1) ? fmin(jet.Clearance(0), jet.Clearance(2)) : fmin(jet.Clearance(1), jet.Clearance(2)), clearance, 1e-12);
    EXPECT_EQ(0.2, jet.GetAttitude().p());
    EXPECT_EQ(30.0, jet.GetPosition().y);
}

// A slow airplane on the ground settles into its tyres: the contact test then lifts it back
// so that the tyres rest on the ground.
TEST_F(Touchdown, SlowAirplaneKeepsFirmContact)
{
    jet.Place(KxVec3(0.0, jet.GetGroundStandingHeight() + 0.001, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 1.0), WZGROUND);
    jet.CalculateGround(0.1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(0.0, jet.Clearance(i), 1e-9);
    }
    EXPECT_EQ(WZGROUND, jet.GetFlightState());
}

// Off the runway, fast: a jolt against the present pitch and bank (certain with a 0.2 s step);
// slow: the roll stops.
TEST_F(Touchdown, RoughGroundJoltsAFastAirplane)
{
    struct Case {
        double speed, pitch, bank;
        double pitchRate, rollRate;  // deg/s
    } const cases[] = {
        {18.0, 2.0, -1.0, -40.0, 50.0}, {18.0, -2.0, 1.0, 40.0, -50.0}, {6.0, 2.0, 1.0, 7.0, 0.0},  // below 8 m/s only the roll stops
    };
    for (const Case &c : cases) {
        const KxAtt3 att(0.0, c.pitch * deg, c.bank * deg);
        jet.Place(KxVec3(0.0, 50.0, 0.0), att, KxVec3(0.0, 0.0, c.speed), WZGROUND);
        jet.SetOutOfRunway(KXTRUE);
        jet.SetRates(7.0 * deg, 9.0 * deg);
        jet.CalculateGround(0.2);
        EXPECT_NEAR(c.pitchRate * deg, jet.PitchRate(), 1e-12) << c.speed;
        EXPECT_NEAR(c.rollRate * deg, jet.RollRate(), 1e-12) << c.speed;
    }
    jet.Place(KxVec3(0.0, 50.0, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 18.0), WZGROUND);
    jet.SetOutOfRunway(KXFALSE);
    jet.SetRates(7.0 * deg, 9.0 * deg);
    jet.CalculateGround(0.2);
    EXPECT_EQ(7.0 * deg, jet.PitchRate());
    EXPECT_EQ(9.0 * deg, jet.RollRate());
}

// On a slope the last step's vertical load pulls along the nose, down the slope only.
TEST_F(Touchdown, SlopePullsAlongTheNose)
{
    const double slope = 5.0 * deg;
    const KxVec3 normal(0.0, cos(slope), sin(slope));  // the ground falls toward +z
    struct Case {
        WZFLIGHTSTATE state;
        double heading;  // 0: nose toward +z, down the slope
        double pull;     // expected gravity force change along the nose, per N of load
    } const cases[] = {
        {WZGROUND, 0.0, 1.0}, {WZGROUNDSTATIC, M_PI, 1.0}, {WZGROUND, M_PI / 2.0, 0.0}, {WZFLYING, 0.0, 0.0}, {WZOVERRUN, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        const KxAtt3 att(c.heading, 0.0, 0.0);
        jet.Place(KxVec3(0.0, 2.0, 0.0), att, KxVec3(), c.state);
        jet.SetFieldNormal(normal);
        const double load = -100000.0;
        jet.SetLoads(KxVec3(0.0, 20000.0, 0.0), KxVec3(0.0, load - 20000.0, 0.0));
        jet.AdjustGravitationalForceForSlope();
        const KxVec3 nose = att.GetForwardVector();
        const KxVec3 vertical(0.0, load, 0.0);
        const KxVec3 inPlane = vertical - normal * (normal * vertical);
        const KxVec3 expected = KxVec3(0.0, load - 20000.0, 0.0) + nose * (inPlane * nose) * c.pull;
        EXPECT_NEAR(expected.x, jet.Gravity().x, 1e-6) << c.heading;
        EXPECT_NEAR(expected.y, jet.Gravity().y, 1e-6) << c.heading;
        EXPECT_NEAR(expected.z, jet.Gravity().z, 1e-6) << c.heading;
    }
    // A load that lifts off the ground pulls nothing.
    jet.Place(KxVec3(0.0, 2.0, 0.0), KxAtt3(), KxVec3(), WZGROUND);
    jet.SetFieldNormal(normal);
    jet.SetLoads(KxVec3(0.0, 200000.0, 0.0), KxVec3(0.0, -100000.0, 0.0));
    jet.AdjustGravitationalForceForSlope();
    EXPECT_EQ(0.0, jet.Gravity().z);
}

TEST_F(Touchdown, JustTouchedDownAndJustAirborne)
{
    struct Case {
        WZFLIGHTSTATE before, now;
        KXBOOL touched, airborne;
    } const cases[] = {
        {WZFLYING, WZGROUND, KXTRUE, KXFALSE},  {WZSTALL, WZGROUNDSTATIC, KXTRUE, KXFALSE}, {WZDEADSPIN, WZOVERRUN, KXTRUE, KXFALSE},
        {WZGROUND, WZGROUND, KXFALSE, KXFALSE}, {WZGROUND, WZFLYING, KXFALSE, KXTRUE},      {WZGROUNDSTATIC, WZFLYING, KXFALSE, KXFALSE},
        {WZFLYING, WZDEAD, KXFALSE, KXFALSE},
    };
    for (const Case &c : cases) {
        jet.SetPrevFlightState(c.before);
        jet.SetFlightStateOnly(c.now);
        EXPECT_EQ(c.touched, jet.CheckHasJustTouchDown()) << c.before << " " << c.now;
        EXPECT_EQ(c.airborne, jet.CheckHasJustAirborne()) << c.before << " " << c.now;
    }
}

// Tail-strike and standing pitch from the gears and the shell points behind the rear gear.
TEST_F(Touchdown, TailStrikeAndStandingPitch)
{
    struct Case {
        GroundAirplane *airplane;
        KxVec3 tail;  // the one shell point behind the rear gear
        double standing, strike;
        bool warned;
    } const cases[] = {
        {&jet, KxVec3(0.0, -0.5, -8.0), 0.0, atan2(1.4, 7.2), false},
        // the shell point lies below the rear gear: warned, and the standing pitch holds
        {&jet, KxVec3(0.0, -2.5, -8.0), 0.0, 0.0, true},
        // a tail-dragger stands nose up; its tail wheel is the rear gear
        {&prop, KxVec3(0.0, 0.3, -6.0), -atan2(-1.0, 5.6), fmax(atan2(0.7, 0.8), -atan2(-1.0, 5.6)), false},
    };
    for (const Case &c : cases) {
        GroundAirplane &a = *c.airplane;
        KxShell shell;
        shell.AddVertex(KxVec3(0.0, 0.0, 3.0));  // ahead of the rear gear: ignored
        shell.AddVertex(c.tail);
        KxRecordingOutput out;
        a.AutoComputeTailStrikePitchAngle(shell);
        EXPECT_EQ(KXTRUE, a.TailStrikeAngleHasBeenComputed());
        EXPECT_NEAR(c.standing, a.GetGroundStaticPitchAngle(), 1e-12);
        EXPECT_NEAR(c.strike, a.GetTailStrikePitchAngle(1.0), 1e-12);
        EXPECT_NEAR(0.5 * c.strike, a.GetTailStrikePitchAngle(0.5), 1e-12);
        const std::string text = out.Take();
        EXPECT_EQ(c.warned, text.find("Warning : Wrong Collision Shell.\n") != std::string::npos) << text;
        if (c.warned) {
            EXPECT_NE(std::string::npos, text.find(std::string("   [") + a.GetIdentifier() + "]\n"));
        }
    }
}

TEST_F(Touchdown, UncomputedPitchAnglesWarnAndUseTheDefaults)
{
    KxRecordingOutput out;
    EXPECT_EQ(KXFALSE, jet.TailStrikeAngleHasBeenComputed());
    EXPECT_NEAR(M_PI / 2.0, jet.GetTailStrikePitchAngle(1.0), 1e-15);
    EXPECT_EQ(0.0, jet.GetGroundStaticPitchAngle());
    EXPECT_EQ(std::string("TailStrikeAngle is not computed for TEST_JET\nGroundStaticAngle is not computed for TEST_JET\n"), out.Take());
    jet.SetAttitude(KxAtt3(0.0, 1.5, 0.0));
    EXPECT_EQ(KXTRUE, jet.BouncePitchByTailStrike());
    EXPECT_EQ(1.5, jet.GetAttitude().p());  // nothing to hold it to
}

TEST_F(Touchdown, TailStrikeBounceHoldsThePitch)
{
    KxShell shell;
    shell.AddVertex(KxVec3(0.0, -0.5, -8.0));
    jet.AutoComputeTailStrikePitchAngle(shell);
    const double strike = atan2(1.4, 7.2);
    struct Case {
        double pitch, pitchAfter, rateAfter;
    } const cases[] = {
        {strike, 0.98 * strike, -10.0 * deg},
        {0.99 * strike, 0.98 * strike, -10.0 * deg},
        {0.97 * strike, 0.97 * strike, 3.0},
    };
    for (const Case &c : cases) {
        jet.SetAttitude(KxAtt3(0.0, c.pitch, 0.0));
        jet.SetRates(3.0, 0.0);
        EXPECT_EQ(KXTRUE, jet.BouncePitchByTailStrike());
        EXPECT_NEAR(c.pitchAfter, jet.GetAttitude().p(), 1e-15);
        EXPECT_NEAR(c.rateAfter, jet.PitchRate(), 1e-15);
    }
}

// The stop distance and time, against a small-step integration of the brake coming on over
// 0.5 s.
TEST_F(Touchdown, StopDistanceFollowsTheBrakeRamp)
{
    jet.SetBrakeAndWeight(40000.0, 10000.0);  // 4 m/s^2
    const double a = 4.0;
    struct Case {
        double from, to;
    } const cases[] = {{0.5, 0.0}, {0.9, 0.0}, {1.0, 0.0}, {30.0, 0.0}, {70.0, 0.0}, {30.0, 10.0}, {30.0, 29.5}};
    for (const Case &c : cases) {
        double distance = -1.0, time = -1.0;
        jet.CalculateGroundDescelerateDistanceAndTime(distance, time, c.from, c.to);
        double v = c.from, x = 0.0, t = 0.0;
        const double h = 1e-5;
        while (v > c.to) {
            const double decel = a * fmin(1.0, (t + h / 2.0) / 0.5);
            const double next = v - decel * h;
            x += (v + next) / 2.0 * h;
            v = next;
            t += h;
        }
        EXPECT_NEAR(t, time, 2e-5) << c.from << " to " << c.to;
        EXPECT_NEAR(x, distance, 2e-4 * fmax(1.0, c.from)) << c.from << " to " << c.to;
        if (c.to == 0.0) {
            double d2 = -1.0, t2 = -1.0;
            jet.CalculateGroundStopDistanceAndTime(d2, t2, c.from);
            EXPECT_EQ(distance, d2);
            EXPECT_EQ(time, t2);
        }
    }
}

// Without brakes the airplane never stops; a target not below the start needs nothing.
TEST_F(Touchdown, StopDistanceEdges)
{
    double distance = -1.0, time = -1.0;
    jet.SetBrakeAndWeight(0.0, 10000.0);
    jet.CalculateGroundStopDistanceAndTime(distance, time, 20.0);
    EXPECT_TRUE(std::isinf(distance) && 0.0 < distance);
    EXPECT_TRUE(std::isinf(time) && 0.0 < time);
    jet.SetBrakeAndWeight(40000.0, 10000.0);
    jet.CalculateGroundDescelerateDistanceAndTime(distance, time, 20.0, 25.0);
    EXPECT_EQ(0.0, distance);
    EXPECT_EQ(0.0, time);
}

// Turning on the ground: a rolling airplane has three times its yaw manoeuvrability; one
// standing still has none and so no turn radius but the fallback 1.
TEST_F(Touchdown, GroundTurnRateAndRadius)
{
    const double maxSsa = 5.0 * deg, cYawMane = 3.0, cYawStab = 2.0;  // the fixture jet's
    struct Case {
        WZFLIGHTSTATE state;
        double speed, rudder;
        double yawSpeed, maxRate, radius;
    } const cases[] = {
        {WZGROUND, 10.0, 0.5, 3.0 * cYawMane / cYawStab * maxSsa * 0.5, 3.0 * cYawMane * maxSsa / cYawStab, 10.0 / (3.0 * cYawMane * maxSsa / cYawStab)},
        {WZGROUND, 10.0, -1.0, -3.0 * cYawMane / cYawStab * maxSsa, 3.0 * cYawMane * maxSsa / cYawStab, 10.0 / (3.0 * cYawMane * maxSsa / cYawStab)},
        {WZGROUNDSTATIC, 0.0, 1.0, 0.0, 0.0, 1.0},
    };
    for (const Case &c : cases) {
        jet.Place(KxVec3(0.0, jet.GetGroundStandingHeight(), 0.0), KxAtt3(), KxVec3(0.0, 0.0, c.speed), c.state);
        EXPECT_NEAR(c.yawSpeed, jet.GetGroundYawSpeed(c.rudder), 1e-12) << c.speed << " " << c.rudder;
        EXPECT_NEAR(c.maxRate, jet.CalculateMaxTurnRateOnGround(), 1e-12) << c.speed;
        EXPECT_NEAR(c.radius, jet.CalculateTurnRatiusOnGround(c.speed), 1e-9) << c.speed;
    }
}

TEST_F(Touchdown, RearAndFrontGear)
{
    struct Case {
        KxVec3 left, right, wheel;
        KxVec3 rear, front;  // airplane at the origin, level: world = body
    } const cases[] = {
        // tricycle, main gears at the same z: the right main gear is the rear one
        {KxVec3(-1.6, -1.9, -0.8), KxVec3(1.6, -1.9, -0.8), KxVec3(0.0, -1.8, 4.6), KxVec3(0.0, -1.9, -0.8), KxVec3(0.0, -1.8, 4.6)},
        // tail-dragger: the tail wheel is the rear one
        {KxVec3(-1.3, -1.4, 0.4), KxVec3(1.3, -1.4, 0.4), KxVec3(0.0, -0.4, -5.2), KxVec3(0.0, -0.4, -5.2), KxVec3(0.0, -1.4, 0.4)},
        // the left gear strictly behind (or ahead of) both others
        {KxVec3(-1.0, -1.0, -2.0), KxVec3(1.0, -1.1, -1.0), KxVec3(0.0, -1.2, 3.0), KxVec3(0.0, -1.0, -2.0), KxVec3(0.0, -1.2, 3.0)},
        {KxVec3(-1.0, -1.0, 5.0), KxVec3(1.0, -1.1, -1.0), KxVec3(0.0, -1.2, 3.0), KxVec3(0.0, -1.1, -1.0), KxVec3(0.0, -1.0, 5.0)},
    };
    for (const Case &c : cases) {
        jet.SetGears(c.left, c.right, c.wheel);
        jet.SetPositionAndAttitude(KxVec3(), KxAtt3());
        KxVec3 rear, front;
        jet.GetTransformedRearGearPosition(rear);
        jet.GetTransformedFrontGearPosition(front);
        EXPECT_NEAR(0.0, (rear - c.rear).GetLength(), 1e-12) << rear.x << " " << rear.y << " " << rear.z;
        EXPECT_NEAR(0.0, (front - c.front).GetLength(), 1e-12) << front.x << " " << front.y << " " << front.z;
    }
    // Placed and turned, the positions follow the airplane.
    jet.SetGears(cases[0].left, cases[0].right, cases[0].wheel);
    jet.SetPositionAndAttitude(KxVec3(10.0, 2.0, 30.0), KxAtt3(M_PI / 2.0, 0.0, 0.0));
    KxVec3 rear, expected, hook, hookExpected;
    jet.GetTransformedRearGearPosition(rear);
    jet.GetMatrix().Mul(expected, KxVec3(0.0, -1.9, -0.8), 1.0);
    EXPECT_NEAR(0.0, (rear - expected).GetLength(), 1e-12);
    jet.GetTransformedArrestingHookPosition(hook);
    jet.GetMatrix().Mul(hookExpected, jet.GetArrestingHookPosition(), 1.0);
    EXPECT_NEAR(0.0, (hook - hookExpected).GetLength(), 1e-12);
}

TEST_F(Touchdown, StandingHeightAndTyres)
{
    EXPECT_NEAR(1.9, jet.GetGroundStandingHeight(), 1e-12);
    EXPECT_NEAR(1.4, prop.GetGroundStandingHeight(), 1e-12);
    EXPECT_EQ(3, WzAirplaneProperty::GetNumTire());
    struct Case {
        int index;
        KxVec3 body;
    } const cases[] = {{0, KxVec3(-1.6, -1.9, -0.8)}, {1, KxVec3(1.6, -1.9, -0.8)}, {2, KxVec3(0.0, -1.9, 4.6)}, {7, KxVec3(0.0, -1.9, 4.6)}};
    for (const Case &c : cases) {
        EXPECT_NEAR(0.0, (jet.GetTirePosition(c.index) - c.body).GetLength(), 1e-12) << c.index;
    }
    jet.SetElevationAtTire(1, KxVec3(1.0, 2.0, 3.0));
    jet.SetElevationAtTire(3, KxVec3(9.0, 9.0, 9.0));  // no such tyre: nothing changes
    jet.SetElevationAtTire(-1, KxVec3(9.0, 9.0, 9.0));
    EXPECT_EQ(2.0, jet.GetElevationAtTire(1).y);
    EXPECT_EQ(0.0, jet.GetElevationAtTire(0).y);
    EXPECT_EQ(0.0, jet.GetElevationAtTire(2).y);
}

TEST_F(Touchdown, LeavingACarrierLeavesALevelGroundAtHeightZero)
{
    jet.Place(KxVec3(100.0, 25.0, -40.0), KxAtt3(0.5, 0.0, 0.0), KxVec3(0.0, 0.0, 60.0), WZGROUND, 22.0);
    jet.SetFieldNormal(KxVec3(0.0, 0.9, 0.1));
    jet.SetOnCatapult(KXTRUE);
    jet.SetCaughtByArrestingWire(KXTRUE);
    jet.AfterUnloadedFromCarrier();
    EXPECT_EQ(KXFALSE, jet.IsOnCarrier());
    EXPECT_EQ(KXFALSE, jet.IsOnCatapult());
    EXPECT_EQ(KXFALSE, jet.IsCaughtByArrestingWire());
    EXPECT_EQ(KXFALSE, jet.IsOnArrestingWire());
    EXPECT_EQ(WZFLYING, jet.GetFlightState());
    EXPECT_EQ(0.0, jet.GetGroundElevation());
    EXPECT_EQ(KxVec3(0.0, 1.0, 0.0).y, jet.GetGroundNormal().y);
    EXPECT_EQ(0.0, jet.GetGroundNormal().z);
    for (int i = 0; i < 3; ++i) {
        KxVec3 world;
        jet.GetMatrix().Mul(world, jet.GetTirePosition(i), 1.0);
        EXPECT_NEAR(world.x, jet.GetElevationAtTire(i).x, 1e-12);
        EXPECT_EQ(0.0, jet.GetElevationAtTire(i).y);
        EXPECT_NEAR(world.z, jet.GetElevationAtTire(i).z, 1e-12);
    }
}

// A ship at rest or under way off the origin, turned, with a flat deck 30 m wide and 240 m
// long at 18 m, the wire zone across its rear part and the catapult along the bow, and the
// jet known to the lookup as the ship's cargo would be.
class CarrierLanding : public Touchdown {
protected:
    void SetUp() override
    {
        Touchdown::SetUp();
        ASSERT_EQ(KXOK, ship.SendCommand("IDENTIFY CARRIER"));
        ASSERT_EQ(KXOK, ship.SendCommand("STRENGTH 100"));
        ASSERT_EQ(KXOK, ship.SendCommand("HTRADIUS 200m"));
        shipObject = sim.AddGroundProperty(ship, 77);
        ship.SetOwner(shipObject);
        WzAircraftCarrierProperty *part = new WzAircraftCarrierProperty;
        const KxVec3 deck[4] = {KxVec3(-15.0, 18.0, -120.0), KxVec3(15.0, 18.0, -120.0), KxVec3(15.0, 18.0, 120.0), KxVec3(-15.0, 18.0, 120.0)};
        const KxShell::PolygonHandle plHd = part->GetDeckShell().AddPolygonVertexH(4, deck);
        ASSERT_FALSE(plHd == KxShell::PolygonHandle());
        part->GetDeckShell().SetNormalOfPolygon(plHd, KxVec3(0.0, 1.0, 0.0));
        ASSERT_EQ(KXOK, part->PrepareDeckShell());
        part->SetArrester(Zone(-10.0, 10.0, -100.0, -60.0));
        part->SetCatapult(Zone(-3.0, 3.0, 40.0, 100.0));
        ship.SetAircraftCarrierProperty(part);
        carrier = part;
        ship.SetPositionAndAttitude(KxVec3(500.0, 0.0, -300.0), KxAtt3(30.0 * deg, 0.0, 0.0));
        plain = sim.AddGroundProperty(notACarrier, 78);
        notACarrier.SetOwner(plain);
        jetObject = sim.AddAirplaneProperty(jet, 5);
        jet.SetOwner(jetObject);
        candidates.AppendItem(plain);
        candidates.AppendItem(shipObject);
    }
    static KxArray<KxVec3> Zone(double x0, double x1, double z0, double z1)
    {
        KxArray<KxVec3> out;
        out.AppendItem(KxVec3(x0, 18.0, z0));
        out.AppendItem(KxVec3(x1, 18.0, z0));
        out.AppendItem(KxVec3(x1, 18.0, z1));
        out.AppendItem(KxVec3(x0, 18.0, z1));
        return out;
    }
    KxVec3 World(double x, double y, double z) const
    {
        KxVec3 w;
        ship.GetMatrix().Mul(w, KxVec3(x, y, z), 1.0);
        return w;
    }
    // The jet standing (height above its standing height) at (x, z) of the deck, along the ship,
    // rolling forward at speed, its step having come from prevRise higher.
    void PutJet(double x, double z, double height, double forwardSpeed, double prevRise, WZFLIGHTSTATE state)
    {
        const KxAtt3 att(ship.GetAttitude().h(), 0.0, 0.0);
        KxVec3 vel;
        att.Mul(vel, KxVec3(0.0, 0.0, forwardSpeed));
        const KxVec3 pos = World(x, 18.0 + jet.GetGroundStandingHeight() + height, z);
        jet.Place(pos, att, vel, state, 18.0);
        jet.SetPrevPosition(pos + KxVec3(0.0, prevRise, 0.0));
    }
    void Board(void)
    {
        PutJet(0.0, -80.0, 0.0, 60.0, 0.5, WZFLYING);
        ASSERT_EQ(KXOK, jet.CalculateCarrierLanding(0.025, candidates, sim));
        ASSERT_EQ(KXTRUE, jet.IsOnCarrier());
    }

    FakeLookup sim;
    WzGroundProperty ship, notACarrier;
    WzGround *shipObject = nullptr, *plain = nullptr;
    WzAirplane *jetObject = nullptr;
    WzAircraftCarrierProperty *carrier = nullptr;  // owned by ship
    KxArray<WzGround *> candidates;
};

// The jet boards the deck when a tyre reaches it from above over the deck; the candidate
// without a carrier part is passed over.
TEST_F(CarrierLanding, BoardingTheDeck)
{
    struct Case {
        double x, z, height, prevRise;
        bool replayed;
        KXBOOL boards;
    } const cases[] = {
        {0.0, -80.0, 0.0, 0.5, false, KXTRUE},   {5.0, 60.0, -0.001, 0.2, true, KXTRUE},  // also after a replayed step
        {0.0, -80.0, 0.5, 0.5, false, KXFALSE},                                           // still above the deck
        {0.0, -80.0, 0.0, -0.5, false, KXFALSE},                                          // coming up from below
        {20.0, -80.0, 0.0, 0.5, false, KXFALSE},                                          // beside the deck
    };
    for (const Case &c : cases) {
        PutJet(c.x, c.z, c.height, 60.0, c.prevRise, WZFLYING);
        const KXRESULT res =
            c.replayed ? jet.ComputeCarrierLandingAfterReadingFlightRecord(0.025, candidates, sim) : jet.CalculateCarrierLanding(0.025, candidates, sim);
        EXPECT_EQ(KXOK, res);
        EXPECT_EQ(c.boards, jet.IsOnCarrier()) << c.x << " " << c.z << " " << c.height;
        EXPECT_EQ(c.boards, carrier->IsAirplaneLoaded(jetObject));
        if (c.boards == KXTRUE) {
            EXPECT_EQ(shipObject, jet.OnThisCarrier());
            EXPECT_EQ(KXFALSE, jet.IsOutOfRunway());
            ASSERT_EQ(KXTRUE, carrier->UnloadAirplane(jetObject, sim));
        }
    }
}

// On the deck the jet stays up to 1 m above its standing height; higher, or off the deck, the
// ship unloads it and it flies.
TEST_F(CarrierLanding, LeavingTheDeck)
{
    struct Case {
        double x, z, height;
        KXBOOL stays;
    } const cases[] = {
        {0.0, 0.0, 0.0, KXTRUE}, {0.0, 0.0, 0.9, KXTRUE}, {0.0, 0.0, 1.1, KXFALSE}, {0.0, 130.0, 0.0, KXFALSE}, {16.0, 0.0, -0.5, KXFALSE},
    };
    for (const Case &c : cases) {
        Board();
        jet.SetCaughtByArrestingWire(KXTRUE);
        PutJet(c.x, c.z, c.height, 30.0, 0.0, WZGROUND);
        jet.CalculateCarrierLanding(0.025, candidates, sim);
        EXPECT_EQ(c.stays, jet.IsOnCarrier()) << c.x << " " << c.z << " " << c.height;
        EXPECT_EQ(c.stays, carrier->IsAirplaneLoaded(jetObject));
        if (c.stays == KXTRUE) {
            ASSERT_EQ(KXTRUE, carrier->UnloadAirplane(jetObject, sim));
        } else {
            EXPECT_EQ(WZFLYING, jet.GetFlightState());
            EXPECT_EQ(KXFALSE, jet.IsCaughtByArrestingWire());
        }
    }
}

// A ship that lost its carrier part drops the link and both flags.
TEST_F(CarrierLanding, AShipWithoutACarrierPartDropsTheAirplane)
{
    Board();
    jet.SetOnCatapult(KXTRUE);
    jet.SetCaughtByArrestingWire(KXTRUE);
    ship.SetAircraftCarrierProperty(nullptr);
    carrier = nullptr;
    jet.CalculateCarrierLanding(0.025, candidates, sim);
    EXPECT_EQ(KXFALSE, jet.IsOnCarrier());
    EXPECT_EQ(KXFALSE, jet.IsOnCatapult());
    EXPECT_EQ(KXFALSE, jet.IsCaughtByArrestingWire());
}

// The hook follows the brake: caught over the wire zone with the brake at 0.5 or more, kept
// elsewhere while braking, released at once below 0.5.
TEST_F(CarrierLanding, TheWireFollowsTheBrake)
{
    struct Case {
        double z, brake;
        KXBOOL before, after;
    } const cases[] = {
        {-80.0, 0.5, KXFALSE, KXTRUE}, {-80.0, 1.0, KXFALSE, KXTRUE}, {0.0, 1.0, KXTRUE, KXTRUE}, {0.0, 1.0, KXFALSE, KXFALSE}, {-80.0, 0.4, KXTRUE, KXFALSE},
    };
    for (const Case &c : cases) {
        Board();
        PutJet(0.0, c.z, 0.0, 0.0, 0.0, WZGROUND);
        jet.SetCaughtByArrestingWire(c.before);
        jet.SetBrakeAndThrottle(c.brake, 0.0);
        jet.CalculateCarrierLanding(0.025, candidates, sim);
        EXPECT_EQ(c.after, jet.IsCaughtByArrestingWire()) << c.z << " " << c.brake;
        EXPECT_EQ(c.after, jet.IsOnArrestingWire());
        carrier->UnloadAirplane(jetObject, sim);
    }
}

// The catapult follows the throttle: taken over the catapult from 0.95 up; off the catapult
// kept above 0.95 but dropped at exactly 0.95; dropped below 0.95.
TEST_F(CarrierLanding, TheCatapultFollowsTheThrottle)
{
    struct Case {
        double z, throttle;
        KXBOOL before, after;
    } const cases[] = {
        {60.0, 0.95, KXFALSE, KXTRUE}, {60.0, 1.0, KXFALSE, KXTRUE}, {0.0, 1.0, KXTRUE, KXTRUE},
        {0.0, 0.95, KXTRUE, KXFALSE},  {60.0, 0.9, KXTRUE, KXFALSE}, {0.0, 1.0, KXFALSE, KXFALSE},
    };
    for (const Case &c : cases) {
        Board();
        PutJet(0.0, c.z, 0.0, 0.0, 0.0, WZGROUND);
        jet.SetOnCatapult(c.before);
        jet.SetBrakeAndThrottle(0.0, c.throttle);
        jet.CalculateCarrierLanding(0.025, candidates, sim);
        EXPECT_EQ(c.after, jet.IsOnCatapult()) << c.z << " " << c.throttle;
        carrier->UnloadAirplane(jetObject, sim);
    }
}

// A stationary ship's wire brings the jet from 60 m/s below 1 m/s in a little over 4 s of
// 0.025 s steps.
TEST_F(CarrierLanding, TheWireStopsTheAirplane)
{
    Board();
    PutJet(0.0, -80.0, 0.0, 60.0, 0.0, WZGROUND);
    jet.SetBrakeAndThrottle(1.0, 0.0);
    int steps = 0;
    while (1.0 <= jet.GetVelocity() && steps < 400) {
        jet.CalculateCarrierLanding(0.025, candidates, sim);
        ++steps;
    }
    EXPECT_NEAR(4.05, steps * 0.025, 0.03);
    KxVec3 vel;
    jet.GetVelocity(vel);
    EXPECT_NEAR(jet.GetVelocity(), vel.GetLength(), 1e-12);
    EXPECT_LT(0.0, vel * ship.GetAttitude().GetForwardVector());  // slowed along its path, not turned
}

// Held by the wire or on the catapult, one step changes the speed by the stationary or the
// moving ship's rate; the catapult pushes along the deck's forward axis.
TEST_F(CarrierLanding, WireAndCatapultRatesByShipMotion)
{
    struct Case {
        double shipSpeed;
        bool catapult;
        double factor;  // new speed over old after one 0.1 s step
    } const cases[] = {
        {0.0, false, 1.0 - 0.1},
        {12.0, false, 1.0 - 0.05},
        {0.0, true, 1.0 + 0.028},
        {12.0, true, 1.0 + 0.012},
    };
    for (const Case &c : cases) {
        ship.SetRelativeVelocity(KxVec3(0.0, 0.0, c.shipSpeed));
        Board();
        PutJet(0.0, c.catapult ? 60.0 : -80.0, 0.0, 40.0, 0.0, WZGROUND);
        if (c.catapult) {
            jet.SetOnCatapult(KXTRUE);
            jet.SetBrakeAndThrottle(0.0, 1.0);
        } else {
            jet.SetCaughtByArrestingWire(KXTRUE);
            jet.SetBrakeAndThrottle(1.0, 0.0);
        }
        jet.CalculateCarrierLanding(0.1, candidates, sim);
        EXPECT_NEAR(40.0 * c.factor, jet.GetVelocity(), 1e-9) << c.shipSpeed << " " << c.catapult;
        KxVec3 vel;
        jet.GetVelocity(vel);
        const KxVec3 along = ship.GetAttitude().GetForwardVector() * (40.0 * c.factor);
        EXPECT_NEAR(0.0, (vel - along).GetLength(), 1e-9);
        carrier->UnloadAirplane(jetObject, sim);
    }
}

// Through the whole step: an airplane gliding onto the stationary deck with the hook down
// (brake held) boards the ship, is caught by the wire and stops on the deck. The ground under
// the tyres is given each step as the simulation gives it: the deck while on the ship, the
// sea at height 0 otherwise.
TEST_F(CarrierLanding, TheStepLandsOnTheDeckAndTheWireStopsIt)
{
    WzWeather weather;
    jet.AutoComputeTailStrikePitchAngle(KxShell());  // as when the airplane joins a flight
    PutJet(0.0, -110.0, 2.0, 60.0, 0.0, WZFLYING);
    KxVec3 vel;
    jet.GetVelocity(vel);
    jet.SetVelocity(vel + KxVec3(0.0, -3.0, 0.0));
    jet.LoadFuel();
    jet.SetBrake(1.0);
    jet.SetBrakeAndThrottle(1.0, 0.0);
    bool caught = false;
    for (int step = 0; step < 400; ++step) {
        for (int i = 0; i < 3; ++i) {
            KxVec3 tyre, normal;
            jet.GetMatrix().Mul(tyre, jet.GetTirePosition(i), 1.0);
            tyre.y = jet.IsOnCarrier() == KXTRUE ? carrier->GetDeckHeightAndNormal(normal, tyre) : 0.0;
            jet.SetElevationAtTire(i, tyre);
        }
        KxVec3 normal(0.0, 1.0, 0.0);
        jet.SetFieldElevation(jet.IsOnCarrier() == KXTRUE ? carrier->GetDeckHeightAndNormal(normal, jet.GetPosition()) : 0.0);
        jet.SetFieldNormal(normal);
        jet.RecordClimbRatio(0.025);
        jet.Move(0.025, candidates, weather, sim);
        caught = caught || jet.IsOnArrestingWire() == KXTRUE;
    }
    EXPECT_EQ(KXTRUE, jet.IsOnCarrier());
    EXPECT_TRUE(caught);
    EXPECT_TRUE(jet.IsOnGround() == KXTRUE) << WzAirplaneProperty::StateToString(jet.GetFlightState());
    EXPECT_GT(1.0, jet.GetVelocity());
    KxVec3 local;
    ship.GetInverseMatrix().Mul(local, jet.GetPosition(), 1.0);
    EXPECT_GT(120.0, local.z) << "stopped on the deck";
    EXPECT_NEAR(18.0 + jet.GetGroundStandingHeight(), local.y, 0.05);
}

}  // namespace
