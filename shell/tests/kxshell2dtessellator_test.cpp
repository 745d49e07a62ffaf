/*
 * Tests the cutting of polygons into triangles by KxShell2dTessellator. A test hands over a loop
 * of points or a shell with a search table through SetDomain, then calls Tessellate for the whole
 * region or RemoveEdge for a single cut, and looks at the triangle list and the edges that are
 * left. Cutting uses up the edges of the shell while its vertices stay, and the lattice has to
 * follow each cut. The helpers at the top add up signed areas and match the sides of triangles, so
 * a result is judged by what it covers and not by one particular set of triangles. The last tests
 * cover the rules for choosing an apex and the text written by SaveSrf.
 */
#include "shell/kxshell2dtessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/tests/kxshell2dfixture.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell2dVertexHandle VertexHandle;
typedef KxShell2dEdgeHandle EdgeHandle;

// Positive when a, b, c turn counter-clockwise and negative when clockwise: (0, 0), (1, 0), (0, 1)
// gives 0.5. The sign is what shows a triangle that has been turned over.
double SignedArea(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c)
{
    return 0.5 * ((b - a) ^ (c - a));
}

// Sums the cross products of neighbouring points, the last one paired with the first. The sign
// follows the direction of the loop, so a clockwise loop has a negative area. A loop that crosses
// itself gets the difference of its parts, which can be 0.
double PolygonArea(const std::vector<KxVec2> &pts)
{
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        area += 0.5 * (pts[i] ^ pts[(i + 1) % pts.size()]);
    }
    return area;
}

// The triangles as point indices through the search keys, as the scenery's drawing maps them.
std::vector<std::vector<int>> TrianglesAsIndices(const KxShell2dTessellator &tess, const KxShell2dTessellator::VertexHandleList &list)
{
    std::vector<std::vector<int>> result;
    for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
        std::vector<int> tri;
        for (VertexHandle vtHd : item->value.vtHd) {
            for (long i = 0; i < list.GetN(); ++i) {
                // Vertices are matched by key, not by handle. Points that share a vertex also
                // share its key, so one corner would then add several indices; callers that need
                // three check the size.
                if (tess.GetSearchKey(list[i]) == tess.GetSearchKey(vtHd)) {
                    tri.push_back((int)i);
                }
            }
        }
        result.push_back(tri);
    }
    return result;
}

struct AreaSum {
    double total = 0.0;
    // Starts at plus infinity, and the largest at minus infinity, so the first triangle replaces
    // both. They keep these values when there are no triangles, which is why the tests compare the
    // count as well.
    double smallest = HUGE_VAL;  // smallest signed area
    double largest = -HUGE_VAL;  // largest signed area
    int count = 0;
};

AreaSum SumTriangles(const KxShell2dTessellator &tess)
{
    AreaSum sum;
    const KxShell2d &shl = *tess.GetShell2d();
    for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
        const VertexHandle *v = item->value.vtHd;
        const double a = SignedArea(shl.GetProjectedVertexPosition(v[0]), shl.GetProjectedVertexPosition(v[1]), shl.GetProjectedVertexPosition(v[2]));
        sum.total += a;
        sum.smallest = std::min(sum.smallest, a);
        sum.largest = std::max(sum.largest, a);
        ++sum.count;
    }
    return sum;
}

TEST(KxShell2dTessellator, QuadAndNotchedPolygonsGiveNMinusTwoTriangles)
{
    struct Case {
        const char *name;
        std::vector<KxVec2> pts;
    };
    // The loops are given in both directions, and with dents whose mouths must not be bridged by a
    // triangle. An uncrossed loop of n points always gives n - 2 triangles, so the comb with 12
    // points gives 10.
    const Case cases[] = {
        {"convex quad", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(0, 1)}},
        {"clockwise quad", {KxVec2(0, 0), KxVec2(0, 1), KxVec2(2, 1), KxVec2(2, 0)}},
        {"notched square", {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(2.5, 4), KxVec2(2, 1), KxVec2(1.5, 4), KxVec2(0, 4)}},
        {"comb",
         {KxVec2(0, 0), KxVec2(5, 0), KxVec2(5, 3), KxVec2(4, 3), KxVec2(4, 1), KxVec2(3, 1), KxVec2(3, 3), KxVec2(2, 3), KxVec2(2, 1), KxVec2(1, 1),
          KxVec2(1, 3), KxVec2(0, 3)}},
        {"triangle", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)}},
    };
    for (const Case &c : cases) {
        KxShell2dTessellator tess;
        KxShell2dTessellator::VertexHandleList list;
        ASSERT_EQ(KXOK, tess.SetDomain(list, (long)c.pts.size(), c.pts.data())) << c.name;
        ASSERT_EQ((long)c.pts.size(), list.GetN()) << c.name;
        // The result is the number of edges that could not be cut, so 0 means that the whole
        // region is used up.
        EXPECT_EQ(0, tess.Tessellate(100, KXFALSE)) << c.name;
        const AreaSum sum = SumTriangles(tess);
        EXPECT_EQ((int)c.pts.size() - 2, sum.count) << c.name;
        const double area = PolygonArea(c.pts);
        EXPECT_NEAR(area, sum.total, 1e-9) << c.name;
        // Every triangle winds as the points do, so none is turned over.
        EXPECT_LT(0.0, (area > 0.0 ? sum.smallest : -sum.largest)) << c.name;
        // No triangle covers the notch: each centroid lies inside the polygon.
        for (const std::vector<int> &tri : TrianglesAsIndices(tess, list)) {
            // Three indices are required before they are used to look up the corner points.
            ASSERT_EQ(3u, tri.size()) << c.name;
            const KxVec2 centre = (c.pts[tri[0]] + c.pts[tri[1]] + c.pts[tri[2]]) / 3.0;
            EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon2(centre, (long)c.pts.size(), c.pts.data())) << c.name;
        }
    }
}

