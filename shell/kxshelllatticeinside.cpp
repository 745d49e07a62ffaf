// Point-in-solid test of the shell lattice. A point in a classified empty cell is answered
// from the cell's side; a point in a boundary cell is tested against the polygons of its
// cell and then by short rays towards the nearest classified cells; only a point in an
// undetermined cell falls back on the mesh's own test over every polygon.
#include "base/kxplane.h"
#include "base/kxprintf.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshelllatticelinefilter.h"

KXSIDE KxShellLattice::CheckInsideSolid(const KxVec3 &pos, KXBOOL showDetail) const
{
    if (insideOutsideInfoEnabled != KXTRUE) {
        KxErrOut("KxShellLattice::CheckInsideSolid()\n");
        KxErrOut("  Inside/Outside information is disabled.\n");
        return KXUNKNOWNSIDE;
    }
    if (InSubLatticeBox(pos)) {
        const KXSIDE side = subLattice->CheckInsideSolid(pos, showDetail);
        if (side != KXUNKNOWNSIDE) {
            return side;
        }
    }
    if (keepRayTrace == KXTRUE) {
        ClearRayTrace();
    }
    int x, y, z;
    if (GetBlockIndex(x, y, z, pos) != KXOK) {
        if (showDetail == KXTRUE) {
            KxPrintf("KxShellLattice::CheckInsideSolid()\n");
            KxPrintf("  Report : Outside of the grids.  Assuming outside of the solid.\n");
        }
        return isSubLattice == KXTRUE ? KXUNKNOWNSIDE : KXOUTSIDE;  // a sub-lattice leaves it to its parent
    }
    const KXSIDE side = GetBlock(x, y, z)->side;
    switch (side) {
    case KXINSIDE:
    case KXOUTSIDE:
        if (showDetail == KXTRUE) {
            KxPrintf("KxShellLattice::CheckInsideSolid()\n");
            KxPrintf("  Check 1\n");
        }
        return side;
    case KXBOUNDARY:
        if (showDetail == KXTRUE) {
            KxPrintf("KxShellLattice::CheckInsideSolid()\n");
            KxPrintf("  Check 2\n");
        }
        return SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(pos, showDetail);
    default:
        KxErrOut("KxShellLattice::CheckInsideSolid()\n");
        KxErrOut("  Error : Undetermined Cell Remains!\n");
        if (isSubLattice == KXTRUE) {
            return KXUNKNOWNSIDE;
        }
        return shell->CheckInsideSolid(pos, nullptr, nullptr, KXFALSE);
    }
}

namespace {

// A triangle whose plane, by its own cross product, lies farther than twice the tolerance
// from the point: its fitted plane, the same plane up to rounding, cannot hold the point.
bool IsClearlyOffTrianglePlane(bool wellShaped, const KxVec3 vtx[], const KxVec3 &pos)
{
    if (!wellShaped) {
        return false;
    }
    const KxVec3 nom = (vtx[1] - vtx[0]) ^ (vtx[2] - vtx[0]);
    const double h = (pos - vtx[0]) * nom;
    return h * h > 4.0 * KxTolerance * KxTolerance * nom.GetSquareLength();
}

// The point lies on the polygon read: on its fitted plane and inside or on the outline. A
// polygon whose plane cannot be had is not. Reader is the lattice's PolygonReader.
template <class Reader>
bool IsOnReadPolygon(Reader &plg, const KxVec3 &pos)
{
    if (IsClearlyOffTrianglePlane(plg.wellShaped, plg.vtx, pos)) {
        return false;
    }
    const KxPlane *pln = plg.Plane();
    if (pln == nullptr || pln->CheckOnPlane(pos) != KXTRUE) {
        return false;
    }
    const KXSIDE side = plg.CheckInside(pos);
    return side == KXINSIDE || side == KXBOUNDARY;
}

}  // namespace

