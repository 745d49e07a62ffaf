#ifndef WZ_APP_SHARED_WZTEXTRESOURCE_H
#define WZ_APP_SHARED_WZTEXTRESOURCE_H

#include "base/kxstring.h"
#include "base/kxtextresource.h"

// The program's user-interface texts of the chosen language, looked up by key. Every menu,
// dialog and message of karvelon and of the reset tool takes its texts from wzTextResource,
// with its own built-in English text for a key the loaded file lacks; empty until a language
// file is loaded into it. Main thread only.

extern KxTextResource wzTextResource;

KxString WzTextOf(const char *key, const char *fallback);       // the key's text in UTF-8, or the built-in fallback
KxWString WzWTextOf(const char *key, const wchar_t *fallback);  // the key's text, or the built-in fallback
KxString WzLocalizationFileName(const char *languageString);    // "en" -> "en.uitxt"; an extension after the last "/" or "\" is replaced

#endif
