#include "shell/kxshelllattice.h"

#include <math.h>

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "base/kxleastsquare.h"
#include "base/kxloopcounter.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "geometry/kxboundingboxmaker3.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxtriangleblockscreen.h"
#include "shell/kxshelllatticelinefilter.h"

namespace {

// A tester made on first use in storage of its own. Unlike std::optional, which clears its
// storage when made empty, it leaves the storage as it is until the tester is made: the
// filing of a polygon's cells sets one up for every polygon and most never need one.
template <class T>
class MadeOnFirstUse {
public:
    MadeOnFirstUse() : made(nullptr) {}
    ~MadeOnFirstUse()
    {
        if (made != nullptr) {
            made->~T();
        }
    }
    MadeOnFirstUse(const MadeOnFirstUse &) = delete;
    MadeOnFirstUse &operator=(const MadeOnFirstUse &) = delete;
    template <class... Args>
    T &Make(Args &&...args)
    {
        made = new (storage) T(std::forward<Args>(args)...);
        return *made;
    }
    T *Get(void) const { return made; }

private:
    alignas(T) unsigned char storage[sizeof(T)];
    T *made;
};

// The largest grid block that keeps room for the copies. The C library's heap keeps freed
// memory up to twice the largest mapped block it has seen freed, counting blocks up to
// 32 MiB only (glibc on 64-bit systems): a grid block within that lets a whole build's
// memory stay in the heap from one lattice to the next, and a larger one would be mapped
// afresh for every grid, its copies with it.
constexpr double LargestGridBlockWithCopies = 32.0 * 1024.0 * 1024.0;

}  // namespace

KxShellLattice::KxShellLattice(int hashSize)
    : isSubLattice(KXFALSE), keepRayTrace(KXFALSE), shell(nullptr), plgToCellTableEnabled(KXTRUE), insideOutsideInfoEnabled(KXTRUE),
      plgToCellHashSize(hashSize < 1 ? 1 : hashSize), plgToCellTableSized(false), flatZ(KXFALSE), flatY(KXFALSE), flatX(KXFALSE),
      subLattice(nullptr), subLatticeRange{-1, -1, -1, -1, -1, -1}, plgToCellTable(1), vtxCellsEmpty(false), plgCellsEmpty(false), fileVerticesLater(false),
      filePolygonsLater(false), nPendingPlg(0), lastBallSlot(-1)
{
    plgToCellTable.SetLabel("PlgToLtcCell");
    plgToCellTable.EnableAutoResizing();
}

KxShellLattice::~KxShellLattice()
{
    DestroySubLattice();
}

void KxShellLattice::CleanUp(void)
{
    plgToCellTable.PrepareTable();
    DropBuiltRecords();
    KxLattice3d<KxShellLatticeElem>::CleanUp();
    preparedPlg.CleanUp();
    preparedVtx.CleanUp();
    DropCopyIndex();
    cellCopySlot.CleanUp();  // the cells that viewed the runs are gone
    cellPlgRun.CleanUp();
    cellVtxRun.CleanUp();
    vertexCell.CleanUp();
    vertexCellsOn = false;
    DestroySubLattice();
}

// The range is kept: it tells which cells the last sub-lattice covered, and a query asks it
// only while the sub-lattice exists.
void KxShellLattice::DestroySubLattice(void)
{
    delete subLattice;
    subLattice = nullptr;
}

void KxShellLattice::SetIsSubLattice(KXBOOL isSub)
{
    isSubLattice = isSub;
}

KXBOOL KxShellLattice::IsSubLattice(void) const
{
    return isSubLattice;
}

const KxShellLattice *KxShellLattice::GetSubLattice(void) const
{
    return subLattice;
}

void KxShellLattice::GetSubLatticeRange(int range[6]) const
{
    for (int i = 0; i < 6; ++i) {
        range[i] = subLatticeRange[i];
    }
}

const KxArray<KxVec3i, 16> &KxShellLattice::GetIndeterminantCellList(void) const
{
    return indeterminantCellList;
}

