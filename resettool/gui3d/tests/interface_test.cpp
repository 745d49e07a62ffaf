/*
 * Checks the manipulator itself: where its handles lie and are picked, how mouse travel changes
 * the box, point or rotation, and how inputs begin, switch and end. A typical test begins an input
 * on a fresh bench, hovers, presses and moves through SetMouseState, and reads the value or the
 * drag state directly from the interface. The bench's front view shows 100 pixels per unit, so
 * expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "resettool/gui3d/tests/gui3d_support.h"
#include "resettool/gui3d/wzgui3dinputboxdialog.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3drotationdialog.h"

namespace {

const KxVec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// In the front view a world point (x, y) lies at the window pixel (400 + 100 x, 300 - 100 y),
// or (400 + 100 x, 300 + 100 y) with y counted upward.
TEST(ManipulatorGeometryTest, HandleSegmentIsItsPixelLengthOnScreenUnlessSeenEndOn)
{
    // The handle of 32 pixels is 0.32 units long at 100 pixels a unit, so it runs from (1, 1, 0)
    // to (1.32, 1, 0) along X. Along (0, 1, 1) only y shows on the screen; y grows by 0.32 and z
    // with it, which makes the handle longer in space than 0.32.
    ManipulatorBench bench;
    const struct {
        KxVec3 dir;
        KXRESULT result;
        KxVec3 end;
    } cases[] = {
        {X, KXOK, KxVec3(1.32, 1, 0)},
        {KxVec3(5, 0, 0), KXOK, KxVec3(1.32, 1, 0)},  // the length of the direction does not matter
        {-Y, KXOK, KxVec3(1, 0.68, 0)},
        {KxVec3(0, 1, 1), KXOK, KxVec3(1, 1.32, 0.32)},  // the depth goes along with the pixels
        {Z, KXERR, KxVec3(9, 9, 9)},                     // end-on: nothing written
        {KxVec3(0, 0, 0), KXERR, KxVec3(9, 9, 9)},
    };
    for (const auto &c : cases) {
        // The nines mark the outputs: still there after KXERR, they show that the end point was
        // not written.
        KxVec3 start3d(9, 9, 9), end3d(9, 9, 9), startScreen, endScreen;
        EXPECT_EQ(c.result, bench.itfc.CalculateLineEndPointForSpecificPixelLength(start3d, end3d, startScreen, endScreen, KxVec3(1, 1, 0), c.dir, 32.0))
            << c.dir.Txt();
        EXPECT_TRUE(Near(c.end, end3d)) << c.dir.Txt();
        if (c.result == KXOK) {
            EXPECT_TRUE(Near(KxVec3(1, 1, 0), start3d));
            EXPECT_NEAR(32.0, (endScreen - startScreen).GetXY().GetLength(), 1e-9) << c.dir.Txt();
        }
    }
}

// The handle covers x from 500 to 532 at y = 400, both ends included, and only on the side its
// direction points to: with -X the pixel 516 is missed and 484 hit. Two pixels beside the line
// still count, three do not. A direction along the view has no length on the screen and is not
// picked even at the origin's own pixel.
TEST(ManipulatorGeometryTest, LineIsPickedBetweenItsEndsWithinTheHandleWidth)
{
    ManipulatorBench bench;
    const KxVec3 origin(1, 1, 0);  // pixel (500, 400), y upward
    const struct {
        KxVec3 dir;
        int mx, my;
        KXBOOL picked;
    } cases[] = {
        {X, 516, 400, KXTRUE},  {X, 500, 400, KXTRUE},   {X, 532, 400, KXTRUE},  {X, 533, 400, KXFALSE},   // the end lies on 532
        {X, 499, 400, KXFALSE}, {X, 516, 402, KXTRUE},   {X, 516, 403, KXFALSE}, {X, 516, 397, KXFALSE},   // width: less than 3 pixels
        {-X, 484, 400, KXTRUE}, {-X, 516, 400, KXFALSE}, {Z, 500, 400, KXFALSE}, {-Z, 500, 400, KXFALSE},  // seen end-on: never
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.picked, bench.itfc.Is3DLinePicked(origin, c.dir, 32.0, c.mx, c.my)) << c.dir.Txt() << " at " << c.mx << ", " << c.my;
    }
}

// In these cases 4 and 5 are the lower and upper X face, 6 and 7 the lower and upper Y face,
// whichever corner was given first. A handle reaches to both sides of its face: x = 1.16 is 16
// pixels outside the upper face, -0.84 is 16 pixels inside the lower one. With a flat box both X
// handles coincide and the higher number wins.
TEST(ManipulatorBoxTest, PressPicksTheLastFaceHandleHit)
{
    const struct {
        KxVec3 corner1, corner2;
        KxVec3 at;  // the mouse's world point in the front view
        int handle;
    } cases[] = {
        {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(1.16, 0, 0), 5},  {KxVec3(1, 1, 1), KxVec3(-1, -1, -1), KxVec3(-1.16, 0, 0), 4},
        {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(-0.84, 0, 0), 4}, {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(0, 1.16, 0), 7},
        {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(0, -0.9, 0), 6},  {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(0, 0, 0), 0},     // Z faces end-on
        {KxVec3(0, -1, -1), KxVec3(0, 1, 1), KxVec3(0.16, 0, 0), 5},   {KxVec3(0, -1, -1), KxVec3(0, 1, 1), KxVec3(-0.16, 0, 0), 5},  // both X faces: the later
        {KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KxVec3(0.5, 0.5, 0), 0},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputBox(c.corner1, c.corner2, KXTRUE, KXFALSE);
        const WzVec2i at = bench.Pixel(c.at);
        bench.Hover(at);
        // A press returns KXFALSE even when it picks a handle; the pick shows in pickedBoxHandle
        // and dragging.
        EXPECT_EQ(KXFALSE, bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y)) << c.at.Txt();
        EXPECT_EQ(c.handle, bench.itfc.pickedBoxHandle) << c.at.Txt();
        EXPECT_EQ(c.handle != 0 ? KXTRUE : KXFALSE, bench.itfc.dragging) << c.at.Txt();
    }
}

// The face goes to the mouse itself and does not keep the offset of the grab: taken at 1.16 and
// dragged to 2, it ends at 2. Keeping the aspect, x from -1 to 3 doubles the extent, so y and z
// double about their centre to -2 and 2. Dragged past the opposite face, the corners are not
// exchanged: GetBox then gives x = -1 first and -3 second.
TEST(ManipulatorBoxTest, DragResizesOrMovesAlongTheFaceAxis)
{
    const KxVec3 unit[2] = {KxVec3(-1, -1, -1), KxVec3(1, 1, 1)};
    const KxVec3 flatX[2] = {KxVec3(0, -1, -1), KxVec3(0, 1, 1)};
    const struct {
        const char *what;
        const KxVec3 *start;
        KXBOOL allowResize, keepAspect, lb, rb;
        double toX;  // where the +X face is dragged
        KxVec3 min, max;
    } cases[] = {
        {"resize", unit, KXTRUE, KXFALSE, KXTRUE, KXFALSE, 2.0, KxVec3(-1, -1, -1), KxVec3(2, 1, 1)},
        {"right button moves", unit, KXTRUE, KXFALSE, KXFALSE, KXTRUE, 2.0, KxVec3(0, -1, -1), KxVec3(2, 1, 1)},
        {"no resize: left moves", unit, KXFALSE, KXFALSE, KXTRUE, KXFALSE, 2.0, KxVec3(0, -1, -1), KxVec3(2, 1, 1)},
        {"aspect: twice the extent", unit, KXTRUE, KXTRUE, KXTRUE, KXFALSE, 3.0, KxVec3(-1, -2, -2), KxVec3(3, 2, 2)},
        {"past the opposite face", unit, KXTRUE, KXFALSE, KXTRUE, KXFALSE, -3.0, KxVec3(-1, -1, -1), KxVec3(-3, 1, 1)},
        {"aspect of no extent", flatX, KXTRUE, KXTRUE, KXTRUE, KXFALSE, 1.0, KxVec3(0, -1, -1), KxVec3(1, 1, 1)},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputBox(c.start[0], c.start[1], c.allowResize, c.keepAspect);
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        const KxVec3 face(c.start[1].x, 0, 0);
        bench.Drag(bench.PixelToward(face, X, 16.0), bench.Pixel(KxVec3(c.toX, 0, 0)), c.lb, c.rb);
        KxVec3 box[2];
        bench.itfc.GetBox(box);
        EXPECT_TRUE(Near(c.min, box[0])) << c.what;
        EXPECT_TRUE(Near(c.max, box[1])) << c.what;
        // One move makes one notification; neither the press nor the release adds any.
        EXPECT_EQ(1, counter.calls) << c.what;
        EXPECT_EQ(KXFALSE, bench.itfc.dragging) << c.what;
    }
}

// The point goes under the mouse rather than moving by the mouse's travel: the drag is 3.5 units
// in x, yet x ends at 1.5. A base plane seen edge-on leaves one direction on the screen, so XZ
// takes only x and YZ only y. The right button moves along the plane's normal, which is y for XZ;
// for XY it lies along the view, so the drag begins but the point stays.
TEST(ManipulatorPoint1Test, PressStartsADragInTheBasePlaneUnlessShiftIsHeld)
{
    const KxVec3 start(0.5, 0.7, 0.3);
    const struct {
        const char *what;
        int plane;  // 0 XY, 1 XZ, 2 YZ, else none
        bool shift;
        KXBOOL lb, rb;
        KxVec3 expected;  // after a drag from (-2, -2) to (1.5, -0.5) in the front view
    } cases[] = {
        {"XY: where the ray meets the plane", 0, false, KXTRUE, KXFALSE, KxVec3(1.5, -0.5, 0.3)},
        {"shift: no drag", 0, true, KXTRUE, KXFALSE, start},
        {"XZ seen edge-on: across the ray", 1, false, KXTRUE, KXFALSE, KxVec3(1.5, 0.7, 0.3)},
        {"YZ seen edge-on: across the ray", 2, false, KXTRUE, KXFALSE, KxVec3(0.5, -0.5, 0.3)},
        {"no plane: as XY", 7, false, KXTRUE, KXFALSE, KxVec3(1.5, -0.5, 0.3)},
        {"XZ, right button: along the normal", 1, false, KXFALSE, KXTRUE, KxVec3(0.5, -0.5, 0.3)},
        {"XY, right button along the ray: nothing", 0, false, KXFALSE, KXTRUE, start},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputPoint1(start);
        bench.itfc.SetPoint1BasePlane(c.plane);
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        WzSetKeyState(WZKEY_SHIFT, c.shift ? 1 : 0);
        const WzVec2i from = bench.Pixel(KxVec3(-2, -2, 0)), to = bench.Pixel(KxVec3(1.5, -0.5, 0));
        bench.Hover(from);
        bench.itfc.SetMouseState(c.lb, KXFALSE, c.rb, from.x, from.y);
        EXPECT_EQ(c.shift ? KXFALSE : KXTRUE, bench.itfc.dragging) << c.what;
        bench.itfc.SetMouseState(c.lb, KXFALSE, c.rb, to.x, to.y);
        // The key state outlives the bench, so it is put back before the next case and other
        // tests.
        WzSetKeyState(WZKEY_SHIFT, 0);
        EXPECT_TRUE(Near(c.expected, bench.itfc.GetPoint())) << c.what;
        // A drag that leaves the point in place does not notify.
        EXPECT_EQ((bench.itfc.GetPoint() - start).GetLength() == 0.0 ? 0 : 1, counter.calls) << c.what;
    }
}

// Turned by 45 degrees about x, the XZ plane at y = 0.7 is met at an angle. The pixel (520, 240)
// stands for 1.2 across and 0.6 up; up is (y - z) * cos 45, so the point lands near (1.2, 0.7,
// -0.149), and projecting it must give the same pixel back.
TEST(ManipulatorPoint1Test, PointFollowsTheMouseInAnObliqueView)
{
    ManipulatorBench bench;
    bench.Look(OrthoView(X, Radians(45)));
    bench.itfc.BeginInputPoint1(KxVec3(0.5, 0.7, 0.3));
    bench.itfc.SetPoint1BasePlane(1);  // XZ
    const WzVec2i to{520, 240};
    bench.Drag(WzVec2i{300, 300}, to, KXTRUE, KXFALSE);
    EXPECT_DOUBLE_EQ(0.7, bench.itfc.GetPoint().y);
    const WzVec2i seen = bench.Pixel(bench.itfc.GetPoint());
    EXPECT_EQ(to.x, seen.x);
    EXPECT_EQ(to.y, seen.y);
}

// The handle along the normal n = Z of the XY plane, seen from views turned about X: the
// mouse ray is (0, -sin a, -cos a).
TEST(ManipulatorPoint1Test, VerticalHandleIsTakenUnlessSeenNearlyFromAlongTheNormal)
{
    // The left press starts a drag in every case: with the handle picked (2) along the normal,
    // otherwise in the base plane. The limits differ: at 2 degrees the handle is picked but the
    // ray is too close to the normal to move the point; at 178 the ray runs with the normal and
    // the handle is not picked.
    const struct {
        double turn;  // degrees
        bool reachable;
        int picked;
        bool moves;  // the drag along the normal needs the ray more than 5 degrees off it
    } cases[] = {
        {2.0, true, 2, false},                                                    // ray within 3 degrees of -n
        {10.0, true, 2, true},  {170.0, true, 2, true}, {178.0, true, 0, false},  // ray within 3 degrees of +n
        {0.0, false, 0, false},                                                   // seen exactly end-on: cannot be hit
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.Look(OrthoView(X, Radians(c.turn)));
        bench.itfc.BeginInputPoint1(KxVec3(0, 0, 0));
        bench.itfc.SetPoint1BasePlane(0);
        bench.itfc.point1Dlg->SetVerticalHandle(KXTRUE);
        // Seen end-on, Z has no length on the screen and PixelToward would divide by zero, so that
        // case presses on the point itself.
        const WzVec2i at = c.reachable ? bench.PixelToward(KxVec3(0, 0, 0), Z, 16.0) : bench.Pixel(KxVec3(0, 0, 0));
        bench.Hover(at);
        bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y);
        EXPECT_EQ(c.picked, bench.itfc.pickedPointHandle) << c.turn;
        EXPECT_EQ(KXTRUE, bench.itfc.dragging) << c.turn;
        // The mouse moves both across and up, so an x that is still exactly 0 shows that the drag
        // kept to the normal.
        bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x + 30, at.y - 20);
        if (c.picked == 2) {  // the drag goes along the normal
            EXPECT_DOUBLE_EQ(0.0, bench.itfc.GetPoint().x) << c.turn;
            EXPECT_DOUBLE_EQ(0.0, bench.itfc.GetPoint().y) << c.turn;
            EXPECT_EQ(c.moves, bench.itfc.GetPoint().z != 0.0) << c.turn;
        } else {  // in the base plane
            EXPECT_DOUBLE_EQ(0.0, bench.itfc.GetPoint().z) << c.turn;
        }
    }
}

// The handle number is the axis index plus one, and zero means none. The custom directions passed
// to the begin call count only once the custom orientation is switched on, and the enabled flags
// apply to them as well. Handles reach both ways from the point: 16 pixels along -Y still picks 2.
// Unlike the first point input, a press beside the handles starts no drag.
TEST(ManipulatorPoint2Test, OnlyEnabledAxesHaveHandles)
{
    const KxVec3 diagonal = KxVec3(1, 1, 0) / sqrt(2.0), across = KxVec3(-1, 1, 0) / sqrt(2.0);
    const KXBOOL onlyX[3] = {KXTRUE, KXFALSE, KXFALSE}, all[3] = {KXTRUE, KXTRUE, KXTRUE};
    const KxVec3 custom[3] = {diagonal, across, Z};
    const struct {
        const char *what;
        const KXBOOL *enabled;
        bool customOrientation;
        KxVec3 handleDir;  // the mouse 16 pixels along it from the point
        int picked;
    } cases[] = {
        {"only X: its handle", onlyX, false, X, 1},
        {"only X: not Y", onlyX, false, Y, 0},
        {"only X: not the custom Y", onlyX, true, across, 0},
        {"all: Y", all, false, -Y, 2},
        {"custom: the first direction", all, true, diagonal, 1},
        {"custom: the second", all, true, -across, 2},
        {"custom: not the coordinate X", all, true, X, 0},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        const KxVec3 start(0.2, -0.4, 0.6);
        bench.itfc.BeginInputPoint2(start, c.enabled, custom);
        bench.itfc.SetInputPoint2UseCustomOrientation(c.customOrientation ? KXTRUE : KXFALSE);
        const WzVec2i at = bench.PixelToward(start, c.handleDir, 16.0);
        bench.Hover(at);
        bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y);
        EXPECT_EQ(c.picked, bench.itfc.pickedPointHandle) << c.what;
        EXPECT_EQ(c.picked != 0 ? KXTRUE : KXFALSE, bench.itfc.dragging) << c.what;
    }
}

// The mouse ends at (1.2, 0.6). Along X only x can follow, from 0.2 to 1.2. The diagonal from
// (0.2, -0.4) passes through the mouse position, one unit on in x and y, so both coordinates
// follow; z stays 0.6.
TEST(ManipulatorPoint2Test, DragMovesThePointAlongThePickedAxis)
{
    const KxVec3 diagonal = KxVec3(1, 1, 0) / sqrt(2.0);
    const KxVec3 custom[3] = {diagonal, Y, Z};
    const struct {
        bool customOrientation;
        KxVec3 expected;  // from (0.2, -0.4, 0.6), the first axis's handle dragged to (1.2, 0.6)
    } cases[] = {
        {false, KxVec3(1.2, -0.4, 0.6)}, {true, KxVec3(1.2, 0.6, 0.6)},  // along the diagonal
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        const KxVec3 start(0.2, -0.4, 0.6);
        bench.itfc.BeginInputPoint2(start, nullptr, custom);
        bench.itfc.SetInputPoint2UseCustomOrientation(c.customOrientation ? KXTRUE : KXFALSE);
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        bench.Drag(bench.PixelToward(start, c.customOrientation ? diagonal : X, 16.0), bench.Pixel(KxVec3(1.2, 0.6, 0)), KXTRUE, KXFALSE);
        EXPECT_TRUE(Near(c.expected, bench.itfc.GetPoint(), 1e-6)) << c.customOrientation;
        EXPECT_EQ(1, counter.calls);
    }
}

TEST(ManipulatorPoint2Test, GivenDirectionsReplaceOnlyTheEnabledAxes)
{
    ManipulatorBench bench;
    const KXBOOL firstAndLast[3] = {KXTRUE, KXFALSE, KXTRUE};
    const KxVec3 dir[3] = {KxVec3(0, 0, 1), KxVec3(1, 0, 0), KxVec3(0, 1, 0)};
    bench.itfc.BeginInputPoint2(KxVec3(), firstAndLast, dir);
    EXPECT_TRUE(Near(KxVec3(0, 0, 1), bench.itfc.point2Axis[0]));
    EXPECT_TRUE(Near(Y, bench.itfc.point2Axis[1]));  // the old direction stays
    EXPECT_TRUE(Near(KxVec3(0, 1, 0), bench.itfc.point2Axis[2]));
    // Null flags enable all axes again, the second included, and null directions bring back the
    // coordinate axes.
    bench.itfc.BeginInputPoint2(KxVec3(), nullptr, nullptr);
    EXPECT_TRUE(Near(X, bench.itfc.point2Axis[0]));
    EXPECT_TRUE(Near(Z, bench.itfc.point2Axis[2]));
    EXPECT_EQ(KXTRUE, bench.itfc.point2AxisEnabled[1]);
}

// Axis X or Y lies in the screen in the front view: the ring is seen edge-on, and the mouse's
// travel turns the angle by pi per 800 pixels (the window's larger side).
TEST(ManipulatorRotationTest, EdgeOnDragTurnsHalfARevolutionAcrossTheWindow)
{
    // Four steps of 200 pixels add pi / 4 each, on top of the starting 0.25. Travel to the right
    // or down counts as positive for axis X, so both turn the same way. The later positions may
    // leave the window: from y = 190, 800 pixels down ends at 990.
    const struct {
        const char *what;
        KxVec3 axis, grab;
        int dx, dy;  // window pixels in four equal steps
        double turn;
    } cases[] = {
        {"axis X, down", X, KxVec3(0, 1.1, 0), 0, 800, M_PI},     {"axis X, up", X, KxVec3(0, 1.1, 0), 0, -800, -M_PI},
        {"axis X, along it", X, KxVec3(0, 1.1, 0), 800, 0, M_PI}, {"axis Y, right", Y, KxVec3(1.1, 0, 0), 800, 0, M_PI},
        {"axis Y, left", Y, KxVec3(1.1, 0, 0), -800, 0, -M_PI},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputRotation(c.axis, KxVec3(), 0.25, 1.0, KXTRUE, KXTRUE, KXTRUE);
        const WzVec2i at = bench.Pixel(c.grab);
        bench.Hover(at);
        bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y);
        ASSERT_EQ(KXTRUE, bench.itfc.dragging) << c.what;
        EXPECT_EQ(WzGui3DInterface::rotationDragModeRing, bench.itfc.rotationDragMode) << c.what;
        for (int step = 1; step <= 4; ++step) {
            EXPECT_EQ(KXTRUE, bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x + c.dx * step / 4, at.y + c.dy * step / 4)) << c.what;
        }
        EXPECT_NEAR(0.25 + c.turn, bench.itfc.GetRotationAngle(), 1e-9) << c.what;
    }
}

// Axis Z faces the viewer. A ring angle a (counter-clockwise about Z from ringU = -Y) lies
// at 1.1 (sin a, -cos a, 0).
TEST(ManipulatorRotationTest, RingDragFollowsTheMouseAndTelescopes)
{
    // The angle changes by the difference of the ring angles, which are counted from 0 up to a
    // full turn, so the steps add up to end minus start. From 350 to 370 the ring angle ends at
    // 10, giving 10 - 350 = -340 and not 20; once around from 30 ends at 30 and gives 0.
    const struct {
        const char *what;
        double from, to, step;  // ring angles, degrees
        double turn;            // degrees
    } cases[] = {
        {"a quarter", 30, 120, 10, 90},
        {"back", 120, 60, -10, -60},
        {"once around, over the seam", 30, 390, 30, 0},
        {"seam crossed forward", 350, 370, 10, -340},  // the steps telescope to the ring angles at the ends
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputRotation(Z, KxVec3(), 0.5, 1.0, KXTRUE, KXTRUE, KXTRUE);
        auto onRing = [](double deg) { return 1.1 * KxVec3(sin(Radians(deg)), -cos(Radians(deg)), 0); };
        const WzVec2i at = bench.Pixel(onRing(c.from));
        bench.Hover(at);
        bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y);
        ASSERT_EQ(KXTRUE, bench.itfc.dragging) << c.what;
        for (double deg = c.from + c.step; (c.step > 0 ? deg <= c.to : deg >= c.to); deg += c.step) {
            const WzVec2i p = bench.Pixel(onRing(deg));
            bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, p.x, p.y);
        }
        // Rounding to whole pixels shifts a position by up to 0.71 pixel on a circle of 110
        // pixels, about 0.0065 radian at each end; 0.02 leaves room for both.
        EXPECT_NEAR(0.5 + Radians(c.turn), bench.itfc.GetRotationAngle(), 0.02) << c.what;
    }
}

// Seen in perspective from the origin, the ring round (0, 0, -5) with the axis (0, 3, 1) is
// not edge-on, yet the mouse ray through the window pixel (400, 200), along (0, 1/3, -1),
// runs parallel to the ring's plane.
TEST(ManipulatorRotationTest, RingDragWhoseRayMissesThePlaneKeepsTheAngle)
{
    // The pixel is 100 above the centre, a third of the half height, hence the ray (0, 1/3, -1);
    // its product with the axis is 3 * 1/3 - 1 = 0.
    ManipulatorBench bench;
    bench.Look(PerspectiveView());
    bench.itfc.BeginInputRotation(KxVec3(0, 3, 1), KxVec3(0, 0, -5), 0.0, 1.0, KXTRUE, KXTRUE, KXTRUE);
    const KxVec3 grab = bench.itfc.GetRotationCenter() + 1.1 * bench.itfc.ringU;
    const WzVec2i at = bench.Pixel(grab);
    bench.Hover(at);
    bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x, at.y);
    ASSERT_EQ(KXTRUE, bench.itfc.dragging);
    // An ordinary move comes first, so that the angle kept below is not just the initial 0.
    bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, at.x + 40, at.y);
    const double angle = bench.itfc.GetRotationAngle(), ringAngle = bench.itfc.ringAngle;
    EXPECT_GT(fabs(angle), 0.05);  // an ordinary step turns
    EXPECT_EQ(KXTRUE, bench.itfc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, 400, 200));
    // Both values must stay: the next step measures from ringAngle, and a changed one would make
    // the rotation jump.
    EXPECT_EQ(angle, bench.itfc.GetRotationAngle());
    EXPECT_EQ(ringAngle, bench.itfc.ringAngle);
    EXPECT_TRUE(std::isfinite(bench.itfc.GetRotationAngle()));
}

// The begin call gets the centre (5, 5, 5), and v is transformed with w = 1, so a translation in
// the matrix would show; X still turns to Y about the origin. The mirror factor -1 negates the
// part of v along the axis: for (1, 1, 0) that part of X is (0.5, 0.5, 0), and taking it away
// twice leaves (0, -1, 0).
TEST(ManipulatorRotationTest, MatrixTurnsAndMirrorsAboutTheAxisThroughTheOrigin)
{
    const struct {
        KxVec3 axis;
        double angle, mirror;
        KxVec3 v, expected;
    } cases[] = {
        {Z, M_PI / 2, 1, X, Y},
        {X, M_PI, 1, Y, -Y},
        {Z, 0, -1, KxVec3(1, 2, 3), KxVec3(1, 2, -3)},
        {KxVec3(1, 1, 0), 0, -1, X, -Y},  // reflection through the plane x + y = 0
        {Z, M_PI / 2, -1, KxVec3(1, 0, 1), KxVec3(0, 1, -1)},
        {KxVec3(0, 0, 0), 1.0, 1, KxVec3(1, 2, 3), KxVec3(1, 2, 3)},  // no axis: no turn
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.BeginInputRotation(c.axis, KxVec3(5, 5, 5), c.angle, 1.0, KXTRUE, KXTRUE, KXTRUE);
        bench.itfc.mirrorFactor = c.mirror;
        KxMatrix4x4 m;
        bench.itfc.GetRotationMatrix(m);
        KxVec3 turned;
        m.Mul(turned, c.v, 1.0);
        EXPECT_TRUE(Near(c.expected, turned)) << c.axis.Txt() << " angle " << c.angle << " mirror " << c.mirror;
    }
}

// The frame is right-handed in the order ringU, axis, ringW, that is, ringW is the cross product
// of ringU and the axis: for Z, (0, -1, 0) cross (0, 0, 1) = (-1, 0, 0). The axes of length 2, 3
// and 4 are brought to length one.
TEST(ManipulatorRotationTest, AxisSetsARightHandedRingFrame)
{
    const struct {
        KxVec3 axis, unit, ringU, ringW;
    } cases[] = {
        {KxVec3(0, 0, 2), Z, KxVec3(0, -1, 0), KxVec3(-1, 0, 0)},
        {KxVec3(3, 0, 0), X, Z, Y},
        {KxVec3(0, -4, 0), -Y, KxVec3(0, 0, -1), -X},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.SetRotationAxis(c.axis);
        EXPECT_TRUE(Near(c.unit, bench.itfc.GetRotationAxis())) << c.axis.Txt();
        EXPECT_TRUE(Near(c.unit, bench.itfc.ringAxis)) << c.axis.Txt();
        EXPECT_TRUE(Near(c.ringU, bench.itfc.ringU)) << c.axis.Txt();
        EXPECT_TRUE(Near(c.ringW, bench.itfc.ringW)) << c.axis.Txt();
        EXPECT_NEAR(1.0, bench.itfc.ringRefDir.GetLength(), 1e-12);
        EXPECT_NEAR(0.0, bench.itfc.ringRefDir * c.unit, 1e-12);
    }
    ManipulatorBench bench;
    bench.itfc.SetRotationAxis(KxVec3(0, 0, 0));  // kept as it is, not refused
    EXPECT_TRUE(Near(KxVec3(0, 0, 0), bench.itfc.GetRotationAxis()));
}

// The cases run in order on one interface, each starting while the previous input is still open,
// so that a begin must take away the earlier dialog. The two switches depend on their place: 1 to
// 2 needs the first point input begun just before it.
TEST(ManipulatorStateTest, EachInputShowsExactlyItsDialog)
{
    ManipulatorBench bench;
    WzGui3DInterface &itfc = bench.itfc;
    const KXBOOL none[3] = {KXTRUE, KXTRUE, KXTRUE};
    const struct {
        const char *what;
        std::function<void(void)> begin;
        int type;
        const WzGuiDialog *dialog;
    } cases[] = {
        {"box", [&] { itfc.BeginInputBox(KxVec3(), KxVec3(1, 1, 1), KXTRUE, KXFALSE); }, WzGui3DInterface::INTERFACE_BOX, itfc.boxDlg},
        {"point-1", [&] { itfc.BeginInputPoint1(KxVec3()); }, WzGui3DInterface::INTERFACE_POINT1, itfc.point1Dlg},
        {"point-2", [&] { itfc.BeginInputPoint2(KxVec3(), none, nullptr); }, WzGui3DInterface::INTERFACE_POINT2, itfc.point2Dlg},
        {"rotation", [&] { itfc.BeginInputRotation(Z, KxVec3(), 0, 1, KXTRUE, KXTRUE, KXTRUE); }, WzGui3DInterface::INTERFACE_ROTATION, itfc.rotationDlg},
        {"point-1 after box", [&] { itfc.BeginInputPoint1(KxVec3(1, 2, 3)); }, WzGui3DInterface::INTERFACE_POINT1, itfc.point1Dlg},
        {"1 to 2", [&] { EXPECT_EQ(KXOK, itfc.ChangeInputPoint1to2(nullptr, nullptr)); }, WzGui3DInterface::INTERFACE_POINT2, itfc.point2Dlg},
        {"2 to 1", [&] { EXPECT_EQ(KXOK, itfc.ChangeInputPoint2to1()); }, WzGui3DInterface::INTERFACE_POINT1, itfc.point1Dlg},
    };
    EXPECT_EQ(0, bench.canvas.GetNumDialog());  // constructed: none shown
    for (const auto &c : cases) {
        NotificationCounter counter;
        counter.Listen(itfc);
        c.begin();
        EXPECT_EQ(c.type, itfc.GetInterfaceType()) << c.what;
        ASSERT_EQ(1, bench.canvas.GetNumDialog()) << c.what;
        EXPECT_EQ(c.dialog, bench.canvas.GetDialog(0)) << c.what;
        itfc.InvokeCallBack();
        // The expected count is read from the case's name: only the switches, whose names contain
        // the word to between blanks, keep the callback. A new case must be named accordingly.
        EXPECT_EQ(std::string(c.what).find(" to ") != std::string::npos ? 1 : 0, counter.calls) << c.what << ": a Begin clears the callback";
    }
    EXPECT_TRUE(Near(KxVec3(1, 2, 3), itfc.GetPoint()));  // the switches keep the point
    NotificationCounter counter;
    // The interface still points to the counter of the last loop pass, which is gone, so a new one
    // is registered before anything can notify.
    counter.Listen(itfc);
    itfc.End3DInterface();
    EXPECT_EQ(0, bench.canvas.GetNumDialog());
    EXPECT_EQ(WzGui3DInterface::INTERFACE_NONE, itfc.GetInterfaceType());
    itfc.InvokeCallBack();
    // The single call is the explicit one, so End3DInterface itself does not notify. That matters
    // because counters are declared after the bench and are gone when its destructor ends the
    // input.
    EXPECT_EQ(1, counter.calls);  // End keeps the callback and the value
    EXPECT_TRUE(Near(KxVec3(1, 2, 3), itfc.GetPoint()));
}

// Each switch works only from its own input; from the other three states it returns KXERR and
// leaves the type, the dialog shown and the number of dialogs as they were.
TEST(ManipulatorStateTest, PointInputSwitchOutsideItsInputChangesNothing)
{
    const struct {
        const char *what;
        int begin;  // 0 none, 1 box, 2 point-1, 3 point-2
        bool oneToTwo;
    } cases[] = {
        {"1 to 2 in none", 0, true},  {"1 to 2 in box", 1, true},  {"1 to 2 in point-2", 3, true},
        {"2 to 1 in none", 0, false}, {"2 to 1 in box", 1, false}, {"2 to 1 in point-1", 2, false},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        if (c.begin == 1) {
            bench.itfc.BeginInputBox(KxVec3(), KxVec3(1, 1, 1), KXTRUE, KXFALSE);
        } else if (c.begin == 2) {
            bench.itfc.BeginInputPoint1(KxVec3(1, 2, 3));
        } else if (c.begin == 3) {
            bench.itfc.BeginInputPoint2(KxVec3(1, 2, 3), nullptr, nullptr);
        }
        const int type = bench.itfc.GetInterfaceType();
        const WzGuiDialog *shown = bench.canvas.GetDialog(0);
        EXPECT_EQ(KXERR, c.oneToTwo ? bench.itfc.ChangeInputPoint1to2(nullptr, nullptr) : bench.itfc.ChangeInputPoint2to1()) << c.what;
        EXPECT_EQ(type, bench.itfc.GetInterfaceType()) << c.what;
        EXPECT_EQ(shown, bench.canvas.GetDialog(0)) << c.what;
        EXPECT_EQ(c.begin == 0 ? 0 : 1, bench.canvas.GetNumDialog()) << c.what;
    }
}

struct Listener {
    void Changed(WzGui3DInterface &) { order.push_back("object"); }
    static void Plain(void *context, WzGui3DInterface &) { static_cast<Listener *>(context)->order.push_back("plain"); }
    std::vector<std::string> order;
};

// The function object runs first although it was registered second. BindCallBack keeps the plain
// function, while SetCallBack drops the function object, so the second notification adds one entry
// and not two; ClearCallBack removes what is left.
TEST(ManipulatorStateTest, NotificationCallsTheFunctionObjectThenThePlainFunction)
{
    ManipulatorBench bench;
    Listener listener;
    bench.itfc.SetCallBack(Listener::Plain, &listener);
    bench.itfc.BindCallBack(&Listener::Changed, &listener);
    bench.itfc.InvokeCallBack();
    EXPECT_EQ((std::vector<std::string>{"object", "plain"}), listener.order);
    bench.itfc.SetCallBack(Listener::Plain, &listener);  // replaces the function object too
    bench.itfc.InvokeCallBack();
    EXPECT_EQ((std::vector<std::string>{"object", "plain", "plain"}), listener.order);
    bench.itfc.ClearCallBack();
    bench.itfc.InvokeCallBack();
    EXPECT_EQ(3u, listener.order.size());
}

// In these steps SetMouseState returns KXTRUE only for a move during a drag and for the release
// that ends it. The steps share one interface and build on each other, so their order matters.
TEST(ManipulatorStateTest, MouseStateTellsWhenADragAdvancedOrEnded)
{
    ManipulatorBench bench;
    bench.itfc.BeginInputBox(KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KXTRUE, KXFALSE);
    const WzVec2i handle = bench.Pixel(KxVec3(1.16, 0, 0)), off = bench.Pixel(KxVec3(0.5, 0.5, 0));
    const WzVec2i other = bench.Pixel(KxVec3(-1.16, 0, 0));  // the -X face stays where it was
    const struct {
        KXBOOL lb, mb, rb;
        WzVec2i at;
        KXBOOL processed, dragging;
    } steps[] = {
        {KXFALSE, KXFALSE, KXFALSE, handle, KXFALSE, KXFALSE},  // hover
        {KXTRUE, KXFALSE, KXFALSE, handle, KXFALSE, KXTRUE},    // a pick is not reported
        {KXTRUE, KXFALSE, KXFALSE, {handle.x + 50, handle.y}, KXTRUE, KXTRUE},
        {KXFALSE, KXFALSE, KXFALSE, {handle.x + 50, handle.y}, KXTRUE, KXFALSE},  // released
        {KXFALSE, KXFALSE, KXFALSE, handle, KXFALSE, KXFALSE},
        {KXFALSE, KXTRUE, KXFALSE, handle, KXFALSE, KXFALSE},  // the middle button picks nothing
        {KXFALSE, KXFALSE, KXFALSE, handle, KXFALSE, KXFALSE},
        {KXTRUE, KXFALSE, KXFALSE, off, KXFALSE, KXFALSE},  // a press beside every handle
        {KXTRUE, KXFALSE, KXFALSE, handle, KXFALSE, KXFALSE},
        {KXFALSE, KXFALSE, KXFALSE, other, KXFALSE, KXFALSE},
        {KXFALSE, KXFALSE, KXTRUE, other, KXFALSE, KXTRUE},  // the right button picks too
        {KXFALSE, KXFALSE, KXFALSE, other, KXTRUE, KXFALSE},
    };
    int i = 0;
    for (const auto &s : steps) {
        EXPECT_EQ(s.processed, bench.itfc.SetMouseState(s.lb, s.mb, s.rb, s.at.x, s.at.y)) << "step " << i;
        EXPECT_EQ(s.dragging, bench.itfc.dragging) << "step " << i;
        ++i;
    }
    const WzVec2i touch[1] = {{400, 300}};
    EXPECT_EQ(KXFALSE, bench.itfc.SetTouchState(1, touch));
    EXPECT_EQ(KXFALSE, bench.itfc.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, bench.itfc.KeyIn(WZKEY_ESC, KXTRUE, KXTRUE, KXTRUE));
}

// The flag is raised first, since only then does its clearing show.
TEST(ManipulatorStateTest, DrawingNothingOnlyClearsTheRedrawFlag)
{
    ManipulatorBench bench;
    bench.itfc.SetNeedRedraw(KXTRUE);
    bench.itfc.Draw();  // no input: no OpenGL call (there is no context here)
    EXPECT_EQ(KXFALSE, bench.itfc.NeedRedraw());
}

}  // namespace
