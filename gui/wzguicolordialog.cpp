/*
 * Edits one colour through several linked controls and hands it back to a palette item.
 * currentColor is the shared state: a click, a moved slider or a changed text box sets it first,
 * and the update methods then bring the other controls into line. Some updates read the sliders to
 * fill the boxes and others read the boxes to place the sliders, so each handler depends on the
 * order of its calls. The controls exist only after Make; before that the update methods find null
 * pointers and skip them.
 */
#include "gui/wzguicolordialog.h"

#include <cstdlib>

#include "gui/wzguicolorpalette.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"

namespace {

// These indices order textBox and slider, and the update loops rely on R to B and H to V being
// consecutive.
enum { R = 0, G = 1, B = 2, H = 3, S = 4, V = 5 };

double Unit(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// A text box's number as strtod reads its text (0 when it has none), over 255, within 0 to 1.
double BoxUnit(const WzGuiTextBox *box)
{
    if (box == nullptr) {
        return 0.0;
    }
    KxString text;
    box->GetText(text);
    // A box reading 128 gives about 0.502, 300 gives 1 and -5 gives 0.
    return Unit(strtod(text.Txt(), nullptr) / 255.0);
}

KxColor Hsv(double h, double s, double v)
{
    KxColor col;
    col.SetDoubleHSV(h, s, v);
    return col;
}

}  // namespace

void WzGuiColorDialog::CurrentColor::Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const
{
    if (color != nullptr) {
        WzGuiDrawing().DrawRect(x0, y0, x0 + wid, y0 + hei, *color, KXTRUE);
    }
}

// 20 columns of hue by 10 rows of saturation, each a quadrilateral with its corners'
// colours, over a blue ground.
void WzGuiColorDialog::ColorBand::Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    out.DrawRect(x0, y0, x0 + wid, y0 + hei, KxBlue(), KXTRUE);
    for (int d = 0; d < 100; d += 5) {
        for (int i = 0; i < 100; i += 10) {
            // Both edges come from the full width in whole numbers, so neighbouring cells share an
            // edge whatever the rounding. With wid = 330, the first column ends at 330 * 5 / 100 =
            // 16, just where the second one starts.
            const double left = x0 + d * wid / 100, right = x0 + (d + 5) * wid / 100;
            const double top = y0 + i * hei / 100, bottom = y0 + (i + 10) * hei / 100;
            const double xy[8] = {left, top, right, top, right, bottom, left, bottom};
            // The colours follow the corner order of xy: top left, top right, bottom right, bottom
            // left. Value is fixed at 1, so the band looks the same however dark the current
            // colour is.
            const KxColor col[4] = {Hsv(d / 100.0, i / 100.0, 1.0), Hsv((d + 5) / 100.0, i / 100.0, 1.0), Hsv((d + 5) / 100.0, (i + 10) / 100.0, 1.0),
                                    Hsv(d / 100.0, (i + 10) / 100.0, 1.0)};
            out.DrawGradationPolygon(4, xy, col);
        }
    }
}

void WzGuiColorDialog::ColorBand::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    const int px = mx - x0, py = my - y0;
    // The range is half open, so the pick gets px from 0 to wid - 1. Dragging off the band with
    // the button held leaves the last colour picked.
    if (lb == KXTRUE && dialog != nullptr && 0 <= px && px < wid && 0 <= py && py < hei) {
        dialog->PickFromBand(px, py);
    }
}

// Ten grey bands, black at the bottom to white at the top.
void WzGuiColorDialog::Brightness::Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    for (int i = 0; i < 100; i += 10) {
        // Heights are measured upwards from the bottom edge. With hei = 240, the first band spans
        // the lowest 24 pixels and runs from grey 0 to grey 0.1.
        const double lower = (y0 + hei) - i * hei / 100, upper = (y0 + hei) - (i + 10) * hei / 100;
        const double xy[8] = {(double)x0, lower, (double)x0 + wid, lower, (double)x0 + wid, upper, (double)x0, upper};
        const KxColor col[4] = {KxGrayScale(i / 100.0), KxGrayScale(i / 100.0), KxGrayScale((i + 10) / 100.0), KxGrayScale((i + 10) / 100.0)};
        out.DrawGradationPolygon(4, xy, col);
    }
}

void WzGuiColorDialog::Brightness::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    const int px = mx - x0, py = my - y0;
    if (lb == KXTRUE && dialog != nullptr && 0 <= px && px < wid && 0 <= py && py < hei) {
        dialog->PickFromBrightness(px, py);
    }
}

WzGuiColorDialog::WzGuiColorDialog() : palette(nullptr), closeBtn(nullptr)
{
    currentColor.SetIntRGB(255, 255, 255);
    // The three custom items are made once here and live as long as the dialog; each Make adds the
    // same objects again. The swatch holds the address of currentColor, so it shows later changes
    // without being told.
    currentColorItem = new CurrentColor;
    currentColorItem->color = &currentColor;
    colorBand = new ColorBand;
    colorBand->dialog = this;
    brightness = new Brightness;
    brightness->dialog = this;
    for (int i = 0; i < 6; ++i) {
        textBox[i] = nullptr;
        slider[i] = nullptr;
    }
    for (int k = 0; k < 16; ++k) {
        paletteBtn[k] = nullptr;
    }
}

