/*
 * Reads colour, depth and stencil back from the current OpenGL context and judges what the render
 * tests drew. A region comes back as a bitmap, which then goes to the comparison with a reference
 * image, the pixel counts against another picture or the contrast measure; these work in memory
 * and need no context. The other helpers open and close windows with the shared renderers and
 * fonts, set projection and light, and make textures and font samples. What touches OpenGL needs
 * the test window open first, and each opening helper has a closing one that undoes its steps in
 * reverse.
 */
#include "render/tests/render_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "base/kxcolorcontrast.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/tests/x11_support.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

KxBitmap ReadDrawnPixels(int x, int y, int width, int height)
{
    KxBitmap bitmap;
    bitmap.PrepareBitmap(width, height);
    glFinish();
    // The picture is read before any swap of the buffers, as a swap leaves the back buffer's
    // contents undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.GetEditableRGBABitmapPointer());
    return bitmap;
}

void ClearDrawing(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    // WrittenDepthArea takes a depth below 1 as drawn, so it counts on this value. glClear obeys
    // the scissor box and the colour and depth masks: a test that has narrowed them has to put
    // them back first, or old pixels stay.
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void UseWindowPixelDrawing(void)
{
    KxGLSLPlain2DRenderer *plain = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(plain);
    // The setting is made while the renderer is in use; 1 puts the origin at the top left with y
    // running down.
    KxGLSLUseWindowCoordinateInPlain2DDrawing(plain, 1);
    KxGLSLEndUsePlain2DRenderer(plain);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

::testing::AssertionResult MatchesReference(const KxBitmap &drawn, const char *name, int tolerance)
{
    // The macro takes its value where this file is compiled, so the name is looked up in this
    // folder's data whichever test calls. Tests of other folders pass their own directory to
    // MatchesReferenceIn.
    return MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, name, tolerance);
}

::testing::AssertionResult MatchesReferenceIn(const KxBitmap &drawn, const char *dir, const char *name, int tolerance)
{
    const std::string path = std::string(dir) + "/" + name + ".png";
    const char *write = getenv("KX_WRITE_REFERENCE");
    // A value that begins with 1 switches to writing; unset, empty or 0 compares.
    if (write != nullptr && write[0] == '1') {
        FILE *fp = fopen(path.c_str(), "wb");
        // The null test comes first so that SavePng gets an open file; a save that fails still has
        // its file closed below.
        if (fp == nullptr || drawn.SavePng(fp) != 1) {
            if (fp != nullptr) {
                fclose(fp);
            }
            return ::testing::AssertionFailure() << "cannot write " << path;
        }
        fclose(fp);
        // Writing counts as a success, so a run with the variable set says nothing about whether
        // the drawing is right.
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    KxBitmap reference;
    if (reference.LoadPng(path.c_str()) != KXOK) {
        return ::testing::AssertionFailure() << "cannot read the reference " << path;
    }
    // The loops below use the drawn picture's coordinates for both bitmaps, so unequal sizes have
    // to end here.
    if (reference.GetWidth() != drawn.GetWidth() || reference.GetHeight() != drawn.GetHeight()) {
        return ::testing::AssertionFailure() << name << ": drawn " << drawn.GetWidth() << "x" << drawn.GetHeight() << ", reference " << reference.GetWidth()
                                             << "x" << reference.GetHeight();
    }
    int nDiffer = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < drawn.GetHeight(); ++y) {
        for (int x = 0; x < drawn.GetWidth(); ++x) {
            const unsigned char *a = drawn.GetRGBAPixelPointer(x, y), *b = reference.GetRGBAPixelPointer(x, y);
            // Red, green and blue are compared; alpha is left out.
            for (int c = 0; c < 3; ++c) {
                // A difference equal to the tolerance still passes: with tolerance 2, 100 against
                // 102 matches and 100 against 103 does not.
                if (tolerance < abs((int)a[c] - (int)b[c])) {
                    if (nDiffer == 0) {
                        firstX = x;
                        firstY = y;
                    }
                    ++nDiffer;
                    // Leaving at the first bad channel counts a pixel once, even if all three
                    // channels differ.
                    break;
                }
            }
        }
    }
    if (0 < nDiffer) {
        const unsigned char *a = drawn.GetRGBAPixelPointer(firstX, firstY);
        const unsigned char *b = reference.GetRGBAPixelPointer(firstX, firstY);
        return ::testing::AssertionFailure() << name << ": " << nDiffer << " pixels differ by more than " << tolerance << ", first at (" << firstX << ","
                                             << firstY << "): drawn " << (int)a[0] << "," << (int)a[1] << "," << (int)a[2] << " reference " << (int)b[0] << ","
                                             << (int)b[1] << "," << (int)b[2];
    }
    return ::testing::AssertionSuccess();
}

Rgba DrawnPixel(int x, int y)
{
    const KxBitmap pixel = ReadDrawnPixels(x, y, 1, 1);
    const unsigned char *p = pixel.GetRGBAPixelPointer(0, 0);
    return Rgba{p[0], p[1], p[2], p[3]};
}

float DepthAt(int x, int y)
{
    // The starting value is what comes back if OpenGL refuses the read, for instance in a window
    // without a depth buffer.
    float depth = 0.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

int StencilAt(int x, int y)
{
    GLubyte stencil = 0;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    return stencil;
}

namespace {

// The pixels' colours as 0xRRGGBB, each with its count.
std::map<unsigned int, int> CountColorsIn(const KxBitmap &drawn)
{
    std::map<unsigned int, int> count;
    for (int y = 0; y < drawn.GetHeight(); ++y) {
        for (int x = 0; x < drawn.GetWidth(); ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            // The bytes are packed with red highest and alpha dropped, so (255, 128, 0) becomes
            // 0xFF8000 and pixels that differ in alpha alone fall together.
            ++count[(unsigned int)p[0] << 16 | (unsigned int)p[1] << 8 | p[2]];
        }
    }
    return count;
}

KxColor ColorOfRgb(unsigned int rgb)
{
    KxColor c;
    // The red needs no mask because CountColorsIn leaves the bits above it zero.
    c.SetIntRGBA((int)(rgb >> 16), (int)(rgb >> 8 & 255), (int)(rgb & 255), 255);
    return c;
}

unsigned int MostCommonRgb(const std::map<unsigned int, int> &count)
{
    // The map must not be empty, since the result of max_element is dereferenced; both callers
    // test for that. The map is sorted by colour and max_element returns the first of equals, so a
    // tie goes to the smaller value: as many black as white pixels give black.
    return std::max_element(count.begin(), count.end(), [](const auto &a, const auto &b) { return a.second < b.second; })->first;
}

}  // namespace

double InkContrastIn(const KxBitmap &drawn)
{
    const std::map<unsigned int, int> count = CountColorsIn(drawn);
    if (count.empty()) {
        return 1.0;
    }
    const KxColor background = ColorOfRgb(MostCommonRgb(count));
    double best = 1.0;
    // Colours are compared whatever their count, so a single pixel can set the result. The
    // background's ratio to itself is 1, the value the search starts from.
    for (const auto &entry : count) {
        best = std::max(best, KxContrastRatio(background, ColorOfRgb(entry.first)));
    }
    return best;
}

KxColor MostCommonColorIn(const KxBitmap &drawn)
{
    const std::map<unsigned int, int> count = CountColorsIn(drawn);
    return count.empty() ? KxColor() : ColorOfRgb(MostCommonRgb(count));
}

int CountPixelsBeyond(const KxBitmap &a, const KxBitmap &b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            // Both pictures are read at a's coordinates, so b must be at least as large as a.
            const unsigned char *p = a.GetRGBAPixelPointer(x, y), *q = b.GetRGBAPixelPointer(x, y);
            bool beyond = false;
            for (int c = 0; c < 3; ++c) {
                beyond = beyond || tolerance < abs((int)p[c] - (int)q[c]);
            }
            differing += (beyond ? 1 : 0);
        }
    }
    return differing;
}

