/*
 * Checks the conversions between words and numbers in both directions: flight states to words, and
 * weapon words to a bit set and back. Each test walks a table of cases. The last one splits the
 * written text and parses it again, so the writer and the parser must agree on the bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxarray.h"
#include "world/wzdefinitionword.h"

namespace {

TEST(DefinitionWord, FlightStatesHaveTheirWords)
{
    const struct {
        int state;
        const char *word;
    } cases[] = {{0, "FLYING"},       {1, "GROUND"},       {2, "STALL"},   {3, "DEAD"},    {4, "DEADSPIN"},
                 {5, "DEADFLATSPIN"}, {6, "GROUNDSTATIC"}, {7, "OVERRUN"}, {8, "Unknown"}, {-1, "Unknown"}};
    for (const auto &c : cases) {
        EXPECT_STREQ(c.word, WzFlightStateToStr(c.state)) << c.state;
    }
}

TEST(DefinitionWord, AllowedWeaponWordsGiveTheirBits)
{
    // Whole words match in either case and a repeat adds nothing. RKT is 2, AGM is 8, and GUN, AAM
    // and BOM share the remaining 21 of 31.
    const struct {
        std::vector<const char *> words;
        unsigned int bits;
    } cases[] = {
        {{"gun", "Aam", "BOM"}, 21u},
        {{"GUNS"}, 0u},
        {{}, 0u},
        {{"RKT", "rkt"}, 2u},
        {{"AGM", "other", ""}, 8u},
        {{"GU"}, 0u},
        {{"BOM", "GUN", "AAM", "AGM", "RKT"}, 31u},
    };
    for (const auto &c : cases) {
        KxArray<KxString> argv;
        for (const char *w : c.words) {
            argv.New().Set(w);
        }
        EXPECT_EQ(c.bits, WzArgvToAllowedWeaponType(argv)) << c.words.size();
    }
}

TEST(DefinitionWord, AllowedWeaponSetWritesEachWordAfterABlank)
{
    // Only the low five bits count: 32 writes nothing, and 0xffffffe2 & 31 is 2, which is RKT
    // alone.
    const struct {
        unsigned int bits;
        const char *text;
    } cases[] = {{0, ""}, {31, " GUN RKT AAM AGM BOM"}, {32, ""}, {21, " GUN AAM BOM"}, {0xffffffe2u, " RKT"}};
    for (const auto &c : cases) {
        const KxString text = WzAllowedWeaponTypeToStr(c.bits);
        EXPECT_STREQ(c.text, text.Txt()) << c.bits;
        KxArray<KxString> words;
        text.Arguments(words, " ", "");
        EXPECT_EQ(c.bits & 31u, WzArgvToAllowedWeaponType(words)) << c.bits;  // the words read back
    }
}

}  // namespace
