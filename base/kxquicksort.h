#ifndef KX_BASE_KXQUICKSORT_H
#define KX_BASE_KXQUICKSORT_H

// Unstable in-place sorts of a key array that carry a value array along (value i follows
// key i; the value array may be null):
//   KxQuickSort        numeric keys; splits at the midpoint of the key range, so keys that
//                      cluster sort in about log2(range / spacing) levels. NaN keys go last.
//   KxQuickSortString  C strings in byte order (strcmp), or wide strings by code point.
//   KxQuickSortAny     any key type with operator<.
// Every sort falls back to a heap sort when its splits stop halving the work, so no input
// costs more than n log n steps; recursion always takes the smaller part, so the stack
// depth stays below log2(n). All return KXOK.

#include <cmath>
#include <cstring>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "base/kxdefs.h"
#include "base/kxprintf.h"
#include "base/kxsortstep.h"
#include "base/kxstring.h"

namespace KxQuickSortDetail {

template <class T>
struct Identity {
    typedef T type;
};

// A split value m with lo <= m < hi for lo < hi, computed without overflow.
template <class K>
inline typename std::enable_if<std::is_integral<K>::value, K>::type Midpoint(K lo, K hi)
{
    return (K)((lo >> 1) + (hi >> 1) + (lo & hi & 1));
}
template <class K>
inline typename std::enable_if<std::is_floating_point<K>::value, K>::type Midpoint(K lo, K hi)
{
    K mid = lo / 2 + hi / 2;
    if (!(lo <= mid)) {
        mid = lo;  // -inf and +inf bounds give NaN: split off the -inf keys first
    }
    if (!(mid < hi)) {
        mid = std::nextafter(hi, lo);  // largest value below hi; an infinite hi splits off the infinities
    }
    return mid;
}

template <class K>
inline bool IsNaN(const K &k)
{
    return k != k;
}

// Moves NaN keys (and their values) behind all others; returns the number of other keys.
template <class K, class V>
long MoveNaNToEnd(long n, K keys[], V values[])
{
    if (!std::is_floating_point<K>::value) {
        return n;
    }
    long end = n;
    for (long i = 0; i < end;) {
        if (IsNaN(keys[i])) {
            KxSortStep::Swap(keys, values, i, --end);
        } else {
            ++i;
        }
    }
    return end;
}

template <class K, class V>
void FindBounds(long n, const K keys[], K &lo, K &hi)
{
    lo = keys[0];
    hi = keys[0];
    for (long i = 1; i < n; ++i) {
        if (keys[i] < lo) {
            lo = keys[i];
        } else if (hi < keys[i]) {
            hi = keys[i];
        }
    }
}

const long shortRange = 32;

// Sorts n keys (no NaN) whose extremes are lo and hi. With exact bounds a pass needs to
// measure only the inner extremes (the largest key of the left side, the smallest of the
// right); with bounds from a caller it measures all four, so wrong bounds cost at most one
// extra pass (a pass that leaves one side empty measures them anew).
template <bool exactBounds, class K, class V>
void RangeSort(long n, K keys[], V values[], K lo, K hi, int budget)
{
    auto less = [](const K &a, const K &b) { return a < b; };
    while (shortRange < n) {
        if (!(lo < hi)) {
            return;  // all keys equal
        }
        if (budget-- <= 0) {
            KxSortStep::HeapSort(n, keys, values, less);
            return;
        }
        const K mid = Midpoint(lo, hi);
        long i = 0, j = n - 1;
        K leftLow = hi, leftHigh = lo, rightLow = hi, rightHigh = lo;
        for (;;) {
            while (i <= j && !(mid < keys[i])) {
                if (!exactBounds) {
                    leftLow = (keys[i] < leftLow ? keys[i] : leftLow);
                }
                leftHigh = (leftHigh < keys[i] ? keys[i] : leftHigh);
                ++i;
            }
            while (i <= j && mid < keys[j]) {
                rightLow = (keys[j] < rightLow ? keys[j] : rightLow);
                if (!exactBounds) {
                    rightHigh = (rightHigh < keys[j] ? keys[j] : rightHigh);
                }
                --j;
            }
            if (j <= i) {
                break;
            }
            KxSortStep::Swap(keys, values, i, j);
        }
        if (i == 0 || n == i) {
            FindBounds<K, V>(n, keys, lo, hi);
            if (!exactBounds) {
                RangeSort<true>(n, keys, values, lo, hi, budget);
                return;
            }
            continue;
        }
        if (exactBounds) {
            leftLow = lo;
            rightHigh = hi;
        }
        if (i < n - i) {
            RangeSort<true>(i, keys, values, leftLow, leftHigh, budget);
            keys += i;
            if (values != nullptr) {
                values += i;
            }
            n -= i;
            lo = rightLow;
            hi = rightHigh;
        } else {
            RangeSort<true>(n - i, keys + i, values == nullptr ? values : values + i, rightLow, rightHigh, budget);
            n = i;
            lo = leftLow;
            hi = leftHigh;
        }
        if (!exactBounds) {
            RangeSort<true>(n, keys, values, lo, hi, budget);
            return;
        }
    }
    KxSortStep::InsertionSort(n, keys, values, less);
}

// Comparison sort of n keys by less (median-of-three pivot, partition that stops on keys
// equal to the pivot so that runs of equal keys split evenly).
template <class K, class V, class Less, class Report>
void CompareSort(long n, K keys[], V values[], Less less, int budget, Report report)
{
    while (shortRange < n) {
        if (budget-- <= 0) {
            KxSortStep::HeapSort(n, keys, values, less);
            return;
        }
        long a = 0, b = n / 2, c = n - 1;
        if (less(keys[b], keys[a])) {
            std::swap(a, b);
        }
        if (less(keys[c], keys[b])) {
            b = (less(keys[c], keys[a]) ? a : c);
        }
        KxSortStep::Swap(keys, values, 0, b);
        long i = 0, j = n;
        for (;;) {
            do {
                ++i;
            } while (i < n && less(keys[i], keys[0]));
            do {
                --j;
            } while (less(keys[0], keys[j]));
            if (j <= i) {
                break;
            }
            KxSortStep::Swap(keys, values, i, j);
        }
        KxSortStep::Swap(keys, values, 0, j);
        report(j, n - j - 1);
        if (j < n - j - 1) {
            CompareSort(j, keys, values, less, budget, report);
            keys += j + 1;
            if (values != nullptr) {
                values += j + 1;
            }
            n -= j + 1;
        } else {
            CompareSort(n - j - 1, keys + j + 1, values == nullptr ? values : values + j + 1, less, budget, report);
            n = j;
        }
    }
    KxSortStep::InsertionSort(n, keys, values, less);
}

}  // namespace KxQuickSortDetail

