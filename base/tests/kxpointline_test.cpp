#include "base/kxpointline.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <array>
#include <random>
#include <vector>

#include "base/kxleastsquare.h"
#include "base/kxpolygonnormal.h"
#include "base/tests/kxmathtestutil.h"

namespace {

const double lineTol = 1e-05;

TEST(KxPointLine, CheckInBetween)
{
    const KxVec2 a(0, 0), b(4, 0);
    struct Case {
        KxVec2 p;
        KXBOOL result;
    } cases[] = {
        {KxVec2(4 + 0.5 * lineTol, 0), KXTRUE},  // beyond b by less than the tolerance
        {KxVec2(4 + 2 * lineTol, 1), KXFALSE},   // beyond b by more, off the line
        {KxVec2(2, 50), KXTRUE},                 // the slab, whatever the distance
        {KxVec2(0, -3), KXTRUE},                 // on the slab's edge
        {KxVec2(-1e-3, 0), KXFALSE},
    };
    const KxVec2 ends[2] = {a, b};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y);
        EXPECT_EQ(c.result, KxCheckInBetween2(c.p, a, b));
        EXPECT_EQ(c.result, KxCheckInBetween2(c.p, ends));
        const KxVec3 p3(c.p.x, 7.0, c.p.y), a3(0, 7, 0), b3(4, 7, 0);
        const KxVec3 ends3[2] = {a3, b3};
        EXPECT_EQ(c.result, KxCheckInBetween3(p3, a3, b3));
        EXPECT_EQ(c.result, KxCheckInBetween3(p3, ends3));
    }
}

TEST(KxPointLine, NearestPointAndDistances)
{
    KxVec3 foot(9, 9, 9);
    EXPECT_EQ(KXOK, KxGetNearestPointOnLine3(foot, KxVec3(0, 0, 0), KxVec3(0, 0, 2), KxVec3(1, 1, 5)));
    EXPECT_TRUE(VecNear(foot, KxVec3(0, 0, 5), 1e-15));
    EXPECT_EQ(KXERR, KxGetNearestPointOnLine3(foot, KxVec3(1, 2, 3), KxVec3(1, 2, 3 + lineTol / 2), KxVec3(0, 0, 0)));
    EXPECT_TRUE(VecNear(foot, KxVec3(1, 2, 3), 0.0));
    KxVec2 foot2;
    EXPECT_EQ(KXOK, KxGetNearestPointOnLine2(foot2, KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 0)));
    EXPECT_NEAR(1.0, foot2.x, 1e-15);
    EXPECT_NEAR(1.0, foot2.y, 1e-15);
    EXPECT_EQ(0.0, KxGetPointLineDistance2(KxVec2(1, 1), KxVec2(1, 1), KxVec2(5, 5)));
    EXPECT_NEAR(sqrt(2.0), KxGetPointLineDistance2(KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 0)), 1e-15);
    const KxVec3 seg[2] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0)};
    EXPECT_NEAR(5.0, KxGetPointLineSegDistance3(seg, KxVec3(4, 4, 0)), 1e-15);
    EXPECT_NEAR(2.0, KxGetPointLineSegDistance3(seg, KxVec3(0.5, 0, 2)), 1e-15);
    EXPECT_NEAR(1.0, KxGetPointLineSegDistance2(KxVec2(0, 0), KxVec2(1, 0), KxVec2(-1, 0)), 1e-15);
}

TEST(KxPointLine, BoundingBoxWithTolerance)
{
    const KxVec2 mn(0, 0), mx(1, 2);
    EXPECT_EQ(KXTRUE, KxCheckInsideBoundingBox2(KxVec2(-0.9 * lineTol, 2 + 0.9 * lineTol), mn, mx));
    EXPECT_EQ(KXFALSE, KxCheckInsideBoundingBox2(KxVec2(-1.1 * lineTol, 1), mn, mx));
    EXPECT_EQ(KXFALSE, KxCheckInsideBoundingBox2(KxVec2(0.5, 1), mx, mn));  // corners are not reordered
    EXPECT_EQ(KXTRUE, KxCheckInsideBoundingBox3(KxVec3(1, 1, 1), KxVec3(1, 1, 1), KxVec3(1, 1, 1)));
}

