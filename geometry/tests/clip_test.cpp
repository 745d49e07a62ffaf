#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <vector>

#include "geometry/kxclip.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/tests/polygontestutil.h"

namespace {

const double clipTol = 1e-5;

struct ClipSideCase {
    const char *what;
    KXRESULT (*clip)(KxVec2 &, KxVec2 &, double);
    KxVec2 p1, p2;
    double side;
    KXRESULT res;
    KxVec2 c1, c2;
};

TEST(ClipBySide, EachSideKeepsItsHalf)
{
    const ClipSideCase cases[] = {
        {"top, p2 beyond", KxClipLineSegByTopSide, KxVec2(0, 0), KxVec2(2, 2), 1, KXOK, KxVec2(0, 0), KxVec2(1, 1)},
        {"top, p1 beyond", KxClipLineSegByTopSide, KxVec2(2, 2), KxVec2(0, 0), 1, KXOK, KxVec2(1, 1), KxVec2(0, 0)},
        {"top, both beyond", KxClipLineSegByTopSide, KxVec2(0, 2), KxVec2(5, 3), 1, KXERR, KxVec2(0, 2), KxVec2(5, 3)},
        {"top, along the side beyond", KxClipLineSegByTopSide, KxVec2(0, 1), KxVec2(5, 1 + 0.5 * clipTol), 1, KXOK, KxVec2(0, 1), KxVec2(5, 1 + 0.5 * clipTol)},
        {"top, nearly level, one end beyond", KxClipLineSegByTopSide, KxVec2(0, 0.999999), KxVec2(5, 1.000003), 1, KXOK, KxVec2(0, 0.999999),
         KxVec2(5, 1.000003)},
        {"bottom", KxClipLineSegByBottomSide, KxVec2(0, 0), KxVec2(2, 2), 1, KXOK, KxVec2(1, 1), KxVec2(2, 2)},
        {"bottom, both below", KxClipLineSegByBottomSide, KxVec2(0, 0), KxVec2(2, 0.5), 1, KXERR, KxVec2(0, 0), KxVec2(2, 0.5)},
        {"right", KxClipLineSegByRightSide, KxVec2(0, 0), KxVec2(4, 2), 2, KXOK, KxVec2(0, 0), KxVec2(2, 1)},
        {"left", KxClipLineSegByLeftSide, KxVec2(0, 0), KxVec2(4, 2), 2, KXOK, KxVec2(2, 1), KxVec2(4, 2)},
        {"left, both inside", KxClipLineSegByLeftSide, KxVec2(3, 0), KxVec2(4, 2), 2, KXOK, KxVec2(3, 0), KxVec2(4, 2)},
    };
    for (const ClipSideCase &c : cases) {
        KxVec2 p1 = c.p1, p2 = c.p2;
        EXPECT_EQ(c.res, c.clip(p1, p2, c.side)) << c.what;
        EXPECT_TRUE(Near2(p1, c.c1)) << c.what;
        EXPECT_TRUE(Near2(p2, c.c2)) << c.what;
    }
}

TEST(ClipLineSeg2, SegmentsAgainstARectangle)
{
    struct Case {
        const char *what;
        KxVec2 p1, p2;
        KXRESULT res;
        KxVec2 c1, c2;
    } cases[] = {
        {"inside", KxVec2(0.2, 0.3), KxVec2(0.7, 0.9), KXOK, KxVec2(0.2, 0.3), KxVec2(0.7, 0.9)},
        {"above", KxVec2(0.2, 1.3), KxVec2(0.7, 1.9), KXERR, KxVec2(0, 0), KxVec2(0, 0)},
        {"through", KxVec2(-1, 0.5), KxVec2(2, 0.5), KXOK, KxVec2(0, 0.5), KxVec2(1, 0.5)},
        {"diagonal through corners", KxVec2(-1, -1), KxVec2(2, 2), KXOK, KxVec2(0, 0), KxVec2(1, 1)},
        {"into the rectangle", KxVec2(0.5, 0.5), KxVec2(0.5, 3), KXOK, KxVec2(0.5, 0.5), KxVec2(0.5, 1)},
        {"past a corner", KxVec2(0.5, 2), KxVec2(2, 0.5), KXERR, KxVec2(0, 0), KxVec2(0, 0)},
    };
    for (const Case &c : cases) {
        KxVec2 c1, c2;
        // The corners come in either order.
        ASSERT_EQ(c.res, KxClipLineSeg2(c1, c2, c.p1, c.p2, KxVec2(1, 1), KxVec2(0, 0))) << c.what;
        if (c.res == KXOK) {
            EXPECT_TRUE(Near2(c1, c.c1)) << c.what;
            EXPECT_TRUE(Near2(c2, c.c2)) << c.what;
        }
    }
}

TEST(ClipInfiniteLine2, ChordInTheDirectionOfTheLine)
{
    struct Case {
        const char *what;
        KxVec2 o, v;
        KXRESULT res;
        KxVec2 c1, c2;
    } cases[] = {
        {"across", KxVec2(5, 0.5), KxVec2(1, 0), KXOK, KxVec2(0, 0.5), KxVec2(1, 0.5)},
        {"across, reversed", KxVec2(5, 0.5), KxVec2(-1, 0), KXOK, KxVec2(1, 0.5), KxVec2(0, 0.5)},
        {"vertical", KxVec2(0.25, -7), KxVec2(0, 3), KXOK, KxVec2(0.25, 0), KxVec2(0.25, 1)},
        {"through two corners", KxVec2(-1, -1), KxVec2(2, 2), KXOK, KxVec2(0, 0), KxVec2(1, 1)},
        {"through one corner only", KxVec2(0, 2), KxVec2(1, -1), KXOK, KxVec2(1, 1), KxVec2(1, 1)},
        {"missing", KxVec2(0, 3), KxVec2(1, 0), KXERR, KxVec2(), KxVec2()},
        {"no direction", KxVec2(0.5, 0.5), KxVec2(0, 0), KXERR, KxVec2(), KxVec2()},
    };
    for (const Case &c : cases) {
        KxVec2 c1, c2;
        ASSERT_EQ(c.res, KxClipInfiniteLine2(c1, c2, c.o, c.v, KxVec2(0, 1), KxVec2(1, 0))) << c.what;
        if (c.res == KXOK) {
            EXPECT_TRUE(Near2(c1, c.c1)) << c.what;
            EXPECT_TRUE(Near2(c2, c.c2)) << c.what;
        }
    }
}

TEST(ClipInfiniteLine3, ChordOfABox)
{
    struct Case {
        const char *what;
        KxVec3 o, v;
        KXRESULT res;
        KxVec3 c1, c2;
    } cases[] = {
        {"along z", KxVec3(0.5, 0.5, -5), KxVec3(0, 0, 2), KXOK, KxVec3(0.5, 0.5, 0), KxVec3(0.5, 0.5, 1)},
        {"along z, reversed", KxVec3(0.5, 0.5, -5), KxVec3(0, 0, -2), KXOK, KxVec3(0.5, 0.5, 1), KxVec3(0.5, 0.5, 0)},
        {"main diagonal", KxVec3(2, 2, 2), KxVec3(1, 1, 1), KXOK, KxVec3(0, 0, 0), KxVec3(1, 1, 1)},
        {"oblique", KxVec3(0, 0.5, 0.5), KxVec3(1, 0.25, 0), KXOK, KxVec3(0, 0.5, 0.5), KxVec3(1, 0.75, 0.5)},
        {"missing", KxVec3(3, 3, 0), KxVec3(0, 0, 1), KXERR, KxVec3(), KxVec3()},
        {"no direction", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, 0), KXERR, KxVec3(), KxVec3()},
    };
    for (const Case &c : cases) {
        KxVec3 c1, c2;
        ASSERT_EQ(c.res, KxClipInfiniteLine3(c1, c2, c.o, c.v, KxVec3(1, 1, 1), KxVec3(0, 0, 0))) << c.what;
        if (c.res == KXOK) {
            EXPECT_TRUE(Near3(c1, c.c1)) << c.what;
            EXPECT_TRUE(Near3(c2, c.c2)) << c.what;
        }
    }
}

