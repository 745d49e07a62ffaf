#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/wzplugin.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzguiinflightdialog.h"
#include "simdraw/tests/simdraw_support.h"
#include "sim/wzflightenvironment.h"

// One frame of a flight through the recording device: the windows drawn, the depth slices
// and their near planes, the passes, fog, the in-flight dialog after the views, the drawing
// rate; and the instrument switch's questions of the views.

namespace {

class PlainDialog : public WzGuiInFlightDialog {};

class FrameDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        subWindowManager = WzSubWindowManager();
        WzSetWindowSizeWithoutWindow(800, 600);
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim->GetDrawing());
    }
    void TearDown() override
    {
        sim.reset();
        subWindowManager = WzSubWindowManager();
        WzSetWindowSizeWithoutWindow(0, 0);
    }
    WzSimFrameDrawing &Drawing(void) { return *static_cast<WzSimFrameDrawing *>(sim->GetDrawing()); }
    RecordingSimDrawDevice &Rec(void) { return maker.device; }
    WzAirplane *BoardedJet(double height = 1000.0)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, height, 0.0));
        if (air != nullptr) {
            sim->SetPlayerAirplane(air, KXFALSE);
        }
        return air;
    }
    // The main window's view in the given mode, then one frame
    void DrawFrame(WzFlightViews::WZVIEWMODE mode = WzFlightViews::WZOUTSIDEPLAYERPLANE, KXBOOL showClock = KXFALSE)
    {
        sim->GetViews().GetMainWindowActualViewMode().viewMode = mode;
        Rec().Clear();
        sim->SimDrawAllScreen(WzFrameOptions{KXFALSE, showClock, KXFALSE});
    }
    // The (near, far) of the projections that the depth slices set, in drawing order: those
    // between the background's (far 40000 m) and the cockpit's own (the last one).
    std::vector<std::pair<double, double>> SliceProjections(void) const
    {
        std::vector<std::pair<double, double>> slices;
        const std::vector<RecordedCall> prj = maker.device.Find("Projection");
        for (size_t i = 0; i < prj.size(); ++i) {
            if (prj[i].v[1] == 40000.0) {
                for (size_t j = i + 1; j + 1 < prj.size(); ++j) {
                    slices.emplace_back(prj[j].v[0], prj[j].v[1]);
                }
                break;
            }
        }
        return slices;
    }

    RecordingDrawingMaker maker;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST(FrameDrawingMaker, WithoutTheMakerASimulationHasNoDrawingAndDrawsNothing)
{
    SimulationFixture fixture;
    int made = 0;
    {
        RecordingDrawingMaker maker;
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim->GetDrawing());
        sim->SimDrawAllScreen(WzFrameOptions());
        EXPECT_EQ(1, maker.device.Count("Swap"));
        made = (int)maker.device.calls.size();
    }
    EXPECT_GT(made, 0);
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    EXPECT_EQ(nullptr, sim->GetDrawing());
    sim->SimDrawAllScreen(WzFrameOptions());  // nothing to draw with: no crash
}

TEST_F(FrameDrawingTest, DepthSlicesFollowTheZBufferQuality)
{
    const struct {
        int quality;
        std::vector<std::pair<double, double>> slices;
    } cases[] = {
        {-1, {{1.0, 18000.0}}},
        {0, {{1.0, 18000.0}}},
        {1, {{200.0, 18000.0}, {1.0, 201.0}}},
        {2, {{400.0, 18000.0}, {100.0, 401.0}, {1.0, 101.0}}},
        {3, {{1000.0, 18000.0}, {500.0, 1001.0}, {300.0, 501.0}, {100.0, 301.0}, {1.0, 101.0}}},
        {7, {{1000.0, 18000.0}, {500.0, 1001.0}, {300.0, 501.0}, {100.0, 301.0}, {1.0, 101.0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quality);
        sim->GetConfig().zbuffQuality = c.quality;
        sim->GetConfig().drawTransparentLater = KXFALSE;  // one pass a slice
        DrawFrame();
        EXPECT_EQ(c.slices, SliceProjections());
        // every slice clears the depth buffer (a flush, its projection, a camera that clears)
        // and draws the whole world
        const std::vector<RecordedCall> cams = Rec().Find("Camera");
        int clearing = 0;
        for (const RecordedCall &cam : cams) {
            clearing += (cam.v[0] == 1.0 ? 1 : 0);
        }
        // the prepare has just cleared the screen for the background, and the foreground of
        // an outside view without a player's vehicle tests no depth
        EXPECT_EQ((int)c.slices.size(), clearing);
        EXPECT_EQ((int)c.slices.size(), Rec().Count("Field"));
        EXPECT_EQ((int)c.slices.size(), Rec().Count("Airplane"));
        EXPECT_EQ((int)c.slices.size(), Rec().Count("Shadow"));
        // and the particles of its share of the depths, inside its planes, the shares meeting
        // without overlap: the farthest without end, the nearest from the eye
        const std::vector<RecordedCall> shares = Rec().Find("Particles");
        ASSERT_EQ(c.slices.size(), shares.size());
        EXPECT_EQ(std::numeric_limits<double>::infinity(), shares.front().v[1]);
        EXPECT_EQ(0.0, shares.back().v[0]);
        for (size_t k = 0; k + 1 < shares.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shares[k].v[0], shares[k + 1].v[1]);
            EXPECT_LT(c.slices[k].first, shares[k].v[0]);
            EXPECT_GT(c.slices[k + 1].second, shares[k + 1].v[1]);
        }
        // the explosions and the smoke are cut to the same share, and the slice's frustum
        // comes back whole after them
        const std::vector<RecordedCall> cuts = Rec().Find("DepthShare");
        ASSERT_EQ(2 * c.slices.size(), cuts.size());
        for (size_t k = 0; k < c.slices.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shares[k].v, cuts[2 * k].v);
            EXPECT_EQ((std::vector<double>{c.slices[k].first, c.slices[k].second}), cuts[2 * k + 1].v);
        }
    }
}

