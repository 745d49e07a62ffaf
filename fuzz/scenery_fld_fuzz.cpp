// Untrusted field files through the field reader, given as a path in an empty temporary
// directory that is also the data directory: sub-file names may only reach that directory.
// After any reading, no scenery of the tree may still hold a packed file, and no child may
// lie deeper than the reader allows. The harness traps on a difference; the map order and
// map heights are made over whatever was read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "base/kxprintf.h"
#include "scenery/kxscenery.h"

namespace {

char tempDir[] = "/tmp/kx_fld_fuzz_XXXXXX";  // a plain array: still there when the exit handler runs

void RemoveTempDir()
{
    rmdir(tempDir);
}

const char *TempDir()
{
    static const bool made = [] {
        if (mkdtemp(tempDir) == nullptr) {
            abort();  // without its own empty directory the harness would read the system's files
        }
        atexit(RemoveTempDir);
        return true;
    }();
    (void)made;
    return tempDir;
}

void CheckField(const KxScenery &scn)
{
    if (scn.pckFileList.GetN() != 0 || scn.loadDepth > 40) {
        __builtin_trap();
    }
    for (const KxScenery::ScnItem *c = scn.FindNextChildScenery(nullptr); c != nullptr; c = scn.FindNextChildScenery(c)) {
        CheckField(c->value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    const std::string path = std::string(TempDir()) + "/fuzz.fld";
    FILE *fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        return 0;
    }
    fwrite(data, 1, size, fp);
    fclose(fp);
    {
        KxScenery scn;
        scn.LoadFld(path.c_str(), TempDir());
        CheckField(scn);
        scn.GetLastError();
        KxArray<const KxScenery2DDrawing *, 16> maps;
        scn.MakeListOfMap(maps);
        scn.CacheMapDrawingOrder(0.05);
        scn.CalculateMapElevationCache();
    }
    remove(path.c_str());
    KxScenery::CollectGarbage();
    return 0;
}
