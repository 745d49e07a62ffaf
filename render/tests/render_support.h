#ifndef KX_RENDER_TESTS_RENDER_SUPPORT_H
#define KX_RENDER_TESTS_RENDER_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxmatrix4x4.h"
#include "image/kxbitmap.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglsl3ddrawing.h"

// Pixels of the drawn (back) buffer and their comparison with the small reference images
// in render/tests/data/. Setting KX_WRITE_REFERENCE=1 in the environment writes the images
// read back as the new references instead of comparing (look at them before committing).

KxBitmap ReadDrawnPixels(int x, int y, int width, int height);  // row 0 at the bottom, as OpenGL counts
void ClearDrawing(float r, float g, float b, float a);          // colour and depth of the back buffer
void UseWindowPixelDrawing(void);  // the 2D state of the graphics context: shared plain 2D renderer in window pixels, no depth test, blending

// For a window test's SetUpTestSuite and TearDownTestSuite: the test window (OpenTestWindow)
// with the shared renderers made quietly, then both taken down again.
void OpenTestWindowWithSharedRenderers(const char *title);
void CloseTestWindowWithSharedRenderers(void);
// The same with the program's OpenGL set-up and its text fonts of that pixel height, for
// what draws with WzDrawString or the on-screen console.
void OpenTestWindowWithFonts(const char *title, int fontHeight);
void CloseTestWindowWithFonts(void);

// The shared renderers (made when missing) over the window tests' orthographic view of -2 to
// 2 in x and y and -10 to 10 in z, lit from the viewer by a white light over an ambient of
// 0.3; in a 64-pixel window 16 pixels a metre, the origin at pixel (32, 32).
void SetUpOrthographicSharedRenderers(void);
// The light alone: a white light along the view (camera z -1) over a grey ambient.
void LightSharedRenderersFromViewer(float ambient);
// That orthographic projection as the bounding-box tests take it.
KxMatrix4x4 OrthographicTestProjection(void);

// The region matches the reference when no channel of any pixel differs by more than
// tolerance; a failure names the first pixel that differs and the count of such pixels.
::testing::AssertionResult MatchesReference(const KxBitmap &drawn, const char *name, int tolerance);
// The same with the references in another folder's tests/data (dir: that folder's KX_TEST_DATA_DIR).
::testing::AssertionResult MatchesReferenceIn(const KxBitmap &drawn, const char *dir, const char *name, int tolerance);

// The pixels of two pictures of one size where some channel (red, green, blue) differs by
// more than tolerance.
int CountPixelsBeyond(const KxBitmap &a, const KxBitmap &b, int tolerance);
// The pixels of either picture where some channel lies more than tolerance outside the
// range that channel spans over the other picture's pixel and its eight neighbours: what
// differs by more than an edge moved by up to a pixel.
int CountPixelsBeyondNeighbours(const KxBitmap &a, const KxBitmap &b, int tolerance);

// A texture of width by height RGBA texels (rows from the bottom) on unit 0, bound there,
// filtered by filter (GL_NEAREST, GL_LINEAR) and repeated; the caller deletes it.
GLuint MakeTestTexture(int width, int height, const unsigned char *rgba, GLint filter);

// How a text drawn in the region reads against what lies behind it: the contrast ratio
// (KxContrastRatio) of the region's most frequent colour, taken as the background, and the
// pixel that stands out from it the most, taken as the ink. 1 for a region of one colour.
double InkContrastIn(const KxBitmap &drawn);
KxColor MostCommonColorIn(const KxBitmap &drawn);  // the colour of the most pixels (opaque): what a text stands on

struct Rgba {
    int r, g, b, a;
};
Rgba DrawnPixel(int x, int y);                                                                  // one pixel, from the bottom left
float DepthAt(int x, int y);                                                                    // its depth, 0 to 1
int StencilAt(int x, int y);                                                                    // its stencil
::testing::AssertionResult PixelNear(const Rgba &actual, const Rgba &expected, int tolerance);  // red, green, blue only

// The sample text of the font tests: the codes 33 to 126 in three lines, the first line at
// the top, and the name of a font's reference image ("font_<w>x<h>").
extern const char *const fontSampleText;
const int fontSampleColumns = 32, fontSampleLines = 3;
std::string FontReferenceName(int fontWid, int fontHei);
// The sample written with the font, white ink on opaque black, fontSampleColumns cells wide
// and fontSampleLines cells high.
KxBitmap WriteFontSample(KxFontPatternTable pattern, int fontWid, int fontHei);

// Drawn areas (render/kxgldrawnarea.h) against what a drawing wrote.
KxGLDrawnArea CurrentViewportArea(void);                                 // the viewport as it is now
KxGLDrawnArea WrittenDepthArea(void);                                    // the rectangle of the viewport's pixels whose depth is no longer the cleared 1
bool AreaHolds(const KxGLDrawnArea &outer, const KxGLDrawnArea &inner);  // every pixel of inner lies in outer
::testing::AssertionResult SameArea(const KxGLDrawnArea &a, const KxGLDrawnArea &b);

// The accessors of the fifteen distinct shared 3D renderers (render/kxglslsharedrenderer.h).
typedef KxGLSL3DRenderer *(*Shared3DRendererAccessor)(void);
extern const std::vector<Shared3DRendererAccessor> allShared3DRenderers;

#endif