// A plug-in's hook object that draws nothing.
class IdleHook : public WzPlugInHook {
public:
    void Initialize(WzWorld *) override {}
    void Interval(double &, WzWorld *, WzSimulation *) override {}
    void DrawForeground(double &) override {}
    void WindowBufferSwapped(double &, WzWorld *, WzSimulation *) override {}
    void NetFreeMemory(double &, WzWorld *, WzSimulation *) override {}
};

// The foreground's camera clears depth and stencil only when something after the slices
// tests depth: the virtual joystick in the cockpit view, the player's vehicle's interior or
// a plug-in's foreground hook. The 2D drawing alone keeps the nearest slice's depth.
TEST_F(FrameDrawingTest, TheForegroundClearsDepthOnlyForWhatTestsIt)
{
    const struct {
        const char *what;
        WzFlightViews::WZVIEWMODE mode;
        KXBOOL joystick;
        bool boarded, plugIn, clears;
    } cases[] = {
        {"outside view", WzFlightViews::WZOUTSIDEPLAYERPLANE, KXTRUE, false, false, false},
        {"cockpit view with the joystick", WzFlightViews::WZCOCKPITVIEW, KXTRUE, false, false, true},
        {"cockpit view without the joystick or a vehicle", WzFlightViews::WZCOCKPITVIEW, KXFALSE, false, false, false},
        {"cockpit view of a boarded jet", WzFlightViews::WZCOCKPITVIEW, KXFALSE, true, false, true},
        {"outside view with a plug-in", WzFlightViews::WZOUTSIDEPLAYERPLANE, KXFALSE, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim->GetDrawing());
        if (c.boarded) {
            ASSERT_NE(nullptr, BoardedJet());
        }
        IdleHook hook;
        if (c.plugIn) {
            WzPlugInInfo info;
            info.name.Set("idle");
            info.hook = &hook;
            ASSERT_EQ(KXOK, wzPlugInList.AppendItem(info));
        }
        sim->GetConfig().drawVirtualJoystick = c.joystick;
        DrawFrame(c.mode);
        wzPlugInList.CleanUp();
        const int foreground = Rec().IndexOf("Camera", Rec().LastIndexOf("ShadowMapOff"));
        ASSERT_LE(0, foreground);
        EXPECT_EQ(c.clears ? 1.0 : 0.0, Rec().calls[(size_t)foreground].v[0]);
    }
}

