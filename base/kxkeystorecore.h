#ifndef KX_BASE_KXKEYSTORECORE_H
#define KX_BASE_KXKEYSTORECORE_H

#include <new>

#include "base/kxarray.h"
#include "base/kxautoresizing.h"
#include "base/kxbucketmodulo.h"
#include "base/kxdefs.h"

// The chained hash set behind KxKeyStore (keys of one word) and KxTwoKeyStore (unordered
// pairs stored as two words, smaller first). Buckets are small arrays created when a
// bucket first receives a key and freed when it loses its last one. The bucket of a key is
// the wrapped sum of its words modulo the table size. With auto-resizing on, the table
// grows when it holds more than four keys per bucket and shrinks below one key per four
// buckets (one key per bucket when a minimum is set), within the limits.
template <int W>
class KxKeyStoreCore : public KxAutoResizing {
public:
    typedef KxArray<unsigned int, W> Bucket;
    struct KeyPointer {
        long long bucket = -1;
        long long index = -W;  // index of the key's first word in its bucket
    };

    explicit KxKeyStoreCore(long long tableSize);            // that many empty buckets; none for 0
    KxKeyStoreCore(const KxKeyStoreCore &other);             // CopyFrom
    KxKeyStoreCore(KxKeyStoreCore &&other);                  // MoveFrom
    KxKeyStoreCore &operator=(const KxKeyStoreCore &other);  // CopyFrom
    KxKeyStoreCore &operator=(KxKeyStoreCore &&other);       // MoveFrom
    ~KxKeyStoreCore();                                       // CleanUpDeep

    void CopyFrom(const KxKeyStoreCore &other);              // same settings, buckets and key order
    void MoveFrom(KxKeyStoreCore &other);                    // takes over the other's table; it is left with none
    long long GetN() const;                                  // number of keys
    long long GetNumKey() const;                             // number of keys
    long long GetNumTable() const;                           // number of buckets
    KXRESULT Resize(long long tableSize);                    // redistributes every key (below 1: 1 bucket)
    void CheckResizeGrow();                                  // the growth test
    void CheckResizeShrink();                                // the shrink test
    void CleanUp();                                          // frees every bucket, keeps the table size
    void PrepareTable();                                     // the same as CleanUp
    void CleanUpDeep();                                      // frees every bucket and the table: size 0
    void NullifyPointer(KeyPointer &pointer) const;          // the position before the first key
    KXRESULT FindNextKey(KeyPointer &pointer) const;         // advances to the next key; KXERR after the last
    KXBOOL IsPointerValid(const KeyPointer &pointer) const;  // the position addresses a stored key

protected:
    KXRESULT AddWords(const unsigned int key[W]);     // KXERR when present
    KXRESULT DeleteWords(const unsigned int key[W]);  // KXERR when absent
    KXBOOL IsIncludedWords(const unsigned int key[W]) const;
    const unsigned int *GetWords(const KeyPointer &pointer) const;  // the key at a valid position
    void EmptyBuckets();                                            // every bucket array emptied, not freed

private:
    uint32_t BucketOf(const unsigned int key[W]) const;
    long long FindInBucket(const Bucket *bucket, const unsigned int key[W]) const;  // word index or -1
    void FreeTable();

    long long tableSize = 0;  // 0 when there is no table
    long long nKey = 0;
    Bucket **table = nullptr;  // tableSize entries, each null or a bucket
    KxBucketModulo modulo;
};

template <int W>
KxKeyStoreCore<W>::KxKeyStoreCore(long long size)
{
    if (0 < size) {
        Resize(size);
    }
}

template <int W>
KxKeyStoreCore<W>::KxKeyStoreCore(const KxKeyStoreCore &other)
{
    CopyFrom(other);
}

template <int W>
KxKeyStoreCore<W>::KxKeyStoreCore(KxKeyStoreCore &&other)
{
    MoveFrom(other);
}

template <int W>
KxKeyStoreCore<W> &KxKeyStoreCore<W>::operator=(const KxKeyStoreCore &other)
{
    CopyFrom(other);
    return *this;
}

template <int W>
KxKeyStoreCore<W> &KxKeyStoreCore<W>::operator=(KxKeyStoreCore &&other)
{
    MoveFrom(other);
    return *this;
}

