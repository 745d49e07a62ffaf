// The wave rule and the remaining-time banner that the timed mission extensions share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "airshow/wzextensionoverlay.h"
#include "airshow/wzmissionextension.h"

namespace {

// The wanted size is first plus the number of whole periods elapsed, held between first and cap.
// At 840 s with a period of 120 s that is 1 + 7 = 8; for the tanks at 420 s it is 3 + 7 = 10, just
// reaching the cap.
TEST(MissionWaveSize, GrowsByOneEachPeriodUpToTheCap)
{
    // The last three rows hold the limits for odd clocks: a negative or not-a-number time gives
    // first, and 1e300 gives cap. Such quotients do not fit an int, so they have to be bounded
    // before any conversion to one.
    const struct {
        const char *what;
        double elapsed, period;
        int first, cap, wanted;
    } cases[] = {
        {"attackers: the first at once", 0.0, 120.0, 1, 3, 1},
        {"attackers: still one just before 120 s", 119.999, 120.0, 1, 3, 1},
        {"attackers: two at exactly 120 s", 120.0, 120.0, 1, 3, 2},
        {"attackers: the third from 240 s", 240.0, 120.0, 1, 3, 3},
        {"attackers: capped by the set-up's number", 600.0, 120.0, 1, 3, 3},
        {"attackers: one at most", 899.0, 120.0, 1, 1, 1},
        {"attackers: eight in the last minute", 840.0, 120.0, 1, 20, 8},
        {"tanks: three in the first minute", 59.9, 60.0, 3, 10, 3},
        {"tanks: four from 60 s", 60.0, 60.0, 3, 10, 4},
        {"tanks: the tenth from 420 s", 420.0, 60.0, 3, 10, 10},
        {"tanks: never more than ten", 899.0, 60.0, 3, 10, 10},
        {"a clock that ran backwards", -500.0, 60.0, 3, 10, 3},
        {"a clock that is not a number", std::nan(""), 60.0, 3, 10, 3},
        {"a clock far beyond the mission", 1e300, 60.0, 3, 10, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.wanted, WzMissionWaveSize(c.elapsed, c.period, c.first, c.cap));
    }
}

// Every pixel of the banner is either the transparent background or opaque green ink.
void ExpectBannerPixels(const KxBitmap &bmp, int &ink)
{
    ink = 0;
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        for (int x = 0; x < bmp.GetWidth(); ++x) {
            const unsigned char *p = bmp.GetRGBAPixelPointer(x, y);
            // The bytes are red, green, blue, alpha. The background is blue with alpha 0, so its
            // colour is checked although it is fully transparent.
            const bool background = p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 0;
            const bool green = p[0] == 0 && p[1] == 255 && p[2] == 0 && p[3] == 255;
            // A failed ASSERT leaves only this helper, which must therefore return void and hand
            // its count back through ink; the caller goes on with the pixels counted so far.
            ASSERT_TRUE(background || green) << x << ", " << y;
            ink += green ? 1 : 0;
        }
    }
}

TEST(RemainingTimeBanner, TextSizeAndPlace)
{
    const std::string timeUp = "TIME IS UP. RETURN TO BASE.";
    // Each left edge is half the window less half the text at 12 pixels a character: 17 characters
    // are 204 wide, so 801 / 2 - 102 = 298. The 27 characters of timeUp are 324 wide, which in a
    // window of 100 gives 50 - 162 = -112, not moved to 0.
    const struct {
        const char *what;
        double timeRemain;
        int windowWidth;
        std::string text;
        int left;
    } cases[] = {
        {"the whole mission", 900.0, 800, "TIME REMAIN : 900.0", 400 - 114},
        {"a tenth of a second left, an odd width", 0.1, 801, "TIME REMAIN : 0.1", 400 - 102},
        {"exactly nothing left", 0.0, 800, timeUp, 400 - 162},
        {"overdue, in a window narrower than the banner", -3.0, 100, timeUp, 50 - 162},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures = WzRemainingTimeBanner(0, c.windowWidth, c.timeRemain);
        ASSERT_EQ(1, pictures.GetN());
        const KxBitmap &bmp = pictures[0].bmp;
        EXPECT_EQ(12 * (int)c.text.size(), bmp.GetWidth());
        EXPECT_EQ(16, bmp.GetHeight());
        EXPECT_EQ(c.left, pictures[0].lowerLeft[0]);
        EXPECT_EQ(32, pictures[0].lowerLeft[1]);
        int ink = 0;
        ExpectBannerPixels(bmp, ink);
        // The bound of 192 pixels is the area of one character cell, so a single solid cell would
        // not pass as text.
        EXPECT_GT(ink, 12 * 16) << "the text is written";
    }
    // The same width, other texts: the banners differ where their texts differ.
    EXPECT_NE(WzRemainingTimeBanner(0, 800, 900.0)[0].bmp, WzRemainingTimeBanner(0, 800, 800.0)[0].bmp);
}

TEST(RemainingTimeBanner, OnlyInTheMainWindow)
{
    // Any id other than 0 tried here, the negative one included, must give an empty array, not an
    // item with a blank bitmap.
    for (int windowId : {1, 2, -1}) {
        EXPECT_EQ(0, WzRemainingTimeBanner(windowId, 800, 100.0).GetN()) << windowId;
    }
}

}  // namespace
