// The graphics context on the shared renderers: the pane's viewport and frustum, the
// camera's model-view, the light and fog uniforms, the depth and culling state of 3D and 2D
// drawing, and a lit, fogged scene read back pixel by pixel.
#include "platform/tests/x11_support.h"

#include <math.h>

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const title = "Graphics context test";
const int windowWidth = 64, windowHeight = 48;

class GraphicsContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(title);
        KxGLSLRenderer::CreateSharedRenderer();
        KxGLSLSetShared3DRendererSpecularExponent(600.0f);  // the context's highlight: none at 60 degrees off
    }
    static void TearDownTestSuite()
    {
        KxGLSLRenderer::DeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        subWindowManager = WzSubWindowManager();
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override
    {
        subWindowManager = WzSubWindowManager();
        EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    }
};

typedef Shared3DRendererAccessor Accessor3D;

const std::vector<Accessor3D> &all3D = allShared3DRenderers;

const Accessor3D shading[] = {
    KxGLSLSharedVariColorPerVtxShading3DRenderer,
    KxGLSLSharedVariColorPerPixShading3DRenderer,
    KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer,
    KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer,
};

::testing::AssertionResult MatricesNear(const float actual[16], const float expected[16])
{
    for (int i = 0; i < 16; ++i) {
        if (1e-5f < fabsf(actual[i] - expected[i])) {
            return ::testing::AssertionFailure() << "element " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Every shared 3D renderer holds the matrix as its projection (or model-view).
void ExpectOnAll3D(const float expected[16], bool projection)
{
    for (Accessor3D accessor : all3D) {
        float m[16];
        if (projection) {
            KxGLSLGet3DRendererProjectionfv(m, accessor());
        } else {
            KxGLSLGet3DRendererModelViewfv(m, accessor());
        }
        EXPECT_TRUE(MatricesNear(m, expected));
    }
}

struct Viewport {
    int x, y, width, height;
};

Viewport CurrentViewport(void)
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return Viewport{v[0], v[1], v[2], v[3]};
}

WzProjection Projection(int centerX, int centerY, double planeDistance, double nearZ, double farZ)
{
    WzProjection projection;
    projection.centerX = centerX;
    projection.centerY = centerY;
    projection.projectionPlaneDistance = planeDistance;
    projection.nearZ = nearZ;
    projection.farZ = farZ;
    return projection;
}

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
        WzSetSceneProjection(Projection(c.centerX, c.centerY, 32.0, 1.0, 100.0));
        const Viewport v = CurrentViewport();
        EXPECT_EQ(c.viewport.x, v.x);
        EXPECT_EQ(c.viewport.y, v.y);
        EXPECT_EQ(c.viewport.width, v.width);
        EXPECT_EQ(c.viewport.height, v.height);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        float expected[16];
        KxGLMakeFrustum(expected, c.left, c.right, c.bottom, c.top, 1.0f, 100.0f);
        ExpectOnAll3D(expected, true);
    }
}

// The camera's model-view is F times the inverse of its placement.
TEST_F(GraphicsContextTest, CameraModelViewTurnsTheWorldBackAndNegatesZ)
{
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXFALSE);
    const float diagonal[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    ExpectOnAll3D(diagonal, false);

    WzSetCameraPosition(KxVec3(1, 2, 3), KxAtt3(0, 0, 0), KXFALSE);
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -1, -2, 3, 1};
    ExpectOnAll3D(moved, false);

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
    ExpectOnAll3D(expected, false);
}

float DepthAt(int x, int y)
{
    float depth = -1.0f;
    glFinish();
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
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

    EXPECT_TRUE(PixelNear(DrawnPixel(33, windowHeight - 2), Rgba{255, 0, 0, 255}, 0));  // top left of the right half
    EXPECT_TRUE(PixelNear(DrawnPixel(1, windowHeight - 2), Rgba{0, 0, 0, 255}, 0));     // the left half is not the pane
    EXPECT_TRUE(PixelNear(DrawnPixel(33, windowHeight - 10), Rgba{0, 0, 0, 255}, 0));   // below the square
}

