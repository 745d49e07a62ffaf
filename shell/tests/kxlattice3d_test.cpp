#include <gtest/gtest.h>

#include <math.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "base/kxvec3i.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxclip.h"
#include "geometry/kxcollisionofpolygon.h"
#include "shell/kxlattice3d.h"

namespace {

typedef std::tuple<int, int, int> Cell;

std::vector<Cell> CellsOf(const KxArray<KxVec3i> &list)
{
    std::vector<Cell> cells;
    for (const KxVec3i &c : list) {
        cells.emplace_back(c.x, c.y, c.z);
    }
    return cells;
}

template <int N>
std::vector<Cell> CellsOf(const KxArray<unsigned int, N> &list)
{
    std::vector<Cell> cells;
    for (long i = 0; i + 2 < list.GetN(); i += 3) {
        cells.emplace_back((int)list[i], (int)list[i + 1], (int)list[i + 2]);
    }
    return cells;
}

bool HasNoRepeat(const std::vector<Cell> &cells)
{
    return std::set<Cell>(cells.begin(), cells.end()).size() == cells.size();
}

// A 10 x 10 x 10 grid of unit cells over (0, 0, 0) - (10, 10, 10).
struct UnitGrid : public ::testing::Test {
    void SetUp() override { ASSERT_EQ(KXOK, grid.Create(10, 10, 10, KxVec3(10, 10, 10), KxVec3(0, 0, 0))); }
    KxLattice3d<int> grid;
};

// A cell that counts the cells alive, to see each made once and ended once.
struct CountedCell {
    CountedCell() { ++alive; }
    ~CountedCell() { --alive; }
    static long alive;
    int value = 5;
};
long CountedCell::alive = 0;

// A grid that hands out what a derived lattice sees of its room.
class GridWithRoom : public KxLattice3d<CountedCell> {
public:
    using KxLattice3d<CountedCell>::CreateWithRoom;
    unsigned char *Room(void) const { return (unsigned char *)room; }
    size_t RoomBytes(void) const { return roomBytes; }
    const CountedCell *Cells(void) const { return blk; }
};

TEST(KxLattice3d, StorageHasOneMoreLayerOnEveryAxis)
{
    KxLattice3d<int> grid;
    EXPECT_EQ(KXTRUE, grid.IsEmpty());
    EXPECT_EQ(nullptr, grid.GetBlock(0, 0, 0));
    ASSERT_EQ(KXOK, grid.Create(4, 2, 1, KxVec3(4, 1, -1), KxVec3(0, 3, 1)));
    EXPECT_EQ(KxVec3(0, 1, -1).x, grid.GetBoxMin().x);
    EXPECT_EQ(1.0, grid.GetBoxMin().y);
    EXPECT_EQ(-1.0, grid.GetBoxMin().z);
    EXPECT_EQ(4.0, grid.GetBoxMax().x);
    EXPECT_EQ(3.0, grid.GetBoxMax().y);
    EXPECT_EQ(1.0, grid.GetBoxMax().z);
    EXPECT_EQ(1.0, grid.GetBlockSize().x);
    EXPECT_EQ(1.0, grid.GetBlockSize().y);
    EXPECT_EQ(2.0, grid.GetBlockSize().z);
    const int *first = grid.GetBlock(0, 0, 0);
    const int *last = grid.GetBlock(4, 2, 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(29, last - first);  // 5 x 3 x 2 cells, x fastest
    EXPECT_EQ(first + 1 + 5 * (2 + 3 * 1), grid.GetBlock(1, 2, 1));
    const struct {
        long long x, y, z;
    } outside[] = {{5, 0, 0}, {0, 3, 0}, {0, 0, 2}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    for (const auto &c : outside) {
        EXPECT_EQ(nullptr, grid.GetBlock(c.x, c.y, c.z)) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(nullptr, grid.GetEditableBlock(c.x, c.y, c.z)) << c.x << " " << c.y << " " << c.z;
    }
    grid.CleanUp();
    EXPECT_EQ(KXTRUE, grid.IsEmpty());
    EXPECT_EQ(0, grid.GetNumBlockX());
    EXPECT_EQ(0.0, grid.GetBoxMax().x);
}

TEST(KxLattice3d, CreateRefusesBadCountsAndCornersAndKeepsTheOldGrid)
{
    const double inf = INFINITY;
    const struct {
        long long nx, ny, nz;
        KxVec3 corner;
        KxVec3 otherCorner = KxVec3(0, 0, 0);
    } bad[] = {
        {0, 1, 1, KxVec3(1, 1, 1)},
        {1, -3, 1, KxVec3(1, 1, 1)},
        {1, 1, 0x7FFFFFFFLL, KxVec3(1, 1, 1)},
        {0x7FFFFFF0LL, 0x7FFFFFF0LL, 0x7FFFFFF0LL, KxVec3(1, 1, 1)},  // the array size overflows
        {1, 1, 1, KxVec3(inf, 1, 1)},
        {1, 1, 1, KxVec3(1, NAN, 1)},
        {1, 1, 1, KxVec3(1, 1, 1e308), KxVec3(0, 0, -1e308)},  // finite corners, a size that is not
    };
    for (const auto &c : bad) {
        KxLattice3d<int> grid;
        ASSERT_EQ(KXOK, grid.Create(2, 3, 4, KxVec3(0, 0, 0), KxVec3(2, 3, 4)));
        *grid.GetEditableBlock(1, 1, 1) = 7;
        EXPECT_EQ(KXERR, grid.Create(c.nx, c.ny, c.nz, c.otherCorner, c.corner)) << c.nx << " " << c.ny << " " << c.nz;
        EXPECT_EQ(2, grid.GetNumBlockX());
        EXPECT_EQ(4, grid.GetNumBlockZ());
        EXPECT_EQ(7, *grid.GetBlock(1, 1, 1));
    }
}

// The room lies after the last cell, 16-byte aligned, and holds every byte asked for; every
// cell is made once and ended once, by CleanUp, by a new grid over the old one and by the
// destructor, and the room goes with its cells.
TEST(KxLattice3d, RoomAfterTheCellsGoesWithThem)
{
    const struct {
        long long nx, ny, nz;
        size_t room;
    } cases[] = {{1, 1, 1, 0}, {1, 1, 1, 1}, {2, 3, 4, 17}, {3, 1, 2, 4096}, {9, 8, 7, 100000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        const long nCell = (long)((c.nx + 1) * (c.ny + 1) * (c.nz + 1));
        {
            GridWithRoom grid;
            ASSERT_EQ(KXOK, grid.CreateWithRoom(c.nx, c.ny, c.nz, KxVec3(0, 0, 0), KxVec3(1, 2, 3), c.room));
            EXPECT_EQ(nCell, CountedCell::alive);
            EXPECT_EQ(5, grid.GetBlock(c.nx, c.ny, c.nz)->value);
            EXPECT_EQ(c.room, grid.RoomBytes());
            ASSERT_EQ(c.room == 0, grid.Room() == nullptr);
            if (0 < c.room) {
                const unsigned char *end = (const unsigned char *)(grid.Cells() + nCell);
                EXPECT_EQ(0u, (uintptr_t)grid.Room() % 16);
                EXPECT_LE(end, grid.Room());
                EXPECT_GT(end + 16, grid.Room());
                memset(grid.Room(), 0xA5, c.room);  // the sanitizer's bounds check sees every byte
            }
            ASSERT_EQ(KXOK, grid.CreateWithRoom(2, 2, 2, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 0));
            EXPECT_EQ(27, CountedCell::alive);
            EXPECT_EQ(nullptr, grid.Room());
            EXPECT_EQ(0u, grid.RoomBytes());
            ASSERT_EQ(KXOK, grid.CreateWithRoom(c.nx, c.ny, c.nz, KxVec3(0, 0, 0), KxVec3(1, 2, 3), c.room));
            grid.CleanUp();
            EXPECT_EQ(0, CountedCell::alive);
            EXPECT_EQ(nullptr, grid.Room());
            ASSERT_EQ(KXOK, grid.CreateWithRoom(c.nx, c.ny, c.nz, KxVec3(0, 0, 0), KxVec3(1, 2, 3), c.room));
        }
        EXPECT_EQ(0, CountedCell::alive);
    }
}

// A block that cannot have the room gives the cells without it, and says nothing; one that
// cannot have the cells either is refused, reported, and the old grid keeps its cells and
// room.
TEST(KxLattice3d, RoomThatCannotBeHadLeavesTheCellsOrTheOldGrid)
{
    const size_t cellBytes = 2 * 2 * 7 * sizeof(CountedCell), room = 1008;  // a 1 x 1 x 6 grid: 112 bytes, a multiple of 16
    const struct {
        size_t limit;  // the largest allocation that succeeds, 0 any
        KXRESULT result;
        bool room;
    } cases[] = {
        {0, KXOK, true},
        {cellBytes + room, KXOK, true},       // the block with its room fits
        {cellBytes + room - 1, KXOK, false},  // only the cells fit
        {cellBytes, KXOK, false},
        {cellBytes - 1, KXERR, false},  // not even the cells
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        GridWithRoom grid;
        ASSERT_EQ(KXOK, grid.CreateWithRoom(1, 1, 1, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 64));
        unsigned char *oldRoom = grid.Room();
        KxRecordingOutput recorded;
        kxLargestAllocation = c.limit;
        const KXRESULT res = grid.CreateWithRoom(1, 1, 6, KxVec3(0, 0, 0), KxVec3(1, 1, 1), room);
        kxLargestAllocation = 0;
        EXPECT_EQ(c.result, res);
        EXPECT_EQ(c.result == KXOK ? "" : "KxLattice3d::Create()\n  Low memory warning!!\n", recorded.Text());
        if (c.result == KXOK) {
            EXPECT_EQ(6, grid.GetNumBlockZ());
            EXPECT_EQ(28, CountedCell::alive);
            EXPECT_EQ(c.room, grid.Room() != nullptr);
            EXPECT_EQ(c.room ? room : 0u, grid.RoomBytes());
        } else {
            EXPECT_EQ(1, grid.GetNumBlockZ());
            EXPECT_EQ(8, CountedCell::alive);
            EXPECT_EQ(oldRoom, grid.Room());
            EXPECT_EQ(64u, grid.RoomBytes());
        }
    }
}

// The plain lookup excludes the upper faces; the auto-bound one first pulls every finite
// point to the nearest inner cell.
TEST_F(UnitGrid, PointLookup)
{
    const struct {
        bool autoBound;
        KxVec3 p;
        KXRESULT res;
        int x, y, z;
    } cases[] = {
        {false, KxVec3(0, 0, 0), KXOK, 0, 0, 0},      {false, KxVec3(2.0, 0.5, 9.99), KXOK, 2, 0, 9},  // on the face between cells 1 and 2
        {false, KxVec3(10.0, 5, 5), KXERR, 0, 0, 0},                                                   // on the upper face
        {false, KxVec3(5, -1e-9, 5), KXERR, 0, 0, 0}, {false, KxVec3(5, 5, NAN), KXERR, 0, 0, 0},     {false, KxVec3(10.0 - 1e-13, 5, 5), KXOK, 9, 5, 5},
        {true, KxVec3(10.0, 5, 5), KXOK, 9, 5, 5},    {true, KxVec3(-100, 100, 3.5), KXOK, 0, 9, 3},  {true, KxVec3(INFINITY, -INFINITY, 0), KXOK, 9, 0, 0},
        {true, KxVec3(NAN, 1, 1), KXERR, 0, 0, 0},
    };
    for (const auto &c : cases) {
        int x = -1, y = -1, z = -1;
        const KXRESULT res = c.autoBound ? grid.GetBlockIndexAutoBound(x, y, z, c.p) : grid.GetBlockIndex(x, y, z, c.p);
        EXPECT_EQ(c.res, res) << c.autoBound << " " << c.p.Txt();
        EXPECT_EQ(c.x, x) << c.autoBound << " " << c.p.Txt();
        EXPECT_EQ(c.y, y) << c.autoBound << " " << c.p.Txt();
        EXPECT_EQ(c.z, z) << c.autoBound << " " << c.p.Txt();
    }
}

TEST(KxLattice3d, BoxWithoutExtentGivesNoCellToAPoint)
{
    KxLattice3d<int> thin;
    ASSERT_EQ(KXOK, thin.Create(3, 3, 3, KxVec3(0, 0, 0), KxVec3(3, 3, 0)));  // no extent along z
    int x, y, z;
    EXPECT_EQ(KXERR, thin.GetBlockIndexAutoBound(x, y, z, KxVec3(1, 1, 0)));
    EXPECT_EQ(KXERR, thin.GetBlockIndex(x, y, z, KxVec3(1, 1, 0)));
}

TEST_F(UnitGrid, BlockRangeOfAnyIndex)
{
    KxVec3 mn, mx;
    grid.GetBlockRange(mn, mx, 10, -1, 3);
    EXPECT_EQ(10.0, mn.x);
    EXPECT_EQ(-1.0, mn.y);
    EXPECT_EQ(3.0, mn.z);
    EXPECT_EQ(11.0, mx.x);
    EXPECT_EQ(0.0, mx.y);
    EXPECT_EQ(4.0, mx.z);
}

TEST_F(UnitGrid, SegmentCellsInSweepOrder)
{
    KxArray<unsigned int, 48> list;
    const unsigned int stale[3] = {1, 1, 1};
    list.Add(3, stale);
    EXPECT_EQ(KXOK, grid.MakeIntersectingBlockList(list, KxVec3(-5, -5, 20), KxVec3(20, -5, 20)));
    EXPECT_EQ(0, list.GetN());

    KxArray<KxVec3i> cells;
    // From high x to low x: listed from the low end upwards.
    ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(cells, KxVec3(7.5, 4.5, 4.5), KxVec3(2.5, 4.5, 4.5)));
    const std::vector<Cell> expect = {Cell(2, 4, 4), Cell(3, 4, 4), Cell(4, 4, 4), Cell(5, 4, 4), Cell(6, 4, 4), Cell(7, 4, 4), Cell(8, 4, 4)};
    EXPECT_EQ(expect, CellsOf(cells));  // the last piece reaches one cell past the far end

    // Inside one cell: that cell first, then at most cells of the next slab.
    ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(cells, KxVec3(3.2, 3.2, 3.2), KxVec3(3.3, 3.25, 3.3)));
    ASSERT_LE(1, cells.GetN());
    EXPECT_EQ(Cell(3, 3, 3), CellsOf(cells)[0]);
    for (const Cell &c : CellsOf(cells)) {
        EXPECT_LE(std::get<0>(c), 4);
    }

    // A point: its own cell.
    ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(cells, KxVec3(6.5, 1.5, 8.5), KxVec3(6.5, 1.5, 8.5)));
    EXPECT_EQ(std::vector<Cell>{Cell(6, 1, 8)}, CellsOf(cells));

    // Clipped to the box first.
    ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(cells, KxVec3(5.5, 5.5, -30), KxVec3(5.5, 5.5, 1.5)));
    EXPECT_EQ((std::vector<Cell>{Cell(5, 5, 0), Cell(5, 5, 1), Cell(5, 5, 2)}), CellsOf(cells));
}

