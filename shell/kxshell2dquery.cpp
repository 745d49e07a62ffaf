// Geometric queries of KxShell2d on the vertices' 2D positions: inside tests by ray votes,
// crossings of segments and half-lines, edge chains and connected edges, crossing tests,
// corner angles, triangle and edge measures.

#include <math.h>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxvisited.h"
#include "geometry/kxclip.h"
#include "geometry/kxlinesegment.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

bool QueryPointsCoincide(const KxVec2 &a, const KxVec2 &b)
{
    return (a - b).GetSquareLength() < KxTolerance * KxTolerance;
}

const KxVec2 &From(const KxShell2d &shl, EdgeHandle edHd)
{
    return shl.GetProjectedVertexPosition(edHd->value.vtHd[0]);
}

const KxVec2 &To(const KxShell2d &shl, EdgeHandle edHd)
{
    return shl.GetProjectedVertexPosition(edHd->value.vtHd[1]);
}

bool HasEnd(EdgeHandle edHd, VertexHandle vtHd)
{
    return edHd->value.vtHd[0] == vtHd || edHd->value.vtHd[1] == vtHd;
}

VertexHandle OtherEnd(EdgeHandle edHd, VertexHandle vtHd)
{
    return (edHd->value.vtHd[0] == vtHd ? edHd->value.vtHd[1] : edHd->value.vtHd[0]);
}

// Outcome of one trial ray of the inside vote.
enum TrialResult { TRIAL_INSIDE, TRIAL_OUTSIDE, TRIAL_BOUNDARY, TRIAL_ABANDONED, TRIAL_UNRELIABLE_IN, TRIAL_UNRELIABLE_OUT };

// Counts the crossings of the real edges by the ray from p along d. A ray through an edge end
// or along an edge is abandoned; a ray that nearly grazes an edge only votes.
TrialResult ShootTrialRay(const KxShell2d &shl, const KxVec2 &p, const KxVec2 &d, KXBOOL watch)
{
    int counter = 0;
    bool reliable = true;
    const KxVec2 q = p + d;
    for (EdgeHandle edHd = shl.FindNextEdge(nullptr); edHd != nullptr; edHd = shl.FindNextEdge(edHd)) {
        if (shl.GetEdgeVirtualFlag(edHd) == KXTRUE) {
            continue;
        }
        const KxVec2 &a = From(shl, edHd), &b = To(shl, edHd);
        if (QueryPointsCoincide(p, a) || QueryPointsCoincide(p, b)) {
            return TRIAL_BOUNDARY;
        }
        if (QueryPointsCoincide(a, b)) {
            continue;
        }
        if (KxIsLineSegIntersectionReliable2(a, b, p, q) != KXTRUE) {
            reliable = false;
        }
        KxVec2 X;
        if (KxGetLineIntersection2(X, a, b, p, q) != KXOK) {
            if (KXAPART == KxGetLinePenetration2(a, b, p, q)) {
                continue;
            }
            return TRIAL_ABANDONED;
        }
        if (QueryPointsCoincide(X, p) && KxCheckInBetween2(X, a, b) == KXTRUE) {
            return TRIAL_BOUNDARY;
        }
        if (QueryPointsCoincide(X, a) || QueryPointsCoincide(X, b)) {
            return TRIAL_ABANDONED;
        }
        if (watch == KXTRUE) {
            KxPrintf("CRS=%s\n", X.Txt("%10.6lf %10.6lf"));
        }
        if (d * (X - p) > 0.0 && KxCheckInBetween2(X, a, b) == KXTRUE) {
            ++counter;
            if (watch == KXTRUE) {
                KxPrintf("Counter++\n");
            }
        }
    }
    if (watch == KXTRUE) {
        KxPrintf("CTR=%d\n", counter);
    }
    const bool odd = (counter % 2 == 1);
    if (reliable) {
        return (odd ? TRIAL_INSIDE : TRIAL_OUTSIDE);
    }
    return (odd ? TRIAL_UNRELIABLE_IN : TRIAL_UNRELIABLE_OUT);
}

// Marks the key visited; isNew tells whether it was not before. KXERR when it cannot be kept.
KXRESULT Visit(bool &isNew, KxVisited &seen, unsigned int key)
{
    isNew = (seen.IsIncluded(key) != KXTRUE);
    return (!isNew || seen.Add(key) == KXOK) ? KXOK : KXERR;
}

