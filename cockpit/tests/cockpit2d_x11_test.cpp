// The cockpit's flat drawing under the software renderer: a batch of shapes and texts gives
// the same picture as the 2D primitives drawn one by one, keeps the order of its items, and
// draws each run of one kind with one call.

#include "platform/tests/x11_support.h"

#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"

namespace {

const char *const title = "Cockpit 2D drawing test";
const int width = 320, height = 240;

// The window and the shared renderers are opened once for the whole suite. Each test starts from a
// black picture and must end with no renderer current and no OpenGL error pending.
class Cockpit2DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindowWithSharedRenderers(title);
        // The font is set before the first test because the direct and the batched drawing both
        // write a text, and the two pictures are compared pixel by pixel.
        WzSetFont("", 16);
    }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        // A failed ASSERT here makes GoogleTest skip the test body, so nothing is drawn without
        // the plain 2D renderer. TearDown still runs.
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override
    {
        // A renderer left current by a drawing function or by Flush would show up here, in the
        // test that caused it.
        EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
};

const KxColor green = ColorOf(100, 255, 100), red = ColorOf(255, 0, 0), white = ColorOf(255, 255, 255), blue = ColorOf(0, 0, 255);
const int triangle[6] = {110, 40, 150, 50, 120, 80};

// One figure of every primitive, the later ones over the earlier ones.
void DrawDirectly(void)
{
    // The overlaps make the order visible. The last red line crosses the filled green circle about
    // 4 pixels from its centre, so drawing lines before fills would hide part of it and change the
    // picture.
    WzDrawRect(10, 10, 70, 50, blue, KXTRUE);
    WzDrawLine(4, 4, 60, 30, red);
    WzDrawRect(70, 4, 100, 24, green, KXFALSE);
    WzDrawString(20, 40, "HUD", white);
    WzDrawCircle(30, 70, 20, white, KXFALSE);
    WzDrawCircle(80, 70, 15, green, KXTRUE);
    WzDrawPolygon(3, triangle, green);
    WzDrawDiamond(20, 100, 10, blue, KXTRUE);
    WzDrawDiamond(50, 100, 10, white, KXFALSE);
    WzDrawX(80, 100, 8, red);
    WzDrawPoint(100, 100, white);
    WzDrawLine(60, 60, 100, 90, red);
}

// Item for item the same calls, arguments and order as DrawDirectly. A change in one needs the
// same change in the other, because the comparison allows no differing pixel.
void AddToBatch(WzCockpit2DDrawing &d)
{
    d.AddRect(10, 10, 70, 50, blue, KXTRUE);
    d.AddLine(4, 4, 60, 30, red);
    d.AddRect(70, 4, 100, 24, green, KXFALSE);
    d.AddText(20, 40, "HUD", white);
    d.AddCircle(30, 70, 20, white, KXFALSE);
    d.AddCircle(80, 70, 15, green, KXTRUE);
    d.AddPolygon(3, triangle, green);
    d.AddDiamond(20, 100, 10, blue, KXTRUE);
    d.AddDiamond(50, 100, 10, white, KXFALSE);
    d.AddX(80, 100, 8, red);
    d.AddPoint(100, 100, white);
    d.AddLine(60, 60, 100, 90, red);
}

