/*
 * Opens a colour dialog from a palette item and checks that its current colour, text boxes,
 * sliders, hue band and brightness bar follow one another. The fixture makes the palette pure red
 * and releases the button on its swatch, which creates the dialog and makes it the owner's modal
 * dialog. Most tests then work on that dialog. When it closes, its colour goes back to the palette
 * and the owner is notified once.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/tests/gui_support.h"
#include "gui/wzguicolordialog.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// One index serves both GetTextBox and GetSlider, so box R and slider R show the same component.
enum { R = 0, G = 1, B = 2, H = 3, S = 4, V = 5 };

class Owner : public WzGuiDialog {
public:
    void OnColorPaletteChange(WzGuiColorPalette *) override { ++changes; }
    int changes = 0;
};

std::string Text(const WzGuiTextBox *box)
{
    KxString text;
    box->GetText(text);
    return text.Txt();
}

std::string Rgb(const KxColor &c)
{
    return std::to_string(c.Ri()) + " " + std::to_string(c.Gi()) + " " + std::to_string(c.Bi());
}

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pal = owner.AddColorPalette(owner.MakeIdent("colour"), 0, nullptr, 255, 0, 0, 1, KXTRUE, KXTRUE);
        int x0, y0, x1, y1;
        pal->GetColorRect(x0, y0, x1, y1);
        pal->LButtonUp(x0 + 1, y0 + 1);  // a release on the swatch opens the dialog
        dlg = pal->GetColorDialog();
    }
    // The text goes in first and the handler is called second, so that the handler finds the new
    // text in the box.
    void Type(int box, const char *text)
    {
        dlg->GetTextBox(box)->SetText(text);
        dlg->OnTextBoxChange(dlg->GetTextBox(box));
    }
    // Positions run from 0 to 1 for each component, hue included, while the boxes show 0 to 255.
    void Slide(int s, double p)
    {
        dlg->GetSlider(s)->SetPosition(p);
        dlg->OnSliderPositionChange(dlg->GetSlider(s), 0.0, 0.0);
    }
    Owner owner;
    WzGuiColorPalette *pal;
    WzGuiColorDialog *dlg;
};

TEST_F(ColorDialogTest, TheSwatchOpensTheDialogOnTheItemsColour)
{
    // Stops the test on null, since the lines below go through dlg.
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(dlg, owner.GetModalDialog());
    EXPECT_EQ("255 0 0", Rgb(dlg->GetCurrentColor()));
    const char *const expected[6] = {"255", "0", "0", "255", "255", "255"};  // the colour library gives pure red the hue 1
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], Text(dlg->GetTextBox(i))) << i;
    }
    EXPECT_DOUBLE_EQ(1.0, dlg->GetSlider(R)->GetPosition());
    EXPECT_DOUBLE_EQ(1.0, dlg->GetSlider(S)->GetPosition());
    for (int k = 0; k < 16; ++k) {
        ASSERT_NE(nullptr, dlg->GetPaletteButton(k)) << k;
    }
    // The sixteen slots lie in two rows: 0 and 7 are at one height, 8 is in the lower row.
    EXPECT_EQ(dlg->GetPaletteButton(0)->GetY0(), dlg->GetPaletteButton(7)->GetY0());
    EXPECT_LT(dlg->GetPaletteButton(0)->GetY0(), dlg->GetPaletteButton(8)->GetY0());
    EXPECT_EQ(320, dlg->GetColorBand()->GetWidth());
    EXPECT_EQ(240, dlg->GetBrightness()->GetHeight());
}

TEST_F(ColorDialogTest, SlidersAndBoxesFollowEachOther)
{
    Slide(R, 0.5);  // 127.5 cut to 127
    EXPECT_EQ("127 0 0", Rgb(dlg->GetCurrentColor()));
    EXPECT_EQ("127", Text(dlg->GetTextBox(R)));
    Type(R, "300");  // beyond 255: the colour and the slider are limited, the box keeps its text
    EXPECT_EQ("255 0 0", Rgb(dlg->GetCurrentColor()));
    EXPECT_DOUBLE_EQ(1.0, dlg->GetSlider(R)->GetPosition());
    EXPECT_EQ("300", Text(dlg->GetTextBox(R)));
    Type(G, "not a number");
    EXPECT_EQ("255 0 0", Rgb(dlg->GetCurrentColor()));
    // 128 / 255 * 6 is 3.012 sixths of the circle. The 0.012 past cyan takes about 3 off green,
    // which leaves 252.
    Type(H, "128");  // hue 128/255 of the circle, just past cyan
    const KxColor c = dlg->GetCurrentColor();
    EXPECT_EQ(0, c.Ri());
    EXPECT_NEAR(252, c.Gi(), 1);
    EXPECT_EQ(255, c.Bi());
    EXPECT_EQ(std::to_string(c.Gi()), Text(dlg->GetTextBox(G)));
    EXPECT_NEAR(128.0 / 255.0, dlg->GetSlider(H)->GetPosition(), 1e-9);
    Slide(V, 0.0);
    EXPECT_EQ("0 0 0", Rgb(dlg->GetCurrentColor()));
    EXPECT_EQ("0", Text(dlg->GetTextBox(B)));
}

TEST_F(ColorDialogTest, TheBandAndTheBarPickHueSaturationAndValue)
{
    ColorDialogTest::Slide(V, 0.0);  // black
    WzGuiColorDialog::ColorBand *band = dlg->GetColorBand();
    // The point picked stands for a hue of 100/320, about 0.31, but black has neither hue nor
    // saturation, and the sliders show what the colour itself gives.
    band->SetMouseState(KXTRUE, KXFALSE, KXFALSE, band->GetX0() + 100, band->GetY0() + 100);
    EXPECT_EQ("0 0 0", Rgb(dlg->GetCurrentColor()));  // black stays black
    EXPECT_DOUBLE_EQ(0.0, dlg->GetSlider(H)->GetPosition());
    EXPECT_DOUBLE_EQ(0.0, dlg->GetSlider(S)->GetPosition());
    WzGuiColorDialog::Brightness *bar = dlg->GetBrightness();
    bar->SetMouseState(KXTRUE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0());  // top row: value 1
    EXPECT_EQ("255 255 255", Rgb(dlg->GetCurrentColor()));
    // Row 120 of 240 gives the value 1 - 120/240 = 0.5, and 127.5 is cut to 127.
    bar->SetMouseState(KXTRUE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0() + 120);  // a grey stays grey
    EXPECT_EQ("127 127 127", Rgb(dlg->GetCurrentColor()));
    EXPECT_EQ("0", Text(dlg->GetTextBox(H)));
    bar->SetMouseState(KXTRUE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0() + 239);  // bottom row: 1/240
    EXPECT_EQ(1, dlg->GetCurrentColor().Ri());                                           // 255 / 240 cut
    // The top row would give 255 if it were taken with the button up, so a red still at 1 shows
    // that the call had no effect. The rows of the bar are 0 to 239, which puts 240 outside.
    bar->SetMouseState(KXFALSE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0());       // button up: nothing
    bar->SetMouseState(KXTRUE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0() + 240);  // below: nothing
    EXPECT_EQ(1, dlg->GetCurrentColor().Ri());

    // The value is raised to 1 before the band is used, because picking there leaves the value
    // alone and red is expected at 255.
    bar->SetMouseState(KXTRUE, KXFALSE, KXFALSE, bar->GetX0() + 3, bar->GetY0());
    band->SetMouseState(KXTRUE, KXFALSE, KXFALSE, band->GetX0() + 319, band->GetY0() + 239);  // the last column: hue 319/320
    EXPECT_NEAR(319.0 / 320.0, dlg->GetCurrentColor().Hd(), 0.01);
    EXPECT_EQ(255, dlg->GetCurrentColor().Ri());
    EXPECT_GT(dlg->GetCurrentColor().Bi(), 0);  // just short of the full circle: red with a little blue
}

TEST_F(ColorDialogTest, SlotButtonsStoreAndCloseHandsTheColourOver)
{
    Slide(G, 1.0);
    // Storing writes the palette's slot at once, but neither closes the dialog nor notifies the
    // owner.
    dlg->OnButtonClick(dlg->GetPaletteButton(3));
    KxColor slot;
    pal->GetPalette(slot, 3);
    EXPECT_EQ("255 255 0", Rgb(slot));
    EXPECT_EQ(dlg, owner.GetModalDialog());  // still open
    EXPECT_EQ(0, owner.changes);
    // The key is given to the owner and takes effect in its modal dialog. The dialog object
    // outlives the close, so its result can still be read.
    owner.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);  // Close's shortcut
    EXPECT_EQ(nullptr, owner.GetModalDialog());
    EXPECT_EQ(1, dlg->GetResult());
    EXPECT_EQ("255 255 0", Rgb(pal->GetColor()));
    EXPECT_EQ(1, owner.changes);

    int x0, y0, x1, y1;
    pal->GetColorRect(x0, y0, x1, y1);
    pal->LButtonUp(x0 + 1, y0 + 1);  // the same dialog again, made anew with the new colour
    EXPECT_EQ(dlg, pal->GetColorDialog());
    EXPECT_EQ("255 255 0", Rgb(dlg->GetCurrentColor()));
}

TEST(ColorDialogKindsTest, SlotButtonsOnlyForAPaletteThatShowsItsSlots)
{
    Owner owner;
    WzGuiColorPalette *noSlots = owner.AddColorPalette(0, 0, nullptr, 1, 2, 3, 1, KXFALSE, KXTRUE);
    WzGuiColorPalette *compact = owner.AddCompactColorPalette(0, 0, "Tint", 4, 5, 6, KXTRUE);
    // On the full form the item's corner lies outside the swatch, so no dialog is made.
    noSlots->LButtonUp(noSlots->GetX0() + 1, noSlots->GetY0() + 1);  // not on the swatch
    EXPECT_EQ(nullptr, noSlots->GetColorDialog());
    compact->LButtonUp(compact->GetX0() + 1, compact->GetY0() + 1);  // anywhere on a compact item, its label too
    ASSERT_NE(nullptr, compact->GetColorDialog());
    EXPECT_EQ("4 5 6", Rgb(compact->GetColorDialog()->GetCurrentColor()));
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(nullptr, compact->GetColorDialog()->GetPaletteButton(k));
    }
    owner.DetachModalDialog();

    WzGuiColorDialog *alone = WzGuiColorDialog::Create();
    // A dialog can be made without a palette. It then has no slot buttons and nothing to hand its
    // colour to when it closes.
    alone->Make(nullptr);
    alone->SetCurrentColor(KxColor(0.0, 1.0, 0.0));
    alone->OnButtonClick(alone->GetCloseButton());  // no palette: only closes
    EXPECT_EQ(KXTRUE, alone->GetEndModal());
    EXPECT_EQ(nullptr, alone->GetPaletteButton(0));
    WzGuiColorDialog::Delete(alone);
    WzGuiColorDialog::Delete(nullptr);
}

TEST_F(ColorDialogTest, TheBandIsTwentyByTenQuadrilateralsAndTheBarTenBands)
{
    // The recorder is not passed to Draw, so it has to exist before the first call. The bar is
    // drawn second, which makes the last recorded call the bar's top band.
    RecordingDrawing out;
    dlg->GetColorBand()->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    dlg->GetBrightness()->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    int quads = 0;
    for (const RecordedDrawing &c : out.calls) {
        quads += (c.op == "Gradation" && c.col.size() == 4) ? 1 : 0;
    }
    EXPECT_EQ(200 + 10, quads);
    const RecordedDrawing &lastBand = out.calls[out.calls.size() - 1];
    EXPECT_EQ(255, lastBand.col[2].Ri());  // the top band's upper corners are white
    // 0.9 * 255 is 229.5, cut to 229.
    EXPECT_EQ(229, lastBand.col[0].Ri());  // its lower ones grey 0.9
}

}  // namespace
