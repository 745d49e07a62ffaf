#ifndef KX_IMAGE_KXPNGUNCOMPRESSOR_H
#define KX_IMAGE_KXPNGUNCOMPRESSOR_H

// The reference inflater: Huffman codes as trees walked one bit at a time, a ring window of
// the size the stream header asks for, and every byte handed to a decoder's Output. It is
// the plain form against which the table inflater (KxPngInflater) is tested.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "base/kxdefs.h"
#include "image/kxdeflateconstants.h"

class KxGenericPngDecoder;

// A node of a Huffman tree; a node without children is a leaf.
class KxPngHuffmanTree {
public:
    static std::atomic<int> leakTracker;  // nodes alive

    KxPngHuffmanTree *zero = nullptr;  // followed for a 0 bit (owned)
    KxPngHuffmanTree *one = nullptr;   // followed for a 1 bit (owned)
    unsigned int value = 0x7FFFFFFF;   // the symbol of a leaf
    unsigned int weight = 0;           // frequency, for the code builder
    int depth = 1;                     // longest path below, for the code builder

    KxPngHuffmanTree();
    ~KxPngHuffmanTree();
    KxPngHuffmanTree(const KxPngHuffmanTree &) = delete;
    KxPngHuffmanTree &operator=(const KxPngHuffmanTree &) = delete;

    static void DeleteHuffmanTree(KxPngHuffmanTree *node);  // destroys a node and all below it
};

// Read position in a byte array: byte index and the mask of the next bit (lowest first).
struct KxPngBitCursor {
    const unsigned char *data;
    size_t length;
    size_t bytePtr;
    unsigned int bitMask;
    bool overrun;  // a bit was asked for past the end of the data (read as 0)

    unsigned int GetBit();        // next bit
    unsigned int GetBits(int n);  // n bits, first bit lowest
    KXBOOL AtEnd() const;         // no bit left
};

class KxPngUncompressor {
public:
    KxGenericPngDecoder *output = nullptr;  // receives the inflated bytes (not owned)

    KXRESULT Uncompress(size_t length, const unsigned char *data);  // inflates a whole zlib stream

    static void MakeFixedHuffmanCode(unsigned int lengths[KxDeflate::fixedLiteralLengthSymbols], unsigned int codes[KxDeflate::fixedLiteralLengthSymbols]);
    static void MakeDynamicHuffmanCode(unsigned int *lengths, unsigned int *codes, int count,
                                       const unsigned int *sourceLengths);  // canonical codes of the lengths (lengths may alias sourceLengths)
    static KXRESULT CheckCodeLengths(int count, const unsigned int *lengths, int maxLength, KXBOOL allowSingle,
                                     KXBOOL allowEmpty);  // refuses over-full and (mostly) incomplete codes
    static KXRESULT DecodeDynamicHuffmanCode(unsigned int &hLit, unsigned int &hDist, unsigned int &hCLen, unsigned int lengths[KxDeflate::maxBlockCodeLengths],
                                             KxPngBitCursor &cursor);  // reads a dynamic block's code lengths
    static KxPngHuffmanTree *MakeHuffmanTree(int count, const unsigned int *lengths, const unsigned int *codes);
    static void DeleteHuffmanTree(KxPngHuffmanTree *root);                                 // as KxPngHuffmanTree::DeleteHuffmanTree
    static unsigned int GetCopyLength(unsigned int symbol, KxPngBitCursor &cursor);        // 257 … 285
    static unsigned int GetBackwardDistance(unsigned int symbol, KxPngBitCursor &cursor);  // 0 … 29

private:
    KXRESULT UncompressBlocks(KxPngBitCursor &cursor, unsigned char *window, unsigned int windowSize, uint32_t &adler);
    KXRESULT StoredBlock(KxPngBitCursor &cursor, unsigned char *window, unsigned int windowMask, uint32_t &adler);
    KXRESULT HuffmanBlock(KxPngBitCursor &cursor, const KxPngHuffmanTree *litTree, const KxPngHuffmanTree *distTree, unsigned char *window,
                          unsigned int windowSize, uint32_t &adler);
    KXRESULT Emit(unsigned char byte, unsigned char *window, unsigned int windowMask, uint32_t &adler);

    unsigned int writeIndex = 0;  // next window position (not masked)
    uint64_t produced = 0;        // bytes passed to the output
};

#endif
