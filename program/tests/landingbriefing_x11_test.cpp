// The landing-practice briefing in a window: the briefing of the hardest level (left base
// leg, cross wind, low ceiling and low visibility) against a reference picture, and the
// mouse seen as joystick 7, whose middle button ends the briefing.
#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "program/wzshowlandingpracticeinfo.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const char *const briefingTitle = "Landing briefing test";
const int briefingWidth = 400, briefingHeight = 300;
const int briefingTolerance = 8;  // per channel: llvmpipe's rounding of the lines and the text
const Rgba yellow{255, 255, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

// A pixel counted from the top left, as the briefing places what it draws.
Rgba PixelFromTop(int x, int y)
{
    return DrawnPixel(x, briefingHeight - 1 - y);
}

int CountGreen(int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Rgba p = PixelFromTop(x, y);
            count += (p.r < 40 && p.g > 200 && p.b < 40) ? 1 : 0;
        }
    }
    return count;
}

class LandingBriefingX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(briefingTitle);
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 16);
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override
    {
        window = client.FindWindow(briefingTitle);
        ASSERT_NE(0u, window);
        client.DeliverToWindowLayer();
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
    }

    X11TestClient client;
    Window window = 0;
    WzShowLandingPracticeInfo briefing;
};

TEST_F(LandingBriefingX11Test, TheInstrumentBriefingOfTheLeftBaseLeg)
{
    ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, 4, KxVec3(7.5, 0.0, 0.0), KXTRUE, KXTRUE));
    briefing.RunOneStep();
    briefing.DrawScreen();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, briefingWidth, briefingHeight), KX_TEST_DATA_DIR, "landing_briefing", briefingTolerance));

    // The two yellow frames, black between them (a vertical line on a pixel edge may take
    // the pixel left of it); the green title from (80, 100) up, and the green approach line
    // from (80, 168) up.
    for (int edge : {24, 32}) {
        EXPECT_TRUE(PixelNear(PixelFromTop(briefingWidth / 2, edge), yellow, briefingTolerance)) << "frame at y " << edge;
        EXPECT_TRUE(PixelNear(PixelFromTop(edge, briefingHeight / 2), yellow, briefingTolerance) ||
                    PixelNear(PixelFromTop(edge - 1, briefingHeight / 2), yellow, briefingTolerance))
            << "frame at x " << edge;
    }
    EXPECT_TRUE(PixelNear(PixelFromTop(briefingWidth / 2, 28), black, briefingTolerance));
    EXPECT_TRUE(PixelNear(PixelFromTop(27, briefingHeight / 2), black, briefingTolerance));
    EXPECT_GT(CountGreen(80, 84, 260, 100), 100) << "<< LANDING PRACTICE >>";
    EXPECT_GT(CountGreen(80, 152, 180, 168), 50) << "ILS APPROACH";
    EXPECT_EQ(0, CountGreen(80, 170, 260, 190)) << "the gear reminder is white";
}

// The middle button is neither of the mouse buttons that end the briefing by themselves: it
// ends it as button 2 of the mouse's joystick.
TEST_F(LandingBriefingX11Test, TheMiddleButtonEndsItAsAButtonOfJoystickSeven)
{
    ASSERT_EQ(KXOK, briefing.SetUp(KXFALSE, 6, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
    briefing.RunOneStep();
    ASSERT_EQ(KXFALSE, briefing.IsDone());
    client.SendButton(window, Button2, true, 50, 50, 0);
    client.DeliverToWindowLayer();
    briefing.RunOneStep();
    EXPECT_EQ(KXTRUE, briefing.IsDone());
    client.SendButton(window, Button2, false, 50, 50, Button2Mask);
    client.DeliverToWindowLayer();
    briefing.RunOneStep();
}

}  // namespace
