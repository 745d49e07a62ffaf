// The RGBA bitmap's picture operations, BMP reading and writing, and the tiled bitmap.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxbitmap.h"
#include "image/kxbitmaparray.h"
#include "image_support.h"

using kxtest::Bytes;

namespace {

// A bitmap whose pixel (x, y) is (x, y, x + y, 200).
KxBitmap Numbered(int w, int h)
{
    // Channels are bytes, so x + y must stay at or below 255 for a pixel to name its own position.
    // The largest picture used below is 100 × 70, whose last pixel sums to 99 + 69 = 168.
    KxBitmap b;
    b.PrepareBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.SetRGBA(x, y, (unsigned char)x, (unsigned char)y, (unsigned char)(x + y), 200);
        }
    }
    return b;
}

// Copies the four bytes out so that a whole pixel can be compared and printed on failure. The
// pointer is read unchecked, so (x, y) must lie inside the bitmap.
Bytes Pixel(const KxBitmap &b, int x, int y)
{
    const unsigned char *p = b.GetRGBAPixelPointer(x, y);
    return Bytes(p, p + 4);
}

TEST(Bitmap, PrepareKeepsContentForTheSameSizeAndEmptiesForZero)
{
    KxBitmap b = Numbered(4, 3);
    EXPECT_EQ(KXOK, b.PrepareBitmap(4, 3));
    EXPECT_EQ((Bytes{3, 2, 5, 200}), Pixel(b, 3, 2));
    // One zero dimension empties both: the height reads 0 afterwards, not 10.
    EXPECT_EQ(KXOK, b.PrepareBitmap(0, 10));
    EXPECT_EQ(0, b.GetWidth());
    EXPECT_EQ(0, b.GetHeight());
    EXPECT_EQ(nullptr, b.GetRGBABitmapPointer());
    EXPECT_EQ(KXERR, b.PrepareBitmap(100000, 100000));  // more than 2^31 bytes
    EXPECT_EQ(0, b.GetWidth());
}

TEST(Bitmap, CopiesAreDeepMovesHandTheBlocksOver)
{
    KxBitmap a = Numbered(5, 4);
    KxBitmap copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_NE(copy.GetRGBABitmapPointer(), a.GetRGBABitmapPointer());
    // Changes alpha alone, from 200 to 3, so the comparison has to include alpha; a shared block
    // would leave the two bitmaps equal.
    copy.SetA(1, 1, 3);
    EXPECT_TRUE(copy != a);
    // Taken before the move, because afterwards the same address must be found in the new owner
    // while the source reads as empty.
    const unsigned char *blocks = a.GetRGBABitmapPointer();
    KxBitmap moved(std::move(a));
    EXPECT_EQ(blocks, moved.GetRGBABitmapPointer());
    EXPECT_EQ(0, a.GetWidth());
    // A moved-from bitmap must still accept an assignment.
    a = moved;
    const auto &itself = a;  // self-assignment (a second name, so that the compiler does not warn)
    // Assignment must not release its own block before copying from it.
    a = itself;
    EXPECT_TRUE(a == moved);
    EXPECT_TRUE(KxBitmap() == KxBitmap());
}

TEST(Bitmap, SettersRefusePointsOutside)
{
    KxBitmap b = Numbered(2, 2);
    // Each point lies one step past one edge: left, top, right, bottom. With a width of 2 the last
    // valid x is 1, so 2 is already outside.
    const int points[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (const auto &p : points) {
        EXPECT_EQ(KXERR, b.SetR(p[0], p[1], 9));
        EXPECT_EQ(KXERR, b.SetRGBA(p[0], p[1], 9, 9, 9, 9));
    }
    // Comparing the whole picture also catches a write that lands on a neighbour: in a
    // row-after-row buffer (2, 0) is the same place as (0, 1).
    EXPECT_TRUE(b == Numbered(2, 2));
    EXPECT_EQ(KXOK, b.SetB(1, 1, 77));
    EXPECT_EQ(77, Pixel(b, 1, 1)[2]);
}

TEST(Bitmap, ClearAndNegate)
{
    KxBitmap b = Numbered(3, 3);
    b.Clear(9, 9, 9, 9);
    EXPECT_EQ((Bytes{9, 9, 9, 9}), Pixel(b, 2, 2));
    b.Clear(1, 2, 3, 4);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), Pixel(b, 0, 1));
    // Each colour v becomes 255 − v, so 1, 2, 3 turn into 254, 253, 252, and alpha stays 4. The
    // second negation below restores the colours and turns alpha into 251.
    b.NegateRGB();
    EXPECT_EQ((Bytes{254, 253, 252, 4}), Pixel(b, 0, 1));
    b.NegateRGBA();
    EXPECT_EQ((Bytes{1, 2, 3, 251}), Pixel(b, 0, 1));
}

