#ifndef KX_IMAGE_KXPNGHUFFMANTREEMANAGER_H
#define KX_IMAGE_KXPNGHUFFMANTREEMANAGER_H

// Builds a Huffman tree from symbol frequencies and reads the code lengths off it. The
// compressor limits the depth by halving the frequencies and building again.

#include "base/kxdefs.h"
#include "image/kxpnguncompressor.h"

class KxPngHuffmanTreeManager {
public:
    KxPngHuffmanTreeManager() = default;
    ~KxPngHuffmanTreeManager();
    KxPngHuffmanTreeManager(const KxPngHuffmanTreeManager &) = delete;
    KxPngHuffmanTreeManager &operator=(const KxPngHuffmanTreeManager &) = delete;

    KXRESULT MakeTreeFromData(int count1, const unsigned int *values1, int count2, const unsigned int *values2,
                              unsigned int largestValue);  // counts the values of both arrays, then builds; KXERR for a value out of range
    KXRESULT MakeTreeFromFrequencyTable(unsigned int nSymbol, const unsigned int *frequencies);  // copies the table, then builds
    KXRESULT RebuildHuffmanTree();                                                               // builds the tree from the current table
    KXRESULT ReduceTreeDepth();                                                                  // halves every frequency above 1 and builds again
    static void SortFreeNode(int nNode, KxPngHuffmanTree **nodes);                               // heaviest first

    KXRESULT MakeCodeLengthArray(unsigned int *lengths) const;                                           // the code length of every symbol (0 for unused)
    KXRESULT MakeCodeLengthArray(unsigned int *lengths, const KxPngHuffmanTree *node, int depth) const;  // of the leaves below node
    int GetTreeDepth() const;                                                                            // longest code length; 0 without a tree
    unsigned int GetRootWeight() const;                                                                  // sum of all frequencies; 0 without a tree
    void PrintInfo() const;                                                                              // prints depth and root weight

    void ClearFrequencyTable();  // frees the table
    void ClearTree();            // deletes the tree

private:
    KxPngHuffmanTree *root = nullptr;   // the tree built last (owned)
    int nSymbol = 0;                    // size of the frequency table
    unsigned int *frequency = nullptr;  // one frequency per symbol (owned)
};

#endif
