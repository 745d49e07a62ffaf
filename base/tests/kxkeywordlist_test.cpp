#include "base/kxkeywordlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"

namespace {

TEST(KxKeyWordList, LooksUpWholeWordsExactly)
{
    const char *words[] = {"ZULU", "ALPHA", "MIKE", nullptr};
    const int64_t attributes[] = {10, 20, 30};
    KxKeyWordList list;
    ASSERT_EQ(KXOK, list.MakeList(words, attributes));
    ASSERT_EQ(3, list.GetN());
    struct Case {
        const char *word;
        int id;
    };
    const Case cases[] = {{"ZULU", 0}, {"ALPHA", 1}, {"MIKE", 2}, {"mike", -1}, {"MIK", -1}, {"MIKES", -1}, {"", -1}, {"AAAA", -1}, {"ZZZZ", -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.id, list.GetId(c.word)) << c.word;
        EXPECT_EQ(c.id, list.FindIndex(c.word)) << c.word;
    }
    EXPECT_STREQ("ZULU", list.GetString(0));
    EXPECT_EQ(10, list.GetAttribute(list.GetId("ZULU")));
    EXPECT_EQ(30, list.GetAttribute(list.GetId("MIKE")));
    EXPECT_EQ(-1, list.GetAttribute(-1));
    EXPECT_EQ(-1, list.GetAttribute(3));
    EXPECT_EQ(nullptr, list.GetString(3));
    EXPECT_EQ(nullptr, list.GetString(-1));
}

TEST(KxKeyWordList, EmptyAndOneWordTables)
{
    const char *none[] = {nullptr};
    KxKeyWordList empty;
    empty.MakeList(none);
    EXPECT_EQ(0, empty.GetN());
    EXPECT_EQ(-1, empty.GetId("ANY"));

    const char *one[] = {"ONLY", nullptr};
    KxKeyWordList single;
    single.MakeList(one);
    EXPECT_EQ(0, single.GetId("ONLY"));
    EXPECT_EQ(-1, single.GetId("ONL"));
    EXPECT_EQ(-1, single.GetId("ONLYX"));
    EXPECT_EQ(0, single.GetAttribute(0));
}

// Words that are prefixes of each other, in a table the size of the largest reader table.
TEST(KxKeyWordList, EveryWordOfALargeTableWithPrefixWords)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 189; ++i) {
        texts.push_back(std::string(1 + i % 5, (char)('A' + i / 5 % 26)) + (i % 2 ? "" : std::to_string(i)));
    }
    std::vector<const char *> words;
    for (const auto &t : texts) {
        words.push_back(t.c_str());
    }
    words.push_back(nullptr);
    KxKeyWordList list;
    list.MakeList(words.data());
    for (int i = 0; i < 189; ++i) {
        const int id = list.GetId(texts[i].c_str());
        ASSERT_NE(-1, id) << texts[i];
        ASSERT_EQ(texts[i], list.GetString(id));
        ASSERT_EQ(-1, list.GetId((texts[i] + "?").c_str()));
    }
}

TEST(KxKeyWordList, AddKeyWordContinuesTheIds)
{
    const char *words[] = {"ZULU", "ALPHA", "MIKE", nullptr};
    KxKeyWordList list;
    list.MakeList(words);
    const char *more[] = {"BRAVO", "ALPHA"};
    const int64_t attributes[] = {7, 8};
    ASSERT_EQ(KXOK, list.AddKeyWord(2, more, attributes));
    EXPECT_EQ(5, list.GetN());
    EXPECT_EQ(3, list.GetId("BRAVO"));
    EXPECT_EQ(7, list.GetAttribute(3));
    EXPECT_EQ(8, list.GetAttribute(4));
    const int alpha = list.GetId("ALPHA");
    EXPECT_TRUE(alpha == 1 || alpha == 4);
    EXPECT_EQ(0, list.GetId("ZULU"));
    EXPECT_EQ(2, list.GetId("MIKE"));

    KxString strings[2];
    strings[0].Set("YANKEE");
    strings[1].Set("ECHO");
    list.AddKeyWord(2, strings);
    EXPECT_EQ(5, list.GetId("YANKEE"));
    EXPECT_EQ(6, list.GetId("ECHO"));
    EXPECT_EQ(3, list.GetId("BRAVO"));
}

// Adding words when storage runs out: either every word is in, or the table is as it was
// (and no array is written past what it could hold).
TEST(KxKeyWordList, AddingUnderFailingAllocatorIsWholeOrNothing)
{
    std::vector<KxString> words(40);
    for (int i = 0; i < 40; ++i) {
        words[i].Set(("A LONG KEYWORD NUMBER " + std::to_string(100 - i)).c_str());
    }
    const char *base[] = {"ZULU", "ALPHA", "MIKE", nullptr};
    long failures = 0;
    for (long allowed = 0; allowed < 2000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxKeyWordList list;
        ASSERT_EQ(KXOK, list.MakeList(base));
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = list.AddKeyWord(40, words.data());
        kxAllocationsBeforeFailure = -1;
        if (res != KXOK) {
            ++failures;
            EXPECT_EQ(3, list.GetN());
            EXPECT_EQ(-1, list.GetId(words[7].Txt()));
            EXPECT_EQ(2, list.GetId("MIKE"));
            continue;
        }
        EXPECT_EQ(43, list.GetN());
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(3 + i, list.GetId(words[i].Txt())) << i;
        }
        EXPECT_EQ(1, list.GetId("ALPHA"));
        break;
    }
    EXPECT_LT(0, failures);
}

TEST(KxKeyWordList, MakeListReplacesTheTable)
{
    const char *first[] = {"ONE", "TWO", nullptr};
    const char *second[] = {"THREE", nullptr};
    KxKeyWordList list;
    list.MakeList(first);
    list.MakeList(second);
    EXPECT_EQ(1, list.GetN());
    EXPECT_EQ(-1, list.GetId("ONE"));
    EXPECT_EQ(0, list.GetId("THREE"));
    list.Initialize();
    EXPECT_EQ(0, list.GetN());
    EXPECT_EQ(-1, list.GetId("THREE"));
}

}  // namespace
