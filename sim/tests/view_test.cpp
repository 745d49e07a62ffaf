#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"

// The views of a flight: the names of the modes, the projection of a view in the window's
// drawing areas (headless: the window size set without a window), the view functions and
// automatic changes, and the decision of every window's view once a step.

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
        WzSetKeyState(WZKEY_SHIFT, 0);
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
        EXPECT_STREQ(c.name, WzFlightViews::ViewmodeToStr((WzFlightViews::WZVIEWMODE)c.mode)) << c.mode;
    }
    for (int mode = 0; mode < WzFlightViews::WZNUMVIEWMODE; ++mode) {
        EXPECT_EQ(mode, WzFlightViews::StrToViewmode(WzFlightViews::ViewmodeToStr((WzFlightViews::WZVIEWMODE)mode))) << mode;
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
        EXPECT_EQ(c.mode, WzFlightViews::StrToViewmode(c.text)) << '"' << c.text << '"';
    }
    EXPECT_EQ(0, WzFlightViews::StrToViewmode(nullptr));
}

TEST_F(ViewTest, ANewSimulationLooksFromTheCockpitWithItsStartValues)
{
    const WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    EXPECT_EQ(WzFlightViews::WZCOCKPITVIEW, view.viewMode);
    EXPECT_EQ(1.0, view.magnification);
    EXPECT_EQ(0.0, view.viewTargetDistance);
    EXPECT_EQ(KXFALSE, view.isInCloud);
    EXPECT_EQ(WzFlightViews::WZCOCKPITVIEW, sim->GetViews().GetMainWindowViewMode());
    EXPECT_EQ(WzFlightViews::WZCOCKPITVIEW, sim->GetViews().GetSubWindowViewMode(1));
    EXPECT_EQ(1.0, sim->GetViews().GetZoom());
    EXPECT_EQ(2.0, sim->GetViews().GetRelViewDist());
    EXPECT_NEAR(-20.0 * M_PI / 180.0, sim->GetViews().GetRelViewAttitude().p(), 1e-12);
    sim->GetViews().SetSubWindowViewMode(1, WzFlightViews::WZLOCKEDTARGETVIEW);
    EXPECT_EQ(WzFlightViews::WZLOCKEDTARGETVIEW, sim->GetViews().GetSubWindowViewMode(1));
    EXPECT_EQ(WzFlightViews::WZCOCKPITVIEW, sim->GetViews().GetSubWindowViewMode(0));
}

TEST_F(ViewTest, FlippingTheUserNameSwitchTwiceRestoresIt)
{
    EXPECT_EQ(KXTRUE, sim->GetViews().GetShowUserNameMasterSwitch());
    sim->GetViews().FlipShowUserNameMasterSwitch();
    EXPECT_EQ(KXFALSE, sim->GetViews().GetShowUserNameMasterSwitch());
    sim->GetViews().FlipShowUserNameMasterSwitch();
    EXPECT_EQ(KXTRUE, sim->GetViews().GetShowUserNameMasterSwitch());
}

// One projection case: the boarded airplane's settings, the view, the zoom, and the
// expected centre, image-plane distance and field-of-view tangent.
struct ProjectionCase {
    const char *name;
    bool boarded;
    const char *airplaneCommand;  // sent to the boarded airplane's property; null for none
    KXBOOL simpleHud;
    WzFlightViews::WZVIEWMODE mode;
    double magnification, zoom;
    int centerX, centerY;
    double distance, tangent;
};

