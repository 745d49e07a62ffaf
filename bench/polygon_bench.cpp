// Point-in-polygon on a large outline, triangulation of concave outlines by the polygon
// slicer (its diagonal search is cubic in the corners), and polygon clipping by a box and
// by a plane.
#include <benchmark/benchmark.h>

#include <math.h>

#include <random>
#include <vector>

#include "geometry/kxclip.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxsword.h"

namespace {

// A star outline of n corners with alternating long and short radii: every second corner
// is reflex.
std::vector<KxVec2> Star(int n, double inner)
{
    std::vector<KxVec2> p;
    for (int i = 0; i < n; ++i) {
        // Alternation closes only for even n: with an odd n, corners n - 1 and 0 would both be
        // long. A short corner is reflex while inner stays below cos(2 * pi / n); the tightest
        // case here is 8 corners, 0.6 against 0.707.
        const double a = 2 * M_PI * i / n, r = (i % 2 == 0) ? 1.0 : inner;
        p.push_back(KxVec2(r * cos(a), r * sin(a)));
    }
    return p;
}

// The square reaches 1.1, past the unit circle around the star, so the queries mix inside and
// outside points. The fixed seed gives both inside tests the same points in every run.
std::vector<KxVec2> QueryPoints(int n)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1.1, 1.1);
    std::vector<KxVec2> q;
    for (int i = 0; i < n; ++i) {
        q.push_back(KxVec2(u(rng), u(rng)));
    }
    return q;
}

void BM_InsidePolygon2(benchmark::State &state)
{
    const std::vector<KxVec2> polygon = Star((int)state.range(0), 0.8);
    const std::vector<KxVec2> points = QueryPoints(256);
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps at 256, so the time is a mean over the whole mix of points.
        benchmark::DoNotOptimize(KxCheckInsidePolygon2(points[i++ % points.size()], (long)polygon.size(), polygon.data()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsidePolygon2)->Arg(1000);

void BM_InsidePolygon3(benchmark::State &state)
{
    std::vector<KxVec3> polygon;
    for (const KxVec2 &v : Star((int)state.range(0), 0.8)) {
        polygon.push_back(KxVec3(v.x, v.y, 0.25 * v.x));
    }
    const std::vector<KxVec2> points = QueryPoints(256);
    size_t i = 0;
    for (auto _ : state) {
        const KxVec2 &p = points[i++ % points.size()];
        // The query gets the outline's own slope, z = 0.25 x, and so lies in the polygon's plane:
        // x = 0.4 gives z = 0.1 for both.
        benchmark::DoNotOptimize(KxCheckInsidePolygon3(KxVec3(p.x, p.y, 0.25 * p.x), (long)polygon.size(), polygon.data()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsidePolygon3)->Arg(1000);

void BM_SwordTriangulate(benchmark::State &state)
{
    const std::vector<KxVec2> polygon = Star((int)state.range(0), 0.5);
    for (auto _ : state) {
        // A new slicer for each pass makes every triangulation start from the whole outline; its
        // construction and the setting of the polygon are timed too.
        KxSword sword;
        sword.SetInitialPolygon((long)polygon.size(), polygon.data(), nullptr);
        sword.Triangulate(KXCONVEXNIZE_DEFAULT);
        benchmark::DoNotOptimize(sword.GetNumPolygon());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SwordTriangulate)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ClipPolygon3(benchmark::State &state)
{
    std::vector<KxVec3> polygon;
    for (const KxVec2 &v : Star((int)state.range(0), 0.6)) {
        // With y between -1 and 1, z stays within 0.5 of zero, so the box's z sides at -1 and 1
        // never cut; only its x and y sides do.
        polygon.push_back(KxVec3(v.x, v.y, 0.5 * v.y));
    }
    // Allocated once outside the timed loop, with 4 entries per corner: 32 for the smallest
    // outline.
    std::vector<KxVec3> out(4 * polygon.size());
    for (auto _ : state) {
        int count = 0;
        KxClipPolygon3(count, out.data(), (int)out.size(), (int)polygon.size(), polygon.data(), KxVec3(-0.5, -0.7, -1), KxVec3(0.6, 0.5, 1));
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipPolygon3)->Arg(8)->Arg(64)->Arg(1000);

void BM_ClipPolygonByPlane(benchmark::State &state)
{
    std::vector<KxVec3> polygon;
    for (const KxVec2 &v : Star((int)state.range(0), 0.6)) {
        polygon.push_back(KxVec3(v.x, v.y, 0.0));
    }
    // Neither vector has a z part, so the plane stands upright on the flat outline.
    const KxPlane plane(KxVec3(0.1, 0, 0), KxVec3(1, 0.3, 0));
    std::vector<KxVec3> out(2 * polygon.size());
    for (auto _ : state) {
        int count = 0;
        KxClipPolygonByPlane(count, out.data(), (int)out.size(), (int)polygon.size(), polygon.data(), plane, 1);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipPolygonByPlane)->Arg(8)->Arg(64)->Arg(1000);

}  // namespace