// Every cell whose (slightly shrunk) box the segment enters is listed, and none twice.
TEST_F(UnitGrid, SegmentCellsMissNoCellTheSegmentEnters)
{
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> coord(-3.0, 13.0);
    for (int trial = 0; trial < 300; ++trial) {
        const KxVec3 p1(coord(rng), coord(rng), coord(rng)), p2(coord(rng), coord(rng), coord(rng));
        KxArray<unsigned int, 64> list;
        ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(list, p1, p2));
        const std::vector<Cell> cells = CellsOf(list);
        EXPECT_TRUE(HasNoRepeat(cells)) << p1.Txt() << " " << p2.Txt();
        const std::set<Cell> listed(cells.begin(), cells.end());
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                for (int z = 0; z < 10; ++z) {
                    const KxVec3 shrink(1e-6, 1e-6, 1e-6);
                    KxVec3 c1, c2;
                    if (KxClipLineSeg3(c1, c2, p1, p2, KxVec3(x, y, z) + shrink, KxVec3(x + 1, y + 1, z + 1) - shrink) == KXOK) {
                        EXPECT_EQ(1u, listed.count(Cell(x, y, z))) << x << " " << y << " " << z << " of " << p1.Txt() << " " << p2.Txt();
                    }
                }
            }
        }
    }
}

