#include "gui/wzguimessagebox.h"

#include "gui/wzguiclipboard.h"
#include "gui/wzguidrawingbackend.h"

namespace {

const int messageBoxCorner = 16;  // pixels from the window's top left corner to the box's

// The widest text line that keeps a box at the corner inside the window, as wide again on
// its right: the box's and the text item's margins taken off; 0 without a window.
int WidestMessageLine(void)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    const int widest = winWid - 2 * messageBoxCorner - 3 * WzGuiObject::defHSpaceUnit;
    return (0 < winWid && 0 < widest) ? widest : 0;
}

}  // namespace

void WzGuiMessageBoxDialog::Make(const wchar_t *title, const wchar_t *msg, const wchar_t *okLabel, const wchar_t *cancelLabel, int okCode, int cancelCode,
                                 KXBOOL messageOnTop)
{
    Make(title, msg, okLabel, cancelLabel, nullptr, okCode, cancelCode, messageOnTop);
}

void WzGuiMessageBoxDialog::Make(const wchar_t *title, const wchar_t *msg, const wchar_t *okLabel, const wchar_t *cancelLabel, const wchar_t *copyLabel,
                                 int okCode, int cancelCode, KXBOOL messageOnTop)
{
    Initialize();
    okReturnCode = okCode;
    cancelReturnCode = cancelCode;
    SetTransparency(KXFALSE);
    SetTopLeftCorner(messageBoxCorner, messageBoxCorner);
    const int widest = WidestMessageLine();
    SetTextMessage(WzGuiWrapText(title, widest).Txt());
    messageText.Set(msg);
    const KxWString wrapped = WzGuiWrapText(msg, widest);
    auto addMessage = [&]() {
        message = AddStaticText(0, 0, wrapped.Txt(), KXTRUE);
        if (message != nullptr) {
            message->SetFill(KXFALSE);
            message->SetDrawFrame(KXFALSE);
        }
    };
    if (messageOnTop == KXTRUE) {
        addMessage();
    }
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_Y, WZGUIBUTTONTYPE_PUSH, okLabel, KXTRUE);
    cancelBtn = (cancelLabel != nullptr ? AddTextButton(MakeIdent("cancel"), WZKEY_N, WZGUIBUTTONTYPE_PUSH, cancelLabel, KXFALSE) : nullptr);
    copyBtn = (copyLabel != nullptr ? AddTextButton(0, WZKEY_C, WZGUIBUTTONTYPE_PUSH, copyLabel, KXFALSE) : nullptr);
    if (messageOnTop != KXTRUE) {
        addMessage();
    }
    Fit();
}

// A key that closes the box in OnKeyDown is still handled by the dialog afterwards (SPACE
// then clicks a focused button): a box that has closed and is not attached again takes no
// second close, so its callbacks never hear of one answer twice.
void WzGuiMessageBoxDialog::Close(int value)
{
    const KXBOOL attached = (GetParent() != nullptr && GetParent()->GetModalDialog() == this) ? KXTRUE : KXFALSE;
    if (GetEndModal() == KXTRUE && attached != KXTRUE) {
        return;
    }
    CloseModalDialog(value);
}

void WzGuiMessageBoxDialog::OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (cancelBtn == nullptr) {
        if (key == WZKEY_SPACE || key == WZKEY_ESC || key == WZKEY_ENTER) {
            Close(okReturnCode);
        }
    } else if (key == WZKEY_ESC) {
        Close(cancelReturnCode);
    }
}

void WzGuiMessageBoxDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn) {
        Close(okReturnCode);
    } else if (cancelBtn != nullptr && btn == cancelBtn) {
        Close(cancelReturnCode);
    } else if (copyBtn != nullptr && message != nullptr) {
        WzGuiCopyStringToClipBoard(messageText.GetUTF8String());
    }
}

void WzGuiInputNumberDialog::Make(double value, int decimals, const wchar_t *title, const wchar_t *msg, const wchar_t *label, const wchar_t *okLabel,
                                  const wchar_t *cancelLabel, int okCode, int cancelCode)
{
    Initialize();
    SetTextMessage(title);
    AddStaticText(0, 0, msg, KXTRUE);
    AddStaticText(0, 0, label, KXTRUE);
    numberBox[0] = AddTextBox(0, 0, L"", L"", 24, KXFALSE);
    if (numberBox[0] != nullptr) {
        numberBox[0]->SetRealNumber(value, decimals);
    }
    MakeButtons(okLabel, cancelLabel, okCode, cancelCode);
}

double WzGuiInputNumberDialog::GetNumber(void) const
{
    return numberBox[0] != nullptr ? numberBox[0]->GetRealNumber() : 0.0;
}

void WzGuiInputNumberDialog::OnButtonClick(WzGuiButton *btn)
{
    CloseByButton(btn);
}

void WzGuiInputTwoNumberDialog::Make(const double values[2], int decimals, const wchar_t *msg, const wchar_t *title, const wchar_t *label0,
                                     const wchar_t *label1, const wchar_t *okLabel, const wchar_t *cancelLabel, int okCode, int cancelCode)
{
    Initialize();
    SetTextMessage(title);
    AddStaticText(0, 0, msg, KXTRUE);
    const wchar_t *const labels[2] = {label0, label1};
    for (int i = 0; i < 2; ++i) {
        AddStaticText(0, 0, labels[i], KXTRUE);
        numberBox[i] = AddTextBox(0, 0, L"", L"", 24, KXFALSE);
        if (numberBox[i] != nullptr) {
            numberBox[i]->SetRealNumber(values[i], decimals);
        }
    }
    MakeButtons(okLabel, cancelLabel, okCode, cancelCode);
}

double WzGuiInputTwoNumberDialog::GetNumber(int index) const
{
    return (0 <= index && index < 2 && numberBox[index] != nullptr) ? numberBox[index]->GetRealNumber() : 0.0;
}

void WzGuiInputTwoNumberDialog::OnButtonClick(WzGuiButton *btn)
{
    CloseByButton(btn);
}
