#include "image/kxpnginflater.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/kxprintf.h"
#include "image/kxdeflateconstants.h"
#include "image/kxpng.h"
#include "image/kxpnguncompressor.h"

namespace {

// A table entry: bits 0–3 the code bits to take, 4–7 the extra bits of a length or
// distance, 8–11 the index bits of a second-level table, 12–15 the kind, 16–31 the value
// (literal byte, length or distance base, or the start of the second-level table).
// An entry of kind 0 is a bit string that no code has.
constexpr uint32_t kindLiteral = 0x1000;
constexpr uint32_t kindCopy = 0x2000;  // a length, or a valid distance
constexpr uint32_t kindEnd = 0x4000;
constexpr uint32_t kindSubTable = 0x8000;

uint32_t LiteralLengthInfo(unsigned int symbol)
{
    using namespace KxDeflate;
    if (symbol < endOfBlock) {
        return kindLiteral | (symbol << 16);
    }
    if (symbol == endOfBlock) {
        return kindEnd;
    }
    if (symbol <= lastLengthSymbol) {
        return kindCopy | (lengthExtraBits[symbol - firstLengthSymbol] << 4) | (lengthBase[symbol - firstLengthSymbol] << 16);
    }
    return 0;
}

uint32_t DistanceInfo(unsigned int symbol)
{
    using namespace KxDeflate;
    return symbol < distanceSymbols ? (kindCopy | (distanceExtraBits[symbol] << 4) | (distanceBase[symbol] << 16)) : 0;
}

unsigned int ReverseBits(unsigned int code, unsigned int length)
{
    unsigned int r = 0;
    for (unsigned int i = 0; i < length; ++i) {
        r = (r << 1) | ((code >> i) & 1);
    }
    return r;
}

// Fills a two-level decode table from code lengths that CheckCodeLengths accepted.
// info(symbol) gives the kind and value bits of each symbol. KXERR when the second-level
// tables would not fit in tableSize entries.
template <class Info>
KXRESULT BuildTable(uint32_t *table, int tableSize, int tableBits, int count, const unsigned int *lengths, Info info)
{
    unsigned int lengthCount[KxDeflate::maxCodeBits + 1] = {};
    for (int i = 0; i < count; ++i) {
        ++lengthCount[lengths[i]];
    }
    // Symbols sorted by code length, then by symbol: the canonical code order.
    unsigned int offset[KxDeflate::maxCodeBits + 2] = {};
    for (unsigned int len = 1; len <= KxDeflate::maxCodeBits; ++len) {
        offset[len + 1] = offset[len] + lengthCount[len];
    }
    unsigned int sorted[KxDeflate::fixedLiteralLengthSymbols];
    for (int i = 0; i < count; ++i) {
        if (0 < lengths[i]) {
            sorted[offset[lengths[i]]++] = unsigned(i);
        }
    }
    const unsigned int used = offset[KxDeflate::maxCodeBits];

    const unsigned int mainSize = 1u << tableBits;
    for (unsigned int i = 0; i < mainSize; ++i) {
        table[i] = 0;
    }
    unsigned int nextFree = mainSize;
    unsigned int code = 0;
    unsigned int previousLength = 0;
    unsigned int currentPrefix = ~0u, subStart = 0, subBits = 0;
    for (unsigned int k = 0; k < used; ++k) {
        const unsigned int symbol = sorted[k];
        const unsigned int len = lengths[symbol];
        code <<= (len - previousLength);
        previousLength = len;
        const unsigned int reversed = ReverseBits(code, len);
        const uint32_t entry = info(symbol);
        if (len <= unsigned(tableBits)) {
            for (unsigned int i = reversed; i < mainSize; i += 1u << len) {
                table[i] = entry | len;
            }
        } else {
            const unsigned int prefix = reversed & (mainSize - 1);
            if (prefix != currentPrefix) {
                // The codes of one prefix follow each other; the last of them is the longest.
                unsigned int longest = len, c = code, l = len;
                for (unsigned int j = k + 1; j < used; ++j) {
                    const unsigned int lj = lengths[sorted[j]];
                    c = (c + 1) << (lj - l);
                    l = lj;
                    if ((ReverseBits(c, lj) & (mainSize - 1)) != prefix) {
                        break;
                    }
                    longest = lj;
                }
                currentPrefix = prefix;
                subBits = longest - unsigned(tableBits);
                subStart = nextFree;
                nextFree += 1u << subBits;
                if (nextFree > unsigned(tableSize)) {
                    return KXERR;
                }
                for (unsigned int i = subStart; i < nextFree; ++i) {
                    table[i] = 0;
                }
                table[prefix] = kindSubTable | unsigned(tableBits) | (subBits << 8) | (subStart << 16);
            }
            const unsigned int subLen = len - unsigned(tableBits);
            for (unsigned int i = reversed >> tableBits; i < (1u << subBits); i += 1u << subLen) {
                table[subStart + i] = entry | subLen;
            }
        }
        ++code;
    }
    return KXOK;
}

// The tables of the fixed code, built once.
struct FixedTables {
    uint32_t lit[KxPngInflater::litTableSize];
    uint32_t dist[KxPngInflater::distTableSize];
    FixedTables()
    {
        unsigned int lengths[KxDeflate::fixedLiteralLengthSymbols], codes[KxDeflate::fixedLiteralLengthSymbols];
        KxPngUncompressor::MakeFixedHuffmanCode(lengths, codes);
        BuildTable(lit, KxPngInflater::litTableSize, KxPngInflater::litTableBits, int(KxDeflate::fixedLiteralLengthSymbols), lengths, LiteralLengthInfo);
        unsigned int distLengths[KxDeflate::fixedDistanceSymbols];
        for (unsigned int &l : distLengths) {
            l = KxDeflate::fixedDistanceCodeBits;
        }
        BuildTable(dist, KxPngInflater::distTableSize, KxPngInflater::distTableBits, int(KxDeflate::fixedDistanceSymbols), distLengths, DistanceInfo);
    }
};

const FixedTables &GetFixedTables()
{
    static const FixedTables tables;
    return tables;
}

KXRESULT InputEnded()
{
    KxPrintf("Buffer overflow\n");
    return KXERR;
}

// Room that a copy may overrun the window by: the last 8-byte step of a copy.
constexpr size_t copySlack = 16;
// A symbol produces at most this many bytes.
constexpr size_t maxSymbolBytes = KxDeflate::maxMatchLength;

// Fills a bit buffer to at least 56 bits from eight bytes of input that are known to be
// there. The bits above the count repeat the next byte, which the following fill puts in
// the same place again.
inline void FillFromWord(uint64_t &buf, unsigned int &left, const unsigned char *&in)
{
    uint64_t word;
    std::memcpy(&word, in, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    buf |= word << left;
    const unsigned int bytes = (63 - left) >> 3;
    in += bytes;
    left += bytes << 3;
}

}  // namespace

// Fills the bit buffer to at least 56 bits. Past the end of the input it adds zero bytes
// and counts them, so that a stream that reads beyond its end is caught afterwards.
inline void KxPngInflater::Refill()
{
    if (inEnd - inNext >= 8) {
        FillFromWord(bitBuf, bitsLeft, inNext);
    } else {
        while (bitsLeft <= 56) {
            if (inNext < inEnd) {
                bitBuf |= uint64_t(*inNext++) << bitsLeft;
            } else {
                ++phantomBytes;
            }
            bitsLeft += 8;
        }
    }
}

KXBOOL KxPngInflater::ConsumedTooMuch() const
{
    return phantomBytes * 8 > bitsLeft ? KXTRUE : KXFALSE;
}

// Index of the first byte that holds no consumed bit.
size_t KxPngInflater::BytePosition() const
{
    const size_t loadedBits = size_t(inNext - inStart) * 8 + size_t(phantomBytes) * 8;
    return (loadedBits - bitsLeft + 7) / 8;
}

// Hands the bytes inflated since the last hand-over to the output, then keeps only the
// last 32768 bytes in the window for back-references.
KXRESULT KxPngInflater::HandOver()
{
    const size_t n = size_t(outNext - handedUpTo);
    if (0 < n) {
        adler = KxPngAdler32(adler, n, handedUpTo);
        if (output->OutputScanLines(n, handedUpTo) != KXOK) {
            return KXERR;
        }
    }
    const size_t kept = size_t(outNext - outStart);
    if (kept > history) {
        const size_t shift = kept - history;
        std::memmove(outStart, outNext - history, history);
        outBase += shift;
        outNext -= shift;
    }
    handedUpTo = outNext;
    return KXOK;
}

KXRESULT KxPngInflater::Inflate(size_t inLength, const unsigned char *in, KxGenericPngDecoder *receiver)
{
    if (inLength < 2) {
        return InputEnded();
    }
    const unsigned int cmf = in[0], flg = in[1];
    if ((cmf & 15) != KxDeflate::zlibMethodDeflate) {
        KxPrintf("Unsupported compression method! (%d)\n", int(cmf & 15));
        return KXERR;
    }
    if ((flg & KxDeflate::zlibPresetDictionary) != 0) {
        KxPrintf("PNG is not supposed to have a preset dictionary.\n");
        return KXERR;
    }
    std::unique_ptr<unsigned char[]> window(new (std::nothrow) unsigned char[history + pieceSize + copySlack]);
    if (window == nullptr) {
        return KXERR;
    }
    output = receiver;
    windowSize = 1u << (cmf / 16 + 8);
    inStart = in;
    inNext = in + 2;
    inEnd = in + inLength;
    bitBuf = 0;
    bitsLeft = 0;
    phantomBytes = 0;
    outStart = outNext = handedUpTo = window.get();
    outEnd = outStart + history + pieceSize;
    outBase = 0;
    adler = 1;

    for (;;) {
        if (inNext >= inEnd && bitsLeft <= phantomBytes * 8) {
            return InputEnded();
        }
        if (bitsLeft < 3) {
            Refill();
        }
        const unsigned int bFinal = unsigned(bitBuf & 1);
        const unsigned int bType = unsigned(bitBuf >> 1) & 3;
        bitBuf >>= 3;
        bitsLeft -= 3;
        if (ConsumedTooMuch() == KXTRUE) {
            return InputEnded();
        }
        KXRESULT res = KXERR;
        if (bType == KxDeflate::blockStored) {
            res = StoredBlock();
        } else if (bType == KxDeflate::blockFixed) {
            const FixedTables &fixed = GetFixedTables();
            res = HuffmanBlock(fixed.lit, fixed.dist);
        } else if (bType == KxDeflate::blockDynamic) {
            res = DynamicTables();
            if (res == KXOK) {
                res = HuffmanBlock(litTable, distTable);
            }
        } else {
            KxPrintf("Unknown compression type (bType=3)\n");
        }
        if (res != KXOK) {
            return KXERR;
        }
        if (bFinal == 1) {
            break;
        }
    }
    if (HandOver() != KXOK) {
        return KXERR;
    }

    const size_t trailer = BytePosition();
    if (trailer + 4 > inLength) {
        KxPrintf("The compressed data end before their Adler-32 checksum.\n");
        return KXERR;
    }
    if (KxPngGetUInt32BE(in + trailer) != adler) {
        KxPrintf("Adler-32 checksum mismatch.\n");
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxPngInflater::StoredBlock()
{
    size_t pos = BytePosition();
    const size_t length = size_t(inEnd - inStart);
    if (pos + 4 > length) {
        return InputEnded();
    }
    const unsigned char *p = inStart + pos;
    const unsigned int len = p[0] | (unsigned(p[1]) << 8);
    const unsigned int nlen = p[2] | (unsigned(p[3]) << 8);
    if (len != (~nlen & 0xFFFF)) {
        KxPrintf("Stored block length does not match its complement.\n");
        return KXERR;
    }
    pos += 4;
    if (len > length - pos) {
        return InputEnded();
    }
    const unsigned char *from = inStart + pos;
    for (size_t left = len; 0 < left;) {
        if (outNext == outEnd && HandOver() != KXOK) {
            return KXERR;
        }
        const size_t room = size_t(outEnd - outNext);
        const size_t n = left < room ? left : room;
        std::memcpy(outNext, from, n);
        outNext += n;
        from += n;
        left -= n;
    }
    inNext = inStart + pos + len;
    bitBuf = 0;
    bitsLeft = 0;
    phantomBytes = 0;
    return KXOK;
}

// Reads a dynamic block's code lengths with the same checks as the reference inflater
// and builds the two decode tables.
KXRESULT KxPngInflater::DynamicTables()
{
    using namespace KxDeflate;
    Refill();
    const unsigned int hLit = unsigned(bitBuf & 31);
    const unsigned int hDist = unsigned(bitBuf >> 5) & 31;
    const unsigned int hCLen = unsigned(bitBuf >> 10) & 15;
    bitBuf >>= 14;
    bitsLeft -= 14;
    if (hLit + firstLengthSymbol > literalLengthSymbols || hDist + 1 > distanceSymbols) {
        KxPrintf("Too many length or distance codes (hLit=%d hDist=%d).\n", int(hLit), int(hDist));
        return KXERR;
    }
    unsigned int clLengths[codeLengthSymbols] = {};
    for (unsigned int i = 0; i < hCLen + 4; ++i) {
        if (bitsLeft < 3) {
            Refill();
        }
        clLengths[codeLengthOrder[i]] = unsigned(bitBuf & 7);
        bitBuf >>= 3;
        bitsLeft -= 3;
    }
    if (ConsumedTooMuch() == KXTRUE) {
        return InputEnded();
    }
    if (KxPngUncompressor::CheckCodeLengths(int(codeLengthSymbols), clLengths, int(maxCodeLengthCodeBits), KXFALSE, KXFALSE) != KXOK) {
        KxPrintf("Invalid code-length code.\n");
        return KXERR;
    }
    constexpr unsigned int clTableSize = 1u << maxCodeLengthCodeBits;
    uint32_t clTable[clTableSize];
    BuildTable(clTable, int(clTableSize), int(maxCodeLengthCodeBits), int(codeLengthSymbols), clLengths,
               [](unsigned int symbol) { return kindLiteral | (symbol << 16); });

    unsigned int lengths[maxBlockCodeLengths];
    const unsigned int total = (hLit + firstLengthSymbol) + (hDist + 1);
    unsigned int n = 0;
    while (n < total) {
        if (bitsLeft < 16) {
            Refill();
        }
        const uint32_t e = clTable[bitBuf & (clTableSize - 1)];
        bitBuf >>= (e & 15);
        bitsLeft -= (e & 15);
        const unsigned int symbol = e >> 16;
        unsigned int repeat = 1, value = symbol;
        if (symbol == repeatPrevious) {
            if (n == 0) {
                KxPrintf("A repeat code comes before the first code length.\n");
                return KXERR;
            }
            value = lengths[n - 1];
            repeat = 3 + unsigned(bitBuf & 3);
            bitBuf >>= 2;
            bitsLeft -= 2;
        } else if (symbol == repeatZeros) {
            value = 0;
            repeat = 3 + unsigned(bitBuf & 7);
            bitBuf >>= 3;
            bitsLeft -= 3;
        } else if (symbol == repeatManyZeros) {
            value = 0;
            repeat = 11 + unsigned(bitBuf & 127);
            bitBuf >>= 7;
            bitsLeft -= 7;
        }
        if (ConsumedTooMuch() == KXTRUE) {
            return InputEnded();
        }
        if (n + repeat > total) {
            KxPrintf("A code-length run reaches past the declared codes.\n");
            return KXERR;
        }
        for (unsigned int k = 0; k < repeat; ++k) {
            lengths[n++] = value;
        }
    }
    const unsigned int *distLengths = lengths + hLit + firstLengthSymbol;
    if (lengths[endOfBlock] == 0 || KxPngUncompressor::CheckCodeLengths(int(hLit + firstLengthSymbol), lengths, int(maxCodeBits), KXTRUE, KXFALSE) != KXOK ||
        KxPngUncompressor::CheckCodeLengths(int(hDist) + 1, distLengths, int(maxCodeBits), KXTRUE, KXTRUE) != KXOK) {
        KxPrintf("Invalid literal/length or distance code lengths.\n");
        return KXERR;
    }
    if (BuildTable(litTable, litTableSize, litTableBits, int(hLit + firstLengthSymbol), lengths, LiteralLengthInfo) != KXOK ||
        BuildTable(distTable, distTableSize, distTableBits, int(hDist) + 1, distLengths, DistanceInfo) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

// Decodes the symbols of one Huffman block up to its end code. Each pass of the loop starts
// with at least 48 bits in the buffer: enough for a length code, its extra bits, a
// distance code and its extra bits. The bit buffer and the positions live in locals here
// (stores through the output pointer would otherwise force them back to memory at every
// byte) and go back to the members before anything else looks at them.
KXRESULT KxPngInflater::HuffmanBlock(const uint32_t *lit, const uint32_t *dist)
{
    constexpr uint64_t litMask = (1u << litTableBits) - 1;
    constexpr uint64_t distMask = (1u << distTableBits) - 1;
    static_assert(litTableBits <= KxDeflate::maxCodeBits && distTableBits <= KxDeflate::maxCodeBits, "first-level tables within the longest code");

    uint64_t buf = bitBuf;
    unsigned int left = bitsLeft;
    const unsigned char *in = inNext;
    const unsigned char *const end = inEnd;
    unsigned char *out = outNext;
    auto store = [&]() {
        bitBuf = buf;
        bitsLeft = left;
        inNext = in;
        outNext = out;
    };
    auto refill = [&]() {
        if (end - in >= 8) {
            FillFromWord(buf, left, in);
        } else {
            store();
            Refill();
            buf = bitBuf;
            left = bitsLeft;
            in = inNext;
        }
    };
    auto decode = [&](const uint32_t *table, uint64_t mask, int tableBits) {
        uint32_t e = table[buf & mask];
        if (e & kindSubTable) {
            buf >>= tableBits;
            left -= unsigned(tableBits);
            e = table[(e >> 16) + (buf & ((1u << ((e >> 8) & 15)) - 1))];
        }
        buf >>= (e & 15);
        left -= (e & 15);
        return e;
    };

    for (;;) {
        if (left < 48) {
            refill();
            if (phantomBytes > 8) {
                store();
                return InputEnded();
            }
        }
        if (size_t(outEnd - out) < maxSymbolBytes) {
            store();
            if (HandOver() != KXOK) {
                return KXERR;
            }
            out = outNext;
        }
        // Up to three literals per refill: each code takes at most 15 of the 48 bits.
        uint32_t e = decode(lit, litMask, litTableBits);
        if (e & kindLiteral) {
            *out++ = (unsigned char)(e >> 16);
            e = decode(lit, litMask, litTableBits);
            if (e & kindLiteral) {
                *out++ = (unsigned char)(e >> 16);
                e = decode(lit, litMask, litTableBits);
                if (e & kindLiteral) {
                    *out++ = (unsigned char)(e >> 16);
                    continue;
                }
            }
            if (left < 33) {
                refill();  // the length's extra bits, the distance code and its extra bits
            }
        }
        if (e & kindEnd) {
            store();
            return ConsumedTooMuch() == KXTRUE ? InputEnded() : KXOK;
        }
        if ((e & kindCopy) == 0) {
            store();
            KxPrintf("Huffman Decompression: Reached NULL node.\n");
            return KXERR;
        }
        unsigned int extra = (e >> 4) & 15;
        const unsigned int length = (e >> 16) + unsigned(buf & ((1u << extra) - 1));
        buf >>= extra;
        left -= extra;

        const uint32_t d = decode(dist, distMask, distTableBits);
        extra = (d >> 4) & 15;
        const unsigned int distance = (d >> 16) + unsigned(buf & ((1u << extra) - 1));
        buf >>= extra;
        left -= extra;
        if ((d & kindCopy) == 0 || phantomBytes * 8 > left) {
            store();
            if ((d & kindCopy) == 0) {
                KxPrintf("Huffman Decompression: Reached NULL node.\n");
                return KXERR;
            }
            return InputEnded();
        }
        if (distance > outBase + uint64_t(out - outStart) || distance > windowSize) {
            store();
            KxPrintf("Backward distance %d reaches before the first byte.\n", int(distance));
            return KXERR;
        }

        unsigned char *dst = out;
        const unsigned char *src = out - distance;
        out += length;
        if (distance >= 8) {
            // Eight bytes at a time; the last step may write up to 7 bytes behind the copy.
            do {
                std::memcpy(dst, src, 8);
                dst += 8;
                src += 8;
            } while (dst < out);
        } else if (distance == 1) {
            std::memset(dst, *src, length);
        } else {
            for (unsigned int k = 0; k < length; ++k) {
                dst[k] = src[k];
            }
        }
    }
}
