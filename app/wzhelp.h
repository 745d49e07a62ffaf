#ifndef WZ_APP_WZHELP_H
#define WZ_APP_WZHELP_H

#include "base/kxdefs.h"

// The pages of the documentation directory of the program directory (the working
// directory), handed to the desktop's opener; each answers whether the opener was started.
// When none could be, a message box (WzMessageBox) says so with the page's full path.
KXRESULT WzHelpGeneralHelpEnglish(void);   // "document/english.html"
KXRESULT WzHelpControlEnglish(void);       // "document/control.html"
KXRESULT WzHelpGeneralHelpJapanese(void);  // "document/japanese.html"
KXRESULT WzHelpControlJapanese(void);      // "document/controlj.html"

// A web address handed to the desktop's opener; when none could be started, the same message
// box names the address.
KXRESULT WzOpenWebPage(const char *address);

#endif