// Sorts n numeric keys ascending, given their exact smallest and largest key.
template <class K, class V>
KXRESULT KxQuickSort(long n, K keys[], V values[], typename KxQuickSortDetail::Identity<K>::type smallest,
                     typename KxQuickSortDetail::Identity<K>::type largest)
{
    const long m = KxQuickSortDetail::MoveNaNToEnd(n, keys, values);
    if (!(smallest < largest)) {  // NaN or crossed bounds: measure them
        if (0 < m) {
            KxQuickSortDetail::FindBounds<K, V>(m, keys, smallest, largest);
        }
    }
    if (1 < m) {
        KxQuickSortDetail::RangeSort<false>(m, keys, values, smallest, largest, KxSortStep::SplitBudget(m));
    }
    return KXOK;
}
template <class K>
KXRESULT KxQuickSort(long n, K keys[], std::nullptr_t, typename KxQuickSortDetail::Identity<K>::type smallest,
                     typename KxQuickSortDetail::Identity<K>::type largest)
{
    return KxQuickSort(n, keys, (char *)nullptr, smallest, largest);
}

// Sorts n numeric keys ascending.
template <class K, class V>
KXRESULT KxQuickSort(long n, K keys[], V values[])
{
    const long m = KxQuickSortDetail::MoveNaNToEnd(n, keys, values);
    if (1 < m) {
        K lo, hi;
        KxQuickSortDetail::FindBounds<K, V>(m, keys, lo, hi);
        KxQuickSortDetail::RangeSort<true>(m, keys, values, lo, hi, KxSortStep::SplitBudget(m));
    }
    return KXOK;
}
template <class K>
KXRESULT KxQuickSort(long n, K keys[], std::nullptr_t)
{
    return KxQuickSort(n, keys, (char *)nullptr);
}

// Sorts n C strings by their texts in byte order; watch prints each split.
template <class V>
KXRESULT KxQuickSortString(long n, const char *keys[], V values[], KXBOOL watch)
{
    auto less = [](const char *a, const char *b) { return std::strcmp(a, b) < 0; };
    if (watch == KXTRUE) {
        KxPrintf("KxQuickSortString (const char *) %d\n", (int)n);
    }
    auto report = [watch](long left, long right) {
        if (watch == KXTRUE) {
            KxPrintf("KxQuickSortString (const char *) %d\n", (int)left);
            KxPrintf("KxQuickSortString (const char *) %d\n", (int)right);
        }
    };
    KxQuickSortDetail::CompareSort(n, keys, values, less, KxSortStep::SplitBudget(n), report);
    return KXOK;
}
inline KXRESULT KxQuickSortString(long n, const char *keys[], std::nullptr_t, KXBOOL watch)
{
    return KxQuickSortString(n, keys, (char *)nullptr, watch);
}

// Sorts n wide strings by their characters as 32-bit code points, carrying wide-string values.
inline KXRESULT KxQuickSortString(long n, KxWString keys[], KxWString values[], KXBOOL watch)
{
    auto less = [](const KxWString &a, const KxWString &b) {
        const wchar_t *p = a.Txt(), *q = b.Txt();
        while (*p != 0 && *p == *q) {
            ++p;
            ++q;
        }
        return (uint32_t)*p < (uint32_t)*q;
    };
    if (watch == KXTRUE) {
        KxPrintf("KxQuickSortString (KxString *) %d\n", (int)n);
    }
    KxQuickSortDetail::CompareSort(n, keys, values, less, KxSortStep::SplitBudget(n), [](long, long) {});
    return KXOK;
}

// Sorts n keys of any type by operator<; watch prints each split.
template <class K, class V>
KXRESULT KxQuickSortAny(long n, K keys[], V values[], KXBOOL watch)
{
    auto less = [](const K &a, const K &b) { return a < b; };
    auto report = [watch](long left, long right) {
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "Next: %d,%d\n", (int)left, (int)right);
        }
    };
    KxQuickSortDetail::CompareSort(n, keys, values, less, KxSortStep::SplitBudget(n), report);
    return KXOK;
}
template <class K>
KXRESULT KxQuickSortAny(long n, K keys[], std::nullptr_t, KXBOOL watch)
{
    return KxQuickSortAny(n, keys, (char *)nullptr, watch);
}

#endif
