// The radio's command and formation menus drawn under the software renderer as the
// simulation draws its in-flight dialog: at the window's top left, half transparent over the
// flight's picture.
#include "platform/tests/x11_support.h"

#include "dialogs/wzguiradiocommcommanddialog.h"
#include "dialogs/wzguiradiocommtoformationdialog.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const radioTitle = "Radio menu test";
const int radioWidth = 1060, radioHeight = 200;
const int radioTolerance = 8;  // text edges may fall one step either way between software renderers

class RadioMenuX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(radioTitle); }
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
    static void ExpectFits(const WzGuiDialog &dlg)
    {
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), radioWidth);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), radioHeight);
    }
};

// The title, the seven orders on three lines and the closing choice, whoever the receivers.
TEST_F(RadioMenuX11Test, TheCommandMenuShowsItsOrders)
{
    WzGuiRadioCommCommandDialog menu;
    menu.Make(nullptr);
    ExpectFits(menu);
    Frame(menu);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, radioWidth, radioHeight), KX_TEST_DATA_DIR, "radio_command_menu", radioTolerance));
    EXPECT_TRUE(PixelNear(DrawnPixel(radioWidth - 2, 1), Rgba{0, 128, 191, 255}, 2));
}

TEST_F(RadioMenuX11Test, TheFormationMenuShowsSpreadAndTighten)
{
    WzGuiRadioCommToFormationDialog menu;
    menu.Make(nullptr);
    ExpectFits(menu);
    Frame(menu);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, radioHeight - 120, 300, 120), KX_TEST_DATA_DIR, "radio_formation_menu", radioTolerance));
}

}  // namespace
