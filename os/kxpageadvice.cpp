#include "os/kxpageadvice.h"

#include <stdint.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

// Linux's transparent huge pages, asked for by madvise on the block's 2 MiB pages; where the
// system keeps them off or has none, the call fails and the block keeps its small pages.
void KxAdviseLargePages(void *block, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const uintptr_t large = (uintptr_t)2 << 20;
    const uintptr_t first = ((uintptr_t)block + large - 1) & ~(large - 1), last = ((uintptr_t)block + bytes) & ~(large - 1);
    if (block != nullptr && first < last) {
        madvise((void *)first, last - first, MADV_HUGEPAGE);  // a hint: its failure changes nothing
    }
#else
    (void)block;
    (void)bytes;
#endif
}
