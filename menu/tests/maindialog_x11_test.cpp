// The menu screen's main dialog as a pilot sees it: the menu bar and the see-through main
// dialog showing that no flight is loaded, against a small reference picture.
#include "platform/tests/x11_support.h"

#include "app/wzapplyoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimaindialog.h"
#include "render/tests/render_support.h"

namespace {

const char *const title = "Main dialog test";
const int width = 720, height = 272;

class NoRunLoop : public WzRunLoopControl {
public:
    void SetTerminateFlag(KXBOOL) override {}
    void SetNeedReloadOption(KXBOOL) override {}
    void PopRunMode(void) override {}
};

class MainDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        UseWindowPixelDrawing();
        WzClearTextResource();
        canvas.MakeMainMenu(&runLoop);
        canvas.MakeMainDialog(&runLoop);
        canvas.SetRunLoop(&runLoop);
        canvas.SetWindowSize(width, height, KXTRUE);
    }
    void TearDown() override { UseGuiScheme(0); }

    void Frame(void)
    {
        canvas.Interval();
        ClearDrawing(0.0f, 0.0f, 0.5f, 1.0f);
        canvas.Show();
    }

    KxRecordingOutput quiet;
    NoRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// The title, the status line of "no flight", Save, Fly Now and Play Record greyed, over the
// blue that shows through the dialog's background. A tolerance of 8 per channel allows for
// rounding in the software renderer's blending, not for a moved or missing item.
TEST_F(MainDialogX11Test, NoFlightMatchesItsReference)
{
    canvas.ShowMainDialogState(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT);
    Frame();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, width, height), KX_TEST_DATA_DIR, "maindialog", 8));
}

}  // namespace
