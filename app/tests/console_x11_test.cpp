#include "platform/tests/x11_support.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "app/wzconsole.h"
#include "base/kxcolor.h"
#include "base/tests/kxrecordingoutput.h"
#include "image/kxbitmap.h"
#include "platform/wzwindow.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const char *const title = "On-screen console test";
const int width = 320, height = 600;
const int fontHeight = 16;

class ConsoleWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        OpenTestWindow(title);
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", fontHeight);
    }
    static void TearDownTestSuite()
    {
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_EQ(fontHeight, wzUnicodeRenderer.GetFontHeight());
        WzClearScreenAndZBuffer(KxBlack());
        WzSet2DDrawing();
    }

    KxRecordingOutput output;  // the lines written to the standard output stay out of the log
};

bool IsWhite(const Rgba &p)
{
    return p.r > 160 && p.g > 160 && p.b > 160;
}

bool IsGreen(const Rgba &p)
{
    return p.g > 160 && p.r < 100 && p.b < 100;
}

// What the rows top to top + rows - 1 (window pixels from the top) hold: the rightmost
// column with a pixel of the kind, -1 when there is none, and the leftmost.
struct Band {
    int left = width, right = -1;
};
Band BandOf(const KxBitmap &drawn, int top, int rows, bool (*kind)(const Rgba &))
{
    Band band;
    for (int y = top; y < top + rows && y < height; ++y) {
        const unsigned char *row = drawn.GetRGBAPixelPointer(0, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const Rgba p{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
            if (kind(p)) {
                band.left = std::min(band.left, x);
                band.right = std::max(band.right, x);
            }
        }
    }
    return band;
}

// On a 600-pixel window with a 16-pixel font the newest line lies at y = 584 and each older
// one 18 pixels higher while y stays at least 16: 32 lines, the highest at y = 26; above
// it nothing is drawn. Every line begins 20 pixels from the left edge.
TEST_F(ConsoleWindowTest, LinesStackUpFromTheBottomEighteenPixelsApart)
{
    WzScreenMessage console;
    console.SetAutoFlush(KXFALSE);
    for (int i = 0; i < 40; ++i) {
        console.Printf("%.*s\n", 1 + i % 8, "MMMMMMMM");  // line i is 1 + i % 8 letters long
    }
    console.Draw(nullptr);
    const KxBitmap drawn = ReadDrawnPixels(0, 0, width, height);

    int previousRight = -1;
    for (int k = 0; k < 32; ++k) {
        const int y = 584 - 18 * k;
        const Band line = BandOf(drawn, y, fontHeight, IsWhite);
        ASSERT_GE(line.right, 0) << "no line at y " << y;
        EXPECT_GE(line.left, 20) << "line at y " << y;
        EXPECT_LT(line.left, 24) << "line at y " << y;
        const int letters = 1 + (39 - k) % 8;
        if (k > 0 && letters < 8) {
            EXPECT_LT(line.right, previousRight) << "line at y " << y << " is older, one letter shorter";
        }
        previousRight = line.right;
        EXPECT_EQ(-1, BandOf(drawn, y + fontHeight, 2, IsWhite).right) << "the two pixels under the line at y " << y;
    }
    EXPECT_EQ(-1, BandOf(drawn, 0, 26, IsWhite).right) << "a line that would start above y 16 is not drawn";
}

// The typed line takes the bottom place in green, one font height above it the newest
// stored line; a picture is drawn once at the lower right, over the text.
TEST_F(ConsoleWindowTest, InputLineAndPictureGoBelowAndOverTheLines)
{
    WzScreenMessage console;
    console.SetAutoFlush(KXFALSE);
    console.Output(L"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    console.SetInputLine(L"MM");
    const int side = 20;  // the picture's lower right square: rows 580 to 599, columns 300 to 319
    KxBitmap picture;
    picture.PrepareBitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char *p = picture.GetEditableRGBAPixelPointer(x, y);
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    }
    console.Draw(&picture);
    const KxBitmap drawn = ReadDrawnPixels(0, 0, width, height);

    const Band input = BandOf(drawn, 584, fontHeight, IsGreen);
    ASSERT_GE(input.right, 0);
    EXPECT_GE(input.left, 20);
    EXPECT_LT(input.right, width - side) << "two letters";
    EXPECT_EQ(-1, BandOf(drawn, 584, fontHeight, IsWhite).right) << "no stored line in the input line's place";
    const Band newest = BandOf(drawn, 584 - fontHeight, height - 584, IsWhite);
    ASSERT_GE(newest.right, 0);
    EXPECT_GE(newest.right, width - side) << "the long line runs on into the picture's columns";
    // The picture's inside (its edge pixel may fall either side of the window's edge).
    for (int y = 2; y < side - 2; ++y) {
        for (int x = width - side + 2; x < width - 2; ++x) {
            ASSERT_TRUE(PixelNear(DrawnPixel(x, y), Rgba{255, 0, 0, 255}, 0)) << "the picture lies over the text at " << x << ", " << y;
        }
    }
    EXPECT_TRUE(PixelNear(DrawnPixel(width - 10, height / 2), Rgba{0, 0, 0, 255}, 0)) << "the picture is drawn once";
}

// A new line asks the window for a repaint while autoFlush is on, and only then.
TEST_F(ConsoleWindowTest, NewLinesAskForARepaintOnlyWithAutoFlush)
{
    for (int i = 0; i < 3; ++i) {
        WzPollDevice();
        WzCheckWindowExposure();
    }
    WzScreenMessage console;
    const struct {
        KXBOOL autoFlush;
        int exposed;
    } cases[] = {{KXFALSE, 0}, {KXTRUE, 1}, {KXFALSE, 0}};
    for (const auto &c : cases) {
        console.SetAutoFlush(c.autoFlush);
        console.Printf("progress\n");
        WzPollDevice();
        EXPECT_EQ(c.exposed, WzCheckWindowExposure()) << "autoFlush " << c.autoFlush;
    }
    EXPECT_EQ(3, console.GetNumLine());
}

}  // namespace
