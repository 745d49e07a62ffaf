/*
 * Holds the class-wide look of the toolkit and the helpers built on it: text to pictures, touch
 * matching, clock and key reading, and line wrapping. Text passes through one of two renderer
 * pointers, with narrow text widened from UTF-8 first, and a label tries the Unicode renderer
 * before the ASCII one. The resulting bitmap is cut into tiles by WzGuiBitmapType, using the
 * limits in force at that moment. Wrapping measures text with the same preference, so that its
 * breaks suit the renderer that will draw the label. Clock and key reads go through replaceable
 * function pointers, and the system is asked when none is set.
 */
#include "gui/wzguiobject.h"

#include <sys/time.h>

#include <string>

#include "base/kxprintf.h"
#include "platform/wzwindow.h"
#include "render/kxfixedfontrenderer.h"

namespace {

KxFixedFontRenderer defaultRenderer;  // the built-in 12 × 16 font, made before main

// The text drawn, and measured, by one of the two renderers; KXERR (outputs untouched)
// while that renderer is not set. A null text is the empty text.
KXRESULT RenderWith(KxFontRenderer *renderer, KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    return renderer->RenderString(bmp, text != nullptr ? text : L"", fg, bg);
}

KXRESULT TightSizeWith(KxFontRenderer *renderer, int &wid, int &hei, const wchar_t *text)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    return renderer->GetTightRenderSize(wid, hei, text != nullptr ? text : L"");
}

}  // namespace

// These are plain values read when something is built or rendered. A picture already rendered
// keeps its old colours when one of them changes.
KxColor WzGuiObject::defBgCol(0.0, 0.0, 1.0);
KxColor WzGuiObject::defFgCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defActiveBgCol(0.0, 0.0, 0.4);
KxColor WzGuiObject::defActiveFgCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defFrameCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defDialogBgCol(0.2, 0.2, 0.8);
KxColor WzGuiObject::defTabBgCol(0.1, 0.1, 0.9);
KxColor WzGuiObject::defTabClosedBgCol(0.0, 0.0, 1.0);
KxColor WzGuiObject::defTabClosedFgCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defListBgCol(0.0, 0.0, 0.0);
KxColor WzGuiObject::defListFgCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defListActiveBgCol(1.0, 1.0, 1.0);
KxColor WzGuiObject::defListActiveFgCol(0.0, 0.0, 1.0);
// The pointer refers to the file's own renderer, so nobody may delete it. With the Unicode pointer
// null, labels go to the ASCII renderer.
KxFontRenderer *WzGuiObject::defAsciiRenderer = &defaultRenderer;
KxFontRenderer *WzGuiObject::defUnicodeRenderer = nullptr;
int WzGuiObject::defHScrollBar = 12;
int WzGuiObject::defHAnnotation = 12;
int WzGuiObject::defVSpaceUnit = 16;
int WzGuiObject::defHSpaceUnit = 10;
int WzGuiObject::defBitmapWidthLimit = 64;
int WzGuiObject::defBitmapHeightLimit = 64;
double WzGuiObject::defRoundRadius = 0.0;
int WzGuiObject::scheme = 0;

KxFontRenderer &WzGuiObject::DefaultRenderer(void)
{
    return defaultRenderer;
}

KXRESULT WzGuiBitmapType::SetBitmap(const KxBitmap &bmp)
{
    // A bitmap without area also empties the picture, so a failed call does not leave the previous
    // image in place.
    if (bmp.GetWidth() <= 0 || bmp.GetHeight() <= 0) {
        CleanUp();
        return KXERR;
    }
    return SetAndBreakUp(bmp, WzGuiObject::defBitmapWidthLimit, WzGuiObject::defBitmapHeightLimit);
}

void WzGuiBitmapType::MakeSmallEmptyBitmap(void)
{
    KxBitmap empty;
    // If the 8 × 8 bitmap cannot be prepared, the picture keeps whatever it held before.
    if (empty.PrepareBitmap(8, 8) == KXOK) {
        empty.Clear(0, 0, 0, 0);
        SetAndBreakUp(empty, 8, 8);
    }
}

KXBOOL WzGuiBitmapType::IsEmpty(void) const
{
    // One zero dimension is enough to count as empty, since such a picture has nothing to draw.
    return (GetTotalWidth() == 0 || GetTotalHeight() == 0) ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiBitmapType::IsLoaded(void) const
{
    return IsEmpty() == KXTRUE ? KXFALSE : KXTRUE;
}

KXRESULT WzGuiObject::RenderUnicodeString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg)
{
    return RenderWith(defUnicodeRenderer, bmp, text, fg, bg);
}

KXRESULT WzGuiObject::RenderUnicodeString(KxBitmap &bmp, const char *text, const KxColor &fg, const KxColor &bg)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return RenderUnicodeString(bmp, wide.Txt(), fg, bg);
}

KXRESULT WzGuiObject::RenderAsciiString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg)
{
    return RenderWith(defAsciiRenderer, bmp, text, fg, bg);
}

