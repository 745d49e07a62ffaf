#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ai/wzautotestpilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguibutton.h"
#include "gui/wzguidialogitem.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguistatic.h"
#include "platform/wzkeycode.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "simdraw/tests/simdraw_support.h"

namespace {

WzWorld::InitializationOption NoCatalogue(void)
{
    return WzWorld::InitializationOption();  // every switch off: no list file read
}

// A run loop past its initialisation steps, without a catalogue, in a configuration
// directory of its own.
class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
        loop.Initialize(NoCatalogue());
        output.Take();
    }
    void TearDown() override
    {
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
    }

    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
};

TEST(WzRunLoopNames, RunModeToString)
{
    const struct {
        int mode;
        const char *name;
    } cases[] = {
        {1, "KXRUNMODE_MENU"},
        {2, "KXRUNMODE_SHOWLANDINGPRACTICEINFO"},
        {3, "KXRUNMODE_FLY_REGULAR"},
        {4, "KXRUNMODE_FLY_DEMOMODE"},
        {5, "KXRUNMODE_REPLAYRECORD"},
        {6, "KXRUNMODE_FLY_CLIENTMODE"},
        {7, "KXRUNMODE_FLY_SERVERMODE"},
        {0, "KXRUNMODE_?"},
        {8, "KXRUNMODE_?"},
        {-1, "KXRUNMODE_?"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(c.name, WzRunLoop::RunModeToString(c.mode)) << c.mode;
    }
}

// Before its first initialisation step a run loop has no mode: its step ends the program.
TEST(WzRunLoopLife, ANewRunLoopHasAnEmptyStackUntilItsFirstStep)
{
    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    EXPECT_EQ(0, loop.GetCurrentRunMode());
    EXPECT_EQ(0, loop.GetNumRunMode());
    EXPECT_EQ(nullptr, loop.GetWorld());
    EXPECT_EQ(0, loop.RunOneStep());
    EXPECT_EQ(KXFALSE, loop.NeedRedraw());

    EXPECT_EQ(KXFALSE, loop.InitializeOneStep(NoCatalogue()));
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
    EXPECT_EQ(1, loop.GetNumRunMode());
    EXPECT_NE(nullptr, loop.GetWorld());
    EXPECT_EQ(nullptr, loop.GetOption());
}

// Five steps, each returning KXFALSE, then KXTRUE for good; the options exist from step 3.
// Step 0 starts from a freed run loop, so its trace shows the eight lines of Free.
TEST(WzRunLoopLife, InitializationRunsFiveStepsThenReportsDone)
{
    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    std::vector<KXBOOL> results;
    std::vector<bool> haveOption;
    for (int i = 0; i < 7; ++i) {
        results.push_back(loop.InitializeOneStep(NoCatalogue()));
        haveOption.push_back(loop.GetOption() != nullptr);
    }
    EXPECT_EQ((std::vector<KXBOOL>{KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXTRUE, KXTRUE}), results);
    EXPECT_EQ((std::vector<bool>{false, false, false, true, true, true, true}), haveOption);
    EXPECT_EQ("Free 1\nFree 2\nFree 3\nFree 4\nFree 5\nFree 6\nFree 7\nFree 8\n"
              "Loading Airplane Templates (aircraft/air*.lst)\n"
              "Loading Ground-object Templates (ground/gro*.lst)\n"
              "Loading Field Templates (scenery/sce*.lst)\n",
              output.Take());

    loop.Free();
    EXPECT_EQ("Free 1\nFree 2\nFree 3\nFree 4\nFree 5\nFree 6\nFree 7\nFree 8\n", output.Take());
    EXPECT_EQ(nullptr, loop.GetWorld());
    EXPECT_EQ(nullptr, loop.GetOption());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());  // Free leaves the stack
}

