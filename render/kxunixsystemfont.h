#ifndef KX_RENDER_KXUNIXSYSTEMFONT_H
#define KX_RENDER_KXUNIXSYSTEMFONT_H

#include "base/kxdefs.h"

// Wide-character text turned into bitmaps with the fonts of the X server: one X font set of
// a chosen pixel size (ten charsets: ISO 8859 parts 1, 2, 4, 5, 6, 7, 8, 9, 15 and ISO
// 10646), drawn into a pixmap on a display connection of the cache's own and read back.
//
// Nothing happens before the first use: the first request, measurement or rendering sets
// the character-type locale from the environment (falling back to "en_US.UTF-8" when that
// fails or X does not support it), opens the display named by DISPLAY and makes the font
// set for the pending pixel size (the constructor's, or the request's). So a cache may be
// a global constructed before main. Without a display every request and rendering answers
// KXERR and measuring answers KXOK with its outputs unchanged. Main thread only.

// A rendered text. Rows follow each other without gaps; row 0 is the top row of the text,
// or its bottom row when the bottom-up switch was given.
struct KxSystemFontTextBitmap {
    unsigned int wid = 0;          // pixels a row, a multiple of 4
    unsigned int hei = 0;          // rows
    unsigned int bytePerLine = 0;  // row length in bytes
    int bitPerPixel = 0;           // 1, 16 (grey, alpha) or 32 (RGBA)
    unsigned char *dat = nullptr;  // owned; released when the record is destroyed or refilled

    KxSystemFontTextBitmap() = default;
    ~KxSystemFontTextBitmap() { delete[] dat; }
    KxSystemFontTextBitmap(const KxSystemFontTextBitmap &) = delete;
    KxSystemFontTextBitmap &operator=(const KxSystemFontTextBitmap &) = delete;
    unsigned char *TakeData(void);  // the pixels, now the caller's; the record is left empty
};

class KxSystemFontCache {
public:
    explicit KxSystemFontCache(int pendingHeight = 16);  // makes no X call
    ~KxSystemFontCache();                                // frees the font set, closes the display
    KxSystemFontCache(const KxSystemFontCache &) = delete;
    KxSystemFontCache &operator=(const KxSystemFontCache &) = delete;

    // Font set for a pixel size; KXERR (the old set kept) without a display or such a font
    KXRESULT RequestDefaultFont(void);  // pixel size 16
    KXRESULT RequestDefaultFontWithHeight(int height);

    // The widest line's escapement and the sum of the lines' logical heights, exact;
    // 0 by 0 and KXOK for an empty text, KXERR (0 by 0) when either is below 1.
    KXRESULT GetTightBitmapSize(int &wid, int &hei, const wchar_t *text) const;

    // Renderings: the width raised to a multiple of 4. KXERR, the record untouched, for an
    // empty text, no display or font set, a zero size or a failed read-back.
    KXRESULT MakeSingleBitBitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, KXBOOL bottomUp) const;  // MSB leftmost, ink set
    KXRESULT MakeRGBABitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, const unsigned char fgCol[3], const unsigned char bgCol[3],
                            KXBOOL bottomUp) const;  // ink fg with alpha 255, else bg with alpha 0
    KXRESULT MakeGrayScaleAndAlphaBitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, unsigned char fgCol, unsigned char bgCol,
                                         KXBOOL bottomUp) const;  // ink fg with alpha 255, else bg with alpha 0

    class InternalData;

private:
    InternalData *internal;  // owned
};

#endif
