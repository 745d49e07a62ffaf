// Feeds arbitrary bytes to the STL reader as a file. Every polygon read must name only live
// vertices; what was read is then written in both forms, and a written file that reads back
// must give one polygon per facet it holds. The ASCII form holds any finite number, so it is
// always written; the binary form holds 32-bit numbers, so its writer refuses a mesh with a
// corner beyond them, and only such a mesh.
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "fuzz/shell_fuzz_check.h"
#include "shell/kxshell.h"

namespace {

// A file of this process that holds one input or one written mesh at a time.
std::string StlScratchName(const char *suffix)
{
    return "/tmp/kx_shellstl_fuzz_" + std::to_string(getpid()) + "." + suffix;
}

long long FileSize(const std::string &name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// Whether every corner of every polygon has coordinates that a 32-bit float holds.
bool CornersFitInFloat(const KxShell &shell)
{
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        int n;
        const KxShell::VertexHandle *vt;
        shell.GetVertexListOfPolygon(n, vt, plHd);
        for (int i = 0; i < n; ++i) {
            KxVec3 p;
            shell.GetVertexPosition(p, vt[i]);
            if (!(fabs(p.x) <= FLT_MAX && fabs(p.y) <= FLT_MAX && fabs(p.z) <= FLT_MAX)) {
                return false;
            }
        }
    }
    return true;
}

// Writes the shell in one form and reads it back; the facets written are told by the
// binary file's size, or by the reader of the ASCII file seeing as many as the binary one;
// -1 when nothing was read back.
long long CheckRoundTrip(const KxShell &shell, bool binary)
{
    const std::string name = StlScratchName(binary ? "bin.stl" : "ascii.stl");
    const KXRESULT saved = (binary ? shell.SaveBinStl(name.c_str(), nullptr) : shell.SaveStl(name.c_str(), nullptr));
    if (saved != KXOK) {
        if (binary && !CornersFitInFloat(shell)) {
            remove(name.c_str());
            return -1;
        }
        abort();
    }
    KxShell back;
    long long nPolygon = -1;
    if (back.LoadStl(name.c_str()) == KXOK) {
        KxFuzzCheckShellPolygons(back);
        nPolygon = back.GetNumPolygon();
        if (binary && nPolygon != (FileSize(name) - 84) / 50) {
            abort();
        }
    }
    remove(name.c_str());
    return nPolygon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    KxLoopCounter::globallyHideLoopCounter = KXTRUE;
    const std::string name = StlScratchName("in.stl");
    FILE *fp = fopen(name.c_str(), "wb");
    if (fp == nullptr) {
        return 0;
    }
    fwrite(data, 1, size, fp);
    fclose(fp);

    KxShell shell;
    shell.LoadStl(name.c_str());
    remove(name.c_str());
    KxFuzzCheckShellPolygons(shell);
    const long long nBinary = CheckRoundTrip(shell, true);
    const long long nAscii = CheckRoundTrip(shell, false);
    if (0 <= nBinary && 0 <= nAscii && nBinary != nAscii) {
        abort();
    }
    return 0;
}
