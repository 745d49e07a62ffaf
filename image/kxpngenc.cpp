#include "image/kxpngenc.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/kxprintf.h"
#include "image/kxpng.h"
#include "image/kxpngcompressor.h"

namespace {

constexpr unsigned char pngEncoderSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr unsigned int linesPerUnit = 256;
constexpr unsigned int storedPiece = 32768;
constexpr const char *identification = "Written by the Karvelon PNG encoder";

}  // namespace

int KxGenericPngEncoder::StreamOut(int, const unsigned char *) const
{
    return 1;
}

void KxGenericPngEncoder::SetDontCompress(int flag)
{
    dontCompress = flag;
}

void KxGenericPngEncoder::SetBottomRowFirst(int flag)
{
    bottomRowFirst = flag;
}

int KxGenericPngEncoder::CalculateBytePerLine(int width, int bitDepth, int colorType)
{
    if (width <= 0) {
        return 0;
    }
    const long long w = width;
    long long bytes = 0;
    switch (colorType) {
    case 0:
        switch (bitDepth) {
        case 1:
            bytes = (w + 7) / 8;
            break;
        case 2:
            bytes = (w + 3) / 4;
            break;
        case 4:
            bytes = (w + 1) / 2;
            break;
        case 8:
            bytes = w;
            break;
        case 16:
            bytes = 2 * w;
            break;
        default:
            break;
        }
        break;
    case 2:
    case 4:
    case 6: {
        const long long channels = colorType == 2 ? 3 : (colorType == 4 ? 2 : 4);
        if (bitDepth == 8 || bitDepth == 16) {
            bytes = channels * w * (bitDepth / 8);
        }
        break;
    }
    default:
        break;
    }
    return bytes < 0x7FFFFFFF ? int(bytes) : 0;
}

int KxGenericPngEncoder::WritePngSignature()
{
    return StreamOut(8, pngEncoderSignature);
}

void KxGenericPngEncoder::CalculateChunkCRC(unsigned char *chunk)
{
    const uint32_t length = KxPngGetUInt32BE(chunk);
    KxPngPutUInt32BE(chunk + 8 + length, KxPngCRCCalculator::Compute(4 + size_t(length), chunk + 4));
}

void KxGenericPngEncoder::MakeIHDRChunk(int &chunkLength, unsigned char chunk[25], int width, int height, int bitDepth, int colorType)
{
    KxPngPutUInt32BE(chunk, 13);
    std::memcpy(chunk + 4, "IHDR", 4);
    KxPngPutUInt32BE(chunk + 8, uint32_t(width));
    KxPngPutUInt32BE(chunk + 12, uint32_t(height));
    chunk[16] = (unsigned char)bitDepth;
    chunk[17] = (unsigned char)colorType;
    chunk[18] = 0;
    chunk[19] = 0;
    chunk[20] = 0;
    CalculateChunkCRC(chunk);
    chunkLength = 25;
}

int KxGenericPngEncoder::WriteIHDRChunk(int width, int height, int bitDepth, int colorType)
{
    int length;
    unsigned char chunk[25];
    MakeIHDRChunk(length, chunk, width, height, bitDepth, colorType);
    return StreamOut(length, chunk);
}

void KxGenericPngEncoder::MakeIENDChunk(int &chunkLength, unsigned char chunk[12])
{
    KxPngPutUInt32BE(chunk, 0);
    std::memcpy(chunk + 4, "IEND", 4);
    CalculateChunkCRC(chunk);
    chunkLength = 12;
}

int KxGenericPngEncoder::WriteIENDChunk()
{
    int length;
    unsigned char chunk[12];
    MakeIENDChunk(length, chunk);
    return StreamOut(length, chunk);
}

