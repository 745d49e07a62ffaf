/*
 * Reads in-memory text through a line source and checks line counting with one line of give-back,
 * the recognition of enclosing keywords, and the handling of a block that lacks its end line. A
 * null-terminated array of lines feeds a memory stream, and the source is constructed on top of
 * that stream. The keyword table is shared between tests, but a source matches nothing until
 * SetEnclosingKeywords has handed the table to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/wzflightfilelinesource.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// The closing nullptr ends the table, since no count is passed with it.
const char *const flightFileKeywords[] = {"AIRPLANE", "GROUNDOB", "EXPRECOR", nullptr};

TEST(WzFlightFileLineSource, CountsLinesAndGivesOneBack)
{
    const char *const lines[] = {"first", "second", nullptr};
    KxTextMemoryInputStream memory(lines);
    WzFlightFileLineSource source(memory, "flight.kvn");
    KxString line;
    ASSERT_NE(nullptr, source.Gets(line));
    EXPECT_STREQ("first", line.Txt());
    EXPECT_EQ(1, source.GetLineNumber());
    source.PutBack();
    source.PutBack();  // one line of look-back only
    EXPECT_EQ(0, source.GetLineNumber());
    ASSERT_NE(nullptr, source.Gets(line));
    EXPECT_STREQ("first", line.Txt());
    ASSERT_NE(nullptr, source.Gets(line));
    EXPECT_STREQ("second", line.Txt());
    EXPECT_EQ(2, source.GetLineNumber());
    EXPECT_EQ(nullptr, source.Gets(line));
    EXPECT_EQ(KXTRUE, source.EndOfFile());
    source.PutBack();  // nothing to give back at the end
    EXPECT_EQ(nullptr, source.Gets(line));
    // Neither the failed reads nor the PutBack at the end move the count.
    EXPECT_EQ(2, source.GetLineNumber());
}

TEST(WzFlightFileLineSource, EnclosingKeywordsAreWholeFirstWords)
{
    const char *const none[] = {nullptr};
    KxTextMemoryInputStream memory(none);
    WzFlightFileLineSource source(memory, "f");
    EXPECT_EQ(KXFALSE, source.IsEnclosingKeyword("AIRPLANE"));  // no table yet
    source.SetEnclosingKeywords(flightFileKeywords);
    struct Case {
        const char *line;
        KXBOOL enclosing;
    };
    // Leading blanks or tabs and further words after the keyword are accepted; a longer word, a
    // shorter word or other case is not.
    const Case cases[] = {
        {"AIRPLANE", KXTRUE},    {"  GROUNDOB \"tank\"", KXTRUE}, {"\tEXPRECOR", KXTRUE}, {"AIRPLANEX", KXFALSE},
        {"AIRPLAN", KXFALSE},    {"airplane", KXFALSE},           {"", KXFALSE},          {"   ", KXFALSE},
        {"X AIRPLANE", KXFALSE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.enclosing, source.IsEnclosingKeyword(c.line)) << "\"" << c.line << "\"";
    }
}

TEST(WzFlightFileLineSource, AnUnfinishedBlockGivesItsLineBackWithAMessage)
{
    const char *const lines[] = {"1 2 3", "AIRPLANE \"f16.dat\"", nullptr};
    KxTextMemoryInputStream memory(lines);
    WzFlightFileLineSource source(memory, "flight.kvn");
    source.SetEnclosingKeywords(flightFileKeywords);
    KxRecordingOutput output;
    KxString line;
    source.Gets(line);
    EXPECT_EQ(KXFALSE, source.EndsUnfinishedBlock(line, "ENDRECO"));
    source.Gets(line);
    EXPECT_EQ(KXTRUE, source.EndsUnfinishedBlock(line, "ENDRECO"));
    EXPECT_EQ("flight.kvn line 2: ENDRECO missing before this line\n", output.Take());
    ASSERT_NE(nullptr, source.Gets(line));
    EXPECT_STREQ("AIRPLANE \"f16.dat\"", line.Txt());
    EXPECT_EQ(2, source.GetLineNumber());
}

}  // namespace
