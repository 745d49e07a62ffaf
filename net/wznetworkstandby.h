#ifndef WZ_NET_WZNETWORKSTANDBY_H
#define WZ_NET_WZNETWORKSTANDBY_H

#include <deque>
#include <string>
#include <vector>

#include "net/wznetconsolecommand.h"
#include "net/wznetconsoleui.h"
#include "net/wznetworkscorelog.h"

// The sub-modes of a network console.
enum WZNET_CONSOLE_SUBMODE { WZNET_SUBMODE_CONSOLE = 0, WZNET_SUBMODE_CHOOSEAIRPLANE = 1, WZNET_SUBMODE_CHOOSESTARTPOS = 2, WZNET_SUBMODE_CHAT = 10 };

// The kills this side's own player suffered (loss) and scored (kill), as its endpoint keeps them.
struct WzNetScoreLogs {
    const std::vector<WzNetworkScoreLog> &loss;
    const std::vector<WzNetworkScoreLog> &kill;
};

// The stand-by console's step shared by the server and the client, once a frame with the
// frame's oldest command. In sub-mode 0 it counts ESC towards the end of the run mode
// (terminateRequest 2 ends it), opens the choosers and the chat line and prints the loss and
// kill reports of scores; in sub-modes 1 and 2 it runs the chooser (without ui the chooser's
// sub-mode ends at once); in sub-mode 10 it types into the console's input line (ENTER is
// the caller's). startPosMayBeChosen: the client's field has arrived. The other commands are
// the caller's. The console's automatic flush is on in sub-modes 0 and 10 and off while a
// chooser runs.
void WzNetworkStandby(WZNET_CONSOLE_COMMAND command, const WzNetConsoleInput &in, int &terminateRequest, int &subMode, WzNetConsoleUi *ui, WzNetChoice &choice,
                      KXBOOL startPosMayBeChosen, const WzNetScoreLogs &scores);

// The frame's command of a stand-by console: in sub-mode 0 a button of the console dialog,
// else the key's (the common keys, then the side's table) unless the dialog's chat box has
// the focus, queued; then the oldest queued command is taken (NONE when none is queued).
WZNET_CONSOLE_COMMAND WzNetTakeConsoleCommand(const WzNetConsoleInput &in, int subMode, WzNetConsoleUi *ui, const WzControlAssignment &assign,
                                              WZNET_CONSOLE_COMMAND (*sideKeys)(int), std::deque<WZNET_CONSOLE_COMMAND> &queue);

// IFF1 to IFF4: the choice's side 0 to 3, that side's button checked.
void WzNetChooseIff(WZNET_CONSOLE_COMMAND command, WzNetChoice &choice, WzNetConsoleUi *ui);

// The chat line typed in sub-mode 10 without its prompt, as UTF-8; the input line emptied.
std::string WzNetTakeTypedChatLine(void);

#endif
