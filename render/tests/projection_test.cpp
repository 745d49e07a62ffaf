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
