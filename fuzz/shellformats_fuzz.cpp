// Feeds arbitrary bytes to the exchange mesh readers. The first byte picks the format (its
// value modulo 4: ".msh", ".ms3", Dat, Tri), the rest is the file. Every polygon read must
// name only live vertices; what was read is then written as ".msh" and ".ms3", and reading
// those files back must give every vertex and every polygon the writer did not skip.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "base/kxprintf.h"
#include "fuzz/shell_fuzz_check.h"
#include "shell/kxshell.h"

namespace {

// A file of this process that holds one input or one written mesh at a time.
std::string ScratchName(const char *suffix)
{
    return "/tmp/kx_shellformats_fuzz_" + std::to_string(getpid()) + "." + suffix;
}

void CheckRoundTrip(const KxShell &shell, KXRESULT (KxShell::*save)(int &, const char *) const, KXRESULT (KxShell::*load)(const char *), const char *suffix)
{
    const std::string name = ScratchName(suffix);
    int nSkipped = 0;
    if ((shell.*save)(nSkipped, name.c_str()) != KXOK) {
        abort();
    }
    KxShell back;
    if ((back.*load)(name.c_str()) != KXOK || back.GetNumVertex() != shell.GetNumVertex() || back.GetNumPolygon() != shell.GetNumPolygon() - nSkipped) {
        abort();
    }
    remove(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    KxTurnOffErrorOutput();
    const std::string name = ScratchName("in");
    FILE *fp = fopen(name.c_str(), "wb");
    if (fp == nullptr) {
        return 0;
    }
    fwrite(data + 1, 1, size - 1, fp);
    fclose(fp);

    KxShell shell;
    switch (data[0] % 4) {
    case 0:
        shell.LoadMsh(name.c_str());
        break;
    case 1:
        shell.LoadMs3(name.c_str());
        break;
    case 2:
        shell.LoadDat(name.c_str());
        break;
    default:
        shell.LoadTri(name.c_str());
        break;
    }
    remove(name.c_str());
    KxFuzzCheckShellPolygons(shell);
    CheckRoundTrip(shell, &KxShell::SaveMsh, &KxShell::LoadMsh, "msh");
    CheckRoundTrip(shell, &KxShell::SaveMs3, &KxShell::LoadMs3, "ms3");
    return 0;
}
