/*
 * Refuses control characters first, then picks the quoted or plain form, setting word only when
 * one fits.
 */
#include "base/kxargumentword.h"

#include <cstring>

namespace {

bool HoldsControl(const char *text)
{
    for (const char *p = text; *p != 0; ++p) {
        // Without the cast, bytes above 127 would count as controls where char is signed.
        if ((unsigned char)*p < 32) {
            return true;
        }
    }
    return false;
}

bool ReadsBackPlain(const char *text, const char *separators)
{
    return text[0] != 0 && text[0] != '"' && strpbrk(text, separators) == nullptr;
}

}  // namespace

KXRESULT KxMakeArgumentWord(KxString &word, const char *text, const char *separators, KXBOOL preferQuotes)
{
    if (HoldsControl(text)) {
        return KXERR;
    }
    const bool plain = ReadsBackPlain(text, separators);
    // A text like a"b goes on to the plain form even when quotes are preferred.
    if (strchr(text, '"') == nullptr && (preferQuotes == KXTRUE || !plain)) {
        KxString quoted("\"");
        quoted.Append(text);
        quoted.Append("\"");
        word = quoted;
        return KXOK;
    }
    if (plain) {
        word.Set(text);
        return KXOK;
    }
    return KXERR;
}
