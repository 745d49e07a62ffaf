#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/kxtolerance.h"
#include "kxshellclearance.h"
#include "shell/kxshelllatticelinefilter.h"

namespace {

// A ball as the copy index keeps it: its centre in float and its radius.
struct FilterBall {
    float centre[3];
    float radius;
};

// A ball around a point at a given distance from the line org + t unit, square to it.
FilterBall BallBesideLine(std::mt19937 &rng, const KxVec3 &org, const KxVec3 &unit, double along, double off, float radius)
{
    KxVec3 side = unit ^ KxTestRandomDirection(rng);
    side.Normalize();
    const KxVec3 c = org + unit * along + side * off;
    return {{(float)c.x, (float)c.y, (float)c.z}, radius};
}

// A quad of balls as the copy index keeps it, coordinate by coordinate.
struct FilterQuad {
    float x[4], y[4], z[4], radius[4];
    void Set(int lane, const FilterBall &b)
    {
        x[lane] = b.centre[0];
        y[lane] = b.centre[1];
        z[lane] = b.centre[2];
        radius[lane] = b.radius;
    }
};

// A radius as the index keeps it: usually well under the spacing of the test's balls, negated
// for a triangle that is not well shaped (its sign is dropped by the filters), now and then
// infinite for a polygon of more corners.
float FilterRadius(std::mt19937 &rng, int i, int lane)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const float r = ((i + lane) % 50 == 0 ? INFINITY : (float)(0.01 + 0.2 * u(rng)));
    return ((i + lane) % 7 == 0 ? -r : r);
}

// Off the line or point by the rim of the ball and the slab margin, give or take a
// ten-millionth, for one ball in three; anywhere from on it to well clear of it otherwise.
double FilterOffset(std::mt19937 &rng, int i, float radius)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double rim = fabs((double)radius) + 4.0 * KxTolerance;
    return (i % 3 == 0 ? rim * (1.0 + 1e-7 * (u(rng) - 0.5)) : 0.6 * u(rng));
}

}  // namespace

// The quad filter answers in each lane as the test of one ball does, with the radius's sign
// dropped: for balls far from the line and through it, for balls whose rim lies within a
// ten-millionth of the slab margin off the line, either way, for infinite and negated radii
// and for lines far from the origin of coordinates.
TEST(KxShellLatticeBallQuadFilter, EachLaneAnswersAsTheTestOfOneBall)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int nClear = 0, nNear = 0;
    for (const double farOff : {0.0, 1e3}) {
        for (int i = 0; i < 2000; ++i) {
            const KxVec3 org = KxTestRandomPoint(rng, KxVec3(-2, -2, -2), KxVec3(2, 2, 2)) + KxVec3(farOff, -farOff, farOff), unit = KxTestRandomDirection(rng);
            const KxShellLatticeBallQuadFilter quadFilter(org, unit);
            FilterQuad quad;
            for (int lane = 0; lane < 4; ++lane) {
                const float radius = FilterRadius(rng, i, lane);
                quad.Set(lane, BallBesideLine(rng, org, unit, 4.0 * (u(rng) - 0.5), FilterOffset(rng, i + lane, radius), radius));
            }
            const int clear = quadFilter.KeepClear(KxShellLatticeBallQuadLanes(quad.x, quad.y, quad.z, quad.radius));
            for (int lane = 0; lane < 4; ++lane) {
                const float centre[3] = {quad.x[lane], quad.y[lane], quad.z[lane]};
                const bool one = KxShellLatticeBallKeepsClearOfLine(centre, fabsf(quad.radius[lane]), org, unit);
                EXPECT_EQ(one, ((clear >> lane) & 1) != 0) << "lane " << lane << " ray " << i << " from " << org.Txt();
                (one ? nClear : nNear) += 1;
            }
        }
    }
    EXPECT_LT(2000, nClear);
    EXPECT_LT(2000, nNear);
}

