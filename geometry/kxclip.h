#ifndef KX_GEOMETRY_KXCLIP_H
#define KX_GEOMETRY_KXCLIP_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxplane.h"
#include "base/kxrecttemplate.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Clipping: a segment or an infinite line cut to a rectangle or a box, a segment cut by one
// side of a rectangle or by a near z plane, a polygon cut to a box or by a plane, and a
// segment split into its pieces inside and outside a plane polygon. A rectangle or box is
// given by two opposite corners in any order unless stated. Nothing remaining answers
// KXERR, except that a polygon wholly beyond one face of a box answers KXOK and no points.

// Segments and lines against a rectangle or box.
KXRESULT KxClipLineSeg2(KxVec2 &c1, KxVec2 &c2, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &a,
                        const KxVec2 &b);                              // the part of p1p2 inside the rectangle ab
KXRESULT KxClipLineSegByTopSide(KxVec2 &p1, KxVec2 &p2, double y);     // keeps the part with y at most the side
KXRESULT KxClipLineSegByBottomSide(KxVec2 &p1, KxVec2 &p2, double y);  // keeps the part with y at least the side
KXRESULT KxClipLineSegByLeftSide(KxVec2 &p1, KxVec2 &p2, double x);    // keeps the part with x at least the side
KXRESULT KxClipLineSegByRightSide(KxVec2 &p1, KxVec2 &p2, double x);   // keeps the part with x at most the side
KXRESULT KxClipInfiniteLine2(KxVec2 &c1, KxVec2 &c2, const KxVec2 &o, const KxVec2 &v, const KxVec2 &a,
                             const KxVec2 &b);  // chord of line (o, v) in the rectangle ab, in the direction of v
KXRESULT KxClipInfiniteLine3(KxVec3 &c1, KxVec3 &c2, const KxVec3 &o, const KxVec3 &v, const KxVec3 &a,
                             const KxVec3 &b);  // chord of line (o, v) in the box ab, in the direction of v
KXRESULT KxClipLineSeg3(KxVec3 &c1, KxVec3 &c2, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &a, const KxVec3 &b);  // the part of p1p2 inside the box ab

// Near plane.
KXRESULT KxZClip(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2, double z);  // point of line p1p2 at the given z; KXERR when p1p2 runs along the plane
KXRESULT KxClipLineWithNearZ(KxVec3 &c1, KxVec3 &c2, const KxVec3 &p1, const KxVec3 &p2, double nearZ, KXBOOL farSideVisible);  // the visible part of p1p2
KXRESULT KxClipPolygonWithNearZ(
    KxArray<KxVec3> &clipped, long n, const KxVec3 p[], double nearZ,
    KXBOOL keepAbove);  // the part with z >= nearZ (keepAbove) or <= nearZ; KXOK for more than two points, KXERR (clipped as it was) without memory

// Polygons (out holds at most capacity points; count is the number written).
KXRESULT KxClipPolygon3(int &count, KxVec3 out[], int capacity, int n, const KxVec3 p[], const KxVec3 &a,
                        const KxVec3 &b);  // the polygon cut to the box ab; KXERR when out is too small
KXRESULT KxClipPolygonByPlane(int &count, KxVec3 out[], int capacity, int n, const KxVec3 p[], const KxPlane &pln,
                              int side);  // the part on side 1 or -1 of the plane; KXERR for fewer than 3 points or when out is too small

// A segment against a plane polygon with its bounding rectangle: pairs of points, one pair
// per piece, in order from p1 to p2; a list holds N / 2 pieces in place, so lists of 2 need
// no heap for a segment cut at most once, and lists of 8 none for one cut up to three times
// (a line across a display's frame and its pointer box). KXERR, ins and outs as they were,
// when memory runs out. Made for N = 2 and N = 8.
template <int N>
KXRESULT KxClipLineByPolygon(KxArray<KxVec2, N, long> &ins, KxArray<KxVec2, N, long> &outs, const KxVec2 &p1, const KxVec2 &p2,
                             const KxConstArrayMask<KxVec2> &polygon, const KxRectTemplate<KxVec2> &rect);

#endif
