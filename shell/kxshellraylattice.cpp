// The segment and ray queries of the shell that take a lattice over it: the lattice lists
// the polygons of the cells around the segment and only those are tested.
#include "shell/kxshell.h"
#include "shell/kxshelllattice.h"

// With a lattice built over this shell, the candidates are the polygons of the cells that
// the segment's bounding box overlaps, each once, and the crossings keep their order; with
// no lattice, or one built over another mesh (whose handles mean nothing here), every
// polygon is tested.
KXRESULT KxShell::ShootFiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &p1, const KxVec3 &p2, const KxShellLattice *ltc) const
{
    if (ltc == nullptr || ltc->GetShell() != this) {
        return ShootFiniteRay(crs, plHd, p1, p2);
    }
    crs.CleanUp();
    plHd.CleanUp();
    KxArray<PolygonHandle, 16> candidate;
    ltc->MakePossibllyCollidingPolygonList(candidate, p1, p2);
    for (long i = 0; i < (long)candidate.GetN(); ++i) {
        KxVec3 x;
        if (ShootSegmentAtPolygon(x, candidate[i], p1, p2) == KXTRUE) {
            crs.AppendItem(x);
            plHd.AppendItem(candidate[i]);
        }
    }
    return KXOK;
}

// The segment query on the part of the ray ahead of org inside the shell's grown bounding box.
KXRESULT KxShell::ShootInfiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &org, const KxVec3 &vec, const KxShellLattice *ltc) const
{
    KxVec3 p1, p2;
    if (ClipRayByBoundingBox(p1, p2, org, vec) != KXTRUE) {
        crs.CleanUp();
        plHd.CleanUp();
        return KXOK;
    }
    return ShootFiniteRay(crs, plHd, p1, p2, ltc);
}
