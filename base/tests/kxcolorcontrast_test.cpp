#include <gtest/gtest.h>

#include "base/kxcolorcontrast.h"

namespace {

KxColor Rgb(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGBA(r, g, b, 255);
    return c;
}

TEST(ColorContrast, RatiosOfKnownPairsInEitherOrder)
{
    const struct {
        KxColor a, b;
        double ratio;
    } cases[] = {
        {KxWhite(), KxBlack(), 21.0}, {KxBlack(), KxBlack(), 1.0},       {Rgb(119, 119, 119), KxWhite(), 4.48},  // the grey that just misses 4.5 to 1 on white
        {KxGreen(), KxBlack(), 15.3}, {Rgb(0, 0, 255), KxWhite(), 8.59},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.ratio, KxContrastRatio(c.a, c.b), 0.01) << c.a.Ri() << "," << c.a.Gi() << "," << c.a.Bi();
        EXPECT_DOUBLE_EQ(KxContrastRatio(c.a, c.b), KxContrastRatio(c.b, c.a));
    }
    EXPECT_DOUBLE_EQ(1.0, KxRelativeLuminance(KxWhite()));
    EXPECT_DOUBLE_EQ(0.0, KxRelativeLuminance(KxBlack()));
}

// The texts the program puts on a backing read at 4.5 to 1 or better on it: light texts on
// the dark grey, dark ones on the light grey, the red of a warning on black.
TEST(ColorContrast, TheBackingOfEveryTextColourReadsAtFourAndAHalf)
{
    const struct {
        KxColor text;
        double backing;  // the grey level
    } cases[] = {
        {KxWhite(), 0.2}, {KxGreen(), 0.2}, {KxYellow(), 0.2}, {KxCyan(), 0.2}, {KxBlack(), 0.9}, {KxDarkBlue(), 0.9}, {KxRed(), 0.0}, {KxBlue(), 0.9},
    };
    for (const auto &c : cases) {
        const KxColor backing = KxReadableBacking(c.text);
        EXPECT_NEAR(c.backing, backing.Rd(), 0.005) << c.text.Ri() << "," << c.text.Gi() << "," << c.text.Bi();
        EXPECT_GE(KxContrastRatio(c.text, backing), 4.5) << c.text.Ri() << "," << c.text.Gi() << "," << c.text.Bi();
    }
}

}  // namespace