namespace {

// The distance of a ball's centre from the line org + t unit, in long double: the float
// filter's rounding lies far above its rounding.
long double DistanceFromLine(const float centre[3], const KxVec3 &org, const KxVec3 &unit)
{
    const long double w[3] = {(long double)centre[0] - org.x, (long double)centre[1] - org.y, (long double)centre[2] - org.z};
    const long double u[3] = {unit.x, unit.y, unit.z};
    const long double c[3] = {w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
    return sqrtl(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

}  // namespace

// The float filter turns a ball away only when the line keeps more than the slab margin off
// it, however near the rim the line passes, and does turn away every ball that the line
// keeps clear of by the margin and twice the filter's rounding allowance: for lines near the
// origin of coordinates and far from it, where the allowance grows with the coordinates,
// balls on the rim within a ten-millionth of it and well clear, and infinite or negated
// radii (an infinite one is never turned away). A million off, the allowance (about ten)
// keeps every ball of the test's sizes.
TEST(KxShellLatticeBallQuadFloatFilter, TurnsAwayOnlyBallsClearOfTheLine)
{
    const struct {
        const char *name;
        double farOff;
        int leastClear;  // of the 12000 balls
    } places[] = {{"near the origin", 0.0, 2000}, {"a thousand off", 1e3, 2000}, {"a million off", 1e6, 0}};
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (const auto &place : places) {
        int nClear = 0, nKept = 0;
        for (int i = 0; i < 3000; ++i) {
            const KxVec3 org = KxTestRandomPoint(rng, KxVec3(-2, -2, -2), KxVec3(2, 2, 2)) + KxVec3(place.farOff, place.farOff, -place.farOff);
            const KxVec3 unit = KxTestRandomDirection(rng);
            FilterQuad quad;
            double centreBound = 0.0;
            for (int lane = 0; lane < 4; ++lane) {
                const float radius = FilterRadius(rng, i, lane);
                const FilterBall b = BallBesideLine(rng, org, unit, 4.0 * (u(rng) - 0.5), FilterOffset(rng, i + lane, radius), radius);
                quad.Set(lane, b);
                for (const float c : b.centre) {
                    centreBound = std::max(centreBound, (double)fabsf(c));
                }
            }
            const KxShellLatticeBallQuadFloatFilter filter(org, unit, centreBound);
            const int clear = filter.KeepClear(quad.x, quad.y, quad.z, quad.radius);
            for (int lane = 0; lane < 4; ++lane) {
                const float centre[3] = {quad.x[lane], quad.y[lane], quad.z[lane]};
                const long double rim = fabsl((long double)quad.radius[lane]) + 4.0L * KxTolerance;
                const long double dist = DistanceFromLine(centre, org, unit);
                const bool turnedAway = ((clear >> lane) & 1) != 0;
                if (turnedAway) {
                    EXPECT_LT(rim, dist) << place.name << " lane " << lane << " ray " << i << " from " << org.Txt();
                    ++nClear;
                } else {
                    EXPECT_FALSE(isfinite(rim) && (rim + 2.0L * filter.RoundingAllowance()) * 1.001L < dist)
                        << place.name << " lane " << lane << " ray " << i << " kept at " << (double)dist << " rim " << (double)rim;
                    ++nKept;
                }
            }
        }
        EXPECT_LE(place.leastClear, nClear) << place.name;
        EXPECT_LT(2000, nKept) << place.name;
    }
}

// The quad filter of a point likewise answers in each lane as the test of one ball does, for
// balls around points at and near their rim's margin from the point and well clear of it.
TEST(KxShellLatticeBallQuadPointFilter, EachLaneAnswersAsTheTestOfOneBall)
{
    std::mt19937 rng(29);
    int nClear = 0, nNear = 0;
    for (const double farOff : {0.0, 1e3}) {
        for (int i = 0; i < 2000; ++i) {
            const KxVec3 pos = KxTestRandomPoint(rng, KxVec3(-2, -2, -2), KxVec3(2, 2, 2)) + KxVec3(-farOff, farOff, farOff);
            const KxShellLatticeBallQuadPointFilter quadFilter(pos);
            FilterQuad quad;
            for (int lane = 0; lane < 4; ++lane) {
                const float radius = FilterRadius(rng, i, lane);
                const KxVec3 c = pos + KxTestRandomDirection(rng) * FilterOffset(rng, i + lane, radius);
                quad.Set(lane, {{(float)c.x, (float)c.y, (float)c.z}, radius});
            }
            const int clear = quadFilter.KeepClear(KxShellLatticeBallQuadLanes(quad.x, quad.y, quad.z, quad.radius));
            for (int lane = 0; lane < 4; ++lane) {
                const float centre[3] = {quad.x[lane], quad.y[lane], quad.z[lane]};
                const bool one = KxShellLatticeBallKeepsClearOfPoint(centre, fabsf(quad.radius[lane]), pos);
                EXPECT_EQ(one, ((clear >> lane) & 1) != 0) << "lane " << lane << " point " << i << " at " << pos.Txt();
                (one ? nClear : nNear) += 1;
            }
        }
    }
    EXPECT_LT(2000, nClear);
    EXPECT_LT(2000, nNear);
}

// The lanes of a quad that hold a cell's entries, for runs that begin and end inside the quad,
// on its ends and beyond it; and the lanes whose radius is not below 0.
TEST(KxShellLatticeQuadLanes, LanesOfARunAndOfWellShapedTriangles)
{
    const struct {
        int k, last, lanes;
    } runs[] = {{0, 4, 15}, {0, 9, 15}, {0, 1, 1}, {0, 3, 7}, {1, 4, 14}, {2, 3, 4}, {3, 4, 8}, {5, 7, 6}, {4, 5, 1}, {6, 100, 12}, {7, 8, 8}};
    for (const auto &r : runs) {
        EXPECT_EQ(r.lanes, KxShellLatticeQuadLanes(r.k, r.last)) << "entries " << r.k << " to " << r.last;
    }
    const struct {
        float radius[4];
        int wellShaped;
    } quads[] = {{{1.0f, 2.0f, 3.0f, 4.0f}, 15}, {{-1.0f, 2.0f, -3.0f, 4.0f}, 10}, {{0.0f, -0.5f, INFINITY, -INFINITY}, 5}, {{-1.0f, -2.0f, -3.0f, -4.0f}, 0}};
    for (const auto &q : quads) {
        EXPECT_EQ(q.wellShaped, KxShellLatticeQuadWellShaped(q.radius)) << q.radius[0] << " " << q.radius[1] << " " << q.radius[2] << " " << q.radius[3];
    }
}

// The lists of the lanes a mask sets, in order, with their count: none, one, some and all.
TEST(KxShellLatticeLanesOf, ListsTheSetLanesInOrder)
{
    const struct {
        int mask, n, lane[4];
    } masks[] = {{0, 0, {0, 0, 0, 0}}, {1, 1, {0, 0, 0, 0}},  {8, 1, {3, 0, 0, 0}},  {5, 2, {0, 2, 0, 0}},
                 {6, 2, {1, 2, 0, 0}}, {11, 3, {0, 1, 3, 0}}, {14, 3, {1, 2, 3, 0}}, {15, 4, {0, 1, 2, 3}}};
    for (const auto &m : masks) {
        const KxShellLatticeLaneList &list = KxShellLatticeLanesOf(m.mask);
        EXPECT_EQ(m.n, list.n) << "mask " << m.mask;
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(m.lane[j], list.lane[j]) << "mask " << m.mask << " place " << j;
        }
    }
}

namespace {

// Points in a triangle's plane: beyond the middle of an edge, square to it, and beyond a corner
// along the line from the centroid, by off tolerances (inside for a negative off).
KxVec3 BeyondEdge(const KxVec3 t[3], int k, double off)
{
    const KxVec3 a = t[k], b = t[(k + 1) % 3], nom = (t[1] - t[0]) ^ (t[2] - t[0]);
    KxVec3 out = (b - a) ^ nom;
    out.Normalize();
    return (a + b) * 0.5 + out * (off * KxTolerance);
}
KxVec3 BeyondCorner(const KxVec3 t[3], int k, double off)
{
    KxVec3 out = t[k] - (t[0] + t[1] + t[2]) / 3.0;
    out.Normalize();
    return t[k] + out * (off * KxTolerance);
}

// Well-shaped triangles of the in-plane tests: even, long and thin, tilted, and far from
// the origin of coordinates.
struct NamedTriangle {
    const char *name;
    KxVec3 t[3];
};

const std::vector<NamedTriangle> &WellShapedTriangles(void)
{
    static const KxVec3 far(3123456.7, -1734567.8, 2376543.2);
    static const std::vector<NamedTriangle> triangles = {
        {"even", {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0.5, 0.8, 0)}},
        {"long and thin", {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, 0.01, 0)}},
        {"tilted", {KxVec3(0.1, 0.2, 0.3), KxVec3(0.5, -0.2, 0.9), KxVec3(-0.3, 0.6, 0.1)}},
        {"far off", {far + KxVec3(0.1, 0.2, 0.3), far + KxVec3(0.5, -0.2, 0.9), far + KxVec3(-0.3, 0.6, 0.1)}},
    };
    return triangles;
}

}  // namespace