// The constructor with an option reads the catalogue of the program directory; the sample
// data of the repository is one, with its two title pictures.
TEST(WzRunLoopLife, TheCatalogueComesFromTheProgramDirectory)
{
    TestConfigDir config;
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    KxRecordingOutput output;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = KXTRUE;
    opt.groundFromProgramDir = KXTRUE;
    opt.fieldFromProgramDir = KXTRUE;
    {
        WzRunLoop loop(opt);
        ASSERT_NE(nullptr, loop.GetWorld());
        EXPECT_NE(nullptr, loop.GetWorld()->FindAirplaneTemplate("F-18E_SUPERHORNET"));
        EXPECT_NE(nullptr, loop.GetWorld()->FindFieldTemplate("AOMORI"));
        EXPECT_GT(loop.GetWorld()->GetNumGroundTemplate(), 0);
        EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
        EXPECT_EQ(KXTRUE, loop.InitializeOneStep(opt));
    }
    EXPECT_EQ(0, chdir(cwd));
}

// The stack as a table: each row is one operation and what the stack looks like after it.
TEST_F(RunLoopTest, RunModeStack)
{
    enum OP { CHANGE, PUSH, POP, STEP, TAKEOFF };
    const struct {
        OP op;
        int mode;    // of CHANGE and TAKEOFF
        int result;  // of STEP
        int topMode, topCounter, depth;
        const char *what;
    } rows[] = {
        {STEP, 0, 1, 1, 1, 1, "a menu step counts"},
        {STEP, 0, 1, 1, 2, 1, "and counts again"},
        {PUSH, 0, 0, 1, 2, 2, "a push copies mode and counter"},
        {CHANGE, 1, 0, 1, 0, 2, "the new top starts at 0"},
        {STEP, 0, 1, 1, 1, 2, "the top counts alone"},
        {POP, 0, 0, 1, 2, 1, "the pushed mode comes back with its counter"},
        {CHANGE, 3, 0, 3, 0, 1, "a change keeps the depth"},
        {STEP, 0, 1, 1, 0, 1, "a regular flight with no flight in the world ends at once: the menu, uncounted"},
        {TAKEOFF, 4, 0, 4, 0, 1, "take-off changes the mode"},
        {STEP, 0, 1, 1, 0, 1, "a mode without a step here falls back to the menu, uncounted"},
        {CHANGE, 99, 0, 99, 0, 1, "any mode can be put on top"},
        {STEP, 0, 0, 1, 0, 1, "an undefined mode ends the program and leaves the menu"},
        {POP, 0, 0, 0, 0, 0, "the only entry popped empties the stack"},
        {STEP, 0, 0, 0, 0, 0, "an empty stack ends the program"},
        {POP, 0, 0, 0, 0, 0, "popping an empty stack does nothing"},
        {PUSH, 0, 0, 0, 0, 0, "pushing an empty stack does nothing"},
        {CHANGE, 1, 0, 1, 0, 1, "a change on an empty stack makes one entry"},
    };
    EXPECT_EQ(1, loop.GetNumRunMode());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
    EXPECT_EQ(0, loop.GetCurrentRunModeCounter());
    for (const auto &row : rows) {
        int result = 0;
        switch (row.op) {
        case CHANGE:
            loop.ChangeRunMode(row.mode);
            break;
        case PUSH:
            loop.PushRunMode();
            break;
        case POP:
            loop.PopRunMode();
            break;
        case STEP:
            result = loop.RunOneStep();
            EXPECT_EQ(row.result, result) << row.what;
            break;
        case TAKEOFF:
            loop.TakeOff(row.mode);
            break;
        }
        EXPECT_EQ(row.topMode, loop.GetCurrentRunMode()) << row.what;
        EXPECT_EQ(row.topCounter, loop.GetCurrentRunModeCounter()) << row.what;
        EXPECT_EQ(row.depth, loop.GetNumRunMode()) << row.what;
    }
}

