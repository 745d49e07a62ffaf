#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/tests/testunits.h"

// The built-in flight controllers, one law run at a time on the fixture airplanes, and the
// conversions of thrust and load factor.
namespace {

class ControllerAirplane : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::bankControllerMaxRollRate;
    using WzAirplaneProperty::bankControllerTargetUp;
    using WzAirplaneProperty::controlElevator;
    using WzAirplaneProperty::flight;
    using WzAirplaneProperty::gControllerMaxAOA;
    using WzAirplaneProperty::gControllerMinAOA;
    using WzAirplaneProperty::gControllerSmoothedG;
    using WzAirplaneProperty::gControllerTargetG;
    using WzAirplaneProperty::pitchControllerTargetPitch;
    using WzAirplaneProperty::speedControllerIntegral;
    using WzAirplaneProperty::speedControllerMayUseAfterburner;
    using WzAirplaneProperty::speedControllerTargetSpeed;
    using WzAirplaneProperty::speedControllerThrottleCeiling;
    using WzAirplaneProperty::thrAfterburner;
    using WzAirplaneProperty::thrMilitary;

    explicit ControllerAirplane(const char *fixture = "jetfighter.dat")
    {
        KxWString path;
        path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + fixture).c_str());
        EXPECT_EQ(KXOK, LoadProperty(path.Txt())) << fixture;
        Fly(150.0, KxAtt3(0.0, 0.0, 0.0));
    }
    void Send(const char *line) { EXPECT_EQ(KXOK, SendCommand(line)) << line; }
    // Level along the nose at the speed, attitude as given, 1000 m up.
    void Fly(double v, const KxAtt3 &att)
    {
        SetPositionAndAttitude(KxVec3(0.0, 1000.0, 0.0), att);
        SetVelocity(att.GetForwardVector() * v);
    }
};

// Pitch, G and AOA controllers exclude one another; speed and bank combine with any; turning
// all off keeps the targets.
TEST(FlightControllers, Switching)
{
    ControllerAirplane p;
    EXPECT_EQ(KXFALSE, p.GetSpeedControllerOn());
    EXPECT_EQ(KXOK, p.SpeedController(200.0));
    EXPECT_EQ(KXOK, p.BankController(0.5, 1.0));
    const struct Step {
        int which;  // 0 pitch, 1 G, 2 AOA
        bool pitch, gOn, aoaOn;
    } steps[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true},
                 {0, true, false, false}, {2, false, false, true}, {1, false, true, false}};
    for (const Step &s : steps) {
        if (s.which == 0) {
            EXPECT_EQ(KXOK, p.PitchController(0.1));
        } else if (s.which == 1) {
            EXPECT_EQ(KXOK, p.GController(2.0));
        } else {
            EXPECT_EQ(KXOK, p.AOAController(0.2, 7.0));
        }
        EXPECT_EQ(s.pitch, p.GetPitchControllerOn() == KXTRUE) << s.which;
        EXPECT_EQ(s.gOn, p.GetGControllerOn() == KXTRUE) << s.which;
        EXPECT_EQ(s.aoaOn, p.GetAOAControllerOn() == KXTRUE) << s.which;
        EXPECT_EQ(KXTRUE, p.GetSpeedControllerOn()) << s.which;
        EXPECT_EQ(KXTRUE, p.GetBankControllerOn()) << s.which;
    }
    EXPECT_EQ(KXOK, p.TurnOffController());
    EXPECT_EQ(KXFALSE, p.GetSpeedControllerOn());
    EXPECT_EQ(KXFALSE, p.GetBankControllerOn());
    EXPECT_EQ(KXFALSE, p.GetGControllerOn());
    EXPECT_EQ(200.0, p.speedControllerTargetSpeed) << "targets stay";
    EXPECT_EQ(2.0, p.gControllerTargetG);
    EXPECT_EQ(0.1, p.pitchControllerTargetPitch);

    const struct Off {
        KXRESULT (WzAirplaneProperty::*turnOff)(void);
        KXBOOL (WzAirplaneProperty::*isOn)(void) const;
    } offs[] = {
        {&WzAirplaneProperty::TurnOffSpeedController, &WzAirplaneProperty::GetSpeedControllerOn},
        {&WzAirplaneProperty::TurnOffBankController, &WzAirplaneProperty::GetBankControllerOn},
        {&WzAirplaneProperty::TurnOffPitchController, &WzAirplaneProperty::GetPitchControllerOn},
        {&WzAirplaneProperty::TurnOffGController, &WzAirplaneProperty::GetGControllerOn},
        {&WzAirplaneProperty::TurnOffAOAController, &WzAirplaneProperty::GetAOAControllerOn},
    };
    const struct On {
        void (*on)(ControllerAirplane &);
    } ons[] = {
        {[](ControllerAirplane &a) { a.SpeedController(100.0); }},  {[](ControllerAirplane &a) { a.BankController(0.0, 1.0); }},
        {[](ControllerAirplane &a) { a.PitchController(0.0); }},    {[](ControllerAirplane &a) { a.GController(1.0); }},
        {[](ControllerAirplane &a) { a.AOAController(0.0, 9.0); }},
    };
    for (int i = 0; i < 5; ++i) {
        ControllerAirplane q;
        ons[i].on(q);
        q.SpeedController(100.0);
        q.BankController(0.0, 1.0);
        EXPECT_EQ(KXTRUE, (q.*offs[i].isOn)()) << i;
        EXPECT_EQ(KXOK, (q.*offs[i].turnOff)());
        EXPECT_EQ(KXFALSE, (q.*offs[i].isOn)()) << i;
        EXPECT_EQ(i != 0, q.GetSpeedControllerOn() == KXTRUE) << "only its own controller goes off: " << i;
        EXPECT_EQ(i != 1, q.GetBankControllerOn() == KXTRUE) << "only its own controller goes off: " << i;
    }
}

