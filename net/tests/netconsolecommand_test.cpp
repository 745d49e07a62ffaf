/*
 * Checks the console's key handling without a window or a connection: a key becomes a command, the
 * command moves the count of terminate requests, and chat keys edit a line with a prompt. The key
 * assignment is passed in, but the termination hint goes to the global wzConsole, which therefore
 * has to be cleared before each case is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "app/wzcontrolassignment.h"
#include "app/wzcontrolfunction.h"
#include "net/wznetconsolecommand.h"
#include "platform/wzkeycode.h"

namespace {

const char consoleHint[] = "Press ESC once more to confirm termination.";

// Counts the lines that equal the hint as a whole. The narrow text is widened character by
// character; sizeof counts the closing zero too, so 1 is taken off, or no line would ever match.
long ConsoleHints(void)
{
    long hints = 0;
    for (long i = 0; i < wzConsole.GetNumLine(); ++i) {
        hints += std::wstring(wzConsole.GetLine(i)) == std::wstring(consoleHint, consoleHint + sizeof(consoleHint) - 1) ? 1 : 0;
    }
    return hints;
}

TEST(NetConsoleCommand, KeysTranslateOnTheirSideOnly)
{
    WzControlAssignment assign;
    // Starts from no assignments, so M is the only key with a function. BuildMapping follows each
    // change, before the keys are looked up.
    assign.CleanUp();
    ASSERT_EQ(KXOK, assign.AddKeyAssignment(WZKEY_M, WZBUTTONFUNCTION_INFLTMESSAGE));
    assign.BuildMapping();
    struct Case {
        int key;
        WZNET_CONSOLE_COMMAND common, server, client;
    };
    // A key has a command in at most one of the three columns. 5 and F5 lie just past the ranges 1
    // to 4 and F1 to F4 and have none.
    const Case cases[] = {
        {WZKEY_SPACE, WZNET_CONSOLE_SHOWMENU, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_ENTER, WZNET_CONSOLE_SHOWMENU, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_J, WZNET_CONSOLE_JOIN, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_1, WZNET_CONSOLE_IFF1, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_4, WZNET_CONSOLE_IFF4, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_5, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_ESC, WZNET_CONSOLE_TERMINATE, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_M, WZNET_CONSOLE_CHAT, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
        {WZKEY_B, WZNET_CONSOLE_NONE, WZNET_CONSOLE_INTERCEPT, WZNET_CONSOLE_NONE},
        {WZKEY_C, WZNET_CONSOLE_NONE, WZNET_CONSOLE_LOCKSERVER, WZNET_CONSOLE_NONE},
        {WZKEY_K, WZNET_CONSOLE_NONE, WZNET_CONSOLE_JOINLOCK, WZNET_CONSOLE_NONE},
        {WZKEY_W, WZNET_CONSOLE_NONE, WZNET_CONSOLE_ENDURANCE_WW2, WZNET_CONSOLE_NONE},
        {WZKEY_F1, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE, WZNET_CONSOLE_SERVERCOCKPIT},
        {WZKEY_F4, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE, WZNET_CONSOLE_SERVERREARVIEW},
        {WZKEY_F5, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE, WZNET_CONSOLE_NONE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.common, WzTranslateKeyToCommonCommand(c.key, assign)) << "key " << c.key;
        EXPECT_EQ(c.server, WzTranslateKeyToServerCommand(c.key)) << "key " << c.key;
        EXPECT_EQ(c.client, WzTranslateKeyToClientCommand(c.key)) << "key " << c.key;
    }
    EXPECT_EQ("[M]...Send Message", WzNetSendMessageMenuLine(assign));
    assign.CleanUp();
    assign.BuildMapping();
    EXPECT_EQ("[NONE]...Send Message", WzNetSendMessageMenuLine(assign));
    // M means chat only through its assignment, so it yields nothing once that is removed.
    EXPECT_EQ(WZNET_CONSOLE_NONE, WzTranslateKeyToCommonCommand(WZKEY_M, assign));
}

TEST(NetConsoleCommand, TwoEscapesInARowTerminate)
{
    WzControlAssignment assign;
    struct Press {
        int key;      // WZKEY_NULL: the confirm button
        int request;  // the terminate request after it
    };
    struct Case {
        const char *name;
        std::vector<Press> presses;
        long hints;
    };
    // A first ESC sets the request to 1 and prints the hint; a second one directly after it gives
    // 2 without a hint. Any other key sets it back to 0, so ESC L ESC ends at 1 with two hints.
    // The confirm button goes straight to 2.
    const Case cases[] = {
        {"ESC L ESC", {{WZKEY_ESC, 1}, {WZKEY_L, 0}, {WZKEY_ESC, 1}}, 2},
        {"ESC ESC", {{WZKEY_ESC, 1}, {WZKEY_ESC, 2}}, 1},
        {"confirm button", {{WZKEY_NULL, 2}}, 0},
        {"ESC, then an unassigned key", {{WZKEY_ESC, 1}, {WZKEY_5, 0}}, 1},
    };
    for (const Case &c : cases) {
        wzConsole.Clear();
        int request = 0;
        for (const Press &p : c.presses) {
            const WZNET_CONSOLE_COMMAND command = p.key == WZKEY_NULL ? WZNET_CONSOLE_CONFIRMTERMINATE : WzTranslateKeyToCommonCommand(p.key, assign);
            // The request is passed back in with each press, so the count carries over within a
            // case and starts at 0 in the next.
            WzNetCountTermination(command, p.key, request);
            EXPECT_EQ(p.request, request) << c.name << " after key " << p.key;
        }
        EXPECT_EQ(c.hints, ConsoleHints()) << c.name;
    }
}

TEST(NetConsoleCommand, TypingAChatLineKeepsItsPrompt)
{
    struct Stroke {
        int key;
        char typed;
        const wchar_t *line;
        int subMode;
    };
    // BS removes h and i but never the prompt, and TAB adds nothing. ESC empties the line, prompt
    // included, and sets the sub mode from 10 to 0, which ends the typing.
    const std::vector<Stroke> strokes = {
        {WZKEY_H, 'h', L">h", 10}, {WZKEY_I, 'i', L">hi", 10},  {WZKEY_BS, 0, L">h", 10},  {WZKEY_BS, 0, L">", 10},
        {WZKEY_BS, 0, L">", 10},   {WZKEY_TAB, '\t', L">", 10}, {WZKEY_X, 'x', L">x", 10}, {WZKEY_ESC, 0x1b, L"", 0},
    };
    KxWString line;
    int subMode = 10;
    for (const Stroke &s : strokes) {
        WzNetTypeChatLine(line, s.key, s.typed, subMode);
        EXPECT_EQ(std::wstring(s.line), line.Txt()) << "key " << s.key;
        EXPECT_EQ(s.subMode, subMode) << "key " << s.key;
    }
    // The line is still empty after the ESC above, which is the one case where BS adds something.
    WzNetTypeChatLine(line, WZKEY_BS, 0, subMode);
    EXPECT_EQ(std::wstring(L">"), line.Txt()) << "BS on an empty line shows the prompt";
}

}  // namespace
