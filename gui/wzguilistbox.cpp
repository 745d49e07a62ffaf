/*
 * Implements a dialog's list box: entries, selection, scrolling, mouse and keyboard input,
 * drawing, and the dialog methods that build one. An entry keeps its text rendered as a bitmap,
 * and the list works in pixels: totalHeight is the sum of the entry heights, showTopY the list row
 * at the top of the view, and showHeight the view's height. Input is turned by hit tests or key
 * mapping into a new selection or a new showTopY, which is then reported to the owner dialog. A
 * builder takes a list from the dialog's store, sizes and places it, and fills it last, because
 * filling limits showTopY by showHeight.
 */
#include "gui/wzguilistbox.h"

#include <cstring>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"

namespace {

int ListMax(int a, int b)
{
    return a > b ? a : b;
}

int Min(int a, int b)
{
    return a < b ? a : b;
}

// Changes one entry through change and keeps the list's total height in step with the
// entry's new height; KXFALSE, nothing changed, for an index outside the entries.
template <class Change>
KXBOOL ChangeChoice(KxArray<WzGuiListBoxItem, 1> &choice, int &totalHeight, int i, Change change)
{
    if (i < 0 || i >= (int)choice.GetN()) {
        return KXFALSE;
    }
    // The height is read before and after because the change renders the entry again, which can
    // alter its height: an entry going from 16 to 18 pixels moves a total of 320 to 322.
    const int before = choice[i].GetHeight();
    change(choice[i]);
    totalHeight += choice[i].GetHeight() - before;
    return KXTRUE;
}

// 'a' to 'z' become 'A' to 'Z'; nothing else changes.
wchar_t FoldLetter(wchar_t c)
{
    return ('a' <= c && c <= 'z') ? (wchar_t)(c - 'a' + 'A') : c;
}

// The double-click test: the previous press lies at most 999 ms back (unsigned clock).
bool IsDoubleClickTime(unsigned int last, unsigned int now)
{
    // With last at 1000, a press at 1999 counts and one at 2000 does not. Equal clocks do not
    // count either, nor does a last value above now, as after the clock wraps.
    return last < now && now - last <= 999;
}

}  // namespace

void WzGuiListBoxItem::Initialize(void)
{
    text.Set(nullptr);
    bmp.CleanUp();
    fgCol = WzGuiObject::defListFgCol;
    // The alpha is forced to 255, so the text colour is opaque whatever alpha the default colour
    // carries.
    fgCol.SetIntRGBA(fgCol.Ri(), fgCol.Gi(), fgCol.Bi(), 255);
    flags = 0;
    intAttrib = 0;
}

// The shown text is "*DIR*" and the text for a directory; selected entries take the
// active list colour. The picture is replaced also when neither renderer can draw it.
void WzGuiListBoxItem::RemakeBitmap(void)
{
    KxWString shown;
    if (IsDirectory() == KXTRUE) {
        shown.Set(L"*DIR*");
    }
    shown.Append(text.Txt());
    KxColor col = (IsSelected() == KXTRUE ? WzGuiObject::defListActiveFgCol : fgCol);
    col.SetIntRGBA(col.Ri(), col.Gi(), col.Bi(), 255);
    KxBitmap rendered;
    // The ASCII renderer, fed with UTF-8, is tried only when the Unicode one fails, since || stops
    // at the first success.
    if (WzGuiObject::RenderUnicodeString(rendered, shown.Txt(), col, KxBlack()) == KXOK ||
        WzGuiObject::RenderAsciiString(rendered, shown.GetUTF8String().Txt(), col, KxBlack()) == KXOK) {
        bmp.SetBitmap(rendered);
    } else {
        bmp.CleanUp();
    }
}

void WzGuiListBoxItem::SetString(const wchar_t *str)
{
    text.Set(str);
    RemakeBitmap();
}

void WzGuiListBoxItem::SetString(const char *str)
{
    text.SetUTF8String(str);
    RemakeBitmap();
}

void WzGuiListBoxItem::SetFgColor(const KxColor &col)
{
    fgCol = col;
    RemakeBitmap();
}

void WzGuiListBoxItem::SetDirectoryFlag(KXBOOL sw)
{
    // Bit 2 of flags marks a directory and bit 1 a selected entry. A value other than KXTRUE
    // clears the bit. The prefix is part of the picture, so the entry must be rendered again.
    flags = (sw == KXTRUE ? (flags | 2) : (flags & ~2));
    RemakeBitmap();
}

void WzGuiListBoxItem::Select(void)
{
    SetSelection(KXTRUE);
}

void WzGuiListBoxItem::Unselect(void)
{
    SetSelection(KXFALSE);
}

void WzGuiListBoxItem::SetSelection(KXBOOL sw)
{
    // Rendering is skipped when the bit already has the wanted value. WzGuiListBox::Select runs
    // this on each entry, so moving the selection from entry 3 to entry 4 of a list of 500 renders
    // two entries, not 500.
    const int wanted = (sw == KXTRUE ? (flags | 1) : (flags & ~1));
    if (wanted != flags) {
        flags = wanted;
        RemakeBitmap();
    }
}

void WzGuiListBoxItem::InvertSelection(void)
{
    flags ^= 1;
    RemakeBitmap();
}

WzGuiListBox::WzGuiListBox()
{
    itemType = WZGUIITEMTYPE_LISTBOX;
    Initialize(nullptr);
    // Initialize leaves labelHeight alone, so it gets its first value here; SetUpListBox sets it
    // again for a list built by a dialog.
    labelHeight = 0;
}

