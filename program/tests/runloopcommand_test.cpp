#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguidialog.h"
#include "program/tests/script_support.h"
#include "program/wzrunloop.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

using ::testing::ExitedWithCode;

// A flown flight: the player's TEST_JET took off (flying at 0 s) and stood on the ground at 1 s.
const char *const flownFlight = "KRVVERSI 20180930\n"
                                "AIRPLANE TEST_JET TRUE\n"
                                "NUMRECOR 2 2\n"
                                "0.0\n"
                                "0.0 100.0 0.0 0 0 0 1\n"
                                "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                "1.0\n"
                                "0.0 0.0 50.0 0 0 0 1\n"
                                "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

// A run loop whose world holds the fixture's catalogue (read from the fixture's program
// directory, the working directory), in menu mode with a recording canvas.
class RunLoopCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void SetUp() override
    {
        KxRecordingOutput quiet;  // the run loop's and the flights' progress lines
        runLoop = std::make_shared<WzRunLoop>();
        runLoop->SetMainCanvas(&canvas);
        runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
        fixture.Dirs().Write("prog/flown.krv", flownFlight);
        homeBefore = getenv("HOME") != nullptr ? getenv("HOME") : "";
        setenv("HOME", fixture.Dirs().Path("user").c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", homeBefore.c_str(), 1);
        KxRecordingOutput quiet;
        runLoop->SetMainCanvas(nullptr);
        runLoop.reset();
    }
    WzWorld &World(void) { return *runLoop->GetWorld(); }

    SimulationFixture fixture;
    ScriptCanvas canvas;
    std::shared_ptr<WzRunLoop> runLoop;
    std::string homeBefore;
};

TEST_F(RunLoopCommandTest, GuiCommandGoesToTheCanvasInTheMenuFlyingAndReplayModes)
{
    runLoop->ProcessGuiCommand("CLICK main/ok");
    runLoop->ProcessGuiCommand(nullptr);
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    runLoop->ProcessGuiCommand("CLICK flying");
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_REPLAYRECORD);
    runLoop->ProcessGuiCommand("CLICK replaying");
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_DEMOMODE);
    runLoop->ProcessGuiCommand("CLICK other");
    EXPECT_EQ((std::vector<std::string>{"CLICK main/ok", "", "CLICK flying", "CLICK replaying"}), canvas.commands);
}

// "$replayDialog" is the replay's dialog while the replay runs; a replay that ended, or a
// flight without one, answers "Target [$replayDialog] not found.".
TEST_F(RunLoopCommandTest, ReplayDialogTargetReachesTheReplaysDialog)
{
    WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
    KxRecordingOutput out;
    runLoop->ProcessFileCommand("OPEN flown.krv");
    ASSERT_NE(nullptr, World().GetSimulation());
    runLoop->ProcessGuiCommand("CLICK $replayDialog capture");
    EXPECT_NE(std::string::npos, out.Take().find("Target [$replayDialog] not found."));

    runLoop->StartReplayRecord(KXFALSE);
    ASSERT_EQ(WzRunLoop::KXRUNMODE_REPLAYRECORD, runLoop->GetCurrentRunMode());
    runLoop->RunOneStep();  // prepared: the dialog made
    WzSimulation *sim = World().GetSimulation();
    ASSERT_NE(nullptr, sim->GetReplay().GetReplayDialog());
    sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
    sim->SetClock(0.5);
    out.Take();
    runLoop->ProcessGuiCommand("CLICK $replayDialog capture");
    runLoop->ProcessGuiCommand("CLICK $replayDialog resume");
    runLoop->ProcessGuiCommand("CLICK $replayDialog confirmResume");
    EXPECT_EQ(std::string::npos, out.Take().find("not found")) << "every item reached";
    EXPECT_EQ(KXTRUE, sim->GetReplay().GetReplayDialog()->IsResumeRequested());
    runLoop->ProcessGuiCommand("CLICK $replayDialog nosuch");
    EXPECT_NE(std::string::npos, out.Take().find("Item [nosuch] not found."));

    sim->SetTerminate(KXTRUE);
    for (int i = 0; i < 10 && runLoop->GetCurrentRunMode() == WzRunLoop::KXRUNMODE_REPLAYRECORD; ++i) {
        runLoop->RunOneStep();
    }
    ASSERT_EQ(WzRunLoop::KXRUNMODE_MENU, runLoop->GetCurrentRunMode()) << "the replay ended";
    out.Take();
    runLoop->ProcessGuiCommand("CLICK $replayDialog capture");
    EXPECT_NE(std::string::npos, out.Take().find("Target [$replayDialog] not found."));
    WzInFlightDialogMaker::maker.Register(nullptr);
}

