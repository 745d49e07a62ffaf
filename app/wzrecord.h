#ifndef WZ_APP_WZRECORD_H
#define WZ_APP_WZRECORD_H

#include <cmath>
#include <cstdint>
#include <new>

#include "base/kxdefs.h"
#include "base/kxsegmentedarray.h"

// Time-stamped records: the one container for everything a flight records (airplane and
// ground samples, explosions, weapon launches). Samples are kept in the order they were
// added, which the writers keep in time order; lookups by time bisect and rely on it.
// Samples live in blocks of 1024 that are made whole and never move, so a pointer to a
// sample stays valid while the record grows. A sample is copied into the record with its
// own operator=, so a sample that owns heap data (turret states) is copied deeply.
//
// Failure: when a block cannot be allocated the segmented array reports it and AddElement
// adds nothing and answers KXERR. One thread uses a record at a time.

// One item of a record: the simulated time and the sample.
template <class T>
class WzRecordElement {
public:
    double t = 0.0;  // simulated time, s
    T dat;           // the sample
};

template <class T>
class WzRecord {
public:
    WzRecord() = default;  // no samples
    WzRecord(const WzRecord &) = delete;
    WzRecord &operator=(const WzRecord &) = delete;
    virtual ~WzRecord() = default;  // frees every block and the data every sample owns

    // Adding and changing
    KXRESULT AddElement(const T &dat, double t);  // appends the sample stamped t; KXERR (nothing added) without memory
    KXRESULT RipOffEarlyPartOfRecord(void);       // keeps the latest 2048 samples; always KXOK
    KXRESULT DeleteRecord(double a, double b);    // cuts the time window between a and b out; always KXOK
    void SetTime(long long index, double t);      // restamps one sample (index within the record)

    // Reading
    long long GetNumRecord(void) const;                                                    // number of samples
    T *GetElement(double &t, long long index);                                             // the sample and its time; null and 0 outside
    const T *GetElement(double &t, long long index) const;                                 // the same, read-only
    KXBOOL GetIndexByTime(long long &index, double t) const;                               // i with time(i) <= t < time(i + 1)
    KXBOOL GetIndexByTime(long long &first, long long &last, double t0, double t1) const;  // the samples within [t0, t1]
    KXBOOL GetIndexByStep(long long &first, long long &last, double t0, double t1) const;  // the samples of the step [t0, t1)

    enum : long long { ripOffKeep = 2048 };

private:
    double TimeOf(long long i) const { return record[i].t; }
    long long LastNotAfter(double t) const;            // index of the last sample whose time is not after t
    long long Bisect(double t) const;                  // lo of the bisection time(lo) <= t < time(hi) over the whole record
    long long CountBefore(double t, bool orAt) const;  // samples whose time is below t (or at t as well)
    static KXBOOL AnswerRange(long long &first, long long &last, long long countBeforeT0, long long countToT1);  // [countBeforeT0, countToT1)
    void Resize(long long n);                                                                                    // count n, n not above the count

    KxSegmentedArray<WzRecordElement<T>, 10> record;  // element i is item i % 1024 of block i / 1024
};

// Rounds every sample's position to whole position steps and its three attitude angles to
// whole angle steps, toward zero: v becomes trunc(v / step) * step. A quotient that does not
// fit in 32 bits (or is not a number) leaves its value as it is, never wrapped. T has the
// position x, y, z (doubles) and the attitude h, p, b (floats) of the airplane and ground
// samples.
template <class T>
void WzAdjustPrecisionOfFlightRecord(WzRecord<T> &record, double positionStep, double angleStep);

// The step rounding of WzAdjustPrecisionOfFlightRecord for one value.
double WzRoundToStep(double value, double step);

template <class T>
KXRESULT WzRecord<T>::AddElement(const T &dat, double t)
{
    if (record.Increment() != KXOK) {
        return KXERR;
    }
    WzRecordElement<T> &element = record[record.GetN() - 1];
    element.t = t;
    element.dat = dat;
    return KXOK;
}

template <class T>
void WzRecord<T>::Resize(long long n)
{
    record.Alloc(n);  // shrinking frees the surplus blocks but one spare; it cannot fail
    record.SetN(n);
}

template <class T>
KXRESULT WzRecord<T>::RipOffEarlyPartOfRecord(void)
{
    const long long n = record.GetN();
    if (n > ripOffKeep) {
        const long long shift = n - ripOffKeep;
        for (long long i = 0; i < ripOffKeep; ++i) {
            record[i] = record[i + shift];
        }
        Resize(ripOffKeep);
    }
    return KXOK;
}

template <class T>
long long WzRecord<T>::LastNotAfter(double t) const
{
    const long long n = record.GetN();
    if (t <= TimeOf(0)) {
        return 0;
    }
    if (t > TimeOf(n - 1)) {
        return n - 1;
    }
    return Bisect(t);
}

template <class T>
long long WzRecord<T>::Bisect(double t) const
{
    long long lo = 0, hi = record.GetN() - 1;
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        if (TimeOf(mid) > t) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo;
}

// Cuts [t0, t1] out of the record, moving what follows back by t1 - t0: a window before
// the record shifts all of it, one that covers it leaves the first sample at t0, one that
// runs past its end cuts the record short.
template <class T>
KXRESULT WzRecord<T>::DeleteRecord(double a, double b)
{
    const long long n = record.GetN();
    const double t0 = (a < b ? a : b), t1 = (a < b ? b : a);
    if (n == 0 || t0 >= TimeOf(n - 1)) {
        return KXOK;
    }
    const double f = TimeOf(0), l = TimeOf(n - 1), cut = t1 - t0;
    if (t1 <= f) {
        for (long long i = 0; i < n; ++i) {
            record[i].t -= cut;
        }
        return KXOK;
    }
    if (t0 <= f && t1 >= l) {
        record[0].t = t0;
        Resize(1);
        return KXOK;
    }
    const long long i0 = LastNotAfter(t0), i1 = LastNotAfter(t1);
    if (t0 > f && t1 >= l) {
        Resize(i0);
        return KXOK;
    }
    const long long h = i1 - i0;
    if (h == 0) {
        for (long long i = i0; i < n; ++i) {
            record[i].t -= cut;
        }
    } else if (h > 0) {
        for (long long i = i1; i < n; ++i) {
            record[i - h] = record[i];
            record[i - h].t -= cut;
        }
        Resize(n - h);
    }
    return KXOK;
}

