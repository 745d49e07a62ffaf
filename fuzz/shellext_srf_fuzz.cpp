// Feeds arbitrary bytes to the extended mesh text reader with search on, checks the mesh and
// its search table, writes what was read and reads that back: the second read must accept
// every line and give the same vertices and polygons.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "shellext/kxshellextreader.h"
#include "shellext/kxshellextwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxShellExt shl;
    shl.EnableSearch();
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    KxShellExtReader reader;
    reader.MergeSrf(shl, in);
    KxFuzzCheckShellPolygons(shl);
    if (shl.TestSearchTable() != KXTRUE) {
        std::abort();
    }

    KxTextMemoryOutputStream out;
    KxShellExtWriter writer;
    if (writer.SaveSrf(out, shl) != KXOK) {
        std::abort();
    }
    KxFuzzExpectReadBack(out, shl, [](KxShellExt &m, KxTextInputStream &in) { return m.LoadSrf(in); });
    return 0;
}
