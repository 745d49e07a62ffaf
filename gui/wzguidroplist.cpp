/*
 * Runs a closed face and a pop-up made from an inner list box. Two indices matter: selection is
 * the committed choice, while the inner list's own selection is the highlight, which a held mouse
 * button moves ahead of it until the release. The face picture is made from the highlight, so it
 * has to be remade when that changes. Keys and letters go to the inner list first, and
 * TakeOverListSelection commits what they moved. User changes and VirtualSelect end in the owner's
 * OnDropListSelChange; plain Select does not.
 */
#include "gui/wzguidroplist.h"

#include <algorithm>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"

WzGuiDropList::WzGuiDropList()
{
    itemType = WZGUIITEMTYPE_DROPLIST;
    // There is no owner yet. The dialog initializes the item again with itself, and the methods
    // below test owner for null before using it.
    Initialize(nullptr);
}

void WzGuiDropList::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    listBox.Initialize(newOwner);
    listBox.SetDropListMode(KXTRUE);
    selection = -1;
    faceBmp.CleanUp();
    popUpOpen = KXFALSE;
    selectionChanged = KXFALSE;
    popUpWid = 0;
    popUpLines = 0;
    popUpLineHei = 0;
}

namespace {

// The start of a span of wid pixels that is to begin at x inside [0, limit): x where the
// span fits, else so that it ends at limit; never below 0.
int FitSpan(int x, int wid, int limit)
{
    // With x = 700, wid = 200 and limit = 800 the start becomes 600. A span wider than limit makes
    // limit - wid negative, and the outer max then gives 0.
    return std::max(0, std::min(x, limit - wid));
}

}  // namespace

WzGuiPopUpRect WzGuiPlaceDropListPopUp(int faceX0, int faceY0, int faceHei, int wid, int nShow, int lineHei, int winWid, int winHei)
{
    const int below = faceY0 + faceHei, fullHei = (nShow + 1) * lineHei;
    if (winWid <= 0 || winHei <= 0) {
        return {faceX0, below, wid, fullHei, nShow * lineHei};
    }
    const int shownWid = std::min(wid, winWid);
    const int roomBelow = winHei - below, roomAbove = faceY0;
    int lines = nShow;
    bool upward = false;
    if (fullHei > roomBelow) {
        // Upward wins when the full list fits above, or when it fits on neither side and there is
        // more room above. Take a face at 500, 24 high, with ten lines of 16 in a window 600 high:
        // 176 pixels are needed, 76 lie below and 500 above, so the list opens upward at 500 - 176
        // = 324.
        upward = (fullHei <= roomAbove || roomAbove > roomBelow);
        const int room = (upward ? roomAbove : roomBelow);
        if (fullHei > room && lineHei > 0) {
            // One line is taken off for the margin that hei adds back. The same list on a face at
            // 100 in a window 200 high has 100 pixels above: 100 / 16 - 1 = 5 lines, so 96 pixels
            // starting at y = 4. std::min(nShow, 2) keeps the lower bound from passing the upper
            // one, which std::clamp requires.
            lines = std::clamp(room / lineHei - 1, std::min(nShow, 2), nShow);
        }
    }
    const int hei = (lines + 1) * lineHei;
    const int y0 = (upward ? faceY0 - hei : below);
    // The minimum of two lines can be higher than the room; FitSpan then slides the list into the
    // window, where it may cover part of the face.
    return {FitSpan(faceX0, shownWid, winWid), FitSpan(y0, hei, winHei), shownWid, hei, lines * lineHei};
}

// The face shows the inner list's first selected entry in the toolkit's default colours
// (not the dialog's); nothing selected, or no renderer able to draw it, leaves it empty.
void WzGuiDropList::RemakeBitmap(void)
{
    KxWString text;
    KxBitmap bmp;
    if (listBox.GetString(text, listBox.GetSelection()) == KXTRUE &&
        (RenderUnicodeString(bmp, text.Txt(), defFgCol, defBgCol) == KXOK || RenderAsciiString(bmp, text.GetUTF8String().Txt(), defFgCol, defBgCol) == KXOK)) {
        faceBmp.SetBitmap(bmp);
    } else {
        faceBmp.CleanUp();
    }
}

