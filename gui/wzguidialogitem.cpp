/*
 * Supplies the start state, the hit tests and the scroll-bar arithmetic that the kinds of dialog
 * item share. Initialize gives an item its owner and an empty rectangle; the owning dialog writes
 * the real rectangle when it places the item, and the hit tests and GetCenter read it from there.
 * The input and selection handlers do nothing or answer KXFALSE, so a kind overrides just those it
 * needs.
 */
#include "gui/wzguidialogitem.h"

WzGuiDialogItem::WzGuiDialogItem() : itemType(WZGUIITEMTYPE_CUSTOM), shortcutKey(0)
{
    // Initialize leaves the kind and the shortcut key alone, so the initializer list has to set
    // both.
    Initialize(nullptr);
}

void WzGuiDialogItem::Initialize(WzGuiDialog *newOwner)
{
    enabled = KXTRUE;
    visible = KXTRUE;
    tabStop = KXTRUE;
    pictureKind = 2;
    newLineWhenCreated = KXTRUE;
    useDefaultFrame = KXTRUE;
    pictureColorState = 0;
    id = -1;
    x0 = 0;
    y0 = 0;
    wid = 0;
    hei = 0;
    label.Set(nullptr);
    picture.CleanUp();
    negativePicture.CleanUp();
    owner = newOwner;
}

KXBOOL WzGuiDialogItem::IsInRange(int mx, int my) const
{
    // Half-open test: with x0 = 10 and wid = 20 it accepts mx from 10 to 29, while Highlight also
    // accepts 30.
    return (x0 <= mx && mx < x0 + wid && y0 <= my && my < y0 + hei) ? KXTRUE : KXFALSE;
}

void WzGuiDialogItem::Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const {}

void WzGuiDialogItem::DrawPopUp(const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const {}

KXBOOL WzGuiDialogItem::KeyIn(int, KXBOOL, KXBOOL, KXBOOL)
{
    return KXFALSE;
}

KXBOOL WzGuiDialogItem::CharIn(int)
{
    return KXFALSE;
}

void WzGuiDialogItem::LButtonDown(int, int) {}

void WzGuiDialogItem::LButtonUp(int, int) {}

void WzGuiDialogItem::SetMouseState(KXBOOL, KXBOOL, KXBOOL, int, int) {}

KXBOOL WzGuiDialogItem::Highlight(int mx, int my)
{
    return (x0 <= mx && mx <= x0 + wid && y0 <= my && my <= y0 + hei) ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiDialogItem::NeedRedrawActiveItem(void) const
{
    return KXFALSE;
}

KXBOOL WzGuiDialogItem::MayEatThisKeyStroke(int, KXBOOL, KXBOOL, KXBOOL) const
{
    return KXFALSE;
}

KXBOOL WzGuiDialogItem::VirtualSelect(int)
{
    return KXFALSE;
}

KXBOOL WzGuiDialogItem::VirtualSelect(const KxString &)
{
    return KXFALSE;
}

KXBOOL WzGuiDialogItem::IsEnabled(void) const
{
    return (enabled == KXTRUE && visible == KXTRUE) ? KXTRUE : KXFALSE;
}

KXRESULT WzGuiDialogItem::SetNegativeBitmap(const KxBitmap &bmp)
{
    return negativePicture.SetBitmap(bmp);
}

WzVec2i WzGuiDialogItem::GetCenter(void) const
{
    return WzVec2i{x0 + wid / 2, y0 + hei / 2};
}

// The slider of a vertical bar from y0 to y1 over nTotal entries (above 0), nShow of them
// shown from showTop.
void WzGuiDialogItem::GetScrollBarBugPosition(int &top, int &bottom, int barY0, int barY1, int nTotal, int showTop, int nShow) const
{
    const int h = barY1 - barY0 + 1;
    // Multiplying before dividing keeps precision in integers: a bar from 100 to 199 with 50
    // entries, 20 of them shown from entry 10, gives top 120 and bottom 160.
    top = barY0 + showTop * h / nTotal;
    bottom = top + nShow * h / nTotal;
    if (bottom > barY1) {
        bottom = barY1;
    }
}

// The first shown entry for a pointer at my on the bar (barY1 differs from barY0); the
// upper clamp is nTotal - nShow / 2.
int WzGuiDialogItem::GetShowTopFromPosition(int barY0, int barY1, int my, int nTotal, int nShow) const
{
    // Pointer 150 on a bar from 100 to 200 with 50 entries gives entry 25.
    const int t = (my - barY0) * nTotal / (barY1 - barY0);
    if (t < 0) {
        return 0;
    }
    if (t > nTotal - nShow / 2) {
        return nTotal - nShow / 2;
    }
    return t;
}

KXBOOL WzGuiDialogItem::IsInRightSideArrow(KXBOOL &up, KXBOOL &down, int mx, int my, int, int boxY0, int boxX1, int boxY1) const
{
    up = KXFALSE;
    down = KXFALSE;
    // Each arrow box is about half as high as the control: for boxY0 = 0 and boxY1 = 19, half is
    // 10, so rows 0 to 10 mean up and 11 to 19 mean down.
    const int half = (boxY1 - boxY0 + 1) / 2;
    if (boxX1 - half <= mx && mx <= boxX1) {
        if (boxY0 <= my && my <= boxY0 + half) {
            up = KXTRUE;
            return KXTRUE;
        }
        if (boxY0 + half < my && my <= boxY1) {
            down = KXTRUE;
            return KXTRUE;
        }
    }
    return KXFALSE;
}
