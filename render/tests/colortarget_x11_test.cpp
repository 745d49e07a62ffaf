#include "platform/tests/x11_support.h"

#include <vector>

#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglcolortarget.h"

// A picture drawn into a texture: the rectangle it uses in a power-of-two texture, the clear,
// a texture that grows, the refused sizes and a lost context.

namespace {

const char *const colorTargetTitle = "Colour target test";

class ColorTargetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(colorTargetTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
    void TearDown() override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
};

GLint BoundFrameBuffer(void)
{
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// The texture's texels, row 0 at the bottom.
std::vector<unsigned char> Texels(const KxGLColorTarget &target)
{
    const int side = target.GetTextureSide();
    std::vector<unsigned char> texels((size_t)side * (size_t)side * 4);
    target.BindTexture(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

TEST_F(ColorTargetTest, APictureDrawsIntoTheLowerLeftOfAPowerOfTwoTextureClearedFirst)
{
    KxGLColorTarget target;
    EXPECT_EQ(KXFALSE, target.IsMade());
    EXPECT_EQ(0.0, target.GetCoordRangeS());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(KXOK, target.Begin(3, 5));
    EXPECT_NE(0, BoundFrameBuffer());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(3, viewport[2]);
    EXPECT_EQ(5, viewport[3]);
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    EXPECT_EQ(1.0f, clearColor[1]) << "the clear colour kept";
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 3, 5);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);  // the picture: red
    glDisable(GL_SCISSOR_TEST);
    target.End();
    EXPECT_EQ(0, BoundFrameBuffer());
    EXPECT_EQ(KXTRUE, target.IsMade());
    ASSERT_EQ(8, target.GetTextureSide());
    EXPECT_DOUBLE_EQ(3.0 / 8.0, target.GetCoordRangeS());
    EXPECT_DOUBLE_EQ(5.0 / 8.0, target.GetCoordRangeT());

    std::vector<unsigned char> texels = Texels(target);
    EXPECT_EQ(255, texels[0]) << "the picture's corner";
    EXPECT_EQ(255, texels[(4 * 8 + 2) * 4 + 3]) << "its last texel";
    EXPECT_EQ(0, texels[(4 * 8 + 3) * 4 + 3]) << "transparent beside it";
    EXPECT_EQ(0, texels[(5 * 8 + 0) * 4 + 3]) << "and above it";

    ASSERT_EQ(KXOK, target.Begin(2, 2));  // the same texture, cleared again
    target.End();
    EXPECT_EQ(8, target.GetTextureSide());
    texels = Texels(target);
    EXPECT_EQ(0, texels[3]) << "cleared to transparent black";
    EXPECT_EQ(0, texels[0]);

    ASSERT_EQ(KXOK, target.Begin(20, 4));  // a wider picture: a larger texture
    target.End();
    EXPECT_EQ(32, target.GetTextureSide());
    EXPECT_DOUBLE_EQ(20.0 / 32.0, target.GetCoordRangeS());
}

// A drawing's rows read a few at a time are those rows of the whole drawing read at once; rows
// not all in the drawing are refused, the array untouched, as is a target not drawn into.
TEST_F(ColorTargetTest, ADrawingsRowsAreReadAsTheWholeDrawingHoldsThem)
{
    const int w = 3, h = 6;
    KxGLColorTarget target;
    std::vector<unsigned char> rows = {7};
    EXPECT_EQ(KXERR, target.ReadDrawingRows(0, 1, rows)) << "before a drawing";
    EXPECT_EQ(std::vector<unsigned char>({7}), rows);
    ASSERT_EQ(KXOK, target.Begin(w, h));
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < h; ++y) {  // every row a red of its own
        glScissor(0, y, w, 1);
        glClearColor((float)(y + 1) / (float)h, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    target.End();
    std::vector<unsigned char> whole;
    ASSERT_EQ(KXOK, target.ReadDrawing(whole));
    ASSERT_EQ((size_t)w * h * 4, whole.size());

    const int rowBytes = w * 4;
    const struct {
        int first, count;
    } read[] = {{0, h}, {0, 1}, {2, 3}, {h - 1, 1}};
    for (const auto &r : read) {
        ASSERT_EQ(KXOK, target.ReadDrawingRows(r.first, r.count, rows)) << "rows " << r.first << " on, " << r.count;
        EXPECT_EQ(std::vector<unsigned char>(whole.begin() + r.first * rowBytes, whole.begin() + (r.first + r.count) * rowBytes), rows)
            << "rows " << r.first << " on, " << r.count;
        EXPECT_EQ(0, BoundFrameBuffer());
    }
    const struct {
        int first, count;
    } refused[] = {{-1, 2}, {0, 0}, {2, -1}, {h - 2, 3}, {h, 1}};
    for (const auto &r : refused) {
        rows = {7};
        EXPECT_EQ(KXERR, target.ReadDrawingRows(r.first, r.count, rows)) << "rows " << r.first << " on, " << r.count;
        EXPECT_EQ(std::vector<unsigned char>({7}), rows) << "rows " << r.first << " on, " << r.count;
    }
}

TEST_F(ColorTargetTest, SizesOutsideTheTexturesAreRefusedWithTheWindowBound)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const int sizes[][2] = {{0, 4}, {4, -1}, {maxSide + 1, 1}, {1, maxSide + 1}};
    for (const auto &size : sizes) {
        KxGLColorTarget target;
        EXPECT_EQ(KXERR, target.Begin(size[0], size[1])) << size[0] << " by " << size[1];
        EXPECT_EQ(0, BoundFrameBuffer());
        EXPECT_EQ(KXFALSE, target.IsMade());
    }
}

// A lost context's names are forgotten, not deleted (the new context may have given them to
// others), and the next drawing makes new objects.
TEST_F(ColorTargetTest, ALostContextsObjectsAreForgottenAndMadeAgain)
{
    KxGLColorTarget target;
    ASSERT_EQ(KXOK, target.Begin(4, 4));
    target.End();
    GLint texture = 0;
    target.BindTexture(0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    ASSERT_NE(0, texture);

    KxGLColorTarget::ContextLost();
    EXPECT_EQ(KXFALSE, target.IsMade());
    ASSERT_EQ(KXOK, target.Begin(4, 4));
    target.End();
    EXPECT_EQ(KXTRUE, target.IsMade());
    EXPECT_EQ(GL_TRUE, glIsTexture((GLuint)texture)) << "the old texture left alone";
    glDeleteTextures(1, (const GLuint *)&texture);
}

}  // namespace
