// The speed-controller training pilot on a real flight (sim/'s PilotFlight over TEST_FIELD,
// flat terrain at elevation 0).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ai/wzautotestpilot.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wztimedmessage.h"
#include "vehicle/wzsampledataset.h"
#include "world/wzairplane.h"
#include "vehicle/tests/testunits.h"

namespace {

const double feet = 0.304799999536704;

struct PilotDeleter {
    void operator()(WzAutoTestPilot *pilot) const { WzAutoTestPilot::Delete(pilot); }
};
using TestPilot = std::unique_ptr<WzAutoTestPilot, PilotDeleter>;

// Every message slot's text, one per line.
std::string TimedMessages(const WzSimulation &sim)
{
    std::string all;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        const WzTimedMessage *m = sim.GetMessages().GetTimedMessage(slot);
        if (m != nullptr && m->IsFree() != KXTRUE) {
            KxString text;
            text.EncodeUTF8(m->message.Txt());
            all += std::string(text.Txt()) + "\n";
        }
    }
    return all;
}

// TEST_JET flying at the start in the air, a new training pilot, and a started training.
class TrainingFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        WzSeedRandom(114);
        air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        ASSERT_NE(nullptr, air);
        pilot.reset(WzAutoTestPilot::Create());
    }
    void Decide(void) { ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025)); }
    void Start(void)
    {
        Decide();  // starts training
        Decide();  // sets the first condition up
    }
    void AddSamples(int n)
    {
        for (int i = 0; i < n; ++i) {
            pilot->samples.AppendItem(WzMachineLearning::SpeedControllerSample());
        }
    }

    KxRecordingOutput output;  // the conditions' lines on the console
    PilotFlight flight;
    WzAirplane *air = nullptr;
    TestPilot pilot;
};

TEST_F(TrainingFlight, TheFirstStepStartsTrainingAndTheSecondSetsUpTheFirstCondition)
{
    EXPECT_EQ(WzAutoTestPilot::STATE_NOTSTARTED, pilot->GetState());
    EXPECT_EQ(5000, pilot->GetTargetSampleCount());
    air->Prop().SetAttitude(KxAtt3(30.0 * deg, 5.0 * deg, 0.0));
    const double fuel = air->Prop().GetFuelLeft();
    Decide();
    EXPECT_EQ(WzAutoTestPilot::STATE_TRAINING, pilot->GetState());
    EXPECT_STREQ("TEST_JET", pilot->identifier.Txt());
    EXPECT_EQ(air->Prop().GetHasAfterburner(), pilot->hasAfterburner);
    EXPECT_EQ(air->Prop().HasRetractableLandingGear(), pilot->hasRetractableGear);
    EXPECT_DOUBLE_EQ(fuel, pilot->initialFuel);
    EXPECT_DOUBLE_EQ(0.01, pilot->speedTolerance);
    EXPECT_GT(pilot->trainingStartTime, 0.0);

    // The first condition keeps the direction of flight at the estimated cruise speed.
    const KxVec3 forward = air->Prop().GetAttitude().GetForwardVector();
    Decide();
    const KxVec3 pos = air->Prop().GetPosition();
    EXPECT_DOUBLE_EQ(0.0, pos.x);
    EXPECT_DOUBLE_EQ(0.0, pos.z);
    EXPECT_DOUBLE_EQ(pilot->altitude, pos.y);
    EXPECT_NEAR(air->Prop().GetEstimatedCruiseSpeed(), air->Prop().GetVelocity(), 1e-9);
    KxVec3 v;
    air->Prop().GetVelocity(v);
    EXPECT_NEAR(0.0, (v - forward * air->Prop().GetEstimatedCruiseSpeed()).GetLength(), 1e-6);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
    // Announced on the console and the screen with the samples still missing.
    EXPECT_NE(std::string::npos, output.Text(KXSTDOUT).find("[5000] m:")) << output.Text(KXSTDOUT);
    EXPECT_NE(std::string::npos, TimedMessages(flight.Sim()).find("[5000] m:"));
}

