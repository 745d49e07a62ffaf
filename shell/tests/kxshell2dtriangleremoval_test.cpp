/*
 * Tests cutting triangles off a 2D shell and putting them back, checking edge counts, edge
 * directions and inside/outside answers after each step. A small domain object owns a shell, its
 * search table, one closed loop and an optional lattice. The parameterised tests run once with the
 * lattice passed to the calls and once with a null pointer, expecting the same results except
 * where a test states otherwise. Extra vertices go in before the lattice is first requested,
 * because it is built at that moment and from then on relies on the cuts to keep it current.
 */
#include "shell/kxshell2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtwokeystore.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/kxshell2dlattice.h"
#include "shell/tests/kxshell2dfixture.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

// A shell with a search table and, when asked, a lattice over it, so that every cut runs
// once with the lattice and once over the whole shell.
class Domain {
public:
    Domain(const std::vector<KxVec2> &pts, bool withLattice) : useLattice(withLattice)
    {
        // Attached before the loop is added, so that Edge() can find the loop's edges through the
        // table.
        shl.AttachSearchTable(&table);
        loop = KxAddTest2dLoop(shl, pts);
    }
    // Members are destroyed in reverse order of declaration, so table goes before shl. Detaching
    // here leaves the shell no link to a table that is already gone.
    ~Domain() { shl.DetachSearchTable(); }

    // Builds the lattice once the shell is complete.
    KxShell2dLattice *Lattice()
    {
        // A null shell pointer marks a lattice that has not been set up. Later calls return the
        // same lattice without rebuilding it, so a cut has to be given this pointer for Side() to
        // see its effect.
        if (useLattice && ltc.GetShell() == nullptr) {
            ltc.SetDomain(shl, 64L);
        }
        return (useLattice ? &ltc : nullptr);
    }
    EdgeHandle Edge(VertexHandle a, VertexHandle b) const
    {
        const KxShell2dEdgeHandleList *found = table.FindEdge(a, b);
        // Null means either no edge between the two vertices or more than one. A test that expects
        // null therefore also checks the edge count where the difference matters.
        return (found != nullptr && found->GetN() == 1 ? (*found)[0] : nullptr);
    }
    // The side of a point by the lattice when there is one, else by the shell.
    KXSIDE Side(const KxVec2 &p) { return (useLattice ? Lattice()->CheckInsidePolygon(p, KXFALSE) : shl.CheckInsidePolygon(p, KXFALSE)); }

    KxShell2d shl;
    KxShell2dSearchTable table;
    KxTest2dLoop loop;
    KxShell2dLattice ltc;
    bool useLattice;
};

// The bool parameter becomes Domain's withLattice, so GetParam() decides whether Lattice() returns
// a lattice or null.
class KxShell2dTriangleRemoval : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(LatticeOrNot, KxShell2dTriangleRemoval, testing::Bool());

// Lattice cells agree with the shell's own ray vote at their centres (classified cells only).
void ExpectLatticeAgreesWithShell(const KxShell2dLattice &ltc, const KxShell2d &shl)
{
    for (long y = 0; y < ltc.GetNumBlockY(); ++y) {
        for (long x = 0; x < ltc.GetNumBlockX(); ++x) {
            const KXSIDE side = ltc.GetBlock(x, y)->side;
            // Cells with any other side value give no yes-or-no answer for their centre and are
            // skipped.
            if (KXINSIDE == side || KXOUTSIDE == side) {
                const KxVec2 c = ltc.GetBlockCenter(x, y);
                EXPECT_EQ(KxTestInsideByCrossings(shl, c) ? KXINSIDE : KXOUTSIDE, side) << "cell " << x << " " << y;
            }
        }
    }
}

