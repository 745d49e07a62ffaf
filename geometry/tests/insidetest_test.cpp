/*
 * Checks the tests that place points against boxes, segments, triangles and polygons, in the plane
 * and in space. Many cases sit just within or just beyond the tolerance, because a point near an
 * outline must be reported as on the boundary. The outlines of PolygonCases() are used twice, in
 * the plane in both windings and then carried into a tilted plane by Tilt. Two tests compare one
 * function with another over many points instead of using fixed answers: the quick triangle test
 * with the full one, and the polygon test with and without a normal.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <vector>

#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/tests/polygontestutil.h"

namespace {

// Points are placed at half and at twice this distance from a border, so the expected answers hold
// only while the functions switch somewhere between the two.
const double insideTol = 1e-5;

// A 4 × 4 square with a 2 × 2 square hole, as one outline joined to the hole by a slit
// along y = 2 from x = 0 to x = 1.
std::vector<KxVec2> SquareWithHole()
{
    // The outer square runs counter-clockwise and the hole clockwise. The points (0, 2) and (1, 2)
    // occur twice because the slit is walked once inwards and once back.
    return {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(0, 4), KxVec2(0, 2), KxVec2(1, 2),
            KxVec2(1, 3), KxVec2(3, 3), KxVec2(3, 1), KxVec2(1, 1), KxVec2(1, 2), KxVec2(0, 2)};
}

TEST(BoundingBoxCollision, BoxesApartByLessThanTheToleranceCollide)
{
    struct Case {
        KxVec2 min2, max2;
        KXBOOL want;
    } cases[] = {
        {KxVec2(0.5, 0.5), KxVec2(2, 2), KXTRUE},
        {KxVec2(1, 0), KxVec2(2, 1), KXTRUE},  // sharing a side
        {KxVec2(1 + 0.5 * insideTol, 0), KxVec2(2, 1), KXTRUE},
        {KxVec2(1 + 2 * insideTol, 0), KxVec2(2, 1), KXFALSE},
        {KxVec2(0, -3), KxVec2(1, -2 * insideTol - 1e-9), KXFALSE},
        {KxVec2(-5, -5), KxVec2(5, 5), KXTRUE},  // one box holds the other
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, KxCheckBoundingBoxCollision2(KxVec2(0, 0), KxVec2(1, 1), c.min2, c.max2)) << c.min2.x;
        EXPECT_EQ(c.want, KxCheckBoundingBoxCollision2(c.min2, c.max2, KxVec2(0, 0), KxVec2(1, 1))) << c.min2.x;
        // The plane's y becomes z here and both boxes share the same range in y, so the cases
        // separated in y now test the z axis.
        EXPECT_EQ(c.want, KxCheckBoundingBoxCollision3(KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(c.min2.x, 0, c.min2.y), KxVec3(c.max2.x, 1, c.max2.y)));
    }
}

// The answer is true when one face has the whole set of points on its outer side or on the face
// itself. False therefore does not mean that the points reach the box, only that no single face
// rules it out.
TEST(OutsideBoundingBox, OneFaceSeparatingEveryPoint)
{
    const KxVec2 box[2] = {KxVec2(0, 0), KxVec2(2, 2)};
    const KxVec2 onMinX[3] = {KxVec2(0, -1), KxVec2(0, 1), KxVec2(-3, 9)};
    const KxVec2 aboveY[2] = {KxVec2(-5, 2), KxVec2(9, 3)};
    const KxVec2 straddling[2] = {KxVec2(-1, 1), KxVec2(3, 1)};
    const KxVec2 aroundCorner[2] = {KxVec2(-1, 1), KxVec2(1, -1)};
    EXPECT_EQ(KXTRUE, KxCheckOutsideBoundingBox(box, 3, onMinX));
    EXPECT_EQ(KXTRUE, KxCheckOutsideBoundingBox(box, KxConstArrayMask<KxVec2>(2, aboveY)));
    EXPECT_EQ(KXFALSE, KxCheckOutsideBoundingBox(box, 2, straddling));
    EXPECT_EQ(KXFALSE, KxCheckOutsideBoundingBox(box, 2, aroundCorner)) << "apart, but no single face separates";
    // With no points there is nothing on the inner side of a face, so the answer is true.
    EXPECT_EQ(KXTRUE, KxCheckOutsideBoundingBox(box, 0, straddling));

    const KxVec3 box3[2] = {KxVec3(0, 0, 0), KxVec3(1, 1, 1)};
    const KxVec3 beyondZ[2] = {KxVec3(0.5, 0.5, 1), KxVec3(-4, 7, 3)};
    const KxVec3 inside[2] = {KxVec3(0.5, 0.5, 0.5), KxVec3(-4, 7, 3)};
    EXPECT_EQ(KXTRUE, KxCheckOutsideBoundingBox(box3, 2, beyondZ));
    EXPECT_EQ(KXFALSE, KxCheckOutsideBoundingBox(box3, KxConstArrayMask<KxVec3>(2, inside)));
    EXPECT_EQ(KXTRUE, KxCheckOutsideBoundingBox(box3, KxConstArrayMask<KxVec3>()));
}

TEST(InflateBoundingBox, ScalesAboutTheCentre)
{
    // The box has its centre at (1, 4, 0) and half sizes 1, 2 and 4. Factor 2 doubles the half
    // sizes, giving -1 to 3, 0 to 8 and -8 to 8, and factor 0 shrinks the box to its centre.
    struct Case {
        double factor;
        KxVec3 mn, mx;
    } cases[] = {
        {1.0, KxVec3(0, 2, -4), KxVec3(2, 6, 4)},
        {2.0, KxVec3(-1, 0, -8), KxVec3(3, 8, 8)},
        {0.0, KxVec3(1, 4, 0), KxVec3(1, 4, 0)},
    };
    for (const Case &c : cases) {
        KxVec3 mn, mx;
        EXPECT_EQ(KXOK, KxInflateBoundingBox(mn, mx, KxVec3(0, 2, -4), KxVec3(2, 6, 4), c.factor));
        EXPECT_TRUE(Near3(mn, c.mn)) << c.factor;
        EXPECT_TRUE(Near3(mx, c.mx)) << c.factor;
        KxVec2 mn2, mx2;
        EXPECT_EQ(KXOK, KxInflateBoundingBox(mn2, mx2, KxVec2(0, 2), KxVec2(2, 6), c.factor));
        EXPECT_TRUE(Near2(mn2, KxVec2(c.mn.x, c.mn.y)));
        EXPECT_TRUE(Near2(mx2, KxVec2(c.mx.x, c.mx.y)));
    }
}

TEST(PointIsOnLineSegment, WithinTheToleranceOfTheSegment)
{
    const KxVec3 a(0, 0, 0), b(2, 0, 0);
    // The last two cases have a segment of no or almost no length, where a direction cannot be
    // relied on and the distance to the ends has to decide.
    struct Case {
        KxVec3 p, a, b;
        KXBOOL want;
    } cases[] = {
        {KxVec3(1, 0, 0), a, b, KXTRUE},
        {KxVec3(1, 0.5 * insideTol, 0), a, b, KXTRUE},
        {KxVec3(1, 0, 2 * insideTol), a, b, KXFALSE},
        {KxVec3(2 + 0.5 * insideTol, 0, 0), a, b, KXTRUE},  // near an end
        {KxVec3(2.5, 0, 0), a, b, KXFALSE},                 // on the line, beyond the end
        {KxVec3(0.5 * insideTol, 0, 0), a, a, KXTRUE},      // degenerate segment, point at its end
        {KxVec3(1, 0, 0), a, KxVec3(0.5 * insideTol, 0, 0), KXFALSE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, KxCheckPointIsOnLineSegment3(c.p, c.a, c.b)) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

TEST(PointEdgeDistance, MeasuredToTheEdgeLinesAgainstTheirLengths)
{
    const KxVec3 sq[4] = {KxVec3(0, 0, 0), KxVec3(10, 0, 0), KxVec3(10, 10, 0), KxVec3(0, 10, 0)};
    // The range is a fraction of the edge length: 0.1 of an edge of 10 allows a distance of 1, so
    // 0.9 is within range, while the middle of the square is 5 from the four lines.
    EXPECT_EQ(KXTRUE, KxPointEdgeDistanceIsWithinRangeOf(KxVec3(5, 0.9, 0), 4, sq, 0.1));
    EXPECT_EQ(KXFALSE, KxPointEdgeDistanceIsWithinRangeOf(KxVec3(5, 5, 0), 4, sq, 0.1));
    EXPECT_EQ(KXTRUE, KxPointEdgeDistanceIsWithinRangeOf(KxVec3(50, 0.5, 0), 4, sq, 0.1)) << "the line, not the segment";
    EXPECT_EQ(KXFALSE, KxPointEdgeDistanceIsWithinRangeOf(KxVec3(5, 0.9, 0), 0, sq, 0.1));
}

struct InsideSideCase {
    const char *what;
    KxVec2 p;
    KXSIDE want;
};

TEST(InsideTriangle, CornersEdgesInsideOutsideInBothWindings)
{
    const KxVec2 ccw[3] = {KxVec2(0, 0), KxVec2(4, 0), KxVec2(0, 4)};
    const KxVec2 cw[3] = {ccw[0], ccw[2], ccw[1]};
    const InsideSideCase cases[] = {
        {"inside", KxVec2(1, 1), KXINSIDE},
        {"outside", KxVec2(3, 3), KXOUTSIDE},
        {"outside behind a corner", KxVec2(-1, -1), KXOUTSIDE},
        {"near a corner", KxVec2(4 + 0.5 * insideTol, 0.3 * insideTol), KXBOUNDARY},
        {"on an edge", KxVec2(2, 0), KXBOUNDARY},
        {"on the slanted edge", KxVec2(2, 2), KXBOUNDARY},
        {"within tol outside an edge", KxVec2(2, -0.5 * insideTol), KXBOUNDARY},
        {"beyond tol outside an edge", KxVec2(2, -2 * insideTol), KXOUTSIDE},
    };
    for (const InsideSideCase &c : cases) {
        EXPECT_EQ(c.want, KxCheckInsideTriangle2(c.p, ccw)) << c.what;
        EXPECT_EQ(c.want, KxCheckInsideTriangle2(c.p, cw)) << c.what;
        // The triangle is laid in the plane y = 7, with the plane's y as z, so the test in space
        // cannot simply ignore z.
        const KxVec3 t3[3] = {KxVec3(ccw[0].x, 7, ccw[0].y), KxVec3(ccw[1].x, 7, ccw[1].y), KxVec3(ccw[2].x, 7, ccw[2].y)};
        EXPECT_EQ(c.want, KxCheckInsideTriangle3(KxVec3(c.p.x, 7, c.p.y), t3)) << c.what;
        // The quick test only says on or off, so inside and boundary both count as on.
        EXPECT_EQ(c.want != KXOUTSIDE, KxIsOnTriangle3(KxVec3(c.p.x, 7, c.p.y), t3)) << c.what;
    }
    // Two coincident corners: the short edge is no border for points away from it.
    const KxVec2 degenerate[3] = {KxVec2(0, 0), KxVec2(0, 0), KxVec2(4, 0)};
    // The points lie on both sides of the remaining edge, which runs along the x axis from 0 to 4.
    for (const KxVec2 &p : {KxVec2(1, 1), KxVec2(-3, 2), KxVec2(0, 5), KxVec2(2, -1)}) {
        EXPECT_EQ(KXOUTSIDE, KxCheckInsideTriangle2(p, degenerate)) << p.x << "," << p.y;
    }
    EXPECT_EQ(KXBOUNDARY, KxCheckInsideTriangle2(KxVec2(1, 0), degenerate));
    EXPECT_EQ(KXBOUNDARY, KxCheckInsideTriangle2(KxVec2(0, 0.5 * insideTol), degenerate));
    const KxVec3 degenerate3[3] = {KxVec3(0, 0, 1), KxVec3(4, 0, 1), KxVec3(4, 0, 1)};
    EXPECT_EQ(KXOUTSIDE, KxCheckInsideTriangle3(KxVec3(1, 1, 1), degenerate3));
    EXPECT_FALSE(KxIsOnTriangle3(KxVec3(1, 1, 1), degenerate3));
    // On the line of coinciding corners every corner turn is nought, which puts nothing inside.
    EXPECT_FALSE(KxIsOnTriangle3(KxVec3(6, 0, 1), degenerate3)) << "beyond the corners, on their line";
    EXPECT_TRUE(KxIsOnTriangle3(KxVec3(2, 0, 1), degenerate3)) << "between the corners";
}

// The quicker test of a point on a triangle answers as the full test on points inside, on
// and near the outline and beyond it, of triangles well shaped, thin, with a short edge and
// with coinciding corners (whose corner turns say nothing), in random places and windings.
TEST(InsideTriangle, IsOnTriangleAnswersAsTheFullTest)
{
    // The seed is fixed, so a failure can be repeated with the same points.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const auto random = [&](double scale) { return KxVec3(u(rng), u(rng), u(rng)) * scale; };
    struct Shape {
        const char *what;
        double second, third;  // how far the second and third corners lie from the first
    };
    const Shape shapes[] = {{"well shaped", 1.0, 1.0}, {"thin", 1.0, 3.0 * insideTol}, {"short edge", 3.0 * insideTol, 1.0}, {"coinciding corners", 0.0, 1.0}};
    int nOn = 0, nOff = 0;
    for (const Shape &shape : shapes) {
        for (int i = 0; i < 200; ++i) {
            const KxVec3 a = random(5.0), along = random(1.0), across = random(1.0);
            // The first edge has the length of along times second, and the third corner leaves the
            // middle of along by across times third. A small third gives a thin triangle, a small
            // second a short edge, and a second of 0 puts two corners in the same place.
            KxVec3 tri[3] = {a, a + along * shape.second, a + along * 0.5 + across * shape.third};
            // Swapping the two corners reverses the winding and also changes which edge is the
            // short or empty one.
            if (i % 2 == 1) {
                std::swap(tri[1], tri[2]);
            }
            // Points by the triangle's own edge vectors, inside, near the outline and beyond
            // it, points a few tolerances from corners and edges, and points anywhere near.
            const KxVec3 e1 = tri[1] - tri[0], e2 = tri[2] - tri[0];
            for (int j = 0; j < 20; ++j) {
                // s runs from -0.1 to 1.1 and t from -0.1 up to 1.1 - s. A point is in the
                // triangle when s and t are not negative and their sum is at most 1, so the range
                // covers the triangle and a rim of a tenth around it.
                const double s = 1.2 * (u(rng) + 1.0) / 2.0 - 0.1, t = (1.2 - s) * (u(rng) + 1.0) / 2.0 - 0.1;
                const KxVec3 nearCorner = tri[j % 3] + KxVec3(u(rng), u(rng), u(rng)) * (2.0 * insideTol);
                const KxVec3 nearEdge = (tri[j % 3] + tri[(j + 1) % 3]) / 2.0 + random(2.0 * insideTol);
                for (const KxVec3 &p : {tri[0] + e1 * s + e2 * t, nearCorner, nearEdge, tri[0] + random(1.0)}) {
                    const KXSIDE full = KxCheckInsideTriangle3(p, tri);
                    // An undecided answer of the full test must come out as not on the triangle.
                    EXPECT_EQ(full == KXINSIDE || full == KXBOUNDARY, KxIsOnTriangle3(p, tri)) << shape.what << " " << p.Txt();
                    (full == KXOUTSIDE ? nOff : nOn) += 1;
                }
            }
        }
    }
    // Four shapes, 200 triangles, 20 rounds and 4 points make 64000 comparisons. Both answers must
    // turn up more than 2000 times, or the agreement would say little.
    EXPECT_LT(2000, nOn);
    EXPECT_LT(2000, nOff);
}

struct PolygonCase {
    const char *what;
    std::vector<KxVec2> outline;
    std::vector<InsideSideCase> points;
};

std::vector<PolygonCase> PolygonCases()
{
    // The points aim at places where an inside test easily slips: on the extension of an edge, at
    // a reflex corner, and in the gap of the U just 0.001 below its open top. The slit of the
    // holed square counts as boundary although the area on both sides of it is inside.
    return {
        {"square",
         {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 2), KxVec2(0, 2)},
         {{"centre", KxVec2(1, 1), KXINSIDE},
          {"near a side", KxVec2(1, 0.01), KXINSIDE},
          {"outside", KxVec2(3, 1), KXOUTSIDE},
          {"on the extension of an edge", KxVec2(5, 0), KXOUTSIDE},
          {"corner", KxVec2(2, 2), KXBOUNDARY},
          {"near a corner", KxVec2(0.5 * insideTol, -0.5 * insideTol), KXBOUNDARY},
          {"on an edge", KxVec2(2, 0.7), KXBOUNDARY},
          {"on the closing edge", KxVec2(0, 1.3), KXBOUNDARY}}},
        {"L",
         LShape(),
         {{"in the foot", KxVec2(1.5, 0.5), KXINSIDE},
          {"in the upright", KxVec2(0.5, 1.5), KXINSIDE},
          {"in the notch", KxVec2(1.5, 1.5), KXOUTSIDE},
          {"reflex corner", KxVec2(1, 1), KXBOUNDARY},
          {"on an inner edge", KxVec2(1.5, 1), KXBOUNDARY},
          {"on the other inner edge", KxVec2(1, 1.5), KXBOUNDARY},
          {"outside the box", KxVec2(-1, 1), KXOUTSIDE}}},
        {"U",
         UShape(),
         {{"in the base", KxVec2(1.5, 0.5), KXINSIDE},
          {"in the left arm", KxVec2(0.5, 2.5), KXINSIDE},
          {"in the right arm", KxVec2(2.5, 2.5), KXINSIDE},
          {"in the gap", KxVec2(1.5, 2), KXOUTSIDE},
          {"in the gap's mouth", KxVec2(1.5, 2.999), KXOUTSIDE},
          {"on the gap's floor", KxVec2(1.5, 1), KXBOUNDARY},
          {"on an arm's top", KxVec2(2.5, 3), KXBOUNDARY}}},
        {"square with a hole",
         SquareWithHole(),
         {{"in the ring", KxVec2(0.5, 0.5), KXINSIDE},
          {"in the ring, right", KxVec2(3.5, 2.5), KXINSIDE},
          {"in the ring above the slit", KxVec2(0.5, 2.5), KXINSIDE},
          {"in the hole", KxVec2(2, 2), KXOUTSIDE},
          {"in the hole near its side", KxVec2(2.9, 1.2), KXOUTSIDE},
          {"on the hole's side", KxVec2(2, 1), KXBOUNDARY},
          {"corner of the hole", KxVec2(3, 3), KXBOUNDARY},
          {"on the slit", KxVec2(0.5, 2), KXBOUNDARY},
          {"on the outer side", KxVec2(4, 3), KXBOUNDARY}}},
    };
}

TEST(InsidePolygon2, ConvexConcaveAndHoledPolygonsInBothWindings)
{
    for (const PolygonCase &pc : PolygonCases()) {
        const std::vector<KxVec2> cw = Reversed(pc.outline);
        for (const InsideSideCase &c : pc.points) {
            EXPECT_EQ(c.want, KxCheckInsidePolygon2(c.p, (long)pc.outline.size(), pc.outline.data())) << pc.what << ": " << c.what;
            EXPECT_EQ(c.want, KxCheckInsidePolygon2(c.p, (long)cw.size(), cw.data())) << pc.what << " clockwise: " << c.what;
        }
    }
}

TEST(InsidePolygon2, ThreePointsAnswerAsTheTriangleTest)
{
    const KxVec2 tri[3] = {KxVec2(0, 0), KxVec2(4, 0), KxVec2(0, 4)};
    for (const KxVec2 &p : {KxVec2(1, 1), KxVec2(3, 3), KxVec2(2, 2), KxVec2(0, 0), KxVec2(-1, 2)}) {
        EXPECT_EQ(KxCheckInsideTriangle2(p, tri), KxCheckInsidePolygon2(p, 3, tri));
    }
    // Without corners there is no outline to judge by, so the side is unknown rather than outside.
    EXPECT_EQ(KXUNKNOWNSIDE, KxCheckInsidePolygon2(KxVec2(0, 0), 0, tri));
}

// The plane cases turned into a tilted plane of space, with its unit normal.
struct Tilt {
    // u and v are the directions in space that the plane's x and y axes turn into, and o is where
    // its origin lands.
    KxVec3 u, v, o;
    KxVec3 operator()(const KxVec2 &p) const { return o + u * p.x + v * p.y; }
    KxVec3 Normal() const
    {
        KxVec3 n = u ^ v;
        n.Normalize();
        return n;
    }
};

TEST(InsidePolygon3, PolygonsInATiltedPlane)
{
    const double c = cos(0.4), s = sin(0.4);
    // u and v have unit length and are perpendicular: 0.36 + 0.64 = 1, and their product is -0.6cs
    // + 0.6cs = 0. Distances are kept, so the points half a tolerance from a corner still answer
    // as in the plane.
    const Tilt tilt{KxVec3(c, 0, s), KxVec3(-s * 0.6, 0.8, c * 0.6), KxVec3(3, -1, 2)};
    for (const PolygonCase &pc : PolygonCases()) {
        std::vector<KxVec3> q;
        for (const KxVec2 &p : pc.outline) {
            q.push_back(tilt(p));
        }
        for (const InsideSideCase &sc : pc.points) {
            const KxVec3 p = tilt(sc.p);
            EXPECT_EQ(sc.want, KxCheckInsidePolygon3(p, (long)q.size(), q.data())) << pc.what << ": " << sc.what;
            // Passing the normal must give the same answer as letting the function find it.
            EXPECT_EQ(sc.want, KxCheckInsidePolygon3(p, (long)q.size(), q.data(), tilt.Normal())) << pc.what << ": " << sc.what;
        }
    }
}

TEST(InsidePolygon3, DegenerateAndFarPoints)
{
    const KxVec3 collinear[3] = {KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(2, 2, 2)};
    // Collinear corners span no plane, so a point near the line but off it stays undecided. A
    // point on an edge, or one far from the corners, can still be answered without a plane.
    EXPECT_EQ(KXUNKNOWNSIDE, KxCheckInsidePolygon3(KxVec3(1, 1, 1.2), 3, collinear));
    EXPECT_EQ(KXBOUNDARY, KxCheckInsidePolygon3(KxVec3(1, 1, 1), 3, collinear));
    EXPECT_EQ(KXOUTSIDE, KxCheckInsidePolygon3(KxVec3(9, 9, 9), 3, collinear));

    const std::vector<KxVec3> sq = Lift(UnitSquare(), 1.0);
    EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon3(KxVec3(0.5, 0.5, 1), 4, sq.data(), KxVec3(0, 0, 0))) << "a zero normal falls back to the polygon's own";
    EXPECT_EQ(KXOUTSIDE, KxCheckInsidePolygon3(KxVec3(0.5, 0.5, 5), 4, sq.data())) << "beyond the box's sphere";
    EXPECT_EQ(KXUNKNOWNSIDE, KxCheckInsidePolygon3(KxVec3(0, 0, 0), 0, sq.data()));
}

// A caller that keeps the normal KxGetInsideTestNormal gives gets every answer the test
// without a normal gives, also for a warped polygon, whose least-squares normal is neither
// its average normal nor any corner's.
TEST(InsidePolygon3, TheInsideTestNormalGivesTheAnswersOfTheTestWithout)
{
    for (const int n : {4, 6, 9, 12}) {
        std::vector<KxVec3> q;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * i / n;
            // The corners lie on an ellipse with half axes 2 and 1. The alternating 0.05 lifts
            // them off any common plane, and the cosine term tilts the whole figure.
            q.push_back(KxVec3(2.0 * cos(a), sin(a), (i % 2 == 0 ? 0.05 : -0.05) + 0.1 * cos(a)));
        }
        KxVec3 nom;
        ASSERT_EQ(KXOK, KxGetInsideTestNormal(nom, n, q.data())) << n << " corners";
        int seen[4] = {0, 0, 0, 0};
        // The grid reaches 0.2 beyond the ellipse on each side, so that it holds points of both
        // kinds.
        for (double x = -2.2; x <= 2.2; x += 0.05) {
            for (double y = -1.2; y <= 1.2; y += 0.05) {
                const KxVec3 p(x, y, 0.0);
                const KXSIDE want = KxCheckInsidePolygon3(p, n, q.data());
                // ASSERT ends the test at the first difference, which would otherwise be reported
                // for thousands of grid points.
                ASSERT_EQ(want, KxCheckInsidePolygon3(p, n, q.data(), nom)) << n << " corners, " << p.Txt();
                // The slots count inside, outside, boundary and undecided, in this order.
                ++seen[want == KXINSIDE ? 0 : (want == KXOUTSIDE ? 1 : (want == KXBOUNDARY ? 2 : 3))];
            }
        }
        EXPECT_LT(100, seen[0]) << n << " corners: points inside";
        EXPECT_LT(100, seen[1]) << n << " corners: points outside";
    }
    const KxVec3 collinear[4] = {KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(2, 2, 2), KxVec3(3, 3, 3)};
    KxVec3 none;
    EXPECT_EQ(KXERR, KxGetInsideTestNormal(none, 4, collinear));
}

// A triangle is undecided only when it really collapses, its height within the tolerance,
// whatever its size: a well-shaped one a few millimetres across answers as a large one, and
// a sliver no taller than the tolerance stays undecided even when it is long.
TEST(InsidePolygon3, TriangleDegeneracyIsJudgedByHeightAtAnyScale)
{
    for (const double scale : {1.0, 0.003, 0.0005}) {
        const KxVec3 tri[3] = {KxVec3(0, 0, 0) * scale, KxVec3(1, 0, 0.5) * scale, KxVec3(0.2, 1, 0) * scale};
        const KxVec3 inside = (tri[0] + tri[1] + tri[2]) / 3.0;
        // The centroid mirrored through corner 1 lies beyond that corner by a distance that
        // shrinks with the triangle, so the case means the same at each scale.
        const KxVec3 outside = tri[1] + (tri[1] - inside);
        EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon3(inside, 3, tri)) << "scale " << scale;
        EXPECT_EQ(KXOUTSIDE, KxCheckInsidePolygon3(outside, 3, tri)) << "scale " << scale;
    }
    const double h = 0.5 * KxTolerance;
    const KxVec3 sliver[3] = {KxVec3(0, 0, 0), KxVec3(100, 0, 0), KxVec3(50, h, 0)};
    EXPECT_EQ(KXUNKNOWNSIDE, KxCheckInsidePolygon3(KxVec3(30, 2.0 * h, 0), 3, sliver));
}

}  // namespace
