#ifndef KX_IMAGE_KXDEFLATECONSTANTS_H
#define KX_IMAGE_KXDEFLATECONSTANTS_H

// The numbers of the deflate format and of its zlib wrapping that the compressor, the
// reference inflater and the table inflater share: block types, the sizes of the three
// alphabets, code lengths, match lengths and distances with their extra bits, and the
// order in which a dynamic block lists its code-length code lengths.

#include <array>
#include <cstddef>

namespace KxDeflate {

// The zlib header: compression method 8 in the low nibble of CMF, and the FLG bit of a
// preset dictionary (which PNG never uses).
constexpr unsigned int zlibMethodDeflate = 8;
constexpr unsigned int zlibPresetDictionary = 0x20;

// Block types, the two bits after a block's final flag.
constexpr unsigned int blockStored = 0;
constexpr unsigned int blockFixed = 1;
constexpr unsigned int blockDynamic = 2;
constexpr unsigned int blockReserved = 3;  // an error

// The literal/length alphabet: literals 0 … 255, the end of the block, then the lengths.
constexpr unsigned int endOfBlock = 256;
constexpr unsigned int firstLengthSymbol = 257;
constexpr unsigned int lastLengthSymbol = 285;
constexpr unsigned int literalLengthSymbols = 286;       // that a stream may use
constexpr unsigned int fixedLiteralLengthSymbols = 288;  // of the fixed code, with two unused ones
constexpr unsigned int distanceSymbols = 30;
constexpr unsigned int fixedDistanceSymbols = 32;  // of the fixed code, all of 5 bits, with two unused ones
constexpr unsigned int fixedDistanceCodeBits = 5;
constexpr unsigned int codeLengthSymbols = 19;
constexpr unsigned int maxBlockCodeLengths = literalLengthSymbols + distanceSymbols;  // read by a dynamic block

// Code lengths: of the literal/length and distance codes, and of the code-length code.
constexpr unsigned int maxCodeBits = 15;
constexpr unsigned int maxCodeLengthCodeBits = 7;

// Code-length symbols above 15: copy the previous length 3 … 6 times (2 extra bits),
// or put 3 … 10 zeros (3 extra bits) or 11 … 138 zeros (7 extra bits).
constexpr unsigned int repeatPrevious = 16;
constexpr unsigned int repeatZeros = 17;
constexpr unsigned int repeatManyZeros = 18;

// The order of the code-length code lengths in a dynamic block's header.
constexpr std::array<unsigned char, codeLengthSymbols> codeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Matches: lengths 3 … 258, distances 1 … 32768 (the largest window).
constexpr unsigned int minMatchLength = 3;
constexpr unsigned int maxMatchLength = 258;
constexpr unsigned int maxDistance = 32768;

// Extra bits of length symbol 257 + i: none for the first eight, one more every four
// symbols after them, and none for the last, which is length 258 alone.
constexpr unsigned int LengthExtraBits(unsigned int i)
{
    return (i < 8 || i == lastLengthSymbol - firstLengthSymbol) ? 0 : (i - 4) / 4;
}

// Extra bits of distance symbol i: none for the first four, one more every two after them.
constexpr unsigned int DistanceExtraBits(unsigned int i)
{
    return i < 4 ? 0 : (i - 2) / 2;
}

template <size_t N, class ExtraBits>
constexpr std::array<unsigned int, N> MakeExtraBitsTable(ExtraBits extraBits)
{
    std::array<unsigned int, N> table{};
    for (unsigned int i = 0; i < N; ++i) {
        table[i] = extraBits(i);
    }
    return table;
}

// Each symbol's range starts where the one before it ends.
template <size_t N>
constexpr std::array<unsigned int, N> MakeBaseTable(unsigned int first, const std::array<unsigned int, N> &extraBits)
{
    std::array<unsigned int, N> base{};
    base[0] = first;
    for (size_t i = 1; i < N; ++i) {
        base[i] = base[i - 1] + (1u << extraBits[i - 1]);
    }
    return base;
}

constexpr unsigned int lengthSymbols = lastLengthSymbol - firstLengthSymbol + 1;
constexpr std::array<unsigned int, lengthSymbols> lengthExtraBits = MakeExtraBitsTable<lengthSymbols>(LengthExtraBits);
constexpr std::array<unsigned int, distanceSymbols> distanceExtraBits = MakeExtraBitsTable<distanceSymbols>(DistanceExtraBits);
constexpr std::array<unsigned int, distanceSymbols> distanceBase = MakeBaseTable(1, distanceExtraBits);

// Lengths of symbols 257 … 285 (the last one is 258 rather than the 259 its place gives).
constexpr std::array<unsigned int, lengthSymbols> MakeLengthBase()
{
    std::array<unsigned int, lengthSymbols> base = MakeBaseTable(minMatchLength, lengthExtraBits);
    base[lengthSymbols - 1] = maxMatchLength;
    return base;
}
constexpr std::array<unsigned int, lengthSymbols> lengthBase = MakeLengthBase();

static_assert(lengthBase[lengthSymbols - 2] + (1u << lengthExtraBits[lengthSymbols - 2]) - 1 == maxMatchLength, "the lengths end at 258");
static_assert(distanceBase[distanceSymbols - 1] + (1u << distanceExtraBits[distanceSymbols - 1]) - 1 == maxDistance, "the distances end at 32768");

}  // namespace KxDeflate

#endif
