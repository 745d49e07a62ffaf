#ifndef KX_BASE_KXSTRING_H
#define KX_BASE_KXSTRING_H

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxutf8.h"

// A zero-terminated text held in a KxArray of characters with 16 inline characters. The
// count includes the terminator: a text of length L has count L + 1. Every operation leaves
// the terminator in place; setting a shorter text keeps the storage, so a string reused
// line after line stops allocating. Texts passed in may lie inside the string itself.
// No lock: the rules of KxArray hold.
template <class T>
class KxGenericString : public KxArray<T, 16> {
public:
    typedef KxArray<T, 16> Array;

    KxGenericString();                                        // the empty string
    KxGenericString(const T *text);                           // a copy of text; null gives the empty string
    KxGenericString(const KxGenericString &from);             // copies every item of from
    KxGenericString(KxGenericString &&from);                  // takes over the text of from, which becomes empty
    KxGenericString &operator=(const KxGenericString &from);  // Set(from.Txt())
    KxGenericString &operator=(KxGenericString &&from);       // takes over the text of from, which becomes empty

    const T *Txt(void) const;                     // the zero-terminated text
    operator const T *() const { return Txt(); }  // the zero-terminated text
    long Strlen(void) const;                      // length of the text (count - 1)
    T LastChar(void) const;                       // the character before the terminator, 0 when empty
    static long Strlen(const T *text);            // characters before the first zero

    KXRESULT Set(const T *text);                                            // becomes a copy of text; null empties
    KXRESULT Set(long n, const T *text);                                    // becomes the first min(n, length) characters of text
    KXRESULT Set(long index, T c);                                          // stores c at index; 0 cuts the text there
    KXRESULT Append(const T *text);                                         // appends a copy of text
    KXRESULT GetSubset(KxGenericString &dst, long top, long length) const;  // dst becomes up to length characters from top

    static int STRCMP(const T *a, const T *b);  // comparison folding a-z to A-Z; 0 when equal
    KXBOOL DOESSTARTWITH(const T *text) const;  // KXTRUE when the text begins with text, a-z as A-Z

    void SetLength(long n);                            // length becomes n, new characters are spaces
    KXRESULT Delete(long index);                       // removes the character at index
    KXRESULT Insert(long index, T c, long n);          // inserts n copies of c before index (past the end: appends)
    KXRESULT InsertString(long index, const T *text);  // inserts text before index, clamped to the text
    KXRESULT DeleteRange(long top, long n);            // removes n characters from top

    const T *MakeFullPathName(const T *dir, const T *file);  // becomes dir joined with file by one "/"
    void ReplaceExtension(const T *ext);                     // replaces, adds (ext) or removes (null, empty) the extension
    KXRESULT EncodeEscape(void);                             // control characters and double quotes become backslash escapes
    template <class S, int M>
    KXRESULT Arguments(KxArray<S, M> &words, const T *blanks, const T *commas) const;  // splits into words
    template <class Separators, class WordSink>
    static void SplitWords(const T *text, const Separators &separators,
                           WordSink addWord);  // Arguments' words of text to addWord(word, length) while it answers true
    void DropSingleLineComment(const T *mark, KXBOOL doubleQuotes, KXBOOL singleQuotes);  // cuts at the first mark outside quotes
    void PinchConsecutiveSpace(KXBOOL doubleQuotes, KXBOOL singleQuotes);                 // runs of blanks outside quotes become their last blank

protected:
    void Terminate(long length);  // count becomes length + 1, the terminator at length

private:
    long OwnIndex(const T *text) const;
    static bool IsSeparator(T c);
    static bool Contains(const T *set, T c);
    static bool IsControl(T c);
    static bool IsBlank(T c);
    static int QuoteState(int state, T c, KXBOOL doubleQuotes, KXBOOL singleQuotes);
    template <class S, int M>
    static bool AddWord(KxArray<S, M> &words, const T *word, long length);
    struct SeparatorSets;
};

class KxWString;

// Byte text: UTF-8 where it meets wide text, plain ASCII in most files and commands.
class KxString : public KxGenericString<char> {
public:
    using KxGenericString<char>::KxGenericString;

