#include "shell/kxshell2dtessellator.h"

#include <math.h>
#include <stdlib.h>

#include <vector>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxcirclesphere.h"
#include "geometry/kxlinesegment.h"
#include "shell/kxshell2dearcutter.h"

namespace {

typedef KxShell2dVertexHandle VertexHandle;
typedef KxShell2dEdgeHandle EdgeHandle;

// The first edge between two vertices, direction ignored, or null.
EdgeHandle FirstEdgeBetween(const KxShell2dSearchTable &table, VertexHandle vtHd1, VertexHandle vtHd2)
{
    const KxShell2dEdgeHandleList *found = table.FindEdge(vtHd1, vtHd2);
    return (found != nullptr ? (*found)[0] : nullptr);
}

}  // namespace

KxShell2dTessTriangle::KxShell2dTessTriangle()
{
    vtHd[0] = vtHd[1] = vtHd[2] = nullptr;
    Initialize();
}

void KxShell2dTessTriangle::Initialize()
{
    groupId = -1;
}

KxShell2dTessellator::KxShell2dTessellator()
    : minimumAngleLimit(0.0), ownShell2d(KXFALSE), useDelaunayCondition(KXFALSE), edgeTriTable(16), triTable(16), triAllocator(16), triList(triAllocator),
      shell2d(nullptr), shell2dSearchTable(nullptr)
{
    edgeTriTable.EnableAutoResizing();
    triTable.EnableAutoResizing();
    Initialize();
}

KxShell2dTessellator::~KxShell2dTessellator()
{
    DeleteOwnShell2d();
    ReleaseTriangles();
}

void KxShell2dTessellator::ReleaseTriangles()
{
    triList.CleanUp();
    edgeTriTable.PrepareTable();
    triTable.PrepareTable();
}

void KxShell2dTessellator::Initialize()
{
    if (shell2d != nullptr) {
        shell2d->CleanUp();
    }
    ReleaseTriangles();
}

KXRESULT KxShell2dTessellator::CreateOwnShell2d()
{
    if (ownShell2d == KXTRUE) {
        return KXOK;
    }
    ownShell.CleanUp();
    if (ownShell.AttachSearchTable(&ownSearchTable) != KXOK) {
        return KXERR;
    }
    shell2d = &ownShell;
    shell2dSearchTable = &ownSearchTable;
    ownShell2d = KXTRUE;
    return KXOK;
}

// The lattice and the triangles refer to the shell's items, so they go with it.
void KxShell2dTessellator::DeleteOwnShell2d()
{
    if (ownShell2d != KXTRUE) {
        return;
    }
    ReleaseTriangles();
    shell2dLattice.Release();
    latticeStale = false;
    ownShell.DetachSearchTable();
    ownShell.CleanUp();
    ownShell.CollectGarbage();
    ownSearchTable.Prepare();
    shell2dSearchTable = nullptr;
    shell2d = nullptr;
    ownShell2d = KXFALSE;
}

// The caller's shell is edited by the cuts but never cleaned up or deleted here. A shell
// without vertices gives KXOK with no lattice, so there is nothing to cut.
KXRESULT KxShell2dTessellator::SetDomain(KxShell2d *shl, int nCell)
{
    if (shl == nullptr || shl->GetSearchTable() == nullptr) {
        KxPrintf("SetDomain\n");
        KxPrintf("  KxShell2d needs search table attached.\n");
        return KXERR;
    }
    DeleteOwnShell2d();
    shell2d = nullptr;
    Initialize();
    shell2dLattice.Release();
    latticeStale = false;
    shell2d = shl;
    shell2dSearchTable = shl->GetSearchTable();
    shl->Encache();
    const long n = (nCell == 0 ? 100L * shl->GetNumEdge() : (long)nCell);
    latticeCells = n;
    KxVec2 mn, mx;
    if (shl->GetBoundingBox(mn, mx) != KXOK) {
        return KXOK;
    }
    return shell2dLattice.SetDomain(*shl, n, mn, mx);
}

KXRESULT KxShell2dTessellator::SetDomain(VertexHandleList &vtHdList, long nPoint, const KxVec2 point[])
{
    return SetLoopDomain(vtHdList, nPoint, point, nullptr);
}

