/*
 * Inflates a zlib stream bit by bit, walking linked Huffman trees, and hands each byte to the
 * output as soon as it is known. Uncompress checks the two header bytes, lets UncompressBlocks
 * work through the blocks and then compares the Adler-32 value. One bit cursor is passed by
 * reference through these steps, so each must leave it just behind what it read. Reading past the
 * end gives zero bits and sets a flag, which the callers have to test before they trust what they
 * read. Stored bytes, literals and copies all go through Emit, which keeps window, byte count,
 * checksum and output in step.
 */
#include "image/kxpnguncompressor.h"

#include <memory>
#include <new>

#include "base/kxprintf.h"
#include "image/kxpng.h"

namespace {

bool Verbose()
{
    return KxGenericPngDecoder::verboseMode == 1;
}

// Frees a tree when it goes out of scope.
struct TreeHolder {
    // May stay null: DeleteHuffmanTree does nothing then. The early error returns in the decoding
    // methods rely on this holder to free their trees.
    KxPngHuffmanTree *root = nullptr;
    ~TreeHolder() { KxPngHuffmanTree::DeleteHuffmanTree(root); }
};

// Walks a tree from its root one bit per step to a leaf. KXERR at a missing child.
KXRESULT WalkTree(const KxPngHuffmanTree *root, KxPngBitCursor &cursor, unsigned int &symbol)
{
    const KxPngHuffmanTree *node = root;
    // Takes at least one bit, even when the root has no children. A distance code without any
    // symbols is such a bare root, so a block of literals decodes well with it, while the first
    // length code in that block ends in the error below.
    do {
        node = cursor.GetBit() == 0 ? node->zero : node->one;
        if (node == nullptr) {
            KxPrintf("Huffman Decompression: Reached NULL node.\n");
            return KXERR;
        }
    } while (node->zero != nullptr || node->one != nullptr);
    symbol = node->value;
    return KXOK;
}

// Reports that the compressed input ran out, not that something was written too far.
KXRESULT BufferOverflow()
{
    KxPrintf("Buffer overflow\n");
    return KXERR;
}

}  // namespace

// Number of nodes alive in the whole process. It is atomic because trees may be built in several
// threads at once.
std::atomic<int> KxPngHuffmanTree::leakTracker{0};

KxPngHuffmanTree::KxPngHuffmanTree()
{
    ++leakTracker;
}

// Does not touch the children. Deleting a root directly would lose everything below it, so trees
// have to go through DeleteHuffmanTree.
KxPngHuffmanTree::~KxPngHuffmanTree()
{
    --leakTracker;
}

// Destroys the tree without recursion, so that no input can exhaust the stack.
void KxPngHuffmanTree::DeleteHuffmanTree(KxPngHuffmanTree *node)
{
    // With a root R that has the children A (zero) and B (one), A is turned up and gets R as its
    // one child. Then A, R and B are deleted in that order. Every node is deleted only once it has
    // no zero child, and its one child is remembered first.
    while (node != nullptr) {
        if (node->zero != nullptr) {
            // Rotate the left child up so that the node loses one child per step.
            KxPngHuffmanTree *left = node->zero;
            node->zero = left->one;
            left->one = node;
            node = left;
        } else {
            KxPngHuffmanTree *right = node->one;
            node->one = nullptr;
            delete node;
            node = right;
        }
    }
}

unsigned int KxPngBitCursor::GetBit()
{
    // The position stays where it is and overrun is not cleared here, so a caller can read a whole
    // group of fields and test the flag once afterwards.
    if (bytePtr >= length) {
        overrun = true;
        return 0;
    }
    const unsigned int bit = (data[bytePtr] & bitMask) ? 1 : 0;
    // The mask runs from 1 to 128, lowest bit first. A mask of 1 therefore means that the cursor
    // stands on a byte boundary, which StoredBlock and Uncompress test for.
    bitMask <<= 1;
    if (bitMask == 256) {
        bitMask = 1;
        ++bytePtr;
    }
    return bit;
}

