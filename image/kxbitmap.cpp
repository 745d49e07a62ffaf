/*
 * Holds RGBA pictures as one contiguous pixel block plus a table of row pointers into it, with
 * copying, scaling, scrolling and BMP reading and writing on top. Create, Adopt, MoveBlocksFrom
 * and CleanUp manage the two blocks, so that size, pixels and rows change together; an empty
 * picture is 0 x 0 with null pointers. Operations that produce a picture of a new size first call
 * PrepareBitmap and then overwrite the pixels, which it leaves unset. Operations that accept the
 * receiver as their own source generally work from a temporary copy. BMP files are mapped so that
 * row 0 is the bottom line of the stored picture.
 */
#include "image/kxbitmap.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "base/kxprintf.h"

////////////////////////////////////////////////////////////

template <class T, int N>
KXRESULT KxBitmapTemplate<T, N>::Create(int w, int h)
{
    // The old picture is dropped first, so a failure further down leaves the bitmap empty rather
    // than unchanged.
    CleanUp();
    // A zero or negative size is a valid request for an empty picture: the result is KXOK with
    // null pixels, so callers must look at the pointer or the size as well as the result.
    if (w <= 0 || h <= 0) {
        return KXOK;
    }
    // The byte count is computed in 64 bits and held to INT_MAX. With four byte channels, 23170 x
    // 23170 needs 2147395600 bytes and passes, while 23171 x 23171 needs 2147580964 and is
    // refused.
    if (uint64_t(w) * uint64_t(h) * N * sizeof(T) > uint64_t(INT_MAX)) {
        return KXERR;
    }
    T *newPixels = new (std::nothrow) T[size_t(w) * size_t(h) * N];
    if (newPixels == nullptr) {
        return KXERR;
    }
    return Adopt(w, h, newPixels);
}

// Takes ownership of newPixels in every case: on failure the block is deleted here, so the caller
// must not free it. It must come from new[], hold w * h * N elements and not be the block this
// bitmap already owns, because CleanUp deletes that one before the new pointer is stored.
template <class T, int N>
KXRESULT KxBitmapTemplate<T, N>::Adopt(int w, int h, T *newPixels)
{
    // The row table is allocated before CleanUp, so running out of memory here keeps the picture
    // held so far.
    T **newRows = new (std::nothrow) T *[size_t(h)];
    if (newRows == nullptr) {
        delete[] newPixels;
        return KXERR;
    }
    CleanUp();
    for (int y = 0; y < h; ++y) {
        newRows[y] = newPixels + size_t(y) * size_t(w) * N;
    }
    width = w;
    height = h;
    pixels = newPixels;
    rows = newRows;
    return KXOK;
}

// Returns to the empty state the rest of the code tests for. Deleting null does nothing, so
// repeated calls are harmless.
template <class T, int N>
void KxBitmapTemplate<T, N>::CleanUp()
{
    delete[] pixels;
    delete[] rows;
    pixels = nullptr;
    rows = nullptr;
    width = 0;
    height = 0;
}

// Hands over both blocks without copying pixels. The row pointers stay valid because the pixel
// block keeps its address, and the source is left empty so that its own CleanUp frees nothing.
template <class T, int N>
void KxBitmapTemplate<T, N>::MoveBlocksFrom(KxBitmapTemplate &other)
{
    // Moving onto itself must stop here, or CleanUp would delete the blocks about to be taken.
    if (this == &other) {
        return;
    }
    CleanUp();
    width = other.width;
    height = other.height;
    pixels = other.pixels;
    rows = other.rows;
    other.width = 0;
    other.height = 0;
    other.pixels = nullptr;
    other.rows = nullptr;
}

