/*
 * Checks the matrix, projection, inversion, clip volume and vector functions, then the float
 * picture functions, against values worked out by hand or a second way to the same result. A
 * matrix is 16 numbers, column after column, so a translation lies at 12, 13 and 14, and it
 * multiplies a vector standing on its right. The builders are checked on the images of points, and
 * the in-place multiplications then against products with the builders' matrices. Several calls
 * pass the output as an operand as well, which has to give the same result as separate arrays.
 */
#include "render/kxglmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/kxglbitmap.h"

namespace {

// A tolerance of 0.0f asks for equal values; 0 and -0 still count as equal.
void ExpectMatrixNear(const float *expected, const float *actual, float tolerance)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
    }
}

// A general affine matrix: rotations, a scaling and a translation.
void MakeSample(float m[16])
{
    // A builder comes first because it sets all of m, which may arrive uninitialised. The later
    // calls multiply from the right, so a point is scaled first and translated last.
    KxGLMakeTranslationfv(m, 3, -2, 5);
    KxGLMultMatrixRotationXYfv(m, 0.4f);
    KxGLMultMatrixRotationYZfv(m, -1.1f);
    KxGLMultMatrixScalingfv(m, 2, 0.5f, 3);
}

// A matrix kept row after row comes out column after column: element (r, c) at 4c + r.
TEST(KxGLMath, MatrixFromRowsTakesTheColumnLayout)
{
    KxMatrix4x4 rows;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            // Each value names its place: row 2, column 3 holds 23, and is expected at m[2 * 4 +
            // 1] = m[9].
            rows.Set(r, c, 10.0 * r + c);
        }
    }
    float m[16];
    KxGLMakeFromMatrix4x4fv(m, rows);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ((float)(10 * (r + 1) + c + 1), m[c * 4 + r]) << "row " << r << ", column " << c;
        }
    }
}

// Two points are needed because a rotation leaves one axis alone: YZ keeps x, and only the image
// of z, which goes to -y, tells its direction. Swapping the letters reverses the turn.
TEST(KxGLMath, PlaneRotationsTurnTheFirstAxisTowardTheSecond)
{
    typedef void (*Builder)(float *, double);
    struct Case {
        const char *name;
        Builder make;
        float x[4];  // image of (1, 0, 0, 1)
        float z[4];  // image of (0, 0, 1, 1)
    } cases[] = {
        {"XY", KxGLMakeXYRotationfv, {0, 1, 0, 1}, {0, 0, 1, 1}},  {"YX", KxGLMakeYXRotationfv, {0, -1, 0, 1}, {0, 0, 1, 1}},
        {"XZ", KxGLMakeXZRotationfv, {0, 0, 1, 1}, {-1, 0, 0, 1}}, {"ZX", KxGLMakeZXRotationfv, {0, 0, -1, 1}, {1, 0, 0, 1}},
        {"YZ", KxGLMakeYZRotationfv, {1, 0, 0, 1}, {0, -1, 0, 1}}, {"ZY", KxGLMakeZYRotationfv, {1, 0, 0, 1}, {0, 1, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        float m[16], out[4];
        // In floating point the cosine of M_PI / 2 is not exactly 0, hence the tolerance below.
        c.make(m, M_PI / 2);
        const float x[4] = {1, 0, 0, 1}, z[4] = {0, 0, 1, 1};
        KxGLMultMatrixVectorfv(out, m, x);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(c.x[i], out[i], 1e-6);
        }
        KxGLMultMatrixVectorfv(out, m, z);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(c.z[i], out[i], 1e-6);
        }
    }
}

