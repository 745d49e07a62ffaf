// Weapons in flight, the gun calibrator, cloud layers and the in-cloud overlay drawn through
// the graphics context, read back and compared with small references (KX_WRITE_REFERENCE=1
// rewrites them), and the OpenGL state they leave.
#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxgl.h"
#include "render/kxgldrawcounter.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

const char *const weaponTitle = "Weapon drawing test";
const int weaponSide = 64;                // the window, pixels
const KxVec3 weaponEye(0.0, 0.0, -15.0);  // looking along +z: 0.5 m a pixel at z = 0
const int weaponTolerance = 12;           // per channel: software rasterising of lit models

class WeaponDrawingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/ with the weapon shapes
        OpenWindow(weaponTitle);
        WzStderrCapture err;
        ASSERT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
    }
    static void TearDownTestSuite()
    {
        WzWeaponHolder::FreeMissilePattern();
        CloseWindow();
    }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        projection = TestProjection(weaponSide / 2, weaponSide / 2, weaponSide / 2, 1.0, 40000.0);
        WzSetSceneProjection(projection);
        View(weaponEye, KxAtt3(0.0, 0.0, 0.0));
        WzSetDirectionalLight(weaponEye, KxVec3(0.3, 0.5, -1.0), WZDAY);
        WzFogOff();
    }
    void View(const KxVec3 &eye, const KxAtt3 &att)
    {
        WzSetCameraPosition(eye, att, KXTRUE);
        view = KxMatrix4x4();
        view.MultiplyInverse(eye, att);
    }
    static KxBitmap Drawn(void) { return ReadDrawnPixels(0, 0, weaponSide, weaponSide); }

    WzProjection projection;
    KxMatrix4x4 view;
};

float PointSizeOf(KxGLSL3DRenderer *renderer)
{
    float size = -1.0f;
    glGetUniformfv(renderer->programIdent, renderer->uniformPointSizePos, &size);
    return size;
}

TEST_F(WeaponDrawingTest, APassOfATracerDebrisAndABombMatchesItsPicture)
{
    FakeLookup sim;
    WzWeaponHolder holder(&sim);
    holder.Fire(0.0, KxVec3(-12.0, 4.0, 0.0), KxAtt3(-M_PI / 2, 0.0, 0.0), 300.0, 1000.0, 1, nullptr, KXFALSE, KXFALSE);  // toward +x
    holder.ThrowDebris(0.0, KxVec3(8.0, 4.0, 0.0), KxVec3(0.0, 0.0, 0.0), 50.0);
    holder.GetWeapon(holder.GetWeaponIndex(holder.FindNextActiveWeapon(nullptr)))->att = KxAtt3(0.0, M_PI / 2, 0.0);  // the diamond faces the eye
    holder.Fire(0.0, WZWEAPON_B500, KxVec3(0.0, -2.0, -9.0), KxAtt3(M_PI / 2, 0.0, 0.0), 300.0, 600.0, 3000.0, 1.0, 0.3, 10, nullptr, sim.nullSearchKey,
                KXFALSE, KXFALSE);

    glDisable(GL_CULL_FACE);
    holder.BeginDraw();
    holder.Draw(KXFALSE, view, projection.GetMatrix(), KXTRUE, 4, 0.0, 3);
    holder.EndDraw();
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "weapons_pass", weaponTolerance));
    const int tracerX = 16, tracerY = weaponSide / 2 + 8;  // 4 m up, 8 m left of the middle, 15 m ahead
    EXPECT_GT(DrawnPixel(tracerX, tracerY).r, 200) << "the tracer";
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());

    ClearDrawing(0, 0, 0, 1);
    holder.BeginDraw();
    holder.EndDraw();  // an empty pass still makes its calls and draws nothing
    EXPECT_TRUE(PixelNear(DrawnPixel(tracerX, tracerY), Rgba{0, 0, 0, 255}, 0)) << "where the tracer was";
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