void WzGuiListBox::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    choice.CleanUp();
    showHeight = 0;
    showTopY = 0;
    totalHeight = 0;
    multiSelect = KXFALSE;
    dropListMode = KXFALSE;
    scrollRepeatClock = 0;
    lastClickClock = 0;
    lastChangeClock = 0;
    selectionChanged = KXFALSE;
    doubleClicked = KXFALSE;
    captureScrollBar = KXFALSE;
}

void WzGuiListBox::RedrawRequest(void)
{
    // The owner is null from construction until Initialize is given a dialog, so this method and
    // the two notifiers below do nothing for a list without one.
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiListBox::NotifySelChange(int previous)
{
    if (owner != nullptr) {
        owner->OnListBoxSelChange(this, previous);
    }
}

void WzGuiListBox::NotifyScroll(int previousShowTopY)
{
    if (owner != nullptr) {
        owner->OnListBoxScroll(this, previousShowTopY);
    }
}

int WzGuiListBox::MaxShowTopY(void) const
{
    // The largest scroll position that still fills the view: 320 pixels of entries in a view of
    // 160 give 160. A list shorter than its view gives 0, not a negative position.
    return ListMax(0, totalHeight - showHeight);
}

template <class S>
void WzGuiListBox::SetChoiceTemplate(long n, const S *str)
{
    if (n < 0) {
        n = 0;
    }
    // If the allocation fails, the list ends up empty and n becomes 0, so the loop below touches
    // no entry.
    if (choice.Alloc(n, KXFALSE) != KXOK) {
        choice.CleanUp();
        n = 0;
    }
    totalHeight = 0;
    for (long i = 0; i < n; ++i) {
        choice[i].Initialize();
        choice[i].SetString(str[i]);
        // The height is added after SetString because the entry is rendered there.
        totalHeight += choice[i].GetHeight();
    }
    // A shorter list can leave the old view past its end. With 100 pixels of entries, a view of 60
    // and showTopY at 90, 40 is less than 90 and the view moves back to 40.
    if (totalHeight - showHeight < showTopY) {
        showTopY = MaxShowTopY();
    }
    RedrawRequest();
}

void WzGuiListBox::SetChoice(long n, const char *const str[])
{
    SetChoiceTemplate(n, str);
}

void WzGuiListBox::SetChoice(long n, const wchar_t *const str[])
{
    SetChoiceTemplate(n, str);
}

void WzGuiListBox::SetChoice(long n, const KxString str[])
{
    // Only pointers into str are gathered here, so str must stay unchanged until the call returns.
    // The loop and the count passed on use the array's own size, and a negative n gives an empty
    // list.
    KxArray<const char *> texts;
    texts.Alloc(n > 0 ? n : 0, KXFALSE);
    for (long i = 0; i < texts.GetN(); ++i) {
        texts[i] = str[i].Txt();
    }
    SetChoiceTemplate(texts.GetN(), texts.GetArray());
}

void WzGuiListBox::SetChoice(long n, const KxWString str[])
{
    KxArray<const wchar_t *> texts;
    texts.Alloc(n > 0 ? n : 0, KXFALSE);
    for (long i = 0; i < texts.GetN(); ++i) {
        texts[i] = str[i].Txt();
    }
    SetChoiceTemplate(texts.GetN(), texts.GetArray());
}

void WzGuiListBox::SetChoice(const KxConstArrayMask<KxString> &str)
{
    SetChoice(str.GetN(), str.GetArray());
}

void WzGuiListBox::SetChoice(const KxConstArrayMask<KxWString> &str)
{
    SetChoice(str.GetN(), str.GetArray());
}

int WzGuiListBox::AddString(const char *str, KXBOOL select)
{
    KxWString wide;
    wide.SetUTF8String(str);
    return AddString(wide.Txt(), select);
}

int WzGuiListBox::AddString(const wchar_t *str, KXBOOL select)
{
    WzGuiListBoxItem entry;
    entry.SetString(str);
    // On failure -1 is returned before totalHeight changes, so the total still matches the
    // entries.
    if (choice.AppendItem(entry) != KXOK) {
        return -1;
    }
    const int index = (int)choice.GetN() - 1;
    totalHeight += choice[index].GetHeight();
    if (select == KXTRUE) {
        // In multiple selection the new entry joins those already selected; in single selection
        // Select clears the others.
        if (multiSelect == KXTRUE) {
            choice[index].Select();
        } else {
            Select(index);
        }
    }
    RedrawRequest();
    return index;
}

KXBOOL WzGuiListBox::SetString(int i, const char *str)
{
    KxWString wide;
    wide.SetUTF8String(str);
    return SetString(i, wide.Txt());
}

KXBOOL WzGuiListBox::SetString(int i, const wchar_t *str)
{
    if (ChangeChoice(choice, totalHeight, i, [str](WzGuiListBoxItem &c) { c.SetString(str); }) != KXTRUE) {
        return KXFALSE;
    }
    RedrawRequest();
    return KXTRUE;
}

KXBOOL WzGuiListBox::SetStringFgColor(int i, const KxColor &col)
{
    return ChangeChoice(choice, totalHeight, i, [&col](WzGuiListBoxItem &c) { c.SetFgColor(col); });
}

KXBOOL WzGuiListBox::SetDirectoryFlag(int i, KXBOOL sw)
{
    return ChangeChoice(choice, totalHeight, i, [sw](WzGuiListBoxItem &c) { c.SetDirectoryFlag(sw); });
}

KXBOOL WzGuiListBox::SetIntAttrib(int i, int value)
{
    if (i < 0 || i >= GetNumChoice()) {
        return KXFALSE;
    }
    // The attribute is not part of the picture, so no rendering and no height update are needed.
    choice[i].intAttrib = value;
    return KXTRUE;
}

int WzGuiListBox::GetIntAttrib(int i) const
{
    // An index outside the list gives 0, which is also the value a new entry starts with, so the
    // result alone does not tell the two cases apart.
    return (0 <= i && i < GetNumChoice()) ? choice[i].intAttrib : 0;
}

KXBOOL WzGuiListBox::DeleteString(int i)
{
    if (i < 0 || i >= GetNumChoice()) {
        return KXFALSE;
    }
    // The height must be subtracted before the deletion, since afterwards index i means the
    // following entry or lies past the end.
    totalHeight -= choice[i].GetHeight();
    choice.Delete(i);
    return KXTRUE;
}

void WzGuiListBox::ClearChoice(void)
{
    choice.CleanUp();
    showTopY = 0;
    totalHeight = 0;
}

// Leaves entry i as the only selected one, in multiple selection too. An index past the end
// changes nothing, while a negative one clears the selection and returns the view to the top. The
// owner is asked to redraw but is not told of a selection change; AcceptTarget and VirtualSelect
// do that.
void WzGuiListBox::Select(int i)
{
    const int n = GetNumChoice();
    if (i >= n) {
        return;
    }
    for (int k = 0; k < n; ++k) {
        choice[k].SetSelection(k == i ? KXTRUE : KXFALSE);
    }
    if (i < 0) {
        showTopY = 0;
    }
    RedrawRequest();
}

// Byte-for-byte comparison of each entry's UTF-8 text: every equal entry ends up selected
// (also in single selection) and the view ends at the last of them.
void WzGuiListBox::SelectByString(const char *utf8, KXBOOL selectFirstIfNone)
{
    // strcmp must not be given a null pointer, hence the substitute.
    const char *const wanted = (utf8 != nullptr ? utf8 : "");
    bool matched = false;
    int top = 0;
    KxString entryText;
    for (int i = 0; i < GetNumChoice(); ++i) {
        choice[i].GetString(entryText);
        if (strcmp(entryText.Txt(), wanted) == 0) {
            choice[i].Select();
            // top is the pixel position of entry i, the sum of the heights before it. It is
            // limited so that a match near the end does not scroll the view past the last full
            // page.
            showTopY = Min(top, MaxShowTopY());
            matched = true;
        } else {
            choice[i].Unselect();
        }
        top += choice[i].GetHeight();
    }
    if (!matched && selectFirstIfNone == KXTRUE && GetNumChoice() > 0) {
        choice[0].Select();
    }
    RedrawRequest();
}

// Gives the lowest selected index, or -1 for none. In multiple selection the other selected
// entries have to be found through IsSelected.
int WzGuiListBox::GetSelection(void) const
{
    for (int i = 0; i < GetNumChoice(); ++i) {
        if (choice[i].IsSelected() == KXTRUE) {
            return i;
        }
    }
    return -1;
}

KXBOOL WzGuiListBox::IsSelected(int i) const
{
    return (0 <= i && i < GetNumChoice()) ? choice[i].IsSelected() : KXFALSE;
}

KXBOOL WzGuiListBox::IsDirectory(int i) const
{
    return (0 <= i && i < GetNumChoice()) ? choice[i].IsDirectory() : KXFALSE;
}

KXBOOL WzGuiListBox::GetString(KxString &str, int i) const
{
    if (i < 0 || i >= GetNumChoice()) {
        return KXFALSE;
    }
    choice[i].GetString(str);
    return KXTRUE;
}

KXBOOL WzGuiListBox::GetString(KxWString &str, int i) const
{
    if (i < 0 || i >= GetNumChoice()) {
        return KXFALSE;
    }
    choice[i].GetString(str);
    return KXTRUE;
}

KXBOOL WzGuiListBox::GetStringFgColor(KxColor &col, int i) const
{
    if (i < 0 || i >= GetNumChoice()) {
        return KXFALSE;
    }
    col = choice[i].GetFgColor();
    return KXTRUE;
}

KXBOOL WzGuiListBox::GetSelectedString(KxString &str) const
{
    // With nothing selected GetSelection gives -1, which GetString refuses by its range check; str
    // is then cleared, so the caller does not keep its old content.
    if (GetString(str, GetSelection()) == KXTRUE) {
        return KXTRUE;
    }
    str.Set(nullptr);
    return KXFALSE;
}

KXBOOL WzGuiListBox::GetSelectedString(KxWString &str) const
{
    if (GetString(str, GetSelection()) == KXTRUE) {
        return KXTRUE;
    }
    str.Set(nullptr);
    return KXFALSE;
}

KxString WzGuiListBox::GetSelectedString(void) const
{
    KxString str;
    GetSelectedString(str);
    return str;
}

KxWString WzGuiListBox::GetSelectedWString(void) const
{
    KxWString str;
    GetSelectedString(str);
    return str;
}

KXBOOL WzGuiListBox::CheckAndClearSelectionChange(void)
{
    // Reading clears the flag, so a change is reported to one caller only. SelectFromPress raises
    // it; selections made by key go through AcceptTarget, which tells the owner and leaves this
    // flag alone.
    const KXBOOL changed = selectionChanged;
    selectionChanged = KXFALSE;
    return changed;
}

KXBOOL WzGuiListBox::CheckAndClearDoubleClick(void)
{
    const KXBOOL clicked = doubleClicked;
    doubleClicked = KXFALSE;
    return clicked;
}

void WzGuiListBox::SetShowTop(int i)
{
    // With 20 entries of 16 pixels and a view of 160, entry 15 starts at 240 but the view stops at
    // 160, the largest scroll position. An index past the end gives the total height and is
    // limited in the same way.
    showTopY = Min(i <= 0 ? 0 : GetVerticalLocationAutoBound(i), MaxShowTopY());
}

int WzGuiListBox::GetShowTop(void) const
{
    return GetCurrentShowTop();
}

int WzGuiListBox::GetCurrentShowTop(void) const
{
    int top = 0;
    for (int i = 0; i < GetNumChoice(); ++i) {
        const int h = choice[i].GetHeight();
        // Finds the entry that holds list row showTopY. With entries of 16 pixels and showTopY at
        // 40, entry 2 covers rows 32 to 47 and is returned although it is partly scrolled out. An
        // empty list falls through to 0.
        if (top <= showTopY && showTopY < top + h) {
            return i;
        }
        top += h;
    }
    return 0;
}

int WzGuiListBox::GetCurrentShowBottom(void) const
{
    const int bottom = showTopY + showHeight;
    int top = 0;
    for (int i = 0; i < GetNumChoice(); ++i) {
        const int h = choice[i].GetHeight();
        if (top <= bottom && bottom < top + h) {
            return i;
        }
        top += h;
    }
    // Reached when the list ends at or above the tested row. The last index is returned, which is
    // -1 for an empty list.
    return GetNumChoice() - 1;
}

int WzGuiListBox::GetVerticalLocation(int i) const
{
    return (0 <= i && i < GetNumChoice()) ? GetVerticalLocationAutoBound(i) : 0;
}

// Callers pass indexes up to the number of entries; a larger one gives the total height.
int WzGuiListBox::GetVerticalLocationAutoBound(int i) const
{
    int top = 0;
    for (int k = 0; k < i && k < GetNumChoice(); ++k) {
        top += choice[k].GetHeight();
    }
    return top;
}

void WzGuiListBox::AdjustShowTopFromNewSelection(int i)
{
    if (i < 0 || i >= GetNumChoice()) {
        return;
    }
    const int top = GetVerticalLocationAutoBound(i);
    // Scrolls by the least amount. With entries of 16 pixels, showTopY 0 and a view of 48, entry 3
    // starts at 48, just below the view, so showTopY becomes 48 + 16 - 48 = 16 and the entry is
    // the last one shown. An entry above the view becomes the first one shown, and one that starts
    // inside the view moves nothing.
    if (top >= showTopY + showHeight) {
        showTopY = top + choice[i].GetHeight() - showHeight;
    } else if (top < showTopY) {
        showTopY = top;
    }
}

void WzGuiListBox::ScrollUp(void)
{
    if (showTopY < 1) {
        return;
    }
    const int previous = showTopY;
    const int t = GetCurrentShowTop();
    // Goes to the start of the entry before the top one. With entries of 16 pixels and showTopY at
    // 50 the top entry is 3, so the view moves to 32, the start of entry 2.
    showTopY = (t < 2 ? 0 : GetVerticalLocationAutoBound(t - 1));
    NotifyScroll(previous);
    RedrawRequest();
}

// The last step may leave up to one entry's height empty below the last entry.
void WzGuiListBox::ScrollDown(void)
{
    if (showTopY >= totalHeight - showHeight) {
        return;
    }
    const int previous = showTopY;
    showTopY = GetVerticalLocationAutoBound(GetCurrentShowTop() + 1);
    NotifyScroll(previous);
    RedrawRequest();
}

int WzGuiListBox::GetAverageNShow(void) const
{
    if (totalHeight <= 0) {
        return 0;
    }
    // The number of entries of average height that fit the view, used as the page step by KeyIn:
    // 160 pixels of view and 20 entries totalling 320 give 10. The product is formed in long long
    // so that it cannot overflow an int.
    return (int)((long long)showHeight * GetNumChoice() / totalHeight);
}

void WzGuiListBox::GetChoiceRect(int &cx0, int &cy0, int &cx1, int &cy1) const
{
    // The corners are inclusive in both modes. A drop list has no label and leaves one pixel on
    // each side for its frame.
    if (dropListMode == KXTRUE) {
        cx0 = x0 + 1;
        cy0 = y0 + 1;
        cx1 = x0 + wid - 2;
        cy1 = y0 + hei - 2;
        return;
    }
    cx0 = x0 + defHSpaceUnit;
    cy0 = y0 + defVSpaceUnit / 2;
    cx1 = x0 + wid - defHSpaceUnit;
    cy1 = y0 + hei - defVSpaceUnit / 2;
    if (labelHeight > 0) {
        // The label starts half a unit below the top edge and another half unit separates it from
        // the entries. This must agree with the height worked out in SetUpListBox.
        cy0 += labelHeight + defVSpaceUnit / 2;
    }
}

void WzGuiListBox::GetScrollBarRect(int &sx0, int &sy0, int &sx1, int &sy1) const
{
    GetChoiceRect(sx0, sy0, sx1, sy1);
    // The bar takes the rightmost defHScrollBar columns of the entry area, counted inclusively,
    // hence the + 1.
    sx0 = sx1 - defHScrollBar + 1;
}

void WzGuiListBox::GetScrollBarSliderRect(int &tx0, int &ty0, int &tx1, int &ty1) const
{
    GetScrollBarRect(tx0, ty0, tx1, ty1);
    // Each arrow covers defHScrollBar + 1 rows, the same range that LButtonDown tests. For a bar
    // on rows 100 to 200 and a size of 14, the arrows take 100 to 114 and 186 to 200, and the
    // track 115 to 185.
    ty0 += defHScrollBar + 1;
    ty1 -= defHScrollBar + 1;
}

int WzGuiListBox::GetChoiceByCoord(int x, int y) const
{
    int cx0, cy0, cx1, cy1;
    GetChoiceRect(cx0, cy0, cx1, cy1);
    if (x < cx0 || cx1 < x || y < cy0 || cy1 < y) {
        return -1;
    }
    // Turns a window row into a list row. With y 40, cy0 20 and showTopY 32 the list row is 52,
    // which belongs to entry 3 when entries are 16 pixels high.
    const int yy = y - cy0 + showTopY;
    int top = 0;
    for (int i = 0; i < GetNumChoice(); ++i) {
        const int h = choice[i].GetHeight();
        if (top <= yy && yy < top + h) {
            return i;
        }
        if (top > yy) {
            break;
        }
        top += h;
    }
    return -1;
}

void WzGuiListBox::SetShowArea(int topY, int height)
{
    // The values are stored as given, without the limit of MaxShowTopY, so the caller must pass a
    // position that suits the list.
    showTopY = topY;
    showHeight = height;
}

void WzGuiListBox::SetRect(int x, int y, int w, int h)
{
    x0 = x;
    y0 = y;
    wid = w;
    hei = h;
}

KXBOOL WzGuiListBox::InScrollBarColumn(int x) const
{
    int sx0, sy0, sx1, sy1;
    GetScrollBarRect(sx0, sy0, sx1, sy1);
    return (sx0 <= x && x <= sx1) ? KXTRUE : KXFALSE;
}

// The view for a point on the slider track, lowered to the largest scroll position. A track
// of zero length (a list too short for its arrows) counts as one pixel long.
int WzGuiListBox::ShowTopYFromTrack(int y) const
{
    int tx0, ty0, tx1, ty1;
    GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
    const int length = (ty1 - ty0 > 0 ? ty1 - ty0 : 1);
    // Scales the track position to the list height. For a track from 100 to 200, 400 pixels of
    // entries and a view of 150, y 150 gives 200, and y 190 gives 360, lowered to 250. The result
    // is not limited from below: callers pass y at or below the track's top row, ty0, so it is not
    // negative.
    return Min((int)((long long)(y - ty0) * totalHeight / length), MaxShowTopY());
}

void WzGuiListBox::AcceptTarget(int cur, int target)
{
    lastChangeClock = (unsigned int)WzGuiClock();
    // The old position is saved before the view is adjusted, because NotifyScroll reports it and
    // is called only if the view moved. The owner hears of the selection first and of the
    // scrolling second.
    const int previousShowTopY = showTopY;
    Select(target);
    AdjustShowTopFromNewSelection(target);
    NotifySelChange(cur);
    RedrawRequest();
    if (showTopY != previousShowTopY) {
        RedrawRequest();
        NotifyScroll(previousShowTopY);
    }
}

// Single selection only: HOME, END, PAGEUP, PAGEDOWN, UP, DOWN and the wheel move the
// selection; a target equal to the current entry or outside the list changes nothing.
KXBOOL WzGuiListBox::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (multiSelect == KXTRUE) {
        return KXFALSE;
    }
    // With no selection cur is -1, so DOWN leads to entry 0, while UP leads to -2 and is refused
    // below. In an empty list n is 0 and no target passes the range check.
    const int cur = GetSelection(), n = GetNumChoice(), page = GetAverageNShow();
    int target;
    switch (key) {
    case WZKEY_HOME:
        target = 0;
        break;
    case WZKEY_END:
        target = n - 1;
        break;
    case WZKEY_PAGEUP:
        target = ListMax(0, cur - page);
        break;
    case WZKEY_PAGEDOWN:
        target = Min(n - 1, cur + page);
        break;
    case WZKEY_UP:
    case WZKEY_WHEELUP:
        target = cur - 1;
        break;
    case WZKEY_DOWN:
    case WZKEY_WHEELDOWN:
        target = cur + 1;
        break;
    default:
        return KXFALSE;
    }
    if (target == cur || target < 0 || target >= n) {
        return KXFALSE;
    }
    AcceptTarget(cur, target);
    return KXTRUE;
}

