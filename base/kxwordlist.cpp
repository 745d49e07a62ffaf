#include "base/kxwordlist.h"

#include <cstring>

#include "base/kxstring.h"

KxWordList::KxWordList(const char *blanks, const char *commas)
{
    memset(separator, 0, sizeof(separator));
    for (const char *p = blanks; *p != 0; ++p) {
        separator[(unsigned char)*p] |= BLANK;
    }
    for (const char *p = commas; *p != 0; ++p) {
        separator[(unsigned char)*p] |= COMMA;
    }
}

// A line of length L has at most L + 1 words (empty ones between commas) of at most L
// bytes in all, so 2L + 2 bytes hold every word with its zero and neither array has to grow
// while the words are copied.
KXRESULT KxWordList::Split(const char *line)
{
    words.Set(0, nullptr);
    const long length = KxString::Strlen(line);
    if (text.Alloc(2 * length + 2, KXFALSE) != KXOK || words.Alloc(length + 1, KXFALSE) != KXOK) {
        words.Set(0, nullptr);
        return KXERR;
    }
    char *next = text.GetArray();
    long nWord = 0;
    KxString::SplitWords(
        line, [this](char c) { return (separator[(unsigned char)c] & BLANK) != 0; }, [this](char c) { return (separator[(unsigned char)c] & COMMA) != 0; },
        [&](const char *word, long n) {
            memcpy(next, word, (size_t)n);
            next[n] = 0;
            words[nWord++] = next;
            next += n + 1;
            return true;
        });
    words.Alloc(nWord, KXTRUE);
    return KXOK;
}
