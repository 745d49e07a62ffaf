#include "image/kxrawpngdecoder.h"

#include <climits>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/kxprintf.h"

namespace {

// Most bytes that deflate data can inflate to per compressed byte: a 1-bit length code and
// a 1-bit distance code per copy of 258 bytes.
constexpr uint64_t maxInflateRatio = 1032;

// The 32-bit word whose bytes in memory are the RGBA pixel grey, grey, grey, alpha.
constexpr uint32_t GreyAlphaWord(uint32_t grey, uint32_t alpha)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return grey * 0x01010100u | alpha;
#else
    return grey * 0x010101u | alpha << 24;
#endif
}

// An RGBA pixel's alpha of 255 in the word that holds the pixel.
constexpr uint32_t opaqueAlphaOfWord = GreyAlphaWord(0, 255);

// Pixels of depth bits (1, 2 or 4), packed from the high bits of each byte, to RGBA at dst,
// step bytes apart: each byte gives 8 / depth pixels at once, a byte whose pixels all
// share one index (all bits clear or all set) one colour repeated. The fast form of the
// pixel-by-pixel conversion of ConvertRun, for whole lines.
template <int depth>
void ConvertPackedLine(unsigned char *dst, size_t step, const unsigned char *samples, int count, const unsigned char lookup[][4])
{
    constexpr int perByte = 8 / depth;
    constexpr unsigned int mask = (1u << depth) - 1;
    int k = 0;
    for (; k + perByte <= count; k += perByte, ++samples) {
        const unsigned int byte = *samples;
        if (byte == 0 || byte == 0xFF) {
            uint32_t pixel;
            std::memcpy(&pixel, lookup[byte & mask], 4);
            for (int j = 0; j < perByte; ++j, dst += step) {
                std::memcpy(dst, &pixel, 4);
            }
        } else {
            for (int j = 0; j < perByte; ++j, dst += step) {
                std::memcpy(dst, lookup[(byte >> (8 - depth - j * depth)) & mask], 4);
            }
        }
    }
    for (int j = 0; k < count; ++k, ++j, dst += step) {
        std::memcpy(dst, lookup[(*samples >> (8 - depth - j * depth)) & mask], 4);
    }
}

