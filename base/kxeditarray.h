#ifndef KX_BASE_KXEDITARRAY_H
#define KX_BASE_KXEDITARRAY_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxhashtable.h"
#include "base/kxkeystore.h"
#include "base/kxsegmentedarray.h"

// The slot number of an object of a KxEditArray of the same T and N. A default handle is
// null (0x7FFFFFFF); handles compare and order by slot number.
template <class T, unsigned int N>
class KxEditArrayObjectHandle {
public:
    enum : int { NullValue = 0x7FFFFFFF };

    KxEditArrayObjectHandle() = default;                                         // null
    explicit KxEditArrayObjectHandle(int value) : value(value) {}                // the handle of a slot
    static KxEditArrayObjectHandle Null() { return KxEditArrayObjectHandle(); }  // the null handle
    bool IsNull() const { return NullValue == value; }                           // the handle is null
    void Nullify() { value = NullValue; }                                        // makes the handle null
    bool operator==(const KxEditArrayObjectHandle &h) const { return value == h.value; }
    bool operator!=(const KxEditArrayObjectHandle &h) const { return value != h.value; }
    bool operator<(const KxEditArrayObjectHandle &h) const { return value < h.value; }
    bool operator>(const KxEditArrayObjectHandle &h) const { return value > h.value; }

    int value = NullValue;  // slot number
};

// Store of editable objects addressed by handles. Objects never move. Each object carries a
// search key drawn from a counter (the store's own, or one shared by several stores of an
// owner), kept in 30 bits; the search table files that same 30-bit key, so FindObject and
// GetSearchKey always agree. An object is live, frozen (soft-deleted: kept with its key,
// hidden from iteration, indexing and FindObject, until melted) or deleted (its slot is
// recycled, last deleted first reused). Enumeration starts and ends at the null handle.
// Threads: const operations other than Encache and GetObjectHandleFromIndex's cache use
// write nothing; several threads may read a store only while none changes it or encaches.
template <class T, unsigned int N>
class KxEditArray {
public:
    typedef KxEditArrayObjectHandle<T, N> Handle;
    typedef KxKeyStore HandleStore;  // a set of one store's objects, held as their search keys
    enum : unsigned int { NullSearchKey = 0x7FFFFFFF };

    KxEditArray();                                         // empty store, own counter 0, search off
    KxEditArray(const KxEditArray &) = delete;             // use CopyFrom
    KxEditArray &operator=(const KxEditArray &) = delete;  // use CopyFrom

    void UseSharedSearchKeySeed(unsigned int &seed);       // later keys come from that counter
    Handle Create();                                       // a new live object (a recycled slot keeps its old contents); null, nothing changed, without memory
    KXRESULT Delete(Handle h);                             // deletes a live object for good
    KXRESULT Freeze(Handle h);                             // hides a live object
    KXRESULT Melt(Handle h);                               // makes a frozen object live again
    KXRESULT DeleteFrozen(Handle h);                       // deletes a frozen object for good
    KXBOOL IsFrozen(Handle h) const;                       // the object is frozen
    T *operator[](Handle h);                               // the live object, or null
    const T *operator[](Handle h) const;                   // the live object, or null
    T *GetObjectMaybeFrozen(Handle h);                     // the live or frozen object, or null
    const T *GetObjectMaybeFrozen(Handle h) const;         // the live or frozen object, or null
    unsigned int GetSearchKey(const Handle &h) const;      // key of a live object, else NullSearchKey
    unsigned int GetSearchKeyMaybeFrozen(Handle h) const;  // key of a live or frozen object, else NullSearchKey
    KXRESULT EnableSearch();                               // builds and from then on keeps the search table; KXERR (search off) without memory
    Handle FindObject(unsigned int searchKey) const;       // the live object of the key, or null
    KXRESULT MoveToNext(Handle &h) const;                  // next live object (from null: the first); KXERR and null at the end
    KXRESULT MoveToNext(Handle &h, long slotEnd) const;    // the same, ending before slot slotEnd (a slot range for parallel walks)
    KXRESULT MoveToPrev(Handle &h) const;                  // previous live object (from null: the last); KXERR and null at the start
    Handle FindNext(Handle h) const;                       // next live object, or null
    Handle FindPrev(Handle h) const;                       // previous live object, or null
    long GetN() const;                                     // number of live objects
    long GetSlotCount() const;                             // slots in use: live, frozen and deleted
    void Encache() const;                                  // numbers the live objects and fills the index cache
    void Decache() const;                                  // drops the index cache
    Handle GetObjectHandleFromIndex(long index) const;     // the index-th live object, or null
    long GetIndexFromHandle(Handle h) const;               // index of a live object while cached, else -1
    void CleanUp();                                        // removes every object, keeping the segments and the counter
    void CopyFrom(const KxEditArray &other);               // copies of the other's live objects, handles 0, 1, ..., new keys
    void MoveFrom(KxEditArray &other);                     // takes over the other's storage; it is left empty

private:
    enum : unsigned int { LIVE = 0, DELETED = 1, FROZEN = 2, keyMask = 0x3FFFFFFF };
    struct ArrayObject {
        unsigned int stateAndKey = 0;  // bits 0-1 state, bits 2-31 the search key
        int cachedIndex = 0x7FFFFFFF;  // index among the live objects at the last Encache
        T obj;
        unsigned int State() const { return stateAndKey & 3; }
        unsigned int Key() const { return stateAndKey >> 2; }
        void SetState(unsigned int state) { stateAndKey = (stateAndKey & ~3u) | state; }
    };

