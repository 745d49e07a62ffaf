#ifndef KX_FUZZ_FUZZ_CHECK_H
#define KX_FUZZ_FUZZ_CHECK_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/wzmessagebox.h"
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

// Runs check(input, written) for a reader of set-up files: the input written to a scratch
// file of the harness's name, a second scratch name for the written copy, the messages kept
// off the output and every message box answered; both files removed afterwards.
template <class Check>
void KxFuzzWithSetUpFile(const char *harness, const uint8_t *data, size_t size, Check check)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WzSetAutoAnswerMessageBox(KXTRUE);
    const std::string stem = KxFuzzScratchRoot() + "/kx_" + harness + "_fuzz_" + std::to_string(getpid());
    const std::string inputName = stem + "_in", writtenName = stem + "_out";
    FILE *fp = fopen(inputName.c_str(), "wb");
    if (fp != nullptr) {
        const bool complete = size == 0 || fwrite(data, 1, size, fp) == size;
        if (fclose(fp) == 0 && complete) {
            check(std::wstring(inputName.begin(), inputName.end()), std::wstring(writtenName.begin(), writtenName.end()));
        }
    }
    remove(inputName.c_str());
    remove(writtenName.c_str());
    KxStreamSink::Install(before);
}

#endif
