/*
 * Routes mouse, key, character and touch input to the dialogs, the menu and the canvas, and keeps
 * the table of shortcut keys that KeyIn consults. SetMouseState and SetTouchState first store the
 * new raw state and hold the old one in locals; input that menu and dialogs leave over reaches the
 * canvas as events worked out from the difference between the two. They are linked: touches
 * recorded by SetTouchState suppress left button and movement events in ReportMouseToCanvas. Keys
 * take another order, in which a closed menu comes last.
 */
#include "base/kxtolerance.h"
#include "base/kxprintf.h"
#include "gui/wzguicanvas.h"
#include "platform/wzkeymap.h"

// Input dispatch: the innermost modal dialog alone when there is one; otherwise the main
// menu, then the listed dialogs from the top down, and only when none of them wants it the
// canvas's own callbacks and hooks. Every input call first deletes what closed itself
// during the previous one (except CharIn). Handlers may add, remove or close dialogs; the
// list is read afresh after every call into a dialog.

namespace {

KXBOOL Handled(KXRESULT r)
{
    return r == KXOK ? KXTRUE : KXFALSE;
}

}  // namespace

// KXTRUE means that the input was taken, or that the pointer lies on the menu or on a dialog, so
// the application should not act on it as well.
KXBOOL WzGuiCanvas::SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    PerformScheduledDeletion();
    // The members are overwritten before any dispatch, so each early return below still leaves the
    // right state for the next call to compare with. The older values travel on as arguments to
    // ReportMouseToCanvas.
    const int pmx = prevMx, pmy = prevMy;
    const KXBOOL plb = prevLb, pmb = prevMb, prb = prevRb;
    prevMx = mx;
    prevMy = my;
    prevLb = lb;
    prevMb = mb;
    prevRb = rb;

    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        return modal->SetMouseState(lb, mb, rb, mx, my);
    }

    KXBOOL result = KXFALSE;
    if (mainMenu != nullptr) {
        if (mainMenu->SetMouseState(lb, mb, rb, mx, my) == KXTRUE) {
            // The dialogs get no call for this state, so the button state they remember from an
            // earlier call is dropped rather than compared with a later one.
            ForgetPreviousMouseButtonState();
            return KXTRUE;
        }
        // Lying on the menu without being taken does not stop the dispatch: dialogs and canvas
        // still get their turn, but the answer stays KXTRUE even if none of them reacts.
        result = mainMenu->IsMouseOnMenu(mx, my);
    }

    WzGuiDialog *const saved = activeDialog;
    // Cleared so that a choice made inside a handler can be told apart: if activeDialog is still
    // null after d took the input, d becomes active; if a handler has set another dialog, that one
    // stays.
    activeDialog = nullptr;
    for (long i = dialogList.GetN() - 1; i >= 0; --i) {
        // A handler may have shortened the list. With i = 4 going to 3 while only 3 dialogs are
        // left, index 3 is passed over and the walk goes on at 2.
        if (i >= dialogList.GetN()) {
            continue;
        }
        WzGuiDialog *const d = dialogList[i];
        if (d->SetMouseState(lb, mb, rb, mx, my) == KXTRUE) {
            if (activeDialog == nullptr && FindDialogIndex(d) >= 0) {
                activeDialog = d;
            }
            return KXTRUE;
        }
        // A dialog under the pointer shields whatever lies below it, even when it has no use for
        // the input. Focus then returns to the earlier active dialog, provided that one is still
        // listed.
        if (FindDialogIndex(d) >= 0 && d->IsMouseOnDialog(mx, my) == KXTRUE) {
            activeDialog = (FindDialogIndex(saved) >= 0 ? saved : nullptr);
            return KXTRUE;
        }
    }
    activeDialog = (FindDialogIndex(saved) >= 0 ? saved : nullptr);

    if (ReportMouseToCanvas(lb, mb, rb, mx, my, pmx, pmy, plb, pmb, prb) == KXTRUE) {
        result = KXTRUE;
    }
    return result;
}

