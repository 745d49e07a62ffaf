/*
 * Renders and measures wide-character text through a font cache it owns, and keeps the height of
 * "X" from its first measurement until the next font request.
 */
#include "render/kxsystemfontrenderer.h"

#include <climits>

KxSystemFontRenderer::KxSystemFontRenderer() : cache(new KxSystemFontCache(10)), fontHeight(0) {}

KxSystemFontRenderer::~KxSystemFontRenderer()
{
    delete cache;
}

void KxSystemFontRenderer::Initialize(void)
{
    RequestDefaultFontWithPixelHeight(10);
}

KXRESULT KxSystemFontRenderer::RequestDefaultFontWithPixelHeight(unsigned int height)
{
    // Zero means unmeasured, so GetFontHeight measures again even if the request below fails.
    fontHeight = 0;
    // The cache takes a signed height, so 3000000000 is capped at INT_MAX instead of turning
    // negative.
    return cache->RequestDefaultFontWithHeight(height < (unsigned int)INT_MAX ? (int)height : INT_MAX);
}

KXRESULT KxSystemFontRenderer::GetTightRenderSize(int &width, int &height, const wchar_t *text) const
{
    return cache->GetTightBitmapSize(width, height, text);
}

KXRESULT KxSystemFontRenderer::RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const
{
    const unsigned char fgCol[3] = {(unsigned char)fg.Ri(), (unsigned char)fg.Gi(), (unsigned char)fg.Bi()};
    const unsigned char bgCol[3] = {(unsigned char)bg.Ri(), (unsigned char)bg.Gi(), (unsigned char)bg.Bi()};
    KxSystemFontTextBitmap made;
    if (cache->MakeRGBABitmap(made, text, fgCol, bgCol, KXTRUE) != KXOK) {
        bmp.PrepareBitmap(0, 0);
        return KXERR;
    }
    // Read before TakeData gives up the pixels, since call arguments have no fixed evaluation
    // order.
    const int wid = (int)made.wid, hei = (int)made.hei;
    return bmp.TakeOverPixels(wid, hei, made.TakeData());
}

int KxSystemFontRenderer::GetFontHeight(void) const
{
    // A height measured as 0 is not remembered; the next call measures again.
    if (fontHeight == 0) {
        int wid = 0, hei = 0;
        GetTightRenderSize(wid, hei, L"X");
        fontHeight = hei;
    }
    return fontHeight;
}
