/*
 * Runs the string helpers over tables of inputs and exact expected results, with a SCOPED_TRACE
 * that names the failing row. Helpers that change their text get a writable, zero-terminated copy
 * in a vector of char. Where a KxString method does the same job, the row goes through it as well,
 * and GetN must then equal the text's length plus one, because it counts the terminator. Several
 * rows hold double-byte characters, whose second byte may look like a blank or a letter and must
 * be left alone.
 */
#include "base/kxstringutil.h"
#include "base/tests/kxstringtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The helper moves the caller's pointer and leaves the text in place, so the distance from the
// buffer's start is the number of bytes skipped. Control bytes count as blanks: in "\x01\x7f x"
// the bytes 0x01, 0x7F and the space are passed, which gives 3.
TEST(StringUtilTest, Head)
{
    struct Case {
        std::string text;
        long skipped;
    } cases[] = {
        {"\t A", 2},
        {"A", 0},
        {"   ", 3},
        {"\x01\x7f x", 3},
        {"", 0},
        {"\xC3\xA9t\xC3\xA9", 0},  // a UTF-8 character at the start is text
        {" \t\xE3\x81\x82", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> buf(c.text.begin(), c.text.end());
        // The terminator is what ends the walk in the blank and empty rows: "   " stops at offset
        // 3.
        buf.push_back(0);
        char *p = buf.data();
        KxStringHead(&p);
        EXPECT_EQ(p - buf.data(), c.skipped);
        // The overload for const text must stop at the same byte as the one for writable text.
        const char *q = buf.data();
        KxStringHead(&q);
        EXPECT_EQ(q - buf.data(), c.skipped);
    }
}

// KxStringTail and KxString::DeleteTailSpace cut the same bytes.
TEST(StringUtilTest, Tail)
{
    // 0x82 and 0xE3 begin a double-byte character and 0xC3 does not, so a cut that looked at the
    // last byte alone would wrongly take the space of "a\x82 ". The walk has to know where each
    // character starts.
    struct Case {
        std::string text;
        std::string expect;
    } cases[] = {
        {"ABC \t\r\n", "ABC"},
        {" \t \t", ""},
        {"", ""},
        {"a\x82 ", "a\x82 "},              // the second byte of a two-byte character is a space
        {"name\xC3\xA9", "name\xC3\xA9"},  // UTF-8 at the end is kept
        {"name\xC3\xA9 \r\n", "name\xC3\xA9"},
        {"\xE3\x81\xBF\t", "\xE3\x81\xBF"},
        {"x\x7f\x01", "x"},
        {"a\xE3", "a\xE3"},  // a lead byte as the last byte: nothing cut
        {"a b  ", "a b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> buf(c.text.begin(), c.text.end());
        buf.push_back(0);
        const size_t oldLength = c.text.size();
        KxStringTail(buf.data());
        EXPECT_EQ(std::string(buf.data()), c.expect);
        // Every byte cut must be zero, not just the first: "ABC \t\r\n" has 7 bytes and keeps 3,
        // so bytes 3 to 6 are checked.
        for (size_t i = c.expect.size(); i < oldLength; ++i) {
            EXPECT_EQ(buf[i], 0) << i;
        }
        KxString s(c.text.c_str());
        s.DeleteTailSpace();
        EXPECT_EQ(Str(s), c.expect);
        // An all-blank text shrinks to the terminator alone, so GetN gives 1 there, not 0.
        EXPECT_EQ(s.GetN(), (long)c.expect.size() + 1);
    }
}

// Letters change only where they are characters of their own. In 0x82 'A' 'b' the 'A' belongs to
// the character begun by 0x82, so upper case changes just the 'b', and lower case changes nothing.
TEST(StringUtilTest, Case)
{
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"abc", "ABC", "abc"},
        {"MiXed 1_z", "MIXED 1_Z", "mixed 1_z"},
        {"\x82"
         "a",
         "\x82"
         "a",
         "\x82"
         "a"},  // second byte of a two-byte character unchanged
        {"\x82"
         "Ab",
         "\x82"
         "AB",
         "\x82"
         "Ab"},
        {"ab\xE0", "AB\xE0", "ab\xE0"},  // a lone lead byte ends the walk
        {"\xA0z", "\xA0Z", "\xA0z"},     // 0xA0 is no lead byte
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> buf(c.text.begin(), c.text.end());
        buf.push_back(0);
        KxCapitalize(buf.data());
        EXPECT_EQ(std::string(buf.data()), c.upper);
        KxUncapitalize(buf.data());
        // Lower case starts from a fresh copy, because buf no longer holds the row's text.
        std::vector<char> lowerBuf(c.text.begin(), c.text.end());
        lowerBuf.push_back(0);
        KxUncapitalize(lowerBuf.data());
        EXPECT_EQ(std::string(lowerBuf.data()), c.lower);
        KxString s(c.text.c_str());
        s.Capitalize();
        EXPECT_EQ(Str(s), c.upper);
    }
}

