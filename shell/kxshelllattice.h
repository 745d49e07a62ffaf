#ifndef KX_SHELL_KXSHELLLATTICE_H
#define KX_SHELL_KXSHELLLATTICE_H

#include <stdint.h>
#include <string.h>

#include <new>
#include <type_traits>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxfixedlengtharray.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxplane.h"
#include "base/kxvec3.h"
#include "base/kxvec3i.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/kxinsidetest.h"
#include "os/kxpageadvice.h"
#include "shell/kxlattice3d.h"
#include "shell/kxshell.h"
#include "shell/kxshellstore.h"

// A straight piece between two vertices of the lattice's mesh, tagged with the caller's key.
class KxLoopCounter;

struct KxShellLatticeEdgePiece {
    KxShellVertexHandle vtHd[2];  // the two ends, in the order given
    unsigned int edgeKey;         // the caller's tag
};

// The items of one lattice cell. After a whole build the list views the cell's run in one
// flat array of the lattice, which owns that array; the first append copies the run into
// storage of the list's own with room for twice as many, which it then grows by doubling
// and frees. Removals shift the items in place. Items are plain values. A failed growth
// leaves the list unchanged and is reported.
template <class T>
class KxShellLatticeCellList {
public:
    KxShellLatticeCellList() = default;
    ~KxShellLatticeCellList() { FreeOwn(); }
    KxShellLatticeCellList(const KxShellLatticeCellList &) = delete;
    KxShellLatticeCellList &operator=(const KxShellLatticeCellList &) = delete;

    long GetN(void) const { return n; }                     // number of items
    const T &operator[](long i) const { return items[i]; }  // item i, unchecked
    T &operator[](long i) { return items[i]; }              // item i, unchecked
    const T *GetArray(void) const { return items; }         // the first item (null when empty and without storage)
    const T *begin(void) const { return items; }            // first item
    const T *end(void) const { return items + n; }          // past the last item
    KXRESULT AppendItem(const T &item);                     // appends one item; KXERR, unchanged, when storage cannot grow
    KXRESULT Delete(long i);                                // removes item i keeping the order of the rest
    KXRESULT DeleteBySwapping(long i);                      // removes item i, the last item taking its place
    void CleanUp(void);                                     // empty; own storage freed
    void View(T *run, long count);                          // the list becomes the count items at run, not owned
    bool OwnsStorage(void) const { return 0 < capacity; }   // the items live in the list's own storage

private:
    void FreeOwn(void);

    T *items = nullptr;
    int n = 0;
    int capacity = 0;  // items in own storage; 0 while viewing a run of a flat array (or without storage)
};

// One cell of a shell lattice: its side against the solid and the items that touch it.
struct KxShellLatticeElem {
    KXSIDE side = KXUNKNOWNSIDE;                              // every build marks every cell before use
    KxShellLatticeCellList<KxShellVertexHandle> vtxList;      // vertices whose position lies in the cell, in registration order
    KxShellLatticeCellList<KxShellPolygonHandle> plgList;     // polygons that cross the cell's box
    KxShellLatticeCellList<int> plgSlot;                      // in step with plgList: each polygon's prepared copy in the lattice, -1 none
    KxShellLatticeCellList<KxShellLatticeEdgePiece> edgList;  // edge pieces that cross the cell
};

template <class T>
void KxShellLatticeCellList<T>::FreeOwn(void)
{
    if (0 < capacity) {
        delete[] items;
    }
    items = nullptr;
    capacity = 0;
}

template <class T>
KXRESULT KxShellLatticeCellList<T>::AppendItem(const T &item)
{
    static_assert(std::is_trivially_copyable<T>::value, "cell lists copy their items as bytes");
    if (capacity <= n) {
        const long grown = (n < 1 ? 2 : 2L * n);
        T *block = (grown <= 0x7FFFFFFFL ? new (std::nothrow) T[(size_t)grown] : nullptr);
        if (block == nullptr) {
            KxErrOut("KxShellLatticeCellList::AppendItem()\n");
            KxErrOut("  Low memory warning!!\n");
            return KXERR;
        }
        if (0 < n) {
            memcpy((void *)block, (const void *)items, sizeof(T) * (size_t)n);
        }
        FreeOwn();
        items = block;
        capacity = (int)grown;
    }
    items[n++] = item;
    return KXOK;
}

template <class T>
KXRESULT KxShellLatticeCellList<T>::Delete(long i)
{
    if (i < 0 || n <= i) {
        return KXERR;
    }
    memmove((void *)(items + i), (const void *)(items + i + 1), sizeof(T) * (size_t)(n - 1 - i));
    --n;
    return KXOK;
}

template <class T>
KXRESULT KxShellLatticeCellList<T>::DeleteBySwapping(long i)
{
    if (i < 0 || n <= i) {
        return KXERR;
    }
    items[i] = items[n - 1];
    --n;
    return KXOK;
}

template <class T>
void KxShellLatticeCellList<T>::CleanUp(void)
{
    FreeOwn();
    n = 0;
}

template <class T>
void KxShellLatticeCellList<T>::View(T *run, long count)
{
    FreeOwn();
    items = run;
    n = (int)count;
}

