/*
 * Checks how two polygons in space, and two triangles in one plane, are classed as apart,
 * touching, crossing, sharing an end point or overlapping. Polygon pairs are run in both orders,
 * because the answer must not depend on which comes first. The triangle table serves two tests:
 * once as plane points, and once lifted into a tilted plane with the normal given both ways.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "geometry/kxpolygonpenetration.h"
#include "geometry/tests/polygontestutil.h"

namespace {

struct PolygonPair {
    const char *what;
    std::vector<KxVec3> p1, p2;
    KXLINEPENETRATION want;
};

// The corners run counter-clockwise seen from +z, in a plane parallel to the xy plane.
std::vector<KxVec3> Square(double x0, double y0, double x1, double y1, double z = 0.0)
{
    return {KxVec3(x0, y0, z), KxVec3(x1, y0, z), KxVec3(x1, y1, z), KxVec3(x0, y1, z)};
}

TEST(PolygonPenetration, PiercingTouchingAndApart)
{
    const std::vector<KxVec3> sq = Square(0, 0, 2, 2);
    // Two groups of cases are easy to misjudge. For coplanar polygons only the edges count:
    // crossing edges are touching, and a square wholly inside another is apart. For the squares
    // sharing a centre line, edges meet only edges, for example at (1, 0, 0), and none pierces an
    // inside, yet the pair is crossing. Two-point polygons are apart even though they share the
    // origin, and the call still succeeds.
    const PolygonPair cases[] = {
        {"triangle standing on the square's inside", sq, {KxVec3(1, 1, 0), KxVec3(1.5, 1, 1), KxVec3(1, 1.5, 1)}, KXTOUCHING},
        {"triangle standing on the square's edge", sq, {KxVec3(1, 0, 0), KxVec3(1.5, 0, 1), KxVec3(0.5, 0, 1)}, KXTOUCHING},
        {"triangle edge through the square's inside", sq, {KxVec3(1, 1, -1), KxVec3(1, 1, 1), KxVec3(3, 3, 1)}, KXCROSSING},
        {"square edge through the triangle's inside", {KxVec3(0.5, 0.5, -1), KxVec3(0.5, 0.5, 1), KxVec3(0.5, 3, 0)}, sq, KXCROSSING},
        {"far apart", sq, Square(10, 10, 12, 12, 5), KXAPART},
        {"parallel planes", sq, Square(0, 0, 2, 2, 1), KXAPART},
        {"squares crossing through each other's centre line",
         Square(-1, -1, 1, 1),
         {KxVec3(-1, 0, -1), KxVec3(1, 0, -1), KxVec3(1, 0, 1), KxVec3(-1, 0, 1)},
         KXCROSSING},
        {"squares meeting at a right angle along an edge",
         Square(-1, -1, 1, 1),
         {KxVec3(-1, 1, 0), KxVec3(1, 1, 0), KxVec3(1, 1, 2), KxVec3(-1, 1, 2)},
         KXTOUCHING},
        {"coplanar squares with crossing edges", sq, Square(1, 1, 3, 3), KXTOUCHING},
        {"coplanar square inside the other", Square(0, 0, 3, 3), Square(1, 1, 2, 2), KXAPART},
        {"degenerate polygons", {KxVec3(0, 0, 0), KxVec3(1, 0, 0)}, {KxVec3(0, 0, 0), KxVec3(0, 1, 0)}, KXAPART},
    };
    for (const PolygonPair &c : cases) {
        KXLINEPENETRATION pen, swapped;
        ASSERT_EQ(KXOK, KxGetPolygonPenetration(pen, (long)c.p1.size(), c.p1.data(), (long)c.p2.size(), c.p2.data())) << c.what;
        // The arguments change places as whole polygons, each count staying with its own points.
        ASSERT_EQ(KXOK, KxGetPolygonPenetration(swapped, (long)c.p2.size(), c.p2.data(), (long)c.p1.size(), c.p1.data())) << c.what;
        EXPECT_EQ(c.want, pen) << c.what;
        EXPECT_EQ(c.want, swapped) << c.what << ", swapped";
    }
}

// Plane coordinates, so that the same pair can be used directly or lifted into space.
struct TrianglePair {
    const char *what;
    KxVec2 t1[3], t2[3];
    KXLINEPENETRATION want;
};

// Unlike the polygon test above, a triangle inside another is crossing here, whichever is given
// first. A corner lying on the other's edge, such as (1, 0) on the edge from (0, 0) to (2, 0),
// counts as a shared end point. In the star no corner lies in the other triangle, so only the
// edges can reveal the crossing.
const TrianglePair trianglePairs[] = {
    {"identical", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)}, {KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)}, KXOVERLAPPING},
    {"identical, other order", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)}, {KxVec2(2, 0), KxVec2(0, 2), KxVec2(0, 0)}, KXOVERLAPPING},
    {"one shared corner", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)}, {KxVec2(0, 0), KxVec2(-2, 0), KxVec2(0, -2)}, KXSHARINGENDPOINT},
    {"a shared edge", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)}, {KxVec2(1, 0), KxVec2(0, 1), KxVec2(1, 1)}, KXSHARINGENDPOINT},
    {"a corner on the other's edge", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)}, {KxVec2(1, 0), KxVec2(2, -1), KxVec2(0, -1)}, KXSHARINGENDPOINT},
    {"small inside large", {KxVec2(0, 0), KxVec2(4, 0), KxVec2(0, 4)}, {KxVec2(1, 1), KxVec2(1.5, 1), KxVec2(1, 1.5)}, KXCROSSING},
    {"large around small", {KxVec2(1, 1), KxVec2(1.5, 1), KxVec2(1, 1.5)}, {KxVec2(0, 0), KxVec2(4, 0), KxVec2(0, 4)}, KXCROSSING},
    {"star of two triangles", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(1, 2)}, {KxVec2(0, 1.3), KxVec2(2, 1.3), KxVec2(1, -0.7)}, KXCROSSING},
    {"apart", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)}, {KxVec2(3, 3), KxVec2(4, 3), KxVec2(3, 4)}, KXAPART},
};

TEST(TriangleIntersection, PlaneTriangles)
{
    for (const TrianglePair &c : trianglePairs) {
        EXPECT_EQ(c.want, KxCheckTriangleIntersection(c.t1, c.t2)) << c.what;
    }
}

TEST(TriangleIntersection, SpaceTrianglesInOnePlane)
{
    // The plane through (1, 2, 3) spanned by two unit vectors.
    const KxVec3 o(1, 2, 3), u = KxVec3(1, 1, 0) / sqrt(2.0), v = KxVec3(-1, 1, 2) / sqrt(6.0);
    const KxVec3 nom = u ^ v;
    auto lift = [&](const KxVec2 &p) { return o + u * p.x + v * p.y; };
    for (const TrianglePair &c : trianglePairs) {
        const KxVec3 t1[3] = {lift(c.t1[0]), lift(c.t1[1]), lift(c.t1[2])};
        const KxVec3 t2[3] = {lift(c.t2[0]), lift(c.t2[1]), lift(c.t2[2])};
        EXPECT_EQ(c.want, KxCheckTriangleIntersection(t1, t2, nom)) << c.what;
        // The normal only names the plane; its side must not change the answer.
        EXPECT_EQ(c.want, KxCheckTriangleIntersection(t1, t2, -nom)) << c.what << ", normal reversed";
    }
}

}  // namespace
