// Tessellation of large 2D outlines given as point lists, cut until no edge can be cut: a
// nearly round outline with small random dents (edges short against the lattice's cells), a
// star whose every second corner is reflex, and a star-shaped polygon with random radii
// (long spiky edges, each reaching across many cells).
#include <benchmark/benchmark.h>

#include <math.h>

#include <vector>

#include "shell/kxshell2dtessellator.h"
#include "shell/tests/kxshell2dfixture.h"

namespace {

std::vector<KxVec2> AlternatingStar(int n)
{
    std::vector<KxVec2> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = (i % 2 == 0) ? 1.0 : 0.8;
        p.push_back(KxVec2(r * cos(a), r * sin(a)));
    }
    return p;
}

void Tessellate(benchmark::State &state, const std::vector<KxVec2> &outline)
{
    KxShell2dTessellator tess;
    int left = 0;
    for (auto _ : state) {
        tess.SetDomain((long)outline.size(), outline.data());
        left = tess.Tessellate(100, KXFALSE);
        benchmark::DoNotOptimize(tess.GetTriangleList().GetN());
    }
    state.counters["edges_left"] = left;
    state.SetItemsProcessed(state.iterations() * (long long)outline.size());
}

void BM_TessellateDentedCircle(benchmark::State &state)
{
    Tessellate(state, KxTestStar((int)state.range(0), 0.98, 1.0, KxVec2(0.0, 0.0), 5));
}
BENCHMARK(BM_TessellateDentedCircle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TessellateAlternatingStar(benchmark::State &state)
{
    Tessellate(state, AlternatingStar((int)state.range(0)));
}
BENCHMARK(BM_TessellateAlternatingStar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TessellateRandomStar(benchmark::State &state)
{
    Tessellate(state, KxTestStar((int)state.range(0), 0.5, 1.0, KxVec2(0.0, 0.0), 11));
}
BENCHMARK(BM_TessellateRandomStar)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
