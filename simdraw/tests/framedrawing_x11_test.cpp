// One frame of a fixture flight drawn for real under the software renderer: the user's jet
// on the fixture field with a gun round in flight, an explosion and an overcast layer, seen
// from its cockpit (the vector head-up display) and from outside, each against a small
// reference picture, that each of those reaches both pictures, the drawing state that the
// frame leaves, and the same picture again after a lost context.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "base/kxcolorcontrast.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "simdraw/tests/simdraw_support.h"

#include "platform/tests/x11_support.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawcounter.h"
#include "render/kxgldrawnarea.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/drawing_support.h"
#include "scenery/tests/scenery_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzgraphicsresources.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "app/wzrandom.h"
#include "weapon/wzweather.h"
#include "sim/wzflightenvironment.h"

namespace {

const char *const title = "Flight frame test";
const int width = 160, height = 120;
// Lines, text and triangle edges may fall one pixel either way between software renderers.
const int tolerance = 8;

// What the fixture flight holds besides the jet on the field.
const unsigned int gunRound = 1, explosion = 2, overcast = 4, allFeatures = 7;


// One shadow map's depths, the whole square of its side in the window of the tests, row
// after row from the bottom.
struct ShadowMapSquare {
    WzCommonTexture::ShadowMapRegion region;
    std::vector<float> depth;
};

// The three shadow maps, read from the atlas; none when the atlas cannot be read.
std::vector<ShadowMapSquare> ReadShadowMaps(void)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const WzCommonTexture::Unit *atlas = common->GetShadowMapAtlas();
    std::vector<ShadowMapSquare> maps;
    if (atlas == nullptr || atlas->BindFrameBuffer() != KXOK) {
        return maps;
    }
    for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
        ShadowMapSquare map;
        if (WzCommonTexture::GetShadowMapRegion(i, WzCommonTexture::GetShadowMapSize(i, width, height), map.region) != KXOK) {
            continue;
        }
        map.depth.resize((size_t)map.region.size * (size_t)map.region.size);
        glReadPixels(map.region.x, map.region.y, map.region.size, map.region.size, GL_DEPTH_COMPONENT, GL_FLOAT, map.depth.data());
        maps.push_back(std::move(map));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return maps;
}

// The depths of the three shadow maps one after the other.
std::vector<float> ShadowMapDepths(void)
{
    std::vector<float> depths;
    for (const ShadowMapSquare &map : ReadShadowMaps()) {
        depths.insert(depths.end(), map.depth.begin(), map.depth.end());
    }
    return depths;
}

// Every map's square of the atlas set to the depth, as though each map held it.
void FillShadowMaps(float depth)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const WzCommonTexture::Unit *atlas = common->GetShadowMapAtlas();
    ASSERT_TRUE(atlas != nullptr && atlas->BindFrameBuffer() == KXOK);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(depth);
    for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
        WzCommonTexture::ShadowMapRegion region;
        ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(i, WzCommonTexture::GetShadowMapSize(i, width, height), region));
        glScissor(region.x, region.y, region.size, region.size);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The rectangle of the map's texels (from its lower left corner) for which the test holds.
KxGLDrawnArea TexelsWhere(int size, const std::function<bool(size_t)> &holds)
{
    KxGLDrawnArea texels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (holds((size_t)y * (size_t)size + (size_t)x)) {
                texels.Add(KxGLDrawnArea::Rectangle(x, y, 1, 1));
            }
        }
    }
    return texels;
}

class FrameDrawingX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(title); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
    void SetUp() override { MakeFlight(allFeatures); }
    // The fixture flight: the user's jet 30 m over the fixture field, and of the features
    // asked a gun round climbing ahead and to the left of the nose, a fireball beyond it (in
    // its plain colour: the fixture's program directory has no pictures) and an overcast
    // layer from 300 to 600 m; each lies in the cockpit's view and in the view from the side.
    void MakeFlight(unsigned int features)
    {
        drawing.reset();
        sim.reset();
        subWindowManager = WzSubWindowManager();
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 30.0, -300.0), KxAtt3(0.0, 0.05, 0.0));
        ASSERT_NE(nullptr, jet);
        sim->SetPlayerAirplane(jet, KXFALSE);
        sim->GetConfig().zbuffQuality = 3;
        if ((features & gunRound) != 0) {
            ASSERT_LE(0, sim->GetWeaponHolder().Fire(0.0, KxVec3(-5.0, 30.0, -290.0), KxAtt3(0.0, 0.8, 0.0), 300.0, 1000.0, 1, nullptr, KXFALSE, KXFALSE));
        }
        if ((features & explosion) != 0) {
            WzSeedRandom(53);  // the same picture seed every run
            ASSERT_EQ(KXOK, sim->GetExplosionHolder().Explode(0.0, KxVec3(-10.0, 40.0, -280.0), 3.0, 2.0, 8.0, KXFALSE, nullptr, KXFALSE));
            sim->GetExplosionHolder().Move(0.4);  // red, two thirds grown
        }
        if ((features & overcast) != 0) {
            WzWeatherCloudLayer layer;
            layer.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
            layer.base = 300.0;
            layer.top = 600.0;
            sim->GetFlightEnvironment().GetWeather().AddCloudLayer(layer);
        }
        drawing.reset(new WzSimFrameDrawing(*sim, device));
    }
    void TearDown() override
    {
        drawing.reset();
        sim.reset();
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    KxBitmap DrawFrame(WzFlightViews::WZVIEWMODE mode)
    {
        sim->GetViews().SetMainWindowViewMode(mode);
        sim->GetViews().DecideAllViewPoint(0.0);
        drawing->DrawAllScreen(WzFrameOptions());
        return ReadDrawnPixels(0, 0, width, height);
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    KeptFrameScreenDevice device;
    std::unique_ptr<WzSimFrameDrawing> drawing;
};

TEST_F(FrameDrawingX11Test, CockpitViewMatchesItsReference)
{
    const KxBitmap drawn = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    EXPECT_EQ(1, device.swaps);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "frame_cockpit", tolerance));
}

