// Building a shell lattice over a closed concave mesh of 10,000 triangles, and its
// collision candidate lists: the cells overlapped by a short segment's box, and the
// polygons sharing a cell with a polygon.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/benchsupport.h"
#include "shell/kxshelllattice.h"
#include "shell/tests/kxshellfixture.h"

namespace {

// 2 x 100 x 50 = 10,000 triangles around the origin, radius about 1.
const KxShell &Blob(void)
{
    // One mesh shared by the benchmarks here; the zero polygon count makes only the first call
    // fill it.
    static KxShell shl;
    if (shl.GetNumPolygon() == 0) {
        KxMakeTestBlob(shl, 51, 100);
    }
    return shl;
}

void BM_SetDomain(benchmark::State &state)
{
    const KxShell &shl = Blob();
    QuietOutput quiet;
    for (auto _ : state) {
        // A new lattice per iteration, so its construction and destruction are timed along with
        // SetDomain.
        KxShellLattice ltc(256);
        benchmark::DoNotOptimize(ltc.SetDomain(shl, state.range(0)));
    }
    state.counters["polygons"] = (double)shl.GetNumPolygon();
}
BENCHMARK(BM_SetDomain)->Arg(1000)->Arg(10001)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SegmentCandidates(benchmark::State &state)
{
    const KxShell &shl = Blob();
    QuietOutput quiet;
    KxShellLattice ltc(256);
    ltc.SetDomain(shl, 10001);
    std::mt19937 rng(5);
    // Starts reach a little past the blob's radius of about 1, and no segment is longer than about
    // 0.087 (0.05 times the root of 3).
    std::uniform_real_distribution<double> coord(-1.2, 1.2), step(-0.05, 0.05);
    // Segments lie flat in pairs: the start at an even index, its end at the next odd one.
    std::vector<KxVec3> end;
    for (int i = 0; i < 1024; ++i) {
        const KxVec3 p(coord(rng), coord(rng), coord(rng));
        end.push_back(p);
        end.push_back(p + KxVec3(step(rng), step(rng), step(rng)));
    }
    KxArray<KxShellPolygonHandle, 16> list;
    size_t i = 0, nListed = 0, nQuery = 0;
    for (auto _ : state) {
        ltc.MakePossibllyCollidingPolygonList(list, end[i], end[i + 1]);
        nListed += (size_t)list.GetN();
        ++nQuery;
        // The size is 2048, so i stays even, i + 1 stays in range, and query 1025 starts again at
        // 0.
        i = (i + 2) % end.size();
    }
    state.counters["listed"] = (double)nListed / (double)nQuery;
}
BENCHMARK(BM_SegmentCandidates);

void BM_PolygonCandidates(benchmark::State &state)
{
    const KxShell &shl = Blob();
    QuietOutput quiet;
    KxShellLattice ltc(256);
    ltc.SetDomain(shl, 10001);
    std::vector<KxShellPolygonHandle> plg;
    // A null handle both starts the walk and ends it.
    for (KxShellPolygonHandle h = shl.FindNextPolygon(KxShellPolygonHandle()); !h.IsNull(); h = shl.FindNextPolygon(h)) {
        plg.push_back(h);
    }
    KxArray<KxShellPolygonHandle, 16> list;
    size_t i = 0;
    for (auto _ : state) {
        ltc.MakePossibllyCollidingPolygonList(list, plg[i]);
        benchmark::DoNotOptimize(list.GetN());
        // The stride of 97 shares no factor with 10,000, so every polygon is queried once before
        // any repeats: 0, 97, ... 9991, then 88.
        i = (i + 97) % plg.size();
    }
}
BENCHMARK(BM_PolygonCandidates);

}  // namespace
