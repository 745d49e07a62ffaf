/*
 * Implements a dialog item that shows and edits a colour as three numbers, a swatch and a band of
 * 16 stored colours, together with its text file format and the dialog methods that create it. The
 * current colour and the entries are kept as raw ints, which may lie outside 0 to 255; the colour
 * getters limit them, while saving and the number display use them unchanged. Drawing and mouse
 * handling share the same rectangle methods, so what is seen and what can be clicked stay
 * together. Edits by arrow, cell or key end in Notify, which tells the owner dialog.
 */
#include "gui/wzguicolorpalette.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/kxprintf.h"
#include "gui/wzguicolordialog.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"
#include "shell/kxshellfilereader.h"

namespace {

int Max(int a, int b)
{
    return a > b ? a : b;
}

// A word read the way strtol reads it in base 10 (no digits give 0); false when the
// number does not fit an int.
bool ReadInt(const char *word, int &value)
{
    // strtol sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // reject a good number. Text after the digits is ignored: 12abc reads as 12.
    errno = 0;
    const long v = strtol(word, nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    value = (int)v;
    return true;
}

}  // namespace

// colorDialog must be null before Initialize runs, because Initialize deletes whatever it points
// to.
WzGuiColorPalette::WzGuiColorPalette() : colorDialog(nullptr)
{
    itemType = WZGUIITEMTYPE_COLORPALETTE;
    Initialize(nullptr);
}

WzGuiColorPalette::~WzGuiColorPalette()
{
    WzGuiColorDialog::Delete(colorDialog);
}

// Entry i: level 255 for i < 8, 127 from 8 on; red from bit 1, green from bit 2, blue
// from bit 0.
void WzGuiColorPalette::Initialize(WzGuiDialog *newOwner)
{
    owner = newOwner;
    rgb[0] = rgb[1] = rgb[2] = 255;
    for (int i = 0; i < 16; ++i) {
        // Entry 3 has bits 0 and 1 set and becomes 255, 0, 255; entry 12 is 8 + 4 and becomes 0,
        // 127, 0. Entries 0 and 8 are both black.
        const int level = (i < 8 ? 255 : 127);
        palette[i][0] = ((i & 2) != 0 ? level : 0);
        palette[i][1] = ((i & 4) != 0 ? level : 0);
        palette[i][2] = ((i & 1) != 0 ? level : 0);
    }
    componentStep = 1;
    focusComponent = 0;
    nextRepeatClock = 0;
    for (int i = 0; i < 3; ++i) {
        arrowHighlight[i][0] = KXFALSE;
        arrowHighlight[i][1] = KXFALSE;
    }
    hasComponentBar = KXTRUE;
    hasColorButton = KXTRUE;
    // The kept dialog goes as well; the next click that opens one makes a new one.
    WzGuiColorDialog::Delete(colorDialog);
    colorDialog = nullptr;
}

void WzGuiColorPalette::SetColor(const KxColor &col)
{
    col.GetIntRGB(rgb[0], rgb[1], rgb[2]);
}

KxColor WzGuiColorPalette::GetColor(void) const
{
    KxColor col;
    // Limits the copy only. A component of 300 read from a file yields 255 here, while rgb still
    // holds 300 for GetComponents and SaveFile.
    col.SetIntRGB(std::clamp(rgb[0], 0, 255), std::clamp(rgb[1], 0, 255), std::clamp(rgb[2], 0, 255));
    return col;
}

const KxColor &WzGuiColorPalette::GetColor(KxColor &col) const
{
    col = GetColor();
    return col;
}

void WzGuiColorPalette::SetPalette(int index, const KxColor &col)
{
    if (0 <= index && index < 16) {
        col.GetIntRGB(palette[index][0], palette[index][1], palette[index][2]);
    }
}

const KxColor &WzGuiColorPalette::GetPalette(KxColor &col, int index) const
{
    if (0 <= index && index < 16) {
        col.SetIntRGB(std::clamp(palette[index][0], 0, 255), std::clamp(palette[index][1], 0, 255), std::clamp(palette[index][2], 0, 255));
    } else {
        // An index outside the table gives white here, whereas GetPaletteComponents leaves its
        // output untouched.
        col = KxWhite();
    }
    return col;
}

void WzGuiColorPalette::GetComponents(int rgbOut[3]) const
{
    rgbOut[0] = rgb[0];
    rgbOut[1] = rgb[1];
    rgbOut[2] = rgb[2];
}

void WzGuiColorPalette::GetPaletteComponents(int entry[3], int index) const
{
    if (0 <= index && index < 16) {
        entry[0] = palette[index][0];
        entry[1] = palette[index][1];
        entry[2] = palette[index][2];
    }
}

void WzGuiColorPalette::InvokeOnColorPaletteChange(void)
{
    Notify();
}

// Shared by every edit that has to reach the owner. An item without an owner changes silently.
void WzGuiColorPalette::Notify(void)
{
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
        owner->OnColorPaletteChange(this);
    }
}