TEST_F(GraphicsContextTest, LightColoursOfDayAndNight)
{
    struct Case {
        WZENVIRONMENT env;
        float light, ambient, specular, flashSize, radius1;
    } cases[] = {
        {WZDAY, 0.6f, 0.3f, 0.9f, 0.1f, 0.6f},
        {WZNIGHT, 0.05f, 0.05f, 0.0f, 1.0f, 0.2f},
    };
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXFALSE);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.env);
        WzSetDirectionalLight(KxVec3(5, 5, 5), KxVec3(0, 3, -4), c.env);
        for (Accessor3D accessor : shading) {
            const KxGLSL3DRenderer *r = accessor();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(c.light, r->lightColor[i]);
                EXPECT_EQ(c.ambient, r->ambientColor[i]);
                EXPECT_EQ(c.specular, r->specularColor[i]);
            }
            // The direction, unit length, turned into OpenGL's eye coordinates.
            EXPECT_NEAR(0.0f, r->lightPos[0], 1e-6f);
            EXPECT_NEAR(0.6f, r->lightPos[1], 1e-6f);
            EXPECT_NEAR(0.8f, r->lightPos[2], 1e-6f);
        }
        const KxGLSL3DRenderer *flash = KxGLSLSharedFlash3DRenderer();
        float size = -1.0f, radius1 = -1.0f, radius2 = -1.0f;
        glGetUniformfv(flash->programIdent, flash->uniformDimensionPos, &size);
        glGetUniformfv(flash->programIdent, flash->uniformRadius1Pos, &radius1);
        glGetUniformfv(flash->programIdent, flash->uniformRadius2Pos, &radius2);
        EXPECT_EQ(c.flashSize, size);
        EXPECT_EQ(c.radius1, radius1);
        EXPECT_EQ(1.0f, radius2);
    }

    // Another environment keeps the colours of the last one.
    WzSetDirectionalLight(KxVec3(0, 0, 0), KxVec3(1, 0, 0), (WZENVIRONMENT)2);
    EXPECT_EQ(0.05f, KxGLSLSharedVariColorPerPixShading3DRenderer()->lightColor[0]);
    EXPECT_NEAR(1.0f, KxGLSLSharedVariColorPerPixShading3DRenderer()->lightPos[0], 1e-6f);
}

TEST_F(GraphicsContextTest, FogDensityIsReachedAtTheVisibility)
{
    KxColor blue;
    blue.SetIntRGBA(0, 0, 255, 0);
    WzFogOn(blue, 2146.0);
    for (Accessor3D accessor : all3D) {
        EXPECT_FLOAT_EQ(0.001f, KxGLSLGet3DRendererFogDensity(accessor()));
        float enabled = 0.0f, color[4] = {0, 0, 0, 0};
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogEnabledPos, &enabled);
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogColorPos, color);
        EXPECT_EQ(1.0f, enabled);
        EXPECT_EQ(1.0f, color[2]);
        EXPECT_EQ(1.0f, color[3]);  // the colour's own alpha is not used
    }
    WzFogOff();
    for (Accessor3D accessor : all3D) {
        EXPECT_EQ(1.0f, KxGLSLGet3DRendererFogDensity(accessor()));
        float enabled = 1.0f;
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogEnabledPos, &enabled);
        EXPECT_EQ(0.0f, enabled);
    }
}

// Two white walls facing the viewer, the left at 10 m and the right at 20 m, lit from 60
// degrees off their normal (diffuse 0.5, no specular highlight), fogged blue with density
// 0.1: the fog factor is e^-1 on the left wall and e^-4 on the right one.
void DrawWalls(void)
{
    const float vtx[] = {
        -30, -30, 10, 0, -30, 10, 0, 30, 10, -30, -30, 10, 0, 30, 10, -30, 30, 10, 0, -60, 20, 60, -60, 20, 60, 60, 20, 0, -60, 20, 60, 60, 20, 0, 60, 20,
    };
    float nom[36], col[48];
    for (int v = 0; v < 12; ++v) {
        nom[v * 3] = 0;
        nom[v * 3 + 1] = 0;
        nom[v * 3 + 2] = -1;
        for (int i = 0; i < 4; ++i) {
            col[v * 4 + i] = 1;
        }
    }
    KxGLSLShaded3DRenderer renderer;
    renderer.DrawVtxNomCol(KxGL::PRIMITIVE_TRIANGLES, 12, vtx, nom, col);
}

Rgba Lit(double diffuse, double fog)
{
    auto channel = [](double lit, double fogColor, double f) { return (int)lround(255.0 * (fogColor * (1.0 - f) + lit * f)); };
    return Rgba{channel(diffuse, 0.0, fog), channel(diffuse, 0.0, fog), channel(diffuse, 1.0, fog), 255};
}

