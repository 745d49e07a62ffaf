/*
 * Runs a hosting server as a state machine advanced by one step a call, so that the program's
 * frame loop is never held up for long. The stage goes from loading the field (0) through
 * listening with retries (1) and set-up (2) to hosting (3), then to the clean-up (5) and the idle
 * end (6); 4 waits for a key after an invalid state. While hosting, serverState chooses between
 * the stand-by console, the server player's flight, the user chooser and the ghost view. These
 * share the loop record and the simulation's terminate flag, which ends a flight or ghost view
 * first and the hosting only when it is still set at the end of the frame.
 */
#include "net/wzserverrunloop.h"

#include <cmath>
#include <ctime>

#include "app/shared/wzfilename.h"
#include "app/wzconsole.h"
#include "app/wzplugin.h"
#include "app/wzsound.h"
#include "base/kxtolerance.h"
#include "net/wznetworkstandby.h"
#include "platform/wzkeycode.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightviews.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

WzNetConsoleUi::~WzNetConsoleUi() = default;
KxMaker<WzNetConsoleUi, WzNetConsoleUi::SIDE> WzNetConsoleUi::maker;

namespace {

// The seconds a reset announcement names, widest last: the first row whose limit the time
// left has just reached is told.
const struct ResetAnnouncement {
    double limit;  // s
    const char *text;
} resetAnnouncements[] = {{10, "10 seconds"},  {30, "30 seconds"},  {60, "60 seconds"},   {300, "5 minutes"},
                          {600, "10 minutes"}, {900, "15 minutes"}, {1200, "20 minutes"}, {1800, "30 minutes"}};

// Into the server's message list, on the flight's screen and to every user.
void Announce(WzSimulation &sim, WzServerRunLoop &loop, const char *text)
{
    loop.server.Messages().Add(text);
    sim.GetMessages().AddTimedMessage(text);
    loop.server.BroadcastTextMessage(text);
}

// On the console and to every user.
void PrintAndSend(WzServerRunLoop &loop, const char *text)
{
    wzConsole.Printf("%s\n", text);
    loop.server.BroadcastTextMessage(text);
}

void PrintServerMenu(const WzSimulation &sim, WzServerRunLoop &loop)
{
    if (loop.ui != nullptr) {
        loop.ui->PrintServerMenu(sim, loop.choice, loop.serverLocked, loop.joinLocked, loop.server.GetPort());
    }
}

// The frame's time from the run mode's clock: 0 in the first frame, at most longestFrame
// (a longer stop is reported).
double TakeFrameTime(WzServerRunLoop &loop)
{
    const double now = loop.clock.Now();
    // A negative lastFrameTime means that no frame has run yet. SetUpHosting sets it, so the time
    // spent on loading and listening is not counted as a frame.
    double dt = loop.lastFrameTime < 0.0 ? 0.0 : now - loop.lastFrameTime;
    loop.lastFrameTime = now;
    if (dt >= WzServerRunLoop::longestFrame) {
        loop.server.Messages().Addf("Warning: Server was stopping for %.2lf seconds.", dt);
        dt = WzServerRunLoop::longestFrame;
    }
    // A clock that went backwards gives a negative difference, which counts as 0, so the
    // simulation is never stepped back.
    return dt > 0.0 ? dt : 0.0;
}

void LoadField(WzSimulation &sim, WzServerRunLoop &loop)
{
    loop.resetFlag = KXFALSE;
    // Cut to whole seconds because CheckServerReset compares whole seconds for equality with
    // lastAnnouncementTime.
    loop.startTime = std::floor(loop.clock.Now());
    loop.lastAnnouncementTime = loop.startTime;
    KxString welcome;
    WzLoadNetWelcomeMessage(welcome, WzGetNetWelcomeMessageFile());
    loop.server.SetWelcomeMessage(welcome.Txt());
    WzWorld *world = sim.GetWorldPtr();
    if (world == nullptr || world->AddField(nullptr, loop.fieldName.c_str(), KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE, KXTRUE, ~0u) == nullptr) {
        wzConsole.Printf("Cannot load field %s.\n", loop.fieldName.c_str());
        // Straight to the idle end: the server has not been started, so the clean-up of stage 5
        // has nothing to undo.
        loop.stage = 6;
        return;
    }
    world->TieDownCarrier();
    loop.retryCount = 0;
    // The first attempt to listen is due at once, in the next step.
    loop.nextStartTime = loop.clock.Now();
    loop.stage = 1;
}

void StartListening(WzServerRunLoop &loop)
{
    // Waiting is done by returning early, not by sleeping, so the frame loop goes on between
    // attempts. The countdown has its own due time, otherwise a line would be printed in each
    // frame. The seconds are truncated: 12.7 s left prints 12.
    const double now = loop.clock.Now();
    if (now < loop.nextStartTime) {
        if (now >= loop.nextCountdownTime) {
            wzConsole.Printf("%d seconds to retry.\n", (int)(loop.nextStartTime - now));
            loop.nextCountdownTime = now + WzServerRunLoop::countdownInterval;
        }
        return;
    }
    if (loop.server.Start() == KXTRUE) {
        loop.stage = 2;
        return;
    }
    ++loop.retryCount;
    wzConsole.Printf("Failed to start server.\n");
    wzConsole.Printf("Retry (Count=%d)\n", loop.retryCount);
    // Both times count from the attempt just made, so the first countdown line comes one interval
    // after the failure message.
    loop.nextCountdownTime = now + WzServerRunLoop::countdownInterval;
    loop.nextStartTime = now + WzServerRunLoop::retryInterval;
    // Stage 1 is kept after a failure until the count reaches the limit; then the run goes to its
    // idle end.
    if (loop.retryCount >= WzServerRunLoop::maxStartFailure) {
        loop.stage = 6;
    }
}

// A rule setting of the server: 1 on, 2 off, any other value leaves the flight's.
void ApplyRule(int setting, WzSimulation &sim, void (WzFlightEnvironment::*set)(KXBOOL))
{
    if (setting == 1 || setting == 2) {
        (sim.GetFlightEnvironment().*set)(setting == 1 ? KXTRUE : KXFALSE);
    }
}

// Every ground object that could shoot at the users is put out of action.
void SilenceGroundFire(WzSimulation &sim)
{
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        // Objects with missiles or anti-aircraft rounds are marked dead with no strength left; the
        // rest stay as they are.
        if (gnd->Prop().GetNumSAM() > 0 || gnd->Prop().GetNumAaaBullet() > 0) {
            gnd->Prop().SetDamageTolerance(0);
            gnd->Prop().SetState(WZGNDDEAD);
        }
    }
}

