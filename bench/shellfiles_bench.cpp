// Loading and saving a mesh of 1,000,000 triangles in the mesh text format and as ".msh"
// nodes and elements, against the same mesh loaded as a Wavefront OBJ file by
// tinyobjloader (a reference only). The mesh is a bumpy 1000 x 500 grid of quadrilaterals,
// each cut into two triangles; its files are written once into the temporary directory.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/kxshell.h"
#include "bench/benchgrid.h"
#include "bench/tinyobjpeer.h"

namespace {

std::string TempName(const char *suffix)
{
    return BenchTempName("kx_shellfiles_bench_", suffix);
}

void MakeMesh(KxShell &shell)
{
    MakeBenchGrid<KxShell::VertexHandle>([&](const KxVec3 &p) { return shell.AddVertexH(p); },
                                         [&](const KxShell::VertexHandle *corners) { shell.AddPolygonH(3, corners); });
}

// The mesh and its files, made on first use and removed at exit.
struct Files {
    Files() : srf(TempName(".srf")), msh(TempName(".msh")), obj(TempName(".obj"))
    {
        MakeMesh(shell);
        int nSkipped = 0;
        shell.SaveSrf(srf.c_str(), 0, nullptr, 0, nullptr);
        shell.SaveMsh(nSkipped, msh.c_str());
        FILE *fp = fopen(obj.c_str(), "w");
        for (KxShell::VertexHandle vtHd : shell.AllVertex()) {
            KxVec3 p;
            shell.GetVertexPosition(p, vtHd);
            fprintf(fp, "v %lf %lf %lf\n", p.x, p.y, p.z);
        }
        shell.Encache();
        for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
            const KxShell::VertexHandle *loop = shell.GetVertexListOfPolygon(plHd);
            fprintf(fp, "f %d %d %d\n", shell.GetVertexIdFromHandle(loop[0]) + 1, shell.GetVertexIdFromHandle(loop[1]) + 1,
                    shell.GetVertexIdFromHandle(loop[2]) + 1);
        }
        fclose(fp);
    }
    ~Files()
    {
        remove(srf.c_str());
        remove(msh.c_str());
        remove(obj.c_str());
    }
    KxShell shell;
    std::string srf, msh, obj;
};

Files &GetFiles()
{
    static Files files;
    return files;
}

// The srf forms with no bright polygons or round vertices, in the shape of the msh forms.
KXRESULT LoadSrf(KxShell &shell, const char *fn)
{
    return shell.LoadSrf(fn);
}

KXRESULT SaveSrf(const KxShell &shell, int &, const char *fn)
{
    return shell.SaveSrf(fn, 0, nullptr, 0, nullptr);
}

KXRESULT LoadMsh(KxShell &shell, const char *fn)
{
    return shell.LoadMsh(fn);
}

KXRESULT SaveMsh(const KxShell &shell, int &nSkipped, const char *fn)
{
    return shell.SaveMsh(nSkipped, fn);
}

void BM_Load(benchmark::State &state, KXRESULT (*load)(KxShell &, const char *), std::string Files::*file)
{
    const std::string &fn = GetFiles().*file;
    for (auto _ : state) {
        KxShell shell;
        if (load(shell, fn.c_str()) != KXOK) {
            state.SkipWithError("the file was not read");
        }
        CheckBenchGridCounts(state, shell.GetNumVertex(), shell.GetNumPolygon());
    }
}
BENCHMARK_CAPTURE(BM_Load, srf, &LoadSrf, &Files::srf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, msh, &LoadMsh, &Files::msh)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state, KXRESULT (*save)(const KxShell &, int &, const char *), const char *suffix)
{
    Files &files = GetFiles();
    const std::string fn = TempName(suffix);
    for (auto _ : state) {
        int nSkipped = 0;
        if (save(files.shell, nSkipped, fn.c_str()) != KXOK) {
            state.SkipWithError("the file was not written");
        }
    }
    remove(fn.c_str());
}
BENCHMARK_CAPTURE(BM_Save, srf, &SaveSrf, ".out.srf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, msh, &SaveMsh, ".out.msh")->Unit(benchmark::kMillisecond);

void BM_LoadObjTinyobjloader(benchmark::State &state)
{
    LoadBenchGridObjWithTinyobjloader(state, GetFiles().obj);
}
BENCHMARK(BM_LoadObjTinyobjloader)->Unit(benchmark::kMillisecond);

}  // namespace