KXRESULT WzGuiObject::RenderAsciiString(KxBitmap &bmp, const char *text, const KxColor &fg, const KxColor &bg)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return RenderAsciiString(bmp, wide.Txt(), fg, bg);
}

KXRESULT WzGuiObject::GetTightUnicodeRenderSize(int &wid, int &hei, const wchar_t *text)
{
    return TightSizeWith(defUnicodeRenderer, wid, hei, text);
}

KXRESULT WzGuiObject::GetTightAsciiRenderSize(int &wid, int &hei, const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return TightSizeWith(defAsciiRenderer, wid, hei, wide.Txt());
}

// The size of the bitmap the ASCII renderer leaves for the text, whatever its result.
KXRESULT WzGuiObject::GetAsciiStringBitmapSize(int &wid, int &hei, const char *text)
{
    if (defAsciiRenderer == nullptr) {
        KxPrintf("Warning: ASCII Renderer is not set!\n");
        wid = 0;
        hei = 0;
        return KXERR;
    }
    KxBitmap bmp;
    KxWString wide;
    wide.SetUTF8String(text);
    // The renderer's result is dropped on purpose of the contract above: the size reported is that
    // of bmp after the call, and KXOK only says that a renderer was set.
    defAsciiRenderer->RenderString(bmp, wide.Txt(), defFgCol, defBgCol);
    wid = bmp.GetWidth();
    hei = bmp.GetHeight();
    return KXOK;
}

KXRESULT WzGuiObject::GetAsciiCharacterBitmapSize(int &wid, int &hei)
{
    return GetAsciiStringBitmapSize(wid, hei, "X");
}

KXRESULT WzGuiObject::GetUnicodeCharacterBitmapSize(int &wid, int &hei)
{
    // The outputs are zeroed before anything can fail, so a caller that ignores the result still
    // reads 0 × 0.
    wid = 0;
    hei = 0;
    KxBitmap bmp;
    if (defUnicodeRenderer == nullptr || defUnicodeRenderer->RenderString(bmp, L"X", defFgCol, defBgCol) != KXOK) {
        return KXERR;
    }
    wid = bmp.GetWidth();
    hei = bmp.GetHeight();
    return KXOK;
}

KxArray<KxVec2> WzGuiObject::ConvertTouch(long n, const WzVec2i touch[])
{
    KxArray<KxVec2> points;
    // A count of zero or less gives an empty array, and touch is then not read.
    for (long i = 0; i < n; ++i) {
        points.AppendItem(KxVec2(touch[i].x, touch[i].y));
    }
    return points;
}

// Pairs each previous point in turn with the nearest current point still free. The order matters:
// with previous points (0,0) and (10,0) and one current point (9,0), the first takes (9,0)
// although the second is nearer, and (10,0) is reported as ended.
WzGuiObject::TouchState WzGuiObject::MatchTouch(const KxArray<KxVec2> &now, const KxArray<KxVec2> &prev)
{
    TouchState state;
    KxArray<KxVec2> remainingNow(now), remainingPrev(prev);
    while (remainingNow.GetN() > 0 && remainingPrev.GetN() > 0) {
        const KxVec2 from = remainingPrev[0];
        long nearest = 0;
        double nearestDist = 0.0;
        for (long i = 0; i < remainingNow.GetN(); ++i) {
            const double dx = remainingNow[i].x - from.x, dy = remainingNow[i].y - from.y;
            const double dist = dx * dx + dy * dy;
            // The first candidate seeds the minimum, and the strict comparison lets the earlier
            // point win a tie. Squared distances order the points as real distances would, without
            // a square root.
            if (i == 0 || dist < nearestDist) {
                nearest = i;
                nearestDist = dist;
            }
        }
        state.movement.AppendItem(TouchMovement{from, remainingNow[nearest]});
        remainingNow.Delete(nearest);
        remainingPrev.Delete(0);
    }
    // The loop ends when one list runs out, so at most one of these two still holds points: the
    // surplus is either all new touches or all ended ones.
    state.newTouch.Add(remainingNow.GetN(), remainingNow.GetArray());
    state.endedTouch.Add(remainingPrev.GetN(), remainingPrev.GetArray());
    return state;
}

int WzGuiFont::GetWidth(void) const
{
    // Both variables may start unset because the call writes them on each of its paths, with zeros
    // when there is no ASCII renderer.
    int wid, hei;
    WzGuiObject::GetAsciiCharacterBitmapSize(wid, hei);
    return wid;
}

int WzGuiFont::GetHeight(void) const
{
    int wid, hei;
    WzGuiObject::GetAsciiCharacterBitmapSize(wid, hei);
    return hei;
}

