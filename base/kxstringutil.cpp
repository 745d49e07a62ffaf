#include "base/kxstringutil.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

bool IsPrintable(unsigned char c)
{
    return isprint(c) != 0;
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

bool IsHigh(unsigned char c)
{
    return c >= 0x80;
}

// First byte of a two-byte character (the lead-byte ranges of Shift-JIS).
bool IsLeadByte(unsigned char c)
{
    return (0x81 <= c && c <= 0x9F) || 0xE0 <= c;
}

// Length of text up to the end of its last content: a two-byte character, a printable
// byte other than a blank, or a byte of 0x80 and above.
long ContentLength(const char *text)
{
    const unsigned char *p = (const unsigned char *)text;
    long end = 0;
    long i = 0;
    while (p[i] != 0) {
        if (IsLeadByte(p[i])) {
            i += p[i + 1] != 0 ? 2 : 1;
            end = i;
        } else {
            if ((IsPrintable(p[i]) && !IsBlank(p[i])) || IsHigh(p[i])) {
                end = i + 1;
            }
            ++i;
        }
    }
    return end;
}

// Adds delta to every byte within [first, last] outside two-byte characters.
void ShiftCase(char *text, char first, char last, int delta)
{
    unsigned char *p = (unsigned char *)text;
    while (*p != 0) {
        if (IsLeadByte(*p)) {
            if (p[1] == 0) {
                return;
            }
            p += 2;
        } else {
            if ((unsigned char)first <= *p && *p <= (unsigned char)last) {
                *p = (unsigned char)(*p + delta);
            }
            ++p;
        }
    }
}

template <class C>
void StringHead(C **text)
{
    const unsigned char *p = (const unsigned char *)*text;
    while (*p != 0 && !IsHigh(*p) && (*p == ' ' || !IsPrintable(*p))) {
        ++p;
    }
    *text += p - (const unsigned char *)*text;
}

bool Contains(const char *set, char c)
{
    return set != nullptr && c != 0 && strchr(set, c) != nullptr;
}

// A byte below 0x80 that is not printable ends a word of KxArguments2, quoted or not.
bool EndsWord(unsigned char c)
{
    return !IsHigh(c) && !IsPrintable(c);
}

// Appends a word; false when the word array cannot grow (reported by KxArray).
bool AddWord(KxArray<KxString, 16> &words, const char *word, long length)
{
    if (words.Alloc(words.GetN() + 1, KXTRUE) != KXOK) {
        return false;
    }
    return words.GetEnd().Set(length, word) == KXOK;
}

}  // namespace

void KxStringHead(char **text)
{
    StringHead(text);
}

void KxStringHead(const char **text)
{
    StringHead(text);
}

void KxStringTail(char *text)
{
    const long end = ContentLength(text);
    for (char *p = text + end; *p != 0; ++p) {
        *p = 0;
    }
}

void KxCapitalize(char *text)
{
    ShiftCase(text, 'a', 'z', -32);
}

void KxUncapitalize(char *text)
{
    ShiftCase(text, 'A', 'Z', 32);
}

void KxCapitalizeWord(KxString &word)
{
    const long n = word.Strlen();
    for (long i = 0; i < n; ++i) {
        const unsigned char c = (unsigned char)word[i];
        if (IsLeadByte(c)) {
            ++i;
        } else if ('a' <= c && c <= 'z') {
            word.Set(i, (char)(c - 'a' + 'A'));
        }
    }
}

void KxString::DeleteTailSpace(void)
{
    Terminate(ContentLength(Txt()));
}

void KxString::Capitalize(void)
{
    ShiftCase(GetArray(), 'a', 'z', -32);
}

// Prints with "%lf", then drops trailing zeros and a trailing point; digits before the
// point stay. A text without a point ("inf", "nan") stays as printed.
char *KxOptimizeDoubleStringInto(char *buf, const double &value)
{
    snprintf(buf, KXDOUBLESTRING_SIZE, "%lf", value);
    char *point = strchr(buf, '.');
    if (point == nullptr) {
        return buf;
    }
    char *end = buf + strlen(buf);
    while (end > point + 1 && end[-1] == '0') {
        --end;
    }
    if (end == point + 1) {
        end = point;
    }
    *end = 0;
    return buf;
}