// The next entry after the current one whose first letter equals the character (a-z
// folded to A-Z), wrapping around to the entries before it; never the current entry.
KXBOOL WzGuiListBox::CharIn(int ch)
{
    if (multiSelect == KXTRUE || ch == 0) {
        return KXFALSE;
    }
    const wchar_t wanted = FoldLetter((wchar_t)ch);
    const int cur = GetSelection(), n = GetNumChoice();
    for (int i = cur + 1; i < n; ++i) {
        if (FoldLetter(choice[i].GetFirstLetter()) == wanted) {
            AcceptTarget(cur, i);
            return KXTRUE;
        }
    }
    // With no selection cur is -1: the loop above has then tried the whole list and this one runs
    // zero times.
    for (int i = 0; i < cur; ++i) {
        if (FoldLetter(choice[i].GetFirstLetter()) == wanted) {
            AcceptTarget(cur, i);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzGuiListBox::LButtonDown(int mx, int my)
{
    const unsigned int now = (unsigned int)WzGuiClock();
    // The bar is tested before the entries because GetChoiceByCoord does not leave out the bar's
    // columns; a press on the bar would otherwise select the entry beside it.
    if (IsScrollBarVisible() == KXTRUE) {
        int sx0, sy0, sx1, sy1, tx0, ty0, tx1, ty1;
        GetScrollBarRect(sx0, sy0, sx1, sy1);
        GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
        if (sx0 <= mx && mx <= sx1) {
            if (sy0 <= my && my <= sy0 + defHScrollBar) {
                ScrollUp();
                // The first repeat of a held arrow comes after 400 ms; ArrowRepeatAndDrag then
                // moves the due time on by 100 ms per step.
                scrollRepeatClock = now + 400;
                return;
            }
            if (sy1 - defHScrollBar <= my && my <= sy1) {
                ScrollDown();
                scrollRepeatClock = now + 400;
                return;
            }
            if (ty0 <= my && my <= ty1) {
                const int previous = showTopY;
                showTopY = ShowTopYFromTrack(my);
                // The capture lets a drag go on in ArrowRepeatAndDrag after the pointer has left
                // the bar's columns sideways.
                captureScrollBar = KXTRUE;
                if (showTopY != previous) {
                    NotifyScroll(previous);
                    RedrawRequest();
                }
                return;
            }
        }
    }
    const int i = GetChoiceByCoord(mx, my);
    if (i >= 0) {
        SelectFromPress(i, now);
    }
}

// A press on entry i: single selection selects it (a second press within 999 ms on the
// selected entry is a double click, recorded 10000 ms early so that a third is not);
// multiple selection inverts it, keeping the others only while ctrl is held.
void WzGuiListBox::SelectFromPress(int i, unsigned int now)
{
    bool doubleClick = false;
    if (multiSelect != KXTRUE) {
        if (choice[i].IsSelected() == KXTRUE) {
            // Uses the time of the previous press, so lastClickClock may be updated only after
            // this test, at the end of the method.
            doubleClick = IsDoubleClickTime(lastClickClock, now);
        } else {
            int previous = -1;
            for (int k = 0; k < GetNumChoice(); ++k) {
                if (choice[k].IsSelected() == KXTRUE) {
                    choice[k].Unselect();
                    previous = k;
                }
            }
            choice[i].Select();
            selectionChanged = KXTRUE;
            NotifySelChange(previous);
            RedrawRequest();
        }
    } else {
        // The old state is kept so that the owner is notified only if some entry really changed.
        // Pressing the sole selected entry without ctrl unselects it and selects it again, which
        // is no change.
        KxArray<unsigned char> before;
        before.Alloc(GetNumChoice(), KXFALSE);
        for (int k = 0; k < GetNumChoice(); ++k) {
            before[k] = (unsigned char)(choice[k].IsSelected() == KXTRUE ? 1 : 0);
        }
        if (WzGuiKeyState(WZKEY_CTRL) != 1) {
            for (int k = 0; k < GetNumChoice(); ++k) {
                choice[k].Unselect();
            }
        }
        // Without ctrl the entry has just been unselected, so the inversion always selects it.
        // With ctrl it toggles, and a press that unselects the entry is not a double click.
        choice[i].InvertSelection();
        selectionChanged = KXTRUE;
        bool changed = false;
        for (int k = 0; k < GetNumChoice() && k < before.GetN(); ++k) {
            changed = changed || (before[k] == 1) != (choice[k].IsSelected() == KXTRUE);
        }
        if (changed) {
            NotifySelChange(-1);
            RedrawRequest();
        }
        doubleClick = (choice[i].IsSelected() == KXTRUE && IsDoubleClickTime(lastClickClock, now));
    }
    lastChangeClock = now;
    lastClickClock = now;
    if (doubleClick) {
        doubleClicked = KXTRUE;
        // Puts the recorded press out of range: the next one is more than 999 ms away. If now is
        // below 10000 the unsigned value wraps to a large number, and the last < now test rejects
        // it as well.
        lastClickClock = now - 10000;
        if (owner != nullptr) {
            owner->OnListBoxDoubleClick(this, i);
        }
        RedrawRequest();
    }
}

void WzGuiListBox::LButtonUp(int, int)
{
    captureScrollBar = KXFALSE;
}

void WzGuiListBox::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    if (lb != KXTRUE) {
        // A call with the button up also ends a drag, so the capture does not depend on LButtonUp
        // alone.
        captureScrollBar = KXFALSE;
        return;
    }
    if (IsScrollBarVisible() == KXTRUE) {
        ArrowRepeatAndDrag(mx, my);
    }
}

// A held arrow scrolls once per call while its due time has passed, the next due time
// counted from the previous one; a captured slider, or a held button on the track,
// follows the pointer vertically.
void WzGuiListBox::ArrowRepeatAndDrag(int mx, int my)
{
    const unsigned int now = (unsigned int)WzGuiClock();
    int sx0, sy0, sx1, sy1, tx0, ty0, tx1, ty1;
    GetScrollBarRect(sx0, sy0, sx1, sy1);
    GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
    const bool inColumn = (sx0 <= mx && mx <= sx1);
    if (scrollRepeatClock < now && inColumn) {
        if (sy0 <= my && my <= sy0 + defHScrollBar) {
            ScrollUp();
            // A press at 1000 sets the due time to 1400; a call at 1401 scrolls and makes it 1500.
            // Adding to the due time rather than to now lets late calls catch up: a call at 1650
            // scrolls and leaves 1600, so the next call scrolls again.
            scrollRepeatClock += 100;
        }
        if (sy1 - defHScrollBar <= my && my <= sy1) {
            ScrollDown();
            scrollRepeatClock += 100;
        }
    }
    if ((captureScrollBar == KXTRUE || inColumn) && ty0 <= my && my <= ty1) {
        const int previous = showTopY;
        showTopY = ShowTopYFromTrack(my);
        NotifyScroll(previous);
        RedrawRequest();
    }
}

KXBOOL WzGuiListBox::MayEatThisKeyStroke(int key, KXBOOL, KXBOOL, KXBOOL) const
{
    // The range test relies on the key codes from WZKEY_0 to WZKEY_Z being in order, with the
    // digits and letters between them.
    return ((WZKEY_0 <= key && key <= WZKEY_Z) || key == WZKEY_UP || key == WZKEY_DOWN) ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiListBox::VirtualSelect(int index)
{
    const int previous = GetSelection();
    Select(index);
    // The owner is notified only if the first selected index really changed. KXTRUE is returned in
    // either case, also for an index past the end, which Select ignores.
    if (GetSelection() != previous && owner != nullptr) {
        owner->OnListBoxSelChange(this, previous);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

KXBOOL WzGuiListBox::VirtualSelect(const KxString &text)
{
    const int previous = GetSelection();
    SelectByString(text.Txt(), KXFALSE);
    if (GetSelection() != previous && owner != nullptr) {
        owner->OnListBoxSelChange(this, previous);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

void WzGuiListBox::Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
                        const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const bool hot = (scheme == 0 && isMouseOver == KXTRUE);
    const KxColor &fill = (hot ? activeBgCol : bgCol);
    const KxColor &ink = (hot ? activeFgCol : fgCol);

    if (scheme == 1) {
        if (dropListMode != KXTRUE) {
            if (isFocus == KXTRUE) {
                WzGuiDrawRoundRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, frameCol, 0.0, defRoundRadius, nullptr);
            }
            WzGuiDrawFlashyRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fill, frameCol, 0.0, defRoundRadius, KXTRUE, isMouseOver == KXTRUE ? KXFALSE : KXTRUE,
                                nullptr);
        }
    } else {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, fill, KXTRUE);
        DrawRect(isFocus, fgCol);
    }
    if (dropListMode != KXTRUE && picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        out.DrawBmpArray(picture, x0 + defHSpaceUnit, y0 + defVSpaceUnit / 2);
    }

    int cx0, cy0, cx1, cy1;
    GetChoiceRect(cx0, cy0, cx1, cy1);
    // The clip rectangle cuts off the two extra pixels that the fills below add on each side.
    out.SetClipRect(cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1);
    out.DrawRect(cx0 - 2, cy0 - 2, cx1 + 2, cy1 + 2, defListBgCol, KXTRUE);
    int sx0, sy0, sx1, sy1;
    GetScrollBarRect(sx0, sy0, sx1, sy1);
    const int rowRight = (IsScrollBarVisible() == KXTRUE ? sx0 - 1 : cx1);  // a long row stops at the scroll bar
    out.SetClipRect(cx0, cy0, rowRight - cx0 + 1, cy1 - cy0 + 1);

    KxColor light;
    light.SetDoubleRGB(defListBgCol.Rd() + 0.2 < 1.0 ? defListBgCol.Rd() + 0.2 : 1.0, defListBgCol.Gd() + 0.2 < 1.0 ? defListBgCol.Gd() + 0.2 : 1.0,
                       defListBgCol.Bd() + 0.2 < 1.0 ? defListBgCol.Bd() + 0.2 : 1.0);
    // Each entry's background fills its own cell, the rows top to top + h - 1, and no more:
    // the glyphs' bottom row (an underscore) stays on its entry's colour, and an entry
    // scrolled out above draws nothing into the view.
    int top = 0;
    for (int i = 0; i < GetNumChoice() && top < showTopY + showHeight; ++i) {
        const int h = choice[i].GetHeight();
        if (top + h > showTopY) {
            // An entry cut by the top edge is filled from the edge on. With cy0 20, showTopY 40
            // and entries of 16 pixels, entry 2 would start at row 12; it is filled from 20, and
            // yBot is 28.
            const int yTop = ListMax(cy0, cy0 + top - showTopY);
            const int yBot = Min(cy1 + 1, cy0 + top - showTopY + h);  // the fill ends above this row
            if (choice[i].IsSelected() == KXTRUE) {
                out.DrawRect(cx0 - 2, yTop, cx1 + 2, yBot, defListActiveBgCol, KXTRUE);
            } else if (scheme == 1) {
                // The corners run clockwise from the top left, and the colours follow in the same
                // order: light for the two top corners, the list background for the two bottom
                // ones, so the cell darkens downwards.
                const double xy[8] = {(double)cx0 - 2, (double)yTop, (double)cx1 + 2, (double)yTop,
                                      (double)cx1 + 2, (double)yBot, (double)cx0 - 2, (double)yBot};
                const KxColor col[4] = {light, light, defListBgCol, defListBgCol};
                out.DrawGradationPolygon(4, xy, col);
            }
        }
        top += h;
    }
    // The text is drawn in a second pass, after the backgrounds, so that no entry's fill can cover
    // the text of a neighbour.
    top = 0;
    for (int i = 0; i < GetNumChoice() && top < showTopY + showHeight; ++i) {
        const int h = choice[i].GetHeight();
        if (top + h > showTopY) {
            out.DrawBmpArray(choice[i].GetBitmap(), cx0, cy0 + top - showTopY);
        }
        top += h;
    }

    if (IsScrollBarVisible() == KXTRUE) {
        int tx0, ty0, tx1, ty1;
        GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
        // The clip is widened again, since the rows were limited to the left of the bar.
        out.SetClipRect(cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1);
        DrawVerticalScrollBar(sx0, sy0, sx1, sy1, bgCol, fgCol);
        DrawVerticalScrollBarSlider(tx0, ty0, tx1, ty1, totalHeight, showTopY, showHeight, bgCol, fgCol);
    }
    // The clip is removed before the mask, which has to cover the whole item, label and frame
    // included, when the list is disabled.
    out.ClearClipRect();
    if (enabled != KXTRUE) {
        out.DrawMask(ink, fill, x0, y0, wid, hei);
    }
}

// The builders: the label picture (or the given picture) above nShow lines of nWidth
// characters and the scroll bar, with margins; placed, then filled.
template <class S>
WzGuiListBox *WzGuiDialog::SetUpListBox(WzGuiListBox *list, int labelWid, int labelHei, long n, const S *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    list->labelHeight = labelHei;
    int cw, ch;
    GetUnicodeCharacterBitmapSize(cw, ch);
    // A height of 0 means there is no usable Unicode character size, so the ASCII size is used
    // instead.
    if (ch == 0) {
        GetAsciiCharacterBitmapSize(cw, ch);
    }
    const int w = ListMax(labelWid, nWidth * cw + defHScrollBar) + 2 * defHSpaceUnit;
    // With a vertical unit of 10, a label of 16 and five lines of 16, h is 16 + 80 + 15 = 111:
    // three half units go above the label, below it and below the entries. Without a label two
    // half units are enough, giving 90.
    const int h = (labelHei > 0 ? labelHei + nShow * ch + (3 * defVSpaceUnit) / 2 : nShow * ch + defVSpaceUnit);
    PlaceNewItem(list, w, h, newLine);
    list->showTopY = 0;
    // The view must be set before SetChoice, which compares the new total height with showHeight.
    // A null str leaves the list empty whatever n is.
    list->showHeight = nShow * ch;
    if (str != nullptr) {
        list->SetChoice(n, str);
    }
    itemList.AppendItem(list);
    return list;
}

WzGuiListBox *WzGuiDialog::TakeListBox(void)
{
    KxListItem<WzGuiListBox> *item = listBoxStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // Makes this dialog the owner, so that notifications and redraw requests reach it. The object
    // lives in listBoxStore; the returned pointer refers to it there, and SetUpListBox later adds
    // that pointer to itemList.
    item->value.Initialize(this);
    return &item->value;
}

template <class S>
WzGuiListBox *WzGuiDialog::AddListBoxTemplate(int id, int key, const wchar_t *label, long n, const S *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    WzGuiListBox *const list = TakeListBox();
    if (list == nullptr) {
        return nullptr;
    }
    int labelWid = 0, labelHei = 0;
    if (label != nullptr && label[0] != 0) {
        KxBitmap bmp;
        // If neither renderer succeeds, the label size stays 0 and the list is laid out as one
        // without a label; the label text still goes to SetIdKeyLabel.
        if (RenderUnicodeString(bmp, label, defFgCol, defBgCol) == KXOK || RenderAsciiString(bmp, label, defFgCol, defBgCol) == KXOK) {
            list->picture.SetBitmap(bmp);
            labelWid = bmp.GetWidth();
            labelHei = bmp.GetHeight();
        }
    }
    SetUpListBox(list, labelWid, labelHei, n, str, nShow, nWidth, newLine);
    SetIdKeyLabel(list, id, key, label);
    return list;
}

WzGuiListBox *WzGuiDialog::AddListBox(int id, int key, const char *label, long n, const char *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddListBoxTemplate(id, key, wide.Txt(), n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddListBox(int id, int key, const wchar_t *label, long n, const char *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    return AddListBoxTemplate(id, key, label, n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddListBox(int id, int key, const char *label, long n, const wchar_t *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddListBoxTemplate(id, key, wide.Txt(), n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddListBox(int id, int key, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth, KXBOOL newLine)
{
    return AddListBoxTemplate(id, key, label, n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddEmptyListBox(int id, int key, const char *label, int nShow, int nWidth, KXBOOL newLine)
{
    // The cast selects the char overload, because a bare nullptr would fit both. With a null array
    // SetUpListBox skips the filling.
    return AddListBox(id, key, label, 0, (const char *const *)nullptr, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddEmptyListBox(int id, int key, const wchar_t *label, int nShow, int nWidth, KXBOOL newLine)
{
    return AddListBox(id, key, label, 0, (const char *const *)nullptr, nShow, nWidth, newLine);
}

template <class S>
WzGuiListBox *WzGuiDialog::AddBmpListBoxTemplate(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const S *const str[], int nShow,
                                                 int nWidth, KXBOOL newLine)
{
    WzGuiListBox *const list = TakeListBox();
    if (list == nullptr) {
        return nullptr;
    }
    list->picture.SetBitmap(bmp);
    // The size of the given picture reserves the label area. The label text is not rendered here;
    // it is only passed to SetIdKeyLabel.
    SetUpListBox(list, bmp.GetWidth(), bmp.GetHeight(), n, str, nShow, nWidth, newLine);
    SetIdKeyLabel(list, id, key, label);
    return list;
}

WzGuiListBox *WzGuiDialog::AddBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const char *const str[], int nShow, int nWidth,
                                         KXBOOL newLine)
{
    return AddBmpListBoxTemplate(id, key, bmp, label, n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth,
                                         KXBOOL newLine)
{
    return AddBmpListBoxTemplate(id, key, bmp, label, n, str, nShow, nWidth, newLine);
}

WzGuiListBox *WzGuiDialog::AddEmptyBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, int nShow, int nWidth, KXBOOL newLine)
{
    // The cast gives the template its character type, which cannot be deduced from a bare nullptr.
    return AddBmpListBoxTemplate(id, key, bmp, label, 0, (const char *const *)nullptr, nShow, nWidth, newLine);
}