TEST_P(KxShell2dTriangleRemoval, EdgeVertexCutKeepsTheLoopDirection)
{
    // Square with the apex candidate (2, 1) on the far side: cutting at the bottom edge
    // takes the triangle (0,0), (4,0), (2,1) away and leaves a notched loop.
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    const VertexHandle inner = d.shl.AddVertexH(KxVec2(2.0, 1.0));
    KxShell2dLattice *ltc = d.Lattice();
    const EdgeHandle bottom = d.loop.edg[0];
    ASSERT_EQ(KXTRUE, d.shl.CheckEdgeVertexTriangleIsRemovable(bottom, inner, ltc));
    // The bottom edge is replaced by two sides, so the count goes from 4 to 4 - 1 + 2 = 5.
    ASSERT_EQ(KXOK, d.shl.RemoveEdgeVertexTriangle(bottom, inner, KXFALSE, ltc));
    EXPECT_EQ(5, d.shl.GetNumEdge());
    EXPECT_EQ(nullptr, d.Edge(d.loop.vtx[0], d.loop.vtx[1]));
    VertexHandle a, b;
    d.shl.GetEdgeVertexHandle(a, b, d.Edge(d.loop.vtx[0], inner));
    // The old edge ran vtx[0] to vtx[1]; the new sides must run vtx[0] to inner to vtx[1], or the
    // loop would no longer have one direction all the way round.
    EXPECT_TRUE(a == d.loop.vtx[0] && b == inner);
    d.shl.GetEdgeVertexHandle(a, b, d.Edge(inner, d.loop.vtx[1]));
    EXPECT_TRUE(a == inner && b == d.loop.vtx[1]);
    // At x = 2 the removed triangle spans y from 0 to 1, so y = 0.4 is now outside while y = 2 is
    // still in the square.
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(2.0, 0.4)));
    EXPECT_EQ(KXINSIDE, d.Side(KxVec2(2.0, 2.0)));
    if (ltc != nullptr) {
        ExpectLatticeAgreesWithShell(*ltc, d.shl);
    }
}

TEST_P(KxShell2dTriangleRemoval, EdgeVertexCutsThatAreRefused)
{
    struct Case {
        const char *name;
        std::vector<KxVec2> extra;  // isolated vertices added after the square; the last is the apex
        bool apexIsEdgeEnd;         // use the bottom edge's own end instead
    };
    const Case cases[] = {
        {"apex is an end of the edge", {}, true},
        {"another vertex on a side", {KxVec2(1.0, 0.5), KxVec2(2.0, 1.0)}, false},
        {"another vertex inside", {KxVec2(2.0, 0.4), KxVec2(2.0, 1.0)}, false},
        {"apex outside the region", {KxVec2(2.0, -1.0)}, false},
        {"apex beyond the opposite side", {KxVec2(2.0, 5.0)}, false},
    };
    for (const Case &c : cases) {
        Domain d(KxTestSquare(0.0, 4.0), GetParam());
        // A case without extra vertices keeps this start value, which is an end of edg[0].
        VertexHandle apex = d.loop.vtx[1];
        for (const KxVec2 &p : c.extra) {
            apex = d.shl.AddVertexH(p);
        }
        KxShell2dLattice *ltc = d.Lattice();
        EXPECT_EQ(KXFALSE, d.shl.CheckEdgeVertexTriangleIsRemovable(d.loop.edg[0], apex, ltc)) << c.name;
        EXPECT_EQ(KXERR, d.shl.RemoveEdgeVertexTriangle(d.loop.edg[0], apex, KXFALSE, ltc)) << c.name;
        // A refused cut must leave the shell as it was, with the four edges of the square.
        EXPECT_EQ(4, d.shl.GetNumEdge()) << c.name;
    }
}

TEST_P(KxShell2dTriangleRemoval, ANewSideThroughAnEdgeIsRefused)
{
    // A notch reaches down between the bottom edge and the apex: the side from (0,0) to the
    // apex (3, 3) would cross the notch.
    Domain d({KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(2.2, 4), KxVec2(1.5, 1.0), KxVec2(1.4, 4), KxVec2(0, 4)}, GetParam());
    const VertexHandle apex = d.shl.AddVertexH(KxVec2(3.0, 3.0));
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeVertexTriangleIsRemovable(d.loop.edg[0], apex, d.Lattice()));
}

TEST_P(KxShell2dTriangleRemoval, EdgeEdgeCutClosesTheCorner)
{
    Domain d({KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(0, 4)}, GetParam());
    KxShell2dLattice *ltc = d.Lattice();
    // Edges (4,0)->(4,4) and (0,0)->(4,0), in that order: (0,0), (4,0), (4,4) in the first
    // edge's direction gives the closing edge (0,0)->(4,4).
    ASSERT_EQ(KXOK, d.shl.RemoveEdgeEdgeTriangle(d.loop.edg[1], d.loop.edg[0], KXFALSE, KXFALSE, ltc));
    // Two edges go and the closing one comes: 4 - 2 + 1 = 3.
    EXPECT_EQ(3, d.shl.GetNumEdge());
    const EdgeHandle closing = d.Edge(d.loop.vtx[0], d.loop.vtx[2]);
    ASSERT_NE(nullptr, closing);
    VertexHandle a, b;
    d.shl.GetEdgeVertexHandle(a, b, closing);
    EXPECT_TRUE(a == d.loop.vtx[0] && b == d.loop.vtx[2]);
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(3.0, 1.0)));
    EXPECT_EQ(KXINSIDE, d.Side(KxVec2(1.0, 3.0)));
}

