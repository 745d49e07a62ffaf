#ifndef KX_RENDER_KXGLFONTDATA_H
#define KX_RENDER_KXGLFONTDATA_H

// The built-in bitmap fonts (render/kxglfontdata.cpp, made by scripts/make-font-tables.py).
// Each fixed-width font is named by its cell, width by height in pixels, and is a table of
// 256 glyph patterns indexed by the unsigned byte of a character: every entry is set, the
// codes 33 to 126 have shapes and every other code points at a blank pattern. A pattern
// holds the cell row by row from the bottom row up, 4 bytes a row; within a row the most
// significant bit of the first byte is the leftmost pixel, and a set bit is ink.

extern const unsigned char *const KxFont6x7[256];
extern const unsigned char *const KxFont6x8[256];
extern const unsigned char *const KxFont6x10[256];
extern const unsigned char *const KxFont7x10[256];
extern const unsigned char *const KxFont8x8[256];
extern const unsigned char *const KxFont8x12[256];
extern const unsigned char *const KxFont10x14[256];
extern const unsigned char *const KxFont12x16[256];
extern const unsigned char *const KxFont16x20[256];
extern const unsigned char *const KxFont16x24[256];
extern const unsigned char *const KxFont20x28[256];
extern const unsigned char *const KxFont20x32[256];
extern const unsigned char *const KxFont24x40[256];
extern const unsigned char *const KxFont28x44[256];
extern const unsigned char *const KxFont32x48[256];

// The proportional 16-pixel font: patterns of 16 rows of 4 bytes, and each code's advance
// in pixels (12 for the codes without a printable shape, 3 to 12 for the printable ones).
extern const unsigned char *const KxFont16P_Ptn[256];
extern const unsigned int KxFont16P_Wid[256];

#endif
