/*
 * Draws lines, shapes, masks, pictures and text into a small window and checks the pixels read
 * back. SetUp gives each test a black window and pixel coordinates; the test then draws through
 * the plain calls or the GUI's and compares single pixels, a stored reference picture or a second
 * drawing of the same thing. The drawing calls count y from the top while GL reads from the
 * bottom, so read positions are turned over. Font height and clip rectangle outlive a call, so the
 * tests that depend on them set them themselves.
 */
#include "platform/tests/x11_support.h"

#include <clocale>
#include <cstdlib>

#include "base/tests/kxrecordingoutput.h"
#include "image/kxbitmaparray.h"
#include "platform/wzwindow.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzguicommondrawing.h"

namespace {

const char *const drawingTitle = "2D drawing test";
const int drawingWidth = 160, drawingHeight = 120;

class Drawing2DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set before the window opens, so that anything reading the locale from the environment
        // during the opening finds UTF-8. The 1 replaces a value that is already there.
        setenv("LC_ALL", "en_US.UTF-8", 1);
        OpenTestWindowWithSharedRenderers(drawingTitle);
    }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
        ClearDrawing(0, 0, 0, 1);
    }
    // Checked after every test: a drawing call that leaves its renderer current fails here,
    // whichever test made it.
    void TearDown() override { EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent()); }
};

KxColor Color(int r, int g, int b, int a = 255)
{
    KxColor c;
    c.SetIntRGBA(r, g, b, a);
    return c;
}

// Window pixel (x, y) from the top left.
Rgba At(int x, int y)
{
    // Row 0 from the top is row 119 from the bottom in a window 120 high.
    return DrawnPixel(x, drawingHeight - 1 - y);
}

TEST_F(Drawing2DTest, PrimitivesMatchTheirReference)
{
    // The red has alpha 0 on purpose: these plain calls ignore alpha, and the reference shows the
    // red line and cross at full strength.
    const KxColor red = Color(255, 0, 0, 0), green = Color(0, 255, 0), blue = Color(0, 0, 255), white = Color(255, 255, 255), yellow = Color(255, 255, 0);
    WzDrawLine(4, 4, 60, 30, red);  // alpha 0, drawn opaque
    WzDrawRect(70, 4, 100, 24, green, KXFALSE);
    WzDrawRect(110, 4, 150, 24, blue, KXTRUE);
    WzDrawCircle(30, 60, 20, white, KXFALSE);
    WzDrawCircle(80, 60, 15, yellow, KXTRUE);
    const int triangle[6] = {110, 40, 150, 50, 120, 80};
    WzDrawPolygon(3, triangle, green);
    WzDrawDiamond(20, 100, 10, blue, KXTRUE);
    WzDrawDiamond(50, 100, 10, white, KXFALSE);
    WzDrawX(80, 100, 8, red);
    WzDrawPoint(100, 100, white);
    WzDrawPoint2Pix(105, 100, yellow);
    WzSetClipRect(120, 90, 20, 10);  // rows 90 to 100
    // The rectangle covers all three points probed at the end of the test, so the two that stay
    // black do so only because of the clip: one lies below it, the other to its left.
    WzDrawRect(110, 85, 150, 115, white, KXTRUE);
    WzClearClipRect();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, drawingWidth, drawingHeight), "drawing2d_primitives", 0));
    EXPECT_TRUE(PixelNear(At(130, 95), Rgba{255, 255, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(At(130, 102), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(At(115, 95), Rgba{0, 0, 0, 255}, 0));
}

TEST_F(Drawing2DTest, GuiBackEndBlendsWithTheColoursAlphaAndMatchesItsReference)
{
    // Unlike the plain calls, the GUI's blend by alpha: half gives an even mix, and clear leaves
    // what is under it.
    const KxColor half = Color(255, 255, 255, 128), clear = Color(255, 0, 0, 0), green = Color(0, 255, 0);
    WzGuiCommonDrawing::DrawRect(4.5, 4.5, 60.5, 40.5, green, KXTRUE);
    // Drawn after the green rectangle so that it blends over it: half of white's 255 gives 128 in
    // red and blue, while green is 255 in both and stays there.
    WzGuiCommonDrawing::DrawRect(10.5, 10.5, 30.5, 30.5, half, KXTRUE);
    WzGuiCommonDrawing::DrawRect(70.5, 4.5, 100.5, 24.5, green, KXFALSE);
    WzGuiCommonDrawing::DrawLine(4, 50, 150, 50, clear);  // invisible under blending
    WzGuiCommonDrawing::DrawLine(4, 55, 150, 70, half);
    WzGuiCommonDrawing::DrawCircle(120, 30, 20, half, KXFALSE);
    WzGuiCommonDrawing::DrawCircle(30, 90, 15, green, KXTRUE);
    const double strip[8] = {60, 80, 80, 110, 100, 80, 120, 110};
    WzGuiCommonDrawing::DrawLineStrip(4, strip, half);
    const double quad[8] = {125, 80, 155, 80, 155, 115, 125, 115};
    // One colour for each corner, in the order of the corners in quad.
    const KxColor corners[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(255, 255, 255)};
    WzGuiCommonDrawing::DrawGradationPolygon(4, quad, corners);
    const double tri[6] = {50, 60, 70, 60, 60, 75};
    WzGuiCommonDrawing::DrawPolygon(3, tri, half);
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, drawingWidth, drawingHeight), "drawing2d_gui", 0));
    EXPECT_TRUE(PixelNear(At(40, 50), Rgba{0, 0, 0, 255}, 0)) << "the line of alpha 0";
    EXPECT_TRUE(PixelNear(At(20, 20), Rgba{128, 255, 128, 255}, 1)) << "half white over green";
}