// This and the other SetChoice overloads leave selection alone, so it may lie past the end of the
// new entries. Draw therefore checks its range before showing the face.
void WzGuiDropList::SetChoice(long n, const char *const str[])
{
    listBox.SetChoice(n, str);
    RemakeBitmap();
}

void WzGuiDropList::SetChoice(long n, const wchar_t *const str[])
{
    listBox.SetChoice(n, str);
    RemakeBitmap();
}

void WzGuiDropList::SetChoice(long n, const KxString str[])
{
    listBox.SetChoice(n, str);
    RemakeBitmap();
}

void WzGuiDropList::SetChoice(long n, const KxWString str[])
{
    listBox.SetChoice(n, str);
    RemakeBitmap();
}

void WzGuiDropList::SetChoice(const KxConstArrayMask<KxString> &str)
{
    listBox.SetChoice(str);
    RemakeBitmap();
}

void WzGuiDropList::SetChoice(const KxConstArrayMask<KxWString> &str)
{
    listBox.SetChoice(str);
    RemakeBitmap();
}

int WzGuiDropList::AddString(const char *str, KXBOOL select)
{
    KxWString wide;
    wide.SetUTF8String(str);
    return AddString(wide.Txt(), select);
}

int WzGuiDropList::AddString(const wchar_t *str, KXBOOL select)
{
    const int index = listBox.AddString(str, select);
    // An entry added without select leaves the choice and the face as they were.
    if (select == KXTRUE) {
        selection = listBox.GetSelection();
        RemakeBitmap();
    }
    return index;
}

KXBOOL WzGuiDropList::SetString(int i, const char *str)
{
    KxWString wide;
    wide.SetUTF8String(str);
    return SetString(i, wide.Txt());
}

KXBOOL WzGuiDropList::SetString(int i, const wchar_t *str)
{
    if (listBox.SetString(i, str) != KXTRUE) {
        return KXFALSE;
    }
    // Only the highlighted entry is on the face, so a new text for another one needs no new
    // picture.
    if (i == listBox.GetSelection()) {
        RemakeBitmap();
    }
    return KXTRUE;
}

KXBOOL WzGuiDropList::DeleteString(int i)
{
    // Asked before the deletion, because afterwards index i belongs to another entry or to none.
    const KXBOOL wasSelected = listBox.IsSelected(i);
    const KXBOOL result = listBox.DeleteString(i);
    if (wasSelected == KXTRUE) {
        RemakeBitmap();
    }
    return result;
}

void WzGuiDropList::ClearChoice(void)
{
    listBox.ClearChoice();
    selection = -1;
    faceBmp.CleanUp();
}

KXBOOL WzGuiDropList::SetIntAttrib(int i, int value)
{
    return listBox.SetIntAttrib(i, value);
}

int WzGuiDropList::GetIntAttrib(int i) const
{
    return listBox.GetIntAttrib(i);
}

KXBOOL WzGuiDropList::GetString(KxString &str, int i) const
{
    if (listBox.GetString(str, i) == KXTRUE) {
        return KXTRUE;
    }
    // A failed lookup must not leave the caller's old text in str.
    str.Set(nullptr);
    return KXFALSE;
}

KXBOOL WzGuiDropList::GetString(KxWString &str, int i) const
{
    if (listBox.GetString(str, i) == KXTRUE) {
        return KXTRUE;
    }
    str.Set(nullptr);
    return KXFALSE;
}

void WzGuiDropList::Select(int i)
{
    listBox.Select(i);
    // Read back instead of copied from i, because the list may not accept i. Neither
    // selectionChanged nor the owner's hook is touched here.
    selection = listBox.GetSelection();
    RemakeBitmap();
}