std::vector<KxVec2> AlternatingStar(int n, double inner)
{
    std::vector<KxVec2> pts;
    for (int i = 0; i < n; ++i) {
        // Even points lie on the unit circle and odd ones at the inner radius. n has to be even,
        // or two outer points would meet where the loop closes.
        const double a = 2.0 * M_PI * i / n, r = (i % 2 == 0 ? 1.0 : inner);
        pts.push_back(KxVec2(r * cos(a), r * sin(a)));
    }
    return pts;
}

// The triangles make a whole triangulation of the loop through the points: each turns as
// the loop does, each edge of the loop is a side of exactly one triangle in the loop's
// direction, each other side is shared by two triangles in opposite directions, and the
// areas add up to the loop's. Such triangles cannot overlap. Keys name the vertices, so
// equal points in a row count as one.
void ExpectWholeTriangulation(const KxShell2dTessellator &tess, const KxShell2dTessellator::VertexHandleList &list, const std::vector<KxVec2> &pts,
                              const char *name)
{
    const double area = PolygonArea(pts);
    std::map<std::pair<unsigned int, unsigned int>, int> sides;  // directed side to its count
    const KxShell2d &shl = *tess.GetShell2d();
    for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
        const VertexHandle *v = item->value.vtHd;
        const double a = SignedArea(shl.GetProjectedVertexPosition(v[0]), shl.GetProjectedVertexPosition(v[1]), shl.GetProjectedVertexPosition(v[2]));
        // Multiplying by the sign of the loop's area lets one comparison serve both directions.
        // Zero fails too, so flat triangles along collinear points are caught.
        ASSERT_LT(0.0, area > 0.0 ? a : -a) << name << ": a triangle turned over or of no area";
        for (int k = 0; k < 3; ++k) {
            ++sides[std::make_pair(tess.GetSearchKey(v[k]), tess.GetSearchKey(v[(k + 1) % 3]))];
        }
    }
    std::set<std::pair<unsigned int, unsigned int>> loopEdges;
    for (long i = 0; i < list.GetN(); ++i) {
        const unsigned int from = tess.GetSearchKey(list[i]), to = tess.GetSearchKey(list[(i + 1) % list.GetN()]);
        // Equal neighbouring points have one key and no edge between them. This also covers a loop
        // whose last point repeats the first.
        if (from != to) {
            loopEdges.insert(std::make_pair(from, to));
            EXPECT_EQ(1, sides[std::make_pair(from, to)]) << name << ": loop edge " << i;
            // A triangle with the loop edge backwards would lie on the outer side of it.
            EXPECT_EQ(0, sides[std::make_pair(to, from)]) << name << ": loop edge " << i << " backwards";
        }
    }
    for (const auto &side : sides) {
        // Reading a side with [] above puts it into the map with a count of 0, so entries with 0
        // are lookups and not sides of triangles.
        if (side.second != 0 && loopEdges.count(side.first) == 0) {
            ASSERT_EQ(1, side.second) << name << ": an inner side twice in one direction";
            const auto twin = sides.find(std::make_pair(side.first.second, side.first.first));
            ASSERT_TRUE(twin != sides.end() && twin->second == 1) << name << ": an inner side without its twin";
        }
    }
    double total = 0.0;
    for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
        const VertexHandle *v = item->value.vtHd;
        total += SignedArea(shl.GetProjectedVertexPosition(v[0]), shl.GetProjectedVertexPosition(v[1]), shl.GetProjectedVertexPosition(v[2]));
    }
    // The tolerance grows with the area, so large and small loops are held to the same relative
    // accuracy.
    EXPECT_NEAR(area, total, 1e-9 * std::fabs(area)) << name;
}

