#include "base/kxwordlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxstring.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

std::vector<std::string> ListWords(const KxWordList &list)
{
    std::vector<std::string> words;
    for (long i = 0; i < list.GetN(); ++i) {
        words.push_back(list[i]);
    }
    return words;
}

std::vector<std::string> ArgumentsWords(const char *line, const char *blanks, const char *commas)
{
    KxArray<KxString, 16> split;
    KxString(line).Arguments(split, blanks, commas);
    std::vector<std::string> words;
    for (const KxString &word : split) {
        words.push_back(word.Txt());
    }
    return words;
}

// The list holds the words KxString::Arguments gives, on the cases that decide the rules and
// on random lines of the characters that matter, split one after the other into one list.
TEST(KxWordList, SplitsAsArguments)
{
    std::vector<std::string> lines = {"",
                                      "   ",
                                      "a,,b",
                                      "a,",
                                      ",a",
                                      ",",
                                      "a , b",
                                      "a, ",
                                      "a,\t",
                                      "\"x y\" z",
                                      "ab\"cd",
                                      "\"ab\"cd",
                                      "\"abc",
                                      "\"a,b\",c",
                                      "\"\"",
                                      "one\ttwo\r\n",
                                      "\xE3\x81\x82 x",
                                      "  lead  trail  ",
                                      "V 0.2500000000000000 0.0000000000000000 0.0499791692706783 R"};
    const char alphabet[] = {'a', 'b', ' ', '\t', ',', '"', '\r', '\x01', '\xE3', '7', ';', '|'};
    unsigned int seed = 4242;
    const auto next = [&seed](unsigned int n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 1000; ++i) {
        std::string line;
        for (unsigned int n = next(40); 0 < n; --n) {
            line += (next(4) == 0 ? std::string(next(20), 'q') : std::string(1, alphabet[next(sizeof(alphabet))]));  // long words too
        }
        lines.push_back(line);
    }
    const struct {
        const char *blanks, *commas;
    } sets[] = {{" \t", ","}, {" \t", ""}, {";", "|"}, {"abcdefgh", "|7"}};  // the last one has more than eight separators of 0x20 and above
    for (const auto &set : sets) {
        const char *commas = set.commas;
        KxWordList list(set.blanks, commas);
        for (const std::string &line : lines) {
            EXPECT_EQ(KXOK, list.Split(line.c_str()));
            EXPECT_EQ(ArgumentsWords(line.c_str(), set.blanks, commas), ListWords(list))
                << "[" << line << "] blanks [" << set.blanks << "] commas [" << commas << "]";
        }
    }
}

TEST(KxWordList, WordsArrayMatchesIndexing)
{
    KxWordList list(" ", ",");
    ASSERT_EQ(KXOK, list.Split(std::string(300, 'x').append(" y,,z").c_str()));
    ASSERT_EQ(4, list.GetN());
    for (long i = 0; i < list.GetN(); ++i) {
        EXPECT_EQ(list[i], list.GetArray()[i]);
    }
    EXPECT_EQ(std::vector<std::string>({std::string(300, 'x'), "y", "", "z"}), ListWords(list));
}

// A string's words are those of its text as a C string: a zero byte inside ends them.
TEST(KxWordList, StringWordsEndAtAZeroByte)
{
    KxWordList list(" ", ",");
    const char bytes[] = "ab cd\0ef gh";
    KxString line;
    ASSERT_EQ(KXOK, line.KxString::Array::Set(sizeof(bytes), bytes));  // as a line read from a file
    ASSERT_EQ(11, line.Strlen());
    ASSERT_EQ(KXOK, list.Split(line));
    EXPECT_EQ(std::vector<std::string>({"ab", "cd"}), ListWords(list));
    ASSERT_EQ(KXOK, list.Split(KxString(" x, y")));
    EXPECT_EQ(std::vector<std::string>({"x", "y"}), ListWords(list));
}

// A line whose words cannot be held is reported and leaves no words, not a part of them,
// whichever of the list's three allocations (the copy of the line, the word starts, the
// word ends) could not be had; the list stays usable.
TEST(KxWordList, StorageThatCannotBeHadLeavesNoWords)
{
    KxRecordingExceptionHandler handler;
    handler.Register();
    std::string line;
    for (int i = 0; i < 200; ++i) {
        line += "w ";
    }
    for (long failAfter : {0L, 1L, 2L}) {
        SCOPED_TRACE(failAfter);
        KxWordList list(" ", "");
        ASSERT_EQ(KXOK, list.Split("a b"));
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = failAfter;
        EXPECT_EQ(KXERR, list.Split(line.c_str()));
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(0, list.GetN());
        EXPECT_EQ("KxArray::Alloc()\n  Out of memory!!!\n", recorded.Take());
        ASSERT_EQ(KXOK, list.Split(line.c_str()));
        EXPECT_EQ(ArgumentsWords(line.c_str(), " ", ""), ListWords(list));
    }
    KxExceptionHandler::defaultHandler = nullptr;
}

}  // namespace
