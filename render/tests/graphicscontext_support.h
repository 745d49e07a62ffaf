#ifndef KX_RENDER_TESTS_GRAPHICSCONTEXT_SUPPORT_H
#define KX_RENDER_TESTS_GRAPHICSCONTEXT_SUPPORT_H

#include <gtest/gtest.h>

#include "render/wzopengl.h"

// The window tests of the graphics context: a fixture whose suite opens the window and
// starts the graphics context in it, and checks of what the context set on the renderers.
class GraphicsContextWindowTest : public ::testing::Test {
protected:
    static void OpenWindow(const char *title);  // the window of the title, the graphics context started
    static void CloseWindow(void);              // the graphics context ended, the window closed
    void SetUp() override;                      // the whole main window as pane, cleared black
    void TearDown() override;                   // the whole main window again; no OpenGL error left
};

::testing::AssertionResult MatricesNear(const float actual[16], const float expected[16]);  // each element within 1e-5
void ExpectOnAllShared3D(const float expected[16], bool projection);                        // every shared 3D renderer holds it as projection (or model-view)

struct Viewport {
    int x, y, width, height;  // OpenGL's, from the bottom left
};
Viewport CurrentViewport(void);

WzProjection TestProjection(int centerX, int centerY, double planeDistance, double nearZ, double farZ);
// A 90-degree-wide view of a width by height pane, straight ahead at its centre.
WzProjection CenteredTestProjection(int width, int height, double nearZ, double farZ);

#endif