// Runs once, after the server has begun to listen and before the first hosted frame. It links
// simulation and server, copies the configured rules into the flight, fills in the default choices
// and clears the clocks. The simulation keeps a pointer to the server from here on, which
// EndHosting takes back.
void SetUpHosting(WzSimulation &sim, WzServerRunLoop &loop)
{
    const WzNetConfig &cfg = loop.cfg;
    sim.SetNetServer(&loop.server);  // the flight's launches, damage, kills and new objects go to the users
    if (loop.ui != nullptr) {
        loop.ui->MakeConsoleDialog(sim, &loop.server, &loop.cfg);
    }
    ApplyRule(cfg.sendBlackOutSetting, sim, &WzFlightEnvironment::SetBlackOut);
    ApplyRule(cfg.sendLandAnywhereSetting, sim, &WzFlightEnvironment::SetCanLandAnywhere);
    ApplyRule(cfg.sendMidAirCollisionSetting, sim, &WzFlightEnvironment::SetMidAirCollision);
    sim.GetFlightEnvironment().SetShowUserName(cfg.controlShowUserName);
    sim.GetFlightEnvironment().SetDisableThirdAirplaneView(cfg.disableThirdAirplaneView);
    if (cfg.saveChatLog == KXTRUE) {
        loop.chatLog.Start(WzGetNetChatLogDir(), "server", time(nullptr));
        loop.server.SetChatLog(&loop.chatLog);
    }
    // A remaining time of 0 is how the loop records that a mission does not run; see MissionRuns.
    loop.enduranceRemain = loop.interceptRemain = loop.closeAirSupportRemain = 0.0;
    loop.enduranceInterval = 4.0;
    loop.enduranceJet = KXTRUE;
    loop.enduranceWw2 = KXFALSE;
    loop.idleTime = 0.0;
    loop.subMode = WZNET_SUBMODE_CONSOLE;
    loop.choice.guidedMissiles = cfg.useMissile;
    loop.choice.unguidedWeapons = cfg.useUnguidedWeapon;
    WzFlightEnvironment &env = sim.GetFlightEnvironment();
    env.AllowAAM(cfg.useMissile);
    env.AllowAGM(cfg.useMissile);
    env.AllowGun(cfg.useUnguidedWeapon);
    env.AllowBomb(cfg.useUnguidedWeapon);
    env.AllowRocket(cfg.useUnguidedWeapon);
    loop.choice.join.airplane = sim.GetConfig().defAirplane.Txt();
    loop.choice.join.startPos = cfg.defStartPosServer.Txt();
    // A configured side outside the four is moved to the nearest one: 5 becomes 3 and -1 becomes
    // 0.
    loop.choice.join.iff = std::clamp(cfg.defIFFWhenServer, 0, 3);
    // The choosers are set up from loop.choice, so this has to follow the defaults assigned above.
    if (loop.ui != nullptr) {
        loop.ui->SetUpChoosers(sim, loop.fieldName.c_str(), loop.choice);
        loop.ui->ResetWeaponLoading(loop.choice);
    }
    if (cfg.groundFire != KXTRUE) {
        SilenceGroundFire(sim);
    }
    PrintServerMenu(sim, loop);
    sim.GetRun().PrepareRunSimulation();
    // Blank lines push earlier output off the visible part of the console before the banner.
    for (int i = 0; i < 24; ++i) {
        wzConsole.Printf("\n");
    }
    wzConsole.Printf("********************\n");
    wzConsole.Printf("Starting Server Mode\n");
    wzConsole.Printf("********************\n");
    // A terminate request left over from before would end the hosting in its first frame, since
    // RunHosting tests the flag at its end.
    sim.SetTerminate(KXFALSE);
    loop.terminateRequest = 0;
    loop.serverState = WZNET_SERVER_STANDBY;
    wzConsole.SetAutoFlush(KXTRUE);
    PrintServerMenu(sim, loop);
    loop.lastFrameTime = -1.0;
    loop.consoleRedrawClock = loop.airStateClock = loop.groundStateClock = 0.0;
    loop.stage = 3;
    wzConsole.Printf("Ready to go!\n");
}

}  // namespace

