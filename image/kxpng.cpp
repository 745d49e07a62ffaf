#include "image/kxpng.h"

#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/kxprintf.h"
#include "image/kxpnginflater.h"
#include "image/kxpnguncompressor.h"

namespace {

constexpr unsigned char pngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

constexpr uint32_t ChunkType(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

constexpr uint32_t typeIHDR = ChunkType('I', 'H', 'D', 'R');
constexpr uint32_t typePLTE = ChunkType('P', 'L', 'T', 'E');
constexpr uint32_t typetRNS = ChunkType('t', 'R', 'N', 'S');
constexpr uint32_t typegAMA = ChunkType('g', 'A', 'M', 'A');
constexpr uint32_t typeIDAT = ChunkType('I', 'D', 'A', 'T');
constexpr uint32_t typeIEND = ChunkType('I', 'E', 'N', 'D');

// Tables for the CRC taken eight bytes at a time: sliceTable[k][b] is the CRC register
// change of byte b followed by k zero bytes.
struct KxPngCRCSliceTable {
    uint32_t v[8][256];
    constexpr KxPngCRCSliceTable() : v()
    {
        for (int b = 0; b < 256; ++b) {
            v[0][b] = uint32_t(KxPngCRCCalculator::crcTable[b]);
        }
        for (int k = 1; k < 8; ++k) {
            for (int b = 0; b < 256; ++b) {
                const uint32_t prev = v[k - 1][b];
                v[k][b] = (prev >> 8) ^ v[0][prev & 0xFF];
            }
        }
    }
};
constexpr KxPngCRCSliceTable crcSlice;

char PrintableChunkLetter(uint32_t type, int shift)
{
    const char c = char((type >> shift) & 0xFF);
    return (c >= 32 && c < 127) ? c : '?';
}

}  // namespace

void KxPngCRCCalculator::Initialize()
{
    reg = 0xFFFFFFFF;
}

void KxPngCRCCalculator::Add(unsigned char byte)
{
    reg = crcTable[(reg ^ byte) & 0xFF] ^ (reg >> 8);
}

void KxPngCRCCalculator::Add(size_t length, const unsigned char *bytes)
{
    uint32_t c = uint32_t(reg);
    while (length >= 8) {
        const uint32_t lo = c ^ (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
        c = crcSlice.v[7][lo & 0xFF] ^ crcSlice.v[6][(lo >> 8) & 0xFF] ^ crcSlice.v[5][(lo >> 16) & 0xFF] ^ crcSlice.v[4][lo >> 24] ^ crcSlice.v[3][bytes[4]] ^
            crcSlice.v[2][bytes[5]] ^ crcSlice.v[1][bytes[6]] ^ crcSlice.v[0][bytes[7]];
        bytes += 8;
        length -= 8;
    }
    while (length-- > 0) {
        c = crcSlice.v[0][(c ^ *bytes++) & 0xFF] ^ (c >> 8);
    }
    reg = c;
}

uint32_t KxPngCRCCalculator::GetCRC() const
{
    return ~uint32_t(reg);
}

uint32_t KxPngCRCCalculator::Compute(size_t length, const unsigned char *bytes)
{
    KxPngCRCCalculator crc;
    crc.Add(length, bytes);
    return crc.GetCRC();
}

namespace {

#if defined(__SSE2__)
uint32_t LaneSum(__m128i v)
{
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return uint32_t(_mm_cvtsi128_si32(v));
}

// Adds chunks × 16 bytes to the Adler-32 sums as the byte loop does (s1 gains each byte,
// s2 gains s1 after each byte), without the modulo: byte i of a chunk reaches s2 16 − i
// times within its chunk, and the s1 of the chunks before 16 times per chunk. The sums
// wrap as the byte loop's would, so the result is the same whenever the caller keeps the
// run short enough for the byte loop not to overflow.
void AddAdlerChunks(uint32_t &s1, uint32_t &s2, const unsigned char *bytes, size_t chunks)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16);
    const __m128i weightsHigh = _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8);
    __m128i sum = zero, before = zero, weighted = zero;
    for (size_t k = 0; k < chunks; ++k, bytes += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
        before = _mm_add_epi32(before, sum);
        sum = _mm_add_epi32(sum, _mm_sad_epu8(v, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightsHigh));
    }
    s2 += s1 * uint32_t(16 * chunks) + 16 * LaneSum(before) + LaneSum(weighted);
    s1 += LaneSum(sum);
}
#endif

}  // namespace

