#include "base/kxmatrixtemplate.h"

#include "base/kxprintf.h"

namespace {

void SwapRows(double *a, int n, int i, int j)
{
    for (int c = 0; c < n; ++c) {
        const double t = a[i * n + c];
        a[i * n + c] = a[j * n + c];
        a[j * n + c] = t;
    }
}

}  // namespace

bool KxAllFinite(const double *v, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

void KxReportMatrixIndexOutOfRange(const char *who)
{
    KxErrOut("%s\n", who);
    KxErrOut("  Index out of range.  (Note : Row/Column begins with 1\n");
}

void KxReportZeroRotationAxis(const char *who)
{
    KxErrOut("%s\n  Zero Vector is specified for Rotation Axis\n", who);
}

// For each column the rows below are compared with the pivot row in turn and swapped when
// larger, so the pivot ends as the largest magnitude at or below the diagonal (the upper
// row stays among equal ones). A row whose factor is 0 is skipped, so a not-a-number entry
// can survive to the end unnoticed by the pivots: the input and the result are checked for
// entries that are not finite.
KXRESULT KxGaussJordanInvert(double *a, double *b, int n)
{
    if (!KxAllFinite(a, n * n)) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (fabs(a[i * n + i]) < fabs(a[j * n + i])) {
                SwapRows(a, n, i, j);
                SwapRows(b, n, i, j);
            }
        }
        const double pivot = a[i * n + i];
        if (!(fabs(pivot) >= KxTolerance && isfinite(pivot))) {
            return KXERR;
        }
        for (int c = 0; c < n; ++c) {
            a[i * n + c] /= pivot;
            b[i * n + c] /= pivot;
        }
        for (int k = 0; k < n; ++k) {
            const double f = a[k * n + i];
            if (k == i || f == 0.0) {
                continue;
            }
            for (int c = 0; c < n; ++c) {
                a[k * n + c] -= f * a[i * n + c];
                b[k * n + c] -= f * b[i * n + c];
            }
        }
    }
    return KxAllFinite(b, n * n) ? KXOK : KXERR;
}
