/*
 * Draws text into raw bitmaps by testing the bits of font patterns and plotting each ink pixel. A
 * caller picks a font by height, then passes the returned table and cell size to a writer for RGBA
 * or one-bit pixels. The writers share one string walker, which moves the pen along the text and
 * hands each glyph to a clipping loop. They differ only in the plot functor, the right-hand limit
 * and where the advance comes from.
 */
#include "render/kxglfontbitmaputil.h"

#include <cstddef>

#include "render/kxglfontdata.h"

namespace {

struct FontByHeight {
    int upToHeight;  // the largest requested height that takes this font
    int wid, hei;
    KxFontPatternTable pattern;
};

// Must stay in ascending order of upToHeight, because the selection takes the first entry that is
// high enough: a request of 9 passes over 7 and 8 and gets the 7x10 font.
const FontByHeight fontsByHeight[] = {
    {7, 6, 7, KxFont6x7},      {8, 6, 8, KxFont6x8},      {10, 7, 10, KxFont7x10},   {12, 8, 12, KxFont8x12},
    {14, 10, 14, KxFont10x14}, {16, 12, 16, KxFont12x16}, {20, 16, 20, KxFont16x20}, {24, 16, 24, KxFont16x24},
    {28, 20, 28, KxFont20x28}, {32, 20, 32, KxFont20x32}, {40, 24, 40, KxFont24x40}, {44, 28, 44, KxFont28x44},
};

// Calls plot(column, row) for every ink pixel of one glyph whose cell has its bottom left
// at (x, y), clipped to columns below maxX and rows below bmpHei (and at 0).
template <class Plot>
void WriteGlyph(const unsigned char *pattern, int glyphWid, int fontHei, int x, int y, int maxX, int bmpHei, Plot plot)
{
    const int rowBytes = (glyphWid + 31) / 32 * 4;
    // Starting inside the glyph clips the bottom and left edges: with y = -3, pattern row 3 is the
    // first drawn and lands on bitmap row 0.
    const int firstRow = (y < 0 ? -y : 0);
    const int firstColumn = (x < 0 ? -x : 0);
    for (int i = firstRow; i < fontHei && y + i < bmpHei; ++i) {
        const unsigned char *row = pattern + i * rowBytes;
        for (int px = firstColumn; px < glyphWid && x + px < maxX; ++px) {
            if ((row[px >> 3] & (0x80 >> (px & 7))) != 0) {
                plot(x + px, y + i);
            }
        }
    }
}

template <class Plot>
void WriteString(const char *text, int x, int y, int maxX, int bmpHei, KxFontPatternTable pattern, const unsigned int *width, int fontWid, int fontHei,
                 Plot plot)
{
    // Read as unsigned, since a byte of 128 or more could otherwise become a negative table index.
    for (const unsigned char *c = (const unsigned char *)text; *c != 0; ++c) {
        const int advance = (width != nullptr ? (int)width[*c] : fontWid);
        // A glyph wholly left of column 0 is skipped, but the pen still moves: an 8-wide glyph at
        // x = -8 is skipped, while at x = -7 its last column shows.
        if (-advance < x) {
            WriteGlyph(pattern[*c], advance, fontHei, x, y, maxX, bmpHei, plot);
        }
        x += advance;
    }
}

// Sets an ink pixel of an RGBA bitmap to one colour.
struct RgbaPlot {
    unsigned char *rgba;
    int bmpWid;
    unsigned char color[4];
    void operator()(int px, int py) const
    {
        unsigned char *pixel = rgba + ((size_t)py * (size_t)bmpWid + (size_t)px) * 4;
        pixel[0] = color[0];
        pixel[1] = color[1];
        pixel[2] = color[2];
        pixel[3] = color[3];
    }
};

}  // namespace

KxFontPatternTable KxGlSelectFontBitmapPointerByHeight(int &fontWid, int &fontHei, int requestedHeight)
{
    for (const FontByHeight &font : fontsByHeight) {
        if (requestedHeight <= font.upToHeight) {
            fontWid = font.wid;
            fontHei = font.hei;
            return font.pattern;
        }
    }
    fontWid = 32;
    fontHei = 48;
    return KxFont32x48;
}

void KxGlWriteStringToRGBA8Bitmap(const char *text, unsigned int r, unsigned int g, unsigned int b, unsigned int a, unsigned char *rgba, int bmpWid, int bmpHei,
                                  int x, int y, KxFontPatternTable pattern, int fontWid, int fontHei)
{
    WriteString(text, x, y, bmpWid, bmpHei, pattern, nullptr, fontWid, fontHei,
                RgbaPlot{rgba, bmpWid, {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a}});
}

void KxGlWriteStringToSingleBitBitmap(const char *text, unsigned char *bits, int bmpWid, int bmpHei, int x, int y, KxFontPatternTable pattern, int fontWid,
                                      int fontHei)
{
    const int rowBytes = (bmpWid + 31) / 32 * 4;
    // The limit is the padded row, not bmpWid: a 33-pixel bitmap has 8-byte rows, so ink may reach
    // column 63.
    WriteString(text, x, y, rowBytes * 8, bmpHei, pattern, nullptr, fontWid, fontHei,
                [&](int px, int py) { bits[(size_t)py * (size_t)rowBytes + (size_t)(px >> 3)] |= (unsigned char)(0x80 >> (px & 7)); });
}

void KxGlWriteStringToRGBA8BitmapPropFont(const char *text, unsigned int r, unsigned int g, unsigned int b, unsigned int a, unsigned char *rgba, int bmpWid,
                                          int bmpHei, int x, int y, KxFontPatternTable pattern, const unsigned int width[256], int fontHei)
{
    // The 0 for fontWid is unused, as a non-null width table supplies each advance.
    WriteString(text, x, y, bmpWid, bmpHei, pattern, width, 0, fontHei,
                RgbaPlot{rgba, bmpWid, {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a}});
}