TEST_P(KxShell2dTriangleRemoval, EdgeEdgeTestNeedsTwoNeighbours)
{
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    KxShell2dLattice *ltc = d.Lattice();
    // The special case is allowed in these three checks, so it must not let through a pair that
    // has no common corner to close.
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeEdgeTriangleIsRemovable(d.loop.edg[0], d.loop.edg[2], KXTRUE, ltc));  // no shared vertex
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeEdgeTriangleIsRemovable(d.loop.edg[0], d.loop.edg[0], KXTRUE, ltc));  // the same edge
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeEdgeTriangleIsRemovable(d.loop.edg[0], nullptr, KXTRUE, ltc));
    EXPECT_EQ(KXERR, d.shl.RemoveEdgeEdgeTriangle(d.loop.edg[0], d.loop.edg[2], KXTRUE, KXFALSE, ltc));
    EXPECT_EQ(4, d.shl.GetNumEdge());
}

TEST_P(KxShell2dTriangleRemoval, SliverAlongTheBoundaryNeedsTheSpecialCase)
{
    // (0.1, 1.5e-5) lies just above the bottom edge: the sliver (0.1, 1.5e-5), (0,0), (1,0)
    // is inside, but the midpoint of its closing side lies on the bottom edge.
    const double h = 1.5e-5;
    Domain d({KxVec2(0.1, h), KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1)}, GetParam());
    KxShell2dLattice *ltc = d.Lattice();
    // The lattice's one-edge test finds the midpoint on the boundary; the shell's ray vote
    // alone sees it inside (its rays cross the bottom edge farther than tol away).
    EXPECT_EQ(ltc != nullptr ? KXFALSE : KXTRUE, d.shl.CheckEdgeEdgeTriangleIsRemovable(d.loop.edg[0], d.loop.edg[1], KXFALSE, ltc));
    // Created just before the check so that it captures what that call prints.
    KxRecordingOutput recorded;
    EXPECT_EQ(KXTRUE, d.shl.CheckEdgeEdgeTriangleIsRemovable(d.loop.edg[0], d.loop.edg[1], KXTRUE, ltc));
    std::string out = recorded.Take();
    EXPECT_EQ("", out);  // the probe along the longer edge meets no other edge
    // The special case is the fourth argument here, but the third in the check above.
    ASSERT_EQ(KXOK, d.shl.RemoveEdgeEdgeTriangle(d.loop.edg[0], d.loop.edg[1], KXFALSE, KXTRUE, ltc));
    EXPECT_EQ(4, d.shl.GetNumEdge());
    EXPECT_NE(nullptr, d.Edge(d.loop.vtx[0], d.loop.vtx[2]));
}

TEST_P(KxShell2dTriangleRemoval, ThreeEdgeTriangleGoesCompletely)
{
    Domain d({KxVec2(0, 0), KxVec2(3, 0), KxVec2(0, 3)}, GetParam());
    KxShell2dLattice *ltc = d.Lattice();
    // A second edge between vtx[0] and vtx[1], used to offer three distinct edges that do not form
    // a triangle.
    const EdgeHandle parallel = d.shl.AddEdgeH(d.loop.vtx[1], d.loop.vtx[0]);
    EXPECT_EQ(KXFALSE, d.shl.CheckThreeEdgeTriangleIsRemovable(d.loop.edg[0], d.loop.edg[1], d.loop.edg[1], ltc));
    // Both refusals hold even with the flag set to KXTRUE, and neither may delete an edge: three
    // sides plus the parallel one stay at 4.
    EXPECT_EQ(KXERR, d.shl.RemoveThreeEdgeTriangle(d.loop.edg[0], d.loop.edg[1], d.loop.edg[1], KXTRUE, ltc));
    EXPECT_EQ(KXERR, d.shl.RemoveThreeEdgeTriangle(d.loop.edg[0], parallel, d.loop.edg[1], KXTRUE, ltc));
    EXPECT_EQ(4, d.shl.GetNumEdge());
    // The extra edge has to go first; otherwise it would remain after the cut and the count could
    // not reach 0.
    d.shl.DeleteEdge(parallel);
    ASSERT_EQ(KXOK, d.shl.RemoveThreeEdgeTriangle(d.loop.edg[0], d.loop.edg[1], d.loop.edg[2], KXFALSE, ltc));
    EXPECT_EQ(0, d.shl.GetNumEdge());
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(1.0, 1.0)));
}

