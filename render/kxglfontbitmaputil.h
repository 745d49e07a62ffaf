#ifndef KX_RENDER_KXGLFONTBITMAPUTIL_H
#define KX_RENDER_KXGLFONTBITMAPUTIL_H

// Choosing a built-in font (render/kxglfontdata.h) by pixel height, and writing byte
// strings with a font into raw bitmaps. A font is a table of 256 patterns and a cell size;
// every byte of a text indexes the table, so all 256 values have a glyph (most are blank).
//
// Raw bitmaps: RGBA rows of exactly width × 4 bytes, row y at byte y × width × 4, text
// upright when row 0 is the bottom row; one-bit rows of (width + 31) / 32 × 4 bytes, the
// most significant bit of a byte the leftmost pixel. The writers clip at the bitmap's edges
// (the one-bit writer at the end of the padded row) and check nothing else: the caller
// hands a bitmap of the stated size.

typedef const unsigned char *const *KxFontPatternTable;

// The font for a requested pixel height and its cell size: 7 or less the 6 by 7 font, then
// 8, 9-10, 11-12, 13-14, 15-16, 17-20, 21-24, 25-28, 29-32, 33-40, 41-44 and 45 or more the
// 6x8, 7x10, 8x12, 10x14, 12x16, 16x20, 16x24, 20x28, 20x32, 24x40, 28x44 and 32x48 fonts.
KxFontPatternTable KxGlSelectFontBitmapPointerByHeight(int &fontWid, int &fontHei, int requestedHeight);

// Writes the text with its first cell's bottom left at pixel (x, y); ink pixels become
// (r, g, b, a), the others are left as they are.
void KxGlWriteStringToRGBA8Bitmap(const char *text, unsigned int r, unsigned int g, unsigned int b, unsigned int a, unsigned char *rgba, int bmpWid, int bmpHei,
                                  int x, int y, KxFontPatternTable pattern, int fontWid, int fontHei);
// The same into a one-bit bitmap: ink bits are ORed in, nothing is cleared.
void KxGlWriteStringToSingleBitBitmap(const char *text, unsigned char *bits, int bmpWid, int bmpHei, int x, int y, KxFontPatternTable pattern, int fontWid,
                                      int fontHei);
// As the RGBA writer with a proportional font: each character advances by its own width,
// and its pattern rows are (width + 31) / 32 × 4 bytes long.
void KxGlWriteStringToRGBA8BitmapPropFont(const char *text, unsigned int r, unsigned int g, unsigned int b, unsigned int a, unsigned char *rgba, int bmpWid,
                                          int bmpHei, int x, int y, KxFontPatternTable pattern, const unsigned int width[256], int fontHei);

#endif
