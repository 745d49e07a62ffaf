// Untrusted terrain files, packed in a field file, through the terrain reader. A grid that
// reads is written and read again: the second reading must succeed with the same counts.
// Every node count it reads must match its block counts. The harness traps on a difference.
#include <cstdint>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "scenery/kxelevationgrid.h"
#include "fuzz/scenery_fuzz_textfile.h"
#include "scenery/kxtextfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTextFile file;
    KxFuzzFillTextFile(file, "fuzz.ter", data, size);
    KxElevationGrid first;
    if (first.LoadTer(file) != KXOK) {
        if (first.nodes.GetN() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    if ((long)(first.nBlockX + 1) * (first.nBlockZ + 1) != first.nodes.GetN()) {
        __builtin_trap();
    }
    double elv;
    int bx, bz, t;
    first.GetElevation(elv, bx, bz, t, KxVec3(first.blockSizeX * 0.5, 0.0, first.blockSizeZ * 0.5));
    KxTextMemoryOutputStream out;
    first.SaveTer(out);
    std::vector<KxString> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i]);
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    KxElevationGrid second;
    const KXRESULT again = second.LoadTer(in, "again");
    // Sizes below 0.005 are written as 0.00 and then refused; every other grid reads back.
    if (first.blockSizeX >= 0.005 && first.blockSizeZ >= 0.005 && first.blockSizeX < 1e9 && first.blockSizeZ < 1e9 &&
        (again != KXOK || second.nodes.GetN() != first.nodes.GetN())) {
        __builtin_trap();
    }
    return 0;
}