TEST(ClipLineSeg3, SegmentsAgainstABox)
{
    struct Case {
        const char *what;
        KxVec3 p1, p2;
        KXRESULT res;
        KxVec3 c1, c2;
    } cases[] = {
        {"inside", KxVec3(0.1, 0.2, 0.3), KxVec3(0.9, 0.8, 0.7), KXOK, KxVec3(0.1, 0.2, 0.3), KxVec3(0.9, 0.8, 0.7)},
        {"from outside to inside", KxVec3(-1, 0.5, 0.5), KxVec3(0.5, 0.5, 0.5), KXOK, KxVec3(0, 0.5, 0.5), KxVec3(0.5, 0.5, 0.5)},
        {"from inside to outside", KxVec3(0.5, 0.5, 0.5), KxVec3(0.5, 3, 0.5), KXOK, KxVec3(0.5, 0.5, 0.5), KxVec3(0.5, 1, 0.5)},
        {"through", KxVec3(-1, 0.5, 0.5), KxVec3(2, 0.5, 0.5), KXOK, KxVec3(0, 0.5, 0.5), KxVec3(1, 0.5, 0.5)},
        {"through, reversed", KxVec3(2, 0.5, 0.5), KxVec3(-1, 0.5, 0.5), KXOK, KxVec3(1, 0.5, 0.5), KxVec3(0, 0.5, 0.5)},
        {"beyond one face", KxVec3(2, 0, 0), KxVec3(3, 1, 1), KXERR, KxVec3(), KxVec3()},
        {"passing by", KxVec3(-1, 0.5, 0.5), KxVec3(0.5, 2.5, 0.5), KXERR, KxVec3(), KxVec3()},
        {"short of the box", KxVec3(-3, 0.5, 0.5), KxVec3(-1, 0.5, 0.5), KXERR, KxVec3(), KxVec3()},
    };
    for (const Case &c : cases) {
        KxVec3 c1, c2;
        ASSERT_EQ(c.res, KxClipLineSeg3(c1, c2, c.p1, c.p2, KxVec3(0, 0, 0), KxVec3(1, 1, 1))) << c.what;
        if (c.res == KXOK) {
            EXPECT_TRUE(Near3(c1, c.c1)) << c.what;
            EXPECT_TRUE(Near3(c2, c.c2)) << c.what;
        }
    }
}