KXRESULT KxShell2dTessellator::SetDomain(VertexHandleList &vtHdList, long nPoint, const KxVec3 point[])
{
    return SetLoopDomain(vtHdList, nPoint, nullptr, point);
}

KXRESULT KxShell2dTessellator::SetDomain(long nPoint, const KxVec2 point[])
{
    VertexHandleList vtHdList;
    return SetLoopDomain(vtHdList, nPoint, point, nullptr);
}

KXRESULT KxShell2dTessellator::SetDomain(long nPoint, const KxVec3 point[])
{
    VertexHandleList vtHdList;
    return SetLoopDomain(vtHdList, nPoint, nullptr, point);
}

// The loop runs through the points in their order and closes from the last to the first.
// A run of equal points one after another (the last and the first included) shares one
// vertex, so the loop has no edge of no length; points are not tested for crossings or
// winding. Fewer than three points give KXERR with the list untouched. The lattice is made
// when first needed (EnsureLattice).
KXRESULT KxShell2dTessellator::SetLoopDomain(VertexHandleList &vtHdList, long nPoint, const KxVec2 point2[], const KxVec3 point3[])
{
    if (nPoint <= 2 || (point2 == nullptr && point3 == nullptr)) {
        return KXERR;
    }
    vtHdList.CleanUp();
    if (CreateOwnShell2d() != KXOK) {
        return KXERR;
    }
    Initialize();
    shell2dLattice.Release();
    latticeCells = nPoint;
    latticeStale = true;  // made when first asked for: cutting the loop ear by ear needs none
    if (vtHdList.Alloc(nPoint, KXFALSE) != KXOK) {
        return KXERR;
    }
    ownSearchTable.Reserve(nPoint, nPoint);
    if (AddLoop(vtHdList, nPoint, point2, point3) != KXOK) {
        return FailLoopDomain(vtHdList);
    }
    if (point2 != nullptr) {
        shell2d->SetNoTransformation();
    } else {
        shell2d->AutoComputeBasePlane();
    }
    ReleaseTriangles();
    return KXOK;
}

// The loop's vertices and edges in the own shell, a run of equal points in a row sharing one
// vertex; KXERR when memory runs out.
KXRESULT KxShell2dTessellator::AddLoop(VertexHandleList &vtHdList, long nPoint, const KxVec2 point2[], const KxVec3 point3[])
{
    auto sameAsPrevious = [&](long i) {
        const long h = (i + nPoint - 1) % nPoint;
        return (point2 != nullptr ? point2[i].x == point2[h].x && point2[i].y == point2[h].y
                                  : point3[i].x == point3[h].x && point3[i].y == point3[h].y && point3[i].z == point3[h].z);
    };
    long start = 0;  // a point that differs from the one before it, when any does
    while (start < nPoint && sameAsPrevious(start)) {
        ++start;
    }
    start %= nPoint;
    for (long k = 0; k < nPoint; ++k) {
        const long i = (start + k) % nPoint;
        if (0 < k && sameAsPrevious(i)) {
            vtHdList[i] = vtHdList[(i + nPoint - 1) % nPoint];
        } else {
            vtHdList[i] = (point2 != nullptr ? shell2d->AddVertexH(point2[i], 0) : shell2d->AddVertexH(point3[i], 0));
        }
        if (vtHdList[i] == nullptr) {
            return KXERR;
        }
    }
    for (long k = 1; k <= nPoint; ++k) {
        const VertexHandle from = vtHdList[(start + k - 1) % nPoint], to = vtHdList[(start + k) % nPoint];
        if (from != to && shell2d->AddEdgeH(from, to) == nullptr) {
            return KXERR;
        }
    }
    return KXOK;
}

// A loop that could not be made whole leaves no domain: the own shell is emptied.
KXRESULT KxShell2dTessellator::FailLoopDomain(VertexHandleList &vtHdList)
{
    vtHdList.CleanUp();
    Initialize();
    KxErrOut("KxShell2dTessellator::SetDomain()\n  Low memory\n");
    return KXERR;
}

