#include "app/wzmessagebox.h"

#include <cstdlib>
#include <thread>

#include "base/kxprintf.h"

namespace {

WZMESSAGEBOXDIALOG registered = nullptr;
std::thread::id dialogThread;
KXBOOL autoAnswer = KXFALSE;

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
    return (autoAnswer == KXTRUE || (variable != nullptr && variable[0] != 0)) ? KXTRUE : KXFALSE;
}

void WzMessageBox(const char *title, const char *text)
{
    if (WzIsAutoAnswerMessageBox() == KXTRUE) {
        KxStreamOut(KXSTDOUT, "AUTO-ANSWERED: %s: %s\n", title, text);
    } else if (registered == nullptr || std::this_thread::get_id() != dialogThread) {
        KxStreamOut(KXSTDOUT, "%s: %s\n", title, text);
    } else {
        registered(title, text);
    }
}
