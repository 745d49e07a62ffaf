#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tests/stderrcapture_support.h"
#include "app/wzatmosphere.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/kxshell.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweather.h"
#include "vehicle/tests/testunits.h"

// The aerodynamic laws, the weight bookkeeping and the stages of the flight-model step that
// read nothing outside the airplane.
namespace {

// Opens the members the laws read, so a case can set exactly the coefficients it needs.
class Probe : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::cdByGear;
    using WzAirplaneProperty::cdConst;
    using WzAirplaneProperty::cdMaxSpeed;
    using WzAirplaneProperty::cdZero;
    using WzAirplaneProperty::clByFlap;
    using WzAirplaneProperty::clDecay1;
    using WzAirplaneProperty::clDecay2;
    using WzAirplaneProperty::cleanWeight;
    using WzAirplaneProperty::clSlope;
    using WzAirplaneProperty::clZero;
    using WzAirplaneProperty::controlAileron;
    using WzAirplaneProperty::controlElevator;
    using WzAirplaneProperty::critAoaMinus;
    using WzAirplaneProperty::critAoaPlus;
    using WzAirplaneProperty::critSpeed;
    using WzAirplaneProperty::cYawMane;
    using WzAirplaneProperty::cYawStab;
    using WzAirplaneProperty::flatClr1;
    using WzAirplaneProperty::flatClr2;
    using WzAirplaneProperty::flight;
    using WzAirplaneProperty::hasSpoiler;
    using WzAirplaneProperty::manSpeed1;
    using WzAirplaneProperty::manSpeed2;
    using WzAirplaneProperty::maxCdAoa;
    using WzAirplaneProperty::maxInputSsa;
    using WzAirplaneProperty::maxSpeed;
    using WzAirplaneProperty::postStallPitchRate;
    using WzAirplaneProperty::postStallRollRate;
    using WzAirplaneProperty::rudderUser;
    using WzAirplaneProperty::thrustDir0;
    using WzAirplaneProperty::thrustDir1;
    using WzAirplaneProperty::thrustVectoring;
    using WzAirplaneProperty::trouble;
    using WzAirplaneProperty::wingArea;
};

KXRESULT LoadFixture(WzAirplaneProperty &prop, const char *name)
{
    KxWString path;
    path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + name).c_str());
    WzStderrCapture err;
    return prop.LoadProperty(path.Txt());
}

// A wing of 10 m^2 in air of 1.25 kg/m^3 at 10 m/s: the dynamic pressure times the area is
// 625 N per unit of coefficient.
void MakeTestWing(Probe &prop)
{
    prop.wingArea = 10.0;
    prop.flight.airDensity = 1.25;
    prop.clZero = 0.2;
    prop.clSlope = 4.0;
    prop.critAoaPlus = 0.3;
    prop.critAoaMinus = -0.2;
    prop.flatClr1 = 0.1;
    prop.flatClr2 = 0.05;
    prop.clDecay1 = 0.2;
    prop.clDecay2 = 0.1;
}

TEST(AirplaneForces, LiftFollowsTheLawFlatRangesAndDecay)
{
    const struct Case {
        double aoa;          // rad
        double coefficient;  // expected lift coefficient
    } cases[] = {
        {0.0, 0.2},          // linear
        {0.3, 1.4},          // at the positive critical angle
        {0.35, 1.4},         // flat after the stall
        {0.45, 1.05},        // a quarter into the decay
        {0.6, 0.0},          // the decay's end
        {-0.2, -0.6},        // at the negative critical angle
        {-0.23, -0.6},       // flat after the negative stall
        {-0.3, -0.3},        // half into the negative decay
        {-0.35, 0.0},        // beyond it
        {100.0 * deg, 0.0},  // far beyond
    };
    Probe prop;
    MakeTestWing(prop);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aoa);
        EXPECT_NEAR(c.coefficient * 625.0, prop.GetLift(c.aoa, 10.0), 1e-9);
    }

    prop.clByFlap = 0.5;
    prop.flight.flap = 1.0;
    EXPECT_NEAR(0.2 * 1.5 * 625.0, prop.GetLift(0.0, 10.0), 1e-9) << "full flaps add half";
    prop.flight.flightState = WZDEADSPIN;
    EXPECT_EQ(0.0, prop.GetLift(0.0, 10.0)) << "an inactive airplane has no lift";
}

