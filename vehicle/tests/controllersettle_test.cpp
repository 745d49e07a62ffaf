#include <gtest/gtest.h>

#include <cmath>

#include "app/tests/fakelookup.h"
#include "vehicle/tests/flightfixture_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweather.h"
#include "vehicle/tests/testunits.h"

// The built-in controllers flying the fixture jet through the flight-model step, switched as a
// computer pilot switches them: every 0.025 s with the same targets.
namespace {

const double knot = 1852.0 / 3600.0;  // m/s

struct Targets {
    double speed, bank, g;
};

// Steps the jet for the given time with the speed, bank and G controllers on, and keeps the
// largest deviations from the targets over the last window seconds.
struct Deviations {
    double speed = 0.0, bank = 0.0, g = 0.0;
};

Deviations FlyWithControllers(WzAirplaneProperty &prop, const Targets &to, double seconds, double window)
{
    KxArray<WzGround *> carriers;
    WzWeather weather;
    FakeLookup sim;
    const double dt = 0.025;
    Deviations worst;
    const int steps = (int)lround(seconds / dt);
    const int watchFrom = steps - (int)lround(window / dt);
    for (int i = 0; i < steps; ++i) {
        prop.SpeedController(to.speed);
        prop.BankController(to.bank, 1e32);
        prop.GController(to.g);
        prop.Move(dt, carriers, weather, sim);
        if (i >= watchFrom) {
            worst.speed = std::max(worst.speed, fabs(prop.GetVelocity() - to.speed));
            worst.bank = std::max(worst.bank, fabs(prop.GetAttitude().b() - to.bank));
            worst.g = std::max(worst.g, fabs(prop.GetG() - to.g));
        }
    }
    return worst;
}

// From level flight at 3000 m and 250 kt, nosed 15 degrees down so that the climbing turn
// passes level flight inside the watched window, the jet settles within 5 kt, 2 degrees of
// bank and 0.1 g of its targets and holds them through the last 5 s of 10 s, while the climb
// steepens past 25 degrees and the afterburner takes over from full dry throttle.
TEST(ControllersInFlight, JetSettlesAtSpeedBankAndLoadFactor)
{
    WzAirplaneProperty prop;
    ASSERT_EQ(KXOK, LoadFixtureAirplane(prop, "jetfighter.dat"));
    const double v = 250.0 * knot;
    FlyLevel(prop, 3000.0, v);
    const KxAtt3 start(0.0, -15.0 * deg, 0.0);
    prop.SetAttitude(start);
    prop.SetVelocity(start.GetForwardVector() * v);
    prop.SetGear(0.0);
    const Deviations worst = FlyWithControllers(prop, Targets{v, 30.0 * deg, 2.0}, 10.0, 5.0);
    EXPECT_LT(worst.speed, 5.0 * knot);
    EXPECT_LT(worst.bank, 2.0 * deg);
    EXPECT_LT(worst.g, 0.1);
    EXPECT_EQ(WZFLYING, prop.GetFlightState());
}

// The propeller trainer climbs from 100 kt to a 110 kt target in level flight at 1 g, with its
// blade-element engine and with the simple engine model, and holds it within 1.5 kt through
// the last 10 s of 30 s.
TEST(ControllersInFlight, PropellerAirplaneSettlesAtSpeed)
{
    const struct Case {
        const char *engineLine;  // sent after the fixture, or null
    } cases[] = {{nullptr}, {"NREALPRP 0"}};
    for (const Case &k : cases) {
        WzAirplaneProperty prop;
        ASSERT_EQ(KXOK, LoadFixtureAirplane(prop, "propplane.dat"));
        if (k.engineLine != nullptr) {
            ASSERT_EQ(KXOK, prop.SendCommand(k.engineLine));
        }
        FlyLevel(prop, 1000.0, 100.0 * knot);
        prop.LoadFuel();
        prop.SetThrottle(0.5);
        const Deviations worst = FlyWithControllers(prop, Targets{110.0 * knot, 0.0, 1.0}, 30.0, 10.0);
        const char *trace = k.engineLine != nullptr ? k.engineLine : "blade-element engine";
        EXPECT_LT(worst.speed, 1.5 * knot) << trace;
        EXPECT_LT(worst.bank, 0.5 * deg) << trace;
        EXPECT_LT(worst.g, 0.05) << trace;
    }
}

}  // namespace