// The cells of the two corners of the points' box, each pulled just inside the grid box;
// KXERR without a point or when a corner gets no cell.
KXRESULT KxShellLattice::CellRangeOfPoints(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, long nPnt, const KxVec3 pnt[]) const
{
    if (nPnt < 1 || pnt == nullptr) {
        return KXERR;
    }
    KxBoundingBoxMaker3 bbx;
    bbx.Make(nPnt, pnt);
    KxVec3 mn, mx;
    bbx.Get(mn, mx);
    if (GetBlockIndexAutoBound(x0, y0, z0, mn) != KXOK || GetBlockIndexAutoBound(x1, y1, z1, mx) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

// The point lies in the sub-lattice's grid box, tolerance included; false without one.
bool KxShellLattice::InSubLatticeBox(const KxVec3 &pos) const
{
    return subLattice != nullptr && KxCheckInsideBoundingBox3(pos, subLattice->boxMin, subLattice->boxMax) == KXTRUE;
}

void KxShellLattice::EnableAutoResizingHashTable(int lower, int upper)
{
    plgToCellTable.EnableAutoResizing(lower, upper);
}

void KxShellLattice::EnableAutoResizingHashTable(void)
{
    plgToCellTable.EnableAutoResizing(0, 0);
}

void KxShellLattice::DisablePolygonToCellHashTable(void)
{
    plgToCellTableEnabled = KXFALSE;
    plgToCellTable.PrepareTable(1);
    plgToCellTableSized = true;  // it stays at one bucket
    DropBuiltRecords();
}

void KxShellLattice::DisableInsideOutsideInfo(void)
{
    insideOutsideInfoEnabled = KXFALSE;
}

void KxShellLattice::SetKeepRayTrace(KXBOOL keep)
{
    keepRayTrace = keep;
}

const KxShell *KxShellLattice::GetShell(void) const
{
    return shell;
}

KXBOOL KxShellLattice::IsPolygonToCellTableEnabled(void) const
{
    return plgToCellTableEnabled;
}

KXBOOL KxShellLattice::IsInsideOutsideInfoEnabled(void) const
{
    return insideOutsideInfoEnabled;
}

KXBOOL KxShellLattice::IsFlatX(void) const
{
    return flatX;
}

KXBOOL KxShellLattice::IsFlatY(void) const
{
    return flatY;
}

KXBOOL KxShellLattice::IsFlatZ(void) const
{
    return flatZ;
}

void KxShellLattice::GetRayTrace(KxVec3 &from, KxVec3 &to) const
{
    from = traceRayFrom;
    to = traceRayTo;
}

const KxArray<KxVec3> &KxShellLattice::GetRayTraceIntersection(void) const
{
    return traceItscPos;
}

const KxArray<KxShellLattice::PolygonHandle, 16> &KxShellLattice::GetRayTracePolygon(void) const
{
    return traceItscPlg;
}

void KxShellLattice::ClearRayTrace(void) const
{
    traceItscPos.CleanUp();
    traceItscPlg.CleanUp();
}

// The cell edge that shares a budget of nCell cubic cells among the wide axes: the root of
// their extents' product over nCell, through logarithms when the product leaves the range
// of a double.
static double SharedCellEdge(const KxVec3 &ext, const bool wide[3], long long nCell)
{
    double product = 1.0, logProduct = 0.0;
    int nWide = 0;
    for (int i = 0; i < 3; ++i) {
        if (wide[i]) {
            product *= ext[i];
            logProduct += log(ext[i]);
            ++nWide;
        }
    }
    const double edge = (nWide == 3 ? pow(product / (double)nCell, 0.3333333333333333) : pow(product / (double)nCell, 1.0 / (double)nWide));
    if (isfinite(edge) && 0.0 < edge) {
        return edge;
    }
    return exp((logProduct - log((double)nCell)) / (double)nWide);
}

// Cell counts for about nCell cells, never more, over a box of the given extents. An axis is
// thin when its extent is shorter than the cell edge the budget gives: it gets one cell, and
// the budget is shared afresh among the other, wide axes, each getting its extent over the
// edge. An extent that is zero, negative or not finite is thin. With the volume check a box
// of volume up to the tolerance gets 1, 1, 1 at once; so does a budget below 2. With
// cellBeyond each wide axis gets one cell more than its share (the sub-lattice's rule), so
// the product stays within (2 ^ wide axes) times the budget.
void KxShellLattice::CubeRootCounts(long long cnt[3], const KxVec3 &ext, long long nCell, KXBOOL volumeCheck, KXBOOL cellBeyond)
{
    cnt[0] = cnt[1] = cnt[2] = 1;
    if ((volumeCheck == KXTRUE && ext.x * ext.y * ext.z <= KxTolerance) || nCell < 2) {
        return;
    }
    bool wide[3];
    for (int i = 0; i < 3; ++i) {
        wide[i] = (isfinite(ext[i]) && 0.0 < ext[i]);
    }
    double edge = 0.0;
    for (bool narrowed = true; narrowed;) {  // each round makes an axis thin or ends
        if (!wide[0] && !wide[1] && !wide[2]) {
            return;
        }
        edge = SharedCellEdge(ext, wide, nCell);
        narrowed = false;
        for (int i = 0; i < 3; ++i) {
            if (wide[i] && !(edge <= ext[i])) {
                wide[i] = false;
                narrowed = true;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double q = ext[i] / edge;
        if (wide[i]) {
            cnt[i] = (2147483647.0 <= q ? 2147483647 : (1.0 <= q ? (long long)q : 1));
        }
    }
    CapCellProduct(cnt, nCell);
    for (int i = 0; i < 3 && cellBeyond == KXTRUE; ++i) {
        cnt[i] += (wide[i] && cnt[i] < 2147483647 ? 1 : 0);
    }
}

// Takes a cell off the largest count until the product is within nCell (at least 1): the
// counts' rounding down keeps it there but for the last bit of a double.
void KxShellLattice::CapCellProduct(long long cnt[3], long long nCell)
{
    for (;;) {
        const double product = (double)cnt[0] * (double)cnt[1] * (double)cnt[2];
        const int largest = (cnt[0] >= cnt[1] ? (cnt[0] >= cnt[2] ? 0 : 2) : (cnt[1] >= cnt[2] ? 1 : 2));
        if (product <= (double)nCell || cnt[largest] <= 1) {
            return;
        }
        --cnt[largest];
    }
}

// The mesh's box grown on every side by 0.02 times its largest extent; KXERR for a mesh
// without vertices, which has no box.
KXRESULT KxShellLattice::GetShellBoxWithMargin(KxVec3 &mn, KxVec3 &mx, KxVec3 &ext, const KxShell &shl)
{
    if (shl.GetNumVertex() < 1) {
        return KXERR;
    }
    shl.GetBoundingBox(mn, mx);
    ext = mx - mn;
    const double m = 0.02 * (ext.x > ext.y ? (ext.x > ext.z ? ext.x : ext.z) : (ext.y > ext.z ? ext.y : ext.z));
    const KxVec3 margin(m, m, m);
    mn -= margin;
    mx += margin;
    return KXOK;
}

// Every build begins so: the table, the sub-lattice and the emptied cells dropped, the mesh
// stored, the grid made. The grid's block keeps room after the cells for the copies of the
// nCopyRoom polygons that the build is about to register, which go with those cells: a
// build then takes one block for both, and more copies move out of the room as they come.
// A grid whose block would outgrow LargestGridBlockWithCopies keeps no room.
KXRESULT KxShellLattice::CreateGrid(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz, long long nCopyRoom)
{
    if (plgToCellTableEnabled == KXTRUE) {
        plgToCellTable.PrepareTable();
    }
    DropBuiltRecords();
    DestroySubLattice();
    indeterminantCellList.CleanUp();  // its cells belong to the old grid
    shell = &shl;
    const double cellBytes = (double)(nx + 1) * (double)(ny + 1) * (double)(nz + 1) * (double)sizeof(KxShellLatticeElem);
    const double copyBytes = (double)nCopyRoom * (double)sizeof(PreparedPolygon);
    const size_t copyRoom = (0 < nCopyRoom && cellBytes + copyBytes <= LargestGridBlockWithCopies ? (size_t)copyBytes : 0);
    const KXRESULT res = CreateWithRoom(nx, ny, nz, mn, mx, copyRoom);
    if (res == KXOK) {
        preparedPlg.UseRoom(room, roomBytes);  // the old cells, the only users of the copies, are gone
        preparedVtx.CleanUp();
        DropCopyIndex();
        cellCopySlot.CleanUp();  // the cells that viewed the runs are gone
        cellPlgRun.CleanUp();
        cellVtxRun.CleanUp();
    }
    return res;
}

// Inner cells undetermined, the outer layer boundary; the flat flags raised for a build to
// lower them vertex by vertex. On a grid just made (freshGrid), whose cells are all
// KXUNKNOWNSIDE as Create made them, only the outer layer is written: the inner cells need
// not be visited.
void KxShellLattice::MarkCells(bool freshGrid)
{
    if (blk != nullptr) {
        const long long row = nBlkX + 1;
        KxShellLatticeElem *cell = blk;
        for (long long z = 0; z <= nBlkZ; ++z) {
            for (long long y = 0; y <= nBlkY; ++y, cell += row) {
                if (z == nBlkZ || y == nBlkY) {
                    for (long long x = 0; x < row; ++x) {
                        cell[x].side = KXBOUNDARY;
                    }
                    continue;
                }
                for (long long x = 0; !freshGrid && x < nBlkX; ++x) {
                    cell[x].side = KXUNKNOWNSIDE;
                }
                cell[nBlkX].side = KXBOUNDARY;
            }
        }
    }
    flatX = KXTRUE;
    flatY = KXTRUE;
    flatZ = KXTRUE;
}

KXRESULT KxShellLattice::PrepareLattice(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz)
{
    return CreateGrid(shl, mn, mx, nx, ny, nz, shl.GetNumPolygon());
}

KXRESULT KxShellLattice::PrepareLattice(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nCell)
{
    KxBoundingBoxMaker3 bbx;
    bbx.Begin(mn);
    bbx.Add(mx);
    long long cnt[3];
    CubeRootCounts(cnt, bbx.GetDimension(), nCell, KXTRUE, KXFALSE);
    return CreateGrid(shl, mn, mx, cnt[0], cnt[1], cnt[2], shl.GetNumPolygon());
}

KXRESULT KxShellLattice::PrepareLattice(const KxShell &shl, long long nx, long long ny, long long nz)
{
    KxVec3 mn, mx, ext;
    if (GetShellBoxWithMargin(mn, mx, ext, shl) != KXOK) {
        shell = &shl;
        return KXERR;
    }
    return CreateGrid(shl, mn, mx, nx, ny, nz, shl.GetNumPolygon());
}

KXRESULT KxShellLattice::PrepareLattice(const KxShell &shl, long long nCell)
{
    KxVec3 mn, mx, ext;
    if (GetShellBoxWithMargin(mn, mx, ext, shl) != KXOK) {
        shell = &shl;
        return KXERR;
    }
    long long cnt[3];
    CubeRootCounts(cnt, ext, nCell, KXTRUE, KXFALSE);
    return CreateGrid(shl, mn, mx, cnt[0], cnt[1], cnt[2], shl.GetNumPolygon());
}

KXRESULT KxShellLattice::BeginSetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz)
{
    if (CreateGrid(shl, mn, mx, nx, ny, nz, 0) != KXOK) {  // its polygons come one by one
        return KXERR;
    }
    MarkCells(true);
    return KXOK;
}

KXRESULT KxShellLattice::BeginSetDomain(const KxShell &shl, long long nCell, double margin)
{
    if (shl.GetNumVertex() < 1) {
        shell = &shl;
        return KXERR;
    }
    KxVec3 mn, mx;
    shl.GetBoundingBox(mn, mx);
    const KxVec3 m(margin, margin, margin);
    mn -= m;
    mx += m;
    long long cnt[3];
    CubeRootCounts(cnt, mx - mn, nCell, KXFALSE, KXFALSE);
    return BeginSetDomain(shl, mn, mx, cnt[0], cnt[1], cnt[2]);
}

KXRESULT KxShellLattice::AddVertex(VertexHandle vtHd)
{
    KxVec3 pos;
    if (shell == nullptr || shell->GetVertexPosition(pos, vtHd) != KXOK) {
        return KXERR;
    }
    return FileVertexAt(vtHd, pos);
}

// Files a vertex whose position has been read in the cell of that position.
KXRESULT KxShellLattice::FileVertexAt(VertexHandle vtHd, const KxVec3 &pos)
{
    int x, y, z;
    if (GetBlockIndex(x, y, z, pos) != KXOK) {
        return KXERR;
    }
    const long long at = LinearIndex(x, y, z);
    if (at < 0) {
        return KXERR;
    }
    NoteVertexCell(vtHd, x, y, z, pos);
    if (fileVerticesLater) {
        PendingVertex entry;
        entry.at = (int)at;
        entry.vtHd = vtHd.value;
        if (pendingVtx.AppendItem(entry) == KXOK) {
            return KXOK;
        }
        FinishVertexFiling();  // no room to wait: the rest go straight in
    }
    return blk[at].vtxList.AppendItem(vtHd);
}

KXRESULT KxShellLattice::SetDomain_Polygon(const KxShell &shl, long long nPl, const PolygonHandle plHdList[])
{
    shell = &shl;
    ReserveCopies(nPl);
    BeginPolygonFiling(nPl);
    KxLoopCounter ctr;
    ctr.BeginCounter(nPl);
    for (long long i = 0; i < nPl; ++i) {
        ShowProgress(ctr, i + 1);
        AddPolygon(plHdList[i]);
    }
    ctr.EndCounter();
    EndVertexCells();
    FinishPolygonFiling();
    return KXOK;
}

// A polygon that gives no points or no cell range is silently left out; KXOK either way.
// A triangle takes a path of its own (AddTriangle) that finds the same cells with less work.
KXRESULT KxShellLattice::AddPolygon(PolygonHandle plHd)
{
    int nVtx = 0;
    const VertexHandle *vtHd = nullptr;
    if (shell == nullptr || plHd.IsNull() || shell->GetVertexListOfPolygon(nVtx, vtHd, plHd) != KXOK) {
        return KXOK;
    }
    if (nVtx == 3) {
        AddTriangle(plHd, vtHd);
        return KXOK;
    }
    KxArray<KxVec3, 16> points;
    int range[6];
    if (points.Alloc(nVtx, KXFALSE) != KXOK || ReadPositions(points.GetArray(), nVtx, vtHd) != KXOK ||
        CellRangeOfPositions(range, nVtx, points.GetArray(), 0.0) != KXOK) {
        return KXOK;
    }
    const KxVec3 nom = KxGetAverageNormalVector(nVtx, points.GetArray());
    const int slot = PrepareCopy(plHd, nVtx, points.GetArray(), nom, false);
    KxArray<bool, 16> onPlane, inRow;
    if (onPlane.Alloc(nVtx, KXFALSE) != KXOK || inRow.Alloc(nVtx, KXFALSE) != KXOK) {
        return KXOK;
    }
    MarkVerticesOnPlane(onPlane.GetArray(), nVtx, points.GetArray(), nom);
    FilePolygonInRange(plHd, slot, nVtx, points.GetArray(), nom, onPlane.GetArray(), inRow.GetArray(), range);
    return KXOK;
}

// AddPolygon for a triangle: its positions in place, and the lengths of its edges found with
// its normal serve the well-shaped test of its copy (KxIsWellShapedTriangle gives the same
// answer from them as from the positions).
void KxShellLattice::AddTriangle(PolygonHandle plHd, const VertexHandle vtHd[3])
{
    KxVec3 points[3];
    int range[6];
    if (ReadPositions(points, 3, vtHd) != KXOK || (!RangeOfVertexCells(range, vtHd) && CellRangeOfPositions(range, 3, points, 0.0) != KXOK)) {
        return;
    }
    KxVec3 nom;  // zero unless a pair of edges gives a normal, as KxGetAverageNormalVector's by-value form
    double edgeLen[3];
    if (KxGetTriangleNormalVector(nom, edgeLen, points) != KXOK) {
        nom = KxVec3();
    }
    const int slot = PrepareCopy(plHd, 3, points, nom, KxIsWellShapedTriangle(points, edgeLen));
    bool onPlane[3], inRow[3];
    MarkVerticesOnPlane(onPlane, 3, points, nom);
    FilePolygonInRange(plHd, slot, 3, points, nom, onPlane, inRow, range);
}

KXRESULT KxShellLattice::ReadPositions(KxVec3 points[], long nVtx, const VertexHandle vtHd[]) const
{
    for (long i = 0; i < nVtx; ++i) {
        if (shell->GetVertexPosition(points[i], vtHd[i]) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// The cells of the corners of the points' box grown by margin, each corner pulled just
// inside the grid box: x0, y0, z0, x1, y1, z1.
KXRESULT KxShellLattice::CellRangeOfPositions(int range[6], long nVtx, const KxVec3 points[], double margin) const
{
    KxVec3 mn = points[0], mx = points[0];
    for (long i = 1; i < nVtx; ++i) {
        mn = KxComponentwiseMin(mn, points[i]);
        mx = KxComponentwiseMax(mx, points[i]);
    }
    const KxVec3 m(margin, margin, margin);
    if (GetBlockIndexAutoBound(range[0], range[1], range[2], mn - m) != KXOK || GetBlockIndexAutoBound(range[3], range[4], range[5], mx + m) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

// From here until EndVertexCells, the vertex filing notes each vertex's cell; the notes of
// an earlier pass are dropped.
void KxShellLattice::BeginVertexCells(void)
{
    const long n = (shell == nullptr ? 0 : (long)shell->GetNumVertex());
    vertexCellsOn = (vertexCell.Alloc(n, KXFALSE) == KXOK);
    for (long i = 0; i < (long)vertexCell.GetN(); ++i) {
        vertexCell[i].x = NoVertexCell;
    }
}

// A vertex with a coordinate outside [boxMin + KxTolerance, boxMax - KxTolerance] gets no
// note: a range pulls its corner there, which may change its cell. A note that finds no room
// is left out, and the triangles of that vertex find their ranges from their positions.
void KxShellLattice::NoteVertexCell(VertexHandle vtHd, int x, int y, int z, const KxVec3 &pos)
{
    const long v = vtHd.value;
    if (!vertexCellsOn || v < 0) {
        return;
    }
    const long n = (long)vertexCell.GetN();
    if (n <= v) {
        if (vertexCell.Alloc(v < 2 * n ? 2 * n : v + 1, KXTRUE) != KXOK) {
            return;
        }
        for (long i = n; i < (long)vertexCell.GetN(); ++i) {
            vertexCell[i].x = NoVertexCell;
        }
    }
    vertexCell[v].x = NoVertexCell;
    if (x < 0 || NoVertexCell <= x || y < 0 || NoVertexCell <= y || z < 0 || NoVertexCell <= z) {
        return;
    }
    for (int k = 0; k < 3; ++k) {
        if (!(boxMin[k] + KxTolerance <= pos[k] && pos[k] <= boxMax[k] - KxTolerance)) {
            return;
        }
    }
    vertexCell[v].x = (unsigned short)x;
    vertexCell[v].y = (unsigned short)y;
    vertexCell[v].z = (unsigned short)z;
}

void KxShellLattice::EndVertexCells(void)
{
    vertexCellsOn = false;
}

// The range CellRangeOfPositions gives a triangle without margin, from its vertices' noted
// cells; false when a vertex has none. A noted vertex lies where pulling a point inside the
// grid box leaves it as it is, so its noted cell is the cell of the pulled position. The
// cell index of a coordinate, (c - boxMin) / blkSize rounded, truncated and clamped, never
// falls as c grows, so the cell of the box's smallest coordinate on an axis is the smallest
// of the vertices' cells on it, and likewise for the largest.
bool KxShellLattice::RangeOfVertexCells(int range[6], const VertexHandle vtHd[3]) const
{
    const unsigned long nNoted = (vertexCellsOn ? (unsigned long)vertexCell.GetN() : 0);
    const VertexCell *c[3];
    for (int i = 0; i < 3; ++i) {
        const unsigned long v = (unsigned long)vtHd[i].value;  // a negative value wraps beyond every note
        if (nNoted <= v || vertexCell[(long)v].x == NoVertexCell) {
            return false;
        }
        c[i] = &vertexCell[(long)v];
    }
    range[0] = std::min(c[0]->x, std::min(c[1]->x, c[2]->x));
    range[1] = std::min(c[0]->y, std::min(c[1]->y, c[2]->y));
    range[2] = std::min(c[0]->z, std::min(c[1]->z, c[2]->z));
    range[3] = std::max(c[0]->x, std::max(c[1]->x, c[2]->x));
    range[4] = std::max(c[0]->y, std::max(c[1]->y, c[2]->y));
    range[5] = std::max(c[0]->z, std::max(c[1]->z, c[2]->z));
    return true;
}

// The vertices that lie on the plane of the polygon's normal through its first vertex;
// none without a normal.
void KxShellLattice::MarkVerticesOnPlane(bool onPlane[], long nVtx, const KxVec3 points[], const KxVec3 &nom)
{
    const bool hasNormal = KxTolerance * KxTolerance <= nom.GetSquareLength();
    for (long i = 0; i < nVtx; ++i) {
        onPlane[i] = hasNormal && fabs(nom * (points[i] - points[0])) < 0.5 * KxTolerance;
    }
}

// Files the polygon in every cell of the range that its surface crosses. A cell that holds a
// vertex of the polygon lying on its plane takes it without the full test, which could only
// say that the polygon crosses it: the plane passes through a point of the cell's box, so the
// box's corners cannot all lie beyond the tolerance on one side, and the vertex lies in the
// box. A triangle with a normal is screened next (KxTriangleBlockScreen), which settles most
// cells with the answer the full test would give. The screen and the full tester are set up
// when the first cell needs them; a polygon without a normal is tested in full in every
// cell, its fault reported at the first. inRow is room for nVtx flags: the vertices on the
// plane within the current row's y and z extent, which leave only x to test in each cell.
void KxShellLattice::FilePolygonInRange(PolygonHandle plHd, int slot, long nVtx, const KxVec3 points[], const KxVec3 &nom, const bool onPlane[], bool inRow[],
                                        const int range[6])
{
    const bool screened = (nVtx == 3 && KxTolerance * KxTolerance <= nom.GetSquareLength());
    MadeOnFirstUse<KxTriangleBlockScreen> screen;  // both set up when the first cell needs them
    MadeOnFirstUse<KxCollisionOfPolygon> coll;
    KxVec3 mn, mx;  // the cell's box as GetBlockRange gives it, each axis set where its index changes
    for (int z = range[2]; z <= range[5]; ++z) {
        GetBlockSpan(mn.z, mx.z, 2, z);
        for (int y = range[1]; y <= range[4]; ++y) {
            GetBlockSpan(mn.y, mx.y, 1, y);
            const long long rowAt = CellIndex(0, y, z);  // a range lies inside the grid
            for (long i = 0; i < nVtx; ++i) {
                const KxVec3 &v = points[i];
                inRow[i] = onPlane[i] & (mn.y <= v.y) & (v.y <= mx.y) & (mn.z <= v.z) & (v.z <= mx.z);
            }
            for (int x = range[0]; x <= range[3]; ++x) {
                GetBlockSpan(mn.x, mx.x, 0, x);
                bool holdsVertex = false;  // without branches: which vertex a cell holds cannot be foretold
                for (long i = 0; i < nVtx; ++i) {
                    holdsVertex |= inRow[i] & (mn.x <= points[i].x) & (points[i].x <= mx.x);
                }
                if (!holdsVertex && screened && screen.Get() == nullptr) {
                    screen.Make(points, nom);
                }
                const KxTriangleBlockScreen::Answer quick =
                    (holdsVertex ? KxTriangleBlockScreen::CROSSING : (screened ? screen.Get()->Screen(mn, mx) : KxTriangleBlockScreen::UNSURE));
                if (quick == KxTriangleBlockScreen::CROSSING) {
                    FilePolygonInCell(rowAt + x, plHd, slot);
                    continue;
                }
                if (quick == KxTriangleBlockScreen::APART) {
                    continue;
                }
                if (coll.Get() == nullptr) {
                    coll.Make().SetPolygon1(nVtx, points, nom);
                    coll.Get()->PrecomputeProjectionOfPolygon1();
                }
                AddPolygonToBlock(x, y, z, *coll.Get(), plHd, slot, KXFALSE);
            }
        }
    }
}

// The copy of a polygon that the queries read instead of the mesh, made from its positions
// as registered: its slot, or -1 for a polygon of fewer than 3 corners, of more than
// maxCopyCorners, or without a fitted plane (the queries then read the mesh, and report the
// bad plane, as before). The plane is the one KxPlane::MakeBestFitPlane fits: through the
// first point, with the unit average normal nom (KxGetAverageNormalVector, zero when there
// is none) for up to 9 points, which KxPlane::Set keeps as it is, and the least-squares
// normal for more, fitted here once instead of by every query that meets the polygon; so is
// the normal the in-polygon test projects a polygon of 4 or more corners along (the same
// least-squares normal beyond 9 corners). wellShaped is KxIsWellShapedTriangle's answer for
// the positions, which the caller may have at hand.
int KxShellLattice::PrepareCopy(PolygonHandle plHd, long nVtx, const KxVec3 vtx[], const KxVec3 &averageNom, bool wellShaped)
{
    const long maxCopyCorners = 0xFFFF;  // the count a copy holds
    KxVec3 nom = averageNom;
    if (9 < nVtx && nVtx <= maxCopyCorners && KxFindLeastSquareFittingPlaneNormal(nom, nVtx, vtx) != KXOK) {
        return -1;
    }
    if (nVtx < 3 || maxCopyCorners < nVtx || nom.GetSquareLength() < KxTolerance * KxTolerance) {
        return -1;
    }
    PreparedPolygon copy;
    if (nVtx == 3) {
        for (int i = 0; i < 3; ++i) {
            copy.tri[i] = vtx[i];
        }
    } else {
        copy.many.firstVtx = (int)preparedVtx.GetN();
        copy.many.insideNom = nom;  // beyond 9 corners the least-squares normal, as the test fits it
        if (nVtx <= 9 && KxGetInsideTestNormal(copy.many.insideNom, nVtx, vtx) != KXOK) {
            copy.many.insideNom = KxVec3(0.0, 0.0, 0.0);  // the in-polygon test then finds none either
        }
    }
    copy.nom = nom;
    copy.key = shell->GetSearchKey(plHd);
    copy.nVtx = (unsigned short)nVtx;
    copy.wellShaped = wellShaped;
    if (0x7FFFFFF0 <= preparedPlg.GetN() || 0x7FFFFFF0 - nVtx <= preparedVtx.GetN() || (3 < nVtx && preparedVtx.Add(nVtx, vtx) != KXOK)) {
        return -1;
    }
    if (preparedPlg.AppendItem(copy) != KXOK) {
        if (3 < nVtx) {
            preparedVtx.Alloc(copy.many.firstVtx, KXTRUE);
        }
        return -1;
    }
    return (int)preparedPlg.GetN() - 1;
}

KXRESULT KxShellLattice::TryAddPolygonToBlock(int x, int y, int z, const KxCollisionOfPolygon &coll, PolygonHandle plHd, KXBOOL watch)
{
    return AddPolygonToBlock(x, y, z, coll, plHd, -1, watch);
}

KXRESULT KxShellLattice::AddPolygonToBlock(int x, int y, int z, const KxCollisionOfPolygon &coll, PolygonHandle plHd, int slot, KXBOOL watch)
{
    KxVec3 mn, mx;
    GetBlockRange(mn, mx, x, y, z);
    const KXBOOL crosses = coll.CheckIntersectionBetweenPolygon1AndBlock(mn, mx);
    if (watch == KXTRUE) {
        KxStreamOut(KXSTDOUT, "(%s)-", mn.Txt("%10.6lf %10.6lf %10.6lf"));
        KxStreamOut(KXSTDOUT, "(%s)\n", mx.Txt("%10.6lf %10.6lf %10.6lf"));
        KxStreamOut(KXSTDOUT, "%d %d %d %d\n", x, y, z, (int)crosses);
    }
    if (crosses != KXTRUE) {
        return KXERR;
    }
    return FilePolygonInBlock(x, y, z, plHd, slot);
}

// Lists the polygon in the cell, with its copy's slot, and records the cell in the table:
// during a whole build once all its polygons are filed (FinishPolygonFiling), else at once.
KXRESULT KxShellLattice::FilePolygonInBlock(int x, int y, int z, PolygonHandle plHd, int slot)
{
    const long long at = LinearIndex(x, y, z);
    if (at < 0 || shell == nullptr) {
        return KXERR;
    }
    return FilePolygonInCell(at, plHd, slot);
}

// FilePolygonInBlock for the cell of a LinearIndex of the grid, with the mesh set.
KXRESULT KxShellLattice::FilePolygonInCell(long long at, PolygonHandle plHd, int slot)
{
    return (filePolygonsLater ? FilePolygonLater(at, plHd, slot) : FilePolygonNow(at, plHd, slot));
}

// Room for exactly nPlg more copies, so that a whole build does not move them as they come
// and touches no room beyond them.
void KxShellLattice::ReserveCopies(long long nPlg)
{
    static_assert(std::is_trivially_copyable<PreparedPolygon>::value, "copies move as a block when the room grows");
    const long n = (long)preparedPlg.GetN();
    if (0 < nPlg && nPlg < 0x7FFFFFF0LL - n) {
        preparedPlg.Reserve(n + (long)nPlg);
    }
}

KXRESULT KxShellLattice::PreparePolygon(KxArray<KxVec3, 16> &points, int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, PolygonHandle plHd,
                                        double margin) const
{
    int nVtx = 0;
    const VertexHandle *vtHd = nullptr;
    if (shell == nullptr || plHd.IsNull() || shell->GetVertexListOfPolygon(nVtx, vtHd, plHd) != KXOK || points.Alloc(nVtx, KXFALSE) != KXOK) {
        return KXERR;
    }
    int range[6];
    if (ReadPositions(points.GetArray(), nVtx, vtHd) != KXOK || CellRangeOfPositions(range, nVtx, points.GetArray(), margin) != KXOK) {
        return KXERR;
    }
    x0 = range[0];
    y0 = range[1];
    z0 = range[2];
    x1 = range[3];
    y1 = range[4];
    z1 = range[5];
    return KXOK;
}

KXRESULT KxShellLattice::GetCellListFromPolygon(KxArray<CellRecord, 4> &cellList, PolygonHandle plHd) const
{
    cellList.CleanUp();
    if (shell == nullptr) {
        return KXERR;
    }
    if (GatherCellRecords(cellList, shell->GetSearchKey(plHd)) != KXOK) {
        return KXERR;
    }
    return 0 < cellList.GetN() ? KXOK : KXERR;
}

long long KxShellLattice::GetNumCellMarkedAsInsideOrOutside(void) const
{
    long long n = 0;
    const long long row = nBlkX + 1;
    for (long long z = 0; blk != nullptr && z < nBlkZ; ++z) {
        for (long long y = 0; y < nBlkY; ++y) {
            const KxShellLatticeElem *cell = blk + row * (y + (nBlkY + 1) * z);
            for (long long x = 0; x < nBlkX; ++x) {
                const KXSIDE side = cell[x].side;
                n += (KXINSIDE == side || KXOUTSIDE == side) ? 1 : 0;
            }
        }
    }
    return n;
}

void KxShellLattice::Print(void) const
{
    for (long long z = 0; z < nBlkZ; ++z) {
        KxStreamOut(KXSTDOUT, "Z=%d\n", (int)z);
        for (long long y = 0; y < nBlkY; ++y) {
            for (long long x = 0; x < nBlkX; ++x) {
                char mark = '?';
                switch (GetBlock(x, y, z)->side) {
                case KXINSIDE:
                    mark = 'I';
                    break;
                case KXOUTSIDE:
                    mark = 'O';
                    break;
                case KXBOUNDARY:
                    mark = 'B';
                    break;
                case KXUNKNOWNSIDE:
                    mark = 'U';
                    break;
                default:
                    break;
                }
                KxStreamOut(KXSTDOUT, "%c", mark);  // one cell at a time: a row may be longer than one print
            }
            KxStreamOut(KXSTDOUT, "\n");
        }
    }
}
