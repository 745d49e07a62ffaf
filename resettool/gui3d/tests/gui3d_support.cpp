/*
 * Builds the two view matrices and turns world points into window pixels and mouse gestures for
 * the manipulator tests. The bench starts in the orthographic front view, and both pixel helpers
 * project with the interface's current viewport and matrix, so a pixel must be computed after the
 * view is chosen.
 */
#include "resettool/gui3d/tests/gui3d_support.h"

#include <math.h>

#include "geometry/kxscreentransform.h"

KxMatrix4x4 OrthoView(const KxVec3 &axis, double angle)
{
    const double ortho[16] = {
        100.0 / 400.0, 0, 0, 0, 0, 100.0 / 300.0, 0, 0, 0, 0, -0.1, 0, 0, 0, 0, 1,
    };
    KxMatrix4x4 m(ortho);
    if (angle != 0.0) {
        m.Rotate(axis.x, axis.y, axis.z, angle);
    }
    return m;
}

KxMatrix4x4 PerspectiveView(void)
{
    const double n = 1.0, f = 100.0;
    const double perspective[16] = {
        0.75, 0, 0, 0, 0, 1, 0, 0, 0, 0, -(f + n) / (f - n), -2.0 * f * n / (f - n), 0, 0, -1, 0,
    };
    return KxMatrix4x4(perspective);
}

ManipulatorBench::ManipulatorBench() : itfc(&canvas)
{
    drawing.windowWidth = benchWidth;
    drawing.windowHeight = benchHeight;
    canvas.SetWindowSize(benchWidth, benchHeight, KXFALSE);
    itfc.SetViewport(0, 0, benchWidth, benchHeight);
    itfc.SetProjViewModelMatrix(OrthoView());
}

ManipulatorBench::~ManipulatorBench()
{
    // The members still exist here, so the input ends while the canvas is alive.
    itfc.End3DInterface();
}

WzVec2i ManipulatorBench::Pixel(const KxVec3 &p) const
{
    KxVec3 scrn;
    KxTransform3DCoordToScreenCoord(scrn, p, itfc.viewport, itfc.projViewModel);
    // The projection counts y upward and the mouse downward: in the front view (1, 1, 0) projects
    // to (500, 400) and gives the window pixel (500, 200).
    return WzVec2i{(int)lround(scrn.x), (int)lround(benchHeight - scrn.y)};
}

WzVec2i ManipulatorBench::PixelToward(const KxVec3 &p, const KxVec3 &dir, double pixels) const
{
    KxVec3 a, b;
    KxTransform3DCoordToScreenCoord(a, p, itfc.viewport, itfc.projViewModel);
    KxTransform3DCoordToScreenCoord(b, p + dir, itfc.viewport, itfc.projViewModel);
    // dir must have some length on the screen, since d divides below; its world length cancels
    // out.
    const double dx = b.x - a.x, dy = b.y - a.y, d = sqrt(dx * dx + dy * dy);
    return WzVec2i{(int)lround(a.x + dx * pixels / d), (int)lround(benchHeight - (a.y + dy * pixels / d))};
}

void ManipulatorBench::Drag(WzVec2i from, WzVec2i to, KXBOOL lb, KXBOOL rb)
{
    Hover(from);
    itfc.SetMouseState(lb, KXFALSE, rb, from.x, from.y);
    itfc.SetMouseState(lb, KXFALSE, rb, to.x, to.y);
    itfc.SetMouseState(KXFALSE, KXFALSE, KXFALSE, to.x, to.y);
}

::testing::AssertionResult Near(const KxVec3 &expected, const KxVec3 &actual, double tolerance)
{
    if ((expected - actual).GetLength() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << expected.Txt() << ", got " << actual.Txt();
}
