#include "base/kxlinearsolver.h"

#include <math.h>
#include <string.h>

#include "base/kxmatrixtemplate.h"
#include "base/kxtolerance.h"

namespace {

// Below the tolerance, infinite or not a number.
bool UnusablePivot(double pivot)
{
    return !(fabs(pivot) >= KxTolerance && isfinite(pivot));
}

// Eliminates a (N×N, work copy) and the K columns of x (N×K) together: forward elimination
// with partial pivoting (a lower row is taken only when strictly larger), then back
// elimination and the division by the diagonal. x then holds a⁻¹ times its start value.
// An entry that is not finite, in a or x before or in x after, gives KXERR: an infinite
// pivot would pass the pivot test and leave not-a-number entries.
template <int N, int K>
KXRESULT Eliminate(double a[N * N], double x[N * K])
{
    if (!KxAllFinite(a, N * N) || !KxAllFinite(x, N * K)) {
        return KXERR;
    }
    for (int j = 0; j < N; ++j) {
        int pivotRow = j;
        for (int r = j + 1; r < N; ++r) {
            if (fabs(a[r * N + j]) > fabs(a[pivotRow * N + j])) {
                pivotRow = r;
            }
        }
        if (UnusablePivot(a[pivotRow * N + j])) {
            return KXERR;
        }
        if (pivotRow != j) {
            for (int c = 0; c < N; ++c) {
                const double t = a[j * N + c];
                a[j * N + c] = a[pivotRow * N + c];
                a[pivotRow * N + c] = t;
            }
            for (int c = 0; c < K; ++c) {
                const double t = x[j * K + c];
                x[j * K + c] = x[pivotRow * K + c];
                x[pivotRow * K + c] = t;
            }
        }
        for (int r = j + 1; r < N; ++r) {
            const double f = a[r * N + j] / a[j * N + j];
            for (int c = j; c < N; ++c) {
                a[r * N + c] -= f * a[j * N + c];
            }
            for (int c = 0; c < K; ++c) {
                x[r * K + c] -= f * x[j * K + c];
            }
        }
    }
    for (int j = 1; j < N; ++j) {
        for (int r = 0; r < j; ++r) {
            const double f = a[r * N + j] / a[j * N + j];
            for (int c = j; c < N; ++c) {
                a[r * N + c] -= f * a[j * N + c];
            }
            for (int c = 0; c < K; ++c) {
                x[r * K + c] -= f * x[j * K + c];
            }
        }
    }
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < K; ++c) {
            x[r * K + c] /= a[r * N + r];
        }
    }
    return KxAllFinite(x, N * K) ? KXOK : KXERR;
}

}  // namespace

template <int N>
KXRESULT KxInvertMatrixNxN(double out[], const double in[])
{
    double a[N * N], x[N * N];
    memcpy(a, in, sizeof(a));
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            x[r * N + c] = (r == c) ? 1.0 : 0.0;
        }
    }
    const KXRESULT res = Eliminate<N, N>(a, x);
    if (res == KXOK) {
        memcpy(out, x, sizeof(x));
    }
    return res;
}

template <int N>
KXRESULT KxMulInverseNxN(double out[], const double a[], const double b[])
{
    double w[N * N], x[N];
    memcpy(w, a, sizeof(w));
    memcpy(x, b, sizeof(x));
    const KXRESULT res = Eliminate<N, 1>(w, x);
    if (res == KXOK) {
        memcpy(out, x, sizeof(x));
    }
    return res;
}

template KXRESULT KxInvertMatrixNxN<3>(double out[], const double in[]);
template KXRESULT KxInvertMatrixNxN<4>(double out[], const double in[]);
template KXRESULT KxMulInverseNxN<3>(double out[], const double a[], const double b[]);
template KXRESULT KxMulInverseNxN<4>(double out[], const double a[], const double b[]);

KXRESULT KxInvertMatrix3x3(double out[9], const double in[9])
{
    return KxInvertMatrixNxN<3>(out, in);
}

KXRESULT KxInvertMatrix4x4(double out[16], const double in[16])
{
    return KxInvertMatrixNxN<4>(out, in);
}

KXRESULT KxMulInverse3x3(double out[3], const double a[9], const double b[3])
{
    return KxMulInverseNxN<3>(out, a, b);
}

KXRESULT KxMulInverse4x4(double out[4], const double a[16], const double b[4])
{
    return KxMulInverseNxN<4>(out, a, b);
}

// The first row is the pivot row unless |c| is larger than |a|; both the first pivot and the
// second one left after elimination must reach the tolerance, and every entry of the input
// and of the inverse must be finite.
KXRESULT KxInvertMatrix2x2(double out[4], const double in[4])
{
    if (!KxAllFinite(in, 4)) {
        return KXERR;
    }
    const bool swap = fabs(in[0]) < fabs(in[2]);
    const double p0 = swap ? in[2] : in[0], p1 = swap ? in[3] : in[1];  // pivot row
    const double q0 = swap ? in[0] : in[2], q1 = swap ? in[1] : in[3];  // other row
    if (UnusablePivot(p0)) {
        return KXERR;
    }
    const double f = q0 / p0;
    const double second = q1 - f * p1;
    if (UnusablePivot(second)) {
        return KXERR;
    }
    // Gauss-Jordan on (pivot row | e_pivot) and (other row | e_other), e the unit rows of
    // the original row numbers.
    const double ep[2] = {swap ? 0.0 : 1.0, swap ? 1.0 : 0.0};
    const double eq[2] = {swap ? 1.0 : 0.0, swap ? 0.0 : 1.0};
    double inv[4];
    for (int c = 0; c < 2; ++c) {
        inv[2 + c] = (eq[c] - f * ep[c]) / second;
        inv[c] = (ep[c] - p1 * inv[2 + c]) / p0;
    }
    if (!KxAllFinite(inv, 4)) {
        return KXERR;
    }
    memcpy(out, inv, sizeof(inv));
    return KXOK;
}

KXRESULT KxSolveTwoLinearEquation(double &x, double &y, double a, double b, double c, double d, double e, double f)
{
    const double m[4] = {a, b, d, e};
    double i[4];
    if (KxInvertMatrix2x2(i, m) != KXOK) {
        return KXERR;
    }
    x = -c * i[0] - f * i[1];
    y = -c * i[2] - f * i[3];
    return KXOK;
}

KXRESULT KxSolveThreeLinearEquation(double &x, double &y, double &z, double a1, double b1, double c1, double d1, double a2, double b2, double c2, double d2,
                                    double a3, double b3, double c3, double d3)
{
    const double m[9] = {a1, b1, c1, a2, b2, c2, a3, b3, c3};
    double i[9];
    if (KxInvertMatrixNxN<3>(i, m) != KXOK) {
        return KXERR;
    }
    x = -(i[0] * d1 + i[1] * d2 + i[2] * d3);
    y = -(i[3] * d1 + i[4] * d2 + i[5] * d3);
    z = -(i[6] * d1 + i[7] * d2 + i[8] * d3);
    return KXOK;
}
