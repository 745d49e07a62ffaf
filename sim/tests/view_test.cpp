#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/tests/simulation_support.h"

// The views of a flight: the names of the modes and the projection of a view in the window's
// drawing areas (headless: the window size set without a window).

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        subWindowManager = WzSubWindowManager();
    }
    void TearDown() override
    {
        subWindowManager = WzSubWindowManager();
        WzSetWindowSizeWithoutWindow(0, 0);
    }
    WzAirplane *BoardedJet(void)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        if (air != nullptr) {
            sim->SetPlayerAirplane(air, KXFALSE);
        }
        return air;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST(ViewModeNames, EveryModeHasItsNameAndOthersAreUnknown)
{
    const struct {
        int mode;
        const char *name;
    } cases[] = {
        {0, "WZCOCKPITVIEW"},     {16, "WZTOWERVIEW"},      {29, "WZGHOSTVIEW"}, {37, "WZADDITIONALAIRPLANEVIEW_CABIN"},
        {38, "Unknown_Viewmode"}, {-1, "Unknown_Viewmode"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(c.name, WzSimulation::ViewmodeToStr((WzSimulation::WZVIEWMODE)c.mode)) << c.mode;
    }
    for (int mode = 0; mode < WzSimulation::WZNUMVIEWMODE; ++mode) {
        EXPECT_EQ(mode, WzSimulation::StrToViewmode(WzSimulation::ViewmodeToStr((WzSimulation::WZVIEWMODE)mode))) << mode;
    }
}

TEST(ViewModeNames, NamesAreReadWholeInAnyCaseOfTheLetters)
{
    const struct {
        const char *text;
        int mode;
    } cases[] = {
        {"wztowerview", 16},  {"WzTowerView", 16}, {"wzadditionalairplaneview_cabin", 37},
        {"WZTOWERVIEW ", 0},  // a trailing blank is no match
        {" WZTOWERVIEW", 0},  {"WZTOWERVIE", 0},   {"", 0},
        {"WZCOCKPITVIEW", 0}, {"no such view", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.mode, WzSimulation::StrToViewmode(c.text)) << '"' << c.text << '"';
    }
    EXPECT_EQ(0, WzSimulation::StrToViewmode(nullptr));
}

TEST_F(ViewTest, ANewSimulationLooksFromTheCockpitWithItsStartValues)
{
    const WzSimulation::ActualViewMode &view = sim->GetMainWindowActualViewMode();
    EXPECT_EQ(WzSimulation::WZCOCKPITVIEW, view.viewMode);
    EXPECT_EQ(1.0, view.magnification);
    EXPECT_EQ(0.0, view.viewTargetDistance);
    EXPECT_EQ(KXFALSE, view.isInCloud);
    EXPECT_EQ(WzSimulation::WZCOCKPITVIEW, sim->GetMainWindowViewMode());
    EXPECT_EQ(WzSimulation::WZCOCKPITVIEW, sim->GetSubWindowViewMode(1));
    EXPECT_EQ(1.0, sim->GetZoom());
    EXPECT_EQ(2.0, sim->GetRelViewDist());
    EXPECT_NEAR(-20.0 * M_PI / 180.0, sim->GetRelViewAtt().p(), 1e-12);
    sim->SetSubWindowViewMode(1, WzSimulation::WZLOCKEDTARGETVIEW);
    EXPECT_EQ(WzSimulation::WZLOCKEDTARGETVIEW, sim->GetSubWindowViewMode(1));
    EXPECT_EQ(WzSimulation::WZCOCKPITVIEW, sim->GetSubWindowViewMode(0));
}

TEST_F(ViewTest, FlippingTheUserNameSwitchTwiceRestoresIt)
{
    EXPECT_EQ(KXTRUE, sim->GetShowUserNameMasterSwitch());
    sim->FlipShowUserNameMasterSwitch();
    EXPECT_EQ(KXFALSE, sim->GetShowUserNameMasterSwitch());
    sim->FlipShowUserNameMasterSwitch();
    EXPECT_EQ(KXTRUE, sim->GetShowUserNameMasterSwitch());
}

// One projection case: the boarded airplane's settings, the view, the zoom, and the
// expected centre, image-plane distance and field-of-view tangent.
struct ProjectionCase {
    const char *name;
    bool boarded;
    const char *airplaneCommand;  // sent to the boarded airplane's property; null for none
    KXBOOL simpleHud;
    WzSimulation::WZVIEWMODE mode;
    double magnification, zoom;
    int centerX, centerY;
    double distance, tangent;
};

TEST_F(ViewTest, ProjectionOfAViewIn800By600)
{
    const double d = 600.0 / 1.06066017 / 1.8;  // about 314 pixels
    const ProjectionCase cases[] = {
        {"outside view, nothing boarded", false, nullptr, KXFALSE, WzSimulation::WZANOTHERAIRPLANE, 1.0, 1.0, 400, 300, d, 400.0 / d},
        {"classic head-up display", true, nullptr, KXTRUE, WzSimulation::WZANOTHERAIRPLANE, 1.0, 1.0, 400, 400, d, 400.0 / d},
        {"zoom 2", false, nullptr, KXFALSE, WzSimulation::WZOUTSIDEPLAYER2, 1.0, 2.0, 400, 300, 2.0 * d, 200.0 / d},
        {"magnified 8 times", false, nullptr, KXFALSE, WzSimulation::WZTOWERVIEW, 8.0, 1.0, 400, 300, 8.0 * d, 50.0 / d},
        {"cockpit without a classic display: the screen centre", true, "SCRNCNTR 0.5 -0.5", KXFALSE, WzSimulation::WZCOCKPITVIEW, 1.0, 1.0, 600, 450, d,
         400.0 / d},
        {"cockpit, classic display hidden there: the type's screen centre a third down, truncated", true, "CKPITHUD FALSE", KXTRUE, WzSimulation::WZCOCKPITVIEW,
         1.0, 1.0, 400, 399, d, 400.0 / d},
        {"cockpit view without an airplane", false, nullptr, KXTRUE, WzSimulation::WZCOCKPITVIEW, 1.0, 1.0, 400, 300, d, 400.0 / d},
    };
    WzSetWindowSizeWithoutWindow(800, 600);
    for (const ProjectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        sim = fixture.MakeSimulation();
        if (c.boarded) {
            WzAirplane *air = BoardedJet();
            ASSERT_NE(nullptr, air);
            if (c.airplaneCommand != nullptr) {
                ASSERT_EQ(KXOK, air->Prop().SendCommand(c.airplaneCommand));
            }
        }
        sim->GetConfig().useSimpleHud = c.simpleHud;
        sim->SetZoom(c.zoom);
        WzSimulation::ActualViewMode view;
        view.viewMode = c.mode;
        view.magnification = c.magnification;
        WzProjection prj;
        sim->GetProjection(prj, view);
        EXPECT_EQ(c.centerX, prj.centerX);
        EXPECT_EQ(c.centerY, prj.centerY);
        EXPECT_NEAR(c.distance, prj.projectionPlaneDistance, 1e-9);
        EXPECT_NEAR(c.tangent, prj.halfFovTangent, 1e-12);
        EXPECT_EQ(0, prj.projectionMode);
        EXPECT_EQ(0.1, prj.nearZ);
        EXPECT_EQ(18000.0, prj.farZ);
        EXPECT_EQ(800, prj.viewportWidth);
        EXPECT_EQ(600, prj.viewportHeight);
        EXPECT_EQ(KXFALSE, prj.isMatrixCached);
    }
    EXPECT_NEAR(314.27, d, 0.01);
    EXPECT_NEAR(1.2728, 400.0 / d, 1e-4);
}

// The projection follows the drawing area that is selected: a sub window's square, or one
// half of a split main window (its centre in the half, the field of view over the taller side).
TEST_F(ViewTest, ProjectionInASubWindowAndInEachHalfOfASplitWindow)
{
    WzSetWindowSizeWithoutWindow(1000, 600);
    const double sub = 220.0 / 1.06066017 / 1.8, half = 600.0 / 1.06066017 / 1.8;
    const struct {
        const char *name;
        int subWindow;  // -1 the main window
        int splitHalf;  // -1 whole
        int width, height, centerX, centerY;
        double distance, tangent;
    } cases[] = {
        {"sub window 0", 0, -1, 220, 220, 110, 110, sub, 110.0 / sub},     {"sub window 1", 1, -1, 220, 220, 110, 110, sub, 110.0 / sub},
        {"left half", -1, 0, 500, 600, 250, 300, half, 300.0 / half},      {"right half", -1, 1, 500, 600, 250, 300, half, 300.0 / half},
        {"whole window", -1, -1, 1000, 600, 500, 300, half, 500.0 / half},
    };
    ASSERT_EQ(1, WzOpenSubWindow(0));
    ASSERT_EQ(1, WzOpenSubWindow(1));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WzSplitMainWindow(c.splitHalf >= 0 ? KXTRUE : KXFALSE);
        WzSetActiveSplitWindow(c.splitHalf >= 0 ? c.splitHalf : 0);
        if (c.subWindow >= 0) {
            ASSERT_EQ(1, WzSelectSubWindow(c.subWindow));
        } else {
            WzSelectMainWindow();
        }
        WzProjection prj;
        sim->GetProjection(prj, sim->GetSubWindowActualViewMode(c.subWindow >= 0 ? c.subWindow : 0));
        EXPECT_EQ(c.width, prj.viewportWidth);
        EXPECT_EQ(c.height, prj.viewportHeight);
        EXPECT_EQ(c.centerX, prj.centerX);
        EXPECT_EQ(c.centerY, prj.centerY);
        EXPECT_NEAR(c.distance, prj.projectionPlaneDistance, 1e-9);
        EXPECT_NEAR(c.tangent, prj.halfFovTangent, 1e-12);
    }
}

