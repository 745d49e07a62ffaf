/*
 * Checks areas, largest triangles, centres, angles, warpage, lengths and projection matrices of
 * polygons against fixed expected values. Many tests walk a small table of cases, and Tilted or
 * Lift carries a plane outline into space so that the same expectation can be put to the space
 * functions. Tilted rounds its coordinates, so its results are compared within a tolerance, while
 * Lift keeps x and y exact for checks that depend on ties. The matrix tests send points through
 * Apply and look at where they land. The tests share no changing state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "geometry/kxpolygonmeasure.h"
#include "geometry/tests/polygontestutil.h"

namespace {

// The plane outline turned into a tilted plane of space (a rotation, so areas and angles stay).
std::vector<KxVec3> Tilted(const std::vector<KxVec2> &p)
{
    std::vector<KxVec3> q;
    const double c = cos(0.7), s = sin(0.7);
    for (const KxVec2 &v : p) {
        // The turn by 0.7 about the x axis comes first, then 0.3 about the y axis and a shift. The
        // shift keeps the plane away from the origin, so a measure that takes the plane to pass
        // through it would show up.
        const KxVec3 flat(v.x, v.y * c, v.y * s);
        q.push_back(KxVec3(flat.x * cos(0.3) - flat.z * sin(0.3), flat.y, flat.x * sin(0.3) + flat.z * cos(0.3)) + KxVec3(4, -2, 7));
    }
    return q;
}

TEST(PolygonArea, SignFollowsTheWindingInThePlaneAndNotInSpace)
{
    // For a single triangle in the plane, counter-clockwise is positive: (0,0), (1,0), (0,1) gives
    // +0.5.
    EXPECT_DOUBLE_EQ(0.5, KxGetTriangleArea2(KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)));
    EXPECT_DOUBLE_EQ(-0.5, KxGetTriangleArea2(KxVec2(0, 0), KxVec2(0, 1), KxVec2(1, 0)));
    // Legs of 2 and 3 at a right angle give 2 * 3 / 2 = 3. The cross product of the legs points
    // along -x, yet the area stays positive, since in space there is no fixed side to take a sign
    // from.
    EXPECT_DOUBLE_EQ(3.0, KxGetTriangleArea3(KxVec3(0, 0, 0), KxVec3(0, 0, 2), KxVec3(0, 3, 0)));

    struct Case {
        const char *what;
        std::vector<KxVec2> ccw;
        double area;
    } cases[] = {
        {"unit square", UnitSquare(), 1.0},
        {"L", LShape(), 3.0},
        {"U", UShape(), 7.0},
    };
    for (const Case &c : cases) {
        const std::vector<KxVec2> cw = Reversed(c.ccw);
        const long n = (long)c.ccw.size();
        // The polygon area has the opposite sign to the triangle area above: a counter-clockwise
        // outline is negative here. Anyone mixing the two functions must allow for that.
        EXPECT_DOUBLE_EQ(-c.area, KxGetPolygonArea2(n, c.ccw.data())) << c.what;
        EXPECT_DOUBLE_EQ(c.area, KxGetPolygonArea2(n, cw.data())) << c.what;
        // The element type of the mask selects the overload, so KxGetPolygonArea is signed for
        // plane points but unsigned for the space points below.
        EXPECT_DOUBLE_EQ(-c.area, KxGetPolygonArea(KxConstArrayMask<KxVec2>(n, c.ccw.data()))) << c.what;
        EXPECT_DOUBLE_EQ(c.area, KxGetPolygonArea2(KxConstArrayMask<KxVec2>(n, cw.data()))) << c.what;
        const std::vector<KxVec3> t = Tilted(c.ccw), tr = Tilted(cw);
        EXPECT_NEAR(c.area, KxGetPolygonArea(n, t.data()), 1e-12) << c.what;
        EXPECT_NEAR(c.area, KxGetPolygonArea(KxConstArrayMask<KxVec3>(n, tr.data())), 1e-12) << c.what;
    }
    // Fewer than three points enclose nothing, and the result is exactly zero, not an error.
    const KxVec2 two[2] = {KxVec2(0, 0), KxVec2(1, 1)};
    EXPECT_EQ(0.0, KxGetPolygonArea2(2, two));
}

TEST(LargestTriangle, FirstTripleOfLargestAreaWins)
{
    // All four triples of the square's corners have area 0.5, so this case is decided by the tie
    // rule alone: the triple (0, 1, 2) must stay.
    const std::vector<KxVec2> sq = UnitSquare();
    // This form hands back pointers into the caller's array, not copies. They are valid only as
    // long as that array, and the test compares addresses to prove which corners were taken.
    const KxVec2 *tri[3];
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon2(tri, 4, sq.data()));
    EXPECT_EQ(&sq[0], tri[0]);
    EXPECT_EQ(&sq[1], tri[1]);
    EXPECT_EQ(&sq[2], tri[2]);

    // The first three points are collinear; the largest triangle is (0, 2, 3).
    const std::vector<KxVec2> p = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(1, 3), KxVec2(0.5, 0.5)};
    // The overload taking an array of points copies the corners out. The winner has base 2 and
    // height 3, so area 3, against 1.5 for (0, 1, 3) and 2 for (2, 3, 4).
    KxVec2 copy[3];
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon2(copy, KxConstArrayMask<KxVec2>(5, p.data())));
    EXPECT_TRUE(Near2(copy[0], p[0]));
    EXPECT_TRUE(Near2(copy[1], p[2]));
    EXPECT_TRUE(Near2(copy[2], p[3]));
    const std::vector<KxVec3> p3 = Lift(p, 2.0);
    KxVec3 copy3[3];
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon3(copy3, KxConstArrayMask<KxVec3>(5, p3.data())));
    EXPECT_TRUE(Near3(copy3[1], p3[2]));

    const KxVec2 collinear[4] = {KxVec2(0, 0), KxVec2(1, 1), KxVec2(2, 2), KxVec2(3, 3)};
    // The pointers still refer to the square from above, so this check also shows that they are
    // written when every area is zero.
    ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon2(tri, KxConstArrayMask<KxVec2>(4, collinear)));
    EXPECT_EQ(&collinear[2], tri[2]) << "all degenerate: the first triple stays";

    // A marker value, to show that a failing call leaves the output as it was.
    copy[0].Set(9, 9);
    EXPECT_EQ(KXERR, KxGetLargestTriangleFromPolygon2(copy, 2, collinear));
    EXPECT_TRUE(Near2(copy[0], KxVec2(9, 9)));
}

TEST(PolygonCenter, LargestTriangleCentroidAndPlainMean)
{
    // With three points the largest triangle is the polygon itself, and its centroid is (3/3,
    // 3/3).
    const KxVec2 tri[3] = {KxVec2(0, 0), KxVec2(3, 0), KxVec2(0, 3)};
    KxVec2 c2;
    ASSERT_EQ(KXOK, KxGetCenterOfPolygon2(c2, 3, tri));
    EXPECT_TRUE(Near2(c2, KxVec2(1, 1)));
    // The largest triangle of the L is (0, 1, 4); (0, 1, 5) is as large but comes later.
    const std::vector<KxVec2> l = LShape();
    // Corners (0,0), (2,0), (1,2) give the centroid (1, 2/3). Taking the later triangle with (0,2)
    // instead would give (2/3, 2/3), so the centre depends on the tie rule of the largest
    // triangle.
    ASSERT_EQ(KXOK, KxGetCenterOfPolygon2(c2, 6, l.data()));
    EXPECT_TRUE(Near2(c2, KxVec2(1.0, 2.0 / 3.0)));
    const std::vector<KxVec3> l3 = Lift(l, 5);
    KxVec3 c3;
    ASSERT_EQ(KXOK, KxGetCenterOfPolygon3(c3, 6, l3.data()));
    EXPECT_TRUE(Near3(c3, KxVec3(1.0, 2.0 / 3.0, 5)));
    EXPECT_EQ(KXERR, KxGetCenterOfPolygon3(c3, 2, l3.data()));
    EXPECT_EQ(KXERR, KxGetCenterOfPolygon2(c2, 2, l.data()));

    // The plain mean weighs each corner equally: x and y both sum to 6 over six corners. The
    // result (1, 1) is the reflex corner of the L, so this mean need not lie strictly inside.
    EXPECT_TRUE(Near2(KxGetCenter(6, l.data()), KxVec2(1, 1)));
    EXPECT_TRUE(Near3(KxGetCenter(6, l3.data()), KxVec3(1, 1, 5)));
    // A count of zero gives the origin instead of a division by zero.
    EXPECT_TRUE(Near2(KxGetCenter(0, l.data()), KxVec2(0, 0)));
    EXPECT_TRUE(Near3(KxGetCenter(0, l3.data()), KxVec3(0, 0, 0)));
}

TEST(CornerAngles, UnsignedCornerAnglesAndTheirRange)
{
    // The corner index is not wrapped here: 4 and -1 on a square both give 0, unlike
    // KxGetPolygonFaceAngle below.
    const std::vector<KxVec3> sq = Tilted(UnitSquare());
    const KxVec3 tri[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)};
    struct Case {
        const KxVec3 *p;
        long n;
        int corner;
        double want;
    } cases[] = {
        {sq.data(), 4, 0, M_PI / 2}, {sq.data(), 4, 3, M_PI / 2}, {sq.data(), 4, 4, 0.0}, {sq.data(), 4, -1, 0.0}, {tri, 3, 0, M_PI / 2}, {tri, 3, 1, M_PI / 4},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.want, KxGetPolygonCornerAngle(c.n, c.p, c.corner), 1e-12) << c.corner;
    }
    double mn, mx;
    KxGetPolygonMinAndMaxCornerAngle(mn, mx, 3, tri);
    EXPECT_NEAR(M_PI / 4, mn, 1e-12);
    EXPECT_NEAR(M_PI / 2, mx, 1e-12);
    const std::vector<KxVec3> l = Tilted(LShape());
    // The corner at (1, 1) has an interior angle of 270 degrees but is measured as 90, the angle
    // between its two edges. All six corners therefore agree, and the minimum equals the maximum.
    KxGetPolygonMinAndMaxCornerAngle(mn, mx, 6, l.data());
    EXPECT_NEAR(M_PI / 2, mn, 1e-12) << "the reflex corner of the L counts as its unsigned angle";
    EXPECT_NEAR(M_PI / 2, mx, 1e-12);
    // Both outputs still hold a right angle from the call before, so the zeros show that they are
    // set for too few points as well.
    KxGetPolygonMinAndMaxCornerAngle(mn, mx, 2, tri);
    EXPECT_EQ(0.0, mn);
    EXPECT_EQ(0.0, mx);
}

TEST(FaceAngle, InteriorAngleAlsoAtReflexCorners)
{
    // Reversing six points moves corner 3 to index 5 - 3 = 2, which is why the clockwise case asks
    // for corner 2. The interior angle must not depend on the winding.
    const std::vector<KxVec2> l = LShape(), lcw = Reversed(LShape());
    const std::vector<KxVec2> sq = UnitSquare();
    const KxVec2 dup[3] = {KxVec2(1, 1), KxVec2(1, 1), KxVec2(1, 1)};
    struct Case {
        const char *what;
        const KxVec2 *p;
        long n, corner;
        double want;
    } cases[] = {
        {"square corner", sq.data(), 4, 2, M_PI / 2},         {"L convex corner", l.data(), 6, 0, M_PI / 2},
        {"L reflex corner", l.data(), 6, 3, 1.5 * M_PI},      {"L reflex corner, clockwise", lcw.data(), 6, 2, 1.5 * M_PI},
        {"index taken modulo n", l.data(), 6, 9, 1.5 * M_PI}, {"one point", sq.data(), 1, 0, 0.0},
        {"all points at the corner", dup, 3, 0, 0.0},
    };
    for (const Case &c : cases) {
        // Index 9 on six corners means 9 % 6 = 3, the reflex corner. With one point, or with all
        // points equal, there is no direction to measure and the result is 0.
        EXPECT_NEAR(c.want, KxGetPolygonFaceAngle(c.n, c.p, c.corner), 1e-12) << c.what;
    }
}

TEST(CounterClockwiseAngle, TurnAboutTheAxisInFullCircle)
{
    // The angle runs from the second vector to the first: turning x counter-clockwise about z
    // reaches y after a quarter, so (y, x) gives 90 degrees and (x, y) gives 270.
    const KxVec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    struct Case {
        KxVec3 a, b, axis;
        double want;
    } cases[] = {
        {y, x, z, M_PI / 2}, {x, y, z, 1.5 * M_PI},          {KxVec3(0, 1, 5), KxVec3(3, 0, -2), z, M_PI / 2},  // components along the axis are removed first
        {x, x, z, 0.0},      {KxVec3(-1, 0, 0), x, z, M_PI},
    };
    for (const Case &c : cases) {
        // Equal vectors must give 0 and not a full circle; the tolerance would not accept 2 * pi.
        EXPECT_NEAR(c.want, KxCalculateCounterClockwiseAngle(c.a, c.b, c.axis), 1e-12);
    }
}

TEST(QuadWarpage, OneForPlaneLessWhenWarpedNegativeWhenFolded)
{
    const KxVec3 flat[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0)};
    // Split along 0-2, the two triangles have normals (0, -1, 1) and (-1, 0, 1). Their dot product
    // is 1 and each squared length is 2, so the cosine is 1 / 2, the value expected below.
    const KxVec3 warped[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 1), KxVec3(0, 1, 0)};
    // The last two corners are exchanged, so the outline crosses itself. The two triangles then
    // face opposite ways, which gives a cosine of -1.
    const KxVec3 folded[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(1, 1, 0)};
    EXPECT_NEAR(1.0, KxCalculateQuadWarpage(flat), 1e-12);
    EXPECT_NEAR(0.5, KxCalculateQuadWarpage(warped), 1e-12);
    EXPECT_NEAR(-1.0, KxCalculateQuadWarpage(folded), 1e-12);
}

TEST(LengthsAndEdges, TotalLengthAndExtremeEdges)
{
    const std::vector<KxVec2> sq = UnitSquare();
    const std::vector<KxVec3> sq3 = Tilted(sq);
    // The flag adds the closing edge from the last point to the first: three sides when open, four
    // when closed.
    EXPECT_NEAR(3.0, KxCalculateTotalLength2(4, sq.data(), KXFALSE), 1e-12);
    EXPECT_NEAR(4.0, KxCalculateTotalLength2(4, sq.data(), KXTRUE), 1e-12);
    EXPECT_NEAR(4.0, KxCalculateTotalLength3(4, sq3.data(), KXTRUE), 1e-12);
    EXPECT_EQ(0.0, KxCalculateTotalLength2(1, sq.data(), KXTRUE));
    EXPECT_EQ(0.0, KxCalculateTotalLength3(0, sq3.data(), KXTRUE));

    // Edge i runs from corner i to the next one. The edges here are 1, 3, 1, 3, so both extremes
    // are ties and the lower index wins: longest 1, shortest 0.
    const KxVec2 rect[4] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 3), KxVec2(0, 3)};
    // The closing edge, from (0,5) back to (0,0), is the longest with length 5 and has index n - 1
    // = 3. A search that stops at the last point would miss it.
    const KxVec2 longClosing[4] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 5)};
    struct Case {
        const KxVec2 *p;
        long n, longest, shortest;
    } cases[] = {
        {sq.data(), 4, 0, 0},
        {rect, 4, 1, 0},
        {longClosing, 4, 3, 0},
        {rect, 1, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.longest, KxFindLongestEdgeIndexOfPolygon(c.n, c.p));
        EXPECT_EQ(c.shortest, KxFindShortestEdgeIndexOfPolygon(c.n, c.p));
        // Lifted, not tilted: the ties must stay exact.
        const std::vector<KxVec3> p3 = Lift(std::vector<KxVec2>(c.p, c.p + c.n), 3.0);
        EXPECT_EQ(c.longest, KxFindLongestEdgeIndexOfPolygon(c.n, p3.data()));
        EXPECT_EQ(c.shortest, KxFindShortestEdgeIndexOfPolygon(c.n, p3.data()));
    }
    const KxVec2 shortClosing[3] = {KxVec2(0, 0), KxVec2(4, 0), KxVec2(0.5, 0.5)};
    EXPECT_EQ(2, KxFindShortestEdgeIndexOfPolygon(3, shortClosing));
}

KxVec3 Apply(const KxMatrix4x4 &m, const KxVec3 &p)
{
    KxVec3 out;
    // The last argument of 1 makes the translation part of the matrix count, as needed for a
    // point. Directions are tested as a difference of two images, where the translation cancels.
    m.Mul(out, p, 1.0);
    return out;
}

TEST(PolygonProjectionMatrix, CarriesThePlaneOntoXYAndTheNormalOntoMinusZ)
{
    // The U is reversed so that both windings are covered; the normal computed below flips with
    // the winding.
    for (const std::vector<KxVec2> &outline : {UnitSquare(), LShape(), Reversed(UShape())}) {
        const std::vector<KxVec3> p = Tilted(outline);
        const long n = (long)p.size();
        KxMatrix4x4 m;
        ASSERT_EQ(KXOK, KxGetPolygonProjectionMatrix(m, n, p.data()));
        KxVec3 tri[3];
        // Asking the same function keeps the tie rule the same. Another triangle of equal area
        // could have a different centroid, and the origin check below would fail.
        ASSERT_EQ(KXOK, KxGetLargestTriangleFromPolygon3(tri, n, p.data()));
        KxVec3 nom = (tri[1] - tri[0]) ^ (tri[2] - tri[1]);
        nom.Normalize();
        const KxVec3 g = (tri[0] + tri[1] + tri[2]) / 3.0;
        EXPECT_TRUE(Near3(Apply(m, g), KxVec3(0, 0, 0)));
        EXPECT_TRUE(Near3(Apply(m, g + nom) - Apply(m, g), KxVec3(0, 0, -1)));
        for (long i = 0; i < n; ++i) {
            const KxVec3 q = Apply(m, p[i]);
            EXPECT_NEAR(0.0, q.z, 1e-12);
            // Together with z = 0, an unchanged distance from the centroid rules out scaling.
            EXPECT_NEAR((p[i] - g).GetLength(), q.GetLength(), 1e-12) << "a rigid motion";
        }
    }
    KxMatrix4x4 m;
    const KxVec3 two[2] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0)};
    EXPECT_EQ(KXERR, KxGetPolygonProjectionMatrix(m, 2, two));
}

TEST(PlaneProjectionMatrix, ProjectsAlongTheDirection)
{
    KxMatrix4x4 m;
    ASSERT_EQ(KXOK, KxMakePlaneProjectionMatrix(m, KxVec3(0, 0, 1), KxVec3(0, 0, 1), KxVec3(0, 0, 1)));
    EXPECT_TRUE(Near3(Apply(m, KxVec3(3, 4, 9)), KxVec3(3, 4, 1)));
    // The direction need not be a unit vector or match the normal. From (0,0,3) the plane z = 1 is
    // reached by going -2 times along (1,0,1), which ends at (-2,0,1).
    ASSERT_EQ(KXOK, KxMakePlaneProjectionMatrix(m, KxVec3(0, 0, 1), KxVec3(0, 0, 1), KxVec3(1, 0, 1)));
    EXPECT_TRUE(Near3(Apply(m, KxVec3(0, 0, 3)), KxVec3(-2, 0, 1)));
    // A last row of 0, 0, 0, 1 keeps the fourth coordinate at 1, so projected points need no
    // division.
    const double row3[4] = {m.GetArray()[12], m.GetArray()[13], m.GetArray()[14], m.GetArray()[15]};
    EXPECT_EQ(0.0, row3[0]);
    EXPECT_EQ(0.0, row3[1]);
    EXPECT_EQ(0.0, row3[2]);
    EXPECT_EQ(1.0, row3[3]);

    // A shadow on a tilted ground: every projected point lies on the plane.
    const KxVec3 o(1, 2, 3), nom = KxVec3(0.2, 1, 0.1) / KxVec3(0.2, 1, 0.1).GetLength(), sun(0.3, -1, 0.4);
    ASSERT_EQ(KXOK, KxMakePlaneProjectionMatrix(m, o, nom, sun));
    // The origin lies on the other side of the ground from the first two points, so it has to move
    // against the direction. The projection follows the whole line, not a ray.
    for (const KxVec3 &p : {KxVec3(5, 9, -2), KxVec3(-3, 20, 4), KxVec3(0, 0, 0)}) {
        const KxVec3 q = Apply(m, p);
        // The * of two vectors is the dot product, so this is the distance from the plane. The ^
        // below is the cross product, which vanishes when the shift is parallel to the direction.
        EXPECT_NEAR(0.0, (q - o) * nom, 1e-9);
        EXPECT_NEAR(0.0, ((q - p) ^ sun).GetLength(), 1e-9) << "moved along the direction";
    }

    const double before[3] = {m.GetArray()[0], m.GetArray()[5], m.GetArray()[3]};
    // The direction (1,1,0) lies in the plane, so its line does not meet the plane in one point.
    // The call must fail and leave the matrix of the shadow case in place.
    EXPECT_EQ(KXERR, KxMakePlaneProjectionMatrix(m, KxVec3(0, 0, 0), KxVec3(0, 0, 1), KxVec3(1, 1, 0)));
    EXPECT_EQ(before[0], m.GetArray()[0]);
    EXPECT_EQ(before[1], m.GetArray()[5]);
    EXPECT_EQ(before[2], m.GetArray()[3]);
}

}  // namespace
