// The graphics context on the shared renderers: the pane's viewport and frustum, the
// camera's model-view, and the depth and culling state of 3D and 2D drawing.
#include "platform/tests/x11_support.h"

#include <math.h>

#include <limits>
#include <vector>

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const contextTitle = "Graphics context test";
const int contextWidth = 64, contextHeight = 48;

class GraphicsContextTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite() { OpenWindow(contextTitle); }
    static void TearDownTestSuite() { CloseWindow(); }
};

// The frustum scales the pane by near / plane distance around the projection centre.
TEST_F(GraphicsContextTest, SceneProjectionIsTheFrustumOfThePaneAroundTheCentre)
{
    struct Case {
        const char *name;
        int split, half, subWindow;  // subWindow -1: the main window
        int centerX, centerY;
        Viewport viewport;  // OpenGL's, from the bottom
        float left, right, bottom, top;
    } cases[] = {
        {"centred", 0, 0, -1, 32, 24, {0, 0, 64, 48}, -1.0f, 1.0f, -0.75f, 0.75f},
        {"centre above the middle", 0, 0, -1, 32, 16, {0, 0, 64, 48}, -1.0f, 1.0f, -1.0f, 0.5f},
        {"left half", 1, 0, -1, 16, 24, {0, 0, 32, 48}, -0.5f, 0.5f, -0.75f, 0.75f},
        {"right half", 1, 1, -1, 16, 24, {32, 0, 32, 48}, -0.5f, 0.5f, -0.75f, 0.75f},
        {"sub window 1", 0, 0, 1, 7, 7, {50, 0, 14, 14}, -7.0f / 32, 7.0f / 32, -7.0f / 32, 7.0f / 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subWindowManager = WzSubWindowManager();
        WzSplitMainWindow(c.split != 0 ? KXTRUE : KXFALSE);
        WzSetActiveSplitWindow(c.half);
        if (c.subWindow != -1) {
            WzOpenSubWindow(c.subWindow);
            WzSelectSubWindow(c.subWindow);
        }
        glDisable(GL_BLEND);
        WzSetSceneProjection(TestProjection(c.centerX, c.centerY, 32.0, 1.0, 100.0));
        const Viewport v = CurrentViewport();
        EXPECT_EQ(c.viewport.x, v.x);
        EXPECT_EQ(c.viewport.y, v.y);
        EXPECT_EQ(c.viewport.width, v.width);
        EXPECT_EQ(c.viewport.height, v.height);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        float expected[16];
        KxGLMakeFrustum(expected, c.left, c.right, c.bottom, c.top, 1.0f, 100.0f);
        ExpectOnAllShared3D(expected, true);
    }
}

void ExpectOnBitmapFontRenderer(const float expected[16], bool projection)
{
    const KxGLSLBitmapFontRenderer *font = KxGLSLSharedBitmapFontRenderer();
    float m[16];
    glGetUniformfv(font->programIdent, projection ? font->uniformProjectionPos : font->uniformModelViewPos, m);
    EXPECT_TRUE(MatricesNear(m, expected));
}

// Text placed in the scene follows it: the bitmap-font renderer gets the same projection,
// model-view and viewport size as the 3D renderers, and the pane's size for 2D text.
TEST_F(GraphicsContextTest, BitmapFontRendererFollowsTheScene)
{
    WzSplitMainWindow(KXTRUE);
    WzSetSceneProjection(TestProjection(16, 24, 32.0, 1.0, 100.0));
    float projection[16];
    KxGLSLGet3DRendererProjectionfv(projection, KxGLSLSharedVariColor3DRenderer());
    ExpectOnBitmapFontRenderer(projection, true);
    EXPECT_EQ(32, KxGLSLSharedBitmapFontRenderer()->viewportWid);
    EXPECT_EQ(48, KxGLSLSharedBitmapFontRenderer()->viewportHei);

    WzSetCameraPosition(KxVec3(1, 2, 3), KxAtt3(0.5, 0.25, 0.125), KXFALSE);
    float modelView[16];
    KxGLSLGet3DRendererModelViewfv(modelView, KxGLSLSharedVariColor3DRenderer());
    ExpectOnBitmapFontRenderer(modelView, false);

    WzSplitMainWindow(KXFALSE);
    WzSet2DDrawing();
    EXPECT_EQ(64, KxGLSLSharedBitmapFontRenderer()->viewportWid);

    KxMatrix4x4 lightProjection, lightView;
    lightProjection.Scale(0.5, 0.5, 0.5);
    WzBeginRenderShadowMap(lightProjection, lightView, 0, 0, 16, 8);
    const float shadowProjection[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    const float shadowModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    ExpectOnBitmapFontRenderer(shadowProjection, true);
    ExpectOnBitmapFontRenderer(shadowModelView, false);
    EXPECT_EQ(16, KxGLSLSharedBitmapFontRenderer()->viewportWid);
    EXPECT_EQ(8, KxGLSLSharedBitmapFontRenderer()->viewportHei);
    WzEndRenderShadowMap();
    glViewport(0, 0, 64, 48);
}

// The camera's model-view is F times the inverse of its placement.
TEST_F(GraphicsContextTest, CameraModelViewTurnsTheWorldBackAndNegatesZ)
{
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXFALSE);
    const float diagonal[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    ExpectOnAllShared3D(diagonal, false);

    WzSetCameraPosition(KxVec3(1, 2, 3), KxAtt3(0, 0, 0), KXFALSE);
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -1, -2, 3, 1};
    ExpectOnAllShared3D(moved, false);

    // Heading a quarter turn: the world's -x is straight ahead, OpenGL's -z.
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(M_PI / 2, 0, 0), KXFALSE);
    float m[16];
    KxGLSLGet3DRendererModelViewfv(m, KxGLSLSharedVariColor3DRenderer());
    const float left[4] = {-1, 0, 0, 1}, right[4] = {1, 0, 0, 1};
    float eye[4];
    KxGLMultMatrixVectorfv(eye, m, left);
    EXPECT_NEAR(0.0f, eye[0], 1e-6f);
    EXPECT_NEAR(0.0f, eye[1], 1e-6f);
    EXPECT_NEAR(-1.0f, eye[2], 1e-6f);
    KxGLMultMatrixVectorfv(eye, m, right);
    EXPECT_NEAR(1.0f, eye[2], 1e-6f);

    // Any attitude: the same as the library's world-to-body placement with z negated.
    const KxVec3 position(10.0, -20.0, 5.0);
    const KxAtt3 attitude(0.3, -0.7, 1.9);
    WzSetCameraPosition(position, attitude, KXFALSE);
    KxMatrix4x4 view;
    view.MultiplyInverse(position, attitude);
    float expected[16];
    const double *a = view.GetArray();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            expected[c * 4 + r] = (float)(r == 2 ? -a[r * 4 + c] : a[r * 4 + c]);
        }
    }
    ExpectOnAllShared3D(expected, false);
}