// In a cockpit view whose objects draw their opaque parts first, the boarded vehicle's
// interior is marked before the background, and the slices beyond the nearest (where the
// interior itself is drawn) leave its pixels; the marks are forgotten before the nearest
// slice's clear. Without an interior to draw, outside, with one slice, with the transparent
// parts drawn among the opaque ones, or nearer the ground than the nearest slice reaches
// (101 m with three slices) once the first frame has readied the marks, nothing is marked.
// Marked or not, every slice draws with the marks' test on, and the test is off again after
// the last.
TEST_F(FrameDrawingTest, TheInteriorsPixelsAreLeftByTheFartherSlices)
{
    const struct {
        const char *what;
        WzFlightViews::WZVIEWMODE mode;
        bool cockpitModel;
        int quality;
        KXBOOL later;
        double height;  // m, the jet's
        int slices;
        bool marked;
    } cases[] = {
        {"cockpit, three slices", WzFlightViews::WZCOCKPITVIEW, true, 2, KXTRUE, 1000.0, 3, true},
        {"cockpit, two slices", WzFlightViews::WZCOCKPITVIEW, true, 1, KXTRUE, 1000.0, 2, true},
        {"cockpit, one slice", WzFlightViews::WZCOCKPITVIEW, true, 0, KXTRUE, 1000.0, 1, false},
        {"cockpit, transparent parts among the opaque", WzFlightViews::WZCOCKPITVIEW, true, 2, KXFALSE, 1000.0, 3, false},
        {"cockpit without an interior model", WzFlightViews::WZCOCKPITVIEW, false, 2, KXTRUE, 1000.0, 3, false},
        {"cockpit, 150 m up", WzFlightViews::WZCOCKPITVIEW, true, 2, KXTRUE, 150.0, 3, true},
        {"cockpit, 50 m up", WzFlightViews::WZCOCKPITVIEW, true, 2, KXTRUE, 50.0, 3, false},
        {"outside view", WzFlightViews::WZOUTSIDEPLAYERPLANE, true, 2, KXTRUE, 1000.0, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzFlightViews::FreeGenericCockpit();
        if (c.cockpitModel) {
            fixture.Dirs().Write("prog/aircraft/cockpit1.srf", "SURF\nV 0 0 1\nV 1 0 1\nV 0 1 1\nF\nV 0 1 2\nE\nEND\n");
        } else {
            fixture.Dirs().Remove("prog/aircraft/cockpit1.srf");
        }
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim->GetDrawing());
        ASSERT_NE(nullptr, BoardedJet(c.height));
        ASSERT_EQ(c.cockpitModel, WzFlightViews::GetGenericCockpit() != nullptr);
        sim->GetConfig().zbuffQuality = c.quality;
        sim->GetConfig().drawTransparency = KXTRUE;
        sim->GetConfig().drawTransparentLater = c.later;
        sim->GetViews().GetMainWindowActualViewMode().viewPoint = KxVec3(0.0, c.height, 0.0);  // the eye in the jet
        DrawFrame(c.mode);
        DrawFrame(c.mode);
        std::vector<double> leaves, expected((size_t)c.slices, 1.0);
        expected.push_back(0.0);
        for (const RecordedCall &call : Rec().Find("LeaveInteriorCoverUndrawn")) {
            leaves.push_back(call.v[0]);
        }
        EXPECT_EQ(expected, leaves);
        EXPECT_EQ(c.marked ? 1 : 0, Rec().Count("BeginInteriorCoverMarks"));
        EXPECT_EQ(c.marked ? 1 : 0, Rec().Count("EndInteriorCoverMarks"));
        EXPECT_EQ(c.marked ? 1 : 0, Rec().Count("ForgetInteriorCover"));
        // each slice's clearing camera, then its leave, then its world
        const auto lastBefore = [&](const std::string &op, int before) {
            int last = -1;
            for (int i = 0; i < before; ++i) {
                last = (Rec().calls[(size_t)i].op == op ? i : last);
            }
            return last;
        };
        int from = Rec().IndexOf("Background");
        std::vector<int> leaveAt;
        for (int k = 0; k < c.slices; ++k) {
            SCOPED_TRACE(k);
            const int leave = Rec().IndexOf("LeaveInteriorCoverUndrawn", from);
            leaveAt.push_back(leave);
            const int camera = lastBefore("Camera", leave);
            ASSERT_LT(from, camera);
            EXPECT_EQ(1.0, Rec().calls[(size_t)camera].v[0]);
            EXPECT_GT(camera, lastBefore("Airplane", leave));
            EXPECT_LT(leave, Rec().IndexOf("Airplane", leave));
            from = leave + 1;
        }
        EXPECT_LT(lastBefore("Airplane", (int)Rec().calls.size()), Rec().IndexOf("LeaveInteriorCoverUndrawn", from)) << "the test off after the last slice";
        if (!c.marked) {
            continue;
        }
        const int end = Rec().IndexOf("EndInteriorCoverMarks");
        EXPECT_LT(Rec().IndexOf("BeginInteriorCoverMarks"), end);
        EXPECT_LT(end, Rec().IndexOf("Background"));
        // the nearest slice after the others, with the marks forgotten before its clearing camera
        const int forget = Rec().IndexOf("ForgetInteriorCover");
        EXPECT_LT(Rec().IndexOf("Airplane", leaveAt[leaveAt.size() - 2]), forget) << "the farther slices drawn first";
        EXPECT_LT(forget, lastBefore("Camera", leaveAt.back())) << "forgotten before the nearest slice's clear";
    }
    WzFlightViews::FreeGenericCockpit();
}