void WzGuiDropList::SelectByString(const char *utf8, KXBOOL selectFirstIfNone)
{
    listBox.SelectByString(utf8, selectFirstIfNone);
    selection = listBox.GetSelection();
    RemakeBitmap();
}

KXBOOL WzGuiDropList::GetSelectedString(KxString &str) const
{
    // Uses selection and not the highlight, so while the button is held over another entry the
    // caller still gets the committed choice.
    return GetString(str, selection);
}

KXBOOL WzGuiDropList::GetSelectedString(KxWString &str) const
{
    return GetString(str, selection);
}

KxString WzGuiDropList::GetSelectedString(void) const
{
    KxString str;
    GetSelectedString(str);
    return str;
}

KxWString WzGuiDropList::GetSelectedWString(void) const
{
    KxWString str;
    GetSelectedString(str);
    return str;
}

KXBOOL WzGuiDropList::CheckAndClearSelectionChange(void)
{
    // Each change is reported once. LButtonUp and TakeOverListSelection raise the flag; Select and
    // VirtualSelect do not.
    const KXBOOL changed = selectionChanged;
    selectionChanged = KXFALSE;
    return changed;
}

// The pop-up is placed anew for the window it opens in; the view keeps its scroll position
// as far as the placed list's height allows.
void WzGuiDropList::PlacePopUp(int winWid, int winHei)
{
    // Starts from the sizes as built, not from the list's present rectangle, so a list shortened
    // for a small window gets its full length back in a larger one.
    const WzGuiPopUpRect place = WzGuiPlaceDropListPopUp(x0, y0, hei, popUpWid, popUpLines, popUpLineHei, winWid, winHei);
    listBox.SetRect(place.x0, place.y0, place.wid, place.hei);
    listBox.showHeight = place.showHeight;
    // Must come after the new showHeight, since the scroll limit has to be the one for the height
    // just placed.
    listBox.showTopY = std::min(listBox.showTopY, listBox.MaxShowTopY());
}

void WzGuiDropList::OpenPopUp(void)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    PlacePopUp(winWid, winHei);
    if (owner != nullptr) {
        owner->SetPopUp(this);
    }
    popUpOpen = KXTRUE;
}

void WzGuiDropList::ClosePopUp(void)
{
    // If another item holds the dialog's pop-up place, it must not be cleared from here.
    if (owner != nullptr && owner->GetPopUp() == this) {
        owner->SetPopUp(nullptr);
    }
    popUpOpen = KXFALSE;
}

KXBOOL WzGuiDropList::InPopUp(int mx, int my) const
{
    // The qualified call skips virtual dispatch and tests the plain item rectangle, which for the
    // inner list is the pop-up's.
    return listBox.WzGuiDialogItem::IsInRange(mx, my);
}

KXBOOL WzGuiDropList::OnFace(int mx, int my) const
{
    // The qualification is needed: a plain IsInRange would call the override below, which calls
    // OnFace again without end.
    return WzGuiDialogItem::IsInRange(mx, my);
}

KXBOOL WzGuiDropList::IsInRange(int mx, int my) const
{
    return (OnFace(mx, my) == KXTRUE || (popUpOpen == KXTRUE && InPopUp(mx, my) == KXTRUE)) ? KXTRUE : KXFALSE;
}

// A press outside the pop-up always closes it, on the face too; a press inside goes to the
// list and keeps it open; a press on the closed face opens it.
void WzGuiDropList::LButtonDown(int mx, int my)
{
    if (popUpOpen == KXTRUE) {
        if (InPopUp(mx, my) != KXTRUE) {
            ClosePopUp();
            // Without this return a press on the face would reach the code below with the list
            // just closed and open it again.
            return;
        }
        listBox.LButtonDown(mx, my);
    }
    if (OnFace(mx, my) != KXTRUE) {
        return;
    }
    if (popUpOpen == KXTRUE) {
        ClosePopUp();
    } else {
        OpenPopUp();
    }
}

