#ifndef KX_GUI_WZGUIPOPUPMENU_H
#define KX_GUI_WZGUIPOPUPMENU_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "gui/wzguicontrolbase.h"
#include "gui/wzguiobject.h"

class WzGuiPopUpMenu;

// One entry of a menu: a text (left part, and a right-aligned part after the first tab) or
// a picture, an id, a shortcut key, a check mark and, optionally, an owned sub-menu.
// Items live in their menu's list and never move while they exist. Selecting an item runs
// its function object (callBackFunc, assigned directly by the menu's user) and then its
// plain callback with its context pointer.
class WzGuiPopUpMenuItem : WzGuiObject {
public:
    typedef void (*CallBack)(void *context, WzGuiPopUpMenu *topMostMenu, WzGuiPopUpMenuItem *item);

    WzGuiPopUpMenuItem();
    ~WzGuiPopUpMenuItem() override;  // deletes the sub-menu
    WzGuiPopUpMenuItem(const WzGuiPopUpMenuItem &) = delete;
    WzGuiPopUpMenuItem &operator=(const WzGuiPopUpMenuItem &) = delete;
    void Initialize(void);  // back to an empty text item; deletes the sub-menu; owner and callBackFunc untouched

    int GetId(void) const { return id; }
    int GetShortcutKey(void) const { return shortcutKey; }
    const KxWString &GetString(void) const { return label; }  // the label as passed, tab and right part included
    KXBOOL IsText(void) const { return isText; }
    WzGuiPopUpMenu *GetSubMenu(void) { return subMenu; }
    const WzGuiPopUpMenu *GetSubMenu(void) const { return subMenu; }
    WzGuiPopUpMenu *GetOwner(void) const { return owner; }
    WzGuiPopUpMenu *AddSubMenu(void);          // the existing sub-menu, or a new column right of the owner at the item's top
    WzGuiPopUpMenu *AddSubMenu(int x, int y);  // the existing sub-menu, or a new column at (x, y)

    void SetCheck(KXBOOL check);  // does not ask for a redraw
    KXBOOL GetCheck(void) const { return check; }
    KXBOOL InvertCheck(void);                                      // returns the new state
    static void SetCheck(WzGuiPopUpMenuItem *item, KXBOOL check);  // a null item is ignored
    static KXBOOL GetCheck(const WzGuiPopUpMenuItem *item);        // KXFALSE for a null item

    // Rectangle (window pixels) and content sizes.
    int GetX0(void) const { return x0; }
    int GetY0(void) const { return y0; }
    int GetWidth(void) const { return wid; }
    int GetHeight(void) const { return hei; }
    int GetLabelWidth(void) const { return labelWid; }  // the label picture and the right-hand picture together
    int GetLabelHeight(void) const { return labelHei; }
    int GetSubLabelWidth(void) const { return subLabelWid; }

    std::function<void(void)> callBackFunc;  // called on selection before the plain callback; empty unless assigned

private:
    friend class WzGuiPopUpMenu;

    int x0, y0, wid, hei;  // window pixels
    KXBOOL check;          // a tick before the text (columns only)
    KXBOOL isText;         // a text item; its label picture is recoloured when highlighted
    int id;
    int shortcutKey;                   // WZKEY_ code, 0 none
    int labelWid, labelHei;            // content: label picture and right-hand picture together
    int subLabelWid, subLabelHei;      // the right-hand picture
    KxWString label;                   // as passed, without the key suffix
    mutable int bmpColorState;         // label picture painted in 1 the text colour, 2 the highlight text colour
    mutable WzGuiBitmapType labelBmp;  // text before the first tab plus the key suffix, or the picture
    WzGuiBitmapType subLabelBmp;       // text after the first tab, drawn right-aligned
    WzGuiPopUpMenu *owner;             // the menu that holds the item
    WzGuiPopUpMenu *subMenu;           // owned
    void *callBackParam;               // context of callBack
    CallBack callBack;                 // plain callback, or null
};

