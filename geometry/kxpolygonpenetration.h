#ifndef KX_GEOMETRY_KXPOLYGONPENETRATION_H
#define KX_GEOMETRY_KXPOLYGONPENETRATION_H

#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxlinesegment.h"

// Whether two polygons in space pierce each other, merely touch or are apart, and how two
// coplanar triangles meet. The answers use the segment classification codes.

KXRESULT KxGetPolygonPenetration(KXLINEPENETRATION &pen, long n1, const KxVec3 p1[], long n2,
                                 const KxVec3 p2[]);                                    // KXCROSSING, KXTOUCHING or KXAPART; KXERR when memory runs out
KXLINEPENETRATION KxCheckTriangleIntersection(const KxVec2 t1[3], const KxVec2 t2[3]);  // KXCROSSING, KXOVERLAPPING, KXSHARINGENDPOINT or KXAPART
KXLINEPENETRATION KxCheckTriangleIntersection(const KxVec3 t1[3], const KxVec3 t2[3], const KxVec3 &nom);  // the same for triangles in one plane of normal nom

#endif
