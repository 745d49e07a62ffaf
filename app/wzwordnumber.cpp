/*
 * Parses with the C library into a local and stores the result only once every check has passed.
 */
#include "app/wzwordnumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

bool WzWordToDouble(double &value, const char *word)
{
    if (word == nullptr || *word == 0) {
        return false;
    }
    char *end = nullptr;
    const double v = strtod(word, &end);
    // For 12x, end stops at the x; 1e999 becomes infinity.
    if (*end != 0 || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool WzWordToInt(int &value, const char *word)
{
    if (word == nullptr || *word == 0) {
        return false;
    }
    char *end = nullptr;
    // strtoll never clears errno, so a stale ERANGE would refuse a good word.
    errno = 0;
    const long long v = strtoll(word, &end, 10);
    if (*end != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    value = (int)v;
    return true;
}
