// Loading a 1,000,000-triangle extended mesh from its text file and from OBJ, through a
// stream and by file name, against the same OBJ file loaded by tinyobjloader (a reference
// only), the same for the OBJ files of the closed meshes of bench/benchmeshes.h, and
// rebuilding the mesh's
// drawing buffer on every hardware thread against one. The mesh is a bumpy 1000 x 500 grid
// of quadrilaterals, each cut into two triangles, with its normals; its files are written
// once by the mesh's own writers into the temporary directory.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "bench/benchgrid.h"
#include "bench/benchmeshes.h"
#include "bench/tinyobjpeer.h"
#include "shellext/kxshellextdrawingbuffer.h"
#include "shellext/kxshellextfilekind.h"
#include "shellext/kxshellextobjwriter.h"
#include "shellext/kxshellextwriter.h"

namespace {

std::string ExtTempName(const char *suffix)
{
    return BenchTempName("kx_shellext_bench_", suffix);
}

void MakeExtMesh(KxShellExt &shl)
{
    MakeBenchGrid<KxShell::VertexHandle>(
        [&](const KxVec3 &p) { return shl.AddVertex(p); },
        [&](const KxShell::VertexHandle *corners) { shl.KxShell::AutoComputeNormal(shl.AddPolygon(3, corners), KXTRUE, KXFALSE); });
}

// The mesh and its files, made on first use and removed at exit.
struct ExtFiles {
    ExtFiles() : srf(ExtTempName(".srf")), obj(ExtTempName(".obj"))
    {
        KxPrintf::masterSwitch = KXFALSE;
        MakeExtMesh(shl);
        KxShellExtWriter writer;
        writer.SaveSrf(srf.c_str(), shl);
        FILE *fp = fopen(obj.c_str(), "w");
        KxTextFileOutputStream out(fp);
        KxShellExtObjWriter objWriter;
        objWriter.WriteObj(out, shl, KxShellExtObjWriter::WriteOption());
        fclose(fp);
    }
    ~ExtFiles()
    {
        remove(srf.c_str());
        remove(obj.c_str());
    }
    KxShellExt shl;
    std::string srf, obj;
};

ExtFiles &GetExtFiles()
{
    static ExtFiles files;
    return files;
}

void BM_LoadStream(benchmark::State &state, KXRESULT (KxShellExt::*load)(KxTextInputStream &), std::string ExtFiles::*file)
{
    const std::string &fn = GetExtFiles().*file;
    for (auto _ : state) {
        KxShellExt shl;
        FILE *fp = fopen(fn.c_str(), "r");
        {
            KxTextFileInputStream in(fp);
            if ((shl.*load)(in) != KXOK) {
                state.SkipWithError("the file was not read");
            }
        }
        fclose(fp);
        CheckBenchGridCounts(state, shl.GetNumVertex(), shl.GetNumPolygon());
    }
}
BENCHMARK_CAPTURE(BM_LoadStream, srf, &KxShellExt::LoadSrf, &ExtFiles::srf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadStream, obj, &KxShellExt::LoadObj, &ExtFiles::obj)->Unit(benchmark::kMillisecond);

// The loads by file name, as the program loads its meshes: the file is read in large blocks.
void BM_LoadByName(benchmark::State &state, std::string ExtFiles::*file)
{
    const std::string &fn = GetExtFiles().*file;
    for (auto _ : state) {
        KxShellExt shl;
        if (KxShellExt_LoadGeneral(shl, fn.c_str()) != KXOK) {
            state.SkipWithError("the file was not read");
        }
        CheckBenchGridCounts(state, shl.GetNumVertex(), shl.GetNumPolygon());
    }
}
BENCHMARK_CAPTURE(BM_LoadByName, srf, &ExtFiles::srf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadByName, obj, &ExtFiles::obj)->Unit(benchmark::kMillisecond);

void BM_LoadExtObjTinyobjloader(benchmark::State &state)
{
    LoadBenchGridObjWithTinyobjloader(state, GetExtFiles().obj);
}
BENCHMARK(BM_LoadExtObjTinyobjloader)->Unit(benchmark::kMillisecond);

// The OBJ file of each closed mesh of the set, written by the mesh's own writer on first use
// and removed at exit.
struct MeshSetObjFile {
    explicit MeshSetObjFile(BenchMeshKind kind) : mesh(GetBenchMesh(kind)), fn(ExtTempName((std::string("_") + BenchMeshName(kind) + ".obj").c_str()))
    {
        KxPrintf::masterSwitch = KXFALSE;
        KxShellExt shl;
        BenchMeshToShell(shl, mesh);
        FILE *fp = fopen(fn.c_str(), "w");
        KxTextFileOutputStream out(fp);
        KxShellExtObjWriter objWriter;
        objWriter.WriteObj(out, shl, KxShellExtObjWriter::WriteOption());
        fclose(fp);
    }
    ~MeshSetObjFile() { remove(fn.c_str()); }
    void Check(benchmark::State &state, long long nVertex, long long nTriangle) const
    {
        if (nVertex != (long long)mesh.vtx.size() || nTriangle != mesh.NumTriangle()) {
            state.SkipWithError("the file did not give the whole mesh");
        }
    }
    const BenchMesh &mesh;
    std::string fn;
};

const MeshSetObjFile &GetMeshSetObjFile(BenchMeshKind kind)
{
    static std::unique_ptr<MeshSetObjFile> file[3];
    if (file[(int)kind] == nullptr) {
        file[(int)kind].reset(new MeshSetObjFile(kind));
    }
    return *file[(int)kind];
}

void BM_LoadMeshSetObjByName(benchmark::State &state, BenchMeshKind kind)
{
    const MeshSetObjFile &file = GetMeshSetObjFile(kind);
    for (auto _ : state) {
        KxShellExt shl;
        if (KxShellExt_LoadGeneral(shl, file.fn.c_str()) != KXOK) {
            state.SkipWithError("the file was not read");
        }
        file.Check(state, shl.GetNumVertex(), shl.GetNumPolygon());
    }
}

void BM_LoadMeshSetObjTinyobjloader(benchmark::State &state, BenchMeshKind kind)
{
    const MeshSetObjFile &file = GetMeshSetObjFile(kind);
    LoadObjWithTinyobjloader(state, file.fn, [&](benchmark::State &st, long long nVertex, long long nTriangle) { file.Check(st, nVertex, nTriangle); });
}

// BM_LoadMeshSetObjByName/<mesh> and BM_LoadMeshSetObjTinyobjloader/<mesh> for each mesh.
const bool meshSetObjBenchmarksRegistered = [] {
    for (BenchMeshKind kind : benchMeshKinds) {
        const std::string mesh = BenchMeshName(kind);
        benchmark::RegisterBenchmark(("BM_LoadMeshSetObjByName/" + mesh).c_str(), BM_LoadMeshSetObjByName, kind)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadMeshSetObjTinyobjloader/" + mesh).c_str(), BM_LoadMeshSetObjTinyobjloader, kind)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The rebuild that every drawn mesh runs, on one task and on one task per hardware thread
// (argument 0). The tasks' threads are not the benchmark's, so wall time is the measure.
// Each run rebuilds a new buffer, which takes its storage (about 400 MB here) fresh from
// the system; giving the storage back afterwards is not timed.
void BM_RemakePolygonBuffer(benchmark::State &state)
{
    ExtFiles &files = GetExtFiles();
    for (auto _ : state) {
        std::unique_ptr<KxShellExtDrawingBuffer> buffer(new KxShellExtDrawingBuffer);
        buffer->SetNumTask((int)state.range(0));
        buffer->RemakePolygonBuffer(files.shl, 0.8);
        if (buffer->solidShadedPlgKeyBuf.GetN() != 2LL * BenchGridX * BenchGridY) {
            state.SkipWithError("the buffer did not hold every triangle");
        }
        state.PauseTiming();
        buffer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemakePolygonBuffer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rebuild of a buffer that holds the mesh already, as after an edit of a drawn
// mesh: the arrays keep their storage.
void BM_RemakePolygonBufferAgain(benchmark::State &state)
{
    ExtFiles &files = GetExtFiles();
    KxShellExtDrawingBuffer buffer;
    buffer.SetNumTask((int)state.range(0));
    buffer.RemakePolygonBuffer(files.shl, 0.8);
    for (auto _ : state) {
        buffer.RemakePolygonBuffer(files.shl, 0.8);
        if (buffer.solidShadedPlgKeyBuf.GetN() != 2LL * BenchGridX * BenchGridY) {
            state.SkipWithError("the buffer did not hold every triangle");
        }
    }
}
BENCHMARK(BM_RemakePolygonBufferAgain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