// A corner is too sharp when the cosine between its two sides exceeds cos(limit); a side
// of (almost) no length fails as well.
KXBOOL KxShell2dTessellator::SatisfiesAngleLimit(const KxVec2 corner[3]) const
{
    const double cosLimit = cos(minimumAngleLimit);
    for (int i = 0; i < 3; ++i) {
        KxVec2 u = corner[(i + 1) % 3] - corner[i], w = corner[(i + 2) % 3] - corner[i];
        if (u.GetSquareLength() <= KxTolerance * KxTolerance || w.GetSquareLength() <= KxTolerance * KxTolerance) {
            return KXFALSE;
        }
        u.Normalize();
        w.Normalize();
        if (u * w > cosLimit) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// The side and corner keys under which a triangle is filed: three sides, then the corners.
struct KxShell2dTessellator::TriangleKeys {
    unsigned int side[3][2];
    unsigned int corner[3];
};

KxShell2dTessellator::TriangleKeys KxShell2dTessellator::KeysOf(const VertexHandle tri[3]) const
{
    const unsigned int k[3] = {GetSearchKey(tri[0]), GetSearchKey(tri[1]), GetSearchKey(tri[2])};
    return TriangleKeys{{{k[0], k[1]}, {k[0], k[2]}, {k[1], k[2]}}, {k[0], k[1], k[2]}};
}

// The rules for apex C at edge A->B: the angle rule, at most two triangles per side, no
// triangle twice, the Delaunay rule.
KXBOOL KxShell2dTessellator::PassesRules(const VertexHandle tri[3]) const
{
    if (minimumAngleLimit > KxTolerance) {
        const KxVec2 corner[3] = {shell2d->GetProjectedVertexPosition(tri[0]), shell2d->GetProjectedVertexPosition(tri[1]),
                                  shell2d->GetProjectedVertexPosition(tri[2])};
        if (SatisfiesAngleLimit(corner) != KXTRUE) {
            return KXFALSE;
        }
    }
    const TriangleKeys keys = KeysOf(tri);
    for (const unsigned int *side : keys.side) {
        const EdgeToTriangleTable::ValueList *found = edgeTriTable.FindElement(2, side);
        if (found != nullptr && 2 <= found->GetN()) {
            return KXFALSE;
        }
    }
    if (triTable.FindElement(3, keys.corner) != nullptr) {
        return KXFALSE;
    }
    return (useDelaunayCondition == KXTRUE ? TriangleSatisfiesDelaunayCondition(tri) : KXTRUE);
}

// Tries apex C for the cut at edge A->B: the rules (PassesRules), then the cut that the
// existing sides A-C and B-C call for. KXOK when the triangle was cut off and recorded.
KXRESULT KxShell2dTessellator::CutAtCandidate(EdgeHandle edHd, VertexHandle apex, KXBOOL allowSpecialCase)
{
    VertexHandle a, b;
    if (shell2d->GetEdgeVertexHandle(a, b, edHd) != KXOK) {
        return KXERR;
    }
    const VertexHandle tri[3] = {a, b, apex};
    if (PassesRules(tri) != KXTRUE) {
        return KXERR;
    }
    const EdgeHandle ac = FirstEdgeBetween(*shell2dSearchTable, a, apex), bc = FirstEdgeBetween(*shell2dSearchTable, b, apex);

    // The triangle is recorded before the cut, so that a cut is never made that cannot be kept.
    TriangleItem *const item = RecordTriangle(tri);
    if (item == nullptr) {
        return KXERR;
    }
    KXRESULT res;
    if (ac != nullptr && bc != nullptr) {
        res = shell2d->RemoveThreeEdgeTriangle(edHd, ac, bc, KXFALSE, &shell2dLattice);
    } else if (ac != nullptr || bc != nullptr) {
        res = shell2d->RemoveEdgeEdgeTriangle(edHd, (ac != nullptr ? ac : bc), KXFALSE, allowSpecialCase, &shell2dLattice);
    } else {
        res = shell2d->RemoveEdgeVertexTriangle(edHd, apex, KXFALSE, &shell2dLattice);
    }
    if (res != KXOK) {
        ForgetTriangle(item, 4);
        return res;
    }
    DropConsumedCorners(tri);
    return KXOK;
}

// The triangle at the end of the list and in both tables, or null, with nothing of it kept,
// when memory runs out.
KxShell2dTessellator::TriangleItem *KxShell2dTessellator::RecordTriangle(const VertexHandle tri[3])
{
    TriangleItem *item = triList.Create();
    if (item == nullptr) {
        KxErrOut("KxShell2dTessellator::RecordTriangle()\n  Out of memory\n");
        return nullptr;
    }
    item->value.vtHd[0] = tri[0];
    item->value.vtHd[1] = tri[1];
    item->value.vtHd[2] = tri[2];
    item->value.Initialize();
    const TriangleKeys keys = KeysOf(tri);
    int filed = 0;
    while (filed < 3 && edgeTriTable.AddElement(2, keys.side[filed], item) == KXOK) {
        ++filed;
    }
    if (filed == 3 && triTable.AddElement(3, keys.corner, item) == KXOK) {
        return item;
    }
    ForgetTriangle(item, filed);
    return nullptr;
}

// Takes the item out of the list and of the first `filed` of its four table entries (the
// three sides, then the corners).
void KxShell2dTessellator::ForgetTriangle(TriangleItem *item, int filed)
{
    const TriangleKeys keys = KeysOf(item->value.vtHd);
    for (int i = 0; i < filed && i < 3; ++i) {
        edgeTriTable.DeleteElement(2, keys.side[i], item);
    }
    if (filed == 4) {
        triTable.DeleteElement(3, keys.corner, item);
    }
    triList.Delete(item);
}

// Consumed corners (the lattice finds them outside the remaining region) leave the lattice,
// so they stop being candidates.
void KxShell2dTessellator::DropConsumedCorners(const VertexHandle tri[3])
{
    for (int i = 0; i < 3; ++i) {
        if (KXOUTSIDE == shell2dLattice.CheckInsidePolygon(shell2d->GetProjectedVertexPosition(tri[i]), KXFALSE)) {
            shell2dLattice.DeleteVertex(tri[i]);
        }
    }
}

// A lattice that is not current is made over the shell as it is, for the same number of
// cells, without the vertices that have no edge: those are the corners that cuts made
// without the lattice consumed (such cuts are only made on a loop with every vertex on it).
KXRESULT KxShell2dTessellator::EnsureLattice() const
{
    if (latticeStale != true) {
        return KXOK;
    }
    if (shell2d == nullptr || shell2dLattice.SetDomain(*shell2d, latticeCells) != KXOK) {
        return KXERR;
    }
    for (VertexHandle vtHd = shell2d->FindNextVertex(nullptr); vtHd != nullptr; vtHd = shell2d->FindNextVertex(vtHd)) {
        if (shell2d->GetVertexReferenceCount(vtHd) == 0) {
            shell2dLattice.DeleteVertex(vtHd);
        }
    }
    latticeStale = false;
    return KXOK;
}

// One step of tessellation at edge A->B. An edge that crosses or touches another edge near
// it is never cut. Candidate apexes are the vertices the lattice lists in the cells of a
// square spiral around the edge's midpoint, with offsets up to searchRange - 1 (0 derives
// the range from the edge's extent in cells); the first candidate that passes every rule is
// taken. The shell, the lattice and the tables change only when a triangle is cut off.
KXRESULT KxShell2dTessellator::RemoveEdge(EdgeHandle edHd, int searchRange, KXBOOL allowSpecialCase)
{
    VertexHandle vtA, vtB;
    if (shell2d == nullptr || edHd == nullptr || EnsureLattice() != KXOK || shell2dLattice.GetShell() != shell2d ||
        shell2d->GetEdgeVertexHandle(vtA, vtB, edHd) != KXOK) {
        return KXERR;
    }
    shell2d->ComputeProjection();
    const KxVec2 &a = shell2d->GetProjectedVertexPosition(vtA), &b = shell2d->GetProjectedVertexPosition(vtB);
    const KxVec2 &mn = shell2dLattice.GetMin(), &mx = shell2dLattice.GetMax();

    const bool beyond = (a.x < mn.x && b.x < mn.x) || (a.x > mx.x && b.x > mx.x) || (a.y < mn.y && b.y < mn.y) || (a.y > mx.y && b.y > mx.y);
    int x1, y1, x2, y2;
    if (!beyond && shell2dLattice.GetBlockIndexAutoBound(x1, y1, a) == KXOK && shell2dLattice.GetBlockIndexAutoBound(x2, y2, b) == KXOK) {
        KxShell2dEdgeHandleList nearEdge;
        if (shell2dLattice.FindEdgeListByBlockRange(nearEdge, x1, y1, x2, y2) != KXOK) {
            return KXERR;  // an edge that cannot be checked against its neighbours is not cut
        }
        for (EdgeHandle other : nearEdge) {
            VertexHandle c, d;
            if (shell2d->GetEdgeVertexHandle(c, d, other) != KXOK) {
                return KXERR;
            }
            if (c != vtA && c != vtB && d != vtA && d != vtB &&
                KXAPART != KxGetLinePenetration2(a, b, shell2d->GetProjectedVertexPosition(c), shell2d->GetProjectedVertexPosition(d))) {
                return KXERR;
            }
        }
    }

    if (searchRange == 0) {
        shell2dLattice.GetBlockIndex(x1, y1, a);
        shell2dLattice.GetBlockIndex(x2, y2, b);
        searchRange = (abs(x2 - x1) > abs(y2 - y1) ? abs(x2 - x1) : abs(y2 - y1)) / 2 + 2;
    }
    int cx, cy;
    if (shell2dLattice.GetBlockIndex(cx, cy, (a + b) * 0.5) != KXOK || searchRange <= 0) {
        return KXERR;
    }

    static const int step[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int i = 0, j = 0;
    for (int turn = -1;; ++turn) {
        const int runLength = (turn < 0 ? 1 : turn / 2 + 1);
        for (int k = 0; k < runLength; ++k) {
            if (0 <= turn) {
                i += step[turn % 4][0];
                j += step[turn % 4][1];
            }
            const KxShell2dLatticeElem *cell = shell2dLattice.GetBlock(cx + i, cy + j);
            if (abs(i) >= searchRange || abs(j) >= searchRange || cell == nullptr) {
                continue;
            }
            for (long n = 0; n < cell->vtx.GetN(); ++n) {
                if (CutAtCandidate(edHd, cell->vtx[n], allowSpecialCase) == KXOK) {
                    return KXOK;
                }
            }
        }
        if (0 <= turn && (i <= -searchRange || searchRange <= i)) {
            return KXERR;
        }
    }
}

// The shell's edges as one closed loop in their direction: every vertex of the shell starts
// exactly one edge and ends exactly one, no edge is virtual and all of them lie on a single
// cycle. Edge k of the list runs from vertex k to vertex k + 1 (the last to the first).
// KXFALSE otherwise (several loops, a branch, a vertex that the loop passes twice, a vertex
// off the loop).
KXBOOL KxShell2dTessellator::FindSingleLoop(std::vector<KxShell2dVertexHandle> &loop, std::vector<KxShell2dEdgeHandle> &edges) const
{
    loop.clear();
    edges.clear();
    const int nVtx = shell2d->GetNumVertex();
    if (nVtx < 1 || shell2d->GetNumEdge() != nVtx) {
        return KXFALSE;
    }
    shell2d->Encache();  // vertex ids in constant time
    std::vector<int> nextOf((size_t)nVtx, -1);
    std::vector<EdgeHandle> edgeFrom((size_t)nVtx, nullptr);
    std::vector<char> ended((size_t)nVtx, 0);
    int first = -1;
    for (EdgeHandle edHd = shell2d->FindNextEdge(nullptr); edHd != nullptr; edHd = shell2d->FindNextEdge(edHd)) {
        VertexHandle from, to;
        if (shell2d->GetEdgeVertexHandle(from, to, edHd) != KXOK || shell2d->GetEdgeVirtualFlag(edHd) == KXTRUE) {
            return KXFALSE;
        }
        const int f = shell2d->GetVtIdFromHandle(from), t = shell2d->GetVtIdFromHandle(to);
        if (f < 0 || t < 0 || f == t || 0 <= nextOf[(size_t)f] || ended[(size_t)t] != 0) {
            return KXFALSE;
        }
        nextOf[(size_t)f] = t;
        edgeFrom[(size_t)f] = edHd;
        ended[(size_t)t] = 1;
        first = (first < 0 ? f : first);
    }
    int at = first;  // as many edges as vertices, none starting two: each vertex starts one
    for (int n = 0; n < nVtx; ++n) {
        if (0 < n && at == first) {
            loop.clear();
            edges.clear();
            return KXFALSE;  // a cycle that leaves out some edges
        }
        loop.push_back(shell2d->GetVertexHandleFromId(at));
        edges.push_back(edgeFrom[(size_t)at]);
        at = nextOf[(size_t)at];
    }
    return (at == first ? KXTRUE : KXFALSE);
}

// Cuts a single loop ear by ear. A loop that encloses no area (all of it on one line, or
// crossing itself so that its parts cancel) or has a point that is not finite is refused
// with a message, nothing cut. The ears are recorded as they are cut and the shell's edges
// are changed once, afterwards, into what the ears leave (ReplaceLoopEdges); when memory
// runs out for that, the ears are forgotten and the loop stays whole. Returns the edges left.
int KxShell2dTessellator::TessellateLoop(const std::vector<VertexHandle> &loop, const std::vector<EdgeHandle> &edges)
{
    shell2d->ComputeProjection();
    std::vector<KxVec2> point;
    point.reserve(loop.size());
    bool finite = true;
    for (VertexHandle vtHd : loop) {
        point.push_back(shell2d->GetProjectedVertexPosition(vtHd));
        finite = finite && isfinite(point.back().x) && isfinite(point.back().y);
    }
    if (!finite || fabs(KxShell2dEarCutter::SignedArea((long)point.size(), point.data())) <= KxTolerance * KxTolerance) {
        KxErrOut("KxShell2dTessellator::Tessellate()\n  The loop of %d edges encloses no area; nothing is cut\n", (int)loop.size());
        return shell2d->GetNumEdge();
    }
    // Room for the ears at once: a triangle brings about two new sides and a bucket holds two
    // in place, so one bucket per triangle. A table that cannot grow grows as they come.
    const long long nTriangle = (long long)point.size() - 2 + triList.GetN();
    if (edgeTriTable.GetNumTable() < nTriangle) {
        edgeTriTable.Resize(nTriangle);
    }
    if (triTable.GetNumTable() < nTriangle) {
        triTable.Resize(nTriangle);
    }
    TriangleItem *const lastBefore = triList.GetLast();
    KxShell2dEarCutter cutter;
    cutter.Cut((long)point.size(), point.data(), [&](long prev, long tip, long next) {
        const VertexHandle tri[3] = {loop[(size_t)prev], loop[(size_t)tip], loop[(size_t)next]};
        return RecordTriangle(tri) != nullptr;
    });
    if (ReplaceLoopEdges(loop, edges, cutter) != KXOK) {
        KxErrOut("KxShell2dTessellator::Tessellate()\n  Out of memory; the loop of %d edges is left uncut\n", (int)loop.size());
        for (TriangleItem *item = triList.GetLast(); item != lastBefore; item = triList.GetLast()) {
            ForgetTriangle(item, 4);
        }
        return shell2d->GetNumEdge();
    }
    latticeStale = true;
    return shell2d->GetNumEdge();
}

// The loop's edges become the loop that the cutter left: a link between two corners left
// that were not neighbours gets a new edge in the loop's direction, and every edge from a
// corner that was cut, or whose neighbour was, leaves the shell. The new edges are made
// first, so that when memory runs out they go again and the loop is as it was (KXERR);
// deleting the shell's own edges needs no memory.
KXRESULT KxShell2dTessellator::ReplaceLoopEdges(const std::vector<VertexHandle> &loop, const std::vector<EdgeHandle> &edges, const KxShell2dEarCutter &cutter)
{
    const long n = (long)loop.size();
    std::vector<EdgeHandle> added;
    for (long i = 0; i < n; ++i) {
        const long to = cutter.NextLeft(i);
        if (0 <= to && to != (i + 1) % n) {
            const EdgeHandle edHd = shell2d->AddEdgeH(loop[(size_t)i], loop[(size_t)to]);
            if (edHd == nullptr) {
                for (EdgeHandle made : added) {
                    shell2d->DeleteEdge(made);
                }
                return KXERR;
            }
            added.push_back(edHd);
        }
    }
    for (long i = 0; i < n; ++i) {
        if (cutter.NextLeft(i) != (i + 1) % n && shell2d->DeleteEdge(edges[(size_t)i]) != KXOK) {
            KxErrOut("KxShell2dTessellator::Tessellate()\n  Edge %ld of the loop could not be deleted\n", i);
        }
    }
    return KXOK;
}

// Without a quality rule a region bounded by one loop is cut ear by ear; whatever that
// leaves (a loop that touches itself) and every other region go through RemoveEdge passes.
int KxShell2dTessellator::Tessellate(int searchRange, KXBOOL allowSpecialCase)
{
    if (shell2d == nullptr) {
        return 0;
    }
    std::vector<VertexHandle> loop;
    std::vector<EdgeHandle> edges;
    if (minimumAngleLimit <= KxTolerance && useDelaunayCondition != KXTRUE && FindSingleLoop(loop, edges) == KXTRUE && TessellateLoop(loop, edges) == 0) {
        return 0;
    }
    for (bool cut = true; cut;) {
        cut = false;
        shell2d->RewindEdgePtr();
        for (EdgeHandle edHd = shell2d->StepEdgePtr(); edHd != nullptr; edHd = shell2d->StepEdgePtr()) {
            cut = (RemoveEdge(edHd, searchRange, allowSpecialCase) == KXOK || cut);
        }
    }
    return shell2d->GetNumEdge();
}

// Only vertices still listed in the lattice count: consumed vertices have left it. A vertex
// exactly on the circle fails the test, and so do collinear corners.
KXBOOL KxShell2dTessellator::TriangleSatisfiesDelaunayCondition(const VertexHandle tri[3]) const
{
    if (shell2d == nullptr || EnsureLattice() != KXOK) {
        return KXFALSE;
    }
    shell2d->ComputeProjection();
    KxVec2 cen;
    double rad;
    if (KxGetCircumCircle(cen, rad, shell2d->GetProjectedVertexPosition(tri[0]), shell2d->GetProjectedVertexPosition(tri[1]),
                          shell2d->GetProjectedVertexPosition(tri[2])) != KXOK) {
        return KXFALSE;
    }
    KxArray<VertexHandle, 16> near;
    if (shell2dLattice.FindVertexListByRegion(near, cen - KxVec2(rad, rad), cen + KxVec2(rad, rad)) != KXOK) {
        return KXFALSE;
    }
    for (VertexHandle vtHd : near) {
        if (vtHd != tri[0] && vtHd != tri[1] && vtHd != tri[2] && rad * rad >= (shell2d->GetProjectedVertexPosition(vtHd) - cen).GetSquareLength()) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL KxShell2dTessellator::TriangleSatisfiesDelaunayCondition(VertexHandle vtHd1, VertexHandle vtHd2, VertexHandle vtHd3) const
{
    const VertexHandle tri[3] = {vtHd1, vtHd2, vtHd3};
    return TriangleSatisfiesDelaunayCondition(tri);
}

void KxShell2dTessellator::SetMinimumAngleLimit(const double &angle)
{
    minimumAngleLimit = angle;
}

void KxShell2dTessellator::SetUseDelaunayCondition(KXBOOL use)
{
    useDelaunayCondition = use;
}

int KxShell2dTessellator::MaxSearchRange() const
{
    EnsureLattice();  // without one the range is 0
    const long n = (shell2dLattice.GetNumBlockX() > shell2dLattice.GetNumBlockY() ? shell2dLattice.GetNumBlockX() : shell2dLattice.GetNumBlockY());
    return (int)n;
}

unsigned int KxShell2dTessellator::GetSearchKey(VertexHandle vtHd) const
{
    return (shell2d != nullptr ? shell2d->GetSearchKey(vtHd) : 0);
}

KxShell2d *KxShell2dTessellator::GetShell2d() const
{
    return shell2d;
}

const KxShell2dSearchTable *KxShell2dTessellator::GetShell2dSearchTable() const
{
    return shell2dSearchTable;
}

const KxShell2dLattice *KxShell2dTessellator::GetShell2dLattice() const
{
    EnsureLattice();  // one that cannot be made stays empty
    return &shell2dLattice;
}

const KxShell2dTessellator::TriangleList &KxShell2dTessellator::GetTriangleList() const
{
    return triList;
}
