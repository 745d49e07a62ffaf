// The graphics context's start-up on pictures of its own under misc/ of a scratch
// directory: the packed picture tables, alpha masks and wrapping, the state and renderers
// it makes, a second start-up, the window title, clearing the pane, and the three
// shadow-map render targets, and the marks of the vehicle interior in the stencil.
#include "platform/tests/x11_support.h"

#include <memory>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxvec3.h"
#include "image/kxbitmap.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "os/tests/ostest_support.h"

namespace {

const char *const startupTitle = "Graphics context start-up test";
const int startupWidth = 64, startupHeight = 48;

void WritePicture(const char *name, int r, int g, int b, int a)
{
    KxBitmap picture;
    picture.PrepareBitmap(2, 2);
    picture.Clear((unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a);
    FILE *fp = fopen(name, "wb");
    ASSERT_NE(nullptr, fp) << name;
    EXPECT_EQ(1, picture.SavePng(fp)) << name;
    fclose(fp);
}

// Explosions 01 to 10 without 03, the red byte 10 times the file number; flash 05 and
// cloud 05; the particle picture; the ground tile and no runway light.
void WritePictures(void)
{
    ASSERT_EQ(0, mkdir("misc", 0755));
    char name[64];
    for (int k = 1; k <= 10; ++k) {
        if (k != 3) {
            snprintf(name, sizeof(name), "misc/explosion%02d.png", k);
            WritePicture(name, 10 * k, 1, 2, 3);
        }
    }
    WritePicture("misc/flash05.png", 10, 20, 30, 40);
    WritePicture("misc/cloud05.png", 50, 0, 0, 255);
    WritePicture("misc/particle01.png", 10, 20, 30, 40);
    WritePicture("misc/groundtile.png", 0, 200, 100, 255);
}

class OpenGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char cwd[4096];
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        before = cwd;
        tmp.reset(new KxTestDir);
        work = tmp->Path();
        ASSERT_EQ(0, chdir(work.c_str()));
        WritePictures();
        OpenTestWindow(startupTitle);
        WzInitializeOpenGL();
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
        ASSERT_EQ(0, chdir(before.c_str()));
        tmp.reset();
    }
    void SetUp() override { subWindowManager = WzSubWindowManager(); }
    void TearDown() override
    {
        subWindowManager = WzSubWindowManager();
        EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    }

    static std::unique_ptr<KxTestDir> tmp;  // the working directory of the suite
    static std::string before, work;
};

std::unique_ptr<KxTestDir> OpenGLTest::tmp;
std::string OpenGLTest::before, OpenGLTest::work;

// The bottom-left pixel and the wrapping of a texture.
struct Uploaded {
    Rgba pixel;
    GLint wrapS, wrapT;
};

Uploaded ReadUploaded(GLuint name)
{
    unsigned char rgba[2 * 2 * 4] = {};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    Uploaded uploaded = {{rgba[0], rgba[1], rgba[2], rgba[3]}, 0, 0};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &uploaded.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &uploaded.wrapT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return uploaded;
}

void ExpectUploaded(GLuint name, const Rgba &pixel, GLint wrap)
{
    const Uploaded uploaded = ReadUploaded(name);
    EXPECT_EQ(pixel.r, uploaded.pixel.r);
    EXPECT_EQ(pixel.g, uploaded.pixel.g);
    EXPECT_EQ(pixel.b, uploaded.pixel.b);
    EXPECT_EQ(pixel.a, uploaded.pixel.a);
    EXPECT_EQ(wrap, uploaded.wrapS);
    EXPECT_EQ(wrap, uploaded.wrapT);
}