// The integral survives a changing target while the controller is on and restarts when it
// is switched on from off; the afterburner permission and the ceiling follow the switch.
TEST(FlightControllers, SpeedControllerIntegral)
{
    ControllerAirplane p;
    p.SpeedController(160.0);
    p.ControlSpeed(160.0, 0.5);
    EXPECT_DOUBLE_EQ(5.0, p.speedControllerIntegral);  // 0.5 s x 10 m/s
    p.SpeedController(152.0);
    EXPECT_DOUBLE_EQ(5.0, p.speedControllerIntegral) << "kept while on";
    p.ControlSpeed(140.0, 1.0);
    EXPECT_DOUBLE_EQ(-5.0, p.speedControllerIntegral) << "held within -5 and 5";
    p.SpeedControllerDontUseAfterburner(150.0, 0.8);
    EXPECT_DOUBLE_EQ(-5.0, p.speedControllerIntegral);
    EXPECT_EQ(KXFALSE, p.speedControllerMayUseAfterburner);
    EXPECT_EQ(0.8, p.speedControllerThrottleCeiling);
    p.TurnOffSpeedController();
    p.SpeedController(150.0);
    EXPECT_EQ(0.0, p.speedControllerIntegral) << "switched on from off";
    EXPECT_EQ(KXTRUE, p.speedControllerMayUseAfterburner);
    EXPECT_EQ(1.0, p.speedControllerThrottleCeiling);
}

TEST(FlightControllers, GControllerLimitsAndSmoothing)
{
    ControllerAirplane p;
    p.GController(3.0);
    p.SetGControllerAOALimit(-0.1, 0.2);
    EXPECT_EQ(-0.1, p.gControllerMinAOA);
    EXPECT_EQ(0.2, p.gControllerMaxAOA);
    p.GController(3.0);
    EXPECT_EQ(-M_PI / 2.0, p.gControllerMinAOA) << "GController discards the limits";
    EXPECT_EQ(M_PI / 2.0, p.gControllerMaxAOA);

    const struct Step {
        double target, rate, dt, smoothed;
    } steps[] = {{4.0, 2.0, 0.5, 2.0}, {4.0, 2.0, 0.5, 3.0}, {4.0, 2.0, 1.0, 4.0}, {-1.0, 1.0, 2.0, 2.0}, {1.5, 10.0, 1.0, 1.5}};
    ControllerAirplane s;
    s.PitchController(0.0);
    for (const Step &k : steps) {
        s.SetGControllerAOALimit(0.0, 0.1);
        s.GControllerSmooth(k.target, k.rate, k.dt);
        EXPECT_DOUBLE_EQ(k.smoothed, s.gControllerSmoothedG) << k.target << " " << k.rate << " " << k.dt;
        EXPECT_DOUBLE_EQ(k.smoothed, s.gControllerTargetG);
        EXPECT_EQ(KXTRUE, s.GetGControllerOn());
        EXPECT_EQ(KXFALSE, s.GetPitchControllerOn());
        EXPECT_EQ(M_PI / 2.0, s.gControllerMaxAOA);
    }
}

// The target up axis of the bank form is the present attitude's with the bank replaced.
TEST(FlightControllers, BankControllerTargetsThePresentAttitudeBanked)
{
    ControllerAirplane p;
    p.Fly(150.0, KxAtt3(0.7, 0.2, -0.4));
    p.BankController(0.5, 2.0);
    const KxVec3 up = KxAtt3(0.7, 0.2, 0.5).GetUpVector();
    EXPECT_NEAR(up.x, p.bankControllerTargetUp.x, 1e-12);
    EXPECT_NEAR(up.y, p.bankControllerTargetUp.y, 1e-12);
    EXPECT_NEAR(up.z, p.bankControllerTargetUp.z, 1e-12);
    EXPECT_EQ(2.0, p.bankControllerMaxRollRate);
}

