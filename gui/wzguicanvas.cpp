/*
 * Keeps the canvas's dialog list and drives it: attaching and detaching dialogs, choosing the
 * active and the modal one, arranging, timed work and drawing. Interval fits the menu bar, calls
 * the hook, then runs either the innermost modal dialog or the listed dialogs, and last carries
 * out the deletions that RemoveDialog scheduled. The active dialog is null or a member of the
 * list, so the methods that shorten the list also settle activity. Loops that call into dialogs
 * run from the top down and check the index again, since a dialog may change the list meanwhile.
 */
#include "gui/wzguicanvas.h"

#include "gui/wzguidrawingbackend.h"
#include "platform/wzwindow.h"

namespace {

// Set while an Interval of any canvas runs further up the call stack.
bool intervalBusy = false;

}  // namespace

// The mouse history and needRedraw get their starting values in the initializer list, because
// Initialize leaves them alone.
WzGuiCanvas::WzGuiCanvas()
    : mainMenu(nullptr), topStatusBar(nullptr), bottomStatusBar(nullptr), activeDialog(nullptr), prevMx(0), prevMy(0), prevLb(KXFALSE), prevMb(KXFALSE),
      prevRb(KXFALSE), winWid(100), winHei(100), needRedraw(KXFALSE)
{
    Initialize();
}

WzGuiCanvas::~WzGuiCanvas() {}

// The touch callback, the shortcut keys, the modal chain and the input history stay.
void WzGuiCanvas::Initialize(void)
{
    ClearStringToIdentTable();
    mainMenu = nullptr;
    activeDialog = nullptr;
    topStatusBar = nullptr;
    bottomStatusBar = nullptr;
    dialogList.CleanUp();
    winWid = 100;
    winHei = 100;
    lButtonDownCallBack = nullptr;
    lButtonUpCallBack = nullptr;
    mButtonDownCallBack = nullptr;
    mButtonUpCallBack = nullptr;
    rButtonDownCallBack = nullptr;
    rButtonUpCallBack = nullptr;
    mouseMoveCallBack = nullptr;
}

void WzGuiCanvas::SetMainMenu(WzGuiPopUpMenu *menu)
{
    mainMenu = menu;
    if (menu != nullptr) {
        menu->SetParent(this);
    }
}

void WzGuiCanvas::RemoveMainMenu(void)
{
    mainMenu = nullptr;
}

// Compares addresses, not idents. Null gives -1, since AddDialog lets no null into the list.
long WzGuiCanvas::FindDialogIndex(const WzGuiDialog *dialog) const
{
    for (long i = 0; i < dialogList.GetN(); ++i) {
        if (dialogList[i] == dialog) {
            return i;
        }
    }
    return -1;
}

// The tests run left to right, so nothing is appended for null or for a duplicate. The dialog is
// already listed and has its parent when OnAttach runs, so that hook can use both. Adding a dialog
// does not by itself make it active.
KXRESULT WzGuiCanvas::AddDialog(WzGuiDialog *dialog)
{
    if (dialog == nullptr || FindDialogIndex(dialog) >= 0 || dialogList.AppendItem(dialog) != KXOK) {
        return KXERR;
    }
    dialog->SetParent(this);
    dialog->OnAttach();
    return KXOK;
}

// A removed active dialog hands activity to the one below it (above it from index 0).
KXRESULT WzGuiCanvas::RemoveDialog(WzGuiDialog *dialog)
{
    const long index = FindDialogIndex(dialog);
    if (index < 0) {
        return KXERR;
    }
    // The successor is picked before the deletion, so the indices are those of the full list. With
    // A, B, C listed and B active, removing B activates A; removing an active A takes index 1,
    // which is B; removing the last dialog leaves null.
    if (dialog == activeDialog) {
        if (index > 0) {
            activeDialog = dialogList[index - 1];
        } else {
            activeDialog = (dialogList.GetN() > 1 ? dialogList[1] : nullptr);
        }
        WzDisableIME();
    }
    dialogList.Delete(index);
    SetNeedRedraw(KXTRUE);
    // The hook runs once the dialog is out of the list and activity has moved on, so it sees the
    // state after the removal. A self-destructive dialog is only scheduled here, because its own
    // code may still be running further up the call stack; Interval carries the deletion out.
    dialog->OnDetach();
    if (dialog->IsSelfDestructive() == KXTRUE) {
        ScheduleDeletion(dialog);
    }
    return KXOK;
}

