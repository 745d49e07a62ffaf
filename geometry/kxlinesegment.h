#ifndef KX_GEOMETRY_KXLINESEGMENT_H
#define KX_GEOMETRY_KXLINESEGMENT_H

#include "base/kxdefs.h"
#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Lines, segments and polylines: intersections, closest points, distances, tangents, how two
// segments meet, and the intersections of a line with a circle, a sphere and a cylinder.
// Every comparison is made against KxTolerance (tol): two points coincide when their squared
// distance is below tol², a line is degenerate when its squared length is at most tol², and
// "in between" is KxCheckInBetween2/3. Nothing here keeps state or allocates. The foot of a
// point on a line and the point-to-line and point-to-segment distances are in
// "base/kxpointline.h".

// How two segments meet.
enum KXLINEPENETRATION {
    KXCROSSING = 0,         // they cross at one point inside both; no end is involved
    KXOVERLAPPING = 1,      // no single intersection; they lie on one line and their boxes overlap
    KXTOUCHING = 2,         // an end of one lies on the other
    KXSHARINGENDPOINT = 3,  // an end of one coincides with an end of the other
    KXAPART = 4             // they do not meet
};

// Infinite lines.
KXRESULT KxGetLineIntersection2(KxVec2 &crs, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &q1,
                                const KxVec2 &q2);  // lines p1p2 and q1q2 meet; KXERR (crs untouched) when parallel
KXBOOL KxCheckLineOverlap2(const KxVec2 &p1, const KxVec2 &d1, const KxVec2 &p2, const KxVec2 &d2);  // lines (point, direction) are one line
KXBOOL KxCheckLineOverlap3(const KxVec3 &p1, const KxVec3 &d1, const KxVec3 &p2, const KxVec3 &d2);  // lines (point, direction) are one line
KXRESULT KxGetNearestPointOfTwoLine(KxVec3 &np1, KxVec3 &np2, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &q1,
                                    const KxVec3 &q2);  // closest points of lines p1p2, q1q2; KXERR (p1 and its foot) when parallel
KXRESULT KxGetTwoPlaneCrossLine(KxVec3 &org, KxVec3 &dir, const KxPlane &pl1,
                                const KxPlane &pl2);  // a point and unit direction of the line where two planes meet

// Segments.
KXLINEPENETRATION KxGetLinePenetration2(const KxVec2 &a1, const KxVec2 &a2, const KxVec2 &b1, const KxVec2 &b2);  // how segments a and b meet
KXLINEPENETRATION KxGetLinePenetration3(const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2);  // the same for coplanar segments in space
KXBOOL KxIsLineSegIntersectionReliable2(const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &q1,
                                        const KxVec2 &q2);                    // KXFALSE for nearly parallel segments nearly touching
KxVec2 KxGetNearestPointOnLinePiece(const KxVec2 seg[2], const KxVec2 &pos);  // the point of segment seg nearest to pos
KxVec3 KxGetNearestPointOnLinePiece(const KxVec3 seg[2], const KxVec3 &pos);  // the point of segment seg nearest to pos
double KxGetDistanceBetweenTwoLineSegment(const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2);  // shortest distance of two segments

// Polylines (n points joined in order, not closed).
KXRESULT KxGetNearestPointOnLineSegments2(KxVec2 &np, int &idx, KXBOOL &isVertex, long n, const KxVec2 p[],
                                          const KxVec2 &pos);  // nearest point, its vertex or segment index; KXERR for n < 1
KXRESULT KxGetNearestPointOnLineSegments3(KxVec3 &np, int &idx, KXBOOL &isVertex, long n, const KxVec3 p[],
                                          const KxVec3 &pos);  // nearest point, its vertex or segment index; KXERR for n < 1
KXRESULT KxGetTangentialVectorAtNodeOfLineSegments3(KxVec3 &tan, long idx, long n, const KxVec3 p[]);  // unit tangent at vertex idx
KXRESULT KxGetTangentialVectorOnEdgeOfLineSegments3(KxVec3 &tan, int seg, int n, const KxVec3 p[]);    // unit direction of segment seg

// Circles, spheres and cylinders.
KXRESULT KxComputeCircleLineIntersection(KxVec2 itsc[2], const KxVec2 &c, double r, const KxVec2 &p1, const KxVec2 &p2);  // line p1p2 meets circle (c, r)
KXRESULT KxComputeCircleLineIntersection(KxVec2 itsc[2], const KxVec2 &c, double r, const KxVec2 ln[2]);                  // the same with ln[0], ln[1]
KXRESULT KxComputeCircleTangentPoint(KxVec2 tan[2], const KxVec2 &c, double r, const KxVec2 &from);  // tangent points of circle (c, r) seen from a point
KXRESULT KxComputeSphereLineIntersection(KxVec3 &i1, KxVec3 &i2, const KxVec3 &c, double r, const KxVec3 &p1,
                                         const KxVec3 &p2);  // line p1p2 pierces sphere (c, r); a tangent fails
KXRESULT KxCalculateCylinderLineIntersection(KxVec3 itsc[2], const KxVec3 &c1, const KxVec3 &c2, double r, const KxVec3 &p1,
                                             const KxVec3 &p2);  // line p1p2 meets the infinite cylinder of axis c1c2

// Closest of a set of vectors (unit vectors expected, nothing normalised).
int KxFindClosestAxis(const KxVec3 &v, long n, const KxVec3 axes[]);    // index of the largest |v·axes[i]|; 0 when n < 1
int KxFindClosestVector(const KxVec3 &v, long n, const KxVec3 vecs[]);  // index of the largest v·vecs[i]; 0 when n < 1

#endif
