/*
 * Factors a square KxMatrix into triangular parts, or turns a symmetric one rotation by rotation
 * into a diagonal one. The Cholesky routine runs the LU routine on temporaries and rescales its
 * result; the Jacobi solver shares only the finiteness check with them. LU and Jacobi copy their
 * input before writing an output, then work inside the output matrices, so a failure can leave
 * those half processed.
 */
#include "base/kxmatrixdecomposition.h"

#include <math.h>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"

namespace {

const int maxJacobiSweeps = 100;  // quadratic convergence needs far fewer for any reachable threshold

bool AllFinite(const KxMatrix &m)
{
    for (int r = 1; r <= m.GetNumRow(); ++r) {
        for (int c = 1; c <= m.GetNumColumn(); ++c) {
            if (!isfinite(m.v(r, c))) {
                return false;
            }
        }
    }
    return true;
}

// Whether the square m equals its transpose within the tolerance, taken relative to the
// larger magnitude of each pair when that exceeds 1.
bool IsSymmetric(const KxMatrix &m)
{
    const int n = m.GetNumRow();
    for (int r = 1; r <= n; ++r) {
        for (int c = r + 1; c <= n; ++c) {
            const double a = m.v(r, c), b = m.v(c, r);
            const double scale = fmax(1.0, fmax(fabs(a), fabs(b)));
            // The negated test also rejects a difference that is not a number. Entries near 1000
            // may differ by 1000 times the tolerance, entries below 1 by the tolerance itself.
            if (!(fabs(a - b) <= KxTolerance * scale)) {
                return false;
            }
        }
    }
    return true;
}

// Whether x is too small to change either diagonal element it would be rotated into.
bool Negligible(double x, double aii, double akk)
{
    // The test is whether 100 times x vanishes in rounding: beside diagonal elements of 1, x =
    // 1e-19 is negligible and 1e-17 is not.
    const double g = 100.0 * fabs(x);
    return fabs(aii) + g == fabs(aii) && fabs(akk) + g == fabs(akk);
}

// One Jacobi rotation J of rows and columns i, k that zeroes values(i, k): values := J·values·Jᵀ
// and vectors := vectors·Jᵀ. The angle is the smaller root, from its tangent, which keeps
// the rotation stable when the diagonal elements differ greatly.
void Rotate(KxMatrix &a, KxMatrix &vectors, int i, int k)
{
    const int n = a.GetNumRow();
    const double aik = a.v(i, k);
    // Needs a nonzero aik, which the caller ensures. For rows (2, 1) and (1, 2), tau is 0, t is 1
    // and c = s = 0.707, which leaves 3 and 1 on the diagonal.
    const double tau = (a.v(i, i) - a.v(k, k)) / (2.0 * aik);
    const double t = (tau >= 0.0 ? 1.0 : -1.0) / (fabs(tau) + hypot(tau, 1.0));
    const double c = 1.0 / sqrt(t * t + 1.0), s = t * c;
    for (int m = 1; m <= n; ++m) {
        const double x = a.v(i, m), y = a.v(k, m);
        a.Set(i, m, c * x + s * y);
        a.Set(k, m, c * y - s * x);
    }
    // The column pass must follow the whole row pass, because it reads the elements that pass has
    // written.
    for (int m = 1; m <= n; ++m) {
        const double x = a.v(m, i), y = a.v(m, k);
        a.Set(m, i, c * x + s * y);
        a.Set(m, k, c * y - s * x);
        const double p = vectors.v(m, i), q = vectors.v(m, k);
        vectors.Set(m, i, c * p + s * q);
        vectors.Set(m, k, c * q - s * p);
    }
    // Rounding could leave a small residue here, so the pair is set to exactly zero.
    a.Set(i, k, 0.0);
    a.Set(k, i, 0.0);
}

}  // namespace