// A release on the entry area chooses the entry under it (when it differs) and closes;
// on the scroll bar, after dragging the slider or outside the entries it stays open.
void WzGuiDropList::LButtonUp(int mx, int my)
{
    if (popUpOpen != KXTRUE) {
        return;
    }
    int cx0, cy0, cx1, cy1;
    listBox.GetChoiceRect(cx0, cy0, cx1, cy1);
    if (listBox.IsScrollBarVisible() == KXTRUE) {
        if (listBox.IsCapturingScrollBar() == KXTRUE) {
            return;
        }
        if (cx1 - defHScrollBar + 1 <= mx && mx < cx1 && cy0 <= my && my < cy1) {
            return;
        }
    }
    // The release that follows the opening press normally lands on the face, outside this
    // rectangle, so a simple click leaves the list open.
    if (mx < cx0 || cx1 <= mx || my < cy0 || cy1 <= my) {
        return;
    }
    const int i = listBox.GetChoiceByCoord(mx, my);
    // Compared with selection, since SetMouseState has normally moved the highlight to i already.
    // With choice 2 and a drag to entry 5, the list holds 5 while selection is still 2; the
    // release stores 5 and the hook receives 2 as previous.
    if (0 <= i && i < listBox.GetNumChoice() && i != selection) {
        const int previous = selection;
        selection = i;
        selectionChanged = KXTRUE;
        RemakeBitmap();
        if (owner != nullptr) {
            owner->OnDropListSelChange(this, previous);
        }
    }
    // Also reached when the chosen entry is picked again: the list closes without a notification.
    ClosePopUp();
}

// While open and held, the entry under the pointer is highlighted and shown on the face;
// the choice itself changes only at the release.
void WzGuiDropList::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    if (popUpOpen != KXTRUE) {
        return;
    }
    if (lb != KXTRUE) {
        // LButtonUp only reads the capture, and it ends here. The release of a slider drag must
        // reach LButtonUp before this call, or it would count as a release on an entry.
        listBox.captureScrollBar = KXFALSE;
        return;
    }
    if (listBox.IsScrollBarVisible() == KXTRUE) {
        listBox.ArrowRepeatAndDrag(mx, my);
    }
    int cx0, cy0, cx1, cy1;
    listBox.GetChoiceRect(cx0, cy0, cx1, cy1);
    if (listBox.IsCapturingScrollBar() == KXTRUE) {
        return;
    }
    if (cx1 - defHScrollBar + 1 <= mx && mx <= cx1 && cy0 <= my && my <= cy1) {
        return;
    }
    if (mx < cx0 || cx1 <= mx || my < cy0 || cy1 <= my) {
        return;
    }
    const int i = listBox.GetChoiceByCoord(mx, my);
    const int current = listBox.GetSelection();
    bool changed = false;
    if (i >= 0 && i != current) {
        listBox.Select(i);
        changed = true;
    } else if (i < 0 && current >= 0) {
        // No entry lies under the pointer: the highlight and the face text go away, while
        // selection keeps the choice.
        listBox.Select(-1);
        changed = true;
    }
    if (changed) {
        RemakeBitmap();
        if (owner != nullptr) {
            owner->SetNeedRedraw(KXTRUE);
        }
    }
}

// Commits a highlight that a key or letter has moved. After a commit the result is KXTRUE whatever
// the list returned, since the stroke had an effect.
KXBOOL WzGuiDropList::TakeOverListSelection(KXBOOL used)
{
    const int now = listBox.GetSelection();
    if (now == selection) {
        return used;
    }
    const int previous = selection;
    selection = now;
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
    selectionChanged = KXTRUE;
    RemakeBitmap();
    // Index, flag and face are up to date before the hook runs, so the owner can read the new
    // choice from inside it.
    if (owner != nullptr) {
        owner->OnDropListSelChange(this, previous);
    }
    return KXTRUE;
}