// Copies a w x h window whose corner is at x0, y0 and which may lie partly or wholly outside the
// source; channels of outside pixels get the fill value. dst must be another bitmap, since Create
// empties it before the source is read.
template <class T, int N>
void KxBitmapTemplate<T, N>::CutOut(KxBitmapTemplate &dst, int x0, int y0, int w, int h, T fill) const
{
    if (dst.Create(w, h) != KXOK || dst.pixels == nullptr) {
        return;
    }
    for (int j = 0; j < h; ++j) {
        T *out = dst.rows[j];
        // The sums are 64-bit so that a corner near the int limits cannot overflow before the
        // range test.
        const long long sy = (long long)y0 + j;
        for (int i = 0; i < w; ++i) {
            const long long sx = (long long)x0 + i;
            if (0 <= sx && sx < width && 0 <= sy && sy < height) {
                std::memcpy(out + size_t(i) * N, rows[sy] + size_t(sx) * N, N * sizeof(T));
            } else {
                for (int c = 0; c < N; ++c) {
                    out[size_t(i) * N + c] = fill;
                }
            }
        }
    }
}

// The member bodies are visible only in this source file, so another element type or channel count
// needs its own instantiation here.
template class KxBitmapTemplate<unsigned char, 4>;

////////////////////////////////////////////////////////////

namespace {

// For an empty bitmap this is false at every position, which keeps the setters from touching the
// null row table.
inline bool Inside(int x, int y, int w, int h)
{
    return 0 <= x && x < w && 0 <= y && y < h;
}

}  // namespace

// The base starts out default-constructed instead of copied: each bitmap deletes its own blocks,
// so two of them must not share any.
KxBitmap::KxBitmap(const KxBitmap &other) : KxBitmapTemplate()
{
    *this = other;
}

KxBitmap::KxBitmap(KxBitmap &&other) noexcept : KxBitmapTemplate()
{
    MoveBlocksFrom(other);
}

KxBitmap &KxBitmap::operator=(const KxBitmap &other)
{
    // PrepareBitmap also succeeds for an empty source, leaving pixels null, hence the extra test
    // before the copy. If memory runs out the receiver ends up empty.
    if (this != &other && PrepareBitmap(other.width, other.height) == KXOK && pixels != nullptr) {
        std::memcpy(pixels, other.pixels, size_t(width) * size_t(height) * 4);
    }
    return *this;
}

KxBitmap &KxBitmap::operator=(KxBitmap &&other) noexcept
{
    MoveBlocksFrom(other);
    return *this;
}

// Reuses the present block when the size matches and leaves its old contents in place; otherwise
// the new block is uninitialised. Either way the caller has to write every pixel.
KXRESULT KxBitmap::PrepareBitmap(int w, int h)
{
    if (w == width && h == height) {
        return KXOK;
    }
    return Create(w, h);
}

// The buffer holds w * h * 4 bytes from new[] and belongs to the bitmap from this call on, even
// when KXERR is returned.
KXRESULT KxBitmap::TakeOverPixels(int w, int h, unsigned char *rgba)
{
    return Adopt(w, h, rgba);
}

void KxBitmap::Clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    const size_t n = size_t(width) * size_t(height);
    // With four equal channel values the whole block is one repeated byte, so a single memset does
    // the work.
    if (r == g && g == b && b == a) {
        if (0 < n) {
            std::memset(pixels, r, n * 4);
        }
        return;
    }
    const unsigned char pattern[4] = {r, g, b, a};
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(pixels + 4 * i, pattern, 4);
    }
}

const unsigned char *KxBitmap::GetRGBABitmapPointer() const
{
    return pixels;
}

unsigned char *KxBitmap::GetEditableRGBABitmapPointer()
{
    return pixels;
}

// No range check is made: x and y must lie inside the picture, and an empty picture has no row
// table to index. The pointer is good only until the blocks are replaced or freed.
const unsigned char *KxBitmap::GetRGBAPixelPointer(int x, int y) const
{
    return rows[y] + size_t(x) * 4;
}

unsigned char *KxBitmap::GetEditableRGBAPixelPointer(int x, int y)
{
    return rows[y] + size_t(x) * 4;
}

const unsigned char *KxBitmap::GetTopOfLine(int y) const
{
    return rows[y];
}

// Outside positions give KXERR and change nothing; the other channel setters and SetRGBA behave
// alike.
KXRESULT KxBitmap::SetR(int x, int y, unsigned char v)
{
    if (!Inside(x, y, width, height)) {
        return KXERR;
    }
    rows[y][4 * size_t(x)] = v;
    return KXOK;
}

