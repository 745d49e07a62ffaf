#ifndef KX_IMAGE_KXPNGINFLATER_H
#define KX_IMAGE_KXPNGINFLATER_H

// The fast inflater: decodes a zlib stream with table lookups (a 10-bit first level for
// literals and lengths, 8 bits for distances, second levels for longer codes) and a 64-bit
// bit buffer into a sliding window, handing the bytes to a decoder's OutputScanLines in
// large pieces. It accepts and refuses exactly the streams that the reference inflater
// (KxPngUncompressor) does, and produces the same bytes.

#include <cstddef>
#include <cstdint>

#include "base/kxdefs.h"
#include "image/kxdeflateconstants.h"

class KxGenericPngDecoder;

class KxPngInflater {
public:
    static constexpr size_t history = KxDeflate::maxDistance;  // bytes kept for back-references
    static constexpr size_t pieceSize = 262144;                // bytes inflated between two hand-overs

    // Inflates the zlib stream in, handing every byte in order to output->OutputScanLines.
    // KXERR (with a message) for a damaged or truncated stream or a bad Adler-32 value, and
    // when the output refuses a piece.
    KXRESULT Inflate(size_t inLength, const unsigned char *in, KxGenericPngDecoder *output);

    // Decode tables, built from code lengths; KXERR when the lengths make no acceptable code.
    static constexpr int litTableBits = 10;
    static constexpr int distTableBits = 8;
    static constexpr int litTableSize = 2048;
    static constexpr int distTableSize = 1024;

private:
    KXRESULT DynamicTables();
    KXRESULT HuffmanBlock(const uint32_t *litTable, const uint32_t *distTable);
    KXRESULT StoredBlock();
    KXRESULT HandOver();
    void Refill();
    KXBOOL ConsumedTooMuch() const;
    size_t BytePosition() const;

    const unsigned char *inStart = nullptr, *inNext = nullptr, *inEnd = nullptr;
    uint64_t bitBuf = 0;
    unsigned int bitsLeft = 0;
    unsigned int phantomBytes = 0;  // zero bytes put into the bit buffer past the end of the input
    KxGenericPngDecoder *output = nullptr;
    unsigned char *outStart = nullptr, *outNext = nullptr, *outEnd = nullptr;  // the sliding window
    unsigned char *handedUpTo = nullptr;                                       // bytes before it went to the output
    uint64_t outBase = 0;                                                      // bytes produced before outStart
    uint32_t adler = 1;                                                        // of the bytes handed over
    unsigned int windowSize = 0;
    uint32_t litTable[litTableSize];
    uint32_t distTable[distTableSize];
};

#endif
