// Mesh algorithms on large inputs: box queries of the vertex kd-tree against a scan of every
// vertex (1,000,000 vertices), coincident-vertex merging of a 1,000,000-vertex triangle soup
// by kd-tree and by lattice, and booleans of two 1,000-triangle spheres, which cut every
// polygon of one by every polygon of the other.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/benchsupport.h"
#include "shell/kx3dtree.h"
#include "shell/kxshell.h"
#include "shell/kxshellblend.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell::VertexHandle VtHd;

const int NumPoint = 1000000;

// 1,000,000 vertices spread evenly over the unit cube.
const KxShell &Cloud(void)
{
    static KxShell shl;
    if (shl.GetNumVertex() == 0) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < NumPoint; ++i) {
            shl.AddVertexH(KxVec3(u(rng), u(rng), u(rng)));
        }
    }
    return shl;
}

const KxShell3dTree &CloudTree(void)
{
    static KxShell3dTree tree;
    static bool built = false;
    if (!built) {
        QuietOutput quiet;
        tree.Build(Cloud(), nullptr, nullptr);
        built = true;
    }
    return tree;
}

// Query boxes of 0.02 on a side: about 8 vertices each.
std::vector<KxVec3> BoxCorners(void)
{
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> u(0.0, 0.98);
    std::vector<KxVec3> c;
    for (int i = 0; i < 256; ++i) {
        c.push_back(KxVec3(u(rng), u(rng), u(rng)));
    }
    return c;
}

void BM_KdTreeMakeVertexList(benchmark::State &state)
{
    const KxShell3dTree &tree = CloudTree();
    const std::vector<KxVec3> corner = BoxCorners();
    const KxVec3 side(0.02, 0.02, 0.02);
    KxArray<VtHd, 128, long> found;
    size_t q = 0;
    long total = 0;
    for (auto _ : state) {
        tree.MakeVertexList(found, corner[q], corner[q] + side);
        total += found.GetN();
        q = (q + 1) % corner.size();
    }
    state.counters["found"] = benchmark::Counter((double)total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KdTreeMakeVertexList);

void BM_BruteForceBox(benchmark::State &state)
{
    const KxShell &shl = Cloud();
    std::vector<KxVec3> pos;
    std::vector<VtHd> vtHd;
    for (VtHd v = shl.FindNextVertex(VtHd()); !v.IsNull(); v = shl.FindNextVertex(v)) {
        KxVec3 p;
        shl.GetVertexPosition(p, v);
        pos.push_back(p);
        vtHd.push_back(v);
    }
    const std::vector<KxVec3> corner = BoxCorners();
    const KxVec3 side(0.02, 0.02, 0.02);
    KxArray<VtHd, 128, long> found;
    size_t q = 0;
    for (auto _ : state) {
        found.CleanUp();
        const KxVec3 mn = corner[q], mx = corner[q] + side;
        for (size_t i = 0; i < pos.size(); ++i) {
            const KxVec3 &p = pos[i];
            if (mn.x <= p.x && p.x < mx.x && mn.y <= p.y && p.y < mx.y && mn.z <= p.z && p.z < mx.z) {
                found.AppendItem(vtHd[i]);
            }
        }
        benchmark::DoNotOptimize(found.GetN());
        q = (q + 1) % corner.size();
    }
}
BENCHMARK(BM_BruteForceBox)->Unit(benchmark::kMillisecond);

void BM_KdTreeBuild(benchmark::State &state)
{
    const KxShell &shl = Cloud();
    QuietOutput quiet;
    for (auto _ : state) {
        KxShell3dTree tree;
        benchmark::DoNotOptimize(tree.Build(shl, nullptr, nullptr));
    }
}
BENCHMARK(BM_KdTreeBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// A triangle soup of 1,003,686 vertices: a 409 x 409 grid of squares, two triangles each,
// every triangle on three vertices of its own, so that each inner grid point is repeated six times.
const KxShell &Soup(void)
{
    static KxShell shl;
    if (shl.GetNumVertex() == 0) {
        const int n = 409;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const KxVec3 p0(x, y, 0), p1(x + 1, y, 0), p2(x + 1, y + 1, 0), p3(x, y + 1, 0);
                const KxVec3 t0[3] = {p0, p1, p2}, t1[3] = {p0, p2, p3};
                shl.AddPolygonVertexH(3, t0);
                shl.AddPolygonVertexH(3, t1);
            }
        }
    }
    return shl;
}

// Times one merge of a fresh copy of the soup per iteration.
template <class Merge>
void MergeSoup(benchmark::State &state, Merge merge)
{
    QuietOutput quiet;
    int nDeleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KxShell shl(Soup());
        state.ResumeTiming();
        merge(shl, nDeleted);
    }
    state.counters["vertices"] = (double)Soup().GetNumVertex();
    state.counters["deleted"] = nDeleted;
}

void BM_MergeByKdTree(benchmark::State &state)
{
    MergeSoup(state, [](KxShell &shl, int &nDeleted) { shl.DeleteVertexAtTheSamePositionByKdTree(nDeleted, 1e-6); });
}
BENCHMARK(BM_MergeByKdTree)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MergeByLattice(benchmark::State &state)
{
    const int n = (int)state.range(0);
    MergeSoup(state, [n](KxShell &shl, int &nDeleted) { shl.DeleteVertexAtTheSamePosition(nDeleted, n, n, 1); });
}
BENCHMARK(BM_MergeByLattice)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(2);

// Two 1,000-triangle spheres of radius 1, their centres 1 apart.
void BM_BooleanOfTwoSpheres(benchmark::State &state)
{
    KxShell a, b;
    KxMakeTestSpherePair(a, b, 25, 21, KxVec3(1.0, 0.1, 0.05));
    QuietOutput quiet;
    for (auto _ : state) {
        KxShell r;
        benchmark::DoNotOptimize(KxBlendShell(r, a, b, (KXBOOLEANOPERATION)state.range(0)));
        state.counters["pieces"] = (double)r.GetNumPolygon();
    }
    state.counters["triangles"] = (double)a.GetNumPolygon();
}
BENCHMARK(BM_BooleanOfTwoSpheres)->Arg(KXBOOLAND)->Arg(KXBOOLOR)->Arg(KXBOOLMINUS)->Unit(benchmark::kMillisecond);

}  // namespace