TEST_F(ViewTest, ProjectionOfAViewIn800By600)
{
    const double d = 600.0 / 1.06066017 / 1.8;  // about 314 pixels
    const ProjectionCase cases[] = {
        {"outside view, nothing boarded", false, nullptr, KXFALSE, WzFlightViews::WZANOTHERAIRPLANE, 1.0, 1.0, 400, 300, d, 400.0 / d},
        {"classic head-up display", true, nullptr, KXTRUE, WzFlightViews::WZANOTHERAIRPLANE, 1.0, 1.0, 400, 400, d, 400.0 / d},
        {"zoom 2", false, nullptr, KXFALSE, WzFlightViews::WZOUTSIDEPLAYER2, 1.0, 2.0, 400, 300, 2.0 * d, 200.0 / d},
        {"magnified 8 times", false, nullptr, KXFALSE, WzFlightViews::WZTOWERVIEW, 8.0, 1.0, 400, 300, 8.0 * d, 50.0 / d},
        {"cockpit without a classic display: the screen centre", true, "SCRNCNTR 0.5 -0.5", KXFALSE, WzFlightViews::WZCOCKPITVIEW, 1.0, 1.0, 600, 450, d,
         400.0 / d},
        {"cockpit, classic display hidden there: the type's screen centre a third down, truncated", true, "CKPITHUD FALSE", KXTRUE,
         WzFlightViews::WZCOCKPITVIEW, 1.0, 1.0, 400, 399, d, 400.0 / d},
        {"cockpit view without an airplane", false, nullptr, KXTRUE, WzFlightViews::WZCOCKPITVIEW, 1.0, 1.0, 400, 300, d, 400.0 / d},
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
        sim->GetViews().SetZoom(c.zoom);
        WzFlightViews::ActualViewMode view;
        view.viewMode = c.mode;
        view.magnification = c.magnification;
        WzProjection prj;
        sim->GetViews().GetProjection(prj, view);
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
        sim->GetViews().GetProjection(prj, sim->GetViews().GetSubWindowActualViewMode(c.subWindow >= 0 ? c.subWindow : 0));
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
    WzFlightViews::GetStandardProjection(prj);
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
        WzFlightViews::WZVIEWMODE mode;
        unsigned int expected;
    } cases[] = {
        {"vector display outside", nullptr, KXFALSE, KXFALSE, WzFlightViews::WZOUTSIDEPLAYER2, 4},
        {"classic display outside", nullptr, KXTRUE, KXFALSE, WzFlightViews::WZOUTSIDEPLAYER2, 1},
        {"classic display in the cockpit", nullptr, KXTRUE, KXFALSE, WzFlightViews::WZCOCKPITVIEW, 1},
        {"display hidden in the cockpit", "CKPITHUD FALSE", KXTRUE, KXFALSE, WzFlightViews::WZCOCKPITVIEW, 0},
        {"a panel type without its panel object: the vector display", "INSTPANL panel.ist", KXTRUE, KXFALSE, WzFlightViews::WZOUTSIDEPLAYER2, 4},
        {"panel type with no panel wanted: the display of its kind", "INSTPANL panel.ist", KXTRUE, KXTRUE, WzFlightViews::WZOUTSIDEPLAYER2, 1},
        {"additional viewpoint without a display", "EXCAMERA \"Tail\" 0m 3m -12m 0deg 0deg 0deg OUTSIDE NOHUD", KXTRUE, KXFALSE,
         WzFlightViews::WZADDITIONALAIRPLANEVIEW, 0},
    };
    EXPECT_EQ(0u, sim->GetViews().GetInstrumentDrawSwitch(sim->GetViews().GetMainWindowActualViewMode()));  // nothing boarded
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
        sim->GetViews().SetMainWindowViewMode(c.mode, air->GetNumAdditionalView() - 1);
        WzFlightViews::ActualViewMode view;
        view.viewMode = c.mode;
        EXPECT_EQ(c.expected, sim->GetViews().GetInstrumentDrawSwitch(view));
    }
}

using Mode = WzFlightViews::WZVIEWMODE;

// A flight of three jets 100 m apart along x at 1000 m, the user in the first.
class ViewSelectionTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        sim = fixture.MakeSimulation(3, 0);
        for (WzAirplane *air = sim->FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
            jet.push_back(air);
        }
        ASSERT_EQ(3u, jet.size());
        sim->SetPlayerAirplane(jet[0], KXFALSE);
    }
    void Press(WZBUTTONFUNCTION fnc, bool shift = false, WZUSERCONTROL control = WZUSERCONTROL_FULL)
    {
        WzSetKeyState(WZKEY_SHIFT, shift ? 1 : 0);
        sim->GetViews().ViewingControl(fnc, control);
        WzSetKeyState(WZKEY_SHIFT, 0);
    }
    // A field with tower viewpoints (regions of id 10) centred at (0, 0, z) for each z.
    void PlaceFieldWithTowers(std::initializer_list<double> z)
    {
        std::string items;
        for (double at : z) {
            items += "RGN\nARE -1 " + std::to_string(at - 1.0) + " 1 " + std::to_string(at + 1.0) + "\nID 10\nEND\n";
        }
        ASSERT_EQ(KXOK, fixture.LoadScenery(towerScenery, "towers.fld", FlatFieldText(items.c_str())));
        WzField fld;
        fld.SetField(&towerScenery);
        KxRecordingOutput quiet;
        sim->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    }
    void TearDown() override
    {
        sim.reset();  // before the field's scenery
        ViewTest::TearDown();
    }

    std::vector<WzAirplane *> jet;
    KxScenery towerScenery;
};

TEST_F(ViewSelectionTest, CockpitCycleThroughTheAdditionalViewpointsAndTheBombingView)
{
    ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand("EXCAMERA \"Wing\" 3m 1m 0m 0deg 0deg 0deg INSIDE"));
    ASSERT_EQ(KXOK, jet[0]->SendCommand("UNLOADWP"));
    ASSERT_EQ(KXOK, jet[0]->SendCommand("LOADWEPN B500 2"));
    ASSERT_EQ(2, jet[0]->GetNumAdditionalView());
    ASSERT_EQ(KXTRUE, jet[0]->Prop().FreeFallBombIsLoaded());
    const std::pair<Mode, int> forward[] = {
        {Mode::WZADDITIONALAIRPLANEVIEW, 0}, {Mode::WZADDITIONALAIRPLANEVIEW, 1}, {Mode::WZBOMBINGVIEW, 0}, {Mode::WZCOCKPITVIEW, 0}};
    for (const auto &step : forward) {
        Press(WZBUTTONFUNCTION_COCKPITVIEW);
        EXPECT_EQ(step.first, sim->GetViews().GetMainWindowViewMode());
        EXPECT_EQ(step.second, sim->GetViews().GetMainWindowViewIndex());
    }
    const std::pair<Mode, int> backward[] = {
        {Mode::WZBOMBINGVIEW, 0}, {Mode::WZADDITIONALAIRPLANEVIEW, 1}, {Mode::WZADDITIONALAIRPLANEVIEW, 0}, {Mode::WZCOCKPITVIEW, 0}};
    for (const auto &step : backward) {
        Press(WZBUTTONFUNCTION_COCKPITVIEW, true);
        EXPECT_EQ(step.first, sim->GetViews().GetMainWindowViewMode());
        EXPECT_EQ(step.second, sim->GetViews().GetMainWindowViewIndex());
    }
    sim->GetViews().SetMainWindowViewMode(Mode::WZANOTHERAIRPLANE);
    Press(WZBUTTONFUNCTION_COCKPITVIEW);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetMainWindowViewMode());  // not in the cycle: back to the cockpit
}