// A pull-down menu bar (items side by side, each owning a column) or a pop-up column (items
// one under another). Menus form a tree through their items' sub-menus; at most one chain
// of sub-menus is open below a menu. Opening, closing and selecting are reported to the
// topmost menu of the tree (OnOpenSubMenu, OnCloseSubMenu, OnSelectMenuItem), which also
// carries the redraw request. As a control it can hold a modal dialog chain, drawn after
// the menu. Main thread only.
//
// Implemented in wzguipopupmenu.cpp (items, layout, opening, selection, drawing) and
// wzguipopupmenuinput.cpp (mouse, touch and keys).
class WzGuiPopUpMenu : public WzGuiControlBase {
public:
    WzGuiPopUpMenu();            // an empty pop-up column
    ~WzGuiPopUpMenu() override;  // deletes the items and every sub-menu below
    void Initialize(void);       // empty column at (0, 0), no parent item, default colours, idents forgotten
    void CleanUp(void);          // items deleted; corner, size, kind, colours and parent item kept

    // Building.
    void SetIsPullDownMenu(KXBOOL sw) { isPullDown = sw; }  // before the first item
    KXBOOL IsPullDownMenu(void) const { return isPullDown; }
    WzGuiPopUpMenuItem *AddTextItem(int id, int shortcutKey, const wchar_t *label, WzGuiPopUpMenuItem::CallBack callBack, void *context);
    WzGuiPopUpMenuItem *AddTextItem(int id, int shortcutKey, const char *label, WzGuiPopUpMenuItem::CallBack callBack, void *context);
    WzGuiPopUpMenuItem *AddBmpItem(int id, int shortcutKey, const KxBitmap &bmp, const wchar_t *label, WzGuiPopUpMenuItem::CallBack callBack, void *context);
    int SetUpMenuItem(WzGuiPopUpMenuItem *item, int id, int shortcutKey, const wchar_t *label, int labelWid, int labelHei, int subLabelWid,
                      int subLabelHei);  // places the item at the next position

    // Queries.
    long GetNumItem(void) const { return itemList.GetN(); }
    WzGuiPopUpMenuItem *GetItem(long index) const;  // insertion order; null outside
    WzGuiPopUpMenuItem *FindMenuItem(int id);       // depth first; items owning a sub-menu are never found
    const WzGuiPopUpMenuItem *FindMenuItem(int id) const;
    static WzGuiPopUpMenuItem *FindMenuItem(WzGuiPopUpMenu *menu, int id);
    static const WzGuiPopUpMenuItem *FindMenuItem(const WzGuiPopUpMenu *menu, int id);
    int GetX0(void) const { return x0; }
    int GetY0(void) const { return y0; }
    int GetWidth(void) const { return wid; }
    int GetHeight(void) const { return hei; }
    void SetWidth(int w) { wid = w; }  // no redraw request
    const KxColor &GetBackgroundColor(void) const { return bgCol; }
    void SetBackgroundColor(const KxColor &col);  // a redraw request only when it differs
    WzGuiPopUpMenuItem *GetOpenSubMenu(void) { return openSubMenu; }
    const WzGuiPopUpMenuItem *GetOpenSubMenu(void) const { return openSubMenu; }
    WzGuiPopUpMenuItem *GetMouseOnItem(void) const { return mouseOnItem; }
    WzGuiPopUpMenuItem *GetParentItem(void) const { return parentItem; }
    WzGuiPopUpMenu *GetTopMostMenu(void);
    const WzGuiPopUpMenu *GetTopMostMenu(void) const;
    WzGuiPopUpMenu *GetDeepestOpenMenu(void);       // the last menu of the open chain (this menu when nothing is open)
    WzGuiPopUpMenuItem *GetLastSelectedItem(void);  // the item selected last, then null
    KXBOOL NeedRedraw(void) const override;         // own request, or the modal dialog's
    void SetNeedRedraw(KXBOOL sw) override { needRedraw = sw; }

