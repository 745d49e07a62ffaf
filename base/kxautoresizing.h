#ifndef KX_BASE_KXAUTORESIZING_H
#define KX_BASE_KXAUTORESIZING_H

#include "base/kxdefs.h"

// The load rule shared by the key stores and the hash tables. With auto-resizing on, a
// table grows when it holds more than four elements per bucket: to one bucket per element,
// or, when limited, by doubling up to the maximum. It shrinks below one element per four
// buckets: to one bucket per element (at least 1), or, when limited, by halving (while it
// holds fewer elements than buckets) down to the minimum. Each table says which limits
// make it limited.
class KxAutoResizing {
public:
    void EnableAutoResizing(long long minSize, long long maxSize);  // auto-resizing on within these limits (0: none)
    void EnableAutoResizing();                                      // auto-resizing on without limits
    void DisableAutoResizing();                                     // auto-resizing off; limits kept

protected:
    long long GrowTarget(long long tableSize, long long n, bool limited) const;    // new size, or 0 to stay
    long long ShrinkTarget(long long tableSize, long long n, bool limited) const;  // new size, or 0 to stay

    KXBOOL autoResizing = KXTRUE;
    long long minSize = 0;  // lower limit of shrinking; 0: none
    long long maxSize = 0;  // upper limit of growth; 0: none
};

#endif
