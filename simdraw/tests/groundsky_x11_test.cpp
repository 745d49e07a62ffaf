// The ground and sky under the software renderer, through the graphics context's camera as
// a flight view sets it: each sky drawing with the ground grid against a small reference
// picture, the state the drawings leave, and the buffers they must not touch.

#include "platform/tests/x11_support.h"

#include <string.h>
#include <unistd.h>

#include <vector>

#include "app/wzflightconfig.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "simdraw/wzgroundsky.h"

namespace {

const char *const skyTitle = "Ground and sky test";
const int skyWidth = 96, skyHeight = 72;
const int skyTolerance = 8;  // per channel: llvmpipe's rounding of blended, fogged colours

const KxVec3 eye(100.0, 300.0, 200.0);
const KxAtt3 camera(0.4, 0.0, 0.0);  // looking level: the horizon across the middle
const double farZ = 40000.0;

KxColor ColorOf(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGB(r, g, b);
    return c;
}

const KxColor ground = ColorOf(60, 120, 40), sky = ColorOf(60, 110, 230), horizon = ColorOf(180, 180, 180), fog = ColorOf(200, 200, 210);

// What the backdrop must leave for the world drawn after it.
struct StateAfter {
    GLint depthFunc;
    GLboolean depthMask, depthTest, cull, stencilTest, blend;
};

StateAfter ReadState(void)
{
    StateAfter s;
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.cull = glIsEnabled(GL_CULL_FACE);
    s.stencilTest = glIsEnabled(GL_STENCIL_TEST);
    s.blend = glIsEnabled(GL_BLEND);
    return s;
}

void ExpectStateForTheWorld(void)
{
    const StateAfter s = ReadState();
    EXPECT_EQ(s.depthFunc, GL_LEQUAL);
    EXPECT_EQ(s.depthMask, GL_TRUE);
    EXPECT_EQ(s.depthTest, GL_TRUE);
    EXPECT_EQ(s.cull, GL_TRUE);
    EXPECT_EQ(s.stencilTest, GL_FALSE);  // the world neither tests nor writes the stencil
    EXPECT_EQ(s.blend, GL_TRUE);         // as the program keeps it
}

// The renderer values every drawing must give back: model-view, fog density, specular.
struct RendererValues {
    float modelView[16], fogDensity, specular[3];
};

RendererValues ReadRenderer(KxGLSL3DRenderer *renderer)
{
    RendererValues v = {};  // a renderer without specular colour leaves it 0
    KxGLSLGet3DRendererModelViewfv(v.modelView, renderer);
    v.fogDensity = KxGLSLGet3DRendererFogDensity(renderer);
    KxGLSLGet3DRendererSpecularColor(v.specular, renderer);
    return v;
}

void ExpectSameRenderer(const RendererValues &a, const RendererValues &b)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.modelView[i], b.modelView[i]) << i;
    }
    EXPECT_EQ(a.fogDensity, b.fogDensity);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.specular[i], b.specular[i]) << i;
    }
}

class GroundSkyDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/
        OpenTestWindow(skyTitle);
        WzInitializeOpenGL();
    }
    static void TearDownTestSuite()
    {
        WzCommonTexture::GetCommonTexture()->GetTextureManager().CleanUp();
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override { SetUpView(); }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }

    // The view as a flight sets it before the backdrop: projection, cleared pane, no fog,
    // camera and the light of the flight settings.
    void SetUpView(void)
    {
        WzSetSceneProjection(CenteredTestProjection(skyWidth, skyHeight, 1.0, farZ));
        WzClearScreenAndZBuffer(ColorOf(0, 0, 0));
        WzFogOff();
        WzSetCameraPosition(eye, camera, KXTRUE);
        WzSetDirectionalLight(eye, WzFlightConfig().GetLightDirection(), WZDAY);
    }

    // The backdrop leaves the depth buffer as cleared where only sky was drawn and the
    // ground's mark where the ground grid was, the stencil as it found it (0); the world's
    // state and the renderers as they were.
    void ExpectBackdropLeavesTheBuffers(int groundY, int skyY)
    {
        ExpectStateForTheWorld();
        EXPECT_NEAR(DepthAt(skyWidth / 2, groundY), WzGroundSky::groundMarkDepth, 1.0e-6);
        EXPECT_EQ(DepthAt(skyWidth / 2, skyY), 1.0f);
        for (int y : {groundY, skyY}) {
            EXPECT_EQ(StencilAt(skyWidth / 2, y), 0) << y;
        }
    }

    // The sky dome's triangles drawn without colour while a cover marking lives: the pane
    // above the horizon marked.
    void MarkSkyDomeCover(void)
    {
        KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
        ASSERT_NE(nullptr, flat);
        const WzGroundSky::CoverMarking marking;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        KxGLSLUse3DRenderer(flat);
        groundSky.MakeCrappyDome(eye, farZ);
        const WzGL2VariableVertexStorage &dome = groundSky.GetVertexStore();
        KxGLSLDrawPrimitiveVtxfv(flat, GL_TRIANGLES, dome.GetNumDrawable(KXFALSE, KXFALSE), dome.GetVertexArray());
        KxGLSLEndUse3DRenderer(flat);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    WzGroundSky groundSky;
};

