// Loading a mesh of 1,000,000 triangles from a binary and from an ASCII STL file, and
// saving it in both forms. The mesh is the file benchmarks' bumpy 1000 x 500 grid; its
// files are written once into the temporary directory. Progress lines are hidden.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <string>

#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "bench/benchgrid.h"
#include "shell/kxshell.h"

namespace {

std::string StlTempName(const char *suffix)
{
    return BenchTempName("kx_shellstl_bench_", suffix);
}

// The mesh and its two files, made on first use and removed at exit.
struct StlFiles {
    StlFiles() : binary(StlTempName(".bin.stl")), ascii(StlTempName(".ascii.stl"))
    {
        KxLoopCounter::globallyHideLoopCounter = KXTRUE;
        MakeBenchGrid<KxShell::VertexHandle>([&](const KxVec3 &p) { return shell.AddVertexH(p); },
                                             [&](const KxShell::VertexHandle *corners) { shell.AddPolygonH(3, corners); });
        shell.SaveBinStl(binary.c_str(), nullptr);
        shell.SaveStl(ascii.c_str(), nullptr);
    }
    ~StlFiles()
    {
        remove(binary.c_str());
        remove(ascii.c_str());
    }
    KxShell shell;
    std::string binary, ascii;
};

StlFiles &GetStlFiles()
{
    static StlFiles files;
    return files;
}

void BM_LoadStl(benchmark::State &state, std::string StlFiles::*file)
{
    const std::string &fn = GetStlFiles().*file;
    KxPrintf::masterSwitch = KXFALSE;
    for (auto _ : state) {
        KxShell shell;
        if (shell.LoadStl(fn.c_str()) != KXOK) {
            state.SkipWithError("the file was not read");
        }
        CheckBenchGridCounts(state, shell.GetNumVertex(), shell.GetNumPolygon());
    }
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK_CAPTURE(BM_LoadStl, binary, &StlFiles::binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadStl, ascii, &StlFiles::ascii)->Unit(benchmark::kMillisecond);

void BM_SaveStl(benchmark::State &state, bool binary)
{
    StlFiles &files = GetStlFiles();
    const std::string fn = StlTempName(".out.stl");
    for (auto _ : state) {
        const KXRESULT res = (binary ? files.shell.SaveBinStl(fn.c_str(), nullptr) : files.shell.SaveStl(fn.c_str(), nullptr));
        if (res != KXOK) {
            state.SkipWithError("the file was not written");
        }
    }
    remove(fn.c_str());
}
BENCHMARK_CAPTURE(BM_SaveStl, binary, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStl, ascii, false)->Unit(benchmark::kMillisecond);

}  // namespace
