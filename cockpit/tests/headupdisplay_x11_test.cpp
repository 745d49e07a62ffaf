// The head-up displays under the software renderer. The cockpit's flat drawing: a batch of
// shapes and texts gives the same picture as the 2D primitives drawn one by one and draws
// each run of one kind with one call. The classic display: its flat items and dials from
// fixed readings, and its scene symbols, against reference pictures, and the drawing state
// that each leaves.

#include "platform/tests/x11_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <math.h>

#include "app/wzcockpitindicationset.h"
#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "cockpit/wzheadupdisplay.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const char *const hudTitle = "Head-up display test";
const int hudWidth = 480, hudHeight = 360;  // the window of a 4:3 screen, which the dials are laid out for

class HeadUpDisplayDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindowWithSharedRenderers(hudTitle);
        WzSetFont("", 12);
    }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
};

const KxColor green = ColorOf(100, 255, 100), red = ColorOf(255, 0, 0), white = ColorOf(255, 255, 255), blue = ColorOf(0, 0, 255);
const int triangle[6] = {110, 40, 150, 50, 120, 80};

// One figure of every primitive, the later ones over the earlier ones.
void DrawDirectly(void)
{
    WzDrawRect(10, 10, 70, 50, blue, KXTRUE);
    WzDrawLine(4, 4, 60, 30, red);
    WzDrawRect(70, 4, 100, 24, green, KXFALSE);
    WzDrawString(20, 40, "HUD", white);
    WzDrawCircle(30, 70, 20, white, KXFALSE);
    WzDrawCircle(80, 70, 15, green, KXTRUE);
    WzDrawPolygon(3, triangle, green);
    WzDrawDiamond(20, 100, 10, blue, KXTRUE);
    WzDrawDiamond(50, 100, 10, white, KXFALSE);
    WzDrawX(80, 100, 8, red);
    WzDrawPoint(100, 100, white);
    WzDrawPoint2Pix(105, 100, green);
    WzDrawLine(60, 60, 100, 90, red);
    WzDrawLine(110, 100, 150, 100, red);  // a fill over a line: the order of the items counts
    WzDrawRect(120, 95, 140, 105, blue, KXTRUE);
}

void AddToBatch(WzCockpit2DDrawing &d)
{
    d.AddRect(10, 10, 70, 50, blue, KXTRUE);
    d.AddLine(4, 4, 60, 30, red);
    d.AddRect(70, 4, 100, 24, green, KXFALSE);
    d.AddText(20, 40, "HUD", white);
    d.AddCircle(30, 70, 20, white, KXFALSE);
    d.AddCircle(80, 70, 15, green, KXTRUE);
    d.AddPolygon(3, triangle, green);
    d.AddDiamond(20, 100, 10, blue, KXTRUE);
    d.AddDiamond(50, 100, 10, white, KXFALSE);
    d.AddX(80, 100, 8, red);
    d.AddPoint(100, 100, white);
    d.AddPoint2Pix(105, 100, green);
    d.AddLine(60, 60, 100, 90, red);
    d.AddLine(110, 100, 150, 100, red);
    d.AddRect(120, 95, 140, 105, blue, KXTRUE);
}

