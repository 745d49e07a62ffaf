/*
 * Checks that a convex polygon is split into triangles by cutting off one corner at a time, and
 * that the angle measure returns the expected cosines. The result is a flat list of corner
 * indices, three to a triangle, with the cut corner in the middle. Exact lists are compared for
 * small figures, and count, orientation and total area for larger ones.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <set>
#include <vector>

#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxtriangulateconvexpolygon.h"
#include "geometry/tests/polygontestutil.h"

namespace {

std::vector<long> Indices(const KxArray<long, 1> &a)
{
    return std::vector<long>(a.begin(), a.end());
}

std::vector<long> Triangulate2(const std::vector<KxVec2> &p)
{
    return Indices(KxTriangulateConvexPolygon(KxConstArrayMask<KxVec2>((long)p.size(), p.data())));
}

TEST(TriangulateConvexPolygon, TheFiguresCutTheShortDiagonalAndKeepTies)
{
    // In the first rhombus the diagonal from corner 1 to corner 3 has length 2 and the other 4, so
    // corners 0 and 2 are cut: 3, 0, 1 and 1, 2, 3. Starting at the lower corner renumbers the
    // same cut. With equal keys, as in the square, corner 0 goes first. Fewer than three points
    // give an empty list.
    struct Case {
        const char *what;
        std::vector<KxVec2> p;
        std::vector<long> want;
    } cases[] = {
        {"triangle", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)}, {2, 0, 1}},
        {"square, all keys equal", UnitSquare(), {3, 0, 1, 1, 2, 3}},
        {"rhombus", {KxVec2(0, 0), KxVec2(2, -1), KxVec2(4, 0), KxVec2(2, 1)}, {3, 0, 1, 1, 2, 3}},
        {"rhombus from its lower corner", {KxVec2(2, -1), KxVec2(4, 0), KxVec2(2, 1), KxVec2(0, 0)}, {0, 1, 2, 2, 3, 0}},
        {"two points", {KxVec2(0, 0), KxVec2(1, 0)}, {}},
        {"no point", {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, Triangulate2(c.p)) << c.what;
        const std::vector<KxVec3> p3 = Lift(c.p);
        EXPECT_EQ(c.want, Indices(KxTriangulateConvexPolygon(KxConstArrayMask<KxVec3>((long)p3.size(), p3.data())))) << c.what << " in space";
    }
}

TEST(TriangulateConvexPolygon, RegularPolygonsGiveNMinusTwoTrianglesOfTheRightArea)
{
    for (int n = 3; n <= 40; ++n) {
        std::vector<KxVec2> p;
        for (int i = 0; i < n; ++i) {
            // Stretched so that the keys differ from corner to corner.
            p.push_back(KxVec2(3.0 * cos(2 * M_PI * i / n), sin(2 * M_PI * i / n)));
        }
        const std::vector<long> t = Triangulate2(p);
        ASSERT_EQ((size_t)(3 * (n - 2)), t.size()) << n;
        std::set<long> cut;
        double area = 0.0;
        for (size_t k = 0; k < t.size(); k += 3) {
            const double a = KxGetTriangleArea2(p[t[k]], p[t[k + 1]], p[t[k + 2]]);
            EXPECT_GT(a, 0.0) << n << ": the triangles keep the polygon's orientation";
            area += a;
            EXPECT_TRUE(cut.insert(t[k + 1]).second) << n << ": a corner is cut once";
        }
        // For this counter-clockwise outline the polygon area comes out negative and the triangle
        // areas positive, hence the minus sign.
        EXPECT_NEAR(-KxGetPolygonArea2((long)n, p.data()), area, 1e-9) << n;
        EXPECT_EQ((size_t)(n - 2), cut.size());
    }
}

TEST(TriangulationMaxAngleCos, CosineOfTheLargestAngle)
{
    EXPECT_NEAR(0.0, KxTriangulationMaxAngleCos(KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)), 1e-12);
    EXPECT_NEAR(0.5, KxTriangulationMaxAngleCos(KxVec2(0, 0), KxVec2(1, 0), KxVec2(0.5, sqrt(0.75))), 1e-12);
    // The apex angle is 120 degrees, so the result is -0.5: the largest angle has the smallest
    // cosine.
    EXPECT_NEAR(cos(2 * M_PI / 3), KxTriangulationMaxAngleCos(KxVec3(-1, 0, 0), KxVec3(0, 1 / sqrt(3.0), 0), KxVec3(1, 0, 0)), 1e-12);
    EXPECT_NEAR(0.0, KxTriangulationMaxAngleCos(KxVec2(0, 0), KxVec2(0, 0), KxVec2(1, 0)), 1e-12) << "a degenerate edge contributes a cosine of 0";
}

}  // namespace
