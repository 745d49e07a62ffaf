#ifndef WZ_AI_WZINTENTIONWORDS_H
#define WZ_AI_WZINTENTIONWORDS_H

#include <cmath>

#include "base/kxstring.h"
#include "scenery/wzunit.h"

// Readers of the words after an intention line's keyword, for the pilots' keyword tables
// (app/wzkeywordtable.h); KXERR: no word or a bad value, the member then kept.

// A length with its unit, finite.
inline KXRESULT WzReadFiniteLengthWord(double &value, int numWord, const KxString word[])
{
    double v = 0.0;
    if (numWord < 1 || WzGetLength(v, word[0].Txt()) != KXOK || !std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

// A truth word.
inline KXRESULT WzReadBoolWord(KXBOOL &value, int numWord, const KxString word[])
{
    return numWord < 1 ? KXERR : WzGetBool(value, word[0].Txt());
}

#endif
