#ifndef KX_IMAGE_KXPNG_H
#define KX_IMAGE_KXPNG_H

// The PNG file structure as the decoder reads it and the encoder writes it: checksums,
// the header, palette and transparency chunks, the byte sources, and the decoding driver
// KxGenericPngDecoder that gathers the image data and hands the inflated scan lines to its
// output operations.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/kxdefs.h"

constexpr std::array<uint64_t, 256> KxPngMakeCRCTable()
{
    std::array<uint64_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[n] = c;
    }
    return table;
}

// CRC-32 of the PNG chunks (type and data).
class KxPngCRCCalculator {
public:
    static constexpr std::array<uint64_t, 256> crcTable = KxPngMakeCRCTable();  // one byte at a time

    void Initialize();                                    // register := 0xFFFFFFFF
    void Add(unsigned char byte);                         // takes in one byte
    void Add(size_t length, const unsigned char *bytes);  // takes in a block (eight bytes per step)
    uint32_t GetCRC() const;                              // the CRC of everything taken in

    static uint32_t Compute(size_t length, const unsigned char *bytes);  // CRC of one block

private:
    uint64_t reg = 0xFFFFFFFF;  // running register, low 32 bits used
};

// Adler-32 of RFC 1950: adds a block to a running value (1 for no data).
uint32_t KxPngAdler32(uint32_t adler, size_t length, const unsigned char *bytes);

// Big-endian 32-bit value of four bytes, and the reverse.
uint32_t KxPngGetUInt32BE(const unsigned char *bytes);
void KxPngPutUInt32BE(unsigned char *bytes, uint32_t value);

// One pass of the Adam7 interlace (or the whole picture when it is not interlaced).
struct KxPngPassLayout {
    int colStart, rowStart, colStep, rowStep;
    int pixelsPerLine, lines;  // 0 when the pass holds no pixel

    KXBOOL IsEmpty() const { return (pixelsPerLine > 0 && lines > 0) ? KXFALSE : KXTRUE; }
};

class KxPngHeader {
public:
    int width = 0, height = 0, bitDepth = 0, colorType = 0;
    int compressionMethod = 0, filterMethod = 0, interlaceMethod = 0;

    void Decode(const unsigned char data[13]);  // fills the fields from an IHDR chunk's data

    int GetBitsPerPixel() const;                     // bits of one pixel; 0 for a combination PNG does not define
    int GetBytesPerPixelForFilter() const;           // filter distance in bytes (1 below 8 bits per pixel)
    uint64_t GetLineBytes(int pixelsPerLine) const;  // bytes of one line after its filter-type byte
    int GetNumPass() const;                          // 7 for Adam7, else 1
    KxPngPassLayout GetPass(int pass) const;         // layout of pass 0 … GetNumPass() − 1
    uint64_t GetFilteredSize() const;                // inflated bytes of the whole picture; 0 when unknown
};

class KxPngPalette {
public:
    int nEntry = 0;                     // number of entries, at most 256
    unsigned char entry[256 * 3] = {};  // red, green, blue per entry

    KXRESULT Decode(unsigned int length, const unsigned char *data);  // KXERR when length is not a multiple of 3
};

class KxPngTransparency {
public:
    static constexpr uint32_t none = 2147483647;  // matches no sample
    uint32_t col[3] = {none, none, none};         // grey level, or red, green, blue (16 bits)
    unsigned char paletteAlpha[256];              // alpha of each palette entry

    KxPngTransparency();
    void Initialize();                                                               // no transparency
    KXRESULT Decode(unsigned int length, const unsigned char *data, int colorType);  // reads a tRNS chunk
};

// A source of bytes for the decoder.
class KxPngGenericBinaryStream {
public:
    virtual long long GetSize() const = 0;                          // total bytes; −1 when unknown
    virtual size_t Read(unsigned char *buffer, size_t length) = 0;  // copies up to length bytes
    virtual ~KxPngGenericBinaryStream() = default;
};

class KxPngBinaryFileStream : public KxPngGenericBinaryStream {
public:
    explicit KxPngBinaryFileStream(FILE *fp);  // the file is not owned
    long long GetSize() const override;        // bytes from the start of the file
    size_t Read(unsigned char *buffer, size_t length) override;

private:
    FILE *fp;
};

class KxPngBinaryMemoryStream : public KxPngGenericBinaryStream {
public:
    KxPngBinaryMemoryStream(size_t length, const unsigned char *data);  // the bytes are not owned
    long long GetSize() const override;
    size_t Read(unsigned char *buffer, size_t length) override;

private:
    size_t readPtr = 0;
    size_t size;
    const unsigned char *data;
};

// Reads a PNG file, gathers its image data and inflates them into the output operations.
// Damaged, truncated and unsupported files fail with KXERR and a message.
class KxGenericPngDecoder {
public:
    static int verboseMode;  // 1 prints the diagnostic lines of every chunk

    KxPngHeader hdr;
    KxPngPalette plt;
    KxPngTransparency trns;
    unsigned int gamma = 100000;

    KxGenericPngDecoder() = default;
    KxGenericPngDecoder(const KxGenericPngDecoder &) = delete;
    KxGenericPngDecoder &operator=(const KxGenericPngDecoder &) = delete;

    KXRESULT Decode(const char *path);                  // decodes a file by name
    KXRESULT Decode(FILE *fp);                          // decodes from an open file's position; does not close it
    KXRESULT Decode(KxPngGenericBinaryStream &source);  // decodes from any source

    static KXBOOL CheckSignature(KxPngGenericBinaryStream &source);  // reads 8 bytes: the PNG signature?
    static KXRESULT ReadChunk(unsigned int &length, unsigned char *&data, unsigned int &type, unsigned int &crc, uint64_t maxLength,
                              KxPngGenericBinaryStream &source);  // one chunk; data is new[]'d
    static KXRESULT ReadChunkHeader(unsigned int &length, unsigned int &type, uint64_t maxLength,
                                    KxPngGenericBinaryStream &source);  // length and type; KXERR for a length beyond maxLength
    static KXRESULT ReadChunkData(unsigned int length, unsigned char *data, unsigned int &crc,
                                  KxPngGenericBinaryStream &source);  // the data into the caller's block, then the CRC
    void Initialize();                                                // forgets transparency and gamma

    void SetReferenceDecoding(KXBOOL on);  // KXTRUE: inflate bit by bit into Output; else in pieces into OutputScanLines
    size_t GetCompressedLength() const;    // IDAT bytes of the current decode

    virtual KXRESULT PrepareOutput();                                             // after the chunks, before inflating; KXERR skips the picture
    virtual KXRESULT Output(unsigned char byte);                                  // one inflated byte; KXERR stops inflating
    virtual KXRESULT EndOutput();                                                 // after inflating; KXERR when the picture is not complete
    virtual KXRESULT OutputScanLines(size_t length, const unsigned char *bytes);  // the next inflated bytes; KXERR stops
    virtual ~KxGenericPngDecoder() = default;

private:
    KXRESULT ReadChunks(KxPngGenericBinaryStream &source, long long size, unsigned char *gather, size_t &gathered);
    KXRESULT ActOnChunk(unsigned int type, unsigned int length, const unsigned char *data);
    KXRESULT InflateFast(size_t length, const unsigned char *data);

    KXBOOL referenceDecoding = KXFALSE;
    size_t compressedLength = 0;  // bytes of IDAT data gathered
};

#endif
