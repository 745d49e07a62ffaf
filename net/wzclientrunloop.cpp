/*
 * Runs the client side of a network game as a state machine that advances by one call per frame.
 * The stage carries the run from connecting through set-up and the running frames to the shutdown,
 * and stage 7 is where it rests once it has ended or failed. Inside stage 3 a second state,
 * clientState, selects standby at the console, flying, a side window on another airplane, or
 * watching as a ghost. Both live in WzClientRunLoop, together with the socket client, the player's
 * choices and the clocks that pace packets. The simulation's terminate flag is shared by all of
 * these states, so each state that ends on it clears it when it falls back to standby; left set
 * there, it ends the whole run.
 */
#include "net/wzclientrunloop.h"

#include <cmath>
#include <ctime>

#include "app/shared/wzfilename.h"
#include "app/wzconsole.h"
#include "app/wzsound.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "net/wznetstatepass.h"
#include "net/wznetworkstandby.h"
#include "net/wzserverrunloop.h"
#include "platform/wzkeycode.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

// The loop may have no user interface at all, in which case nothing is printed; the other uses of
// loop.ui check for null in the same way.
void PrintClientMenu(const WzSimulation &sim, WzClientRunLoop &loop)
{
    if (loop.ui != nullptr) {
        loop.ui->PrintClientMenu(sim, loop.choice);
    }
}

// Stage 0: the first frame starts the connection, the next ones follow it until it is made
// (the log-on goes out), refused or out of time.
void Connect(WzClientRunLoop &loop)
{
    // Not connecting yet means this is the first frame. Once Connect() has succeeded, later frames
    // skip the block and only poll.
    if (loop.client.IsConnecting() != KXTRUE) {
        loop.menuPrinted = KXFALSE;
        loop.clientState = WZNET_CLIENT_STANDBY;
        loop.endReason = WZNET_END_NONE;
        // Each failure notes its own end reason and goes straight to stage 7, past the shutdown in
        // End(), because SetUp() has not run yet.
        if (loop.client.Start(loop.port) != KXTRUE) {
            loop.endReason = WZNET_END_NONETWORK;
            loop.stage = 7;
            return;
        }
        if (loop.client.Connect(loop.serverAddress.c_str(), loop.clock.Now()) != KXTRUE) {
            loop.endReason = WZNET_END_NOCONNECTION;
            loop.stage = 7;
            return;
        }
        wzConsole.Printf("Trying to : %s\n", loop.serverAddress.c_str());
    }
    // Also reached in the frame that began the attempt, so a connection made at once needs no
    // second frame.
    const KXNETCONNECT connection = loop.client.CheckConnect(loop.clock.Now());
    if (connection == KXNETCONNECT_FAILED) {
        loop.endReason = WZNET_END_NOCONNECTION;
        loop.stage = 7;
    } else if (connection == KXNETCONNECT_DONE) {
        if (loop.client.SendLogOn(loop.userName.c_str(), WZNET_VERSION) != KXTRUE) {
            loop.endReason = WZNET_END_NOLOGON;
            loop.stage = 7;
        } else {
            loop.stage = 1;
        }
    }
}

