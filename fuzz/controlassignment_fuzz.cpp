// Untrusted control assignment files: the input is written to a file and loaded; the set
// it gives is saved, loaded again and saved again. The sanitizers catch overruns; the
// harness traps when a saved file does not open again or does not read back as the same
// set (the second file differs from the first).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/wzcontrolassignment.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every message is dropped: the reader reports bad lines.
std::string AssignmentTempName(const char *what)
{
    return "/tmp/kx_ctlassign_fuzz_" + std::to_string(getpid()) + "_" + what;
}

std::string ReadAll(const std::string &name)
{
    std::string text;
    FILE *fp = fopen(name.c_str(), "rb");
    if (fp != nullptr) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) {
            text.append(buf, n);
        }
        fclose(fp);
    }
    return text;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    wzStderr.SetSwitch(KXFALSE);  // the error file and its message box stay untouched
    const std::string input = AssignmentTempName("in"), first = AssignmentTempName("first"), second = AssignmentTempName("second");
    const std::wstring wideInput(input.begin(), input.end()), wideFirst(first.begin(), first.end()), wideSecond(second.begin(), second.end());
    FILE *fp = fopen(input.c_str(), "wb");
    if (fp != nullptr) {
        fwrite(data, 1, size, fp);
        fclose(fp);
        WzControlAssignment loaded;
        KxFuzzCheck(loaded.Load(wideInput.c_str()) == KXOK);
        KxFuzzCheck(loaded.Save(wideFirst.c_str()) == KXOK);
        WzControlAssignment again;
        KxFuzzCheck(again.Load(wideFirst.c_str()) == KXOK);
        KxFuzzCheck(again.Save(wideSecond.c_str()) == KXOK);
        KxFuzzCheck(ReadAll(first) == ReadAll(second));
    }
    remove(input.c_str());
    remove(first.c_str());
    remove(second.c_str());
    KxStreamSink::Install(before);
    return 0;
}
