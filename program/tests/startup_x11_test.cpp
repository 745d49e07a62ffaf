// karvelon's application object started in a window the way the program's main loop does:
// one start-up step a pass with its "Initialization Counter" line and the console drawn,
// the script and the command line handed over, the first launch recorded (and detected by
// the next start), the lists and the free flight of the command line, the menu mode, then
// the teardown in order with the flight saved.

#include "platform/tests/x11_support.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "menu/wzguifirstdialogclass.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "menu/wzguisupportkarvelondialogclass.h"
#include "platform/wzwindow.h"
#include "program/tests/runloop_support.h"
#include "program/wzlazywindowapplication.h"
#include "program/wzrunloop.h"
#include "render/wzopengl.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

const char *const windowTitle = "Karvelon start-up test";

std::string StartupUtf8(const KxWString &text)
{
    return text.GetUTF8String().Txt();
}

std::string FirstStartRecord(int index)
{
    KxWString name;
    return WzGetFirstStartFile(name, index) != nullptr ? StartupUtf8(name) : "";
}

// The window, the program directory (runtime/) as the working directory, wzStderr captured
// (which also gives the run a user directory of its own) and the standard output recorded.
// The common directory is this test program's directory: its first-launch record is
// removed before and after.
class StartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(windowTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
    void SetUp() override
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        mkdir(StartupUtf8(WzGetUserKarvelonConfigDir()).c_str(), 0755);  // made when the user directory is found
        remove(FirstStartRecord(0).c_str());
        remove(FirstStartRecord(1).c_str());
    }
    void TearDown() override
    {
        started.clear();  // before the window closes: their canvases and run loops hold graphics
        remove(FirstStartRecord(0).c_str());
        remove(FirstStartRecord(1).c_str());
        remove(StartupUtf8(WzGetConfigFile()).c_str());
        remove(StartupUtf8(WzGetPrevFlightFile()).c_str());
    }

    // The flight settings with the no-joystick warning switched on or off (this machine has
    // no joystick for the standard control assignment).
    static void WriteWarningSwitch(KXBOOL sw)
    {
        WzFlightConfig cfg;
        cfg.noJoystickWarning = sw;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }

    // An application object with the command line read, started as main starts it.
    WzLazyWindowApplication *Start(std::vector<std::string> args)
    {
        args.insert(args.begin(), "karvelon");
        std::vector<char *> argv;
        for (std::string &a : args) {
            argv.push_back(&a[0]);
        }
        argv.push_back(nullptr);
        WzLazyWindowApplication *app = new WzLazyWindowApplication;
        started.emplace_back(app);
        EXPECT_EQ(1, app->commandParameter.RecognizeCommandParameter((int)args.size(), argv.data()));
        app->initialDir.SetUTF8String(startDir.Path().c_str());
        app->Initialize((int)args.size(), argv.data());
        return app;
    }
    // Passes of the main loop until the start-up is complete; the number of passes.
    int RunStartUp(WzLazyWindowApplication &app)
    {
        int passes = 0;
        for (; passes < 200 && !app.initialized; ++passes) {
            WzPollDevice();
            app.Interval();
            EXPECT_TRUE(app.initialized || app.NeedRedraw());  // the console every pass while starting
            if (app.NeedRedraw()) {
                app.Draw();
            }
        }
        return passes;
    }

    KxTestCwdGuard cwd;
    KxTestDir startDir;  // the directory the program was started from
    std::vector<std::unique_ptr<WzLazyWindowApplication>> started;
    WzStderrCapture errors;
    KxRecordingOutput output;
};