// The edges listed in the cells of the rectangle spanned by cells (x0, y0) and (x1, y1), rows
// outer, columns inner, each once in the order first met. KXERR when memory runs out.
KXRESULT GatherEdgesInOrder(KxShell2dEdgeHandleList &cand, const KxShell2d &shl, const KxShell2dLattice &ltc, int x0, int y0, int x1, int y1)
{
    KxVisited seen;
    for (long y = (y0 < y1 ? y0 : y1); y <= (y0 < y1 ? y1 : y0); ++y) {
        for (long x = (x0 < x1 ? x0 : x1); x <= (x0 < x1 ? x1 : x0); ++x) {
            for (EdgeHandle edHd : ltc.GetBlock(x, y)->edg) {
                bool isNew;
                if (Visit(isNew, seen, shl.GetSearchKey(edHd)) != KXOK || (isNew && cand.AppendItem(edHd) != KXOK)) {
                    return KXERR;
                }
            }
        }
    }
    return KXOK;
}

// The 2D crossings of a frame-space segment mapped back to world coordinates; crs3 stays as
// it was when memory runs out (KXERR).
KXRESULT LiftCrossings(KxArray<KxVec3> &crs3, const KxArray<KxVec2> &crs2, const KxMatrix4x4 &prj)
{
    KxArray<KxVec3> lifted;
    if (lifted.Alloc(crs2.GetN(), KXFALSE) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < crs2.GetN(); ++i) {
        prj.Mul(lifted[i], KxVec3(crs2[i].x, crs2[i].y, 0.0), 1.0);
    }
    crs3.MoveFrom(lifted);
    return KXOK;
}

template <class T>
void Reverse(T &list)
{
    for (long i = 0, j = (long)list.GetN() - 1; i < j; ++i, --j) {
        auto t = list[i];
        list[i] = list[j];
        list[j] = t;
    }
}

}  // namespace

// Up to eight trial rays in turns of 135°, starting at 18°: the first reliable trial decides;
// unreliable trials vote, abandoned ones do not. A tie is reported and gives KXUNKNOWNSIDE.
KXSIDE KxShell2d::CheckInsidePolygon(const KxVec2 &p, KXBOOL watch) const
{
    ComputeProjection();
    if (bboxReady != KXTRUE && ComputeBoundingBox() != KXOK) {
        return KXOUTSIDE;
    }
    if (KxCheckInsideBoundingBox2(p, bbx2Min, bbx2Max) != KXTRUE) {
        return KXOUTSIDE;
    }
    int out = 0, in = 0;
    double angle = M_PI / 10.0;
    for (int trial = 0; trial < 8; ++trial, angle += M_PI * 3.0 / 4.0) {
        switch (ShootTrialRay(*this, p, KxVec2(cos(angle), sin(angle)), watch)) {
        case TRIAL_INSIDE:
            return KXINSIDE;
        case TRIAL_OUTSIDE:
            return KXOUTSIDE;
        case TRIAL_BOUNDARY:
            return KXBOUNDARY;
        case TRIAL_ABANDONED:
            continue;
        case TRIAL_UNRELIABLE_IN:
            ++in;
            break;
        case TRIAL_UNRELIABLE_OUT:
            ++out;
            break;
        }
        if (watch == KXTRUE) {
            KxPrintf("Unreliable.  Vote Out %d vs. In %d\n", out, in);
        }
    }
    if (out > in) {
        if (watch == KXTRUE) {
            KxPrintf("Voted outside. %d vs %d\n", out, in);
        }
        return KXOUTSIDE;
    }
    if (in > out) {
        if (watch == KXTRUE) {
            KxPrintf("Voted inside. %d vs %d\n", out, in);
        }
        return KXINSIDE;
    }
    KxErrOut("KxShell2d::CheckInsidePolygon\n  Could not determine inside/outside/boundary.\n");
    return KXUNKNOWNSIDE;
}

KXSIDE KxShell2d::CheckInsidePolygon(const KxVec3 &p) const
{
    return CheckInsidePolygon(ProjectPoint(p), KXFALSE);
}

