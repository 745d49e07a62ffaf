#ifndef KX_BASE_KXLISTALLOCATOR_H
#define KX_BASE_KXLISTALLOCATOR_H

#include <atomic>
#include <new>

#include "base/kxdefs.h"
#include "base/kxnocopyable.h"
#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// Number of list-item blocks that exist, over all allocators.
extern std::atomic<int> KxNPreAllocListItem;

template <class T>
class KxListAllocator;
template <class T>
class KxListContainer;
template <class T>
class KxListPreallocItem;

// One item of a KxListContainer: the payload and the links. An item never moves while it
// exists, so other structures may keep pointers to it. A reused item keeps the value it
// had when it was deleted until its user overwrites it.
template <class T>
class KxListItem {
public:
    const KxListContainer<T> *GetContainer() const { return container; }  // the list holding the item; null while free
    KxListItem *GetNext() const { return next; }                          // next item of its list
    KxListItem *GetPrev() const { return prev; }                          // previous item of its list

    T value;  // the payload

private:
    friend class KxListAllocator<T>;
    friend class KxListContainer<T>;
    friend class KxListPreallocItem<T>;
    KxListPreallocItem<T> *block = nullptr;   // the block the item lives in
    KxListContainer<T> *container = nullptr;  // null while free
    KxListItem *next = nullptr;               // in the list, or in the free list
    KxListItem *prev = nullptr;
    int cachedIndex = 0x7FFFFFFF;  // position while the list's index cache covers it
};

// A block of items made at once. It lives while its allocator lives or while any of its
// items is in use.
template <class T>
class KxListPreallocItem : public KxNoCopyable {
private:
    friend class KxListAllocator<T>;
    friend class KxListContainer<T>;
    KxListAllocator<T> *allocator = nullptr;  // null once the allocator is gone
    KxListPreallocItem *next = nullptr;
    KxListPreallocItem *prev = nullptr;
    int nUsed = 0;  // items in use
    int nItem = 0;  // items in the block
    KxListItem<T> *items = nullptr;
};

// Hands out list items from blocks of a fixed number of items and takes them back for
// reuse, first freed first reused. Several lists may share one allocator. One thread at a
// time uses an allocator and its lists.
template <class T>
class KxListAllocator : public KxNoCopyable {
public:
    explicit KxListAllocator(int unit = 128);  // blocks of unit items
    ~KxListAllocator();                        // frees unused blocks; blocks in use live on until emptied

    void CollectGarbage();          // frees every block with no item in use
    KXBOOL SelfDiagnostic() const;  // checks and prints the free list and counts
    int GetUnit() const;            // items per block
    void SetUnit(int newUnit);      // items per block made from now on (1 at least); blocks made before keep their size

private:
    friend class KxListContainer<T>;
    KxListItem<T> *TakeItem();             // first free item (a new block when none); null when out of memory
    void ReturnItem(KxListItem<T> *item);  // appends the item to the free list
    static void FreeBlock(KxListPreallocItem<T> *block);
    void UnlinkFree(KxListItem<T> *item);

    int unit;
    KxListPreallocItem<T> *firstBlock = nullptr;
    KxListPreallocItem<T> *lastBlock = nullptr;
    KxListItem<T> *firstFree = nullptr;
    KxListItem<T> *lastFree = nullptr;
};

template <class T>
KxListAllocator<T>::KxListAllocator(int unit) : unit(0 < unit ? unit : 1)
{
}

template <class T>
KxListAllocator<T>::~KxListAllocator()
{
    for (KxListPreallocItem<T> *block = firstBlock; block != nullptr;) {
        KxListPreallocItem<T> *next = block->next;
        if (0 < block->nUsed) {
            block->allocator = nullptr;
            block->next = block->prev = nullptr;
        } else {
            FreeBlock(block);
        }
        block = next;
    }
}

template <class T>
int KxListAllocator<T>::GetUnit() const
{
    return unit;
}

template <class T>
void KxListAllocator<T>::SetUnit(int newUnit)
{
    unit = (0 < newUnit ? newUnit : 1);
}

template <class T>
void KxListAllocator<T>::FreeBlock(KxListPreallocItem<T> *block)
{
    delete[] block->items;
    delete block;
    --KxNPreAllocListItem;
}

