#ifndef KX_GEOMETRY_KXPOLYGONSHAPE_H
#define KX_GEOMETRY_KXPOLYGONSHAPE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Tests of the shape of a polygon (n points in order, the last joined to the first):
// convexity, diagonals, single corners, orientation, crossing edges, directions pointing
// into it, and a point strictly inside it. Several answers have three values: KXFALSE,
// KXTRUE and KXUNDECIDED when no unambiguous evidence was found. Degenerate polygons give
// fixed answers, never a failure. Free functions without state, reading only KxTolerance
// (and KxCoordSysModel in KxCheckFlipDirection3); their scratch buffers are per call, so
// they may run on several threads at once.

KXBOOL KxCheckConvexByAngle2(long n, const KxVec2 p[]);                   // no corner turns against the others
KXBOOL KxCheckConvexByAngle2(const KxConstArrayMask<KxVec2> &p);          // the same over a view
KXBOOL KxCheckConvexByAngle3(long n, const KxVec3 p[]);                   // no corner turns against the others
KXBOOL KxCheckConvexByAngle3(const KxConstArrayMask<KxVec3> &p);          // the same over a view
KXBOOL KxCheckConvex2(long n, const KxVec2 p[], KXBOOL strict);           // by the turns; strict also checks every diagonal
KXBOOL KxCheckConvex2(const KxConstArrayMask<KxVec2> &p, KXBOOL strict);  // the same over a view
KXBOOL KxCheckConvex3(long n, const KxVec3 p[], KXBOOL strict);           // by the turns; strict also checks every diagonal
KXBOOL KxCheckConvex3(const KxConstArrayMask<KxVec3> &p, KXBOOL strict);  // the same over a view

KXBOOL KxCheckSeparatability2(long n, const KxVec2 p[], int i, int j);  // the diagonal from corner i to j runs inside
KXBOOL KxCheckSeparatability3(long n, const KxVec3 p[], int i, int j);  // the same in space
KXBOOL KxIsConvexCorner2(long n, const KxVec2 p[], long c);             // corner c turns as the polygon does; KXFALSE when reflex
KXBOOL KxIsConvexCorner3(long n, const KxVec3 p[], long c);             // the same in the polygon's own plane

KXBOOL KxCheckFlipDirection2(long n, const KxVec2 p[]);                     // KXTRUE when the points run clockwise
KXBOOL KxCheckFlipDirection3(long n, const KxVec3 p[], const KxVec3 &nom);  // KXTRUE when they run against nom (axis model 0)

KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec2> &p);                     // two edges cross
KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec2 p[]);                              // two edges cross
KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec3> &p);                     // two edges cross, in the polygon's plane
KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec3 p[]);                              // two edges cross, in the polygon's plane
KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec3> &p, const KxVec3 &nom);  // two edges cross, in the plane normal to nom
KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec3 p[], const KxVec3 &nom);           // two edges cross, in the plane normal to nom

KXBOOL KxVectorPointingInside(long n, const KxVec2 p[], long i, const KxVec2 &v);          // v from corner i points into the polygon
KXBOOL KxVectorPointingInsideFromEdge(long n, const KxVec2 p[], long i, const KxVec2 &v);  // v from the middle of edge i points into it

KXRESULT KxGetArbitraryInsidePointOfPolygon2(KxVec2 &in, long n, const KxVec2 p[], KXBOOL strict);  // some point strictly inside
KXRESULT KxGetArbitraryInsidePointOfPolygon3(KxVec3 &in, long n, const KxVec3 p[], KXBOOL strict);  // some point strictly inside

#endif