void WzGuiCanvas::RemoveAllNonPermanentDialog(void)
{
    // Going down keeps the indices still to be visited valid after a removal. OnDetach may remove
    // further dialogs, so the index is compared with the current count before it is used.
    for (long i = dialogList.GetN() - 1; i >= 0; --i) {
        if (i < dialogList.GetN() && dialogList[i]->IsPermanent() != KXTRUE) {
            RemoveDialog(dialogList[i]);
        }
    }
}

void WzGuiCanvas::RemoveDialogAll(void)
{
    // Clearing activity first keeps RemoveDialog from handing it from one dialog to the next while
    // the list empties. Permanent dialogs go as well, and unlike in Initialize each one gets its
    // OnDetach.
    if (activeDialog != nullptr) {
        activeDialog = nullptr;
        WzDisableIME();
    }
    while (dialogList.GetN() > 0) {
        RemoveDialog(dialogList[0]);
    }
    SetNeedRedraw(KXTRUE);
}

WzGuiDialog *WzGuiCanvas::GetDialog(long index) const
{
    return (0 <= index && index < dialogList.GetN()) ? dialogList[index] : nullptr;
}

KXBOOL WzGuiCanvas::IsDialogUsed(const WzGuiDialog *dialog) const
{
    if (FindDialogIndex(dialog) >= 0) {
        return KXTRUE;
    }
    for (const WzGuiDialog *d = GetModalDialog(); d != nullptr; d = d->GetModalDialog()) {
        if (d == dialog) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXRESULT WzGuiCanvas::SetActiveDialog(const WzGuiDialog *dialog)
{
    if (dialog == nullptr) {
        activeDialog = nullptr;
        return KXOK;
    }
    const long index = FindDialogIndex(dialog);
    if (index < 0) {
        return KXERR;
    }
    // The parameter points to const, so the list's own non-const pointer is stored.
    activeDialog = dialogList[index];
    return KXOK;
}

// The canvas's own chain first, then the listed dialogs' chains from the bottom up, then
// the main menu's chain.
WzGuiDialog *WzGuiCanvas::GetActiveModalDialog(void) const
{
    // Each control holds at most its next modal dialog, so following the links to the end gives
    // the innermost one, which is the one that takes the input.
    if (GetModalDialog() != nullptr) {
        WzGuiDialog *d = GetModalDialog();
        while (d->GetModalDialog() != nullptr) {
            d = d->GetModalDialog();
        }
        return d;
    }
    for (long i = 0; i < dialogList.GetN(); ++i) {
        if (dialogList[i]->GetModalDialog() != nullptr) {
            return dialogList[i]->GetActiveModalDialog();
        }
    }
    if (mainMenu != nullptr && mainMenu->GetModalDialog() != nullptr) {
        WzGuiDialog *d = mainMenu->GetModalDialog();
        while (d->GetModalDialog() != nullptr) {
            d = d->GetModalDialog();
        }
        return d;
    }
    return nullptr;
}

void WzGuiCanvas::KillDialogFocusAll(void)
{
    for (long i = 0; i < dialogList.GetN(); ++i) {
        dialogList[i]->SetFocus(nullptr);
    }
    // A modal dialog need not be in the list, so the innermost one loses its focus separately.
    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        modal->SetFocus(nullptr);
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiCanvas::Interval(void)
{
    // A dialog or hook may call Interval again from inside its own timed work. The nested call
    // returns at once, so it neither repeats the work nor deletes a dialog whose code is still
    // running.
    if (intervalBusy) {
        return;
    }
    intervalBusy = true;
    int W, H;
    WzGuiDrawing().GetWindowSize(W, H);
    FitMainMenu(W);
    OnInterval();
    // Looked up after OnInterval, so a modal dialog opened by the hook already takes this round.
    // While there is one, the listed dialogs get no timed work unless they are that dialog.
    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        modal->Interval();
    } else {
        for (long i = dialogList.GetN() - 1; i >= 0; --i) {
            if (i < dialogList.GetN()) {
                dialogList[i]->Interval();
            }
        }
    }
    // Comes after all dialog calls of this round, so that no dialog is destroyed while the loop
    // above is inside it.
    PerformScheduledDeletion();
    intervalBusy = false;
}

// The first part that asks for a redraw settles the answer; the canvas's own flag counts when none
// of them does. Nothing is reset here.
KXBOOL WzGuiCanvas::NeedRedraw(void) const
{
    if (GetModalDialog() != nullptr && GetModalDialog()->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    if (mainMenu != nullptr && mainMenu->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    if (topStatusBar != nullptr && topStatusBar->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    if (bottomStatusBar != nullptr && bottomStatusBar->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    for (long i = 0; i < dialogList.GetN(); ++i) {
        if (dialogList[i]->NeedRedraw() == KXTRUE) {
            return KXTRUE;
        }
    }
    return needRedraw;
}

// Status bars, the listed dialogs bottom first (leaving out the canvas's modal dialog, so
// a dialog both listed and modal is drawn once), the menu with its open columns, then the
// mask and the canvas's modal chain above everything.
void WzGuiCanvas::Show(void) const
{
    WzGuiDialog *const modal = GetModalDialog();
    int W, H;
    WzGuiDrawing().GetWindowSize(W, H);
    if (topStatusBar != nullptr) {
        // The bars take the current window width on each drawing. The top bar sits directly under
        // the menu: with a menu 20 high it starts at y 20, without one at 0.
        topStatusBar->SetWidth(W);
        topStatusBar->Show(mainMenu != nullptr ? mainMenu->GetHeight() : 0);
    }
    if (bottomStatusBar != nullptr) {
        bottomStatusBar->SetWidth(W);
        bottomStatusBar->Show(H - bottomStatusBar->GetHeight());
    }
    for (long i = 0; i < dialogList.GetN(); ++i) {
        dialogList[i]->Show(modal);
    }
    if (mainMenu != nullptr) {
        mainMenu->SetWidth(W);
        mainMenu->Show(modal);
    }
    if (modal != nullptr) {
        WzGuiDrawing().DrawMask(defFgCol, defBgCol, 0, 0, W, H);
        // Null means that no dialog is to be left out this time, whereas the calls above passed
        // the modal dialog to be skipped.
        modal->Show(nullptr);
    }
}

void WzGuiCanvas::ArrangeDialog(void)
{
    int W, H;
    WzGuiDrawing().GetWindowSize(W, H);
    // The corner stacks start inside the menu and the bars. With a window 600 high, a menu of 20,
    // a top bar of 10 and a bottom bar of 15, they run from 30 down to 585.
    const int top = (mainMenu != nullptr ? mainMenu->GetHeight() : 0) + (topStatusBar != nullptr ? topStatusBar->GetHeight() : 0);
    const int bottom = H - (bottomStatusBar != nullptr ? bottomStatusBar->GetHeight() : 0);
    int topLeftY = top, topRightY = top, bottomLeftY = bottom, bottomRightY = bottom;

    // A copy, so that the canvas's modal dialog can be arranged last without entering the dialog
    // list.
    KxArray<WzGuiDialog *> order;
    order.Add(dialogList.GetN(), dialogList.GetArray());
    if (GetModalDialog() != nullptr) {
        order.AppendItem(GetModalDialog());
    }
    // The total height of the centred dialogs must be known before the first is placed. In a
    // window 600 high, heights 100 and 200 add up to 300, so the stack starts at 300 - 150 = 150
    // and the second dialog lies at 250. Menu and bars do not count here.
    int centreSum = 0;
    for (WzGuiDialog *d : order) {
        if (d->GetArrangeType() == WZDIALOG_ARRANGE_CENTER) {
            centreSum += d->GetHeight();
        }
    }
    int centreY = H / 2 - centreSum / 2;
    for (WzGuiDialog *d : order) {
        const int w = d->GetWidth(), h = d->GetHeight();
        switch (d->GetArrangeType()) {
        case WZDIALOG_ARRANGE_TOP_LEFT:
            d->Move(0, topLeftY);
            topLeftY += h;
            break;
        case WZDIALOG_ARRANGE_TOP_RIGHT:
            d->Move(W - w, topRightY);
            topRightY += h;
            break;
        case WZDIALOG_ARRANGE_BOTTOM_LEFT:
            d->Move(0, bottomLeftY - h);
            bottomLeftY -= h;
            break;
        case WZDIALOG_ARRANGE_BOTTOM_RIGHT:
            d->Move(W - w, bottomRightY - h);
            bottomRightY -= h;
            break;
        case WZDIALOG_ARRANGE_CENTER:
            d->Move(W / 2 - w / 2, centreY);
            centreY += h;
            break;
        // Shares its running edge with the top-left stack, so the two kinds never lie at the same
        // height: after a top-left dialog from 30 to 130 this one starts at 130. The bottom centre
        // shares the bottom-right edge likewise.
        case WZDIALOG_ARRANGE_TOP_CENTER:
            d->Move(W / 2 - w / 2, topLeftY);
            topLeftY += h;
            break;
        case WZDIALOG_ARRANGE_BOTTOM_CENTER:
            d->Move(W / 2 - w / 2, bottomRightY - h);
            bottomRightY -= h;
            break;
        default:
            break;
        }
    }
    SetNeedRedraw(KXTRUE);
}

// The dialogs that lay below the bar move with its bottom, so a second row covers none.
void WzGuiCanvas::FitMainMenu(int width)
{
    if (mainMenu == nullptr || width <= 0) {
        return;
    }
    // Must be read before the menu is fitted, as it is both the old bottom of the bar and the base
    // of the shift.
    const int before = mainMenu->GetHeight();
    mainMenu->FitPullDownMenu(width);
    const int shift = mainMenu->GetHeight() - before;
    if (shift == 0) {
        return;
    }
    for (long i = 0; i < dialogList.GetN(); ++i) {
        WzGuiDialog *const d = dialogList[i];
        // A dialog touching the bar counts as below it. When the bar grows from 20 to 40, a dialog
        // at 20 moves to 40 and one at 10 stays; when it shrinks back, the shift is -20 and the
        // dialog returns to 20.
        if (d->GetTopY() >= before) {
            d->Move(d->GetLeftX(), d->GetTopY() + shift);
        }
    }
    SetNeedRedraw(KXTRUE);
}

KXBOOL WzGuiCanvas::SetWindowSize(int width, int height, KXBOOL arrange)
{
    if (width == winWid && height == winHei) {
        return KXFALSE;
    }
    // The menu is fitted first because ArrangeDialog stacks from its height. ArrangeDialog takes
    // the window size from the drawing backend, not from these arguments.
    FitMainMenu(width);
    winWid = width;
    winHei = height;
    if (arrange == KXTRUE) {
        ArrangeDialog();
    }
    return KXTRUE;
}

KXRESULT WzGuiCanvas::OnKeyDown(int, KXBOOL, KXBOOL, KXBOOL)
{
    return KXERR;
}

// The TYPE command reads this answer too: a character that no dialog took counts as refused unless
// an override returns KXOK.
KXRESULT WzGuiCanvas::OnKeyChar(int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnLButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnMButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnRButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnMouseMove(KXBOOL, KXBOOL, KXBOOL, int, int, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnTouchStateChange(const TouchState &)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnLButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnMButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}

KXRESULT WzGuiCanvas::OnRButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return KXERR;
}
