#include <math.h>

#include "base/kxprintf.h"
#include "base/kxquicksort.h"
#include "base/kxvisited.h"
#include "geometry/kxboundingboxmaker3.h"
#include "shell/kxshelllattice.h"

// The box of cells between two corner cells, given in any order, cut to the indices that
// GetBlock accepts (0 to the count on each axis), so a region far beyond the grid costs nothing.
void KxShellLattice::ClampedCellBox(long long lo[3], long long hi[3], int x0, int y0, int z0, int x1, int y1, int z1) const
{
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    const long long a[3] = {x0, y0, z0}, b[3] = {x1, y1, z1};
    for (int i = 0; i < 3; ++i) {
        lo[i] = (a[i] < b[i] ? a[i] : b[i]);
        hi[i] = (a[i] < b[i] ? b[i] : a[i]);
        lo[i] = lo[i] < 0 ? 0 : lo[i];
        hi[i] = count[i] < hi[i] ? count[i] : hi[i];
    }
}

// Every polygon registered in a cell of the box of cells, once, in the order of the first
// cell holding it (x, then y, then z) and its place there. The box is first cut to the
// cells that exist, so a region far beyond the grid costs nothing.
KXRESULT KxShellLattice::MakeListOfPolygonsThatGoThroughTheBlockRegion(KxArray<PolygonHandle, 16> &plHdList, int x0, int y0, int z0, int x1, int y1,
                                                                       int z1) const
{
    long long lo[3], hi[3];
    ClampedCellBox(lo, hi, x0, y0, z0, x1, y1, z1);
    KxArray<PolygonHandle, 16> gathered;
    KxVisited visited;
    for (long long x = lo[0]; shell != nullptr && x <= hi[0]; ++x) {
        for (long long y = lo[1]; y <= hi[1]; ++y) {
            for (long long z = lo[2]; z <= hi[2]; ++z) {
                const KxShellLatticeElem *cell = GetBlock(x, y, z);
                if (cell == nullptr) {
                    continue;
                }
                for (const PolygonHandle plHd : cell->plgList) {
                    const unsigned int key = shell->GetSearchKey(plHd);
                    if (visited.IsIncluded(key) == KXTRUE) {
                        continue;
                    }
                    if (visited.Add(key) != KXOK || gathered.AppendItem(plHd) != KXOK) {
                        KxPrintf("KxShellLattice::MakeListOfPolygonsThatGoThroughTheBlockRegion()\n  Out of memory\n");
                        return KXERR;
                    }
                }
            }
        }
    }
    plHdList.MoveFrom(gathered);
    return KXOK;
}

// A box wholly inside the sub-lattice's box is answered by the sub-lattice.
KXRESULT KxShellLattice::MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList, long nPnt, const KxVec3 pnt[]) const
{
    if (subLattice != nullptr && 0 < nPnt && pnt != nullptr) {
        KxBoundingBoxMaker3 bbx;
        bbx.Make(nPnt, pnt);
        KxVec3 mn, mx;
        bbx.Get(mn, mx);
        if (InSubLatticeBox(mn) && InSubLatticeBox(mx)) {
            return subLattice->MakePossibllyCollidingPolygonList(plHdList, nPnt, pnt);
        }
    }
    return CollidingPolygonsOfBox(plHdList, nPnt, pnt);
}

// The polygons of the cells that the points' box overlaps, from this lattice's own cells.
// KXERR, the list untouched, when there is no point, a coordinate is NaN (the box would
// drop it) or a corner of the points' box gets no cell (no grid).
KXRESULT KxShellLattice::CollidingPolygonsOfBox(KxArray<PolygonHandle, 16> &plHdList, long nPnt, const KxVec3 pnt[]) const
{
    for (long i = 0; i < nPnt && pnt != nullptr; ++i) {
        if (isnan(pnt[i].x) || isnan(pnt[i].y) || isnan(pnt[i].z)) {
            return KXERR;
        }
    }
    int x0, y0, z0, x1, y1, z1;
    if (CellRangeOfPoints(x0, y0, z0, x1, y1, z1, nPnt, pnt) != KXOK) {
        return KXERR;
    }
    return MakeListOfPolygonsThatGoThroughTheBlockRegion(plHdList, x0, y0, z0, x1, y1, z1);
}

KXRESULT KxShellLattice::MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList, const KxVec3 &p1, const KxVec3 &p2) const
{
    const KxVec3 pnt[2] = {p1, p2};
    return CollidingPolygonsOfBox(plHdList, 2, pnt);  // never the sub-lattice
}

