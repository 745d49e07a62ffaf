// Loading a 1,000,000-triangle extended mesh from its text file and from OBJ, against the
// same OBJ file loaded by tinyobjloader (a reference only), and rebuilding the mesh's
// drawing buffer on every hardware thread against one. The mesh is a bumpy 1000 x 500 grid
// of quadrilaterals, each cut into two triangles, with its normals; its files are written
// once by the mesh's own writers into the temporary directory.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "shellext/kxshellextdrawingbuffer.h"
#include "shellext/kxshellextobjwriter.h"
#include "shellext/kxshellextwriter.h"

namespace {

const int GridX = 1000, GridY = 500;  // 2 * GridX * GridY triangles

std::string TempName(const char *suffix)
{
    const char *dir = getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/kx_shellext_bench_" + std::to_string(getpid()) + suffix;
}

void MakeMesh(KxShellExt &shl)
{
    std::vector<KxShell::VertexHandle> vtx;
    for (int y = 0; y <= GridY; ++y) {
        for (int x = 0; x <= GridX; ++x) {
            vtx.push_back(shl.AddVertex(KxVec3(x * 0.25, y * 0.25, std::sin(x * 0.05) * std::cos(y * 0.07))));
        }
    }
    for (int y = 0; y < GridY; ++y) {
        for (int x = 0; x < GridX; ++x) {
            const int i = y * (GridX + 1) + x;
            const KxShell::VertexHandle a[3] = {vtx[i], vtx[i + 1], vtx[i + GridX + 2]};
            const KxShell::VertexHandle b[3] = {vtx[i], vtx[i + GridX + 2], vtx[i + GridX + 1]};
            shl.KxShell::AutoComputeNormal(shl.AddPolygon(3, a), KXTRUE, KXFALSE);
            shl.KxShell::AutoComputeNormal(shl.AddPolygon(3, b), KXTRUE, KXFALSE);
        }
    }
}

// The mesh and its files, made on first use and removed at exit.
struct Files {
    Files() : srf(TempName(".srf")), obj(TempName(".obj"))
    {
        KxPrintf::masterSwitch = KXFALSE;
        MakeMesh(shl);
        KxShellExtWriter writer;
        writer.SaveSrf(srf.c_str(), shl);
        FILE *fp = fopen(obj.c_str(), "w");
        KxTextFileOutputStream out(fp);
        KxShellExtObjWriter objWriter;
        objWriter.WriteObj(out, shl, KxShellExtObjWriter::WriteOption());
        fclose(fp);
    }
    ~Files()
    {
        remove(srf.c_str());
        remove(obj.c_str());
    }
    KxShellExt shl;
    std::string srf, obj;
};

Files &GetFiles()
{
    static Files files;
    return files;
}

void CheckCounts(benchmark::State &state, long long nVertex, long long nTriangle)
{
    if (nVertex != (GridX + 1LL) * (GridY + 1LL) || nTriangle != 2LL * GridX * GridY) {
        state.SkipWithError("the file did not give the whole mesh");
    }
}

void BM_Load(benchmark::State &state, KXRESULT (KxShellExt::*load)(KxTextInputStream &), std::string Files::*file)
{
    const std::string &fn = GetFiles().*file;
    for (auto _ : state) {
        KxShellExt shl;
        FILE *fp = fopen(fn.c_str(), "r");
        KxTextFileInputStream in(fp);
        if ((shl.*load)(in) != KXOK) {
            state.SkipWithError("the file was not read");
        }
        fclose(fp);
        CheckCounts(state, shl.GetNumVertex(), shl.GetNumPolygon());
    }
}
BENCHMARK_CAPTURE(BM_Load, srf, &KxShellExt::LoadSrf, &Files::srf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, obj, &KxShellExt::LoadObj, &Files::obj)->Unit(benchmark::kMillisecond);

void BM_LoadObjTinyobjloader(benchmark::State &state)
{
    const std::string &fn = GetFiles().obj;
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, fn.c_str(), nullptr, false);
        long long nTriangle = 0;
        for (const tinyobj::shape_t &shape : shapes) {
            nTriangle += (long long)shape.mesh.num_face_vertices.size();
        }
        CheckCounts(state, (long long)attrib.vertices.size() / 3, nTriangle);
    }
}
BENCHMARK(BM_LoadObjTinyobjloader)->Unit(benchmark::kMillisecond);

// The rebuild that every drawn mesh runs, on one task and on one task per hardware thread
// (argument 0). The tasks' threads are not the benchmark's, so wall time is the measure.
void BM_RemakePolygonBuffer(benchmark::State &state)
{
    Files &files = GetFiles();
    KxShellExtDrawingBuffer buffer;
    buffer.SetNumTask((int)state.range(0));
    for (auto _ : state) {
        buffer.RemakePolygonBuffer(files.shl, 0.8);
        if (buffer.solidShadedPlgKeyBuf.GetN() != 2LL * GridX * GridY) {
            state.SkipWithError("the buffer did not hold every triangle");
        }
    }
}
BENCHMARK(BM_RemakePolygonBuffer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