// The aileron follows 4 kb times the roll still to make, within the share of the full roll
// rate that the maximum roll rate allows.
TEST(FlightControllers, BankLaw)
{
    ControllerAirplane p;
    p.Send("CROLLMAN 20");  // a gain that saturates the aileron a quarter turn away
    const double kb = p.GetBankControllerGain();
    ASSERT_LT(1.0, 4.0 * kb * M_PI / 2.0);
    const double maxRoll = 300.0 * deg;  // MXIPTROL of the fixture
    const struct Case {
        double bank, target, maxRollRate;
        double aileron;
    } cases[] = {
        {0.0, 90.0 * deg, 1e32, 1.0},                              // far to go: full aileron
        {0.0, -90.0 * deg, HUGE_VAL, -1.0},                        // an infinite rate allows the full range
        {0.0, 90.0 * deg, maxRoll / 2.0, 0.5},                     // half the rate, half the aileron
        {0.0, -90.0 * deg, maxRoll / 2.0, -0.5},                   //
        {0.3, 0.32, 1e32, 4.0 * kb * 0.02},                        // close: proportional
        {-0.5, -0.5, 1e32, 0.0},                                   // there
        {170.0 * deg, -170.0 * deg, 1e32, 4.0 * kb * 20.0 * deg},  // the short way across the inverted position
    };
    for (const Case &k : cases) {
        p.Fly(150.0, KxAtt3(0.3, 0.1, k.bank));
        p.BankController(k.target, k.maxRollRate);
        p.ControlBank(p.bankControllerTargetUp, k.maxRollRate, 0.025);
        EXPECT_NEAR(k.aileron, p.GetAileron(), 1e-9) << k.bank << " to " << k.target << " at " << k.maxRollRate;
    }
}

// The elevator steps 2 per second toward the pitch predicted a second ahead, reversed when
// inverted, and away from a predicted load factor beyond -2 to 5.
TEST(FlightControllers, PitchLaw)
{
    const double dt = 0.025;
    const struct Case {
        double pitch, pitchRate, bank, target;
        double g0, g1, g2;  // predicted g0 + (g0 - g1) / dt + ((g0 - g1) - (g1 - g2)) / (2 dt)
        double step;
    } cases[] = {
        {0.1, 0.0, 0.0, 0.2, 1.0, 1.0, 1.0, 2.0 * dt},      // below the target: nose up
        {0.3, 0.0, 0.0, 0.2, 1.0, 1.0, 1.0, -2.0 * dt},     // above: nose down
        {0.1, 0.2, 0.0, 0.2, 1.0, 1.0, 1.0, -2.0 * dt},     // the rate carries it above within a second
        {0.1, 0.0, 2.0, 0.2, 1.0, 1.0, 1.0, -2.0 * dt},     // inverted: reversed
        {0.2, 0.0, 0.0, 0.2, 1.0, 1.0, 1.0, 0.0},           // on it
        {0.1, 0.0, 0.0, 0.2, -2.5, -2.5, -2.5, -2.0 * dt},  // -3 to -2: nose down
        {0.3, 0.0, 0.0, 0.2, -3.5, -3.5, -3.5, 2.0 * dt},   // below -3: nose up
        {0.1, 0.0, 0.0, 0.2, 5.0, 5.0, 5.0, -2.0 * dt},     // 5 and up: nose down
        {0.1, 0.0, 0.0, 0.2, 2.0, 1.95, 1.9, 2.0 * dt},     // rising steadily: 4 predicted
        {0.1, 0.0, 0.0, 0.2, 2.0, 1.9, 1.9, -2.0 * dt},     // rising faster and faster: 8 predicted
    };
    for (const Case &k : cases) {
        ControllerAirplane p;
        p.Fly(150.0, KxAtt3(0.0, k.pitch, k.bank));
        p.flight.pitchRate = k.pitchRate;
        p.flight.pitchAccel = 0.0;
        p.flight.gHistory[0] = k.g0;
        p.flight.gHistory[1] = k.g1;
        p.flight.gHistory[2] = k.g2;
        p.SetElevator(0.5);
        p.ControlPitch(k.target, dt);
        EXPECT_NEAR(0.5 + k.step, p.GetElevator(), 1e-12) << "pitch " << k.pitch << " rate " << k.pitchRate << " bank " << k.bank << " g " << k.g0;
    }
    ControllerAirplane p;
    p.SetElevator(0.99);
    p.flight.gHistory[0] = p.flight.gHistory[1] = p.flight.gHistory[2] = 1.0;
    p.ControlPitch(1.0, 0.1);
    EXPECT_EQ(1.0, p.GetElevator()) << "within -1 to 1";
}