// The hint to end the flight is a picture of the system font's green text (the language's
// own words); it stands on the readable backing of its green, as the column's texts do.
TEST_F(FrameDrawingX11Test, TheEscTwicePromptsPictureStandsOnItsBacking)
{
    jet->Prop().SetFlightState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    const KxBitmap &prompt = sim->GetUserControl().GetEscTwicePrompt();
    ASSERT_GT(prompt.GetHeight(), 0) << "the fixture's fonts draw the prompt's picture";
    DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    const int left = 20, top = 6;  // the text column's first line: its picture's top left
    const int right = std::min(width, left + prompt.GetWidth()), bottom = std::min(height, top + prompt.GetHeight());
    const KxColor behind = MostCommonColorIn(ReadDrawnPixels(left, height - bottom, right - left, bottom - top));
    const KxColor backing = KxReadableBacking(KxGreen());
    EXPECT_NEAR(backing.Ri(), behind.Ri(), 2);
    EXPECT_NEAR(backing.Gi(), behind.Gi(), 2);
    EXPECT_NEAR(backing.Bi(), behind.Bi(), 2);
    EXPECT_GE(KxContrastRatio(KxGreen(), backing), 4.5);
}

TEST_F(FrameDrawingX11Test, OutsideViewMatchesItsReference)
{
    const KxBitmap drawn = DrawFrame(WzFlightViews::WZPLAYERPLANEFROMSIDE);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "frame_outside", tolerance));
}

// The frame ends in the flat 2D state: no depth test or writes, no culling, blending on.
TEST_F(FrameDrawingX11Test, TheFrameLeavesTheFlatDrawingState)
{
    DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    GLint depthFunc = 0;
    GLboolean depthMask = GL_TRUE;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(GL_ALWAYS, depthFunc);
    EXPECT_EQ(GL_FALSE, depthMask);
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
}

// Each feature of the fixture flight reaches both pictures: the flight without it draws
// pictures that differ from the whole flight's, beyond the references' tolerance, in at
// least about half the pixels it covers (a tracer line, a fireball, the sky's overcast).
TEST_F(FrameDrawingX11Test, EachFeatureOfTheFlightReachesBothPictures)
{
    const WzFlightViews::WZVIEWMODE views[2] = {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZPLAYERPLANEFROMSIDE};
    KxBitmap whole[2];
    for (int v = 0; v < 2; ++v) {
        whole[v] = DrawFrame(views[v]);
    }
    const struct {
        unsigned int feature;
        const char *name;
        int minPixels[2];  // in the cockpit view, in the view from the side
    } cases[] = {{gunRound, "gun round", {16, 7}}, {explosion, "explosion", {900, 480}}, {overcast, "overcast layer", {5000, 3600}}};
    for (const auto &c : cases) {
        ASSERT_NO_FATAL_FAILURE(MakeFlight(allFeatures & ~c.feature));
        for (int v = 0; v < 2; ++v) {
            const int n = CountPixelsBeyond(whole[v], DrawFrame(views[v]), tolerance);
            EXPECT_LE(c.minPixels[v], n) << "without the " << c.name << " in view " << views[v];
        }
    }
}