// A change of run mode throws away the keys typed before it; push and pop keep them.
TEST_F(RunLoopTest, ChangingTheRunModeFlushesTheKeyboard)
{
    WzPushKey(WZKEY_A);
    WzPushKey(WZKEY_B);
    loop.PushRunMode();
    loop.PopRunMode();
    EXPECT_EQ(WZKEY_A, WzInkey());
    WzPushKey(WZKEY_C);
    loop.ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    EXPECT_EQ(0, WzInkey());
}

TEST_F(RunLoopTest, TheMainCanvasPointsBackToItsRunLoop)
{
    RunLoopTestCanvas canvas;
    EXPECT_EQ(nullptr, canvas.GetRunLoop());
    loop.SetMainCanvas(&canvas);
    EXPECT_EQ(&canvas, loop.GetCanvas());
    ASSERT_EQ(static_cast<WzRunLoopControl *>(&loop), canvas.GetRunLoop());

    // What the canvas asks through its back pointer reaches this run loop.
    loop.PushRunMode();
    canvas.GetRunLoop()->PopRunMode();
    EXPECT_EQ(1, loop.GetNumRunMode());
    canvas.GetRunLoop()->SetTerminateFlag(KXTRUE);
    EXPECT_EQ(0, loop.RunOneStep());
    loop.SetMainCanvas(nullptr);
}

// An undefined mode on top: back to the menu, one message box on the canvas, the end.
TEST_F(RunLoopTest, AnUndefinedRunModeEndsTheProgramAfterAMessageBox)
{
    // Without a canvas the message box is dropped.
    loop.ChangeRunMode(0);
    EXPECT_EQ(0, loop.RunOneStep());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());

    RunLoopTestCanvas canvas;
    loop.SetMainCanvas(&canvas);
    loop.ChangeRunMode(8);
    EXPECT_EQ(0, loop.RunOneStep());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
    auto *box = dynamic_cast<WzGuiMessageBoxDialog *>(canvas.GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(KXTRUE, box->IsSelfDestructive());
    EXPECT_EQ(nullptr, box->GetCancelButton());
    EXPECT_EQ(std::wstring(L"ENTERED UNDEFINED RUN MODE"), std::wstring(box->GetMessageItem()->GetWText().Txt()));
    EXPECT_EQ(std::wstring(L"OK"), std::wstring(box->GetOkButton()->GetLabel().Txt()));

    // Closed, the box is the canvas's to delete.
    box->CloseModalDialog(0);
    canvas.Interval();
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    loop.SetMainCanvas(nullptr);
}

TEST_F(RunLoopTest, FlyingAndRedrawByMode)
{
    const struct {
        int mode;
        KXBOOL flying, needRedraw;
    } cases[] = {
        {1, KXFALSE, KXFALSE}, {2, KXFALSE, KXTRUE}, {3, KXTRUE, KXTRUE}, {4, KXTRUE, KXTRUE}, {5, KXFALSE, KXTRUE}, {6, KXFALSE, KXTRUE}, {7, KXFALSE, KXTRUE},
    };
    RunLoopTestCanvas canvas;
    loop.SetMainCanvas(&canvas);
    for (const auto &c : cases) {
        loop.ChangeRunMode(c.mode);
        canvas.SetNeedRedraw(KXFALSE);
        loop.Draw();  // clears the run loop's own flag; draws nothing in a mode's first step
        EXPECT_EQ(c.flying, loop.Flying()) << c.mode;
        EXPECT_EQ(KXFALSE, loop.NetReady()) << c.mode;
        EXPECT_EQ(c.needRedraw, loop.NeedRedraw()) << c.mode;
    }
    // The menu redraws when the run loop or the canvas asks.
    loop.ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    loop.SetNeedRedraw(KXTRUE);
    EXPECT_EQ(KXTRUE, loop.NeedRedraw());
    loop.Draw();
    EXPECT_EQ(KXFALSE, loop.NeedRedraw());
    canvas.SetNeedRedraw(KXTRUE);
    EXPECT_EQ(KXTRUE, loop.NeedRedraw());
    loop.SetMainCanvas(nullptr);
}

