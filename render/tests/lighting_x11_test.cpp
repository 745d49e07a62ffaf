// The light, fog and shadow-map uniforms that the graphics context sets on the shared
// renderers, and a lit, fogged scene read back pixel by pixel.
#include "platform/tests/x11_support.h"

#include <math.h>

#include <vector>

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"

namespace {

const char *const lightingTitle = "Lighting and fog test";

class LightingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite() { OpenWindow(lightingTitle); }
    static void TearDownTestSuite() { CloseWindow(); }
};

const Shared3DRendererAccessor shading[] = {
    KxGLSLSharedVariColorPerVtxShading3DRenderer,
    KxGLSLSharedVariColorPerPixShading3DRenderer,
    KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer,
    KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer,
};

TEST_F(LightingTest, LightColoursOfDayAndNight)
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
        for (Shared3DRendererAccessor accessor : shading) {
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

TEST_F(LightingTest, FogDensityIsReachedAtTheVisibility)
{
    KxColor blue;
    blue.SetIntRGBA(0, 0, 255, 0);
    WzFogOn(blue, 2146.0);
    // Each renderer takes the fog at its next use.
    for (Shared3DRendererAccessor accessor : allShared3DRenderers) {
        EXPECT_FLOAT_EQ(0.001f, KxGLSLGet3DRendererFogDensity(accessor()));
        float enabled = 0.0f, color[4] = {0, 0, 0, 0};
        KxGLSLUse3DRenderer(accessor());
        KxGLSLEndUse3DRenderer(accessor());
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogEnabledPos, &enabled);
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogColorPos, color);
        EXPECT_EQ(1.0f, enabled);
        EXPECT_EQ(1.0f, color[2]);
        EXPECT_EQ(1.0f, color[3]);  // the colour's own alpha is not used
    }
    WzFogOff();
    for (Shared3DRendererAccessor accessor : allShared3DRenderers) {
        EXPECT_EQ(1.0f, KxGLSLGet3DRendererFogDensity(accessor()));
        float enabled = 1.0f;
        KxGLSLUse3DRenderer(accessor());
        KxGLSLEndUse3DRenderer(accessor());
        glGetUniformfv(accessor()->programIdent, accessor()->uniformFogEnabledPos, &enabled);
        EXPECT_EQ(0.0f, enabled);
    }
}

// Two white walls facing the viewer, the left at 10 m and the right at 20 m, lit from 60
// degrees off their normal (diffuse 0.5, no specular highlight), fogged blue with density
// 0.1: the fog factor is e^-1 on the left wall and e^-4 on the right one.
// A white rectangle at depth z facing the viewer at the origin, drawn lit per pixel.
void DrawRectangle(float x0, float x1, float y0, float y1, float z)
{
    const float vtx[18] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y0, z, x1, y1, z, x0, y1, z};
    float nom[18], col[24];
    for (int v = 0; v < 6; ++v) {
        nom[v * 3] = 0;
        nom[v * 3 + 1] = 0;
        nom[v * 3 + 2] = -1;
        for (int i = 0; i < 4; ++i) {
            col[v * 4 + i] = 1;
        }
    }
    KxGLSLShaded3DRenderer renderer;
    renderer.DrawVtxNomCol(KxGL::PRIMITIVE_TRIANGLES, 6, vtx, nom, col);
}

void DrawWalls(void)
{
    DrawRectangle(-30, 0, -30, 30, 10);
    DrawRectangle(0, 60, -60, 60, 20);
}

Rgba Lit(double diffuse, double fog)
{
    auto channel = [](double lit, double fogColor, double f) { return (int)lround(255.0 * (fogColor * (1.0 - f) + lit * f)); };
    return Rgba{channel(diffuse, 0.0, fog), channel(diffuse, 0.0, fog), channel(diffuse, 1.0, fog), 255};
}

TEST_F(LightingTest, LitFoggedSceneReadBack)
{
    WzSetSceneProjection(TestProjection(32, 24, 32.0, 1.0, 100.0));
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
TEST_F(LightingTest, BackFacesAreCulled)
{
    WzSetSceneProjection(TestProjection(32, 24, 32.0, 1.0, 100.0));
    WzSetCameraPosition(KxVec3(0, 0, 40), KxAtt3(M_PI, 0, 0), KXTRUE);
    WzSetDirectionalLight(KxVec3(0, 0, 0), KxVec3(0, 0, 1), WZDAY);
    WzFogOff();
    DrawWalls();
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 24), Rgba{0, 0, 0, 255}, 0));
}