// Prepares one run after the log-on has gone out: remembers the server, links the simulation to
// the client, and resets the states, clocks and flags that Run() relies on.
void SetUp(WzSimulation &sim, WzClientRunLoop &loop)
{
    // An empty file name is handed over as null rather than as an empty path.
    WzServerAddressLog history(loop.historyFile.empty() ? nullptr : loop.historyFile.c_str());
    history.AddAddressToFile(loop.serverAddress.c_str(), loop.port);
    sim.SetNetClient(&loop.client);  // the own airplane's launches and damage go to the server
    if (loop.ui != nullptr) {
        loop.ui->MakeConsoleDialog(sim, nullptr, nullptr);
    }
    // The configured value is forced into 0 to 3, so 5 becomes 3 and -1 becomes 0.
    loop.choice.join.iff = std::clamp(loop.cfg.defIFFWhenClient, 0, 3);
    loop.choice.join.airplane = sim.GetConfig().defAirplane.Txt();
    sim.GetRun().PrepareRunSimulation();
    for (int i = 0; i < 24; ++i) {
        wzConsole.Printf("\n");
    }
    wzConsole.Printf("********************\n");
    wzConsole.Printf("Starting Client Mode\n");
    wzConsole.Printf("********************\n");
    loop.subMode = WZNET_SUBMODE_CONSOLE;
    loop.terminateRequest = 0;
    sim.SetTerminate(KXFALSE);
    loop.fieldReceived = KXFALSE;
    // A negative time marks that no frame has been timed yet, which makes the first frame's length
    // 0 instead of the whole time since the clock's origin.
    loop.lastFrameTime = -1.0;
    loop.consoleRedrawClock = 0.0;
    loop.idleTime = 0.0;
    loop.sinceStart = 0.0;
    if (loop.cfg.saveChatLog == KXTRUE) {
        // The log is started before the client is given a pointer to it; End() takes the pointer
        // back before closing it.
        loop.chatLog.Start(WzGetNetChatLogDir(), "client", time(nullptr));
        loop.client.SetChatLog(&loop.chatLog);
    }
    loop.testPacketClock = WzClientRunLoop::testPacketInterval;
    loop.airStateClock = loop.groundStateClock = 0.0;
    loop.stage = 2;
}

// Returns the time since the last call and remembers the present one. It never returns a negative
// value: the first call gives 0, and so does a clock that stepped back.
double TakeFrameTime(WzClientRunLoop &loop)
{
    const double now = loop.clock.Now();
    const double dt = loop.lastFrameTime < 0.0 ? 0.0 : now - loop.lastFrameTime;
    loop.lastFrameTime = now;
    return dt > 0.0 ? dt : 0.0;
}

// What the server allows and offers, taken into the choice.
void FollowServerChoices(WzSimulation &sim, WzClientRunLoop &loop)
{
    WzNetChoice &choice = loop.choice;
    // True only while the player still has the weapon chosen. The choice is cleared below, so the
    // loading is reset once and not in every frame of the ban.
    const bool guidedLost = loop.client.ServerAllowAAM() != KXTRUE && choice.guidedMissiles == KXTRUE;
    const bool unguidedLost = loop.client.ServerAllowUnguidedWeapon() != KXTRUE && choice.unguidedWeapons == KXTRUE;
    if (guidedLost) {
        choice.guidedMissiles = KXFALSE;
    }
    if (unguidedLost) {
        choice.unguidedWeapons = KXFALSE;
    }
    if ((guidedLost || unguidedLost) && loop.ui != nullptr) {
        loop.ui->ResetWeaponLoading(choice);
    }
    const std::vector<std::string> &types = loop.client.GetServerAirplaneTypes();
    if (types.size() != choice.onlyTypes.size()) {
        choice.onlyTypes = types;
        const std::string wanted = sim.GetConfig().defAirplane.Txt();
        const bool offered = std::find(types.begin(), types.end(), wanted) != types.end();
        // The configured airplane stays selected if the server offers it or sent no list;
        // otherwise the first offered type is taken, so that the player does not ask for one the
        // server lacks.
        choice.join.airplane = offered || types.empty() ? wanted : types.front();
        if (loop.ui != nullptr) {
            loop.ui->SetUpChoosers(sim, loop.client.GetServerFieldName(), choice);
            loop.ui->ResetWeaponLoading(choice);
        }
    }
}

// After a frame cut short, the server is asked for fresh states of the airplanes it flies,
// so that they do not jump.
void QueryRemoteAirStates(const WzSimulation &sim, WzSocketClient &client)
{
    std::vector<uint32_t> keys;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // A netType of 0 is passed over, so just the airplanes flown elsewhere are asked about.
        if (air->netType != 0) {
            keys.push_back(air->SearchKey());
        }
    }
    while (!keys.empty()) {
        WzNetPayload query;
        // One packet may hold fewer keys than there are, so the encoder reports how many it took
        // and the loop sends the rest in further packets.
        const size_t sent = WzNetEncodeQueryAirState(query, keys);
        // Stopping at 0 matters: no key would be erased and the loop would never end.
        if (sent == 0 || client.SendPacket(query) != KXTRUE) {
            return;
        }
        keys.erase(keys.begin(), keys.begin() + (long)std::min(sent, keys.size()));
    }
}

