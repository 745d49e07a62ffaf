/*
 * Keeps a stack of run modes and does one step of the top mode for each call of RunOneStep, while
 * Draw paints that same mode. ChangeRunMode replaces the top entry, and PushRunMode and PopRunMode
 * let a mode wait beneath another. Flights and replays also share simState, which their steps
 * carry forward until it is done and the menu returns. The world, options and title data are
 * loaded in pieces by InitializeOneStep, which has to be finished before a flight is run.
 */
#include "program/wzrunloop.h"

#include <cstring>

#include "app/wzapplyoption.h"
#include "app/shared/wzfilename.h"
#include "app/wzplugin.h"
#include "base/kxfilename.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguiobject.h"
#include "net/wzclientrunloop.h"
#include "net/wzserverrunloop.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

const int numInitializationStep = 5;

// The flight has a player's airplane flown by the speed controller's training pilot.
bool PlayerFliesUnderTrainingPilot(const WzSimulation *sim)
{
    const WzAirplane *const air = (sim != nullptr ? sim->GetPlayerAirplane() : nullptr);
    const WzAutopilot *const pilot = (air != nullptr ? air->GetAutopilot() : nullptr);
    return pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_SPEEDCONTROLLERTRAINING;
}

// The name of a title picture: "misc/title00.png", "misc/title01.png", ...
KxString TitlePictureFile(int index)
{
    KxString name;
    name.Printf("misc/title%02d.png", index);
    return name;
}

}  // namespace

// Loads nothing: the world stays null until the caller drives InitializeOneStep. The other two
// constructors load everything before they return.
WzRunLoop::WzRunLoop(StepByStepInitializationOption)
{
    RealInitialize();
}

WzRunLoop::WzRunLoop(WzWorld::InitializationOption opt)
{
    RealInitialize();
    Initialize(opt);
}

WzRunLoop::WzRunLoop()
{
    RealInitialize();
    Initialize();
}

WzRunLoop::~WzRunLoop()
{
    Free();
}

// For constructors only. On an object already in use, letting the owners go would leave the world
// and the rest with nobody to delete them; Free is the call for that.
void WzRunLoop::RealInitialize(void)
{
    initCounter = 0;
    terminate = KXFALSE;
    autoExit = KXFALSE;
    autoDemoForever = KXFALSE;
    needReloadOption = KXFALSE;
    needRedraw = KXTRUE;
    // The owners are only let go here, never deleted: this starts an object from nothing.
    world.release();
    option.release();
    netConfig.release();
    netClient.release();
    netServer.release();
    landingPracticeInfo.release();
    demoModeInfo.release();
    canvas = nullptr;
    numTitleBmp = 0;
    titleBmpShown = nullptr;
    lastTitleChoice = 0;
    blinkPhase = 0;
    prevBlinkPhase = 0;
}

// Prints a number before each release and one after the last. If the output stops at "Free 4", it
// was landingPracticeInfo that was being released. Every owner is empty afterwards, so it can run
// again, as it does for the first loading step and then in the destructor. The canvas is not
// deleted here.
void WzRunLoop::Free(void)
{
    int step = 1;
    KxPrintf("%s %d\n", "Free", step++);
    netClient.reset();
    KxPrintf("%s %d\n", "Free", step++);
    netServer.reset();
    KxPrintf("%s %d\n", "Free", step++);
    demoModeInfo.reset();
    KxPrintf("%s %d\n", "Free", step++);
    landingPracticeInfo.reset();
    KxPrintf("%s %d\n", "Free", step++);
    world.reset();
    KxPrintf("%s %d\n", "Free", step++);
    option.reset();
    KxPrintf("%s %d\n", "Free", step++);
    netConfig.reset();
    KxPrintf("%s %d\n", "Free", step++);
}