int KxGenericPngEncoder::WritetEXtChunk(const char *keyword, const char *text)
{
    size_t keywordLength = std::strlen(keyword);
    if (79 < keywordLength) {
        keywordLength = 79;
    }
    const size_t textLength = std::strlen(text);
    const size_t dataLength = keywordLength + 1 + textLength;
    if (dataLength > 0x7FFFFFFF - 12) {
        return 0;
    }
    std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[dataLength + 12]);
    if (chunk == nullptr) {
        return 0;
    }
    KxPngPutUInt32BE(chunk.get(), uint32_t(dataLength));
    std::memcpy(chunk.get() + 4, "tEXt", 4);
    std::memcpy(chunk.get() + 8, keyword, keywordLength);
    chunk[8 + keywordLength] = 0;
    std::memcpy(chunk.get() + 9 + keywordLength, text, textLength);
    CalculateChunkCRC(chunk.get());
    return StreamOut(int(dataLength + 12), chunk.get());
}

// Compresses the rows (each preceded by filter type 0) unit by unit and streams the whole
// zlib stream as one IDAT chunk. A unit whose block fails or grows beyond 105 % of its raw
// size is taken back and written as stored pieces of 32768 bytes.
int KxGenericPngEncoder::WriteIDATChunk(unsigned int nRow, unsigned int bytePerRow, const unsigned char *data)
{
    const unsigned int rawRow = bytePerRow + 1;
    KxPngCompressor compressor;
    if (compressor.BeginCompression(nRow * rawRow) != KXOK) {
        return 0;
    }
    std::unique_ptr<unsigned char[]> unit(new (std::nothrow) unsigned char[size_t(linesPerUnit) * rawRow]);
    if (unit == nullptr) {
        return 0;
    }
    if (verbose == 1) {
        KxPrintf("nLinePerUnit=%d\n", int(linesPerUnit));
    }
    for (unsigned int y = 0; y < nRow; y += linesPerUnit) {
        if (verbose == 1) {
            KxPrintf("Y=%d\n", int(y));
        }
        const bool last = nRow <= y + linesPerUnit;
        const unsigned int rows = last ? nRow - y : linesPerUnit;
        for (unsigned int r = 0; r < rows; ++r) {
            const unsigned int row = bottomRowFirst == 1 ? nRow - 1 - (y + r) : y + r;
            unit[size_t(r) * rawRow] = 0;
            std::memcpy(unit.get() + size_t(r) * rawRow + 1, data + size_t(row) * bytePerRow, bytePerRow);
        }
        const unsigned int rawSize = rows * rawRow;

        KxPngCompressorState state;
        compressor.SaveState(state);
        const unsigned int before = unsigned(compressor.GetCompressedLength());
        bool compressed = false;
        if (dontCompress != 1 && compressor.AddCompressionBlock(rawSize, unit.get(), last ? 1 : 0) == KXOK) {
            const unsigned int added = unsigned(compressor.GetCompressedLength()) - before;
            compressed = added <= (105u * rawSize) / 100u;
        }
        if (!compressed) {
            compressor.RestoreState(state);
            for (unsigned int at = 0; at < rawSize; at += storedPiece) {
                const unsigned int piece = rawSize - at < storedPiece ? rawSize - at : storedPiece;
                const int final = (last && at + piece == rawSize) ? 1 : 0;
                if (compressor.AddNonCompressionBlock(piece, unit.get() + at, final) != KXOK) {
                    return 0;
                }
            }
        }
    }
    unit.reset();
    if (compressor.EndCompression() != KXOK || compressor.IsOutOfMemory() == KXTRUE) {
        KxPrintf("Out of memory while compressing the picture.\n");
        return 0;
    }

    const unsigned int dataLength = unsigned(compressor.GetCompressedLength());
    if (dataLength > 0x7FFFFFFF - 12) {
        KxPrintf("The compressed picture is too large for one IDAT chunk.\n");
        return 0;
    }
    std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[size_t(dataLength) + 12]);
    if (chunk == nullptr) {
        return 0;
    }
    KxPngPutUInt32BE(chunk.get(), dataLength);
    std::memcpy(chunk.get() + 4, "IDAT", 4);
    std::memcpy(chunk.get() + 8, compressor.GetCompressedData(), dataLength);
    CalculateChunkCRC(chunk.get());
    return StreamOut(int(dataLength + 12), chunk.get());
}

