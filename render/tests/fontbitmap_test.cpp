/*
 * Checks the glyph tables and the code that writes them into bitmaps, from the bottom up: first
 * the tables' own shape, then the choice of a font by height, then the functions that write
 * strings into caller-owned pixel buffers, and last the renderer that lays out lines of text. The
 * writers are mostly checked against each other or against a second call with another position, so
 * a test that compares two pictures also needs them not to be blank. The built-in font table below
 * drives the table and selection tests. No drawing context is needed, since the pictures are made
 * in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/kxfixedfontrenderer.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglfontdata.h"
#include "render/tests/render_support.h"

namespace {

// A fixed-width font: 256 glyph patterns indexed by character code, with the cell's size in
// pixels.
struct BuiltInFont {
    KxFontPatternTable pattern;
    int wid, hei;
};

// The proportional KxFont16P is not in this list, as it has a width for each character; the tests
// treat it on its own.
const BuiltInFont builtInFonts[] = {
    {KxFont6x7, 6, 7},     {KxFont6x8, 6, 8},     {KxFont6x10, 6, 10},   {KxFont7x10, 7, 10},   {KxFont8x8, 8, 8},
    {KxFont8x12, 8, 12},   {KxFont10x14, 10, 14}, {KxFont12x16, 12, 16}, {KxFont16x20, 16, 20}, {KxFont16x24, 16, 24},
    {KxFont20x28, 20, 28}, {KxFont20x32, 20, 32}, {KxFont24x40, 24, 40}, {KxFont28x44, 28, 44}, {KxFont32x48, 32, 48},
};

// A glyph row takes 4 bytes whatever the font's width, so the rows of one glyph span rows * 4
// bytes.
bool HasInk(const unsigned char *pattern, int rows)
{
    for (int i = 0; i < rows * 4; ++i) {
        if (pattern[i] != 0) {
            return true;
        }
    }
    return false;
}

TEST(BuiltInFontTest, PrintableCodesHaveShapesInsideTheirCellAndTheOthersAreBlank)
{
    for (const BuiltInFont &font : builtInFonts) {
        SCOPED_TRACE(FontReferenceName(font.wid, font.hei));
        for (int c = 0; c < 256; ++c) {
            ASSERT_NE(nullptr, font.pattern[c]) << c;
            EXPECT_EQ(33 <= c && c <= 126, HasInk(font.pattern[c], font.hei)) << c;
            for (int row = 0; row < font.hei; ++row) {  // no ink right of the cell
                const unsigned char *bytes = font.pattern[c] + row * 4;
                // The leftmost pixel is the highest bit of the first byte. For a font 6 wide the
                // mask is 0xffffffff >> 6 = 0x03ffffff, the 26 bits right of the cell; a font 32
                // wide has none, and is handled apart because shifting a 32-bit value by 32 is
                // undefined.
                const unsigned int bits = (unsigned int)bytes[0] << 24 | (unsigned int)bytes[1] << 16 | (unsigned int)bytes[2] << 8 | bytes[3];
                EXPECT_EQ(0u, bits & (font.wid < 32 ? 0xffffffffu >> font.wid : 0u)) << c << " row " << row;
            }
        }
    }
    for (int c = 0; c < 256; ++c) {
        ASSERT_NE(nullptr, KxFont16P_Ptn[c]);
        // The space counts as printable here for its width, though it has no ink.
        const bool printable = (32 <= c && c <= 126);
        EXPECT_EQ(33 <= c && c <= 126, HasInk(KxFont16P_Ptn[c], 16)) << c;
        if (printable) {
            EXPECT_LE(3u, KxFont16P_Wid[c]) << c;
            EXPECT_GE(12u, KxFont16P_Wid[c]) << c;
        } else if (c != 127) {
            EXPECT_EQ(12u, KxFont16P_Wid[c]) << c;
        }
    }
}

// The glyph tables are generated data: each font's sample is pinned by its reference image
// (render/tests/data/font_<w>x<h>.png, written with KX_WRITE_REFERENCE=1).
TEST(BuiltInFontTest, EachFontWritesItsReferenceSample)
{
    for (const BuiltInFont &font : builtInFonts) {
        const KxBitmap sample = WriteFontSample(font.pattern, font.wid, font.hei);
        EXPECT_TRUE(MatchesReference(sample, FontReferenceName(font.wid, font.hei).c_str(), 0));
    }
}

TEST(BuiltInFontTest, HeightChoosesTheFontOfTheTable)
{
    // A height between two fonts takes the next taller one (11 gives 8x12), and heights outside
    // the range take the smallest or the largest. Where two fonts share a height only one is
    // chosen: 10 gives 7x10 rather than 6x10, and 8 gives 6x8 rather than 8x8.
    const struct {
        int requested, wid, hei;
    } cases[] = {
        {-5, 6, 7},   {0, 6, 7},    {7, 6, 7},    {8, 6, 8},    {9, 7, 10},   {10, 7, 10},  {11, 8, 12},  {12, 8, 12},    {13, 10, 14},
        {14, 10, 14}, {15, 12, 16}, {16, 12, 16}, {17, 16, 20}, {20, 16, 20}, {21, 16, 24}, {24, 16, 24}, {25, 20, 28},   {28, 20, 28},
        {29, 20, 32}, {32, 20, 32}, {33, 24, 40}, {40, 24, 40}, {41, 28, 44}, {44, 28, 44}, {45, 32, 48}, {1000, 32, 48},
    };
    for (const auto &c : cases) {
        int wid = 0, hei = 0;
        const KxFontPatternTable pattern = KxGlSelectFontBitmapPointerByHeight(wid, hei, c.requested);
        EXPECT_EQ(c.wid, wid) << c.requested;
        EXPECT_EQ(c.hei, hei) << c.requested;
        for (const BuiltInFont &font : builtInFonts) {
            if (font.wid == wid && font.hei == hei) {
                EXPECT_EQ(font.pattern, pattern) << c.requested;
            }
        }
    }
}

// An RGBA bitmap of w × h pixels, all zero.
std::vector<unsigned char> Blank(int w, int h)
{
    return std::vector<unsigned char>((size_t)w * (size_t)h * 4, 0);
}

const unsigned char *Pixel(const std::vector<unsigned char> &rgba, int w, int x, int y)
{
    return rgba.data() + ((size_t)y * (size_t)w + (size_t)x) * 4;
}

TEST(FontWriterTest, ClipsAtEveryEdgeAndSkipsWhatLiesLeftOfTheBitmap)
{
    const int w = 40, h = 30;
    std::vector<unsigned char> whole = Blank(w, h);
    // The reference picture: two cells of 12x16 at (8, 6) cover x 8 to 31 and y 6 to 21, wholly
    // inside 40x30, so nothing of it is clipped.
    KxGlWriteStringToRGBA8Bitmap("AB", 10, 20, 30, 40, whole.data(), w, h, 8, 6, KxFont12x16, 12, 16);
    const struct {
        int x, y;
        const char *text;  // "AB" after characters that lie wholly to the left
    } cases[] = {{-5, -3, "AB"}, {-12, 0, "xAB"}, {-24, 10, "xxAB"}, {30, 20, "AB"}, {-7, 25, "AB"}};
    for (const auto &c : cases) {
        std::vector<unsigned char> clipped = Blank(w, h);
        KxGlWriteStringToRGBA8Bitmap(c.text, 10, 20, 30, 40, clipped.data(), w, h, c.x, c.y, KxFont12x16, 12, 16);
        const int penX = c.x + 12 * (int)(strlen(c.text) - 2);  // where "AB" starts
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // For the text at (-5, -3), pixel (0, 0) maps to (13, 9) of the whole picture,
                // which is column 5, row 3 of the "A".
                const int wx = x - penX + 8, wy = y - c.y + 6;  // the same pixel of the glyphs in the whole picture
                const bool inside = (0 <= wx && wx < w && 0 <= wy && wy < h);
                const unsigned char *expected = inside ? Pixel(whole, w, wx, wy) : nullptr;
                const unsigned char *got = Pixel(clipped, w, x, y);
                // Outside the two cells the buffer must keep its zero alpha, which also shows that
                // the characters to the left leave no stray ink.
                if (expected != nullptr && (8 <= wx && wx < 32 && 6 <= wy && wy < 22)) {
                    ASSERT_EQ(0, memcmp(expected, got, 4)) << c.x << "," << c.y << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(0, got[3]) << c.x << "," << c.y << " at " << x << "," << y;
                }
            }
        }
    }
    // Two blank pictures would pass the comparisons above, so the reference must hold ink.
    EXPECT_NE(Blank(w, h), whole);
}

TEST(FontWriterTest, OneBitWriterSetsTheInkOfTheRgbaWriter)
{
    // Rows of the one-bit bitmap are padded to whole 32-bit units: 45 pixels need 2 units, so 8
    // bytes.
    const int w = 45, h = 20, rowBytes = (w + 31) / 32 * 4;
    const struct {
        int x, y;
    } cases[] = {{0, 0}, {3, 2}, {-5, -3}, {37, 4}, {-14, 9}};
    for (const auto &c : cases) {
        std::vector<unsigned char> rgba = Blank(w, h), bits((size_t)rowBytes * h, 0);
        bits[0] = 0x01;  // ORed in: a set bit stays
        KxGlWriteStringToRGBA8Bitmap("Q#j", 1, 1, 1, 1, rgba.data(), w, h, c.x, c.y, KxFont10x14, 10, 14);
        KxGlWriteStringToSingleBitBitmap("Q#j", bits.data(), w, h, c.x, c.y, KxFont10x14, 10, 14);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The highest bit of a byte is its leftmost pixel, so the 0x01 set beforehand in
                // byte 0 is pixel (7, 0), expected to be set with or without ink.
                const bool bit = (bits[(size_t)y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
                const bool kept = (x == 7 && y == 0);
                ASSERT_EQ(Pixel(rgba, w, x, y)[3] != 0 || kept, bit) << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(FontWriterTest, ProportionalFontAdvancesByEachCharactersWidth)
{
    const int w = 64, h = 16;
    std::vector<unsigned char> together = Blank(w, h), apart = Blank(w, h);
    // With widths of at most 12, three characters from x = 2 end by x = 38, so clipping at 64
    // plays no part.
    KxGlWriteStringToRGBA8BitmapPropFont("iWm", 255, 255, 255, 255, together.data(), w, h, 2, 0, KxFont16P_Ptn, KxFont16P_Wid, 16);
    int x = 2;
    for (const char *c : {"i", "W", "m"}) {
        KxGlWriteStringToRGBA8BitmapPropFont(c, 255, 255, 255, 255, apart.data(), w, h, x, 0, KxFont16P_Ptn, KxFont16P_Wid, 16);
        x += (int)KxFont16P_Wid[(unsigned char)c[0]];
    }
    EXPECT_EQ(together, apart);
    EXPECT_NE(Blank(w, h), together);
    // The widths must differ, or a fixed advance could pass the comparison as well.
    EXPECT_LT(KxFont16P_Wid[(unsigned char)'i'], KxFont16P_Wid[(unsigned char)'W']);
}

TEST(FixedFontRendererTest, SizeCountsLinesAndTheLongestLine)
{
    // A new renderer uses the 12x16 font, which the expected sizes rest on: "A\nBCD\n\nE" is 3 *
    // 12 = 36 wide and 4 * 16 = 64 high. An empty line counts, as does the one after a final line
    // break, but an empty text has no size at all.
    KxFixedFontRenderer renderer;
    const struct {
        const wchar_t *text;
        int wid, hei;
    } cases[] = {{L"", 0, 0}, {L"AB", 24, 16}, {L"AB\nC", 24, 32}, {L"AB\n", 24, 32}, {L"A\nBCD\n\nE", 36, 64}};
    for (const auto &c : cases) {
        // Starting from -1 shows that the sizes are really written, even when they are 0.
        int wid = -1, hei = -1;
        EXPECT_EQ(KXOK, renderer.GetTightRenderSize(wid, hei, c.text));
        EXPECT_EQ(c.wid, wid);
        EXPECT_EQ(c.hei, hei);
        KxBitmap bmp;
        EXPECT_EQ(KXOK, renderer.RenderString(bmp, c.text, KxColor(1.0, 1.0, 1.0), KxColor(0.0, 0.0, 0.0)));
        EXPECT_EQ(c.wid, bmp.GetWidth());
        EXPECT_EQ(c.hei, bmp.GetHeight());
    }
    EXPECT_EQ(KXOK, renderer.RequestDefaultFontWithPixelHeight(20));
    EXPECT_EQ(16, renderer.GetFontWidth());
    EXPECT_EQ(20, renderer.GetFontHeight());
    // Initialize drops the requested font and returns to the default one.
    renderer.Initialize();
    EXPECT_EQ(12, renderer.GetFontWidth());
    EXPECT_EQ(16, renderer.GetFontHeight());
}

TEST(FixedFontRendererTest, InkIsOpaqueForegroundOnTransparentBackgroundWithTheFirstLineOnTop)
{
    KxFixedFontRenderer renderer;
    KxBitmap bmp;
    KxColor fg, bg;
    // Both alphas are chosen to differ from the result: the ink comes out with 255 instead of 64,
    // the background with 0 instead of 255, while its colour stays.
    fg.SetIntRGBA(255, 128, 0, 64);
    bg.SetIntRGBA(0, 0, 255, 255);
    ASSERT_EQ(KXOK, renderer.RenderString(bmp, L"AB\nC", fg, bg));
    KxBitmap expected;
    expected.PrepareBitmap(24, 32);
    expected.Clear(0, 0, 255, 0);
    unsigned char *rgba = expected.GetEditableRGBABitmapPointer();
    // The bitmap's y runs upward, so the first of two lines starts at y = 16 and the last at 0.
    KxGlWriteStringToRGBA8Bitmap("AB", 255, 128, 0, 255, rgba, 24, 32, 0, 16, KxFont12x16, 12, 16);
    KxGlWriteStringToRGBA8Bitmap("C", 255, 128, 0, 255, rgba, 24, 32, 0, 0, KxFont12x16, 12, 16);
    EXPECT_TRUE(expected == bmp);
}

TEST(FixedFontRendererTest, WideCharactersDrawTheGlyphOfTheirLowByte)
{
    KxFixedFontRenderer renderer;
    KxBitmap wide, narrow;
    const KxColor white(1.0, 1.0, 1.0), black(0.0, 0.0, 0.0);
    // The hex escape ends at "Z" because that is no hex digit; a letter from A to F there would be
    // taken into the number.
    ASSERT_EQ(KXOK, renderer.RenderString(wide, L"\x0141\x0100Z", white, black));  // low bytes 'A', 0 and 'Z'
    ASSERT_EQ(KXOK, renderer.RenderString(narrow, L"A Z", white, black));
    EXPECT_TRUE(wide == narrow) << "a character whose low byte is 0 is blank and does not end the line";
}

}  // namespace
