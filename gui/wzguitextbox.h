#ifndef KX_GUI_WZGUITEXTBOX_H
#define KX_GUI_WZGUITEXTBOX_H

#include "base/kxstring.h"
#include "gui/wzguidialogitem.h"

// Which characters a text box takes from the keyboard and from the clipboard.
enum WZGUITEXTTYPE {
    WZGUITEXTTYPE_TEXT = 0,     // every printable character and every code above 255
    WZGUITEXTTYPE_INTEGER = 1,  // '0' to '9' and '-'
    WZGUITEXTTYPE_REAL = 2,     // '0' to '9', '-' and '.'
    WZGUITEXTTYPE_ASCII = 3,    // printable codes up to 255
};

// A one-line text input: a label (rendered text or picture) above or left of a black field
// in which the text shows in white, scrolled so that the caret stays two characters from
// either edge. It edits with a caret, a keyboard selection, word jumps, clipboard copy, cut
// and paste, a character filter (also applied to pasted text) and a length limit, tells its
// dialog of every edit (OnTextBoxChange) and hands ENTER and ESC on (OnTextBoxSpecialKey).
// The mouse only gives it the focus. Made by the dialog's AddTextBox; main thread only.
class WzGuiTextBox : public WzGuiDialogItem {
public:
    enum LAYOUT {
        HORIZONTAL = 0,  // label left of the field
        VERTICAL = 1,    // label above it
    };

    WzGuiTextBox();
    void Initialize(WzGuiDialog *owner);

    // Settings and queries (a new type or limit leaves the text as it is).
    void SetTextType(WZGUITEXTTYPE type) { textType = type; }
    WZGUITEXTTYPE GetTextType(void) const { return textType; }
    void SetLengthLimit(int limit) { lengthLimit = limit; }
    int GetLengthLimit(void) const { return lengthLimit; }
    void SetEatEnterKey(KXBOOL sw) { eatEnterKey = sw; }
    KXBOOL CheckEatEnterKey(void) const { return eatEnterKey; }
    void SetSelectAllWhenGetFocus(KXBOOL sw) { selectAllWhenGetFocus = sw; }
    KXBOOL GetSelectAllWhenGetFocus(void) const { return selectAllWhenGetFocus; }
    KXBOOL CheckAndClearTextChange(void);  // raised by keyboard edits and DeleteSelected
    const wchar_t *GetWString(void) const { return text.Txt(); }
    void GetText(KxWString &str) const;
    void GetText(KxString &str) const;  // UTF-8
    KxString GetString(void) const;
    int GetInteger(void) const;  // strtol, base 10; 0 without leading digits
    double GetRealNumber(void) const;
    void GetSelectionRange(int &top, int &length) const;  // 0, 0 when nothing is selected
    void GetSelectedText(KxWString &str) const;
    void GetSelectedText(KxString &str) const;
    void GetInputRect(int &x0, int &y0, int &x1, int &y1) const;  // window pixels
    void GetTypeRect(int &x0, int &y0, int &x1, int &y1) const;
    long GetCursorPosition(void) const { return cursorPos; }
    long GetSelectionStart(void) const { return selStart; }  // -1: no selection
    long GetShowTop(void) const { return showTop; }
    void GetCursorPixelOffset(int &left, int &right) const;
    void GetSelectionPixelOffset(int &left, int &right) const;  // -1, -1 when nothing is selected

    // Whole-text changes: no length limit, no selection, caret at the end, view refreshed,
    // the dialog asked to redraw; neither textChanged nor OnTextBoxChange.
    void SetText(const wchar_t *str);
    void SetText(const char *str);  // UTF-8
    void SetInteger(int value);
    void SetRealNumber(const double &value, int nDecimal);
    void SelectAll(void);
    KXRESULT DeleteSelected(void);  // KXERR when nothing was selected; the dialog is not told
    void JustGotFocus(void);        // select all (when asked) and the input method by the text type

    // View (recomputed after every change).
    long GetShowLength(void) const;
    int GetPixOffset(long pos) const;
    void UpdatePixOffset(void);
    void UpdateShowTop(void);
    void RemakeBitmap(void);
    long GetPreviousWordPos(long pos) const;
    long GetNextWordPos(long pos) const;

    KXBOOL Accepts(int ch) const;  // the character filter of the text type

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    KXBOOL CharIn(int ch) override;
    KXBOOL NeedRedrawActiveItem(void) const override;  // the caret's blink phase changed
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const override;

private:
    friend class WzGuiDialog;

    void RefreshView(void);  // UpdateShowTop, UpdatePixOffset, RemakeBitmap
    KXBOOL Notify(void);
    KXBOOL Pass(int key, KXBOOL alt);
    void Extend(KXBOOL shift);
    KXBOOL Backspace(void);
    KXBOOL DeleteKey(KXBOOL ctrl);
    void Paste(void);
    KXBOOL IsSelectionEmpty(long &top, long &length) const;
    int CharWidth(wchar_t c) const;

    KxWString text;
    WzGuiBitmapType textBmp;  // the text from showTop on
    WZGUITEXTTYPE textType;
    int lengthLimit;
    KXBOOL textChanged;
    KXBOOL selectAllWhenGetFocus;
    int labelX, labelY;
    int inputX, inputY, inputWid, inputHei;  // relative to (x0, y0)
    int typeX, typeY, typeWid, typeHei;
    mutable int caretBlinkPhase;
    long showTop;
    long cursorPos;  // 0 to the length; the caret stands before this character
    long selStart;   // anchor, -1 none
    int cursorPixLeft, cursorPixRight;
    int selPixLeft, selPixRight;
    KXBOOL eatEnterKey;
};

#endif