// Pixels of two pictures that differ in any channel by more than tolerance.
int CountDifferentPixels(const KxBitmap &a, const KxBitmap &b, int hudTolerance)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const unsigned char *p = a.GetRGBAPixelPointer(x, y), *q = b.GetRGBAPixelPointer(x, y);
            for (int c = 0; c < 3; ++c) {
                if (abs((int)p[c] - (int)q[c]) > hudTolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST_F(HeadUpDisplayDrawingTest, BatchDrawsWhatThePrimitivesDraw)
{
    DrawDirectly();
    const KxBitmap direct = ReadDrawnPixels(0, 0, hudWidth, hudHeight);
    ClearDrawing(0, 0, 0, 1);
    WzCockpit2DBatch batch;
    AddToBatch(batch);
    batch.Flush();
    const KxBitmap batched = ReadDrawnPixels(0, 0, hudWidth, hudHeight);
    EXPECT_EQ(0L, batch.GetNumRun());
    EXPECT_EQ(0, CountDifferentPixels(direct, batched, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(150, hudHeight - 1 - 10), Rgba{0, 0, 0, 255}, 0));     // nothing where nothing was added
    EXPECT_TRUE(PixelNear(DrawnPixel(130, hudHeight - 1 - 100), Rgba{0, 0, 255, 255}, 0));  // the fill over the line
}

// A text on its backing over a light sky, white and light grey: no pixel of its lines'
// cells but the ink shows what lies behind (an underscore's row included), and the ink
// reads at 4.5 to 1 or better on what is there.
TEST_F(HeadUpDisplayDrawingTest, TextOnItsBackingReadsOverAnyBackground)
{
    const char *const text = "PAUSE [ESC KEY_TO END]";
    const int x = 20, y = 60, fw = wzAsciiRenderer.GetFontWidth(), fh = wzAsciiRenderer.GetFontHeight(), n = (int)strlen(text);
    ASSERT_EQ(fw, wzDirectFixedFontRenderer.GetFontWidth());
    ASSERT_EQ(fh, wzDirectFixedFontRenderer.GetFontHeight());
    const struct {
        float r, g, b;
        KxColor ink;
    } cases[] = {{0.75f, 0.85f, 0.95f, ColorOf(0, 255, 0)}, {1.0f, 1.0f, 1.0f, white}, {0.8f, 0.8f, 0.8f, ColorOf(0, 0, 0)}};
    for (const auto &c : cases) {
        ClearDrawing(c.r, c.g, c.b, 1);
        WzCockpit2DBatch batch;
        batch.AddTextOnBacking(x, y, text, c.ink);
        batch.Flush();
        const KxBitmap cells = ReadDrawnPixels(x, hudHeight - 1 - y, n * fw, fh);
        EXPECT_GE(InkContrastIn(cells), 4.5) << c.r << " " << c.g << " " << c.b;
        const Rgba sky{(int)(c.r * 255.0f + 0.5f), (int)(c.g * 255.0f + 0.5f), (int)(c.b * 255.0f + 0.5f), 255};
        const Rgba ink{c.ink.Ri(), c.ink.Gi(), c.ink.Bi(), 255};
        int showing = 0;
        for (int py = 0; py < cells.GetHeight(); ++py) {
            for (int px = 0; px < cells.GetWidth(); ++px) {
                const unsigned char *p = cells.GetRGBAPixelPointer(px, py);
                const Rgba pixel{p[0], p[1], p[2], 255};
                showing += (PixelNear(pixel, sky, 2) && !PixelNear(pixel, ink, 2)) ? 1 : 0;
            }
        }
        EXPECT_EQ(0, showing) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(HeadUpDisplayDrawingTest, FlushEmptiesTheBatch)
{
    const KxBitmap empty = ReadDrawnPixels(0, 0, hudWidth, hudHeight);
    WzCockpit2DBatch batch;
    AddToBatch(batch);
    batch.Flush();
    ClearDrawing(0, 0, 0, 1);
    batch.Flush();
    EXPECT_EQ(0, CountDifferentPixels(ReadDrawnPixels(0, 0, hudWidth, hudHeight), empty, 0));
}

TEST_F(HeadUpDisplayDrawingTest, ConsecutiveShapesOfOneKindShareARun)
{
    struct Case {
        const char *name;
        void (*add)(WzCockpit2DDrawing &);
        long runs;
    };
    const Case cases[] = {
        {"nothing", [](WzCockpit2DDrawing &) {}, 0},
        {"segments, strip and loop",
         [](WzCockpit2DDrawing &d) {
             const float xy[6] = {0, 0, 10, 0, 10, 10};
             d.AddLine(0, 0, 5, 5, red);
             d.AddShape(WzCockpit2DDrawing::LINE_STRIP, 3, xy, green);
             d.AddShape(WzCockpit2DDrawing::LINE_LOOP, 3, xy, blue);
         },
         1},
        {"fill, outline, fill",
         [](WzCockpit2DDrawing &d) {
             d.AddRect(0, 0, 5, 5, red, KXTRUE);
             d.AddRect(0, 0, 5, 5, red, KXFALSE);
             d.AddCircle(9, 9, 3, red, KXTRUE);
         },
         3},
        {"texts between lines",
         [](WzCockpit2DDrawing &d) {
             d.AddLine(0, 0, 5, 5, red);
             d.AddText(0, 20, "A", red);
             d.AddText(0, 40, "B", red);
             d.AddLine(0, 0, 5, 5, red);
             d.AddPoint(3, 3, red);
         },
         4},
        {"shapes too small to draw",
         [](WzCockpit2DDrawing &d) {
             const float xy[4] = {0, 0, 1, 1};
             d.AddShape(WzCockpit2DDrawing::POLYGON, 2, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINES, 1, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINE_LOOP, 1, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINE_STRIP, 0, xy, red);
         },
         0},
    };
    WzCockpit2DBatch batch;
    for (const Case &c : cases) {
        c.add(batch);
        EXPECT_EQ(c.runs, batch.GetNumRun()) << c.name;
        batch.Clear();
    }
}

// Lines and triangle edges may fall one pixel either way between software renderers.
const int hudTolerance = 8;
const double hudDegree = M_PI / 180.0, hudKnot = 1852.0 / 3600.0;

// Fixed readings of a climbing turn with the gear down, two engines and a missile not ready.
WzCockpitIndicationSet HudFixedReadings(void)
{
    WzCockpitIndicationSet set;
    set.CleanUp();
    WzInstrumentIndication &i = set.inst;
    i.heading = 30.0 * hudDegree;
    i.headingBug = 40.0 * hudDegree;
    i.pitch = 5.0 * hudDegree;
    i.bank = 15.0 * hudDegree;
    i.turnRate = 2.0 * hudDegree;
    i.sideSlip = 0.03;
    i.altitude = 1500.0;
    i.verticalSpeed = 3.0;
    i.airSpeed = 150.0 * hudKnot;
    i.numEngine = 2;
    i.throttle[0] = 0.7;
    i.throttle[1] = 0.9;
    i.afterBurner[1] = KXTRUE;
    i.fuelLeft[0] = 80.0;
    i.fuelCapacity[0] = 1000.0;
    i.mach = 0.35;
    i.gForce = 1.5;
    i.hasThrustVectoring = KXTRUE;
    i.thrustDirection = KxVec3(0.0, 0.5, 0.866);
    i.gear = 1.0;
    i.brake = 1.0;
    i.flap = 0.25;
    i.elevator = 0.2;
    i.elevatorTrim = 0.1;
    i.aileron = -0.3;
    i.rudder = 0.2;
    WzAmmunitionIndication::Ammunition gun, missile;
    gun.type = WZWEAPONINDICATION_GUN;
    gun.count = 400;
    gun.selected = KXTRUE;
    missile.type = WZWEAPONINDICATION_AIM9;
    missile.count = 2;
    missile.missileWait = 500;
    set.ammo.ammo.AppendItem(gun);
    set.ammo.ammo.AppendItem(missile);
    return set;
}

// One frame of the classic display as the simulation lays it out for the window: the area
// around (W/2, 2H/3), then the NAV1, NAV2 and ADF dials down the right edge, each in its frame.
void DrawClassicHud(WzCockpit2DDrawing &out, const WzHeadUpDisplay &hud, const WzCockpitIndicationSet &set)
{
    hud.Draw(out, KXTRUE, set);
    const int r = hudWidth / 12, e = (9 * r) / 10, x = hudWidth - r;
    const int y[3] = {r + hudWidth / 5 + 20, hudWidth / 5 + 3 * r + 20, hudWidth / 5 + 5 * r + 20};
    for (int yi : y) {
        WzHeadUpDisplay::DrawCircularFrame(out, x, yi, r, hud.GetColor());
    }
    WzHeadUpDisplay::DrawIls(out, x, y[0], r, e, hud.GetColor(), KXTRUE, 1.0 * hudDegree, -0.5 * hudDegree, 250.0 * hudDegree, "IAMX", 0, KXTRUE, 12000.0,
                             KXTRUE);
    WzHeadUpDisplay::DrawVor(out, x, y[1], r, e, hud.GetColor(), KXFALSE, -4.0 * hudDegree, 40.0 * hudDegree, "OLE", 1, KXFALSE, 0.0, KXFALSE);
    WzHeadUpDisplay::DrawAdf(out, x, y[2], r, hud.GetColor(), 60.0 * hudDegree, "NDB", KXFALSE);
}

TEST_F(HeadUpDisplayDrawingTest, ClassicDisplayWithItsDialsMatchesItsReference)
{
    WzHeadUpDisplay hud;
    hud.SetAreaByCenter(hudWidth / 2, 2 * hudHeight / 3, (2 * ((4 * hudHeight) / 3)) / 3, (2 * hudHeight) / 3);
    WzSet2DDrawing();
    WzCockpit2DBatch batch;
    DrawClassicHud(batch, hud, HudFixedReadings());
    batch.Flush();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, hudWidth, hudHeight), KX_TEST_DATA_DIR, "classic_hud", hudTolerance));
    EXPECT_EQ(0L, batch.GetNumRun());
}

// The scene symbols drawn from a camera in flight: the level ladder of a banked climb, the
// flight-path marker, a circle marker with its labels and line, the two crosses and a far
// target's square.
class HeadUpDisplaySceneTest : public HeadUpDisplayDrawingTest {
protected:
    void SetUp() override
    {
        HeadUpDisplayDrawingTest::SetUp();
        WzSetSceneProjection(CenteredTestProjection(hudWidth, hudHeight, 1.0, 20000.0));
        WzSetCameraPosition(eye, camera, KXTRUE);
        KxMatrix4x4 toCamera;
        view = toCamera.MultiplyInverse(eye, camera);
    }

    const KxVec3 eye = KxVec3(0.0, 1000.0, 0.0);
    const KxAtt3 camera = KxAtt3(0.0, 5.0 * hudDegree, 15.0 * hudDegree);
    KxMatrix4x4 view;
};

// What a scene symbol must leave as it found it, or as the scene needs it after.
struct SceneState {
    GLboolean cull;
    GLint depthFunc;
    GLint unit0Texture;  // the labels' font is bound for their own draw only
    GLfloat modelView[16];
    static SceneState Now(void)
    {
        SceneState s;
        s.cull = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.unit0Texture);
        KxGLSLGet3DRendererModelViewfv(s.modelView, KxGLSLSharedFlat3DRenderer());
        return s;
    }
};