// The callback of each event first (when set), then its hook; every applicable event runs.
KXBOOL WzGuiCanvas::ReportMouseToCanvas(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my, int pmx, int pmy, KXBOOL plb, KXBOOL pmb, KXBOOL prb)
{
    const MouseButtonState buttons{lb, mb, rb};
    const WzVec2i pos{mx, my}, prev{pmx, pmy};
    // prevTouch holds the touches of the latest SetTouchState call. While there are any, left
    // button events are held back; the middle and right buttons are reported regardless.
    const KXBOOL noTouch = (prevTouch.GetN() == 0 ? KXTRUE : KXFALSE);
    KXBOOL result = KXFALSE;
    // The hook runs even when the callback has answered KXOK, and one KXOK from either is enough
    // to make the result KXTRUE.
    auto button = [&](const MouseButtonCallBack &callBack, KXRESULT (WzGuiCanvas::*hook)(KXBOOL, KXBOOL, KXBOOL, int, int)) {
        if (callBack && callBack(buttons, pos) == KXOK) {
            result = KXTRUE;
        }
        if ((this->*hook)(lb, mb, rb, mx, my) == KXOK) {
            result = KXTRUE;
        }
    };
    // Events come from edges: lb true with plb false is one press, and a button held over further
    // calls gives nothing more. Presses are reported before movement and releases after it, so a
    // drag that ends in this call delivers its last move before the button goes up.
    if (lb == KXTRUE && plb != KXTRUE && noTouch == KXTRUE) {
        button(lButtonDownCallBack, &WzGuiCanvas::OnLButtonDown);
    }
    if (mb == KXTRUE && pmb != KXTRUE) {
        button(mButtonDownCallBack, &WzGuiCanvas::OnMButtonDown);
    }
    if (rb == KXTRUE && prb != KXTRUE) {
        button(rButtonDownCallBack, &WzGuiCanvas::OnRButtonDown);
    }
    // Continuing or new touches in the stored touchState silence mouse movement; ended touches do
    // not.
    if ((mx != pmx || my != pmy) && touchState.movement.GetN() == 0 && touchState.newTouch.GetN() == 0) {
        if (mouseMoveCallBack && mouseMoveCallBack(buttons, pos, prev) == KXOK) {
            result = KXTRUE;
        }
        if (OnMouseMove(lb, mb, rb, mx, my, pmx, pmy) == KXOK) {
            result = KXTRUE;
        }
    }
    if (lb != KXTRUE && plb == KXTRUE && noTouch == KXTRUE) {
        button(lButtonUpCallBack, &WzGuiCanvas::OnLButtonUp);
    }
    if (mb != KXTRUE && pmb == KXTRUE) {
        button(mButtonUpCallBack, &WzGuiCanvas::OnMButtonUp);
    }
    if (rb != KXTRUE && prb == KXTRUE) {
        button(rButtonUpCallBack, &WzGuiCanvas::OnRButtonUp);
    }
    return result;
}

void WzGuiCanvas::ForgetPreviousMouseButtonState(void)
{
    for (long i = dialogList.GetN() - 1; i >= 0; --i) {
        if (i < dialogList.GetN()) {
            dialogList[i]->ForgetPreviousMouseButtonState();
        }
    }
}

// A focused item that may eat the key (a letter in a text box) gets it before the shortcut
// keys; an open pull-down column takes every key first. A shortcut entry without a
// callback calls nothing and lets the key go on as if it were not bound.
KXBOOL WzGuiCanvas::KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    PerformScheduledDeletion();
    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        return modal->KeyIn(key, shift, ctrl, alt);
    }
    // With a column pulled down, the whole block below is skipped and the key goes straight to the
    // menu's KeyIn.
    const KXBOOL menuOpen = (mainMenu != nullptr && mainMenu->GetOpenSubMenu() != nullptr) ? KXTRUE : KXFALSE;
    if (menuOpen != KXTRUE) {
        if (activeDialog != nullptr && activeDialog->MayEatThisKeyStroke(key, shift, ctrl, alt) == KXTRUE) {
            // No shortcut is looked up on this path, so typing a letter that is also bound as a
            // shortcut does not fire it. A key refused by both the dialog and OnKeyDown still
            // reaches the menu below.
            if (activeDialog->KeyIn(key, shift, ctrl, alt) == KXTRUE || OnKeyDown(key, shift, ctrl, alt) == KXOK) {
                return KXTRUE;
            }
        } else {
            const ShortCutKey *const shortCut = FindShortCut(key, shift, ctrl, alt);
            if (shortCut != nullptr && shortCut->callBack) {
                const std::function<void(void)> callBack = shortCut->callBack;  // the call may change the table
                callBack();
                return KXTRUE;
            }
            if (OnKeyDown(key, shift, ctrl, alt) == KXOK) {
                return KXTRUE;
            }
            if (activeDialog != nullptr && activeDialog->KeyIn(key, shift, ctrl, alt) == KXTRUE) {
                return KXTRUE;
            }
        }
    }
    if (mainMenu != nullptr && mainMenu->KeyIn(key, shift, ctrl, alt) == KXTRUE) {
        return KXTRUE;
    }
    return KXFALSE;
}

// Characters bypass the main menu: after a modal dialog come the active dialog and then the
// OnKeyChar hook.
KXBOOL WzGuiCanvas::CharIn(int ch)
{
    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        return modal->CharIn(ch);
    }
    if (activeDialog != nullptr && activeDialog->CharIn(ch) == KXTRUE) {
        return KXTRUE;
    }
    return Handled(OnKeyChar(ch));
}