// The first cockpit frame that could mark the interior marks it also nearer the ground than
// the nearest slice reaches, once, and forgets the marks before the nearest slice as every
// marking frame does; later frames there do not mark. Outside frames mark nothing and leave
// the readying to the first cockpit frame.
TEST_F(FrameDrawingTest, TheFirstCockpitFrameMarksTheInteriorOnceAlsoNearTheGround)
{
    fixture.Dirs().Write("prog/aircraft/cockpit1.srf", "SURF\nV 0 0 1\nV 1 0 1\nV 0 1 1\nF\nV 0 1 2\nE\nEND\n");
    const WzFlightViews::WZVIEWMODE cockpit = WzFlightViews::WZCOCKPITVIEW, outside = WzFlightViews::WZOUTSIDEPLAYERPLANE;
    const struct {
        const char *what;
        std::vector<std::pair<WzFlightViews::WZVIEWMODE, int>> frames;  // each frame's view and the marks it makes
    } cases[] = {
        {"cockpit", {{cockpit, 1}, {cockpit, 0}, {cockpit, 0}}},
        {"outside, then the cockpit", {{outside, 0}, {outside, 0}, {cockpit, 1}, {cockpit, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzFlightViews::FreeGenericCockpit();
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, BoardedJet(50.0));
        sim->GetConfig().zbuffQuality = 2;
        sim->GetConfig().drawTransparency = KXTRUE;
        sim->GetConfig().drawTransparentLater = KXTRUE;
        sim->GetViews().GetMainWindowActualViewMode().viewPoint = KxVec3(0.0, 50.0, 0.0);
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            SCOPED_TRACE(frame);
            DrawFrame(c.frames[frame].first);
            EXPECT_EQ(c.frames[frame].second, Rec().Count("BeginInteriorCoverMarks"));
            EXPECT_EQ(c.frames[frame].second, Rec().Count("ForgetInteriorCover"));
        }
    }
    WzFlightViews::FreeGenericCockpit();
}

TEST_F(FrameDrawingTest, TheNearestSliceStartsAtTheProjectionsNearOnlyFromInside)
{
    const struct {
        WzFlightViews::WZVIEWMODE mode;
        double nearest;
    } cases[] = {
        {WzFlightViews::WZCOCKPITVIEW, 0.1},
        {WzFlightViews::WZADDITIONALAIRPLANEVIEW, 0.1},
        {WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN, 0.1},
        {WzFlightViews::WZOUTSIDEPLAYERPLANE, 1.0},
        {WzFlightViews::WZTOWERVIEW, 1.0},
        {WzFlightViews::WZBOMBINGVIEW, 1.0},
    };
    sim->GetConfig().zbuffQuality = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(WzFlightViews::ViewmodeToStr(c.mode));
        DrawFrame(c.mode);
        const auto slices = SliceProjections();
        ASSERT_EQ(3u, slices.size());
        EXPECT_DOUBLE_EQ(c.nearest, slices.back().first);
        EXPECT_DOUBLE_EQ(101.0, slices.back().second);
        // the first projection of the view and the cockpit's are the view's own
        const std::vector<RecordedCall> prj = Rec().Find("Projection");
        EXPECT_DOUBLE_EQ(0.1, prj.front().v[0]);
        EXPECT_DOUBLE_EQ(18000.0, prj.back().v[1]);
        EXPECT_DOUBLE_EQ(0.1, prj.back().v[0]);
        EXPECT_DOUBLE_EQ(0.1, Drawing().GetLastProjectionValues().nearZ);
        EXPECT_DOUBLE_EQ(18000.0, Drawing().GetLastProjectionValues().farZ);
    }
}

TEST_F(FrameDrawingTest, OneViewInItsOrder)
{
    sim->GetFlightEnvironment().SetFog(KXTRUE, 3000.0);
    sim->GetConfig().zbuffQuality = 0;
    sim->GetConfig().drawVirtualJoystick = KXTRUE;
    sim->GetConfig().drawTransparentLater = KXFALSE;
    sim->GetViews().GetMainWindowActualViewMode().fogVisibility = 3000.0;
    DrawFrame();
    const std::vector<std::vector<std::string>> stages = {
        {"SelectMain", "ParticleSprite", "ShowPending", "Clear", "Projection", "Camera", "Light", "FogOn"},  // prepare, the frame before shown
        {"Projection", "Camera", "Background", "FogOff"},                                                    // the background out to 40000 m
        {"Flush", "Projection", "Camera", "LeaveInteriorCoverUndrawn", "FogOn", "Map", "Airplane", "Ground", "Weapons", "Field", "CloudLayer", "Shadow",
         "Particles", "DepthShare", "Explosions", "VaporSmoke", "FogOff", "DepthShare", "LeaveInteriorCoverUndrawn"},
        {"ShadowMapOff", "Flush", "Projection", "Camera", "Joystick"},  // the cockpit's projection
        {"Flush", "2D", "Flush2D", "Flush"},                            // the foreground
        {"2D", "Flush", "Swap"},                                        // the dialogs, the swap
    };
    std::vector<std::string> expected;
    for (const std::vector<std::string> &stage : stages) {
        expected.insert(expected.end(), stage.begin(), stage.end());
    }
    EXPECT_EQ(expected, Rec().Ops());
    const std::vector<RecordedCall> fog = Rec().Find("FogOn");
    ASSERT_EQ(2u, fog.size());
    EXPECT_DOUBLE_EQ(3000.0, fog[0].v[0]);
    EXPECT_EQ(sim->GetFlightEnvironment().GetFogColor().Ri(), (int)fog[0].v[1]);  // the background's fog colour
    EXPECT_EQ(153, (int)fog[1].v[1]);                                             // the world's: 0.6 grey by day
    EXPECT_EQ(0, (int)Rec().Find("Clear")[0].v[0]);                               // cleared in black

    sim->GetFlightEnvironment().SetEnvironment(WZNIGHT);
    DrawFrame();
    EXPECT_EQ(25, (int)Rec().Find("FogOn")[1].v[1]);  // 0.1 grey at night
}

