// The vector head-up display, the radar scope and a page of the keyboard menu drawn under the
// software renderer from fixed readings and a fixed flight, against their reference pictures;
// the head-up frame tied to the eye; and the drawing state put back after the displays.

#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>

#include "app/wzcockpitindicationset.h"
#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/tests/hud2_support.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "cockpit/wzhorizontalradar.h"
#include "cockpit/wzhud2.h"
#include "cockpit/wzsubmenu.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/tests/simulation_support.h"
#include "world/wzairplane.h"

namespace {

const char *const radarTitle = "Vector HUD and radar test";
const int radarWidth = 320, radarHeight = 240;
// The view straight ahead from the eye: 120 pixels from the eye to the picture plane, so the
// head-up plane 1.2 m ahead spans x from -1.6 to 1.6 and y from -1.2 to 1.2.
const int centreX = 160, centreY = 120;
const double planeDistance = 120.0;
// Lines and triangle edges may fall one pixel either way between software renderers.
const int radarTolerance = 8;
const double radarDegree = M_PI / 180.0;

// The shared flat renderer's model-view as it stands.
void FlatModelView(float m[16])
{
    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(flat);
    KxGLSLGet3DRendererModelViewfv(m, flat);
    KxGLSLEndUse3DRenderer(flat);
}

// Rows (from the top) of the picture whose middle column is lit.
std::vector<int> LitRowsAtCentre(void)
{
    std::vector<int> rows;
    for (int y = 0; y < radarHeight; ++y) {
        const Rgba p = DrawnPixel(centreX + 30, y);
        if (p.g > 100) {
            rows.push_back(radarHeight - 1 - y);
        }
    }
    return rows;
}

class VectorHudDrawingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        OpenWindow(radarTitle);
        WzSetFont("", 16);
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        WzSetSceneProjection(TestProjection(centreX, centreY, planeDistance, 0.1, 100.0));
        WzSetCameraPosition(KxVec3(), KxAtt3(), KXTRUE);
        glEnable(GL_DEPTH_TEST);
    }
    void ExpectStateRestored(const float modelViewBefore[16]) const
    {
        float after[16];
        FlatModelView(after);
        EXPECT_TRUE(MatricesNear(after, modelViewBefore));
        GLint depthFunc = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        EXPECT_EQ(GL_LEQUAL, depthFunc);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
    }
};

TEST_F(VectorHudDrawingTest, FixedReadingsMatchTheReference)
{
    float before[16];
    FlatModelView(before);
    WzHud2 hud;
    hud.BeginDrawHud(KxVec3(), KxAtt3());
    DrawVectorHudItems(hud, FixedVectorHudReadings(), KxAtt3(0.0, 8.0 * radarDegree, 20.0 * radarDegree));
    hud.EndDrawHud();
    ExpectStateRestored(before);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, radarWidth, radarHeight), KX_TEST_DATA_DIR, "vectorhud", radarTolerance));
}

// The display's green figures over a light instrument panel read at 4.5 to 1 or better on
// what lies behind them, and the panel beside the texts keeps its colour. The head-up plane
// shows 100 pixels a metre here, so 0.1 by 0.15 m characters are 10 by 15 pixels.
TEST_F(VectorHudDrawingTest, TextsReadOverALightPanel)
{
    const float panel = 0.85f;
    ClearDrawing(panel, panel, panel, 1.0f);
    WzHud2 hud;
    hud.BeginDrawHud(KxVec3(), KxAtt3());
    hud.DrawMachAndG(-1.0, 0.0, 0.1, 0.15, 0.856, 6.5);
    hud.EndDrawHud();
    const int left = centreX - 100, baseline = radarHeight - 1 - centreY, n = 7;  // " 0.86 M"
    for (int line = 0; line < 2; ++line) {
        const int bottom = baseline - 18 * line;  // the second line 1.2 lines lower
        EXPECT_GE(InkContrastIn(ReadDrawnPixels(left, bottom + 1, n * 10, 12)), 4.5) << "line " << line;
    }
    const Rgba beside = DrawnPixel(left + n * 10 + 20, baseline + 5);
    EXPECT_TRUE(PixelNear(beside, Rgba{217, 217, 217, 255}, 1)) << beside.r << "," << beside.g << "," << beside.b;
}

