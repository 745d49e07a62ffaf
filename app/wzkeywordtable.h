#ifndef WZ_APP_WZKEYWORDTABLE_H
#define WZ_APP_WZKEYWORDTABLE_H

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// The keyword table of a keyword file (settings, definitions): one row per keyword. A row of
// a plain value names the member its keyword sets, the reader of the words after the keyword
// (which keeps the file's own rules for truth words, units and numbers) and, for a settings
// file, the member's start value and the writer of its line. A keyword with behaviour of its
// own has a row with the number of that behaviour instead, which the file's switch acts on.
// Reading, writing and the defaults walk the table; a settings file's rows stand in the order
// its lines are written. Tables are constant: any thread may read them.

// A reader takes the words after the keyword (C strings in a settings file, KxString in a
// definition file); KXERR: a bad value.
template <class T, class Word = const char *>
using WzValueReader = KXRESULT (*)(T &value, int numWord, const Word word[]);
template <class T>
using WzValueWriter = void (*)(FILE *fp, const char *keyword, const T &value);  // writes the keyword's whole line

// The text of a value word, and the common form of a reader: the first word after the keyword
// converted by convert (which takes any text); KXERR when there is no word.
inline const char *WzWordText(const char *word)
{
    return word;
}
inline const char *WzWordText(const KxString &word)
{
    return word.Txt();
}
template <class T, class Word, class Convert>
KXRESULT WzConvertFirstWord(T &value, int numWord, const Word word[], Convert convert)
{
    if (numWord < 1) {
        return KXERR;
    }
    value = convert(WzWordText(word[0]));
    return KXOK;
}

struct WzNoStartValue {};

// What a member of type T starts from: a text from a C string, a point or an attitude from
// nothing (no settings file has one).
template <class T>
struct WzStartValueOf {
    using Type = T;
};
template <>
struct WzStartValueOf<KxString> {
    using Type = const char *;
};
template <>
struct WzStartValueOf<KxVec3> {
    using Type = WzNoStartValue;
};
template <>
struct WzStartValueOf<KxAtt3> {
    using Type = WzNoStartValue;
};

inline void WzSetStartValue(KxString &value, const char *start)
{
    value.Set(start);
}
inline void WzSetStartValue(KxVec3 &, WzNoStartValue) {}
inline void WzSetStartValue(KxAtt3 &, WzNoStartValue) {}
template <class T>
void WzSetStartValue(T &value, const T &start)
{
    value = start;
}

template <class Owner, class T, class Word>
struct WzPlainValue {
    T Owner::*member = nullptr;
    WzValueReader<T, Word> read = nullptr;
    typename WzStartValueOf<T>::Type start{};
    WzValueWriter<T> write = nullptr;  // null: read, never written
};

template <class Owner, class Word = const char *>
class WzKeywordRow {
public:
    // A keyword with behaviour of its own (a number above 0 that the file's switch knows).
    constexpr WzKeywordRow(const char *keyword, int behaviour) : keyword(keyword), behaviour(behaviour) {}
    // A plain value: the member, its reader, and for a settings file its start value and writer.
    constexpr WzKeywordRow(const char *keyword, KXBOOL Owner::*member, WzValueReader<KXBOOL, Word> read, KXBOOL start = KXFALSE,
                           WzValueWriter<KXBOOL> write = nullptr)
        : keyword(keyword), flag{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, int Owner::*member, WzValueReader<int, Word> read, int start = 0, WzValueWriter<int> write = nullptr)
        : keyword(keyword), integer{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, double Owner::*member, WzValueReader<double, Word> read, double start = 0.0,
                           WzValueWriter<double> write = nullptr)
        : keyword(keyword), real{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, KxString Owner::*member, WzValueReader<KxString, Word> read, const char *start = "",
                           WzValueWriter<KxString> write = nullptr)
        : keyword(keyword), text{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, KxVec3 Owner::*member, WzValueReader<KxVec3, Word> read) : keyword(keyword), point{member, read} {}
    constexpr WzKeywordRow(const char *keyword, KxAtt3 Owner::*member, WzValueReader<KxAtt3, Word> read) : keyword(keyword), attitude{member, read} {}