// Drag coefficient of the test wing at angle c below the critical speed: 0.02 + 0.5 c^2.
TEST(AirplaneForces, DragFoldsTheAngleAndLimitsIt)
{
    Probe prop;
    MakeTestWing(prop);
    prop.cdZero = 0.02;
    prop.cdConst = 0.5;
    prop.cdMaxSpeed = 0.05;
    prop.critSpeed = 200.0;
    prop.maxSpeed = 400.0;
    prop.maxCdAoa = 60.0 * deg;
    prop.cdByGear = 0.0;
    const auto expected = [](double c) { return (0.02 + 0.5 * c * c) * 625.0; };

    const struct Case {
        double aoa;   // deg
        double read;  // deg: the angle the drag law uses
    } cases[] = {
        {0.0, 0.0}, {30.0, 30.0}, {80.0, 60.0}, {100.0, 60.0}, {130.0, 50.0}, {-100.0, -60.0}, {-150.0, -30.0}, {170.0, 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aoa);
        EXPECT_NEAR(expected(c.read * deg), prop.GetDrag(c.aoa * deg, 10.0), 1e-9);
    }

    prop.maxCdAoa = 80.0 * deg;
    EXPECT_NEAR(prop.GetDrag(80.0 * deg, 10.0), prop.GetDrag(100.0 * deg, 10.0), 1e-9) << "100 degrees is read at 80";
    EXPECT_NEAR(expected(80.0 * deg), prop.GetDrag(100.0 * deg, 10.0), 1e-9);

    prop.flight.flightState = WZDEADFLATSPIN;
    EXPECT_NEAR(expected(0.0), prop.GetDrag(45.0 * deg, 10.0), 1e-9) << "a flat spin has no angle drag";
}

TEST(AirplaneForces, DragRisesTowardItsValueAtMaximumSpeed)
{
    Probe prop;
    MakeTestWing(prop);
    prop.cdZero = 0.02;
    prop.cdConst = 0.0;
    prop.cdMaxSpeed = 0.06;
    prop.critSpeed = 200.0;
    prop.maxSpeed = 400.0;
    prop.cdByGear = 0.0;
    const struct Case {
        double speed;        // m/s
        double coefficient;  // expected
    } cases[] = {{100.0, 0.02}, {200.0, 0.02}, {300.0, 0.04}, {400.0, 0.06}, {500.0, 0.08}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(c.coefficient * 0.5 * 1.25 * c.speed * c.speed * 10.0, prop.GetDrag(0.0, c.speed), 1e-6);
    }

    prop.cdByGear = 1.5;  // the gear is down in a new property
    EXPECT_NEAR(0.02 * 2.5 * 0.5 * 1.25 * 100.0 * 100.0 * 10.0, prop.GetDrag(0.0, 100.0), 1e-6) << "gear down";
}

// Payload: 90 kg per AIM9, 150 per AIM120, 300 per AGM65, 250 per B500, 10 per rocket; an
// external tank weighs 150 kg and its fuel.
TEST(AirplaneForces, PayloadWeighsStoresTanksAndOil)
{
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
    prop.UnloadAllWeapon();
    prop.LoadFuel(1000.0);
    const double clean = prop.cleanWeight;
    EXPECT_EQ(0.0, prop.GetPayloadWeight());
    EXPECT_DOUBLE_EQ(clean + 1000.0, prop.GetTotalWeight());
    EXPECT_DOUBLE_EQ(clean + 1000.0, prop.GetCleanWeight());

    ASSERT_EQ(2, prop.AddWeaponToSlot(WZWEAPON_AIM9, 2));
    ASSERT_EQ(1, prop.AddWeaponToSlot(WZWEAPON_AGM65, 1));
    ASSERT_EQ(1, prop.AddWeaponToSlot(WZWEAPON_FUEL, 800));
    prop.SetSmokeOil(40.0);
    ASSERT_EQ(KXOK, prop.SendCommand("INITLOAD 100kg"));
    const double expected = 100.0 + 40.0 + 2 * 90.0 + 300.0 + (800.0 + 150.0);
    EXPECT_DOUBLE_EQ(expected, prop.GetPayloadWeight());
    EXPECT_DOUBLE_EQ(clean + 1000.0 + expected, prop.GetTotalWeight());

    prop.CalculateGravitationalForce();
    EXPECT_DOUBLE_EQ(-9.807 * (clean + 1000.0 + expected), prop.GetGravitationalForce().y);
    EXPECT_EQ(0.0, prop.GetGravitationalForce().x);
    EXPECT_EQ(0.0, prop.GetGravitationalForce().z);
}

