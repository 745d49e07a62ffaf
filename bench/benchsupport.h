#ifndef KX_BENCH_BENCHSUPPORT_H
#define KX_BENCH_BENCHSUPPORT_H

// Helpers that several benchmarks share: silencing the library's progress lines, and the
// wide form of a temporary directory's path for the program's directory overrides.
#include <string>

#include "base/kxprintf.h"

// Silences the progress lines while a benchmark runs.
struct QuietOutput {
    QuietOutput() { KxPrintf::masterSwitch = KXFALSE; }
    ~QuietOutput() { KxPrintf::masterSwitch = KXTRUE; }
};

// The path as the wide string that WzOverrideUserDir and WzOverrideUserConfigDir take; the
// temporary directories' paths are plain ASCII.
inline std::wstring BenchWidePath(const std::string &path)
{
    return std::wstring(path.begin(), path.end());
}

#endif