template <int W>
KxKeyStoreCore<W>::~KxKeyStoreCore()
{
    FreeTable();
}

template <int W>
void KxKeyStoreCore<W>::FreeTable()
{
    for (long long i = 0; i < tableSize; ++i) {
        delete table[i];
    }
    delete[] table;
    table = nullptr;
    tableSize = 0;
    nKey = 0;
}

template <int W>
void KxKeyStoreCore<W>::CopyFrom(const KxKeyStoreCore &other)
{
    if (&other == this) {
        return;
    }
    FreeTable();
    KxAutoResizing::operator=(other);
    if (0 < other.tableSize) {
        table = new Bucket *[other.tableSize];
        tableSize = other.tableSize;
        for (long long i = 0; i < tableSize; ++i) {
            table[i] = (other.table[i] != nullptr ? new Bucket(*other.table[i]) : nullptr);
        }
    }
    nKey = other.nKey;
    modulo = other.modulo;
}

template <int W>
void KxKeyStoreCore<W>::MoveFrom(KxKeyStoreCore &other)
{
    if (&other == this) {
        return;
    }
    FreeTable();
    KxAutoResizing::operator=(other);
    tableSize = other.tableSize;
    nKey = other.nKey;
    table = other.table;
    modulo = other.modulo;
    other.table = nullptr;
    other.tableSize = 0;
    other.nKey = 0;
}

template <int W>
long long KxKeyStoreCore<W>::GetN() const
{
    return nKey;
}

template <int W>
long long KxKeyStoreCore<W>::GetNumKey() const
{
    return nKey;
}

template <int W>
long long KxKeyStoreCore<W>::GetNumTable() const
{
    return tableSize;
}

template <int W>
uint32_t KxKeyStoreCore<W>::BucketOf(const unsigned int key[W]) const
{
    uint32_t sum = 0;
    for (int i = 0; i < W; ++i) {
        sum += key[i];
    }
    return modulo.Of(sum);
}

template <int W>
long long KxKeyStoreCore<W>::FindInBucket(const Bucket *bucket, const unsigned int key[W]) const
{
    if (bucket == nullptr) {
        return -1;
    }
    const unsigned int *words = bucket->GetArray();
    const long long n = bucket->GetN();
    for (long long i = 0; i + W <= n; i += W) {
        bool equal = true;
        for (int w = 0; w < W; ++w) {
            equal = equal && words[i + w] == key[w];
        }
        if (equal) {
            return i;
        }
    }
    return -1;
}

// Collects every key, then files each under the new size in the collected order. When
// the temporary array or the new table cannot be had, the store stays as it was.
template <int W>
KXRESULT KxKeyStoreCore<W>::Resize(long long newSize)
{
    if (newSize < 1) {
        newSize = 1;
    } else if (0xFFFFFFFFLL < newSize) {
        newSize = 0xFFFFFFFFLL;
    }
    KxArray<unsigned int> keys;
    if (keys.Alloc(nKey * W, KXFALSE) != KXOK) {
        return KXERR;
    }
    Bucket **fresh = new (std::nothrow) Bucket *[newSize];
    if (fresh == nullptr) {
        return KXERR;
    }
    long long n = 0;
    for (long long i = 0; i < tableSize; ++i) {
        if (table[i] != nullptr) {
            for (auto word : *table[i]) {
                keys[n++] = word;
            }
            delete table[i];
        }
    }
    delete[] table;
    for (long long i = 0; i < newSize; ++i) {
        fresh[i] = nullptr;
    }
    table = fresh;
    tableSize = newSize;
    modulo.Set((uint32_t)newSize);
    for (long long i = 0; i < n; i += W) {
        Bucket *&bucket = table[BucketOf(&keys[i])];
        if (bucket == nullptr) {
            bucket = new Bucket;
        }
        bucket->Add(W, &keys[i]);
    }
    return KXOK;
}

template <int W>
void KxKeyStoreCore<W>::CheckResizeGrow()
{
    const long long to = GrowTarget(tableSize, nKey, maxSize != 0);
    if (0 < to) {
        Resize(to);
    }
}

