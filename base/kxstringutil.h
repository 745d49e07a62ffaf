#ifndef KX_BASE_KXSTRINGUTIL_H
#define KX_BASE_KXSTRINGUTIL_H

#include <cstddef>
#include <type_traits>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// Line cleaning, number formatting, word splitting and placeholder filling shared by the
// line-based readers and the user-interface texts. Printable means isprint in the current
// character-type locale; blanks are the space and the tab. The cleaning functions take a
// byte of 0x81 to 0x9F or 0xE0 to 0xFF together with the byte after it as one two-byte
// character. Bytes of 0x80 and above are text, never trimmed as if they were blanks, so a
// UTF-8 character at either end of a name survives. No function keeps state.

enum { KXDOUBLESTRING_SIZE = 318 };  // bytes that hold the "%lf" form of every double

void KxStringHead(char **text);         // advances past leading spaces and control bytes
void KxStringHead(const char **text);   // advances past leading spaces and control bytes
void KxStringTail(char *text);          // cuts trailing blanks and control bytes in place
void KxCapitalize(char *text);          // a-z to A-Z in place
void KxUncapitalize(char *text);        // A-Z to a-z in place
void KxCapitalizeWord(KxString &word);  // a-z to A-Z in place, a two-byte character's bytes left alone

char *KxOptimizeDoubleStringInto(char *buf, const double &value);  // buf (KXDOUBLESTRING_SIZE bytes) gets the short form
template <size_t N>
char *KxOptimizeDoubleString(char (&buf)[N], const double &value);  // "%lf" without trailing zeros and point

KXRESULT KxArguments(int *ac, char *av[], int maximum, char *text);                // splits text in place into at most maximum words
KXRESULT KxCommandNumber(int *index, const char *text, const char *const list[]);  // first list word that begins text
KXBOOL KxStrToBool(const char *word);     // 1 for exactly TRUE, true, True; 0 for FALSE, false, False; 2 for any other word (null too)
int KxStrToIntClamped(const char *word);  // the decimal number at the word's start as strtol reads it (0 without digits), held within int
void KxArguments2(KxArray<KxString, 16> &words, const char *text, long length, const char *blanks,
                  const char *commas);                                                                      // splits the first length bytes into words
void KxArguments2(KxArray<KxString, 16> &words, const char *text, const char *blanks, const char *commas);  // splits the whole text into words

template <class S, class C>
KXRESULT KxReplaceFirstPlaceholder(S &format, char letter, const C *text);  // replaces the first '%' and letter by text
template <class S, class C>
KXRESULT KxFormatFirstString(S &format, const C *text);  // replaces the first "%s" by text
template <class S>
KXRESULT KxFormatFirstInteger(S &format, int value);  // replaces the first "%d" by the digits of value
template <class S>
KXRESULT KxItoA(S &result, int value);  // result becomes the decimal form of value

template <size_t N>
char *KxOptimizeDoubleString(char (&buf)[N], const double &value)
{
    static_assert(N >= KXDOUBLESTRING_SIZE, "the buffer must hold the printed form of every double");
    return KxOptimizeDoubleStringInto(buf, value);
}

// Replaces the first '%' directly followed by letter with text, each character of text
// becoming one character of the format (bytes by their unsigned value). The format is built
// aside, so it stays unchanged when the placeholder is missing or storage cannot be had.
template <class S, class C>
KXRESULT KxReplaceFirstPlaceholder(S &format, char letter, const C *text)
{
    typedef typename std::remove_const<typename std::remove_pointer<decltype(format.Txt())>::type>::type F;
    typedef typename std::make_unsigned<C>::type UnsignedC;
    const long length = format.Strlen();
    if (length < 2) {
        return KXERR;
    }
    const F *own = format.Txt();
    long at = 0;
    while (at + 1 < length && !(own[at] == '%' && own[at + 1] == letter)) {
        ++at;
    }
    if (at + 1 >= length) {
        return KXERR;
    }
    S filled;
    if (filled.Set(at, own) != KXOK) {
        return KXERR;
    }
    for (const C *p = text; p != nullptr && *p != 0; ++p) {
        const F c[2] = {(F)(UnsignedC)*p, 0};
        if (filled.Append(c) != KXOK) {
            return KXERR;
        }
    }
    if (filled.Append(own + at + 2) != KXOK) {
        return KXERR;
    }
    return format.Set(filled.Txt());
}

template <class S, class C>
KXRESULT KxFormatFirstString(S &format, const C *text)
{
    return KxReplaceFirstPlaceholder(format, 's', text);
}

template <class S>
KXRESULT KxFormatFirstInteger(S &format, int value)
{
    S digits;
    KxItoA(digits, value);
    return KxReplaceFirstPlaceholder(format, 'd', digits.Txt());
}

template <class S>
KXRESULT KxItoA(S &result, int value)
{
    typedef typename std::remove_const<typename std::remove_pointer<decltype(result.Txt())>::type>::type F;
    F digits[16];
    int at = 15;
    digits[at] = 0;
    unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
        digits[--at] = (F)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[--at] = '-';
    }
    result.Set(digits + at);
    return KXOK;
}

#endif