// Pixels of two pictures that differ in any channel by more than tolerance.
int CountDifferentPixels(const KxBitmap &a, const KxBitmap &b, int tolerance)
{
    // Each pixel counts once, however many of its channels differ. Alpha is left out, and b must
    // be at least as large as a.
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const unsigned char *p = a.GetRGBAPixelPointer(x, y), *q = b.GetRGBAPixelPointer(x, y);
            for (int c = 0; c < 3; ++c) {
                if (abs((int)p[c] - (int)q[c]) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST_F(Cockpit2DTest, BatchDrawsWhatThePrimitivesDraw)
{
    DrawDirectly();
    const KxBitmap direct = ReadDrawnPixels(0, 0, width, height);
    // Without this the batch would draw over the direct picture, and an item missing from the
    // batch would go unnoticed.
    ClearDrawing(0, 0, 0, 1);
    WzCockpit2DBatch batch;
    AddToBatch(batch);
    batch.Flush();
    const KxBitmap batched = ReadDrawnPixels(0, 0, width, height);
    // Flush has to leave the batch without runs, as well as draw them.
    EXPECT_EQ(0L, batch.GetNumRun());
    EXPECT_EQ(0, CountDifferentPixels(direct, batched, 0));
    EXPECT_TRUE(PixelNear(DrawnPixel(150, height - 1 - 10), Rgba{0, 0, 0, 255}, 0));  // nothing where nothing was added
}

TEST_F(Cockpit2DTest, FlushEmptiesTheBatch)
{
    // Taken straight after SetUp has cleared the window, as the picture the second Flush must
    // leave.
    const KxBitmap empty = ReadDrawnPixels(0, 0, width, height);
    WzCockpit2DBatch batch;
    AddToBatch(batch);
    batch.Flush();
    // Wipes what the first Flush drew, so anything seen after the second one must have stayed in
    // the batch.
    ClearDrawing(0, 0, 0, 1);
    batch.Flush();
    EXPECT_EQ(0, CountDifferentPixels(ReadDrawnPixels(0, 0, width, height), empty, 0));
}

TEST_F(Cockpit2DTest, ConsecutiveShapesOfOneKindShareARun)
{
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing; their colours
        // are constants of the file.
        void (*add)(WzCockpit2DDrawing &);
        long runs;
    };
    const Case cases[] = {
        {"nothing", [](WzCockpit2DDrawing &) {}, 0},
        {"segments, strip and loop",
         [](WzCockpit2DDrawing &d) {
             // Segments, strip and loop go into one run although their shapes and colours differ,
             // so neither a change of colour nor a change of line shape starts a new one.
             const float xy[6] = {0, 0, 10, 0, 10, 10};
             d.AddLine(0, 0, 5, 5, red);
             d.AddShape(WzCockpit2DDrawing::LINE_STRIP, 3, xy, green);
             d.AddShape(WzCockpit2DDrawing::LINE_LOOP, 3, xy, blue);
         },
         1},
        {"fill, outline, fill",
         [](WzCockpit2DDrawing &d) {
             // The two fills stay apart because the outline lies between them; joining them would
             // change what covers what.
             d.AddRect(0, 0, 5, 5, red, KXTRUE);
             d.AddRect(0, 0, 5, 5, red, KXFALSE);
             d.AddCircle(9, 9, 3, red, KXTRUE);
         },
         3},
        {"texts between lines",
         [](WzCockpit2DDrawing &d) {
             // The four runs are the first line, the two texts together, the second line and the
             // point.
             d.AddLine(0, 0, 5, 5, red);
             d.AddText(0, 20, "A", red);
             d.AddText(0, 40, "B", red);
             d.AddLine(0, 0, 5, 5, red);
             d.AddPoint(3, 3, red);
         },
         4},
        {"shapes too small to draw",
         [](WzCockpit2DDrawing &d) {
             // One point too few for each kind: a polygon needs three, a segment or a loop two.
             // The strip has no points at all.
             const float xy[4] = {0, 0, 1, 1};
             d.AddShape(WzCockpit2DDrawing::POLYGON, 2, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINES, 1, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINE_LOOP, 1, xy, red);
             d.AddShape(WzCockpit2DDrawing::LINE_STRIP, 0, xy, red);
         },
         0},
    };
    WzCockpit2DBatch batch;
    for (const Case &c : cases) {
        c.add(batch);
        EXPECT_EQ(c.runs, batch.GetNumRun()) << c.name;
        // Clear drops the runs without drawing them, so the next case counts from zero.
        batch.Clear();
    }
}

}  // namespace