// An orthographic light projection, OpenGL style: the box [-20, 20] across, 1 to 60 ahead.
KxMatrix4x4 LightProjection(void)
{
    const double n = 1.0, f = 60.0, w = 20.0;
    const double m[16] = {1 / w, 0, 0, 0, 0, 1 / w, 0, 0, 0, 0, -2 / (f - n), -(f + n) / (f - n), 0, 0, 0, 1};
    return KxMatrix4x4(m);
}

// A shadow map rendered and used as the simulation does, in each map's square of the atlas
// at its largest and its smallest side: the light shines along (-1, 0, 1) onto a wall at
// 20 m past a square at 10 m, whose shadow falls left of the middle; the shadowed wall keeps
// only the ambient light. The other maps are drawn empty after it, so that their clears must
// stay inside their own squares, and are in use with volumes 1 km aside.
TEST_F(LightingTest, ShadowMapDarkensTheShadowedWallFromEachSquareOfTheAtlas)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    ASSERT_EQ(KXOK, common->ReadyShadowMap());
    const KxTextureManager::Unit *atlas = common->GetShadowMapAtlas();
    ASSERT_NE(nullptr, atlas);
    const KxAtt3 lightAttitude(M_PI / 4, 0, 0);  // forward (-1, 0, 1) / sqrt 2
    KxMatrix4x4 lightView, asideView;
    lightView.MultiplyInverse(KxVec3(0, 0, 15) - 30.0 * lightAttitude.GetForwardVector(), lightAttitude);
    asideView.MultiplyInverse(KxVec3(1000, 0, 15) - 30.0 * lightAttitude.GetForwardVector(), lightAttitude);
    const KxMatrix4x4 lightProjection = LightProjection();
    const int lit = (int)lround(255.0 * (0.3 + 0.6 * sqrt(0.5)));
    const int ambient = (int)lround(255.0 * 0.3);

    for (int map = 0; map < common->GetMaxNumShadowMap(); ++map) {
        for (int size : {(int)WzCommonTexture::SHADOWMAP_SIZE, (int)WzCommonTexture::MIN_SHADOWMAP_SIZE}) {
            SCOPED_TRACE(testing::Message() << "map " << map << " of " << size);
            WzCommonTexture::ShadowMapRegion region[3] = {};
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(i, i == map ? size : (int)WzCommonTexture::SHADOWMAP_SIZE, region[i]));
            }
            ASSERT_EQ(KXOK, atlas->BindFrameBuffer());
            WzBeginRenderShadowMap(lightProjection, asideView, region[map].x, region[map].y, WzCommonTexture::SHADOWMAP_SIZE, WzCommonTexture::SHADOWMAP_SIZE);
            WzEndRenderShadowMap();  // the whole square empty, so that a lookup outside the map's side finds no shadow
            ASSERT_EQ(KXOK, atlas->BindFrameBuffer());
            WzBeginRenderShadowMap(lightProjection, lightView, region[map].x, region[map].y, region[map].size, region[map].size);
            glEnable(GL_DEPTH_TEST);
            DrawRectangle(2, 8, -5, 5, 10);
            DrawRectangle(-40, 40, -40, 40, 20);
            WzEndRenderShadowMap();
            EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
            for (int other = 0; other < 3; ++other) {
                if (other != map) {
                    ASSERT_EQ(KXOK, atlas->BindFrameBuffer());
                    WzBeginRenderShadowMap(lightProjection, asideView, region[other].x, region[other].y, region[other].size, region[other].size);
                    WzEndRenderShadowMap();
                }
            }
            ASSERT_EQ(KXOK, atlas->Bind(5));
            glActiveTexture(GL_TEXTURE0);

            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            WzSetSceneProjection(TestProjection(32, 24, 32.0, 1.0, 100.0));
            WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
            for (int i = 0; i < 3; ++i) {
                WzEnableShadowMap(KxMatrix4x4(), lightProjection, i == map ? lightView : asideView, 5, i, region[i].texCoord);
            }
            WzSetDirectionalLight(KxVec3(0, 0, 0), KxVec3(1, 0, -1), WZDAY);
            WzFogOff();
            DrawRectangle(2, 8, -5, 5, 10);
            DrawRectangle(-40, 40, -40, 40, 20);
            for (int i = 0; i < 3; ++i) {
                WzDisableShadowMap(5, i);
            }
            glActiveTexture(GL_TEXTURE0);
            glDisable(GL_DEPTH_TEST);

            EXPECT_TRUE(PixelNear(DrawnPixel(10, 24), Rgba{lit, lit, lit, 255}, 3)) << "lit wall";
            EXPECT_TRUE(PixelNear(DrawnPixel(24, 24), Rgba{ambient, ambient, ambient, 255}, 3)) << "wall in the shadow";
            EXPECT_TRUE(PixelNear(DrawnPixel(24, 4), Rgba{lit, lit, lit, 255}, 3)) << "wall below the shadow";
            EXPECT_TRUE(PixelNear(DrawnPixel(48, 24), Rgba{lit, lit, lit, 255}, 3)) << "the square itself";
        }
    }
    common->GetTextureManager().CleanUp();
}