TEST_F(FrameDrawingTest, TransparentPartsComeInASecondPassOnlyWhenAskedLater)
{
    const struct {
        KXBOOL transparency, later;
        std::vector<double> passes;
    } cases[] = {
        {KXTRUE, KXTRUE, {1.0, 2.0}},
        {KXTRUE, KXFALSE, {3.0}},
        {KXFALSE, KXTRUE, {3.0}},
        {KXFALSE, KXFALSE, {3.0}},
    };
    sim->GetConfig().zbuffQuality = 0;
    for (const auto &c : cases) {
        sim->GetConfig().drawTransparency = c.transparency;
        sim->GetConfig().drawTransparentLater = c.later;
        DrawFrame();
        std::vector<double> air, gnd;
        for (const RecordedCall &call : Rec().Find("Airplane")) {
            air.push_back(call.v[0]);
        }
        for (const RecordedCall &call : Rec().Find("Ground")) {
            gnd.push_back(call.v[0]);
        }
        EXPECT_EQ(c.passes, air) << c.transparency << c.later;
        EXPECT_EQ(c.passes, gnd) << c.transparency << c.later;
        // the opaque parts come before the map only when the transparent ones come later
        const bool opaqueFirst = (c.passes.size() == 2u);
        EXPECT_EQ(opaqueFirst, Rec().IndexOf("Ground") < Rec().IndexOf("Map")) << c.transparency << c.later;
        EXPECT_LT(Rec().IndexOf("Airplane"), Rec().IndexOf("Ground"));
        EXPECT_LT(Rec().IndexOf("Map"), Rec().IndexOf("Weapons"));
    }
}

TEST_F(FrameDrawingTest, ShadowMapsOnlyWhereTheyAreAvailable)
{
    sim->GetConfig().zbuffQuality = 0;
    DrawFrame();
    EXPECT_EQ(0, Rec().Count("ShadowMap"));
    Rec().shadowMapAvailable = KXTRUE;
    DrawFrame();
    EXPECT_EQ(1, Rec().Count("ShadowMap"));
    EXPECT_LT(Rec().IndexOf("Light"), Rec().IndexOf("ShadowMap"));
    EXPECT_LT(Rec().LastIndexOf("Shadow"), Rec().IndexOf("ShadowMapOff"));      // off again before the cockpit
    EXPECT_LT(Rec().IndexOf("ShadowMapOff"), Rec().LastIndexOf("Projection"));  // the cockpit's projection comes last
}

TEST_F(FrameDrawingTest, SplitHalvesAndSubWindowsEachDrawTheirView)
{
    sim->GetConfig().zbuffQuality = 0;
    WzSplitMainWindow(KXTRUE);
    ASSERT_EQ(1, WzOpenSubWindow(1));
    DrawFrame(WzFlightViews::WZOUTSIDEPLAYERPLANE, KXTRUE);
    const std::vector<std::string> targets = [&] {
        std::vector<std::string> t;
        for (const RecordedCall &c : Rec().calls) {
            if (c.op == "Split" || c.op == "SelectMain" || c.op == "SelectSub" || c.op == "Clear" || c.op == "Swap") {
                t.push_back(c.op + (c.v.empty() ? "" : std::to_string((int)c.v[0])));
            }
        }
        return t;
    }();
    const std::vector<std::string> expected = {"SelectMain", "Split0", "Clear0", "Split1", "Clear0", "SelectSub1", "Clear0", "SelectMain", "Swap"};
    EXPECT_EQ(expected, targets);
    // the clock shows in the main window's halves only
    int clocks = 0;
    for (const RecordedText &t : Rec().flat.texts) {
        clocks += (t.text == "0.00" ? 1 : 0);
    }
    EXPECT_EQ(2, clocks);
}

TEST_F(FrameDrawingTest, TheRateCountsViewsSoSplitHalvesDoubleIt)
{
    sim->GetConfig().zbuffQuality = 0;
    Rec().timerMs = 1000;
    DrawFrame();
    Rec().timerMs = 2000;
    DrawFrame();
    EXPECT_DOUBLE_EQ(1.0, Drawing().GetFramePerSecond());

    Drawing().ResetFrameRate();
    WzSplitMainWindow(KXTRUE);
    Rec().timerMs = 3000;
    DrawFrame();
    Rec().timerMs = 4000;
    DrawFrame();
    EXPECT_DOUBLE_EQ(2.0, Drawing().GetFramePerSecond());
    EXPECT_EQ(1, Drawing().GetFrameCount());  // the second half of the last frame
}

TEST_F(FrameDrawingTest, TheRateIsShownInTheMainWindowWhenAsked)
{
    sim->GetConfig().zbuffQuality = 0;
    ASSERT_EQ(1, WzOpenSubWindow(0));
    Rec().timerMs = 500;
    DrawFrame();
    EXPECT_EQ(nullptr, Rec().flat.FindText("1.00 FPS"));
    sim->GetConfig().showFps = KXTRUE;
    Rec().timerMs = 1500;
    DrawFrame();
    const std::vector<RecordedText> fps = Rec().flat.TextsStartingWith("");
    int shown = 0;
    for (const RecordedText &t : fps) {
        if (t.text.find(" FPS") != std::string::npos) {
            ++shown;
            EXPECT_EQ(0, t.x);
            EXPECT_EQ(598, t.y);
        }
    }
    EXPECT_EQ(1, shown);  // the sub window shows none
}

