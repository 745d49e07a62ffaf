// Feeds arbitrary bytes to the mesh text reader, whole-file and merging, and writes what was
// read back out. Every polygon must name only vertices of the mesh, and a second read of
// the written text must give the same counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "fuzz/shell_fuzz_check.h"
#include "shell/kxshell.h"

namespace {

// Drops every text meant for the standard streams: the reader reports each bad line.
class DropOutput : public KxStreamSink {
public:
    void Receive(KXSTREAM, const char *, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DropOutput drop;
    KxStreamSink *before = KxStreamSink::Install(&drop);
    KxPrintf::masterSwitch = KXFALSE;
    if (0 < size) {
        KxShell shell;
        KxArray<KxShell::PolygonHandle> bright;
        KxArray<KxShell::VertexHandle> round;
        FILE *fp = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (fp != nullptr) {
            shell.LoadSrf(fp, &bright, &round);
            fclose(fp);
        }
        KxFuzzCheckShellPolygons(shell);
        fp = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (fp != nullptr) {
            shell.MergeSrf(fp, &bright, &round);
            fclose(fp);
        }
        KxFuzzCheckShellPolygons(shell);

        char *text = nullptr;
        size_t textSize = 0;
        FILE *out = open_memstream(&text, &textSize);
        if (out != nullptr) {
            KxTextFileOutputStream stream(out);
            shell.SaveSrf(stream, bright.GetN(), bright.GetArray(), round.GetN(), round.GetArray());
            fclose(out);
            KxShell again;
            FILE *in = fmemopen(text, textSize, "r");
            if (in != nullptr && again.LoadSrf(in) == KXOK) {
                if (again.GetNumVertex() != shell.GetNumVertex()) {
                    std::abort();
                }
            }
            if (in != nullptr) {
                fclose(in);
            }
            free(text);
        }
    }
    KxStreamSink::Install(before);
    return 0;
}