// The rows of the picture, from the bottom: well below the horizon, on the ground grid,
// and high in the sky.
const int groundRow = 4, skyRow = skyHeight - 4;

TEST_F(GroundSkyDrawingTest, GradationOverTheMottledGround)
{
    ASSERT_EQ(nullptr, WzCommonTexture::GetCommonTexture()->GetGroundTileTexture());  // no tile loaded yet: the mottled grid
    const RendererValues before = ReadRenderer(KxGLSLSharedVariColor3DRenderer());
    groundSky.DrawGradation(eye, camera, ground, sky, horizon, farZ, KXFALSE);
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXFALSE);
    ExpectSameRenderer(before, ReadRenderer(KxGLSLSharedVariColor3DRenderer()));
    ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, skyRow), Rgba{60, 110, 230, 255}, 40));    // the sky colour high up
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, groundRow), Rgba{60, 120, 40, 255}, 12));  // the mottled ground, seen from above
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, skyWidth, skyHeight), KX_TEST_DATA_DIR, "groundsky_gradation", skyTolerance));
}

TEST_F(GroundSkyDrawingTest, PlainDomeOverTheClearedGround)
{
    const RendererValues before = ReadRenderer(KxGLSLSharedFlat3DRenderer());
    groundSky.ClearToGroundColor(ground);
    groundSky.DrawCrappy(eye, sky, farZ, KXFALSE);
    ExpectSameRenderer(before, ReadRenderer(KxGLSLSharedFlat3DRenderer()));
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_TRUE(clear[0] == 0.0f && clear[1] == 0.0f && clear[2] == 0.0f && clear[3] == 1.0f);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, groundRow), Rgba{60, 120, 40, 255}, 0));  // the cleared ground colour
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, skyRow), Rgba{60, 110, 230, 255}, 0));
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXFALSE);
    ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, skyWidth, skyHeight), KX_TEST_DATA_DIR, "groundsky_dome", skyTolerance));
}

TEST_F(GroundSkyDrawingTest, FogCoversGroundAndSkyAtATenthOfTheDistance)
{
    WzFogOn(fog, 3000.0);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColor3DRenderer();
    const RendererValues before = ReadRenderer(renderer);
    ASSERT_GT(before.fogDensity, 0.0f);
    groundSky.DrawByFog(eye, camera, ground, sky, horizon, farZ, KXFALSE);
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXFALSE);
    ExpectSameRenderer(before, ReadRenderer(renderer));
    ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, skyRow), Rgba{200, 200, 210, 255}, 24));  // the far sky lies in the fog
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, skyWidth, skyHeight), KX_TEST_DATA_DIR, "groundsky_fog", skyTolerance));
    WzFogOff();
}

TEST_F(GroundSkyDrawingTest, TexturedGroundWithItsTile)
{
    WzCommonTexture::GetCommonTexture()->LoadGroundTileTexture();
    ASSERT_NE(nullptr, WzCommonTexture::GetCommonTexture()->GetGroundTileTexture());
    KxGLSL3DRenderer *shaded = KxGLSLSharedMonoColorShaded3DRenderer();
    const GLfloat specular[3] = {0.25f, 0.5f, 0.75f};
    KxGLSLUse3DRenderer(shaded);
    KxGLSLSet3DRendererSpecularColor(shaded, specular);
    KxGLSLEndUse3DRenderer(shaded);
    const RendererValues before = ReadRenderer(shaded);
    groundSky.DrawGradation(eye, camera, ground, sky, horizon, farZ, KXFALSE);
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXTRUE);
    ExpectSameRenderer(before, ReadRenderer(shaded));
    ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
    const Rgba below = DrawnPixel(skyWidth / 2, groundRow);
    EXPECT_GT(below.g, below.b);  // the tile in the ground colour, lit from above
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, skyWidth, skyHeight), KX_TEST_DATA_DIR, "groundsky_textured", skyTolerance));
}