TEST(NearZClip, PointAtTheNearPlaneAndTheVisiblePart)
{
    KxVec3 x;
    ASSERT_EQ(KXOK, KxZClip(x, KxVec3(0, 0, 1), KxVec3(2, 2, -1), 0.0));
    EXPECT_TRUE(Near3(x, KxVec3(1, 1, 0)));
    EXPECT_EQ(0.0, x.z);
    EXPECT_EQ(KXERR, KxZClip(x, KxVec3(0, 0, 1), KxVec3(2, 2, 1 + 0.5 * clipTol), 0.0));

    struct Case {
        const char *what;
        KxVec3 p1, p2;
        KXBOOL far;
        KXRESULT res;
        KxVec3 c1, c2;
    } cases[] = {
        {"p1 visible", KxVec3(0, 0, 1), KxVec3(2, 0, -1), KXTRUE, KXOK, KxVec3(0, 0, 1), KxVec3(1, 0, 0)},
        {"p2 visible", KxVec3(0, 0, -1), KxVec3(2, 0, 1), KXTRUE, KXOK, KxVec3(1, 0, 0), KxVec3(2, 0, 1)},
        {"both visible", KxVec3(0, 0, 1), KxVec3(2, 0, 3), KXTRUE, KXOK, KxVec3(0, 0, 1), KxVec3(2, 0, 3)},
        {"neither visible", KxVec3(0, 0, -1), KxVec3(2, 0, -3), KXTRUE, KXERR, KxVec3(), KxVec3()},
        {"near side visible", KxVec3(0, 0, 1), KxVec3(2, 0, -1), KXFALSE, KXOK, KxVec3(1, 0, 0), KxVec3(2, 0, -1)},
        {"near side, both visible", KxVec3(0, 0, -1), KxVec3(2, 0, -3), KXFALSE, KXOK, KxVec3(0, 0, -1), KxVec3(2, 0, -3)},
    };
    for (const Case &c : cases) {
        KxVec3 c1, c2;
        ASSERT_EQ(c.res, KxClipLineWithNearZ(c1, c2, c.p1, c.p2, 0.0, c.far)) << c.what;
        if (c.res == KXOK) {
            EXPECT_TRUE(Near3(c1, c.c1)) << c.what;
            EXPECT_TRUE(Near3(c2, c.c2)) << c.what;
        }
    }
}

double Area(int n, const KxVec3 p[])
{
    return KxGetPolygonArea((long)n, p);
}

