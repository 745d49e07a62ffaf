#ifndef KX_SHELL_KXLATTICE3D_H
#define KX_SHELL_KXLATTICE3D_H

#include <math.h>
#include <stdint.h>

#include <new>
#include <type_traits>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxkeystore.h"
#include "base/kxleastsquare.h"
#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxvec3.h"
#include "base/kxvec3i.h"
#include "geometry/kxboundingboxmaker3.h"
#include "geometry/kxclip.h"
#include "geometry/kxcollisionofpolygon.h"
#include "os/kxpageadvice.h"

// The cell lists of the walks below come in two encodings: a KxArray of unsigned int holds
// each cell as three consecutive entries x, y, z; a KxArray of KxVec3i holds one triple per
// cell. These append one cell in either encoding.
template <int N>
inline void KxLattice3dAppendCell(KxArray<unsigned int, N> &list, int x, int y, int z)
{
    const long n = (long)list.GetN();
    if (list.Alloc(n + 3, KXTRUE) == KXOK) {
        list[n] = (unsigned int)x;
        list[n + 1] = (unsigned int)y;
        list[n + 2] = (unsigned int)z;
    }
}
template <int N>
inline void KxLattice3dAppendCell(KxArray<KxVec3i, N> &list, int x, int y, int z)
{
    list.AppendItem(KxVec3i(x, y, z));
}

// A uniform grid of cells over an axis-aligned box, parameterised by the cell type T (any
// default-constructible type). The counts n along x, y and z give the inner cells 0 .. n-1
// that tile the box exactly; the array holds one more layer on every axis (index n), lying
// beyond the upper faces, which only direct index access reaches. Cell (x, y, z) covers the
// half-open box from boxMin + (x, y, z) * blkSize to that corner + blkSize.
// A derived lattice may ask for room of its own after the cells, in the same heap block:
// data that is made for the cells and goes with them, in one allocation.
// Threads: the const operations write nothing and may run on several threads at once while
// nobody calls Create, CleanUp or changes a cell.
template <class T>
class KxLattice3d {
public:
    KxLattice3d();   // empty: no cells, all sizes zero
    ~KxLattice3d();  // frees the cells
    KxLattice3d(const KxLattice3d &) = delete;
    KxLattice3d &operator=(const KxLattice3d &) = delete;

    // Grid
    KXRESULT Create(long long nx, long long ny, long long nz, const KxVec3 &corner1, const KxVec3 &corner2);  // new cells over the box; old kept on failure
    void CleanUp(void);                                                                                       // frees the cells; back to empty
    const KxVec3 &GetBoxMin(void) const { return boxMin; }                                                    // lower corner of the box
    const KxVec3 &GetBoxMax(void) const { return boxMax; }                                                    // upper corner of the box
    const KxVec3 &GetBlockSize(void) const { return blkSize; }                                                // edge lengths of one cell
    long long GetNumBlockX(void) const { return nBlkX; }                                                      // inner cell count along x
    long long GetNumBlockY(void) const { return nBlkY; }                                                      // inner cell count along y
    long long GetNumBlockZ(void) const { return nBlkZ; }                                                      // inner cell count along z
    KXBOOL IsEmpty(void) const { return blk == nullptr ? KXTRUE : KXFALSE; }                                  // no cells

    // Cells and indices
    const T *GetBlock(long long x, long long y, long long z) const;                           // cell 0 .. n on each axis, else null
    T *GetEditableBlock(long long x, long long y, long long z);                               // the same, writable
    KXRESULT GetBlockIndex(int &x, int &y, int &z, const KxVec3 &pos) const;                  // cell of a point in [boxMin, boxMax); 0,0,0 and KXERR outside
    KXRESULT GetBlockIndexAutoBound(int &x, int &y, int &z, const KxVec3 &pos) const;         // cell of the point pulled just inside the box
    void GetBlockRange(KxVec3 &mn, KxVec3 &mx, long long x, long long y, long long z) const;  // box of any cell index, unchecked
    void GetBlockSpan(double &lo, double &hi, int axis, long long i) const;                   // that box's extent along axis 0 (x), 1 or 2, the same bits

