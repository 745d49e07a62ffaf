// The end-of-flight question on a simulation made with this folder's dialogs: what it shows,
// which keys answer it and how the flight's state moves on, and when it is never asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzcontinuedialog.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "gui/wzguistatic.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightrun.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzstationarydialogs.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"
#include "simdraw/tests/simdraw_support.h"

namespace {

// The millisecond timer of these tests: each reading a frame of continueFrameMs after the last.
long long continueTimerMs = 0;
long long continueFrameMs = 250;
long long ContinueTimer(void)
{
    return continueTimerMs += continueFrameMs;
}

void DrainContinueKeys(void)
{
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }
}

// A flight on the fixture field, prepared and running on the test's timer, with or without
// the dialog maker registered, and an airplane on the runway that the player boards or not.
class ContinueDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WzFlightRun::SetMillisecondClock(ContinueTimer);
        DrainContinueKeys();
    }
    void TearDown() override
    {
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
        WzFlightRun::SetMillisecondClock(nullptr);
        DrainContinueKeys();
    }
    // The flight up to the question after frames of frameMs, ended by a terminate request.
    void FlyToTheQuestion(bool withMaker, bool withPlayer, bool withField, int frames, long long frameMs)
    {
        WzInFlightDialogMaker::maker.Register(withMaker ? WzInFlightDialogs::Make : nullptr);
        sim = fixture.MakeSimulation();
        if (withField) {
            ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        }
        // Without the player's the airplane flies on its own, so that the flight does not end by itself.
        ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "PLAYER", 1, withPlayer ? KXTRUE : KXFALSE));
        continueFrameMs = frameMs;
        state = WZSIMSTATE_PREPARE;
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        for (int i = 0; i < frames; ++i) {
            sim->GetRun().RunSimulationOneStep(state);
        }
        sim->SetTerminate(KXTRUE);
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
    }
    WzContinueDialog *Question(void) { return dynamic_cast<WzContinueDialog *>(sim->GetRun().GetContinueDialog()); }

    KxRecordingOutput quiet;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
};

std::string ContinueText(const WzGuiStatic *item)
{
    return item != nullptr ? item->GetText().Txt() : "(none)";
}

TEST_F(ContinueDialogTest, TheQuestionShowsTheClockToTwoDecimalsAndThePlayersState)
{
    const struct {
        const char *what;
        bool withPlayer;
        int frames;
        long long frameMs;
        const char *time, *playerState;
    } cases[] = {
        {"no player airplane: the state line alone", false, 3, 250, "TIME: 1.00", "PLAYER STATE: "},
        {"a player airplane standing where it was put", true, 1, 130, "TIME: 0.26", "PLAYER STATE: ON THE GROUND, NOT TAKEN OFF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FlyToTheQuestion(true, c.withPlayer, true, c.frames, c.frameMs);
        sim->GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, state) << "no answer yet";
        WzContinueDialog *dlg = Question();
        ASSERT_NE(nullptr, dlg);
        EXPECT_EQ(c.time, ContinueText(dlg->timeText));
        EXPECT_EQ(c.playerState, ContinueText(dlg->stateText));
        EXPECT_EQ("CONTINUE FLIGHT?", ContinueText(dlg->messageText));
        EXPECT_EQ("CONTINUE (Y)", std::string(dlg->continueButton->GetLabel().GetUTF8String().Txt()));
        EXPECT_EQ("TERMINATE (ESC)", std::string(dlg->terminateButton->GetLabel().GetUTF8String().Txt()));
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << "never the current in-flight dialog";
        // The script reaches the buttons by their idents.
        EXPECT_EQ(dlg->continueButton->GetIdent(), dlg->FindIdent("continue"));
        EXPECT_EQ(dlg->terminateButton->GetIdent(), dlg->FindIdent("end"));
    }
}

// The question stands alone: while it asks, the flight's frame under it shows neither the
// text column (the hint to press ESC twice, the flight's messages) nor the stationary bar,
// which is no longer the current dialog and so takes no click; the frame before it shows them.
TEST_F(ContinueDialogTest, TheQuestionStandsAloneOverTheStoppedFlight)
{
    RecordingDrawingMaker drawing;
    FlyToTheQuestion(true, true, true, 3, 250);
    ASSERT_EQ(WZGROUNDSTATIC, sim->GetPlayerAirplane()->Prop().GetFlightState()) << "the hint to press ESC twice is due";
    ASSERT_EQ(0, sim->GetUserControl().GetEscKeyCount()) << "ended without ESC, as by the bar's End Flight";
    sim->GetMessages().AddTimedMessageWithNoLog("Tail Strike!");
    WzStationaryDialog *bar = sim->GetInFlightMenus().GetStationaryDialog();
    ASSERT_NE(nullptr, bar);
    sim->SetCurrentInFlightDialog(&bar->GetInFlightDialog());

    drawing.device.Clear();
    sim->GetRun().DrawInNormalSimulationMode(WZSIMSTATE_RUN, WzFrameOptions());
    EXPECT_NE(nullptr, drawing.device.flat.FindText("Press ESC Twice to Terminate the Simulation")) << "the flight's own frame";
    EXPECT_EQ(1u, drawing.device.wideTexts.size());
    EXPECT_EQ(1, drawing.device.Count("Dialog")) << "the bar";

    sim->GetRun().RunSimulationOneStep(state);
    ASSERT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
    ASSERT_NE(nullptr, Question());
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << "the bar is gone while the question asks";
    drawing.device.Clear();
    sim->GetRun().DrawInNormalSimulationMode(WZSIMSTATE_CONTINUEDIALOG, WzFrameOptions());
    EXPECT_EQ(nullptr, drawing.device.flat.FindText("Press ESC Twice to Terminate the Simulation"));
    EXPECT_TRUE(drawing.device.wideTexts.empty()) << "no message through the question";
    EXPECT_EQ(1, drawing.device.Count("Dialog")) << "the question alone";
}

