// A mission-mode extension's picture drawn over a real frame of a fixture flight under the
// software renderer, by its lower-left corner: the corner of the window around it against a
// small reference picture, the picture's rows the right way up, its transparent part letting
// the view through, and no picture in a frame whose drawing an extension takes over.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <memory>

#include "sim/tests/simulation_support.h"
#include "sim/wzflightextensions.h"
#include "simdraw/tests/simdraw_support.h"

#include "platform/tests/x11_support.h"

#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const pictureTitle = "Extension picture test";
const int pictureWindowHeight = 120;
const int pictureTolerance = 8;  // the view behind may shift by a pixel between renderers

// The picture: 24 by 12 pixels, its upper half red, its lower half blue (row 0 is the
// bottom row), its right four columns transparent; its lower-left corner at (120, 110) of the window (y down).
const int pictureLeft = 120, pictureBottom = 110, pictureW = 24, pictureH = 12;

class PictureExtension : public WzSimExtensionBase {
public:
    const char *GetIdent(void) const override { return "PICTURE"; }
    KxArray<KxString> Serialize(const WzSimulation &) const override { return KxArray<KxString>(); }
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &) override { return KXOK; }
    KXBOOL OnDraw(const WzSimulation &) const override { return drawsItself; }
    void Draw2D(const WzSimulation &, int windowId, int, int, KxArray<LowerLeftAndBitmap> &pictures) const override
    {
        if (windowId != 0) {
            return;
        }
        LowerLeftAndBitmap &picture = pictures.New();
        picture.lowerLeft[0] = pictureLeft;
        picture.lowerLeft[1] = pictureBottom;
        EXPECT_EQ(KXOK, picture.bmp.PrepareBitmap(pictureW, pictureH));
        for (int y = 0; y < pictureH; ++y) {
            for (int x = 0; x < pictureW; ++x) {
                const bool upper = y >= pictureH / 2, clear = x >= pictureW - 4;
                picture.bmp.SetRGBA(x, y, upper ? 255 : 0, 0, upper ? 0 : 255, clear ? 0 : 255);
            }
        }
    }
    KXBOOL drawsItself = KXFALSE;
};

class ExtensionPictureX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenFrameTestWindow(pictureTitle); }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
    void SetUp() override { frame.Sim().GetExtensions().RegisterExtension(extension); }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }
    // The corner of the window around the picture, read back (row 0 at the bottom).
    KxBitmap DrawAndReadCorner(void) { return frame.DrawAndRead(cornerX, cornerY, cornerW, cornerH); }
    // A pixel of the corner at window column x and row y counted from the top.
    static const unsigned char *CornerPixel(const KxBitmap &corner, int x, int y)
    {
        return corner.GetRGBAPixelPointer(x - cornerX, pictureWindowHeight - 1 - y - cornerY);
    }

    static constexpr int cornerX = 112, cornerY = 4, cornerW = 40, cornerH = 24;
    SideViewFlightFrame frame;
    std::shared_ptr<PictureExtension> extension = std::make_shared<PictureExtension>();
};

TEST_F(ExtensionPictureX11Test, ThePictureIsDrawnByItsLowerLeftCorner)
{
    const KxBitmap corner = DrawAndReadCorner();
    EXPECT_TRUE(MatchesReferenceIn(corner, KX_TEST_DATA_DIR, "extension_picture", pictureTolerance));

    const struct {
        const char *what;
        int x, y;  // window pixels, y down
        int r, g, b;
    } probes[] = {
        {"top row, red", pictureLeft + 2, pictureBottom - pictureH, 255, 0, 0},
        {"upper half, red", pictureLeft + 10, pictureBottom - pictureH + 3, 255, 0, 0},
        {"lower half, blue", pictureLeft + 10, pictureBottom - 3, 0, 0, 255},
        {"bottom row, blue", pictureLeft + 2, pictureBottom - 1, 0, 0, 255},
    };
    for (const auto &p : probes) {
        SCOPED_TRACE(p.what);
        const unsigned char *px = CornerPixel(corner, p.x, p.y);
        EXPECT_EQ(p.r, px[0]);
        EXPECT_EQ(p.g, px[1]);
        EXPECT_EQ(p.b, px[2]);
    }
    const unsigned char *below = CornerPixel(corner, pictureLeft + 2, pictureBottom);
    EXPECT_FALSE(below[0] == 0 && below[1] == 0 && below[2] == 255) << "nothing below the lower edge";
    const unsigned char *clear = CornerPixel(corner, pictureLeft + pictureW - 2, pictureBottom - 3);
    EXPECT_FALSE(clear[0] == 0 && clear[1] == 0 && clear[2] == 255) << "the transparent columns show the view";
}

TEST_F(ExtensionPictureX11Test, AFrameAnExtensionDrawsItselfIsLeftAsItWas)
{
    extension->drawsItself = KXTRUE;
    const KxBitmap corner = DrawAndReadCorner();
    for (int y = 0; y < cornerH; ++y) {
        for (int x = 0; x < cornerW; ++x) {
            const unsigned char *px = corner.GetRGBAPixelPointer(x, y);
            ASSERT_TRUE(px[0] == 0 && px[1] == 0 && px[2] == 0) << "pixel " << x << ", " << y << " drawn";
        }
    }
}

}  // namespace
