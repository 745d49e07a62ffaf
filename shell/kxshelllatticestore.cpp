// The shell lattice's cell store: how a cell comes to list its vertices and polygons. A whole
// build files every item first into a pending list and then lays all cells' items into one
// flat array per kind, cell after cell, which the cells' lists view; the copy index of the
// first-crossing walk is those arrays themselves. Edits between builds file into the cells.
#include <math.h>

#include <utility>

#include "shell/kxshelllattice.h"

namespace {

// The cell x, y, z of a LinearIndex of a grid of nx by ny by nz inner cells.
void CellOfIndex(int &x, int &y, int &z, long long at, long long nx, long long ny)
{
    const long long row = nx + 1, layer = (nx + 1) * (ny + 1);
    z = (int)(at / layer);
    y = (int)((at % layer) / row);
    x = (int)(at % row);
}

// The ball around a copy: for a triangle, a centre near its centroid, rounded to float, and
// the largest distance of a corner from that centre, rounded up; any other polygon gets an
// infinite radius, which turns nothing away.
void MakeCopyBall(float centre[3], float &radius, long nVtx, const KxVec3 vtx[])
{
    const KxVec3 c = (nVtx == 3 ? (vtx[0] + vtx[1] + vtx[2]) / 3.0 : KxVec3());
    double r = (nVtx == 3 ? 0.0 : INFINITY);
    for (int i = 0; i < 3; ++i) {
        centre[i] = (float)c[i];
    }
    const KxVec3 cf(centre[0], centre[1], centre[2]);
    double r2 = 0.0;  // the largest squared distance: its root is the largest distance
    for (long i = 0; nVtx == 3 && i < 3; ++i) {
        const double ri2 = (vtx[i] - cf).GetSquareLength();
        r2 = (ri2 > r2 ? ri2 : r2);
    }
    if (nVtx == 3) {
        r = sqrt(r2);
    }
    radius = (float)r;
    if (!((double)radius >= r)) {
        radius = nextafterf(radius, INFINITY);
    }
    if (!isfinite(cf.x) || !isfinite(cf.y) || !isfinite(cf.z) || !((double)radius >= r)) {
        radius = INFINITY;  // a position beyond float range: never turned away
    }
}

}  // namespace

// Files at once: the polygon joins the cell's list, its slot the cell's slots, the cell
// becomes boundary and the table records the cell with the polygon's place in it. The
// copy index no longer matches the cells and is dropped.
KXRESULT KxShellLattice::FilePolygonNow(long long at, PolygonHandle plHd, int slot)
{
    KxShellLatticeElem *cell = blk + at;
    cell->side = KXBOUNDARY;
    DropCopyIndex();
    if (cell->plgList.AppendItem(plHd) != KXOK) {
        return KXERR;
    }
    // A cell whose lists fell out of step (a failed growth, or plgList edited from outside)
    // keeps them so: the queries then read each of its polygons from the mesh.
    if (cell->plgSlot.GetN() + 1 == cell->plgList.GetN() && cell->plgSlot.AppendItem(slot) != KXOK) {
        cell->plgSlot.CleanUp();
    }
    if (plgToCellTableEnabled == KXTRUE) {
        const unsigned int key = shell->GetSearchKey(plHd);
        CellRecord rec;
        CellOfIndex(rec[0], rec[1], rec[2], at, nBlkX, nBlkY);
        rec[3] = (int)cell->plgList.GetN() - 1;
        plgToCellTable.AddElement(1, &key, rec);
    }
    return KXOK;
}

// From here until FinishPolygonFiling the polygon filing waits in pendingPlg; room is made
// for about four cells a polygon.
void KxShellLattice::BeginPolygonFiling(long long nPlg)
{
    if (IsEmpty() == KXTRUE) {
        return;
    }
    filePolygonsLater = true;
    pendingPlg.Alloc(0, KXFALSE);
    if (0 < nPlg && nPlg < 0x1FFFFFFFLL) {
        pendingPlg.Reserve((long)(4 * nPlg));
    }
}

