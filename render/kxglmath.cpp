/*
 * Builds, multiplies and inverts 4x4 matrices held column after column, and offers a few vector
 * and box helpers. The twelve named rotations reduce to two plane-rotation helpers, one that
 * builds a matrix and one that updates two columns in place; the reversed names just negate the
 * angle. Functions whose output may be their input copy the values they still need before writing.
 * The constants aside, nothing is kept between calls.
 */
#include "render/kxglmath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The plane rotation turning axis p toward axis q: p → c·p + s·q, q → −s·p + c·q.
void MakePlaneRotation(float m[16], int p, int q, double angle)
{
    KxGLMakeIdentityfv(m);
    const float c = (float)cos(angle), s = (float)sin(angle);
    m[4 * p + p] = c;
    m[4 * p + q] = s;
    m[4 * q + p] = -s;
    m[4 * q + q] = c;
}

// Column p becomes c·p + s·q and column q becomes −s·p + c·q.
void MultPlaneRotation(float m[16], int p, int q, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    float *colP = m + 4 * p, *colQ = m + 4 * q;
    for (int r = 0; r < 4; ++r) {
        // Both old values are saved first, because column q needs the a that the next line
        // overwrites.
        const float a = colP[r], b = colQ[r];
        colP[r] = c * a + s * b;
        colQ[r] = -s * a + c * b;
    }
}

// Lets the code below use row and column order on column-major storage: At(m, 0, 3) is m[12], the
// x translation.
float &At(float m[16], int row, int col)
{
    return m[4 * col + row];
}

void SwapRows(float m[16], int a, int b)
{
    for (int c = 0; c < 4; ++c) {
        const float t = At(m, a, c);
        At(m, a, c) = At(m, b, c);
        At(m, b, c) = t;
    }
}

// row target -= k · row source, in both matrices
void SubtractRow(float work[16], float inv[16], int target, int source, float k)
{
    // k is passed by value, so it stays fixed while this loop cancels the very element it was
    // computed from.
    for (int c = 0; c < 4; ++c) {
        At(work, target, c) -= k * At(work, source, c);
        At(inv, target, c) -= k * At(inv, source, c);
    }
}

// The limit is absolute, not relative to the matrix: a uniform scaling by 1e-06 is reported as
// singular.
const float pivotTolerance = 1e-05f;

}  // namespace

void KxGLMakeFromMatrix4x4fv(float m[16], const KxMatrix4x4 &a)
{
    const double *rows = a.GetArray();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Swapping the indices transposes: the source's element 3 (row 0, column 3) goes to
            // m[12].
            m[c * 4 + r] = (float)rows[r * 4 + c];
        }
    }
}

const float kxGLIdentityfv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kxGLBesideEveryViewfv[3] = {1e9f, 0.0f, -1.0f};

void KxGLMakeIdentityfv(float m[16])
{
    for (int i = 0; i < 16; ++i) {
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

void KxGLMakePerspectivefv(float m[16], double halfFovY, double aspect, double nearZ, double farZ)
{
    // The angle is half the vertical field of view, so pi/4 gives f = 1 and a 90 degree view. It
    // must not be 0, and aspect must not be 0 either.
    const float f = (float)(1.0 / tan(halfFovY));
    memset(m, 0, sizeof(float) * 16);
    At(m, 0, 0) = (float)(f / aspect);
    At(m, 1, 1) = f;
    // These two terms map depth to -1 at nearZ and 1 at farZ. With nearZ 1 and farZ 3 they are -2
    // and -3: z = -1 gives -1 with w = 1, and z = -3 gives 3 with w = 3.
    At(m, 2, 2) = (float)((nearZ + farZ) / (nearZ - farZ));
    At(m, 2, 3) = (float)(2.0 * nearZ * farZ / (nearZ - farZ));
    // Makes w = -z, so the later division by w shrinks what is farther away.
    At(m, 3, 2) = -1.0f;
}

void KxGLMakeFrustum(float m[16], float left, float right, float bottom, float top, float nearZ, float farZ)
{
    memset(m, 0, sizeof(float) * 16);
    At(m, 0, 0) = 2.0f * nearZ / (right - left);
    At(m, 1, 1) = 2.0f * nearZ / (top - bottom);
    // The third-column terms shift an off-centre window and vanish for a symmetric one. With left
    // -1, right 3 and nearZ 1, both x terms are 0.5, so the point x = 3, z = -1 gives 1.5 - 0.5 =
    // 1, the right edge.
    At(m, 0, 2) = (right + left) / (right - left);
    At(m, 1, 2) = (top + bottom) / (top - bottom);
    At(m, 2, 2) = -(farZ + nearZ) / (farZ - nearZ);
    At(m, 2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    At(m, 3, 2) = -1.0f;
}

void KxGLMakeOrthographicfv(float m[16], double left, double right, double bottom, double top, double nearZ, double farZ)
{
    // Here w stays 1, so size does not depend on depth. Each pair of limits must differ, as their
    // difference is a divisor. With left 0 and right 800, x = 400 gives 1 - 1 = 0, the centre.
    memset(m, 0, sizeof(float) * 16);
    At(m, 0, 0) = (float)(2.0 / (right - left));
    At(m, 1, 1) = (float)(2.0 / (top - bottom));
    At(m, 2, 2) = (float)(-2.0 / (farZ - nearZ));
    At(m, 0, 3) = (float)(-(right + left) / (right - left));
    At(m, 1, 3) = (float)(-(top + bottom) / (top - bottom));
    At(m, 2, 3) = (float)(-(farZ + nearZ) / (farZ - nearZ));
    At(m, 3, 3) = 1.0f;
}

void KxGLMakeScalingfv(float m[16], double sx, double sy, double sz)
{
    KxGLMakeIdentityfv(m);
    m[0] = (float)sx;
    m[5] = (float)sy;
    m[10] = (float)sz;
}

void KxGLMakeTranslationfv(float m[16], double x, double y, double z)
{
    KxGLMakeIdentityfv(m);
    m[12] = (float)x;
    m[13] = (float)y;
    m[14] = (float)z;
}

void KxGLMakeXYRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 0, 1, angle);
}

void KxGLMakeYXRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 0, 1, -angle);
}

void KxGLMakeXZRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 0, 2, angle);
}

void KxGLMakeZXRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 0, 2, -angle);
}

void KxGLMakeYZRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 1, 2, angle);
}

void KxGLMakeZYRotationfv(float m[16], double angle)
{
    MakePlaneRotation(m, 1, 2, -angle);
}

void KxGLMultMatrixTranslationfv(float m[16], float x, float y, float z)
{
    for (int r = 0; r < 4; ++r) {
        // The last column becomes m times (x, y, z, 1). Row 3 is included, so this also holds when
        // m contains a projection.
        m[12 + r] += x * m[r] + y * m[4 + r] + z * m[8 + r];
    }
}

void KxGLMultMatrixScalingfv(float m[16], float sx, float sy, float sz)
{
    for (int r = 0; r < 4; ++r) {
        m[r] *= sx;
        m[4 + r] *= sy;
        m[8 + r] *= sz;
    }
}

void KxGLMultMatrixRotationXYfv(float m[16], float angle)
{
    MultPlaneRotation(m, 0, 1, angle);
}

void KxGLMultMatrixRotationYXfv(float m[16], float angle)
{
    MultPlaneRotation(m, 0, 1, -angle);
}

void KxGLMultMatrixRotationXZfv(float m[16], float angle)
{
    MultPlaneRotation(m, 0, 2, angle);
}

void KxGLMultMatrixRotationZXfv(float m[16], float angle)
{
    MultPlaneRotation(m, 0, 2, -angle);
}

void KxGLMultMatrixRotationYZfv(float m[16], float angle)
{
    MultPlaneRotation(m, 1, 2, angle);
}

void KxGLMultMatrixRotationZYfv(float m[16], float angle)
{
    MultPlaneRotation(m, 1, 2, -angle);
}

void KxGLCopyMatrixfv(float dst[16], const float src[16])
{
    memmove(dst, src, sizeof(float) * 16);
}

void KxGLMultMatrixfv(float result[16], const float a[16], const float b[16])
{
    // Collected apart because each element of the product needs a whole row of a and a whole
    // column of b, which writing into an aliased result would destroy.
    float product[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[4 * k + r] * b[4 * c + k];
            }
            product[4 * c + r] = sum;
        }
    }
    memcpy(result, product, sizeof(product));
}

