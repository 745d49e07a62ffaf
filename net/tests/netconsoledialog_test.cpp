// The console dialogs of the network run modes without a window (the toolkit's built-in
// font): the commands their buttons queue, the confirm buttons that only the very next press
// reaches, ESC in a text box, chat, the server's switches and the arrangement at the top
// right corner; and the consoles' menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "app/wzcontrolassignment.h"
#include "app/wzcontrolfunction.h"
#include "net/tests/netserverfixture.h"
#include "net/wzguinetconsoledialog.h"
#include "net/wznetconsolemenu.h"
#include "platform/wzkeycode.h"

namespace {

// Gives each test a started server with both dialogs on the same simulation, but a command queue
// for each dialog, so a command queued on the wrong side shows up.
class NetConsoleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net.Start();
        MakeDialogs();
    }
    void MakeDialogs(void)
    {
        // The server's dialog also gets the server and its configuration, which it shows and
        // changes; the client's gets only the simulation. Calling this again starts both dialogs
        // anew on the same queues.
        server.MakeDialog(&net.Sim(), net.server.get(), &net.cfg, &serverQueue);
        client.MakeDialog(&net.Sim(), &clientQueue);
    }
    // Returns the queued commands and empties the queue, so each check sees only what was queued
    // since the last one.
    static std::vector<WZNET_CONSOLE_COMMAND> Taken(WzNetConsoleCommandQueue &queue)
    {
        std::vector<WZNET_CONSOLE_COMMAND> taken(queue.begin(), queue.end());
        queue.clear();
        return taken;
    }
    static void Click(WzGuiDialog &dlg, const char *ident) { dlg.VirtualClick(KxString(ident)); }
    // Goes through focus, key and character input as a user would, so the limits of the text box
    // apply to the text.
    static void TypeIntoChat(WzGuiNetConsoleDialog &dlg, const std::string &text)
    {
        dlg.SetFocus(dlg.chatText);
        dlg.KeyIn(WZKEY_END, KXFALSE, KXFALSE, KXFALSE);  // after what the box holds, not over it
        for (char c : text) {
            dlg.CharIn(c);
        }
    }

    // The dialogs hold pointers to the server and the queues. Members are destroyed in reverse
    // order, so these are declared first and outlive the dialogs.
    WzTestNetServer net;
    WzNetConsoleCommandQueue serverQueue, clientQueue;
    WzGuiServerDialog server;
    WzGuiClientDialog client;
};

