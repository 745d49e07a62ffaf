#ifndef WZ_RESETTOOL_GUI3D_TESTS_GUI3D_SUPPORT_H
#define WZ_RESETTOOL_GUI3D_TESTS_GUI3D_SUPPORT_H

#include <gtest/gtest.h>

#include <math.h>

#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "resettool/gui3d/wzgui3dinterface.h"

// The views of the manipulator tests, for a viewport that fills a window of 800 × 600.
const int benchWidth = 800, benchHeight = 600;
// Orthographic, looking along -z with y up: 100 pixels a unit, the origin at the centre, z
// from -10 (far) to 10 (near); then the world turned by angle about axis before it is seen.
KxMatrix4x4 OrthoView(const KxVec3 &axis = KxVec3(1, 0, 0), double angle = 0.0);
// Perspective from the origin along -z, 90 degrees high, near 1 and far 100.
KxMatrix4x4 PerspectiveView(void);

// A manipulator on a canvas, drawn on a recorded window of 800 × 600 in the orthographic
// front view; the input is ended before the manipulator goes.
struct ManipulatorBench {
    ManipulatorBench();
    ~ManipulatorBench();
    void Look(const KxMatrix4x4 &view) { itfc.SetProjViewModelMatrix(view); }

    WzVec2i Pixel(const KxVec3 &p) const;  // the window pixel (y downward) where p is seen, rounded
    // The window pixel that lies along from p toward p + dir, pixels away on the screen.
    WzVec2i PixelToward(const KxVec3 &p, const KxVec3 &dir, double pixels) const;
    // The mouse as a user moves it: over from, the buttons pressed, moved to to, released.
    void Drag(WzVec2i from, WzVec2i to, KXBOOL lb, KXBOOL rb);
    void Hover(WzVec2i at) { itfc.SetMouseState(KXFALSE, KXFALSE, KXFALSE, at.x, at.y); }

    RecordingDrawing drawing;
    WzGuiCanvas canvas;
    WzGui3DInterface itfc;
};

// expected and actual within tolerance of each other, both named on failure.
::testing::AssertionResult Near(const KxVec3 &expected, const KxVec3 &actual, double tolerance = 1e-9);
inline double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Counts the change notifications of a manipulator.
struct NotificationCounter {
    static void Count(void *context, WzGui3DInterface &) { ++static_cast<NotificationCounter *>(context)->calls; }
    void Listen(WzGui3DInterface &itfc) { itfc.SetCallBack(Count, this); }
    int calls = 0;
};

#endif
