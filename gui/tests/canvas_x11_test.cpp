#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguimessagebox.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const canvasTitle = "GUI canvas test";
const int canvasWidth = 320, canvasHeight = 240;

// A small dialog with a check button and a push button.
class Panel : public WzGuiDialog {
public:
    void Make(const char *ident, int arrange)
    {
        Initialize();
        SetIdent(ident);
        SetArrangeType(arrange);
        check = AddTextButton(MakeIdent("check"), 0, WZGUIBUTTONTYPE_CHECK, "Check", KXTRUE);
        push = AddTextButton(MakeIdent("push"), WZKEY_P, WZGUIBUTTONTYPE_PUSH, "Push", KXTRUE);
        Fit();
    }
    void OnButtonClick(WzGuiButton *btn) override { clicks += std::string(btn->GetLabel().GetUTF8String().Txt()) + ";"; }
    WzGuiButton *check, *push;
    std::string clicks;
};

// The application's canvas: its menu opens the panels and asks the question.
class Canvas : public WzGuiCanvas {
public:
    void OnModalDialogClosed(int, WzGuiDialog *dialog, int result) override
    {
        answers += dialog->GetIdent().Txt() + std::string("=") + std::to_string(result) + ";";
    }
    std::string answers;
};

class CanvasX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(canvasTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        bar.SetIsPullDownMenu(KXTRUE);
        WzGuiPopUpMenuItem *window = bar.AddTextItem(0, WZKEY_W, "Window", nullptr, nullptr);
        WzGuiPopUpMenu *column = window->GetSubMenu();
        column->AddTextItem(bar.MakeIdent("left"), WZKEY_L, "Left panel", nullptr, nullptr)->callBackFunc = [this]() {
            Open(left, "left", WZDIALOG_ARRANGE_TOP_LEFT);
        };
        column->AddTextItem(bar.MakeIdent("right"), WZKEY_R, "Right panel", nullptr, nullptr)->callBackFunc = [this]() {
            Open(right, "right", WZDIALOG_ARRANGE_TOP_RIGHT);
        };
        column->AddTextItem(bar.MakeIdent("quit"), WZKEY_Q, "Quit", nullptr, nullptr)->callBackFunc = [this]() {
            // A one-use message box: Yes answers 1, No 0.
            WzGuiMessageBoxDialog *q = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
            q->Make(L"Quit", L"Quit?", L"Yes", L"No", 1, 0, KXFALSE);
            q->SetIdent("question");
            q->SetBackgroundColor(KxColor(0.8, 0.1, 0.1));
            canvas.AttachModalDialog(q);
            canvas.ArrangeDialog();
        };
        canvas.SetMainMenu(&bar);
        canvas.SetWindowSize(canvasWidth, canvasHeight, KXTRUE);
    }
    void TearDown() override
    {
        canvas.DetachModalDialog();
        canvas.RemoveDialogAll();
    }
    void Open(Panel &panel, const char *ident, int arrange)
    {
        panel.Make(ident, arrange);
        canvas.AddDialog(&panel);
        canvas.ArrangeDialog();
    }
    // One frame as the menu step makes it: timed work, then drawing.
    void Frame(void)
    {
        canvas.Interval();
        UseWindowPixelDrawing();
        ClearDrawing(0, 0, 0, 1);
        canvas.Show();
        canvas.SetNeedRedraw(KXFALSE);
    }
    KXRESULT Run(const char *line) { return canvas.ProcessCommand(KxString(line)); }
    Rgba At(int x, int y) { return DrawnPixel(x, canvasHeight - 1 - y); }

    Canvas canvas;
    WzGuiPopUpMenu bar;
    Panel left, right;
};

TEST_F(CanvasX11Test, CommandLinesDriveMenuDialogsAndAModalMessageBox)
{
    KxRecordingOutput out;
    EXPECT_EQ(KXOK, Run("CLICK $mainMenu left"));
    EXPECT_EQ(KXOK, Run("KEYIN W ALT"));  // opens the column
    EXPECT_EQ(bar.GetItem(0), bar.GetOpenSubMenu());
    EXPECT_EQ(KXOK, Run("KEYIN R"));  // selects the right panel
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    ASSERT_EQ(2, canvas.GetNumDialog());
    // Arranged under the menu bar, in the window layer's real size.
    EXPECT_EQ(0, left.GetLeftX());
    EXPECT_EQ(bar.GetHeight(), left.GetTopY());
    EXPECT_EQ(canvasWidth - right.GetWidth(), right.GetLeftX());
    EXPECT_EQ(bar.GetHeight(), right.GetTopY());

    EXPECT_EQ(KXOK, Run("CHECK right check"));
    EXPECT_EQ(&right, canvas.GetActiveDialog());
    EXPECT_EQ(KXOK, Run("KEYIN P"));  // the active dialog's shortcut
    EXPECT_EQ(KXOK, Run("CLICK left push"));
    EXPECT_EQ(&left, canvas.GetActiveDialog());
    EXPECT_EQ(KXERR, Run("UNCHECK left check"));  // not checked
    EXPECT_EQ("Check;Push;", right.clicks);
    EXPECT_EQ("Push;", left.clicks);
    EXPECT_EQ(KXTRUE, right.check->GetCheck());

    Frame();
    const Rgba dialogBlue{51, 51, 204, 255};
    const int lx = left.GetLeftX() + left.GetWidth() - 3, ly = left.GetTopY() + left.GetHeight() - 3;
    EXPECT_TRUE(PixelNear(At(lx, ly), dialogBlue, 2));
    EXPECT_TRUE(PixelNear(At(canvasWidth - 2, 1), Rgba{0, 0, 255, 255}, 2));               // the bar stretched to the window width
    EXPECT_TRUE(PixelNear(At(canvasWidth / 2, canvasHeight - 2), Rgba{0, 0, 0, 255}, 0));  // empty window area

    EXPECT_EQ(KXOK, Run("CLICK $mainMenu quit"));
    WzGuiDialog *question = canvas.GetActiveModalDialog();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(KXOK, Run("CLICK left push"));  // the script acts on the dialog it names, even under the question
    out.Take();
    Frame();
    const int qx = question->GetLeftX() + question->GetWidth() - 3, qy = question->GetTopY() + 3;
    EXPECT_TRUE(PixelNear(At(qx, qy), Rgba{204, 26, 26, 255}, 2));  // the question above the mask
    EXPECT_FALSE(PixelNear(At(lx, ly), dialogBlue, 8));             // the panel dimmed under it
    EXPECT_EQ(KXOK, Run("KEYIN P"));                                // keys go to the question only: no shortcut of its own, the panels never see it
    EXPECT_EQ("Push;Push;", left.clicks);
    EXPECT_EQ(KXOK, Run("CLICK question cancel"));
    EXPECT_EQ(nullptr, canvas.GetActiveModalDialog());
    EXPECT_EQ("question=0;", canvas.answers);
    Frame();  // the closed question is deleted at the next interval
    EXPECT_NE(std::string::npos, out.Take().find("Deleted 1 dialogs scheduled for deletion.\n"));
    EXPECT_TRUE(PixelNear(At(lx, ly), dialogBlue, 2));

    EXPECT_EQ(KXOK, Run("CLICK $mainMenu quit"));
    EXPECT_EQ(KXOK, Run("CLOSEMODAL 1"));
    EXPECT_EQ("question=0;question=1;", canvas.answers);
    Frame();
}

}  // namespace