// Does one of five pieces for each call and returns KXFALSE after every one, the fifth included;
// only the sixth call returns KXTRUE. Pass the same option each time, because the airplane, ground
// and field templates are read with it in three separate calls.
KXBOOL WzRunLoop::InitializeOneStep(WzWorld::InitializationOption opt)
{
    if (initCounter >= (unsigned int)numInitializationStep) {
        return KXTRUE;
    }
    switch (initCounter) {
    case 0:
        ChangeRunMode(KXRUNMODE_MENU);
        // Drops whatever an earlier loading left before the new world is made.
        Free();
        world.reset(new WzWorld);
        world->LoadAirplaneTemplate(opt);
        break;
    case 1:
        world->LoadGroundTemplate(opt);
        break;
    case 2:
        world->LoadFieldTemplate(opt);
        break;
    case 3:
        // The plug-ins are called after the three template steps, so they are given a world whose
        // catalogue has been read.
        WzPlugInCallInitialize(world.get());
        option.reset(new WzOption);
        option->Load(WzGetOptionFile());
        netConfig.reset(new WzNetConfig);
        // The three pictures start out empty, and remain so for every language but "ja".
        newFlightMsgBmp.PrepareBitmap(0, 0);
        flyMsgBmp.PrepareBitmap(0, 0);
        replayMsgBmp.PrepareBitmap(0, 0);
        if (strcmp(WzOption::GetLanguageString().Txt(), "ja") == 0) {
            // A picture that does not load stays empty and is not shown.
            if (newFlightMsgBmp.LoadPng("misc/newfltmsg.png") != KXOK) {
                newFlightMsgBmp.PrepareBitmap(0, 0);
            }
            if (flyMsgBmp.LoadPng("misc/simflymsg.png") != KXOK) {
                flyMsgBmp.PrepareBitmap(0, 0);
            }
            if (replayMsgBmp.LoadPng("misc/simrepmsg.png") != KXOK) {
                replayMsgBmp.PrepareBitmap(0, 0);
            }
        }
        break;
    case 4:
        numTitleBmp = 0;
        // Counting stops at the first gap: with title00, title01 and title03 present the result is
        // 2, and title03 is never counted.
        while (KxFileExist(TitlePictureFile(numTitleBmp).Txt()) == KXTRUE) {
            ++numTitleBmp;
        }
        WzGuiObject::defActiveBgCol = KxColor(0.0, 0.0, 0.5);
        WzGuiObject::defActiveFgCol = KxWhite();
        lastTitleChoice = 0;
        titleBmpShown = nullptr;
        break;
    }
    ++initCounter;
    return KXFALSE;
}

void WzRunLoop::Initialize(void)
{
    Initialize(WzWorld::InitializationOption::All());
}

void WzRunLoop::Initialize(WzWorld::InitializationOption opt)
{
    while (InitializeOneStep(opt) != KXTRUE) {
    }
}

// The canvas is borrowed and learns of this run loop in return. Null is accepted and detaches it
// on this side; code here that uses the canvas tests for that.
void WzRunLoop::SetMainCanvas(GuiCanvasBase *newCanvas)
{
    canvas = newCanvas;
    if (canvas != nullptr) {
        canvas->SetRunLoop(this);
    }
}

void WzRunLoop::SetCommandParameter(WzCommandParameter param)
{
    commandParameter = param;
}

// An empty stack reads as 0, and so does its counter.
int WzRunLoop::GetCurrentRunMode(void) const
{
    return runModeStack.GetN() > 0 ? runModeStack.GetEndItem().runMode : 0;
}

int WzRunLoop::GetCurrentRunModeCounter(void) const
{
    return runModeStack.GetN() > 0 ? runModeStack.GetEndItem().counter : 0;
}

const char *WzRunLoop::RunModeToString(int runMode)
{
    switch (runMode) {
    case KXRUNMODE_MENU:
        return "KXRUNMODE_MENU";
    case KXRUNMODE_SHOWLANDINGPRACTICEINFO:
        return "KXRUNMODE_SHOWLANDINGPRACTICEINFO";
    case KXRUNMODE_FLY_REGULAR:
        return "KXRUNMODE_FLY_REGULAR";
    case KXRUNMODE_FLY_DEMOMODE:
        return "KXRUNMODE_FLY_DEMOMODE";
    case KXRUNMODE_REPLAYRECORD:
        return "KXRUNMODE_REPLAYRECORD";
    case KXRUNMODE_FLY_CLIENTMODE:
        return "KXRUNMODE_FLY_CLIENTMODE";
    case KXRUNMODE_FLY_SERVERMODE:
        return "KXRUNMODE_FLY_SERVERMODE";
    }
    return "KXRUNMODE_?";
}

