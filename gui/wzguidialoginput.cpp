#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

// The innermost dialog of this dialog's own modal chain (this dialog without one).
WzGuiDialog *WzGuiDialog::Innermost(void)
{
    WzGuiDialog *const active = GetActiveModalDialog();
    return active != nullptr ? active : this;
}

// A click is a press and a release on whatever lies under the pointer at each moment; the
// release decides the focus. Only the left button presses and releases, and only while no
// touch is held.
KXBOOL WzGuiDialog::SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    WzGuiDialog *const d = Innermost();
    WzGuiDialogItem *const oldMouseOver = d->mouseOver, *const oldFocus = d->focus;

    d->mouseOver = d->FindVisibleItem(mx, my);
    if (d->mouseOver != nullptr && d->mouseOver->IsEnabled() != KXTRUE) {
        d->mouseOver = nullptr;
    }

    if (d->prevTouch.GetN() == 0) {
        if (d->prevLb != KXTRUE && lb == KXTRUE) {
            WzGuiDialogItem *const target = (d->popUp != nullptr ? d->popUp : d->mouseOver);
            if (target != nullptr) {
                target->LButtonDown(mx, my);
            }
        } else if (d->prevLb == KXTRUE && lb != KXTRUE) {
            WzGuiDialogItem *const target = (d->popUp != nullptr ? d->popUp : d->mouseOver);
            if (target != nullptr) {
                if (target != oldFocus) {
                    WzDisableIME();
                }
                target->LButtonUp(mx, my);
                d->SetFocus(target);
                d->clickedItem = target;
            } else {
                d->clickedItem = nullptr;
            }
        }
    }

    if (d->popUp != nullptr) {
        d->popUp->SetMouseState(lb, mb, rb, mx, my);
    } else {
        for (long i = 0; i < d->itemList.GetN(); ++i) {
            if (d->itemList[i]->IsEnabled() == KXTRUE) {
                d->itemList[i]->SetMouseState(lb, mb, rb, mx, my);
            }
        }
    }

    if (d->mouseOver != oldMouseOver || d->focus != oldFocus) {
        d->needRedraw = KXTRUE;
    }
    if (mx != d->prevMx || my != d->prevMy) {
        d->OnMouseMove(lb, mb, rb, mx, my, d->prevLb, d->prevMb, d->prevRb, d->prevMx, d->prevMy, d->mouseOver);
    }
    d->prevLb = lb;
    d->prevMb = mb;
    d->prevRb = rb;
    d->prevMx = mx;
    d->prevMy = my;

    if (d->mouseOver != nullptr) {
        return KXTRUE;
    }
    return (d->popUp != nullptr && d->popUp->IsInRange(mx, my) == KXTRUE) ? KXTRUE : KXFALSE;
}

// OnKeyDown first (always); SPACE clicks the focused item; TAB moves the focus cyclically
// (shift backwards) to the next visible, enabled tab stop; then the focused item is offered
// the key, and last the first visible item with that shortcut key is clicked.
KXBOOL WzGuiDialog::KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    WzGuiDialog *const d = Innermost();
    KXBOOL used = KXFALSE;
    d->OnKeyDown(key, shift, ctrl, alt);
    if (key == WZKEY_NULL) {
        return KXFALSE;
    }
    if (key == WZKEY_SPACE) {
        if (d->focus != nullptr && d->focus->IsVisible() == KXTRUE) {
            d->ClickEquivalent(d->focus);
            d->clickedItem = d->focus;
        }
    } else if (key == WZKEY_TAB && ctrl == KXTRUE && d->firstTabControl != nullptr) {
        if (shift == KXTRUE) {
            d->firstTabControl->SelectPrevTab();
        } else {
            d->firstTabControl->SelectNextTab();
        }
    } else if (key == WZKEY_TAB) {
        const long n = d->itemList.GetN();
        if (n > 1) {
            long c = 0;
            for (long i = 0; i < n; ++i) {
                if (d->itemList[i] == d->focus) {
                    c = i;
                    break;
                }
            }
            for (long k = 0; k < n - 1; ++k) {
                const long i = (shift == KXTRUE ? (n + c - (k + 1)) % n : (c + 1 + k) % n);
                WzGuiDialogItem *const item = d->itemList[i];
                if (item->IsVisible() == KXTRUE && item->IsTabStop() == KXTRUE && item->IsEnabled() == KXTRUE) {
                    d->SetFocus(item);
                    d->BringIntoWindow(item);
                    if (d->popUp != nullptr && d->popUp->GetItemType() == WZGUIITEMTYPE_DROPLIST) {
                        static_cast<WzGuiDropList *>(d->popUp)->ClosePopUp();  // the list knows it is closed
                    }
                    d->popUp = nullptr;
                    d->needRedraw = KXTRUE;
                    used = KXTRUE;
                    break;
                }
            }
        }
    }
    if (d->focus != nullptr && d->focus->IsVisible() == KXTRUE && d->focus->KeyIn(key, shift, ctrl, alt) == KXTRUE) {
        return KXTRUE;
    }
    for (long i = 0; i < d->itemList.GetN(); ++i) {
        WzGuiDialogItem *const item = d->itemList[i];
        if (item->GetShortcutKey() == key && item->IsVisible() == KXTRUE) {
            d->clickedItem = item;
            d->ClickEquivalent(item);
            return KXTRUE;
        }
    }
    if (used != KXTRUE && (key == WZKEY_WHEELUP || key == WZKEY_WHEELDOWN)) {
        int cw, ch;
        GetAsciiCharacterBitmapSize(cw, ch);
        const int step = 3 * (ch > 0 ? ch : 16) * (key == WZKEY_WHEELUP ? 1 : -1);
        return d->ScrollInWindow(shift == KXTRUE ? step : 0, shift == KXTRUE ? 0 : step);
    }
    return used;
}