// Lays the cells' polygons out and makes the copy index over them; when the runs cannot be
// had, files the waiting entries one by one instead, with the same result but no index.
void KxShellLattice::FinishPolygonFiling(void)
{
    if (!filePolygonsLater) {
        return;
    }
    if (LayPolygonRuns()) {
        filePolygonsLater = false;
        pendingPlg.CleanUp();
        IndexCellCopies();
    } else {
        FilePendingPolygonsOneByOne();
    }
}

void KxShellLattice::FilePendingPolygonsOneByOne(void)
{
    filePolygonsLater = false;
    for (const PendingPolygon &entry : pendingPlg) {
        FilePolygonNow(entry.at, entry.plHd, entry.slot);
    }
    pendingPlg.CleanUp();
}

// One flat array of polygons and one of slots for all cells, cell after cell in LinearIndex
// order: in each cell first the polygons it held, then its waiting entries in filing order,
// which is the order of filing them one by one; the table gets each waiting entry's record
// in the same order. begin[i] is where cell i's run starts, begin[nCell] the total. False,
// with nothing changed, when storage cannot be had or the total outgrows an int.
bool KxShellLattice::LayPolygonRuns(void)
{
    const long long nCell = (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1);
    KxArray<int, 0> begin, cursor;
    if (0x7FFFFFF0LL <= nCell || begin.Alloc((long)nCell + 1, KXFALSE) != KXOK || cursor.Alloc((long)nCell, KXFALSE) != KXOK) {
        return false;
    }
    for (long long i = 0; i < nCell; ++i) {
        begin[i] = (int)blk[i].plgList.GetN();
    }
    for (const PendingPolygon &entry : pendingPlg) {
        ++begin[entry.at];
    }
    long long total = 0;
    for (long long i = 0; i < nCell; ++i) {
        const int n = begin[i];
        begin[i] = (int)total;
        total += n;
        if (0x7FFFFFF0LL <= total) {
            return false;
        }
    }
    begin[nCell] = (int)total;
    KxArray<PolygonHandle, 0> plgRun;
    KxArray<int, 0> slotRun;
    if (plgRun.Alloc((long)total, KXFALSE) != KXOK || slotRun.Alloc((long)total, KXFALSE) != KXOK) {
        return false;
    }
    for (long long i = 0; i < nCell; ++i) {
        KxShellLatticeElem &cell = blk[i];
        const int first = begin[i], n = begin[i + 1] - first, held = (int)cell.plgList.GetN();
        const bool inStep = (cell.plgSlot.GetN() == held);
        for (int k = 0; k < held; ++k) {
            plgRun[first + k] = cell.plgList[k];
            slotRun[first + k] = (inStep ? cell.plgSlot[k] : -1);
        }
        cursor[i] = first + held;
        cell.plgList.View(plgRun.GetArray() + first, n);
        cell.plgSlot.View(slotRun.GetArray() + first, n);
        if (held < n) {
            cell.side = KXBOUNDARY;
        }
    }
    for (const PendingPolygon &entry : pendingPlg) {
        const int place = cursor[entry.at]++;
        plgRun[place] = entry.plHd;
        slotRun[place] = entry.slot;
        if (plgToCellTableEnabled == KXTRUE) {
            const unsigned int key = (0 <= entry.slot ? preparedPlg[entry.slot].key : shell->GetSearchKey(entry.plHd));
            CellRecord rec;
            CellOfIndex(rec[0], rec[1], rec[2], entry.at, nBlkX, nBlkY);
            rec[3] = place - begin[entry.at];
            plgToCellTable.AddElement(1, &key, rec);
        }
    }
    cellPlgRun = std::move(plgRun);
    cellCopySlot = std::move(slotRun);
    cellCopyBegin = std::move(begin);
    cellCopyBall.CleanUp();
    return true;
}

