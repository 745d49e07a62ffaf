#ifndef KX_BASE_KXMATRIXTEMPLATE_H
#define KX_BASE_KXMATRIXTEMPLATE_H

#include <math.h>

#include "base/kxdefs.h"
#include "base/kxtolerance.h"

// A fixed-size matrix of N rows and M columns of doubles, stored row after row; element
// (r, c), both counted from 1, is number (r - 1) * M + (c - 1). Vectors are columns: a
// matrix applied to a vector multiplies rows by it. A default-constructed square matrix is
// the identity, any other shape is zero.
template <int N, int M>
class KxMatrixTemplate {
public:
    KxMatrixTemplate();                                     // identity when square, else zero
    explicit KxMatrixTemplate(const double values[N * M]);  // from N * M values, row after row

    void LoadIdentity();  // ones on the diagonal, zeros elsewhere
    void Transpose();     // swaps (r, c) and (c, r) in place; square only
    KXRESULT Invert();    // in place; KXERR (partly reduced) when singular

    KXRESULT SwapRow(int r1, int r2);                     // exchanges two rows; rows from 1
    KXRESULT DivRow(int r, double k);                     // divides row r by k
    KXRESULT Row1MinusRow2Mul(int r1, int r2, double k);  // row r1 minus k times row r2

    KXRESULT Set(int r, int c, double value);     // element (r, c); KXERR outside the range
    double v(int r, int c) const;                 // element (r, c); outside: reported, element (1, 1)
    double *GetArray() { return m; }              // the N * M elements, row after row
    const double *GetArray() const { return m; }  // the N * M elements, row after row

protected:
    void TurnColumns(int i, int j, double c, double s);                               // M := M·R, R turning axis i toward axis j
    void TurnByAttitude(double h, double p, double b);                                // M := M·RotateXZ(h)·RotateZY(p)·RotateXY(b)
    void TurnAboutAxis(double x, double y, double z, double angle, const char *who);  // right-handed turn about an axis
    bool RowInRange(int r) const { return 1 <= r && r <= N; }

    double m[N * M];  // row after row
};

template <int N, int M, int K>
KxMatrixTemplate<N, K> operator*(const KxMatrixTemplate<N, M> &a, const KxMatrixTemplate<M, K> &b);  // the matrix product

// Gauss-Jordan elimination with partial pivoting on the n×n matrix a and on b, which starts
// as the identity; on KXOK a is the identity and b the inverse. A pivot below the tolerance
// (or not a number) gives KXERR and leaves a as far reduced as it got; so does an input or
// a result holding an entry that is not finite (an input that is not finite is left as it is).
KXRESULT KxGaussJordanInvert(double *a, double *b, int n);
// Whether each of the n values is finite (neither infinite nor not a number).
bool KxAllFinite(const double *v, int n);
// Reports a read outside a matrix (the two lines of "<who>\n" and the index note).
void KxReportMatrixIndexOutOfRange(const char *who);
// Reports a rotation about the zero axis (the two lines of "<who>\n" and the reason).
void KxReportZeroRotationAxis(const char *who);

// ---------------------------------------------------------------------------------------

template <int N, int M>
KxMatrixTemplate<N, M>::KxMatrixTemplate()
{
    LoadIdentity();
}

template <int N, int M>
KxMatrixTemplate<N, M>::KxMatrixTemplate(const double values[N * M])
{
    for (int i = 0; i < N * M; ++i) {
        m[i] = values[i];
    }
}

template <int N, int M>
void KxMatrixTemplate<N, M>::LoadIdentity()
{
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < M; ++c) {
            m[r * M + c] = (r == c) ? 1.0 : 0.0;
        }
    }
}

template <int N, int M>
void KxMatrixTemplate<N, M>::Transpose()
{
    static_assert(N == M, "only a square matrix is transposed in place");
    for (int r = 0; r < N; ++r) {
        for (int c = r + 1; c < N; ++c) {
            const double t = m[r * N + c];
            m[r * N + c] = m[c * N + r];
            m[c * N + r] = t;
        }
    }
}

template <int N, int M>
KXRESULT KxMatrixTemplate<N, M>::Invert()
{
    static_assert(N == M, "only a square matrix is inverted");
    KxMatrixTemplate<N, N> b;
    if (KxGaussJordanInvert(m, b.GetArray(), N) != KXOK) {
        return KXERR;
    }
    *this = b;
    return KXOK;
}