// Each in-place multiplication equals the product with the matching builder's matrix.
TEST(KxGLMath, MultiplyInPlaceEqualsTheProductWithTheBuiltMatrix)
{
    // The in-place functions take a float angle and the builders a double, so they need two
    // pointer types.
    typedef void (*InPlace)(float *, float);
    typedef void (*Builder)(float *, double);
    const struct {
        InPlace inPlace;
        Builder make;
    } rotations[] = {
        {KxGLMultMatrixRotationXYfv, KxGLMakeXYRotationfv}, {KxGLMultMatrixRotationYXfv, KxGLMakeYXRotationfv},
        {KxGLMultMatrixRotationXZfv, KxGLMakeXZRotationfv}, {KxGLMultMatrixRotationZXfv, KxGLMakeZXRotationfv},
        {KxGLMultMatrixRotationYZfv, KxGLMakeYZRotationfv}, {KxGLMultMatrixRotationZYfv, KxGLMakeZYRotationfv},
    };
    float sample[16], x[16], expected[16], actual[16];
    MakeSample(sample);
    for (const auto &r : rotations) {
        r.make(x, 0.7);
        KxGLMultMatrixfv(expected, sample, x);
        // Each rotation starts from a fresh copy of the sample, so rounding does not add up from
        // one case to the next.
        KxGLCopyMatrixfv(actual, sample);
        r.inPlace(actual, 0.7f);
        ExpectMatrixNear(expected, actual, 1e-5f);
    }
    KxGLMakeTranslationfv(x, 1, 2, 3);
    KxGLMultMatrixfv(expected, sample, x);
    KxGLCopyMatrixfv(actual, sample);
    KxGLMultMatrixTranslationfv(actual, 1, 2, 3);
    ExpectMatrixNear(expected, actual, 1e-5f);

    // Uses x while it still holds the translation by (1, 2, 3), so this has to stay before x is
    // refilled with the scaling. On the identity the result must equal the builder's matrix
    // exactly.
    KxGLMakeIdentityfv(actual);
    KxGLMultMatrixTranslationfv(actual, 1, 2, 3);
    ExpectMatrixNear(x, actual, 0.0f);

    KxGLMakeScalingfv(x, 2, -1, 0.5);
    KxGLMultMatrixfv(expected, sample, x);
    KxGLCopyMatrixfv(actual, sample);
    KxGLMultMatrixScalingfv(actual, 2, -1, 0.5f);
    ExpectMatrixNear(expected, actual, 1e-5f);
}

// A product written straight into its output would read elements it had already replaced. The
// arithmetic is the same in all three calls, so no tolerance is allowed.
TEST(KxGLMath, ProductMayOverwriteAnOperand)
{
    float a[16], b[16], separate[16], intoA[16], intoB[16];
    MakeSample(a);
    KxGLMakePerspectivefv(b, 0.5, 1.5, 1, 100);
    KxGLMultMatrixfv(separate, a, b);
    KxGLCopyMatrixfv(intoA, a);
    KxGLMultMatrixfv(intoA, intoA, b);
    KxGLCopyMatrixfv(intoB, b);
    KxGLMultMatrixfv(intoB, a, intoB);
    ExpectMatrixNear(separate, intoA, 0.0f);
    ExpectMatrixNear(separate, intoB, 0.0f);
}