    // Cells along a segment, a plane, a polygon
    template <class List>
    KXRESULT MakeIntersectingBlockList(List &list, const KxVec3 &p1, const KxVec3 &p2) const;  // cells of a segment clipped to the box
    template <class List>
    KXRESULT MakeIntersectingBlockListAfterClipping(List &list, const KxVec3 &p1, const KxVec3 &p2) const;  // cells of a segment inside the box
    class SegmentCellWalker;  // the same cells one piece at a time, front to back or back to front
    KXRESULT MakeIntersectingBlockListPlane(KxArray<unsigned int, 64> &list, int x0, int y0, int z0, int x1, int y1, int z1,
                                            const KxPlane &pln) const;  // cells of an index range a plane passes
    KXRESULT MakePotentiallyIntersectingBlockListPolygon(KxArray<unsigned int, 64> &list, long n, const KxVec3 p[]) const;  // cells a polygon may touch
    KXRESULT MakeIntersectingBlockListPolygon(KxArray<KxVec3i> &list, long n, const KxVec3 p[]) const;                      // cells whose box a polygon crosses

protected:
    long long LinearIndex(long long x, long long y, long long z) const;  // element of cell (x, y, z), or -1 outside 0 .. n
    long long CellIndex(long long x, long long y, long long z) const;    // the same for a cell known to be inside 0 .. n, unchecked
    KXRESULT CreateWithRoom(long long nx, long long ny, long long nz, const KxVec3 &corner1, const KxVec3 &corner2,
                            size_t roomSize);  // Create, with roomSize bytes after the cells when they can be had

    KxVec3 boxMin, boxMax;          // corners of the lattice box
    long long nBlkX, nBlkY, nBlkZ;  // inner cell counts
    KxVec3 blkSize;                 // edge lengths of one cell: box extent / count per axis
    T *blk;                         // (nBlkX+1) * (nBlkY+1) * (nBlkZ+1) cells, or null
    void *room;                     // the bytes after the cells in their block (16-byte aligned), or null
    size_t roomBytes;               // their size; 0 without

private:
    static int DominantAxis(const KxVec3 &v);
    static size_t CellBytes(uint64_t nCell);
    KXRESULT AutoBoundIndex(int idx[3], const KxVec3 &pos) const;
    KXRESULT MakeCandidateCellsOfEdges(KxArray<unsigned int, 64> &list, long n, const KxVec3 p[]) const;
};

template <class T>
KxLattice3d<T>::KxLattice3d() : nBlkX(0), nBlkY(0), nBlkZ(0), blk(nullptr), room(nullptr), roomBytes(0)
{
}

template <class T>
KxLattice3d<T>::~KxLattice3d()
{
    CleanUp();
}

template <class T>
KXRESULT KxLattice3d<T>::Create(long long nx, long long ny, long long nz, const KxVec3 &corner1, const KxVec3 &corner2)
{
    return CreateWithRoom(nx, ny, nz, corner1, corner2, 0);
}

// The cells' bytes rounded up to 16, where the room begins.
template <class T>
size_t KxLattice3d<T>::CellBytes(uint64_t nCell)
{
    return ((size_t)nCell * sizeof(T) + 15) & ~(size_t)15;
}

