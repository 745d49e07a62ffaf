#include "shell/kxshell2dlattice.h"

#include <math.h>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxclip.h"
#include "geometry/kxlinesegment.h"
#include "shell/kxshell2d.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

bool Coincide(const KxVec2 &a, const KxVec2 &b)
{
    return (a - b).GetSquareLength() < KxTolerance * KxTolerance;
}

bool IsClassified(const KxShell2dLatticeElem *cell)
{
    return cell != nullptr && (KXINSIDE == cell->side || KXOUTSIDE == cell->side);
}

KXSIDE Opposite(KXSIDE side)
{
    return (KXINSIDE == side ? KXOUTSIDE : KXINSIDE);
}

// Cell count along one axis for a cell edge e: trunc(d / e) + 1, held below the grid's cap so
// that a huge ratio is refused by the grid instead of overflowing the conversion, and at
// most one more than the nAsked cells of the whole grid: a box far longer than wide would
// otherwise get cells by the million for a request of a hundred.
long CountAlong(double d, double e, long nAsked)
{
    const double n = floor(d / e) + 1.0;
    const double cap = (double)KxShell2dLattice::MaxNumBlock + 1.0;
    const double most = (cap < (double)nAsked + 1.0 ? cap : (double)nAsked + 1.0);
    return (long)(n < most ? n : most);
}

// The vertex or edge lists of the cells around p: the cell itself, and the neighbour across
// a side when p lies within 3 % of the cell size from that side. Repeats are dropped when
// more than one cell was taken (a later copy is replaced by the last entry). KXERR, with the
// list as it was, when memory runs out; KXERR and an empty list for a point off the grid.
template <class H, int N, int M>
KXRESULT FindListByPoint(KxArray<H, N> &listOut, const KxShell2dLattice &ltc, const KxArray<H, M> KxShell2dLatticeElem::*field, const KxVec2 &p)
{
    int x, y;
    if (ltc.GetBlockIndex(x, y, p) != KXOK) {
        listOut.CleanUp();
        return KXERR;
    }
    KxArray<H, N> list;
    KxVec2 lo, hi;
    ltc.GetBlockRange(lo, hi, x, y);
    const double u = (p.x - lo.x) / ltc.GetBlockWidth(), v = (p.y - lo.y) / ltc.GetBlockHeight();
    const int x0 = (u < 0.03 ? x - 1 : x), x1 = (u > 0.97 ? x + 1 : x);
    const int y0 = (v < 0.03 ? y - 1 : y), y1 = (v > 0.97 ? y + 1 : y);
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            const KxShell2dLatticeElem *cell = ltc.GetBlock(cx, cy);
            if (cell != nullptr && list.Add((cell->*field).GetN(), (cell->*field).GetArray()) != KXOK) {
                return KXERR;
            }
        }
    }
    if (x0 != x1 || y0 != y1) {
        long n = list.GetN();
        for (long i = 0; i < n; ++i) {
            for (long j = i + 1; j < n;) {
                if (list[j] == list[i]) {
                    list[j] = list[--n];
                } else {
                    ++j;
                }
            }
        }
        list.Alloc(n, KXTRUE);  // fewer items: within the storage
    }
    listOut.MoveFrom(list);
    return KXOK;
}

struct BlockIndex {
    int x, y;
};

}  // namespace

KxShell2dLatticeElem::KxShell2dLatticeElem() : side(KXUNKNOWNSIDE) {}

KxShell2dLattice::KxShell2dLattice() : shl(nullptr) {}

KXRESULT KxShell2dLattice::SetDomain(const KxShell2d &shell, long n)
{
    KxVec2 mn, mx;
    if (shell.GetBoundingBox(mn, mx) != KXOK) {
        return KXERR;
    }
    return SetDomain(shell, n, mn, mx);
}

KXRESULT KxShell2dLattice::SetDomain(const KxShell2d &shell, int nx, int ny)
{
    KxVec2 mn, mx;
    if (shell.GetBoundingBox(mn, mx) != KXOK) {
        return KXERR;
    }
    return Build(shell, nx, ny, mn, mx);
}

