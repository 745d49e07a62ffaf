#ifndef KX_FUZZ_REPLAY_HARNESSES_H
#define KX_FUZZ_REPLAY_HARNESSES_H

#include <cstddef>
#include <cstdint>

// A harness of the replay program: its name (the corpus folder's) and its entry.
struct KxFuzzHarness {
    const char *name;
    int (*testOneInput)(const uint8_t *data, size_t size);
};

// Every harness linked into the replay program (made by fuzz/CMakeLists.txt).
extern const KxFuzzHarness kxFuzzHarnesses[];
extern const size_t kxFuzzHarnessCount;

#endif
