#include "render/wzopengl.h"

#include <stdio.h>

#include "base/kxstring.h"
#include "image/kxbitmap.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxglslbitmaprenderer.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/kxgldrawcounter.h"
#include "render/kxglsavedwritemasks.h"

const char *WzProgramTitle = "KARVELON SIMULATOR";

double wzOpenGLVersion = 1.0;
GLuint kxScnGlRwLightTex = ~(GLuint)0;
GLuint kxScnGlMapTex = ~(GLuint)0;
GLuint wzExplosionTex[wzMaxNumPictureTex];
int wzNumExplosionTex = 0;
GLuint wzFlashTex[wzMaxNumPictureTex];
int wzNumFlashTex = 0;
GLuint wzCloudTex[wzMaxNumPictureTex];
int wzNumCloudTex = 0;
GLuint wzCloudParticleTex[wzMaxNumPictureTex];
int wzNumCloudParticleTex = 0;
GLuint wzParticleTexture = 0;
WzGL2Bitmap cloudParticleTexSrc[wzMaxNumPictureTex];
WzGL2Bitmap cloudParticleTexBuf[wzMaxNumPictureTex];

namespace {

// The leading decimal number of a text ("2.1 Mesa 23" gives 2.1), read without the
// locale's decimal separator; false when the text does not begin with a digit.
bool ReadLeadingNumber(const char *text, double &value)
{
    if (text[0] < '0' || '9' < text[0]) {
        return false;
    }
    double number = 0.0;
    const char *c = text;
    for (; '0' <= *c && *c <= '9'; ++c) {
        number = number * 10.0 + (*c - '0');
    }
    if (*c == '.') {
        double scale = 0.1;
        for (++c; '0' <= *c && *c <= '9'; ++c) {
            number += (*c - '0') * scale;
            scale *= 0.1;
        }
    }
    value = number;
    return true;
}

enum WRAP { CLAMPED, REPEATED };

// Uploads the picture, row 0 (its bottom row) first, into the texture name, which stays bound.
void UploadPicture(GLuint name, const KxBitmap &picture, WRAP wrap)
{
    const GLint mode = (wrap == CLAMPED ? GL_CLAMP : GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, picture.GetWidth(), picture.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.GetRGBABitmapPointer());
}

// The red byte becomes the alpha byte; red, green and blue become white.
void MakeAlphaMask(KxBitmap &picture)
{
    unsigned char *pixel = picture.GetEditableRGBABitmapPointer();
    const long n = (long)picture.GetWidth() * picture.GetHeight();
    for (long i = 0; i < n; ++i, pixel += 4) {
        pixel[3] = pixel[0];
        pixel[0] = pixel[1] = pixel[2] = 255;
    }
}

bool LoadNumberedPicture(KxBitmap &picture, const char *kind, int number)
{
    char fileName[64];
    snprintf(fileName, sizeof(fileName), "misc/%s%02d.png", kind, number);
    return picture.LoadPng(fileName) == KXOK;
}

// The pictures of one file number: an explosion (also a cloud particle), a flash and a
// cloud, each an alpha mask appended to its table when its file loads.
void LoadPicturesNumbered(KxBitmap &picture, int number)
{
    if (LoadNumberedPicture(picture, "explosion", number)) {
        MakeAlphaMask(picture);
        UploadPicture(wzExplosionTex[wzNumExplosionTex++], picture, CLAMPED);
        UploadPicture(wzCloudParticleTex[wzNumCloudParticleTex], picture, CLAMPED);
        cloudParticleTexSrc[wzNumCloudParticleTex++].MakeFromKxBitmap(picture);
    }
    if (LoadNumberedPicture(picture, "flash", number)) {
        MakeAlphaMask(picture);
        UploadPicture(wzFlashTex[wzNumFlashTex++], picture, CLAMPED);
    }
    if (LoadNumberedPicture(picture, "cloud", number)) {
        MakeAlphaMask(picture);
        UploadPicture(wzCloudTex[wzNumCloudTex++], picture, REPEATED);
    }
}

void LoadPictures(void)
{
    KxBitmap picture;
    kxScnGlRwLightTex = ~(GLuint)0;
    kxScnGlMapTex = ~(GLuint)0;
    if (picture.LoadPng("misc/rwlight.png") == KXOK) {
        glGenTextures(1, &kxScnGlRwLightTex);
        UploadPicture(kxScnGlRwLightTex, picture, CLAMPED);
    }
    if (picture.LoadPng("misc/groundtile.png") == KXOK) {
        glGenTextures(1, &kxScnGlMapTex);
        UploadPicture(kxScnGlMapTex, picture, REPEATED);
    }

    glGenTextures(wzMaxNumPictureTex, wzExplosionTex);
    glGenTextures(wzMaxNumPictureTex, wzCloudParticleTex);
    glGenTextures(wzMaxNumPictureTex, wzFlashTex);
    glGenTextures(wzMaxNumPictureTex, wzCloudTex);
    glGenTextures(1, &wzParticleTexture);
    wzNumExplosionTex = wzNumCloudParticleTex = wzNumFlashTex = wzNumCloudTex = 0;
    for (int number = 1; number <= wzMaxNumPictureTex; ++number) {
        LoadPicturesNumbered(picture, number);
    }
    if (picture.LoadPng("misc/particle01.png") == KXOK) {
        UploadPicture(wzParticleTexture, picture, CLAMPED);
    }
}

void DeleteTexture(GLuint &name)
{
    if (name != ~(GLuint)0) {
        glDeleteTextures(1, &name);
        name = ~(GLuint)0;
    }
}

// Deletes reserved names and forgets them (0 names no texture and is never deleted).
void DeleteTextures(GLuint names[], int n)
{
    glDeleteTextures(n, names);
    for (int i = 0; i < n; ++i) {
        names[i] = 0;
    }
}

// Whether drawing is limited to a pane of the window rather than the whole main window.
bool DrawsAPane(void)
{
    return WzIsMainWindowActive() != KXTRUE || WzIsMainWindowSplit() == KXTRUE;
}

}  // namespace

