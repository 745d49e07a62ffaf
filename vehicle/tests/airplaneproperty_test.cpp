/*
 * Checks the state rules and derived readings of WzAirplaneProperty against worked values. Most
 * tests build a fresh object, push it through its setters and compare what the getters report. The
 * fixture subclass writes members that the tests set directly, so rudder, thrust-vector and engine
 * formulas can be fed exact inputs. Literal expectations fix behaviour at the edges, such as
 * clamping, unknown names and speeds below Vmin. The crash test also captures the text that is
 * printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Reaches the commanded rudder, the thrust-vector members and the flap detents.
class TestAirplane : public WzAirplaneProperty {
public:
    // Stores the two parts separately, since GetRudder adds them and limits the sum to -1 through
    // 1.
    void SetRudders(double user, double coordinator)
    {
        rudderUser = user;
        rudderCoordinator = coordinator;
    }
    void SetThrustDirections(const KxVec3 &dir0, const KxVec3 &dir1, double vector)
    {
        thrustDir0 = dir0;
        thrustDir1 = dir1;
        flight.thrustVector = vector;
    }
    // Returns a reference, so a test can overwrite a detent in place and see whether another
    // object changes with it.
    KxArray<double> &FlapDetents(void) { return flapPosition; }
    void SetJet(double military, double afterburnerThrust, KXBOOL hasBurner)
    {
        isJet = KXTRUE;
        thrMilitary = military;
        thrAfterburner = afterburnerThrust;
        hasAfterburner = hasBurner;
    }
    // Clears isJet, which makes GetThrust take the propeller path. A constant of 0 stands for one
    // that has not been derived.
    void SetPropeller(double power, double vmin, double constant)
    {
        isJet = KXFALSE;
        thrMilitary = power;
        propVmin = vmin;
        propConst = constant;
    }
};

TEST(AirplaneProperty, ANewPropertyHasItsDefaults)
{
    WzAirplaneProperty prop;
    EXPECT_EQ(WZFLYING, prop.GetFlightState());
    EXPECT_EQ(WZDIEDOF_NULL, prop.GetDiedOf());
    EXPECT_EQ(1.0, prop.GetLandingGear());
    EXPECT_EQ(KXTRUE, prop.LandingGearIsLocked());
    ASSERT_EQ(5, prop.GetNumFlapPosition());
    // Quarter steps are exact in binary, so the comparison needs no tolerance.
    const double detents[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(detents[i], prop.GetFlapPosition(i));
    }
    EXPECT_EQ(0.0, prop.GetFlapPosition(5)) << "out of range gives detent 0";
    EXPECT_EQ(KXTRUE, prop.IsJet());
    EXPECT_EQ(KXFALSE, prop.IsTailDragger());
    EXPECT_EQ(KXFALSE, prop.CanManeuverPostStall());
    EXPECT_EQ(KXFALSE, prop.GetHasThrustVectoring());
    EXPECT_EQ(10, prop.GetDamageTolerance());
}

TEST(AirplaneProperty, TheFirstCauseOfDeathStays)
{
    // Each row applies two transitions. A cause is kept only if its state is a dead, spinning or
    // overrun one, so the WZGROUND row drops TERRAIN and leaves room for BOMB.
    const struct {
        const char *what;
        WZFLIGHTSTATE before;
        WZDIEDOF first;
        WZFLIGHTSTATE after;
        WZDIEDOF second;
        WZDIEDOF kept;
    } cases[] = {
        {"terrain then collision", WZDEAD, WZDIEDOF_TERRAIN, WZDEAD, WZDIEDOF_COLLISION, WZDIEDOF_TERRAIN},
        {"spin then ground", WZDEADSPIN, WZDIEDOF_MISSILE, WZDEAD, WZDIEDOF_TERRAIN, WZDIEDOF_MISSILE},
        {"a live state records nothing", WZGROUND, WZDIEDOF_TERRAIN, WZDEAD, WZDIEDOF_BOMB, WZDIEDOF_BOMB},
        {"overrun then crash", WZOVERRUN, WZDIEDOF_OVERRUN, WZDEAD, WZDIEDOF_TERRAIN, WZDIEDOF_OVERRUN},
    };
    for (const auto &c : cases) {
        WzAirplaneProperty prop;
        // The first transition goes through SetFlightState and the second through SetState, so
        // both entry points must share the first-cause rule.
        prop.SetFlightState(c.before, c.first);
        prop.SetState(c.after, c.second);
        EXPECT_EQ(c.kept, prop.GetDiedOf()) << c.what;
        EXPECT_EQ(c.after, prop.GetFlightState()) << c.what;
    }
}

TEST(AirplaneProperty, OverrunMarksOffRunwayEvenAfterACause)
{
    WzAirplaneProperty prop;
    prop.SetFlightState(WZDEAD, WZDIEDOF_COLLISION);
    // The off-runway mark is set apart from the cause: it appears here although COLLISION is
    // already recorded and stays.
    prop.SetFlightState(WZOVERRUN, WZDIEDOF_OVERRUN);
    EXPECT_EQ(KXTRUE, prop.IsOutOfRunway());
    EXPECT_EQ(WZDIEDOF_COLLISION, prop.GetDiedOf());

    WzAirplaneProperty rolling;
    rolling.SetFlightState(WZGROUND, WZDIEDOF_NULL);
    // With no earlier cause, Overrun records its own. The aircraft then counts as alive and on the
    // ground but no longer active.
    rolling.Overrun();
    EXPECT_EQ(WZDIEDOF_OVERRUN, rolling.GetDiedOf());
    EXPECT_EQ(KXTRUE, rolling.IsOnGround());
    EXPECT_EQ(KXFALSE, rolling.IsActive());
    EXPECT_EQ(KXTRUE, rolling.IsAlive());
}

TEST(AirplaneProperty, AliveActiveAndOnGroundByState)
{
    // Alive and active differ for the two dead spins and the overrun: those aircraft still exist
    // in motion but are out of action. Only WZDEAD is not alive.
    const struct {
        WZFLIGHTSTATE state;
        KXBOOL alive, active, onGround;
    } cases[] = {
        {WZFLYING, KXTRUE, KXTRUE, KXFALSE},      {WZGROUND, KXTRUE, KXTRUE, KXTRUE},     {WZSTALL, KXTRUE, KXTRUE, KXFALSE},
        {WZDEAD, KXFALSE, KXFALSE, KXFALSE},      {WZDEADSPIN, KXTRUE, KXFALSE, KXFALSE}, {WZDEADFLATSPIN, KXTRUE, KXFALSE, KXFALSE},
        {WZGROUNDSTATIC, KXTRUE, KXTRUE, KXTRUE}, {WZOVERRUN, KXTRUE, KXFALSE, KXTRUE},
    };
    for (const auto &c : cases) {
        WzAirplaneProperty prop;
        prop.SetFlightState(c.state, WZDIEDOF_NULL);
        EXPECT_EQ(c.alive, prop.IsAlive()) << c.state;
        EXPECT_EQ(c.active, prop.IsActive()) << c.state;
        EXPECT_EQ(c.onGround, prop.IsOnGround()) << c.state;
        // The name of every state in the table must convert back to the same state.
        EXPECT_EQ(c.state, WzAirplaneProperty::StringToState(WzAirplaneProperty::StateToString(c.state)));
    }
    EXPECT_EQ(WZOVERRUN, WzAirplaneProperty::StringToState("WZOVERRUN"));
    // Matching is exact, covering the whole name and its case, and an unknown name or number falls
    // back to WZDEAD.
    EXPECT_EQ(WZDEAD, WzAirplaneProperty::StringToState("WZFLYINGX"));
    EXPECT_EQ(WZDEAD, WzAirplaneProperty::StringToState("wzflying"));
    EXPECT_STREQ("WZDEAD", WzAirplaneProperty::StateToString(9));
    EXPECT_STREQ("WZDEAD", WzAirplaneProperty::StateToString(-1));
}

TEST(AirplaneProperty, CrashZeroesTheStrengthAndReports)
{
    // Must exist before Crash runs, so that the report is there for Take to return.
    KxRecordingOutput out;
    WzAirplaneProperty prop;
    prop.SetPosition(KxVec3(1.5, 200.0, -3.25));
    prop.Crash(WZDIEDOF_TERRAIN);
    EXPECT_EQ(0, prop.GetDamageTolerance());
    EXPECT_EQ(WZDEAD, prop.GetFlightState());
    EXPECT_EQ(WZDIEDOF_TERRAIN, prop.GetDiedOf());
    // The cause is printed as its number, and each coordinate is padded to ten characters with six
    // decimals.
    EXPECT_EQ("Died of: 7\nPosition:   1.500000 200.000000  -3.250000\n", out.Take());

    prop.InitializeState();
    EXPECT_EQ(WZDIEDOF_NULL, prop.GetDiedOf());
    EXPECT_EQ(10, prop.GetDamageTolerance());
}

TEST(AirplaneProperty, DevicesAndDerivedReadings)
{
    TestAirplane prop;
    // 0.8 + 0.5 = 1.3 is limited to 1.0, while 0.25 - 0.5 = -0.25 passes unchanged.
    prop.SetRudders(0.8, 0.5);
    EXPECT_EQ(1.0, prop.GetRudder());
    prop.SetRudders(-0.8, -0.5);
    EXPECT_EQ(-1.0, prop.GetRudder());
    prop.SetRudders(0.25, -0.5);
    EXPECT_EQ(-0.25, prop.GetRudder());

    // Arguments are target, current value, rate and time step. One step is 2.0 * 0.1 = 0.2, so 0.3
    // moves to 0.5, while 0.9 stops at the target 1.0 instead of reaching 1.1.
    EXPECT_EQ(0.5, WzAirplaneProperty::MoveDevice(1.0, 0.3, 2.0, 0.1));
    EXPECT_EQ(1.0, WzAirplaneProperty::MoveDevice(1.0, 0.9, 2.0, 0.1));
    EXPECT_EQ(0.1, WzAirplaneProperty::MoveDevice(0.1, 0.2, 2.0, 0.1));
    EXPECT_NEAR(0.6, WzAirplaneProperty::MoveDevice(0.0, 0.8, 2.0, 0.1), 1e-15);

    // Halfway between the two directions is (0, 0.5, 0.5), which is normalized to sqrt(0.5) in y
    // and z.
    prop.SetThrustDirections(KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 1.0, 0.0), 0.5);
    EXPECT_EQ(KXTRUE, prop.GetHasThrustVectoring());
    const KxVec3 dir = prop.GetThrustDirection();
    EXPECT_NEAR(sqrt(0.5), dir.y, 1e-12);
    EXPECT_NEAR(sqrt(0.5), dir.z, 1e-12);

    // y is vertical: the full speed is sqrt(9 + 144 + 16) = 13, and the horizontal part uses only
    // x and z, sqrt(9 + 16) = 5.
    prop.SetVelocity(KxVec3(3.0, 12.0, 4.0));
    EXPECT_EQ(13.0, prop.GetVelocity());
    EXPECT_EQ(5.0, prop.GetHorizontalVelocity());
    // Height above ground subtracts the field elevation, 150 - 40, while true altitude adds the
    // base elevation, 150 + 1000.
    prop.SetPosition(KxVec3(0.0, 150.0, 0.0));
    prop.SetFieldElevation(40.0);
    prop.SetBaseElevation(1000.0);
    EXPECT_EQ(110.0, prop.GetAGL());
    EXPECT_EQ(1150.0, prop.GetTrueAltitude());
}

TEST(AirplaneProperty, JetThrust)
{
    TestAirplane prop;
    prop.SetJet(50000.0, 80000.0, KXTRUE);
    // With the burner, throttle runs from military to full thrust: 50000 + 0.5 * 30000 = 65000.
    // Without it, throttle scales military thrust from zero, giving 25000.
    const struct {
        double throttle, altitude;
        KXBOOL burner;
        double thrust;
    } cases[] = {
        {0.0, 0.0, KXTRUE, 50000.0},  // the afterburner at throttle 0 is full military thrust
        {1.0, 0.0, KXTRUE, 80000.0}, {0.5, 0.0, KXTRUE, 65000.0}, {0.5, 0.0, KXFALSE, 25000.0}, {1.0, 8000.0, KXFALSE, 40000.0},  // 80 % at 8000 m
        {1.0, 25000.0, KXTRUE, 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.thrust, prop.GetThrust(c.throttle, c.altitude, 250.0, c.burner), 1e-6) << c.throttle << " " << c.altitude << " " << c.burner;
    }
    prop.SetJet(50000.0, 80000.0, KXFALSE);
    EXPECT_NEAR(25000.0, prop.GetThrust(0.5, 0.0, 0.0, KXTRUE), 1e-6) << "no afterburner to engage";
}

TEST(AirplaneProperty, PropellerThrust)
{
    TestAirplane prop;
    const double power = 1000000.0, vmin = 40.0, eta = 0.7;
    // 1000000 * 0.7 / 40 = 17500. Above Vmin thrust is power * eta / speed, so 80 gives 8750.
    const double atVmin = power * eta / vmin;
    // Below Vmin the constant is a slope around the Vmin value: -700000 / 1600 = -437.5, and at
    // rest 17500 + 437.5 * 40 = 35000.
    const struct {
        double constant, speed, thrust;
    } cases[] = {
        {0.0, 0.0, atVmin},                                 // without the derived constant the thrust stays at its value at Vmin
        {-power * eta / (vmin * vmin), 0.0, 2.0 * atVmin},  // with it the static thrust is twice that
        {-power * eta / (vmin * vmin), vmin, atVmin},       // continuous at Vmin
        {-power * eta / (vmin * vmin), 80.0, atVmin / 2.0},
    };
    for (const auto &c : cases) {
        prop.SetPropeller(power, vmin, c.constant);
        // The burner request is passed as true to show that it has no effect on a propeller.
        EXPECT_NEAR(c.thrust, prop.GetThrust(1.0, 0.0, c.speed, KXTRUE), 1e-6) << c.constant << " " << c.speed;
        // Half throttle gives half the thrust at every speed in the table.
        EXPECT_NEAR(c.thrust / 2.0, prop.CalculatePropellerThrust(0.5, 0.0, c.speed), 1e-6) << c.constant << " " << c.speed;
    }
    // Set after the loop, because it lowers the density for every later call. The altitude
    // argument stays 0, so the density at 4000 comes from the base elevation alone.
    prop.SetBaseElevation(4000.0);
    EXPECT_NEAR(atVmin / 2.0 * 0.819122 / 1.224991, prop.GetThrust(1.0, 0.0, 80.0, KXFALSE), 1e-6) << "density at the true altitude";
}

TEST(AirplaneProperty, ACopyOwnsItsArrays)
{
    TestAirplane original;
    TestAirplane copy = original;
    // Writes through the copy's own array; if storage were shared, the original's middle detent
    // would change from 0.5 as well.
    copy.FlapDetents()[2] = 0.4;
    copy.SetNumTurret(2);
    EXPECT_EQ(0.5, original.GetFlapPosition(2));
    EXPECT_EQ(0.4, copy.GetFlapPosition(2));
    EXPECT_EQ(0, original.GetNumTurret());
}

}  // namespace