namespace {

// Pixels of b whose channels lie beyond a's range round the same place.
int CountBeyondNeighboursOneWay(const KxBitmap &a, const KxBitmap &b, int tolerance)
{
    const int w = a.GetWidth(), h = a.GetHeight();
    int beyond = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char *q = b.GetRGBAPixelPointer(x, y);
            bool outside = false;
            for (int c = 0; c < 3 && !outside; ++c) {
                // The range starts inside out, so the first neighbour read sets both ends.
                int low = 255, high = 0;
                // The 3 by 3 block is cut at the picture's edges: a corner pixel has four places
                // to look at, itself included.
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        const int v = a.GetRGBAPixelPointer(nx, ny)[c];
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                }
                // With neighbours from 100 to 150 and a tolerance of 10, values from 90 to 160 lie
                // inside, 89 and 161 outside.
                outside = q[c] + tolerance < low || high + tolerance < q[c];
            }
            beyond += (outside ? 1 : 0);
        }
    }
    return beyond;
}

}  // namespace

int CountPixelsBeyondNeighbours(const KxBitmap &a, const KxBitmap &b, int tolerance)
{
    // One direction would miss things. Take a thin line that only a has: b's background there lies
    // within a's range, which holds line and background, while a's line pixel lies outside b's
    // range of pure background. A place that fails both ways counts twice.
    return CountBeyondNeighboursOneWay(a, b, tolerance) + CountBeyondNeighboursOneWay(b, a, tolerance);
}