    int Printf(const char *fmt, ...) __attribute__((format(printf, 2, 3)));  // becomes the formatted text; returns its length
    const char *Fgets(FILE *fp);                                             // reads one line without its line end; null at the end of the file
    void EncodeUTF8(const wchar_t *wide);                                    // becomes the UTF-8 form of wide; null gives the empty string
    void DeleteTailSpace(void);                                              // cuts trailing blanks and control bytes, as KxStringTail
    void Capitalize(void);                                                   // a-z to A-Z, as KxCapitalize
};

// Wide text: one code point per character; file names and user-visible texts.
class KxWString : public KxGenericString<wchar_t> {
public:
    using KxGenericString<wchar_t>::KxGenericString;

    KXRESULT SetUTF8String(const char *utf8);  // becomes the decoded text; null gives the empty string
    KxString GetUTF8String(void) const;        // the UTF-8 form of the text
};

template <class T>
KxGenericString<T>::KxGenericString()
{
    Terminate(0);
}

template <class T>
KxGenericString<T>::KxGenericString(const T *text)
{
    Terminate(0);
    Set(text);
}

template <class T>
KxGenericString<T>::KxGenericString(const KxGenericString &from) : Array()
{
    if (from.GetN() == 0 || Array::Set(from.GetN(), from.GetArray()) != KXOK) {
        Terminate(0);
    }
}

template <class T>
KxGenericString<T>::KxGenericString(KxGenericString &&from)
{
    operator=(std::move(from));
}

template <class T>
KxGenericString<T> &KxGenericString<T>::operator=(const KxGenericString &from)
{
    Set(from.Txt());
    return *this;
}

template <class T>
KxGenericString<T> &KxGenericString<T>::operator=(KxGenericString &&from)
{
    if (&from != this) {
        this->MoveFrom(from);
        from.Terminate(0);
        if (this->GetN() == 0) {
            Terminate(0);
        }
    }
    return *this;
}

// Sets the count to length + 1 and writes the terminator. Within the current storage or
// the inline buffer this cannot fail.
template <class T>
void KxGenericString<T>::Terminate(long length)
{
    if (Array::Alloc(length + 1, KXTRUE) == KXOK) {
        (*this)[length] = 0;
    }
}

// The index of text inside this string's text, or -1 when it lies elsewhere.
template <class T>
long KxGenericString<T>::OwnIndex(const T *text) const
{
    const uintptr_t at = (uintptr_t)text;
    const uintptr_t first = (uintptr_t)this->GetArray();
    const uintptr_t last = first + sizeof(T) * (size_t)this->GetN();
    if (first != 0 && first <= at && at < last) {
        return (long)((at - first) / sizeof(T));
    }
    return -1;
}

template <class T>
const T *KxGenericString<T>::Txt(void) const
{
    static const T empty[1] = {0};
    return this->GetN() > 0 ? this->GetArray() : empty;
}

template <class T>
long KxGenericString<T>::Strlen(void) const
{
    return this->GetN() > 0 ? this->GetN() - 1 : 0;
}

template <class T>
T KxGenericString<T>::LastChar(void) const
{
    const long length = Strlen();
    return length > 0 ? (*this)[length - 1] : 0;
}