KXBOOL WzGuiDropList::KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    if (key == WZKEY_ESC) {
        if (popUpOpen == KXTRUE) {
            ClosePopUp();
            return KXTRUE;
        }
        // Reported as unused while closed, so the caller can still give ESC another meaning.
        return KXFALSE;
    }
    if (key == WZKEY_ENTER) {
        if (popUpOpen == KXTRUE) {
            ClosePopUp();
        } else {
            OpenPopUp();
        }
        return KXTRUE;
    }
    // The list is compared with its own earlier state, not with selection: a held mouse button may
    // have moved the highlight, and a key that moves nothing must not commit that.
    const int before = listBox.GetSelection();
    const KXBOOL used = listBox.KeyIn(key, shift, ctrl, alt);
    return listBox.GetSelection() != before ? TakeOverListSelection(used) : used;
}

KXBOOL WzGuiDropList::CharIn(int ch)
{
    const int before = listBox.GetSelection();
    const KXBOOL used = listBox.CharIn(ch);
    return listBox.GetSelection() != before ? TakeOverListSelection(used) : used;
}

KXBOOL WzGuiDropList::MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const
{
    return listBox.MayEatThisKeyStroke(key, shift, ctrl, alt);
}

KXBOOL WzGuiDropList::VirtualSelect(int index)
{
    const int previous = selection;
    Select(index);
    // Select notifies nobody, so the hook is called here, and only if the choice really moved. The
    // result is KXTRUE even when nothing changed.
    if (selection != previous && owner != nullptr) {
        owner->OnDropListSelChange(this, previous);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

KXBOOL WzGuiDropList::VirtualSelect(const KxString &text)
{
    const int previous = selection;
    SelectByString(text.Txt(), KXFALSE);
    if (selection != previous && owner != nullptr) {
        owner->OnDropListSelChange(this, previous);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

void WzGuiDropList::Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &, const KxColor &,
                         const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    const bool chosen = (0 <= selection && selection < listBox.GetNumChoice());
    if (scheme == 1) {
        const double r = hei * 0.5;
        if (isFocus == KXTRUE) {
            double xy[56];
            // The focus ring is a filled shape 2 pixels larger on each side, drawn first so that
            // the face covers all but its rim. Its 28 points fill the 56 doubles of xy.
            WzGetRoundRectCoord(xy, x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, 0.0, r, nullptr);
            out.DrawPolygon(28, xy, frameCol);
        }
        WzGuiDrawFlashyRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, frameCol, 0.0, r, KXTRUE, isMouseOver == KXTRUE ? KXFALSE : KXTRUE, nullptr);
        out.DrawLine(x0 + wid - hei, y0, x0 + wid - hei, y0 + hei - 1, frameCol);
        if (chosen) {
            DrawFace(cw);
        }
        const double tri[6] = {(double)x0 + wid - hei + 3, (double)y0 + 3,      (double)x0 + wid - 4, y0 + hei * 0.5,
                               (double)x0 + wid - hei + 3, (double)y0 + hei - 3};
        out.DrawPolygon(3, tri, fgCol);
    } else {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, KXTRUE);
        DrawRect(isFocus, fgCol);
        if (chosen) {
            DrawFace(cw);
        }
        out.DrawRect(x0 + wid - hei, y0, x0 + wid - 1, y0 + hei - 1, fgCol, KXFALSE);
        // The arrow box is a square of side hei at the right end. With x0 = 100, wid = 200 and hei
        // = 24 it spans x = 276 to 299, and the triangle has its corners at (279, y0 + 3), (296,
        // y0 + 3) and (288, y0 + 20).
        const double tri[6] = {(double)x0 + wid - hei + 3, (double)y0 + 3, (double)x0 + wid - 4, (double)y0 + 3, x0 + wid - hei * 0.5, (double)y0 + hei - 4};
        out.DrawPolygon(3, tri, fgCol);
    }
    if (enabled != KXTRUE) {
        // Drawn last, so that the veil covers face, text and arrow alike.
        out.DrawMask(fgCol, bgCol, x0, y0, wid, hei);
    }
}

// A face longer than its room is cut at the arrow's box, so it never runs into the next item.
void WzGuiDropList::DrawFace(int indent) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    // For wid = 200, hei = 24 and indent = 8 this leaves 168 pixels, ending at x0 + 176 where the
    // arrow's box begins.
    const int room = wid - hei - indent;
    if (room <= 0) {
        return;
    }
    out.SetClipRect(x0 + indent, y0, room, hei);
    out.DrawBmpArray(faceBmp, x0 + indent, y0 + (hei - faceBmp.GetHeight()) / 2);
    // The clip stays in force until cleared and would otherwise cut whatever is drawn next.
    out.ClearClipRect();
}

