/*
 * Checks the lattice that files a shell's vertices and polygons in a grid of box cells, and the
 * array that keeps copies in borrowed room until it outgrows it. The lattice tests follow its
 * order of use: a domain is set first, which fixes the box and the cell counts, then vertices and
 * polygons are added, then cells and polygon records are read back. Expected counts are worked out
 * by hand from the box and the cell budget. Reports that the code prints are caught by a recorder,
 * either to be compared or to keep them out of the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

void ExpectCounts(const KxShellLattice &ltc, long long nx, long long ny, long long nz)
{
    EXPECT_EQ(nx, ltc.GetNumBlockX());
    EXPECT_EQ(ny, ltc.GetNumBlockY());
    EXPECT_EQ(nz, ltc.GetNumBlockZ());
}

// Item type for the array tests: id shows which items are there and in what order, where shows
// that the rest of an item moves along with it.
struct Copy {
    double where;
    int id;
};

// The ids of the array's items, in order.
std::vector<int> IdsOf(const KxShellLatticeCopyArray<Copy> &copies)
{
    std::vector<int> ids;
    for (long i = 0; i < copies.GetN(); ++i) {
        ids.push_back(copies[i].id);
    }
    return ids;
}

}  // namespace

// The copies fill the room they are given in place and, past it, move to storage of their
// own in order; Reserve takes exactly what is asked for when more than the storage holds. A
// room too small for one copy, or none, is no storage.
TEST(KxShellLatticeCopyArray, CopiesFillTheRoomThenMoveOut)
{
    // Room for three copies and five bytes more, which must not count as a fourth. The alignment
    // lets the bytes hold the double in Copy.
    alignas(16) unsigned char room[3 * sizeof(Copy) + 5];
    const struct {
        void *room;
        size_t bytes;
        long roomHolds;
    } cases[] = {{room, sizeof room, 3}, {room, sizeof(Copy) - 1, 0}, {nullptr, sizeof room, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.roomHolds);
        KxShellLatticeCopyArray<Copy> copies;
        copies.UseRoom(c.room, c.bytes);
        EXPECT_EQ(c.roomHolds, copies.GetCapacity());
        std::vector<int> want;
        for (int i = 0; i < 9; ++i) {
            ASSERT_EQ(KXOK, copies.AppendItem(Copy{0.5 * i, 10 + i}));
            want.push_back(10 + i);
            // With room for 3, items 0 to 2 stay in the room and the append of i = 3 moves all of
            // them out. With room for 0, the first append already needs storage of the array's
            // own.
            const bool inRoom = (i < c.roomHolds);
            EXPECT_EQ(!inRoom, copies.OwnsStorage()) << i;
            EXPECT_EQ(inRoom, (const void *)&copies[0] == (const void *)room) << i;
            EXPECT_EQ(want, IdsOf(copies)) << i;
        }
        // Item 4 was made with 0.5 × 4 = 2.0; the ids alone would not show a damaged double.
        EXPECT_EQ(2.0, copies[4].where);
        ASSERT_EQ(KXOK, copies.Reserve(copies.GetCapacity()));
        // Nine copies are held by now, so Reserve(5) has nothing to do and the address must not
        // change. Reserve(40) then has to grow, and to exactly 40.
        const Copy *before = &copies[0];
        ASSERT_EQ(KXOK, copies.Reserve(5));
        EXPECT_EQ(before, &copies[0]) << "storage that holds the count stays";
        ASSERT_EQ(KXOK, copies.Reserve(40));
        EXPECT_EQ(40, copies.GetCapacity());
        EXPECT_EQ(want, IdsOf(copies));
        // CleanUp lets go of the borrowed room as well as of owned storage, hence a capacity of 0
        // in every case.
        copies.CleanUp();
        EXPECT_EQ(0, copies.GetN());
        EXPECT_EQ(0, copies.GetCapacity());
        EXPECT_FALSE(copies.OwnsStorage());
    }
}

// A copy that finds no room to grow into is refused and reported; the copies stay where and
// as they were, and the next append, with storage to spare, moves them out.
TEST(KxShellLatticeCopyArray, FailedGrowthKeepsTheCopies)
{
    alignas(16) unsigned char room[2 * sizeof(Copy)];
    KxShellLatticeCopyArray<Copy> copies;
    copies.UseRoom(room, sizeof room);
    ASSERT_EQ(KXOK, copies.AppendItem(Copy{1.0, 1}));
    ASSERT_EQ(KXOK, copies.AppendItem(Copy{2.0, 2}));
    {
        KxRecordingOutput recorded;
        // At 0 both calls below fail to get storage. The results are kept and checked only after
        // the setting is back at -1, so that no check runs while allocations fail.
        kxAllocationsBeforeFailure = 0;
        const KXRESULT appended = copies.AppendItem(Copy{3.0, 3});
        const KXRESULT reserved = copies.Reserve(8);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXERR, appended);
        EXPECT_EQ(KXERR, reserved);
        // One report for each of the two refused calls.
        EXPECT_EQ(2, KxCountOccurrences(recorded.Text(), "Low memory warning"));
    }
    EXPECT_EQ(std::vector<int>({1, 2}), IdsOf(copies));
    // Neither refused call has moved the copies or changed the capacity, so the array still uses
    // the room and can grow later.
    EXPECT_EQ((const void *)room, (const void *)&copies[0]);
    EXPECT_EQ(2, copies.GetCapacity());
    ASSERT_EQ(KXOK, copies.AppendItem(Copy{3.0, 3}));
    EXPECT_TRUE(copies.OwnsStorage());
    EXPECT_EQ(std::vector<int>({1, 2, 3}), IdsOf(copies));
}

TEST(KxShellLattice, PrepareLatticeOverACubeByTheCubeRootRule)
{
    KxShell shl;
    KxMakeTestCube(shl, -5.0, 5.0);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.PrepareLattice(shl, 1000));
    EXPECT_EQ(&shl, ltc.GetShell());
    // The cube root of 1000 wished cells gives 10 per axis. The box reaches 0.2 beyond the cube on
    // either side, so a cell measures 10.4 / 10 = 1.04.
    ExpectCounts(ltc, 10, 10, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(-5.2, ltc.GetBoxMin()[i], 1e-12);
        EXPECT_NEAR(5.2, ltc.GetBoxMax()[i], 1e-12);
        EXPECT_NEAR(1.04, ltc.GetBlockSize()[i], 1e-12);
    }
}

// Flat or empty boxes, wishes of no cell and a hash size of 0 all give a defined grid or
// KXERR, never a count from a division by zero.
TEST(KxShellLattice, DegenerateDomainsGiveOneCellOrAnError)
{
    KxShell flat;
    KxMakeTestGrid(flat, 3, 2);
    KxShell empty;
    // Each case is run through two ways of setting the domain. For the flat mesh, the volume check
    // takes zero volume as one cell. Without it, the edge is about 0.0775, and 3 / 0.0775 = 38.7
    // and 2 / 0.0775 = 25.8 are cut to 38 and 25, which makes 950 cells of the 1000 wished.
    const struct {
        const char *what;
        const KxShell *shl;
        long long nCell;
        KXRESULT res;
        long long n;         // cells per axis when made with the volume check
        long long flatN[3];  // cells per axis without it
    } cases[] = {
        {"flat mesh", &flat, 1000, KXOK, 1, {38, 25, 1}},  // the 3 x 2 face shares the budget: edge (6 / 1000)^(1/2)
        {"no cell wished", &flat, 0, KXOK, 1, {1, 1, 1}},
        {"negative wish", &flat, -8, KXOK, 1, {1, 1, 1}},
        {"empty mesh", &empty, 1000, KXERR, 0, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        KxShellLattice ltc(0);
        EXPECT_EQ(c.res, ltc.PrepareLattice(*c.shl, c.nCell)) << c.what;
        ExpectCounts(ltc, c.n, c.n, c.n);
        KxShellLattice other(1);
        EXPECT_EQ(c.res, other.BeginSetDomain(*c.shl, c.nCell, 0.0)) << c.what;  // no volume check: the box is flat
        ExpectCounts(other, c.flatN[0], c.flatN[1], c.flatN[2]);
    }
    KxShellLattice ltc(4);
    // An empty mesh has no extent to take a box from, so this call fails. The next two succeed
    // with the same mesh because the box is passed in.
    EXPECT_EQ(KXERR, ltc.PrepareLattice(empty, 2, 2, 2));
    EXPECT_EQ(KXOK, ltc.PrepareLattice(empty, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 2, 2, 2));
    EXPECT_EQ(KXOK, ltc.PrepareLattice(empty, KxVec3(0, 0, 0), KxVec3(0, 0, 0), 27));  // zero volume: 1, 1, 1
    ExpectCounts(ltc, 1, 1, 1);
    // Here the 0 is a count for one axis and the call is refused, whereas a wished total of 0
    // above gives one cell.
    EXPECT_EQ(KXERR, ltc.PrepareLattice(flat, 0, 4, 4));
}

// Whatever the box's shape, the counts' product stays within the budget, an axis shorter
// than the shared cell edge gets one cell and every other axis gets its share.
TEST(KxShellLattice, CubeRootCountsKeepTheProductWithinTheBudget)
{
    // An infinite extent gets one cell, like a negative one. The other two axes share the budget:
    // the edge is (2 × 2 / 100)^(1/2) = 0.2, and 2 / 0.2 = 10 cells.
    const double inf = HUGE_VAL;
    // An axis that drops out changes the edge for the rest, so the rule has to be applied again.
    // For (1, 8, 1e4) and 1000 cells the edge is first (8e4 / 1000)^(1/3) = 4.3, so x gets one
    // cell. Over y and z it is (8e4 / 1000)^(1/2) = 8.9, so y gets one too. For z alone it is 1e4
    // / 1000 = 10, which gives 1000 cells.
    const struct {
        const char *what;
        KxVec3 ext;
        long long nCell;
        long long cnt[3];
    } cases[] = {
        {"cube", KxVec3(10, 10, 10), 1000, {10, 10, 10}},
        {"brick", KxVec3(4.5, 2.2, 1.1), 1000, {20, 9, 4}},
        {"thin slab", KxVec3(1000, 1000, 0.001), 1000, {31, 31, 1}},
        {"slab thin on y", KxVec3(300, 1e-6, 1200), 400, {10, 1, 40}},
        {"needle", KxVec3(1e6, 1, 1), 1000, {1000, 1, 1}},
        {"needle to 3e11 m", KxVec3(3e11, 100, 100), 1024, {1024, 1, 1}},
        {"needle along z, thin on y once x is", KxVec3(1, 8, 1e4), 1000, {1, 1, 1000}},
        {"flat, zero on z", KxVec3(10, 10, 0), 1000, {31, 31, 1}},
        {"zero on two axes", KxVec3(0, 5, 0), 1000, {1, 1000, 1}},
        {"zero on every axis", KxVec3(0, 0, 0), 1000, {1, 1, 1}},
        {"negative extent", KxVec3(-5, 5, 5), 100, {1, 10, 10}},
        {"extent not finite", KxVec3(inf, 2, 2), 100, {1, 10, 10}},
        {"extents beyond a double's product", KxVec3(1e200, 1e200, 1e200), 1500, {11, 11, 11}},
        {"extents below a double's product", KxVec3(1e-200, 1e-200, 1e-200), 1500, {11, 11, 11}},
        {"budget of one cell", KxVec3(10, 10, 10), 1, {1, 1, 1}},
        {"no budget", KxVec3(10, 10, 10), 0, {1, 1, 1}},
    };
    for (const auto &c : cases) {
        long long cnt[3] = {0, 0, 0};
        KxShellLattice::CubeRootCounts(cnt, c.ext, c.nCell, KXFALSE, KXFALSE);
        EXPECT_EQ(std::vector<long long>(c.cnt, c.cnt + 3), std::vector<long long>(cnt, cnt + 3)) << c.what;
        // A budget of 0 still yields one cell, so the bound is never below 1.
        EXPECT_LE(cnt[0] * cnt[1] * cnt[2], std::max(1LL, c.nCell)) << c.what;

        long long beyond[3] = {0, 0, 0};
        KxShellLattice::CubeRootCounts(beyond, c.ext, c.nCell, KXFALSE, KXTRUE);
        for (int i = 0; i < 3; ++i) {
            // The last flag adds a cell to each axis that is divided and leaves an axis of one
            // cell alone: 31, 31, 1 becomes 32, 32, 1. That product is 1024, so the budget of 1000
            // binds only the counts without the extra cell.
            EXPECT_EQ(cnt[i] + (c.cnt[i] > 1 ? 1 : 0), beyond[i]) << c.what << ", axis " << i << " with a cell beyond";
        }
    }
    // The same flat box gave 31, 31, 1 above, where the volume check was off.
    long long cnt[3] = {0, 0, 0};
    KxShellLattice::CubeRootCounts(cnt, KxVec3(10, 10, 0), 1000, KXTRUE, KXFALSE);
    EXPECT_EQ(std::vector<long long>({1, 1, 1}), std::vector<long long>(cnt, cnt + 3)) << "the volume check takes a flat box as one cell";
}

TEST(KxShellLattice, BeginSetDomainMarksTheOuterLayerBoundary)
{
    KxShell shl;
    KxMakeTestCube(shl, 0.0, 4.0);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(4, 2, 2), 4, 2, 2));
    // The loops run up to and including the cell counts, because the grid holds one more layer at
    // the upper end of each axis. That makes 5 × 3 × 3 = 45 elements, of which 4 × 2 × 2 = 16 are
    // real cells, still unknown, and 29 are boundary.
    long long unknown = 0, boundary = 0;
    for (int z = 0; z <= 2; ++z) {
        for (int y = 0; y <= 2; ++y) {
            for (int x = 0; x <= 4; ++x) {
                const KXSIDE side = ltc.GetBlock(x, y, z)->side;
                unknown += (KXUNKNOWNSIDE == side) ? 1 : 0;
                boundary += (KXBOUNDARY == side) ? 1 : 0;
                EXPECT_EQ(x < 4 && y < 2 && z < 2, KXUNKNOWNSIDE == side) << x << " " << y << " " << z;
                EXPECT_EQ(0, ltc.GetBlock(x, y, z)->plgList.GetN());
            }
        }
    }
    EXPECT_EQ(16, unknown);
    EXPECT_EQ(45 - 16, boundary);
    EXPECT_EQ(KXTRUE, ltc.IsFlatX());
    EXPECT_EQ(0, ltc.GetNumCellMarkedAsInsideOrOutside());
}

TEST(KxShellLattice, AddVertexFilesTheVertexInTheCellOfItsPosition)
{
    KxShell shl;
    const KxShellVertexHandle inner = shl.AddVertexH(KxVec3(1.5, 0.5, 0.5));
    // The cells are 1 wide and include their lower face but not their upper one, so x = 2.0 would
    // belong to cell 2 of a grid that ends at cell 1.
    const KxShellVertexHandle onMax = shl.AddVertexH(KxVec3(2.0, 0.5, 0.5));
    const KxShellVertexHandle gone = shl.AddVertexH(KxVec3(0.5, 0.5, 0.5));
    // The handle outlives its vertex, so that AddVertex can be given one that no longer leads to a
    // position.
    shl.DeleteVertex(gone);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(2, 1, 1), 2, 1, 1));
    EXPECT_EQ(KXOK, ltc.AddVertex(inner));
    EXPECT_EQ(KXOK, ltc.AddVertex(inner));   // no check for a repeat
    EXPECT_EQ(KXERR, ltc.AddVertex(onMax));  // the upper face is outside the grid
    EXPECT_EQ(KXERR, ltc.AddVertex(gone));
    const KxShellLatticeElem *cell = ltc.GetBlock(1, 0, 0);
    // The refused vertices left no trace: this cell holds the same handle twice and the other cell
    // none.
    ASSERT_EQ(2, cell->vtxList.GetN());
    EXPECT_EQ(inner, cell->vtxList[0]);
    EXPECT_EQ(inner, cell->vtxList[1]);
    EXPECT_EQ(0, ltc.GetBlock(0, 0, 0)->vtxList.GetN());
}

TEST(KxShellLattice, PolygonRecordsNameEachCellAndThePlaceThere)
{
    KxShell shl;
    const KxShellVertexHandle v[4] = {shl.AddVertexH(KxVec3(0.2, 0.5, 0.5)), shl.AddVertexH(KxVec3(2.8, 0.5, 0.5)), shl.AddVertexH(KxVec3(2.8, 0.5, 0.7)),
                                      shl.AddVertexH(KxVec3(0.2, 0.5, 0.7))};
    const KxShellVertexHandle w[3] = {shl.AddVertexH(KxVec3(2.5, 0.1, 0.1)), shl.AddVertexH(KxVec3(2.9, 0.1, 0.1)), shl.AddVertexH(KxVec3(2.9, 0.9, 0.9))};
    const KxShellPolygonHandle small = shl.AddPolygonH(3, w);  // in cell 2 only
    const KxShellPolygonHandle strip = shl.AddPolygonH(4, v);  // across cells 0, 1 and 2
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(3, 1, 1), 3, 1, 1));
    // Added before the strip, so that small takes place 0 in cell 2 and the strip's record there
    // has to name place 1.
    EXPECT_EQ(KXOK, ltc.AddPolygon(small));
    EXPECT_EQ(KXOK, ltc.AddPolygon(strip));
    KxArray<KxShellLattice::CellRecord, 4> rec;
    ASSERT_EQ(KXOK, ltc.GetCellListFromPolygon(rec, strip));
    ASSERT_EQ(3, rec.GetN());
    // Each row is x, y, z of the cell and then the polygon's index in that cell's plgList.
    const int expect[3][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(expect[i][k], rec[i][k]) << i << " " << k;
        }
    }
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(KXBOUNDARY, ltc.GetBlock(x, 0, 0)->side) << x;
        EXPECT_EQ(strip, ltc.GetBlock(x, 0, 0)->plgList[rec[x][3]]) << x;
    }
    KxShellPolygonHandle none;
    EXPECT_EQ(KXERR, ltc.GetCellListFromPolygon(rec, none));
    // A failed lookup also empties the list, which held three records before.
    EXPECT_EQ(0, rec.GetN());

    ltc.DisablePolygonToCellHashTable();
    EXPECT_EQ(KXFALSE, ltc.IsPolygonToCellTableEnabled());
    EXPECT_EQ(KXERR, ltc.GetCellListFromPolygon(rec, strip));
    // Setting the domain again starts from empty cells but does not turn the table back on. The
    // strip is then filed in its cells as before, once in cell 1, and only the way back from
    // polygon to cells is gone.
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(3, 1, 1), 3, 1, 1));
    ltc.AddPolygon(strip);
    EXPECT_EQ(1, ltc.GetBlock(1, 0, 0)->plgList.GetN());
    EXPECT_EQ(KXERR, ltc.GetCellListFromPolygon(rec, strip));
}

TEST(KxShellLattice, PolygonWithoutCellRangeIsLeftOut)
{
    KxShell shl;
    KxTestCube cube = KxMakeTestCube(shl, 0.0, 1.0);
    KxShellLattice ltc(16);
    KxShellPolygonHandle none;
    // Without a grid, and below for a null handle, AddPolygon leaves the polygon out and still
    // returns KXOK, so its result does not tell whether anything was filed. PreparePolygon does
    // report the null handle.
    EXPECT_EQ(KXOK, ltc.AddPolygon(cube.plg[0]));  // no grid yet: nothing happens
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 2, 2, 2));
    EXPECT_EQ(KXOK, ltc.AddPolygon(none));
    KxArray<KxVec3, 16> points;
    int x0, y0, z0, x1, y1, z1;
    EXPECT_EQ(KXERR, ltc.PreparePolygon(points, x0, y0, z0, x1, y1, z1, none, 0.0));
    // With cells of 0.5, x = 1 would fall in cell 2, and the range is pulled back to the last
    // cell, 1. AddVertex refuses a position on that same upper face. On y and z the face spans
    // both cells, 0 to 1.
    ASSERT_EQ(KXOK, ltc.PreparePolygon(points, x0, y0, z0, x1, y1, z1, cube.plg[5], 0.0));  // x = 1, clamped inside
    EXPECT_EQ(4, points.GetN());
    EXPECT_EQ(1, x0);
    EXPECT_EQ(1, x1);
    EXPECT_EQ(0, y0);
    EXPECT_EQ(1, z1);
}

// A polygon whose corners give no normal gets no copy, whichever way it is registered: the
// queries read it from the mesh. A sliver whose last cross product is exactly as long as the
// tolerance once passed that product on as its normal. A polygon with a normal keeps a copy.
TEST(KxShellLattice, PolygonWithoutANormalGetsNoCopy)
{
    // The last cross product is 2 × apex long, from a base of 2 and a height of apex. The case
    // depends on an exact tie, so every digit matters.
    const double apex = 5.0000000001250004e-06;  // the sliver's last cross product is then as long as the tolerance
    KxShell shl;
    auto polygon = [&shl](std::vector<KxVec3> corners) {
        std::vector<KxShellVertexHandle> v;
        for (const KxVec3 &c : corners) {
            v.push_back(shl.AddVertexH(c));
        }
        return shl.AddPolygonH((int)v.size(), v.data());
    };
    const KxShellPolygonHandle sliver = polygon({KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, apex, 0)});
    // The first three corners lie on one line, so the cross product at the second corner is zero
    // and gives no normal either.
    const KxShellPolygonHandle sliverOf4 = polygon({KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(1, apex, 0)});
    const KxShellPolygonHandle triangle = polygon({KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, 0.4, 0)});
    const struct {
        const char *what;
        KxShellPolygonHandle plHd;
        double thickness;  // 0: AddPolygon
        bool copied;
    } cases[] = {
        {"sliver triangle", sliver, 0.0, false}, {"sliver of four corners", sliverOf4, 0.0, false},  {"sliver with a thickness", sliver, 0.1, false},
        {"triangle", triangle, 0.0, true},       {"triangle with a thickness", triangle, 0.1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxShellLattice ltc(16);
        // Three cells of edge 1 from -0.5 put the corners at x = 0, 1 and 2 in the middle of cells
        // 0, 1 and 2. A thickness of 0.1 therefore reaches no further cell, and three records are
        // expected in every case.
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(-0.5, -0.5, -0.5), KxVec3(2.5, 0.5, 0.5), 3, 1, 1));
        KxRecordingOutput recorded;  // keeps the report of a polygon without a normal out of the log
        ASSERT_EQ(KXOK, c.thickness == 0.0 ? ltc.AddPolygon(c.plHd) : ltc.AddPolygonWithThickness(c.plHd, c.thickness));
        KxArray<KxShellLattice::CellRecord, 4> rec;
        ASSERT_EQ(KXOK, ltc.GetCellListFromPolygon(rec, c.plHd));
        ASSERT_EQ(3, rec.GetN()) << "one cell per corner";
        for (const KxShellLattice::CellRecord &r : rec) {
            const KxShellLatticeElem *cell = ltc.GetBlock(r[0], r[1], r[2]);
            // plgSlot runs parallel to plgList, so the slot at r[3] is this polygon's only if the
            // handle there matches. A negative slot means that no copy is kept.
            ASSERT_EQ(c.plHd, cell->plgList[r[3]]);
            EXPECT_EQ(c.copied, 0 <= cell->plgSlot[r[3]]) << "cell " << r[0];
        }
    }
}

TEST(KxShellLattice, PrintWritesOneLetterPerCell)
{
    KxShell shl;
    KxShellLattice ltc(16);
    // The shell has no polygons; a domain with its own box and counts needs none, and the sides
    // are set by hand below.
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(2, 1, 1), 2, 1, 1));
    ltc.GetEditableBlock(0, 0, 0)->side = KXINSIDE;
    ltc.GetEditableBlock(1, 0, 0)->side = KXBOUNDARY;
    KxRecordingOutput recorded;
    ltc.Print();
    // A heading for the layer, then one row of letters along x. The extra boundary layer at the
    // upper ends is not printed.
    EXPECT_EQ("Z=0\nIB\n", recorded.Take());
    ltc.GetEditableBlock(1, 0, 0)->side = KXOUTSIDE;
    // Cell 0 is inside and cell 1 is now outside, and both count; boundary elements do not.
    EXPECT_EQ(2, ltc.GetNumCellMarkedAsInsideOrOutside());
}

TEST(KxShellLattice, CleanUpKeepsTheSettings)
{
    KxShell shl;
    KxMakeTestCube(shl, 0.0, 1.0);
    KxShellLattice ltc(16);
    // Set before the domain, so that the setting has to last through both BeginSetDomain and
    // CleanUp.
    ltc.DisableInsideOutsideInfo();
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(2, 2, 2), 2, 2, 2));
    ltc.AddPolygon(shl.FindNextPolygon(KxShellPolygonHandle()));
    ltc.CleanUp();
    EXPECT_EQ(KXTRUE, ltc.IsEmpty());
    EXPECT_EQ(KXFALSE, ltc.IsInsideOutsideInfoEnabled());
    EXPECT_EQ(&shl, ltc.GetShell());
    KxArray<KxShellLattice::CellRecord, 4> rec;
    // The polygon is still in the mesh, but its cell records went with the grid.
    EXPECT_EQ(KXERR, ltc.GetCellListFromPolygon(rec, shl.FindNextPolygon(KxShellPolygonHandle())));
}
