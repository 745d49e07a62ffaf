// Autopilot training as a batch run: its answers to the flight, its end, and the keys that
// reach it through the flight's raw-key handler.

#include <gtest/gtest.h>

#include <memory>

#include "ai/wzautotestpilot.h"
#include "ai/wzgotoposition.h"
#include "airshow/tests/extensionflight_support.h"
#include "airshow/wzsimextension_autopilottraining.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"

namespace {

// The jet is the player's airplane and the extension is registered with the flight, so a test can
// ask the extension directly or reach it through the flight's own calls. No pilot is given here:
// MustTerminate answers KXTRUE for a player without a training pilot, so a test that needs a
// continuing run calls GiveTrainingPilot first.
class AutoPilotTrainingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = flight.Flight().PlaceAirplane("TEST_JET", "AIR_START");
        // A fatal failure here makes GoogleTest skip the test body, so the tests use player
        // without checking it.
        ASSERT_NE(nullptr, player);
        flight.Sim().SetPlayerAirplane(player, KXFALSE);
        flight.Sim().GetExtensions().RegisterExtension(training);
    }
    WzAutoTestPilot *GiveTrainingPilot(void)
    {
        WzAutoTestPilot *pilot = WzAutoTestPilot::Create();
        player->AddAutoPilot(pilot);
        return pilot;
    }

    ExtensionFlight flight;
    WzAirplane *player = nullptr;
    // Held here as well as registered, so that the tests can set and read escapeCount and
    // drawEnabled directly.
    std::shared_ptr<WzSimExtension_AutoPilotTraining> training = std::make_shared<WzSimExtension_AutoPilotTraining>();
};

TEST_F(AutoPilotTrainingTest, AnUnattendedRunOfFixedStepsWithoutControlOrRecording)
{
    EXPECT_DOUBLE_EQ(0.05, flight.Sim().GetExtensions().ExtensionTimeStep(0.2)) << "a slow frame still advances 0.05 s";
    EXPECT_EQ(WZUSERCONTROL_NONE, flight.Sim().GetExtensions().ExtensionUserControl());
    EXPECT_EQ(KXFALSE, flight.Sim().GetExtensions().ExtensionRecording());
    EXPECT_EQ(KXTRUE, training->MustKeepRunning(flight.Sim()));
    EXPECT_EQ(KXFALSE, training->CanContinue(flight.Sim()));
    EXPECT_EQ(KXFALSE, training->CanResume(flight.Sim()));
    // Extra words on the line are accepted with KXOK but not kept: the line written back below is
    // the bare one.
    EXPECT_EQ(KXOK, training->ProcessCommand(flight.Sim(), ExtensionLineWords("EXTENSIO  AUTOPILOTTRAINING ANYTHING 1")));
    EXPECT_EQ(std::vector<std::string>{"EXTENSIO  AUTOPILOTTRAINING "}, flight.ExtensionLines());
    EXPECT_EQ(0, DrawnPictures(*training, flight.Sim(), 0, 640, 480).GetN());
}

TEST_F(AutoPilotTrainingTest, TheRunEndsWithoutATrainingPilotOrWhenItIsDone)
{
    EXPECT_EQ(KXTRUE, training->MustTerminate(flight.Sim())) << "no pilot";
    player->AddAutoPilot(WzGotoPosition::Create());
    EXPECT_EQ(KXTRUE, training->MustTerminate(flight.Sim())) << "another pilot";
    player->SetAutopilot(nullptr);
    WzAutoTestPilot *pilot = GiveTrainingPilot();
    ASSERT_EQ(pilot, player->GetAutopilot());
    EXPECT_EQ(KXFALSE, training->MustTerminate(flight.Sim()));
    pilot->state = WzAutoTestPilot::STATE_DONE;
    EXPECT_EQ(KXTRUE, training->MustTerminate(flight.Sim()));
    flight.Sim().SetPlayerAirplane(nullptr, KXFALSE);
    // Back to training, so that the missing player is the only reason left to end the run.
    pilot->state = WzAutoTestPilot::STATE_TRAINING;
    EXPECT_EQ(KXTRUE, training->MustTerminate(flight.Sim())) << "nobody boarded";
}

// Keys in order, as the raw-key handler hands them on, and what the run then says.
TEST_F(AutoPilotTrainingTest, KeysThroughTheRawKeyHandler)
{
    GiveTrainingPilot();
    // Two escapes end the run only in a row: ESC, G, ESC does not end it, while ESC, A, ESC, ESC
    // does. Each G flips drawing, so one leaves it off and two leave it on.
    const struct {
        std::vector<int> keys;
        bool ends;
        KXBOOL drawn;
    } cases[] = {
        {{WZKEY_ESC, WZKEY_ESC}, true, KXTRUE}, {{WZKEY_ESC, WZKEY_G, WZKEY_ESC}, false, KXFALSE}, {{WZKEY_ESC, WZKEY_A, WZKEY_ESC, WZKEY_ESC}, true, KXTRUE},
        {{WZKEY_G, WZKEY_G}, false, KXTRUE},    {{WZKEY_NULL, WZKEY_ESC}, false, KXTRUE},
    };
    for (const auto &c : cases) {
        // The cases share one extension. Without the reset the third case would start with drawing
        // still off from the second case's single G and miss its expected KXTRUE.
        training->escapeCount = 0;
        training->drawEnabled = KXTRUE;
        for (int key : c.keys) {
            EXPECT_EQ(key != WZKEY_NULL ? KXTRUE : KXFALSE, flight.Sim().GetUserControl().SimProcessRawKey(key)) << key;
        }
        EXPECT_EQ(c.ends ? KXTRUE : KXFALSE, training->MustTerminate(flight.Sim()));
        EXPECT_EQ(c.drawn, training->drawEnabled);
        // The answer is the reverse of drawEnabled: KXTRUE when drawing is off.
        EXPECT_EQ(c.drawn == KXTRUE ? KXFALSE : KXTRUE, training->OnDraw(flight.Sim()));
        EXPECT_EQ(0, flight.Sim().GetUserControl().GetEscKeyCount()) << "the flight never saw the keys";
        EXPECT_EQ(KXFALSE, flight.Sim().GetTerminate());
    }
}

// In a step without user control the flight still reads the keys for the training run.
TEST_F(AutoPilotTrainingTest, AStepWithoutUserControlStillHandsOnTheKeys)
{
    GiveTrainingPilot();
    // Empties the key buffer, so that the count below comes from the two escapes pushed here
    // alone.
    while (WzInkey() != 0) {
    }
    WzPushKey(WZKEY_ESC);
    WzPushKey(WZKEY_ESC);
    double dt = 0.05;
    flight.Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                 WZUSERCONTROL_NONE, WzSimulation::stepReserved);
    // One step reads the whole buffer, not one key per step.
    EXPECT_EQ(2, training->escapeCount);
    EXPECT_EQ(0, WzInkey());
}

}  // namespace
