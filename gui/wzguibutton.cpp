/*
 * Gives push, check and radio buttons their size, look and reaction to a click, and works out the
 * rectangle of a group box. SetText renders the label, and the size follows from that picture and
 * the type and scheme at that moment. A mouse release inside the button leads to Click, which
 * changes the check state and then tells the owner. Draw picks the colours, has the frame painted
 * for the type, and puts the label and, on a disabled button, a mask over it.
 */
#include "gui/wzguibutton.h"

#include "gui/wzguiclipboard.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"

WzGuiButton::WzGuiButton()
{
    itemType = WZGUIITEMTYPE_BUTTON;
    Initialize(nullptr);
}

void WzGuiButton::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    btnType = WZGUIBUTTONTYPE_PUSH;
    checkState = KXFALSE;
    radioGroup = KxArray<WzGuiButton *>();
}

// The room of the mark before the label: a check box's in both styles (its label starts
// after the mark), a radio button's only in the plain style.
int WzGuiButton::Annotation(void) const
{
    return (btnType == WZGUIBUTTONTYPE_CHECK || (btnType == WZGUIBUTTONTYPE_RADIO && scheme != 1)) ? defHAnnotation : 0;
}

void WzGuiButton::Click(void)
{
    if (btnType == WZGUIBUTTONTYPE_CHECK) {
        // Any state other than KXTRUE becomes KXTRUE, so a box in the third state, 2, goes to
        // checked.
        checkState = (checkState == KXTRUE ? KXFALSE : KXTRUE);
    } else if (btnType == WZGUIBUTTONTYPE_RADIO) {
        // The group is cleared before this button is set, because the button can be a member of
        // its own group, where DrawRadio looks for it; the other way round it would lose its own
        // mark.
        for (WzGuiButton *member : radioGroup) {
            member->checkState = KXFALSE;
        }
        checkState = KXTRUE;
    }
    // The state is already the new one when the owner hears of the click, so a handler can read
    // it. Push buttons have no state to redraw here.
    if (owner != nullptr) {
        if (btnType != WZGUIBUTTONTYPE_PUSH) {
            owner->SetNeedRedraw(KXTRUE);
        }
        owner->OnButtonClick(this);
    }
}

void WzGuiButton::LButtonUp(int mx, int my)
{
    if (0 <= mx - x0 && mx - x0 <= wid && 0 <= my - y0 && my - y0 <= hei) {
        Click();
        if (owner != nullptr) {
            owner->SetNeedRedraw(KXTRUE);
        }
    }
}

void WzGuiButton::SetCheck(KXBOOL sw)
{
    // The value is stored as given, and 2 is drawn as a third mark on a check box. Unlike Click,
    // this neither clears the rest of a radio group nor tells the owner.
    checkState = sw;
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

// A new face of the rendered label: the size follows it, the position stays.
KXRESULT WzGuiButton::TakeFace(const KxBitmap &face, const wchar_t *newLabel)
{
    label.Set(newLabel);
    picture.SetBitmap(face);
    // Draw works with the states 1 and 2, so 0 matches neither and the next Draw colours the new
    // picture if its kind calls for it.
    pictureColorState = 0;
    CalculateButtonSizeFromMessageSize(wid, hei, face.GetWidth(), face.GetHeight());
    return KXOK;
}

KXRESULT WzGuiButton::SetText(const wchar_t *newLabel)
{
    // Rendering goes into a local bitmap, so a failure leaves the old label, picture and size in
    // place.
    KxBitmap face;
    if (RenderUnicodeString(face, newLabel, defFgCol, defBgCol) != KXOK) {
        return KXERR;
    }
    return TakeFace(face, newLabel);
}

KXRESULT WzGuiButton::SetText(const char *newLabel)
{
    KxWString wide;
    wide.SetUTF8String(newLabel);
    KxBitmap face;
    // The ASCII rendering is tried only when the Unicode one fails, and the error is returned only
    // when both do. The label is kept in its wide form either way.
    if (RenderUnicodeString(face, wide.Txt(), defFgCol, defBgCol) != KXOK && RenderAsciiString(face, newLabel, defFgCol, defBgCol) != KXOK) {
        return KXERR;
    }
    return TakeFace(face, wide.Txt());
}

void WzGuiButton::CalculateButtonSizeFromMessageSize(int &w, int &h, int faceW, int faceH) const
{
    // If the space unit were 8, a face 40 wide would make a push button 40 + 12 = 52 wide: Draw
    // starts the label 4 from the left, which leaves 8 on the right.
    w = faceW + 3 * defHSpaceUnit / 2 + Annotation();
    h = faceH + defVSpaceUnit;
}

void WzGuiButton::DrawPush(KXBOOL isFocus, const KxColor &fill, const KxColor &frameCol, KXBOOL flip) const
{
    if (scheme == 1) {
        if (isFocus == KXTRUE) {
            WzGuiDrawRoundRect(x0 - 3, y0 - 3, x0 + wid + 2, y0 + hei + 2, frameCol, 0.0, defRoundRadius, nullptr);
        }
        WzGuiDrawFlashyRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fill, frameCol, 0.0, defRoundRadius, KXTRUE, flip, nullptr);
    } else {
        WzGuiDrawing().DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fill, KXTRUE);
        DrawRect(isFocus, frameCol);
    }
}