TEST_P(KxShell2dTriangleRemoval, CuttingAtAVirtualEdgeKeepsItOnce)
{
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    const EdgeHandle diagonal = d.shl.AddEdgeH(d.loop.vtx[0], d.loop.vtx[2]);
    d.shl.SetEdgeVirtualFlag(diagonal, KXTRUE);
    KxShell2dLattice *ltc = d.Lattice();
    // The diagonal is virtual, so this cut deletes the two real sides and turns the diagonal real,
    // as the new boundary: 5 - 2 = 3 edges.
    ASSERT_EQ(KXOK, d.shl.RemoveThreeEdgeTriangle(diagonal, d.loop.edg[0], d.loop.edg[1], KXFALSE, ltc));
    EXPECT_EQ(3, d.shl.GetNumEdge());
    EXPECT_EQ(KXFALSE, d.shl.GetEdgeVirtualFlag(diagonal));
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(3.0, 1.0)));
    EXPECT_EQ(KXINSIDE, d.Side(KxVec2(1.0, 3.0)));
    // Now that the diagonal is real, the second cut deletes it together with the last two sides.
    ASSERT_EQ(KXOK, d.shl.RemoveThreeEdgeTriangle(diagonal, d.loop.edg[2], d.loop.edg[3], KXFALSE, ltc));
    EXPECT_EQ(0, d.shl.GetNumEdge());
}

TEST_P(KxShell2dTriangleRemoval, EdgeVertexCutAtAVirtualEdge)
{
    // The virtual diagonal lies inside the square; cutting the triangle (0,0), (4,4), (3,1)
    // at it makes the diagonal real, so it then bounds the upper-left half.
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    const EdgeHandle diagonal = d.shl.AddEdgeH(d.loop.vtx[0], d.loop.vtx[2]);
    d.shl.SetEdgeVirtualFlag(diagonal, KXTRUE);
    const VertexHandle apex = d.shl.AddVertexH(KxVec2(3.0, 1.0));
    KxShell2dLattice *ltc = d.Lattice();
    ASSERT_EQ(KXOK, d.shl.RemoveEdgeVertexTriangle(diagonal, apex, KXFALSE, ltc));
    EXPECT_EQ(KXFALSE, d.shl.GetEdgeVirtualFlag(diagonal));
    // Four sides and the diagonal make 5; the cut adds two sides to the apex and keeps the
    // diagonal, giving 7.
    EXPECT_EQ(7, d.shl.GetNumEdge());
    // The centroid of the removed triangle. The next two points lie in the parts left on either
    // side of it.
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(7.0 / 3.0, 5.0 / 3.0)));
    EXPECT_EQ(KXINSIDE, d.Side(KxVec2(1.0, 3.0)));
    EXPECT_EQ(KXINSIDE, d.Side(KxVec2(3.5, 0.5)));
    // All three edges are real by now, so all three go: 7 - 3 = 4.
    ASSERT_EQ(KXOK, d.shl.RemoveThreeEdgeTriangle(diagonal, d.loop.edg[2], d.loop.edg[3], KXFALSE, ltc));
    EXPECT_EQ(4, d.shl.GetNumEdge());
    EXPECT_EQ(nullptr, d.Edge(d.loop.vtx[0], d.loop.vtx[2]));
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(1.0, 3.0)));
}

