#ifndef KX_RENDER_KXFIXEDFONTRENDERER_H
#define KX_RENDER_KXFIXEDFONTRENDERER_H

#include "render/kxfontrenderer.h"
#include "render/kxglfontbitmaputil.h"

// Text into bitmaps with the built-in fixed-width fonts: each wide character is drawn as
// the glyph of its low byte, lines end at line feeds (a final line feed adds an empty
// line), the first line at the top. Main thread only.
class KxFixedFontRenderer : public KxFontRenderer {
public:
    KxFixedFontRenderer();  // the 12 by 16 font
    void Initialize(void);  // back to the 12 by 16 font

    KXRESULT RequestDefaultFontWithPixelHeight(unsigned int height) override;                                        // the built-in font for the height
    KXRESULT RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const override;  // KXERR without memory
    KXRESULT GetTightRenderSize(int &width, int &height, const wchar_t *text) const override;  // longest line × cell width, lines × cell height

    int GetFontWidth(void) const { return fontWid; }   // pixels
    int GetFontHeight(void) const { return fontHei; }  // pixels, the line step

private:
    int fontWid, fontHei;        // cell of the chosen font
    KxFontPatternTable pattern;  // its glyphs
};

#endif