// The prepared copies of a lattice's polygons, in order. They fill the room that the grid's
// block keeps after its cells for them (KxLattice3d::CreateWithRoom), which the array views
// without owning; once more come than it holds, they move to a heap block of the array's
// own that grows by doubling. Reserve takes exactly what it is asked for. Items are plain
// values. A failed growth leaves the array unchanged and is reported.
template <class T>
class KxShellLatticeCopyArray {
public:
    KxShellLatticeCopyArray() = default;
    ~KxShellLatticeCopyArray() { FreeOwn(); }
    KxShellLatticeCopyArray(const KxShellLatticeCopyArray &) = delete;
    KxShellLatticeCopyArray &operator=(const KxShellLatticeCopyArray &) = delete;

    long GetN(void) const { return n; }                     // number of items
    const T &operator[](long i) const { return items[i]; }  // item i, unchecked
    long GetCapacity(void) const { return capacity; }       // items the storage holds
    bool OwnsStorage(void) const { return owned; }          // the items live in a heap block of the array's own
    KXRESULT AppendItem(const T &item);                     // appends one item; KXERR, unchanged, when storage cannot grow
    KXRESULT Reserve(long count);                           // storage for at least count items, the items kept
    void CleanUp(void);                                     // empty, without storage; own storage freed
    void UseRoom(void *room, size_t bytes);                 // empty; the items go into room, not owned, while it holds them

private:
    KXRESULT MoveToOwn(long newCapacity);
    void FreeOwn(void);

    T *items = nullptr;
    long n = 0;
    long capacity = 0;   // items the storage holds
    bool owned = false;  // the storage is a heap block of the array's own
};

template <class T>
void KxShellLatticeCopyArray<T>::FreeOwn(void)
{
    if (owned) {
        delete[] reinterpret_cast<unsigned char *>(items);
    }
    items = nullptr;
    capacity = 0;
    owned = false;
}

// The items into a new heap block of newCapacity (at least n); the old storage is given up.
template <class T>
KXRESULT KxShellLatticeCopyArray<T>::MoveToOwn(long newCapacity)
{
    static_assert(std::is_trivially_copyable<T>::value, "the copies move as bytes");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the copies begin a block of bytes");
    unsigned char *block = nullptr;
    if (0 < newCapacity && (unsigned long)newCapacity <= (size_t)PTRDIFF_MAX / sizeof(T)) {
        block = new (std::nothrow) unsigned char[sizeof(T) * (size_t)newCapacity];
    }
    if (block == nullptr) {
        KxErrOut("KxShellLatticeCopyArray\n");
        KxErrOut("  Low memory warning!!\n");
        return KXERR;
    }
    KxAdviseLargePages(block, sizeof(T) * (size_t)newCapacity);  // before the copies are first written
    if (0 < n) {
        memcpy((void *)block, (const void *)items, sizeof(T) * (size_t)n);
    }
    FreeOwn();
    items = (T *)block;
    capacity = newCapacity;
    owned = true;
    return KXOK;
}

template <class T>
KXRESULT KxShellLatticeCopyArray<T>::AppendItem(const T &item)
{
    if (capacity <= n && MoveToOwn(capacity < 1 ? 1 : 2 * capacity) != KXOK) {
        return KXERR;
    }
    new (items + n) T(item);
    ++n;
    return KXOK;
}

template <class T>
KXRESULT KxShellLatticeCopyArray<T>::Reserve(long count)
{
    return (count <= capacity ? KXOK : MoveToOwn(count));
}

template <class T>
void KxShellLatticeCopyArray<T>::CleanUp(void)
{
    FreeOwn();
    n = 0;
}

template <class T>
void KxShellLatticeCopyArray<T>::UseRoom(void *room, size_t bytes)
{
    CleanUp();
    const size_t fits = (room == nullptr ? 0 : bytes / sizeof(T));
    if (0 < fits) {
        items = (T *)room;
        capacity = (long)(fits < (size_t)0x7FFFFFFF ? fits : (size_t)0x7FFFFFFF);
    }
}

// Where a point lies on a polygon: a vertex, an edge or the interior. Unused handles are null.
struct KxShellElem {
    enum { VERTEX = 1, EDGE = 2, INTERIOR = 3 };
    int kind;                       // VERTEX, EDGE or INTERIOR
    KxShellVertexHandle vtHd;       // the vertex (VERTEX)
    KxShellVertexHandle edVtHd[2];  // the edge's two vertices (EDGE)
    KxShellPolygonHandle plHd;      // the polygon (INTERIOR)
};

