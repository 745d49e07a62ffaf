// Feeds arbitrary bytes to the 2D shell file reader and writes what was read back out.
// Every edge must join vertices of the shell with consistent reference counts, and a second
// read of the written text must give the same vertices and edges. A small shell read is then
// tessellated: the cuts must keep the shell consistent and every triangle's corners must be
// vertices of it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dtessellator.h"

namespace {

void CheckShell(const KxShell2d &shl)
{
    long nEnd = 0;
    for (KxShell2d::EdgeHandle edHd = shl.FindNextEdge(nullptr); edHd != nullptr; edHd = shl.FindNextEdge(edHd)) {
        KxShell2d::VertexHandle a, b;
        if (shl.GetEdgeVertexHandle(a, b, edHd) != KXOK || shl.GetVtIdFromHandle(a) < 0 || shl.GetVtIdFromHandle(b) < 0) {
            std::abort();
        }
        nEnd += 2;
    }
    long nRef = 0;
    for (KxShell2d::VertexHandle vtHd = shl.FindNextVertex(nullptr); vtHd != nullptr; vtHd = shl.FindNextVertex(vtHd)) {
        nRef += shl.GetVertexReferenceCount(vtHd);
    }
    if (nRef != nEnd) {
        std::abort();
    }
}

void Tessellate(KxShell2d &shl, KXBOOL allowSpecialCase)
{
    KxShell2dSearchTable table;
    shl.AttachSearchTable(&table);
    {
        KxShell2dTessellator tess;
        if (tess.SetDomain(&shl, 0) == KXOK) {
            if (tess.Tessellate(100, allowSpecialCase) != shl.GetNumEdge()) {
                std::abort();
            }
            for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
                for (KxShell2d::VertexHandle vtHd : item->value.vtHd) {
                    if (shl.GetVtIdFromHandle(vtHd) < 0) {
                        std::abort();
                    }
                }
            }
            KxTextMemoryOutputStream dump;
            KxMatrix4x4 identity;
            tess.SaveSrf(dump, identity);
        }
    }
    CheckShell(shl);
    shl.DetachSearchTable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    if (0 < size) {
        KxShell2d shl;
        FILE *fp = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (fp != nullptr) {
            shl.LoadS2d(fp, "fuzz");
            fclose(fp);
        }
        CheckShell(shl);

        char *text = nullptr;
        size_t textSize = 0;
        FILE *out = open_memstream(&text, &textSize);
        if (out != nullptr) {
            KxTextFileOutputStream stream(out);
            shl.SaveS2d(stream);
            fclose(out);
            KxShell2d again;
            FILE *in = fmemopen(text, textSize, "r");
            if (in != nullptr) {
                if (again.LoadS2d(in, "again") != KXOK || again.GetNumVertex() != shl.GetNumVertex() || again.GetNumEdge() != shl.GetNumEdge()) {
                    std::abort();
                }
                fclose(in);
            }
            free(text);
        }
        if (shl.GetNumEdge() <= 200 && shl.GetNumVertex() <= 200) {
            Tessellate(shl, ((data[0] & 1) != 0 ? KXTRUE : KXFALSE));
        }
    }
    return 0;
}