template <class T>
long KxGenericString<T>::Strlen(const T *text)
{
    long length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

template <class T>
KXRESULT KxGenericString<T>::Set(const T *text)
{
    if (text == nullptr) {
        Terminate(0);
        return KXOK;
    }
    if (text == this->GetArray()) {
        return KXOK;
    }
    return Array::Set(Strlen(text) + 1, text);
}

// Reads at most n characters of text, so text need not be terminated within them. A
// negative n empties the string.
template <class T>
KXRESULT KxGenericString<T>::Set(long n, const T *text)
{
    long length = 0;
    if (text != nullptr) {
        while (length < n && text[length] != 0) {
            ++length;
        }
    }
    if (Array::Alloc(length + 1, KXFALSE) != KXOK) {
        return KXERR;
    }
    if (length > 0 && text != this->GetArray()) {
        memmove((void *)this->GetArray(), (const void *)text, sizeof(T) * (size_t)length);
    }
    (*this)[length] = 0;
    return KXOK;
}

// The index must lie within the text; an index outside it changes nothing (KXERR).
template <class T>
KXRESULT KxGenericString<T>::Set(long index, T c)
{
    if (index < 0 || index >= Strlen()) {
        return KXERR;
    }
    (*this)[index] = c;
    if (c == 0) {
        Array::Alloc(index + 1, KXTRUE);
    }
    return KXOK;
}

// A null text appends nothing.
template <class T>
KXRESULT KxGenericString<T>::Append(const T *text)
{
    if (text == nullptr) {
        return KXOK;
    }
    const long ownIndex = OwnIndex(text);
    const long length = Strlen();
    const long n = Strlen(text);
    if (Array::Alloc(length + n + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    const T *from = ownIndex >= 0 ? this->GetArray() + ownIndex : text;
    memmove((void *)(this->GetArray() + length), (const void *)from, sizeof(T) * (size_t)n);
    (*this)[length + n] = 0;
    return KXOK;
}

// Takes min(length, Strlen() - top) characters from top; none gives the empty destination.
// A negative top is refused with KXERR, the destination unchanged.
template <class T>
KXRESULT KxGenericString<T>::GetSubset(KxGenericString &dst, long top, long length) const
{
    if (top < 0) {
        return KXERR;
    }
    const long available = Strlen() - top;
    const long n = length < available ? length : available;
    if (n <= 0) {
        return dst.Set(nullptr);
    }
    return dst.Set(n, Txt() + top);
}

template <class T>
int KxGenericString<T>::STRCMP(const T *a, const T *b)
{
    typedef typename std::make_signed<T>::type Signed;
    for (long i = 0;; ++i) {
        const int ca = (int)(Signed)a[i];
        const int cb = (int)(Signed)b[i];
        if (ca == 0) {
            return 0 - cb;
        }
        if (cb == 0) {
            return ca;
        }
        const int fa = ('a' <= ca && ca <= 'z') ? ca - 32 : ca;
        const int fb = ('a' <= cb && cb <= 'z') ? cb - 32 : cb;
        if (fa != fb) {
            return fa - fb;
        }
    }
}

template <class T>
KXBOOL KxGenericString<T>::DOESSTARTWITH(const T *text) const
{
    if (text == nullptr) {
        return KXTRUE;
    }
    const T *own = Txt();
    for (long i = 0; text[i] != 0; ++i) {
        const T a = own[i];
        const T b = text[i];
        const T fa = ('a' <= a && a <= 'z') ? (T)(a - 32) : a;
        const T fb = ('a' <= b && b <= 'z') ? (T)(b - 32) : b;
        if (a == 0 || fa != fb) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// A negative length counts as 0.
template <class T>
void KxGenericString<T>::SetLength(long n)
{
    if (n < 0) {
        n = 0;
    }
    const long length = Strlen();
    if (Array::Alloc(n + 1, KXTRUE) != KXOK) {
        return;
    }
    for (long i = length; i < n; ++i) {
        (*this)[i] = ' ';
    }
    (*this)[n] = 0;
}

template <class T>
KXRESULT KxGenericString<T>::Delete(long index)
{
    return DeleteRange(index, 1);
}

template <class T>
KXRESULT KxGenericString<T>::Insert(long index, T c, long n)
{
    if (n <= 0) {
        return KXOK;
    }
    if (index < 0) {
        return KXERR;
    }
    const long length = Strlen();
    if (index > length) {
        index = length;
    }
    if (Array::Alloc(length + n + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    T *text = this->GetArray();
    memmove((void *)(text + index + n), (const void *)(text + index), sizeof(T) * (size_t)(length + 1 - index));
    for (long i = 0; i < n; ++i) {
        text[index + i] = c;
    }
    return KXOK;
}

template <class T>
KXRESULT KxGenericString<T>::InsertString(long index, const T *text)
{
    if (text == nullptr) {
        return KXOK;
    }
    const long length = Strlen();
    if (length == 0) {
        return Set(text);
    }
    if (OwnIndex(text) >= 0) {
        const KxGenericString copy(text);
        return InsertString(index, copy.Txt());
    }
    index = index < 0 ? 0 : index > length ? length : index;
    const long n = Strlen(text);
    if (Array::Alloc(length + n + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    T *own = this->GetArray();
    memmove((void *)(own + index + n), (const void *)(own + index), sizeof(T) * (size_t)(length + 1 - index));
    memcpy((void *)(own + index), (const void *)text, sizeof(T) * (size_t)n);
    return KXOK;
}

template <class T>
KXRESULT KxGenericString<T>::DeleteRange(long top, long n)
{
    const long length = Strlen();
    if (top < 0 || n <= 0 || top >= length) {
        return KXERR;
    }
    if (n >= length - top) {
        Terminate(top);
        return KXOK;
    }
    T *text = this->GetArray();
    memmove((void *)(text + top), (const void *)(text + top + n), sizeof(T) * (size_t)(length + 1 - top - n));
    Array::Alloc(length - n + 1, KXTRUE);
    return KXOK;
}

// On Linux only '/' separates: '\\' and ':' are ordinary characters of a file name.
template <class T>
bool KxGenericString<T>::IsSeparator(T c)
{
    return c == '/';
}

// Joins with "/" unless the directory ends with one; one leading "/" of the file name is
// dropped when the directory ends with one. Only "/" separates paths here: a backslash is
// an ordinary character of a Linux file name. A null directory is empty, and a null file
// name counts as the empty name.
template <class T>
const T *KxGenericString<T>::MakeFullPathName(const T *dir, const T *file)
{
    static const T slash[2] = {'/', 0};
    static const T empty[1] = {0};
    if (file == nullptr) {
        file = empty;
    }
    KxGenericString keep;
    if (OwnIndex(file) >= 0) {
        keep.Set(file);
        file = keep.Txt();
    }
    Set(dir);
    if (Strlen() == 0 || LastChar() != '/') {
        if (file[0] != '/') {
            Append(slash);
        }
        Append(file);
    } else {
        Append(file[0] == '/' ? file + 1 : file);
    }
    return Txt();
}

template <class T>
void KxGenericString<T>::ReplaceExtension(const T *ext)
{
    const long length = Strlen();
    T *text = this->GetArray();
    if (ext == nullptr || ext[0] == 0) {
        for (long i = length - 1; i >= 0; --i) {
            if (IsSeparator(text[i])) {
                return;
            }
            if (text[i] == '.') {
                Terminate(i);
                return;
            }
        }
        return;
    }
    KxGenericString keep;
    if (OwnIndex(ext) >= 0) {
        keep.Set(ext);
        ext = keep.Txt();
    }
    for (long i = length - 1; i >= 0 && !IsSeparator(text[i]); --i) {
        if (text[i] == '.') {
            Terminate(i);
            break;
        }
    }
    static const T dot[2] = {'.', 0};
    Append(dot);
    Append(ext[0] == '.' ? ext + 1 : ext);
}

template <class T>
KXRESULT KxGenericString<T>::EncodeEscape(void)
{
    KxGenericString escaped;
    for (const T *p = Txt(); *p != 0; ++p) {
        T pair[3] = {'\\', 0, 0};
        switch (*p) {
        case 7:
            pair[1] = 'a';
            break;
        case '\t':
            pair[1] = 't';
            break;
        case '\n':
            pair[1] = 'n';
            break;
        case '\r':
            pair[1] = 'r';
            break;
        case '"':
            pair[1] = '"';
            break;
        default:
            pair[0] = *p;
            break;
        }
        if (escaped.Append(pair) != KXOK) {
            return KXERR;
        }
    }
    *this = std::move(escaped);
    return KXOK;
}

template <class T>
bool KxGenericString<T>::Contains(const T *set, T c)
{
    for (const T *p = set; p != nullptr && *p != 0; ++p) {
        if (*p == c) {
            return true;
        }
    }
    return false;
}

// Characters 1 to 31, compared as unsigned: bytes of 0x80 and above and negative wide
// characters are ordinary characters.
template <class T>
bool KxGenericString<T>::IsControl(T c)
{
    typedef typename std::make_unsigned<T>::type Unsigned;
    return 1 <= (Unsigned)c && (Unsigned)c <= 31;
}

// Appends a word; false when the word array cannot grow (reported by KxArray).
template <class T>
template <class S, int M>
bool KxGenericString<T>::AddWord(KxArray<S, M> &words, const T *word, long length)
{
    if (words.Alloc(words.GetN() + 1, KXTRUE) != KXOK) {
        return false;
    }
    return words.GetEnd().Set(length, word) == KXOK;
}

// Blanks separate words in runs; each comma separates two fields that may be empty. A word
// in double quotes may hold blanks and commas. Control characters end words and are
// skipped. Splitting stops at the first word that addWord refuses. The separators tell
// IsBlank(c), IsComma(c) and EndsWord(c): the terminator, a blank, a comma or a control
// character, what ends a word outside quotes.
template <class T>
template <class Separators, class WordSink>
void KxGenericString<T>::SplitWords(const T *text, const Separators &separators, WordSink addWord)
{
    const T *p = text;
    while (*p != 0 && separators.IsBlank(*p)) {
        ++p;
    }
    while (*p != 0) {
        if (*p == '"') {
            const T *word = ++p;
            while (*p != 0 && *p != '"' && !IsControl(*p)) {
                ++p;
            }
            if (!addWord(word, (long)(p - word))) {
                return;
            }
            if (*p == '"') {
                ++p;
            }
        } else {
            const T *word = p;
            while (!separators.EndsWord(*p)) {
                ++p;
            }
            if ((p > word || separators.IsComma(*p)) && !addWord(word, (long)(p - word))) {
                return;
            }
        }
        while (*p != 0 && (IsControl(*p) || separators.IsBlank(*p))) {
            ++p;
        }
        if (*p != 0 && separators.IsComma(*p)) {
            ++p;
            while (*p != 0 && separators.IsBlank(*p)) {
                ++p;
            }
            if (*p == 0) {
                addWord(p, 0);
                return;
            }
        }
    }
}

// The separators of Arguments: the characters of two zero-terminated sets.
template <class T>
struct KxGenericString<T>::SeparatorSets {
    const T *blanks, *commas;
    bool IsBlank(T c) const { return Contains(blanks, c); }
    bool IsComma(T c) const { return Contains(commas, c); }
    bool EndsWord(T c) const { return c == 0 || IsBlank(c) || IsComma(c) || IsControl(c); }
};

// Splitting stops at the first word that the array cannot take.
template <class T>
template <class S, int M>
KXRESULT KxGenericString<T>::Arguments(KxArray<S, M> &words, const T *blanks, const T *commas) const
{
    words.Set(0, nullptr);
    SplitWords(Txt(), SeparatorSets{blanks, commas}, [&words](const T *word, long length) { return AddWord(words, word, length); });
    return KXOK;
}

template <class T>
bool KxGenericString<T>::IsBlank(T c)
{
    return c == ' ' || c == '\t';
}

// Quote states of the comment and blank walks: 0 outside, '"' inside double quotes, '\''
// inside single quotes. Quotes open only where their flag is KXTRUE.
template <class T>
int KxGenericString<T>::QuoteState(int state, T c, KXBOOL doubleQuotes, KXBOOL singleQuotes)
{
    if (state == 0) {
        if (c == '"' && doubleQuotes == KXTRUE) {
            return '"';
        }
        if (c == '\'' && singleQuotes == KXTRUE) {
            return '\'';
        }
        return 0;
    }
    return c == (T)state ? 0 : state;
}

// A null or empty mark cuts the string at its start.
template <class T>
void KxGenericString<T>::DropSingleLineComment(const T *mark, KXBOOL doubleQuotes, KXBOOL singleQuotes)
{
    const long markLength = mark != nullptr ? Strlen(mark) : 0;
    const T *text = Txt();
    const long length = Strlen();
    int state = 0;
    for (long i = 0; i < length; ++i) {
        if (state == 0 && length - i >= markLength && (markLength == 0 || memcmp(text + i, mark, sizeof(T) * (size_t)markLength) == 0)) {
            Terminate(i);
            return;
        }
        state = QuoteState(state, text[i], doubleQuotes, singleQuotes);
    }
    if (markLength == 0) {
        Terminate(0);
    }
}

template <class T>
void KxGenericString<T>::PinchConsecutiveSpace(KXBOOL doubleQuotes, KXBOOL singleQuotes)
{
    T *text = this->GetArray();
    const long length = Strlen();
    long kept = 0;
    int state = 0;
    for (long i = 0; i < length; ++i) {
        if (state == 0 && IsBlank(text[i]) && IsBlank(text[i + 1])) {
            continue;
        }
        state = QuoteState(state, text[i], doubleQuotes, singleQuotes);
        text[kept++] = text[i];
    }
    Terminate(kept);
}

#endif