KXRESULT KxLUDecomposition(KxMatrix &L, KxMatrix &U, const KxMatrix &A)
{
    if (A.GetNumRow() != A.GetNumColumn()) {
        KxErrOut("KxLUDecomposition()\n");
        KxErrOut("  The original matrix is not a square matrix.\n");
        return KXERR;
    }
    if (!AllFinite(A)) {
        KxErrOut("KxLUDecomposition()\n");
        KxErrOut("  The original matrix holds a value that is not a finite number.\n");
        return KXERR;
    }
    const int n = A.GetNumRow();
    // U is overwritten next and L is created anew, so the copy lets A be either of them.
    const KxMatrix source(A);
    U = source;
    if (L.Create(n, n) != KXOK) {
        return KXERR;
    }
    L.LoadIdentity();
    // The last diagonal element divides nothing and is not tested: rows (1, 2) and (2, 4) succeed
    // with U(2, 2) = 0.
    for (int i = 1; i < n; ++i) {
        const double pivot = U.v(i, i);
        if (!(fabs(pivot) > KxTolerance)) {
            KxErrOut("KxLUDecomposition()\n");
            KxErrOut("  Cannot find the decomposition.\n");
            KxErrOut("  Original Matrix's (%d,%d)=0.0\n", i, i);
            return KXERR;
        }
        for (int k = i + 1; k <= n; ++k) {
            // For rows (4, 2) and (2, 3), f is 0.5 and row 2 of U becomes (0, 2).
            const double f = U.v(k, i) / pivot;
            L.Set(k, i, f);
            U.Row1MinusRow2Mul(k, i, f);
        }
    }
    // Finite input can still overflow in the quotients or row subtractions.
    if (!AllFinite(L) || !AllFinite(U)) {
        KxErrOut("KxLUDecomposition()\n");
        KxErrOut("  The decomposition overflows.\n");
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxCholeskyDecomposition(KxMatrix &L, const KxMatrix &A)
{
    // Temporaries keep A intact for the symmetry test and leave L unwritten until every check has
    // passed, even when L is A.
    KxMatrix lower, upper;
    if (KxLUDecomposition(lower, upper, A) != KXOK) {
        KxErrOut("KxCholeskyDecomposition()\n");
        KxErrOut("  Cannot find LUDecomposition.\n");
        return KXERR;
    }
    const int n = A.GetNumRow();
    if (!IsSymmetric(A)) {
        KxErrOut("KxCholeskyDecomposition()\n");
        KxErrOut("  The matrix is not symmetric.\n");
        return KXERR;
    }
    for (int i = 1; i <= n; ++i) {
        // For a symmetric A these pivots are all positive exactly when A is positive definite.
        // Rows (1, 2) and (2, 1) pass the LU step but give -3 here.
        const double d = upper.v(i, i);
        if (!(d > 0.0) || !isfinite(d)) {
            KxErrOut("KxCholeskyDecomposition()\n");
            KxErrOut("  The matrix is not positive definite.\n");
            return KXERR;
        }
    }
    // L = lower · D with D(i, i) = sqrt(U(i, i)): column c of lower scaled by D(c, c).
    L = lower;
    for (int c = 1; c <= n; ++c) {
        // Rows (4, 2) and (2, 3) have pivots 4 and 2, so the columns scale by 2 and 1.414, giving
        // L rows (2, 0) and (1, 1.414).
        const double d = sqrt(upper.v(c, c));
        for (int r = 1; r <= n; ++r) {
            L.Set(r, c, lower.v(r, c) * d);
        }
    }
    return KXOK;
}

// Symmetry is the caller's duty, since only elements above the diagonal are tested. The
// eigenvalues are not sorted; column j of vectors belongs to values(j, j).
KXRESULT KxFindEigenValueEigenVectorByJacobiMethod(KxMatrix &values, KxMatrix &vectors, const KxMatrix &A, double threshold)
{
    if (A.GetNumRow() != A.GetNumColumn()) {
        KxErrOut("KxFindEigenValueEigenVectorByJacobiMethod()\n");
        KxErrOut("  The matrix must be square, symmetric.\n");
        return KXERR;
    }
    const int n = A.GetNumRow();
    const KxMatrix source(A);
    values = source;
    if (vectors.Create(n, n) != KXOK) {
        return KXERR;
    }
    vectors.LoadIdentity();
    if (n <= 1) {
        return AllFinite(values) ? KXOK : KXERR;
    }
    for (int sweep = 0; sweep < maxJacobiSweeps; ++sweep) {
        if (!AllFinite(values)) {
            KxErrOut("KxFindEigenValueEigenVectorByJacobiMethod()\n");
            KxErrOut("  The matrix holds a value that is not finite.\n");
            return KXERR;
        }
        bool rotated = false;
        for (int i = 1; i < n; ++i) {
            for (int k = i + 1; k <= n; ++k) {
                const double aik = values.v(i, k);
                // The zero test matters for a negative threshold, where a zero element would
                // otherwise reach the division in Rotate.
                if (!(fabs(aik) > threshold) || aik == 0.0) {
                    continue;
                }
                rotated = true;
                if (Negligible(aik, values.v(i, i), values.v(k, k))) {
                    values.Set(i, k, 0.0);
                    values.Set(k, i, 0.0);
                } else {
                    Rotate(values, vectors, i, k);
                }
            }
        }
        // A later rotation can refill an element zeroed earlier in the sweep, so only a full sweep
        // without changes proves convergence.
        if (!rotated) {
            return KXOK;
        }
    }
    KxErrOut("KxFindEigenValueEigenVectorByJacobiMethod()\n");
    KxErrOut("  The rotations did not converge.\n");
    return KXERR;
}