// A side window gives the user no control, a ghost may only move the view, and the remaining
// states leave control in full.
WZUSERCONTROL UserControlOf(int clientState)
{
    switch (clientState) {
    case WZNET_CLIENT_SIDEWINDOW:
        return WZUSERCONTROL_NONE;
    case WZNET_CLIENT_GHOST:
        return WZUSERCONTROL_VIEWONLY;
    default:
        return WZUSERCONTROL_FULL;
    }
}

// One frame of the running client. Received packets are handled first so that the state handlers
// see fresh data, then the simulation advances, and the changes that came of it are sent last.
void Run(WzSimulation &sim, WzClientRunLoop &loop)
{
    const double dt = TakeFrameTime(loop);
    // Without a start position there is no usable join request yet, so null is passed instead.
    const WzNetJoinRequest *choice = loop.choice.join.startPos.empty() ? nullptr : &loop.choice.join;
    loop.client.CheckPendingData(sim.CurrentTime(), choice);
    // Counts down by frame time and is set back to the full interval, so a long frame causes one
    // test packet and not several.
    loop.testPacketClock -= dt;
    if (loop.testPacketClock < 0.0) {
        loop.testPacketClock = WzClientRunLoop::testPacketInterval;
        loop.client.SendTestPacket();
    }
    if (WzNetPassDue(loop.airStateClock, dt, WzClientRunLoop::airStateInterval)) {
        loop.client.NotifyAirplaneState();
    }
    if (WzNetPassDue(loop.groundStateClock, dt, WzClientRunLoop::groundStateInterval)) {
        loop.client.NotifyGroundState();
    }
    loop.sinceStart += dt;
    FollowServerChoices(sim, loop);
    // Kept so that the menu can be printed again in the frame in which a flight, side window or
    // ghost view returns to standby.
    const int stateBefore = loop.clientState;
    switch (loop.clientState) {
    case WZNET_CLIENT_FLYING:
        ClientState_Flying(sim, loop);
        break;
    case WZNET_CLIENT_SIDEWINDOW:
        ClientState_SideWindow(sim, loop);
        break;
    case WZNET_CLIENT_GHOST:
        ClientState_GhostMode(sim, loop);
        break;
    case WZNET_CLIENT_STANDBY:
        ClientState_StandBy(sim, loop, dt);
        // The first menu waits until the client is ready, and the flag keeps it from being printed
        // in every later standby frame.
        if (loop.menuPrinted != KXTRUE && loop.client.IsReady() == KXTRUE) {
            PrintClientMenu(sim, loop);
            loop.menuPrinted = KXTRUE;
        }
        break;
    // The disconnected state lands here one frame after the connection was lost. Waiting keys are
    // thrown away and the run moves on to its shutdown without another simulation step.
    default:
        WzPollDevice();
        while (WzInkey() != 0) {
            WzPollDevice();
        }
        loop.stage = 4;
        sim.SetTerminate(KXTRUE);
        return;
    }
    if (stateBefore != WZNET_CLIENT_STANDBY && loop.clientState == WZNET_CLIENT_STANDBY) {
        PrintClientMenu(sim, loop);
    }
    // A long pause, such as a stalled frame, is simulated as one step of the longest allowed
    // length. The rest of that time is skipped, which is why fresh states are requested below.
    double step = dt <= WzClientRunLoop::longestStep ? dt : WzClientRunLoop::longestStep;
    if (dt > WzClientRunLoop::longestStep) {
        QueryRemoteAirStates(sim, loop.client);
    }
    sim.SimulateOneStep(step, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying,
                        loop.clientState == WZNET_CLIENT_STANDBY ? KXTRUE : KXFALSE, UserControlOf(loop.clientState), WzSimulation::stepReserved);
    // When the client's flight is not to be recorded, the early part of the record is cut off as
    // the game goes on, so it does not pile up.
    if (loop.cfg.recordWhenClientMode != KXTRUE) {
        sim.GetRun().DemoModeRipOffEarlyPartOfRecord();
        if (loop.cfg.freeMemoryWhenPossibleClientMode == KXTRUE && sim.GetNumAirplane() > 0) {
            NetFreeMemoryWhenPossible(sim, loop.idleTime, dt, nullptr);
        }
    }
    if (loop.client.IsConnected() == KXTRUE) {
        WzNetForgetReceivedStates(sim);
        loop.client.SendStateChange();
        loop.client.ClientFrame();
    } else {
        // Only the state changes here; the default case above reacts to it in the next frame.
        loop.clientState = WZNET_CLIENT_DISCONNECTED;
        wzConsole.Printf("Disconnected.\n");
    }
    // The step's end request (ESC twice) in a flight ends the flight: the flying state takes it
    // in the next frame and returns to the console. It ends the run only from the console, or
    // when the server asked for the end.
    int requested = 0;
    // The reason itself is not used here. End() asks for it again and stores it.
    if (loop.client.GetEndReasonRequest(requested) == KXTRUE) {
        sim.SetTerminate(KXTRUE);
        loop.stage = 4;
    } else if (sim.GetTerminate() == KXTRUE && loop.clientState == WZNET_CLIENT_STANDBY) {
        loop.stage = 4;
    }
}

