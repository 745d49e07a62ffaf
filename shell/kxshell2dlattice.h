#ifndef KX_SHELL_KXSHELL2DLATTICE_H
#define KX_SHELL_KXSHELL2DLATTICE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxmergesort.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxlattice2d.h"
#include "shell/kxshell2dsearchtable.h"

typedef KxArray<KxShell2dVertexHandle, 1> KxShell2dVertexHandleList;

// One cell of a 2D shell lattice: its side of the region and what lies in it.
class KxShell2dLatticeElem {
public:
    KxShell2dLatticeElem();  // unclassified, no vertex, no edge

    KXSIDE side;                          // KXBOUNDARY when a real edge reaches the cell; KXUNKNOWNSIDE until classified
    KxShell2dVertexHandleList vtx;        // vertices whose 2D position lies in the cell
    KxArray<KxShell2dEdgeHandle, 1> edg;  // edges whose segment passes within tol of the cell, virtual ones included
};

// A cell grid over the 2D domain of a KxShell2d. Each cell lists the vertices in it and the
// edges reaching it and knows whether it lies inside, outside or on the boundary of the
// region bounded by the real (non-virtual) edges, so most point queries cost one lookup.
// The lattice does not watch the shell: whoever moves, adds or deletes vertices or edges
// updates it (or uses KxShell2d::MoveVertexAndUpdateLattice). The shell is not owned and
// must outlive the lattice's use. Queries are const but refresh the shell's projection
// cache, so a lattice and its shell are used by one thread at a time.
class KxShell2dLattice : public KxLattice2d<KxShell2dLatticeElem> {
public:
    KxShell2dLattice();  // empty: no cells, no shell

    KXRESULT SetDomain(const KxShell2d &shl, long n);          // about n cells over the shell's 2D box; KXERR (unchanged) for an empty shell
    KXRESULT SetDomain(const KxShell2d &shl, int nx, int ny);  // nx by ny cells over the shell's 2D box
    KXRESULT SetDomain(const KxShell2d &shl, long n, const KxVec2 &c1, const KxVec2 &c2);          // about n cells over the box of c1, c2
    KXRESULT SetDomain(const KxShell2d &shl, int nx, int ny, const KxVec2 &c1, const KxVec2 &c2);  // nx by ny cells over the box of c1, c2 widened by 2 %
    const KxShell2d *GetShell() const;                                                             // the shell built over, or null

    KXRESULT AddVertex(KxShell2dVertexHandle vtHd);     // lists the vertex in its cell; KXERR off the grid
    KXRESULT AddEdge(KxShell2dEdgeHandle edHd);         // lists the edge in every cell it reaches; KXERR when it misses the grid or, in no cell, without memory
    KXRESULT DeleteVertex(KxShell2dVertexHandle vtHd);  // removes the vertex from its cell
    KXRESULT DeleteEdge(KxShell2dEdgeHandle edHd, KXSIDE sideOfFreedCell);  // removes the edge; cells left with no real edge take the side
    KXRESULT FillUndeterminedBlock();                                       // classifies every unclassified cell by the shell's ray vote
    KXRESULT FillUndeterminedBlock(int x, int y, KXSIDE side);              // flood fill of unclassified cells from cell (x, y)
    KXRESULT UnclassifyBlockRegion(const KxVec2 &c1, const KxVec2 &c2);     // inside and outside cells of the box c1, c2 become unclassified

    KXSIDE CheckInsidePolygon(const KxVec2 &p, KXBOOL watch) const;  // side of p against the region
    KXSIDE CheckInsidePolygon(const KxVec3 &p, KXBOOL watch) const;  // side of a 3D point taken into the base plane's frame
    KXSIDE SophisticatedCheckInsidePolygonWhenTheCellIsMarkedAsBoundary(
        const KxVec2 &p, KXBOOL watch) const;  // crossing count towards a nearby classified cell; KXUNKNOWNSIDE when it cannot tell