// The flow comes from the first external tank that still has fuel; the internal fuel only
// when no tank has any.
TEST(AirplaneForces, FuelBurnsFromTanksFirst)
{
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));  // 0.7 kg/s military, 2.4 kg/s afterburner
    prop.UnloadAllWeapon();
    prop.LoadFuel(500.0);
    ASSERT_EQ(1, prop.AddWeaponToSlot(WZWEAPON_FUEL, 1));  // a tank with 1 kg
    ASSERT_EQ(KXOK, prop.SendCommand("CTLTHROT 1.0"));

    prop.CalculateFuelConsumption(1.0);
    EXPECT_NEAR(0.3, prop.GetExternalFuelLeft(), 1e-12);
    prop.CalculateFuelConsumption(1.0);
    EXPECT_EQ(0.0, prop.GetExternalFuelLeft()) << "the tank gives what it has, not below 0";
    EXPECT_DOUBLE_EQ(500.0, prop.GetFuelLeft());
    prop.CalculateFuelConsumption(1.0);
    EXPECT_DOUBLE_EQ(499.3, prop.GetFuelLeft()) << "then the internal fuel";

    ASSERT_EQ(KXOK, prop.SendCommand("CTLTHROT 0.5"));
    prop.CalculateFuelConsumption(2.0);
    EXPECT_NEAR(498.6, prop.GetFuelLeft(), 1e-9) << "military flow times throttle";

    prop.LoadFuel(1e-6);
    prop.CalculateFuelConsumption(1e-9);
    EXPECT_EQ(0.0, prop.GetFuelLeft()) << "a residue below the tolerance is nothing";
}

// The indicated climb rate follows the vertical speed at no more than 2 m/s per second and
// stops at 20.32 m/s; a failed indicator winds back to 0.
TEST(AirplaneForces, ClimbIndicationLagsAndStops)
{
    const struct Case {
        double vy;     // m/s, held
        double time;   // s, in 0.1 s steps
        double reads;  // expected indication
    } cases[] = {
        {1.0, 1.0, 1.0 - pow(0.9, 10.0)},  // within the rate limit: a one-second lag
        {10.0, 1.0, 2.0},                  // rate-limited
        {100.0, 30.0, 20.32},              // the end stop
        {-100.0, 30.0, -20.32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vy);
        Probe prop;
        prop.SetVelocity(KxVec3(0.0, c.vy, 50.0));
        double highest = 0.0;
        for (int i = 0; i < (int)(c.time * 10.0 + 0.5); ++i) {
            prop.RecordClimbRatio(0.1);
            highest = std::max(highest, fabs(prop.GetClimbRatioWithTimeDelay()));
        }
        EXPECT_NEAR(c.reads, prop.GetClimbRatioWithTimeDelay(), 1e-9);
        EXPECT_LE(highest, 20.32);
        EXPECT_EQ(c.vy, prop.GetClimbRatio());
    }

    Probe prop;
    prop.SetVelocity(KxVec3(0.0, 100.0, 50.0));
    for (int i = 0; i < 300; ++i) {
        prop.RecordClimbRatio(0.1);
    }
    prop.trouble.vsiInop = KXTRUE;
    prop.RecordClimbRatio(0.5);
    EXPECT_NEAR(20.32 - 0.5 * 30.4799999536704, prop.GetClimbRatioWithTimeDelay(), 1e-9);
    prop.RecordClimbRatio(0.5);
    EXPECT_EQ(0.0, prop.GetClimbRatioWithTimeDelay()) << "reaches 0 within the step";
}

