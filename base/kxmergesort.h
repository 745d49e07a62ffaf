#ifndef KX_BASE_KXMERGESORT_H
#define KX_BASE_KXMERGESORT_H

// Stable merge sorts of a key array that carry a value array along (null for none). The
// comparer policy C answers IsLessThan; equal keys keep their order. The sort ping-pongs
// between the arrays and one buffer instead of copying back at every level.
//   KxMergeSort            allocates the buffers itself
//   KxMergeSortWithBuffer  takes caller buffers of n entries
//   KxMergeSortMain        the recursive step on [start, end)
//   KxParallelMergeSort    sorts one piece per pool worker, then merges on the caller
//   KxParallelMergeSortWithBuffer  the same with caller buffers of n entries
//   KxSortAnyOrder         KxMergeSort, or an in-place heap sort when its buffers cannot be had
// KxMergeSort and KxParallelMergeSort return KXERR, with the arrays untouched, when their
// buffers cannot be allocated (the allocation failure is reported), and both parallel sorts
// when a pool of more than 64 workers finds no memory for its jobs; otherwise, and always
// for the other two, KXOK.

#include <cstddef>
#include <functional>

#include "base/kxarray.h"
#include "base/kxdefaultcomparer.h"
#include "base/kxdefs.h"
#include "base/kxsortstep.h"
#include "base/kxthreadpool.h"

namespace KxMergeSortDetail {

template <class K, class V>
V *Offset(V values[], long s)
{
    return values == nullptr ? values : values + s;
}

// Sorts n keys with the buffers and leaves the result in the caller's arrays.
template <class K, class V, class C>
void SortIntoPlace(long n, K keys[], V values[], K keyBuffer[], V valueBuffer[]);

// The merge buffers that a sort of n keys takes for itself: n keys, and n values when it
// carries values.
template <class K, class V>
struct OwnBuffers {
    KxArray<K> keys;
    KxArray<V> values;  // empty for a sort without values

    KXRESULT Make(long n, bool withValues)  // KXERR, the failure reported, when they cannot be had
    {
        return keys.Alloc(n, KXFALSE) == KXOK && (!withValues || values.Alloc(n, KXFALSE) == KXOK) ? KXOK : KXERR;
    }
    V *ValueBuffer(void) { return values.GetN() > 0 ? values.GetArray() : nullptr; }  // null without values
};

}  // namespace KxMergeSortDetail

// Sorts keys [start, end); result is set to keys or to keyBuffer, whichever holds the
// sorted range afterwards (the values follow in values or valueBuffer alike).
template <class K, class V, class C = KxDefaultComparer>
KXRESULT KxMergeSortMain(K *&result, K keys[], V values[], K keyBuffer[], V valueBuffer[], long start, long end)
{
    const long shortRange = 16;
    if (end - start <= shortRange) {
        KxSortStep::InsertionSort(end - start, keys + start, KxMergeSortDetail::Offset<K>(values, start),
                                  [](const K &a, const K &b) { return C::IsLessThan(a, b); });
        result = keys;
        return KXOK;
    }
    const long mid = start + (end - start) / 2;
    K *left, *right;
    KxMergeSortMain<K, V, C>(left, keys, values, keyBuffer, valueBuffer, start, mid);
    KxMergeSortMain<K, V, C>(right, keys, values, keyBuffer, valueBuffer, mid, end);
    K *leftKeys = left;
    V *leftValues = (left == keys ? values : valueBuffer);
    if (left != right) {
        KxSortStep::CopyRange(right, left == keys ? valueBuffer : values, leftKeys, leftValues, mid, end);
    }
    if (!C::IsLessThan(leftKeys[mid], leftKeys[mid - 1])) {
        result = leftKeys;  // the halves are already in order
        return KXOK;
    }
    K *otherKeys = (left == keys ? keyBuffer : keys);
    V *otherValues = (left == keys ? valueBuffer : values);
    KxSortStep::MergeRuns<K, V, C>(leftKeys, leftValues, otherKeys, otherValues, start, mid, end);
    result = otherKeys;
    return KXOK;
}

template <class K, class V, class C>
void KxMergeSortDetail::SortIntoPlace(long n, K keys[], V values[], K keyBuffer[], V valueBuffer[])
{
    K *result;
    KxMergeSortMain<K, V, C>(result, keys, values, keyBuffer, valueBuffer, 0, n);
    if (result != keys) {
        KxSortStep::CopyRange(keyBuffer, valueBuffer, keys, values, 0, n);
    }
}

// Sorts n keys with caller buffers of n entries (valueBuffer may be null when values is).
template <class K, class V, class C = KxDefaultComparer>
KXRESULT KxMergeSortWithBuffer(long n, K keys[], V values[], K keyBuffer[], V valueBuffer[])
{
    if (1 < n) {
        KxMergeSortDetail::SortIntoPlace<K, V, C>(n, keys, values, keyBuffer, valueBuffer);
    }
    return KXOK;
}