unsigned int KxPngBitCursor::GetBits(int n)
{
    // The first bit read becomes the lowest: the bits 1, 1, 0 give 3. Huffman codes are packed the
    // other way round, highest bit first, and must not be read with this method.
    unsigned int value = 0;
    for (int i = 0; i < n; ++i) {
        value |= GetBit() << i;
    }
    return value;
}

KXBOOL KxPngBitCursor::AtEnd() const
{
    // A last byte that is only partly read does not count as the end.
    return bytePtr >= length ? KXTRUE : KXFALSE;
}

////////////////////////////////////////////////////////////

void KxPngUncompressor::MakeFixedHuffmanCode(unsigned int lengths[KxDeflate::fixedLiteralLengthSymbols],
                                             unsigned int codes[KxDeflate::fixedLiteralLengthSymbols])
{
    // The start values follow from the canonical order. The 24 codes of 7 bits are 0 to 23, so
    // those of 8 bits start at 24 * 2 = 48 and run to 199, and those of 9 bits start at 200 * 2 =
    // 400.
    for (unsigned int i = 0; i < KxDeflate::fixedLiteralLengthSymbols; ++i) {
        if (i < 144) {
            lengths[i] = 8;
            codes[i] = 48 + i;
        } else if (i < 256) {
            lengths[i] = 9;
            codes[i] = 400 + (i - 144);
        } else if (i < 280) {
            lengths[i] = 7;
            codes[i] = i - 256;
        } else {
            lengths[i] = 8;
            codes[i] = 192 + (i - 280);
        }
    }
}

void KxPngUncompressor::MakeDynamicHuffmanCode(unsigned int *lengths, unsigned int *codes, int count, const unsigned int *sourceLengths)
{
    // Gives codes of one length consecutive values in symbol order. The lengths 2, 1, 3, 3 start
    // at code 0 for one bit, 2 for two bits and 6 for three, which makes the codes 10, 0, 110 and
    // 111. lengths and sourceLengths may be the same array, as the callers here do it.
    unsigned int lengthCount[17] = {};
    for (int i = 0; i < count; ++i) {
        lengths[i] = sourceLengths[i];
        if (lengths[i] <= 16) {
            ++lengthCount[lengths[i]];
        }
    }
    unsigned int nextCode[17] = {};
    unsigned int code = 0;
    // Unused symbols take no code. Were they counted, they would shift the start of every length.
    lengthCount[0] = 0;
    for (int bits = 1; bits <= 16; ++bits) {
        code = (code + lengthCount[bits - 1]) << 1;
        nextCode[bits] = code;
    }
    for (int i = 0; i < count; ++i) {
        const unsigned int len = lengths[i];
        codes[i] = (0 < len && len <= 16) ? nextCode[len]++ : 0;
    }
}

// A code set is accepted when it is complete (every bit string leads to a symbol). An
// over-full set is always refused; an incomplete one only passes as a single code of
// length 1 (allowSingle) or as no code at all (allowEmpty).
KXRESULT KxPngUncompressor::CheckCodeLengths(int count, const unsigned int *lengths, int maxLength, KXBOOL allowSingle, KXBOOL allowEmpty)
{
    // Indexed by code length, so maxLength must not be above 15.
    int lengthCount[16] = {};
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (lengths[i] > unsigned(maxLength)) {
            return KXERR;
        }
        if (0 < lengths[i]) {
            ++lengthCount[lengths[i]];
            ++used;
        }
    }
    // Only the distance code may be empty: a block that holds nothing but literals needs none.
    if (used == 0) {
        return allowEmpty == KXTRUE ? KXOK : KXERR;
    }
    int left = 1;  // unused codes at the current length
    for (int len = 1; len <= maxLength; ++len) {
        // Each further bit doubles the free codes, and the codes of that length use some up. The
        // lengths 2, 1, 3, 3 leave 1, 1 and then 0, which is complete. Three codes of length 1
        // give 2 - 3 = -1 and are refused.
        left = 2 * left - lengthCount[len];
        if (left < 0) {
            return KXERR;
        }
    }
    if (left == 0) {
        return KXOK;
    }
    // The unused one of the two bit strings has no node in the tree, so WalkTree refuses it if the
    // data contain it.
    return (allowSingle == KXTRUE && used == 1 && lengthCount[1] == 1) ? KXOK : KXERR;
}