template <class T>
KxListItem<T> *KxListAllocator<T>::TakeItem()
{
    if (firstFree == nullptr) {
        KxListPreallocItem<T> *block = new (std::nothrow) KxListPreallocItem<T>;
        if (block == nullptr) {
            KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxListAllocator::Create()");
            return nullptr;
        }
        block->items = new (std::nothrow) KxListItem<T>[unit];
        if (block->items == nullptr) {
            delete block;
            KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxListPreallocItem()");
            return nullptr;
        }
        ++KxNPreAllocListItem;
        block->allocator = this;
        block->nItem = unit;
        block->prev = lastBlock;
        (lastBlock != nullptr ? lastBlock->next : firstBlock) = block;
        lastBlock = block;
        for (int i = 0; i < unit; ++i) {
            KxListItem<T> &item = block->items[i];
            item.block = block;
            item.prev = (0 < i ? &block->items[i - 1] : nullptr);
            item.next = (i + 1 < unit ? &block->items[i + 1] : nullptr);
        }
        firstFree = &block->items[0];
        lastFree = &block->items[unit - 1];
    }
    KxListItem<T> *item = firstFree;
    UnlinkFree(item);
    ++item->block->nUsed;
    return item;
}

template <class T>
void KxListAllocator<T>::UnlinkFree(KxListItem<T> *item)
{
    (item->prev != nullptr ? item->prev->next : firstFree) = item->next;
    (item->next != nullptr ? item->next->prev : lastFree) = item->prev;
    item->next = item->prev = nullptr;
}

template <class T>
void KxListAllocator<T>::ReturnItem(KxListItem<T> *item)
{
    item->container = nullptr;
    item->next = nullptr;
    item->prev = lastFree;
    (lastFree != nullptr ? lastFree->next : firstFree) = item;
    lastFree = item;
    --item->block->nUsed;
}

template <class T>
void KxListAllocator<T>::CollectGarbage()
{
    for (KxListPreallocItem<T> *block = firstBlock; block != nullptr;) {
        KxListPreallocItem<T> *next = block->next;
        if (block->nUsed == 0) {
            for (int i = 0; i < block->nItem; ++i) {
                UnlinkFree(&block->items[i]);
            }
            (block->prev != nullptr ? block->prev->next : firstBlock) = block->next;
            (block->next != nullptr ? block->next->prev : lastBlock) = block->prev;
            FreeBlock(block);
        }
        block = next;
    }
}

template <class T>
KXBOOL KxListAllocator<T>::SelfDiagnostic() const
{
    KXBOOL healthy = KXTRUE;
    KxPrintf("KxListAllocator::SelfDiagnostic()\n");
    KxPrintf("  nUnit=%d\n", unit);
    int nFree = 0;
    for (const KxListItem<T> *seekItem = firstFree; seekItem != nullptr; seekItem = seekItem->next) {
        if (seekItem->next != nullptr && seekItem->next->prev != seekItem) {
            KxPrintf("seekItem->next->prev is not pointing seekItem\n");
            healthy = KXFALSE;
        }
        if (seekItem->prev != nullptr && seekItem->prev->next != seekItem) {
            KxPrintf("seekItem->prev->next is not pointing seekItem\n");
            healthy = KXFALSE;
        }
        ++nFree;
    }
    int nBlock = 0, nUsed = 0, nItem = 0;  // blocks made before a change of the unit keep their own size
    for (const KxListPreallocItem<T> *block = firstBlock; block != nullptr; block = block->next) {
        ++nBlock;
        nUsed += block->nUsed;
        nItem += block->nItem;
    }
    KxPrintf("  %d available items.\n", nFree);
    KxPrintf("  %d preallocations.\n", nBlock);
    KxPrintf("  %d used items.\n", nUsed);
    KxPrintf("  %d total number of items.\n", nFree + nUsed);
    KxPrintf("  nPrealloc*nUnit=%d\n", nItem);
    if (nFree + nUsed != nItem) {
        KxPrintf("  Total number of items and nPrealloc*nUnit does not match.\n");
        healthy = KXFALSE;
    }
    return healthy;
}

#endif