// Level at 1 g the feed-forward vanishes: the elevator commands exactly the angle whose lift
// carries the weight. A target beyond the limits commands the limit, plus 2 degrees on the
// ground; without a rising lift curve the angle is 0.
TEST(FlightControllers, GLaw)
{
    ControllerAirplane p;
    p.GController(1.0);
    p.ControlG(1.0, -M_PI / 2.0, M_PI / 2.0, 0.025);
    const double maxInputAoa = 22.0 * deg;
    const double a1 = p.ComputeAOAForRequiredG(1.0);
    EXPECT_LT(0.0, a1);
    EXPECT_NEAR(g * p.GetTotalWeight(), p.GetLift(a1, 150.0), 1e-6 * g * p.GetTotalWeight()) << "the lift curve is straight below the stall";
    EXPECT_NEAR(a1 / maxInputAoa, p.GetElevator(), 1e-12);

    ControllerAirplane still;  // no pitch damping: no feed-forward at any load factor
    still.Send("CPITSTAB 0");
    const struct Case {
        WZFLIGHTSTATE state;
        double targetG, minAoa, maxAoa, v, trim;
        double aoa;  // commanded; NAN: the free angle for the load factor
    } cases[] = {
        {WZFLYING, 9.0, -0.2, 10.0 * deg, 150.0, 0.0, 10.0 * deg},
        {WZFLYING, 9.0, -0.2, 10.0 * deg, 150.0, 0.1, 10.0 * deg},
        {WZFLYING, -5.0, -4.0 * deg, 10.0 * deg, 150.0, 0.0, -4.0 * deg},
        {WZGROUND, 9.0, -0.2, 10.0 * deg, 150.0, 0.0, 12.0 * deg},
        {WZGROUNDSTATIC, 9.0, -0.2, 10.0 * deg, 150.0, 0.0, 12.0 * deg},
        {WZFLYING, 2.0, -0.2, 0.3, 150.0, 0.0, NAN},
        {WZFLYING, 2.0, -0.2, 0.3, 0.0, 0.0, 0.0},  // no airspeed, no lift
        {WZGROUND, 2.0, -0.2, 0.3, 0.0, 0.0, 2.0 * deg},
    };
    for (const Case &k : cases) {
        still.flight.flightState = k.state;
        still.Fly(k.v, KxAtt3(0.0, 0.0, 0.0));
        still.SetElvTrim(k.trim);
        still.ControlG(k.targetG, k.minAoa, k.maxAoa, 0.025);
        const double commanded = std::isnan(k.aoa) ? still.ComputeAOAForRequiredG(k.targetG) : k.aoa;
        EXPECT_NEAR(commanded / maxInputAoa - k.trim, still.GetElevator(), 1e-12) << k.state << " G " << k.targetG << " v " << k.v;
    }
}

// Banked at 60 degrees and pulling 2 g, the lift exceeds what holds the angle by 1.5 weights:
// the elevator leads by the pitch rate that lift makes, times damping over gain.
TEST(FlightControllers, GLawFeedForward)
{
    ControllerAirplane p;
    const double v = 150.0;  // above MANESPD2: full pitch gain
    p.Fly(v, KxAtt3(0.0, 0.0, 60.0 * deg));
    p.ControlG(2.0, -M_PI / 2.0, M_PI / 2.0, 0.025);
    const double omega = 1.5 * g / v;
    const double lead = 3.0 / 8.0 * omega;  // CPITSTAB / CPITMANE
    EXPECT_NEAR((p.ComputeAOAForRequiredG(2.0) + lead) / (22.0 * deg), p.GetElevator(), 1e-9);
}

// The G and AOA laws hand the post-stall direct controls the rates the airplane has.
TEST(FlightControllers, GAndAoaLawsNeutralisePostStallControls)
{
    for (int law = 0; law < 2; ++law) {
        ControllerAirplane p;
        p.Send("PSTMPTCH 40deg");
        p.Send("PSTMYAW_ 20deg");
        p.Send("PSTMROLL 0deg");
        p.flight.pitchRate = 0.2;
        p.flight.yawRate = 0.1;
        p.flight.rollRate = 0.5;
        p.SetDirectPitchControl(1.0);
        p.SetDirectYawControl(1.0);
        p.SetDirectRollControl(1.0);
        if (law == 0) {
            p.ControlG(1.0, -1.0, 1.0, 0.025);
        } else {
            p.ControlAOA(0.1, 9.0, 0.025);
        }
        EXPECT_DOUBLE_EQ(0.2 / (40.0 * deg), p.GetDirectPitchControl()) << law;
        EXPECT_DOUBLE_EQ(0.1 / (20.0 * deg), p.GetDirectYawControl()) << law;
        EXPECT_EQ(0.0, p.GetDirectRollControl()) << law;
    }
}

TEST(FlightControllers, AoaLaw)
{
    const double maxInputAoa = 22.0 * deg;
    const struct Case {
        WZFLIGHTSTATE state;
        double target, v;
        const char *line;  // a definition line sent first, or null
        double elevator;   // NAN: commanded angle over MXIPTAOA with the feed-forward
    } cases[] = {
        {WZFLYING, 5.0 * deg, 150.0, "CPITSTAB 0", 5.0 / 22.0},
        {WZFLYING, 5.0 * deg, 150.0, "MXIPTAOA 0deg", 0.0},  // no input angle: elevator 0
        {WZFLYING, 40.0 * deg, 150.0, "CPITSTAB 0", 1.0},    // clamped
        {WZGROUND, 5.0 * deg, 150.0, "CPITSTAB 0", 7.0 / 22.0},
        // On the wheels at 70 m/s the lift is far below the weight: the feed-forward would
        // pitch down and is dropped.
        {WZGROUND, 5.0 * deg, 70.0, nullptr, 7.0 / 22.0},
        // In the air it is not: a sinking pitch rate lowers the elevator.
        {WZFLYING, 5.0 * deg, 70.0, nullptr, NAN},
    };
    for (const Case &k : cases) {
        ControllerAirplane p;
        if (k.line != nullptr) {
            p.Send(k.line);
        }
        p.flight.flightState = k.state;
        p.Fly(k.v, KxAtt3(0.0, 0.0, 0.0));
        p.AOAController(k.target, 9.0);
        p.ControlAOA(k.target, 9.0, 0.025);
        if (std::isnan(k.elevator)) {
            const double m = p.GetTotalWeight();
            const double omega = (p.GetLift(k.target, k.v) - m * g) / (m * k.v);
            double man, stab;
            p.GetPitchManeuvabilityConst(man, stab);
            ASSERT_LT(omega, 0.0);
            EXPECT_NEAR((k.target + stab / man * omega) / maxInputAoa, p.GetElevator(), 1e-9);
            EXPECT_LT(p.GetElevator(), k.target / maxInputAoa);
        } else {
            EXPECT_NEAR(k.elevator, p.GetElevator(), 1e-12) << k.state << " " << k.target << " " << (k.line ? k.line : "");
        }
    }
}