// Refuses counts below 1 (or too large for int indices), corners that are not finite and
// an array whose size overflows; the new block is made before the old one is freed, so a
// refusal keeps the old grid. When the block cannot have the room, the cells come without
// it (room null) and only their own failure is refused.
template <class T>
KXRESULT KxLattice3d<T>::CreateWithRoom(long long nx, long long ny, long long nz, const KxVec3 &corner1, const KxVec3 &corner2, size_t roomSize)
{
    const long long maxCount = 0x7FFFFFFE;
    if (nx < 1 || ny < 1 || nz < 1 || maxCount < nx || maxCount < ny || maxCount < nz) {
        KxErrOut("KxLattice3d::Create()\n");
        KxErrOut("  Cell counts must lie between 1 and %lld.\n", maxCount);
        return KXERR;
    }
    for (int i = 0; i < 3; ++i) {
        if (!isfinite(corner1[i]) || !isfinite(corner2[i]) || !isfinite(corner2[i] - corner1[i])) {
            KxErrOut("KxLattice3d::Create()\n");
            KxErrOut("  The corners of the box and its size must be finite.\n");
            return KXERR;
        }
    }
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the cells begin a block of bytes");
    const uint64_t maxCells = (uint64_t)PTRDIFF_MAX / sizeof(T);
    const uint64_t layerXY = (uint64_t)(nx + 1) * (uint64_t)(ny + 1);
    const uint64_t nCell = (layerXY <= maxCells / (uint64_t)(nz + 1) ? layerXY * (uint64_t)(nz + 1) : 0);
    const size_t cellBytes = (0 < nCell ? CellBytes(nCell) : 0);
    unsigned char *block = nullptr;
    if (0 < nCell && 0 < roomSize && roomSize <= (size_t)PTRDIFF_MAX - cellBytes) {
        block = new (std::nothrow) unsigned char[cellBytes + roomSize];
    }
    if (block == nullptr) {
        roomSize = 0;
        block = (0 < nCell ? new (std::nothrow) unsigned char[cellBytes] : nullptr);
    }
    if (block == nullptr) {
        KxErrOut("KxLattice3d::Create()\n");
        KxErrOut("  Low memory warning!!\n");
        return KXERR;
    }
    KxAdviseLargePages(block, cellBytes + roomSize);  // before the cells are first written
    CleanUp();
    blk = (T *)block;
    for (uint64_t i = 0; i < nCell; ++i) {
        new (blk + i) T;  // default-initialised, as new T[] makes them
    }
    room = (0 < roomSize ? block + cellBytes : nullptr);
    roomBytes = roomSize;
    nBlkX = nx;
    nBlkY = ny;
    nBlkZ = nz;
    KxBoundingBoxMaker3 bbx;
    bbx.Begin(corner1);
    bbx.Add(corner2);
    bbx.Get(boxMin, boxMax);
    blkSize.Set((boxMax.x - boxMin.x) / (double)nx, (boxMax.y - boxMin.y) / (double)ny, (boxMax.z - boxMin.z) / (double)nz);
    return KXOK;
}

template <class T>
void KxLattice3d<T>::CleanUp(void)
{
    if (blk != nullptr && !std::is_trivially_destructible<T>::value) {
        const long long nCell = (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1);
        for (long long i = 0; i < nCell; ++i) {
            blk[i].~T();
        }
    }
    delete[] reinterpret_cast<unsigned char *>(blk);
    blk = nullptr;
    room = nullptr;
    roomBytes = 0;
    boxMin = KxVec3();
    boxMax = KxVec3();
    nBlkX = 0;
    nBlkY = 0;
    nBlkZ = 0;
    blkSize = KxVec3();
}

template <class T>
long long KxLattice3d<T>::LinearIndex(long long x, long long y, long long z) const
{
    if (blk == nullptr || x < 0 || y < 0 || z < 0 || nBlkX < x || nBlkY < y || nBlkZ < z) {
        return -1;
    }
    return CellIndex(x, y, z);
}

template <class T>
long long KxLattice3d<T>::CellIndex(long long x, long long y, long long z) const
{
    return x + (nBlkX + 1) * (y + (nBlkY + 1) * z);
}

template <class T>
const T *KxLattice3d<T>::GetBlock(long long x, long long y, long long z) const
{
    const long long i = LinearIndex(x, y, z);
    return i < 0 ? nullptr : blk + i;
}

template <class T>
T *KxLattice3d<T>::GetEditableBlock(long long x, long long y, long long z)
{
    const long long i = LinearIndex(x, y, z);
    return i < 0 ? nullptr : blk + i;
}

// The point must lie in the half-open box (a NaN coordinate never does); the quotient is
// clamped because rounding may carry a point just below boxMax into index n.
template <class T>
KXRESULT KxLattice3d<T>::GetBlockIndex(int &x, int &y, int &z, const KxVec3 &pos) const
{
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    int idx[3];
    for (int i = 0; i < 3; ++i) {
        if (!(boxMin[i] <= pos[i] && pos[i] < boxMax[i])) {
            x = 0;
            y = 0;
            z = 0;
            return KXERR;
        }
        const double q = (pos[i] - boxMin[i]) / blkSize[i];
        idx[i] = (int)(!(q >= 0.0) ? 0.0 : (q > (double)(count[i] - 1) ? (double)(count[i] - 1) : q));
    }
    x = idx[0];
    y = idx[1];
    z = idx[2];
    return KXOK;
}

template <class T>
KXRESULT KxLattice3d<T>::GetBlockIndexAutoBound(int &x, int &y, int &z, const KxVec3 &pos) const
{
    int idx[3];
    const KXRESULT res = AutoBoundIndex(idx, pos);
    x = idx[0];
    y = idx[1];
    z = idx[2];
    return res;
}

