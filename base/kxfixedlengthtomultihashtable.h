#ifndef KX_BASE_KXFIXEDLENGTHTOMULTIHASHTABLE_H
#define KX_BASE_KXFIXEDLENGTHTOMULTIHASHTABLE_H

#include <utility>

#include "base/kxarray.h"
#include "base/kxautoresizing.h"
#include "base/kxbucketmodulo.h"
#include "base/kxdefs.h"
#include "base/kxprintf.h"

// Map from a key of L unsigned 32-bit words to a list of values (M of them stored inline
// per key, and the entries of B keys inline per bucket, so that a table whose buckets
// mostly hold one key fills without a heap block per bucket). Unless the table is order-sensitive, the words of a key are sorted before use,
// so (5, 3) and (3, 5) are one key. The bucket of a key is the wrapped sum of its words
// modulo the table size; a bucket's entries are searched in order. Deletions move the last
// value (or entry) into the freed place. With auto-resizing on, the table grows when the
// load passes 4 values per bucket (to one bucket per value, or by doubling up to the
// maximum) and shrinks when it falls below 1/4 (to one bucket per value, or by halving
// down to the minimum). One thread at a time.
template <class T, int L, int M = 1, class SizeType = long, int B = 0>
class KxFixedLengthToMultiHashTable : public KxAutoResizing {
public:
    typedef KxArray<T, M, SizeType> ValueList;
    struct HashElement {
        unsigned int key[L];  // the stored key (sorted unless order-sensitive)
        ValueList values;     // never empty while the entry exists
    };
    typedef KxArray<HashElement, B, SizeType> Bucket;  // the entries of one bucket

    explicit KxFixedLengthToMultiHashTable(long long tableSize = 16);  // empty buckets (at least 1)

    KXRESULT PrepareTable();                                                          // empties every bucket, keeping the table size
    KXRESULT PrepareTable(long long tableSize);                                       // that many empty buckets (at least 1)
    void CleanUp();                                                                   // empties every bucket, keeping the table size
    KXRESULT AddElement(int keyLength, const unsigned int key[], const T &value);     // appends a value under the key
    const ValueList *FindElement(int keyLength, const unsigned int key[]) const;      // the key's values, or null
    ValueList *FindElement(int keyLength, const unsigned int key[]);                  // the key's values, or null
    const HashElement *FindEntry(int keyLength, const unsigned int key[]) const;      // the key's entry, or null
    KXRESULT DeleteElement(int keyLength, const unsigned int key[], const T &value);  // removes one equal value
    KXRESULT DeleteKey(int keyLength, const unsigned int key[]);                      // removes the key with all its values
    KXRESULT Resize(long long tableSize);                                             // redistributes every entry (below 1: 1 bucket)
    KXRESULT CheckAutoResizingGrow();                                                 // the growth test
    KXRESULT CheckAutoResizingShrink();                                               // the shrink test

    void SetOrderSensitivity(KXBOOL orderSensitive);  // KXTRUE: key words kept as given (set while empty)
    long long GetN() const;                           // number of values over all keys
    long long GetNumTable() const;                    // number of buckets
    const Bucket &GetBucket(long long bucket) const;  // the entries of a bucket in range
    void SetLabel(const char *label);                 // name for diagnostics
    const char *GetLabel() const;

private:
    void Normalize(unsigned int stored[L], const unsigned int key[]) const;
    uint32_t BucketOf(const unsigned int stored[L]) const;
    SizeType FindInBucket(uint32_t bucket, const unsigned int stored[L]) const;  // entry index or -1
    bool CheckKeyLength(const char *operation, int keyLength) const;

    KXBOOL orderSensitive = KXFALSE;
    long long tableSize = 0;
    long long nElem = 0;  // values, not keys
    KxArray<Bucket, 0, SizeType> table;
    const char *label = "";
    KxBucketModulo modulo;  // remainder by tableSize
};