// The sweep of a segment inside the box as written out plainly: each piece one cell long on
// the dominant axis, the cells of both its corners found apart, the cells of its box that
// the previous piece's box did not hold.
std::vector<Cell> ReferenceSweep(const KxLattice3d<int> &grid, const KxVec3 &p1, const KxVec3 &p2)
{
    std::vector<Cell> cells;
    KxVec3 v = p2 - p1;
    const int d = (fabs(v.x) > fabs(v.y) && fabs(v.x) > fabs(v.z)) ? 0 : (fabs(v.y) > fabs(v.z) ? 1 : 2);
    int lo[3], hi[3];
    if (grid.GetBlockIndexAutoBound(lo[0], lo[1], lo[2], KxComponentwiseMin(p1, p2)) != KXOK ||
        grid.GetBlockIndexAutoBound(hi[0], hi[1], hi[2], KxComponentwiseMax(p1, p2)) != KXOK) {
        return cells;
    }
    if (v[d] == 0.0) {
        cells.emplace_back(lo[0], lo[1], lo[2]);
        return cells;
    }
    v /= v[d];
    const double step = grid.GetBlockSize()[d];
    const KxVec3 s = (p2[d] > p1[d]) ? p1 : p2;
    int prevLo[3] = {0, 0, 0}, prevHi[3] = {-1, -1, -1};
    for (int k = 0; k <= hi[d] - lo[d]; ++k) {
        const KxVec3 a = s + v * ((double)k * step), b = s + v * ((double)(k + 1) * step);
        int pl[3], ph[3];
        grid.GetBlockIndexAutoBound(pl[0], pl[1], pl[2], KxComponentwiseMin(a, b));
        grid.GetBlockIndexAutoBound(ph[0], ph[1], ph[2], KxComponentwiseMax(a, b));
        for (int x = pl[0]; x <= ph[0]; ++x) {
            for (int y = pl[1]; y <= ph[1]; ++y) {
                for (int z = pl[2]; z <= ph[2]; ++z) {
                    if (!(prevLo[0] <= x && x <= prevHi[0] && prevLo[1] <= y && y <= prevHi[1] && prevLo[2] <= z && z <= prevHi[2])) {
                        cells.emplace_back(x, y, z);
                    }
                }
            }
        }
        std::copy(pl, pl + 3, prevLo);
        std::copy(ph, ph + 3, prevHi);
    }
    return cells;
}

