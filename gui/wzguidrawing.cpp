/*
 * Paints a dialog and the parts its items have in common through the shared drawing back end. Show
 * goes from back to front, since later shapes cover earlier ones, and recurses into the modal
 * dialog. The item helpers draw frames, scroll bars and arrow boxes, with scheme choosing between
 * square and rounded shapes. They use the same geometry as the hit tests of the item base, so a
 * change to one side needs the same change on the other.
 */
#include <cmath>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"

// Background (only when its alpha is above 1), title, group boxes, items in creation
// order, the open pop-up; then, with a modal dialog, a veil over this dialog and the modal
// dialog on top of it.
void WzGuiDialog::Show(const WzGuiDialog *excluded) const
{
    // Returning here also leaves out any modal dialog above the excluded one, because the
    // recursion is below.
    if (this == excluded) {
        return;
    }
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    if (dialogBgCol.Ai() > 1) {
        if (scheme == 0) {
            // Corners are inclusive, hence the - 1: leftX = 100 and width = 50 cover 100 to 149.
            out.DrawRect(leftX, topY, leftX + width - 1, topY + height - 1, dialogBgCol, KXTRUE);
            out.DrawRect(leftX, topY, leftX + width - 1, topY + height - 1, fgCol, KXFALSE);
        } else if (scheme == 1) {
            WzGuiDrawRoundRect(leftX, topY, leftX + width - 1, topY + height - 1, dialogBgCol, 0.0, defRoundRadius, nullptr);
        }
    }
    if (titleBitmap.GetWidth() > 0 && titleBitmap.GetHeight() > 0) {
        out.DrawBmpArray(titleBitmap, leftX + defHSpaceUnit, topY + defVSpaceUnit);
    }
    for (KxListItem<WzGuiGroupBox> *box = groupBoxStore.GetFirst(); box != nullptr; box = groupBoxStore.FindNext(box)) {
        if (box->value.IsVisible() == KXTRUE) {
            out.DrawRect(box->value.x0, box->value.y0, box->value.x1, box->value.y1, fgCol, KXFALSE);
        }
    }
    for (const WzGuiDialogItem *item : itemList) {
        if (item->IsVisible() == KXTRUE) {
            item->Draw(item == focus ? KXTRUE : KXFALSE, item == mouseOver ? KXTRUE : KXFALSE, bgCol, fgCol, activeBgCol, activeFgCol, frameCol);
        }
    }
    // Drawn after the whole item list so that an open list covers the items beneath it.
    if (popUp != nullptr) {
        popUp->DrawPopUp(bgCol, fgCol, activeBgCol, activeFgCol, frameCol);
    }
    needRedraw = KXFALSE;
    if (GetModalDialog() != nullptr) {
        out.DrawMask(fgCol, bgCol, leftX, topY, width, height);
        GetModalDialog()->Show(excluded);
    }
}

void WzGuiDialogItem::DrawVerticalScrollBar(int bx0, int by0, int bx1, int by1, const KxColor &bgCol, const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const int S = defHScrollBar;
    if (scheme == 1) {
        // Half the width rounds the ends fully: a bar from 100 to 115 has radius 7.5.
        const double radius = std::abs(bx1 - bx0) / 2.0;
        WzGuiDrawRoundRect(bx0, by0, bx1, by1, bgCol, 0.0, radius, nullptr);
        WzGuiDrawEmptyRoundRect(bx0, by0, bx1, by1, frameCol, 0.0, radius, nullptr);
    } else {
        out.DrawRect(bx0, by0, bx1, by1, bgCol, KXTRUE);
        out.DrawRect(bx0, by0, bx1, by1, frameCol, KXFALSE);
    }
    const double mid = (bx0 + bx1) / 2.0;
    // Three x, y pairs: the two base corners, then the tip. With by0 = 50 and S = 16 the base lies
    // at 64 and the tip at 52.
    const double up[6] = {bx0 + 2.0, by0 + S - 2.0, bx1 - 3.0, by0 + S - 2.0, mid, by0 + 2.0};
    out.DrawPolygon(3, up, frameCol);
    if (scheme != 1) {
        out.DrawRect(bx0, by0, bx1, by0 + S, frameCol, KXFALSE);
    }
    const double down[6] = {bx0 + 2.0, by1 - S + 2.0, bx1 - 3.0, by1 - S + 2.0, mid, by1 - 2.0};
    out.DrawPolygon(3, down, defFgCol);
    if (scheme != 1) {
        out.DrawRect(bx0, by1, bx1, by1 - S, frameCol, KXFALSE);
    }
}

void WzGuiDialogItem::DrawVerticalScrollBarSlider(int bx0, int by0, int bx1, int by1, int nTotal, int showTop, int nShow, const KxColor &,
                                                  const KxColor &sliderCol) const
{
    int top, bottom;
    // nTotal must be above 0, as it is the divisor there. The slider is scaled to by0 to by1, so
    // the caller chooses whether the arrow ends are part of that range.
    GetScrollBarBugPosition(top, bottom, by0, by1, nTotal, showTop, nShow);
    // Keeps the square slider off the outline of the rounded bar.
    const int inset = (scheme == 1 ? 2 : 0);
    WzGuiDrawing().DrawRect(bx0 + inset, top, bx1 - inset, bottom, sliderCol, KXTRUE);
}

void WzGuiDialogItem::DrawRightSideArrow(int, int by0, int bx1, int by1, KXBOOL upActive, KXBOOL downActive, const KxColor &activeCol, const KxColor &,
                                         const KxColor &lineCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    // a is the height of one box and also its width, measured back from bx1. For by0 = 0 and by1 =
    // 39, a is 20 and q is 10, so the up arrow has its tip at 2 and its base at 8.
    const double a = (by1 - by0 + 1) / 2.0, q = a / 2.0;
    if (upActive == KXTRUE) {
        // The fill goes first so that the outline and the arrow stay visible on top of it.
        out.DrawRect(bx1 - a, by0, bx1, by0 + a, activeCol, KXTRUE);
    }
    out.DrawRect(bx1 - a, by0, bx1, by0 + a, lineCol, KXFALSE);
    const double up[6] = {bx1 - q, by0 + 2.0, bx1 - a + 2.0, by0 + q - 2.0, bx1 - 2.0, by0 + q - 2.0};
    out.DrawPolygon(3, up, lineCol);
    if (downActive == KXTRUE) {
        out.DrawRect(bx1 - a, by0 + a, bx1, by1, activeCol, KXTRUE);
    }
    out.DrawRect(bx1 - a, by0 + a, bx1, by1, lineCol, KXFALSE);
    const double down[6] = {bx1 - q, by1 - 2.0, bx1 - a + 2.0, by1 - q + 2.0, bx1 - 2.0, by1 - q + 2.0};
    out.DrawPolygon(3, down, lineCol);
}

void WzGuiDialogItem::DrawRect(KXBOOL isFocus, const KxColor &col) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, col, KXFALSE);
    if (isFocus == KXTRUE) {
        out.DrawRect(x0 + 2, y0 + 2, x0 + wid - 3, y0 + hei - 3, col, KXFALSE);
        // This frame lies outside the item's rectangle: x0 = 10 and wid = 20 give a frame from 10
        // to 29 and this one from 8 to 31. Between rows 2 pixels apart it just fits into the gap.
        out.DrawRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, col, KXFALSE);
    }
}
