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
// file, the member's start value and the writer of its line. A definition file's row names no
// start value (its members start from their initialisers) but may name a writer of the line
// sent to peers, and a condition number that the file knows (0: always written). A keyword
// with behaviour of its own has a row with the number of that behaviour instead, which the
// file's switch acts on. Reading, writing and the defaults walk the table; rows stand in the
// order their lines are written. Tables are constant: any thread may read them.

// A reader takes the words after the keyword (C strings in a settings file, KxString in a
// definition file); KXERR: a bad value.
template <class T, class Word = const char *>
using WzValueReader = KXRESULT (*)(T &value, int numWord, const Word word[]);
// A writer makes the keyword's whole line: into a settings file (Out FILE *), or into the text
// of a definition line (Out KxString &).
template <class T, class Out = FILE *>
using WzValueWriter = void (*)(Out out, const char *keyword, const T &value);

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

template <class Owner, class T, class Word, class Out>
struct WzPlainValue {
    T Owner::*member = nullptr;
    WzValueReader<T, Word> read = nullptr;
    typename WzStartValueOf<T>::Type start{};
    WzValueWriter<T, Out> write = nullptr;  // null: read, never written
};

// T itself, where a parameter must not take part in deducing T (a member of a base class
// then converts to the owner's member as in the other constructors).
template <class T>
struct WzNotDeduced {
    using Type = T;
};

template <class Owner, class Word = const char *, class Out = FILE *>
class WzKeywordRow {
public:
    // A keyword with behaviour of its own (a number above 0 that the file's switch knows).
    constexpr WzKeywordRow(const char *keyword, int behaviour) : keyword(keyword), behaviour(behaviour) {}
    // A plain value: the member, its reader, and for a settings file its start value and writer.
    constexpr WzKeywordRow(const char *keyword, KXBOOL Owner::*member, WzValueReader<KXBOOL, Word> read, KXBOOL start = KXFALSE,
                           WzValueWriter<KXBOOL, Out> write = nullptr)
        : keyword(keyword), flag{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, int Owner::*member, WzValueReader<int, Word> read, int start = 0, WzValueWriter<int, Out> write = nullptr)
        : keyword(keyword), integer{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, double Owner::*member, WzValueReader<double, Word> read, double start = 0.0,
                           WzValueWriter<double, Out> write = nullptr)
        : keyword(keyword), real{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, KxString Owner::*member, WzValueReader<KxString, Word> read, const char *start = "",
                           WzValueWriter<KxString, Out> write = nullptr)
        : keyword(keyword), text{member, read, start, write}
    {
    }
    constexpr WzKeywordRow(const char *keyword, KxVec3 Owner::*member, WzValueReader<KxVec3, Word> read) : keyword(keyword), point{member, read} {}
    constexpr WzKeywordRow(const char *keyword, KxAtt3 Owner::*member, WzValueReader<KxAtt3, Word> read) : keyword(keyword), attitude{member, read} {}
    // A plain value of a definition file: the member, its reader, the writer of its line and
    // the condition under which the file writes it.
    template <class T>
    constexpr WzKeywordRow(const char *keyword, typename WzNotDeduced<T>::Type Owner::*member, WzValueReader<T, Word> read, WzValueWriter<T, Out> write,
                           int condition = 0)
        : keyword(keyword), condition(condition)
    {
        Slot(member) = {member, read, {}, write};
    }

    const char *GetKeyword(void) const { return keyword; }
    int GetBehaviour(void) const { return behaviour; }  // 0 for a plain value
    int GetCondition(void) const { return condition; }  // when a definition file writes the line; 0: always

    // A plain value's reading, line, writer and start; a behaviour's row reads KXERR and has none.
    KXRESULT Read(Owner &owner, int numWord, const Word word[]) const
    {
        return Visit([&](const auto &value) { return value.read(owner.*value.member, numWord, word); }, KXERR);
    }
    void Write(const Owner &owner, Out out) const
    {
        Visit(
            [&](const auto &value) {
                if (value.write != nullptr) {
                    value.write(out, keyword, owner.*value.member);
                }
                return KXOK;
            },
            KXOK);
    }
    KXBOOL HasWriter(void) const
    {
        return Visit([](const auto &value) { return value.write != nullptr ? KXTRUE : KXFALSE; }, KXFALSE);
    }
    void SetStart(Owner &owner) const
    {
        Visit(
            [&](const auto &value) {
                WzSetStartValue(owner.*value.member, value.start);
                return KXOK;
            },
            KXOK);
    }

private:
    constexpr WzPlainValue<Owner, KXBOOL, Word, Out> &Slot(KXBOOL Owner::*) { return flag; }
    constexpr WzPlainValue<Owner, int, Word, Out> &Slot(int Owner::*) { return integer; }
    constexpr WzPlainValue<Owner, double, Word, Out> &Slot(double Owner::*) { return real; }
    constexpr WzPlainValue<Owner, KxString, Word, Out> &Slot(KxString Owner::*) { return text; }
    constexpr WzPlainValue<Owner, KxVec3, Word, Out> &Slot(KxVec3 Owner::*) { return point; }
    constexpr WzPlainValue<Owner, KxAtt3, Word, Out> &Slot(KxAtt3 Owner::*) { return attitude; }

    // f on the plain value the row holds; none for a behaviour's row.
    template <class F, class R>
    R Visit(F f, R none) const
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
        return none;
    }

    const char *keyword;
    int behaviour = 0;
    int condition = 0;
    WzPlainValue<Owner, KXBOOL, Word, Out> flag;
    WzPlainValue<Owner, int, Word, Out> integer;
    WzPlainValue<Owner, double, Word, Out> real;
    WzPlainValue<Owner, KxString, Word, Out> text;
    WzPlainValue<Owner, KxVec3, Word, Out> point;
    WzPlainValue<Owner, KxAtt3, Word, Out> attitude;
};

// The first row whose keyword matches(keyword); null when there is none.
template <class Owner, class Word, class Out, size_t n, class Match>
const WzKeywordRow<Owner, Word, Out> *WzFindRow(const WzKeywordRow<Owner, Word, Out> (&rows)[n], Match matches)
{
    for (const WzKeywordRow<Owner, Word, Out> &row : rows) {
        if (matches(row.GetKeyword())) {
            return &row;
        }
    }
    return nullptr;
}

// The row of exactly this word (case counts); null when there is none.
template <class Owner, class Word, class Out, size_t n>
const WzKeywordRow<Owner, Word, Out> *WzFindKeyword(const WzKeywordRow<Owner, Word, Out> (&rows)[n], const char *word)
{
    return WzFindRow(rows, [word](const char *keyword) { return strcmp(keyword, word) == 0; });
}

// The row of this word in any case (a-z folded to A-Z); null when there is none.
template <class Owner, class Word, class Out, size_t n>
const WzKeywordRow<Owner, Word, Out> *WzFindKeywordInAnyCase(const WzKeywordRow<Owner, Word, Out> (&rows)[n], const char *word)
{
    return WzFindRow(rows, [word](const char *keyword) { return KxString::STRCMP(keyword, word) == 0; });
}

// The first row whose keyword begins the text; null when there is none.
template <class Owner, class Word, class Out, size_t n>
const WzKeywordRow<Owner, Word, Out> *WzFindKeywordBeginning(const WzKeywordRow<Owner, Word, Out> (&rows)[n], const char *text)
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
