// Feeds arbitrary bytes to the OBJ reader with search on, checks the mesh and its search
// table, writes what was read as OBJ and reads that back: the second read must accept every
// line and give the same vertices and polygons.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "shellext/kxshellextobjreader.h"
#include "shellext/kxshellextobjwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxShellExt shl;
    shl.EnableSearch();
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    shl.LoadObj(in);
    KxFuzzCheckShellPolygons(shl);
    if (shl.TestSearchTable() != KXTRUE) {
        std::abort();
    }
    KxTextMemoryOutputStream out;
    KxShellExtObjWriter writer;
    if (writer.WriteObj(out, shl, KxShellExtObjWriter::WriteOption()) != KXOK) {
        std::abort();
    }
    KxFuzzExpectReadBack(out, shl, [](KxShellExt &m, KxTextInputStream &in) { return m.LoadObj(in); });
    return 0;
}