void DrawSceneSymbols(const WzHeadUpDisplay &hud, const KxVec3 &eye, const KxAtt3 &camera, const KxMatrix4x4 &view)
{
    hud.DrawAttitude(eye, camera, eye, camera);
    KxVec3 velocity;
    camera.Mul(velocity, KxVec3(3.0, 4.0, 100.0));
    hud.DrawVelocityVectorIndicator(eye, camera, velocity);
    KxVec3 target, far, lineEnd;
    camera.Mul(target, KxVec3(-60.0, -10.0, 400.0));
    camera.Mul(far, KxVec3(3000.0, 2500.0, 12000.0));
    camera.Mul(lineEnd, KxVec3(-20.0, -30.0, 400.0));
    hud.DrawCircleContainer(view, camera, eye + target, eye + lineEnd, KxRed(), "TGT", "1.2NM", KXTRUE, 0, 30, nullptr);
    hud.DrawCircleContainer(view, camera, eye + far, eye + far, KxYellow(), "FAR", nullptr, KXFALSE, 45, 90, nullptr);
    KxVec3 cross;
    camera.Mul(cross, KxVec3(50.0, 20.0, 300.0));
    hud.DrawCrossDesignator(view, camera, eye + cross, KxVec3(), KxWhite(), KXTRUE);
    camera.Mul(cross, KxVec3(50.0, -20.0, 300.0));
    hud.DrawCrossDesignator2(view, camera, eye + cross, KxVec3(), KxWhite(), KXFALSE);
}