// Cells come out close to square: the edge of a square cell that would split the box into
// n cells sets both counts. A box of zero area (or n below 1) gets a single cell.
KXRESULT KxShell2dLattice::SetDomain(const KxShell2d &shell, long n, const KxVec2 &c1, const KxVec2 &c2)
{
    const KxVec2 lo = KxComponentwiseMin(c1, c2), hi = KxComponentwiseMax(c1, c2);
    const double dx = hi.x - lo.x, dy = hi.y - lo.y;
    long nx = 1, ny = 1;
    if (0 < n) {
        const double e = sqrt(dx * dy / (double)n);
        if (e >= KxTolerance) {
            nx = CountAlong(dx, e, n);
            ny = CountAlong(dy, e, n);
        }
    }
    return Build(shell, nx, ny, c1, c2);
}

KXRESULT KxShell2dLattice::SetDomain(const KxShell2d &shell, int nx, int ny, const KxVec2 &c1, const KxVec2 &c2)
{
    return Build(shell, nx, ny, c1, c2);
}

// The grid rectangle exceeds the box by 1 % of its size on every side. The lattice is bound
// to the shell even when the cells cannot be made, so that its queries then answer through
// the shell's own test rather than for a shell it was built over before.
KXRESULT KxShell2dLattice::Build(const KxShell2d &shell, long nx, long ny, const KxVec2 &c1, const KxVec2 &c2)
{
    const KxVec2 m = (c1 + c2) / 2.0;
    const KxVec2 lo = KxComponentwiseMin(c1, c2), hi = KxComponentwiseMax(c1, c2);
    shl = &shell;
    if (Create(nx, ny, m + (lo - m) * 1.02, m + (hi - m) * 1.02) != KXOK) {
        return KXERR;
    }
    shell.ComputeProjection();
    // Items off the grid are left out; items on it that memory cannot hold fail the build.
    int range[4];
    for (VertexHandle vtHd = shell.FindNextVertex(nullptr); vtHd != nullptr; vtHd = shell.FindNextVertex(vtHd)) {
        if (GetVertexBlock(vtHd) != nullptr && AddVertex(vtHd) != KXOK) {
            return KXERR;
        }
    }
    for (EdgeHandle edHd = shell.FindNextEdge(nullptr); edHd != nullptr; edHd = shell.FindNextEdge(edHd)) {
        if (GetEdgeBlockRange(range, edHd) == KXOK && AddEdge(edHd) != KXOK) {
            return KXERR;
        }
    }
    return FillUndeterminedBlock();
}

const KxShell2d *KxShell2dLattice::GetShell() const
{
    return shl;
}

// A cell whose centre lies farther from the segment's line than its half diagonal and twice
// the tolerance is out of reach, found without clipping: most cells of a long slanting
// edge's range are.
KXBOOL KxShell2dLattice::SegmentReachesBlock(const KxVec2 &a, const KxVec2 &b, long x, long y) const
{
    KxVec2 lo, hi, c1, c2;
    GetBlockRange(lo, hi, x, y);
    const KxVec2 d = b - a;
    const double len = d.GetLength();
    const double reach = (hi - lo).GetLength() * 0.5 * (1.0 + 1e-9) + 2.0 * KxTolerance;
    if (KxTolerance < len && len * reach < fabs(d ^ ((lo + hi) * 0.5 - a))) {
        return KXFALSE;
    }
    return (KxClipLineSeg2(c1, c2, a, b, lo, hi) == KXOK ? KXTRUE : KXFALSE);
}

// The part of the edge inside the grid sets the range, so that an edge crossing the grid's
// border is still listed in the cells it reaches there: left out, it would let the fill
// classify the cells on both of its sides as one region.
KXRESULT KxShell2dLattice::GetEdgeBlockRange(int range[4], EdgeHandle edHd) const
{
    if (shl == nullptr || edHd == nullptr || edHd->value.vtHd[0] == nullptr || edHd->value.vtHd[1] == nullptr) {
        return KXERR;
    }
    shl->ComputeProjection();
    KxVec2 c1, c2;
    int ax, ay, bx, by;
    if (KxClipLineSeg2(c1, c2, shl->GetProjectedVertexPosition(edHd->value.vtHd[0]), shl->GetProjectedVertexPosition(edHd->value.vtHd[1]), GetMin(),
                       GetMax()) != KXOK ||
        GetBlockIndexAutoBound(ax, ay, c1) != KXOK || GetBlockIndexAutoBound(bx, by, c2) != KXOK) {
        return KXERR;
    }
    range[0] = (ax < bx ? ax : bx);
    range[1] = (ay < by ? ay : by);
    range[2] = (ax < bx ? bx : ax);
    range[3] = (ay < by ? by : ay);
    return KXOK;
}