// One view function pressed in a mode: the mode after it.
TEST_F(ViewSelectionTest, ViewFunctionsChangeTheSelectedMode)
{
    const struct {
        WZBUTTONFUNCTION fnc;
        Mode before, after;
    } cases[] = {
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZCOCKPITVIEW, Mode::WZOUTSIDEPLAYERPLANE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZOUTSIDEPLAYERPLANE, Mode::WZFIXEDPOINTPLAYERPLANE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZFIXEDPOINTPLAYERPLANE, Mode::WZVARIABLEPOINTPLAYERPLANE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZVARIABLEPOINTPLAYERPLANE, Mode::WZFROMTOPOFPLAYERPLANE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZFROMTOPOFPLAYERPLANE, Mode::WZPLAYERPLANEFROMSIDE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW, Mode::WZPLAYERPLANEFROMSIDE, Mode::WZOUTSIDEPLAYERPLANE},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW2, Mode::WZCOCKPITVIEW, Mode::WZOUTSIDEPLAYER2},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW2, Mode::WZOUTSIDEPLAYER2, Mode::WZOUTSIDEPLAYER3},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW3, Mode::WZOUTSIDEPLAYER3, Mode::WZOUTSIDEPLAYER2},
        {WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW3, Mode::WZTOWERVIEW, Mode::WZOUTSIDEPLAYER2},
        {WZBUTTONFUNCTION_WEAPONVIEW, Mode::WZCOCKPITVIEW, Mode::WZMISSILEVIEW},
        {WZBUTTONFUNCTION_GHOSTVIEW, Mode::WZOUTSIDEPLAYER2, Mode::WZGHOSTVIEW},
        {WZBUTTONFUNCTION_CONTROLTOWERVIEW, Mode::WZCOCKPITVIEW, Mode::WZCOCKPITVIEW},  // a field without towers
        {WZBUTTONFUNCTION_ILSVIEW, Mode::WZOUTSIDEPLAYER2, Mode::WZOUTSIDEPLAYER2},     // no carriers
        {WZBUTTONFUNCTION_SWITCHVIEWTARGET, Mode::WZOUTSIDEPLAYER3, Mode::WZOUTSIDEPLAYER3},
        {WZBUTTONFUNCTION_FIREGUN, Mode::WZOUTSIDEPLAYER3, Mode::WZOUTSIDEPLAYER3},  // not a view function
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(WzFlightViews::ViewmodeToStr(c.before)) + " function " + std::to_string((int)c.fnc));
        sim->GetViews().SetMainWindowViewMode(c.before);
        sim->GetViews().SetRelViewAttitude(KxAtt3(0.1, -0.2, 0.3));
        Press(c.fnc);
        EXPECT_EQ(c.after, sim->GetViews().GetMainWindowViewMode());
    }

    // Entering the free outside views levels them and follows the user's airplane.
    sim->GetViews().SetMainWindowViewMode(Mode::WZCOCKPITVIEW);
    sim->GetViews().SetViewTargetAirplane(jet[2]);
    Press(WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW2);
    EXPECT_EQ(0.0, sim->GetViews().GetRelViewAttitude().b());
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());
    Press(WZBUTTONFUNCTION_GHOSTVIEW);
    EXPECT_EQ(0.0, sim->GetViews().GetGhostViewSpeed());

    // Without an airplane of the user the outside-player views do nothing.
    sim->SetPlayerAirplane(nullptr, KXFALSE);
    sim->GetViews().SetMainWindowViewMode(Mode::WZCOCKPITVIEW);
    Press(WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetMainWindowViewMode());
}

