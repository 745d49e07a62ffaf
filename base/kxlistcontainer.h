#ifndef KX_BASE_KXLISTCONTAINER_H
#define KX_BASE_KXLISTCONTAINER_H

#include <new>

#include "base/kxdefs.h"
#include "base/kxlistallocator.h"
#include "base/kxnocopyable.h"
#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// Doubly linked list whose items never move and come in blocks from a KxListAllocator,
// its own or one shared with other lists. Items are addressed by pointer and, through an
// index cache, by position (positions 0 to GetN() - 1). Two cursors, one forward and one
// backward, step through the list and survive the deletion of the item they are about to
// return. A deleted item keeps its value until a user overwrites it, unless the list is set
// to remake the values it deletes (SetRemakeDeletedValues): then the value is destroyed and
// made anew as it goes back to a shared allocator, so that the free item holds no memory of
// the value it held and the next user of the item finds it as a new one. One thread at a
// time uses a list and its allocator.
template <class T>
class KxListContainer : public KxNoCopyable {
public:
    typedef KxListItem<T> Item;

    KxListContainer();                                        // own allocator of 128-item blocks
    explicit KxListContainer(KxListAllocator<T> &allocator);  // items drawn from a shared allocator
    ~KxListContainer();                                       // deletes every item

    Item *Create();                              // new item at the end; null when out of memory
    KXRESULT Delete(Item *item);                 // unlinks the item and returns it to its allocator
    KXRESULT TransferItem(Item *item);           // moves an item of another list of the same allocator to the end
    KXRESULT CleanUp();                          // deletes every item, first to last
    void SetRemakeDeletedValues(KXBOOL remake);  // KXTRUE: every value this list deletes is destroyed and made anew; KXFALSE (the default) keeps it

    int GetN() const;                        // number of items
    Item *GetFirst() const;                  // first item, null for an empty list
    Item *GetLast() const;                   // last item, null for an empty list
    Item *FindNext(const Item *item) const;  // item after the given one; null gives the first
    Item *FindPrev(const Item *item) const;  // item before the given one; null gives the last

    void RewindPointer();          // forward cursor to the first item
    Item *StepPointer();           // item at the forward cursor, which moves on; null at the end
    void RewindPointerBackward();  // backward cursor to the last item
    Item *StepPointerBackward();   // item at the backward cursor, which moves back; null at the start

    KXRESULT Encache();                         // builds the index cache of all items
    Item *GetItemFromId(int id) const;          // item at a position; null with a message out of range
    int GetIdFromItem(const Item *item) const;  // position of an item; -1 with a message for another list's item

private:
    void Link(Item *item);    // appends an unlinked item
    void Unlink(Item *item);  // takes an item out, moving cursors and cutting the cache

    int nItem = 0;
    int nCached = 0;         // the first nCached items have a valid cached index
    Item **cache = nullptr;  // index cache, nCached entries valid
    int cacheCapacity = 0;
    Item *first = nullptr;
    Item *last = nullptr;
    KxListAllocator<T> *allocator;
    KxListAllocator<T> *ownAllocator = nullptr;  // made by the default constructor
    KXBOOL remakeDeletedValues = KXFALSE;        // a deleted value is destroyed and made anew
    Item *forwardCursor = nullptr;               // item the forward cursor returns next
    Item *backwardCursor = nullptr;              // item the backward cursor returns next
};

template <class T>
KxListContainer<T>::KxListContainer() : allocator(new KxListAllocator<T>(128))
{
    ownAllocator = allocator;
}

template <class T>
KxListContainer<T>::KxListContainer(KxListAllocator<T> &allocator) : allocator(&allocator)
{
}

template <class T>
KxListContainer<T>::~KxListContainer()
{
    CleanUp();
    delete[] cache;
    delete ownAllocator;
}

template <class T>
void KxListContainer<T>::Link(Item *item)
{
    item->prev = last;
    item->next = nullptr;
    (last != nullptr ? last->next : first) = item;
    last = item;
    item->container = this;
    item->cachedIndex = 0x7FFFFFFF;
    ++nItem;
}

