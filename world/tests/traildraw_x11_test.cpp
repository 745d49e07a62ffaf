// An airplane's smoke ribbon and vapour lines under the software renderer, through a flight
// view's camera: the picture from above against a small reference, the ribbon seen from
// both sides with back-face culling on, and the culling left on.

#include "platform/tests/x11_support.h"

#include <memory>

#include "app/wzflightconfig.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"
#include "world/wzairplane.h"

namespace {

const char *const trailTitle = "Trail drawing test";
const int width = 64, height = 64;
const double now = 20.0 / 16.0;  // the newest of the 21 samples

// An airplane that flew along +z from the origin to z = 200, one sample every 1/16 s, its
// green smoke on and its vapour shown all the way, its vapour points 12 m out on either side.
class TrailDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(trailTitle);
        WzInitializeOpenGL();
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_EQ(air.Prop().SendCommand("SMOKEGEN 0m 0m 0m"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("SMOKECOL 0 40 220 60"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("VAPORPO0 12m 0m 0m"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("VAPORPO1 12m 0m 0m"), KXOK);
        air.rec = std::make_unique<WzRecord<WzFlightRecord>>();
        for (int i = 0; i <= 20; ++i) {
            WzFlightRecord r;
            r.z = 10.0 * i;
            r.control1[5] = 1;
            r.control1[6] = 1;
            ASSERT_EQ(air.rec->AddElement(r, i / 16.0), KXOK);
        }
        WzSetSceneProjection(CenteredTestProjection(width, height, 1.0, 1000.0));
        KxColor black;
        WzClearScreenAndZBuffer(black);
    }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }

    // The camera 40 m above (or below) the trail at z, looking at it.
    void LookFrom(double height, double z = 100.0)
    {
        const KxVec3 eye(0.0, height, z);
        WzSetCameraPosition(eye, KxAtt3(0.0, height > 0.0 ? -M_PI / 2 : M_PI / 2, 0.0), KXTRUE);
        WzSetDirectionalLight(eye, WzFlightConfig().GetLightDirection(), WZDAY);
    }

    WzAirplane air;
};

// Grey to white pixels of the columns from x0 to x1 (excluded).
int CountGreyPixels(const KxBitmap &picture, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char *p = picture.GetRGBAPixelPointer(x, y);
            n += (p[0] > 40 && p[0] == p[1] && p[1] == p[2]) ? 1 : 0;
        }
    }
    return n;
}

// Pixels where green clearly leads, as the smoke's colour does.
int CountGreenPixels(const KxBitmap &picture)
{
    int n = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const unsigned char *p = picture.GetRGBAPixelPointer(x, y);
            n += (p[1] > 40 && p[1] > p[0] + 20) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(TrailDrawingTest, RibbonSeenFromAbove)
{
    LookFrom(40.0);
    air.DrawSmoke(now, 30.0, WZSMOKETYPE_TOWEL, 4, KXTRUE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    const Rgba middle = DrawnPixel(width / 2, height / 2);
    EXPECT_GT(middle.g, 80);  // the green ribbon under the camera
    EXPECT_GT(middle.g, middle.r + 40);
    EXPECT_TRUE(PixelNear(DrawnPixel(4, height / 2), Rgba{0, 0, 0, 255}, 0));  // 25 m aside: nothing
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, width, height), KX_TEST_DATA_DIR, "trail_above", 8));
}

// The vapour of the last half second: a line at each wing tip, 12 m (10 pixels) out,
// fading toward its old end; nothing between them.
TEST_F(TrailDrawingTest, VapourLinesAtTheWingTips)
{
    LookFrom(40.0, 180.0);
    air.DrawVapor(now, 0.5, 4, KXTRUE);
    const KxBitmap drawn = ReadDrawnPixels(0, 0, width, height);
    EXPECT_GT(CountGreyPixels(drawn, 0, width / 2 - 4), 8);
    EXPECT_GT(CountGreyPixels(drawn, width / 2 + 4, width), 8);
    EXPECT_EQ(CountGreyPixels(drawn, width / 2 - 4, width / 2 + 4), 0);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "trail_vapour", 8));
}

TEST_F(TrailDrawingTest, RibbonShowsFromBelowWithCullingOn)
{
    LookFrom(-40.0);
    glEnable(GL_CULL_FACE);
    air.DrawSmoke(now, 30.0, WZSMOKETYPE_TOWEL, 4, KXTRUE);
    const Rgba middle = DrawnPixel(width / 2, height / 2);
    EXPECT_GT(middle.g, 40);
    EXPECT_GT(middle.g, middle.r + 20);
}

TEST_F(TrailDrawingTest, NoSmokeDrawsNothing)
{
    LookFrom(40.0);
    for (WZSMOKETYPE type : {WZSMOKETYPE_CIRCLE, WZSMOKETYPE_NULL}) {
        air.DrawSmoke(now, 30.0, type, 4, KXTRUE);
    }
    air.DrawSmoke(now, 0.0, WZSMOKETYPE_SOLID, 0, KXTRUE);  // no trail length, and a step of 0
    const Rgba middle = DrawnPixel(width / 2, height / 2);
    EXPECT_TRUE(PixelNear(middle, Rgba{0, 0, 0, 255}, 0));
}

// The trails of a second frame are built in the store the first one grew: with every
// allocation failing they draw the same picture and nothing reports a lack of memory.
TEST_F(TrailDrawingTest, ASecondFrameDrawsTheSameTrailsWithoutAllocating)
{
    LookFrom(40.0);
    const auto drawFrame = [&] {
        KxColor black;
        WzClearScreenAndZBuffer(black);
        air.DrawSmoke(now, 30.0, WZSMOKETYPE_SOLID, 4, KXTRUE);
        air.DrawSmoke(now, 30.0, WZSMOKETYPE_TOWEL, 4, KXTRUE);
        air.DrawVapor(now, 0.5, 4, KXTRUE);
    };
    drawFrame();
    const KxBitmap first = ReadDrawnPixels(0, 0, width, height);
    KxRecordingOutput recorded;
    kxAllocationsBeforeFailure = 0;
    drawFrame();
    kxAllocationsBeforeFailure = -1;
    const KxBitmap second = ReadDrawnPixels(0, 0, width, height);
    EXPECT_EQ(recorded.Take(), "");
    ASSERT_LT(40, CountGreyPixels(first, 0, width) + CountGreenPixels(first)) << "the first frame's trails";
    EXPECT_EQ(0, CountPixelsBeyond(first, second, 0));
}

}  // namespace