TEST_F(GraphicsContextTest, LitFoggedSceneReadBack)
{
    WzSetSceneProjection(Projection(32, 24, 32.0, 1.0, 100.0));
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
    glEnable(GL_DEPTH_TEST);
    const KxVec3 towardLight(sin(M_PI / 3), 0.0, -cos(M_PI / 3));
    KxColor blue;
    blue.SetIntRGB(0, 0, 255);

    struct Case {
        const char *name;
        WZENVIRONMENT env;
        bool fog;
        double lit;  // ambient + 0.5 diffuse
    } cases[] = {
        {"day, fog", WZDAY, true, 0.3 + 0.5 * 0.6},
        {"night, fog", WZNIGHT, true, 0.05 + 0.5 * 0.05},
        {"day, no fog", WZDAY, false, 0.3 + 0.5 * 0.6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing(0, 0, 0, 1);
        WzSetDirectionalLight(KxVec3(0, 0, 0), towardLight, c.env);
        if (c.fog) {
            WzFogOn(blue, 21.46);
        } else {
            WzFogOff();
        }
        DrawWalls();
        const double nearFog = c.fog ? exp(-1.0) : 1.0, farFog = c.fog ? exp(-4.0) : 1.0;
        EXPECT_TRUE(PixelNear(DrawnPixel(8, 24), Lit(c.lit, nearFog), 3)) << "left wall";
        EXPECT_TRUE(PixelNear(DrawnPixel(56, 24), Lit(c.lit, farFog), 3)) << "right wall";
    }
    glDisable(GL_DEPTH_TEST);
    WzFogOff();
}

// Culling is on after the camera: the walls seen from behind are not drawn.
TEST_F(GraphicsContextTest, BackFacesAreCulled)
{
    WzSetSceneProjection(Projection(32, 24, 32.0, 1.0, 100.0));
    WzSetCameraPosition(KxVec3(0, 0, 40), KxAtt3(M_PI, 0, 0), KXTRUE);
    WzSetDirectionalLight(KxVec3(0, 0, 0), KxVec3(0, 0, 1), WZDAY);
    WzFogOff();
    DrawWalls();
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 24), Rgba{0, 0, 0, 255}, 0));
}

TEST_F(GraphicsContextTest, ShadowMapUniformsReachOnlyThePerPixelShadingRenderer)
{
    KxMatrix4x4 camera, lightProjection, lightView;
    camera.Translate(1.0, 2.0, 3.0);
    lightProjection.Scale(0.5, 0.25, 0.125);
    lightView.Translate(-4.0, 0.0, 0.0);
    WzEnableShadowMap(camera, lightProjection, lightView, 6, 1);

    // S = P·F·L·(F·C)^-1 on the point (0, 0, -1) of the camera's eye coordinates: (F·C)^-1
    // takes it to the world point (-1, -2, -2), L to (-5, -2, -2), F to (-5, -2, 2), P
    // to (-2.5, -0.5, 0.25).
    const KxGLSL3DRenderer *perPix = KxGLSLSharedVariColorPerPixShading3DRenderer();
    const float point[4] = {0, 0, -1, 1};
    float s[4];
    KxGLMultMatrixVectorfv(s, perPix->shadowMapTransform + 16, point);
    EXPECT_NEAR(-2.5f, s[0], 1e-6f);
    EXPECT_NEAR(-0.5f, s[1], 1e-6f);
    EXPECT_NEAR(0.25f, s[2], 1e-6f);
    EXPECT_EQ(1.0f, perPix->useShadowMap[1]);
    EXPECT_EQ(0.0f, perPix->useShadowMap[0]);
    EXPECT_EQ(6, perPix->shadowMapTexture[1]);
    EXPECT_EQ(0.0001f, perPix->lightDistOffset[1]);
    EXPECT_EQ(1.0001f, perPix->lightDistScale[1]);
    EXPECT_EQ(0.0f, KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer()->useShadowMap[1]);
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());  // the renderer object has ended

    // Disabling with a unit outside 0 to 9 leaves the active unit and unbinds there.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
    WzDisableShadowMap(12, 1);
    EXPECT_EQ(0.0f, perPix->useShadowMap[1]);
    GLint active = 0, bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GL_TEXTURE2, active);
    EXPECT_EQ(0, bound);

    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    WzDisableShadowMap(7, 1);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GL_TEXTURE7, active);
    EXPECT_EQ(0, bound);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &texture);
}

TEST_F(GraphicsContextTest, ShadowPassSetsTheLightsMatricesAndItsTarget)
{
    KxMatrix4x4 lightProjection, lightView;
    lightProjection.Scale(0.5, 0.5, 0.5);
    lightView.Translate(1.0, 2.0, 3.0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    WzBeginRenderShadowMap(lightProjection, lightView, 16, 8);
    const Viewport v = CurrentViewport();
    EXPECT_EQ(16, v.width);
    EXPECT_EQ(8, v.height);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    const float projection[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    const float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, -3, 1};
    ExpectOnAll3D(projection, true);
    ExpectOnAll3D(modelView, false);
    WzEndRenderShadowMap();
    GLint frameBuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    EXPECT_EQ(0, frameBuffer);

    WzBeginDrawShadow();
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    float factor = 0.0f, units = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    EXPECT_EQ(-3.0f, factor);
    EXPECT_EQ(-3.0f, units);
    WzEndDrawShadow();
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

}  // namespace