TEST(Bitmap, CopyIsClipped)
{
    KxBitmap dst;
    dst.PrepareBitmap(4, 4);
    dst.Clear(0, 0, 0, 0);
    const KxBitmap src = Numbered(3, 3);
    // Source row 0 falls above the picture and source column 2 beyond its right edge. Destination
    // (2, 0) therefore holds source (0, 1), and (3, 1) holds source (1, 2).
    dst.Copy(src, 2, -1);
    EXPECT_EQ((Bytes{0, 1, 1, 200}), Pixel(dst, 2, 0));
    EXPECT_EQ((Bytes{1, 2, 3, 200}), Pixel(dst, 3, 1));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(dst, 1, 0));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(dst, 2, 3));
    // The source point is (1, 1), the destination (0, 3), the size 5 × 5. The source has 2 × 2
    // pixels left from there and the destination one row, so just two pixels are written.
    dst.Copy(src, 1, 1, 0, 3, 5, 5);
    EXPECT_EQ((Bytes{1, 1, 2, 200}), Pixel(dst, 0, 3));
    EXPECT_EQ((Bytes{2, 1, 3, 200}), Pixel(dst, 1, 3));
}

TEST(Bitmap, TransferMirrorsTransposesAndTestsAlpha)
{
    const KxBitmap src = Numbered(3, 2);
    struct Case {
        unsigned int flags;
        int dstX, dstY;  // where source pixel (0, 0) lands
        Bytes expected;  // the source pixel found there
    };
    // Bit 1 mirrors the columns, 2 the rows, and 4 swaps x and y. The point (dstX, dstY) is read
    // from the destination: with flag 1, (0, 0) shows source (2, 0), and with flags 3 the source
    // origin is found at the opposite corner, (2, 1).
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0, 200}}, {1, 0, 0, {2, 0, 2, 200}}, {2, 0, 0, {0, 1, 1, 200}}, {4, 1, 0, {0, 1, 1, 200}},  // source row 1 goes to column 1
        {3, 2, 1, {0, 0, 0, 200}},
    };
    for (const Case &c : cases) {
        KxBitmap dst;
        dst.PrepareBitmap(4, 4);
        dst.Clear(0, 0, 0, 0);
        dst.Transfer(src, 0, 0, c.flags);
        EXPECT_EQ(c.expected, Pixel(dst, c.dstX, c.dstY)) << "flags " << c.flags;
    }
    KxBitmap dst;
    dst.PrepareBitmap(3, 2);
    dst.Clear(5, 5, 5, 201);
    dst.SetA(1, 1, 100);
    // With 0x80 the alphas decide pixel by pixel. The source's 200 loses against 201, so (0, 0) is
    // kept, and wins against 100, so (1, 1) is replaced.
    dst.Transfer(src, 0, 0, 0x80);
    EXPECT_EQ((Bytes{5, 5, 5, 201}), Pixel(dst, 0, 0));
    EXPECT_EQ((Bytes{1, 1, 2, 200}), Pixel(dst, 1, 1));
}

TEST(Bitmap, CutOutFillsOutsideWithTransparentBlack)
{
    const KxBitmap src = Numbered(2, 2);
    // Cut pixel (x, y) is source (x − 1, y − 1), so row 0 and column 0 lie outside the source and
    // (2, 2) is its last pixel, (1, 1).
    const KxBitmap cut = src.CutOut(-1, -1, 3, 3);
    ASSERT_EQ(3, cut.GetWidth());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(cut, i, 0));
        EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(cut, 0, i));
    }
    EXPECT_EQ((Bytes{1, 1, 2, 200}), Pixel(cut, 2, 2));
    EXPECT_EQ(0, src.CutOut(0, 0, 0, 5).GetWidth());
}

