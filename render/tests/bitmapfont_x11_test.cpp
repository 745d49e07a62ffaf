#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/tests/render_support.h"

namespace {

const char *const fontTitle = "Bitmap font test";
const int fontWidth = 1024, fontHeight = 160;

class BitmapFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(fontTitle);
        KxRecordingOutput quiet;
        KxGLSLCreateSharedBitmapFontRenderer();
    }
    static void TearDownTestSuite()
    {
        KxGLSLDeleteSharedBitmapFontRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedBitmapFontRenderer());
        ClearDrawing(0, 0, 0, 1);
    }
};

// The window region of a text drawn from the top left corner, as OpenGL reads it.
KxBitmap ReadTopLeft(int w, int h)
{
    return ReadDrawnPixels(0, fontHeight - h, w, h);
}

TEST_F(BitmapFontTest, CreationPrintsTheLogsAndLocationsAndMakesTheDefaultAtlas)
{
    KxRecordingOutput output;
    KxGLSLBitmapFontRenderer *renderer = KxGLSLCreateBitmapFontRenderer();
    ASSERT_NE(nullptr, renderer);
    const std::string printed = output.Take();
    EXPECT_EQ(0u, printed.find("Compile Status 1 Info Log Length ")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Link Status 1 Info Log Length ")) << printed;
    for (const char *line : {"Verify locations\n", "uniformViewportWidPos: ", "uniformViewportOriginPos: ", "attribTexCoordRangePos: "}) {
        EXPECT_NE(std::string::npos, printed.find(line)) << line;
    }
    EXPECT_EQ(std::string::npos, printed.find(": -1\n")) << "every uniform and attribute is found";
    EXPECT_EQ(12, KxGLSLGetBitmapFontRendererFontWidth(renderer));
    EXPECT_EQ(16, KxGLSLGetBitmapFontRendererFontHeight(renderer));
    EXPECT_EQ(128, renderer->atlasWid);
    EXPECT_EQ(256, renderer->atlasHei);
    EXPECT_EQ(1, renderer->firstLineAlignment);
    EXPECT_EQ(fontWidth, renderer->viewportWid);
    EXPECT_EQ(fontHeight, renderer->viewportHei);

    KxGLSLBitmapFontRendererRequestFontSize(renderer, 12, 15);  // the same font: the atlas is kept
    EXPECT_EQ(128, renderer->atlasWid);
    KxGLSLBitmapFontRendererRequestFontSize(renderer, 0, 20);
    EXPECT_EQ(16, KxGLSLGetBitmapFontRendererFontWidth(renderer));
    EXPECT_EQ(256, renderer->atlasWid);
    EXPECT_EQ(256, renderer->atlasHei);
    KxGLSLDeleteBitmapFontRenderer(renderer);

    EXPECT_EQ(1, KxGLSLGetBitmapFontRendererFontWidth(nullptr));
    EXPECT_EQ(1, KxGLSLGetBitmapFontRendererFontHeight(nullptr));
}

// Every font that a height chooses draws the sample exactly as the writer does, which is
// its reference image: batches of 32 glyphs, line feeds and the atlas lookup all show.
TEST_F(BitmapFontTest, EachFontDrawsItsReferenceSample)
{
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    for (int requested : {7, 8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 44, 48}) {
        ClearDrawing(0, 0, 0, 1);
        KxGLSLUseBitmapFontRenderer(renderer);
        KxGLSLBitmapFontRendererRequestFontSize(renderer, 0, requested);
        const int fontWid = KxGLSLGetBitmapFontRendererFontWidth(renderer), fontHei = KxGLSLGetBitmapFontRendererFontHeight(renderer);
        KxGLSLSetBitmapFontRendererFirstLineAlignment(renderer, 0);  // the anchor is the top left of the first line
        KxGLSLSetBitmapFontRendererColor3ub(renderer, 255, 255, 255);
        KxGLSLRenderBitmapFontString2D(renderer, 0, 0, fontSampleText);
        KxGLSLSetBitmapFontRendererFirstLineAlignment(renderer, 1);
        KxGLSLEndUseBitmapFontRenderer(renderer);
        const KxBitmap drawn = ReadTopLeft(fontSampleColumns * fontWid, fontSampleLines * fontHei);
        EXPECT_TRUE(MatchesReference(drawn, FontReferenceName(fontWid, fontHei).c_str(), 0)) << requested;
    }
    KxGLSLUseBitmapFontRenderer(renderer);
    KxGLSLBitmapFontRendererRequestFontSize(renderer, 12, 16);
    KxGLSLEndUseBitmapFontRenderer(renderer);
}

// The text written by the writer at a pen of (x, y) cells from the top left of a bitmap of
// w × h cells of the 12 by 16 font, white on black.
KxBitmap Written(const char *text, int x, int y, int w, int h)
{
    KxBitmap bitmap;
    bitmap.PrepareBitmap(w * 12, h * 16);
    bitmap.Clear(0, 0, 0, 255);
    int wid = 0, hei = 0;
    const KxFontPatternTable font = KxGlSelectFontBitmapPointerByHeight(wid, hei, 16);
    KxGlWriteStringToRGBA8Bitmap(text, 255, 255, 255, 255, bitmap.GetEditableRGBABitmapPointer(), bitmap.GetWidth(), bitmap.GetHeight(), x * 12,
                                 (h - 1 - y) * 16, font, wid, hei);
    return bitmap;
}

TEST_F(BitmapFontTest, AnchorIsTheFirstLinesBottomLeftAndTabsAndOtherBytesAdvance)
{
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    KxGLSLUseBitmapFontRenderer(renderer);
    KxGLSLSetBitmapFontRendererColor3ub(renderer, 255, 255, 255);
    KxGLSLRenderBitmapFontString2D(renderer, 24, 16,
                                   "AB\nC\tD \xc8"
                                   "E");  // alignment 1: line 0 ends at row 16
    KxGLSLRenderBitmapFontString2D(renderer, 0, 48, "    ");
    KxGLSLEndUseBitmapFontRenderer(renderer);

    KxBitmap expected;
    expected.PrepareBitmap(12 * 12, 3 * 16);
    expected.Clear(0, 0, 0, 255);
    expected.Copy(Written("AB", 2, 0, 12, 3), 0, 0);
    KxBitmap line1 = Written("C    D  E", 2, 1, 12, 3);  // tab: four cells; space and byte 200: one each
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            const unsigned char *p = line1.GetRGBAPixelPointer(x, 16 + y);
            expected.SetRGBA(x, 16 + y, p[0], p[1], p[2], 255);
        }
    }
    const KxBitmap drawn = ReadTopLeft(12 * 12, 3 * 16);
    EXPECT_TRUE(drawn == expected);
}

