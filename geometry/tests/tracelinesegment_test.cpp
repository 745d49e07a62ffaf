/*
 * Checks positions that travel along a polyline by arc length, by overall parameter, by vertex and
 * by nearest point. The fixture holds the same three corners twice, as an open path of length 2
 * and as a loop whose closing diagonal adds the square root of 2. Calls that take a Tracer move
 * that tracer, while the same calls without one move the position kept inside the polyline. A
 * tracer holds a segment index, a fraction within that segment and a flag for having crossed the
 * loop's seam.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "base/kxtolerance.h"
#include "geometry/kxtracelinesegment.h"
#include "geometry/tests/polygontestutil.h"

namespace {

const KxVec3 corner[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0)};

// Both polylines are built afresh for each test, so a test may move the inner position without
// affecting another.
class TraceLineSegmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, open.SetLineSegment(3, corner, KXFALSE));
        ASSERT_EQ(KXOK, loop.SetLineSegment(3, corner, KXTRUE));
    }
    KxTraceLineSegment open, loop;
};

TEST_F(TraceLineSegmentTest, LengthsOfOpenAndClosedPolylines)
{
    EXPECT_EQ(KXFALSE, open.IsLoop());
    EXPECT_EQ(3, open.GetNumPoint());
    EXPECT_DOUBLE_EQ(2.0, open.GetTotalLength());
    EXPECT_EQ(KXTRUE, loop.IsLoop());
    // Closing the loop repeats the first corner as a fourth point, which gives three segments, 0
    // to 2.
    EXPECT_EQ(4, loop.GetNumPoint());
    EXPECT_DOUBLE_EQ(2.0 + sqrt(2.0), loop.GetTotalLength());
    ExpectNear(corner[0], open.GetCurrentPosition());
    EXPECT_EQ(0, open.GetCurrentSegment());
}

struct MoveCase {
    const char *name;
    bool isLoop;
    double start;  // arc length placed first
    double dist;   // then moved by this
    KxVec3 position;
    long long segment;
    // This is the fraction within the segment, from 0 to 1, not the parameter of the whole line.
    double parameter;
    KXBOOL wrapped;
};

TEST_F(TraceLineSegmentTest, MovesByDistance)
{
    const double diag = sqrt(2.0), total = 2.0 + diag;
    // A vertex belongs to two segments, and the direction of travel decides which is reported.
    // Going forward to the middle vertex gives segment 1 at 0.0, going backward gives segment 0 at
    // 1.0. The seam follows the same rule, with segment 0 at 0.0 or segment 2 at 1.0, and landing
    // exactly on it already counts as wrapped. An open line stops at its ends and still returns
    // KXOK.
    const MoveCase cases[] = {
        {"within the first segment", false, 0.0, 0.25, KxVec3(0.25, 0, 0), 0, 0.25, KXFALSE},
        {"into the second segment", false, 0.0, 1.5, KxVec3(1, 0.5, 0), 1, 0.5, KXFALSE},
        {"exactly to the middle vertex", false, 0.0, 1.0, KxVec3(1, 0, 0), 1, 0.0, KXFALSE},
        {"past the open end stops there", false, 1.5, 1.0, KxVec3(1, 1, 0), 1, 1.0, KXFALSE},
        {"backward exactly to the middle vertex", false, 1.5, -0.5, KxVec3(1, 0, 0), 0, 1.0, KXFALSE},
        {"backward past the open start stops there", false, 0.5, -3.0, KxVec3(0, 0, 0), 0, 0.0, KXFALSE},
        {"forward across the seam", true, 0.0, 4.0, KxVec3(4.0 - total, 0, 0), 0, 4.0 - total, KXTRUE},
        {"many turns forward", true, 0.0, 10.0 * total + 0.5, KxVec3(0.5, 0, 0), 0, 0.5, KXTRUE},
        {"backward across the seam", true, 0.0, -0.25, KxVec3(1, 1, 0) * (0.25 / diag), 2, 1.0 - 0.25 / diag, KXTRUE},
        {"backward exactly onto the seam", true, 0.5, -0.5, KxVec3(0, 0, 0), 2, 1.0, KXTRUE},
        {"forward exactly onto the seam", true, 2.0, diag, KxVec3(0, 0, 0), 0, 0.0, KXTRUE},
        {"zero distance", true, 0.5, 0.0, KxVec3(0.5, 0, 0), 0, 0.5, KXFALSE},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const KxTraceLineSegment &line = c.isLoop ? loop : open;
        KxTraceLineSegment::Tracer t = line.Head();
        // Placing by arc length clears the wrapped flag, so the flag checked below tells about the
        // move alone.
        ASSERT_EQ(KXOK, line.MoveToDistanceFromP0(t, c.start));
        ASSERT_EQ(KXOK, line.MoveByDistance(t, c.dist));
        ExpectNear(c.position, t.GetPosition());
        EXPECT_EQ(c.segment, t.GetSegment());
        EXPECT_NEAR(c.parameter, t.parameter, 1e-9);
        EXPECT_EQ(c.wrapped, t.wrapped);
    }
}

TEST_F(TraceLineSegmentTest, CurrentPositionMovesAndLeavesTracersAlone)
{
    // Head returns a separate tracer, which must stay at the first corner while the inner position
    // moves on.
    KxTraceLineSegment::Tracer held = open.Head();
    ASSERT_EQ(KXOK, open.MoveByDistance(1.5));
    ExpectNear(KxVec3(1, 0.5, 0), open.GetCurrentPosition());
    EXPECT_EQ(1, open.GetCurrentSegment());
    ExpectNear(KxVec3(0, 1, 0), open.GetCurrentTangent());
    ExpectNear(corner[0], held.GetPosition());

    // The parameter is a share of the whole length: 0.25 of 2 is an arc length of 0.5, halfway
    // along the first segment.
    ASSERT_EQ(KXOK, open.SetPositionByParameter(0.25));
    ExpectNear(KxVec3(0.5, 0, 0), open.GetCurrentPosition());
    ExpectNear(KxVec3(1, 0, 0), open.GetCurrentTangent());
}

TEST_F(TraceLineSegmentTest, PlacesByParameter)
{
    const double total = 2.0 + sqrt(2.0);
    // Outside 0 to 1 an open line clamps and a loop wraps. Start and end of the loop are the same
    // point, so the rows that expect the loop's end check the position but cannot tell the two
    // ends apart; the round trip below does that at u = 1.
    struct {
        const char *name;
        bool isLoop;
        double u;
        double arc;  // expected arc length from the start
    } cases[] = {
        {"open start", false, 0.0, 0.0},
        {"open middle", false, 0.5, 1.0},
        {"open end", false, 1.0, 2.0},
        {"open below 0 clamps", false, -0.25, 0.0},
        {"open above 1 clamps", false, 1.5, 2.0},
        {"loop -0.25 is 0.75", true, -0.25, 0.75 * total},
        {"loop -1 is the end", true, -1.0, total},
        {"loop 1.25 is 0.25", true, 1.25, 0.25 * total},
        {"loop 1 stays at the end", true, 1.0, total},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const KxTraceLineSegment &line = c.isLoop ? loop : open;
        KxTraceLineSegment::Tracer byParam = line.Head(), byArc = line.Head();
        ASSERT_EQ(KXOK, line.SetPositionByParameter(byParam, c.u));
        ASSERT_EQ(KXOK, line.MoveToDistanceFromP0(byArc, c.arc));
        ExpectNear(byArc.GetPosition(), byParam.GetPosition());
    }
    // The step 0.125 is exact in binary, so u reaches 1.0 without rounding and the end itself is
    // tested. There the parameter must read back as 1, not 0.
    for (double u = 0.0; u <= 1.0; u += 0.125) {
        KxTraceLineSegment::Tracer t = loop.Head();
        ASSERT_EQ(KXOK, loop.SetPositionByParameter(t, u));
        EXPECT_NEAR(u, loop.GetParameter(t), 1e-12) << u;
    }
}

TEST_F(TraceLineSegmentTest, ParameterPlacementKeepsWrappedFlag)
{
    KxTraceLineSegment::Tracer t = loop.Head();
    // Stepping back from the head crosses the seam and sets the flag. Placing by parameter or by
    // vertex must keep it, and placing by arc length must clear it.
    ASSERT_EQ(KXOK, loop.MoveByDistance(t, -0.25));
    ASSERT_EQ(KXTRUE, t.wrapped);
    ASSERT_EQ(KXOK, loop.SetPositionByParameter(t, 0.5));
    EXPECT_EQ(KXTRUE, t.wrapped);
    ASSERT_EQ(KXOK, loop.SetPositionByVertex(t, 1));
    EXPECT_EQ(KXTRUE, t.wrapped);
    ASSERT_EQ(KXOK, loop.MoveToDistanceFromP0(t, 1.0));
    EXPECT_EQ(KXFALSE, t.wrapped);
}

TEST_F(TraceLineSegmentTest, ArcLengthOnALoopWraps)
{
    const double total = 2.0 + sqrt(2.0);
    // Whole turns drop out and a negative rest counts back from the end: -2 * total - 1.5 lands at
    // total - 1.5.
    const double arcs[] = {-0.5, total + 0.5, 3.0 * total + 1.5, -2.0 * total - 1.5};
    const double expected[] = {total - 0.5, 0.5, 1.5, total - 1.5};
    for (int i = 0; i < 4; i++) {
        // Starting from the tail shows that the result does not depend on where the tracer was.
        KxTraceLineSegment::Tracer t = loop.Tail();
        ASSERT_EQ(KXOK, loop.MoveToDistanceFromP0(t, arcs[i]));
        EXPECT_NEAR(expected[i] / total, loop.GetParameter(t), 1e-12) << arcs[i];
    }
}

TEST_F(TraceLineSegmentTest, NearestPoint)
{
    struct {
        const char *name;
        KxVec3 query;
        KxVec3 position;
        long long segment;
        double parameter;
    } cases[] = {
        {"foot on the first segment", KxVec3(0.3, -2, 5), KxVec3(0.3, 0, 0), 0, 0.3},
        {"foot on the second segment", KxVec3(3, 0.75, 0), KxVec3(1, 0.75, 0), 1, 0.75},
        {"before the start", KxVec3(-1, -1, 0), KxVec3(0, 0, 0), 0, 0.0},
        {"beyond the end", KxVec3(1, 3, 0), KxVec3(1, 1, 0), 1, 1.0},
        {"outside the corner", KxVec3(2, -1, 0), KxVec3(1, 0, 0), 1, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxTraceLineSegment::Tracer t;
        ASSERT_EQ(KXOK, open.SetPosition(t, c.query));
        ExpectNear(c.position, t.GetPosition());
        EXPECT_EQ(c.segment, t.GetSegment());
        EXPECT_NEAR(c.parameter, t.parameter, 1e-9);
        EXPECT_EQ(KXFALSE, t.wrapped);
    }
}

TEST_F(TraceLineSegmentTest, PlacesAtVertices)
{
    KxTraceLineSegment::Tracer t = open.Head();
    ASSERT_EQ(KXOK, open.SetPositionByVertex(t, 1));
    EXPECT_EQ(1, t.GetSegment());
    EXPECT_EQ(0.0, t.parameter);
    // The last vertex starts no segment, so it is reported as the end of segment 1.
    ASSERT_EQ(KXOK, open.SetPositionByVertex(t, 2));
    EXPECT_EQ(1, t.GetSegment());
    EXPECT_EQ(1.0, t.parameter);
    ExpectNear(corner[2], t.GetPosition());

    // Vertex 3 is one past the end. A refused placement must leave the tracer as it was.
    const KxTraceLineSegment::Tracer before = t;
    EXPECT_EQ(KXERR, open.SetPositionByVertex(t, 3));
    EXPECT_EQ(KXERR, open.SetPositionByVertex(t, -1));
    EXPECT_EQ(before.GetSegment(), t.GetSegment());
    EXPECT_EQ(before.parameter, t.parameter);

    const KxTraceLineSegment::Tracer tail = open.Tail();
    EXPECT_EQ(1, tail.GetSegment());
    EXPECT_EQ(1.0, tail.parameter);
    EXPECT_DOUBLE_EQ(1.0, open.GetParameter(tail));
}

TEST(TraceLineSegment, TooShortPolylinesFailAndStayEmpty)
{
    // Two equal points give a total length of zero, which is refused like a missing point.
    const KxVec3 same[2] = {KxVec3(1, 2, 3), KxVec3(1, 2, 3)};
    struct {
        const char *name;
        long n;
        const KxVec3 *p;
        KXBOOL loop;
    } cases[] = {
        {"no point", 0, nullptr, KXFALSE},
        {"one point", 1, corner, KXFALSE},
        {"loop of one point", 1, corner, KXTRUE},
        {"two equal points", 2, same, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxTraceLineSegment line;
        // A valid line is loaded first, so the checks below prove that a failed call empties the
        // object and does not keep the old line.
        ASSERT_EQ(KXOK, line.SetLineSegment(3, corner, KXFALSE));
        EXPECT_EQ(KXERR, line.SetLineSegment(c.n, c.p, c.loop));
        EXPECT_EQ(0, line.GetNumPoint());
        EXPECT_EQ(0.0, line.GetTotalLength());
        EXPECT_EQ(KXERR, line.ResetLineSegment());

        // Nothing placed on the emptied polyline reaches a point that is not there.
        EXPECT_EQ(-1, line.Head().GetSegment());
        EXPECT_EQ(-1, line.Tail().GetSegment());
        EXPECT_EQ(KXERR, line.MoveByDistance(1.0));
        EXPECT_EQ(KXERR, line.SetPositionByParameter(0.5));
        KxTraceLineSegment::Tracer t;
        // On an empty line this call returns KXOK and marks the tracer with segment -1. A caller
        // must look at the segment, not just at the return code.
        EXPECT_EQ(KXOK, line.SetPosition(t, KxVec3(1, 1, 1)));
        EXPECT_EQ(-1, t.GetSegment());
        EXPECT_EQ(KXERR, line.MoveToDistanceFromP0(t, 0.5));
        EXPECT_EQ(KXERR, line.SetPositionByVertex(t, 0));
        EXPECT_EQ(-1.0, line.GetParameter(t));
        ExpectNear(KxVec3(0, 0, 0), line.GetCurrentTangent());
    }
}

TEST(TraceLineSegment, ZeroLengthSegmentAndForeignTracers)
{
    // Segments 0 and 2 have no length, so the whole length is 2. The parameters 0 and 1 fall on
    // these segments, where dividing by the segment length would give a value that is not finite.
    const KxVec3 p[4] = {KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(2, 0, 0), KxVec3(2, 0, 0)};
    KxTraceLineSegment line;
    ASSERT_EQ(KXOK, line.SetLineSegment(4, p, KXFALSE));
    for (double u : {0.0, 0.5, 1.0}) {
        KxTraceLineSegment::Tracer t = line.Head();
        ASSERT_EQ(KXOK, line.SetPositionByParameter(t, u));
        EXPECT_TRUE(isfinite(t.parameter)) << u;
        EXPECT_NEAR(2.0 * u, t.GetPosition().x, 1e-12) << u;
        ASSERT_EQ(KXOK, line.MoveToDistanceFromP0(t, 2.0 * u));
        EXPECT_TRUE(isfinite(t.parameter)) << u;
    }
    KxTraceLineSegment::Tracer t = line.Head();
    ASSERT_EQ(KXOK, line.MoveByDistance(t, 1.0));
    EXPECT_NEAR(1.0, t.GetPosition().x, 1e-12);

    KxTraceLineSegment::Tracer foreign;
    // The line has segments 0 to 2, so 7 is out of range. A relative move needs a valid start and
    // must fail, while placing by arc length replaces the segment and therefore works.
    foreign.segment = 7;
    EXPECT_EQ(KXERR, line.MoveByDistance(foreign, 1.0));
    EXPECT_EQ(-1.0, line.GetParameter(foreign));
    ASSERT_EQ(KXOK, line.MoveToDistanceFromP0(foreign, 1.0));
    EXPECT_NEAR(1.0, foreign.GetPosition().x, 1e-12);

    // Infinite and NaN inputs must be refused, as neither names a place on the line.
    EXPECT_EQ(KXERR, line.MoveByDistance(t, INFINITY));
    EXPECT_EQ(KXERR, line.SetPositionByParameter(t, NAN));
}

}  // namespace