// Each coordinate is pulled to [boxMin + tol, boxMax - tol]; a NaN stays NaN and fails.
template <class T>
KXRESULT KxLattice3d<T>::AutoBoundIndex(int idx[3], const KxVec3 &pos) const
{
    KxVec3 q;
    for (int i = 0; i < 3; ++i) {
        const double lo = boxMin[i] + KxTolerance, hi = boxMax[i] - KxTolerance;
        q[i] = pos[i] < lo ? lo : (hi < pos[i] ? hi : pos[i]);
    }
    return GetBlockIndex(idx[0], idx[1], idx[2], q);
}

template <class T>
void KxLattice3d<T>::GetBlockRange(KxVec3 &mn, KxVec3 &mx, long long x, long long y, long long z) const
{
    GetBlockSpan(mn.x, mx.x, 0, x);
    GetBlockSpan(mn.y, mx.y, 1, y);
    GetBlockSpan(mn.z, mx.z, 2, z);
}

// The one expression of a cell's box: every user of a cell's coordinates gets the same bits.
template <class T>
void KxLattice3d<T>::GetBlockSpan(double &lo, double &hi, int axis, long long i) const
{
    lo = boxMin[axis] + (double)i * blkSize[axis];
    hi = lo + blkSize[axis];
}

// x when |v.x| beats both others, else y when |v.y| beats |v.z|, else z.
template <class T>
int KxLattice3d<T>::DominantAxis(const KxVec3 &v)
{
    if (fabs(v.x) > fabs(v.y) && fabs(v.x) > fabs(v.z)) {
        return 0;
    }
    return fabs(v.y) > fabs(v.z) ? 1 : 2;
}

template <class T>
template <class List>
KXRESULT KxLattice3d<T>::MakeIntersectingBlockList(List &list, const KxVec3 &p1, const KxVec3 &p2) const
{
    list.CleanUp();
    if (KxCheckInsideBoundingBox3(p1, boxMin, boxMax) == KXTRUE && KxCheckInsideBoundingBox3(p2, boxMin, boxMax) == KXTRUE) {
        return MakeIntersectingBlockListAfterClipping(list, p1, p2);
    }
    KxVec3 c1, c2;
    if (KxClipLineSeg3(c1, c2, p1, p2, boxMin, boxMax) == KXOK) {
        return MakeIntersectingBlockListAfterClipping(list, c1, c2);
    }
    return KXOK;
}

// Sweeps the segment in pieces one cell long along its dominant axis, starting at the end
// with the smaller coordinate on that axis, and lists the cells of each piece's box that
// the previous piece's box did not hold. A segment of zero length lists its point's cell.
// KXERR when an end point gets no cell (a NaN coordinate, a box too thin for the tolerance);
// the cells of the pieces before the one that got none stay listed.
template <class T>
template <class List>
KXRESULT KxLattice3d<T>::MakeIntersectingBlockListAfterClipping(List &list, const KxVec3 &p1, const KxVec3 &p2) const
{
    list.CleanUp();
    SegmentCellWalker walker(*this, p1, p2, false, false);
    KxVec3i c;
    while (walker.Next(c)) {
        KxLattice3dAppendCell(list, c.x, c.y, c.z);
    }
    return walker.Failed() ? KXERR : KXOK;
}