uint32_t KxPngAdler32(uint32_t adler, size_t length, const unsigned char *bytes)
{
    // 5552 is the largest count of bytes after which the sums cannot overflow 32 bits; it
    // is a whole number of 16-byte chunks.
    constexpr uint32_t base = 65521;
    constexpr size_t maxRun = 5552;
    uint32_t s1 = adler & 0xFFFF;
    uint32_t s2 = adler >> 16;
    while (length > 0) {
        size_t run = length < maxRun ? length : maxRun;
        length -= run;
#if defined(__SSE2__)
        AddAdlerChunks(s1, s2, bytes, run / 16);
        bytes += run & ~size_t(15);
        run &= 15;
#endif
        while (run >= 8) {
            s1 += bytes[0];
            s2 += s1;
            s1 += bytes[1];
            s2 += s1;
            s1 += bytes[2];
            s2 += s1;
            s1 += bytes[3];
            s2 += s1;
            s1 += bytes[4];
            s2 += s1;
            s1 += bytes[5];
            s2 += s1;
            s1 += bytes[6];
            s2 += s1;
            s1 += bytes[7];
            s2 += s1;
            bytes += 8;
            run -= 8;
        }
        while (run-- > 0) {
            s1 += *bytes++;
            s2 += s1;
        }
        s1 %= base;
        s2 %= base;
    }
    return (s2 << 16) | s1;
}

uint32_t KxPngGetUInt32BE(const unsigned char *bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void KxPngPutUInt32BE(unsigned char *bytes, uint32_t value)
{
    bytes[0] = (unsigned char)(value >> 24);
    bytes[1] = (unsigned char)(value >> 16);
    bytes[2] = (unsigned char)(value >> 8);
    bytes[3] = (unsigned char)value;
}

////////////////////////////////////////////////////////////

void KxPngHeader::Decode(const unsigned char data[13])
{
    width = int(KxPngGetUInt32BE(data));
    height = int(KxPngGetUInt32BE(data + 4));
    bitDepth = data[8];
    colorType = data[9];
    compressionMethod = data[10];
    filterMethod = data[11];
    interlaceMethod = data[12];
    if (KxGenericPngDecoder::verboseMode == 1) {
        KxPrintf("Width=%d Height=%d\n", width, height);
        KxPrintf("bitDepth=%d\n", bitDepth);
        KxPrintf("colorType=%d\n", colorType);
        KxPrintf("compressionMethod=%d\n", compressionMethod);
        KxPrintf("filterMethod=%d\n", filterMethod);
        KxPrintf("interlaceMethod=%d\n", interlaceMethod);
    }
}

int KxPngHeader::GetBitsPerPixel() const
{
    switch (colorType) {
    case 0:
        return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16) ? bitDepth : 0;
    case 2:
        return (bitDepth == 8 || bitDepth == 16) ? 3 * bitDepth : 0;
    case 3:
        return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) ? bitDepth : 0;
    case 4:
        return (bitDepth == 8 || bitDepth == 16) ? 2 * bitDepth : 0;
    case 6:
        return (bitDepth == 8 || bitDepth == 16) ? 4 * bitDepth : 0;
    default:
        return 0;
    }
}

int KxPngHeader::GetBytesPerPixelForFilter() const
{
    const int bits = GetBitsPerPixel();
    return bits < 8 ? 1 : bits / 8;
}

uint64_t KxPngHeader::GetLineBytes(int pixelsPerLine) const
{
    return (uint64_t(pixelsPerLine) * uint64_t(GetBitsPerPixel()) + 7) / 8;
}

int KxPngHeader::GetNumPass() const
{
    return interlaceMethod == 1 ? 7 : 1;
}

