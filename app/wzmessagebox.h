#ifndef WZ_APP_WZMESSAGEBOX_H
#define WZ_APP_WZMESSAGEBOX_H

#include "base/kxdefs.h"

// A blocking message box with one "OK" button, shown by the dialog the program registers at
// start (the menus lie above this folder). It never keeps an unattended run waiting:
// - with the auto-answer switch on (-script, -autoexit, or the environment variable
//   KARVELON_AUTO_ANSWER set to a non-empty value) it prints "AUTO-ANSWERED: " with its
//   title and text on the standard output and returns as if its button was pressed;
// - with no dialog registered (no window yet) or called from another thread than the one
//   that registered it, it prints its text and returns the same way.

typedef void (*WZMESSAGEBOXDIALOG)(const char *title, const char *text);

void WzSetMessageBoxDialog(WZMESSAGEBOXDIALOG dialog);   // the dialog, registered on the main thread; null: none
void WzSetAutoAnswerMessageBox(KXBOOL on);               // the switch of -script and -autoexit
KXBOOL WzIsAutoAnswerMessageBox(void);                   // the switch or the environment variable
const char *WzAutoAnswerVariable(void);                  // "KARVELON_AUTO_ANSWER"
void WzMessageBox(const char *title, const char *text);  // shows the box, or answers it as above

#endif