TEST_F(VectorHudDrawingTest, EmptyFrameDrawsNothingAndPutsTheStateBack)
{
    float before[16];
    FlatModelView(before);
    WzHud2 hud;
    hud.DrawCrossHair(0.2, 0.1, 0.03);  // emptied by the frame's start
    hud.BeginDrawHud(KxVec3(5.0, 1.0, -2.0), KxAtt3(0.3, 0.2, 0.1));
    hud.EndDrawHud();
    ExpectStateRestored(before);
    EXPECT_EQ(0, hud.GetLineVtxBuf().GetN());
    const KxBitmap drawn = ReadDrawnPixels(0, 0, radarWidth, radarHeight);
    for (int y = 0; y < radarHeight; y += 3) {
        for (int x = 0; x < radarWidth; x += 3) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << x << "," << y;
        }
    }
}

// Without its resource the display still draws, but leaves the head-up model-view on the
// flat renderer, having had nowhere to keep the one before.
TEST_F(VectorHudDrawingTest, WithoutItsResourceTheModelViewIsNotRestored)
{
    float before[16], after[16];
    FlatModelView(before);
    WzHud2 hud;
    hud.ReleaseSpecificResource();
    hud.BeginDrawHud(KxVec3(0.0, 0.0, 0.5), KxAtt3());
    hud.DrawCrossHair(1.0, 0.0, 0.0);
    hud.EndDrawHud();
    EXPECT_FALSE(LitRowsAtCentre().empty());
    FlatModelView(after);
    EXPECT_FALSE(MatricesNear(after, before));
    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(flat);
    KxGLSLSet3DRendererModelViewfv(flat, before);
    KxGLSLEndUse3DRenderer(flat);
}

// A horizontal line 1.2 m ahead of the eye lies on the view's middle row while the display is
// tied to the camera's own attitude, and rises when the airplane pitches up against it.
TEST_F(VectorHudDrawingTest, HeadUpFrameFollowsTheAirplanesAttitude)
{
    const struct {
        double pitch;  // degrees, of the airplane against the camera
        int row;       // pixels from the top
    } rows[] = {{0.0, centreY}, {10.0, centreY - (int)lround(planeDistance * tan(10.0 * radarDegree))}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.pitch);
        ClearDrawing(0, 0, 0, 1);
        WzHud2 hud;
        hud.BeginDrawHud(KxVec3(), KxAtt3(0.0, row.pitch * radarDegree, 0.0));
        hud.DrawCrossHair(1.0, 0.0, 0.0);  // arms from -1 to 1 along x
        hud.EndDrawHud();
        const std::vector<int> lit = LitRowsAtCentre();
        ASSERT_FALSE(lit.empty());
        EXPECT_LE(abs(lit.front() - row.row), 1) << lit.front();
        EXPECT_LE(abs(lit.back() - row.row), 1) << lit.back();
    }
}

// Over anything already drawn, whatever its depth.
TEST_F(VectorHudDrawingTest, DisplayIsDrawnOverTheScene)
{
    {
        // A blue quad 0.5 m ahead, nearer than the head-up plane, in the depth buffer.
        KxGLSLPlain3DRenderer scene;
        scene.SetTextureType(KXGLSL_TEX_TYPE_NONE);
        const float quad[] = {-1, -1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f, -1, -1, 0.5f, 1, 1, 0.5f, -1, 1, 0.5f};
        float blue[6 * 4];
        for (int k = 0; k < 6; ++k) {
            const float c[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            std::copy(c, c + 4, blue + 4 * k);
        }
        glDisable(GL_CULL_FACE);
        scene.DrawVtxCol(KxGL::PRIMITIVE_TRIANGLES, 6, quad, blue);
    }
    ASSERT_TRUE(PixelNear(DrawnPixel(centreX, centreY), Rgba{0, 0, 255, 255}, radarTolerance)) << "the quad covers the view";
    WzHud2 hud;
    hud.BeginDrawHud(KxVec3(), KxAtt3());
    hud.DrawFlap(-0.2, -0.4, 0.4, 0.8, 0.5);  // a diamond 0.4 wide about the boresight
    hud.EndDrawHud();
    EXPECT_TRUE(PixelNear(DrawnPixel(centreX, centreY), Rgba{100, 255, 100, 255}, radarTolerance));
    EXPECT_TRUE(PixelNear(DrawnPixel(centreX + 60, centreY), Rgba{0, 0, 255, 255}, radarTolerance));
}

// ---- Radar ----

class RadarDrawingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        OpenWindow(radarTitle);
        WzSetFont("", 16);
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        ClearDrawing(0.3f, 0.3f, 0.3f, 1.0f);  // grey, so that a black contact shows
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim);
        own = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(20.0 * radarDegree, 0, 0), 1, "OWN", 0, KXTRUE);
        ASSERT_NE(nullptr, own);
        own->Prop().SetVelocity(KxVec3(0, 0, 150));
    }
    WzAirplane *AddAirplane(const KxVec3 &pos, int iff, const KxVec3 &vel)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", pos, KxAtt3(), iff);
        EXPECT_NE(nullptr, air);
        air->Prop().SetVelocity(vel);
        return air;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *own = nullptr;
};