// Polls before every read, so that keys still waiting to be delivered are drained as well.
void WzRunLoop::FlushKeyboard(void)
{
    WzPollDevice();
    while (WzInkey() != 0) {
        WzPollDevice();
    }
}

// Replaces only the top entry, or creates the first one, and starts its counter at 0. Entries
// beneath are untouched. Waiting keys are thrown away last, so a key pressed in the old mode does
// not act in the new one.
void WzRunLoop::ChangeRunMode(int runMode)
{
    WzDisableIME();
    if (runModeStack.GetN() == 0) {
        runModeStack.New();
    }
    runModeStack.GetEnd().runMode = runMode;
    runModeStack.GetEnd().counter = 0;
    FlushKeyboard();
}

// Duplicates the top entry with its counter; the caller then changes the copy. An empty stack
// stays empty.
void WzRunLoop::PushRunMode(void)
{
    WzDisableIME();
    if (runModeStack.GetN() > 0) {
        // Copied out first, so that appending does not read from an element of the array that is
        // growing.
        const RunModeAndCounter top = runModeStack.GetEndItem();
        runModeStack.AppendItem(top);
    }
}

// The mode beneath resumes with the counter it had. Popping the only entry leaves the stack empty,
// and RunOneStep then returns 0.
void WzRunLoop::PopRunMode(void)
{
    WzDisableIME();
    if (runModeStack.GetN() > 0) {
        runModeStack.Delete(runModeStack.GetN() - 1);
    }
}

// A flight begins at the joystick-centring state, whereas StartReplayRecord begins at the
// preparing state. The state is set before the mode, ready for that mode's first step.
void WzRunLoop::TakeOff(int runMode)
{
    simState = WZSIMSTATE_CENTERJOYSTICK;
    ChangeRunMode(runMode);
}

int WzRunLoop::RunOneStep(void)
{
    if (runModeStack.GetN() == 0) {
        return 0;
    }
    // Remembered because the step may change or pop the mode, and the test after the switch needs
    // the one that ran.
    const int runMode = runModeStack.GetEndItem().runMode;
    int result = 1;
    switch (runMode) {
    case KXRUNMODE_MENU:
        result = RunMenuOneStep();
        break;
    case KXRUNMODE_FLY_REGULAR:
    case KXRUNMODE_REPLAYRECORD:
        result = RunSimulationOneStep();
        break;
    case KXRUNMODE_SHOWLANDINGPRACTICEINFO:
        result = RunShowLandingPracticeInfoOneStep();
        WzSleep(landingPracticeInfoStepSleep);
        break;
    case KXRUNMODE_FLY_DEMOMODE:
        RunDemoModeOneStep();
        break;
    case KXRUNMODE_FLY_CLIENTMODE:
        RunNetClientOneStep();
        break;
    case KXRUNMODE_FLY_SERVERMODE:
        RunNetServerOneStep();
        break;
    default:
        // The menu is set before the box is attached, so the box lies over a valid mode and the
        // next step runs the menu. Without a canvas the mode is still repaired, only silently.
        ChangeRunMode(KXRUNMODE_MENU);
        KxWString okLabel;
        okLabel.SetUTF8String(WzTextOf("common/ok", "OK").Txt());
        AttachGuiMessageBox(L"INTERNAL ERROR", L"ENTERED UNDEFINED RUN MODE", okLabel.Txt());
        result = 0;
        break;
    }
    // Counts the step only when the same mode is still on top. A flight that ended in this step
    // leaves the menu's counter at 0; a step that changed to its own mode again leaves 1, as only
    // the mode number is compared.
    if (runModeStack.GetN() > 0 && runModeStack.GetEndItem().runMode == runMode) {
        ++runModeStack.GetEnd().counter;
    }
    return result;
}

