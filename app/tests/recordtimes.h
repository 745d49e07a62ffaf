#ifndef WZ_APP_TESTS_RECORDTIMES_H
#define WZ_APP_TESTS_RECORDTIMES_H

#include <vector>

#include "app/wzrecord.h"

// The times of a record's samples, in order.
template <class T>
std::vector<double> RecordTimes(const WzRecord<T> &record)
{
    std::vector<double> times;
    double t;
    for (long long i = 0; i < record.GetNumRecord(); ++i) {
        record.GetElement(t, i);
        times.push_back(t);
    }
    return times;
}

#endif