// A friend and two enemies in the air (one spinning down), tanks of both sides, a missile
// in flight and the bomb's impact point, on a scope 200 pixels square.
TEST_F(RadarDrawingTest, FixedFlightMatchesTheReference)
{
    AddAirplane(KxVec3(800, 3000, 3200), 1, KxVec3(0, 0, 200));
    AddAirplane(KxVec3(-4000, 3000, 6000), 2, KxVec3(150, 0, -150));
    WzAirplane *spinning = AddAirplane(KxVec3(3000, 2000, -2000), 2, KxVec3(0, -50, 100));
    spinning->Prop().SetFlightState(WZDEADSPIN, WZDIEDOF_NULL);
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(2000, 0, 5000), KxAtt3(), 1));
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(-2500, 0, 1500), KxAtt3(), 2));
    ASSERT_GE(sim->GetWeaponHolder().Fire(0.0, WZWEAPON_AIM9, KxVec3(-500, 1500, 4000), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, own, 0, KXFALSE, KXFALSE),
              0);

    WzSet2DDrawing();
    WzCockpit2DBatch batch;
    WzHorizontalRadar radar;
    radar.Draw(batch, *sim, 110, 10, 310, 210, 10.0, *own, 2, 100.0);
    batch.Flush();
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, radarWidth, radarHeight), KX_TEST_DATA_DIR, "radar", radarTolerance));
}

// ---- Keyboard menu ----

// What a flat drawing must leave as it found it.
struct FlatDrawingState {
    GLboolean cull, depthTest;
    GLint depthFunc;
    float modelView[16];
    static FlatDrawingState Now(void)
    {
        FlatDrawingState s;
        s.cull = glIsEnabled(GL_CULL_FACE);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        FlatModelView(s.modelView);
        return s;
    }
};

// The NAV1 station page of three beacons, its title in yellow, drawn where the flight draws
// it, at x = 20 below the status lines.
TEST_F(RadarDrawingTest, StationPageOfTheKeyboardMenuMatchesTheReference)
{
    const char *const name[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_BEACON", KxVec3(0.0, 0.0, 3000.0 + 9000.0 * i), KxAtt3(), 0, name[i]));
    }
    WzSubMenu menu;
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    ClearDrawing(0, 0, 0, 1);
    WzSet2DDrawing();
    const FlatDrawingState before = FlatDrawingState::Now();
    int x = 20, y = 24;
    menu.Draw(*sim, sim->GetConfig(), x, y);
    const FlatDrawingState after = FlatDrawingState::Now();
    EXPECT_EQ(20, x);
    EXPECT_EQ(24 + 5 * 16, y) << "five lines of the 16-pixel font";
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
    EXPECT_EQ(before.cull, after.cull);
    EXPECT_EQ(before.depthTest, after.depthTest);
    EXPECT_EQ(before.depthFunc, after.depthFunc);
    EXPECT_TRUE(MatricesNear(after.modelView, before.modelView));
    const int regionWidth = radarWidth, regionHeight = 96;  // the rows of the page
    EXPECT_TRUE(
        MatchesReferenceIn(ReadDrawnPixels(0, radarHeight - regionHeight, regionWidth, regionHeight), KX_TEST_DATA_DIR, "submenu_station", radarTolerance));
}

}  // namespace
