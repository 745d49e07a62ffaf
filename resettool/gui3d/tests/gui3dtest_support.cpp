/*
 * Gives the drawing environment one fixed camera and compares vectors and angles with a tolerance,
 * printing both sides when they differ.
 */
#include "resettool/gui3d/tests/gui3dtest_support.h"

#include <cmath>

void PrepareToolCamera(WzGui3DDrawingEnvironment &env)
{
    env.SetWindowSize(640, 480);
    env.SetViewportByTwoCorner(0, 0, 640, 480);
    env.SetTargetBoundingBox(KxVec3(-5.0, -5.0, -5.0), KxVec3(5.0, 5.0, 5.0));
    env.SetViewDistance(7.5);
}

testing::AssertionResult SameVec(const KxVec3 &expected, const KxVec3 &actual, double tolerance)
{
    // The tolerance bounds the length of the difference, not each coordinate.
    if ((expected - actual).GetLength() <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got (" << actual.x << ", " << actual.y
                                       << ", " << actual.z << ")";
}

testing::AssertionResult SameAtt(const KxAtt3 &expected, const KxAtt3 &actual)
{
    // The angles are compared one by one as plain numbers, so values a full turn apart count as
    // different.
    if (std::fabs(expected.h() - actual.h()) <= 1e-12 && std::fabs(expected.p() - actual.p()) <= 1e-12 && std::fabs(expected.b() - actual.b()) <= 1e-12) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected (" << expected.h() << ", " << expected.p() << ", " << expected.b() << "), got (" << actual.h() << ", "
                                       << actual.p() << ", " << actual.b() << ")";
}
