#include "os/kxlocale.h"

const char *KxLocale::GetLocaleString(void) const
{
    return localeString.Txt();
}

const char *KxLocale::GetLanguagePart(void) const
{
    return languagePart.Txt();
}

void KxLocale::MakeLanguagePartFromLocaleString(void)
{
    const char *locale = localeString.Txt();
    long length = 0;
    while (locale[length] != 0 && locale[length] != '-' && locale[length] != '_') {
        ++length;
    }
    languagePart.Set(length, locale);
}
