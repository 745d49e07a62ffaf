#ifndef KX_GUI_WZGUILISTBOX_H
#define KX_GUI_WZGUILISTBOX_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "gui/wzguidialogitem.h"

// One entry of a list box: its text, the text rendered as a picture (its size is the
// entry's size), its colour while not selected, two flags (bit 0 selected, bit 1 directory,
// drawn with the prefix "*DIR*") and an integer for the caller. Every change of the text,
// the colour or the selected bit renders the picture again; drawing only copies it.
class WzGuiListBoxItem {
public:
    WzGuiListBoxItem() { Initialize(); }
    void Initialize(void);  // empty text and picture, the default colour, no flags, attribute 0

    void RemakeBitmap(void);  // renders the shown text in the entry's colour
    wchar_t GetFirstLetter(void) const { return text.Strlen() > 0 ? text[0] : 0; }
    KXBOOL IsSelected(void) const { return (flags & 1) != 0 ? KXTRUE : KXFALSE; }
    KXBOOL IsDirectory(void) const { return (flags & 2) != 0 ? KXTRUE : KXFALSE; }
    void GetString(KxWString &str) const { str = text; }
    void GetString(KxString &str) const { str.EncodeUTF8(text.Txt()); }
    const KxWString &GetText(void) const { return text; }
    void SetString(const wchar_t *str);  // re-renders
    void SetString(const char *str);     // UTF-8; null empties
    void SetFgColor(const KxColor &col);
    const KxColor &GetFgColor(void) const { return fgCol; }  // the colour while not selected
    void SetDirectoryFlag(KXBOOL sw);
    void Select(void);  // the selection changes re-render only on a change of the bit
    void Unselect(void);
    void SetSelection(KXBOOL sw);
    void InvertSelection(void);  // always re-renders
    int GetWidth(void) const { return bmp.GetWidth(); }
    int GetHeight(void) const { return bmp.GetHeight(); }
    const WzGuiBitmapType &GetBitmap(void) const { return bmp; }
    int intAttrib;  // the caller's number

private:
    KxWString text;
    WzGuiBitmapType bmp;  // the shown text, rendered
    KxColor fgCol;        // the colour while not selected
    int flags;            // bit 0 selected, bit 1 directory
};

// A column of text entries with an optional label picture above them and a vertical
// scroll bar when they do not fit. Single or multiple selection by the mouse; in single
// selection the arrow, page, home, end and wheel keys move the selection and a typed letter
// jumps to the next entry beginning with it (wrapping around). A second press on the
// selected entry within 999 ms is a double click. The list tells its dialog through
// OnListBoxSelChange (the selection before), OnListBoxScroll (the scroll position before,
// pixels) and OnListBoxDoubleClick (the entry). In drop-list mode it is the pop-up of a
// drop-down list: no margins, no label. Entry positions are summed on the way (no position
// table), so drawing and hit tests are linear in the number of entries. Main thread only.
class WzGuiListBox : public WzGuiDialogItem {
public:
    WzGuiListBox();
    void Initialize(WzGuiDialog *owner);  // no entries, everything 0

    // Filling (each requests a redraw unless said otherwise).
    void SetChoice(long n, const char *const str[]);  // replaces every entry
    void SetChoice(long n, const wchar_t *const str[]);
    void SetChoice(long n, const KxString str[]);
    void SetChoice(long n, const KxWString str[]);
    void SetChoice(const KxConstArrayMask<KxString> &str);
    void SetChoice(const KxConstArrayMask<KxWString> &str);
    int AddString(const char *str, KXBOOL select);  // the new entry's index
    int AddString(const wchar_t *str, KXBOOL select);
    KXBOOL SetString(int i, const char *str);
    KXBOOL SetString(int i, const wchar_t *str);
    KXBOOL SetStringFgColor(int i, const KxColor &col);  // no redraw request
    KXBOOL SetDirectoryFlag(int i, KXBOOL sw);           // no redraw request
    KXBOOL SetIntAttrib(int i, int value);
    int GetIntAttrib(int i) const;  // 0 out of range
    KXBOOL DeleteString(int i);     // later entries move up; no notification
    void ClearChoice(void);         // scroll position and total height 0; no redraw request
    void SetMultiSelect(KXBOOL sw) { multiSelect = sw; }
    KXBOOL IsMultiSelect(void) const { return multiSelect; }
    void SetDropListMode(KXBOOL sw) { dropListMode = sw; }

