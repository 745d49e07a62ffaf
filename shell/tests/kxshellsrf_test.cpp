/*
 * Tests reading and writing of the SRF text format, from single lines up to whole files. Reader
 * tests feed lines or an in-memory file to a fresh shell and inspect the vertices, polygons, marks
 * and messages that result. The number and word helpers beneath the reader are compared directly
 * with strtod, strtol and the general word splitter, bit for bit where doubles are concerned.
 * Writer tests save to memory or disk and check the text, the reported failures or the mesh read
 * back from it. KxRecordingOutput captures the messages, so silence can be tested too.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/kxtextoutputstream.h"
#include "base/kxwordlist.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellreadsrfvariable.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// Feeds lines to the line reader of a fresh read; returns each line's result.
std::vector<KXRESULT> ReadLines(KxShell &shell, const std::vector<const char *> &lines, KxArray<PlHd> *bright = nullptr, KxArray<VtHd> *round = nullptr)
{
    std::vector<KXRESULT> res;
    // Lines are accepted only between BeginReadSrf and EndReadSrf; a shell with no read in
    // progress answers KXERR to both a line and the end call.
    shell.BeginReadSrf();
    for (const char *line : lines) {
        res.push_back(shell.ReadSrfOneLine(line, bright, round));
    }
    shell.EndReadSrf();
    return res;
}

// An in-memory file holding the text.
class TextFile {
public:
    // The stream reads straight from the member string, not from the argument, hence this->text.
    // The destructor body closes the stream before the string is destroyed.
    explicit TextFile(const std::string &text) : text(text) { fp = fmemopen(&this->text[0], this->text.size(), "r"); }
    ~TextFile() { fclose(fp); }
    FILE *fp;

private:
    std::string text;
};

TEST(KxShellSrf, TriangleFromLines)
{
    // The same triangle written two ways: a second V line inside a face continues its index list.
    // The first E closes the face, the second ends the file.
    for (const auto &lines : {std::vector<const char *>{"SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E", "E"},
                              std::vector<const char *>{"SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1", "V 2", "E", "E"}}) {
        KxShell shell;
        for (KXRESULT r : ReadLines(shell, lines)) {
            EXPECT_EQ(KXOK, r);
        }
        ASSERT_EQ(3, shell.GetNumVertex());
        ASSERT_EQ(1, shell.GetNumPolygon());
        const KxShellPolygon *plg = shell.GetPolygon(PlHd(0));
        EXPECT_EQ(3, plg->GetNumVertex());
        // A face without C and N lines gets a grey of 128 and a zero normal.
        EXPECT_EQ(128, plg->GetColor().Ri());
        EXPECT_EQ(128, plg->GetColor().Bi());
        EXPECT_EQ(0.0, plg->GetNormal().GetLength());
    }
}

TEST(KxShellSrf, LineAcceptanceOutsideAndInsideFaces)
{
    // The keyword must stand at the very start of the line, so " V 1 2 3" and "\tE" are refused.
    // What is allowed depends on the state: C is refused outside a face, and F and MDT inside one.
    const struct {
        const char *line;
        bool insideFace;
        KXRESULT result;
    } cases[] = {
        {"# comment", false, KXOK}, {"", false, KXOK},          {"SURF", false, KXOK},     {"surface", false, KXOK}, {"END", false, KXOK},
        {"V 1 2 3", false, KXOK},   {" V 1 2 3", false, KXERR}, {"C 1 2 3", false, KXERR}, {"GF 1", false, KXERR},   {"ZA 3", false, KXERR},
        {"MDT k v", false, KXOK},   {"Mxyz", false, KXOK},      {"B", false, KXERR},       {"F", true, KXERR},       {"MDT k v", true, KXERR},
        {"B", true, KXOK},          {"N 0 1", true, KXOK},      {"# in face", true, KXOK}, {"X", true, KXERR},       {"\tE", true, KXERR},
    };
    for (const auto &c : cases) {
        KxShell shell;
        shell.BeginReadSrf();
        if (c.insideFace) {
            // Opens a face so that the line under test is judged by the rules inside it.
            shell.ReadSrfOneLine("F");
        }
        EXPECT_EQ(c.result, shell.ReadSrfOneLine(c.line)) << c.line << (c.insideFace ? " (in face)" : "");
        shell.EndReadSrf();
    }
    KxShell idle;
    EXPECT_EQ(KXERR, idle.ReadSrfOneLine("V 1 2 3"));  // no read in progress
    EXPECT_EQ(KXERR, idle.EndReadSrf());
}

TEST(KxShellSrf, MetadataLines)
{
    KxShell shell;
    // "MdT" stores nothing, nor does "MDT short", which lacks a value. Words after the value are
    // dropped, so "mdt x y z" keeps x=y, and quotes hold a key of two words together.
    ReadLines(shell, {"Mdt k v", "MdT a b", "MDT short", "mdt x y z", "MDT \"two words\" v"});
    ASSERT_EQ(3, shell.GetNumMetaData());
    std::vector<std::string> keys;
    for (auto h : shell.AllMetaData()) {
        keys.push_back(std::string(shell.GetMetaDataKey(h).Txt()) + "=" + shell.GetMetaDataValue(h).Txt());
    }
    EXPECT_EQ((std::vector<std::string>{"k=v", "x=y", "two words=v"}), keys);
}

TEST(KxShellSrf, RoundVertexMarks)
{
    // The mark is the word after the three coordinates and counts by its first letter, r or R, so
    // "Rx" marks the vertex and "X" does not. The vertex itself is made either way.
    const struct {
        const char *line;
        bool round;
    } cases[] = {{"v 1 2 3 r", true}, {"V 1 2 3 Rx", true}, {"V 1 2 3 X", false}, {"V 1 2 3", false}};
    for (const auto &c : cases) {
        KxShell shell;
        KxArray<VtHd> round;
        ReadLines(shell, {c.line}, nullptr, &round);
        EXPECT_EQ(1, shell.GetNumVertex()) << c.line;
        EXPECT_EQ(c.round ? 1 : 0, round.GetN()) << c.line;
    }
}

TEST(KxShellSrf, ShortVertexLineStillMakesItsVertex)
{
    KxShell shell;
    KxRecordingOutput recorded;
    // A missing coordinate reads as 0, and even a bare V makes a vertex. If it made none, later
    // vertices would move down one index and the faces would refer to the wrong ones.
    ReadLines(shell, {"V 1 2", "V", "V 4 5 6", "F", "V 0 1 2", "E"});
    std::string out = recorded.Take();
    ASSERT_EQ(3, shell.GetNumVertex());
    KxVec3 p;
    shell.GetVertexPosition(p, VtHd(0));
    EXPECT_EQ(KxVec3(1, 2, 0).x, p.x);
    EXPECT_EQ(2.0, p.y);
    EXPECT_EQ(0.0, p.z);
    shell.GetVertexPosition(p, VtHd(2));
    EXPECT_EQ(6.0, p.z);  // the third line's vertex is still index 2
    EXPECT_EQ(1, shell.GetNumPolygon());
    EXPECT_NE(std::string::npos, out.find("fewer than three coordinates"));
}

TEST(KxShellSrf, ColourAndNormalLines)
{
    // One or two numbers are read as a 15-bit colour from the first alone: 32767 has all bits set
    // and gives white. Three or four are separate components limited to 0 to 255, so 300 becomes
    // 255 and -5 becomes 0. Without a fourth, alpha is 255, and a bare C leaves the earlier colour
    // in place.
    const struct {
        std::vector<const char *> lines;
        int r, g, b, a;
    } colours[] = {
        {{"C 32767"}, 255, 255, 255, 255},      {{"C 300 -5 20"}, 255, 0, 20, 255},
        {{"C 10 20 30 40"}, 10, 20, 30, 40},    {{"C 31 7"}, 0, 0, 255, 255},  // 15-bit form: blue 31
        {{"C 10 20 30", "C"}, 10, 20, 30, 255},
    };
    for (const auto &c : colours) {
        KxShell shell;
        std::vector<const char *> lines = {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2"};
        // The colour lines go between the face's vertices and its closing E, because C is not
        // accepted outside a face.
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("E");
        KxRecordingOutput recorded;
        ReadLines(shell, lines);
        ASSERT_EQ(1, shell.GetNumPolygon()) << c.lines[0];
        const KxColor &col = shell.GetPolygon(PlHd(0))->GetColor();
        EXPECT_EQ(c.r, col.Ri()) << c.lines[0];
        EXPECT_EQ(c.g, col.Gi()) << c.lines[0];
        EXPECT_EQ(c.b, col.Bi()) << c.lines[0];
        EXPECT_EQ(c.a, col.Ai()) << c.lines[0];
    }
    // With six numbers the normal is the last three; with three they are the normal itself. Two
    // are too few and leave it at zero.
    const struct {
        const char *line;
        double z;
    } normals[] = {{"N 1 2 3 0 0 1", 1.0}, {"N 0 0 1", 1.0}, {"N 0 1", 0.0}, {"N 1e0x 0 0", 0.0}, {"N 0 0 -2.5e-1", -0.25}};
    for (const auto &n : normals) {
        KxShell shell;
        ReadLines(shell, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", n.line, "E"});
        EXPECT_EQ(n.z, shell.GetPolygon(PlHd(0))->GetNormal().z) << n.line;
    }
}

// A coordinate that is not finite is kept as read, "nan" and "inf" as much as "1e999", so
// that the callers that check the positions they load see it.
TEST(KxShellSrf, NumbersReadOnlyTheirDecimalPrefix)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Reading stops at the first character that cannot continue a decimal number: "3e" is 3 since
    // no exponent digits follow, and "1e+2x" is 100. "0x10" gives 0, because hexadecimal is not
    // read and the number ends at the x.
    const struct {
        const char *word;
        double value;
    } cases[] = {{"1.5", 1.5},   {"-2", -2},  {"+.5", 0.5}, {"3e2", 300}, {"3e", 3}, {"4.5abc", 4.5}, {"nan", nan}, {"inf", inf}, {"-Infinity", -inf},
                 {"1e999", inf}, {"0x10", 0}, {"abc", 0},   {".", 0},     {"-", 0},  {"1e+2x", 100},  {"na", 0},    {"in", 0}};
    for (const auto &c : cases) {
        KxShell shell;
        std::string line = std::string("V ") + c.word + " 0 0";
        ReadLines(shell, {line.c_str()});
        ASSERT_EQ(1, shell.GetNumVertex()) << c.word;
        KxVec3 p;
        shell.GetVertexPosition(p, VtHd(0));
        // NaN compares unequal even to itself, so it needs a test of its own.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(p.x)) << c.word;
        } else {
            EXPECT_EQ(c.value, p.x) << c.word;
        }
    }
}

// Words that name no finite value read as the C library reads them, so that every reader
// can refuse them instead of taking them as 0.
TEST(KxShellSrf, NotFiniteWordsReadAsTheCLibraryReadsThem)
{
    const char *const words[] = {"nan", "NAN", "-nan", "+nan", "nanx", "inf", "-inf", "+INF", "Infinity", "-infinity", "infx", "1e400", "-1e400"};
    for (const char *word : words) {
        const double want = strtod(word, nullptr), got = KxSrfNumber(word);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << word;
            // The sign of a NaN is compared as well, since "-nan" and "nan" differ only there.
            EXPECT_EQ(std::signbit(want), std::signbit(got)) << word;
        } else {
            EXPECT_EQ(want, got) << word;
        }
    }
}

// Both with and without the room to read digits eight at a time, and with the end where
// the C library ends the number.
void ExpectSameAsStrtod(const std::string &word)
{
    char *wantEnd;
    const double want = strtod(word.c_str(), &wantEnd), got = KxSrfNumber(word.c_str());
    // The bytes are compared because == would take -0.0 and 0.0 for equal.
    EXPECT_EQ(0, memcmp(&want, &got, sizeof(double))) << word << " gave " << got;
    const char *end;
    // The last argument marks the end of the bytes that may be read. It includes the terminating
    // null, hence size() + 1.
    const double inRoom = KxSrfNumber(word.c_str(), end, word.c_str() + word.size() + 1);
    EXPECT_EQ(0, memcmp(&want, &inRoom, sizeof(double))) << word << " gave " << inRoom << " with room";
    EXPECT_EQ(wantEnd, end) << word;
}

// Numbers in a valid form must come out exactly as the C library reads them, whichever
// way the reader takes to get there.
TEST(KxShellSrf, NumbersAgreeWithTheCLibraryToTheLastBit)
{
    // The list gathers the limits of the quick ways to read a number. 9007199254740993 is 2^53 +
    // 1, which no double holds; 1e22 is the largest power of ten that is exact in a double, and
    // 1e23 is not. 1e400 overflows to infinity and -1e-400 underflows to -0.0.
    std::vector<std::string> words = {"0.1",
                                      "-0.0",
                                      "123456789012345",
                                      "1234567890123456",
                                      "12345678901234567890",
                                      "0.000000000000000000001",
                                      "1e22",
                                      "1e23",
                                      "9007199254740993",
                                      "4.9e-324",
                                      "1.7976931348623157e308",
                                      "2.2250738585072014e-308",
                                      "1e400",
                                      "-1e-400",
                                      "000000000000000000001.5",
                                      "3.14159265358979323846264338327950288",
                                      "1e-22",
                                      "7e-23",
                                      "0.9007199254740991",  // mantissas at and next to 2^53, read by one division or not
                                      "0.9007199254740992",
                                      "0.9007199254740993",
                                      "-9007.199254740992",
                                      "9007199254740992e6",
                                      "0.2500000000000000",
                                      "0.0499791692706783",
                                      "1234567890.123456789",  // 19 and 20 digits, with and without leading zeros
                                      "1234567890.1234567891",
                                      "000000000000000000.5",
                                      "0000000000000000000.5",
                                      "1844674407370955161.5",
                                      "9999999999999999999",
                                      "1.",
                                      "-.5",
                                      "+0",
                                      "5.e3",
                                      "7E-2",
                                      "-0.196038"};
    unsigned int seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The first factor lies between -2^23 and 2^23 - 1 and the exponent between -14 and 14, so
        // both signs and a wide range of sizes occur.
        const double value = ((double)(seed >> 8) - 8388608.0) * std::pow(10.0, (int)(seed % 29) - 14);
        char text[400];
        // The three formats give six fixed decimals, enough digits to restore the double exactly,
        // and a short mantissa with an exponent.
        snprintf(text, sizeof(text), (i % 3 == 0 ? "%lf" : (i % 3 == 1 ? "%.17g" : "%.3e")), value);
        words.push_back(text);
    }
    for (int i = 0; i < 3000; ++i) {  // coordinates as the extended mesh writer prints them
        seed = seed * 1103515245u + 12345u;
        char text[64];
        snprintf(text, sizeof(text), "%.16f", ((double)(seed >> 4) - 134217728.0) * std::pow(10.0, -(int)(seed % 11)));
        words.push_back(text);
    }
    for (const std::string &word : words) {
        ExpectSameAsStrtod(word);
    }
}

// The writers' long fractions (16 decimals and more, up to 19 significant digits) are read
// by their own exact division; it must round as the C library does, also where the value
// lies at or next to the midpoint between two doubles.
TEST(KxShellSrf, LongFractionsAgreeWithTheCLibraryToTheLastBit)
{
    // Above 2^53 doubles are 2 apart, so 9007199254740993 lies halfway between ...992 and ...994
    // and goes down to ...992, whose mantissa is even. 9007199254740995 goes up to ...996 by the
    // same rule, so always rounding one way would fail on one of the two.
    const char *const table[] = {"9007199254740993.0",  // midpoints: ties go to the even neighbour
                                 "9007199254740995.0",    "-9007199254740993.00",  "18014398509481986.0",   "18014398509481990.00",  "9007199254740993.5",
                                 "9007199254740992.9",    "0.9999999999999999999", "1.000000000000000111",  "1.0000000000000001110", "0.0000000000000000001",
                                 "9999999999999999999.9", "0.1000000000000000055", "0.4999999999999999722", "0.0000000000000000000", "-0.0000000000000000",
                                 "0.2500000000000000",    "12345678901234567.89",  "1234567890123456789.0"};
    for (const char *word : table) {
        ExpectSameAsStrtod(word);
    }
    unsigned long long seed = 20261215;
    const auto next = [&seed]() {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat after short periods, so the lowest 11 are
        // dropped, leaving 53.
        return seed >> 11;
    };
    char text[400];
    for (int i = 0; i < 4000; ++i) {
        double value;
        // The upper part sets a biased exponent from 0x3C0 to 0x44F, that is 2^-63 to 2^80. The
        // random bits reach no higher than the lowest exponent bit, so the sign stays clear and
        // the value is finite and positive.
        const unsigned long long bits = next() | ((unsigned long long)(0x3C0 + next() % 0x90) << 52);  // 1e-19 to 1e24
        memcpy(&value, &bits, sizeof(value));
        // Prints 16 to 19 decimals, with the sign alternating because the value itself is never
        // negative.
        snprintf(text, sizeof(text), "%.*lf", 16 + (int)(i % 4), (i % 2 == 0 ? value : -value));
        ExpectSameAsStrtod(text);
        // The midpoint of two neighbouring doubles needs one mantissa bit more than a double has,
        // hence the long double. Printed with fewer places it lands just beside the midpoint,
        // which tests the rounding on either side.
        const long double midpoint = ((long double)value + (long double)std::nextafter(value, 2.0 * value)) / 2.0L;
        snprintf(text, sizeof(text), "%.*Lf", (int)(next() % 20), midpoint);  // at most 19 places
        ExpectSameAsStrtod(text);
        const std::string digits = std::to_string(next() % 10000000000000000000ull);
        // The number of digits after the point, from 1 up to all of them: "12345" with 2 becomes
        // "123.45", and with 5 it becomes ".12345".
        const size_t point = 1 + next() % digits.size();
        ExpectSameAsStrtod(digits.substr(0, digits.size() - point) + "." + digits.substr(digits.size() - point));
    }
}

TEST(KxShellSrf, IntegersAgreeWithTheCLibrary)
{
    // 9223372036854775807 is the largest 64-bit value; where long has 64 bits strtol holds larger
    // numbers at that limit, and the reader has to do the same. Reading ends at the first
    // character that is no digit, so "3.9" is 3 and "-4e5" is -4.
    std::vector<std::string> words = {"0",
                                      "-0",
                                      "+7",
                                      "-12",
                                      "007",
                                      "123456789012345678",
                                      "-123456789012345678",
                                      "1234567890123456789",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "-9223372036854775809",
                                      "99999999999999999999999",
                                      "0000000000000000000000042",
                                      "12abc",
                                      "3.9",
                                      "-4e5"};
    unsigned int seed = 77;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The product stays below 2^57 and so fits a long long. The changing divisor varies the
        // number of digits.
        words.push_back(std::to_string((long long)seed * (long long)(seed >> 7) * (i % 2 == 0 ? 1 : -1) / (1 + (long long)(seed % 1000))));
    }
    for (const std::string &word : words) {
        EXPECT_EQ(strtol(word.c_str(), nullptr, 10), KxSrfInteger(word.c_str())) << word;
    }
    // These words do not begin with a number and must give 0. They are kept apart from the
    // comparison because strtol skips leading white space and would read " 1" as 1.
    for (const char *none : {"", "-", "+", "x1", " 1", "+-1"}) {
        EXPECT_EQ(0, KxSrfInteger(none)) << none;
    }
}

// The words a line's bytes up to the first that cannot be in a number (which every
// separator and quote is): what the number readers see of a word.
std::string NumberPart(const char *word)
{
    std::string part;
    // The test for the null must come first: strchr also finds the terminating null of its string,
    // so without it the loop would run past the end of the word.
    for (const char *p = word; *p != 0 && strchr("0123456789+-.eE", *p) != nullptr; ++p) {
        part += *p;
    }
    return part;
}

// Words found in place are the whole split's words, for both separator sets: same count,
// same first byte, same numbers; a line they cannot take (opening quote, separating comma,
// too many words) is left to the whole split. Named cases first, then random lines over
// the bytes that matter (fixed seed).
TEST(KxShellSrf, WordsInPlaceAreTheSplitsWords)
{
    // One literal is broken into pieces because a hexadecimal escape takes every hex digit that
    // follows; "\x01" joined to "1" would be a different character.
    std::vector<std::string> lines = {"",
                                      "V 1 2 3",
                                      "  V\t1.5  -2e3 4 R  ",
                                      "V\x01"
                                      "1\x1f"
                                      "2",
                                      "V \"1 2\" 3",
                                      "V 1\"2 3",
                                      "V 1,2,3",
                                      "V ,1",
                                      "N 0 0 0 -0.1960 0.0004 0.9805",
                                      "\xc3\xa9 1 \x7f 2",
                                      std::string(40, 'x') + " " + std::string("1 ") + "2"};
    std::string many = "V";
    // With the V this makes 41 words, more than the 32 that are looked for in place.
    for (int i = 0; i < 40; ++i) {
        many += " " + std::to_string(i);
    }
    lines.push_back(many);
    // The standard fixes the output of mt19937 for a given seed, so the same lines are tested on
    // every platform.
    std::mt19937 rng(1403);
    const char alphabet[] = {' ', '\t', ',', '"', '1', '-', '.', 'e', 'R', 'V', '\x05', '\x1f', '\x7f', '\xe9'};
    for (int n = 0; n < 400; ++n) {
        std::string line;
        for (int length = (int)(rng() % 24); 0 < length; --length) {
            line += alphabet[rng() % sizeof(alphabet)];
        }
        lines.push_back(line);
    }
    const long maxWord = 32;
    for (bool commas : {false, true}) {
        KxWordList split(" \t", commas ? "," : "");
        for (const std::string &line : lines) {
            SCOPED_TRACE((commas ? "commas separate: " : "") + line);
            ASSERT_EQ(KXOK, split.Split(line.c_str()));
            const char *start[32];
            const long n = KxSrfWordStarts(line.c_str(), commas, start, maxWord);
            // These are the only reasons for which a line may be left to the whole split. The
            // check runs one way: a line that has such a reason may still be taken in place, but
            // then its words must agree like those of any other line.
            const bool needsSplit = (line.find('"') != std::string::npos || (commas && line.find(',') != std::string::npos) || maxWord < split.GetN());
            if (n < 0) {
                EXPECT_TRUE(needsSplit);
                continue;
            }
            ASSERT_EQ(split.GetN(), n);
            for (long i = 0; i < n; ++i) {
                // The words in place are pointers into the line and have no terminator of their
                // own, so comparing whole strings would run on into the rest of the line. The
                // first byte and the part a number reader sees are compared instead.
                EXPECT_EQ(split[i][0], start[i][0]) << "word " << i;
                EXPECT_EQ(NumberPart(split[i]), NumberPart(start[i])) << "word " << i;
                const double want = KxSrfNumber(split[i]), got = KxSrfNumber(start[i]);
                EXPECT_EQ(0, memcmp(&want, &got, sizeof(double))) << "word " << i;
                EXPECT_EQ(KxSrfInteger(split[i]), KxSrfInteger(start[i])) << "word " << i;
            }
        }
    }
}

// Lines that the words in place cannot take still read as before: a quoted coordinate, and a
// face line of more indices than are found in place.
TEST(KxShellSrf, LinesLeftToTheWholeSplitReadAlike)
{
    std::vector<const char *> lines = {"V \"1.5\" 2 3"};
    std::vector<std::string> more;
    std::string face = "V";
    for (int i = 0; i < 40; ++i) {
        more.push_back("V " + std::to_string(i) + " 0 0");
        // The quoted vertex is index 0, so the 40 vertices added here are 1 to 40. With its V the
        // face line has 41 words.
        face += " " + std::to_string(i + 1);
    }
    for (const std::string &line : more) {
        lines.push_back(line.c_str());
    }
    lines.push_back("F");
    lines.push_back(face.c_str());
    lines.push_back("E");
    KxShell shell;
    for (KXRESULT r : ReadLines(shell, lines)) {
        EXPECT_EQ(KXOK, r);
    }
    KxVec3 p;
    shell.GetVertexPosition(p, VtHd(0));
    EXPECT_EQ(1.5, p.x);
    EXPECT_EQ(2.0, p.y);
    EXPECT_EQ(3.0, p.z);
    ASSERT_EQ(1, shell.GetNumPolygon());
    EXPECT_EQ(40, shell.GetPolygonNumVertex(PlHd(0)));
}

TEST(KxShellSrf, BadFaceIndicesAreReportedTenTimes)
{
    KxShell shell;
    KxRecordingOutput recorded;
    // Only index 5 is missing among the four vertices. It is reported and left out, and the
    // remaining 0, 1 and 2 still make a triangle.
    ReadLines(shell, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "V 1 1 0", "F", "V 0 5 1 2", "E"});
    std::string out = recorded.Take();
    EXPECT_EQ("Vertex 5 referred from a polygon doesn't exist.\n\n", out);
    ASSERT_EQ(1, shell.GetNumPolygon());
    EXPECT_EQ(3, shell.GetPolygonNumVertex(PlHd(0)));

    KxShell many;
    // All 13 indices are bad, since only vertex 0 exists. Ten are reported, then the closing
    // notice appears and -11 is no longer named. The last number is too large for a 64-bit integer
    // and must not turn into a valid index.
    ReadLines(many, {"V 0 0 0", "F", "V -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12 99999999999999999999", "E"});
    // Take hands over only what was recorded since the previous call, so the message of the first
    // shell is not counted again.
    out = recorded.Take();
    size_t count = 0;
    for (size_t at = out.find("referred from a polygon"); std::string::npos != at; at = out.find("referred from a polygon", at + 1)) {
        ++count;
    }
    EXPECT_EQ(10u, count);
    EXPECT_NE(std::string::npos, out.find("Error count reaches 10.  No more errors will be printed.\n"));
    EXPECT_EQ(std::string::npos, out.find("Vertex -11 "));
    EXPECT_EQ(0, many.GetNumPolygon());
}

TEST(KxShellSrf, ShortFaceMakesNothingSilently)
{
    KxShell shell;
    KxRecordingOutput recorded;
    // Two valid indices are too few for a polygon. The face is dropped without a message, unlike a
    // face with a bad index.
    ReadLines(shell, {"V 0 0 0", "V 1 0 0", "F", "V 0 1", "E"});
    const std::string out = recorded.Take();
    EXPECT_EQ("", out);
    EXPECT_EQ(0, shell.GetNumPolygon());
}

TEST(KxShellSrf, LoadSkipsKnownForeignLinesAndStopsOnOthers)
{
    // LoadSrf passes over certain refused lines, such as C, GF and ZA outside a face or MDT inside
    // one, and goes on; MergeSrf returns KXERR for them. At other refused lines LoadSrf fails too,
    // but keeps what it had read: in the second row the indented V stops it after one vertex.
    const struct {
        const char *text;
        KXRESULT load, merge;
        int nVertex;  // after LoadSrf
    } cases[] = {
        {"SURF\nV 0 0 0\nC 1 2 3\nGF 1\nZA 3\nV 1 0 0\nE\n", KXOK, KXERR, 2},
        {"SURF\nV 0 0 0\n V 1 2 3\nV 1 0 0\n", KXERR, KXERR, 1},
        {"SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nMDT k v\nE\n", KXOK, KXERR, 3},
        {"V 0 0 0\nV 1 0 0\nV 0 1 0", KXOK, KXOK, 3},  // last line without a line end
        {"V 0 0 0\r\nV 1 0 0\r\n", KXOK, KXOK, 2},
        {"V 0 0 0\nQ\n", KXERR, KXERR, 1},
    };
    for (const auto &c : cases) {
        KxShell shell;
        {
            // The inner block closes this file and ends its recorder before the merge gets its
            // own. Loading has used up the stream, so the merge needs a new one.
            TextFile file(c.text);
            KxRecordingOutput recorded;
            EXPECT_EQ(c.load, shell.LoadSrf(file.fp)) << c.text;
            EXPECT_EQ(c.nVertex, shell.GetNumVertex()) << c.text;
        }
        KxShell merged;
        TextFile file(c.text);
        KxRecordingOutput recorded;
        EXPECT_EQ(c.merge, merged.MergeSrf(file.fp)) << c.text;
    }
    KxShell shell;
    EXPECT_EQ(KXERR, shell.LoadSrf((FILE *)nullptr));
    EXPECT_EQ(KXERR, shell.LoadSrf("/nonexistent/dir/mesh.srf"));
}

TEST(KxShellSrf, LoadNamesFileAndLineOfMessages)
{
    const std::string name = std::string(KX_TEST_DATA_DIR) + "/bad_index.srf";
    KxShell shell;
    KxRecordingOutput recorded;
    // A bad index is only reported: the load still succeeds and the polygon is made from the other
    // vertices. The message is followed by the file name and line, which lines fed one by one do
    // not have.
    EXPECT_EQ(KXOK, shell.LoadSrf(name.c_str()));
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("Vertex 7 referred from a polygon doesn't exist.\n"));
    EXPECT_NE(std::string::npos, out.find("bad_index.srf line 6)\n"));
    EXPECT_EQ(1, shell.GetNumPolygon());
}

TEST(KxShellSrf, MergeIndicesReferToTheFilesOwnVertices)
{
    KxShell shell;
    // The shell holds 10 vertices before the merge, 4 by 2 from the grid and two loose ones, and
    // 13 after it. Index 0 in the file must therefore mean the eleventh vertex, at x = 10, and not
    // the first of the grid.
    KxMakeTestGrid(shell, 3, 1);  // 8 vertices
    shell.AddVertexH(KxVec3(7, 7, 7));
    shell.AddVertexH(KxVec3(8, 8, 8));
    TextFile file("V 10 0 0\nV 11 0 0\nV 10 1 0\nF\nV 0 1 2\nE\n");
    ASSERT_EQ(KXOK, shell.MergeSrf(file.fp));
    EXPECT_EQ(13, shell.GetNumVertex());
    // A null handle asks for the last polygon, which is the one just merged.
    const PlHd last = shell.FindPrevPolygon(PlHd());
    KxVec3 p;
    shell.GetVertexPosition(p, shell.GetVertexListOfPolygon(last)[0]);
    EXPECT_EQ(10.0, p.x);
}

TEST(KxShellSrf, LongPolygonWritesEightIndicesPerLine)
{
    KxShell shell;
    std::vector<KxVec3> pos;
    // Seventeen vertices fill two lines of eight and leave one index for a third. The points lie
    // on a parabola, so no two coincide.
    for (int i = 0; i < 17; ++i) {
        pos.push_back(KxVec3(i, i * i, 0));
    }
    shell.AddPolygonVertexH(17, pos.data());
    char buf[8192] = {0};
    // One byte less than the buffer is offered to the stream, so the zero at the end survives and
    // buf stays a valid string.
    FILE *fp = fmemopen(buf, sizeof(buf) - 1, "w");
    KxTextFileOutputStream out(fp);
    ASSERT_EQ(KXOK, shell.SaveSrf(out, 0, nullptr, 0, nullptr));
    // Closing flushes the stream; before that the text may not have reached buf.
    fclose(fp);
    const std::string text(buf);
    EXPECT_NE(std::string::npos, text.find("F\nV 0 1 2 3 4 5 6 7\nV 8 9 10 11 12 13 14 15\nV 16\nC "));
}

TEST(KxShellSrf, SaveThenLoadKeepsWhatTheFormatHolds)
{
    KxShell shell;
    // Positions are written with six decimals, so -0.1234567 cannot come back exactly. That is why
    // they are compared within 1e-6.
    KxTestCube cube = KxMakeTestCube(shell, -0.1234567, 2.5);
    KxColor col;
    // The alpha of 7 is there to be lost: the file keeps only 15 bits of colour, and the loaded
    // face has alpha 255.
    col.SetIntRGBA(200, 100, 50, 7);
    shell.SetColorOfPolygon(cube.plg[2], col);
    shell.SetNormalOfPolygon(cube.plg[2], KxVec3(0, -1, 0));
    shell.AddMetaData("name", "deck");
    // The tab is written as a backslash and a t and is not turned back on loading, so the value
    // returns with those two characters. The entry with an empty key does not come back at all.
    shell.AddMetaData("tabbed", "a\tb");
    shell.AddMetaData("", "lost");
    const PlHd bright[1] = {cube.plg[4]};
    const VtHd round[2] = {cube.vtx[1], cube.vtx[6]};
    const std::string name = testing::TempDir() + "kxshellsrf_roundtrip.srf";
    ASSERT_EQ(KXOK, shell.SaveSrf(name.c_str(), 1, bright, 2, round));

    KxShell back;
    KxArray<PlHd> gotBright;
    KxArray<VtHd> gotRound;
    ASSERT_EQ(KXOK, back.LoadSrf(name.c_str(), &gotBright, &gotRound));
    ASSERT_EQ(8, back.GetNumVertex());
    ASSERT_EQ(6, back.GetNumPolygon());
    for (int i = 0; i < 8; ++i) {
        KxVec3 a, b;
        shell.GetVertexPosition(a, cube.vtx[i]);
        // A fresh shell numbers its elements in file order from 0, so handle i belongs to the i-th
        // vertex written, and likewise for the polygons below.
        back.GetVertexPosition(b, VtHd(i));
        EXPECT_NEAR(0.0, (a - b).GetLength(), 1e-6) << i;
    }
    for (int f = 0; f < 6; ++f) {
        const KxShellPolygon *a = shell.GetPolygon(cube.plg[f]), *b = back.GetPolygon(PlHd(f));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a->GetVertexHandle(i).value, b->GetVertexHandle(i).value) << f;
        }
        KxColor kept;  // the file holds the 15-bit form of the colour
        kept.Set15BitRGB(a->GetColor().Get15BitColor());
        EXPECT_EQ(kept.Ri(), b->GetColor().Ri()) << f;
        EXPECT_EQ(kept.Gi(), b->GetColor().Gi()) << f;
        EXPECT_EQ(kept.Bi(), b->GetColor().Bi()) << f;
        EXPECT_EQ(a->GetNormal().y, b->GetNormal().y) << f;
    }
    EXPECT_EQ(255, back.GetPolygon(PlHd(2))->GetColor().Ai());
    ASSERT_EQ(1, gotBright.GetN());
    EXPECT_EQ(PlHd(4), gotBright[0]);
    ASSERT_EQ(2, gotRound.GetN());
    EXPECT_EQ(VtHd(1), gotRound[0]);
    EXPECT_EQ(VtHd(6), gotRound[1]);
    std::vector<std::string> md;
    for (auto h : back.AllMetaData()) {
        md.push_back(std::string(back.GetMetaDataKey(h).Txt()) + "=" + back.GetMetaDataValue(h).Txt());
    }
    EXPECT_EQ((std::vector<std::string>{"name=deck", "tabbed=a\\tb"}), md);
    remove(name.c_str());
}

TEST(KxShellSrf, SaveReportsAFailedWrite)
{
    KxShell shell;
    KxMakeTestCube(shell);
    char tiny[16];
    FILE *fp = fmemopen(tiny, sizeof(tiny), "w");
    // Without a buffer the write fails inside SaveSrf. With one, the small text could wait until
    // fclose, after the result had been checked.
    setvbuf(fp, nullptr, _IONBF, 0);
    KxTextFileOutputStream out(fp);
    EXPECT_EQ(KXERR, shell.SaveSrf(out, 0, nullptr, 0, nullptr));
    EXPECT_EQ(KXTRUE, out.WriteFailed());
    fclose(fp);
    EXPECT_EQ(KXERR, shell.SaveSrf("/nonexistent/dir/mesh.srf", 0, nullptr, 0, nullptr));
    // On Linux /dev/full opens normally but refuses every write for lack of space. A text this
    // short may sit in the stream's buffer, so SaveSrf has to notice a failure that appears only
    // on flushing or closing.
    EXPECT_EQ(KXERR, shell.SaveSrf("/dev/full", 0, nullptr, 0, nullptr));
}

TEST(KxShellSrf, SaveWritesPositionsThroughTheMatrix)
{
    KxShell shell;
    shell.AddVertexH(KxVec3(1, 2, 3));
    KxMatrix4x4 m;
    // The vertex keeps (1, 2, 3) and the matrix adds 10 to x, so the file must hold 11, 2, 3.
    m.Translate(10, 0, 0);
    shell.SetMatrix(m);
    char buf[256] = {0};
    FILE *fp = fmemopen(buf, sizeof(buf) - 1, "w");
    KxTextFileOutputStream out(fp);
    shell.SaveSrf(out, 0, nullptr, 0, nullptr);
    fclose(fp);
    // The whole text is compared, which also shows that a mesh without faces, marks or metadata
    // writes only the header, its vertices and the final E.
    EXPECT_STREQ("SURF\nV 11.000000 2.000000 3.000000\nE\n", buf);
}

}  // namespace
