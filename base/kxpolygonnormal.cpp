#include "base/kxpolygonnormal.h"

#include <math.h>

#include "base/kxtolerance.h"

namespace {

// Indices of the first triple of largest area; 0, 1, 2 when all are degenerate.
void FindLargestTriangle(int &bi, int &bj, int &bk, long n, const KxVec3 p[])
{
    bi = 0;
    bj = 1;
    bk = 2;
    double best = 0.0;
    for (long i = 0; i < n && 3 < n; ++i) {  // three points are their only triple
        for (long j = i + 1; j < n; ++j) {
            const KxVec3 u = p[j] - p[i];
            for (long k = j + 1; k < n; ++k) {
                const double area2 = (u ^ (p[k] - p[i])).GetSquareLength();
                if (area2 > best) {
                    best = area2;
                    bi = (int)i;
                    bj = (int)j;
                    bk = (int)k;
                }
            }
        }
    }
}

}  // namespace

KXRESULT KxGetLargestTriangleFromPolygon3(const KxVec3 *tri[3], long n, const KxVec3 p[])
{
    if (n < 3) {
        return KXERR;
    }
    int i, j, k;
    FindLargestTriangle(i, j, k, n, p);
    tri[0] = &p[i];
    tri[1] = &p[j];
    tri[2] = &p[k];
    return KXOK;
}

KXRESULT KxGetLargestTriangleFromPolygon3(KxVec3 tri[3], long n, const KxVec3 p[])
{
    const KxVec3 *corner[3];
    if (KxGetLargestTriangleFromPolygon3(corner, n, p) != KXOK) {
        return KXERR;
    }
    tri[0] = *corner[0];
    tri[1] = *corner[1];
    tri[2] = *corner[2];
    return KXOK;
}

// The edges e0 = B - A, e1 = C - B, e2 = A - C are made unit length when longer than the
// tolerance; the pairs e2×e0, e0×e1, e1×e2 are tried in turn, each only when both its edges
// are long enough, and the first that normalises is the normal. The middle edge is made unit
// length only when the first pair gives none: each value is computed by the same operations
// either way, so the normal does not depend on it. The corners are read in place.
KXRESULT KxGetTriangleNormalVector(KxVec3 &normal, double edgeLen[3], const KxVec3 p[3])
{
    KxVec3 e[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
    bool longEnough[3], scale[3];
    for (int i = 0; i < 3; ++i) {  // GetLength and Normalize, one root for both
        const double sq = e[i].GetSquareLength(), len = sqrt(sq);
        edgeLen[i] = len;
        longEnough[i] = len > KxTolerance;
        scale[i] = longEnough[i] && sq > KxTolerance * KxTolerance;
    }
    for (int i = 0; i < 3; i += 2) {
        if (scale[i]) {
            e[i] /= edgeLen[i];
        }
    }
    if (longEnough[2] && longEnough[0]) {
        normal = e[2] ^ e[0];
        if (normal.Normalize() == KXOK) {
            return KXOK;
        }
    }
    if (scale[1]) {
        e[1] /= edgeLen[1];
    }
    const int pair[2][2] = {{0, 1}, {1, 2}};
    for (const auto &pr : pair) {
        if (longEnough[pr[0]] && longEnough[pr[1]]) {
            normal = e[pr[0]] ^ e[pr[1]];
            if (normal.Normalize() == KXOK) {
                return KXOK;
            }
        }
    }
    return KXERR;
}

KXRESULT KxGetAverageNormalVector(KxVec3 &normal, long n, const KxVec3 p[])
{
    double edgeLen[3];
    if (n == 3) {  // its own largest triangle
        return KxGetTriangleNormalVector(normal, edgeLen, p);
    }
    KxVec3 tri[3];
    if (KxGetLargestTriangleFromPolygon3(tri, n, p) != KXOK) {
        return KXERR;
    }
    return KxGetTriangleNormalVector(normal, edgeLen, tri);
}

// The reference form leaves the last cross product it tried when none normalises; a caller
// of this form tells "no normal" by the zero vector, so that product is not passed on.
KxVec3 KxGetAverageNormalVector(long n, const KxVec3 p[])
{
    KxVec3 normal;
    if (KxGetAverageNormalVector(normal, n, p) != KXOK) {
        return KxVec3();
    }
    return normal;
}