// The caller owns the tree. Null means that memory ran out; if all lengths are 0, the result is a
// root without children. No code may be the beginning of another, since its value would then sit
// on an inner node, where WalkTree does not stop.
KxPngHuffmanTree *KxPngUncompressor::MakeHuffmanTree(int count, const unsigned int *lengths, const unsigned int *codes)
{
    KxPngHuffmanTree *root = new (std::nothrow) KxPngHuffmanTree;
    if (root == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        if (lengths[i] == 0) {
            continue;
        }
        KxPngHuffmanTree *node = root;
        for (int bit = int(lengths[i]) - 1; bit >= 0; --bit) {
            // A reference to the parent's pointer, so a new node is linked in at once and deleting
            // the root after a failure frees all nodes made so far.
            KxPngHuffmanTree *&child = (codes[i] >> bit) & 1 ? node->one : node->zero;
            if (child == nullptr) {
                child = new (std::nothrow) KxPngHuffmanTree;
                if (child == nullptr) {
                    KxPngHuffmanTree::DeleteHuffmanTree(root);
                    return nullptr;
                }
            }
            node = child;
        }
        node->value = unsigned(i);
    }
    return root;
}

void KxPngUncompressor::DeleteHuffmanTree(KxPngHuffmanTree *root)
{
    KxPngHuffmanTree::DeleteHuffmanTree(root);
}

unsigned int KxPngUncompressor::GetCopyLength(unsigned int symbol, KxPngBitCursor &cursor)
{
    // Symbols 257 to 264 stand for the lengths 3 to 10 without extra bits.
    if (symbol < 265) {
        return symbol - 254;
    }
    // The last length symbol has no extra bits and falls outside the formula below, which would
    // give it a base of 259.
    if (symbol >= KxDeflate::lastLengthSymbol) {
        return KxDeflate::maxMatchLength;
    }
    // Four symbols in a row share a number of extra bits. Symbol 270 has (270 - 261) / 4 = 2 of
    // them and the base ((4 + 1) << 2) + 3 = 23, so it covers the lengths 23 to 26.
    const unsigned int extra = (symbol - 261) / 4;
    const unsigned int base = ((4 + ((symbol - 265) & 3)) << extra) + 3;
    return base + cursor.GetBits(int(extra));
}

unsigned int KxPngUncompressor::GetBackwardDistance(unsigned int symbol, KxPngBitCursor &cursor)
{
    if (symbol < 4) {
        return symbol + 1;
    }
    // Two symbols in a row share a number of extra bits. Symbol 9 has 3 of them, step is 8 and the
    // base is 16 + 1 + 8 = 25, so it covers the distances 25 to 32.
    const unsigned int extra = (symbol - 2) / 2;
    const unsigned int step = 1u << extra;
    const unsigned int base = 2 * step + 1 + ((symbol & 1) ? step : 0);
    return base + cursor.GetBits(int(extra));
}

