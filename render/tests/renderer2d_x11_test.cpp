/*
 * Draws with the plain 2D renderer and the bitmap renderer in a small test window and checks
 * single pixels read back. One window and one pair of renderers serve the whole suite, so settings
 * carry over from test to test; the tests therefore take a renderer into use, draw, and end its
 * use again. Positions given in top-left window coordinates count rows downwards while the
 * readback counts them upwards, so window row y is read at renderer2dHeight - 1 - y.
 */
#include "platform/tests/x11_support.h"

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"

#include "platform/wzwindow.h"
#include "render/kxglmath.h"
#include "render/kxglslbitmaprenderer.h"
#include "render/kxglslplain2ddrawing.h"
#include "render/tests/render_support.h"

namespace {

const char *const renderer2dTitle = "2D renderer test";
const int renderer2dWidth = 128, renderer2dHeight = 64;

// Both are made once for the suite in SetUpTestSuite and need its context, so they are null until
// then.
KxGLSLPlain2DRenderer *plain = nullptr;
KxGLSLBitmapRenderer *bitmap = nullptr;

class Renderer2DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(renderer2dTitle);
        // With this on, a point's size comes from the vertex shader; otherwise OpenGL would use
        // the size of glPointSize, and the 6-pixel point tested below depends on it.
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        plain = KxGLSLCreatePlain2DRenderer();
        bitmap = KxGLSLCreateBitmapRenderer();
    }
    static void TearDownTestSuite()
    {
        // The renderers are deleted before the window closes, while their context is still there.
        KxGLSLDeletePlain2DRenderer(plain);
        KxGLSLDeleteBitmapRenderer(bitmap);
        WzCloseWindow();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so a renderer that could
        // not be made is reported and not dereferenced.
        ASSERT_NE(nullptr, plain);
        ASSERT_NE(nullptr, bitmap);
        ClearDrawing(0, 0, 0, 1);
    }
};

// Window pixels: a 2 by 2 square drawn at pixels (x, y) to (x + 2, y + 2).
void DrawSquare(float x, float y)
{
    const GLfloat square[8] = {x, y, x + 2, y, x + 2, y + 2, x, y + 2};
    KxGLSLDrawPlain2DPrimitiveVtxfv(plain, GL_TRIANGLE_FAN, 4, square);
}

