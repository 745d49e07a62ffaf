/*
 * Routes both kinds of box through ShowBox, which either calls the registered dialog or prints the
 * text and answers 1 at once. The dialog and its thread are recorded together, and that pair
 * decides whether a box may be shown.
 */
#include "app/wzmessagebox.h"

#include <cstdlib>
#include <thread>

#include "base/kxprintf.h"

namespace {

WZMESSAGEBOXDIALOG registered = nullptr;
std::thread::id dialogThread;
KXBOOL autoAnswer = KXFALSE;

int ShowBox(const char *text, const char *title, const char *firstLabel, const char *secondLabel)
{
    const char *const shownTitle = (title != nullptr ? title : "");
    const char *const shownText = (text != nullptr ? text : "");
    // Tested before the dialog, so an unattended run does not block even when one is registered.
    if (WzIsAutoAnswerMessageBox() == KXTRUE) {
        KxStreamOut(KXSTDOUT, "AUTO-ANSWERED: %s: %s\n", shownTitle, shownText);
        return 1;
    }
    if (registered == nullptr || std::this_thread::get_id() != dialogThread) {
        KxStreamOut(KXSTDOUT, "%s: %s\n", shownTitle, shownText);
        return 1;
    }
    return registered(title, shownText, firstLabel, secondLabel);
}

}  // namespace

void WzSetMessageBoxDialog(WZMESSAGEBOXDIALOG dialog)
{
    registered = dialog;
    dialogThread = std::this_thread::get_id();
}

void WzSetAutoAnswerMessageBox(KXBOOL on)
{
    autoAnswer = on;
}

const char *WzAutoAnswerVariable(void)
{
    return "KARVELON_AUTO_ANSWER";
}

KXBOOL WzIsAutoAnswerMessageBox(void)
{
    const char *variable = getenv(WzAutoAnswerVariable());
    // Only the first character counts, so a value of "0" also switches automatic answers on.
    return (autoAnswer == KXTRUE || (variable != nullptr && variable[0] != 0)) ? KXTRUE : KXFALSE;
}

int WzMessageBox(const char *text, const char *title)
{
    return ShowBox(text, title, "OK", nullptr);
}

int WzYesNoDialog(const char *text, const char *title)
{
    // An unattended question is answered yes, since ShowBox then returns 1; a dialog result other
    // than 1 becomes 0.
    return (ShowBox(text, title, "(Y)es", "(N)o") == 1 ? 1 : 0);
}
