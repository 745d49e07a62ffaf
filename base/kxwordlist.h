#ifndef KX_BASE_KXWORDLIST_H
#define KX_BASE_KXWORDLIST_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// The words of one line, split as KxString::Arguments splits them with the blanks and
// commas the list was made with. The list keeps a copy of the line and cuts it into its
// words in place, so a reader that splits every line of a file allocates only for a line
// longer than all before it, never for a word. The words stay valid until the next Split.
// One thread at a time.
class KxWordList {
public:
    KxWordList(const char *blanks, const char *commas);  // no words; these bytes separate words, as in Arguments

    KXRESULT Split(const char *line);                                     // the line's words; KXERR and none when they cannot be held
    KXRESULT Split(const KxString &line);                                 // the same for the string's text, its length known
    long GetN(void) const { return nWord; }                               // number of words
    const char *operator[](long i) const { return words[i]; }             // word i, unchecked
    const char *const *GetArray(void) const { return words.GetArray(); }  // the words in order

private:
    // The kinds of each byte value, looked up once per byte of a line.
    struct Separators {
        enum : unsigned char { BLANK = 1, COMMA = 2, ENDSWORD = 4 };
        unsigned char kind[256];
        bool IsBlank(char c) const { return (kind[(unsigned char)c] & BLANK) != 0; }
        bool IsComma(char c) const { return (kind[(unsigned char)c] & COMMA) != 0; }
        bool EndsWord(char c) const { return (kind[(unsigned char)c] & ENDSWORD) != 0; }
    };

    KXRESULT SplitBytes(const char *line, long length);  // the words of line's text, length bytes or more before a zero
    KXRESULT MakeRoom(long length);                      // room for a line of that many bytes; KXERR when it cannot be had

    Separators separators;
    KxArray<char, 256> text;          // the line, a zero after each word
    KxArray<const char *, 32> words;  // the start of each word in text; its count is the room for the bytes of a line and its terminator
    KxArray<char *, 32> ends;         // the byte after each word in text, where its zero goes
    long nWord = 0;                   // words of the line
};

#endif
