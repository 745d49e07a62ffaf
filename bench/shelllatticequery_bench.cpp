// Point-in-solid, segment, ray and nearest-polygon queries on a closed 10,000-triangle mesh:
// through a shell lattice of about 10,000 cells against the mesh's own queries, which test
// every polygon.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "shell/kxshelllattice.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

// The blob of 2 x 100 x 50 triangles with its lattice and query points spread over its box
// grown by a tenth on every side.
struct Scene {
    Scene() : lattice(16384)
    {
        KxMakeTestBlob(shell, 51, 100);
        lattice.SetDomain(shell, 10000);
        KxVec3 mn, mx;
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.1;
        mn -= grow;
        mx += grow;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 512; ++i) {
            point.push_back(KxVec3(mn.x + u(rng) * (mx.x - mn.x), mn.y + u(rng) * (mx.y - mn.y), mn.z + u(rng) * (mx.z - mn.z)));
        }
    }
    const KxVec3 &Point(size_t i) const { return point[i % point.size()]; }
    KxShell shell;
    KxShellLattice lattice;
    std::vector<KxVec3> point;
};

const Scene &TheScene()
{
    static const Scene scene;
    return scene;
}

void BM_LatticeCheckInsideSolid(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lattice.CheckInsideSolid(s.Point(i++), KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeCheckInsideSolid);

// A prism over a regular polygon of state.range(0) corners, its caps single polygons, on a
// lattice of about 1,000 cells, with query points spread over its box grown by a tenth:
// the cells the caps cross answer by rays that meet the caps.
struct PrismScene {
    explicit PrismScene(int n) : lattice(256)
    {
        KxMakeTestPrism(shell, n, 0.3);
        lattice.SetDomain(shell, 1000);
        KxVec3 mn, mx;
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.1;
        mn -= grow;
        mx += grow;
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 512; ++i) {
            point.push_back(KxVec3(mn.x + u(rng) * (mx.x - mn.x), mn.y + u(rng) * (mx.y - mn.y), mn.z + u(rng) * (mx.z - mn.z)));
        }
    }
    KxShell shell;
    KxShellLattice lattice;
    std::vector<KxVec3> point;
};

void BM_LatticeCheckInsidePrism(benchmark::State &state)
{
    const PrismScene s((int)state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lattice.CheckInsideSolid(s.point[i++ % s.point.size()], KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeCheckInsidePrism)->Arg(6)->Arg(24);

void BM_MeshCheckInsideSolid(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.shell.CheckInsideSolid(s.Point(i++), nullptr, nullptr, KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshCheckInsideSolid);

// Segments between two random points of the grown box: most cross the blob.
void BM_LatticeShootFiniteRay(benchmark::State &state)
{
    const Scene &s = TheScene();
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
    size_t i = 0;
    for (auto _ : state) {
        s.lattice.ShootFiniteRay(crs, plHd, s.Point(i), s.Point(i + 1), 0, nullptr, KXFALSE);
        benchmark::DoNotOptimize(plHd.GetN());
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeShootFiniteRay);

void BM_MeshShootFiniteRay(benchmark::State &state)
{
    const Scene &s = TheScene();
    KxArray<KxVec3> crs;
    KxArray<PlHd> plHd;
    size_t i = 0;
    for (auto _ : state) {
        s.shell.ShootFiniteRay(crs, plHd, s.Point(i), s.Point(i + 1));
        benchmark::DoNotOptimize(plHd.GetN());
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshShootFiniteRay);

// The mesh's segment query given the lattice: candidates from the cells of the segment's box.
void BM_MeshShootFiniteRayWithLattice(benchmark::State &state)
{
    const Scene &s = TheScene();
    KxArray<KxVec3> crs;
    KxArray<PlHd> plHd;
    size_t i = 0;
    for (auto _ : state) {
        s.shell.ShootFiniteRay(crs, plHd, s.Point(i), s.Point(i + 1), &s.lattice);
        benchmark::DoNotOptimize(plHd.GetN());
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshShootFiniteRayWithLattice);

void BM_LatticeFindFirstIntersection(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        PlHd found;
        KxVec3 at;
        s.lattice.FindFirstIntersection(found, at, s.Point(i), s.Point(i + 1) - s.Point(i), PlHd());
        benchmark::DoNotOptimize(found);
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeFindFirstIntersection);

void BM_MeshFindFirstIntersection(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.shell.FindFirstIntersection(s.Point(i), s.Point(i + 1) - s.Point(i)));
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshFindFirstIntersection);

// Parity along a ray through the whole lattice, against the mesh's crossing count.
void BM_LatticeShootRay(benchmark::State &state)
{
    const Scene &s = TheScene();
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lattice.ShootRay(crs, plHd, s.Point(i), s.Point(i + 1) - s.Point(i), KXFALSE));
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeShootRay);

void BM_MeshCountRayIntersection(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        int n = 0;
        benchmark::DoNotOptimize(s.shell.CountRayIntersection(n, s.Point(i), s.Point(i + 1) - s.Point(i), nullptr, nullptr, KXFALSE));
        i += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshCountRayIntersection);

// The nearest polygon to points spread over the grown box: rings of cells against every
// polygon measured.
void BM_LatticeFindNearestPolygon(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        double dist;
        KxVec3 at;
        benchmark::DoNotOptimize(s.lattice.FindNearestPolygon(dist, at, s.Point(i++), KXFALSE, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeFindNearestPolygon);

void BM_MeshFindNearestPolygon(benchmark::State &state)
{
    const Scene &s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.shell.FindNearestPolygon(s.Point(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshFindNearestPolygon);

}  // namespace