int WzNetInterceptAttackerCount(double remaining, int maxAttacker)
{
    // One more attacker for each full two minutes flown. After 300 s, 300 / 120 is cut to 2,
    // giving 3 attackers when the limit is 4 or more. The outer maximum keeps at least one even
    // for a limit of 0.
    const int n = (int)((WzServerRunLoop::missionLength - remaining) / 120.0);
    return std::max(1, std::min(n + 1, maxAttacker));
}

int WzNetCloseAirSupportTankCount(double remaining)
{
    // Starts with 3 tanks and adds one a minute: after 150 s it is 2 + 3 = 5, and from 420 s on it
    // stays at 10.
    const int n = (int)((WzServerRunLoop::missionLength - remaining) / 60.0);
    return std::clamp(n + 3, 3, 10);
}

namespace {

// Each mission is a countdown of its own. The generator is called in each frame while time is
// left, then the frame's time is taken off. The end is announced in the one frame that brings the
// rest down to the tolerance, because the next frame no longer enters the block.
void RunMissions(WzSimulation &sim, WzServerRunLoop &loop, double dt)
{
    if (loop.enduranceRemain > KxTolerance) {
        sim.GetMissionTraffic().GenerateEnemyAirplane(loop.enduranceWave, loop.enduranceInterval, loop.enduranceRemain, loop.cfg.useMissile, loop.enduranceJet,
                                                      loop.enduranceWw2);
        loop.enduranceRemain -= dt;
        if (loop.enduranceRemain <= KxTolerance) {
            Announce(sim, loop, "**** END ENDURANCE MODE ****");
        }
    }
    if (loop.interceptRemain > KxTolerance) {
        const int count = WzNetInterceptAttackerCount(loop.interceptRemain, loop.interceptInfo.attackerInfo.maxNumAttacker);
        sim.GetMissionTraffic().GenerateAttackerAirplane(count, loop.interceptInfo.attackerInfo, 20000.0, KXFALSE, 300.0);
        loop.interceptRemain -= dt;
        if (loop.interceptRemain <= KxTolerance) {
            Announce(sim, loop, "**** END INTERCEPT MISSION ****");
        }
    }
    if (loop.closeAirSupportRemain > KxTolerance) {
        sim.GetMissionTraffic().GenerateTank(WzNetCloseAirSupportTankCount(loop.closeAirSupportRemain), WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
        loop.closeAirSupportRemain -= dt;
        if (loop.closeAirSupportRemain <= KxTolerance) {
            Announce(sim, loop, "**** END CLOSE AIR SUPPORT MISSION ****");
        }
    }
}

// The countdown to the server reset, once a second of the clock; the hosting ends when the
// reset time has come.
void CheckServerReset(WzSimulation &sim, WzServerRunLoop &loop)
{
    if (loop.cfg.serverResetTime == 0) {
        return;
    }
    // The setting is in minutes, and 0 switches the reset off.
    const double resetAfter = loop.cfg.serverResetTime * 60.0;
    const double now = std::floor(loop.clock.Now());
    if (now - loop.startTime >= resetAfter) {
        loop.resetFlag = KXTRUE;
        sim.SetTerminate(KXTRUE);
        return;
    }
    // Still the same whole second as at the last check. Without this the messages below would
    // repeat in each frame of that second.
    if (now == loop.lastAnnouncementTime) {
        return;
    }
    // The time left now and at the previous check enclose the step just made. A row is told when
    // its limit lies in that step, so a skipped second loses nothing: going from 62 to 58 still
    // tells "60 seconds".
    const double left = resetAfter - (now - loop.startTime);
    const double leftBefore = resetAfter - (loop.lastAnnouncementTime - loop.startTime);
    loop.lastAnnouncementTime = now;
    // In the last three seconds the message is repeated with each new second.
    if (left <= 3.0) {
        Announce(sim, loop, "**** Resetting Server ****");
        return;
    }
    // Smallest limit first, and only one row is told. If a long stop takes the time from 65 to 25,
    // the 30-second row matches and the 60-second one is passed over.
    for (const ResetAnnouncement &row : resetAnnouncements) {
        if (left <= row.limit && leftBefore > row.limit) {
            // Worded twice because only the users are logged out by the reset, which is why
            // Announce is not used here.
            const std::string local = std::string("**** Server will be reset in ") + row.text + " ****";
            const std::string users = std::string("**** Server will be reset in ") + row.text + " (You'll be logged out) ****";
            loop.server.Messages().Add(local.c_str());
            sim.GetMessages().AddTimedMessage(local.c_str());
            loop.server.BroadcastTextMessage(users.c_str());
            return;
        }
    }
}

void RunHosting(WzSimulation &sim, WzServerRunLoop &loop)
{
    const double dt0 = TakeFrameTime(loop);
    // Airplane and ground states go out on separate clocks fed with the same frame time, so their
    // rates do not depend on each other.
    if (WzNetPassDue(loop.airStateClock, dt0, WzServerRunLoop::airStateInterval)) {
        loop.server.BroadcastAirplaneState();
    }
    if (WzNetPassDue(loop.groundStateClock, dt0, WzServerRunLoop::groundStateInterval)) {
        loop.server.BroadcastGroundState();
    }
    // Kept to notice a return to stand-by from any of the other states, after which the menu is
    // printed again in one place.
    const int stateBefore = loop.serverState;
    switch (loop.serverState) {
    case WZNET_SERVER_STANDBY:
        ServerState_StandBy(sim, loop, dt0);
        break;
    case WZNET_SERVER_FLYING:
        ServerState_Flying(sim, loop);
        break;
    case WZNET_SERVER_DISPELUSER:
        ServerState_DispellUser(loop);
        break;
    case WZNET_SERVER_GHOST:
        ServerState_GhostMode(sim, loop);
        break;
    default:
        wzConsole.Printf("Invalid Server State.\n");
        wzConsole.Printf("Press Key to terminate.\n");
        WzPollDevice();
        // Takes the waiting keys away first, so that stage 4 reacts to a key pressed after the
        // message and not to an old one.
        while (WzInkey() != 0) {
            WzSleep(50);
            WzPollDevice();
        }
        loop.stage = 4;
        sim.SetTerminate(KXTRUE);
        return;
    }
    if (stateBefore != WZNET_SERVER_STANDBY && loop.serverState == WZNET_SERVER_STANDBY) {
        PrintServerMenu(sim, loop);
    }
    double dt = dt0;
    // The user chooser counts as stand-by for the simulation: the flight goes on for the users
    // while the server's own player only works with a dialog.
    const KXBOOL standby = loop.serverState == WZNET_SERVER_STANDBY || loop.serverState == WZNET_SERVER_DISPELUSER ? KXTRUE : KXFALSE;
    sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, standby,
                        loop.serverState == WZNET_SERVER_GHOST ? WZUSERCONTROL_VIEWONLY : WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    if (loop.cfg.recordWhenServerMode != KXTRUE) {
        sim.GetRun().DemoModeRipOffEarlyPartOfRecord();
    }
    // Done after the step and before ServeFrame. Behind ServeFrame it would also wipe any pending
    // time set during that call.
    WzNetForgetReceivedStates(sim);
    loop.server.BroadcastStateChange();
    loop.server.ServeFrame(sim.CurrentTime(), dt0);
    // Tried only while airplanes exist and no recording is kept. Since the clean-up deletes the
    // airplanes, it does not run again until new ones appear.
    if (loop.cfg.recordWhenServerMode != KXTRUE && loop.cfg.freeMemoryWhenPossibleServerMode == KXTRUE && sim.GetNumAirplane() > 0) {
        NetFreeMemoryWhenPossible(sim, loop.idleTime, dt0, &loop.server);
    }
    RunMissions(sim, loop, dt0);
    // Comes after the state functions, which clear the terminate flag when a flight or ghost view
    // ends. A reset request set here is therefore still standing at the test below and ends the
    // hosting in whatever state it is.
    CheckServerReset(sim, loop);
    if (sim.GetTerminate() == KXTRUE) {
        loop.stage = 5;
    }
}

// The order matters. The server is shut down while the simulation still points to it, and only
// then is the pointer cleared. The chat log is detached from the server before it is ended, so the
// server holds no pointer to a closed log.
void EndHosting(WzSimulation &sim, WzServerRunLoop &loop)
{
    loop.server.Terminate();
    wzConsole.SetAutoFlush(KXTRUE);
    sim.GetRun().AfterSimulation();
    sim.SetNetServer(nullptr);
    loop.server.SetChatLog(nullptr);
    loop.chatLog.End(time(nullptr));
    if (loop.ui != nullptr) {
        loop.ui->DetachConsoleDialog();
    }
    loop.stage = 6;
}

// Starts one of the server's missions when none runs.
void StartMission(WzServerRunLoop &loop, WZNET_CONSOLE_COMMAND command)
{
    // Missions exclude each other. A start command during a running one is dropped without a
    // message.
    if (loop.MissionRuns() == KXTRUE) {
        return;
    }
    switch (command) {
    case WZNET_CONSOLE_INTERCEPT:
        loop.interceptRemain = WzServerRunLoop::missionLength;
        PrintAndSend(loop, "**** INTERCEPT MISSION START ****");
        break;
    case WZNET_CONSOLE_ENDURANCE_JET:
    case WZNET_CONSOLE_ENDURANCE_WW2: {
        const bool jet = command == WZNET_CONSOLE_ENDURANCE_JET;
        loop.enduranceJet = jet ? KXTRUE : KXFALSE;
        loop.enduranceWw2 = jet ? KXFALSE : KXTRUE;
        loop.enduranceRemain = WzServerRunLoop::missionLength;
        loop.enduranceInterval = 4.0;
        loop.enduranceWave = 0;
        PrintAndSend(loop, jet ? "**** ENDURANCE MODE START (Jet) ****" : "**** ENDURANCE MODE START (WW2) ****");
        break;
    }
    case WZNET_CONSOLE_CLOSEAIRSUPPORT:
        loop.closeAirSupportRemain = WzServerRunLoop::missionLength;
        PrintAndSend(loop, "**** CLOSE AIR SUPPORT MISSION START ****");
        break;
    default:
        break;
    }
}

// The stand-by state's own commands (the console's are WzNetworkStandby's).
void ActOnServerCommand(WzSimulation &sim, WzServerRunLoop &loop, WZNET_CONSOLE_COMMAND command)
{
    switch (command) {
    case WZNET_CONSOLE_SHOWMENU:
        PrintServerMenu(sim, loop);
        break;
    case WZNET_CONSOLE_JOIN:
        // The state changes only if the join succeeds; otherwise the console simply stays.
        if (ServerJoin(loop) == KXTRUE) {
            sim.ClearUserInterface();
            loop.serverState = WZNET_SERVER_FLYING;
            // An end time of 0 means no limit to ServerState_Flying. The terminate flag is cleared
            // as well, or the flight would be ended in its first frame.
            sim.SetEndTime(0.0);
            sim.SetTerminate(KXFALSE);
            // Commands still queued belong to the console and would otherwise be carried out when
            // the player comes back from the flight.
            loop.commandQueue.clear();
        }
        break;
    case WZNET_CONSOLE_IFF1:
    case WZNET_CONSOLE_IFF2:
    case WZNET_CONSOLE_IFF3:
    case WZNET_CONSOLE_IFF4:
        WzNetChooseIff(command, loop.choice, loop.ui.get());
        PrintServerMenu(sim, loop);
        break;
    case WZNET_CONSOLE_OBSERVERMODE:
        loop.serverState = WZNET_SERVER_GHOST;
        WzNetWatchAsGhost(sim);
        loop.commandQueue.clear();
        break;
    case WZNET_CONSOLE_LISTUSER:
        loop.server.PrintPlayerList();
        break;
    case WZNET_CONSOLE_LOCKSERVER:
    case WZNET_CONSOLE_JOINLOCK: {
        // The reference picks the one flag to turn over. Both are then passed on, which is
        // harmless for the unchanged one and keeps server, menu and check boxes in agreement.
        KXBOOL &flag = command == WZNET_CONSOLE_LOCKSERVER ? loop.serverLocked : loop.joinLocked;
        flag = flag == KXTRUE ? KXFALSE : KXTRUE;
        loop.server.SetLocked(loop.serverLocked);
        loop.server.SetJoinLocked(loop.joinLocked);
        PrintServerMenu(sim, loop);
        if (loop.ui != nullptr) {
            loop.ui->SetLockBoxes(loop.serverLocked, loop.joinLocked);
        }
        break;
    }
    case WZNET_CONSOLE_DISPELUSER: {
        // A snapshot of the users at this moment. The texts go to the chooser in the same order,
        // so the index it returns is also an index into dispelLines.
        loop.dispelLines = WzNetMakeDispelLines(loop.server);
        std::vector<std::string> texts;
        for (const WzNetDispelLine &line : loop.dispelLines) {
            texts.push_back(line.text);
        }
        if (loop.ui != nullptr) {
            loop.ui->OpenUserChooser(texts);
        }
        loop.serverState = WZNET_SERVER_DISPELUSER;
        break;
    }
    case WZNET_CONSOLE_INTERCEPT:
    case WZNET_CONSOLE_ENDURANCE_JET:
    case WZNET_CONSOLE_ENDURANCE_WW2:
    case WZNET_CONSOLE_CLOSEAIRSUPPORT:
        StartMission(loop, command);
        break;
    case WZNET_CONSOLE_ENDMISSION:
        // With no time left RunMissions skips its blocks, so its own end announcement does not
        // come and the text below takes its place. It is sent even when no mission was running.
        loop.enduranceRemain = loop.interceptRemain = loop.closeAirSupportRemain = 0.0;
        PrintAndSend(loop, "INTERCEPT MISSION/ENDURANCE MODE/CLOSE AIR SUPPORT MISSION is terminated.");
        sim.GetMissionTraffic().DestroyAutoGeneratedAirAndGnd();
        break;
    case WZNET_CONSOLE_REVIVEGROUND:
        sim.GetMissionTraffic().ReviveGround();
        loop.server.BroadcastReviveGround();
        break;
    default:
        break;
    }
}

}  // namespace

// A null user name becomes an empty one, and a null or empty field name is replaced by the
// configured default. The server is built from the constructor's arguments, not from the members
// of the same names. The maker may yield no user interface, so ui is tested for null before use
// throughout the loop.
WzServerRunLoop::WzServerRunLoop(KxNetTransport &transport, WzNetClock &clock, const char *userName, const char *fieldName, int port, WzSimulation *sim,
                                 WzNetConfig &cfg, const char *bindAddress)
    : clock(clock), cfg(cfg), userName(userName != nullptr ? userName : ""),
      fieldName(fieldName != nullptr && fieldName[0] != 0 ? fieldName : cfg.defField.Txt()), port(port),
      server(transport, clock, userName != nullptr ? userName : "", sim, port, cfg, bindAddress), ui(WzNetConsoleUi::maker.Make(WzNetConsoleUi::SIDE_SERVER))
{
    interceptInfo.Load(WzGetNetInterceptMissionConfigFile());
}

// The canvas lets go of its dialog first because that dialog comes from ui. The explicit reset
// destroys ui here, before the remaining members are destroyed in their own order.
WzServerRunLoop::~WzServerRunLoop()
{
    canvas.DetachModalDialog();
    server.SetChatLog(nullptr);
    if (ui != nullptr) {
        ui->DetachConsoleDialog();
    }
    ui.reset();
}

KXBOOL WzServerRunLoop::MissionRuns(void) const
{
    // Uses the same tolerance as RunMissions, so a mission whose end has just been announced no
    // longer blocks a new one.
    return enduranceRemain > KxTolerance || interceptRemain > KxTolerance || closeAirSupportRemain > KxTolerance ? KXTRUE : KXFALSE;
}

// The caller repeats this once a frame. A stage changed by one call takes effect in the next, so
// the stages never run together in a single step. Stage 6 is final: it only sleeps, and leaving
// the run mode is up to the caller.
void RunServerModeOneStep(WzSimulation &sim, WzServerRunLoop &loop)
{
    switch (loop.stage) {
    case 0:
        LoadField(sim, loop);
        break;
    case 1:
        StartListening(loop);
        break;
    case 2:
        SetUpHosting(sim, loop);
        break;
    case 3:
        RunHosting(sim, loop);
        break;
    case 4:
        WzPollDevice();
        if (WzInkey() != 0) {
            loop.stage = 5;
        }
        wzConsole.Show(nullptr);
        WzSleep(50);
        break;
    case 5:
        EndHosting(sim, loop);
        break;
    case 6:
        WzSleep(50);
        break;
    default:
        break;
    }
    // After the switch, so that the dialog follows a sub-mode changed in this same step.
    WzNetAttachSubModeDialog(loop.canvas, loop.ui.get(), loop.subMode);
}

void DrawInServerMode(const WzSimulation &sim, WzServerRunLoop &loop)
{
    // In flight and ghost view the scene is drawn. The user chooser draws nothing here, nor do the
    // stand-by sub-modes other than the console.
    if (loop.stage == 3) {
        if (loop.serverState != WZNET_SERVER_STANDBY) {
            if (loop.serverState != WZNET_SERVER_DISPELUSER) {
                sim.SimDrawAllScreen(WzFrameOptions());
            }
        } else if (loop.subMode == WZNET_SUBMODE_CONSOLE &&
                   (loop.consoleRedrawClock < 0.0 || (loop.ui != nullptr && loop.ui->ConsoleNeedsRedraw() == KXTRUE))) {
            wzConsole.Show(nullptr);
            loop.consoleRedrawClock = 0.5;
        }
    } else if (loop.stage == 4) {
        wzConsole.Show(nullptr);
    }
}

bool WzNetPassDue(double &clock, double dt, double interval)
{
    // With an interval of 0.1 and frames of 0.04 the clock reads 0.04, 0.08 and 0.12, so the third
    // frame is due. The surplus of 0.02 is dropped, not carried over, so a long frame causes one
    // pass and no burst afterwards. Reaching the interval exactly is not yet due.
    clock += dt;
    if (clock <= interval) {
        return false;
    }
    clock = 0.0;
    return true;
}

void WzNetForgetReceivedStates(WzSimulation &sim)
{
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // Only the two times are reset; -1 lies below any time counted from 0 and so marks the
        // entry as empty.
        air->netPending.remoteTime = -1.0;
        air->netPending.localTime = -1.0;
    }
}

