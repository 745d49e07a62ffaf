/*
 * Converts quantities to packet field ranges and angle codes and decodes angles back, dealing with
 * values a cast could not represent before casting.
 */
#include "app/wzpacketfield.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

long long WzClampToField(double v, long long lo, long long hi)
{
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= (double)hi) {
        return hi;
    }
    if (v <= (double)lo) {
        return lo;
    }
    return (long long)v;
}

float WzToFloatField(double v)
{
    if (std::isfinite(v) && fabs(v) > FLT_MAX) {
        return v > 0.0 ? FLT_MAX : -FLT_MAX;
    }
    return (float)v;
}

long long WzAngleCode(double angle)
{
    const double code = angle * 32768.0 / M_PI;
    if (!std::isfinite(code)) {
        return 0;
    }
    if (fabs(code) < 2147483648.0) {
        return (long long)code;
    }
    return (long long)std::fmod(code, 65536.0);
}

double WzDecodeAngleCode(unsigned int code)
{
    // Code 0xC000 is 49152 unsigned but -16384 as int16_t, giving -pi/2.
    return (double)(int16_t)(uint16_t)(code & 0xffff) * M_PI / 32768.0;
}
