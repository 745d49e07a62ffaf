#ifndef KX_BASE_KXMATRIXDECOMPOSITION_H
#define KX_BASE_KXMATRIXDECOMPOSITION_H

#include "base/kxdefs.h"
#include "base/kxmatrix.h"

// Decompositions of a dynamic matrix. Each reports its failure through KxErrOut and
// returns KXERR; the outputs are then not meaningful.

// A = L·U with L unit lower triangular and U upper triangular (Doolittle, no pivoting);
// A may be U itself. Fails for a non-square A, a value of A that is not finite, a pivot not
// above the tolerance, or factors that overflow.
KXRESULT KxLUDecomposition(KxMatrix &L, KxMatrix &U, const KxMatrix &A);

// A = L·Lᵀ for a symmetric positive definite A. Fails when the LU decomposition fails, when
// A is not symmetric within the tolerance (relative to entries above 1), or when a pivot
// is not positive (A is not positive definite).
KXRESULT KxCholeskyDecomposition(KxMatrix &L, const KxMatrix &A);

// Cyclic Jacobi rotations of a symmetric A until no off-diagonal element exceeds the
// threshold: the eigenvalues end on the diagonal of values, the unit eigenvectors in the
// columns of vectors (A = vectors · values · vectorsᵀ). Fails for a non-square A, a value
// that is not finite, or no convergence within a bounded number of sweeps.
KXRESULT KxFindEigenValueEigenVectorByJacobiMethod(KxMatrix &values, KxMatrix &vectors, const KxMatrix &A, double threshold);

#endif