void WzNetPrintMessages(WzNetMessageList &messages)
{
    for (int i = 0; i < messages.GetNum(); ++i) {
        wzConsole.Printf("%s\n", messages.Get(i));
    }
    // Emptied after printing, so a message appears on the console once.
    messages.Clear();
}

void WzNetWatchAsGhost(WzSimulation &sim)
{
    // The ESC count and the terminate flag are cleared so that a request left from earlier does
    // not end the ghost view at once.
    sim.GetUserControl().SetEscKeyCount(0);
    sim.SetTerminate(KXFALSE);
    sim.SetPlayerAirplane(nullptr, KXFALSE);
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZGHOSTVIEW);
}

void WzNetAttachSubModeDialog(WzGuiCanvas &canvas, WzNetConsoleUi *ui, int subMode)
{
    WzGuiDialog *dialog = ui != nullptr ? ui->GetDialogOfSubMode(subMode) : nullptr;
    // Called in each step, so an unchanged dialog is left attached. This also covers the case of
    // no dialog wanted and none attached.
    if (canvas.GetModalDialog() == dialog) {
        return;
    }
    if (dialog != nullptr) {
        canvas.AttachModalDialog(dialog);
    } else {
        canvas.DetachModalDialog();
    }
}

WzNetConsoleInput WzNetTakeConsoleInput(void)
{
    // The device is polled before anything is read, so that keys, mouse and modifiers come from
    // the same poll.
    WzPollDevice();
    WzNetConsoleInput in;
    // A character typed before the waiting key code goes alone; else the key code with the
    // character typed right after it, so that the chat box takes them in their order.
    in.ch = WzInkeyCharBeforeNextKey();
    if (in.ch == 0) {
        in.key = WzInkey();
        in.ch = WzInkeyCharBeforeNextKey();
    }
    WzGetMouseEvent(in.lb, in.mb, in.rb, in.mx, in.my);
    in.shift = WzGetKeyState(WZKEY_SHIFT);
    in.ctrl = WzGetKeyState(WZKEY_CTRL);
    in.alt = WzGetKeyState(WZKEY_ALT);
    return in;
}