::testing::AssertionResult PixelNear(const Rgba &actual, const Rgba &expected, int tolerance)
{
    if (abs(actual.r - expected.r) <= tolerance && abs(actual.g - expected.g) <= tolerance && abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << actual.r << "," << actual.g << "," << actual.b << ", expected " << expected.r << "," << expected.g
                                         << "," << expected.b;
}

// The lines hold 31, 32 and 31 characters, which fit the fontSampleColumns cells. The extern
// declaration in the header gives this constant external linkage; without it a const at namespace
// scope stays local to its file.
const char *const fontSampleText = "!\"#$%&'()*+,-./0123456789:;<=>?\n@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n`abcdefghijklmnopqrstuvwxyz{|}~";

std::string FontReferenceName(int fontWid, int fontHei)
{
    return "font_" + std::to_string(fontWid) + "x" + std::to_string(fontHei);
}

KxBitmap WriteFontSample(KxFontPatternTable pattern, int fontWid, int fontHei)
{
    KxBitmap bitmap;
    bitmap.PrepareBitmap(fontSampleColumns * fontWid, fontSampleLines * fontHei);
    bitmap.Clear(0, 0, 0, 255);
    std::string text = fontSampleText;
    // Bitmap rows count from the bottom, so the first line starts two cells up: for a font 16
    // high, y goes 32, 16, 0.
    int y = bitmap.GetHeight() - fontHei;
    // The last line has no line break after it: its end becomes text.size(), and begin then passes
    // the size by one and stops the loop. Here begin goes 0, 32, 65, 97 in a text of 96
    // characters.
    for (size_t begin = 0; begin <= text.size(); y -= fontHei) {
        size_t end = text.find('\n', begin);
        end = (end == std::string::npos ? text.size() : end);
        const std::string line = text.substr(begin, end - begin);
        KxGlWriteStringToRGBA8Bitmap(line.c_str(), 255, 255, 255, 255, bitmap.GetEditableRGBABitmapPointer(), bitmap.GetWidth(), bitmap.GetHeight(), 0, y,
                                     pattern, fontWid, fontHei);
        begin = end + 1;
    }
    return bitmap;
}

// The table holds accessor functions and not renderers, since the renderers exist only between
// their creation and deletion; call an entry once the window is open. The vector is filled during
// start-up, so static initialisers of other files cannot count on its contents.
const std::vector<Shared3DRendererAccessor> allShared3DRenderers = {
    KxGLSLSharedVariColorBillBoard3DRenderer,
    KxGLSLSharedFlash3DRenderer,
    KxGLSLSharedFlashByPointSprite3DRenderer,
    KxGLSLSharedVariColor3DRenderer,
    KxGLSLSharedVariColorUntextured3DRenderer,
    KxGLSLSharedVariColorPerVtxShading3DRenderer,
    KxGLSLSharedVariColorPerPixShading3DRenderer,
    KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer,
    KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer,
    KxGLSLSharedVariColorMarker3DRenderer,
    KxGLSLSharedVariColorMarkerByPointSprite3DRenderer,
    KxGLSLSharedVariColorPointSprite3DRenderer,
    KxGLSLSharedParticleSprite3DRenderer,
    KxGLSLSharedSprite3DRenderer,
    KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer,
    KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer,
    KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer,
};

void OpenTestWindowWithSharedRenderers(const char *title)
{
    OpenTestWindow(title);
    KxRecordingOutput quiet;
    // Creating renderers needs the context that the window brought, hence the order. The recorder
    // lives to the end of this function and keeps their messages out of the test's output.
    KxGLSLRenderer::CreateSharedRenderer();
}

void CloseTestWindowWithSharedRenderers(void)
{
    // The renderers go while their context still exists; after the window has closed, their OpenGL
    // objects could no longer be deleted.
    KxGLSLRenderer::DeleteSharedRenderer();
    WzCloseWindow();
}

void OpenTestWindowWithFonts(const char *title, int fontHeight)
{
    OpenTestWindowWithSharedRenderers(title);
    // The recorder in the function called above ended with that function, so the set-up here needs
    // its own.
    KxRecordingOutput quiet;
    WzInitializeOpenGL();
    WzSetFont("", fontHeight);
}

void CloseTestWindowWithFonts(void)
{
    WzUninitializeOpenGL();
    CloseTestWindowWithSharedRenderers();
}

namespace {

void MakeOrthographicTestProjection(float proj[16])
{
    KxGLMakeOrthographicfv(proj, -2.0, 2.0, -2.0, 2.0, -10.0, 10.0);
}

}  // namespace

void SetUpOrthographicSharedRenderers(void)
{
    // A window must be open already, as this makes renderers but no context.
    KxGLSLCreateSharedRenderer();
    float proj[16];
    MakeOrthographicTestProjection(proj);
    KxGLSLSetShared3DRendererProjection(proj);
    LightSharedRenderersFromViewer(0.3f);
}

void LightSharedRenderersFromViewer(float ambient)
{
    const GLfloat light[3] = {0.0f, 0.0f, -1.0f}, white[3] = {1.0f, 1.0f, 1.0f}, grey[3] = {ambient, ambient, ambient};
    KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(0, light);
    // Direction and colour are given to light 0 alone.
    KxGLSLSetShared3DRendererLightColor(0, white);
    KxGLSLSetShared3DRendererAmbientColor(grey);
}

// OpenGL keeps the matrix column by column.
KxMatrix4x4 OrthographicTestProjection(void)
{
    float proj[16];
    MakeOrthographicTestProjection(proj);
    KxMatrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Set counts rows and columns from 1, the array from 0. The x translation, row 0 and
            // column 3, stands at proj[12] and goes to Set(1, 4).
            m.Set(r + 1, c + 1, proj[c * 4 + r]);
        }
    }
    return m;
}

