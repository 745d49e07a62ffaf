#include "kxallocationfailure.h"

#include <cstdlib>
#include <new>

long kxAllocationsBeforeFailure = -1;

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    if (kxAllocationsBeforeFailure == 0) {
        return nullptr;
    }
    if (kxAllocationsBeforeFailure > 0) {
        --kxAllocationsBeforeFailure;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

void KxRecordingExceptionHandler::Reaction(EXCEPTIONTYPE type, const char *text)
{
    reports += std::to_string((int)type) + ":" + text + ";";
}