// Closes the run in order: what the client knows is read first, then the chat log and the
// connection are closed, and finally the simulation and the dialog are released from the client.
void End(WzSimulation &sim, WzClientRunLoop &loop)
{
    int requested = 0;
    if (loop.client.GetEndReasonRequest(requested) == KXTRUE) {
        loop.endReason = requested;
    }
    loop.serverVersion = loop.client.GetServerVersion();
    // The client lets go of the log before it is ended, so nothing can be written to a closed log
    // during the disconnect.
    loop.client.SetChatLog(nullptr);
    loop.chatLog.End(time(nullptr));
    loop.client.Disconnect();
    loop.client.Terminate();
    // Checked after the server's request, so a missing field wins over any other end reason.
    if (loop.client.IsFieldMissing() == KXTRUE) {
        loop.endReason = WZNET_END_NOFIELD;
    }
    sim.GetRun().AfterSimulation();
    // From here on the simulation no longer reaches for the client, whose connection is gone.
    sim.SetNetClient(nullptr);
    if (loop.ui != nullptr) {
        loop.ui->DetachConsoleDialog();
    }
    loop.stage = 7;
    wzConsole.Printf("\n");
}

void AskForSideWindow(WzClientRunLoop &loop, WZNET_CONSOLE_COMMAND command)
{
    // Indexed by the command's distance from the cockpit command, so the four commands must keep
    // consecutive values in the order cockpit, left, right, rear. The left view, at distance 1,
    // asks for a heading of a quarter turn, pi / 2, and the rear view for -pi.
    static const float heading[] = {0.0f, (float)(M_PI / 2.0), (float)(-M_PI / 2.0), (float)-M_PI};
    WzNetPayload p;
    WzNetEncodeSideWindowRequest(p, heading[command - WZNET_CONSOLE_SERVERCOCKPIT], 0.0f);
    loop.client.SendPacket(p);
}

