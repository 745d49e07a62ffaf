// The trails of one air-show airplane rebuilt for a frame from its flight record: 30 s of
// smoke from each of two generators at the 0.05-s recording interval (600 samples, the
// trail reaching the airplane), as square tubes with step 4, as ribbons, and as particles,
// and the half second of wing-tip vapour, each into a store kept from frame to frame as the
// drawing keeps its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "render/kxglparticlemanager.h"
#include "render/wzgl2variablevertexstorage.h"
#include "world/wzairplane.h"

namespace {

const int nSample = 600;
const double now = (nSample - 1) * 0.05;

// A climbing turn with both generators on and vapour shown all the way.
class TrailAirplane {
public:
    TrailAirplane()
    {
        air.Prop().SendCommand("SMOKEGEN -3m 0m -6m");
        air.Prop().SendCommand("SMOKEGEN 3m 0m -6m");
        air.Prop().SendCommand("VAPORPO0 5m 0m -2m");
        air.Prop().SetSmokeOil(100.0);
        air.Prop().SetSmokeButton(KXTRUE);
        air.rec = std::make_unique<WzRecord<WzFlightRecord>>();
        for (int i = 0; i < nSample; ++i) {
            const double a = 0.01 * i;
            WzFlightRecord r;
            r.x = 800.0 * sin(a), r.y = 500.0 + i, r.z = 800.0 * cos(a);
            r.h = (float)-a, r.p = 0.1f, r.b = 0.6f;
            r.control1[5] = 3;
            r.control1[6] = 1;
            air.rec->AddElement(r, i * 0.05);
        }
        air.Prop().SetPosition(KxVec3(800.0 * sin(0.01 * nSample), 500.0 + nSample, 800.0 * cos(0.01 * nSample)));
    }
    WzAirplane air;
};

void BM_SmokeTubes(benchmark::State &state)
{
    TrailAirplane plane;
    WzGL2VariableVertexStorage store;
    for (auto _ : state) {
        plane.air.MakeSmokeVertexArray(store, now, 30.0, WZSMOKETYPE_SOLID, 4);
        benchmark::DoNotOptimize(store.GetVertexArray());
    }
    state.counters["vertices"] = (double)store.GetNumVertex();
}
BENCHMARK(BM_SmokeTubes)->Unit(benchmark::kMicrosecond);

void BM_SmokeRibbons(benchmark::State &state)
{
    TrailAirplane plane;
    WzGL2VariableVertexStorage store;
    for (auto _ : state) {
        plane.air.MakeSmokeVertexArray(store, now, 30.0, WZSMOKETYPE_TOWEL, 4);
        benchmark::DoNotOptimize(store.GetVertexArray());
    }
    state.counters["vertices"] = (double)store.GetNumVertex();
}
BENCHMARK(BM_SmokeRibbons)->Unit(benchmark::kMicrosecond);

void BM_SmokeParticles(benchmark::State &state)
{
    TrailAirplane plane;
    KxGLParticleManager manager;
    for (auto _ : state) {
        manager.CleanUp();
        plane.air.AddSmokeToParticleManager(manager, now, 30.0);
        benchmark::DoNotOptimize(manager.particleArray.GetArray());
    }
    state.counters["particles"] = (double)manager.GetNumParticle();
}
BENCHMARK(BM_SmokeParticles)->Unit(benchmark::kMicrosecond);

void BM_VaporLines(benchmark::State &state)
{
    TrailAirplane plane;
    WzGL2VariableVertexStorage store;
    for (auto _ : state) {
        plane.air.MakeVaporVertexArray(store, now, 0.5, 4);
        benchmark::DoNotOptimize(store.GetVertexArray());
    }
    state.counters["vertices"] = (double)store.GetNumVertex();
}
BENCHMARK(BM_VaporLines)->Unit(benchmark::kMicrosecond);

}  // namespace