TEST(Bitmap, ScaleCopyRegimes)
{
    // Nearest sample keeps the corners; shrinking averages; enlarging interpolates.
    const KxBitmap src = Numbered(4, 4);
    KxBitmap raw;
    // Destination 0 and 1 read source 0 and 2 in each direction, which is i × 4 / 2, so source
    // column 3 and row 3 are not sampled.
    raw.ScaleCopyRaw(2, 2, src);
    EXPECT_EQ((Bytes{0, 0, 0, 200}), Pixel(raw, 0, 0));
    EXPECT_EQ((Bytes{2, 0, 2, 200}), Pixel(raw, 1, 0));
    EXPECT_EQ((Bytes{0, 2, 2, 200}), Pixel(raw, 0, 1));
    EXPECT_EQ((Bytes{2, 2, 4, 200}), Pixel(raw, 1, 1));

    KxBitmap small;
    // Averages are rounded down: the first block's red is (0 + 1 + 0 + 1) / 4 = 0.5, giving 0,
    // while its blue is (0 + 1 + 1 + 2) / 4 = 1.
    small.ScaleCopy(2, 2, src);
    EXPECT_EQ((Bytes{0, 0, 1, 200}), Pixel(small, 0, 0));  // average of (0,0), (1,0), (0,1), (1,1)
    EXPECT_EQ((Bytes{2, 2, 5, 200}), Pixel(small, 1, 1));

    KxBitmap two;
    two.PrepareBitmap(2, 2);
    two.SetRGBA(0, 0, 0, 0, 0, 0);
    two.SetRGBA(1, 0, 100, 100, 100, 100);
    two.SetRGBA(0, 1, 0, 0, 0, 0);
    two.SetRGBA(1, 1, 100, 100, 100, 100);
    KxBitmap big;
    // The expected values put destination column i at i / 4 of the way from the left source column
    // to the right one: 0, 50 and 75 for columns 0, 2 and 3. Both source rows are equal, so y has
    // no influence.
    big.ScaleCopy(4, 4, two);
    EXPECT_EQ(0, Pixel(big, 0, 0)[0]);
    EXPECT_EQ(50, Pixel(big, 2, 0)[0]);
    EXPECT_EQ(75, Pixel(big, 3, 3)[0]);

    KxBitmap mixed;
    mixed.ScaleCopy(8, 2, src);  // wider, lower: nearest sample, corners kept
    EXPECT_EQ(Pixel(src, 0, 0), Pixel(mixed, 0, 0));
    EXPECT_EQ(Pixel(src, 3, 3), Pixel(mixed, 7, 1));

    KxBitmap fromLine;
    fromLine.ScaleCopy(5, 5, Numbered(1, 3));  // one column wide: nearest sample
    EXPECT_EQ((Bytes{0, 2, 2, 200}), Pixel(fromLine, 4, 4));
    KxBitmap fromEmpty = Numbered(2, 2);
    // An empty source empties the target, whatever size was asked for and whatever it held before.
    fromEmpty.ScaleCopy(3, 3, KxBitmap());
    EXPECT_EQ(0, fromEmpty.GetWidth());
}

TEST(Bitmap, VerticalScrollMovesRowsAndFills)
{
    struct Case {
        int n;
        int sourceOfRow[4];  // −1: filled
    };
    // A positive n moves rows towards higher y: with 1, row y receives row y − 1 and row 0 is
    // filled. With −2, row 0 receives row 2. From a distance of 4, the height, nothing survives,
    // and −9 must not reach outside the buffer.
    const Case cases[] = {{1, {-1, 0, 1, 2}}, {-2, {2, 3, -1, -1}}, {0, {0, 1, 2, 3}}, {4, {-1, -1, -1, -1}}, {-9, {-1, -1, -1, -1}}};
    for (const Case &c : cases) {
        KxBitmap b = Numbered(2, 4);
        b.VerticalScroll(c.n, 7, 7, 7, 7);
        for (int y = 0; y < 4; ++y) {
            const Bytes expected =
                c.sourceOfRow[y] < 0 ? Bytes{7, 7, 7, 7} : Bytes{1, (unsigned char)c.sourceOfRow[y], (unsigned char)(1 + c.sourceOfRow[y]), 200};
            EXPECT_EQ(expected, Pixel(b, 1, y)) << "scroll " << c.n << " row " << y;
        }
    }
}