KXBOOL IsSupported(int colorType, int bitDepth)
{
    switch (colorType) {
    case 0:
        return (bitDepth == 1 || bitDepth == 8) ? KXTRUE : KXFALSE;
    case 2:
        return (bitDepth == 8 || bitDepth == 16) ? KXTRUE : KXFALSE;
    case 3:
        return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) ? KXTRUE : KXFALSE;
    case 4:
    case 6:
        return bitDepth == 8 ? KXTRUE : KXFALSE;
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

// Undoes the filter of one whole line: src holds the filtered bytes, dst receives the
// reconstructed ones (src may be dst); prev is the reconstructed line above, or null on the
// first line of a pass.
template <int BPP>
void UnfilterLine(int type, size_t n, const unsigned char *src, unsigned char *dst, const unsigned char *prev)
{
    const size_t head = BPP < n ? BPP : n;
    switch (type) {
    case 1:
        for (size_t i = 0; i < head; ++i) {
            dst[i] = src[i];
        }
        for (size_t i = BPP; i < n; ++i) {
            dst[i] = (unsigned char)(src[i] + dst[i - BPP]);
        }
        break;
    case 2:
        if (prev != nullptr) {
            for (size_t i = 0; i < n; ++i) {
                dst[i] = (unsigned char)(src[i] + prev[i]);
            }
        } else if (dst != src) {
            std::memcpy(dst, src, n);
        }
        break;
    case 3:
        if (prev != nullptr) {
            for (size_t i = 0; i < head; ++i) {
                dst[i] = (unsigned char)(src[i] + (prev[i] >> 1));
            }
            for (size_t i = BPP; i < n; ++i) {
                dst[i] = (unsigned char)(src[i] + ((dst[i - BPP] + prev[i]) >> 1));
            }
        } else {
            for (size_t i = 0; i < head; ++i) {
                dst[i] = src[i];
            }
            for (size_t i = BPP; i < n; ++i) {
                dst[i] = (unsigned char)(src[i] + (dst[i - BPP] >> 1));
            }
        }
        break;
    case 4:
        if (prev != nullptr) {
            for (size_t i = 0; i < head; ++i) {
                dst[i] = (unsigned char)(src[i] + prev[i]);
            }
            for (size_t i = BPP; i < n; ++i) {
                dst[i] = (unsigned char)(src[i] + Paeth(dst[i - BPP], prev[i], prev[i - BPP]));
            }
        } else {
            for (size_t i = 0; i < head; ++i) {
                dst[i] = src[i];
            }
            for (size_t i = BPP; i < n; ++i) {
                dst[i] = (unsigned char)(src[i] + dst[i - BPP]);
            }
        }
        break;
    default:
        if (dst != src) {
            std::memcpy(dst, src, n);
        }
        break;
    }
}

#if defined(__SSE2__)
// Sub, Average and Paeth for pixels of up to 8 bytes, one pixel per step in 16-bit lanes:
// branch-free, where the byte loop's Paeth choice is a branch that noisy pictures mispredict.
// The left and upper-left pixels start as 0, as the first pixel of a line needs.
// The BPP bytes at p, first byte lowest, assembled in a register: copying them into a
// buffer for one wider load would stall that load on the narrower stores before it.
template <int BPP>
inline uint64_t PixelBytes(const unsigned char *p)
{
    if constexpr (BPP >= 4) {
        uint32_t low;
        std::memcpy(&low, p, 4);
        return low | (PixelBytes<BPP - 4>(p + 4) << 32);
    } else if constexpr (BPP >= 2) {
        uint16_t low;
        std::memcpy(&low, p, 2);
        return low | (PixelBytes<BPP - 2>(p + 2) << 16);
    } else if constexpr (BPP == 1) {
        return p[0];
    } else {
        return 0;
    }
}

// Pixels of 3 and 6 bytes move as 4 and 8 bytes where the line has them: the bytes past
// the pixel ride along in lanes of their own, which no lane of the pixel ever reads.
template <int BPP>
constexpr size_t wideBytes = BPP == 3   ? 4
                             : BPP == 6 ? 8
                                        : BPP;

template <int BPP>
inline __m128i LoadPixel(const unsigned char *p)
{
    return _mm_unpacklo_epi8(_mm_set_epi64x(0, (long long)PixelBytes<BPP>(p)), _mm_setzero_si128());
}

template <int BPP>
inline __m128i LoadWide(const unsigned char *p)
{
    return LoadPixel<wideBytes<BPP>>(p);
}

template <size_t N>
inline void StoreBytes(unsigned char *p, __m128i x)
{
    const __m128i packed = _mm_packus_epi16(_mm_and_si128(x, _mm_set1_epi16(0xFF)), _mm_setzero_si128());
    if constexpr (N == 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), packed);
    } else if constexpr (N == 4) {
        const uint32_t v = uint32_t(_mm_cvtsi128_si32(packed));
        std::memcpy(p, &v, 4);
    } else {
        unsigned char v[8];
        _mm_storel_epi64(reinterpret_cast<__m128i *>(v), packed);
        std::memcpy(p, v, N);
    }
}

inline __m128i Abs16(__m128i x)
{
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// One pixel of filter TYPE (1 Sub, 3 Average, 4 Paeth) from its filtered bytes x, the
// reconstructed pixel a to its left, b above it and c above a.
template <int TYPE>
inline __m128i ReconstructPixel(__m128i x, __m128i a, __m128i b, __m128i c)
{
    if constexpr (TYPE == 1) {
        x = _mm_add_epi16(x, a);
    } else if constexpr (TYPE == 3) {
        x = _mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1));
    } else {
        const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
        const __m128i pa = Abs16(bc), pb = Abs16(ac), pc = Abs16(_mm_add_epi16(bc, ac));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        x = _mm_add_epi16(x, Select(notA, Select(notB, c, b), a));
    }
    return _mm_and_si128(x, _mm_set1_epi16(0xFF));
}