TEST_F(HeadUpDisplaySceneTest, SceneSymbolsMatchTheirReferenceAndLeaveTheStateAsTheSceneNeedsIt)
{
    WzHeadUpDisplay hud;
    glDisable(GL_DEPTH_TEST);
    GLuint scenePicture = 0;
    glGenTextures(1, &scenePicture);
    glBindTexture(GL_TEXTURE_2D, scenePicture);
    const SceneState before = SceneState::Now();
    DrawSceneSymbols(hud, eye, camera, view);
    const SceneState after = SceneState::Now();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &scenePicture);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(before.cull, after.cull);
    EXPECT_EQ(before.depthFunc, after.depthFunc);
    EXPECT_EQ((GLint)scenePicture, after.unit0Texture);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(before.modelView[i], after.modelView[i]) << i;
    }
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, hudWidth, hudHeight), KX_TEST_DATA_DIR, "classic_hud_scene", hudTolerance));
}

// The rows, from the top, and the first column of the pixels of one colour right of column
// left; empty (top > bottom) when there are none.
struct PixelRows {
    int top = 1 << 30, bottom = -1, left = 1 << 30;
};
PixelRows RowsOfColour(const KxBitmap &drawn, int left, bool (*ofColour)(const unsigned char *))
{
    PixelRows rows;
    for (int y = 0; y < drawn.GetHeight(); ++y) {
        for (int x = left; x < drawn.GetWidth(); ++x) {
            if (ofColour(drawn.GetRGBAPixelPointer(x, y))) {
                const int fromTop = drawn.GetHeight() - 1 - y;
                rows.top = std::min(rows.top, fromTop);
                rows.bottom = std::max(rows.bottom, fromTop);
                rows.left = std::min(rows.left, x);
            }
        }
    }
    return rows;
}

