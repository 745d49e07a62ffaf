#ifndef KX_BASE_KXARRAY_H
#define KX_BASE_KXARRAY_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "base/kxdefs.h"
#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// The inline buffer of an array: N items that live inside the array object and exist for
// its whole life, whatever its count.
template <class T, int N>
class KxArrayPreAlloc {
protected:
    T *PreAllocBuffer(void) { return preAlloc; }              // the inline buffer
    const T *PreAllocBuffer(void) const { return preAlloc; }  // the inline buffer

private:
    T preAlloc[N];
};

// N = 0: no inline buffer.
template <class T>
class KxArrayPreAlloc<T, 0> {
protected:
    T *PreAllocBuffer(void) { return nullptr; }              // there is no inline buffer
    const T *PreAllocBuffer(void) const { return nullptr; }  // there is no inline buffer
};

template <class T, int N, class SizeType>
class KxArray;

// A read-only view of a run of items: a count and a pointer. Owns and copies nothing.
template <class T>
class KxConstArrayMask {
public:
    KxConstArrayMask();                        // the empty view
    KxConstArrayMask(long n, const T *items);  // n items from items
    template <int N, class SizeType>
    KxConstArrayMask(const KxArray<T, N, SizeType> &array);      // the items of an array
    KxConstArrayMask(const KxConstArrayMask &view, long start);  // the items from start on; empty when start is outside

    long GetN(void) const { return n; }                             // number of items
    const T &operator[](long index) const { return items[index]; }  // item index, unchecked
    const T *GetArray(void) const { return items; }                 // the first item's address
    const T *begin(void) const { return items; }                    // first item
    const T *end(void) const { return items + n; }                  // past the last item

private:
    long n;
    const T *items;
};

// A writable view: the callee may change the items but not the count.
template <class T>
class KxArrayMask {
public:
    KxArrayMask();                  // the empty view
    KxArrayMask(long n, T *items);  // n items from items
    template <int N, class SizeType>
    KxArrayMask(KxArray<T, N, SizeType> &array);       // the items of an array
    KxArrayMask(const KxArrayMask &view, long start);  // the items from start on; empty when start is outside

    operator KxConstArrayMask<T>() const { return KxConstArrayMask<T>(n, items); }  // the same items, read-only
    long GetN(void) const { return n; }                                             // number of items
    T &operator[](long index) const { return items[index]; }                        // item index, unchecked
    T *GetArray(void) const { return items; }                                       // the first item's address
    T *begin(void) const { return items; }                                          // first item
    T *end(void) const { return items + n; }                                        // past the last item

private:
    long n;
    T *items;
};

// A pair of values, used as an array item.
template <class A, class B>
struct KxPair {
    A a;
    B b;
};

// The growable array. Up to N items live in the inline buffer; a larger array takes a heap
// block whose capacity is at least 2N and doubles as it grows. Items between the count and
// the end of the storage stay alive and keep their values. Operations that can fail return
// KXRESULT and leave the array unchanged on failure; a failed allocation is reported through
// KxExceptionHandler::Exception and KxErrOut. No lock: one writer, or any number of readers.
template <class T, int N = 1, class SizeType = long>
class KxArray : public KxArrayPreAlloc<T, N> {
public:
    KxArray();                     // the empty array, no storage
    KxArray(const KxArray &from);  // copies the items
    KxArray(KxArray &&from);       // takes over the items of from
    ~KxArray();

    KxArray &operator=(const KxArray &from);  // empties, then appends a copy of each item of from
    template <int M>
    KxArray &operator=(const KxArray<T, M, SizeType> &from);  // the same from an array of another inline size
    KxArray &operator=(KxArray &&from);                       // as MoveFrom

    SizeType GetN(void) const { return nItem; }                         // number of items
    SizeType GetCapacity(void) const { return nAvailable; }             // items in the heap block; 0 when inline or without storage
    T &operator[](SizeType index) { return items[index]; }              // item index, unchecked
    const T &operator[](SizeType index) const { return items[index]; }  // item index, unchecked
    T *GetArray(void) { return items; }                                 // the first item's address (null without storage)
    const T *GetArray(void) const { return items; }                     // the first item's address (null without storage)
    T *begin(void) { return items; }                                    // first item
    T *end(void) { return items + nItem; }                              // past the last item
    const T *begin(void) const { return items; }                        // first item
    const T *end(void) const { return items + nItem; }                  // past the last item