// The clear flag clears the depth buffer even after 2D drawing turned depth writes off.
TEST_F(GraphicsContextTest, CameraTurnsDepthAndCullingOnAndClearsDepthOnlyWhenAsked)
{
    glClearDepth(0.5);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    WzSet2DDrawing();
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(GL_FALSE, mask);

    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXFALSE);
    EXPECT_NEAR(0.5f, DepthAt(10, 10), 1e-3f);
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(GL_LEQUAL, depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(GL_TRUE, mask);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    WzSet2DDrawing();
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
    EXPECT_NEAR(1.0f, DepthAt(10, 10), 1e-3f);
}

// 2D drawing: pixels of the pane from its top left, every fragment passes, no culling.
TEST_F(GraphicsContextTest, TwoDDrawingUsesPanePixelsFromTheTopLeft)
{
    WzSplitMainWindow(KXTRUE);
    WzSetActiveSplitWindow(1);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(0.0);  // a depth test that is not always passed would hide the square
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    WzSet2DDrawing();
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(GL_ALWAYS, depthFunc);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    const Viewport v = CurrentViewport();
    EXPECT_EQ(32, v.x);
    EXPECT_EQ(32, v.width);

    const float square[8] = {0, 0, 0, 8, 8, 8, 8, 0};  // clockwise on the screen: kept without culling
    const float red[4] = {1, 0, 0, 1};
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLSetPlain2DRendererUniformColor(renderer, red);
    KxGLSLDrawPlain2DPrimitiveVtxfv(renderer, GL_TRIANGLE_FAN, 4, square);
    KxGLSLEndUsePlain2DRenderer(renderer);
    glDisable(GL_DEPTH_TEST);

    EXPECT_TRUE(PixelNear(DrawnPixel(33, contextHeight - 2), Rgba{255, 0, 0, 255}, 0));  // top left of the right half
    EXPECT_TRUE(PixelNear(DrawnPixel(1, contextHeight - 2), Rgba{0, 0, 0, 255}, 0));     // the left half is not the pane
    EXPECT_TRUE(PixelNear(DrawnPixel(33, contextHeight - 10), Rgba{0, 0, 0, 255}, 0));   // below the square
}

// A quad in the untextured shared renderer's colour, as seen from the camera at the origin
// looking along the world's z.
void DrawQuad(const GLfloat colour[4], const GLfloat vtx[12])
{
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorUntextured3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    KxGLSLSet3DRendererUniformColorfv(renderer, colour);
    ASSERT_EQ(KXOK, KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLE_FAN, 4, vtx));
    KxGLSLEndUse3DRenderer(renderer);
}

// A depth slice of the frame and the depths of it whose blended drawings it draws.
struct SliceShare {
    WzProjection slice;
    double nearZ, farZ;
};

