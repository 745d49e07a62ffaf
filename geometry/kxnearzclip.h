#ifndef KX_GEOMETRY_KXNEARZCLIP_H
#define KX_GEOMETRY_KXNEARZCLIP_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

// Cuts a polygon in view space at the plane z = nearZ. A point is kept when its z >= nearZ
// for keepAbove KXTRUE and when its z <= nearZ otherwise; where an edge leaves the kept
// side a point on the plane takes the place of the rest. clipped receives the outline
// (emptied first); KXOK only when more than two points remain.
KXRESULT KxClipPolygonWithNearZ(KxArray<KxVec3> &clipped, long n, const KxVec3 p[], double nearZ, KXBOOL keepAbove); // polygon cut at z = nearZ

#endif
