/*
 * Checks how a simulation works with its extensions: which hooks are called, in which order and at
 * which moment, whose answer counts, and how extensions take part in resuming a replay. The hooks
 * of RecordingExtension write to a log that several extensions can share and return values set by
 * the test, so one text shows the order across extensions. Flights run frame by frame, with the
 * state handed from step to step. Further tests cover the player's vehicle history, a weapon
 * launched by a network peer and the key buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/wztakeoffautopilot.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"

namespace {

// An extension that writes every hook it is asked into a shared log as "<name>.<hook>" and
// answers what the test sets.
class RecordingExtension : public WzSimExtensionBase {
public:
    // The name is copied, but the log is held by reference and has to outlive the last call of a
    // hook.
    RecordingExtension(const char *name, std::vector<std::string> &log) : name(name), log(log) {}

    const char *GetIdent(void) const override { return name.c_str(); }
    KxArray<KxString> Serialize(const WzSimulation &) const override { return KxArray<KxString>(); }
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &) override { return KXOK; }
    double UseCustomTimeStep(const WzSimulation &) const override { return Note("TimeStep", timeStep); }
    WZUSERCONTROL OverrideUserControl(const WzSimulation &) const override { return Note("UserControl", userControl); }
    KXBOOL OverrideRecording(const WzSimulation &) const override { return Note("Recording", recording); }
    KXBOOL MustTerminate(const WzSimulation &) const override { return Note("Terminate", mustTerminate); }
    KXBOOL MustKeepRunning(const WzSimulation &) const override { return Note("KeepRunning", mustKeepRunning); }
    KXBOOL CanContinue(WzSimulation &) const override { return Note("CanContinue", canContinue); }
    KXBOOL CanResume(WzSimulation &) const override { return Note("CanResume", canResume); }
    void StartSimulation(WzSimulation &) override { Note("Start", 0); }
    void EndSimulation(WzSimulation &) override { Note("End", 0); }
    void StartReplay(WzSimulation &) override { Note("StartReplay", 0); }
    void EndReplay(WzSimulation &) override { Note("EndReplay", 0); }
    void BeforeSimulateOneStep(WzSimulation &) override { Note("Before", 0); }
    void AfterSimulateOneStep(WzSimulation &) override { Note("After", 0); }
    // Adding 0.5 rounds to whole milliseconds, so 0.1 s is logged as 100 even if the step is a
    // trace below it.
    void OnInterval(WzSimulation &, double dt) override { Note("Interval " + std::to_string((int)(dt * 1000.0 + 0.5)), 0); }
    KXBOOL OnDraw(const WzSimulation &) const override { return Note("OnDraw", drawsItself); }
    void Draw2D(const WzSimulation &, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override
    {
        Note("Draw2D " + std::to_string(windowId) + " " + std::to_string(windowWidth) + "x" + std::to_string(windowHeight), 0);
        // Each call adds exactly one picture, so the tests can read from the picture count how
        // many extensions were asked.
        LowerLeftAndBitmap &picture = pictures.New();
        picture.lowerLeft[0] = pictureX;
        picture.bmp.PrepareBitmap(2, 2);
    }

    // A step of 0.0 is not above the tolerance and so counts as no answer, like the two no-opinion
    // constants below.
    double timeStep = 0.0;
    WZUSERCONTROL userControl = (WZUSERCONTROL)noUserControlOpinion;
    KXBOOL recording = noRecordingOpinion;
    KXBOOL mustTerminate = KXFALSE, mustKeepRunning = KXFALSE, canContinue = KXTRUE, canResume = KXTRUE, drawsItself = KXFALSE;
    int pictureX = 0;

private:
    // T follows the answer, so each hook returns its own type unchanged. Note is const to serve
    // the const hooks; it may still write to log, as constness does not reach through a reference
    // member.
    template <class T>
    T Note(const std::string &hook, T answer) const
    {
        log.push_back(name + "." + hook);
        return answer;
    }

    std::string name;
    std::vector<std::string> &log;
};

// Joins the entries with single blanks and empties the log, so the next text holds only later
// hooks. An empty log gives an empty text.
std::string ExtensionLogText(std::vector<std::string> &log)
{
    std::string text;
    for (const std::string &entry : log) {
        text += (text.empty() ? "" : " ") + entry;
    }
    log.clear();
    return text;
}

// The frame timer of these tests: 100 ms a reading.
long long extensionTimerMs = 0;

// Moves on at every reading and not with real time, so a frame's length does not depend on the
// machine's speed. The count is not set back between tests, so only differences between readings
// mean anything.
long long ExtensionTimer(void)
{
    extensionTimerMs += 100;
    return extensionTimerMs;
}

// A flight of the step's fixture with one jet boarded and the extensions A (registered
// first) and B, on a frame timer of 100 ms; accurate sub-steps off, so a frame is one sub-step.
class ExtensionFlightTest : public ::testing::Test {
public:
    // Both extensions are registered before the first step, because preparing already calls their
    // Start hooks.
    ExtensionFlightTest()
    {
        WzFlightRun::SetMillisecondClock(ExtensionTimer);
        sim.SetPlayerAirplane(flight.air[0], KXFALSE);
        sim.GetConfig().accurateTime = KXFALSE;
        sim.GetConfig().troubleFrequency = 0.0;
        sim.GetExtensions().RegisterExtension(a);
        sim.GetExtensions().RegisterExtension(b);
    }
    // The clock is set through a static function and would stay in force for later tests.
    ~ExtensionFlightTest() override { WzFlightRun::SetMillisecondClock(nullptr); }

    // RunSimulationOneStep writes the next state back into state, so repeated calls walk the
    // flight on.
    void Step(void) { sim.GetRun().RunSimulationOneStep(state); }
    // One step from WZSIMSTATE_PREPARE leads to WZSIMSTATE_RUN. The log is cleared so that a test
    // sees only the hooks after the start.
    void Prepare(void)
    {
        state = WZSIMSTATE_PREPARE;
        Step();
        log.clear();
    }

    KxRecordingOutput quiet;
    StepFlight flight{2, 0};
    WzSimulation &sim = *flight.sim;
    std::vector<std::string> log;
    // Both bind to log while they are built, so log is declared above them.
    std::shared_ptr<RecordingExtension> a = std::make_shared<RecordingExtension>("A", log), b = std::make_shared<RecordingExtension>("B", log);
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;  // kept from frame to frame, as the frame drawing keeps it
};

// Who is asked, in which order, at each moment of a flight and its replay.
TEST_F(ExtensionFlightTest, HooksAreCalledAtTheirMomentsInTheirOrder)
{
    const struct {
        const char *moment;
        // A lambda without captures converts to this pointer, so the fixture comes in as t. Its
        // members are public because the lambdas reach them through t, which protected access
        // would not allow.
        void (*act)(ExtensionFlightTest &t);
        const char *expected;
    } cases[] = {
        {"preparing: registration order", [](ExtensionFlightTest &t) { t.Step(); }, "A.Start B.Start"},
        {"a running frame: the questions last registered first, then the step's start, one interval each and the step's end, then the end "
         "questions",
         [](ExtensionFlightTest &t) {
             // At the end of the frame one extension answers both questions before the next is
             // asked, unlike at the start, where each question goes round both extensions first.
             t.Prepare();
             t.Step();
         },
         "B.TimeStep A.TimeStep B.UserControl A.UserControl B.Recording A.Recording A.Before B.Before A.Interval 100 B.Interval 100 A.After B.After "
         "A.KeepRunning A.Terminate B.KeepRunning B.Terminate"},
        {"a paused frame: no interval",
         [](ExtensionFlightTest &t) {
             // The extensions are still asked their questions on a paused frame, but Before and
             // After drop out together with the interval.
             t.Prepare();
             t.sim.GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
             t.Step();
         },
         "B.TimeStep A.TimeStep B.UserControl A.UserControl B.Recording A.Recording A.KeepRunning A.Terminate B.KeepRunning B.Terminate"},
        {"the continue question: every one asked",
         [](ExtensionFlightTest &t) {
             t.Prepare();
             t.state = WZSIMSTATE_CONTINUEDIALOG;
             t.Step();
         },
         "A.CanContinue B.CanContinue"},
        {"the end",
         [](ExtensionFlightTest &t) {
             t.Prepare();
             t.state = WZSIMSTATE_END;
             t.Step();
         },
         "A.End B.End"},
        {"a drawn frame", [](ExtensionFlightTest &t) { t.sim.SimDrawAllScreen(WzFrameOptions()); }, "A.OnDraw B.OnDraw"},
        {"a frame the first one draws itself: the second is not asked",
         [](ExtensionFlightTest &t) {
             t.a->drawsItself = KXTRUE;
             t.sim.SimDrawAllScreen(WzFrameOptions());
         },
         "A.OnDraw"},
        {"the pictures of a sub window, in place of the earlier ones",
         [](ExtensionFlightTest &t) {
             // One old picture is left in the array: two pictures at the end, not three, show that
             // the call empties it before asking.
             t.pictures.New();
             t.sim.GetExtensions().GetExtensionPictures(2, 320, 200, t.pictures);
             EXPECT_EQ(2, (int)t.pictures.GetN());
         },
         "A.Draw2D 2 320x200 B.Draw2D 2 320x200"},
        {"a replay: started and ended, no pictures and no start or end of a flight",
         [](ExtensionFlightTest &t) {
             WzFlightReplay::ReplayInfo info;
             info.Initialize(0.0, KXFALSE);
             WZSIMULATIONSTATE replay = WZSIMSTATE_PREPARE;
             t.sim.GetReplay().RunReplaySimulationOneStep(replay, info);
             t.pictures.New();
             t.sim.GetExtensions().GetExtensionPictures(0, 640, 480, t.pictures);
             EXPECT_EQ(0, (int)t.pictures.GetN()) << "not even the earlier one";
             replay = WZSIMSTATE_END;
             t.sim.GetReplay().RunReplaySimulationOneStep(replay, info);
             EXPECT_EQ(WZSIMSTATE_DONE, replay);
         },
         "A.StartReplay B.StartReplay A.EndReplay B.EndReplay"},
    };
    // The rows run on one flight in this order: the first needs the state that the fixture starts
    // with, and later rows that run a flight frame prepare again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moment);
        ExtensionFlightTest &t = *this;
        // Undoes the row in which A draws the frame itself; left on, it would keep B from being
        // asked in a later drawn frame.
        t.a->drawsItself = KXFALSE;
        t.log.clear();
        c.act(t);
        // The whole text is compared, so a missing, extra or misplaced hook fails alike.
        EXPECT_EQ(c.expected, ExtensionLogText(t.log));
    }
}

TEST(SimExtensionAnswers, TheLastRegisteredWithARealAnswerWins)
{
    const int none = WzSimExtensionBase::noUserControlOpinion;
    const KXBOOL noRecording = WzSimExtensionBase::noRecordingOpinion;
    const struct {
        const char *what;
        int count;  // extensions registered: A, then B
        // Where both answer, B's 0.2 wins over A's 0.5; where B gives 0.0, it is passed over and
        // A's 0.5 is used. A positive step can be no answer too: half the tolerance from B leaves
        // A's 0.3 in force.
        double stepA, stepB;
        int controlA, controlB;
        KXBOOL recordA, recordB;
        double step;  // from a frame of 0.1 s
        int control;
        KXBOOL record;
    } cases[] = {
        {"no extension: the frame, full control, recorded", 0, 0, 0, none, none, noRecording, noRecording, 0.1, WZUSERCONTROL_FULL, KXTRUE},
        {"no opinions", 2, 0.0, 0.0, none, none, noRecording, noRecording, 0.1, WZUSERCONTROL_FULL, KXTRUE},
        {"both answer: the later one", 2, 0.5, 0.2, WZUSERCONTROL_VIEWONLY, WZUSERCONTROL_NONE, KXTRUE, KXFALSE, 0.2, WZUSERCONTROL_NONE, KXFALSE},
        {"only the earlier one answers", 2, 0.5, 0.0, WZUSERCONTROL_NONE, none, KXFALSE, noRecording, 0.5, WZUSERCONTROL_NONE, KXFALSE},
        {"a step not above the tolerance is no answer", 2, 0.3, 0.5 * KxTolerance, none, none, noRecording, noRecording, 0.3, WZUSERCONTROL_FULL, KXTRUE},
        {"user control 0 is an answer", 2, 0, 0, WZUSERCONTROL_NONE, WZUSERCONTROL_FULL, noRecording, noRecording, 0.1, WZUSERCONTROL_FULL, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        StepFlight flight(0, 0);
        std::vector<std::string> log;
        auto a = std::make_shared<RecordingExtension>("A", log), b = std::make_shared<RecordingExtension>("B", log);
        a->timeStep = c.stepA, b->timeStep = c.stepB;
        a->userControl = (WZUSERCONTROL)c.controlA, b->userControl = (WZUSERCONTROL)c.controlB;
        a->recording = c.recordA, b->recording = c.recordB;
        if (c.count == 2) {
            flight.sim->GetExtensions().RegisterExtension(a);
            flight.sim->GetExtensions().RegisterExtension(b);
        }
        EXPECT_DOUBLE_EQ(c.step, flight.sim->GetExtensions().ExtensionTimeStep(0.1));
        EXPECT_EQ(c.control, (int)flight.sim->GetExtensions().ExtensionUserControl());
        EXPECT_EQ(c.record, flight.sim->GetExtensions().ExtensionRecording());
    }
}

TEST_F(ExtensionFlightTest, TheAnswersReachTheFrame)
{
    b->timeStep = 0.5;
    b->recording = KXFALSE;
    Prepare();
    Step();
    EXPECT_DOUBLE_EQ(0.5, sim.CurrentTime()) << "the extension's step, not the 0.1 s of the timer";
    EXPECT_EQ(1, (int)flight.air[0]->GetRecord()->GetNumRecord()) << "only the sample of the preparation";
}

TEST_F(ExtensionFlightTest, MustKeepRunningHoldsAFlightPastItsEndAndMustTerminateEndsItAtOnce)
{
    Prepare();
    KXBOOL killed = KXFALSE;
    flight.air[0]->GetDamage(killed, 100000, WZDIEDOF_BULLET);
    a->mustKeepRunning = KXTRUE;
    // 60 frames of 0.1 s are 6 s; leaving the loop early on a changed state lets the check below
    // report that state.
    for (int i = 0; i < 60 && state == WZSIMSTATE_RUN; ++i) {
        Step();
    }
    EXPECT_EQ(WZSIMSTATE_RUN, state) << "6 s after the player's death, twice the delay of the end";
    EXPECT_DOUBLE_EQ(0.0, sim.GetEndTime());

    // A still asks to keep running, so this also shows that a request to terminate outweighs it.
    b->mustTerminate = KXTRUE;
    Step();
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
    EXPECT_EQ(KXTRUE, sim.GetTerminate());
}

TEST_F(ExtensionFlightTest, AnExtensionThatForbidsGoingOnEndsTheFlight)
{
    Prepare();
    b->canContinue = KXFALSE;
    state = WZSIMSTATE_CONTINUEDIALOG;
    Step();
    EXPECT_EQ(WZSIMSTATE_END, state);
    // The step above only entered WZSIMSTATE_END; this one carries out the end and calls the End
    // hooks.
    Step();
    EXPECT_EQ(WZSIMSTATE_DONE, state);
    // Searched and not compared, because the CanContinue entries come first in the log.
    EXPECT_NE(std::string::npos, ExtensionLogText(log).find("A.End B.End"));
}

// A replay dialog whose resume request the test sets, from a maker that makes nothing else.
class ResumeAskingDialog : public WzReplayDialogBase {
public:
    KXBOOL IsTakingNumberKey(void) const override { return KXFALSE; }
    KXBOOL IsResumeRequested(void) const override { return requested; }
    void ClearResumeRequest(void) override { requested = KXFALSE; }
    // On from the start, so the first frame of a replay already finds the request;
    // ClearResumeRequest withdraws it.
    KXBOOL requested = KXTRUE;
};

// Every dialog but the replay's is null. For the continue question this means that there is nobody
// to ask, and the flight then goes from the continue state straight to its end.
class ResumeAskingDialogMaker : public WzInFlightDialogMaker {
public:
    WzLoadingDialog *MakeLoadingDialog(WzWorld *) const override { return nullptr; }
    WzGuiInFlightDialog *MakeAutoPilotDialog(WzSimulation *, AUTOPILOTMENU) const override { return nullptr; }
    WzContinueQuestion *MakeContinueDialog(void) const override { return nullptr; }
    WzRadioCommCommandDialog *MakeRadioCommCommandDialog(WzSimulation *) const override { return nullptr; }
    WzGuiInFlightDialog *MakeRadioCommToFormationDialog(WzSimulation *) const override { return nullptr; }
    WzReplayDialogBase *MakeReplayDialog(WzSimulation *, KXBOOL) const override { return new ResumeAskingDialog; }
    WzStationaryDialog *MakeStationaryDialog(WzSimulation *) const override { return nullptr; }
    WzVehicleChangeDialog *MakeVehicleChangeDialog(WzSimulation *) const override { return nullptr; }
    WzChatDialog *MakeChatDialog(WzSimulation *) const override { return nullptr; }
    WzRadioCommTargetDialog *MakeRadioCommTargetDialog(void) const override { return nullptr; }
    WzRadioCommFuelTruckDialog *MakeRadioCommFuelTruckDialog(WzSimulation *) const override { return nullptr; }
    WzAtcRequestDialog *MakeAtcRequestDialog(void) const override { return nullptr; }
    WzSelectApproachDialog *MakeSelectApproachDialog(WzSimulation *) const override { return nullptr; }
    static WzInFlightDialogMaker *Make(void) { return new ResumeAskingDialogMaker; }
};

// A replayed flight over the fixture's field, which allows resuming.
TEST(SimExtensionResume, AResumeAnExtensionRefusesShowsCannotResume)
{
    const struct {
        const char *what;
        KXBOOL canResumeB;
        const char *caption;
        KXBOOL resumed;
    } cases[] = {
        {"both allow it", KXTRUE, "", KXTRUE},  // the replay's caption gone with it
        {"the second refuses", KXFALSE, "Cannot resume", KXFALSE},
    };
    KxRecordingOutput quiet;
    SimulationFixture fixture;
    // The registered maker is static, so it is in place before the flights are made and taken out
    // again at the end.
    WzInFlightDialogMaker::maker.Register(ResumeAskingDialogMaker::Make);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new flight for each row, as a resumed replay has become a flight and cannot serve the
        // next.
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(1, 0);
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        WzAirplane *air = sim->FindNextAirplane(nullptr);
        sim->SetPlayerAirplane(air, KXFALSE);
        RecordFlightSamples(*air, 0.0, 0.0, 10.0, 0.5);
        std::vector<std::string> log;
        auto a = std::make_shared<RecordingExtension>("A", log), b = std::make_shared<RecordingExtension>("B", log);
        b->canResume = c.canResumeB;
        sim->GetExtensions().RegisterExtension(a);
        sim->GetExtensions().RegisterExtension(b);
        ReplayRunner replay(*sim);
        replay.Start();
        // Drops the StartReplay entries, so the text below begins with the resume question.
        log.clear();
        replay.Frame(0.1);
        // The expected text is 23 characters long; what follows is cut off, since further hooks
        // may be called once the flight is resumed.
        EXPECT_EQ("A.CanResume B.CanResume", ExtensionLogText(log).substr(0, 23));
        EXPECT_STREQ(c.caption, sim->GetDemoCaption());
        EXPECT_EQ(c.resumed, replay.info.resumed);
        KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
        sim->GetExtensions().GetExtensionPictures(0, 640, 480, pictures);
        // Extensions give no pictures during a replay, so the count tells which of the two the
        // simulation is in: 2 for the flight, 0 for the replay.
        EXPECT_EQ(c.resumed == KXTRUE ? 2 : 0, (int)pictures.GetN()) << "pictures again once flown";
    }
    WzInFlightDialogMaker::maker.Register(nullptr);
}

// Resumed, the replay is a flight: the user flies the airplane without the pilot it had, the
// replay shows nothing of itself, and ESC twice asks whether to go on before the flight ends.
TEST(SimExtensionResume, AResumedReplayGoesOnAsAFlight)
{
    KxRecordingOutput quiet;
    SimulationFixture fixture;
    WzInFlightDialogMaker::maker.Register(ResumeAskingDialogMaker::Make);
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(1, 0);
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    WzAirplane *air = sim->FindNextAirplane(nullptr);
    sim->SetPlayerAirplane(air, KXFALSE);
    RecordFlightSamples(*air, 0.0, 0.0, 10.0, 0.5);
    // It has to be attached before the replay is resumed, or the null check afterwards would prove
    // nothing.
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    pilot->Initialize();
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));  // left from the flight that was recorded
    ReplayRunner replay(*sim);
    replay.Start();
    // Without this the later KXFALSE could also mean that no replay had ever begun.
    ASSERT_EQ(KXTRUE, sim->GetReplay().IsReplaying());
    replay.Frame(0.1);
    ASSERT_EQ(KXTRUE, replay.info.resumed);
    EXPECT_STREQ("", sim->GetDemoCaption()) << "no PLAY over the flight";
    EXPECT_EQ(nullptr, air->GetAutopilot()) << "no AUTO: the user flies";
    EXPECT_EQ(KXFALSE, sim->GetReplay().IsReplaying());
    EXPECT_EQ(KXTRUE, sim->Paused()) << "paused until the user releases it";

    WzPushKey(WZKEY_ESC);
    WzPushKey(WZKEY_ESC);
    replay.Frame(0.1);
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, replay.state) << "ESC twice asks first";
    // The maker gives a null continue dialog, so this frame goes on to WZSIMSTATE_END without an
    // answer.
    replay.Frame(0.1);
    EXPECT_EQ(WZSIMSTATE_END, replay.state) << "nobody to ask here: the flight ends";
    replay.Frame(0.1);
    EXPECT_EQ(WZSIMSTATE_DONE, replay.state);
    WzInFlightDialogMaker::maker.Register(nullptr);
}

TEST(SimExtensionList, FindsTheFirstOfExactlyTheIdentAndKeepsEveryRegistration)
{
    KxRecordingOutput quiet;
    StepFlight flight(0, 0);
    WzSimulation &sim = *flight.sim;
    std::vector<std::string> log;
    auto lower = std::make_shared<RecordingExtension>("endurance", log), twice = std::make_shared<RecordingExtension>("RACINGMODE", log);
    auto empty = std::make_shared<RecordingExtension>("", log);
    sim.GetExtensions().RegisterExtension(lower);
    sim.GetExtensions().RegisterExtension(twice);
    sim.GetExtensions().RegisterExtension(twice);
    sim.GetExtensions().RegisterExtension(nullptr);
    EXPECT_EQ(3, sim.GetExtensions().GetNumExtension()) << "the same one twice, null dropped";
    EXPECT_EQ(nullptr, sim.GetExtensions().FindExtension(KxString("ENDURANCE"))) << "case counts";
    EXPECT_EQ(lower, sim.GetExtensions().FindExtension(KxString("endurance")));
    EXPECT_EQ(twice, sim.GetExtensions().FindExtension(KxString("RACINGMODE")));
    EXPECT_EQ(nullptr, sim.GetExtensions().FindExtension(KxString(""))) << "an empty ident matches only an empty ident";
    sim.GetExtensions().RegisterExtension(empty);
    EXPECT_EQ(empty, sim.GetExtensions().FindExtension(KxString("")));
    EXPECT_EQ(nullptr, sim.GetExtensions().FindExtension(KxString("RACING")));

    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
    sim.GetExtensions().GetExtensionPictures(0, 10, 10, pictures);
    // The extension registered twice is called twice, and the one with the empty name logs just
    // the dot and the hook.
    EXPECT_EQ("endurance.Draw2D 0 10x10 RACINGMODE.Draw2D 0 10x10 RACINGMODE.Draw2D 0 10x10 .Draw2D 0 10x10", ExtensionLogText(log))
        << "every hook reaches each entry";
    // Two of these references come from the double registration, so destroying the flight must
    // take exactly two off the count.
    const long uses = twice.use_count();
    // sim refers to the object destroyed here and must not be used after this.
    flight.sim.reset();
    EXPECT_EQ(uses - 2, twice.use_count()) << "the flight's references go with it";
}

// Events that make the player take a vehicle, in time order.
void AddPlayerChange(WzSimulation &sim, double t, unsigned int key)
{
    // The event is given no time of its own here, so the clock supplies it; the calls therefore go
    // in rising time.
    sim.SetClock(t);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_PLRAIR;
    e.objKey = key;
    sim.GetEvents().AddEvent(e);
}

TEST(SimVehicleHistory, StretchesFollowThePlayersVehicleChanges)
{
    KxRecordingOutput quiet;
    StepFlight flight(2, 1);
    WzSimulation &sim = *flight.sim;
    WzAirplane *a = flight.air[0], *b = flight.air[1];
    // a has samples up to 150 s and b up to 300 s, both past the change that ends their stretch.
    RecordFlightSamples(*a, 0.0, 0.0, 150.0, 1.0);
    RecordFlightSamples(*b, 100.0, 0.0, 300.0, 1.0);
    typedef WzFlightExtensions::PlayerVehicleHistoryInfo Stretch;
    KxArray<Stretch> history;

    ASSERT_EQ(KXOK, sim.GetExtensions().GetPlayerVehicleHistory(history));
    EXPECT_EQ(0, (int)history.GetN()) << "no change and no player";

    sim.SetPlayerAirplane(a, KXFALSE);
    ASSERT_EQ(KXOK, sim.GetExtensions().GetPlayerVehicleHistory(history));
    ASSERT_EQ(1, (int)history.GetN()) << "no change: the player's whole record";
    EXPECT_EQ(a, history[0].vehicle);
    EXPECT_DOUBLE_EQ(0.0, history[0].fromTime);
    EXPECT_DOUBLE_EQ(150.0, history[0].toTime);

    // The four changes make three stretches: the one at 60 s names no object of the flight and is
    // passed over, so a's stretch runs on from 0 to 120.
    AddPlayerChange(sim, 0.0, a->SearchKey());
    AddPlayerChange(sim, 60.0, 0x7ffffffeu);  // an object no longer in the flight
    AddPlayerChange(sim, 120.0, b->SearchKey());
    // The ground object has no samples, so its stretch ends at 0.0, before its start at 200; a
    // reader of the history has to expect this.
    AddPlayerChange(sim, 200.0, flight.gnd[0]->SearchKey());
    ASSERT_EQ(KXOK, sim.GetExtensions().GetPlayerVehicleHistory(history));
    ASSERT_EQ(3, (int)history.GetN());
    const struct {
        const WzExistence *vehicle;
        double from, to;
    } expected[] = {{a, 0.0, 120.0}, {b, 120.0, 200.0}, {flight.gnd[0], 200.0, 0.0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].vehicle, history[i].vehicle);
        EXPECT_DOUBLE_EQ(expected[i].from, history[i].fromTime);
        EXPECT_DOUBLE_EQ(expected[i].to, history[i].toTime) << "the last stretch ends at its record's last sample (none: 0)";
    }
}

TEST(SimNetWeaponLaunch, APeersLaunchIsInTheNextReplay)
{
    KxRecordingOutput quiet;
    StepFlight flight(2, 0);
    WzSimulation &sim = *flight.sim;
    RecordFlightSamples(*flight.air[0], 0.0, 0.0, 20.0, 0.5);
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    ReplayRunner replay(sim);  // its frame timer from the flight on
    sim.GetRun().PrepareRunSimulation();
    // The launch is recorded at the flight's clock, which is why the replay shows it again near 5
    // s.
    sim.SetClock(5.0);
    WzWeaponRecord launch;
    launch.type = WZWEAPON_FLR;
    launch.y = 1000.0f;
    launch.lifeRemain = 1000.0f;
    launch.firedBy = flight.air[1];
    sim.GetExtensions().NetWeaponLaunch(launch);
    EXPECT_EQ(1, CountActiveWeapons(sim)) << "launched at once";
    sim.GetRun().AfterSimulation();

    replay.Start();
    // The weapon from the flight must be gone at the start, or the loop below would stop before
    // its first frame.
    EXPECT_EQ(0, CountActiveWeapons(sim));
    // 60 frames of 0.1 s reach 6 s, past the launch at 5 s, and the bound ends the loop if the
    // weapon does not come.
    for (int i = 0; i < 60 && CountActiveWeapons(sim) == 0; ++i) {
        replay.Frame(0.1);
    }
    EXPECT_EQ(1, CountActiveWeapons(sim)) << "replayed from the flight's weapon record";
    // Frames of 0.1 s can overshoot the launch by up to one frame, which 0.15 allows.
    EXPECT_NEAR(5.0, sim.CurrentTime(), 0.15);
}

}  // namespace

namespace {

// A step without user control reads the keys only for an extension that takes them: in a
// demonstration they stay for the demonstration's own reading.
TEST(ExtensionKeysTest, AStepWithoutUserControlLeavesTheKeysWithoutAKeyTaker)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(1, 0);
    std::vector<std::string> log;
    sim->GetExtensions().RegisterExtension(std::make_shared<RecordingExtension>("PLAIN", log));
    // Empties the key buffer, where 0 means no key, so that the ESC read at the end can only be
    // the one pushed below.
    while (WzInkey() != 0) {
    }
    WzPushKey(WZKEY_ESC);
    double dt = 0.05;
    // WZUSERCONTROL_FULL is passed, but the demonstration argument makes this a step without user
    // control.
    sim->SimulateOneStep(dt, WzSimulation::stepDemonstration, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                         WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    EXPECT_EQ(WZKEY_ESC, WzInkey());
    EXPECT_EQ(0, sim->GetUserControl().GetEscKeyCount());
}

}  // namespace