// Finds the speed at which the fixture's clean drag at angle 0 is the thrust wanted.
double SpeedForDrag(const ControllerAirplane &p, double drag)
{
    double lo = 1.0, hi = 1000.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2.0;
        (p.GetDrag(0.0, mid) < drag ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

// Level, at angle 0, flying the target speed: the required thrust is the drag, which the
// test picks through the speed. The afterburner lights only above a margin over military
// thrust, and once lit holds throttle 0.7 in a band below it.
TEST(FlightControllers, SpeedLawAfterburnerSchedule)
{
    ControllerAirplane ref;
    const double tm = ref.GetThrust(1.0, 1000.0, 0.0, KXFALSE);
    const double ta = ref.GetThrust(1.0, 1000.0, 0.0, KXTRUE);
    ASSERT_LT(tm, ta);
    const struct Case {
        double drag;  // = the commanded thrust
        KXBOOL lit;   // afterburner burning before the run
        double throttle;
        KXBOOL afterburner;
    } cases[] = {
        {0.5 * tm, KXTRUE, 0.5, KXFALSE},                               // below 0.7 Tm: goes out
        {0.5 * tm, KXFALSE, 0.5, KXFALSE},                              //
        {0.8 * tm, KXTRUE, 0.7, KXTRUE},                                // the held band
        {0.2 * tm + 0.8 * (0.3 * tm + 0.7 * ta), KXTRUE, 0.7, KXTRUE},  //
        {0.8 * tm, KXFALSE, 0.8, KXFALSE},                              // not lit below 0.7 Tm + 0.3 Ta: dry
        {0.85 * tm + 0.15 * ta, KXFALSE, 1.0, KXFALSE},                 // dry, at most 1
        {0.4 * tm + 0.6 * ta, KXFALSE, 0.6, KXTRUE},                    // above: lit, throttle the afterburner's share
        {0.4 * tm + 0.6 * ta, KXTRUE, 0.7, KXTRUE},                     // lit: still in the held band
        {0.2 * tm + 0.8 * ta, KXTRUE, 0.8, KXTRUE},                     // above the band
        {0.2 * tm + 0.8 * ta, KXFALSE, 0.8, KXTRUE},                    //
    };
    for (const Case &k : cases) {
        ControllerAirplane p;
        const double v = SpeedForDrag(p, k.drag);
        p.Fly(v, KxAtt3(0.0, 0.0, 0.0));
        p.SetPosition(KxVec3(0.0, 1000.0, 0.0));
        p.flight.afterburner = k.lit;
        p.SetAfterburner(k.lit);
        p.SetThrottle(0.5);
        p.SpeedController(v);
        p.ControlSpeed(v, 0.0);
        const double tmAtV = p.GetThrust(1.0, 1000.0, v, KXFALSE);
        ASSERT_NEAR(tm, tmAtV, 1e-9) << "a jet's thrust does not depend on the speed";
        const std::string trace = "drag/Tm " + std::to_string(k.drag / tm) + " lit " + std::to_string(k.lit);
        EXPECT_NEAR(k.throttle, p.GetControlThrottle(), 1e-6) << trace;
        EXPECT_EQ(k.afterburner, p.GetControlAfterburner()) << trace;
        EXPECT_EQ(0.0, p.GetControlSpoiler()) << trace;
    }
}

// Without the afterburner the throttle is bisected to within 0.01 of the thrust wanted, and
// never set above the ceiling; a propeller airplane asking for more than full thrust gets full
// throttle.
TEST(FlightControllers, SpeedLawBisectionAndCeiling)
{
    const struct Case {
        const char *fixture;
        bool dontUseAfterburner;
        double ceiling, dragShare;  // drag as a share of full dry thrust
        double throttle;            // NAN: the dry thrust at the throttle matches the drag
    } cases[] = {
        {"jetfighter.dat", true, 1.0, 0.43, NAN}, {"jetfighter.dat", true, 0.8, 0.95, 0.8}, {"jetfighter.dat", true, 0.8, 1.6, 0.8},
        {"propplane.dat", false, 1.0, 0.43, NAN}, {"propplane.dat", false, 1.0, 1.5, NAN},
    };
    for (const Case &k : cases) {
        ControllerAirplane p(k.fixture);
        p.Send("NREALPRP 0");  // the simple engine model
        const std::string trace = std::string(k.fixture) + " " + std::to_string(k.dragShare);
        // A propeller's thrust falls with speed: find the speed where the drag is the share
        // of the full thrust at that speed.
        double lo = 1.0, hi = 1000.0;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2.0;
            (p.GetDrag(0.0, mid) < k.dragShare * p.GetThrust(1.0, 1000.0, mid, KXFALSE) ? lo : hi) = mid;
        }
        const double v = (lo + hi) / 2.0;
        p.Fly(v, KxAtt3(0.0, 0.0, 0.0));
        if (k.dontUseAfterburner) {
            p.SpeedControllerDontUseAfterburner(v, k.ceiling);
        } else {
            p.SpeedController(v);
        }
        p.ControlSpeed(v, 0.0);
        // The propeller airplane keeps the afterburner flag a new property has; its engine
        // has no afterburner all the same.
        EXPECT_EQ(KXTRUE, p.GetHasAfterburner()) << trace;
        EXPECT_EQ(KXFALSE, p.GetControlAfterburner()) << trace;
        if (std::isnan(k.throttle)) {
            const double full = p.GetThrust(1.0, 1000.0, v, KXFALSE);
            EXPECT_NEAR(k.dragShare > 1.0 ? 1.0 : k.dragShare, p.GetThrust(p.GetControlThrottle(), 1000.0, v, KXFALSE) / full, 0.01) << trace;
        } else {
            EXPECT_EQ(k.throttle, p.GetControlThrottle()) << trace;
        }
    }
}

// The simple propeller's air density is that of the true altitude, however it divides into
// the height above the field and the field's base elevation: the speed law must not add the
// base elevation twice.
TEST(FlightControllers, SpeedLawPropellerDensityAtTheTrueAltitude)
{
    const double v = 60.0;
    const struct Case {
        double height, baseElevation;  // m
    } cases[] = {{3000.0, 0.0}, {1000.0, 2000.0}, {0.0, 3000.0}};
    double throttle[3];
    for (int i = 0; i < 3; ++i) {
        ControllerAirplane p("propplane.dat");
        p.Send("NREALPRP 0");
        p.SetBaseElevation(cases[i].baseElevation);
        p.SetPositionAndAttitude(KxVec3(0.0, cases[i].height, 0.0), KxAtt3(0.0, 0.0, 0.0));
        p.SetVelocity(KxVec3(0.0, 0.0, v));
        p.SpeedController(v);
        p.ControlSpeed(v, 0.0);
        throttle[i] = p.GetControlThrottle();
    }
    EXPECT_GT(throttle[0], 0.0);
    EXPECT_LT(throttle[0], 1.0);
    EXPECT_EQ(throttle[0], throttle[1]) << "field at 2000 m";
    EXPECT_EQ(throttle[0], throttle[2]) << "field at 3000 m";
}

// Too fast even at idle (diving at the target speed): throttle 0, afterburner out, and the
// spoiler out, when the airplane has spoiler drag, until the whole drag equals the thrust
// the dive has to spare.
TEST(FlightControllers, SpeedLawBrakesWithTheSpoiler)
{
    const struct Case {
        const char *spoilerLine;
        double pitch;
        bool spoilerOut;
    } cases[] = {{"CDSPOILR 3.0", -30.0 * deg, true}, {"CDSPOILR 0", -30.0 * deg, false}, {"CDSPOILR 3.0", -80.0 * deg, true}};
    for (const Case &k : cases) {
        ControllerAirplane p;
        p.Send(k.spoilerLine);
        p.flight.landingGear = 0.0;
        p.Fly(150.0, KxAtt3(0.0, k.pitch, 0.0));
        p.SetAfterburner(KXTRUE);
        p.SetThrottle(0.9);
        p.SpeedController(150.0);
        p.ControlSpeed(150.0, 0.0);
        const std::string trace = std::string(k.spoilerLine) + " pitch " + std::to_string(k.pitch);
        EXPECT_EQ(0.0, p.GetControlThrottle()) << trace;
        EXPECT_EQ(KXFALSE, p.GetControlAfterburner()) << trace;
        const double sp = p.GetControlSpoiler();
        EXPECT_EQ(k.spoilerOut, sp > 0.0) << trace;
        const double drag = p.GetDrag(0.0, 150.0);
        const double spare = p.GetTotalWeight() * g * sin(-k.pitch) - drag;
        ASSERT_LT(0.0, spare) << trace;
        if (0.0 < sp && sp < 1.0) {
            EXPECT_NEAR(spare, drag * (1.0 + 3.0 * sp), 1e-9 * spare) << trace;
        }
    }
}

// With blade-element engines the throttle goes full when even full thrust falls short, to
// idle (and the spoiler, if it has drag) when idle thrust is too much, and otherwise between
// the present setting and full, or idle and the present one, plus a bias for the speed error.
TEST(FlightControllers, SpeedLawWithPropellerEngines)
{
    const double v = 60.0;
    const struct Case {
        double pitch, target, present;
        const char *expect;  // "full", "idle", "interpolated"
    } cases[] = {
        {30.0 * deg, v, 0.5, "full"},  {-30.0 * deg, v, 0.5, "idle"},       {0.0, v, 0.2, "interpolated"},
        {0.0, v, 0.9, "interpolated"}, {0.0, v + 5.0, 0.5, "interpolated"},
    };
    for (const Case &k : cases) {
        ControllerAirplane p("propplane.dat");
        ASSERT_EQ(1, p.GetNumRealPropeller());
        p.Fly(v, KxAtt3(0.0, k.pitch, 0.0));
        p.flight.throttle = k.present;
        p.SetThrottle(k.present);
        p.SetSpoiler(0.5);
        p.SpeedController(k.target);
        const double altitude = p.GetTrueAltitude();
        const double idle = p.GetConvergentThrust(0.0, altitude, k.target, KXFALSE);
        const double now = p.GetConvergentThrust(k.present, altitude, k.target, KXFALSE);
        const double full = p.GetConvergentThrust(1.0, altitude, k.target, KXFALSE);
        const double m = p.GetTotalWeight();
        const double required = p.GetDrag(0.0, k.target) + m * g * sin(k.pitch);
        p.ControlSpeed(k.target, 0.0);
        const std::string trace = std::string(k.expect) + " pitch " + std::to_string(k.pitch) + " present " + std::to_string(k.present);
        EXPECT_EQ(0.0, p.GetControlSpoiler()) << trace << ": no spoiler drag, or no braking";
        if (std::string(k.expect) == "full") {
            ASSERT_LT(full, required) << trace;
            EXPECT_EQ(1.0, p.GetControlThrottle()) << trace;
        } else if (std::string(k.expect) == "idle") {
            ASSERT_LT(required, idle) << trace;
            EXPECT_EQ(0.0, p.GetControlThrottle()) << trace;
        } else {
            ASSERT_LE(idle, required) << trace;
            ASSERT_LE(required, full) << trace;
            const double t = now <= required ? k.present + (1.0 - k.present) * (required - now) / (full - now) : (required - idle) * k.present / (now - idle);
            const double bias = 2.0 * (k.target - v) / p.GetEstimatedCruiseSpeed();
            EXPECT_NEAR(t + bias, p.GetControlThrottle(), 1e-9) << trace;
            EXPECT_EQ(k.present <= 0.5, now <= required) << trace << ": both sides of the present setting";
        }
    }
}

// With autoVgw the wing is spread below 102 m/s, swept above 272 m/s and linear between.
TEST(FlightControllers, AutomaticWingSweep)
{
    const struct Case {
        double v;
        KXBOOL autoOn;
        double vgw;
    } cases[] = {{100.0, KXTRUE, 1.0}, {300.0, KXTRUE, 0.0}, {187.0, KXTRUE, 0.5}, {102.0, KXTRUE, 1.0}, {272.0, KXTRUE, 0.0}, {187.0, KXFALSE, 0.3}};
    for (const Case &k : cases) {
        ControllerAirplane p;
        p.Fly(k.v, KxAtt3(0.0, 0.0, 0.0));
        p.SetVgw(0.3);
        p.SetAutoVgw(k.autoOn);
        p.CalculateAutoPilot(0.025);
        EXPECT_NEAR(k.vgw, p.GetControlVgw(), 1e-12) << k.v << " " << k.autoOn;
    }
    ControllerAirplane same;  // both speeds alike: spread below, swept from there
    same.Send("VGWSPED1 150m/s");
    same.Send("VGWSPED2 150m/s");
    for (double v : {149.0, 150.0, 151.0}) {
        same.Fly(v, KxAtt3(0.0, 0.0, 0.0));
        same.CalculateAutoPilot(0.025);
        EXPECT_EQ(v < 150.0 ? 1.0 : 0.0, same.GetControlVgw()) << v;
    }
}

// The laws run only while switched on, each with its own target.
TEST(FlightControllers, CalculateAutoPilotRunsTheActiveLaws)
{
    ControllerAirplane p;
    p.SetAutoVgw(KXFALSE);
    p.SetElevator(0.3);
    p.SetAileron(0.2);
    p.SetThrottle(0.4);
    p.CalculateAutoPilot(0.025);
    EXPECT_EQ(0.3, p.GetElevator());
    EXPECT_EQ(0.2, p.GetAileron());
    EXPECT_EQ(0.4, p.GetControlThrottle());

    p.BankController(-1.0, 1e32);
    p.CalculateAutoPilot(0.025);
    EXPECT_NEAR(-4.0 * p.GetBankControllerGain(), p.GetAileron(), 1e-12) << "one radian to bank";
    p.GController(1.0);
    p.CalculateAutoPilot(0.025);
    EXPECT_NEAR(p.ComputeAOAForRequiredG(1.0) / (22.0 * deg), p.GetElevator(), 1e-12);
    p.AOAController(0.0, 9.0);
    p.Send("CPITSTAB 0");
    p.CalculateAutoPilot(0.025);
    EXPECT_NEAR(0.0, p.GetElevator(), 1e-12);
    p.SpeedController(400.0);
    p.CalculateAutoPilot(0.025);
    EXPECT_EQ(KXTRUE, p.GetControlAfterburner()) << "far below the target";
}

TEST(FlightControllers, ThrottleForThrust)
{
    ControllerAirplane jet;
    const double mil = jet.thrMilitary, ab = jet.thrAfterburner;
    ControllerAirplane dry;
    dry.Send("AFTBURNR FALSE");
    const struct Case {
        ControllerAirplane *p;
        double thrust;
        KXBOOL allow;
        double throttle;
        KXBOOL afterburner;
    } cases[] = {
        {&jet, 0.5 * mil, KXTRUE, 0.5, KXFALSE},
        {&jet, -mil, KXTRUE, 0.0, KXFALSE},
        {&jet, mil + 0.5 * (ab - mil), KXTRUE, 0.5, KXTRUE},
        {&jet, mil + 0.1 * (ab - mil), KXTRUE, 0.2, KXTRUE},  // at least 0.2 with the afterburner
        {&jet, 2.0 * ab, KXTRUE, 1.0, KXTRUE},
        {&jet, mil + 0.5 * (ab - mil), KXFALSE, 1.0, KXFALSE},  // not allowed: military at most
        {&dry, 2.0 * mil, KXTRUE, 1.0, KXFALSE},
        {&dry, 0.25 * mil, KXTRUE, 0.25, KXFALSE},
    };
    for (const Case &k : cases) {
        KXBOOL use = KXUNDECIDED;
        EXPECT_NEAR(k.throttle, k.p->GetThrottleForRequiredThrust(use, k.thrust, k.allow), 1e-12) << k.thrust / mil << " " << k.allow;
        EXPECT_EQ(k.afterburner, use) << k.thrust / mil << " " << k.allow;
        if (k.allow == KXTRUE) {
            k.p->SetThrottle(0.1);
            EXPECT_EQ(KXOK, k.p->SetThrottleByRequiredThrust(k.thrust));
            EXPECT_NEAR(k.throttle, k.p->GetControlThrottle(), 1e-12) << k.thrust / mil;
            EXPECT_EQ(k.afterburner, k.p->GetControlAfterburner()) << k.thrust / mil;
        }
    }

    ControllerAirplane prop("propplane.dat");
    const double v = 60.0;
    prop.Fly(v, KxAtt3(0.0, 0.0, 0.0));
    const double full = prop.CalculatePropellerThrust(1.0, 1000.0, v);
    for (double share : {0.2, 0.5, 0.9}) {
        KXBOOL use = KXUNDECIDED;
        const double t = prop.GetThrottleForRequiredThrustForVelocity(use, share * full, v, KXTRUE);
        EXPECT_NEAR(share, prop.CalculatePropellerThrust(t, 1000.0, v) / full, 0.01) << share;
        EXPECT_EQ(KXFALSE, use);
        prop.SetThrottleByRequiredThrust(share * full);
        EXPECT_EQ(t, prop.GetControlThrottle()) << share;
    }
}

TEST(FlightControllers, ElevatorForAnAngle)
{
    ControllerAirplane p;
    EXPECT_DOUBLE_EQ(0.5, p.ComputeElevatorTrimForAOA(11.0 * deg));
    p.SetElvTrim(0.1);
    p.ConfigElevatorByAoa(11.0 * deg);
    EXPECT_DOUBLE_EQ(0.4, p.GetElevator());
    p.ConfigElevatorByAoa(90.0 * deg);
    EXPECT_EQ(1.0, p.GetElevator());
    p.PitchController(0.0);
    p.ConfigElevatorByAoa(0.0);
    EXPECT_EQ(1.0, p.GetElevator()) << "the pitch controller keeps the elevator";
    p.AOAController(0.0, 9.0);
    p.ConfigElevatorByAoa(0.0);
    EXPECT_DOUBLE_EQ(-0.1, p.GetElevator()) << "the AOA controller does not";

    const struct {
        double before, after;
    } limits[] = {{3.0, 1.0}, {-1.5, -1.0}, {0.25, 0.25}, {1.0, 1.0}};
    for (const auto &c : limits) {
        p.controlElevator = c.before;
        p.LimitElevator();
        EXPECT_EQ(c.after, p.GetElevator()) << c.before;
    }

    ControllerAirplane still;
    still.Fly(0.0, KxAtt3(0.0, 0.0, 0.0));
    EXPECT_EQ(0.0, still.ComputeAOAForRequiredG(1.0)) << "no lift to raise at standstill";
    EXPECT_EQ(0.0, still.ComputeAOAForRequiredG(1.0, 0.0));
    const double a = still.ComputeAOAForRequiredG(3.0, 200.0);
    EXPECT_NEAR(3.0 * g * still.GetTotalWeight(), still.GetLift(a, 200.0), 1e-6 * still.GetTotalWeight());
}

}  // namespace
