#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tests/fakelookup.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweather.h"

// The flight-model step of the fixture airplanes, a jet and a propeller trainer, over level
// ground that the test gives before every step as the simulation does before every frame.
namespace {

const char *const fixtures[] = {"jetfighter.dat", "propplane.dat"};

// Opens what the step changes and no query reads back.
class StepProbe : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::flight;
};

// A fixture with full tanks (the trainer's file loads no fuel).
KXRESULT LoadFueled(WzAirplaneProperty &prop, const char *fixture)
{
    const KXRESULT result = LoadFixtureAirplane(prop, fixture);
    prop.LoadFuel();
    return result;
}

// Level flight well inside each fixture's speed range.
double CruiseSpeed(const char *fixture)
{
    return std::string(fixture) == "propplane.dat" ? 60.0 : 150.0;
}

struct Flight {
    KxArray<WzGround *> carriers;
    WzWeather weather;
    FakeLookup sim;

    void Step(WzAirplaneProperty &prop, double dt)
    {
        GiveFlatGround(prop, 0.0);
        prop.RecordClimbRatio(dt);
        prop.Move(dt, carriers, weather, sim);
    }
};

// Below 0.083 m/s a rolling airplane on its gear is held still unless the step's forces make
// it faster; the vertical velocity integrates all the same.
TEST(AirplaneStep, SlowRollingStopsUnlessPushed)
{
    const struct Case {
        const char *fixture;
        double speed;     // m/s along the nose
        double throttle;  // commanded and actual
        bool stops;
    } cases[] = {
        {"jetfighter.dat", 0.05, 0.0, true}, {"jetfighter.dat", 0.1, 0.0, false}, {"jetfighter.dat", 0.0, 1.0, false}, {"jetfighter.dat", 0.0, 0.0, true},
        {"propplane.dat", 0.05, 0.0, true},  {"propplane.dat", 0.1, 0.0, false},  {"propplane.dat", 0.0, 1.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " at " + std::to_string(c.speed) + " m/s, throttle " + std::to_string(c.throttle));
        KxRecordingOutput out;
        StepProbe prop;
        ASSERT_EQ(KXOK, LoadFueled(prop, c.fixture));
        StandOnFlatGround(prop);
        prop.SetFlightState(WZGROUND, WZDIEDOF_NULL);
        prop.SetVelocity(KxVec3(0.0, 0.0, c.speed));
        prop.SendCommand(("CTLTHROT " + std::to_string(c.throttle)).c_str());
        Flight flight;
        flight.Step(prop, 0.025);
        KxVec3 v;
        prop.GetVelocity(v);
        if (c.stops) {
            // The ground stage keeps a rolling airplane from slipping sideways, which turns a
            // trace of the tail-dragger's sinking into its path.
            EXPECT_NEAR(0.0, v.x, 1e-4);
            EXPECT_NEAR(0.0, v.z, 1e-4);
        } else {
            EXPECT_LT(0.0, v.z);
            EXPECT_NE(c.speed, v.z) << "integrated";
        }
    }

    // The held airplane still falls: the vertical velocity takes the step's acceleration.
    StepProbe prop;
    ASSERT_EQ(KXOK, LoadFueled(prop, "jetfighter.dat"));
    StandOnFlatGround(prop);
    prop.SetFlightState(WZGROUND, WZDIEDOF_NULL);
    prop.SetVelocity(KxVec3(0.0, 0.0, 0.05));
    prop.flight.force = KxVec3(0.0, 0.0, -10.0);
    prop.CalculateGravitationalForce();
    prop.CalculateTranslation(0.1);
    KxVec3 v;
    prop.GetVelocity(v);
    EXPECT_EQ(0.0, v.z);
    EXPECT_NEAR(-0.9807, v.y, 1e-12);
}