// A frame drawing that counts the pixels marked for the backdrop to leave, or marks none.
class MarkCountingDrawing : public WzSimFrameDrawing {
public:
    MarkCountingDrawing(WzSimulation &sim, WzSimDrawDevice &device, bool marks) : WzSimFrameDrawing(sim, device), marks(marks) {}
    void SimMarkBackdropCover(const ActualViewMode &view, const WzProjection &background) override
    {
        if (!marks) {
            return;
        }
        WzSimFrameDrawing::SimMarkBackdropCover(view, background);
        std::vector<GLubyte> stencil(width * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
        marked = std::count_if(stencil.begin(), stencil.end(), [](GLubyte v) { return v != 0; });
    }
    const bool marks;
    long marked = 0;
};

// Every slice draws the map and the field's ground grids over the backdrop, so the backdrop
// left out under their marks changes nothing: with a map below the jet, and a grid beyond
// it whose ridge stands in the farthest slice, each view's frame is the very picture drawn
// without the marks, and the marks cover a good part of it. The grid's marks add to the
// map's unless the objects' see-through parts come with their opaque ones, before the field.
TEST_F(FrameDrawingX11Test, MarkingTheMapAndTheGridsForTheBackdropLeavesThePicture)
{
    KxScenery *field = sim->GetField()->GetFieldPtr();
    ASSERT_NE(nullptr, field);
    AddSquareMap(*field, KxVec3(0.0, 0.1, 0.0), -400.0, -1000.0, 400.0, 0.0, Rgb(90, 90, 90));
    const struct {
        const char *name;
        bool grid;
        KXBOOL transparentLater;
    } cases[] = {{"the map", false, KXTRUE}, {"the map and a grid", true, KXTRUE}, {"the map and a grid before see-through parts", true, KXFALSE}};
    long marks[3][2] = {};
    bool gridAdded = false;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].grid && !gridAdded) {
            gridAdded = true;
            KxSceneryElevationGrid &grid = AddFlatGrid(*field, 8, 8, 400.0, 0.5);
            grid.pos.Set(-1600.0, 0.0, 0.0);
            for (int x = 0; x <= 8; ++x) {
                grid.evg.Node(x, 3).elevation = grid.evg.Node(x, 4).elevation = 800.0;
            }
            grid.evg.RecomputeBoundingBox();
            grid.evg.RecomputeNormal();
        }
        field->RecomputeBoundingBox();
        {
            KxRecordingOutput quiet;
            field->CacheMapDrawingOrder(0.05);
        }
        sim->GetConfig().drawTransparency = KXTRUE;
        sim->GetConfig().drawTransparentLater = cases[i].transparentLater;
        const WzFlightViews::WZVIEWMODE modes[2] = {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZPLAYERPLANEFROMSIDE};
        for (int v = 0; v < 2; ++v) {
            SCOPED_TRACE(testing::Message() << "view " << modes[v]);
            drawing.reset(new MarkCountingDrawing(*sim, device, false));
            const KxBitmap unmarked = DrawFrame(modes[v]);
            MarkCountingDrawing *counting = new MarkCountingDrawing(*sim, device, true);
            drawing.reset(counting);
            const KxBitmap marked = DrawFrame(modes[v]);
            EXPECT_EQ(0, CountPixelsBeyond(unmarked, marked, 0));
            EXPECT_LT(width * height / 8, counting->marked);
            marks[i][v] = counting->marked;
        }
    }
    for (int v = 0; v < 2; ++v) {
        EXPECT_LT(marks[0][v] + width * height / 40, marks[1][v]) << "the grid's marks, view " << v;
        EXPECT_EQ(marks[0][v], marks[2][v]) << "no grid marks before see-through parts, view " << v;
    }
}

// Where a picture shows the head-up colour (100, 255, 100), to within a few steps.
std::vector<bool> HeadUpColouredPixels(const KxBitmap &picture)
{
    const int headUp[3] = {100, 255, 100};
    std::vector<bool> mask(width * height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char *p = picture.GetRGBAPixelPointer(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                near = near && abs((int)p[c] - headUp[c]) <= tolerance;
            }
            mask[y * width + x] = near;
        }
    }
    return mask;
}

int CountSet(const std::vector<bool> &mask)
{
    return (int)std::count(mask.begin(), mask.end(), true);
}

int CountSetInBoth(const std::vector<bool> &a, const std::vector<bool> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        n += (a[i] && b[i]) ? 1 : 0;
    }
    return n;
}

// The head-up pixels of a picture below the damage bar's rows, moved right by dx and down by
// dy window pixels.
std::vector<bool> MovedBelowDamageBar(const std::vector<bool> &mask, int dx, int dy)
{
    const int damageBarRows = 6;
    std::vector<bool> moved(mask.size(), false);
    for (int row = 0; row < height - damageBarRows; ++row) {  // OpenGL rows, from the bottom
        for (int x = 0; x < width; ++x) {
            const int toRow = row - dy, toX = x + dx;
            if (mask[row * width + x] && 0 <= toRow && toRow < height && 0 <= toX && toX < width) {
                moved[toRow * width + toX] = true;
            }
        }
    }
    return moved;
}

// With "HUDALWAYS" the view from the side shows the jet's head-up display as the cockpit
// does, looking along the nose, only moved by the difference of the two views' projection
// centres (the display fixed to the jet would lie outside the side view's camera); without
// it the side view shows none.
TEST_F(FrameDrawingX11Test, HudAlwaysShowsTheInstrumentsAlongTheNoseInAnOutsideView)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    const std::vector<bool> inCockpit = HeadUpColouredPixels(DrawFrame(WzFlightViews::WZCOCKPITVIEW));
    WzProjection cockpitPrj, outsidePrj;
    sim->GetViews().GetProjection(cockpitPrj, sim->GetViews().GetMainWindowActualViewMode());
    EXPECT_GE(10, CountSet(HeadUpColouredPixels(DrawFrame(WzFlightViews::WZPLAYERPLANEFROMSIDE)))) << "outside without HUDALWAYS";

    sim->GetConfig().alwaysShowHud = KXTRUE;
    const std::vector<bool> outside = HeadUpColouredPixels(DrawFrame(WzFlightViews::WZPLAYERPLANEFROMSIDE));
    sim->GetViews().GetProjection(outsidePrj, sim->GetViews().GetMainWindowActualViewMode());
    const std::vector<bool> expected = MovedBelowDamageBar(inCockpit, outsidePrj.centerX - cockpitPrj.centerX, outsidePrj.centerY - cockpitPrj.centerY);
    const std::vector<bool> drawn = MovedBelowDamageBar(outside, 0, 0);
    ASSERT_LE(400, CountSet(expected)) << "the cockpit view's head-up display";
    const int shared = CountSetInBoth(expected, drawn);
    EXPECT_LE(CountSet(expected) * 95 / 100, shared) << "of the cockpit's display, where the side view shows it too";
    EXPECT_GE(CountSet(expected) / 20, CountSet(drawn) - shared) << "drawn where the cockpit shows nothing";
}

