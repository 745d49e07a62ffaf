#ifndef KX_FUZZ_FUZZ_CHECK_H
#define KX_FUZZ_FUZZ_CHECK_H

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/wzstdio.h"
#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// Stops the fuzzer (and the corpus replay of the test run) where a harness finds that a
// reader broke one of its promises.
inline void KxFuzzCheck(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Keeps a reader's messages off the output and out of the user's error file, once per run:
// a harness feeds it thousands of broken inputs.
inline void KxFuzzSilenceMessages(void)
{
    static bool quiet = false;
    if (!quiet) {
        wzStderr.SetSwitch(KXFALSE);
        KxTurnOffErrorOutput();
        quiet = true;
    }
}

// Where a harness keeps the files it writes for every input: the memory file system when
// there is one, else TMPDIR or /tmp. Writing over a file on a disk file system makes the
// kernel write it out at close, and the run then waits on the disk for every input.
inline std::string KxFuzzScratchRoot(void)
{
    if (access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    const char *tmp = getenv("TMPDIR");
    return tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp";
}

// An output end point that drops every text: a harness installs it around a reader whose
// console lines would otherwise flood the run.
class KxFuzzQuietSink : public KxStreamSink {
public:
    void Receive(KXSTREAM, const char *, int) override {}
};

inline bool KxFuzzFinite(const KxVec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether two written texts hold the same lines in the same order: a harness compares what
// a writer gives for a record with what it gives again after a read-back.
inline bool KxFuzzSameLines(const KxArray<KxString> &a, const KxArray<KxString> &b)
{
    if (a.GetN() != b.GetN()) {
        return false;
    }
    for (long i = 0; i < a.GetN(); ++i) {
        if (strcmp(a[i].Txt(), b[i].Txt()) != 0) {
            return false;
        }
    }
    return true;
}

#endif
