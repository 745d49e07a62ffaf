#ifndef KX_IMAGE_KXPNGENC_H
#define KX_IMAGE_KXPNGENC_H

// The PNG writer: signature, IHDR, one IDAT, one tEXt and IEND, handed piece by piece to a
// sink chosen by subclassing (a file, or a growing memory block). The pixel rows are
// compressed in units of 256 rows; a unit that does not compress well is stored.

#include <cstdint>
#include <cstdio>

#include "base/kxdefs.h"

class KxGenericPngEncoder {
public:
    KxGenericPngEncoder() = default;

    virtual int StreamOut(int nByte, const unsigned char *bytes) const;  // the next piece; 1 for success

    void SetDontCompress(int flag);                                                             // 1 writes every unit stored
    void SetBottomRowFirst(int flag);                                                           // 1: the pixel data hold the picture's last row first
    int Encode(int width, int height, int bitDepth, int colorType, const unsigned char *data);  // a whole PNG; 1 or 0
    static int CalculateBytePerLine(int width, int bitDepth, int colorType);                    // unfiltered row bytes; 0 unsupported

    int WritePngSignature();
    static void MakeIHDRChunk(int &chunkLength, unsigned char chunk[25], int width, int height, int bitDepth, int colorType);
    int WriteIHDRChunk(int width, int height, int bitDepth, int colorType);
    static void MakeIENDChunk(int &chunkLength, unsigned char chunk[12]);
    int WriteIENDChunk();
    int WritetEXtChunk(const char *keyword, const char *text);                                  // 1 on success
    int WriteIDATChunk(unsigned int nRow, unsigned int bytePerRow, const unsigned char *data);  // 1 on success
    static void CalculateChunkCRC(unsigned char *chunk);                                        // stores the CRC behind the data

protected:
    ~KxGenericPngEncoder() = default;

private:
    int verbose = 1;
    int dontCompress = 0;
    int bottomRowFirst = 0;
};

// Writes to a standard I/O file, by name or open.
class KxRawPngEncoder : public KxGenericPngEncoder {
public:
    int EncodeToFile(const char *fn, int width, int height, int bitDepth, int colorType, const unsigned char *data);
    int EncodeToFile(FILE *fp, int width, int height, int bitDepth, int colorType, const unsigned char *data);
    int StreamOut(int nByte, const unsigned char *bytes) const override;  // 0 when the file takes fewer bytes

private:
    FILE *fp = nullptr;
};

// Collects the PNG in a memory block that doubles as it grows.
class KxMemoryPngEncoder : public KxGenericPngEncoder {
public:
    KxMemoryPngEncoder() = default;
    ~KxMemoryPngEncoder();
    KxMemoryPngEncoder(const KxMemoryPngEncoder &) = delete;
    KxMemoryPngEncoder &operator=(const KxMemoryPngEncoder &) = delete;

    int StreamOut(int nByte, const unsigned char *bytes) const override;  // appends; 0 when out of memory
    uint64_t GetLength() const;                                           // bytes written
    unsigned char *GetByteData() const;                                   // the block; null when empty
    void Detach();                                                        // forgets the block: the caller now owns it (delete[])
    void CleanUp();                                                       // frees the block

private:
    mutable uint64_t length = 0;
    mutable uint64_t capacity = 0;
    mutable unsigned char *byteData = nullptr;
};

#endif
