/*
 * Shows dialogs in a real X11 window and checks the pixels drawn in both GUI schemes, and that
 * clicks sent through the X server reach the intended buttons. The window and the shared renderers
 * are opened once for the whole suite, and each test starts from a black window. Dialog
 * coordinates count y from the top while pixels are read from the bottom, so rows are turned over
 * with dialogHeight before reading.
 */
#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidroplist.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

// Also the name by which Click finds the window.
const char *const dialogTitle = "GUI dialog test";
const int dialogWidth = 240, dialogHeight = 240;

// Every item kind of the toolkit so far: title, static text and picture, push buttons, a
// check box, a radio group in a group box and a disabled button.
class DemoDialog : public WzGuiDialog {
public:
    // Runs once for each Draw, so it begins with Initialize and builds the items anew. Fit comes
    // after the last item, because the dialog's size depends on them.
    void Make(void)
    {
        Initialize();
        SetTopLeftCorner(8, 8);
        SetTextMessage("Demo");
        AddStaticText(MakeIdent("caption"), 0, "Static text", KXTRUE);
        KxBitmap bmp;
        bmp.PrepareBitmap(16, 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The largest values are 15 * 16 = 240 and 11 * 20 = 220, so both ramps fit in a
                // byte.
                bmp.SetRGBA(x, y, (unsigned char)(x * 16), (unsigned char)(y * 20), 64, 255);
            }
        }
        AddStaticBmp(MakeIdent("picture"), 0, bmp, KXFALSE);
        ok = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
        cancel = AddTextButton(MakeIdent("cancel"), 0, WZGUIBUTTONTYPE_PUSH, "Cancel", KXFALSE);
        check = AddTextButton(MakeIdent("check"), 0, WZGUIBUTTONTYPE_CHECK, "Check", KXTRUE);
        check->SetCheck(KXTRUE);
        WzGuiGroupBox *const box = AddGroupBox();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "R" + std::to_string(i + 1);
            radio[i] = AddTextButton(MakeIdent(name.c_str()), 0, WZGUIBUTTONTYPE_RADIO, name.c_str(), i == 0 ? KXTRUE : KXFALSE);
            box->AddGuiItem(radio[i]);
        }
        // Grouping the buttons makes checking one clear the others. R2 starts out checked, so that
        // a click on R3 has something to clear.
        SetRadioButtonGroup(3, radio);
        radio[1]->SetCheck(KXTRUE);
        off = AddTextButton(MakeIdent("off"), 0, WZGUIBUTTONTYPE_PUSH, "Off", KXTRUE);
        off->Disable();
        Fit();
        // Cleared last, so that the record holds nothing from the set-up.
        clicks.clear();
    }
    void OnButtonClick(WzGuiButton *btn) override { clicks += std::string(btn->GetLabel().GetUTF8String().Txt()) + ";"; }

    WzGuiButton *ok, *cancel, *check, *radio[3], *off;
    std::string clicks;
};

class DialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(dialogTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();  // the GUI's 2D set-up
        ClearDrawing(0, 0, 0, 1);
    }
    // The scheme outlasts a test, so it is put back to 0 for the next one.
    void TearDown() override { UseGuiScheme(0); }
    void Draw(int scheme)
    {
        // The scheme is chosen before the dialog is made, so that layout and drawing use the same
        // one.
        UseGuiScheme(scheme);
        dlg.Make();
        ClearDrawing(0, 0, 0, 1);
        dlg.Show(nullptr);
    }
    // A left click sent to the window as the X server sends it, then fed to the dialog the
    // way the menu step does: every pending mouse event, then the current state once more.
    void Click(const WzGuiDialogItem *item)
    {
        const WzVec2i c = item->GetCenter();
        const Window window = client.FindWindow(dialogTitle);
        ASSERT_NE(0u, window);
        client.SendButton(window, Button1, true, c.x, c.y, 0);
        // X reports the buttons as they were just before the event, hence no mask for the press
        // and Button1Mask for the release.
        client.SendButton(window, Button1, false, c.x, c.y, Button1Mask);
        client.DeliverToWindowLayer();
        int lb, mb, rb, x, y;
        // Each event is passed on with its own button state. The press and the release must reach
        // the dialog separately, since the final state alone would show a button that is up.
        while (WzGetMouseEvent(lb, mb, rb, x, y) != WZMOUSEEVENT_NONE) {
            dlg.SetMouseState(lb == 1 ? KXTRUE : KXFALSE, mb == 1 ? KXTRUE : KXFALSE, rb == 1 ? KXTRUE : KXFALSE, x, y);
        }
        WzGetMouseState(lb, mb, rb, x, y);
        dlg.SetMouseState(lb == 1 ? KXTRUE : KXFALSE, mb == 1 ? KXTRUE : KXFALSE, rb == 1 ? KXTRUE : KXFALSE, x, y);
    }

    X11TestClient client;
    DemoDialog dlg;
};