// A change: other numbers of continuing, new or ended touches, or, with the same numbers, a
// touch that moved or lies elsewhere by at least KxTolerance.
KXBOOL WzGuiCanvas::TouchStateChanged(const TouchState &now) const
{
    // Comparing the counts first also keeps the index loops below within bounds, since they read
    // both states at the same i. A finger that stays down turns from a new touch into a continuing
    // one, which changes two counts and is therefore reported even if it has not moved.
    if (now.movement.GetN() != touchState.movement.GetN() || now.newTouch.GetN() != touchState.newTouch.GetN() ||
        now.endedTouch.GetN() != touchState.endedTouch.GetN()) {
        return KXTRUE;
    }
    for (const TouchMovement &m : now.movement) {
        if ((m.to - m.from).GetLength() >= KxTolerance) {
            return KXTRUE;
        }
    }
    for (long i = 0; i < now.newTouch.GetN(); ++i) {
        if ((now.newTouch[i] - touchState.newTouch[i]).GetLength() >= KxTolerance) {
            return KXTRUE;
        }
    }
    for (long i = 0; i < now.endedTouch.GetN(); ++i) {
        if ((now.endedTouch[i] - touchState.endedTouch[i]).GetLength() >= KxTolerance) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiCanvas::SetTouchState(long n, const WzVec2i touch[])
{
    PerformScheduledDeletion();
    // The copy must be taken before prevTouch is replaced, because MatchTouch needs both sets to
    // tell continuing, new and ended touches apart.
    KxArray<KxVec2> previous;
    previous.Add(prevTouch.GetN(), prevTouch.GetArray());
    KxArray<KxVec2> now = ConvertTouch(n, touch);
    prevTouch.Set(now.GetN(), now.GetArray());

    WzGuiDialog *const modal = GetActiveModalDialog();
    if (modal != nullptr) {
        return modal->SetTouchState(n, touch);
    }
    KXBOOL result = KXFALSE;
    if (mainMenu != nullptr) {
        if (mainMenu->SetTouchState(n, touch) == KXTRUE) {
            return KXTRUE;
        }
        for (long i = 0; i < n; ++i) {
            if (mainMenu->IsMouseOnMenu(touch[i].x, touch[i].y) == KXTRUE) {
                result = KXTRUE;
            }
        }
    }
    for (long i = dialogList.GetN() - 1; i >= 0; --i) {
        if (i >= dialogList.GetN()) {
            continue;
        }
        WzGuiDialog *const d = dialogList[i];
        if (d->SetTouchState(n, touch) == KXTRUE) {
            // Only a dialog that took the touch and is still listed becomes active; otherwise
            // activeDialog is left as it was.
            if (FindDialogIndex(d) >= 0) {
                activeDialog = d;
            }
            return KXTRUE;
        }
        for (long k = 0; k < n; ++k) {
            if (d->IsMouseOnDialog(touch[k].x, touch[k].y) == KXTRUE) {
                return KXTRUE;
            }
        }
    }
    TouchState state = MatchTouch(now, previous);
    if (TouchStateChanged(state) == KXTRUE) {
        if (touchStateChangeCallBack && touchStateChangeCallBack(state) == KXOK) {
            result = KXTRUE;
        }
        if (OnTouchStateChange(state) == KXOK) {
            result = KXTRUE;
        }
    }
    // Stored last: TouchStateChanged compares with the earlier touchState, which would equal the
    // new one if this came first. It is stored even when no change was reported.
    touchState = std::move(state);
    return result;
}

// All three modifiers must match exactly, so an entry for Ctrl+S is not found for Ctrl+Shift+S.
// The first match wins. The pointer leads into shortCutKeyTable and must not be kept while entries
// are added or deleted.
WzGuiCanvas::ShortCutKey *WzGuiCanvas::FindShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    for (ShortCutKey &entry : shortCutKeyTable) {
        if (entry.keyCode == key && entry.shift == shift && entry.ctrl == ctrl && entry.alt == alt) {
            return &entry;
        }
    }
    return nullptr;
}

const WzGuiCanvas::ShortCutKey *WzGuiCanvas::FindShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const
{
    return const_cast<WzGuiCanvas *>(this)->FindShortCut(key, shift, ctrl, alt);
}

// Adds an entry without looking for an equal one; FindShortCut would go on returning the earlier
// of two. The caller fills in the callback, and until then KeyIn treats the key as not bound. Null
// when the table cannot grow.
WzGuiCanvas::ShortCutKey *WzGuiCanvas::CreateShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    ShortCutKey entry;
    entry.keyCode = key;
    entry.shift = shift;
    entry.ctrl = ctrl;
    entry.alt = alt;
    if (shortCutKeyTable.Append(std::move(entry)) != KXOK) {
        return nullptr;
    }
    return &shortCutKeyTable.GetEnd();
}

namespace {

const char *BoolName(KXBOOL b)
{
    return b == KXTRUE ? "TRUE" : (b == KXFALSE ? "FALSE" : "UNKNOWNBOOL");
}

}  // namespace

void WzGuiCanvas::PrintShortCutKeyWarning(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const
{
    KxPrintf("  Warning!  Shoft Cut Key %s (shift=%s,ctrl=%s,alt=%s) is already used.\n", WzKeyCodeToString(key), BoolName(shift), BoolName(ctrl),
             BoolName(alt));
}

void WzGuiCanvas::ClearKeyCallBack(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    // Runs backwards so that a deletion shifts just the entries already visited, and does not stop
    // at the first match, so duplicates go too.
    for (long i = shortCutKeyTable.GetN() - 1; i >= 0; --i) {
        const ShortCutKey &entry = shortCutKeyTable[i];
        if (entry.keyCode == key && entry.shift == shift && entry.ctrl == ctrl && entry.alt == alt) {
            shortCutKeyTable.Delete(i);
        }
    }
}
