/*
 * Times three point queries on one shared terrain: elevation with normal, the regions around a
 * point, and the area type. Each benchmark fetches the field before its timed loop, so the first
 * one to run builds it untimed. All walk the same point sequence from index 0.
 */
#include <benchmark/benchmark.h>

#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

// A 500 by 500 terrain grid with 1,000 regions, made once.
const KxScenery &Field()
{
    static KxScenery *field = [] {
        KxScenery *f = new KxScenery;
        MakeTerrainField(*f, 500, 1000);
        return f;
    }();
    return *field;
}

KxVec3 Point(long i)
{
    // Both factors are coprime to 5000, so each coordinate takes all 5000 whole values before the
    // sequence repeats; Point(1) is (2919.25, 0, 4729.75).
    return KxVec3((i * 7919) % 5000 + 0.25, 0.0, (i * 104729) % 5000 + 0.75);
}

void BM_ElevationAndNormal(benchmark::State &state)
{
    const KxScenery &field = Field();
    long i = 0;
    for (auto _ : state) {
        const KxSceneryItem *hit = nullptr;
        double elv;
        KxVec3 nom;
        field.GetElevationAndNormal(hit, elv, nom, Point(i++));
        benchmark::DoNotOptimize(elv);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ElevationAndNormal);

void BM_RegionsFromPoint(benchmark::State &state)
{
    const KxScenery &field = Field();
    KxArray<const KxSceneryRectRegion *, 16> rgn;
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.GetRectRegionFromPoint(rgn, Point(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegionsFromPoint);

void BM_AreaType(benchmark::State &state)
{
    const KxScenery &field = Field();
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.GetAreaTypeFromPoint(Point(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AreaType);

}  // namespace