// The classic head-up display's area of a view is centred at (w/2, 2h/3), 2(4h/3)/3 pixels
// wide and 2h/3 high: the display drawn alone with that area on black is found, pixel for
// pixel, in the cockpit view's frame, and one a sixth of the height higher is not.
TEST_F(FrameDrawingX11Test, TheClassicHudTakesItsAreaFromTheWindowHeight)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    sim->GetConfig().useSimpleHud = KXTRUE;
    const std::vector<bool> frame = HeadUpColouredPixels(DrawFrame(WzFlightViews::WZCOCKPITVIEW));
    WzCockpitIndicationSet set;
    sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
    const auto alone = [&](int centerY) {
        WzHeadUpDisplay hud;
        hud.SetAreaByCenter(width / 2, centerY, 2 * ((4 * height) / 3) / 3, (2 * height) / 3);
        ClearDrawing(0, 0, 0, 1);
        device.Set2DDrawing();
        hud.Draw(device.Flat(), KXFALSE, set);
        device.Flush2D();
        return HeadUpColouredPixels(ReadDrawnPixels(0, 0, width, height));
    };
    const std::vector<bool> stated = alone((2 * height) / 3), higher = alone(height / 2);
    ASSERT_LE(300, CountSet(stated)) << "the display drawn alone";
    EXPECT_LE(CountSet(stated) * 95 / 100, CountSetInBoth(stated, frame)) << "the stated area";
    EXPECT_GE(CountSet(higher) / 2, CountSetInBoth(higher, frame)) << "an area centred at h/2";
}

// The shadow maps are drawn again only when what they would hold changed. After a frame
// drawn with nothing kept, a frame where nothing changed draws no map (as many draw calls as
// a frame without shadow maps of the same jets, whose places decide how the jets' batch is
// drawn) and the same picture; after another jet, the user's jet
// (with the eye and so the maps' squares) or the light moved, it draws them again, and its
// picture and its maps' depths are those of the same frame drawn with nothing kept, where
// each map is cleared whole instead of where its last drawing wrote; the frame after that,
// with nothing changed, draws no map again.
TEST_F(FrameDrawingX11Test, ShadowMapsAreDrawnAgainOnlyWhenWhatTheyHoldChanged)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    WzAirplane *other = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(12.0, 30.0, -290.0), KxAtt3(0.5, 0.0, 0.0));
    ASSERT_NE(nullptr, other);
    const WzFlightViews::WZVIEWMODE view = WzFlightViews::WZPLAYERPLANEFROMSIDE;
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const auto forgetMaps = [common]() {
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            common->ForgetShadowMap(i);
        }
    };
    long long mapsDrawn = 0;  // by the last counted frame
    const auto countedFrame = [&](long long &drawCalls) {
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        const KxBitmap drawn = DrawFrame(view);
        KxGLSetDrawCounting(false);
        drawCalls = KxGLGetDrawCount().drawCalls;
        mapsDrawn = KxGLGetDrawCount().shadowMapDraws;
        return drawn;
    };
    const auto drawCallsWithoutMaps = [&]() {
        long long drawCalls = 0;
        sim->GetConfig().drawShadow = KXFALSE;
        countedFrame(drawCalls);
        sim->GetConfig().drawShadow = KXTRUE;
        return drawCalls;
    };

    const struct {
        const char *name;
        std::function<void()> change;
        bool drawsMaps;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"another jet moved", [&] { other->Prop().SetPosition(other->GetPosition() + KxVec3(0.5, 0.0, 0.0)); }, true},
        {"another jet moved away", [&] { other->Prop().SetPosition(other->GetPosition() + KxVec3(40.0, 0.0, 25.0)); }, true},
        {"the user's jet moved", [&] { jet->Prop().SetPosition(jet->GetPosition() + KxVec3(0.0, 0.0, 2.0)); }, true},
        {"the light moved", [&] { sim->GetConfig().lightSourceDirection = KxVec3(0.2, 1.0, 0.1); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long long withoutMapsBefore = drawCallsWithoutMaps();
        forgetMaps();
        long long first = 0, next = 0;
        const KxBitmap before = countedFrame(first);
        EXPECT_LT(withoutMapsBefore, first) << "a frame with nothing kept draws the maps";
        EXPECT_EQ(common->GetMaxNumShadowMap(), mapsDrawn) << "a frame with nothing kept draws every map";
        c.change();
        const KxBitmap after = countedFrame(next);
        const long long mapsDrawnAfterChange = mapsDrawn;
        const std::vector<float> depths = ShadowMapDepths();
        EXPECT_TRUE(std::any_of(depths.begin(), depths.end(), [](float z) { return z < 1.0f; })) << "the maps hold the jets";
        long long again = 0;
        EXPECT_EQ(0, CountPixelsBeyond(countedFrame(again), after, 0));
        EXPECT_EQ(0, mapsDrawn) << "the frame after, with nothing changed";
        const long long withoutMaps = drawCallsWithoutMaps();
        if (c.drawsMaps) {
            EXPECT_LT(withoutMaps, next);
            EXPECT_LT(0, mapsDrawnAfterChange);
        } else {
            EXPECT_EQ(withoutMaps, next);
            EXPECT_EQ(0, mapsDrawnAfterChange);
            EXPECT_EQ(0, CountPixelsBeyond(before, after, 0));
        }
        EXPECT_EQ(withoutMaps, again) << "the maps kept after they were drawn";
        forgetMaps();
        EXPECT_EQ(0, CountPixelsBeyond(DrawFrame(view), after, 0)) << "the same frame with nothing kept";
        EXPECT_TRUE(depths == ShadowMapDepths()) << "the maps of the same frame with nothing kept";
    }
}

