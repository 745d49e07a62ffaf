/*
 * Looks up interface texts in one shared dictionary, falling back to the caller's text only when
 * the key is missing, and forms the file name for a language.
 */
#include "app/shared/wztextresource.h"

KxTextResource wzTextResource;

KxString WzTextOf(const char *key, const char *fallback)
{
    const wchar_t *text = wzTextResource.FindWString(key);
    if (text == nullptr) {
        return KxString(fallback);
    }
    return KxWString(text).GetUTF8String();
}

KxWString WzWTextOf(const char *key, const wchar_t *fallback)
{
    const wchar_t *text = wzTextResource.FindWString(key);
    return KxWString(text != nullptr ? text : fallback);
}

KxString WzLocalizationFileName(const char *languageString)
{
    KxString name(languageString != nullptr ? languageString : "");
    long cut = name.Strlen();
    // Searching backwards finds the last dot: "x.y.z" gives "x.y.uitxt". A separator met first
    // ends the search, so "a.b/c" keeps its dot.
    for (long i = name.Strlen() - 1; 0 <= i; --i) {
        const char c = name[i];
        if (c == '.') {
            cut = i;
            break;
        }
        if (c == '/' || c == '\\') {
            break;
        }
    }
    name.SetLength(cut);
    name.Append(".uitxt");
    return name;
}
