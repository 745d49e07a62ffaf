#ifndef KX_GUI_WZGUICANVAS_H
#define KX_GUI_WZGUICANVAS_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "gui/wzguicontrolbase.h"
#include "gui/wzguidialog.h"
#include "gui/wzguipopupmenu.h"
#include "gui/wzguistatusbar.h"

// Where the canvas places a dialog (the dialog's arrange type). Stacks touch each other and
// the window edges; other values leave the dialog where it is.
enum WZDIALOGARRANGETYPE {
    WZDIALOG_NOARRANGE = 0,
    WZDIALOG_ARRANGE_TOP_LEFT = 1,       // downward from the top-left corner
    WZDIALOG_ARRANGE_TOP_RIGHT = 2,      // downward from the top-right corner
    WZDIALOG_ARRANGE_BOTTOM_LEFT = 3,    // upward from the bottom-left corner
    WZDIALOG_ARRANGE_BOTTOM_RIGHT = 4,   // upward from the bottom-right corner
    WZDIALOG_ARRANGE_CENTER = 5,         // downward, the stack centred in the window
    WZDIALOG_ARRANGE_TOP_CENTER = 6,     // centred horizontally in the top-left stack
    WZDIALOG_ARRANGE_BOTTOM_CENTER = 7,  // centred horizontally in the bottom-right stack
};

// The root of the in-window GUI: the non-modal dialogs in stacking order (index 0 at the
// bottom), the active dialog that takes keys and characters, an optional pull-down main
// menu, optional top and bottom status bars and, through the control base, a chain of
// modal dialogs drawn above everything under a dimming mask. It dispatches the window's
// input (the innermost modal dialog alone, else the menu, then the dialogs from the top
// down, then its own callbacks and hooks), keeps a table of shortcut keys and executes
// one-line script commands. It owns none of the dialogs, the menu or the bars. The
// application derives from it and overrides the On hooks. Main thread only; Interval has
// one re-entry guard for the whole process.
//
// Implemented in wzguicanvas.cpp (lists, arrangement, timed work, drawing),
// wzguicanvasinput.cpp (input dispatch and shortcut keys) and wzguicanvascommand.cpp (the
// command language).
class WzGuiCanvas : public WzGuiControlBase {
public:
    // The three button states and a position, as the mouse callbacks receive them.
    struct MouseButtonState {
        KXBOOL lb, mb, rb;
    };
    struct ShortCutKey {
        int keyCode;  // WZKEY_ code
        KXBOOL shift, ctrl, alt;
        std::function<void(void)> callBack;  // set by the caller of CreateShortCut
    };
    typedef std::function<KXRESULT(MouseButtonState, WzVec2i)> MouseButtonCallBack;
    typedef std::function<KXRESULT(MouseButtonState, WzVec2i position, WzVec2i previous)> MouseMoveCallBack;
    typedef std::function<KXRESULT(const TouchState &)> TouchStateCallBack;

    WzGuiCanvas();
    ~WzGuiCanvas() override;  // deletes none of the dialogs, the menu or the bars
    void Initialize(void);    // forgets idents, menu, bars, dialogs (untold) and mouse callbacks; window 100 × 100

    // Main menu and status bars (not owned).
    void SetMainMenu(WzGuiPopUpMenu *menu);  // the menu's parent becomes this canvas
    void RemoveMainMenu(void);
    WzGuiPopUpMenu *GetMainMenu(void) const { return mainMenu; }
    void SetTopStatusBar(WzGuiStatusBar *bar) { topStatusBar = bar; }
    void SetBottomStatusBar(WzGuiStatusBar *bar) { bottomStatusBar = bar; }
    WzGuiStatusBar *GetTopStatusBar(void) const { return topStatusBar; }
    WzGuiStatusBar *GetBottomStatusBar(void) const { return bottomStatusBar; }

    // Non-modal dialogs (not owned).
    KXRESULT AddDialog(WzGuiDialog *dialog);     // on top; KXERR for null or a dialog already listed
    KXRESULT RemoveDialog(WzGuiDialog *dialog);  // KXERR when not listed; a removed active dialog passes activity to a neighbour
    void RemoveAllNonPermanentDialog(void);      // from the top down
    void RemoveDialogAll(void);
    long GetNumDialog(void) const { return dialogList.GetN(); }
    WzGuiDialog *GetDialog(long index) const;              // null outside the list
    KXBOOL IsDialogUsed(const WzGuiDialog *dialog) const;  // listed, or in this canvas's own modal chain
    WzGuiDialog *GetActiveDialog(void) const { return activeDialog; }
    KXRESULT SetActiveDialog(const WzGuiDialog *dialog);  // null or a listed dialog; KXERR (unchanged) otherwise
    WzGuiDialog *GetActiveModalDialog(void) const;        // the dialog that takes all input, or null
    void KillDialogFocusAll(void);