// A caster that moved draws the kept maps again only where the boxes of its meshes bound its
// drawing from the light, not where its collision sphere might reach (12.9 m about a jet
// whose shadow is its 10 by 12 m collision box): every texel that the frame after the move
// clears and draws again lies within two of the rectangle of the texels its shadow covers
// before and after (the area holds the pixels whose centres lie within a pixel of the
// boxes). A jet still 17 m beside it, within its sphere, keeps its texels, and a jet still
// under it along the light is drawn again within that part as the maps drawn whole have it.
TEST_F(FrameDrawingX11Test, AMovedCasterDrawsTheMapsAgainOnlyWhereItsShadowLies)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    const KxVec3 before(-20.0, 30.0, -300.0), after = before + KxVec3(0.0, 0.0, 3.0), besideAt = before + KxVec3(-17.0, 0.0, 0.0), away(0.0, 30.0, 30000.0);
    const KxVec3 toLight = sim->GetConfig().GetLightDirection();
    ASSERT_LT(0.1, toLight.y) << "the light shines from above";
    WzAirplane *mover = fixture.AddAirplane(*sim, "TEST_JET", before, KxAtt3(0.5, 0.0, 0.0));
    WzAirplane *beside = fixture.AddAirplane(*sim, "TEST_JET", besideAt, KxAtt3(0.5, 0.0, 0.0));
    ASSERT_TRUE(mover != nullptr && beside != nullptr);
    ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", before - toLight * (20.0 / toLight.y), KxAtt3(0.5, 0.0, 0.0)));  // 10 m up
    const WzFlightViews::WZVIEWMODE view = WzFlightViews::WZPLAYERPLANEFROMSIDE;
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const auto mapsDrawnWhole = [&](const KxVec3 &moverAt, const KxVec3 &besideJetAt) {
        mover->Prop().SetPosition(moverAt);
        beside->Prop().SetPosition(besideJetAt);
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            common->ForgetShadowMap(i);
        }
        DrawFrame(view);
        return ReadShadowMaps();
    };
    DrawFrame(view);  // places the view, and with it the maps' squares, where the frames below keep them
    const std::vector<ShadowMapSquare> wholeBefore = mapsDrawnWhole(before, besideAt), wholeAfter = mapsDrawnWhole(after, besideAt);
    const std::vector<ShadowMapSquare> withoutMover = mapsDrawnWhole(away, besideAt), withoutBeside = mapsDrawnWhole(after, away);

    mapsDrawnWhole(before, besideAt);
    const float untouched = 0.5f;  // a depth that no texel drawn again keeps
    ASSERT_NO_FATAL_FAILURE(FillShadowMaps(untouched));
    mover->Prop().SetPosition(after);
    DrawFrame(view);
    const std::vector<ShadowMapSquare> kept = ReadShadowMaps();
    ASSERT_EQ((size_t)common->GetMaxNumShadowMap(), kept.size());
    for (size_t m = 0; m < kept.size(); ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        const int size = kept[m].region.size;
        const std::vector<float> &depth = kept[m].depth;
        const KxGLDrawnArea shadow = TexelsWhere(
            size, [&](size_t t) { return wholeBefore[m].depth[t] != withoutMover[m].depth[t] || wholeAfter[m].depth[t] != withoutMover[m].depth[t]; });
        const KxGLDrawnArea drawnAgain = TexelsWhere(size, [&](size_t t) { return depth[t] != untouched; });
        if (!shadow.IsEmpty()) {
            const KxGLDrawnArea allowed = KxGLDrawnArea::Rectangle(shadow.x0 - 2, shadow.y0 - 2, shadow.x1 - shadow.x0 + 4, shadow.y1 - shadow.y0 + 4);
            EXPECT_TRUE(AreaHolds(allowed, drawnAgain)) << SameArea(drawnAgain, allowed).message();
        }
        EXPECT_TRUE(TexelsWhere(size, [&](size_t t) { return depth[t] != untouched && depth[t] != wholeAfter[m].depth[t]; }).IsEmpty())
            << "drawn again as the map drawn whole";
        if (m == 0) {  // the other maps' texels are too large to hold the two jets apart
            ASSERT_FALSE(shadow.IsEmpty()) << "the near map holds the mover's shadow";
            EXPECT_FALSE(drawnAgain.IsEmpty());
            const auto besideShadow = [&](size_t t) { return wholeAfter[m].depth[t] != withoutBeside[m].depth[t]; };
            ASSERT_FALSE(TexelsWhere(size, besideShadow).IsEmpty()) << "the near map holds the still jet's shadow";
            EXPECT_TRUE(TexelsWhere(size, [&](size_t t) { return besideShadow(t) && depth[t] != untouched; }).IsEmpty()) << "the still jet keeps its texels";
        }
    }
}

