#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxtwokeystore.h"
#include "geometry/kxboundingboxmaker2.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"

// ---- Cutting triangles off the region bounded by a 2D shell's edges ----
//
// A cut removes the triangle's sides that were boundary edges and adds the sides that were
// not, so the region shrinks by the triangle; new edges keep the direction of a consistently
// directed boundary loop. A virtual edge lies inside the region: cutting at it keeps it as a
// real edge bounding the part left on its other side. A lattice given to a cut is kept
// consistent with the new boundary.

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

enum RayOutcome {
    RAY_FAILED,   // the ray query itself failed
    RAY_FAR_HIT,  // it meets an edge away from both of its ends
    RAY_CLEAR     // every crossing lies at one of its ends
};

bool IsFar(const KxVec2 &x, const KxVec2 &a, const KxVec2 &b)
{
    const double tol2 = KxTolerance * KxTolerance;
    return tol2 <= (x - a).GetSquareLength() && tol2 <= (x - b).GetSquareLength();
}

// Whether the segment p-q crosses an edge (other than those at the excluded vertices) away
// from p and from q.
RayOutcome ShootForFarHit(const KxShell2d &shl, const KxVec2 &p, const KxVec2 &q, const KxShell2dLattice *ltc, VertexHandle exclude1, VertexHandle exclude2)
{
    KxArray<KxVec2> crs;
    if (shl.ShootFiniteRay(crs, p, q, ltc, exclude1, exclude2) != KXOK) {
        return RAY_FAILED;
    }
    for (const KxVec2 &x : crs) {
        if (IsFar(x, p, q)) {
            return RAY_FAR_HIT;
        }
    }
    return RAY_CLEAR;
}

KXSIDE InsideTest(const KxShell2d &shl, const KxShell2dLattice *ltc, const KxVec2 &p)
{
    return (ltc != nullptr ? ltc->CheckInsidePolygon(p, KXFALSE) : shl.CheckInsidePolygon(p, KXFALSE));
}

const KxVec2 &Pos(const KxShell2d &shl, VertexHandle vtHd)
{
    return shl.GetProjectedVertexPosition(vtHd);
}

// The common end of a cut: the lattice trades the cut edges for the new ones, each cut edge
// that was virtual stays as a real edge and every other one leaves the shell, and the
// lattice cells under the triangle become outside. KXERR when a deletion fails.
KXRESULT ReplaceCutEdges(KxShell2d &shl, int nCut, const EdgeHandle cut[], int nNew, const EdgeHandle added[], KxShell2dLattice *ltc, const VertexHandle tri[3])
{
    if (ltc != nullptr) {
        for (int i = 0; i < nCut; ++i) {
            ltc->DeleteEdge(cut[i], KXOUTSIDE);
        }
        for (int i = 0; i < nNew; ++i) {
            ltc->AddEdge(added[i]);
        }
    }
    KXRESULT res = KXOK;
    for (int i = 0; i < nCut; ++i) {
        if (shl.GetEdgeVirtualFlag(cut[i]) == KXTRUE) {
            shl.SetEdgeVirtualFlag(cut[i], KXFALSE);
            if (ltc != nullptr) {
                ltc->AddEdge(cut[i]);
            }
        } else if (shl.DeleteEdge(cut[i]) != KXOK) {
            res = KXERR;
        }
    }
    if (ltc != nullptr) {
        shl.FixLatticeAfterRemovingTriangle(*ltc, tri[0], tri[1], tri[2]);
    }
    return res;
}

// Sets the side of the lattice cells of the triangle's box whose side is `from` and whose
// centre lies inside the triangle (v1, v2, v3) to `to`. Cells off the grid are passed over.
void ResideCellsUnderTriangle(KxShell2dLattice &ltc, const KxShell2d &shl, VertexHandle v1, VertexHandle v2, VertexHandle v3, KXSIDE from, KXSIDE to)
{
    shl.ComputeProjection();
    const KxVec2 tri[3] = {Pos(shl, v1), Pos(shl, v2), Pos(shl, v3)};
    KxBoundingBoxMaker2 box;
    box.Make(3, tri);
    KxVec2 mn, mx;
    box.Get(mn, mx);
    int x0, y0, x1, y1;
    if (ltc.GetBlockIndexAutoBound(x0, y0, mn) != KXOK || ltc.GetBlockIndexAutoBound(x1, y1, mx) != KXOK) {
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            KxShell2dLatticeElem *cell = ltc.GetBlock(x, y);
            if (cell != nullptr && from == cell->side && KXINSIDE == KxCheckInsideTriangle2(ltc.GetBlockCenter(x, y), tri)) {
                cell->side = to;
            }
        }
    }
}

