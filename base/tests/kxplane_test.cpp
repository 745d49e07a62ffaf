/*
 * Checks KxPlane through its public calls: how a normal is stored, nearest points and sides, line
 * and segment crossings, and planes built from a triangle or a set of points. Each test makes its
 * own plane, and the tabled cases run in a loop with a trace that names the failing row. Several
 * outputs are preset to a marker such as (7, 7, 7) or (9, 9, 9), so that a result left untouched
 * can be told from one that was written. Messages are caught by a KxRecordingOutput, and Take
 * empties it, so each comparison covers the text since the previous one.
 */
#include "base/kxplane.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string>

#include "base/kxtolerance.h"
#include "base/tests/kxmathtestutil.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// Rows sit at half and at twice this value, so they hold only while the tolerance in the plane
// code stays between the two.
const double planeTol = 1e-05;
const char *const unsetNormal = "KxPlane::GetNearestPoint()\n  Normal is not set (or zero vector is given)!\n";

TEST(KxPlane, SetNormalisesUnlessUnitOrTiny)
{
    // normal goes into the constructor, stored is what GetNormal must give back: (3, 4, 0) has
    // length 5 and becomes (0.6, 0.8, 0).
    struct Case {
        KxVec3 normal, stored;
    } cases[] = {
        {KxVec3(0, 0, 5), KxVec3(0, 0, 1)},
        {KxVec3(0, 1 + planeTol / 2, 0), KxVec3(0, 1 + planeTol / 2, 0)},  // unit within the tolerance: kept
        {KxVec3(planeTol / 2, 0, 0), KxVec3(planeTol / 2, 0, 0)},          // too short: kept
        {KxVec3(3, 4, 0), KxVec3(0.6, 0.8, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.x << " " << c.normal.y << " " << c.normal.z);
        const KxPlane pl(KxVec3(1, 2, 3), c.normal);
        EXPECT_TRUE(VecNear(pl.GetNormal(), c.stored, 1e-15));
        EXPECT_TRUE(VecNear(pl.GetOrigin(), KxVec3(1, 2, 3), 0.0));
    }
    KxPlane p;
    EXPECT_TRUE(VecNear(p.XZPlane().GetNormal(), KxVec3(0, 1, 0), 0.0));
    EXPECT_TRUE(VecNear(p.XYPlane().GetNormal(), KxVec3(0, 0, 1), 0.0));
    EXPECT_TRUE(VecNear(p.YZPlane().GetNormal(), KxVec3(1, 0, 0), 0.0));
}

TEST(KxPlane, NearestPointSideAndDistance)
{
    // The normal of length 3 is scaled to (0, 0, 1), so distances are in plain units: z = -1 lies
    // 3 from the plane z = 2. GetDistance carries no sign; the side does.
    const KxPlane pl(KxVec3(0, 0, 2), KxVec3(0, 0, 3));
    struct Case {
        KxVec3 p;
        int side;
        double distance;
        KXBOOL on;
    } cases[] = {
        {KxVec3(1, 1, 2 + 0.5 * planeTol), 0, 0.5 * planeTol, KXTRUE},
        {KxVec3(1, 1, 2 + 2 * planeTol), 1, 2 * planeTol, KXFALSE},
        {KxVec3(-4, 7, -1), -1, 3.0, KXFALSE},
        {KxVec3(5, 5, 2), 0, 0.0, KXTRUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
        EXPECT_EQ(c.side, pl.GetSideOfPlane(c.p));
        EXPECT_NEAR(c.distance, pl.GetDistance(c.p), 1e-15);
        EXPECT_EQ(c.on, pl.CheckOnPlane(c.p));
        KxVec3 foot, precise;
        EXPECT_EQ(KXOK, pl.GetNearestPoint(foot, c.p));
        // A point within the tolerance is projected too, not handed back as it came: the foot has
        // z = 2, not 2 + 0.5 * planeTol.
        EXPECT_TRUE(VecNear(foot, KxVec3(c.p.x, c.p.y, 2), 1e-15));
        EXPECT_EQ(KXOK, pl.GetNearestPointHighPrecision(precise, c.p));
        EXPECT_TRUE(VecNear(precise, foot, 1e-15));
    }
}

TEST(KxPlane, UnsetNormalIsReported)
{
    const KxPlane pl;
    KxVec3 out(7, 7, 7);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, pl.GetNearestPoint(out, KxVec3(1, 2, 3)));
    EXPECT_EQ(unsetNormal, recorded.Take());
    EXPECT_TRUE(VecNear(out, KxVec3(7, 7, 7), 0.0));

    // The form that returns the point has no result code; without a normal it answers (0, 0, 0)
    // and prints the same message.
    EXPECT_TRUE(VecNear(pl.GetNearestPoint(KxVec3(1, 2, 3)), KxVec3(0, 0, 0), 0.0));
    EXPECT_EQ(KXFALSE, pl.CheckOnPlane(KxVec3(1, 0, 0)));
    EXPECT_EQ(KXTRUE, pl.CheckOnPlane(KxVec3(0, 0, 0)));  // measured from the origin of coordinates
    // One message for each of the three calls since the last Take: CheckOnPlane reports the unset
    // normal as well, whichever answer it gives.
    EXPECT_EQ(std::string(unsetNormal) + unsetNormal + unsetNormal, recorded.Take());

    EXPECT_EQ(KXERR, pl.GetNearestPointHighPrecision(out, KxVec3(1, 2, 3)));
    EXPECT_EQ("KxPlane::GetNearestPointHighPrecision()\n  Normal is not set (or zero vector is given)!\n", recorded.Take());
}

TEST(KxPlane, IntersectionsAndPenetrations)
{
    const KxPlane pl(KxVec3(0, 0, 0), KxVec3(0, 0, 1));
    KxVec3 crs(9, 9, 9);
    // The direction runs parallel to the plane at height 1, so there is no crossing and crs must
    // keep its marker.
    EXPECT_EQ(KXERR, pl.GetIntersection(crs, KxVec3(0, 0, 1), KxVec3(1, 0, 0)));
    EXPECT_TRUE(VecNear(crs, KxVec3(9, 9, 9), 0.0));
    EXPECT_EQ(KXERR, pl.GetIntersectionHighPrecision(crs, KxVec3(0, 0, 1), KxVec3(1, 0, 0)));
    EXPECT_EQ(KXERR, pl.GetIntersectionHighPrecision(crs, KxVec3(0, 0, 1), KxVec3(0, 0, 0)));
    // z falls by 2 per unit of the direction, so z = 4 reaches the plane after 2 units: x = 1 + 2
    // * 1 = 3.
    EXPECT_EQ(KXOK, pl.GetIntersection(crs, KxVec3(1, 2, 4), KxVec3(1, 0, -2)));  // direction not unit
    EXPECT_TRUE(VecNear(crs, KxVec3(3, 2, 0), 1e-15));
    EXPECT_EQ(KXOK, pl.GetIntersectionHighPrecision(crs, KxVec3(1, 2, 4), KxVec3(1, 0, -2)));
    EXPECT_TRUE(VecNear(crs, KxVec3(3, 2, 0), 1e-15));

    // result and stored are separate because KXERR does not imply an untouched output: with an end
    // on the plane the call fails yet writes the crossing. In the fourth row z goes from -3 to 1,
    // so the crossing is 3/4 along and y = 0.75 * 6 = 4.5.
    struct Case {
        KxVec3 p1, p2;
        KXRESULT result;
        bool stored;
        KxVec3 crossing;
    } cases[] = {
        {KxVec3(0, 0, -1), KxVec3(0, 0, 1), KXOK, true, KxVec3(0, 0, 0)},
        {KxVec3(0, 0, 0), KxVec3(0, 0, 1), KXERR, true, KxVec3(0, 0, 0)},  // an end on the plane
        {KxVec3(0, 0, 1), KxVec3(0, 0, 2), KXERR, false, KxVec3()},        // same side
        {KxVec3(2, 0, -3), KxVec3(2, 6, 1), KXOK, true, KxVec3(2, 4.5, 0)},
        {KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KXERR, false, KxVec3()},  // lies in the plane
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.z << " .. " << c.p2.z);
        for (int precise = 0; precise < 2; ++precise) {
            // Reset before each call, or the crossing left by the previous one could pass for a
            // result.
            crs.Set(9, 9, 9);
            const KXRESULT res = precise ? pl.GetPenetrationHighPrecision(crs, c.p1, c.p2) : pl.GetPenetration(crs, c.p1, c.p2);
            EXPECT_EQ(c.result, res);
            EXPECT_TRUE(VecNear(crs, c.stored ? c.crossing : KxVec3(9, 9, 9), 1e-15));
        }
    }
}