template <int W>
void KxKeyStoreCore<W>::CheckResizeShrink()
{
    const long long to = ShrinkTarget(tableSize, nKey, minSize != 0);
    if (0 < to) {
        Resize(to);
    }
}

template <int W>
KXRESULT KxKeyStoreCore<W>::AddWords(const unsigned int key[W])
{
    if (tableSize == 0 && Resize(1) != KXOK) {
        return KXERR;
    }
    Bucket *&bucket = table[BucketOf(key)];
    if (bucket == nullptr) {
        bucket = new (std::nothrow) Bucket;
        if (bucket == nullptr) {
            return KXERR;
        }
    } else if (0 <= FindInBucket(bucket, key)) {
        return KXERR;
    }
    if (bucket->Add(W, key) != KXOK) {
        if (bucket->GetN() == 0) {
            delete bucket;
            bucket = nullptr;
        }
        return KXERR;
    }
    ++nKey;
    CheckResizeGrow();
    return KXOK;
}

template <int W>
KXRESULT KxKeyStoreCore<W>::DeleteWords(const unsigned int key[W])
{
    if (tableSize == 0) {
        return KXERR;
    }
    Bucket *&bucket = table[BucketOf(key)];
    const long long at = FindInBucket(bucket, key);
    if (at < 0) {
        return KXERR;
    }
    const long long n = bucket->GetN();
    for (int w = 0; w < W; ++w) {
        (*bucket)[at + w] = (*bucket)[n - W + w];
    }
    if (W == 1) {
        bucket->Alloc(n - 1, KXTRUE);
        bucket->Shrink();
    } else {
        bucket->Alloc(n - W, KXTRUE);  // pairs give no capacity back
    }
    if (bucket->GetN() == 0) {
        delete bucket;
        bucket = nullptr;
    }
    --nKey;
    CheckResizeShrink();
    return KXOK;
}

template <int W>
KXBOOL KxKeyStoreCore<W>::IsIncludedWords(const unsigned int key[W]) const
{
    if (tableSize == 0) {
        return KXFALSE;
    }
    return (0 <= FindInBucket(table[BucketOf(key)], key) ? KXTRUE : KXFALSE);
}

template <int W>
void KxKeyStoreCore<W>::CleanUp()
{
    for (long long i = 0; i < tableSize; ++i) {
        delete table[i];
        table[i] = nullptr;
    }
    nKey = 0;
}

template <int W>
void KxKeyStoreCore<W>::PrepareTable()
{
    CleanUp();
}

template <int W>
void KxKeyStoreCore<W>::EmptyBuckets()
{
    for (long long i = 0; i < tableSize; ++i) {
        if (table[i] != nullptr) {
            table[i]->CleanUp();
        }
    }
    nKey = 0;
}

template <int W>
void KxKeyStoreCore<W>::CleanUpDeep()
{
    FreeTable();
}

template <int W>
void KxKeyStoreCore<W>::NullifyPointer(KeyPointer &pointer) const
{
    pointer.bucket = -1;
    pointer.index = -W;
}

template <int W>
KXRESULT KxKeyStoreCore<W>::FindNextKey(KeyPointer &pointer) const
{
    if (nKey == 0) {
        return KXERR;
    }
    if (pointer.bucket < 0) {
        pointer.bucket = 0;
        pointer.index = -W;
    }
    for (; pointer.bucket < tableSize; ++pointer.bucket, pointer.index = -W) {
        const Bucket *bucket = table[pointer.bucket];
        if (bucket != nullptr && pointer.index + 2 * W <= bucket->GetN()) {
            pointer.index += W;
            return KXOK;
        }
    }
    return KXERR;
}

template <int W>
KXBOOL KxKeyStoreCore<W>::IsPointerValid(const KeyPointer &pointer) const
{
    if (pointer.bucket < 0 || tableSize <= pointer.bucket || table[pointer.bucket] == nullptr) {
        return KXFALSE;
    }
    return (0 <= pointer.index && pointer.index + W <= table[pointer.bucket]->GetN() ? KXTRUE : KXFALSE);
}

template <int W>
const unsigned int *KxKeyStoreCore<W>::GetWords(const KeyPointer &pointer) const
{
    return table[pointer.bucket]->GetArray() + pointer.index;
}

#endif