void WzGuiButton::DrawCheck(KXBOOL isFocus, const KxColor &fill, const KxColor &text, const KxColor &fgCol, const KxColor &frameCol, KXBOOL flip) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    // The mark is a square centred on the button's height: with a height of 30 and a mark of 20 it
    // runs from y0 + 5 to y0 + 25.
    const double L = x0 + defHSpaceUnit * 0.5, T = y0 + hei * 0.5 - defHAnnotation * 0.5;
    const double R = L + defHAnnotation, B = T + defHAnnotation;
    const double W = R - L, H = B - T;
    if (scheme == 1) {
        const int grow = (isFocus == KXTRUE ? 4 : 2);
        WzGuiDrawRoundRect((int)(L - grow), (int)(T - grow), (int)(R + grow), (int)(B + grow), frameCol, 0.5, 0.0, nullptr);
        WzGuiDrawFlashyRect((int)L, (int)T, (int)R, (int)B, fill, frameCol, 0.5, 0.0, KXTRUE, flip, nullptr);
        if (checkState == KXTRUE) {
            const double mark[12] = {L + 0.5 * W, T + 0.7 * H, L + 0.7 * W, T + 0.2 * H, L + 0.9 * W, T + 0.2 * H,
                                     L + 0.5 * W, T + 0.9 * H, L + 0.1 * W, T + 0.5 * H, L + 0.3 * W, T + 0.5 * H};
            out.DrawPolygon(6, mark, text);
            out.DrawLineStrip(6, mark, text);
        } else if (checkState == 2) {
            out.DrawCircle((L + R) / 2.0, (T + B) / 2.0, W / 4.0, KxBlack(), KXFALSE);
        }
    } else {
        out.DrawRect(L, T, R, B, fill, KXTRUE);
        out.DrawRect(L, T, R, B, fgCol, KXFALSE);
        if (isFocus == KXTRUE) {
            DrawRect(KXTRUE, frameCol);
        }
        if (checkState == KXTRUE) {
            out.DrawLine(L, T, R, B, fgCol);
            out.DrawLine(R, T, L, B, fgCol);
        } else if (checkState == 2) {
            out.DrawRect(L + 2, T + 2, R - 2, B - 2, fgCol, KXFALSE);
        }
    }
}

void WzGuiButton::DrawRadio(KXBOOL isFocus, const KxColor &fill, const KxColor &fgCol, const KxColor &frameCol, KXBOOL flip) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    if (scheme == 1) {
        int left = x0, right = x0 + wid - 1;
        const int top = y0, bottom = y0 + hei - 1;
        KXBOOL corner[4] = {KXFALSE, KXFALSE, KXFALSE, KXFALSE};  // 0 and 2 left, 1 and 3 right
        const long n = radioGroup.GetN();
        // Neighbours in a group are drawn joined. If one ends at 99 and the next starts at 110,
        // both work out (99 + 110) / 2 = 104 and meet there. This needs the group listed from left
        // to right; an edge that already touches or overlaps its neighbour stays. Only the outer
        // ends of the group get their corner flags.
        for (long i = 0; i < n; ++i) {
            if (radioGroup[i] != this) {
                continue;
            }
            if (i == 0) {
                corner[0] = corner[2] = KXTRUE;
            } else {
                const int prevRight = radioGroup[i - 1]->x0 + radioGroup[i - 1]->wid - 1;
                if (prevRight < left) {
                    left = (prevRight + left) / 2;
                }
            }
            if (i == n - 1) {
                corner[1] = corner[3] = KXTRUE;
            } else if (radioGroup[i + 1]->x0 > right) {
                right = (right + radioGroup[i + 1]->x0) / 2;
            }
            break;
        }
        if (isFocus == KXTRUE) {
            WzGuiDrawRoundRect(left - 2, top - 2, right + 2, y0 + hei + 1, frameCol, 0.0, defRoundRadius, corner);
        }
        WzGuiDrawFlashyRect(left, top, right, bottom, fill, frameCol, 0.0, defRoundRadius, KXTRUE, flip, corner);
    } else {
        const double cx = x0 + defHSpaceUnit / 2 + defHAnnotation / 2, cy = y0 + hei / 2, r = defHAnnotation / 2;
        if (isFocus == KXTRUE) {
            DrawRect(KXTRUE, frameCol);
        }
        if (checkState == KXTRUE) {
            out.DrawCircle(cx, cy, r, fgCol, KXTRUE);
        } else {
            out.DrawCircle(cx, cy, r, fill, KXTRUE);
            out.DrawCircle(cx, cy, r, fgCol, KXFALSE);
        }
    }
}