// Loops of every kind that an outline brings are cut whole, each in a bounded number of
// tries per corner: the dented circle of 10,000 points once left edges uncut, and the
// alternating star took a time that grew far faster than its corners.
TEST(KxShell2dTessellator, LoopsOfEveryShapeAreCutWhole)
{
    // A square of side 3 with two extra points along each side. Nearly any three neighbours lie on
    // one line, so a cut that takes flat corners would fail here.
    std::vector<KxVec2> square = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(3, 0), KxVec2(3, 1), KxVec2(3, 2),
                                  KxVec2(3, 3), KxVec2(2, 3), KxVec2(1, 3), KxVec2(0, 3), KxVec2(0, 2), KxVec2(0, 1)};
    const struct {
        const char *name;
        std::vector<KxVec2> pts;
        int corners;  // distinct corners in a row
    } cases[] = {
        {"convex", KxTestFlower(64, 1.0, 0.0, 1), 64},
        {"alternating star", AlternatingStar(2000, 0.8), 2000},
        {"alternating star, clockwise",
         [] {
             // Reversed into clockwise order, so the region lies on the right of the edges.
             std::vector<KxVec2> p = AlternatingStar(600, 0.3);
             return std::vector<KxVec2>(p.rbegin(), p.rend());
         }(),
         600},
        {"dented circle", KxTestStar(10000, 0.98, 1.0, KxVec2(0.0, 0.0), 5), 10000},
        {"random star", KxTestStar(3000, 0.5, 1.0, KxVec2(0.0, 0.0), 11), 3000},
        {"comb",
         {KxVec2(0, 0), KxVec2(5, 0), KxVec2(5, 3), KxVec2(4, 3), KxVec2(4, 1), KxVec2(3, 1), KxVec2(3, 3), KxVec2(2, 3), KxVec2(2, 1), KxVec2(1, 1),
          KxVec2(1, 3), KxVec2(0, 3)},
         12},
        {"collinear runs", square, 12},
        {"collinear runs along a notch",
         {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(3, 4), KxVec2(3, 2), KxVec2(2, 2), KxVec2(1, 2), KxVec2(1, 4), KxVec2(0, 4), KxVec2(0, 2)},
         10},
        {"duplicate points", {KxVec2(0, 0), KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(2, 1), KxVec2(2, 1), KxVec2(1, 2), KxVec2(0, 1), KxVec2(0, 0)}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxShell2dTessellator tess;
        KxShell2dTessellator::VertexHandleList list;
        ASSERT_EQ(KXOK, tess.SetDomain(list, (long)c.pts.size(), c.pts.data()));
        // The list has an entry for each point given, repeated ones included, so an index into the
        // points is also an index into the list.
        ASSERT_EQ((long)c.pts.size(), list.GetN());
        EXPECT_EQ(c.corners, tess.GetShell2d()->GetNumEdge()) << "equal points in a row share a vertex";
        EXPECT_EQ(0, tess.Tessellate(100, KXFALSE));
        EXPECT_EQ(c.corners - 2, (int)tess.GetTriangleList().GetN());
        ExpectWholeTriangulation(tess, list, c.pts, c.name);
        const KxShell2dTessellator::TriangleItem *first = tess.GetTriangleList().GetFirst();
        ASSERT_NE(nullptr, first);
        const KxShell2d &shl = *tess.GetShell2d();
        // The centre of the first triangle was inside the region before the cuts. With no edges
        // left it has to be outside, which fails if the lattice still lists edges that the shell
        // has dropped.
        const KxVec2 centre = (shl.GetProjectedVertexPosition(first->value.vtHd[0]) + shl.GetProjectedVertexPosition(first->value.vtHd[1]) +
                               shl.GetProjectedVertexPosition(first->value.vtHd[2])) /
                              3.0;
        EXPECT_EQ(KXOUTSIDE, tess.GetShell2dLattice()->CheckInsidePolygon(centre, KXFALSE)) << "the lattice knows the region is gone";
    }
}

