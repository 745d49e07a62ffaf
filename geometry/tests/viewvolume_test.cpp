/*
 * Checks the visibility tests for points, boxes and spheres against two kinds of view volume: a
 * cone given by near distance, far distance and the tangent of half its angle, and the clip volume
 * of a projection matrix. Tables of cases go through the left-handed, right-handed and
 * model-dependent functions, which must agree once z is mirrored. The model comes from an argument
 * or from the global KxCoordSysModel. The last test takes the frustum planes out of a projection
 * matrix.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "base/kxatt3.h"
#include "geometry/kxprojectiontransformation.h"
#include "geometry/kxviewvolume.h"

namespace {

// The tests overwrite the global KxCoordSysModel, so the fixture saves it before and puts it back
// after each test; otherwise the last model set would leak into the next one. The identity matrix
// relies on what default construction gives.
class ViewVolumeTest : public ::testing::Test {
protected:
    void SetUp() override { savedModel = KxCoordSysModel; }
    void TearDown() override { KxCoordSysModel = savedModel; }
    int savedModel = 0;
    const KxMatrix4x4 identity{};
    const double nearZ = 1.0, farZ = 10.0, tanFov = 1.0;
};

struct ConeCase {
    const char *name;
    int model;
    std::vector<KxVec3> points;
    KXBOOL expected;
};

TEST_F(ViewVolumeTest, DepthConePoints)
{
    // With tangent 1 a point is inside while |x| and |y| are at most its depth and the depth lies
    // from 1 to 10, bounds included. The points of a case are judged as one set. Depths 0.5 and 20
    // have no point inside, yet count as visible because no single bound excludes both; x = 6, 20
    // and 3 at depths 5, 8 and 2 are all beyond the right side.
    const ConeCase cases[] = {
        {"in front, model 0", 0, {KxVec3(0, 0, 5)}, KXTRUE},
        {"behind, model 0", 0, {KxVec3(0, 0, -5)}, KXFALSE},
        {"in front, model 1", 1, {KxVec3(0, 0, -5)}, KXTRUE},
        {"behind, model 1", 1, {KxVec3(0, 0, 5)}, KXFALSE},
        {"model 2 looks along +z", 2, {KxVec3(0, 0, 5)}, KXTRUE},
        {"on the far corner of the cone", 0, {KxVec3(10, -10, 10)}, KXTRUE},
        {"on the near distance", 0, {KxVec3(0, 0, 1)}, KXTRUE},
        {"just beyond the far distance", 0, {KxVec3(0, 0, 10.001)}, KXFALSE},
        {"outside the cone sideways", 0, {KxVec3(6, 0, 5)}, KXFALSE},
        {"the last point is inside", 0, {KxVec3(0, 0, -5), KxVec3(0, 20, 5), KxVec3(1, 1, 5)}, KXTRUE},
        {"all beyond the same side", 0, {KxVec3(6, 0, 5), KxVec3(20, 3, 8), KxVec3(3, 0, 2)}, KXFALSE},
        {"before and beyond on the axis", 0, {KxVec3(0, 0, 0.5), KxVec3(0, 0, 20)}, KXTRUE},
        {"no point", 0, {}, KXFALSE},
    };
    for (const ConeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The model passed here must win over the global, which still holds the model of the case
        // before.
        EXPECT_EQ(c.expected, KxIsPointVisible((long)c.points.size(), c.points.data(), identity, nearZ, farZ, tanFov, c.model));
        KxCoordSysModel = c.model;
        EXPECT_EQ(c.expected, KxIsPointVisible((long)c.points.size(), c.points.data(), identity, nearZ, farZ, tanFov));
        // Model 1 looks along -z; models 0 and 2 share the left-handed answers.
        if (c.model == 1) {
            EXPECT_EQ(c.expected, KxIsPointVisibleRH((long)c.points.size(), c.points.data(), identity, nearZ, farZ, tanFov));
        } else {
            EXPECT_EQ(c.expected, KxIsPointVisibleLH((long)c.points.size(), c.points.data(), identity, nearZ, farZ, tanFov));
        }
    }
}

TEST_F(ViewVolumeTest, DepthConeUsesTheMatrixAndItsDivision)
{
    KxMatrix4x4 moved;
    moved.Translate(0.0, 0.0, 20.0);
    // The move by 20 brings z from -15 to 5, within the depth range; without it the point is
    // behind the eye.
    const KxVec3 p(0, 0, -15);
    EXPECT_EQ(KXTRUE, KxIsPointVisible(1, &p, moved, nearZ, farZ, tanFov, 0));
    EXPECT_EQ(KXFALSE, KxIsPointVisible(1, &p, identity, nearZ, farZ, tanFov, 0));

    // w = 0.5 doubles the coordinates: z = 8 becomes 16, beyond the far distance.
    KxMatrix4x4 half = identity;
    half.GetArray()[15] = 0.5;
    const KxVec3 q(0, 0, 8);
    EXPECT_EQ(KXFALSE, KxIsPointVisible(1, &q, half, nearZ, farZ, tanFov, 0));
    // A w within the tolerance leaves the coordinates undivided.
    KxMatrix4x4 flat = identity;
    // Dividing by 1e-6 would turn z = 8 into 8000000, so a visible answer shows that no division
    // took place.
    flat.GetArray()[15] = 1e-6;
    EXPECT_EQ(KXTRUE, KxIsPointVisible(1, &q, flat, nearZ, farZ, tanFov, 0));
}

TEST_F(ViewVolumeTest, DepthConeBoxes)
{
    // Each box is given by its least and greatest corners. The one beside the cone starts at x =
    // 6, while the cone is only 5 wide to that side at the box's greatest depth, 5.
    const struct {
        const char *name;
        KxVec3 mn, mx;
        KXBOOL model0, model1;
    } cases[] = {
        {"around the axis in front", KxVec3(-1, -1, 3), KxVec3(1, 1, 4), KXTRUE, KXFALSE},
        {"around the eye", KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KXTRUE, KXTRUE},
        {"beside the cone", KxVec3(6, -1, 3), KxVec3(8, 1, 5), KXFALSE, KXFALSE},
        {"behind model 0", KxVec3(-1, -1, -4), KxVec3(1, 1, -3), KXFALSE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const KxVec3 box[2] = {c.mn, c.mx};
        EXPECT_EQ(c.model0, KxIsBoundingBoxVisibleLH(box, identity, nearZ, farZ, tanFov));
        EXPECT_EQ(c.model1, KxIsBoundingBoxVisibleRH(box, identity, nearZ, farZ, tanFov));
        // A model given as an argument overrides the handedness in the function's name: 1 gives
        // the right-handed answer, 2 the left-handed one.
        EXPECT_EQ(c.model1, KxIsBoundingBoxVisibleLH(box, identity, nearZ, farZ, tanFov, 1));
        EXPECT_EQ(c.model0, KxIsBoundingBoxVisibleLH(box, identity, nearZ, farZ, tanFov, 2));
        KxCoordSysModel = 1;
        EXPECT_EQ(c.model1, KxIsBoundingBoxVisible(box, identity, nearZ, farZ, tanFov));
    }
}

// The cone of tangent 1 has its sides at 45 degrees, so a centre 2 beside a side lies sqrt 2
// from it: a radius of 1.4 stays out, 1.5 reaches in.
TEST_F(ViewVolumeTest, DepthConeSpheres)
{
    // The radius widens the depth range at both ends: a centre at 10.5 with radius 1 reaches back
    // to 9.5 and is visible, one at 11.5 reaches only 10.5. At the near end -0.5 reaches 0.5,
    // short of 1, while 0.5 reaches 1.5.
    const struct {
        const char *name;
        KxVec3 center;
        double radius;
        KXBOOL model0, model1;
    } cases[] = {
        {"on the axis in front", KxVec3(0, 0, 5), 1.0, KXTRUE, KXFALSE},
        {"beyond the far distance by more than the radius", KxVec3(0, 0, 11.5), 1.0, KXFALSE, KXFALSE},
        {"reaching back over the far distance", KxVec3(0, 0, 10.5), 1.0, KXTRUE, KXFALSE},
        {"before the near distance", KxVec3(0, 0, -0.5), 1.0, KXFALSE, KXTRUE},
        {"reaching over the near distance", KxVec3(0, 0, 0.5), 1.0, KXTRUE, KXFALSE},
        {"beside the right side", KxVec3(7, 0, 5), 1.4, KXFALSE, KXFALSE},
        {"reaching over the right side", KxVec3(7, 0, 5), 1.5, KXTRUE, KXFALSE},
        {"beside the left side", KxVec3(-7, 0, 5), 1.4, KXFALSE, KXFALSE},
        {"above the top", KxVec3(0, 7, 5), 1.4, KXFALSE, KXFALSE},
        {"reaching over the bottom", KxVec3(0, -7, 5), 1.5, KXTRUE, KXFALSE},
        {"around the eye", KxVec3(0, 0, -2), 4.0, KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.model0, KxIsSphereVisible(c.center, c.radius, identity, nearZ, farZ, tanFov, 0));
        EXPECT_EQ(c.model1, KxIsSphereVisible(c.center, c.radius, identity, nearZ, farZ, tanFov, 1));
        KxCoordSysModel = 1;
        EXPECT_EQ(c.model1, KxIsSphereVisible(c.center, c.radius, identity, nearZ, farZ, tanFov));
        KxCoordSysModel = 0;
        EXPECT_EQ(c.model0, KxIsSphereVisible(c.center, c.radius, identity, nearZ, farZ, tanFov));
    }
    KxMatrix4x4 moved;
    moved.Translate(0.0, 0.0, 20.0);
    EXPECT_EQ(KXTRUE, KxIsSphereVisible(KxVec3(0, 0, -15), 1.0, moved, nearZ, farZ, tanFov, 0));
    EXPECT_EQ(KXFALSE, KxIsSphereVisible(KxVec3(0, 0, -15), 1.0, identity, nearZ, farZ, tanFov, 0));
}

TEST_F(ViewVolumeTest, ClipSpacePoints)
{
    // 90 degrees, near 1, far 10, with the scale factors exactly 1 so that the bounds are exact.
    const double values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0 / 9.0, -20.0 / 9.0, 0, 0, -1, 0};
    const KxMatrix4x4 p(values);
    // For points only x / w and y / w are held against -1 and 1, with w = -z. At z = -5, x = 5
    // gives exactly 1 and 5.01 gives 1.002. Depth plays no part, so z = -50 is visible, and x = 1
    // with w = -5 gives -0.2, which is within the bounds too.
    const struct {
        const char *name;
        KxVec3 pnt;  // right-handed view space
        KXBOOL expected;
    } cases[] = {
        {"on the axis", KxVec3(0, 0, -5), KXTRUE},           {"on the right bound", KxVec3(5, 0, -5), KXTRUE},
        {"on the top bound", KxVec3(0, -5, -5), KXTRUE},     {"just outside the right bound", KxVec3(5.01, 0, -5), KXFALSE},
        {"beyond the far plane", KxVec3(0, 0, -50), KXTRUE}, {"behind the eye, negative w", KxVec3(1, 1, 5), KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, KxIsPointVisibleRH(1, &c.pnt, identity, p));
        const KxVec3 mirrored(c.pnt.x, c.pnt.y, -c.pnt.z);
        EXPECT_EQ(c.expected, KxIsPointVisibleLH(1, &mirrored, identity, p));
        KxCoordSysModel = 0;
        EXPECT_EQ(c.expected, KxIsPointVisible(1, &mirrored, identity, p));
        // With a projection matrix model 2 takes the right-handed point, unlike in the cone tests,
        // where it looks along +z.
        KxCoordSysModel = 2;
        EXPECT_EQ(c.expected, KxIsPointVisible(1, &c.pnt, identity, p));
    }
    // x / w is 9 / 5 = 1.8 for the first point and 0 for the second, so the pair is visible
    // through the second alone.
    const KxVec3 two[2] = {KxVec3(9, 0, -5), KxVec3(0, 0, -5)};
    EXPECT_EQ(KXTRUE, KxIsPointVisibleRH(2, two, identity, p));
    EXPECT_EQ(KXFALSE, KxIsPointVisibleRH(1, two, identity, p));
    EXPECT_EQ(KXFALSE, KxIsPointVisibleRH(0, two, identity, p));
}

TEST_F(ViewVolumeTest, ClipSpaceBoxes)
{
    const KxProjectionTransformation proj;
    const KxMatrix4x4 &p = proj.GetProjectionMatrix();
    KxMatrix4x4 view;
    view.Translate(0.0, 0.0, -5.0);  // moves the world 5 away from the eye
    // Unlike points, boxes are tested for depth as well. The move takes 5 from z: 4.2 to 4.8
    // becomes -0.8 to -0.2, short of the near plane at 1. In the last case the depth runs from 0
    // to 20 at x = 11 and more: the deep corners are within the right plane but beyond the far
    // one, the shallow corners the other way round.
    const struct {
        const char *name;
        KxVec3 mn, mx;  // right-handed view space before the move
        KXBOOL expected;
    } cases[] = {
        {"around the axis", KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KXTRUE},
        {"straddling the near plane", KxVec3(-1, -1, 3), KxVec3(1, 1, 6), KXTRUE},
        {"between eye and near plane", KxVec3(-0.1, -0.1, 4.2), KxVec3(0.1, 0.1, 4.8), KXFALSE},
        {"beyond the far plane", KxVec3(-1, -1, -20), KxVec3(1, 1, -10), KXFALSE},
        {"wholly right of the view", KxVec3(6.5, -1, -1), KxVec3(8, 1, 1), KXFALSE},
        // Outside the volume across its far right edge, but no one plane has all corners
        // beyond it: the test is conservative and answers visible.
        {"across the far right edge", KxVec3(11, -1, -15), KxVec3(12, 1, 5), KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const KxVec3 box[2] = {c.mn, c.mx};
        EXPECT_EQ(c.expected, KxIsBoundingBoxVisibleRH(box, view, p));
        // Mirroring swaps the ends of the z range, so the new least z comes from the old greatest:
        // 3 to 6 becomes -6 to -3.
        const KxVec3 mirrored[2] = {KxVec3(c.mn.x, c.mn.y, -c.mx.z), KxVec3(c.mx.x, c.mx.y, -c.mn.z)};
        KxMatrix4x4 mirroredView;
        mirroredView.Translate(0.0, 0.0, 5.0);
        EXPECT_EQ(c.expected, KxIsBoundingBoxVisibleLH(mirrored, mirroredView, p));
        KxCoordSysModel = 0;
        EXPECT_EQ(c.expected, KxIsBoundingBoxVisible(mirrored, mirroredView, p));
        KxCoordSysModel = 1;
        EXPECT_EQ(c.expected, KxIsBoundingBoxVisible(box, view, p));
        // The same move with W = 2 to divide by, as a projective model-view gives it.
        KxMatrix4x4 divided = view;
        for (int i = 0; i < 16; ++i) {
            divided.GetArray()[i] *= 2.0;
        }
        EXPECT_EQ(c.expected, KxIsBoundingBoxVisibleRH(box, divided, p));
    }
}

TEST_F(ViewVolumeTest, FrustumPlanes)
{
    const KxProjectionTransformation proj;
    double e[6][4];
    KxGetFrustumPlaneFromProjectionMatrix(e, proj.GetProjectionMatrix());
    // Each row holds the factors of x, y and z and a constant, and their sum is positive inside
    // the volume. The near row is zero at z = -1 (20 / 9 - 20 / 9), the far row at z = -10.
    const double expected[6][4] = {
        {1, 0, -1, 0}, {-1, 0, -1, 0}, {0, 1, -1, 0}, {0, -1, -1, 0}, {0, 0, -1.0 - 11.0 / 9.0, -20.0 / 9.0}, {0, 0, -1.0 + 11.0 / 9.0, 20.0 / 9.0}};
    for (int k = 0; k < 6; k++) {
        for (int c = 0; c < 4; c++) {
            EXPECT_NEAR(expected[k][c], e[k][c], 1e-12) << k << "," << c;
        }
    }

    const struct {
        int model;
        double zSign;
    } models[] = {{1, 1.0}, {0, -1.0}};
    for (const auto &m : models) {
        SCOPED_TRACE(m.model);
        KxCoordSysModel = m.model;
        KxPlane pln[6];
        ASSERT_EQ(KXOK, KxCalcualteViewFrustumPlaneFromProjectionMatrix(pln, proj.GetProjectionMatrix()));
        // The normals point out of the volume, against the sign of the rows above: the near one
        // back towards the eye, the far one away from it. Model 0 mirrors origins and normals in
        // z.
        EXPECT_NEAR(-1.0 * m.zSign, pln[4].GetOrigin().z, 1e-12);
        EXPECT_NEAR(1.0 * m.zSign, pln[4].GetNormal().z, 1e-12);
        EXPECT_NEAR(-10.0 * m.zSign, pln[5].GetOrigin().z, 1e-12);
        EXPECT_NEAR(-1.0 * m.zSign, pln[5].GetNormal().z, 1e-12);
        // The row {1, 0, -1, 0} has length sqrt 2, so the unit normal has parts of sqrt 0.5; the
        // plane runs through the eye.
        EXPECT_NEAR(-sqrt(0.5), pln[0].GetNormal().x, 1e-12);
        EXPECT_NEAR(sqrt(0.5) * m.zSign, pln[0].GetNormal().z, 1e-12);
        EXPECT_NEAR(0.0, pln[0].GetOrigin().GetLength(), 1e-12);
    }

    // An all-zero matrix gives planes without a direction, so the call must report KXERR and not
    // divide by a zero length.
    const double zero[16] = {0};
    KxPlane pln[6];
    EXPECT_EQ(KXERR, KxCalcualteViewFrustumPlaneFromProjectionMatrix(pln, KxMatrix4x4(zero)));
    EXPECT_EQ(0.0, pln[0].GetNormal().GetLength());
}

}  // namespace