void WzGuiButton::Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
                       const KxColor &frameCol) const
{
    // In scheme 1 only a checked radio button takes the active colours, and the mouse shows
    // through flip; in the plain style the mouse itself switches the colours.
    const KXBOOL active = (scheme == 1 ? ((btnType == WZGUIBUTTONTYPE_RADIO && checkState == KXTRUE) ? KXTRUE : KXFALSE) : isMouseOver);
    const KxColor &fill = (active == KXTRUE ? activeBgCol : bgCol);
    const KxColor &text = (active == KXTRUE ? activeFgCol : fgCol);
    const KXBOOL flip = (isMouseOver == KXTRUE ? KXFALSE : KXTRUE);
    const int state = (active == KXTRUE ? 2 : 1);
    // The recoloured picture is kept between calls, and its pixels are changed again only when the
    // state differs from the remembered one.
    if (pictureKind == 1 && pictureColorState != state) {
        WzGuiChangeBmpNonTransparentColor(picture, text);
        pictureColorState = state;
    }

    int px = x0 + defHSpaceUnit / 2;
    KXBOOL negative = KXFALSE;
    if (btnType == WZGUIBUTTONTYPE_CHECK) {
        px = x0 + defHSpaceUnit + defHAnnotation;
        negative = checkState == KXTRUE ? KXTRUE : KXFALSE;
    } else if (btnType == WZGUIBUTTONTYPE_RADIO) {
        px = x0 + 2 * defHSpaceUnit / 3 + (scheme == 1 ? 0 : defHSpaceUnit / 3 + defHAnnotation);
        negative = checkState == KXTRUE ? KXTRUE : KXFALSE;
    } else {
        negative = (useDefaultFrame == KXTRUE ? active : isMouseOver);
    }

    // Without the default frame no mark is painted, so a checked button differs from an unchecked
    // one only through its negative picture, if one is loaded.
    if (useDefaultFrame == KXTRUE) {
        if (btnType == WZGUIBUTTONTYPE_CHECK) {
            DrawCheck(isFocus, fill, text, fgCol, frameCol, flip);
        } else if (btnType == WZGUIBUTTONTYPE_RADIO) {
            DrawRadio(isFocus, fill, fgCol, frameCol, flip);
        } else {
            DrawPush(isFocus, fill, frameCol, flip);
        }
    }

    const WzGuiBitmapType &face = (negative == KXTRUE && negativePicture.IsLoaded() == KXTRUE ? negativePicture : picture);
    if (face.IsLoaded() == KXTRUE) {
        WzGuiDrawing().DrawBmpArray(face, px, y0 + defVSpaceUnit / 2);
    }

    if (enabled != KXTRUE) {
        if (useDefaultFrame == KXTRUE) {
            WzGuiDrawing().DrawMask(text, fill, x0, y0, wid, hei);
        } else {
            WzGuiDrawing().DrawMask(text, fill, x0 + defHSpaceUnit / 2, y0 + defVSpaceUnit / 2, face.GetWidth(), face.GetHeight());
        }
    }
}

void WzGuiGroupBox::Initialize(void)
{
    nItem = 0;
    x0 = 0;
    y0 = 0;
    x1 = 0;
    y1 = 0;
    visible = KXTRUE;
}

void WzGuiGroupBox::AddGuiItem(const WzGuiDialogItem *item)
{
    if (item == nullptr) {
        return;
    }
    // An item at 10 with a width of 50 ends at pixel 59 and gives 8 to 61, which leaves 2 pixels
    // on either side.
    const int ix0 = item->GetX0() - 2, iy0 = item->GetY0() - 2;
    const int ix1 = item->GetX0() + item->GetWidth() + 1, iy1 = item->GetY0() + item->GetHeight() + 1;
    // The first item sets the corners outright; compared with the initial zeros, an item starting
    // at 8 would leave the box starting at 0. The numbers are copied, so an item moved later does
    // not move the box.
    if (nItem == 0) {
        x0 = ix0;
        y0 = iy0;
        x1 = ix1;
        y1 = iy1;
    } else {
        x0 = (ix0 < x0 ? ix0 : x0);
        y0 = (iy0 < y0 ? iy0 : y0);
        x1 = (ix1 > x1 ? ix1 : x1);
        y1 = (iy1 > y1 ? iy1 : y1);
    }
    ++nItem;
}