// A ground object's shadow is taken over from the kept maps while it stands as it was, and
// drawn again when it moves, turns or its model takes other states: with nothing changed no
// texel of a map is drawn again, and after a change what is drawn again is what the maps
// drawn whole hold there. The maps are listed before the frame poses the models, so a change
// that the frame's posing answers (the turret aims anew after a turn, and takes back a state
// set by hand) reaches the maps whole only in the frame after; those cases check the drawing
// again alone.
// A frame makes every object's models ready, those of one behind the view too, with the
// object's node states, so that nothing is made when the object comes into view.
TEST_F(FrameDrawingX11Test, AFrameMakesEveryObjectsModelsReady)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, -3000.0), KxAtt3(0.0, 0.0, 0.0));  // behind the jet
    const WzWorld::GroundTemplateItem *type = fixture.World().FindGroundTemplate("TEST_TANK");
    ASSERT_TRUE(tank != nullptr && type != nullptr);
    tank->vis = type->value.GetVisual();
    ASSERT_EQ(KXTRUE, tank->vis.HasModel());
    KxArray<const KxShellDnmContainer::Node *> nodes;
    tank->vis.GetModel()->GetNodePointerAll(nodes);
    ASSERT_LT(0, nodes.GetN());
    EXPECT_EQ(KXFALSE, nodes[0]->IsPolygonVboPrepared());
    DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    for (const KxShellDnmContainer::Node *node : nodes) {
        EXPECT_EQ(KXTRUE, node->IsPolygonVboPrepared()) << node->nodeName.Txt();
        EXPECT_EQ(KXTRUE, node->IsPlainPolygonVboPrepared()) << node->nodeName.Txt();
    }
    EXPECT_EQ(nodes.GetN(), tank->vis.GetNumNodeState()) << "the tank's own node states";
}

// A landing aid's lights take the colours for the eye in a frame that does not draw the aid,
// so that its first drawing only recolours them in place: a PAPI too far behind the jet to
// fill a pixel, tilted toward the eye by half a radian, shows white lights, where the angle of
// an unposed model gives red.
TEST_F(FrameDrawingX11Test, AFrameColoursTheLandingAidsLightsForTheEyeBeforeTheAidIsInView)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    WzGround *aid = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, -30000.0), KxAtt3(0.0, -0.5, 0.0));
    const WzWorld::GroundTemplateItem *type = fixture.World().FindGroundTemplate("TEST_TANK");
    ASSERT_TRUE(aid != nullptr && type != nullptr);
    ASSERT_EQ(KXOK, aid->SendCommand("VISLDAID PAPI"));
    aid->vis = type->value.GetVisual();
    ASSERT_EQ(KXTRUE, aid->vis.HasModel());
    const KxShellDnmContainer::Node &lights = *aid->vis.GetModel()->GetRootNodeList()[0];
    ASSERT_LT(0, lights.GetNumPolygon());
    EXPECT_FALSE(lights.signalColorMade);

    DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    EXPECT_TRUE(lights.signalColorMade);
    EXPECT_EQ(KXTRUE, lights.IsPolygonVboPrepared());
    for (KxShell::PolygonHandle plHd = lights.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = lights.FindNextPolygon(plHd)) {
        EXPECT_EQ(255, lights.GetColor(plHd).Gi());
    }
}

// Until the container and the gun aim have each drawn a marker, each draws one behind the
// eye, once: draw calls the first time, none the second, and no pixel.
TEST_F(FrameDrawingX11Test, TheMarkersAreReadiedOnceBehindTheEye)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    const KxBitmap frame = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    const WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
    KxArray<WzSimFrameDrawing::TargetMarker> made;
    const struct {
        const char *name;
        std::function<void(WzSimFrameDrawing &)> make, draw;
    } markers[] = {
        {"the container", [&](WzSimFrameDrawing &d) { d.MakeContainerMarkers(made, view); }, [&](WzSimFrameDrawing &d) { d.SimDrawContainer(view); }},
        {"the gun aim", [&](WzSimFrameDrawing &d) { d.MakeGunAimMarkers(made); }, [&](WzSimFrameDrawing &d) { d.SimDrawGunAim(view); }},
    };
    for (const auto &m : markers) {
        SCOPED_TRACE(m.name);
        WzSimFrameDrawing fresh(*sim, device);
        m.make(fresh);
        ASSERT_EQ(0, made.GetN()) << "no target in the fixture's flight";
        const auto calls = [&] {
            KxGLResetDrawCount();
            KxGLSetDrawCounting(true);
            WzSetCameraPosition(view.viewPoint, view.viewAttitude, KXTRUE);
            m.draw(fresh);
            KxGLSetDrawCounting(false);
            return KxGLGetDrawCount().drawCalls;
        };
        EXPECT_LT(0, calls());
        EXPECT_EQ(0, calls());
        EXPECT_EQ(0, CountPixelsBeyond(frame, ReadDrawnPixels(0, 0, width, height), 0));
    }
}

