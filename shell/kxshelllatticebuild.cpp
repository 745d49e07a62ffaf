#include <math.h>

#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshellstore.h"

static KXRESULT CannotCreateLattice(void)
{
    KxErrOut("%s\n", "SetDomain");
    KxErrOut("  Cannot create lattice\n");
    return KXERR;
}

// Some inner cell is classified inside or outside: GetNumCellMarkedAsInsideOrOutside above
// zero, without counting the rest once one is found.
static bool AnyCellMarkedAsInsideOrOutside(const KxShellLattice &ltc)
{
    for (long long z = 0; z < ltc.GetNumBlockZ(); ++z) {
        for (long long y = 0; y < ltc.GetNumBlockY(); ++y) {
            for (long long x = 0; x < ltc.GetNumBlockX(); ++x) {
                const KXSIDE side = ltc.GetBlock(x, y, z)->side;
                if (KXINSIDE == side || KXOUTSIDE == side) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Files every vertex of the mesh in its cell and lowers the flat flags by its position. A
// vertex outside the grid box ends the pass with KXERR and four lines naming it, through
// KxErrOut or, for the subset build, KxPrintf; a sub-lattice passes over such a vertex.
// The progress of a pass over vertices or polygons, nDone of them done, shown at every 64th:
// each takes about the same short time, and the counter reads the clock whenever it is shown.
void KxShellLattice::ShowProgress(KxLoopCounter &ctr, long long nDone)
{
    if ((nDone & 63) == 1) {
        ctr.ShowCounter(nDone);
    }
}

KXRESULT KxShellLattice::RegisterAllVertex(const KxShell &shl, KXBOOL throughErrOut)
{
    KxPrintf("Set Vertices\n");
    BeginVertexCells();
    BeginVertexFiling(shl.GetNumVertex());
    KxLoopCounter ctr;
    ctr.BeginCounter(shl.GetNumVertex());
    long long nDone = 0;
    for (VertexHandle vtHd = shl.FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = shl.FindNextVertex(vtHd)) {
        ShowProgress(ctr, ++nDone);
        KxVec3 pos;
        const KXRESULT read = shl.GetVertexPosition(pos, vtHd);
        flatX = (flatX == KXTRUE && fabs(pos.x) <= KxTolerance) ? KXTRUE : KXFALSE;
        flatY = (flatY == KXTRUE && fabs(pos.y) <= KxTolerance) ? KXTRUE : KXFALSE;
        flatZ = (flatZ == KXTRUE && fabs(pos.z) <= KxTolerance) ? KXTRUE : KXFALSE;
        if ((read != KXOK || FileVertexAt(vtHd, pos) != KXOK) && isSubLattice != KXTRUE) {  // a sub-lattice covers part of the mesh only
            KxVec3 mn, mx;
            shl.GetBoundingBox(mn, mx);
            const char *fmt = "%10.6lf %10.6lf %10.6lf";
            if (throughErrOut == KXTRUE) {
                KxErrOut("KxShellLattice::SetDomain()\n");
                KxErrOut("  Cannot add vertex\n");
                KxErrOut("Bbx %s %s\n", mn.Txt(fmt), mx.Txt(fmt));
                KxErrOut("Vtx %s\n", pos.Txt(fmt));
            } else {
                KxPrintf("KxShellLattice::SetDomain()\n");
                KxPrintf("  Cannot add vertex\n");
                KxPrintf("Bbx %s %s\n", mn.Txt(fmt), mx.Txt(fmt));
                KxPrintf("Vtx %s\n", pos.Txt(fmt));
            }
            ctr.EndCounter();
            EndVertexCells();  // no polygon pass follows
            FinishVertexFiling();
            return KXERR;
        }
    }
    ctr.EndCounter();
    FinishVertexFiling();
    return KXOK;
}

// Needs a grid; a lattice without one refuses.
KXRESULT KxShellLattice::RegisterShell(const KxShell &shl)
{
    return RegisterShellOnGrid(shl, false);
}

// freshGrid: the grid was just made by PrepareLattice and nothing has touched its cells.
KXRESULT KxShellLattice::RegisterShellOnGrid(const KxShell &shl, bool freshGrid)
{
    shell = &shl;
    if (IsEmpty() == KXTRUE) {
        return KXERR;
    }
    MarkCells(freshGrid);
    if (freshGrid) {
        NoteCellsEmpty();  // the cell store's layouts need not read what the cells held
    }
    if (RegisterAllVertex(shl, KXTRUE) != KXOK) {
        return KXERR;
    }
    KxPrintf("Setting Polygons\n");
    // As SetDomain_Polygon over every live polygon, each filed as it is found, while its
    // record is at hand.
    const long long nPl = shl.GetNumPolygon();
    ReserveCopies(nPl);
    BeginPolygonFiling(nPl);
    KxLoopCounter ctr;
    ctr.BeginCounter(nPl);
    long long nDone = 0;
    for (PolygonHandle h = shl.FindNextPolygon(PolygonHandle()); !h.IsNull(); h = shl.FindNextPolygon(h)) {
        ShowProgress(ctr, ++nDone);
        AddPolygon(h);
    }
    ctr.EndCounter();
    EndVertexCells();
    FinishPolygonFiling();
    if (insideOutsideInfoEnabled == KXTRUE) {
        // A sub-lattice holds only the polygons that reach into its box.
        FillRange(shl, 0, 0, 0, (int)nBlkX - 1, (int)nBlkY - 1, (int)nBlkZ - 1, nullptr, nullptr, isSubLattice != KXTRUE, freshGrid);
    }
    return KXOK;
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nCell)
{
    if (PrepareLattice(shl, nCell) != KXOK || RegisterShellOnGrid(shl, true) != KXOK) {
        return CannotCreateLattice();
    }
    if (AnyCellMarkedAsInsideOrOutside(*this)) {
        return KXOK;
    }
    return SetDomainWithIncreasedLatticeSize(shl);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nCell)
{
    if (PrepareLattice(shl, mn, mx, nCell) != KXOK || RegisterShellOnGrid(shl, true) != KXOK) {
        return CannotCreateLattice();
    }
    if (AnyCellMarkedAsInsideOrOutside(*this)) {
        return KXOK;
    }
    return SetDomainWithIncreasedLatticeSize(shl);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nx, long long ny, long long nz)
{
    if (PrepareLattice(shl, nx, ny, nz) != KXOK) {
        return CannotCreateLattice();
    }
    return RegisterShellOnGrid(shl, true);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz)
{
    if (PrepareLattice(shl, mn, mx, nx, ny, nz) != KXOK) {
        return CannotCreateLattice();
    }
    return RegisterShellOnGrid(shl, true);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], long long nCell)
{
    KxVec3 mn, mx, ext;
    if (GetShellBoxWithMargin(mn, mx, ext, shl) != KXOK) {
        shell = &shl;
        KxErrOut("KxShellLattice::SetDomain()\n  Cannot create lattice\n");
        return KXERR;
    }
    long long cnt[3];
    CubeRootCounts(cnt, ext, nCell, KXFALSE, KXFALSE);
    return SetDomain(shl, nPl, plHdList, mn, mx, cnt[0], cnt[1], cnt[2]);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], const KxVec3 &mn, const KxVec3 &mx, long long nCell)
{
    long long cnt[3];
    CubeRootCounts(cnt, KxComponentwiseMax(mn, mx) - KxComponentwiseMin(mn, mx), nCell, KXFALSE, KXFALSE);
    return SetDomain(shl, nPl, plHdList, mn, mx, cnt[0], cnt[1], cnt[2]);
}

KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], long long nx, long long ny, long long nz)
{
    KxVec3 mn, mx, ext;
    if (GetShellBoxWithMargin(mn, mx, ext, shl) != KXOK) {
        shell = &shl;
        KxErrOut("KxShellLattice::SetDomain()\n  Cannot create lattice\n");
        return KXERR;
    }
    return SetDomain(shl, nPl, plHdList, mn, mx, nx, ny, nz);
}