TEST_F(ContinueDialogTest, YContinuesTheFlightEscEndsItAndOtherKeysLeaveTheQuestionOpen)
{
    const struct {
        const char *what;
        int key;
        WZSIMULATIONSTATE next;
    } cases[] = {
        {"Y continues", WZKEY_Y, WZSIMSTATE_RUN},
        {"Esc ends", WZKEY_ESC, WZSIMSTATE_END},
        {"another key", WZKEY_A, WZSIMSTATE_CONTINUEDIALOG},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FlyToTheQuestion(true, true, true, 4, 250);
        const double clock = sim->CurrentTime();
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_NE(nullptr, Question());
        WzPushKey(c.key);
        sim->GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(c.next, state);
        EXPECT_EQ(c.next == WZSIMSTATE_CONTINUEDIALOG, Question() != nullptr) << "the dialog lives only while it asks";
        if (c.next == WZSIMSTATE_RUN) {
            EXPECT_EQ(KXFALSE, sim->GetTerminate());
            sim->GetRun().RunSimulationOneStep(state);
            EXPECT_EQ(WZSIMSTATE_RUN, state);
            EXPECT_GT(sim->CurrentTime(), clock) << "the flight flies on from its clock";
        }
    }
}

TEST_F(ContinueDialogTest, AScriptClickOnAButtonAnswersLikeItsKey)
{
    for (const char *ident : {"continue", "end"}) {
        SCOPED_TRACE(ident);
        FlyToTheQuestion(true, true, true, 2, 250);
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_NE(nullptr, Question());
        ASSERT_EQ(KXTRUE, Question()->VirtualClick(ident));
        sim->GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(std::string(ident) == "continue" ? WZSIMSTATE_RUN : WZSIMSTATE_END, state);
    }
}

TEST_F(ContinueDialogTest, AFlightThatMayNotGoOnEndsWithoutTheQuestion)
{
    const struct {
        const char *what;
        bool withMaker, withField, canContinue;
    } cases[] = {
        {"the flight may not go on", true, true, false},
        {"no field that allows going on", true, false, true},
        {"no dialog maker", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FlyToTheQuestion(c.withMaker, true, c.withField, 2, 250);
        sim->SetCanContinue(c.canContinue ? KXTRUE : KXFALSE);
        sim->GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(WZSIMSTATE_END, state);
        EXPECT_EQ(nullptr, sim->GetRun().GetContinueDialog());
    }
}

TEST_F(ContinueDialogTest, TheQuestionGoesWhenGoingOnIsNoLongerAllowed)
{
    FlyToTheQuestion(true, true, true, 2, 250);
    sim->GetRun().RunSimulationOneStep(state);
    ASSERT_NE(nullptr, Question());
    sim->SetCanContinue(KXFALSE);
    sim->GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(WZSIMSTATE_END, state);
    EXPECT_EQ(nullptr, sim->GetRun().GetContinueDialog()) << "a later end asks afresh";
}

// The question asks what the prompt to press ESC once more would: while it is open the
// frame behind it (which shows through) leaves the prompt out.
TEST_F(ContinueDialogTest, ThePromptToPressEscOnceMoreIsLeftOutWhileTheQuestionAsks)
{
    RecordingDrawingMaker drawing;
    FlyToTheQuestion(true, true, true, 2, 250);
    sim->GetRun().RunSimulationOneStep(state);
    ASSERT_NE(nullptr, Question());
    sim->GetUserControl().SetEscKeyCount(1);
    const char *prompt = "Press ESC Once More to Quit";
    sim->GetRun().DrawInNormalSimulationMode(state, WzFrameOptions());
    ASSERT_LT(0, drawing.device.Count("Swap")) << "the end-of-flight frame is drawn";
    EXPECT_EQ(nullptr, drawing.device.flat.FindText(prompt));

    ASSERT_EQ(KXTRUE, Question()->VirtualClick("continue"));
    sim->GetRun().RunSimulationOneStep(state);
    ASSERT_EQ(WZSIMSTATE_RUN, state);
    sim->GetUserControl().SetEscKeyCount(1);
    drawing.device.Clear();
    sim->GetRun().DrawInNormalSimulationMode(state, WzFrameOptions());
    EXPECT_NE(nullptr, drawing.device.flat.FindText(prompt)) << "without the question the prompt shows";
}

}  // namespace
