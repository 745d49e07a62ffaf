/*
 * Renders wide-character text into an RGBA bitmap with a fixed-size font. CountLines measures the
 * text for both GetTightRenderSize and RenderString, so the size reported and the size drawn agree
 * as long as the font is not changed in between.
 */
#include "render/kxfixedfontrenderer.h"

#include <new>

#include "render/kxglfontdata.h"

namespace {

// Lines (1 plus the line feeds; 0 for an empty text) and the longest line in characters.
void CountLines(int &nLine, int &longest, const wchar_t *text)
{
    nLine = 0;
    longest = 0;
    if (text == nullptr || text[0] == 0) {
        return;
    }
    // A line feed at the end opens one more, empty line: "ab\n" counts as 2 lines with a longest
    // of 2.
    nLine = 1;
    int length = 0;
    for (const wchar_t *c = text; *c != 0; ++c) {
        if (*c == L'\n') {
            ++nLine;
            length = 0;
        } else if (longest < ++length) {
            longest = length;
        }
    }
}

}  // namespace

KxFixedFontRenderer::KxFixedFontRenderer()
{
    Initialize();
}

void KxFixedFontRenderer::Initialize(void)
{
    fontWid = 12;
    fontHei = 16;
    pattern = KxFont12x16;
}

KXRESULT KxFixedFontRenderer::RequestDefaultFontWithPixelHeight(unsigned int height)
{
    const int requested = (height < 1000u ? (int)height : 1000);  // every height from 45 on takes the same font
    // The choice goes into locals first, so a failed request leaves the font in use unchanged.
    int wid = 0, hei = 0;
    const KxFontPatternTable chosen = KxGlSelectFontBitmapPointerByHeight(wid, hei, requested);
    if (chosen == nullptr) {
        return KXERR;
    }
    fontWid = wid;
    fontHei = hei;
    pattern = chosen;
    return KXOK;
}

KXRESULT KxFixedFontRenderer::GetTightRenderSize(int &width, int &height, const wchar_t *text) const
{
    int nLine = 0, longest = 0;
    CountLines(nLine, longest, text);
    width = longest * fontWid;
    height = nLine * fontHei;
    return KXOK;
}

KXRESULT KxFixedFontRenderer::RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const
{
    int nLine = 0, longest = 0;
    CountLines(nLine, longest, text);
    // One buffer serves every line, so it has room for the longest and its ending zero.
    char *line = new (std::nothrow) char[(size_t)longest + 1];
    if (line == nullptr || bmp.PrepareBitmap(longest * fontWid, nLine * fontHei) != KXOK) {
        delete[] line;
        bmp.PrepareBitmap(0, 0);
        return KXERR;
    }
    // The background gets alpha 0 and the text 255.
    bmp.Clear((unsigned char)bg.Ri(), (unsigned char)bg.Gi(), (unsigned char)bg.Bi(), 0);
    // The first line takes the highest y: two lines of the 16-pixel font are written at y 16 and
    // then 0.
    int y = bmp.GetHeight() - fontHei;
    const wchar_t *c = text;
    for (int i = 0; i < nLine; ++i) {
        int length = 0;
        for (; *c != 0 && *c != L'\n'; ++c) {
            const unsigned char low = (unsigned char)(*c & 0xff);
            line[length++] = (char)(low != 0 ? low : ' ');  // both blank; a zero byte would end the line early
        }
        line[length] = 0;
        if (*c == L'\n') {
            ++c;
        }
        KxGlWriteStringToRGBA8Bitmap(line, (unsigned int)fg.Ri(), (unsigned int)fg.Gi(), (unsigned int)fg.Bi(), 255, bmp.GetEditableRGBABitmapPointer(),
                                     bmp.GetWidth(), bmp.GetHeight(), 0, y, pattern, fontWid, fontHei);
        y -= fontHei;
    }
    delete[] line;
    return KXOK;
}
