// The reset tool's frame as its main loop draws it: the white view behind the menu bar and
// the reset dialog, compared with a reference picture. The texts are drawn with the
// toolkit's built-in font, which every machine has, instead of the system font.

#include "platform/tests/x11_support.h"

#include "gui/wzguimessagebox.h"
#include "gui/wzguiobject.h"
#include "image/kxbitmap.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/tests/render_support.h"
#include "resettool/wzgui3dapp.h"
#include "resettool/resetkarvelondialog.h"
#include "resettool/wzgui3dmaincanvas.h"

namespace {

const char *const title = "Reset tool canvas test";
const int width = 512, height = 480;  // the tool's window

// The frame drawn: the buffers' contents are kept through the swap here, so the back
// buffer still holds it.
KxBitmap ShownPixels(void)
{
    KxBitmap bitmap;
    bitmap.PrepareBitmap(width, height);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.GetEditableRGBABitmapPointer());
    return bitmap;
}

class ResetToolCanvasX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindowWithSharedRenderers(title);
        WzGui3DAppSetGuiLook();
        WzGuiObject::defUnicodeRenderer = &WzGuiObject::DefaultRenderer();
    }
    static void TearDownTestSuite()
    {
        WzGuiObject::defUnicodeRenderer = nullptr;
        CloseTestWindowWithSharedRenderers();
    }
};

TEST_F(ResetToolCanvasX11, TheFirstStepDrawsTheMenuAndTheDialogOverAWhiteView)
{
    WzGui3DMainCanvas canvas;
    WzPollDevice();
    canvas.OnInterval();  // a new canvas needs a frame: the step draws it
    EXPECT_EQ(width, canvas.GetWindowWidth());
    EXPECT_EQ(height, canvas.GetWindowHeight());
    EXPECT_EQ(KXFALSE, canvas.NeedRedraw());
    const KxBitmap shown = ShownPixels();
    EXPECT_TRUE(MatchesReferenceIn(shown, KX_TEST_DATA_DIR, "resettool_canvas", 24));

    // Right of the dialog and below it the view's white shows.
    const unsigned char *corner = shown.GetRGBAPixelPointer(width - 2, 1);
    EXPECT_EQ(255, corner[0]);
    EXPECT_EQ(255, corner[1]);
    EXPECT_EQ(255, corner[2]);
}

// The confirmation of a reset opens inside the tool's window, its text wrapped to the
// window and above its buttons. Nothing is answered, so nothing is removed.
TEST_F(ResetToolCanvasX11, TheResetConfirmationFitsTheWindow)
{
    WzGui3DMainCanvas canvas;
    WzPollDevice();
    canvas.GetResetDialog()->ProcessClick(canvas.GetResetDialog()->GetResetButton());
    const WzGuiMessageBoxDialog *box = dynamic_cast<const WzGuiMessageBoxDialog *>(canvas.GetResetDialog()->GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_LE(box->GetLeftX() + box->GetWidth(), width);
    EXPECT_LE(box->GetTopY() + box->GetHeight(), height);
    canvas.OnInterval();
    EXPECT_TRUE(MatchesReferenceIn(ShownPixels(), KX_TEST_DATA_DIR, "resettool_confirmation", 24));
    canvas.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(nullptr, canvas.GetResetDialog()->GetModalDialog());
}

// A step gives the camera the window as its viewport, and a key the camera takes (F7 zooms
// in, which in perspective brings the eye nearer) goes to the camera first: it asks for a
// frame, which the same step draws.
TEST_F(ResetToolCanvasX11, TheCameraFollowsTheWindowAndTakesItsKeysFirst)
{
    WzGui3DMainCanvas canvas;
    WzPollDevice();
    canvas.OnInterval();
    int viewport[4];
    canvas.GetViewControl().GetOpenGlCompatibleViewport(viewport);
    EXPECT_EQ(width, viewport[2]);
    EXPECT_EQ(height, viewport[3]);

    const double distance = canvas.GetViewControl().GetViewDistance();
    WzPushKey(WZKEY_F7);
    canvas.OnInterval();
    EXPECT_NEAR(distance / 1.1, canvas.GetViewControl().GetViewDistance(), 1e-9);
    EXPECT_EQ(KXFALSE, canvas.GetViewControl().NeedRedraw()) << "the step drew the frame the camera asked for";
    EXPECT_TRUE(MatchesReferenceIn(ShownPixels(), KX_TEST_DATA_DIR, "resettool_canvas", 24)) << "no input is active, so the view stays white";
}

}  // namespace
