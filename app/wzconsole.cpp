#include "app/wzconsole.h"

#include <ctime>

#include "base/kxcolor.h"
#include "gui/wzguidialog.h"
#include "image/kxbitmap.h"
#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

WzScreenMessage wzConsole;

namespace {

const int leftMargin = 20;  // pixels from the window's left edge
const int lineSpacing = 2;  // pixels between stored lines

// The cursor blinks with the processor clock: shown during the second half of each second.
bool CursorPhaseOn(void)
{
    return (std::clock() % 1000000) > 499999;
}

}  // namespace

WzScreenMessage::WzScreenMessage() : lineAllocator(MAX_LINE), lineList(lineAllocator) {}

WzScreenMessage::~WzScreenMessage()
{
    lineList.CleanUp();
}

void WzScreenMessage::Output(char *text)
{
    WzScreenMessageString *const line = NewLine();
    if (line == nullptr) {
        return;
    }
    line->str.SetUTF8String(text);
    Keep(line->str);
    if (autoFlush == KXTRUE) {
        WzPushOnPaintEvent();
    }
}

void WzScreenMessage::Output(const wchar_t *text)
{
    WzScreenMessageString *const line = NewLine();
    if (line == nullptr) {
        return;
    }
    line->str.Set(text);
    Keep(line->str);
    if (autoFlush == KXTRUE) {
        WzPushOnPaintEvent();
    }
}

void WzScreenMessage::ReplaceLastLine(const char *text)
{
    LineItem *const last = lineList.GetLast();
    if (last == nullptr) {
        KxString copy(text);
        Output(copy.GetArray());
        return;
    }
    last->value.str.SetUTF8String(text);
    Keep(last->value.str);
    if (autoFlush == KXTRUE) {
        Show(nullptr);
    }
}

void WzScreenMessage::Clear(void)
{
    lineList.CleanUp();
    if (autoFlush == KXTRUE) {
        Show(nullptr);
    }
}

// From bottom to top: the input line (with its cursor), then the stored lines from the
// newest back while a whole line still fits below the top edge; then the picture and the
// dialog over them.
void WzScreenMessage::Draw(const KxBitmap *picture) const
{
    int winWid = 0, winHei = 0;
    WzGetWindowSize(winWid, winHei);
    const int h = wzUnicodeRenderer.GetFontHeight();
    int y = winHei - h;

    if (inputLine.Strlen() > 0) {
        KxWString shown(inputLine);
        if (CursorPhaseOn()) {
            shown.Append(L"_");
        }
        WzDrawString(leftMargin, y, shown.Txt(), KxGreen());
        y -= h;
    }
    for (const LineItem *item = lineList.GetLast(); item != nullptr && y >= h; item = item->GetPrev()) {
        WzDrawString(leftMargin, y, item->value.str.Txt(), KxWhite());
        y -= h + lineSpacing;
    }
    if (picture != nullptr) {
        WzDrawTitleBmp(*picture, KXFALSE);
    }
    if (dialog != nullptr) {
        dialog->Show(nullptr);
    }
}

void WzScreenMessage::Show(const KxBitmap *picture) const
{
    if (WzCheckWindowOpen() != 1) {
        return;
    }
    WzClearScreenAndZBuffer(KxBlack());
    WzSet2DDrawing();
    Draw(picture);
    WzSwapBuffers();
}

void WzScreenMessage::SetAutoFlush(KXBOOL sw)
{
    autoFlush = sw;
}

void WzScreenMessage::SetDialog(WzGuiDialog *dlg)
{
    dialog = dlg;
}

void WzScreenMessage::SetInputLine(const wchar_t *text)
{
    inputLine.Set(text);
}

long WzScreenMessage::GetNumLine(void) const
{
    return lineList.GetN();
}

const wchar_t *WzScreenMessage::GetLine(long index) const
{
    if (index < 0 || index >= lineList.GetN()) {
        return nullptr;
    }
    const LineItem *item = lineList.GetFirst();
    for (long i = 0; i < index; ++i) {
        item = item->GetNext();
    }
    return item->value.str.Txt();
}

// Below MAX_LINE lines a new item is created at the end. From MAX_LINE on, the oldest item
// goes back to the allocator and is taken again at the end: every item of the one block is
// in use, so the allocator hands back that very item and nothing is allocated.
WzScreenMessageString *WzScreenMessage::NewLine(void)
{
    if (lineList.GetN() >= MAX_LINE) {
        lineList.Delete(lineList.GetFirst());
    }
    LineItem *const item = lineList.Create();
    return item != nullptr ? &item->value : nullptr;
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