TEST_F(ViewTest, StandardProjectionOf640By480)
{
    WzSetWindowSizeWithoutWindow(640, 480);
    WzProjection prj;
    WzSimulation::GetStandardProjection(prj);
    EXPECT_NEAR(640.0 / 1.41421356, prj.projectionPlaneDistance, 1e-9);
    EXPECT_NEAR(452.5, prj.projectionPlaneDistance, 0.1);
    EXPECT_NEAR(0.7071, prj.halfFovTangent, 1e-4);
    EXPECT_EQ(20000.0, prj.farZ);
    EXPECT_EQ(0.1, prj.nearZ);
    EXPECT_EQ(320, prj.centerX);
    EXPECT_EQ(240, prj.centerY);
}

// The displays of the user's airplane in a view: the head-up display of its kind and the
// panel, less what the cockpit view or the additional viewpoint hides.
TEST_F(ViewTest, InstrumentSwitchOfTheUsersAirplane)
{
    const struct {
        const char *name;
        const char *airplaneCommand;
        KXBOOL simpleHud, noPanel;
        WzSimulation::WZVIEWMODE mode;
        unsigned int expected;
    } cases[] = {
        {"vector display outside", nullptr, KXFALSE, KXFALSE, WzSimulation::WZOUTSIDEPLAYER2, 4},
        {"classic display outside", nullptr, KXTRUE, KXFALSE, WzSimulation::WZOUTSIDEPLAYER2, 1},
        {"classic display in the cockpit", nullptr, KXTRUE, KXFALSE, WzSimulation::WZCOCKPITVIEW, 1},
        {"display hidden in the cockpit", "CKPITHUD FALSE", KXTRUE, KXFALSE, WzSimulation::WZCOCKPITVIEW, 0},
        {"a panel type without its panel object: the vector display", "INSTPANL panel.ist", KXTRUE, KXFALSE, WzSimulation::WZOUTSIDEPLAYER2, 4},
        {"panel type with no panel wanted: the display of its kind", "INSTPANL panel.ist", KXTRUE, KXTRUE, WzSimulation::WZOUTSIDEPLAYER2, 1},
        {"additional viewpoint without a display", "EXCAMERA \"Tail\" 0m 3m -12m 0deg 0deg 0deg OUTSIDE NOHUD", KXTRUE, KXFALSE,
         WzSimulation::WZADDITIONALAIRPLANEVIEW, 0},
    };
    EXPECT_EQ(0u, sim->GetInstrumentDrawSwitch(sim->GetMainWindowActualViewMode()));  // nothing boarded
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim = fixture.MakeSimulation();
        WzAirplane *air = BoardedJet();
        ASSERT_NE(nullptr, air);
        if (c.airplaneCommand != nullptr) {
            ASSERT_EQ(KXOK, air->Prop().SendCommand(c.airplaneCommand));
        }
        sim->GetConfig().useSimpleHud = c.simpleHud;
        sim->GetConfig().noInstrumentPanel = c.noPanel;
        sim->SetMainWindowViewMode(c.mode, air->GetNumAdditionalView() - 1);
        WzSimulation::ActualViewMode view;
        view.viewMode = c.mode;
        EXPECT_EQ(c.expected, sim->GetInstrumentDrawSwitch(view));
    }
}

}  // namespace