// The text is cut at the first mark outside quotes, and the blanks before the mark stay. An
// apostrophe inside double quotes opens nothing, so the mark after "it's" is still found, while a
// quote that is never closed hides the marks up to the end. An empty mark matches at once and
// leaves an empty text.
TEST(StringUtilTest, DropComment)
{
    struct Case {
        const char *text;
        const char *mark;
        // Each flag makes one kind of quote hide marks. With dq off, NAME "a#b" # note is cut at
        // the first #, and NAME "a is left.
        KXBOOL dq;
        KXBOOL sq;
        const char *expect;
    } cases[] = {
        {"NAME \"a#b\" # note", "#", KXTRUE, KXTRUE, "NAME \"a#b\" "},
        {"NAME \"a#b\" # note", "#", KXFALSE, KXTRUE, "NAME \"a"},
        {"X 'a#b' #c", "#", KXTRUE, KXTRUE, "X 'a#b' "},
        {"X 'a#b' #c", "#", KXTRUE, KXFALSE, "X 'a"},
        {"X \"it's\" #c", "#", KXTRUE, KXTRUE, "X \"it's\" "},
        {"a // b", "//", KXTRUE, KXTRUE, "a "},
        {"a / b", "//", KXTRUE, KXTRUE, "a / b"},
        {"no comment", "#", KXTRUE, KXTRUE, "no comment"},
        {"anything", "", KXTRUE, KXTRUE, ""},
        {"\"open # quote", "#", KXTRUE, KXTRUE, "\"open # quote"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxString s(c.text);
        s.DropSingleLineComment(c.mark, c.dq, c.sq);
        EXPECT_EQ(Str(s), c.expect);
        EXPECT_EQ(s.GetN(), (long)strlen(c.expect) + 1);
    }
}

// A run of blanks shrinks to its last one, not to a fixed space: "A \tB" keeps the tab, while the
// run in "A  \t B" ends in a space and becomes that space.
TEST(StringUtilTest, PinchSpace)
{
    struct Case {
        const char *text;
        // When this is off, double quotes protect nothing and the two blanks in "a  b" shrink as
        // well.
        KXBOOL dq;
        const char *expect;
    } cases[] = {
        {"A  \t B", KXTRUE, "A B"}, {"A \tB", KXTRUE, "A\tB"}, {"\"a  b\"  c", KXTRUE, "\"a  b\" c"}, {"\"a  b\"  c", KXFALSE, "\"a b\" c"},
        {"   ", KXTRUE, " "},       {"x", KXTRUE, "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxString s(c.text);
        s.PinchConsecutiveSpace(c.dq, KXTRUE);
        EXPECT_EQ(Str(s), c.expect);
        EXPECT_EQ(s.GetN(), (long)strlen(c.expect) + 1);
    }
}

TEST(StringUtilTest, DefinitionLineCleaning)
{
    KxString line("  AIRCRAFT   \"My  Plane\"  12.5  # the   note\r\n");
    line.DropSingleLineComment("#", KXTRUE, KXTRUE);
    // The tail is cut after the comment has gone, because the two blanks before "#" only then
    // stand at the end. In the other order one of them would survive the pinching. Nothing trims
    // the front, so the two leading blanks become one.
    line.DeleteTailSpace();
    line.PinchConsecutiveSpace(KXTRUE, KXTRUE);
    EXPECT_EQ(Str(line), " AIRCRAFT \"My  Plane\" 12.5");
}

// Six decimals count and trailing zeros go: 0.000001 survives, 1e-07 becomes "0", and 2.0 loses
// its point too. Zeros before the point must stay, as in "100", and negative zero keeps its sign.
TEST(StringUtilTest, OptimizeDouble)
{
    struct Case {
        double value;
        const char *expect;
    } cases[] = {
        {1.5, "1.5"},           {2.0, "2"},      {100.0, "100"},    {1.25, "1.25"},      {1e-07, "0"}, {-0.0, "-0"}, {-12.125, "-12.125"},
        {0.000001, "0.000001"}, {10.10, "10.1"}, {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expect);
        char buf[KXDOUBLESTRING_SIZE];
        EXPECT_STREQ(KxOptimizeDoubleString(buf, c.value), c.expect);
    }
    char buf[KXDOUBLESTRING_SIZE];
    // The longest result is a sign and 309 digits, 310 characters in all, so the buffer size must
    // cover that and a terminator.
    std::string largest = KxOptimizeDoubleString(buf, -1.7976931348623157e308);
    EXPECT_EQ(largest.size(), 310u);
    EXPECT_EQ(largest.substr(0, 5), "-1797");
}

// The words are copies, because the buffer that was split is gone once SplitInPlace returns.
struct ArgumentsResult {
    int count;
    std::vector<std::string> words;
    bool nullAfter;
};

// Splits a private copy of the text and gathers what KxArguments reports. If after is not null, it
// receives the whole buffer as the split left it, zero bytes and final terminator included.
ArgumentsResult SplitInPlace(std::string text, int maximum, std::string *after)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    // The slots start out non-null, so a null behind the last word can only have been written by
    // KxArguments.
    std::vector<char *> av((size_t)maximum + 1, (char *)"unset");
    ArgumentsResult result;
    EXPECT_EQ(KxArguments(&result.count, av.data(), maximum, buf.data()), KXOK);
    for (int i = 0; i < result.count; ++i) {
        result.words.push_back(av[(size_t)i]);
    }
    // The count is tested first: with "one two" and a maximum of 2 the array is full and no null
    // is expected.
    result.nullAfter = result.count < maximum && av[(size_t)result.count] == nullptr;
    if (after != nullptr) {
        *after = std::string(buf.data(), buf.size());
    }
    return result;
}

// A quote opens a quoted word only at the word's start, so x"y" keeps its quotes. A closing quote
// ends the word even without a blank, which makes "ab"cd two words, and "" is an empty word that
// counts.
TEST(StringUtilTest, ArgumentsInPlace)
{
    typedef std::vector<std::string> W;
    struct Case {
        std::string text;
        int maximum;
        W expect;
        bool nullAfter;
    } cases[] = {
        {"a b c d e", 3, W{"a", "b", "c"}, false},
        {"\tA  \"B C\" D\r\n", 8, W{"A", "B C", "D"}, true},
        {"  \t ", 4, W{}, true},
        {"", 4, W{}, true},
        {"x\"y\" z", 4, W{"x\"y\"", "z"}, true},
        {"\"ab\"cd", 4, W{"ab", "cd"}, true},
        {"\"\" x", 4, W{"", "x"}, true},
        {"\"open quote", 4, W{"open quote"}, true},
        {"name\xC3\xA9\r\n", 4, W{"name\xC3\xA9"}, true},
        {"trail  ", 4, W{"trail"}, true},
        {"one two", 2, W{"one", "two"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ArgumentsResult r = SplitInPlace(c.text, c.maximum, nullptr);
        EXPECT_EQ(r.count, (int)c.expect.size());
        EXPECT_EQ(r.words, c.expect);
        EXPECT_EQ(r.nullAfter, c.nullAfter);
    }
    std::string after;
    SplitInPlace("a b c d e", 3, &after);
    // The length of 10 is given because a string built from the literal alone would end at its
    // first zero byte.
    EXPECT_EQ(after, std::string("a\0b\0c\0d\0e\0", 10));  // 'd' is terminated but not stored
}

// The first entry that begins the text wins, not the longest: "ABCD" gives AB at index 0 although
// ABC fits too. A text shorter than the entry fails, and letter case counts.
TEST(StringUtilTest, CommandNumber)
{
    const char *const list[] = {"AB", "ABC", "XYZ", nullptr};
    // An empty entry begins any text, so it catches whatever the entries before it did not.
    const char *const withEmpty[] = {"Q", "", nullptr};
    struct Case {
        const char *text;
        const char *const *list;
        KXRESULT result;
        int index;
    } cases[] = {
        {"ABCD", list, KXOK, 0},          {"A", list, KXERR, 0},      {"XYZ 1", list, KXOK, 2}, {"abc", list, KXERR, 0},
        {"anything", withEmpty, KXOK, 1}, {"Qx", withEmpty, KXOK, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The odd start value shows that a failed search still writes the index, as 0.
        int index = 99;
        EXPECT_EQ(KxCommandNumber(&index, c.text, c.list), c.result);
        EXPECT_EQ(index, c.index);
    }
}

// Blanks in a row separate once, but each comma ends a word: "a,,b" has an empty word in the
// middle and "x," one at the end. A control byte ends even a quoted word.
TEST(StringUtilTest, Arguments2)
{
    typedef std::vector<std::string> W;
    struct Case {
        std::string text;
        long length;  // -1: the whole text
        W expect;
    } cases[] = {
        {"a,,b", -1, W{"a", "", "b"}},
        {"x,", -1, W{"x", ""}},
        {"1 2,3", -1, W{"1", "2", "3"}},
        {"abc def", 3, W{"abc"}},
        {"abc", 2, W{"ab"}},
        {"a\t\xE3\x81\x82 b", -1, W{"a", "b"}},         // after a tab the high bytes are skipped
        {"a \xC3\xA9 b", -1, W{"a", "\xC3\xA9", "b"}},  // after a space it stays whole
        {"\xE3\x20x y", -1, W{"\xE3\x20x", "y"}},       // a high byte takes the next byte along
        {"\"q r\",s", -1, W{"q r", "s"}},
        {"\"q\x01r\"", -1, W{"q", "r\""}},
        {"   ", -1, W{}},
        {"  a", 2, W{}},
        {"", -1, W{}},
        {std::string("ab\0cd", 5), 5, W{"ab"}},  // cut at the terminator
        {"v 1.0 2.0\r\n", -1, W{"v", "1.0", "2.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxArray<KxString, 16> words;
        // The leftover item must vanish, also in rows that yield no words, so the split has to
        // clear the array first.
        words.AppendItem("stale");
        if (c.length < 0) {
            KxArguments2(words, c.text.c_str(), " ", ",");
        } else {
            KxArguments2(words, c.text.data(), c.length, " ", ",");
        }
        W got;
        for (const KxString &w : words) {
            got.push_back(Str(w));
        }
        EXPECT_EQ(got, c.expect);
    }
}

// Only the first %s is replaced, and on KXERR the format stays as it was. A doubled percent sign
// is no escape here: in "100%%s" the second % forms the placeholder. A null text counts as empty
// and still succeeds.
TEST(StringUtilTest, FormatFirstString)
{
    struct Case {
        const wchar_t *format;
        const char *text;
        KXRESULT result;
        const wchar_t *expect;
    } cases[] = {
        {L"FAILURE: %s has been destroyed.", "TANK", KXOK, L"FAILURE: TANK has been destroyed."},
        {L"%", "X", KXERR, L"%"},
        {L"no placeholder", "X", KXERR, L"no placeholder"},
        {L"%d only", "X", KXERR, L"%d only"},
        {L"%s", "X", KXOK, L"X"},
        {L"a%sb%sc", "X", KXOK, L"aXb%sc"},
        {L"100%%s", "X", KXOK, L"100%X"},
        {L"drop %s here", nullptr, KXOK, L"drop  here"},
        {L"%s", "\xE9", KXOK, L"\u00e9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        KxWString format(c.format);
        EXPECT_EQ(KxFormatFirstString(format, c.text), c.result);
        EXPECT_EQ(WStr(format), c.expect);
    }
    KxWString wide(L"name: %s.");
    EXPECT_EQ(KxFormatFirstString(wide, L"\u3042\u3044"), KXOK);
    EXPECT_EQ(WStr(wide), L"name: \u3042\u3044.");
}

TEST(StringUtilTest, FormatFirstInteger)
{
    KxWString format(L"SUCCESS: %d vehicles/facilities survived.");
    EXPECT_EQ(KxFormatFirstInteger(format, 12), KXOK);
    EXPECT_EQ(WStr(format), L"SUCCESS: 12 vehicles/facilities survived.");

    // Each call uses up the leftmost %d, so the values must come in reading order: 3, then -10.
    // The third call finds none left and fails.
    KxWString two(L"FAILURE: Too few ground targets have been destroyed. (Destroyed=%d, Needed=%d)");
    EXPECT_EQ(KxFormatFirstInteger(two, 3), KXOK);
    EXPECT_EQ(KxFormatFirstInteger(two, -10), KXOK);
    EXPECT_EQ(WStr(two), L"FAILURE: Too few ground targets have been destroyed. (Destroyed=3, Needed=-10)");
    EXPECT_EQ(KxFormatFirstInteger(two, 1), KXERR);
}

// INT_MIN is the edge case: its magnitude, 2147483648, is one more than an int can hold, so
// negating the value first would overflow.
TEST(StringUtilTest, ItoA)
{
    struct Case {
        int value;
        const wchar_t *expect;
    } cases[] = {
        {0, L"0"}, {-45, L"-45"}, {7, L"7"}, {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"}, {1000, L"1000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // The old text must be replaced, not added to.
        KxWString s(L"old");
        EXPECT_EQ(KxItoA(s, c.value), KXOK);
        EXPECT_EQ(WStr(s), c.expect);
        KxString bytes;
        KxItoA(bytes, c.value);
        EXPECT_EQ(Str(bytes), std::to_string(c.value));
    }
}

}  // namespace

// The answer has three values: a word outside the list, the empty text and null give KXUNDECIDED,
// not KXFALSE. The whole word must match, so "TRUEX" is undecided.
TEST(StringUtilTest, StrToBoolTakesOnlyItsSixWords)
{
    const struct {
        const char *word;
        KXBOOL flag;
    } cases[] = {{"TRUE", KXTRUE},      {"true", KXTRUE},       {"True", KXTRUE},     {"FALSE", KXFALSE}, {"false", KXFALSE}, {"False", KXFALSE},
                 {"tRUE", KXUNDECIDED}, {"TRUEX", KXUNDECIDED}, {"yes", KXUNDECIDED}, {"", KXUNDECIDED},  {"1", KXUNDECIDED}, {nullptr, KXUNDECIDED}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.flag, KxStrToBool(c.word)) << (c.word != nullptr ? c.word : "(null)");
    }
}