    bool IsValid(Handle h) const;  // 0 <= slot < slot count
    void CutCache(const ArrayObject &record);
    void DropCache() const;

    unsigned int searchKeySeed = 0;                     // own counter
    unsigned int *searchKeySeedPtr;                     // counter in use
    mutable KxSegmentedArray<ArrayObject, N> objArray;  // slot s holds handle s
    KxArray<int> deletedIndex;                          // free slots, in deletion order
    int nFrozen = 0;
    KXBOOL searchEnabled = KXFALSE;
    KxHashTable<int> keyToIndex;         // slot by search key
    mutable int cacheBound = -1;         // cached indices below it are trusted; -1: none
    mutable KxArray<Handle> indexCache;  // handles of the first live objects in order
};

template <class T, unsigned int N>
KxEditArray<T, N>::KxEditArray() : searchKeySeedPtr(&searchKeySeed), keyToIndex(16)
{
}

template <class T, unsigned int N>
void KxEditArray<T, N>::UseSharedSearchKeySeed(unsigned int &seed)
{
    searchKeySeedPtr = &seed;
}

template <class T, unsigned int N>
bool KxEditArray<T, N>::IsValid(Handle h) const
{
    return 0 <= h.value && h.value < objArray.GetN();
}

template <class T, unsigned int N>
void KxEditArray<T, N>::DropCache() const
{
    indexCache.Set(0, nullptr);
    cacheBound = -1;
}

// After a live object leaves the enumeration, the cache keeps the entries before it.
template <class T, unsigned int N>
void KxEditArray<T, N>::CutCache(const ArrayObject &record)
{
    if (record.cachedIndex < cacheBound) {
        indexCache.Alloc(record.cachedIndex, KXTRUE);
        cacheBound = record.cachedIndex;
    }
}

