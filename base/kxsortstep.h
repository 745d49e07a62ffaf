#ifndef KX_BASE_KXSORTSTEP_H
#define KX_BASE_KXSORTSTEP_H

// Building blocks shared by the sorts of kxquicksort.h and kxmergesort.h. Every step works
// on a key array and an optional value array (null for none) so that value i follows key i.

#include <utility>

namespace KxSortStep {

// Swaps keys i and j and their values.
template <class K, class V>
inline void Swap(K keys[], V values[], long i, long j)
{
    std::swap(keys[i], keys[j]);
    if (values != nullptr) {
        std::swap(values[i], values[j]);
    }
}

// Stable insertion sort of n keys by less; the step under the sorts' short ranges.
template <class K, class V, class Less>
void InsertionSort(long n, K keys[], V values[], Less less)
{
    for (long i = 1; i < n; ++i) {
        if (!less(keys[i], keys[i - 1])) {
            continue;
        }
        K key = std::move(keys[i]);
        long j = i;
        if (values != nullptr) {
            V value = std::move(values[i]);
            for (; 0 < j && less(key, keys[j - 1]); --j) {
                keys[j] = std::move(keys[j - 1]);
                values[j] = std::move(values[j - 1]);
            }
            values[j] = std::move(value);
        } else {
            for (; 0 < j && less(key, keys[j - 1]); --j) {
                keys[j] = std::move(keys[j - 1]);
            }
        }
        keys[j] = std::move(key);
    }
}

// Heap sort of n keys by less: the fallback that bounds a quick sort whose splits stop
// paying off, so that no input costs more than n log n steps or a deep stack.
template <class K, class V, class Less>
void HeapSort(long n, K keys[], V values[], Less less)
{
    auto siftDown = [&](long root, long end) {
        for (;;) {
            long child = 2 * root + 1;
            if (end <= child) {
                return;
            }
            if (child + 1 < end && less(keys[child], keys[child + 1])) {
                ++child;
            }
            if (!less(keys[root], keys[child])) {
                return;
            }
            Swap(keys, values, root, child);
            root = child;
        }
    };
    for (long i = n / 2; 0 < i--;) {
        siftDown(i, n);
    }
    for (long end = n - 1; 0 < end; --end) {
        Swap(keys, values, 0, end);
        siftDown(0, end);
    }
}

// Number of split levels a quick sort of n keys may use before it falls back to the heap
// sort: generous for well-behaved inputs, small enough to bound the worst case.
inline int SplitBudget(long n)
{
    int levels = 0;
    for (long m = n; 1 < m; m >>= 1) {
        ++levels;
    }
    return 2 * levels + 64;
}

// Merges the sorted runs src[s, m) and src[m, e) into dst[s, e). A key of the right run
// goes first only when it sorts strictly before the left key, so equal keys keep their order.
template <class K, class V, class C>
void MergeRuns(const K srcKeys[], const V srcValues[], K dstKeys[], V dstValues[], long s, long m, long e)
{
    long i = s, j = m, d = s;
    if (srcValues != nullptr) {
        while (i < m && j < e) {
            if (C::IsLessThan(srcKeys[j], srcKeys[i])) {
                dstKeys[d] = srcKeys[j];
                dstValues[d++] = srcValues[j++];
            } else {
                dstKeys[d] = srcKeys[i];
                dstValues[d++] = srcValues[i++];
            }
        }
        for (; i < m; ++i, ++d) {
            dstKeys[d] = srcKeys[i];
            dstValues[d] = srcValues[i];
        }
        for (; j < e; ++j, ++d) {
            dstKeys[d] = srcKeys[j];
            dstValues[d] = srcValues[j];
        }
    } else {
        while (i < m && j < e) {
            dstKeys[d++] = C::IsLessThan(srcKeys[j], srcKeys[i]) ? srcKeys[j++] : srcKeys[i++];
        }
        for (; i < m; ++i) {
            dstKeys[d++] = srcKeys[i];
        }
        for (; j < e; ++j) {
            dstKeys[d++] = srcKeys[j];
        }
    }
}

// Copies keys (and values) [s, e) from one array pair to the other.
template <class K, class V>
void CopyRange(const K srcKeys[], const V srcValues[], K dstKeys[], V dstValues[], long s, long e)
{
    for (long i = s; i < e; ++i) {
        dstKeys[i] = srcKeys[i];
    }
    if (srcValues != nullptr) {
        for (long i = s; i < e; ++i) {
            dstValues[i] = srcValues[i];
        }
    }
}

}  // namespace KxSortStep

#endif