// The first empty pass of a holder draws its triangle call with one triangle without area and
// its point call with one point far beside the view, which make the debris programs' code
// ready before any debris; later empty passes draw no vertex, and another holder readies its
// own. None of them draws a pixel, and the points' model-view is put back.
TEST_F(WeaponDrawingTest, TheFirstEmptyPassReadiesTheDebrisTrianglesAndPoints)
{
    FakeLookup sim;
    WzWeaponHolder holder(&sim), other(&sim);
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap empty = ReadDrawnPixels(0, 0, weaponSide, weaponSide);
    float before[16];
    KxGLSLGet3DRendererModelViewfv(before, KxGLSLSharedFlat3DRenderer());
    const auto emptyPass = [](const WzWeaponHolder &h) {
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        h.BeginDraw();
        h.EndDraw();
        KxGLSetDrawCounting(false);
        return KxGLGetDrawCount();
    };
    const KxGLDrawCount first = emptyPass(holder), second = emptyPass(holder), another = emptyPass(other);
    EXPECT_EQ(3, first.drawCalls) << "lines, points, triangles";
    EXPECT_EQ(3, second.drawCalls);
    EXPECT_EQ(3 + 1, first.vertices) << "a triangle and a point";
    EXPECT_EQ(0, second.vertices);
    EXPECT_EQ(3 + 1, another.vertices);
    EXPECT_EQ(0, CountPixelsBeyond(empty, ReadDrawnPixels(0, 0, weaponSide, weaponSide), 0));
    float after[16];
    KxGLSLGet3DRendererModelViewfv(after, KxGLSLSharedFlat3DRenderer());
    EXPECT_TRUE(MatricesNear(after, before));
}

int CountLitPixels(void)
{
    const KxBitmap drawn = ReadDrawnPixels(0, 0, weaponSide, weaponSide);
    int n = 0;
    for (int y = 0; y < weaponSide; ++y) {
        for (int x = 0; x < weaponSide; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            n += (p[0] > 8 || p[1] > 8 || p[2] > 8) ? 1 : 0;
        }
    }
    return n;
}

// A missile whose range is spent shows no model, but its trail in the passes that draw
// transparent parts, unless smoke is drawn as particles.
TEST_F(WeaponDrawingTest, ALingeringMissileShowsItsTrailInTransparentPassesOnly)
{
    FakeLookup sim;
    WzWeaponHolder holder(&sim);
    const KxAtt3 towardX(-M_PI / 2, 0.0, 0.0);
    const int k =
        holder.Fire(0.0, WZWEAPON_AIM9, KxVec3(10.0, 6.0, 0.0), towardX, 300.0, 600.0, 3000.0, 1.0, 0.3, 10, nullptr, sim.nullSearchKey, KXFALSE, KXFALSE);
    WzWeapon *missile = holder.GetWeapon(k);
    ASSERT_NE(nullptr, missile->trail);
    for (int i = 0; i <= 20; ++i) {
        missile->trail->Add(0.1, 0.1 * i, KxVec3(-10.0 + i, 6.0, 0.0), towardX);
    }
    missile->lifeRemain = 0.0;
    missile->timeRemain = 12.8;
    const struct {
        unsigned int drawFlag;
        int smokeType;
        bool trail;
    } cases[] = {{1, 3, false}, {2, 3, true}, {3, 3, true}, {3, 0, true}, {2, 4, false}};
    for (const auto &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        glDisable(GL_CULL_FACE);
        holder.BeginDraw();
        holder.Draw(KXFALSE, view, projection.GetMatrix(), KXTRUE, c.smokeType, 2.0, c.drawFlag);
        holder.EndDraw();
        EXPECT_EQ(c.trail, CountLitPixels() > 20) << "flags " << c.drawFlag << ", smoke type " << c.smokeType;
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
    }
}