TEST_F(StartUp, RunsOneStepAPassThenTheMenuAndTearsDownInOrder)
{
    WriteWarningSwitch(KXFALSE);
    KxTestWriteFile(startDir.Join("start.txt"), "SLEEP:1\n\n   \nGUI:CLICK $mainMenu file/exit");
    const std::string flightFile = startDir.Join("saved.krv");
    WzLazyWindowApplication &app = *Start(
        {"-listairplane", "-liststartpos", "AOMORI", "-freeflight", "F-18E_SUPERHORNET", "AOMORI", "RW10", "-script", "start.txt", "-saveflight", flightFile});
    EXPECT_FALSE(app.initialized);
    EXPECT_EQ(0, app.initCounter);
    EXPECT_EQ(0, app.GetMinimumSleepPerInterval());

    const int passes = RunStartUp(app);
    ASSERT_TRUE(app.initialized) << output.Text();
    EXPECT_EQ(8, app.initCounter);
    const std::string text = output.Take();

    // One line a pass: 0 to 8, step 2 repeated while the catalogue is read a piece a pass.
    int counted = 0, step2 = 0;
    size_t at = 0;
    for (int step = 0, last = -1; (at = text.find("Initialization Counter ", at)) != std::string::npos; ++at) {
        step = atoi(text.c_str() + at + 23);
        EXPECT_TRUE(step == last || step == last + 1) << step << " after " << last;
        EXPECT_TRUE(step == last + 1 || step == 2) << "only step 2 runs again";
        step2 += step == 2 ? 1 : 0;
        last = step;
        ++counted;
    }
    EXPECT_EQ(passes, counted);
    EXPECT_GT(step2, 1);
    const char *const inOrder[] = {"Initialization Counter 0\n",
                                   "**** STARTING KARVELON SIMULATOR ****\n",
                                   "Initialization Counter 1\n",
                                   "Initialization Counter 5\n",
                                   "Initialization Counter 7\n",
                                   "Checking Available Title Bitmaps\n",
                                   "Preparing Joystick Polygon Model\n",
                                   "NAIR:",
                                   "AIR:F-18E_SUPERHORNET\n",
                                   "NSTP:",
                                   "STP:RW10\n",
                                   "Field:AOMORI\n",
                                   "Airplane:F-18E_SUPERHORNET\n",
                                   "Initialization Counter 8\n"};
    at = 0;
    for (const char *line : inOrder) {
        const size_t found = text.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << " in\n" << text;
        at = found;
    }
    EXPECT_EQ(std::string::npos, text.find("NFLD:")) << "not asked for";
    EXPECT_EQ(std::string::npos, text.find("Detected")) << "a first launch";
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ("KX\n", KxTestReadFile(FirstStartRecord(index))) << FirstStartRecord(index);
    }

    // The free flight taken off through the menu's fly command (its previous-flight file
    // written), with the canvas, the world and the script with every line of its file.
    ASSERT_NE(nullptr, app.runLoop);
    // The first-start dialogs over the menu, pushed above the free flight that runs once they close.
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, app.runLoop->GetCurrentRunMode());
    EXPECT_EQ(0u, KxTestReadFile(StartupUtf8(WzGetPrevFlightFile())).find("KRVVERSI "));
    EXPECT_EQ(app.runLoop->GetCanvas(), app.canvas.get());
    EXPECT_EQ(app.runLoop->GetCanvas(), static_cast<WzRunLoopGuiCanvasBase *>(app.mainCanvas));
    ASSERT_NE(nullptr, app.world);
    EXPECT_EQ(app.runLoop->GetWorld(), app.world);
    ASSERT_NE(nullptr, app.world->GetPlayerAirplane());
    EXPECT_STREQ("RW10", app.world->GetPlayerAirplane()->GetStartPos());
    EXPECT_EQ(KXTRUE, app.runLoop->GetCommandParameter().saveFlight);
    ASSERT_EQ(4, app.script.GetNumLine());
    EXPECT_STREQ("SLEEP:1", app.script.GetLine(0).Txt());
    EXPECT_STREQ("", app.script.GetLine(1).Txt());
    EXPECT_STREQ("", app.script.GetLine(2).Txt());
    EXPECT_STREQ("GUI:CLICK $mainMenu file/exit", app.script.GetLine(3).Txt());

    // A first launch: the welcome alone over the pushed run mode, nothing behind or over it;
    // closing it leaves the run mode and shows the support page in its place, alone too;
    // closing that pops the run mode.
    auto *const welcome = dynamic_cast<WzGuiFirstDialogClass *>(app.canvas->GetModalDialog());
    ASSERT_NE(nullptr, welcome);
    EXPECT_EQ(nullptr, welcome->GetModalDialog());
    EXPECT_EQ(welcome, app.canvas->GetActiveModalDialog());
    EXPECT_EQ(KXTRUE, welcome->IsSelfDestructive());
    EXPECT_EQ(2, app.runLoop->GetNumRunMode());
    ASSERT_EQ(KXOK, app.canvas->ProcessCommand(KxString("CLICK $activeModalDialog close")));
    auto *const support = dynamic_cast<WzGuiSupportKarvelonDialogClass *>(app.canvas->GetModalDialog());
    ASSERT_NE(nullptr, support);
    EXPECT_EQ(nullptr, support->GetModalDialog());
    EXPECT_EQ(support, app.canvas->GetActiveModalDialog());
    EXPECT_EQ(KXTRUE, support->IsFirstStart());
    EXPECT_EQ(KXTRUE, support->IsSelfDestructive());
    EXPECT_EQ(2, app.runLoop->GetNumRunMode());
    ASSERT_EQ(KXOK, app.canvas->ProcessCommand(KxString("CLICK $activeModalDialog close")));
    EXPECT_EQ(nullptr, app.canvas->GetActiveModalDialog());
    EXPECT_EQ(1, app.runLoop->GetNumRunMode());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_REGULAR, app.runLoop->GetCurrentRunMode());
    output.Take();

    // Running: the script's step, then the run loop's; back in the menu the run loop ends the
    // program (a flying mode leaves its flight first).
    app.Interval();
    EXPECT_NE(std::string::npos, output.Take().find("Script>>SLEEP:1\n"));
    EXPECT_FALSE(app.MustTerminate());
    app.runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    app.runLoop->SetTerminateFlag(KXTRUE);
    app.Interval();
    EXPECT_TRUE(app.MustTerminate());
    output.Take();

    app.BeforeTerminate();
    EXPECT_EQ("Closing-1\nSaved " + flightFile + "\nClosing-4\nClosing-5\nClosing-6\nClosing-9\nClosing-10\nClosing-11\n", output.Take());
    EXPECT_NE(std::string::npos, KxTestReadFile(flightFile).find("STARTPOS NA RW10\n"));
    EXPECT_EQ(nullptr, app.runLoop);
    EXPECT_EQ("", errors.Take());
}