// Every picture is read again into new texture names, and the counts start from 0, so a
// second start-up (after a lost context) leaves each table as the first did.
void WzInitializeOpenGL(void)
{
    const GLubyte *version = glGetString(GL_VERSION);
    if (version != nullptr) {
        ReadLeadingNumber((const char *)version, wzOpenGLVersion);
    }
    LoadPictures();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the backdrop tests the stencil, and turns the test on for its own drawing. With it
    // on and written, the software renderer would shade every fragment of a program that may
    // discard before testing its depth, hidden or not.
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_POINT_SPRITE);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    KxGLSLCreateSharedRenderer();
    KxGLSLSetShared3DRendererAlphaCutOff(0.02f);
    KxGLSLSetPerPixRendering(KXTRUE);
    KxGLSLSetShared3DRendererSpecularExponent(600.0f);
    KxGLSLCreateSharedBitmapFontRenderer();
}

// A deleted program that was current stays current until another is made so, and the
// start-up's set-on-all calls would then make it current again by its dead name: no
// program is current once the renderers are deleted.
void WzReinitializeOpenGL(void)
{
    KxGLSLDeleteSharedRenderer();
    KxGLSLDeleteSharedBitmapFontRenderer();
    KxGLUseProgram(0);
    WzInitializeOpenGL();
}

// Releases every picture texture (the tables are empty afterwards) and the renderers, and
// leaves no program current.
void WzUninitializeOpenGL(void)
{
    DeleteTexture(kxScnGlRwLightTex);
    DeleteTexture(kxScnGlMapTex);
    DeleteTextures(wzExplosionTex, wzMaxNumPictureTex);
    DeleteTextures(wzFlashTex, wzMaxNumPictureTex);
    DeleteTextures(wzCloudTex, wzMaxNumPictureTex);
    DeleteTextures(wzCloudParticleTex, wzMaxNumPictureTex);
    DeleteTextures(&wzParticleTexture, 1);
    wzNumExplosionTex = wzNumFlashTex = wzNumCloudTex = wzNumCloudParticleTex = 0;
    KxGLSLDeleteSharedBitmapFontRenderer();
    KxGLSLDeleteSharedRenderer();
    KxGLUseProgram(0);
}

const char *WzMainWindowTitle(void)
{
    static KxString title;
    title.Set(WzProgramTitle != nullptr ? WzProgramTitle : "");
    title.Append(" Main Window");
    title.Append(" (OpenGL 2.0 / ES 2.0)");
    return title.Txt();
}

void WzClearScreenAndZBuffer(const KxColor &color)
{
    if (DrawsAPane()) {
        int x = 0, y = 0, width = 0, height = 0, windowWidth = 0, windowHeight = 0;
        WzGetWindowViewport(x, y, width, height);
        WzGetWindowSize(windowWidth, windowHeight);
        glScissor(x, windowHeight - y - height, width, height);
        glEnable(GL_SCISSOR_TEST);
    }
    glClearColor((float)color.Ri() / 255.0f, (float)color.Gi() / 255.0f, (float)color.Bi() / 255.0f, 1.0f);
    {
        // A clear writes only what the masks let through, and the 2D drawing that ends a
        // frame leaves depth writes off.
        const KxGLSavedWriteMasks saved;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(~0u);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (DrawsAPane()) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void WzFlushScene(void)
{
    glFlush();
}

KXBOOL WzIsConsoleServer(void)
{
    return KXFALSE;
}

KXBOOL WzIsShadowMapAvailable(void)
{
    return KXTRUE;
}

KXBOOL WzIsPointSpriteAvailable(void)
{
    return KXTRUE;
}

void WzGraphicsTest(int texture)
{
    KxGLSLBitmapRenderer *renderer = KxGLSLSharedBitmapRenderer();
    KxGLSLUseBitmapRenderer(renderer);
    KxGLSLRenderTexture2D(renderer, 0, 0, 0, 0, 256, 256, (GLuint)texture);
    KxGLSLEndUseBitmapRenderer(renderer);
}