TEST(ClipPolygon3, AllNothingAndPartsOfPolygonsInABox)
{
    const KxVec3 mn(0, 0, 0), mx(1, 1, 1);
    KxVec3 out[32];
    int count = -1;

    const KxVec3 inside[3] = {KxVec3(0.1, 0.1, 0.5), KxVec3(0.9, 0.1, 0.5), KxVec3(0.5, 0.9, 0.5)};
    ASSERT_EQ(KXOK, KxClipPolygon3(count, out, 32, 3, inside, mx, mn));
    ASSERT_EQ(3, count);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near3(out[i], inside[i]));
    }
    count = -1;
    EXPECT_EQ(KXERR, KxClipPolygon3(count, out, 2, 3, inside, mn, mx));
    EXPECT_EQ(-1, count) << "count unchanged";

    const KxVec3 beyond[3] = {KxVec3(0.1, 0.1, 1.5), KxVec3(9, 0.1, 1.5), KxVec3(0.5, -9, 2)};
    ASSERT_EQ(KXOK, KxClipPolygon3(count, out, 32, 3, beyond, mn, mx));
    EXPECT_EQ(0, count);

    // A square larger than the box in its plane is cut down to the box's cross-section.
    const KxVec3 big[4] = {KxVec3(-1, -1, 0.5), KxVec3(2, -1, 0.5), KxVec3(2, 2, 0.5), KxVec3(-1, 2, 0.5)};
    ASSERT_EQ(KXOK, KxClipPolygon3(count, out, 32, 4, big, mn, mx));
    ASSERT_GE(count, 4);
    EXPECT_NEAR(1.0, Area(count, out), 1e-12);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(out[i].x >= 0 && out[i].x <= 1 && out[i].y >= 0 && out[i].y <= 1) << i;
    }

    // A triangle over one corner: the part inside is the triangle (0,0)-(0.5,0)-(0,0.5) minus nothing.
    const KxVec3 corner[3] = {KxVec3(-0.5, -0.5, 0.2), KxVec3(1, -0.5, 0.2), KxVec3(-0.5, 1, 0.2)};
    ASSERT_EQ(KXOK, KxClipPolygon3(count, out, 32, 3, corner, mn, mx));
    EXPECT_NEAR(0.125, Area(count, out), 1e-12);

    // A tilted square through the box: the kept part lies in the box and in the square's plane.
    const KxVec3 tilted[4] = {KxVec3(-1, -1, -1), KxVec3(2, -1, -1), KxVec3(2, 2, 2), KxVec3(-1, 2, 2)};
    ASSERT_EQ(KXOK, KxClipPolygon3(count, out, 32, 4, tilted, mn, mx));
    EXPECT_NEAR(sqrt(2.0), Area(count, out), 1e-9);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(out[i].y, out[i].z, 1e-12);
    }

    EXPECT_EQ(KXERR, KxClipPolygon3(count, out, 3, 4, big, mn, mx)) << "the cut needs more than three points";
}

TEST(ClipPolygonByPlane, KeptSideOfAPlane)
{
    const KxVec3 sq[4] = {KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 2, 0), KxVec3(0, 2, 0)};
    const KxPlane x1(KxVec3(1, 0, 0), KxVec3(1, 0, 0));
    KxVec3 out[16];
    int count = -1;
    ASSERT_EQ(KXOK, KxClipPolygonByPlane(count, out, 16, 4, sq, x1, 1));
    ASSERT_EQ(4, count);
    EXPECT_NEAR(2.0, Area(count, out), 1e-12);
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(out[i].x, 1.0 - 1e-12);
    }
    ASSERT_EQ(KXOK, KxClipPolygonByPlane(count, out, 16, 4, sq, x1, -1));
    ASSERT_EQ(4, count);
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(out[i].x, 1.0 + 1e-12);
    }

    const KxPlane far(KxVec3(5, 0, 0), KxVec3(1, 0, 0));
    EXPECT_EQ(KXERR, KxClipPolygonByPlane(count, out, 16, 4, sq, far, 1)) << "no point on the kept side";
    EXPECT_EQ(0, count);
    ASSERT_EQ(KXOK, KxClipPolygonByPlane(count, out, 16, 4, sq, far, -1));
    EXPECT_EQ(4, count) << "everything kept";

    // The diagonal plane keeps a triangle: the two corners on the plane are kept.
    const KxPlane diagonal(KxVec3(0, 0, 0), KxVec3(1, -1, 0));
    ASSERT_EQ(KXOK, KxClipPolygonByPlane(count, out, 16, 4, sq, diagonal, 1));
    ASSERT_EQ(3, count);
    EXPECT_NEAR(2.0, Area(count, out), 1e-12);

    ASSERT_EQ(KXERR, KxClipPolygonByPlane(count, out, 2, 4, sq, x1, 1)) << "stops at the capacity";
    EXPECT_EQ(2, count);
    EXPECT_EQ(KXERR, KxClipPolygonByPlane(count, out, 16, 0, sq, x1, 1));
}

