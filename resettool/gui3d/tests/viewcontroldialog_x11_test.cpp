#include "platform/tests/x11_support.h"

#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "resettool/gui3d/tests/gui3dtest_support.h"
#include "resettool/gui3d/wzgui3dviewcontroldialog.h"

namespace {

const char *const title = "View control dialog test";
const int width = 300, height = 480;

class ViewControlDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();  // the GUI's 2D set-up
        PrepareToolCamera(vc);
    }
    void Draw(KXBOOL orientationLock)
    {
        dialog.Make(nullptr, &vc, KXFALSE);
        dialog.SetTopLeftCorner(4, 4);
        dialog.SetOrientationLock(orientationLock);
        ClearDrawing(0, 0, 0, 1);
        dialog.Show(nullptr);
    }

    WzGui3DViewControl vc;
    WzGui3DViewControlDialog dialog;
};

// The panel with its icons, in the toolkit's plain style, half transparent over black; the
// orientation lock on, so that the turn and preset buttons show disabled.
TEST_F(ViewControlDialogX11Test, FullPanelMatchesItsReference)
{
    Draw(KXTRUE);
    ASSERT_LE(dialog.GetLeftX() + dialog.GetWidth(), width);
    ASSERT_LE(dialog.GetTopY() + dialog.GetHeight(), height);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, width, height), KX_TEST_DATA_DIR, "viewcontroldialog_full", 8));

    // The lock icon's gold body inside its picture's rectangle.
    const WzGuiDialogItem *lock = dialog.lockPicture;
    ASSERT_NE(nullptr, lock);
    int gold = 0;
    for (int y = lock->GetY0(); y < lock->GetY0() + lock->GetHeight(); ++y) {
        for (int x = lock->GetX0(); x < lock->GetX0() + lock->GetWidth(); ++x) {
            gold += PixelNear(DrawnPixel(x, height - 1 - y), Rgba{225, 180, 45, 255}, 24) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 20);
}

}  // namespace
