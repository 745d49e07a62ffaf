#ifndef KX_GEOMETRY_KXPOLYGONMEASURE_H
#define KX_GEOMETRY_KXPOLYGONMEASURE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxpolygonnormal.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Measures of a polygon or of a few points: areas, centres, corner angles, lengths, the
// warp of a quadrilateral, the longest and shortest edge, and the matrices that project a
// polygon or a plane. A polygon is n points in order, closed by the edge from the last point
// to the first; edge k runs from point k to point (k + 1) mod n. Angles are in radians.
// The largest triangle of a polygon and its normal are in "base/kxpolygonnormal.h".

// Areas.
double KxGetTriangleArea2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c);  // signed: positive when a, b, c run counter-clockwise
double KxGetTriangleArea3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c);  // not negative
double KxGetPolygonArea2(long n, const KxVec2 p[]);                            // signed: positive when the points run clockwise
double KxGetPolygonArea2(const KxConstArrayMask<KxVec2> &p);                   // the same over a view
double KxGetPolygonArea(long n, const KxVec2 p[]);                             // the same as KxGetPolygonArea2
double KxGetPolygonArea(const KxConstArrayMask<KxVec2> &p);                    // the same over a view
double KxGetPolygonArea(long n, const KxVec3 p[]);                             // area of a plane polygon in space, not negative
double KxGetPolygonArea(const KxConstArrayMask<KxVec3> &p);                    // the same over a view

// The largest triangle of the corners: of all triples i < j < k (in increasing order) the
// first with the largest area; (p0, p1, p2) when all are degenerate. KXERR (nothing
// written) for fewer than 3 points. The counted space forms are in "base/kxpolygonnormal.h".
KXRESULT KxGetLargestTriangleFromPolygon3(const KxVec3 *tri[3], const KxConstArrayMask<KxVec3> &p);  // pointers into the view
KXRESULT KxGetLargestTriangleFromPolygon3(KxVec3 tri[3], const KxConstArrayMask<KxVec3> &p);         // copies of the corners
KXRESULT KxGetLargestTriangleFromPolygon2(const KxVec2 *tri[3], long n, const KxVec2 p[]);           // pointers into p
KXRESULT KxGetLargestTriangleFromPolygon2(KxVec2 tri[3], long n, const KxVec2 p[]);                  // copies of the corners
KXRESULT KxGetLargestTriangleFromPolygon2(const KxVec2 *tri[3], const KxConstArrayMask<KxVec2> &p);  // pointers into the view
KXRESULT KxGetLargestTriangleFromPolygon2(KxVec2 tri[3], const KxConstArrayMask<KxVec2> &p);         // copies of the corners

// Centres.
KXRESULT KxGetCenterOfPolygon3(KxVec3 &c, long n, const KxVec3 p[]);  // centroid of the largest corner triangle; KXERR for n < 3
KXRESULT KxGetCenterOfPolygon2(KxVec2 &c, long n, const KxVec2 p[]);  // centroid of the largest corner triangle; KXERR for n < 3
KxVec2 KxGetCenter(long n, const KxVec2 p[]);                         // mean of the points; the origin for n < 1
KxVec3 KxGetCenter(long n, const KxVec3 p[]);                         // mean of the points; the origin for n < 1

// Angles.
double KxGetPolygonCornerAngle(long n, const KxVec3 p[], int i);  // unsigned angle between the edges at corner i, 0 to π; 0 outside 0 … n - 1
void KxGetPolygonMinAndMaxCornerAngle(double &mn, double &mx, long n, const KxVec3 p[]);  // smallest and largest corner angle; both 0 for n < 3
double KxGetPolygonFaceAngle(long n, const KxVec2 p[], long i);  // angle the other corners sweep seen from corner i (interior angle of a simple polygon)
double KxCalculateCounterClockwiseAngle(const KxVec3 &a, const KxVec3 &b, const KxVec3 &axis);  // turn from b to a about a unit axis, in [0, 2π)
double KxCalculateQuadWarpage(const KxVec3 q[4]);                                               // 1 for a plane quadrilateral, less the more it is warped

// Lengths and edges.
double KxCalculateTotalLength2(long n, const KxVec2 p[], KXBOOL closed);  // length of the polyline, with the closing edge when closed
double KxCalculateTotalLength3(long n, const KxVec3 p[], KXBOOL closed);  // length of the polyline, with the closing edge when closed
long KxFindLongestEdgeIndexOfPolygon(long n, const KxVec2 p[]);           // index of the longest edge, the lowest on ties; 0 for n < 2
long KxFindLongestEdgeIndexOfPolygon(long n, const KxVec3 p[]);           // index of the longest edge, the lowest on ties; 0 for n < 2
long KxFindShortestEdgeIndexOfPolygon(long n, const KxVec2 p[]);          // index of the shortest edge, the lowest on ties; 0 for n < 2
long KxFindShortestEdgeIndexOfPolygon(long n, const KxVec3 p[]);          // index of the shortest edge, the lowest on ties; 0 for n < 2

// Projection matrices.
KXRESULT KxGetPolygonProjectionMatrix(KxMatrix4x4 &m, long n, const KxVec3 p[]);  // carries the polygon's plane onto z = 0, its normal onto -z; KXERR for n < 3
KXRESULT KxMakePlaneProjectionMatrix(KxMatrix4x4 &m, const KxVec3 &o, const KxVec3 &nom,
                                     const KxVec3 &dir);  // projects along dir onto the plane (o, nom); KXERR (m untouched) when dir runs along the plane

#endif