// A script's click on a disabled button ends the script, as the click would do nothing;
// a missing item is only reported, and an enabled button is clicked.
TEST_F(RunLoopCommandTest, GuiClickOnADisabledItemIsAScriptError)
{
    WzGuiDialog dialog;
    dialog.SetIdent("dlg");
    WzGuiButton *off = dialog.AddTextButton(dialog.MakeIdent("off"), 0, WZGUIBUTTONTYPE_PUSH, "Off", KXTRUE);
    WzGuiButton *on = dialog.AddTextButton(dialog.MakeIdent("on"), 0, WZGUIBUTTONTYPE_PUSH, "On", KXTRUE);
    off->Disable();
    ASSERT_EQ(KXOK, canvas.AddDialog(&dialog));
    {
        KxRecordingOutput out;
        runLoop->ProcessGuiCommand("CLICK dlg nosuch");
        runLoop->ProcessGuiCommand("CLICK dlg on");
        EXPECT_NE(std::string::npos, out.Take().find("Item [nosuch] not found."));
    }
    EXPECT_EQ(on, dialog.GetClickedItem());
    EXPECT_EXIT(
        {
            runLoop->ProcessGuiCommand("CLICK dlg off");
            fprintf(stderr, "still running\n");
        },
        ExitedWithCode(1), "SCRIPT ERROR!\n  GUI: The item is disabled.\n  CMD: CLICK dlg off\n");
    canvas.RemoveDialogAll();
}

// OPEN reads the flight (any letter case, "~/" below the home directory), SAVE and SAVEAS
// write it whole, and the assertion reads the player's final state from what was loaded.
TEST_F(RunLoopCommandTest, OpenSaveAndFinalState)
{
    KxRecordingOutput output;
    runLoop->ProcessFileCommand("open flown.krv");
    ASSERT_NE(nullptr, World().GetPlayerAirplane());
    EXPECT_EQ(WZGROUND, World().GetPlayerAirplane()->GetFinalState());
    for (const char *holds : {"FINALSTATE WZGROUND", "finalstate,wzground", "FinalState Ground"}) {
        runLoop->ProcessAssertCommand(holds);  // returns: the assertion holds
    }

    runLoop->ProcessFileCommand("SAVE ~/saved.krv");
    runLoop->ProcessFileCommand("SAVEAS,~/savedas.krv");
    for (const char *name : {"user/saved.krv", "user/savedas.krv"}) {
        std::ifstream in(fixture.Dirs().Path(name));
        ASSERT_TRUE(in.good()) << name;
        std::string first;
        std::getline(in, first);
        EXPECT_EQ("KRVVERSI 20180930", first) << name;
    }
    World().TerminateSimulation();
    ASSERT_EQ(nullptr, World().GetPlayerAirplane());
    runLoop->ProcessFileCommand("OPEN ~/saved.krv");
    ASSERT_NE(nullptr, World().GetPlayerAirplane());
    runLoop->ProcessAssertCommand("FINALSTATE WZGROUND");
    EXPECT_EQ("", output.Text(KXSTDERR));
}

// Assertions that do not hold, and file commands that cannot do their work, end the process
// with status 1 and say why on the standard error.
TEST_F(RunLoopCommandTest, FailuresEndTheProcessWithStatusOne)
{
    const struct {
        bool file;  // a file command, else an assertion
        bool load;  // the flown flight loaded first
        const char *cmd;
        const char *message;  // a regular expression of the standard error
    } cases[] = {
        {false, true, "FINALSTATE", "ProcessAssertCommand\n  Fatal Error: Too few arguments.\n  CMD: FINALSTATE\n"},
        {false, true, nullptr, "ProcessAssertCommand\n  Fatal Error: Too few arguments.\n  CMD: \n"},
        {false, true, "FINALSTATE WZDEAD", "ACTUAL FINALSTATE=GROUND\nProcessAssertCommand\n  Assertion Error.\n  CMD: FINALSTATE WZDEAD\n"},
        {false, true, "FINALSTATE GROUNDED", "ACTUAL FINALSTATE=GROUND\n"},
        {false, true, "LANDED YES", "ProcessAssertCommand\n  Assertion Error.\n  CMD: LANDED YES\n"},
        {false, false, "FINALSTATE WZFLYING", "^ProcessAssertCommand\n  Assertion Error.\n  CMD: FINALSTATE WZFLYING\n"},  // no player airplane
        {true, false, "OPEN no_such.krv", "SCRIPT ERROR!\n  FILE: Could not load the flight file.\n  CMD: OPEN no_such.krv\n"},
        {true, false, "OPEN", "SCRIPT ERROR!\n  FILE: The file command needs a file name.\n"},
        {true, false, "DELETE flown.krv", "SCRIPT ERROR!\n  FILE: Unknown file command"},
        {true, false, "", "SCRIPT ERROR!\n  FILE: No file command.\n"},
        {true, false, "SAVE ~/nothing.krv", "SCRIPT ERROR!\n  FILE: Could not save the flight file.\n"},  // no flight to save
        {true, true, "SAVE /no_such_dir/x.krv", "SCRIPT ERROR!\n  FILE: Could not save the flight file.\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                KxRecordingOutput *quiet = new KxRecordingOutput;
                if (c.load) {
                    runLoop->ProcessFileCommand("OPEN flown.krv");
                }
                delete quiet;
                if (c.file) {
                    runLoop->ProcessFileCommand(c.cmd);
                } else {
                    runLoop->ProcessAssertCommand(c.cmd);
                }
                fprintf(stderr, "still running\n");
            },
            ExitedWithCode(1), c.message)
            << (c.cmd != nullptr ? c.cmd : "(null)");
    }
}