// A loop that touches itself keeps, as edges in its own direction, the corners that its ears
// cannot take: the triangles cut and the loop left make up the region, and the count that
// Tessellate returns is the shell's.
TEST(KxShell2dTessellator, WhatTheEarsLeaveStaysALoop)
{
    const struct {
        const char *name;
        std::vector<KxVec2> pts;
        int left;  // edges no cut can take
    } cases[] = {
        {"notch down to the bottom edge", {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 3), KxVec2(2.5, 3), KxVec2(2, 0), KxVec2(1.5, 3), KxVec2(0, 3)}, 3},
        {"notch onto a corner of the bottom edge",
         {KxVec2(0, 0), KxVec2(2, 0), KxVec2(4, 0), KxVec2(4, 3), KxVec2(2.5, 3), KxVec2(2, 0), KxVec2(1.5, 3), KxVec2(0, 3)},
         6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain((long)c.pts.size(), c.pts.data()));
        const int left = tess.Tessellate(100, KXFALSE);
        EXPECT_EQ(c.left, left);
        // The returned number has to be the shell's own count, so a caller can rely on either.
        EXPECT_EQ(tess.GetShell2d()->GetNumEdge(), left);
        const KxTestTessellationState state = KxTestStateOf(tess);
        EXPECT_TRUE(state.closed) << "the edges left close up";
        // The area of the triangles and that of the loop left over add up to the original area, so
        // nothing is lost or covered twice where the cutting stops.
        EXPECT_NEAR(PolygonArea(c.pts), state.cut + state.uncut, 1e-9);
        // A cut that leaves a rest replaces two edges by one and so lowers the count by one: 7
        // points with 3 edges left means 4 triangles. Only the last triangle of a loop takes three
        // edges at once, which is where n - 2 comes from for a loop that is cut whole.
        EXPECT_EQ((int)c.pts.size() - left, (int)tess.GetTriangleList().GetN());
    }
}

// A loop that encloses no area is refused at once, nothing cut, with a message.
TEST(KxShell2dTessellator, ALoopOfNoAreaIsRefused)
{
    const struct {
        const char *name;
        std::vector<KxVec2> pts;
    } cases[] = {
        {"a line walked there and back", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(3, 0), KxVec2(2, 0), KxVec2(1, 0)}},
        {"three points on a line", {KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 2)}},
        {"a bow tie whose halves cancel", {KxVec2(0, 0), KxVec2(2, 2), KxVec2(2, 0), KxVec2(0, 2)}},
        {"a zigzag folded onto itself", {KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 0), KxVec2(3, 1), KxVec2(2, 0), KxVec2(1, 1)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain((long)c.pts.size(), c.pts.data()));
        // Set up after SetDomain, so the text compared is what Tessellate prints.
        KxRecordingOutput recorded;
        // The full number of edges comes back, and the shell still has them, so a refusal looks
        // like a loop of which nothing could be cut.
        EXPECT_EQ((int)c.pts.size(), tess.Tessellate(100, KXFALSE));
        EXPECT_EQ("KxShell2dTessellator::Tessellate()\n  The loop of " + std::to_string(c.pts.size()) + " edges encloses no area; nothing is cut\n",
                  recorded.Take());
        EXPECT_EQ(0, tess.GetTriangleList().GetN());
        EXPECT_EQ((int)c.pts.size(), tess.GetShell2d()->GetNumEdge());
    }
}

TEST(KxShell2dTessellator, QuadTrianglesFollowThePointOrder)
{
    const KxVec2 pts[4] = {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(0, 1)};
    KxShell2dTessellator tess;
    KxShell2dTessellator::VertexHandleList list;
    ASSERT_EQ(KXOK, tess.SetDomain(list, 4, pts));
    tess.Tessellate(100, KXFALSE);
    const std::vector<std::vector<int>> tris = TrianglesAsIndices(tess, list);
    ASSERT_EQ(2u, tris.size());
    for (const std::vector<int> &t : tris) {
        // The corners are a rotation of an increasing run of point indices (mod 4).
        const int d1 = (t[1] - t[0] + 4) % 4, d2 = (t[2] - t[1] + 4) % 4, d3 = (t[0] - t[2] + 4) % 4;
        EXPECT_EQ(4, d1 + d2 + d3);
    }
}

TEST(KxShell2dTessellator, PointFormsAndTheirRefusals)
{
    KxShell2dTessellator tess;
    KxShell2dTessellator::VertexHandleList list;
    // One entry put in beforehand, to show that a refused call does not clear the caller's list.
    list.AppendItem(nullptr);
    const KxVec2 two[2] = {KxVec2(0, 0), KxVec2(1, 0)};
    // Two points make no polygon and are refused, as is a null pointer with a count of three.
    EXPECT_EQ(KXERR, tess.SetDomain(list, 2, two));
    EXPECT_EQ(1, list.GetN());  // untouched
    EXPECT_EQ(KXERR, tess.SetDomain(list, 3, (const KxVec2 *)nullptr));

    // Three points: the first cut takes the single triangle with all three edges.
    const KxVec3 three[3] = {KxVec3(0, 0, 5), KxVec3(1, 0, 5), KxVec3(0, 1, 5)};
    ASSERT_EQ(KXOK, tess.SetDomain(3, three));
    ASSERT_EQ(3, tess.GetShell2d()->GetNumEdge());
    // Asking for the next edge after null gives the first one. With only three edges left a single
    // cut takes the others along with it, so no edge remains.
    EXPECT_EQ(KXOK, tess.RemoveEdge(tess.GetShell2d()->FindNextEdge(nullptr), 100, KXFALSE));
    EXPECT_EQ(0, tess.GetShell2d()->GetNumEdge());
    EXPECT_EQ(1, tess.GetTriangleList().GetN());
    EXPECT_EQ(KXERR, tess.RemoveEdge(nullptr, 100, KXFALSE));

    // The same tessellator for another polygon starts afresh.
    const KxVec2 quad[4] = {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(0, 1)};
    ASSERT_EQ(KXOK, tess.SetDomain(list, 4, quad));
    EXPECT_EQ(0, tess.GetTriangleList().GetN());
    // Four vertices and not seven: those of the earlier triangle are gone, and so is its entry in
    // the triangle list.
    EXPECT_EQ(4, tess.GetShell2d()->GetNumVertex());
    EXPECT_EQ(0, tess.Tessellate(100, KXFALSE));
    EXPECT_EQ(2, tess.GetTriangleList().GetN());
}