// Every condition lies in its range; the afterburner is asked for when the number of samples
// recorded so far is odd, also of an airplane without one.
TEST_F(TrainingFlight, ConditionsAreDrawnWithinTheirRanges)
{
    Start();
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        if (i % 3 == 0) {
            AddSamples(1);
        }
        pilot->SetUpNextSpeedControllerSample(*air, flight.Sim().GetLookup());
        EXPECT_GE(pilot->altitude, 2000.0 * feet - 1e-9);
        EXPECT_LE(pilot->altitude, 29999.0 * feet + 1e-9);
        EXPECT_GE(pilot->throttle, 0.10 - 1e-12);
        EXPECT_LE(pilot->throttle, 0.99 + 1e-12);
        for (double v : {pilot->flap, pilot->propeller, pilot->gear}) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 0.99 + 1e-12);
        }
        EXPECT_GE(pilot->bank, 0.0);
        EXPECT_LE(pilot->bank, 81.0 * deg);
        EXPECT_LE(std::fabs(pilot->vSpeed), 5000.0 / 60.0 * feet + 1e-9);
        EXPECT_EQ(pilot->GetNumSample() % 2 == 1 ? KXTRUE : KXFALSE, pilot->afterburner);
        EXPECT_DOUBLE_EQ(pilot->altitude, air->Prop().GetPosition().y);
        lowest = std::min(lowest, pilot->altitude);
        highest = std::max(highest, pilot->altitude);
    }
    EXPECT_LT(lowest, 8000.0 * feet);  // the draws spread over the range
    EXPECT_GT(highest, 22000.0 * feet);
}

// A condition that fails is replaced before the steadiness test, nothing recorded: the
// airplane out of the flying state (put back to level flight), below 150 m above the terrain,
// or after 600 s in the condition. A condition flown well keeps going.
TEST_F(TrainingFlight, AFailedConditionIsReplaced)
{
    const struct {
        const char *what;
        WZFLIGHTSTATE state;
        double height, time;  // m above the terrain, s in the condition
        bool replaced;
    } cases[] = {
        {"flying well", WZFLYING, 1000.0, 10.0, false}, {"stalled", WZSTALL, 1000.0, 10.0, true},           {"dead", WZDEAD, 1000.0, 10.0, true},
        {"low", WZFLYING, 149.0, 10.0, true},           {"just high enough", WZFLYING, 151.0, 10.0, false}, {"flown too long", WZFLYING, 1000.0, 600.1, true},
    };
    Start();
    AddSamples(3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const KxVec3 at(500.0, c.height, 700.0);
        air->Prop().SetPosition(at);
        air->Prop().SetAttitude(KxAtt3(0.0, 20.0 * deg, 10.0 * deg));
        air->Prop().SetState(c.state, WZDIEDOF_NULL);
        pilot->conditionTime = c.time - 0.025;
        const double altitudeBefore = pilot->altitude;
        Decide();
        EXPECT_EQ(3, pilot->GetNumSample());
        if (c.replaced) {
            EXPECT_DOUBLE_EQ(pilot->altitude, air->Prop().GetPosition().y);
            EXPECT_DOUBLE_EQ(0.0, air->Prop().GetPosition().x);
            EXPECT_NE(altitudeBefore, pilot->altitude);
            EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
            EXPECT_LT(pilot->conditionTime, 1.0);
            if (c.state != WZFLYING) {
                EXPECT_DOUBLE_EQ(0.0, air->Prop().GetAttitude().p());  // level again, at the cruise speed
                EXPECT_NEAR(air->Prop().GetEstimatedCruiseSpeed(), air->Prop().GetVelocity(), 1e-9);
            } else {
                EXPECT_NEAR(20.0 * deg, air->Prop().GetAttitude().p(), 1e-9);  // a flying airplane keeps its attitude
            }
        } else {
            EXPECT_DOUBLE_EQ(at.y, air->Prop().GetPosition().y);
            EXPECT_DOUBLE_EQ(altitudeBefore, pilot->altitude);
        }
    }
}

// Fuel below a tenth of the start is topped up when a condition is set up.
TEST_F(TrainingFlight, FuelIsToppedUpWhenItRunsLow)
{
    Start();
    AddSamples(1);
    const double start = pilot->initialFuel;
    ASSERT_GT(start, 0.0);
    air->Prop().LoadFuel(0.2 * start);
    pilot->SetUpNextSpeedControllerSample(*air, flight.Sim().GetLookup());
    EXPECT_DOUBLE_EQ(0.2 * start, air->Prop().GetFuelLeft());
    air->Prop().LoadFuel(0.05 * start);
    pilot->SetUpNextSpeedControllerSample(*air, flight.Sim().GetLookup());
    EXPECT_DOUBLE_EQ(start, air->Prop().GetFuelLeft());
}