// The briefing is replaced by the regular flight that the landing-practice set-up prepared.
// Without a briefing (none was started) the menu comes back.
int WzRunLoop::RunShowLandingPracticeInfoOneStep(void)
{
    if (landingPracticeInfo == nullptr) {
        ChangeRunMode(KXRUNMODE_MENU);
        return 1;
    }
    landingPracticeInfo->RunOneStep();
    if (landingPracticeInfo->IsDone() == KXTRUE) {
        ChangeRunMode(KXRUNMODE_MENU);
        // TakeOff replaces the menu entry set just before it, so the top ends as the regular
        // flight with its counter at 0.
        TakeOff(KXRUNMODE_FLY_REGULAR);
    }
    return 1;
}

WzSimulation *WzRunLoop::GetFlight(void) const
{
    return world != nullptr ? world->GetSimulation() : nullptr;
}

// The regular flight's or the replay's frame; when its state is done the mode ends. Without
// a flight there is nothing to fly: the state ends at once, so that the run loop goes back
// to the menu instead of waiting in flight mode.
int WzRunLoop::RunSimulationOneStep(void)
{
    if (GetCurrentRunMode() == KXRUNMODE_FLY_REGULAR && world != nullptr) {
        WzSimulation *sim = GetFlight();
        if (sim != nullptr) {
            sim->GetRun().RunSimulationOneStep(simState);
        } else {
            simState = WZSIMSTATE_DONE;
        }
        if (simState == WZSIMSTATE_DONE) {
            EndSimulationMode();
        }
    } else if (GetCurrentRunMode() == KXRUNMODE_REPLAYRECORD) {
        RunReplayOneStep();
    }
    return 1;
}

// After the replay the flight is ready to be replayed or flown again; the canvas shows its
// result. Without a flight the replay ends at once.
void WzRunLoop::RunReplayOneStep(void)
{
    if (world == nullptr) {
        ChangeRunMode(KXRUNMODE_MENU);
        return;
    }
    WzSimulation *sim = GetFlight();
    if (sim != nullptr) {
        sim->GetReplay().RunReplaySimulationOneStep(simState, replayInfo);
    } else {
        simState = WZSIMSTATE_DONE;
    }
    if (simState == WZSIMSTATE_DONE) {
        // The flight is made ready before the canvas is told, so the canvas finds it in its final
        // state. The mode changes last.
        if (sim != nullptr) {
            sim->GetRun().PrepareReplaySimulation();
        }
        if (canvas != nullptr) {
            canvas->OnTerminateReplay();
        }
        ChangeRunMode(KXRUNMODE_MENU);
    }
}

// Without a flight the current mode simply stays. The replay is set to begin at the first recorded
// time before the mode changes.
void WzRunLoop::StartReplayRecord(KXBOOL editMode)
{
    const WzSimulation *sim = GetFlight();
    if (sim == nullptr) {
        return;
    }
    replayInfo.Initialize(sim->GetReplay().GetFirstRecordTime(), editMode);
    simState = WZSIMSTATE_PREPARE;
    ChangeRunMode(KXRUNMODE_REPLAYRECORD);
}

// A training flight's samples go to the canvas before the flight becomes a replay; the flight
// stays in the world for replay and saving; the canvas shows its result.
void WzRunLoop::EndSimulationMode(void)
{
    WzSimulation *sim = GetFlight();
    if (canvas != nullptr && GetCurrentRunMode() == KXRUNMODE_FLY_REGULAR && PlayerFliesUnderTrainingPilot(sim)) {
        canvas->OnTerminateAutoPilotTraining();
    }
    if (sim != nullptr) {
        sim->GetRun().PrepareReplaySimulation();
    }
    if (canvas != nullptr) {
        // Told before the change below, since it is given the mode that is ending; afterwards that
        // would be the menu.
        canvas->OnTerminateSimulation(GetCurrentRunMode());
    }
    ChangeRunMode(KXRUNMODE_MENU);
}

// Draws the top mode only. The redraw flag is cleared even when nothing could be drawn, such as a
// briefing that does not exist.
void WzRunLoop::Draw(void)
{
    switch (GetCurrentRunMode()) {
    case KXRUNMODE_MENU:
        DrawMenu();
        break;
    case KXRUNMODE_SHOWLANDINGPRACTICEINFO:
        if (landingPracticeInfo != nullptr) {
            landingPracticeInfo->Draw();
        }
        break;
    case KXRUNMODE_FLY_REGULAR:
    case KXRUNMODE_FLY_DEMOMODE:
    case KXRUNMODE_REPLAYRECORD:
    case KXRUNMODE_FLY_CLIENTMODE:
    case KXRUNMODE_FLY_SERVERMODE:
        DrawInSimulationMode();
        break;
    }
    needRedraw = KXFALSE;
}