// The options each mode draws its frames with: a demonstration's caption, a replay's clock;
// no mode shows the time markers.
TEST_F(RunLoopTest, EachRunModeMakesItsFrameOptions)
{
    const struct {
        int mode;
        KXBOOL demoMode, showClock;
    } cases[] = {
        {WzRunLoop::KXRUNMODE_MENU, KXFALSE, KXFALSE},           {WzRunLoop::KXRUNMODE_FLY_REGULAR, KXFALSE, KXFALSE},
        {WzRunLoop::KXRUNMODE_FLY_DEMOMODE, KXTRUE, KXFALSE},    {WzRunLoop::KXRUNMODE_REPLAYRECORD, KXFALSE, KXTRUE},
        {WzRunLoop::KXRUNMODE_FLY_CLIENTMODE, KXFALSE, KXFALSE}, {WzRunLoop::KXRUNMODE_FLY_SERVERMODE, KXFALSE, KXFALSE},
    };
    for (const auto &c : cases) {
        loop.ChangeRunMode(c.mode);
        const WzFrameOptions options = loop.GetFrameOptions();
        EXPECT_EQ(c.demoMode, options.demoMode) << WzRunLoop::RunModeToString(c.mode);
        EXPECT_EQ(c.showClock, options.showClock) << WzRunLoop::RunModeToString(c.mode);
        EXPECT_EQ(KXFALSE, options.showTimeMarker) << WzRunLoop::RunModeToString(c.mode);
    }
}

TEST_F(RunLoopTest, TheCommandLineIsKeptAsACopy)
{
    WzCommandParameter param;
    param.autoExit = KXTRUE;
    param.scriptFile.Set(L"/tmp/a script.txt");
    loop.SetCommandParameter(param);
    param.scriptFile.Set(L"changed");
    EXPECT_EQ(KXTRUE, loop.GetCommandParameter().autoExit);
    EXPECT_EQ(std::wstring(L"/tmp/a script.txt"), std::wstring(loop.GetCommandParameter().scriptFile.Txt()));
}

// The menu step: the canvas's own work first, then its input; the first step in the menu
// removes the dialogs that are not permanent.
TEST_F(RunLoopTest, MenuStepFeedsTheCanvas)
{
    RunLoopTestCanvas canvas;
    WzGuiDialog permanent, passing, later;
    permanent.SetIsPermanent(KXTRUE);
    canvas.AddDialog(&permanent);
    canvas.AddDialog(&passing);
    loop.SetMainCanvas(&canvas);
    canvas.SetActiveDialog(nullptr);

    WzPushKey(WZKEY_A);
    WzPushChar('x');
    WzPushChar('y');
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ("interval;key 12 shift 0 ctrl 0 alt 0;char 120;char 121;", canvas.journal);
    ASSERT_EQ(1, canvas.GetNumDialog());
    EXPECT_EQ(&permanent, canvas.GetDialog(0));

    // Later steps leave the dialogs alone.
    canvas.AddDialog(&later);
    canvas.SetActiveDialog(nullptr);
    canvas.journal.clear();
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ("interval;", canvas.journal);
    EXPECT_EQ(2, canvas.GetNumDialog());

    // Each entry into the menu is a first step again.
    loop.ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ(1, canvas.GetNumDialog());
    canvas.RemoveDialogAll();
    loop.SetMainCanvas(nullptr);
}

// With auto-exit the first menu step without a modal dialog ends the program itself.
TEST_F(RunLoopTest, AutoExitWaitsForTheModalDialogs)
{
    RunLoopTestCanvas canvas;
    WzGuiDialog modal;
    loop.SetMainCanvas(&canvas);
    loop.SetAutoExit(KXTRUE);
    canvas.AttachModalDialog(&modal);
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ(1, loop.RunOneStep());
    canvas.DetachModalDialog();
    EXPECT_EQ(0, loop.RunOneStep());
    loop.SetMainCanvas(nullptr);
}