////////////////////////////////////////////////////////////
// BMP

class BmpTest : public ::testing::Test {
protected:
    // The switch is static and so shared with the other tests in the process. The test framework
    // runs TearDown even when an ASSERT ends the test body early, so it is turned on again in that
    // case too.
    void SetUp() override { KxPrintf::masterSwitch = KXFALSE; }
    void TearDown() override { KxPrintf::masterSwitch = KXTRUE; }
};

// Writes the lowest byte first, as BMP requires, whatever the byte order of the machine. The four
// bytes at that offset must already exist, since nothing is appended.
void PutU32(Bytes &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + size_t(i)] = (unsigned char)(v >> (8 * i));
    }
}

// A BMP file: headers, colour table (blue, green, red, fourth byte) and the given rows.
Bytes MakeBmp(int width, int height, int bitCount, const std::vector<std::array<unsigned char, 4>> &table, uint32_t colorsUsed, const Bytes &rows)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below stay
    // 0, among them the compression at offset 30.
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Offset of the pixel rows, which follow the table: 54 without one, 118 with 16 entries.
    PutU32(b, 10, uint32_t(54 + 4 * table.size()));
    PutU32(b, 14, 40);
    PutU32(b, 18, uint32_t(width));
    // A negative height wraps to its two's complement form, −2 to 0xFFFFFFFE, which a reader takes
    // as signed again.
    PutU32(b, 22, uint32_t(height));
    b[26] = 1;
    b[28] = (unsigned char)bitCount;
    // Kept apart from the table's real length so that a test can make the two disagree.
    PutU32(b, 46, colorsUsed);
    for (const auto &e : table) {
        b.insert(b.end(), e.begin(), e.end());
    }
    b.insert(b.end(), rows.begin(), rows.end());
    // Has to come last, since the file size is known only once table and rows are appended.
    PutU32(b, 2, uint32_t(b.size()));
    return b;
}

KXRESULT LoadBmpBytes(KxBitmap &b, const Bytes &file)
{
    const std::string path = kxtest::TempPath("load.bmp");
    FILE *fp = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), fp);
    std::fclose(fp);
    // The result is held back so that the temporary file is removed after a failed load as well.
    const KXRESULT res = b.LoadBmp(path.c_str());
    std::remove(path.c_str());
    return res;
}

