#ifndef WZ_NET_WZCLIENTRUNLOOP_H
#define WZ_NET_WZCLIENTRUNLOOP_H

#include <deque>
#include <memory>
#include <string>

#include "app/wznetconfig.h"
#include "gui/wzguicanvas.h"
#include "net/kxnettransport.h"
#include "net/wznetclock.h"
#include "net/wznetconsoleui.h"
#include "net/wznetserverfiles.h"
#include "net/wzsocketclient.h"

class WzSimulation;

// What the client's user does while the program takes part in a flight; -1 once the
// connection is lost.
enum WZNET_CLIENTSTATE {
    WZNET_CLIENT_DISCONNECTED = -1,
    WZNET_CLIENT_STANDBY = 0,
    WZNET_CLIENT_FLYING = 1,
    WZNET_CLIENT_SIDEWINDOW = 2,
    WZNET_CLIENT_GHOST = 3
};

// Why a client run ended; the program shows the message of each but 0.
enum WZNET_CLIENTENDREASON {
    WZNET_END_NONE = 0,
    WZNET_END_NONETWORK = 1,       // "Cannot start network"
    WZNET_END_NOCONNECTION = 2,    // "Cannot connect to the host"
    WZNET_END_NOLOGON = 3,         // "Cannot logon to the host"
    WZNET_END_NOFIELD = 4,         // the server's field is not installed here
    WZNET_END_NOAIRPLANE = 5,      // none of the server's airplane types is installed here
    WZNET_END_VERSIONCONFLICT = 6  // the server speaks another protocol version
};

// The client run mode: the taking part in a served flight, frame by frame. The program's
// run loop makes it for an empty prepared flight, sets the host, calls RunClientModeOneStep
// once a frame and DrawInClientMode when it draws, and leaves the mode once the stage is 7:
//   0 connect (across frames, at most the endpoint's 10 s) and send the log-on, 1 set up,
//   2 one frame more, 3 run, 4 take the keys left over, 5 end, 7 done (6 is not used).
// The frame time reads the clock passed in. The dialog that the console's sub-mode shows is
// the modal dialog of the client's own canvas, so a script's GUI lines reach it. The fields
// are the mode's state, which the functions below work on. Main thread only.
class WzClientRunLoop {
public:
    // port below 0: the configured port. The settings and the simulation are not owned.
    WzClientRunLoop(KxNetTransport &transport, WzNetClock &clock, const char *userName, int port, WzSimulation *sim, const WzNetConfig &cfg);
    ~WzClientRunLoop();  // the canvas's dialog detached, the interface deleted, then the connection closed
    WzClientRunLoop(const WzClientRunLoop &) = delete;
    WzClientRunLoop &operator=(const WzClientRunLoop &) = delete;

    static constexpr double testPacketInterval = 30.0;  // s between two test packets
    static constexpr double longestStep = 1.0;          // s a frame is simulated at most
    int standbySleepMs = 25;                            // ms a stand-by frame rests; 0 in benchmarks and tests

    void SetServerAddress(const char *host) { serverAddress = host != nullptr ? host : ""; }
    KXBOOL NetReady(void) const;  // stage 3 with the log-on complete
    KXBOOL Joined(void) const;    // stage 3 with the user flying his own airplane
    WzGuiCanvas &GetCanvas(void) { return canvas; }

    WzNetClock &clock;
    const WzNetConfig &cfg;
    std::string serverAddress;
    std::wstring historyFile;  // the server address history; empty: WzGetNetServerAddressHistoryFile
    std::string userName;
    int port;
    int stage = 0;
    int endReason = WZNET_END_NONE;
    uint32_t serverVersion = 0;  // for the version-conflict message
    WzSocketClient client;
    std::unique_ptr<WzNetConsoleUi> ui;  // null without the dialogs' maker
    WzGuiCanvas canvas;                  // holds the modal dialog of the sub-mode
    WzNetChoice choice;
    WzNetChatLog chatLog;

    KXBOOL menuPrinted = KXFALSE;  // the menu was printed once the log-on data was complete
    KXBOOL fieldReceived = KXFALSE;
    int clientState = WZNET_CLIENT_STANDBY;
    int subMode = 0;           // WZNET_CONSOLE_SUBMODE
    int terminateRequest = 0;  // ESC presses; 2 ends the run
    std::deque<WZNET_CONSOLE_COMMAND> commandQueue;
    double lastFrameTime = -1.0;                                                // s of the clock at the previous frame; -1 none yet
    double testPacketClock = 30.0;                                              // s to the next test packet
    double sinceStart = 0.0;                                                    // s of the run
    double consoleRedrawClock = 0.0;                                            // s; the console is shown again once it is below 0
    double airStateClock = 0.0;                                                 // s since the own airplanes' states last went to the server
    double groundStateClock = 0.0;                                              // s since the own ground objects' states last went
    static constexpr double airStateInterval = 0.1, groundStateInterval = 0.3;  // s
    double idleTime = 0.0;                                                      // s that nothing moved
};

// One frame of the client run mode; nothing after stage 7.
void RunClientModeOneStep(WzSimulation &sim, WzClientRunLoop &loop);
// The frame's picture: in stage 3 as the server draws, in stages 0 to 2 the console.
void DrawInClientMode(const WzSimulation &sim, WzClientRunLoop &loop);

// One frame of the client's user's state (stage 3).
void ClientState_StandBy(WzSimulation &sim, WzClientRunLoop &loop, double dt);
void ClientState_Flying(WzSimulation &sim, WzClientRunLoop &loop);
void ClientState_SideWindow(WzSimulation &sim, WzClientRunLoop &loop);
void ClientState_GhostMode(WzSimulation &sim, WzClientRunLoop &loop);

#endif
