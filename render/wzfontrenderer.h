#ifndef KX_RENDER_WZFONTRENDERER_H
#define KX_RENDER_WZFONTRENDERER_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "render/kxfixedfontrenderer.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxsystemfontrenderer.h"

// The simulator's text: 8-bit text drawn straight to the window with the built-in fonts
// through the shared bitmap-font renderer, wide text through the system fonts into a
// bitmap that is then drawn, and one pixel height for all three text renderers. Window
// pixels, origin top left, y down. Main thread only (the OpenGL context).
class WzDirectFixedFontRenderer {
public:
    // The built-in font for the height, also in the shared bitmap-font renderer; 0
    unsigned int RequestDefaultFontWithPixelHeight(unsigned int height);
    unsigned int RemakeFont(void);  // the same font again, after the bitmap-font renderer was made anew

    int GetFontWidth(void) const { return fontWidth; }    // 0 before the first request
    int GetFontHeight(void) const { return fontHeight; }  // the line step; 0 before the first request

    // The text's first line with its bottom left at (x, y), in the colour's red, green, blue
    KXRESULT RenderAsciiStringSingleLine(int x, int y, const char *text, const KxColor &col) const;
    // Lines upward from (x, y): the last line's bottom left at (x, y)
    KXRESULT RenderAsciiString(int x, int y, const char *text, const KxColor &col) const;

    KxFontPatternTable fontBitmap;  // the chosen font, null before the first request
    int fontWidth, fontHeight;      // its cell
};

extern WzDirectFixedFontRenderer wzDirectFixedFontRenderer;  // no font until WzSetFont
extern KxSystemFontRenderer wzUnicodeRenderer;               // the simulator's wide-character texts
extern KxFixedFontRenderer wzAsciiRenderer;                  // the simulator's 8-bit texts as bitmaps

KXRESULT WzSetFont(const char *fontName, int height);  // the name is ignored; the height for the three renderers

void WzDrawString(int x, int y, const char *text, const KxColor &col);  // as RenderAsciiString of wzDirectFixedFontRenderer
void WzDrawString(int x, int y, const wchar_t *text, KxColor col);      // system fonts, the image's top left at (x, y)

#endif
