/*
 * Checks the line, segment, circle, sphere, cylinder and axis helpers against coordinates worked
 * out by hand. The tests share no mutable state and can run in any order; penetrationCases is a
 * constant table read by two of them, once in the plane and once turned into space. Several tests
 * preset the outputs with odd values such as 7 or 9, so that an output left alone can be told from
 * one reset to zero. ASSERT_EQ on a result code ends the test at once, which keeps the outputs of
 * an unexpected failure from being judged.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "base/kxplane.h"
#include "geometry/kxlinesegment.h"
#include "geometry/tests/polygontestutil.h"

namespace {

TEST(LineIntersection2, CrossingLinesMeetAndParallelLinesLeaveTheOutputAlone)
{
    KxVec2 x;
    ASSERT_EQ(KXOK, KxGetLineIntersection2(x, KxVec2(0, 0), KxVec2(2, 2), KxVec2(0, 2), KxVec2(2, 0)));
    EXPECT_TRUE(Near2(x, KxVec2(1, 1)));
    // The second line is x = 5 and the first y = 0, so they meet at (5, 0), beyond the end (1, 0)
    // and below the start (5, 3). The point pairs define endless lines here, not segments.
    ASSERT_EQ(KXOK, KxGetLineIntersection2(x, KxVec2(0, 0), KxVec2(1, 0), KxVec2(5, 3), KxVec2(5, 4)));
    EXPECT_TRUE(Near2(x, KxVec2(5, 0))) << "the lines meet outside both point pairs";

    // Both lines of the next call have slope 1 and lie one unit apart. The preset (7, 7) must
    // survive the KXERR, so a caller may keep an earlier value in x across a failed call.
    x.Set(7, 7);
    EXPECT_EQ(KXERR, KxGetLineIntersection2(x, KxVec2(0, 0), KxVec2(1, 1), KxVec2(0, 1), KxVec2(1, 2)));
    EXPECT_TRUE(Near2(x, KxVec2(7, 7)));
}

TEST(LineOverlap, OneLineOnlyWhenDirectionsAndOffsetAgree)
{
    // Each row gives two lines as point and direction, not as two points. Directions need not be
    // unit vectors, and a zero direction gives KXFALSE when the points differ.
    struct Case {
        KxVec2 p1, d1, p2, d2;
        KXBOOL want;
    } cases[] = {
        {KxVec2(0, 0), KxVec2(1, 0), KxVec2(3, 0), KxVec2(-2, 0), KXTRUE},  // same line, opposite directions
        {KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 2), KxVec2(3, 3), KXTRUE},
        {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1), KxVec2(1, 0), KXFALSE},  // parallel, apart
        {KxVec2(0, 0), KxVec2(1, 0), KxVec2(3, 0), KxVec2(1, 1), KXFALSE},  // not parallel
        {KxVec2(0, 0), KxVec2(0, 0), KxVec2(3, 0), KxVec2(1, 0), KXFALSE},  // no direction
        {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 0), KxVec2(0, 1), KXTRUE},   // same point counts as one line
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, KxCheckLineOverlap2(c.p1, c.d1, c.p2, c.d2)) << c.p2.x << "," << c.p2.y;
        // The same case is laid into the plane y = 5 of space, (x, y) -> (x, 5, y). Directions get
        // 0 for the new coordinate because they must not carry the offset. The space version then
        // has to give the same answer as the plane version.
        const KxVec3 p1(c.p1.x, 5, c.p1.y), d1(c.d1.x, 0, c.d1.y), p2(c.p2.x, 5, c.p2.y), d2(c.d2.x, 0, c.d2.y);
        EXPECT_EQ(c.want, KxCheckLineOverlap3(p1, d1, p2, d2)) << c.p2.x << "," << c.p2.y;
    }
}

TEST(NearestPointOfTwoLine, SkewParallelAndIllConditionedLines)
{
    KxVec3 a, b;
    // Lines are given by two points each. The first is the x axis, the second runs along y at x =
    // 0, z = 2, so the common normal joins (0, 0, 0) and (0, 0, 2), although the latter lies
    // outside the second pair.
    ASSERT_EQ(KXOK, KxGetNearestPointOfTwoLine(a, b, KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 2), KxVec3(0, 2, 2)));
    EXPECT_TRUE(Near3(a, KxVec3(0, 0, 0)));
    EXPECT_TRUE(Near3(b, KxVec3(0, 0, 2)));

    // Parallel lines have no unique nearest pair, so the result is KXERR, yet both outputs are
    // still filled: a is the first point of the first line and b its foot on the second.
    EXPECT_EQ(KXERR, KxGetNearestPointOfTwoLine(a, b, KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(3, 1, 0), KxVec3(4, 1, 0)));
    EXPECT_TRUE(Near3(a, KxVec3(0, 0, 0)));
    EXPECT_TRUE(Near3(b, KxVec3(0, 1, 0))) << "the fallback is the foot of p1 on the second line";

    // The pivots are squared lengths: a first line shorter than the square root of the
    // tolerance fails although it is perpendicular to the second.
    EXPECT_EQ(KXERR, KxGetNearestPointOfTwoLine(a, b, KxVec3(0, 0, 0), KxVec3(1e-3, 0, 0), KxVec3(0, 1, 1), KxVec3(0, 2, 1)));
    // The first line is 1e-3 long, so its squared length is 1e-6. The fallback is the same as for
    // parallel lines: the foot of the origin on the line (0, t, 1) is (0, 0, 1).
    EXPECT_TRUE(Near3(b, KxVec3(0, 0, 1)));
}

TEST(TwoPlaneCrossLine, LineLiesOnBothPlanes)
{
    KxVec3 o, d;
    // A plane is built from a point on it and a normal, so these are z = 0 and x = 1. They share
    // the line x = 1, z = 0, and the expected direction (0, 1, 0) is the first normal crossed with
    // the second; swapping the planes in that product would turn its sign.
    const KxPlane z0(KxVec3(0, 0, 0), KxVec3(0, 0, 1)), x1(KxVec3(1, 5, 5), KxVec3(1, 0, 0));
    ASSERT_EQ(KXOK, KxGetTwoPlaneCrossLine(o, d, z0, x1));
    EXPECT_TRUE(Near3(o, KxVec3(1, 0, 0)));
    EXPECT_TRUE(Near3(d, KxVec3(0, 1, 0)));

    // This plane is x + y + z = 6. Any point of the common line would be a valid origin, so the
    // checks below test that o lies on both planes and that d is a unit vector perpendicular to
    // both normals, rather than fixed coordinates.
    const KxPlane tilted(KxVec3(1, 2, 3), KxVec3(1, 1, 1));
    ASSERT_EQ(KXOK, KxGetTwoPlaneCrossLine(o, d, tilted, z0));
    EXPECT_NEAR(0.0, (o - tilted.GetOrigin()) * tilted.GetNormal(), 1e-9);
    EXPECT_NEAR(0.0, o.z, 1e-9);
    EXPECT_NEAR(1.0, d.GetLength(), 1e-12);
    EXPECT_NEAR(0.0, d * tilted.GetNormal(), 1e-12);
    EXPECT_NEAR(0.0, d.z, 1e-12);

    // The normals are opposite, so the planes z = 0 and z = 4 are parallel and have no common
    // line.
    EXPECT_EQ(KXERR, KxGetTwoPlaneCrossLine(o, d, z0, KxPlane(KxVec3(0, 0, 4), KxVec3(0, 0, -1))));
}

// One pair of segments, a1 to a2 and b1 to b2, with the class expected for it; what names the row
// in a failure message.
struct PenetrationCase {
    const char *what;
    KxVec2 a1, a2, b1, b2;
    KXLINEPENETRATION want;
};

// The order of precedence shows in the rows. A shared end wins over a collinear overlap, and a
// segment without length counts as apart even when it lies on the other. In "lines meet outside b"
// the lines y = x and x + y = 3 meet at (1.5, 1.5), but b covers x from 2 to 3; the boxes touch at
// x = 2, so the boxes alone do not settle that row.
const PenetrationCase penetrationCases[] = {
    {"crossing insides", KxVec2(0, 0), KxVec2(2, 2), KxVec2(0, 2), KxVec2(2, 0), KXCROSSING},
    {"T junction, end of b on a", KxVec2(0, 0), KxVec2(2, 0), KxVec2(1, 0), KxVec2(1, 1), KXTOUCHING},
    {"T junction, end of a on b", KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 0), KxVec2(2, 0), KXTOUCHING},
    {"shared end", KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 0), KxVec2(1, 1), KXSHARINGENDPOINT},
    {"collinear, overlapping, shared end", KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 0), KxVec2(1, 0), KXSHARINGENDPOINT},
    {"collinear overlap", KxVec2(0, 0), KxVec2(2, 0), KxVec2(1, 0), KxVec2(3, 0), KXOVERLAPPING},
    {"collinear with a gap", KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(3, 0), KXAPART},
    {"parallel lines, boxes overlap", KxVec2(0, 0), KxVec2(2, 1), KxVec2(0, 0.5), KxVec2(2, 1.5), KXAPART},
    {"degenerate b on a", KxVec2(0, 0), KxVec2(2, 0), KxVec2(1, 0), KxVec2(1, 0), KXAPART},
    {"lines meet outside b", KxVec2(0, 0), KxVec2(2, 2), KxVec2(3, 0), KxVec2(2, 1), KXAPART},
    {"box rejection", KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, -1), KxVec2(2, 1), KXAPART},
};

TEST(LinePenetration, PlaneSegmentsAreClassified)
{
    for (const PenetrationCase &c : penetrationCases) {
        EXPECT_EQ(c.want, KxGetLinePenetration2(c.a1, c.a2, c.b1, c.b2)) << c.what;
    }
}

TEST(LinePenetration, SpaceSegmentsInOnePlaneAreClassifiedAlike)
{
    // The plane cases turned into the plane y = 1 of space (x, y) -> (x, 1, -y).
    auto lift = [](const KxVec2 &v) { return KxVec3(v.x, 1.0, -v.y); };
    for (const PenetrationCase &c : penetrationCases) {
        EXPECT_EQ(c.want, KxGetLinePenetration3(lift(c.a1), lift(c.a2), lift(c.b1), lift(c.b2))) << c.what;
    }
}

TEST(LineSegIntersectionReliable, NearlyParallelSegmentsNearlyTouchingAreUnreliable)
{
    const KxVec2 p1(0, 0), p2(10, 0);
    // Gives the end of a segment of length 10 that starts at (5, 0), the middle of p1 p2, and
    // rises by the given angle. At 0.5 degrees that end is about 0.087 above the first segment, at
    // 2 degrees about 0.35.
    auto at = [](double degrees) {
        const double a = degrees * M_PI / 180.0;
        return KxVec2(5 + 10 * cos(a), 10 * sin(a));
    };
    EXPECT_EQ(KXFALSE, KxIsLineSegIntersectionReliable2(p1, p2, KxVec2(5, 0), at(0.5)));
    EXPECT_EQ(KXTRUE, KxIsLineSegIntersectionReliable2(p1, p2, KxVec2(5, 0), at(2.0)));
    EXPECT_EQ(KXTRUE, KxIsLineSegIntersectionReliable2(p1, p2, KxVec2(5, -1), KxVec2(5, 1)));
    // The angle here is about 0.06 degrees, smaller than the 0.5 that failed above, but the
    // segments stay 3 apart. Near parallelism makes the answer unreliable only together with
    // nearness.
    EXPECT_EQ(KXTRUE, KxIsLineSegIntersectionReliable2(p1, p2, KxVec2(0, 3), KxVec2(10, 3.01))) << "parallel but far";
    // A first segment without length has no direction to compare, and the answer is KXFALSE.
    EXPECT_EQ(KXFALSE, KxIsLineSegIntersectionReliable2(p1, p1, KxVec2(5, -1), KxVec2(5, 1)));
}

TEST(NearestPointOnLinePiece, FootInsideElseTheNearerEnd)
{
    // The segment is passed as an array of two points. For (-1, 1) the foot would be at x = -1,
    // before the start, so the start is returned; for (5, -1) it would be at x = 5, past the end,
    // so the end is.
    const KxVec2 seg2[2] = {KxVec2(0, 0), KxVec2(2, 0)};
    EXPECT_TRUE(Near2(KxGetNearestPointOnLinePiece(seg2, KxVec2(0.5, 3)), KxVec2(0.5, 0)));
    EXPECT_TRUE(Near2(KxGetNearestPointOnLinePiece(seg2, KxVec2(-1, 1)), KxVec2(0, 0)));
    EXPECT_TRUE(Near2(KxGetNearestPointOnLinePiece(seg2, KxVec2(5, -1)), KxVec2(2, 0)));
    const KxVec3 seg3[2] = {KxVec3(0, 0, 0), KxVec3(0, 0, 2)};
    EXPECT_TRUE(Near3(KxGetNearestPointOnLinePiece(seg3, KxVec3(1, 1, 1.5)), KxVec3(0, 0, 1.5)));
    EXPECT_TRUE(Near3(KxGetNearestPointOnLinePiece(seg3, KxVec3(1, 1, 9)), KxVec3(0, 0, 2)));
}

TEST(DistanceBetweenTwoLineSegment, ClosestPointsEndsAndFeet)
{
    // The last row needs an end point and a foot: the lines come closest at x = 3, but the first
    // segment stops at x = 1. The distance from (1, 0, 0) to (3, 0, 1) is sqrt(4 + 1).
    struct Case {
        const char *what;
        KxVec3 a1, a2, b1, b2;
        double want;
    } cases[] = {
        {"skew, closest points inside", KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 1), KxVec3(0, 1, 1), 1.0},
        {"parallel", KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0.5, 1, 0), KxVec3(2, 1, 0), 1.0},
        {"collinear with a gap", KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(3, 0, 0), KxVec3(4, 0, 0), 2.0},
        {"shared end", KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 5, 0), 0.0},
        {"skew, end to foot", KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(3, -1, 1), KxVec3(3, 1, 1), sqrt(5.0)},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.want, KxGetDistanceBetweenTwoLineSegment(c.a1, c.a2, c.b1, c.b2), 1e-9) << c.what;
    }
}

TEST(NearestPointOnLineSegments, VertexOrFootOfTheNearestSegment)
{
    const KxVec2 p[3] = {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 2)};
    // The meaning of idx depends on isVertex: it is a vertex number when isVertex is KXTRUE and a
    // segment number otherwise. For (3, 1) the foot (2, 1) is on segment 1, from p[1] to p[2]; for
    // (2.5, -0.5) the nearest point is the vertex p[1].
    struct Case {
        KxVec2 pos, want;
        int idx;
        KXBOOL isVertex;
    } cases[] = {
        {KxVec2(1, 0.5), KxVec2(1, 0), 0, KXFALSE}, {KxVec2(3, 1), KxVec2(2, 1), 1, KXFALSE}, {KxVec2(2.5, -0.5), KxVec2(2, 0), 1, KXTRUE},
        {KxVec2(-3, -3), KxVec2(0, 0), 0, KXTRUE},  {KxVec2(3, 0), KxVec2(2, 0), 1, KXTRUE},  // the foot on segment 0 is the vertex itself: a tie goes to the vertex
    };
    for (const Case &c : cases) {
        KxVec2 np;
        // Neither preset occurs in the table, so the plane call has to write both outputs to pass.
        int idx = -7;
        KXBOOL isVertex = KXUNDECIDED;
        ASSERT_EQ(KXOK, KxGetNearestPointOnLineSegments2(np, idx, isVertex, 3, p, c.pos));
        EXPECT_TRUE(Near2(np, c.want)) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(c.idx, idx) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(c.isVertex, isVertex) << c.pos.x << "," << c.pos.y;

        // The same polyline and query at height z = 1 must give the same index and kind from the
        // space version.
        const KxVec3 p3[3] = {KxVec3(p[0].x, p[0].y, 1), KxVec3(p[1].x, p[1].y, 1), KxVec3(p[2].x, p[2].y, 1)};
        KxVec3 np3;
        ASSERT_EQ(KXOK, KxGetNearestPointOnLineSegments3(np3, idx, isVertex, 3, p3, KxVec3(c.pos.x, c.pos.y, 1)));
        EXPECT_TRUE(Near3(np3, KxVec3(c.want.x, c.want.y, 1)));
        EXPECT_EQ(c.idx, idx);
        EXPECT_EQ(c.isVertex, isVertex);
    }

    KxVec2 np;
    int idx;
    KXBOOL isVertex;
    // A single point makes no segment but is still a valid input: it is returned as a vertex. The
    // index counts from the pointer passed in, so p[1] is reported as 0.
    ASSERT_EQ(KXOK, KxGetNearestPointOnLineSegments2(np, idx, isVertex, 1, p + 1, KxVec2(9, 9)));
    EXPECT_TRUE(Near2(np, KxVec2(2, 0)));
    EXPECT_EQ(0, idx);
    EXPECT_EQ(KXTRUE, isVertex);

    // With no points the call fails but still resets its outputs, to index -1, KXFALSE and the
    // zero vector.
    EXPECT_EQ(KXERR, KxGetNearestPointOnLineSegments2(np, idx, isVertex, 0, p, KxVec2(9, 9)));
    EXPECT_EQ(-1, idx);
    EXPECT_EQ(KXFALSE, isVertex);
    EXPECT_TRUE(Near2(np, KxVec2(0, 0)));
}

TEST(PolylineTangents, OneSidedAtTheEndsAndRepeatedPointsSkipped)
{
    // Points 1 and 2 coincide. At either of them the direction in is (1, 0, 0) and the next one
    // out is (0, 1, 0), so the normalized mean is (h, h, 0) with h = sqrt(0.5). Without skipping
    // the repeat, one side would have no direction.
    const KxVec3 p[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0)};
    const double h = sqrt(0.5);
    struct Case {
        long idx;
        KXRESULT res;
        KxVec3 want;
    } nodes[] = {
        {0, KXOK, KxVec3(1, 0, 0)}, {1, KXOK, KxVec3(h, h, 0)},  {2, KXOK, KxVec3(h, h, 0)},
        {3, KXOK, KxVec3(0, 1, 0)}, {4, KXERR, KxVec3(0, 0, 0)}, {-1, KXERR, KxVec3(0, 0, 0)},
    };
    for (const Case &c : nodes) {
        // The preset shows that a node number out of range sets the tangent to zero and does not
        // leave the old value.
        KxVec3 t(9, 9, 9);
        EXPECT_EQ(c.res, KxGetTangentialVectorAtNodeOfLineSegments3(t, c.idx, 4, p)) << c.idx;
        EXPECT_TRUE(Near3(t, c.want)) << c.idx;
    }
    const KxVec3 same[3] = {KxVec3(2, 2, 2), KxVec3(2, 2, 2), KxVec3(2, 2, 2)};
    KxVec3 t;
    EXPECT_EQ(KXERR, KxGetTangentialVectorAtNodeOfLineSegments3(t, 1, 3, same));

    // Four points make segments 0 to 2, so 3 fails here although it was a valid node number above.
    // Segment 1 has no length and takes the direction of the segment after it.
    struct EdgeCase {
        int seg;
        KXRESULT res;
        KxVec3 want;
    } edges[] = {
        {0, KXOK, KxVec3(1, 0, 0)}, {1, KXOK, KxVec3(0, 1, 0)}, {2, KXOK, KxVec3(0, 1, 0)}, {3, KXERR, KxVec3(0, 0, 0)}, {-1, KXERR, KxVec3(0, 0, 0)},
    };
    for (const EdgeCase &c : edges) {
        KxVec3 e(9, 9, 9);
        EXPECT_EQ(c.res, KxGetTangentialVectorOnEdgeOfLineSegments3(e, c.seg, 4, p)) << c.seg;
        EXPECT_TRUE(Near3(e, c.want)) << c.seg;
    }
    EXPECT_EQ(KXERR, KxGetTangentialVectorOnEdgeOfLineSegments3(t, 0, 3, same));
}

TEST(CircleLineIntersection, SecantTangentAndMiss)
{
    KxVec2 x[2];
    ASSERT_EQ(KXOK, KxComputeCircleLineIntersection(x, KxVec2(0, 0), 1.0, KxVec2(-2, 0), KxVec2(2, 0)));
    // The order of the points is fixed: the first lies farther along the direction from the first
    // line point to the second, the other nearer the start.
    EXPECT_TRUE(Near2(x[0], KxVec2(1, 0)));
    EXPECT_TRUE(Near2(x[1], KxVec2(-1, 0)));

    // The line y = 1 touches the unit circle. That still counts as success, and the one common
    // point is written to both entries, so callers may read x[1] without a special case.
    const KxVec2 tangent[2] = {KxVec2(-2, 1), KxVec2(2, 1)};
    ASSERT_EQ(KXOK, KxComputeCircleLineIntersection(x, KxVec2(0, 0), 1.0, tangent));
    EXPECT_TRUE(Near2(x[0], KxVec2(0, 1)));
    EXPECT_TRUE(Near2(x[1], KxVec2(0, 1)));

    EXPECT_EQ(KXERR, KxComputeCircleLineIntersection(x, KxVec2(0, 0), 1.0, KxVec2(-2, 1.5), KxVec2(2, 1.5)));
    EXPECT_EQ(KXERR, KxComputeCircleLineIntersection(x, KxVec2(0, 0), 1.0, KxVec2(0, 0), KxVec2(0, 0)));
}

TEST(CircleTangentPoint, OutsideOnAndInside)
{
    KxVec2 t[2];
    ASSERT_EQ(KXOK, KxComputeCircleTangentPoint(t, KxVec2(0, 0), 1.0, KxVec2(2, 0)));
    // From distance 2 to a unit circle the tangent points lie at x = r * r / d = 0.5, and so at y
    // = +-sqrt(1 - 0.25). The one counterclockwise from the direction of the outside point comes
    // first.
    EXPECT_TRUE(Near2(t[0], KxVec2(0.5, sqrt(3.0) / 2)));
    EXPECT_TRUE(Near2(t[1], KxVec2(0.5, -sqrt(3.0) / 2)));

    // The point is exactly 2 above the centre, so it lies on the circle and both tangent points
    // fall together on it. Inside the circle there is no tangent, and a zero radius fails even for
    // a point at the centre.
    ASSERT_EQ(KXOK, KxComputeCircleTangentPoint(t, KxVec2(1, 1), 2.0, KxVec2(1, 3)));
    EXPECT_TRUE(Near2(t[0], KxVec2(1, 3)));
    EXPECT_TRUE(Near2(t[1], KxVec2(1, 3)));

    EXPECT_EQ(KXERR, KxComputeCircleTangentPoint(t, KxVec2(0, 0), 1.0, KxVec2(0.5, 0)));
    EXPECT_EQ(KXERR, KxComputeCircleTangentPoint(t, KxVec2(0, 0), 0.0, KxVec2(0, 0)));
}

TEST(SphereLineIntersection, SecantOnlyAndOutputsUntouchedOtherwise)
{
    KxVec3 a, b;
    ASSERT_EQ(KXOK, KxComputeSphereLineIntersection(a, b, KxVec3(0, 0, 0), 1.0, KxVec3(-2, 0, 0), KxVec3(2, 0, 0)));
    EXPECT_TRUE(Near3(a, KxVec3(1, 0, 0)));
    EXPECT_TRUE(Near3(b, KxVec3(-1, 0, 0)));

    // A tangent line fails here, unlike for the circle, where it yields the same point twice. Code
    // that moves from one to the other has to allow for this.
    struct Case {
        const char *what;
        KxVec3 p1, p2;
    } misses[] = {
        {"tangent", KxVec3(-2, 1, 0), KxVec3(2, 1, 0)},
        {"miss", KxVec3(-2, 3, 0), KxVec3(2, 3, 0)},
        {"degenerate line", KxVec3(0, 0, 0), KxVec3(0, 0, 0)},
    };
    for (const Case &c : misses) {
        a.Set(7, 7, 7);
        b.Set(8, 8, 8);
        EXPECT_EQ(KXERR, KxComputeSphereLineIntersection(a, b, KxVec3(0, 0, 0), 1.0, c.p1, c.p2)) << c.what;
        EXPECT_TRUE(Near3(a, KxVec3(7, 7, 7))) << c.what;
        EXPECT_TRUE(Near3(b, KxVec3(8, 8, 8))) << c.what;
    }
}

TEST(CylinderLineIntersection, CrossingLinesAndDegenerateCases)
{
    KxVec3 x[2];
    ASSERT_EQ(KXOK, KxCalculateCylinderLineIntersection(x, KxVec3(0, 0, 0), KxVec3(0, 0, 5), 1.0, KxVec3(-2, 0, -1), KxVec3(2, 0, 1)));
    // The line is at z = x / 2. The second point has z = -0.5, below the axis points at z = 0 and
    // z = 5, so c1 and c2 give the axis only and do not cap the cylinder.
    EXPECT_TRUE(Near3(x[0], KxVec3(1, 0, 0.5)));
    EXPECT_TRUE(Near3(x[1], KxVec3(-1, 0, -0.5)));

    // An oblique axis: both points lie at the radius from it.
    const KxVec3 c1(1, 2, 3), c2(2, 3, 5);
    ASSERT_EQ(KXOK, KxCalculateCylinderLineIntersection(x, c1, c2, 0.75, KxVec3(-3, 1, 0), KxVec3(5, 4, 8)));
    for (const KxVec3 &p : x) {
        EXPECT_NEAR(0.75, KxGetPointLineDistance3(c1, c2, p), 1e-9);
    }

    // The first line runs inside the cylinder at distance 0.5 from the axis and never reaches
    // radius 1. The degenerate rows lack a direction for the axis or for the line.
    struct Case {
        const char *what;
        KxVec3 c1, c2, p1, p2;
    } fails[] = {
        {"line parallel to the axis", KxVec3(0, 0, 0), KxVec3(0, 0, 1), KxVec3(0.5, 0, 0), KxVec3(0.5, 0, 3)},
        {"degenerate axis", KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(-2, 0, 0), KxVec3(2, 0, 0)},
        {"degenerate line", KxVec3(0, 0, 0), KxVec3(0, 0, 1), KxVec3(0.5, 0, 0), KxVec3(0.5, 0, 0)},
        {"miss", KxVec3(0, 0, 0), KxVec3(0, 0, 1), KxVec3(-2, 3, 0), KxVec3(2, 3, 0)},
    };
    for (const Case &c : fails) {
        EXPECT_EQ(KXERR, KxCalculateCylinderLineIntersection(x, c.c1, c.c2, 1.0, c.p1, c.p2)) << c.what;
    }
}

TEST(ClosestAxis, LargestMagnitudeOrLargestSignedProduct)
{
    // The products of (0.1, -0.9, 0.3) with these are 0.1, -0.9, 0.3 and 0.9. The axis search
    // compares magnitudes and takes 1; the vector search compares signed values and takes 3.
    const KxVec3 axes[4] = {KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 1), KxVec3(0, -1, 0)};
    EXPECT_EQ(1, KxFindClosestAxis(KxVec3(0.1, -0.9, 0.3), 3, axes));
    EXPECT_EQ(3, KxFindClosestVector(KxVec3(0.1, -0.9, 0.3), 4, axes));
    EXPECT_EQ(1, KxFindClosestAxis(KxVec3(0.1, -0.9, 0.3), 4, axes)) << "ties keep the first";
    EXPECT_EQ(0, KxFindClosestVector(KxVec3(-1, -1, -1), 3, axes)) << "equal products keep the first";
    // A count of zero or less also gives 0, so the result does not tell whether there was an axis
    // to choose; the caller has to know the count.
    EXPECT_EQ(0, KxFindClosestAxis(KxVec3(0, 0, 1), 0, axes));
    EXPECT_EQ(0, KxFindClosestVector(KxVec3(0, 0, 1), -2, axes));
}

}  // namespace
