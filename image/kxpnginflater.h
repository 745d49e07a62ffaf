#ifndef KX_IMAGE_KXPNGINFLATER_H
#define KX_IMAGE_KXPNGINFLATER_H

// The fast inflater: decodes a whole zlib stream into one flat output block with table
// lookups (a 10-bit first level for literals and lengths, 8 bits for distances, second
// levels for longer codes) and a 64-bit bit buffer. It accepts and refuses exactly the
// streams that the reference inflater (KxPngUncompressor) does, and produces the same bytes.

#include <cstddef>
#include <cstdint>

#include "base/kxdefs.h"

class KxPngInflater
{
public:
    static constexpr size_t outputSlack = 16;  // bytes behind the output block that copies may scribble on

    // Inflates the zlib stream in into out, which has room for outCapacity + outputSlack
    // bytes; produced receives the bytes written. KXERR (with a message) for a damaged or
    // truncated stream, a bad Adler-32 value, or more than outCapacity bytes of output.
    KXRESULT Inflate(size_t inLength, const unsigned char *in, size_t outCapacity, unsigned char *out,
        size_t &produced);

    // Decode tables, built from code lengths; KXERR when the lengths make no acceptable code.
    static constexpr int litTableBits = 10;
    static constexpr int distTableBits = 8;
    static constexpr int litTableSize = 2048;
    static constexpr int distTableSize = 1024;

private:
    KXRESULT DynamicTables();
    KXRESULT HuffmanBlock(const uint32_t *litTable, const uint32_t *distTable);
    KXRESULT StoredBlock();
    void Refill();
    KXBOOL ConsumedTooMuch() const;
    size_t BytePosition() const;

    const unsigned char *inStart = nullptr, *inNext = nullptr, *inEnd = nullptr;
    uint64_t bitBuf = 0;
    unsigned int bitsLeft = 0;
    unsigned int phantomBytes = 0;  // zero bytes put into the bit buffer past the end of the input
    unsigned char *outStart = nullptr, *outNext = nullptr, *outEnd = nullptr;
    unsigned int windowSize = 0;
    uint32_t litTable[litTableSize];
    uint32_t distTable[distTableSize];
};

#endif