WzFrameOptions WzRunLoop::GetFrameOptions(void) const
{
    WzFrameOptions options;
    options.demoMode = (GetCurrentRunMode() == KXRUNMODE_FLY_DEMOMODE ? KXTRUE : KXFALSE);
    // A replay shows the clock; resumed, it is a flight and shows none.
    options.showClock = (GetCurrentRunMode() == KXRUNMODE_REPLAYRECORD && replayInfo.resumed != KXTRUE ? KXTRUE : KXFALSE);
    return options;
}

// A network mode draws only while its client or server object exists, and no mode here draws
// without a flight.
void WzRunLoop::DrawInSimulationMode(void) const
{
    const WzSimulation *sim = GetFlight();
    if (sim == nullptr) {
        return;
    }
    switch (GetCurrentRunMode()) {
    case KXRUNMODE_FLY_REGULAR:
    case KXRUNMODE_FLY_DEMOMODE:
    case KXRUNMODE_REPLAYRECORD:
        sim->GetRun().DrawInNormalSimulationMode(simState, GetFrameOptions());
        break;
    case KXRUNMODE_FLY_CLIENTMODE:
        if (netClient != nullptr) {
            DrawInClientMode(*sim, *netClient);
        }
        break;
    case KXRUNMODE_FLY_SERVERMODE:
        if (netServer != nullptr) {
            DrawInServerMode(*sim, *netServer);
        }
        break;
    }
}

// A network mode counts as flying only after the client's log-on is complete or the server's own
// user has joined. A replay does not count.
KXBOOL WzRunLoop::Flying(void) const
{
    switch (GetCurrentRunMode()) {
    case KXRUNMODE_FLY_REGULAR:
    case KXRUNMODE_FLY_DEMOMODE:
        return KXTRUE;
    case KXRUNMODE_FLY_CLIENTMODE:
        return netClient != nullptr ? netClient->client.IsLogOnComplete() : KXFALSE;
    case KXRUNMODE_FLY_SERVERMODE:
        return netServer != nullptr ? netServer->HasJoined() : KXFALSE;
    }
    return KXFALSE;
}

KXBOOL WzRunLoop::Replaying(void) const
{
    return GetCurrentRunMode() == KXRUNMODE_REPLAYRECORD ? KXTRUE : KXFALSE;
}

KXBOOL WzRunLoop::NetReady(void) const
{
    return GetCurrentRunMode() == KXRUNMODE_FLY_CLIENTMODE && netClient != nullptr ? netClient->NetReady() : KXFALSE;
}

// -1 means that no server is running in this mode, which keeps it apart from 0, a server with
// nobody logged on.
int WzRunLoop::NetServerLoggedOnUsers(void) const
{
    return GetCurrentRunMode() == KXRUNMODE_FLY_SERVERMODE && netServer != nullptr ? netServer->server.GetNumLoggedOnUser() : -1;
}

// For a client this asks for more than Flying does: there a completed log-on is enough, here the
// client must report that it has joined.
KXBOOL WzRunLoop::NetJoined(void) const
{
    switch (GetCurrentRunMode()) {
    case KXRUNMODE_FLY_CLIENTMODE:
        return netClient != nullptr ? netClient->Joined() : KXFALSE;
    case KXRUNMODE_FLY_SERVERMODE:
        return netServer != nullptr ? netServer->HasJoined() : KXFALSE;
    }
    return KXFALSE;
}

void WzRunLoop::AttachGuiMessageBox(const wchar_t *title, const wchar_t *message, const wchar_t *buttonLabel)
{
    // Tested before the dialog is created, so that none is made without a canvas to hold it.
    if (canvas == nullptr) {
        return;
    }
    WzGuiMessageBoxDialog *dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    dialog->Make(title, message, buttonLabel, nullptr, 0, 0, KXTRUE);
    canvas->AttachModalDialog(dialog);
}
