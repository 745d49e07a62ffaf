#include <math.h>

#include "kxshellfixture.h"

// The test sphere of unit radius, its new vertices then moved along their direction from
// the centre to radius × (1 + 0.3 sin 3θ cos 3φ), θ measured from the sphere's pole axis y.
void KxMakeTestBlob(KxShell &shell, int nLat, int nLon, const KxVec3 &centre, double radius)
{
    const KxShellVertexHandle before = shell.FindPrevVertex(KxShellVertexHandle());
    KxMakeTestSphere(shell, nLon, nLat, 1.0);
    KxShellVertexHandle vtHd = before.IsNull() ? shell.FindNextVertex(KxShellVertexHandle()) : shell.FindNextVertex(before);
    for (; !vtHd.IsNull(); vtHd = shell.FindNextVertex(vtHd)) {
        KxVec3 d;
        shell.GetVertexPosition(d, vtHd);
        const double theta = acos(d.y < -1.0 ? -1.0 : (d.y > 1.0 ? 1.0 : d.y)), phi = atan2(d.z, d.x);
        shell.ModifyVertexPosition(vtHd, centre + d * (radius * (1.0 + 0.3 * sin(3.0 * theta) * cos(3.0 * phi))));
    }
}
