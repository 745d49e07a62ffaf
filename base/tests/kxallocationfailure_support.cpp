/*
 * Makes chosen allocations fail and records reports and output in std::string, whose storage comes
 * from elsewhere.
 */
#include "kxallocationfailure.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

long kxAllocationsBeforeFailure = -1;
size_t kxLargestAllocation = 0;

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    if (kxAllocationsBeforeFailure == 0 || (0 < kxLargestAllocation && kxLargestAllocation < size)) {
        return nullptr;
    }
    // The countdown stops at 0, so later requests keep failing until a test resets it; a request
    // refused for its size does not count.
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

KXRESULT KxStringOutput::Puts(const char *t)
{
    text += t;
    return KXOK;
}

KXRESULT KxStringOutput::Printf(const char *fmt, ...)
{
    va_list args, again;
    va_start(args, fmt);
    // Measuring uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (0 < n) {
        const size_t at = text.size();
        // The extra byte takes vsnprintf's terminator and is cut off again below.
        text.resize(at + (size_t)n + 1);
        vsnprintf(&text[at], (size_t)n + 1, fmt, again);
        text.resize(at + (size_t)n);
    }
    va_end(again);
    return KXOK;
}