TEST_F(NetConsoleDialogTest, EachButtonQueuesItsCommandByItsIdent)
{
    struct Case {
        const char *ident;
        WZNET_CONSOLE_COMMAND command;  // NONE: only on the other side
        WZNET_CONSOLE_COMMAND onClient;
    };
    const Case cases[] = {
        {"iff1", WZNET_CONSOLE_IFF1, WZNET_CONSOLE_IFF1},
        {"iff4", WZNET_CONSOLE_IFF4, WZNET_CONSOLE_IFF4},
        {"selectAir", WZNET_CONSOLE_SELECTAIR, WZNET_CONSOLE_SELECTAIR},
        {"selectStp", WZNET_CONSOLE_SELECTSTP, WZNET_CONSOLE_SELECTSTP},
        {"join", WZNET_CONSOLE_JOIN, WZNET_CONSOLE_JOIN},
        {"observer", WZNET_CONSOLE_OBSERVERMODE, WZNET_CONSOLE_OBSERVERMODE},
        {"listUser", WZNET_CONSOLE_LISTUSER, WZNET_CONSOLE_LISTUSER},
        {"whoKilledMe", WZNET_CONSOLE_WHOKILLEDME, WZNET_CONSOLE_WHOKILLEDME},
        {"whomHaveIKilled", WZNET_CONSOLE_WHOMHAVEIKILLED, WZNET_CONSOLE_WHOMHAVEIKILLED},
        {"dispelUser", WZNET_CONSOLE_DISPELUSER, WZNET_CONSOLE_NONE},
        {"enduranceJet", WZNET_CONSOLE_ENDURANCE_JET, WZNET_CONSOLE_NONE},
        {"enduranceWw2", WZNET_CONSOLE_ENDURANCE_WW2, WZNET_CONSOLE_NONE},
        {"intercept", WZNET_CONSOLE_INTERCEPT, WZNET_CONSOLE_NONE},
        {"closeAirSupport", WZNET_CONSOLE_CLOSEAIRSUPPORT, WZNET_CONSOLE_NONE},
        {"lockServer", WZNET_CONSOLE_LOCKSERVER, WZNET_CONSOLE_NONE},
        {"joinLock", WZNET_CONSOLE_JOINLOCK, WZNET_CONSOLE_NONE},
    };
    // The same ident is clicked on both dialogs. Where the client has no such button the click
    // does nothing and its queue stays empty. Comparing whole lists also catches a command queued
    // twice.
    for (const Case &c : cases) {
        Click(server, c.ident);
        Click(client, c.ident);
        EXPECT_EQ(std::vector<WZNET_CONSOLE_COMMAND>{c.command}, Taken(serverQueue)) << c.ident;
        const std::vector<WZNET_CONSOLE_COMMAND> onClient =
            c.onClient == WZNET_CONSOLE_NONE ? std::vector<WZNET_CONSOLE_COMMAND>{} : std::vector<WZNET_CONSOLE_COMMAND>{c.onClient};
        EXPECT_EQ(onClient, Taken(clientQueue)) << c.ident;
    }
    // The switches and the first halves of the confirmations queue nothing.
    for (const char *ident : {"disableChat", "endServer", "reviveGround"}) {
        Click(server, ident);
        EXPECT_TRUE(Taken(serverQueue).empty()) << ident;
    }
    Click(client, "logOut");
    EXPECT_TRUE(Taken(clientQueue).empty());
}

TEST_F(NetConsoleDialogTest, AConfirmationMustBeTheVeryNextPress)
{
    struct Case {
        const char *name;
        WzGuiDialog *dlg;
        WzNetConsoleCommandQueue *queue;
        std::vector<const char *> presses;
        std::vector<WZNET_CONSOLE_COMMAND> queued;
    };
    // The first press enables its confirm button and any later press disables it again. In "end
    // server, list user, confirm" the middle press queues its own command, and the confirm click
    // then finds a disabled button, so only LISTUSER is left. Revive Ground after End Server
    // enables its own confirm button and takes away the other, and a confirm press uses itself up,
    // so pressing it twice queues one command.
    const Case cases[] = {
        {"end server, confirm", &server, &serverQueue, {"endServer", "confirmEndServer"}, {WZNET_CONSOLE_CONFIRMTERMINATE}},
        {"end server, list user, confirm", &server, &serverQueue, {"endServer", "listUser", "confirmEndServer"}, {WZNET_CONSOLE_LISTUSER}},
        {"end server, revive ground, confirm", &server, &serverQueue, {"endServer", "reviveGround", "confirmEndServer"}, {}},
        {"revive, confirm", &server, &serverQueue, {"reviveGround", "confirmReviveGround"}, {WZNET_CONSOLE_REVIVEGROUND}},
        {"revive, confirm twice", &server, &serverQueue, {"reviveGround", "confirmReviveGround", "confirmReviveGround"}, {WZNET_CONSOLE_REVIVEGROUND}},
        {"revive, join, confirm", &server, &serverQueue, {"reviveGround", "join", "confirmReviveGround"}, {WZNET_CONSOLE_JOIN}},
        {"confirm alone", &server, &serverQueue, {"confirmEndServer", "confirmReviveGround"}, {}},
        {"log out, confirm", &client, &clientQueue, {"logOut", "confirmLogOut"}, {WZNET_CONSOLE_CONFIRMTERMINATE}},
        {"log out, observer, confirm", &client, &clientQueue, {"logOut", "observer", "confirmLogOut"}, {WZNET_CONSOLE_OBSERVERMODE}},
    };
    for (const Case &c : cases) {
        // Without this a confirm button left enabled by one case could let the next one pass or
        // fail wrongly.
        MakeDialogs();  // made anew: both confirm buttons disabled
        serverQueue.clear();
        clientQueue.clear();
        for (const char *ident : c.presses) {
            Click(*c.dlg, ident);
        }
        EXPECT_EQ(c.queued, Taken(*c.queue)) << c.name;
    }
}