// With a lattice the candidates are the edges of the cells spanned by the segment clipped to
// the grid; a segment that misses the grid meets none of the edges entered in it. A grid
// that cannot place the clipped ends (no cells, or zero width or height) gives KXERR and no
// crossing; running out of memory gives KXERR and leaves crs and crsEdg as they were.
KXRESULT KxShell2d::ShootFiniteRay(KxArray<KxVec2> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec2 &p1, const KxVec2 &p2, const KxShell2dLattice *ltc,
                                   VertexHandle exclude1, VertexHandle exclude2) const
{
    ComputeProjection();
    KxArray<KxVec2> found;
    KxShell2dEdgeHandleList foundEdg, cand;
    if (ltc == nullptr) {
        for (EdgeHandle edHd = FindNextEdge(nullptr); edHd != nullptr; edHd = FindNextEdge(edHd)) {
            if (cand.AppendItem(edHd) != KXOK) {
                return KXERR;
            }
        }
    } else {
        KxVec2 c1, c2;
        int x0, y0, x1, y1;
        if (KxClipLineSeg2(c1, c2, p1, p2, ltc->GetMin(), ltc->GetMax()) != KXOK) {
            crs.CleanUp();
            crsEdg.CleanUp();
            return KXOK;
        }
        if (ltc->GetBlockIndexAutoBound(x0, y0, c1) != KXOK || ltc->GetBlockIndexAutoBound(x1, y1, c2) != KXOK) {
            crs.CleanUp();
            crsEdg.CleanUp();
            return KXERR;
        }
        if (GatherEdgesInOrder(cand, *this, *ltc, x0, y0, x1, y1) != KXOK) {
            return KXERR;
        }
    }
    for (EdgeHandle edHd : cand) {
        if ((exclude1 != nullptr && HasEnd(edHd, exclude1)) || (exclude2 != nullptr && HasEnd(edHd, exclude2))) {
            continue;
        }
        const KxVec2 &a = From(*this, edHd), &b = To(*this, edHd);
        KxVec2 X;
        if (KxGetLineIntersection2(X, a, b, p1, p2) == KXOK && KxCheckInBetween2(X, a, b) == KXTRUE && KxCheckInBetween2(X, p1, p2) == KXTRUE &&
            (found.AppendItem(X) != KXOK || foundEdg.AppendItem(edHd) != KXOK)) {
            return KXERR;
        }
    }
    crs.MoveFrom(found);
    crsEdg.MoveFrom(foundEdg);
    return KXOK;
}

KXRESULT KxShell2d::ShootFiniteRay(KxArray<KxVec2> &crs, const KxVec2 &p1, const KxVec2 &p2, const KxShell2dLattice *ltc, VertexHandle exclude1,
                                   VertexHandle exclude2) const
{
    KxShell2dEdgeHandleList crsEdg;
    return ShootFiniteRay(crs, crsEdg, p1, p2, ltc, exclude1, exclude2);
}

KXRESULT KxShell2d::ShootFiniteRay(KxArray<KxVec3> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec3 &p1, const KxVec3 &p2, const KxShell2dLattice *ltc) const
{
    KxArray<KxVec2> crs2;
    if (ShootFiniteRay(crs2, crsEdg, ProjectPoint(p1), ProjectPoint(p2), ltc, nullptr, nullptr) != KXOK) {
        return KXERR;
    }
    return LiftCrossings(crs, crs2, projectionMatrix);
}

KXRESULT KxShell2d::ShootFiniteRay(KxArray<KxVec3> &crs, const KxVec3 &p1, const KxVec3 &p2, const KxShell2dLattice *ltc) const
{
    KxShell2dEdgeHandleList crsEdg;
    return ShootFiniteRay(crs, crsEdg, p1, p2, ltc);
}