    // Opening, closing, selection.
    void OpenSubMenu(WzGuiPopUpMenuItem *item);                      // an item of this menu with a sub-menu; closes what is open first
    void CloseSubMenu(void);                                         // closes the open chain below, outermost notification first
    void CloseAllSubMenu(void);                                      // the same, innermost notification first
    void MoveSubMenuByOffset(WzGuiPopUpMenu *menu, int dx, int dy);  // the menu, its items and everything below
    void MoveSubMenu(WzGuiPopUpMenu *menu, int x, int y);
    void FitSubMenuToWindow(WzGuiPopUpMenu *sub);             // keeps a sub-menu of this menu inside the window's width
    KXBOOL FitPullDownMenu(int winWid);                       // re-flows a bar into rows from (0, 0); KXFALSE for a column
    void ProcessClick(WzGuiPopUpMenuItem *item);              // selects: closes the tree, tells the topmost menu, runs the callbacks
    void InvokeCallBackIfAssigned(WzGuiPopUpMenuItem *item);  // the function object, then the plain callback
    KXBOOL VirtualClick(const KxString &ident) override;      // selects the item of the ident anywhere in the tree

    // Drawing (the caller set up window-pixel drawing).
    void Show(const WzGuiDialog *modal) const;  // the menu, its open chain and its modal dialog
    void ShowItem(const WzGuiPopUpMenuItem *item, int x0, int y0, int x1, int y1) const;

    // Input (wzguipopupmenuinput.cpp); each returns KXTRUE when the menu used it.
    KXBOOL SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    KXBOOL SetTouchState(long n, const WzVec2i touch[]);
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);
    void SetMouseOnItem(int mx, int my);  // the highlight follows the pointer
    KXBOOL MouseButtonPressEvent(WzGuiPopUpMenuItem *&item, int mx, int my);
    KXBOOL MouseButtonReleaseEvent(WzGuiPopUpMenuItem *&item, int mx, int my);
    WzGuiPopUpMenuItem *FindItemInRange(int mx, int my) const;  // the item of this menu under the point
    KXBOOL IsMouseOnMenu(int mx, int my) const;                 // over an item of this menu or of its open chain
    KXBOOL IsMouseOnOpenSubMenu(int mx, int my) const;          // inside an open menu below this one

    // Hooks, called on the topmost menu.
    virtual void OnOpenSubMenu(WzGuiPopUpMenuItem *) {}
    virtual void OnCloseSubMenu(WzGuiPopUpMenuItem *) {}
    virtual void OnSelectMenuItem(WzGuiPopUpMenuItem *) {}

private:
    friend class WzGuiPopUpMenuItem;

    WzGuiPopUpMenuItem *NewItem(WzGuiPopUpMenuItem::CallBack callBack, void *context);
    void DeleteAllItems(void);
    void RaiseTopMostRedraw(void);
    WzGuiPopUpMenu *OpenChild(void) const;   // the sub-menu of the open item, or null
    WzGuiPopUpMenu *ParentMenu(void) const;  // the menu of the parent item, or null
    KXBOOL ShortcutSearch(int key, KXBOOL alt);
    void SwitchBarColumn(int step);              // the column of the bar item step places from the open one
    KXBOOL PressAndCloseOnMiss(int mx, int my);  // a press; one that hits no item closes the whole menu

    KXBOOL isPullDown;  // 1 bar, 0 column
    KxListContainer<WzGuiPopUpMenuItem> itemList;
    WzGuiPopUpMenuItem *openSubMenu;  // item of this menu whose sub-menu is open
    WzGuiPopUpMenuItem *mouseOnItem;  // highlighted item of this menu
    WzGuiPopUpMenuItem *parentItem;   // item that owns this sub-menu; null at the top of a tree
    int x0, y0, wid, hei;             // window pixels
    int nextX, nextY;                 // where the next item goes
    int prevMx, prevMy;
    KXBOOL prevLb, prevMb, prevRb;
    WzGuiPopUpMenuItem *lastSelectedItem;
    KxArray<KxVec2, 1> prevTouch;
    mutable KXBOOL needRedraw;  // cleared when drawn
    KxColor bgCol, fgCol, activeBgCol, activeFgCol, frameCol;
};

#endif