// Nothing of the backdrop stays on the GPU but the common ground tile, which is made again
// after a lost context: the same picture follows.
TEST_F(GroundSkyDrawingTest, LostContextDrawsTheSamePicture)
{
    WzCommonTexture::GetCommonTexture()->LoadGroundTileTexture();
    groundSky.DrawGradation(eye, camera, ground, sky, horizon, farZ, KXFALSE);
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXFALSE);
    const KxBitmap before = ReadDrawnPixels(0, 0, skyWidth, skyHeight);

    KxGLSLSharedRendererLost();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().ContextLost();
    WzInitializeOpenGL();
    SetUpView();
    ASSERT_NE(nullptr, WzCommonTexture::GetCommonTexture()->GetGroundTileTexture());
    groundSky.DrawGradation(eye, camera, ground, sky, horizon, farZ, KXFALSE);
    groundSky.DrawGroundMesh(eye, camera, ground, 150, KXFALSE);
    const KxBitmap after = ReadDrawnPixels(0, 0, skyWidth, skyHeight);
    long differ = 0;
    for (int y = 0; y < skyHeight; ++y) {
        for (int x = 0; x < skyWidth; ++x) {
            differ += memcmp(before.GetRGBAPixelPointer(x, y), after.GetRGBAPixelPointer(x, y), 4) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
}

// Fragments that passed the tests while draw ran.
template <class Draw>
GLuint SamplesDrawnBy(Draw draw)
{
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

std::vector<GLubyte> ReadStencil(void)
{
    std::vector<GLubyte> stencil(skyWidth * skyHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, skyWidth, skyHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

long DifferentPixels(const KxBitmap &a, const KxBitmap &b)
{
    long differ = 0;
    for (int y = 0; y < skyHeight; ++y) {
        for (int x = 0; x < skyWidth; ++x) {
            differ += memcmp(a.GetRGBAPixelPointer(x, y), b.GetRGBAPixelPointer(x, y), 4) != 0 ? 1 : 0;
        }
    }
    return differ;
}

// The backdrop draws the ground grid first and the sky around it: the very picture and
// stencil of the sky overdrawn by the grid, with no pixel drawn twice where the sky used to
// lie under the grid.
TEST_F(GroundSkyDrawingTest, BackdropIsTheSkyOverdrawnByTheGridWithEachPixelDrawnOnce)
{
    WzCommonTexture::GetCommonTexture()->LoadGroundTileTexture();
    ASSERT_NE(nullptr, WzCommonTexture::GetCommonTexture()->GetGroundTileTexture());
    const long pixels = (long)skyWidth * skyHeight;
    const struct {
        WzGroundSky::SKYKIND kind;
        bool fogOn, skyUnderGround;
        const char *name;
    } cases[] = {
        {WzGroundSky::SKY_IN_FOG, true, true, "in fog"},
        {WzGroundSky::SKY_GRADATION, false, true, "gradation"},
        {WzGroundSky::SKY_PLAIN, false, false, "plain dome"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto setUp = [&] {
            SetUpView();
            glDisable(GL_CULL_FACE);  // as the world may leave it: the grid before the sky turns culling on for it
            if (c.fogOn) {
                WzFogOn(fog, 3000.0);
            }
        };
        setUp();
        const GLuint overdrawn = SamplesDrawnBy([&] {
            switch (c.kind) {
            case WzGroundSky::SKY_IN_FOG:
                groundSky.DrawByFog(eye, camera, ground, sky, horizon, farZ, KXFALSE);
                break;
            case WzGroundSky::SKY_GRADATION:
                groundSky.DrawGradation(eye, camera, ground, sky, horizon, farZ, KXFALSE);
                break;
            case WzGroundSky::SKY_PLAIN:
                groundSky.ClearToGroundColor(ground);
                groundSky.DrawCrappy(eye, sky, farZ, KXFALSE);
                break;
            }
            groundSky.DrawGroundMesh(eye, camera, ground, 150, KXTRUE);
        });
        const KxBitmap expected = ReadDrawnPixels(0, 0, skyWidth, skyHeight);
        const std::vector<GLubyte> expectedStencil = ReadStencil();

        setUp();
        const GLuint once = SamplesDrawnBy([&] { groundSky.DrawBackdrop(c.kind, eye, camera, {ground, sky, horizon}, farZ, 150, KXTRUE); });
        EXPECT_EQ(0, DifferentPixels(expected, ReadDrawnPixels(0, 0, skyWidth, skyHeight)));
        EXPECT_TRUE(expectedStencil == ReadStencil());
        ExpectBackdropLeavesTheBuffers(groundRow, skyRow);
        EXPECT_LE((long)once, pixels);
        if (c.skyUnderGround) {
            EXPECT_GT((long)overdrawn, pixels);  // the sky spans the pane: the grid drew over it
        }
        WzFogOff();
    }
}

// The backdrop is opaque and draws unblended: its picture is the same over whatever the
// screen held, and it gives blending back as it found it, on or off.
TEST_F(GroundSkyDrawingTest, TheBackdropCoversTheScreenAndGivesBlendingBack)
{
    WzCommonTexture::GetCommonTexture()->LoadGroundTileTexture();
    ASSERT_NE(nullptr, WzCommonTexture::GetCommonTexture()->GetGroundTileTexture());
    ASSERT_EQ(KXTRUE, WzCommonTexture::GetCommonTexture()->IsGroundTileOpaque());  // the program's own tile
    for (const WzGroundSky::SKYKIND kind : {WzGroundSky::SKY_IN_FOG, WzGroundSky::SKY_GRADATION, WzGroundSky::SKY_PLAIN}) {
        for (const GLboolean blending : {GL_TRUE, GL_FALSE}) {
            SCOPED_TRACE(testing::Message() << "sky " << (int)kind << ", blending " << (int)blending);
            const auto drawOver = [&](const KxColor &screen) {
                SetUpView();
                WzClearScreenAndZBuffer(screen);
                if (blending == GL_FALSE) {
                    glDisable(GL_BLEND);
                }
                groundSky.DrawBackdrop(kind, eye, camera, {ground, sky, horizon}, farZ, 150, KXTRUE);
                EXPECT_EQ(blending, glIsEnabled(GL_BLEND));
                glEnable(GL_BLEND);
                return ReadDrawnPixels(0, 0, skyWidth, skyHeight);
            };
            const KxBitmap overBlack = drawOver(ColorOf(0, 0, 0));
            EXPECT_EQ(0, DifferentPixels(overBlack, drawOver(ColorOf(255, 0, 255))));
        }
    }
}

// A wide window sees far to the sides of its heading: at the program's image plane, a window
// four times as wide as tall looks 75 degrees either way, a triple-wide one 79. Every sky
// covers the pane with the ground to the sides of such a view too, down to the horizon:
// drawn over black and over magenta, no pixel differs.
TEST_F(GroundSkyDrawingTest, AWideViewIsCoveredToItsSides)
{
    const double planeDistance = skyWidth / 2 / 5.0;  // the pane's half width 5 times the image plane's distance: 79 degrees
    for (const WzGroundSky::SKYKIND kind : {WzGroundSky::SKY_IN_FOG, WzGroundSky::SKY_GRADATION, WzGroundSky::SKY_PLAIN}) {
        SCOPED_TRACE(testing::Message() << "sky " << (int)kind);
        const auto drawOver = [&](const KxColor &screen) {
            SetUpView();
            WzSetSceneProjection(TestProjection(skyWidth / 2, skyHeight / 2, planeDistance, 1.0, farZ));
            WzClearScreenAndZBuffer(screen);
            if (kind == WzGroundSky::SKY_IN_FOG) {
                WzFogOn(fog, 3000.0);
            }
            groundSky.DrawBackdrop(kind, eye, camera, {ground, sky, horizon}, farZ, 150, KXTRUE);
            WzFogOff();
            return ReadDrawnPixels(0, 0, skyWidth, skyHeight);
        };
        EXPECT_EQ(0, DifferentPixels(drawOver(ColorOf(0, 0, 0)), drawOver(ColorOf(255, 0, 255))));
    }
}

// A camera set with a cleared depth buffer clears the grid's marks too, so that the next
// backdrop draws the whole pane again and the world is hidden by nothing of the backdrop.
TEST_F(GroundSkyDrawingTest, CameraWithClearedDepthClearsTheGroundMarks)
{
    groundSky.DrawBackdrop(WzGroundSky::SKY_GRADATION, eye, camera, {ground, sky, horizon}, farZ, 150, KXFALSE);
    ASSERT_NEAR(DepthAt(skyWidth / 2, groundRow), WzGroundSky::groundMarkDepth, 1.0e-6);
    WzSetCameraPosition(eye, camera, KXTRUE);
    EXPECT_EQ(DepthAt(skyWidth / 2, groundRow), 1.0f);
    EXPECT_EQ(DepthAt(skyWidth / 2, skyRow), 1.0f);
    ExpectStateForTheWorld();
}

// The ground grid draws only where the stencil is 0: where something stands already.
TEST_F(GroundSkyDrawingTest, GroundGridKeepsToWhereTheStencilIsClear)
{
    groundSky.ClearToGroundColor(ground);
    groundSky.DrawCrappy(eye, sky, farZ, KXFALSE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, skyWidth / 2, skyHeight);
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glDisable(GL_SCISSOR_TEST);
    const Rgba leftBefore = DrawnPixel(skyWidth / 4, groundRow), rightBefore = DrawnPixel(3 * skyWidth / 4, groundRow);
    groundSky.DrawGroundMesh(eye, camera, ColorOf(250, 250, 0), 150, KXFALSE);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 4, groundRow), leftBefore, 0));         // masked: unchanged
    EXPECT_FALSE(PixelNear(DrawnPixel(3 * skyWidth / 4, groundRow), rightBefore, 16));  // drawn, in yellow
    EXPECT_GT(DrawnPixel(3 * skyWidth / 4, groundRow).r, rightBefore.r);
    EXPECT_EQ(StencilAt(skyWidth / 4, groundRow), 1);  // the grid writes no stencil
    EXPECT_EQ(StencilAt(3 * skyWidth / 4, groundRow), 0);
}

// What is drawn while a cover marking lives, the whole backdrop leaves as it was, ground and
// sky alike: here the sky dome's triangles, drawn without colour, cover the pane above the
// horizon.
TEST_F(GroundSkyDrawingTest, MarkedPixelsAreLeftByGroundAndSky)
{
    groundSky.DrawBackdrop(WzGroundSky::SKY_GRADATION, eye, camera, {ground, sky, horizon}, farZ, 150, KXFALSE);
    const KxBitmap unmarked = ReadDrawnPixels(0, 0, skyWidth, skyHeight);

    SetUpView();
    MarkSkyDomeCover();
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_STENCIL_TEST));
    ASSERT_EQ(StencilAt(skyWidth / 2, skyRow), 1);
    ASSERT_EQ(StencilAt(skyWidth / 2, groundRow), 0);
    groundSky.DrawBackdrop(WzGroundSky::SKY_GRADATION, eye, camera, {ground, sky, horizon}, farZ, 150, KXFALSE);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, skyRow), Rgba{0, 0, 0, 255}, 0));  // as cleared
    const unsigned char *was = unmarked.GetRGBAPixelPointer(skyWidth / 2, groundRow);
    EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 2, groundRow), Rgba{was[0], was[1], was[2], was[3]}, 0));  // as drawn unmarked
    ExpectStateForTheWorld();
}