// The menu step rests 25 ms without using the processor.
TEST_F(RunLoopTest, AnIdleMenuRests)
{
    RunLoopTestCanvas canvas;
    loop.SetMainCanvas(&canvas);
    const int steps = 8;
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        ASSERT_EQ(1, loop.RunOneStep());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    const double cpu = (double)(cpu1.tv_sec - cpu0.tv_sec) + (double)(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
    EXPECT_GE(wall, steps * 0.025);
    EXPECT_LT(cpu, wall / 4.0) << "cpu " << cpu << " s over " << wall << " s";
    loop.SetMainCanvas(nullptr);
}

TEST(WzRunLoopMenu, ChangeBitmapColorRecoloursOnlyOpaquePixels)
{
    KxBitmap bmp;
    ASSERT_EQ(KXOK, bmp.PrepareBitmap(3, 1));
    bmp.SetRGBA(0, 0, 10, 20, 30, 255);
    bmp.SetRGBA(1, 0, 10, 20, 30, 254);
    bmp.SetRGBA(2, 0, 10, 20, 30, 0);
    KxColor col;
    col.SetIntRGBA(255, 0, 128, 0);
    WzRunLoop::ChangeBitmapColor(bmp, col);
    const unsigned char expect[3][4] = {{255, 0, 128, 255}, {10, 20, 30, 254}, {10, 20, 30, 0}};
    for (int x = 0; x < 3; ++x) {
        const unsigned char *pix = bmp.GetRGBAPixelPointer(x, 0);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(expect[x][c], pix[c]) << "pixel " << x << " channel " << c;
        }
    }
}