TEST(AirplaneForces, ManeuverabilityGrowsWithSpeed)
{
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));  // CPITMANE 8, CYAWMANE 3, CROLLMAN 3.5
    prop.manSpeed1 = 30.0;
    prop.manSpeed2 = 80.0;
    const struct Case {
        double speed;   // m/s
        double factor;  // of the full constants
    } cases[] = {{0.0, 0.0}, {29.9, 0.0}, {30.0, 0.0}, {55.0, 0.5}, {80.0, 1.0}, {300.0, 1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        prop.flight.speed = c.speed;
        EXPECT_NEAR(3.5 * c.factor, prop.GetRollManeuvabilityConst(), 1e-12);
        EXPECT_NEAR(3.0 * c.factor, prop.GetYawManeuvabilityConst(), 1e-12);
        double man, stab;
        prop.GetPitchManeuvabilityConst(man, stab);
        EXPECT_NEAR(std::max(8.0 * c.factor, 0.8), man, 1e-12) << "a tenth with the stick near centre";
        EXPECT_EQ(3.0, stab);
    }

    prop.flight.speed = 0.0;
    prop.controlElevator = 0.5;
    double man, stab;
    prop.GetPitchManeuvabilityConst(man, stab);
    EXPECT_EQ(0.0, man) << "no floor while the stick is out";
    EXPECT_NEAR(3.5 / (8.0 * 300.0 * deg), prop.GetBankControllerGain(), 1e-12);
}

// A stall needs the angle beyond a critical one; a slow vectoring aircraft whose thrust points
// up hangs on it instead.
TEST(AirplaneForces, StallBeyondTheCriticalAngles)
{
    const struct Case {
        const char *what;
        double aoa;    // deg; critical +24 and -14
        double speed;  // m/s; MANESPD1 about 30.9
        bool vectoring;
        double vector;  // 0 along the nose, 1 straight up
        WZFLIGHTSTATE state;
        WZFLIGHTSTATE after;
    } cases[] = {
        {"inside the range", 20.0, 100.0, false, 0.0, WZFLYING, WZFLYING},
        {"above", 25.0, 100.0, false, 0.0, WZFLYING, WZSTALL},
        {"below", -15.0, 100.0, false, 0.0, WZFLYING, WZSTALL},
        {"slow without vectoring", 25.0, 10.0, false, 0.0, WZFLYING, WZSTALL},
        {"slow, thrust along the nose", 25.0, 10.0, true, 0.0, WZFLYING, WZSTALL},
        {"slow, thrust up", 25.0, 10.0, true, 1.0, WZFLYING, WZFLYING},
        {"fast, thrust up", 25.0, 100.0, true, 1.0, WZFLYING, WZSTALL},
        {"on the ground", 25.0, 100.0, false, 0.0, WZGROUND, WZGROUND},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Probe prop;
        ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
        prop.flight.flightState = c.state;
        prop.flight.speed = c.speed;
        prop.thrustVectoring = c.vectoring ? KXTRUE : KXFALSE;
        prop.thrustDir0 = KxVec3(0.0, 0.0, 1.0);
        prop.thrustDir1 = KxVec3(0.0, 1.0, 0.0);
        prop.flight.thrustVector = c.vector;
        // The angle of attack comes from the velocity in the body frame.
        prop.SetVelocity(KxVec3(0.0, -sin(c.aoa * deg), cos(c.aoa * deg)) * c.speed);
        prop.CalculateCurrentState();
        ASSERT_NEAR(c.aoa * deg, prop.GetAOA(), 1e-12);
        prop.CalculateStall();
        EXPECT_EQ(c.after, prop.GetFlightState());
    }
}

