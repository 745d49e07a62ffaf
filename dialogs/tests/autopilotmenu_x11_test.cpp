// The autopilot menus drawn under the software renderer as the simulation draws its
// in-flight dialog: at the window's top left, half transparent over the flight's picture.
#include "platform/tests/x11_support.h"

#include "dialogs/wzguiautopilotdialog.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const title = "Autopilot menu test";
const int width = 1100, height = 160;
// Text edges may fall one step either way between software renderers.
const int tolerance = 8;

class AutopilotMenuX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
    // One frame of the menu over a sky-blue picture.
    static void Frame(const WzGuiDialog &dlg)
    {
        ClearDrawing(0.0f, 0.5f, 0.75f, 1.0f);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
    }
};

TEST_F(AutopilotMenuX11Test, TheAirplaneMenuShowsItsNumberedChoicesOverTheFlight)
{
    WzGuiAutoPilotDialog menu;
    menu.Make(nullptr);
    ASSERT_LE(menu.GetLeftX() + menu.GetWidth(), width);
    ASSERT_LE(menu.GetTopY() + menu.GetHeight(), height);
    Frame(menu);
    // The whole menu with the picture beside and below it.
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, height - 150, width, 150), KX_TEST_DATA_DIR, "autopilot_menu", tolerance));
    // Half transparent: the picture shows through the menu's blue, and is untouched outside it.
    const Rgba inside = DrawnPixel(menu.GetWidth() - 3, height - 1 - menu.GetHeight() / 2);
    EXPECT_GT(inside.g, 40);
    EXPECT_GT(inside.b, 150);
    EXPECT_TRUE(PixelNear(DrawnPixel(width - 2, 1), Rgba{0, 128, 191, 255}, 2));
}

}  // namespace