template <class T, int L, int M, class S, int B>
KxFixedLengthToMultiHashTable<T, L, M, S, B>::KxFixedLengthToMultiHashTable(long long tableSize)
{
    PrepareTable(tableSize);
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::PrepareTable()
{
    for (auto &bucket : table) {
        bucket.CleanUp();
    }
    nElem = 0;
    return KXOK;
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::PrepareTable(long long size)
{
    if (size < 1) {
        size = 1;
    } else if (0x7FFFFFFF < size) {
        size = 0x7FFFFFFF;
    }
    table.CleanUp();
    if (table.Alloc(size, KXFALSE) != KXOK) {
        size = 1;
        table.Alloc(size, KXFALSE);
    }
    tableSize = size;
    modulo.Set((uint32_t)size);
    return PrepareTable();
}

template <class T, int L, int M, class S, int B>
void KxFixedLengthToMultiHashTable<T, L, M, S, B>::CleanUp()
{
    PrepareTable();
}

template <class T, int L, int M, class S, int B>
void KxFixedLengthToMultiHashTable<T, L, M, S, B>::Normalize(unsigned int stored[L], const unsigned int key[]) const
{
    for (int i = 0; i < L; ++i) {
        stored[i] = key[i];
    }
    if (orderSensitive == KXTRUE) {
        return;
    }
    for (int i = 1; i < L; ++i) {
        for (int j = i; 0 < j && stored[j] < stored[j - 1]; --j) {
            std::swap(stored[j], stored[j - 1]);
        }
    }
}

template <class T, int L, int M, class S, int B>
uint32_t KxFixedLengthToMultiHashTable<T, L, M, S, B>::BucketOf(const unsigned int stored[L]) const
{
    uint32_t sum = 0;
    for (int i = 0; i < L; ++i) {
        sum += stored[i];
    }
    return modulo.Of(sum);
}

template <class T, int L, int M, class S, int B>
S KxFixedLengthToMultiHashTable<T, L, M, S, B>::FindInBucket(uint32_t bucket, const unsigned int stored[L]) const
{
    const auto &entries = table[bucket];
    for (S i = 0; i < entries.GetN(); ++i) {
        int w = 0;
        while (w < L && entries[i].key[w] == stored[w]) {
            ++w;
        }
        if (L == w) {
            return i;
        }
    }
    return -1;
}

template <class T, int L, int M, class S, int B>
bool KxFixedLengthToMultiHashTable<T, L, M, S, B>::CheckKeyLength(const char *operation, int keyLength) const
{
    if (L == keyLength) {
        return true;
    }
    KxErrOut("KxFixedLengthToMultiHashTable::%s()\n", operation);
    KxErrOut("  Key length does not match.\n");
    return false;
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::AddElement(int keyLength, const unsigned int key[], const T &value)
{
    if (!CheckKeyLength("AddElement", keyLength)) {
        return KXERR;
    }
    unsigned int stored[L];
    Normalize(stored, key);
    const uint32_t bucket = BucketOf(stored);
    auto &entries = table[bucket];
    S index = FindInBucket(bucket, stored);
    if (index < 0) {
        if (entries.Alloc(entries.GetN() + 1, KXTRUE) != KXOK) {
            KxErrOut("KxFixedLengthToMultiHashTable::AddElement()\n");
            KxErrOut("  Out of memory warning.\n");
            return KXERR;
        }
        index = entries.GetN() - 1;
        HashElement &created = entries[index];
        for (int i = 0; i < L; ++i) {
            created.key[i] = stored[i];
        }
        created.values.Set(0, nullptr);
    }
    HashElement &entry = entries[index];
    if (entry.values.AppendItem(value) != KXOK) {
        if (entry.values.GetN() == 0) {
            entries.DeleteBySwapping(index);
        }
        return KXERR;
    }
    ++nElem;
    CheckAutoResizingGrow();  // a growth that fails leaves the table valid: the value is in
    return KXOK;
}

template <class T, int L, int M, class S, int B>
const typename KxFixedLengthToMultiHashTable<T, L, M, S, B>::HashElement *
KxFixedLengthToMultiHashTable<T, L, M, S, B>::FindEntry(int keyLength, const unsigned int key[]) const
{
    if (L != keyLength) {
        return nullptr;
    }
    unsigned int stored[L];
    Normalize(stored, key);
    const uint32_t bucket = BucketOf(stored);
    const S index = FindInBucket(bucket, stored);
    return (0 <= index ? &table[bucket][index] : nullptr);
}

template <class T, int L, int M, class S, int B>
const typename KxFixedLengthToMultiHashTable<T, L, M, S, B>::ValueList *
KxFixedLengthToMultiHashTable<T, L, M, S, B>::FindElement(int keyLength, const unsigned int key[]) const
{
    if (!CheckKeyLength("FindElement", keyLength)) {
        return nullptr;
    }
    const HashElement *entry = FindEntry(keyLength, key);
    return (entry != nullptr ? &entry->values : nullptr);
}

// Values may change in place; their equality, which DeleteElement uses, is the caller's.
template <class T, int L, int M, class S, int B>
typename KxFixedLengthToMultiHashTable<T, L, M, S, B>::ValueList *KxFixedLengthToMultiHashTable<T, L, M, S, B>::FindElement(int keyLength,
                                                                                                                            const unsigned int key[])
{
    return const_cast<ValueList *>(static_cast<const KxFixedLengthToMultiHashTable *>(this)->FindElement(keyLength, key));
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::DeleteElement(int keyLength, const unsigned int key[], const T &value)
{
    if (!CheckKeyLength("DeleteElement", keyLength)) {
        return KXERR;
    }
    unsigned int stored[L];
    Normalize(stored, key);
    const uint32_t bucket = BucketOf(stored);
    const S index = FindInBucket(bucket, stored);
    S found = -1;
    if (0 <= index) {
        const ValueList &values = table[bucket][index].values;
        for (S i = 0; i < values.GetN(); ++i) {
            if (values[i] == value) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        KxErrOut("KxFixedLengthToMultiHashTable::DeleteElement()\n");
        KxErrOut("  Objective not found.\n");
        return KXERR;
    }
    auto &entries = table[bucket];
    entries[index].values.DeleteBySwapping(found);
    if (entries[index].values.GetN() == 0) {
        entries.DeleteBySwapping(index);
    }
    --nElem;
    CheckAutoResizingShrink();  // a shrink that fails leaves the table valid: the value is out
    return KXOK;
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::DeleteKey(int keyLength, const unsigned int key[])
{
    if (!CheckKeyLength("DeleteKey", keyLength)) {
        return KXERR;
    }
    unsigned int stored[L];
    Normalize(stored, key);
    const uint32_t bucket = BucketOf(stored);
    const S index = FindInBucket(bucket, stored);
    if (index < 0) {
        return KXERR;
    }
    auto &entries = table[bucket];
    nElem -= entries[index].values.GetN();
    entries.DeleteBySwapping(index);
    CheckAutoResizingShrink();
    return KXOK;
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::Resize(long long newSize)
{
    if (newSize < 1) {
        newSize = 1;
    } else if (0x7FFFFFFF < newSize) {
        newSize = 0x7FFFFFFF;
    }
    const KxBucketModulo oldModulo = modulo;
    modulo.Set((uint32_t)newSize);
    KxArray<Bucket, 0, S> fresh;
    KxArray<S> fill;
    bool room = (fresh.Alloc(newSize, KXFALSE) == KXOK && fill.Alloc(newSize, KXFALSE) == KXOK);
    for (long long b = 0; room && b < newSize; ++b) {
        fill[b] = 0;
    }
    for (S b = 0; room && b < table.GetN(); ++b) {
        for (const auto &entry : table[b]) {
            ++fill[BucketOf(entry.key)];
        }
    }
    for (long long b = 0; room && b < newSize; ++b) {
        room = (fresh[b].Alloc(fill[b], KXFALSE) == KXOK);
        fill[b] = 0;
    }
    if (!room) {
        modulo = oldModulo;  // nothing has moved yet: the old table stands
        return KXERR;
    }
    long long total = 0;
    for (auto &entries : table) {
        for (auto &entry : entries) {
            const uint32_t to = BucketOf(entry.key);
            HashElement &moved = fresh[to][fill[to]++];
            for (int i = 0; i < L; ++i) {
                moved.key[i] = entry.key[i];
            }
            moved.values.MoveFrom(entry.values);
            total += moved.values.GetN();
        }
    }
    table.MoveFrom(fresh);
    tableSize = newSize;
    nElem = total;
    return KXOK;
}

// Growth looks only at the maximum and shrinking only at the minimum.
template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::CheckAutoResizingGrow()
{
    const long long to = GrowTarget(tableSize, nElem, maxSize != 0);
    return (0 < to ? Resize(to) : KXOK);
}

template <class T, int L, int M, class S, int B>
KXRESULT KxFixedLengthToMultiHashTable<T, L, M, S, B>::CheckAutoResizingShrink()
{
    const long long to = ShrinkTarget(tableSize, nElem, minSize != 0);
    return (0 < to ? Resize(to) : KXOK);
}

template <class T, int L, int M, class S, int B>
void KxFixedLengthToMultiHashTable<T, L, M, S, B>::SetOrderSensitivity(KXBOOL orderSensitive)
{
    this->orderSensitive = orderSensitive;
}

template <class T, int L, int M, class S, int B>
long long KxFixedLengthToMultiHashTable<T, L, M, S, B>::GetN() const
{
    return nElem;
}

template <class T, int L, int M, class S, int B>
long long KxFixedLengthToMultiHashTable<T, L, M, S, B>::GetNumTable() const
{
    return tableSize;
}

template <class T, int L, int M, class S, int B>
const typename KxFixedLengthToMultiHashTable<T, L, M, S, B>::Bucket &KxFixedLengthToMultiHashTable<T, L, M, S, B>::GetBucket(long long bucket) const
{
    return table[bucket];
}

template <class T, int L, int M, class S, int B>
void KxFixedLengthToMultiHashTable<T, L, M, S, B>::SetLabel(const char *label)
{
    this->label = (label != nullptr ? label : "");
}

template <class T, int L, int M, class S, int B>
const char *KxFixedLengthToMultiHashTable<T, L, M, S, B>::GetLabel() const
{
    return label;
}

#endif
