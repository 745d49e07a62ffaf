/*
 * Checks that a lattice stays right when polygons and vertices are taken out of it and put back
 * after it was built. Most tests build a lattice over a small mesh, edit it, and compare its
 * cells, cell sides or query answers with a second lattice built from the resulting mesh or with
 * values known from the geometry. Edits that also change the mesh follow one order: take the item
 * out of the lattice, change the mesh, register the item again, then repair the sides around the
 * change. The two Expect helpers compare whole lattices, one by cell side and one by what is filed
 * where.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellclearance.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

typedef KxShell::PolygonHandle PlHd;
typedef KxShell::VertexHandle VtHd;

// Counts entries, not distinct handles, so a vertex filed twice in the cell gives 2. The cell
// indices must be valid, since the block is dereferenced unchecked.
int CountInCell(const KxShellLattice &ltc, int x, int y, int z, VtHd vtHd)
{
    int n = 0;
    for (const VtHd h : ltc.GetBlock(x, y, z)->vtxList) {
        n += (h == vtHd ? 1 : 0);
    }
    return n;
}

// Every inner cell has the same side in both lattices, which share box and counts.
void ExpectSameSides(const KxShellLattice &expected, const KxShellLattice &actual, const std::string &what)
{
    ASSERT_EQ(expected.GetNumBlockX(), actual.GetNumBlockX());
    int nDiffer = 0;
    for (int z = 0; z < expected.GetNumBlockZ(); ++z) {
        for (int y = 0; y < expected.GetNumBlockY(); ++y) {
            for (int x = 0; x < expected.GetNumBlockX(); ++x) {
                // The increment sits behind the comparison, so nDiffer counts differing cells
                // alone, and a lattice that is wrong throughout reports its first five cells
                // instead of flooding the log.
                if (expected.GetBlock(x, y, z)->side != actual.GetBlock(x, y, z)->side && ++nDiffer <= 5) {
                    ADD_FAILURE() << what << ": cell " << x << " " << y << " " << z << " is " << actual.GetBlock(x, y, z)->side << ", fresh build "
                                  << expected.GetBlock(x, y, z)->side;
                }
            }
        }
    }
}

TEST(KxShellLatticeEdit, VertexRegisteredTwiceIsRemovedOnceAtATime)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 4, 4, 4));
    const VtHd v = cube.vtx[0];
    int x, y, z;
    KxVec3 pos;
    shell.GetVertexPosition(pos, v);
    // The cell is looked up before the vertex moves, so that the last check still reads the cell
    // in which the vertex was filed.
    ASSERT_EQ(KXOK, lattice.GetBlockIndex(x, y, z, pos));
    // SetDomain has already filed the cube's vertices, so this makes a second entry for v: the
    // count goes to 2, and one DeleteVertex brings it back to 1.
    ASSERT_EQ(KXOK, lattice.AddVertex(v));
    EXPECT_EQ(2, CountInCell(lattice, x, y, z, v));
    EXPECT_EQ(KXOK, lattice.DeleteVertex(v));
    EXPECT_EQ(1, CountInCell(lattice, x, y, z, v));
    // Moved to another cell without being taken out first: not found there, kept where it was.
    ASSERT_EQ(KXOK, shell.ModifyVertexPosition(v, KxVec3(0.5, 0.5, 0.5)));
    EXPECT_EQ(KXERR, lattice.DeleteVertex(v));
    EXPECT_EQ(1, CountInCell(lattice, x, y, z, v));
}

TEST(KxShellLatticeEdit, DeletePolygonKeepsCellsAndTableInStep)
{
    KxShell shell;
    // Two squares sharing every cell of a one-cell-thick grid.
    const PlHd a = KxAddTestLoop(shell, {KxVec3(0, 0, 0.5), KxVec3(2, 0, 0.5), KxVec3(2, 2, 0.5), KxVec3(0, 2, 0.5)});
    const PlHd b = KxAddTestLoop(shell, {KxVec3(0, 0, 0.6), KxVec3(2, 0, 0.6), KxVec3(2, 2, 0.6), KxVec3(0, 2, 0.6)});
    // Both orders matter because the table records each polygon's place in a cell's list. Taking a
    // out first shifts b down, so b's recorded place is one too high; taking b out first leaves
    // a's place as recorded.
    for (const bool earlierFirst : {true, false}) {
        KxShellLattice lattice(64);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 2, 2, 1));
        KxArray<KxShellLattice::CellRecord, 4> cells;
        ASSERT_EQ(KXOK, lattice.GetCellListFromPolygon(cells, b));
        const long nCell = cells.GetN();
        EXPECT_EQ(KXOK, lattice.DeletePolygon(earlierFirst ? a : b)) << "the later one has moved below its recorded place";
        // Each cell still holds the other square, so none has become empty and none is queued for
        // a new side.
        EXPECT_EQ(0, lattice.GetIndeterminantCellList().GetN());
        EXPECT_EQ(KXOK, lattice.DeletePolygon(earlierFirst ? b : a));
        EXPECT_EQ(KXERR, lattice.GetCellListFromPolygon(cells, a));
        EXPECT_EQ(KXERR, lattice.GetCellListFromPolygon(cells, b));
        EXPECT_EQ(nCell, lattice.GetIndeterminantCellList().GetN()) << "each emptied cell once";
        for (const KxVec3i &c : lattice.GetIndeterminantCellList()) {
            // An emptied cell keeps the boundary side it had while it held polygons; it waits in
            // the indeterminant list until a repair gives it a new one.
            EXPECT_EQ(KXBOUNDARY, lattice.GetBlock(c.x, c.y, c.z)->side);
            EXPECT_EQ(0, lattice.GetBlock(c.x, c.y, c.z)->plgList.GetN());
        }
        EXPECT_EQ(KXERR, lattice.DeletePolygon(a)) << "no longer listed";
    }
    KxShellLattice noTable(64);
    // Turned off before the build, so no record of which cells hold a polygon is there to delete
    // by. DeletePolygon must then refuse and leave both squares in the cell's list.
    noTable.DisablePolygonToCellHashTable();
    ASSERT_EQ(KXOK, noTable.SetDomain(shell, 2, 2, 1));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, noTable.DeletePolygon(a));
    std::string out = recorded.Take();
    EXPECT_EQ("KxShellLattice::DeletePolygon is unavailable because\nplgToCellTable is disabled.\n", out);
    EXPECT_EQ(2, noTable.GetBlock(0, 0, 0)->plgList.GetN());
}

TEST(KxShellLatticeEdit, ThicknessZeroRegistersAsAddPolygonAndAZeroNormalUsesTheVertices)
{
    KxShell shell;
    const PlHd tilted = KxAddTestLoop(shell, {KxVec3(0.1, 0.1, 0.1), KxVec3(3.9, 0.2, 1.9), KxVec3(3.8, 3.9, 3.9), KxVec3(0.2, 3.8, 2.0)});
    // With the stored normal zeroed, the shift for the thickness has to take its direction from
    // the corner positions; otherwise the shifted copies would coincide with the polygon and reach
    // no further cells.
    shell.SetNormalOfPolygon(tilted, KxVec3(0, 0, 0));
    KxShellLattice plain(64), thick(64), shifted(64);
    for (KxShellLattice *ltc : {&plain, &thick, &shifted}) {
        // BeginSetDomain lays out the grid without filing polygons, so each lattice holds just
        // what the test registers. The cells are 4 / 8 = 0.5 wide.
        ASSERT_EQ(KXOK, ltc->BeginSetDomain(shell, KxVec3(0, 0, 0), KxVec3(4, 4, 4), 8, 8, 8));
    }
    plain.AddPolygon(tilted);
    EXPECT_EQ(KXOK, thick.AddPolygonWithThickness(tilted, 0.0));
    // A thickness of 1.0 is two cell widths, enough for the shifted copies to leave the cells of
    // the polygon itself.
    EXPECT_EQ(KXOK, shifted.AddPolygonWithThickness(tilted, 1.0));
    KxArray<KxShellLattice::CellRecord, 4> a, b, c;
    ASSERT_EQ(KXOK, plain.GetCellListFromPolygon(a, tilted));
    ASSERT_EQ(KXOK, thick.GetCellListFromPolygon(b, tilted));
    ASSERT_EQ(KXOK, shifted.GetCellListFromPolygon(c, tilted));
    ASSERT_EQ(a.GetN(), b.GetN());
    for (long i = 0; i < a.GetN(); ++i) {
        // The first three numbers of a record are the cell's x, y and z. Comparing by index also
        // requires both calls to have registered the cells in the same order.
        EXPECT_TRUE(a[i][0] == b[i][0] && a[i][1] == b[i][1] && a[i][2] == b[i][2]) << "record " << i;
    }
    EXPECT_LT(a.GetN() + 20, c.GetN()) << "the shifted copies reach further cells";
}

// A small box inside a large one: deleting the small box from lattice and mesh and then
// repairing leaves the lattice as a fresh build over the edited mesh; adding it back and
// repairing again does too.
TEST(KxShellLatticeEdit, RepairAfterDeletingAndAddingAnswersAsAFreshBuild)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 10.0);
    // On the grid below the cells are one unit wide from -0.5, so 3.3 falls in cell 3 (3.8 rounded
    // down) and 6.7 in cell 7 (7.2 rounded down). Cells 4 to 6 on each axis hold no face of the
    // small box, yet their side must change when it is deleted.
    const KxVec3 lo(3.3, 3.3, 3.3), hi(6.7, 6.7, 6.7);
    KxTestCube inner = KxMakeTestCube(shell, lo.x, hi.x);
    const KxVec3 mn(-0.5, -0.5, -0.5), mx(10.5, 10.5, 10.5);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, mn, mx, 11, 11, 11));
    EXPECT_EQ(KXOUTSIDE, lattice.CheckInsideSolid(KxVec3(5, 5, 5), KXFALSE)) << "inside both boxes";
    for (const PlHd plHd : inner.plg) {
        ASSERT_EQ(KXOK, lattice.DeletePolygon(plHd));
        ASSERT_EQ(KXOK, shell.DeletePolygon(plHd));
    }
    for (const VtHd vtHd : inner.vtx) {
        // The lattice finds a vertex's cell from its position in the mesh, so its entry has to go
        // before the mesh deletes the vertex.
        ASSERT_EQ(KXOK, lattice.DeleteVertex(vtHd));
        ASSERT_EQ(KXOK, shell.DeleteVertex(vtHd));
    }
    EXPECT_LT(0, lattice.GetIndeterminantCellList().GetN());
    // Settles the cells that lost their last polygon and empties the list. Cells that were empty
    // all along are not in that list; the repair below has to correct those.
    EXPECT_EQ(KXOK, lattice.FixIndeterminantCell());
    EXPECT_EQ(0, lattice.GetIndeterminantCellList().GetN());
    // Two opposite corners are enough to span the whole region that the small box could have
    // affected.
    const KxVec3 corners[2] = {lo, hi};
    EXPECT_EQ(KXOK, lattice.RepairLatticeAfterModification(shell, 2, corners));
    {
        KxShellLattice fresh(64);
        ASSERT_EQ(KXOK, fresh.SetDomain(shell, mn, mx, 11, 11, 11));
        ExpectSameSides(fresh, lattice, "after deleting");
    }
    EXPECT_EQ(KXINSIDE, lattice.CheckInsideSolid(KxVec3(5, 5, 5), KXFALSE));

    // The old handles were deleted from the mesh, so inner is replaced as a whole and the loops
    // below register the new handles.
    inner = KxMakeTestCube(shell, lo.x, hi.x);
    for (const VtHd vtHd : inner.vtx) {
        ASSERT_EQ(KXOK, lattice.AddVertex(vtHd));
    }
    for (const PlHd plHd : inner.plg) {
        ASSERT_EQ(KXOK, lattice.AddPolygon(plHd));
    }
    EXPECT_EQ(KXOK, lattice.RepairLatticeAfterModification(shell, 2, corners));
    KxShellLattice fresh(64);
    ASSERT_EQ(KXOK, fresh.SetDomain(shell, mn, mx, 11, 11, 11));
    ExpectSameSides(fresh, lattice, "after adding back");
    std::mt19937 rng(41);
    for (int i = 0; i < 300; ++i) {
        const KxVec3 p = KxTestRandomPoint(rng, mn, mx);
        // Points within ten tolerances of a face are skipped, because there the answer may hang on
        // the tolerance rather than on the sides of the cells.
        if (KxTestPointIsClearOfMesh(shell, p, 10.0 * KxTolerance)) {
            EXPECT_EQ(fresh.CheckInsideSolid(p, KXFALSE), lattice.CheckInsideSolid(p, KXFALSE)) << p.Txt();
        }
    }
}

// The queries read each polygon as it was registered: stretching a cube to twice its height
// by taking out the five faces that move, moving the top corners and registering the faces
// again makes the rays and the inside test see the new faces, not the old ones.
TEST(KxShellLatticeEdit, MovedPolygonsRegisteredAgainAreSeenWhereTheyAreNow)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    const KxVec3 mn(-1, -1, -1), mx(3, 3, 3);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, mn, mx, 8, 8, 8));
    std::vector<PlHd> moving;
    for (int f = 0; f < 6; ++f) {
        if (f != 0) {  // every face but the bottom one touches the top corners
            moving.push_back(cube.plg[f]);
        }
    }
    for (const PlHd plHd : moving) {
        ASSERT_EQ(KXOK, lattice.DeletePolygon(plHd));
    }
    // Takes each top corner's position before and after its move, eight points in all, so that the
    // repair spans both the space the top left at z = 1 and the space it now reaches at z = 2.
    std::vector<KxVec3> changed;
    for (int i = 4; i < 8; ++i) {
        KxVec3 pos;
        shell.GetVertexPosition(pos, cube.vtx[i]);
        // Must come before the move: DeleteVertex looks in the cell of the current position and
        // would fail once the corner is elsewhere.
        ASSERT_EQ(KXOK, lattice.DeleteVertex(cube.vtx[i]));
        changed.push_back(pos);
        pos.z = 2.0;
        ASSERT_EQ(KXOK, shell.ModifyVertexPosition(cube.vtx[i], pos));
        ASSERT_EQ(KXOK, lattice.AddVertex(cube.vtx[i]));
        changed.push_back(pos);
    }
    // Registered after all four corners have moved, since a polygon is read as it was when filed;
    // a face added halfway through the loop above would keep some old corners.
    for (const PlHd plHd : moving) {
        ASSERT_EQ(KXOK, lattice.AddPolygon(plHd));
    }
    lattice.FixIndeterminantCell();
    ASSERT_EQ(KXOK, lattice.RepairLatticeAfterModification(shell, (long)changed.size(), changed.data()));

    PlHd found;
    KxVec3 at;
    // Starts inside the cube and goes straight up. The old top would answer z = 1, the moved one z
    // = 2. The null handle excludes no polygon.
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0.3, 0.4, 0.5), KxVec3(0, 0, 1), PlHd()));
    EXPECT_EQ(cube.plg[1], found);
    EXPECT_NEAR(2.0, at.z, 1e-9);
    // At z = 1.5 the ray passes above the old side face, which ended at z = 1, so a hit at x = 1
    // shows that the stretched face is seen.
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(2.5, 0.4, 1.5), KxVec3(-1, 0, 0), PlHd()));
    EXPECT_NEAR(1.0, at.x, 1e-9) << "a side face reaching up to the new top";
    EXPECT_EQ(KXINSIDE, lattice.CheckInsideSolid(KxVec3(0.3, 0.4, 1.5), KXFALSE));
    // Just above the old top: this would be outside if the old face still counted.
    EXPECT_EQ(KXINSIDE, lattice.CheckInsideSolid(KxVec3(0.3, 0.4, 1.0 + 1e-3), KXFALSE));
    EXPECT_EQ(KXOUTSIDE, lattice.CheckInsideSolid(KxVec3(0.3, 0.4, 2.0 + 1e-3), KXFALSE));
    EXPECT_EQ(KXBOUNDARY, lattice.CheckInsideSolid(KxVec3(0.3, 0.4, 2.0), KXFALSE));
}

// Every cell of the two lattices, which share box and counts, holds the same vertices and
// polygons (in any order) with a copy slot for each polygon, and each polygon's table records
// name the cells that hold it, each with a place at or after the polygon's place there (a
// cell's list loses items before it). The polygons of gone are in neither.
void ExpectSameFiling(const KxShellLattice &expected, const KxShellLattice &actual, const KxShell &shell, const std::set<int> &gone)
{
    ASSERT_EQ(expected.GetNumBlockX(), actual.GetNumBlockX());
    // The bounds are inclusive, unlike in ExpectSameSides, because the grid also has blocks at an
    // index equal to the count, and items may be filed there.
    for (int z = 0; z <= expected.GetNumBlockZ(); ++z) {
        for (int y = 0; y <= expected.GetNumBlockY(); ++y) {
            for (int x = 0; x <= expected.GetNumBlockX(); ++x) {
                const KxShellLatticeElem *e = expected.GetBlock(x, y, z), *a = actual.GetBlock(x, y, z);
                // Multisets ignore the order within a cell but keep duplicates, so an item filed
                // twice on one side alone is still noticed.
                std::multiset<int> ePlg, aPlg, eVtx, aVtx;
                for (const PlHd h : e->plgList) {
                    ePlg.insert(h.value);
                }
                for (const PlHd h : a->plgList) {
                    aPlg.insert(h.value);
                }
                for (const VtHd h : e->vtxList) {
                    eVtx.insert(h.value);
                }
                for (const VtHd h : a->vtxList) {
                    aVtx.insert(h.value);
                }
                EXPECT_EQ(ePlg, aPlg) << "polygons of cell " << x << " " << y << " " << z;
                EXPECT_EQ(eVtx, aVtx) << "vertices of cell " << x << " " << y << " " << z;
                EXPECT_EQ(a->plgList.GetN(), a->plgSlot.GetN()) << x << " " << y << " " << z;
            }
        }
    }
    for (const PlHd plHd : shell.AllPolygon()) {
        KxArray<KxShellLattice::CellRecord, 4> er, ar;
        // Polygons in gone were taken out of the lattice but remain in the mesh, so this loop
        // meets them too, and both tables must answer that they have no record.
        const bool isGone = (0 < gone.count(plHd.value));
        EXPECT_EQ(isGone ? KXERR : KXOK, expected.GetCellListFromPolygon(er, plHd));
        EXPECT_EQ(isGone ? KXERR : KXOK, actual.GetCellListFromPolygon(ar, plHd));
        std::set<std::vector<int>> eCell, aCell;
        for (const KxShellLattice::CellRecord &r : er) {
            // The fourth number, the place in the cell's list, is left out, as it may differ
            // between the lattices.
            eCell.insert({r[0], r[1], r[2]});
        }
        for (const KxShellLattice::CellRecord &r : ar) {
            aCell.insert({r[0], r[1], r[2]});
            const KxShellLatticeElem *cell = actual.GetBlock(r[0], r[1], r[2]);
            ASSERT_TRUE(cell != nullptr);
            const PlHd *listed = cell->plgList.begin();
            // Searches up to and including the recorded place, capped at the list's length. With
            // recorded place 5 in a list of six that has since lost two earlier items, the polygon
            // is at place 3 and min(6, 4) = 4 entries are searched.
            const long upTo = std::min((long)r[3] + 1, cell->plgList.GetN());
            EXPECT_NE(listed + upTo, std::find(listed, listed + upTo, plHd))
                << "listed at or before its recorded place in cell " << r[0] << " " << r[1] << " " << r[2];
        }
        EXPECT_EQ(eCell, aCell) << "cells of polygon " << plHd.value;
    }
}

// A whole build lays the cells' lists out in flat arrays; the edits after it then take
// polygons and vertices out of those lists and put them back, and a second build on the same
// lattice lays everything out anew. After each case the lattice holds what a lattice holds
// that registers the same items one at a time, and finds the same first crossings.
TEST(KxShellLatticeEdit, EditsAfterAWholeBuildFileAsRegisteringOneAtATime)
{
    KxShell shell;
    KxMakeTestBlob(shell, 9, 13, KxVec3(0.1, 0.2, -0.1), 1.2);
    KxVec3 mn, mx;
    shell.GetBoundingBox(mn, mx);
    mn -= KxVec3(0.05, 0.04, 0.06);
    mx += KxVec3(0.03, 0.07, 0.02);
    std::vector<PlHd> all;
    for (const PlHd plHd : shell.AllPolygon()) {
        all.push_back(plHd);
    }
    std::vector<VtHd> vertices;
    for (const VtHd vtHd : shell.AllVertex()) {
        vertices.push_back(vtHd);
    }
    const struct {
        unsigned seed;
        // nDelete polygons are taken from the front of a shuffled order and the first nAddBack of
        // them return, so nAddBack must not exceed nDelete. Seed 8 takes 90 and returns 35,
        // leaving 55 in gone.
        int nDelete, nAddBack, nVertexMoved;
        bool buildAgain;
    } cases[] = {
        {3, 30, 0, 0, false},    // runs lose items in place
        {5, 40, 40, 12, false},  // every taken polygon comes back: cells copy their runs out
        {8, 90, 35, 30, false},  // some come back
        {13, 60, 20, 10, true},  // then a second whole build over the same lattice
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seed);
        KxShellLattice lattice(64);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, mn, mx, 9, 8, 10));
        // One generator feeds both shuffles and then the rays, so an extra draw anywhere changes
        // all that follows for that case.
        std::mt19937 rng(c.seed);
        std::vector<PlHd> order = all;
        std::shuffle(order.begin(), order.end(), rng);
        std::set<int> gone;
        for (int i = 0; i < c.nDelete; ++i) {
            ASSERT_EQ(KXOK, lattice.DeletePolygon(order[i]));
            gone.insert(order[i].value);
        }
        for (int i = 0; i < c.nAddBack; ++i) {
            ASSERT_EQ(KXOK, lattice.AddPolygon(order[i]));
            gone.erase(order[i].value);
        }
        std::vector<VtHd> moved = vertices;
        std::shuffle(moved.begin(), moved.end(), rng);
        for (int i = 0; i < c.nVertexMoved; ++i) {  // out and in again: to the end of the cell's list
            ASSERT_EQ(KXOK, lattice.DeleteVertex(moved[i]));
            ASSERT_EQ(KXOK, lattice.AddVertex(moved[i]));
        }
        if (c.buildAgain) {
            ASSERT_EQ(KXOK, lattice.SetDomain(shell, mn, mx, 9, 8, 10));
            // The edits touched the lattice and never the mesh, so a second whole build files
            // every polygon again.
            gone.clear();
        }
        KxShellLattice fresh(64);
        // The sides of the empty cells are left unclassified here; the filing and the first
        // crossings compared below do not need them.
        ASSERT_EQ(KXOK, fresh.BeginSetDomain(shell, mn, mx, 9, 8, 10));
        for (const VtHd vtHd : vertices) {
            ASSERT_EQ(KXOK, fresh.AddVertex(vtHd));
        }
        for (const PlHd plHd : all) {
            if (gone.count(plHd.value) == 0) {
                fresh.AddPolygon(plHd);
            }
        }
        ExpectSameFiling(fresh, lattice, shell, gone);
        std::normal_distribution<double> n(0.0, 1.0);
        int nHit = 0;
        for (int i = 0; i < 150; ++i) {
            // Three normal deviates give directions spread evenly over the sphere. They are not
            // unit length, so the query also has to cope with unnormalized directions.
            const KxVec3 org = KxTestRandomPoint(rng, mn, mx), dir(n(rng), n(rng), n(rng));
            PlHd hf, hl;
            KxVec3 af, al;
            ASSERT_EQ(KXOK, fresh.FindFirstIntersection(hf, af, org, dir, PlHd()));
            ASSERT_EQ(KXOK, lattice.FindFirstIntersection(hl, al, org, dir, PlHd()));
            // A miss is also answered with KXOK, so the null handle is what tells it from a hit.
            ASSERT_EQ(hf.IsNull(), hl.IsNull()) << i;
            EXPECT_NEAR(0.0, (af - al).GetLength(), 1e-9) << i;  // a tie at a shared edge may name the other polygon
            nHit += hl.IsNull() ? 0 : 1;
        }
        // Guards against a comparison that passes because nearly all rays miss: at least 51 of the
        // 150 must hit.
        EXPECT_LT(50, nHit);
    }
}

TEST(KxShellLatticeEdit, FixIndeterminantCellLooksAtPlusXFirst)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 1.0);
    // Lies wholly within cell 2 2 2 of the unit grid below, so deleting it empties exactly that
    // cell.
    const PlHd extra = KxAddTestLoop(shell, {KxVec3(2.1, 2.1, 2.5), KxVec3(2.9, 2.1, 2.5), KxVec3(2.9, 2.9, 2.5), KxVec3(2.1, 2.9, 2.5)});
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.BeginSetDomain(shell, KxVec3(0, 0, 0), KxVec3(5, 5, 5), 5, 5, 5));
    lattice.AddPolygon(extra);
    // The neighbours on either side in x are given opposite sides, so the side the emptied cell
    // takes shows which one was consulted first.
    lattice.GetEditableBlock(3, 2, 2)->side = KXOUTSIDE;
    lattice.GetEditableBlock(1, 2, 2)->side = KXINSIDE;
    ASSERT_EQ(KXOK, lattice.DeletePolygon(extra));
    ASSERT_EQ(1, lattice.GetIndeterminantCellList().GetN());
    EXPECT_EQ(KXOK, lattice.FixIndeterminantCell());
    EXPECT_EQ(KXOUTSIDE, lattice.GetBlock(2, 2, 2)->side);
    EXPECT_EQ(KXOK, lattice.FixIndeterminantCell()) << "an empty list";
}

TEST(KxShellLatticeEdit, SortedCellPolygonBalance)
{
    KxShell shell;
    KxAddTestLoop(shell, {KxVec3(0.1, 0.1, 0.5), KxVec3(0.4, 0.1, 0.5), KxVec3(0.4, 0.4, 0.5)});
    KxAddTestLoop(shell, {KxVec3(0.1, 0.1, 0.6), KxVec3(0.4, 0.1, 0.6), KxVec3(0.4, 0.4, 0.6)});
    KxAddTestLoop(shell, {KxVec3(1.6, 1.6, 1.5), KxVec3(1.9, 1.6, 1.5), KxVec3(1.9, 1.9, 1.5)});
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.BeginSetDomain(shell, KxVec3(0, 0, 0), KxVec3(2, 2, 2), 2, 2, 2));
    std::vector<PlHd> all;
    for (const PlHd plHd : shell.AllPolygon()) {
        all.push_back(plHd);
    }
    lattice.SetDomain_Polygon(shell, (long long)all.size(), all.data());
    KxArray<int> balance;
    EXPECT_EQ(KXOK, lattice.MakeSortedCellPolygonBalance(balance));
    // Four numbers, x, y, z and polygon count, for each of the 2 * 2 * 2 cells, the fullest cell
    // first.
    ASSERT_EQ(32, balance.GetN());
    EXPECT_EQ(std::vector<int>({0, 0, 0, 2, 1, 1, 1, 1}), std::vector<int>(balance.begin(), balance.begin() + 8));
    // The six empty cells follow; only their counts are checked, as the order among equals is not
    // part of the test.
    for (long i = 2; i < 8; ++i) {
        EXPECT_EQ(0, balance[4 * i + 3]);
    }
}

}  // namespace