TEST(KxShell2dTessellator, ShellFormNeedsASearchTable)
{
    KxShell2dTessellator tess;
    KxShell2d bare;
    KxAddTest2dLoop(bare, KxTestSquare(0.0, 1.0));
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = tess.SetDomain(&bare, 0);
    EXPECT_EQ("SetDomain\n  KxShell2d needs search table attached.\n", recorded.Take());
    EXPECT_EQ(KXERR, res);
    // A refused shell is not taken over, so the tessellator has no shell at all afterwards.
    EXPECT_EQ(nullptr, tess.GetShell2d());

    KxShell2d empty;
    KxShell2dSearchTable table;
    empty.AttachSearchTable(&table);
    // An empty shell is accepted once it has a table. Its lattice has no blocks, and tessellating
    // it finds nothing to do and returns 0.
    EXPECT_EQ(KXOK, tess.SetDomain(&empty, 0));
    EXPECT_EQ(0, tess.GetShell2dLattice()->GetNumBlockX());
    EXPECT_EQ(0, tess.Tessellate(100, KXFALSE));
    empty.DetachSearchTable();
}

TEST(KxShell2dTessellator, CallersShellIsEditedButKept)
{
    KxShell2d shl;
    KxShell2dSearchTable table;
    shl.AttachSearchTable(&table);
    KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0));
    {
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain(&shl, 0));
        EXPECT_EQ(0, tess.Tessellate(100, KXFALSE));
        EXPECT_EQ(2, tess.GetTriangleList().GetN());
        // A later point-form domain leaves the caller's shell alone.
        const KxVec2 tri[3] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)};
        // Changing to the point form makes the tessellator use a different shell, and the caller's
        // one is dropped without being deleted.
        ASSERT_EQ(KXOK, tess.SetDomain(3, tri));
        EXPECT_NE(&shl, tess.GetShell2d());
    }
    // The corners are still there, but the edges were used up by the cutting. A caller who needs
    // the outline afterwards has to keep a copy.
    EXPECT_EQ(4, shl.GetNumVertex());
    EXPECT_EQ(0, shl.GetNumEdge());
    shl.DetachSearchTable();
}

// Star-shaped polygons with random radii, and the same with a star-shaped hole, on one
// tessellator: the triangles cover exactly the area and none is turned over.
TEST(KxShell2dTessellator, RandomPolygonsAreCoveredExactly)
{
    KxShell2dTessellator tess;
    for (unsigned int seed = 1; seed <= 12; ++seed) {
        // Gives between 16 and 59 points: seed 7 has 10 + 49 = 59, and seed 8 wraps round to 10 +
        // 6 = 16.
        const int n = 10 + (int)(seed * 7) % 50;
        std::vector<KxVec2> outer = KxTestStar(n, 3.0, 10.0, KxVec2(1.0, -2.0), seed);
        KxShell2dTessellator::VertexHandleList list;
        ASSERT_EQ(KXOK, tess.SetDomain(list, n, outer.data())) << seed;
        EXPECT_EQ(0, tess.Tessellate(100, KXFALSE)) << seed;
        AreaSum sum = SumTriangles(tess);
        EXPECT_EQ(n - 2, sum.count) << seed;
        EXPECT_NEAR(PolygonArea(outer), sum.total, 1e-9 * PolygonArea(outer)) << seed;
        EXPECT_LT(0.0, sum.smallest) << seed;

        // A hole: the outer loop counter-clockwise, the inner one clockwise, so the region
        // lies on the left of every edge.
        KxShell2d shl;
        KxShell2dSearchTable table;
        shl.AttachSearchTable(&table);
        const int h = 5 + (int)seed % 9;
        // The hole's radii end at 2.5 and the outer loop's begin at 3.0 around the same centre, so
        // the loops do not meet. The shifted seed gives the hole a shape of its own.
        std::vector<KxVec2> inner = KxTestStar(h, 0.8, 2.5, KxVec2(1.0, -2.0), seed + 100);
        KxAddTest2dLoop(shl, outer);
        KxAddTest2dLoop(shl, std::vector<KxVec2>(inner.rbegin(), inner.rend()));
        ASSERT_EQ(KXOK, tess.SetDomain(&shl, 0)) << seed;
        EXPECT_EQ(0, tess.Tessellate(100, KXFALSE)) << seed;
        sum = SumTriangles(tess);
        // A hole adds its own points and two more triangles, for the cut that joins it to the
        // outside: (n - 2) + h + 2 = n + h. For seed 1, with n = 17 and h = 6, that is 23 against
        // 15 without the hole.
        EXPECT_EQ(n + h, sum.count) << seed;
        const double area = PolygonArea(outer) - PolygonArea(inner);
        EXPECT_NEAR(area, sum.total, 1e-9 * area) << seed;
        EXPECT_LT(0.0, sum.smallest) << seed;
        tess.SetDomain(3, outer.data());  // lets go of the caller's shell before it goes
        shl.DetachSearchTable();
    }
}