TEST_F(ViewSelectionTest, ZoomStopsOnceBeyondItsLimits)
{
    const struct {
        WZBUTTONFUNCTION fnc;
        double before, after;
    } cases[] = {
        {WZBUTTONFUNCTION_VIEWZOOM, 11.5, 11.5 * 1.1},  // the test comes before the step
        {WZBUTTONFUNCTION_VIEWZOOM, 11.5 * 1.1, 11.5 * 1.1}, {WZBUTTONFUNCTION_VIEWZOOM, 1.0, 1.1}, {WZBUTTONFUNCTION_VIEWMOOZ, 1.05, 1.05 / 1.1},
        {WZBUTTONFUNCTION_VIEWMOOZ, 1.05 / 1.1, 1.05 / 1.1}, {WZBUTTONFUNCTION_VIEWMOOZ, 1.0, 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        sim->GetViews().SetZoom(c.before);
        Press(c.fnc);
        EXPECT_DOUBLE_EQ(c.after, sim->GetViews().GetZoom());
    }
}

// The computer airplane view steps through the registry past the user's airplane, with
// Shift backward; from another mode it starts at the first (or the last).
TEST_F(ViewSelectionTest, ComputerAirplaneViewStepsPastTheUser)
{
    const struct {
        bool shift;
        int target;
    } presses[] = {{false, 0}, {false, 1}, {false, 2}, {false, 1}, {true, 2}, {true, 1}, {true, 2}};
    for (const auto &p : presses) {
        Press(WZBUTTONFUNCTION_COMPUTERAIRPLANEVIEW, p.shift);
        EXPECT_EQ(Mode::WZANOTHERAIRPLANE, sim->GetViews().GetMainWindowViewMode());
        EXPECT_EQ(jet[p.target], sim->GetViews().GetViewTargetAirplane()) << p.target;
    }
    sim->GetViews().SetMainWindowViewMode(Mode::WZCOCKPITVIEW);
    Press(WZBUTTONFUNCTION_COMPUTERAIRPLANEVIEW, true);
    EXPECT_EQ(jet[2], sim->GetViews().GetViewTargetAirplane());
}

// The tower cycle steps through the towers nearest the watched airplane first, with Shift
// backward, and wraps.
TEST_F(ViewSelectionTest, ControlTowerViewCyclesByDistance)
{
    PlaceFieldWithTowers({1500.0, 200.0, -500.0});  // indices 0, 1, 2; from the user: 1, 2, 0
    ASSERT_EQ(3, sim->GetNumTowerView());
    const struct {
        bool shift;
        int tower;
    } presses[] = {{false, 1}, {false, 2}, {false, 0}, {false, 1}, {true, 0}, {true, 2}};
    for (const auto &p : presses) {
        Press(WZBUTTONFUNCTION_CONTROLTOWERVIEW, p.shift);
        EXPECT_EQ(Mode::WZTOWERVIEW, sim->GetViews().GetMainWindowViewMode());
        EXPECT_EQ(p.tower, sim->GetViews().GetTowerViewId());
        EXPECT_NEAR(sim->GetTowerView(p.tower).z, sim->GetViews().GetTowerViewPosition().z, 1e-9);
    }
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());
}

// The carrier cycle offers the carriers that serve as viewpoints; from the tower view it
// starts at the nearest, since a tower's key cannot match a carrier.
TEST_F(ViewSelectionTest, IlsViewFromTheTowerViewGoesToTheNearestCarrier)
{
    std::string carrier = KxTestReadFile(KX_SOURCE_DIR "/vehicle/tests/data/carrier/testcarrier.car");
    const size_t at = carrier.find("VIEWPOINT FALSE");
    ASSERT_NE(std::string::npos, at);
    carrier.replace(at, 15, "VIEWPOINT TRUE");
    fixture.Dirs().Write("prog/carrier/testcarrier.car", carrier);
    WzGround *far = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(0.0, 0.0, 3000.0));
    WzGround *nearer = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(0.0, 0.0, -1000.0));
    ASSERT_TRUE(far != nullptr && nearer != nullptr);
    ASSERT_EQ(2, sim->GetViews().MakeAvailableILSView().GetN());

    sim->GetViews().SetMainWindowViewMode(Mode::WZTOWERVIEW);
    Press(WZBUTTONFUNCTION_ILSVIEW);
    EXPECT_EQ(Mode::WZCARRIERVIEW, sim->GetViews().GetMainWindowViewMode());
    EXPECT_EQ(nearer, sim->GetViews().GetViewReferenceObject());
    Press(WZBUTTONFUNCTION_ILSVIEW);
    EXPECT_EQ(far, sim->GetViews().GetViewReferenceObject());
    Press(WZBUTTONFUNCTION_ILSVIEW, true);
    EXPECT_EQ(nearer, sim->GetViews().GetViewReferenceObject());
}

TEST_F(ViewSelectionTest, ChangeAirplaneOnlyWhileWatching)
{
    Press(WZBUTTONFUNCTION_CHANGEAIRPLANE);
    EXPECT_EQ(jet[0], sim->GetPlayerAirplane());  // a regular flight

    jet[1]->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    Press(WZBUTTONFUNCTION_CHANGEAIRPLANE, false, WZUSERCONTROL_VIEWONLY);
    EXPECT_EQ(jet[2], sim->GetPlayerAirplane());  // the dead one passed over
    Press(WZBUTTONFUNCTION_CHANGEAIRPLANE, false, WZUSERCONTROL_VIEWONLY);
    EXPECT_EQ(jet[0], sim->GetPlayerAirplane());  // round the list

    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE);
    Press(WZBUTTONFUNCTION_CHANGEAIRPLANE, false, WZUSERCONTROL_VIEWONLY);
    EXPECT_EQ(jet[0], sim->GetPlayerAirplane());
    ASSERT_EQ(1u, ShownTimedMessages(*sim).size());
    EXPECT_EQ(L"The server does not allow third airplane view.", ShownTimedMessages(*sim)[0]);

    // A replay of recorded airplanes allows it in any mode.
    for (WzAirplane *air : jet) {
        air->isPlayingRecord = KXTRUE;
    }
    jet[1]->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
    Press(WZBUTTONFUNCTION_CHANGEAIRPLANE);
    EXPECT_EQ(jet[1], sim->GetPlayerAirplane());
}

TEST_F(ViewSelectionTest, SwitchViewTargetFromADeadTargetGoesToTheNearestLivingAirplane)
{
    sim->GetViews().SetViewTargetAirplane(jet[2]);
    jet[2]->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    Press(WZBUTTONFUNCTION_SWITCHVIEWTARGET);
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());  // the user's own is the nearest
    Press(WZBUTTONFUNCTION_SWITCHVIEWTARGET);
    EXPECT_EQ(jet[1], sim->GetViews().GetViewTargetAirplane());
    Press(WZBUTTONFUNCTION_SWITCHVIEWTARGET);
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());  // wrapped past the dead one
    Press(WZBUTTONFUNCTION_SWITCHVIEWTARGET, true);
    EXPECT_EQ(jet[1], sim->GetViews().GetViewTargetAirplane());

    const KxArray<const WzAirplane *> others = sim->GetViews().MakeAvailableViewTargetAirplane(KXFALSE);
    ASSERT_EQ(1, others.GetN());
    EXPECT_EQ(jet[1], others[0]);
}