KXRESULT KxBitmap::SetG(int x, int y, unsigned char v)
{
    if (!Inside(x, y, width, height)) {
        return KXERR;
    }
    rows[y][4 * size_t(x) + 1] = v;
    return KXOK;
}

KXRESULT KxBitmap::SetB(int x, int y, unsigned char v)
{
    if (!Inside(x, y, width, height)) {
        return KXERR;
    }
    rows[y][4 * size_t(x) + 2] = v;
    return KXOK;
}

KXRESULT KxBitmap::SetA(int x, int y, unsigned char v)
{
    if (!Inside(x, y, width, height)) {
        return KXERR;
    }
    rows[y][4 * size_t(x) + 3] = v;
    return KXOK;
}

KXRESULT KxBitmap::SetRGBA(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    if (!Inside(x, y, width, height)) {
        return KXERR;
    }
    unsigned char *p = rows[y] + 4 * size_t(x);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    return KXOK;
}

// Assembles a little-endian value byte by byte, so the result depends on neither the host's byte
// order nor the alignment of the data: 40, 0, 0, 0 gives 40. The bytes are made unsigned first
// because shifting a large one by 24 would not fit a signed int.
unsigned int KxBitmap::GetIntelUInt(const unsigned char bytes[4])
{
    return unsigned(bytes[0]) | (unsigned(bytes[1]) << 8) | (unsigned(bytes[2]) << 16) | (unsigned(bytes[3]) << 24);
}

unsigned int KxBitmap::GetIntelUShort(const unsigned char bytes[2])
{
    return unsigned(bytes[0]) | (unsigned(bytes[1]) << 8);
}

bool KxBitmap::operator==(const KxBitmap &other) const
{
    if (width != other.width || height != other.height) {
        return false;
    }
    const size_t n = size_t(width) * size_t(height) * 4;
    // Empty pictures have null pixels, so equality is settled before memcmp is reached.
    return n == 0 || std::memcmp(pixels, other.pixels, n) == 0;
}

bool KxBitmap::operator!=(const KxBitmap &other) const
{
    return !(*this == other);
}

KXRESULT KxBitmap::Copy(const KxBitmap &src, int x, int y)
{
    return Copy(src, 0, 0, x, y, src.width, src.height);
}

// Parts of the region outside either bitmap are skipped, and a region with nothing left still
// returns KXOK. Columns k0 to k1 and rows r0 to r1 are offsets within the region, so one pair
// serves both source and destination.
KXRESULT KxBitmap::Copy(const KxBitmap &src, int srcX, int srcY, int dstX, int dstY, int w, int h)
{
    // Clip the region to both bitmaps, then copy row spans.
    long long k0 = 0, k1 = w, r0 = 0, r1 = h;
    // Narrows lo..hi until offset + lo and offset + hi lie within 0..size. For srcX = -2, w = 10
    // and a source 5 wide, columns 0..10 become 2..7; a destination 4 wide at dstX = 0 then cuts
    // that to 2..4, so source columns 0 and 1 land in columns 2 and 3.
    auto clip = [](long long &lo, long long &hi, long long offset, long long size) {
        if (offset + lo < 0) {
            lo = -offset;
        }
        if (offset + hi > size) {
            hi = size - offset;
        }
    };
    clip(k0, k1, srcX, src.width);
    clip(k0, k1, dstX, width);
    clip(r0, r1, srcY, src.height);
    clip(r0, r1, dstY, height);
    if (k0 >= k1 || r0 >= r1 || &src == this) {
        // Source and destination spans may overlap within one bitmap, which memcpy does not allow,
        // so the source is duplicated, but only when something is left to copy.
        if (&src == this && k0 < k1 && r0 < r1) {
            const KxBitmap copy(src);
            return Copy(copy, srcX, srcY, dstX, dstY, w, h);
        }
        return KXOK;
    }
    for (long long r = r0; r < r1; ++r) {
        std::memcpy(rows[dstY + r] + size_t(dstX + k0) * 4, src.rows[srcY + r] + size_t(srcX + k0) * 4, size_t(k1 - k0) * 4);
    }
    return KXOK;
}