// The run loop draws a running flight with its mode's options: a demonstration with its
// caption in the text column, a replay with the clock at the top right, a regular flight
// with neither.
TEST(WzRunLoopFlight, EachFlyingModeDrawsTheFlightWithItsOptions)
{
    subWindowManager = WzSubWindowManager();
    WzSetWindowSizeWithoutWindow(800, 600);
    RecordingDrawingMaker drawings;  // the flight's drawing records its frames
    SimulationFixture fixture;
    KxRecordingOutput output;  // the run loop's and the flight's progress lines
    WzRunLoop loop;
    WzWorld &world = *loop.GetWorld();
    ASSERT_EQ(KXOK, world.PrepareSimulation());
    WzSimulation &sim = *world.GetSimulation();
    ASSERT_NE(nullptr, sim.GetDrawing());
    sim.GetConfig().zbuffQuality = 0;
    ASSERT_NE(nullptr, fixture.AddAirplane(sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "", 0, KXTRUE));
    loop.ChangeSimulationState(WZSIMSTATE_RUN);
    const struct {
        int mode;
        bool caption, clock;
    } cases[] = {
        {WzRunLoop::KXRUNMODE_FLY_REGULAR, false, false},
        {WzRunLoop::KXRUNMODE_FLY_DEMOMODE, true, false},
        {WzRunLoop::KXRUNMODE_REPLAYRECORD, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(WzRunLoop::RunModeToString(c.mode));
        loop.ChangeRunMode(c.mode);
        drawings.device.Clear();
        loop.Draw();
        EXPECT_EQ(1, drawings.device.Count("Swap"));
        EXPECT_EQ(c.caption, drawings.device.flat.FindText("KARVELON SIMULATOR: DEMONSTRATION") != nullptr);
        EXPECT_EQ(c.clock, drawings.device.flat.FindText("0.00") != nullptr);
    }
    subWindowManager = WzSubWindowManager();
    WzSetWindowSizeWithoutWindow(0, 0);
}

// A fixture flight taken off in regular flight mode: the centring screen (left with ESC), the
// preparation, frames of the running flight counted in the mode, the end on request, and
// back in the menu with the canvas told and the flight ready to replay.
TEST(WzRunLoopFlight, AFlightRunsThroughItsStatesAndEndsInTheMenu)
{
    SimulationFixture fixture;
    KxRecordingOutput output;  // the run loop's and the flight's progress lines
    WzRunLoop loop;
    RunLoopTestCanvas canvas;
    loop.SetMainCanvas(&canvas);
    WzWorld &world = *loop.GetWorld();
    ASSERT_EQ(KXOK, world.PrepareSimulation());
    WzSimulation &sim = *world.GetSimulation();
    WzAirplane *player = fixture.AddAirplane(sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "", 0, KXTRUE);
    ASSERT_NE(nullptr, player);
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }

    loop.ChangeSimulationState(WZSIMSTATE_DONE);
    loop.TakeOff(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    EXPECT_EQ(WZSIMSTATE_CENTERJOYSTICK, loop.GetSimulationState());
    const struct {
        const char *what;
        bool escape;  // ESC typed before the step
        bool terminate;
        WZSIMULATIONSTATE state;  // after the step
        int runMode, counter;
    } steps[] = {
        {"the centring screen shows", false, false, WZSIMSTATE_CENTERJOYSTICK, 3, 1},
        {"ESC leaves it", true, false, WZSIMSTATE_PREPARE, 3, 2},
        {"the flight is prepared", false, false, WZSIMSTATE_RUN, 3, 3},
        {"a frame of the flight", false, false, WZSIMSTATE_RUN, 3, 4},
        {"the end is asked for", false, true, WZSIMSTATE_CONTINUEDIALOG, 3, 5},
        {"no going on without the continue dialog", false, false, WZSIMSTATE_END, 3, 6},
        {"the flight ends: back in the menu, uncounted", false, false, WZSIMSTATE_DONE, 1, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.escape) {
            WzPushKey(WZKEY_ESC);
        }
        if (step.terminate) {
            sim.SetTerminate(KXTRUE);
        }
        EXPECT_EQ("", canvas.journal);
        ASSERT_EQ(1, loop.RunOneStep());
        EXPECT_EQ(step.state, loop.GetSimulationState());
        EXPECT_EQ(step.runMode, loop.GetCurrentRunMode());
        EXPECT_EQ(step.counter, loop.GetCurrentRunModeCounter());
    }
    EXPECT_GT(sim.CurrentTime(), 0.0);
    EXPECT_EQ("end flight 3;", canvas.journal);
    EXPECT_EQ(&sim, world.GetSimulation()) << "the flight stays for replay and saving";
    EXPECT_EQ(KXTRUE, player->isPlayingRecord);
    loop.SetMainCanvas(nullptr);
}

// Only a regular flight whose player's airplane is under the training pilot reports the
// training's end, before the flight's end.
TEST(WzRunLoopFlight, TheEndOfARegularFlightUnderTheTrainingPilotReportsTheTraining)
{
    const struct {
        bool trainingPilot;
        int runMode;
        const char *journal;
    } cases[] = {
        {false, WzRunLoop::KXRUNMODE_FLY_REGULAR, "end flight 3;"},
        {true, WzRunLoop::KXRUNMODE_FLY_REGULAR, "end training;end flight 3;"},
        {true, WzRunLoop::KXRUNMODE_FLY_DEMOMODE, "end flight 4;"},
    };
    for (const auto &c : cases) {
        SimulationFixture fixture;
        KxRecordingOutput output;
        WzRunLoop loop;
        RunLoopTestCanvas canvas;
        loop.SetMainCanvas(&canvas);
        WzWorld &world = *loop.GetWorld();
        ASSERT_EQ(KXOK, world.PrepareSimulation());
        WzAirplane *player = fixture.AddAirplane(*world.GetSimulation(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "", 0, KXTRUE);
        ASSERT_NE(nullptr, player);
        if (c.trainingPilot) {
            ASSERT_EQ(KXOK, player->SetAutopilot(WzAutoTestPilot::Create()));
        }
        loop.ChangeRunMode(c.runMode);
        loop.EndSimulationMode();
        EXPECT_EQ(c.journal, canvas.journal) << c.runMode << " " << c.trainingPilot;
        loop.SetMainCanvas(nullptr);
    }
}

}  // namespace
