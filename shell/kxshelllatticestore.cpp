// The shell lattice's cell store: how a cell comes to list its vertices and polygons. A whole
// build files every item first into a pending list and then lays all cells' items into one
// flat array per kind, cell after cell, which the cells' lists view; the copy index of the
// first-crossing walk is those arrays themselves. Edits between builds file into the cells.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <utility>

#include "os/kxpageadvice.h"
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
// infinite radius, which turns nothing away. The radius is negated when the polygon is not a
// well-shaped triangle.
void MakeCopyBall(float centre[3], float &radius, long nVtx, const KxVec3 vtx[], bool wellShaped)
{
    const KxVec3 c = (nVtx == 3 ? (vtx[0] + vtx[1] + vtx[2]) * (1.0 / 3.0) : KxVec3());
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
    // One float up when the rounding went down: for a float of positive sign that is the next
    // bit pattern, as nextafterf gives, without a branch that goes either way half the time.
    uint32_t bits;
    memcpy(&bits, &radius, sizeof bits);
    bits += ((double)radius < r ? 1u : 0u);
    memcpy(&radius, &bits, sizeof bits);
    if (!isfinite(cf.x) || !isfinite(cf.y) || !isfinite(cf.z) || !((double)radius >= r)) {
        radius = INFINITY;  // a position beyond float range: never turned away
    }
    radius = (wellShaped ? radius : -radius);
}

// Asks for large pages for an array just allocated, before it is first written: the
// queries read the copy index and the cells' runs at random places.
template <class T>
void AdviseLargePages(KxArray<T, 0> &array)
{
    KxAdviseLargePages(array.GetArray(), sizeof(T) * (size_t)array.GetN());
}

// One cell farther than a clearance, as far as a byte holds.
// The largest clearance kept: four bits. A clearance is lowered only to one more than
// another's, so that it never passes the largest.
const unsigned char farthestClearance = 15;

// Lowers each of n clearances in a row to one more than the least of the cells in the row
// ahead that neighbour it there: the one beside it and the next in the direction dir (1 or
// -1), which the last cell that way has not. The cells before the last go without a test of
// their place, which lets the compiler take many at a time.
void ClearanceFromRow(unsigned char row[], const unsigned char ahead[], long long n, long long dir)
{
    const long long first = (0 < dir ? 0 : 1), last = (0 < dir ? n - 1 : 0);
    for (long long x = first; x < first + n - 1; ++x) {
        row[x] = (unsigned char)std::min<int>(row[x], std::min(ahead[x], ahead[x + dir]) + 1);
    }
    row[last] = (unsigned char)std::min<int>(row[last], ahead[last] + 1);
}

// Lowers each of n clearances in a row to one more than its neighbour before it in the
// direction dir (1 or -1), cell after cell in that direction, the neighbour's clearance
// carried along.
void ClearanceAlongRow(unsigned char row[], long long n, long long dir)
{
    const long long start = (0 < dir ? 0 : n - 1);
    int carried = row[start];
    for (long long i = 1; i < n; ++i) {
        unsigned char &d = row[start + dir * i];
        carried = std::min<int>(d, carried + 1);
        d = (unsigned char)carried;
    }
}