void ActOnClientCommand(WzSimulation &sim, WzClientRunLoop &loop, WZNET_CONSOLE_COMMAND command)
{
    switch (command) {
    case WZNET_CONSOLE_SHOWMENU:
        PrintClientMenu(sim, loop);
        break;
    case WZNET_CONSOLE_JOIN:
        // A second request is not sent while one is waiting for its answer, nor is one sent before
        // a start position is known.
        if (loop.client.IsWaitingForJoinApproval() != KXTRUE && !loop.choice.join.startPos.empty()) {
            KxPrintf("Join Request.\n");
            wzConsole.Printf("Sent Join Request.\n");
            loop.client.BeginJoin(loop.choice.join);
            // Commands still waiting were meant for the console and are dropped, so they do not
            // act after the player has left it.
            loop.commandQueue.clear();
        }
        break;
    case WZNET_CONSOLE_IFF1:
    case WZNET_CONSOLE_IFF2:
    case WZNET_CONSOLE_IFF3:
    case WZNET_CONSOLE_IFF4:
        WzNetChooseIff(command, loop.choice, loop.ui.get());
        PrintClientMenu(sim, loop);
        break;
    case WZNET_CONSOLE_OBSERVERMODE:
        // Watching is refused while a join is pending, since the approval is looked for only in
        // the standby state.
        if (loop.client.IsWaitingForJoinApproval() != KXTRUE) {
            loop.clientState = WZNET_CLIENT_GHOST;
            WzNetWatchAsGhost(sim);
            loop.commandQueue.clear();
        }
        break;
    case WZNET_CONSOLE_LISTUSER:
        // The user list is not requested during the first two seconds of the run.
        if (loop.sinceStart >= 2.0) {
            loop.client.SendListUser();
        }
        break;
    case WZNET_CONSOLE_SERVERCOCKPIT:
    case WZNET_CONSOLE_SERVERLEFTVIEW:
    case WZNET_CONSOLE_SERVERRIGHTVIEW:
    case WZNET_CONSOLE_SERVERREARVIEW:
        AskForSideWindow(loop, command);
        break;
    default:
        break;
    }
}

// The field's arrival sets the start-position chooser up; a field that is not installed
// ends the run.
void CheckField(WzSimulation &sim, WzClientRunLoop &loop)
{
    // Taken once, in the first standby frame in which the simulation has a field; the flag also
    // opens the console commands, which are ignored until then.
    if (loop.fieldReceived != KXTRUE && sim.GetField() != nullptr) {
        loop.choice.join.startPos = loop.cfg.defStartPosClient.Txt();
        if (loop.ui != nullptr) {
            loop.ui->SetUpChoosers(sim, loop.client.GetServerFieldName(), loop.choice);
        }
        loop.fieldReceived = KXTRUE;
        for (int i = 0; i < 24; ++i) {
            wzConsole.Printf("\n");
        }
        wzConsole.Printf("Received Field\n");
    } else if (loop.client.IsFieldMissing() == KXTRUE) {
        wzConsole.Printf("ERROR: Field Not Available.\n");
        wzConsole.Printf("Disconnecting.\n");
        // The state is still standby, so Run() treats this flag as the end of the run, and End()
        // then notes the missing field as the reason.
        sim.SetTerminate(KXTRUE);
    }
}

// The chosen loading told to the server and applied; an empty one keeps the type's, which the
// server is told instead.
void LoadChosenWeapons(WzSocketClient &client, WzAirplane &air, const std::vector<int> &loading)
{
    if (loading.empty()) {
        // The airplane's present loading is read back and reported, so the server learns what is
        // really carried.
        KxArray<int, 64> carried;
        air.Prop().GetWeaponConfig(carried);
        client.SendWeaponConfig((int)air.SearchKey(), (long)carried.GetN(), carried.GetArray());
        return;
    }
    client.SendWeaponConfig((int)air.SearchKey(), (long)loading.size(), loading.data());
    air.AutoSendCommand((int)loading.size(), loading.data());
}

