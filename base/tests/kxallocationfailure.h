#ifndef KX_BASE_TESTS_KXALLOCATIONFAILURE_H
#define KX_BASE_TESTS_KXALLOCATIONFAILURE_H

#include <stddef.h>

#include <string>

#include "base/kxexceptionhandler.h"
#include "base/kxtextoutputstream.h"

// The base tests replace the non-throwing new[] that the containers allocate with, so that a
// test can make allocations fail: kxAllocationsBeforeFailure counts the allocations that still
// succeed; 0 makes every one fail and -1 (the initial value) lets all succeed.
extern long kxAllocationsBeforeFailure;
// Besides, every allocation of more than kxLargestAllocation bytes fails; 0 (the initial
// value) lets any size through.
extern size_t kxLargestAllocation;

// An exception handler that keeps every report as "type:text;" in one string.
class KxRecordingExceptionHandler : public KxExceptionHandler {
public:
    void Reaction(EXCEPTIONTYPE type, const char *text) override;  // appends the report
    std::string reports;
};

// A text stream into a std::string, whose storage does not come from the allocator under
// test, so that a writer's allocations can fail while what it wrote stays readable.
class KxStringOutput : public KxTextOutputStream {
public:
    KXRESULT Puts(const char *t) override;  // appends t
    using KxTextOutputStream::Puts;
    KXRESULT Printf(const char *fmt, ...) override __attribute__((format(printf, 2, 3)));  // appends the formatted text
    std::string text;
};

#endif