// The quad blended over black in each slice in turn, far to near, the depth buffer cleared
// for each, cut to the slice's share.
KxBitmap BlendInSlices(const std::vector<SliceShare> &slices, const GLfloat colour[4], const GLfloat vtx[12])
{
    ClearDrawing(0, 0, 0, 1);
    for (const SliceShare &s : slices) {
        WzSetSceneProjection(s.slice);
        WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
        WzSetSceneDepthShare(s.slice, s.nearZ, s.farZ);
        DrawQuad(colour, vtx);
        WzSetSceneDepthShare(s.slice, s.slice.nearZ, s.slice.farZ);
    }
    return ReadDrawnPixels(0, 0, contextWidth, contextHeight);
}

const GLfloat halfRed[4] = {1, 0, 0, 0.5f};

// Two slices overlapping from 100 to 101 m and a translucent wall slanting from 98 to 104 m
// across them: cut to shares that meet at 100.5 m, the slices blend it as one pass with the
// whole frustum does (but for the column where the shares meet); with their own planes they
// blend the overlap twice.
TEST_F(GraphicsContextTest, DepthSharesBlendWhatTwoSlicesHoldOnce)
{
    const GLfloat acrossTheOverlap[12] = {-150, -100, 98, 150, -100, 104, 150, 100, 104, -150, 100, 98};
    const WzProjection whole = CenteredTestProjection(contextWidth, contextHeight, 1.0, 500.0);
    const WzProjection farSlice = CenteredTestProjection(contextWidth, contextHeight, 100.0, 500.0);
    const WzProjection nearSlice = CenteredTestProjection(contextWidth, contextHeight, 1.0, 101.0);
    const double endless = std::numeric_limits<double>::infinity();
    const KxBitmap ownPlanes = BlendInSlices({{farSlice, 100.0, 500.0}, {nearSlice, 1.0, 101.0}}, halfRed, acrossTheOverlap);
    const KxBitmap shares = BlendInSlices({{farSlice, 100.5, endless}, {nearSlice, 0.0, 100.5}}, halfRed, acrossTheOverlap);
    const KxBitmap once = BlendInSlices({{whole, 0.0, endless}}, halfRed, acrossTheOverlap);
    EXPECT_TRUE(PixelNear(DrawnPixel(19, 24), Rgba{128, 0, 0, 255}, 2));  // 100.2 m ahead, inside the overlap
    EXPECT_LE(CountPixelsBeyond(shares, once, 2), contextHeight);
    EXPECT_GT(CountPixelsBeyond(ownPlanes, once, 2), 8 * contextHeight);
}

// A drawing cut to a share of the slice keeps the depths of the whole slice: an opaque wall
// drawn with the slice's frustum hides it where it hides the same drawing made with that
// frustum. The slice's frustum and the whole depth range come back afterwards.
TEST_F(GraphicsContextTest, ADepthShareKeepsTheDepthsOfTheWholeSlice)
{
    const GLfloat green[4] = {0, 1, 0, 1};
    const GLfloat wall[12] = {-400, -200, 160, 400, -200, 240, 400, 200, 240, -400, 200, 160};      // nearer on the left
    const GLfloat crossing[12] = {-400, -200, 240, 400, -200, 160, 400, 200, 160, -400, 200, 240};  // nearer on the right
    const WzProjection slice = CenteredTestProjection(contextWidth, contextHeight, 1.0, 500.0);
    auto picture = [&](double nearZ, double farZ) {
        ClearDrawing(0, 0, 0, 1);
        WzSetSceneProjection(slice);
        WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
        glEnable(GL_DEPTH_TEST);
        DrawQuad(green, wall);
        WzSetSceneDepthShare(slice, nearZ, farZ);
        DrawQuad(halfRed, crossing);
        WzSetSceneDepthShare(slice, slice.nearZ, slice.farZ);
        glDisable(GL_DEPTH_TEST);
        return ReadDrawnPixels(0, 0, contextWidth, contextHeight);
    };
    const KxBitmap cut = picture(150.0, 300.0);
    GLdouble range[2] = {-1.0, -1.0};
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT_EQ(0.0, range[0]);
    EXPECT_EQ(1.0, range[1]);
    float expected[16];
    KxGLMakeFrustum(expected, -1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 500.0f);
    ExpectOnAllShared3D(expected, true);

    const KxBitmap whole = picture(slice.nearZ, slice.farZ);
    EXPECT_TRUE(PixelNear(DrawnPixel(8, 24), Rgba{0, 255, 0, 255}, 2));     // the wall in front
    EXPECT_TRUE(PixelNear(DrawnPixel(56, 24), Rgba{128, 128, 0, 255}, 2));  // the red blended over it
    EXPECT_LE(CountPixelsBeyond(cut, whole, 2), contextHeight);
}

}  // namespace