TEST_F(Drawing2DTest, LineIn3DIsDrawnOpaqueInTheCurrentScene)
{
    GLfloat identity[16];
    KxGLMakeIdentityfv(identity);
    // With both matrices the identity, the points are given in clip coordinates, from -1 to 1
    // across the window.
    KxGLSLSetShared3DRendererProjection(identity);  // the scene's projection and camera: clip coordinates
    KxGLSLSetShared3DRendererModelView(identity);
    // In x, -0.5 and 0.5 become pixels 40 and 120 of 160. In y, (1 + 1/120) / 2 * 120 = 60.5, the
    // middle of row 60, so rounding cannot push the line into a neighbouring row.
    WzDrawLine3d(KxVec3(-0.5, 1.0 / drawingHeight, 0.0), KxVec3(0.5, 1.0 / drawingHeight, 0.0), Color(0, 255, 255, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(drawingWidth / 2, drawingHeight / 2), Rgba{0, 255, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(drawingWidth / 2, drawingHeight / 2 + 2), Rgba{0, 0, 0, 255}, 0));
    // Pixel 20 lies left of the line's start at 40; pixel 42, checked next, lies just inside it.
    EXPECT_TRUE(PixelNear(DrawnPixel(drawingWidth / 8, drawingHeight / 2), Rgba{0, 0, 0, 255}, 0)) << "the line ends at a quarter of the width";
    EXPECT_TRUE(PixelNear(DrawnPixel(drawingWidth / 4 + 2, drawingHeight / 2), Rgba{0, 255, 255, 255}, 0));
}

TEST_F(Drawing2DTest, MaskIsDarkBehindLightColoursAndLightOtherwise)
{
    EXPECT_FLOAT_EQ(0.2f, WzMaskGrey(Color(255, 255, 255)));
    // A somewhat yellowish white already counts as not light enough and gets the light mask.
    EXPECT_FLOAT_EQ(0.8f, WzMaskGrey(Color(255, 255, 200)));
    EXPECT_FLOAT_EQ(0.8f, WzMaskGrey(Color(0, 0, 0)));
    ClearDrawing(1, 1, 1, 1);
    // The first colour picks the grey of the mask, which is laid over the white window with a
    // weight of 0.8.
    WzDrawMask(Color(255, 255, 255), Color(0, 0, 0), 0, 0, 20, 20);
    // The right edge is 30 + 20.7 = 50.7, cut to 50, so the pixel column 50 keeps the white
    // background.
    WzGuiCommonDrawing::DrawMask(Color(10, 10, 10), Color(0, 0, 0), 30.0, 0.0, 20.7, 20.0);
    EXPECT_TRUE(PixelNear(At(10, 10), Rgba{92, 92, 92, 255}, 1));     // 0.2 × 0.8 + 1 × 0.2 of 255
    EXPECT_TRUE(PixelNear(At(40, 10), Rgba{214, 214, 214, 255}, 1));  // 0.8 × 0.8 + 0.2
    EXPECT_TRUE(PixelNear(At(50, 10), Rgba{255, 255, 255, 255}, 0)) << "x + w truncated to 50";
}

TEST_F(Drawing2DTest, ClipRectangleCountsRowsFromTheTopInclusive)
{
    GLint box[4];
    WzSetClipRect(10, 20, 30, 40);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(10, box[0]);
    // GL's box starts from the bottom: 120 - 20 - 40 = 60. Its height is one more than the 40
    // asked for, since the end counts as inside.
    EXPECT_EQ(drawingHeight - 20 - 40, box[1]);
    EXPECT_EQ(30, box[2]);
    EXPECT_EQ(41, box[3]);
    // Fractions are dropped, not rounded: 10.7 gives 10 and 30.9 gives 30, so the box is the same
    // as the one above.
    WzGuiCommonDrawing::SetClipRect(10.7, 20.2, 30.9, 40.5);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(10, box[0]);
    EXPECT_EQ(drawingHeight - 60, box[1]);
    EXPECT_EQ(30, box[2]);
    EXPECT_EQ(41, box[3]);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    WzGuiCommonDrawing::ClearClipRect();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// Red grows with x and green with y, so a picture drawn shifted, mirrored or upside down differs
// from the original. The factor 8 keeps the values below 256 up to a side of 32. Blue is 200
// everywhere, which tells any picture pixel from the black window.
KxBitmap DrawingPicture(int w, int h)
{
    KxBitmap bmp;
    bmp.PrepareBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bmp.SetRGBA(x, y, (unsigned char)(x * 8), (unsigned char)(y * 8), 200, 255);
        }
    }
    return bmp;
}

