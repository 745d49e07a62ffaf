#ifndef KX_BASE_KXPOLYGONNORMAL_H
#define KX_BASE_KXPOLYGONNORMAL_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

// The largest triangle spanned by a polygon's corners and the polygon normal taken from
// it, the stable plane of a polygon on which plane fitting and orientation rely.

// Of all triples i < j < k (in increasing order) the first with the largest |(pj - pi) × (pk - pi)|²;
// (p0, p1, p2) when all are degenerate. KXERR (nothing written) for fewer than 3 points.
KXRESULT KxGetLargestTriangleFromPolygon3(const KxVec3 *tri[3], long n, const KxVec3 p[]);  // pointers into p
KXRESULT KxGetLargestTriangleFromPolygon3(KxVec3 tri[3], long n, const KxVec3 p[]);         // copies of the corners

// Unit normal of the polygon's largest triangle (p0, p1, p2 for three points), on the side
// from which its corners run counter-clockwise. KXERR for fewer than 3 points (normal
// untouched) or when no pair of edges gives a normal.
KXRESULT KxGetAverageNormalVector(KxVec3 &normal, long n, const KxVec3 p[]);
KxVec3 KxGetAverageNormalVector(long n, const KxVec3 p[]);  // the same by value; (0, 0, 0) when none is found

// The same normal for the triangle p0, p1, p2, bit for bit, with the lengths of its edges
// p1 - p0, p2 - p1 and p0 - p2 (the roots of their squared lengths), which the normal's
// work finds anyway; the lengths are written in every case.
KXRESULT KxGetTriangleNormalVector(KxVec3 &normal, double edgeLen[3], const KxVec3 p[3]);

#endif
