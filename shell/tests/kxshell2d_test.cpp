/*
 * Exercises a 2D shell of vertices and edges and the search table that can be attached to it,
 * through the return codes, handles, ids and printed messages they produce. Each test builds its
 * own small shell, edits it, and compares the result with values worked out by hand or, for the
 * table, with a plain walk over the shell's edges. Vertices must exist before the edges that join
 * them, and an edge must go before its vertices can. Where a call is expected to complain, its
 * output is captured and checked along with the result.
 */
#include "shell/kxshell2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

// Runs the action while a recorder exists and returns the text it took. The recorder has to be
// constructed before the action runs, or the messages would be missed. Callers pass lambdas that
// capture by reference, so a result assigned inside the action is still there to check afterwards.
std::string Captured(const std::function<void()> &action)
{
    KxRecordingOutput recorded;
    action();
    return recorded.Take();
}

// The whole text expected for one out-of-range id. Tests compare it for equality, so a second
// message, a missing newline or a changed indent makes them fail.
const char *const kBadIdLines = "KxListContainer::GetItemFromId()\n  Index out of range.\n";

// The edges a table lists at a vertex, in any order.
std::multiset<EdgeHandle> EdgesAt(const KxShell2dSearchTable &table, VertexHandle vtHd)
{
    // A multiset keeps duplicates, so an edge listed twice at a vertex differs from one listed
    // once. That matters for loop edges.
    std::multiset<EdgeHandle> edges;
    const KxShell2dEdgeHandleList *list = table.GetVtxToEdgTable(vtHd);
    // The table returns null for a vertex it has no list for; this becomes an empty set, equal to
    // what the walk yields for a vertex without edges.
    if (list != nullptr) {
        edges.insert(list->begin(), list->end());
    }
    return edges;
}

// The edges at a vertex found by walking the shell.
std::multiset<EdgeHandle> EdgesAtByWalk(const KxShell2d &shl, VertexHandle vtHd)
{
    std::multiset<EdgeHandle> edges;
    for (EdgeHandle edHd = shl.FindNextEdge(nullptr); edHd != nullptr; edHd = shl.FindNextEdge(edHd)) {
        VertexHandle a, b;
        shl.GetEdgeVertexHandle(a, b, edHd);
        if (a == vtHd) {
            edges.insert(edHd);
        }
        // Not an else branch: a loop edge has the vertex at both ends and must be inserted twice,
        // once for each end.
        if (b == vtHd) {
            edges.insert(edHd);
        }
    }
    return edges;
}

// Vertices and edges draw their keys from one counter, starting at 1. CleanUp removes the items
// but does not reset the counter: after keys 1, 2 and 3 the next vertex gets 4, so a key from
// before the clean-up is not handed out again.
TEST(KxShell2d, SearchKeysCountOnAcrossCleanUp)
{
    KxShell2d shl;
    VertexHandle v1 = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle v2 = shl.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle e = shl.AddEdgeH(v1, v2);
    EXPECT_EQ(1u, shl.GetSearchKey(v1));
    EXPECT_EQ(2u, shl.GetSearchKey(v2));
    EXPECT_EQ(3u, shl.GetSearchKey(e));
    shl.CleanUp();
    EXPECT_EQ(0, shl.GetNumVertex());
    EXPECT_EQ(0, shl.GetNumEdge());
    EXPECT_EQ(4u, shl.GetSearchKey(shl.AddVertexH(KxVec2(0.0, 0.0))));
    EXPECT_EQ(5u, shl.GetUniqueSearchKey());
}

TEST(KxShell2d, NullAndBadIdEdgesAreRefused)
{
    KxShell2d shl;
    VertexHandle v = shl.AddVertexH(KxVec2(0.0, 0.0));
    EXPECT_EQ(nullptr, shl.AddEdgeH(v, nullptr));
    EXPECT_EQ(nullptr, shl.AddEdgeH(nullptr, v));
    // A refused edge must leave no trace. If the valid end had been counted before the null end
    // was noticed, this would be 1 and the vertex could not be deleted any more.
    EXPECT_EQ(0, shl.GetVertexReferenceCount(v));
    EXPECT_EQ(0, shl.GetNumEdge());
    // Preset to 0, a valid id, so that the -1 below must come from AddEdge. Id 0 exists and 5 does
    // not, which is why the message is expected exactly once.
    int id = 0;
    EXPECT_EQ(kBadIdLines, Captured([&] { id = shl.AddEdge(0, 5); }));
    EXPECT_EQ(-1, id);
    EXPECT_EQ(0, shl.GetNumEdge());
    EXPECT_EQ(0, shl.GetVertexReferenceCount(v));
    EXPECT_EQ(KXERR, shl.DeleteEdge(nullptr));
}

