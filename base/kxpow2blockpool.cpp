#include "base/kxpow2blockpool.h"

#include <new>

namespace {
// Room before the first block of a chunk for the chunk's link, keeping blocks aligned.
size_t ChunkHeaderBytes()
{
    return alignof(std::max_align_t) > sizeof(void *) ? alignof(std::max_align_t) : sizeof(void *);
}
}  // namespace

KxPow2BlockPool::KxPow2BlockPool(size_t itemBytes, size_t itemAlign) : itemBytes(itemBytes)
{
    blockAlign = (itemAlign > alignof(FreeBlock) ? itemAlign : alignof(FreeBlock));
    for (FreeBlock *&list : freeList) {
        list = nullptr;
    }
}

KxPow2BlockPool::~KxPow2BlockPool()
{
    ReleaseAll();
}

size_t KxPow2BlockPool::BlockBytes(int sizeClass) const
{
    size_t bytes = itemBytes << sizeClass;
    if (bytes < sizeof(FreeBlock)) {
        bytes = sizeof(FreeBlock);
    }
    return (bytes + blockAlign - 1) / blockAlign * blockAlign;
}

void *KxPow2BlockPool::Allocate(int sizeClass)
{
    const size_t bytes = BlockBytes(sizeClass);
    if (largestPooledBytes < bytes) {
        return ::operator new(bytes, std::align_val_t(blockAlign), std::nothrow);
    }
    if (freeList[sizeClass] != nullptr) {
        FreeBlock *block = freeList[sizeClass];
        freeList[sizeClass] = block->next;
        return block;
    }
    if ((size_t)(chunkEnd - chunkCursor) < bytes) {
        const size_t header = ChunkHeaderBytes();
        char *memory = static_cast<char *>(::operator new(header + nextChunkBytes, std::nothrow));
        if (memory == nullptr) {
            return nullptr;
        }
        Chunk *chunk = reinterpret_cast<Chunk *>(memory);
        chunk->next = chunks;
        chunks = chunk;
        chunkCursor = memory + header;
        chunkEnd = chunkCursor + nextChunkBytes;
        if (nextChunkBytes < largestChunkBytes) {
            nextChunkBytes *= 2;
        }
    }
    // Blocks are cut in multiples of blockAlign from an aligned start, so each stays aligned.
    void *block = chunkCursor;
    chunkCursor += bytes;
    return block;
}

void KxPow2BlockPool::Free(void *block, int sizeClass)
{
    if (block == nullptr) {
        return;
    }
    if (largestPooledBytes < BlockBytes(sizeClass)) {
        ::operator delete(block, std::align_val_t(blockAlign));
        return;
    }
    FreeBlock *freed = static_cast<FreeBlock *>(block);
    freed->next = freeList[sizeClass];
    freeList[sizeClass] = freed;
}

void KxPow2BlockPool::ReleaseAll()
{
    while (chunks != nullptr) {
        Chunk *next = chunks->next;
        ::operator delete(chunks);
        chunks = next;
    }
    for (FreeBlock *&list : freeList) {
        list = nullptr;
    }
    chunkCursor = chunkEnd = nullptr;
    nextChunkBytes = firstChunkBytes;
}

void KxPow2BlockPool::MoveFrom(KxPow2BlockPool &other)
{
    if (&other == this) {
        return;
    }
    ReleaseAll();
    itemBytes = other.itemBytes;
    blockAlign = other.blockAlign;
    for (int i = 0; i < nSizeClass; ++i) {
        freeList[i] = other.freeList[i];
        other.freeList[i] = nullptr;
    }
    chunks = other.chunks;
    chunkCursor = other.chunkCursor;
    chunkEnd = other.chunkEnd;
    nextChunkBytes = other.nextChunkBytes;
    other.chunks = nullptr;
    other.chunkCursor = other.chunkEnd = nullptr;
    other.nextChunkBytes = firstChunkBytes;
}