// Gauss-Jordan elimination with partial pivoting in single precision; a pivot below 1e-05
// fails. An in-place inversion is formed in a temporary and leaves src unchanged on failure.
int KxGLInvertMatrixfv(float result[16], const float src[16])
{
    float work[16], temporary[16];
    memcpy(work, src, sizeof(work));
    // With a separate result the elimination works in it directly, so after a failure it holds a
    // partly reduced matrix.
    float *inv = (result == src) ? temporary : result;
    KxGLMakeIdentityfv(inv);

    for (int k = 0; k < 3; ++k) {
        int pivotRow = k;
        for (int r = k + 1; r < 4; ++r) {
            // Taking the largest element in the column keeps the multipliers at magnitude 1 or
            // less, which limits rounding error.
            if (fabsf(At(work, r, k)) > fabsf(At(work, pivotRow, k))) {
                pivotRow = r;
            }
        }
        if (fabsf(At(work, pivotRow, k)) < pivotTolerance) {
            return 0;
        }
        if (pivotRow != k) {
            SwapRows(work, pivotRow, k);
            SwapRows(inv, pivotRow, k);
        }
        for (int r = k + 1; r < 4; ++r) {
            SubtractRow(work, inv, r, k, At(work, r, k) / At(work, k, k));
        }
    }
    // The last pivot has no rows below it to swap with or clear, so it is only tested.
    if (fabsf(At(work, 3, 3)) < pivotTolerance) {
        return 0;
    }
    // Clears above the diagonal from left to right. Row k is already zero left of column k, so
    // subtracting it leaves the columns cleared earlier, and the pivots, as they are.
    for (int k = 1; k < 4; ++k) {
        for (int r = 0; r < k; ++r) {
            SubtractRow(work, inv, r, k, At(work, r, k) / At(work, k, k));
        }
    }
    // Only the diagonal of work is left, so dividing each row of inv by its pivot completes the
    // inverse.
    for (int r = 0; r < 4; ++r) {
        const float d = At(work, r, r);
        for (int c = 0; c < 4; ++c) {
            At(inv, r, c) /= d;
        }
    }
    if (inv == temporary) {
        memcpy(result, temporary, sizeof(temporary));
    }
    return 1;
}

void KxGLMultMatrixVectorfv(float result[4], const float m[16], const float v[4])
{
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    for (int i = 0; i < 4; ++i) {
        result[i] = m[i] * x + m[i + 4] * y + m[i + 8] * z + m[i + 12] * w;
    }
}

void KxGLMultMatrixVectordv(double result[4], const double m[16], const double v[4])
{
    const double x = v[0], y = v[1], z = v[2], w = v[3];
    for (int i = 0; i < 4; ++i) {
        result[i] = m[i] * x + m[i + 4] * y + m[i + 8] * z + m[i + 12] * w;
    }
}

void KxGLInvertZfv(float m[16])
{
    m[2] = -m[2];
    m[6] = -m[6];
    m[10] = -m[10];
    m[14] = -m[14];
}

void KxGLInvertZdv(double m[16])
{
    m[2] = -m[2];
    m[6] = -m[6];
    m[10] = -m[10];
    m[14] = -m[14];
}

void KxGLGetArbitraryPerpendicularVectorfv(float result[3], const float v[3])
{
    const float x = v[0], y = v[1], z = v[2];
    // Uses z with the larger of x and y, so the length is zero only for a zero vector. For (3, 1,
    // 4) it is 5 and the result is (-0.8, 0, 0.6), whose dot product with v is -2.4 + 2.4 = 0.
    if (fabsf(x) > fabsf(y)) {
        const float l = sqrtf(z * z + x * x);
        result[0] = -z / l;
        result[1] = 0.0f;
        result[2] = x / l;
    } else {
        const float l = sqrtf(z * z + y * y);
        result[0] = 0.0f;
        result[1] = -z / l;
        result[2] = y / l;
    }
}

void KxGLCrossProductfv(float result[3], const float a[3], const float b[3])
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    result[0] = x;
    result[1] = y;
    result[2] = z;
}

int KxGLBoxOfPositionsfv(float boxMin[3], float boxMax[3], const float *vtx, long nVtx)
{
    // On this return the box is left unwritten, so callers must test the result before using it.
    if (vtx == nullptr || nVtx <= 0) {
        return 0;
    }
    for (int a = 0; a < 3; ++a) {
        boxMin[a] = boxMax[a] = vtx[a];
    }
    for (long i = 1; i < nVtx; ++i) {
        const float *v = vtx + 3 * i;
        for (int a = 0; a < 3; ++a) {
            boxMin[a] = std::min(boxMin[a], v[a]);
            boxMax[a] = std::max(boxMax[a], v[a]);
        }
    }
    return 1;
}

int KxGLIsBoxInClipVolumefv(const float m[16], const float boxMin[3], const float boxMax[3])
{
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose minimum or maximum per axis: corner 5 takes the maximum x,
        // minimum y and maximum z.
        const float v[4] = {(corner & 1) != 0 ? boxMax[0] : boxMin[0], (corner & 2) != 0 ? boxMax[1] : boxMin[1], (corner & 4) != 0 ? boxMax[2] : boxMin[2],
                            1.0f};
        float c[4];
        KxGLMultMatrixVectorfv(c, m, v);
        const float w = c[3];
        // Written as a negated conjunction so that a NaN coordinate, which fails every comparison,
        // counts as outside. Testing corners is enough because the clip volume is convex.
        if (!(0.0f < w && -w <= c[0] && c[0] <= w && -w <= c[1] && c[1] <= w && -w <= c[2] && c[2] <= w)) {
            return 0;
        }
    }
    return 1;
}