TEST(KxShell2dTessellator, LatticeFollowsTheCuts)
{
    const std::vector<KxVec2> pts = KxTestStar(40, 2.0, 6.0, KxVec2(0.0, 0.0), 7);
    KxShell2dTessellator tess;
    ASSERT_EQ(KXOK, tess.SetDomain((long)pts.size(), pts.data()));
    KxShell2d &shl = *tess.GetShell2d();
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-6.5, 6.5);
    // The 40-point star allows 38 cuts. After 25 of them a loop is still there, so the last
    // comparisons also have an inside to find.
    for (int step = 0; step < 25; ++step) {
        EdgeHandle e = shl.FindNextEdge(nullptr);
        // Not each edge has an apex that can be cut at this moment, so the search moves on until
        // one cut succeeds. A refused edge stays in the shell, which makes it valid as the place
        // to go on from. After a success e is only compared with null.
        while (e != nullptr && tess.RemoveEdge(e, 100, KXFALSE) != KXOK) {
            e = shl.FindNextEdge(e);
        }
        ASSERT_NE(nullptr, e) << step;
        for (int k = 0; k < 40; ++k) {
            const KxVec2 p(coord(rng), coord(rng));
            // The reference counts crossings over the shell's present edges, including those made
            // by the cuts, while the lattice answers from its cells. Points near an edge are left
            // out because the two may differ on the boundary.
            if (KxTestDistanceToEdges(shl, p) > 1e-3) {
                const KXSIDE expected = (KxTestInsideByCrossings(shl, p) ? KXINSIDE : KXOUTSIDE);
                ASSERT_EQ(expected, tess.GetShell2dLattice()->CheckInsidePolygon(p, KXFALSE)) << step << " " << p.Txt();
            }
        }
    }
}

TEST(KxShell2dTessellator, SearchRangeLimitsTheSpiral)
{
    // Apex (0.5, 0.3) lies some rows of cells above the midpoint of the bottom edge.
    auto offsetOfApex = [](const KxShell2dLattice &ltc) {
        int x0, y0, x1, y1;
        ltc.GetBlockIndex(x0, y0, KxVec2(0.5, 0.0));
        ltc.GetBlockIndex(x1, y1, KxVec2(0.5, 0.3));
        // The larger of the two cell distances is the number of the square ring around the
        // midpoint's cell in which the apex lies.
        return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    };
    struct Case {
        const char *name;
        std::function<int(const KxShell2dTessellator &, int)> range;  // from the tessellator and the apex offset
        KXRESULT expected;
    };
    // The range counts the centre cell as 1, so a range of k ends one ring before an apex at
    // offset k, and k + 1 reaches it. With k = 5, a range of 5 visits the rings 0 to 4. A range of
    // 0 lets the tessellator derive one from the length of the edge, and a negative one is
    // refused.
    const Case cases[] = {
        {"centre cell only", [](const KxShell2dTessellator &, int) { return 1; }, KXERR},
        {"one ring short", [](const KxShell2dTessellator &, int k) { return k; }, KXERR},
        {"just enough", [](const KxShell2dTessellator &, int k) { return k + 1; }, KXOK},
        {"from the edge's extent", [](const KxShell2dTessellator &, int) { return 0; }, KXOK},
        {"whole grid", [](const KxShell2dTessellator &t, int) { return t.MaxSearchRange(); }, KXOK},
        {"negative", [](const KxShell2dTessellator &, int) { return -1; }, KXERR},
    };
    for (const Case &c : cases) {
        // A new shell for each case, since a successful cut uses up the whole triangle.
        KxShell2d shl;
        KxShell2dSearchTable table;
        shl.AttachSearchTable(&table);
        const KxTest2dLoop loop = KxAddTest2dLoop(shl, {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0.5, 0.3)});
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain(&shl, 10000));
        const int k = offsetOfApex(*tess.GetShell2dLattice());
        // Makes sure the apex is well away from the centre, otherwise a range of 1 might already
        // find it and the first case would prove nothing.
        ASSERT_LT(3, k);
        EXPECT_EQ(c.expected, tess.RemoveEdge(loop.edg[0], c.range(tess, k), KXFALSE)) << c.name;
        // Success takes all three edges and a refusal takes none, so no half-finished cut is left
        // behind.
        EXPECT_EQ(c.expected == KXOK ? 0 : 3, shl.GetNumEdge()) << c.name;
        shl.DetachSearchTable();
    }
}