// The half-line is cut to the shell's 2D box and passed on as a segment; a half-line that
// misses the box or points away from it crosses nothing.
KXRESULT KxShell2d::ShootInfiniteRay(KxArray<KxVec2> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec2 &org, const KxVec2 &dir, const KxShell2dLattice *ltc,
                                     VertexHandle exclude1, VertexHandle exclude2) const
{
    KxVec2 mn, mx, c1, c2;
    const KXRESULT box = GetBoundingBox(mn, mx);
    if (box != KXOK || KxClipInfiniteLine2(c1, c2, org, dir, mn, mx) != KXOK) {
        crs.CleanUp();
        crsEdg.CleanUp();
        return box;
    }
    const double t1 = (c1 - org) * dir, t2 = (c2 - org) * dir;
    if (t1 >= 0.0 && t2 >= 0.0) {
        return ShootFiniteRay(crs, crsEdg, c1, c2, ltc, exclude1, exclude2);
    }
    if (t1 >= 0.0) {
        return ShootFiniteRay(crs, crsEdg, org, c1, ltc, exclude1, exclude2);
    }
    if (t2 >= 0.0) {
        return ShootFiniteRay(crs, crsEdg, org, c2, ltc, exclude1, exclude2);
    }
    crs.CleanUp();
    crsEdg.CleanUp();
    return KXOK;
}

KXRESULT KxShell2d::ShootInfiniteRay(KxArray<KxVec3> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec3 &org, const KxVec3 &dir,
                                     const KxShell2dLattice *ltc) const
{
    KxVec3 d;
    projectionMatrix.MulInverse(d, dir, 0.0);
    KxArray<KxVec2> crs2;
    if (ShootInfiniteRay(crs2, crsEdg, ProjectPoint(org), KxVec2(d.x, d.y), ltc, nullptr, nullptr) != KXOK) {
        return KXERR;
    }
    return LiftCrossings(crs, crs2, projectionMatrix);
}

// Follows two-edge vertices from each end of edHd0 while the chain turns by less than the
// limit; the arrays are reversed after each pass so that the result runs in edHd0's
// direction. A chain that closes in the first pass ends at edHd0.from. The chain is made
// apart and handed over at the end: running out of memory leaves the arrays as they were.
KXRESULT KxShell2d::MakeEdgeChain(KxArray<EdgeHandle, 16> &chainEdgOut, KxArray<VertexHandle, 16> &chainVtxOut, EdgeHandle edHd0,
                                  const double &angleLimit) const
{
    if (searchTable == nullptr) {
        KxPrintf("KxShell2d::MakeEdgeChain()\n");
        KxPrintf("  Requires a search table.\n");
        return KXERR;
    }
    if (edHd0 == nullptr) {
        chainEdgOut.CleanUp();
        chainVtxOut.CleanUp();
        return KXERR;
    }
    ComputeProjection();
    const double cosLimit = cos(angleLimit);
    const VertexHandle ends[2] = {edHd0->value.vtHd[0], edHd0->value.vtHd[1]};
    KxArray<EdgeHandle, 16> chainEdg;
    KxArray<VertexHandle, 16> chainVtx;
    if (chainEdg.AppendItem(edHd0) != KXOK || chainVtx.AppendItem(ends[0]) != KXOK || chainVtx.AppendItem(ends[1]) != KXOK) {
        return KXERR;
    }
    bool closed = false;
    for (int pass = 0; pass < 2 && !closed; ++pass) {
        VertexHandle prev = ends[pass], cur = ends[1 - pass];
        EdgeHandle curEdg = edHd0;
        KxVec2 dir = GetProjectedVertexPosition(cur) - GetProjectedVertexPosition(prev);
        dir.Normalize();
        for (;;) {
            const KxShell2dEdgeHandleList *atCur = searchTable->GetVtxToEdgTable(cur);
            if (atCur == nullptr || atCur->GetN() != 2) {
                break;
            }
            EdgeHandle next = ((*atCur)[0] == curEdg ? (*atCur)[1] : ((*atCur)[1] == curEdg ? (*atCur)[0] : nullptr));
            if (next == nullptr) {
                break;
            }
            const VertexHandle nextVtx = OtherEnd(next, cur);
            KxVec2 u = GetProjectedVertexPosition(nextVtx) - GetProjectedVertexPosition(cur);
            if (u.GetSquareLength() >= KxTolerance * KxTolerance) {
                u.Normalize();
                if (dir * u < cosLimit) {
                    break;
                }
            }
            dir = u;
            if (chainEdg.AppendItem(next) != KXOK || chainVtx.AppendItem(nextVtx) != KXOK) {
                return KXERR;
            }
            if (nextVtx == ends[0] || nextVtx == ends[1]) {
                closed = true;
                break;
            }
            curEdg = next;
            cur = nextVtx;
        }
        Reverse(chainEdg);
        Reverse(chainVtx);
    }
    chainEdgOut.MoveFrom(chainEdg);
    chainVtxOut.MoveFrom(chainVtx);
    return KXOK;
}