TEST_F(BmpTest, ReadsEveryBitCount)
{
    // 24 bits, 2 × 2: rows of 8 bytes (6 + 2 padding), bottom row first.
    {
        // Pixels are stored blue, green, red. The file's first row is expected at y = 0, so row 0
        // of a loaded bitmap is the bottom of the picture.
        const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
        KxBitmap b;
        ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(2, 2, 24, {}, 0, rows)));
        EXPECT_EQ((Bytes{3, 2, 1, 255}), Pixel(b, 0, 0));
        EXPECT_EQ((Bytes{12, 11, 10, 255}), Pixel(b, 1, 1));
    }
    // 8 bits with colours used 0: a 256-entry table.
    {
        std::vector<std::array<unsigned char, 4>> table(256);
        for (int i = 0; i < 256; ++i) {
            // Index 200 has blue 200 and red 255 − 200 = 55. The entry's fourth byte is 0, yet the
            // pixel is expected opaque, so that byte is not used as alpha here.
            table[size_t(i)] = {(unsigned char)i, 0, (unsigned char)(255 - i), 0};
        }
        const Bytes rows = {200, 0, 0, 0};
        KxBitmap b;
        ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(1, 1, 8, table, 0, rows)));
        EXPECT_EQ((Bytes{55, 0, 200, 255}), Pixel(b, 0, 0));
    }
    // 4 bits, 9 pixels wide: rows of 8 bytes, high nibble first.
    {
        std::vector<std::array<unsigned char, 4>> table(16);
        for (int i = 0; i < 16; ++i) {
            table[size_t(i)] = {0, 0, (unsigned char)(i * 10), 0};
        }
        // Nine pixels take 36 bits, so 5 bytes, padded to 8. Pixel 8 is the high nibble of 0x9F,
        // giving red 90; the low nibble F belongs to no pixel.
        const Bytes rows = {0x12, 0x34, 0x56, 0x78, 0x9F, 0, 0, 0};
        KxBitmap b;
        ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(9, 1, 4, table, 0, rows)));
        EXPECT_EQ(10, Pixel(b, 0, 0)[0]);
        EXPECT_EQ(20, Pixel(b, 1, 0)[0]);
        EXPECT_EQ(90, Pixel(b, 8, 0)[0]);
    }
    // 1 bit, 33 pixels wide: rows of 8 bytes; a two-entry table gives its fourth byte as alpha.
    {
        // The highest bit is the leftmost pixel, so 0x80 sets pixel 0 in the first byte and pixel
        // 32 in the fifth.
        const Bytes rows = {0x80, 0, 0, 0, 0x80, 0, 0, 0};
        KxBitmap b;
        ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(33, 1, 1, {{0, 0, 0, 0}, {255, 255, 255, 255}}, 0, rows)));
        EXPECT_EQ((Bytes{255, 255, 255, 255}), Pixel(b, 0, 0));
        EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(b, 1, 0));
        EXPECT_EQ((Bytes{255, 255, 255, 255}), Pixel(b, 32, 0));
    }
    // 1 bit with colours used 1: opaque black and white.
    {
        // 0x40 is binary 01 followed by zeros: pixel 0 is black and pixel 1 white. The single
        // table entry of nines must not show up in either.
        const Bytes rows = {0x40, 0, 0, 0};
        KxBitmap b;
        ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(2, 1, 1, {{9, 9, 9, 9}}, 1, rows)));
        EXPECT_EQ((Bytes{0, 0, 0, 255}), Pixel(b, 0, 0));
        EXPECT_EQ((Bytes{255, 255, 255, 255}), Pixel(b, 1, 0));
    }
}

TEST_F(BmpTest, NegativeHeightIsReadTopDown)
{
    const Bytes rows = {1, 1, 1, 0, 2, 2, 2, 0};
    KxBitmap b;
    ASSERT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(1, -2, 24, {}, 0, rows)));
    ASSERT_EQ(2, b.GetHeight());
    EXPECT_EQ(1, Pixel(b, 0, 1)[0]);  // the file's first row is the top row
    EXPECT_EQ(2, Pixel(b, 0, 0)[0]);
}

