#ifndef KX_GUI_WZGUIBUTTON_H
#define KX_GUI_WZGUIBUTTON_H

#include "base/kxarray.h"
#include "gui/wzguidialogitem.h"

enum WZGUIBUTTONTYPE {
    WZGUIBUTTONTYPE_PUSH = 0,
    WZGUIBUTTONTYPE_CHECK = 1,
    WZGUIBUTTONTYPE_RADIO = 2,
};

// Push buttons, check boxes and radio buttons with a text or picture face. A click (the
// mouse released on it, SPACE on the focused button, its shortcut key) toggles a check
// box, turns a radio button on and the rest of its group off, and calls the dialog's
// OnButtonClick. In the rounded style the radio buttons of a group join into one bar.
class WzGuiButton : public WzGuiDialogItem {
public:
    WzGuiButton();
    void Initialize(WzGuiDialog *owner);  // a push button, off, in no group

    void Click(void);
    void LButtonUp(int mx, int my) override;  // clicks when released on the button, edges included
    void SetCheck(KXBOOL sw);                 // the group and the dialog are not told
    KXBOOL GetCheck(void) const { return checkState; }
    WZGUIBUTTONTYPE GetButtonType(void) const { return btnType; }
    KXRESULT SetText(const wchar_t *label);  // Unicode renderer only; resizes in place
    KXRESULT SetText(const char *label);     // Unicode renderer, then the ASCII one
    void CalculateButtonSizeFromMessageSize(int &w, int &h, int faceW, int faceH) const;
    const KxArray<WzGuiButton *> &GetRadioGroup(void) const { return radioGroup; }

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;

private:
    friend class WzGuiDialog;
    int Annotation(void) const;  // extra width of check buttons, and of radio buttons in the plain style
    KXRESULT TakeFace(const KxBitmap &face, const wchar_t *label);
    void DrawPush(KXBOOL isFocus, const KxColor &fill, const KxColor &frameCol, KXBOOL flip) const;
    void DrawCheck(KXBOOL isFocus, const KxColor &fill, const KxColor &text, const KxColor &fgCol, const KxColor &frameCol, KXBOOL flip) const;
    void DrawRadio(KXBOOL isFocus, const KxColor &fill, const KxColor &fgCol, const KxColor &frameCol, KXBOOL flip) const;

    WZGUIBUTTONTYPE btnType;
    KXBOOL checkState;                  // 2 is drawn as undetermined
    KxArray<WzGuiButton *> radioGroup;  // itself included; empty: no group
};

// A rectangle that the dialog draws around a set of items; not an item.
class WzGuiGroupBox {
public:
    WzGuiGroupBox() { Initialize(); }
    void Initialize(void);  // no items, zero rectangle, visible
    void Show(void) { visible = KXTRUE; }
    void Hide(void) { visible = KXFALSE; }
    KXBOOL IsVisible(void) const { return visible; }
    void AddGuiItem(const WzGuiDialogItem *item);  // unites the item's rectangle, widened, with the box

    int nItem;
    int x0, y0, x1, y1;  // corners included
    KXBOOL visible;
};

#endif
