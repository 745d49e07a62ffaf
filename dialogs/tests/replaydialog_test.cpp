// The replay dialog on the world's flight made with this folder's dialogs: its two forms,
// the resume confirmation and what the replay does with the request, the playback buttons,
// the TRIM and DELETE questions and their jumps, and which focus keeps the digit keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wzmessagebox.h"
#include "dialogs/wzinflightdialogs.h"
#include "dialogs/wzreplaydialog.h"
#include "gui/wzguibutton.h"
#include "gui/wzguitextbox.h"
#include "platform/wzwindow.h"
#include "platform/wzkeycode.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// Clicks the replay dialog's buttons on a recorded flight and reads back the clock, replay mode,
// records and events. Setup records the flight and builds a runner on it; Start opens the replay,
// with KXTRUE for the edit form, and Frame advances it. Jumps and cuts show as soon as the click
// returns, while steps and a resume take effect in the next frame. The question box function and
// the tests share the two variables here: one collects the questions, the other supplies the
// answer.
std::vector<std::string> replayQuestions;  // the questions asked, in order
// 1 lets a cut go ahead and 0 declines it. SetUp puts it back to 1, so a test that declines sets
// it after the last SetUp.
int replayAnswer = 1;                      // what the question box answers

// Keeps just the second string, which the tests compare word for word, marks included.
int AnswerReplayQuestion(const char *, const char *text, const char *, const char *)
{
    replayQuestions.push_back(text);
    return replayAnswer;
}

// The world's flight with two TEST_JETs recorded every 0.5 s from 0 to 40 s, the first
// boarded, launches of the first at 10 and 30 s and a player change to the second at 25 s;
// the replay runs with the dialogs made and the question box answered by the test.
class ReplayDialogTest : public ::testing::Test {
protected:
    // Also called again by a test for a fresh flight.
    void SetUp() override
    {
        // The runner works on the simulation, so it is dropped before the world ends that
        // simulation. On a test's first call it is still empty and the reset does nothing.
        runner.reset();
        fixture.World().TerminateSimulation();
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        WzSetMessageBoxDialog(AnswerReplayQuestion);
        // Automatic answers are turned off so that each question reaches the function above and is
        // recorded.
        WzSetAutoAnswerMessageBox(KXFALSE);
        replayQuestions.clear();
        replayAnswer = 1;
        ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
        sim = fixture.World().GetSimulation();
        for (int i = 0; i < 2; ++i) {
            air[i] = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(100.0 * i, 1000.0, 0.0), KxAtt3(), 0, "", i + 1, i == 0 ? KXTRUE : KXFALSE);
            ASSERT_NE(nullptr, air[i]);
            RecordFlightSamples(*air[i], 300.0 * i, 0.0, 40.0, 0.5);
        }
        RecordLaunches(*sim, air[0], {10.0, 30.0});
        // The player change takes its time from the clock, so the clock is moved to 25 s for it
        // and then back to the start.
        sim->SetClock(25.0);
        sim->RecordPlayerChange(air[1]);
        sim->SetClock(0.0);
        sim->SetPlayerAirplane(air[0], KXFALSE);
        sim->GetConfig().accurateTime = KXFALSE;
        // Comes after the samples, launches and player change are in place, since these are what
        // the replay plays.
        sim->GetRun().PrepareReplaySimulation();
        runner.reset(new ReplayRunner(*sim));
    }
    void TearDown() override
    {
        // The runner goes first, as in SetUp. The question box function and the maker are shared
        // by the whole program and would otherwise stay in force for later tests.
        runner.reset();
        WzSetMessageBoxDialog(nullptr);
        WzInFlightDialogMaker::maker.Register(nullptr);
    }

    // Looks the dialog up on each call, because it is deleted when the replay ends or is resumed,
    // and SetUp replaces the whole simulation. A reference obtained here must not be kept past any
    // of these.
    WzReplayDialog &Dialog(void)
    {
        WzReplayDialog *dlg = dynamic_cast<WzReplayDialog *>(sim->GetReplay().GetReplayDialog());
        EXPECT_NE(nullptr, dlg);
        return *dlg;
    }
    // The edit form's marks typed in and the clock put at c.
    void SetMarksAndClock(double a, double b, double c)
    {
        // The second box exists on the edit form alone, so the replay must have been started with
        // KXTRUE. The marks may come in either order; the trim and delete tests give the later one
        // first.
        Dialog().timeBox0->SetRealNumber(a, 2);
        Dialog().timeBox1->SetRealNumber(b, 2);
        sim->SetClock(c);
    }

    SimulationFixture fixture;
    // Belongs to the world; each SetUp fetches the new one, and the airplanes below change with
    // it.
    WzSimulation *sim = nullptr;
    WzAirplane *air[2] = {nullptr, nullptr};
    std::unique_ptr<ReplayRunner> runner;
};

