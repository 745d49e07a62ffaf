/*
 * Pins down the geometry of the 2D and 3D vectors, their text form, rotations, bounding boxes and
 * the shared tolerance. Most expected values are worked out by hand, and many cases sit just
 * inside or just outside a limit to fix on which side it falls. Where a case lies in the plane,
 * the same question is also put to the 2D class, which must give the same answer. The text form
 * writes into a ring of memory, so returned pointers have a limited life that two of the tests
 * measure.
 */
#include "base/kxvec2.h"
#include "base/kxvec3.h"

#include <gtest/gtest.h>

#include <math.h>
#include <random>
#include <string>
#include <thread>

#include "base/kxboundingboxmaker.h"
#include "base/kxrotation.h"
#include "base/kxtolerance.h"
#include "base/tests/kxmathtestutil.h"

namespace {

// The probes below are placed at fractions and multiples of this value, so it has to match the
// tolerance the vector classes work with.
const double vectorTol = 1e-05;

TEST(KxVec3, ArithmeticAndProducts)
{
    const KxVec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_TRUE(VecNear(x ^ y, z, 0.0));
    EXPECT_TRUE(VecNear(y ^ z, x, 0.0));
    EXPECT_TRUE(VecNear(z ^ x, y, 0.0));
    const KxVec3 a(1, 2, 3), b(-4, 5, 0.5);
    EXPECT_EQ(-4 + 10 + 1.5, a * b);
    EXPECT_TRUE(VecNear(a + b, KxVec3(-3, 7, 3.5), 0.0));
    EXPECT_TRUE(VecNear(a - b, KxVec3(5, -3, 2.5), 0.0));
    EXPECT_TRUE(VecNear(-a, KxVec3(-1, -2, -3), 0.0));
    EXPECT_TRUE(VecNear(2.0 * a / 4.0, KxVec3(0.5, 1, 1.5), 0.0));
    // The parentheses matter because ^ binds more weakly than * in C++. The cross product is (-14,
    // -12.5, 13), and times a that is -14 - 25 + 39 = 0, exact in binary.
    EXPECT_EQ(0.0, (a ^ b) * a);
    EXPECT_EQ(3.0, a[2]);
    EXPECT_EQ(5.0, KxVec3(3, 4, 0).GetLength());
    // In the plane ^ gives a number instead of a vector: 1 * -1 - 2 * 3 = -7.
    EXPECT_EQ(-7.0, KxVec2(1, 2) ^ KxVec2(3, -1));
    EXPECT_EQ(1.0, KxVec2(1, 2) * KxVec2(3, -1));
}

TEST(KxVec3, FromTexts)
{
    // A leading blank and an exponent are read, while text without a number, or empty text, gives
    // 0.
    const KxVec3 v("1.5", "-2e3", "metres");
    EXPECT_TRUE(VecNear(v, KxVec3(1.5, -2000, 0), 0.0));
    const KxVec2 w(" 7", "");
    EXPECT_EQ(7.0, w.x);
    EXPECT_EQ(0.0, w.y);
}

TEST(KxVec3, Normalize)
{
    struct Case {
        KxVec3 v;
        KXRESULT result;
        KxVec3 after;
    } cases[] = {
        {KxVec3(3, 0, 4), KXOK, KxVec3(0.6, 0, 0.8)},
        {KxVec3(0, 0, 0), KXERR, KxVec3(0, 0, 0)},
        {KxVec3(vectorTol / 2, 0, 0), KXERR, KxVec3(vectorTol / 2, 0, 0)},  // too short: unchanged
        {KxVec3(vectorTol * 2, 0, 0), KXOK, KxVec3(1, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << " " << c.v.y << " " << c.v.z);
        KxVec3 v = c.v;
        EXPECT_EQ(c.result, v.Normalize());
        EXPECT_TRUE(VecNear(v, c.after, 1e-15));
    }
    KxVec2 w(0, -3);
    EXPECT_EQ(KXOK, w.Normalize());
    EXPECT_EQ(-1.0, w.y);
}

TEST(KxVec3, InBetweenBoxAndDiameter)
{
    const KxVec3 a(0, 0, 0), b(10, 0, 0);
    // Between means in the slab bounded by the planes through a and b at right angles to the line.
    // The diameter test uses the sphere around (5, 0, 0) with radius 5, so height 5 is in and 5.1
    // is out. The tolerance works around the end points only: just past b a point on the line
    // counts, but one at height 7 does not.
    struct Case {
        KxVec3 p;
        KXBOOL between, diameter;
    } cases[] = {
        {KxVec3(5, 3, 0), KXTRUE, KXTRUE},
        {KxVec3(5, 5, 0), KXTRUE, KXTRUE},  // on the sphere: the boundary counts as inside
        {KxVec3(5, 5.1, 0), KXTRUE, KXFALSE},
        {KxVec3(10 + vectorTol / 2, 7, 0), KXFALSE, KXFALSE},
        {KxVec3(10 + vectorTol / 2, 0, 0), KXTRUE, KXTRUE},  // within the tolerance of b
        {KxVec3(-1, 0, 0), KXFALSE, KXFALSE},
        {KxVec3(0, 100, 0), KXTRUE, KXFALSE},  // in the slab, far from the line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y);
        EXPECT_EQ(c.between, c.p.IsInBetween(a, b));
        EXPECT_EQ(c.diameter, c.p.IsInsideDiameter(a, b));
        EXPECT_EQ(c.between, c.p.GetXY().IsInBetween(a.GetXY(), b.GetXY()));
        EXPECT_EQ(c.diameter, c.p.GetXY().IsInsideDiameter(a.GetXY(), b.GetXY()));
    }
    const KxVec3 mn(0, 0, 0), mx(1, 1, 1);
    // The box is widened by the tolerance on each side, so 0.9 of it beyond a face is inside and
    // 1.1 is outside.
    EXPECT_EQ(KXTRUE, KxVec3(1 + 0.9 * vectorTol, 0.5, 0.5).IsInsideBoundingBox(mn, mx));
    EXPECT_EQ(KXFALSE, KxVec3(1 + 1.1 * vectorTol, 0.5, 0.5).IsInsideBoundingBox(mn, mx));
    EXPECT_EQ(KXFALSE, KxVec3(0.5, 0.5, -1.1 * vectorTol).IsInsideBoundingBox(mn, mx));
    EXPECT_EQ(KXTRUE, KxVec2(-0.9 * vectorTol, 1).IsInsideBoundingBox(mn.GetXY(), mx.GetXY()));
    // Corners swapped: no point is inside a box wider than twice the tolerance.
    const KxVec3 probes[] = {KxVec3(0.5, 0.5, 0.5), mn, mx, KxVec3(0, 1, 0)};
    for (const KxVec3 &p : probes) {
        EXPECT_EQ(KXFALSE, p.IsInsideBoundingBox(mx, mn));
    }
}

TEST(KxVec3, DistancesAndNearestPoints)
{
    const KxVec3 a(1, 1, 0), b(4, 1, 0);
    // The line runs along y = 1. For (8, 4, 0) the line is 3 away, but b is 4 across and 3 up,
    // which makes 5. The foot is the point on the endless line and is not held back to the
    // segment.
    struct Case {
        KxVec3 p;
        double line, segment;
        KxVec3 foot;
    } cases[] = {
        {KxVec3(2, 3, 0), 2.0, 2.0, KxVec3(2, 1, 0)},
        {KxVec3(8, 4, 0), 3.0, 5.0, KxVec3(8, 1, 0)},    // beyond b: the segment's nearest point is b
        {KxVec3(-2, 5, 0), 4.0, 5.0, KxVec3(-2, 1, 0)},  // before a
        {KxVec3(3, 1, 2), 2.0, 2.0, KxVec3(3, 1, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
        EXPECT_NEAR(c.line, c.p.GetDistanceFromLine(a, b), 1e-12);
        EXPECT_NEAR(c.segment, c.p.GetDistanceFromLineSegment(a, b), 1e-12);
        EXPECT_TRUE(VecNear(c.p.GetNearestPointOnLine(a, b), c.foot, 1e-12));
        // Dropping z would change the distance of (3, 1, 2) from 2 to 0, so such cases are left
        // out.
        if (c.p.z == 0.0) {  // the same in the plane
            EXPECT_NEAR(c.line, c.p.GetXY().GetDistanceFromLine(a.GetXY(), b.GetXY()), 1e-12);
            EXPECT_NEAR(c.segment, c.p.GetXY().GetDistanceFromLineSegment(a.GetXY(), b.GetXY()), 1e-12);
        }
    }
    // A degenerate line: distance 0 from the line, the nearer end for the segment, a as the foot.
    const KxVec3 p(3, 4, 0), o(0, 0, 0);
    EXPECT_EQ(0.0, p.GetDistanceFromLine(o, o));
    EXPECT_NEAR(5.0, p.GetDistanceFromLineSegment(o, o), 1e-12);
    // The two points are closer than the tolerance, so no direction is derived from them and the
    // foot is exactly the first point.
    EXPECT_TRUE(VecNear(p.GetNearestPointOnLine(o, KxVec3(vectorTol / 2, 0, 0)), o, 0.0));
}

TEST(KxVec3, ArbitraryPerpendicular)
{
    const KxVec3 zp = KxVec3(0, 0, 1).GetArbitraryPerpendicularVector();
    EXPECT_TRUE(VecNear(zp, KxVec3(0, -1, 0), 0.0));
    const KxVec3 xp = KxVec3(1, 0, 0).GetArbitraryPerpendicularVector();
    EXPECT_TRUE(VecNear(xp, KxVec3(0, 0, 1), 0.0));
    // VecNear cannot tell minus zero from zero, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(xp.x));
    EXPECT_TRUE(VecNear(KxVec3(0, 0, 0).GetArbitraryPerpendicularVector(), KxVec3(0, 0, 0), 0.0));
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> d(-1, 1);
    for (int i = 0; i < 100; ++i) {
        const KxVec3 v(d(gen), d(gen), d(gen));
        const KxVec3 q = v.GetArbitraryPerpendicularVector();
        EXPECT_NEAR(0.0, q * v, 1e-15);
        // A zero vector would pass the product check above, so the length has to be checked too.
        EXPECT_GT(q.GetSquareLength(), 0.0);
    }
}

TEST(KxVec3, RotatePlanes)
{
    KxVec3 v(1, 0, 0);
    // The letters name the direction of the turn: x goes towards y, then x towards z, and z
    // towards y.
    v.RotateXY(M_PI / 2);
    EXPECT_TRUE(VecNear(v, KxVec3(0, 1, 0), 1e-15));
    v.Set(1, 0, 0);
    v.RotateXZ(M_PI / 2);
    EXPECT_TRUE(VecNear(v, KxVec3(0, 0, 1), 1e-15));
    v.Set(0, 0, 1);
    v.RotateZY(M_PI / 2);
    EXPECT_TRUE(VecNear(v, KxVec3(0, 1, 0), 1e-15));
}

TEST(KxVec3, TxtFormatsIntoTheRing)
{
    const KxVec3 v(1, -2.5, 3);
    EXPECT_STREQ("1.000000 -2.500000 3.000000", v.Txt());
    EXPECT_STREQ("(1.0,-2.5)", KxVec2(1, -2.5).Txt("(%.1lf,%.1lf)"));
    // Text that does not fit is replaced as a whole by the message and is not cut off.
    EXPECT_STREQ("Cannot print KxVec3.  Buffer Overflow.\n", v.Txt("%1100lf %lf %lf"));
    EXPECT_STREQ("Cannot print KxVec2.  Buffer Overflow.\n", KxVec2(1, 2).Txt("%1023lf%lf"));
    const std::string longest(KxVec2(1, 2).Txt("%1014lf%lf"));  // 1014 + 8 characters still fit
    EXPECT_EQ(1022u, longest.size());
}

TEST(KxVec3, TxtResultsSurviveUntilTheRingWraps)
{
    // 26 characters take 27 bytes: 151 texts fit into the 4096-byte ring. First write texts
    // of that length until the ring wraps, so that the probe stands at the ring's start.
    const KxVec3 origin, other(1, 1, 1);
    const char *previous = origin.Txt();
    const char *first = nullptr;
    // A full ring needs at most 152 texts to wrap, so 200 tries are enough wherever earlier texts
    // left it. Addresses rise until the wrap, which a lower address gives away.
    for (int i = 0; i < 200 && first == nullptr; ++i) {
        const char *t = origin.Txt();
        if (t < previous) {
            first = t;
        }
        previous = t;
    }
    ASSERT_NE(nullptr, first);
    // Together with the probe these make 151 texts, or 4077 bytes. One more would need 4104, so
    // the next text goes back to the start.
    for (int i = 0; i < 150; ++i) {
        EXPECT_NE(first, other.Txt());
    }
    EXPECT_STREQ("0.000000 0.000000 0.000000", first);
    EXPECT_EQ(first, other.Txt());  // the 152nd text overwrites it
    EXPECT_STREQ("1.000000 1.000000 1.000000", first);
}

TEST(KxVec3, TxtRingIsPerThread)
{
    const char *mine = KxVec3(5, 5, 5).Txt();
    std::thread worker([] {
        // The 400 texts take 10800 bytes, more than two rounds of the ring, so a shared ring would
        // have overwritten the text held here.
        for (int i = 0; i < 400; ++i) {
            KxVec3(9, 9, 9).Txt();
        }
    });
    worker.join();
    EXPECT_STREQ("5.000000 5.000000 5.000000", mine);
}

TEST(KxRotation, TurnsRightHanded)
{
    // The axis has length 2 and must come back with length 1.
    const KxRotation r(KxVec3(0, 0, 2), M_PI / 2);
    EXPECT_TRUE(VecNear(r.GetAxis(), KxVec3(0, 0, 1), 0.0));
    KxVec3 out;
    EXPECT_EQ(KXOK, r.RotatePositive(out, KxVec3(1, 0, 0)));
    EXPECT_TRUE(VecNear(out, KxVec3(0, 1, 0), 1e-15));
    EXPECT_EQ(KXOK, r.RotateNegative(out, KxVec3(1, 0, 0)));
    EXPECT_TRUE(VecNear(out, KxVec3(0, -1, 0), 1e-15));
    KxVec3 v(1, 0, 5);
    r.RotatePositive(v, v);  // in place; the part along the axis stays
    EXPECT_TRUE(VecNear(v, KxVec3(0, 1, 5), 1e-15));

    // A third of a turn about the diagonal takes x to y, y to z and z to x.
    const KxRotation general(1, 1, 1, 2.0 * M_PI / 3);  // cycles the axes
    general.RotatePositive(out, KxVec3(1, 0, 0));
    EXPECT_TRUE(VecNear(out, KxVec3(0, 1, 0), 1e-15));

    // With no axis only the cosine part is left, and cos(60 degrees) = 0.5 halves the vector.
    const KxRotation zero(KxVec3(0, 0, 0), M_PI / 3);  // degenerate: scales by cos(angle)
    zero.RotatePositive(out, KxVec3(2, 4, 6));
    EXPECT_TRUE(VecNear(out, KxVec3(1, 2, 3), 1e-15));
}

TEST(KxBoundingBoxMaker, AccumulatesCorners)
{
    KxBoundingBoxMaker<KxVec2> box;
    box.Begin();
    // Before the first point the box reads as the origin, yet that origin must not count as a
    // point: after (3, -1) both corners have x = 3.
    EXPECT_TRUE(VecNear(KxVec3(box.Min().x, box.Min().y, 0), KxVec3(0, 0, 0), 0.0));
    box.Add(KxVec2(3, -1));
    EXPECT_EQ(3.0, box.Min().x);
    EXPECT_EQ(3.0, box.Max().x);
    box.Add(KxVec2(-2, 5));
    box.Add(KxVec2(1, 1));
    EXPECT_EQ(-2.0, box[0].x);
    EXPECT_EQ(-1.0, box[0].y);
    EXPECT_EQ(3.0, box[1].x);
    EXPECT_EQ(5.0, box[7].y);
    box.Begin();
    box.Add(KxVec2(10, 10));  // a new run starts from its first point, not from the origin
    EXPECT_EQ(10.0, box.Min().x);
    EXPECT_STREQ("KxWizard", box.WhatItIs());
    const KxWizard &w = box;
    EXPECT_STREQ("KxWizard", w.WhatItIs());

    KxBoundingBoxMaker<KxVec3> box3;
    box3.Begin();
    box3.Add(KxVec3(1, 2, 3));
    box3.Add(KxVec3(-1, 5, 0));
    EXPECT_TRUE(VecNear(box3.Min(), KxVec3(-1, 2, 0), 0.0));
    EXPECT_TRUE(VecNear(box3.Max(), KxVec3(1, 5, 3), 0.0));

    // The corners are sorted per coordinate, so x comes from the second point for the minimum
    // while y and z come from the first.
    const KxRectTemplate<KxVec3> rect(KxVec3(4, 0, -1), KxVec3(1, 2, 3));
    EXPECT_TRUE(VecNear(rect.Min(), KxVec3(1, 0, -1), 0.0));
    EXPECT_TRUE(VecNear(rect.Max(), KxVec3(4, 2, 3), 0.0));
}

TEST(KxTolerance, SetFromDimension)
{
    const double old = KxTolerance;
    KxSetToleranceFromDimension(1e-6, 20.0);
    // The tolerance is the product 1e-6 * 20. It is shared by the whole program, so it is put back
    // below; a check that left the test early would skip that.
    EXPECT_DOUBLE_EQ(2e-5, KxTolerance);
    KxTolerance = old;
}

}  // namespace
