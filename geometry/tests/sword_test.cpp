/*
 * Checks the polygon slicer KxSword: an outline goes in through SetInitialPolygon, Triangulate or
 * Convexnize cuts it, and the pieces are read back by index. Small figures are compared piece by
 * piece, including the order, while larger shapes are checked by count, area, orientation and
 * position. Identifiers and handles given with the corners must travel with them through the cuts.
 * A slicer can be reused, since each set-up replaces the previous pieces, even when it fails.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <limits>
#include <string>
#include <vector>

#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxsword.h"
#include "geometry/tests/polygontestutil.h"

namespace {

typedef KxSword::VertexHandle Handle;

// The pieces as lists of identifiers.
std::vector<std::vector<int>> PieceIds(const KxSword &sword)
{
    std::vector<std::vector<int>> pieces;
    for (int i = 0; i < sword.GetNumPolygon(); ++i) {
        const int *ids = sword.GetVertexIdList(i);
        // The identifier list is null when the outline was set without identifiers. Such a piece
        // becomes an empty list, so the number of entries still equals the number of pieces.
        pieces.push_back(ids != nullptr ? std::vector<int>(ids, ids + sword.GetNumVertexOfPolygon(i)) : std::vector<int>());
    }
    return pieces;
}

// Numbers corners 0 to n-1, so that an identifier in a piece is also the corner's position in the
// outline.
std::vector<int> Positions(int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        ids.push_back(i);
    }
    return ids;
}

// The pieces in want must match in order, and so must the corners within each piece, including the
// one it starts with.
struct FigureCase {
    const char *what;
    std::vector<KxVec2> outline;
    KXCONVEXNIZESTRATEGY strategy;
    std::vector<std::vector<int>> want;
};

TEST(SwordTriangulate, TheFiguresInTheirOrder)
{
    const FigureCase cases[] = {
        {"square, clearance", UnitSquare(), KXCONVEXNIZE_DEFAULT, {{0, 2, 3}, {0, 1, 2}}},
        {"square, max clearance", UnitSquare(), KXCONVEXNIZE_MAXCLEARANCE, {{0, 2, 3}, {0, 1, 2}}},
        {"square, first found", UnitSquare(), KXCONVEXNIZE_FIRSTFOUND, {{0, 2, 3}, {0, 1, 2}}},
        {"square, signed angle", UnitSquare(), KXCONVEXNIZE_SIGNEDANGLE, {{0, 1, 3}, {1, 2, 3}}},
        {"square, absolute angle", UnitSquare(), KXCONVEXNIZE_ABSANGLE, {{0, 1, 3}, {1, 2, 3}}},
        {"L, clearance", LShape(), KXCONVEXNIZE_DEFAULT, {{0, 1, 3}, {1, 2, 3}, {0, 3, 5}, {3, 4, 5}}},
        {"square, no strategy", UnitSquare(), (KXCONVEXNIZESTRATEGY)5, {{0, 1, 2, 3}}},
    };
    for (const FigureCase &c : cases) {
        KxSword sword;
        const std::vector<int> ids = Positions((int)c.outline.size());
        ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)c.outline.size(), c.outline.data(), ids.data())) << c.what;
        EXPECT_EQ(KXOK, sword.Triangulate(c.strategy)) << c.what;
        EXPECT_EQ(c.want, PieceIds(sword)) << c.what;
    }
}

TEST(SwordTriangulate, IdentifiersAndHandlesFollowTheirCorners)
{
    const std::vector<KxVec3> sq = Lift(UnitSquare(), 2.0);
    const int ids[4] = {10, 11, 12, 13};
    const Handle hds[4] = {Handle(100), Handle(101), Handle(102), Handle(103)};
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, sq.data(), ids, hds));
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    EXPECT_EQ((std::vector<std::vector<int>>{{10, 12, 13}, {10, 11, 12}}), PieceIds(sword));
    for (int i = 0; i < sword.GetNumPolygon(); ++i) {
        const Handle *h = sword.GetVtHdList(i);
        const int *id = sword.GetVertexIdList(i);
        const KxVec3 *p = sword.GetPolygon(i);
        ASSERT_NE(nullptr, h);
        for (int k = 0; k < 3; ++k) {
            // Taking 10 from an identifier gives the original position, and the handle must be 100
            // plus that position: identifier 12 is corner 2 with handle 102. This shows that
            // coordinates, identifiers and handles were moved together.
            EXPECT_EQ(100 + (id[k] - 10), h[k].value) << "piece " << i;
            EXPECT_TRUE(Near3(p[k], sq[id[k] - 10])) << "piece " << i;
        }
    }
}

TEST(SwordTriangulate, RepeatedCornerInSequenceIsDroppedOnce)
{
    // Corners 1 and 2 coincide: the first of them goes, the second keeps its identifier and handle.
    const std::vector<KxVec3> p = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0)};
    const int ids[5] = {10, 11, 12, 13, 14};
    const Handle hds[5] = {Handle(0), Handle(1), Handle(2), Handle(3), Handle(4)};
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(5, p.data(), ids, hds));
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    EXPECT_EQ((std::vector<std::vector<int>>{{10, 13, 14}, {10, 12, 13}}), PieceIds(sword));
    // Piece 1 is {10, 12, 13}. Its second corner must carry handle 2, that of the surviving
    // duplicate, and not handle 1 of the dropped corner.
    const Handle *h = sword.GetVtHdList(1);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(2, h[1].value);

    // The last point equal to the first: the last one goes.
    const std::vector<KxVec3> closed = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 0)};
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(5, closed.data(), ids));
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    EXPECT_EQ((std::vector<std::vector<int>>{{10, 12, 13}, {10, 11, 12}}), PieceIds(sword));

    // No strategy: only the repetition is split off.
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(5, p.data(), ids));
    // The repeated corner is removed even though no cutting takes place, which leaves one piece of
    // four corners.
    sword.Triangulate((KXCONVEXNIZESTRATEGY)5);
    EXPECT_EQ((std::vector<std::vector<int>>{{10, 12, 13, 14}}), PieceIds(sword));
}

TEST(SwordTriangulate, OutlinePassingTwiceThroughAPointIsSplitThere)
{
    // Two unit squares meeting at the corner (1, 1), drawn as one outline.
    const std::vector<KxVec2> eight = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(2, 1), KxVec2(2, 2), KxVec2(1, 2), KxVec2(1, 1), KxVec2(0, 1)};
    const std::vector<int> ids = Positions(8);
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(8, eight.data(), ids.data()));
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    // Corners 2 and 6 coincide, so the outline falls apart into two squares of two triangles each.
    // That makes 4 pieces, where a simple outline of eight corners would give 8 - 2 = 6.
    ASSERT_EQ(4, sword.GetNumPolygon());
    double area = 0.0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(3, sword.GetNumVertexOfPolygon(i));
        area += KxGetPolygonArea(3, sword.GetPolygon(i));
    }
    EXPECT_NEAR(2.0, area, 1e-12);
}

TEST(SwordConvexnize, ConvexPiecesOfConcavePolygonsAndConvexOnesLeftAlone)
{
    KxSword sword;
    const std::vector<KxVec2> sq = UnitSquare();
    const std::vector<int> ids = Positions(8);
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, sq.data(), ids.data()));
    // The address of the points is kept, not a copy, so the comparison below shows that a convex
    // polygon is neither cut nor rebuilt.
    const KxVec3 *before = sword.GetPolygon(0);
    EXPECT_EQ(KXOK, sword.Convexnize(KXCONVEXNIZE_DEFAULT));
    EXPECT_EQ(before, sword.GetPolygon(0)) << "the very same piece";
    EXPECT_EQ(1, sword.GetNumPolygon());

    const KxVec2 tri[3] = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(0, 1)};
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(3, tri, ids.data()));
    before = sword.GetPolygon(0);
    // A triangle is already the smallest possible piece, so Triangulate leaves it in place too.
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    EXPECT_EQ(before, sword.GetPolygon(0));

    // The L splits along its inner diagonal into two convex quadrilaterals.
    const std::vector<KxVec2> l = LShape();
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(6, l.data(), ids.data()));
    sword.Convexnize(KXCONVEXNIZE_DEFAULT);
    // Corner 3 is the concave one. A single cut from it to corner 0 removes the concavity, so two
    // pieces are enough where a triangulation needs four.
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 3, 4, 5}, {0, 1, 2, 3}}), PieceIds(sword));

    const std::vector<KxVec2> u = UShape();
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(8, u.data(), ids.data()));
    sword.Convexnize(KXCONVEXNIZE_DEFAULT);
    double area = 0.0;
    for (int i = 0; i < sword.GetNumPolygon(); ++i) {
        // Cuts only join existing corners, so no piece of this outline can have more than its
        // eight corners.
        KxVec2 piece[8];
        ASSERT_EQ(KXOK, sword.GetVertexListOfPolygon(piece, 8, i));
        // KxGetPolygonArea2 is negative for this winding, hence the minus sign. Since the areas
        // are signed, a piece that came out with the opposite winding would lower the sum.
        area += -KxGetPolygonArea2(sword.GetNumVertexOfPolygon(i), piece);
        EXPECT_EQ(KXTRUE, KxCheckConvexByAngle2(sword.GetNumVertexOfPolygon(i), piece)) << i;
    }
    EXPECT_NEAR(7.0, area, 1e-12);
}

// Every piece is a triangle of the polygon's orientation whose centre lies inside the polygon.
void ExpectTriangulationCovers(const std::vector<KxVec2> &outline, const KxSword &sword, const char *what)
{
    const long n = (long)outline.size();
    // Cutting a simple polygon of n corners along its diagonals gives n - 2 triangles, whichever
    // diagonals are chosen.
    ASSERT_EQ(n - 2, sword.GetNumPolygon()) << what;
    // KxGetPolygonArea2 has the opposite sign to KxGetTriangleArea2 for the same winding. The
    // minus sign brings them into line, so that the product and the sum below can be compared
    // directly.
    const double polygonArea = -KxGetPolygonArea2(n, outline.data());
    double area = 0.0;
    for (int i = 0; i < sword.GetNumPolygon(); ++i) {
        ASSERT_EQ(3, sword.GetNumVertexOfPolygon(i)) << what;
        KxVec2 t[3];
        ASSERT_EQ(KXOK, sword.GetVertexListOfPolygon(t, 3, i));
        const double a = KxGetTriangleArea2(t[0], t[1], t[2]);
        EXPECT_GT(a * polygonArea, 0.0) << what << ": triangle " << i << " keeps the orientation";
        // The centre is used because it lies strictly inside the triangle, away from its edges. A
        // triangle laid across a notch of the outline can be caught here even if its orientation
        // is right.
        EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon2((t[0] + t[1] + t[2]) / 3.0, n, outline.data())) << what << ": triangle " << i;
        area += a;
    }
    // Together with the matching orientations, an equal signed sum means that missing areas cannot
    // go unnoticed. The tolerance scales with the polygon's size.
    EXPECT_NEAR(polygonArea, area, 1e-9 * fabs(polygonArea)) << what;
}

TEST(SwordTriangulate, ConvexConcaveLAndUShapesInBothWindingsAndInSpace)
{
    std::vector<KxVec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        hexagon.push_back(KxVec2(cos(i * M_PI / 3), sin(i * M_PI / 3)));
    }
    const std::vector<KxVec2> arrow = {KxVec2(0, 0), KxVec2(4, 2), KxVec2(0, 4), KxVec2(1, 2)};
    const std::vector<KxVec2> comb = {KxVec2(0, 0), KxVec2(5, 0), KxVec2(5, 3), KxVec2(4, 3), KxVec2(4, 1), KxVec2(3, 1),
                                      KxVec2(3, 3), KxVec2(2, 3), KxVec2(2, 1), KxVec2(1, 1), KxVec2(1, 3), KxVec2(0, 3)};
    const struct {
        const char *what;
        std::vector<KxVec2> outline;
    } shapes[] = {
        {"hexagon", hexagon}, {"arrow", arrow}, {"L", LShape()}, {"U", UShape()}, {"comb", comb},
    };
    const KXCONVEXNIZESTRATEGY strategies[] = {KXCONVEXNIZE_DEFAULT, KXCONVEXNIZE_SIGNEDANGLE, KXCONVEXNIZE_ABSANGLE, KXCONVEXNIZE_FIRSTFOUND};
    for (const auto &s : shapes) {
        // Reading the corners backwards gives the same shape with the opposite winding, and the
        // triangles must then turn the other way as well.
        const std::vector<KxVec2> cw(s.outline.rbegin(), s.outline.rend());
        for (const std::vector<KxVec2> *outline : {&s.outline, &cw}) {
            for (KXCONVEXNIZESTRATEGY strategy : strategies) {
                KxSword sword;
                ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)outline->size(), outline->data(), nullptr));
                sword.Triangulate(strategy);
                ExpectTriangulationCovers(*outline, sword, (std::string(s.what) + " strategy " + std::to_string(strategy)).c_str());
            }
        }
        // The same outline in a tilted plane triangulates alike: same corners, areas in space.
        const double c = cos(0.9), sn = sin(0.9);
        std::vector<KxVec3> tilted;
        for (const KxVec2 &v : s.outline) {
            tilted.push_back(KxVec3(v.x, v.y * c, v.y * sn) + KxVec3(1, 2, 3));
        }
        KxSword flat, space;
        flat.SetInitialPolygon((long)s.outline.size(), s.outline.data(), nullptr);
        ASSERT_EQ(KXOK, space.SetInitialPolygon((long)tilted.size(), tilted.data()));
        flat.Triangulate(KXCONVEXNIZE_DEFAULT);
        space.Triangulate(KXCONVEXNIZE_DEFAULT);
        ASSERT_EQ(flat.GetNumPolygon(), space.GetNumPolygon()) << s.what;
        double area = 0.0;
        for (int i = 0; i < space.GetNumPolygon(); ++i) {
            area += KxGetPolygonArea(3, space.GetPolygon(i));
        }
        // The area in space is taken as positive whatever the winding, while the flat one is
        // signed, hence fabs.
        EXPECT_NEAR(fabs(KxGetPolygonArea2((long)s.outline.size(), s.outline.data())), area, 1e-9) << s.what;
    }
}

TEST(SwordSetUp, FailureEmptiesAndQueriesOutOfRangeAnswerNothing)
{
    KxSword sword;
    EXPECT_STREQ("KxSword", sword.WhatItIs());
    EXPECT_EQ(0, sword.GetNumPolygon());
    const std::vector<KxVec2> sq = UnitSquare();
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, sq.data(), nullptr));
    ASSERT_EQ(1, sword.GetNumPolygon());
    EXPECT_EQ(nullptr, sword.GetVertexIdList(0)) << "no identifiers given";
    EXPECT_EQ(nullptr, sword.GetVtHdList(0));
    EXPECT_EQ(0, sword.GetNumNewVertex());
    EXPECT_EQ(nullptr, sword.GetNewVertexLog(0));

    KxVec2 out2[4];
    ASSERT_EQ(KXOK, sword.GetVertexListOfPolygon(out2, 4, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near2(out2[i], sq[i], 0.0)) << "the caller's own coordinates";
    }
    KxVec3 out3[4] = {KxVec3(9, 9, 9), KxVec3(9, 9, 9), KxVec3(9, 9, 9), KxVec3(9, 9, 9)};
    // The square has four corners but the buffer is said to hold three. The call fails, yet the
    // first three corners are written, and the fourth element keeps its 9s.
    EXPECT_EQ(KXERR, sword.GetVertexListOfPolygon(out3, 3, 0));
    EXPECT_TRUE(Near3(out3[2], KxVec3(1, 1, 0)));
    EXPECT_TRUE(Near3(out3[3], KxVec3(9, 9, 9))) << "nothing beyond the capacity";
    const KxVec3 *ptrs[4] = {nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(KXOK, sword.GetVertexListOfPolygon(ptrs, 4, 0));
    // This overload hands out pointers into the piece's own point array instead of copies, so they
    // must not be used after the slicer is set up again.
    EXPECT_EQ(sword.GetPolygon(0) + 3, ptrs[3]);
    EXPECT_EQ(KXOK, sword.GetVertexListOfPolygon(out3, 4, 7)) << "a missing piece has no corners";
    // Piece 7 does not exist, so the call succeeds without writing, and the first element still
    // holds the corner from the earlier call.
    EXPECT_TRUE(Near3(out3[0], KxVec3(0, 0, 0)));

    for (long idx : {-1L, 1L, 100L}) {
        EXPECT_EQ(0, sword.GetNumVertexOfPolygon(idx));
        EXPECT_EQ(nullptr, sword.GetPolygon(idx));
        EXPECT_EQ(nullptr, sword.GetVertexIdList(idx));
        EXPECT_EQ(nullptr, sword.GetVtHdList(idx));
        // The value 77 shows whether the output was touched: an index out of range must leave it
        // alone, while the existing piece 0 further down sets it to -1 although the answer is also
        // KXFALSE.
        int id = 77;
        EXPECT_EQ(KXFALSE, sword.IsFromOverlappingPolygon3(idx, id));
        EXPECT_EQ(77, id);
        EXPECT_EQ(KXFALSE, sword.IsFromOverlappingPolygon3(idx));
    }
    int id = 77;
    EXPECT_EQ(KXFALSE, sword.IsFromOverlappingPolygon3(0, id));
    EXPECT_EQ(-1, id);

    // Two corners make no polygon. The old pieces are discarded even though the set-up fails, so
    // the return value must be checked before pieces are read.
    EXPECT_EQ(KXERR, sword.SetInitialPolygon(2, sq.data(), nullptr));
    EXPECT_EQ(0, sword.GetNumPolygon()) << "the old piece is gone as well";
    // Cutting an empty slicer is a valid call that does nothing and reports success.
    EXPECT_EQ(KXOK, sword.Triangulate(KXCONVEXNIZE_DEFAULT));
    EXPECT_EQ(0, sword.GetNumPolygon());
}

TEST(SwordSetUp, PiecesInSpaceKeepTheirPointsAndPlanePoints)
{
    // A U in a tilted plane: every piece's 2D points are its 3D points in the polygon's plane.
    const double c = cos(0.5), s = sin(0.5);
    std::vector<KxVec3> tilted;
    for (const KxVec2 &v : UShape()) {
        tilted.push_back(KxVec3(v.x * c, v.y, v.x * s));
    }
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(8, tilted.data()));
    sword.Encache();
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    sword.Encache();
    // Eight corners give 8 - 2 = 6 triangles, the same number as for a flat outline.
    ASSERT_EQ(6, sword.GetNumPolygon());
    for (int i = 0; i < 6; ++i) {
        const KxVec3 *p = sword.GetPolygon(i);
        for (int k = 0; k < 3; ++k) {
            bool original = false;
            for (const KxVec3 &q : tilted) {
                // The distance must be exactly zero: pieces take over the given corners bit for
                // bit, without rounding from a change to plane coordinates and back.
                original = original || (q - p[k]).GetSquareLength() == 0.0;
            }
            EXPECT_TRUE(original) << "piece " << i << " corner " << k;
        }
    }
}

TEST(SwordTriangulate, DegenerateAndDamagedOutlinesEndWithPiecesOfAtLeastThreeCorners)
{
    // Ordered comparisons with a NaN are false, and a product of two coordinates near 1e300
    // overflows to infinity. Loops that wait for a comparison to come true could run on forever
    // with such input, so reaching the end is part of the check.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        std::vector<KxVec2> outline;
        int pieces;  // -1: any number
    } cases[] = {
        {"bow tie, no inside diagonal", {KxVec2(0, 0), KxVec2(1, 1), KxVec2(1, 0), KxVec2(0, 1)}, 1},
        {"collinear corners", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(2, 0), KxVec2(3, 0)}, 1},
        {"all corners at one place", {KxVec2(1, 1), KxVec2(1, 1), KxVec2(1, 1), KxVec2(1, 1)}, -1},
        {"a coordinate not a number", {KxVec2(0, 0), KxVec2(1, 0), KxVec2(nan, 1), KxVec2(0, 1), KxVec2(0.5, 0.5)}, -1},
        {"an infinite coordinate", {KxVec2(0, 0), KxVec2(inf, 0), KxVec2(1, 1), KxVec2(0, 1)}, -1},
        {"huge coordinates", {KxVec2(0, 0), KxVec2(1e300, 0), KxVec2(1e300, 1e300), KxVec2(5e299, 1e299), KxVec2(0, 1e300)}, -1},
    };
    for (const auto &c : cases) {
        KxSword sword;
        // Set-up may refuse a damaged outline. That is accepted as long as no piece is left
        // behind, and the piece count in the table is then not applied.
        if (sword.SetInitialPolygon((long)c.outline.size(), c.outline.data(), nullptr) != KXOK) {
            EXPECT_EQ(0, sword.GetNumPolygon()) << c.what;
            continue;
        }
        EXPECT_EQ(KXOK, sword.Triangulate(KXCONVEXNIZE_DEFAULT)) << c.what;
        // Works on the pieces that Triangulate has just left, not on the fresh outline, so a
        // second pass over finished pieces must succeed as well.
        EXPECT_EQ(KXOK, sword.Convexnize(KXCONVEXNIZE_SIGNEDANGLE)) << c.what;
        if (c.pieces >= 0) {
            EXPECT_EQ(c.pieces, sword.GetNumPolygon()) << c.what;
        }
        int corners = 0;
        for (int i = 0; i < sword.GetNumPolygon(); ++i) {
            EXPECT_GE(sword.GetNumVertexOfPolygon(i), 3) << c.what;
            corners += sword.GetNumVertexOfPolygon(i);
        }
        // A regular triangulation has 3 * (n - 2) corners in total, for example 9 for five
        // corners, against a limit of 15. Pieces that multiplied without end would exceed it.
        EXPECT_LE(corners, 3 * (int)c.outline.size()) << c.what;
    }
}

}  // namespace
