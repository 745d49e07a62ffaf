#ifndef KX_BASE_TESTS_KXALLOCATIONFAILURE_H
#define KX_BASE_TESTS_KXALLOCATIONFAILURE_H

#include <string>

#include "base/kxexceptionhandler.h"

// The base tests replace the non-throwing new[] that the containers allocate with, so that a
// test can make allocations fail: kxAllocationsBeforeFailure counts the allocations that still
// succeed; 0 makes every one fail and -1 (the initial value) lets all succeed.
extern long kxAllocationsBeforeFailure;

// An exception handler that keeps every report as "type:text;" in one string.
class KxRecordingExceptionHandler : public KxExceptionHandler {
public:
    void Reaction(EXCEPTIONTYPE type, const char *text) override;  // appends the report
    std::string reports;
};

#endif
