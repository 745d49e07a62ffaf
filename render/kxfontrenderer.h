#ifndef KX_RENDER_KXFONTRENDERER_H
#define KX_RENDER_KXFONTRENDERER_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "image/kxbitmap.h"

// Renders text into a KxBitmap (row 0 at the bottom) that the caller then draws: the
// built-in fixed-width fonts (KxFixedFontRenderer) or the X server's fonts
// (KxSystemFontRenderer). The renderers are destroyed as their own types.
class KxFontRenderer {
public:
    virtual KXRESULT RequestDefaultFontWithPixelHeight(unsigned int height) = 0;  // the font for a pixel height
    // Replaces the bitmap with the text: foreground ink with alpha 255 on the background's
    // red, green and blue with alpha 0.
    virtual KXRESULT RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const = 0;
    virtual KXRESULT GetTightRenderSize(int &width, int &height, const wchar_t *text) const = 0;  // the size RenderString gives
};

#endif
