/*
 * Checks a keyword table whose rows tie a word to a member of an owner struct, with a reader and,
 * where given, a writer and a condition. WzFindKeyword picks the row, Read fills the member from
 * the value words, and Write turns the member back into a line. A row may carry just a behaviour
 * number instead, and then it has no value to read or write.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/wzkeywordtable.h"

namespace {

// A pointer to the inherited name has the base as its class, so the NAME row covers a member
// pointer that does not belong to the owner type itself.
struct TableBase {
    KxString name;
};

struct TableOwner : public TableBase {
    double length = 0.0;
    int count = 0;
    KXBOOL flag = KXFALSE;
    KxVec3 point;
};

KXRESULT TableReadLength(double &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, [](const char *text) { return strtod(text, nullptr); });
}
KXRESULT TableReadCount(int &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, atoi);
}
KXRESULT TableReadName(KxString &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, [](const char *text) { return KxString(text); });
}
KXRESULT TableReadPoint(KxVec3 &value, int numWord, const KxString word[])
{
    // The check comes before the assignment, so a point with too few words leaves the old value in
    // place.
    if (numWord < 3) {
        return KXERR;
    }
    value = KxVec3(atof(word[0].Txt()), atof(word[1].Txt()), atof(word[2].Txt()));
    return KXOK;
}
void TableWriteLength(KxString &line, const char *keyword, const double &value)
{
    // Writes one decimal and a unit letter: 2.5 gives "LENGTH 2.5m". strtod stops at the m, so the
    // reader can take the written word back.
    line.Printf("%s %.1lfm", keyword, value);
}
void TableWriteCount(KxString &line, const char *keyword, const int &value)
{
    line.Printf("%s %d", keyword, value);
}
void TableWritePoint(KxString &line, const char *keyword, const KxVec3 &value)
{
    line.Printf("%s %g %g %g", keyword, value.x, value.y, value.z);
}

using TableRow = WzKeywordRow<TableOwner, KxString, KxString &>;
// The row only carries this number for its caller; COUNT still reads and writes like the rows
// without a condition.
enum { TABLE_SOMETIMES = 1 };
constexpr TableRow tableRows[] = {
    {"LENGTH", &TableOwner::length, TableReadLength, TableWriteLength},
    {"COUNT", &TableOwner::count, TableReadCount, TableWriteCount, TABLE_SOMETIMES},
    {"POINT", &TableOwner::point, TableReadPoint, TableWritePoint},
    {"NAME", &TableOwner::name, TableReadName},  // a member of the base, read and never written
    {"SPECIAL", 7},
};

// Every row as its file uses it: read from its words, written where it has a writer.
TEST(KeywordTable, DefinitionRowsReadWriteAndTellTheirCondition)
{
    const struct {
        const char *keyword;
        std::vector<const char *> words;
        const char *written;  // "" without a writer
        int condition;
    } cases[] = {
        {"LENGTH", {"2.5"}, "LENGTH 2.5m", 0},
        {"COUNT", {"42"}, "COUNT 42", TABLE_SOMETIMES},
        {"POINT", {"1", "2", "3"}, "POINT 1 2 3", 0},
        {"NAME", {"alpha"}, "", 0},
    };
    TableOwner owner;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyword);
        const TableRow *row = WzFindKeyword(tableRows, c.keyword);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(0, row->GetBehaviour());
        EXPECT_EQ(c.condition, row->GetCondition());
        std::vector<KxString> words(c.words.begin(), c.words.end());
        EXPECT_EQ(KXOK, row->Read(owner, (int)words.size(), words.data()));
        // The words are still there but the count says none. The failed read must keep the value
        // read before, because the line written below is expected to show it.
        EXPECT_EQ(KXERR, row->Read(owner, 0, words.data())) << "no value word";
        EXPECT_EQ(c.written[0] != 0 ? KXTRUE : KXFALSE, row->HasWriter());
        KxString line;
        row->Write(owner, line);
        EXPECT_STREQ(c.written, line.Txt());
    }
    EXPECT_EQ(2.5, owner.length);
    EXPECT_EQ(42, owner.count);
    EXPECT_STREQ("alpha", owner.name.Txt());
}

TEST(KeywordTable, ABehavioursRowHasNoValue)
{
    const TableRow *row = WzFindKeyword(tableRows, "SPECIAL");
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(7, row->GetBehaviour());
    EXPECT_EQ(KXFALSE, row->HasWriter());
    TableOwner owner;
    const KxString word("1");
    // A word is supplied, yet Read fails because the row has no member to store it in.
    EXPECT_EQ(KXERR, row->Read(owner, 1, &word));
    KxString line;
    row->Write(owner, line);
    EXPECT_STREQ("", line.Txt());
    EXPECT_EQ(nullptr, WzFindKeyword(tableRows, "special")) << "case counts";
}

}  // namespace
