#ifndef KX_BASE_KXSEGMENTEDARRAY_H
#define KX_BASE_KXSEGMENTEDARRAY_H

#include <new>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// Items in segments of 2^B, made whole (every item default-constructed) and never moved:
// item i lives in segment i >> B at place i & (2^B - 1), and a pointer to an item stays
// valid until its segment is freed. When fewer segments are needed than exist, all but one
// spare beyond the needed ones are freed. One thread changes an array at a time.
template <class T, unsigned int B>
class KxSegmentedArray {
public:
    KxSegmentedArray() = default;  // no items, no segments
    KxSegmentedArray(const KxSegmentedArray &) = delete;
    KxSegmentedArray &operator=(const KxSegmentedArray &) = delete;
    ~KxSegmentedArray();  // ClearDeep

    KXRESULT Alloc(long long n);                       // segments for n items (count unchanged)
    KXRESULT Increment();                              // one more item at the end
    KXRESULT CopyFrom(const KxSegmentedArray &other);  // same count and items
    KxSegmentedArray &ClearDeep();                     // frees every segment and the table; count 0
    void MoveFrom(KxSegmentedArray &other);            // takes over the other's segments; it is left empty
    void SetN(long long n);                            // count within the allocated segments

    long long GetN() const;                  // number of items in use
    long long GetNumSegment() const;         // number of segments
    T &operator[](long long i);              // item i, unchecked
    const T &operator[](long long i) const;  // item i, unchecked

private:
    enum : long long { segmentSize = 1LL << B, mask = (1LL << B) - 1 };

    long long nItem = 0;
    KxArray<T *> segments;  // each an array of segmentSize items
};

template <class T, unsigned int B>
KxSegmentedArray<T, B>::~KxSegmentedArray()
{
    ClearDeep();
}

template <class T, unsigned int B>
KXRESULT KxSegmentedArray<T, B>::Alloc(long long n)
{
    const long long needed = (n + segmentSize - 1) >> B;
    long long have = segments.GetN();
    if (have < needed) {
        if (segments.Alloc(needed, KXTRUE) != KXOK) {
            return KXERR;
        }
        for (; have < needed; ++have) {
            segments[have] = new (std::nothrow) T[segmentSize];
            if (segments[have] == nullptr) {
                KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxSegmentedArray::Alloc()");
                segments.Alloc(have, KXTRUE);
                return KXERR;
            }
        }
    } else if (needed + 1 < have) {
        for (long long i = needed + 1; i < have; ++i) {
            delete[] segments[i];
        }
        segments.Alloc(needed + 1, KXTRUE);
        segments.Shrink();
    }
    return KXOK;
}

template <class T, unsigned int B>
KXRESULT KxSegmentedArray<T, B>::Increment()
{
    if (Alloc(nItem + 1) != KXOK) {
        return KXERR;
    }
    ++nItem;
    return KXOK;
}

template <class T, unsigned int B>
KXRESULT KxSegmentedArray<T, B>::CopyFrom(const KxSegmentedArray &other)
{
    if (&other == this) {
        return KXOK;
    }
    if (Alloc(other.nItem) != KXOK) {
        return KXERR;
    }
    nItem = other.nItem;
    for (long long i = 0; i < nItem; ++i) {
        (*this)[i] = other[i];
    }
    return KXOK;
}

template <class T, unsigned int B>
KxSegmentedArray<T, B> &KxSegmentedArray<T, B>::ClearDeep()
{
    for (long long i = 0; i < segments.GetN(); ++i) {
        delete[] segments[i];
    }
    segments.CleanUp();
    nItem = 0;
    return *this;
}

template <class T, unsigned int B>
void KxSegmentedArray<T, B>::MoveFrom(KxSegmentedArray &other)
{
    if (&other == this) {
        return;
    }
    ClearDeep();
    segments.MoveFrom(other.segments);
    nItem = other.nItem;
    other.nItem = 0;
}

template <class T, unsigned int B>
void KxSegmentedArray<T, B>::SetN(long long n)
{
    nItem = n;
}

template <class T, unsigned int B>
long long KxSegmentedArray<T, B>::GetN() const
{
    return nItem;
}

template <class T, unsigned int B>
long long KxSegmentedArray<T, B>::GetNumSegment() const
{
    return segments.GetN();
}

template <class T, unsigned int B>
T &KxSegmentedArray<T, B>::operator[](long long i)
{
    return segments[i >> B][i & mask];
}

template <class T, unsigned int B>
const T &KxSegmentedArray<T, B>::operator[](long long i) const
{
    return segments[i >> B][i & mask];
}

#endif