// Up: min(value + step, 255); down: max(value - step, 0), in 64 bits, so that a value read
// from a file near the int limits cannot overflow.
void WzGuiColorPalette::Step(int component, bool up)
{
    const long long v = rgb[component];
    const long long stepped = (up ? v + componentStep : v - componentStep);
    // With a step of 10, 250 goes up to 255 and 5 goes down to 0. The limit holds just in the
    // direction of the step, so a raw 300 goes down to 290 and is still above 255.
    rgb[component] = (int)(up ? (stepped < 255 ? stepped : 255) : (stepped > 0 ? stepped : 0));
}

int WzGuiColorPalette::ComponentRowTop(void) const
{
    const int lh = picture.GetHeight();
    // The label, when there is one, pushes the row down by its height and another half space. With
    // defVSpaceUnit = 10, the row starts at y0 + 5 without a label and at y0 + 26 with one 16
    // high.
    return y0 + defVSpaceUnit / 2 + (lh > 0 ? lh + defVSpaceUnit / 2 : 0);
}

void WzGuiColorPalette::GetComponentRect(int &rx0, int &ry0, int &rx1, int &ry1, int component) const
{
    // A field that does not exist gets an empty rectangle at the item's corner.
    if (hasComponentBar != KXTRUE || component < 0 || 2 < component) {
        rx0 = rx1 = x0;
        ry0 = ry1 = y0;
        return;
    }
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    // With cw = 8 and both spacings 10, a field is 50 wide and the next starts 60 further on:
    // component 2 runs from x0 + 130 to x0 + 180. SetUpColorPalette repeats this pitch for the
    // item's width, so the two must change together.
    rx0 = x0 + defHSpaceUnit + component * (5 * cw + defHAnnotation + defHSpaceUnit);
    rx1 = rx0 + 5 * cw + defHAnnotation;
    ry0 = ComponentRowTop();
    ry1 = ry0 + 2 * defHAnnotation;
}

void WzGuiColorPalette::GetRedRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    GetComponentRect(rx0, ry0, rx1, ry1, 0);
}

void WzGuiColorPalette::GetGreenRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    GetComponentRect(rx0, ry0, rx1, ry1, 1);
}

void WzGuiColorPalette::GetBlueRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    GetComponentRect(rx0, ry0, rx1, ry1, 2);
}

void WzGuiColorPalette::GetColorRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    // Without a label and fields, the swatch fills the item with a margin of 6 on each side; the 7
    // arises because the last pixel is at x0 + wid - 1.
    if (hasComponentBar != KXTRUE && picture.GetHeight() == 0) {
        rx0 = x0 + 6;
        ry0 = y0 + 6;
        rx1 = x0 + wid - 7;
        ry1 = y0 + hei - 7;
        return;
    }
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    // The swatch stands where a fourth field would begin, or at the left margin when there are no
    // fields.
    rx0 = x0 + defHSpaceUnit + (hasComponentBar == KXTRUE ? 3 * (5 * cw + defHAnnotation + defHSpaceUnit) : 0);
    rx1 = rx0 + 3 * cw;
    ry0 = ComponentRowTop();
    ry1 = ry0 + 2 * defHAnnotation;
}