KxPngPassLayout KxPngHeader::GetPass(int pass) const
{
    static constexpr int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    KxPngPassLayout layout{0, 0, 1, 1, 0, 0};
    if (interlaceMethod == 1 && 0 <= pass && pass < 7) {
        layout.colStart = adam7[pass][0];
        layout.rowStart = adam7[pass][1];
        layout.colStep = adam7[pass][2];
        layout.rowStep = adam7[pass][3];
    }
    if (width > layout.colStart) {
        layout.pixelsPerLine = (width - layout.colStart + layout.colStep - 1) / layout.colStep;
    }
    if (height > layout.rowStart) {
        layout.lines = (height - layout.rowStart + layout.rowStep - 1) / layout.rowStep;
    }
    return layout;
}

uint64_t KxPngHeader::GetFilteredSize() const
{
    if (width <= 0 || height <= 0 || GetBitsPerPixel() == 0 || (interlaceMethod != 0 && interlaceMethod != 1)) {
        return 0;
    }
    uint64_t total = 0;
    for (int pass = 0; pass < GetNumPass(); ++pass) {
        const KxPngPassLayout layout = GetPass(pass);
        if (layout.IsEmpty() != KXTRUE) {
            total += uint64_t(layout.lines) * (1 + GetLineBytes(layout.pixelsPerLine));
        }
    }
    return total;
}

KXRESULT KxPngPalette::Decode(unsigned int length, const unsigned char *data)
{
    if (length % 3 != 0) {
        return KXERR;
    }
    if (0 < length) {
        const unsigned int n = length / 3;
        nEntry = int(n < 256 ? n : 256);
        std::memcpy(entry, data, size_t(nEntry) * 3);
        if (KxGenericPngDecoder::verboseMode == 1) {
            KxPrintf("%d palette entries\n", int(n));
        }
    }
    return KXOK;
}

KxPngTransparency::KxPngTransparency()
{
    Initialize();
}

void KxPngTransparency::Initialize()
{
    col[0] = col[1] = col[2] = none;
    std::memset(paletteAlpha, 255, sizeof(paletteAlpha));
}

KXRESULT KxPngTransparency::Decode(unsigned int length, const unsigned char *data, int colorType)
{
    switch (colorType) {
    case 0:
        if (length < 2) {
            return KXERR;
        }
        col[0] = (uint32_t(data[0]) << 8) | data[1];
        return KXOK;
    case 2:
        if (length < 6) {
            return KXERR;
        }
        for (int i = 0; i < 3; ++i) {
            col[i] = (uint32_t(data[2 * i]) << 8) | data[2 * i + 1];
        }
        return KXOK;
    case 3:
        // Byte i is the alpha of palette entry i; entries beyond the chunk stay opaque.
        std::memset(paletteAlpha, 255, sizeof(paletteAlpha));
        if (0 < length) {
            std::memcpy(paletteAlpha, data, length < 256 ? length : 256);
        }
        return KXOK;
    default:
        return KXERR;
    }
}

////////////////////////////////////////////////////////////

KxPngBinaryFileStream::KxPngBinaryFileStream(FILE *fp) : fp(fp) {}