// Sorts n keys ascending, stable.
template <class K, class V, class C = KxDefaultComparer>
KXRESULT KxMergeSort(long n, K keys[], V values[])
{
    if (n <= 1) {
        return KXOK;
    }
    KxMergeSortDetail::OwnBuffers<K, V> buffers;
    if (buffers.Make(n, values != nullptr) != KXOK) {
        return KXERR;
    }
    KxMergeSortDetail::SortIntoPlace<K, V, C>(n, keys, values, buffers.keys.GetArray(), buffers.ValueBuffer());
    return KXOK;
}
template <class K, class C = KxDefaultComparer>
KXRESULT KxMergeSort(long n, K keys[], std::nullptr_t)
{
    return KxMergeSort<K, char, C>(n, keys, nullptr);
}

// Sorts n keys ascending for callers to whom the order among equal keys does not matter (equal
// keys are the same item, or any order of them is right): stable while the merge buffers can
// be allocated, otherwise (the failure is reported) by a heap sort in place, so the keys end
// sorted either way.
template <class K, class V, class C = KxDefaultComparer>
void KxSortAnyOrder(long n, K keys[], V values[])
{
    if (KxMergeSort<K, V, C>(n, keys, values) != KXOK) {
        KxSortStep::HeapSort(n, keys, values, [](const K &a, const K &b) { return C::IsLessThan(a, b); });
    }
}
template <class K, class C = KxDefaultComparer>
void KxSortAnyOrder(long n, K keys[], std::nullptr_t)
{
    KxSortAnyOrder<K, char, C>(n, keys, nullptr);
}

// Sorts n keys ascending, stable, with one piece per worker of the pool sorted in parallel
// and the pieces merged pairwise on the calling thread, in caller buffers of n entries
// (valueBuffer may be null when values is). Fewer than two keys per worker, or fewer than
// two workers, sort on the calling thread alone. The result equals KxMergeSort's. Each job
// holds only a reference and its piece's number, so that std::function keeps it without
// taking the heap, and a caller that keeps its buffers sorts without a heap call.
template <class K, class V, class C = KxDefaultComparer>
KXRESULT KxParallelMergeSortWithBuffer(long n, K keys[], V values[], K keyBuffer[], V valueBuffer[], KxThreadPool &pool)
{
    if (n <= 1) {
        return KXOK;
    }
    const long nPiece = (long)pool.GetN();
    if (nPiece < 2 || n < 2 * nPiece) {
        KxMergeSortDetail::SortIntoPlace<K, V, C>(n, keys, values, keyBuffer, valueBuffer);
        return KXOK;
    }
    KxArray<long, 65> bounds;  // piece k is [bounds[k], bounds[k + 1])
    KxArray<std::function<void()>, 64> jobs;
    if (bounds.Alloc(nPiece + 1, KXFALSE) != KXOK || jobs.Alloc(nPiece, KXFALSE) != KXOK) {
        return KXERR;  // more workers than the inline room and no memory for them
    }
    for (long k = 0; k <= nPiece; ++k) {
        bounds[k] = (long)((long long)k * n / nPiece);
    }
    const auto sortPiece = [&](long k) {
        const long s = bounds[k], e = bounds[k + 1];
        KxMergeSortWithBuffer<K, V, C>(e - s, keys + s, KxMergeSortDetail::Offset<K>(values, s), keyBuffer + s, KxMergeSortDetail::Offset<K>(valueBuffer, s));
    };
    for (long k = 0; k < nPiece; ++k) {
        jobs[k] = [&sortPiece, k] { sortPiece(k); };
    }
    pool.Run(nPiece, jobs.GetArray());

    K *srcKeys = keys, *dstKeys = keyBuffer;
    V *srcValues = values, *dstValues = valueBuffer;
    for (long width = 1; width < nPiece; width *= 2) {
        for (long k = 0; k < nPiece; k += 2 * width) {
            const long s = bounds[k];
            const long m = bounds[k + width < nPiece ? k + width : nPiece];
            const long e = bounds[k + 2 * width < nPiece ? k + 2 * width : nPiece];
            if (m < e) {
                KxSortStep::MergeRuns<K, V, C>(srcKeys, srcValues, dstKeys, dstValues, s, m, e);
            } else {
                KxSortStep::CopyRange(srcKeys, srcValues, dstKeys, dstValues, s, e);
            }
        }
        std::swap(srcKeys, dstKeys);
        std::swap(srcValues, dstValues);
    }
    if (srcKeys != keys) {
        KxSortStep::CopyRange(srcKeys, srcValues, keys, values, 0, n);
    }
    return KXOK;
}

// KxParallelMergeSortWithBuffer with buffers of its own.
template <class K, class V, class C = KxDefaultComparer>
KXRESULT KxParallelMergeSort(long n, K keys[], V values[], KxThreadPool &pool)
{
    if (n <= 1) {
        return KXOK;
    }
    KxMergeSortDetail::OwnBuffers<K, V> buffers;
    if (buffers.Make(n, values != nullptr) != KXOK) {
        return KXERR;
    }
    return KxParallelMergeSortWithBuffer<K, V, C>(n, keys, values, buffers.keys.GetArray(), buffers.ValueBuffer(), pool);
}
template <class K, class C = KxDefaultComparer>
KXRESULT KxParallelMergeSort(long n, K keys[], std::nullptr_t, KxThreadPool &pool)
{
    return KxParallelMergeSort<K, char, C>(n, keys, nullptr, pool);
}

#endif
