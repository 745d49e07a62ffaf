#ifndef KX_GUI_WZGUIDIALOG_H
#define KX_GUI_WZGUIDIALOG_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxsegmentedarray.h"
#include "gui/wzguibutton.h"
#include "gui/wzguicolorpalette.h"
#include "gui/wzguicontrolbase.h"
#include "gui/wzguidroplist.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguinumberbox.h"
#include "gui/wzguislider.h"
#include "gui/wzguistatic.h"
#include "gui/wzguitabcontrol.h"
#include "gui/wzguitextbox.h"
#include "gui/wzguitreecontrol.h"

// A rectangle of items drawn inside the window. It owns its items (one store per kind,
// blocks of 128 items recycled on rebuild), keeps their creation order (also the tab,
// drawing and input order), the focus, the item under the mouse and the open pop-up, and
// reports what happens through hooks whose names begin with On. Shown non-modally by a
// canvas or modally through the modal chain; a modal dialog ends with CloseModalDialog.
// Application dialogs derive from it and build their items in a Make of their own.
// Main thread only.
//
// Implemented in wzguidialog.cpp (structure, settings, modal end), wzguidialoginput.cpp
// (focus, mouse, keys, touch, script commands), wzguidialoglayout.cpp (builders and the
// automatic layout) and wzguidrawing.cpp (Show).
class WzGuiDialog : public WzGuiControlBase {
public:
    WzGuiDialog();
    ~WzGuiDialog() override;
    template <class T>
    static T *CreateSelfDestructiveDialog(void)  // a heap dialog that its parent deletes after it closes
    {
        T *dialog = new T;
        dialog->selfDestructive = KXTRUE;
        return dialog;
    }
    void Initialize(void);     // back to empty for (re)building
    void RemoveAllItem(void);  // every item back to its store

    // Settings and queries.
    void SetArrangeType(int type) { arrangeType = type; }
    int GetArrangeType(void) const { return arrangeType; }
    void SetIsPermanent(KXBOOL sw) { isPermanent = sw; }
    KXBOOL IsPermanent(void) const { return isPermanent; }
    KXBOOL IsSelfDestructive(void) const { return selfDestructive; }
    void SetTopLeftCorner(int x, int y);  // items already placed stay
    void SetSize(int w, int h);
    int GetLeftX(void) const { return leftX; }
    int GetTopY(void) const { return topY; }
    int GetWidth(void) const { return width; }
    int GetHeight(void) const { return height; }
    void Move(int x, int y);  // moves the dialog with its items and group boxes
    void SetTransparency(KXBOOL sw);
    void SetBackgroundAlpha(double a);
    void SetBackgroundColor(const KxColor &col);
    KXBOOL GetTransparency(void) const;  // background alpha below 2
    void SetNeedRedraw(KXBOOL sw) override;
    KXBOOL NeedRedraw(void) const override;
    WzGuiDialogItem *GetFocus(void) const { return focus; }
    WzGuiDialogItem *GetMouseOver(void) const { return mouseOver; }
    WzGuiDialogItem *GetClickedItem(void);  // the item last clicked, then null
    void SetPopUp(WzGuiDialogItem *item);
    WzGuiDialogItem *GetPopUp(void) const { return popUp; }
    WzGuiDialogItem *FindItem(int x, int y) const;         // by the base rectangle, visible or not
    WzGuiDialogItem *FindVisibleItem(int x, int y) const;  // the same among visible items
    KXBOOL IsMouseOnDialog(int x, int y) const;
    WzGuiDialog *GetActiveModalDialog(void) const;  // the deepest dialog of its own modal chain, or null
    void HideAll(void);
    void ShowAll(void);
    void ForgetPreviousMouseButtonState(void);
    long GetNumItem(void) const { return itemList.GetN(); }
    WzGuiDialogItem *GetItem(long i) const { return itemList[i]; }  // creation order
    int GetDialogIdent(void) const { return dialogIdent; }
    void SetDialogIdent(int ident) { dialogIdent = ident; }
    const KxColor &GetFgColor(void) const { return fgCol; }
    const KxColor &GetBgColor(void) const { return bgCol; }

