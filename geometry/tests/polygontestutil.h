#ifndef KX_GEOMETRY_TESTS_POLYGONTESTUTIL_H
#define KX_GEOMETRY_TESTS_POLYGONTESTUTIL_H

#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Comparison helpers and small polygons shared by the geometry tests.

inline ::testing::AssertionResult Near2(const KxVec2 &got, const KxVec2 &want, double eps = 1e-9)
{
    if (fabs(got.x - want.x) <= eps && fabs(got.y - want.y) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
}

inline ::testing::AssertionResult Near3(const KxVec3 &got, const KxVec3 &want, double eps = 1e-9)
{
    if (fabs(got.x - want.x) <= eps && fabs(got.y - want.y) <= eps && fabs(got.z - want.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y << ", " << want.z
                                         << ")";
}

// The plane points lifted to z (or turned into space by a caller afterwards).
inline std::vector<KxVec3> Lift(const std::vector<KxVec2> &p, double z = 0.0)
{
    std::vector<KxVec3> q;
    for (const KxVec2 &v : p) {
        q.push_back(KxVec3(v.x, v.y, z));
    }
    return q;
}

// Counter-clockwise outlines used by several tests.
inline std::vector<KxVec2> UnitSquare()
{
    return {KxVec2(0, 0), KxVec2(1, 0), KxVec2(1, 1), KxVec2(0, 1)};
}

inline std::vector<KxVec2> LShape()
{
    return {KxVec2(0, 0), KxVec2(2, 0), KxVec2(2, 1), KxVec2(1, 1), KxVec2(1, 2), KxVec2(0, 2)};
}

inline std::vector<KxVec2> UShape()
{
    return {KxVec2(0, 0), KxVec2(3, 0), KxVec2(3, 3), KxVec2(2, 3), KxVec2(2, 1), KxVec2(1, 1), KxVec2(1, 3), KxVec2(0, 3)};
}

// Each coordinate within tol, one expectation per coordinate.
inline void ExpectNear(const KxVec3 &expected, const KxVec3 &actual, double tol = 1e-9)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// The outline in the opposite order.
inline std::vector<KxVec2> Reversed(std::vector<KxVec2> p)
{
    return std::vector<KxVec2>(p.rbegin(), p.rend());
}

#endif