// Registers every vertex but only the listed polygons, and classifies against those
// polygons alone. A null list counts as an empty one.
KXRESULT KxShellLattice::SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], const KxVec3 &mn, const KxVec3 &mx, long long nx,
                                   long long ny, long long nz)
{
    if (plHdList == nullptr) {
        nPl = 0;
    }
    KxPrintf("Building Shell Lattice\n");
    if (CreateGrid(shl, mn, mx, nx, ny, nz, nPl) != KXOK) {
        KxErrOut("KxShellLattice::SetDomain()\n  Cannot create lattice\n");
        return KXERR;
    }
    MarkCells(true);
    if (RegisterAllVertex(shl, KXFALSE) != KXOK) {
        return KXERR;
    }
    KxPrintf("Setting Polygons\n");
    SetDomain_Polygon(shl, nPl, plHdList);
    if (insideOutsideInfoEnabled == KXTRUE) {
        KxShellPolygonStore limitTo(shl);
        if (1 <= nPl) {
            limitTo.Add(nPl, plHdList);
        }
        FillUndeterminedBlockRange(shl, 0, 0, 0, (int)nBlkX - 1, (int)nBlkY - 1, (int)nBlkZ - 1, 1 <= nPl ? &limitTo : nullptr, nullptr);
    }
    return KXOK;
}