void WzGuiColorPalette::GetPaletteRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    rx0 = x0 + defHSpaceUnit;
    rx1 = x0 + wid - defHSpaceUnit;
    // Directly below the component row, half a space apart. The row's height is counted here even
    // if its fields are hidden.
    ry0 = ComponentRowTop() + defVSpaceUnit / 2 + 2 * defHAnnotation;
    ry1 = ry0 + 2 * defHAnnotation;
}

KXBOOL WzGuiColorPalette::OnArrow(int component, int mx, int my, KXBOOL &up, KXBOOL &down) const
{
    int fx0, fy0, fx1, fy1;
    GetComponentRect(fx0, fy0, fx1, fy1, component);
    return IsInRightSideArrow(up, down, mx, my, fx0, fy0, fx1, fy1);
}

// Arrows step (and notify, also when the value stays at its limit); a cell of the band
// copies its colour.
void WzGuiColorPalette::LButtonDown(int mx, int my)
{
    if (hasComponentBar == KXTRUE) {
        for (int i = 0; i < 3; ++i) {
            KXBOOL up, down;
            if (OnArrow(i, mx, my, up, down) == KXTRUE) {
                focusComponent = i;
                // The first repeat waits 400 clock units, longer than the 100 between later ones
                // in SetMouseState, so a short click makes one step.
                nextRepeatClock = (unsigned int)WzGuiClock() + 400;
                Step(i, up == KXTRUE);
                Notify();
            }
        }
    }
    if (hasColorButton == KXTRUE) {
        int bx0, by0, bx1, by1;
        GetPaletteRect(bx0, by0, bx1, by1);
        const int W = bx1 - bx0, H = by1 - by0;
        if (W > 0 && H > 0 && bx0 <= mx && mx < bx1 && by0 <= my && my < by1) {
            // Column plus eight times the row; the division by H must come before the 8 to give a
            // whole row. With W = 160 and H = 20, a click 45 across and 12 down gives 360 / 160 =
            // 2 and 24 / 20 = 1, so k = 10.
            const int k = ((mx - bx0) * 8) / W + ((my - by0) * 2) / H * 8;
            if (0 <= k && k < 16) {
                // Copied raw, so a stored component outside 0 to 255 stays so in the current
                // colour.
                rgb[0] = palette[k][0];
                rgb[1] = palette[k][1];
                rgb[2] = palette[k][2];
                Notify();
            }
        }
    }
}

// The colour dialog is made once and kept; each opening builds it for this item with its
// colour and attaches it as the owner's modal dialog.
void WzGuiColorPalette::LButtonUp(int mx, int my)
{
    // An item with neither fields nor band opens the dialog from anywhere on it, label included;
    // otherwise only the swatch does.
    int tx0 = x0, ty0 = y0, tx1 = x0 + wid, ty1 = y0 + hei;
    if (hasComponentBar == KXTRUE || hasColorButton == KXTRUE) {
        GetColorRect(tx0, ty0, tx1, ty1);
    }
    if (owner == nullptr || mx < tx0 || tx1 <= mx || my < ty0 || ty1 <= my) {
        return;
    }
    if (colorDialog == nullptr) {
        colorDialog = WzGuiColorDialog::Create();
    }
    // Make has to come before SetCurrentColor, since it creates the sliders and boxes that the
    // colour is written to.
    colorDialog->Make(this);
    colorDialog->SetCurrentColor(GetColor());
    owner->AttachModalDialog(colorDialog);
    owner->SetNeedRedraw(KXTRUE);
}