// Two targets a few pixels apart, one above the other: the second one's label goes one label
// height down, clear of the first one's, and stays in its column.
TEST_F(HeadUpDisplaySceneTest, TheLabelsOfTwoTargetsCloseTogetherDoNotOverlap)
{
    KxVec3 upper, lower;
    camera.Mul(upper, KxVec3(0.0, 0.0, 400.0));
    camera.Mul(lower, KxVec3(0.0, -2.0, 400.0));
    KxArray<WzHeadUpDisplay::LabelBox> placed;
    WzHeadUpDisplay::DrawCircleContainer(view, camera, eye + upper, eye + upper, KxRed(), "AAAAA", nullptr, KXFALSE, 0, 30, &placed);
    WzHeadUpDisplay::DrawCircleContainer(view, camera, eye + lower, eye + lower, KxYellow(), "BBBBB", nullptr, KXFALSE, 0, 30, &placed);
    EXPECT_EQ(2, (int)placed.GetN());

    GLfloat projection[16];
    KxGLSLGet3DRendererProjectionfv(projection, KxGLSLSharedFlat3DRenderer());
    const int circleRight = hudWidth / 2 + (int)std::ceil(projection[0] * hudWidth / 2.0 / 18.0) + 2;  // the outlines end before
    const KxBitmap drawn = ReadDrawnPixels(0, 0, hudWidth, hudHeight);
    const PixelRows first = RowsOfColour(drawn, circleRight, [](const unsigned char *p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; });
    const PixelRows second = RowsOfColour(drawn, circleRight, [](const unsigned char *p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; });
    ASSERT_LE(first.top, first.bottom);
    ASSERT_LE(second.top, second.bottom);
    EXPECT_LT(first.bottom, second.top);
    const int fontHei = KxGLSLGetBitmapFontRendererFontHeight(KxGLSLSharedBitmapFontRenderer());
    EXPECT_LE(second.top - first.top, fontHei + 4);  // one label height and the targets' few pixels
    EXPECT_EQ(first.left, second.left);
}

}  // namespace