// A flight saved at the end of one run is the flight file that the next run's -flykrv
// loads and flies.
TEST_F(StartUp, TheFlightSavedByOneRunIsLoadedByTheNext)
{
    WriteWarningSwitch(KXFALSE);
    const std::string flightFile = startDir.Join("flight.krv");
    WzLazyWindowApplication &first = *Start({"-freeflight", "F-18E_SUPERHORNET", "AOMORI", "RW10", "-saveflight", flightFile});
    RunStartUp(first);
    ASSERT_TRUE(first.initialized);
    first.BeforeTerminate();
    ASSERT_NE(std::string::npos, output.Take().find("Saved " + flightFile + "\n"));

    WzLazyWindowApplication &second = *Start({"-flykrv", flightFile});
    RunStartUp(second);
    ASSERT_TRUE(second.initialized);
    ASSERT_NE(nullptr, second.world);
    const WzAirplane *air = second.world->GetPlayerAirplane();
    ASSERT_NE(nullptr, air);
    EXPECT_STREQ("F-18E_SUPERHORNET", air->GetIdentifier());
    EXPECT_STREQ("RW10", air->GetStartPos());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_REGULAR, second.runLoop->GetCurrentRunMode());

    // What cannot start as asked is said on the standard error, and the program ends there:
    // a file that is not there, a flown flight to fly, a flight not flown yet to replay.
    auto wide = [](const std::string &name) {
        KxWString w;
        w.SetUTF8String(name.c_str());
        return w;
    };
    const std::string missing = startDir.Join("missing.krv"), flown = startDir.Join("flown.krv");
    ASSERT_EQ(KXTRUE, second.world->GetPlayerAirplane()->Record(0.0, KXTRUE));
    ASSERT_EQ(KXOK, second.world->Save(wide(flown).Txt(), wzFlightFilePrecision, 0.0));
    const struct {
        int startMode;
        std::string file, error;
    } loads[] = {
        {4, missing, "-flykrv: cannot open the flight file " + missing + " (No such file or directory).\n"},
        {100, missing, "-replayrecord: cannot open the flight file " + missing + " (No such file or directory).\n"},
        {4, flown, "-flykrv: the flight in " + flown + " has been flown already; -replayrecord replays it.\n"},
        {100, flightFile, "-replayrecord: the flight in " + flightFile + " has no flight record to replay; -flykrv flies it.\n"},
        {4, flightFile, ""},
        {100, flown, ""},
    };
    for (const auto &load : loads) {
        WzCommandParameter param;
        param.startMode = load.startMode;
        param.flightFile = wide(load.file);
        KxRecordingOutput said;
        EXPECT_EQ(load.error.empty() ? KXOK : KXERR, WzLazyWindowApplication::LoadFlightOfCommandLine(*second.world, param)) << load.error;
        EXPECT_EQ(load.error, said.Text(KXSTDERR)) << load.file;
    }
    EXPECT_EQ("", errors.Take()) << "no error box: the program ends with the message";
}