// No vertex other than the skipped ones lies inside or on the triangle; a vertex at a corner
// position or on a side is not excluded. With a lattice only the vertices it lists in the
// cells of the triangle's box are tested.
KXBOOL AllVertexExcluded(const KxShell2d &shl, const KxVec2 tri[3], VertexHandle skip0, VertexHandle skip1, VertexHandle skip2, const KxShell2dLattice *ltc)
{
    auto excluded = [&](VertexHandle vtHd) {
        return vtHd == skip0 || vtHd == skip1 || vtHd == skip2 || KXOUTSIDE == KxCheckInsideTriangle2(Pos(shl, vtHd), tri);
    };
    if (ltc == nullptr) {
        for (VertexHandle vtHd = shl.FindNextVertex(nullptr); vtHd != nullptr; vtHd = shl.FindNextVertex(vtHd)) {
            if (!excluded(vtHd)) {
                return KXFALSE;
            }
        }
        return KXTRUE;
    }
    KxBoundingBoxMaker2 box;
    box.Make(3, tri);
    KxVec2 mn, mx;
    box.Get(mn, mx);
    KxArray<VertexHandle, 256> cand;
    if (ltc->FindVertexListByRegion(cand, mn, mx) == KXOK) {
        for (VertexHandle vtHd : cand) {
            if (!excluded(vtHd)) {
                return KXFALSE;
            }
        }
    }
    return KXTRUE;
}

}  // namespace

KXBOOL KxShell2d::IsOwnEdge(EdgeHandle edHd) const
{
    return (edHd != nullptr && edHd->GetContainer() == &edgList ? KXTRUE : KXFALSE);
}

KXBOOL KxShell2d::IsOwnVertex(VertexHandle vtHd) const
{
    return (vtHd != nullptr && vtHd->GetContainer() == &vtxList ? KXTRUE : KXFALSE);
}

KXBOOL KxShell2d::TestAllVertexExcluded(const VertexHandle tri[3], const KxShell2dLattice *ltc) const
{
    ComputeProjection();
    const KxVec2 pos[3] = {Pos(*this, tri[0]), Pos(*this, tri[1]), Pos(*this, tri[2])};
    return AllVertexExcluded(*this, pos, tri[0], tri[1], tri[2], ltc);
}

KXBOOL KxShell2d::TestAllVertexExcluded(VertexHandle vtHd1, VertexHandle vtHd2, const KxVec2 &p3, const KxShell2dLattice *ltc) const
{
    ComputeProjection();
    const KxVec2 pos[3] = {Pos(*this, vtHd1), Pos(*this, vtHd2), p3};
    return AllVertexExcluded(*this, pos, vtHd1, vtHd2, nullptr, ltc);
}