TEST_F(FrameDrawingTest, TheCurrentDialogIsDrawnAfterTheViewsInTheMainWindow)
{
    PlainDialog dialog;
    sim->SetCurrentInFlightDialog(&dialog);
    ASSERT_EQ(1, WzOpenSubWindow(0));
    DrawFrame();
    ASSERT_EQ(1, Rec().Count("Dialog"));
    const int dialogAt = Rec().IndexOf("Dialog");
    EXPECT_GT(dialogAt, Rec().LastIndexOf("Flush2D"));     // after the last view's foreground
    EXPECT_GT(dialogAt, Rec().LastIndexOf("SelectMain"));  // back in the main window first
    EXPECT_EQ("2D", Rec().calls[dialogAt - 1].op);
    EXPECT_LT(dialogAt, Rec().IndexOf("Swap"));
    sim->SetCurrentInFlightDialog(nullptr);
    DrawFrame();
    EXPECT_EQ(0, Rec().Count("Dialog"));
}

// NeedToDrawInstrument and NeedToDrawGameInfo over the views, head turns, "HUDALWAYS" and
// the instrument switch, for the user's jet (switch 1 with the classic display, 4 with the
// vector one, 0 with the display hidden in the cockpit).
TEST_F(FrameDrawingTest, InstrumentsAndGameInformationByView)
{
    using V = WzFlightViews;
    const double deg = M_PI / 180.0;
    const struct {
        const char *name;
        V::WZVIEWMODE mode;
        KXBOOL simpleHud, hideHudInCockpit, always;
        double turn;  // head-turn heading, rad
        KXBOOL instrument, gameInfo;
    } cases[] = {
        {"cockpit, vector display", V::WZCOCKPITVIEW, KXFALSE, KXFALSE, KXFALSE, 0.0, KXTRUE, KXTRUE},
        {"cockpit, classic display ahead", V::WZCOCKPITVIEW, KXTRUE, KXFALSE, KXFALSE, 0.0, KXTRUE, KXTRUE},
        {"cockpit, classic display, head turned 30", V::WZCOCKPITVIEW, KXTRUE, KXFALSE, KXFALSE, 30.0 * deg, KXFALSE, KXTRUE},
        {"cockpit, classic display, head turned 30, always", V::WZCOCKPITVIEW, KXTRUE, KXFALSE, KXTRUE, 30.0 * deg, KXTRUE, KXTRUE},
        {"cockpit, vector display, head turned 30", V::WZCOCKPITVIEW, KXFALSE, KXFALSE, KXFALSE, 30.0 * deg, KXTRUE, KXTRUE},
        {"cockpit, head turned 70", V::WZCOCKPITVIEW, KXFALSE, KXFALSE, KXFALSE, 70.0 * deg, KXTRUE, KXFALSE},
        {"cockpit, no display, head turned 30", V::WZCOCKPITVIEW, KXFALSE, KXTRUE, KXFALSE, 30.0 * deg, KXFALSE, KXFALSE},
        {"cockpit, no display, ahead", V::WZCOCKPITVIEW, KXFALSE, KXTRUE, KXFALSE, 5.0 * deg, KXTRUE, KXTRUE},
        {"outside", V::WZOUTSIDEPLAYERPLANE, KXFALSE, KXFALSE, KXFALSE, 0.0, KXFALSE, KXFALSE},
        {"outside, always", V::WZOUTSIDEPLAYERPLANE, KXFALSE, KXFALSE, KXTRUE, 0.0, KXTRUE, KXTRUE},
        {"from the side, always", V::WZPLAYERPLANEFROMSIDE, KXFALSE, KXFALSE, KXTRUE, 0.0, KXTRUE, KXTRUE},
        {"tower, always", V::WZTOWERVIEW, KXFALSE, KXFALSE, KXTRUE, 0.0, KXFALSE, KXFALSE},
        {"bombing view", V::WZBOMBINGVIEW, KXFALSE, KXFALSE, KXFALSE, 0.0, KXFALSE, KXTRUE},
        {"additional view, always", V::WZADDITIONALAIRPLANEVIEW, KXTRUE, KXFALSE, KXTRUE, 90.0 * deg, KXTRUE, KXTRUE},
    };
    WzFlightViews::ActualViewMode view;
    EXPECT_EQ(KXFALSE, sim->GetViews().NeedToDrawInstrument(view));  // nobody boarded
    EXPECT_EQ(KXFALSE, sim->GetViews().NeedToDrawGameInfo(view));
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim->GetConfig().useSimpleHud = c.simpleHud;
        sim->GetConfig().alwaysShowHud = c.always;
        ASSERT_EQ(KXOK, air->Prop().SendCommand(c.hideHudInCockpit == KXTRUE ? "CKPITHUD FALSE" : "CKPITHUD TRUE"));
        view.viewMode = c.mode;
        view.headTurnHeading = c.turn;
        view.headTurnPitch = 0.0;
        EXPECT_EQ(c.instrument, sim->GetViews().NeedToDrawInstrument(view));
        EXPECT_EQ(c.gameInfo, sim->GetViews().NeedToDrawGameInfo(view));
    }
}

