/*
 * Checks the constants a definition's AUTOCALC step derives, by recomputing them from flight
 * formulas, and then a bomb drop from a loaded bomber. Aircraft are set up either from a whole
 * fixture file or from keyword lines sent one by one, and DerivedProbe lets the tests read the
 * protected reference values behind the results. Messages on stderr are part of what is tested, so
 * a capture is usually opened before loading and emptied before the step whose output matters.
 * Each test builds its own aircraft, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "app/wzatmosphere.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweaponholder.h"
#include "vehicle/tests/testunits.h"

// What the definition files' keywords derive and load, read through the definition reader.
namespace {

// Opens the reference values the derivation reads.
class DerivedProbe : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::cdByFlap;
    using WzAirplaneProperty::cdByGear;
    using WzAirplaneProperty::cdVgw;
    using WzAirplaneProperty::clByFlap;
    using WzAirplaneProperty::cleanWeight;
    using WzAirplaneProperty::clVgw;
    using WzAirplaneProperty::flight;
    using WzAirplaneProperty::maxFuel;
    using WzAirplaneProperty::propEfficiency;
    using WzAirplaneProperty::propVmin;
    using WzAirplaneProperty::refAoaLand;
    using WzAirplaneProperty::refTCruise;
    using WzAirplaneProperty::refThrLand;
    using WzAirplaneProperty::thrMilitary;
};

// Returns the loader's own result, so a caller can assert on it before reading any derived value.
KXRESULT LoadDerivedDefinition(WzAirplaneProperty &prop, const char *name)
{
    KxWString path;
    path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + name).c_str());
    return prop.LoadProperty(path.Txt());
}

// Stops at the first line refused, leaving the earlier ones applied. An empty list gives KXOK,
// which the "complete" case below relies on.
KXRESULT SendAll(WzAirplaneProperty &prop, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines) {
        if (prop.SendCommand(line.c_str()) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// The derived constants of each fixture reproduce its reference flight: lift carries the
// weight in cruise and, with flaps and the landing angle, at the landing speed; drag equals
// the settled thrust in cruise and landing; the brake stops the landing within the run.
TEST(DerivedFromDefinition, FixturesFlyTheirReferenceFlight)
{
    for (const char *file : {"jetfighter.dat", "propplane.dat", "bomber.dat"}) {
        SCOPED_TRACE(file);
        // Opened before the load, because the warnings looked for below are printed while the file
        // is read.
        WzStderrCapture err;
        DerivedProbe prop;
        ASSERT_EQ(KXOK, LoadDerivedDefinition(prop, file));
        const std::string printed = err.Take();
        EXPECT_EQ(std::string::npos, printed.find("Negative")) << printed;
        EXPECT_EQ(std::string::npos, printed.find("Max Speed")) << printed;

        // Full fuel and no weapon load: the lift, drag and brake checks below all use this one
        // mass.
        const double mass = prop.cleanWeight + prop.maxFuel;
        const double vc = prop.GetEstimatedCruiseSpeed(), hc = prop.GetReferenceCruisingAltitude();
        const double vl = prop.GetEstimatedLandingSpeed(), s = prop.GetWingArea();
        // Wing area is already multiplied in, so this is a force: times a lift or drag coefficient
        // it gives lift or drag directly.
        const double qCruise = 0.5 * WzGetAirDensity(hc) * vc * vc * s;
        const double qLand = 0.5 * WzGetAirDensity(0.0) * vl * vl * s;
        EXPECT_NEAR(mass * g, qCruise * prop.GetLiftCoefficientAtZeroAoa(), 1e-6 * mass * g);
        // Lift grows linearly with angle of attack from its value at zero. Flaps and wing sweep
        // then act as factors of the form 1 + x, so an aircraft with neither has x = 0 and is
        // unaffected.
        const double clLand = prop.GetLiftCoefficientAtZeroAoa() + prop.GetLiftSlope() * prop.refAoaLand;
        EXPECT_NEAR(mass * g, qLand * clLand * (1.0 + prop.clByFlap) * (1.0 + prop.clVgw), 1e-6 * mass * g);
        EXPECT_LT(0.0, prop.GetLiftSlope());

        // The throttle settings come from the definition, and thrust is taken at the same altitude
        // and speed as the matching dynamic pressure; mixing the two conditions would break the
        // balance.
        const double thrCruise = prop.GetConvergentThrust(prop.refTCruise, hc, vc, KXFALSE);
        const double thrLand = prop.GetConvergentThrust(prop.refThrLand, 0.0, vl, KXFALSE);
        EXPECT_LT(0.0, thrCruise);
        EXPECT_NEAR(thrCruise, qCruise * prop.GetDragCoefficientAtZeroAoa(), 1e-6 * thrCruise);
        // Drag grows with the square of the angle, unlike lift. The gear adds a factor to drag in
        // the next check but has none in the lift check.
        const double cdLand = prop.GetDragCoefficientAtZeroAoa() + prop.GetDragByAoaCoefficient() * prop.refAoaLand * prop.refAoaLand;
        EXPECT_NEAR(thrLand, qLand * cdLand * (1.0 + prop.cdByFlap) * (1.0 + prop.cdVgw) * (1.0 + prop.cdByGear), 1e-6 * thrLand);
        // Equality is allowed here, as a definition may give no extra drag at maximum speed.
        EXPECT_LE(prop.GetDragCoefficientAtZeroAoa(), prop.GetDragCoefficientAtMaxSpeed());

        // Stopping distance is v * v / (2 * a), with a = brake force / mass. At 70 m/s and 3.0625
        // m/s^2 that is 4900 / 6.125 = 800 m.
        EXPECT_NEAR(prop.GetEstimatedRequiredRunwayLength(), vl * vl / (2.0 * prop.GetBrakeForce() / mass), 1e-6);
        EXPECT_LT(vc, prop.GetCriticalSpeed());
    }
}

// With no wing lift to derive, the lift values and the angle-dependent drag stay exactly zero, and
// drag is the same at maximum speed as at zero angle.
TEST(DerivedFromDefinition, HelicopterHasNoLiftSlope)
{
    WzStderrCapture err;
    DerivedProbe heli;
    ASSERT_EQ(KXOK, LoadDerivedDefinition(heli, "helicopter.dat"));
    EXPECT_EQ(WZAIRCRAFTCLASS_HELICOPTER, heli.GetAircraftClass());
    EXPECT_EQ(0.0, heli.GetLiftCoefficientAtZeroAoa());
    EXPECT_EQ(0.0, heli.GetLiftSlope());
    EXPECT_EQ(0.0, heli.GetDragByAoaCoefficient());
    EXPECT_LT(0.0, heli.GetDragCoefficientAtZeroAoa());
    EXPECT_EQ(heli.GetDragCoefficientAtZeroAoa(), heli.GetDragCoefficientAtMaxSpeed());
    const double mass = heli.cleanWeight + heli.maxFuel;
    // The airplane's braking formula solved for force, with 900 in the place of the squared
    // landing speed.
    EXPECT_NEAR(mass * 900.0 / (2.0 * heli.GetEstimatedRequiredRunwayLength()), heli.GetBrakeForce(), 1e-9);
    EXPECT_EQ("", err.Take());
}

// The lines a definition gives before its AUTOCALC line, with one of them left out or
// changed: a value the constants divide by must be there.
TEST(DerivedFromDefinition, AutoCalcNeedsWhatItDividesBy)
{
    // A complete set that succeeds by itself, so a failing case can be put down to its extra lines
    // alone.
    const std::vector<std::string> airplane = {"THRMILIT 5000kg", "WEIGHCLN 8000kg", "WEIGFUEL 2000kg", "WINGAREA 25m^2", "MAXSPEED 300m/s", "REFVCRUS 200m/s",
                                               "REFACRUS 5000m",  "REFTCRUS 0.7",    "REFVLAND 70m/s",  "REFAOALD 10deg", "REFLNRWY 800m",   "REFTHRLD 0.4"};
    // An extra line replaces the value sent earlier: "WINGAREA 0m^2" overrides 25m^2. The cruise
    // altitude is no divisor itself, but the air density found from it is. The helicopter case
    // shows that zero landing values are accepted for that class.
    struct Case {
        const char *what;
        std::vector<std::string> extra;  // sent after the airplane's lines
        KXRESULT result;
        const char *keyword;  // named in the message, "" when the line succeeds
    } const cases[] = {
        {"complete", {}, KXOK, ""},
        {"no wing", {"WINGAREA 0m^2"}, KXERR, "WINGAREA"},
        {"no cruise speed", {"REFVCRUS 0m/s"}, KXERR, "REFVCRUS"},
        {"no landing angle", {"REFAOALD 0deg"}, KXERR, "REFAOALD"},
        {"no landing run", {"REFLNRWY 0m"}, KXERR, "REFLNRWY"},
        {"cruise in no air", {"REFACRUS 36000m"}, KXERR, "REFACRUS"},
        {"propeller without its least speed", {"PROPELLR 400HP", "PROPVMIN 0kt"}, KXERR, "PROPVMIN"},
        {"helicopter without landing values", {"AIRCLASS HELICOPTER", "REFVLAND 0m/s", "REFAOALD 0deg"}, KXOK, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DerivedProbe prop;
        WzStderrCapture err;
        ASSERT_EQ(KXOK, SendAll(prop, airplane));
        ASSERT_EQ(KXOK, SendAll(prop, c.extra));
        // Drops whatever the setup lines printed, so the text examined below comes from AUTOCALC
        // alone.
        err.Take();
        EXPECT_EQ(c.result, prop.SendCommand("AUTOCALC"));
        const std::string printed = err.Take();
        if (c.result == KXERR) {
            EXPECT_NE(std::string::npos, printed.find(std::string("AUTOCALC needs ") + c.keyword)) << printed;
            EXPECT_NE(std::string::npos, printed.find("Error in parameter:AUTOCALC")) << printed;
            // The aircraft is new for each case, so a nonzero drag here would mean values were
            // stored before the refusal.
            EXPECT_EQ(0.0, prop.GetDragCoefficientAtZeroAoa()) << "nothing derived";
        } else {
            // A division by zero would show up as infinity or NaN, which a plain comparison could
            // let through.
            EXPECT_TRUE(std::isfinite(prop.GetDragCoefficientAtZeroAoa()));
            EXPECT_LT(0.0, prop.GetBrakeForce());
        }
    }
}

// Without a CRITSPED line the critical speed is cruise + 0.3 * (maximum - cruise) + 1, so 200 and
// 300 give 231. An explicit CRITSPED wins over it. With cruise at 320 the same formula gives 315,
// below cruise, and the warning is printed.
TEST(DerivedFromDefinition, CriticalSpeedAndTheMaximumSpeedWarning)
{
    struct Case {
        const char *vc, *vmax, *crit;
        double expected;
        bool warned;
    } const cases[] = {
        {"200m/s", "300m/s", nullptr, 231.0, false},
        {"200m/s", "300m/s", "250m/s", 250.0, false},
        {"320m/s", "300m/s", nullptr, 320.0 + 0.3 * (300.0 - 320.0) + 1.0, true},
    };
    for (const Case &c : cases) {
        DerivedProbe prop;
        WzStderrCapture err;
        std::vector<std::string> lines = {"THRMILIT 5000kg",
                                          "WEIGHCLN 8000kg",
                                          "WINGAREA 25m^2",
                                          std::string("MAXSPEED ") + c.vmax,
                                          std::string("REFVCRUS ") + c.vc,
                                          "REFACRUS 5000m",
                                          "REFVLAND 70m/s",
                                          "REFAOALD 10deg",
                                          "REFLNRWY 800m",
                                          "REFTHRLD 0.4"};
        // A null crit means the keyword is not sent at all, which differs from sending a zero.
        if (c.crit != nullptr) {
            lines.push_back(std::string("CRITSPED ") + c.crit);
        }
        // Goes last, since the derivation works from the values given before it.
        lines.push_back("AUTOCALC");
        // The warned case must pass here too: a maximum speed below cruise is reported but does
        // not make AUTOCALC fail.
        ASSERT_EQ(KXOK, SendAll(prop, lines)) << c.vc;
        EXPECT_NEAR(c.expected, prop.GetCriticalSpeed(), 1e-9) << c.vc << " " << c.vmax;
        EXPECT_EQ(c.warned, err.Take().find("Max Speed is slower than Cruising Speed!!") != std::string::npos) << c.vc;
    }
}

TEST(DerivedFromDefinition, SimplePropellerThrustAfterAutoCalc)
{
    DerivedProbe prop;
    ASSERT_EQ(KXOK, SendAll(prop, {"PROPELLR 400HP", "PROPEFCY 0.8", "PROPVMIN 30m/s", "WEIGHCLN 1200kg", "WINGAREA 16m^2", "MAXSPEED 80m/s", "REFVCRUS 60m/s",
                                   "REFACRUS 1000m", "REFVLAND 30m/s", "REFAOALD 10deg", "REFLNRWY 300m", "REFTHRLD 0.3", "AUTOCALC"}));
    EXPECT_EQ(KXFALSE, prop.IsJet());
    // Power is read back from the aircraft, so the check doesn't depend on how horsepower is
    // converted.
    const double power = prop.thrMilitary, eta = 0.8, vmin = 30.0;
    EXPECT_DOUBLE_EQ(eta, prop.propEfficiency);
    EXPECT_DOUBLE_EQ(vmin, prop.propVmin);
    // Thrust scales with air density relative to sea level, at the 500 m asked for below and not
    // at the 1000 m reference cruise.
    const double r = WzGetAirDensity(500.0) / WzGetZeroAirDensity();
    // At rest the thrust is twice that at the least speed, so it stays finite where power / speed
    // would divide by zero. The 0.5 is the throttle.
    EXPECT_NEAR(2.0 * power * eta / vmin * 0.5 * r, prop.GetThrust(0.5, 500.0, 0.0, KXFALSE), 1e-6) << "static thrust";
    EXPECT_NEAR(power * eta / vmin * 0.5 * r, prop.GetThrust(0.5, 500.0, vmin, KXFALSE), 1e-6) << "exactly the least speed";
}

// The bomber keeps its bombs in a bay: a press with the door shut asks for the door, an
// open door lets them fall into the weapon pool, and the open bay shows on radar.
TEST(DerivedFromDefinition, BomberDropsThroughItsBay)
{
    WzStderrCapture err;
    DerivedProbe bomber;
    ASSERT_EQ(KXOK, LoadDerivedDefinition(bomber, "bomber.dat"));
    ASSERT_EQ(2, bomber.GetNumWeaponSlot());
    EXPECT_EQ(24, bomber.GetNumWeapon(WZWEAPON_B500)) << "the deferred INITBOMB fills both bays";
    EXPECT_EQ(KXTRUE, bomber.GetBombIsInBombBay());
    EXPECT_EQ(KXFALSE, bomber.IsWeaponSlotCurrentlyVisible(0));

    // Declared before the holder that receives its address, so it is destroyed after it.
    FakeLookup sim;
    // Checked before the holder exists, because the holder's own messages would otherwise hide one
    // from the bomber's load.
    EXPECT_EQ("", err.Take());
    WzWeaponHolder holder(&sim);
    err.Take();  // a new holder reports the weapon shapes it cannot load (there is no misc/ here)
    bomber.SetPositionAndAttitude(KxVec3(0.0, 3000.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    bomber.SetVelocity(KxVec3(0.0, 0.0, 180.0));
    bomber.SetDropBombButton(KXTRUE);
    // Both start at values the first press must change, so the checks show that the call wrote
    // them.
    KXBOOL request = KXFALSE;
    WZWEAPONTYPE kind = WZWEAPON_NULL;
    EXPECT_EQ(KXFALSE, bomber.ProcessVirtualButtonPress(request, kind, 1.0, holder, nullptr));
    EXPECT_EQ(KXTRUE, request) << "the door is asked for";
    EXPECT_EQ(WZWEAPON_B500, kind);
    EXPECT_EQ(nullptr, holder.FindNextActiveWeapon(nullptr));
    EXPECT_DOUBLE_EQ(1.0 * 3.5 + 8.0, bomber.GetRadarCrossSection()) << "gear down, bay shut";

    bomber.flight.bombBayDoor = 1.0;  // the flight model has opened it
    // Released and pressed again, so the second call sees a new press and not one held from
    // before.
    bomber.SetDropBombButton(KXFALSE);
    bomber.SetDropBombButton(KXTRUE);
    EXPECT_EQ(KXTRUE, bomber.ProcessVirtualButtonPress(request, kind, 2.0, holder, nullptr));
    // Still KXTRUE from the first press until this call clears it.
    EXPECT_EQ(KXFALSE, request);
    const WzWeapon *bomb = holder.FindNextActiveWeapon(nullptr);
    ASSERT_NE(nullptr, bomb);
    EXPECT_EQ(WZWEAPON_B500, bomb->type);
    EXPECT_EQ(50, bomb->destructivePower);
    // One metre below the aircraft's 3000 m; with a level attitude the bay's offset carries
    // straight into world height.
    EXPECT_NEAR(2999.0, bomb->pos.y, 1e-9) << "from the first bay";
    EXPECT_EQ(23, bomber.GetNumWeapon(WZWEAPON_B500));
    // The bays start with 12 each, so a count of 11 here and 23 in total shows that one bomb left,
    // from slot 0.
    EXPECT_EQ(11, bomber.GetWeaponSlotLoading(0).count);
    EXPECT_DOUBLE_EQ(2.0 * 3.5 + 8.0, bomber.GetRadarCrossSection()) << "the open bay shows";
    EXPECT_EQ(err.Take(), "");
}

}  // namespace