KxShell2dLatticeElem *KxShell2dLattice::GetVertexBlock(VertexHandle vtHd)
{
    if (shl == nullptr || vtHd == nullptr) {
        return nullptr;
    }
    shl->ComputeProjection();
    int x, y;
    return (GetBlockIndex(x, y, shl->GetProjectedVertexPosition(vtHd)) == KXOK ? GetBlock(x, y) : nullptr);
}

KXRESULT KxShell2dLattice::AddVertex(VertexHandle vtHd)
{
    KxShell2dLatticeElem *cell = GetVertexBlock(vtHd);
    return (cell != nullptr ? cell->vtx.AppendItem(vtHd) : KXERR);
}

// Visits the cells of the edge's covering rectangle, rows outer, that its segment reaches.
template <class Visit>
KXRESULT KxShell2dLattice::ForEachBlockReached(EdgeHandle edHd, Visit visit)
{
    int r[4];
    if (GetEdgeBlockRange(r, edHd) != KXOK) {
        return KXERR;
    }
    const KxVec2 &a = shl->GetProjectedVertexPosition(edHd->value.vtHd[0]);
    const KxVec2 &b = shl->GetProjectedVertexPosition(edHd->value.vtHd[1]);
    for (int y = r[1]; y <= r[3]; ++y) {
        for (int x = r[0]; x <= r[2]; ++x) {
            if (SegmentReachesBlock(a, b, x, y) == KXTRUE) {
                visit(*GetBlock(x, y));
            }
        }
    }
    return KXOK;
}

// Room for the edge is made in every cell it reaches before any cell takes it, so that an
// edge that memory cannot hold is in no cell (KXERR).
KXRESULT KxShell2dLattice::AddEdge(EdgeHandle edHd)
{
    bool room = true;
    const KXRESULT res = ForEachBlockReached(edHd, [&](KxShell2dLatticeElem &cell) { room = room && cell.edg.Reserve(cell.edg.GetN() + 1) == KXOK; });
    if (res != KXOK || !room) {
        return KXERR;
    }
    return ForEachBlockReached(edHd, [&](KxShell2dLatticeElem &cell) {
        cell.edg.AppendItem(edHd);  // within the room made
        if (shl->GetEdgeVirtualFlag(edHd) != KXTRUE) {
            cell.side = KXBOUNDARY;
        }
    });
}

KXRESULT KxShell2dLattice::DeleteVertex(VertexHandle vtHd)
{
    KxShell2dLatticeElem *cell = GetVertexBlock(vtHd);
    if (cell == nullptr) {
        return KXERR;
    }
    KxShell2dVertexHandleList &vtx = cell->vtx;
    for (long i = vtx.GetN() - 1; 0 <= i; --i) {
        if (vtx[i] == vtHd) {
            vtx.Delete(i);
        }
    }
    return KXOK;
}

// Every cell the segment reaches loses every copy of the edge; a copy beyond the first is
// reported. A cell that loses its last real edge takes the caller's side.
KXRESULT KxShell2dLattice::DeleteEdge(EdgeHandle edHd, KXSIDE sideOfFreedCell)
{
    return ForEachBlockReached(edHd, [&](KxShell2dLatticeElem &cell) {
        int found = 0;
        for (long i = cell.edg.GetN() - 1; 0 <= i; --i) {
            if (cell.edg[i] == edHd) {
                cell.edg.Delete(i);
                if (0 < found++) {
                    KxErrOut("KxShell2dLattice::DeleteEdge()\n");
                    KxErrOut("  Doubly registered edge is found..\n");
                    KxErrOut("  %u %u\n", shl->GetSearchKey(edHd->value.vtHd[0]), shl->GetSearchKey(edHd->value.vtHd[1]));
                }
            }
        }
        if (found == 0) {
            KxPrintf("KxShell2dLattice::DeleteEdge()\n");
            KxPrintf("  Edge not found.\n");
            return;
        }
        bool realLeft = false;
        for (EdgeHandle other : cell.edg) {
            realLeft = realLeft || shl->GetEdgeVirtualFlag(other) != KXTRUE;
        }
        if (shl->GetEdgeVirtualFlag(edHd) != KXTRUE && !realLeft) {
            cell.side = sideOfFreedCell;
        }
    });
}