void WzGuiDropList::DrawPopUp(const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol, const KxColor &frameCol) const
{
    listBox.Draw(KXFALSE, KXFALSE, bgCol, fgCol, activeBgCol, activeFgCol, frameCol);
}

// The face is nWidth + 2 characters wide and a line plus 8 pixels high; the pop-up,
// nListWidth characters wide and nShow + 1 lines high, hangs below it until it is opened
// (and placed in the window).
template <class S>
WzGuiDropList *WzGuiDialog::AddDropListTemplate(int id, int key, const wchar_t *label, long n, const S *const str[], int nShow, int nWidth, int nListWidth,
                                                KXBOOL newLine)
{
    int cw, ch;
    GetUnicodeCharacterBitmapSize(cw, ch);
    if (ch == 0) {
        GetAsciiCharacterBitmapSize(cw, ch);
    }
    KxListItem<WzGuiDropList> *item = dropListStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzGuiDropList *const drop = &item->value;
    // Comes before the sizes are set, because Initialize resets the pop-up's to 0.
    drop->Initialize(this);
    // With nWidth = 10 and characters of 8 x 16 the face is 96 x 24 pixels; nListWidth = 20 and
    // nShow = 5 give a pop-up of 160 x 96.
    PlaceNewItem(drop, (nWidth + 2) * cw, ch + 8, newLine);
    SetIdKeyLabel(drop, id, key, label);
    SetIdKeyLabel(&drop->listBox, id, key, label);
    drop->popUpWid = nListWidth * cw;
    drop->popUpLines = nShow;
    drop->popUpLineHei = ch;
    // Reads the face rectangle and the three sizes above, so it has to follow them. The zeros
    // stand for an unknown window size.
    drop->PlacePopUp(0, 0);
    if (str != nullptr) {
        // Goes straight to the inner list: the face is still empty and selection still -1 from
        // Initialize.
        drop->listBox.SetChoice(n, str);
    }
    itemList.AppendItem(drop);
    return drop;
}

WzGuiDropList *WzGuiDialog::AddDropList(int id, int key, const char *label, long n, const char *const str[], int nShow, int nWidth, int nListWidth,
                                        KXBOOL newLine)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddDropListTemplate(id, key, wide.Txt(), n, str, nShow, nWidth, nListWidth, newLine);
}

WzGuiDropList *WzGuiDialog::AddDropList(int id, int key, const char *label, long n, const wchar_t *const str[], int nShow, int nWidth, int nListWidth,
                                        KXBOOL newLine)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddDropListTemplate(id, key, wide.Txt(), n, str, nShow, nWidth, nListWidth, newLine);
}

WzGuiDropList *WzGuiDialog::AddDropList(int id, int key, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth, int nListWidth,
                                        KXBOOL newLine)
{
    return AddDropListTemplate(id, key, label, n, str, nShow, nWidth, nListWidth, newLine);
}

WzGuiDropList *WzGuiDialog::AddEmptyDropList(int id, int key, const char *label, int nShow, int nWidth, int nListWidth, KXBOOL newLine)
{
    // The cast picks the char overload; a bare nullptr would fit the wchar_t one equally well and
    // be ambiguous.
    return AddDropList(id, key, label, 0, (const char *const *)nullptr, nShow, nWidth, nListWidth, newLine);
}
