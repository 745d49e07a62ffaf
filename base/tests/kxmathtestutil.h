/*
 * Compares vectors and attitudes within a tolerance, and switches two global axis settings for the
 * length of a scope. A failed comparison carries both values in its message. Attitude angles are
 * folded first, so that angles a full turn apart count as equal.
 */
#ifndef KX_BASE_TESTS_KXMATHTESTUTIL_H
#define KX_BASE_TESTS_KXMATHTESTUTIL_H

#include <gtest/gtest.h>

#include <math.h>

#include "base/kxatt3.h"
#include "base/kxvec3.h"

// Comparison helpers shared by the vector, attitude and matrix tests.

inline ::testing::AssertionResult VecNear(const KxVec3 &got, const KxVec3 &want, double eps)
{
    // A NaN component makes its comparison false, so it counts as a mismatch.
    if (fabs(got.x - want.x) <= eps && fabs(got.y - want.y) <= eps && fabs(got.z - want.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y << ", " << want.z
                                         << ")";
}

// Difference of two angles folded into (-pi, pi].
inline double AngleDifference(double a, double b)
{
    // fmod stays within one turn, so a single correction is enough: for 3 and -3 it gives 6, and 6
    // - 2 pi is about -0.283.
    double d = fmod(a - b, 2.0 * M_PI);
    if (d > M_PI) {
        d -= 2.0 * M_PI;
    } else if (d <= -M_PI) {
        d += 2.0 * M_PI;
    }
    return d;
}

inline ::testing::AssertionResult AttNear(const KxAtt3 &got, const KxAtt3 &want, double eps)
{
    if (fabs(AngleDifference(got.h(), want.h())) <= eps && fabs(AngleDifference(got.p(), want.p())) <= eps && fabs(AngleDifference(got.b(), want.b())) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.h() << ", " << got.p() << ", " << got.b() << "), want (" << want.h() << ", " << want.p() << ", "
                                         << want.b() << ")";
}

// Sets the axis model and compatibility level for one test and restores them afterwards.
class CoordSysScope {
public:
    CoordSysScope(int model, int level) : oldModel(KxCoordSysModel), oldLevel(KxAtt3::compatibilityLevel)
    {
        // The old values are already saved here, because members are initialised before the
        // constructor's body runs.
        KxCoordSysModel = model;
        KxAtt3::compatibilityLevel = level;
    }
    ~CoordSysScope()
    {
        KxCoordSysModel = oldModel;
        KxAtt3::compatibilityLevel = oldLevel;
    }

private:
    int oldModel, oldLevel;
};

#endif