TEST_F(ReplayDialogTest, FormsHaveTheirItemsAndIdents)
{
    runner->Start(KXFALSE);
    WzReplayDialog &replay = Dialog();
    for (const char *ident : {"time", "jump", "capture", "resume", "confirmResume"}) {
        EXPECT_GE(replay.FindIdent(ident), 0) << ident;
    }
    // Items that a form lacks are null members, which is how the two forms are told apart here and
    // below.
    EXPECT_EQ(nullptr, replay.timeBox1);
    EXPECT_EQ(nullptr, replay.trimButton);
    EXPECT_EQ(KXFALSE, replay.confirmResumeButton->GetEnabled());
    EXPECT_STREQ("||", replay.pauseButton->GetLabel().GetUTF8String().Txt());
    EXPECT_STREQ("<0.1", replay.stepBackButton->GetLabel().GetUTF8String().Txt());

    // Two frames after the request the replay is done and its dialog deleted, so the reference
    // taken above is dead from here on. The same runner then starts the edit form.
    sim->SetTerminate(KXTRUE);
    runner->Frame(0.02);
    runner->Frame(0.02);
    ASSERT_EQ(WZSIMSTATE_DONE, runner->state);
    EXPECT_EQ(nullptr, sim->GetReplay().GetReplayDialog()) << "deleted with the replay's end";

    runner->Start(KXTRUE);
    WzReplayDialog &edit = Dialog();
    for (const char *ident : {"time0", "jump0", "capture0", "time1", "jump1", "capture1", "trim", "delete"}) {
        EXPECT_GE(edit.FindIdent(ident), 0) << ident;
    }
    EXPECT_EQ(nullptr, edit.resumeButton);
    EXPECT_EQ(nullptr, edit.confirmResumeButton);
    EXPECT_STREQ("0.05>", edit.stepForwardButton->GetLabel().GetUTF8String().Txt());
}