// Flag 1 mirrors the source horizontally, 2 vertically, 4 swaps the axes at the destination and
// 0x80 compares alpha. Mirroring selects the source pixel and swapping places it: a 3 x 2 source
// with flag 4 fills an area 2 wide and 3 high, and its pixel (2, 0) lands at (x, y + 2). Pixels
// falling outside are skipped.
KXRESULT KxBitmap::Transfer(const KxBitmap &src, int x, int y, unsigned int flags)
{
    if (&src == this) {
        const KxBitmap copy(src);
        return Transfer(copy, x, y, flags);
    }
    const bool mirrorX = (flags & 1) != 0, mirrorY = (flags & 2) != 0;
    const bool transpose = (flags & 4) != 0, alphaTest = (flags & 0x80) != 0;
    for (int r = 0; r < src.height; ++r) {
        const int sr = mirrorY ? src.height - 1 - r : r;
        for (int k = 0; k < src.width; ++k) {
            const long long dx = transpose ? (long long)x + r : (long long)x + k;
            const long long dy = transpose ? (long long)y + k : (long long)y + r;
            if (dx < 0 || dx >= width || dy < 0 || dy >= height) {
                continue;
            }
            const int sk = mirrorX ? src.width - 1 - k : k;
            const unsigned char *s = src.rows[sr] + size_t(sk) * 4;
            unsigned char *d = rows[dy] + size_t(dx) * 4;
            // Under the alpha test a pixel is replaced whole when its source alpha is at least the
            // one already there; nothing is blended, and on a tie the source wins.
            if (!alphaTest || s[3] >= d[3]) {
                std::memcpy(d, s, 4);
            }
        }
    }
    return KXOK;
}

// Does no clipping: the whole source must fit at x, y, or rows are indexed out of range.
KXRESULT KxBitmap::InsecureTransfer(const KxBitmap &src, int x, int y)
{
    for (int r = 0; r < src.height; ++r) {
        std::memmove(rows[y + r] + size_t(x) * 4, src.rows[r], size_t(src.width) * 4);
    }
    return KXOK;
}

KxBitmap KxBitmap::CutOut(int x, int y, int w, int h) const
{
    KxBitmap out;
    // The area outside this picture comes out as 0 in all four channels, alpha included.
    KxBitmapTemplate::CutOut(out, x, y, w, h, 0);
    return out;
}