TEST(KxPolygonNormal, LargestTriangle)
{
    const KxVec3 square[] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0)};
    const KxVec3 *tri[3];
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon3(tri, 4, square));
    EXPECT_EQ(&square[0], tri[0]);  // the first of the four equal triangles
    EXPECT_EQ(&square[1], tri[1]);
    EXPECT_EQ(&square[2], tri[2]);

    const KxVec3 poly[] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 3, 0), KxVec3(0, 1, 0)};
    KxVec3 copy[3];
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon3(copy, 5, poly));
    EXPECT_TRUE(VecNear(copy[0], poly[0], 0.0));
    EXPECT_TRUE(VecNear(copy[1], poly[2], 0.0));
    EXPECT_TRUE(VecNear(copy[2], poly[3], 0.0));

    KxVec3 untouched[3] = {KxVec3(7, 7, 7), KxVec3(), KxVec3()};
    EXPECT_EQ(KXERR, KxGetLargestTriangleFromPolygon3(untouched, 2, poly));
    EXPECT_TRUE(VecNear(untouched[0], KxVec3(7, 7, 7), 0.0));
}

TEST(KxPolygonNormal, AverageNormal)
{
    // The first three points are collinear; the normal comes from the largest triangle.
    const KxVec3 poly[] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 3, 0), KxVec3(0, 1, 0)};
    KxVec3 n;
    ASSERT_EQ(KXOK, KxGetAverageNormalVector(n, 5, poly));
    EXPECT_TRUE(VecNear(n, KxVec3(0, 0, 1), 1e-15));  // counter-clockwise seen from +Z
    const KxVec3 clockwise[] = {KxVec3(0, 0, 5), KxVec3(0, 2, 5), KxVec3(3, 0, 5)};
    EXPECT_TRUE(VecNear(KxGetAverageNormalVector(3, clockwise), KxVec3(0, 0, -1), 1e-15));
    n.Set(4, 4, 4);
    EXPECT_EQ(KXERR, KxGetAverageNormalVector(n, 2, poly));
    EXPECT_TRUE(VecNear(n, KxVec3(4, 4, 4), 0.0));
    const KxVec3 line[] = {KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(3, 3, 3), KxVec3(2, 2, 2)};
    EXPECT_EQ(KXERR, KxGetAverageNormalVector(n, 4, line));
    const KxVec3 coincident[] = {KxVec3(1, 1, 1), KxVec3(1, 1, 1), KxVec3(1, 1, 1)};
    EXPECT_EQ(KXERR, KxGetAverageNormalVector(n, 3, coincident));
}