void ExpectPictureTables(void)
{
    ASSERT_EQ(9, wzNumExplosionTex);
    ASSERT_EQ(9, wzNumCloudParticleTex);
    EXPECT_EQ(1, wzNumFlashTex);
    EXPECT_EQ(1, wzNumCloudTex);
    const int fileOfEntry[9] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Rgba mask = {255, 255, 255, 10 * fileOfEntry[i]};
        ExpectUploaded(wzExplosionTex[i], mask, GL_CLAMP);
        ExpectUploaded(wzCloudParticleTex[i], mask, GL_CLAMP);
        ASSERT_EQ(2, cloudParticleTexSrc[i].GetWidth());
        EXPECT_EQ(1.0f, cloudParticleTexSrc[i].GetRGBAPointer()[0]);
        EXPECT_EQ((float)(10 * fileOfEntry[i]) / 255.0f, cloudParticleTexSrc[i].GetRGBAPointer()[3]);
    }
    ExpectUploaded(wzFlashTex[0], Rgba{255, 255, 255, 10}, GL_CLAMP);
    ExpectUploaded(wzCloudTex[0], Rgba{255, 255, 255, 50}, GL_REPEAT);
    ExpectUploaded(wzParticleTexture, Rgba{10, 20, 30, 40}, GL_CLAMP);
    EXPECT_EQ(~(GLuint)0, kxScnGlRwLightTex);
    ASSERT_NE(~(GLuint)0, kxScnGlMapTex);
    ExpectUploaded(kxScnGlMapTex, Rgba{0, 200, 100, 255}, GL_REPEAT);
}

// A missing file leaves no gap: explosion 04 is entry 2, and the masks keep only red.
TEST_F(OpenGLTest, PicturesArePackedInTheOrderOfTheirFiles)
{
    ExpectPictureTables();
}

TEST_F(OpenGLTest, StartUpSetsBlendingStencilPointSpritesAndTheRenderers)
{
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &value);
    EXPECT_EQ(GL_SRC_ALPHA, value);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &value);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, value);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));  // only the backdrop turns it on
    EXPECT_TRUE(glIsEnabled(GL_POINT_SPRITE));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE));

    ASSERT_NE(nullptr, KxGLSLSharedVariColor3DRenderer());
    EXPECT_NE(nullptr, KxGLSLSharedBitmapFontRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPerPixShading3DRenderer(), KxGLSLSharedVariColorShaded3DRenderer());
    EXPECT_EQ(600.0f, KxGLSLSharedVariColorPerPixShading3DRenderer()->specularExponent);

    const char *version = (const char *)glGetString(GL_VERSION);
    ASSERT_NE(nullptr, version);
    EXPECT_DOUBLE_EQ(atof(version), wzOpenGLVersion) << version;
    EXPECT_LE(2.0, wzOpenGLVersion);
    EXPECT_EQ(KXFALSE, WzIsConsoleServer());
    EXPECT_EQ(KXTRUE, WzIsShadowMapAvailable());
    EXPECT_EQ(KXTRUE, WzIsPointSpriteAvailable());
}

// A second start-up reads every picture again into new names and counts from 0.
TEST_F(OpenGLTest, ReinitializingMakesTheSameTablesAndNewRenderers)
{
    WzReinitializeOpenGL();
    ExpectPictureTables();
    EXPECT_NE(nullptr, KxGLSLSharedVariColor3DRenderer());
    EXPECT_NE(nullptr, KxGLSLSharedBitmapFontRenderer());
}

TEST_F(OpenGLTest, TitleIsTheSameEveryCall)
{
    const std::string first = WzMainWindowTitle();
    EXPECT_EQ("KARVELON SIMULATOR Main Window (OpenGL 2.0 / ES 2.0)", first);
    EXPECT_STREQ(first.c_str(), WzMainWindowTitle());
}