// The cells of MakeIntersectingBlockList (clip true) or MakeIntersectingBlockListAfterClipping
// (clip false) for one segment, cell for cell in the list's order or, backward, in the
// reverse order, made one piece of the sweep at a time: a walk that stops early never makes
// the rest. Backward, the pieces come last first, each piece's cells in reverse. When a piece
// gets no cell the walk ends and Failed tells; the list would then be the error result.
template <class T>
class KxLattice3d<T>::SegmentCellWalker {
public:
    SegmentCellWalker(const KxLattice3d<T> &grid, const KxVec3 &p1, const KxVec3 &p2, bool clip, bool backward)
        : grid(grid), d(0), step(0.0), nPiece(0), nextPiece(0), backward(backward), failed(false), head(0)
    {
        KxVec3 q1 = p1, q2 = p2;
        if (clip && (KxCheckInsideBoundingBox3(p1, grid.boxMin, grid.boxMax) != KXTRUE || KxCheckInsideBoundingBox3(p2, grid.boxMin, grid.boxMax) != KXTRUE) &&
            KxClipLineSeg3(q1, q2, p1, p2, grid.boxMin, grid.boxMax) != KXOK) {
            return;  // the segment misses the box: no cell
        }
        v = q2 - q1;
        d = DominantAxis(v);
        int lo[3], hi[3];
        if (grid.AutoBoundIndex(lo, KxComponentwiseMin(q1, q2)) != KXOK || grid.AutoBoundIndex(hi, KxComponentwiseMax(q1, q2)) != KXOK) {
            failed = true;
            return;
        }
        if (v[d] == 0.0) {
            queue.AppendItem(KxVec3i(lo[0], lo[1], lo[2]));
            return;
        }
        v /= v[d];
        if (hi[d] < lo[d]) {
            return;
        }
        nPiece = (long)hi[d] - lo[d] + 1;
        step = grid.blkSize[d];
        s = (q2[d] > q1[d]) ? q1 : q2;
        nextPiece = backward ? nPiece - 1 : 0;
        if (!IndexOfPoint(last, backward ? nPiece : 0)) {
            nPiece = 0;
        }
        for (int i = 0; i < 3; ++i) {
            prevLo[i] = 0;  // an empty range before the first piece
            prevHi[i] = -1;
        }
    }
    // The next cell; false at the end of the walk.
    bool Next(KxVec3i &cell)
    {
        if (!Peek(0, cell)) {
            return false;
        }
        ++head;
        return true;
    }
    // The cell n places after the next one, leaving it in the walk; false when the walk ends before.
    bool Peek(long n, KxVec3i &cell)
    {
        if ((long)queue.GetN() <= head + n && !Refill(n)) {
            return false;
        }
        cell = queue[head + n];
        return true;
    }
    bool Failed(void) const { return failed; }  // a piece got no cell

private:
    // Makes pieces until the queue holds the cell n places after the next one.
    bool Refill(long n)
    {
        while ((long)queue.GetN() <= head + n) {
            if (head == (long)queue.GetN()) {
                queue.Alloc(0, KXTRUE);
                head = 0;
            }
            if (!MakeNextPiece()) {
                return false;
            }
        }
        return true;
    }
    // The cell of the j-th point s + v (j step) of the sweep, axis by axis as AutoBoundIndex
    // finds it; false when it gets none. A piece runs from point k to point k + 1, and the
    // cell range of its box is the range of the cells of its two ends, since the cell of a
    // coordinate never decreases as the coordinate grows: each point is placed once.
    bool IndexOfPoint(int idx[3], long j)
    {
        const KxVec3 p = s + v * ((double)j * step);
        if (grid.AutoBoundIndex(idx, p) != KXOK) {
            failed = true;
            return false;
        }
        return true;
    }
    // Queues the cells of the next piece's box that the box of the piece before it in the
    // sweep does not hold. last is the cell of the point the previous piece made shares with
    // this one; prevLo and prevHi keep the box of the piece made last (forward). False when
    // no piece is left or a point got no cell.
    bool MakeNextPiece(void)
    {
        if (failed || nextPiece < 0 || nPiece <= nextPiece) {
            return false;
        }
        const long k = nextPiece;
        int other[3];
        if (backward && haveBefore) {
            for (int i = 0; i < 3; ++i) {
                other[i] = before[i];
            }
        } else if (!IndexOfPoint(other, backward ? k : k + 1)) {
            return false;
        }
        int pl[3], ph[3];
        for (int i = 0; i < 3; ++i) {
            pl[i] = (last[i] < other[i] ? last[i] : other[i]);
            ph[i] = (last[i] < other[i] ? other[i] : last[i]);
        }
        if (backward) {
            // the piece before this one in the sweep runs from point k - 1 to point k
            haveBefore = (0 < k);
            if (haveBefore && !IndexOfPoint(before, k - 1)) {
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                prevLo[i] = (0 < k ? (before[i] < other[i] ? before[i] : other[i]) : 0);
                prevHi[i] = (0 < k ? (before[i] < other[i] ? other[i] : before[i]) : -1);
            }
        }
        const auto seen = [&](int x, int y, int z) {
            return prevLo[0] <= x && x <= prevHi[0] && prevLo[1] <= y && y <= prevHi[1] && prevLo[2] <= z && z <= prevHi[2];
        };
        // Room for the whole box first, so that each cell is written in place.
        long n = (long)queue.GetN();
        const long long nBox = ((long long)ph[0] - pl[0] + 1) * ((long long)ph[1] - pl[1] + 1) * ((long long)ph[2] - pl[2] + 1);
        if (0x7FFFFFFFLL - n <= nBox || queue.Alloc(n + (long)nBox, KXTRUE) != KXOK) {
            failed = true;
            return false;
        }
        KxVec3i *cell = queue.GetArray();
        if (backward) {
            for (int x = ph[0]; x >= pl[0]; --x) {
                for (int y = ph[1]; y >= pl[1]; --y) {
                    for (int z = ph[2]; z >= pl[2]; --z) {
                        if (!seen(x, y, z)) {
                            cell[n++] = KxVec3i(x, y, z);
                        }
                    }
                }
            }
        } else {
            for (int x = pl[0]; x <= ph[0]; ++x) {
                for (int y = pl[1]; y <= ph[1]; ++y) {
                    for (int z = pl[2]; z <= ph[2]; ++z) {
                        if (!seen(x, y, z)) {
                            cell[n++] = KxVec3i(x, y, z);
                        }
                    }
                }
            }
            for (int i = 0; i < 3; ++i) {
                prevLo[i] = pl[i];
                prevHi[i] = ph[i];
            }
        }
        queue.Alloc(n, KXTRUE);
        for (int i = 0; i < 3; ++i) {
            last[i] = other[i];
        }
        nextPiece += backward ? -1 : 1;
        return true;
    }

