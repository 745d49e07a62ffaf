#ifndef KX_BASE_KXLIST_H
#define KX_BASE_KXLIST_H

#include <atomic>

#include "base/kxarray.h"
#include "base/kxprintf.h"

// Number of KxList nodes that exist.
extern std::atomic<long> KxNListNode;

// Intrusive doubly linked list in which every node is itself a list object made with new:
// the first node is the list's top, and every node knows the top, which knows the bottom.
// The top keeps an optional index cache for Seek. One thread at a time.
template <class T>
class KxList {
public:
    KxList();   // a list of this one node
    ~KxList();  // does not unlink: use DeleteFromList or DeleteList

    KxList *Append(KxList *other);  // joins the other list after this one; returns the joined top
    KxList *Append();               // the top of this node's list
    KxList *Seek(long n);           // the n-th node from the top; null for n < 0 or past the end
    long GetNumObject();            // number of nodes of the list
    void Encache();                 // index cache of the list's nodes, kept by the top
    void Decache();                 // drops the top's index cache
    KxList *DetachFromList();       // unlinks this node; returns the rest's top (null when none)
    KxList *DeleteFromList();       // unlinks and deletes this node; returns the rest's top
    void DeleteList();              // deletes every node of the list, this one included

    KxList *GetTop() const { return top; }             // first node of the list
    KxList *GetBottom() const { return top->bottom; }  // last node of the list
    KxList *GetNext() const { return next; }           // next node, null at the bottom
    KxList *GetPrev() const { return prev; }           // previous node, null at the top

    T value;

private:
    KxList *prev = nullptr;
    KxList *next = nullptr;
    KxList *top;
    KxList *bottom;           // valid in the top node
    KxArray<KxList *> cache;  // valid in the top node; empty while not encached
};

template <class T>
KxList<T>::KxList() : top(this), bottom(this)
{
    ++KxNListNode;
}

template <class T>
KxList<T>::~KxList()
{
    --KxNListNode;
}

template <class T>
KxList<T> *KxList<T>::Append(KxList *other)
{
    KxList *thisTop = this;
    if (top != this) {
        KxErrOut("KxList <T>::Append()\n  WARNING:Used by a non-top node.\n");
        thisTop = top;
    }
    if (other == nullptr) {
        return thisTop;
    }
    if (other->top != other) {
        KxErrOut("KxList <T>::Append()\n  WARNING:Target node is not a top node.\n");
        other = other->top;
    }
    if (thisTop == other) {
        KxErrOut("KxList <T>::Append()\n  Two lists are identical\n");
        return thisTop;
    }
    thisTop->Decache();
    other->Decache();
    KxList *oldBottom = thisTop->bottom;
    KxList *newBottom = other->bottom;
    oldBottom->next = other;
    other->prev = oldBottom;
    for (KxList *node = other; node != nullptr; node = node->next) {
        node->top = thisTop;
    }
    thisTop->bottom = newBottom;
    return thisTop;
}

template <class T>
KxList<T> *KxList<T>::Append()
{
    if (top != this) {
        KxErrOut("KxList <T>::Append()\n  WARNING:Used for non-top node.\n");
    }
    return top;
}

template <class T>
KxList<T> *KxList<T>::Seek(long n)
{
    if (top != this) {
        KxErrOut("KxList::Seek()\n  WARNING:Seek() is called for non-top member.\n");
    }
    if (n < 0) {
        return nullptr;
    }
    if (n < top->cache.GetN()) {
        return top->cache[n];
    }
    KxList *node = top;
    for (long i = 0; node != nullptr && i < n; ++i) {
        node = node->next;
    }
    return node;
}

template <class T>
long KxList<T>::GetNumObject()
{
    if (top != this) {
        KxErrOut("KxList<T>::GetNumObject()\n  WARNING:Used for non-top node.\n");
    }
    long n = 0;
    for (KxList *node = top; node != nullptr; node = node->next) {
        ++n;
    }
    return n;
}

template <class T>
void KxList<T>::Encache()
{
    KxList *t = top;
    t->cache.Set(0, nullptr);
    for (KxList *node = t; node != nullptr; node = node->next) {
        if (t->cache.AppendItem(node) != KXOK) {
            t->cache.Set(0, nullptr);
            return;
        }
    }
}

template <class T>
void KxList<T>::Decache()
{
    if (top != this) {
        KxErrOut("KxList::Decache()\n  Decache() is used to non-top member.\n");
    }
    top->cache.Set(0, nullptr);
}

template <class T>
KxList<T> *KxList<T>::DetachFromList()
{
    KxList *oldTop = top;
    oldTop->cache.Set(0, nullptr);
    KxList *restTop = oldTop;
    if (oldTop == this) {
        restTop = next;
        if (restTop != nullptr) {
            restTop->bottom = bottom;
            for (KxList *node = restTop; node != nullptr; node = node->next) {
                node->top = restTop;
            }
        }
    } else if (oldTop->bottom == this) {
        oldTop->bottom = prev;
    }
    if (prev != nullptr) {
        prev->next = next;
    }
    if (next != nullptr) {
        next->prev = prev;
    }
    prev = next = nullptr;
    top = bottom = this;
    return restTop;
}

template <class T>
KxList<T> *KxList<T>::DeleteFromList()
{
    KxList *restTop = DetachFromList();
    delete this;
    return restTop;
}

template <class T>
void KxList<T>::DeleteList()
{
    for (KxList *node = top; node != nullptr;) {
        KxList *next = node->next;
        delete node;
        node = next;
    }
}

#endif