TEST_F(FrameDrawingX11Test, AGroundsShadowIsDrawnAgainWhenItMovesOrIsPosedAnew)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(-20.0, 0.0, -300.0), KxAtt3(0.5, 0.0, 0.0));
    const WzWorld::GroundTemplateItem *type = fixture.World().FindGroundTemplate("TEST_TANK");
    ASSERT_TRUE(tank != nullptr && type != nullptr);
    tank->vis = type->value.GetVisual();
    ASSERT_EQ(KXTRUE, tank->vis.HasModel());
    const WzFlightViews::WZVIEWMODE view = WzFlightViews::WZPLAYERPLANEFROMSIDE;
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    DrawFrame(view);  // places the view, and with it the maps' squares, where the frames below keep them
    DrawFrame(view);
    const float untouched = 0.5f;  // a depth that no texel drawn again keeps
    const struct {
        const char *name;
        std::function<void(void)> change;
        bool drawsMaps;
        bool posedAlike;  // the frame's posing leaves the model's states as the maps took them
    } cases[] = {
        {"nothing changed", [] {}, false, true},
        {"moved by 3 m", [&] { tank->Prop().SetPosition(KxVec3(-20.0, 0.0, -297.0)); }, true, true},
        {"turned", [&] { tank->Prop().SetAttitude(KxAtt3(1.0, 0.0, 0.0)); }, true, false},
        {"its parts in another state", [&] { tank->vis.SetState(1, 1); }, true, false},
        {"nothing changed since", [] {}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FillShadowMaps(untouched));
        c.change();
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        DrawFrame(view);
        KxGLSetDrawCounting(false);
        EXPECT_EQ(c.drawsMaps, KxGLGetDrawCount().shadowMapDraws > 0);
        const std::vector<ShadowMapSquare> kept = ReadShadowMaps();
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            common->ForgetShadowMap(i);
        }
        DrawFrame(view);
        const std::vector<ShadowMapSquare> whole = ReadShadowMaps();
        ASSERT_EQ(whole.size(), kept.size());
        bool drawnAgain = false;
        for (size_t m = 0; m < kept.size(); ++m) {
            const std::vector<float> &depth = kept[m].depth;
            const int size = kept[m].region.size;
            drawnAgain = drawnAgain || !TexelsWhere(size, [&](size_t t) { return depth[t] != untouched; }).IsEmpty();
            if (c.posedAlike) {
                EXPECT_TRUE(TexelsWhere(size, [&](size_t t) { return depth[t] != untouched && depth[t] != whole[m].depth[t]; }).IsEmpty())
                    << "map " << m << " drawn again as the map drawn whole";
            }
        }
        EXPECT_EQ(c.drawsMaps, drawnAgain);
    }
}

// The maps follow the eye in steps: after the eye in the cockpit turned so little that the
// square each map's view wants stays within the margin of the square placed (a turn of a
// degree moves it by under a fiftieth of its half size), no map is drawn again; after it
// turned by 30 degrees, the maps placed again are. Either way the frame is the one drawn
// with nothing kept.
TEST_F(FrameDrawingX11Test, ShadowMapsFollowTheEyeInStepsOfTheirMargin)
{
    const WzFlightViews::WZVIEWMODE view = WzFlightViews::WZCOCKPITVIEW;
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const auto forgetMaps = [common]() {
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            common->ForgetShadowMap(i);
        }
    };
    const auto mapsDrawnIn = [&](KxBitmap &drawn) {
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        drawn = DrawFrame(view);
        KxGLSetDrawCounting(false);
        return KxGLGetDrawCount().shadowMapDraws;
    };
    const struct {
        const char *name, *look;
        bool drawsMaps;
    } cases[] = {
        {"a turn within the margin", "COCKPITA 1deg 0deg 0deg", false},
        {"a turn beyond the margin", "COCKPITA 30deg 0deg 0deg", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(KXOK, jet->Prop().SendCommand("COCKPITA 0deg 0deg 0deg"));
        forgetMaps();
        KxBitmap first, kept;
        EXPECT_EQ(common->GetMaxNumShadowMap(), mapsDrawnIn(first));
        ASSERT_EQ(KXOK, jet->Prop().SendCommand(c.look));
        const long long drawn = mapsDrawnIn(kept);
        if (c.drawsMaps) {
            EXPECT_LT(0, drawn);
        } else {
            EXPECT_EQ(0, drawn);
        }
        forgetMaps();
        EXPECT_EQ(0, CountPixelsBeyond(DrawFrame(view), kept, 0)) << "the same frame with nothing kept";
    }
}

