#ifndef KX_BASE_KXWORDLIST_H
#define KX_BASE_KXWORDLIST_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

// The words of one line, split as KxString::Arguments splits them with the blanks and
// commas the list was made with, each copied with its terminating zero into one buffer that
// the list keeps from line to line: a reader that splits every line of a file allocates only
// for a line longer than all before it, never for a word. The words stay valid until the
// next Split. The line must not lie in the list's own buffer. One thread at a time.
class KxWordList {
public:
    KxWordList(const char *blanks, const char *commas);  // no words; these bytes separate words, as in Arguments

    KXRESULT Split(const char *line);                                     // the line's words; KXERR and none when they cannot be held
    long GetN(void) const { return words.GetN(); }                        // number of words
    const char *operator[](long i) const { return words[i]; }             // word i, unchecked
    const char *const *GetArray(void) const { return words.GetArray(); }  // the words in order

private:
    enum : unsigned char { BLANK = 1, COMMA = 2 };

    unsigned char separator[256];     // BLANK and COMMA bits of each byte value
    KxArray<char, 256> text;          // the words, each followed by a zero
    KxArray<const char *, 32> words;  // the start of each word in text
};

#endif
