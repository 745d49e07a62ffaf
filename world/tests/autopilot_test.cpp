/*
 * Drives WzAutopilot through a small test pilot, StepPilot, whose counters show which parts of a
 * step ran. The step tests call Control() and check the order it keeps: a bad time step is
 * refused, an emergency is detected in one call and recovered in later ones, and the pilot's own
 * decision and control come only when no emergency is set. The law tests call single flight laws
 * and compare the controller targets they leave in the airplane's property with hand-computed
 * values. The rest cover the flare dispenser and the saving and reading of intention blocks.
 * Airplanes come from fixture data files through Load().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

// Multiplying by this turns degrees into radians, the unit of the attitudes; the tables below stay
// in degrees for easy reading.
const double deg = M_PI / 180.0;

// A pilot that notes which of its steps ran, with the common intention lines open to tests.
class StepPilot : public WzAutopilot {
public:
    int Type(void) const override { return 99; }
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &) override
    {
        ++decisions;
        // A test can set this to an error to see how Control() treats a failed decision; the call
        // is counted either way.
        return decisionResult;
    }
    KXRESULT ApplyControl(WzAirplane &, WzSimulationLookup &, const double &) override
    {
        ++controls;
        return KXOK;
    }
    // Reads a block whose own lines are those starting with "KNOWN".
    KXRESULT Read(KxTextInputStream &in, const char *first, KXBOOL &reported)
    {
        // The line in first has already been taken from the stream, so it is handed over
        // separately and counts like the others. Returning KXTRUE claims a line; KXFALSE leaves it
        // to the common lines, and if those do not know it either it is reported as unrecognized.
        return ReadIntentionLines(in, KxString(first), 77, reported, [this](long, const KxString *words) {
            if (strcmp(words[0].Txt(), "KNOWN") == 0) {
                ++known;
                return KXTRUE;
            }
            return KXFALSE;
        });
    }

    int decisions = 0, controls = 0, known = 0;
    KXRESULT decisionResult = KXOK;
};

// A fixture airplane of vehicle/tests/data flying level along +z.
void Load(WzAirplane &air, const char *file, double height = 1000.0, double speed = 150.0)
{
    WzAirplaneProperty type;
    // ASSERT_EQ needs a function returning void, so the airplane is filled in through the
    // reference. The property must be set before FlyLevel(), which changes the height and speed
    // held in it.
    ASSERT_EQ(KXOK, LoadFixtureAirplane(type, file));
    air.SetProperty(type, L".");
    FlyLevel(air.Prop(), height, speed);
}

void SetAttitudeAndVelocity(WzAirplane &air, const KxAtt3 &att, double speed)
{
    air.Prop().SetAttitude(att);
    // The velocity points exactly along the nose, so the airplane starts with no angle of attack
    // or sideslip. The position stays as it was.
    air.Prop().SetVelocity(att.GetForwardVector() * speed);
}

// The bank that the bank controller's target up vector stands for at the airplane's heading and pitch.
double TargetBank(const WzAirplane &air)
{
    const KxAtt3 &att = air.Prop().GetAttitude();
    KxAtt3 level(att.h(), att.p(), 0.0);
    KxVec3 up;
    // Taking heading and pitch out of the target up vector leaves only the bank: for a bank b it
    // is (-sin b, cos b, 0). An up vector of (0.866, 0.5, 0) therefore gives atan2(-0.866, 0.5), a
    // bank of -60 deg.
    level.MulInverse(up, air.Prop().GetBankControllerTargetUp());
    return atan2(-up.x, up.y);
}

TEST(AutopilotStep, StallIsDetectedFirstAndRecoveredNext)
{
    WzAirplane air;
    Load(air, "jetfighter.dat", 1000.0, 10.0);  // far below its manoeuvring speed
    FakeLookup sim;
    StepPilot pilot;
    // The detecting call only sets the mode. The controls are not moved for the recovery until the
    // next call, which is why each emergency test calls Control() twice.
    EXPECT_EQ(KXOK, pilot.Control(air, sim, 0.025));
    EXPECT_EQ(WzAutopilot::EMERGENCY_STALL, pilot.emergencyMode);
    EXPECT_EQ(0, pilot.decisions);
    EXPECT_EQ(0, pilot.controls);

    EXPECT_EQ(KXOK, pilot.Control(air, sim, 0.025));
    EXPECT_EQ(0, pilot.decisions);
    EXPECT_DOUBLE_EQ(1.0, air.Prop().GetControlThrottle());
    EXPECT_EQ(KXFALSE, air.Prop().GetGControllerOn());

    // Fast again out of the stall: the recovery ends and the next step flies the pilot.
    SetAttitudeAndVelocity(air, KxAtt3(), 1.3 * air.Prop().GetMinimumManeuvableSpeed());
    // This call still belongs to the recovery: it clears the mode and returns without a decision.
    // The counts of one after the following call prove it, since they cover all four calls.
    pilot.Control(air, sim, 0.025);
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot.emergencyMode);
    pilot.Control(air, sim, 0.025);
    EXPECT_EQ(1, pilot.decisions);
    EXPECT_EQ(1, pilot.controls);
}

TEST(AutopilotStep, BadStepsFlyNothing)
{
    // NaN makes every ordered comparison false and infinity is greater than zero, so a plain dt <=
    // 0 check would let both through.
    const double bad[] = {0.0, -0.025, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    WzAirplane air;
    Load(air, "jetfighter.dat", 10.0, 10.0);  // low and slow: any priority test would set an emergency
    FakeLookup sim;
    KxRecordingOutput out;
    for (double dt : bad) {
        // A fresh pilot for each value keeps a mode set by one bad step from showing up in the
        // next.
        StepPilot pilot;
        EXPECT_EQ(KXERR, pilot.Control(air, sim, dt)) << dt;
        EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot.emergencyMode) << dt;
        EXPECT_EQ(0, pilot.decisions + pilot.controls) << dt;
        EXPECT_EQ(KXTRUE, pilot.ControlEmergencyOf(air, dt)) << dt;  // an inner pilot flies nothing either
    }
    EXPECT_NE(std::string::npos, out.Take().find("WzAutopilot::Control()"));
}

TEST(AutopilotStep, FailedDecisionSkipsControl)
{
    WzAirplane air;
    Load(air, "jetfighter.dat");
    FakeLookup sim;
    StepPilot pilot;
    pilot.decisionResult = KXERR;
    // The decision's error comes back out of Control() unchanged, and ApplyControl() must not act
    // on a decision that was not made.
    EXPECT_EQ(KXERR, pilot.Control(air, sim, 0.025));
    EXPECT_EQ(1, pilot.decisions);
    EXPECT_EQ(0, pilot.controls);
}

TEST(AutopilotStep, InnerPilotGate)
{
    WzAirplane air;
    Load(air, "jetfighter.dat");
    StepPilot inner;
    EXPECT_EQ(KXFALSE, inner.ControlEmergencyOf(air, 0.025));  // nothing wrong: the owner flies it
    // The mode is set by hand, so no detecting step is needed. At 2 deg of pitch the recovery
    // finishes at once, yet the answer is still KXTRUE: the owner gets the airplane back only on
    // the next step.
    inner.emergencyMode = WzAutopilot::EMERGENCY_PITCH;
    air.Prop().SetAttitude(KxAtt3(0.0, 2.0 * deg, 0.0));
    EXPECT_EQ(KXTRUE, inner.ControlEmergencyOf(air, 0.025));  // the recovery ran and ended
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, inner.emergencyMode);
    EXPECT_EQ(0, inner.decisions);
}

TEST(AutopilotLaws, LowAltitudeThreshold)
{
    // Each row is 33 m plus what the dive or the sink adds. The pitch term is margin times the
    // sine of the dive angle, so 500 m at 30 deg gives 33 + 250 = 283; sinking at 10 m/s adds 50
    // m.
    struct Case {
        double pitchDeg, vy, margin, expected;
    } cases[] = {
        {0.0, 0.0, 330.0, 33.0},     // level flight
        {-30.0, 0.0, 330.0, 198.0},  // a 30 deg dive: 33 + 330 sin 30
        {0.0, -10.0, 330.0, 83.0},   // sinking 10 m/s
        {20.0, 10.0, 330.0, 33.0},   // climbing: never below 33
        {-30.0, 0.0, 500.0, 283.0},  // a larger margin
    };
    WzAirplane air;
    Load(air, "jetfighter.dat");
    StepPilot pilot;
    for (const Case &c : cases) {
        // Attitude and velocity are set apart from each other so that each row tests one term.
        // Flying along the nose at -30 deg would also bring in a sink of 75 m/s.
        air.Prop().SetAttitude(KxAtt3(0.0, c.pitchDeg * deg, 0.0));
        air.Prop().SetVelocity(KxVec3(0.0, c.vy, 150.0));
        EXPECT_NEAR(c.expected, pilot.GetAllowableAltitude(c.margin, air), 1e-9) << c.pitchDeg << " " << c.vy;
    }
}

TEST(AutopilotLaws, LowAltitudeRecoveryEndsOnlyWellAboveTheThreshold)
{
    WzAirplane air;
    Load(air, "jetfighter.dat", 150.0);
    FakeLookup sim;
    StepPilot pilot;
    air.Prop().SetAttitude(KxAtt3(0.0, -30.0 * deg, 0.0));  // threshold 198 m
    air.Prop().SetVelocity(KxAtt3(0.0, -30.0 * deg, 0.0).GetForwardVector() * 150.0);
    // At 150 m the airplane is below the threshold, so this call sets the mode and the next one
    // pulls.
    pilot.Control(air, sim, 0.025);
    ASSERT_EQ(WzAutopilot::EMERGENCY_LOWALTITUDE, pilot.emergencyMode);
    pilot.Control(air, sim, 0.025);
    EXPECT_EQ(KXTRUE, air.Prop().GetGControllerOn());  // wings level: the pull at 8 G
    EXPECT_DOUBLE_EQ(8.0, air.Prop().GetGControllerTarget());

    // Level now: the threshold is 33 m, the exit 99 m.
    SetAttitudeAndVelocity(air, KxAtt3(), 150.0);
    // The exit lies at three times the threshold. At 98 m the airplane is well above 33 m but the
    // recovery goes on; at 100 m it ends. The gap keeps the pilot from switching in and out of the
    // emergency around one height.
    air.Prop().SetPosition(KxVec3(0.0, 98.0, 0.0));
    pilot.Control(air, sim, 0.025);
    EXPECT_EQ(WzAutopilot::EMERGENCY_LOWALTITUDE, pilot.emergencyMode);
    air.Prop().SetPosition(KxVec3(0.0, 100.0, 0.0));
    pilot.Control(air, sim, 0.025);
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot.emergencyMode);
    EXPECT_EQ(KXFALSE, air.Prop().GetPitchControllerOn());
}

TEST(AutopilotLaws, PitchRecoveryRollsAndPulls)
{
    // A throttle of -1 means that the row does not check it, and gOn counts only while the
    // emergency lasts. Both steep rows pull, at full throttle with the nose up and at idle with it
    // down; at 40 deg the G controller is off, and at 3 deg the recovery is over.
    struct Case {
        double pitchDeg;
        KXBOOL gOn;
        double throttle;
        WzAutopilot::EMERGENCY after;
    } cases[] = {
        {80.0, KXTRUE, 1.0, WzAutopilot::EMERGENCY_PITCH},
        {-80.0, KXTRUE, 0.0, WzAutopilot::EMERGENCY_PITCH},
        {40.0, KXFALSE, -1.0, WzAutopilot::EMERGENCY_PITCH},
        {3.0, KXFALSE, -1.0, WzAutopilot::EMERGENCY_NONE},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        Load(air, "jetfighter.dat");
        StepPilot pilot;
        pilot.emergencyMode = WzAutopilot::EMERGENCY_PITCH;
        air.Prop().SetAttitude(KxAtt3(0.0, c.pitchDeg * deg, 0.0));
        // Called directly rather than through Control(), so the changes seen here, the cleared
        // mode included, are the recovery's own.
        pilot.RecoverFromHighLowPitch(air);
        EXPECT_EQ(c.after, pilot.emergencyMode) << c.pitchDeg;
        if (c.after == WzAutopilot::EMERGENCY_PITCH) {
            EXPECT_EQ(c.gOn, air.Prop().GetGControllerOn()) << c.pitchDeg;
        }
        if (c.throttle >= 0.0) {
            EXPECT_DOUBLE_EQ(c.throttle, air.Prop().GetControlThrottle()) << c.pitchDeg;
        }
    }
}

TEST(AutopilotLaws, VerticalSpeedLawBounds)
{
    // With wings level the law asks for vs / 10 + 1 G. For -200 m/s that is -19, raised to -1.5;
    // for 5 m/s it is 1.5, cut to the caller's 1.2.
    struct Case {
        double vs, bankDeg, maxG, expected;
    } cases[] = {
        {-200.0, 0.0, 9.0, -1.5},  // never below -1.5 G
        {200.0, 0.0, 9.0, 21.0},   // cut to the present load factor plus 1
        {10.0, 0.0, 9.0, 2.0},     // (10/10 + 1) = 2
        {5.0, 0.0, 1.2, 1.2},      // the caller's limit
        {5.0, 90.0, 9.0, 1.0},     // knife edge: 1 G
    };
    FakeLookup sim;
    StepPilot pilot;
    for (const Case &c : cases) {
        WzAirplane air;
        Load(air, "jetfighter.dat");
        air.Prop().SetAttitude(KxAtt3(0.0, 0.0, c.bankDeg * deg));
        // Read before the law runs, so that it is the load factor the law starts from.
        const double loadFactor = air.Prop().GetG();
        pilot.ControlGForVerticalSpeed(air, sim, c.vs, c.maxG);
        // The expected column holds the value before the two upper limits, which are applied here.
        // With a load factor of 1, the 200 m/s row becomes min(min(21, 9), 2) = 2.
        const double expected = std::min(std::min(c.expected, c.maxG), loadFactor + 1.0);
        EXPECT_NEAR(expected, air.Prop().GetGControllerTarget(), 1e-9) << c.vs << " " << c.bankDeg;
    }
}

TEST(AutopilotLaws, AltitudeLawDescendsAtMostFiveDegreesWithoutSpoilers)
{
    WzAirplane air;
    Load(air, "propplane.dat", 1000.0, 50.0);
    // The slope checked below holds for an airplane without spoilers, so a fixture that had one
    // would make the numbers meaningless.
    ASSERT_EQ(KXFALSE, air.Prop().GetHasSpoiler());
    FakeLookup sim;
    StepPilot pilot;
    pilot.ControlGForAltitude(air, sim, 0.0, 0.0, 3.0);  // far below: the descent slope decides
    // At 50 m/s a 5 deg slope sinks 50 * tan 5 deg = 4.37 m/s, which the vertical speed law turns
    // into 1 - 0.437 = 0.563 G.
    const double expected = std::min(1.0 - 50.0 * tan(5.0 * deg) / 10.0, air.Prop().GetG() + 1.0);
    EXPECT_NEAR(expected, air.Prop().GetGControllerTarget(), 1e-9);
}

TEST(AutopilotLaws, CircleAroundCutsTheBankByCategory)
{
    struct Case {
        const char *file;
        double limitDeg;
    } cases[] = {{"bomber.dat", 45.0}, {"jetfighter.dat", 60.0}};
    FakeLookup sim;
    for (const Case &c : cases) {
        WzAirplane air;
        Load(air, c.file, 3000.0);
        StepPilot pilot;
        // The bank asked for lies beyond both limits, so the limit decides its size while the left
        // or right sense, the sign, must survive the cut.
        pilot.CircleAround(air, sim, 3000.0, -90.0 * deg);
        EXPECT_NEAR(-c.limitDeg * deg, TargetBank(air), 1e-6) << c.file;
        EXPECT_NEAR(0.8 * air.Prop().GetEstimatedCruiseSpeed(), air.Prop().GetSpeedControllerTarget(), 1e-9) << c.file;
    }
}

TEST(AutopilotLaws, ShallowPursuitHoldsANewModeForTwoSeconds)
{
    WzAirplane air;
    Load(air, "jetfighter.dat", 3000.0);
    FakeLookup sim;
    StepPilot pilot;
    const KxVec3 vel(0.0, 0.0, 150.0);
    const KxVec3 wide(-2000.0, 3000.0, 1000.0);  // 63 deg off the nose: the hard turn
    const KxVec3 ahead(0.0, 3000.0, 1000.0);     // dead ahead
    pilot.ShallowPursuit(air, sim, wide, KxAtt3(), vel, 1.0, 0.1, 5.0, -1.0, KXFALSE);
    EXPECT_EQ(KXTRUE, pilot.pursuitTurning);
    // The target is now dead ahead, which would end the turn if the mode were chosen afresh.
    // Nineteen calls of 0.1 s make 1.9 s, still inside the hold.
    for (int i = 0; i < 19; ++i) {
        pilot.ShallowPursuit(air, sim, ahead, KxAtt3(), vel, 1.0, 0.1, 5.0, -1.0, KXFALSE);
        EXPECT_EQ(KXTRUE, pilot.pursuitTurning) << i;
    }
    // Two calls pass before the next check because 0.1 has no exact double value: whether twenty
    // of them reach 2 s can hang on rounding, but twenty-one surely do.
    pilot.ShallowPursuit(air, sim, ahead, KxAtt3(), vel, 1.0, 0.1, 5.0, -1.0, KXFALSE);
    pilot.ShallowPursuit(air, sim, ahead, KxAtt3(), vel, 1.0, 0.1, 5.0, -1.0, KXFALSE);
    EXPECT_EQ(KXFALSE, pilot.pursuitTurning);
}

TEST(AutopilotLaws, FollowTargetOffTheNoseNeverBreaksAway)
{
    WzAirplane air;
    Load(air, "jetfighter.dat", 3000.0);
    FakeLookup sim;
    StepPilot pilot;
    const KxVec3 offNose(200.0, 3000.0, 1000.0);  // 11 deg off the nose
    // 400 steps of 0.025 s are 10 s, long enough for a timer that wrongly runs to show. Resetting
    // the attitude keeps the target at the same angle throughout.
    for (int i = 0; i < 400; ++i) {
        air.Prop().SetAttitude(KxAtt3());  // the law may move the controllers, not the airplane
        pilot.FollowTarget(air, sim, offNose, KxAtt3(), KxVec3(0.0, 0.0, 150.0), 1.0, 0.025, 9.0, -3.0, KXFALSE);
    }
    // Both timers must still be untouched. The call below puts the target at zero forward
    // distance, where dividing the sideways distance by the forward one would fail; the result
    // must be a finite pi/2.
    EXPECT_DOUBLE_EQ(0.0, pilot.breakAwayTimeLeft);
    EXPECT_DOUBLE_EQ(0.0, pilot.negativeGTime);
    // Abeam, the aim ratio is pi/2.
    EXPECT_DOUBLE_EQ(M_PI / 2.0, pilot.FollowTarget(air, sim, KxVec3(300.0, 3000.0, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 150.0), 1.0, 0.025, 9.0, -3.0, KXFALSE));
}

TEST(AutopilotLaws, DangerOfCollisionOnlyHeadOn)
{
    // Each row after the first changes one thing of the head-on case: the heading, the distance or
    // the sideways offset. Head on, the two close at 300 m/s and cover 200 m in 0.67 s but need
    // 6.7 s for 2000 m.
    struct Case {
        const char *what;
        KxVec3 bPos;
        KxAtt3 bAtt;
        KXBOOL expected;
    } cases[] = {
        {"head on, 200 m apart", KxVec3(0.0, 1000.0, 200.0), KxAtt3(M_PI, 0.0, 0.0), KXTRUE},
        {"one behind the other", KxVec3(0.0, 1000.0, 200.0), KxAtt3(), KXFALSE},
        {"head on but far apart", KxVec3(0.0, 1000.0, 2000.0), KxAtt3(M_PI, 0.0, 0.0), KXFALSE},
        {"head on but well aside", KxVec3(100.0, 1000.0, 200.0), KxAtt3(M_PI, 0.0, 0.0), KXFALSE},
    };
    StepPilot pilot;
    for (const Case &c : cases) {
        WzAirplane a, b;
        Load(a, "jetfighter.dat");
        Load(b, "jetfighter.dat");
        b.Prop().SetPosition(c.bPos);
        // Load() leaves the velocity along +z, so turning only the attitude would make b fly
        // backwards, away from a. Both are turned together.
        SetAttitudeAndVelocity(b, c.bAtt, 150.0);
        EXPECT_EQ(c.expected, pilot.DangerOfCollision(a, b)) << c.what;
    }
}

TEST(AutopilotLaws, RelativeBankAndAttitude)
{
    // The first argument is measured against the second: 50 - 30 = 20 deg when both share a
    // heading. GetRelativeAttitude() below works likewise against the airplane's attitude, 0.7 -
    // 0.5 = 0.2 rad.
    EXPECT_NEAR(30.0 * deg, WzAutopilot::GetRelativeBank(KxAtt3(0.0, 0.0, 30.0 * deg), KxAtt3()), 1e-9);
    EXPECT_NEAR(20.0 * deg, WzAutopilot::GetRelativeBank(KxAtt3(0.4, 0.0, 50.0 * deg), KxAtt3(0.4, 0.0, 30.0 * deg)), 1e-9);

    WzAirplane air;
    Load(air, "jetfighter.dat");
    air.Prop().SetAttitude(KxAtt3(0.5, 0.0, 0.0));
    KxAtt3 rel;
    EXPECT_EQ(KXOK, WzAutopilot::GetRelativeAttitude(rel, KxAtt3(0.7, 0.0, 0.0), air));
    EXPECT_NEAR(0.2, rel.h(), 1e-9);
    EXPECT_NEAR(0.0, rel.p(), 1e-9);
    EXPECT_NEAR(0.0, rel.b(), 1e-9);
}

TEST(AutopilotLaws, PullOutPrediction)
{
    // The steep dive sinks at 250 * sin 60 deg = 217 m/s and would use up its 300 m in 1.4 s; the
    // shallow one sinks at 26 m/s with 5000 m in hand. A climb needs no recovery even at 100 m.
    struct Case {
        const char *what;
        double height, pitchDeg, speed;
        KXBOOL expected;
    } cases[] = {
        {"climbing", 100.0, 10.0, 150.0, KXFALSE},
        {"steep dive close to the ground", 300.0, -60.0, 250.0, KXTRUE},
        {"shallow dive far up", 5000.0, -10.0, 150.0, KXFALSE},
    };
    KxRecordingOutput out;
    StepPilot pilot;
    for (const Case &c : cases) {
        WzAirplane air;
        Load(air, "jetfighter.dat", c.height);
        SetAttitudeAndVelocity(air, KxAtt3(0.0, c.pitchDeg * deg, 0.0), c.speed);
        EXPECT_EQ(c.expected, pilot.NeedImmediateRecoveryFromLowAltitude(air, 100.0, 6.0)) << c.what;
    }
}

TEST(AutopilotLaws, HoverNeedsAHelicopterOrVectoredThrust)
{
    FakeLookup sim;
    StepPilot pilot;
    WzAirplane plane;
    Load(plane, "propplane.dat");
    // Kept to show that a refused hover leaves the controls as they were.
    const double throttle = plane.Prop().GetControlThrottle();
    EXPECT_EQ(KXFALSE, pilot.VTOLHover(plane, sim, KxVec3(0.0, 1000.0, 0.0), KxVec3()));
    EXPECT_DOUBLE_EQ(throttle, plane.Prop().GetControlThrottle());
    EXPECT_DOUBLE_EQ(0.0, plane.Prop().GetControlThrustVector());

    WzAirplane heli;
    Load(heli, "helicopter.dat", 100.0, 0.0);
    EXPECT_EQ(KXTRUE, pilot.VTOLHover(heli, sim, KxVec3(0.0, 100.0, 0.0), KxVec3()));
    // The hover steers the pitch directly, through the control the next test reads, so the pitch
    // controller must be off.
    EXPECT_EQ(KXFALSE, heli.Prop().GetPitchControllerOn());
    EXPECT_DOUBLE_EQ(1.0, heli.Prop().GetControlThrustVector());
}

// A helicopter at rest, level, facing +z: the hover tilts it toward a point ahead or behind,
// the more the farther the point, from nothing over it; never away from the point. (The
// fixture's thrust points along +z, so the tilt is measured from the command over the point;
// its approach speed is capped at 0.46 m/s, reached 2.3 m off.)
TEST(AutopilotLaws, HoverTiltsTowardThePointFromNothingOverIt)
{
    FakeLookup sim;
    StepPilot pilot;
    WzAirplane heli;
    Load(heli, "helicopter.dat", 100.0, 0.0);
    const KxVec3 start = heli.Prop().GetPosition();
    ASSERT_EQ(KXTRUE, pilot.VTOLHover(heli, sim, start, KxVec3()));
    // The helicopter is never moved, so every later difference from this command comes from the
    // point alone.
    const double overThePoint = heli.Prop().GetDirectPitchControl();
    for (const double sign : {1.0, -1.0}) {
        double previous = 0.0;
        // The distances stop short of 2.3 m. Beyond it the capped approach speed would give equal
        // tilts, and the strict comparison below would fail.
        for (const double d : {0.25, 0.5, 1.0, 1.5, 2.0}) {
            SCOPED_TRACE(sign * d);
            ASSERT_EQ(KXTRUE, pilot.VTOLHover(heli, sim, start + KxVec3(0.0, 0.0, sign * d), KxVec3()));
            // The sign makes a tilt toward the point positive on both sides: ahead the command
            // must drop below the one over the point, behind it must rise above it. As previous
            // starts at zero, even the nearest point needs a real tilt.
            const double towardThePoint = -sign * (heli.Prop().GetDirectPitchControl() - overThePoint);  // nose down for a point ahead
            EXPECT_GT(towardThePoint, previous);
            previous = towardThePoint;
        }
    }
}

TEST(AutopilotFlares, PressedWhenAMissileStartsChasingThenEveryInterval)
{
    WzAirplane air;
    Load(air, "jetfighter.dat");
    FakeLookup sim;
    WzAutopilot::AutoFlareDispenser dispenser;
    std::vector<int> presses;
    for (int step = 0; step < 1000; ++step) {  // 25 s in steps of 0.025 s
        // The fake lookup reports a missile chasing this airplane from step 40 to step 899.
        sim.chasedObject = (step >= 40 && step < 900) ? &air : nullptr;
        dispenser.MakeDecision(air, sim, 0.025);
        if (dispenser.GetFlareButton() == KXTRUE) {
            presses.push_back(step);
        }
    }
    // Exactly three entries also show that the button is down for a single step per press. The
    // presses lie 10 s apart, which is 400 steps; one step of tolerance allows for rounding in the
    // summed time.
    ASSERT_EQ(3u, presses.size());
    EXPECT_EQ(40, presses[0]);  // the step the missile appeared
    EXPECT_NEAR(440, presses[1], 1);
    EXPECT_NEAR(840, presses[2], 1);

    dispenser.SetDispensingInterval(2.0);
    EXPECT_DOUBLE_EQ(2.0, dispenser.GetFlareInterval());
}

TEST(AutopilotIntention, SaveWritesTheFrame)
{
    StepPilot pilot;
    pilot.minimumAltitude = 450.0;
    FakeLookup sim;
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    ASSERT_NE(nullptr, fp);
    EXPECT_EQ(KXOK, pilot.Save(fp, sim));
    // open_memstream() makes text and size valid only after a flush or close, so the stream is
    // closed before text is read. The buffer then belongs to the caller and is freed below.
    fclose(fp);
    EXPECT_EQ("INTENTIO\nNOTHING_\nMINIALTI 450\nENDINTEN\n", std::string(text));
    free(text);
}

TEST(AutopilotIntention, CommonLines)
{
    // Handled and changed are separate things: an infinite or NaN altitude is claimed and reported
    // but leaves 330, while MINIALTI without a value is not claimed at all. ENDINTENX shows that
    // the whole word must match.
    struct Case {
        std::vector<const char *> words;
        KXBOOL handled, end;
        double minimumAltitude;
        bool message;
    } cases[] = {
        {{"REM", "a", "comment"}, KXTRUE, KXFALSE, 330.0, false},
        {{"#note"}, KXTRUE, KXFALSE, 330.0, false},
        {{"MINIALTI", "500"}, KXTRUE, KXFALSE, 500.0, false},
        {{"MINIALTI", "inf"}, KXTRUE, KXFALSE, 330.0, true},
        {{"MINIALTI", "nan"}, KXTRUE, KXFALSE, 330.0, true},
        {{"MINIALTI"}, KXFALSE, KXFALSE, 330.0, false},
        {{"ENDINTEN"}, KXTRUE, KXTRUE, 330.0, false},
        {{"ENDINTENX"}, KXFALSE, KXFALSE, 330.0, false},
        {{"GOTOPOSI", "1", "2", "3"}, KXFALSE, KXFALSE, 330.0, false},
    };
    WzStderrCapture err;
    const char *const none[] = {nullptr};
    KxTextMemoryInputStream from(none);
    for (const Case &c : cases) {
        StepPilot pilot;
        std::vector<KxString> words(c.words.begin(), c.words.end());
        // Starting from a third value proves that the method sets end itself, even for a line it
        // does not handle.
        KXBOOL end = KXUNDECIDED;
        EXPECT_EQ(c.handled, pilot.ReadCommonProperty(end, (long)words.size(), words.data(), from)) << c.words[0];
        EXPECT_EQ(c.end, end) << c.words[0];
        EXPECT_DOUBLE_EQ(c.minimumAltitude, pilot.minimumAltitude) << c.words[0];
        // Taking the text in every round, also when none is expected, keeps a message from being
        // counted for a later row.
        EXPECT_EQ(c.message, err.Take().find("not a finite number") != std::string::npos) << c.words[0];
    }
}

TEST(AutopilotIntention, ClassReaderLoop)
{
    WzStderrCapture err;
    {
        // The null pointer ends the list. The empty line is skipped, MINIALTI reaches the common
        // lines, and the line after ENDINTEN must stay unread for whoever reads the stream next.
        const char *const lines[] = {"", "KNOWN 2", "ODD 1", "ODD 2", "MINIALTI 600", "ENDINTEN", "KNOWN after the end", nullptr};
        KxTextMemoryInputStream in(lines);
        StepPilot pilot;
        KXBOOL reported = KXFALSE;
        EXPECT_EQ(KXOK, pilot.Read(in, "KNOWN 1", reported));
        // One from the line passed in and one from the stream.
        EXPECT_EQ(2, pilot.known);
        EXPECT_DOUBLE_EQ(600.0, pilot.minimumAltitude);
        const std::string text = err.Take();
        EXPECT_NE(std::string::npos, text.find("Error ReadIntention 77\nUnrecognized Token ODD"));
        // The first and last places found are the same only if the text occurs once; the line
        // before has made sure that it occurs.
        EXPECT_EQ(text.find("Unrecognized"), text.rfind("Unrecognized"));  // once per run and reader
        EXPECT_STREQ("KNOWN after the end", in.Gets().Txt());
    }
    {
        const char *const lines[] = {"KNOWN 2", nullptr};
        KxTextMemoryInputStream in(lines);
        StepPilot pilot;
        KXBOOL reported = KXFALSE;
        // The stream runs out before ENDINTEN, so the block is incomplete and the read fails
        // although its lines were known.
        EXPECT_EQ(KXERR, pilot.Read(in, "KNOWN 1", reported));  // no end line
    }
}

}  // namespace
