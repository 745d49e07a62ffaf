#ifndef WZ_APP_WZMESSAGEBOX_H
#define WZ_APP_WZMESSAGEBOX_H

#include "base/kxdefs.h"

// Blocking message boxes, shown by the dialog that the program registers once its window is
// open (the menus lie above this folder). They never keep an unattended run waiting:
// - with the auto-answer switch on (-script, -autoexit, or the environment variable
//   KARVELON_AUTO_ANSWER set to a non-empty value) a box prints "AUTO-ANSWERED: " with its
//   title and text on the standard output and returns as if its first button was pressed;
// - with no dialog registered (no window yet) or called from another thread than the one
//   that registered it, it prints its title and text and returns the same way.

// The dialog: title (may be null), text, first and second button labels (the second null
// or empty for a box with one button), all UTF-8; 1 for the first button, 0 for the second.
typedef int (*WZMESSAGEBOXDIALOG)(const char *title, const char *text, const char *firstLabel, const char *secondLabel);

void WzSetMessageBoxDialog(WZMESSAGEBOXDIALOG dialog);  // the dialog, registered on the main thread; null: none
void WzSetAutoAnswerMessageBox(KXBOOL on);              // the switch of -script and -autoexit
KXBOOL WzIsAutoAnswerMessageBox(void);                  // the switch or the environment variable
const char *WzAutoAnswerVariable(void);                 // "KARVELON_AUTO_ANSWER"

int WzMessageBox(const char *text, const char *title);   // one "OK" button; 1
int WzYesNoDialog(const char *text, const char *title);  // "(Y)es" and "(N)o"; 1 for yes, 0 for no

#endif