// 64-bit arithmetic, so that no reading overflows; the low 31 bits are those of the
// 32-bit product seconds × 1000 + microseconds / 1000.
int WzGuiClockFromTime(long long seconds, long long microseconds)
{
    // The mask keeps the result non-negative and makes it wrap to 0 after 2147483647. For 2147484
    // seconds and 0 microseconds, ms is 2147484000 and the result is 352.
    const unsigned long long ms = (unsigned long long)seconds * 1000ULL + (unsigned long long)(microseconds / 1000);
    return (int)(ms & 2147483647ULL);
}

namespace {

int (*clockSource)(void) = nullptr;
int (*keyStateSource)(int) = nullptr;

}  // namespace

void WzGuiSetClockSource(int (*source)(void))
{
    clockSource = source;
}

void WzGuiSetKeyStateSource(int (*source)(int keyCode))
{
    keyStateSource = source;
}

int WzGuiKeyState(int keyCode)
{
    return keyStateSource != nullptr ? keyStateSource(keyCode) : WzGetKeyState(keyCode);
}

int WzGuiClock(void)
{
    // A source that has been set replaces the wall clock entirely; its value is returned without
    // the 31-bit mask.
    if (clockSource != nullptr) {
        return clockSource();
    }
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return WzGuiClockFromTime(tv.tv_sec, tv.tv_usec);
}

// The order of attempts matches LabelLineWidth, which wrapping relies on. The returned renderer is
// one of the shared pointers and stays owned by whoever set it.
KxFontRenderer *WzGuiRenderLabel(WzGuiBitmapType &picture, const wchar_t *text, const KxColor &fg, const KxColor &bg)
{
    KxBitmap bmp;
    if (WzGuiObject::RenderUnicodeString(bmp, text, fg, bg) == KXOK) {
        picture.SetBitmap(bmp);
        return WzGuiObject::defUnicodeRenderer;
    }
    if (WzGuiObject::RenderAsciiString(bmp, text, fg, bg) == KXOK) {
        picture.SetBitmap(bmp);
        return WzGuiObject::defAsciiRenderer;
    }
    picture.MakeSmallEmptyBitmap();
    return nullptr;
}

namespace {

// The width in pixels of one line as a label would draw it: the Unicode renderer's when it
// measures the text, else the ASCII renderer's; 0 when neither does.
int LabelLineWidth(const std::wstring &line)
{
    // The -1 exposes a renderer that reports success without giving a width; the ASCII renderer is
    // then asked instead.
    int wid = -1, hei = 0;
    if (WzGuiObject::GetTightUnicodeRenderSize(wid, hei, line.c_str()) == KXOK && 0 <= wid) {
        return wid;
    }
    wid = 0;
    return TightSizeWith(WzGuiObject::defAsciiRenderer, wid, hei, line.c_str()) == KXOK ? wid : 0;
}

// Appends one line of the text (no line feed in it) broken to the width.
void WrapLine(std::wstring &out, const std::wstring &line, int maxWidth)
{
    std::wstring current;
    size_t begin = 0;
    // The comparison includes the size itself, so an empty line still gets one pass, and the empty
    // word after a trailing space is joined too: "a " keeps its space when it fits.
    while (begin <= line.size()) {
        size_t end = line.find(L' ', begin);
        end = (end == std::wstring::npos ? line.size() : end);
        const std::wstring word = line.substr(begin, end - begin);
        const std::wstring joined = (current.empty() ? word : current + L' ' + word);
        // The first word of a line is taken whatever its width, as there is nothing before it to
        // break after. The loop below cuts it if it is too wide.
        if (current.empty() || LabelLineWidth(joined) <= maxWidth) {
            current = joined;
        } else {
            out += current + L'\n';
            current = word;
        }
        // Each round removes at least one character and a single character is never cut, so the
        // loop ends even when no character fits. With 12 pixels per character and a width of 30,
        // "abcde" becomes "ab", "cd" and "e"; the "e" stays in current, so the next word can join
        // it.
        while (1 < current.size() && maxWidth < LabelLineWidth(current)) {  // a word wider than a line
            size_t fit = 1;
            while (fit + 1 < current.size() && LabelLineWidth(current.substr(0, fit + 1)) <= maxWidth) {
                ++fit;
            }
            out += current.substr(0, fit) + L'\n';
            current.erase(0, fit);
        }
        begin = end + 1;
    }
    // The last piece gets no line feed here; the caller adds those that the text itself contains.
    out += current;
}

}  // namespace

KxWString WzGuiWrapText(const wchar_t *text, int maxWidth)
{
    const std::wstring whole(text != nullptr ? text : L"");
    if (maxWidth < 1) {
        return KxWString(whole.c_str());
    }
    std::wstring out;
    size_t begin = 0;
    // The loop handles the part after each line feed even if that part is empty, so a text ending
    // in a line feed keeps it.
    for (;;) {
        const size_t end = whole.find(L'\n', begin);
        WrapLine(out, whole.substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin), maxWidth);
        if (end == std::wstring::npos) {
            break;
        }
        out += L'\n';
        begin = end + 1;
    }
    return KxWString(out.c_str());
}
