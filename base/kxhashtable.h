#ifndef KX_BASE_KXHASHTABLE_H
#define KX_BASE_KXHASHTABLE_H

#include "base/kx2darray.h"
#include "base/kxarray.h"
#include "base/kxautoresizing.h"
#include "base/kxbucketmodulo.h"
#include "base/kxdefs.h"
#include "base/kxprintf.h"

// Map from an unsigned 32-bit key to one value. The bucket of key k is k modulo the table
// size; each bucket is kept sorted by key and searched by bisection. Add does not test
// for an existing key (Update replaces). With auto-resizing on, the table resizes itself
// by load: without limits to one bucket per element when the load passes 4 or falls below
// 1/4; with a minimum or a maximum set, by halving and doubling within them. A table
// takes its buckets with its first element: an empty one, made, copied or emptied, holds no
// memory (the many models and objects that never fill theirs cost no heap call); only Empty
// keeps the buckets' memory, for a table filled again and again.
// One thread changes a table at a time; concurrent readers are safe while nobody changes it.
template <class T>
class KxHashTable : public KxAutoResizing {
public:
    struct HashElement {
        unsigned int key;
        T value;
    };

    explicit KxHashTable(long long tableSize = 16);    // that many empty buckets (at least 1)
    KxHashTable(const KxHashTable &other);             // CopyFrom
    KxHashTable &operator=(const KxHashTable &other);  // CopyFrom

    KXRESULT Add(unsigned int key, const T &value);          // inserts in key order, no test for the key; KXERR when it cannot be stored
    KXRESULT Update(unsigned int key, const T &value);       // replaces the value of the key, or adds it
    KXRESULT FindElement(T &value, unsigned int key) const;  // KXOK and the value when present; value untouched else
    const T *FindElement(unsigned int key) const;            // the value of the key, or null
    T *FindElement(unsigned int key);                        // the value of the key, or null
    HashElement *FindTableIndex(long long &bucket, long long &index, unsigned int key);  // the element's place, or null
    KXRESULT Delete(unsigned int key, const T &value);                                   // removes the key (the value is not compared)
    KXRESULT Delete(unsigned int key);                                                   // removes the key; KXERR with a message when absent
    KXRESULT DeleteIfExist(unsigned int key);                                            // removes the key if present; KXOK
    KXRESULT Resize(long long tableSize);                                                // redistributes every element (below 1: 1 bucket)
    KXRESULT CheckAutoResizingGrow();                                                    // the growth test
    KXRESULT CheckAutoResizingShrink();                                                  // the shrink test
    void PrepareTable();                                                                 // removes every element, keeping the table size
    void Empty();                             // removes every element, keeping the table size and the buckets' memory
    void CleanUp();                           // removes every element, leaving one bucket
    void CopyFrom(const KxHashTable &other);  // same settings and elements
    void MoveFrom(KxHashTable &other);        // takes over the other's elements; it is left empty with one bucket

    long long GetN() const;                                // number of elements
    long long GetNumTable() const;                         // number of buckets
    int GetBucketN(long long bucket) const;                // elements in a bucket
    const HashElement *GetBucket(long long bucket) const;  // elements of a bucket in key order
    void SetLabel(const char *label);                      // name printed in diagnostics
    const char *GetLabel() const;
    KXBOOL SelfDiagnostic() const;  // consistency check with a printed report

private:
    // Index in the bucket of the key, or -1.
    int FindInBucket(int bucket, unsigned int key) const;
    KXRESULT Insert(unsigned int key, const T &value);
    void SetTableSize(long long tableSize);

    long long tableSize = 0;  // number of buckets
    long long nElem = 0;
    Kx2DArray<HashElement> table;  // one row per bucket
    const char *label = "";
    KxBucketModulo modulo;  // remainder by tableSize
};

template <class T>
KxHashTable<T>::KxHashTable(long long tableSize)
{
    SetTableSize(tableSize);
}

template <class T>
KxHashTable<T>::KxHashTable(const KxHashTable &other)
{
    CopyFrom(other);
}

template <class T>
KxHashTable<T> &KxHashTable<T>::operator=(const KxHashTable &other)
{
    CopyFrom(other);
    return *this;
}

template <class T>
void KxHashTable<T>::SetTableSize(long long size)
{
    if (size < 1) {
        size = 1;
    } else if (0x7FFFFFFF < size) {
        size = 0x7FFFFFFF;
    }
    table.CleanUp();  // the buckets come with the first element (Insert)
    tableSize = size;
    modulo.Set((uint32_t)size);
}