// A far map whose square moves across the light by whole texels, its casters' drawing dearer
// than moving its texels, is moved in the atlas and drawn again only where the move brought
// texels in and where its casters changed: with 150 jets parked round the user's, under a
// light straight above, after the user's jet flew 250 m east (beyond map 1's margin of
// 187.5 m, within map 2's), map 1 holds what it holds drawn whole (to a few steps of the
// depth buffer: a triangle drawn moved by whole texels has its depths rounded apart by a step
// here and there, far within the shadow test's bias), and a depth set in every
// map before the move stays, moved along, in most of map 1's texels. The frame is the one
// drawn with nothing kept.
TEST_F(FrameDrawingX11Test, AMapMovedAcrossItsLightKeepsWhatItHeldAndDrawsWhatCameIn)
{
    ASSERT_NO_FATAL_FAILURE(MakeFlight(0));
    sim->GetConfig().lightSourceDirection = KxVec3(0.0, 1.0, 0.0);
    for (int i = 0; i < 150; ++i) {
        ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", KxVec3(-300.0 + 40.0 * (i % 15), 1.0, -600.0 + 40.0 * (i / 15)), KxAtt3(0.3 * i, 0.0, 0.0)));
    }
    const WzFlightViews::WZVIEWMODE view = WzFlightViews::WZCOCKPITVIEW;
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const auto forgetMaps = [common]() {
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            common->ForgetShadowMap(i);
        }
    };
    const KxVec3 start = jet->GetPosition(), east = start + KxVec3(250.0, 0.0, 0.0);
    const float untouched = 0.5f;      // a depth that no texel drawn again keeps
    const double depthSteps = 1.0e-6;  // 17 steps of a 24-bit depth
    const auto movedMaps = [&](bool fill, KxBitmap &frame, long long &mapVertices) {
        jet->Prop().SetPosition(start);
        DrawFrame(view);  // places the squares at the start
        forgetMaps();
        DrawFrame(view);
        if (fill) {
            FillShadowMaps(untouched);
        }
        jet->Prop().SetPosition(east);
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        frame = DrawFrame(view);
        KxGLSetDrawCounting(false);
        mapVertices = KxGLGetDrawCount().vertices;
        return ReadShadowMaps();
    };
    KxBitmap moved, filled;
    long long movedVertices = 0, filledVertices = 0;
    const std::vector<ShadowMapSquare> kept = movedMaps(false, moved, movedVertices);
    const std::vector<ShadowMapSquare> keptFilled = movedMaps(true, filled, filledVertices);
    forgetMaps();
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    EXPECT_EQ(0, CountPixelsBeyond(DrawFrame(view), moved, 0)) << "the same frame with nothing kept";
    KxGLSetDrawCounting(false);
    const long long wholeVertices = KxGLGetDrawCount().vertices;
    const std::vector<ShadowMapSquare> whole = ReadShadowMaps();
    ASSERT_EQ((size_t)common->GetMaxNumShadowMap(), kept.size());
    ASSERT_EQ(kept.size(), whole.size());
    const int size = kept[1].region.size;
    const std::vector<float> &depth = kept[1].depth;
    ASSERT_FALSE(TexelsWhere(size, [&](size_t t) { return whole[1].depth[t] < 1.0f; }).IsEmpty()) << "map 1 holds the jets";
    EXPECT_TRUE(TexelsWhere(size, [&](size_t t) { return fabs(depth[t] - whole[1].depth[t]) > depthSteps; }).IsEmpty())
        << "map 1 moved holds what it holds drawn whole";
    long long drawnAgain = 0;
    for (const float z : keptFilled[1].depth) {
        drawnAgain += (z != untouched ? 1 : 0);
    }
    EXPECT_LT(0, drawnAgain) << "what the move brought in is drawn";
    EXPECT_GT((long long)size * size / 4, drawnAgain) << "what the map held stays in it, moved";
    EXPECT_GT(wholeVertices, movedVertices + 4000) << "the parked jets are not drawn into map 1 again";
}

// Two frames of the same flight draw the same picture: nothing of a frame stays behind.
TEST_F(FrameDrawingX11Test, ASecondFrameDrawsTheSamePicture)
{
    const KxBitmap first = DrawFrame(WzFlightViews::WZPLAYERPLANEFROMSIDE);
    const KxBitmap second = DrawFrame(WzFlightViews::WZPLAYERPLANEFROMSIDE);
    EXPECT_EQ(0, CountPixelsBeyond(first, second, 0));
}

// After the notices of a lost and re-made context, as the application gives them, the
// renderers, buffers, textures and scenery caches are made again and the frame is the same.
TEST_F(FrameDrawingX11Test, AfterALostContextTheFrameIsTheSame)
{
    const KxBitmap before = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    {
        KxRecordingOutput quiet;
        WzReinitializeOpenGL();
        WzSetFont("", 12);
    }
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().ContextLost();
    KxScenery::ContextLost();
    const KxBitmap after = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    EXPECT_EQ(0, CountPixelsBeyond(before, after, 0));
}

// The graphics freed as a program frees them on its way out: every buffer of the shared
// manager is deleted while the context is current, its unit left empty; a window's next
// frames make everything again and draw the same picture.
TEST_F(FrameDrawingX11Test, FreeingTheGraphicsDeletesTheBuffersAndTheNextFrameIsTheSame)
{
    const KxBitmap before = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    const KxGLBufferManager::Handle hd = manager.Create();
    KxGLVertexBuffer vtx;
    for (int i = 0; i < 3; ++i) {
        vtx.Add(KxVec3(i, 0.0, 0.0));
    }
    manager.MakeVtx(hd, KxGL::PRIMITIVE_POINTS, vtx, 16);
    ASSERT_NE(nullptr, manager.GetActualBuffer(hd));
    const GLuint name = manager.GetActualBuffer(hd)->GetBufferObject(0).bufferName;
    ASSERT_EQ(GL_TRUE, glIsBuffer(name));

    WzFreeGraphicsResources();
    EXPECT_EQ(GL_FALSE, glIsBuffer(name));
    ASSERT_NE(nullptr, manager.GetBufferUnit(hd)) << "the owner keeps its unit";
    EXPECT_EQ(0, manager.GetBufferUnit(hd)->GetState());
    manager.Delete(hd);
    {
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 12);
    }
    const KxBitmap after = DrawFrame(WzFlightViews::WZCOCKPITVIEW);
    EXPECT_EQ(0, CountPixelsBeyond(before, after, 0));
}

}  // namespace