// The normal of a triangle as computed before the triangle form: every edge made unit length
// first, then the pairs e2 x e0, e0 x e1, e1 x e2 tried in turn.
KXRESULT EveryEdgeFirstNormal(KxVec3 &normal, const KxVec3 p[3])
{
    KxVec3 e[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
    bool longEnough[3];
    for (int i = 0; i < 3; ++i) {
        const double sq = e[i].GetSquareLength(), len = sqrt(sq);
        longEnough[i] = len > KxTolerance;
        if (longEnough[i] && sq > KxTolerance * KxTolerance) {
            e[i] /= len;
        }
    }
    const int pair[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto &pr : pair) {
        if (longEnough[pr[0]] && longEnough[pr[1]]) {
            normal = e[pr[0]] ^ e[pr[1]];
            if (normal.Normalize() == KXOK) {
                return KXOK;
            }
        }
    }
    return KXERR;
}

bool SameBits(const KxVec3 &a, const KxVec3 &b)
{
    return memcmp(&a, &b, sizeof(KxVec3)) == 0;
}

bool SameBits(double a, double b)
{
    return memcmp(&a, &b, sizeof(double)) == 0;
}

// The triangle form, which the lattice stores and which skips the middle edge's scaling when
// the first pair gives the normal, gives the bits and results of the earlier sequence, on
// triangles that reach each pair, fail each way, sit at the tolerance, overflow or are not
// finite; its edge lengths are the lengths of the edges either way round.
TEST(KxPolygonNormal, TriangleNormalKeepsTheBitsOfEveryEdgeFirst)
{
    const double t = KxTolerance;
    std::vector<std::array<KxVec3, 3>> tri = {
        {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)},
        {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0.5 * t, 0.2 * t, 0)},  // e2 short: e0 x e1
        {KxVec3(0, 0, 0), KxVec3(0.5 * t, 0, 0.3 * t), KxVec3(0, 1, 0)},  // e0 short: e1 x e2
        {KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(2, 2, 2)},              // collinear: every pair fails
        {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 1e-12, 0)},          // sliver
        {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0.5, 0.5 * t * t, 0)},  // first pair fails, later ones too
        {KxVec3(1, 1, 1), KxVec3(1, 1, 1), KxVec3(1, 1, 1)},              // coincident: no pair tried
        {KxVec3(0, 0, 0), KxVec3(t, 0, 0), KxVec3(0, t, 0)},              // edges at the tolerance
        {KxVec3(0, 0, 0), KxVec3(nextafter(t, 1.0), 0, 0), KxVec3(0, nextafter(t, 1.0), 0)},
        {KxVec3(0, 0, 0), KxVec3(nextafter(t, 0.0), 0, 0), KxVec3(0, 1, 0)},
        {KxVec3(1e200, 0, 0), KxVec3(0, 1e200, 0), KxVec3(0, 0, 1e200)},       // squared lengths overflow
        {KxVec3(1e-300, 0, 0), KxVec3(0, 1e-300, 0), KxVec3(0, 0, 4.9e-324)},  // denormal
        {KxVec3(NAN, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)},
        {KxVec3(INFINITY, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)},
    };
    std::mt19937 rng(15);
    std::uniform_real_distribution<double> u(-1.0, 1.0), e(-7.0, 7.0);
    for (int i = 0; i < 3000; ++i) {
        const double scale = pow(10.0, e(rng)), off = (i % 3 == 0 ? pow(10.0, e(rng)) : 0.0);
        std::array<KxVec3, 3> p;
        for (KxVec3 &v : p) {
            v.Set(off + scale * u(rng), off + scale * u(rng), scale * u(rng));
        }
        if (i % 4 == 1) {  // near-degenerate: the third corner close to the line or to a corner
            const double s = u(rng), tiny = t * pow(10.0, 0.5 * e(rng) - 2.0);
            p[2] = (i % 8 == 1 ? p[0] + (p[1] - p[0]) * s : p[i % 2]) + KxVec3(tiny * u(rng), tiny * u(rng), tiny * u(rng));
        }
        tri.push_back(p);
    }
    for (const auto &p : tri) {
        KxVec3 want(7, 7, 7), got(7, 7, 7), average(7, 7, 7);
        double len[3];
        const KXRESULT wantRes = EveryEdgeFirstNormal(want, p.data());
        ASSERT_EQ(wantRes, KxGetTriangleNormalVector(got, len, p.data())) << p[0].Txt() << " " << p[1].Txt() << " " << p[2].Txt();
        ASSERT_EQ(wantRes, KxGetAverageNormalVector(average, 3, p.data()));
        ASSERT_TRUE(SameBits(want, got)) << p[0].Txt() << " " << p[1].Txt() << " " << p[2].Txt();
        ASSERT_TRUE(SameBits(want, average));
        ASSERT_TRUE(SameBits(wantRes == KXOK ? want : KxVec3(), KxGetAverageNormalVector(3, p.data()))) << p[0].Txt() << " " << p[1].Txt() << " " << p[2].Txt();
        for (int i = 0; i < 3; ++i) {
            const KxVec3 &a = p[i], &b = p[(i + 1) % 3];
            ASSERT_TRUE(SameBits((b - a).GetLength(), len[i]));
            ASSERT_TRUE(SameBits((a - b).GetLength(), len[i]));
        }
    }
}