    const KxLattice3d<T> &grid;
    KxVec3 s, v;             // the sweep's start and its direction scaled to 1 along d
    int d;                   // the dominant axis
    double step;             // one cell along d
    long nPiece, nextPiece;  // pieces of the sweep; the piece to make next
    bool backward, failed;
    int last[3];                 // see MakeNextPiece
    int prevLo[3], prevHi[3];    // likewise
    int before[3];               // backward: the cell of the point the next piece to make begins at
    bool haveBefore = false;     // before holds it
    KxArray<KxVec3i, 32> queue;  // cells made and not yet taken, from head on
    long head;
};

// Node heights: where the line along the column axis a through each grid node of the range
// meets the plane; each column between four nodes lists the cells from the lowest to the
// highest of its heights, widened by the tolerance. A plane without a normal, a grid
// without cell size along a, or a range too wide for the height table gives KXERR and an
// empty list.
template <class T>
KXRESULT KxLattice3d<T>::MakeIntersectingBlockListPlane(KxArray<unsigned int, 64> &list, int x0, int y0, int z0, int x1, int y1, int z1,
                                                        const KxPlane &pln) const
{
    list.CleanUp();
    const int lo[3] = {x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, z0 < z1 ? z0 : z1};
    const int hi[3] = {x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0, z0 < z1 ? z1 : z0};
    const KxVec3 &nom = pln.GetNormal();
    const int a = DominantAxis(nom);
    if (nom.GetSquareLength() <= KxTolerance * KxTolerance || !(0.0 < blkSize[a])) {
        return KXERR;
    }
    const int u = (a == 0 ? 1 : 0), v = (a == 2 ? 1 : 2);
    const long long nu = (long long)hi[u] - lo[u] + 2, nv = (long long)hi[v] - lo[v] + 2;
    KxArray<double, 64> height;
    if (0x7FFFFFFFLL < nu || 0x7FFFFFFFLL < nv || height.Alloc(nu * nv, KXFALSE) != KXOK) {
        return KXERR;
    }
    KxVec3 axis;
    axis[a] = 1.0;
    for (long long j = 0; j < nv; ++j) {
        for (long long i = 0; i < nu; ++i) {
            long long idx[3] = {0, 0, 0};
            idx[u] = lo[u] + i;
            idx[v] = lo[v] + j;
            KxVec3 mn, mx, crs;
            GetBlockRange(mn, mx, idx[0], idx[1], idx[2]);
            if (pln.GetIntersection(crs, mn, axis) != KXOK) {
                list.CleanUp();
                return KXERR;
            }
            height[i + j * nu] = crs[a];
        }
    }
    for (int i = lo[u]; i <= hi[u]; ++i) {
        for (int j = lo[v]; j <= hi[v]; ++j) {
            const long long at = (i - lo[u]) + (long long)(j - lo[v]) * nu;
            const double h[4] = {height[at], height[at + 1], height[at + nu], height[at + nu + 1]};
            double hmin = h[0], hmax = h[0];
            for (double hh : h) {
                hmin = hh < hmin ? hh : hmin;
                hmax = hh > hmax ? hh : hmax;
            }
            // Clamped before the truncation so that a steep plane cannot overflow the int.
            double qmax = (hmax + KxTolerance - boxMin[a]) / blkSize[a];
            double qmin = (hmin - KxTolerance - boxMin[a]) / blkSize[a];
            qmax = qmax < (double)lo[a] - 1.0 ? (double)lo[a] - 1.0 : (qmax > (double)hi[a] + 1.0 ? (double)hi[a] + 1.0 : qmax);
            qmin = qmin < (double)lo[a] - 1.0 ? (double)lo[a] - 1.0 : (qmin > (double)hi[a] + 1.0 ? (double)hi[a] + 1.0 : qmin);
            int kmax = (int)qmax, kmin = (int)qmin;
            kmin = kmin < lo[a] ? lo[a] : kmin;
            kmax = kmax > hi[a] ? hi[a] : kmax;
            for (int k = kmin; k <= kmax; ++k) {
                int cell[3];
                cell[u] = i;
                cell[v] = j;
                cell[a] = k;
                KxLattice3dAppendCell(list, cell[0], cell[1], cell[2]);
            }
        }
    }
    return KXOK;
}