TEST(KxShell2dTessellator, CrossingEdgesAreNeverCut)
{
    const KxVec2 bowtie[4] = {KxVec2(0, 0), KxVec2(2, 2), KxVec2(2, 0), KxVec2(0, 2)};
    KxShell2dTessellator tess;
    ASSERT_EQ(KXOK, tess.SetDomain(4, bowtie));
    KxShell2d &shl = *tess.GetShell2d();
    const EdgeHandle first = shl.FindNextEdge(nullptr);  // (0,0)->(2,2), crossed by (2,0)->(0,2)
    EXPECT_EQ(KXERR, tess.RemoveEdge(first, 100, KXFALSE));
    // The two halves cancel to an area of 0, so Tessellate has nothing to cut either. The first
    // edge is still the same afterwards, which shows that the failed attempts did not put it in
    // again elsewhere.
    const int left = tess.Tessellate(100, KXFALSE);
    EXPECT_LT(0, left);
    EXPECT_EQ(left, shl.GetNumEdge());
    EXPECT_EQ(first, shl.FindNextEdge(nullptr));
}

// Quad (0,0), (1,0), (1,0.364), (0.2,0.55): at the bottom edge the apex (1,0.364) comes
// first in spiral order but makes a 20-degree corner at (0,0), and (0.2,0.55) lies inside
// its circumcircle; the apex (0.2,0.55) makes corners of about 70, 35 and 75 degrees.
TEST(KxShell2dTessellator, QualityRulesChooseTheApex)
{
    struct Case {
        const char *name;
        double minAngleDeg;
        KXBOOL delaunay;
        int apex;  // point index of the apex of the first triangle, -1 for no cut
    };
    // At 30° the apex 2 fails with its 20° corner and apex 3 passes with 35° as its smallest. At
    // 50° that corner fails too, and with no other vertex left the edge is not cut. An angle limit
    // of 0 switches the rule off.
    const Case cases[] = {
        {"no rule", 0.0, KXFALSE, 2},
        {"minimum angle 30", 30.0, KXFALSE, 3},
        {"delaunay", 0.0, KXTRUE, 3},
        {"minimum angle 50", 50.0, KXFALSE, -1},
    };
    const KxVec2 pts[4] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, tan(20.0 * M_PI / 180.0)), KxVec2(0.2, 0.55)};
    for (const Case &c : cases) {
        KxShell2dTessellator tess;
        KxShell2dTessellator::VertexHandleList list;
        ASSERT_EQ(KXOK, tess.SetDomain(list, 4, pts));
        const double limit = c.minAngleDeg * M_PI / 180.0;
        // The rules are set after the domain and before the cut, since they are applied while the
        // apex is being chosen.
        tess.SetMinimumAngleLimit(limit);
        tess.SetUseDelaunayCondition(c.delaunay);
        const KXRESULT res = tess.RemoveEdge(tess.GetShell2d()->FindNextEdge(nullptr), 100, KXFALSE);
        EXPECT_EQ(c.apex < 0 ? KXERR : KXOK, res) << c.name;
        if (0 <= c.apex) {
            ASSERT_EQ(1, tess.GetTriangleList().GetN()) << c.name;
            // The triangle starts with the ends of the cut edge in its own direction, followed by
            // the apex.
            EXPECT_EQ(std::vector<int>({0, 1, c.apex}), TrianglesAsIndices(tess, list)[0]) << c.name;
        }
    }
}

TEST(KxShell2dTessellator, DelaunayTestCountsOnlyListedVertices)
{
    const KxVec2 pts[5] = {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(0, 5), KxVec2(2, 1)};
    KxShell2dTessellator tess;
    KxShell2dTessellator::VertexHandleList list;
    ASSERT_EQ(KXOK, tess.SetDomain(list, 5, pts));
    // (2,1) lies inside the circumcircle of (0,0), (4,0), (4,4); (4,4) lies outside that of
    // (0,0), (4,0), (2,1); collinear corners have no circle.
    EXPECT_EQ(KXFALSE, tess.TriangleSatisfiesDelaunayCondition(list[0], list[1], list[2]));
    EXPECT_EQ(KXTRUE, tess.TriangleSatisfiesDelaunayCondition(list[0], list[1], list[4]));
    KxShell2d &shl = *tess.GetShell2d();
    // Halfway between the first two points, so the three corners have no circle. The answer is
    // then KXFALSE and not an error.
    const VertexHandle onLine = shl.AddVertexH(KxVec2(2, 0));
    EXPECT_EQ(KXFALSE, tess.TriangleSatisfiesDelaunayCondition(list[0], list[1], onLine));
    // A vertex the lattice no longer lists does not count.
    const_cast<KxShell2dLattice *>(tess.GetShell2dLattice())->DeleteVertex(list[4]);
    EXPECT_EQ(KXTRUE, tess.TriangleSatisfiesDelaunayCondition(list[0], list[1], list[2]));
}

