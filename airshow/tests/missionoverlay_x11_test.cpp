// The mission modes' overlays over a real frame of a fixture flight under the software
// renderer: the remaining-time banner of the timed missions and the race display, each
// against a small reference picture of the window's part around it.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <memory>

#include "airshow/wzsimextension_endurancemode.h"
#include "airshow/wzsimextension_racingmode.h"
#include "sim/wzflightextensions.h"
#include "simdraw/tests/simdraw_support.h"

#include "platform/tests/x11_support.h"

#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const overlayTitle = "Mission overlay test";
const int overlayWindowHeight = 160;
const int overlayTolerance = 8;  // the view around the text may shift by a pixel between renderers

class MissionOverlayX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(overlayTitle); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }
    // The part of the frame from window column x and row top (y down), w by h pixels.
    KxBitmap DrawAndRead(int x, int top, int w, int h) { return frame.DrawAndRead(x, overlayWindowHeight - top - h, w, h); }

    SideViewFlightFrame frame;
};

// "TIME REMAIN : 123.4", 228 pixels wide, centred in the 320 pixels (from x 46), rows 16 to 31.
TEST_F(MissionOverlayX11Test, TheBannerShowsTheRemainingTimeAtTheTop)
{
    auto endurance = std::make_shared<WzSimExtension_EnduranceMode>();
    endurance->timeRemain = 123.4;
    frame.Sim().GetExtensions().RegisterExtension(endurance);
    const KxBitmap part = DrawAndRead(40, 12, 240, 24);
    EXPECT_TRUE(MatchesReferenceIn(part, KX_TEST_DATA_DIR, "remaining_time_banner", overlayTolerance));
}

// "15.50 (3)", 216 pixels wide from x 52, rows 40 to 79.
TEST_F(MissionOverlayX11Test, TheRaceDisplayShowsTheClockAndTheCheckPointsLeft)
{
    auto race = std::make_shared<WzSimExtension_RacingMode>();
    race->checkPointLeft = 3;
    frame.Sim().SetClock(15.5);
    frame.Sim().GetExtensions().RegisterExtension(race);
    const KxBitmap part = DrawAndRead(44, 36, 232, 48);
    EXPECT_TRUE(MatchesReferenceIn(part, KX_TEST_DATA_DIR, "race_display", overlayTolerance));
}

}  // namespace
