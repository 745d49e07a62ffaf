// Untrusted recent-file lists: the input is read as the file of one path a line, the list
// written back and read again. The sanitizers catch overruns; the harness traps when the
// reader's own output does not read back to the same list, or when adding a listed path
// again changes the list's length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "base/kxprintf.h"
#include "gui/wzguirecentfiles.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every message is dropped: the reader reports each damaged line.
bool SameList(const WzGuiRecentFiles &a, const WzGuiRecentFiles &b)
{
    if (a.GetN() != b.GetN()) {
        return false;
    }
    for (long i = 0; i < a.GetN(); ++i) {
        if (a.GetFile(i).Strlen() != b.GetFile(i).Strlen() || wcscmp(a.GetFile(i).Txt(), b.GetFile(i).Txt()) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    FILE *in = tmpfile();
    FILE *out = tmpfile();
    if (in != nullptr && out != nullptr) {
        fwrite(data, 1, size, in);
        rewind(in);
        WzGuiRecentFiles list;
        KxTextFileInputStream input(in);
        list.Open(input, "fuzz input");

        KxTextFileOutputStream output(out);
        if (list.Save(output, 0) != KXOK) {
            __builtin_trap();
        }
        fflush(out);
        rewind(out);
        WzGuiRecentFiles again;
        KxTextFileInputStream readBack(out);
        if (again.Open(readBack, "written list") != KXOK || !SameList(list, again)) {
            __builtin_trap();
        }
        if (list.GetN() > 0) {
            const long n = list.GetN();
            list.AddFile(list.GetFile(n - 1));
            if (list.GetN() != n) {
                __builtin_trap();
            }
        }
    }
    if (in != nullptr) {
        fclose(in);
    }
    if (out != nullptr) {
        fclose(out);
    }
    KxStreamSink::Install(before);
    return 0;
}