TEST_P(KxShell2dTriangleRemoval, NewVertexCut)
{
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    KxShell2dLattice *ltc = d.Lattice();
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeNewVertexTriangleIsRemovable(d.loop.edg[0], KxVec3(2.0, -1.0, 0.0), ltc));
    // A point on the edge itself gives a triangle of no area, which is refused.
    EXPECT_EQ(KXFALSE, d.shl.CheckEdgeNewVertexTriangleIsRemovable(d.loop.edg[0], KxVec3(2.0, 0.0, 0.0), ltc));
    EXPECT_EQ(KXERR, d.shl.RemoveEdgeNewVertexTriangle(d.loop.edg[0], KxVec3(2.0, 6.0, 0.0), KXFALSE, ltc));
    // The refused cut must not leave its new vertex behind.
    EXPECT_EQ(4, d.shl.GetNumVertex());
    ASSERT_EQ(KXOK, d.shl.RemoveEdgeNewVertexTriangle(d.loop.edg[0], KxVec3(2.0, 1.0, 0.0), KXFALSE, ltc));
    EXPECT_EQ(5, d.shl.GetNumVertex());
    EXPECT_EQ(5, d.shl.GetNumEdge());
    // The cut returns no handle to its vertex; it is found as the one that follows the last corner
    // of the square.
    const VertexHandle apex = d.shl.FindNextVertex(d.loop.vtx[3]);
    VertexHandle a, b;
    d.shl.GetEdgeVertexHandle(a, b, d.Edge(apex, d.loop.vtx[0]));
    // The expected direction is apex to vtx[0], the reverse of what the edge-vertex cut gives for
    // the same triangle.
    EXPECT_TRUE(a == apex && b == d.loop.vtx[0]);
    EXPECT_EQ(KXOUTSIDE, d.Side(KxVec2(2.0, 0.4)));
}

TEST_P(KxShell2dTriangleRemoval, RemoveTriangleUndoesACut)
{
    struct Case {
        const char *name;
        bool keepFirstSide;  // the constant-edge set holds the pair of the first new side
    };
    for (const Case &c : {Case{"plain", false}, Case{"constant edge", true}}) {
        Domain d(KxTestSquare(0.0, 4.0), GetParam());
        const VertexHandle apex = d.shl.AddVertexH(KxVec2(2.0, 1.0));
        KxShell2dLattice *ltc = d.Lattice();
        ASSERT_EQ(KXOK, d.shl.RemoveEdgeVertexTriangle(d.loop.edg[0], apex, KXFALSE, ltc)) << c.name;
        KxTwoKeyStore constEdge;
        if (c.keepFirstSide) {
            constEdge.AddKey(d.shl.GetSearchKey(d.loop.vtx[0]), d.shl.GetSearchKey(apex));
        }
        const VertexHandle tri[3] = {d.loop.vtx[0], d.loop.vtx[1], apex};
        // RemoveTriangle works side by side: the missing bottom edge is added again, and the two
        // sides made by the cut are deleted unless the constant-edge set holds their vertex pair.
        ASSERT_EQ(KXOK, d.shl.RemoveTriangle(tri, ltc, &constEdge)) << c.name;
        ASSERT_NE(nullptr, d.Edge(d.loop.vtx[0], d.loop.vtx[1])) << c.name;
        EXPECT_EQ(nullptr, d.Edge(apex, d.loop.vtx[1])) << c.name;
        const EdgeHandle kept = d.Edge(d.loop.vtx[0], apex);
        if (c.keepFirstSide) {
            ASSERT_NE(nullptr, kept) << c.name;
            // A side in the constant-edge set survives as a virtual edge, so it no longer bounds
            // the region and (2, 0.4) is inside again.
            EXPECT_EQ(KXTRUE, d.shl.GetEdgeVirtualFlag(kept)) << c.name;
        } else {
            EXPECT_EQ(nullptr, kept) << c.name;
        }
        EXPECT_EQ(KXINSIDE, d.Side(KxVec2(2.0, 0.4))) << c.name;
        if (ltc != nullptr) {
            ExpectLatticeAgreesWithShell(*ltc, d.shl);
        }
    }
}