// Reads HLIT, HDIST, HCLEN and the code lengths of a dynamic block into lengths: the
// literal/length lengths from index 0, the distance lengths from index hLit + 257.
// Refuses more than 286 or 30 codes, a repeat with nothing before it, a run past the
// declared count, a code-length code that is not complete, and literal/length or distance
// codes that are over-full or lack the end-of-block symbol.
KXRESULT KxPngUncompressor::DecodeDynamicHuffmanCode(unsigned int &hLit, unsigned int &hDist, unsigned int &hCLen,
                                                     unsigned int lengths[KxDeflate::maxBlockCodeLengths], KxPngBitCursor &cursor)
{
    using namespace KxDeflate;
    hLit = cursor.GetBits(5);
    hDist = cursor.GetBits(5);
    hCLen = cursor.GetBits(4);
    if (Verbose()) {
        KxPrintf("hLit=%d hDist=%d hCLen=%d\n", int(hLit), int(hDist), int(hCLen));
    }
    // Must come before the lengths are read: it holds total below to at most 286 + 30 = 316 and so
    // bounds the writes to lengths.
    if (hLit + firstLengthSymbol > literalLengthSymbols || hDist + 1 > distanceSymbols) {
        KxPrintf("Too many length or distance codes (hLit=%d hDist=%d).\n", int(hLit), int(hDist));
        return KXERR;
    }
    unsigned int clLengths[codeLengthSymbols] = {};
    unsigned int clCodes[codeLengthSymbols];
    // The lengths arrive in the order of codeLengthOrder, not by symbol. Those that are not sent
    // keep the 0 from the initialiser and count as unused.
    for (unsigned int i = 0; i < hCLen + 4; ++i) {
        clLengths[codeLengthOrder[i]] = cursor.GetBits(3);
    }
    if (cursor.overrun) {
        return BufferOverflow();
    }
    if (CheckCodeLengths(int(codeLengthSymbols), clLengths, int(maxCodeLengthCodeBits), KXFALSE, KXFALSE) != KXOK) {
        KxPrintf("Invalid code-length code.\n");
        return KXERR;
    }
    MakeDynamicHuffmanCode(clLengths, clCodes, int(codeLengthSymbols), clLengths);
    if (Verbose()) {
        for (unsigned int i = 0; i < hCLen + 4; ++i) {
            KxPrintf("CodeLengthLen[%3d]=%d  HuffmanCode=%08x\n", int(i), int(clLengths[i]), clCodes[i]);
        }
    }
    TreeHolder clTree;
    clTree.root = MakeHuffmanTree(int(codeLengthSymbols), clLengths, clCodes);
    if (clTree.root == nullptr) {
        return KXERR;
    }

    // Both sets of lengths form one sequence, so a run may begin in the literal/length part and
    // end in the distance part. That is why a repeat is refused only at n == 0 and the array is
    // split after the loop.
    const unsigned int total = (hLit + firstLengthSymbol) + (hDist + 1);
    unsigned int n = 0;
    while (n < total) {
        unsigned int symbol = 0;
        if (WalkTree(clTree.root, cursor, symbol) != KXOK) {
            return KXERR;
        }
        unsigned int repeat = 1, value = symbol;
        if (symbol == repeatPrevious) {
            if (n == 0) {
                KxPrintf("A repeat code comes before the first code length.\n");
                return KXERR;
            }
            value = lengths[n - 1];
            // Two extra bits give runs of 3 to 6. Below, three bits give 3 to 10 zeros and seven
            // bits give 11 to 138.
            repeat = 3 + cursor.GetBits(2);
        } else if (symbol == repeatZeros) {
            value = 0;
            repeat = 3 + cursor.GetBits(3);
        } else if (symbol == repeatManyZeros) {
            value = 0;
            repeat = 11 + cursor.GetBits(7);
        }
        if (cursor.overrun) {
            return BufferOverflow();
        }
        if (n + repeat > total) {
            KxPrintf("A code-length run reaches past the declared codes.\n");
            return KXERR;
        }
        for (unsigned int k = 0; k < repeat; ++k) {
            lengths[n++] = value;
        }
    }
    if (Verbose()) {
        for (unsigned int i = 0; i < hLit + firstLengthSymbol; ++i) {
            KxPrintf("LiteralLength[%3d]=%d\n", int(i), int(lengths[i]));
        }
        for (unsigned int i = 0; i <= hDist; ++i) {
            KxPrintf("Dist [%d] Length %d\n", int(i), int(lengths[hLit + firstLengthSymbol + i]));
        }
        KxPrintf("Making Huffman Code from Code Lengths\n");
    }
    // At least 257 lengths were read, so the end-of-block entry is always filled. Without a code
    // for it the block could not end.
    if (lengths[endOfBlock] == 0 || CheckCodeLengths(int(hLit + firstLengthSymbol), lengths, int(maxCodeBits), KXTRUE, KXFALSE) != KXOK ||
        CheckCodeLengths(int(hDist) + 1, lengths + hLit + firstLengthSymbol, int(maxCodeBits), KXTRUE, KXTRUE) != KXOK) {
        KxPrintf("Invalid literal/length or distance code lengths.\n");
        return KXERR;
    }
    return KXOK;
}