TEST(KxPlane, MakePlaneFromTriangle)
{
    KxPlane pl;
    EXPECT_EQ(KXOK, pl.MakePlaneFromTriangle(KxVec3(0, 0, 0), KxVec3(1000, 0, 0), KxVec3(1000, 0.001, 0)));
    EXPECT_TRUE(VecNear(pl.GetNormal(), KxVec3(0, 0, 1), 1e-15));  // from the second corner, same direction
    // The order of the corners sets the direction: (-1, 0, 0) x (0, 1, 0) = (0, 0, -1).
    EXPECT_EQ(KXOK, pl.MakePlaneFromTriangle(KxVec3(1, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 1, 0)));
    EXPECT_TRUE(VecNear(pl.GetNormal(), KxVec3(0, 0, -1), 1e-15));
    EXPECT_TRUE(VecNear(pl.GetOrigin(), KxVec3(1, 0, 0), 0.0));
    // Collinear corners give no normal, and the failed call leaves a mixed plane: the new first
    // corner as origin with the normal of the previous triangle.
    EXPECT_EQ(KXERR, pl.MakePlaneFromTriangle(KxVec3(5, 5, 5), KxVec3(6, 6, 6), KxVec3(7, 7, 7)));
    EXPECT_TRUE(VecNear(pl.GetOrigin(), KxVec3(5, 5, 5), 0.0));  // only the origin changed
    EXPECT_TRUE(VecNear(pl.GetNormal(), KxVec3(0, 0, -1), 0.0));
}

