#include "gui/wzguimessagebox.h"

#include <cwchar>

#include "gui/wzguiclipboard.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguilistbox.h"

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

// The tallest box that keeps as much room under it as above it; 0 without a window.
int TallestMessageBox(void)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    const int tallest = winHei - 2 * messageBoxCorner;
    return (0 < winHei && 0 < tallest) ? tallest : 0;
}

// The lines of a text, without their line feeds.
KxArray<KxWString> LinesOf(const KxWString &text)
{
    KxArray<KxWString> lines;
    const wchar_t *begin = text.Txt();
    for (const wchar_t *end = wcschr(begin, L'\n'); end != nullptr; end = wcschr(begin, L'\n')) {
        KxWString line;
        line.Set((long)(end - begin), begin);
        lines.Append(std::move(line));
        begin = end + 1;
    }
    lines.Append(KxWString(begin));
    return lines;
}

// A character cell of the message's font, the ASCII font's where the Unicode font has none;
// at least a pixel each way.
void CharacterSize(int &cw, int &ch)
{
    if (WzGuiObject::GetUnicodeCharacterBitmapSize(cw, ch) != KXOK || cw <= 0 || ch <= 0) {
        WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
    }
    cw = (cw > 0 ? cw : 1);
    ch = (ch > 0 ? ch : 1);
}

}  // namespace

void WzGuiMessageBoxDialog::Make(const wchar_t *title, const wchar_t *msg, const wchar_t *okLabel, const wchar_t *cancelLabel, int okCode, int cancelCode,
                                 KXBOOL messageOnTop)
{
    Make(title, msg, okLabel, cancelLabel, nullptr, okCode, cancelCode, messageOnTop);
}

// A message too tall for the window is shown in a list of as many rows as leave the box
// inside it, which scrolls through the rest.
void WzGuiMessageBoxDialog::Make(const wchar_t *title, const wchar_t *msg, const wchar_t *okLabel, const wchar_t *cancelLabel, const wchar_t *copyLabel,
                                 int okCode, int cancelCode, KXBOOL messageOnTop)
{
    const Labels labels = {title, okLabel, cancelLabel, copyLabel};
    const KxWString wrapped = WzGuiWrapText(msg, WidestMessageLine());
    Build(labels, msg, wrapped, 0, okCode, cancelCode, messageOnTop);
    const int tallest = TallestMessageBox();
    if (tallest <= 0 || GetHeight() <= tallest) {
        return;
    }
    const KxArray<KxWString> lines = LinesOf(wrapped);
    int cw = 0, ch = 0;
    CharacterSize(cw, ch);
    const int excessRows = (GetHeight() - tallest + ch - 1) / ch;
    const int fewerRows = (int)lines.GetN() - excessRows;
    for (int rows = (fewerRows > 1 ? fewerRows : 1); 0 < rows; --rows) {
        Build(labels, msg, wrapped, rows, okCode, cancelCode, messageOnTop);
        if (GetHeight() <= tallest) {
            break;
        }
    }
}

void WzGuiMessageBoxDialog::Build(const Labels &labels, const wchar_t *msg, const KxWString &wrapped, int listRows, int okCode, int cancelCode,
                                  KXBOOL messageOnTop)
{
    Initialize();
    message = nullptr;
    messageList = nullptr;
    okReturnCode = okCode;
    cancelReturnCode = cancelCode;
    SetTransparency(KXFALSE);
    SetTopLeftCorner(messageBoxCorner, messageBoxCorner);
    SetTextMessage(WzGuiWrapText(labels.title, WidestMessageLine()).Txt());
    messageText.Set(msg);
    auto addMessage = [&]() {
        if (0 < listRows) {
            AddMessageList(wrapped, listRows);
            return;
        }
        message = AddStaticText(0, 0, wrapped.Txt(), KXTRUE);
        if (message != nullptr) {
            message->SetFill(KXFALSE);
            message->SetDrawFrame(KXFALSE);
        }
    };
    if (messageOnTop == KXTRUE) {
        addMessage();
    }
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_Y, WZGUIBUTTONTYPE_PUSH, labels.ok, KXTRUE);
    cancelBtn = (labels.cancel != nullptr ? AddTextButton(MakeIdent("cancel"), WZKEY_N, WZGUIBUTTONTYPE_PUSH, labels.cancel, KXFALSE) : nullptr);
    copyBtn = (labels.copy != nullptr ? AddTextButton(0, WZKEY_C, WZGUIBUTTONTYPE_PUSH, labels.copy, KXFALSE) : nullptr);
    if (messageOnTop != KXTRUE) {
        addMessage();
    }
    Fit();
}

// As wide as the widest line, so that only the rows scroll.
void WzGuiMessageBoxDialog::AddMessageList(const KxWString &wrapped, int rows)
{
    const KxArray<KxWString> lines = LinesOf(wrapped);
    KxArray<const wchar_t *> texts;
    int widest = 1;
    for (const KxWString &line : lines) {
        texts.Append(line.Txt());
        int w = 0, h = 0;
        if (GetTightUnicodeRenderSize(w, h, line.Txt()) == KXOK) {
            widest = (widest > w ? widest : w);
        }
    }
    int cw = 0, ch = 0;
    CharacterSize(cw, ch);
    const int widthInChars = (widest + cw - 1) / cw;
    messageList = AddListBox(MakeIdent("message"), 0, (const wchar_t *)nullptr, texts.GetN(), texts.GetArray(), rows, widthInChars, KXTRUE);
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
    } else if (copyBtn != nullptr && btn == copyBtn) {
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