TEST_F(FrameDrawingTest, AGroundVehicleShowsItsInstrumentsInTheCockpitOnly)
{
    WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, gnd);
    ASSERT_EQ(KXTRUE, sim->SetPlayerGround(gnd, KXFALSE));
    WzFlightViews::ActualViewMode view;
    view.viewMode = WzFlightViews::WZCOCKPITVIEW;
    view.headTurnHeading = 1.5;  // the turn does not matter
    EXPECT_EQ(KXTRUE, sim->GetViews().NeedToDrawInstrument(view));
    EXPECT_EQ(KXTRUE, sim->GetViews().NeedToDrawGameInfo(view));
    view.viewMode = WzFlightViews::WZOUTSIDEPLAYERPLANE;
    sim->GetConfig().alwaysShowHud = KXTRUE;
    EXPECT_EQ(KXFALSE, sim->GetViews().NeedToDrawInstrument(view));
    EXPECT_EQ(KXTRUE, sim->GetViews().NeedToDrawGameInfo(view));
}

}  // namespace

namespace {

// The detail of the bodies: "AIRLVODTL" 0 switches to the coarse model beyond 16 collision
// radii scaled by both zooms, "GNDLVODTL" 0 beyond 20 outside radii; 3 the collision shell,
// any other value nothing.
TEST(FrameDrawingDetail, BodiesByLevelOfDetailSetting)
{
    const struct {
        int lod;
        double radius, viewZoom, zoom, distance;
        int air, gnd;
    } cases[] = {
        {0, 10.0, 1.0, 1.0, 159.0, 0, 0}, {0, 10.0, 1.0, 1.0, 161.0, 1, 0}, {0, 10.0, 2.0, 1.0, 319.0, 0, 1},  {0, 10.0, 1.0, 2.0, 321.0, 1, 1},
        {0, 10.0, 1.0, 1.0, 199.0, 1, 0}, {0, 10.0, 1.0, 1.0, 201.0, 1, 1}, {1, 10.0, 1.0, 1.0, 1e5, 0, 0},    {2, 10.0, 1.0, 1.0, 1.0, 1, 1},
        {3, 10.0, 1.0, 1.0, 1.0, 3, 3},   {4, 10.0, 1.0, 1.0, 1.0, -1, -1}, {-1, 10.0, 1.0, 1.0, 1.0, -1, -1},
    };
    for (const auto &c : cases) {
        const double d2 = c.distance * c.distance;
        EXPECT_EQ(c.air, WzSimFrameDrawing::AirplaneDetail(c.lod, c.radius, c.viewZoom, c.zoom, d2)) << c.lod << " at " << c.distance;
        EXPECT_EQ(c.gnd, WzSimFrameDrawing::GroundDetail(c.lod, c.radius, d2)) << c.lod << " at " << c.distance;
    }
}

// An opaque pass (flags 1) draws the objects nearest the eye first, ties in list order; a
// pass with translucent parts (2, or 3 for both) keeps the list's order, in which they blend.
TEST(FrameDrawingDetail, OpaquePassesDrawTheNearestObjectsFirst)
{
    const KxVec3 eye(100.0, 50.0, -20.0);
    const std::vector<KxVec3> row = {eye + KxVec3(0.0, 0.0, 300.0), eye + KxVec3(-10.0, 0.0, 0.0), eye + KxVec3(0.0, 200.0, 0.0), eye + KxVec3(0.0, 0.0, -10.0),
                                     eye + KxVec3(5.0, 0.0, 0.0)};
    const struct {
        const char *name;
        std::vector<KxVec3> positions;
        unsigned int passFlags;
        std::vector<size_t> order;
    } cases[] = {
        {"opaque, nearest first and ties in list order", row, 1u, {4, 1, 3, 2, 0}},
        {"translucent only, list order", row, 2u, {0, 1, 2, 3, 4}},
        {"opaque and translucent together, list order", row, 3u, {0, 1, 2, 3, 4}},
        {"an object at the eye first", {eye + KxVec3(0.0, -1.0, 0.0), eye}, 1u, {1, 0}},
        {"no object", {}, 1u, {}},
    };
    WzSimFrameDrawing::DrawingOrder order;  // kept from case to case, as a drawing keeps it
    for (const auto &c : cases) {
        WzSimFrameDrawing::ObjectDrawingOrder(c.positions, eye, c.passFlags, order);
        EXPECT_EQ(c.order, order.indices) << c.name;
    }
}

TEST(FrameDrawingDetail, GroundObjectsSmallerThanAPixelAreNotDrawn)
{
    EXPECT_EQ(KXTRUE, WzSimFrameDrawing::IsAtLeastOnePixel(2.0, 500.0, 1000.0));   // exactly one pixel
    EXPECT_EQ(KXFALSE, WzSimFrameDrawing::IsAtLeastOnePixel(2.0, 500.0, 1001.0));  // less
    EXPECT_EQ(KXTRUE, WzSimFrameDrawing::IsAtLeastOnePixel(2.0, 500.0, 0.0));      // the eye at its centre
}

}  // namespace

