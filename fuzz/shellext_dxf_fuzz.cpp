// Feeds arbitrary bytes to the DXF reader and checks that every polygon it made names live
// vertices only and that each 3DFACE gave its own vertices.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "shellext/kxshellextdxfreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxShellExt shl;
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    KxShellExtDxfReader reader;
    reader.ReadDxf(shl, in, "fuzz.dxf");
    KxFuzzCheckShellPolygons(shl);
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        if (shl.GetVertexAttrib(v)->useCount != 1) {
            std::abort();
        }
    }
    return 0;
}
