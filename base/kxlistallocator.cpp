#include "base/kxlistallocator.h"

// Atomic so that lists on different threads (each used by one thread at a time) can
// make and free blocks without a data race on the shared count.
std::atomic<int> KxNPreAllocListItem{0};