// Reconstructs a line of n bytes, a multiple of BPP, with a line above unless TYPE is Sub.
// src may be dst: with wide stores, each pixel's filtered bytes are loaded before the pixel
// to its left is stored, since the store reaches into them.
template <int BPP, int TYPE>
void UnfilterPixelsSse2(size_t n, const unsigned char *src, unsigned char *dst, const unsigned char *prev)
{
    constexpr size_t wide = wideBytes<BPP>;
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    size_t i = 0;
    if constexpr (wide == BPP) {
        for (; i < n; i += BPP) {
            const __m128i b = TYPE == 1 ? zero : LoadPixel<BPP>(prev + i);
            a = ReconstructPixel<TYPE>(LoadPixel<BPP>(src + i), a, b, c);
            StoreBytes<BPP>(dst + i, a);
            c = b;
        }
        return;
    }
    __m128i x = wide <= n ? LoadWide<BPP>(src) : LoadPixel<BPP>(src);
    // While the next pixel also has its wide bytes within the line.
    for (; i + BPP + wide <= n; i += BPP) {
        const __m128i b = TYPE == 1 ? zero : LoadWide<BPP>(prev + i);
        const __m128i next = LoadWide<BPP>(src + i + BPP);
        a = ReconstructPixel<TYPE>(x, a, b, c);
        StoreBytes<wide>(dst + i, a);
        c = b;
        x = next;
    }
    for (; i < n; i += BPP) {
        const bool wideHere = i + wide <= n;
        const __m128i b = TYPE == 1 ? zero : wideHere ? LoadWide<BPP>(prev + i) : LoadPixel<BPP>(prev + i);
        const __m128i next = i + BPP < n ? LoadPixel<BPP>(src + i + BPP) : zero;
        a = ReconstructPixel<TYPE>(x, a, b, c);
        StoreBytes<BPP>(dst + i, a);
        c = b;
        x = next;
    }
}

// KXOK when it handled the line: Paeth with a line above, and for pixels of 3 bytes and
// more also Sub, and Average with a line above (for 1 and 2 bytes the byte loop does those
// faster).
template <int BPP>
KXRESULT UnfilterLineSse2(int type, size_t n, const unsigned char *src, unsigned char *dst, const unsigned char *prev)
{
    if (n == 0 || n % BPP != 0) {
        return KXERR;
    }
    if (type == 4 && prev != nullptr) {
        UnfilterPixelsSse2<BPP, 4>(n, src, dst, prev);
    } else if (BPP >= 3 && type == 1) {
        UnfilterPixelsSse2<BPP, 1>(n, src, dst, prev);
    } else if (BPP >= 3 && type == 3 && prev != nullptr) {
        UnfilterPixelsSse2<BPP, 3>(n, src, dst, prev);
    } else {
        return KXERR;
    }
    return KXOK;
}
#endif

template <int BPP>
void UnfilterLineFast(int type, size_t n, const unsigned char *src, unsigned char *dst, const unsigned char *prev)
{
#if defined(__SSE2__)
    if (UnfilterLineSse2<BPP>(type, n, src, dst, prev) == KXOK) {
        return;
    }
#endif
    UnfilterLine<BPP>(type, n, src, dst, prev);
}

void UnfilterLineAnyBpp(int bpp, int type, size_t n, const unsigned char *src, unsigned char *dst, const unsigned char *prev)
{
    switch (bpp) {
    case 1:
        UnfilterLineFast<1>(type, n, src, dst, prev);
        break;
    case 2:
        UnfilterLineFast<2>(type, n, src, dst, prev);
        break;
    case 3:
        UnfilterLineFast<3>(type, n, src, dst, prev);
        break;
    case 4:
        UnfilterLineFast<4>(type, n, src, dst, prev);
        break;
    default:
        UnfilterLineFast<6>(type, n, src, dst, prev);
        break;
    }
}

}  // namespace

KxRawPngDecoder::~KxRawPngDecoder()
{
    if (autoDeleteRgbaBuffer == 1) {
        delete[] rgba;
    }
    delete[] lineBuf;
}