// The point lies on one of the polygons of the cell at a LinearIndex. With the cell index of
// a whole build the copies are read without the cell, and a well-shaped triangle whose ball
// keeps clear of the point is passed over from its ball alone, four balls at a time, as the full test could only
// find the point outside it; otherwise the cell's entries are read, those whose vertices
// cannot be had passed over.
bool KxShellLattice::IsOnPolygonOfCell(PolygonReader &plg, long long at, const KxVec3 &pos) const
{
    if (0 < cellCopyBegin.GetN()) {
        const KxShellLatticeBallQuadPointFilter balls(pos);
        const int last = cellCopyBegin[at + 1];
        for (int k = cellCopyBegin[at]; k < last; k = (k | 3) + 1) {
            const BallQuad &q = cellBallQuad[k >> 2];
            const int passed = balls.KeepClear(KxShellLatticeBallQuadLanes(q.x, q.y, q.z, q.radius)) & KxShellLatticeQuadWellShaped(q.radius);
            for (int read = ~passed & KxShellLatticeQuadLanes(k, last); read != 0; read &= read - 1) {
                const int e = (k & ~3) + __builtin_ctz((unsigned int)read);
                plg.ReadCopy(cellCopySlot[e], cellPlgRun.GetArray() + e);
                if (IsOnReadPolygon(plg, pos)) {
                    return true;
                }
            }
        }
        return false;
    }
    const KxShellLatticeElem &cell = blk[at];
    for (long i = 0; i < (long)cell.plgList.GetN(); ++i) {
        if (plg.Read(cell, i) && IsOnReadPolygon(plg, pos)) {
            return true;
        }
    }
    return false;
}

// Tries the classified cells on the faces of growing cubes of cells around the point's
// cell, the nearest ring first; the first ray whose crossings can be counted decides. A
// cell beyond the grid counts as outside, except on a sub-lattice, whose grid is only part
// of the solid's surroundings: there it is passed over. Gives up after ten undecided rays.
KXSIDE KxShellLattice::SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(const KxVec3 &pos, KXBOOL) const
{
    int ix, iy, iz;
    GetBlockIndex(ix, iy, iz, pos);
    PolygonReader plg(*this);
    if (GetBlock(ix, iy, iz) != nullptr && IsOnPolygonOfCell(plg, LinearIndex(ix, iy, iz), pos)) {
        return KXBOUNDARY;
    }

    const long long nMax = (nBlkX > nBlkY ? (nBlkX > nBlkZ ? nBlkX : nBlkZ) : (nBlkY > nBlkZ ? nBlkY : nBlkZ));
    int nFail = 0;
    for (int r = 1; r < nMax && nFail < 10; ++r) {
        for (int a = -r; a <= r && nFail < 10; ++a) {
            for (int b = -r; b <= r && nFail < 10; ++b) {
                const KxVec3i target[6] = {
                    KxVec3i(ix + a, iy + b, iz - r), KxVec3i(ix + a, iy + b, iz + r), KxVec3i(ix + a, iy - r, iz + b),
                    KxVec3i(ix + a, iy + r, iz + b), KxVec3i(ix - r, iy + a, iz + b), KxVec3i(ix + r, iy + a, iz + b),
                };
                for (int k = 0; k < 6 && nFail < 10; ++k) {
                    const KxShellLatticeElem *t = GetBlock(target[k].x, target[k].y, target[k].z);
                    if (t == nullptr && isSubLattice == KXTRUE) {
                        continue;
                    }
                    const KXSIDE targetSide = (t == nullptr ? KXOUTSIDE : t->side);
                    if (targetSide != KXINSIDE && targetSide != KXOUTSIDE) {
                        continue;
                    }
                    const KXSIDE side = ShootFiniteRay(pos, ix, iy, iz, target[k].x, target[k].y, target[k].z, targetSide);
                    if (side != KXUNKNOWNSIDE) {
                        return side;
                    }
                    if (++nFail == 10) {
                        KxErrOut("Failed 10 times.  Giving Up.\n");
                    }
                }
            }
        }
    }
    KxErrOut("KxShellLattice::SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary()\n");
    KxErrOut("  Reached dead end!\n");
    return KXUNKNOWNSIDE;
}