// Every piece's StreamOut result is checked, so that a sink that fails (a full disk) fails
// the encoding. A picture without rows or columns is refused.
int KxGenericPngEncoder::Encode(int width, int height, int bitDepth, int colorType, const unsigned char *data)
{
    const int bytePerRow = CalculateBytePerLine(width, bitDepth, colorType);
    if (bytePerRow == 0) {
        KxPrintf("Unsupported color type and/or bitDepth\n");
        return 0;
    }
    if (height <= 0) {
        KxPrintf("A PNG picture needs at least one row.\n");
        return 0;
    }
    if (uint64_t(height) * (uint64_t(bytePerRow) + 1) >= (uint64_t(1) << 32)) {
        KxPrintf("The picture is too large to encode.\n");
        return 0;
    }
    if (WritePngSignature() != 1 || WriteIHDRChunk(width, height, bitDepth, colorType) != 1 ||
        WriteIDATChunk(unsigned(height), unsigned(bytePerRow), data) != 1 || WritetEXtChunk("Comment", identification) != 1 || WriteIENDChunk() != 1) {
        return 0;
    }
    return 1;
}

////////////////////////////////////////////////////////////

int KxRawPngEncoder::StreamOut(int nByte, const unsigned char *bytes) const
{
    if (nByte <= 0) {
        return 1;
    }
    return size_t(nByte) == std::fwrite(bytes, 1, size_t(nByte), fp) ? 1 : 0;
}

int KxRawPngEncoder::EncodeToFile(const char *fn, int width, int height, int bitDepth, int colorType, const unsigned char *data)
{
    FILE *file = std::fopen(fn, "wb");
    if (file == nullptr) {
        return 0;
    }
    const int res = EncodeToFile(file, width, height, bitDepth, colorType, data);
    const int closed = std::fclose(file) == 0 ? 1 : 0;
    return (res == 1 && closed == 1) ? 1 : 0;
}

int KxRawPngEncoder::EncodeToFile(FILE *file, int width, int height, int bitDepth, int colorType, const unsigned char *data)
{
    if (file == nullptr) {
        return 0;
    }
    fp = file;
    const int res = Encode(width, height, bitDepth, colorType, data);
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        return 0;
    }
    return res;
}

////////////////////////////////////////////////////////////

KxMemoryPngEncoder::~KxMemoryPngEncoder()
{
    CleanUp();
}

int KxMemoryPngEncoder::StreamOut(int nByte, const unsigned char *bytes) const
{
    if (nByte <= 0) {
        return 1;
    }
    uint64_t newCapacity = capacity == 0 ? 1 : capacity;
    while (newCapacity < length + uint64_t(nByte)) {
        newCapacity *= 2;
    }
    if (newCapacity != capacity) {
        unsigned char *grown = new (std::nothrow) unsigned char[newCapacity];
        if (grown == nullptr) {
            return 0;
        }
        if (0 < length) {
            std::memcpy(grown, byteData, length);
        }
        delete[] byteData;
        byteData = grown;
        capacity = newCapacity;
    }
    std::memcpy(byteData + length, bytes, size_t(nByte));
    length += uint64_t(nByte);
    return 1;
}

uint64_t KxMemoryPngEncoder::GetLength() const
{
    return length;
}

unsigned char *KxMemoryPngEncoder::GetByteData() const
{
    return byteData;
}

void KxMemoryPngEncoder::Detach()
{
    byteData = nullptr;
    length = 0;
    capacity = 0;
}

void KxMemoryPngEncoder::CleanUp()
{
    delete[] byteData;
    byteData = nullptr;
    length = 0;
    capacity = 0;
}