// Without a joystick and with the warning on, a free flight of the command line warns in
// the menu first (the run mode pushed under the warning) and takes off once it closes.
TEST_F(StartUp, TheFreeFlightWarnsWithoutAJoystickBeforeItTakesOff)
{
    WriteWarningSwitch(KXTRUE);
    KxTestWriteFile(FirstStartRecord(0), "KX\n");  // not a first launch: the warning alone
    WzLazyWindowApplication &app = *Start({"-freeflight", "F-18E_SUPERHORNET", "AOMORI", "RW10"});
    RunStartUp(app);
    ASSERT_TRUE(app.initialized);
    ASSERT_NE(nullptr, app.mainCanvas);
    ASSERT_NE(nullptr, dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(app.mainCanvas->GetActiveModalDialog()));
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, app.runLoop->GetCurrentRunMode());
    EXPECT_EQ(2, app.runLoop->GetNumRunMode());
    ASSERT_EQ(KXOK, app.mainCanvas->ProcessCommand(KxString("CLICK noJoystickDialog ok")));
    EXPECT_EQ(nullptr, app.mainCanvas->GetActiveModalDialog());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_REGULAR, app.runLoop->GetCurrentRunMode());
    errors.Take();
}

// -endurance and -intercept take off at once (the interception after its goal); with
// -autoexit the menu that the end of the flight brings back ends the program, without it the
// menu stays. One that names what the catalogue lacks stays in the menu and says so.
TEST_F(StartUp, TheCommandLinesMissionsTakeOffAndAutoExitEndsTheProgramAfterThem)
{
    WriteWarningSwitch(KXFALSE);
    KxTestWriteFile(FirstStartRecord(0), "KX\n");
    const struct {
        std::vector<std::string> args;
        std::string flight;
        bool goal;
    } missions[] = {
        {{"-endurance", "F-18E_SUPERHORNET", "AOMORI", "9", "0", "1"}, "ENDURANCE; no goal; NORTH10000_01 NORTH10000_02 NORTH10000_03", false},
        {{"-intercept", "F-16_FIGHTING_FALCON", "AOMORI", "1", "0", "1", "0", "9", "-3"}, "INTERCEPT; goal; RW10", true},
    };
    for (const auto &m : missions) {
        for (bool autoExit : {true, false}) {
            SCOPED_TRACE(m.args[0] + (autoExit ? " -autoexit" : ""));
            std::vector<std::string> args = m.args;
            if (autoExit) {
                args.push_back("-autoexit");
            }
            WzLazyWindowApplication &app = *Start(args);
            RunStartUp(app);
            ASSERT_TRUE(app.initialized);
            EXPECT_EQ(m.flight, DescribeMissionFlight(*app.runLoop->GetWorld()));
            if (m.goal) {
                EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, app.runLoop->GetCurrentRunMode()) << "the goal first";
                ASSERT_EQ(KXOK, app.mainCanvas->ProcessCommand(KxString("CLICK simInfo ok")));
            }
            EXPECT_EQ(nullptr, app.mainCanvas->GetActiveModalDialog());
            EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_REGULAR, app.runLoop->GetCurrentRunMode());

            // Back in the menu without a dialog, as after the flight.
            app.runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
            int result = 1;
            for (int i = 0; i < 3 && result == 1; ++i) {
                result = app.runLoop->RunOneStep();
            }
            EXPECT_EQ(autoExit ? 0 : 1, result);
        }
    }
    errors.Take();

    // A mission whose airplane type or field is not in the catalogue is not flown: the menu,
    // and the user is told which.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"-endurance", "NO_SUCH_JET", "AOMORI", "1", "1", "1"}, "-endurance: no airplane type NO_SUCH_JET was found.\n"},
        {{"-endurance", "F-18E_SUPERHORNET", "NO_SUCH_FIELD", "1", "1", "1"}, "-endurance: no field NO_SUCH_FIELD was found.\n"},
        {{"-intercept", "F-16_FIGHTING_FALCON", "NO_SUCH_FIELD", "1", "0", "1", "0", "9", "-3"}, "-intercept: no field NO_SUCH_FIELD was found.\n"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.args[0] + " " + r.args[1] + " " + r.args[2]);
        WzLazyWindowApplication &app = *Start(r.args);
        RunStartUp(app);
        ASSERT_TRUE(app.initialized);
        EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, app.runLoop->GetCurrentRunMode());
        EXPECT_EQ(r.message, errors.Take());
    }
}

