#ifndef WZ_NET_WZSERVERRUNLOOP_H
#define WZ_NET_WZSERVERRUNLOOP_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/wzmissionsetup.h"
#include "app/wznetconfig.h"
#include "gui/wzguicanvas.h"
#include "net/kxnettransport.h"
#include "net/wznetclock.h"
#include "net/wznetconsoleui.h"
#include "net/wznetdispel.h"
#include "net/wznetserverfiles.h"
#include "net/wzsocketserver.h"

class WzSimulation;

// What the server's own user does while the program hosts a flight.
enum WZNET_SERVERSTATE { WZNET_SERVER_STANDBY = 0, WZNET_SERVER_FLYING = 1, WZNET_SERVER_DISPELUSER = 2, WZNET_SERVER_GHOST = 3 };

// The server run mode: the hosting of one flight, frame by frame. The program's run loop
// makes it for an empty prepared flight, calls RunServerModeOneStep once a frame and
// DrawInServerMode when it draws, and ends or restarts it once the stage is 6:
//   0 load the field, 1 start listening (six tries 90 s apart), 2 set up the hosting,
//   3 run, 4 wait for a key after an internal fault, 5 end the hosting, 6 done.
// Every deadline (start retries, countdowns, the server reset, the frame time) reads the
// clock passed in, so a test runs an hour of hosting in a few frames. The dialog that the
// console's sub-mode shows is the modal dialog of the server's own canvas, so a script's GUI
// lines reach it. The fields are the mode's state, which the functions below work on. Main
// thread only.
class WzServerRunLoop {
public:
    // port below 0: the configured port; fieldName null or empty: DEFLTFIELD. The settings
    // and the simulation are not owned and outlive the run mode; the console dialog's Disable
    // Chat writes the settings' DISABLCHAT.
    WzServerRunLoop(KxNetTransport &transport, WzNetClock &clock, const char *userName, const char *fieldName, int port, WzSimulation *sim, WzNetConfig &cfg,
                    const char *bindAddress = nullptr);
    ~WzServerRunLoop();  // the console dialog detached and the interface deleted, then the sockets closed
    WzServerRunLoop(const WzServerRunLoop &) = delete;
    WzServerRunLoop &operator=(const WzServerRunLoop &) = delete;

    static constexpr double retryInterval = 90.0;     // s between two attempts to listen
    static constexpr double countdownInterval = 5.0;  // s between two lines of the countdown
    static constexpr double missionLength = 900.0;    // s of the server's missions
    static constexpr double longestFrame = 60.0;      // s a frame counts at most
    static constexpr int maxStartFailure = 6;         // failed attempts to listen that end the mode
    int standbySleepMs = 25;                          // ms the stand-by and dispel frames rest; 0 in benchmarks

    KXBOOL HasJoined(void) const { return serverState == WZNET_SERVER_FLYING ? KXTRUE : KXFALSE; }  // the server's user flies
    KXBOOL MissionRuns(void) const;                                                                 // endurance, intercept or close air support
    WzGuiCanvas &GetCanvas(void) { return canvas; }

    WzNetClock &clock;
    WzNetConfig &cfg;
    std::string userName;
    std::string fieldName;
    int port;            // the port asked for; the socket server's GetPort tells the one listened on
    int resetCount = 0;  // finished hostings, counted by the program's run loop
    int stage = 0;
    WzSocketServer server;
    std::unique_ptr<WzNetConsoleUi> ui;  // null without the dialogs' maker
    WzGuiCanvas canvas;                  // holds the modal dialog of the sub-mode
    WzNetChoice choice;
    WzNetChatLog chatLog;

    double startTime = 0.0;             // s of the clock: the hosting's start
    double lastAnnouncementTime = 0.0;  // s of the clock, whole seconds
    KXBOOL resetFlag = KXFALSE;         // the hosting ended for the server reset
    int retryCount = 0;
    double nextStartTime = 0.0, nextCountdownTime = 0.0;  // s of the clock
    double lastFrameTime = -1.0;                          // s of the clock at the previous frame; -1 none yet