// A caster cut off by its texture's alpha casts a shadow only where its texels are opaque:
// the square of the test above, its left half opaque and its right half clear under a
// cut-off of 0.5, darkens the wall behind its left half alone.
TEST_F(LightingTest, ACasterTexelCutOffByAlphaCastsNoShadow)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    ASSERT_EQ(KXOK, common->ReadyShadowMap());
    const KxTextureManager::Unit *atlas = common->GetShadowMapAtlas();
    ASSERT_NE(nullptr, atlas);
    const KxAtt3 lightAttitude(M_PI / 4, 0, 0);
    KxMatrix4x4 lightView;
    lightView.MultiplyInverse(KxVec3(0, 0, 15) - 30.0 * lightAttitude.GetForwardVector(), lightAttitude);
    const KxMatrix4x4 lightProjection = LightProjection();
    const int lit = (int)lround(255.0 * (0.3 + 0.6 * sqrt(0.5)));
    const int ambient = (int)lround(255.0 * 0.3);
    WzCommonTexture::ShadowMapRegion region;
    ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(0, WzCommonTexture::SHADOWMAP_SIZE, region));

    // Two texels, opaque then clear, tiled over the square: x 2 to 8 and y -5 to 5 become -1
    // to 1, which the tiling takes to 0 to 1.
    const unsigned char texels[8] = {255, 255, 255, 255, 255, 255, 255, 0};
    const GLuint texture = MakeTestTexture(2, 1, texels, GL_NEAREST);
    const GLfloat tiling[16] = {1.0f / 3.0f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 1, 0, -5.0f / 3.0f, 0, 0, 1};
    const auto setCasterTexture = [&](bool on, GLfloat cutOff) {
        KxGLSLShaded3DRenderer renderer;
        renderer.SetTextureType(on ? KXGLSL_TEX_TYPE_TILING : KXGLSL_TEX_TYPE_NONE);
        renderer.SetAlphaCutOff(cutOff);
        KxGLSLSet3DRendererTextureIdentifier(renderer, 0);
        KxGLSLSet3DRendererUniformTextureTilingMatrixfv(renderer, tiling);
    };
    const GLfloat cutOffBefore = KxGLSLSharedVariColorPerPixShading3DRenderer()->drawing.alphaCutOff;

    setCasterTexture(true, 0.5f);
    ASSERT_EQ(KXOK, atlas->BindFrameBuffer());  // unbinds the texture of the active unit
    WzBeginRenderShadowMap(lightProjection, lightView, region.x, region.y, region.size, region.size);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_DEPTH_TEST);
    DrawRectangle(2, 8, -5, 5, 10);
    DrawRectangle(-40, 40, -40, 40, 20);
    WzEndRenderShadowMap();
    setCasterTexture(false, cutOffBefore);
    glDeleteTextures(1, &texture);
    ASSERT_EQ(KXOK, atlas->Bind(5));
    glActiveTexture(GL_TEXTURE0);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    WzSetSceneProjection(TestProjection(32, 24, 32.0, 1.0, 100.0));
    WzSetCameraPosition(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KXTRUE);
    WzEnableShadowMap(KxMatrix4x4(), lightProjection, lightView, 5, 0, region.texCoord);
    WzSetDirectionalLight(KxVec3(0, 0, 0), KxVec3(1, 0, -1), WZDAY);
    WzFogOff();
    DrawRectangle(-40, 40, -40, 40, 20);
    WzDisableShadowMap(5, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);

    EXPECT_TRUE(PixelNear(DrawnPixel(21, 24), Rgba{ambient, ambient, ambient, 255}, 3)) << "behind the opaque half";
    EXPECT_TRUE(PixelNear(DrawnPixel(27, 24), Rgba{lit, lit, lit, 255}, 3)) << "behind the clear half";
    EXPECT_TRUE(PixelNear(DrawnPixel(10, 24), Rgba{lit, lit, lit, 255}, 3)) << "beside the shadow";
    common->GetTextureManager().CleanUp();
}

