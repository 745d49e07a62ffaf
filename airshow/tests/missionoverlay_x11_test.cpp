// The mission modes' overlays over a real frame of a fixture flight under the software
// renderer: the remaining-time banner of the timed missions and the race display, each
// against a small reference picture of the window's part around it.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <memory>

#include "airshow/wzsimextension_endurancemode.h"
#include "airshow/wzsimextension_racingmode.h"
#include "sim/tests/simulation_support.h"
#include "simdraw/wzsimframedrawing.h"

#include "platform/tests/x11_support.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const char *const overlayTitle = "Mission overlay test";
const int overlayWindowHeight = 160;
const int overlayTolerance = 8;  // the view around the text may shift by a pixel between renderers

// The screen device that keeps the frame in the back buffer for reading: no swap.
class OverlayFrameDevice : public WzSimScreenDevice {
public:
    void SwapBuffers(void) override {}
};

class MissionOverlayX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(overlayTitle);
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 12);
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    // The user's jet over the fixture field seen from its side, drawn through the frame
    // drawing that the maker gives the simulation.
    void SetUp() override
    {
        WzSimDrawing::maker.Register([](WzSimulation &s) -> WzSimDrawing * { return new WzSimFrameDrawing(s, device); });
        sim = fixture.MakeSimulation();
        WzSimDrawing::maker.Register(nullptr);
        ASSERT_NE(nullptr, sim->GetDrawing());
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 30.0, -300.0), KxAtt3(0.0, 0.05, 0.0));
        ASSERT_NE(nullptr, jet);
        sim->SetPlayerAirplane(jet, KXFALSE);
        sim->SetMainWindowViewMode(WzSimulation::WZPLAYERPLANEFROMSIDE);
        sim->DecideAllViewPoint(0.0);
    }
    void TearDown() override
    {
        sim.reset();
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    // The part of the frame from window column x and row top (y down), w by h pixels.
    KxBitmap DrawAndRead(int x, int top, int w, int h)
    {
        ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
        sim->SimDrawAllScreen(KXFALSE, KXFALSE, KXFALSE);
        return ReadDrawnPixels(x, overlayWindowHeight - top - h, w, h);
    }

    static OverlayFrameDevice device;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

OverlayFrameDevice MissionOverlayX11Test::device;

// "TIME REMAIN : 123.4", 228 pixels wide, centred in the 320 pixels (from x 46), rows 16 to 31.
TEST_F(MissionOverlayX11Test, TheBannerShowsTheRemainingTimeAtTheTop)
{
    auto endurance = std::make_shared<WzSimExtension_EnduranceMode>();
    endurance->timeRemain = 123.4;
    sim->RegisterExtension(endurance);
    const KxBitmap part = DrawAndRead(40, 12, 240, 24);
    EXPECT_TRUE(MatchesReferenceIn(part, KX_TEST_DATA_DIR, "remaining_time_banner", overlayTolerance));
}

// "15.50 (3)", 216 pixels wide from x 52, rows 40 to 79.
TEST_F(MissionOverlayX11Test, TheRaceDisplayShowsTheClockAndTheCheckPointsLeft)
{
    auto race = std::make_shared<WzSimExtension_RacingMode>();
    race->checkPointLeft = 3;
    sim->SetClock(15.5);
    sim->RegisterExtension(race);
    const KxBitmap part = DrawAndRead(44, 36, 232, 48);
    EXPECT_TRUE(MatchesReferenceIn(part, KX_TEST_DATA_DIR, "race_display", overlayTolerance));
}

}  // namespace