    KXRESULT FindVertexListByPoint(KxShell2dVertexHandleList &list, const KxVec2 &p) const;  // vertices of p's cell (and neighbours within 3 % of a side)
    KXRESULT FindEdgeListByPoint(KxShell2dEdgeHandleList &list, const KxVec2 &p) const;      // edges of p's cell (and neighbours within 3 % of a side)
    template <int N>
    KXRESULT FindVertexListByRegion(KxArray<KxShell2dVertexHandle, N> &list, const KxVec2 &c1,
                                    const KxVec2 &c2) const;  // vertices of the cells the box c1, c2 covers, sorted, each once
    KXRESULT FindEdgeListByBlockRange(KxShell2dEdgeHandleList &list, int x0, int y0, int x1,
                                      int y1) const;  // edges of the cells between two cells, sorted by handle, each once

private:
    KXRESULT Build(const KxShell2d &shell, long nx, long ny, const KxVec2 &c1, const KxVec2 &c2);  // the grid over the widened box, filled and classified
    KxShell2dLatticeElem *GetVertexBlock(KxShell2dVertexHandle vtHd);                    // the cell holding the vertex, or null (off the grid, no shell)
    bool HasNeighbourOfSide(int x, int y, KXSIDE side) const;                            // a side neighbour of cell (x, y) has the side
    KXBOOL SegmentReachesBlock(const KxVec2 &a, const KxVec2 &b, long x, long y) const;  // segment ab passes within tol of cell (x, y)
    KXRESULT GetEdgeBlockRange(int range[4], KxShell2dEdgeHandle edHd) const;            // cells x0, y0, x1, y1 of the edge's part in the grid; KXERR when none
    template <class Visit>
    KXRESULT ForEachBlockReached(KxShell2dEdgeHandle edHd, Visit visit);          // visit(cell) for every cell the edge's segment reaches; KXERR when none
    KXSIDE CheckBySingleEdge(const KxVec2 &p, int x, int y, KXBOOL watch) const;  // one-edge side test in cell (x, y); KXUNKNOWNSIDE when undecided
    KXSIDE CountCrossingTowards(const KxVec2 &p, int bx, int by, int cx, int cy, KXBOOL watch,
                                bool &abandoned) const;  // parity towards reference cell (cx, cy)
    template <class H, int N, int M>
    KXRESULT GatherSortedBlockList(KxArray<H, N> &list, const KxArray<H, M> KxShell2dLatticeElem::*field, int x0, int y0, int x1,
                                   int y1) const;  // one list of every cell of a rectangle, sorted, each once; KXERR (list kept) without memory

    const KxShell2d *shl;  // the shell built over, not owned; null until SetDomain
};

// Cells of the rectangle that lie off the grid contribute nothing. The list is gathered apart
// and replaces the caller's only when whole.
template <class H, int N, int M>
KXRESULT KxShell2dLattice::GatherSortedBlockList(KxArray<H, N> &list, const KxArray<H, M> KxShell2dLatticeElem::*field, int x0, int y0, int x1, int y1) const
{
    KxArray<H, N> gathered;
    for (long y = (y0 < y1 ? y0 : y1); y <= (y0 < y1 ? y1 : y0); ++y) {
        for (long x = (x0 < x1 ? x0 : x1); x <= (x0 < x1 ? x1 : x0); ++x) {
            const KxShell2dLatticeElem *cell = GetBlock(x, y);
            if (cell != nullptr && gathered.Add((cell->*field).GetN(), (cell->*field).GetArray()) != KXOK) {
                return KXERR;
            }
        }
    }
    KxSortAnyOrder(gathered.GetN(), gathered.GetArray(), nullptr);  // equal handles are repeats, removed next
    long n = 0;
    for (long i = 0; i < gathered.GetN(); ++i) {
        if (n == 0 || gathered[n - 1] != gathered[i]) {
            gathered[n++] = gathered[i];
        }
    }
    gathered.Alloc(n, KXTRUE);  // a smaller count keeps the block
    list.MoveFrom(gathered);
    return KXOK;
}

// Both corners beyond the grid on one side, or a grid without cells, leave the list untouched.
template <int N>
KXRESULT KxShell2dLattice::FindVertexListByRegion(KxArray<KxShell2dVertexHandle, N> &list, const KxVec2 &c1, const KxVec2 &c2) const
{
    const KxVec2 &mn = GetMin(), &mx = GetMax();
    if ((c1.x < mn.x && c2.x < mn.x) || (c1.x > mx.x && c2.x > mx.x) || (c1.y < mn.y && c2.y < mn.y) || (c1.y > mx.y && c2.y > mx.y)) {
        return KXERR;
    }
    int x0, y0, x1, y1;
    if (GetBlockIndexAutoBound(x0, y0, c1) != KXOK || GetBlockIndexAutoBound(x1, y1, c2) != KXOK) {
        return KXERR;
    }
    return GatherSortedBlockList(list, &KxShell2dLatticeElem::vtx, x0, y0, x1, y1);
}

#endif