template <class T>
int KxHashTable<T>::FindInBucket(int bucket, unsigned int key) const
{
    const int n = table.GetN2(bucket);
    const HashElement *row = table.GetRow(bucket);
    int lo = 0, hi = n;
    while (8 < hi - lo) {  // bisect long rows down to a short run
        const int mid = (lo + hi) / 2;
        if (key < row[mid].key) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    for (int i = lo; i < hi; ++i) {  // a short run is scanned without unpredictable branches
        if (row[i].key == key) {
            return i;
        }
    }
    return -1;
}

// A table whose buckets could not be allocated (its size was set without memory) takes
// them now, or the element is not stored.
template <class T>
KXRESULT KxHashTable<T>::Insert(unsigned int key, const T &value)
{
    if (table.GetN1() < tableSize && table.ResizeN1((int)tableSize) != KXOK) {
        return KXERR;
    }
    const int bucket = (int)modulo.Of(key);
    const int n = table.GetN2(bucket);
    const HashElement *row = table.GetRow(bucket);
    int at;
    if (n == 0 || row[n - 1].key < key) {
        at = n;
    } else if (key < row[0].key) {
        at = 0;
    } else {
        int lo = 0, hi = n - 1;
        while (1 < hi - lo) {
            const int mid = (lo + hi) / 2;
            if (key < row[mid].key) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        at = hi;
    }
    if (table.Insert(bucket, at, HashElement{key, value}) != KXOK) {
        return KXERR;
    }
    ++nElem;
    return KXOK;
}

// KXERR only when the element could not be stored. A growth that fails leaves the table
// as it was, only fuller, so the element is in and the result is KXOK.
template <class T>
KXRESULT KxHashTable<T>::Add(unsigned int key, const T &value)
{
    if (Insert(key, value) != KXOK) {
        return KXERR;
    }
    CheckAutoResizingGrow();
    return KXOK;
}

template <class T>
KXRESULT KxHashTable<T>::Update(unsigned int key, const T &value)
{
    const int bucket = (int)modulo.Of(key);
    const int index = FindInBucket(bucket, key);
    if (0 <= index) {
        table.GetRow(bucket)[index].value = value;
        return KXOK;
    }
    return Add(key, value);
}

template <class T>
KXRESULT KxHashTable<T>::FindElement(T &value, unsigned int key) const
{
    const T *found = FindElement(key);
    if (found == nullptr) {
        return KXERR;
    }
    value = *found;
    return KXOK;
}

template <class T>
const T *KxHashTable<T>::FindElement(unsigned int key) const
{
    const int bucket = (int)modulo.Of(key);
    const int index = FindInBucket(bucket, key);
    return (0 <= index ? &table.GetRow(bucket)[index].value : nullptr);
}

template <class T>
T *KxHashTable<T>::FindElement(unsigned int key)
{
    return const_cast<T *>(static_cast<const KxHashTable *>(this)->FindElement(key));
}

template <class T>
typename KxHashTable<T>::HashElement *KxHashTable<T>::FindTableIndex(long long &bucket, long long &index, unsigned int key)
{
    const int b = (int)modulo.Of(key);
    const int i = FindInBucket(b, key);
    bucket = b;
    index = i;
    return (0 <= i ? &table.GetRow(b)[i] : nullptr);
}

template <class T>
KXRESULT KxHashTable<T>::Delete(unsigned int key, const T &)
{
    return Delete(key);
}

template <class T>
KXRESULT KxHashTable<T>::Delete(unsigned int key)
{
    const int bucket = (int)modulo.Of(key);
    const int index = FindInBucket(bucket, key);
    if (index < 0) {
        KxErrOut("KxHashTable::DeleteElement()\n");
        KxErrOut("  Element not found\n");
        return KXERR;
    }
    table.Delete(bucket, index);
    --nElem;
    CheckAutoResizingShrink();
    return KXOK;
}

template <class T>
KXRESULT KxHashTable<T>::DeleteIfExist(unsigned int key)
{
    const int bucket = (int)modulo.Of(key);
    const int index = FindInBucket(bucket, key);
    if (0 <= index) {
        table.Delete(bucket, index);
        --nElem;
        CheckAutoResizingShrink();
    }
    return KXOK;
}

// Builds the new buckets at their final lengths, fills them in collection order (bucket by
// bucket, each in key order) and sorts each by key keeping that order among equal keys:
// the same buckets as adding every element again, without growing rows one by one.
template <class T>
KXRESULT KxHashTable<T>::Resize(long long newSize)
{
    if (newSize < 1) {
        newSize = 1;
    } else if (0x7FFFFFFF < newSize) {
        newSize = 0x7FFFFFFF;
    }
    KxBucketModulo newModulo((uint32_t)newSize);
    Kx2DArray<HashElement> fresh;
    KxArray<int> fill;
    if (fresh.ResizeN1((int)newSize) != KXOK || fill.Alloc(newSize, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (long long b = 0; b < newSize; ++b) {
        fill[b] = 0;
    }
    for (int b = 0; b < table.GetN1(); ++b) {
        const HashElement *row = table.GetRow(b);
        for (int i = 0; i < table.GetN2(b); ++i) {
            ++fill[newModulo.Of(row[i].key)];
        }
    }
    for (long long b = 0; b < newSize; ++b) {
        if (0 < fill[b] && fresh.ResizeN2((int)b, fill[b]) != KXOK) {
            return KXERR;
        }
        fill[b] = 0;
    }
    for (int b = 0; b < table.GetN1(); ++b) {
        HashElement *row = table.GetRow(b);
        for (int i = 0; i < table.GetN2(b); ++i) {
            const int to = (int)newModulo.Of(row[i].key);
            fresh.GetRow(to)[fill[to]++] = std::move(row[i]);
        }
    }
    for (long long b = 0; b < newSize; ++b) {
        HashElement *row = fresh.GetRow((int)b);
        for (int i = 1; i < fill[b]; ++i) {
            if (!(row[i].key < row[i - 1].key)) {
                continue;
            }
            HashElement moved = std::move(row[i]);
            int j = i;
            for (; 0 < j && moved.key < row[j - 1].key; --j) {
                row[j] = std::move(row[j - 1]);
            }
            row[j] = std::move(moved);
        }
    }
    table.MoveFrom(fresh);
    tableSize = newSize;
    modulo = newModulo;
    return KXOK;
}

// Limited as soon as either limit is set, so a table with only a minimum never grows.
template <class T>
KXRESULT KxHashTable<T>::CheckAutoResizingGrow()
{
    const long long to = GrowTarget(tableSize, nElem, minSize != 0 || maxSize != 0);
    return (0 < to ? Resize(to) : KXOK);
}

template <class T>
KXRESULT KxHashTable<T>::CheckAutoResizingShrink()
{
    const long long to = ShrinkTarget(tableSize, nElem, minSize != 0 || maxSize != 0);
    return (0 < to ? Resize(to) : KXOK);
}

template <class T>
void KxHashTable<T>::PrepareTable()
{
    SetTableSize(tableSize);
    nElem = 0;
}

// For a table emptied and filled again often: the same elements come back without a heap
// call.
template <class T>
void KxHashTable<T>::Empty()
{
    table.EmptyEveryRow();
    nElem = 0;
}

template <class T>
void KxHashTable<T>::CleanUp()
{
    SetTableSize(1);
    nElem = 0;
}

template <class T>
void KxHashTable<T>::CopyFrom(const KxHashTable &other)
{
    if (&other == this) {
        return;
    }
    KxAutoResizing::operator=(other);
    table.CopyFrom(other.table);
    tableSize = other.tableSize;
    nElem = other.nElem;
    label = other.label;
    modulo = other.modulo;
}

template <class T>
void KxHashTable<T>::MoveFrom(KxHashTable &other)
{
    if (&other == this) {
        return;
    }
    KxAutoResizing::operator=(other);
    table.MoveFrom(other.table);
    tableSize = other.tableSize;
    nElem = other.nElem;
    label = other.label;
    modulo = other.modulo;
    other.nElem = 0;
    other.SetTableSize(1);
}

template <class T>
long long KxHashTable<T>::GetN() const
{
    return nElem;
}

template <class T>
long long KxHashTable<T>::GetNumTable() const
{
    return tableSize;
}

template <class T>
int KxHashTable<T>::GetBucketN(long long bucket) const
{
    return table.GetN2((int)bucket);
}

template <class T>
const typename KxHashTable<T>::HashElement *KxHashTable<T>::GetBucket(long long bucket) const
{
    return (0 <= bucket && bucket < tableSize ? table.GetRow((int)bucket) : nullptr);
}

template <class T>
void KxHashTable<T>::SetLabel(const char *label)
{
    this->label = (label != nullptr ? label : "");
}

template <class T>
const char *KxHashTable<T>::GetLabel() const
{
    return label;
}

template <class T>
KXBOOL KxHashTable<T>::SelfDiagnostic() const
{
    KXBOOL healthy = KXTRUE;
    KxPrintf("Self Diagnostic KxHashTable\n");
    long long sum = 0;
    for (long long i = 0; i < tableSize; ++i) {
        if (i % 20 == 0) {
            KxPrintf("%d/%d\r", (int)i, (int)tableSize);
        }
        const int n = table.GetN2((int)i);
        const HashElement *row = table.GetRow((int)i);
        sum += n;
        bool sorted = true;
        for (int j = 0; j < n; ++j) {
            if (modulo.Of(row[j].key) != (uint32_t)i) {
                KxPrintf("##Inconsistencies in hash table %d %d (HashSize=%d)\n", (int)i, (int)row[j].key, (int)tableSize);
                healthy = KXFALSE;
            }
            if (0 < j && !(row[j - 1].key < row[j].key)) {
                sorted = false;
            }
        }
        if (!sorted) {
            KxPrintf("##Elements are not sorted in key order\n");
            for (int j = 0; j < n; ++j) {
                KxPrintf(" %d", (int)row[j].key);
            }
            KxPrintf("\n");
            healthy = KXFALSE;
        }
    }
    KxPrintf("%d/%d\n", (int)tableSize, (int)tableSize);
    if (sum != nElem) {
        KxStreamOut(KXSTDOUT, "Number of elements does not match.\n");
    }
    return healthy;
}

#endif