// From here until FinishVertexFiling AddVertex files into pendingVtx.
void KxShellLattice::BeginVertexFiling(long long nVtx)
{
    if (IsEmpty() == KXTRUE) {
        return;
    }
    fileVerticesLater = true;
    pendingVtx.Alloc(0, KXFALSE);
    if (0 < nVtx && nVtx < 0x7FFFFFF0LL) {
        pendingVtx.Reserve((long)nVtx);
    }
}

// One flat array of vertices for all cells, laid out as LayPolygonRuns lays the polygons;
// when it cannot be had, the waiting vertices are filed one by one into the cells.
void KxShellLattice::FinishVertexFiling(void)
{
    if (!fileVerticesLater) {
        return;
    }
    fileVerticesLater = false;
    const long long nCell = (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1);
    KxArray<int, 0> begin;
    KxArray<VertexHandle, 0> run;
    bool laid = (nCell < 0x7FFFFFF0LL && begin.Alloc((long)nCell + 1, KXFALSE) == KXOK);
    long long total = 0;
    if (laid) {
        for (long long i = 0; i < nCell; ++i) {
            begin[i] = (int)blk[i].vtxList.GetN();
        }
        for (const PendingVertex &entry : pendingVtx) {
            ++begin[entry.at];
        }
        for (long long i = 0; i < nCell && laid; ++i) {
            const int n = begin[i];
            begin[i] = (int)total;
            total += n;
            laid = (total < 0x7FFFFFF0LL);
        }
        laid = laid && run.Alloc((long)total, KXFALSE) == KXOK;
    }
    if (!laid) {
        for (const PendingVertex &entry : pendingVtx) {
            blk[entry.at].vtxList.AppendItem(entry.vtHd);
        }
        pendingVtx.CleanUp();
        return;
    }
    begin[nCell] = (int)total;
    for (long long i = 0; i < nCell; ++i) {
        KxShellLattice::VertexHandle *first = run.GetArray() + begin[i];
        KxShellLatticeCellList<VertexHandle> &list = blk[i].vtxList;
        const long held = list.GetN();
        for (long k = 0; k < held; ++k) {
            first[k] = list[k];
        }
        list.View(first, begin[i + 1] - begin[i]);
        begin[i] += (int)held;  // from here on: where the cell's next waiting vertex goes
    }
    for (const PendingVertex &entry : pendingVtx) {
        run[begin[entry.at]++] = entry.vtHd;
    }
    cellVtxRun = std::move(run);
    pendingVtx.CleanUp();
}

// The copy index over the runs LayPolygonRuns laid: each entry's ball, so that the
// first-crossing walk reads a cell's copies without touching the cell. Kept only when every
// entry has a copy; otherwise, or when storage runs out, it is dropped and the queries read
// the cells.
void KxShellLattice::IndexCellCopies(void)
{
    const long nEntry = (long)cellCopySlot.GetN();
    for (const int slot : cellCopySlot) {
        if (slot < 0) {
            DropCopyIndex();
            return;
        }
    }
    KxArray<CopyBall, 0> ball;
    if (cellCopyBall.Alloc(nEntry, KXFALSE) != KXOK || ball.Alloc(preparedPlg.GetN(), KXFALSE) != KXOK) {
        DropCopyIndex();
        return;
    }
    for (long i = 0; i < (long)preparedPlg.GetN(); ++i) {
        const PreparedPolygon &copy = preparedPlg[i];
        const KxVec3 *vtx = (copy.nVtx == 3 ? copy.tri : preparedVtx.GetArray() + copy.firstVtx);
        MakeCopyBall(ball[i].centre, ball[i].radius, copy.nVtx, vtx);
    }
    for (long k = 0; k < nEntry; ++k) {
        cellCopyBall[k] = ball[cellCopySlot[k]];
    }
}

// The runs stay: the cells may still view them.
void KxShellLattice::DropCopyIndex(void)
{
    if (0 < cellCopyBegin.GetN()) {
        cellCopyBegin.CleanUp();
        cellCopyBall.CleanUp();
    }
}