// A centre that the ray vote finds on the boundary (an edge that could not be entered runs
// through it) marks that cell alone, so the mark does not flood a whole region.
KXRESULT KxShell2dLattice::FillUndeterminedBlock()
{
    if (shl == nullptr) {
        return KXERR;
    }
    for (int y = 0; y < GetNumBlockY(); ++y) {
        for (int x = 0; x < GetNumBlockX(); ++x) {
            KxShell2dLatticeElem *cell = GetBlock(x, y);
            if (KXUNKNOWNSIDE != cell->side) {
                continue;
            }
            const KXSIDE side = shl->CheckInsidePolygon(GetBlockCenter(x, y), KXFALSE);
            if (KXUNKNOWNSIDE == side) {
                KxErrOut("Warning!\n");
                KxErrOut("  At least one block is indeterminable.\n");
            } else if (KXBOUNDARY == side) {
                cell->side = KXBOUNDARY;
            } else if (FillUndeterminedBlock(x, y, side) != KXOK) {
                return KXERR;
            }
        }
    }
    return KXOK;
}

// Spreads through unclassified cells only, with an explicit stack; filling with
// KXUNKNOWNSIDE would never end and is refused. The fill needs no memory beyond its stack's
// own 128 cells: when the stack cannot grow, the cells it drops are found again afterwards
// as unclassified cells beside cells of the side (two neighbours that no edge enters lie on
// one side of the boundary, so such a cell takes the same side).
KXRESULT KxShell2dLattice::FillUndeterminedBlock(int x, int y, KXSIDE side)
{
    if (KXUNKNOWNSIDE == side) {
        return KXERR;
    }
    KxArray<BlockIndex, 128> stack;
    long n = 0;  // the cells waiting: stack[0 .. n - 1]
    bool kept = true;
    const auto push = [&](int bx, int by) {
        if (n == (long)stack.GetN() && stack.Alloc(n + 1, KXTRUE) != KXOK) {
            kept = false;
            return;
        }
        stack[n++] = BlockIndex{bx, by};
    };
    push(x, y);  // within the stack's own room
    for (;;) {
        if (n == 0) {
            if (kept) {
                return KXOK;
            }
            kept = true;
            for (int by = 0; by < GetNumBlockY(); ++by) {
                for (int bx = 0; bx < GetNumBlockX(); ++bx) {
                    if (KXUNKNOWNSIDE == GetBlock(bx, by)->side && HasNeighbourOfSide(bx, by, side)) {
                        push(bx, by);
                    }
                }
            }
            continue;
        }
        const BlockIndex b = stack[--n];
        KxShell2dLatticeElem *cell = GetBlock(b.x, b.y);
        if (cell != nullptr && KXUNKNOWNSIDE == cell->side) {
            cell->side = side;
            push(b.x + 1, b.y);
            push(b.x - 1, b.y);
            push(b.x, b.y + 1);
            push(b.x, b.y - 1);
        }
    }
}

// Some side neighbour of cell (x, y) has the side.
bool KxShell2dLattice::HasNeighbourOfSide(int x, int y, KXSIDE side) const
{
    const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto &d : step) {
        const KxShell2dLatticeElem *nei = GetBlock(x + d[0], y + d[1]);
        if (nei != nullptr && side == nei->side) {
            return true;
        }
    }
    return false;
}

KXSIDE KxShell2dLattice::CheckInsidePolygon(const KxVec2 &p, KXBOOL watch) const
{
    if (shl == nullptr) {
        return KXUNKNOWNSIDE;
    }
    int x, y;
    if (GetBlockIndex(x, y, p) == KXOK) {
        const KxShell2dLatticeElem *cell = GetBlock(x, y);
        if (IsClassified(cell)) {
            if (watch == KXTRUE) {
                KxPrintf("(*)\n");
            }
            return cell->side;
        }
        if (cell->edg.GetN() == 1 && shl->GetEdgeVirtualFlag(cell->edg[0]) != KXTRUE) {
            const KXSIDE side = CheckBySingleEdge(p, x, y, watch);
            if (KXUNKNOWNSIDE != side) {
                return side;
            }
        }
        const KXSIDE side = SophisticatedCheckInsidePolygonWhenTheCellIsMarkedAsBoundary(p, watch);
        if (KXUNKNOWNSIDE != side) {
            if (watch == KXTRUE) {
                KxPrintf("(2)\n");
            }
            return side;
        }
    }
    if (watch == KXTRUE) {
        KxPrintf("(3)\n");
    }
    return shl->CheckInsidePolygon(p, watch);
}

