/*
 * Checks yes-or-no questions about polygon shape: convexity, usable diagonals, corner type,
 * winding, self-intersection, and whether a vector or point lies inside. Most tests walk a table
 * of plane outlines, and several repeat each case on the outline lifted by LiftTilted, expecting
 * the same answer. Several answers have a third value, KXUNDECIDED, for input without a clear
 * direction. The orientation test changes the global KxCoordSysModel and must put it back, since
 * it outlives the test.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "base/kxatt3.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonshape.h"

namespace {

const std::vector<KxVec2> unitSquare = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1)};
// The same corners as unitSquare, walked the other way from the same start.
const std::vector<KxVec2> clockwiseSquare = {KxVec2(0, 0), KxVec2(0, 1), KxVec2(1, 1), KxVec2(1, 0)};
// Counter-clockwise; corner 3 at (1, 1) is the reflex one.
const std::vector<KxVec2> ell = {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(1, 1), KxVec2(1, 2), KxVec2(0, 2)};

std::vector<KxVec2> Pentagram(void)
{
    std::vector<KxVec2> p;
    for (int k = 0; k < 5; k++) {
        // Stepping by two visits the points of a regular pentagon in the order 0, 2, 4, 1, 3. Each
        // turn is 144 degrees to the left, 720 in all, so the outline goes round twice.
        const double a = 2.0 * M_PI * (2 * k % 5) / 5.0;
        p.push_back(KxVec2(cos(a), sin(a)));
    }
    return p;
}

std::vector<KxVec3> LiftTilted(const std::vector<KxVec2> &p)
{
    // Into the plane z = 1, tilted about the x axis so that no coordinate plane holds it.
    std::vector<KxVec3> q;
    for (const KxVec2 &v : p) {
        // This is a rotation by 0.3 and a shift, so angles and lengths stay. The plane's normal
        // becomes (0, -sin 0.3, cos 0.3), which the self-intersection test passes in.
        q.push_back(KxVec3(v.x, v.y * cos(0.3), 1.0 + v.y * sin(0.3)));
    }
    return q;
}

TEST(PolygonShape, Convexity)
{
    const struct {
        const char *name;
        std::vector<KxVec2> p;
        // The first answer looks only at the direction of the turns, the second also demands an
        // outline that does not cross itself. Only the pentagram separates them: all its turns go
        // left, yet its edges cross.
        KXBOOL byAngle, strict;
    } cases[] = {
        {"square", unitSquare, KXTRUE, KXTRUE},
        {"square with repeated first and last points", {KxVec2(0, 0), KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1), KxVec2(0, 1)}, KXTRUE, KXTRUE},
        {"square closed by its first point", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1), KxVec2(0, 0)}, KXTRUE, KXTRUE},
        {"L shape", ell, KXFALSE, KXFALSE},
        {"triangle", {KxVec2(0, 0), KxVec2(5, 0), KxVec2(1, 1)}, KXTRUE, KXTRUE},
        {"all in a line", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(3, 0)}, KXTRUE, KXTRUE},
        {"pentagram turns one way only", Pentagram(), KXTRUE, KXFALSE},
        {"arrow head", {KxVec2(0, 0), KxVec2(2, 1), KxVec2(0, 2), KxVec2(1, 1)}, KXFALSE, KXFALSE},
    };
    // Repeated points make edges of length zero, which must not count as a turn. Points all in a
    // line never turn the wrong way and therefore pass as convex.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long n = (long)c.p.size();
        EXPECT_EQ(c.byAngle, KxCheckConvexByAngle2(n, c.p.data()));
        EXPECT_EQ(c.byAngle, KxCheckConvexByAngle2(KxConstArrayMask<KxVec2>(n, c.p.data())));
        // With the last argument KXFALSE the check must agree with the test by angle alone.
        EXPECT_EQ(c.byAngle, KxCheckConvex2(n, c.p.data(), KXFALSE));
        EXPECT_EQ(c.strict, KxCheckConvex2(n, c.p.data(), KXTRUE));
        const std::vector<KxVec3> q = LiftTilted(c.p);
        EXPECT_EQ(c.byAngle, KxCheckConvexByAngle3(n, q.data()));
        EXPECT_EQ(c.byAngle, KxCheckConvexByAngle3(KxConstArrayMask<KxVec3>(n, q.data())));
        EXPECT_EQ(c.strict, KxCheckConvex3(n, q.data(), KXTRUE));
        EXPECT_EQ(c.strict, KxCheckConvex3(KxConstArrayMask<KxVec3>(n, q.data()), KXTRUE));
    }
}

TEST(PolygonShape, Diagonals)
{
    const struct {
        const char *name;
        int i, j;
        KXBOOL expected;
    } cases[] = {
        {"inner diagonal", 0, 3, KXTRUE},
        {"inner diagonal reversed", 3, 0, KXTRUE},
        {"diagonal leaving the polygon", 2, 4, KXFALSE},
        {"neighbours", 1, 2, KXFALSE},
        {"last and first are neighbours", 5, 0, KXFALSE},
        {"the same corner", 2, 2, KXFALSE},
        {"index beyond the polygon", 0, 6, KXFALSE},
        {"negative index", -1, 3, KXFALSE},
        {"diagonal across the wide arm", 0, 2, KXTRUE},
    };
    const std::vector<KxVec3> lifted = LiftTilted(ell);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Corners 2 and 4 lie at (2,1) and (1,2); their midpoint (1.5, 1.5) is in the notch of the
        // L, so that diagonal is refused. An index outside the polygon is refused as well, not
        // wrapped around.
        EXPECT_EQ(c.expected, KxCheckSeparatability2((long)ell.size(), ell.data(), c.i, c.j));
        EXPECT_EQ(c.expected, KxCheckSeparatability3((long)lifted.size(), lifted.data(), c.i, c.j));
    }
    // The same pair 0 and 2 is accepted on the full L, but with only three points these corners
    // are neighbours and there is nothing to split.
    EXPECT_EQ(KXFALSE, KxCheckSeparatability2(3, ell.data(), 0, 2));
}

TEST(PolygonShape, Corners)
{
    std::vector<KxVec2> withStraight = ell;
    // The point (1, 0) lies midway on the first edge, so corner 1 becomes straight and is neither
    // convex nor reflex.
    withStraight.insert(withStraight.begin() + 1, KxVec2(1, 0));
    const struct {
        const char *name;
        // The table holds addresses of the outlines, so withStraight must be complete before the
        // table is used and must not be changed while it is.
        const std::vector<KxVec2> *p;
        long corner;
        KXBOOL expected;
    } cases[] = {
        {"convex corner", &ell, 0, KXTRUE},
        {"convex corner 2", &ell, 2, KXTRUE},
        {"reflex corner", &ell, 3, KXFALSE},
        {"last corner", &ell, 5, KXTRUE},
        {"straight corner", &withStraight, 1, KXUNDECIDED},
        {"corner outside the polygon", &ell, 9, KXUNDECIDED},
        {"clockwise square", &clockwiseSquare, 1, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Convex is meant relative to the polygon's own winding, so the clockwise square still has
        // convex corners. Corner 9 is undecided; wrapped to 9 % 6 = 3 it would have been reported
        // as reflex.
        EXPECT_EQ(c.expected, KxIsConvexCorner2((long)c.p->size(), c.p->data(), c.corner));
        const std::vector<KxVec3> q = LiftTilted(*c.p);
        EXPECT_EQ(c.expected, KxIsConvexCorner3((long)q.size(), q.data(), c.corner));
    }
    // Points in one line span no plane, so there is no normal to judge the turn against.
    const KxVec3 line[3] = {KxVec3(0, 0, 0), KxVec3(1, 1, 1), KxVec3(2, 2, 2)};
    EXPECT_EQ(KXUNDECIDED, KxIsConvexCorner3(3, line, 1));
    EXPECT_EQ(KXUNDECIDED, KxIsConvexCorner2(0, nullptr, 0));
}

TEST(PolygonShape, Orientation)
{
    // KXFALSE stands for counter-clockwise and KXTRUE for clockwise. Three equal points have no
    // winding and stay undecided.
    EXPECT_EQ(KXFALSE, KxCheckFlipDirection2(4, unitSquare.data()));
    EXPECT_EQ(KXTRUE, KxCheckFlipDirection2(4, clockwiseSquare.data()));
    EXPECT_EQ(KXFALSE, KxCheckFlipDirection2((long)ell.size(), ell.data()));
    const KxVec2 point[3] = {KxVec2(1, 1), KxVec2(1, 1), KxVec2(1, 1)};
    EXPECT_EQ(KXUNDECIDED, KxCheckFlipDirection2(3, point));

    // The space version also reads this global. The checks up to the restore at the end are EXPECT
    // ones, which do not leave the function on failure, so the old value is put back even then.
    const int savedModel = KxCoordSysModel;
    const KxVec3 flat[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0)};
    const struct {
        int model;
        KxVec3 nom;
        KXBOOL expected;
    } cases[] = {
        {0, KxVec3(0, 0, 1), KXFALSE},  {0, KxVec3(0, 0, -3), KXTRUE}, {1, KxVec3(0, 0, 1), KXTRUE},
        {1, KxVec3(0, 0, -1), KXFALSE}, {5, KxVec3(0, 0, 1), KXTRUE},  {0, KxVec3(0, 0, 0), KXUNDECIDED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " normal z " << c.nom.z);
        KxCoordSysModel = c.model;
        // Model 1 gives the reverse of model 0 for the same outline and normal, and model 5 goes
        // with model 1 in the case tried. The length of the normal does not matter, as -3 shows,
        // but a zero normal leaves the question undecided.
        EXPECT_EQ(c.expected, KxCheckFlipDirection3(4, flat, c.nom));
    }
    KxCoordSysModel = 0;
    EXPECT_EQ(KXUNDECIDED, KxCheckFlipDirection3(2, flat, KxVec3(0, 0, 1)));
    // The same square standing in the plane x = 0, seen along +x.
    const KxVec3 wall[4] = {KxVec3(0, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 1, 1), KxVec3(0, 0, 1)};
    EXPECT_EQ(KXFALSE, KxCheckFlipDirection3(4, wall, KxVec3(1, 0, 0)));
    EXPECT_EQ(KXTRUE, KxCheckFlipDirection3(4, wall, KxVec3(-1, 0, 0)));
    KxCoordSysModel = savedModel;
}

TEST(PolygonShape, SelfIntersection)
{
    const struct {
        const char *name;
        std::vector<KxVec2> p;
        KXBOOL expected;
    } cases[] = {
        {"bow tie", {KxVec2(0, 0), KxVec2(1, 1), KxVec2(1, 0), KxVec2(0, 1)}, KXTRUE},
        {"square", unitSquare, KXFALSE},
        {"L shape", ell, KXFALSE},
        {"pentagram", Pentagram(), KXTRUE},
        {"all edges on one line", {KxVec2(0, 0), KxVec2(2, 0), KxVec2(3, 0), KxVec2(1, 0)}, KXFALSE},
        {"a corner touching another edge", {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 2), KxVec2(2, 0), KxVec2(0, 2)}, KXTRUE},
        {"no point", {}, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long n = (long)c.p.size();
        // A corner resting on a distant edge counts as an intersection: (2, 0) lies on the edge
        // from (0, 0) to (4, 0). Edges that overlap along one common line do not.
        EXPECT_EQ(c.expected, KxCheckPolygonSelfIntersection(n, c.p.data()));
        EXPECT_EQ(c.expected, KxCheckPolygonSelfIntersection(KxConstArrayMask<KxVec2>(n, c.p.data())));
        const std::vector<KxVec3> q = LiftTilted(c.p);
        const KxVec3 nom(0, -sin(0.3), cos(0.3));
        EXPECT_EQ(c.expected, KxCheckPolygonSelfIntersection(n, q.data(), nom));
        EXPECT_EQ(c.expected, KxCheckPolygonSelfIntersection(KxConstArrayMask<KxVec3>(n, q.data()), nom));
        // The calls without a normal have to find the plane themselves. The bow tie makes this
        // hard: its two halves have opposite signs and its signed area is 0, so a normal summed
        // around the whole outline would vanish.
        if (n >= 4 && c.expected == KXTRUE) {
            EXPECT_EQ(KXTRUE, KxCheckPolygonSelfIntersection(n, q.data()));
            EXPECT_EQ(KXTRUE, KxCheckPolygonSelfIntersection(KxConstArrayMask<KxVec3>(n, q.data())));
        }
    }
    // The line doubles back on itself, but no plane can be found, and the answer must be KXFALSE.
    const KxVec3 line[4] = {KxVec3(0, 0, 0), KxVec3(2, 2, 2), KxVec3(1, 1, 1), KxVec3(3, 3, 3)};
    EXPECT_EQ(KXFALSE, KxCheckPolygonSelfIntersection(4, line));
}

TEST(PolygonShape, PointingInside)
{
    const struct {
        const char *name;
        const std::vector<KxVec2> *p;
        long i;
        KxVec2 v;
        // From a corner both adjoining edges limit the inside, from an edge only that edge does.
        // At corner 0 of the square (0, 2) runs along the last edge, so it is undecided from the
        // corner but inside from the bottom edge.
        KXBOOL fromCorner, fromEdge;
    } cases[] = {
        {"diagonal into the square", &unitSquare, 0, KxVec2(1, 1), KXTRUE, KXTRUE},
        {"diagonal out of the square", &unitSquare, 0, KxVec2(-1, -1), KXFALSE, KXFALSE},
        {"along the first edge", &unitSquare, 0, KxVec2(3, 0), KXUNDECIDED, KXUNDECIDED},
        {"straight up from the bottom", &unitSquare, 0, KxVec2(0, 2), KXUNDECIDED, KXTRUE},
        {"down from the bottom", &unitSquare, 0, KxVec2(0, -1), KXFALSE, KXFALSE},
        {"into the L at its reflex corner", &ell, 3, KxVec2(-1, -1), KXTRUE, KXTRUE},
        {"out of the L at its reflex corner", &ell, 3, KxVec2(1, 1), KXFALSE, KXFALSE},
        {"index taken around", &unitSquare, 4, KxVec2(1, 1), KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The index is taken modulo the count, so 4 on the square means corner 0. The length of
        // the vector has no effect: (3, 0) still runs along the first edge.
        EXPECT_EQ(c.fromCorner, KxVectorPointingInside((long)c.p->size(), c.p->data(), c.i, c.v));
        EXPECT_EQ(c.fromEdge, KxVectorPointingInsideFromEdge((long)c.p->size(), c.p->data(), c.i, c.v));
    }
    const KxVec2 one[1] = {KxVec2(0, 0)};
    // One point has no edges, so no inside exists to point to.
    EXPECT_EQ(KXUNDECIDED, KxVectorPointingInside(1, one, 0, KxVec2(1, 0)));
    EXPECT_EQ(KXUNDECIDED, KxVectorPointingInsideFromEdge(0, one, 0, KxVec2(1, 0)));
}

TEST(PolygonShape, InsidePoint)
{
    KxVec2 in;
    ASSERT_EQ(KXOK, KxGetArbitraryInsidePointOfPolygon2(in, 4, unitSquare.data(), KXTRUE));
    EXPECT_DOUBLE_EQ(0.5, in.x);
    EXPECT_DOUBLE_EQ(0.5, in.y);
    ASSERT_EQ(KXOK, KxGetArbitraryInsidePointOfPolygon2(in, (long)ell.size(), ell.data(), KXFALSE));
    // (1, 0.5) is the midpoint between corners 0 at (0, 0) and 2 at (2, 1), a diagonal that stays
    // within the L. Another choice of diagonal would be just as valid a point but would break
    // these exact values.
    EXPECT_DOUBLE_EQ(1.0, in.x);
    EXPECT_DOUBLE_EQ(0.5, in.y);

    const std::vector<KxVec3> lifted = LiftTilted(ell);
    KxVec3 in3;
    ASSERT_EQ(KXOK, KxGetArbitraryInsidePointOfPolygon3(in3, (long)lifted.size(), lifted.data(), KXFALSE));
    EXPECT_NEAR(1.0, in3.x, 1e-12);
    // The midpoint is taken in space, so y is the mean of the lifted corners 0 and 2 and not the
    // plane value 0.5.
    EXPECT_NEAR((lifted[0].y + lifted[2].y) / 2.0, in3.y, 1e-12);

    // Every inside point found for a set of outlines lies strictly inside.
    const std::vector<KxVec2> outlines[] = {
        ell,
        {KxVec2(0, 0), KxVec2(3, 0), KxVec2(3, 3), KxVec2(2, 3), KxVec2(2, 1), KxVec2(1, 1), KxVec2(1, 3), KxVec2(0, 3)},
        {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(3.9, 0.1), KxVec2(0, 4)},
    };
    // In the last two outlines the middle of corners 0 and 2 will not do. In the U it is (1.5,
    // 1.5), in the gap between the arms. In the last one it is (2, 2), exactly on the edge from
    // (3.9, 0.1) to (0, 4), where x + y = 4.
    for (const std::vector<KxVec2> &p : outlines) {
        KxVec2 inside;
        ASSERT_EQ(KXOK, KxGetArbitraryInsidePointOfPolygon2(inside, (long)p.size(), p.data(), KXTRUE));
        // A separate inside test judges the point, so any point strictly inside passes and a point
        // on the border fails.
        EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon2(inside, (long)p.size(), p.data())) << inside.x << " " << inside.y;
    }
    EXPECT_EQ(KXERR, KxGetArbitraryInsidePointOfPolygon2(in, 0, nullptr, KXFALSE));
}

}  // namespace
