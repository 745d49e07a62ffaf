#ifndef KX_GUI_WZGUIMESSAGEBOX_H
#define KX_GUI_WZGUIMESSAGEBOX_H

#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

// Ready-made modal dialogs. The application makes one (usually self-destructive), calls its
// Make, listens through a close callback or its own OnModalDialogClosed and attaches it as a
// modal dialog; every button closes it with a result chosen in Make. Main thread only.

// A message with an OK button and, when asked for, a Cancel button and a button that copies
// the message to the clipboard. OK and Cancel answer the script names "ok" and "cancel" and
// the keys Y and N; without a Cancel button SPACE, ESC and ENTER close it with OK's result,
// with one ESC gives Cancel's. The title and the message are wrapped to the window's width
// (WzGuiWrapText), so that the box fits the window it opens in; a message still too tall for
// it is shown in a scrolling list (GetMessageList) instead of the static text.
class WzGuiMessageBoxDialog : public WzGuiDialog {
public:
    void Make(const wchar_t *title, const wchar_t *message, const wchar_t *okLabel, const wchar_t *cancelLabel, int okReturnCode, int cancelReturnCode,
              KXBOOL messageOnTop);
    void Make(const wchar_t *title, const wchar_t *message, const wchar_t *okLabel, const wchar_t *cancelLabel, const wchar_t *copyLabel, int okReturnCode,
              int cancelReturnCode, KXBOOL messageOnTop);  // copyLabel null: no copy button

    WzGuiStatic *GetMessageItem(void) const { return message; }       // null when the message is in a list
    WzGuiListBox *GetMessageList(void) const { return messageList; }  // its lines, script name "message"; null when it fits
    WzGuiButton *GetOkButton(void) const { return okBtn; }
    WzGuiButton *GetCancelButton(void) const { return cancelBtn; }  // null without one
    WzGuiButton *GetCopyButton(void) const { return copyBtn; }

    void OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void OnButtonClick(WzGuiButton *btn) override;

private:
    struct Labels {
        const wchar_t *title, *ok, *cancel, *copy;
    };
    void Build(const Labels &labels, const wchar_t *msg, const KxWString &wrapped, int listRows, int okCode, int cancelCode, KXBOOL messageOnTop);
    void AddMessageList(const KxWString &wrapped, int rows);
    void Close(int value);

    WzGuiStatic *message = nullptr;
    WzGuiListBox *messageList = nullptr;
    KxWString messageText;  // as given, without the line feeds of the wrapping: what the copy button copies
    WzGuiButton *okBtn = nullptr;
    WzGuiButton *cancelBtn = nullptr;
    WzGuiButton *copyBtn = nullptr;
    int okReturnCode = 0;
    int cancelReturnCode = 0;
};

// N text boxes for real numbers with OK (shortcut ENTER) and Cancel (shortcut ESC). The
// first box has the focus with its text selected, so typing replaces the number at once;
// ENTER stays with a focused box, ESC reaches Cancel.
template <int N>
class WzGuiInputNumberDialogTemplate : public WzGuiDialog {
public:
    WzGuiTextBox *GetNumberBox(int index) const { return (0 <= index && index < N) ? numberBox[index] : nullptr; }
    WzGuiButton *GetOkButton(void) const { return okBtn; }
    WzGuiButton *GetCancelButton(void) const { return cancelBtn; }

protected:
    void MakeButtons(const wchar_t *okLabel, const wchar_t *cancelLabel, int okCode, int cancelCode)
    {
        okBtn = AddTextButton(0, WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, okLabel, KXTRUE);
        cancelBtn = AddTextButton(0, WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, cancelLabel, KXFALSE);
        okReturnCode = okCode;
        cancelReturnCode = cancelCode;
        SetFocus(numberBox[0]);
        SetTransparency(KXFALSE);
        Fit();
    }
    void CloseByButton(const WzGuiButton *btn)
    {
        if (btn != nullptr && btn == okBtn) {
            CloseModalDialog(okReturnCode);
        } else if (btn != nullptr && btn == cancelBtn) {
            CloseModalDialog(cancelReturnCode);
        }
    }

    WzGuiTextBox *numberBox[N] = {};
    WzGuiButton *okBtn = nullptr;
    WzGuiButton *cancelBtn = nullptr;
    int okReturnCode = 0;
    int cancelReturnCode = 0;
};

class WzGuiInputNumberDialog : public WzGuiInputNumberDialogTemplate<1> {
public:
    void Make(double value, int decimals, const wchar_t *title, const wchar_t *message, const wchar_t *label, const wchar_t *okLabel,
              const wchar_t *cancelLabel, int okReturnCode, int cancelReturnCode);
    double GetNumber(void) const;  // read before the dialog is deleted: in the close handler
    void OnButtonClick(WzGuiButton *btn) override;
};

class WzGuiInputTwoNumberDialog : public WzGuiInputNumberDialogTemplate<2> {
public:
    void Make(const double values[2], int decimals, const wchar_t *message, const wchar_t *title, const wchar_t *label0, const wchar_t *label1,
              const wchar_t *okLabel, const wchar_t *cancelLabel, int okReturnCode, int cancelReturnCode);  // message before title
    double GetNumber(int index) const;                                                                      // 0.0 for an index other than 0 and 1
    void OnButtonClick(WzGuiButton *btn) override;
};

#endif
