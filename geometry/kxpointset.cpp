/*
 * Solves for the point closest to sets of lines and planes, builds the plane midway between two
 * lines, divides a box into lattice cells and orders points by distance from a reference. Both
 * least-squares functions sum their input into a local NearestPointSystem and call Solve last,
 * because Solve overwrites the sums. The sorts settle the reference and the range of squared
 * distances, then leave the partitioning to the templates in the header.
 */
#include "geometry/kxpointset.h"

#include <limits.h>

#include "base/kxleastsquare.h"
#include "base/kxmatrixtemplate.h"
#include "base/kxrecttemplate.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxtolerancecompare.h"

namespace {

// The normal equations of the squared distances to a set of lines and planes, M·x = r.
struct NearestPointSystem {
    KxMatrixTemplate<3, 3> m;
    KxMatrixTemplate<3, 1> r;

    // The Add methods accumulate, so both matrices must start at zero. Set counts from 1, GetArray
    // from 0.
    NearestPointSystem()
    {
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                m.Set(i, j, 0.0);
            }
            r.Set(i, 1, 0.0);
        }
    }

    // Adds weight·(I - u·uᵀ) to M and weight·(o - (o·u)·u) to r.
    void AddLine(const KxVec3 &o, const KxVec3 &u, double weight)
    {
        // The part of o perpendicular to the unit vector u, the same for every point of the line.
        // A line along z through (3, 0, 5) gives (3, 0, 0) and fixes x and y but leaves z free.
        const KxVec3 rhs = o - u * (o * u);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m.GetArray()[i * 3 + j] += weight * ((i == j ? 1.0 : 0.0) - u[i] * u[j]);
            }
            r.GetArray()[i] += weight * rhs[i];
        }
    }

    // Adds n·nᵀ to M and (n·o)·n to r.
    void AddPlane(const KxVec3 &o, const KxVec3 &n)
    {
        const double no = n * o;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m.GetArray()[i * 3 + j] += n[i] * n[j];
            }
            r.GetArray()[i] += no * n[i];
        }
    }

    // Balances and inverts; the inversion decides, whatever the balancing answered.
    KXRESULT Solve(KxVec3 &x)
    {
        KxBalanceEquation(m, r);
        // The inverse replaces M, so a system can be solved once. On failure, as when all lines
        // are parallel, x is not written.
        if (m.Invert() != KXOK) {
            return KXERR;
        }
        const KxMatrixTemplate<3, 1> s = m * r;
        x.Set(s.GetArray()[0], s.GetArray()[1], s.GetArray()[2]);
        return KXOK;
    }
};

// Cells along one extent of edge length e: at least 1, and a count that fits an int.
int CellsAlong(double extent, double e)
{
    const double cells = extent / e;
    // The negated test also sends NaN to one cell.
    if (!(cells >= 1.0)) {
        return 1;
    }
    return cells < (double)INT_MAX ? (int)cells : INT_MAX;
}

}  // namespace

KXRESULT KxFindLeastSquarePointFromLine(KxVec3 &pnt, long n, const KxVec3 org[], const KxVec3 dir[])
{
    NearestPointSystem sys;
    for (long i = 0; i < n; ++i) {
        if (dir[i].GetSquareLength() > KxSquaredTolerance()) {
            KxVec3 u = dir[i];
            u.Normalize();
            sys.AddLine(org[i], u, 2.0);
        }
    }
    return sys.Solve(pnt);
}

KxPair<KXRESULT, KxVec3> KxFindLeastSquarePoint(const KxConstArrayMask<KxPlane> &planes, const KxConstArrayMask<KxLine3> &lines)
{
    NearestPointSystem sys;
    for (const KxLine3 &ln : lines) {
        // A line weighs twice as much as a plane: a line along x at z = 0 and the plane z = 3 give
        // (2 + 1)·z = 3, so z = 1. ln.dir is not normalised here and must have unit length.
        sys.AddLine(ln.org, ln.dir, 2.0);
    }
    for (const KxPlane &pl : planes) {
        sys.AddPlane(pl.GetOrigin(), pl.GetNormal());
    }
    KxPair<KXRESULT, KxVec3> result;
    result.a = sys.Solve(result.b);
    if (result.a != KXOK) {
        result.b = KxVec3();
    }
    return result;
}