TEST_F(Drawing2DTest, BitmapsAreDrawnUprightFromTheirTopLeftAndTilesJoinUp)
{
    const KxBitmap bmp = DrawingPicture(24, 20);
    WzDrawBmp(bmp, 10, 30);
    // The picture's top is at row 30 and it is 20 high, so its lowest row is 120 - 30 - 20 = 70
    // from the bottom.
    const KxBitmap drawn = ReadDrawnPixels(10, drawingHeight - 30 - 20, 24, 20);
    EXPECT_TRUE(drawn == bmp);

    ClearDrawing(0, 0, 0, 1);
    KxBitmapArray tiles;
    ASSERT_EQ(KXOK, tiles.SetAndBreakUp(bmp, 8, 8));
    // Makes sure there is more than one row of tiles, or the joins would not be tested. The height
    // of 20 is no multiple of 8, so the tiles cannot all be filled.
    ASSERT_LT(1, tiles.GetNumBlockY());
    WzGuiCommonDrawing::DrawBmpArray(tiles, 10.0, 30.0);
    EXPECT_TRUE(ReadDrawnPixels(10, drawingHeight - 30 - 20, 24, 20) == bmp);

    ClearDrawing(0, 0, 0, 1);
    // An empty bitmap must draw nothing.
    WzGuiCommonDrawing::DrawBmp(KxBitmap(), 0, 0);
    EXPECT_TRUE(PixelNear(At(0, 0), Rgba{0, 0, 0, 255}, 0));
}

