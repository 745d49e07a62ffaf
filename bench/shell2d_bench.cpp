// Point-in-region on 2D shell outlines of about 10,000 edges: through the cell lattice (the
// scenery's point sets ask it once per point, with one cell per edge), against the shell's
// own ray vote over every edge, and the lattice's build itself. The smooth outline is the
// usual case; the jagged star, whose edges are long radial spikes packed into a wide
// annulus, is the worst case for the lattice (most points fall in crowded boundary cells).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"
#include "shell/tests/kxshell2dfixture.h"

namespace {

const int nEdge = 10000;

struct Outline {
    KxShell2d shl;
    KxShell2dLattice ltc;
    std::vector<KxVec2> points;  // query points spread over the outline's box
    explicit Outline(const std::vector<KxVec2> &loop)
    {
        KxAddTest2dLoop(shl, loop);
        ltc.SetDomain(shl, nEdge + 1);
        KxVec2 mn, mx;
        shl.GetBoundingBox(mn, mx);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 1024; ++i) {
            points.push_back(KxVec2(mn.x + (mx.x - mn.x) * u(rng), mn.y + (mx.y - mn.y) * u(rng)));
        }
    }
};

const Outline &TheOutline(int shape)
{
    static const Outline flower(KxTestFlower(nEdge, 1.0, 0.3, 9));
    static const Outline star(KxTestStar(nEdge, 0.5, 1.0, KxVec2(0.0, 0.0), 1));
    return (shape == 0 ? flower : star);
}

void BM_Shell2dInsideByLattice(benchmark::State &state)
{
    const Outline &o = TheOutline((int)state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.ltc.CheckInsidePolygon(o.points[i++ % o.points.size()], KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Shell2dInsideByLattice)->ArgName("jagged")->Arg(0)->Arg(1);

void BM_Shell2dInsideByRayVote(benchmark::State &state)
{
    const Outline &o = TheOutline((int)state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.shl.CheckInsidePolygon(o.points[i++ % o.points.size()], KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Shell2dInsideByRayVote)->ArgName("jagged")->Arg(0)->Arg(1);

void BM_Shell2dLatticeBuild(benchmark::State &state)
{
    const Outline &o = TheOutline((int)state.range(0));
    for (auto _ : state) {
        KxShell2dLattice ltc;
        benchmark::DoNotOptimize(ltc.SetDomain(o.shl, nEdge + 1));
    }
}
BENCHMARK(BM_Shell2dLatticeBuild)->ArgName("jagged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
