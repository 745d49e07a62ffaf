// The particle depth sort of one view, 100,000 particles, on the calling thread against
// the simulation's thread pool of 4 workers (and 2 for the trend): depths and the stable
// back-to-front merge sort.
#include <benchmark/benchmark.h>

#include <random>

#include "base/kxthreadpool.h"
#include "render/kxglparticlemanager.h"

namespace {

const long particleCount = 100000;

// Smoke-like particles in a box 4 km wide ahead of the eye.
void FillParticles(KxGLParticleManager &manager)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
    for (long i = 0; i < particleCount; ++i) {
        manager.Add(KxVec3(coordinate(random), coordinate(random), coordinate(random)), KxColor(), 4.0f, 0.0f, 0.0f);
    }
}

const KxVec3 sortEye(0.0, 10.0, -2500.0);
const KxVec3 viewDirection(0.0, 0.0, 1.0);

void BM_ParticleSortOneThread(benchmark::State &state)
{
    KxGLParticleManager manager;
    FillParticles(manager);
    for (auto _ : state) {
        manager.Sort(sortEye, viewDirection);
        benchmark::DoNotOptimize(manager.sortedIndex.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * particleCount);
}
BENCHMARK(BM_ParticleSortOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParticleSortThreadPool(benchmark::State &state)
{
    KxGLParticleManager manager;
    FillParticles(manager);
    KxThreadPool pool((int)state.range(0));
    for (auto _ : state) {
        manager.Sort(sortEye, viewDirection, pool);
        benchmark::DoNotOptimize(manager.sortedIndex.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * particleCount);
}
BENCHMARK(BM_ParticleSortThreadPool)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
