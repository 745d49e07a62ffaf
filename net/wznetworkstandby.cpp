/*
 * Runs one frame of the stand-by console in two calls: WzNetTakeConsoleCommand turns input into
 * the frame's command, and WzNetworkStandby acts on it according to the sub-mode. The sub-mode
 * belongs to the caller and is changed through a reference. The chat line, however, is a single
 * variable of this file, so there is one typed line for the whole process. It grows while the chat
 * sub-mode runs and is emptied by WzNetTakeTypedChatLine, which the caller uses when ENTER ends
 * the line.
 */
#include "net/wznetworkstandby.h"

#include "app/wzconsole.h"
#include "base/kxstring.h"
#include "platform/wzkeycode.h"

namespace {

// The console's input line as the typing mode keeps it.
KxWString typedLine;

// "[<title> Report]", one line a record as format writes it, "[End of <title> Report]".
void PrintScoreReport(const char *title, const std::vector<WzNetworkScoreLog> &log, void (WzNetworkScoreLog::*format)(std::string &) const)
{
    wzConsole.Printf("[%s Report]\n", title);
    // One string serves for all records, which works because both format functions assign it whole
    // instead of appending.
    std::string line;
    for (const WzNetworkScoreLog &record : log) {
        (record.*format)(line);
        wzConsole.Printf("%s\n", line.c_str());
    }
    wzConsole.Printf("[End of %s Report]\n", title);
}

void RunChooserMode(int &subMode, const WzNetConsoleInput &in, WzNetConsoleUi *ui, WzNetChoice &choice)
{
    // Any result but "open" ends the chooser, a cancel as well as a choice. Without a user
    // interface the sub-mode falls back at once, so the console cannot get stuck in it.
    if (ui == nullptr || ui->RunChooser(subMode, in, choice) != WzNetConsoleUi::RESULT_OPEN) {
        subMode = WZNET_SUBMODE_CONSOLE;
    }
}

void RunConsoleMode(WZNET_CONSOLE_COMMAND command, const WzNetConsoleInput &in, int &terminateRequest, int &subMode, WzNetConsoleUi *ui,
                    KXBOOL startPosMayBeChosen, const WzNetScoreLogs &scores)
{
    // Counted before the switch so that the commands below that set the count to 0 have the last
    // word: ESC followed by the chat command leaves no half-finished request to end. The two
    // reports leave the count as it is.
    WzNetCountTermination(command, in.key, terminateRequest);
    switch (command) {
    case WZNET_CONSOLE_SELECTAIR:
        terminateRequest = 0;
        if (ui != nullptr) {
            ui->BeginChooser(WZNET_SUBMODE_CHOOSEAIRPLANE);
        }
        subMode = WZNET_SUBMODE_CHOOSEAIRPLANE;
        break;
    case WZNET_CONSOLE_SELECTSTP:
        terminateRequest = 0;
        // Before the field has arrived the command clears the ESC count but opens nothing.
        if (startPosMayBeChosen == KXTRUE) {
            if (ui != nullptr) {
                ui->BeginChooser(WZNET_SUBMODE_CHOOSESTARTPOS);
            }
            subMode = WZNET_SUBMODE_CHOOSESTARTPOS;
        }
        break;
    case WZNET_CONSOLE_CHAT:
        terminateRequest = 0;
        subMode = WZNET_SUBMODE_CHAT;
        break;
    case WZNET_CONSOLE_WHOKILLEDME:
        PrintScoreReport("Loss", scores.loss, &WzNetworkScoreLog::FormatKilledMessage);
        break;
    case WZNET_CONSOLE_WHOMHAVEIKILLED:
        PrintScoreReport("Kill", scores.kill, &WzNetworkScoreLog::FormatScoredMessage);
        break;
    default:
        break;
    }
}

}  // namespace

void WzNetworkStandby(WZNET_CONSOLE_COMMAND command, const WzNetConsoleInput &in, int &terminateRequest, int &subMode, WzNetConsoleUi *ui, WzNetChoice &choice,
                      KXBOOL startPosMayBeChosen, const WzNetScoreLogs &scores)
{
    // One branch runs per call. A command that opens the chat line or a chooser therefore does not
    // also feed its key to that mode; the new mode sees input from the next call on.
    switch (subMode) {
    case WZNET_SUBMODE_CONSOLE:
        RunConsoleMode(command, in, terminateRequest, subMode, ui, startPosMayBeChosen, scores);
        break;
    case WZNET_SUBMODE_CHOOSEAIRPLANE:
    case WZNET_SUBMODE_CHOOSESTARTPOS:
        RunChooserMode(subMode, in, ui, choice);
        break;
    case WZNET_SUBMODE_CHAT:
        WzNetTypeChatLine(typedLine, in.key, (char)in.ch, subMode);
        wzConsole.SetInputLine(typedLine.Txt());
        break;
    default:
        break;
    }
    // Uses the sub-mode as the switch left it, so the flush goes off in the same frame that opens
    // a chooser and comes back in the frame that closes it.
    wzConsole.SetAutoFlush(subMode == WZNET_SUBMODE_CONSOLE || subMode == WZNET_SUBMODE_CHAT ? KXTRUE : KXFALSE);
}

WZNET_CONSOLE_COMMAND WzNetTakeConsoleCommand(const WzNetConsoleInput &in, int subMode, WzNetConsoleUi *ui, const WzControlAssignment &assign,
                                              WZNET_CONSOLE_COMMAND (*sideKeys)(int), std::deque<WZNET_CONSOLE_COMMAND> &queue)
{
    if (subMode == WZNET_SUBMODE_CONSOLE) {
        WZNET_CONSOLE_COMMAND command = WZNET_CONSOLE_NONE;
        if (ui != nullptr) {
            ui->FeedConsoleDialog(in);
            command = ui->TakeButtonCommand();
        }
        // A dialog button wins over the key. While the chat box has the focus, keys are text and
        // must not be translated into commands.
        if (command == WZNET_CONSOLE_NONE && (ui == nullptr || ui->ChatBoxHasFocus() != KXTRUE)) {
            command = WzTranslateKeyToCommonCommand(in.key, assign);
            if (command == WZNET_CONSOLE_NONE) {
                command = sideKeys(in.key);
            }
        }
        if (command != WZNET_CONSOLE_NONE) {
            queue.push_back(command);
        }
    }
    // Reached in the other sub-modes too, where nothing new is queued but older commands still
    // drain. A call adds at most one command and takes one if there is one, so it never lengthens
    // the queue.
    if (queue.empty()) {
        return WZNET_CONSOLE_NONE;
    }
    const WZNET_CONSOLE_COMMAND command = queue.front();
    queue.pop_front();
    return command;
}

void WzNetChooseIff(WZNET_CONSOLE_COMMAND command, WzNetChoice &choice, WzNetConsoleUi *ui)
{
    // Relies on the four IFF commands having consecutive values: the third gives 2. The caller
    // must pass one of those four, as nothing here limits the result.
    choice.join.iff = command - WZNET_CONSOLE_IFF1;
    if (ui != nullptr) {
        ui->CheckIffButton(choice.join.iff);
    }
}

std::string WzNetTakeTypedChatLine(void)
{
    KxString utf8;
    // The first character is the prompt. A prompt followed by "hi" has length 3 and yields "hi";
    // an empty line or a bare prompt yields an empty string.
    utf8.EncodeUTF8(typedLine.Strlen() > 1 ? typedLine.Txt() + 1 : L"");
    typedLine.Set(L"");
    wzConsole.SetInputLine(L"");
    return utf8.Txt();
}