TEST(KxShell2dTessellator, DebugWriter)
{
    // One triangle left uncut, so one closed chain; nothing cut yet, so no group.
    const KxVec2 tri[3] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)};
    KxShell2dTessellator tess;
    ASSERT_EQ(KXOK, tess.SetDomain(3, tri));
    KxMatrix4x4 identity;
    KxTextMemoryOutputStream before;
    EXPECT_EQ(KXOK, tess.SaveSrf(before, identity));
    // The chain is listed as 0, 2, 1, against the direction of the edges, and the first vertex is
    // not repeated at the end.
    EXPECT_EQ("Surf\nV 0.000000 0.000000 0.000000\nV 1.000000 0.000000 0.000000\nV 0.000000 1.000000 0.000000\n"
              "GL 0 0 2 1\nE\n",
              KxJoinLines(before));
    // Tessellated: the triangle facing +z, one group, no chain.
    tess.Tessellate(100, KXFALSE);
    KxTextMemoryOutputStream after;
    EXPECT_EQ(KXOK, tess.SaveSrf(after, identity));
    EXPECT_EQ("Surf\nV 0.000000 0.000000 0.000000\nV 1.000000 0.000000 0.000000\nV 0.000000 1.000000 0.000000\n"
              "F\nV 0 1 2\nN 0 0 0   0.000000   0.000000   1.000000\nE\nGF 0 0\nE\n",
              KxJoinLines(after));
}

TEST(KxShell2dTessellator, DebugWriterSplitsLongChainsAndGroups)
{
    // A 20-point loop written before any cut: one chain over two lines of 16 and 4.
    std::vector<KxVec2> pts;
    for (int i = 0; i < 20; ++i) {
        pts.push_back(KxVec2(cos(2.0 * M_PI * i / 20.0), sin(2.0 * M_PI * i / 20.0)));
    }
    KxShell2dTessellator tess;
    ASSERT_EQ(KXOK, tess.SetDomain((long)pts.size(), pts.data()));
    KxMatrix4x4 identity;
    KxTextMemoryOutputStream out;
    tess.SaveSrf(out, identity);
    std::vector<std::string> chainLines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        if (out[i].Txt()[0] == 'G') {
            chainLines.push_back(out[i].Txt());
        }
    }
    ASSERT_EQ(2u, chainLines.size());
    EXPECT_EQ(0u, chainLines[0].find("GL 0 "));
    EXPECT_EQ(0u, chainLines[1].find("GL 0 "));
    // Counts the members on a line by its blanks. "GL 0 5 6" has three of them, one of which
    // stands before the group number, and that leaves two members.
    auto count = [](const std::string &line) { return (int)std::count(line.begin(), line.end(), ' ') - 1; };
    EXPECT_EQ(16, count(chainLines[0]));
    EXPECT_EQ(4, count(chainLines[1]));

    // Fully tessellated: one group, number 0, holding each of the 18 triangles once, written
    // as a line of 16 and a line of 2.
    tess.Tessellate(100, KXFALSE);
    KxTextMemoryOutputStream done;
    tess.SaveSrf(done, identity);
    std::vector<int> perLine, members;
    for (long long i = 0; i < done.GetNumLine(); ++i) {
        const std::string line = done[i].Txt();
        if (line[0] == 'G') {
            ASSERT_EQ(0u, line.find("GF 0 ")) << line;
            perLine.push_back(0);
            // Position 3 is the group number, so the search finds the blank after it, the one
            // before the first member. Each further blank leads to the next number, and atoi stops
            // at the blank that follows.
            for (size_t p = line.find(' ', 3); std::string::npos != p; p = line.find(' ', p + 1)) {
                members.push_back(atoi(line.c_str() + p + 1));
                ++perLine.back();
            }
        }
    }
    EXPECT_EQ(std::vector<int>({16, 2}), perLine);
    std::sort(members.begin(), members.end());
    std::vector<int> all(18);
    for (int i = 0; i < 18; ++i) {
        all[i] = i;
    }
    // After sorting, the members have to be exactly 0 to 17. A triangle that was missing or
    // written twice, for example where the line is split, would break the run.
    EXPECT_EQ(all, members);
}

}  // namespace