TEST(KxGLMath, InverseTimesMatrixIsTheIdentity)
{
    float m[16], inv[16], product[16], identity[16];
    KxGLMakeIdentityfv(identity);
    MakeSample(m);
    // The result is 1 for success and 0 for a refusal. ASSERT stops the test here, since inv is
    // not initialised and would be worthless after a refusal.
    ASSERT_EQ(1, KxGLInvertMatrixfv(inv, m));
    KxGLMultMatrixfv(product, m, inv);
    ExpectMatrixNear(identity, product, 1e-5f);

    float inPlace[16];
    KxGLCopyMatrixfv(inPlace, m);
    ASSERT_EQ(1, KxGLInvertMatrixfv(inPlace, inPlace));
    ExpectMatrixNear(inv, inPlace, 0.0f);

    // A zero at (0, 0) over a non-zero at (1, 0) needs a row swap.
    const float swap[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The matrix exchanges x and y, so it is its own inverse.
    ASSERT_EQ(1, KxGLInvertMatrixfv(inv, swap));
    KxGLMultMatrixfv(product, swap, inv);
    ExpectMatrixNear(identity, product, 1e-6f);

    float perspective[16];
    // The last diagonal element of a perspective matrix is 0, so its last pivot arises only from
    // eliminating the earlier columns.
    KxGLMakePerspectivefv(perspective, 0.6, 4.0 / 3.0, 0.5, 1000);
    ASSERT_EQ(1, KxGLInvertMatrixfv(inv, perspective));
    KxGLMultMatrixfv(product, perspective, inv);
    ExpectMatrixNear(identity, product, 1e-4f);
}

TEST(KxGLMath, SingularMatricesAreRefused)
{
    // The three matrices fail at different steps: no pivot at all in the first column, a pivot too
    // small at the first step, and one too small at the last. A pivot of 1e-06 is refused although
    // such a matrix has an inverse on paper, so very small scalings cannot be inverted here.
    const float zeroColumn[16] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float tinyPivot[16] = {1e-06f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float tinyLast[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e-06f};
    for (const float *m : {zeroColumn, tinyPivot, tinyLast}) {
        float inv[16];
        EXPECT_EQ(0, KxGLInvertMatrixfv(inv, m));
        float inPlace[16];
        memcpy(inPlace, m, sizeof(inPlace));
        // With tinyLast the refusal comes only at the last pivot, so nothing may reach the output
        // before every pivot has passed.
        EXPECT_EQ(0, KxGLInvertMatrixfv(inPlace, inPlace));
        EXPECT_EQ(0, memcmp(inPlace, m, sizeof(inPlace)));  // unchanged on failure
    }
}

TEST(KxGLMath, ProjectionsMapTheirVolumeToTheUnitCube)
{
    // Perspective with a half angle of 45°, aspect 2, near 1, far 3: the near plane's top
    // right corner (2, 1, −1) goes to (1, 1, −1), the far plane's centre to depth 1.
    float m[16], out[4];
    KxGLMakePerspectivefv(m, M_PI / 4, 2, 1, 3);
    // With tan 45° = 1: m[0] = 1 / 2, m[5] = 1, m[10] = -(3 + 1) / (3 - 1) = -2 and m[14] = -2 * 3
    // * 1 / (3 - 1) = -3.
    EXPECT_NEAR(0.5f, m[0], 1e-6);
    EXPECT_NEAR(1.0f, m[5], 1e-6);
    EXPECT_NEAR(-2.0f, m[10], 1e-6);
    EXPECT_NEAR(-3.0f, m[14], 1e-6);
    EXPECT_EQ(-1.0f, m[11]);
    const float nearCorner[4] = {2, 1, -1, 1};
    KxGLMultMatrixVectorfv(out, m, nearCorner);
    // m[11] = -1 makes w equal to -z, here 1, and the depth is (-2 * -1 - 3) / 1 = -1. For the far
    // centre below, w is 3 and the depth (6 - 3) / 3 = 1.
    EXPECT_NEAR(1.0f, out[0] / out[3], 1e-6);
    EXPECT_NEAR(1.0f, out[1] / out[3], 1e-6);
    EXPECT_NEAR(-1.0f, out[2] / out[3], 1e-6);
    const float farCentre[4] = {0, 0, -3, 1};
    KxGLMultMatrixVectorfv(out, m, farCentre);
    EXPECT_NEAR(1.0f, out[2] / out[3], 1e-6);

    // The frustum of the same volume is the same matrix.
    float frustum[16];
    // At near 1 the half height is tan 45° = 1, and aspect 2 makes the half width 2.
    KxGLMakeFrustum(frustum, -2, 2, -1, 1, 1, 3);
    ExpectMatrixNear(m, frustum, 1e-6f);

    float ortho[16];
    KxGLMakeOrthographicfv(ortho, 0, 640, 0, 480, -1, 1);
    const float corner[4] = {640, 480, 0.5f, 1};
    KxGLMultMatrixVectorfv(out, ortho, corner);
    // An orthographic projection leaves w at 1, so nothing is divided. Depth changes sign: 0.5
    // between -1 and 1 becomes -0.5.
    EXPECT_NEAR(1.0f, out[0], 1e-6);
    EXPECT_NEAR(1.0f, out[1], 1e-6);
    EXPECT_NEAR(-0.5f, out[2], 1e-6);
    EXPECT_EQ(1.0f, out[3]);
}

// A box is in the clip volume when all its corners are, each within -w to w on every axis
// in front of the eye; the test's perspective sees from z -1 to -3 with x within -2 to 2
// at the near plane.
TEST(KxGLMath, BoxInClipVolumeHasEveryCornerInside)
{
    float perspective[16], moved[16];
    KxGLMakePerspectivefv(perspective, M_PI / 4, 2, 1, 3);
    KxGLCopyMatrixfv(moved, perspective);
    KxGLMultMatrixTranslationfv(moved, 0, 0, -2);  // the box's origin at the volume's middle depth
    // The limits themselves count as inside, as the box touching both planes shows. One corner
    // outside is enough for 0: over the top, y 1.5 is within the limit of 1.6 at z -1.6 but beyond
    // the 1.4 at z -1.4. Behind the eye w is negative, so no value lies between -w and w.
    const struct {
        const char *what;
        const float *m;
        float boxMin[3], boxMax[3];
        int inside;
    } cases[] = {
        {"wholly inside", perspective, {-0.5f, -0.5f, -2.5f}, {0.5f, 0.5f, -1.5f}, 1},
        {"touching the near and far planes", perspective, {0, 0, -3}, {0, 0, -1}, 1},
        {"through the near plane", perspective, {-0.5f, -0.5f, -1.5f}, {0.5f, 0.5f, -0.5f}, 0},
        {"beyond the far plane", perspective, {-0.5f, -0.5f, -4.0f}, {0.5f, 0.5f, -3.5f}, 0},
        {"over the right side", perspective, {2.5f, -0.1f, -1.6f}, {3.5f, 0.1f, -1.4f}, 0},
        {"over the top", perspective, {-0.1f, 0.5f, -1.6f}, {0.1f, 1.5f, -1.4f}, 0},
        {"behind the eye", perspective, {-0.5f, -0.5f, 1.0f}, {0.5f, 0.5f, 2.0f}, 0},
        {"placed inside by the model-view", moved, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
        {"placed through the far plane by it", moved, {-0.5f, -0.5f, -1.5f}, {0.5f, 0.5f, -0.5f}, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.inside, KxGLIsBoxInClipVolumefv(c.m, c.boxMin, c.boxMax)) << c.what;
    }
}

TEST(KxGLMath, VectorsAndZInversion)
{
    // The result has length 1 whatever the input's length: (3, 1, 4) leaves out y and turns (3, 4)
    // into (-4, 3) / 5. For (0, 2, 0) that form would give a zero vector, so x has to be left out
    // instead.
    struct Case {
        float v[3], expected[3];
    } cases[] = {
        {{0, 0, 1}, {0, -1, 0}},
        {{1, 1, 0}, {0, 0, 1}},  // a tie takes the second form
        {{3, 1, 4}, {-0.8f, 0, 0.6f}},
        {{0, 2, 0}, {0, 0, 1}},
    };
    for (const Case &c : cases) {
        float p[3];
        KxGLGetArbitraryPerpendicularVectorfv(p, c.v);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.expected[i], p[i], 1e-6);
        }
        EXPECT_NEAR(0.0f, p[0] * c.v[0] + p[1] * c.v[1] + p[2] * c.v[2], 1e-6);
    }

    float a[3] = {1, 0, 0};
    const float b[3] = {0, 1, 0};
    KxGLCrossProductfv(a, a, b);  // into its own operand
    EXPECT_EQ(0.0f, a[0]);
    EXPECT_EQ(0.0f, a[1]);
    EXPECT_EQ(1.0f, a[2]);

    double v[4] = {1, 2, 3, 1};
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    // The output is also the input: (1, 2, 3) moved by (10, 20, 30) becomes (11, 22, 33).
    KxGLMultMatrixVectordv(v, m, v);
    EXPECT_EQ(11.0, v[0]);
    EXPECT_EQ(33.0, v[2]);
    // Negates the z row, m[10] and m[14] among it, so the same point gets z = -3 - 30 = -33 while
    // y stays 22.
    KxGLInvertZdv(m);
    // A fresh point, because v now holds the previous result.
    const double p[4] = {1, 2, 3, 1};
    KxGLMultMatrixVectordv(v, m, p);
    EXPECT_EQ(-33.0, v[2]);
    EXPECT_EQ(22.0, v[1]);

    float mf[16];
    KxGLMakeTranslationfv(mf, 0, 0, 5);
    KxGLInvertZfv(mf);
    EXPECT_EQ(-5.0f, mf[14]);
    EXPECT_EQ(-1.0f, mf[10]);
}

TEST(KxGLBitmap, CopiesAndConversion)
{
    const unsigned char bytes[8] = {0, 255, 128, 51, 1, 2, 3, 4};
    float floats[8];
    KxGLCopyUCharBitmapToGLFloatBitmap(2, 1, floats, bytes);
    EXPECT_EQ(0.0f, floats[0]);
    EXPECT_EQ(1.0f, floats[1]);
    EXPECT_EQ(128.0f / 255.0f, floats[2]);
    EXPECT_EQ(0.2f, floats[3]);

    float copy[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    KxGLCopyBitmap(2, 1, copy, floats);
    EXPECT_EQ(0, memcmp(copy, floats, sizeof(copy)));
    float untouched[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    KxGLCopyBitmap(0, 1, untouched, floats);
    // Both sizes are negative but their product is 2, so testing the product alone would let two
    // pixels be copied.
    KxGLCopyBitmap(-2, -1, untouched, floats);
    EXPECT_EQ(9.0f, untouched[0]);
}

// A 4 by 4 sphere lit by one white light towards the viewer, ambient 0.1.
TEST(KxGLBitmap, SphereMapLightsTheImageOfASphere)
{
    float bitmap[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        bitmap[4 * i] = 0.5f;
        bitmap[4 * i + 1] = 0.5f;
        bitmap[4 * i + 2] = 0.5f;
        bitmap[4 * i + 3] = 0.7f;
    }
    const float ambient[3] = {0.1f, 0.1f, 0.1f};
    const float enabled[2] = {1.0f, 0.5f};  // the second light is skipped: not above 0.5
    // Directions take four floats per light, colours and specular colours three.
    const float dir[8] = {0, 0, 1, 0, 1, 0, 0, 0};
    const float color[6] = {0.25f, 0.5f, 1, 1, 1, 1};
    const float specular[6] = {0, 0, 0, 1, 1, 1};
    KxGLApplySphereMap(4, 4, bitmap, ambient, 2, enabled, dir, color, 1, specular, 10);

    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(0.0f, bitmap[c]);  // (0, 0): u = v = −1, outside
    }
    // u is 2x / 4 - 1, so column 2 is the middle. Ambient is multiplied by the pixel, 0.1 * 0.5 =
    // 0.05, and the light's colour is added whole; blue would reach 1.05.
    const float *centre = bitmap + 4 * (2 * 4 + 2);  // u = v = 0, N = (0, 0, 1)
    EXPECT_FLOAT_EQ(0.05f + 0.25f, centre[0]);
    EXPECT_FLOAT_EQ(0.05f + 0.5f, centre[1]);
    EXPECT_FLOAT_EQ(1.0f, centre[2]);  // limited to 1
    EXPECT_FLOAT_EQ(0.7f, centre[3]);  // alpha kept
    // (1, 2): u = −0.5, v = 0, N·L = √0.75; diffuse only, the light's colour not multiplied by the pixel's.
    const float *side = bitmap + 4 * (2 * 4 + 1);
    // N is (-0.5, 0, √0.75), so red is about 0.05 + 0.25 * 0.866 = 0.267.
    EXPECT_FLOAT_EQ(0.05f + 0.25f * sqrtf(0.75f), side[0]);
}

}  // namespace
