#include "platform/tests/x11_support.h"

#include <math.h>

#include "base/kxatt3.h"
#include "geometry/kx3ddrawingenvironment.h"
#include "gui/wzguicanvas.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/tests/render_support.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3dinterface.h"

namespace {

const char *const drawingTitle = "Manipulator drawing test";
const int size = 128;
const int tolerance = 8;  // per channel: llvmpipe's rasterisation of wide lines and points

// A window of 128 × 128 looked into by a perspective camera on the origin, the manipulator on
// a canvas over it; each test draws one input the way its owner does: the fixed-function
// pipeline with the camera's matrices, depth testing on, then Draw.
class ManipulatorDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(drawingTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
    void SetUp() override
    {
        camera.SetWindowSize(size, size);
        camera.SetViewportByTwoCorner(0, 0, size, size);
        camera.SetViewTarget(KxVec3(0, 0, 0));
        camera.SetViewDistance(5.0);
        camera.SetFOVY(M_PI / 8.0);
        camera.SetNearFar(1.0, 30.0);
        Look(KxAtt3(M_PI * 5.0 / 6.0, -M_PI / 6.0, 0.0));
    }
    void TearDown() override
    {
        itfc.End3DInterface();
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    void Look(const KxAtt3 &att) { camera.SetViewAttitude(att); }

    // One frame as the owner draws it; the window's pixels afterwards.
    KxBitmap DrawFrame(void)
    {
        int viewport[4];
        camera.GetOpenGlCompatibleViewport(viewport);
        KxMatrix4x4 projView;
        KxMulMatrix(projView, camera.GetProjectionMatrix(), camera.GetViewMatrix());
        itfc.SetViewport(viewport);
        itfc.SetProjViewModelMatrix(projView);

        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(0);
        glMatrixMode(GL_PROJECTION);
        glLoadTransposeMatrixd(camera.GetProjectionMatrix().GetArray());
        glMatrixMode(GL_MODELVIEW);
        glLoadTransposeMatrixd(camera.GetViewMatrix().GetArray());
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        ClearDrawing(0, 0, 0, 1);
        itfc.SetNeedRedraw(KXTRUE);
        itfc.Draw();
        EXPECT_EQ(KXFALSE, itfc.NeedRedraw());
        ExpectStateRestored();
        return ReadDrawnPixels(0, 0, size, size);
    }

    // Draw leaves the point size and line width at 1 and stippling off.
    static void ExpectStateRestored(void)
    {
        GLfloat width = 0.0f, pointSize = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        EXPECT_EQ(1.0f, width);
        EXPECT_EQ(1.0f, pointSize);
        EXPECT_EQ(GL_FALSE, glIsEnabled(GL_LINE_STIPPLE));
    }

    Kx3DDrawingEnvironment camera;
    WzGuiCanvas canvas;
    WzGui3DInterface itfc{&canvas};
};

TEST_F(ManipulatorDrawingTest, BoxWithDashedEdgesAndFaceHandles)
{
    itfc.BeginInputBox(KxVec3(-1, -0.5, -1), KxVec3(1, 0.5, 1), KXTRUE, KXFALSE);
    EXPECT_TRUE(MatchesReferenceIn(DrawFrame(), KX_TEST_DATA_DIR, "manipulator_box", tolerance));
}

TEST_F(ManipulatorDrawingTest, PointWithItsPlaneGuideVerticalHandleAndMarker)
{
    itfc.BeginInputPoint1(KxVec3(1.0, 0.8, -0.6));
    itfc.SetPoint1BasePlane(1);  // XZ: the drop to y = 0 and the rectangle to the origin
    itfc.point1Dlg->SetVerticalHandle(KXTRUE);
    EXPECT_TRUE(MatchesReferenceIn(DrawFrame(), KX_TEST_DATA_DIR, "manipulator_point", tolerance));
}

TEST_F(ManipulatorDrawingTest, RotationWithAxisDrumRingAndSpoke)
{
    itfc.BeginInputRotation(KxVec3(0, 1, 0), KxVec3(0, 0, 0), M_PI / 6.0, 1.0, KXTRUE, KXTRUE, KXTRUE);
    itfc.rotationDragMode = WzGui3DInterface::rotationDragModeRing;  // as after a pick: the spoke to the grabbed point
    itfc.ringAngle = M_PI / 3.0;
    EXPECT_TRUE(MatchesReferenceIn(DrawFrame(), KX_TEST_DATA_DIR, "manipulator_rotation", tolerance));
}

}  // namespace