KXRESULT KxGetBisectorPlane(KxPlane &pln, const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2)
{
    KxVec3 u = a2 - a1, v = b2 - b1;
    if (u.GetSquareLength() <= KxSquaredTolerance() || v.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    u.Normalize();
    v.Normalize();
    // Flipping v keeps the angle between the directions at 90 degrees or less, so u + v bisects
    // the smaller angle whatever the order of the end points.
    if (u * v < 0.0) {
        v = -v;
    }
    KxVec3 m = u + v;
    if (m.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    m.Normalize();
    // The part of a1 - b1 perpendicular to m; it vanishes when the two lines coincide.
    KxVec3 nom = (m ^ (a1 - b1)) ^ m;
    if (nom.Normalize() != KXOK) {
        return KXERR;
    }
    KxVec3 P, Q, origin;
    if (KxGetNearestPointOfTwoLine(P, Q, a1, a1 + u, b1, b1 + v) == KXOK) {
        origin = (P + Q) / 2.0;
    } else {
        // Parallel lines have no unique closest pair, so b1 and its foot on line a are used. Lines
        // along x at y = 0 and y = 2 give the plane y = 1.
        KxVec3 F;
        if (KxGetNearestPointOnLine3(F, a1, a2, b1) != KXOK) {
            return KXERR;
        }
        origin = (F + b1) / 2.0;
    }
    pln.Set(origin, nom);
    return KXOK;
}

// Cubic cells of edge (volume / count)^(1/3); an extent shorter than one cell, and every
// extent of a box without volume, gets one cell.
void KxCalculateLatticeDivision3(int &nx, int &ny, int &nz, KxVec3 *cellSize, const KxVec3 &c1, const KxVec3 &c2, int count)
{
    count = count < 1 ? 1 : count;
    const KxRectTemplate<KxVec3> box(c1, c2);
    const KxVec3 ext = box.Max() - box.Min();
    // Truncation can leave the total well below count: a 4 × 2 × 1 box with count 20 has e ≈ 0.737
    // and gets 5, 2 and 1 cells, 10 in all, each 0.8 × 1 × 1.
    const double e = cbrt(ext.x * ext.y * ext.z / (double)count);
    if (e > 0.0) {
        nx = CellsAlong(ext.x, e);
        ny = CellsAlong(ext.y, e);
        nz = CellsAlong(ext.z, e);
    } else {
        nx = 1;
        ny = 1;
        nz = 1;
    }
    if (cellSize != nullptr) {
        cellSize->Set(ext.x / nx, ext.y / ny, ext.z / nz);
    }
}

void KxCalculateLatticeDivision3(int &nx, int &ny, int &nz, KxVec3 *cellSize, const KxVec3 box[2], int count)
{
    KxCalculateLatticeDivision3(nx, ny, nz, cellSize, box[0], box[1], count);
}

KXRESULT KxSortPointSet3(KxVec3 p[], int idx[], long n, KxVec3 ref, double bound)
{
    KxQuickSortPointSet3Template(p, idx, n, ref, 0.0, bound);
    return KXOK;
}

// ref is passed by value, so it may be an element of p although the sort moves the elements.
KXRESULT KxSortPointSet3(long n, KxVec3 p[], int idx[], KxVec3 ref)
{
    double bound = 0.0;
    for (long i = 0; i < n; ++i) {
        const double d = (p[i] - ref).GetSquareLength();
        bound = d > bound ? d : bound;
    }
    KxQuickSortPointSet3Template(p, idx, n, ref, 0.0, bound);
    return KXOK;
}

KXRESULT KxSortPointSet3(long n, KxVec3 p[], int idx[])
{
    return KxSortPointSet3Template(n, p, idx);
}