    // Modal end.
    void SetCloseModalCallBack(void (*func)(WzGuiControlBase *parent, WzGuiDialog *dialog, int result));
    template <class T>
    void BindCloseModalCallBack(void (T::*func)(WzGuiDialog *, int), T *obj)
    {
        closeModalCallBackFunc = [this, func, obj](int value) { (obj->*func)(this, value); };
    }
    void UnbindCloseModalCallBack(void);
    void StartModalDialog(void) { endModal = KXFALSE; }
    KXRESULT CloseModalDialog(int value);  // detaches from its parent and tells whoever waits; KXERR without a parent
    KXBOOL GetEndModal(void) const { return endModal; }
    int GetResult(void) const { return result; }

    // Input (innermost modal dialog first).
    KXBOOL SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);  // over an enabled item or the pop-up
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);           // the key was used
    // A dialog larger than the window moves by the wheel that no item used (with Shift
    // sideways) and brings the item that TAB focuses into the window, so that every part of it
    // can be reached: by (dx, dy) as far as its edges reach the window's; KXFALSE when it fits.
    KXBOOL ScrollInWindow(int dx, int dy);
    void BringIntoWindow(const WzGuiDialogItem *item);
    KXBOOL CharIn(int ch);
    KXBOOL SetTouchState(long n, const WzVec2i touch[]);  // always KXFALSE
    WzGuiDialogItem *LButtonDown(int mx, int my);
    WzGuiDialogItem *LButtonUp(int mx, int my);
    void SetFocus(WzGuiDialogItem *item);
    void ProcessClick(WzGuiDialogItem *item);     // a click, then it is the clicked and focused item
    void ClickEquivalent(WzGuiDialogItem *item);  // a click without the mouse
    KXBOOL VirtualClick(const KxString &name) override;
    KXBOOL VirtualCheck(const KxString &name) override;
    KXBOOL VirtualUncheck(const KxString &name) override;
    KXBOOL VirtualSelect(const KxString &name, int index) override;                    // the first item with the ident that selects
    KXBOOL VirtualSelect(const KxString &name, const KxString &choice) override;       // the same by the entry's text
    KXBOOL IsItemDisabled(const KxString &name) const override;                        // an item with the ident, and none of them enabled
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const;  // the focused item of the innermost dialog would take the key

    // Drawing.
    virtual void Show(const WzGuiDialog *excluded) const;  // draws the dialog and its modal chain unless it is the excluded one

    // Hooks.
    virtual void OnAttach(void) {}
    virtual void OnDetach(void) {}
    virtual void OnKeyDown(int, KXBOOL, KXBOOL, KXBOOL) {}
    virtual void OnButtonClick(WzGuiButton *) {}
    virtual void OnNumberBoxChange(WzGuiNumberBox *, int) {}  // with the number before the change
    virtual void OnTextBoxChange(WzGuiTextBox *) {}
    virtual void OnTextBoxSpecialKey(WzGuiTextBox *, int) {}  // ENTER or ESC reached a focused text box
    virtual void OnMouseMove(KXBOOL, KXBOOL, KXBOOL, int, int, KXBOOL, KXBOOL, KXBOOL, int, int, WzGuiDialogItem *) {}
    virtual void OnListBoxSelChange(WzGuiListBox *, int) {}    // the selection before, -1 none (always -1 in multiple selection)
    virtual void OnListBoxScroll(WzGuiListBox *, int) {}       // the scroll position before, pixels
    virtual void OnListBoxDoubleClick(WzGuiListBox *, int) {}  // the entry double-clicked
    virtual void OnDropListSelChange(WzGuiDropList *, int) {}  // the choice before, -1 none
    virtual void OnTreeControlSelChange(WzGuiTreeControl *) {}
    virtual void OnTreeControlScroll(WzGuiTreeControl *) {}
    virtual void OnTreeControlNodeAboutToMove(WzGuiTreeControl *, int, const WzGuiTreeControlNode *const[]) {}  // the nodes to be dragged
    virtual void OnTreeControlNodeMoved(WzGuiTreeControl *, int, const WzGuiTreeControlNode *const[]) {}
    virtual void OnColorPaletteChange(WzGuiColorPalette *) {}
    virtual void OnSliderPositionChange(WzGuiSlider *, const double &, const double &) {}  // position and value before the move
    virtual void OnSelectTab(WzGuiTabControl *, int) {}                                    // a press chose another page

    // Building and layout.
    void PlaceNewItem(WzGuiDialogItem *item, int w, int h, KXBOOL newLine);
    void StepToNextColumn(void);
    void InsertVerticalSpace(int d);
    void SetAutoNewColumn(KXBOOL sw) { autoNewColumn = sw; }  // KXFALSE: a row past the bottom no longer starts a new column
    void Fit(void);
    void AlignRowMiddle(const KxArray<WzGuiDialogItem *> &row);
    void AlignColumnRight(const KxArray<WzGuiDialogItem *> &column);
    void AlignLeftMiddle(const KxArray<KxArray<WzGuiDialogItem *>> &rows);
    void SetTextMessage(const wchar_t *text);
    void SetTextMessage(const char *text);
    const KxWString &GetTextMessage(void) const { return titleText; }  // the title shown; empty when none, or when it could not be drawn
    void SetIdKeyLabel(WzGuiDialogItem *item, int id, int key, const wchar_t *label);
    void SetIdKeyLabel(WzGuiDialogItem *item, int id, int key, const char *label);
    void SetRadioButtonGroup(int n, WzGuiButton *const btn[]);
    void SetRadioButtonGroup(const KxArrayMask<WzGuiButton *> &btn);
    WzGuiGroupBox *AddGroupBox(void);
    void AddCustomControl(int id, int key, WzGuiDialogItem *item, int w, int h, KXBOOL newLine);  // not owned
    int GetNextRowY(void) const { return nextRowY; }
    int GetRowStartX(void) const { return rowStartX; }

    WzGuiStatic *AddStaticText(int id, int key, const wchar_t *text, int nWidth, int nHeight, KXBOOL newLine);
    WzGuiStatic *AddStaticText(int id, int key, const wchar_t *text, KXBOOL newLine);
    WzGuiStatic *AddStaticText(int id, int key, const char *text, int nWidth, int nHeight, KXBOOL newLine);
    WzGuiStatic *AddStaticText(int id, int key, const char *text, KXBOOL newLine);
    WzGuiStatic *AddStaticBmp(int id, int key, const KxBitmap &bmp, KXBOOL newLine);
    void SetUpStatic(WzGuiStatic *item, int w, int h, int id, int key, KXBOOL newLine);

    // List boxes (gui/wzguilistbox.cpp): nShow lines of nWidth characters.
    WzGuiListBox *AddListBox(int id, int key, const char *label, long n, const char *const str[], int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddListBox(int id, int key, const wchar_t *label, long n, const char *const str[], int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddListBox(int id, int key, const char *label, long n, const wchar_t *const str[], int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddListBox(int id, int key, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const char *const str[], int nShow, int nWidth,
                                KXBOOL newLine);
    WzGuiListBox *AddBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth,
                                KXBOOL newLine);
    WzGuiListBox *AddEmptyListBox(int id, int key, const char *label, int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddEmptyListBox(int id, int key, const wchar_t *label, int nShow, int nWidth, KXBOOL newLine);
    WzGuiListBox *AddEmptyBmpListBox(int id, int key, const KxBitmap &bmp, const wchar_t *label, int nShow, int nWidth, KXBOOL newLine);

    // Drop-down lists (gui/wzguidroplist.cpp): a face of nWidth characters, a pop-up of nShow
    // lines of nListWidth characters.
    WzGuiDropList *AddDropList(int id, int key, const char *label, long n, const char *const str[], int nShow, int nWidth, int nListWidth, KXBOOL newLine);
    WzGuiDropList *AddDropList(int id, int key, const char *label, long n, const wchar_t *const str[], int nShow, int nWidth, int nListWidth, KXBOOL newLine);
    WzGuiDropList *AddDropList(int id, int key, const wchar_t *label, long n, const wchar_t *const str[], int nShow, int nWidth, int nListWidth,
                               KXBOOL newLine);
    WzGuiDropList *AddEmptyDropList(int id, int key, const char *label, int nShow, int nWidth, int nListWidth, KXBOOL newLine);

    // Tree controls (gui/wzguitreecontrol.cpp): nLine lines of nWidth characters, no margins.
    WzGuiTreeControl *AddTreeControl(int id, int key, int nLine, int nWidth, KXBOOL newLine);

    // Colour palette items (gui/wzguicolorpalette.cpp).
    WzGuiColorPalette *AddColorPalette(int id, int key, const char *label, int r, int g, int b, int componentStep, KXBOOL colorButtons, KXBOOL newLine);
    WzGuiColorPalette *AddCompactColorPalette(int id, int key, const char *label, int r, int g, int b, KXBOOL newLine);

    WzGuiButton *AddTextButton(int id, int key, WZGUIBUTTONTYPE type, const wchar_t *label, KXBOOL newLine);
    WzGuiButton *AddTextButton(int id, int key, WZGUIBUTTONTYPE type, const char *label, KXBOOL newLine);
    WzGuiButton *AddBmpButton(int id, int key, WZGUIBUTTONTYPE type, const KxBitmap &bmp, const wchar_t *label, KXBOOL newLine);
    void SetUpButton(WzGuiButton *btn, int w, int h, WZGUIBUTTONTYPE type, int id, int key, const wchar_t *label, KXBOOL newLine);

    // Text boxes (gui/wzguitextbox.cpp): label above (VERTICAL, the default) or left of the
    // field, nShow characters wide, taking as many until SetLengthLimit.
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, const wchar_t *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const wchar_t *label, const wchar_t *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, const char *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, const char *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const wchar_t *label, const char *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const wchar_t *label, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const char *label, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddTextBox(int id, int key, const char *label, const char *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, const wchar_t *defaultText, int nShow,
                                KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, const char *defaultText, int nShow,
                                KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, const char *defaultText, int nShow, KXBOOL newLine);
    WzGuiTextBox *AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, int nShow, KXBOOL newLine);
    void SetUpTextBox(WzGuiTextBox *box, int labelWid, int labelHei, const wchar_t *defaultText, int nShow, WzGuiTextBox::LAYOUT layout, KXBOOL newLine);

    // Number boxes (gui/wzguinumberbox.cpp): the label at least labelWidthInChar cells wide.
    WzGuiNumberBox *AddNumberBox(int id, int key, const wchar_t *label, int labelWidthInChar, int num, int min, int max, int step, KXBOOL newLine);
    WzGuiNumberBox *AddNumberBox(int id, int key, const char *label, int labelWidthInChar, int num, int min, int max, int step, KXBOOL newLine);
    WzGuiNumberBox *AddBmpNumberBox(int id, int key, const KxBitmap &bmp, const char *label, int labelWidthInChar, int num, int min, int max, int step,
                                    KXBOOL newLine);
    void SetUpNumberBox(WzGuiNumberBox *box, int labelWid, int labelHei, int labelWidthInChar, int num, int min, int max, int step, KXBOOL newLine);

    // Sliders (gui/wzguislider.cpp), widthInChar or heightInChar cells long.
    WzGuiSlider *AddHorizontalSlider(int id, int key, int widthInChar, const double &min, const double &max, KXBOOL newLine);
    WzGuiSlider *AddVerticalSlider(int id, int key, int heightInChar, const double &min, const double &max, KXBOOL newLine);

    // Tab controls (gui/wzguitabcontrol.cpp): AddTabControl, then per page AddTab,
    // BeginAddTabItem with its index, the page's items, EndAddTabItem; then SelectFirstTab.
    WzGuiTabControl *AddTabControl(int id, int key, KXBOOL newLine);  // id names it for scripts; key is not used
    int AddTab(WzGuiTabControl *control, const wchar_t *label);       // -1 for a null control
    int AddTab(WzGuiTabControl *control, const char *label);
    int AddBmpTab(WzGuiTabControl *control, const KxBitmap &bmp, const wchar_t *label);
    void BeginAddTabItem(WzGuiTabControl *control, int index);  // ignored while a page is being filled
    void EndAddTabItem(void);
    void ExpandTab(WzGuiTabControl *control);
    WzGuiTabControl *GetFirstTabControl(void) const { return firstTabControl; }  // the one ctrl+TAB turns
    void CloseOpenPopUp(void);                                                   // the open pop-up item, if any, is closed

private:
    WzGuiStatic *TakeStatic(void);
    WzGuiButton *TakeButton(void);
    WzGuiListBox *TakeListBox(void);
    WzGuiColorPalette *SetUpColorPalette(int id, int key, const char *label, int r, int g, int b, int componentStep, KXBOOL componentBar, KXBOOL colorButtons,
                                         KXBOOL newLine);
    template <class S>
    WzGuiListBox *SetUpListBox(WzGuiListBox *list, int labelWid, int labelHei, long n, const S *const str[], int nShow, int nWidth, KXBOOL newLine);
    template <class S>
    WzGuiListBox *AddListBoxTemplate(int id, int key, const wchar_t *label, long n, const S *const str[], int nShow, int nWidth, KXBOOL newLine);
    template <class S>
    WzGuiDropList *AddDropListTemplate(int id, int key, const wchar_t *label, long n, const S *const str[], int nShow, int nWidth, int nListWidth,
                                       KXBOOL newLine);
    template <class S>
    WzGuiListBox *AddBmpListBoxTemplate(int id, int key, const KxBitmap &bmp, const wchar_t *label, long n, const S *const str[], int nShow, int nWidth,
                                        KXBOOL newLine);
    WzGuiTextBox *TakeTextBox(void);
    WzGuiNumberBox *TakeNumberBox(void);
    KXBOOL PlaceOnTabPage(WzGuiDialogItem *item, int w, int h, KXBOOL newLine);
    void WidenTabPageBeingFilled(const WzGuiDialogItem *item);
    void AddGroupBoxToTabPageBeingFilled(WzGuiGroupBox *box);
    void RefreshTabControls(void);
    WzGuiSlider *AddSlider(int id, int key, KXBOOL horizontal, int w, int h, const double &min, const double &max, KXBOOL newLine);
    WzGuiDialog *Innermost(void);
    KXBOOL ClickFirstWithIdent(const KxString &name, int checkWanted);

    int arrangeType;         // where the canvas places it
    KXBOOL selfDestructive;  // deleted by its parent once closed
    KXBOOL isPermanent;
    mutable KXBOOL needRedraw;  // cleared when drawn
    KXBOOL endModal;
    int result;
    void (*closeModalCallBack)(WzGuiControlBase *, WzGuiDialog *, int);
    std::function<void(int)> closeModalCallBackFunc;

    KxListAllocator<WzGuiButton> buttonAllocator;
    KxListContainer<WzGuiButton> buttonStore;
    KxListAllocator<WzGuiTextBox> textBoxAllocator;
    KxListContainer<WzGuiTextBox> textBoxStore;
    KxListAllocator<WzGuiListBox> listBoxAllocator;
    KxListContainer<WzGuiListBox> listBoxStore;
    KxListAllocator<WzGuiDropList> dropListAllocator;
    KxListContainer<WzGuiDropList> dropListStore;
    KxListAllocator<WzGuiStatic> staticAllocator;
    KxListContainer<WzGuiStatic> staticStore;
    KxListAllocator<WzGuiNumberBox> numberBoxAllocator;
    KxListContainer<WzGuiNumberBox> numberBoxStore;
    KxListAllocator<WzGuiColorPalette> colorPaletteAllocator;
    KxListContainer<WzGuiColorPalette> colorPaletteStore;
    KxListAllocator<WzGuiSlider> sliderAllocator;
    KxListContainer<WzGuiSlider> sliderStore;
    KxSegmentedArray<WzGuiTreeControl, 4> treeStore;  // 16 trees a segment
    KxListAllocator<WzGuiTabControl> tabControlAllocator;
    KxListContainer<WzGuiTabControl> tabControlStore;
    KxListAllocator<WzGuiGroupBox> groupBoxAllocator;
    KxListContainer<WzGuiGroupBox> groupBoxStore;

    int leftX, topY;
    int width, height;             // 65535: not set
    int minRowStartX, columnTopY;  // layout limits
    int rowStartX, nextRowY;       // where the next row goes
    KXBOOL autoNewColumn;
    KxWString titleText;
    WzGuiBitmapType titleBitmap;
    int titleWidth, titleHeight;
    int prevMx, prevMy;
    KXBOOL prevLb, prevMb, prevRb;
    KxArray<KxVec2> prevTouch;
    KxColor dialogBgCol, bgCol, fgCol, activeBgCol, activeFgCol, frameCol;
    KxArray<WzGuiDialogItem *> itemList;  // creation order; owns nothing
    WzGuiDialogItem *focus, *mouseOver, *clickedItem, *popUp;
    int dialogIdent;                         // the application's number, given to the parent when it closes
    WzGuiTabControl *tabControlBeingFilled;  // the page that takes new items, null none
    int tabPageBeingFilled;                  // -1 none
    WzGuiTabControl *firstTabControl;        // the first added
};

#endif
