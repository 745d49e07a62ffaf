#ifndef WZ_NET_TESTS_NETRUNMODE_H
#define WZ_NET_TESTS_NETRUNMODE_H

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/wznetconfig.h"
#include "net/kxmemorytransport.h"
#include "net/tests/netpeer.h"
#include "net/wzclientrunloop.h"
#include "net/wznetconsoleui.h"
#include "net/wzserverrunloop.h"
#include "sim/tests/simulation_support.h"

// The console's windowed side as a record of what the run mode asked of it, with the
// choosers' answers given by the test. Made through the maker while a WzTestConsoleUiMaker
// lives; the last one made is WzTestConsoleUi::last.
class WzTestConsoleUi : public WzNetConsoleUi {
public:
    explicit WzTestConsoleUi(SIDE side) : side(side) {}
    ~WzTestConsoleUi() override;

    void MakeConsoleDialog(WzSimulation &, WzSocketServer *, WzNetConfig *) override { ++consoleDialogsMade; }
    void DetachConsoleDialog(void) override {}
    void FeedConsoleDialog(const WzNetConsoleInput &) override {}
    KXBOOL ChatBoxHasFocus(void) const override { return KXFALSE; }
    WZNET_CONSOLE_COMMAND TakeButtonCommand(void) override;  // the oldest of buttons
    KXBOOL ConsoleNeedsRedraw(void) const override { return KXFALSE; }
    void CheckIffButton(int iff) override { checkedIff = iff; }
    void SetLockBoxes(KXBOOL, KXBOOL) override {}
    WzGuiDialog *GetDialogOfSubMode(int) override { return nullptr; }
    void SetUpChoosers(WzSimulation &, const char *, WzNetChoice &) override { ++chooserSetUps; }
    void BeginChooser(int) override {}
    RESULT RunChooser(int, const WzNetConsoleInput &, WzNetChoice &) override;  // the oldest of chooserAnswers; OK when none
    void ResetWeaponLoading(WzNetChoice &) override { ++weaponResets; }
    void PrintServerMenu(const WzSimulation &, const WzNetChoice &, KXBOOL, KXBOOL, int) override { ++menusPrinted; }
    void PrintClientMenu(const WzSimulation &, const WzNetChoice &) override { ++menusPrinted; }
    void OpenUserChooser(const std::vector<std::string> &lines) override { userLines = lines; }
    RESULT RunUserChooser(const WzNetConsoleInput &, int &line) override;  // the oldest of userAnswers; open when none
    void RemoveUserLine(int line) override { userLines.erase(userLines.begin() + line); }

    static WzTestConsoleUi *last;

    SIDE side;
    int consoleDialogsMade = 0, chooserSetUps = 0, weaponResets = 0, menusPrinted = 0, checkedIff = -1;
    std::deque<WZNET_CONSOLE_COMMAND> buttons;
    std::deque<RESULT> chooserAnswers;
    std::deque<std::pair<RESULT, int>> userAnswers;
    std::vector<std::string> userLines;
};

// Registers the test interface's maker for its life.
class WzTestConsoleUiMaker {
public:
    WzTestConsoleUiMaker();
    ~WzTestConsoleUiMaker();
};

// Every console line added since the last call, then the console emptied.
std::vector<std::string> WzTestTakeConsoleLines(void);
size_t WzTestCount(const std::vector<std::string> &lines, const std::string &line);  // lines equal to line

// A server run mode over memory pipes hosting the catalogue's "TEST_FIELD" (the start
// positions RWY09_START on the ground for side 1, AIR_START and AIR_START_1 to _64 in the
// air 200 m apart along x) on a free port, with the test's clock, no sleeps,
// peers that speak the protocol by hand, and the console's lines of every frame kept.
class WzTestServerRunMode {
public:
    WzTestServerRunMode();
    ~WzTestServerRunMode();

    void Make(const char *field = "TEST_FIELD");  // the run mode with cfg
    void Frame(double seconds = 0.1);             // the clock moves on, one frame, the peers read
    bool RunUntil(const std::function<bool()> &done, int frames = 400, double seconds = 0.1);
    bool Host(void);                          // frames until stage 3
    WzTestPeer *LogOnPeer(const char *name);  // null when the log-on fails
    size_t Printed(const std::string &line) const { return WzTestCount(console, line); }
    WzSimulation &Sim(void) { return *fixture.World().GetSimulation(); }

    WzTestConsoleUiMaker uiMaker;
    SimulationFixture fixture;
    KxMemoryTransport memory;
    WzNetManualClock clock;
    WzNetConfig cfg;
    std::unique_ptr<WzServerRunLoop> loop;
    std::vector<std::unique_ptr<WzTestPeer>> peers;
    std::vector<std::string> console;
};

// A client run mode over a memory pipe to a server end that the test speaks by hand, with
// the test's clock and no sleeps; what the client sends is kept frame by frame.
class WzTestClientRunMode : public WzNetFrameSink {
public:
    WzTestClientRunMode();
    ~WzTestClientRunMode() override;

    void Make(const char *host = "127.0.0.1", bool listen = true);  // the run mode with cfg; listen false: nobody on the port
    void Frame(double seconds = 0.1);                               // the clock moves on, one frame, the server end reads
    bool RunUntil(const std::function<bool()> &done, int frames = 400);
    void Send(const WzNetPayload &p);
    // Connected and logged on with the field "TEST_FIELD" and the airplane type TEST_JET:
    // stage 3, the field received and the log-on data complete.
    bool LogOn(void);
    size_t Sent(uint32_t code) const;  // frames of that code the client sent
    size_t Printed(const std::string &line) const { return WzTestCount(console, line); }
    WzSimulation &Sim(void) { return *fixture.World().GetSimulation(); }
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override;

    WzTestConsoleUiMaker uiMaker;
    SimulationFixture fixture;
    KxMemoryTransport memory;
    WzNetManualClock clock;
    WzNetConfig cfg;
    std::unique_ptr<WzClientRunLoop> loop;
    int listener = -1, server = -1;
    WzNetFrameCutter cutter;
    std::vector<WzTestBytes> got;
    std::vector<std::string> console;
};

#endif
