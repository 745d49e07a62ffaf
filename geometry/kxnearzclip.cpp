#include "geometry/kxnearzclip.h"

#include <math.h>

#include "base/kxtolerance.h"

static bool IsKept(const KxVec3 &p, double nearZ, KXBOOL keepAbove)
{
    return keepAbove == KXTRUE ? p.z >= nearZ : p.z <= nearZ;
}

// Each edge contributes its start when kept and, when it crosses the plane, the crossing
// point with z exactly nearZ. A kept end lying on the plane is its own crossing and is not
// repeated. An edge that changes side while running within tol of parallel to the plane
// has no usable crossing; its kept end alone remains.
KXRESULT KxClipPolygonWithNearZ(KxArray<KxVec3> &clipped, long n, const KxVec3 p[], double nearZ, KXBOOL keepAbove)
{
    clipped.CleanUp();
    for (long i = 0; i < n; i++) {
        const KxVec3 &a = p[i], &b = p[(i + 1) % n];
        const bool keepA = IsKept(a, nearZ, keepAbove), keepB = IsKept(b, nearZ, keepAbove);
        if (keepA) {
            clipped.AppendItem(a);
        }
        const bool onPlane = (keepA ? a.z : b.z) == nearZ;
        if (keepA != keepB && !onPlane && fabs(b.z - a.z) >= KxTolerance) {
            KxVec3 crs = a + (b - a) * ((nearZ - a.z) / (b.z - a.z));
            crs.z = nearZ;
            clipped.AppendItem(crs);
        }
    }
    return clipped.GetN() > 2 ? KXOK : KXERR;
}