TEST_F(BmpTest, DamagedFilesFailAndKeepTheBitmap)
{
    const Bytes rows24 = {1, 2, 3, 0};
    Bytes compressed = MakeBmp(1, 1, 24, {}, 0, rows24);
    // Offset 30 is the low byte of the compression field, where 0 means uncompressed.
    compressed[30] = 1;
    Bytes v5 = MakeBmp(1, 1, 24, {}, 0, rows24);
    // Offset 14 holds the info header's size; 124 replaces the 40 written by MakeBmp.
    v5[14] = 124;
    struct Case {
        const char *name;
        Bytes file;
    };
    // Each file breaks one rule. For example, 2 × 3 pixels need three rows of 8 bytes but only 8
    // bytes follow, a 4-bit file allows 16 colours but claims 17, and index 2 is used with a table
    // whose valid indices are 0 and 1.
    const Case cases[] = {
        {"not BM", Bytes{'P', 'K', 0, 0}},
        {"short header", Bytes{'B', 'M', 1, 2, 3}},
        {"compressed", compressed},
        {"other header size", v5},
        {"16 bits", MakeBmp(1, 1, 16, {}, 0, Bytes{0, 0, 0, 0})},
        {"rows missing", MakeBmp(2, 3, 24, {}, 0, Bytes(8, 0))},
        {"table cut short", MakeBmp(1, 1, 8, {{1, 2, 3, 4}}, 16, Bytes())},
        {"colours used beyond 2^bits", MakeBmp(1, 1, 4, std::vector<std::array<unsigned char, 4>>(17), 17, Bytes(4, 0))},
        {"index beyond the table", MakeBmp(1, 1, 8, {{1, 2, 3, 4}, {5, 6, 7, 8}}, 2, Bytes{2, 0, 0, 0})},
        {"huge", MakeBmp(100000, 100000, 24, {}, 0, Bytes(16, 0))},
    };
    for (const Case &c : cases) {
        // The bitmap starts with content so that a load which resizes or writes before noticing
        // the damage is caught.
        KxBitmap b = Numbered(3, 2);
        EXPECT_EQ(KXERR, LoadBmpBytes(b, c.file)) << c.name;
        EXPECT_TRUE(b == Numbered(3, 2)) << c.name;
    }
    KxBitmap b;
    EXPECT_EQ(KXERR, b.LoadBmp("/nonexistent-folder/none.bmp"));
    // The cast selects the FILE overload; a plain nullptr would fit the path overload equally well
    // and not compile.
    EXPECT_EQ(KXERR, b.LoadBmp(static_cast<FILE *>(nullptr)));
    // A width of 0 loads as an empty bitmap.
    b = Numbered(2, 2);
    EXPECT_EQ(KXOK, LoadBmpBytes(b, MakeBmp(0, 5, 24, {}, 0, Bytes())));
    EXPECT_EQ(0, b.GetWidth());
}

TEST_F(BmpTest, SaveBmpWritesPaddedRowsAndReadsBack)
{
    const std::string path = kxtest::TempPath("save.bmp");
    // The widths cover every padding length: 3, 6, 9, 12, 15 and 51 colour bytes need 1, 2, 3, 0,
    // 1 and 1 bytes more.
    for (int width : {1, 2, 3, 4, 5, 17}) {
        const KxBitmap b = Numbered(width, 3);
        ASSERT_EQ(KXOK, b.SaveBmp(path.c_str()));
        const Bytes file = kxtest::ReadFile(path);
        const size_t rowLength = (size_t(width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(54 + rowLength * 3, file.size()) << width;
        KxBitmap back;
        ASSERT_EQ(KXOK, back.LoadBmp(path.c_str()));
        ASSERT_EQ(width, back.GetWidth());
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < width; ++x) {
                const Bytes p = Pixel(b, x, y);
                // A 24-bit file has no room for alpha, so the 200 of the source comes back as 255.
                EXPECT_EQ((Bytes{p[0], p[1], p[2], 255}), Pixel(back, x, y));
            }
        }
    }
    std::remove(path.c_str());
    EXPECT_EQ(KXERR, Numbered(2, 2).SaveBmp("/nonexistent-folder/x.bmp"));
    // This device opens normally but refuses the data. So small a file can sit in the stream's
    // buffer until it is flushed or closed, so a failure at that point has to be reported too.
    EXPECT_EQ(KXERR, Numbered(2, 2).SaveBmp("/dev/full"));
}

