// The brute-force inside test of a closed mesh (every polygon per trial ray) and the
// nearest-hit segment query, on a triangulated sphere of 10,000 triangles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shell/kxshell.h"
#include "shell/tests/kxshellfixture.h"

namespace {

std::vector<KxVec3> QueryPoints(int n)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.2, 1.2);
    std::vector<KxVec3> q;
    for (int i = 0; i < n; ++i) {
        q.push_back(KxVec3(u(rng), u(rng), u(rng)));
    }
    return q;
}

void BM_CheckInsideSolid(benchmark::State &state)
{
    KxShell shell;
    KxMakeTestSphere(shell, 100, 51, 1.0);
    const std::vector<KxVec3> points = QueryPoints(64);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shell.CheckInsideSolid(points[i++ % points.size()], nullptr, nullptr, KXFALSE));
    }
    state.counters["triangles"] = (double)shell.GetNumPolygon();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckInsideSolid)->Unit(benchmark::kMillisecond);

void BM_ShootRayH(benchmark::State &state)
{
    KxShell shell;
    KxMakeTestSphere(shell, 100, 51, 1.0);
    const std::vector<KxVec3> points = QueryPoints(64);
    size_t i = 0;
    for (auto _ : state) {
        KxVec3 hit;
        benchmark::DoNotOptimize(shell.ShootRayH(hit, points[i++ % points.size()], KxVec3(0.7, -2.0, 0.4)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShootRayH)->Unit(benchmark::kMillisecond);

}  // namespace