// A vertex carries a count of the edge ends resting on it, and DeleteVertex returns KXERR while
// that count is above zero. Edges therefore have to be deleted first; deleting the edge brings the
// count from 1 back to 0 and the same call then succeeds.
TEST(KxShell2d, VertexDeletionWaitsForItsEdges)
{
    KxShell2d shl;
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle b = shl.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle e = shl.AddEdgeH(a, b);
    EXPECT_EQ(1, shl.GetVertexReferenceCount(a));
    EXPECT_EQ(KXERR, shl.DeleteVertex(a));
    EXPECT_EQ(2, shl.GetNumVertex());
    EXPECT_EQ(KXOK, shl.DeleteEdge(e));
    EXPECT_EQ(0, shl.GetVertexReferenceCount(a));
    EXPECT_EQ(KXOK, shl.DeleteVertex(a));
    EXPECT_EQ(1, shl.GetNumVertex());
    // With a gone, b has moved up to be the first vertex of the sequence.
    EXPECT_EQ(b, shl.FindNextVertex(nullptr));
    EXPECT_EQ(KXERR, shl.DeleteVertex(nullptr));
}

TEST(KxShell2d, ItemsOfAnotherShellAreRefusedUntouched)
{
    KxShell2d shl, other;
    VertexHandle a = other.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle b = other.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle e = other.AddEdgeH(a, b);
    // Has no edges, so the refusal to delete it below comes from its belonging to another shell
    // and not from its reference count.
    VertexHandle loose = other.AddVertexH(KxVec2(2.0, 0.0));

    KXRESULT res = KXOK;
    EXPECT_EQ("KxListContainer::Delete\n  Attempted to delete an item not belonging to the container.\n", Captured([&] { res = shl.DeleteEdge(e); }));
    EXPECT_EQ(KXERR, res);
    // The end vertices' counts must not drop when the deletion is refused; otherwise the other
    // shell would let a vertex go while an edge still uses it.
    EXPECT_EQ(1, other.GetVertexReferenceCount(a));
    EXPECT_EQ(1, other.GetNumEdge());
    EXPECT_EQ("KxListContainer::Delete\n  Attempted to delete an item not belonging to the container.\n", Captured([&] { res = shl.DeleteVertex(loose); }));
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(3, other.GetNumVertex());

    int id = 0;
    EXPECT_EQ("KxListContainer::GetId()\n  Tried to access a list item of different list.\n", Captured([&] { id = shl.GetVtIdFromHandle(a); }));
    EXPECT_EQ(-1, id);
}

// An edge from a vertex to itself is allowed and adds two to that vertex's count. With the loop
// and vw the count is 2 + 1 = 3, and deleting the loop takes both off again, leaving 1.
// CheckNeighborEdge answers KXFALSE for a loop in either argument position, although the two edges
// do share v.
TEST(KxShell2d, LoopEdgeCountsTwiceAndHasNoNeighbour)
{
    KxShell2d shl;
    VertexHandle v = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle w = shl.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle loop = shl.AddEdgeH(v, v);
    EdgeHandle vw = shl.AddEdgeH(v, w);
    ASSERT_NE(nullptr, loop);
    EXPECT_EQ(3, shl.GetVertexReferenceCount(v));
    VertexHandle out[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(KXFALSE, shl.CheckNeighborEdge(out, loop, vw));
    EXPECT_EQ(KXFALSE, shl.CheckNeighborEdge(out, vw, loop));
    EXPECT_EQ(KXOK, shl.DeleteEdge(loop));
    EXPECT_EQ(1, shl.GetVertexReferenceCount(v));
}

// When two edges share exactly one vertex, CheckNeighborEdge writes three vertices in which the
// first edge keeps its own direction. For AB and an edge between A and C the result is C, A, B;
// for one between B and C it is A, B, C. The direction of the second edge makes no difference.
// Edges sharing both ends or neither give KXFALSE.
TEST(KxShell2d, NeighbourEdgesRunAlongTheFirstEdge)
{
    KxShell2d shl;
    VertexHandle A = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle B = shl.AddVertexH(KxVec2(1.0, 0.0));
    VertexHandle C = shl.AddVertexH(KxVec2(1.0, 1.0));
    VertexHandle D = shl.AddVertexH(KxVec2(0.0, 1.0));
    EdgeHandle AB = shl.AddEdgeH(A, B);
    struct Case {
        VertexHandle from, to;
        KXBOOL expected;
        VertexHandle v[3];
    };
    const Case cases[] = {
        {C, A, KXTRUE, {C, A, B}}, {A, C, KXTRUE, {C, A, B}}, {B, C, KXTRUE, {A, B, C}}, {C, B, KXTRUE, {A, B, C}},
        {A, B, KXFALSE, {}},       {B, A, KXFALSE, {}},       {C, D, KXFALSE, {}},
    };
    for (const Case &c : cases) {
        EdgeHandle e2 = shl.AddEdgeH(c.from, c.to);
        VertexHandle out[3] = {nullptr, nullptr, nullptr};
        const int i = (int)(&c - cases);
        ASSERT_EQ(c.expected, shl.CheckNeighborEdge(out, AB, e2)) << "case " << i;
        if (c.expected == KXTRUE) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(c.v[k], out[k]) << "case " << i << " vertex " << k;
            }
            int ids[3];
            // The id overload has to report the same three vertices in the same order as the
            // handle overload.
            ASSERT_EQ(KXTRUE, shl.CheckNeighborEdge(ids, shl.GetEdIdFromHandle(AB), shl.GetEdIdFromHandle(e2)));
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(shl.GetVtIdFromHandle(c.v[k]), ids[k]) << "case " << i << " id " << k;
            }
        }
        // Each case's edge is removed before the next, so that every case is tested with AB and
        // one other edge in the shell.
        shl.DeleteEdge(e2);
    }
    VertexHandle out[3];
    EXPECT_EQ(KXFALSE, shl.CheckNeighborEdge(out, AB, nullptr));
}