TEST_F(NetConsoleDialogTest, EscInATextBoxCountsTowardsTerminationLikeTheConsoleKey)
{
    // ESC, List User, ESC: the hint twice and no termination; then the confirm button ends it.
    wzConsole.Clear();
    // Stands in for the count that a run mode keeps between frames; the dialog itself only queues
    // commands.
    int request = 0;
    server.SetFocus(server.chatText);
    server.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    // The queue is copied and not taken, because its front is used next. The assertion also makes
    // sure that there is a front, as reading it from an empty queue is undefined.
    ASSERT_EQ(std::vector<WZNET_CONSOLE_COMMAND>{WZNET_CONSOLE_TERMINATE}, std::vector<WZNET_CONSOLE_COMMAND>(serverQueue.begin(), serverQueue.end()));
    WzNetCountTermination(serverQueue.front(), WZKEY_ESC, request);
    serverQueue.clear();
    EXPECT_EQ(1, request);
    Click(server, "listUser");
    // Any command other than termination sets the request from 1 back to 0, so the ESC that
    // follows counts as a first one again.
    WzNetCountTermination(serverQueue.front(), WZKEY_L, request);  // the console key that the button stands for
    serverQueue.clear();
    EXPECT_EQ(0, request);
    server.SetFocus(server.chatText);
    server.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    server.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    // Each ESC queues a command, but only the front one is counted before the queue is cleared:
    // the request goes from 0 to 1 and the hint is printed a second time.
    EXPECT_EQ(2u, serverQueue.size());
    WzNetCountTermination(serverQueue.front(), WZKEY_ESC, request);
    serverQueue.clear();
    EXPECT_EQ(1, request);
    long hints = 0;
    for (long i = 0; i < wzConsole.GetNumLine(); ++i) {
        hints += std::wstring(wzConsole.GetLine(i)) == L"Press ESC once more to confirm termination." ? 1 : 0;
    }
    EXPECT_EQ(2, hints);

    Click(server, "endServer");
    Click(server, "confirmEndServer");
    // The confirm button needs no ESC before it and sets the request to 2 at once.
    WzNetCountTermination(serverQueue.front(), WZKEY_NULL, request);
    EXPECT_EQ(2, request);
}

TEST_F(NetConsoleDialogTest, ChatLeavesOnlyWithTextAndWhileChatIsAllowed)
{
    // With an empty text box the send button must not produce an empty message on either side.
    Click(server, "sendChatMsg");
    Click(client, "sendChatMsg");
    EXPECT_TRUE(ShownTimedMessages(net.Sim()).empty());

    TypeIntoChat(server, "hello");
    // The switch changes the server's configuration directly. While chat is off, neither the
    // button nor ENTER sends, and the typed text stays in the box.
    Click(server, "disableChat");
    EXPECT_EQ(KXTRUE, net.cfg.disableChat);
    Click(server, "sendChatMsg");
    server.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_TRUE(ShownTimedMessages(net.Sim()).empty());
    EXPECT_EQ(std::wstring(L"hello"), server.chatText->GetWString());

    Click(server, "disableChat");
    EXPECT_EQ(KXFALSE, net.cfg.disableChat);
    // Added to the text kept from before, so one message with both parts goes out; the box is
    // emptied only now that it has been sent.
    TypeIntoChat(server, " world");
    server.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<std::wstring>{L"hello world"}, ShownTimedMessages(net.Sim()));
    EXPECT_EQ(std::wstring(), server.chatText->GetWString());

    TypeIntoChat(client, "roger");
    Click(client, "sendChatMsg");
    // Both dialogs work on the same simulation, so the client's message is the second one there,
    // after the server's.
    EXPECT_EQ(2u, ShownTimedMessages(net.Sim()).size());
    EXPECT_EQ(std::wstring(), client.chatText->GetWString());
    // Chat does not pass through the command queues, so the run mode has nothing to handle for it.
    EXPECT_TRUE(serverQueue.empty());
    EXPECT_TRUE(clientQueue.empty());
}

