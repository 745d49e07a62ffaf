/*
 * Checks a hashed word table: the exact hash values, lookup with and without regard to case, and a
 * large table that is thinned out, emptied and used again. Words go in through AddWord and are
 * looked up through the record that FindKeyWord returns, which is null for an unknown word.
 */
#include "base/kxdictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KxDictionary, HashOfAWordByGroupsOfFive)
{
    KxDictionary<KxString, int> dictionary;
    struct Case {
        const char *word;
        unsigned int hash;
    };
    // A = 65: 65 % 11 = 10; B = 66: 66 % 13 = 1; "ABCDEF": group 1 of A..E, group 2 of F.
    const Case cases[] = {
        {"", 0},
        {"A", 10},
        {"AB", 10 * 29 + 1},
        {"ABCDEF", (((10u * 29 + 66 % 13) * 29 + 67 % 17) * 29 + 68 % 19) * 29 + 69 % 23 + 70 % 29},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.hash, dictionary.CalculateHashKey(c.word)) << c.word;
    }
    // A byte above 127 counts as a negative value widened to 32 bits.
    EXPECT_EQ((unsigned int)(signed char)'\xe9' % 11u, dictionary.CalculateHashKey("\xe9"));
}

TEST(KxDictionary, CaseSensitivity)
{
    KxDictionary<KxString, int> sensitive;
    EXPECT_EQ(KXOK, sensitive.AddWord("Runway", 1));
    EXPECT_EQ(KXOK, sensitive.AddWord("RUNWAY", 2));
    EXPECT_EQ(KXERR, sensitive.AddWord("Runway", 3));
    EXPECT_EQ(2, sensitive.GetN());
    ASSERT_NE(nullptr, sensitive.FindKeyWord("RUNWAY"));
    EXPECT_EQ(2, sensitive.FindKeyWord("RUNWAY")->value);
    EXPECT_EQ(nullptr, sensitive.FindKeyWord("runway"));

    KxDictionary<KxString, int> insensitive;
    // Set before the first word goes in, because the setting also changes the hash under which
    // words are filed.
    insensitive.SetCaseSensitivity(KXFALSE);
    EXPECT_EQ(KXOK, insensitive.AddWord("Runway", 1));
    EXPECT_EQ(KXERR, insensitive.AddWord("RUNWAY", 2));
    ASSERT_NE(nullptr, insensitive.FindKeyWord("rUnWaY"));
    // The record keeps the spelling with which the word was added.
    EXPECT_STREQ("Runway", insensitive.FindKeyWord("rUnWaY")->word.Txt());
    // Equal words must hash alike, or a lookup in another case would search the wrong place.
    EXPECT_EQ(insensitive.CalculateHashKey("abc"), insensitive.CalculateHashKey("ABC"));
}

TEST(KxDictionary, ManyWordsAndDeletion)
{
    KxDictionary<KxString, int> dictionary;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(KXOK, dictionary.AddWord(("texture" + std::to_string(i)).c_str(), i));
    }
    for (int i = 0; i < 2000; i += 2) {
        ASSERT_EQ(KXOK, dictionary.DeleteWord(("texture" + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(KXERR, dictionary.DeleteWord("texture0"));
    EXPECT_EQ(1000, dictionary.GetN());
    // The odd words must still be found after their neighbours were taken out.
    for (int i = 0; i < 2000; ++i) {
        const auto *record = dictionary.FindKeyWord(("texture" + std::to_string(i)).c_str());
        if (i % 2 == 0) {
            ASSERT_EQ(nullptr, record) << i;
        } else {
            ASSERT_NE(nullptr, record) << i;
            ASSERT_EQ(i, record->value);
        }
    }
    dictionary.CleanUp();
    EXPECT_EQ(0, dictionary.GetN());
    EXPECT_EQ(nullptr, dictionary.FindKeyWord("texture1"));
    // An emptied dictionary accepts the same word again.
    EXPECT_EQ(KXOK, dictionary.AddWord("texture1", 5));
}

}  // namespace
