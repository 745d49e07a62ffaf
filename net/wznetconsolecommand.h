#ifndef WZ_NET_WZNETCONSOLECOMMAND_H
#define WZ_NET_WZNETCONSOLECOMMAND_H

#include <string>

#include "base/kxstring.h"

class WzControlAssignment;

// The commands of the network consoles, from one-key presses or the console dialogs' buttons.
enum WZNET_CONSOLE_COMMAND {
    WZNET_CONSOLE_NONE = 0,
    WZNET_CONSOLE_SHOWMENU = 1,
    WZNET_CONSOLE_JOIN = 2,
    WZNET_CONSOLE_IFF1 = 3,
    WZNET_CONSOLE_IFF2 = 4,
    WZNET_CONSOLE_IFF3 = 5,
    WZNET_CONSOLE_IFF4 = 6,
    WZNET_CONSOLE_OBSERVERMODE = 7,
    WZNET_CONSOLE_LISTUSER = 8,
    WZNET_CONSOLE_TERMINATE = 9,
    WZNET_CONSOLE_CONFIRMTERMINATE = 10,
    WZNET_CONSOLE_SELECTAIR = 11,
    WZNET_CONSOLE_SELECTSTP = 12,
    WZNET_CONSOLE_CHAT = 13,
    WZNET_CONSOLE_WHOKILLEDME = 14,
    WZNET_CONSOLE_WHOMHAVEIKILLED = 15,
    WZNET_CONSOLE_LOCKSERVER = 16,
    WZNET_CONSOLE_JOINLOCK = 17,
    WZNET_CONSOLE_DISPELUSER = 18,
    WZNET_CONSOLE_INTERCEPT = 19,
    WZNET_CONSOLE_ENDURANCE_JET = 20,
    WZNET_CONSOLE_ENDURANCE_WW2 = 21,
    WZNET_CONSOLE_CLOSEAIRSUPPORT = 22,
    WZNET_CONSOLE_ENDMISSION = 23,
    WZNET_CONSOLE_REVIVEGROUND = 24,
    WZNET_CONSOLE_SERVERCOCKPIT = 25,
    WZNET_CONSOLE_SERVERLEFTVIEW = 26,
    WZNET_CONSOLE_SERVERRIGHTVIEW = 27,
    WZNET_CONSOLE_SERVERREARVIEW = 28,
};

// Key translation of the console (sub-mode 0, chat box without focus). The common keys come
// first; any other key is a chat command when the assignment gives it INFLTMESSAGE.
WZNET_CONSOLE_COMMAND WzTranslateKeyToCommonCommand(int keyCode, const WzControlAssignment &assign);
WZNET_CONSOLE_COMMAND WzTranslateKeyToServerCommand(int keyCode);  // B C D E K P R T W
WZNET_CONSOLE_COMMAND WzTranslateKeyToClientCommand(int keyCode);  // F1 to F4

// The last line of both menus' key lists: "[key]...Send Message", NONE without a key.
std::string WzNetSendMessageMenuLine(const WzControlAssignment &assign);

// Sub-mode 0's count of ESC presses: a key other than ESC (and other than no key) sets the
// terminate request to 0, ESC adds one and prints the hint once it is 1, the confirm button
// makes it 2; the run mode ends at 2.
void WzNetCountTermination(WZNET_CONSOLE_COMMAND command, int keyCode, int &terminateRequest);

// Sub-mode 10, typing a chat line into the console's input line: ESC empties it and goes
// back to sub-mode 0; an empty line becomes the prompt ">"; a printable character is
// appended, BS removes the last one but never the prompt. ENTER is left to the caller.
void WzNetTypeChatLine(KxWString &line, int keyCode, char typed, int &subMode);

#endif
