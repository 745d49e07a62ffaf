#ifndef KX_FUZZ_FUZZ_CHECK_H
#define KX_FUZZ_FUZZ_CHECK_H

#include <cmath>
#include <cstdlib>

#include "base/kxvec3.h"

// Stops the fuzzer (and the corpus replay of the test run) where a harness finds that a
// reader broke one of its promises.
inline void KxFuzzCheck(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

inline bool KxFuzzFinite(const KxVec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

#endif
