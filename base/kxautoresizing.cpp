#include "base/kxautoresizing.h"

void KxAutoResizing::EnableAutoResizing(long long minSize, long long maxSize)
{
    autoResizing = KXTRUE;
    this->minSize = minSize;
    this->maxSize = maxSize;
}

void KxAutoResizing::EnableAutoResizing()
{
    EnableAutoResizing(0, 0);
}

void KxAutoResizing::DisableAutoResizing()
{
    autoResizing = KXFALSE;
}

long long KxAutoResizing::GrowTarget(long long tableSize, long long n, bool limited) const
{
    if (autoResizing != KXTRUE) {
        return 0;
    }
    if (limited) {
        if (tableSize < maxSize && tableSize * 4 < n) {
            return (maxSize < tableSize * 2 ? maxSize : tableSize * 2);
        }
        return 0;
    }
    return (tableSize * 4 < n ? n : 0);
}

long long KxAutoResizing::ShrinkTarget(long long tableSize, long long n, bool limited) const
{
    if (autoResizing != KXTRUE) {
        return 0;
    }
    if (limited) {
        if (minSize < tableSize && n < tableSize) {
            return (tableSize / 2 < minSize ? minSize : tableSize / 2);
        }
        return 0;
    }
    return (n < tableSize / 4 ? (n < 1 ? 1 : n) : 0);
}
