#include <gtest/gtest.h>

#include <math.h>

#include "geometry/kxcirclesphere.h"
#include "geometry/tests/polygontestutil.h"

namespace {

const KxVec3 unitTet[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 1)};

TEST(CircleSphere, CircumCircle)
{
    KxVec2 c;
    double r = 0.0;
    ASSERT_EQ(KXOK, KxGetCircumCircle(c, r, KxVec2(0, 0), KxVec2(2, 0), KxVec2(0, 2)));
    EXPECT_NEAR(1.0, c.x, 1e-12);
    EXPECT_NEAR(1.0, c.y, 1e-12);
    EXPECT_NEAR(sqrt(2.0), r, 1e-12);

    const KxVec2 apart[3] = {KxVec2(3, 1), KxVec2(5, 4), KxVec2(-2, 2)};
    ASSERT_EQ(KXOK, KxGetCircumCircle(c, r, apart[0], apart[1], apart[2]));
    for (const KxVec2 &p : apart) {
        EXPECT_NEAR(r, (p - c).GetLength(), 1e-9);
    }
    EXPECT_EQ(KXERR, KxGetCircumCircle(c, r, KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 2)));
}

TEST(CircleSphere, InscribedCircleEitherOrientation)
{
    const KxVec2 a(0, 0), b(4, 0), c(0, 3);  // right triangle: inradius (3 + 4 - 5) / 2 = 1
    KxVec2 c1, c2;
    double r1 = 0.0, r2 = 0.0;
    ASSERT_EQ(KXOK, KxGetInscribedCircle(c1, r1, a, b, c));
    ASSERT_EQ(KXOK, KxGetInscribedCircle(c2, r2, a, c, b));
    EXPECT_NEAR(1.0, r1, 1e-12);
    EXPECT_NEAR(1.0, r2, 1e-12);
    EXPECT_NEAR(1.0, c1.x, 1e-12);
    EXPECT_NEAR(1.0, c1.y, 1e-12);
    EXPECT_NEAR(c1.x, c2.x, 1e-12);
    EXPECT_NEAR(c1.y, c2.y, 1e-12);
    EXPECT_EQ(KXERR, KxGetInscribedCircle(c1, r1, a, KxVec2(1, 0), KxVec2(2, 0)));
}

TEST(CircleSphere, CircumSphereOfTetrahedronInAnyOrder)
{
    const int orders[3][4] = {{0, 1, 2, 3}, {3, 1, 0, 2}, {2, 3, 1, 0}};
    for (const auto &order : orders) {
        const KxVec3 tet[4] = {unitTet[order[0]], unitTet[order[1]], unitTet[order[2]], unitTet[order[3]]};
        const KxVec3 *ref[4] = {&tet[0], &tet[1], &tet[2], &tet[3]};
        KxVec3 c;
        double r = 0.0;
        ASSERT_EQ(KXOK, KxGetCircumSphere(c, r, tet));
        ExpectNear(KxVec3(0.5, 0.5, 0.5), c);
        EXPECT_NEAR(sqrt(0.75), r, 1e-12);
        c = KxVec3();
        ASSERT_EQ(KXOK, KxGetCircumSphere(c, r, ref));
        ExpectNear(KxVec3(0.5, 0.5, 0.5), c);
        r = 0.0;
        ASSERT_EQ(KXOK, KxGetCircumSphereRadius(r, tet));
        EXPECT_NEAR(sqrt(0.75), r, 1e-12);
        r = 0.0;
        ASSERT_EQ(KXOK, KxGetCircumSphereRadius(r, ref));
        EXPECT_NEAR(sqrt(0.75), r, 1e-12);
    }
    const KxVec3 flat[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(1, 1, 0)};
    KxVec3 c;
    double r;
    EXPECT_EQ(KXERR, KxGetCircumSphere(c, r, flat));
    EXPECT_EQ(KXERR, KxGetCircumSphereRadius(r, flat));
}

TEST(CircleSphere, InscribedSphereOfTetrahedron)
{
    const double expected = 1.0 / (3.0 + sqrt(3.0));
    KxVec3 c;
    double r = 0.0;
    ASSERT_EQ(KXOK, KxGetInscribedSphere(c, r, unitTet));
    EXPECT_NEAR(expected, r, 1e-12);
    ExpectNear(KxVec3(expected, expected, expected), c, 1e-12);
    // The slanted face x + y + z = 1 lies at the same distance.
    EXPECT_NEAR(expected, (1.0 - c.x - c.y - c.z) / sqrt(3.0), 1e-12);
    r = 0.0;
    ASSERT_EQ(KXOK, KxGetInscribedSphereRadius(r, unitTet));
    EXPECT_NEAR(expected, r, 1e-12);

    const KxVec3 same[4] = {KxVec3(1, 1, 1), KxVec3(1, 1, 1), KxVec3(1, 1, 1), KxVec3(1, 1, 1)};
    EXPECT_EQ(KXERR, KxGetInscribedSphere(c, r, same));
}