    // The server's user.
    int serverState = WZNET_SERVER_STANDBY;
    int subMode = 0;           // WZNET_CONSOLE_SUBMODE
    int terminateRequest = 0;  // ESC presses; 2 ends the hosting
    KXBOOL serverLocked = KXFALSE, joinLocked = KXFALSE;
    std::deque<WZNET_CONSOLE_COMMAND> commandQueue;
    std::vector<WzNetDispelLine> dispelLines;
    double consoleRedrawClock = 0.0;                                            // s; the console is shown again once it is below 0
    double airStateClock = 0.0;                                                 // s since the airplane states last went to the users
    double groundStateClock = 0.0;                                              // s since the ground states last went
    static constexpr double airStateInterval = 0.1, groundStateInterval = 0.6;  // s

    // The missions (remaining s; a mission runs while above KxTolerance).
    double enduranceRemain = 0.0, interceptRemain = 0.0, closeAirSupportRemain = 0.0;
    int enduranceWave = 0;           // the endurance generator's state
    double enduranceInterval = 4.0;  // and its second counter
    KXBOOL enduranceJet = KXTRUE, enduranceWw2 = KXFALSE;
    WzInterceptMissionInfo interceptInfo;
    double idleTime = 0.0;  // s that nothing moved
};

// One frame of the server run mode; nothing after stage 6.
void RunServerModeOneStep(WzSimulation &sim, WzServerRunLoop &loop);
// The frame's picture: the flight while the server's user flies or watches, the console
// while it stands by (when it needs redrawing), nothing while a chooser draws itself.
void DrawInServerMode(const WzSimulation &sim, WzServerRunLoop &loop);

// One frame of the server's user's state (stage 3).
void ServerState_StandBy(WzSimulation &sim, WzServerRunLoop &loop, double dt);
void ServerState_Flying(WzSimulation &sim, WzServerRunLoop &loop);
void ServerState_DispellUser(WzServerRunLoop &loop);
void ServerState_GhostMode(WzSimulation &sim, WzServerRunLoop &loop);

// The server's own user joins with the choice: KXTRUE when its airplane was made, settled at
// the start position and announced to every user; refusals are printed on the console.
KXBOOL ServerJoin(WzServerRunLoop &loop);

// The idle clean-up of both run modes: idleTime (s) grows while nothing is active and is
// printed every 20 s; at 60 s every airplane is deleted (server: its users' airplanes first)
// and the airplane types unloaded.
void NetFreeMemoryWhenPossible(WzSimulation &sim, double &idleTime, double dt, WzSocketServer *server);
KXBOOL NetActivity(const WzSimulation &sim);  // an airplane alive or network-active, or a weapon in the air

// The server missions' sizes at a remaining time (s) of their 900: attackers one more every
// 120 s from 1, at most maxAttacker (at least 1); tanks one more a minute from 3 to 10.
int WzNetInterceptAttackerCount(double remaining, int maxAttacker);
int WzNetCloseAirSupportTankCount(double remaining);

// Pieces both run modes use: every airplane's received state taken as absent before a
// frame's receive; the endpoint's messages printed on the console and cleared; the user
// watching the flight as a ghost, without an airplane.
void WzNetForgetReceivedStates(WzSimulation &sim);
void WzNetPrintMessages(WzNetMessageList &messages);
void WzNetWatchAsGhost(WzSimulation &sim);
// A pass's clock advanced by dt: true, and the clock back to 0, once it is above the interval.
bool WzNetPassDue(double &clock, double dt, double interval);

// One frame's input of a console: the devices polled, the oldest key, character and mouse event.
WzNetConsoleInput WzNetTakeConsoleInput(void);
// The dialog that the console's sub-mode shows (none without ui) made the canvas's modal dialog.
void WzNetAttachSubModeDialog(WzGuiCanvas &canvas, WzNetConsoleUi *ui, int subMode);

#endif