// A uniform 3D cell lattice over a polygon mesh. Every cell lists the vertices and polygons
// of the mesh that touch it; every cell that no polygon touches is classified inside or
// outside the solid that the mesh bounds, so that queries look only at the polygons of a
// few cells. The lattice points to the mesh of its last build without owning it; after the
// mesh changes the caller builds again. The polygon-to-cell table records, under each
// polygon's search key, every cell it was registered in (x, y, z and its place in that
// cell's plgList). Each registration also keeps a copy of the polygon's positions and fitted
// plane, which the queries read instead of the mesh: a polygon whose geometry changes must
// be taken out and registered again, as the maintenance operations require anyway. A
// lattice may hold a finer sub-lattice over a region where polygons
// crowd; the queries hand that region over to it. A sub-lattice is built from the mesh as it
// was and is not kept current by the maintenance operations, which work on this lattice only.
// Threads: builds, registration and classification need the lattice to themselves. The
// const queries keep their working data per call and may run on several threads at once
// while neither the lattice nor its mesh changes, with ray tracing off (the cell-to-cell
// ShootFiniteRay records its rays in the lattice while SetKeepRayTrace is on).
class KxShellLattice : public KxLattice3d<KxShellLatticeElem> {
public:
    typedef KxShellVertexHandle VertexHandle;
    typedef KxShellPolygonHandle PolygonHandle;
    typedef KxFixedLengthArray<int, 4> CellRecord;  // x, y, z and the place in that cell's plgList

    // Construction and settings (kxshelllattice.cpp)
    explicit KxShellLattice(int hashSize);  // empty; the polygon-to-cell table gets hashSize buckets (at least 1)
    ~KxShellLattice();                      // frees cells, table and sub-lattice
    KxShellLattice(const KxShellLattice &) = delete;
    KxShellLattice &operator=(const KxShellLattice &) = delete;
    void CleanUp(void);                                                // empties the table, frees the cells and the sub-lattice; settings stay
    void EnableAutoResizingHashTable(int lower, int upper);            // table resizing within bucket limits (0: none)
    void EnableAutoResizingHashTable(void);                            // table resizing without limits
    void DisablePolygonToCellHashTable(void);                          // drops the table for good; no polygon is recorded from now on
    void DisableInsideOutsideInfo(void);                               // later builds leave empty cells unclassified
    void SetKeepRayTrace(KXBOOL keep);                                 // the cell-to-cell ray records its rays and crossings
    void SetIsSubLattice(KXBOOL isSub);                                // marks a lattice that another made as its sub-lattice
    KXBOOL IsSubLattice(void) const;                                   // made as another lattice's sub-lattice
    const KxShellLattice *GetSubLattice(void) const;                   // the sub-lattice, or null
    void GetSubLatticeRange(int range[6]) const;                       // cells x0 y0 z0 x1 y1 z1 the sub-lattice covers (all -1 without)
    const KxArray<KxVec3i, 16> &GetIndeterminantCellList(void) const;  // cells that lost their last polygon, waiting for FixIndeterminantCell
    const KxShell *GetShell(void) const;                               // the mesh of the last build, or null
    KXBOOL IsPolygonToCellTableEnabled(void) const;                    // polygons are recorded in the table
    KXBOOL IsInsideOutsideInfoEnabled(void) const;                     // builds classify the empty cells
    KXBOOL IsFlatX(void) const;                                        // no vertex of the last build had |x| above the tolerance
    KXBOOL IsFlatY(void) const;                                        // the same for y
    KXBOOL IsFlatZ(void) const;                                        // the same for z
    void GetRayTrace(KxVec3 &from, KxVec3 &to) const;                  // the last recorded ray
    const KxArray<KxVec3> &GetRayTraceIntersection(void) const;        // crossings recorded since the trace was emptied
    const KxArray<PolygonHandle, 16> &GetRayTracePolygon(void) const;  // their polygons, in step
    void ClearRayTrace(void) const;                                    // empties the recorded crossings

    // Cell counts (kxshelllattice.cpp)
    static void CubeRootCounts(long long cnt[3], const KxVec3 &ext, long long nCell, KXBOOL volumeCheck,
                               KXBOOL cellBeyond);  // a box's counts, their product within nCell whatever its shape; cellBeyond: one more per wide axis