TEST_F(Renderer2DTest, WindowCoordinatesPutTheOriginAtTheChosenCorner)
{
    const GLfloat red[4] = {1, 0, 0, 1};
    KxGLSLUsePlain2DRenderer(plain);
    KxGLSLSetPlain2DRendererUniformColor(plain, red);

    KxGLSLUseWindowCoordinateInPlain2DDrawing(plain, 1);  // top left, y down
    DrawSquare(0, 0);
    EXPECT_TRUE(PixelNear(DrawnPixel(0, renderer2dHeight - 1), Rgba{255, 0, 0, 255}, 0));  // OpenGL counts rows from the bottom
    EXPECT_TRUE(PixelNear(DrawnPixel(0, 0), Rgba{0, 0, 0, 255}, 0));
    // The square fills x 126 to 128 and y 62 to 64, so its last pixel is column 127 in the lowest
    // row, which is row 0 when read.
    DrawSquare(renderer2dWidth - 2, renderer2dHeight - 2);
    EXPECT_TRUE(PixelNear(DrawnPixel(renderer2dWidth - 1, 0), Rgba{255, 0, 0, 255}, 0));

    // The first square still stands in the top left corner, which has to be black for the second
    // half's check.
    ClearDrawing(0, 0, 0, 1);
    KxGLSLUseWindowCoordinateInPlain2DDrawing(plain, 0);  // bottom left, y up
    DrawSquare(0, 0);
    EXPECT_TRUE(PixelNear(DrawnPixel(0, 0), Rgba{255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(0, renderer2dHeight - 1), Rgba{0, 0, 0, 255}, 0));

    GLfloat m[16], identity[16];
    KxGLSLGetPlain2DRendererTransformationfv(m, plain);
    // The scale takes the window's pixels to the clip range of -1 to 1, a width of 2: 2/128 across
    // and 2/64 up. The second is positive because y runs up in this mode.
    EXPECT_FLOAT_EQ(2.0f / renderer2dWidth, m[0]);
    EXPECT_FLOAT_EQ(2.0f / renderer2dHeight, m[5]);
    KxGLSLDontUseWindowCoordinateInPlain2DDrawing(plain);
    KxGLSLGetPlain2DRendererTransformationfv(m, plain);
    KxGLMakeIdentityfv(identity);
    // The comparison is by bytes, so the matrix has to be the identity exactly, without rounding
    // or a negative zero.
    EXPECT_EQ(0, memcmp(identity, m, sizeof(m)));
    KxGLSLEndUsePlain2DRenderer(plain);
}

TEST_F(Renderer2DTest, DrawsWithTheUniformColourOrAColourPerVertex)
{
    // A new renderer is needed to see the initial colour, as the shared one may keep a colour from
    // an earlier test.
    KxGLSLPlain2DRenderer *fresh = KxGLSLCreatePlain2DRenderer();
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(0.0f, fresh->uniformColor[3]);  // (0, 0, 0, 0) until set
    KxGLSLDeletePlain2DRenderer(fresh);
    // These corners fill the window only under the identity transformation, so the renderer must
    // not be in window coordinates here.
    const GLfloat quad[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    const GLfloat colors[16] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    KxGLSLUsePlain2DRenderer(plain);
    KxGLSLDrawPlain2DPrimitiveVtxColfv(plain, GL_TRIANGLE_FAN, 4, quad, colors);
    EXPECT_TRUE(PixelNear(DrawnPixel(renderer2dWidth / 2, renderer2dHeight / 2), Rgba{0, 0, 255, 255}, 0));
    EXPECT_EQ(1, plain->colorArrayEnabled);

    const GLfloat green[4] = {0, 1, 0, 1};
    KxGLSLSetPlain2DRendererUniformColor(plain, green);
    KxGLSLDrawPlain2DPrimitiveVtxfv(plain, GL_TRIANGLE_FAN, 4, quad);
    EXPECT_TRUE(PixelNear(DrawnPixel(renderer2dWidth / 2, renderer2dHeight / 2), Rgba{0, 255, 0, 255}, 0));
    // The colour array has to go off again: left on, the second square would take its colours from
    // the earlier blue array and not from the uniform green.
    EXPECT_EQ(0, plain->colorArrayEnabled);

    // A line in window pixels and points of a set size.
    ClearDrawing(0, 0, 0, 1);
    KxGLSLUseWindowCoordinateInPlain2DDrawing(plain, 1);
    // The middle of pixel column 10 is at x 10.5, so the line covers that column and column 12
    // stays black.
    KxGLSLDrawPlain2DLined(plain, 10.5, 0, 10.5, renderer2dHeight, 1, 1, 0, 1);
    EXPECT_TRUE(PixelNear(DrawnPixel(10, 20), Rgba{255, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(12, 20), Rgba{0, 0, 0, 255}, 0));
    // A 6-pixel point at (60, 30) reaches from 57 to 63 and from 27 to 33: pixel (62, 32) lies
    // inside, (64, 34) outside. It is expected in green, so the line's own yellow must not have
    // replaced the uniform colour.
    KxGLSLSetPlain2DRendererUniformPointSize(plain, 6);
    const GLfloat point[2] = {60, 30};
    KxGLSLDrawPlain2DPrimitiveVtxfv(plain, GL_POINTS, 1, point);
    EXPECT_TRUE(PixelNear(DrawnPixel(62, renderer2dHeight - 1 - 32), Rgba{0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(64, renderer2dHeight - 1 - 34), Rgba{0, 0, 0, 255}, 0));
    KxGLSLDontUseWindowCoordinateInPlain2DDrawing(plain);
    KxGLSLEndUsePlain2DRenderer(plain);
    EXPECT_EQ(0, plain->inUse);
}

// A 5 by 4 picture of distinct colours, first row at the bottom.
std::vector<unsigned char> AlphaPicture(unsigned char alpha)
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The colour tells the place: red is 50 times the column and green 60 times the row,
            // so the last texel of the first row is (200, 0, 200) and the first of the top row (0,
            // 180, 200).
            rgba.push_back((unsigned char)(50 * x));
            rgba.push_back((unsigned char)(60 * y));
            rgba.push_back(200);
            rgba.push_back(alpha);
        }
    }
    return rgba;
}

TEST_F(Renderer2DTest, PicturesLandWhereTheirAlignmentSays)
{
    // A unit other than 0 is made active so that the check after the drawing can tell whether it
    // was restored.
    glActiveTexture(GL_TEXTURE3);
    const std::vector<unsigned char> rgba = AlphaPicture(255);
    KxGLSLUseBitmapRenderer(bitmap);
    // The anchor is (100, 30) in each case. Aligned right and bottom, the 5 by 4 picture starts at
    // 100 - 5 = 95 and 30 - 4 = 26. Centred, half the size is cut to whole pixels, 2 and 2, so it
    // starts at (98, 28) and is 4 columns wide.
    struct Case {
        const char *name;
        int hAlign, vAlign;
        int left, top, columns;  // window pixels, y down, of the picture's top-left pixel; columns drawn
    } cases[] = {
        {"top left", 0, 0, 100, 30, 5},
        {"centred", 1, 1, 98, 28, 4},  // 2·(5/2) columns, 2·(4/2) rows
        {"right bottom", 2, 2, 95, 26, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing(0, 0, 0, 1);
        KxGLSLRenderRGBABitmap2D(bitmap, 100, 30, c.hAlign, c.vAlign, 5, 4, rgba.data());
        // For a top of 30 the picture covers window rows 30 to 33, and the lowest is read at 63 -
        // 33 = 30.
        const int bottomRow = renderer2dHeight - 1 - (c.top + 3);  // the picture's first row, from the bottom
        EXPECT_TRUE(PixelNear(DrawnPixel(c.left, bottomRow), Rgba{0, 0, 200, 255}, 1));
        // The pixels just outside on both sides have to be black, which pins down the width as
        // well as the position.
        EXPECT_TRUE(PixelNear(DrawnPixel(c.left - 1, bottomRow), Rgba{0, 0, 0, 255}, 0));
        EXPECT_TRUE(PixelNear(DrawnPixel(c.left + c.columns, bottomRow), Rgba{0, 0, 0, 255}, 0));
        EXPECT_TRUE(PixelNear(DrawnPixel(c.left + c.columns - 1, bottomRow), Rgba{200, 0, 200, 255}, 1));  // the last texel
    }
    // Each case clears first, so this region shows the last one alone. It ends at row 35 from the
    // bottom, and the picture starts at row 34, so the picture's two lowest rows are in it.
    EXPECT_TRUE(MatchesReference(ReadDrawnPixels(90, 20, 16, 16), "bitmap_right_bottom", 1));

    // Left as it was: the active unit and unit 0's texture.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(GL_TEXTURE3, active);
    glActiveTexture(GL_TEXTURE0);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);

    // The 5 by 4 picture held in a texture of 8 by 4, in its lower left corner.
    ASSERT_FALSE(bitmap->heldPicture.empty());
    // The texture is bound by hand to ask for its size, then unbound to leave unit 0 as it was
    // found.
    glBindTexture(GL_TEXTURE_2D, bitmap->heldPicture.back().texture);
    GLint side[2] = {0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &side[1]);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(8, side[0]);
    EXPECT_EQ(4, side[1]);

    // A transparent picture leaves the screen alone.
    ClearDrawing(0, 0, 0, 1);
    const std::vector<unsigned char> clear = AlphaPicture(0);
    KxGLSLRenderRGBABitmap2D(bitmap, 100, 30, 0, 0, 5, 4, clear.data());
    // Row 32 from the bottom is window row 31, inside the picture's rows 30 to 33.
    EXPECT_TRUE(PixelNear(DrawnPixel(102, renderer2dHeight - 32), Rgba{0, 0, 0, 255}, 0));

    KxRecordingOutput output;
    KxGLSLUseBitmapRenderer(bitmap);  // again: warns and goes on
    EXPECT_EQ("Warning!!!! A BitmapRenderer is activated again without being de-activated after last use!!!!\n", output.Take());
    // The flag stays at 1 and does not count the uses, so one end of use is enough after two
    // starts.
    EXPECT_EQ(1, bitmap->inUse);
    KxGLSLEndUseBitmapRenderer(bitmap);
    EXPECT_EQ(0, bitmap->inUse);
    // A null renderer has to be accepted here without a crash.
    KxGLSLEndUseBitmapRenderer(nullptr);
}

// A 3 by 2 picture of one colour.
std::vector<unsigned char> PlainPicture(unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 3 * 2; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return rgba;
}

// Every picture shows its own bytes of the moment, whether the renderer holds one of its size
// or the same bytes already: the same memory with new bytes, pictures of other sizes, and
// the first picture again after more others than the renderer holds.
TEST_F(Renderer2DTest, EachPictureDrawnShowsTheBytesItHasThen)
{
    std::vector<unsigned char> first = PlainPicture(200, 0, 0);
    const std::vector<unsigned char> second = PlainPicture(0, 200, 0);
    // All four channels are 120, alpha too, and the full 120 is still expected over black; weighed
    // by its alpha the colour would come out near 56.
    const std::vector<unsigned char> wide(9 * 2 * 4, 120);  // a picture of another size, grey
    KxGLSLUseBitmapRenderer(bitmap);
    // The height follows from the byte count: 24 bytes at width 3 make 24 / 4 / 3 = 2 rows. Two
    // rows from window row 20 end at row 21, which is read at 64 - 22 = 42.
    const auto drawnColour = [](const std::vector<unsigned char> &rgba, unsigned int width) {
        ClearDrawing(0, 0, 0, 1);
        KxGLSLRenderRGBABitmap2D(bitmap, 20, 20, 0, 0, width, (unsigned int)(rgba.size() / 4 / width), rgba.data());
        return DrawnPixel(20, renderer2dHeight - 22);  // the bottom-left pixel
    };
    EXPECT_TRUE(PixelNear(drawnColour(first, 3), Rgba{200, 0, 0, 255}, 1));
    EXPECT_TRUE(PixelNear(drawnColour(second, 3), Rgba{0, 200, 0, 255}, 1));
    EXPECT_TRUE(PixelNear(drawnColour(wide, 9), Rgba{120, 120, 120, 255}, 1));
    EXPECT_TRUE(PixelNear(drawnColour(first, 3), Rgba{200, 0, 0, 255}, 1));
    first = PlainPicture(0, 0, 200);  // the same picture changed in place
    EXPECT_TRUE(PixelNear(drawnColour(first, 3), Rgba{0, 0, 200, 255}, 1));
    // A change this small shows that the whole content counts when a held picture is used again,
    // not its address, its size or a part of its bytes.
    first[0] = 180;  // one byte of the bottom-left pixel only
    EXPECT_TRUE(PixelNear(drawnColour(first, 3), Rgba{180, 0, 200, 255}, 1));

    // The copy has the same bytes at another address.
    const std::vector<unsigned char> kept = first;
    // The loop runs one time more than the number of pictures held, so the earlier ones cannot all
    // still be there. The reds are 4 apart, which a tolerance of 1 keeps distinct, so a
    // neighbour's picture would be noticed.
    for (int i = 0; i <= KxGLSLBitmapRenderer::maxHeldPicture; ++i) {
        SCOPED_TRACE(i);
        const unsigned char level = (unsigned char)(4 * i);
        EXPECT_TRUE(PixelNear(drawnColour(PlainPicture(level, 100, 0), 3), Rgba{level, 100, 0, 255}, 1));
    }
    EXPECT_TRUE(PixelNear(drawnColour(kept, 3), Rgba{180, 0, 200, 255}, 1));
    EXPECT_TRUE(PixelNear(drawnColour(second, 3), Rgba{0, 200, 0, 255}, 1));

    // At 300 by 60 the picture runs past the window's edges. The pixel read then is not its
    // bottom-left one but still lies in it, and the picture has one colour throughout.
    const std::vector<unsigned char> large(300 * 60 * 4, 90);  // beyond the pictures held
    EXPECT_TRUE(PixelNear(drawnColour(large, 300), Rgba{90, 90, 90, 255}, 1));
    // After the large picture a small one has to come out right again, and the held pictures must
    // stay within their limit.
    EXPECT_TRUE(PixelNear(drawnColour(second, 3), Rgba{0, 200, 0, 255}, 1));
    EXPECT_GE(KxGLSLBitmapRenderer::maxHeldPicture, (int)bitmap->heldPicture.size());
    KxGLSLEndUseBitmapRenderer(bitmap);
}

TEST_F(Renderer2DTest, TexturesAreDrawnUprightOrInverted)
{
    const std::vector<unsigned char> rgba = AlphaPicture(255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without a filter that needs no mipmaps the texture would be incomplete, and nearest sampling
    // also gives the texels' exact colours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 5, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Nothing is left bound, so the first two drawings depend on the renderer binding the texture
    // it is handed.
    glBindTexture(GL_TEXTURE_2D, 0);

    KxGLSLUseBitmapRenderer(bitmap);
    KxGLSLRenderTexture2D(bitmap, 10, 10, 0, 0, 5, 4, texture);
    KxGLSLRenderTexture2DInverted(bitmap, 30, 10, 0, 0, 5, 4, texture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
    // This call takes the number of a unit and no texture: it draws what is bound on unit 2, so
    // the texture has to be bound there before and may be unbound after.
    KxGLSLRenderBoundTexture2D(bitmap, 50, 10, 0, 0, 5, 4, 2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    KxGLSLEndUseBitmapRenderer(bitmap);

    // The pictures cover window rows 10 to 13, read from the bottom as 53 down to 50.
    const int bottom = renderer2dHeight - 1 - 13, top = renderer2dHeight - 1 - 10;
    EXPECT_TRUE(PixelNear(DrawnPixel(10, bottom), Rgba{0, 0, 200, 255}, 1));  // first row at the bottom
    EXPECT_TRUE(PixelNear(DrawnPixel(10, top), Rgba{0, 180, 200, 255}, 1));
    EXPECT_TRUE(PixelNear(DrawnPixel(30, bottom), Rgba{0, 180, 200, 255}, 1));  // inverted: first row at the top
    EXPECT_TRUE(PixelNear(DrawnPixel(30, top), Rgba{0, 0, 200, 255}, 1));
    EXPECT_TRUE(PixelNear(DrawnPixel(54, bottom), Rgba{200, 0, 200, 255}, 1));  // from unit 2
    // The query answers for the active unit, which was set back to unit 0 above.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((GLint)texture, bound);  // the texture operations leave their texture bound
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    // OpenGL keeps an error until it is asked for, so this also catches one raised by an earlier
    // call.
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

}  // namespace
