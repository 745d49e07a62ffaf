#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

// The square x = 1, 0 <= y, z <= 1.
const KxVec3 square[4] = {KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(1, 1, 1), KxVec3(1, 0, 1)};

// An empty 6 x 3 x 3 grid of unit cells over (0, 0, 0) - (6, 3, 3), all inner cells
// undetermined; optionally a wall x = wallX across the whole grid.
struct WallGrid : public ::testing::Test {
    void Build(bool withWall, double wallX = 3.0)
    {
        const KxShellVertexHandle v[4] = {shl.AddVertexH(KxVec3(wallX, -1, -1)), shl.AddVertexH(KxVec3(wallX, 4, -1)), shl.AddVertexH(KxVec3(wallX, 4, 4)),
                                          shl.AddVertexH(KxVec3(wallX, -1, 4))};
        wall = shl.AddPolygonH(4, v);
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(6, 3, 3), 6, 3, 3));
        if (withWall) {
            ltc.AddPolygon(wall);
        }
    }
    KxShell shl;
    KxShellPolygonHandle wall;
    KxShellLattice ltc{16};
};

// The sides of a grid's cells, 0 .. n on each axis, x fastest.
std::vector<KXSIDE> Sides(const KxShellLattice &ltc, const int n[3])
{
    std::vector<KXSIDE> sides;
    for (int z = 0; z <= n[2]; ++z) {
        for (int y = 0; y <= n[1]; ++y) {
            for (int x = 0; x <= n[0]; ++x) {
                sides.push_back(ltc.GetBlock(x, y, z)->side);
            }
        }
    }
    return sides;
}

// The oracle of a flood fill: the undetermined cells of before, 0 .. n on each axis with x
// fastest, that face neighbours join to the seed, found by a plain search.
std::vector<bool> JoinedUndetermined(const std::vector<KXSIDE> &before, const int n[3], const int seed[3])
{
    const auto index = [&](int x, int y, int z) { return x + (n[0] + 1) * (y + (n[1] + 1) * z); };
    std::vector<bool> reached(before.size(), false);
    if (before[index(seed[0], seed[1], seed[2])] != KXUNKNOWNSIDE) {
        return reached;
    }
    std::vector<std::vector<int>> todo{{seed[0], seed[1], seed[2]}};
    reached[index(seed[0], seed[1], seed[2])] = true;
    while (!todo.empty()) {
        const std::vector<int> c = todo.back();
        todo.pop_back();
        const int step[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto &s : step) {
            const int x = c[0] + s[0], y = c[1] + s[1], z = c[2] + s[2];
            if (0 <= x && x <= n[0] && 0 <= y && y <= n[1] && 0 <= z && z <= n[2] && before[index(x, y, z)] == KXUNKNOWNSIDE && !reached[index(x, y, z)]) {
                reached[index(x, y, z)] = true;
                todo.push_back({x, y, z});
            }
        }
    }
    return reached;
}

TEST(KxShellLatticeClassify, OnePolygonAgainstASegment)
{
    const KxVec3 line[3] = {KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(1, 0.5, 0)};  // spans no plane
    const struct {
        const char *what;
        long n;
        const KxVec3 *plg;
        KxVec3 p1, p2;
        KXRESULT res;
        KXBOOL hit;
    } cases[] = {
        {"through the middle", 4, square, KxVec3(0, 0.5, 0.5), KxVec3(2, 0.5, 0.5), KXOK, KXTRUE},
        {"beside it", 4, square, KxVec3(0, 2, 2), KxVec3(2, 2, 2), KXOK, KXFALSE},
        {"through an edge", 4, square, KxVec3(0, 1, 0.5), KxVec3(2, 1, 0.5), KXERR, KXTRUE},
        {"wholly behind", 4, square, KxVec3(3, 0.5, 0.5), KxVec3(4, 0.5, 0.5), KXOK, KXFALSE},
        {"short of its plane", 4, square, KxVec3(0, 0.5, 0.5), KxVec3(0.5, 0.5, 0.5), KXOK, KXFALSE},
        {"no vertex", 0, square, KxVec3(0, 0.5, 0.5), KxVec3(2, 0.5, 0.5), KXERR, KXFALSE},
        {"segment across a flat polygon", 3, line, KxVec3(0, 0.5, 0), KxVec3(2, 0.5, 0), KXERR, KXFALSE},
        {"segment through a flat polygon's corner", 3, line, KxVec3(1, 1, 0), KxVec3(3, 3, 3), KXERR, KXFALSE},
        {"flat polygon far from it", 3, line, KxVec3(5, 5, 5), KxVec3(6, 7, 5), KXOK, KXFALSE},
    };
    KxShellLattice ltc(16);
    for (const auto &c : cases) {
        KXBOOL hit = KXUNDECIDED;
        KxVec3 itsc;
        EXPECT_EQ(c.res, ltc.CalculatePolygonRayIntersection(hit, itsc, c.n, c.plg, c.p1, c.p2, KXFALSE)) << c.what;
        EXPECT_EQ(c.hit, hit) << c.what;
        if (c.res == KXOK && c.hit == KXTRUE) {
            EXPECT_NEAR(1.0, itsc.x, 1e-12) << c.what;
        }
    }
}

