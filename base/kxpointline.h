#ifndef KX_BASE_KXPOINTLINE_H
#define KX_BASE_KXPOINTLINE_H

#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Point, line and box predicates on which the vector and plane types rest. They compare
// against KxTolerance: two points coincide when their squared distance is below its square,
// and a line is degenerate when its squared length is at most its square. The geometry
// library builds its other point and line functions on these.

KXBOOL KxCheckInBetween2(const KxVec2 &p, const KxVec2 &a, const KxVec2 &b);  // p near a or b, or in the slab between them
KXBOOL KxCheckInBetween2(const KxVec2 &p, const KxVec2 ends[2]);              // the same with ends[0], ends[1]
KXBOOL KxCheckInBetween3(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b);  // p near a or b, or in the slab between them
KXBOOL KxCheckInBetween3(const KxVec3 &p, const KxVec3 ends[2]);              // the same with ends[0], ends[1]

KXBOOL KxCheckInsideBoundingBox2(const KxVec2 &p, const KxVec2 &mn, const KxVec2 &mx);  // every coordinate within [mn - tol, mx + tol]
KXBOOL KxCheckInsideBoundingBox3(const KxVec3 &p, const KxVec3 &mn, const KxVec3 &mx);  // every coordinate within [mn - tol, mx + tol]

KXRESULT KxGetNearestPointOnLine2(KxVec2 &foot, const KxVec2 &a, const KxVec2 &b, const KxVec2 &p);  // foot of p on line ab; a and KXERR when degenerate
KXRESULT KxGetNearestPointOnLine3(KxVec3 &foot, const KxVec3 &a, const KxVec3 &b, const KxVec3 &p);  // foot of p on line ab; a and KXERR when degenerate

double KxGetPointLineDistance2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &p);  // distance of p from line ab; 0 when degenerate
double KxGetPointLineDistance3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &p);  // distance of p from line ab; 0 when degenerate

double KxGetPointLineSegDistance2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &p);  // distance of p from segment ab
double KxGetPointLineSegDistance3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &p);  // distance of p from segment ab
double KxGetPointLineSegDistance3(const KxVec3 ends[2], const KxVec3 &p);              // the same with ends[0], ends[1]

#endif