template <class T>
void WzRecord<T>::SetTime(long long index, double t)
{
    record[index].t = t;
}

template <class T>
long long WzRecord<T>::GetNumRecord(void) const
{
    return record.GetN();
}

template <class T>
T *WzRecord<T>::GetElement(double &t, long long index)
{
    if (index < 0 || index >= record.GetN()) {
        t = 0.0;
        return nullptr;
    }
    t = record[index].t;
    return &record[index].dat;
}

template <class T>
const T *WzRecord<T>::GetElement(double &t, long long index) const
{
    return const_cast<WzRecord *>(this)->GetElement(t, index);
}

template <class T>
KXBOOL WzRecord<T>::GetIndexByTime(long long &index, double t) const
{
    const long long n = record.GetN();
    index = -1;
    if (n == 0) {
        return KXFALSE;
    }
    if (n == 1) {
        if (t > TimeOf(0)) {
            index = 0;
            return KXTRUE;
        }
        return KXFALSE;
    }
    if (t < TimeOf(0) || t >= TimeOf(n - 1)) {
        return KXFALSE;
    }
    index = Bisect(t);
    return KXTRUE;
}

// Bisection over the times, which the writers keep in order.
template <class T>
long long WzRecord<T>::CountBefore(double t, bool orAt) const
{
    long long lo = 0, hi = record.GetN();  // every sample below lo counts, none from hi on
    while (lo < hi) {
        const long long mid = (lo + hi) / 2;
        if (TimeOf(mid) < t || (orAt && TimeOf(mid) == t)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

template <class T>
KXBOOL WzRecord<T>::AnswerRange(long long &first, long long &last, long long countBeforeT0, long long countToT1)
{
    if (countBeforeT0 < countToT1) {
        first = countBeforeT0;
        last = countToT1 - 1;
        return KXTRUE;
    }
    first = last = -1;
    return KXFALSE;
}

// first: the first sample at or after t0; last: the last sample at or before t1. The first
// sample counts like every other one, also when it lies exactly on t0 or t1. KXFALSE, both
// -1, when no sample lies in the window.
template <class T>
KXBOOL WzRecord<T>::GetIndexByTime(long long &first, long long &last, double t0, double t1) const
{
    return AnswerRange(first, last, CountBefore(t0, false), CountBefore(t1, true));
}

// The samples of a replay step: at or after t0 and before t1, so that a sample on the end of
// one step belongs to the next step alone and consecutive steps play every sample once. A
// replay that starts at the record's first time plays that sample. KXFALSE, both -1, when
// the step holds no sample.
template <class T>
KXBOOL WzRecord<T>::GetIndexByStep(long long &first, long long &last, double t0, double t1) const
{
    return AnswerRange(first, last, CountBefore(t0, false), CountBefore(t1, false));
}

template <class T>
void WzAdjustPrecisionOfFlightRecord(WzRecord<T> &record, double positionStep, double angleStep)
{
    double t;
    for (long long i = 0; i < record.GetNumRecord(); ++i) {
        T &dat = *record.GetElement(t, i);
        dat.x = WzRoundToStep(dat.x, positionStep);
        dat.y = WzRoundToStep(dat.y, positionStep);
        dat.z = WzRoundToStep(dat.z, positionStep);
        dat.h = (float)WzRoundToStep(dat.h, angleStep);
        dat.p = (float)WzRoundToStep(dat.p, angleStep);
        dat.b = (float)WzRoundToStep(dat.b, angleStep);
    }
}

// Merges the samples to replay and the fresh samples by time into the record to replay, a
// sample to replay first at equal times; toSave then starts empty. When the two new records
// cannot be made, both stay as they are and the answer is KXERR. Either pointer may be null.
template <class T>
KXRESULT WzCollectRecord(WzRecord<T> *&toPlay, WzRecord<T> *&toSave)
{
    WzRecord<T> *merged = new (std::nothrow) WzRecord<T>;
    WzRecord<T> *fresh = new (std::nothrow) WzRecord<T>;
    if (merged == nullptr || fresh == nullptr) {
        delete merged;
        delete fresh;
        return KXERR;
    }
    const long long nNew = (toSave != nullptr ? toSave->GetNumRecord() : 0);
    const long long nPlay = (toPlay != nullptr ? toPlay->GetNumRecord() : 0);
    long long iNew = 0, iPlay = 0;
    while (iNew < nNew || iPlay < nPlay) {
        double tNew = 0.0, tPlay = 0.0;
        const T *sNew = (iNew < nNew ? toSave->GetElement(tNew, iNew) : nullptr);
        const T *sPlay = (iPlay < nPlay ? toPlay->GetElement(tPlay, iPlay) : nullptr);
        if (sPlay != nullptr && (sNew == nullptr || tPlay <= tNew)) {
            merged->AddElement(*sPlay, tPlay);
            ++iPlay;
        } else {
            merged->AddElement(*sNew, tNew);
            ++iNew;
        }
    }
    delete toSave;
    delete toPlay;
    toPlay = merged;
    toSave = fresh;
    return KXOK;
}

#endif