    const char *GetKeyword(void) const { return keyword; }
    int GetBehaviour(void) const { return behaviour; }  // 0 for a plain value

    // A plain value's reading, line and start; a behaviour's row reads KXERR and has none.
    KXRESULT Read(Owner &owner, int numWord, const Word word[]) const
    {
        return Visit([&](const auto &value) { return value.read(owner.*value.member, numWord, word); });
    }
    void Write(const Owner &owner, FILE *fp) const
    {
        Visit([&](const auto &value) {
            if (value.write != nullptr) {
                value.write(fp, keyword, owner.*value.member);
            }
            return KXOK;
        });
    }
    void SetStart(Owner &owner) const
    {
        Visit([&](const auto &value) {
            WzSetStartValue(owner.*value.member, value.start);
            return KXOK;
        });
    }

private:
    template <class F>
    KXRESULT Visit(F f) const
    {
        if (flag.member != nullptr) {
            return f(flag);
        }
        if (integer.member != nullptr) {
            return f(integer);
        }
        if (real.member != nullptr) {
            return f(real);
        }
        if (text.member != nullptr) {
            return f(text);
        }
        if (point.member != nullptr) {
            return f(point);
        }
        if (attitude.member != nullptr) {
            return f(attitude);
        }
        return KXERR;
    }

    const char *keyword;
    int behaviour = 0;
    WzPlainValue<Owner, KXBOOL, Word> flag;
    WzPlainValue<Owner, int, Word> integer;
    WzPlainValue<Owner, double, Word> real;
    WzPlainValue<Owner, KxString, Word> text;
    WzPlainValue<Owner, KxVec3, Word> point;
    WzPlainValue<Owner, KxAtt3, Word> attitude;
};

// The first row whose keyword matches(keyword); null when there is none.
template <class Owner, class Word, size_t n, class Match>
const WzKeywordRow<Owner, Word> *WzFindRow(const WzKeywordRow<Owner, Word> (&rows)[n], Match matches)
{
    for (const WzKeywordRow<Owner, Word> &row : rows) {
        if (matches(row.GetKeyword())) {
            return &row;
        }
    }
    return nullptr;
}

// The row of exactly this word (case counts); null when there is none.
template <class Owner, class Word, size_t n>
const WzKeywordRow<Owner, Word> *WzFindKeyword(const WzKeywordRow<Owner, Word> (&rows)[n], const char *word)
{
    return WzFindRow(rows, [word](const char *keyword) { return strcmp(keyword, word) == 0; });
}

// The row of this word in any case (a-z folded to A-Z); null when there is none.
template <class Owner, class Word, size_t n>
const WzKeywordRow<Owner, Word> *WzFindKeywordInAnyCase(const WzKeywordRow<Owner, Word> (&rows)[n], const char *word)
{
    return WzFindRow(rows, [word](const char *keyword) { return KxString::STRCMP(keyword, word) == 0; });
}

// The first row whose keyword begins the text; null when there is none.
template <class Owner, class Word, size_t n>
const WzKeywordRow<Owner, Word> *WzFindKeywordBeginning(const WzKeywordRow<Owner, Word> (&rows)[n], const char *text)
{
    return WzFindRow(rows, [text](const char *keyword) { return strncmp(keyword, text, strlen(keyword)) == 0; });
}

// Every plain member takes its start value.
template <class Owner, class Word, size_t n>
void WzSetStartValues(const WzKeywordRow<Owner, Word> (&rows)[n], Owner &owner)
{
    for (const WzKeywordRow<Owner, Word> &row : rows) {
        row.SetStart(owner);
    }
}

// Every row's line in the table's order: a plain value by its writer, a behaviour's by
// writeBehaviour(fp, behaviour).
template <class Owner, class Word, size_t n, class BehaviourWriter>
void WzWriteRows(const WzKeywordRow<Owner, Word> (&rows)[n], const Owner &owner, FILE *fp, BehaviourWriter writeBehaviour)
{
    for (const WzKeywordRow<Owner, Word> &row : rows) {
        if (row.GetBehaviour() == 0) {
            row.Write(owner, fp);
        } else {
            writeBehaviour(fp, row.GetBehaviour());
        }
    }
}

#endif