TEST_F(Drawing2DTest, TitlePictureSitsInTheBottomRightCornerOrTilesTheWindow)
{
    const KxBitmap bmp = DrawingPicture(20, 10);
    WzDrawTitleBmp(bmp, KXFALSE);
    // The picture's 20 columns begin at 160 - 20 = 140. Row 0 of a bitmap is its bottom one, so
    // red and green are near 0 here. The next two points lie just left of the picture and just
    // above it.
    EXPECT_TRUE(PixelNear(At(drawingWidth - 20, drawingHeight - 2), Rgba{0, 0, 200, 255}, 2)) << "bottom left of the picture";
    EXPECT_TRUE(PixelNear(At(drawingWidth - 21, drawingHeight - 2), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(At(drawingWidth - 1, drawingHeight - 12), Rgba{0, 0, 0, 255}, 0));

    ClearDrawing(0, 0, 0, 1);
    WzDrawTitleBmp(bmp, KXTRUE);
    for (int y : {5, 50, 110}) {
        for (int x : {0, 79, 159}) {
            // Blue is never 0 in the picture, so any value here shows that a tile covers the
            // point.
            EXPECT_NE(0, At(x, y).b) << x << "," << y;
        }
    }
}

TEST_F(Drawing2DTest, SetFontGivesTheThreeTextRenderersOneHeight)
{
    // Any name is accepted, even none, as the second call with nullptr shows. The two heights
    // differ so that a renderer left at the first one is noticed.
    EXPECT_EQ(KXOK, WzSetFont("any name", 16));
    EXPECT_EQ(16, wzDirectFixedFontRenderer.GetFontHeight());
    EXPECT_EQ(12, wzDirectFixedFontRenderer.GetFontWidth());
    EXPECT_EQ(16, wzAsciiRenderer.GetFontHeight());
    EXPECT_EQ(16, KxGLSLGetBitmapFontRendererFontHeight(KxGLSLSharedBitmapFontRenderer()));
    EXPECT_EQ(16, wzUnicodeRenderer.GetFontHeight());
    EXPECT_EQ(KXOK, WzSetFont(nullptr, 10));
    EXPECT_EQ(7, wzDirectFixedFontRenderer.GetFontWidth());
    EXPECT_EQ(10, KxGLSLGetBitmapFontRendererFontHeight(KxGLSLSharedBitmapFontRenderer()));
    EXPECT_EQ(10, wzAsciiRenderer.GetFontHeight());
}

TEST_F(Drawing2DTest, MultiLineTextGrowsUpwardFromTheGivenPoint)
{
    WzSetFont("", 16);
    const KxColor white = Color(255, 255, 255);
    // The given y belongs to the last line; the lines before it stand 16 higher each, at 84 and
    // 68.
    WzDrawString(4, 100, "A\nB\nC", white);
    const KxBitmap lines = ReadDrawnPixels(0, 0, drawingWidth, drawingHeight);
    ClearDrawing(0, 0, 0, 1);
    wzDirectFixedFontRenderer.RenderAsciiStringSingleLine(4, 68, "A", white);
    wzDirectFixedFontRenderer.RenderAsciiStringSingleLine(4, 84, "B", white);
    wzDirectFixedFontRenderer.RenderAsciiStringSingleLine(4, 100, "C", white);
    // The whole window is compared, so a stray pixel anywhere fails too. The reference below takes
    // only the 3 * 16 = 48 rows of the text.
    EXPECT_TRUE(lines == ReadDrawnPixels(0, 0, drawingWidth, drawingHeight));
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, drawingHeight - 100, 16, 48), "drawing2d_ascii_lines", 0));
}

TEST_F(Drawing2DTest, WideTextShowsSystemFontGlyphsBelowAndRightOfThePoint)
{
    WzSetFont("", 13);
    // The accented, Cyrillic and Greek letters are written as code points, so they do not depend
    // on the encoding of the source file.
    WzDrawString(10, 20, L"Ab \u00e9\u0416\u03a9", Color(255, 255, 0));
    int wid = 0, hei = 0;
    // The renderer's own measure gives the box that the text must stay in, with the given point as
    // its top left corner.
    ASSERT_EQ(KXOK, wzUnicodeRenderer.GetTightRenderSize(wid, hei, L"Ab \u00e9\u0416\u03a9"));
    const KxBitmap drawn = ReadDrawnPixels(0, 0, drawingWidth, drawingHeight);
    int inside = 0, outside = 0;
    for (int y = 0; y < drawingHeight; ++y) {
        for (int x = 0; x < drawingWidth; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, drawingHeight - 1 - y);
            // Only pixels of the full text colour count as ink; blended edges, if the font has
            // them, are left out.
            const bool ink = p[0] == 255 && p[1] == 255 && p[2] == 0;
            const bool inBox = 10 <= x && x < 10 + wid && 20 <= y && y < 20 + hei;
            (inBox ? inside : outside) += (ink ? 1 : 0);
        }
    }
    // The glyphs come from a system font and may differ between machines, so there is no reference
    // picture: enough ink inside the box and none outside it is all that is asked.
    EXPECT_LT(30, inside);
    EXPECT_EQ(0, outside);
}

}  // namespace
