#ifndef KX_GUI_WZGUITABCONTROL_H
#define KX_GUI_WZGUITABCONTROL_H

#include "base/kxarray.h"
#include "gui/wzguibutton.h"
#include "gui/wzguidialogitem.h"

// A row of tabs above a page area. Each page owns the items (and group boxes) the dialog
// made while the page was being filled (between BeginAddTabItem and EndAddTabItem); choosing
// a tab shows its page's items and hides those of the other pages. Pages can be disabled.
// The item's rectangle is the tab row; wid also covers every page's items, and the page area
// reaches down to y0 + fullHeight. A press that changes the page tells the dialog
// (OnSelectTab), and so does a script's choice (VirtualSelect, by index or label); keys and
// the select operations do not. Made by the dialog's AddTabControl; main thread only.
class WzGuiTabControl : public WzGuiDialogItem {
public:
    class WzGuiTab {
    public:
        WzGuiTab() { Initialize(); }
        void Initialize(void);

        KXBOOL enabled;
        KXBOOL textLabel;  // rendered from text, recoloured when chosen or left
        KxWString label;
        WzGuiBitmapType labelBmp;
        int labelLeft;                        // the gap on either side of the picture: 3 pixels, half a character for a text at least
        int tabWid, tabHei;                   // the picture's width + 2 labelLeft, its height + 6; ExpandTab widens tabWid
        int pageLeft;                         // the page's items start this far right of the control's x0
        int pageNextY;                        // the next row of items, below y0 + tabHei
        KxArray<WzGuiDialogItem *> pageItem;  // not owned
        KxArray<WzGuiGroupBox *> pageGroupBox;
    };

    WzGuiTabControl();
    void Initialize(WzGuiDialog *owner);  // no pages

    int AddTab(const wchar_t *label);  // the new page's index
    int AddTab(const char *label);
    int AddBmpTab(const KxBitmap &bmp, const wchar_t *label);
    void UpdateTab(void);
    void EnableTab(int i);
    void DisableTab(int i);
    int GetCurrentTab(void) const { return currentTab; }
    int GetNumTab(void) const { return (int)tab.GetN(); }
    const WzGuiTab &GetTab(int i) const { return tab[i]; }
    int GetFullHeight(void) const { return fullHeight; }
    int GetMouseOverTab(void) const { return mouseOverTab; }
    void SelectCurrentTab(int i);
    void SelectFirstTab(void);
    void SelectNextTab(void);
    void SelectPrevTab(void);
    void ExpandTab(void);  // the tabs together fill the control's width
    void Refresh(void);    // only the current page's items visible

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
    KXBOOL VirtualSelect(int index) override;             // the enabled page of that index is current; KXFALSE otherwise
    KXBOOL VirtualSelect(const KxString &text) override;  // the same by the first page of that label

private:
    friend class WzGuiDialog;

    void Choose(int i);  // an enabled page made current as a press does, the dialog told of a change

    int TabAt(int mx, int my) const;  // the first enabled tab under the point, -1 none
    int AppendTab(const KxBitmap *bmp, const wchar_t *label, KXBOOL textLabel);

    KxArray<WzGuiTab, 1> tab;
    int currentTab;
    int mouseOverTab;  // the enabled tab last found under the pointer, -1 none
    int fullHeight;
};

#endif