TEST_F(StartUp, ASecondLaunchIsDetectedAndDeletingTheRecordsIsNoFirstLaunch)
{
    WzLazyWindowApplication &first = *Start({});
    RunStartUp(first);
    ASSERT_TRUE(first.initialized);
    EXPECT_EQ(KXTRUE, first.firstStart);
    EXPECT_EQ(KXFALSE, first.firstStartRecordFailed);
    output.Take();

    WzLazyWindowApplication &second = *Start({});
    RunStartUp(second);
    EXPECT_EQ(KXFALSE, second.firstStart);
    EXPECT_NE(std::string::npos, output.Take().find("Detected " + FirstStartRecord(0) + "\n"));

    WzLazyWindowApplication &third = *Start({"-deletefirststart"});
    RunStartUp(third);
    EXPECT_EQ(KXFALSE, third.firstStart);
    const std::string text = output.Take();
    EXPECT_NE(std::string::npos, text.find("Removing " + FirstStartRecord(0) + "\nRemoving " + FirstStartRecord(1) + "\n")) << text;
    EXPECT_FALSE(KxTestExists(FirstStartRecord(0)));
    EXPECT_FALSE(KxTestExists(FirstStartRecord(1)));
    EXPECT_EQ(KXTRUE, third.runLoop->GetCommandParameter().autoExit);  // -deletefirststart exits by itself
    EXPECT_EQ("", errors.Take());
}

// Shift and Ctrl held while the menu comes up switch the sound off for the run.
TEST_F(StartUp, ShiftAndCtrlHeldTurnTheSoundOff)
{
    X11TestClient client;
    const Window window = client.FindWindow(windowTitle);
    ASSERT_NE(0u, window);
    WzLazyWindowApplication &app = *Start({});
    while (!app.initialized && app.initCounter < 7) {
        app.Interval();
    }
    client.SendKey(window, XK_Shift_L, true, 0);
    client.SendKey(window, XK_Control_L, true, ShiftMask);
    client.DeliverToWindowLayer();
    RunStartUp(app);
    client.SendKey(window, XK_Control_L, false, ShiftMask | ControlMask);
    client.SendKey(window, XK_Shift_L, false, ShiftMask);
    client.DeliverToWindowLayer();
    EXPECT_EQ("Turn Off Sound Temporarily.\n", errors.Take());
}

// The "Notification" box of -autoexit with a write-defaults option waits in the canvas; the
// run mode under it is kept until it closes.
TEST_F(StartUp, WrittenDefaultsAreToldInABoxOverTheMenu)
{
    KxTestWriteFile(FirstStartRecord(0), "KX\n");  // not a first launch: the box alone
    WzLazyWindowApplication &app = *Start({"-autoexit", "-setdefaultconfig"});
    RunStartUp(app);
    ASSERT_NE(nullptr, app.canvas);
    ASSERT_NE(nullptr, app.canvas->GetModalDialog());
    EXPECT_EQ(2, app.runLoop->GetNumRunMode());  // pushed, so that closing the box pops back
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, app.runLoop->GetCurrentRunMode());
    EXPECT_NE(std::string::npos, output.Take().find("Initialization Counter 8\n"));

    // The menu waits for the box: auto-exit ends the run only once it is closed.
    app.Interval();
    EXPECT_FALSE(app.MustTerminate());
    ASSERT_EQ(KXOK, app.canvas->GetModalDialog()->CloseModalDialog(0));
    EXPECT_EQ(nullptr, app.canvas->GetModalDialog());
    EXPECT_EQ(1, app.runLoop->GetNumRunMode());
    app.Interval();
    app.Interval();
    EXPECT_TRUE(app.MustTerminate());
}

}  // namespace