TEST_P(KxShell2dTriangleRemoval, RemoveTriangleRefusals)
{
    Domain d(KxTestSquare(0.0, 4.0), GetParam());
    d.shl.AddEdgeH(d.loop.vtx[1], d.loop.vtx[0]);  // a second edge along the bottom side
    KxShell2dLattice *ltc = d.Lattice();
    const VertexHandle tri[3] = {d.loop.vtx[0], d.loop.vtx[1], d.loop.vtx[2]};
    // Two edges join vtx[0] and vtx[1], so that side has no single edge to act on; the call fails
    // and all five edges stay.
    EXPECT_EQ(KXERR, d.shl.RemoveTriangle(tri, ltc, nullptr));
    EXPECT_EQ(5, d.shl.GetNumEdge());

    KxShell2d bare;
    VertexHandle v[3] = {bare.AddVertexH(KxVec2(0, 0)), bare.AddVertexH(KxVec2(1, 0)), bare.AddVertexH(KxVec2(0, 1))};
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = bare.RemoveTriangle(v, nullptr, nullptr);
    // The whole text is compared, number included, so changing the message in the shell code means
    // changing it here.
    EXPECT_EQ("RemoveTriangle 3643\n  Search table needed.\n", recorded.Take());
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(0, bare.GetNumEdge());
}

TEST(KxShell2dTriangleRemovalLattice, RepairsTouchOnlyCellsUnderTheTriangle)
{
    Domain d(KxTestSquare(0.0, 4.0), true);
    KxShell2dLattice *ltc = d.Lattice();
    const VertexHandle v[3] = {d.loop.vtx[0], d.loop.vtx[1], d.loop.vtx[3]};
    // Sides in row order; the loops below must visit the cells in the same order for the index i
    // to match.
    std::vector<KXSIDE> before;
    for (long y = 0; y < ltc->GetNumBlockY(); ++y) {
        for (long x = 0; x < ltc->GetNumBlockX(); ++x) {
            before.push_back(ltc->GetBlock(x, y)->side);
        }
    }
    // Called directly, without cutting the shell, so the changes seen below come from the lattice
    // repair alone.
    d.shl.FixLatticeAfterRemovingTriangle(*ltc, v[0], v[1], v[2]);
    size_t i = 0;
    int changed = 0;
    for (long y = 0; y < ltc->GetNumBlockY(); ++y) {
        for (long x = 0; x < ltc->GetNumBlockX(); ++x, ++i) {
            const KxVec2 c = ltc->GetBlockCenter(x, y);
            // The triangle (0,0), (4,0), (0,4) is the half of the square below x + y = 4. A cell
            // is expected to flip if it was inside and its centre is strictly within that half.
            const bool under = (c.x + c.y < 4.0 && 0.0 < c.x && 0.0 < c.y);
            const KXSIDE expected = (KXINSIDE == before[i] && under ? KXOUTSIDE : before[i]);
            EXPECT_EQ(expected, ltc->GetBlock(x, y)->side) << x << " " << y;
            changed += (expected != before[i]);
        }
    }
    // Guards against a lattice with no cell to flip, for which the comparisons above would pass
    // without testing anything.
    EXPECT_LT(0, changed);
    // Undoing the same triangle must restore each cell to its recorded side.
    d.shl.FixLatticeAfterUndoingTriangle(*ltc, v[0], v[1], v[2]);
    i = 0;
    for (long y = 0; y < ltc->GetNumBlockY(); ++y) {
        for (long x = 0; x < ltc->GetNumBlockX(); ++x, ++i) {
            EXPECT_EQ(before[i], ltc->GetBlock(x, y)->side) << x << " " << y;
        }
    }
}

TEST(KxShell2dTriangleRemovalHandles, EdgesOfAnotherShellAreRefused)
{
    Domain d(KxTestSquare(0.0, 4.0), false);
    Domain other(KxTestSquare(0.0, 4.0), false);
    const VertexHandle apex = d.shl.AddVertexH(KxVec2(2.0, 1.0));
    // The two domains have equal coordinates, so the refusal has to come from which shell owns the
    // edge, not from geometry. It must hold with the flag set to KXTRUE as well.
    EXPECT_EQ(KXERR, d.shl.RemoveEdgeVertexTriangle(other.loop.edg[0], apex, KXTRUE, nullptr));
    EXPECT_EQ(KXERR, d.shl.RemoveEdgeEdgeTriangle(other.loop.edg[1], other.loop.edg[0], KXTRUE, KXFALSE, nullptr));
    EXPECT_EQ(KXERR, d.shl.RemoveEdgeNewVertexTriangle(other.loop.edg[0], KxVec3(2, 1, 0), KXTRUE, nullptr));
    EXPECT_EQ(4, other.shl.GetNumEdge());
    EXPECT_EQ(4, d.shl.GetNumEdge());
    // Four corners and the apex: the refused new-vertex cut added nothing.
    EXPECT_EQ(5, d.shl.GetNumVertex());
}

}  // namespace
