// Air shows drawn for real under the software renderer, each at a fixed simulated time, seen
// from behind and above the leader, against a small reference picture: the sample team's
// delta loop (acro type 3, seeded) with the T-4s in the delta pulling up, their smoke trails
// behind them, the nine-ship swan bend (acro type 35), and the airliner fly-by of kind 2
// with its nine display jets smoking near the show centre.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <memory>

#include "airshow/tests/airshow_support.h"
#include "airshow/tests/demoflight_support.h"
#include "airshow/wzairshowcontrol.h"
#include "app/wzrandom.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "simdraw/tests/simdraw_support.h"
#include "simdraw/wzsimframedrawing.h"
#include "world/wzairplane.h"

#include "platform/tests/x11_support.h"

#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const airshowPictureTitle = "Air show picture test";
const int airshowPictureW = 160, airshowPictureH = 120;
const int airshowPictureTolerance = 8;  // edges may fall a pixel either way between renderers
const double airshowPictureTime = 9.0;  // s into the show: in the pull of the loop, smoke on

// The screen device that keeps the frame in the back buffer for reading: no swap.
class AirshowPictureDevice : public WzSimScreenDevice {
public:
    void SwapBuffersLater(void) override {}
};

// One frame of the flight seen from behind and above the player's airplane at dist (the
// outside view's distance factor), read back.
KxBitmap DrawFromBehind(WzSimulation &sim, double dist)
{
    AirshowPictureDevice device;
    WzSimFrameDrawing drawing(sim, device);
    sim.GetViews().SetRelViewAttitude(KxAtt3(20.0 * M_PI / 180.0, -15.0 * M_PI / 180.0, 0.0));
    sim.GetViews().SetRelViewDist(dist);
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZOUTSIDEPLAYER3);
    sim.GetViews().DecideAllViewPoint(0.0);
    drawing.DrawAllScreen(WzFrameOptions());
    return ReadDrawnPixels(0, 0, airshowPictureW, airshowPictureH);
}

class AirshowPictureX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(airshowPictureTitle); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
};

TEST_F(AirshowPictureX11Test, DeltaLoopWithSmokeMatchesItsReference)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(3));
    f.Fly(airshowPictureTime);
    WzAirshowControl *pilot = f.LeaderPilot();
    ASSERT_NE(nullptr, pilot);
    ASSERT_EQ(1, pilot->loopPhase) << "in the loop";
    for (WzAirplane *air : f.Team()) {
        ASSERT_EQ(KXTRUE, air->Prop().GetSmokeButton()) << "the team smokes";
    }

    const KxBitmap drawn = DrawFromBehind(f.flight.Sim(), 9.0);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "airshow_deltaloop", airshowPictureTolerance));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

// The nine-ship diamond turning into the swan bend (acro type 35, seeded), 12 s into the
// show: the team banked in the turn, slots 5 to 9 smoking.
TEST_F(AirshowPictureX11Test, NineShipSwanBendMatchesItsReference)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(35));
    f.Fly(12.0);
    WzAirshowControl *pilot = f.LeaderPilot();
    ASSERT_NE(nullptr, pilot);
    ASSERT_EQ(1, pilot->changeOverPhase) << "in the turn";
    ASSERT_EQ(9u, f.Team().size());
    const KxBitmap drawn = DrawFromBehind(f.flight.Sim(), 70.0);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "airshow_swanbend", airshowPictureTolerance));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

// The fly-by of kind 2 (seeded) moved 1500 m short of the show centre and flown 5 s as the
// demonstration, recorded: the airliner leading the nine display jets, their smoke trails
// begun 1200 m out.
TEST_F(AirshowPictureX11Test, FlyByEscortSmokeMatchesItsReference)
{
    WzSeedRandom(5);
    DemoFlight demo;
    WzDemoModeInfo info(WZDEMOMODE_FLYBY);
    ASSERT_EQ(KXOK, demo.SetUpFlyBy(info, 2));
    WzAirplane *lead = info.formationPos[0];
    KxVec3 toCentre = info.refPoint - lead->GetPosition();
    toCentre.y = 0.0;
    const KxVec3 shift = toCentre - toCentre * (1500.0 / toCentre.GetLength());
    for (WzAirplane *air = demo.Sim().FindNextAirplane(nullptr); air != nullptr; air = demo.Sim().FindNextAirplane(air)) {
        air->Prop().SetPosition(air->GetPosition() + shift);
    }
    demo.Prepare(info);
    ASSERT_EQ(1, demo.Run(info, 5.0, KXTRUE));
    ASSERT_EQ(1, info.flyByStage) << "the first pass";
    for (WzAirplane *hawk : info.formationNeg) {
        if (hawk != nullptr) {
            ASSERT_EQ(KXTRUE, hawk->Prop().GetSmokeButton()) << "the escort smokes";
        }
    }
    ASSERT_EQ(lead, demo.Sim().GetPlayerAirplane());
    demo.Sim().GetConfig().drawShadow = KXFALSE;  // the shadows here differ with the frames the process drew before
    const KxBitmap drawn = DrawFromBehind(demo.Sim(), 4.0);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "flyby_escortsmoke", airshowPictureTolerance));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

}  // namespace