void ServerState_StandBy(WzSimulation &sim, WzServerRunLoop &loop, double dt)
{
    // In stand-by ESC is counted in terminateRequest. The flight's own count is held at 0 so that
    // it does not start a flight half used up.
    sim.GetUserControl().SetEscKeyCount(0);
    const WzNetConsoleInput in = WzNetTakeConsoleInput();
    const WZNET_CONSOLE_COMMAND command =
        WzNetTakeConsoleCommand(in, loop.subMode, loop.ui.get(), sim.GetUserControl().GetControlAssignment(), WzTranslateKeyToServerCommand, loop.commandQueue);
    // Remembered because WzNetworkStandby may change the sub-mode, and the steps below depend on
    // both the old and the new one.
    const int subModeBefore = loop.subMode;
    WzNetworkStandby(command, in, loop.terminateRequest, loop.subMode, loop.ui.get(), loop.choice, KXTRUE,
                     WzNetScoreLogs{loop.server.GetLossLog(), loop.server.GetKillLog()});
    // Only the closing of a chooser gets here: the menu is printed again because the choice may
    // have changed.
    if (subModeBefore != WZNET_SUBMODE_CONSOLE && subModeBefore != WZNET_SUBMODE_CHAT && loop.subMode != subModeBefore) {
        wzConsole.Printf("\n");
        PrintServerMenu(sim, loop);
    }
    // The line is taken, which also empties the input, then sent, and the console returns to
    // command mode.
    if (loop.subMode == WZNET_SUBMODE_CHAT && in.key == WZKEY_ENTER) {
        const std::string line = WzNetTakeTypedChatLine();
        loop.server.SendChatMessage(line.c_str());
        loop.subMode = WZNET_SUBMODE_CONSOLE;
    } else if (loop.subMode == WZNET_SUBMODE_CONSOLE && subModeBefore == WZNET_SUBMODE_CONSOLE) {
        ActOnServerCommand(sim, loop, command);
    }
    if (loop.terminateRequest >= 2) {
        // The flag stays set through the rest of the frame, and RunHosting then moves on to the
        // clean-up.
        sim.SetTerminate(KXTRUE);
    }
    WzNetPrintMessages(loop.server.Messages());
    loop.consoleRedrawClock -= dt;
    WzSleep(loop.standbySleepMs);
}