// A second frame's weapons are built in the stores the first one grew: a missile's smoke
// tube and a tracer draw the same picture with every allocation failing, and nothing
// reports a lack of memory.
TEST_F(WeaponDrawingTest, ASecondFrameDrawsTheSameWeaponsWithoutAllocating)
{
    FakeLookup sim;
    WzWeaponHolder holder(&sim);
    const KxAtt3 towardX(-M_PI / 2, 0.0, 0.0);
    const int k =
        holder.Fire(0.0, WZWEAPON_AIM9, KxVec3(10.0, 6.0, 0.0), towardX, 300.0, 600.0, 3000.0, 1.0, 0.3, 10, nullptr, sim.nullSearchKey, KXFALSE, KXFALSE);
    WzWeapon *missile = holder.GetWeapon(k);
    ASSERT_NE(nullptr, missile->trail);
    for (int i = 0; i <= 20; ++i) {
        missile->trail->Add(0.1, 0.1 * i, KxVec3(-10.0 + i, 6.0 - 0.2 * i, 0.0), towardX);
    }
    holder.Fire(0.0, KxVec3(-12.0, -4.0, 0.0), towardX, 300.0, 1000.0, 1, nullptr, KXFALSE, KXFALSE);
    const auto drawFrame = [&] {
        ClearDrawing(0, 0, 0, 1);
        holder.BeginDraw();
        holder.Draw(KXFALSE, view, projection.GetMatrix(), KXTRUE, WZSMOKETYPE_SOLID, 2.0, 3);
        holder.EndDraw();
    };
    drawFrame();
    const KxBitmap first = Drawn();
    ASSERT_LT(20, CountLitPixels()) << "the first frame's trail and tracer";
    KxRecordingOutput recorded;
    kxAllocationsBeforeFailure = 0;
    drawFrame();
    kxAllocationsBeforeFailure = -1;
    const KxBitmap second = Drawn();
    EXPECT_EQ(recorded.Take(), "");
    EXPECT_EQ(0, CountPixelsBeyond(first, second, 0));
}

TEST_F(WeaponDrawingTest, CalibratorPointsAreRedFourPixelsAndThePointSizeIsPutBack)
{
    FakeLookup sim;
    WzWeaponHolder holder(&sim);
    holder.DrawGunCalibrator();  // no points: nothing, no state touched
    EXPECT_TRUE(PixelNear(DrawnPixel(weaponSide / 2, weaponSide / 2), Rgba{0, 0, 0, 255}, 0));

    // A target at the origin and 70 rounds that passed it on parallel tracks 0.5 m apart:
    // each gives the point of its track nearest to the target, a row of red dots.
    WzExistence *target = sim.AddAirplane(3, KxVec3(0.0, 0.0, 0.0));
    for (int i = 0; i < 70; ++i) {
        const int k = holder.Fire(0.0, KxVec3(-10.0, -6.0 + 0.5 * (i % 10), -3.0 + 0.5 * (i / 10)), KxAtt3(-M_PI / 2, 0.0, 0.0), 300.0, 1000.0, 1, nullptr,
                                  KXFALSE, KXFALSE);
        WzWeapon *w = holder.GetWeapon(k);
        w->lastPos = w->pos;
        w->pos = w->pos + KxVec3(20.0, 0.0, 0.0);
    }
    holder.CalculateBulletCalibrator(target);
    ASSERT_EQ(70, (int)holder.GetBulletCalibrator().GetN());
    holder.DrawGunCalibrator();
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "weapons_calibrator", weaponTolerance));
    EXPECT_EQ(1.0f, PointSizeOf(KxGLSLSharedFlat3DRenderer()));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE));
}

