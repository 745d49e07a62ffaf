#ifndef KX_GEOMETRY_KXINSIDETEST_H
#define KX_GEOMETRY_KXINSIDETEST_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxpointline.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Where a point lies against a box, a segment, a triangle or a polygon, in the plane and in
// space. Every test compares against KxTolerance (tol), read anew at each call; a box is
// given by its minimum and maximum corner (element 0 and 1 where it is an array). The slab
// test KxCheckInBetween2/3 and the point-in-box test KxCheckInsideBoundingBox2/3 are in
// "base/kxpointline.h". None keeps state; all may run on several threads at once.

// Position of a point against a region.
enum KXSIDE {
    KXINSIDE = 0,
    KXOUTSIDE = 1,
    KXBOUNDARY = 2,    // on the border within tol
    KXUNKNOWNSIDE = 3  // no decision: a degenerate region, or every trial ray ambiguous
};

// Boxes.
KXBOOL KxCheckBoundingBoxCollision2(const KxVec2 &min1, const KxVec2 &max1, const KxVec2 &min2,
                                    const KxVec2 &max2);  // boxes overlap or are apart by less than tol
KXBOOL KxCheckBoundingBoxCollision3(const KxVec3 &min1, const KxVec3 &max1, const KxVec3 &min2,
                                    const KxVec3 &max2);                                   // boxes overlap or are apart by less than tol
KXBOOL KxCheckOutsideBoundingBox(const KxVec2 box[2], long n, const KxVec2 p[]);           // all points on or beyond one face (or none)
KXBOOL KxCheckOutsideBoundingBox(const KxVec2 box[2], const KxConstArrayMask<KxVec2> &p);  // the same over a view
KXBOOL KxCheckOutsideBoundingBox(const KxVec3 box[2], long n, const KxVec3 p[]);           // all points on or beyond one face (or none)
KXBOOL KxCheckOutsideBoundingBox(const KxVec3 box[2], const KxConstArrayMask<KxVec3> &p);  // the same over a view
KXRESULT KxInflateBoundingBox(KxVec2 &newMin, KxVec2 &newMax, const KxVec2 &mn, const KxVec2 &mx, double factor);  // box scaled about its centre; KXOK
KXRESULT KxInflateBoundingBox(KxVec3 &newMin, KxVec3 &newMax, const KxVec3 &mn, const KxVec3 &mx, double factor);  // box scaled about its centre; KXOK

// Segments and edges.
KXBOOL KxCheckPointIsOnLineSegment3(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b);             // p within tol of segment ab
KXBOOL KxPointEdgeDistanceIsWithinRangeOf(const KxVec3 &p, int n, const KxVec3 q[], double ratio);  // p within ratio × edge length of some edge's line

// Triangles and polygons.
KXSIDE KxCheckInsideTriangle2(const KxVec2 &p, const KxVec2 tri[3]);                         // p against a triangle; a degenerate one has no inside
KXSIDE KxCheckInsideTriangle3(const KxVec3 &p, const KxVec3 tri[3]);                         // p against a triangle in space, p taken to lie in its plane
bool KxIsOnTriangle3(const KxVec3 &p, const KxVec3 tri[3]);                                  // KxCheckInsideTriangle3 answers inside or boundary, found sooner
KXSIDE KxCheckInsidePolygon2(const KxVec2 &p, long n, const KxVec2 q[]);                     // p against a plane polygon, by rays towards long edges
KXSIDE KxCheckInsidePolygon3(const KxVec3 &p, long n, const KxVec3 q[]);                     // p against a space polygon, in the polygon's own plane
KXSIDE KxCheckInsidePolygon3(const KxVec3 &p, long n, const KxVec3 q[], const KxVec3 &nom);  // the same with the caller's unit normal
KXRESULT KxGetInsideTestNormal(KxVec3 &nom, long n, const KxVec3 q[]);                       // the unit normal the test without one projects along; KXERR: none

#endif