// The clearances of one way (as KxShellLattice::cellClearance numbers them) of a grid of nx
// by ny by nz cells by LinearIndex, from their seeds (0 for a cell with entries, the
// largest clearance for any other): one sweep from the far corner of the way, a cell made
// one more than the least of its seven neighbours ahead. A path of steps to neighbours
// ahead reaches a cell max(|dx|, |dy|, |dz|) away in that many steps.
void SweepClearance(unsigned char d[], long long nx, long long ny, long long nz, int way)
{
    const long long layer = nx * ny;
    const long long sx = ((way & 1) != 0 ? -1 : 1), sy = ((way & 2) != 0 ? -1 : 1), sz = ((way & 4) != 0 ? -1 : 1);
    for (long long zi = 0; zi < nz; ++zi) {
        const long long z = (0 < sz ? nz - 1 - zi : zi);
        const bool layerAhead = (0 <= z + sz && z + sz < nz);
        for (long long yi = 0; yi < ny; ++yi) {
            const long long y = (0 < sy ? ny - 1 - yi : yi);
            const bool rowAhead = (0 <= y + sy && y + sy < ny);
            unsigned char *row = d + z * layer + y * nx;
            if (rowAhead) {
                ClearanceFromRow(row, row + sy * nx, nx, sx);
            }
            if (layerAhead) {
                ClearanceFromRow(row, row + sz * layer, nx, sx);
            }
            if (rowAhead && layerAhead) {
                ClearanceFromRow(row, row + sy * nx + sz * layer, nx, sx);
            }
            ClearanceAlongRow(row, nx, -sx);
        }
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
    plgCellsEmpty = false;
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
        AddTableRecord(key, rec);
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
    nPendingPlg = 0;
    lastBallSlot = -1;
    const long nCopy = (long)preparedPlg.GetN();  // copies made before the build keep their slots
    if (copyBall.Alloc(nCopy, KXFALSE) == KXOK && 0 < nPlg && nPlg < 0x7FFFFFF0LL - nCopy) {
        copyBall.Reserve(nCopy + (long)nPlg);
    }
    for (long i = 0; i < (long)copyBall.GetN(); ++i) {
        MakeBallOfSlot(copyBall[i], (int)i);
    }
    pendingRun.Alloc(0, KXFALSE);
    pendingPlg.Alloc(0, KXFALSE);
    if (0 < nPlg && nPlg < 0x1FFFFFFFLL) {
        pendingRun.Reserve((long)nPlg);  // else both grow as entries come
        pendingPlg.Reserve((long)(4 * nPlg));
    }
}

// An entry waits in pendingPlg, in the run of its polygon, which a new polygon begins; the
// copy's ball is made while the copy is at hand. When no room can be had, the waiting
// entries and this one are filed at once.
KXRESULT KxShellLattice::FilePolygonLater(long long at, PolygonHandle plHd, int slot)
{
    const long nRun = (long)pendingRun.GetN();
    const bool newRun = (nRun == 0 || pendingRun[nRun - 1].plHd != plHd.value);
    if ((nPendingPlg == (long)pendingPlg.GetN() && pendingPlg.Alloc(2 * nPendingPlg + 64, KXTRUE) != KXOK) ||
        (newRun && pendingRun.Alloc(nRun + 1, KXTRUE) != KXOK)) {
        FilePendingPolygonsOneByOne();  // no room to wait: this and later entries go straight in
        return FilePolygonNow(at, plHd, slot);
    }
    if (newRun) {
        BuiltRun &run = pendingRun[nRun];
        run.key = (0 <= slot ? preparedPlg[slot].key : shell->GetSearchKey(plHd));
        run.plHd = plHd.value;
        run.first = (int)nPendingPlg;
        run.n = 0;
    }
    ++pendingRun[pendingRun.GetN() - 1].n;
    PendingPolygon &entry = pendingPlg[nPendingPlg++];
    entry.at = (int)at;
    entry.slot = slot;
    if (0 <= slot && slot != lastBallSlot) {
        MakeSlotBall(slot);
    }
    return KXOK;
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
        nPendingPlg = 0;
        pendingRun.CleanUp();
    } else {
        FilePendingPolygonsOneByOne();
    }
}

void KxShellLattice::FilePendingPolygonsOneByOne(void)
{
    filePolygonsLater = false;
    for (const BuiltRun &run : pendingRun) {
        for (int k = run.first; k < run.first + run.n; ++k) {
            FilePolygonNow(pendingPlg[k].at, PolygonHandle(run.plHd), pendingPlg[k].slot);
        }
    }
    pendingPlg.CleanUp();
    nPendingPlg = 0;
    pendingRun.CleanUp();
    copyBall.CleanUp();
}