// Without fuel the force stage takes the throttle and the afterburner away, although the
// actuator stage had moved the throttle to the command.
TEST(AirplaneStep, NoFuelMeansNoThrust)
{
    for (const char *fixture : fixtures) {
        for (double fuel : {0.0, 500.0}) {
            SCOPED_TRACE(std::string(fixture) + (fuel > 0.0 ? " with fuel" : " without fuel"));
            KxRecordingOutput out;
            StepProbe prop;
            ASSERT_EQ(KXOK, LoadFueled(prop, fixture));
            FlyLevel(prop, 3000.0, CruiseSpeed(fixture));
            prop.LoadFuel(fuel);
            prop.SetThrottle(1.0);
            prop.SetAfterburner(KXTRUE);
            Flight flight;
            for (int i = 0; i < 40; ++i) {  // a second, for the propeller to take up its speed
                flight.Step(prop, 0.025);
            }
            if (fuel > 0.0) {
                EXPECT_LT(0.0, prop.GetThrottle());
                EXPECT_LT(0.0, prop.GetCurrentThrust());
            } else {
                EXPECT_EQ(0.0, prop.GetThrottle());
                EXPECT_EQ(KXFALSE, prop.GetAfterBurner());
                EXPECT_EQ(0.0, prop.GetCurrentThrust());
            }
        }
    }
}

// Each actuator moves toward its command by its rate, here in one step of 0.1 s.
TEST(AirplaneStep, ActuatorsMoveAtTheirRates)
{
    enum Lever { BRAKE, THROTTLE, GEAR, SPOILER, FLAP, BOMBBAY };
    const struct Case {
        const char *fixture;
        Lever lever;
        double from, command, after;
    } cases[] = {
        {"jetfighter.dat", BRAKE, 0.0, 1.0, 0.2},  {"jetfighter.dat", THROTTLE, 1.0, 0.0, 0.8}, {"propplane.dat", THROTTLE, 1.0, 0.0, 0.8},
        {"jetfighter.dat", GEAR, 1.0, 0.0, 0.95},  {"propplane.dat", GEAR, 1.0, 0.0, 1.0},      {"jetfighter.dat", SPOILER, 0.0, 1.0, 0.05},
        {"propplane.dat", SPOILER, 0.0, 1.0, 0.0}, {"jetfighter.dat", FLAP, 0.0, 1.0, 0.05},    {"jetfighter.dat", BOMBBAY, 0.0, 1.0, 1.0 / 30.0},
        {"propplane.dat", BRAKE, 1.0, 0.0, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " lever " + std::to_string((int)c.lever));
        KxRecordingOutput out;
        StepProbe prop;
        ASSERT_EQ(KXOK, LoadFueled(prop, c.fixture));
        FlyLevel(prop, 3000.0, CruiseSpeed(c.fixture));
        prop.SetGear(1.0);
        const std::string value = std::to_string(c.from);
        switch (c.lever) {
        case BRAKE:
            prop.SendCommand(c.from > 0.5 ? "CTLBRAKE TRUE" : "CTLBRAKE FALSE");
            prop.SetBrake(c.command);
            break;
        case THROTTLE:
            prop.SendCommand(("CTLTHROT " + value).c_str());
            prop.SetThrottle(c.command);
            break;
        case GEAR:
            prop.SendCommand(c.from > 0.5 ? "CTLLDGEA TRUE" : "CTLLDGEA FALSE");
            prop.SetGear(c.command);
            break;
        case SPOILER:
            prop.SendCommand(("CTLSPOIL " + value).c_str());
            prop.SetSpoiler(c.command);
            break;
        case FLAP:
            prop.SendCommand(("CTLIFLAP " + value).c_str());
            prop.SetFlap(c.command);
            break;
        case BOMBBAY:
            prop.SetBombBayDoor(c.command);
            break;
        }
        Flight flight;
        flight.Step(prop, 0.1);
        const double reads[] = {prop.flight.brake, prop.GetThrottle(), prop.GetLandingGear(), prop.GetSpoiler(), prop.GetFlap(), prop.GetBombBayDoor()};
        EXPECT_NEAR(c.after, reads[c.lever], 1e-12);
    }
}