void ServerState_Flying(WzSimulation &sim, WzServerRunLoop &loop)
{
    const double endTime = sim.GetEndTime();
    // An end time within the tolerance of 0 means an open-ended flight. Otherwise it runs until
    // the simulation time reaches the end time or someone requests the end.
    const bool goesOn = (endTime <= KxTolerance || sim.CurrentTime() < endTime) && sim.GetTerminate() != KXTRUE;
    if (goesOn) {
        wzConsole.SetAutoFlush(KXFALSE);
        return;
    }
    // The airplane may already be gone, in which case there is nothing to report. Its key and name
    // are needed for the messages, so the server's pointer is cleared last.
    if (WzAirplane *air = loop.server.GetPlayerAirplane()) {
        loop.server.BroadcastRemoveAirplane(air->SearchKey(), KXFALSE);
        if (loop.cfg.notifyJoinLeave == KXTRUE) {
            const std::string notice = std::string(air->GetName()).substr(0, 32) + " has left the airplane.";
            loop.server.Messages().Add(notice.c_str());
            loop.server.BroadcastChatTextMessage(notice.c_str());
        }
        loop.server.SetPlayerAirplane(nullptr);
    }
    // The flight's end request ends the flight, not the hosting.
    sim.SetTerminate(KXFALSE);
    loop.serverState = WZNET_SERVER_STANDBY;
    WzSoundStopAll();
    sim.ClearUserInterface();
    wzConsole.SetAutoFlush(KXTRUE);
}

