// Keeping a shell lattice usable while its mesh is edited: single vertices and polygons
// taken out of or put into their cells, the cells a removal empties recorded for
// FixIndeterminantCell, and the inside/outside state of a region decided anew. Each
// operation reads the mesh when it is called; the caller orders mesh edits and updates.
#include <algorithm>
#include <vector>

#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "geometry/kxboundingboxmaker3.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshelllatticelinefilter.h"

// The vertex is looked for in the cell of its current position, so it must not have moved
// since it was registered. KXERR, nothing changed, when it is not live, lies outside the
// grid or is not listed there.
KXRESULT KxShellLattice::DeleteVertex(VertexHandle vtHd)
{
    KxVec3 pos;
    int x, y, z;
    if (shell == nullptr || shell->GetVertexPosition(pos, vtHd) != KXOK || GetBlockIndex(x, y, z, pos) != KXOK) {
        return KXERR;
    }
    KxShellLatticeElem *cell = GetEditableBlock(x, y, z);
    if (cell == nullptr) {
        return KXERR;
    }
    for (long i = 0; i < (long)cell->vtxList.GetN(); ++i) {
        if (cell->vtxList[i] == vtHd) {
            cell->vtxList.Delete(i);
            return KXOK;
        }
    }
    return KXERR;
}

// Each cell of the polygon's box grown by thk takes the polygon at most once: from the
// polygon itself, else from its copy shifted by +thk/2 along the normal, else by -thk/2.
// A stored normal of no length gives way to the normal of the vertex positions.
KXRESULT KxShellLattice::AddPolygonWithThickness(PolygonHandle plHd, double thk)
{
    KxArray<KxVec3, 16> points;
    int x0, y0, z0, x1, y1, z1;
    if (PreparePolygon(points, x0, y0, z0, x1, y1, z1, plHd, thk) != KXOK) {
        return KXOK;
    }
    KxVec3 nom;
    if (shell->GetNormalOfPolygon(nom, plHd) != KXOK || nom.GetSquareLength() < KxTolerance * KxTolerance) {
        KxGetAverageNormalVector(nom, (long)points.GetN(), points.GetArray());
    }
    const int slot = PrepareCopy(plHd, (long)points.GetN(), points.GetArray(), KxGetAverageNormalVector((long)points.GetN(), points.GetArray()),
                                 KxIsWellShapedTriangle((long)points.GetN(), points.GetArray()));
    KxCollisionOfPolygon coll[3];
    KxArray<KxVec3, 16> moved[3];  // the testers keep pointers to these
    for (int k = 0; k < 3; ++k) {
        const KxVec3 shift = nom * (k == 0 ? 0.0 : (k == 1 ? 0.5 * thk : -0.5 * thk));
        moved[k] = points;
        for (KxVec3 &p : moved[k]) {
            p += shift;
        }
        coll[k].SetPolygon1(moved[k].GetN(), moved[k].GetArray());
        coll[k].PrecomputeProjectionOfPolygon1();
    }
    for (int z = z0; z <= z1; ++z) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (int k = 0; k < 3 && AddPolygonToBlock(x, y, z, coll[k], plHd, slot, KXFALSE) != KXOK; ++k) {
                }
            }
        }
    }
    return KXOK;
}

namespace {

KXRESULT FailToDeletePolygon(const char *reason)
{
    KxErrOut("KxShellLattice::DeletePolygon()\n");
    KxErrOut("%s", reason);
    return KXERR;
}

}  // namespace

