// The menu screen as a pilot sees it, against small reference pictures: the menu bar and the
// opaque main dialog showing that no flight is loaded, and over them the welcome of a
// first start, the support page and About, each read back within its own rectangle.
#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "app/shared/wzguicolors.h"
#include "app/wzapplyoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "menu/wzguifirstdialogclass.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimaindialog.h"
#include "os/tests/ostest_support.h"
#include "render/tests/render_support.h"

namespace {

const char *const mainDialogTitle = "Main dialog test";
const int mainDialogWidth = 1024, mainDialogHeight = 768;

// The canvas as start-up leaves it, in the program directory (the banner picture's home).
class MainDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(mainDialogTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        UseWindowPixelDrawing();
        WzClearTextResource();
        canvas.MakeMainMenu(&runLoop);
        canvas.MakeMainDialog(&runLoop);
        canvas.SetRunLoop(&runLoop);
        canvas.SetWindowSize(mainDialogWidth, mainDialogHeight, KXTRUE);
        canvas.ShowMainDialogState(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT);
    }
    void TearDown() override
    {
        canvas.DetachModalDialog();
        UseGuiScheme(0);
    }

    void Frame(void)
    {
        canvas.Interval();
        ClearDrawing(0.0f, 0.0f, 0.5f, 1.0f);
        canvas.Show();
    }
    // The pixels of a rectangle given in window coordinates (y down from the top).
    KxBitmap Drawn(int left, int top, int w, int h) { return ReadDrawnPixels(left, mainDialogHeight - top - h, w, h); }
    KxBitmap DrawnDialog(const WzGuiDialog &dialog) { return Drawn(dialog.GetLeftX(), dialog.GetTopY(), dialog.GetWidth(), dialog.GetHeight()); }

    KxTestCwdGuard cwd;
    KxRecordingOutput quiet;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// The title, the status line of "no flight", Save, Fly Now and Play Record greyed, on the
// dialog's opaque background. A tolerance of 8 per channel allows for
// rounding in the software renderer's blending, not for a moved or missing item.
TEST_F(MainDialogX11Test, NoFlightMatchesItsReference)
{
    Frame();
    EXPECT_TRUE(MatchesReferenceIn(Drawn(0, 0, 720, 272), KX_TEST_DATA_DIR, "maindialog", 8));
}

// The title and the status line read at 4.5 to 1 or better whatever lies behind the dialog:
// the dark blue of the frame, the dark grey of the menu without its picture, the dark
// airplanes of the title picture.
TEST_F(MainDialogX11Test, ThePromptLinesReadOverWhatLiesBehind)
{
    const struct {
        float r, g, b;
    } behind[] = {{0.0f, 0.0f, 0.5f}, {0.25f, 0.25f, 0.25f}, {0.16f, 0.18f, 0.22f}};
    const GuiColorsKept kept;
    WzSetGuiColors();  // the program's look: black texts
    UseGuiScheme(1);
    canvas.MakeMainDialog(&runLoop);
    canvas.ShowMainDialogState(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT);
    const WzGuiMainDialog *const dialog = canvas.GetMainDialog();
    ASSERT_NE(nullptr, dialog);
    const WzGuiStatic *const status = dialog->statusText;
    ASSERT_NE(nullptr, status);
    const int inset = 4;  // inside the dialog's frame
    for (const auto &c : behind) {
        canvas.Interval();
        ClearDrawing(c.r, c.g, c.b, 1.0f);
        canvas.Show();
        EXPECT_GE(InkContrastIn(Drawn(status->GetX0(), status->GetY0(), status->GetWidth(), status->GetHeight())), 4.5) << c.r << " " << c.g << " " << c.b;
        EXPECT_GE(InkContrastIn(Drawn(dialog->GetLeftX() + inset, dialog->GetTopY() + inset, dialog->GetWidth() - 2 * inset,
                                      status->GetY0() - dialog->GetTopY() - inset)),
                  4.5)
            << "title over " << c.r << " " << c.g << " " << c.b;
    }
}

// The front-end dialogs, opaque, with their texts, address buttons and the banner picture.
TEST_F(MainDialogX11Test, FrontEndDialogsMatchTheirReferences)
{
    const struct {
        const char *reference;
        void (*open)(WzGuiMainCanvas &);
    } cases[] = {
        {"aboutdialog", [](WzGuiMainCanvas &c) { c.StartAboutDialog(); }},
        {"supportdialog", [](WzGuiMainCanvas &c) { c.StartSupportKarvelonDialog(KXFALSE, 0); }},
        {"firstdialog",
         [](WzGuiMainCanvas &c) {
             auto *welcome = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFirstDialogClass>();
             welcome->Make(0);
             c.AttachModalDialog(welcome);
         }},
    };
    for (const auto &c : cases) {
        c.open(canvas);
        WzGuiDialog *const dialog = canvas.GetActiveModalDialog();
        ASSERT_NE(nullptr, dialog) << c.reference;
        Frame();
        ASSERT_LE(dialog->GetLeftX() + dialog->GetWidth(), mainDialogWidth) << c.reference << " fits the window";
        ASSERT_LE(dialog->GetTopY() + dialog->GetHeight(), mainDialogHeight) << c.reference << " fits the window";
        EXPECT_TRUE(MatchesReferenceIn(DrawnDialog(*dialog), KX_TEST_DATA_DIR, c.reference, 8)) << c.reference;
        ASSERT_EQ(KXOK, dialog->CloseModalDialog(0));
        canvas.Interval();  // deletes it
    }
}

}  // namespace
