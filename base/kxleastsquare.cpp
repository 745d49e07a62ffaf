#include "base/kxleastsquare.h"

#include <math.h>

#include "base/kxtolerance.h"

namespace {

// One fit with coordinate `dep` dependent (its coefficient fixed to 1) and u, v the free
// ones: the normal equations of minimising Σ(α·u + β·v + d + dep)². On success coef holds
// (a, b, c, d) of the plane.
bool FitWithDependent(double coef[4], int u, int v, int dep, long n, const KxVec3 p[])
{
    double suu = 0, suv = 0, svv = 0, su = 0, sv = 0, sud = 0, svd = 0, sd = 0;
    for (long i = 0; i < n; ++i) {
        const double pu = p[i][u], pv = p[i][v], pd = p[i][dep];
        suu += pu * pu;
        suv += pu * pv;
        svv += pv * pv;
        su += pu;
        sv += pv;
        sud += pu * pd;
        svd += pv * pd;
        sd += pd;
    }
    const double m[9] = {suu, suv, su, suv, svv, sv, su, sv, (double)n};
    const double r[3] = {-sud, -svd, -sd};
    KxMatrixTemplate<3, 3> matrix(m);
    KxMatrixTemplate<3, 1> rhs(r);
    KxBalanceEquation(matrix, rhs);
    if (matrix.Invert() != KXOK) {
        return false;
    }
    const KxMatrixTemplate<3, 1> x = matrix * rhs;
    coef[u] = x.GetArray()[0];
    coef[v] = x.GetArray()[1];
    coef[dep] = 1.0;
    coef[3] = x.GetArray()[2];
    return true;
}

}  // namespace

KXRESULT KxBalanceEquation(KxMatrixTemplate<3, 3> &matrix, KxMatrixTemplate<3, 1> &rhs)
{
    double *m = matrix.GetArray();
    double mean = 0.0;
    for (int i = 0; i < 9; ++i) {
        mean += fabs(m[i]);
    }
    mean /= 9.0;
    for (int r = 0; r < 3; ++r) {
        const double rowMean = (fabs(m[r * 3]) + fabs(m[r * 3 + 1]) + fabs(m[r * 3 + 2])) / 3.0;
        if (rowMean < KxTolerance) {
            return KXERR;
        }
        const double k = mean / rowMean;
        for (int c = 0; c < 3; ++c) {
            m[r * 3 + c] *= k;
        }
        rhs.GetArray()[r] *= k;
    }
    return KXOK;
}

// The winner is chosen by the largest squared residual over the points, not by their sum;
// the first candidate (z, then y, then x dependent) wins ties.
KXRESULT KxFindLeastSquareFittingPlane(double &a, double &b, double &c, double &d, long n, const KxVec3 p[])
{
    const int order[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};  // free, free, dependent
    double best[4] = {0, 0, 0, 0};
    double bestScore = 1e32;
    bool found = false;
    for (const auto &o : order) {
        double coef[4];
        if (!FitWithDependent(coef, o[0], o[1], o[2], n, p)) {
            continue;
        }
        const double length = sqrt(coef[0] * coef[0] + coef[1] * coef[1] + coef[2] * coef[2]);
        if (!(length >= KxTolerance)) {
            continue;
        }
        for (double &k : coef) {
            k /= length;
        }
        double score = 0.0;
        for (long i = 0; i < n; ++i) {
            const double res = coef[0] * p[i].x + coef[1] * p[i].y + coef[2] * p[i].z + coef[3];
            if (res * res > score) {
                score = res * res;
            }
        }
        if (score < bestScore) {
            bestScore = score;
            for (int i = 0; i < 4; ++i) {
                best[i] = coef[i];
            }
            found = true;
        }
    }
    if (!found) {
        return KXERR;
    }
    a = best[0];
    b = best[1];
    c = best[2];
    d = best[3];
    return KXOK;
}

KXRESULT KxFindLeastSquareFittingPlaneNormal(KxVec3 &normal, long n, const KxVec3 p[])
{
    double a, b, c, d;
    if (KxFindLeastSquareFittingPlane(a, b, c, d, n, p) != KXOK) {
        normal.Set(0.0, 0.0, 0.0);
        return KXERR;
    }
    normal.Set(a, b, c);
    return normal.Normalize();
}

KXRESULT KxFindLeastSquareFittingPlane(KxVec3 &origin, KxVec3 &normal, long n, const KxVec3 p[])
{
    double a, b, c, d;
    if (KxFindLeastSquareFittingPlane(a, b, c, d, n, p) != KXOK) {
        return KXERR;
    }
    KxVec3 g;
    for (long i = 0; i < n; ++i) {
        g += p[i];
    }
    g /= (double)n;
    const KxVec3 abc(a, b, c);
    const double t = (-(g * abc) - d) / abc.GetSquareLength();
    origin = g + abc * t;
    normal = abc;
    return KXOK;
}
