/*
 * Text drawing at one shared pixel height. WzSetFont passes that height to three renderers, and
 * must run before text is drawn because the direct renderer has no font until then. Narrow strings
 * go line by line to the shared bitmap-font renderer, while wide strings become a bitmap that
 * WzDrawBmp puts on the window.
 */
#include "render/wzfontrenderer.h"

#include <cstring>
#include <string>

#include "image/kxbitmap.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/wz2ddrawing.h"

WzDirectFixedFontRenderer wzDirectFixedFontRenderer;  // zero-filled before any constructor runs
KxSystemFontRenderer wzUnicodeRenderer;
KxFixedFontRenderer wzAsciiRenderer;

unsigned int WzDirectFixedFontRenderer::RequestDefaultFontWithPixelHeight(unsigned int height)
{
    // The cap at 1000 is applied while the height is still unsigned, so a huge value cannot turn
    // negative in the cast. The call also sets fontWidth and fontHeight, which the shared renderer
    // is then asked for.
    fontBitmap = KxGlSelectFontBitmapPointerByHeight(fontWidth, fontHeight, height < 1000u ? (int)height : 1000);
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    KxGLSLUseBitmapFontRenderer(renderer);
    if (renderer != nullptr) {
        KxGLSLBitmapFontRendererRequestFontSize(renderer, fontWidth, fontHeight);
    }
    KxGLSLEndUseBitmapFontRenderer(renderer);
    return 0;
}

unsigned int WzDirectFixedFontRenderer::RemakeFont(void)
{
    return RequestDefaultFontWithPixelHeight((unsigned int)fontHeight);
}

KXRESULT WzDirectFixedFontRenderer::RenderAsciiStringSingleLine(int x, int y, const char *text, const KxColor &col) const
{
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    KxGLSLUseBitmapFontRenderer(renderer);
    if (renderer != nullptr) {
        KxGLSLSetBitmapFontRendererColor3f(renderer, (GLfloat)col.Ri() / 255.0f, (GLfloat)col.Gi() / 255.0f, (GLfloat)col.Bi() / 255.0f);
    }
    KxGLSLRenderBitmapFontString2D(renderer, x, y, text);
    KxGLSLEndUseBitmapFontRenderer(renderer);
    return KXOK;
}

KXRESULT WzDirectFixedFontRenderer::RenderAsciiString(int x, int y, const char *text, const KxColor &col) const
{
    int nLine = 1;
    for (const char *c = text; *c != 0; ++c) {
        nLine += (*c == '\n' ? 1 : 0);
    }
    if (nLine == 1) {
        return RenderAsciiStringSingleLine(x, y, text, col);
    }
    // The first line starts high enough for the last to land on y: with three lines, a cell height
    // of 16 and y = 100, they go to 68, 84 and 100. A trailing newline counts as an empty last
    // line and so lifts the text by one step.
    int lineY = y + (1 - nLine) * fontHeight;
    for (const char *begin = text;; lineY += fontHeight) {
        const char *end = strchr(begin, '\n');
        const std::string line(begin, end != nullptr ? (size_t)(end - begin) : strlen(begin));
        RenderAsciiStringSingleLine(x, lineY, line.c_str(), col);
        if (end == nullptr) {
            break;
        }
        begin = end + 1;
    }
    return KXOK;
}

KXRESULT WzSetFont(const char *, int height)
{
    // A negative height becomes 0 here; cast directly, it would be a huge unsigned number.
    const unsigned int pixelHeight = (0 < height ? (unsigned int)height : 0u);
    wzUnicodeRenderer.RequestDefaultFontWithPixelHeight(pixelHeight);
    wzAsciiRenderer.RequestDefaultFontWithPixelHeight(pixelHeight);
    wzDirectFixedFontRenderer.RequestDefaultFontWithPixelHeight(pixelHeight);
    return KXOK;
}

void WzDrawString(int x, int y, const char *text, const KxColor &col)
{
    wzDirectFixedFontRenderer.RenderAsciiString(x, y, text, col);
}

void WzDrawString(int x, int y, const wchar_t *text, KxColor col)
{
    KxColor background = col;
    // Same red, green and blue as the text but alpha 0, so only the alpha tells background from
    // glyph.
    background.SetIntRGBA(col.Ri(), col.Gi(), col.Bi(), 0);
    KxBitmap bmp;
    if (wzUnicodeRenderer.RenderString(bmp, text, col, background) == KXOK) {
        WzDrawBmp(bmp, x, y);
    }
}