////////////////////////////////////////////////////////////

KXRESULT KxPngUncompressor::Emit(unsigned char byte, unsigned char *window, unsigned int windowMask, uint32_t &adler)
{
    // The mask replaces a modulo and needs a window size that is a power of two. produced, unlike
    // the window, covers the whole stream, and HuffmanBlock uses it to refuse distances before the
    // first byte.
    window[writeIndex & windowMask] = byte;
    ++writeIndex;
    ++produced;
    adler = KxPngAdler32(adler, 1, &byte);
    return output->Output(byte);
}

KXRESULT KxPngUncompressor::Uncompress(size_t length, const unsigned char *data)
{
    if (Verbose()) {
        KxPrintf("Begin zLib block length=%d bytePtr=%d bitPtr=0x%02x\n", int(length), 0, 1);
    }
    if (length < 2) {
        return BufferOverflow();
    }
    const unsigned int cmf = data[0], flg = data[1];
    if ((cmf & 15) != KxDeflate::zlibMethodDeflate) {
        KxPrintf("Unsupported compression method! (%d)\n", int(cmf & 15));
        return KXERR;
    }
    // A first byte of 0x78 gives 1 << (7 + 8) = 32768. The result is a power of two, which the
    // window mask depends on.
    const unsigned int windowSize = 1u << (cmf / 16 + 8);
    if (Verbose()) {
        KxPrintf("cInfo=%d, Window Size=%d\n", int(cmf / 16), int(windowSize));
        KxPrintf("fCheck=%d fDict=%d fLevel=%d\n", int(flg & 15), int((flg >> 5) & 1), int(flg >> 6));
    }
    if ((flg & KxDeflate::zlibPresetDictionary) != 0) {
        KxPrintf("PNG is not supposed to have a preset dictionary.\n");
        return KXERR;
    }
    std::unique_ptr<unsigned char[]> window(new (std::nothrow) unsigned char[windowSize]);
    if (window == nullptr) {
        return KXERR;
    }
    // Starts behind the two header bytes, at the lowest bit of the third.
    KxPngBitCursor cursor{data, length, 2, 1, false};
    // Cleared so that the same object can inflate another stream.
    writeIndex = 0;
    produced = 0;
    uint32_t adler = 1;
    if (UncompressBlocks(cursor, window.get(), windowSize, adler) != KXOK) {
        return KXERR;
    }

    // The Adler-32 value of the inflated bytes follows on the next byte boundary.
    if (cursor.bitMask != 1) {
        cursor.bitMask = 1;
        ++cursor.bytePtr;
    }
    // Bytes behind the checksum are not looked at.
    if (cursor.bytePtr + 4 > length) {
        KxPrintf("The compressed data end before their Adler-32 checksum.\n");
        return KXERR;
    }
    if (KxPngGetUInt32BE(data + cursor.bytePtr) != adler) {
        KxPrintf("Adler-32 checksum mismatch.\n");
        return KXERR;
    }
    if (Verbose()) {
        KxPrintf("End zLib block length=%d bytePtr=%d bitPtr=0x%02x\n", int(length), int(cursor.bytePtr), cursor.bitMask);
        KxPrintf("Huffman Tree Leak Tracker = %d\n", KxPngHuffmanTree::leakTracker.load());
        KxPrintf("Output %d bytes.\n", int(produced));
    }
    return KXOK;
}