// The checks before anything is allocated: a kind this decoder converts, a palette for a
// palette picture, a positive size whose RGBA buffer fits in 2^31 − 1 bytes, and enough
// compressed data to hold the picture's scan lines at all.
KXRESULT KxRawPngDecoder::CheckPicture() const
{
    if (IsSupported(hdr.colorType, hdr.bitDepth) != KXTRUE) {
        KxPrintf("Unsupported colorType-bitDepth combination.\n");
        KxPrintf("  Color type=%d\n", hdr.colorType);
        KxPrintf("  Bit deptch=%d\n", hdr.bitDepth);
        return KXERR;
    }
    if (hdr.interlaceMethod != 0 && hdr.interlaceMethod != 1) {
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
    if (hdr.colorType == 3 && plt.nEntry == 0) {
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
    if (CheckPicture() != KXOK) {
        return KXERR;
    }
    const size_t pixelBytes = size_t(hdr.width) * size_t(hdr.height) * 4;
    const size_t longestLine = size_t(hdr.GetLineBytes(hdr.width));
    unsigned char *newRgba = new (std::nothrow) unsigned char[pixelBytes];
    unsigned char *newLineBuf = new (std::nothrow) unsigned char[2 * longestLine];
    if (newRgba == nullptr || newLineBuf == nullptr) {
        delete[] newRgba;
        delete[] newLineBuf;
        KxPrintf("Out of memory for a %dx%d picture.\n", hdr.width, hdr.height);
        return KXERR;
    }
    if (autoDeleteRgbaBuffer == 1) {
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
    wholeLine = KXFALSE;
    filterType = 0;
    BuildPixelTable();
    BeginPass();
    return KXOK;
}

// Colours of the grey levels and palette indices, alpha included.
void KxRawPngDecoder::BuildPixelTable()
{
    std::memset(lookup, 0, sizeof(lookup));
    if (hdr.colorType == 3) {
        // An index beyond the palette stays transparent black.
        for (int i = 0; i < plt.nEntry; ++i) {
            lookup[i][0] = plt.entry[3 * i];
            lookup[i][1] = plt.entry[3 * i + 1];
            lookup[i][2] = plt.entry[3 * i + 2];
            lookup[i][3] = trns.paletteAlpha[i];
        }
    } else if (hdr.colorType == 0) {
        const int levels = 1 << hdr.bitDepth;
        for (int v = 0; v < levels; ++v) {
            const unsigned char grey = (unsigned char)(v * 255 / (levels - 1));
            const bool transparent = uint32_t(v) == trns.col[0] || uint32_t(v) == trns.col[1] || uint32_t(v) == trns.col[2];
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
        if (layout.IsEmpty() != KXTRUE) {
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
    if (lineBuf != nullptr) {
        unsigned char *swap = curLine;
        curLine = prvLine;
        prvLine = swap;
    }
}

void KxRawPngDecoder::Flip()
{
    if (rgba == nullptr) {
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
    unsigned char *dst = rgba + (row * size_t(width) + size_t(layout.colStart) + size_t(firstX) * size_t(layout.colStep)) * 4;
    const size_t step = size_t(layout.colStep) * 4;
    const int depth = hdr.bitDepth;

    switch (hdr.colorType) {
    case 0:
    case 3:
        if (depth < 8) {
            const int mask = (1 << depth) - 1;
            const bool warn = WarnsOfMissingPaletteEntry();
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
        if (depth == 8 && (trns.col[0] > 255 || trns.col[1] > 255 || trns.col[2] > 255)) {
            // No 8-bit colour can match: every pixel is opaque. Four bytes move at once while
            // another pixel follows, whose first byte gives way to the alpha.
            int k = 0;
            for (; k + 1 < count; ++k, dst += step, samples += 3) {
                uint32_t pixel;
                std::memcpy(&pixel, samples, 4);
                pixel |= opaqueAlphaOfWord;
                std::memcpy(dst, &pixel, 4);
            }
            for (; k < count; ++k, dst += step, samples += 3) {
                dst[0] = samples[0];
                dst[1] = samples[1];
                dst[2] = samples[2];
                dst[3] = 255;
            }
        } else if (depth == 8) {
            const uint32_t tr = trns.col[0], tg = trns.col[1], tb = trns.col[2];
            for (int k = 0; k < count; ++k, dst += step, samples += 3) {
                dst[0] = samples[0];
                dst[1] = samples[1];
                dst[2] = samples[2];
                dst[3] = (samples[0] == tr && samples[1] == tg && samples[2] == tb) ? 0 : 255;
            }
        } else if (trns.col[0] > 65535 || trns.col[1] > 65535 || trns.col[2] > 65535) {
            // No 16-bit colour can match: every pixel is opaque.
            for (int k = 0; k < count; ++k, dst += step, samples += 6) {
                dst[0] = samples[0];
                dst[1] = samples[2];
                dst[2] = samples[4];
                dst[3] = 255;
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
            const uint32_t pixel = GreyAlphaWord(samples[0], samples[1]);
            std::memcpy(dst, &pixel, 4);
        }
        break;
    default:
        if (step == 4) {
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
    if (wholeLine == KXTRUE) {
        return KxRawPngDecoder::OutputScanLines(1, &byte);
    }
    if (x == -1) {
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
        EndLine();
    }
    return KXOK;
}

// After the last pixel of a line: the next line, or the next pass that holds pixels.
void KxRawPngDecoder::EndLine()
{
    ++y;
    x = -1;
    wholeLine = KXFALSE;
    ShiftTwoLineBuf();
    if (y >= layout.lines) {
        ++pass;
        BeginPass();
        if (verboseMode == 1 && pass < passes) {
            KxPrintf("Interlace Pass %d\n", pass + 1);
        }
    }
}

// A 1-bit palette of fewer than two entries: each pixel of the missing index is reported.
bool KxRawPngDecoder::WarnsOfMissingPaletteEntry() const
{
    return hdr.colorType == 3 && hdr.bitDepth == 1 && plt.nEntry < 2;
}

// Converts the whole line `line` of the current pass, held in curLine: pixels of fewer than
// 8 bits a byte at a time unless a pixel may need its report, others pixel by pixel.
void KxRawPngDecoder::ConvertLine(int line)
{
    const int depth = hdr.bitDepth;
    if (depth >= 8 || WarnsOfMissingPaletteEntry()) {
        ConvertRun(curLine, 0, layout.pixelsPerLine, line);
        return;
    }
    const size_t row = size_t(layout.rowStart) + size_t(line) * size_t(layout.rowStep);
    unsigned char *dst = rgba + (row * size_t(width) + size_t(layout.colStart)) * 4;
    const size_t step = size_t(layout.colStep) * 4;
    switch (depth) {
    case 1:
        ConvertPackedLine<1>(dst, step, curLine, layout.pixelsPerLine, lookup);
        break;
    case 2:
        ConvertPackedLine<2>(dst, step, curLine, layout.pixelsPerLine, lookup);
        break;
    default:
        ConvertPackedLine<4>(dst, step, curLine, layout.pixelsPerLine, lookup);
        break;
    }
}

// Gathers the bytes into whole lines: each complete line is unfiltered at once against the
// line above and converted. A line begun byte by byte is finished byte by byte.
KXRESULT KxRawPngDecoder::OutputScanLines(size_t length, const unsigned char *bytes)
{
    while (0 < length) {
        if (pass >= passes) {
            return KXERR;
        }
        if (x != -1 && wholeLine != KXTRUE) {
            if (Output(*bytes) != KXOK) {
                return KXERR;
            }
            ++bytes;
            --length;
            continue;
        }
        if (x == -1) {
            filterType = *bytes++;
            --length;
            x = 0;
            lineByteIndex = 0;
            wholeLine = KXTRUE;
            continue;
        }
        const size_t want = size_t(lineBytes - lineByteIndex);
        const unsigned char *prev = 0 < y ? prvLine : nullptr;
        if (lineByteIndex == 0 && length >= want) {
            // The whole line is at hand: reconstruct it straight from the piece.
            UnfilterLineAnyBpp(bytesPerPixel, filterType, want, bytes, curLine, prev);
            bytes += want;
            length -= want;
        } else {
            const size_t n = length < want ? length : want;
            std::memcpy(curLine + lineByteIndex, bytes, n);
            lineByteIndex += int(n);
            bytes += n;
            length -= n;
            if (lineByteIndex < lineBytes) {
                continue;
            }
            UnfilterLineAnyBpp(bytesPerPixel, filterType, size_t(lineBytes), curLine, curLine, prev);
        }
        ConvertLine(y);
        EndLine();
    }
    return KXOK;
}

KXRESULT KxRawPngDecoder::EndOutput()
{
    if (verboseMode == 1) {
        KxPrintf("Final Position (%d,%d)\n", x, y);
    }
    if (pass < passes) {
        KxPrintf("The image data end before the picture is complete.\n");
        return KXERR;
    }
    return KXOK;
}