KXSIDE KxShell2dLattice::CheckInsidePolygon(const KxVec3 &p, KXBOOL watch) const
{
    if (shl == nullptr) {
        return KXUNKNOWNSIDE;
    }
    KxVec3 prj;
    shl->GetProjectionMatrix().MulInverse(prj, p, 1.0);
    return CheckInsidePolygon(KxVec2(prj.x, prj.y), watch);
}

// The cell's only edge is a real one and no other edge reaches the cell or its classified
// neighbours, so a point on the edge is on the boundary and a point on a neighbour's side of
// the edge's line shares the neighbour's side. The foot must lie on the edge itself: a point
// on the line beyond a loose end is not on the boundary.
KXSIDE KxShell2dLattice::CheckBySingleEdge(const KxVec2 &p, int x, int y, KXBOOL watch) const
{
    const EdgeHandle edHd = GetBlock(x, y)->edg[0];
    const KxVec2 &a = shl->GetProjectedVertexPosition(edHd->value.vtHd[0]);
    const KxVec2 &b = shl->GetProjectedVertexPosition(edHd->value.vtHd[1]);
    KxVec2 foot;
    if (KxGetNearestPointOnLine2(foot, a, b, p) == KXOK && Coincide(foot, p) && KxCheckInBetween2(p, a, b) == KXTRUE) {
        if (watch == KXTRUE) {
            KxPrintf("(0)\n");
        }
        return KXBOUNDARY;
    }
    const BlockIndex neighbours[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    const KxVec2 ab = b - a;
    for (const BlockIndex &n : neighbours) {
        const KxShell2dLatticeElem *cell = GetBlock(n.x, n.y);
        if (!IsClassified(cell)) {
            continue;
        }
        const double k = (ab ^ (p - a)) * (ab ^ (GetBlockCenter(n.x, n.y) - a));
        if (k > KxTolerance || k < -KxTolerance) {
            if (watch == KXTRUE) {
                KxPrintf("(1)\n");
            }
            return (k > 0.0 ? cell->side : Opposite(cell->side));
        }
    }
    return KXUNKNOWNSIDE;
}

// Walks a square spiral out from p's cell (+x 1, +y 1, -x 2, -y 2, +x 3, ...) and counts the
// crossings of the real edges by the segment from p to the centre of each classified cell
// met, until one count is clean. Four abandoned counts, or a walk wider than the grid, give
// KXUNKNOWNSIDE.
KXSIDE KxShell2dLattice::SophisticatedCheckInsidePolygonWhenTheCellIsMarkedAsBoundary(const KxVec2 &p, KXBOOL watch) const
{
    int bx, by;
    if (shl == nullptr || GetBlockIndex(bx, by, p) != KXOK) {
        return KXUNKNOWNSIDE;
    }
    if (watch == KXTRUE) {
        KxPrintf("----\n");
    }
    int retry = 4;
    int cx = bx, cy = by, dx = 1, dy = 0;
    for (long leg = 1;; ++leg) {
        for (int twice = 0; twice < 2; ++twice) {
            if (labs((long)(cx - bx)) > GetNumBlockX() || labs((long)(cy - by)) > GetNumBlockY()) {
                return KXUNKNOWNSIDE;
            }
            for (long step = 0; step < leg; ++step) {
                cx += dx;
                cy += dy;
                if (!IsClassified(GetBlock(cx, cy))) {
                    continue;
                }
                bool abandoned = false;
                const KXSIDE side = CountCrossingTowards(p, bx, by, cx, cy, watch, abandoned);
                if (!abandoned) {
                    return side;
                }
                if (--retry == 0) {
                    return KXUNKNOWNSIDE;
                }
            }
            const int t = dx;
            dx = -dy;
            dy = t;
        }
    }
}

// The parity of the crossings of the real edges between p's cell and the reference cell by
// the segment from p to the reference cell's centre. A crossing too near an edge end or a
// segment along an edge sets abandoned; no real edge at all, or no memory to list the edges,
// gives KXUNKNOWNSIDE.
KXSIDE KxShell2dLattice::CountCrossingTowards(const KxVec2 &p, int bx, int by, int cx, int cy, KXBOOL watch, bool &abandoned) const
{
    const KXSIDE refSide = GetBlock(cx, cy)->side;
    const KxVec2 c = GetBlockCenter(cx, cy);
    if (watch == KXTRUE) {
        KxPrintf("%8f %8f %8f %8f\n", p.x, p.y, c.x, c.y);
    }
    KxShell2dEdgeHandleList cand;
    if (FindEdgeListByBlockRange(cand, bx, by, cx, cy) != KXOK) {
        return KXUNKNOWNSIDE;  // memory ran out: the crossings cannot be counted
    }
    long nReal = 0;
    for (EdgeHandle edHd : cand) {
        if (shl->GetEdgeVirtualFlag(edHd) != KXTRUE) {
            cand[nReal++] = edHd;
        }
    }
    cand.Alloc(nReal, KXTRUE);
    if (nReal == 0) {
        KxErrOut("KxShell2dLattice::SophisticatedCheckInsidePolygonWhenTheCellIsMarkedAsBoundary()\n");
        KxErrOut("  Edge not found\n");
        return KXUNKNOWNSIDE;
    }
    const KxVec2 d = c - p;
    int counter = 0;
    for (EdgeHandle edHd : cand) {
        const KxVec2 &a = shl->GetProjectedVertexPosition(edHd->value.vtHd[0]);
        const KxVec2 &b = shl->GetProjectedVertexPosition(edHd->value.vtHd[1]);
        if (Coincide(p, a) || Coincide(p, b)) {
            return KXBOUNDARY;
        }
        if (Coincide(a, b)) {
            continue;
        }
        if (watch == KXTRUE) {
            KxPrintf("%u %u %8f %8f %8f %8f\n", shl->GetSearchKey(edHd->value.vtHd[0]), shl->GetSearchKey(edHd->value.vtHd[1]), a.x, a.y, b.x, b.y);
        }
        KxVec2 X;
        if (KxGetLineIntersection2(X, a, b, p, c) != KXOK) {
            if (KXAPART == KxGetLinePenetration2(a, b, p, c)) {
                continue;
            }
            if (watch == KXTRUE) {
                KxPrintf("N-3\n");
            }
            abandoned = true;
            return KXUNKNOWNSIDE;
        }
        if (watch == KXTRUE) {
            KxPrintf("%s\n", X.Txt("%10.6lf %10.6lf"));
        }
        if (Coincide(X, p) && KxCheckInBetween2(X, a, b) == KXTRUE) {
            return KXBOUNDARY;
        }
        if (Coincide(X, a) || Coincide(X, b)) {
            if (watch == KXTRUE) {
                KxPrintf("N-1\n");
            }
            abandoned = true;
            return KXUNKNOWNSIDE;
        }
        if ((X - p) * d > 0.0) {
            const double nearEnd = (a - b).GetSquareLength() / 10000.0;
            if ((X - a).GetSquareLength() < nearEnd || (X - b).GetSquareLength() < nearEnd) {
                if (watch == KXTRUE) {
                    KxPrintf("N-2\n");
                }
                abandoned = true;
                return KXUNKNOWNSIDE;
            }
            const bool crossing = KxCheckInBetween2(X, a, b) == KXTRUE && KxCheckInBetween2(X, p, c) == KXTRUE;
            if (crossing) {
                ++counter;
            }
            if (watch == KXTRUE) {
                KxPrintf("%c %lf %lf\n", crossing ? '+' : '-', X.x, X.y);
            }
        } else if (watch == KXTRUE) {
            KxPrintf("- %lf %lf\n", X.x, X.y);
        }
    }
    if (watch == KXTRUE) {
        KxPrintf("BX BY(%d %d),Offset (%d %d)\n", bx, by, cx - bx, cy - by);
        KxPrintf("  Counter=%d\n", counter);
    }
    return (counter % 2 == 0 ? refSide : Opposite(refSide));
}

KXRESULT KxShell2dLattice::FindVertexListByPoint(KxShell2dVertexHandleList &list, const KxVec2 &p) const
{
    return FindListByPoint(list, *this, &KxShell2dLatticeElem::vtx, p);
}

KXRESULT KxShell2dLattice::FindEdgeListByPoint(KxShell2dEdgeHandleList &list, const KxVec2 &p) const
{
    return FindListByPoint(list, *this, &KxShell2dLatticeElem::edg, p);
}

// Cells of the box that hold a real edge are left alone: they stay on the boundary.
KXRESULT KxShell2dLattice::UnclassifyBlockRegion(const KxVec2 &c1, const KxVec2 &c2)
{
    const KxVec2 lo = KxComponentwiseMin(c1, c2), hi = KxComponentwiseMax(c1, c2);
    int x0, y0, x1, y1;
    if (hi.x < GetMin().x || hi.y < GetMin().y || lo.x > GetMax().x || lo.y > GetMax().y || GetBlockIndexAutoBound(x0, y0, lo) != KXOK ||
        GetBlockIndexAutoBound(x1, y1, hi) != KXOK) {
        return KXERR;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            KxShell2dLatticeElem *cell = GetBlock(x, y);
            if (IsClassified(cell)) {
                cell->side = KXUNKNOWNSIDE;
            }
        }
    }
    return KXOK;
}

