#ifndef WZ_WEAPON_WZPOOLLIST_H
#define WZ_WEAPON_WZPOOLLIST_H

#include <memory>
#include <new>

// The active and free lists of the fixed pools (weapons, explosions): items linked through
// their own prev and next pointers, pushed only at the head, so that moving an item from one
// list to the other is constant time and allocates nothing.

template <class T>
void WzPoolUnlink(T *&head, T *item)  // takes the item out of the list that starts at head
{
    (item->prev != nullptr ? item->prev->next : head) = item->next;
    if (item->next != nullptr) {
        item->next->prev = item->prev;
    }
    item->prev = nullptr;
    item->next = nullptr;
}

template <class T>
void WzPoolPush(T *&head, T *item)  // puts an unlinked item at the head of the list
{
    item->prev = nullptr;
    item->next = head;
    if (head != nullptr) {
        head->prev = item;
    }
    head = item;
}

template <class T>
void WzPoolLinkInIndexOrder(T *&head, T items[], int n)  // every item in one list, item 0 at the head
{
    for (int i = 0; i < n; ++i) {
        items[i].prev = (i > 0 ? &items[i - 1] : nullptr);
        items[i].next = (i + 1 < n ? &items[i + 1] : nullptr);
    }
    head = (n > 0 ? &items[0] : nullptr);
}

// The head of the free list of a pool whose n items are made on its first need, all free in
// index order, so that a flight that never fires or explodes never allocates them. Null when
// every item is taken, or when the items cannot be made (the pool then stays unmade).
template <class T>
T *WzPoolFreeHead(std::unique_ptr<T[]> &items, T *&head, int n)
{
    if (items == nullptr) {
        items.reset(new (std::nothrow) T[n]);
        if (items == nullptr) {
            return nullptr;
        }
        WzPoolLinkInIndexOrder(head, items.get(), n);
    }
    return head;
}

#endif