// Reads no geometry: the table names the polygon's cells, and since a cell's list only
// loses items before a polygon's recorded place, that place bounds a backward search. A
// cell left without polygons stays boundary and is recorded for FixIndeterminantCell.
KXRESULT KxShellLattice::DeletePolygon(PolygonHandle plHd)
{
    if (plgToCellTableEnabled != KXTRUE) {
        KxPrintf("KxShellLattice::DeletePolygon is unavailable because\n");
        KxPrintf("plgToCellTable is disabled.\n");
        return KXERR;
    }
    const unsigned int key = (shell != nullptr ? shell->GetSearchKey(plHd) : 0x7FFFFFFFu);
    KxArray<CellRecord, 4> rec;
    if (shell != nullptr && GatherCellRecords(rec, key) != KXOK) {
        return FailToDeletePolygon("  Out of memory: the polygon stays in every cell.\n");
    }
    if (rec.GetN() == 0) {
        return FailToDeletePolygon("  Tried to delete a polygon that is not listed.\n");
    }
    DropCopyIndex();  // the index no longer matches the cells
    for (const CellRecord &r : rec) {
        KxShellLatticeElem *cell = GetEditableBlock(r[0], r[1], r[2]);
        if (cell == nullptr) {
            return FailToDeletePolygon("  Internal Error\n");
        }
        long i = std::min((long)r[3], (long)cell->plgList.GetN() - 1);
        while (0 <= i && cell->plgList[i] != plHd) {
            --i;
        }
        if (i < 0) {
            return FailToDeletePolygon("  Lattice and plgToCellTable do not match.\n");
        }
        if (cell->plgSlot.GetN() == cell->plgList.GetN()) {
            cell->plgSlot.Delete(i);
        }
        cell->plgList.Delete(i);
        if (cell->plgList.GetN() == 0) {
            indeterminantCellList.AppendItem(KxVec3i(r[0], r[1], r[2]));
        }
    }
    const long run = FindBuiltRun(key);
    if (0 <= run) {
        builtRun[run].n = 0;
    }
    plgToCellTable.DeleteKey(1, &key);
    return KXOK;
}

// Every cell of the points' box that is not boundary becomes undetermined and, while the
// lattice classifies, is decided again against shl. A box that gets no cell range (a grid
// no wider than twice the tolerance) changes nothing.
KXRESULT KxShellLattice::RepairLatticeAfterModification(const KxShell &shl, long nPnt, const KxVec3 pnt[])
{
    int x0, y0, z0, x1, y1, z1;
    if (CellRangeOfPoints(x0, y0, z0, x1, y1, z1, nPnt, pnt) != KXOK) {
        return KXOK;
    }
    for (int z = z0; z <= z1; ++z) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                KxShellLatticeElem *cell = GetEditableBlock(x, y, z);
                if (cell->side != KXBOUNDARY) {
                    cell->side = KXUNKNOWNSIDE;
                }
            }
        }
    }
    if (insideOutsideInfoEnabled == KXTRUE) {
        FillUndeterminedBlockRange(shl, x0, y0, z0, x1, y1, z1, nullptr, nullptr);
    }
    return KXOK;
}

// Four ints per inner cell (x, y, z, polygon count), the largest count first; cells of
// equal count keep the x, y, z order.
KXRESULT KxShellLattice::MakeSortedCellPolygonBalance(KxArray<int> &balance) const
{
    struct CellCount {
        int x, y, z, n;
    };
    std::vector<CellCount> cells;
    cells.reserve((size_t)(nBlkX * nBlkY * nBlkZ));
    for (int x = 0; x < nBlkX; ++x) {
        for (int y = 0; y < nBlkY; ++y) {
            for (int z = 0; z < nBlkZ; ++z) {
                cells.push_back(CellCount{x, y, z, (int)GetBlock(x, y, z)->plgList.GetN()});
            }
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const CellCount &a, const CellCount &b) { return a.n > b.n; });
    balance.Alloc((long long)cells.size() * 4, KXFALSE);
    for (size_t i = 0; i < cells.size(); ++i) {
        balance[4 * i] = cells[i].x;
        balance[4 * i + 1] = cells[i].y;
        balance[4 * i + 2] = cells[i].z;
        balance[4 * i + 3] = cells[i].n;
    }
    return KXOK;
}
