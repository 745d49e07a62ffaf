#include "gui/wzguistatic.h"

#include <cmath>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"

namespace {

// The relative luminance of a colour, its sRGB channels made linear: 0 black, 1 white.
double RelativeLuminance(const KxColor &col)
{
    const double channel[3] = {col.Rd(), col.Gd(), col.Bd()};
    double linear[3];
    for (int i = 0; i < 3; ++i) {
        linear[i] = (channel[i] <= 0.04045 ? channel[i] / 12.92 : std::pow((channel[i] + 0.055) / 1.055, 2.4));
    }
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// The contrast of two colours, 1 for the same luminance up to 21 for black on white.
double ContrastRatio(const KxColor &a, const KxColor &b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05));
}

const double readableContrast = 2.5;  // the built-in fonts' one-pixel strokes need at least this

}  // namespace

WzGuiStatic::WzGuiStatic()
{
    itemType = WZGUIITEMTYPE_STATIC;
    Initialize(nullptr);
}

void WzGuiStatic::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    drawFrame = KXTRUE;
    fill = KXTRUE;
    tabStop = KXFALSE;
    fgCol = ::WzGuiObject::defFgCol;
    bgCol = ::WzGuiObject::defBgCol;
    fillCol = KxGrayScale(0.5);
}

KXBOOL WzGuiStatic::KeepReadableOn(const KxColor &background)
{
    if (ContrastRatio(fgCol, background) >= readableContrast) {
        return KXFALSE;
    }
    fillCol = (RelativeLuminance(fgCol) > 0.3 ? KxGrayScale(0.2) : KxGrayScale(0.9));
    fill = KXTRUE;
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

void WzGuiStatic::SetText(const wchar_t *text)
{
    label.Set(text);
    RenderOwnText();
}

void WzGuiStatic::SetText(const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    SetText(wide.Txt());
}

void WzGuiStatic::GetText(KxWString &text) const
{
    text = label;
}

void WzGuiStatic::GetText(KxString &text) const
{
    text.EncodeUTF8(label.Txt());
}

KxString WzGuiStatic::GetText(void) const
{
    return label.GetUTF8String();
}

KxWString WzGuiStatic::GetWText(void) const
{
    return label;
}

void WzGuiStatic::SetFgColor(const KxColor &col)
{
    fgCol = col;
    RenderOwnText();
}

// Renders the label in the item's own colours and resizes the item in place.
void WzGuiStatic::RenderOwnText(void)
{
    int w = 8, h = 8;
    KxBitmap bmp;
    if (RenderUnicodeString(bmp, label.Txt(), fgCol, bgCol) == KXOK || RenderAsciiString(bmp, label.Txt(), fgCol, bgCol) == KXOK) {
        picture.SetBitmap(bmp);
        w = bmp.GetWidth();
        h = bmp.GetHeight();
    } else {
        picture.MakeSmallEmptyBitmap();
    }
    wid = w + defHSpaceUnit;
    hei = h + defVSpaceUnit / 2;
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiStatic::Draw(KXBOOL isFocus, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &frameCol) const
{
    if (fill == KXTRUE) {
        WzGuiDrawing().DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fillCol, KXTRUE);
    }
    if (drawFrame == KXTRUE) {
        DrawRect(isFocus, frameCol);
    }
    if (picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        WzGuiDrawing().DrawBmpArray(picture, x0 + defHSpaceUnit / 2, y0 + (hei - picture.GetHeight()) / 2);
    }
}