template <class T>
void KxListContainer<T>::Unlink(Item *item)
{
    if (forwardCursor == item) {
        forwardCursor = item->next;
    }
    if (backwardCursor == item) {
        backwardCursor = item->prev;
    }
    (item->prev != nullptr ? item->prev->next : first) = item->next;
    (item->next != nullptr ? item->next->prev : last) = item->prev;
    if (item->cachedIndex < nCached) {
        nCached = item->cachedIndex;
    }
    item->next = item->prev = nullptr;
    item->container = nullptr;
    --nItem;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::Create()
{
    Item *item = allocator->TakeItem();
    if (item != nullptr) {
        Link(item);
    }
    return item;
}

template <class T>
KXRESULT KxListContainer<T>::Delete(Item *item)
{
    if (item == nullptr) {
        KxErrOut("KxListContainer::Delete\n");
        KxErrOut("  NULL pointer is given.\n");
        return KXERR;
    }
    if (item->container != this) {
        KxErrOut("KxListContainer::Delete\n");
        KxErrOut("  Attempted to delete an item not belonging to the container.\n");
        return KXERR;
    }
    Unlink(item);
    KxListPreallocItem<T> *block = item->block;
    if (block->allocator != nullptr) {
        if (remakeDeletedValues == KXTRUE) {
            item->value.~T();
            new (&item->value) T();
        }
        block->allocator->ReturnItem(item);
    } else if (--block->nUsed == 0) {
        KxListAllocator<T>::FreeBlock(block);
    }
    return KXOK;
}

template <class T>
KXRESULT KxListContainer<T>::TransferItem(Item *item)
{
    if (item == nullptr || item->container == nullptr || item->block->allocator != allocator) {
        KxErrOut("KxListContainer::TransferItem()\n");
        KxErrOut("  The item is not in a list of the same allocator.\n");
        return KXERR;
    }
    if (item->container != this) {
        item->container->Unlink(item);
        Link(item);
    }
    return KXOK;
}

template <class T>
KXRESULT KxListContainer<T>::CleanUp()
{
    while (first != nullptr) {
        Delete(first);
    }
    nCached = 0;
    return KXOK;
}

template <class T>
void KxListContainer<T>::SetRemakeDeletedValues(KXBOOL remake)
{
    remakeDeletedValues = remake;
}

template <class T>
int KxListContainer<T>::GetN() const
{
    return nItem;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::GetFirst() const
{
    return first;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::GetLast() const
{
    return last;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::FindNext(const Item *item) const
{
    return (item == nullptr ? first : item->next);
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::FindPrev(const Item *item) const
{
    return (item == nullptr ? last : item->prev);
}

template <class T>
void KxListContainer<T>::RewindPointer()
{
    forwardCursor = first;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::StepPointer()
{
    Item *item = forwardCursor;
    if (item != nullptr) {
        forwardCursor = item->next;
    }
    return item;
}

template <class T>
void KxListContainer<T>::RewindPointerBackward()
{
    backwardCursor = last;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::StepPointerBackward()
{
    Item *item = backwardCursor;
    if (item != nullptr) {
        backwardCursor = item->prev;
    }
    return item;
}

template <class T>
KXRESULT KxListContainer<T>::Encache()
{
    if (nCached == nItem) {
        return KXOK;
    }
    if (cacheCapacity < nItem) {
        Item **fresh = new (std::nothrow) Item *[nItem];
        if (fresh == nullptr) {
            KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxListAllocator::Encache()");
            nCached = 0;
            return KXOK;
        }
        delete[] cache;
        cache = fresh;
        cacheCapacity = nItem;
    }
    int index = 0;
    for (Item *item = first; item != nullptr; item = item->next, ++index) {
        cache[index] = item;
        item->cachedIndex = index;
    }
    nCached = nItem;
    return KXOK;
}

template <class T>
typename KxListContainer<T>::Item *KxListContainer<T>::GetItemFromId(int id) const
{
    if (id < 0 || nItem <= id) {
        KxErrOut("KxListContainer::GetItemFromId()\n");
        KxErrOut("  Index out of range.\n");
        return nullptr;
    }
    if (id < nCached) {
        return cache[id];
    }
    Item *item = (0 < nCached ? cache[nCached - 1]->next : first);
    for (int i = nCached; i < id; ++i) {
        item = item->next;
    }
    return item;
}

template <class T>
int KxListContainer<T>::GetIdFromItem(const Item *item) const
{
    if (item == nullptr || item->container != this) {
        KxErrOut("KxListContainer::GetId()\n");
        KxErrOut("  Tried to access a list item of different list.\n");
        return -1;
    }
    if (item->cachedIndex < nCached) {
        return item->cachedIndex;
    }
    int index = (0 < nCached ? nCached : 0);
    for (const Item *seek = (0 < nCached ? cache[nCached - 1]->next : first); seek != nullptr; seek = seek->next, ++index) {
        if (seek == item) {
            return index;
        }
    }
    return -1;
}

#endif