    KXRESULT Alloc(SizeType n, KXBOOL keep);         // count becomes n; keep KXTRUE keeps the first items
    KXRESULT Reserve(SizeType n);                    // storage for at least n items; count and items kept
    KXRESULT Set(SizeType n, const T *from);         // count becomes n, copies n items of from unless null
    KXRESULT Add(SizeType n, const T *from);         // appends copies of n items (they may be this array's own)
    KXRESULT AppendItem(const T &item);              // appends a copy of one item (it may be this array's own)
    KXRESULT Append(T &&item);                       // appends one item by moving it
    KXRESULT Insert(SizeType index, const T &item);  // inserts a copy before item index; index = count appends
    KXRESULT Delete(SizeType index);                 // removes item index keeping the order, then Shrink
    KXRESULT DeleteBySwapping(SizeType index);       // moves the last item to index, then Shrink
    KXRESULT Shrink(void);                           // gives back spare heap capacity
    KXRESULT CleanUp(void);                          // empties the array, as Set(0, nullptr)
    KxArray &MoveFrom(KxArray &from);                // takes over the items of from, leaving it empty

    T &New(void);                     // appends one item and returns it
    T &GetEnd(void);                  // the last item; reports an empty array
    const T &GetEndItem(void) const;  // the last item; reports an empty array
    T &GetTopItem(void);              // the first item; reports an empty array
    T &v(SizeType index);             // item index; reports an index out of range

private:
    static constexpr bool plain = std::is_trivially_copyable<T>::value;

    template <int M>
    void CopyFrom(const KxArray<T, M, SizeType> &from);
    static SizeType MaxItems(void);
    static T *NewBlock(SizeType capacity);
    template <class Source>
    static void TransferItems(T *to, Source *from, SizeType n);
    static T &Spare(void);
    static void ReportAllocFailure(void);
    SizeType StorageSize(void) const;
    SizeType IndexInStorage(const T *item) const;
    void FreeHeap(void);
    void AdoptBlock(T *block, SizeType capacity, SizeType nMove);
    KXRESULT AllocBeyondCapacity(SizeType n, KXBOOL keep);
    KXRESULT Grow(SizeType n, KXBOOL keep);

    SizeType nItem;       // items in use
    SizeType nAvailable;  // items in the heap block; 0 while inline or without storage
    T *items;             // the inline buffer, the heap block, or null
};

template <class T>
KxConstArrayMask<T>::KxConstArrayMask() : n(0), items(nullptr)
{
}

template <class T>
KxConstArrayMask<T>::KxConstArrayMask(long n, const T *items) : n(n), items(items)
{
}

template <class T>
template <int N, class SizeType>
KxConstArrayMask<T>::KxConstArrayMask(const KxArray<T, N, SizeType> &array) : n((long)array.GetN()), items(array.GetArray())
{
}

template <class T>
KxConstArrayMask<T>::KxConstArrayMask(const KxConstArrayMask &view, long start) : n(0), items(nullptr)
{
    if (0 <= start && start < view.n) {
        n = view.n - start;
        items = view.items + start;
    }
}

template <class T>
KxArrayMask<T>::KxArrayMask() : n(0), items(nullptr)
{
}

template <class T>
KxArrayMask<T>::KxArrayMask(long n, T *items) : n(n), items(items)
{
}

template <class T>
template <int N, class SizeType>
KxArrayMask<T>::KxArrayMask(KxArray<T, N, SizeType> &array) : n((long)array.GetN()), items(array.GetArray())
{
}