TEST_F(ViewSelectionTest, OtherAirplanesAreForbiddenOnlyWithTheSwitchOutsideAReplay)
{
    EXPECT_EQ(KXFALSE, sim->GetViews().CheckNoExtAirView());
    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE);
    EXPECT_EQ(KXTRUE, sim->GetViews().CheckNoExtAirView());
    jet[0]->isPlayingRecord = jet[1]->isPlayingRecord = KXTRUE;
    EXPECT_EQ(KXTRUE, sim->GetViews().CheckNoExtAirView());  // one airplane still flies live
    jet[2]->isPlayingRecord = KXTRUE;
    EXPECT_EQ(KXFALSE, sim->GetViews().CheckNoExtAirView());

    sim = fixture.MakeSimulation();
    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE);
    EXPECT_EQ(KXTRUE, sim->GetViews().CheckNoExtAirView());  // no airplane at all
}

// The automatic changes of one step: the automatic view position, the targets of the views
// that need one, and the turning of the orbiting views at 15 degrees a second.
TEST_F(ViewSelectionTest, AutomaticViewChanges)
{
    const double g = 0.5 * M_PI / 12.0;  // half a second
    const struct {
        const char *name;
        Mode mode;
        KxVec3 autoBefore, autoAfter;
        KxAtt3 relBefore, relAfter;
    } cases[] = {
        {"mode 3 leaves an eye 250 m away", Mode::WZVARIABLEPOINTPLAYERPLANE, KxVec3(250.0, 1000.0, 0.0), KxVec3(250.0, 1000.0, 0.0), KxAtt3(), KxAtt3()},
        {"mode 3 pulls an eye 400 m away to 300 m", Mode::WZVARIABLEPOINTPLAYERPLANE, KxVec3(0.0, 1000.0, -400.0), KxVec3(0.0, 1000.0, -300.0), KxAtt3(),
         KxAtt3()},
        {"mode 1 leaves an eye within 2 km", Mode::WZOUTSIDEPLAYERPLANE, KxVec3(0.0, 1000.0, 1999.0), KxVec3(0.0, 1000.0, 1999.0), KxAtt3(), KxAtt3()},
        {"mode 2 moves an eye 2 km away ahead of the airplane", Mode::WZFIXEDPOINTPLAYERPLANE, KxVec3(0.0, 1000.0, -2000.0), KxVec3(20.0, 1005.0, 500.0),
         KxAtt3(), KxAtt3()},
        {"vertical orbit noses up backward", Mode::WZVERTICALORBITINGVIEW, KxVec3(), KxVec3(), KxAtt3(), KxAtt3(0.0, -g, 0.0)},
        {"horizontal orbit yaws left", Mode::WZHORIZONTALORBITINGVIEW, KxVec3(), KxVec3(), KxAtt3(), KxAtt3(g, 0.0, 0.0)},
        {"turn view raises the heading", Mode::WZTURNVIEW, KxVec3(), KxVec3(), KxAtt3(0.3, -0.2, 0.1), KxAtt3(0.3 + g, -0.2, 0.1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim->GetViews().SetAutoViewPosition(c.autoBefore);
        sim->GetViews().SetRelViewAttitude(c.relBefore);
        sim->GetViews().SimAutoViewChange(c.mode, 0.5);
        EXPECT_NEAR(c.autoAfter.x, sim->GetViews().GetAutoViewPosition().x, 1e-9);
        EXPECT_NEAR(c.autoAfter.y, sim->GetViews().GetAutoViewPosition().y, 1e-9);
        EXPECT_NEAR(c.autoAfter.z, sim->GetViews().GetAutoViewPosition().z, 1e-9);
        EXPECT_NEAR(c.relAfter.h(), sim->GetViews().GetRelViewAttitude().h(), 1e-9);
        EXPECT_NEAR(c.relAfter.p(), sim->GetViews().GetRelViewAttitude().p(), 1e-9);
        EXPECT_NEAR(c.relAfter.b(), sim->GetViews().GetRelViewAttitude().b(), 1e-9);
    }

    // Mode 5 leaves the user's own airplane for the next living one; tower views take the first.
    sim->GetViews().SetViewTargetAirplane(jet[0]);
    jet[1]->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    sim->GetViews().SimAutoViewChange(Mode::WZANOTHERAIRPLANE, 0.5);
    EXPECT_EQ(jet[2], sim->GetViews().GetViewTargetAirplane());
    sim->GetViews().SetViewTargetAirplane(nullptr);
    sim->GetViews().SimAutoViewChange(Mode::WZTOWERVIEW, 0.5);
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());

    // The spot view banks with its target by half when looking along its course.
    jet[2]->Prop().SetPositionAndAttitude(jet[2]->GetPosition(), KxAtt3(0.0, 0.0, 0.4));
    sim->GetViews().SetViewTargetAirplane(jet[2]);
    sim->GetViews().SetRelViewAttitude(KxAtt3());
    sim->GetViews().SimAutoViewChange(Mode::WZSPOTPLANEVIEW, 0.5);
    EXPECT_NEAR(0.2, sim->GetViews().GetRelViewAttitude().b(), 1e-12);
}

// The view matrix takes the eye to the origin, the look direction to +z and the up vector
// to +y, whatever the attitude.
TEST_F(ViewSelectionTest, ViewMatrixLooksAlongTheViewAttitude)
{
    ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand("COCKPITA 0deg 0deg 0deg"));
    jet[0]->Prop().SetPositionAndAttitude(KxVec3(10.0, 1000.0, -20.0), KxAtt3(0.3, 0.2, 0.1));
    WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    KxVec3 origin, ahead, above;
    view.viewMatrix.Mul(origin, view.viewPoint, 1.0);
    view.viewMatrix.Mul(ahead, view.viewAttitude.GetForwardVector(), 0.0);
    view.viewMatrix.Mul(above, view.viewAttitude.GetUpVector(), 0.0);
    EXPECT_NEAR(0.0, origin.GetLength(), 1e-9);
    EXPECT_NEAR(1.0, ahead.z, 1e-12);
    EXPECT_NEAR(1.0, above.y, 1e-12);
}

