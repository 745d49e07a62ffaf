// On Linux the locale is the value of LANG alone, taken as it stands (also when it is
// empty); without LANG it is "en-US".

#include <stdlib.h>

#include "os/kxlocale.h"

KxLocale::KxLocale() : localeString(""), languagePart("")
{
    const char *lang = getenv("LANG");
    localeString.Set(lang != nullptr ? lang : "en-US");
    MakeLanguagePartFromLocaleString();
}
