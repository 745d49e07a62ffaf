// A paused replay drawn for real under the software renderer: the fixture jet's recorded
// flight seen from the side, the mode's caption in the text column, the clock at the top
// right and the replay dialog at the bottom-left corner, against a small reference picture;
// hidden, the dialog leaves the picture.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/wzinflightdialogs.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "simdraw/tests/simdraw_support.h"
#include "simdraw/wzsimframedrawing.h"

#include "platform/tests/x11_support.h"

#include "gui/tests/gui_support.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"

namespace {

const char *const replayTitle = "Replay frame test";
const int replayWidth = 720, replayHeight = 300;
const int captionWidth = 360, captionHeight = 40;  // the top of the text column
const int dialogPartWidth = 380;                   // the dialog's time, resume and hide rows and its first playback buttons
// Lines and text edges may fall one pixel either way between software renderers.
const int replayTolerance = 8;

// The screen device that keeps the frame in the back buffer for reading: no swap.
class ReplayFrameDevice : public WzSimScreenDevice {
public:
    void SwapBuffersLater(void) override {}
};

class ReplayFrameX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(replayTitle); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
    // The jet recorded for 10 s at 30 m over the fixture field, replayed and paused at 4 s.
    void SetUp() override
    {
        UseGuiScheme(0);
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 30.0, -300.0), KxAtt3(0.0, 0.05, 0.0));
        ASSERT_NE(nullptr, jet);
        for (int i = 0; i <= 20; ++i) {
            WzFlightRecord s;
            s.x = 0.0;
            s.y = 30.0;
            s.z = -300.0 + 5.0 * i;
            s.p = 0.05;
            s.state = WZFLYING;
            ASSERT_EQ(KXTRUE, jet->Record(0.5 * i, s, KXTRUE));
        }
        sim->SetPlayerAirplane(jet, KXFALSE);
        sim->GetConfig().zbuffQuality = 3;
        sim->GetConfig().cloudType = 0;  // no clouds: the references show the caption and the dialog over the sky
        sim->GetRun().PrepareReplaySimulation();
        runner.reset(new ReplayRunner(*sim));
        runner->Start();
        sim->SetClock(4.0);
        sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
        runner->Frame(0.02);
        ASSERT_STREQ("PAUSE [ESC KEY TO END REPLAY]", sim->GetDemoCaption());
        drawing.reset(new WzSimFrameDrawing(*sim, device));
    }
    void TearDown() override
    {
        drawing.reset();
        runner.reset();
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
    }
    void DrawFrame(void)
    {
        sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZPLAYERPLANEFROMSIDE);  // no head-up display behind the dialog
        sim->GetViews().DecideAllViewPoint(0.0);
        drawing->DrawAllScreen(WzFrameOptions{KXFALSE, KXTRUE, KXFALSE});  // a replay shows the clock
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    std::unique_ptr<ReplayRunner> runner;
    ReplayFrameDevice device;
    std::unique_ptr<WzSimFrameDrawing> drawing;
};

TEST_F(ReplayFrameX11Test, PausedReplayShowsItsCaptionAndDialog)
{
    const WzReplayDialogBase *dlg = sim->GetReplay().GetReplayDialog();
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(0, dlg->GetLeftX());
    EXPECT_EQ(replayHeight, dlg->GetTopY() + dlg->GetHeight()) << "at the bottom-left corner";
    ASSERT_LE(dlg->GetWidth(), replayWidth);
    DrawFrame();
    EXPECT_TRUE(
        MatchesReferenceIn(ReadDrawnPixels(0, replayHeight - captionHeight, captionWidth, captionHeight), KX_TEST_DATA_DIR, "replay_caption", replayTolerance));
    const KxBitmap shown = ReadDrawnPixels(0, 0, dialogPartWidth, dlg->GetHeight());
    EXPECT_TRUE(MatchesReferenceIn(shown, KX_TEST_DATA_DIR, "replay_dialog", replayTolerance));

    sim->GetReplay().SetReplayDialogActive(KXFALSE);
    DrawFrame();
    const KxBitmap hidden = ReadDrawnPixels(0, 0, dialogPartWidth, dlg->GetHeight());
    long differing = 0;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const unsigned char *a = shown.GetRGBAPixelPointer(x, y), *b = hidden.GetRGBAPixelPointer(x, y);
            differing += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, shown.GetWidth() * shown.GetHeight() / 4) << "the hidden dialog is not drawn";
}

}  // namespace