namespace {

// The corner's coordinate that moves a dialog of size along a window of room by d: one that
// fits stays, a larger one keeps its far edge at the window's or beyond and its near edge at
// 0 or before.
int ScrolledCorner(int corner, int size, int room, int d)
{
    if (size <= room || room <= 0 || d == 0) {
        return corner;
    }
    int moved = corner + d;
    if (moved < room - size) {
        moved = room - size;
    }
    if (moved > 0) {
        moved = (d > 0 && corner > 0 ? corner : 0);  // never pushed further from the window's edge
    }
    return moved;
}

}  // namespace

KXBOOL WzGuiDialog::ScrollInWindow(int dx, int dy)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    const int x = ScrolledCorner(leftX, width, winWid, dx), y = ScrolledCorner(topY, height, winHei, dy);
    if (x == leftX && y == topY) {
        return KXFALSE;
    }
    Move(x, y);
    needRedraw = KXTRUE;
    return KXTRUE;
}

void WzGuiDialog::BringIntoWindow(const WzGuiDialogItem *item)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    const int dx = (item->x0 < 0 ? -item->x0 : (item->x0 + item->wid > winWid ? winWid - item->x0 - item->wid : 0));
    const int dy = (item->y0 < 0 ? -item->y0 : (item->y0 + item->hei > winHei ? winHei - item->y0 - item->hei : 0));
    if (dx != 0 || dy != 0) {
        ScrollInWindow(dx, dy);
    }
}

KXBOOL WzGuiDialog::CharIn(int ch)
{
    WzGuiDialog *const d = Innermost();
    if (ch == 0 || d->focus == nullptr || d->focus->IsVisible() != KXTRUE) {
        return KXFALSE;
    }
    return d->focus->CharIn(ch) == KXTRUE ? KXTRUE : KXFALSE;
}

// New touches press, ended touches release, at the first visible item under them, unless
// the left mouse button is down; moving touches reach no item.
KXBOOL WzGuiDialog::SetTouchState(long n, const WzVec2i touch[])
{
    if (GetModalDialog() != nullptr) {
        return Innermost()->SetTouchState(n, touch);
    }
    KxArray<KxVec2> now = ConvertTouch(n, touch);
    const TouchState state = MatchTouch(now, prevTouch);
    if (prevLb != KXTRUE) {
        for (const KxVec2 &p : state.newTouch) {
            WzGuiDialogItem *const item = FindVisibleItem((int)p.x, (int)p.y);
            if (item != nullptr) {
                item->LButtonDown((int)p.x, (int)p.y);
            }
        }
        for (const KxVec2 &p : state.endedTouch) {
            WzGuiDialogItem *const item = FindVisibleItem((int)p.x, (int)p.y);
            if (item != nullptr) {
                item->LButtonUp((int)p.x, (int)p.y);
            }
        }
    }
    prevTouch = std::move(now);
    return KXFALSE;
}

WzGuiDialogItem *WzGuiDialog::LButtonDown(int mx, int my)
{
    WzGuiDialog *const d = Innermost();
    WzGuiDialogItem *const item = d->FindVisibleItem(mx, my);
    if (item != nullptr && item->IsEnabled() == KXTRUE) {
        item->LButtonDown(mx, my);
        return item;
    }
    return nullptr;
}

WzGuiDialogItem *WzGuiDialog::LButtonUp(int mx, int my)
{
    WzGuiDialog *const d = Innermost();
    WzGuiDialogItem *const item = d->FindVisibleItem(mx, my);
    if (item != nullptr && item->IsEnabled() == KXTRUE) {
        item->LButtonUp(mx, my);
        d->SetFocus(item);
        d->clickedItem = item;
        return item;
    }
    d->focus = nullptr;
    d->clickedItem = nullptr;
    d->needRedraw = KXTRUE;
    return nullptr;
}