// A result that does not fit is an error, never a polygon cut short; one that fits
// exactly is whole.
TEST(ClipPolygonByPlane, OutputTooSmallIsAnError)
{
    const KxVec3 unit[4] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 1, 0)};
    const KxPlane half(KxVec3(0.5, 0, 0), KxVec3(1, 0, 0));
    const KxVec3 unused(-7, -7, -7);
    for (int capacity = 0; capacity <= 5; ++capacity) {
        SCOPED_TRACE(capacity);
        KxVec3 out[6] = {unused, unused, unused, unused, unused, unused};
        int count = -1;
        const KXRESULT res = KxClipPolygonByPlane(count, out, capacity, 4, unit, half, 1);
        EXPECT_EQ(capacity < 4 ? KXERR : KXOK, res);
        EXPECT_EQ(std::min(capacity, 4), count);
        EXPECT_EQ(unused.x, out[capacity].x) << "nothing written past the capacity";
        if (res == KXOK) {
            EXPECT_NEAR(0.5, Area(count, out), 1e-12);
        }
    }
}

struct ClipPiece {
    KxVec2 a, b;
};

std::vector<ClipPiece> Pieces(const KxArray<KxVec2, 2, long> &pts)
{
    std::vector<ClipPiece> pieces;
    for (long i = 0; i + 1 < pts.GetN(); i += 2) {
        pieces.push_back({pts[i], pts[i + 1]});
    }
    return pieces;
}

TEST(ClipLineByPolygon, PiecesInsideAndOutside)
{
    const std::vector<KxVec2> sq = {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1)};
    const KxConstArrayMask<KxVec2> square(4, sq.data());
    const KxRectTemplate<KxVec2> rect(KxVec2(0, 0), KxVec2(1, 1));
    KxArray<KxVec2, 2, long> ins, outs;

    ASSERT_EQ(KXOK, KxClipLineByPolygon(ins, outs, KxVec2(-1, 0.5), KxVec2(2, 0.5), square, rect));
    std::vector<ClipPiece> in = Pieces(ins), out = Pieces(outs);
    ASSERT_EQ(1u, in.size());
    ASSERT_EQ(2u, out.size());
    EXPECT_TRUE(Near2(out[0].a, KxVec2(-1, 0.5)));
    EXPECT_TRUE(Near2(out[0].b, KxVec2(0, 0.5)));
    EXPECT_TRUE(Near2(in[0].a, KxVec2(0, 0.5)));
    EXPECT_TRUE(Near2(in[0].b, KxVec2(1, 0.5)));
    EXPECT_TRUE(Near2(out[1].a, KxVec2(1, 0.5)));
    EXPECT_TRUE(Near2(out[1].b, KxVec2(2, 0.5)));

    ASSERT_EQ(KXOK, KxClipLineByPolygon(ins, outs, KxVec2(0, 2), KxVec2(2, 0), square, rect));
    EXPECT_EQ(0, ins.GetN()) << "touching a corner from outside";
    out = Pieces(outs);
    ASSERT_EQ(2u, out.size());
    EXPECT_TRUE(Near2(out[0].b, KxVec2(1, 1)));
    EXPECT_TRUE(Near2(out[1].a, KxVec2(1, 1)));

    ASSERT_EQ(KXOK, KxClipLineByPolygon(ins, outs, KxVec2(0.2, 0.2), KxVec2(0.8, 0.6), square, rect));
    EXPECT_EQ(2, ins.GetN());
    EXPECT_EQ(0, outs.GetN());

    ASSERT_EQ(KXOK, KxClipLineByPolygon(ins, outs, KxVec2(3, 0), KxVec2(4, 1), square, rect));
    EXPECT_EQ(0, ins.GetN());
    ASSERT_EQ(2, outs.GetN()) << "rejected by the rectangle";
    EXPECT_TRUE(Near2(outs[0], KxVec2(3, 0)));

    // Across the notch of a U: inside, outside, inside, with the crossings found in any
    // edge order sorted along the segment.
    const std::vector<KxVec2> u = UShape();
    ASSERT_EQ(KXOK, KxClipLineByPolygon(ins, outs, KxVec2(0.5, 2), KxVec2(2.5, 2), KxConstArrayMask<KxVec2>(8, u.data()),
                                        KxRectTemplate<KxVec2>(KxVec2(0, 0), KxVec2(3, 3))));
    in = Pieces(ins);
    out = Pieces(outs);
    ASSERT_EQ(2u, in.size());
    ASSERT_EQ(1u, out.size());
    EXPECT_TRUE(Near2(in[0].a, KxVec2(0.5, 2)));
    EXPECT_TRUE(Near2(in[0].b, KxVec2(1, 2)));
    EXPECT_TRUE(Near2(out[0].a, KxVec2(1, 2)));
    EXPECT_TRUE(Near2(out[0].b, KxVec2(2, 2)));
    EXPECT_TRUE(Near2(in[1].a, KxVec2(2, 2)));
    EXPECT_TRUE(Near2(in[1].b, KxVec2(2.5, 2)));
}

}  // namespace