TEST(KxPlane, MakeBestFitPlane)
{
    KxPlane pl;
    const KxVec3 two[] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0)};
    KxRecordingOutput recorded;
    // Too few points are refused without a message, unlike the failed least-squares fit below.
    EXPECT_EQ(KXERR, pl.MakeBestFitPlane(2, two));
    EXPECT_EQ("", recorded.Take());

    const KxVec3 square[] = {KxVec3(1, 1, 3), KxVec3(2, 1, 3), KxVec3(2, 2, 3), KxVec3(1, 2, 3)};
    ASSERT_EQ(KXOK, pl.MakeBestFitPlane(4, square));
    EXPECT_TRUE(VecNear(pl.GetNormal(), KxVec3(0, 0, 1), 1e-15));
    EXPECT_TRUE(VecNear(pl.GetOrigin(), square[0], 0.0));

    // Ten or more points: the least-squares normal of a tilted plane z = x + 2y.
    KxVec3 many[12];
    for (int i = 0; i < 12; ++i) {
        const double x = (i % 4) - 1.5, y = (i / 4) * 0.7;
        many[i].Set(x, y, x + 2 * y);
    }
    ASSERT_EQ(KXOK, pl.MakeBestFitPlane(12, many));
    // z = x + 2y is x + 2y - z = 0, hence this normal. The fit may point either way along it, so
    // the absolute value of the dot product is compared.
    KxVec3 want(1, 2, -1);
    want.Normalize();
    EXPECT_NEAR(1.0, fabs(pl.GetNormal() * want), 1e-12);

    KxVec3 line[10];
    for (int i = 0; i < 10; ++i) {
        line[i].Set(i, 2 * i, 0);
    }
    EXPECT_EQ(KXERR, pl.MakeBestFitPlane(10, line));
    EXPECT_EQ("KxPlane::MakeBestFitPlane\nDetected Bad Polygon (least square)\n", recorded.Take());
    EXPECT_EQ(KXERR, pl.MakeBestFitPlane(4, line));  // collinear: no normal from the largest triangle
}

}  // namespace
