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
    KxArray<PolygonHandle, 16> candidate;
    KxArray<KxVec3> crossing;
    KxArray<PolygonHandle> crossed;
    if (ltc->MakePossibllyCollidingPolygonList(candidate, p1, p2) != KXOK) {
        return ShootFiniteRay(crs, plHd, p1, p2);  // no cells to ask (or no memory for their list): every polygon is tested
    }
    for (long i = 0; i < (long)candidate.GetN(); ++i) {
        KxVec3 x;
        if (ShootSegmentAtPolygon(x, candidate[i], p1, p2) == KXTRUE && (crossing.AppendItem(x) != KXOK || crossed.AppendItem(candidate[i]) != KXOK)) {
            return KXERR;
        }
    }
    crs.MoveFrom(crossing);
    plHd.MoveFrom(crossed);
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