// Enlarging both ways interpolates cell by cell, shrinking both ways averages boxes, and
// anything else takes the nearest sample. An empty source leaves an empty receiver.
KXRESULT KxBitmap::ScaleCopy(int w, int h, const KxBitmap &src)
{
    // PrepareBitmap may free the pixels being read, so scaling a bitmap onto itself needs a copy.
    if (&src == this) {
        const KxBitmap copy(src);
        return ScaleCopy(w, h, copy);
    }
    if (PrepareBitmap(w, h) != KXOK) {
        return KXERR;
    }
    const int sw = src.width, sh = src.height;
    if (width == 0 || height == 0) {
        return KXOK;
    }
    if (sw == 0 || sh == 0) {
        CleanUp();
        return KXOK;
    }
    // Each group of 2 x 2 neighbouring source pixels spans one cell of the target. With sw = 3 and
    // w = 5 the cells cover columns 0..2 and 2..5; each starts where the one before ended and the
    // last ends at w, so no pixel stays unset. A source one pixel wide or high has no cells and
    // goes to the nearest-sample branch.
    if (sw < w && sh < h && 1 < sw && 1 < sh) {
        for (int i = 0; i + 1 < sh; ++i) {
            const int row0 = int((long long)h * i / (sh - 1)), row1 = int((long long)h * (i + 1) / (sh - 1));
            for (int j = 0; j + 1 < sw; ++j) {
                const int col0 = int((long long)w * j / (sw - 1)), col1 = int((long long)w * (j + 1) / (sw - 1));
                const unsigned char *s00 = src.GetRGBAPixelPointer(j, i), *s10 = src.GetRGBAPixelPointer(j + 1, i);
                const unsigned char *s01 = src.GetRGBAPixelPointer(j, i + 1);
                const unsigned char *s11 = src.GetRGBAPixelPointer(j + 1, i + 1);
                for (int row = row0; row < row1 && row < h; ++row) {
                    // The divisors are not zero, since a cell with no rows or columns never enters
                    // these loops.
                    const double v = double(row - row0) / double(row1 - row0);
                    for (int col = col0; col < col1 && col < w; ++col) {
                        const double u = double(col - col0) / double(col1 - col0);
                        unsigned char *d = rows[row] + size_t(col) * 4;
                        for (int c = 0; c < 4; ++c) {
                            const double value = ((1 - u) * s00[c] + u * s10[c]) * (1 - v) + ((1 - u) * s01[c] + u * s11[c]) * v;
                            const int iv = int(value);
                            d[c] = (unsigned char)(iv > 255 ? 255 : iv);
                        }
                    }
                }
            }
        }
    } else if (w < sw && h < sh) {
        // Every target pixel averages its own box of source pixels, and the boxes tile the source:
        // sw = 5 and w = 2 give columns 0..2 and 2..5. Because the target is smaller both ways,
        // each box holds at least one pixel and count cannot be 0.
        for (int y = 0; y < h; ++y) {
            const int r0 = int((long long)sh * y / h), r1 = int((long long)sh * (y + 1) / h);
            for (int x = 0; x < w; ++x) {
                const int c0 = int((long long)sw * x / w), c1 = int((long long)sw * (x + 1) / w);
                unsigned long long sum[4] = {0, 0, 0, 0};
                for (int r = r0; r < r1; ++r) {
                    for (int c = c0; c < c1; ++c) {
                        const unsigned char *s = src.GetRGBAPixelPointer(c, r);
                        for (int k = 0; k < 4; ++k) {
                            sum[k] += s[k];
                        }
                    }
                }
                const unsigned long long count = (unsigned long long)(r1 - r0) * (unsigned long long)(c1 - c0);
                unsigned char *d = rows[y] + size_t(x) * 4;
                for (int k = 0; k < 4; ++k) {
                    const unsigned long long v = sum[k] / count;
                    d[k] = (unsigned char)(v > 255 ? 255 : v);
                }
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            // Maps first to first and last to last: sh = 5 and h = 3 take rows 0, 2 and 4. A
            // target one pixel high would divide by zero, so it takes row 0.
            const int sy = 1 < h ? int((long long)y * (sh - 1) / (h - 1)) : 0;
            for (int x = 0; x < w; ++x) {
                const int sx = 1 < w ? int((long long)x * (sw - 1) / (w - 1)) : 0;
                std::memcpy(rows[y] + size_t(x) * 4, src.GetRGBAPixelPointer(sx, sy), 4);
            }
        }
    }
    return KXOK;
}

// Takes a single source pixel for each target pixel at any ratio, without averaging or
// interpolation.
KXRESULT KxBitmap::ScaleCopyRaw(int w, int h, const KxBitmap &src)
{
    if (&src == this) {
        const KxBitmap copy(src);
        return ScaleCopyRaw(w, h, copy);
    }
    if (PrepareBitmap(w, h) != KXOK) {
        return KXERR;
    }
    if (w <= 0 || h <= 0) {
        return KXOK;
    }
    if (src.width == 0 || src.height == 0) {
        CleanUp();
        return KXOK;
    }
    for (int y = 0; y < h; ++y) {
        const int sy = int((long long)y * src.height / h);
        for (int x = 0; x < w; ++x) {
            // Rounds down over the full width, unlike the end-to-end mapping in ScaleCopy: sw = 4
            // and w = 2 take columns 0 and 2, not 0 and 3.
            const int sx = int((long long)x * src.width / w);
            std::memcpy(rows[y] + size_t(x) * 4, src.GetRGBAPixelPointer(sx, sy), 4);
        }
    }
    return KXOK;
}

// A positive n moves the contents to higher row numbers, a negative n to lower ones, and the rows
// left free get the given colour.
KXRESULT KxBitmap::VerticalScroll(int n, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    const size_t rowBytes = size_t(width) * 4;
    const unsigned char pattern[4] = {r, g, b, a};
    auto fillRow = [&](int y) {
        for (int x = 0; x < width; ++x) {
            std::memcpy(rows[y] + size_t(x) * 4, pattern, 4);
        }
    };
    // Negating in 64 bits keeps the most negative int from overflowing.
    const long long distance = n < 0 ? -(long long)n : n;
    // Nothing of the old contents would remain; this also covers an empty bitmap, where 0 >= 0
    // holds.
    if (distance >= height) {
        for (int y = 0; y < height; ++y) {
            fillRow(y);
        }
        return KXOK;
    }
    const int d = int(distance);
    if (n >= 0) {
        // Works from the last row down so that each row is read before it is overwritten. With
        // height 4 and n = 1, row 3 takes row 2, row 2 takes row 1, row 1 takes row 0, and row 0
        // is filled. The other direction runs the opposite way for the same reason.
        for (int y = height - 1; y >= d; --y) {
            std::memcpy(rows[y], rows[y - d], rowBytes);
        }
        for (int y = 0; y < d; ++y) {
            fillRow(y);
        }
    } else {
        for (int y = 0; y + d < height; ++y) {
            std::memcpy(rows[y], rows[y + d], rowBytes);
        }
        for (int y = height - d; y < height; ++y) {
            fillRow(y);
        }
    }
    return KXOK;
}

// Alpha keeps its value here, while NegateRGBA inverts it too.
void KxBitmap::NegateRGB()
{
    const size_t n = size_t(width) * size_t(height);
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) {
            pixels[4 * i + c] = (unsigned char)(255 - pixels[4 * i + c]);
        }
    }
}

