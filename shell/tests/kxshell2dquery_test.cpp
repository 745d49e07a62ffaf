/*
 * Checks the queries of a two-dimensional shell: whether a point lies inside its edges, where rays
 * cut them, whether edges cross, how edges join into chains and how triangles and edges measure.
 * Each test builds its own small shell and compares the answers with values worked out by hand or
 * with an independent count over the edges. The ray tests and the self-crossing test ask the same
 * question with and without a KxShell2dLattice, and both ways have to agree. Chains and
 * connections need a KxShell2dSearchTable, which is attached before the query and detached before
 * both objects go out of scope. Text that a query prints is collected by a KxRecordingOutput and
 * compared as well.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"
#include "shell/tests/kxshell2dfixture.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

// Compares by distance, not by coordinate, so a point may be off by just under 1e-9 in any
// direction. Computed crossings need this slack, as they come out of floating-point division.
bool Near(const KxVec2 &a, const KxVec2 &b)
{
    return (a - b).GetLength() < 1e-9;
}

typedef KxTest2dUnitSquare QuerySquare;

// The crossings of a ray as a set of (edge, point) pairs, the point rounded to 1e-9.
std::set<std::pair<EdgeHandle, std::pair<long long, long long>>> CrossingSet(const KxArray<KxVec2> &crs, const KxShell2dEdgeHandleList &edg)
{
    // A set has no order, which is what lets a walk over the edge list be compared with a walk
    // over lattice cells. Rounding to whole multiples of 1e-9 turns 0.5 into 500000000, so tiny
    // differences in the arithmetic do not make two equal crossings look different.
    std::set<std::pair<EdgeHandle, std::pair<long long, long long>>> set;
    for (long i = 0; i < crs.GetN(); ++i) {
        set.insert({edg[i], {llround(crs[i].x * 1e9), llround(crs[i].y * 1e9)}});
    }
    return set;
}

TEST(KxShell2dInside, QuerySquare)
{
    QuerySquare sq;
    struct Case {
        KxVec2 p;
        KXSIDE side;
    };
    // Two points pin down the width of the boundary: (1.000001, 0.3) is 1e-6 beyond the right side
    // and still counts as on it, while (0.999, 0.3) is 1e-3 within the side and already counts as
    // inside. The corner (1, 1) is on the boundary too, although two edges meet there.
    const Case cases[] = {
        {KxVec2(0.5, 0.5), KXINSIDE},   {KxVec2(1.0, 1.0), KXBOUNDARY},      {KxVec2(0.5, 0.0), KXBOUNDARY}, {KxVec2(1.5, 0.5), KXOUTSIDE},
        {KxVec2(0.999, 0.3), KXINSIDE}, {KxVec2(1.000001, 0.3), KXBOUNDARY}, {KxVec2(0.0, 0.7), KXBOUNDARY}, {KxVec2(-0.5, -0.5), KXOUTSIDE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.side, sq.shl.CheckInsidePolygon(c.p, KXFALSE)) << c.p.x << " " << c.p.y;
    }
    // The centre is settled by the first trial ray.
    KxRecordingOutput recorded;
    // The second argument turns on a trace of the trials. One counted crossing and one "Counter++"
    // show that a single ray was enough; a second trial would add further lines.
    sq.shl.CheckInsidePolygon(KxVec2(0.5, 0.5), KXTRUE);
    const std::string out = recorded.Take();
    EXPECT_EQ(1, KxCountOccurrences(out, "CTR=1\n"));
    EXPECT_EQ(1, KxCountOccurrences(out, "Counter++\n"));

    // With the virtual flag set on the four sides, none of them takes part any more. The centre
    // becomes outside because there is nothing left to cross, and the corner (1, 1) becomes
    // outside as well, so virtual edges are also left out of the boundary check.
    for (EdgeHandle e : sq.loop.edg) {
        sq.shl.SetEdgeVirtualFlag(e, KXTRUE);
    }
    EXPECT_EQ(KXOUTSIDE, sq.shl.CheckInsidePolygon(KxVec2(0.5, 0.5), KXFALSE));
    EXPECT_EQ(KXOUTSIDE, sq.shl.CheckInsidePolygon(KxVec2(1.0, 1.0), KXFALSE));
}

// The first trial ray from this point runs through the corner (1, 1): that trial is abandoned
// after its first crossing and the second direction, 153°, decides over all four edges.
TEST(KxShell2dInside, TrialThroughAVertexIsAbandoned)
{
    QuerySquare sq;
    // Walks back from the corner by 0.5 along 18°, the first trial direction, which gives about
    // (0.524, 0.845). That point is well inside the square, so the expected answer is not in doubt
    // and only the choice of ray is difficult.
    const KxVec2 p = KxVec2(1.0, 1.0) - KxVec2(cos(M_PI / 10.0), sin(M_PI / 10.0)) * 0.5;
    KXSIDE side = KXUNKNOWNSIDE;
    KxRecordingOutput recorded;
    side = sq.shl.CheckInsidePolygon(p, KXTRUE);
    const std::string out = recorded.Take();
    EXPECT_EQ(KXINSIDE, side);
    // The count CTR= is printed by the trial that is carried through, so it appears once. The five
    // CRS= lines are one from the abandoned trial and four from the second, one for each side.
    EXPECT_EQ(1, KxCountOccurrences(out, "CTR="));
    EXPECT_EQ(5, KxCountOccurrences(out, "CRS="));
}

// Eight short edges with one end on each of the eight trial directions from the origin:
// every trial is abandoned, nothing votes, and the tie is reported.
TEST(KxShell2dInside, TiedVoteIsReported)
{
    KxShell2d shl;
    // The directions start at 18° and advance by 135°: 18, 153, 288, 63, 198, 333, 108 and 243.
    // After eight steps they are spread evenly at 45° and none has repeated.
    double angle = M_PI / 10.0;
    for (int i = 0; i < 8; ++i, angle += M_PI * 3.0 / 4.0) {
        const KxVec2 d(cos(angle), sin(angle));
        // The first end lies exactly on the ray at distance 2 and the second is 0.1 to its left,
        // so the ray of this direction runs through a vertex. The edges are short enough not to
        // reach the neighbouring rays 45° away.
        VertexHandle a = shl.AddVertexH(d * 2.0);
        VertexHandle b = shl.AddVertexH(d * 2.0 + KxVec2(-d.y, d.x) * 0.1);
        shl.AddEdgeH(a, b);
    }
    // Starts from a value other than the expected one, so the check below proves that the call
    // returned KXUNKNOWNSIDE.
    KXSIDE side = KXINSIDE;
    KxRecordingOutput recorded;
    side = shl.CheckInsidePolygon(KxVec2(0.0, 0.0), KXFALSE);
    const std::string out = recorded.Take();
    EXPECT_EQ(KXUNKNOWNSIDE, side);
    // The message comes although the trace argument is KXFALSE: failing to decide is reported in
    // any case. The comparison is with the whole text, so no trace line may slip in.
    EXPECT_EQ("KxShell2d::CheckInsidePolygon\n  Could not determine inside/outside/boundary.\n", out);
}

// A thin triangle whose long edge runs along the trial direction d, 0.003 to its left of the
// ray from p: the trial that takes d stays reliable in its crossings but only votes.
void AddGrazingTriangle(KxShell2d &shl, const KxVec2 &p, const KxVec2 &d)
{
    // The left-hand normal of d. Measured along d and n the corners are (0.2, 0.003), (0.3, 0.003)
    // and (0.25, 0.05), so the triangle stays on the left of the ray and adds no crossing to it.
    // Seen from p it spans from about 0.6° to 11.3°, which keeps it clear of the other trial
    // directions at 45° steps.
    const KxVec2 n(-d.y, d.x);
    KxAddTest2dLoop(shl, {p + d * 0.2 + n * 0.003, p + d * 0.3 + n * 0.003, p + d * 0.25 + n * 0.05});
}

// Trials that graze an edge vote; a later clean trial decides alone, and when every trial
// grazes, the majority of the votes decides.
TEST(KxShell2dInside, UnreliableTrialsVote)
{
    struct Case {
        const char *name;
        bool square;  // the unit square around the point
        int nGrazed;  // trial directions with a grazing triangle, from the first
        KXSIDE side;
        const char *verdict;
    };
    // The triangles reach about 0.3 from the point, so they fit within the square, whose sides are
    // 0.5 away. With the square each grazing ray crosses one side and votes inside, giving 0
    // against 8; without it the rays cross nothing and the eight votes go to outside.
    const Case cases[] = {
        {"first grazed, second clean", true, 1, KXINSIDE, "Unreliable.  Vote Out 0 vs. In 1\n"},
        {"all grazed inside", true, 8, KXINSIDE, "Voted inside. 0 vs 8\n"},
        {"all grazed outside", false, 8, KXOUTSIDE, "Voted outside. 8 vs 0\n"},
    };
    const KxVec2 p(0.5, 0.5);
    for (const Case &c : cases) {
        KxShell2d shl;
        if (c.square) {
            KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0));
        }
        double angle = M_PI / 10.0;
        // Takes the trial directions in the order the query tries them, so nGrazed = 1 spoils only
        // the first and leaves the second, at 153°, clean.
        for (int i = 0; i < c.nGrazed; ++i, angle += M_PI * 3.0 / 4.0) {
            AddGrazingTriangle(shl, p, KxVec2(cos(angle), sin(angle)));
        }
        KXSIDE side = KXUNKNOWNSIDE;
        KxRecordingOutput recorded;
        side = shl.CheckInsidePolygon(p, KXTRUE);
        const std::string out = recorded.Take();
        EXPECT_EQ(c.side, side) << c.name;
        EXPECT_NE(std::string::npos, out.find(c.verdict)) << c.name << "\n" << out;
        // Asks again without the trace: switching the output on must not change the answer.
        EXPECT_EQ(c.side, shl.CheckInsidePolygon(p, KXFALSE)) << c.name;
    }
}

TEST(KxShell2dInside, NestedSquaresAndEdgelessShells)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestSquare(0.0, 4.0));
    KxAddTest2dLoop(shl, KxTestSquare(1.0, 3.0));
    struct Case {
        KxVec2 p;
        KXSIDE side;
    };
    // Inside is decided by parity. From (2, 2) a ray leaves through the inner and the outer
    // square, two crossings, so the inner square is a hole and counts as outside. From (0.5, 0.5),
    // between the squares, the number is odd. The point (3, 2) lies on the side of the hole, which
    // is a boundary like the outer one.
    const Case cases[] = {
        {KxVec2(2.0, 2.0), KXOUTSIDE}, {KxVec2(2.9, 1.1), KXOUTSIDE},  {KxVec2(0.5, 0.5), KXINSIDE},
        {KxVec2(3.5, 2.0), KXINSIDE},  {KxVec2(3.0, 2.0), KXBOUNDARY}, {KxVec2(4.5, 2.0), KXOUTSIDE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.side, shl.CheckInsidePolygon(c.p, KXFALSE)) << c.p.x << " " << c.p.y;
    }

    // Vertices alone bound nothing: the point midway between two of them is outside. A shell with
    // no vertices at all gives the same answer through the 2D and the 3D form, not an error.
    KxShell2d points;
    points.AddVertexH(KxVec2(0.0, 0.0));
    points.AddVertexH(KxVec2(2.0, 2.0));
    EXPECT_EQ(KXOUTSIDE, points.CheckInsidePolygon(KxVec2(1.0, 1.0), KXFALSE));
    KxShell2d empty;
    EXPECT_EQ(KXOUTSIDE, empty.CheckInsidePolygon(KxVec2(0.0, 0.0), KXFALSE));
    EXPECT_EQ(KXOUTSIDE, empty.CheckInsidePolygon(KxVec3(0.0, 0.0, 0.0)));
}

TEST(KxShell2dInside, RandomStarsMatchTheCrossingCount)
{
    for (unsigned int seed = 1; seed <= 3; ++seed) {
        KxShell2d shl;
        // Loops of 60, 120 and 180 corners with radii between 0.5 and 1.0, placed away from the
        // origin so that an answer relying on coordinates around zero would show up.
        KxAddTest2dLoop(shl, KxTestStar(60 * (int)seed, 0.5, 1.0, KxVec2(3.0, -2.0), seed));
        std::mt19937 rng(seed);
        // Reaches a little past the largest radius of 1.0, so the samples fall inside the star, in
        // its dents and outside it.
        std::uniform_real_distribution<double> coord(-1.1, 1.1);
        for (int i = 0; i < 300; ++i) {
            const KxVec2 p = KxVec2(3.0, -2.0) + KxVec2(coord(rng), coord(rng));
            // Points this close to an edge are passed over because the shell may call them
            // KXBOUNDARY, while the reference count knows only inside and outside.
            if (KxTestDistanceToEdges(shl, p) < 1e-4) {
                continue;
            }
            EXPECT_EQ(KxTestInsideByCrossings(shl, p) ? KXINSIDE : KXOUTSIDE, shl.CheckInsidePolygon(p, KXFALSE)) << seed << ": " << p.x << " " << p.y;
        }
    }
}

TEST(KxShell2dInside, ThreeDimensionalPointOnATiltedPlane)
{
    KxShell2d shl;
    const KxVec3 n = KxVec3(1.0, 1.0, 1.0) / sqrt(3.0);
    // u is at right angles to n, since 1 - 1 + 0 = 0, and v is their cross product, so u, v and n
    // form an orthonormal frame. Distances along u and v are therefore true distances in the
    // plane, and the square's sides lie at 1 from o.
    const KxVec3 u = KxVec3(1.0, -1.0, 0.0) / sqrt(2.0), v = n ^ u;
    const KxVec3 o(1.0, 2.0, 3.0);
    shl.SetBasePlane(KxPlane(o, n));
    for (const KxVec2 &p : KxTestSquare(-1.0, 1.0)) {
        shl.AddVertexH(o + u * p.x + v * p.y);
    }
    for (int i = 0; i < 4; ++i) {
        shl.AddEdge(i, (i + 1) % 4);
    }
    // The point is lifted 3 units off the plane and is still inside: the query works on its
    // projection along the normal. In the plane it sits at (0.5, 0.2). The next two points are
    // beyond the side at u = 1.5 and on the side at u = 1.
    EXPECT_EQ(KXINSIDE, shl.CheckInsidePolygon(o + u * 0.5 + v * 0.2 + n * 3.0));
    EXPECT_EQ(KXOUTSIDE, shl.CheckInsidePolygon(o + u * 1.5));
    EXPECT_EQ(KXBOUNDARY, shl.CheckInsidePolygon(o + u * 1.0 + v * 0.3));
}

TEST(KxShell2dRay, FiniteRayAcrossTheSquare)
{
    QuerySquare sq;
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(sq.shl, 64));
    // The edges are numbered from the bottom round through right and top to left, edge 1 being x =
    // 1 and edge 3 being x = 0.
    const EdgeHandle right = sq.loop.edg[1], left = sq.loop.edg[3];
    struct Case {
        const char *name;
        KxVec2 p1, p2;
        // The two ends of an edge that the ray has to ignore, or null for none.
        VertexHandle ex1, ex2;
        std::vector<EdgeHandle> edges;  // in the order of the edge list
        std::vector<KxVec2> points;
    };
    // The right side comes before the left in the first case although the ray from x = -1 meets
    // the left one first: results follow the edge list, not the distance along the ray. A segment
    // ending on a side crosses it. Through the corner (1, 1) both sides that meet there are
    // reported with the same point, and a segment without length finds nothing even when it lies
    // on the bottom side.
    const Case cases[] = {
        {"across", KxVec2(-1.0, 0.5), KxVec2(2.0, 0.5), nullptr, nullptr, {right, left}, {KxVec2(1.0, 0.5), KxVec2(0.0, 0.5)}},
        {"left side ignored", KxVec2(-1.0, 0.5), KxVec2(2.0, 0.5), sq.loop.vtx[0], sq.loop.vtx[3], {right}, {KxVec2(1.0, 0.5)}},
        {"one end inside", KxVec2(0.5, 0.5), KxVec2(2.0, 0.5), nullptr, nullptr, {right}, {KxVec2(1.0, 0.5)}},
        {"ending on the side", KxVec2(0.5, 0.5), KxVec2(1.0, 0.5), nullptr, nullptr, {right}, {KxVec2(1.0, 0.5)}},
        {"wholly inside", KxVec2(0.2, 0.2), KxVec2(0.8, 0.7), nullptr, nullptr, {}, {}},
        {"through a corner", KxVec2(0.5, 1.5), KxVec2(1.5, 0.5), nullptr, nullptr, {right, sq.loop.edg[2]}, {KxVec2(1.0, 1.0), KxVec2(1.0, 1.0)}},
        {"beyond the grid", KxVec2(3.0, 3.0), KxVec2(4.0, 5.0), nullptr, nullptr, {}, {}},
        {"a point", KxVec2(0.5, 0.0), KxVec2(0.5, 0.0), nullptr, nullptr, {}, {}},
    };
    for (const Case &c : cases) {
        KxArray<KxVec2> crs;
        KxShell2dEdgeHandleList edg;
        // A leftover item that the call has to clear. If it stayed, crs would be one longer than
        // edg and the size check below would fail.
        crs.AppendItem(KxVec2(9.0, 9.0));
        ASSERT_EQ(KXOK, sq.shl.ShootFiniteRay(crs, edg, c.p1, c.p2, nullptr, c.ex1, c.ex2)) << c.name;
        // The sizes are asserted, not just expected, because the loop below indexes the expected
        // lists with the same i.
        ASSERT_EQ((long)c.edges.size(), edg.GetN()) << c.name;
        ASSERT_EQ(edg.GetN(), crs.GetN()) << c.name;
        for (long i = 0; i < edg.GetN(); ++i) {
            EXPECT_EQ(c.edges[i], edg[i]) << c.name << " " << i;
            EXPECT_TRUE(Near(c.points[i], crs[i])) << c.name << " " << i << ": " << crs[i].x << " " << crs[i].y;
        }
        // Through the lattice the same crossings come, in the order of the cells.
        KxArray<KxVec2> crsL;
        KxShell2dEdgeHandleList edgL;
        ASSERT_EQ(KXOK, sq.shl.ShootFiniteRay(crsL, edgL, c.p1, c.p2, &ltc, c.ex1, c.ex2)) << c.name;
        EXPECT_EQ(CrossingSet(crs, edg), CrossingSet(crsL, edgL)) << c.name;
        KxArray<KxVec2> pointsOnly;
        // The form without an edge list must find as many points as the full form with the same
        // lattice and the same ignored edge.
        ASSERT_EQ(KXOK, sq.shl.ShootFiniteRay(pointsOnly, c.p1, c.p2, &ltc, c.ex1, c.ex2));
        EXPECT_EQ(crsL.GetN(), pointsOnly.GetN()) << c.name;
    }
}

TEST(KxShell2dRay, LatticeThatCannotPlaceTheSegment)
{
    KxShell2d shl;
    // Three points on the line y = 1, so the extent of the loop has no height. The lattice accepts
    // such a shell, and only shooting a ray through it fails.
    KxAddTest2dLoop(shl, {KxVec2(0.0, 1.0), KxVec2(2.0, 1.0), KxVec2(3.0, 1.0)});
    KxShell2dLattice flat;
    ASSERT_EQ(KXOK, flat.SetDomain(shl, 64));
    KxArray<KxVec2> crs;
    KxShell2dEdgeHandleList edg;
    crs.AppendItem(KxVec2(1.0, 1.0));
    // A failed shot still clears both lists, so the point put in beforehand is gone and a caller
    // cannot mistake old crossings for new ones.
    EXPECT_EQ(KXERR, shl.ShootFiniteRay(crs, edg, KxVec2(1.0, 0.0), KxVec2(1.0, 2.0), &flat, nullptr, nullptr));
    EXPECT_EQ(0, crs.GetN());
    EXPECT_EQ(0, edg.GetN());
    EXPECT_EQ(KXOK, shl.ShootFiniteRay(crs, edg, KxVec2(1.0, 0.0), KxVec2(1.0, 2.0), nullptr, nullptr, nullptr));
    // At x = 1 the segment meets the edge from (0, 1) to (2, 1) and the closing edge from (3, 1)
    // back to (0, 1). The edge from x = 2 to 3 is not reached.
    EXPECT_EQ(2, crs.GetN());
}

TEST(KxShell2dRay, InfiniteRays)
{
    QuerySquare sq;
    const EdgeHandle right = sq.loop.edg[1], left = sq.loop.edg[3];
    struct Case {
        const char *name;
        KxVec2 org, dir;
        std::set<EdgeHandle> edges;
    };
    // The ray is a half-line: from (2, 0.5) going right, the square behind the origin is not
    // found, and going left both sides are. The direction need not have unit length, as (3, 0)
    // shows, and a zero direction gives no crossings but no error either.
    const Case cases[] = {
        {"from inside to the right", KxVec2(0.5, 0.5), KxVec2(1.0, 0.0), {right}},
        {"from the right, away", KxVec2(2.0, 0.5), KxVec2(1.0, 0.0), {}},
        {"from the right, back across", KxVec2(2.0, 0.5), KxVec2(-1.0, 0.0), {right, left}},
        {"from far left across", KxVec2(-50.0, 0.5), KxVec2(3.0, 0.0), {right, left}},
        {"missing the square", KxVec2(-1.0, 3.0), KxVec2(1.0, 0.0), {}},
        {"no direction", KxVec2(0.5, 0.5), KxVec2(0.0, 0.0), {}},
    };
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(sq.shl, 64));
    // Runs the cases once over the full edge list and once through the lattice. Both items are
    // cast to one pointer type because a braced list in a range-for needs a single type, and a
    // bare nullptr has its own.
    for (const KxShell2dLattice *use : {(const KxShell2dLattice *)nullptr, (const KxShell2dLattice *)&ltc}) {
        for (const Case &c : cases) {
            KxArray<KxVec2> crs;
            KxShell2dEdgeHandleList edg;
            ASSERT_EQ(KXOK, sq.shl.ShootInfiniteRay(crs, edg, c.org, c.dir, use, nullptr, nullptr)) << c.name;
            EXPECT_EQ(c.edges, std::set<EdgeHandle>(edg.begin(), edg.end())) << c.name;
            EXPECT_EQ(c.edges.size(), (size_t)crs.GetN()) << c.name;
            // The rays that hit anything run along y = 0.5, so one height checks each crossing.
            for (const KxVec2 &x : crs) {
                EXPECT_NEAR(0.5, x.y, 1e-9) << c.name;
            }
        }
    }
    KxShell2d empty;
    KxArray<KxVec2> crs;
    KxShell2dEdgeHandleList edg;
    // Unlike a zero direction on a real shell, an infinite ray on a shell without vertices is an
    // error.
    EXPECT_EQ(KXERR, empty.ShootInfiniteRay(crs, edg, KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), nullptr, nullptr, nullptr));
}

// A square on the plane z = 2 seen in 3D: the crossings come back as 3D points on the plane.
TEST(KxShell2dRay, ThreeDimensionalRays)
{
    KxShell2d shl;
    const KxVec3 o(0.0, 0.0, 2.0);
    shl.SetBasePlane(KxPlane(o, KxVec3(0.0, 0.0, 1.0)));
    for (const KxVec2 &p : KxTestSquare(0.0, 1.0)) {
        shl.AddVertexH(KxVec3(p.x, p.y, 2.0));
    }
    for (int i = 0; i < 4; ++i) {
        shl.AddEdge(i, (i + 1) % 4);
    }
    KxArray<KxVec3> crs;
    KxShell2dEdgeHandleList edg;
    ASSERT_EQ(KXOK, shl.ShootFiniteRay(crs, edg, KxVec3(-1.0, 0.25, 2.0), KxVec3(2.0, 0.25, 2.0), nullptr));
    ASSERT_EQ(2, crs.GetN());
    std::vector<double> xs;
    for (const KxVec3 &c : crs) {
        EXPECT_NEAR(0.25, c.y, 1e-9);
        EXPECT_NEAR(2.0, c.z, 1e-9);
        xs.push_back(c.x);
    }
    // The order of the two crossings is not part of what is checked, so they are sorted by x
    // before being compared with the left and the right side.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(0.0, xs[0], 1e-9);
    EXPECT_NEAR(1.0, xs[1], 1e-9);

    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 16));
    // Reuses the lists that still hold two crossings from above; finding exactly one proves that
    // they are replaced. The ray starts in the middle and goes up, so it meets only the side y =
    // 1.
    ASSERT_EQ(KXOK, shl.ShootInfiniteRay(crs, edg, KxVec3(0.5, 0.5, 2.0), KxVec3(0.0, 1.0, 0.0), &ltc));
    ASSERT_EQ(1, crs.GetN());
    EXPECT_NEAR(0.5, crs[0].x, 1e-9);
    EXPECT_NEAR(1.0, crs[0].y, 1e-9);
    EXPECT_NEAR(2.0, crs[0].z, 1e-9);
    KxArray<KxVec3> pointsOnly;
    ASSERT_EQ(KXOK, shl.ShootFiniteRay(pointsOnly, KxVec3(0.5, 0.5, 2.0), KxVec3(0.5, 3.0, 2.0), &ltc));
    EXPECT_EQ(1, pointsOnly.GetN());
}

// Random segments over a star with a hole: the lattice finds exactly the crossings that the
// walk over every edge finds.
TEST(KxShell2dRay, LatticeRaysMatchTheFullWalk)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestStar(200, 0.6, 1.0, KxVec2(0.0, 0.0), 7));
    // The second star has radii from 0.2 to 0.4 and the first from 0.6, so the two loops stay
    // apart and a segment can cross several edges of both.
    KxAddTest2dLoop(shl, KxTestStar(50, 0.2, 0.4, KxVec2(0.0, 0.0), 8));
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 251));
    std::mt19937 rng(3);
    // Goes beyond the outer radius of 1.0, so some segments start or end off the shell and some
    // miss it altogether.
    std::uniform_real_distribution<double> coord(-1.3, 1.3);
    for (int i = 0; i < 200; ++i) {
        const KxVec2 p1(coord(rng), coord(rng)), p2(coord(rng), coord(rng));
        KxArray<KxVec2> crs, crsL;
        KxShell2dEdgeHandleList edg, edgL;
        ASSERT_EQ(KXOK, shl.ShootFiniteRay(crs, edg, p1, p2, nullptr, nullptr, nullptr));
        ASSERT_EQ(KXOK, shl.ShootFiniteRay(crsL, edgL, p1, p2, &ltc, nullptr, nullptr));
        EXPECT_EQ(CrossingSet(crs, edg), CrossingSet(crsL, edgL)) << i;
        const KxVec2 d = p2 - p1;
        // The same two points give a half-line from p1 through p2, which goes on past p2 and may
        // find more than the segment did.
        ASSERT_EQ(KXOK, shl.ShootInfiniteRay(crs, edg, p1, d, nullptr, nullptr, nullptr));
        ASSERT_EQ(KXOK, shl.ShootInfiniteRay(crsL, edgL, p1, d, &ltc, nullptr, nullptr));
        EXPECT_EQ(CrossingSet(crs, edg), CrossingSet(crsL, edgL)) << i;
        // Every crossing of the half-line lies ahead of its origin.
        for (const KxVec2 &x : crs) {
            // The dot product with d is the position along the ray. The small negative allowance
            // covers a crossing that rounding puts just behind the origin.
            EXPECT_GE((x - p1) * d, -1e-9) << i;
        }
    }
}

TEST(KxShell2dCrossing, EdgePairs)
{
    KxShell2d shl;
    struct Case {
        const char *name;
        KxVec2 a1, a2, b1, b2;
        KXBOOL crossing;
    };
    // Touching counts as crossing, at an end or at a shared place, and so does overlap on one
    // line: from 0 to 2 and from 1 to 3 share the stretch from 1 to 2. Edges whose extended lines
    // meet do not cross when the meeting point, here (2, 0), is past the end of one of them.
    const Case cases[] = {
        {"diagonals of the square", KxVec2(0.0, 0.0), KxVec2(1.0, 1.0), KxVec2(1.0, 0.0), KxVec2(0.0, 1.0), KXTRUE},
        {"apart", KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(0.0, 1.0), KxVec2(1.0, 2.0), KXFALSE},
        {"lines meet beyond one", KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(2.0, -1.0), KxVec2(2.0, 1.0), KXFALSE},
        {"end touching the other", KxVec2(0.0, 0.0), KxVec2(2.0, 0.0), KxVec2(1.0, 0.0), KxVec2(1.0, 1.0), KXTRUE},
        {"ends at one place", KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(1.0, 0.0), KxVec2(1.0, 1.0), KXTRUE},
        {"overlapping on one line", KxVec2(0.0, 0.0), KxVec2(2.0, 0.0), KxVec2(1.0, 0.0), KxVec2(3.0, 0.0), KXTRUE},
        {"one line, apart", KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(2.0, 0.0), KxVec2(3.0, 0.0), KXFALSE},
        {"parallel, apart", KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(0.0, 0.5), KxVec2(1.0, 0.5), KXFALSE},
    };
    for (const Case &c : cases) {
        // Each edge gets vertices of its own, so "ends at one place" has two vertices at the same
        // position. That differs from two edges joined at one vertex, tested below.
        EdgeHandle e1 = shl.AddEdgeH(shl.AddVertexH(c.a1), shl.AddVertexH(c.a2));
        EdgeHandle e2 = shl.AddEdgeH(shl.AddVertexH(c.b1), shl.AddVertexH(c.b2));
        EXPECT_EQ(c.crossing, shl.CheckEdgeIntersection(e1, e2)) << c.name;
        // The answer must not depend on which edge is named first.
        EXPECT_EQ(c.crossing, shl.CheckEdgeIntersection(e2, e1)) << c.name;
    }
    QuerySquare sq;
    // Neighbours that share a vertex do not cross, otherwise a plain loop would intersect itself.
    // An edge does not cross itself either, and a null edge gives KXFALSE.
    EXPECT_EQ(KXFALSE, sq.shl.CheckEdgeIntersection(sq.loop.edg[0], sq.loop.edg[1]));
    EXPECT_EQ(KXFALSE, sq.shl.CheckEdgeIntersection(sq.loop.edg[0], sq.loop.edg[0]));
    EXPECT_EQ(KXFALSE, sq.shl.CheckEdgeIntersection(sq.loop.edg[0], nullptr));
}

TEST(KxShell2dCrossing, SelfIntersection)
{
    QuerySquare sq;
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(sq.shl, 64));
    EXPECT_EQ(KXFALSE, sq.shl.CheckSelfIntersection(nullptr));
    EXPECT_EQ(KXFALSE, sq.shl.CheckSelfIntersection(&ltc));
    EdgeHandle diagonal = sq.shl.AddEdgeH(sq.loop.vtx[0], sq.loop.vtx[2]);
    // The new edge is passed to the lattice by hand after it was added to the shell, so that both
    // ways of checking look at the same edges. The diagonal only shares corners with the sides and
    // crosses none.
    ltc.AddEdge(diagonal);
    EXPECT_EQ(KXFALSE, sq.shl.CheckSelfIntersection(nullptr));
    EXPECT_EQ(KXFALSE, sq.shl.CheckSelfIntersection(&ltc));
    // Runs from (0.9, 0.1) to (0.1, 0.9) with new vertices and cuts the diagonal at (0.5, 0.5),
    // while staying clear of the sides.
    EdgeHandle crossing = sq.shl.AddEdgeH(sq.shl.AddVertexH(KxVec2(0.9, 0.1)), sq.shl.AddVertexH(KxVec2(0.1, 0.9)));
    EXPECT_EQ(KXTRUE, sq.shl.CheckSelfIntersection(nullptr));
    ltc.AddEdge(crossing);
    EXPECT_EQ(KXTRUE, sq.shl.CheckSelfIntersection(&ltc));

    // Random stars never cross themselves; one spoke across the loop does.
    for (unsigned int seed = 1; seed <= 3; ++seed) {
        KxShell2d star;
        KxAddTest2dLoop(star, KxTestStar(120, 0.5, 1.0, KxVec2(0.0, 0.0), seed));
        KxShell2dLattice starLtc;
        ASSERT_EQ(KXOK, starLtc.SetDomain(star, 121));
        EXPECT_EQ(KXFALSE, star.CheckSelfIntersection(nullptr)) << seed;
        EXPECT_EQ(KXFALSE, star.CheckSelfIntersection(&starLtc)) << seed;
        EdgeHandle spoke = star.AddEdgeH(star.AddVertexH(KxVec2(0.0, 0.0)), star.AddVertexH(KxVec2(1.5, 0.3)));
        // The spoke ends at x = 1.5, outside the star's radius of 1, so the grid is built again
        // over the larger extent instead of taking in the one edge.
        starLtc.SetDomain(star, 121);
        EXPECT_EQ(KXTRUE, star.CheckSelfIntersection(nullptr)) << seed;
        EXPECT_EQ(KXTRUE, star.CheckSelfIntersection(&starLtc)) << seed;
        // The lattice lets go of the edge first, while the handle still names an edge of the
        // shell. Deleting in the shell first would leave the lattice listing an edge that no
        // longer exists.
        EXPECT_EQ(KXOK, starLtc.DeleteEdge(spoke, KXINSIDE));
        star.DeleteEdge(spoke);
        EXPECT_EQ(KXFALSE, star.CheckSelfIntersection(&starLtc)) << seed;
    }
}

TEST(KxShell2dTopology, ChainsNeedASearchTable)
{
    QuerySquare sq;
    KxArray<EdgeHandle, 16> edges;
    KxArray<VertexHandle, 16> vertices;
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, sq.shl.MakeEdgeChain(edges, vertices, sq.loop.edg[0], 1.0));
    const std::string chain = recorded.Take();
    EXPECT_EQ("KxShell2d::MakeEdgeChain()\n  Requires a search table.\n", chain);
    // Put in so that the count of 0 below shows the failed call emptied the list. The second
    // recorded text holds only the second message, since taking the text also empties the
    // recorder.
    edges.AppendItem(sq.loop.edg[0]);
    EXPECT_EQ(KXERR, sq.shl.FindConnectedEdge(edges, sq.loop.edg[0]));
    const std::string connected = recorded.Take();
    EXPECT_EQ("KxShell2d::FindConnectedEdge()\n  Requires a search table.\n", connected);
    EXPECT_EQ(0, edges.GetN());
    // Without a table the edges at a vertex are not known and the result is 0, the same value a
    // right angle gives.
    EXPECT_EQ(0.0, sq.shl.GetCosineCornerAngle(sq.loop.vtx[0]));
}

TEST(KxShell2dTopology, EdgeChainsOfTheSquare)
{
    QuerySquare sq;
    KxShell2dSearchTable table;
    sq.shl.AttachSearchTable(&table);
    const std::vector<VertexHandle> &v = sq.loop.vtx;
    const std::vector<EdgeHandle> &e = sq.loop.edg;
    struct Case {
        double limitDeg;
        EdgeHandle start;
        std::vector<EdgeHandle> edges;
        std::vector<VertexHandle> vertices;
    };
    // The square turns by 90° at each corner, so a limit of 10° leaves the start edge alone and
    // 100° takes the whole loop. A closed chain lists the start edge last and runs against the
    // edges' direction, and its vertex list has one more entry than the edge list, because the
    // first vertex comes again at the end.
    const Case cases[] = {
        {10.0, e[1], {e[1]}, {v[1], v[2]}},
        {100.0, e[0], {e[3], e[2], e[1], e[0]}, {v[0], v[3], v[2], v[1], v[0]}},
        {100.0, e[2], {e[1], e[0], e[3], e[2]}, {v[2], v[1], v[0], v[3], v[2]}},
    };
    for (const Case &c : cases) {
        KxArray<EdgeHandle, 16> edges;
        KxArray<VertexHandle, 16> vertices;
        ASSERT_EQ(KXOK, sq.shl.MakeEdgeChain(edges, vertices, c.start, c.limitDeg * M_PI / 180.0));
        EXPECT_EQ(c.edges, std::vector<EdgeHandle>(edges.begin(), edges.end())) << c.limitDeg;
        EXPECT_EQ(c.vertices, std::vector<VertexHandle>(vertices.begin(), vertices.end())) << c.limitDeg;
    }
    sq.shl.DetachSearchTable();
}

// An open polyline bending 20° at each inner vertex, started from its middle edge: a limit
// of 30° takes the whole run in the start edge's direction, 10° only the start edge, and a
// vertex with three edges ends the run.
TEST(KxShell2dTopology, OpenEdgeChains)
{
    KxShell2d shl;
    KxShell2dSearchTable table;
    shl.AttachSearchTable(&table);
    std::vector<VertexHandle> v;
    KxVec2 p(0.0, 0.0);
    double heading = 0.0;
    // The heading turns by 20° after each step, so the five edges point to 0, 20, 40, 60 and 80
    // degrees and the four inner vertices each bend by 20.
    for (int i = 0; i < 6; ++i) {
        v.push_back(shl.AddVertexH(p));
        p += KxVec2(cos(heading), sin(heading));
        heading += 20.0 * M_PI / 180.0;
    }
    std::vector<EdgeHandle> e;
    for (int i = 0; i + 1 < 6; ++i) {
        e.push_back(shl.AddEdgeH(v[i], v[i + 1]));
    }
    KxArray<EdgeHandle, 16> edges;
    KxArray<VertexHandle, 16> vertices;
    // The chain grows both ways from e[2] and is still listed from e[0] to e[4], the start edge in
    // its place in the middle.
    ASSERT_EQ(KXOK, shl.MakeEdgeChain(edges, vertices, e[2], 30.0 * M_PI / 180.0));
    EXPECT_EQ(e, std::vector<EdgeHandle>(edges.begin(), edges.end()));
    EXPECT_EQ(v, std::vector<VertexHandle>(vertices.begin(), vertices.end()));
    ASSERT_EQ(KXOK, shl.MakeEdgeChain(edges, vertices, e[2], 10.0 * M_PI / 180.0));
    EXPECT_EQ(1, edges.GetN());

    // This makes three edges at v[1], where it is no longer clear which way the run goes on. The
    // chain now begins at v[1] and holds the last four edges, although the bend there is still
    // within the limit.
    shl.AddEdgeH(v[1], shl.AddVertexH(KxVec2(0.0, -3.0)));
    ASSERT_EQ(KXOK, shl.MakeEdgeChain(edges, vertices, e[2], 30.0 * M_PI / 180.0));
    EXPECT_EQ(std::vector<EdgeHandle>(e.begin() + 1, e.end()), std::vector<EdgeHandle>(edges.begin(), edges.end()));
    EXPECT_EQ(std::vector<VertexHandle>(v.begin() + 1, v.end()), std::vector<VertexHandle>(vertices.begin(), vertices.end()));
    shl.DetachSearchTable();
}

TEST(KxShell2dTopology, ConnectedEdgesAndCornerAngles)
{
    KxShell2d shl;
    KxShell2dSearchTable table;
    shl.AttachSearchTable(&table);
    const KxTest2dLoop a = KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0));
    const KxTest2dLoop b = KxAddTest2dLoop(shl, KxTestSquare(2.0, 3.0));
    // The point lies on the bottom side of the second square but is a separate vertex, so the spur
    // is joined to the square only through b.vtx[0]. Connection goes by shared vertices, not by
    // position.
    VertexHandle mid = shl.AddVertexH(KxVec2(2.5, 2.0));
    EdgeHandle spur = shl.AddEdgeH(b.vtx[0], mid);

    KxArray<EdgeHandle, 16> connected;
    ASSERT_EQ(KXOK, shl.FindConnectedEdge(connected, a.edg[2]));
    ASSERT_EQ(4, connected.GetN());
    // The start edge is listed first; the order of the others is left open, hence the comparison
    // as sets.
    EXPECT_EQ(a.edg[2], connected[0]);
    EXPECT_EQ(std::set<EdgeHandle>(a.edg.begin(), a.edg.end()), std::set<EdgeHandle>(connected.begin(), connected.end()));
    ASSERT_EQ(KXOK, shl.FindConnectedEdge(connected, spur));
    // The four sides of the second square and the spur. The first square is not reached, as no
    // vertex joins the two.
    EXPECT_EQ(5, connected.GetN());
    EXPECT_EQ(spur, connected[0]);

    KxShell2d run;
    KxShell2dSearchTable runTable;
    run.AttachSearchTable(&runTable);
    VertexHandle r0 = run.AddVertexH(KxVec2(0.0, 0.0)), r1 = run.AddVertexH(KxVec2(1.0, 0.0));
    VertexHandle r2 = run.AddVertexH(KxVec2(3.0, 0.0)), r3 = run.AddVertexH(KxVec2(2.0, 1.0));
    run.AddEdgeH(r0, r1);
    run.AddEdgeH(r1, r2);
    run.AddEdgeH(r2, r3);
    struct Case {
        const char *name;
        // A reference, because the cases draw on two shells and each vertex has to be looked up in
        // its own.
        const KxShell2d &shl;
        VertexHandle v;
        double cosine;
    };
    // The angle is taken between the directions leading away from the vertex. At r1 they are
    // opposite, so a straight run gives -1. At r2 they are (-2, 0) and (-1, 1), 45° apart. A
    // vertex with one edge has no corner and gives 0.
    const Case cases[] = {
        {"square corner", shl, a.vtx[1], 0.0},
        {"straight run", run, r1, -1.0},
        {"45 degrees", run, r2, cos(M_PI / 4.0)},
        {"one edge", run, r0, 0.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.cosine, c.shl.GetCosineCornerAngle(c.v), 1e-12) << c.name;
    }
    // A third edge at the straight run's middle vertex: no corner any more.
    run.AddEdgeH(r1, run.AddVertexH(KxVec2(1.0, 1.0)));
    EXPECT_EQ(0.0, run.GetCosineCornerAngle(r1));
    run.DetachSearchTable();
    shl.DetachSearchTable();
}

TEST(KxShell2dMeasure, TrianglesAndEdges)
{
    KxShell2d shl;
    struct Case {
        KxVec2 p[3];
        KXBOOL proper;
    };
    // The test depends on the shape and not on the area alone. The small right triangle with legs
    // of 1e-3 has an area of 5e-7 and passes, while the sliver from (-1, 1e-6) to (2, 0) has 1e-6,
    // twice as much, and fails.
    const Case cases[] = {
        {{KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(2.0, 0.0)}, KXFALSE},   {{KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(0.0, 1.0)}, KXTRUE},
        {{KxVec2(0.0, 0.0), KxVec2(0.0, 0.0), KxVec2(0.0, 1.0)}, KXFALSE},   {{KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(0.5, 1e-7)}, KXFALSE},
        {{KxVec2(0.0, 0.0), KxVec2(2.0, 0.0), KxVec2(-1.0, 1e-6)}, KXFALSE}, {{KxVec2(0.0, 0.0), KxVec2(1e-3, 0.0), KxVec2(0.0, 1e-3)}, KXTRUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.proper, shl.TestTriHasNonZeroArea(c.p)) << c.p[2].x << " " << c.p[2].y;
        // The same corners go in as points, as three vertices and as two vertices with a free
        // point. The forms have to agree.
        const VertexHandle v[3] = {shl.AddVertexH(c.p[0]), shl.AddVertexH(c.p[1]), shl.AddVertexH(c.p[2])};
        EXPECT_EQ(c.proper, shl.TestTriHasNonZeroArea(v)) << c.p[2].x << " " << c.p[2].y;
        EXPECT_EQ(c.proper, shl.TestTriHasNonZeroArea(v[0], v[1], c.p[2])) << c.p[2].x << " " << c.p[2].y;
    }
    const VertexHandle none[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(KXFALSE, shl.TestTriHasNonZeroArea(none));

    EdgeHandle e = shl.AddEdgeH(shl.AddVertexH(KxVec2(1.0, 1.0)), shl.AddVertexH(KxVec2(4.0, 5.0)));
    KxVec2 vec;
    const KxVec2 &ref = shl.GetEdgeVector(vec, e);
    // The result is written into the caller's vector and that same object is returned, so the call
    // can be used within an expression.
    EXPECT_EQ(&vec, &ref);
    EXPECT_DOUBLE_EQ(3.0, vec.x);
    EXPECT_DOUBLE_EQ(4.0, vec.y);
    EXPECT_DOUBLE_EQ(25.0, shl.GetEdgeSquareLength(e));
    EXPECT_DOUBLE_EQ(5.0, shl.GetEdgeLength(e));
    // A null edge has length 0.
    EXPECT_EQ(0.0, shl.GetEdgeLength(nullptr));
}

}  // namespace
