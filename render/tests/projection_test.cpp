#include <gtest/gtest.h>

#include <math.h>

#include "geometry/kxprojectiontransformation.h"
#include "render/wzopengl.h"

namespace {

WzProjection Perspective(int width, int height, double halfFovTangent)
{
    WzProjection projection;
    projection.projectionMode = KxProjectionTransformation::PERSPECTIVE;
    projection.halfFovTangent = halfFovTangent;
    projection.nearZ = 2.0;
    projection.farZ = 500.0;
    projection.viewportWidth = width;
    projection.viewportHeight = height;
    return projection;
}

void ExpectMatrix(const KxMatrix4x4 &expected, const KxMatrix4x4 &actual)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(expected.GetArray()[i], actual.GetArray()[i]) << "element " << i;
    }
}

TEST(WzProjection, MatrixIsTheProjectionTransformationOfTheFields)
{
    const WzProjection projection = Perspective(640, 480, 0.5);
    EXPECT_EQ(KXFALSE, projection.isMatrixCached);
    KxProjectionTransformation reference;
    reference.SetAspectRatio(640.0 / 480.0);
    reference.SetFOVY(atan(0.5));
    reference.SetNearFar(2.0, 500.0);
    ExpectMatrix(reference.GetProjectionMatrix(), projection.GetMatrix());
    EXPECT_EQ(KXTRUE, projection.isMatrixCached);
    EXPECT_DOUBLE_EQ(1.0 / 0.5, projection.GetMatrix().v(2, 2));  // zoom 1 over the tangent
}

// A change shows only after UncacheMatrix: the cached matrix is returned until then.
TEST(WzProjection, CachedMatrixIsKeptUntilUncached)
{
    WzProjection projection = Perspective(100, 100, 1.0);
    const KxMatrix4x4 before = projection.GetMatrix();
    projection.halfFovTangent = 0.25;
    ExpectMatrix(before, projection.GetMatrix());
    projection.UncacheMatrix();
    EXPECT_EQ(KXFALSE, projection.isMatrixCached);
    EXPECT_DOUBLE_EQ(4.0, projection.GetMatrix().v(2, 2));
}

}  // namespace

// A shadow map's projection cut to a part of its square: the part's corners go to the clip
// square's, what lies beyond the part beyond it, the depth stays; the whole square gives
// the map's own projection. An orthographic square of 200 m by 200 m and 500 m deep in 256
// pixels from (16, 32); the part from pixel (80, 160) to (144, 224), a quarter of each side.
TEST(WzProjection, ACutShadowProjectionTakesThePartToTheClipSquare)
{
    KxProjectionTransformation prj;
    prj.SetProjectionMode(KxProjectionTransformation::ORTHOGONAL);
    prj.SetAspectRatio(1.0);
    prj.SetOrthogonalProjectionHeight(200.0);
    prj.SetNearFar(0.0, 500.0);
    const KxMatrix4x4 light = prj.GetProjectionMatrix();
    ExpectMatrix(light, WzCutShadowProjection(light, 16, 32, 256, KxGLDrawnArea::Rectangle(16, 32, 256, 256)));

    const KxMatrix4x4 cut = WzCutShadowProjection(light, 16, 32, 256, KxGLDrawnArea::Rectangle(80, 160, 64, 64));
    const struct {
        KxVec3 point, clip;  // light's eye coordinates (ahead along -z), the cut clip coordinates
    } cases[] = {
        {KxVec3(-50.0, 0.0, -100.0), KxVec3(-1.0, -1.0, 0.0)},
        {KxVec3(0.0, 50.0, -100.0), KxVec3(1.0, 1.0, 0.0)},
        {KxVec3(-25.0, 25.0, -100.0), KxVec3(0.0, 0.0, 0.0)},
        {KxVec3(100.0, -100.0, -100.0), KxVec3(5.0, -5.0, 0.0)},
    };
    for (const auto &c : cases) {
        KxVec3 whole, clip;
        light.Mul(whole, c.point, 1.0);
        cut.Mul(clip, c.point, 1.0);
        EXPECT_NEAR(c.clip.x, clip.x, 1e-12) << c.point.x << " " << c.point.y;
        EXPECT_NEAR(c.clip.y, clip.y, 1e-12) << c.point.x << " " << c.point.y;
        EXPECT_DOUBLE_EQ(whole.z, clip.z) << c.point.x << " " << c.point.y;
    }
}