TEST(ShadowCascades, TheNearestFollowsTheViewTargetDistance)
{
    const struct {
        int cascade;
        double t, a, n, b;
    } cases[] = {
        {0, 0.0, 30.0, 900.0, 300.0},      {0, 29.0, 30.0, 900.0, 300.0},      {0, 100.0, 100.0, 3000.0, 1000.0}, {0, 200.0, 200.0, 6000.0, 2000.0},
        {0, 500.0, 200.0, 6000.0, 2000.0}, {1, 100.0, 1500.0, 5250.0, 1750.0}, {2, 0.0, 12000.0, 7200.0, 2400.0},
    };
    for (const auto &c : cases) {
        const WzFlightViews::ShadowCascade s = WzFlightViews::GetShadowCascade(c.cascade, c.t);
        EXPECT_EQ(c.a, s.halfSize) << c.cascade << " " << c.t;
        EXPECT_EQ(c.n, s.depth) << c.cascade << " " << c.t;
        EXPECT_EQ(c.b, s.backOff) << c.cascade << " " << c.t;
    }
}

// The light from straight above (also for a zero direction) and a view looking level along
// +z: the light looks straight down with up +z, and cascade 1 is centred 1500 m ahead and
// 1750 m up, backed off by a further margin of an eighth of its half size; each cascade's
// square spans twice its half size and its depth, with that margin on every side.
TEST_F(ViewSelectionTest, ShadowCascadesOfALevelViewUnderTheSun)
{
    ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand("COCKPITA 0deg 0deg 0deg"));
    for (const KxVec3 &light : {KxVec3(0.0, 1.0, 0.0), KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 5.0, 0.0)}) {
        SCOPED_TRACE(std::to_string(light.y));
        sim->GetConfig().lightSourceDirection = light;
        WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
        view.viewTargetDistance = 100.0;
        sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
        const KxVec3 e = view.viewPoint;
        const KxVec3 centre[3] = {e + KxVec3(0.0, 1012.5, 100.0), e + KxVec3(0.0, 1937.5, 1500.0), e + KxVec3(0.0, 3900.0, 12000.0)};
        const double a[3] = {112.5, 1687.5, 13500.0}, n[3] = {3025.0, 5625.0, 10200.0};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            KxVec3 c, down, edge;
            view.shadowView[i].Mul(c, centre[i], 1.0);
            view.shadowView[i].Mul(down, KxVec3(0.0, -1.0, 0.0), 0.0);
            EXPECT_NEAR(0.0, c.GetLength(), 1e-6);
            EXPECT_NEAR(1.0, down.z, 1e-12);
            view.shadowProjection[i].Mul(edge, KxVec3(a[i], -a[i], -n[i]), 1.0);
            EXPECT_NEAR(1.0, edge.x, 1e-9);
            EXPECT_NEAR(-1.0, edge.y, 1e-9);
            EXPECT_NEAR(1.0, edge.z, 1e-9);
        }
    }
}

// The cascades' squares turn with the light alone: whichever way the view looks (level,
// turned, banked, or straight down along the light), each map's axes in the world are the
// same, so that a map that still covers its casters after the view turned holds them as it
// did; the light's forward axis stays the way to the ground.
TEST_F(ViewSelectionTest, ShadowCascadesTurnWithTheLightNotTheView)
{
    sim->GetConfig().lightSourceDirection = KxVec3(0.3, 1.0, 0.2);
    const char *const looks[] = {"COCKPITA 0deg 0deg 0deg", "COCKPITA 70deg 0deg 0deg", "COCKPITA 0deg -89deg 0deg", "COCKPITA 20deg 10deg 60deg"};
    WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    KxVec3 firstAxes[3];
    for (const char *look : looks) {
        SCOPED_TRACE(look);
        ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand(look));
        sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
        for (int i = 0; i < 3; ++i) {
            KxVec3 x, down;
            view.shadowView[i].Mul(x, KxVec3(1.0, 0.0, 0.0), 0.0);
            view.shadowView[i].Mul(down, KxVec3(0.0, -1.0, 0.0), 0.0);
            EXPECT_LT(0.5, down.z) << i;
            if (look == looks[0]) {
                firstAxes[i] = x;
            }
            EXPECT_NEAR(0.0, (x - firstAxes[i]).GetLength(), 1e-12) << i;
        }
    }
}

