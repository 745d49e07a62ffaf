/*
 * Runs a table of texts through KxMakeArgumentWord and, for each accepted one, puts the word into
 * a line and splits that line with KxString::Arguments. Writer and reader are thus checked against
 * each other, not only against the expected spelling.
 */
#include "base/kxargumentword.h"

#include <gtest/gtest.h>

#include <string>

#include "base/kxarray.h"

namespace {

// Every text that can be written comes back whole as the one word between two others; the
// others are refused and leave the word as it was.
TEST(KxArgumentWord, AWrittenWordReadsBackAsTheText)
{
    // Quotes are wanted by preference or needed for a separator or an empty text. A text with a
    // quote inside stays bare if it can, as 6"gun does, and is refused if it also holds a
    // separator, as in 6"gun,2.
    const struct Case {
        const char *text;
        const char *separators;
        KXBOOL preferQuotes;
        KXRESULT result;
        const char *word;  // as written
    } cases[] = {
        {"runway", " \t", KXFALSE, KXOK, "runway"},
        {"runway", " \t", KXTRUE, KXOK, "\"runway\""},
        {"Grand Field 2", " \t", KXFALSE, KXOK, "\"Grand Field 2\""},
        {"", " \t", KXFALSE, KXOK, "\"\""},
        {"a,b", " \t,", KXFALSE, KXOK, "\"a,b\""},
        {"a,b", " \t", KXFALSE, KXOK, "a,b"},
        {"6\"gun", " \t", KXTRUE, KXOK, "6\"gun"},
        {"caf\xc3\xa9", " \t", KXFALSE, KXOK, "caf\xc3\xa9"},
        {"\"quoted\"", " \t", KXTRUE, KXERR, nullptr},
        {"two \"words\"", " \t", KXTRUE, KXERR, nullptr},
        {"6\"gun,2", " \t,", KXTRUE, KXERR, nullptr},
        {"line\nend", " \t", KXTRUE, KXERR, nullptr},
        {"tab\there", " \t", KXFALSE, KXERR, nullptr},
        {"bell\x07", " \t", KXFALSE, KXERR, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxString word("before");
        ASSERT_EQ(c.result, KxMakeArgumentWord(word, c.text, c.separators, c.preferQuotes));
        if (c.result != KXOK) {
            EXPECT_STREQ("before", word.Txt());
            continue;
        }
        EXPECT_STREQ(c.word, word.Txt());
        // The reader gets the comma as a separator only where the writer was told of it; otherwise
        // the bare a,b must stay one word.
        const std::string commas = std::string(c.separators).find(',') != std::string::npos ? "," : "";
        KxString line("KEY ");
        line.Append(word.Txt());
        line.Append(" 12");
        KxArray<KxString, 4> words;
        line.Arguments(words, " \t", commas.c_str());
        ASSERT_EQ(3, words.GetN());
        EXPECT_STREQ(c.text, words[1].Txt());
        EXPECT_STREQ("12", words[2].Txt());
    }
}

}  // namespace
