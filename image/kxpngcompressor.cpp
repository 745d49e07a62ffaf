/*
 * Turns blocks of raw bytes into a zlib stream held in a growing memory buffer. BeginCompression
 * writes the two header bytes, each block call then appends a dynamic Huffman or a stored block,
 * and EndCompression appends the Adler-32, so the calls must come in that order with the last
 * block marked final. A compressed block is first matched into parallel arrays of symbols and
 * copies, from which three Huffman tables are built, and only then written out. All output passes
 * through WriteBits and WriteByte, which share the write position (bytePtr, bitMask) and the
 * buffer growth.
 */
#include "image/kxpngcompressor.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/kxprintf.h"
#include "image/kxpng.h"
#include "image/kxpnghuffmantreemanager.h"
#include "image/kxpnguncompressor.h"

namespace {

using KxDeflate::codeLengthOrder;
// Marks a copy[] entry whose symbol is not a copy. A real entry holds the length in the high 16
// bits and the distance in the low 16, so length 20 at distance 100 is 0x00140064. A low half of
// 0xFFFF can't be a distance, as those end at 32768.
constexpr unsigned int noCopy = 0xFFFFFFFF;

// Texts for one kind of tree. Each is a format with a single %d that receives the tree depth.
struct DepthMessages {
    const char *exceeds, *reducing, *cannot;
};

// Builds again with halved frequencies, at most 32 times, until the depth is within the
// limit. The messages go out whether the compressor is verbose or not.
KXRESULT LimitDepth(KxPngHuffmanTreeManager &manager, int limit, const DepthMessages &messages)
{
    if (manager.GetTreeDepth() > limit) {
        KxPrintf(messages.exceeds, manager.GetTreeDepth());
        // Each round flattens the frequencies further, which trades some compression for shorter
        // codes. The count of 32 bounds the loop if the depth stops shrinking, and the test after
        // it turns that case into KXERR.
        for (int i = 0; i < 32 && manager.GetTreeDepth() > limit; ++i) {
            if (manager.ReduceTreeDepth() != KXOK) {
                return KXERR;
            }
            KxPrintf(messages.reducing, manager.GetTreeDepth());
        }
        if (manager.GetTreeDepth() > limit) {
            KxPrintf(messages.cannot, manager.GetTreeDepth());
            return KXERR;
        }
    }
    return KXOK;
}

// Number of equal bytes at a and b, at most limit.
inline unsigned int MatchLength(const unsigned char *a, const unsigned char *b, unsigned int limit)
{
    unsigned int n = 0;
    // Compares eight bytes at a time while a full step still fits in the limit, so nothing past a
    // + limit or b + limit is read. memcpy allows any alignment.
    while (n + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // On a little-endian machine the lowest differing bit belongs to the first differing
            // byte. If that is bit 19, then 19 >> 3 = 2 more bytes are equal.
            return n + unsigned(__builtin_ctzll(x ^ y) >> 3);
#else
            // Other byte orders leave the exact place to the byte loop below, which finds it
            // within the next eight bytes.
            break;
#endif
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

}  // namespace

// Nodes come from one fixed pool and are linked by index or by pointer only within it, so adding a
// position never allocates. The trailing () on the chain heads starts every chain as empty.
KxLazyMatchHashTable::KxLazyMatchHashTable(int nChain, int nNode)
    : nodePool(new (std::nothrow) KxLazyMatchHashNode[nNode]), chainHead(new (std::nothrow) KxLazyMatchHashNode *[nChain]()), freeList(nullptr), nChain(nChain)
{
    if (nodePool != nullptr) {
        // Runs downwards so that the free list hands out the nodes from index 0 up.
        for (int i = nNode - 1; i >= 0; --i) {
            nodePool[i].next = freeList;
            freeList = &nodePool[i];
        }
    }
}

KxLazyMatchHashTable::~KxLazyMatchHashTable()
{
    delete[] nodePool;
    delete[] chainHead;
}

// The constructor allocates without throwing, so this must be asked before the first lookup or
// Add, which use the chain heads unchecked.
KXBOOL KxLazyMatchHashTable::IsReady() const
{
    return (nodePool != nullptr && chainHead != nullptr) ? KXTRUE : KXFALSE;
}

// Different triples can share a key: with 65521 chains, both 0,0,0 and 0,255,241 give 0, as 255 *
// 256 + 241 = 65521. A chain therefore yields candidates, and the caller must compare the bytes.
unsigned int KxLazyMatchHashTable::ComputeHashKey(unsigned char b0, unsigned char b1, unsigned char b2) const
{
    return ((unsigned(b0) << 24) + (unsigned(b1) << 8) + unsigned(b2)) % unsigned(nChain);
}

const KxLazyMatchHashNode *KxLazyMatchHashTable::GetHashChain(unsigned char b0, unsigned char b1, unsigned char b2) const
{
    return chainHead[ComputeHashKey(b0, b1, b2)];
}

// Puts the position at the head of its chain. Positions must be added in rising order, so that
// each chain runs from newest to oldest; DeleteOldest relies on this to cut a chain at one point.
void KxLazyMatchHashTable::Add(unsigned char b0, unsigned char b1, unsigned char b2, int position)
{
    if (freeList == nullptr) {
        DeleteOldest();
    }
    // Nothing could be freed, so the position is simply not remembered. That costs a possible
    // match but leaves the output correct.
    if (freeList == nullptr) {
        return;
    }
    KxLazyMatchHashNode *node = freeList;
    freeList = node->next;
    node->hashKey = ComputeHashKey(b0, b1, b2);
    node->position = position;
    node->next = chainHead[node->hashKey];
    chainHead[node->hashKey] = node;
}

// Frees every node older than the middle of the remembered range, and every node more
// than 32768 behind the newest one.
void KxLazyMatchHashTable::DeleteOldest()
{
    bool any = false;
    int smallest = 0, largest = 0;
    for (int k = 0; k < nChain; ++k) {
        for (const KxLazyMatchHashNode *node = chainHead[k]; node != nullptr; node = node->next) {
            if (!any || node->position < smallest) {
                smallest = node->position;
            }
            if (!any || node->position > largest) {
                largest = node->position;
            }
            any = true;
        }
    }
    if (!any) {
        return;
    }
    // With positions 0 to 32767 the threshold is 16383 and the nodes below it go. With 0 to 100000
    // the middle is 50000, but 100000 - 32768 = 67232 is higher and wins, since older positions
    // are out of reach for the newest one.
    int threshold = int((long long)smallest + largest) / 2;
    if (largest - int(KxDeflate::maxDistance) > threshold) {
        threshold = largest - int(KxDeflate::maxDistance);
    }
    for (int k = 0; k < nChain; ++k) {
        KxLazyMatchHashNode **link = &chainHead[k];
        // The chain is sorted newest first, so the first node below the threshold and all behind
        // it are too old and can be cut off together.
        while (*link != nullptr && (*link)->position >= threshold) {
            link = &(*link)->next;
        }
        KxLazyMatchHashNode *cut = *link;
        *link = nullptr;
        // next must be saved before the node is relinked into the free list, which overwrites it.
        while (cut != nullptr) {
            KxLazyMatchHashNode *next = cut->next;
            cut->next = freeList;
            freeList = cut;
            cut = next;
        }
    }
}

////////////////////////////////////////////////////////////

KxPngCompressor::~KxPngCompressor()
{
    delete[] buffer;
}

// Returns the writer to an empty stream and clears the out-of-memory flag. The checksum and the
// byte counts stay as they are until BeginCompression sets them.
void KxPngCompressor::ClearBuffer()
{
    delete[] buffer;
    buffer = nullptr;
    capacity = 0;
    bytePtr = 0;
    bitMask = 1;
    outOfMemory = false;
}

// WriteBits and WriteByte return nothing and drop their data once growth has failed, so this flag
// is how a caller learns that the stream is cut short. It stays set until ClearBuffer.
KXBOOL KxPngCompressor::IsOutOfMemory() const
{
    return outOfMemory ? KXTRUE : KXFALSE;
}

// Ensures bytePtr < capacity, doubling from 256 when the position has reached the end. One
// doubling is enough because the writers call this after each byte they complete.
void KxPngCompressor::TestAndGrowBuffer()
{
    if (bytePtr < capacity || outOfMemory) {
        return;
    }
    const unsigned int newCapacity = capacity == 0 ? 256 : 2 * capacity;
    // Doubling can wrap around in unsigned arithmetic; the new capacity is then not larger and the
    // case is treated like a failed allocation. The old buffer stays valid in both cases.
    unsigned char *grown = newCapacity > capacity ? new (std::nothrow) unsigned char[newCapacity] : nullptr;
    if (grown == nullptr) {
        outOfMemory = true;
        return;
    }
    if (0 < capacity) {
        std::memcpy(grown, buffer, capacity);
    }
    std::memset(grown + capacity, 0, newCapacity - capacity);
    if (verbose == 1) {
        KxPrintf("Buffer grows from %d to %d\n", int(capacity), int(newCapacity));
    }
    delete[] buffer;
    buffer = grown;
    capacity = newCapacity;
}

// Writes nBit bits of value, lowest first, filling the current byte from its bit mask up.
void KxPngCompressor::WriteBits(unsigned int value, int nBit)
{
    while (0 < nBit) {
        TestAndGrowBuffer();
        if (outOfMemory) {
            return;
        }
        const int shift = __builtin_ctz(bitMask);
        const int room = 8 - shift;
        const int n = nBit < room ? nBit : room;
        const unsigned int bits = value & ((1u << n) - 1);
        // Keeps the bits already written below the mask and clears those above, so a later byte
        // alignment leaves zero padding.
        buffer[bytePtr] = (unsigned char)((buffer[bytePtr] & (bitMask - 1)) | (bits << shift));
        value >>= n;
        nBit -= n;
        if (n == room) {
            bitMask = 1;
            ++bytePtr;
        } else {
            bitMask <<= n;
        }
    }
    // Leaves room at bytePtr even when the last byte was just filled, so the position always
    // points into the buffer unless memory ran out.
    TestAndGrowBuffer();
}

void KxPngCompressor::WriteByte(unsigned char byte)
{
    // A partly filled byte is closed first, its unused high bits being zero. Stored blocks and the
    // trailing checksum need this alignment.
    if (bitMask != 1) {
        bitMask = 1;
        ++bytePtr;
    }
    TestAndGrowBuffer();
    if (outOfMemory) {
        return;
    }
    buffer[bytePtr++] = byte;
    TestAndGrowBuffer();
}

// Counts a partly filled last byte as a whole one.
int KxPngCompressor::GetCompressedLength() const
{
    return int(bitMask == 1 ? bytePtr : bytePtr + 1);
}

const unsigned char *KxPngCompressor::GetCompressedData() const
{
    return buffer;
}

// Saves positions and counters, not the buffer itself. Later writes only touch the byte at bytePtr
// and those after it, so keeping that one partial byte is enough to return here.
void KxPngCompressor::SaveState(KxPngCompressorState &state) const
{
    state.bytePtr = bytePtr;
    state.bitMask = bitMask;
    state.byteAtPtr = (bitMask != 1 && bytePtr < capacity) ? buffer[bytePtr] : 0;
    state.adler1 = adler1;
    state.adler2 = adler2;
    state.received = received;
}

// The buffer may have grown since the state was saved, which does no harm because the state holds
// an offset and not a pointer. The bytes after the restored position are zeroed again, as in a
// freshly grown buffer.
void KxPngCompressor::RestoreState(const KxPngCompressorState &state)
{
    bytePtr = state.bytePtr;
    bitMask = state.bitMask;
    if (bytePtr < capacity) {
        buffer[bytePtr] = state.byteAtPtr;
        std::memset(buffer + bytePtr + 1, 0, capacity - bytePtr - 1);
    }
    adler1 = state.adler1;
    adler2 = state.adler2;
    received = state.received;
}

void KxPngCompressor::AddCMFandFLG(unsigned char cmf, unsigned char flg)
{
    WriteByte(cmf);
    WriteByte(flg);
}

void KxPngCompressor::BeginAdler32()
{
    adler1 = 1;
    adler2 = 0;
}

void KxPngCompressor::AddAdler32(unsigned char byte)
{
    // The order matters: adler2 sums the values of adler1 after each byte, so adler1 must be
    // updated first.
    adler1 = (adler1 + byte) % 65521;
    adler2 = (adler2 + adler1) % 65521;
}

void KxPngCompressor::AddAdler32(unsigned int nByte, const unsigned char *bytes)
{
    // Both halves are below 65521 and fit in 16 bits, so they can be packed into the usual form
    // with adler2 on top and split again afterwards.
    const uint32_t value = KxPngAdler32((adler2 << 16) | adler1, nByte, bytes);
    adler1 = value & 0xFFFF;
    adler2 = value >> 16;
}

unsigned int KxPngCompressor::GetAdler32() const
{
    return adler2 * 65536 + adler1;
}

// Declares the smallest window of 256 to 32768 bytes that covers totalRawSize; 257 bytes give 512,
// and anything above 32768 keeps 32768. The size must cover all data that follows, because the
// matcher limits distances by 32768 and not by windowSize.
KXRESULT KxPngCompressor::BeginCompression(unsigned int totalRawSize)
{
    expected = totalRawSize;
    received = 0;
    int g = 8;
    if (totalRawSize > 256) {
        g = 15;
        for (int k = 9; k <= 15; ++k) {
            if ((1u << k) >= totalRawSize) {
                g = k;
                break;
            }
        }
    }
    windowSize = 1 << g;
    if (verbose == 1) {
        KxPrintf("Compression Window Size=%d\n", windowSize);
    }
    // The high four bits hold the window exponent minus 8 and the low four hold 8, the number of
    // the deflate method.
    const unsigned int cmf = unsigned(g - 8) * 16 + 8;
    unsigned int flg = 128;
    // The header read as a big-endian number must be a multiple of 31. For a 32768-byte window cmf
    // is 120, and flg stops at 156 because 120 * 256 + 156 = 30876 = 31 * 996. The 32 candidates
    // always include a fit, and they change only the low five bits of flg.
    while (flg < 160 && (cmf * 256 + flg) % 31 != 0) {
        ++flg;
    }
    if (flg == 160) {
        KxPrintf("Unable to make legitimate FCHECK value.\n");
        return KXERR;
    }
    AddCMFandFLG((unsigned char)cmf, (unsigned char)flg);
    BeginAdler32();
    return KXOK;
}

// Maps a copy length of 3 to 258 to its deflate symbol and extra bits; other lengths give KXERR
// and leave the outputs untouched.
KXRESULT KxPngCompressor::GetCopyCodeAndExtraBit(unsigned int &code, unsigned int &nExtra, unsigned int &extra, unsigned int copyLength)
{
    if (copyLength < KxDeflate::minMatchLength || copyLength > KxDeflate::maxMatchLength) {
        return KXERR;
    }
    // Must be tested first: the general rule below would turn 258 into code 284 with extra value
    // 31, but deflate gives this length a symbol of its own.
    if (copyLength == KxDeflate::maxMatchLength) {
        code = KxDeflate::lastLengthSymbol;
        nExtra = 0;
        extra = 0;
        return KXOK;
    }
    if (copyLength <= 10) {
        code = 254 + copyLength;
        nExtra = 0;
        extra = 0;
        return KXOK;
    }
    // Lengths 11 … 257: four codes per number of extra bits, starting at 265.
    unsigned int bits = 1;
    // Finds the group of four codes. For length 20, 20 - 3 = 17 is not below 16 but is below 32,
    // so bits = 2; the offset is 17 - 16 = 1, which gives code 269 with 2 extra bits of value 1.
    while (copyLength - 3 >= (8u << bits)) {
        ++bits;
    }
    const unsigned int offset = copyLength - 3 - (4u << bits);
    code = 265 + 4 * (bits - 1) + (offset >> bits);
    nExtra = bits;
    extra = offset & ((1u << bits) - 1);
    return KXOK;
}

// Maps a distance of 1 to 32768 to its deflate code and extra bits, and fails outside that range
// without setting the outputs.
KXRESULT KxPngCompressor::GetDistCodeAndExtraBit(unsigned int &code, unsigned int &nExtra, unsigned int &extra, unsigned int backDist)
{
    if (backDist == 0 || backDist > KxDeflate::maxDistance) {
        return KXERR;
    }
    if (backDist <= 4) {
        code = backDist - 1;
        nExtra = 0;
        extra = 0;
        return KXOK;
    }
    // Distances 5 … 32768: two codes per number of extra bits, starting at 4.
    const unsigned int d = backDist - 1;
    // For distance 100, d = 99 lies in [64, 128), so top = 6. That leaves 5 extra bits, code 12 +
    // 1 = 13 and extra value 99 & 31 = 3. d is at least 4 here, so the count of leading zeros is
    // defined.
    const unsigned int top = 31u - unsigned(__builtin_clz(d));  // d lies in [2^top, 2^(top+1))
    nExtra = top - 1;
    code = 2 * top + ((d >> nExtra) & 1);
    extra = d & ((1u << nExtra) - 1);
    return KXOK;
}

// Reverses each code within its own length, in place. Deflate sends Huffman codes from the highest
// bit, while WriteBits sends the lowest first; the 4-bit code 0010 must therefore be stored as
// 0100. A symbol of length 0 gets code 0.
void KxPngCompressor::InvertHuffmanCodeForWriting(int nCode, const unsigned int *lengths, unsigned int *codes)
{
    for (int i = 0; i < nCode; ++i) {
        unsigned int inverted = 0;
        for (unsigned int b = 0; b < lengths[i]; ++b) {
            inverted = (inverted << 1) | ((codes[i] >> b) & 1);
        }
        codes[i] = inverted;
    }
}

// Emits each byte as a literal and leaves the copy array alone. The code array needs room for
// nByte + 1 entries because of the end marker.
void KxPngCompressor::EncodeWithNoRepetitionReduction(unsigned int &nCode, unsigned int *code, unsigned int *, unsigned int nByte,
                                                      const unsigned char *bytes) const
{
    for (unsigned int i = 0; i < nByte; ++i) {
        code[i] = bytes[i];
    }
    code[nByte] = KxDeflate::endOfBlock;
    nCode = nByte + 1;
}

// Searches the last 512 positions one by one instead of using a hash table. On equal lengths it
// keeps the farthest match, since the scan starts there and replaces only on a longer one. Copy
// entries are written just for matches; the caller must have preset the rest.
void KxPngCompressor::EncodeWithDumbestRepetitionReduction(unsigned int &nCode, unsigned int *code, unsigned int *copy, unsigned int nByte,
                                                           const unsigned char *bytes) const
{
    nCode = 0;
    unsigned int p = 0;
    unsigned int maxDist = 0, maxLength = 0;
    // Also keeps nByte - 4 below from wrapping around for very short input.
    if (nByte > 7) {
        for (; p < 4; ++p) {
            code[nCode++] = bytes[p];
        }
        while (p < nByte - 4) {
            unsigned int bestLength = 0, bestQ = 0;
            const unsigned int first = p > 512 ? p - 512 : 0;
            for (unsigned int q = first; q + 4 <= p; ++q) {
                if (bytes[q] != bytes[p]) {
                    continue;
                }
                // Ending the match before p keeps source and target apart, and the next two limits
                // keep it inside the input and within the longest length deflate can express.
                unsigned int limit = p - q;
                if (nByte - p < limit) {
                    limit = nByte - p;
                }
                if (KxDeflate::maxMatchLength < limit) {
                    limit = KxDeflate::maxMatchLength;
                }
                const unsigned int length = MatchLength(bytes + q, bytes + p, limit);
                if (length >= KxDeflate::minMatchLength && length > bestLength) {
                    bestLength = length;
                    bestQ = q;
                }
            }
            if (0 < bestLength) {
                unsigned int c = 0, nExtra = 0, extra = 0;
                GetCopyCodeAndExtraBit(c, nExtra, extra, bestLength);
                copy[nCode] = (bestLength << 16) | (p - bestQ);
                code[nCode++] = c;
                maxDist = p - bestQ > maxDist ? p - bestQ : maxDist;
                maxLength = bestLength > maxLength ? bestLength : maxLength;
                p += bestLength;
            } else {
                code[nCode++] = bytes[p++];
            }
        }
    }
    for (; p < nByte; ++p) {
        code[nCode++] = bytes[p];
    }
    code[nCode++] = KxDeflate::endOfBlock;
    if (verbose == 1) {
        KxPrintf("Max Back Dist=%d\n", int(maxDist));
        KxPrintf("Max Copy Length=%d\n", int(maxLength));
    }
}

// The greedy matcher: at each position the longest match among the remembered positions
// of the same hash chain (at most 32768 back, never overlapping the bytes it produces),
// the newest among equal lengths. Only positions emitted as literals are remembered.
KXRESULT KxPngCompressor::EncodeWithLazyMatchAsDescribedInRFC1951(unsigned int &nCode, unsigned int *code, unsigned int *copy, unsigned int nByte,
                                                                  const unsigned char *bytes) const
{
    // The table lives for one call, so matches never reach back into an earlier block. Its node
    // count equals the greatest distance.
    KxLazyMatchHashTable table(65521, int(KxDeflate::maxDistance));
    if (table.IsReady() != KXTRUE) {
        return KXERR;
    }
    nCode = 0;
    unsigned int i = 0;
    while (i < nByte) {
        // A match is not started on the last three bytes. This also keeps the reads of bytes[i +
        // 1] and bytes[i + 2] inside the input.
        if (i + 3 >= nByte) {
            code[nCode++] = bytes[i++];
            continue;
        }
        unsigned int bestLength = 0, bestPos = 0;
        for (const KxLazyMatchHashNode *node = table.GetHashChain(bytes[i], bytes[i + 1], bytes[i + 2]); node != nullptr; node = node->next) {
            const unsigned int pos = unsigned(node->position);
            if (i - pos > KxDeflate::maxDistance) {
                continue;
            }
            // Eight equal bytes show the effect of forbidding overlap: three literals, a copy of
            // length 3 at distance 3, then two literals and the end marker.
            unsigned int limit = i - pos;
            if (nByte - i < limit) {
                limit = nByte - i;
            }
            if (KxDeflate::maxMatchLength < limit) {
                limit = KxDeflate::maxMatchLength;
            }
            // A longer match must also agree at index bestLength, so one comparison discards most
            // candidates. The limit test comes first to keep that index in range. While no match
            // is known, this compares the first byte and so drops many hash collisions.
            if (limit <= bestLength || bytes[pos + bestLength] != bytes[i + bestLength]) {
                continue;  // cannot be longer than the best so far
            }
            const unsigned int length = MatchLength(bytes + pos, bytes + i, limit);
            if (length >= KxDeflate::minMatchLength && length > bestLength) {
                bestLength = length;
                bestPos = pos;
            }
        }
        if (0 < bestLength) {
            unsigned int c = 0, nExtra = 0, extra = 0;
            GetCopyCodeAndExtraBit(c, nExtra, extra, bestLength);
            copy[nCode] = (bestLength << 16) | (i - bestPos);
            code[nCode++] = c;
            i += bestLength;
        } else {
            table.Add(bytes[i], bytes[i + 1], bytes[i + 2], int(i));
            code[nCode++] = bytes[i++];
        }
    }
    code[nCode++] = KxDeflate::endOfBlock;
    return KXOK;
}

// Builds the literal and length code from the symbols, within the depth deflate allows. hLit
// becomes the highest used symbol plus one; the end marker 256 is in every block, so it is at
// least 257.
KXRESULT KxPngCompressor::MakeLengthLiteral(int &hLit, unsigned int lengths[KxDeflate::literalLengthSymbols], int nCode, const unsigned int *code) const
{
    KxPngHuffmanTreeManager manager;
    if (manager.MakeTreeFromData(nCode, code, 0, nullptr, int(KxDeflate::lastLengthSymbol)) != KXOK) {
        return KXERR;
    }
    static const DepthMessages messages = {"Code Tree depth exceeds maximum allowed... %d\n", "Reducing Code Tree Depth... %d\n",
                                           "Cannot bring the code tree depth below maximum %d\n"};
    if (LimitDepth(manager, int(KxDeflate::maxCodeBits), messages) != KXOK) {
        return KXERR;
    }
    manager.MakeCodeLengthArray(lengths);
    if (verbose == 1) {
        manager.PrintInfo();
        for (int i = 0; i < int(KxDeflate::literalLengthSymbols); ++i) {
            KxPrintf("LiteralLength[%3d]=%d\n", i, int(lengths[i]));
        }
    }
    hLit = 0;
    for (int i = 0; i < int(KxDeflate::literalLengthSymbols); ++i) {
        if (lengths[i] != 0) {
            hLit = i + 1;
        }
    }
    return KXOK;
}

// Counts the distance codes of the real copies and builds their Huffman lengths.
KXRESULT KxPngCompressor::MakeLengthBackDist(int &hDist, unsigned int lengths[KxDeflate::distanceSymbols], int nCode, const unsigned int *copy) const
{
    unsigned int frequency[KxDeflate::distanceSymbols] = {};
    bool anyCopy = false;
    for (int i = 0; i < nCode; ++i) {
        if ((copy[i] & 0xFFFF) == 0xFFFF) {
            continue;
        }
        unsigned int c = 0, nExtra = 0, extra = 0;
        if (GetDistCodeAndExtraBit(c, nExtra, extra, copy[i] & 0xFFFF) != KXOK || c >= KxDeflate::distanceSymbols) {
            return KXERR;
        }
        ++frequency[c];
        anyCopy = true;
    }
    if (!anyCopy) {
        if (verbose == 1) {
            KxPrintf("hDistLen cannot be zero.  It needs to be at least one.\n");
            KxPrintf("Making up a dummy backdist.\n");
        }
        // The block header stores hDist - 1, so at least one distance length must be sent. A
        // single length of 0 tells the decoder that no distance code is used. Only lengths[0] is
        // set here, so the caller must pass a zeroed array.
        hDist = 1;
        lengths[0] = 0;
        return KXOK;
    }
    KxPngHuffmanTreeManager manager;
    if (manager.MakeTreeFromFrequencyTable(int(KxDeflate::distanceSymbols), frequency) != KXOK) {
        return KXERR;
    }
    static const DepthMessages messages = {"Backdist Tree depth exceeds maximum allowed... %d\n", "Reducing Backdist Tree Depth... %d\n",
                                           "Cannot bring the backdist tree depth below maximum %d\n"};
    if (LimitDepth(manager, int(KxDeflate::maxCodeBits), messages) != KXOK) {
        return KXERR;
    }
    manager.MakeCodeLengthArray(lengths);
    if (verbose == 1) {
        manager.PrintInfo();
        for (int i = 0; i < int(KxDeflate::distanceSymbols); ++i) {
            KxPrintf("BackdistLength[%3d]=%d\n", i, int(lengths[i]));
        }
    }
    hDist = 0;
    for (int i = 0; i < int(KxDeflate::distanceSymbols); ++i) {
        if (lengths[i] != 0) {
            hDist = i + 1;
        }
    }
    if (verbose == 1) {
        KxPrintf("hDist=%d\n", hDist);
    }
    return KXOK;
}

// Builds the code that compresses the two length tables, counting the values of both together
// because they are sent with the same code. The depth limit is 7, as each of these lengths goes
// out in 3 bits.
KXRESULT KxPngCompressor::MakeLengthCodeLength(int &hCLen, unsigned int lengths[KxDeflate::codeLengthSymbols], int hLit, const unsigned int *litLengths,
                                               int hDist, const unsigned int *distLengths) const
{
    KxPngHuffmanTreeManager manager;
    if (manager.MakeTreeFromData(hLit, litLengths, hDist, distLengths, int(KxDeflate::repeatManyZeros)) != KXOK) {
        return KXERR;
    }
    static const DepthMessages messages = {"Code-Length Tree depth exceeds maximum allowed... %d\n", "Reducing Code-Length Tree Depth... %d\n",
                                           "Cannot bring the Code-Length tree depth below maximum %d\n"};
    if (LimitDepth(manager, int(KxDeflate::maxCodeLengthCodeBits), messages) != KXOK) {
        return KXERR;
    }
    manager.MakeCodeLengthArray(lengths);
    // All 19 lengths are sent, including unused ones at the end, which costs a few bits but needs
    // no trimming.
    hCLen = int(KxDeflate::codeLengthSymbols);
    return KXOK;
}

// Writes one dynamic Huffman block. Everything up to the tables is prepared before the first bit
// goes out, so a failure there leaves the stream unchanged. The checksum and the received count
// are updated only on success.
KXRESULT KxPngCompressor::AddCompressionBlock(unsigned int nByte, const unsigned char *bytes, int final)
{
    // At worst every byte is a literal, and the end marker adds one entry.
    std::unique_ptr<unsigned int[]> code(new (std::nothrow) unsigned int[size_t(nByte) + 1]);
    std::unique_ptr<unsigned int[]> copy(new (std::nothrow) unsigned int[size_t(nByte) + 1]);
    if (code == nullptr || copy == nullptr) {
        return KXERR;
    }
    for (unsigned int i = 0; i <= nByte; ++i) {
        copy[i] = noCopy;
    }
    unsigned int nCode = 0;
    if (EncodeWithLazyMatchAsDescribedInRFC1951(nCode, code.get(), copy.get(), nByte, bytes) != KXOK) {
        return KXERR;
    }

    int hLit = 0, hDist = 0, hCLen = 0;
    constexpr int litCount = int(KxDeflate::literalLengthSymbols), distCount = int(KxDeflate::distanceSymbols);
    constexpr int clCount = int(KxDeflate::codeLengthSymbols);
    unsigned int litLengths[litCount], litCodes[litCount];
    if (MakeLengthLiteral(hLit, litLengths, int(nCode), code.get()) != KXOK) {
        return KXERR;
    }
    // Codes are derived from the final lengths and then reversed; the writing loop below needs
    // them in reversed form.
    KxPngUncompressor::MakeDynamicHuffmanCode(litLengths, litCodes, litCount, litLengths);
    InvertHuffmanCodeForWriting(litCount, litLengths, litCodes);

    unsigned int distLengths[distCount] = {}, distCodes[distCount] = {};
    if (MakeLengthBackDist(hDist, distLengths, int(nCode), copy.get()) != KXOK) {
        return KXERR;
    }
    KxPngUncompressor::MakeDynamicHuffmanCode(distLengths, distCodes, distCount, distLengths);
    InvertHuffmanCodeForWriting(distCount, distLengths, distCodes);
    if (verbose == 1) {
        for (int i = 0; i < distCount; ++i) {
            KxPrintf("DistLen[%3d]=%d  HuffmanCode=%08x\n", i, int(distLengths[i]), distCodes[i]);
        }
    }

    unsigned int clLengths[clCount], clCodes[clCount];
    if (MakeLengthCodeLength(hCLen, clLengths, hLit, litLengths, hDist, distLengths) != KXOK) {
        return KXERR;
    }
    KxPngUncompressor::MakeDynamicHuffmanCode(clLengths, clCodes, clCount, clLengths);
    InvertHuffmanCodeForWriting(clCount, clLengths, clCodes);
    if (verbose == 1) {
        for (int i = 0; i < clCount; ++i) {
            KxPrintf("CodeLengthLen[%3d]=%d  HuffmanCode=%08x\n", i, int(clLengths[i]), clCodes[i]);
        }
    }

    // Bit 0 is the final flag and bits 1 and 2 are the block type, so a final dynamic block starts
    // with 1 | (2 << 1) = 5.
    WriteBits(unsigned(final ? 1 : 0) | (KxDeflate::blockDynamic << 1), 3);
    // The counts are sent less their minimum: 257 for literals and lengths, 1 for distances and 4
    // for code lengths. With all 19 code lengths the last field is 15, the most its 4 bits hold.
    WriteBits(unsigned(hLit) - KxDeflate::firstLengthSymbol, 5);
    WriteBits(unsigned(hDist - 1), 5);
    WriteBits(unsigned(hCLen - 4), 4);
    for (int i = 0; i < hCLen; ++i) {
        // The lengths go out in the fixed order that deflate prescribes, not by symbol.
        WriteBits(clLengths[codeLengthOrder[i]], 3);
    }
    // Each length is sent as its own symbol, without the repeat symbols. The literal table must
    // precede the distance table.
    for (int i = 0; i < hLit; ++i) {
        WriteBits(clCodes[litLengths[i]], int(clLengths[litLengths[i]]));
    }
    for (int i = 0; i < hDist; ++i) {
        WriteBits(clCodes[distLengths[i]], int(clLengths[distLengths[i]]));
    }

    for (unsigned int t = 0; t < nCode; ++t) {
        const unsigned int c = code[t];
        WriteBits(litCodes[c], int(litLengths[c]));
        // Literals and the end marker stand alone; symbols above them are copies and need the
        // entry in copy[].
        if (c <= KxDeflate::endOfBlock) {
            continue;
        }
        unsigned int lengthCode = 0, nExtra = 0, extra = 0;
        // Recomputes the symbol from the stored length to get its extra bits, and so checks that
        // code[] and copy[] still agree.
        GetCopyCodeAndExtraBit(lengthCode, nExtra, extra, copy[t] >> 16);
        if (lengthCode != c) {
            KxPrintf("!Internal error! Copy code doesn't match the copy length.\n");
            return KXERR;
        }
        // Deflate expects length symbol, length extra bits, distance code and distance extra bits
        // in this order. Extra bits are plain numbers sent lowest bit first, so they are not
        // reversed.
        WriteBits(extra, int(nExtra));
        unsigned int distCode = 0;
        GetDistCodeAndExtraBit(distCode, nExtra, extra, copy[t] & 0xFFFF);
        WriteBits(distCodes[distCode], int(distLengths[distCode]));
        WriteBits(extra, int(nExtra));
    }
    if (outOfMemory) {
        return KXERR;
    }
    AddAdler32(nByte, bytes);
    received += nByte;
    return KXOK;
}

// Copies the bytes without compression. The length is sent in two bytes, so nByte must be at most
// 65535.
KXRESULT KxPngCompressor::AddNonCompressionBlock(unsigned int nByte, const unsigned char *bytes, int final)
{
    received += nByte;
    if (verbose == 1) {
        KxPrintf("zLib Block nByte=%d bFinal=%d\n", int(nByte), final);
    }
    WriteBits(unsigned(final ? 1 : 0) | (KxDeflate::blockStored << 1), 3);
    // The first WriteByte also skips to the byte boundary that a stored block needs after its 3
    // header bits. The length and its complement follow, low byte first: 300 gives 2C 01 D3 FE in
    // hexadecimal.
    WriteByte((unsigned char)(nByte & 0xFF));
    WriteByte((unsigned char)(nByte >> 8));
    WriteByte((unsigned char)(~nByte & 0xFF));
    WriteByte((unsigned char)((~nByte >> 8) & 0xFF));
    if (verbose == 1) {
        KxPrintf("BufPtr=%d BufBit=%d\n", int(bytePtr), int(bitMask));
    }
    for (unsigned int i = 0; i < nByte; ++i) {
        AddAdler32(bytes[i]);
        WriteByte(bytes[i]);
    }
    return KXOK;
}

// Closes the stream; the block before it must have been marked final. The received and expected
// sizes are printed in verbose mode but not compared.
KXRESULT KxPngCompressor::EndCompression()
{
    if (verbose == 1) {
        KxPrintf("Check Sum=%08x\n", GetAdler32());
        KxPrintf("Received=%d Expected=%d\n", int(received), int(expected));
    }
    const unsigned int adler = GetAdler32();
    // Unlike the block fields, the checksum goes out highest byte first, as zlib requires. The
    // first WriteByte closes the last partial byte of the final block.
    WriteByte((unsigned char)(adler >> 24));
    WriteByte((unsigned char)(adler >> 16));
    WriteByte((unsigned char)(adler >> 8));
    WriteByte((unsigned char)adler);
    return KXOK;
}