// Projects onto the plane z = 5 with its origin at (0, 0, 5). The directions of the 2D axes within
// the plane are not assumed, so the test compares lengths: (1, 2, 5) must land sqrt(1 + 4) from
// the 2D origin, and (3, 4, 5) must land at distance 5.
TEST(KxShell2d, BasePlaneProjection)
{
    KxShell2d shl;
    shl.SetBasePlane(KxPlane(KxVec3(0.0, 0.0, 5.0), KxVec3(0.0, 0.0, 1.0)));
    VertexHandle p = shl.AddVertexH(KxVec3(1.0, 2.0, 5.0));
    VertexHandle o = shl.AddVertexH(KxVec3(0.0, 0.0, 5.0));
    KxVec2 prj;
    ASSERT_EQ(KXOK, shl.GetProjectedVertexPosition(prj, p));
    EXPECT_NEAR(std::sqrt(5.0), std::hypot(prj.x, prj.y), 1e-9);
    ASSERT_EQ(KXOK, shl.GetProjectedVertexPosition(prj, o));
    EXPECT_NEAR(0.0, prj.x, 1e-9);
    EXPECT_NEAR(0.0, prj.y, 1e-9);

    // Once the projection is current, a new or moved vertex is projected at once.
    VertexHandle q = shl.AddVertexH(KxVec3(3.0, 4.0, 5.0));
    EXPECT_NEAR(5.0, std::hypot(shl.GetProjectedVertexPosition(q).x, shl.GetProjectedVertexPosition(q).y), 1e-9);
    shl.SetVertexPosition(q, KxVec3(0.0, 0.0, 5.0));
    EXPECT_NEAR(0.0, std::hypot(shl.GetProjectedVertexPosition(q).x, shl.GetProjectedVertexPosition(q).y), 1e-9);

    // Mapping the 2D position back through the matrix lands on the 3D position.
    KxVec3 world;
    // prj still holds the projection of o, since the calls for q return their value instead of
    // writing to it.
    shl.GetProjectionMatrix().Mul(world, KxVec3(prj.x, prj.y, 0.0), 1.0);
    EXPECT_NEAR(0.0, (world - KxVec3(0.0, 0.0, 5.0)).GetLength(), 1e-9);
}

TEST(KxShell2d, TiltedPlaneKeepsDistancesInThePlane)
{
    KxShell2d shl;
    // n and u are unit vectors at right angles, so n ^ u is a third unit vector lying in the
    // plane. The three vertices are org, org + 3u and org + u + (n ^ u), which are not on one line
    // and so determine the plane.
    const KxVec3 n = KxVec3(1.0, 1.0, 1.0) / std::sqrt(3.0);
    const KxVec3 u = KxVec3(1.0, -1.0, 0.0) / std::sqrt(2.0);
    const KxVec3 org(2.0, -1.0, 4.0);
    VertexHandle a = shl.AddVertexH(org);
    VertexHandle b = shl.AddVertexH(org + u * 3.0);
    shl.AddVertexH(org + u + (n ^ u));
    ASSERT_EQ(KXOK, shl.AutoComputeBasePlane());
    // The absolute value is taken because a fitted plane may face either way: a normal of n or of
    // -n is equally correct.
    EXPECT_NEAR(1.0, std::fabs(shl.GetBasePlane().GetNormal() * n), 1e-9);
    KxVec2 pa, pb;
    shl.GetProjectedVertexPosition(pa, a);
    shl.GetProjectedVertexPosition(pb, b);
    // The projection must neither stretch nor shrink within the plane: a and b are 3 apart in
    // space and must stay 3 apart in 2D.
    EXPECT_NEAR(3.0, (pb - pa).GetLength(), 1e-9);
    KxVec3 back;
    shl.GetProjectionMatrix().Mul(back, KxVec3(pb.x, pb.y, 0.0), 1.0);
    EXPECT_NEAR(0.0, (back - (org + u * 3.0)).GetLength(), 1e-9);
}

