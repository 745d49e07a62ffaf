// The numbers of the definition files: glued units, no trailing zeros, never "-0".
#include <gtest/gtest.h>

#include "tools/datagen/dgtext.h"

namespace {

TEST(DatagenText, NumbersAreShortAndCarryTheirUnit)
{
    // The value is rounded first and stripped after: 1.005 at one decimal becomes 1.0 and then
    // "1". A negative that rounds to zero drops its sign, so -0.001 gives "0m", while -1.96 keeps
    // it.
    const struct {
        double value;
        int decimals;
        const char *unit;
        const char *text;
    } cases[] = {
        {115600.0, 0, "N", "115600N"}, {12.5, 2, "m", "12.5m"},      {7.0, 1, "deg", "7deg"},   {0.25, 2, "", "0.25"}, {-0.001, 2, "m", "0m"},
        {-1.96, 2, "m", "-1.96m"},     {2.5691, 3, "kg", "2.569kg"}, {100.0, 0, "kt", "100kt"}, {0.0, 2, "", "0"},     {1.005, 1, "", "1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.text, KxDatagenNumber(c.value, c.decimals, c.unit)) << c.value;
    }
    EXPECT_EQ("0m 1.2m -0.5m", KxDatagenPoint(KxVec3(0.0, 1.2, -0.5)));
}

TEST(DatagenText, LinesEndInALineFeed)
{
    KxDatagenText text;
    // Calls chain, and a keyword without a value leaves no space before its line feed.
    text.Line("IDENTIFY", "KFIR").Line("AUTOCALC");
    EXPECT_EQ("IDENTIFY KFIR\nAUTOCALC\n", text.Text());
}

}  // namespace
