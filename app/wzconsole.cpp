#include "app/wzconsole.h"

WzScreenMessage wzConsole;

WzScreenMessage::WzScreenMessage() = default;

WzScreenMessage::~WzScreenMessage() = default;

void WzScreenMessage::Output(char *text)
{
    KxWString &newLine = NewLine();
    newLine.SetUTF8String(text);
    Keep(newLine);
}

void WzScreenMessage::Output(const wchar_t *text)
{
    KxWString &newLine = NewLine();
    newLine.Set(text);
    Keep(newLine);
}

void WzScreenMessage::ReplaceLastLine(const char *text)
{
    if (line.GetN() == 0) {
        KxString copy(text);
        Output(copy.GetArray());
        return;
    }
    KxWString &last = Newest();
    last.SetUTF8String(text);
    Keep(last);
}

void WzScreenMessage::Clear(void)
{
    line.CleanUp();
    oldest = 0;
}

long WzScreenMessage::GetNumLine(void) const
{
    return line.GetN();
}

const wchar_t *WzScreenMessage::GetLine(long index) const
{
    if (index < 0 || index >= line.GetN()) {
        return nullptr;
    }
    return line[(oldest + index) % line.GetN()].Txt();
}

// Below MAX_LINE lines a line is appended; from then on the oldest is reused and the next
// one becomes the oldest. When the array cannot grow (reported by it), the oldest is reused.
KxWString &WzScreenMessage::NewLine(void)
{
    if (line.GetN() < MAX_LINE && line.Append(KxWString()) == KXOK) {
        return line.GetEnd();
    }
    if (line.GetN() == 0) {
        static KxWString spare;
        return spare;
    }
    KxWString &reused = line[oldest];
    oldest = (oldest + 1) % line.GetN();
    return reused;
}

KxWString &WzScreenMessage::Newest(void)
{
    return line[(oldest + line.GetN() - 1) % line.GetN()];
}

void WzScreenMessage::Keep(KxWString &text)
{
    long n = text.Strlen();
    const wchar_t *p = text.Txt();
    while (n > 0 && p[n - 1] >= 0 && p[n - 1] <= 32) {
        --n;
    }
    if (n < text.Strlen()) {
        text.Set(n, L'\0');
    }
    KxStreamOut(KXSTDOUT, "%s\n", text.GetUTF8String().Txt());
}
