/*
 * Drives a propeller engine through its text commands and compares its blades, shaft speed and
 * thrust with values worked out by hand. Send splits a line into words, and the engine's own
 * parser does the rest. To start from a chosen shaft speed or air density, a test saves the state,
 * changes the saved copy, restores it and only then calls Move or ControlPitch. NBLADE has to come
 * before the blade settings, because setting the count resets the blades. Commands take rpm,
 * degrees and units such as HP, while shaft speed and pitch are read back in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/wzatmosphere.h"
#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/wzunit.h"
#include "vehicle/wzpropellerengine.h"

namespace {

const double pi = 3.14159265358979323846;

// Sends one propeller line given as one text of blank-separated words.
KXRESULT Send(WzPropellerEngine &engine, const std::string &line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = line.find(' ', at);
        const size_t stop = end == std::string::npos ? line.size() : end;
        // Skips the empty piece between two blanks in a row, so extra blanks never become empty
        // arguments. After the last word, at ends up past the size and the loop stops; an empty
        // line yields no words at all.
        if (at < stop) {
            words.push_back(line.substr(at, stop - at));
        }
        at = stop + 1;
    }
    // Filled only after words is complete: adding to words could move its strings and leave
    // pointers taken earlier dangling. Both lists live until SendCommand returns.
    std::vector<const char *> av;
    for (const std::string &w : words) {
        av.push_back(w.c_str());
    }
    return engine.SendCommand((int)av.size(), av.data());
}

// A two-bladed engine of about 150 kW with a fixed 20-degree pitch.
void MakeTypicalEngine(WzPropellerEngine &engine)
{
    // NBLADE comes first, since a new count would wipe the lines before it. Equal lowest and
    // highest pitch leave a governor no room to move the blades.
    const char *const lines[] = {"NBLADE 2",       "AREAPERBLADE 0.15m^2", "CL 0deg 0.2 10deg 1.2", "CD 0deg 0.02 10deg 0.06", "MINPITCH 20deg",
                                 "MAXPITCH 20deg", "GRAVITYCENTER 0.5m",   "LIFTCENTER 0.8m",       "WEIGHTPERBLADE 10kg",     "MAXPOWER 200HP",
                                 "IDLEPOWER 10HP"};
    for (const char *line : lines) {
        // ASSERT_EQ needs a function returning void and leaves only this helper. After a refused
        // line the failure is recorded, but the calling test carries on with a half-configured
        // engine.
        ASSERT_EQ(KXOK, Send(engine, line)) << line;
    }
}

double SumOfBladeThrust(const WzPropellerEngine &engine)
{
    double thrust = 0.0;
    for (int i = 0; i < engine.GetNumBlade(); ++i) {
        // z is the hub axis, so this is the blade's share of the thrust. The order of the
        // additions matters: the convergence test compares this sum bit for bit with the engine's
        // own, and regrouping the terms could change the last digits.
        thrust += engine.GetBlade(i).lift.z + engine.GetBlade(i).drag.z;
    }
    return thrust;
}

TEST(PropellerEngine, ANewEngineHasItsDefaults)
{
    WzPropellerEngine engine;
    EXPECT_EQ(0, engine.GetNumBlade());
    EXPECT_EQ(1.25, engine.GetRho());
    EXPECT_EQ(0.0, engine.GetAngularVelocity());
    double low, high;
    engine.GetRpmControlRange(low, high);
    // The control range is read back in rad/s: 500 rpm * 2 pi / 60 = 52.36, and 3000 rpm gives
    // 314.16. The sound range below stays in rpm and starts out as 0 to 0.
    EXPECT_DOUBLE_EQ(52.35987755982988, low);
    EXPECT_DOUBLE_EQ(314.1592653589793, high);
    engine.GetRPMRangeForSoundEffect(low, high);
    EXPECT_EQ(0.0, low);
    EXPECT_EQ(0.0, high);
}

TEST(PropellerEngine, BladeCountSpreadsTheBladesAndResetsThem)
{
    WzPropellerEngine engine;
    // Accepted although there is no blade yet to hold the area; the count that follows creates
    // blades with area 0.
    ASSERT_EQ(KXOK, Send(engine, "AREAPERBLADE 0.5m^2"));
    ASSERT_EQ(KXOK, Send(engine, "NBLADE 3"));
    ASSERT_EQ(3, engine.GetNumBlade());
    for (int i = 0; i < 3; ++i) {
        // Blades are spread evenly from angle 0: for three of them 0, 120 and 240 degrees, held in
        // radians.
        EXPECT_NEAR(i * 2.0 * pi / 3.0, engine.GetBlade(i).angle, 1e-12) << "blade " << i;
        EXPECT_EQ(0.0, engine.GetBlade(i).area) << "an area before the count is lost";
        EXPECT_EQ(KXTRUE, engine.GetBlade(i).clockwise);
    }
    ASSERT_EQ(KXOK, Send(engine, "AREAPERBLADE 0.25m^2"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.25, engine.GetBlade(i).area) << "blade " << i;
    }
    ASSERT_EQ(KXOK, Send(engine, "COUNTERCLOCKWISE 1"));
    // Index 7 is beyond the three blades, yet the answer is KXOK and no flag changes.
    ASSERT_EQ(KXOK, Send(engine, "COUNTERCLOCKWISE 7")) << "an index outside the blades is ignored";
    EXPECT_EQ(KXTRUE, engine.GetBlade(0).clockwise);
    EXPECT_EQ(KXFALSE, engine.GetBlade(1).clockwise);
    ASSERT_EQ(KXOK, Send(engine, "NBLADE 0"));
    EXPECT_EQ(0, engine.GetNumBlade());
}

TEST(PropellerEngine, KeywordLinesSetTheirValues)
{
    WzPropellerEngine engine;
    ASSERT_EQ(KXOK, Send(engine, "NBLADE 2"));
    const char *const lines[] = {
        "CL 0deg 0.2 10deg 1.2", "CD 2deg 0.01 12deg 0.05", "MINPITCH 10deg",        "MAXPITCH 40deg",       "KGOVERNER 0.002",  "GRAVITYCENTER 0.5m", "*9 1m",
        "WEIGHTPERBLADE 12kg",   "PITCHCHGRATE 5deg",       "RPMCTLRANGE 1000 2500", "SNDRPMRANGE 600 2700", "MAXPOWER 1000J/s", "IDLEPOWER 1HP"};
    for (const char *line : lines) {
        ASSERT_EQ(KXOK, Send(engine, line)) << line;
    }
    const double deg = pi / 180.0;
    for (int i = 0; i < 2; ++i) {
        const WzPropellerEngine::Blade &b = engine.GetBlade(i);
        // The two CL points become a line: (1.2 - 0.2) over 10 degrees in radians is 5.7296 per
        // radian, with 0.2 as the value at angle 0.
        EXPECT_DOUBLE_EQ(5.729577951308232, b.clSlope);
        EXPECT_DOUBLE_EQ(0.2, b.clOffset);
        // CD becomes a parabola with its lowest point at the first pair: 0.01 at 2 degrees, rising
        // by 0.04 over the 10 degrees to the second pair, hence 0.04 / (10 degrees in radians)
        // squared.
        EXPECT_DOUBLE_EQ(0.04 / (100.0 * deg * deg), b.cdCoefficient);
        EXPECT_DOUBLE_EQ(0.01, b.cdMin);
        EXPECT_DOUBLE_EQ(2.0 * deg, b.cdMinAoa);
        EXPECT_DOUBLE_EQ(25.0 * deg, b.pitch) << "the middle of 10 and 40 degrees";
        EXPECT_EQ(0.002, b.governorGain);
        EXPECT_EQ(0.5, b.gravityCenter);
        EXPECT_EQ(1.0, b.liftCenter) << "short form *9 is LIFTCENTER";
        EXPECT_EQ(12.0, b.weight);
        EXPECT_DOUBLE_EQ(5.0 * deg, b.pitchChangeRate);
        // Weight times the square of the centre of gravity's distance from the hub: 12 * 0.5 * 0.5
        // = 3.
        EXPECT_DOUBLE_EQ(12.0 * 0.25, b.GetMomentOfInertia());
    }
    double low, high;
    engine.GetRpmControlRange(low, high);
    // 1000 and 2500 rpm in rad/s. SNDRPMRANGE below goes through no such conversion and returns
    // the figures as typed.
    EXPECT_DOUBLE_EQ(104.71975511965977, low);
    EXPECT_DOUBLE_EQ(261.79938779914943, high);
    engine.GetRPMRangeForSoundEffect(low, high);
    EXPECT_EQ(600.0, low);
    EXPECT_EQ(2700.0, high);
    EXPECT_EQ(1000.0, engine.GetMaxPower());
    double horsePower = 0.0;
    // The expected value comes from the unit parser itself, so the test does not depend on which
    // horsepower factor it uses.
    ASSERT_EQ(KXOK, WzGetJoulePerSecond(horsePower, "1HP"));
    EXPECT_EQ(horsePower, engine.GetIdlePower());
}

TEST(PropellerEngine, LinesWithoutTheirValue)
{
    // An incomplete line has two possible answers: some keywords accept it with KXOK and do
    // nothing, others refuse it with KXERR. A caller therefore can't take KXOK as proof that a
    // value was set.
    struct Case {
        const char *line;
        KXRESULT result;
    } const cases[] = {
        {"KGOVERNER", KXOK},   {"CLOCKWISE", KXOK},    {"MAXPOWER", KXOK},      {"IDLEPOWER", KXOK},       {"RPMCTLRANGE 1000", KXOK},
        {"SNDRPMRANGE", KXOK}, {"ENGBRKTRQRPM", KXOK}, {"ENGBRK0THRRPM", KXOK}, {"AREAPERBLADE", KXERR},   {"CL 0deg 0.2 10deg", KXERR},
        {"CD", KXERR},         {"MINPITCH", KXERR},    {"LIFTCENTER", KXERR},   {"WEIGHTPERBLADE", KXERR},
    };
    for (const Case &c : cases) {
        WzPropellerEngine engine;
        ASSERT_EQ(KXOK, Send(engine, "NBLADE 1"));
        // 900 differs both from the default of 500 and from the 1000 in the incomplete RPMCTLRANGE
        // line, so a reset to defaults and a half-applied range would each show in low.
        ASSERT_EQ(KXOK, Send(engine, "RPMCTLRANGE 900 2000"));
        EXPECT_EQ(c.result, Send(engine, c.line)) << c.line;
        double low, high;
        engine.GetRpmControlRange(low, high);
        EXPECT_DOUBLE_EQ(900.0 * 2.0 * pi / 60.0, low) << c.line << " sets nothing";
    }
}

TEST(PropellerEngine, RefusedLinesKeepWhatWasSetAndSayWhy)
{
    // Two equal angles in CL or CD are refused because slope and curvature divide by their
    // difference. A value needs its unit, even a 0 angle, and keywords are case-sensitive. *19 is
    // a known short form, *20 is not. An empty message means the printed text is not checked.
    struct Case {
        const char *line;
        const char *message;  // printed on the standard output
    } const cases[] = {
        {"NBLADE", "Too few arguments for NBLADE\n"},
        {"NBLADE -1", ""},
        {"NBLADE 17", ""},
        {"CL 5deg 0.2 5deg 1.2", ""},
        {"CD 0.1rad 0.01 0.1rad 0.05", ""},
        {"CL 0 0.2 10deg 1.2", ""},
        {"AREAPERBLADE 0.5", ""},
        {"LIFTCENTER 1x", ""},
        {"MAXPOWER 100", ""},
        {"MINPITCH ten", ""},
        {"BLADES 3", ""},
        {"nblade 3", ""},
        {"*20 1", "Unrecognized command sent to WzPropellerEngine.\n"},
        {"*-1 1", "Unrecognized command sent to WzPropellerEngine.\n"},
    };
    for (const Case &c : cases) {
        WzPropellerEngine engine;
        // Four settings are made first, so that the checks at the end can tell a refused line from
        // one that cleared or partly changed the engine.
        ASSERT_EQ(KXOK, Send(engine, "NBLADE 2"));
        ASSERT_EQ(KXOK, Send(engine, "CL 0deg 0.2 10deg 1.2"));
        ASSERT_EQ(KXOK, Send(engine, "AREAPERBLADE 0.3m^2"));
        ASSERT_EQ(KXOK, Send(engine, "MAXPOWER 5000J/s"));
        std::string printed;
        {
            KxRecordingOutput out;
            EXPECT_EQ(KXERR, Send(engine, c.line)) << c.line;
            // Copied out while the recorder still exists, because the text is needed after the
            // block has ended it.
            printed = out.Text();
        }
        if (c.message[0] != 0) {
            EXPECT_NE(std::string::npos, printed.find(c.message)) << c.line << " printed " << printed;
        }
        // Must hold before the next lines read blade 1, which would not exist with a smaller
        // count.
        ASSERT_EQ(2, engine.GetNumBlade()) << c.line;
        EXPECT_DOUBLE_EQ(5.729577951308232, engine.GetBlade(1).clSlope) << c.line;
        EXPECT_EQ(0.3, engine.GetBlade(1).area) << c.line;
        EXPECT_EQ(5000.0, engine.GetMaxPower()) << c.line;
    }
}

TEST(PropellerEngine, NoWordsSucceeds)
{
    WzPropellerEngine engine;
    // The cast picks the overload taking C strings; a bare nullptr would fit the KxString overload
    // just as well and not compile. The second call below goes through that other overload.
    EXPECT_EQ(KXOK, engine.SendCommand(0, (const char *const *)nullptr));
    const KxString words[] = {KxString("NBLADE"), KxString("4")};
    EXPECT_EQ(KXOK, engine.SendCommand(2, words));
    EXPECT_EQ(4, engine.GetNumBlade());
}

TEST(PropellerEngine, ShortFormReplacesEveryPropellerKeyword)
{
    // Only the propeller keyword after the engine number is shortened. The leading REALPROP or
    // *176 stays as written, the values are copied unchanged, and a line without a propeller
    // keyword comes back as it was.
    struct Case {
        const char *line;
        const char *shortForm;
    } const cases[] = {
        {"REALPROP 0 AREAPERBLADE 0.5m^2", "REALPROP 0 *1 0.5m^2"},
        {"*176 1 NBLADE 3", "*176 1 *0 3"},
        {"*176 0 CL 0deg 0.2 10deg 1.2", "*176 0 *2 0deg 0.2 10deg 1.2"},
        {"REALPROP 0 ENGBRKMAXTHRRPM 2800", "REALPROP 0 *19 2800"},
        {"REALPROP 0 COUNTERCLOCKWISE 1", "REALPROP 0 *12 1"},
        {"REALPROP 0 MAXPOWER 180HP", "REALPROP 0 *13 180HP"},
        {"NREALPRP 2", "NREALPRP 2"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(c.shortForm, WzPropellerEngine::MakeShortFormat(KxString(c.line)).Txt()) << c.line;
    }
}

TEST(PropellerEngine, WithoutBladesThereIsNoForce)
{
    WzPropellerEngine engine;
    ASSERT_EQ(KXOK, Send(engine, "MAXPOWER 1000J/s"));
    engine.Move(KxVec3(0.0, 0.0, 30.0), 1.0, 0.05, KXFALSE);
    EXPECT_EQ(0.0, engine.GetForce().GetLength());
    double omega = -1.0;
    // Zero thrust must not count as steady, so all 100 steps run. Power is scaled by the density
    // relative to sea level: 2 * 100 * 0.05 * 1000 * 1.2 / 1.224991 is about 9796, which added to
    // 157.08 squared gives a shaft speed of about 185.7 rad/s.
    EXPECT_EQ(0.0, engine.GetConvergentThrust(omega, 1.0, 1.2, KxVec3(0.0, 0.0, 30.0), 100, 0.05));
    // An inertia of 1 with no torque: every step adds P dt to the shaft's energy, 100 steps
    // from 1500 rpm.
    EXPECT_NEAR(sqrt(157.07963267948966 * 157.07963267948966 + 2.0 * 100 * 0.05 * 1000.0 * 1.2 / 1.224991), omega, 1e-6);
}

TEST(PropellerEngine, StaticBladeLiftsAlongTheHubAxis)
{
    WzPropellerEngine engine;
    ASSERT_EQ(KXOK, Send(engine, "NBLADE 1"));
    ASSERT_EQ(KXOK, Send(engine, "AREAPERBLADE 0.2m^2"));
    ASSERT_EQ(KXOK, Send(engine, "CL 0deg 0.5 10deg 1.5"));
    ASSERT_EQ(KXOK, Send(engine, "LIFTCENTER 1m"));
    // Works on a copy of the blade, so its pitch can be set directly instead of through commands.
    WzPropellerEngine::Blade blade = engine.GetBlade(0);
    blade.pitch = 0.0;
    const KxVec3 force = blade.CalculateForce(100.0, 1.2, KxVec3(0.0, 0.0, 0.0));
    // The blade meets the air at its own speed of 100 m/s head on: lift 0.5 q along +z.
    const double q = 0.5 * 1.2 * 100.0 * 100.0 * 0.2;
    EXPECT_NEAR(0.5 * q, force.z, 1e-9);
    EXPECT_NEAR(0.0, force.x, 1e-9);
    EXPECT_NEAR(0.0, force.y, 1e-9);
    EXPECT_NEAR(0.0, blade.aoa, 1e-12);
    const KxVec3 centre = blade.GetForceCenterInPropCoord();
    // Blade 0 is at angle 0, which puts its arm along x, with the lift centre 1 m from the hub.
    EXPECT_NEAR(1.0, centre.x, 1e-12);
    EXPECT_NEAR(0.0, centre.y, 1e-12);
}

TEST(PropellerEngine, ThrustFallsWithForwardSpeed)
{
    WzPropellerEngine engine;
    MakeTypicalEngine(engine);
    double omegaStatic = 0.0, omegaFast = 0.0;
    const double atRest = engine.GetConvergentThrust(omegaStatic, 1.0, 1.224991, KxVec3(0.0, 0.0, 0.0), 100, 0.05);
    // At a fixed pitch, air coming along the hub axis lowers each blade's angle of attack and with
    // it the lift. No lower bound is checked for the fast case, as thrust may even turn negative
    // there.
    const double fast = engine.GetConvergentThrust(omegaFast, 1.0, 1.224991, KxVec3(0.0, 0.0, 60.0), 100, 0.05);
    EXPECT_LT(0.0, atRest);
    EXPECT_LT(fast, atRest);
    EXPECT_LT(0.0, omegaStatic);
}

TEST(PropellerEngine, ConvergentThrustLeavesTheEngineAsItWas)
{
    WzPropellerEngine engine;
    MakeTypicalEngine(engine);
    // Density, shaft speed and blade angles are moved away from their defaults, and the density
    // differs from the 1.2 passed later. A state that leaked out of the trial run, or was reset
    // instead of restored, would then be noticed.
    engine.SetRho(1.0);
    engine.Move(KxVec3(0.0, 0.0, 40.0), 0.7, 0.05, KXFALSE);
    const WzPropellerEngine before = engine;
    double omega;
    engine.GetConvergentThrust(omega, 1.0, 1.2, KxVec3(0.0, 0.0, 20.0), 100, 0.05);
    EXPECT_EQ(before.GetRho(), engine.GetRho());
    EXPECT_EQ(before.GetAngularVelocity(), engine.GetAngularVelocity());
    for (int i = 0; i < engine.GetNumBlade(); ++i) {
        EXPECT_EQ(before.GetBlade(i).angle, engine.GetBlade(i).angle);
        EXPECT_EQ(before.GetBlade(i).pitch, engine.GetBlade(i).pitch);
        EXPECT_EQ(before.GetBlade(i).lift.z, engine.GetBlade(i).lift.z);
    }
    EXPECT_EQ(before.GetForce().z, engine.GetForce().z);
}

// The converged thrust is the thrust of the first step that differs by less than 1 % from
// the step before; a copy stepped by hand from 1500 rpm gives the oracle.
TEST(PropellerEngine, ConvergentThrustStopsAtTheFirstSteadyStep)
{
    struct Case {
        const char *name;
        double power;  // W
        // -1 stands for a run that is not steady within the 10 steps. Without power or drag the
        // speed stays constant, so the second thrust equals the first and the run ends after 2.
        int expectedSteps;
    } const cases[] = {
        {"no power, no drag: steady at once", 0.0, 2},
        {"much power: keeps speeding up", 2.0e6, -1},
    };
    for (const Case &c : cases) {
        WzPropellerEngine engine;
        ASSERT_EQ(KXOK, Send(engine, "NBLADE 2"));
        ASSERT_EQ(KXOK, Send(engine, "AREAPERBLADE 0.1m^2"));
        // The same coefficient at both angles makes the lift independent of the angle of attack,
        // so thrust follows the shaft speed alone.
        ASSERT_EQ(KXOK, Send(engine, "CL 0deg 0.5 10deg 0.5"));
        ASSERT_EQ(KXOK, Send(engine, "LIFTCENTER 1m"));
        ASSERT_EQ(KXOK, Send(engine, "GRAVITYCENTER 0.5m"));
        ASSERT_EQ(KXOK, Send(engine, "WEIGHTPERBLADE 10kg"));
        // Differs from the 1.2 handed to GetConvergentThrust, which must use its argument and not
        // the engine's own density.
        engine.SetRho(1.0);
        std::string power = std::to_string(c.power) + "J/s";
        ASSERT_EQ(KXOK, Send(engine, "MAXPOWER " + power));

        WzPropellerEngine byHand = engine;
        WzPropellerEngine::State state;
        byHand.SaveState(state);
        // Gives the copy the same start as the trial run inside the engine: the density from the
        // argument and 1500 rpm, which is 157.08 rad/s.
        state.rho = 1.2;
        state.angularVelocity = 157.07963267948966;
        byHand.RestoreState(state);
        double previous = 0.0, thrust = 0.0;
        int steps = 0;
        for (; steps < 10;) {
            byHand.Move(KxVec3(0.0, 0.0, 0.0), 1.0, 0.05, KXFALSE);
            ++steps;
            thrust = SumOfBladeThrust(byHand);
            // The first step can never be steady: previous is 0, so the ratio is 1. If both
            // thrusts were 0, the ratio would be 0 / 0, not a number, the comparison false, and
            // the run would go on.
            if (fabs(thrust - previous) / std::max(fabs(thrust), fabs(previous)) < 0.01) {
                break;
            }
            previous = thrust;
        }
        if (0 < c.expectedSteps) {
            EXPECT_EQ(c.expectedSteps, steps) << c.name;
        } else {
            EXPECT_EQ(10, steps) << c.name;
        }
        double omega = 0.0;
        // Exact equality holds only if the engine takes the same steps in the same order. The
        // limit of 10 and the step of 0.05 s repeat those of the loop above and have to change
        // together with them.
        EXPECT_EQ(thrust, engine.GetConvergentThrust(omega, 1.0, 1.2, KxVec3(0.0, 0.0, 0.0), 10, 0.05)) << c.name;
        EXPECT_EQ(byHand.GetAngularVelocity(), omega) << c.name;
    }
}

TEST(PropellerEngine, GovernorMovesPitchWithinItsLimits)
{
    const double deg = pi / 180.0;
    // The lever picks the target speed between the control range's ends, here the default 52.36
    // and 314.16 rad/s. The pitch then moves by gain * error * dt = 0.01 * 100 * 0.1 = 0.1 rad
    // from its start at 25 degrees. An error of 1000 asks for 1 rad, about 57 degrees, which
    // passes either limit.
    struct Case {
        double lever;
        double omega;     // rad/s
        double expected;  // pitch, rad
    } const cases[] = {
        {0.0, 52.35987755982988 + 100.0, 25.0 * deg + 0.1},  // 100 rad/s too fast: coarser by gain * 100 * dt
        {1.0, 314.1592653589793 - 100.0, 25.0 * deg - 0.1},
        {1.0, 314.1592653589793 - 1000.0, 10.0 * deg},  // held at the finest pitch
        {0.0, 52.35987755982988 + 1000.0, 40.0 * deg},  // held at the coarsest pitch
    };
    for (const Case &c : cases) {
        WzPropellerEngine engine;
        ASSERT_EQ(KXOK, Send(engine, "NBLADE 2"));
        ASSERT_EQ(KXOK, Send(engine, "MINPITCH 10deg"));
        ASSERT_EQ(KXOK, Send(engine, "MAXPITCH 40deg"));
        ASSERT_EQ(KXOK, Send(engine, "KGOVERNER 0.01"));
        WzPropellerEngine::State state;
        // Saved first so that the blades and density in the state match this engine; only the
        // shaft speed is then replaced.
        engine.SaveState(state);
        state.angularVelocity = c.omega;
        engine.RestoreState(state);
        engine.ControlPitch(c.lever, 0.1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(c.expected, engine.GetBlade(i).pitch, 1e-9) << "lever " << c.lever << " omega " << c.omega;
        }
    }
}

TEST(PropellerEngine, EngineBrakeHoldsTheShaftBelowTheFreeLimit)
{
    WzPropellerEngine engine;
    ASSERT_EQ(KXOK, Send(engine, "NBLADE 1"));
    ASSERT_EQ(KXOK, Send(engine, "GRAVITYCENTER 1m"));
    ASSERT_EQ(KXOK, Send(engine, "WEIGHTPERBLADE 2kg"));
    ASSERT_EQ(KXOK, Send(engine, "ENGBRKTRQRPM 0.5"));
    ASSERT_EQ(KXOK, Send(engine, "ENGBRK0THRRPM 1000"));
    ASSERT_EQ(KXOK, Send(engine, "ENGBRKMAXTHRRPM 2000"));
    // The free limit runs from 1000 rpm at idle to 2000 at full throttle. At 1200 rpm and idle the
    // excess is 200 rpm; times 0.5 that is a torque of 100, over the inertia 2 * 1 * 1 = 2 it
    // gives 50 rad/s per second, and in 0.1 s the shaft loses 5 rad/s, about 47.7 rpm. A backward
    // shaft is slowed toward zero in the same way.
    struct Case {
        double rpm;
        double throttle;
        double expectedRpm;  // no power and no air force: only the brake acts
    } const cases[] = {
        {1200.0, 0.0, 1200.0 - (200.0 * 0.5 / 2.0 * 0.1) * 30.0 / pi},
        {1200.0, 0.5, 1200.0},  // free limit 1500 rpm
        {-1200.0, 0.0, -1200.0 + (200.0 * 0.5 / 2.0 * 0.1) * 30.0 / pi},
    };
    for (const Case &c : cases) {
        WzPropellerEngine copy = engine;
        WzPropellerEngine::State state;
        copy.SaveState(state);
        state.angularVelocity = c.rpm * pi / 30.0;
        // Zero density takes away the air forces, and no power line was sent, so a change in speed
        // can come only from the brake.
        state.rho = 0.0;
        copy.RestoreState(state);
        copy.Move(KxVec3(0.0, 0.0, 0.0), c.throttle, 0.1, KXTRUE);
        EXPECT_NEAR(c.expectedRpm, copy.GetAngularVelocity() * 30.0 / pi, 1e-6) << c.rpm << " rpm at throttle " << c.throttle;
    }
}

// Without blades the shaft has an inertia of 1 and no torque: each step adds P dt to its
// kinetic energy, which drives it forward from standstill and slows a backward shaft, carrying
// it through standstill when the energy is used up.
TEST(PropellerEngine, PowerDrivesTheShaftForwardFromEveryStart)
{
    WzPropellerEngine engine;
    ASSERT_EQ(KXOK, Send(engine, "MAXPOWER 1000J/s"));
    const double dt = 0.05, work = 1000.0 * dt;  // J per step at sea-level density
    // One step adds 50 J, so with an inertia of 1 the square of the speed changes by 100. From -20
    // the shaft keeps turning backward at sqrt(300) = 17.3 rad/s. From -5 it has only 12.5 J to
    // lose, and the remaining 37.5 J turn it forward at sqrt(75) = 8.66.
    struct Case {
        double omega;     // rad/s before the step
        double expected;  // rad/s after it
    } const cases[] = {
        {0.0, sqrt(2.0 * work)},
        {10.0, sqrt(100.0 + 2.0 * work)},
        {-20.0, -sqrt(400.0 - 2.0 * work)},
        {-5.0, sqrt(2.0 * work - 25.0)},
    };
    for (const Case &c : cases) {
        WzPropellerEngine copy = engine;
        WzPropellerEngine::State state;
        copy.SaveState(state);
        state.angularVelocity = c.omega;
        // At sea-level density the power scale is exactly 1, so the work in a step is plain power
        // times time.
        state.rho = WzGetZeroAirDensity();
        copy.RestoreState(state);
        copy.Move(KxVec3(0.0, 0.0, 0.0), 1.0, dt, KXFALSE);
        EXPECT_NEAR(c.expected, copy.GetAngularVelocity(), 1e-9) << "from " << c.omega << " rad/s";
    }
}

TEST(PropellerEngine, SaveAndRestoreState)
{
    WzPropellerEngine engine;
    MakeTypicalEngine(engine);
    engine.SetRho(0.9);
    engine.Move(KxVec3(0.0, 0.0, 30.0), 1.0, 0.05, KXFALSE);
    WzPropellerEngine::State state;
    engine.SaveState(state);
    // The state holds an entry for each blade, so it belongs to an engine with the same blade
    // count.
    ASSERT_EQ(2, (int)state.blade.GetN());
    const double angle1 = engine.GetBlade(1).angle;
    const double omega = engine.GetAngularVelocity();
    engine.Move(KxVec3(0.0, 0.0, 30.0), 1.0, 0.05, KXFALSE);
    engine.SetRho(1.1);
    // Makes sure the second Move really turned the blade; otherwise the checks after RestoreState
    // would pass even if it did nothing.
    ASSERT_NE(angle1, engine.GetBlade(1).angle);
    engine.RestoreState(state);
    EXPECT_EQ(angle1, engine.GetBlade(1).angle);
    EXPECT_EQ(omega, engine.GetAngularVelocity());
    EXPECT_EQ(0.9, engine.GetRho());
}

}  // namespace