TEST_F(WallGrid, CellToCellRayKeepsOrFlipsTheReferenceSide)
{
    Build(true);
    const KxVec3 p(1.5, 1.5, 1.5);  // cell (1, 1, 1)
    const struct {
        int x1, y1, z1;
        KXSIDE ref, expect;
    } cases[] = {
        {0, 1, 1, KXINSIDE, KXINSIDE},   // same side of the wall
        {5, 1, 1, KXINSIDE, KXOUTSIDE},  // across the wall
        {5, 2, 0, KXOUTSIDE, KXINSIDE},
        {2, 0, 2, KXOUTSIDE, KXOUTSIDE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expect, ltc.ShootFiniteRay(p, 1, 1, 1, c.x1, c.y1, c.z1, c.ref)) << c.x1 << " " << c.y1 << " " << c.z1;
    }
    // A ray that meets the wall's plane on its outline cannot be counted.
    KxShell edge;
    const KxShellVertexHandle v[4] = {edge.AddVertexH(KxVec3(3, 0.5, 0)), edge.AddVertexH(KxVec3(3, 1.5, 0)), edge.AddVertexH(KxVec3(3, 1.5, 3)),
                                      edge.AddVertexH(KxVec3(3, 0.5, 3))};
    const KxShellPolygonHandle h = edge.AddPolygonH(4, v);
    KxShellLattice onEdge(16);
    ASSERT_EQ(KXOK, onEdge.BeginSetDomain(edge, KxVec3(0, 0, 0), KxVec3(6, 3, 3), 6, 3, 3));
    onEdge.AddPolygon(h);
    EXPECT_EQ(KXUNKNOWNSIDE, onEdge.ShootFiniteRay(p, 1, 1, 1, 5, 1, 1, KXINSIDE));
}

TEST_F(WallGrid, CellToCellRayRecordsItsTraceOnlyWhenAsked)
{
    Build(true);
    const KxVec3 p(1.5, 1.5, 1.5);
    EXPECT_EQ(KXOUTSIDE, ltc.ShootFiniteRay(p, 1, 1, 1, 5, 1, 1, KXINSIDE));
    EXPECT_EQ(0, ltc.GetRayTraceIntersection().GetN());
    ltc.SetKeepRayTrace(KXTRUE);
    EXPECT_EQ(KXOUTSIDE, ltc.ShootFiniteRay(p, 1, 1, 1, 5, 1, 1, KXINSIDE));
    EXPECT_EQ(KXINSIDE, ltc.ShootFiniteRay(p, 1, 1, 1, 6, 1, 1, KXOUTSIDE));  // a target in the outer layer
    KxVec3 from, to;
    ltc.GetRayTrace(from, to);
    EXPECT_EQ(1.5, from.x);
    EXPECT_EQ(6.5, to.x);
    EXPECT_EQ(1.5, to.y);
    ASSERT_EQ(2, ltc.GetRayTraceIntersection().GetN());  // appended, never emptied by the ray
    EXPECT_NEAR(3.0, ltc.GetRayTraceIntersection()[1].x, 1e-12);
    EXPECT_EQ(wall, ltc.GetRayTracePolygon()[0]);
    ltc.ClearRayTrace();
    EXPECT_EQ(0, ltc.GetRayTracePolygon().GetN());
}

TEST_F(WallGrid, CellToCellRayWithoutPolygonsKeepsTheSide)
{
    Build(false);
    EXPECT_EQ(KXOUTSIDE, ltc.ShootFiniteRay(KxVec3(0.5, 0.5, 0.5), 0, 0, 0, 5, 2, 2, KXOUTSIDE));
    EXPECT_EQ(KXINSIDE, ltc.ShootFiniteRay(KxVec3(0.5, 0.5, 0.5), 0, 0, 0, 5, 2, 2, KXINSIDE));
}