TEST_F(NetConsoleDialogTest, TheChatBoxTakesAtMost140Characters)
{
    // One character more than fits: the last is dropped and the first 140 stay.
    TypeIntoChat(client, std::string(141, 'x'));
    EXPECT_EQ(140u, std::wstring(client.chatText->GetWString()).size());
}

TEST_F(NetConsoleDialogTest, LockChecksQueueTheLockCommandsAndLeaveTheServerToTheRunMode)
{
    Click(server, "lockServer");
    Click(server, "joinLock");
    Click(server, "lockServer");
    // Setting and clearing a check queue the same command, so the run mode has to toggle the lock
    // and the order of the presses is kept.
    EXPECT_EQ((std::deque<WZNET_CONSOLE_COMMAND>{WZNET_CONSOLE_LOCKSERVER, WZNET_CONSOLE_JOINLOCK, WZNET_CONSOLE_LOCKSERVER}), serverQueue);
    // The clicks leave the server's own locks untouched; they change only when a run mode carries
    // out the queued commands.
    EXPECT_EQ(KXFALSE, net.server->IsLocked());
    EXPECT_EQ(KXFALSE, net.server->IsJoinLocked());
    KxString port;
    server.port->GetText(port);
    EXPECT_EQ(std::to_string(net.server->GetPort()), port.Txt());
}

TEST_F(NetConsoleDialogTest, TheServerShowsItsHostsFirstAddressOrAPlaceholder)
{
    // Filled in by hand, so the rule is checked apart from the machine's network: no resolved name
    // gives the placeholder, and of two addresses the first is shown.
    WzNetHostAddresses host;
    host.status = WzNetHostAddresses::NAME_UNRESOLVED;
    EXPECT_EQ("255.255.255.255", WzNetShownHostAddress(host));
    host.status = WzNetHostAddresses::FOUND;
    host.address = {"192.0.2.7", "198.51.100.1"};
    EXPECT_EQ("192.0.2.7", WzNetShownHostAddress(host));
    KxString shown;
    server.address->GetText(shown);
    // The address of the machine running the test is not known in advance, so the dialog is
    // compared with the result of the same lookup.
    EXPECT_EQ(WzNetShownHostAddress(WzNetGetHostAddresses()), shown.Txt());
}

TEST_F(NetConsoleDialogTest, TheDialogFollowsTheWindowsRightEdgeOnlyWhenTheWidthChanges)
{
    // The left edge is the window's width less the dialog's: a dialog 300 wide would stand at 500
    // in a window of 800 and at 700 in one of 1000. A dialog moved by hand to 10 stays there while
    // the width is still 800, and goes back to the top right corner once it becomes 1000.
    server.AutoArrangeDialog(800);
    EXPECT_EQ(800 - server.GetWidth(), server.GetLeftX());
    EXPECT_EQ(0, server.GetTopY());
    server.Move(10, 20);
    server.AutoArrangeDialog(800);
    EXPECT_EQ(10, server.GetLeftX());
    server.AutoArrangeDialog(1000);
    EXPECT_EQ(1000 - server.GetWidth(), server.GetLeftX());
    EXPECT_EQ(0, server.GetTopY());
}

// ---- The menus ---------------------------------------------------------------------------

std::vector<std::wstring> MenuConsoleLines(void)
{
    // The lines are copied, so they stay valid after the console is cleared or written to.
    std::vector<std::wstring> lines;
    for (long i = 0; i < wzConsole.GetNumLine(); ++i) {
        lines.push_back(wzConsole.GetLine(i));
    }
    return lines;
}