// The other polygons that share a recorded cell with plHd, each once, in no set order (from
// the sub-lattice when every vertex of plHd lies in its box):
// the cells' lists are gathered with repeats, sorted by handle, and a backward sweep drops
// the repeats and plHd by swapping the last entry in.
KXRESULT KxShellLattice::MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList, PolygonHandle plHd) const
{
    if (plgToCellTableEnabled != KXTRUE) {
        KxPrintf("KxShellLattice::MakePossibllyCollidingPolygonList(plHdList,plHd)\n");
        KxPrintf("  This function is unavailable because plgToCellTable is disabled.\n");
        return KXERR;
    }
    if (subLattice != nullptr && shell != nullptr) {
        KxArray<KxVec3, 16> pos;
        shell->GetVertexListOfPolygon(pos, plHd);
        bool inside = true;
        for (long i = 0; i < (long)pos.GetN() && inside; ++i) {
            inside = InSubLatticeBox(pos[i]);
        }
        if (inside) {
            return subLattice->MakePossibllyCollidingPolygonList(plHdList, plHd);
        }
    }
    KxArray<PolygonHandle, 16> gathered;
    if (shell == nullptr) {
        plHdList.MoveFrom(gathered);
        return KXOK;
    }
    KxArray<CellRecord, 4> rec;
    bool kept = GatherCellRecords(rec, shell->GetSearchKey(plHd)) == KXOK;
    for (const CellRecord &r : rec) {
        const KxShellLatticeElem *cell = GetBlock(r[0], r[1], r[2]);
        kept = kept && (cell == nullptr || gathered.Add(cell->plgList.GetN(), cell->plgList.GetArray()) == KXOK);
    }
    if (!kept) {
        KxPrintf("KxShellLattice::MakePossibllyCollidingPolygonList(plHdList,plHd)\n  Out of memory\n");
        return KXERR;
    }
    KxQuickSortAny(gathered.GetN(), gathered.GetArray(), nullptr, KXFALSE);
    for (long i = gathered.GetN() - 1; 1 <= i; --i) {
        if (gathered[i] == gathered[i - 1] || gathered[i] == plHd) {
            gathered.DeleteBySwapping(i);
        }
    }
    if (0 < gathered.GetN() && gathered[0] == plHd) {
        gathered.DeleteBySwapping(0);
    }
    plHdList.MoveFrom(gathered);
    return KXOK;
}

// Only the edges of the polygons sharing a cell with plHd are tested against it, and an
// edge that touches one of plHd's vertices is left out, so neighbours sharing an edge or a
// corner do not count. Without the polygon-to-cell table the answer is KXFALSE; without
// memory for the list of neighbours every polygon is tested, so the answer never depends on
// memory.
KXBOOL KxShellLattice::CheckPolygonIntersection(PolygonHandle plHd) const
{
    KxArray<KxVec3, 16> plVtPos;
    int nPlVt;
    const VertexHandle *plVtHd;
    if (shell == nullptr || shell->GetVertexListOfPolygon(plVtPos, plHd) != KXOK || shell->GetVertexListOfPolygon(nPlVt, plVtHd, plHd) != KXOK) {
        return KXFALSE;
    }
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(plVtPos.GetN(), plVtPos.GetArray());
    auto isOwnVertex = [&](VertexHandle vtHd) {
        for (int i = 0; i < nPlVt; ++i) {
            if (plVtHd[i] == vtHd) {
                return true;
            }
        }
        return false;
    };
    auto pierces = [&](PolygonHandle other) {
        int nVt;
        const VertexHandle *vtHd;
        if (other == plHd || shell->GetVertexListOfPolygon(nVt, vtHd, other) != KXOK) {
            return false;
        }
        for (int i = 0; i < nVt; ++i) {
            const VertexHandle a = vtHd[(i + nVt - 1) % nVt], b = vtHd[i];
            KxVec3 pa, pb;
            if (isOwnVertex(a) || isOwnVertex(b) || shell->GetVertexPosition(pa, a) != KXOK || shell->GetVertexPosition(pb, b) != KXOK) {
                continue;
            }
            if (coll.CheckIntersectionBetweenPolygon1AndLineSegment(pa, pb) == KXTRUE) {
                return true;
            }
        }
        return false;
    };
    KxArray<PolygonHandle, 16> neighbour;
    if (MakePossibllyCollidingPolygonList(neighbour, plHd) != KXOK) {
        if (plgToCellTableEnabled != KXTRUE) {
            return KXFALSE;  // unavailable without the table, as the list said
        }
        for (const PolygonHandle other : shell->AllPolygon()) {
            if (pierces(other)) {
                return KXTRUE;
            }
        }
        return KXFALSE;
    }
    for (const PolygonHandle other : neighbour) {
        if (pierces(other)) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