// The player boards the approved airplane with the chosen loading and smoke colours, told to
// the server, and the weapons the server allows.
void BoardApprovedAirplane(WzSimulation &sim, WzClientRunLoop &loop)
{
    WzAirplane *air = sim.GetPlayerAirplane();
    // The approval can arrive before the airplane itself. The join wait is left open here, so the
    // next standby frame tries again after the approval was asked for once more.
    if (air == nullptr || air->IsActive() != KXTRUE) {
        wzConsole.Printf("Packet Delay Problem.  Re-sending Join Request to the Server.\n");
        loop.client.SendResendJoinApproval();
        return;
    }
    loop.subMode = WZNET_SUBMODE_CONSOLE;
    sim.ClearUserInterface();
    sim.GetUserControl().ReadControlBackFromAirplane(*air);
    LoadChosenWeapons(loop.client, *air, loop.choice.weaponConfig);
    // Comes after the loading was applied, because the player's choice may include weapons that
    // the server forbids.
    if (loop.client.ServerAllowAAM() != KXTRUE) {
        air->Prop().UnloadGuidedAAM();
        air->Prop().UnloadGuidedAGM();
    }
    if (loop.client.ServerAllowUnguidedWeapon() != KXTRUE) {
        air->Prop().UnloadUnguidedWeapon();
    }
    WzNetSetChosenSmokeColors(*air, loop.choice.weaponConfig);
    // The colours are set on the airplane first, then each generator's colour goes out in a packet
    // of its own.
    for (int i = 0; i < air->Prop().GetNumSmokeGenerator(); ++i) {
        WzNetPayload smoke;
        WzNetEncodeAirplaneSmokeColor(smoke, *air, i);
        loop.client.SendPacket(smoke);
    }
    loop.clientState = WZNET_CLIENT_FLYING;
    // An end time or terminate flag left from before would make the flying state end this flight
    // in its first frame.
    sim.SetEndTime(0.0);
    sim.SetTerminate(KXFALSE);
    loop.client.EndJoinWait();
}

}  // namespace

// A negative port means that none was given, and the configured one is used; port 0 or above is
// kept. A null user name becomes an empty one. The client gets the same fallbacks.
WzClientRunLoop::WzClientRunLoop(KxNetTransport &transport, WzNetClock &clock, const char *userName, int port, WzSimulation *sim, const WzNetConfig &cfg)
    : clock(clock), cfg(cfg), userName(userName != nullptr ? userName : ""), port(port >= 0 ? port : cfg.portNumber),
      client(transport, clock, userName != nullptr ? userName : "", port >= 0 ? port : cfg.portNumber, sim, cfg),
      ui(WzNetConsoleUi::maker.Make(WzNetConsoleUi::SIDE_CLIENT))
{
}

// The dialog is detached from the canvas and the console before the interface that owns it is
// destroyed, and the client drops its pointer to the chat log before the members go.
WzClientRunLoop::~WzClientRunLoop()
{
    canvas.DetachModalDialog();
    client.SetChatLog(nullptr);
    if (ui != nullptr) {
        ui->DetachConsoleDialog();
    }
    ui.reset();
}

// True only in the running stage, so a log-on that has completed does not count until set-up is
// over.
KXBOOL WzClientRunLoop::NetReady(void) const
{
    return stage == 3 && client.IsLogOnComplete() == KXTRUE ? KXTRUE : KXFALSE;
}

KXBOOL WzClientRunLoop::Joined(void) const
{
    return stage == 3 && clientState == WZNET_CLIENT_FLYING ? KXTRUE : KXFALSE;
}

// The caller repeats this once per frame. Each call does the work of a single stage and returns,
// so no stage blocks until the network has answered.
void RunClientModeOneStep(WzSimulation &sim, WzClientRunLoop &loop)
{
    switch (loop.stage) {
    case 0:
        Connect(loop);
        break;
    case 1:
        SetUp(sim, loop);
        break;
    case 2:
        // Uses up one frame between set-up and the first running frame, in which drawing still
        // shows the console with its start messages.
        loop.stage = 3;
        break;
    case 3:
        Run(sim, loop);
        break;
    case 4:
        WzPollDevice();
        // At most one waiting key is taken per frame, and the shutdown starts in the first frame
        // that finds none. Keys pressed at the end are thus not left for whatever runs next.
        if (WzInkey() == 0) {
            loop.stage = 5;
        }
        break;
    case 5:
        End(sim, loop);
        break;
    case 7:
        // The run is over; the short sleep keeps a caller that is still looping from using up the
        // processor.
        WzSleep(10);
        break;
    default:
        break;
    }
    // Done after the stage's work, so the attached dialog follows a sub-mode that changed in this
    // very frame.
    WzNetAttachSubModeDialog(loop.canvas, loop.ui.get(), loop.subMode);
}