// The cells of the range of the polygon's box that its least-squares plane passes. Points
// that fit no plane (all on one line) give the cells of their edges and KXERR.
template <class T>
KXRESULT KxLattice3d<T>::MakePotentiallyIntersectingBlockListPolygon(KxArray<unsigned int, 64> &list, long n, const KxVec3 p[]) const
{
    if (n <= 0) {
        return KXERR;
    }
    KxBoundingBoxMaker3 bbx;
    bbx.Make(n, p);
    KxVec3 mn, mx;
    bbx.Get(mn, mx);
    const KxVec3 tol(KxTolerance, KxTolerance, KxTolerance);
    int lo[3], hi[3];
    if (AutoBoundIndex(lo, mn - tol) != KXOK || AutoBoundIndex(hi, mx + tol) != KXOK) {
        return KXERR;
    }
    double a, b, c, d;
    if (KxFindLeastSquareFittingPlane(a, b, c, d, n, p) == KXOK) {
        KxVec3 org;
        for (long i = 0; i < n; ++i) {
            org += p[i];
        }
        org /= (double)n;
        KxVec3 nom(a, b, c);
        nom.NormalizeUnlessUnitOrTiny();
        return MakeIntersectingBlockListPlane(list, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], KxPlane(org, nom));
    }
    return MakeCandidateCellsOfEdges(list, n, p);
}

// Appends each cell of the polygon's edges once; always KXERR, since the points span no plane.
template <class T>
KXRESULT KxLattice3d<T>::MakeCandidateCellsOfEdges(KxArray<unsigned int, 64> &list, long n, const KxVec3 p[]) const
{
    KxKeyStore visited(16);
    KxArray<KxVec3i> edgeCell;
    for (long i = 0; i < n; ++i) {
        MakeIntersectingBlockList(edgeCell, p[i], p[(i + 1) % n]);
        for (const KxVec3i &c : edgeCell) {
            const unsigned int number = (unsigned int)LinearIndex(c.x, c.y, c.z);
            if (visited.Add(number) == KXOK) {
                KxLattice3dAppendCell(list, c.x, c.y, c.z);
            }
        }
    }
    return KXERR;
}

template <class T>
KXRESULT KxLattice3d<T>::MakeIntersectingBlockListPolygon(KxArray<KxVec3i> &list, long n, const KxVec3 p[]) const
{
    list.CleanUp();
    KxArray<unsigned int, 64> candidate;
    if (MakePotentiallyIntersectingBlockListPolygon(candidate, n, p) != KXOK) {
        return KXERR;
    }
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(n, p);
    for (long i = 0; i + 2 < candidate.GetN(); i += 3) {
        KxVec3 mn, mx;
        GetBlockRange(mn, mx, candidate[i], candidate[i + 1], candidate[i + 2]);
        if (coll.CheckIntersectionBetweenPolygon1AndBlock(mn, mx) == KXTRUE) {
            list.AppendItem(KxVec3i((int)candidate[i], (int)candidate[i + 1], (int)candidate[i + 2]));
        }
    }
    return KXOK;
}

#endif
