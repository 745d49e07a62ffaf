/*
 * Instantiates the shared corner-cutting template for plane and space points, so both overloads
 * choose cuts alike.
 */
#include "geometry/kxtriangulateconvexpolygon.h"

KxArray<long, 1> KxTriangulateConvexPolygon(const KxConstArrayMask<KxVec2> &p)
{
    return KxTriangulateConvexPolygonTemplate(p);
}

KxArray<long, 1> KxTriangulateConvexPolygon(const KxConstArrayMask<KxVec3> &p)
{
    return KxTriangulateConvexPolygonTemplate(p);
}