KXRESULT KxShell2dLattice::FindEdgeListByBlockRange(KxShell2dEdgeHandleList &list, int x0, int y0, int x1, int y1) const
{
    return GatherSortedBlockList(list, &KxShell2dLatticeElem::edg, x0, y0, x1, y1);
}

// The vertex's edges (an edge from the vertex to itself once) leave the lattice at its old
// position and enter it again at the new one; the cells they freed stay unclassified, so
// queries there take the local tests. The edges sweep triangles between the old and new
// positions and their other ends, so classified cells in the box of those points may have
// changed side: they become unclassified too, rather than keep a side that may be wrong.
KXRESULT KxShell2d::MoveVertexAndUpdateLattice(VertexHandle vtHd, KxShell2dLattice &ltc, const KxVec2 &pos)
{
    if (vtHd == nullptr) {
        return KXERR;
    }
    ComputeProjection();
    KxShell2dEdgeHandleList edges;
    if (searchTable != nullptr) {
        const KxShell2dEdgeHandleList *at = searchTable->GetVtxToEdgTable(vtHd);
        if (at != nullptr && edges.Set(at->GetN(), at->GetArray()) != KXOK) {
            return KXERR;
        }
    } else {
        KxShell2dEdgeHandleList near;
        int bx, by;
        if (ltc.GetBlockIndex(bx, by, vtHd->value.prjPos) == KXOK && ltc.FindEdgeListByPoint(near, vtHd->value.prjPos) != KXOK) {
            return KXERR;  // on the grid, so memory ran out
        }
        for (EdgeHandle edHd : near) {
            if ((edHd->value.vtHd[0] == vtHd || edHd->value.vtHd[1] == vtHd) && edges.AppendItem(edHd) != KXOK) {
                return KXERR;
            }
        }
    }
    long n = 0;
    for (long i = 0; i < edges.GetN(); ++i) {
        bool repeated = false;
        for (long j = 0; j < n; ++j) {
            repeated = repeated || edges[j] == edges[i];
        }
        if (!repeated) {
            edges[n++] = edges[i];
        }
    }
    edges.Alloc(n, KXTRUE);
    KxVec2 sweptMin = KxComponentwiseMin(vtHd->value.prjPos, pos), sweptMax = KxComponentwiseMax(vtHd->value.prjPos, pos);
    for (EdgeHandle edHd : edges) {
        const KxVec2 &other = (edHd->value.vtHd[0] == vtHd ? edHd->value.vtHd[1] : edHd->value.vtHd[0])->value.prjPos;
        sweptMin = KxComponentwiseMin(sweptMin, other);
        sweptMax = KxComponentwiseMax(sweptMax, other);
        ltc.DeleteEdge(edHd, KXUNKNOWNSIDE);
    }
    ltc.DeleteVertex(vtHd);
    SetVertexPosition(vtHd, pos);
    ltc.AddVertex(vtHd);
    for (EdgeHandle edHd : edges) {
        ltc.AddEdge(edHd);
    }
    ltc.UnclassifyBlockRegion(sweptMin, sweptMax);
    return KXOK;
}