// Two points do not determine a plane, so AutoComputeBasePlane fails and must leave the plane that
// was set. The vertices lie at z = 0 and the old origin at z = 5, so a replaced plane would show
// up in the last check.
TEST(KxShell2d, TooFewPointsForABasePlaneKeepTheOldOne)
{
    KxShell2d shl;
    shl.SetBasePlane(KxPlane(KxVec3(0.0, 0.0, 5.0), KxVec3(0.0, 0.0, 1.0)));
    shl.AddVertexH(KxVec3(0.0, 0.0, 0.0));
    shl.AddVertexH(KxVec3(1.0, 0.0, 0.0));
    EXPECT_EQ(KXERR, shl.AutoComputeBasePlane());
    EXPECT_NEAR(5.0, shl.GetBasePlane().GetOrigin().z, 1e-12);
}

TEST(KxShell2d, NoTransformationAndTwoDimensionalVertices)
{
    KxShell2d shl;
    shl.SetNoTransformation();
    VertexHandle v = shl.AddVertexH(KxVec3(3.0, 4.0, 7.0));
    // The projection just drops z: (3, 4, 7) becomes (3, 4), compared exactly since no arithmetic
    // should be involved.
    EXPECT_EQ(3.0, shl.GetProjectedVertexPosition(v).x);
    EXPECT_EQ(4.0, shl.GetProjectedVertexPosition(v).y);

    // After CleanUp the projection is stale with an identity matrix: 2D vertices keep
    // exactly their positions through the next projection.
    shl.CleanUp();
    // Values such as 0.1 and 1/3 have no exact binary form, and one is in the millions. Comparing
    // with EXPECT_EQ means even a rounding error in the last bit is caught.
    const KxVec2 pts[] = {KxVec2(0.1, 0.7), KxVec2(-12.25, 3.0e6), KxVec2(1.0 / 3.0, -2.0 / 7.0)};
    std::vector<VertexHandle> hds;
    for (const KxVec2 &p : pts) {
        hds.push_back(shl.AddVertexH(p));
    }
    for (size_t i = 0; i < hds.size(); ++i) {
        KxVec2 prj;
        ASSERT_EQ(KXOK, shl.GetProjectedVertexPosition(prj, (int)i));
        EXPECT_EQ(pts[i].x, prj.x) << i;
        EXPECT_EQ(pts[i].y, prj.y) << i;
        EXPECT_EQ(0.0, shl.GetVertexPosition(hds[i]).z) << i;
    }
    // The 2D setter moves only the 2D position.
    shl.SetVertexPosition(hds[0], KxVec2(9.0, 8.0));
    EXPECT_EQ(9.0, shl.GetProjectedVertexPosition(hds[0]).x);
    EXPECT_EQ(0.1, shl.GetVertexPosition(hds[0]).x);
}

TEST(KxShell2d, BoundingBox)
{
    KxShell2d shl;
    // Preset to 5 so that the zeros below prove that the call for an empty shell writes to its
    // outputs even though it returns KXERR.
    KxVec2 mn(5.0, 5.0), mx(5.0, 5.0);
    EXPECT_EQ(KXERR, shl.GetBoundingBox(mn, mx));
    EXPECT_EQ(0.0, mn.x);
    EXPECT_EQ(0.0, mx.y);
    shl.AddVertexH(KxVec2(1.0, 2.0));
    shl.AddVertexH(KxVec2(-3.0, 4.0));
    VertexHandle v = shl.AddVertexH(KxVec2(0.5, -1.0));
    // No vertex is a corner of the box by itself: x runs from -3 to 1 and y from -1 to 4, each
    // limit taken separately over the three points.
    ASSERT_EQ(KXOK, shl.GetBoundingBox(mn, mx));
    EXPECT_EQ(-3.0, mn.x);
    EXPECT_EQ(-1.0, mn.y);
    EXPECT_EQ(1.0, mx.x);
    EXPECT_EQ(4.0, mx.y);
    // A 3D move marks the box stale; the next request sees the new position.
    shl.SetVertexPosition(v, KxVec3(7.0, -1.0, 0.0));
    ASSERT_EQ(KXOK, shl.GetBoundingBox(mn, mx));
    EXPECT_EQ(7.0, mx.x);
}

