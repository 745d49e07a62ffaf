/*
 * Checks the reset tool's 3D drawing environment in three groups: how it frames a box and steers
 * its camera, what a mouse position or rectangle picks, and how a viewpoint is written to text and
 * read back. The picking tests share one framed 640 × 480 window and first project a known point,
 * so that the mouse is placed relative to where the point really falls. Outputs are preset to
 * values no success would give, such as a depth of 99.0, which shows whether a failed call left
 * them alone. The viewpoint tests start from a camera moved in every saved field, so a field that
 * is lost or wrongly overwritten shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "resettool/gui3d/tests/gui3dtest_support.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

namespace {

// The default heading is compared with -pi exactly, without a tolerance, so the digits have to
// give the nearest double.
const double pi = 3.14159265358979323846;

// The environment as the reset tool's canvas prepares it for a 640 × 480 window: the whole
// window as viewport, near and far distances from the framed box.
class FramedEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.SetWindowSize(640, 480);
        env.SetViewportByTwoCorner(0, 0, 640, 480);
        // Comes last, once the window and the viewport are set. The picking tests below depend on
        // the near distance it works out, as points and parts before the near plane are left out.
        env.UpdateNearFar();
    }
    // The window pixel (y downward) onto which p falls.
    void WindowPixel(double &x, double &y, const KxVec3 &p) const
    {
        KxVec3 scrn;
        env.Convert3DCoordToScreenCoord(scrn, p, nullptr);
        x = scrn.x;
        y = scrn.y - 1.0;  // the environment turns y as H - y, the picking tests as H - 1 - y
    }

    // GoogleTest builds a new fixture object for each test, so a test may change the environment
    // without affecting the next.
    WzGui3DDrawingEnvironment env;
};

// The default box has a side of 2, so the distance is its diagonal, 2·√3 = 3.4641, the
// orthographic height is 2 · 1.732 = 3.464, and the field of view is atan(0.433) = 0.4086.
TEST(DrawingEnvironmentFraming, DefaultEnvironmentFramesTheCubeOfOne)
{
    WzGui3DDrawingEnvironment env;
    KxVec3 min, max;
    env.GetTargetBoundingBox(min, max);
    EXPECT_TRUE(SameVec(KxVec3(-1.0, -1.0, -1.0), min));
    EXPECT_TRUE(SameVec(KxVec3(1.0, 1.0, 1.0), max));
    EXPECT_NEAR(3.4641, env.GetViewDistance(), 1e-4);
    EXPECT_NEAR(0.4086, env.GetFOVY(), 1e-4);
    EXPECT_NEAR(3.464, env.GetOrthogonalProjectionHeight(), 1e-9);
    EXPECT_TRUE(SameVec(KxVec3(0.0, 0.0, 0.0), env.GetViewTarget()));
    EXPECT_EQ(-pi, env.GetViewAttitude().h());
    EXPECT_EQ(KXTRUE, env.GetPerspective());
    EXPECT_EQ(1.0, env.GetZoom());

    env.UpdateNearFar();
    double nearDist, farDist;
    env.GetNearFar(nearDist, farDist);
    EXPECT_NEAR(0.4832, nearDist, 1e-4);
    EXPECT_NEAR(22.767, farDist, 1e-3);
}

// The box is replaced by a cube about its own centre. Extents of 2, 1 and 1 centred on (11, 4.5,
// 6.5) give a side of 2, so the cube runs from (10, 3.5, 5.5) to (12, 5.5, 7.5).
TEST(DrawingEnvironmentFraming, AnyBoxBecomesTheCubeOfItsLargestExtent)
{
    struct Case {
        const char *what;
        KxVec3 corner1, corner2;
        KxVec3 min, max;
        double fovy;
    };
    // The view distance is the cube's whole diagonal, so half the diagonal times 0.866 over the
    // distance is 0.433 at any size. Below a half diagonal of 0.1 the expected angle uses 0.1
    // instead: a side of 0.02 gives 0.0866 / 0.03464, a tangent of about 2.5.
    const double usual = atan(0.433);
    const Case cases[] = {
        {"flat box of zero height", {-2.0, 0.0, -1.0}, {2.0, 0.0, 1.0}, {-2.0, -2.0, -2.0}, {2.0, 2.0, 2.0}, usual},
        {"corners in the other order", {2.0, 0.0, 1.0}, {-2.0, 0.0, -1.0}, {-2.0, -2.0, -2.0}, {2.0, 2.0, 2.0}, usual},
        {"box away from the origin", {10.0, 4.0, 6.0}, {12.0, 5.0, 7.0}, {10.0, 3.5, 5.5}, {12.0, 5.5, 7.5}, usual},
        {"half diagonal below 0.1",
         {-0.01, -0.01, -0.01},
         {0.01, 0.01, 0.01},
         {-0.01, -0.01, -0.01},
         {0.01, 0.01, 0.01},
         atan(0.1 * 0.866 / (0.02 * sqrt(3.0)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzGui3DDrawingEnvironment env;
        // Setting the box changes the distance, the angle and the orthographic height, but must
        // not turn the camera or move its target. That is left to Straighten.
        const KxAtt3 attitudeBefore = env.GetViewAttitude();
        const KxVec3 targetBefore = env.GetViewTarget();
        ASSERT_EQ(KXOK, env.SetTargetBoundingBox(c.corner1, c.corner2));
        KxVec3 min, max;
        env.GetTargetBoundingBox(min, max);
        EXPECT_TRUE(SameVec(c.min, min));
        EXPECT_TRUE(SameVec(c.max, max));
        const double side = c.max.x - c.min.x;
        EXPECT_NEAR(side * sqrt(3.0), env.GetViewDistance(), 1e-12);
        EXPECT_NEAR(side * 1.732, env.GetOrthogonalProjectionHeight(), 1e-12);
        EXPECT_NEAR(c.fovy, env.GetFOVY(), 1e-12);
        EXPECT_TRUE(SameVec(targetBefore, env.GetViewTarget()));
        EXPECT_EQ(attitudeBefore.h(), env.GetViewAttitude().h());
    }
}

// Each setting is first moved away from what the box and the straight attitude would give, so that
// a value restored can be told from one left alone.
TEST(DrawingEnvironmentFraming, StraightenRestoresTargetAttitudeAndZoomButNotDistance)
{
    WzGui3DDrawingEnvironment env;
    env.SetTargetBoundingBox(KxVec3(2.0, 2.0, 2.0), KxVec3(4.0, 4.0, 4.0));
    env.SetStraightAttitude(KxAtt3(0.5, 0.25, 0.0));
    env.SetViewTarget(KxVec3(9.0, 9.0, 9.0));
    env.SetViewAttitude(KxAtt3(1.0, 1.0, 1.0));
    env.SetViewDistance(50.0);
    env.SetZoom(3.0);

    // The narrower of the two calls: it turns the camera back, but the target and the zoom stay as
    // the user left them.
    ASSERT_EQ(KXOK, env.StraightenAttitude());
    EXPECT_EQ(0.5, env.GetViewAttitude().h());
    EXPECT_TRUE(SameVec(KxVec3(9.0, 9.0, 9.0), env.GetViewTarget()));
    EXPECT_EQ(3.0, env.GetZoom());

    // The attitude is spoilt again, since the call above has already restored it. The target then
    // returns to the centre of the box from 2 to 4, which is 3, while the distance of 50 stays.
    env.SetViewAttitude(KxAtt3(1.0, 1.0, 1.0));
    ASSERT_EQ(KXOK, env.Straighten());
    EXPECT_TRUE(SameVec(KxVec3(3.0, 3.0, 3.0), env.GetViewTarget()));
    EXPECT_EQ(0.5, env.GetViewAttitude().h());
    EXPECT_EQ(0.25, env.GetViewAttitude().p());
    EXPECT_EQ(1.0, env.GetZoom());
    EXPECT_EQ(50.0, env.GetViewDistance());
}

TEST(DrawingEnvironmentFraming, ZoomMovesThePerspectiveEyeAndScalesTheOrthographicZoomDownToItsFloor)
{
    WzGui3DDrawingEnvironment env;
    const double distance = env.GetViewDistance();
    // In perspective a factor above 1 divides the distance and leaves the zoom value at 1. In
    // orthographic mode, below, the zoom value is multiplied and the distance stays.
    env.Zoom(1.1);
    EXPECT_DOUBLE_EQ(distance / 1.1, env.GetViewDistance());
    EXPECT_EQ(1.0, env.GetZoom());

    env.SetPerspective(KXFALSE);
    EXPECT_EQ(KXFALSE, env.GetPerspective());
    env.Zoom(2.0);
    EXPECT_EQ(2.0, env.GetZoom());
    // Without a floor, twenty halvings of 2.0 would end near 0.000002. The eighth gives 0.0078,
    // the ninth would pass below 0.005, and from there the zoom must stay on the floor.
    for (int i = 0; i < 20; ++i) {
        env.Zoom(0.5);
    }
    EXPECT_EQ(0.005, env.GetZoom());
    EXPECT_DOUBLE_EQ(distance / 1.1, env.GetViewDistance());
}

TEST_F(FramedEnvironment, PointIsPickedOnlyStrictlyWithinTheRadius)
{
    double x, y;
    // The target is projected to the middle: x is 640 / 2 = 320, and y is 480 - 240 = 240, less
    // the one row that WindowPixel takes off. The mouse positions below are counted from this
    // pixel.
    WindowPixel(x, y, KxVec3(0.0, 0.0, 0.0));
    ASSERT_EQ(320.0, x);
    ASSERT_EQ(239.0, y);
    const double expectedDepth = env.Convert3DCoordToScreenCoord(KxVec3(0.0, 0.0, 0.0), nullptr).z;

    struct Case {
        int mx, my, radius;
        KXBOOL picked;
    };
    // The distance is measured as a straight line and must be less than the radius. From (320,
    // 239) the mouse at (323, 243) is 3 across and 4 down, exactly 5 away, so a radius of 5 misses
    // it. A radius of 0 misses even a direct hit.
    const Case cases[] = {
        {320, 239, 1, KXTRUE}, {325, 239, 5, KXFALSE}, {324, 239, 5, KXTRUE},  {320, 234, 5, KXFALSE},
        {320, 235, 5, KXTRUE}, {323, 243, 5, KXFALSE}, {320, 239, 0, KXFALSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mx << ", " << c.my << " radius " << c.radius);
        double depth = 99.0;
        EXPECT_EQ(c.picked, env.IsPointPicked(depth, c.mx, c.my, c.radius, KxVec3(0.0, 0.0, 0.0)));
        // A miss must leave the caller's depth alone, so that one variable can be passed through a
        // series of tests.
        EXPECT_DOUBLE_EQ(c.picked == KXTRUE ? expectedDepth : 99.0, depth);
    }
}

TEST_F(FramedEnvironment, PointsBeforeTheNearPlaneOrBehindTheEyeAreNeverPicked)
{
    const KxVec3 eye = env.GetViewPosition();
    // In turn the eye itself, a point 5 behind it, and one 0.1 ahead of it but before the near
    // plane. The radius of 1000 exceeds the whole window and the rectangle covers it, so the
    // refusal cannot come from the position on the screen.
    for (const KxVec3 &p : {eye, eye + KxVec3(0.0, 0.0, 5.0), eye - KxVec3(0.0, 0.0, 0.1)}) {
        double depth = 99.0;
        EXPECT_EQ(KXFALSE, env.IsPointPicked(depth, 320, 239, 1000, p));
        EXPECT_EQ(KXFALSE, env.IsPointWithinRect(depth, 0, 0, 639, 479, p));
        EXPECT_EQ(99.0, depth);
    }
}

// The radius is strict here as well: with a radius of 4, three pixels below the line is a hit and
// four is a miss.
TEST_F(FramedEnvironment, SegmentIsPickedAtItsEndsAndBetweenThem)
{
    const KxVec3 p1(-0.5, 0.0, 0.0), p2(0.5, 0.0, 0.0);
    double x1, y1, x2, y2;
    WindowPixel(x1, y1, p1);
    WindowPixel(x2, y2, p2);
    const double depthAtEnd = env.Convert3DCoordToScreenCoord(p1, nullptr).z;
    const double depthAtMiddle = env.Convert3DCoordToScreenCoord(KxVec3(0.0, 0.0, 0.0), nullptr).z;

    double depth = 99.0;
    // The mouse is two pixels from the end, well inside the radius of 4, so cutting the projected
    // position down to whole pixels does not matter. The depth has to be that of the end itself.
    EXPECT_EQ(KXTRUE, env.IsLinePicked(depth, (int)x1 - 2, (int)y1, 4, p1, p2));
    EXPECT_DOUBLE_EQ(depthAtEnd, depth);
    depth = 99.0;
    EXPECT_EQ(KXTRUE, env.IsLinePicked(depth, 320, 239 + 3, 4, p1, p2));
    EXPECT_NEAR(depthAtMiddle, depth, 1e-9);
    depth = 99.0;
    EXPECT_EQ(KXFALSE, env.IsLinePicked(depth, 320, 239 + 4, 4, p1, p2));
    // The sign follows the projected end, so the test does not assume on which side of the window
    // +x appears. Ten pixels past the end is beyond the radius of 4, although the mouse is still
    // level with the segment.
    const int outward = x2 > 320.0 ? 10 : -10;  // beyond the end, away from the middle
    EXPECT_EQ(KXFALSE, env.IsLinePicked(depth, (int)x2 + outward, (int)y2, 4, p1, p2));
    EXPECT_EQ(99.0, depth);
}

// The far end lies behind the eye: projected as it is, it would land on the other side of
// the window and the segment would seem to cross the middle.
TEST_F(FramedEnvironment, SegmentReachingBehindTheEyeIsPickedOnItsVisiblePartOnly)
{
    const KxVec3 eye = env.GetViewPosition();
    // The eye's vector from the origin is also the line of sight, so the segment runs parallel to
    // it: p1 lies level with the target and p2 as far behind the eye as the target is ahead.
    const KxVec3 p1(0.5, 0.0, 0.0), p2 = p1 + eye * 2.0;  // the target is the origin
    double depth = 99.0;
    EXPECT_EQ(KXFALSE, env.IsLinePicked(depth, 320, 239, 3, p1, p2));
    EXPECT_EQ(99.0, depth);

    double x, y;
    // At 0.3 of the way from the target to the eye, the point is still in view. Its pixel must be
    // hit, which shows that the segment is shortened at the near plane and not dropped as a whole.
    WindowPixel(x, y, p1 + eye * 0.3);
    EXPECT_EQ(KXTRUE, env.IsLinePicked(depth, (int)x, 239, 3, p1, p2));
    EXPECT_GT(depth, -1.0);
    EXPECT_LT(depth, 1.0);

    depth = 99.0;
    // Both ends are behind the eye, at 1.1 and 1.2 times its distance, so nothing is left of the
    // segment and even a radius of 1000 finds nothing.
    const KxVec3 side(1.0, 0.0, 0.0);
    EXPECT_EQ(KXFALSE, env.IsLinePicked(depth, 320, 239, 1000, eye * 1.1, eye * 1.2 + side));
    EXPECT_EQ(99.0, depth);
}

TEST_F(FramedEnvironment, PolygonIsPickedInsideAndOnItsOutlineWithThePlaneDepth)
{
    const KxVec3 square[4] = {{-0.5, -0.5, 0.0}, {0.5, -0.5, 0.0}, {0.5, 0.5, 0.0}, {-0.5, 0.5, 0.0}};
    const double depthAtMiddle = env.Convert3DCoordToScreenCoord(KxVec3(0.0, 0.0, 0.0), nullptr).z;
    double depth = 99.0;
    EXPECT_EQ(KXTRUE, env.IsPolygonPicked(depth, 320, 239, 4, square));
    EXPECT_NEAR(depthAtMiddle, depth, 1e-9);

    double x, y;
    // Close to a corner, but still inside the square of half side 0.5. The pixel is rounded, not
    // cut off, to stay as near to the projected point as possible.
    WindowPixel(x, y, KxVec3(0.45, -0.45, 0.0));
    depth = 99.0;
    EXPECT_EQ(KXTRUE, env.IsPolygonPicked(depth, (int)std::lround(x), (int)std::lround(y), 4, square));
    depth = 99.0;
    // The corner is the lower one, so twenty pixels further down is below the square whichever way
    // +x runs.
    EXPECT_EQ(KXFALSE, env.IsPolygonPicked(depth, (int)x + 20, (int)y + 20, 4, square));
    // A polygon without vertices is not picked. The rectangle test, further down, answers the same
    // count with KXTRUE.
    EXPECT_EQ(KXFALSE, env.IsPolygonPicked(depth, 320, 239, 0, square));
    EXPECT_EQ(99.0, depth);
}

// A floor below the eye running from before the target to behind the eye: its visible part
// covers the lower half of the window; unclipped, its far corners would come back mirrored
// into the upper half.
TEST_F(FramedEnvironment, PolygonStraddlingTheNearPlaneIsTestedOnItsClippedOutline)
{
    // The eye is at about z = 3.4641, so the floor ends at about z = 6.93, behind it, and begins
    // at -6.93 / 2 / 3.4641 = -1, past the target. It passes 0.2 below the eye.
    const double behind = env.GetViewPosition().z * 2.0;
    const double ahead = -behind / 2.0 / 3.4641;  // one unit beyond the target
    const KxVec3 floor[4] = {{-1.0, -0.2, ahead}, {1.0, -0.2, ahead}, {1.0, -0.2, behind}, {-1.0, -0.2, behind}};
    double depth = 99.0;
    // Row 100 is above the middle row, 239, where only a mirrored corner could put the floor; row
    // 400 is below it, where the visible part lies.
    EXPECT_EQ(KXFALSE, env.IsPolygonPicked(depth, 320, 100, 4, floor));
    EXPECT_EQ(99.0, depth);
    EXPECT_EQ(KXTRUE, env.IsPolygonPicked(depth, 320, 400, 4, floor));
    EXPECT_GT(depth, -1.0);
    EXPECT_LT(depth, 1.0);
}

TEST_F(FramedEnvironment, RectangleTestsTakeCornersInAnyOrderAndIncludeTheEdges)
{
    const KxVec3 middle(0.0, 0.0, 0.0), right(0.5, 0.0, 0.0);
    double xr, yr;
    WindowPixel(xr, yr, right);
    ASSERT_EQ(239.0, yr);
    struct Case {
        const char *what;
        int x0, y0, x1, y1;
        KXBOOL middleInside, rightInside;
    };
    // Rounding gives the pixel column of the right-hand point. toRight lets the cases be written
    // once for either direction of +x on the screen.
    const int r = (int)std::lround(xr), toRight = r > 320 ? 1 : -1;  // the side of the window that +x goes to
    // The margin of 10 pixels keeps both points off the edges of the wide rectangles, so that only
    // the edge cases depend on exact pixels.
    const int lo = std::min(320, r) - 10, hi = std::max(320, r) + 10;
    // An edge counts as inside: (320, 239) is accepted as the upper left corner and as the lower
    // right one. The last case begins one pixel past the middle and so leaves it out; if +x runs
    // to the left, its first x is the greater one, which the free order of corners allows.
    const Case cases[] = {
        {"around both", lo, 200, hi, 260, KXTRUE, KXTRUE},
        {"around both, corners swapped", hi, 260, lo, 200, KXTRUE, KXTRUE},
        {"around both, other diagonal", lo, 260, hi, 200, KXTRUE, KXTRUE},
        {"middle on the left and top edges", 320, 239, 330, 250, KXTRUE, KXFALSE},
        {"middle on the right and bottom edges", 310, 230, 320, 239, KXTRUE, KXFALSE},
        {"just past the middle", 320 + toRight, 200, r + 10 * toRight, 260, KXFALSE, KXTRUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double depth = 99.0;
        EXPECT_EQ(c.middleInside, env.IsPointWithinRect(depth, c.x0, c.y0, c.x1, c.y1, middle));
        depth = 99.0;
        EXPECT_EQ(c.rightInside, env.IsPointWithinRect(depth, c.x0, c.y0, c.x1, c.y1, right));
        // A segment counts only when both ends are inside, and then gives the lesser depth of the
        // two, that of the end nearer to the eye. One end alone must leave the depth unchanged.
        const KXBOOL both = (c.middleInside == KXTRUE && c.rightInside == KXTRUE) ? KXTRUE : KXFALSE;
        depth = 99.0;
        EXPECT_EQ(both, env.IsLineWithinRect(depth, c.x0, c.y0, c.x1, c.y1, middle, right));
        if (both == KXTRUE) {
            const double d1 = env.Convert3DCoordToScreenCoord(middle, nullptr).z;
            const double d2 = env.Convert3DCoordToScreenCoord(right, nullptr).z;
            EXPECT_DOUBLE_EQ(std::min(d1, d2), depth);
        } else {
            EXPECT_EQ(99.0, depth);
        }
    }
}

TEST_F(FramedEnvironment, PolygonWithinRectNeedsEveryVertexAndTakesTheNearestDepth)
{
    // The three vertices differ in z, hence in depth, so taking the first or the last vertex's
    // depth in place of the nearest would be noticed.
    const KxVec3 triangle[3] = {{0.0, 0.0, 0.0}, {0.2, 0.0, 0.5}, {0.0, 0.2, -0.5}};
    double depth = 99.0;
    ASSERT_EQ(KXTRUE, env.IsPolygonWithinRect(depth, 0, 0, 639, 479, 3, triangle));
    // Visible depths stay below 1.0, so the first vertex already replaces this start value.
    double nearest = 1.0;
    for (const KxVec3 &p : triangle) {
        nearest = std::min(nearest, env.Convert3DCoordToScreenCoord(p, nullptr).z);
    }
    EXPECT_DOUBLE_EQ(nearest, depth);
    depth = 99.0;
    // The rectangle of 20 by 20 pixels round the middle holds the first vertex, as the next check
    // proves, but not the others, and one vertex outside is enough to refuse the polygon.
    EXPECT_EQ(KXFALSE, env.IsPolygonWithinRect(depth, 310, 229, 330, 249, 3, triangle));
    EXPECT_EQ(KXTRUE, env.IsPointWithinRect(depth, 310, 229, 330, 249, triangle[0]));
    depth = 99.0;
    EXPECT_EQ(99.0, depth);
    // With no vertices the condition holds for want of a counterexample: the result is KXTRUE, and
    // the depth is the huge start value of the search for the nearest. A caller that compares
    // depths has to expect it.
    EXPECT_EQ(KXTRUE, env.IsPolygonWithinRect(depth, 10, 10, 20, 20, 0, triangle));
    EXPECT_EQ(1e32, depth);
}

// A camera state unlike the default in every field the viewpoint text holds.
void MoveEverything(WzGui3DDrawingEnvironment &env)
{
    // The values have few decimals, so six decimals of text hold them fully and the round trips
    // can be compared for equality without a tolerance.
    env.SetPerspective(KXFALSE);
    env.SetViewTarget(KxVec3(1.5, -2.25, 3.0));
    env.SetViewAttitude(KxAtt3(0.125, -0.25, 0.5));
    env.SetViewDistance(12.5);
    env.SetFOVY(0.3);
    env.SetOrthogonalProjectionHeight(7.0);
    env.SetZoom(2.0);
}

void ExpectMovedEverything(const WzGui3DDrawingEnvironment &env)
{
    EXPECT_EQ(KXFALSE, env.GetPerspective());
    EXPECT_TRUE(SameVec(KxVec3(1.5, -2.25, 3.0), env.GetViewTarget()));
    EXPECT_EQ(0.125, env.GetViewAttitude().h());
    EXPECT_EQ(-0.25, env.GetViewAttitude().p());
    EXPECT_EQ(0.5, env.GetViewAttitude().b());
    EXPECT_EQ(12.5, env.GetViewDistance());
    EXPECT_EQ(0.3, env.GetFOVY());
    EXPECT_EQ(7.0, env.GetOrthogonalProjectionHeight());
    EXPECT_EQ(2.0, env.GetZoom());
}

// The order and the six decimals are fixed by the format, since the loader knows a line by its
// position alone. The two lines of zeros after the distance are reserved points, and the last line
// holds the caller's two integers.
TEST(DrawingEnvironmentViewpoint, SavedLinesAreTheElevenLinesOfTheFormat)
{
    WzGui3DDrawingEnvironment env;
    MoveEverything(env);
    const KxArray<KxString> lines = env.SaveViewpoint(7, -3);
    // Each string carries its own line end, which matters when the lines are written to a file.
    const char *const expected[11] = {
        "V20120831\n",
        "0\n",
        "1.500000 -2.250000 3.000000\n",
        "0.125000 -0.250000 0.500000\n",
        "12.500000\n",
        "0.000000 0.000000 0.000000\n",
        "0.000000 0.000000 0.000000\n",
        "0.300000\n",
        "7.000000\n",
        "2.000000\n",
        "7 -3\n",
    };
    ASSERT_EQ(11, lines.GetN());
    for (int i = 0; i < 11; ++i) {
        EXPECT_STREQ(expected[i], lines[i].Txt()) << "line " << i + 1;
    }
}

TEST(DrawingEnvironmentViewpoint, EveryFormRoundTripsTheWholeCamera)
{
    WzGui3DDrawingEnvironment saved;
    MoveEverything(saved);
    KxTestDir dir;
    const std::string path = dir.Join("view.txt");
    ASSERT_EQ(KXOK, saved.SaveViewpoint(7, -3, path.c_str()));
    const std::string file = KxTestReadFile(path);
    // The file has an empty line after each line, as the stored line end is followed by another.
    // The loader therefore has to skip empty lines to read back its own files.
    EXPECT_EQ(0u, file.find("V20120831\n\n0\n\n1.500000 -2.250000 3.000000\n\n")) << file;

    {
        SCOPED_TRACE("file");
        WzGui3DDrawingEnvironment loaded;
        int a = 0, b = 0;
        ASSERT_EQ(KXOK, loaded.LoadViewpoint(a, b, path.c_str()));
        ExpectMovedEverything(loaded);
        EXPECT_EQ(7, a);
        EXPECT_EQ(-3, b);
    }
    {
        SCOPED_TRACE("lines in memory");
        // Other integers than in the file, so that a result carried over from the form before
        // would not pass.
        const KxArray<KxString> lines = saved.SaveViewpoint(8, 9);
        WzGui3DDrawingEnvironment loaded;
        int a = 0, b = 0;
        ASSERT_EQ(KXOK, loaded.LoadViewpoint(a, b, lines));
        ExpectMovedEverything(loaded);
        EXPECT_EQ(8, a);
        EXPECT_EQ(9, b);
    }
    {
        SCOPED_TRACE("streams");
        FILE *fp = tmpfile();
        ASSERT_NE(nullptr, fp);
        KxTextFileOutputStream out(fp);
        ASSERT_EQ(KXOK, saved.SaveViewpoint(1, 2, out));
        // The same FILE is written and then read. The C library demands a repositioning between
        // the two, and it also brings the reader back to the first line.
        rewind(fp);
        WzGui3DDrawingEnvironment loaded;
        int a = 0, b = 0;
        {
            KxTextFileInputStream in(fp);
            ASSERT_EQ(KXOK, loaded.LoadViewpoint(a, b, in));
        }
        fclose(fp);
        ExpectMovedEverything(loaded);
        EXPECT_EQ(1, a);
        EXPECT_EQ(2, b);
    }
}

// Both directions must return KXERR and name the path in the message, and a failed load leaves the
// caller's integers as they were.
TEST(DrawingEnvironmentViewpoint, FilesThatCannotBeOpenedAreReported)
{
    KxRecordingOutput output;
    WzGui3DDrawingEnvironment env;
    int a = 5, b = 6;
    EXPECT_EQ(KXERR, env.SaveViewpoint(1, 2, "/nonexistent-dir/view.txt"));
    EXPECT_EQ(KXERR, env.LoadViewpoint(a, b, "/nonexistent-dir/view.txt"));
    EXPECT_NE(std::string::npos, output.Take().find("/nonexistent-dir/view.txt"));
    EXPECT_EQ(5, a);
    EXPECT_EQ(6, b);
}

// Loading over the moved camera: which fields a text changes, the result, and the line
// the message names.
TEST(DrawingEnvironmentViewpoint, DamagedTextsKeepTheSettingsTheyCannotGive)
{
    // Indices into the flags below, one for each setting that can be checked; nField is their
    // count and must stay last. The two integers share one entry because they are taken together
    // or not at all.
    enum Field { Mode, Target, Attitude, Distance, Fov, Height, Zoom, Ints, nField };
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        KXRESULT result;
        std::vector<Field> changed;
        const char *message;  // part of the message, or null when none is expected
    };
    // Each value differs from the one MoveEverything sets, so it is clear for every field whether
    // the text or the old camera supplied it.
    const std::vector<std::string> good = {"V20120831", "1", "0 1 2", "0.5 0.25 0.125", "20", "0 0 0", "0 0 0", "0.2", "5", "3", "11 12"};
    // The line number counts from 1, as in the loader's messages, hence the subtraction.
    auto with = [&good](int line, const std::string &text) {
        std::vector<std::string> lines = good;
        lines[line - 1] = text;
        return lines;
    };
    const std::vector<Field> all = {Mode, Target, Attitude, Distance, Fov, Height, Zoom, Ints};
    auto allBut = [&all](Field f) {
        std::vector<Field> some;
        for (Field g : all) {
            if (g != f) {
                some.push_back(g);
            }
        }
        return some;
    };
    const std::vector<Case> cases = {
        {"good", good, KXOK, all, nullptr},
        {"empty lines between",
         {"", "V20120831", "", "1", "", "0 1 2", "0.5 0.25 0.125", "20", "0 0 0", "0 0 0", "", "0.2", "5", "3", "", "11 12", ""},
         KXOK,
         all,
         nullptr},
        {"newer version", with(1, "V20120901"), KXERR, {}, "line 1: viewpoint version 20120901"},
        {"letters for the distance", with(5, "far"), KXERR, allBut(Distance), "line 5: cannot read the view distance"},
        {"trailing word", with(3, "0 1 2 x"), KXERR, allBut(Target), "line 3: cannot read the view target"},
        {"two numbers for three", with(4, "0.5 0.25"), KXERR, allBut(Attitude), "line 4"},
        {"not a number", with(3, "nan 1 2"), KXERR, allBut(Target), "line 3"},
        {"too large", with(5, "1e999"), KXERR, allBut(Distance), "line 5"},
        {"zero zoom", with(10, "0"), KXERR, allBut(Zoom), "line 10: the zoom 0 is out of range"},
        {"field of view of a right angle", with(8, "1.6"), KXERR, allBut(Fov), "line 8"},
        {"negative distance", with(5, "-4"), KXERR, allBut(Distance), "line 5"},
        {"mode out of int", with(2, "99999999999"), KXERR, allBut(Mode), "line 2: cannot read the projection mode"},
        {"one caller integer", with(11, "11"), KXERR, allBut(Ints), "line 11"},
        {"bad reserved line", with(6, "zero"), KXERR, all, "line 6: cannot read the reserved point"},
        {"ends after the distance",
         {good.begin(), good.begin() + 5},
         KXERR,
         {Mode, Target, Attitude, Distance},
         "ends before the line of the reserved point (after line 5)"},
        {"empty text", {}, KXERR, {}, "ends before the line of the projection mode"},
        {"earlier layout", {"0", "1", "0 1 2", "0.5 0.25 0.125", "20", "0 0 0", "0 0 0", "0.2", "-1 -2 1 3", "3", "11 12"}, KXOK, all, nullptr},
        {"earlier layout with the current height line",
         {"0", "1", "0 1 2", "0.5 0.25 0.125", "20", "0 0 0", "0 0 0", "0.2", "5", "3", "11 12"},
         KXERR,
         allBut(Height),
         "line 9: cannot read the orthographic range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxArray<KxString> lines;
        for (const std::string &line : c.lines) {
            lines.AppendItem(KxString(line.c_str()));
        }
        // A new environment for each case, so that no field taken from one text can pass for a
        // result of the next.
        WzGui3DDrawingEnvironment env;
        MoveEverything(env);
        int a = -1, b = -2;
        KxRecordingOutput output;
        EXPECT_EQ(c.result, env.LoadViewpoint(a, b, lines));
        const std::string message = output.Take();
        if (c.message == nullptr) {
            // A text that loads without fault must also be silent.
            EXPECT_EQ("", message);
        } else {
            EXPECT_NE(std::string::npos, message.find(c.message)) << message;
        }

        bool changed[nField] = {};
        // Fields not listed stay false and are expected to hold the value from MoveEverything, so
        // each case also checks what must not change.
        for (Field f : c.changed) {
            changed[f] = true;
        }
        EXPECT_EQ(changed[Mode] ? KXTRUE : KXFALSE, env.GetPerspective());
        EXPECT_TRUE(SameVec(changed[Target] ? KxVec3(0.0, 1.0, 2.0) : KxVec3(1.5, -2.25, 3.0), env.GetViewTarget()));
        EXPECT_EQ(changed[Attitude] ? 0.5 : 0.125, env.GetViewAttitude().h());
        EXPECT_EQ(changed[Distance] ? 20.0 : 12.5, env.GetViewDistance());
        EXPECT_EQ(changed[Fov] ? 0.2 : 0.3, env.GetFOVY());
        EXPECT_EQ(changed[Height] ? 5.0 : 7.0, env.GetOrthogonalProjectionHeight());
        EXPECT_EQ(changed[Zoom] ? 3.0 : 2.0, env.GetZoom());
        // Where only one integer is given, both keep their start values: the 11 that could be read
        // is not handed out alone.
        EXPECT_EQ(changed[Ints] ? 11 : -1, a);
        EXPECT_EQ(changed[Ints] ? 12 : -2, b);
    }
}

}  // namespace