TEST_F(WeaponDrawingTest, CloudLayersAboveAndBelowTheEye)
{
    View(KxVec3(5000.0, 3000.0, -7000.0), KxAtt3(0.0, 0.0, 0.0));
    float before[16];
    KxGLSLGet3DRendererModelViewfv(before, KxGLSLSharedMonoColorPerVtxShading3DRenderer());

    WzWeather weather;
    weather.DrawCloudLayer(KxVec3(5000.0, 3000.0, -7000.0));
    EXPECT_TRUE(PixelNear(DrawnPixel(weaponSide / 2, weaponSide - 4), Rgba{0, 0, 0, 255}, 0)) << "no layer: nothing drawn";

    WzWeatherCloudLayer below, above;
    below.base = 1000.0;
    below.top = 1500.0;
    above.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
    above.base = 4000.0;
    above.top = 4600.0;
    weather.AddCloudLayer(below);
    weather.AddCloudLayer(above);
    glDisable(GL_CULL_FACE);
    weather.DrawCloudLayer(KxVec3(5000.0, 3000.0, -7000.0));
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "cloud_layers", weaponTolerance));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    float after[16];
    KxGLSLGet3DRendererModelViewfv(after, KxGLSLSharedMonoColorPerVtxShading3DRenderer());
    EXPECT_TRUE(MatricesNear(after, before)) << "the model-view is put back";
}

TEST_F(WeaponDrawingTest, InCloudOverlayHidesTheDistanceButNotTheNear)
{
    // A white wall 100 m ahead across the left half of the view and nothing on the right:
    // the overlay's squares, 200 to 400 m ahead, lie behind the wall and cover the rest.
    View(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    glEnable(GL_DEPTH_TEST);
    const float wall[18] = {-200, -200, 100, 0, -200, 100, 0, 200, 100, -200, -200, 100, 0, 200, 100, -200, 200, 100};
    {
        KxGLSLPlain3DRenderer plain;
        const float white[4] = {1, 1, 1, 1};
        plain.SetUniformColor(white);
        plain.DrawVtx(GL_TRIANGLES, 6, wall);
    }
    KxColor fog;
    fog.SetIntRGB(153, 153, 153);
    WzSolidClouds clouds;
    const GLboolean blending = glIsEnabled(GL_BLEND);
    clouds.ReduceVisibilityByPolygon(view, fog, KXTRUE);
    const int covered = (int)(153 * (1.0 - 0.4 * 0.4 * 0.4 * 0.4 * 0.4) + 0.5);  // five layers of 0.6 over black
    EXPECT_TRUE(PixelNear(DrawnPixel(weaponSide - 8, weaponSide / 2), Rgba{covered, covered, covered, 255}, 3)) << "beyond 400 m";
    EXPECT_TRUE(PixelNear(DrawnPixel(8, weaponSide / 2), Rgba{255, 255, 255, 255}, 3)) << "the wall 100 m ahead stays clear";
    EXPECT_EQ(blending, glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_DEPTH_TEST);
}

// A view 79 degrees to every side of the line of sight (the pane's half side five times the
// image plane's distance, as far as a window about five times as wide as tall looks to its
// sides), turned and banked: the five squares still cover every pixel.
TEST_F(WeaponDrawingTest, InCloudOverlayCoversAWideView)
{
    WzSetSceneProjection(TestProjection(weaponSide / 2, weaponSide / 2, weaponSide / 2 / 5.0, 1.0, 40000.0));
    View(KxVec3(100.0, 2000.0, -50.0), KxAtt3(0.7, 0.2, 0.4));
    KxColor fog;
    fog.SetIntRGB(153, 153, 153);
    WzSolidClouds().ReduceVisibilityByPolygon(view, fog, KXTRUE);
    const int covered = (int)(153 * (1.0 - 0.4 * 0.4 * 0.4 * 0.4 * 0.4) + 0.5);  // five layers of 0.6 over black
    const KxBitmap drawn = Drawn();
    int uncovered = 0;
    for (int y = 0; y < weaponSide; ++y) {
        for (int x = 0; x < weaponSide; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            uncovered += PixelNear(Rgba{p[0], p[1], p[2], p[3]}, Rgba{covered, covered, covered, 255}, 3) ? 0 : 1;
        }
    }
    EXPECT_EQ(0, uncovered);
}

}  // namespace
