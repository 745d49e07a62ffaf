// Demonstrations over the sample field drawn for real under the software renderer at fixed
// simulated times, as the program draws a demonstration's frame, against small reference
// pictures: a landing, the seeded camera's view of the F-18E on its pattern under the
// demonstration's lines with the message "Press key to exit demonstration." in green; and
// an air show, the team's delta loop with its smoke.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <set>

#include "airshow/tests/demoflight_support.h"
#include "app/wzrandom.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "simdraw/tests/simdraw_support.h"

#include "platform/tests/x11_support.h"

#include "render/tests/render_support.h"

namespace {

const char *const title = "Demonstration frame test";
const int width = 320, height = 200;
const int textHeight = 72;  // the top of the text column: two credit lines, a gap, the message
// Text, lines and triangle edges may fall one pixel either way between software renderers.
const int tolerance = 8;


class DemoFrameX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(title); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }

    DemoFlight demo;
    KeptFrameScreenDevice device;
};

// The frame's colours, counted roughly (4 bits a channel).
int CountColours(const KxBitmap &bmp)
{
    std::set<int> colours;
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        for (int x = 0; x < bmp.GetWidth(); ++x) {
            const unsigned char *p = bmp.GetRGBAPixelPointer(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    }
    return (int)colours.size();
}

// A landing demonstration's frame: the text column with the message in green.
void DrawLandingFrame(DemoFlight &demo, WzSimDrawDevice &device)
{
    WzSeedRandom(21);
    ASSERT_EQ(KXOK, demo.SetUpLanding());
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    ASSERT_EQ(1, demo.Run(info, 5.0));
    demo.Sim().GetConfig().cloudType = 0;  // no clouds over the text
    WzSimFrameDrawing drawing(demo.Sim(), device);
    drawing.DrawAllScreen(WzFrameOptions{KXTRUE, KXFALSE, KXFALSE});  // as the run loop draws a demonstration frame

    const KxBitmap text = ReadDrawnPixels(0, height - textHeight, width, textHeight);
    EXPECT_TRUE(MatchesReferenceIn(text, KX_TEST_DATA_DIR, "landingdemo_text", tolerance));
    int green = 0;
    for (int y = 0; y < textHeight; ++y) {  // the credit lines are white: only the message is green
        for (int x = 0; x < width; ++x) {
            const unsigned char *p = text.GetRGBAPixelPointer(x, y);
            green += (p[1] > 150 && p[1] > p[0] + 50 && p[1] > p[2] + 50) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 40) << "the message is drawn in green";
    EXPECT_GT(CountColours(ReadDrawnPixels(0, 0, width, height)), 20) << "the field and the airplane under the text";
}

// The delta loop 12 s on, seen from behind the team toward the spectators (the seeded
// camera's choice): six jets with their smoke trails.
void DrawAirshowFrame(DemoFlight &demo, WzSimDrawDevice &device)
{
    WzSeedRandom(7);
    WzDemoModeInfo info(WZDEMOMODE_AIRSHOW);
    ASSERT_EQ(KXOK, demo.SetUpAirshow(info, 3));
    demo.Prepare(info);
    ASSERT_EQ(1, demo.Run(info, 12.0, KXTRUE, KXFALSE));
    demo.Sim().GetConfig().cloudType = 0;
    WzSimFrameDrawing drawing(demo.Sim(), device);
    drawing.DrawAllScreen(WzFrameOptions{KXTRUE, KXFALSE, KXFALSE});
    EXPECT_EQ(WzFlightViews::WZAIRTOTOWERVIEW, demo.Sim().GetViews().GetMainWindowViewMode());
    const KxBitmap frame = ReadDrawnPixels(0, 0, width, height);
    EXPECT_TRUE(MatchesReferenceIn(frame, KX_TEST_DATA_DIR, "airshow_frame", tolerance));
    EXPECT_GT(CountColours(frame), 20);
}

// Both in one process, in this order: the air show's picture is drawn with what the landing
// left made in the graphics context (the field's and the models' buffers), so the two stay
// one test that always runs them the same way.
TEST_F(DemoFrameX11Test, ALandingAndAnAirShowDrawTheirFrames)
{
    {
        SCOPED_TRACE("landing");
        DrawLandingFrame(demo, device);
    }
    {
        SCOPED_TRACE("air show");
        DrawAirshowFrame(demo, device);
    }
}

}  // namespace