KXRESULT KxPngUncompressor::UncompressBlocks(KxPngBitCursor &cursor, unsigned char *window, unsigned int windowSize, uint32_t &adler)
{
    for (;;) {
        if (cursor.AtEnd() == KXTRUE) {
            return BufferOverflow();
        }
        const unsigned int bFinal = cursor.GetBit();
        const unsigned int bType = cursor.GetBits(2);
        if (cursor.overrun) {
            return BufferOverflow();
        }
        if (Verbose()) {
            KxPrintf("bFinal=%d bType=%d\n", int(bFinal), int(bType));
        }
        KXRESULT res = KXERR;
        if (bType == KxDeflate::blockReserved) {
            KxPrintf("Unknown compression type (bType=3)\n");
            return KXERR;
        } else if (bType == KxDeflate::blockStored) {
            res = StoredBlock(cursor, window, windowSize - 1, adler);
        } else {
            unsigned int lengths[KxDeflate::maxBlockCodeLengths], codes[KxDeflate::maxBlockCodeLengths];
            // Declared inside the loop, so the trees of one block are freed before the next
            // begins. distTree stays null for a fixed block, which tells HuffmanBlock to read
            // plain 5-bit distance codes.
            TreeHolder litTree, distTree;
            if (bType == KxDeflate::blockFixed) {
                MakeFixedHuffmanCode(lengths, codes);
                litTree.root = MakeHuffmanTree(int(KxDeflate::fixedLiteralLengthSymbols), lengths, codes);
            } else {
                unsigned int hLit = 0, hDist = 0, hCLen = 0;
                if (DecodeDynamicHuffmanCode(hLit, hDist, hCLen, lengths, cursor) != KXOK) {
                    return KXERR;
                }
                if (Verbose()) {
                    KxPrintf("Making Huffman Tree\n");
                }
                const unsigned int litCount = hLit + KxDeflate::firstLengthSymbol;
                // Literals and distances are separate codes that both start from 0, hence two
                // calls. Each one works in place on its part of the arrays.
                MakeDynamicHuffmanCode(lengths, codes, int(litCount), lengths);
                MakeDynamicHuffmanCode(lengths + litCount, codes + litCount, int(hDist) + 1, lengths + litCount);
                litTree.root = MakeHuffmanTree(int(litCount), lengths, codes);
                distTree.root = MakeHuffmanTree(int(hDist) + 1, lengths + litCount, codes + litCount);
                // Has to be caught here, as HuffmanBlock would take the null for a fixed block and
                // misread the distances.
                if (distTree.root == nullptr) {
                    return KXERR;
                }
            }
            if (litTree.root == nullptr) {
                return KXERR;
            }
            if (Verbose()) {
                KxPrintf("Huffman table paprared\n");
            }
            res = HuffmanBlock(cursor, litTree.root, distTree.root, window, windowSize, adler);
        }
        if (res != KXOK) {
            return KXERR;
        }
        if (bFinal == 1) {
            return KXOK;
        }
    }
}

