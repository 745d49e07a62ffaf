#ifndef KX_GEOMETRY_KXPOINTSET_H
#define KX_GEOMETRY_KXPOINTSET_H

#include <math.h>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxplane.h"
#include "base/kxtolerance.h"
#include "base/kxvec3.h"

// Operations on sets of points, lines and planes: the point nearest in the least-squares
// sense to a set of lines (and planes), the plane that bisects two lines, the division of a
// box into a lattice of about a requested number of cells, and the ordering of a point set
// by distance from a reference point. The least-squares planes of a point set and the row
// balancing of their systems are in "base/kxleastsquare.h".

// A line: a point on it, a second vector the fitting does not read, and its unit direction.
struct KxLine3 {
    KxVec3 org;  // a point on the line
    KxVec3 aux;  // not read by the fitting
    KxVec3 dir;  // unit direction
};

// Least-squares points and the bisector plane.
KXRESULT KxFindLeastSquarePointFromLine(KxVec3 &pnt, long n, const KxVec3 org[],
                                        const KxVec3 dir[]);  // point nearest to n lines; lines shorter than tol are skipped
KxPair<KXRESULT, KxVec3> KxFindLeastSquarePoint(const KxConstArrayMask<KxPlane> &planes,
                                                const KxConstArrayMask<KxLine3> &lines);  // point nearest to planes and lines; (KXERR, origin) when singular
KXRESULT KxGetBisectorPlane(KxPlane &pln, const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2);  // plane halfway between lines a1a2 and b1b2

// Lattice division of a box into about count cells (cell size may be null).
void KxCalculateLatticeDivision3(int &nx, int &ny, int &nz, KxVec3 *cellSize, const KxVec3 &c1, const KxVec3 &c2, int count);
void KxCalculateLatticeDivision3(int &nx, int &ny, int &nz, KxVec3 *cellSize, const KxVec3 box[2], int count);

// Ordering by distance from a reference point, in place; idx (may be null) is permuted alongside.
KXRESULT KxSortPointSet3(KxVec3 p[], int idx[], long n, KxVec3 ref, double bound);  // squared distances known to be at most bound
KXRESULT KxSortPointSet3(long n, KxVec3 p[], int idx[], KxVec3 ref);                // the bound computed from the points
KXRESULT KxSortPointSet3(long n, KxVec3 p[], int idx[]);                            // from the first point of the farthest pair
template <class IndexType>
KXRESULT KxSortPointSet3Template(long n, KxVec3 p[], IndexType idx[]);  // from the first point of the farthest pair
template <class IndexType>
void KxQuickSortPointSet3Template(KxVec3 p[], IndexType idx[], long n, KxVec3 ref, double lo, double hi);  // points with squared distances in [lo, hi]

// ---------------------------------------------------------------------------------------

// Partitions the points about the middle of [lo, hi] and sorts both parts on their halves of
// the range. A set whose distances all lie within tol of the first point's stays as it is.
// Points the bisection cannot separate (a bound below their squared distance, distances that
// are not finite) are left in the order the passes leave them once the range cannot be
// halved any further, so the sort ends for every input.
template <class IndexType>
void KxQuickSortPointSet3Template(KxVec3 p[], IndexType idx[], long n, KxVec3 ref, double lo, double hi)
{
    if (n < 2) {
        return;
    }
    const double split = (lo + hi) / 2.0;
    const double r0 = sqrt((p[0] - ref).GetSquareLength());
    bool allEqual = true;
    long k = 0;
    for (long i = 0; i < n; ++i) {
        const double d = (p[i] - ref).GetSquareLength();
        allEqual = allEqual && fabs(sqrt(d) - r0) <= KxTolerance;
        if (d <= split) {
            const KxVec3 t = p[i];
            p[i] = p[k];
            p[k] = t;
            if (idx != nullptr) {
                const IndexType s = idx[i];
                idx[i] = idx[k];
                idx[k] = s;
            }
            ++k;
        }
    }
    if (allEqual) {
        return;
    }
    if ((k == 0 || k == n) && !(lo < split && split < hi)) {
        return;
    }
    KxQuickSortPointSet3Template(p, idx, k, ref, lo, split);
    KxQuickSortPointSet3Template(p + k, idx != nullptr ? idx + k : idx, n - k, ref, split, hi);
}

template <class IndexType>
KXRESULT KxSortPointSet3Template(long n, KxVec3 p[], IndexType idx[])
{
    if (n < 2) {
        return KXOK;
    }
    long far = 0;
    double farthest = -1.0;
    for (long i = 0; i < n; ++i) {
        for (long j = i + 1; j < n; ++j) {
            const double d = (p[j] - p[i]).GetSquareLength();
            if (d > farthest) {
                far = i;
                farthest = d;
            }
        }
    }
    KxQuickSortPointSet3Template(p, idx, n, p[far], 0.0, farthest);
    return KXOK;
}

#endif
