#ifndef WZ_APP_WZAPPLYOPTION_H
#define WZ_APP_WZAPPLYOPTION_H

#include "app/shared/wztextresource.h"
#include "app/wzoption.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// How the program options take effect, and the user-interface texts of the chosen language.
// The texts of wzTextResource (app/shared/wztextresource.h) are filled here from a text file
// "<language>.uitxt" found in the program directory (the working directory), its "language"
// directory or the user's "language" directory. Main thread only.

KXRESULT WzApplyOption(const WzOption &option);           // window mode, font, language and the rest; 1
KXRESULT WzApplyNonScreenOption(const WzOption &option);  // sound, task-bar icon, font, language, the toolkit's look; 1
KXRESULT WzReloadOption(KXBOOL);                          // the option file read again and applied whole; 1

// The language's texts: 0 English ("en.uitxt"), 2 the option's language file, 1 the
// language of the command line, the options or the locale, falling back to English with
// a message when its file is missing. Always 1.
KXRESULT WzMakeLocalizationFromOption(const WzOption &option);
KXRESULT WzLoadTextResource(const wchar_t *fileName);  // KXOK when one of the three places had it and it loaded
KXRESULT WzClearTextResource(void);                    // empties the dictionary; 1

#endif