// A point in the plane of a well-shaped triangle is clear of it only where the in-triangle
// test finds it off the triangle and its tolerance band: never inside, on the outline or
// within four tolerances of an edge's line, always farther than that beyond an edge, and
// beyond a corner only where it lies that far outside an edge's line. The triangles: even,
// long and thin but well shaped, tilted, and far from the origin of coordinates.
TEST(KxShellLatticePointClearOfTriangle, ClearOnlyWhereTheInsideTestFindsThePointOff)
{
    const auto &triangles = WellShapedTriangles();
    const struct {
        double off;     // tolerances beyond the edge
        bool clear;     // farther than the margin of four
        bool onByTest;  // the in-triangle test finds the point on the triangle
    } edgeCases[] = {{-100.0, false, true}, {-0.5, false, true}, {0.0, false, true}, {0.5, false, true}, {0.99, false, true},
                     {1.5, false, false},   {3.9, false, false}, {4.1, true, false}, {8.0, true, false}, {1000.0, true, false}};
    for (const auto &tri : triangles) {
        ASSERT_TRUE(KxIsWellShapedTriangle(3, tri.t)) << tri.name;
        for (int k = 0; k < 3; ++k) {
            for (const auto &c : edgeCases) {
                const KxVec3 p = BeyondEdge(tri.t, k, c.off);
                EXPECT_EQ(c.clear, KxShellLatticePointClearOfTriangle(p, tri.t)) << tri.name << " edge " << k << " off " << c.off;
                EXPECT_EQ(c.onByTest, KxIsOnTriangle3(p, tri.t)) << tri.name << " edge " << k << " off " << c.off;
            }
            for (const double off : {-0.5, 0.5, 0.99, 3.0, 4.5, 6.0, 12.0, 1000.0}) {
                const KxVec3 p = BeyondCorner(tri.t, k, off);
                EXPECT_FALSE(KxShellLatticePointClearOfTriangle(p, tri.t) && KxIsOnTriangle3(p, tri.t)) << tri.name << " corner " << k << " off " << off;
                if (off < 1.0) {
                    EXPECT_FALSE(KxShellLatticePointClearOfTriangle(p, tri.t)) << tri.name << " corner " << k << " off " << off;
                }
            }
        }
    }
    // Random points of the plane around each triangle: clear never where the test finds on.
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> u(-0.5, 1.5);
    int nClear = 0;
    for (const auto &tri : triangles) {
        for (int i = 0; i < 4000; ++i) {
            const double a = u(rng), b = u(rng);
            const KxVec3 p = tri.t[0] + (tri.t[1] - tri.t[0]) * a + (tri.t[2] - tri.t[0]) * b;
            const bool clear = KxShellLatticePointClearOfTriangle(p, tri.t);
            EXPECT_FALSE(clear && KxIsOnTriangle3(p, tri.t)) << tri.name << " at " << a << " " << b;
            nClear += (clear ? 1 : 0);
        }
    }
    EXPECT_LT(8000, nClear);
}

