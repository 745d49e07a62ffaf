/*
 * Gives the graphics context tests their window, a fresh state for each test, and checks of
 * matrices and viewport. The context starts after the window opens and ends before it closes. The
 * global subWindowManager outlives a test, so it is replaced on both sides of each one, and no
 * split or sub window carries over.
 */
#include "render/tests/graphicscontext_support.h"

#include <math.h>

#include "platform/tests/x11_support.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

void GraphicsContextWindowTest::OpenWindow(const char *title)
{
    OpenTestWindow(title);
    WzInitializeOpenGL();
}

void GraphicsContextWindowTest::CloseWindow(void)
{
    WzUninitializeOpenGL();
    WzCloseWindow();
}

void GraphicsContextWindowTest::SetUp()
{
    subWindowManager = WzSubWindowManager();
    ClearDrawing(0, 0, 0, 1);
}

void GraphicsContextWindowTest::TearDown()
{
    subWindowManager = WzSubWindowManager();
    // Reading the error also clears it, so it is charged to the test that caused it.
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

::testing::AssertionResult MatricesNear(const float actual[16], const float expected[16])
{
    for (int i = 0; i < 16; ++i) {
        if (1e-5f < fabsf(actual[i] - expected[i])) {
            return ::testing::AssertionFailure() << "element " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Reads the matrix back from each renderer, so one that was passed over fails.
void ExpectOnAllShared3D(const float expected[16], bool projection)
{
    for (Shared3DRendererAccessor accessor : allShared3DRenderers) {
        float m[16];
        if (projection) {
            KxGLSLGet3DRendererProjectionfv(m, accessor());
        } else {
            KxGLSLGet3DRendererModelViewfv(m, accessor());
        }
        EXPECT_TRUE(MatricesNear(m, expected));
    }
}

Viewport CurrentViewport(void)
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return Viewport{v[0], v[1], v[2], v[3]};
}

// Leaves the viewport size at WzProjection's defaults; CenteredTestProjection fills it in.
WzProjection TestProjection(int centerX, int centerY, double planeDistance, double nearZ, double farZ)
{
    WzProjection projection;
    projection.centerX = centerX;
    projection.centerY = centerY;
    projection.projectionPlaneDistance = planeDistance;
    projection.nearZ = nearZ;
    projection.farZ = farZ;
    return projection;
}

WzProjection CenteredTestProjection(int width, int height, double nearZ, double farZ)
{
    // A plane distance of half the width makes 45 degrees to each side: 64 by 48 gives centre (32,
    // 24) and distance 32.
    WzProjection projection = TestProjection(width / 2, height / 2, width / 2, nearZ, farZ);
    projection.viewportWidth = width;
    projection.viewportHeight = height;
    return projection;
}