// Draws the scene in the flying and viewing states and the console in standby. From stage 4 on
// nothing is drawn.
void DrawInClientMode(const WzSimulation &sim, WzClientRunLoop &loop)
{
    if (loop.stage == 3) {
        if (loop.clientState != WZNET_CLIENT_STANDBY) {
            sim.SimDrawAllScreen(WzFrameOptions());
        } else if (loop.subMode == WZNET_SUBMODE_CONSOLE &&
                   (loop.consoleRedrawClock < 0.0 || (loop.ui != nullptr && loop.ui->ConsoleNeedsRedraw() == KXTRUE))) {
            wzConsole.Show(nullptr);
            // Standby counts this down by the frame time, so the console is redrawn about twice a
            // second, or sooner if the interface asks for it.
            loop.consoleRedrawClock = 0.5;
        }
    } else if (loop.stage <= 2) {
        wzConsole.Show(nullptr);
    }
}

// One frame at the console: reads the input, lets the sub-mode use it, acts on a command, and then
// follows the answers of the server, which may change the state to flying or side window.
void ClientState_StandBy(WzSimulation &sim, WzClientRunLoop &loop, double dt)
{
    // Reset in every standby frame so that ESC presses made at the console do not count towards
    // ending the next flight.
    sim.GetUserControl().SetEscKeyCount(0);
    CheckField(sim, loop);
    const WzNetConsoleInput in = WzNetTakeConsoleInput();
    const WZNET_CONSOLE_COMMAND command =
        WzNetTakeConsoleCommand(in, loop.subMode, loop.ui.get(), sim.GetUserControl().GetControlAssignment(), WzTranslateKeyToClientCommand, loop.commandQueue);
    const int subModeBefore = loop.subMode;
    WzNetworkStandby(command, in, loop.terminateRequest, loop.subMode, loop.ui.get(), loop.choice, loop.fieldReceived,
                     WzNetScoreLogs{loop.client.GetLossLog(), loop.client.GetKillLog()});
    // Closing a chooser or another sub-mode brings the menu back; ending a chat does not.
    if (subModeBefore != WZNET_SUBMODE_CONSOLE && subModeBefore != WZNET_SUBMODE_CHAT && loop.subMode != subModeBefore) {
        wzConsole.Printf("\n");
        PrintClientMenu(sim, loop);
    }
    if (loop.subMode == WZNET_SUBMODE_CHAT && in.key == WZKEY_ENTER) {
        loop.client.SendChatMessage(WzNetTakeTypedChatLine().c_str());
        loop.subMode = WZNET_SUBMODE_CONSOLE;
        // Characters left in the buffer are thrown away, or they could open the next typed line.
        while (WzInkeyChar() != 0) {
        }
    } else if (loop.subMode == WZNET_SUBMODE_CONSOLE && subModeBefore == WZNET_SUBMODE_CONSOLE && loop.fieldReceived == KXTRUE &&
               loop.client.IsReady() == KXTRUE) {
        ActOnClientCommand(sim, loop, command);
    }
    if (loop.client.IsWaitingForJoinApproval() == KXTRUE) {
        if (loop.client.ReceivedApproval() == KXTRUE) {
            BoardApprovedAirplane(sim, loop);
        }
        // A refusal ends the wait, which allows the player to send a new request.
        if (loop.client.ReceivedRejection() == KXTRUE) {
            wzConsole.Printf("Request Rejected by the Server.\n");
            loop.client.EndJoinWait();
        }
    }
    if (loop.client.ReceivedSideWindowAssignment() == KXTRUE) {
        sim.SetEndTime(0.0);
        sim.SetTerminate(KXFALSE);
        loop.clientState = WZNET_CLIENT_SIDEWINDOW;
    }
    // One request is not enough to leave; the run ends from the second on.
    if (loop.terminateRequest >= 2) {
        sim.SetTerminate(KXTRUE);
    }
    WzNetPrintMessages(loop.client.Messages());
    loop.consoleRedrawClock -= dt;
    // Nothing is flown here, so the loop gives up processor time between console frames.
    WzSleep(loop.standbySleepMs);
}