// A file command needs the menu with no modal dialog: anywhere else it is a script error,
// and the file is not read.
TEST_F(RunLoopCommandTest, FileCommandOutsideTheIdleMenuIsAScriptError)
{
    const char *const message = "SCRIPT ERROR!\n  FILE: File commands run only in the menu with no modal dialog open";
    EXPECT_EXIT(
        {
            WzGuiDialog dialog;
            canvas.AttachModalDialog(&dialog);
            runLoop->ProcessFileCommand("OPEN flown.krv");
        },
        ExitedWithCode(1), message);
    EXPECT_EXIT(
        {
            runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_REPLAYRECORD);
            runLoop->ProcessFileCommand("OPEN flown.krv");
        },
        ExitedWithCode(1), message);
}

// AUTOPILOT $PLAYER with a pilot's word hands the player's airplane to that pilot, in any
// letter case; a flight command outside a flight, without a pilot or with a word that makes
// none is a script error.
TEST_F(RunLoopCommandTest, FlightCommandSetsThePlayersPilot)
{
    {
        KxRecordingOutput quiet;
        runLoop->ProcessFileCommand("OPEN flown.krv");
    }
    ASSERT_NE(nullptr, World().GetPlayerAirplane());
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    runLoop->ProcessFlightCommand("autopilot $PLAYER Circle");
    const WzAutopilot *pilot = World().GetPlayerAirplane()->GetAutopilot();
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(WzAutopilot::TYPE_GOTOPOSITION, pilot->Type());
    runLoop->ProcessFlightCommand("AUTOPILOT,$PLAYER,STRAIGHT");
    EXPECT_NE(pilot, World().GetPlayerAirplane()->GetAutopilot());
    EXPECT_EQ(1, World().GetPlayerAirplane()->GetNumAutopilot());

    const struct {
        bool flying;
        const char *cmd;
        const char *message;
    } cases[] = {
        {false, "AUTOPILOT $PLAYER CIRCLE", "SCRIPT ERROR!\n  FLIGHTCMD: Flight commands run only while a flight runs.\n"},
        {true, "AUTOPILOT $PLAYER", "SCRIPT ERROR!\n  FLIGHTCMD: Unknown flight command"},
        {true, "AUTOPILOT $WINGMAN CIRCLE", "SCRIPT ERROR!\n  FLIGHTCMD: Unknown flight command"},
        {true, "AUTOPILOT $PLAYER LOOP", "SCRIPT ERROR!\n  FLIGHTCMD: Unknown computer pilot"},
        {true, nullptr, "SCRIPT ERROR!\n  FLIGHTCMD: Unknown flight command"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                runLoop->ChangeRunMode(c.flying ? WzRunLoop::KXRUNMODE_FLY_REGULAR : WzRunLoop::KXRUNMODE_MENU);
                runLoop->ProcessFlightCommand(c.cmd);
                fprintf(stderr, "still running\n");
            },
            ExitedWithCode(1), c.message)
            << (c.cmd != nullptr ? c.cmd : "(null)");
    }
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
}

// A button function's name is carried out by the flight as the script's command while the
// player flies (run modes 3 and 4); in the menu and a replay the line is ignored. While
// flying, a name that matches no function is a script error.
TEST_F(RunLoopCommandTest, ButtonFunctionActsOnTheFlightWhileFlying)
{
    {
        KxRecordingOutput quiet;
        runLoop->ProcessFileCommand("OPEN flown.krv");
    }
    WzSimulation *sim = World().GetSimulation();
    ASSERT_NE(nullptr, sim);
    const struct {
        int runMode;
        KXBOOL paused;  // after PAUSESIMULATION
    } cases[] = {
        {WzRunLoop::KXRUNMODE_MENU, KXFALSE},
        {WzRunLoop::KXRUNMODE_REPLAYRECORD, KXFALSE},
        {WzRunLoop::KXRUNMODE_FLY_REGULAR, KXTRUE},
        {WzRunLoop::KXRUNMODE_FLY_DEMOMODE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(WzRunLoop::RunModeToString(c.runMode));
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_SCRIPT);
        if (sim->Paused() == KXTRUE) {
            sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_SCRIPT);
        }
        ASSERT_EQ(KXFALSE, sim->Paused());
        runLoop->ChangeRunMode(c.runMode);
        runLoop->ProcessButtonFunction("PAUSESIMULATION");
        EXPECT_EQ(c.paused, sim->Paused());
    }

    for (const char *cmd : {"NOSUCHFUNCTION", "PAUSESIMULATION PAUSESIMULATION", ""}) {
        runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
        runLoop->ProcessButtonFunction(cmd);  // ignored, the process goes on
        EXPECT_EXIT(
            {
                runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_REGULAR);
                runLoop->ProcessButtonFunction(cmd);
                fprintf(stderr, "still running\n");
            },
            ExitedWithCode(1), std::string("SCRIPT ERROR!\n  BTNFUNC: Unknown button function.\n  CMD: ") + cmd + "\n")
            << cmd;
    }
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
}

}  // namespace