// Splits text in place: words end at a space or a tab, a word in double quotes at the
// next double quote. Trailing control bytes (not blanks, not bytes of 0x80 and above) are
// cut first. When fewer than maximum words are stored, the entry after the last is null.
KXRESULT KxArguments(int *ac, char *av[], int maximum, char *text)
{
    *ac = 0;
    char *p = text;
    if (p != nullptr) {
        while (IsBlank((unsigned char)*p)) {
            ++p;
        }
        for (long i = (long)strlen(p) - 1; i >= 0; --i) {
            const unsigned char c = (unsigned char)p[i];
            if (IsPrintable(c) || IsHigh(c)) {
                break;
            }
            p[i] = 0;
        }
    }
    while (p != nullptr && *p != 0) {
        char *word = p;
        if (*p == '"') {
            word = ++p;
            while (*p != 0 && *p != '"') {
                ++p;
            }
        } else {
            while (*p != 0 && !IsBlank((unsigned char)*p)) {
                ++p;
            }
        }
        if (*p != 0) {
            *p++ = 0;
            while (IsBlank((unsigned char)*p)) {
                ++p;
            }
        }
        if (*ac >= maximum) {
            return KXOK;
        }
        av[(*ac)++] = word;
    }
    if (*ac < maximum) {
        av[*ac] = nullptr;
    }
    return KXOK;
}

// The first word of the list whose bytes begin text wins; no match gives index 0 and
// KXERR.
int KxStrToIntClamped(const char *word)
{
    errno = 0;
    const long value = strtol(word, nullptr, 10);
    if (value < INT_MIN || (errno == ERANGE && value < 0)) {
        return INT_MIN;
    }
    if (value > INT_MAX || (errno == ERANGE && value > 0)) {
        return INT_MAX;
    }
    return (int)value;
}

KXBOOL KxStrToBool(const char *word)
{
    if (word == nullptr) {
        return KXUNDECIDED;
    }
    if (strcmp(word, "TRUE") == 0 || strcmp(word, "true") == 0 || strcmp(word, "True") == 0) {
        return KXTRUE;
    }
    if (strcmp(word, "FALSE") == 0 || strcmp(word, "false") == 0 || strcmp(word, "False") == 0) {
        return KXFALSE;
    }
    return KXUNDECIDED;
}

KXRESULT KxCommandNumber(int *index, const char *text, const char *const list[])
{
    for (int i = 0; list[i] != nullptr; ++i) {
        if (strncmp(list[i], text, strlen(list[i])) == 0) {
            *index = i;
            return KXOK;
        }
    }
    *index = 0;
    return KXERR;
}

// The word splitting of KxString::Arguments on the first length bytes of text, with these
// differences: a byte below 0x80 that is not printable ends a word; inside a word a byte
// of 0x80 and above takes the byte after it along; between words every byte that is not
// printable (0x80 and above included) is skipped before the blanks. Splitting stops at the
// first word that the array cannot take.
void KxArguments2(KxArray<KxString, 16> &words, const char *text, long length, const char *blanks, const char *commas)
{
    words.Set(0, nullptr);
    if (text == nullptr) {
        return;
    }
    const unsigned char *p = (const unsigned char *)text;
    long i = 0;
    auto atEnd = [&](long at) { return at >= length || p[at] == 0; };
    auto advance = [&](long at) { return IsHigh(p[at]) && !atEnd(at + 1) ? at + 2 : at + 1; };
    while (!atEnd(i) && Contains(blanks, (char)p[i])) {
        ++i;
    }
    while (!atEnd(i)) {
        if (p[i] == '"') {
            const long word = ++i;
            while (!atEnd(i) && p[i] != '"' && !EndsWord(p[i])) {
                i = advance(i);
            }
            if (!AddWord(words, text + word, i - word)) {
                return;
            }
            if (!atEnd(i) && p[i] == '"') {
                ++i;
            }
        } else {
            const long word = i;
            while (!atEnd(i) && !Contains(blanks, (char)p[i]) && !Contains(commas, (char)p[i]) && !EndsWord(p[i])) {
                i = advance(i);
            }
            const bool emptyField = i == word && !atEnd(i) && Contains(commas, (char)p[i]);
            if ((i > word || emptyField) && !AddWord(words, text + word, i - word)) {
                return;
            }
        }
        while (!atEnd(i) && (IsHigh(p[i]) || !IsPrintable(p[i]))) {
            ++i;
        }
        while (!atEnd(i) && Contains(blanks, (char)p[i])) {
            ++i;
        }
        if (!atEnd(i) && Contains(commas, (char)p[i])) {
            ++i;
            while (!atEnd(i) && Contains(blanks, (char)p[i])) {
                ++i;
            }
            if (atEnd(i)) {
                AddWord(words, text + i, 0);
                return;
            }
        }
    }
}

void KxArguments2(KxArray<KxString, 16> &words, const char *text, const char *blanks, const char *commas)
{
    KxArguments2(words, text, text != nullptr ? (long)strlen(text) : 0, blanks, commas);
}
