// The brute-force inside test of a closed mesh (every polygon per trial ray) and the
// nearest-hit segment query, on a triangulated sphere of 10,000 triangles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shell/kxshell.h"
#include "shell/tests/kxshellfixture.h"

namespace {

// The mesh and 64 query points in and around it, shared by the benchmarks.
struct SphereScene {
    KxShell shell;
    std::vector<KxVec3> points;
    SphereScene()
    {
        KxMakeTestSphere(shell, 100, 51, 1.0);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(-1.2, 1.2);
        for (int i = 0; i < 64; ++i) {
            points.push_back(KxVec3(u(rng), u(rng), u(rng)));
        }
    }
};

void BM_CheckInsideSolid(benchmark::State &state)
{
    const SphereScene scene;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.shell.CheckInsideSolid(scene.points[i++ % scene.points.size()], nullptr, nullptr, KXFALSE));
    }
    state.counters["triangles"] = (double)scene.shell.GetNumPolygon();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckInsideSolid)->Unit(benchmark::kMillisecond);

void BM_ShootRayH(benchmark::State &state)
{
    const SphereScene scene;
    size_t i = 0;
    for (auto _ : state) {
        KxVec3 hit;
        benchmark::DoNotOptimize(scene.shell.ShootRayH(hit, scene.points[i++ % scene.points.size()], KxVec3(0.7, -2.0, 0.4)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShootRayH)->Unit(benchmark::kMillisecond);

}  // namespace