// An id is a position in the sequence and changes when an earlier item is deleted; a handle stays
// the same. After v1 goes, v2 moves from id 2 to id 1, and the next vertex added gets id 2. Code
// that keeps ids across a deletion would reach the wrong vertex, so keep handles instead.
TEST(KxShell2d, IdsShiftAfterDeletion)
{
    KxShell2d shl;
    VertexHandle v0 = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle v1 = shl.AddVertexH(KxVec2(1.0, 0.0));
    VertexHandle v2 = shl.AddVertexH(KxVec2(2.0, 0.0));
    // Called before the deletion so that ids are looked up both before and after the order
    // changes; a stale position for v2 would still read 2 below.
    shl.Encache();
    EXPECT_EQ(2, shl.GetVtIdFromHandle(v2));
    ASSERT_EQ(KXOK, shl.DeleteVertex(v1));
    EXPECT_EQ(1, shl.GetVtIdFromHandle(v2));
    EXPECT_EQ(v2, shl.GetVertexHandleFromId(1));
    EXPECT_EQ(v0, shl.GetVertexHandleFromId(0));
    VertexHandle got = v0;
    EXPECT_EQ(kBadIdLines, Captured([&] { got = shl.GetVertexHandleFromId(2); }));
    EXPECT_EQ(nullptr, got);
    EXPECT_EQ(2, shl.AddVertex(KxVec3(3.0, 0.0, 0.0)));
    EXPECT_EQ(3.0, shl.GetVertexPosition(2).x);
}

TEST(KxShell2d, AttributesByHandleAndById)
{
    KxShell2d shl;
    // The optional second argument goes to the first attribute; the other attributes start at 0,
    // as does the first one when it is left out.
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0), 11);
    VertexHandle b = shl.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle e = shl.AddEdgeH(a, b);
    EXPECT_EQ(11, shl.GetVertexAttrib1(a));
    EXPECT_EQ(0, shl.GetVertexAttrib2(a));

    // Values are set by handle and read by id, or the other way round, which shows that both
    // overloads reach the same item. Ids are 0 for a, 1 for b and 0 for e; vertices and edges are
    // numbered separately.
    EXPECT_EQ(KXOK, shl.SetVertexAttrib2(a, 22));
    EXPECT_EQ(KXOK, shl.SetVertexAttrib3(1, 33));
    EXPECT_EQ(KXOK, shl.SetVertexAttrib4(b, 44));
    EXPECT_EQ(22, shl.GetVertexAttrib2(0));
    EXPECT_EQ(33, shl.GetVertexAttrib3(b));
    EXPECT_EQ(44, shl.GetVertexAttrib4(1));
    EXPECT_EQ(0, shl.GetVertexAttrib1(b));

    EXPECT_EQ(KXOK, shl.SetEdgeAttrib1(e, 1));
    EXPECT_EQ(KXOK, shl.SetEdgeAttrib2(0, 2));
    EXPECT_EQ(KXOK, shl.SetEdgeAttrib3(e, 3));
    EXPECT_EQ(KXOK, shl.SetEdgeAttrib4(0, 4));
    EXPECT_EQ(1, shl.GetEdgeAttrib1(0));
    EXPECT_EQ(2, shl.GetEdgeAttrib2(e));
    EXPECT_EQ(3, shl.GetEdgeAttrib3(0));
    EXPECT_EQ(4, shl.GetEdgeAttrib4(e));

    // A null handle gives KXERR without a captured message check, while an id outside the range
    // gives KXERR and prints. Both sides of the range are tried: 7 is past the end and -1 is below
    // zero.
    EXPECT_EQ(KXERR, shl.SetVertexAttrib1(nullptr, 5));
    EXPECT_EQ(KXERR, shl.SetEdgeAttrib1(nullptr, 5));
    KXRESULT res = KXOK;
    EXPECT_EQ(kBadIdLines, Captured([&] { res = shl.SetVertexAttrib1(7, 5); }));
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(kBadIdLines, Captured([&] { res = shl.SetEdgeAttrib4(-1, 5); }));
    EXPECT_EQ(KXERR, res);

    int x = 0, y = 0;
    ASSERT_EQ(KXOK, shl.GetEdgeVertexId(x, y, 0));
    EXPECT_EQ(0, x);
    EXPECT_EQ(1, y);

    int marker = 0;
    EXPECT_EQ(KXOK, shl.SetEdgeAttribPointer(e, &marker));
    EXPECT_EQ(&marker, shl.GetEdgeAttribPointer(e));
    const KxShell2d::ShellVertexHandle mapped(17);
    EXPECT_TRUE(shl.GetVtHdMap(a).IsNull());
    EXPECT_EQ(KXOK, shl.SetVtHdMap(a, mapped));
    EXPECT_EQ(mapped, shl.GetVtHdMap(a));
    EXPECT_EQ(nullptr, shl.GetSpecialAttributeVertex(a));
    EXPECT_EQ(nullptr, shl.GetSpecialAttributeEdge(nullptr));
}