// A cascade's square stays where it was placed while the eye it wants lies within its margin
// (an eighth of the half size: 12.5 m for cascade 0 at a view target 100 m away, 187.5 m for
// cascade 1), across the light and along it, so that its map is kept; beyond the margin, or
// for another light, it is placed again at the eye the view wants then. Each step starts
// from a square placed at the jet's first place.
TEST_F(ViewSelectionTest, ShadowSquaresStayWhileTheEyeMovesWithinTheirMargin)
{
    ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand("COCKPITA 0deg 0deg 0deg"));
    const KxVec3 start = jet[0]->GetPosition();
    const KxAtt3 level = jet[0]->GetAttitude();
    const struct {
        KxVec3 move;
        double lightX;
        bool keeps0, keeps1;
    } cases[] = {
        {KxVec3(0.0, 0.0, 0.0), 0.0, true, true},     {KxVec3(12.0, 0.0, 0.0), 0.0, true, true},   {KxVec3(0.0, 12.0, -12.0), 0.0, true, true},
        {KxVec3(13.0, 0.0, 0.0), 0.0, false, true},   {KxVec3(0.0, -13.0, 0.0), 0.0, false, true}, {KxVec3(0.0, 0.0, 180.0), 0.0, false, true},
        {KxVec3(190.0, 0.0, 0.0), 0.0, false, false}, {KxVec3(0.0, 0.0, 0.0), 0.1, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move.x << " " << c.move.y << " " << c.move.z << " light " << c.lightX);
        WzFlightViews::ActualViewMode view;
        view.viewTargetDistance = 100.0;
        sim->GetConfig().lightSourceDirection = KxVec3(0.0, 1.0, 0.0);
        jet[0]->Prop().SetPositionAndAttitude(start, level);
        sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
        const WzFlightViews::ActualViewMode placed = view;
        sim->GetConfig().lightSourceDirection = KxVec3(c.lightX, 1.0, 0.0);
        jet[0]->Prop().SetPositionAndAttitude(start + c.move, level);
        sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
        const bool keeps[2] = {c.keeps0, c.keeps1};
        for (int i = 0; i < 2; ++i) {
            const bool same = memcmp(placed.shadowView[i].GetArray(), view.shadowView[i].GetArray(), sizeof(double) * 16) == 0;
            EXPECT_EQ(keeps[i], same) << "cascade " << i;
            if (!same) {
                WzFlightViews::ActualViewMode fresh;
                fresh.viewTargetDistance = 100.0;
                sim->GetViews().SimDecideViewpointAndCheckIsInCloud(fresh, Mode::WZCOCKPITVIEW);
                EXPECT_EQ(0, memcmp(fresh.shadowView[i].GetArray(), view.shadowView[i].GetArray(), sizeof(double) * 16)) << "cascade " << i;
            }
            EXPECT_EQ(0, memcmp(placed.shadowProjection[i].GetArray(), view.shadowProjection[i].GetArray(), sizeof(double) * 16)) << "cascade " << i;
        }
    }
}

// A cascade's square that the eye leaves across the light while it stays within the margin
// along it moves across alone: under a light slanted east, 300 m east moves the eye 268 m
// across the light and 134 m along it, beyond cascade 1's margin of 187.5 m across and
// within it along; the square then lies across the light where one placed afresh lies, and
// along it where it lay, so that its map keeps its depths.
TEST_F(ViewSelectionTest, AShadowSquareLeftAcrossTheLightMovesAcrossAlone)
{
    ASSERT_EQ(KXOK, jet[0]->Prop().SendCommand("COCKPITA 0deg 0deg 0deg"));
    sim->GetConfig().lightSourceDirection = KxVec3(0.5, 1.0, 0.0);
    const KxVec3 start = jet[0]->GetPosition();
    WzFlightViews::ActualViewMode view, fresh;
    view.viewTargetDistance = fresh.viewTargetDistance = 100.0;
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    const WzFlightViews::ActualViewMode placed = view;
    jet[0]->Prop().SetPosition(start + KxVec3(300.0, 0.0, 0.0));
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(fresh, Mode::WZCOCKPITVIEW);
    const double *moved = view.shadowView[1].GetArray(), *kept = placed.shadowView[1].GetArray(), *anew = fresh.shadowView[1].GetArray();
    EXPECT_NEAR(anew[3], moved[3], 1e-6) << "across, as placed afresh";
    EXPECT_NEAR(anew[7], moved[7], 1e-6);
    EXPECT_GT(fabs(anew[3] - kept[3]) + fabs(anew[7] - kept[7]), 187.5) << "moved across";
    EXPECT_NEAR(kept[11], moved[11], 1e-6) << "along the light, where it lay";
    EXPECT_NEAR(134.2, fabs(anew[11] - kept[11]), 0.1) << "where one placed afresh does not lie";
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_EQ(kept[k], moved[k]) << "turned as before, element " << k;
    }
}