void ServerState_DispellUser(WzServerRunLoop &loop)
{
    const WzNetConsoleInput in = WzNetTakeConsoleInput();
    int chosen = -1;
    // Without a user interface this counts as a cancel, so the state returns to stand-by in the
    // next step instead of waiting for a dialog that cannot appear.
    const WzNetConsoleUi::RESULT result = loop.ui != nullptr ? loop.ui->RunUserChooser(in, chosen) : WzNetConsoleUi::RESULT_CANCEL;
    if (result == WzNetConsoleUi::RESULT_CANCEL || in.key == WZKEY_ESC) {
        loop.serverState = WZNET_SERVER_STANDBY;
    } else if (result == WzNetConsoleUi::RESULT_OK && chosen >= 0 && chosen < (int)loop.dispelLines.size()) {
        WzNetDispelUser(loop.server, loop.dispelLines[(size_t)chosen]);
        loop.dispelLines.erase(loop.dispelLines.begin() + chosen);
        loop.ui->RemoveUserLine(chosen);
    }
    WzSleep(loop.standbySleepMs);
}

void ServerState_GhostMode(WzSimulation &sim, WzServerRunLoop &loop)
{
    // The ghost view has no work of its own here. It waits for the terminate request and uses it
    // up, so the same request does not end the hosting too.
    if (sim.GetTerminate() == KXTRUE) {
        loop.serverState = WZNET_SERVER_STANDBY;
        sim.SetTerminate(KXFALSE);
        sim.SetPlayerAirplane(nullptr, KXFALSE);
        WzSoundStopAll();
    }
}