TEST(NetConsoleMenu, TheClientMenuEndsWithTheSendMessageKeyOrNone)
{
    WzControlAssignment assign;
    assign.CleanUp();
    assign.BuildMapping();
    wzConsole.Clear();
    // The side is passed counting from 0 and printed counting from 1, so 2 appears as IFF : 3.
    WzPrintClientMenu(assign, "TEST_JET", "AIR_START", 2);
    const std::vector<std::wstring> expected = {
        L"------",
        L"IFF : 3",
        L"Airplane : TEST_JET",
        L"Starting Position : AIR_START",
        L"[A]...Choose Airplane     [S].....Choose Start Position",
        L"[J]...Join Flight         [ESC]...Terminate Client",
        L"[L]...List Flying Players [V].....Observer Mode",
        L"[1][2][3][4]...Choose IFF",
        L"[F1]...Server airplane's cockpit",
        L"[F2]...Server airplane's left view",
        L"[F3]...Server airplane's right view",
        L"[F4]...Server airplane's rear view",
        L"[NONE]...Send Message",
    };
    EXPECT_EQ(expected, MenuConsoleLines());

    // Only the last line depends on the assignment; the rest has been compared above.
    ASSERT_EQ(KXOK, assign.AddKeyAssignment(WZKEY_M, WZBUTTONFUNCTION_INFLTMESSAGE));
    assign.BuildMapping();
    wzConsole.Clear();
    WzPrintClientMenu(assign, "TEST_JET", "AIR_START", 2);
    EXPECT_EQ(L"[M]...Send Message", MenuConsoleLines().back());
}

TEST(NetConsoleMenu, TheServerMenuShowsItsLocksAddressesAndPort)
{
    WzControlAssignment assign;
    assign.CleanUp();
    assign.BuildMapping();
    struct Case {
        KXBOOL locked, joinLocked;
        const wchar_t *lockLine, *joinLine;
    };
    const Case cases[] = {
        {KXFALSE, KXFALSE, L"The Server is not locked", L"The Server is accepting join requests."},
        {KXTRUE, KXTRUE, L"The Server is LOCKED", L"The Server is not accepting join requests. (K-key to change)"},
    };
    for (const Case &c : cases) {
        wzConsole.Clear();
        WzPrintServerMenu(assign, "TEST_JET", "RWY09_START", 0, c.locked, c.joinLocked, 7915);
        const std::vector<std::wstring> lines = MenuConsoleLines();
        // 17 fixed lines, at least one line about the addresses and the port make 19. Stopping
        // here keeps the fixed indices below within the list.
        ASSERT_GE(lines.size(), 19u);
        EXPECT_EQ(L"------", lines[0]);
        EXPECT_EQ(L"Airplane : TEST_JET          IFF : 1", lines[1]);
        EXPECT_EQ(L"Starting Position : RWY09_START", lines[2]);
        EXPECT_EQ(L"[R]...Revive Ground Objects", lines[12]);
        EXPECT_EQ(L"[NONE]...Send Message", lines[13]);
        EXPECT_EQ(c.lockLine, lines[14]);
        EXPECT_EQ(c.joinLine, lines[15]);
        EXPECT_EQ(L"", lines[16]);
        EXPECT_EQ(L"PORT=7915", lines.back());
        // Between the empty line and the port: the host's addresses or why there are none.
        const WzNetHostAddresses host = WzNetGetHostAddresses();
        for (size_t i = 17; i + 1 < lines.size(); ++i) {
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the line begins with the text.
            const bool address = lines[i].rfind(L"SERVER ADDRESS: ", 0) == 0;
            EXPECT_TRUE(address || lines[i].rfind(L"Cannot obtain host address.", 0) == 0 || lines[i].rfind(L"More than one", 0) == 0 ||
                        lines[i] == L"Some of them may not work.")
                << i;
        }
        // The 18 are the 17 lines before the addresses and the port line. Two addresses found give
        // 2 + 2 + 0 = 4 further lines, because a warning of two lines comes with more than one; a
        // single one gives 1, and a failed lookup without addresses gives 0 + 0 + 1 = 1 for its
        // message.
        EXPECT_EQ(host.address.size() + (host.address.size() > 1 ? 2 : 0) + (host.status == WzNetHostAddresses::FOUND ? 0 : 1), lines.size() - 18);
    }
}

}  // namespace