template <int N, int M>
KXRESULT KxMatrixTemplate<N, M>::SwapRow(int r1, int r2)
{
    if (!RowInRange(r1) || !RowInRange(r2)) {
        return KXERR;
    }
    for (int c = 0; c < M; ++c) {
        const double t = m[(r1 - 1) * M + c];
        m[(r1 - 1) * M + c] = m[(r2 - 1) * M + c];
        m[(r2 - 1) * M + c] = t;
    }
    return KXOK;
}

template <int N, int M>
KXRESULT KxMatrixTemplate<N, M>::DivRow(int r, double k)
{
    if (!RowInRange(r)) {
        return KXERR;
    }
    for (int c = 0; c < M; ++c) {
        m[(r - 1) * M + c] /= k;
    }
    return KXOK;
}

template <int N, int M>
KXRESULT KxMatrixTemplate<N, M>::Row1MinusRow2Mul(int r1, int r2, double k)
{
    if (!RowInRange(r1) || !RowInRange(r2)) {
        return KXERR;
    }
    for (int c = 0; c < M; ++c) {
        m[(r1 - 1) * M + c] -= k * m[(r2 - 1) * M + c];
    }
    return KXOK;
}

template <int N, int M>
KXRESULT KxMatrixTemplate<N, M>::Set(int r, int c, double value)
{
    if (!RowInRange(r) || c < 1 || c > M) {
        return KXERR;
    }
    m[(r - 1) * M + (c - 1)] = value;
    return KXOK;
}

template <int N, int M>
double KxMatrixTemplate<N, M>::v(int r, int c) const
{
    if (!RowInRange(r) || c < 1 || c > M) {
        KxReportMatrixIndexOutOfRange("KxMatrixTemplate::v()");
        return m[0];
    }
    return m[(r - 1) * M + (c - 1)];
}

template <int N, int M>
void KxMatrixTemplate<N, M>::TurnColumns(int i, int j, double c, double s)
{
    for (int r = 0; r < N; ++r) {
        double *row = m + r * M;
        const double a = row[i], b = row[j];
        row[i] = a * c + b * s;
        row[j] = b * c - a * s;
    }
}

template <int N, int M>
void KxMatrixTemplate<N, M>::TurnByAttitude(double h, double p, double b)
{
    TurnColumns(0, 2, cos(h), sin(h));
    TurnColumns(2, 1, cos(p), sin(p));
    TurnColumns(0, 1, cos(b), sin(b));
}

// The axis, unless its squared length already lies within single-precision 0.99 and 1.01,
// is normalised; its direction becomes a heading and a pitch, and the turn about Z is
// conjugated by them: M := M·XZ(h)·ZY(p)·XY(angle)·ZY(-p)·XZ(-h).
template <int N, int M>
void KxMatrixTemplate<N, M>::TurnAboutAxis(double x, double y, double z, double angle, const char *who)
{
    if (x == 0.0 && y == 0.0 && z == 0.0) {
        KxReportZeroRotationAxis(who);
        return;
    }
    const double sq = x * x + y * y + z * z;
    if (sq <= (double)0.99f || sq >= (double)1.01f) {
        const double l = sqrt(sq);
        x /= l;
        y /= l;
        z /= l;
    }
    const double h = (x == 0.0 && z == 0.0) ? 0.0 : atan2(-x, z);
    const double p = asin(y < -1.0 ? -1.0 : (y > 1.0 ? 1.0 : y));
    const double ch = cos(h), sh = sin(h), cp = cos(p), sp = sin(p);
    TurnColumns(0, 2, ch, sh);
    TurnColumns(2, 1, cp, sp);
    TurnColumns(0, 1, cos(angle), sin(angle));
    TurnColumns(2, 1, cp, -sp);
    TurnColumns(0, 2, ch, -sh);
}

template <int N, int M, int K>
KxMatrixTemplate<N, K> operator*(const KxMatrixTemplate<N, M> &a, const KxMatrixTemplate<M, K> &b)
{
    KxMatrixTemplate<N, K> out;
    const double *x = a.GetArray(), *y = b.GetArray();
    double *o = out.GetArray();
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < K; ++c) {
            double sum = 0.0;
            for (int k = 0; k < M; ++k) {
                sum += x[r * M + k] * y[k * K + c];
            }
            o[r * K + c] = sum;
        }
    }
    return out;
}

#endif
