#include "image/kxrawpngdecoder.h"

#include <climits>
#include <cstring>
#include <new>

#include "base/kxprintf.h"

namespace {

// Most bytes that deflate data can inflate to per compressed byte: a 1-bit length code and
// a 1-bit distance code per copy of 258 bytes.
constexpr uint64_t maxInflateRatio = 1032;

KXBOOL IsSupported(int colorType, int bitDepth)
{
    switch (colorType) {
    case 0:
        return (1 == bitDepth || 8 == bitDepth) ? KXTRUE : KXFALSE;
    case 2:
        return (8 == bitDepth || 16 == bitDepth) ? KXTRUE : KXFALSE;
    case 3:
        return (1 == bitDepth || 2 == bitDepth || 4 == bitDepth || 8 == bitDepth) ? KXTRUE : KXFALSE;
    case 4:
    case 6:
        return 8 == bitDepth ? KXTRUE : KXFALSE;
    default:
        return KXFALSE;
    }
}

inline unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) {
        return (unsigned char)a;
    }
    return (unsigned char)(pb <= pc ? b : c);
}

// Undoes the filter of one whole line in place; prev is the reconstructed line above, or
// null on the first line of a pass.
template <int BPP>
void UnfilterLine(int type, size_t n, unsigned char *cur, const unsigned char *prev)
{
    switch (type) {
    case 1:
        for (size_t i = BPP; i < n; ++i) {
            cur[i] = (unsigned char)(cur[i] + cur[i - BPP]);
        }
        break;
    case 2:
        if (nullptr != prev) {
            for (size_t i = 0; i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + prev[i]);
            }
        }
        break;
    case 3:
        if (nullptr != prev) {
            for (size_t i = 0; i < BPP && i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + (prev[i] >> 1));
            }
            for (size_t i = BPP; i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + ((cur[i - BPP] + prev[i]) >> 1));
            }
        } else {
            for (size_t i = BPP; i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + (cur[i - BPP] >> 1));
            }
        }
        break;
    case 4:
        if (nullptr != prev) {
            for (size_t i = 0; i < BPP && i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + prev[i]);
            }
            for (size_t i = BPP; i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + Paeth(cur[i - BPP], prev[i], prev[i - BPP]));
            }
        } else {
            for (size_t i = BPP; i < n; ++i) {
                cur[i] = (unsigned char)(cur[i] + cur[i - BPP]);
            }
        }
        break;
    default:
        break;
    }
}

void UnfilterLineAnyBpp(int bpp, int type, size_t n, unsigned char *cur, const unsigned char *prev)
{
    switch (bpp) {
    case 1:
        UnfilterLine<1>(type, n, cur, prev);
        break;
    case 2:
        UnfilterLine<2>(type, n, cur, prev);
        break;
    case 3:
        UnfilterLine<3>(type, n, cur, prev);
        break;
    case 4:
        UnfilterLine<4>(type, n, cur, prev);
        break;
    default:
        UnfilterLine<6>(type, n, cur, prev);
        break;
    }
}

}  // namespace

KxRawPngDecoder::~KxRawPngDecoder()
{
    if (1 == autoDeleteRgbaBuffer) {
        delete[] rgba;
    }
    delete[] lineBuf;
}