// The by-value form answers (0, 0, 0) whenever the reference form finds no normal, though
// the reference form leaves there the last cross product it tried, and the reference form's
// normal, to the bit, when it finds one.
TEST(KxPolygonNormal, AverageNormalByValueIsZeroWithoutANormal)
{
    const double t = KxTolerance;
    // The apex height at which a sliver's three cross products all fail, the last exactly as
    // long as the tolerance (found by stepping up from t / 2).
    const double apex = 5.0000000001250004e-06;
    {
        const KxVec3 sliver[3] = {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, apex, 0)};
        KxVec3 last;
        double len[3];
        ASSERT_EQ(KXERR, KxGetTriangleNormalVector(last, len, sliver));
        ASSERT_EQ(t * t, last.GetSquareLength()) << "the fixture is made for a tolerance of 1e-5";
    }
    const struct {
        const char *what;
        std::vector<KxVec3> p;
        bool found;
    } cases[] = {
        {"collinear off the axes", {KxVec3(0.1, 0.2, 0.3), KxVec3(0.4, 0.5, 0.6), KxVec3(0.7, 0.8, 0.9)}, false},
        {"collinear, four points", {KxVec3(0.1, 0.2, 0.3), KxVec3(0.4, 0.5, 0.6), KxVec3(0.7, 0.8, 0.9), KxVec3(1.0, 1.1, 1.2)}, false},
        {"sliver", {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 1e-12, 0)}, false},
        {"sliver whose last product is as long as the tolerance", {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, apex, 0)}, false},
        {"that sliver with a corner on its long edge", {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(1, apex, 0)}, false},
        {"coincident", {KxVec3(1, 2, 3), KxVec3(1, 2, 3), KxVec3(1, 2, 3)}, false},
        {"two corners coincident", {KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 1, 0)}, false},
        {"two points", {KxVec3(0, 0, 0), KxVec3(1, 0, 0)}, false},
        {"triangle", {KxVec3(0.1, 0.2, 0.3), KxVec3(1.4, 0.5, 0.6), KxVec3(0.7, 1.8, 0.9)}, true},
        {"clockwise from +Z", {KxVec3(0, 0, 5), KxVec3(0, 2, 5), KxVec3(3, 0, 5)}, true},
        {"pentagon starting collinear", {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 3, 0), KxVec3(0, 1, 0)}, true},
        {"sliver just wide enough", {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(1, t, 0)}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const long n = (long)c.p.size();
        KxVec3 reference(7, 7, 7);
        ASSERT_EQ(c.found ? KXOK : KXERR, KxGetAverageNormalVector(reference, n, c.p.data()));
        const KxVec3 byValue = KxGetAverageNormalVector(n, c.p.data());
        if (c.found) {
            EXPECT_NEAR(1.0, byValue.GetLength(), 1e-15);
            EXPECT_TRUE(SameBits(reference, byValue));
        } else {
            EXPECT_TRUE(SameBits(KxVec3(), byValue)) << byValue.Txt();
        }
    }
}