void KxBitmap::NegateRGBA()
{
    const size_t n = size_t(width) * size_t(height) * 4;
    for (size_t i = 0; i < n; ++i) {
        pixels[i] = (unsigned char)(255 - pixels[i]);
    }
}

////////////////////////////////////////////////////////////
// BMP files

namespace {

// Writes little-endian, the counterpart of GetIntelUInt; the casts keep the low 8 bits of each
// shifted value.
void PutIntelUInt(unsigned char *p, unsigned int v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

void PutIntelUShort(unsigned char *p, unsigned int v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

// The 54 bytes of the file and information headers of an uncompressed BMP.
void MakeBmpHeader(unsigned char header[54], int width, int height, int bitCount, unsigned int pixelOffset, unsigned int rowLength)
{
    // Fields not written below stay 0, among them compression (none) and the number of colours
    // used, which LoadBmp takes as a full table for the bit count.
    std::memset(header, 0, 54);
    header[0] = 0x42;
    header[1] = 0x4D;
    PutIntelUInt(header + 2, pixelOffset + rowLength * unsigned(height));
    PutIntelUInt(header + 10, pixelOffset);
    PutIntelUInt(header + 14, 40);
    PutIntelUInt(header + 18, unsigned(width));
    PutIntelUInt(header + 22, unsigned(height));
    PutIntelUShort(header + 26, 1);
    PutIntelUShort(header + 28, unsigned(bitCount));
    PutIntelUInt(header + 38, 2048);
    PutIntelUInt(header + 42, 2048);
}

// Bytes left from the current position to the end of the file, or −1 when the file cannot
// tell (a pipe).
long long BytesLeft(FILE *fp)
{
    const long pos = std::ftell(fp);
    if (pos < 0 || std::fseek(fp, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(fp);
    // The caller goes on reading from where it was, so the position is put back.
    std::fseek(fp, pos, SEEK_SET);
    return end >= pos ? end - pos : -1;
}

}  // namespace

KXRESULT KxBitmap::LoadBmp(const char *path)
{
    FILE *fp = std::fopen(path, "rb");
    if (fp == nullptr) {
        return KXERR;
    }
    // The overload taking a FILE reads from its current position and leaves it open, so closing is
    // done here, whatever the result.
    const KXRESULT res = LoadBmp(fp);
    std::fclose(fp);
    return res;
}

// Reads into a new bitmap and takes it over only when the whole file was read: a damaged
// or truncated file leaves this bitmap as it was. Colour tables larger than the bit count
// allows, colour indices beyond the table and rows the file does not hold are refused.
KXRESULT KxBitmap::LoadBmp(FILE *fp)
{
    if (fp == nullptr) {
        return KXERR;
    }
    unsigned char fileHeader[14], info[40];
    if (std::fread(fileHeader, 1, 14, fp) != 14 || fileHeader[0] != 0x42 || fileHeader[1] != 0x4D) {
        return KXERR;
    }
    if (std::fread(info, 1, 40, fp) != 40) {
        KxPrintf("The BMP file is truncated.\n");
        return KXERR;
    }
    const unsigned int headerSize = GetIntelUInt(info);
    const int w = int(GetIntelUInt(info + 4));
    const int h = int(GetIntelUInt(info + 8));
    const int bitCount = int(GetIntelUShort(info + 14));
    const unsigned int compression = GetIntelUInt(info + 16);
    const unsigned int colorsUsed = GetIntelUInt(info + 32);
    if (headerSize != 40 || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) || compression != 0) {
        KxPrintf("Unknown format\n");
        KxPrintf("NOTE : Compressed BMP format is not supported.\n");
        KxPrintf("  Header Size=%d\n", int(headerSize));
        KxPrintf("  Bit Count=%d\n", bitCount);
        KxPrintf("  Compression=%d\n", int(compression));
        return KXERR;
    }

    unsigned char table[256][4] = {};
    unsigned int nColor = 0;
    if (bitCount != 24) {
        const unsigned int most = 1u << bitCount;
        nColor = colorsUsed == 0 ? most : colorsUsed;
        // Checked before reading, because a larger count would run past the 256 entries of the
        // table.
        if (nColor > most) {
            KxPrintf("The BMP colour table of %u entries exceeds the %d-bit pixels.\n", nColor, bitCount);
            return KXERR;
        }
        if (nColor * 4 != std::fread(table, 1, nColor * 4, fp)) {
            KxPrintf("The BMP file is truncated.\n");
            return KXERR;
        }
    }
    if (w <= 0 || h == 0) {
        CleanUp();
        return KXOK;
    }
    // A negative height stores the top row first.
    const bool topDown = h < 0;
    // Widened before negating: a height of INT_MIN becomes 2147483648 rows, which the size test
    // below then refuses.
    const long long rowsTotal = topDown ? -(long long)h : h;
    // File rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 * 4 = 16 bytes.
    const unsigned long long rowBytes = ((unsigned long long)w * unsigned(bitCount) + 31) / 32 * 4;
    if (rowsTotal > INT_MAX || (unsigned long long)w * (unsigned long long)rowsTotal * 4 > (unsigned long long)INT_MAX) {
        KxPrintf("The BMP picture of %dx%lld pixels is too large.\n", w, rowsTotal);
        return KXERR;
    }
    // Comparing with the real file length before allocating keeps a short file with a large
    // claimed size from costing memory. When the length is unknown, the row reads below still
    // detect the end.
    const long long left = BytesLeft(fp);
    if (0 <= left && (unsigned long long)left < rowBytes * (unsigned long long)rowsTotal) {
        KxPrintf("The BMP file is truncated.\n");
        return KXERR;
    }
    KxBitmap loaded;
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[rowBytes]);
    if (row == nullptr || loaded.PrepareBitmap(w, int(rowsTotal)) != KXOK) {
        KxPrintf("Out of memory for a %dx%lld BMP picture.\n", w, rowsTotal);
        return KXERR;
    }
    // A 1-bit picture with a single table entry has no colour for index 1, so the table is ignored
    // and the bits mean black and white.
    const bool twoTone = bitCount == 1 && nColor == 1;
    for (long long r = 0; r < rowsTotal; ++r) {
        if (rowBytes != std::fread(row.get(), 1, rowBytes, fp)) {
            KxPrintf("The BMP file is truncated.\n");
            return KXERR;
        }
        // Files normally store the bottom line first, which becomes row 0; a top-down file is
        // reversed to get the same order.
        unsigned char *out = loaded.rows[topDown ? rowsTotal - 1 - r : r];
        for (int x = 0; x < w; ++x, out += 4) {
            if (bitCount == 24) {
                const unsigned char *s = row.get() + size_t(x) * 3;
                // BMP stores blue, green, red; the bitmap holds red, green, blue, alpha.
                out[0] = s[2];
                out[1] = s[1];
                out[2] = s[0];
                out[3] = 255;
                continue;
            }
            unsigned int index;
            if (bitCount == 8) {
                index = row[size_t(x)];
            } else if (bitCount == 4) {
                // The left pixel of each pair sits in the high four bits.
                index = ((x & 1) == 0) ? (row[size_t(x) / 2] >> 4) : (row[size_t(x) / 2] & 15);
            } else {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                index = (row[size_t(x) / 8] >> (7 - (x & 7))) & 1;
            }
            if (twoTone) {
                out[0] = out[1] = out[2] = index ? 255 : 0;
                out[3] = 255;
                continue;
            }
            if (index >= nColor) {
                KxPrintf("The BMP colour index %u lies beyond the %u-entry colour table.\n", index, nColor);
                return KXERR;
            }
            out[0] = table[index][2];
            out[1] = table[index][1];
            out[2] = table[index][0];
            out[3] = bitCount == 1 ? table[index][3] : 255;
        }
    }
    *this = std::move(loaded);
    return KXOK;
}

// Writes 24-bit rows starting with row 0, matching the order LoadBmp reads; alpha is not stored
// and loads back as 255. A failed write returns KXERR but leaves the partial file on disk.
KXRESULT KxBitmap::SaveBmp(const char *path) const
{
    FILE *fp = std::fopen(path, "wb");
    if (fp == nullptr) {
        return KXERR;
    }
    const unsigned int rowLength = width == 0 ? 4 : (unsigned(width) * 3 + 3) / 4 * 4;
    unsigned char header[54];
    MakeBmpHeader(header, width, height, 24, 54, rowLength);
    bool ok = std::fwrite(header, 1, 54, fp) == 54;
    // The row starts zeroed and the loop fills only width * 3 bytes, so the padding is written as
    // 0 every time.
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[rowLength]());
    ok = ok && row != nullptr;
    for (int y = 0; ok && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char *p = rows[y] + size_t(x) * 4;
            row[size_t(x) * 3] = p[2];
            row[size_t(x) * 3 + 1] = p[1];
            row[size_t(x) * 3 + 2] = p[0];
        }
        ok = rowLength == std::fwrite(row.get(), 1, rowLength, fp);
    }
    // fclose stands first in the condition so that it runs even after an earlier failure; it can
    // also report buffered data that could not be written.
    ok = (std::fclose(fp) == 0) && ok;
    return ok ? KXOK : KXERR;
}