// A text box that takes the focus selects its text (when asked to) and switches the input
// method by its text type; leaving a text box for another item switches it off.
void WzGuiDialog::SetFocus(WzGuiDialogItem *item)
{
    WzGuiDialog *const d = Innermost();
    const WzGuiDialogItem *const old = d->focus;
    d->focus = item;
    if (item != nullptr && item->GetItemType() == WZGUIITEMTYPE_TEXTBOX) {
        static_cast<WzGuiTextBox *>(item)->JustGotFocus();
    } else if (item != nullptr && old != nullptr && old->GetItemType() == WZGUIITEMTYPE_TEXTBOX) {
        WzDisableIME();
    }
    d->needRedraw = KXTRUE;
}

void WzGuiDialog::ClickEquivalent(WzGuiDialogItem *item)
{
    if (item->GetItemType() == WZGUIITEMTYPE_BUTTON) {
        static_cast<WzGuiButton *>(item)->Click();
    } else {
        const WzVec2i c = item->GetCenter();
        item->LButtonDown(c.x, c.y);
        item->LButtonUp(c.x, c.y);
    }
}

void WzGuiDialog::ProcessClick(WzGuiDialogItem *item)
{
    WzGuiDialog *const d = Innermost();
    d->ClickEquivalent(item);
    d->clickedItem = item;
    d->SetFocus(item);
}

// The script commands act on this dialog itself. A name that the ident table does not
// hold matches no item (not even one whose id is -1). checkWanted: -1 any item, KXFALSE a
// button that is not checked, KXTRUE a checked button. A disabled item is not clicked, as
// a user's click on it does nothing.
KXBOOL WzGuiDialog::ClickFirstWithIdent(const KxString &name, int checkWanted)
{
    const int ident = FindIdent(name.Txt());
    if (ident < 0) {
        return KXFALSE;
    }
    for (long i = 0; i < itemList.GetN(); ++i) {
        WzGuiDialogItem *const item = itemList[i];
        if (item->GetIdent() != ident || item->GetEnabled() != KXTRUE) {
            continue;
        }
        if (checkWanted >= 0 &&
            (item->GetItemType() != WZGUIITEMTYPE_BUTTON || (static_cast<WzGuiButton *>(item)->GetCheck() == KXTRUE) != (checkWanted == KXTRUE))) {
            continue;
        }
        ClickEquivalent(item);
        clickedItem = item;
        focus = item;
        needRedraw = KXTRUE;
        return KXTRUE;
    }
    return KXFALSE;
}

KXBOOL WzGuiDialog::VirtualClick(const KxString &name)
{
    return ClickFirstWithIdent(name, -1);
}

KXBOOL WzGuiDialog::IsItemDisabled(const KxString &name) const
{
    const int ident = FindIdent(name.Txt());
    KXBOOL found = KXFALSE;
    for (long i = 0; ident >= 0 && i < itemList.GetN(); ++i) {
        if (itemList[i]->GetIdent() == ident) {
            if (itemList[i]->GetEnabled() == KXTRUE) {
                return KXFALSE;
            }
            found = KXTRUE;
        }
    }
    return found;
}

KXBOOL WzGuiDialog::VirtualCheck(const KxString &name)
{
    return ClickFirstWithIdent(name, KXFALSE);
}

KXBOOL WzGuiDialog::VirtualUncheck(const KxString &name)
{
    return ClickFirstWithIdent(name, KXTRUE);
}

// The kinds with entries answer through their own VirtualSelect; the first item with the
// ident that answers KXTRUE ends the search, items of other kinds are passed over. A name
// that the ident table does not hold matches nothing, as for the clicks.
KXBOOL WzGuiDialog::VirtualSelect(const KxString &name, int index)
{
    const int ident = FindIdent(name.Txt());
    if (ident < 0) {
        return KXFALSE;
    }
    for (long i = 0; i < itemList.GetN(); ++i) {
        if (itemList[i]->GetIdent() == ident && itemList[i]->VirtualSelect(index) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiDialog::VirtualSelect(const KxString &name, const KxString &choice)
{
    const int ident = FindIdent(name.Txt());
    if (ident < 0) {
        return KXFALSE;
    }
    for (long i = 0; i < itemList.GetN(); ++i) {
        if (itemList[i]->GetIdent() == ident && itemList[i]->VirtualSelect(choice) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiDialog::MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const
{
    const WzGuiDialog *d = this;
    while (d->GetModalDialog() != nullptr) {
        d = d->GetModalDialog();
    }
    return d->focus != nullptr ? d->focus->MayEatThisKeyStroke(key, shift, ctrl, alt) : KXFALSE;
}

// A drop-down list closes its own pop-up, so that it knows it is closed.
void WzGuiDialog::CloseOpenPopUp(void)
{
    if (popUp != nullptr && popUp->GetItemType() == WZGUIITEMTYPE_DROPLIST) {
        static_cast<WzGuiDropList *>(popUp)->ClosePopUp();
    }
    SetPopUp(nullptr);
}