template <class T>
KxArrayMask<T>::KxArrayMask(const KxArrayMask &view, long start) : n(0), items(nullptr)
{
    if (0 <= start && start < view.n) {
        n = view.n - start;
        items = view.items + start;
    }
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType>::KxArray() : nItem(0), nAvailable(0), items(nullptr)
{
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType>::KxArray(const KxArray &from) : nItem(0), nAvailable(0), items(nullptr)
{
    *this = from;
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType>::KxArray(KxArray &&from) : nItem(0), nAvailable(0), items(nullptr)
{
    MoveFrom(from);
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType>::~KxArray()
{
    FreeHeap();
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType> &KxArray<T, N, SizeType>::operator=(const KxArray &from)
{
    CopyFrom(from);
    return *this;
}

template <class T, int N, class SizeType>
template <int M>
KxArray<T, N, SizeType> &KxArray<T, N, SizeType>::operator=(const KxArray<T, M, SizeType> &from)
{
    CopyFrom(from);
    return *this;
}

// Empties this array, then appends a copy of each item of from (as AppendItem of each
// would, growing to the same capacity); assigning an array to itself changes nothing.
template <class T, int N, class SizeType>
template <int M>
void KxArray<T, N, SizeType>::CopyFrom(const KxArray<T, M, SizeType> &from)
{
    if ((const void *)&from == (const void *)this) {
        return;
    }
    Set(0, nullptr);
    Add(from.GetN(), from.GetArray());
}

template <class T, int N, class SizeType>
KxArray<T, N, SizeType> &KxArray<T, N, SizeType>::operator=(KxArray &&from)
{
    return MoveFrom(from);
}

// The largest count whose block size in bytes can be computed without overflow.
template <class T, int N, class SizeType>
SizeType KxArray<T, N, SizeType>::MaxItems(void)
{
    const uint64_t bySize = (uint64_t)PTRDIFF_MAX / sizeof(T);
    const uint64_t byType = (uint64_t)std::numeric_limits<SizeType>::max();
    return (SizeType)(bySize < byType ? bySize : byType);
}

// A heap block of capacity default-constructed items, or null when it cannot be had.
template <class T, int N, class SizeType>
T *KxArray<T, N, SizeType>::NewBlock(SizeType capacity)
{
    if (capacity <= 0 || capacity > MaxItems()) {
        return nullptr;
    }
    return new (std::nothrow) T[(size_t)capacity];
}

// Moves (from writable items) or copies (from const items) n items in ascending order;
// from may lie at or above to inside the same storage. Plain items go as a block.
template <class T, int N, class SizeType>
template <class Source>
void KxArray<T, N, SizeType>::TransferItems(T *to, Source *from, SizeType n)
{
    typedef typename std::conditional<std::is_const<Source>::value, const T &, T &&>::type Transfer;
    if (n <= 0 || to == from) {
        return;
    }
    if (plain) {
        memmove((void *)to, (const void *)from, sizeof(T) * (size_t)n);
    } else {
        for (SizeType i = 0; i < n; ++i) {
            to[i] = static_cast<Transfer>(from[i]);
        }
    }
}

// The item that a misused accessor returns instead of reaching outside the storage.
template <class T, int N, class SizeType>
T &KxArray<T, N, SizeType>::Spare(void)
{
    static T spare;
    return spare;
}

template <class T, int N, class SizeType>
void KxArray<T, N, SizeType>::ReportAllocFailure(void)
{
    KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxArray::Alloc()");
    KxErrOut("KxArray::Alloc()\n");
    KxErrOut("  Out of memory!!!\n");
}

// Number of live items in the current storage.
template <class T, int N, class SizeType>
SizeType KxArray<T, N, SizeType>::StorageSize(void) const
{
    if (items == nullptr) {
        return 0;
    }
    return nAvailable > 0 ? nAvailable : (SizeType)N;
}

// The index of item inside the storage, or -1 when it lies elsewhere.
template <class T, int N, class SizeType>
SizeType KxArray<T, N, SizeType>::IndexInStorage(const T *item) const
{
    const uintptr_t at = (uintptr_t)item;
    const uintptr_t first = (uintptr_t)items;
    const uintptr_t last = first + sizeof(T) * (size_t)StorageSize();
    if (items != nullptr && first <= at && at < last) {
        return (SizeType)((at - first) / sizeof(T));
    }
    return -1;
}

template <class T, int N, class SizeType>
void KxArray<T, N, SizeType>::FreeHeap(void)
{
    if (nAvailable > 0) {
        delete[] items;
        items = nullptr;
        nAvailable = 0;
    }
}

// Moves the first nMove items into block, a new heap block of capacity items, gives back the
// old heap block and keeps the new one as the storage; the count stays.
template <class T, int N, class SizeType>
void KxArray<T, N, SizeType>::AdoptBlock(T *block, SizeType capacity, SizeType nMove)
{
    TransferItems(block, items, nMove);
    FreeHeap();
    items = block;
    nAvailable = capacity;
}

// Growth rule: a capacity that covers n only sets the count; n <= N uses the inline buffer;
// else a heap block of twice the old capacity (at least 2N, at least 1) doubled until it
// holds n. On failure nothing changes. The count within the capacity, the common case of
// every append, is set here, small enough to be inlined at the call; the rest is
// AllocBeyondCapacity.
template <class T, int N, class SizeType>
inline KXRESULT KxArray<T, N, SizeType>::Alloc(SizeType n, KXBOOL keep)
{
    if (0 <= n && n <= nAvailable) {
        nItem = n;
        return KXOK;
    }
    return AllocBeyondCapacity(n, keep);
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::AllocBeyondCapacity(SizeType n, KXBOOL keep)
{
    if (n < 0) {
        return KXERR;
    }
    if (n <= (SizeType)N) {
        T *inlineItems = this->PreAllocBuffer();
        if (items != inlineItems) {
            if (keep == KXTRUE) {
                TransferItems(inlineItems, items, nItem < n ? nItem : n);
            }
            FreeHeap();
            items = inlineItems;
        }
        nItem = n;
        return KXOK;
    }
    return Grow(n, keep);
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Grow(SizeType n, KXBOOL keep)
{
    const SizeType maxItems = MaxItems();
    if (n > maxItems) {
        ReportAllocFailure();
        return KXERR;
    }
    SizeType capacity = nAvailable <= maxItems / 2 ? nAvailable * 2 : maxItems;
    if (capacity < 2 * (SizeType)N) {
        capacity = 2 * (SizeType)N;
    }
    if (capacity == 0) {
        capacity = 1;
    }
    while (capacity < n) {
        capacity = capacity <= maxItems / 2 ? capacity * 2 : maxItems;
    }
    T *block = NewBlock(capacity);
    if (block == nullptr) {
        ReportAllocFailure();
        return KXERR;
    }
    AdoptBlock(block, capacity, keep == KXTRUE ? nItem : 0);
    nItem = n;
    return KXOK;
}

// Storage for n items in one block of exactly n, so that filling up to n moves nothing;
// storage that holds n already (the inline buffer included) stays. On failure nothing
// changes.
template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Reserve(SizeType n)
{
    if (n < 0) {
        return KXERR;
    }
    if (n <= (SizeType)N || n <= nAvailable) {
        return KXOK;
    }
    T *block = NewBlock(n);
    if (block == nullptr) {
        ReportAllocFailure();
        return KXERR;
    }
    AdoptBlock(block, n, nItem);
    return KXOK;
}

// Set with 0 items empties the array: a heap block of more than 2N items is freed (no
// storage), a smaller one and the inline buffer stay. The items of from may be this
// array's own.
template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Set(SizeType n, const T *from)
{
    if (n == 0) {
        nItem = 0;
        if (nAvailable > 2 * (SizeType)N) {
            FreeHeap();
        }
        return KXOK;
    }
    if (Alloc(n, KXFALSE) != KXOK) {
        KxErrOut("KxArray::Set()\n  Low Memory Warning!!\n");
        return KXERR;
    }
    if (from != nullptr) {
        TransferItems(items, from, n);
    }
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Add(SizeType n, const T *from)
{
    if (n < 0) {
        return KXERR;
    }
    if (n > MaxItems() - nItem) {
        ReportAllocFailure();
        return KXERR;
    }
    const SizeType fromIndex = IndexInStorage(from);
    const SizeType top = nItem;
    if (Alloc(nItem + n, KXTRUE) != KXOK) {
        return KXERR;
    }
    TransferItems(items + top, fromIndex >= 0 ? items + fromIndex : from, n);
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::AppendItem(const T &item)
{
    const SizeType fromIndex = IndexInStorage(&item);
    if (Alloc(nItem + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    items[nItem - 1] = fromIndex >= 0 ? items[fromIndex] : item;
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Append(T &&item)
{
    const SizeType fromIndex = IndexInStorage(&item);
    if (Alloc(nItem + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    items[nItem - 1] = std::move(fromIndex >= 0 ? items[fromIndex] : item);
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Insert(SizeType index, const T &item)
{
    if (index < 0 || index > nItem) {
        return KXERR;
    }
    SizeType fromIndex = IndexInStorage(&item);
    if (Alloc(nItem + 1, KXTRUE) != KXOK) {
        return KXERR;
    }
    for (SizeType i = nItem - 1; i > index; --i) {
        items[i] = std::move(items[i - 1]);
    }
    if (fromIndex >= index) {
        ++fromIndex;  // the item passed in was one of ours and has moved up
    }
    items[index] = fromIndex >= 0 ? items[fromIndex] : item;
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Delete(SizeType index)
{
    if (index < 0 || index >= nItem) {
        return KXERR;
    }
    for (SizeType i = index; i + 1 < nItem; ++i) {
        items[i] = std::move(items[i + 1]);
    }
    --nItem;
    Shrink();
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::DeleteBySwapping(SizeType index)
{
    if (index < 0 || index >= nItem) {
        return KXERR;
    }
    if (index != nItem - 1) {
        items[index] = std::move(items[nItem - 1]);
    }
    --nItem;
    Shrink();
    return KXOK;
}

// Gives back spare capacity: a count of at most N goes back to the inline buffer; a count
// below half the capacity goes to a block halved while above 2N and above twice the count.
// On failure the old block stays.
template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::Shrink(void)
{
    if (nAvailable == 0) {
        return KXOK;
    }
    if (nItem <= (SizeType)N) {
        T *inlineItems = this->PreAllocBuffer();
        TransferItems(inlineItems, items, nItem);
        FreeHeap();
        items = inlineItems;
        return KXOK;
    }
    const SizeType half = nAvailable / 2;
    if (nItem >= half) {
        return KXOK;
    }
    SizeType capacity = half;
    while (capacity > 2 * (SizeType)N && capacity > 2 * nItem) {
        capacity /= 2;
    }
    T *block = NewBlock(capacity);
    if (block == nullptr) {
        KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxArray::Shrink()");
        return KXERR;
    }
    AdoptBlock(block, capacity, nItem);
    return KXOK;
}

template <class T, int N, class SizeType>
KXRESULT KxArray<T, N, SizeType>::CleanUp(void)
{
    return Set(0, nullptr);
}

// Inline items of from are moved across one by one (this array keeps its own storage); a
// heap block is handed over. from is left empty.
template <class T, int N, class SizeType>
KxArray<T, N, SizeType> &KxArray<T, N, SizeType>::MoveFrom(KxArray &from)
{
    if (&from == this) {
        return *this;
    }
    if (from.items != nullptr && from.nAvailable == 0) {
        Set(from.nItem, nullptr);
        TransferItems(items, from.items, from.nItem);
        from.Set(0, nullptr);
        return *this;
    }
    FreeHeap();
    items = from.items;
    nItem = from.nItem;
    nAvailable = from.nAvailable;
    from.items = nullptr;
    from.nItem = 0;
    from.nAvailable = 0;
    return *this;
}

// A failed growth is reported by Alloc; the array then keeps its old count, and an array
// that stays empty hands out the spare item rather than reaching outside its storage.
template <class T, int N, class SizeType>
T &KxArray<T, N, SizeType>::New(void)
{
    Alloc(nItem + 1, KXTRUE);
    return nItem > 0 ? items[nItem - 1] : Spare();
}

template <class T, int N, class SizeType>
T &KxArray<T, N, SizeType>::GetEnd(void)
{
    if (nItem <= 0) {
        KxErrOut("KxArray::GetEnd()\n  The array is empty.\n");
        return Spare();
    }
    return items[nItem - 1];
}

template <class T, int N, class SizeType>
const T &KxArray<T, N, SizeType>::GetEndItem(void) const
{
    if (nItem <= 0) {
        KxErrOut("KxArray::GetEndItem()\n  The array is empty.\n");
        return Spare();
    }
    return items[nItem - 1];
}

template <class T, int N, class SizeType>
T &KxArray<T, N, SizeType>::GetTopItem(void)
{
    if (nItem <= 0) {
        KxErrOut("KxArray::GetTopItem()\n  The array is empty.\n");
        return Spare();
    }
    return items[0];
}

template <class T, int N, class SizeType>
T &KxArray<T, N, SizeType>::v(SizeType index)
{
    if (index < 0 || index >= nItem) {
        KxErrOut("KxArray::v()\n  Array Subscript Exceeded\n");
        return Spare();
    }
    return items[index];
}

#endif