// A pixel becomes white when at least one of its colour channels reaches the threshold, so 0 makes
// everything white and 256 everything black. Alpha plays no part.
KXRESULT KxBitmap::SaveBlackAndWhiteBmp(const char *path, int threshold, KXBOOL negate) const
{
    FILE *fp = std::fopen(path, "wb");
    if (fp == nullptr) {
        return KXERR;
    }
    const unsigned int rowLength = width == 0 ? 4 : (unsigned(width) + 31) / 32 * 4;
    unsigned char header[62];
    MakeBmpHeader(header, width, height, 1, 62, rowLength);
    // Index 0 is black and index 1 white. The table's 8 bytes follow the 54 header bytes, which is
    // why the pixels start at 62.
    static const unsigned char colorMap[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    std::memcpy(header + 54, colorMap, 8);
    bool ok = std::fwrite(header, 1, 62, fp) == 62;
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[rowLength]);
    ok = ok && row != nullptr;
    for (int y = 0; ok && y < height; ++y) {
        // Pixels only set bits, so the bits of the row before must be cleared first.
        std::memset(row.get(), 0, rowLength);
        for (int x = 0; x < width; ++x) {
            const unsigned char *p = rows[y] + size_t(x) * 4;
            if (p[0] >= threshold || p[1] >= threshold || p[2] >= threshold) {
                row[size_t(x) / 8] = (unsigned char)(row[size_t(x) / 8] | (1 << (7 - (x % 8))));
            }
        }
        // Inverts whole bytes, so the padding bits at the end of the row are flipped along with
        // the pixels.
        if (negate == KXTRUE) {
            for (unsigned int i = 0; i < rowLength; ++i) {
                row[i] = (unsigned char)~row[i];
            }
        }
        ok = rowLength == std::fwrite(row.get(), 1, rowLength, fp);
    }
    ok = (std::fclose(fp) == 0) && ok;
    return ok ? KXOK : KXERR;
}