// The edges are gathered apart and handed over at the end: running out of memory leaves
// connected as it was.
KXRESULT KxShell2d::FindConnectedEdge(KxArray<EdgeHandle, 16> &connectedOut, EdgeHandle edHd0) const
{
    if (searchTable == nullptr) {
        KxPrintf("KxShell2d::FindConnectedEdge()\n");
        KxPrintf("  Requires a search table.\n");
        connectedOut.CleanUp();
        return KXERR;
    }
    if (edHd0 == nullptr) {
        connectedOut.CleanUp();
        return KXERR;
    }
    KxVisited found;
    KxArray<EdgeHandle, 16> connected;
    KxArray<EdgeHandle, 256> work;
    if (connected.AppendItem(edHd0) != KXOK || found.Add(edHd0->value.searchKey) != KXOK || work.AppendItem(edHd0) != KXOK) {
        return KXERR;
    }
    while (0 < work.GetN()) {
        const EdgeHandle f = work[0];
        for (VertexHandle vtHd : f->value.vtHd) {
            const KxShell2dEdgeHandleList *at = searchTable->GetVtxToEdgTable(vtHd);
            if (at == nullptr) {
                continue;
            }
            for (EdgeHandle g : *at) {
                bool isNew;
                if (Visit(isNew, found, g->value.searchKey) != KXOK || (isNew && (connected.AppendItem(g) != KXOK || work.AppendItem(g) != KXOK))) {
                    return KXERR;
                }
            }
        }
        work.DeleteBySwapping(0);
    }
    connectedOut.MoveFrom(connected);
    return KXOK;
}

// Parallel edges cross when an end of one lies on the other; others when their lines meet
// within both (ends within tol count).
KXBOOL KxShell2d::CheckEdgeIntersection(EdgeHandle edHd1, EdgeHandle edHd2) const
{
    if (edHd1 == nullptr || edHd2 == nullptr) {
        return KXFALSE;
    }
    if (HasEnd(edHd2, edHd1->value.vtHd[0]) || HasEnd(edHd2, edHd1->value.vtHd[1])) {
        return KXFALSE;
    }
    ComputeProjection();
    const KxVec2 &a1 = From(*this, edHd1), &a2 = To(*this, edHd1);
    const KxVec2 &b1 = From(*this, edHd2), &b2 = To(*this, edHd2);
    if (QueryPointsCoincide(a1, b1) || QueryPointsCoincide(a1, b2) || QueryPointsCoincide(a2, b1) || QueryPointsCoincide(a2, b2)) {
        return KXTRUE;
    }
    KxVec2 X;
    if (KxGetLineIntersection2(X, a1, a2, b1, b2) != KXOK) {
        struct EndOnOther {
            const KxVec2 &p, &q1, &q2;
        };
        const EndOnOther tests[4] = {{a1, b1, b2}, {a2, b1, b2}, {b1, a1, a2}, {b2, a1, a2}};
        for (const EndOnOther &t : tests) {
            if (KxCheckInBetween2(t.p, t.q1, t.q2) == KXTRUE && KxGetPointLineDistance2(t.q1, t.q2, t.p) < KxTolerance) {
                return KXTRUE;
            }
        }
        return KXFALSE;
    }
    return (KxCheckInBetween2(X, a1, a2) == KXTRUE && KxCheckInBetween2(X, b1, b2) == KXTRUE ? KXTRUE : KXFALSE);
}

