#include "base/kxlist.h"

std::atomic<long> KxNListNode{0};
