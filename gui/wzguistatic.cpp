/*
 * Keeps a label and a picture rendered from it, and draws that picture over an optional fill and
 * frame. Changes of text or colour go through RenderOwnText, which replaces the picture, sets the
 * item's size and asks the owner for a redraw.
 */
#include "gui/wzguistatic.h"

#include "base/kxcolorcontrast.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"

namespace {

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

// Judges the text colour held at the call, so a colour set later needs a new call. The picture is
// not rendered again, since only the fill behind it changes; a ratio of exactly 2.5 passes.
KXBOOL WzGuiStatic::KeepReadableOn(const KxColor &background)
{
    if (KxContrastRatio(fgCol, background) >= readableContrast) {
        return KXFALSE;
    }
    fillCol = KxReadableBacking(fgCol);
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
    // The ASCII renderer is tried only when the Unicode one fails. If both fail, the picture is a
    // small empty one and the size is computed from 8 by 8.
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

// The unnamed colours are ignored: the text has its own colours in the picture and the fill uses
// fillCol.
void WzGuiStatic::Draw(KXBOOL isFocus, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &frameCol) const
{
    if (fill == KXTRUE) {
        WzGuiDrawing().DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fillCol, KXTRUE);
    }
    if (drawFrame == KXTRUE) {
        DrawRect(isFocus, frameCol);
    }
    if (picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        // Half of the horizontal space added by RenderOwnText goes to the left. The vertical
        // centring uses the present hei, so it also holds when the item was given another height.
        WzGuiDrawing().DrawBmpArray(picture, x0 + defHSpaceUnit / 2, y0 + (hei - picture.GetHeight()) / 2);
    }
}