KXRESULT KxPngUncompressor::StoredBlock(KxPngBitCursor &cursor, unsigned char *window, unsigned int windowMask, uint32_t &adler)
{
    // The length fields start on a byte boundary; the rest of a byte already begun is skipped.
    if (cursor.bitMask != 1) {
        cursor.bitMask = 1;
        ++cursor.bytePtr;
    }
    if (cursor.bytePtr + 4 > cursor.length) {
        return BufferOverflow();
    }
    const unsigned char *p = cursor.data + cursor.bytePtr;
    const unsigned int len = p[0] | (unsigned(p[1]) << 8);
    const unsigned int nlen = p[2] | (unsigned(p[3]) << 8);
    // The mask drops the upper bits that the inversion sets. A length of 0x0005 needs the
    // complement 0xFFFA.
    if (len != (~nlen & 0xFFFF)) {
        KxPrintf("Stored block length does not match its complement.\n");
        return KXERR;
    }
    cursor.bytePtr += 4;
    // Compared by subtraction, which cannot wrap because the check above made sure of the four
    // bytes just skipped. A length of 0 is valid and outputs nothing.
    if (len > cursor.length - cursor.bytePtr) {
        return BufferOverflow();
    }
    for (unsigned int i = 0; i < len; ++i) {
        if (Emit(cursor.data[cursor.bytePtr + i], window, windowMask, adler) != KXOK) {
            return KXERR;
        }
    }
    cursor.bytePtr += len;
    return KXOK;
}

KXRESULT KxPngUncompressor::HuffmanBlock(KxPngBitCursor &cursor, const KxPngHuffmanTree *litTree, const KxPngHuffmanTree *distTree, unsigned char *window,
                                         unsigned int windowSize, uint32_t &adler)
{
    const unsigned int windowMask = windowSize - 1;
    for (;;) {
        unsigned int symbol = 0;
        if (WalkTree(litTree, cursor, symbol) != KXOK) {
            return KXERR;
        }
        if (symbol == KxDeflate::endOfBlock) {
            // The end code may itself be made of zero bits from past the end, as it is seven zeros
            // in the fixed code, so finding it does not prove that the block was whole.
            return cursor.overrun ? BufferOverflow() : KXOK;
        }
        if (symbol < KxDeflate::endOfBlock) {
            if (Emit((unsigned char)symbol, window, windowMask, adler) != KXOK) {
                return KXERR;
            }
        } else {
            // Only the fixed code can lead here, since a dynamic block declares no symbols beyond
            // the last length. GetCopyLength would take such a symbol for the longest match.
            if (symbol > KxDeflate::lastLengthSymbol) {
                KxPrintf("Invalid length code %d.\n", int(symbol));
                return KXERR;
            }
            const unsigned int copyLength = GetCopyLength(symbol, cursor);
            unsigned int distSymbol = 0;
            if (distTree == nullptr) {
                // Read highest bit first, so GetBits would give the wrong value. Five bits reach
                // up to 31, and the check below refuses 30 and 31.
                for (unsigned int i = 0; i < KxDeflate::fixedDistanceCodeBits; ++i) {
                    distSymbol = (distSymbol << 1) | cursor.GetBit();
                }
            } else if (WalkTree(distTree, cursor, distSymbol) != KXOK) {
                return KXERR;
            }
            if (distSymbol >= KxDeflate::distanceSymbols) {
                KxPrintf("Invalid distance code %d.\n", int(distSymbol));
                return KXERR;
            }
            const unsigned int distance = GetBackwardDistance(distSymbol, cursor);
            // Tested before the copy, so no length or distance made from missing bits reaches the
            // output.
            if (cursor.overrun) {
                return BufferOverflow();
            }
            if (distance > produced || distance > windowSize) {
                KxPrintf("Backward distance %d reaches before the first byte.\n", int(distance));
                return KXERR;
            }
            // Goes byte by byte because the source may overlap what is being written: after "ab",
            // distance 2 and length 5 append "ababa". writeIndex moves on with each Emit, so the
            // source moves along with it.
            for (unsigned int k = 0; k < copyLength; ++k) {
                const unsigned char byte = window[(writeIndex - distance) & windowMask];
                if (Emit(byte, window, windowMask, adler) != KXOK) {
                    return KXERR;
                }
            }
        }
        // Stops a literal loop that would otherwise go on forever on zero bits. One literal
        // completed with such bits may already have gone to the output by then.
        if (cursor.overrun) {
            return BufferOverflow();
        }
    }
}