TEST_F(WallGrid, FloodFillStopsAtBoundaryAndClassifiedCells)
{
    Build(true);
    ltc.GetEditableBlock(0, 0, 0)->side = KXOUTSIDE;
    EXPECT_EQ(KXOK, ltc.FillUndeterminedBlock(0, 0, 0, KXINSIDE));  // already classified: unchanged
    EXPECT_EQ(KXOUTSIDE, ltc.GetBlock(0, 0, 0)->side);
    EXPECT_EQ(KXUNKNOWNSIDE, ltc.GetBlock(1, 0, 0)->side);
    EXPECT_EQ(KXOK, ltc.FillUndeterminedBlock(1, 1, 1, KXUNKNOWNSIDE));  // spreads nothing and ends
    EXPECT_EQ(KXOK, ltc.FillUndeterminedBlock(-1, 0, 0, KXINSIDE));      // no such cell
    EXPECT_EQ(KXOK, ltc.FillUndeterminedBlock(1, 1, 1, KXINSIDE));
    for (int z = 0; z < 3; ++z) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The wall on the face x = 3 belongs to the cells above that face.
                const KXSIDE expect = (x + y + z == 0) ? KXOUTSIDE : (x < 3 ? KXINSIDE : (x < 4 ? KXBOUNDARY : KXUNKNOWNSIDE));
                EXPECT_EQ(expect, ltc.GetBlock(x, y, z)->side) << x << " " << y << " " << z;
            }
        }
    }
    EXPECT_EQ(KXBOUNDARY, ltc.GetBlock(6, 0, 0)->side);  // the outer layer stops the fill too
}

// On grids with walls of boundary cells scattered at random, the fill reaches exactly the
// undetermined cells that face neighbours join to the first, as a plain search over the
// whole 0 .. n index range finds them, and leaves every other cell as it was.
TEST(KxShellLatticeClassify, FloodFillReachesTheConnectedUndeterminedCells)
{
    KxShell shl;
    shl.AddVertexH(KxVec3(0.5, 0.5, 0.5));
    std::mt19937 rng(31);
    int totalReached = 0;
    for (int trial = 0; trial < 12; ++trial) {
        const int n[3] = {3 + trial % 5, 2 + trial % 4, 4 + trial % 3};
        KxShellLattice ltc(16);
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(n[0], n[1], n[2]), n[0], n[1], n[2]));
        const double wallShare = 0.15 + 0.05 * (trial % 6);
        std::vector<KXSIDE> before;
        for (int z = 0; z <= n[2]; ++z) {
            for (int y = 0; y <= n[1]; ++y) {
                for (int x = 0; x <= n[0]; ++x) {
                    KxShellLatticeElem *cell = ltc.GetEditableBlock(x, y, z);
                    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
                    cell->side = (u < wallShare ? KXBOUNDARY : (u < wallShare + 0.05 ? KXOUTSIDE : KXUNKNOWNSIDE));
                    before.push_back(cell->side);
                }
            }
        }
        const auto index = [&](int x, int y, int z) { return x + (n[0] + 1) * (y + (n[1] + 1) * z); };
        const int seed[3] = {(int)(rng() % (n[0] + 1)), (int)(rng() % (n[1] + 1)), (int)(rng() % (n[2] + 1))};
        const std::vector<bool> reached = JoinedUndetermined(before, n, seed);
        ASSERT_EQ(KXOK, ltc.FillUndeterminedBlock(seed[0], seed[1], seed[2], KXINSIDE));
        int nReached = 0;
        for (int z = 0; z <= n[2]; ++z) {
            for (int y = 0; y <= n[1]; ++y) {
                for (int x = 0; x <= n[0]; ++x) {
                    const int i = index(x, y, z);
                    EXPECT_EQ(reached[i] ? KXINSIDE : before[i], ltc.GetBlock(x, y, z)->side) << trial << ": " << x << " " << y << " " << z;
                    nReached += reached[i] ? 1 : 0;
                }
            }
        }
        totalReached += nReached;
    }
    EXPECT_LT(150, totalReached);  // the seeds mostly start regions of many cells
}