// The checks before anything is allocated: a kind this decoder converts, a palette for a
// palette picture, a positive size whose RGBA buffer fits in 2^31 − 1 bytes, and enough
// compressed data to hold the picture's scan lines at all.
KXRESULT KxRawPngDecoder::CheckPicture() const
{
    if (KXTRUE != IsSupported(hdr.colorType, hdr.bitDepth)) {
        KxPrintf("Unsupported colorType-bitDepth combination.\n");
        KxPrintf("  Color type=%d\n", hdr.colorType);
        KxPrintf("  Bit deptch=%d\n", hdr.bitDepth);
        return KXERR;
    }
    if (0 != hdr.interlaceMethod && 1 != hdr.interlaceMethod) {
        KxPrintf("Unsupported interlace method.\n");
        return KXERR;
    }
    if (hdr.width <= 0 || hdr.height <= 0) {
        KxPrintf("Invalid picture size %dx%d.\n", hdr.width, hdr.height);
        return KXERR;
    }
    if (uint64_t(hdr.width) * uint64_t(hdr.height) * 4 > uint64_t(INT_MAX)) {
        KxPrintf("The picture of %dx%d pixels is too large.\n", hdr.width, hdr.height);
        return KXERR;
    }
    if (3 == hdr.colorType && 0 == plt.nEntry) {
        KxPrintf("The palette picture has no PLTE chunk.\n");
        return KXERR;
    }
    if (hdr.GetFilteredSize() > maxInflateRatio * uint64_t(GetCompressedLength())) {
        KxPrintf("The image data are too short for a %dx%d picture.\n", hdr.width, hdr.height);
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxRawPngDecoder::PrepareOutput()
{
    if (KXOK != CheckPicture()) {
        return KXERR;
    }
    const size_t pixelBytes = size_t(hdr.width) * size_t(hdr.height) * 4;
    const size_t longestLine = size_t(hdr.GetLineBytes(hdr.width));
    unsigned char *newRgba = new (std::nothrow) unsigned char[pixelBytes];
    unsigned char *newLineBuf = new (std::nothrow) unsigned char[2 * longestLine];
    if (nullptr == newRgba || nullptr == newLineBuf) {
        delete[] newRgba;
        delete[] newLineBuf;
        KxPrintf("Out of memory for a %dx%d picture.\n", hdr.width, hdr.height);
        return KXERR;
    }
    if (1 == autoDeleteRgbaBuffer) {
        delete[] rgba;
    }
    rgba = newRgba;
    autoDeleteRgbaBuffer = 1;
    width = hdr.width;
    height = hdr.height;
    delete[] lineBuf;
    lineBuf = newLineBuf;
    curLine = lineBuf;
    prvLine = lineBuf + longestLine;

    bytesPerPixel = hdr.GetBytesPerPixelForFilter();
    passes = hdr.GetNumPass();
    pass = 0;
    started = KXFALSE;
    filterType = 0;
    BuildPixelTable();
    BeginPass();
    return KXOK;
}

// Colours of the grey levels and palette indices, alpha included.
void KxRawPngDecoder::BuildPixelTable()
{
    std::memset(lookup, 0, sizeof(lookup));
    if (3 == hdr.colorType) {
        // An index beyond the palette stays transparent black.
        for (int i = 0; i < plt.nEntry; ++i) {
            lookup[i][0] = plt.entry[3 * i];
            lookup[i][1] = plt.entry[3 * i + 1];
            lookup[i][2] = plt.entry[3 * i + 2];
            lookup[i][3] = trns.paletteAlpha[i];
        }
    } else if (0 == hdr.colorType) {
        const int levels = 1 << hdr.bitDepth;
        for (int v = 0; v < levels; ++v) {
            const unsigned char grey = (unsigned char)(v * 255 / (levels - 1));
            const bool transparent = uint32_t(v) == trns.col[0] || uint32_t(v) == trns.col[1] ||
                uint32_t(v) == trns.col[2];
            lookup[v][0] = lookup[v][1] = lookup[v][2] = grey;
            lookup[v][3] = transparent ? 0 : 255;
        }
    }
}

// Moves to the next pass that holds pixels (the current one when it does).
void KxRawPngDecoder::BeginPass()
{
    while (pass < passes) {
        layout = hdr.GetPass(pass);
        if (KXTRUE != layout.IsEmpty()) {
            break;
        }
        ++pass;
    }
    x = -1;
    y = 0;
    lineBytes = int(hdr.GetLineBytes(layout.pixelsPerLine));
}

void KxRawPngDecoder::ShiftTwoLineBuf()
{
    if (nullptr != lineBuf) {
        unsigned char *swap = curLine;
        curLine = prvLine;
        prvLine = swap;
    }
}

void KxRawPngDecoder::Flip()
{
    if (nullptr == rgba) {
        return;
    }
    const size_t rowBytes = size_t(width) * 4;
    for (int i = 0; i < height / 2; ++i) {
        unsigned char *a = rgba + size_t(i) * rowBytes;
        unsigned char *b = rgba + size_t(height - 1 - i) * rowBytes;
        for (size_t k = 0; k < rowBytes; ++k) {
            const unsigned char t = a[k];
            a[k] = b[k];
            b[k] = t;
        }
    }
}

void KxRawPngDecoder::UnfilterByte(int index)
{
    const int left = index >= bytesPerPixel ? curLine[index - bytesPerPixel] : 0;
    const int up = y > 0 ? prvLine[index] : 0;
    const int upLeft = (index >= bytesPerPixel && y > 0) ? prvLine[index - bytesPerPixel] : 0;
    int add = 0;
    switch (filterType) {
    case 1:
        add = left;
        break;
    case 2:
        add = up;
        break;
    case 3:
        add = (left + up) / 2;
        break;
    case 4:
        add = Paeth(left, up, upLeft);
        break;
    default:
        break;
    }
    curLine[index] = (unsigned char)(curLine[index] + add);
}

// Converts count pixels of line `line` of the current pass, from pixel firstX on, to RGBA at
// their places in the picture. samples points at the byte that holds pixel firstX; below 8
// bits per sample firstX is the first pixel of that byte.
void KxRawPngDecoder::ConvertRun(const unsigned char *samples, int firstX, int count, int line)
{
    const size_t row = size_t(layout.rowStart) + size_t(line) * size_t(layout.rowStep);
    unsigned char *dst =
        rgba + (row * size_t(width) + size_t(layout.colStart) + size_t(firstX) * size_t(layout.colStep)) * 4;
    const size_t step = size_t(layout.colStep) * 4;
    const int depth = hdr.bitDepth;

    switch (hdr.colorType) {
    case 0:
    case 3:
        if (depth < 8) {
            const int mask = (1 << depth) - 1;
            const bool warn = 3 == hdr.colorType && 1 == depth && plt.nEntry < 2;
            for (int k = 0; k < count; ++k, dst += step) {
                const int bit = k * depth;
                const int index = (samples[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
                if (warn && index >= plt.nEntry) {
                    KxPrintf("Not enough palette entry! (%d)\n", plt.nEntry);
                }
                std::memcpy(dst, lookup[index], 4);
            }
        } else {
            for (int k = 0; k < count; ++k, dst += step) {
                std::memcpy(dst, lookup[samples[k]], 4);
            }
        }
        break;
    case 2:
        if (8 == depth) {
            const uint32_t tr = trns.col[0], tg = trns.col[1], tb = trns.col[2];
            for (int k = 0; k < count; ++k, dst += step, samples += 3) {
                dst[0] = samples[0];
                dst[1] = samples[1];
                dst[2] = samples[2];
                dst[3] = (samples[0] == tr && samples[1] == tg && samples[2] == tb) ? 0 : 255;
            }
        } else {
            for (int k = 0; k < count; ++k, dst += step, samples += 6) {
                const uint32_t r = (uint32_t(samples[0]) << 8) | samples[1];
                const uint32_t g = (uint32_t(samples[2]) << 8) | samples[3];
                const uint32_t b = (uint32_t(samples[4]) << 8) | samples[5];
                dst[0] = samples[0];
                dst[1] = samples[2];
                dst[2] = samples[4];
                dst[3] = (r == trns.col[0] && g == trns.col[1] && b == trns.col[2]) ? 0 : 255;
            }
        }
        break;
    case 4:
        for (int k = 0; k < count; ++k, dst += step, samples += 2) {
            dst[0] = dst[1] = dst[2] = samples[0];
            dst[3] = samples[1];
        }
        break;
    default:
        if (4 == step) {
            std::memcpy(dst, samples, size_t(count) * 4);
        } else {
            for (int k = 0; k < count; ++k, dst += step, samples += 4) {
                std::memcpy(dst, samples, 4);
            }
        }
        break;
    }
}

// Takes one inflated byte: the filter type at the start of a line, else a byte of the
// line, which is reconstructed and converted as soon as its pixel is complete.
KXRESULT KxRawPngDecoder::Output(unsigned char byte)
{
    if (pass >= passes) {
        return KXERR;
    }
    started = KXTRUE;
    if (-1 == x) {
        filterType = byte;
        x = 0;
        lineByteIndex = 0;
        pixelByteCount = 0;
        return KXOK;
    }
    if (hdr.bitDepth < 8) {
        curLine[lineByteIndex] = byte;
        UnfilterByte(lineByteIndex);
        const int perByte = 8 / hdr.bitDepth;
        const int count = perByte < layout.pixelsPerLine - x ? perByte : layout.pixelsPerLine - x;
        ConvertRun(curLine + lineByteIndex, x, count, y);
        x += count;
        ++lineByteIndex;
    } else {
        curLine[lineByteIndex + pixelByteCount] = byte;
        if (++pixelByteCount < bytesPerPixel) {
            return KXOK;
        }
        for (int i = 0; i < bytesPerPixel; ++i) {
            UnfilterByte(lineByteIndex + i);
        }
        ConvertRun(curLine + lineByteIndex, x, 1, y);
        ++x;
        lineByteIndex += bytesPerPixel;
        pixelByteCount = 0;
    }
    if (x >= layout.pixelsPerLine) {
        ++y;
        x = -1;
        ShiftTwoLineBuf();
        if (y >= layout.lines) {
            ++pass;
            BeginPass();
            if (1 == verboseMode && pass < passes) {
                KxPrintf("Interlace Pass %d\n", pass + 1);
            }
        }
    }
    return KXOK;
}

// The whole inflated stream at once: each line is unfiltered in place (the line above is
// the one just reconstructed in the same block) and converted. Anything but the complete
// stream of a fresh picture goes byte by byte.
KXRESULT KxRawPngDecoder::OutputScanLines(size_t length, unsigned char *bytes)
{
    if (KXTRUE == started || pass >= passes || length != hdr.GetFilteredSize()) {
        return KxGenericPngDecoder::OutputScanLines(length, bytes);
    }
    started = KXTRUE;
    unsigned char *p = bytes;
    while (pass < passes) {
        const size_t n = size_t(lineBytes);
        const unsigned char *prev = nullptr;
        for (int line = 0; line < layout.lines; ++line) {
            const int type = p[0];
            unsigned char *cur = p + 1;
            UnfilterLineAnyBpp(bytesPerPixel, type, n, cur, prev);
            ConvertRun(cur, 0, layout.pixelsPerLine, line);
            prev = cur;
            p += 1 + n;
        }
        ++pass;
        BeginPass();
    }
    return KXOK;
}

KXRESULT KxRawPngDecoder::EndOutput()
{
    if (1 == verboseMode) {
        KxPrintf("Final Position (%d,%d)\n", x, y);
    }
    if (pass < passes) {
        KxPrintf("The image data end before the picture is complete.\n");
        return KXERR;
    }
    return KXOK;
}