// A loaded airplane's gear is down and its lever with it: a flight that never touches the
// lever keeps the gear down.
TEST(AirplaneStep, AGearNobodyCommandsStaysDown)
{
    StepProbe prop;
    ASSERT_EQ(KXOK, LoadFueled(prop, "jetfighter.dat"));
    FlyLevel(prop, 3000.0, CruiseSpeed("jetfighter.dat"));
    EXPECT_EQ(1.0, prop.GetControlGear());
    Flight flight;
    for (int i = 0; i < 10; ++i) {
        flight.Step(prop, 0.1);
    }
    EXPECT_EQ(1.0, prop.GetLandingGear());
}

// From standstill at full throttle an airplane rolls, lifts off, stays WZGROUND while its
// lowest tyre is within 1 m of the ground, is WZFLYING above, and climbs away.
TEST(AirplaneStep, TakesOffFromStandstill)
{
    const struct Case {
        const char *fixture;
        double elevator;   // held from the start
        double liftOffBy;  // s
    } cases[] = {{"jetfighter.dat", 0.3, 40.0}, {"propplane.dat", 0.3, 60.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        KxRecordingOutput out;
        StepProbe prop;
        ASSERT_EQ(KXOK, LoadFueled(prop, c.fixture));
        StandOnFlatGround(prop);
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
        prop.SetElevator(c.elevator);
        Flight flight;
        bool seen08 = false, seen11 = false;
        double t = 0.0;
        for (; t < c.liftOffBy && !seen11; t += 0.025) {
            flight.Step(prop, 0.025);
            ASSERT_EQ(KXTRUE, prop.IsAlive());
            const double h = LowestTyreHeight(prop);
            if (!seen08 && h > 0.8 && h < 1.0) {
                seen08 = true;
                EXPECT_EQ(WZGROUND, prop.GetFlightState()) << "at " << h << " m";
            }
            if (h > 1.1) {
                seen11 = true;
                EXPECT_EQ(WZFLYING, prop.GetFlightState()) << "at " << h << " m";
            }
        }
        EXPECT_TRUE(seen08);
        ASSERT_TRUE(seen11) << "no lift-off within " << c.liftOffBy << " s";
        EXPECT_LT(100.0, prop.GetPosition().z) << "rolled down the runway";

        const double height = prop.GetPosition().y;
        for (int i = 0; i < 400; ++i) {
            flight.Step(prop, 0.025);
        }
        EXPECT_EQ(WZFLYING, prop.GetFlightState());
        EXPECT_LT(height + 20.0, prop.GetPosition().y) << "climbs";
        EXPECT_LT(0.0, prop.GetClimbRatioWithTimeDelay());
    }
}
// At the reference cruise throttle, started 15 % slow, each fixture settles (the jet through a
// slowly damped long-period swing) to a steady speed near its reference cruise speed.
TEST(AirplaneStep, FixedThrottleReachesASteadySpeed)
{
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        KxRecordingOutput out;
        StepProbe prop;
        ASSERT_EQ(KXOK, LoadFueled(prop, fixture));
        const double cruise = prop.GetEstimatedCruiseSpeed();
        FlyLevel(prop, prop.GetReferenceCruisingAltitude(), 0.85 * cruise);
        ASSERT_EQ(KXOK, prop.SendCommand("CTLTHROT 0.75"));  // REFTCRUS of both
        ASSERT_EQ(KXOK, prop.SendCommand("CTLLDGEA FALSE"));
        Flight flight;
        double firstLow = 1e9, firstHigh = 0.0, lastLow = 1e9, lastHigh = 0.0, lastSum = 0.0;
        int lastN = 0;
        const int steps = 600 * 40, window = 120 * 40;  // ten minutes; the first and last two
        for (int i = 0; i < steps; ++i) {
            flight.Step(prop, 0.025);
            const double v = prop.GetVelocity();
            if (i < window) {
                firstLow = std::min(firstLow, v);
                firstHigh = std::max(firstHigh, v);
            } else if (i >= steps - window) {
                lastLow = std::min(lastLow, v);
                lastHigh = std::max(lastHigh, v);
                lastSum += v;
                ++lastN;
            }
        }
        ASSERT_EQ(WZFLYING, prop.GetFlightState());
        const double steady = lastSum / lastN;
        EXPECT_LT(0.05 * steady, firstHigh - firstLow) << "the speed did change at first";
        EXPECT_LT(lastHigh - lastLow, 0.01 * steady) << "then held within 1 %";
        EXPECT_NEAR(cruise, steady, 0.05 * cruise);
    }
}