// The null handle, and the store as it was, when no slot can be had or the search table
// cannot file the new key.
template <class T, unsigned int N>
typename KxEditArray<T, N>::Handle KxEditArray<T, N>::Create()
{
    const bool recycled = 0 < deletedIndex.GetN();
    Handle h;
    if (recycled) {
        h.value = deletedIndex[deletedIndex.GetN() - 1];
    } else {
        if (objArray.Increment() != KXOK) {
            return Handle();
        }
        h.value = (int)(objArray.GetN() - 1);
    }
    const unsigned int key = (*searchKeySeedPtr) & keyMask;
    if (searchEnabled == KXTRUE && keyToIndex.Add(key, h.value) != KXOK) {
        if (!recycled) {
            objArray.SetN(objArray.GetN() - 1);
        }
        return Handle();
    }
    if (recycled) {
        deletedIndex.Delete(deletedIndex.GetN() - 1);
    }
    ArrayObject &record = objArray[h.value];
    record.stateAndKey = (key << 2) | LIVE;
    record.cachedIndex = 0x7FFFFFFF;
    ++(*searchKeySeedPtr);
    DropCache();
    return h;
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::Delete(Handle h)
{
    if (!IsValid(h) || LIVE != objArray[h.value].State()) {
        return KXERR;
    }
    if (deletedIndex.AppendItem(h.value) != KXOK) {
        return KXERR;  // a slot missing from the free list would never come back and miscount
    }
    ArrayObject &record = objArray[h.value];
    if (searchEnabled == KXTRUE) {
        keyToIndex.Delete(record.Key());
    }
    record.SetState(DELETED);
    CutCache(record);
    return KXOK;
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::Freeze(Handle h)
{
    if (!IsValid(h) || LIVE != objArray[h.value].State()) {
        return KXERR;
    }
    ArrayObject &record = objArray[h.value];
    record.SetState(FROZEN);
    ++nFrozen;
    CutCache(record);
    return KXOK;
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::Melt(Handle h)
{
    if (!IsValid(h) || FROZEN != objArray[h.value].State()) {
        return KXERR;
    }
    objArray[h.value].SetState(LIVE);
    --nFrozen;
    DropCache();
    return KXOK;
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::DeleteFrozen(Handle h)
{
    if (Melt(h) != KXOK) {
        return KXERR;
    }
    if (Delete(h) != KXOK) {
        Freeze(h);
        return KXERR;
    }
    return KXOK;
}

template <class T, unsigned int N>
KXBOOL KxEditArray<T, N>::IsFrozen(Handle h) const
{
    return (IsValid(h) && FROZEN == objArray[h.value].State() ? KXTRUE : KXFALSE);
}

template <class T, unsigned int N>
T *KxEditArray<T, N>::operator[](Handle h)
{
    return (IsValid(h) && LIVE == objArray[h.value].State() ? &objArray[h.value].obj : nullptr);
}

template <class T, unsigned int N>
const T *KxEditArray<T, N>::operator[](Handle h) const
{
    return (IsValid(h) && LIVE == objArray[h.value].State() ? &objArray[h.value].obj : nullptr);
}

template <class T, unsigned int N>
T *KxEditArray<T, N>::GetObjectMaybeFrozen(Handle h)
{
    return (IsValid(h) && DELETED != objArray[h.value].State() ? &objArray[h.value].obj : nullptr);
}

template <class T, unsigned int N>
const T *KxEditArray<T, N>::GetObjectMaybeFrozen(Handle h) const
{
    return (IsValid(h) && DELETED != objArray[h.value].State() ? &objArray[h.value].obj : nullptr);
}

template <class T, unsigned int N>
unsigned int KxEditArray<T, N>::GetSearchKey(const Handle &h) const
{
    return (IsValid(h) && LIVE == objArray[h.value].State() ? objArray[h.value].Key() : (unsigned int)NullSearchKey);
}

template <class T, unsigned int N>
unsigned int KxEditArray<T, N>::GetSearchKeyMaybeFrozen(Handle h) const
{
    return (IsValid(h) && DELETED != objArray[h.value].State() ? objArray[h.value].Key() : (unsigned int)NullSearchKey);
}

// Every key is filed or none: a table that cannot take them all is emptied again and search
// stays off (KXERR). An empty array needs no memory for it.
template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::EnableSearch()
{
    if (searchEnabled == KXTRUE) {
        return KXOK;
    }
    keyToIndex.PrepareTable();
    if (0 < objArray.GetN() && keyToIndex.Resize(objArray.GetN() / 4 + 1) != KXOK) {
        return KXERR;
    }
    for (long long s = 0; s < objArray.GetN(); ++s) {
        if (DELETED != objArray[s].State() && keyToIndex.Add(objArray[s].Key(), (int)s) != KXOK) {
            keyToIndex.PrepareTable();
            return KXERR;
        }
    }
    searchEnabled = KXTRUE;
    return KXOK;
}

template <class T, unsigned int N>
typename KxEditArray<T, N>::Handle KxEditArray<T, N>::FindObject(unsigned int searchKey) const
{
    const int *slot = keyToIndex.FindElement(searchKey);
    if (slot != nullptr) {
        const Handle h(*slot);
        if (IsValid(h) && LIVE == objArray[h.value].State() && searchKey == objArray[h.value].Key()) {
            return h;
        }
    }
    return Handle();
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::MoveToNext(Handle &h) const
{
    return MoveToNext(h, (long)objArray.GetN());
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::MoveToNext(Handle &h, long slotEnd) const
{
    const long long n = (slotEnd < objArray.GetN() ? (long long)slotEnd : objArray.GetN());
    for (long long s = (IsValid(h) ? h.value + 1 : 0); s < n; ++s) {
        if (LIVE == objArray[s].State()) {
            h.value = (int)s;
            return KXOK;
        }
    }
    h.Nullify();
    return KXERR;
}

template <class T, unsigned int N>
KXRESULT KxEditArray<T, N>::MoveToPrev(Handle &h) const
{
    for (long long s = (IsValid(h) ? h.value - 1 : objArray.GetN() - 1); 0 <= s; --s) {
        if (LIVE == objArray[s].State()) {
            h.value = (int)s;
            return KXOK;
        }
    }
    h.Nullify();
    return KXERR;
}

template <class T, unsigned int N>
typename KxEditArray<T, N>::Handle KxEditArray<T, N>::FindNext(Handle h) const
{
    MoveToNext(h);
    return h;
}

template <class T, unsigned int N>
typename KxEditArray<T, N>::Handle KxEditArray<T, N>::FindPrev(Handle h) const
{
    MoveToPrev(h);
    return h;
}

template <class T, unsigned int N>
long KxEditArray<T, N>::GetN() const
{
    return (long)(objArray.GetN() - deletedIndex.GetN() - nFrozen);
}

template <class T, unsigned int N>
void KxEditArray<T, N>::Encache() const
{
    indexCache.Set(0, nullptr);
    indexCache.Reserve(GetN());  // else the cache grows as the objects come
    cacheBound = 0;
    for (Handle h; MoveToNext(h) == KXOK;) {
        objArray[h.value].cachedIndex = cacheBound++;
        indexCache.AppendItem(h);
    }
}

template <class T, unsigned int N>
typename KxEditArray<T, N>::Handle KxEditArray<T, N>::GetObjectHandleFromIndex(long index) const
{
    if (index < 0) {
        return Handle();
    }
    const long cached = (long)indexCache.GetN();
    if (index < cached) {
        return indexCache[index];
    }
    if (GetN() <= index) {
        return Handle();
    }
    Handle h = (0 < cached ? indexCache[cached - 1] : Handle());
    for (long i = cached; i <= index; ++i) {
        MoveToNext(h);
    }
    return h;
}

template <class T, unsigned int N>
long KxEditArray<T, N>::GetIndexFromHandle(Handle h) const
{
    if (!IsValid(h) || LIVE != objArray[h.value].State()) {
        return -1;
    }
    const int index = objArray[h.value].cachedIndex;
    return (index < cacheBound ? index : -1);
}

template <class T, unsigned int N>
void KxEditArray<T, N>::CleanUp()
{
    objArray.SetN(0);
    deletedIndex.Set(0, nullptr);
    nFrozen = 0;
    keyToIndex.PrepareTable();
    DropCache();
}

template <class T, unsigned int N>
void KxEditArray<T, N>::CopyFrom(const KxEditArray &other)
{
    if (&other == this) {
        return;
    }
    CleanUp();
    for (Handle from; other.MoveToNext(from) == KXOK;) {
        const Handle to = Create();
        if (to.IsNull()) {
            return;
        }
        objArray[to.value].obj = other.objArray[from.value].obj;
    }
}

template <class T, unsigned int N>
void KxEditArray<T, N>::Decache() const
{
    DropCache();
}

template <class T, unsigned int N>
long KxEditArray<T, N>::GetSlotCount() const
{
    return (long)objArray.GetN();
}

template <class T, unsigned int N>
void KxEditArray<T, N>::MoveFrom(KxEditArray &other)
{
    if (&other == this) {
        return;
    }
    searchKeySeed = other.searchKeySeed;
    searchKeySeedPtr = (other.searchKeySeedPtr == &other.searchKeySeed ? &searchKeySeed : other.searchKeySeedPtr);
    objArray.MoveFrom(other.objArray);
    deletedIndex.MoveFrom(other.deletedIndex);
    nFrozen = other.nFrozen;
    searchEnabled = other.searchEnabled;
    keyToIndex.MoveFrom(other.keyToIndex);
    cacheBound = other.cacheBound;
    indexCache.MoveFrom(other.indexCache);
    other.nFrozen = 0;
    other.cacheBound = -1;
}

#endif