namespace {

TEST(FrameDrawingBackground, TheGroundGridGrowsWithTheEyeHeight)
{
    const struct {
        double height;
        int cell;
    } cases[] = {{0.0, 50}, {100.0, 50}, {101.0, 150}, {300.0, 150}, {301.0, 450}, {900.0, 450}, {901.0, 1350}, {2700.0, 1350}, {2701.0, 4050}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.cell, WzSimFrameDrawing::GroundMeshCellSize(c.height)) << c.height;
    }
}

TEST(FrameDrawingBackground, TheSkyIsTheFogsInFogElseTheGradationWhenAskedElseThePlainDome)
{
    const struct {
        KXBOOL fog, gradation;
        WzGroundSky::SKYKIND sky;
    } cases[] = {
        {KXTRUE, KXTRUE, WzGroundSky::SKY_IN_FOG},
        {KXTRUE, KXFALSE, WzGroundSky::SKY_IN_FOG},
        {KXFALSE, KXTRUE, WzGroundSky::SKY_GRADATION},
        {KXFALSE, KXFALSE, WzGroundSky::SKY_PLAIN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.sky, WzSimFrameDrawing::BackgroundSky(c.fog, c.gradation)) << c.fog << " " << c.gradation;
    }
}

TEST(FrameDrawingBackground, NightDimsGroundAndSkyToATenth)
{
    KxColor gnd, sky, horizon;
    gnd.SetIntRGB(0, 100, 200);
    sky.SetIntRGB(250, 150, 50);
    KXBOOL specular = KXTRUE;
    WzSimFrameDrawing::BackgroundColors(gnd, sky, horizon, specular, WZDAY);
    EXPECT_TRUE(SameColor(gnd, ColorOf(0, 100, 200)));
    EXPECT_TRUE(SameColor(horizon, KxGrayScale(0.7)));
    EXPECT_EQ(KXTRUE, specular);
    WzSimFrameDrawing::BackgroundColors(gnd, sky, horizon, specular, WZNIGHT);
    EXPECT_TRUE(SameColor(gnd, KxColor(0.0, 100.0 / 255.0 * 0.1, 200.0 / 255.0 * 0.1)));
    EXPECT_TRUE(SameColor(sky, KxColor(250.0 / 255.0 * 0.1, 150.0 / 255.0 * 0.1, 50.0 / 255.0 * 0.1)));
    EXPECT_TRUE(SameColor(horizon, KxGrayScale(0.1)));
    EXPECT_EQ(KXFALSE, specular);
}

}  // namespace

namespace {

TEST_F(FrameDrawingTest, TheInCloudOverlayOnlyWithoutFog)
{
    sim->GetConfig().zbuffQuality = 1;
    sim->GetViews().GetMainWindowActualViewMode().isInCloud = KXTRUE;
    sim->GetFlightEnvironment().SetFog(KXFALSE, 2000.0);
    DrawFrame();
    const std::vector<RecordedCall> overlay = Rec().Find("InCloud");
    ASSERT_EQ(2u, overlay.size());  // in each slice, after the trails
    EXPECT_EQ(153, (int)overlay[0].v[0]);
    EXPECT_GT(Rec().IndexOf("InCloud"), Rec().IndexOf("VaporSmoke"));
    sim->GetFlightEnvironment().SetFog(KXTRUE, 2000.0);
    DrawFrame();
    EXPECT_EQ(0, Rec().Count("InCloud"));
}

TEST_F(FrameDrawingTest, MapLightsAtNightAndInThickFogByDay)
{
    sim->GetConfig().drawLightsInDaylight = KXFALSE;
    sim->GetConfig().lightInDaylightVisibility = 3000.0;
    sim->GetFlightEnvironment().SetFog(KXTRUE, 2000.0);
    EXPECT_EQ(KXFALSE, Drawing().MapLightsOn());
    sim->GetConfig().drawLightsInDaylight = KXTRUE;
    EXPECT_EQ(KXTRUE, Drawing().MapLightsOn());
    sim->GetFlightEnvironment().SetFog(KXTRUE, 3000.0);
    EXPECT_EQ(KXFALSE, Drawing().MapLightsOn());  // not thinner than the limit
    sim->GetConfig().drawLightsInDaylight = KXFALSE;
    sim->GetFlightEnvironment().SetEnvironment(WZNIGHT);
    EXPECT_EQ(KXTRUE, Drawing().MapLightsOn());
}

}  // namespace

namespace {

TEST_F(FrameDrawingTest, WeaponsFollowThePassesWithTheCalibratorAfterTheFirstOnly)
{
    sim->GetConfig().zbuffQuality = 0;
    sim->GetConfig().drawTransparency = KXTRUE;
    sim->GetConfig().drawTransparentLater = KXTRUE;
    DrawFrame();
    const std::vector<RecordedCall> passes = Rec().Find("Weapons");
    ASSERT_EQ(2u, passes.size());
    EXPECT_EQ((std::vector<double>{1.0, 1.0}), passes[0].v);
    EXPECT_EQ((std::vector<double>{2.0, 0.0}), passes[1].v);
    EXPECT_LT(Rec().IndexOf("CloudLayer"), Rec().LastIndexOf("Weapons"));  // the cloud layers before the second pass
}

}  // namespace