// Each step adds its time to the flight timer and to the time in the state, which starts
// again at a change of state; the load factor and lateral force histories shift by one.
TEST(AirplaneStep, StepKeepsClocksAndHistories)
{
    KxRecordingOutput out;
    StepProbe prop;
    ASSERT_EQ(KXOK, LoadFueled(prop, "jetfighter.dat"));
    FlyLevel(prop, 3000.0, 150.0);
    prop.SetElevator(0.5);
    Flight flight;
    double g[3] = {0.0, 0.0, 0.0};
    for (int i = 1; i <= 8; ++i) {
        flight.Step(prop, 0.025);
        g[2] = g[1];
        g[1] = g[0];
        g[0] = prop.GetG();
        EXPECT_NEAR(0.025 * i, prop.GetFlightTimer(), 1e-12);
        EXPECT_NEAR(0.025 * i, prop.flight.timeInState, 1e-12);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(g[k], prop.flight.gHistory[k]);
        }
    }
    EXPECT_LT(g[2] + 0.01, g[0]) << "the pull builds up the load factor";
    prop.SetFlightState(WZSTALL, WZDIEDOF_NULL);  // high above the ground a stall ends in the step
    flight.Step(prop, 0.025);
    EXPECT_EQ(WZFLYING, prop.GetFlightState());
    EXPECT_EQ(0.0, prop.flight.timeInState);
}
// An airplane that overran the runway has its engine cut and is stopped where it is.
TEST(AirplaneStep, OverrunStopsTheAirplane)
{
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        KxRecordingOutput out;
        StepProbe prop;
        ASSERT_EQ(KXOK, LoadFueled(prop, fixture));
        StandOnFlatGround(prop);
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
        prop.SetVelocity(KxVec3(0.0, 0.0, 30.0));
        prop.Overrun();
        Flight flight;
        flight.Step(prop, 0.025);
        EXPECT_EQ(0.0, prop.GetControlThrottle());
        EXPECT_EQ(KXFALSE, prop.GetControlAfterburner());
        EXPECT_EQ(0.0, prop.GetCurrentThrust());
        EXPECT_NEAR(0.0, prop.GetHorizontalVelocity(), 1e-4);
    }
}
// The step adds the wind's drift and the queued network corrections to the flown path: two
// airplanes flying the same, one in wind with a correction queued, end apart by exactly both.
TEST(AirplaneStep, WindAndNetCorrectionsMoveThePath)
{
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        KxRecordingOutput out;
        StepProbe calm, drifted;
        ASSERT_EQ(KXOK, LoadFueled(calm, fixture));
        ASSERT_EQ(KXOK, LoadFueled(drifted, fixture));
        FlyLevel(calm, 3000.0, CruiseSpeed(fixture));
        FlyLevel(drifted, 3000.0, CruiseSpeed(fixture));
        Flight still, windy;
        ASSERT_EQ(KXOK, windy.weather.SetWind(KxVec3(4.0, 0.0, -3.0)));
        drifted.AddNetCorrection(KxVec3(5.0, 0.0, 6.0), 0.5);  // level, so both fly in the same air
        for (int i = 0; i < 40; ++i) {
            still.Step(calm, 0.025);
            windy.Step(drifted, 0.025);
        }
        const KxVec3 apart = drifted.GetPosition() - calm.GetPosition();
        EXPECT_NEAR(4.0 + 5.0, apart.x, 1e-6);
        EXPECT_NEAR(0.0, apart.y, 1e-6);
        EXPECT_NEAR(-3.0 + 6.0, apart.z, 1e-6);
    }
}
}  // namespace
