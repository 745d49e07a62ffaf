// The loss and kill reports of the network consoles: what the two report commands print from
// the score logs, and that both run modes print their own endpoint's logs when the console
// dialog's buttons ask for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netrunmode.h"
#include "net/wznetworkstandby.h"
#include "platform/wzwindow.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"

namespace {

// A kill between two users of the server (slots 1 and 2).
WzNetworkScoreLog SrRecord(const char *killer, const char *killerVehicle, const char *victim, const char *victimVehicle, int weapon)
{
    WzNetworkScoreLog log;
    log.killerUser = 1;
    log.victimUser = 2;
    log.killerName = killer;
    log.killerVehicle = killerVehicle;
    log.victimName = victim;
    log.victimVehicle = victimVehicle;
    log.weapon = weapon;
    return log;
}

// count lines from the first one equal to first on (fewer when the console ends before);
// empty when no line equals first.
std::vector<std::string> SrLinesFrom(const std::vector<std::string> &lines, const std::string &first, size_t count)
{
    const auto at = std::find(lines.begin(), lines.end(), first);
    if (at == lines.end()) {
        return {};
    }
    return std::vector<std::string>(at, at + (long)std::min(count, (size_t)(lines.end() - at)));
}

void SrDropInput(void)
{
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }
}

// Each report prints its own log only, one line a record in the log's order, between its
// header and footer; an empty log prints the two alone. Neither changes the sub-mode or the
// count of ESC presses.
TEST(NetScoreReport, PrintsEachRecordOfItsLogBetweenItsHeaderAndFooter)
{
    const std::vector<WzNetworkScoreLog> none;
    const std::vector<WzNetworkScoreLog> losses = {SrRecord("BOB", "F-16C", "ALICE", "TEST_JET", WZWEAPON_AIM9),
                                                   SrRecord("", "TEST_TANK", "ALICE", "TEST_JET", WZWEAPON_GUN)};
    const std::vector<WzNetworkScoreLog> kills = {SrRecord("ALICE", "TEST_JET", "CAROL", "SU-27", WZWEAPON_AIM120),
                                                  SrRecord("ALICE", "TEST_JET", "DAVE", "TEST_PROP", WZWEAPON_RKT),
                                                  SrRecord("ALICE", "TEST_JET", "ERIN", "TEST_JET", 127)};
    const struct {
        const char *what;
        WZNET_CONSOLE_COMMAND command;
        const std::vector<WzNetworkScoreLog> &loss, &kill;
        std::vector<std::string> expected;
    } cases[] = {
        {"no losses", WZNET_CONSOLE_WHOKILLEDME, none, kills, {"[Loss Report]", "[End of Loss Report]"}},
        {"no kills", WZNET_CONSOLE_WHOMHAVEIKILLED, losses, none, {"[Kill Report]", "[End of Kill Report]"}},
        {"two losses",
         WZNET_CONSOLE_WHOKILLEDME,
         losses,
         kills,
         {"[Loss Report]", "You are killed by BOB [F-16C] with AIM9.", "You are killed by  [TEST_TANK] with GUN.", "[End of Loss Report]"}},
        {"three kills",
         WZNET_CONSOLE_WHOMHAVEIKILLED,
         losses,
         kills,
         {"[Kill Report]", "You killed CAROL [SU-27] with AIM120.", "You killed DAVE [TEST_PROP] with RKT.", "You killed ERIN [TEST_JET] with NULL.",
          "[End of Kill Report]"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzTestTakeConsoleLines();
        int terminateRequest = 1, subMode = WZNET_SUBMODE_CONSOLE;
        WzNetChoice choice;
        WzNetworkStandby(c.command, WzNetConsoleInput(), terminateRequest, subMode, nullptr, choice, KXTRUE, WzNetScoreLogs{c.loss, c.kill});
        EXPECT_EQ(c.expected, WzTestTakeConsoleLines());
        EXPECT_EQ(WZNET_SUBMODE_CONSOLE, subMode);
        EXPECT_EQ(1, terminateRequest) << "a report is no key between two ESC presses";
    }
}

// The server's own player shoots down a computer-controlled airplane and is shot down by it;
// back at the console the two buttons print the server's kill and loss logs.
TEST(NetScoreReport, TheServersButtonsPrintItsOwnPlayersKillsAndLosses)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    mode.loop->choice.join.airplane = "TEST_JET";
    mode.loop->choice.join.startPos = "AIR_START";
    SrDropInput();
    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_JOIN);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_FLYING, mode.loop->serverState);
    WzAirplane *player = mode.Sim().GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    WzAirplane *enemy = mode.fixture.AddAirplane(mode.Sim(), "TEST_PROP", KxVec3(0.0, 1000.0, 500.0));
    ASSERT_NE(nullptr, enemy);
    {
        KxRecordingOutput quiet;
        mode.loop->server.ReportKill(enemy, player, WZWEAPON_AIM9);
        mode.loop->server.ReportKill(player, enemy, WZWEAPON_GUN);
    }
    mode.Sim().SetTerminate(KXTRUE);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
    mode.console.clear();

    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_WHOMHAVEIKILLED);
    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_WHOKILLEDME);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.Printed("[End of Loss Report]") > 0; }, 10));
    EXPECT_EQ((std::vector<std::string>{"[Kill Report]", "You killed  [TEST_PROP] with AIM9.", "[End of Kill Report]"}),
              SrLinesFrom(mode.console, "[Kill Report]", 3));
    EXPECT_EQ((std::vector<std::string>{"[Loss Report]", "You are killed by  [TEST_PROP] with GUN.", "[End of Loss Report]"}),
              SrLinesFrom(mode.console, "[Loss Report]", 3));
}

// The server's reports of a kill scored and a kill suffered reach the client's logs, which
// its two buttons print.
TEST(NetScoreReport, TheClientsButtonsPrintTheReportsTheServerSent)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    const WzNetworkScoreLog shotDown = SrRecord("BOB", "TEST_JET", "ALICE", "TEST_PROP", WZWEAPON_AIM120);
    const WzNetworkScoreLog scored = SrRecord("ALICE", "TEST_PROP", "CAROL", "TEST_JET", WZWEAPON_RKT);
    for (bool isScore : {false, true}) {
        WzNetPayload p;
        WzNetEncodeReportScore(p, isScore, isScore ? scored : shotDown);
        mode.Send(p);
    }
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->client.GetKillLog().size() == 1 && mode.loop->client.GetLossLog().size() == 1; }));
    mode.console.clear();

    SrDropInput();
    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_WHOKILLEDME);
    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_WHOMHAVEIKILLED);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.Printed("[End of Kill Report]") > 0; }, 10));
    EXPECT_EQ((std::vector<std::string>{"[Loss Report]", "You are killed by BOB [TEST_JET] with AIM120.", "[End of Loss Report]"}),
              SrLinesFrom(mode.console, "[Loss Report]", 3));
    EXPECT_EQ((std::vector<std::string>{"[Kill Report]", "You killed CAROL [TEST_JET] with RKT.", "[End of Kill Report]"}),
              SrLinesFrom(mode.console, "[Kill Report]", 3));
}

}  // namespace
