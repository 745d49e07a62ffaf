#ifndef KX_GUI_WZGUIDIALOGITEM_H
#define KX_GUI_WZGUIDIALOGITEM_H

#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "gui/wzguiobject.h"

class WzGuiDialog;

// The kind of a dialog item.
enum WZGUIITEMTYPE {
    WZGUIITEMTYPE_STATIC = 0,
    WZGUIITEMTYPE_BUTTON = 1,
    WZGUIITEMTYPE_TEXTBOX = 2,
    WZGUIITEMTYPE_LISTBOX = 3,
    WZGUIITEMTYPE_NUMBERBOX = 4,
    WZGUIITEMTYPE_DROPLIST = 5,
    WZGUIITEMTYPE_COLORPALETTE = 6,
    WZGUIITEMTYPE_SLIDER = 7,
    WZGUIITEMTYPE_TREECONTROL = 8,
    WZGUIITEMTYPE_CUSTOM = 9,
    WZGUIITEMTYPE_TABCONTROL = 100,  // outside the kinds that the dialog's own rules name
};

// The base of every control inside a dialog: kind, ident, shortcut key, label, rectangle
// (absolute window pixels), the enabled, visible and tab-stop flags, two pictures and the
// owning dialog. Items are made and stored by their dialog and destroyed as their own kind
// (there is no virtual destructor); a custom control belongs to the application.
class WzGuiDialogItem : protected WzGuiObject {
public:
    WzGuiDialogItem();
    WzGuiDialogItem(const WzGuiDialogItem &) = delete;
    WzGuiDialogItem &operator=(const WzGuiDialogItem &) = delete;
    void Initialize(WzGuiDialog *owner);  // every field but the kind and the shortcut key to its start value

    // Drawing and input; the base forms do nothing.
    virtual KXBOOL IsInRange(int mx, int my) const;  // on the item, right and bottom edges excluded
    virtual void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
                      const KxColor &frameCol) const;
    virtual void DrawPopUp(const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol, const KxColor &frameCol) const;
    virtual KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);  // KXTRUE: the item used the key
    virtual KXBOOL CharIn(int ch);
    virtual void LButtonDown(int mx, int my);
    virtual void LButtonUp(int mx, int my);
    virtual void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    virtual KXBOOL Highlight(int mx, int my);         // on the item, edges included
    virtual KXBOOL NeedRedrawActiveItem(void) const;  // KXTRUE forces the focused item's dialog to draw

    // What the canvas and the command language ask of an item kind; the base forms answer
    // KXFALSE (a kind that neither eats keys before the shortcuts nor has entries to select).
    virtual KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const;  // focused, would it take the key
    virtual KXBOOL VirtualSelect(int index);             // selects entry index, telling the dialog on a change; KXTRUE for a selectable kind
    virtual KXBOOL VirtualSelect(const KxString &text);  // the same by the entry's text

    // Accessors.
    WZGUIITEMTYPE GetItemType(void) const { return itemType; }
    int GetIdent(void) const { return id; }
    const KxWString &GetLabel(void) const { return label; }
    int GetShortcutKey(void) const { return shortcutKey; }
    KXBOOL IsEnabled(void) const;                      // enabled and visible
    KXBOOL GetEnabled(void) const { return enabled; }  // the enabled flag alone, shown or not (an item of a hidden tab page)
    KXBOOL IsVisible(void) const { return visible; }
    KXBOOL IsTabStop(void) const { return tabStop; }
    void Enable(void) { enabled = KXTRUE; }
    void Disable(void) { enabled = KXFALSE; }
    void SetEnabled(KXBOOL sw) { enabled = sw; }
    void Show(void) { visible = KXTRUE; }
    void Hide(void) { visible = KXFALSE; }
    void SetUseDefaultFrame(KXBOOL sw) { useDefaultFrame = sw; }
    void SetNewLineWhenCreated(KXBOOL sw) { newLineWhenCreated = sw; }
    KXBOOL GetNewLineWhenCreated(void) const { return newLineWhenCreated; }
    KXRESULT SetNegativeBitmap(const KxBitmap &bmp);
    WzVec2i GetCenter(void) const;
    int GetX0(void) const { return x0; }  // rectangle, window pixels
    int GetY0(void) const { return y0; }
    int GetWidth(void) const { return wid; }
    int GetHeight(void) const { return hei; }
    WzGuiDialog *GetOwner(void) const { return owner; }

    // Geometry shared by kinds with a scroll bar or arrow boxes.
    void GetScrollBarBugPosition(int &top, int &bottom, int y0, int y1, int nTotal, int showTop, int nShow) const;
    int GetShowTopFromPosition(int y0, int y1, int my, int nTotal, int nShow) const;
    KXBOOL IsInRightSideArrow(KXBOOL &up, KXBOOL &down, int mx, int my, int x0, int y0, int x1, int y1) const;

    // Drawing shared by the kinds (gui/wzguidrawing.cpp).
    void DrawVerticalScrollBar(int x0, int y0, int x1, int y1, const KxColor &bgCol, const KxColor &frameCol) const;
    void DrawVerticalScrollBarSlider(int x0, int y0, int x1, int y1, int nTotal, int showTop, int nShow, const KxColor &, const KxColor &sliderCol) const;
    void DrawRightSideArrow(int x0, int y0, int x1, int y1, KXBOOL upActive, KXBOOL downActive, const KxColor &activeCol, const KxColor &,
                            const KxColor &lineCol) const;
    void DrawRect(KXBOOL isFocus, const KxColor &col) const;  // frame, plus two focus frames

protected:
    friend class WzGuiDialog;

    KXBOOL enabled, visible, tabStop;
    int pictureKind;                // 2 not set, 1 rendered from the label, 0 given by the application
    KXBOOL newLineWhenCreated;      // started a new row when placed
    KXBOOL useDefaultFrame;         // draws its standard body and frame
    mutable int pictureColorState;  // colours of the last label rendering: 0 none, 1 normal, 2 active
    WZGUIITEMTYPE itemType;         // set once by each kind's constructor
    int id;                         // ident, -1 none
    int x0, y0, wid, hei;           // window pixels
    int shortcutKey;                // WZKEY_ code, 0 none
    KxWString label;
    mutable WzGuiBitmapType picture;  // rendered label or application picture (buttons recolour it while drawn)
    WzGuiBitmapType negativePicture;  // shown in the active or checked state
    WzGuiDialog *owner;
};

#endif
