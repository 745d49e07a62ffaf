// Feeds arbitrary bytes to the OFF reader, checks the mesh, writes what was read as OFF and
// reads that back: the second read must succeed with the same vertices and polygons.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "shellext/kxshellextoffreader.h"
#include "shellext/kxshellextoffwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxShellExt shl;
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    KxShellExtOffReader reader;
    reader.ReadOff(shl, in, "fuzz.off");
    KxFuzzCheckShellPolygons(shl);
    KxTextMemoryOutputStream out;
    KxShellExtOffWriter writer;
    if (writer.WriteOff(out, shl) != KXOK) {
        std::abort();
    }
    KxFuzzExpectReadBack(out, shl, [&reader](KxShellExt &m, KxTextInputStream &in) { return reader.ReadOff(m, in, "written.off"); });
    return 0;
}
