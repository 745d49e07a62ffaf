#ifndef KX_BASE_KXBUCKETMODULO_H
#define KX_BASE_KXBUCKETMODULO_H

#include <cstdint>

// The remainder of a 32-bit key by a fixed bucket count, by multiplication instead of
// division. The hash tables and key stores take every bucket index through it; the
// result equals key % count exactly for every 32-bit key and every count from 1 to 2^32-1.
class KxBucketModulo {
public:
    KxBucketModulo() { Set(1); }                             // divisor 1
    explicit KxBucketModulo(uint32_t count) { Set(count); }  // divisor count (at least 1)

    void Set(uint32_t count)  // new divisor (0 taken as 1)
    {
        divisor = (count == 0 ? 1 : count);
        multiplier = UINT64_MAX / divisor + 1;
    }
    uint32_t GetDivisor() const { return divisor; }  // the divisor
    uint32_t Of(uint32_t key) const                  // key % divisor
    {
        const uint64_t low = multiplier * key;
        return (uint32_t)(((unsigned __int128)low * divisor) >> 64);
    }

private:
    uint64_t multiplier;  // ceil(2^64 / divisor); 0 for divisor 1, which makes every remainder 0
    uint32_t divisor;
};

#endif
