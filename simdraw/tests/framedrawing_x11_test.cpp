// One frame of a fixture flight drawn for real under the software renderer: the user's jet
// on the fixture field seen from its cockpit (the vector head-up display) and from outside,
// each against a small reference picture, the drawing state that the frame leaves, and the
// same picture again after a lost context.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include "sim/tests/simulation_support.h"
#include "simdraw/wzsimframedrawing.h"

#include "platform/tests/x11_support.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxglbuffermanager.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "scenery/kxscenery.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const char *const title = "Flight frame test";
const int width = 160, height = 120;
// Lines, text and triangle edges may fall one pixel either way between software renderers.
const int tolerance = 8;

// The screen device that keeps the frame in the back buffer for reading: no swap.
class KeptFrameDevice : public WzSimScreenDevice {
public:
    void SwapBuffers(void) override { ++swaps; }
    int swaps = 0;
};

class FrameDrawingX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(title);
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 12);
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override
    {
        subWindowManager = WzSubWindowManager();
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 30.0, -300.0), KxAtt3(0.0, 0.05, 0.0));
        ASSERT_NE(nullptr, jet);
        sim->SetPlayerAirplane(jet, KXFALSE);
        sim->GetConfig().zbuffQuality = 3;
        drawing.reset(new WzSimFrameDrawing(*sim, device));
    }
    void TearDown() override
    {
        drawing.reset();
        sim.reset();
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    KxBitmap DrawFrame(WzSimulation::WZVIEWMODE mode)
    {
        sim->SetMainWindowViewMode(mode);
        sim->DecideAllViewPoint(0.0);
        drawing->DrawAllScreen(KXFALSE, KXFALSE, KXFALSE);
        return ReadDrawnPixels(0, 0, width, height);
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    KeptFrameDevice device;
    std::unique_ptr<WzSimFrameDrawing> drawing;
};

TEST_F(FrameDrawingX11Test, CockpitViewMatchesItsReference)
{
    const KxBitmap drawn = DrawFrame(WzSimulation::WZCOCKPITVIEW);
    EXPECT_EQ(1, device.swaps);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "frame_cockpit", tolerance));
}

TEST_F(FrameDrawingX11Test, OutsideViewMatchesItsReference)
{
    const KxBitmap drawn = DrawFrame(WzSimulation::WZPLAYERPLANEFROMSIDE);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "frame_outside", tolerance));
}

// The frame ends in the flat 2D state: no depth test or writes, no culling, blending on.
TEST_F(FrameDrawingX11Test, TheFrameLeavesTheFlatDrawingState)
{
    DrawFrame(WzSimulation::WZCOCKPITVIEW);
    GLint depthFunc = 0;
    GLboolean depthMask = GL_TRUE;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(GL_ALWAYS, depthFunc);
    EXPECT_EQ(GL_FALSE, depthMask);
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
}

int CountDifferingChannels(const KxBitmap &a, const KxBitmap &b)
{
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                differing += (a.GetRGBAPixelPointer(x, y)[c] != b.GetRGBAPixelPointer(x, y)[c] ? 1 : 0);
            }
        }
    }
    return differing;
}

// Two frames of the same flight draw the same picture: nothing of a frame stays behind.
TEST_F(FrameDrawingX11Test, ASecondFrameDrawsTheSamePicture)
{
    const KxBitmap first = DrawFrame(WzSimulation::WZPLAYERPLANEFROMSIDE);
    const KxBitmap second = DrawFrame(WzSimulation::WZPLAYERPLANEFROMSIDE);
    EXPECT_EQ(0, CountDifferingChannels(first, second));
}

// After the notices of a lost and re-made context, as the application gives them, the
// renderers, buffers, textures and scenery caches are made again and the frame is the same.
TEST_F(FrameDrawingX11Test, AfterALostContextTheFrameIsTheSame)
{
    const KxBitmap before = DrawFrame(WzSimulation::WZCOCKPITVIEW);
    {
        KxRecordingOutput quiet;
        WzReinitializeOpenGL();
        WzSetFont("", 12);
    }
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().ContextLost();
    KxScenery::ContextLost();
    const KxBitmap after = DrawFrame(WzSimulation::WZCOCKPITVIEW);
    EXPECT_EQ(0, CountDifferingChannels(before, after));
}

}  // namespace