// The triangle (edge start A, edge end B, C) is removable when it has an area, holds no other
// vertex, lies in the region (tested at its centroid, or at C itself when C is isolated) and
// its new sides A-C and B-C meet no edge away from their ends.
KXBOOL KxShell2d::CheckEdgeVertexTriangleIsRemovable(EdgeHandle edHd, VertexHandle vtHd, const KxShell2dLattice *ltc) const
{
    if (IsOwnEdge(edHd) != KXTRUE || IsOwnVertex(vtHd) != KXTRUE) {
        return KXFALSE;
    }
    ComputeProjection();
    const VertexHandle tri[3] = {Edge(edHd)->vtHd[0], Edge(edHd)->vtHd[1], vtHd};
    if (TestTriHasNonZeroArea(tri) != KXTRUE || TestAllVertexExcluded(tri, ltc) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec2 &a = Pos(*this, tri[0]), &b = Pos(*this, tri[1]), &c = Pos(*this, vtHd);
    const KxVec2 sample = (Vertex(vtHd)->refCount != 0 ? (a + b + c) / 3.0 : c);
    if (KXINSIDE != InsideTest(*this, ltc, sample)) {
        return KXFALSE;
    }
    for (int i = 0; i < 2; ++i) {
        switch (ShootForFarHit(*this, Pos(*this, tri[i]), c, ltc, tri[i], nullptr)) {
        case RAY_FAILED:
            KxErrOut("KxShell2d::TriangleIsRemovable()\n");
            KxErrOut("  Cannot find intersections.\n");
            return KXFALSE;
        case RAY_FAR_HIT:
            return KXFALSE;
        case RAY_CLEAR:
            break;
        }
    }
    return KXTRUE;
}

KXRESULT KxShell2d::RemoveEdgeVertexTriangle(EdgeHandle edHd, VertexHandle vtHd, KXBOOL skipCheck, KxShell2dLattice *ltc)
{
    if (IsOwnEdge(edHd) != KXTRUE || IsOwnVertex(vtHd) != KXTRUE || (skipCheck != KXTRUE && CheckEdgeVertexTriangleIsRemovable(edHd, vtHd, ltc) != KXTRUE)) {
        return KXERR;
    }
    const VertexHandle tri[3] = {Edge(edHd)->vtHd[0], Edge(edHd)->vtHd[1], vtHd};
    const EdgeHandle added[2] = {AddEdgeH(tri[0], vtHd), AddEdgeH(vtHd, tri[1])};
    if (added[0] == nullptr || added[1] == nullptr) {
        DeleteEdge(added[0]);
        DeleteEdge(added[1]);
        return KXERR;
    }
    return ReplaceCutEdges(*this, 1, &edHd, 2, added, ltc, tri);
}

// Two edges sharing one vertex T1 cut off the triangle (T0, T1, T2) in the first edge's
// direction when it has an area, holds no other vertex, its closing side T0-T2 meets no edge
// away from its ends and the closing side's midpoint lies inside. With allowSpecialCase a
// sliver whose closing side runs along the boundary is accepted when a short probe from the
// longer edge's midpoint towards the shorter edge finds the region there.
KXBOOL KxShell2d::CheckEdgeEdgeTriangleIsRemovable(EdgeHandle edHd1, EdgeHandle edHd2, KXBOOL allowSpecialCase, const KxShell2dLattice *ltc) const
{
    VertexHandle tri[3];
    if (IsOwnEdge(edHd1) != KXTRUE || IsOwnEdge(edHd2) != KXTRUE || CheckNeighborEdge(tri, edHd1, edHd2) != KXTRUE) {
        return KXFALSE;
    }
    ComputeProjection();
    if (TestTriHasNonZeroArea(tri) != KXTRUE || TestAllVertexExcluded(tri, ltc) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec2 &t0 = Pos(*this, tri[0]), &t2 = Pos(*this, tri[2]);
    if (RAY_CLEAR != ShootForFarHit(*this, t0, t2, ltc, tri[0], tri[2])) {
        return KXFALSE;
    }
    const KxVec2 m = (t0 + t2) * 0.5;
    const KXSIDE side = InsideTest(*this, ltc, m);
    if (KXINSIDE == side) {
        return KXTRUE;
    }
    if (KXBOUNDARY != side || allowSpecialCase != KXTRUE) {
        return KXFALSE;
    }

    const bool firstIsLonger = GetEdgeSquareLength(edHd2) < GetEdgeSquareLength(edHd1);
    const EdgeHandle shorter = (firstIsLonger ? edHd2 : edHd1), longer = (firstIsLonger ? edHd1 : edHd2);
    if (GetEdgeLength(longer) < 2.0 * KxTolerance) {
        return KXFALSE;
    }
    const VertexHandle *s = Edge(shorter)->vtHd, *g = Edge(longer)->vtHd;
    const VertexHandle f = (s[0] == g[0] || s[0] == g[1] ? s[0] : s[1]);
    const VertexHandle p = (f == s[0] ? s[1] : s[0]), q = (f == g[0] ? g[1] : g[0]);
    if (f != g[0] && f != g[1]) {
        return KXFALSE;
    }
    const KxVec2 &fPos = Pos(*this, f), &qPos = Pos(*this, q);
    if (KxTolerance <= KxGetPointLineDistance2(fPos, qPos, m)) {
        return KXFALSE;
    }
    KxVec2 d = Pos(*this, p) - fPos;
    if (d.Normalize() != KXOK) {
        return KXFALSE;
    }
    const KxVec2 gMid = (fPos + qPos) * 0.5, probe = gMid + d * (10.0 * KxTolerance);
    KxArray<KxVec2> crs;
    KxShell2dEdgeHandleList crsEdg;
    if (ShootFiniteRay(crs, crsEdg, gMid, probe, ltc, nullptr, nullptr) != KXOK) {
        return KXFALSE;
    }
    long nearest = -1;
    for (long i = 0; i < crs.GetN(); ++i) {
        if (crsEdg[i] != longer && (nearest < 0 || (crs[i] - gMid).GetSquareLength() < (crs[nearest] - gMid).GetSquareLength())) {
            nearest = i;
        }
    }
    if (nearest < 0) {
        return KXTRUE;
    }
    if (KXINSIDE == InsideTest(*this, ltc, (crs[nearest] + gMid) * 0.5)) {
        KxPrintf("Take Special Case 1\n");
        return KXTRUE;
    }
    return KXFALSE;
}

KXRESULT KxShell2d::RemoveEdgeEdgeTriangle(EdgeHandle edHd1, EdgeHandle edHd2, KXBOOL skipCheck, KXBOOL allowSpecialCase, KxShell2dLattice *ltc)
{
    VertexHandle tri[3];
    if (IsOwnEdge(edHd1) != KXTRUE || IsOwnEdge(edHd2) != KXTRUE || CheckNeighborEdge(tri, edHd1, edHd2) != KXTRUE ||
        (skipCheck != KXTRUE && CheckEdgeEdgeTriangleIsRemovable(edHd1, edHd2, allowSpecialCase, ltc) != KXTRUE)) {
        return KXERR;
    }
    const EdgeHandle closing = AddEdgeH(tri[0], tri[2]);
    if (closing == nullptr) {
        return KXERR;
    }
    const EdgeHandle cut[2] = {edHd1, edHd2};
    return ReplaceCutEdges(*this, 2, cut, 1, &closing, ltc, tri);
}

// The corners of a triangle whose sides are the three edges, in the order their ends are
// met; KXFALSE unless the edges are three different sides of one triangle (an edge given
// twice, or two edges on one side, would otherwise be deleted twice or leave a side).
static KXBOOL ThreeCorners(VertexHandle tri[3], const KxShell2d &shl, const EdgeHandle edHd[3])
{
    VertexHandle ends[3][2];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (shl.GetEdgeVertexHandle(ends[i][0], ends[i][1], edHd[i]) != KXOK || ends[i][0] == ends[i][1]) {
            return KXFALSE;
        }
        for (VertexHandle vtHd : ends[i]) {
            if ((n == 0 || tri[0] != vtHd) && (n < 2 || tri[1] != vtHd) && (n < 3 || tri[2] != vtHd)) {
                if (n == 3) {
                    return KXFALSE;
                }
                tri[n++] = vtHd;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const bool sameSide = (ends[i][0] == ends[j][0] && ends[i][1] == ends[j][1]) || (ends[i][0] == ends[j][1] && ends[i][1] == ends[j][0]);
            if (sameSide) {
                return KXFALSE;
            }
        }
    }
    return (n == 3 ? KXTRUE : KXFALSE);
}

// A triangle whose three sides are edges is removable when it has an area, holds no other
// vertex and its centroid lies inside. A centroid on the boundary (a sliver) is accepted when
// it lies within 2 tol of two of the sides' lines and both short probes across the longest
// side meet no other edge and find the outside.
KXBOOL KxShell2d::CheckThreeEdgeTriangleIsRemovable(EdgeHandle edHd1, EdgeHandle edHd2, EdgeHandle edHd3, const KxShell2dLattice *ltc) const
{
    const EdgeHandle edHd[3] = {edHd1, edHd2, edHd3};
    VertexHandle tri[3];
    if (IsOwnEdge(edHd1) != KXTRUE || IsOwnEdge(edHd2) != KXTRUE || IsOwnEdge(edHd3) != KXTRUE || ThreeCorners(tri, *this, edHd) != KXTRUE) {
        return KXFALSE;
    }
    ComputeProjection();
    if (TestTriHasNonZeroArea(tri) != KXTRUE || TestAllVertexExcluded(tri, ltc) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec2 c = (Pos(*this, tri[0]) + Pos(*this, tri[1]) + Pos(*this, tri[2])) / 3.0;
    const KXSIDE side = InsideTest(*this, ltc, c);
    if (KXINSIDE == side) {
        return KXTRUE;
    }
    if (KXBOUNDARY != side || GetEdgeVirtualFlag(edHd1) == KXTRUE || GetEdgeVirtualFlag(edHd2) == KXTRUE || GetEdgeVirtualFlag(edHd3) == KXTRUE) {
        return KXFALSE;
    }

    int longest = 0;
    double dist[3];
    for (int i = 0; i < 3; ++i) {
        if (GetEdgeSquareLength(edHd[longest]) < GetEdgeSquareLength(edHd[i])) {
            longest = i;
        }
        dist[i] = KxGetPointLineDistance2(Pos(*this, Edge(edHd[i])->vtHd[0]), Pos(*this, Edge(edHd[i])->vtHd[1]), c);
    }
    double twoSmaller;
    if (dist[0] > dist[1] && dist[0] > dist[2]) {
        twoSmaller = dist[1] + dist[2];
    } else if (dist[1] > dist[2]) {
        twoSmaller = dist[0] + dist[2];
    } else {
        twoSmaller = dist[0] + dist[1];
    }
    if (2.0 * KxTolerance < twoSmaller) {
        return KXFALSE;
    }
    KxVec2 v;
    GetEdgeVector(v, edHd[longest]);
    KxVec2 n(-v.y, v.x);
    if (n.Normalize() != KXOK) {
        return KXFALSE;
    }
    for (double sign : {1.0, -1.0}) {
        const KxVec2 probe = c + n * (sign * 4.0 * KxTolerance);
        KxArray<KxVec2> crs;
        KxShell2dEdgeHandleList crsEdg;
        if (ShootFiniteRay(crs, crsEdg, c, probe, ltc, nullptr, nullptr) != KXOK) {
            return KXFALSE;
        }
        for (EdgeHandle hit : crsEdg) {
            if (hit != edHd1 && hit != edHd2 && hit != edHd3) {
                return KXFALSE;
            }
        }
        if (KXOUTSIDE != InsideTest(*this, ltc, probe)) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXRESULT KxShell2d::RemoveThreeEdgeTriangle(EdgeHandle edHd1, EdgeHandle edHd2, EdgeHandle edHd3, KXBOOL skipCheck, KxShell2dLattice *ltc)
{
    const EdgeHandle edHd[3] = {edHd1, edHd2, edHd3};
    VertexHandle tri[3];
    if (IsOwnEdge(edHd1) != KXTRUE || IsOwnEdge(edHd2) != KXTRUE || IsOwnEdge(edHd3) != KXTRUE || ThreeCorners(tri, *this, edHd) != KXTRUE ||
        (skipCheck != KXTRUE && CheckThreeEdgeTriangleIsRemovable(edHd1, edHd2, edHd3, ltc) != KXTRUE)) {
        return KXERR;
    }
    ReplaceCutEdges(*this, 3, edHd, 0, nullptr, ltc, tri);
    return KXOK;
}

// The triangle of edge A->B and a point P that is not yet a vertex: P (taken into the plane
// as a new vertex would be) must be reachable from A and from B without crossing an edge,
// the triangle must have an area and hold no vertex, and P must lie inside.
KXBOOL KxShell2d::CheckEdgeNewVertexTriangleIsRemovable(EdgeHandle edHd, const KxVec3 &pos, const KxShell2dLattice *ltc) const
{
    if (IsOwnEdge(edHd) != KXTRUE) {
        return KXFALSE;
    }
    ComputeProjection();
    const VertexHandle a = Edge(edHd)->vtHd[0], b = Edge(edHd)->vtHd[1];
    const KxVec2 q = ProjectPoint(pos);
    if (RAY_CLEAR != ShootForFarHit(*this, Pos(*this, a), q, ltc, nullptr, nullptr) || TestTriHasNonZeroArea(a, b, q) != KXTRUE ||
        TestAllVertexExcluded(a, b, q, ltc) != KXTRUE || RAY_CLEAR != ShootForFarHit(*this, Pos(*this, b), q, ltc, nullptr, nullptr)) {
        return KXFALSE;
    }
    const KXSIDE side = (ltc != nullptr ? ltc->CheckInsidePolygon(pos, KXFALSE) : CheckInsidePolygon(pos));
    return (KXINSIDE == side ? KXTRUE : KXFALSE);
}

// The test runs over the whole shell even when a lattice is given. The new vertex is not
// entered in the lattice.
KXRESULT KxShell2d::RemoveEdgeNewVertexTriangle(EdgeHandle edHd, const KxVec3 &pos, KXBOOL skipCheck, KxShell2dLattice *ltc)
{
    if (IsOwnEdge(edHd) != KXTRUE || (skipCheck != KXTRUE && CheckEdgeNewVertexTriangleIsRemovable(edHd, pos, nullptr) != KXTRUE)) {
        return KXERR;
    }
    const VertexHandle apex = AddVertexH(pos, 0);
    if (apex == nullptr) {
        return KXERR;
    }
    const VertexHandle tri[3] = {Edge(edHd)->vtHd[0], Edge(edHd)->vtHd[1], apex};
    const EdgeHandle added[2] = {AddEdgeH(apex, tri[0]), AddEdgeH(apex, tri[1])};
    if (added[0] == nullptr || added[1] == nullptr) {
        DeleteEdge(added[0]);
        DeleteEdge(added[1]);
        DeleteVertex(apex);
        return KXERR;
    }
    return ReplaceCutEdges(*this, 1, &edHd, 2, added, ltc, tri);
}

// Puts the triangle back into the region: each side that is an edge stops bounding (it is
// deleted, or kept as a virtual edge when constEdge holds its pair of search keys) and each
// side that is not becomes an edge from its first to its second corner. Nothing changes
// when a side has more than one edge.
KXRESULT KxShell2d::RemoveTriangle(const VertexHandle tri[3], KxShell2dLattice *ltc, const KxTwoKeyStore *constEdge)
{
    if (searchTable == nullptr) {
        KxPrintf("%s %d\n", "RemoveTriangle", 3643);
        KxPrintf("  Search table needed.\n");
        return KXERR;
    }
    for (int i = 0; i < 3; ++i) {
        if (IsOwnVertex(tri[i]) != KXTRUE) {
            return KXERR;
        }
    }
    ComputeProjection();
    EdgeHandle side[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        const KxShell2dEdgeHandleList *found = searchTable->FindEdge(tri[i], tri[(i + 1) % 3]);
        if (found != nullptr && 1 < found->GetN()) {
            return KXERR;
        }
        side[i] = (found != nullptr ? (*found)[0] : nullptr);
    }
    if (ltc != nullptr) {
        for (int i = 0; i < 3; ++i) {
            if (Vertex(tri[i])->refCount == 0 && KXOUTSIDE == ltc->CheckInsidePolygon(Pos(*this, tri[i]), KXFALSE)) {
                ltc->AddVertex(tri[i]);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const VertexHandle from = tri[i], to = tri[(i + 1) % 3];
        if (side[i] != nullptr) {
            if (ltc != nullptr) {
                ltc->DeleteEdge(side[i], KXINSIDE);
            }
            if (constEdge != nullptr && constEdge->IsIncluded(GetSearchKey(from), GetSearchKey(to)) == KXTRUE) {
                SetEdgeVirtualFlag(side[i], KXTRUE);
                if (ltc != nullptr) {
                    ltc->AddEdge(side[i]);
                }
            } else {
                DeleteEdge(side[i]);
            }
        } else {
            const EdgeHandle added = AddEdgeH(from, to);
            if (ltc != nullptr && added != nullptr) {
                ltc->AddEdge(added);
            }
        }
    }
    if (ltc != nullptr) {
        FixLatticeAfterUndoingTriangle(*ltc, tri[0], tri[1], tri[2]);
    }
    return KXOK;
}

KXRESULT KxShell2d::FixLatticeAfterRemovingTriangle(KxShell2dLattice &ltc, VertexHandle vtHd1, VertexHandle vtHd2, VertexHandle vtHd3) const
{
    ResideCellsUnderTriangle(ltc, *this, vtHd1, vtHd2, vtHd3, KXINSIDE, KXOUTSIDE);
    return KXOK;
}

KXRESULT KxShell2d::FixLatticeAfterUndoingTriangle(KxShell2dLattice &ltc, VertexHandle vtHd1, VertexHandle vtHd2, VertexHandle vtHd3) const
{
    ResideCellsUnderTriangle(ltc, *this, vtHd1, vtHd2, vtHd3, KXOUTSIDE, KXINSIDE);
    return KXOK;
}
