/*
 * Checks the geometry of two radio aids: an ILS placed by touch-down point, approach attitude and
 * range, and a VOR asked through a static call. The ILS tests build points in the approach's own
 * frame, turn them into world positions and compare the returned angles with plain arc tangents.
 * The VOR tests place an aircraft by compass bearing around a station and compare the to/from flag
 * and the folded deviation. Outputs are seeded with values no case expects, so a call that writes
 * nothing, or writes when it must not, shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzils.h"
#include "vehicle/wznavigationaid.h"
#include "vehicle/wzvor.h"
#include "vehicle/tests/testunits.h"

namespace {

const double untouched = 12345.0;  // what the outputs hold before a call that must leave them

// A carrier-like ILS away from the origin: approach heading 30 degrees, 3 degree glide path.
struct IlsFixture {
    // The approach's forward vector points from the runway out toward arriving aircraft, so a
    // positive distance in Along lies ahead of the touch-down point and a negative one behind it.
    KxVec3 touchDown{1000.0, 20.0, -500.0};
    KxAtt3 approach{30.0 * deg, 3.0 * deg, 0.0};
    WzILS ils;
    IlsFixture(double range = 9000.0) { ils.Set(touchDown, approach, range); }
    KxVec3 Along(double distance) const { return touchDown + approach.GetForwardVector() * distance; }
    // Turns an offset in the approach frame into a world direction without adding the touch-down
    // point; callers add that themselves.
    KxVec3 Axis(const KxVec3 &body) const
    {
        KxVec3 w;
        approach.Mul(w, body);
        return w;
    }
};

// Compared exactly, not within a tolerance: Set must keep the numbers as given, with no conversion
// on the way in or out.
TEST(Ils, SetIsReadBack)
{
    IlsFixture f(4500.0);
    KxVec3 pos;
    KxAtt3 att;
    f.ils.GetLandingPositionAndAttitude(pos, att);
    EXPECT_EQ(f.touchDown.x, pos.x);
    EXPECT_EQ(f.touchDown.y, pos.y);
    EXPECT_EQ(f.touchDown.z, pos.z);
    EXPECT_EQ(f.approach.h(), att.h());
    EXPECT_EQ(f.approach.p(), att.p());
    EXPECT_EQ(f.approach.b(), att.b());
    EXPECT_EQ(4500.0, f.ils.GetRange());
}

TEST(Ils, OutOfRangeLeavesOutputsUntouched)
{
    IlsFixture f;
    IlsFixture none(0.0);
    // Both conditions are tried on their own. The point 300 to the side and 0.01 behind is well
    // within 9000 yet refused for being behind, while 9000.5 straight ahead is refused for
    // distance. A range of 0 refuses even a point 0.01 ahead.
    struct Case {
        const char *what;
        const IlsFixture *fixture;
        KxVec3 point;
    } cases[] = {
        {"behind the touch-down point", &f, f.Along(-100.0)},
        {"at the touch-down point", &f, f.touchDown},
        {"beside and just behind the touch-down point", &f, f.touchDown + f.Axis(KxVec3(300.0, 0.0, -0.01))},
        {"just beyond the range", &f, f.Along(9000.5)},
        {"far beyond the range", &f, f.Along(50000.0)},
        {"range 0, on the path", &none, none.Along(100.0)},
        {"range 0, just ahead", &none, none.Along(0.01)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double localizer = untouched, glideSlope = untouched;
        EXPECT_EQ(KXFALSE, c.fixture->ils.IsInRange(c.point));
        EXPECT_EQ(KXFALSE, c.fixture->ils.GetDeviation(localizer, glideSlope, c.point));
        EXPECT_EQ(untouched, localizer);
        EXPECT_EQ(untouched, glideSlope);
    }
}

TEST(Ils, DeviationInsideTheRange)
{
    IlsFixture f;
    // Offsets in the approach frame: x to the side, y up, z out along the path.
    struct Case {
        // Each angle is taken against z alone: localizer atan2(x, z), glide slope atan2(-y, z).
        // For (2000, -2000, 2000) both are 45 degrees; measuring the glide slope against the
        // horizontal distance of about 2828 would give about 35.3 instead. Below the path is
        // positive.
        const char *what;
        KxVec3 offset;
        double localizer, glideSlope;
    } cases[] = {
        {"on the path, near", KxVec3(0.0, 0.0, 1.0), 0.0, 0.0},
        {"on the path, far", KxVec3(0.0, 0.0, 8999.0), 0.0, 0.0},
        {"to the right side", KxVec3(100.0, 0.0, 1000.0), atan2(100.0, 1000.0), 0.0},
        {"to the left side", KxVec3(-100.0, 0.0, 1000.0), -atan2(100.0, 1000.0), 0.0},
        {"below the path", KxVec3(0.0, -50.0, 1000.0), 0.0, atan2(50.0, 1000.0)},
        {"above the path", KxVec3(0.0, 50.0, 1000.0), 0.0, -atan2(50.0, 1000.0)},
        {"45 degrees off and below", KxVec3(2000.0, -2000.0, 2000.0), M_PI / 4.0, M_PI / 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const KxVec3 point = f.touchDown + f.Axis(c.offset);
        double localizer = untouched, glideSlope = untouched;
        EXPECT_EQ(KXTRUE, f.ils.IsInRange(point));
        // Stops this test on a refusal, as the outputs would then still hold the seed value and
        // the comparisons below would only add noise.
        ASSERT_EQ(KXTRUE, f.ils.GetDeviation(localizer, glideSlope, point));
        EXPECT_NEAR(c.localizer, localizer, 1e-9);
        EXPECT_NEAR(c.glideSlope, glideSlope, 1e-9);
    }
}

TEST(Ils, RangeIsTheDistanceTestAlone)
{
    // Far off the centre line, even at right angles to it, a point ahead within the range counts.
    IlsFixture f;
    // The range is measured in a straight line from the touch-down point. The third point is the
    // farthest, about 7071 away, still under the default 9000; z = 10 keeps each of them just
    // ahead.
    const KxVec3 points[] = {
        f.touchDown + f.Axis(KxVec3(5000.0, 0.0, 10.0)),
        f.touchDown + f.Axis(KxVec3(0.0, 5000.0, 10.0)),
        f.touchDown + f.Axis(KxVec3(-5000.0, -5000.0, 10.0)),
    };
    for (const KxVec3 &p : points) {
        EXPECT_EQ(KXTRUE, f.ils.IsInRange(p));
    }
}

TEST(Ils, HeadingsOfTheApproach)
{
    // Approach forward axis for heading h is (-sin h, 0, cos h): the localizer heading points
    // back along it toward the runway, the display heading is its mirror.
    struct Case {
        // For an approach heading of 90 degrees the forward axis is (-1, 0, 0), so the way back is
        // (1, 0, 0) and the localizer heading 270 degrees. The display heading is 360 minus that,
        // 90 degrees.
        double approachHeading;
        double localizer, display;
    } cases[] = {
        {0.0, M_PI, M_PI},
        {M_PI / 2.0, 1.5 * M_PI, M_PI / 2.0},
        {-M_PI / 2.0, M_PI / 2.0, 1.5 * M_PI},
        {M_PI / 4.0, 1.25 * M_PI, 0.75 * M_PI},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.approachHeading);
        WzILS ils;
        ils.Set(KxVec3(0.0, 0.0, 0.0), KxAtt3(c.approachHeading, 3.0 * deg, 0.0), 1000.0);
        EXPECT_NEAR(c.localizer, ils.GetLocalizerHeading(), 1e-9);
        EXPECT_NEAR(c.display, ils.GetDisplayHeading(), 1e-9);
        // The heading is wrapped into 0 up to but not including a full turn; -90 degrees must come
        // back as 270.
        EXPECT_GE(ils.GetLocalizerHeading(), 0.0);
        EXPECT_LT(ils.GetLocalizerHeading(), 2.0 * M_PI);
    }
}

TEST(Ils, OverlayBarsDeflectAndLimit)
{
    // Window 600 x 480: d = 100, e = 80, centre (300, 320).
    struct Case {
        const char *what;
        // The localizer bar reaches its limit d at 5 degrees and the glide slope bar its limit e
        // at 3. So 2.57 degrees gives 2.57 / 5 * 100 = 51.4, cut to 51 and added to 300. The cut
        // comes before the centre is added: -51.4 becomes -51 and x = 249, whereas cutting 248.6
        // would give 248. Screen y grows downward, so a positive glide slope lifts the bar. Huge
        // values must be limited before they become an int, which could not hold them.
        double localizer, glideSlope;
        int x, y;
    } cases[] = {
        {"centred", 0.0, 0.0, 300, 320},
        {"localizer 10 degrees right: limit", 10.0 * deg, 0.0, 400, 320},
        {"localizer 10 degrees left: limit", -10.0 * deg, 0.0, 200, 320},
        {"localizer 2.57 degrees: truncated", 2.57 * deg, 0.0, 351, 320},
        {"localizer -2.57 degrees: truncated toward 0", -2.57 * deg, 0.0, 249, 320},
        {"glide slope -1.6 degrees: truncated toward 0", 0.0, -1.6 * deg, 300, 362},
        {"glide slope -1.5 degrees: half down", 0.0, -1.5 * deg, 300, 360},
        {"glide slope 1.5 degrees: half up", 0.0, 1.5 * deg, 300, 280},
        {"glide slope 6 degrees: limit", 0.0, 6.0 * deg, 300, 240},
        {"huge deviations: limits", 1e300, -1e300, 400, 400},
        {"not a number: centred", NAN, NAN, 300, 320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WzILS::OverlayBars bars = WzILS::GetOverlayBars(600, 480, c.localizer, c.glideSlope);
        // These four depend on the window size alone and must be the same for each deviation, even
        // for one that is not a number.
        EXPECT_EQ(100, bars.d);
        EXPECT_EQ(80, bars.e);
        EXPECT_EQ(300, bars.cx);
        EXPECT_EQ(320, bars.cy);
        EXPECT_EQ(c.x, bars.localizerX);
        EXPECT_EQ(c.y, bars.glideSlopeY);
    }
}

TEST(Ils, FixedAnswersOfTheInterfaceSlots)
{
    IlsFixture f;
    EXPECT_EQ(KXOK, f.ils.DrawObjectlay(f.Along(100.0), KxAtt3(), KxColor()));
    // Out of range nothing is drawn (no window is needed) and the answer is still KXOK.
    EXPECT_EQ(KXOK, f.ils.DrawOverlay(f.Along(-100.0), KxAtt3(), KxColor()));
    EXPECT_EQ(0.0, f.ils.GetDeviationForScoringPurpose(f.Along(100.0), KxAtt3()));
    EXPECT_EQ(KXERR, WzILS::Load(nullptr, KxVec3(), KxAtt3()));

    // The base class answers KXERR from both drawing calls, where the ILS answers KXOK, so a
    // caller can tell an aid that draws from one that does not.
    WzNavigationAid aid;
    EXPECT_EQ(KXFALSE, aid.IsInRange(KxVec3()));
    EXPECT_EQ(KXERR, aid.DrawObjectlay(KxVec3(), KxAtt3(), KxColor()));
    EXPECT_EQ(KXERR, aid.DrawOverlay(KxVec3(), KxAtt3(), KxColor()));
    EXPECT_EQ(0.0, aid.GetDeviationForScoringPurpose(KxVec3(), KxAtt3()));
}

TEST(Vor, ToFromAndDeviation)
{
    const KxVec3 station(300.0, 15.0, -700.0);
    // Bearing from the station in compass sense: (sin b, 0, cos b).
    auto at = [&](double bearing, double distance, double height) {
        return KxVec3(station.x + sin(bearing) * distance, height, station.z + cos(bearing) * distance);
    };
    // The deviation is folded to at most 90 degrees around the line through the station, and its
    // sign tells the side: clockwise of the radial is positive. At bearing 210 with obs 40 the
    // aircraft is 170 degrees clockwise, so the flag is -1 and the deviation 180 - 170 = +10.
    // Exactly abeam or overhead counts as -1 with 90 degrees. Height plays no part.
    struct Case {
        const char *what;
        KxVec3 aircraft;
        double obs;
        int toFrom;
        double deviation;
    } cases[] = {
        {"directly above", at(0.0, 0.0, 3000.0), 40.0 * deg, -1, M_PI / 2.0},
        {"on the radial, near", at(40.0 * deg, 50.0, 1000.0), 40.0 * deg, 1, 0.0},
        {"on the radial, far", at(40.0 * deg, 200000.0, 9000.0), 40.0 * deg, 1, 0.0},
        {"on the reciprocal", at(220.0 * deg, 8000.0, 500.0), 40.0 * deg, -1, 0.0},
        {"on the radial, obs 0", at(0.0, 5000.0, 500.0), 0.0, 1, 0.0},
        {"10 degrees clockwise of the radial", at(50.0 * deg, 5000.0, 500.0), 40.0 * deg, 1, 10.0 * deg},
        {"10 degrees anticlockwise of the radial", at(30.0 * deg, 5000.0, 500.0), 40.0 * deg, 1, -10.0 * deg},
        {"abeam, 90 degrees clockwise", at(130.0 * deg, 5000.0, 500.0), 40.0 * deg, -1, M_PI / 2.0},
        {"170 degrees clockwise", at(210.0 * deg, 5000.0, 500.0), 40.0 * deg, -1, 10.0 * deg},
        {"170 degrees anticlockwise", at(230.0 * deg, 5000.0, 500.0), 40.0 * deg, -1, -10.0 * deg},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int toFrom = 0;
        double deviation = untouched;
        WzVor::GetDeviation(toFrom, deviation, station, c.aircraft, c.obs);
        EXPECT_EQ(c.toFrom, toFrom);
        // Wider than the ILS tolerance because an arc cosine is ill-conditioned near 1: a rounding
        // error of 1e-16 in the cosine already moves the angle by about 1.5e-8.
        EXPECT_NEAR(c.deviation, deviation, 1e-7);
        EXPECT_FALSE(std::isnan(deviation));
    }
}

TEST(Vor, OnTheRadialWhereRoundingLiftsTheCosineAboveOne)
{
    // With these radials and distances the two unit vectors' dot product rounds to a hair
    // above 1; the deviation must still be 0, not the arc cosine's "not a number".
    struct Case {
        double obs, distance;
    } cases[] = {{0.001, 50000.0}, {0.013, 1234.5}, {0.013, 50000.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.obs);
        // The aircraft sits exactly on the chosen radial as seen from a station at the origin, so
        // the true deviation is 0 and what remains is rounding.
        const KxVec3 aircraft(sin(c.obs) * c.distance, 1000.0, cos(c.obs) * c.distance);
        int toFrom = 0;
        double deviation = untouched;
        WzVor::GetDeviation(toFrom, deviation, KxVec3(0.0, 0.0, 0.0), aircraft, c.obs);
        EXPECT_EQ(1, toFrom);
        EXPECT_NEAR(0.0, deviation, 1e-7);
    }
}

}  // namespace