// With a lattice each edge is tested only against the edges of the cells its box covers;
// edges wholly beyond the grid are not tested. An edge whose near edges the lattice cannot
// list (memory ran out) is tested against every edge, so the answer never depends on memory.
KXBOOL KxShell2d::CheckSelfIntersection(const KxShell2dLattice *ltc) const
{
    ComputeProjection();
    const auto crossesAny = [this](EdgeHandle e) {
        for (EdgeHandle f = FindNextEdge(nullptr); f != nullptr; f = FindNextEdge(f)) {
            if (CheckEdgeIntersection(e, f) == KXTRUE) {
                return true;
            }
        }
        return false;
    };
    KxShell2dEdgeHandleList near;
    for (EdgeHandle e = FindNextEdge(nullptr); e != nullptr; e = FindNextEdge(e)) {
        if (ltc == nullptr) {
            if (crossesAny(e)) {
                return KXTRUE;
            }
            continue;
        }
        const KxVec2 lo = KxComponentwiseMin(From(*this, e), To(*this, e));
        const KxVec2 hi = KxComponentwiseMax(From(*this, e), To(*this, e));
        const KxVec2 &mn = ltc->GetMin(), &mx = ltc->GetMax();
        if (hi.x < mn.x || hi.y < mn.y || lo.x > mx.x || lo.y > mx.y) {
            continue;
        }
        int x0, y0, x1, y1;
        if (ltc->GetBlockIndexAutoBound(x0, y0, lo) != KXOK || ltc->GetBlockIndexAutoBound(x1, y1, hi) != KXOK) {
            continue;
        }
        if (ltc->FindEdgeListByBlockRange(near, x0, y0, x1, y1) != KXOK) {
            if (crossesAny(e)) {
                return KXTRUE;
            }
            continue;
        }
        for (EdgeHandle f : near) {
            if (CheckEdgeIntersection(e, f) == KXTRUE) {
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}

double KxShell2d::GetCosineCornerAngle(VertexHandle vtHd) const
{
    if (searchTable == nullptr || vtHd == nullptr) {
        return 0.0;
    }
    const KxShell2dEdgeHandleList *at = searchTable->GetVtxToEdgTable(vtHd);
    if (at == nullptr || at->GetN() != 2) {
        return 0.0;
    }
    ComputeProjection();
    const KxVec2 &v = GetProjectedVertexPosition(vtHd);
    KxVec2 u1 = GetProjectedVertexPosition(OtherEnd((*at)[0], vtHd)) - v;
    KxVec2 u2 = GetProjectedVertexPosition(OtherEnd((*at)[1], vtHd)) - v;
    u1.Normalize();
    u2.Normalize();
    return u1 * u2;
}

KXBOOL KxShell2d::TestTriHasNonZeroArea(const KxVec2 tri[3]) const
{
    if (QueryPointsCoincide(tri[0], tri[1]) || QueryPointsCoincide(tri[1], tri[2]) || QueryPointsCoincide(tri[2], tri[0])) {
        return KXFALSE;
    }
    if (KxGetPointLineDistance2(tri[0], tri[1], tri[2]) < KxTolerance || KxGetPointLineDistance2(tri[0], tri[2], tri[1]) < KxTolerance ||
        KxGetPointLineDistance2(tri[1], tri[2], tri[0]) < KxTolerance) {
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL KxShell2d::TestTriHasNonZeroArea(const VertexHandle tri[3]) const
{
    if (tri[2] == nullptr) {
        return KXFALSE;
    }
    ComputeProjection();
    return TestTriHasNonZeroArea(tri[0], tri[1], tri[2]->value.prjPos);
}

KXBOOL KxShell2d::TestTriHasNonZeroArea(VertexHandle vtHd1, VertexHandle vtHd2, const KxVec2 &p3) const
{
    if (vtHd1 == nullptr || vtHd2 == nullptr) {
        return KXFALSE;
    }
    ComputeProjection();
    const KxVec2 tri[3] = {vtHd1->value.prjPos, vtHd2->value.prjPos, p3};
    return TestTriHasNonZeroArea(tri);
}

double KxShell2d::GetEdgeSquareLength(EdgeHandle edHd) const
{
    KxVec2 v;
    return GetEdgeVector(v, edHd).GetSquareLength();
}

double KxShell2d::GetEdgeLength(EdgeHandle edHd) const
{
    KxVec2 v;
    return GetEdgeVector(v, edHd).GetLength();
}

const KxVec2 &KxShell2d::GetEdgeVector(KxVec2 &vec, EdgeHandle edHd) const
{
    if (edHd == nullptr) {
        vec = KxVec2(0.0, 0.0);
        return vec;
    }
    ComputeProjection();
    vec = To(*this, edHd) - From(*this, edHd);
    return vec;
}