// The items are removed first, so that nothing points to the custom items afterwards.
WzGuiColorDialog::~WzGuiColorDialog()
{
    RemoveAllItem();
    delete currentColorItem;
    delete colorBand;
    delete brightness;
}

WzGuiColorDialog *WzGuiColorDialog::Create(void)
{
    return new WzGuiColorDialog;
}

void WzGuiColorDialog::Delete(WzGuiColorDialog *dialog)
{
    delete dialog;
}

void WzGuiColorDialog::Make(WzGuiColorPalette *forPalette)
{
    palette = forPalette;
    Initialize();
    closeBtn = AddTextButton(0, WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "Close", KXTRUE);
    AddCustomControl(0, 0, brightness, 32, 240, KXTRUE);
    AddCustomControl(0, 0, colorBand, 320, 240, KXFALSE);
    AddCustomControl(0, 0, currentColorItem, 64, 64, KXFALSE);
    static const char *const boxLabel[6] = {"R:", "G:", "B:", "H:", "S:", "V:"};
    // Layout order differs from index order: hue, saturation and value are placed first, while the
    // arrays stay indexed R, G, B, H, S, V.
    static const int boxOrder[6] = {H, S, V, R, G, B};
    for (int k = 0; k < 6; ++k) {
        const int i = boxOrder[k];
        textBox[i] = AddTextBox(0, 0, WzGuiTextBox::HORIZONTAL, boxLabel[i], "", 4, k == 0 ? KXTRUE : KXFALSE);
    }
    for (int k = 0; k < 6; ++k) {
        const int i = boxOrder[k];
        AddStaticText(0, 0, boxLabel[i], KXTRUE);
        slider[i] = AddHorizontalSlider(0, 0, 40, 0.0, 1.0, KXFALSE);
    }
    // Reset on every Make, so that no button pointer from an earlier build is left when this
    // palette item shows no slots.
    for (int k = 0; k < 16; ++k) {
        paletteBtn[k] = nullptr;
    }
    if (palette != nullptr && palette->HasColorButton() == KXTRUE) {
        for (int k = 0; k < 16; ++k) {
            KxString text;
            text.Printf("Set C%d", k);
            // New lines at 0 and 8 set the buttons in two rows of eight.
            paletteBtn[k] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, text.Txt(), (k == 0 || k == 8) ? KXTRUE : KXFALSE);
        }
    }
    Fit();
}

// Needs Make to have run if the controls are to show the colour. The sliders are set before the
// boxes, because UpdateTextBoxFromSlider reads its numbers from them.
void WzGuiColorDialog::SetCurrentColor(const KxColor &col)
{
    currentColor.SetIntRGB(col.Ri(), col.Gi(), col.Bi());
    UpdateRGBSliderFromCurrentColor();
    UpdateHSVSliderFromCurrentColor();
    UpdateTextBoxFromSlider();
    SetNeedRedraw(KXTRUE);
}

void WzGuiColorDialog::UpdateRGBSliderFromCurrentColor(void)
{
    const double v[3] = {currentColor.Ri() / 255.0, currentColor.Gi() / 255.0, currentColor.Bi() / 255.0};
    for (int i = R; i <= B; ++i) {
        if (slider[i] != nullptr) {
            slider[i]->SetPosition(v[i]);
        }
    }
}

void WzGuiColorDialog::UpdateHSVSliderFromCurrentColor(void)
{
    const double v[3] = {currentColor.Hd(), currentColor.Sd(), currentColor.Vd()};
    for (int i = H; i <= V; ++i) {
        if (slider[i] != nullptr) {
            slider[i]->SetPosition(v[i - H]);
        }
    }
}

void WzGuiColorDialog::UpdateTextBoxFromSlider(void) const
{
    for (int i = 0; i < 6; ++i) {
        if (textBox[i] != nullptr && slider[i] != nullptr) {
            // The cast cuts off the fraction: a slider at 0.5 gives 127.5 and shows 127.
            textBox[i]->SetInteger((int)(255.0 * slider[i]->GetPosition()));
        }
    }
}

void WzGuiColorDialog::UpdateRGBTextFromCurrentColor(void)
{
    const int v[3] = {currentColor.Ri(), currentColor.Gi(), currentColor.Bi()};
    for (int i = R; i <= B; ++i) {
        if (textBox[i] != nullptr) {
            textBox[i]->SetInteger(v[i]);
        }
    }
}

void WzGuiColorDialog::UpdateHSVTextFromCurrentColor(void)
{
    const int v[3] = {currentColor.Hi(), currentColor.Si(), currentColor.Vi()};
    for (int i = H; i <= V; ++i) {
        if (textBox[i] != nullptr) {
            textBox[i]->SetInteger(v[i - H]);
        }
    }
}