TEST_F(LightingTest, ShadowMapUniformsReachOnlyThePerPixelShadingRenderer)
{
    KxMatrix4x4 camera, lightProjection, lightView;
    camera.Translate(1.0, 2.0, 3.0);
    lightProjection.Scale(0.5, 0.25, 0.125);
    lightView.Translate(-4.0, 0.0, 0.0);
    const float region[4] = {0.5f, 0.0f, 0.5f, 0.25f};
    WzEnableShadowMap(camera, lightProjection, lightView, 6, 1, region);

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
    EXPECT_EQ(6, perPix->shadowMapTexture);
    EXPECT_EQ((std::vector<float>{0.5f, 0.0f, 0.5f, 0.25f}), std::vector<float>(perPix->shadowMapRegion + 4, perPix->shadowMapRegion + 8));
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

TEST_F(LightingTest, ShadowPassSetsTheLightsMatricesAndItsTarget)
{
    KxMatrix4x4 lightProjection, lightView;
    lightProjection.Scale(0.5, 0.5, 0.5);
    lightView.Translate(1.0, 2.0, 3.0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    WzBeginRenderShadowMap(lightProjection, lightView, 4, 2, 16, 8);
    const Viewport v = CurrentViewport();
    EXPECT_EQ(4, v.x);
    EXPECT_EQ(2, v.y);
    EXPECT_EQ(16, v.width);
    EXPECT_EQ(8, v.height);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{4, 2, 16, 8}), std::vector<GLint>(box, box + 4));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    const float projection[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    const float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, -3, 1};
    ExpectOnAllShared3D(projection, true);
    ExpectOnAllShared3D(modelView, false);
    WzEndRenderShadowMap();
    GLint frameBuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    EXPECT_EQ(0, frameBuffer);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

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

// A shadow pass that knows where its map is stale clears there alone, and nothing when
// nothing is stale; the scissor then keeps the drawing to the map's rectangle.
TEST_F(LightingTest, AShadowPassClearsOnlyTheStalePartOfItsMap)
{
    KxMatrix4x4 lightProjection, lightView;
    const auto depthAt = [](int x, int y) {
        float z = -1.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
        return z;
    };
    const struct {
        const char *name;
        KxGLDrawnArea stale;
    } cases[] = {{"a stale part", KxGLDrawnArea::Rectangle(6, 3, 4, 4)}, {"nothing stale", KxGLDrawnArea()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        glDepthMask(GL_TRUE);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        WzBeginRenderShadowMap(lightProjection, lightView, 4, 2, 16, 8, c.stale);
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ((std::vector<GLint>{4, 2, 16, 8}), std::vector<GLint>(box, box + 4));
        WzEndRenderShadowMap();
        const bool cleared = !c.stale.IsEmpty();
        const float depth = 1e-6f;  // a 24-bit depth buffer's step
        EXPECT_NEAR(cleared ? 1.0f : 0.25f, depthAt(6, 3), depth) << "the stale part's first pixel";
        EXPECT_NEAR(cleared ? 1.0f : 0.25f, depthAt(9, 6), depth) << "its last";
        EXPECT_NEAR(0.25f, depthAt(10, 6), depth) << "the map beside it";
        EXPECT_NEAR(0.25f, depthAt(6, 7), depth) << "the map above it";
        EXPECT_NEAR(0.25f, depthAt(2, 2), depth) << "outside the map";
    }
}

}  // namespace