// A held arrow steps again once its due time has passed, at most once per call.
void WzGuiColorPalette::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    if (hasComponentBar != KXTRUE) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        KXBOOL up, down;
        if (OnArrow(i, mx, my, up, down) != KXTRUE) {
            arrowHighlight[i][0] = KXFALSE;
            arrowHighlight[i][1] = KXFALSE;
            continue;
        }
        arrowHighlight[i][0] = up;
        arrowHighlight[i][1] = down;
        const unsigned int now = (unsigned int)WzGuiClock();
        // After a press at clock 1000 the due time is 1400. A call at 1450 steps and sets 1550, so
        // one at 1500 does nothing. Long gaps between calls are not made up for.
        if (lb == KXTRUE && nextRepeatClock < now) {
            Step(i, up == KXTRUE);
            Notify();
            nextRepeatClock = now + 100;
        }
    }
}

KXBOOL WzGuiColorPalette::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    switch (key) {
    case WZKEY_UP:
    case WZKEY_DOWN:
        if (focusComponent < 0 || 2 < focusComponent) {
            return KXFALSE;
        }
        Step(focusComponent, key == WZKEY_UP);
        Notify();
        return KXTRUE;
    case WZKEY_LEFT:
    case WZKEY_RIGHT:
        // Adding 2 modulo 3 goes one back without a negative number: left from 0 leads to 2, and
        // right from 2 leads to 0.
        focusComponent = (focusComponent + (key == WZKEY_LEFT ? 2 : 1)) % 3;
        if (owner != nullptr) {
            owner->SetNeedRedraw(KXTRUE);
        }
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

void WzGuiColorPalette::Draw(KXBOOL isFocus, KXBOOL, const KxColor &bgCol, const KxColor &fgCol, const KxColor &, const KxColor &,
                             const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    if (scheme == 1) {
        // Room for 28 corner points plus one more pair: the outline is drawn as an open strip, so
        // the first point is repeated at the end to close it.
        double xy[58];
        WzGetRoundRectCoord(xy, x0, y0, x0 + wid - 1, y0 + hei - 1, 0.0, (hei < 0 ? -hei : hei) * 0.25, nullptr);
        out.DrawPolygon(28, xy, bgCol);
        xy[56] = xy[0];
        xy[57] = xy[1];
        out.DrawLineStrip(29, xy, fgCol);
    } else {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, KXTRUE);
        DrawRect(isFocus, fgCol);
    }
    if (picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        out.DrawBmpArray(picture, x0 + cw, y0 + ch / 2);
    }
    int sx0, sy0, sx1, sy1;
    GetColorRect(sx0, sy0, sx1, sy1);
    if (scheme == 1) {
        WzGuiDrawRoundRect(sx0, sy0, sx1, sy1, GetColor(), 0.0, (sy1 - sy0 + 1 < 0 ? -(sy1 - sy0 + 1) : sy1 - sy0 + 1) * 0.25, nullptr);
    } else {
        out.DrawRect(sx0, sy0, sx1, sy1, GetColor(), KXTRUE);
    }
    if (hasComponentBar == KXTRUE) {
        static const char letter[3] = {'R', 'G', 'B'};
        for (int i = 0; i < 3; ++i) {
            int fx0, fy0, fx1, fy1;
            GetComponentRect(fx0, fy0, fx1, fy1, i);
            char text[32];
            // Shows the raw component, so 300 appears as such beside a swatch drawn with 255. The
            // longest int gives 13 characters, well within the buffer.
            snprintf(text, sizeof(text), "%c:%03d", letter[i], rgb[i]);
            KxBitmap bmp;
            WzGuiBitmapType shown;
            if (RenderAsciiString(bmp, text, fgCol, bgCol) == KXOK && shown.SetBitmap(bmp) == KXOK) {
                out.DrawBmpArray(shown, fx0, (fy0 + fy1) / 2 - shown.GetHeight() / 2);
            }
            DrawRightSideArrow(fx0, fy0, fx1, fy1, arrowHighlight[i][0], arrowHighlight[i][1], frameCol, fgCol, fgCol);
            if (isFocus == KXTRUE && i == focusComponent) {
                out.DrawRect(fx0 - 2, fy0 - 2, fx1 + 2, fy1 + 2, fgCol, KXFALSE);
            }
        }
    }
    if (hasColorButton == KXTRUE) {
        int bx0, by0, bx1, by1;
        GetPaletteRect(bx0, by0, bx1, by1);
        const int W = bx1 - bx0, H = by1 - by0;
        for (int k = 0; k < 16; ++k) {
            const int c = k % 8, r = k / 8;
            KxColor col;
            GetPalette(col, k);
            // Each edge is computed from the whole band, so cells meet without gaps and the last
            // ends exactly at the band's edge. With W = 100, the first two cells span 0 to 12 and
            // 12 to 25. LButtonDown divides the band in the same way.
            out.DrawRect(bx0 + (c * W) / 8, by0 + (r * H) / 2, bx0 + ((c + 1) * W) / 8, by0 + ((r + 1) * H) / 2, col, KXTRUE);
        }
    }
    // The mask comes last because it has to cover everything drawn above.
    if (enabled != KXTRUE) {
        out.DrawMask(fgCol, bgCol, x0, y0, wid, hei);
    }
}