std::vector<Cell> Walk(const KxLattice3d<int> &grid, const KxVec3 &p1, const KxVec3 &p2, bool clip, bool backward)
{
    KxLattice3d<int>::SegmentCellWalker walker(grid, p1, p2, clip, backward);
    std::vector<Cell> cells;
    std::vector<Cell> peeked;  // the cell two ahead, seen before it is taken
    KxVec3i c, ahead;
    for (long n = 0;; ++n) {
        if (walker.Peek(2, ahead)) {
            peeked.emplace_back(ahead.x, ahead.y, ahead.z);
        }
        if (!walker.Next(c)) {
            break;
        }
        cells.emplace_back(c.x, c.y, c.z);
        if (2 <= n) {
            EXPECT_EQ(peeked[n - 2], cells.back());
        }
    }
    EXPECT_FALSE(walker.Failed());
    return cells;
}

// The segment's cells, piece by piece in either order, are the plain sweep's cells, on grids
// whose cells are long, flat or skewed, for segments inside the box, leaving it, of no
// length and along an axis.
TEST(KxLattice3d, SegmentCellWalkerGivesTheSweepBothWays)
{
    struct Case {
        long long n[3];
        KxVec3 mn, mx;
    };
    const Case grids[] = {
        {{10, 10, 10}, KxVec3(0, 0, 0), KxVec3(10, 10, 10)},
        {{7, 3, 12}, KxVec3(-1.5, 2, -0.25), KxVec3(4, 2.6, 9)},
        {{1, 9, 4}, KxVec3(0, 0, 0), KxVec3(0.1, 5, 50)},
        {{13, 13, 1}, KxVec3(-2, -2, -0.01), KxVec3(2, 2, 0.01)},
    };
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<double> unit(-0.2, 1.2);
    int nLong = 0;
    for (const Case &g : grids) {
        KxLattice3d<int> grid;
        ASSERT_EQ(KXOK, grid.Create(g.n[0], g.n[1], g.n[2], g.mn, g.mx));
        const KxVec3 ext = g.mx - g.mn;
        const auto point = [&]() { return KxVec3(g.mn.x + unit(rng) * ext.x, g.mn.y + unit(rng) * ext.y, g.mn.z + unit(rng) * ext.z); };
        for (int trial = 0; trial < 120; ++trial) {
            KxVec3 p1 = point(), p2 = point();
            if (trial % 10 == 0) {
                p2 = p1;
            } else if (trial % 10 == 1) {
                p2 = p1;
                p2[trial % 3] += ext[trial % 3] * 0.7;
            }
            KxArray<KxVec3i> list;
            ASSERT_EQ(KXOK, grid.MakeIntersectingBlockList(list, p1, p2));
            const std::vector<Cell> cells = CellsOf(list);
            KxVec3 c1 = p1, c2 = p2;
            const bool inside = KxCheckInsideBoundingBox3(p1, g.mn, g.mx) == KXTRUE && KxCheckInsideBoundingBox3(p2, g.mn, g.mx) == KXTRUE;
            if (inside || KxClipLineSeg3(c1, c2, p1, p2, g.mn, g.mx) == KXOK) {
                EXPECT_EQ(ReferenceSweep(grid, c1, c2), cells) << p1.Txt() << " " << p2.Txt();
            } else {
                EXPECT_TRUE(cells.empty());
            }
            EXPECT_EQ(cells, Walk(grid, p1, p2, true, false));
            const std::vector<Cell> reversed(cells.rbegin(), cells.rend());
            EXPECT_EQ(reversed, Walk(grid, p1, p2, true, true)) << p1.Txt() << " " << p2.Txt();
            if (inside) {
                EXPECT_EQ(reversed, Walk(grid, p1, p2, false, true));
            }
            nLong += (10 < cells.size() ? 1 : 0);
        }
    }
    EXPECT_LT(60, nLong);  // many segments cross several pieces
}