TEST_F(BmpTest, BlackAndWhiteBmpThresholdsAndNegation)
{
    const std::string path = kxtest::TempPath("bw.bmp");
    KxBitmap b;
    b.PrepareBitmap(33, 2);
    b.Clear(0, 0, 0, 255);
    // Only one channel is set in each of the two marked pixels, and their alpha is 0, which must
    // not make them black.
    b.SetRGBA(0, 0, 128, 0, 0, 0);
    b.SetRGBA(32, 1, 0, 0, 200, 0);
    struct Case {
        int threshold;
        KXBOOL negate;
        bool white00, white10, white321;
    };
    // A pixel is white when its value reaches the threshold: 128 is white at 128 and black at 129.
    // The channels are not averaged, since 128, 0, 0 would then give 42. Threshold 0 makes
    // everything white, 256 everything black, and negation swaps the two.
    const Case cases[] = {{128, KXFALSE, true, false, true},
                          {129, KXFALSE, false, false, true},
                          {0, KXFALSE, true, true, true},
                          {256, KXFALSE, false, false, false},
                          {128, KXTRUE, false, true, false}};
    for (const Case &c : cases) {
        ASSERT_EQ(KXOK, b.SaveBlackAndWhiteBmp(path.c_str(), c.threshold, c.negate));
        // 62 is the 54 header bytes plus two table entries of 4 bytes. A row of 33 bits takes 5
        // bytes, padded to 8.
        EXPECT_EQ(62u + 8u * 2u, kxtest::ReadFile(path).size());
        KxBitmap back;
        ASSERT_EQ(KXOK, back.LoadBmp(path.c_str()));
        // Black pixels read back with alpha 0, white with alpha 255.
        auto expect = [&](bool white) { return white ? Bytes{255, 255, 255, 255} : Bytes{0, 0, 0, 0}; };
        EXPECT_EQ(expect(c.white00), Pixel(back, 0, 0)) << c.threshold;
        EXPECT_EQ(expect(c.white10), Pixel(back, 1, 0)) << c.threshold;
        EXPECT_EQ(expect(c.white321), Pixel(back, 32, 1)) << c.threshold;
    }
    std::remove(path.c_str());
    EXPECT_EQ(KXERR, b.SaveBlackAndWhiteBmp("/dev/full", 1, KXFALSE));
}

////////////////////////////////////////////////////////////

TEST(BitmapArray, BreaksUpIntoPowerOfTwoTiles)
{
    const KxBitmap src = Numbered(100, 70);
    struct Case {
        int maxW, maxH, tileW, tileH, columns, rows;
    };
    // Tile limits are rounded down to a power of two, 100 to 64, and a limit of 0 counts as 1.
    // Tile counts are rounded up: 70 rows in tiles of 32 need 3.
    const Case cases[] = {{64, 64, 64, 64, 2, 2}, {100, 100, 64, 64, 2, 2}, {1, 0, 1, 1, 100, 70}, {128, 32, 128, 32, 1, 3}};
    for (const Case &c : cases) {
        KxBitmapArray array;
        ASSERT_EQ(KXOK, array.SetAndBreakUp(src, c.maxW, c.maxH));
        EXPECT_EQ(c.tileW, array.GetTileWidth());
        EXPECT_EQ(c.tileH, array.GetTileHeight());
        EXPECT_EQ(c.columns, array.GetNumBlockX());
        EXPECT_EQ(c.rows, array.GetNumBlockY());
        EXPECT_EQ(100, array.GetTotalWidth());
        EXPECT_EQ(70, array.GetTotalHeight());
    }
    KxBitmapArray array;
    array.SetAndBreakUp(src, 64, 64);
    // Tile (1, 1) starts at source (64, 64), where 36 × 6 pixels remain. Its sides shrink to the
    // smallest powers of two that hold them, and the rest is transparent black. The array owns the
    // tile, so the pointer is used only before the array is broken up anew.
    const KxBitmap *upper = array.GetTileBitmap(1, 1);
    ASSERT_NE(nullptr, upper);
    EXPECT_EQ(64, upper->GetWidth());  // 36 columns left: 64
    EXPECT_EQ(8, upper->GetHeight());  // 6 rows left: 8
    EXPECT_EQ(Pixel(src, 64 + 35, 64 + 5), Pixel(*upper, 35, 5));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), Pixel(*upper, 36, 6));
    EXPECT_EQ(nullptr, array.GetTileBitmap(-1, 0));
    // With two columns the last index is 1; an index equal to the count gives null.
    EXPECT_EQ(nullptr, array.GetTileBitmap(2, 0));
    const KxBitmapArray copy(array);
    ASSERT_NE(nullptr, copy.GetTileBitmap(1, 1));
    EXPECT_TRUE(*copy.GetTileBitmap(1, 1) == *upper);

    // An empty source fails and also discards the earlier tiles, unlike a failed LoadBmp, which
    // keeps the old picture.
    EXPECT_EQ(KXERR, array.SetAndBreakUp(KxBitmap(), 64, 64));
    EXPECT_EQ(0, array.GetNumBlockX());
    EXPECT_EQ(nullptr, array.GetTileBitmap(0, 0));
}

}  // namespace
