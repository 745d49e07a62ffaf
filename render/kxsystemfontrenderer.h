#ifndef KX_RENDER_KXSYSTEMFONTRENDERER_H
#define KX_RENDER_KXSYSTEMFONTRENDERER_H

#include "render/kxfontrenderer.h"
#include "render/kxunixsystemfont.h"

// Any wide-character text into bitmaps with the X server's fonts, through a system font
// cache of its own (which opens its display at the first use, not at construction). Main
// thread only.
class KxSystemFontRenderer : public KxFontRenderer {
public:
    KxSystemFontRenderer();  // pixel height 10 pending
    ~KxSystemFontRenderer();
    KxSystemFontRenderer(const KxSystemFontRenderer &) = delete;
    KxSystemFontRenderer &operator=(const KxSystemFontRenderer &) = delete;
    void Initialize(void);  // requests height 10 again

    KXRESULT RequestDefaultFontWithPixelHeight(unsigned int height) override;  // KXERR without a display or such a font
    // The cache's RGBA rendering taken over without a copy; KXERR and an empty bitmap on failure.
    KXRESULT RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const override;
    KXRESULT GetTightRenderSize(int &width, int &height, const wchar_t *text) const override;  // the cache's measure

    int GetFontHeight(void) const;  // the height of "X", measured once after each request

private:
    KxSystemFontCache *cache;  // owned
    mutable int fontHeight;    // 0 until measured
};

#endif