// A box thinner than the tolerance gives no cell to a point beyond it: the walk says so.
TEST(KxLattice3d, SegmentCellWalkerTellsWhenAPointGetsNoCell)
{
    KxLattice3d<int> grid;
    ASSERT_EQ(KXOK, grid.Create(4, 4, 1, KxVec3(0, 0, 0), KxVec3(4, 4, 1e-9)));
    KxArray<KxVec3i> list;
    EXPECT_EQ(KXERR, grid.MakeIntersectingBlockListAfterClipping(list, KxVec3(0.5, 0.5, 0.5), KxVec3(3.5, 2.5, 0.5)));
    for (const bool backward : {false, true}) {
        KxLattice3d<int>::SegmentCellWalker walker(grid, KxVec3(0.5, 0.5, 0.5), KxVec3(3.5, 2.5, 0.5), false, backward);
        KxVec3i c;
        EXPECT_FALSE(walker.Next(c));
        EXPECT_TRUE(walker.Failed());
    }
}

TEST_F(UnitGrid, PlaneCellsOfAnIndexRange)
{
    KxArray<unsigned int, 64> list;
    // x = 3.5 crosses one cell per (y, z) column; x = 4 lies on a cell face and touches two.
    const struct {
        double x;
        int x0, x1;
    } cases[] = {{3.5, 3, 3}, {4.0, 3, 4}};
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, grid.MakeIntersectingBlockListPlane(list, 0, 5, 2, 9, 3, 4, KxPlane(KxVec3(c.x, 0, 0), KxVec3(1, 0, 0))));
        std::set<Cell> expect;
        for (int y = 3; y <= 5; ++y) {
            for (int z = 2; z <= 4; ++z) {
                for (int x = c.x0; x <= c.x1; ++x) {
                    expect.insert(Cell(x, y, z));
                }
            }
        }
        const std::vector<Cell> got = CellsOf(list);
        EXPECT_TRUE(HasNoRepeat(got));
        EXPECT_EQ(expect, std::set<Cell>(got.begin(), got.end())) << c.x;
    }
    EXPECT_EQ(KXERR, grid.MakeIntersectingBlockListPlane(list, 0, 0, 0, 9, 9, 9, KxPlane()));  // no normal
    EXPECT_EQ(KXERR, grid.MakeIntersectingBlockListPlane(list, -2147483647, 0, -2147483647, 2147483647, 0, 2147483647,
                                                         KxPlane(KxVec3(0, 0, 0), KxVec3(0, 1, 0))));  // no table that big
    EXPECT_EQ(0, list.GetN());
}