// The virtual flag shares one word with other flag bits, so setting or clearing it must leave the
// rest alone: 0x6 becomes 0x7 and then 0x7 goes back to 0x6. KXUNDECIDED clears the bit just as
// KXFALSE does, turning 0x5 into 0x4.
TEST(KxShell2d, VirtualFlagIsBitZero)
{
    KxShell2d shl;
    EdgeHandle e = shl.AddEdgeH(shl.AddVertexH(KxVec2(0.0, 0.0)), shl.AddVertexH(KxVec2(1.0, 0.0)));
    struct Case {
        unsigned int before;
        KXBOOL set;
        unsigned int after;
        KXBOOL isVirtual;
    };
    const Case cases[] = {
        {0x0u, KXTRUE, 0x1u, KXTRUE},
        {0x6u, KXTRUE, 0x7u, KXTRUE},
        {0x7u, KXFALSE, 0x6u, KXFALSE},
        {0x5u, KXUNDECIDED, 0x4u, KXFALSE},
    };
    for (const Case &c : cases) {
        shl.SetEdgeFlag(e, c.before);
        ASSERT_EQ(KXOK, shl.SetEdgeVirtualFlag(e, c.set));
        EXPECT_EQ(c.after, shl.GetEdgeFlag(e)) << c.before;
        EXPECT_EQ(c.isVirtual, shl.GetEdgeVirtualFlag(e)) << c.before;
    }
    EXPECT_EQ(KXFALSE, shl.GetEdgeVirtualFlag(nullptr));
    EXPECT_EQ(0u, shl.GetEdgeFlag(nullptr));
    EXPECT_EQ(KXERR, shl.SetEdgeVirtualFlag(nullptr, KXTRUE));
}

TEST(KxShell2d, CursorsSurviveDeletionAndRewindAtTheEnd)
{
    KxShell2d shl;
    std::vector<VertexHandle> vtx;
    for (int i = 0; i < 20; ++i) {
        vtx.push_back(shl.AddVertexH(KxVec2((double)i, 0.0)));
    }
    std::vector<EdgeHandle> edg;
    for (int i = 0; i < 20; ++i) {
        edg.push_back(shl.AddEdgeH(vtx[i], vtx[(i + 1) % 20]));
    }
    // Each step deletes the edge it got and adds one at the end, as the tessellator does;
    // the cursor goes on with the next edge and reaches the added ones too.
    std::vector<EdgeHandle> seen;
    shl.RewindEdgePtr();
    for (EdgeHandle e; (e = shl.StepEdgePtr()) != nullptr;) {
        seen.push_back(e);
        // The first 20 steps delete their edge, and at steps 4, 8, 12, 16 and 20 a new one is
        // appended. Those five are then visited but kept, which makes 20 + 5 = 25 edges seen and 5
        // left in the shell.
        if (seen.size() <= 20) {
            shl.DeleteEdge(e);
            if (seen.size() % 4 == 0) {
                shl.AddEdgeH(vtx[0], vtx[(int)seen.size() - 1]);
            }
        }
    }
    ASSERT_EQ(25u, seen.size());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(edg[i], seen[i]) << i;
    }
    EXPECT_EQ(5, shl.GetNumEdge());
    // At the end the cursor is back on the first edge.
    EXPECT_EQ(shl.FindNextEdge(nullptr), shl.StepEdgePtr());

    // The vertices need to be free of edges, or DeleteVertex below would refuse. The first edge is
    // fetched anew each time because the previous one no longer exists.
    while (shl.FindNextEdge(nullptr) != nullptr) {
        shl.DeleteEdge(shl.FindNextEdge(nullptr));
    }
    shl.RewindVtxPtr();
    EXPECT_EQ(vtx[0], shl.StepVtxPtr());
    EXPECT_EQ(vtx[1], shl.StepVtxPtr());
    // vtx[2] is the vertex the cursor would return next. Deleting it must push the cursor on to
    // vtx[3] instead of leaving it on a removed item.
    ASSERT_EQ(KXOK, shl.DeleteVertex(vtx[2]));
    EXPECT_EQ(vtx[3], shl.StepVtxPtr());
}

