#ifndef KX_IMAGE_KXPNGCOMPRESSOR_H
#define KX_IMAGE_KXPNGCOMPRESSOR_H

// The deflate compressor of the PNG encoder: a zlib stream of dynamic-Huffman blocks (each
// compressed on its own, with a greedy hash-chain matcher) and stored blocks, chosen block
// by block by the caller, with SaveState and RestoreState to take a block back.

#include <cstdint>

#include "base/kxdefs.h"
#include "image/kxdeflateconstants.h"

struct KxPngCompressorState {
    unsigned int bytePtr = 0;
    unsigned int bitMask = 1;
    unsigned char byteAtPtr = 0;  // 0 when bitMask is 1
    unsigned int adler1 = 1, adler2 = 0;
    unsigned int received = 0;
};

struct KxLazyMatchHashNode {
    KxLazyMatchHashNode *next = nullptr;
    unsigned int hashKey = 0;
    int position = 0;  // of the three bytes the node stands for
};

// Chains of remembered positions by the hash of their three bytes, newest first.
class KxLazyMatchHashTable {
public:
    KxLazyMatchHashTable(int nChain, int nNode);  // every chain empty, every node free
    ~KxLazyMatchHashTable();
    KxLazyMatchHashTable(const KxLazyMatchHashTable &) = delete;
    KxLazyMatchHashTable &operator=(const KxLazyMatchHashTable &) = delete;

    KXBOOL IsReady() const;  // the arrays could be allocated
    unsigned int ComputeHashKey(unsigned char b0, unsigned char b1, unsigned char b2) const;
    const KxLazyMatchHashNode *GetHashChain(unsigned char b0, unsigned char b1, unsigned char b2) const;
    void Add(unsigned char b0, unsigned char b1, unsigned char b2, int position);  // remembers a position
    void DeleteOldest();                                                           // frees the older half of the positions

private:
    KxLazyMatchHashNode *nodePool;
    KxLazyMatchHashNode **chainHead;
    KxLazyMatchHashNode *freeList;
    int nChain;
};

class KxPngCompressor {
public:
    KxPngCompressor() = default;
    ~KxPngCompressor();
    KxPngCompressor(const KxPngCompressor &) = delete;
    KxPngCompressor &operator=(const KxPngCompressor &) = delete;

    KXRESULT BeginCompression(unsigned int totalRawSize);                                        // window, zlib header, Adler-32 start
    KXRESULT AddCompressionBlock(unsigned int nByte, const unsigned char *bytes, int final);     // one dynamic-Huffman block
    KXRESULT AddNonCompressionBlock(unsigned int nByte, const unsigned char *bytes, int final);  // one stored block (≤ 65535 bytes)
    KXRESULT EndCompression();                                                                   // the Adler-32 trailer
    int GetCompressedLength() const;                                                             // bytes of stream written
    const unsigned char *GetCompressedData() const;                                              // the stream
    KXBOOL IsOutOfMemory() const;                                                                // the buffer could not grow: the stream is broken
    void ClearBuffer();                                                                          // frees the buffer

    void SaveState(KxPngCompressorState &state) const;     // remembers the current point of the stream
    void RestoreState(const KxPngCompressorState &state);  // goes back to a remembered point

    void AddCMFandFLG(unsigned char cmf, unsigned char flg);  // the two header bytes
    void TestAndGrowBuffer();                                 // grows the buffer when the position reached its end

    void BeginAdler32();
    void AddAdler32(unsigned char byte);
    void AddAdler32(unsigned int nByte, const unsigned char *bytes);
    unsigned int GetAdler32() const;

    static KXRESULT GetCopyCodeAndExtraBit(unsigned int &code, unsigned int &nExtra, unsigned int &extra,
                                           unsigned int copyLength);  // length code of a length 3 … 258
    static KXRESULT GetDistCodeAndExtraBit(unsigned int &code, unsigned int &nExtra, unsigned int &extra,
                                           unsigned int backDist);  // distance code of a distance 1 … 32768
    static void InvertHuffmanCodeForWriting(int nCode, const unsigned int *lengths, unsigned int *codes);

    void EncodeWithNoRepetitionReduction(unsigned int &nCode, unsigned int *code, unsigned int *copy, unsigned int nByte,
                                         const unsigned char *bytes) const;  // every byte a literal
    void EncodeWithDumbestRepetitionReduction(unsigned int &nCode, unsigned int *code, unsigned int *copy, unsigned int nByte,
                                              const unsigned char *bytes) const;  // linear search back 512 bytes
    KXRESULT EncodeWithLazyMatchAsDescribedInRFC1951(unsigned int &nCode, unsigned int *code, unsigned int *copy, unsigned int nByte,
                                                     const unsigned char *bytes) const;  // hash chains; KXERR when out of memory

    KXRESULT MakeLengthLiteral(int &hLit, unsigned int lengths[KxDeflate::literalLengthSymbols], int nCode, const unsigned int *code) const;
    KXRESULT MakeLengthBackDist(int &hDist, unsigned int lengths[KxDeflate::distanceSymbols], int nCode, const unsigned int *copy) const;
    KXRESULT MakeLengthCodeLength(int &hCLen, unsigned int lengths[KxDeflate::codeLengthSymbols], int hLit, const unsigned int *litLengths, int hDist,
                                  const unsigned int *distLengths) const;

private:
    void WriteBits(unsigned int value, int nBit);  // lowest bit first
    void WriteByte(unsigned char byte);            // on the next byte boundary

    unsigned int capacity = 0;
    unsigned char *buffer = nullptr;
    unsigned int bytePtr = 0;
    unsigned int bitMask = 1;
    int windowSize = 256;
    int verbose = 1;
    unsigned int adler1 = 1, adler2 = 0;
    unsigned int expected = 0;
    unsigned int received = 0;
    bool outOfMemory = false;
};

#endif