TEST_F(ViewSelectionTest, AnEyeInACloudLayerSees100Metres)
{
    WzWeatherCloudLayer layer;
    layer.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
    layer.base = 900.0;
    layer.top = 1100.0;
    sim->GetFlightEnvironment().GetWeather().AddCloudLayer(layer);
    ASSERT_EQ(KXOK, sim->GetFlightEnvironment().GetWeather().SetFogVisibility(5000.0));
    WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    EXPECT_EQ(KXTRUE, view.isInCloud);
    EXPECT_EQ(100.0, view.fogVisibility);

    layer.base = 2000.0;
    layer.top = 3000.0;
    sim->GetFlightEnvironment().GetWeather().SetCloudLayer(1, &layer);
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    EXPECT_EQ(KXFALSE, view.isInCloud);
    EXPECT_EQ(5000.0, view.fogVisibility);
}

TEST_F(ViewSelectionTest, AnEyeInASolidCloudSees100Metres)
{
    ASSERT_EQ(KXOK, sim->GetFlightEnvironment().GetWeather().SetFogVisibility(5000.0));
    WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    ASSERT_EQ(KXFALSE, view.isInCloud);
    const KxVec3 eye = view.viewPoint;

    // A cloud 600 m across round the eye, from 200 m below it to 200 m above.
    KxRecordingOutput output;
    sim->GetFlightEnvironment().MakeSolidCloud(1, eye, 0.0, 1000.0, eye.y - 200.0, eye.y + 200.0);
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    EXPECT_EQ(KXTRUE, view.isInCloud);
    EXPECT_EQ(100.0, view.fogVisibility);

    // A cloud far off changes nothing.
    sim->GetFlightEnvironment().GetSolidClouds().CleanUp();
    sim->GetFlightEnvironment().MakeSolidCloud(1, eye + KxVec3(5000.0, 0.0, 0.0), 0.0, 1000.0, eye.y - 200.0, eye.y + 200.0);
    sim->GetViews().SimDecideViewpointAndCheckIsInCloud(view, Mode::WZCOCKPITVIEW);
    EXPECT_EQ(KXFALSE, view.isInCloud);
    EXPECT_EQ(5000.0, view.fogVisibility);
}

// The step's decision: the main window, its automatic change (after the views were decided,
// so it shows in the next step), and the open sub windows only.
TEST_F(ViewSelectionTest, DecisionOfEveryWindowInAStep)
{
    // Mode 34 turns the relative attitude while the view reports mode 13.
    sim->GetViews().SetMainWindowViewMode(Mode::WZHORIZONTALORBITINGVIEW);
    sim->GetViews().SetRelViewAttitude(KxAtt3());
    sim->GetViews().DecideAllViewPoint(2.0);
    EXPECT_EQ(Mode::WZOUTSIDEPLAYER2, sim->GetViews().GetMainWindowActualViewMode().viewMode);
    EXPECT_NEAR(2.0 * M_PI / 12.0, sim->GetViews().GetRelViewAttitude().h(), 1e-12);

    // Mode 5 on the user's own airplane: the cockpit for one step, then the next airplane.
    sim->GetViews().SetMainWindowViewMode(Mode::WZANOTHERAIRPLANE);
    sim->GetViews().SetViewTargetAirplane(jet[0]);
    sim->GetViews().DecideAllViewPoint(0.1);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetMainWindowActualViewMode().viewMode);
    EXPECT_EQ(jet[1], sim->GetViews().GetViewTargetAirplane());
    sim->GetViews().DecideAllViewPoint(0.1);
    EXPECT_EQ(Mode::WZANOTHERAIRPLANE, sim->GetViews().GetMainWindowActualViewMode().viewMode);

    // A closed sub window keeps its view; opened, it is decided in the next step.
    sim->GetViews().SetSubWindowViewMode(1, Mode::WZLOCKEDTARGETVIEW);
    sim->GetViews().DecideAllViewPoint(0.1);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetSubWindowActualViewMode(1).viewMode);
    EXPECT_EQ(1.0, sim->GetViews().GetSubWindowActualViewMode(1).magnification);
    ASSERT_EQ(1, WzOpenSubWindow(1));
    sim->GetViews().DecideAllViewPoint(0.1);
    EXPECT_EQ(Mode::WZLOCKEDTARGETVIEW, sim->GetViews().GetSubWindowActualViewMode(1).viewMode);
    EXPECT_EQ(40.0, sim->GetViews().GetSubWindowActualViewMode(1).magnification);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetSubWindowActualViewMode(0).viewMode);
}

// The step decides the views after the motion, with the view target made the user's when
// other airplanes are forbidden; a network endpoint standing by decides none.
TEST_F(ViewSelectionTest, TheSimulationStepDecidesTheViews)
{
    sim->GetViews().SetMainWindowViewMode(Mode::WZOUTSIDEPLAYER2);
    sim->GetViews().SetViewTargetAirplane(jet[2]);
    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE);
    double dt = 0.1;
    sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepStandingBy,
                         WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    EXPECT_EQ(jet[2], sim->GetViews().GetViewTargetAirplane());
    EXPECT_EQ(0.0, sim->GetViews().GetMainWindowActualViewMode().viewTargetDistance);

    sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                         WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    EXPECT_EQ(jet[0], sim->GetViews().GetViewTargetAirplane());
    const WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    EXPECT_EQ(Mode::WZOUTSIDEPLAYER2, view.viewMode);
    EXPECT_NEAR(2.0 * jet[0]->GetApproximatedCollideRadius(), view.viewTargetDistance, 1e-9);
    EXPECT_NEAR(2.0 * jet[0]->GetApproximatedCollideRadius(), (view.viewPoint - jet[0]->GetPosition()).GetLength(), 1e-6);
}

}  // namespace