// One more layer of cells of the same size on every side; needs a grid to grow from.
KXRESULT KxShellLattice::SetDomainWithIncreasedLatticeSize(const KxShell &shl)
{
    KxStreamOut(KXSTDOUT, "Re-creating with increased lattice size.\n");
    const KxVec3 mn = boxMin - blkSize, mx = boxMax + blkSize;
    if (IsEmpty() == KXTRUE || PrepareLattice(shl, mn, mx, nBlkX + 2, nBlkY + 2, nBlkZ + 2) != KXOK) {
        KxStreamOut(KXSTDOUT, "%s %d\n", "SetDomainWithIncreasedLatticeSize", 542);
        KxStreamOut(KXSTDOUT, "  Cannot create lattice.\n");
        return KXERR;
    }
    return RegisterShellOnGrid(shl, true);
}

// A grid one cell thick across thinAxis (0 x, 1 y, 2 z) with square cells of about
// nCell cells over the two other extents. Points on one line (or no vertex) give no cell
// edge and fail.
KXRESULT KxShellLattice::SetDomainFlat(const KxShell &shl, long long nCell, int thinAxis)
{
    insideOutsideInfoEnabled = KXFALSE;
    if (shl.GetNumVertex() < 1) {
        shell = &shl;
        return CannotCreateLattice();
    }
    KxVec3 mn, mx;
    shl.GetBoundingBox(mn, mx);
    const KxVec3 ext = mx - mn;
    const int s1 = (thinAxis == 0 ? 1 : 0), s2 = (thinAxis == 2 ? 1 : 2);
    const double e = sqrt(ext[s1] * ext[s2] / ((double)nCell + 1.0));
    if (!(0.0 < e) || !isfinite(e)) {
        shell = &shl;
        return CannotCreateLattice();
    }
    long long cnt[3];
    for (int i = 0; i < 3; ++i) {
        if (i == thinAxis) {
            cnt[i] = 1;
            mn[i] -= e / 2.0;
            mx[i] += e / 2.0;
        } else {
            const double q = ext[i] / e;
            cnt[i] = (2147483646.0 <= q) ? 2147483647 : (long long)q + 1;
            mn[i] -= 0.01 * ext[i];
            mx[i] += 0.01 * ext[i];
        }
    }
    if (PrepareLattice(shl, mn, mx, cnt[0], cnt[1], cnt[2]) != KXOK) {
        return CannotCreateLattice();
    }
    return RegisterShellOnGrid(shl, true);
}

KXRESULT KxShellLattice::SetDomainXYMode(const KxShell &shl, long long nCell)
{
    return SetDomainFlat(shl, nCell, 2);
}

KXRESULT KxShellLattice::SetDomainYZMode(const KxShell &shl, long long nCell)
{
    return SetDomainFlat(shl, nCell, 0);
}

KXRESULT KxShellLattice::SetDomainXZMode(const KxShell &shl, long long nCell)
{
    return SetDomainFlat(shl, nCell, 1);
}

// Ties fall to the later choices: YZ only when x is strictly the thinnest, then XZ when z
// beats y, else XY.
KXRESULT KxShellLattice::SetDomain2DMode(const KxShell &shl, long long nCell)
{
    KxVec3 mn, mx;
    if (0 < shl.GetNumVertex()) {
        shl.GetBoundingBox(mn, mx);
    }
    const KxVec3 ext(fabs(mx.x - mn.x), fabs(mx.y - mn.y), fabs(mx.z - mn.z));
    if (ext.y > ext.x && ext.z > ext.x) {
        return SetDomainYZMode(shl, nCell);
    }
    if (ext.z > ext.y) {
        return SetDomainXZMode(shl, nCell);
    }
    return SetDomainXYMode(shl, nCell);
}
