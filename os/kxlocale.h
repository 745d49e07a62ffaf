#ifndef KX_OS_KXLOCALE_H
#define KX_OS_KXLOCALE_H

// The user's locale as the environment gave it when the object was made, and its leading
// language part ("en" of "en_US.UTF-8"), by which the user-interface language is chosen.
// An object is a snapshot: construct a fresh one to ask again.

#include "base/kxstring.h"

class KxLocale {
public:
    KxLocale();  // reads the locale from the environment and derives the language part

    const char *GetLocaleString(void) const;  // the locale, such as "en_US.UTF-8"
    const char *GetLanguagePart(void) const;  // the locale up to its first '-' or '_', such as "en"

    void MakeLanguagePartFromLocaleString(void);  // recomputes the language part from the locale

private:
    KxString localeString;
    KxString languagePart;
};

#endif