    // Selection and reading.
    void Select(int i);                                               // i < 0: nothing selected and scrolled to the top; past the end: nothing
    void SelectByString(const char *utf8, KXBOOL selectFirstIfNone);  // every equal entry; the view at the last
    int GetSelection(void) const;                                     // the first selected entry, -1 none
    KXBOOL IsSelected(int i) const;
    KXBOOL IsDirectory(int i) const;
    int GetNumChoice(void) const { return (int)choice.GetN(); }
    KXBOOL GetString(KxString &str, int i) const;  // out untouched out of range
    KXBOOL GetString(KxWString &str, int i) const;
    KXBOOL GetStringFgColor(KxColor &col, int i) const;  // out untouched out of range
    KXBOOL GetSelectedString(KxString &str) const;       // emptied when nothing is selected
    KXBOOL GetSelectedString(KxWString &str) const;
    KxString GetSelectedString(void) const;
    KxWString GetSelectedWString(void) const;
    KXBOOL CheckAndClearSelectionChange(void);  // a press changed the selection since the last call
    KXBOOL CheckAndClearDoubleClick(void);
    unsigned int GetLastChangeClock(void) const { return lastChangeClock; }

    // Scrolling and geometry (pixels, window coordinates, inclusive rectangles).
    void SetShowTop(int i);  // the view starts at entry i, as far as it goes; no notification
    int GetShowTop(void) const;
    int GetCurrentShowTop(void) const;     // the entry at the view's top, 0 when none
    int GetCurrentShowBottom(void) const;  // the entry at the view's bottom, the last when none
    int GetVerticalLocation(int i) const;  // top of entry i in content pixels; 0 out of range
    int GetVerticalLocationAutoBound(int i) const;
    void AdjustShowTopFromNewSelection(int i);  // scrolls entry i into view
    void ScrollUp(void);                        // one entry
    void ScrollDown(void);
    int GetAverageNShow(void) const;  // entries that one view holds on average (the page)
    void GetChoiceRect(int &cx0, int &cy0, int &cx1, int &cy1) const;
    void GetScrollBarRect(int &sx0, int &sy0, int &sx1, int &sy1) const;
    void GetScrollBarSliderRect(int &tx0, int &ty0, int &tx1, int &ty1) const;
    int GetChoiceByCoord(int x, int y) const;  // the entry under a point, -1 none
    KXBOOL IsScrollBarVisible(void) const { return showHeight < totalHeight ? KXTRUE : KXFALSE; }
    int GetShowTopY(void) const { return showTopY; }
    int GetShowHeight(void) const { return showHeight; }
    int GetTotalHeight(void) const { return totalHeight; }
    void SetShowArea(int topY, int height);  // scroll position and visible height, pixels
    KXBOOL IsCapturingScrollBar(void) const { return captureScrollBar; }
    void SetRect(int x, int y, int w, int h);  // the drop-down list places its pop-up

    // Item operations.
    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    KXBOOL CharIn(int ch) override;  // first-letter search
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const override;  // letters, digits, up, down
    KXBOOL VirtualSelect(int index) override;                                                   // tells the dialog on a change
    KXBOOL VirtualSelect(const KxString &text) override;

private:
    friend class WzGuiDialog;
    friend class WzGuiDropList;

    template <class S>
    void SetChoiceTemplate(long n, const S *str);
    void RedrawRequest(void);
    void NotifySelChange(int previous);
    void NotifyScroll(int previousShowTopY);
    void AcceptTarget(int cur, int target);     // the shared end of keys and letters
    int MaxShowTopY(void) const;                // max(0, totalHeight - showHeight)
    int ShowTopYFromTrack(int y) const;         // the view for a point on the slider track
    KXBOOL InScrollBarColumn(int x) const;      // x on the scroll bar's column
    void ArrowRepeatAndDrag(int x, int y);      // held arrows and the dragged slider
    void SelectFromPress(int i, unsigned now);  // the selection rules of a press on entry i

    KxArray<WzGuiListBoxItem, 1> choice;  // index 0 at the top
    int showHeight;                       // visible part of the entries, pixels
    int showTopY;                         // content pixels above the visible part
    int totalHeight;                      // sum of the entries' heights
    KXBOOL multiSelect;
    KXBOOL dropListMode;             // the pop-up of a drop-down list
    unsigned int scrollRepeatClock;  // a held arrow scrolls again after this GUI clock
    unsigned int lastClickClock;     // the previous press on an entry
    unsigned int lastChangeClock;    // the last press on an entry or accepted key
    KXBOOL selectionChanged;         // a press changed the selection
    KXBOOL doubleClicked;
    KXBOOL captureScrollBar;  // the slider is dragged
    int labelHeight;          // the label picture above the entries, 0 none
};

#endif
