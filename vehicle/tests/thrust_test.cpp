/*
 * Checks how an airplane definition is turned into flight constants, and how propeller engines add
 * up to thrust. ThrustAirplane copies a Definition into the fields it inherits, AutoCalculate
 * derives the lift, drag, brake and propeller constants from them, and the tests rebuild the
 * forces from the same definition to compare. Messages are checked through a stderr capture, which
 * has to exist before the call that prints. The later cases put engines made by SmallEngine on the
 * airplane and compare its answers with those of the engine itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/tests/stderrcapture_support.h"
#include "app/wzatmosphere.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/tests/testunits.h"

namespace {

// What a definition gives the derivation of the constants.
struct Definition {
    const char *name;
    WZAIRCRAFTCLASS airClass;
    bool jet;
    double military, afterburner;  // N, or W of propeller power in military
    double cleanWeight, fuel;      // kg
    double wingArea;               // m^2
    double vc, hc, tc;             // cruise m/s, m, throttle
    double vl, aoaLand, tl;        // landing m/s, rad, throttle
    double landingRun;             // m
    // A critSpeed of 0 asks AutoCalculate to derive one for an airplane; any other value given
    // here has to survive the derivation unchanged.
    double vmax, critSpeed;        // m/s
    // Each factor acts as (1 + factor) on the coefficient with the part fully out: clByFlap 0.3
    // gives 1.3 times the lift, and cdByFlap 0.4 with cdByGear 0.1 gives 1.4 * 1.1 = 1.54 times
    // the drag.
    double clByFlap, cdByFlap, cdByGear;
};

// The initializers are positional, so a field added to or moved in Definition shifts the values of
// all three definitions. The weight the constants have to carry is that of the full tank, here
// 9000 + 3000 = 12000 kg.
const Definition jetFighter = {"JETFIGHTER", WZAIRCRAFTCLASS_AIRPLANE,
                               true,         60000.0,
                               100000.0,     9000.0,
                               3000.0,       28.0,
                               250.0,        6000.0,
                               0.6,          70.0,
                               12.0 * deg,   0.5,
                               900.0,        600.0,
                               400.0,        0.3,
                               0.4,          0.1};
const Definition propAirplane = {"PROPTRAINER", WZAIRCRAFTCLASS_AIRPLANE,
                                 false,         120000.0,
                                 0.0,           900.0,
                                 150.0,         16.0,
                                 60.0,          2000.0,
                                 0.75,          28.0,
                                 10.0 * deg,    0.4,
                                 300.0,         80.0,
                                 0.0,           0.2,
                                 0.5,           0.2};
// The landing speed, angle and throttle are 0, which the derivation must accept for a helicopter,
// while the landing run of 50 m is still needed for the brake force.
const Definition helicopter = {
    "HELI", WZAIRCRAFTCLASS_HELICOPTER, false, 900000.0, 0.0, 4000.0, 1000.0, 50.0, 60.0, 1000.0, 0.8, 0.0, 0.0, 0.0, 50.0, 80.0, 0.0, 0.0, 0.0, 0.0};

// Reaches the characteristics that the definition's keywords set.
class ThrustAirplane : public WzAirplaneProperty {
public:
    // Sets only the inputs. The constants to be derived keep their initial values, which the
    // refusal tests rely on, and propVmin is not touched either, so propeller cases run with the
    // default of the base class.
    void Define(const Definition &d)
    {
        // The name matters to the tests, since the drag warnings and the message about non-finite
        // constants print it.
        identifier.Set(d.name);
        airClass = d.airClass;
        isJet = d.jet ? KXTRUE : KXFALSE;
        thrMilitary = d.military;
        thrAfterburner = d.afterburner;
        cleanWeight = d.cleanWeight;
        maxFuel = d.fuel;
        wingArea = d.wingArea;
        refVCruise = d.vc;
        refACruise = d.hc;
        refTCruise = d.tc;
        refVLand = d.vl;
        refAoaLand = d.aoaLand;
        refThrLand = d.tl;
        refLandingRun = d.landingRun;
        maxSpeed = d.vmax;
        critSpeed = d.critSpeed;
        clByFlap = d.clByFlap;
        cdByFlap = d.cdByFlap;
        cdByGear = d.cdByGear;
    }
    // Returns a reference, so a test can overwrite one input by its keyword after Define and leave
    // the others as they are. MANESPD1, MXIPTROL and CYAWSTAB are reachable only here, as Define
    // does not set them.
    double &Field(const std::string &keyword)
    {
        if (keyword == "WINGAREA") {
            return wingArea;
        } else if (keyword == "MAXSPEED") {
            return maxSpeed;
        } else if (keyword == "REFLNRWY") {
            return refLandingRun;
        } else if (keyword == "REFVCRUS") {
            return refVCruise;
        } else if (keyword == "REFVLAND") {
            return refVLand;
        } else if (keyword == "REFAOALD") {
            return refAoaLand;
        } else if (keyword == "REFACRUS") {
            return refACruise;
        } else if (keyword == "MANESPD1") {
            return manSpeed1;
        } else if (keyword == "MXIPTROL") {
            return maxInputRoll;
        } else if (keyword == "REFTCRUS") {
            return refTCruise;
        } else if (keyword == "WEIGHCLN") {
            return cleanWeight;
        } else if (keyword == "CYAWSTAB") {
            return cYawStab;
        }
        // PROPVMIN has no branch of its own: a keyword that matches none above, a misspelled one
        // included, ends up here and changes propVmin.
        return propVmin;
    }
    // Keeps one propeller lever per engine. Both arrays grow together so that an index means the
    // same engine in each, with the lever at 1.0.
    void AddEngine(const WzPropellerEngine &engine)
    {
        realProp.AppendItem(engine);
        propellerLever.AppendItem(1.0);
    }
    // Gives the engine held by the airplane, so that later commands reach the one its queries look
    // at. The index is not checked here.
    WzPropellerEngine &Engine(int i) { return realProp[i]; }
};

// Declared ahead because a derivation test uses the engine before the blade-element tests, where
// its definition stands.
WzPropellerEngine SmallEngine(void);

// The derived constants reproduce the reference flight: lift carries the weight in cruise
// and, with flaps, gear and landing angle, at the landing speed; drag equals thrust in both;
// the brake stops the landing speed within the landing run.
TEST(AutoCalculate, TheConstantsReproduceTheReferenceFlight)
{
    // The two definitions cover both thrust models and both ways to a critical speed: the jet
    // gives 400 m/s, the propeller airplane gives 0 and has it derived.
    for (const Definition *d : {&jetFighter, &propAirplane}) {
        ThrustAirplane prop;
        prop.Define(*d);
        WzStderrCapture err;
        ASSERT_EQ(KXOK, prop.AutoCalculate()) << d->name;
        EXPECT_EQ("", err.Take()) << d->name;

        const double weight = (d->cleanWeight + d->fuel) * g;
        // The wing area is already in these products, so multiplying one by a coefficient gives a
        // force in newtons. Cruise and maximum speed use the density at the cruise height, landing
        // that at height 0.
        const double qCruise = 0.5 * WzGetAirDensity(d->hc) * d->vc * d->vc * d->wingArea;
        const double qLand = 0.5 * WzGetAirDensity(0.0) * d->vl * d->vl * d->wingArea;
        const double qMax = 0.5 * WzGetAirDensity(d->hc) * d->vmax * d->vmax * d->wingArea;
        EXPECT_NEAR(weight, qCruise * prop.GetLiftCoefficientAtZeroAoa(), 1e-6 * weight) << d->name;
        // The coefficient is linear in the angle of attack, and the flaps then scale the whole
        // sum, not just the part that comes from the angle.
        const double clLand = prop.GetLiftCoefficientAtZeroAoa() + prop.GetLiftSlope() * d->aoaLand;
        EXPECT_NEAR(weight, qLand * clLand * (1.0 + d->clByFlap), 1e-6 * weight) << d->name;

        const double thrCruise = prop.GetThrust(d->tc, d->hc, d->vc, KXFALSE);
        // The propeller airplane lands at 28 m/s, below its minimum propeller speed of 30, so this
        // thrust follows the low-speed law and depends on the propeller constant. That is why it
        // is asked for after AutoCalculate.
        const double thrLand = prop.GetThrust(d->tl, 0.0, d->vl, KXFALSE);
        const double thrMax = prop.GetThrust(1.0, d->hc, d->vmax, KXTRUE);
        EXPECT_LT(0.0, thrCruise) << d->name;
        EXPECT_NEAR(thrCruise, qCruise * prop.GetDragCoefficientAtZeroAoa(), 1e-6 * thrCruise) << d->name;
        // Drag grows with the square of the angle of attack. Gear and flap factors multiply each
        // other, unlike lift, which has a flap factor only.
        const double cdLand = prop.GetDragCoefficientAtZeroAoa() + prop.GetDragByAoaCoefficient() * d->aoaLand * d->aoaLand;
        EXPECT_NEAR(thrLand, qLand * cdLand * (1.0 + d->cdByFlap) * (1.0 + d->cdByGear), 1e-6 * thrLand) << d->name;
        // The coefficient at maximum speed is the one that balances full thrust there, but it
        // never falls below the coefficient at angle 0.
        const double cdMax = std::max(thrMax / qMax, prop.GetDragCoefficientAtZeroAoa());
        EXPECT_NEAR(cdMax, prop.GetDragCoefficientAtMaxSpeed(), 1e-12) << d->name;

        // Stopping from speed v within a run s takes a constant deceleration of v * v / (2 * s).
        // For the jet that is 70 * 70 / 1800 = 2.72 m/s², or about 32667 N on 12000 kg.
        const double deceleration = prop.GetBrakeForce() / (d->cleanWeight + d->fuel);
        EXPECT_NEAR(d->landingRun, d->vl * d->vl / (2.0 * deceleration), 1e-6) << d->name;
        if (d->critSpeed != 0.0) {
            EXPECT_EQ(d->critSpeed, prop.GetCriticalSpeed()) << d->name << ": a given critical speed stays";
        } else {
            EXPECT_LT(d->vc, prop.GetCriticalSpeed()) << d->name;
            EXPECT_GT(d->vmax, prop.GetCriticalSpeed()) << d->name;
        }
    }
}

TEST(AutoCalculate, CriticalSpeedDefaultsBetweenCruiseAndMaximum)
{
    ThrustAirplane prop;
    Definition d = jetFighter;
    d.vc = 200.0;
    d.vmax = 300.0;
    // The jet definition gives a critical speed, which would be kept, so it is cleared to reach
    // the default. The expected 231 lies 31 m/s into the 100 m/s between cruise and maximum.
    d.critSpeed = 0.0;
    prop.Define(d);
    ASSERT_EQ(KXOK, prop.AutoCalculate());
    EXPECT_DOUBLE_EQ(231.0, prop.GetCriticalSpeed());
}

TEST(AutoCalculate, PropellerThrustAfterTheDerivation)
{
    ThrustAirplane prop;
    prop.Define(propAirplane);
    prop.SetBaseElevation(1500.0);
    ASSERT_EQ(KXOK, prop.AutoCalculate());
    // The efficiency and minimum speed are not set by Define; they repeat the defaults that the
    // base class is expected to hold.
    const double power = propAirplane.military, eta = 0.7, vmin = 30.0;
    // The constant is the slope of thrust over speed below vmin. At full power it leads from 5600
    // N at rest to 5600 - 93.33 * 30 = 2800 N at 30 m/s, where the law power * eta / speed takes
    // over without a jump.
    EXPECT_DOUBLE_EQ(-power * eta / (vmin * vmin), prop.GetPropellerConstant());
    // GetThrust takes a height above the base elevation, so 500 m here means the air at 2000 m.
    const double r = WzGetAirDensity(500.0 + 1500.0) / WzGetZeroAirDensity();
    const struct {
        double speed;
        double thrust;
    } cases[] = {
        {0.0, 2.0 * power * eta / vmin * 0.6 * r},  // static thrust twice that at the minimum speed
        {vmin, power * eta / vmin * 0.6 * r},       // exactly the minimum speed: the low-speed law
        {2.0 * vmin, power * eta / (2.0 * vmin) * 0.6 * r},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.thrust, prop.GetThrust(0.6, 500.0, c.speed, KXFALSE), 1e-9 * c.thrust) << "speed " << c.speed;
    }
}

TEST(AutoCalculate, HelicopterHasNoLiftSlope)
{
    ThrustAirplane prop;
    prop.Define(helicopter);
    ASSERT_EQ(KXOK, prop.AutoCalculate()) << "a helicopter needs no landing speed or landing angle";
    EXPECT_EQ(0.0, prop.GetLiftCoefficientAtZeroAoa());
    EXPECT_EQ(0.0, prop.GetLiftSlope());
    EXPECT_EQ(0.0, prop.GetDragByAoaCoefficient());
    // The helicopter is taken as tilted by 10 degrees at its maximum speed of 80 m/s. The rotor
    // then meets the air at 80 * sin(10 deg), about 13.9 m/s, and the same sine gives the part of
    // the thrust that balances the drag.
    const double thrust = prop.GetThrust(0.8, 1000.0, 80.0 * sin(10.0 * deg), KXFALSE);
    EXPECT_LT(0.0, thrust);
    const double q = 0.5 * WzGetAirDensity(1000.0) * 80.0 * 80.0 * 50.0;
    EXPECT_NEAR(thrust * sin(10.0 * deg), q * prop.GetDragCoefficientAtZeroAoa(), 1e-9 * thrust);
    EXPECT_EQ(prop.GetDragCoefficientAtZeroAoa(), prop.GetDragCoefficientAtMaxSpeed());
    // With no landing speed to use, 30 m/s stands in: 30 * 30 / (2 * 50) = 9 m/s² on 5000 kg makes
    // 45000 N.
    EXPECT_NEAR(5000.0 * 900.0 / 100.0, prop.GetBrakeForce(), 1e-9) << "the airplane law with 30 m/s";
    EXPECT_EQ(0.0, prop.GetCriticalSpeed()) << "a helicopter's critical speed is not derived";
}

// The warnings in their order: lift slope, drag by angle, drag at angle 0, maximum speed.
TEST(AutoCalculate, WarningsOfQuestionableConstants)
{
    // Starting from the jet, each case changes only what its warning needs. Landing at 300 m/s in
    // dense air takes less lift coefficient than cruising at 250 m/s up high, so the slope turns
    // negative; a tiny landing thrust does the same to the drag by angle.
    struct Case {
        const char *what;
        double vc, vmax, vl, tl, tc;
        bool clSlope, cdConst, cdZero, maxSpeed;  // warnings expected
    } const cases[] = {
        {"cruise faster than maximum", 320.0, 300.0, 70.0, 0.5, 0.6, false, false, false, true},
        {"landing faster than cruise", 250.0, 600.0, 300.0, 0.9, 0.6, true, true, false, false},
        {"landing thrust tiny", 250.0, 600.0, 70.0, 0.0001, 0.6, false, true, false, false},
        {"negative cruise throttle", 250.0, 600.0, 70.0, 0.5, -0.6, false, false, true, false},
        {"all but the lift", 320.0, 300.0, 70.0, -0.5, -0.6, false, true, true, true},
    };
    for (const Case &c : cases) {
        ThrustAirplane prop;
        Definition d = jetFighter;
        d.vc = c.vc;
        d.vmax = c.vmax;
        d.vl = c.vl;
        d.tl = c.tl;
        d.tc = c.tc;
        prop.Define(d);
        WzStderrCapture err;
        EXPECT_EQ(KXOK, prop.AutoCalculate()) << c.what;

        const double qLand = 0.5 * WzGetAirDensity(0.0) * d.vl * d.vl * d.wingArea;
        // Works back from the landing thrust to the coefficient without flaps and gear, the second
        // number in the drag messages. The first is the coefficient at angle 0.
        const double cdLand = prop.GetThrust(d.tl, 0.0, d.vl, KXFALSE) / qLand / (1.0 + d.cdByFlap) / (1.0 + d.cdByGear);
        const double cdZero = prop.GetDragCoefficientAtZeroAoa();
        char numbers[64];
        snprintf(numbers, sizeof(numbers), "(%lf %lf)", cdZero, cdLand);
        std::string expected;
        expected += c.clSlope ? "Negative Cl Slope!!\n" : "";
        expected += c.cdConst ? std::string("JETFIGHTER Negative Cd Const ") + numbers : "";
        expected += c.cdZero ? std::string("JETFIGHTER Negative Cd at alpha=0 ") + numbers : "";
        expected += c.maxSpeed ? "Max Speed is slower than Cruising Speed!!\n" : "";
        // The whole output is compared, so order and line ends count: the two drag messages end in
        // their numbers without a newline, and the next message follows on the same line.
        EXPECT_EQ(expected, err.Take()) << c.what;
        EXPECT_EQ(c.clSlope, prop.GetLiftSlope() < 0.0) << c.what << ": the constants are stored all the same";
        EXPECT_EQ(c.cdConst, prop.GetDragByAoaCoefficient() < 0.0) << c.what;
        EXPECT_EQ(c.cdZero, cdZero < 0.0) << c.what;
    }
}

TEST(AutoCalculate, CruiseWithoutJetThrustGivesNoDrag)
{
    ThrustAirplane prop;
    Definition d = jetFighter;
    // At this height the jet is expected to give no thrust, so the drag that balances it is
    // exactly 0. That is not negative and must not warn; nor must a cruise speed equal to the
    // maximum of 600 m/s.
    d.hc = 20000.0;
    d.vc = 600.0;  // fast enough in the thin air for a positive lift slope
    prop.Define(d);
    WzStderrCapture err;
    ASSERT_EQ(KXOK, prop.AutoCalculate());
    EXPECT_EQ(0.0, prop.GetDragCoefficientAtZeroAoa());
    EXPECT_EQ("", err.Take());
}

// A value the constants divide by that is 0 (given so, or never given) refuses the
// derivation with its keyword and leaves every constant as it was.
TEST(AutoCalculate, MissingDivisorsAreRefusedWithTheirKeyword)
{
    // Which inputs are needed depends on the aircraft: PROPVMIN may be 0 on a jet but not on a
    // propeller airplane or helicopter, and REFAOALD may be 0 on a helicopter. NAN must be refused
    // too, though it does not compare equal to 0. The cruise heights of 35999 and 36000 m pin the
    // limit from both sides.
    struct Case {
        const Definition *definition;
        const char *keyword;
        double value;
        KXRESULT result;
    } const cases[] = {
        {&jetFighter, "WINGAREA", 0.0, KXERR},     {&jetFighter, "MAXSPEED", 0.0, KXERR},    {&jetFighter, "REFLNRWY", 0.0, KXERR},
        {&jetFighter, "REFVCRUS", 0.0, KXERR},     {&jetFighter, "REFVLAND", 0.0, KXERR},    {&jetFighter, "REFAOALD", 0.0, KXERR},
        {&jetFighter, "REFACRUS", 36000.0, KXERR}, {&jetFighter, "REFACRUS", 35999.0, KXOK}, {&jetFighter, "PROPVMIN", 0.0, KXOK},
        {&propAirplane, "PROPVMIN", 0.0, KXERR},   {&propAirplane, "WINGAREA", NAN, KXERR},  {&helicopter, "WINGAREA", 0.0, KXERR},
        {&helicopter, "MAXSPEED", 0.0, KXERR},     {&helicopter, "REFLNRWY", 0.0, KXERR},    {&helicopter, "REFACRUS", 40000.0, KXERR},
        {&helicopter, "PROPVMIN", 0.0, KXERR},     {&helicopter, "REFVCRUS", 0.0, KXERR},    {&helicopter, "REFAOALD", 0.0, KXOK},
    };
    for (const Case &c : cases) {
        ThrustAirplane prop;
        prop.Define(*c.definition);
        // Has to follow Define, which would otherwise write the definition's own value over it.
        prop.Field(c.keyword) = c.value;
        WzStderrCapture err;
        const KXRESULT result = prop.AutoCalculate();
        const std::string printed = err.Take();
        EXPECT_EQ(c.result, result) << c.definition->name << " " << c.keyword << " " << c.value;
        if (c.result == KXERR) {
            EXPECT_NE(std::string::npos, printed.find(std::string("AUTOCALC needs ") + c.keyword)) << c.keyword << " printed " << printed;
            // Define leaves these constants alone, so 0 is what they held before the call. The
            // critical speed is an input as well, so it is compared with the definition instead.
            EXPECT_EQ(0.0, prop.GetDragCoefficientAtZeroAoa()) << c.keyword;
            EXPECT_EQ(0.0, prop.GetBrakeForce()) << c.keyword;
            EXPECT_EQ(0.0, prop.GetPropellerConstant()) << c.keyword;
            EXPECT_EQ(c.definition->critSpeed, prop.GetCriticalSpeed()) << c.keyword;
        } else {
            EXPECT_TRUE(std::isfinite(prop.GetDragCoefficientAtZeroAoa())) << c.keyword;
            EXPECT_TRUE(std::isfinite(prop.GetBrakeForce())) << c.keyword;
            EXPECT_LT(0.0, prop.GetBrakeForce()) << c.keyword;
        }
    }
}

// Results that are no finite numbers are taken back: a flap factor of -1 that the landing
// lift is divided by, or the thrust of an absurd blade-element engine.
TEST(AutoCalculate, ResultsThatAreNoNumbersAreRefused)
{
    // Both cases pass the check for missing inputs and fail only once the constants are computed,
    // so the derivation has to put the old values back.
    struct Case {
        const char *what;
        double clByFlap;
        bool absurdEngine;
    } const cases[] = {
        {"flap lift factor -1", -1.0, false},
        {"engine of endless blade area", 0.0, true},
    };
    for (const Case &c : cases) {
        ThrustAirplane prop;
        Definition d = propAirplane;
        d.clByFlap = c.clByFlap;
        // A value other than 0 shows that the critical speed is really preserved, which the
        // definition's own 0 could not tell from a cleared field.
        d.critSpeed = 70.0;
        prop.Define(d);
        if (c.absurdEngine) {
            WzPropellerEngine engine = SmallEngine();
            // Replaces the area of 0.12 m^2 that SmallEngine set. The text is a valid finite
            // number, so the command succeeds and the overflow appears only in the thrust.
            const char *const area[] = {"AREAPERBLADE", "1e308m^2"};
            ASSERT_EQ(KXOK, engine.SendCommand(2, area));
            prop.AddEngine(engine);
        }
        WzStderrCapture err;
        EXPECT_EQ(KXERR, prop.AutoCalculate()) << c.what;
        EXPECT_NE(std::string::npos, err.Take().find("AUTOCALC gives PROPTRAINER constants that are no finite numbers\n")) << c.what;
        EXPECT_EQ(0.0, prop.GetLiftSlope()) << c.what << ": every constant as it was";
        EXPECT_EQ(0.0, prop.GetDragCoefficientAtZeroAoa()) << c.what;
        EXPECT_EQ(0.0, prop.GetPropellerConstant()) << c.what;
        EXPECT_EQ(0.0, prop.GetBrakeForce()) << c.what;
        EXPECT_EQ(70.0, prop.GetCriticalSpeed()) << c.what;
    }
}

TEST(AutoCalculate, TheFinishedDefinitionNeedsMassManoeuvreSpeedRollRateAndYawStability)
{
    // Mass has to be positive and finite, while the other three only must not be 0: the case with
    // all of them negative passes. Each failing case spoils a single value, so the message
    // expected is the only one.
    struct Case {
        double cleanWeight, manSpeed1, maxRoll, cYawStab;
        KXRESULT result;
        const char *printed;
    } const cases[] = {
        {8000.0, 40.0, 2.0, 2.0, KXOK, ""},
        {8000.0, 0.0, 2.0, 2.0, KXERR, "MANESPD1 must not be 0\n"},
        {8000.0, 40.0, 0.0, 2.0, KXERR, "MXIPTROL must not be 0\n"},
        {8000.0, -40.0, -2.0, -2.0, KXOK, ""},
        {0.0, 40.0, 2.0, 2.0, KXERR, "WEIGHCLN must be above 0\n"},
        {-1.0, 40.0, 2.0, 2.0, KXERR, "WEIGHCLN must be above 0\n"},
        {NAN, 40.0, 2.0, 2.0, KXERR, "WEIGHCLN must be above 0\n"},
        {INFINITY, 40.0, 2.0, 2.0, KXERR, "WEIGHCLN must be above 0\n"},
        {8000.0, 40.0, 2.0, 0.0, KXERR, "CYAWSTAB must not be 0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cleanWeight << " " << c.manSpeed1 << " " << c.maxRoll << " " << c.cYawStab);
        ThrustAirplane prop;
        prop.Field("WEIGHCLN") = c.cleanWeight;
        prop.Field("MANESPD1") = c.manSpeed1;
        prop.Field("MXIPTROL") = c.maxRoll;
        prop.Field("CYAWSTAB") = c.cYawStab;
        WzStderrCapture err;
        EXPECT_EQ(c.result, prop.CheckDefinitionIsUsable());
        EXPECT_EQ(c.printed, err.Take());
    }
}

// A small two-bladed engine for the blade-element cases.
WzPropellerEngine SmallEngine(void)
{
    WzPropellerEngine engine;
    const char *const lines[][2] = {{"NBLADE", "2"},           {"AREAPERBLADE", "0.12m^2"}, {"MINPITCH", "18deg"},
                                    {"MAXPITCH", "18deg"},     {"GRAVITYCENTER", "0.5m"},   {"LIFTCENTER", "0.8m"},
                                    {"WEIGHTPERBLADE", "8kg"}, {"MAXPOWER", "150HP"},       {"IDLEPOWER", "10HP"}};
    for (const auto &line : lines) {
        EXPECT_EQ(KXOK, engine.SendCommand(2, line)) << line[0];
    }
    // The words after the keyword are pairs of angle and coefficient, and the count passed to
    // SendCommand includes the keyword: 1 + 2 * 2 = 5.
    const char *const cl[] = {"CL", "0deg", "0.2", "10deg", "1.2"};
    const char *const cd[] = {"CD", "0deg", "0.02", "10deg", "0.06"};
    EXPECT_EQ(KXOK, engine.SendCommand(5, cl));
    EXPECT_EQ(KXOK, engine.SendCommand(5, cd));
    return engine;
}

TEST(ConvergentThrust, SumsTheBladeElementEnginesAtTheAltitudeAsPassed)
{
    ThrustAirplane prop;
    prop.Define(propAirplane);
    // This elevation must have no effect: the expected thrust uses the density at 1000 m, not at
    // 5000 m. GetThrust, in contrast, adds the base elevation to the height.
    prop.SetBaseElevation(4000.0);
    WzPropellerEngine single = SmallEngine();
    prop.AddEngine(single);
    prop.AddEngine(single);
    double omega;
    const double one = single.GetConvergentThrust(omega, 0.8, WzGetAirDensity(1000.0), KxVec3(0.0, 0.0, 40.0), 100, 0.05);
    EXPECT_LT(0.0, one);
    EXPECT_DOUBLE_EQ(2.0 * one, prop.GetConvergentThrust(0.8, 1000.0, 40.0, KXTRUE));
    EXPECT_EQ(0.0, prop.GetRealPropRPM(0)) << "the engines are left as they were";
    // Index 2 is past the two engines, and the query answers 0 for it.
    EXPECT_EQ(0.0, prop.GetRealPropRPM(2));

    ThrustAirplane simple;
    simple.Define(propAirplane);
    EXPECT_EQ(simple.GetThrust(0.8, 1000.0, 40.0, KXFALSE), simple.GetConvergentThrust(0.8, 1000.0, 40.0, KXTRUE)) << "no engines: the simple model";
}

TEST(ConvergentThrust, PropellerQueries)
{
    ThrustAirplane prop;
    EXPECT_EQ(KXFALSE, prop.HasFixedSpeedPropeller());
    WzPropellerEngine engine = SmallEngine();
    const char *const sound[] = {"SNDRPMRANGE", "700", "2600"};
    ASSERT_EQ(KXOK, engine.SendCommand(3, sound));
    prop.AddEngine(engine);
    EXPECT_EQ(KXFALSE, prop.HasFixedSpeedPropeller()) << "equal pitch limits";
    const char *const maxPitch[] = {"MAXPITCH", "30deg"};
    ASSERT_EQ(KXOK, prop.Engine(0).SendCommand(2, maxPitch));
    EXPECT_EQ(KXTRUE, prop.HasFixedSpeedPropeller());
    // Starting at -1 shows that both values are written in each call, also for index 1, where
    // there is no engine and the range comes back as 0 to 0.
    double low = -1.0, high = -1.0;
    prop.GetRPMRangeForSoundEffect(low, high, 0);
    EXPECT_EQ(700.0, low);
    EXPECT_EQ(2600.0, high);
    prop.GetRPMRangeForSoundEffect(low, high, 1);
    EXPECT_EQ(0.0, low);
    EXPECT_EQ(0.0, high);
    // Lets the engine run one step before the speeds are compared. The RPM is the angular velocity
    // in rad/s times 60 / (2 * pi), so 2 * pi rad/s reads as 60.
    prop.Engine(0).Move(KxVec3(0.0, 0.0, 30.0), 1.0, 0.05, KXFALSE);
    EXPECT_DOUBLE_EQ(prop.GetRealPropeller(0).GetAngularVelocity() * 60.0 / (2.0 * 3.14159265358979323846), prop.GetRealPropRPM(0));
}

}  // namespace