GLuint MakeTestTexture(int width, int height, const unsigned char *rgba, GLint filter)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Unit 0 stays the active unit after the call, with the new texture bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is loaded below. OpenGL's default minifying filter uses mipmaps and would leave
    // the texture incomplete, so filter has to be one without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

KxGLDrawnArea CurrentViewportArea(void)
{
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    // OpenGL reports origin and size, whereas the area keeps two corners: (10, 20, 64, 32) gives x
    // from 10 to 74 and y from 20 to 52, the upper ends exclusive.
    return KxGLDrawnArea::Rectangle(v[0], v[1], v[2], v[3]);
}

KxGLDrawnArea WrittenDepthArea(void)
{
    const KxGLDrawnArea view = CurrentViewportArea();
    const int w = view.x1 - view.x0, h = view.y1 - view.y0;
    std::vector<float> z((size_t)w * (size_t)h);
    glReadPixels(view.x0, view.y0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, z.data());
    KxGLDrawnArea written;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A fragment drawn exactly at depth 1 is not seen, nor is a drawing made with depth
            // writes off.
            if (z[(size_t)y * (size_t)w + (size_t)x] < 1.0f) {
                // The array counts from the viewport's corner, so the corner is added back: with
                // view.x0 at 10, column 3 is window pixel 13.
                written.Add(KxGLDrawnArea::Rectangle(view.x0 + x, view.y0 + y, 1, 1));
            }
        }
    }
    return written;
}

bool AreaHolds(const KxGLDrawnArea &outer, const KxGLDrawnArea &inner)
{
    // An empty area lies in any other, so its corners are not looked at.
    return inner.IsEmpty() || (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

::testing::AssertionResult SameArea(const KxGLDrawnArea &a, const KxGLDrawnArea &b)
{
    if (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x0 << ", " << a.y0 << ") to (" << a.x1 << ", " << a.y1 << ") is not (" << b.x0 << ", " << b.y0 << ") to ("
                                         << b.x1 << ", " << b.y1 << ")";
}