TEST(KxLeastSquare, FittingPlanes)
{
    struct Case {
        const char *name;
        KxVec3 points[5];
        double a, b, c, d;
    } cases[] = {
        {"z = 5", {KxVec3(0, 0, 5), KxVec3(1, 0, 5), KxVec3(0, 1, 5), KxVec3(3, 2, 5), KxVec3(-1, 4, 5)}, 0, 0, 1, -5},
        {"x = 2", {KxVec3(2, 0, 0), KxVec3(2, 1, 0), KxVec3(2, 0, 1), KxVec3(2, 3, 2), KxVec3(2, -1, 4)}, 1, 0, 0, -2},
        {"y = -1", {KxVec3(0, -1, 0), KxVec3(1, -1, 0), KxVec3(0, -1, 1), KxVec3(3, -1, 2), KxVec3(-4, -1, 4)}, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double a, b, cc, d;
        ASSERT_EQ(KXOK, KxFindLeastSquareFittingPlane(a, b, cc, d, 5, c.points));
        EXPECT_NEAR(c.a, a, 1e-12);
        EXPECT_NEAR(c.b, b, 1e-12);
        EXPECT_NEAR(c.c, cc, 1e-12);
        EXPECT_NEAR(c.d, d, 1e-12);
        KxVec3 n, o;
        ASSERT_EQ(KXOK, KxFindLeastSquareFittingPlaneNormal(n, 5, c.points));
        EXPECT_TRUE(VecNear(n, KxVec3(c.a, c.b, c.c), 1e-12));
        ASSERT_EQ(KXOK, KxFindLeastSquareFittingPlane(o, n, 5, c.points));
        KxVec3 g;
        for (const KxVec3 &p : c.points) {
            g += p / 5.0;
        }
        EXPECT_TRUE(VecNear(o, g, 1e-12));  // the centroid lies on the plane already
    }

    // A noisy plane: the fit minimises the residuals, so it beats the tilt it was built on
    // no worse than the noise.
    KxVec3 noisy[20];
    for (int i = 0; i < 20; ++i) {
        const double x = i % 5, y = i / 5;
        noisy[i].Set(x, y, 0.5 * x - 0.25 * y + 1.0 + ((i * 7) % 3 - 1) * 1e-3);
    }
    KxVec3 n, o;
    ASSERT_EQ(KXOK, KxFindLeastSquareFittingPlane(o, n, 20, noisy));
    KxVec3 want(0.5, -0.25, -1);
    want.Normalize();
    EXPECT_NEAR(1.0, fabs(n * want), 1e-5);

    const KxVec3 collinear[] = {KxVec3(0, 0, 0), KxVec3(1, 2, 3), KxVec3(2, 4, 6), KxVec3(-1, -2, -3)};
    n.Set(1, 1, 1);
    EXPECT_EQ(KXERR, KxFindLeastSquareFittingPlaneNormal(n, 4, collinear));
    EXPECT_TRUE(VecNear(n, KxVec3(0, 0, 0), 0.0));
    EXPECT_EQ(KXERR, KxFindLeastSquareFittingPlaneNormal(n, 2, collinear));
    double a, b, c, d;
    EXPECT_EQ(KXERR, KxFindLeastSquareFittingPlane(a, b, c, d, 0, collinear));
}

TEST(KxLeastSquare, BalanceEquation)
{
    const double m[9] = {1000, 2000, 3000, 1, 2, 3, 0.1, 0.1, 0.1};
    const double r[3] = {6000, 6, 0.3};
    KxMatrixTemplate<3, 3> matrix(m);
    KxMatrixTemplate<3, 1> rhs(r);
    ASSERT_EQ(KXOK, KxBalanceEquation(matrix, rhs));
    const double mean = (6000 + 6 + 0.3) / 9.0;
    for (int row = 1; row <= 3; ++row) {
        const double rowMean = (fabs(matrix.v(row, 1)) + fabs(matrix.v(row, 2)) + fabs(matrix.v(row, 3))) / 3.0;
        EXPECT_NEAR(mean, rowMean, 1e-9);
        // Row and right-hand side are scaled alike: the solution (1, 1, 1) still holds.
        EXPECT_NEAR(rhs.v(row, 1), matrix.v(row, 1) + matrix.v(row, 2) + matrix.v(row, 3), 1e-9);
    }
    const double zeroRow[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
    KxMatrixTemplate<3, 3> z(zeroRow);
    EXPECT_EQ(KXERR, KxBalanceEquation(z, rhs));
    EXPECT_NE(1.0, z.v(1, 1));  // the first row was scaled before the zero row stopped it
    EXPECT_EQ(4.0, z.v(3, 1));
}

}  // namespace
