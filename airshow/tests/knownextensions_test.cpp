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
    InstalledKnownExtensions installed;
    const WzWorld world;
    const WzSimExtensionRegistry &registry = world.GetExtensionRegistry();
    std::vector<std::string> registered;
    for (const WzSimExtensionRegistry::IdentAndGenerator &entry : registry.GetEntries()) {
        registered.push_back(entry.ident.Txt());
    }
    size_t next = 0;
    for (const std::string &ident : registered) {
        while (next < 5 && ident != knownOrder[next]) {
            ++next;
        }
        ASSERT_LT(next, 5u) << ident << " is out of order or unknown";
        const std::shared_ptr<WzSimExtensionBase> made = registry.Create(ident.c_str());
        ASSERT_NE(nullptr, made) << ident;
        EXPECT_EQ(ident, made->GetIdent());
        EXPECT_NE(made, registry.Create(ident.c_str())) << "a new one every time";
    }
    EXPECT_GE(registered.size(), 2u);
    EXPECT_EQ("RACINGMODE", registered[0]);
    EXPECT_EQ("ENDURANCE", registered[1]);
    for (const char *other : {"racingmode", "RACINGMOD", "ENDURANCE ", "AUTOPILOTTRAINING"}) {
        EXPECT_EQ(nullptr, registry.Create(other)) << other;
    }
}

TEST(KnownExtensionsTest, ATrainingLineMakesNothingAndTheLoadGoesOn)
{
    ExtensionFlight flight;
    ASSERT_EQ(KXOK, flight.LoadText(std::string(WzSimExtension_AutoPilotTraining().LinePrefix().Txt()) + "\nAIRPLANE TEST_JET FALSE\n"));
    EXPECT_EQ(0, flight.Sim().GetExtensions().GetNumExtension());
    EXPECT_EQ(1, flight.Sim().GetNumAirplane());
}

// Size, place and text of the banner for a window 640 pixels wide.
TEST(RemainingTimeBannerTest, ShowsTheTimeLeftAndThenTheCallToReturn)
{
    const struct {
        double timeRemain;
        const char *text;
    } cases[] = {
        {900.0, "TIME REMAIN : 900.0"},       {61.26, "TIME REMAIN : 61.3"},         {0.04, "TIME REMAIN : 0.0"},
        {0.0, "TIME IS UP. RETURN TO BASE."}, {-3.0, "TIME IS UP. RETURN TO BASE."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures = WzRemainingTimeBanner(0, 640, c.timeRemain);
        ASSERT_EQ(1, pictures.GetN());
        const int width = 12 * (int)strlen(c.text);
        EXPECT_EQ(width, pictures[0].bmp.GetWidth());
        EXPECT_EQ(16, pictures[0].bmp.GetHeight());
        EXPECT_EQ(320 - width / 2, pictures[0].lowerLeft[0]);
        EXPECT_EQ(32, pictures[0].lowerLeft[1]);
        EXPECT_TRUE(ExpectedTextPicture(c.text, KxFont12x16, 12, 16) == pictures[0].bmp);
    }
    EXPECT_EQ(101 / 2 - 12 * 19 / 2, WzRemainingTimeBanner(0, 101, 900.0)[0].lowerLeft[0]) << "integer halves";
    for (int windowId : {1, 2}) {
        EXPECT_EQ(0, WzRemainingTimeBanner(windowId, 640, 900.0).GetN()) << windowId;
    }
}

}  // namespace