TEST(AirplaneForces, CurrentStateReadsTheBodyVelocity)
{
    const struct Case {
        const char *what;
        KxVec3 velocity;  // world; the airplane heads along +z, level
        WZFLIGHTSTATE state;
        double aoa, ssa;  // rad
        KXBOOL backward;
    } cases[] = {
        {"along the nose", KxVec3(0.0, 0.0, 50.0), WZFLYING, 0.0, 0.0, KXFALSE},
        {"sinking", KxVec3(0.0, -50.0, 50.0), WZFLYING, M_PI / 4.0, 0.0, KXFALSE},
        {"slipping right", KxVec3(50.0, 0.0, 50.0), WZFLYING, 0.0, M_PI / 4.0, KXFALSE},
        {"tail first in the air", KxVec3(0.0, 0.0, -50.0), WZFLYING, M_PI, M_PI, KXTRUE},
        {"rolling backward", KxVec3(0.0, 0.0, -5.0), WZGROUND, 0.0, 0.0, KXTRUE},
        {"too slow for angles", KxVec3(0.0, -0.2, 0.2), WZFLYING, 0.0, 0.0, KXFALSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Probe prop;
        prop.flight.flightState = c.state;
        prop.SetVelocity(c.velocity);
        prop.SetPosition(KxVec3(0.0, 4000.0, 0.0));
        prop.CalculateCurrentState();
        EXPECT_NEAR(c.aoa, fabs(prop.GetAOA()), 1e-12);
        EXPECT_NEAR(c.ssa, fabs(prop.GetSSA()), 1e-12);
        EXPECT_EQ(c.backward, prop.flight.movingBackward);
        EXPECT_DOUBLE_EQ(c.velocity.GetLength(), prop.GetVelocity());
        EXPECT_DOUBLE_EQ(WzGetAirDensity(4000.0), prop.flight.airDensity);
    }
}

// The coordinating rudder needs yaw authority: at exactly the least manoeuvrable speed there
// is none, and the coordination stays off instead of turning into no number.
TEST(AirplaneForces, SmartRudderNeedsYawAuthority)
{
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
    prop.SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    prop.flight.flightState = WZFLYING;

    prop.SetVelocity(KxVec3(0.0, 0.0, prop.manSpeed1));
    prop.flight.lateralForceHistory[0] = 0.0;
    prop.SmartRudder(0.025);
    EXPECT_EQ(0.0, prop.GetRudderAutoCoordinator());

    prop.SetVelocity(KxVec3(0.0, 0.0, 200.0));
    prop.SmartRudder(0.025);
    EXPECT_NEAR(0.0, prop.GetRudderAutoCoordinator(), 1e-12) << "nothing to cancel";
    prop.flight.lateralForceHistory[0] = 1000.0;
    prop.SmartRudder(0.025);
    const double m = prop.GetTotalWeight();
    EXPECT_NEAR((2.0 / 3.0) * (-1000.0 / (m * 200.0)) / (5.0 * deg), prop.GetRudderAutoCoordinator(), 1e-9);

    prop.flight.flightState = WZGROUND;
    prop.SmartRudder(0.025);
    EXPECT_EQ(0.0, prop.GetRudderAutoCoordinator()) << "off on the ground";
}

// A loaded definition has a mass and a yaw stability, but a later WEIGHCLN or CYAWSTAB line
// (a flight file's event) can set them to 0; with the fuel and stores gone the airplane then
// weighs nothing. The step's divisions give no infinities then: the forces move nothing,
// the ground turn and the coordinating rudder are 0 and so is the thrust-weight ratio.
TEST(AirplaneForces, NoMassOrYawStabilityAfterTheLoadGivesNoInfinities)
{
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
    prop.UnloadAllWeapon();
    prop.LoadFuel(0.0);
    ASSERT_EQ(KXOK, prop.SendCommand("WEIGHCLN 0kg"));
    ASSERT_EQ(KXOK, prop.SendCommand("CYAWSTAB 0"));
    ASSERT_EQ(0.0, prop.GetTotalWeight());

    EXPECT_EQ(0.0, prop.GetThrustWeightRatio());

    prop.SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    prop.flight.flightState = WZFLYING;
    prop.SetPosition(KxVec3(0.0, 1000.0, 0.0));
    prop.SetVelocity(KxVec3(0.0, 0.0, 200.0));
    prop.flight.force = KxVec3(10.0, 20.0, 30.0);
    prop.CalculateGravitationalForce();
    prop.CalculateTranslation(0.5);
    KxVec3 v;
    prop.GetVelocity(v);
    EXPECT_EQ(0.0, v.x);
    EXPECT_EQ(0.0, v.y);
    EXPECT_EQ(200.0, v.z);
    EXPECT_EQ(1000.0, prop.GetPosition().y);
    EXPECT_EQ(100.0, prop.GetPosition().z) << "the position still moves with the velocity";

    prop.flight.lateralForceHistory[0] = 1000.0;
    prop.SmartRudder(0.025);
    EXPECT_EQ(0.0, prop.GetRudderAutoCoordinator());

    prop.flight.flightState = WZGROUND;
    prop.SetVelocity(KxVec3(0.0, 0.0, 10.0));
    EXPECT_EQ(0.0, prop.GetGroundYawSpeed(1.0));
    EXPECT_EQ(0.0, prop.CalculateMaxTurnRateOnGround());
    EXPECT_EQ(1.0, prop.CalculateTurnRatiusOnGround(10.0)) << "the fallback radius";

    // The same airplane with its mass back moves again.
    ASSERT_EQ(KXOK, prop.SendCommand("WEIGHCLN 1000kg"));
    prop.CalculateGravitationalForce();
    prop.CalculateTranslation(0.5);
    prop.GetVelocity(v);
    EXPECT_NEAR(0.5 * (20.0 - 9807.0) / 1000.0, v.y, 1e-12);
}

TEST(AirplaneForces, RudderForSideslip)
{
    const struct Case {
        double maxSsa;  // rad
        double ssa;     // rad asked for
        double rudder;  // expected user rudder
    } cases[] = {{0.1, 0.05, -0.5}, {0.1, -0.05, 0.5}, {0.1, 0.3, -1.0}, {0.1, -0.3, 1.0}, {0.0, 0.0, 0.0}, {0.0, 0.1, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ssa);
        Probe prop;
        prop.maxInputSsa = c.maxSsa;
        prop.ConfigureRudderBySSA(c.ssa);
        EXPECT_DOUBLE_EQ(c.rudder, prop.GetRudderUserInput());
    }
}

// The wind carries a flying airplane fully, a rolling one by the fifth power of its speed over
// the fully manoeuvrable speed, a wreck not at all.
TEST(AirplaneForces, WindDriftByState)
{
    WzWeather weather;
    ASSERT_EQ(KXOK, weather.SetWind(KxVec3(10.0, 0.0, 0.0)));
    const struct Case {
        WZFLIGHTSTATE state;
        double speed;  // m/s, MANESPD2 40
        double share;
    } cases[] = {
        {WZFLYING, 0.0, 1.0},       {WZSTALL, 0.0, 1.0},     {WZGROUND, 20.0, 1.0 / 32.0}, {WZGROUND, 80.0, 1.0},
        {WZGROUNDSTATIC, 0.0, 0.0}, {WZDEADSPIN, 50.0, 0.0}, {WZDEAD, 50.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(WzAirplaneProperty::StateToString(c.state));
        Probe prop;
        prop.manSpeed2 = 40.0;
        prop.flight.flightState = c.state;
        prop.flight.speed = c.speed;
        KxVec3 drift;
        prop.CalculateWindDrift(drift, weather);
        EXPECT_NEAR(10.0 * c.share, drift.x, 1e-12);
        prop.CalculateWeather(0.5, weather);
        EXPECT_NEAR(5.0 * c.share, prop.GetPosition().x, 1e-12);
        KxVec3 origin;
        prop.GetMatrix().Mul(origin, KxVec3(0.0, 0.0, 0.0), 1.0);
        EXPECT_NEAR(5.0 * c.share, origin.x, 1e-12) << "the matrix follows";
    }
}

// The lateral force is the net force across the velocity within the body x-z plane.
TEST(AirplaneForces, LateralForceAcrossTheVelocity)
{
    const struct Case {
        KxVec3 netForce;  // world; the airplane level along +z
        KxVec3 velocity;
        double lateral;
    } cases[] = {
        {KxVec3(100.0, 0.0, 0.0), KxVec3(0.0, 0.0, 50.0), 100.0},
        {KxVec3(100.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0), 100.0},
        {KxVec3(0.0, 0.0, 100.0), KxVec3(0.0, 0.0, 50.0), 0.0},
        {KxVec3(100.0, 0.0, 0.0), KxVec3(50.0, 0.0, 50.0), 100.0 * cos(M_PI / 4.0)},
    };
    for (const Case &c : cases) {
        Probe prop;
        prop.flight.force = c.netForce;
        prop.flight.gravityForce = KxVec3(0.0, 0.0, 0.0);
        prop.SetVelocity(c.velocity);
        EXPECT_NEAR(c.lateral, fabs(prop.GetLateralForce()), 1e-9);
    }
}

// The rotational accelerations: the dead spins' own laws, then the commanded angle of attack,
// sideslip and roll rate against the present ones, scaled by the manoeuvrability of the speed.
TEST(AirplaneForces, RotationalAccelerationByState)
{
    // The jet: MXIPTAOA 22, MXIPTSSA 5 deg, MXIPTROL 300 deg/s, CPITMANE 8, CPITSTAB 3,
    // CYAWMANE 3, CYAWSTAB 2, CROLLMAN 3.5, fully manoeuvrable from 150 kt.
    const struct Case {
        const char *what;
        WZFLIGHTSTATE state;
        KxVec3 velocity;  // world; the airplane heads along +z, level
        double elevator, rudder, aileron, brake;
        double p, y, r;     // rates, rad/s
        double pq, yq, rq;  // expected accelerations
    } cases[] = {
        {"flying, stick centred", WZFLYING, KxVec3(0.0, 0.0, 100.0), 0.0, 0.0, 0.0, 0.0, 0.1, 0.2, 0.3, -3.0 * 0.1, -2.0 * 0.2, -0.3 * 3.5},
        {"flying, controls half out", WZFLYING, KxVec3(0.0, 0.0, 100.0), 0.5, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 11.0 * deg * 8.0, 2.5 * deg * 3.0,
         150.0 * deg * 3.5},
        {"too slow to manoeuvre", WZFLYING, KxVec3(0.0, 0.0, 20.0), 0.5, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"rolling on the ground", WZGROUND, KxVec3(0.0, 0.0, 20.0), 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.3, 0.0, 2.5 * deg * 9.0, 0.0},
        {"braking on the ground", WZGROUND, KxVec3(0.0, 0.0, 100.0), 0.5, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 7.0 * deg * 8.0, 0.0, 0.0},
        {"rolling backward", WZGROUND, KxVec3(0.0, 0.0, -20.0), 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -2.5 * deg * 9.0, 0.0},
        {"standing", WZGROUNDSTATIC, KxVec3(0.0, 0.0, 0.0), 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"nose-down spin", WZDEADSPIN, KxVec3(0.0, -50.0, 10.0), 0.0, 0.0, 0.0, 0.0, 0.2, 0.4, 1.0, -M_PI / 2.0 - 0.1, 0.0, M_PI / 2.0 - 1.0},
        {"flat spin, falling steeply", WZDEADFLATSPIN, KxVec3(0.0, -50.0, 10.0), 0.0, 0.0, 0.0, 0.0, 0.2, 0.4, 1.0, 0.0, 0.0,
         M_PI - 1.0},  // pq, yq from the angles
        {"flat spin, sinking slowly", WZDEADFLATSPIN, KxVec3(0.0, -5.0, 10.0), 0.0, 0.0, 0.0, 0.0, 0.2, 0.4, 1.0, 0.0, 0.0, 5.0 * deg - 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput out;
        Probe prop;
        ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
        KxShell noShell;
        prop.AutoComputeTailStrikePitchAngle(noShell);  // the jet stands level
        prop.flight.flightState = c.state;
        prop.SetVelocity(c.velocity);
        prop.controlElevator = c.elevator;
        prop.SetRudder(c.rudder);
        prop.controlAileron = c.aileron;
        prop.flight.brake = c.brake;
        prop.flight.pitchRate = c.p;
        prop.flight.yawRate = c.y;
        prop.flight.rollRate = c.r;
        prop.CalculateCurrentState();
        prop.CalculateRotationalAcceleration();
        if (c.state == WZDEADFLATSPIN) {
            EXPECT_NEAR(-M_PI / 6.0 - prop.GetAOA() - 0.5 * c.p, prop.flight.pitchAccel, 1e-12);
            EXPECT_NEAR(M_PI / 6.0 - prop.GetSSA() - 0.5 * c.y, prop.flight.yawAccel, 1e-12);
        } else {
            EXPECT_NEAR(c.pq, prop.flight.pitchAccel, 1e-9);
            EXPECT_NEAR(c.yq, prop.flight.yawAccel, 1e-9);
        }
        EXPECT_NEAR(c.rq, prop.flight.rollAccel, 1e-9);
    }

    // Post-stall pitch control: at a throttle halfway between PSTMPWR1 and PSTMPWR2 and below
    // PSTMSPD1 half its authority drives the pitch rate toward the direct command.
    KxRecordingOutput out;
    Probe prop;
    ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));
    prop.postStallPitchRate = 1.0;
    prop.SetVelocity(KxVec3(0.0, 0.0, 100.0));
    ASSERT_EQ(KXOK, prop.SendCommand("CTLTHROT 0.475"));  // PSTMPWR1 0.15, PSTMPWR2 0.8
    prop.SetDirectPitchControl(0.5);
    prop.CalculateCurrentState();
    prop.CalculateRotationalAcceleration();
    EXPECT_NEAR(8.0 * 0.5 * (1.0 * 0.5), prop.flight.pitchAccel, 1e-9);
}

// At rest in the air, where the surfaces do nothing, the direct roll control of jets of
// 1 rad/s at full authority drives the roll rate toward its command below their limit, and
// beyond it slows the rate back to the limit (or on to a command inside it) instead of
// leaving it as it is.
TEST(AirplaneForces, DirectRollControlHoldsTheRateWithinTheJetsLimit)
{
    const struct Case {
        const char *what;
        double jetRate, command, rollRate, rq;  // rad/s, fraction, rad/s, rad/s^2
    } cases[] = {
        {"below the limit", 1.0, 0.8, 0.5, 3.5 * (0.8 - 0.5)},
        {"asked beyond the limit", 1.0, 3.0, 0.5, 3.5 * (3.0 - 0.5)},
        {"beyond the limit, asked for more", 1.0, 3.0, 1.2, 3.5 * (1.0 - 1.2)},
        {"beyond the limit, asked the other way", 1.0, -0.5, 1.2, 3.5 * (-0.5 - 1.2)},
        {"beyond the limit leftward, held", 1.0, 0.0, -1.5, 3.5 * 1.5},
        {"at the limit", 1.0, 1.0, 1.0, 0.0},
        {"no jets", 0.0, 1.0, 1.2, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput out;
        Probe prop;
        ASSERT_EQ(KXOK, LoadFixture(prop, "jetfighter.dat"));  // CROLLMAN 3.5, no roll below 60 kt
        ASSERT_EQ(KXOK, prop.SendCommand("CTLTHROT 1.0"));     // above PSTMPWR2: full authority
        prop.postStallRollRate = c.jetRate;
        prop.flight.flightState = WZFLYING;
        prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));
        prop.SetDirectRollControl(c.command);
        prop.flight.rollRate = c.rollRate;
        prop.CalculateCurrentState();
        prop.CalculateRotationalAcceleration();
        EXPECT_NEAR(c.rq, prop.flight.rollAccel, 1e-9);
    }
}

}  // namespace