TEST(CircleSphere, CirclesOfSpaceTriangles)
{
    KxVec3 c;
    double r = 0.0;
    ASSERT_EQ(KXOK, KxGetInscribedSphereOfTriangle(c, r, KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(0, 2, 0)));
    ExpectNear(KxVec3(2 - sqrt(2.0), 2 - sqrt(2.0), 0), c);
    EXPECT_NEAR(2 - sqrt(2.0), r, 1e-9);
    EXPECT_EQ(KXERR, KxGetInscribedSphereOfTriangle(c, r, KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 2, 0)));

    const KxVec3 p1(1, 0, 2), p2(3, 1, 2), p3(0, 4, 5);
    ASSERT_EQ(KXOK, KxGetCircumSphereOfTriangle(c, r, p1, p2, p3));
    for (const KxVec3 *p : {&p1, &p2, &p3}) {
        EXPECT_NEAR(r, (*p - c).GetLength(), 1e-9);
    }
    KxVec3 n;
    ASSERT_EQ(KXOK, KxComputeNormalOfTriangle(n, p1, p2, p3));
    EXPECT_NEAR(0.0, n * (c - p1), 1e-9);
    EXPECT_EQ(KXERR, KxGetCircumSphereOfTriangle(c, r, p1, p2, p1 * 2.0 - p2));
}

TEST(CircleSphere, TriangleNormals)
{
    const struct {
        const char *name;
        KxVec3 p1, p2, p3;
        KXRESULT res;
        KxVec3 n;
    } cases[] = {
        {"counter-clockwise", KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KXOK, KxVec3(0, 0, 1)},
        {"rotated order", KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 0), KXOK, KxVec3(0, 0, 1)},
        {"clockwise", KxVec3(0, 0, 0), KxVec3(0, 1, 0), KxVec3(1, 0, 0), KXOK, KxVec3(0, 0, -1)},
        {"first two coincide", KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 1, 0), KXERR, KxVec3()},
        {"collinear", KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(3, 3, 3), KXERR, KxVec3()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxVec3 n;
        ASSERT_EQ(c.res, KxComputeNormalOfTriangle(n, c.p1, c.p2, c.p3));
        if (c.res == KXOK) {
            ExpectNear(c.n, n);
        }
    }
}

TEST(CircleSphere, TetrahedronFaceNormalsPointOutward)
{
    KxVec3 n[4];
    ASSERT_EQ(KXOK, KxGetNormalOfTet(n, unitTet));
    ExpectNear(KxVec3(1, 1, 1) / sqrt(3.0), n[0]);
    ExpectNear(KxVec3(-1, 0, 0), n[1]);
    ExpectNear(KxVec3(0, -1, 0), n[2]);
    ExpectNear(KxVec3(0, 0, -1), n[3]);

    KxVec3 face;
    ASSERT_EQ(KXOK, KxComputeNormalOfTriangleOfTet(face, unitTet[0], unitTet[1], unitTet[2], KxVec3(0, 0, -1)));
    ExpectNear(KxVec3(0, 0, 1), face);
    EXPECT_EQ(KXERR, KxComputeNormalOfTriangleOfTet(face, unitTet[0], unitTet[1], unitTet[2], KxVec3(1.0 / 3.0, 1.0 / 3.0, 0)));
    EXPECT_EQ(KXERR, KxComputeNormalOfTriangleOfTet(face, unitTet[0], unitTet[1], unitTet[2], KxVec3(5, 0, 0)));

    const KxVec3 flat[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(1, 1, 0)};
    for (KxVec3 &v : n) {
        v = KxVec3(7, 7, 7);
    }
    EXPECT_EQ(KXERR, KxGetNormalOfTet(n, flat));
    for (const KxVec3 &v : n) {
        ExpectNear(KxVec3(0, 0, 0), v);
    }
}

TEST(CircleSphere, TwoSpheres)
{
    const double r = 2.0, d = 3.0;
    KxVec3 c, n;
    double rad = 0.0;
    ASSERT_EQ(KXOK, KxComputeTwoSphereIntersection(c, n, rad, KxVec3(1, 1, 1), r, KxVec3(1, 1 + d, 1), r));
    ExpectNear(KxVec3(1, 1 + d / 2.0, 1), c);
    ExpectNear(KxVec3(0, 1, 0), n);
    EXPECT_NEAR(sqrt(r * r - d * d / 4.0), rad, 1e-12);

    const struct {
        const char *name;
        KxVec3 c2;
        double r1, r2;
    } failures[] = {
        {"touching from outside", KxVec3(2, 0, 0), 1.0, 1.0},
        {"apart", KxVec3(5, 0, 0), 1.0, 1.0},
        {"one inside the other", KxVec3(0.5, 0, 0), 3.0, 1.0},
        {"concentric", KxVec3(0, 0, 0), 1.0, 1.0},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(KXERR, KxComputeTwoSphereIntersection(c, n, rad, KxVec3(0, 0, 0), f.r1, f.c2, f.r2));
    }
}

TEST(CircleSphere, ThreeSpheres)
{
    KxVec3 p1, p2;
    ASSERT_EQ(KXOK, KxComputeThreeSphereIntersection(p1, p2, KxVec3(0, 0, 0), 1.0, KxVec3(1, 0, 0), 1.0, KxVec3(0, 1, 0), 1.0));
    ExpectNear(KxVec3(0.5, 0.5, sqrt(0.5)), p1);
    ExpectNear(KxVec3(0.5, 0.5, -sqrt(0.5)), p2);

    EXPECT_EQ(KXERR, KxComputeThreeSphereIntersection(p1, p2, KxVec3(0, 0, 0), 1.0, KxVec3(1, 0, 0), 1.0, KxVec3(2, 0, 0), 1.5));
    EXPECT_EQ(KXERR, KxComputeThreeSphereIntersection(p1, p2, KxVec3(0, 0, 0), 1.0, KxVec3(1, 0, 0), 1.0, KxVec3(0, 5, 0), 1.0));
}

}  // namespace