TEST_F(BitmapFontTest, ThreeDimensionalTextKeepsItsPixelSizeAtAnyDepth)
{
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    GLfloat identity[16];
    KxGLMakeIdentityfv(identity);
    KxBitmap reference;
    for (float w : {1.0f, 5.0f}) {  // a projection that scales x, y, z and w alike divides back to the same point
        ClearDrawing(0, 0, 0, 1);
        GLfloat projection[16] = {w, 0, 0, 0, 0, w, 0, 0, 0, 0, w, 0, 0, 0, 0, w};
        KxGLSLUseBitmapFontRenderer(renderer);
        KxGLSLSetBitmapFontRendererColor3ub(renderer, 255, 255, 255);
        KxGLSLSetBitmapFontRendererProjectionfv(renderer, projection);
        KxGLSLSetBitmapFontRendererModelViewfv(renderer, identity);
        KxGLSLRenderBitmapFontString3D(renderer, "Ab", -0.5f, 0.0f, 0.0f);  // 256 pixels left of the centre
        KxGLSLRenderBitmapFontString2D(renderer, 0, 16, "x");               // and back to window coordinates
        KxGLSLSetBitmapFontRendererProjectionfv(renderer, identity);
        KxGLSLEndUseBitmapFontRenderer(renderer);
        KxBitmap drawn = ReadDrawnPixels(fontWidth / 2 - 256, fontHeight / 2, 24, 16);
        if (w == 1.0f) {
            reference = Written("Ab", 0, 0, 2, 1);
            EXPECT_TRUE(drawn == reference);
            EXPECT_TRUE(ReadTopLeft(12, 16) == Written("x", 0, 0, 1, 1));
        } else {
            EXPECT_TRUE(drawn == reference);
        }
    }
}

TEST_F(BitmapFontTest, CurrentRendererObjectDrawsWithTheSharedRenderer)
{
    {
        KxGLSLBitmapFontRendererClass text;
        EXPECT_EQ(&text, KxGLSLRenderer::GetCurrent());
        KxColor red;
        red.SetIntRGBA(255, 0, 0, 255);
        text.SetUniformColor(red);
        text.SetViewportDimension(fontWidth + 0.5f, fontHeight + 0.75f);  // truncated: nothing moves
        text.DrawString(0, 16, "W");
        EXPECT_EQ(fontWidth, KxGLSLSharedBitmapFontRenderer()->viewportWid);
        EXPECT_TRUE((KxGLSL3DRenderer *)text == nullptr);
    }
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
    const KxBitmap drawn = ReadTopLeft(12, 16), expected = Written("W", 0, 0, 1, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool ink = expected.GetRGBAPixelPointer(x, y)[0] != 0;
            ASSERT_TRUE(PixelNear(Rgba{drawn.GetRGBAPixelPointer(x, y)[0], drawn.GetRGBAPixelPointer(x, y)[1], drawn.GetRGBAPixelPointer(x, y)[2], 255},
                                  ink ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255}, 0))
                << x << "," << y;
        }
    }
}

}  // namespace
