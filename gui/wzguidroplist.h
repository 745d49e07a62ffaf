#ifndef KX_GUI_WZGUIDROPLIST_H
#define KX_GUI_WZGUIDROPLIST_H

#include "base/kxstring.h"
#include "gui/wzguilistbox.h"

// Where an open pop-up list lies in the window, and how much of its entries it shows.
struct WzGuiPopUpRect {
    int x0, y0, wid, hei;  // window pixels
    int showHeight;        // the entries' visible part, pixels
};

// The rectangle of a pop-up of nShow lines of lineHei pixels (plus one line of margin) and
// wid pixels, opened from a face whose left, top and height are given, in a window of
// winWid x winHei pixels. Directly below the face, left-aligned with it, where it fits;
// pushed left to end at the window's right edge where it would pass it; above the face
// where only there it fits at full length; otherwise on the side with more room, shortened
// by whole lines (showing at least two, or nShow when fewer) so that it ends, with its
// scroll bar, inside the window. Never wider than the window, never left of x = 0 nor
// above y = 0. A window size of 0 (none known) gives the place directly below the face at
// full size.
WzGuiPopUpRect WzGuiPlaceDropListPopUp(int faceX0, int faceY0, int faceHei, int wid, int nShow, int lineHei, int winWid, int winHei);

// One chosen text on a closed face with an arrow box at its right end. A press on the face
// or ENTER opens a pop-up list below the face (the dialog's pop-up item, drawn over every
// other item and given the mouse first), placed inside the window at each opening
// (WzGuiPlaceDropListPopUp); a release on an entry chooses it and closes the list; a press
// outside the pop-up, ESC or ENTER closes it. Arrow and page keys and first-letter typing
// change the choice also while closed. The dialog hears OnDropListSelChange (the choice
// before) and, from the inner list, the list box hooks. Always used inside a dialog. Main
// thread only.
class WzGuiDropList : public WzGuiDialogItem {
public:
    WzGuiDropList();
    void Initialize(WzGuiDialog *owner);  // closed, nothing chosen, the inner list in drop-list mode

    // Entries (the inner list's; the face follows).
    void SetChoice(long n, const char *const str[]);  // the face is empty afterwards; the choice keeps its value
    void SetChoice(long n, const wchar_t *const str[]);
    void SetChoice(long n, const KxString str[]);
    void SetChoice(long n, const KxWString str[]);
    void SetChoice(const KxConstArrayMask<KxString> &str);
    void SetChoice(const KxConstArrayMask<KxWString> &str);
    int AddString(const char *str, KXBOOL select);  // the new index
    int AddString(const wchar_t *str, KXBOOL select);
    KXBOOL SetString(int i, const char *str);
    KXBOOL SetString(int i, const wchar_t *str);
    KXBOOL DeleteString(int i);
    void ClearChoice(void);  // no entries, nothing chosen
    KXBOOL SetIntAttrib(int i, int value);
    int GetIntAttrib(int i) const;
    int GetNumChoice(void) const { return listBox.GetNumChoice(); }
    KXBOOL GetString(KxString &str, int i) const;  // emptied out of range
    KXBOOL GetString(KxWString &str, int i) const;

    // Choice.
    void Select(int i);  // negative clears; past the end leaves it; no notification
    void SelectByString(const char *utf8, KXBOOL selectFirstIfNone);
    int GetSelection(void) const { return selection; }
    KXBOOL GetSelectedString(KxString &str) const;  // emptied when nothing valid is chosen
    KXBOOL GetSelectedString(KxWString &str) const;
    KxString GetSelectedString(void) const;
    KxWString GetSelectedWString(void) const;
    KXBOOL CheckAndClearSelectionChange(void);
    KXBOOL IsOpen(void) const { return popUpOpen; }
    const WzGuiBitmapType &GetFaceBitmap(void) const { return faceBmp; }  // the chosen text as drawn on the face
    void ClosePopUp(void);                                                // the dialog's pop-up item cleared and the list closed, together
    WzGuiListBox &GetListBox(void) { return listBox; }
    const WzGuiListBox &GetListBox(void) const { return listBox; }

    // Item operations.
    KXBOOL IsInRange(int mx, int my) const override;  // the face, and the pop-up while open
    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    void DrawPopUp(const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol, const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    KXBOOL CharIn(int ch) override;
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const override;  // letters, digits, up, down
    KXBOOL VirtualSelect(int index) override;
    KXBOOL VirtualSelect(const KxString &text) override;

private:
    friend class WzGuiDialog;

    void OpenPopUp(void);
    void PlacePopUp(int winWid, int winHei);    // the inner list's rectangle and visible height for that window
    void RemakeBitmap(void);                    // the face picture from the list's selected entry
    KXBOOL TakeOverListSelection(KXBOOL used);  // after a key or a letter
    KXBOOL InPopUp(int mx, int my) const;       // the pop-up rectangle, right and bottom excluded
    KXBOOL OnFace(int mx, int my) const;
    void DrawFace(int indent) const;  // the chosen text from indent pixels in, cut at the arrow's box

    int selection;            // the chosen entry, -1 none
    KXBOOL popUpOpen;         // the pop-up list is open
    WzGuiListBox listBox;     // entries and pop-up; its rectangle is the pop-up's
    int popUpWid = 0;         // the pop-up's width as built, pixels
    int popUpLines = 0;       // the lines it shows as built
    int popUpLineHei = 0;     // pixels a line
    WzGuiBitmapType faceBmp;  // the chosen text
    KXBOOL selectionChanged;  // the user changed the choice
};

#endif