KXBOOL ServerJoin(WzServerRunLoop &loop)
{
    return loop.server.JoinServerUser(loop.choice.join, loop.choice.weaponConfig);
}

// A single living airplane or weapon in flight is enough. Wrecks do not count, so a field with
// only dead airplanes on it can become idle.
KXBOOL NetActivity(const WzSimulation &sim)
{
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE) {
            return KXTRUE;
        }
    }
    return sim.GetWeaponHolder().FindNextActiveWeapon(nullptr) != nullptr ? KXTRUE : KXFALSE;
}

// Counts the time without activity and, once it reaches 60 s, throws away the airplanes and what
// they loaded. The references held by the server and the simulation are cleared before the
// airplanes are deleted, and the allocator is asked to collect only after that.
void NetFreeMemoryWhenPossible(WzSimulation &sim, double &idleTime, double dt, WzSocketServer *server)
{
    double clock = sim.CurrentTime();
    WzPluginCallNetFreeMemory(clock, sim.GetWorldPtr(), &sim);
    // Comparing 20-second periods prints one line per period: 19.99 s plus a frame of 0.02 s goes
    // from period 0 to 1 and prints "Idle 20 seconds." Activity after 45 s goes from 2 to 0 and
    // prints "Idle 0 seconds."
    const int periodsBefore = (int)(idleTime / 20.0);
    idleTime = NetActivity(sim) == KXTRUE ? 0.0 : idleTime + dt;
    if ((int)(idleTime / 20.0) != periodsBefore) {
        wzConsole.Printf("Idle %d seconds.\n", (int)idleTime);
    }
    if (idleTime < 60.0) {
        return;
    }
    wzConsole.Printf("\n");
    wzConsole.Printf("Clean Up Airplanes....\n");
    if (server != nullptr) {
        server->ClearUserAirplaneForMemoryCleanUpPurpose();
        server->SetPlayerAirplane(nullptr);
    }
    sim.SetPlayerAirplane(nullptr, KXFALSE);
    // Starts from the head of the list each time, because the airplane just deleted cannot be used
    // to find the next one.
    while (WzAirplane *air = sim.FindNextAirplane(nullptr)) {
        sim.DeleteAirplane(air);
    }
    WzAirplaneAllocator().CollectGarbage();
    wzConsole.Printf("Done.\n");
    wzConsole.Printf("\n");
    if (WzWorld *world = sim.GetWorldPtr()) {
        world->UnprepareAirplaneTemplate();
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (WzAircraftCarrierProperty *carrier = gnd->Prop().GetAircraftCarrierProperty()) {
            carrier->ForceClearLoadedObject();
        }
    }
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
    // The views may still refer to airplanes deleted above, so both references are cleared.
    sim.GetViews().SetViewTargetAirplane(nullptr);
    sim.GetViews().SetViewSecondAirplane(nullptr);
    // A full 60 s without activity must pass again before the next clean-up.
    idleTime = 0.0;
}