// The exact cell list of a polygon equals the brute-force set of cells whose box it meets.
TEST_F(UnitGrid, PolygonCellsEqualTheCellsItReallyCrosses)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(0.5, 9.5);
    for (int trial = 0; trial < 40; ++trial) {
        KxVec3 p[4];
        for (KxVec3 &q : p) {
            q.Set(coord(rng), coord(rng), coord(rng));
        }
        p[3] = p[0] + (p[2] - p[1]);  // a parallelogram: planar with four points
        const long n = 3 + (trial % 2);
        KxArray<KxVec3i> list;
        ASSERT_EQ(KXOK, grid.MakeIntersectingBlockListPolygon(list, n, p));
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(n, p);
        std::set<Cell> expect;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                for (int z = 0; z < 10; ++z) {
                    if (coll.CheckIntersectionBetweenPolygon1AndBlock(KxVec3(x, y, z), KxVec3(x + 1, y + 1, z + 1)) == KXTRUE) {
                        expect.insert(Cell(x, y, z));
                    }
                }
            }
        }
        const std::vector<Cell> got = CellsOf(list);
        EXPECT_TRUE(HasNoRepeat(got));
        EXPECT_EQ(expect, std::set<Cell>(got.begin(), got.end())) << "trial " << trial;
    }
}

TEST_F(UnitGrid, CollinearPolygonHasEdgeCandidatesButNoCells)
{
    const KxVec3 p[3] = {KxVec3(1.5, 1.5, 1.5), KxVec3(3.5, 1.5, 1.5), KxVec3(2.5, 1.5, 1.5)};
    KxArray<unsigned int, 64> candidate;
    EXPECT_EQ(KXERR, grid.MakePotentiallyIntersectingBlockListPolygon(candidate, 3, p));
    const std::vector<Cell> got = CellsOf(candidate);
    EXPECT_TRUE(HasNoRepeat(got));
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(1, std::count(got.begin(), got.end(), Cell(x, 1, 1))) << x;
    }
    KxArray<KxVec3i> list;
    list.AppendItem(KxVec3i(1, 1, 1));
    EXPECT_EQ(KXERR, grid.MakeIntersectingBlockListPolygon(list, 3, p));
    EXPECT_EQ(0, list.GetN());
    EXPECT_EQ(KXERR, grid.MakeIntersectingBlockListPolygon(list, 0, p));
}

}  // namespace
