// Feeds arbitrary bytes to the 2D shell file reader and writes what was read back out.
// Every edge must join vertices of the shell with consistent reference counts, and a second
// read of the written text must give the same vertices and edges.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "shell/kxshell2d.h"

namespace {

void CheckShell(const KxShell2d &shl)
{
    long nEnd = 0;
    for (KxShell2d::EdgeHandle edHd = shl.FindNextEdge(nullptr); nullptr != edHd; edHd = shl.FindNextEdge(edHd)) {
        KxShell2d::VertexHandle a, b;
        if (KXOK != shl.GetEdgeVertexHandle(a, b, edHd) || shl.GetVtIdFromHandle(a) < 0 || shl.GetVtIdFromHandle(b) < 0) {
            std::abort();
        }
        nEnd += 2;
    }
    long nRef = 0;
    for (KxShell2d::VertexHandle vtHd = shl.FindNextVertex(nullptr); nullptr != vtHd; vtHd = shl.FindNextVertex(vtHd)) {
        nRef += shl.GetVertexReferenceCount(vtHd);
    }
    if (nRef != nEnd) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    FILE *devNull = fopen("/dev/null", "w");
    FILE *saved = stdout;
    stdout = devNull;
    if (0 < size) {
        KxShell2d shl;
        FILE *fp = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (nullptr != fp) {
            shl.LoadS2d(fp, "fuzz");
            fclose(fp);
        }
        CheckShell(shl);

        char *text = nullptr;
        size_t textSize = 0;
        FILE *out = open_memstream(&text, &textSize);
        if (nullptr != out) {
            KxTextFileOutputStream stream(out);
            shl.SaveS2d(stream);
            fclose(out);
            KxShell2d again;
            FILE *in = fmemopen(text, textSize, "r");
            if (nullptr != in) {
                if (KXOK != again.LoadS2d(in, "again") || again.GetNumVertex() != shl.GetNumVertex() ||
                    again.GetNumEdge() != shl.GetNumEdge()) {
                    std::abort();
                }
                fclose(in);
            }
            free(text);
        }
    }
    stdout = saved;
    fclose(devNull);
    return 0;
}