// One flat array of polygons and one of slots for all cells, cell after cell in LinearIndex
// order: in each cell first the polygons it held, then its waiting entries in filing order,
// which is the order of filing them one by one. The table records of the waiting entries
// follow in the same order. When every entry has a copy and every copy its ball, the runs
// become the copy index. False, with nothing changed, when storage cannot be had or the
// total outgrows an int.
bool KxShellLattice::LayPolygonRuns(void)
{
    const long long nCell = (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1);
    KxArray<int, 0> begin, cursor;
    if (0x7FFFFFF0LL <= nCell || begin.Reserve((long)nCell + 1) != KXOK || cursor.Reserve((long)nCell) != KXOK) {
        return false;
    }
    begin.Alloc((long)nCell + 1, KXFALSE);
    AdviseLargePages(begin);
    cursor.Alloc((long)nCell, KXFALSE);
    const bool empty = plgCellsEmpty;  // no cell holds a polygon: the cells need not be read
    bool allCopied = true;
    for (long long i = 0; i < nCell; ++i) {
        begin[i] = (empty ? 0 : (int)blk[i].plgList.GetN());
    }
    for (long i = 0; i < nPendingPlg; ++i) {
        ++begin[pendingPlg[i].at];
        allCopied = allCopied && 0 <= pendingPlg[i].slot;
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
    if (plgRun.Reserve((long)total) != KXOK || slotRun.Reserve((long)total) != KXOK) {
        return false;
    }
    plgRun.Alloc((long)total, KXFALSE);
    slotRun.Alloc((long)total, KXFALSE);
    AdviseLargePages(plgRun);
    AdviseLargePages(slotRun);
    allCopied = allCopied && preparedPlg.GetN() <= copyBall.GetN();  // else no index: the queries read the cells
    plgCellsEmpty = false;
    for (long long i = 0; i < nCell; ++i) {
        const int first = begin[i], n = begin[i + 1] - first;
        cursor[i] = first;
        if (empty && n == 0) {
            continue;  // its empty lists stay as they are
        }
        KxShellLatticeElem &cell = blk[i];
        const int held = (empty ? 0 : (int)cell.plgList.GetN());
        const bool inStep = (cell.plgSlot.GetN() == held);
        for (int k = 0; k < held; ++k) {
            const int slot = (inStep ? cell.plgSlot[k] : -1);
            plgRun[first + k] = cell.plgList[k];
            slotRun[first + k] = slot;
            allCopied = allCopied && 0 <= slot;
        }
        cursor[i] += held;
        cell.plgList.View(plgRun.GetArray() + first, n);
        cell.plgSlot.View(slotRun.GetArray() + first, n);
        if (held < n) {
            cell.side = KXBOUNDARY;
        }
    }
    const bool flat = (plgToCellTableEnabled == KXTRUE && builtRun.GetN() == 0 && plgToCellTable.GetN() == 0);
    const bool toTable = (plgToCellTableEnabled == KXTRUE && !flat);
    for (const BuiltRun &run : pendingRun) {
        const PolygonHandle plHd(run.plHd);
        for (int k = run.first; k < run.first + run.n; ++k) {
            PendingPolygon &entry = pendingPlg[k];
            const int place = cursor[entry.at]++;
            plgRun[place] = plHd;
            slotRun[place] = entry.slot;
            entry.place = place - begin[entry.at];
            if (toTable) {
                AddTableRecord(run.key, RecordOf(entry));
            }
        }
    }
    if (flat) {
        FileRecordsFlat();
    }
    cellPlgRun = std::move(plgRun);
    cellCopySlot = std::move(slotRun);
    cellBallQuad.CleanUp();
    cellClearance.CleanUp();
    const bool indexed = (allCopied && cellBallQuad.Alloc((long)((total + 3) / 4), KXFALSE) == KXOK && nCell <= 0x7FFFFFFFLL / 4 &&
                          cellClearance.Alloc((long)(4 * nCell), KXFALSE) == KXOK);
    if (indexed) {
        AdviseLargePages(cellBallQuad);
        AdviseLargePages(cellClearance);
    }
    if (indexed && MeasureClearance(begin.GetArray())) {
        LayEntryBalls(total);
        cellCopyBegin = std::move(begin);
    } else {
        cellCopyBegin.CleanUp();
        cellBallQuad.CleanUp();
        cellClearance.CleanUp();
    }
    copyBall.CleanUp();
    return true;
}

// Lays the balls of the copies of the total entries of cellCopySlot into cellBallQuad, which
// holds their quads, with zeros in the lanes after the last entry, and bounds their centres
// (ballCentreBound), passing over the balls of infinite radius, which turn nothing away.
void KxShellLattice::LayEntryBalls(long long total)
{
    if (total % 4 != 0) {
        cellBallQuad[(long)(total / 4)] = BallQuad{};
    }
    float bound = 0.0f;
    for (const CopyBall &ball : copyBall) {
        const float far = std::max(fabsf(ball.centre[0]), std::max(fabsf(ball.centre[1]), fabsf(ball.centre[2])));
        bound = (isinf(ball.radius) || far <= bound ? bound : far);
    }
    ballCentreBound = bound;
    for (long k = 0; k < (long)total; ++k) {
        const CopyBall &ball = copyBall[cellCopySlot[k]];
        BallQuad &q = cellBallQuad[k >> 2];
        const long j = k & 3;
        q.x[j] = ball.centre[0];
        q.y[j] = ball.centre[1];
        q.z[j] = ball.centre[2];
        q.radius[j] = ball.radius;
    }
}

// Fills cellClearance, four bytes a cell, from the runs' beginnings (begin, by LinearIndex
// and one more), one way after another through a block of a byte a cell; false, with
// cellClearance left part filled, when that block cannot be had.
bool KxShellLattice::MeasureClearance(const int begin[])
{
    const long long nx = nBlkX + 1, ny = nBlkY + 1, nz = nBlkZ + 1, nCell = nx * ny * nz;
    KxArray<unsigned char, 0> oneWay;
    if (oneWay.Alloc((long)nCell, KXFALSE) != KXOK) {
        return false;
    }
    unsigned char *d = oneWay.GetArray();
    for (int way = 0; way < 8; ++way) {
        for (long long i = 0; i < nCell; ++i) {
            d[i] = (begin[i] < begin[i + 1] ? 0 : farthestClearance);
        }
        SweepClearance(d, nx, ny, nz, way);
        unsigned char *pair = cellClearance.GetArray() + (way >> 1) * nCell;
        for (long long i = 0; i < nCell; ++i) {
            pair[i] = ((way & 1) == 0 ? d[i] : (unsigned char)(pair[i] | (d[i] << 4)));
        }
    }
    return true;
}

// Keeps the laid-out entries as the build's table records and their runs as builtRun, and
// indexes the runs by key. The records of a polygon filed a second time in the build, and
// all records when the index cannot be had, go to the table instead, after the polygon's
// earlier records as one-by-one filing would put them.
void KxShellLattice::FileRecordsFlat(void)
{
    builtRun = std::move(pendingRun);
    pendingRun.CleanUp();
    builtRecord = std::move(pendingPlg);
    pendingPlg.CleanUp();
    nPendingPlg = 0;
    const long nRun = (long)builtRun.GetN();
    long size = 16;
    while (size < 2 * nRun && size < (1L << 30)) {
        size *= 2;
    }
    KxArray<int, 0> again;  // runs of a key indexed already
    bool indexed = (builtRunIndex.Reserve(size) == KXOK);
    if (indexed) {
        builtRunIndex.Alloc(size, KXFALSE);
        for (int &place : builtRunIndex) {
            place = 0;
        }
    }
    const uint32_t mask = (uint32_t)size - 1;
    for (long r = 0; r < nRun && indexed; ++r) {
        const unsigned int key = builtRun[r].key;
        if (0 <= FindBuiltRun(key)) {
            indexed = (again.AppendItem((int)r) == KXOK);
            continue;
        }
        uint32_t h = (key * 2654435761u) & mask;
        while (builtRunIndex[h] != 0) {
            h = (h + 1) & mask;
        }
        builtRunIndex[h] = (int)r + 1;
    }
    if (!indexed) {
        for (const BuiltRun &run : builtRun) {
            for (int k = run.first; k < run.first + run.n; ++k) {
                AddTableRecord(run.key, RecordOf(builtRecord[k]));
            }
        }
        DropBuiltRecords();
        return;
    }
    for (const int r : again) {
        for (int k = builtRun[r].first; k < builtRun[r].first + builtRun[r].n; ++k) {
            AddTableRecord(builtRun[r].key, RecordOf(builtRecord[k]));
        }
    }
}

// The table gets the constructor's bucket count with its first record: a whole build that
// keeps its records in builtRecord never makes, clears or frees those buckets. When they
// cannot be had, the one bucket the table was made with stays and grows as records come.
void KxShellLattice::AddTableRecord(unsigned int key, const CellRecord &rec)
{
    if (!plgToCellTableSized) {
        plgToCellTableSized = true;
        plgToCellTable.Resize(plgToCellHashSize);
    }
    plgToCellTable.AddElement(1, &key, rec);
}

KxShellLattice::CellRecord KxShellLattice::RecordOf(const PendingPolygon &entry) const
{
    CellRecord rec;
    CellOfIndex(rec[0], rec[1], rec[2], entry.at, nBlkX, nBlkY);
    rec[3] = entry.place;
    return rec;
}

// The run of builtRun that holds the key's records, or -1.
long KxShellLattice::FindBuiltRun(unsigned int key) const
{
    const long size = (long)builtRunIndex.GetN();
    if (size == 0) {
        return -1;
    }
    const uint32_t mask = (uint32_t)size - 1;
    for (uint32_t h = (key * 2654435761u) & mask;; h = (h + 1) & mask) {
        const int run = builtRunIndex[h];
        if (run == 0) {
            return -1;
        }
        if (builtRun[run - 1].key == key) {
            return run - 1;
        }
    }
}

// Every record of the key: the whole build's first, then those of the table.
// Every cell recorded for the polygon; KXERR, rec empty, when memory runs out.
KXRESULT KxShellLattice::GatherCellRecords(KxArray<CellRecord, 4> &rec, unsigned int key) const
{
    rec.CleanUp();
    const long run = FindBuiltRun(key);
    for (int k = 0; 0 <= run && k < builtRun[run].n; ++k) {
        if (rec.AppendItem(RecordOf(builtRecord[builtRun[run].first + k])) != KXOK) {
            rec.CleanUp();
            return KXERR;
        }
    }
    const auto *more = plgToCellTable.FindElement(1, &key);
    if (more != nullptr && 0 < more->GetN() && rec.Add(more->GetN(), more->GetArray()) != KXOK) {
        rec.CleanUp();
        return KXERR;
    }
    return KXOK;
}

void KxShellLattice::DropBuiltRecords(void)
{
    builtRecord.CleanUp();
    builtRun.CleanUp();
    builtRunIndex.CleanUp();
}

// The grid has just been made and nothing filed in its cells: the build's layouts need not
// read what the cells held, and pass over the cells that get nothing. Any filing into a
// cell clears the mark.
void KxShellLattice::NoteCellsEmpty(void)
{
    vtxCellsEmpty = true;
    plgCellsEmpty = true;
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
    const bool empty = vtxCellsEmpty;  // no cell holds a vertex: the cells need not be read
    vtxCellsEmpty = false;
    const long long nCell = (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1);
    KxArray<int, 0> begin;
    KxArray<VertexHandle, 0> run;
    bool laid = (nCell < 0x7FFFFFF0LL && begin.Alloc((long)nCell + 1, KXFALSE) == KXOK);
    long long total = 0;
    if (laid) {
        for (long long i = 0; i < nCell; ++i) {
            begin[i] = (empty ? 0 : (int)blk[i].vtxList.GetN());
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
            blk[entry.at].vtxList.AppendItem(VertexHandle(entry.vtHd));
        }
        pendingVtx.CleanUp();
        return;
    }
    begin[nCell] = (int)total;
    for (long long i = 0; i < nCell; ++i) {
        if (empty && begin[i] == begin[i + 1]) {
            continue;  // its empty list stays as it is
        }
        KxShellLattice::VertexHandle *first = run.GetArray() + begin[i];
        KxShellLatticeCellList<VertexHandle> &list = blk[i].vtxList;
        const long held = (empty ? 0 : list.GetN());
        for (long k = 0; k < held; ++k) {
            first[k] = list[k];
        }
        list.View(first, begin[i + 1] - begin[i]);
        begin[i] += (int)held;  // from here on: where the cell's next waiting vertex goes
    }
    for (const PendingVertex &entry : pendingVtx) {
        run[begin[entry.at]++] = VertexHandle(entry.vtHd);
    }
    cellVtxRun = std::move(run);
    pendingVtx.CleanUp();
}

// Makes the ball of a copy as it is filed, in copyBall, which grows to hold every copy;
// when it cannot grow, the build makes no copy index.
void KxShellLattice::MakeSlotBall(int slot)
{
    lastBallSlot = slot;
    const long n = (long)copyBall.GetN();
    if (n < slot) {
        return;  // an earlier ball is missing
    }
    if (n == slot && copyBall.Alloc((long)preparedPlg.GetN(), KXTRUE) != KXOK) {
        return;
    }
    MakeBallOfSlot(copyBall[slot], slot);
}

// Written in place: a ball handed back by value would pass through memory in pieces.
void KxShellLattice::MakeBallOfSlot(CopyBall &ball, int slot) const
{
    const PreparedPolygon &copy = preparedPlg[slot];
    const KxVec3 *vtx = (copy.nVtx == 3 ? copy.tri : preparedVtx.GetArray() + copy.many.firstVtx);
    MakeCopyBall(ball.centre, ball.radius, copy.nVtx, vtx, copy.wellShaped);
}

// The runs stay: the cells may still view them.
void KxShellLattice::DropCopyIndex(void)
{
    if (0 < cellCopyBegin.GetN()) {
        cellCopyBegin.CleanUp();
        copyBall.CleanUp();
        cellBallQuad.CleanUp();
        cellClearance.CleanUp();
    }
}