// A derived shell hangs data on its items through the hooks and gets it back on deletion.
class TaggedShell : public KxShell2d {
public:
    // CleanUp has to run here, while the object is still a TaggedShell. Once the base destructor
    // is running, virtual calls no longer reach these overrides, and the integers would not be
    // freed.
    ~TaggedShell() { CleanUp(); }
    KXRESULT AttachSpecialAttributeToNewVertex(KxShell2dVertex &vtx, VertexHandle) override
    {
        // The tag is the running number of the item, shared by vertices and edges, and is owned by
        // the item until the matching detach hook deletes it.
        vtx.specialAttribute = new int(++made);
        return KXOK;
    }
    KXRESULT AttachSpecialAttributeToNewEdge(KxShell2dEdge &edg, EdgeHandle) override
    {
        edg.specialAttribute = new int(++made);
        return KXOK;
    }
    KXRESULT DetachSpecialAttributeBeforeDeletingVertex(KxShell2dVertex &vtx) override
    {
        delete static_cast<int *>(vtx.specialAttribute);
        ++freed;
        return KXOK;
    }
    KXRESULT DetachSpecialAttributeBeforeDeletingEdge(KxShell2dEdge &edg) override
    {
        delete static_cast<int *>(edg.specialAttribute);
        ++freed;
        return KXOK;
    }
    int made = 0, freed = 0;
};

TEST(KxShell2d, HooksSeeEveryItemCreatedAndRemoved)
{
    TaggedShell shl;
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle b = shl.AddVertexH(KxVec3(1.0, 0.0, 0.0));
    EdgeHandle e = shl.AddEdgeH(a, b);
    EXPECT_EQ(1, *static_cast<const int *>(shl.GetSpecialAttributeVertex(a)));
    EXPECT_EQ(3, *static_cast<const int *>(shl.GetSpecialAttributeEdge(e)));
    shl.DeleteEdge(e);
    EXPECT_EQ(1, shl.freed);
    shl.AddEdgeH(a, b);
    shl.CleanUp();
    // Two vertices, the first edge and its replacement make four. One was freed by DeleteEdge and
    // the other three by CleanUp, so the two counts must match.
    EXPECT_EQ(4, shl.made);
    EXPECT_EQ(4, shl.freed);
}

// Attaching a table to a shell that already has items must enter all of them. Edge i runs from
// vertex i to (7i + 3) mod 40; a loop at vertex 5 and a second edge between 38 and 5 add the
// awkward cases. For each vertex the table's list must equal the one found by walking, with the
// loop counted twice.
TEST(KxShell2dSearchTable, AttachingFillsFromTheShell)
{
    KxShell2dSearchTable table;  // outlives its attachment
    KxShell2d shl;
    std::vector<VertexHandle> vtx;
    for (int i = 0; i < 40; ++i) {
        vtx.push_back(shl.AddVertexH(KxVec2(std::cos(i * 0.3), std::sin(i * 0.3))));
    }
    std::vector<EdgeHandle> edg;
    for (int i = 0; i < 40; ++i) {
        edg.push_back(shl.AddEdgeH(vtx[i], vtx[(i * 7 + 3) % 40]));
    }
    edg.push_back(shl.AddEdgeH(vtx[5], vtx[5]));
    edg.push_back(shl.AddEdgeH(vtx[(5 * 7 + 3) % 40], vtx[5]));

    ASSERT_EQ(KXOK, shl.AttachSearchTable(&table));
    EXPECT_EQ(&table, shl.GetSearchTable());
    for (VertexHandle v : vtx) {
        EXPECT_EQ(v, table.FindVertex(shl.GetSearchKey(v)));
        EXPECT_EQ(EdgesAtByWalk(shl, v), EdgesAt(table, v)) << shl.GetVtIdFromHandle(v);
    }
    for (EdgeHandle e : edg) {
        EXPECT_EQ(e, table.FindEdge(shl.GetSearchKey(e)));
        VertexHandle a, b;
        shl.GetEdgeVertexHandle(a, b, e);
        // The lookup by vertex pair ignores direction, so both orders must give a list containing
        // the edge.
        for (const KxShell2dEdgeHandleList *list : {table.FindEdge(a, b), table.FindEdge(b, a)}) {
            ASSERT_NE(nullptr, list);
            EXPECT_NE(list->end(), std::find(list->begin(), list->end(), e));
        }
    }
    // Two edges share the pair (5, 38) in either direction.
    EXPECT_EQ(2, table.FindEdge(vtx[5], vtx[38])->GetN());
    // Vertex 0 leads to 3 and vertex 1 to 10, so no edge joins 0 and 1; the answer is a null
    // pointer, not an empty list.
    EXPECT_EQ(nullptr, table.FindEdge(vtx[0], vtx[1]));
    EXPECT_EQ(nullptr, table.FindVertex(100000u));
}