TEST_F(ReplayDialogTest, ResumeNeedsItsConfirmationWithNoJumpOrCaptureBetween)
{
    runner->Start();
    WzReplayDialog &dlg = Dialog();
    // A capture or a jump between the two clicks withdraws the confirmation; pausing or going to
    // the first moment does not.
    const struct {
        const char *what;
        std::vector<WzGuiButton *> clicks;
        KXBOOL requested;
    } cases[] = {
        {"confirm alone", {dlg.confirmResumeButton}, KXFALSE},
        {"resume, confirm", {dlg.resumeButton, dlg.confirmResumeButton}, KXTRUE},
        {"resume, capture, confirm", {dlg.resumeButton, dlg.captureButton0, dlg.confirmResumeButton}, KXFALSE},
        {"resume, jump, confirm", {dlg.resumeButton, dlg.jumpButton0, dlg.confirmResumeButton}, KXFALSE},
        {"resume, pause, confirm", {dlg.resumeButton, dlg.pauseButton, dlg.confirmResumeButton}, KXTRUE},
        {"resume, first, confirm", {dlg.resumeButton, dlg.toFirstButton, dlg.confirmResumeButton}, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // One dialog serves all the cases, so both the request and the button's state are put
        // back. Otherwise the request made by the second case would still be set in the third.
        dlg.ClearResumeRequest();
        dlg.confirmResumeButton->Disable();
        // The handler is called directly, so in the first case it is reached with the confirm
        // button disabled and must still make no request.
        for (WzGuiButton *b : c.clicks) {
            dlg.OnButtonClick(b);
        }
        EXPECT_EQ(c.requested, dlg.IsResumeRequested());
    }
}

TEST_F(ReplayDialogTest, PlaybackButtonsSetTheModeAndStepBy005)
{
    runner->Start(KXTRUE);
    WzReplayDialog &dlg = Dialog();
    const struct {
        WzGuiButton *button;
        WZREPLAYMODE mode;
    } cases[] = {
        {dlg.playButton, WZREPLAY_PLAY},
        {dlg.backwardButton, WZREPLAY_BACKWARD},
        {dlg.fastForwardButton, WZREPLAY_FASTFORWARD},
        {dlg.veryFastForwardButton, WZREPLAY_VERYFASTFORWARD},
        {dlg.fastRewindButton, WZREPLAY_FASTREWIND},
        {dlg.veryFastRewindButton, WZREPLAY_VERYFASTREWIND},
        {dlg.pauseButton, WZREPLAY_PAUSE},
        {dlg.stepForwardButton, WZREPLAY_STEPFORWARD},
        {dlg.stepBackButton, WZREPLAY_STEPBACK},
    };
    // The mode is read straight after the click, with no frame run between.
    for (const auto &c : cases) {
        dlg.OnButtonClick(c.button);
        EXPECT_EQ(c.mode, sim->GetReplay().GetReplayMode()) << c.button->GetLabel().GetUTF8String().Txt();
    }
    sim->SetClock(20.0);
    dlg.OnButtonClick(dlg.stepForwardButton);
    // The click sets the mode and the frame makes the step. The frame's 0.3 s does not count: the
    // clock goes from 20 to 20.05, and the step back returns it to 20.
    runner->Frame(0.3);
    EXPECT_NEAR(20.05, sim->CurrentTime(), 1e-9) << "the edit form's step is 0.05 s too";
    dlg.OnButtonClick(dlg.stepBackButton);
    runner->Frame(0.3);
    EXPECT_NEAR(20.0, sim->CurrentTime(), 1e-9);

    dlg.OnButtonClick(dlg.hideButton);
    EXPECT_EQ(KXFALSE, sim->GetReplay().IsReplayDialogActive());
    // With the dialog hidden there is no button to click, so the Enter key brings it back.
    sim->GetUserControl().SimProcessRawKey(WZKEY_ENTER);
    EXPECT_EQ(KXTRUE, sim->GetReplay().IsReplayDialogActive());

    // Capture copies the clock into its box, and jump goes the other way, from box to clock.
    dlg.OnButtonClick(dlg.captureButton1);
    EXPECT_DOUBLE_EQ(20.0, dlg.timeBox1->GetRealNumber());
    dlg.timeBox0->SetRealNumber(33.0, 2);
    dlg.OnButtonClick(dlg.jumpButton0);
    EXPECT_DOUBLE_EQ(33.0, sim->CurrentTime());
}

TEST_F(ReplayDialogTest, TrimAsksAboutTheOrderedMarksAndJumpsIntoTheKeptSpan)
{
    // The marks keep 10 to 20 s, which becomes 0 to 10 s. The clock is held to that span and then
    // moved down by 10: 5 is raised to 10 and gives 0, 15 gives 5, 20 gives 10, and 30 is lowered
    // to 20 and gives 10.
    const struct {
        double clock, jumpedTo;
    } cases[] = {{5.0, 0.0}, {15.0, 5.0}, {20.0, 10.0}, {30.0, 10.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clock);
        // A trim cuts the recording itself, so each case needs a newly recorded flight.
        SetUp();
        runner->Start(KXTRUE);
        SetMarksAndClock(20.0, 10.0, c.clock);
        Dialog().OnButtonClick(Dialog().trimButton);
        EXPECT_EQ(std::vector<std::string>{"Delete beginning to 10.00 and 20.00 to end?"}, replayQuestions);
        EXPECT_DOUBLE_EQ(c.jumpedTo, sim->CurrentTime());
        // The time starts at -1, so a first record that was never read cannot pass for one at 0.
        double first = -1.0, last = 0.0;
        air[0]->GetRecord()->GetElement(first, 0);
        ASSERT_NE(nullptr, air[0]->LastAddedRecord(&last));
        EXPECT_NEAR(0.0, first, 1e-9) << "the kept span starts at 0";
        // Samples lie 0.5 s apart, so the last one kept may fall up to one interval from the end
        // of the span.
        EXPECT_NEAR(10.0, last, 0.5 + 1e-9);
    }

    // Goes on with the flight the last case left, already trimmed; no SetUp follows, so the answer
    // stays 0.
    replayAnswer = 0;
    replayQuestions.clear();
    SetMarksAndClock(10.0, 20.0, 15.0);
    const long long before = air[0]->GetRecord()->GetNumRecord();
    Dialog().OnButtonClick(Dialog().trimButton);
    EXPECT_EQ(1u, replayQuestions.size());
    EXPECT_EQ(before, air[0]->GetRecord()->GetNumRecord()) << "declined: nothing cut";
    EXPECT_DOUBLE_EQ(15.0, sim->CurrentTime()) << "declined: no jump";
}

TEST_F(ReplayDialogTest, DeleteCutsTheSpanAndKeepsTheMomentShown)
{
    // Cutting 10 to 20 s moves everything later down by 10 s. A clock at 25 becomes 15 and shows
    // the same moment; at 15 the number stays but now stands for what was 25; at 5 nothing
    // changes.
    const struct {
        const char *what;
        double clock, jumpedTo;
        int weapons;  // in the pool afterwards; -1 not checked
    } cases[] = {
        {"after the span", 25.0, 15.0, -1},
        {"inside the span: re-seeked", 15.0, 15.0, 0},  // the jump empties the pool
        {"before the span: stays", 5.0, 5.0, 1},        // the flare launched by the test stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        runner->Start(KXTRUE);
        SetMarksAndClock(20.0, 10.0, c.clock);
        WzWeaponRecord flare;
        flare.type = WZWEAPON_FLR;
        // A life far longer than the flight keeps the flare from running out, so its absence
        // afterwards shows that a jump emptied the pool.
        flare.lifeRemain = 1000.0f;
        sim->GetWeaponHolder().LaunchRecord(flare, c.clock, KXFALSE, KXFALSE);
        Dialog().OnButtonClick(Dialog().deleteButton);
        EXPECT_EQ(std::vector<std::string>{"Delete 10.00 to 20.00?"}, replayQuestions);
        EXPECT_DOUBLE_EQ(c.jumpedTo, sim->CurrentTime());
        if (c.weapons >= 0) {
            EXPECT_EQ(c.weapons, CountActiveWeapons(*sim));
        }
        double last = 0.0;
        ASSERT_NE(nullptr, air[0]->LastAddedRecord(&last));
        // Samples after the span are moved by exactly its length, so the one at 40 s lands on 30 s
        // and needs no allowance for the sampling interval.
        EXPECT_NEAR(30.0, last, 1e-9) << "40 s less the span's 10 s";
    }
}

TEST_F(ReplayDialogTest, OnlyAFocusedTimeBoxTakesTheDigitKeys)
{
    runner->Start(KXTRUE);
    WzReplayDialog &dlg = Dialog();
    // Started as the edit form so that both time boxes can be tried; having the focus on a button
    // is not enough.
    const struct {
        WzGuiDialogItem *focus;
        KXBOOL taking;
    } cases[] = {{nullptr, KXFALSE}, {dlg.timeBox0, KXTRUE}, {dlg.timeBox1, KXTRUE}, {dlg.jumpButton0, KXFALSE}, {dlg.trimButton, KXFALSE}};
    for (const auto &c : cases) {
        dlg.SetFocus(c.focus);
        EXPECT_EQ(c.taking, dlg.IsTakingNumberKey());
    }
}

TEST_F(ReplayDialogTest, ResumeIsRefusedWhereTheSceneryForbidsIt)
{
    runner->Start();
    sim->SetClock(20.0);
    Dialog().OnButtonClick(Dialog().resumeButton);
    Dialog().OnButtonClick(Dialog().confirmResumeButton);
    // The clicks only leave a request. The replay takes it up in this frame, finds no field, puts
    // up the caption and clears the request, and the dialog stays open.
    runner->Frame(0.02);
    EXPECT_STREQ("Cannot resume in this scenery", sim->GetDemoCaption()) << "no field: no scenery allows it";
    EXPECT_EQ(KXFALSE, Dialog().IsResumeRequested());
    EXPECT_EQ(KXFALSE, runner->info.resumed);
    EXPECT_EQ(WZSIMSTATE_RUN, runner->state);
}

// The dialog keeps to the bottom left corner as the window takes other sizes during the
// replay, so that a lower window never leaves its buttons below the bottom edge; a window
// lower than the dialog keeps its top row.
TEST_F(ReplayDialogTest, TheDialogKeepsToTheBottomLeftOfAResizedWindow)
{
    const KeptWindowSize window(1024, 768);
    runner->Start();
    // Paused, so the frames run for the size changes do not play the recording on.
    sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
    const int height = Dialog().GetHeight();
    // One case below uses a window 20 lower than the dialog, so the dialog has to be tall enough
    // to leave that window a sensible height.
    ASSERT_GT(height, 40);
    EXPECT_EQ(0, Dialog().GetLeftX());
    EXPECT_EQ(768 - height, Dialog().GetTopY());
    struct Case {
        int width, height, top;
    };
    // The top is the window height less the dialog height, but not below 0. For a dialog 200 high,
    // a window of 500 gives 300, and one of 180 would give -20 and is held at 0. The last case
    // returns to the first size, to show that the dialog comes down again from the top edge.
    const Case cases[] = {
        {1024, 500, 500 - height},
        {700, 900, 900 - height},
        {640, height - 20, 0},
        {1024, 768, 768 - height},
    };
    for (const Case &c : cases) {
        WzSetWindowSizeWithoutWindow(c.width, c.height);
        // The dialog is moved during a frame, not by the size change itself.
        runner->Frame(0.02);
        EXPECT_EQ(0, Dialog().GetLeftX()) << c.width << "x" << c.height;
        EXPECT_EQ(c.top, Dialog().GetTopY()) << c.width << "x" << c.height;
    }
}

TEST_F(ReplayDialogTest, ResumeCutsThePlayersFutureAndFliesOnPaused)
{
    // With a field in place the resume is allowed, unlike in the refusal test above.
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    runner->Start();
    sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
    sim->SetClock(20.0);
    runner->Frame(0.02);
    Dialog().OnButtonClick(Dialog().resumeButton);
    Dialog().OnButtonClick(Dialog().confirmResumeButton);
    // The resume happens in this frame and deletes the dialog, so it must not be asked for again
    // afterwards.
    runner->Frame(0.02);
    ASSERT_EQ(KXTRUE, runner->info.resumed) << sim->GetDemoCaption();
    EXPECT_EQ(WZSIMSTATE_RUN, runner->state);
    EXPECT_EQ(nullptr, sim->GetReplay().GetReplayDialog());
    EXPECT_EQ(KXTRUE, sim->Paused());
    EXPECT_EQ(KXFALSE, air[0]->isPlayingRecord);
    EXPECT_EQ(KXTRUE, air[1]->isPlayingRecord) << "the others go on replaying";

    double last = 0.0;
    ASSERT_NE(nullptr, air[0]->LastAddedRecord(&last));
    // The limit is strict: a sample at exactly 20 s must be gone as well.
    EXPECT_LT(last, 20.0) << "no samples from the resume on";
    const WzRecord<WzWeaponRecord> *launches = sim->GetWeaponHolder().GetToPlay();
    ASSERT_NE(nullptr, launches);
    for (long long i = 0; i < launches->GetNumRecord(); ++i) {
        double t = 0.0;
        launches->GetElement(t, i);
        EXPECT_LT(t, 20.0) << "the launch at 30 s is gone";
    }
    const WzSimulationEventStore &events = sim->GetEvents().GetEventStore();
    // Other kinds of event may remain at any time; a player change at 20 s or later is what must
    // not be there.
    for (long i = 0; i < events.GetNumEvent(); ++i) {
        const WzSimulationEvent &e = events.GetEvent(i);
        EXPECT_FALSE(e.eventType == WZSIMEVENT_PLRAIR && e.eventTime >= 20.0) << "the change at 25 s is gone";
    }

    // Flown on, it ends as a flight: the question first, then the end.
    sim->SetTerminate(KXTRUE);
    // The first frame enters the question state and the second stays in it with the question open.
    // Esc is then read by the third, which reaches the end state, and the fourth is done. The
    // replay's own end, in the forms test, needs two frames and asks nothing.
    runner->Frame(0.02);
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, runner->state);
    runner->Frame(0.02);
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, runner->state);
    EXPECT_NE(nullptr, sim->GetRun().GetContinueDialog()) << "the question asks";
    WzPushKey(WZKEY_ESC);
    runner->Frame(0.02);
    EXPECT_EQ(WZSIMSTATE_END, runner->state);
    runner->Frame(0.02);
    EXPECT_EQ(WZSIMSTATE_DONE, runner->state);
}

}  // namespace
