/*
 * Turns single key presses into console commands and keeps two small states that the caller owns
 * and passes by reference: the terminate request and the chat line. The translators return
 * WZNET_CONSOLE_NONE for a key they don't handle, so a caller can try one after the other.
 */
#include "net/wznetconsolecommand.h"

#include "app/wzconsole.h"
#include "app/wzcontrolassignment.h"
#include "app/wzcontrolfunction.h"
#include "platform/wzkeycode.h"

WZNET_CONSOLE_COMMAND WzTranslateKeyToCommonCommand(int keyCode, const WzControlAssignment &assign)
{
    switch (keyCode) {
    case WZKEY_SPACE:
    case WZKEY_ENTER:
        return WZNET_CONSOLE_SHOWMENU;
    case WZKEY_J:
        return WZNET_CONSOLE_JOIN;
    case WZKEY_1:
    case WZKEY_2:
    case WZKEY_3:
    case WZKEY_4:
        // Needs consecutive codes for both the digit keys and the four IFF commands: WZKEY_3 gives
        // 3 + 2 = 5, WZNET_CONSOLE_IFF3.
        return (WZNET_CONSOLE_COMMAND)(WZNET_CONSOLE_IFF1 + keyCode - WZKEY_1);
    case WZKEY_V:
        return WZNET_CONSOLE_OBSERVERMODE;
    case WZKEY_L:
        return WZNET_CONSOLE_LISTUSER;
    case WZKEY_ESC:
        return WZNET_CONSOLE_TERMINATE;
    case WZKEY_A:
        return WZNET_CONSOLE_SELECTAIR;
    case WZKEY_S:
        return WZNET_CONSOLE_SELECTSTP;
    default:
        break;
    }
    // Reached only by keys without a case above, so J still joins even when the assignment gives
    // it INFLTMESSAGE.
    return assign.TranslateKeyStroke(keyCode) == WZBUTTONFUNCTION_INFLTMESSAGE ? WZNET_CONSOLE_CHAT : WZNET_CONSOLE_NONE;
}

WZNET_CONSOLE_COMMAND WzTranslateKeyToServerCommand(int keyCode)
{
    switch (keyCode) {
    case WZKEY_B:
        return WZNET_CONSOLE_INTERCEPT;
    case WZKEY_C:
        return WZNET_CONSOLE_LOCKSERVER;
    case WZKEY_D:
        return WZNET_CONSOLE_DISPELUSER;
    case WZKEY_E:
        return WZNET_CONSOLE_ENDURANCE_JET;
    case WZKEY_K:
        return WZNET_CONSOLE_JOINLOCK;
    case WZKEY_P:
        return WZNET_CONSOLE_CLOSEAIRSUPPORT;
    case WZKEY_R:
        return WZNET_CONSOLE_REVIVEGROUND;
    case WZKEY_T:
        return WZNET_CONSOLE_ENDMISSION;
    case WZKEY_W:
        return WZNET_CONSOLE_ENDURANCE_WW2;
    default:
        return WZNET_CONSOLE_NONE;
    }
}

WZNET_CONSOLE_COMMAND WzTranslateKeyToClientCommand(int keyCode)
{
    if (keyCode >= WZKEY_F1 && keyCode <= WZKEY_F4) {
        // The same offset scheme: F3 gives 25 + 2 = 27, WZNET_CONSOLE_SERVERRIGHTVIEW.
        return (WZNET_CONSOLE_COMMAND)(WZNET_CONSOLE_SERVERCOCKPIT + keyCode - WZKEY_F1);
    }
    return WZNET_CONSOLE_NONE;
}

std::string WzNetSendMessageMenuLine(const WzControlAssignment &assign)
{
    const char *key = WzGetKeyString(assign.FindKeyByFunction(WZBUTTONFUNCTION_INFLTMESSAGE));
    // The null test comes first because appending a null pointer to a std::string is undefined.
    return std::string("[") + (key != nullptr ? key : "NONE") + "]...Send Message";
}

void WzNetCountTermination(WZNET_CONSOLE_COMMAND command, int keyCode, int &terminateRequest)
{
    // WZKEY_NULL must leave the count alone, or a call without a key between two ESC presses would
    // forget the first.
    if (keyCode != WZKEY_NULL && keyCode != WZKEY_ESC) {
        terminateRequest = 0;
    }
    if (command == WZNET_CONSOLE_TERMINATE) {
        if (++terminateRequest == 1) {
            wzConsole.Printf("Press ESC once more to confirm termination.\n");
        }
    } else if (command == WZNET_CONSOLE_CONFIRMTERMINATE) {
        terminateRequest = 2;
    }
}

void WzNetTypeChatLine(KxWString &line, int keyCode, char typed, int &subMode)
{
    if (keyCode == WZKEY_ESC) {
        subMode = 0;
        line.Set(L"");
        return;
    }
    // The prompt goes in before the typed character is looked at, so an empty line and 'a' give
    // ">a" in one call.
    if (line.Strlen() == 0) {
        line.Set(L">");
    }
    if (typed >= ' ' && typed < 0x7f) {
        const wchar_t add[2] = {(wchar_t)typed, 0};
        line.Append(add);
    } else if (keyCode == WZKEY_BS && line.Strlen() > 1) {
        // Cuts by writing a terminator over the last character: ">ab" has length 3, so index 2 is
        // cleared and ">a" stays.
        line.Set(line.Strlen() - 1, (wchar_t)0);
    }
}