    // Grid preparation; each stores the mesh (kxshelllattice.cpp)
    KXRESULT PrepareLattice(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz);  // grid over a box, given counts
    KXRESULT PrepareLattice(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nCell);  // grid over a box, about nCell cells
    KXRESULT PrepareLattice(const KxShell &shl, long long nx, long long ny, long long nz);             // grid over the mesh's box with margin, given counts
    KXRESULT PrepareLattice(const KxShell &shl, long long nCell);  // grid over the mesh's box with margin, about nCell cells
    KXRESULT BeginSetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz);  // grid over a box, cells marked
    KXRESULT BeginSetDomain(const KxShell &shl, long long nCell, double margin);  // grid over the mesh's box grown by margin, cells marked

    // Registration (kxshelllattice.cpp)
    KXRESULT AddVertex(VertexHandle vtHd);                                                          // files a vertex in the cell of its position
    KXRESULT SetDomain_Polygon(const KxShell &shl, long long nPl, const PolygonHandle plHdList[]);  // AddPolygon of each listed polygon
    KXRESULT AddPolygon(PolygonHandle plHd);                                                        // files a polygon in every cell its surface crosses
    KXRESULT TryAddPolygonToBlock(int x, int y, int z, const KxCollisionOfPolygon &coll, PolygonHandle plHd,
                                  KXBOOL watch);  // files the tester's polygon in one cell if it crosses it
    KXRESULT PreparePolygon(KxArray<KxVec3, 16> &points, int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, PolygonHandle plHd,
                            double margin) const;                                                 // positions and cell range of a polygon
    KXRESULT GetCellListFromPolygon(KxArray<CellRecord, 4> &cellList, PolygonHandle plHd) const;  // the polygon's table records
    long long GetNumCellMarkedAsInsideOrOutside(void) const;                                      // inner cells classified inside or outside
    void Print(void) const;                                                                       // the sides of the inner cells, layer by layer

    // Builds over a whole mesh (kxshelllatticebuild.cpp)
    KXRESULT SetDomain(const KxShell &shl, long long nCell);  // about nCell cells over the mesh's box; enlarged once if nothing is classified
    KXRESULT SetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nCell);  // about nCell cells over a box; likewise
    KXRESULT SetDomain(const KxShell &shl, long long nx, long long ny, long long nz);             // given counts over the mesh's box
    KXRESULT SetDomain(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz);  // given counts over a box
    KXRESULT SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], long long nCell);                // listed polygons only
    KXRESULT SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], const KxVec3 &mn, const KxVec3 &mx,
                       long long nCell);  // listed polygons, over a box
    KXRESULT SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], long long nx, long long ny,
                       long long nz);  // listed polygons, given counts
    KXRESULT SetDomain(const KxShell &shl, long long nPl, const PolygonHandle plHdList[], const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny,
                       long long nz);                                // listed polygons, box and counts
    KXRESULT SetDomainXYMode(const KxShell &shl, long long nCell);   // one cell thick along z, no classification
    KXRESULT SetDomainYZMode(const KxShell &shl, long long nCell);   // one cell thick along x, no classification
    KXRESULT SetDomainXZMode(const KxShell &shl, long long nCell);   // one cell thick along y, no classification
    KXRESULT SetDomain2DMode(const KxShell &shl, long long nCell);   // the flat mode across the mesh's thinnest axis
    KXRESULT SetDomainWithIncreasedLatticeSize(const KxShell &shl);  // one more layer of cells on every side
    KXRESULT RegisterShell(const KxShell &shl);                      // marks the cells, files every vertex and polygon, classifies

    // Classification of the empty cells (kxshelllatticeclassify.cpp)
    KXRESULT FillUndeterminedBlockRange(const KxShell &shl, int x0, int y0, int z0, int x1, int y1, int z1, const KxShellPolygonStore *limitTo,
                                        const KxShellPolygonStore *exclude);                      // decides each undetermined region of the range
    KXRESULT FillUndeterminedBlock(int x, int y, int z, KXSIDE side);                             // side to the cell and its undetermined region
    KXRESULT RecursivelyFillUndeterminedBlock(int x, int y, int z, KXSIDE side, int depthLimit);  // the same spread, depth-limited
    KXRESULT FixIndeterminantCell(void);  // re-decides cells that lost their last polygon; KXERR while some stay undecided

    // Maintenance while the mesh is edited (kxshelllatticeedit.cpp)
    KXRESULT DeleteVertex(VertexHandle vtHd);                          // removes one registration of a vertex, found at its current position
    KXRESULT AddPolygonWithThickness(PolygonHandle plHd, double thk);  // files a polygon and its two copies shifted by half thk along its normal
    KXRESULT DeletePolygon(PolygonHandle plHd);                        // removes a polygon from every cell recorded for it
    KXRESULT RepairLatticeAfterModification(const KxShell &shl, long nPnt, const KxVec3 pnt[]);  // re-classifies the cells of the points' box
    KXRESULT MakeSortedCellPolygonBalance(KxArray<int> &balance) const;                          // x, y, z, polygon count of every cell, most polygons first

    // Sub-lattice and self diagnostic (kxshelllatticesub.cpp)
    KXBOOL CheckSubLatticeNecessity_SimpleCase(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], int &plgPercent,
                                               int &volPercent) const;  // polygons crowd into the box of the non-empty cells
    KXBOOL CheckSubLatticeNecessity(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], int &plgPercent,
                                    int &volPercent) const;  // polygons crowd into a compact dense range of cells
    KXRESULT MakeSubLattice(long long nCell);                // a sub-lattice of about nCell cells over the crowded range; KXERR when none is warranted
    KXRESULT SelfDiagnostic(KxArray<KxVec3> &bad) const;     // samples every cell against the mesh's own inside test; KXERR on any disagreement

    // Nearest polygon (kxshelllatticenearest.cpp)
    PolygonHandle FindNearestPolygon(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL useFilter,
                                     int filterValue) const;  // nearest polygon, point on it and distance
    PolygonHandle FindNearestPolygonHighPrecision(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL useFilter,
                                                  int filterValue) const;  // the same, projecting by fitted planes
    PolygonHandle FindNearestPolygonWithPrecisionFlag(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL highPrecision, KXBOOL useFilter,
                                                      int filterValue) const;  // precision chosen

    // Edge pieces (kxshelllatticeedge.cpp)
    KXRESULT AddEdgePiece(const VertexHandle edVtHd[2], unsigned int edgeKey);            // files a piece in every cell its segment crosses
    KXRESULT AddEdgePiece(VertexHandle vtHd0, VertexHandle vtHd1, unsigned int edgeKey);  // the same, ends given apart
    KXRESULT DeleteEdgePiece(const VertexHandle edVtHd[2]);                               // removes every piece of that vertex pair, either order
    KXRESULT MakeEdgePieceListByBoundingBox(KxArray<VertexHandle, 16> &edVtHd, KxArray<unsigned int, 16> &edgeKey, const KxVec3 &c1,
                                            const KxVec3 &c2) const;  // distinct pieces of the cells a box overlaps
    KXRESULT MakeEdgePieceListByPointAndBlockDistance(KxArray<VertexHandle, 16> &edVtHd, KxArray<unsigned int, 16> &edgeKey, long long &nCell,
                                                      const KxVec3 &pos, int blockDistance) const;                   // pieces of the cells at a ring distance
    KXRESULT MakePossibllyIncludedVertexList(KxArray<VertexHandle, 16> &vtHd, long nPnt, const KxVec3 pnt[]) const;  // vertices of the points' box, once
    KXRESULT FindNearestEdgePiece(VertexHandle edVtHd[2], unsigned int &edgeKey, double &dist, KxVec3 &nearPos, const KxVec3 &pos,
                                  const KxVec3 &dir) const;  // nearest piece, skipping those within 45 degrees of dir
    KxFixedLengthArray<VertexHandle, 2> FindNearestEdgePiece(unsigned int &edgeKey, double &dist, KxVec3 &nearPos, const KxVec3 &pos,
                                                             const KxVec3 &dir) const;  // the same, ends returned (null when none)

    // Collision candidate lists (kxshelllatticecandidate.cpp)
    KXRESULT MakeListOfPolygonsThatGoThroughTheBlockRegion(KxArray<PolygonHandle, 16> &plHdList, int x0, int y0, int z0, int x1, int y1,
                                                           int z1) const;  // polygons of a box of cells, each once; KXERR, list kept, without memory
    KXRESULT MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList, long nPnt,
                                               const KxVec3 pnt[]) const;  // polygons of the cells the points' box overlaps
    KXRESULT MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList, const KxVec3 &p1, const KxVec3 &p2) const;  // the same for a segment's box
    KXRESULT MakePossibllyCollidingPolygonList(KxArray<PolygonHandle, 16> &plHdList,
                                               PolygonHandle plHd) const;  // other polygons sharing a cell with a polygon; KXERR, list kept, without memory
    KXBOOL CheckPolygonIntersection(PolygonHandle plHd) const;             // an edge of another polygon pierces the polygon

    // Side of a point from a classified cell (kxshelllatticecellray.cpp)
    KXSIDE ShootFiniteRay(const KxVec3 &from, int x0, int y0, int z0, int x1, int y1, int z1,
                          KXSIDE sideOfTarget) const;  // side of a point in cell 0 from the side of cell 1
    KXRESULT CalculatePolygonRayIntersection(KXBOOL &hit, KxVec3 &itsc, long nPlVt, const KxVec3 plVtPos[], const KxVec3 &p1, const KxVec3 &p2,
                                             KXBOOL watch) const;  // segment against one polygon; KXERR when ambiguous

    // Point-in-solid test
    KXSIDE CheckInsideSolid(const KxVec3 &pos, KXBOOL showDetail) const;                                            // inside, outside, boundary or unknown
    KXSIDE SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(const KxVec3 &pos, KXBOOL showDetail) const;  // the answer for a point in a boundary cell

    // Ray and segment queries
    int ShootRay(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &org, const KxVec3 &vec,
                 KXBOOL watch) const;  // crossing parity: 0 even, 1 odd, 3 undecided
    KXRESULT ShootFiniteRay(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2, int nExclude,
                            const PolygonHandle exclude[], KXBOOL watch) const;  // crossings of a segment
    KXRESULT ShootFiniteRayHighPrecision(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2, int nExclude,
                                         const PolygonHandle exclude[], KXBOOL watch) const;  // the same, careful crossings
    KXRESULT ShootFiniteRayWithPrecisionFlag(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2,
                                             KXBOOL highPrecision, int nExclude, const PolygonHandle exclude[],
                                             KXBOOL watch) const;  // the same, precision chosen
    KXRESULT FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec,
                                   PolygonHandle excludePlHd) const;  // nearest crossing in front of the origin
    KXRESULT FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, long nExclude,
                                   const PolygonHandle exclude[]) const;  // the same, several excluded
    KXRESULT FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec,
                                   const KxConstArrayMask<PolygonHandle> &exclude) const;  // the same, excluded as a mask
    KXRESULT FindFirstIntersectionHighPrecision(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec,
                                                PolygonHandle excludePlHd) const;  // careful crossings
    KXRESULT FindFirstIntersectionHighPrecision(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, long nExclude,
                                                const PolygonHandle exclude[]) const;  // careful crossings, several excluded
    KXRESULT FindFirstIntersectionWithPrecisionFlag(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, KXBOOL highPrecision,
                                                    long nExclude, const PolygonHandle exclude[]) const;  // precision chosen
    KxShellElem ConvertIntersection(PolygonHandle plHd, const KxVec3 &pos) const;                         // vertex, edge or interior of a polygon at a point
    KxArray<PolygonHandle> GetPolygonIntersectionCandidate(long nPlVt, const KxVec3 plVtPos[]) const;     // polygons of the cells a polygon crosses

