/*
 * Checks the chain that takes a point in space to a pixel and back: projection matrix, view
 * matrix, viewport, and the screen conversions that combine them. Expected matrices are written
 * out by hand, while the round trips compare a conversion with its inverse. Projection and view
 * objects rebuild their matrix after a setter call, so several tests read a matrix, change a
 * setting and read again. View results also depend on the global KxCoordSysModel, so tests that
 * set it use a fixture that puts it back.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "base/kxatt3.h"
#include "geometry/kx3ddrawingenvironment.h"
#include "geometry/kxprojectiontransformation.h"
#include "geometry/kxscreentransform.h"
#include "geometry/kxviewpoint.h"
#include "geometry/tests/polygontestutil.h"

namespace {

// Both arrays run row by row, so a translation sits in elements 3, 7 and 11 and the row that
// yields w in elements 12 to 15. The tolerance is absolute, which suits entries of about unit
// size.
void ExpectMatrix(const double expected[16], const KxMatrix4x4 &actual, double tol = 1e-12)
{
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(expected[i], actual.GetArray()[i], tol) << "element " << i;
    }
}

// Restores the axis model after each test, whatever the test set.
class CoordSysModelTest : public ::testing::Test {
protected:
    // KxCoordSysModel is shared by the whole process, so a value left behind would change the view
    // matrices of whichever test ran next.
    void SetUp() override { savedModel = KxCoordSysModel; }
    void TearDown() override { KxCoordSysModel = savedModel; }
    int savedModel = 0;
};

TEST(ProjectionTransformation, DefaultPerspectiveMatrix)
{
    KxProjectionTransformation proj;
    EXPECT_EQ(KxProjectionTransformation::PERSPECTIVE, proj.GetProjectionMode());
    double n, f;
    proj.GetNearFar(n, f);
    EXPECT_EQ(1.0, n);
    EXPECT_EQ(10.0, f);
    EXPECT_EQ(1.0, proj.GetAspectRatio());
    EXPECT_DOUBLE_EQ(M_PI / 4.0, proj.GetFOVY());
    EXPECT_EQ(2.0, proj.GetOrthogonalProjectionHeight());
    EXPECT_EQ(1.0, proj.GetZoom());
    // With near 1 and far 10 the depth row is -(10+1)/(10-1) = -11/9 and -2*10*1/(10-1) = -20/9.
    // The scales are 1 because tan(pi/4) is 1, so the FOVY value acts as the angle from the axis
    // to the upper edge, half of the full opening.
    const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0 / 9.0, -20.0 / 9.0, 0, 0, -1, 0};
    ExpectMatrix(expected, proj.GetProjectionMatrix());
}

TEST(ProjectionTransformation, SettersRebuildTheMatrix)
{
    KxProjectionTransformation proj;
    // Reading the matrix here fills it with the default values, so the comparison below fails if a
    // setter does not cause a rebuild.
    proj.GetProjectionMatrix();
    proj.SetAspectRatio(2.0);
    proj.SetZoom(3.0);
    proj.SetFOVY(atan(0.5));
    proj.SetNearFar(2.0, 4.0);
    // sy = zoom / tan(fovy) = 6, sx = sy / aspect = 3.
    const double expected[16] = {3, 0, 0, 0, 0, 6, 0, 0, 0, 0, -3, -8, 0, 0, -1, 0};
    ExpectMatrix(expected, proj.GetProjectionMatrix());

    // Points on the near and far planes go to depth -1 and +1.
    KxVec3 q;
    // Mul divides by the resulting w: z = -2 gives -3*(-2) - 8 = -2 with w = 2, hence depth -1. On
    // the far plane z = -4 gives 4 with w = 4, hence +1.
    proj.GetProjectionMatrix().Mul(q, KxVec3(0, 0, -2), 1.0);
    EXPECT_NEAR(-1.0, q.z, 1e-12);
    proj.GetProjectionMatrix().Mul(q, KxVec3(0, 0, -4), 1.0);
    EXPECT_NEAR(1.0, q.z, 1e-12);
}

TEST(ProjectionTransformation, OrthogonalRangeAndMatrix)
{
    KxProjectionTransformation proj;
    proj.SetProjectionMode(KxProjectionTransformation::ORTHOGONAL);
    proj.SetAspectRatio(1.5);
    proj.SetOrthogonalProjectionHeight(4.0);
    proj.SetZoom(2.0);
    proj.SetNearFar(1.0, 5.0);
    double l, r, t, b;
    // Zoom divides the visible height: 4 / 2 = 2, so top and bottom are +1 and -1. The width is
    // the height times the aspect ratio, 2 * 1.5 = 3, so left and right are -1.5 and +1.5.
    proj.GetOrthogonalRangeWithZoom(l, r, t, b);
    EXPECT_DOUBLE_EQ(-1.5, l);
    EXPECT_DOUBLE_EQ(1.5, r);
    EXPECT_DOUBLE_EQ(1.0, t);
    EXPECT_DOUBLE_EQ(-1.0, b);
    // Scales are 2/width = 2/3 and 2/height = 1. For near 1 and far 5 the depth terms are -2/(5-1)
    // = -0.5 and -(5+1)/(5-1) = -1.5. The last row is 0, 0, 0, 1, so w stays 1 and size does not
    // depend on distance.
    const double expected[16] = {2.0 / 3.0, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5, -1.5, 0, 0, 0, 1};
    ExpectMatrix(expected, proj.GetProjectionMatrix());

    proj.SetProjectionMode(KxProjectionTransformation::PERSPECTIVE);
    // Element 14 is -1 in a perspective matrix and 0 in an orthogonal one, so this single entry
    // shows that the mode change rebuilt the matrix.
    EXPECT_EQ(-1.0, proj.GetProjectionMatrix().GetArray()[14]);
}

TEST_F(CoordSysModelTest, DefaultViewMatrices)
{
    KxCoordSysModel = 0;
    KxViewPoint view;
    ExpectNear(KxVec3(0, 0, 0), view.GetViewPosition());
    EXPECT_DOUBLE_EQ(M_PI, view.GetViewAttitude().h());
    // The default heading of pi already looks along -z, so in model 0 z is kept and x changes
    // sign. The matrix is a reflection, which turns the handedness of the axes.
    const double mirrorX[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrix(mirrorX, view.GetViewMatrix());

    view.SetViewAttitude(KxAtt3(0, 0, 0));
    // A zero attitude in model 0 looks along +z. The view matrix must map the line of sight to -z,
    // hence the negated z row.
    const double mirrorZ[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    ExpectMatrix(mirrorZ, view.GetViewMatrix());

    // A change of the model alone keeps the cached matrix.
    KxCoordSysModel = 1;
    ExpectMatrix(mirrorZ, view.GetViewMatrix());
    // The target is the same as before, yet setting it makes the next read build a new matrix, now
    // under model 1, where a zero attitude already looks along -z.
    view.SetViewTarget(KxVec3(0, 0, 0));
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrix(identity, view.GetViewMatrix());
}

TEST_F(CoordSysModelTest, OtherModelsOnlyMoveTheTarget)
{
    KxCoordSysModel = 2;
    KxViewPoint view;
    view.SetViewTarget(KxVec3(1, 2, 3));
    view.SetViewAttitude(KxAtt3(0.3, 0.2, 0.1));
    view.SetViewDistance(5.0);
    // For model 2 the attitude and the distance have no effect: the matrix is a plain shift by
    // minus the target (1, 2, 3).
    const double expected[16] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1};
    ExpectMatrix(expected, view.GetViewMatrix());
}

TEST_F(CoordSysModelTest, ViewMatrixTakesTheEyeToTheOriginLookingDownZ)
{
    // The attitudes combine large headings, steep pitches and banks of both signs, so that a wrong
    // rotation order or sign shows up, which a zero attitude alone would hide.
    const KxAtt3 attitudes[] = {KxAtt3(0, 0, 0), KxAtt3(0.7, 0.3, -0.4), KxAtt3(-2.0, -1.0, 2.5), KxAtt3(3.0, 1.2, 0.0)};
    for (int model = 0; model < 2; model++) {
        KxCoordSysModel = model;
        for (const KxAtt3 &att : attitudes) {
            SCOPED_TRACE(testing::Message() << "model " << model << " heading " << att.h());
            KxViewPoint view;
            view.SetViewTarget(KxVec3(3, -2, 7));
            view.SetViewAttitude(att);
            view.SetViewDistance(12.0);
            KxVec3 eye, dir, q;
            view.GetViewPosition(eye);
            view.GetViewDirection(dir);
            // The eye is not stored on its own here but follows from the other settings: target
            // minus direction times distance.
            ExpectNear(KxVec3(3, -2, 7) - dir * 12.0, eye);
            view.GetViewMatrix().Mul(q, eye, 1.0);
            ExpectNear(KxVec3(0, 0, 0), q);
            // The last argument of Mul is w. With 0 the translation drops out and a direction is
            // only rotated; with 1 the vector is treated as a point.
            view.GetViewMatrix().Mul(q, dir, 0.0);
            ExpectNear(KxVec3(0, 0, -1), q);
            view.GetViewMatrix().Mul(q, view.GetViewTarget(), 1.0);
            ExpectNear(KxVec3(0, 0, -12), q);
        }
    }
}

TEST_F(CoordSysModelTest, ViewDirectionAndRotation)
{
    KxCoordSysModel = 0;
    KxViewPoint view;
    // The length of the direction does not matter: (0, 0, 5) is read back as (0, 0, 1). The second
    // argument becomes the bank angle.
    ASSERT_EQ(KXOK, view.SetViewDirection(KxVec3(0, 0, 5), 0.25));
    ExpectNear(KxVec3(0, 0, 1), view.GetViewDirection());
    EXPECT_DOUBLE_EQ(0.25, view.GetViewAttitude().b());

    const KxAtt3 before = view.GetViewAttitude();
    // A zero vector has no direction, so the call fails and must leave the heading and bank as
    // they were, without taking over the new bank of 0.5.
    EXPECT_EQ(KXERR, view.SetViewDirection(KxVec3(0, 0, 0), 0.5));
    EXPECT_EQ(before.h(), view.GetViewAttitude().h());
    EXPECT_EQ(before.b(), view.GetViewAttitude().b());

    KxViewPoint flat;
    flat.SetViewAttitude(KxAtt3(0, 0, 0));
    // The first argument of RotateView turns left and the second turns the nose up. From +z in
    // model 0, a quarter turn up ends at +y and a quarter turn left at -x.
    ASSERT_EQ(KXOK, flat.RotateView(0.0, M_PI / 2.0));
    ExpectNear(KxVec3(0, 1, 0), flat.GetViewDirection());
    KxViewPoint turned;
    turned.SetViewAttitude(KxAtt3(0, 0, 0));
    ASSERT_EQ(KXOK, turned.RotateView(M_PI / 2.0, 0.0));
    ExpectNear(KxVec3(-1, 0, 0), turned.GetViewDirection());
}

TEST_F(CoordSysModelTest, RotateViewFollowsTheCompatibilityLevel)
{
    const int savedLevel = KxAtt3::compatibilityLevel;
    struct {
        int model;
        int level;
        double sign;  // the sense in which the turns are applied
    } cases[] = {{0, 20140530, 1.0}, {0, 20140529, 1.0}, {1, 20140530, 1.0}, {1, 20140529, -1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " level " << c.level);
        KxCoordSysModel = c.model;
        KxAtt3::compatibilityLevel = c.level;
        KxViewPoint view;
        view.SetViewAttitude(KxAtt3(0.5, 0.1, 0.2));
        view.GetViewMatrix();
        ASSERT_EQ(KXOK, view.RotateView(0.3, 0.2));
        KxAtt3 expected(0.5, 0.1, 0.2);
        // Nose-up comes before yaw because rotations about different axes do not commute; swapping
        // these two calls would give another attitude. The expected value is computed under the
        // same model and level as the view.
        expected.NoseUp(c.sign * 0.2);
        expected.YawLeft(c.sign * 0.3);
        EXPECT_NEAR(expected.h(), view.GetViewAttitude().h(), 1e-12);
        EXPECT_NEAR(expected.p(), view.GetViewAttitude().p(), 1e-12);
        EXPECT_NEAR(expected.b(), view.GetViewAttitude().b(), 1e-12);
    }
    KxAtt3::compatibilityLevel = savedLevel;
}

TEST(DrawingEnvironment, ViewportByTwoCorners)
{
    Kx3DDrawingEnvironment env;
    int vp[4];
    env.GetOpenGlCompatibleViewport(vp);
    EXPECT_EQ(0, vp[0]);
    EXPECT_EQ(0, vp[1]);
    EXPECT_EQ(640, vp[2]);
    EXPECT_EQ(480, vp[3]);

    env.SetViewportByTwoCorner(10, 20, 110, 70);
    env.GetOpenGlCompatibleViewport(vp);
    EXPECT_EQ(10, vp[0]);
    // Window coordinates count down from the top, OpenGL ones up from the bottom, so the lower
    // edge 70 in the default window of height 480 becomes 480 - 70 = 410.
    EXPECT_EQ(410, vp[1]);
    EXPECT_EQ(100, vp[2]);
    EXPECT_EQ(50, vp[3]);
    EXPECT_EQ(2.0, env.GetAspectRatio());
    int x1, y1, x2, y2;
    env.GetViewportByTwoCorner(x1, y1, x2, y2);
    EXPECT_EQ(10, x1);
    EXPECT_EQ(20, y1);
    EXPECT_EQ(110, x2);
    EXPECT_EQ(70, y2);

    env.SetVerticalOrientation(KXFALSE);
    // The corners are given in reverse and still yield the smaller x and y as origin. With
    // vertical orientation off, y is not flipped, so it stays 20 instead of 410.
    env.SetViewportByTwoCorner(110, 70, 10, 20);
    env.GetOpenGlCompatibleViewport(vp);
    EXPECT_EQ(10, vp[0]);
    EXPECT_EQ(20, vp[1]);

    // A viewport without height keeps the aspect ratio it had.
    env.SetViewportByTwoCorner(0, 5, 300, 5);
    EXPECT_EQ(2.0, env.GetAspectRatio());
    env.UpdateAspectRatio();
    EXPECT_EQ(2.0, env.GetAspectRatio());
}

TEST_F(CoordSysModelTest, ScreenConversionsRoundTrip)
{
    KxCoordSysModel = 0;
    Kx3DDrawingEnvironment env;
    env.SetWindowSize(800, 600);
    env.SetViewportByTwoCorner(0, 0, 800, 600);
    env.SetViewTarget(KxVec3(1, 2, 3));
    env.SetViewAttitude(KxAtt3(0.4, -0.3, 0.2));
    double dist = 20.0;
    env.SetViewDistance(dist);
    env.SetNearFar(1.0, 100.0);

    const KxVec3 points[] = {KxVec3(1, 2, 3), KxVec3(2, 1, 4), KxVec3(-1, 3, 2.5)};
    for (const KxVec3 &p : points) {
        const KxVec3 scrn = env.Convert3DCoordToScreenCoord(p, nullptr);
        KxVec3 org, dir;
        ASSERT_EQ(KXOK, env.TransformScreenCoordTo3DLine(org, dir, scrn.x, scrn.y));
        EXPECT_NEAR(1.0, dir.GetLength(), 1e-12);
        // The line of sight through the pixel passes through the point, away from the eye.
        const KxVec3 toPoint = p - org;
        // The product of two vectors is their dot product, so this subtracts the part of toPoint
        // along the unit vector dir. What remains is the distance from the point to the line.
        EXPECT_NEAR(0.0, (toPoint - dir * (toPoint * dir)).GetLength(), 1e-6);
        EXPECT_GT(dir * (p - env.GetViewPosition()), 0.0);
    }
    // The target lies in the middle of the window.
    const KxVec3 centre = env.Convert3DCoordToScreenCoord(KxVec3(1, 2, 3), nullptr);
    EXPECT_NEAR(400.0, centre.x, 1e-9);
    EXPECT_NEAR(300.0, centre.y, 1e-9);

    KxMatrix4x4 model;
    model.Translate(0.0, 1.0, 0.0);
    // The model matrix is applied before the view: (1, 1, 3) shifted by (0, 1, 0) is the view
    // target, which lands in the centre. A null matrix pointer means no model transformation.
    const KxVec3 moved = env.Convert3DCoordToScreenCoord(KxVec3(1, 1, 3), &model);
    EXPECT_NEAR(400.0, moved.x, 1e-9);
    EXPECT_NEAR(300.0, moved.y, 1e-9);
}

TEST(ScreenTransform, PixelsToSpaceAndBack)
{
    const int viewport[4] = {10, 20, 200, 100};
    KxMatrix4x4 mat;
    mat.Translate(0.5, -0.25, 0.1);
    mat.Scale(0.5, 0.25, 0.125);
    KxMatrix4x4 tiny = mat;
    for (int i = 0; i < 16; i++) {
        // The bottom row is scaled along with the others, so the factor cancels in the division by
        // w.
        tiny.GetArray()[i] *= 1e-7;
    }
    const KxVec3 scrn(60.0, 90.0, 0.25);
    KxVec3 pos, back;
    ASSERT_EQ(KXOK, KxTransformScreenCoordTo3DCoord(pos, scrn, viewport, mat));
    KxTransform3DCoordToScreenCoord(back, pos, viewport, mat);
    ExpectNear(scrn, back, 1e-9);

    // Tiny entries fail the solver's absolute pivot test; the rescaled solve still finds
    // the same point, as the matrix describes the same projective map.
    KxVec3 tinyPos;
    ASSERT_EQ(KXOK, KxTransformScreenCoordTo3DCoord(tinyPos, scrn, viewport, tiny));
    ExpectNear(pos, tinyPos, 1e-9);

    KxVec3 ndc(0, 0, 7), pix;
    // The viewport is x, y, width, height with y growing upwards: (-1, 1) maps to x = 10 and y =
    // 20 + 100 = 120. In the other direction the centre pixel (110, 70) gives (0, 0).
    KxViewportTransformation(pix, KxVec3(-1, 1, 0), viewport);
    EXPECT_EQ(10.0, pix.x);
    EXPECT_EQ(120.0, pix.y);
    ASSERT_EQ(KXOK, KxInverseViewportTransformation(ndc, KxVec3(110, 70, 0), viewport));
    EXPECT_EQ(0.0, ndc.x);
    EXPECT_EQ(0.0, ndc.y);
    // The inverse viewport mapping writes only x and y, so the 7 put in beforehand survives.
    EXPECT_EQ(7.0, ndc.z);

    // A height of zero would mean dividing by zero, so both functions fail and leave the output
    // vector as it was.
    const int flat[4] = {0, 0, 200, 0};
    KxVec3 untouched(1, 2, 3);
    EXPECT_EQ(KXERR, KxInverseViewportTransformation(untouched, KxVec3(5, 5, 0), flat));
    EXPECT_EQ(KXERR, KxTransformScreenCoordTo3DCoord(untouched, KxVec3(5, 5, 0), flat, mat));
    ExpectNear(KxVec3(1, 2, 3), untouched);

    // An all-zero matrix has no solution at any scale, so the rescaled attempt cannot rescue it
    // either.
    const double zero[16] = {0};
    EXPECT_EQ(KXERR, KxTransformScreenCoordTo3DCoord(untouched, KxVec3(5, 5, 0), viewport, KxMatrix4x4(zero)));
}

}  // namespace
