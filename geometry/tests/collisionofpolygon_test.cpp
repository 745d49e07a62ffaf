/*
 * Checks KxCollisionOfPolygon against small polygons whose answers can be worked out by hand. A
 * test sets one or both polygons and asks its question; several then precompute the projection and
 * ask again, since that must not change the answer. The object hands back the very vertex pointers
 * it was given, so the arrays must outlive its use of them. The constants below are shared, and
 * moving a corner shifts the results expected in several tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/tests/polygontestutil.h"

namespace {

const KxVec3 square[4] = {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(0, 2, 0)};
// Overlaps square in x and y between 1 and 2, so only the distance between the parallel planes
// keeps the two apart.
const KxVec3 raisedSquare[4] = {KxVec3(1, 1, 1), KxVec3(3, 1, 1), KxVec3(3, 3, 1), KxVec3(1, 3, 1)};
const KxVec3 shiftedSquare[4] = {KxVec3(1, 1, 0), KxVec3(3, 1, 0), KxVec3(3, 3, 0), KxVec3(1, 3, 0)};
// A triangle in the plane y = 1 whose first edge pierces the square at (1, 1, 0).
const KxVec3 piercing[3] = {KxVec3(1, 1, -1), KxVec3(1, 1, 1), KxVec3(3, 1, 0)};
// A triangle standing on the square with one corner only.
const KxVec3 standing[3] = {KxVec3(1, 1, 0), KxVec3(1, 3, 2), KxVec3(3, 1, 2)};

TEST(CollisionOfPolygon, StartsEmpty)
{
    const KxCollisionOfPolygon coll;
    // Asking through the base pointer shows that the call is dispatched to the derived class.
    const KxWizard *wizard = &coll;
    EXPECT_STREQ("KxCollisionOfPolygon", wizard->WhatItIs());
    EXPECT_EQ(0, coll.GetNumVertexOfPolygon1());
    EXPECT_EQ(nullptr, coll.GetVertexListOfPolygon2());
}

TEST(CollisionOfPolygon, PairsOfPolygons)
{
    // The crossing triangle has corners on both sides of the square's plane, at z = -1 and z = 1.
    // The standing one has z = 0, 2 and 2, so it stays on one side and merely touches. Coplanar
    // overlap counts as touching too. The piercing pair appears in both orders because the answer
    // must not depend on which polygon is number 1.
    const struct {
        const char *name;
        long n1;
        const KxVec3 *p1;
        long n2;
        const KxVec3 *p2;
        KXBOOL collision, samePlane;
        KXLINEPENETRATION penetration;
    } cases[] = {
        {"parallel planes", 4, square, 4, raisedSquare, KXFALSE, KXFALSE, KXAPART},
        {"coplanar and overlapping", 4, square, 4, shiftedSquare, KXTRUE, KXTRUE, KXTOUCHING},
        {"an edge pierces the square", 3, piercing, 4, square, KXTRUE, KXFALSE, KXCROSSING},
        {"the square pierced by an edge", 4, square, 3, piercing, KXTRUE, KXFALSE, KXCROSSING},
        {"a corner stands on the square", 3, standing, 4, square, KXTRUE, KXFALSE, KXTOUCHING},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(c.n1, c.p1);
        coll.SetPolygon2(c.n2, c.p2);
        EXPECT_EQ(c.collision, coll.CheckCollision());
        EXPECT_EQ(c.samePlane, coll.CheckOnTheSamePlane());
        KXLINEPENETRATION pen;
        ASSERT_EQ(KXOK, coll.CheckPenetration(pen));
        EXPECT_EQ(c.penetration, pen);
        EXPECT_EQ(c.n1, coll.GetNumVertexOfPolygon1());
        EXPECT_EQ(c.p2, coll.GetVertexListOfPolygon2());
        // The same answers with the inside tests in the polygons' planes.
        ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon1());
        ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon2());
        EXPECT_EQ(c.collision, coll.CheckCollision());
    }
}

TEST(CollisionOfPolygon, ContactPoints)
{
    KxCollisionOfPolygon coll;
    KxVec3 contact(9, 9, 9);
    coll.SetPolygon1(3, piercing);
    coll.SetPolygon2(4, square);
    ASSERT_EQ(KXTRUE, coll.CheckCollision(contact));
    ExpectNear(KxVec3(1, 1, 0), contact);

    coll.SetPolygon1(3, standing);
    ASSERT_EQ(KXTRUE, coll.CheckCollision(contact));
    ExpectNear(KxVec3(1, 1, 0), contact);

    // Reset first, to show that a check without a collision leaves contact as it was.
    contact = KxVec3(9, 9, 9);
    coll.SetPolygon1(4, raisedSquare);
    EXPECT_EQ(KXFALSE, coll.CheckCollision(contact));
    ExpectNear(KxVec3(9, 9, 9), contact);
}

TEST(CollisionOfPolygon, EdgeOnTheOtherPlane)
{
    // The first edge lies in z = 0 but starts at x = 5, outside the square: the question concerns
    // the plane, not the area.
    const KxVec3 leaning[3] = {KxVec3(5, 5, 0), KxVec3(6, 5, 0), KxVec3(5, 5, 1)};
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(4, square);
    coll.SetPolygon2(3, leaning);
    EXPECT_EQ(KXTRUE, coll.OneEdgeLiesOnTheOtherPlane());
    // This triangle has one corner in z = 0. Its own plane is x + y - z = 2, which holds the
    // square's corners (2, 0, 0) and (0, 2, 0), but those are opposite corners and form no edge.
    coll.SetPolygon2(3, standing);
    EXPECT_EQ(KXFALSE, coll.OneEdgeLiesOnTheOtherPlane());
    coll.SetPolygon1(3, leaning);
    coll.SetPolygon2(4, square);
    EXPECT_EQ(KXTRUE, coll.OneEdgeLiesOnTheOtherPlane());
}

TEST(CollisionOfPolygon, Segments)
{
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(4, square);
    // The first segment meets the square at (1, 1, 0). A hit on the border counts, while a segment
    // with just an end on the plane does not, even when that end is the middle of the square.
    const struct {
        const char *name;
        KxVec3 a, b;
        KXBOOL expected;
    } cases[] = {
        {"through the inside", KxVec3(0.5, 1.5, -1), KxVec3(1.5, 0.5, 1), KXTRUE}, {"through the border", KxVec3(2, 1, -1), KxVec3(2, 1, 1), KXTRUE},
        {"beside the square", KxVec3(3, 1, -1), KxVec3(3, 1, 1), KXFALSE},         {"ending on the plane", KxVec3(1, 1, 0), KxVec3(1, 1, 1), KXFALSE},
        {"above the square", KxVec3(1, 1, 1), KxVec3(1, 1, 2), KXFALSE},
    };
    // The second pass keeps the same object and adds the projection, so both ways of testing face
    // the same segments.
    for (int precomputed = 0; precomputed < 2; precomputed++) {
        if (precomputed == 1) {
            ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon1());
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (precomputed ? ", precomputed" : ""));
            KxVec3 crs;
            EXPECT_EQ(c.expected, coll.CheckIntersectionBetweenPolygon1AndLineSegment(crs, c.a, c.b));
            EXPECT_EQ(c.expected, coll.CheckIntersectionBetweenPolygon1AndLineSegment(c.a, c.b));
            if (c.expected == KXTRUE) {
                EXPECT_NEAR(0.0, crs.z, 1e-12);
            }
        }
    }
}

TEST(CollisionOfPolygon, Blocks)
{
    // Lies in the plane z = x. The block from (1.5, 0, 0) to (2, 2, 0.5) has z of at most 0.5
    // where x is at least 1.5, so it misses the polygon although it lies within the polygon's
    // bounding box.
    const KxVec3 sloped[4] = {KxVec3(0, 0, 0), KxVec3(2, 0, 2), KxVec3(2, 2, 2), KxVec3(0, 2, 0)};
    // Enters the unit block through x = 0 and leaves through x = 1. Its corners are outside and no
    // block edge meets it, so only its long edges crossing the faces give the contact away.
    const KxVec3 strip[4] = {KxVec3(-1, 0.4, 0.5), KxVec3(2, 0.4, 0.5), KxVec3(2, 0.6, 0.5), KxVec3(-1, 0.6, 0.5)};
    const struct {
        const char *name;
        const KxVec3 *polygon;
        KxVec3 c1, c2;
        KXBOOL expected;
    } cases[] = {
        {"block holds the polygon", square, KxVec3(-1, -1, -1), KxVec3(3, 3, 1), KXTRUE},
        {"corners given the other way round", square, KxVec3(3, 3, 1), KxVec3(-1, -1, -1), KXTRUE},
        {"a block edge pierces the polygon", square, KxVec3(0.5, 0.5, -1), KxVec3(1.5, 1.5, 1), KXTRUE},
        {"a corner rests on the polygon", square, KxVec3(1, 1, 0), KxVec3(1.5, 1.5, 1), KXTRUE},
        {"a strip through two faces only", strip, KxVec3(0, 0, 0), KxVec3(1, 1, 1), KXTRUE},
        {"block wholly below the slope", sloped, KxVec3(1.5, 0, 0), KxVec3(2, 2, 0.5), KXFALSE},
        {"block beside the polygon", square, KxVec3(5, 5, -1), KxVec3(6, 6, 1), KXFALSE},
        {"block straddling the plane outside", square, KxVec3(2.5, 0, -1), KxVec3(3, 2, 1), KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(4, c.polygon);
        EXPECT_EQ(c.expected, coll.CheckIntersectionBetweenPolygon1AndBlock(c.c1, c.c2));
        ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon1());
        EXPECT_EQ(c.expected, coll.CheckIntersectionBetweenPolygon1AndBlock(c.c1, c.c2));
    }
}

TEST(CollisionOfPolygon, PrecomputeRefusesWhatItCannotProject)
{
    KxCollisionOfPolygon coll;
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, coll.PrecomputeProjectionOfPolygon1());
    EXPECT_EQ(KXERR, coll.PrecomputeProjectionOfPolygon2());
    std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("KxCollisionOfPolygon::PrecomputeProjectionOfPolygon1()\n  This function must be called after SetPolygon1()"));
    EXPECT_NE(std::string::npos, out.find("KxCollisionOfPolygon::PrecomputeProjectionOfPolygon2()\n  This function must be called after SetPolygon2()"));

    const KxVec3 line[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0)};
    coll.SetPolygon1(3, line);
    // The square has a usable normal of its own, but a zero normal passed in is kept and makes the
    // projection fail.
    coll.SetPolygon2(4, square, KxVec3(0, 0, 0));
    EXPECT_EQ(KXERR, coll.PrecomputeProjectionOfPolygon1());
    EXPECT_EQ(KXERR, coll.PrecomputeProjectionOfPolygon2());
    out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("  Normal of polygon1 is not set."));
    EXPECT_NE(std::string::npos, out.find("  Normal of polygon2 is not set."));

    // A count below one changes nothing.
    coll.SetPolygon1(0, square);
    EXPECT_EQ(3, coll.GetNumVertexOfPolygon1());
    EXPECT_EQ(line, coll.GetVertexListOfPolygon1());
}

TEST(CollisionOfPolygon, InsideTestsInThePlane)
{
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(4, square, KxVec3(0, 0, 5));
    ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon1());
    // The point is 5 above the square, yet inside: the projection along the normal drops the
    // height. The normal passed in need not have unit length.
    EXPECT_EQ(KXINSIDE, coll.CheckInsideOfPolygon1(KxVec3(1, 1, 5)));
    EXPECT_EQ(KXBOUNDARY, coll.CheckInsideOfPolygon1(KxVec3(2, 1, -3)));
    EXPECT_EQ(KXOUTSIDE, coll.CheckInsideOfPolygon1(KxVec3(2.5, 1, 5)));

    // Setting the polygon anew drops the projection of the old one.
    coll.SetPolygon1(4, shiftedSquare, KxVec3(0, 0, 1));
    // Both points would get the opposite answer from the old square, which reaches from 0 to 2, so
    // a projection left over would be noticed.
    EXPECT_EQ(KXINSIDE, coll.CheckInsideOfPolygon1(KxVec3(2.5, 2.5, 0)));
    EXPECT_EQ(KXOUTSIDE, coll.CheckInsideOfPolygon1(KxVec3(0.5, 0.5, 0)));

    coll.SetPolygon2(4, raisedSquare);
    ASSERT_EQ(KXOK, coll.PrecomputeProjectionOfPolygon2());
    EXPECT_EQ(KXINSIDE, coll.CheckInsideOfPolygon2(KxVec3(2, 2, -7)));
    EXPECT_EQ(KXOUTSIDE, coll.CheckInsideOfPolygon2(KxVec3(0.5, 2, 1)));
}

}  // namespace
