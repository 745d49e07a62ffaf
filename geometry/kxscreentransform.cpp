#include "geometry/kxscreentransform.h"

#include <math.h>

#include "base/kxlinearsolver.h"
#include "base/kxtolerance.h"

// (x, y, z, w) of mat times (pos, 1), divided by w when |w| exceeds the tolerance.
static KxVec3 ProjectPoint(const KxMatrix4x4 &mat, const KxVec3 &pos)
{
    KxVec3 out;
    mat.Mul(out, pos, 1.0);
    return out;
}

void KxTransform3DCoordToScreenCoord(KxVec3 &scrn, const KxVec3 &pos, const int viewport[4], const KxMatrix4x4 &mat)
{
    const KxVec3 ndc = ProjectPoint(mat, pos);
    KxViewportTransformation(scrn, ndc, viewport);
    scrn.z = ndc.z;
}

// Solves mat·r = n for the normalised point n of the pixel. A matrix of tiny entries fails
// the absolute pivot test of the solver, so a failed solve is retried with matrix and
// right-hand side scaled by the inverse of the largest entry of the 3×3 part. pos is left
// unchanged on KXERR.
KXRESULT KxTransformScreenCoordTo3DCoord(KxVec3 &pos, const KxVec3 &scrn, const int viewport[4], const KxMatrix4x4 &mat)
{
    KxVec3 ndc = scrn;
    if (KxInverseViewportTransformation(ndc, scrn, viewport) != KXOK) {
        return KXERR;
    }
    double n[4] = {ndc.x, ndc.y, scrn.z, 1.0};
    double r[4];
    if (KxMulInverse4x4(r, mat.GetArray(), n) != KXOK) {
        const double *a = mat.GetArray();
        double m = 0.0;
        for (int row = 0; row < 3; row++) {
            for (int col = 0; col < 3; col++) {
                m = fmax(m, fabs(a[row * 4 + col]));
            }
        }
        const double f = (m == 0.0 ? 10000.0 : 1.0 / m);
        double scaled[16];
        for (int i = 0; i < 16; i++) {
            scaled[i] = a[i] * f;
        }
        for (int i = 0; i < 4; i++) {
            n[i] *= f;
        }
        if (KxMulInverse4x4(r, scaled, n) != KXOK) {
            return KXERR;
        }
    }
    if (fabs(r[3]) > KxTolerance) {
        pos.Set(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
    } else {
        pos.Set(r[0], r[1], r[2]);
    }
    return KXOK;
}

void KxViewportTransformation(KxVec3 &scrn, const KxVec3 &ndc, const int viewport[4])
{
    scrn.x = viewport[0] + viewport[2] * (ndc.x + 1.0) / 2.0;
    scrn.y = viewport[1] + viewport[3] * (ndc.y + 1.0) / 2.0;
}

KXRESULT KxInverseViewportTransformation(KxVec3 &ndc, const KxVec3 &scrn, const int viewport[4])
{
    if (viewport[2] == 0 || viewport[3] == 0) {
        return KXERR;
    }
    ndc.x = (scrn.x - viewport[0]) * 2.0 / (double)viewport[2] - 1.0;
    ndc.y = (scrn.y - viewport[1]) * 2.0 / (double)viewport[3] - 1.0;
    return KXOK;
}