KXRESULT WzGuiColorPalette::SaveFile(KxTextOutputStream &out) const
{
    // Writes the form that Load reads, one S line and 16 C lines, with raw values so that nothing
    // is lost on the way. After a failed line the others are still tried, and the error is kept
    // for the result.
    KXRESULT result = out.Printf("S %d %d %d\n", rgb[0], rgb[1], rgb[2]);
    for (int i = 0; i < 16; ++i) {
        if (out.Printf("C%02d %d %d %d\n", i, palette[i][0], palette[i][1], palette[i][2]) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

KXRESULT WzGuiColorPalette::SaveFile(const char *fileName) const
{
    return KxWriteShellTextFile(fileName, [this](KxTextOutputStream &out) { return SaveFile(out); });
}

KXRESULT WzGuiColorPalette::LoadFile(KxTextInputStream &in)
{
    return Load(in, nullptr);
}

KXRESULT WzGuiColorPalette::LoadFile(const char *fileName)
{
    // Every line the reader cannot use is reported and skipped: an opened file always loads.
    return KxReadShellTextFile(fileName, [this, fileName](KxTextInputStream &in) {
        // Load's answer is not needed; an error can come only from KxReadShellTextFile itself,
        // such as a file that does not open.
        Load(in, fileName);
        return KXOK;
    });
}

// Words at blanks, tabs and commas. A line whose first word begins with S sets the current
// colour, with C (followed by the index 0 to 15) a palette entry, from the next three words;
// other lines and lines with fewer than four words are skipped. A value that does not fit
// an int, or an index outside 0 to 15, skips the line with a message; values outside 0 to
// 255 are kept as read.
KXRESULT WzGuiColorPalette::Load(KxTextInputStream &in, const char *fileName)
{
    const char *const where = (fileName != nullptr ? fileName : "palette");
    KxString line;
    KxArray<KxString> words;
    for (long lineNumber = 1; in.Gets(line) != nullptr; ++lineNumber) {
        if (line.Arguments(words, " \t", ",") != KXOK || words.GetN() < 4) {
            continue;
        }
        const char kind = words[0][0];
        if (kind != 'S' && kind != 'C') {
            continue;
        }
        // The three numbers are gathered here first, so a line rejected further down leaves the
        // old colour whole instead of half replaced.
        int value[3];
        bool fits = true;
        for (int i = 0; i < 3; ++i) {
            fits = fits && ReadInt(words[i + 1].Txt(), value[i]);
        }
        if (!fits) {
            KxErrOut("%s line %ld: a colour value out of range; line skipped\n", where, lineNumber);
            continue;
        }
        int *target = rgb;
        if (kind == 'C') {
            int index = -1;
            // Base 10 makes C05 entry 5 despite the leading zero. A first word without digits
            // after the C counts as index 0.
            if (!ReadInt(words[0].Txt() + 1, index) || index < 0 || 15 < index) {
                KxErrOut("%s line %ld: palette index %s not 0 to 15; line skipped\n", where, lineNumber, words[0].Txt() + 1);
                continue;
            }
            target = palette[index];
        }
        target[0] = value[0];
        target[1] = value[1];
        target[2] = value[2];
    }
    return KXOK;
}

// The full form: three component fields and the swatch in a row, the band of cells below
// when colorButtons is set; the compact form: the label and the swatch.
WzGuiColorPalette *WzGuiDialog::AddColorPalette(int id, int key, const char *label, int r, int g, int b, int componentStep, KXBOOL colorButtons, KXBOOL newLine)
{
    return SetUpColorPalette(id, key, label, r, g, b, componentStep, KXTRUE, colorButtons, newLine);
}

WzGuiColorPalette *WzGuiDialog::AddCompactColorPalette(int id, int key, const char *label, int r, int g, int b, KXBOOL newLine)
{
    // A step of 0 is passed because this form has no arrows to use it.
    return SetUpColorPalette(id, key, label, r, g, b, 0, KXFALSE, KXFALSE, newLine);
}

WzGuiColorPalette *WzGuiDialog::SetUpColorPalette(int id, int key, const char *label, int r, int g, int b, int componentStep, KXBOOL componentBar,
                                                  KXBOOL colorButtons, KXBOOL newLine)
{
    KxListItem<WzGuiColorPalette> *item = colorPaletteStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzGuiColorPalette *const pal = &item->value;
    // The base class part is initialised by a qualified call, as the palette's own Initialize does
    // not do it. That one turns both flags on and sets the colour to white, so flags, colour and
    // step have to be assigned after it.
    pal->WzGuiDialogItem::Initialize(this);
    pal->Initialize(this);
    pal->hasComponentBar = componentBar;
    pal->hasColorButton = colorButtons;
    if (label != nullptr && label[0] != 0) {
        KxWString wide;
        wide.SetUTF8String(label);
        KxBitmap bmp;
        // The Unicode rendering is tried first and the ASCII one serves as a fallback. The label
        // must be in place before the sizes are worked out, since they and the rectangle methods
        // depend on its height.
        if (RenderUnicodeString(bmp, wide.Txt(), defFgCol, defBgCol) == KXOK || RenderAsciiString(bmp, label, defFgCol, defBgCol) == KXOK) {
            pal->picture.SetBitmap(bmp);
        } else {
            pal->picture.CleanUp();
        }
    }
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    const int lh = pal->picture.GetHeight(), pw = pal->picture.GetWidth();
    // Chosen to leave half a space under the band. With both space units and defHAnnotation at 10,
    // a label 16 high and ch up to 20, h is 36 + 20 + 20 = 76, while GetPaletteRect ends at 71.
    const int labelPart = (lh > 0 ? lh + 2 * defVSpaceUnit : defVSpaceUnit + defVSpaceUnit / 2);
    int w, h;
    if (componentBar == KXTRUE) {
        // A long label can widen the item beyond its fields. With cw = 8, both horizontal units 10
        // and a short label, the width is 180 + 40 + 20 = 240.
        w = Max(3 * (5 * cw + defHAnnotation + defHSpaceUnit) + 5 * cw, pw) + 2 * defHSpaceUnit;
        h = labelPart + Max(2 * defHAnnotation, ch) + (colorButtons == KXTRUE ? 2 * defHAnnotation : 0);
    } else {
        w = Max(5 * cw, pw) + 2 * defHSpaceUnit;
        h = labelPart + ch;
    }
    PlaceNewItem(pal, w, h, newLine);
    itemList.AppendItem(pal);
    SetIdKeyLabel(pal, id, key, label);
    // Taken as given, without limiting; GetColor does that on reading.
    pal->rgb[0] = r;
    pal->rgb[1] = g;
    pal->rgb[2] = b;
    pal->componentStep = componentStep;
    return pal;
}