// Speed and pitch held within their bands for the required time give a sample and the next
// condition; after the last sample the pilot draws one more condition, announces it with 0
// missing and is done in the same step. Done, it decides and controls nothing.
TEST_F(TrainingFlight, TheLastSampleEndsTraining)
{
    pilot->SetTargetSampleCount(2);
    Start();
    AddSamples(1);
    air->Prop().SetPosition(KxVec3(0.0, 3000.0, 0.0));
    pilot->speedRef = air->Prop().GetVelocity();
    pilot->pitchRef = air->Prop().GetAttitude().p();
    pilot->steadyTime = pilot->requiredSteadyTime - 0.01;
    output.Text();
    Decide();
    EXPECT_EQ(2, pilot->GetNumSample());
    EXPECT_EQ(WzAutoTestPilot::STATE_DONE, pilot->GetState());
    EXPECT_DOUBLE_EQ(pilot->altitude, air->Prop().GetPosition().y);  // the next condition is set up
    const std::string messages = TimedMessages(flight.Sim());
    EXPECT_NE(std::string::npos, messages.find("Converged!"));
    EXPECT_NE(std::string::npos, messages.find("[0] m:")) << messages;
    EXPECT_GE(pilot->lastDecisionTime, pilot->trainingStartTime);

    const KxVec3 before = air->Prop().GetPosition();
    air->Prop().SetState(WZSTALL, WZDIEDOF_NULL);
    Decide();
    ASSERT_EQ(KXOK, pilot->ApplyControl(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(2, pilot->GetNumSample());
    EXPECT_EQ(WZSTALL, air->Prop().GetFlightState());
    EXPECT_DOUBLE_EQ(before.y, air->Prop().GetPosition().y);
}

// Steadiness: a speed off the reference by more than the band restarts the steady time from
// the new reference.
TEST_F(TrainingFlight, UnsteadyFlightRestartsTheSteadyTime)
{
    Start();
    air->Prop().SetPosition(KxVec3(0.0, 3000.0, 0.0));
    const double v = air->Prop().GetVelocity();
    pilot->speedRef = v * 1.02;
    pilot->pitchRef = air->Prop().GetAttitude().p();
    pilot->steadyTime = 20.0;
    Decide();
    EXPECT_DOUBLE_EQ(0.0, pilot->steadyTime);
    EXPECT_DOUBLE_EQ(v, pilot->speedRef);
    Decide();
    EXPECT_DOUBLE_EQ(0.025, pilot->steadyTime);
}

// No emergency recovery ever takes over: diving steeply low over the ground, the step still
// flies the condition.
TEST_F(TrainingFlight, NoEmergencyInterruptsTraining)
{
    Start();
    air->Prop().SetPosition(KxVec3(0.0, 300.0, 0.0));  // above the condition's 150 m, below the low-altitude test's
    air->Prop().SetAttitude(KxAtt3(0.0, -80.0 * deg, 0.0));
    ASSERT_EQ(KXOK, pilot->Control(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot->emergencyMode);
}

// MoveTo gives a set loaded before the pilot's type, equipment and samples (taken over) and
// adds the whole seconds of training to its time; CopyFrom copies a set's samples only.
TEST_F(TrainingFlight, ResultsMoveIntoASampleSet)
{
    Start();
    AddSamples(3);
    pilot->samples[1].mass = 1234.0;
    pilot->trainingStartTime = 1000.0;
    pilot->lastDecisionTime = 1042.7;
    pilot->hasFixedSpeedPropeller = KXTRUE;
    pilot->hasRetractableGear = KXFALSE;
    WzMachineLearning::SampleDataSet set;
    set.identifier.Set("EARLIER");
    set.elapsed = 100;
    set.hasGear = KXTRUE;
    for (int i = 0; i < 5; ++i) {
        set.samples.AppendItem(WzMachineLearning::SpeedControllerSample());
    }
    pilot->MoveTo(set);
    EXPECT_STREQ("TEST_JET", set.identifier.Txt());
    EXPECT_EQ(142, set.elapsed);
    EXPECT_EQ(KXTRUE, set.hasRpm);
    EXPECT_EQ(KXFALSE, set.hasGear);
    EXPECT_EQ(pilot->hasAfterburner, set.hasAfterburner);
    ASSERT_EQ(3, (int)set.samples.GetN());
    EXPECT_DOUBLE_EQ(1234.0, set.samples[1].mass);
    EXPECT_EQ(0, pilot->GetNumSample());

    ASSERT_EQ(KXOK, pilot->CopyFrom(set));
    EXPECT_EQ(3, pilot->GetNumSample());
    EXPECT_EQ(3, (int)set.samples.GetN());
    EXPECT_STREQ("TEST_JET", pilot->identifier.Txt());
}

}  // namespace