// Reads all six boxes, so the ones that were not edited must already hold their new numbers when
// this is called.
void WzGuiColorDialog::UpdateSliderFromText(void)
{
    for (int i = 0; i < 6; ++i) {
        if (slider[i] != nullptr) {
            slider[i]->SetPosition(BoxUnit(textBox[i]));
        }
    }
}

KxColor WzGuiColorDialog::CaptureRGBSlider(void) const
{
    // Testing one slider is enough, as Make fills all six together. Without sliders the colour
    // stays as it is.
    if (slider[R] == nullptr) {
        return currentColor;
    }
    return KxColor(slider[R]->GetPosition(), slider[G]->GetPosition(), slider[B]->GetPosition());
}

KxColor WzGuiColorDialog::CaptureHSVSlider(void) const
{
    if (slider[H] == nullptr) {
        return currentColor;
    }
    return Hsv(slider[H]->GetPosition(), slider[S]->GetPosition(), slider[V]->GetPosition());
}

KxColor WzGuiColorDialog::CaptureRGBText(void) const
{
    return KxColor(BoxUnit(textBox[R]), BoxUnit(textBox[G]), BoxUnit(textBox[B]));
}

KxColor WzGuiColorDialog::CaptureHSVText(void) const
{
    return Hsv(BoxUnit(textBox[H]), BoxUnit(textBox[S]), BoxUnit(textBox[V]));
}

void WzGuiColorDialog::PickFromBand(int px, int py)
{
    // Value is carried over, since the band offers only the other two. On a band of 320 by 240, px
    // = 160 and py = 60 give hue 0.5 and saturation 0.25.
    currentColor = Hsv((double)px / colorBand->GetWidth(), (double)py / colorBand->GetHeight(), currentColor.Vd());
    AfterPick();
}

void WzGuiColorDialog::PickFromBrightness(int px, int py)
{
    (void)px;
    // The top row gives value 1 and py = 60 of 240 gives 0.75. The lowest row, py = 239, gives
    // about 0.004, so a click does not quite reach 0.
    currentColor = Hsv(currentColor.Hd(), currentColor.Sd(), 1.0 - (double)py / brightness->GetHeight());
    AfterPick();
}

void WzGuiColorDialog::AfterPick(void)
{
    UpdateRGBSliderFromCurrentColor();
    UpdateHSVSliderFromCurrentColor();
    UpdateTextBoxFromSlider();
    SetNeedRedraw(KXTRUE);
}

// Close hands the colour to the palette item (there is no cancel); a slot button stores it
// in its slot and leaves the dialog open.
void WzGuiColorDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == closeBtn) {
        if (palette != nullptr) {
            // The colour must be in the palette item before the notification, because the owner's
            // handler is given just the item and reads the colour from there.
            palette->SetColor(currentColor);
            palette->InvokeOnColorPaletteChange();
        }
        CloseModalDialog(1);
        return;
    }
    if (palette == nullptr) {
        return;
    }
    for (int k = 0; k < 16; ++k) {
        // Unused slots are null, so a null btn has to be ruled out or it would match the first of
        // them.
        if (btn != nullptr && btn == paletteBtn[k]) {
            palette->SetPalette(k, currentColor);
            return;
        }
    }
}

void WzGuiColorDialog::OnSliderPositionChange(WzGuiSlider *moved, const double &, const double &)
{
    if (moved == nullptr) {
        return;
    }
    if (moved == slider[R] || moved == slider[G] || moved == slider[B]) {
        // The three sliders of the moved group are read but not written back, so the one being
        // dragged is not shifted by rounding. The other three follow from the colour, and the
        // boxes come last because they copy the sliders.
        currentColor = CaptureRGBSlider();
        UpdateHSVSliderFromCurrentColor();
        UpdateTextBoxFromSlider();
    } else if (moved == slider[H] || moved == slider[S] || moved == slider[V]) {
        currentColor = CaptureHSVSlider();
        UpdateRGBSliderFromCurrentColor();
        UpdateTextBoxFromSlider();
    }
}

// A box whose number lies outside 0 to 255 keeps its text; only the colour and the sliders
// are limited.
void WzGuiColorDialog::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box == nullptr) {
        return;
    }
    if (box == textBox[R] || box == textBox[G] || box == textBox[B]) {
        currentColor = CaptureRGBText();
        // The edited box is not rewritten, which would disturb the user's typing. The other
        // group's boxes must be filled before UpdateSliderFromText, or its sliders would be placed
        // from their old numbers.
        UpdateHSVTextFromCurrentColor();
        UpdateSliderFromText();
    } else if (box == textBox[H] || box == textBox[S] || box == textBox[V]) {
        currentColor = CaptureHSVText();
        UpdateRGBTextFromCurrentColor();
        UpdateSliderFromText();
    }
}