TEST_F(DialogX11Test, DemoDialogMatchesItsReferenceInBothStyles)
{
    const struct {
        int scheme;
        const char *reference;
    } styles[] = {{0, "gui_dialog_plain"}, {1, "gui_dialog_rounded"}};
    for (const auto &style : styles) {
        Draw(style.scheme);
        // The dialog has to fit in the area that is read back, or the comparison would miss part
        // of it.
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), dialogWidth);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), dialogHeight);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, dialogWidth, dialogHeight), KX_TEST_DATA_DIR, style.reference, 8));
        // The dialog's blue background shows inside it and the window's black outside.
        EXPECT_TRUE(
            PixelNear(DrawnPixel(dlg.GetLeftX() + dlg.GetWidth() - 4, dialogHeight - 1 - dlg.GetTopY() - dlg.GetHeight() / 2), Rgba{51, 51, 204, 255}, 2))
            << style.reference;
        EXPECT_TRUE(PixelNear(DrawnPixel(dialogWidth - 2, 1), Rgba{0, 0, 0, 255}, 0));
    }
}

TEST_F(DialogX11Test, MouseClicksOnTheWindowPressTheRightButtons)
{
    // Draw makes the items, so it has to come before any use of the button pointers.
    Draw(0);
    Click(dlg.ok);
    EXPECT_EQ("OK;", dlg.clicks);
    EXPECT_EQ(dlg.ok, dlg.GetFocus());
    Click(dlg.radio[2]);
    EXPECT_EQ(KXTRUE, dlg.radio[2]->GetCheck());
    EXPECT_EQ(KXFALSE, dlg.radio[1]->GetCheck());
    Click(dlg.check);
    // The box was checked when the dialog was made, so one click clears it.
    EXPECT_EQ(KXFALSE, dlg.check->GetCheck());
    Click(dlg.off);  // disabled: not clicked
    Click(dlg.cancel);
    // The missing "Off;" between Check and Cancel shows that the disabled button took no click.
    EXPECT_EQ("OK;R3;Check;Cancel;", dlg.clicks);
    EXPECT_EQ(dlg.cancel, dlg.GetClickedItem());
}

// A chosen text longer than its drop list stops short of the arrow's box in both styles: the
// box and what lies right of the list look as beside a blank text.
TEST_F(DialogX11Test, ADropListsLongTextStopsAtItsArrow)
{
    const char *const longText[] = {"WWWWWWWWWWWWWWWWWWWWWWWW"};
    const char *const blankText[] = {" "};
    for (int scheme = 0; scheme < 2; ++scheme) {
        UseGuiScheme(scheme);
        KxBitmap right[2];
        // Both passes build the same dialog and differ in the text alone, so any difference right
        // of arrowLeft comes from the text.
        for (int k = 0; k < 2; ++k) {
            WzGuiDialog dialog;
            dialog.Initialize();
            dialog.SetTopLeftCorner(8, 8);
            WzGuiDropList *drop = dialog.AddDropList(0, 0, "", 1, k == 0 ? longText : blankText, 4, 6, 12, KXTRUE);
            ASSERT_NE(nullptr, drop);
            drop->Select(0);
            dialog.Fit();
            ClearDrawing(0, 0, 0, 1);
            dialog.Show(nullptr);
            // The arrow's box is square, as wide as the list is high, and sits at the list's right
            // end.
            const int arrowLeft = drop->GetX0() + drop->GetWidth() - drop->GetHeight();
            // The rectangle is given by its lowest row: a list at y 30 with a height of 20 covers
            // rows 190 to 209 from the bottom.
            right[k] = ReadDrawnPixels(arrowLeft, dialogHeight - drop->GetY0() - drop->GetHeight(), dialogWidth - arrowLeft, drop->GetHeight());
        }
        // Not a single pixel may differ, and no tolerance is given.
        EXPECT_EQ(0, CountPixelsBeyond(right[0], right[1], 0)) << "scheme " << scheme;
    }
}

// A check box's label lies inside the box's rectangle in both styles: the dialog's margin
// right of it shows the dialog's background alone.
TEST_F(DialogX11Test, ACheckBoxsLabelStaysInsideIt)
{
    for (int scheme = 0; scheme < 2; ++scheme) {
        UseGuiScheme(scheme);
        WzGuiDialog dialog;
        dialog.Initialize();
        dialog.SetTopLeftCorner(8, 8);
        const WzGuiButton *check = dialog.AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "WWWWWW", KXTRUE);
        ASSERT_NE(nullptr, check);
        dialog.Fit();
        ClearDrawing(0, 0, 0, 1);
        dialog.Show(nullptr);
        const int right = check->GetX0() + check->GetWidth(), margin = dialog.GetLeftX() + dialog.GetWidth() - right;
        // The strip read below is margin - 2 wide, so the margin must exceed 2. The two columns
        // left out are those at the dialog's right edge.
        ASSERT_LT(2, margin);
        const KxBitmap strip = ReadDrawnPixels(right, dialogHeight - check->GetY0() - check->GetHeight(), margin - 2, check->GetHeight());
        // The background is taken two pixels inside the dialog's left edge, at half the check
        // box's height, so the test needs no fixed colour for either scheme.
        const Rgba background = DrawnPixel(dialog.GetLeftX() + 2, dialogHeight - 1 - check->GetY0() - check->GetHeight() / 2);
        int foreign = 0;
        for (int y = 0; y < strip.GetHeight(); ++y) {
            for (int x = 0; x < strip.GetWidth(); ++x) {
                const unsigned char *p = strip.GetRGBAPixelPointer(x, y);
                // Counts the pixels that differ from the background by more than the tolerance of
                // 2. A label running past its box would leave some in the strip.
                foreign += (PixelNear(Rgba{p[0], p[1], p[2], p[3]}, background, 2) ? 0 : 1);
            }
        }
        EXPECT_EQ(0, foreign) << "scheme " << scheme;
    }
}

}  // namespace