long long KxPngBinaryFileStream::GetSize() const
{
    const long pos = std::ftell(fp);
    if (pos < 0 || std::fseek(fp, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(fp);
    if (std::fseek(fp, pos, SEEK_SET) != 0) {
        return -1;
    }
    return end;
}

size_t KxPngBinaryFileStream::Read(unsigned char *buffer, size_t length)
{
    return std::fread(buffer, 1, length, fp);
}

KxPngBinaryMemoryStream::KxPngBinaryMemoryStream(size_t length, const unsigned char *data) : size(length), data(data) {}

long long KxPngBinaryMemoryStream::GetSize() const
{
    return (long long)size;
}

size_t KxPngBinaryMemoryStream::Read(unsigned char *buffer, size_t length)
{
    const size_t left = size - readPtr;
    const size_t n = length < left ? length : left;
    if (0 < n) {
        std::memcpy(buffer, data + readPtr, n);
        readPtr += n;
    }
    return n;
}

////////////////////////////////////////////////////////////

int KxGenericPngDecoder::verboseMode = 0;

KXRESULT KxGenericPngDecoder::Decode(const char *path)
{
    FILE *fp = std::fopen(path, "rb");
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT res = Decode(fp);
    std::fclose(fp);
    return res;
}

KXRESULT KxGenericPngDecoder::Decode(FILE *fp)
{
    if (fp == nullptr) {
        return KXERR;
    }
    KxPngBinaryFileStream source(fp);
    return Decode(source);
}

KXBOOL KxGenericPngDecoder::CheckSignature(KxPngGenericBinaryStream &source)
{
    unsigned char buf[8];
    if (source.Read(buf, 8) != 8 || std::memcmp(buf, pngSignature, 8) != 0) {
        return KXFALSE;
    }
    return KXTRUE;
}

// Reads the length and type of a chunk. A length above maxLength (the bytes that the
// source still holds for the data) or above 2^31 − 1 is refused before anything is read
// into memory.
KXRESULT KxGenericPngDecoder::ReadChunkHeader(unsigned int &length, unsigned int &type, uint64_t maxLength, KxPngGenericBinaryStream &source)
{
    unsigned char buf[8];
    if (source.Read(buf, 8) != 8) {
        return KXERR;
    }
    length = KxPngGetUInt32BE(buf);
    type = KxPngGetUInt32BE(buf + 4);
    return (length > 0x7FFFFFFFu || length > maxLength) ? KXERR : KXOK;
}

// Reads the data of a chunk into the caller's block of length bytes, then its CRC.
KXRESULT KxGenericPngDecoder::ReadChunkData(unsigned int length, unsigned char *data, unsigned int &crc, KxPngGenericBinaryStream &source)
{
    unsigned char buf[4];
    if ((0 < length && length != source.Read(data, length)) || source.Read(buf, 4) != 4) {
        return KXERR;
    }
    crc = KxPngGetUInt32BE(buf);
    return KXOK;
}

// Reads one whole chunk; data is null for an empty chunk, else a new[] block the caller deletes.
KXRESULT KxGenericPngDecoder::ReadChunk(unsigned int &length, unsigned char *&data, unsigned int &type, unsigned int &crc, uint64_t maxLength,
                                        KxPngGenericBinaryStream &source)
{
    data = nullptr;
    if (ReadChunkHeader(length, type, maxLength, source) != KXOK) {
        return KXERR;
    }
    if (0 < length) {
        data = new (std::nothrow) unsigned char[length];
        if (data == nullptr) {
            return KXERR;
        }
    }
    if (ReadChunkData(length, data, crc, source) != KXOK) {
        delete[] data;
        data = nullptr;
        return KXERR;
    }
    return KXOK;
}

void KxGenericPngDecoder::Initialize()
{
    trns.Initialize();
    gamma = 100000;
}

void KxGenericPngDecoder::SetReferenceDecoding(KXBOOL on)
{
    referenceDecoding = on;
}

size_t KxGenericPngDecoder::GetCompressedLength() const
{
    return compressedLength;
}

KXRESULT KxGenericPngDecoder::PrepareOutput()
{
    return KXOK;
}

KXRESULT KxGenericPngDecoder::Output(unsigned char)
{
    return KXOK;
}

KXRESULT KxGenericPngDecoder::EndOutput()
{
    return KXOK;
}

KXRESULT KxGenericPngDecoder::OutputScanLines(size_t length, const unsigned char *bytes)
{
    for (size_t i = 0; i < length; ++i) {
        if (Output(bytes[i]) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT KxGenericPngDecoder::Decode(KxPngGenericBinaryStream &source)
{
    const long long size = source.GetSize();
    if (size < 0) {
        KxPrintf("Cannot tell the size of the PNG source.\n");
        return KXERR;
    }
    if (CheckSignature(source) != KXTRUE) {
        KxPrintf("The file does not have PNG signature.\n");
        return KXERR;
    }

    // The IDAT data cannot be longer than the whole source, so the gathering block never grows.
    std::unique_ptr<unsigned char[]> gather(new (std::nothrow) unsigned char[size_t(size) + 1]);
    if (gather == nullptr) {
        KxPrintf("Out of memory for %lld bytes of PNG data.\n", size);
        return KXERR;
    }
    size_t gathered = 0;
    if (ReadChunks(source, size, gather.get(), gathered) != KXOK) {
        return KXERR;
    }
    compressedLength = gathered;

    if (PrepareOutput() != KXOK) {
        return KXERR;
    }
    KXRESULT res;
    if (referenceDecoding == KXTRUE) {
        KxPngUncompressor uncompressor;
        uncompressor.output = this;
        res = uncompressor.Uncompress(gathered, gather.get());
    } else {
        res = InflateFast(gathered, gather.get());
    }
    if (res != KXOK) {
        return KXERR;
    }
    return EndOutput();
}

// The chunk loop: reads every chunk up to IEND, checks its CRC and acts on it. A critical
// chunk with a bad CRC fails the decode; an ancillary one is skipped. A file that ends
// before IEND, or a chunk that claims more bytes than the file holds, is truncated. IDAT
// data go straight into the gathering block.
KXRESULT KxGenericPngDecoder::ReadChunks(KxPngGenericBinaryStream &source, long long size, unsigned char *gather, size_t &gathered)
{
    uint64_t position = 8;
    for (;;) {
        unsigned int length = 0, type = 0, crc = 0;
        const uint64_t left = uint64_t(size) > position + 12 ? uint64_t(size) - position - 12 : 0;
        std::unique_ptr<unsigned char[]> data;
        KXRESULT res = ReadChunkHeader(length, type, left, source);
        unsigned char *into = gather + gathered;
        if (res == KXOK && typeIDAT != type && 0 < length) {
            data.reset(new (std::nothrow) unsigned char[length]);
            into = data.get();
        }
        if (res != KXOK || into == nullptr || ReadChunkData(length, into, crc, source) != KXOK) {
            KxPrintf("The PNG file is truncated: it ends before its IEND chunk.\n");
            return KXERR;
        }
        position += 12 + uint64_t(length);
        if (verboseMode == 1) {
            KxPrintf("Chunk name=%c%c%c%c\n", PrintableChunkLetter(type, 24), PrintableChunkLetter(type, 16), PrintableChunkLetter(type, 8),
                     PrintableChunkLetter(type, 0));
        }

        KxPngCRCCalculator calc;
        unsigned char typeBytes[4];
        KxPngPutUInt32BE(typeBytes, type);
        calc.Add(4, typeBytes);
        calc.Add(length, into);
        if (calc.GetCRC() != crc) {
            const bool critical = (type & 0x20000000u) == 0;
            if (critical) {
                KxPrintf("CRC error in chunk %c%c%c%c.\n", PrintableChunkLetter(type, 24), PrintableChunkLetter(type, 16), PrintableChunkLetter(type, 8),
                         PrintableChunkLetter(type, 0));
                return KXERR;
            }
            continue;
        }
        if (typeIEND == type) {
            return KXOK;
        }
        if (typeIDAT == type) {
            gathered += length;
        } else if (ActOnChunk(type, length, into) != KXOK) {
            return KXERR;
        }
    }
}

KXRESULT KxGenericPngDecoder::ActOnChunk(unsigned int type, unsigned int length, const unsigned char *data)
{
    switch (type) {
    case typeIHDR:
        if (12 < length) {
            hdr.Decode(data);
        }
        break;
    case typePLTE:
        if (plt.Decode(length, data) != KXOK) {
            KxPrintf("The PLTE chunk length %u is not a multiple of 3.\n", length);
            return KXERR;
        }
        break;
    case typetRNS:
        trns.Decode(length, data, hdr.colorType);
        break;
    case typegAMA:
        if (4 <= length) {
            gamma = KxPngGetUInt32BE(data);
            if (verboseMode == 1) {
                KxPrintf("Gamma %d (default=%d)\n", int(gamma), 100000);
            }
        }
        break;
    default:
        break;
    }
    return KXOK;
}

// The table inflater, handing the scan lines over in large pieces.
KXRESULT KxGenericPngDecoder::InflateFast(size_t length, const unsigned char *data)
{
    KxPngInflater inflater;
    return inflater.Inflate(length, data, this);
}
