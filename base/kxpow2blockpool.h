#ifndef KX_BASE_KXPOW2BLOCKPOOL_H
#define KX_BASE_KXPOW2BLOCKPOOL_H

#include <cstddef>

#include "base/kxnocopyable.h"

// Raw memory blocks of power-of-two item counts for containers whose many small rows grow
// and shrink by powers of two (Kx2DArray). Small blocks are cut from large chunks and
// recycled through one free list per size, so a row that grows from 1 to 8 items costs no
// heap call; large blocks go to the heap directly. Blocks hold raw memory: the container
// constructs and destroys its items. One thread at a time.
class KxPow2BlockPool : public KxNoCopyable {
public:
    KxPow2BlockPool(size_t itemBytes, size_t itemAlign);  // pool for items of this size and alignment
    ~KxPow2BlockPool();                                   // ReleaseAll

    void *Allocate(int sizeClass);          // room for 2^sizeClass items; null when out of memory
    void Free(void *block, int sizeClass);  // gives a block of Allocate(sizeClass) back
    void ReleaseAll();                      // frees every chunk (pooled blocks handed out die with them; large blocks must be freed first)
    void MoveFrom(KxPow2BlockPool &other);  // takes over the other's memory; the other is left empty

private:
    enum {
        nSizeClass = 32,
        largestPooledBytes = 1024,  // blocks above this size go to the heap
        firstChunkBytes = 4096,
        largestChunkBytes = 1 << 20
    };
    struct FreeBlock {
        FreeBlock *next;
    };
    struct Chunk {
        Chunk *next;
    };
    size_t BlockBytes(int sizeClass) const;

    size_t itemBytes;
    size_t blockAlign;                // every block size is a multiple of this
    FreeBlock *freeList[nSizeClass];  // recycled small blocks by size class
    Chunk *chunks = nullptr;          // chunks in use, newest first
    char *chunkCursor = nullptr;      // unused part of the newest chunk
    char *chunkEnd = nullptr;
    size_t nextChunkBytes = firstChunkBytes;
};

#endif