// A cover marking leaves the pixels that the vehicle interior has marked as they are, its
// bit and all, and marks the others: the backdrop leaves both.
TEST_F(GroundSkyDrawingTest, ACoverMarkingKeepsTheInteriorsMarks)
{
    SetUpView();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, skyWidth / 2, skyHeight);
    glClearStencil(wzInteriorCoverBit);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glDisable(GL_SCISSOR_TEST);
    MarkSkyDomeCover();
    EXPECT_EQ(StencilAt(skyWidth / 4, skyRow), wzInteriorCoverBit);
    EXPECT_EQ(StencilAt(3 * skyWidth / 4, skyRow), 1);
    GLint stencilWrites = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    EXPECT_EQ(0xff, stencilWrites & 0xff);
    groundSky.DrawBackdrop(WzGroundSky::SKY_GRADATION, eye, camera, {ground, sky, horizon}, farZ, 150, KXFALSE);
    for (int row : {skyRow, groundRow}) {
        EXPECT_TRUE(PixelNear(DrawnPixel(skyWidth / 4, row), Rgba{0, 0, 0, 255}, 0)) << row;  // the interior's: as cleared
    }
    EXPECT_TRUE(PixelNear(DrawnPixel(3 * skyWidth / 4, skyRow), Rgba{0, 0, 0, 255}, 0));      // marked: as cleared
    EXPECT_FALSE(PixelNear(DrawnPixel(3 * skyWidth / 4, groundRow), Rgba{0, 0, 0, 255}, 0));  // the ground drawn
    ExpectStateForTheWorld();
}

}  // namespace