// A fill whose waiting seeds outnumber the stack's own 4096: with memory the stack grows, and
// with none the seeds it drops are found again, so either way the fill reaches exactly the
// undetermined cells joined to the first. Scattered boundary cells give the region holes.
TEST(KxShellLatticeClassify, FloodFillBeyondTheStacksOwnSeedsWithAndWithoutMemory)
{
    KxShell shl;
    shl.AddVertexH(KxVec3(0.5, 0.5, 0.5));
    const int n[3] = {3, 120, 120}, seed[3] = {1, 60, 60};
    for (const bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "with memory" : "without memory");
        KxShellLattice ltc(16);
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(n[0], n[1], n[2]), n[0], n[1], n[2]));
        for (int z = 0; z < n[2]; ++z) {
            for (int y = 0; y < n[1]; ++y) {
                if ((y * 7 + z * 3) % 13 == 0) {
                    ltc.GetEditableBlock(1 + (y + z) % 2, y, z)->side = KXBOUNDARY;
                }
            }
        }
        const std::vector<KXSIDE> before = Sides(ltc, n);
        const std::vector<bool> reached = JoinedUndetermined(before, n, seed);
        const long budget = (memory ? 1000000 : 0);
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = budget;
        const KXRESULT res = ltc.FillUndeterminedBlock(seed[0], seed[1], seed[2], KXINSIDE);
        const long used = budget - kxAllocationsBeforeFailure;
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXOK, res);
        if (memory) {
            EXPECT_LT(0, used) << "the stack grew beyond its own seeds";
        } else {
            EXPECT_NE("", recorded.Take()) << "the stack could not grow";
        }
        const std::vector<KXSIDE> after = Sides(ltc, n);
        long nReached = 0, wrong = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            nReached += reached[i] ? 1 : 0;
            wrong += (after[i] != (reached[i] ? KXINSIDE : before[i])) ? 1 : 0;
        }
        EXPECT_EQ(0, wrong);
        EXPECT_LT(20000, nReached);
    }
}

TEST_F(WallGrid, DepthLimitedFillReachesCellsWithinTheLimit)
{
    Build(false);
    EXPECT_EQ(KXOK, ltc.RecursivelyFillUndeterminedBlock(2, 1, 1, KXINSIDE, 0));
    EXPECT_EQ(0, ltc.GetNumCellMarkedAsInsideOrOutside());
    EXPECT_EQ(KXOK, ltc.RecursivelyFillUndeterminedBlock(2, 1, 1, KXINSIDE, 1));
    EXPECT_EQ(1, ltc.GetNumCellMarkedAsInsideOrOutside());
    EXPECT_EQ(KXINSIDE, ltc.GetBlock(2, 1, 1)->side);
    EXPECT_EQ(KXOK, ltc.RecursivelyFillUndeterminedBlock(2, 1, 1, KXUNKNOWNSIDE, 1000000));
    EXPECT_EQ(1, ltc.GetNumCellMarkedAsInsideOrOutside());

    KxShellLattice deep(16);
    ASSERT_EQ(KXOK, deep.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(6, 3, 3), 6, 3, 3));
    EXPECT_EQ(KXOK, deep.RecursivelyFillUndeterminedBlock(0, 0, 0, KXOUTSIDE, 1000000));
    EXPECT_EQ(54, deep.GetNumCellMarkedAsInsideOrOutside());  // the whole region, as the flood fill
    KxShellLattice two(16);
    ASSERT_EQ(KXOK, two.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(6, 3, 3), 6, 3, 3));
    EXPECT_EQ(KXOK, two.RecursivelyFillUndeterminedBlock(0, 0, 0, KXOUTSIDE, 3));
    // Cells within two face steps of the start: the cells whose index sum is at most 2.
    EXPECT_EQ(10, two.GetNumCellMarkedAsInsideOrOutside());
    EXPECT_EQ(KXOUTSIDE, two.GetBlock(1, 1, 0)->side);
    EXPECT_EQ(KXUNKNOWNSIDE, two.GetBlock(1, 1, 1)->side);
}

// Two regions on either side of a wall in cells x = 2, decided separately: the first by the
// mesh's own test, the second by a short ray across the wall to the first, which gives it
// the other side although the mesh's test would answer alike for both.
TEST_F(WallGrid, RangeFillDecidesEachRegionOnce)
{
    Build(true, 2.5);
    const KXSIDE first = shl.CheckInsideSolid(KxVec3(0.5, 0.5, 0.5), nullptr, nullptr, KXFALSE);
    ASSERT_TRUE(KXINSIDE == first || KXOUTSIDE == first);
    const KXSIDE second = (KXINSIDE == first) ? KXOUTSIDE : KXINSIDE;
    ASSERT_EQ(KXOK, ltc.FillUndeterminedBlockRange(shl, 0, 0, 0, 5, 2, 2, nullptr, nullptr));
    for (int z = 0; z < 3; ++z) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x) {
                const KXSIDE expect = x < 2 ? first : (x == 2 ? KXBOUNDARY : second);
                EXPECT_EQ(expect, ltc.GetBlock(x, y, z)->side) << x << " " << y << " " << z;
            }
        }
    }
}

}  // namespace