// The whole main window is cleared without the scissor test; a split one only in its
// current half, with the scissor test off again afterwards. The clear is opaque.
TEST_F(OpenGLTest, ClearingCoversThePane)
{
    KxColor red, green;
    red.SetIntRGBA(255, 0, 0, 0);
    green.SetIntRGB(0, 255, 0);
    glDisable(GL_SCISSOR_TEST);
    WzClearScreenAndZBuffer(red);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    float clearColor[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    EXPECT_EQ(1.0f, clearColor[3]);
    EXPECT_TRUE(PixelNear(DrawnPixel(0, 0), Rgba{255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(startupWidth - 1, startupHeight - 1), Rgba{255, 0, 0, 255}, 0));

    WzSplitMainWindow(KXTRUE);
    WzSetActiveSplitWindow(1);
    WzClearScreenAndZBuffer(green);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(PixelNear(DrawnPixel(startupWidth / 2 - 1, 10), Rgba{255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(startupWidth / 2, 10), Rgba{0, 255, 0, 255}, 0));

    WzSplitMainWindow(KXFALSE);
    WzOpenSubWindow(0);
    WzSelectSubWindow(0);
    WzClearScreenAndZBuffer(green);  // the square at the bottom left, in the red left half
    const int side = startupWidth * 22 / 100;
    EXPECT_TRUE(PixelNear(DrawnPixel(side - 1, side - 1), Rgba{0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(side, 0), Rgba{255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(0, side), Rgba{255, 0, 0, 255}, 0));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// The clear writes colour, depth and stencil whatever write masks were left on (the 2D
// drawing that ends a frame leaves depth writes off), and gives those masks back.
TEST_F(OpenGLTest, ClearingWritesPastTheWriteMasksAndKeepsThem)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    ASSERT_GE(stencilBits, 1);
    glDisable(GL_SCISSOR_TEST);
    glClearDepth(0.25);
    glClearStencil(1);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepth(1.0);
    glClearStencil(0);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glStencilMask(0);

    KxColor blue;
    blue.SetIntRGB(0, 0, 255);
    WzClearScreenAndZBuffer(blue);

    GLboolean color[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, depthWrites = GL_TRUE;
    GLint stencilWrites = -1;
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    EXPECT_EQ(GL_FALSE, color[0]);
    EXPECT_EQ(GL_TRUE, color[1]);
    EXPECT_EQ(GL_FALSE, color[2]);
    EXPECT_EQ(GL_FALSE, depthWrites);
    EXPECT_EQ(0, stencilWrites);
    const int x = startupWidth / 2, y = startupHeight / 2;
    EXPECT_TRUE(PixelNear(DrawnPixel(x, y), Rgba{0, 0, 255, 255}, 0));
    float depth = 0.0f;
    GLubyte stencil = 9;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(1.0f, depth);
    EXPECT_EQ(0, stencil);
}

// A rectangle of the pane from x0 to x1 in clip coordinates (the whole height), in one
// colour, at depth 0, by the shared unlit renderer under identity matrices.
void DrawBand(float x0, float x1, float r, float g, float b)
{
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColor3DRenderer();
    ASSERT_NE(nullptr, renderer);
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxGLSLSetShared3DRendererProjection(identity);
    KxGLSLSetShared3DRendererModelView(identity);
    const GLfloat vtx[18] = {x0, -1, 0, x1, -1, 0, x1, 1, 0, x0, -1, 0, x1, 1, 0, x0, 1, 0};
    GLfloat col[24];
    for (int i = 0; i < 6; ++i) {
        col[4 * i] = r;
        col[4 * i + 1] = g;
        col[4 * i + 2] = b;
        col[4 * i + 3] = 1.0f;
    }
    KxGLSLUse3DRenderer(renderer);
    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(renderer, GL_TRIANGLES, 6, vtx, col));
    KxGLSLEndUse3DRenderer(renderer);
}

// The interior's marks draw under one set of tests whatever test of depth was on before,
// which they leave as it was.
TEST_F(OpenGLTest, InteriorCoverMarksDrawWithTheDepthTestOnAndLeaveItAsItWas)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "depth test on before" : "depth test off before");
        if (before) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        {
            const WzInteriorCoverMarks marks;
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
            GLint depthFunc = 0;
            glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
            EXPECT_EQ(GL_ALWAYS, depthFunc);
        }
        EXPECT_EQ(before, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
    }
}

// The interior's marks: drawn without colour or depth, they set their bit alone; the depth
// clears of the camera keep the bit until it is forgotten and clear the rest of the
// stencil; while the world leaves the marks undrawn a drawing reaches only the other
// pixels, and writes no stencil.
TEST_F(OpenGLTest, InteriorCoverMarksOutlastDepthClearsAndKeepTheWorldOff)
{
    glDisable(GL_SCISSOR_TEST);
    WzClearScreenAndZBuffer(KxBlack());
    glDisable(GL_CULL_FACE);
    const int left = startupWidth / 4, right = 3 * startupWidth / 4, y = startupHeight / 2;
    {
        const WzInteriorCoverMarks marks;
        DrawBand(-1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    }
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLboolean color[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}, depthWrites = GL_FALSE;
    GLint stencilWrites = 0, depthFunc = 0;
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_TRUE(color[0] == GL_TRUE && color[1] == GL_TRUE && color[2] == GL_TRUE && color[3] == GL_TRUE);
    EXPECT_EQ(GL_TRUE, depthWrites);
    EXPECT_EQ(0xff, stencilWrites & 0xff);
    EXPECT_EQ(GL_LEQUAL, depthFunc);
    EXPECT_TRUE(PixelNear(DrawnPixel(left, y), Rgba{0, 0, 0, 255}, 0));  // no colour
    EXPECT_EQ(1.0f, DepthAt(left, y));                                   // no depth
    EXPECT_EQ(wzInteriorCoverBit, StencilAt(left, y));
    EXPECT_EQ(0, StencilAt(right, y));

    glStencilMask(0x01);  // what a backdrop's marks leave in the other bits
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glStencilMask(~0u);
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    WzSetCameraPosition(KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE);
    EXPECT_EQ(wzInteriorCoverBit, StencilAt(left, y));
    EXPECT_EQ(0, StencilAt(right, y));
    EXPECT_EQ(1.0f, DepthAt(right, y));
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    EXPECT_EQ(0xff, stencilWrites & 0xff);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    WzLeaveInteriorCoverUndrawn(KXTRUE);
    DrawBand(-1.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(PixelNear(DrawnPixel(left, y), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(right, y), Rgba{0, 255, 0, 255}, 0));
    EXPECT_EQ(wzInteriorCoverBit, StencilAt(left, y));
    EXPECT_EQ(0, StencilAt(right, y));
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    EXPECT_EQ(0, stencilWrites & 0xff);
    WzSetCameraPosition(KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE);  // the next slice's clear
    EXPECT_EQ(wzInteriorCoverBit, StencilAt(left, y));
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    EXPECT_EQ(0, stencilWrites & 0xff);
    WzLeaveInteriorCoverUndrawn(KXFALSE);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
    EXPECT_EQ(0xff, stencilWrites & 0xff);
    DrawBand(-1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(PixelNear(DrawnPixel(left, y), Rgba{0, 0, 255, 255}, 0));

    WzForgetInteriorCover();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    WzSetCameraPosition(KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE);
    EXPECT_EQ(0, StencilAt(left, y));
    glUseProgram(0);
}

TEST_F(OpenGLTest, TheShadowMapAtlasRenderTargetIsComplete)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    ASSERT_EQ(KXOK, common->ReadyShadowMap());
    const KxTextureManager::Unit *unit = common->GetShadowMapAtlas();
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(4096, unit->GetWidth());
    EXPECT_EQ(4096, unit->GetHeight());
    ASSERT_EQ(KXOK, unit->BindFrameBuffer());
    EXPECT_EQ((GLenum)GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
    WzEndRenderShadowMap();
    GLint frameBuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    EXPECT_EQ(0, frameBuffer);
    common->GetTextureManager().CleanUp();
}

// The diagnostic view covers the top-left of the viewport with the texture.
TEST_F(OpenGLTest, GraphicsTestDrawsTheTextureAtTheTopLeft)
{
    glViewport(0, 0, startupWidth, startupHeight);
    ClearDrawing(0, 0, 0, 1);
    WzGraphicsTest((int)kxScnGlMapTex);
    EXPECT_TRUE(PixelNear(DrawnPixel(2, startupHeight - 3), Rgba{0, 200, 100, 255}, 2));
}

// Even with a shared renderer's program current: starting again after the end, or a
// second start-up, never makes the deleted program current again.
TEST_F(OpenGLTest, UninitializingReleasesTheRenderersAndPictures)
{
    glUseProgram(KxGLSLSharedVariColor3DRenderer()->programIdent);
    WzUninitializeOpenGL();
    EXPECT_EQ(nullptr, KxGLSLSharedVariColor3DRenderer());
    EXPECT_EQ(nullptr, KxGLSLSharedBitmapFontRenderer());
    EXPECT_EQ(0, wzNumExplosionTex);
    EXPECT_EQ(~(GLuint)0, kxScnGlMapTex);
    WzInitializeOpenGL();
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_EQ(9, wzNumExplosionTex);

    glUseProgram(KxGLSLSharedVariColor3DRenderer()->programIdent);
    WzReinitializeOpenGL();
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

}  // namespace
