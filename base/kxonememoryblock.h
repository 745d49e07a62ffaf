#ifndef KX_BASE_KXONEMEMORYBLOCK_H
#define KX_BASE_KXONEMEMORYBLOCK_H

#include <new>

#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// Scratch buffer for one request: room for up to N items inside the object, a heap block
// beyond. A block serves one request in its lifetime; a second request gets null.
template <class T, int N>
class KxOneMemoryBlock {
public:
    KxOneMemoryBlock() = default;  // nothing handed out
    KxOneMemoryBlock(const KxOneMemoryBlock &) = delete;
    KxOneMemoryBlock &operator=(const KxOneMemoryBlock &) = delete;
    virtual ~KxOneMemoryBlock();  // frees a heap block

    T *GetMemoryBlock(long n);  // room for n items; null on a second request or out of memory

private:
    T localBuf[N];
    T *blockInUse = nullptr;
};

template <class T, int N>
KxOneMemoryBlock<T, N>::~KxOneMemoryBlock()
{
    if (blockInUse != localBuf) {
        delete[] blockInUse;
    }
}

template <class T, int N>
T *KxOneMemoryBlock<T, N>::GetMemoryBlock(long n)
{
    if (blockInUse != nullptr) {
        KxErrOut("KxOneMemoryBlock::GetMemoryBlock\n  Attempted doubely get memory block from one KxOneMemoryBlock\n");
        return nullptr;
    }
    if (n <= N) {
        blockInUse = localBuf;
        return blockInUse;
    }
    blockInUse = new (std::nothrow) T[n]();
    if (blockInUse == nullptr) {
        KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxOneMemoryBlock::GetMemoryBlock()");
    }
    return blockInUse;
}

#endif