void ClientState_Flying(WzSimulation &sim, WzClientRunLoop &loop)
{
    // The result is dropped on purpose: a side window assigned during a flight does not take the
    // player out of it.
    loop.client.ReceivedSideWindowAssignment();
    const double endTime = sim.GetEndTime();
    // An end time of practically 0 means no limit. With an end time of 120 the flight goes on at
    // 119.9 and ends at 120, while a terminate request ends it at any time.
    if ((endTime <= KxTolerance || sim.CurrentTime() < endTime) && sim.GetTerminate() != KXTRUE) {
        return;
    }
    if (WzAirplane *air = sim.GetPlayerAirplane()) {
        // The server is told first that the player leaves, then the local airplane is marked dead.
        // With no player airplane there is nothing to report, and the state still returns to
        // standby.
        loop.client.SendUnjoin(air->SearchKey(), KXFALSE);
        air->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
        air->netLastAlive = KXFALSE;
    }
    sim.SetTerminate(KXFALSE);  // the flight's end request ends the flight, not the run
    loop.clientState = WZNET_CLIENT_STANDBY;
    WzSoundStopAll();
    sim.ClearUserInterface();
}

void ClientState_SideWindow(WzSimulation &sim, WzClientRunLoop &loop)
{
    WzPollDevice();
    // Keys are read here, and the count goes on from the stored value, so two ESC presses in
    // different frames add up.
    int escCount = sim.GetUserControl().GetEscKeyCount();
    while (int key = WzInkey()) {
        if (key == WZKEY_ESC) {
            ++escCount;
        }
    }
    sim.GetUserControl().SetEscKeyCount(escCount);
    WzAirplane *air = nullptr;
    double heading = 0.0, pitch = 0.0;
    // Asked for in each frame, so the view follows when the assigned airplane or its direction
    // changes.
    loop.client.GetSideWindowAssignment(air, heading, pitch);
    loop.client.ReceivedSideWindowAssignment();
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
    sim.GetUserInput().viewHeading = heading;
    sim.GetUserInput().viewPitch = pitch;
    const bool alive = air != nullptr && air->IsAlive() == KXTRUE;
    if (alive) {
        // The viewed airplane is made the player's for as long as it lives; it is taken away again
        // below, when the view ends.
        sim.SetPlayerAirplane(air, KXFALSE);
    }
    const double endTime = sim.GetEndTime();
    const bool goesOn = endTime <= KxTolerance || sim.CurrentTime() < endTime;
    // The view ends when the airplane is missing or dead, on the second ESC, at the end time, or
    // on a terminate request.
    if (!alive || escCount > 1 || !goesOn || sim.GetTerminate() == KXTRUE) {
        loop.clientState = WZNET_CLIENT_STANDBY;
        sim.SetPlayerAirplane(nullptr, KXFALSE);
        sim.SetTerminate(KXFALSE);
        WzSoundStopAll();
    }
}

// Watching has no end time of its own and goes on until a terminate request. The flag is cleared
// together with the change to standby, since Run() would otherwise end the whole run in the same
// frame.
void ClientState_GhostMode(WzSimulation &sim, WzClientRunLoop &loop)
{
    loop.client.ReceivedSideWindowAssignment();
    if (sim.GetTerminate() == KXTRUE) {
        loop.clientState = WZNET_CLIENT_STANDBY;
        sim.SetPlayerAirplane(nullptr, KXFALSE);
        sim.SetTerminate(KXFALSE);
        WzSoundStopAll();
    }
}
