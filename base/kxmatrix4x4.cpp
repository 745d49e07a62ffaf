#include "base/kxmatrix4x4.h"

#include "base/kxlinearsolver.h"
#include "base/kxmatrix.h"
#include "base/kxprintf.h"

// A 3×3 source fills the upper-left part with (0, 0, 0, 1) as row and column 4; a 4×4 is
// copied whole; any other size is warned about and only the part that fits is copied.
KxMatrix4x4 &KxMatrix4x4::operator=(const KxMatrix &mat)
{
    const int rows = mat.GetNumRow(), columns = mat.GetNumColumn();
    if (rows == 3 && columns == 3) {
        LoadIdentity();
    } else if (rows != 4 || columns != 4) {
        KxStreamOut(KXSTDOUT, "KxMatrix4x4::operator=(const KxMatrix &mat)\n");
        KxStreamOut(KXSTDOUT, "  Warning:\n");
        KxStreamOut(KXSTDOUT, "  Right hand side of the substitution is not 3x3 nor 4x4 matrix.\n");
    }
    for (int r = 1; r <= rows && r <= 4; ++r) {
        for (int c = 1; c <= columns && c <= 4; ++c) {
            m[(r - 1) * 4 + (c - 1)] = mat.v(r, c);
        }
    }
    return *this;
}

// With w near zero the point is a direction: only the upper-left 3×3 part is inverted.
// Otherwise the whole system is solved and divided by its fourth component; a fourth
// component within the tolerance of zero (a point at infinity) is reported as KXERR.
KXRESULT KxMatrix4x4::MulInverse(KxVec3 &out, const KxVec3 &v, double w) const
{
    if (fabs(w) < KxTolerance) {
        const double a[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        double x[3] = {v.x, v.y, v.z};
        if (KxMulInverse3x3(x, a, x) != KXOK) {
            return KXERR;
        }
        out.Set(x[0], x[1], x[2]);
        return KXOK;
    }
    double x[4] = {v.x, v.y, v.z, w};
    if (KxMulInverse4x4(x, m, x) != KXOK || !(fabs(x[3]) > KxTolerance)) {
        return KXERR;
    }
    out.Set(x[0] / x[3], x[1] / x[3], x[2] / x[3]);
    return KXOK;
}

KXRESULT KxMatrix4x4::MakeToXY(const KxVec3 &origin, const KxVec3 &normal)
{
    KxAtt3 att;
    att.SetForwardVector(normal);
    LoadIdentity();
    Rotate(att);
    Transpose();
    Translate(-origin.x, -origin.y, -origin.z);
    return KXOK;
}

KxMatrix4x4 &KxMulMatrix(KxMatrix4x4 &out, const KxMatrix4x4 &a, const KxMatrix4x4 &b)
{
    out = a * b;
    return out;
}
