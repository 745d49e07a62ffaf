#include "base/kxwordlist.h"

#include <cstring>

#include "base/kxstring.h"

// A word outside quotes ends at the terminator, a blank, a comma or a control byte (1 to
// 31), as in Arguments.
KxWordList::KxWordList(const char *blanks, const char *commas)
{
    for (int c = 0; c < 256; ++c) {
        separators.kind[c] = (c < 32 ? Separators::ENDSWORD : 0);
    }
    for (const char *p = blanks; *p != 0; ++p) {
        separators.kind[(unsigned char)*p] |= Separators::BLANK | Separators::ENDSWORD;
    }
    for (const char *p = commas; *p != 0; ++p) {
        separators.kind[(unsigned char)*p] |= Separators::COMMA | Separators::ENDSWORD;
    }
}

// A line of length L has at most L + 1 words (empty ones between commas) and the copy takes
// L + 1 bytes. The word starts are grown last, so their count never exceeds the others.
KXRESULT KxWordList::MakeRoom(long length)
{
    if (text.Alloc(length + 1, KXFALSE) != KXOK || ends.Alloc(length + 1, KXFALSE) != KXOK) {
        return KXERR;
    }
    return words.Alloc(length + 1, KXFALSE);
}

KXRESULT KxWordList::Split(const char *line)
{
    return SplitBytes(line, (long)strlen(line));
}

// A zero byte inside the string ends its text as a C string, and the words with it.
KXRESULT KxWordList::Split(const KxString &line)
{
    return SplitBytes(line.Txt(), line.Strlen());
}

// The copy takes the length bytes and the zero after them; splitting stops at the first
// zero. A word ends at a separator, a quote, a control byte or the end of the line, which
// belong to no word: once every word is found, zeros written there cut the copy into the
// words.
KXRESULT KxWordList::SplitBytes(const char *line, long length)
{
    nWord = 0;
    if (words.GetN() <= length && MakeRoom(length) != KXOK) {
        return KXERR;
    }
    char *copy = text.GetArray();
    memcpy(copy, line, (size_t)length + 1);
    const char **start = words.GetArray();
    char **end = ends.GetArray();
    long n = 0;
    KxString::SplitWords(copy, separators, [&](const char *word, long wordLength) {
        start[n] = word;
        end[n] = copy + (word - copy) + wordLength;
        ++n;
        return true;
    });
    for (long i = 0; i < n; ++i) {
        *end[i] = 0;
    }
    nWord = n;
    return KXOK;
}
