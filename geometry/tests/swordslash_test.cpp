/*
 * Checks how KxSword divides a flat polygon and keeps track of its vertices. A test loads one
 * outline with SetInitialPolygon, cuts it, and then reads back the pieces, their vertex
 * identifiers and the log of vertices made by the cuts. Later cuts work on the pieces left by
 * earlier ones, so the order of calls decides the piece indices and the negative identifiers -1,
 * -2 and so on. ExpectPieces and ExpectLog compare these results, and most tests start from the
 * same 2 by 2 square.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "base/kxplane.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxsword.h"

namespace {

const KxVec3 slashSquare[4] = {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(0, 2, 0)};
const int squareIds[4] = {1, 2, 3, 4};

struct SlashPiece {
    std::vector<KxVec3> points;
    std::vector<int> ids;  // empty when the piece has none
};

// Piece order, starting corner and direction all count: the same piece listed from another corner
// fails. The ASSERT lines keep the loops from reading past a shorter piece, but a failed ASSERT
// returns from this helper alone, so the calling test goes on.
void ExpectPieces(const KxSword &sword, const std::vector<SlashPiece> &expected)
{
    ASSERT_EQ((int)expected.size(), sword.GetNumPolygon());
    for (int k = 0; k < (int)expected.size(); k++) {
        SCOPED_TRACE(testing::Message() << "piece " << k);
        const SlashPiece &e = expected[k];
        ASSERT_EQ((int)e.points.size(), sword.GetNumVertexOfPolygon(k));
        const KxVec3 *p = sword.GetPolygon(k);
        for (size_t i = 0; i < e.points.size(); i++) {
            EXPECT_NEAR(e.points[i].x, p[i].x, 1e-12) << i;
            EXPECT_NEAR(e.points[i].y, p[i].y, 1e-12) << i;
            EXPECT_NEAR(e.points[i].z, p[i].z, 1e-12) << i;
        }
        const int *ids = sword.GetVertexIdList(k);
        // A piece expected without identifiers must give a null list, not an empty one. Otherwise
        // the loop runs over the expected identifiers, so a list shorter than points would leave
        // the remaining corners unchecked.
        if (e.ids.empty()) {
            EXPECT_EQ(nullptr, ids);
        } else {
            ASSERT_NE(nullptr, ids);
            for (size_t i = 0; i < e.ids.size(); i++) {
                EXPECT_EQ(e.ids[i], ids[i]) << i;
            }
        }
    }
}

// The edge's end identifiers are compared in order: an edge logged as 2, 1 does not match 1, 2.
// The position is compared by distance, which covers all three coordinates at once.
void ExpectLog(const KxSword &sword, int idx, int id1, int id2, int newId, const KxVec3 &pos)
{
    const KxSwordNewVertexLog *log = sword.GetNewVertexLog(idx);
    ASSERT_NE(nullptr, log);
    EXPECT_EQ(id1, log->edgeVertexId1);
    EXPECT_EQ(id2, log->edgeVertexId2);
    EXPECT_EQ(newId, log->newVertexId);
    EXPECT_NEAR(0.0, (log->position - pos).GetLength(), 1e-12);
}

// The first argument is a point on the plane and the second its normal; here both happen to be (1,
// 0, 0).
const KxPlane xIsOne(KxVec3(1, 0, 0), KxVec3(1, 0, 0));

TEST(SwordSlash, SquareCutInTwo)
{
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.Slash(xIsOne));
    // Walking the square from corner 1, the plane is met first on edge 1-2, which gives -1, and
    // then on edge 3-4, which gives -2. Piece 0 keeps the original first corner, and piece 1
    // starts at the new vertex -1. Both pieces keep the winding of the square.
    ExpectPieces(sword, {{{KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 2, 0), KxVec3(0, 2, 0)}, {1, -1, -2, 4}},
                         {{KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(1, 2, 0)}, {-1, 2, 3, -2}}});
    ASSERT_EQ(2, sword.GetNumNewVertex());
    ExpectLog(sword, 0, 1, 2, -1, KxVec3(1, 0, 0));
    ExpectLog(sword, 1, 3, 4, -2, KxVec3(1, 2, 0));
    // Two entries exist, so index 2 is one past the end and must give null.
    EXPECT_EQ(nullptr, sword.GetNewVertexLog(2));
}

TEST(SwordSlash, SquareCutByAVerticalLine)
{
    KxSword byLine, byPlane;
    ASSERT_EQ(KXOK, byLine.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, byPlane.SetInitialPolygon(4, slashSquare, squareIds));
    // A zero direction defines no line. The call must fail and leave the single piece whole,
    // because the same object is cut again below.
    EXPECT_EQ(KXERR, byLine.Slash(KxVec2(1, 0), KxVec2(0, 0)));
    EXPECT_EQ(1, byLine.GetNumPolygon());
    // The point lies outside the square and the direction has length 3. Neither matters, since the
    // line is still x = 1 and must cut as xIsOne does.
    ASSERT_EQ(KXOK, byLine.Slash(KxVec2(1, 5), KxVec2(0, 3)));
    ASSERT_EQ(KXOK, byPlane.Slash(xIsOne));
    ASSERT_EQ(byPlane.GetNumPolygon(), byLine.GetNumPolygon());
    for (int k = 0; k < byPlane.GetNumPolygon(); k++) {
        ASSERT_EQ(byPlane.GetNumVertexOfPolygon(k), byLine.GetNumVertexOfPolygon(k));
        for (int i = 0; i < byPlane.GetNumVertexOfPolygon(k); i++) {
            EXPECT_NEAR(0.0, (byPlane.GetPolygon(k)[i] - byLine.GetPolygon(k)[i]).GetLength(), 1e-12);
        }
    }
}

TEST(SwordSlash, CutsThatDivideNothing)
{
    // A cut that divides nothing still returns KXOK. The plane x = 0 runs through corners 1 and 4,
    // and x + y = 0 meets the square at corner 1 alone; a plane through existing corners must not
    // add vertices or log entries.
    const struct {
        const char *name;
        KxPlane pln;
        int nVertex;  // corners of the one piece afterwards
    } cases[] = {
        {"along an edge", KxPlane(KxVec3(0, 0, 0), KxVec3(1, 0, 0)), 4},
        {"touching one corner", KxPlane(KxVec3(0, 0, 0), KxVec3(1, 1, 0)), 4},
        {"missing the piece", KxPlane(KxVec3(5, 0, 0), KxVec3(1, 0, 0)), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxSword sword;
        ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
        ASSERT_EQ(KXOK, sword.Slash(c.pln));
        EXPECT_EQ(1, sword.GetNumPolygon());
        EXPECT_EQ(c.nVertex, sword.GetNumVertexOfPolygon(0));
        EXPECT_EQ(0, sword.GetNumNewVertex());
    }
}

TEST(SwordSlash, NeighboursShareTheNewVertex)
{
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.Slash(xIsOne));
    // This cut at y = 1 runs over both halves left by the first one, so its log entries start at
    // index 2.
    ASSERT_EQ(KXOK, sword.Slash(KxPlane(KxVec3(0, 1, 0), KxVec3(0, 1, 0))));
    ASSERT_EQ(4, sword.GetNumPolygon());
    // The right half is cut first and creates (2, 1) and (1, 1); the left one reuses (1, 1).
    ASSERT_EQ(5, sword.GetNumNewVertex());
    ExpectLog(sword, 2, 2, 3, -3, KxVec3(2, 1, 0));
    // The right piece reads -1, 2, 3, -2, so its closing edge runs from -2 to -1 and is logged in
    // that direction. The left piece holds the same edge as -1 to -2 and must still find -4
    // instead of making a sixth vertex.
    ExpectLog(sword, 3, -2, -1, -4, KxVec3(1, 1, 0));
    ExpectLog(sword, 4, 4, 1, -5, KxVec3(0, 1, 0));
    // The centre is a corner of all four quarters, so it must be found four times, under the same
    // identifier. A copy with its own identifier would break the link between neighbours.
    int atCentre = 0;
    for (int k = 0; k < 4; k++) {
        for (int i = 0; i < sword.GetNumVertexOfPolygon(k); i++) {
            if ((sword.GetPolygon(k)[i] - KxVec3(1, 1, 0)).GetLength() < 1e-12) {
                EXPECT_EQ(-4, sword.GetVertexIdList(k)[i]);
                atCentre++;
            }
        }
    }
    EXPECT_EQ(4, atCentre);
}

TEST(SwordSlash, DistantPolygonInsertsWithoutDividing)
{
    // This wall lies in the plane x = 1 but spans z from 10 to 12, far above the square. Its plane
    // still meets edges 1-2 and 3-4, so both vertices are inserted, yet the square stays one piece
    // of six corners.
    const KxVec3 far[4] = {KxVec3(1, 0, 10), KxVec3(1, 2, 10), KxVec3(1, 2, 12), KxVec3(1, 0, 12)};
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.Slash(4, far));
    ExpectPieces(sword, {{{KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(1, 2, 0), KxVec3(0, 2, 0)}, {1, -1, 2, 3, -2, 4}}});
    EXPECT_EQ(2, sword.GetNumNewVertex());

    // The same wall reaching down through the square divides it.
    const KxVec3 through[4] = {KxVec3(1, -1, -1), KxVec3(1, 3, -1), KxVec3(1, 3, 1), KxVec3(1, -1, 1)};
    KxSword cut;
    ASSERT_EQ(KXOK, cut.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, cut.Slash(4, through));
    EXPECT_EQ(2, cut.GetNumPolygon());

    // Two points make no polygon. The call fails and the two pieces from the cut before remain.
    const KxVec3 two[2] = {KxVec3(1, 0, 0), KxVec3(1, 1, 0)};
    EXPECT_EQ(KXERR, cut.Slash(2, two));
    EXPECT_EQ(2, cut.GetNumPolygon());
}

TEST(SwordSlash, UShapeCutAcrossBothArms)
{
    // The line y = 2 meets this outline at x = 0, 1, 2 and 3. The cuts must join 0 to 1 and 2 to
    // 3, because the stretch from 1 to 2 lies in the gap between the arms. The areas confirm the
    // split: 5 for the base and 1 for each tip make the 7 of the whole.
    const KxVec3 u[8] = {KxVec3(0, 0, 0), KxVec3(3, 0, 0), KxVec3(3, 3, 0), KxVec3(2, 3, 0),
                         KxVec3(2, 1, 0), KxVec3(1, 1, 0), KxVec3(1, 3, 0), KxVec3(0, 3, 0)};
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(8, u));
    ASSERT_EQ(KXOK, sword.Slash(KxPlane(KxVec3(0, 2, 0), KxVec3(0, 1, 0))));
    ExpectPieces(
        sword, {{{KxVec3(0, 0, 0), KxVec3(3, 0, 0), KxVec3(3, 2, 0), KxVec3(2, 2, 0), KxVec3(2, 1, 0), KxVec3(1, 1, 0), KxVec3(1, 2, 0), KxVec3(0, 2, 0)}, {}},
                {{KxVec3(1, 2, 0), KxVec3(1, 3, 0), KxVec3(0, 3, 0), KxVec3(0, 2, 0)}, {}},
                {{KxVec3(3, 2, 0), KxVec3(3, 3, 0), KxVec3(2, 3, 0), KxVec3(2, 2, 0)}, {}}});
    // Four vertices were created, but the outline was loaded without identifiers, so nothing is
    // logged.
    EXPECT_EQ(0, sword.GetNumNewVertex());
}

TEST(SwordSlash, RenamesIdentifiers)
{
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.Slash(xIsOne));
    // A rename must reach both pieces that share the vertex and also the log, where the identifier
    // can stand as the new vertex (-1 becomes 57) or as an edge end (3 becomes 30).
    ASSERT_EQ(KXOK, sword.UpdateVertexId(-1, 57));
    ASSERT_EQ(KXOK, sword.UpdateVertexId(3, 30));
    EXPECT_EQ(57, sword.GetVertexIdList(0)[1]);
    EXPECT_EQ(57, sword.GetVertexIdList(1)[0]);
    EXPECT_EQ(30, sword.GetVertexIdList(1)[2]);
    ExpectLog(sword, 0, 1, 2, 57, KxVec3(1, 0, 0));
    ExpectLog(sword, 1, 30, 4, -2, KxVec3(1, 2, 0));
}

TEST(SwordSlash, OverlappingPolygonMarksThePiecesInside)
{
    const KxVec3 cover[4] = {KxVec3(1, -1, 0), KxVec3(3, -1, 0), KxVec3(3, 3, 0), KxVec3(1, 3, 0)};
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.SlashByOverlappingPolygon3(4, cover, 7));
    ASSERT_EQ(2, sword.GetNumPolygon());
    int marked = 0;
    for (int k = 0; k < 2; k++) {
        // A start value that no polygon uses here, so reading 7 later proves that the call wrote
        // it.
        int id = -100;
        const KXBOOL inside = sword.IsFromOverlappingPolygon3(k, id);
        double sumX = 0.0;
        for (int i = 0; i < sword.GetNumVertexOfPolygon(k); i++) {
            sumX += sword.GetPolygon(k)[i].x;
        }
        // The pieces are told apart by their mean x, not by index. The right half gives (1 + 2 + 2
        // + 1) / 4 = 1.5 and the left half 0.5.
        const bool rightHalf = sumX / sword.GetNumVertexOfPolygon(k) > 1.0;
        EXPECT_EQ(rightHalf ? KXTRUE : KXFALSE, inside) << k;
        if (inside == KXTRUE) {
            EXPECT_EQ(7, id);
            marked++;
        }
    }
    EXPECT_EQ(1, marked);

    // Three points on one line enclose no area, so the call must fail without changing the pieces.
    const KxVec3 line[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0)};
    EXPECT_EQ(KXERR, sword.SlashByOverlappingPolygon3(3, line, 8));
    EXPECT_EQ(2, sword.GetNumPolygon());
}

TEST(SwordSlash, PointIntoNeighbouringPieces)
{
    KxSword sword;
    ASSERT_EQ(KXOK, sword.SetInitialPolygon(4, slashSquare, squareIds));
    ASSERT_EQ(KXOK, sword.Slash(xIsOne));
    // Piece 0 runs along the shared edge from (1, 0) to (1, 2), as the arguments do, and it alone
    // receives the point. The second call reverses the edge ends and passes -1, which puts the
    // point into piece 1, on its closing edge and therefore at index 4.
    ASSERT_EQ(KXOK, sword.FindAddSlashPointToNeighborPolygons(KxVec3(1, 0, 0), KxVec3(1, 2, 0), KxVec3(1, 1, 0), KxVec2(1, 1), 99, 1));
    ExpectPieces(sword, {{{KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(1, 2, 0), KxVec3(0, 2, 0)}, {1, -1, 99, -2, 4}},
                         {{KxVec3(1, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(1, 2, 0)}, {-1, 2, 3, -2}}});
    ASSERT_EQ(KXOK, sword.FindAddSlashPointToNeighborPolygons(KxVec3(1, 2, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec2(1, 1), 99, -1));
    EXPECT_EQ(5, sword.GetNumVertexOfPolygon(1));
    EXPECT_EQ(99, sword.GetVertexIdList(1)[4]);
}

// Star-shaped outlines cut by planes through random points: the pieces cover the outline
// exactly (their areas add up), every piece of three or more corners keeps identifiers,
// and every created vertex has a negative identifier.
TEST(SwordSlash, RandomCutsKeepTheArea)
{
    // A fixed seed and unsigned arithmetic, which wraps by definition, keep the number sequence
    // repeatable. Bits 8 to 23 of the state are scaled to the range 0 to 1, both ends included.
    unsigned int seed = 2024;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (double)((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int round = 0; round < 200; round++) {
        SCOPED_TRACE(round);
        const int n = 5 + round % 8;
        std::vector<KxVec3> outline;
        std::vector<int> ids;
        for (int i = 0; i < n; i++) {
            // The angles rise steadily and the radius stays between 0.5 and 1.5, so the outline
            // goes once round the origin without crossing itself, though it may be concave. A
            // concave outline can fall into more than two pieces at one cut.
            const double a = 2.0 * M_PI * i / n, r = 0.5 + next();
            outline.push_back(KxVec3(r * cos(a), r * sin(a), 0.0));
            ids.push_back(100 + i);
        }
        KxSword sword;
        ASSERT_EQ(KXOK, sword.SetInitialPolygon(n, outline.data(), ids.data()));
        const double area = KxGetPolygonArea((long)n, outline.data());
        for (int cut = 0; cut < 3; cut++) {
            const double a = M_PI * next();
            // The normal has no z part, so the plane stands upright on the outline and cuts it
            // along a straight line. A plane that misses a piece is fine, as Slash still returns
            // KXOK.
            const KxPlane pln(KxVec3(next() - 0.5, next() - 0.5, 0.0), KxVec3(cos(a), sin(a), 0.0));
            ASSERT_EQ(KXOK, sword.Slash(pln));
        }
        double sum = 0.0;
        for (int k = 0; k < sword.GetNumPolygon(); k++) {
            const int nv = sword.GetNumVertexOfPolygon(k);
            ASSERT_GE(nv, 3);
            ASSERT_NE(nullptr, sword.GetVertexIdList(k));
            sum += KxGetPolygonArea((long)nv, sword.GetPolygon(k));
        }
        EXPECT_NEAR(area, sum, 1e-9);
        for (int r = 0; r < sword.GetNumNewVertex(); r++) {
            EXPECT_LT(sword.GetNewVertexLog(r)->newVertexId, 0);
        }
    }
}

}  // namespace
