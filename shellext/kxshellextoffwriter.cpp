/*
 * Writes a mesh as OFF text in one pass over its vertices and one over its polygons, with the
 * third header count fixed at 0.
 */
#include "shellext/kxshellextoffwriter.h"

KXRESULT KxShellExtOffWriter::WriteOff(KxTextOutputStream &out, const KxShellExt &shl)
{
    KXRESULT res = KXOK;
    // One failed write leaves res at KXERR for good, yet the remaining output is still attempted.
    const auto keep = [&res](KXRESULT r) { res = (r == KXOK ? res : KXERR); };
    shl.Encache();
    keep(out.Puts("OFF\n"));
    keep(out.Printf("%lld %lld 0\n", shl.GetNumVertex(), shl.GetNumPolygon()));
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        keep(out.Printf("%lf %lf %lf\n", pos.x, pos.y, pos.z));
    }
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        int n;
        const KxShell::VertexHandle *loop;
        shl.GetVertexListOfPolygon(n, loop, p);
        keep(out.Printf("%d", n));
        for (int k = 0; k < n; ++k) {
            keep(out.Printf(" %d", shl.GetVertexIdFromHandle(loop[k])));
        }
        keep(out.Puts("\n"));
    }
    return res;
}