    // Frame work and drawing.
    void Interval(void) override;  // the bar fitted to the window, the hook, the modal dialog's or every dialog's timed work, deferred deletions
    KXBOOL NeedRedraw(void) const override;
    void SetNeedRedraw(KXBOOL sw) override { needRedraw = sw; }
    void Show(void) const;  // bars, dialogs, menu, then the mask and the canvas's modal chain
    void ArrangeDialog(void);
    KXBOOL SetWindowSize(int width, int height, KXBOOL arrange);  // KXFALSE when the size is unchanged
    // The menu bar flowed into as many rows as the width needs (every Interval does it for the
    // drawing's window); the dialogs below the bar move with its bottom. Nothing for width 0.
    void FitMainMenu(int width);
    int GetWindowWidth(void) const { return winWid; }
    int GetWindowHeight(void) const { return winHei; }

    // Input (wzguicanvasinput.cpp); each returns KXTRUE when something used it.
    KXBOOL SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    void ForgetPreviousMouseButtonState(void);  // every listed dialog's, from the top down
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);
    KXBOOL CharIn(int ch);
    KXBOOL SetTouchState(long n, const WzVec2i touch[]);

    // Shortcut keys: the first entry of a combination wins.
    ShortCutKey *FindShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);
    const ShortCutKey *FindShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const;
    ShortCutKey *CreateShortCut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);  // a new entry without a callback; valid until the table changes
    void PrintShortCutKeyWarning(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const;
    void ClearKeyCallBack(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);  // every entry of the combination
    long GetNumShortCut(void) const { return shortCutKeyTable.GetN(); }
    void ClearLButtonDownCallBack(void) { lButtonDownCallBack = nullptr; }
    void ClearLButtonUpCallBack(void) { lButtonUpCallBack = nullptr; }
    void ClearMButtonDownCallBack(void) { mButtonDownCallBack = nullptr; }
    void ClearMButtonUpCallBack(void) { mButtonUpCallBack = nullptr; }
    void ClearRButtonDownCallBack(void) { rButtonDownCallBack = nullptr; }
    void ClearRButtonUpCallBack(void) { rButtonUpCallBack = nullptr; }
    void ClearMouseMoveCallBack(void) { mouseMoveCallBack = nullptr; }
    void ClearTouchStateChangeCallBack(void) { touchStateChangeCallBack = nullptr; }

    // Command language (wzguicanvascommand.cpp): KXOK when the command took effect.
    KXRESULT ProcessCommand(const KxString &line) override;
    WzGuiControlBase *FindTarget(const char *name) const;  // null, with a message, when there is none
    // Targets beyond the canvas's own, by name ("$inFlightDialog"): while any is set, a
    // command line reaches only these, and one without a control now is not found; so the
    // dialogs of a running flight take the lines in place of the hidden menu.
    void SetNamedTarget(const char *name, WzGuiControlBase *target);  // added, or replaced by name; null: none now
    void ClearNamedTargets(void);                                     // the canvas's own targets again
    // The last command line was a click, check or uncheck of a disabled item: nothing done.
    KXBOOL RefusedDisabledItem(void) const { return refusedDisabled; }

    // Hooks; the base forms do nothing and answer KXERR (not handled).
    virtual void OnInterval(void) {}
    virtual KXRESULT OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);
    virtual KXRESULT OnKeyChar(int ch);
    virtual KXRESULT OnLButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXRESULT OnMButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXRESULT OnRButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXRESULT OnMouseMove(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my, int prevMx, int prevMy);
    virtual KXRESULT OnTouchStateChange(const TouchState &state);
    virtual KXRESULT OnLButtonUp(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXRESULT OnMButtonUp(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXRESULT OnRButtonUp(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);

    // Optional mouse and touch callbacks, assigned by the application; each runs before its hook.
    MouseButtonCallBack lButtonDownCallBack, lButtonUpCallBack, mButtonDownCallBack, mButtonUpCallBack, rButtonDownCallBack, rButtonUpCallBack;
    MouseMoveCallBack mouseMoveCallBack;
    TouchStateCallBack touchStateChangeCallBack;

private:
    long FindDialogIndex(const WzGuiDialog *dialog) const;  // -1 when not listed
    KXBOOL TouchStateChanged(const TouchState &now) const;
    KXBOOL ReportMouseToCanvas(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my, int pmx, int pmy, KXBOOL plb, KXBOOL pmb, KXBOOL prb);

    WzGuiPopUpMenu *mainMenu;
    WzGuiStatusBar *topStatusBar, *bottomStatusBar;
    KxArray<WzGuiDialog *, 1> dialogList;  // stacking order, index 0 at the bottom
    KxArray<ShortCutKey, 1> shortCutKeyTable;
    WzGuiDialog *activeDialog;  // listed or null
    int prevMx, prevMy;         // latest mouse call
    KXBOOL prevLb, prevMb, prevRb;
    int winWid, winHei;  // as last told by SetWindowSize
    KXBOOL needRedraw;
    KxArray<KxVec2, 1> prevTouch;  // points of the latest touch call
    struct NamedTarget {
        KxString name;
        WzGuiControlBase *target;  // not owned; null: none now
    };
    KxArray<NamedTarget, 1> namedTarget;  // set only while they stand in for the canvas's own
    TouchState touchState;                // the last touch state reported
    KXBOOL refusedDisabled = KXFALSE;     // by ProcessCommand's last line
};

#endif
