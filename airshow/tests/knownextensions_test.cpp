// The extensions a flight file can make, and the remaining-time banner of the timed missions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/wzextensionoverlay.h"
#include "airshow/wzsimextension_autopilottraining.h"
#include "sim/wzflightextensions.h"
#include "sim/wzworld.h"

namespace {

// The idents in the order the registry must hold them; training is never among them.
const char *const knownOrder[] = {"RACINGMODE", "ENDURANCE", "INTERCEPT", "CLOSEAIRSUPPORT", "GROUNDTOAIR"};

TEST(KnownExtensionsTest, TheWorldKnowsTheModesInTheirOrderAndCreatesExactlyThem)
{
    // The known extensions have to be installed before the world is made, so these two
    // declarations keep their order. Destruction runs the other way round, so the world goes
    // first.
    InstalledKnownExtensions installed;
    const WzWorld world;
    const WzSimExtensionRegistry &registry = world.GetExtensionRegistry();
    // Holding the idents as std::string makes the comparisons with knownOrder below go by text,
    // not by pointer.
    std::vector<std::string> registered;
    for (const WzSimExtensionRegistry::IdentAndGenerator &entry : registry.GetEntries()) {
        registered.push_back(entry.ident.Txt());
    }
    size_t next = 0;
    for (const std::string &ident : registered) {
        // The search only moves forward, so the registry may leave idents out but not go back in
        // the list. With INTERCEPT absent, CLOSEAIRSUPPORT is found by stepping next from 1 to 3;
        // an earlier ident coming after it would run next up to 5 and stop at the assertion.
        while (next < 5 && ident != knownOrder[next]) {
            ++next;
        }
        ASSERT_LT(next, 5u) << ident << " is out of order or unknown";
        const std::shared_ptr<WzSimExtensionBase> made = registry.Create(ident.c_str());
        ASSERT_NE(nullptr, made) << ident;
        EXPECT_EQ(ident, made->GetIdent());
        // The first object is still held by made, so a second one cannot reuse its address and
        // different pointers do mean different objects.
        EXPECT_NE(made, registry.Create(ident.c_str())) << "a new one every time";
    }
    // Only the first two idents are required, at fixed places; the other three may be absent
    // without failing the test.
    EXPECT_GE(registered.size(), 2u);
    EXPECT_EQ("RACINGMODE", registered[0]);
    EXPECT_EQ("ENDURANCE", registered[1]);
    // The lookup wants the exact ident: another case, a missing letter or a trailing blank finds
    // nothing, and neither does the training mode.
    for (const char *other : {"racingmode", "RACINGMOD", "ENDURANCE ", "AUTOPILOTTRAINING"}) {
        EXPECT_EQ(nullptr, registry.Create(other)) << other;
    }
}

TEST(KnownExtensionsTest, ATrainingLineMakesNothingAndTheLoadGoesOn)
{
    ExtensionFlight flight;
    // The airplane line comes second on purpose: the one airplane counted below shows that reading
    // went on past the training line.
    ASSERT_EQ(KXOK, flight.LoadText(std::string(WzSimExtension_AutoPilotTraining().LinePrefix().Txt()) + "\nAIRPLANE TEST_JET FALSE\n"));
    EXPECT_EQ(0, flight.Sim().GetExtensions().GetNumExtension());
    EXPECT_EQ(1, flight.Sim().GetNumAirplane());
}

// The banner that WzAppendRemainingTimeBanner draws into an empty array.
KxArray<WzSimExtensionBase::LowerLeftAndBitmap> RemainingTimeBannerOf(int windowId, int windowWidth, double timeRemain)
{
    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
    WzAppendRemainingTimeBanner(windowId, windowWidth, timeRemain, pictures);
    return pictures;
}

// Size, place and text of the banner for a window 640 pixels wide.
TEST(RemainingTimeBannerTest, ShowsTheTimeLeftAndThenTheCallToReturn)
{
    // The value, not its rounded text, decides which message appears: 0.04 prints as 0.0 but still
    // counts as time left, while 0.0 itself gives the call to return.
    const struct {
        double timeRemain;
        const char *text;
    } cases[] = {
        {900.0, "TIME REMAIN : 900.0"},       {61.26, "TIME REMAIN : 61.3"},         {0.04, "TIME REMAIN : 0.0"},
        {0.0, "TIME IS UP. RETURN TO BASE."}, {-3.0, "TIME IS UP. RETURN TO BASE."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures = RemainingTimeBannerOf(0, 640, c.timeRemain);
        ASSERT_EQ(1, pictures.GetN());
        // A character cell is 12 pixels wide: "TIME REMAIN : 900.0" has 19 characters, so the
        // banner is 228 wide and starts at 320 - 114 = 206.
        const int width = 12 * (int)strlen(c.text);
        EXPECT_EQ(width, pictures[0].bmp.GetWidth());
        EXPECT_EQ(16, pictures[0].bmp.GetHeight());
        EXPECT_EQ(320 - width / 2, pictures[0].lowerLeft[0]);
        EXPECT_EQ(32, pictures[0].lowerLeft[1]);
        EXPECT_TRUE(ExpectedTextPicture(c.text, KxFont12x16, 12, 16) == pictures[0].bmp);
    }
    // Window and banner are halved separately: 50 - 114 = -64. Halving the difference, (101 - 228)
    // / 2, would give -63. The negative result also shows that a banner wider than its window is
    // not pushed back to column 0.
    EXPECT_EQ(101 / 2 - 12 * 19 / 2, RemainingTimeBannerOf(0, 101, 900.0)[0].lowerLeft[0]) << "integer halves";
    for (int windowId : {1, 2}) {
        EXPECT_EQ(0, RemainingTimeBannerOf(windowId, 640, 900.0).GetN()) << windowId;
    }
}

// The flight keeps the array of pictures from frame to frame, emptied with its items and
// their bitmaps alive: a banner drawn where an earlier frame's pictures were (in a window
// 800 pixels wide then, 640 now) is the frame's own, whatever they were.
TEST(RemainingTimeBannerTest, DrawnOverAnEarlierFramesPicturesItIsTheFramesOwn)
{
    const struct {
        const char *what;
        std::vector<const char *> earlier;  // the earlier frame's texts
        int earlierCell;                    // their font: 12 (12 × 16) or 24 (24 × 40)
        double timeRemain;
        const char *text;
    } cases[] = {
        {"the same length, other digits", {"TIME REMAIN : 900.0"}, 12, 899.9, "TIME REMAIN : 899.9"},
        {"a longer text", {"TIME IS UP. RETURN TO BASE."}, 12, 61.26, "TIME REMAIN : 61.3"},
        {"a shorter text", {"TIME REMAIN : 0.0"}, 12, 900.0, "TIME REMAIN : 900.0"},
        {"a taller picture", {"GOAL 31.00"}, 24, 0.0, "TIME IS UP. RETURN TO BASE."},
        {"two pictures", {"15.50 (2)", "TIME REMAIN : 1.0"}, 24, 1.0, "TIME REMAIN : 1.0"},
        {"none", {}, 12, 5.0, "TIME REMAIN : 5.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
        for (const char *text : c.earlier) {
            WzAppendTextPicture(text, c.earlierCell == 24 ? KxFont24x40 : KxFont12x16, c.earlierCell, c.earlierCell == 24 ? 40 : 16, 800, 80, pictures);
        }
        ASSERT_EQ((long)c.earlier.size(), pictures.GetN());
        // This is the step between two frames: the count returns to 0, and the banner must then
        // become item 0 with a count of 1, even after two earlier pictures.
        ASSERT_EQ(KXOK, pictures.Alloc(0, KXTRUE));
        WzAppendRemainingTimeBanner(0, 640, c.timeRemain, pictures);
        ASSERT_EQ(1, pictures.GetN());
        const int width = 12 * (int)strlen(c.text);
        EXPECT_EQ(320 - width / 2, pictures[0].lowerLeft[0]);
        EXPECT_EQ(32, pictures[0].lowerLeft[1]);
        // Comparing with a freshly made picture catches leftovers of the old one. In the taller
        // case a bitmap of 240 by 40 has to become one of 324 by 16.
        EXPECT_TRUE(ExpectedTextPicture(c.text, KxFont12x16, 12, 16) == pictures[0].bmp) << pictures[0].bmp.GetWidth() << " by " << pictures[0].bmp.GetHeight();
    }
}

}  // namespace