private:
    using KxLattice3d<KxShellLatticeElem>::Create;  // the grid is made only with its copy room (CreateGrid)
    static void CapCellProduct(long long cnt[3], long long nCell);
    static KXRESULT GetShellBoxWithMargin(KxVec3 &mn, KxVec3 &mx, KxVec3 &ext, const KxShell &shl);
    KXRESULT CreateGrid(const KxShell &shl, const KxVec3 &mn, const KxVec3 &mx, long long nx, long long ny, long long nz, long long nCopyRoom);
    void MarkCells(bool freshGrid);
    KXRESULT RegisterShellOnGrid(const KxShell &shl, bool freshGrid);
    KXRESULT RegisterAllVertex(const KxShell &shl, KXBOOL throughErrOut);
    KXRESULT FileVertexAt(VertexHandle vtHd, const KxVec3 &pos);
    KXRESULT SetDomainFlat(const KxShell &shl, long long nCell, int thinAxis);
    void DestroySubLattice(void);
    static long long LastRingWithin(double r, double cellSize, long long cap);
    bool StartRings(int c[3], long long &first, long long &last, const KxVec3 &pos) const;
    KXRESULT CellRangeOfPoints(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, long nPnt, const KxVec3 pnt[]) const;
    bool InSubLatticeBox(const KxVec3 &pos) const;
    bool InSubLatticeRange(int x, int y, int z) const  // the cell lies in the range the sub-lattice covers; false without one
    {
        const int *r = subLatticeRange;
        return subLattice != nullptr && r[0] <= x && x <= r[3] && r[1] <= y && y <= r[4] && r[2] <= z && z <= r[5];
    }
    KXRESULT CollidingPolygonsOfBox(KxArray<PolygonHandle, 16> &plHdList, long nPnt, const KxVec3 pnt[]) const;
    struct FirstHitSearch;  // the state and the polygon tests of one nearest-crossing walk (kxshelllatticeray.cpp)
    bool StartInBox(KxVec3 &start, KXRESULT &res, const KxVec3 &org, const KxVec3 &vec) const;
    bool SegmentGetsCells(const KxVec3 &start, const KxVec3 &vec) const;
    KXRESULT FirstIntersectionOutsideSubLattice(PolygonHandle &plHd, KxVec3 &itsc, double &dist2, bool &passedSub, const KxVec3 &org, const KxVec3 &vec,
                                                KXBOOL highPrecision, long nExclude, const PolygonHandle exclude[]) const;
    void TakeRange(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], const int lo[3], const int hi[3]) const;
    void ClampedCellBox(long long lo[3], long long hi[3], int x0, int y0, int z0, int x1, int y1, int z1) const;
    int PrepareCopy(PolygonHandle plHd, long nVtx, const KxVec3 vtx[], const KxVec3 &nom, bool wellShaped);
    void AddTriangle(PolygonHandle plHd, const VertexHandle vtHd[3]);
    KXRESULT ReadPositions(KxVec3 points[], long nVtx, const VertexHandle vtHd[]) const;
    KXRESULT CellRangeOfPositions(int range[6], long nVtx, const KxVec3 points[], double margin) const;
    static void MarkVerticesOnPlane(bool onPlane[], long nVtx, const KxVec3 points[], const KxVec3 &nom);
    static void ShowProgress(KxLoopCounter &ctr, long long nDone);
    void FilePolygonInRange(PolygonHandle plHd, int slot, long nVtx, const KxVec3 points[], const KxVec3 &nom, const bool onPlane[], bool inRow[],
                            const int range[6]);
    void BeginVertexCells(void);
    void NoteVertexCell(VertexHandle vtHd, int x, int y, int z, const KxVec3 &pos);
    void EndVertexCells(void);
    bool RangeOfVertexCells(int range[6], const VertexHandle vtHd[3]) const;
    KXRESULT AddPolygonToBlock(int x, int y, int z, const KxCollisionOfPolygon &coll, PolygonHandle plHd, int slot, KXBOOL watch);
    void ReserveCopies(long long nPlg);
    KXRESULT FilePolygonInBlock(int x, int y, int z, PolygonHandle plHd, int slot);
    KXRESULT FilePolygonInCell(long long at, PolygonHandle plHd, int slot);

    // The cell store (kxshelllatticestore.cpp): filing at once or, in a whole build, into the
    // pending lists and then into the laid-out runs; the copy index; the build's table records.
    struct CopyBall;
    struct PendingPolygon;
    struct BuiltRun;
    KXRESULT FilePolygonNow(long long at, PolygonHandle plHd, int slot);
    KXRESULT FilePolygonLater(long long at, PolygonHandle plHd, int slot);
    void BeginPolygonFiling(long long nPlg);
    void FinishPolygonFiling(void);
    bool LayPolygonRuns(void);
    void LayEntryBalls(long long total);
    bool MeasureClearance(const int begin[]);
    void FilePendingPolygonsOneByOne(void);
    void NoteCellsEmpty(void);
    void BeginVertexFiling(long long nVtx);
    void FinishVertexFiling(void);
    void DropCopyIndex(void);
    void MakeSlotBall(int slot);
    void MakeBallOfSlot(CopyBall &ball, int slot) const;
    void DropBuiltRecords(void);
    long FindBuiltRun(unsigned int key) const;
    KXRESULT GatherCellRecords(KxArray<CellRecord, 4> &rec, unsigned int key) const;
    CellRecord RecordOf(const PendingPolygon &entry) const;
    void FileRecordsFlat(void);
    void AddTableRecord(unsigned int key, const CellRecord &rec);

    KXSIDE SideByRayAcrossGrid(const KxVec3 &pos) const;
    KXRESULT FillRange(const KxShell &shl, int x0, int y0, int z0, int x1, int y1, int z1, const KxShellPolygonStore *limitTo,
                       const KxShellPolygonStore *exclude, bool wholeBuild, bool freshGrid);
    static KXRESULT CrossingOfPolygon(KXBOOL &hit, KxVec3 &itsc, long nPlVt, const KxVec3 plVtPos[], const KxPlane *pln, const KxVec3 *insideNom,
                                      bool wellShaped, const KxVec3 &p1, const KxVec3 &p2, KXBOOL watch);

    // A registered polygon as the queries see it: positions, search key, whether it is a
    // well-shaped triangle, its fitted plane and, for 4 or more corners, the normal that the
    // in-polygon test projects along, all as at its registration.
    // A new copy is left unset, members in unions included: PrepareCopy writes every member
    // before the copy is read, and the room a build reserves for its copies is then written
    // once, not first cleared.
    // The polygon's handle is the cell entry's, beside the copy's slot: the copy, read by
    // every query that looks at the polygon, keeps to 104 bytes.
    struct PreparedPolygon {
        PreparedPolygon() {}
        struct ManyCorners {
            int firstVtx;      // its first position in preparedVtx
            KxVec3 insideNom;  // KxInsideTestNormal of its positions, (0, 0, 0) when there is none
        };
        union {
            KxVec3 tri[3];     // the positions of a triangle
            ManyCorners many;  // a polygon of 4 or more corners
        };
        union {
            KxVec3 nom;  // the normal of the plane KxPlane::MakeBestFitPlane fits, through the first position
        };
        unsigned int key;     // the polygon's search key
        unsigned short nVtx;  // 3 to 65535
        bool wellShaped;      // a triangle that KxIsWellShapedTriangle accepts
    };
    class PolygonReader;  // reads a cell's polygon from its copy or the mesh (kxshelllatticelinefilter.h)
    bool IsOnPolygonOfCell(PolygonReader &plg, long long at, const KxVec3 &pos) const;  // the point lies on a polygon of the cell at a LinearIndex

    KXBOOL isSubLattice;                              // made by another lattice as its sub-lattice
    KXBOOL keepRayTrace;                              // the cell-to-cell ray records into the trace below
    mutable KxArray<KxVec3> traceItscPos;             // recorded crossings
    mutable KxArray<PolygonHandle, 16> traceItscPlg;  // their polygons
    mutable KxVec3 traceRayFrom, traceRayTo;          // the last recorded ray
    const KxShell *shell;                             // mesh of the last build; not owned
    KXBOOL plgToCellTableEnabled;
    KXBOOL insideOutsideInfoEnabled;
    int plgToCellHashSize;                                           // the constructor's bucket count
    bool plgToCellTableSized;                                        // the table has its buckets: made with the first record it takes
    KXBOOL flatZ, flatY, flatX;                                      // no vertex beyond the tolerance of the coordinate plane
    KxShellLattice *subLattice;                                      // owned finer lattice over a crowded range, or null
    int subLatticeRange[6];                                          // cells x0 y0 z0 x1 y1 z1 (inclusive) it covers; -1 without
    KxArray<KxVec3i, 16> indeterminantCellList;                      // cells emptied by DeletePolygon, still boundary
    KxFixedLengthToMultiHashTable<CellRecord, 1, 4> plgToCellTable;  // polygon search key -> cells it is registered in (4 held in place)
    KxShellLatticeCopyArray<PreparedPolygon> preparedPlg;  // one per registration of a polygon with 3 to 65535 corners and a plane, first in the grid's room
    KxArray<KxVec3> preparedVtx;                           // positions of those with 4 or more corners; both emptied with the cells
    // The cells that a whole build's vertex pass filed its vertices in, by handle value, which
    // give its triangles their cell ranges; x is NoVertexCell for a vertex without one (not
    // filed, with a cell index beyond 65534, or with a coordinate where the ranges pull their
    // corners inside the grid box). Six bytes a vertex: the array is fresh memory each build.
    // Read only from the vertex pass to the end of the polygon pass that follows (vertexCellsOn).
    struct VertexCell {
        unsigned short x, y, z;
    };
    static constexpr unsigned short NoVertexCell = 0xFFFF;
    KxArray<VertexCell, 0> vertexCell;
    bool vertexCellsOn = false;
    // The cell store. A whole build files its vertices and polygons first into the pending
    // lists and then lays every cell's items into one flat array per kind, cell after cell in
    // LinearIndex order, which the cells' lists view: no cell grows or frees a list of its
    // own. A cell that an edit later appends to copies its run out (KxShellLatticeCellList).
    // A polygon's entry in a cell, waiting and then kept as the build's table record; the
    // polygon's handle and key are its run's (BuiltRun), which lists the polygon's entries.
    struct PendingPolygon {
        int at;  // the cell's LinearIndex
        union {
            int slot;   // while waiting: the polygon's copy, -1 none
            int place;  // once laid out: the polygon's place in the cell's list, as its table record says
        };
    };
    // The entries of one polygon, which a whole build files one after another, and the
    // polygon's search key and handle value.
    struct BuiltRun {
        unsigned int key;
        int plHd;
        int first, n;  // the entries [first] .. [first + n - 1] of pendingPlg, then of builtRecord
    };
    struct PendingVertex {
        int at;    // the cell's LinearIndex
        int vtHd;  // the vertex's handle value
    };
    bool vtxCellsEmpty;                     // no cell lists a vertex (NoteCellsEmpty; cleared by the vertex layout)
    bool plgCellsEmpty;                     // no cell lists a polygon (NoteCellsEmpty; cleared by any polygon filing)
    bool fileVerticesLater;                 // AddVertex appends to pendingVtx
    bool filePolygonsLater;                 // the polygon filing appends to pendingPlg
    KxArray<PendingPolygon, 0> pendingPlg;  // room for a whole build's polygon entries; the first nPendingPlg are filed, in order
    long nPendingPlg;
    KxArray<BuiltRun, 0> pendingRun;       // the runs of the waiting entries, in filing order
    KxArray<PendingVertex, 0> pendingVtx;  // a whole build's vertices in registration order
    KxArray<PolygonHandle, 0> cellPlgRun;  // every cell's plgList laid out by the last whole build
    KxArray<VertexHandle, 0> cellVtxRun;   // every cell's vtxList likewise
    KxArray<int, 0> cellCopySlot;          // every cell's plgSlot likewise, in step with cellPlgRun
    KxArray<int, 0> cellCopyBegin;         // by LinearIndex and one more: where a cell's run begins in cellCopySlot; empty while the cells differ from the runs
    // The polygon-to-cell records of a whole build that began with an empty table: its laid-out
    // entries, polygon after polygon in filing order; records filed after them go to
    // plgToCellTable. builtRun gives each polygon's entries (a run of none once the polygon is
    // taken out), and builtRunIndex finds a key's run: open addressing, run number + 1, 0 for
    // a free place. The runs of a polygon filed again later in the build stay in builtRun
    // unindexed; their records went to the table.
    KxArray<PendingPolygon, 0> builtRecord;  // the laid-out entries: cell and place
    KxArray<BuiltRun, 0> builtRun;
    KxArray<int, 0> builtRunIndex;  // a power of two long, or empty
    // A ball around a copied triangle (infinite radius for other polygons), so that the
    // queries turn away triangles far from their line or point without reading their
    // copies. The radius is negated for a triangle that is not well shaped
    // (KxIsWellShapedTriangle), which only the tests that do not ask for a well-shaped one
    // may turn away. A whole build makes one per copy as it files the copies and, laying the
    // cells out, one per entry of cellCopySlot, in step with it, so that a cell's balls are
    // read one after another; the balls by slot are then dropped.
    struct CopyBall {
        float centre[3];
        float radius;
    };
    // The balls of four entries in a row, from an entry whose number is a multiple of four,
    // coordinate by coordinate: one vector load takes a coordinate of all four.
    struct alignas(16) BallQuad {
        float x[4], y[4], z[4], radius[4];
    };
    KxArray<CopyBall, 0> copyBall;      // by slot, while a whole build files its polygons
    KxArray<BallQuad, 0> cellBallQuad;  // with the copy index: entry k's ball in lane k % 4 of quad k / 4; the lanes after the last entry hold zeros
    double ballCentreBound = 0.0;       // with the copy index: no centre of a ball of finite radius there has a coordinate of greater magnitude
    // With the copy index, eight clearances a cell, one for each way a line can head along
    // the axes (way bit 0 set for x falling, bit 1 for y, bit 2 for z), in four bits each: 0
    // for a cell with entries, else how far the nearest such cell lies ahead that way, in
    // whole cells along the axis it lies farthest along (at most 15). Every cell ahead nearer
    // than that holds nothing, so that a walk through empty space passes over them at once
    // and reads the clearances of its way instead of the index. Ways 2p and 2p + 1 share
    // block p of a byte a cell by LinearIndex, 2p in the low four bits.
    KxArray<unsigned char, 0> cellClearance;
    int lastBallSlot;  // the slot whose ball was made last, -1 none
};

#endif