TEST(KxShell2dSearchTable, KeptCurrentThroughEdits)
{
    // Declared before the shell, so it is destroyed after it and is still there for as long as the
    // shell may refer to it.
    KxShell2dSearchTable table;
    KxShell2d shl;
    shl.AttachSearchTable(&table);
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle b = shl.AddVertexH(KxVec2(1.0, 0.0));
    VertexHandle c = shl.AddVertexH(KxVec2(0.0, 1.0));
    EdgeHandle ab = shl.AddEdgeH(a, b);
    EdgeHandle bc = shl.AddEdgeH(b, c);
    EXPECT_EQ(a, table.FindVertex(shl.GetSearchKey(a)));
    EXPECT_EQ((std::multiset<EdgeHandle>{ab, bc}), EdgesAt(table, b));
    // The key is read before the deletion because the handle must not be used afterwards; the same
    // goes for aKey below.
    const unsigned int abKey = shl.GetSearchKey(ab);
    ASSERT_EQ(KXOK, shl.DeleteEdge(ab));
    EXPECT_EQ(nullptr, table.FindEdge(abKey));
    EXPECT_EQ(nullptr, table.FindEdge(a, b));
    // When the last edge at a vertex goes, its list goes with it and the lookup returns null,
    // whereas b keeps a list holding bc.
    EXPECT_EQ(nullptr, table.GetVtxToEdgTable(a));
    EXPECT_EQ((std::multiset<EdgeHandle>{bc}), EdgesAt(table, b));
    const unsigned int aKey = shl.GetSearchKey(a);
    ASSERT_EQ(KXOK, shl.DeleteVertex(a));
    EXPECT_EQ(nullptr, table.FindVertex(aKey));

    // CleanUp empties the table and leaves it attached.
    shl.CleanUp();
    EXPECT_EQ(&table, shl.GetSearchTable());
    EXPECT_EQ(nullptr, table.FindVertex(shl.GetSearchKey(c)));
    VertexHandle d = shl.AddVertexH(KxVec2(0.0, 0.0));
    EXPECT_EQ(d, table.FindVertex(shl.GetSearchKey(d)));

    // After detaching, the table keeps what it had and hears of no more changes.
    EXPECT_EQ(KXOK, shl.DetachSearchTable());
    EXPECT_EQ(KXERR, shl.DetachSearchTable());
    VertexHandle e = shl.AddVertexH(KxVec2(0.0, 0.0));
    EXPECT_EQ(d, table.FindVertex(shl.GetSearchKey(d)));
    EXPECT_EQ(nullptr, table.FindVertex(shl.GetSearchKey(e)));
}

// A shell holds one table at a time. A second attach is refused with a message and leaves the
// first in place; to change tables, detach first.
TEST(KxShell2dSearchTable, SecondAttachIsRefused)
{
    KxShell2dSearchTable first, second;
    KxShell2d shl;
    ASSERT_EQ(KXOK, shl.AttachSearchTable(&first));
    KXRESULT res = KXOK;
    EXPECT_EQ("KxShell2d::AttachSearchTable()\n  SearchTable is already attached\n", Captured([&] { res = shl.AttachSearchTable(&second); }));
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(&first, shl.GetSearchTable());
}

// The shell is the authority on its edges. If the table has lost one, both of its lookups print a
// complaint, yet DeleteEdge still removes the edge, lowers the vertex counts and returns KXOK.
TEST(KxShell2dSearchTable, EdgeMissingFromTheTableIsStillDeleted)
{
    KxShell2dSearchTable table;
    KxShell2d shl;
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0));
    VertexHandle b = shl.AddVertexH(KxVec2(1.0, 0.0));
    EdgeHandle e = shl.AddEdgeH(a, b);
    ASSERT_EQ(KXOK, shl.AttachSearchTable(&table));
    // Take the edge out of the table behind the shell's back.
    table.DeleteEdge(shl, e);
    KXRESULT res = KXERR;
    const std::string out = Captured([&] { res = shl.DeleteEdge(e); });
    EXPECT_EQ(KXOK, res);
    EXPECT_EQ(0, shl.GetNumEdge());
    EXPECT_EQ(0, shl.GetVertexReferenceCount(a));
    // Searched for within the output instead of compared whole, so the order of the messages is
    // left open.
    EXPECT_NE(std::string::npos, out.find("KxHashTable::DeleteElement()\n  Element not found\n"));
    EXPECT_NE(std::string::npos, out.find("KxShell2dVtxToEdgTable::DeleteEdge()\n  Tried to delete an unregistered edge.\n"));
}

}  // namespace