// A point in the plane of a well-shaped triangle is placed by its edges' lines only where
// both in-triangle tests place it the same way: inside when it lies more than four
// tolerances inside every edge's line, outside when more than that beyond one, undecided
// nearer the outline and near the corners. The triangles are those of the clear test.
TEST(KxShellLatticePointSideOfTriangle, DecidesOnlyWhereTheInTriangleTestsAgree)
{
    const auto &triangles = WellShapedTriangles();
    const struct {
        double off;       // tolerances beyond the middle of an edge, inside when negative
        KXSIDE byEdges;   // KxShellLatticePointSideOfTriangle
        KXSIDE fullTest;  // KxCheckInsidePolygon3, as the crossing of a segment asks it
    } edgeCases[] = {
        {-100.0, KXINSIDE, KXINSIDE},      {-4.1, KXINSIDE, KXINSIDE},       {-3.9, KXUNKNOWNSIDE, KXINSIDE},  {-1.5, KXUNKNOWNSIDE, KXINSIDE},
        {-0.5, KXUNKNOWNSIDE, KXBOUNDARY}, {0.0, KXUNKNOWNSIDE, KXBOUNDARY}, {0.5, KXUNKNOWNSIDE, KXBOUNDARY}, {1.5, KXUNKNOWNSIDE, KXOUTSIDE},
        {3.9, KXUNKNOWNSIDE, KXOUTSIDE},   {4.1, KXOUTSIDE, KXOUTSIDE},      {1000.0, KXOUTSIDE, KXOUTSIDE},
    };
    for (const auto &tri : triangles) {
        ASSERT_TRUE(KxIsWellShapedTriangle(3, tri.t)) << tri.name;
        for (int k = 0; k < 3; ++k) {
            for (const auto &c : edgeCases) {
                const KxVec3 p = BeyondEdge(tri.t, k, c.off);
                EXPECT_EQ(c.byEdges, KxShellLatticePointSideOfTriangle(p, tri.t)) << tri.name << " edge " << k << " off " << c.off;
                EXPECT_EQ(c.fullTest, KxCheckInsidePolygon3(p, 3, tri.t)) << tri.name << " edge " << k << " off " << c.off;
            }
            for (const double off : {-3.0, -0.5, 0.0, 0.5, 3.0}) {
                const KxVec3 p = BeyondCorner(tri.t, k, off);
                EXPECT_EQ(KXUNKNOWNSIDE, KxShellLatticePointSideOfTriangle(p, tri.t)) << tri.name << " corner " << k << " off " << off;
            }
        }
    }
    // Random points of the plane around each triangle and within ten tolerances of its
    // edges: a decided point is placed as both tests place it, and both answers occur often.
    std::mt19937 rng(43);
    std::uniform_real_distribution<double> u(-0.5, 1.5), along(0.0, 1.0), band(-10.0, 10.0);
    int nInside = 0, nOutside = 0;
    for (const auto &tri : triangles) {
        for (int i = 0; i < 6000; ++i) {
            const int k = i % 3;
            const KxVec3 nearEdge = BeyondEdge(tri.t, k, band(rng)) + (tri.t[(k + 1) % 3] - tri.t[k]) * (along(rng) - 0.5);
            const double a = u(rng), b = u(rng);
            const KxVec3 p = (i % 2 == 0 ? nearEdge : tri.t[0] + (tri.t[1] - tri.t[0]) * a + (tri.t[2] - tri.t[0]) * b);
            const KXSIDE side = KxShellLatticePointSideOfTriangle(p, tri.t);
            if (side == KXUNKNOWNSIDE) {
                continue;
            }
            EXPECT_EQ(side, KxCheckInsidePolygon3(p, 3, tri.t)) << tri.name << " at " << p.Txt();
            EXPECT_EQ(side == KXINSIDE, KxIsOnTriangle3(p, tri.t)) << tri.name << " at " << p.Txt();
            nInside += (side == KXINSIDE ? 1 : 0);
            nOutside += (side == KXOUTSIDE ? 1 : 0);
        }
    }
    EXPECT_LT(2000, nInside);
    EXPECT_LT(8000, nOutside);
}
