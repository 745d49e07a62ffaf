#include <math.h>

#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "geometry/kxclip.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxtolerancecompare.h"
#include "shell/kxshell.h"
#include "shell/kxshelledgelist.h"
#include "shell/kxshellstore.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

const char *const VEC_FORMAT = "%10.6lf %10.6lf %10.6lf";

bool IsInsideOrOnBoundary(KXSIDE side)
{
    return KXINSIDE == side || KXBOUNDARY == side;
}

// The plane for counting ray crossings: the trusted normal through the first vertex, else the
// best-fit plane of the positions. False when neither can be made.
bool MakeCountingPlane(KxPlane &pln, const KxShell &shell, PlHd plHd, const KxArray<KxVec3, 16> &pos)
{
    KxVec3 nom;
    if (shell.GetTrustedNormalOfPolygon(nom, plHd) == KXTRUE) {
        pln.Set(pos[0], nom);
        return true;
    }
    return pln.MakeBestFitPlane(pos.GetN(), pos.GetArray()) == KXOK;
}

// The plane for shooting segments and rays: at least three vertices, the trusted normal or
// else the average normal, through the first vertex.
bool MakeShootingPlane(KxPlane &pln, const KxShell &shell, PlHd plHd, long n, const KxVec3 pos[])
{
    if (n < 3) {
        return false;
    }
    KxVec3 nom;
    if (shell.GetTrustedNormalOfPolygon(nom, plHd) != KXTRUE && KxGetAverageNormalVector(nom, n, pos) != KXOK) {
        return false;
    }
    pln.Set(pos[0], nom);
    return true;
}

// Replaces the best candidate when it is the first one or strictly nearer, so ties keep the
// candidate found first. The result starts as the null handle with the given position.
struct NearestCandidate {
    explicit NearestCandidate(const KxVec3 &none) : result{PlHd(), none} {}
    KxShell::PolygonAndPosition result;
    bool found = false;
    double bestDist2 = 0.0;

    bool WouldImprove(double dist2) const { return !found || dist2 < bestDist2; }
    void Offer(PlHd plHd, const KxVec3 &q, double dist2)
    {
        if (WouldImprove(dist2)) {
            result.plHd = plHd;
            result.pos = q;
            bestDist2 = dist2;
            found = true;
        }
    }
};

// The face point of a polygon for the nearest-polygon search: the projection of p onto the
// polygon's plane, or false when there is no plane or the projection fails.
bool ProjectOntoPolygonPlane(KxVec3 &q, const KxVec3 &p, const KxArray<KxVec3, 16> &pos, const KxVec3 &centre, const KxVec3 &nom, bool hasNormal,
                             KXBOOL highPrecision)
{
    KxPlane pln;
    if (highPrecision != KXTRUE && hasNormal) {
        pln.Set(centre, nom);
        return pln.GetNearestPoint(q, p) == KXOK;
    }
    if (pln.MakeBestFitPlane(pos.GetN(), pos.GetArray()) != KXOK) {
        return false;
    }
    return (highPrecision == KXTRUE ? pln.GetNearestPointHighPrecision(q, p) : pln.GetNearestPoint(q, p)) == KXOK;
}

KXSIDE CheckFacePoint(const KxVec3 &q, const KxArray<KxVec3, 16> &pos, const KxVec3 &nom, bool hasNormal)
{
    if (pos.GetN() == 3) {
        return KxCheckInsideTriangle3(q, pos.GetArray());
    }
    if (hasNormal) {
        return KxCheckInsidePolygon3(q, pos.GetN(), pos.GetArray(), KxUnitOrAsIs(nom));
    }
    return KxCheckInsidePolygon3(q, pos.GetN(), pos.GetArray());
}

}  // namespace

KXBOOL KxShell::GetTrustedNormalOfPolygon(KxVec3 &nom, PolygonHandle plHd) const
{
    if (trustPolygonNormal != KXTRUE || GetNormalOfPolygon(nom, plHd) != KXOK) {
        return KXFALSE;
    }
    return nom.GetSquareLength() >= KxSquaredTolerance() ? KXTRUE : KXFALSE;
}

// Counts the polygons that the ray org + t vec (t > 0) crosses inside. Returns at once with
// KXBOUNDARY when org lies on a polygon, and with KXUNKNOWNSIDE when the ray grazes an edge
// or a vertex; nItsc then holds the crossings counted so far.
KXSIDE KxShell::CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, const KxShellPolygonStore *limitToThese,
                                     const KxShellPolygonStore *exclude, KXBOOL watch) const
{
    const double tol2 = KxSquaredTolerance();
    KxArray<KxVec3, 16> pos;
    nItsc = 0;
    for (PolygonHandle plHd : AllPolygon()) {
        if (limitToThese != nullptr && limitToThese->IsIncluded(plHd) != KXTRUE) {
            continue;
        }
        if (exclude != nullptr && exclude->IsIncluded(plHd) == KXTRUE) {
            continue;
        }
        KxPlane pln;
        if (GetVertexListOfPolygon(pos, plHd) != KXOK || !MakeCountingPlane(pln, *this, plHd, pos)) {
            if (watch == KXTRUE) {
                KxErrOut("KxShell::CountRayIntersection\n");
                KxErrOut("  Skipping Bad polygon\n");
            }
            continue;
        }
        const KxVec3 &nom = pln.GetNormal();
        KxVec3 crs;
        if (pln.GetIntersection(crs, org, vec) != KXOK) {
            if (pln.CheckOnPlane(org) == KXTRUE && IsInsideOrOnBoundary(KxCheckInsidePolygon3(org, pos.GetN(), pos.GetArray(), nom))) {
                return KXBOUNDARY;
            }
            continue;
        }
        if ((crs - org).GetSquareLength() < tol2) {
            if (IsInsideOrOnBoundary(KxCheckInsidePolygon3(crs, pos.GetN(), pos.GetArray(), nom))) {
                return KXBOUNDARY;
            }
            continue;
        }
        if ((crs - org) * vec < 0.0) {
            continue;
        }
        const KXSIDE side = KxCheckInsidePolygon3(crs, pos.GetN(), pos.GetArray(), nom);
        if (KXBOUNDARY == side || KXUNKNOWNSIDE == side) {
            return KXUNKNOWNSIDE;
        }
        if (KXINSIDE == side) {
            ++nItsc;
            if (watch == KXTRUE) {
                KxPrintf("Intersect Key=%d,Id=%d,(%s)\n", (int)GetSearchKey(plHd), GetPolygonIdFromHandle(plHd), crs.Txt(VEC_FORMAT));
                KxPrintf("nVtx=%d\n", (int)pos.GetN());
                for (const KxVec3 &p : pos) {
                    KxPrintf("(%s)\n", p.Txt(VEC_FORMAT));
                }
            }
        }
    }
    if (watch == KXTRUE) {
        KxPrintf("Counter=%d\n", nItsc);
    }
    return (nItsc % 2 != 0) ? KXINSIDE : KXOUTSIDE;
}

KXSIDE KxShell::CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, PolygonHandle plHdSkip, KXBOOL watch) const
{
    KxShellPolygonStore skip(*this);
    skip.Add(plHdSkip);
    return CountRayIntersection(nItsc, org, vec, nullptr, &skip, watch);
}

KXSIDE KxShell::CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, int plIdSkip, KXBOOL watch) const
{
    if (watch == KXTRUE) {
        KxPrintf("KxShell::CountRayIntersection <- plIdSkip\n");
    }
    const PolygonHandle plHdSkip = (plIdSkip < 0 ? PolygonHandle() : GetPolygonHandleFromId(plIdSkip));
    return CountRayIntersection(nItsc, org, vec, plHdSkip, watch);
}

// Tries up to 256 unit directions spread over the sphere (the first straight down -y) until
// one decides; the angles are accumulated step by step so every caller sees the same rays.
KXSIDE KxShell::CheckInsideSolid(const KxVec3 &pos, const KxShellPolygonStore *limitToThese, const KxShellPolygonStore *exclude, KXBOOL watch) const
{
    double a = -1.5707963267948966, b = 0.0;
    for (int k = 0; k < 256; ++k) {
        const KxVec3 dir(cos(a) * cos(b), sin(a), cos(a) * sin(b));
        if (watch == KXTRUE) {
            const KxVec3 end = pos + dir;
            KxPrintf("(%s)-(%s) %s\n", pos.Txt(VEC_FORMAT), end.Txt(VEC_FORMAT), dir.Txt(VEC_FORMAT));
        }
        int nItsc = 0;
        const KXSIDE side = CountRayIntersection(nItsc, pos, dir, limitToThese, exclude, watch);
        if (KXUNKNOWNSIDE != side) {
            return side;
        }
        a += 0.5235987755982988;
        b += 1.6580627893946132;
    }
    KxErrOut("KxShell::IsInsideSolid\n");
    KxErrOut("  Could not determine inside/outside/boundary.\n");
    return KXUNKNOWNSIDE;
}

// Candidates per polygon, in this order: its vertices, its face point, its edges (last to
// first, then along the loop). Ties keep the candidate found first.
// Tries the polygon's vertices, then the projection of pos onto its plane when that lies on
// the polygon, then the feet on its edges (from the closing edge on); each replaces the best
// point only when strictly nearer, except that while first is set the first vertex is taken
// whatever its distance. KXTRUE when some point of this polygon was taken.
KXBOOL KxShell::ImproveNearestPointOnPolygon(KxVec3 &nearPos, double &bestDist2, KXBOOL &first, PolygonHandle plHd, const KxVec3 &p, KXBOOL highPrecision) const
{
    thread_local KxArray<KxVec3, 16> pos;
    if (GetVertexListOfPolygon(pos, plHd) != KXOK) {
        return KXFALSE;
    }
    KXBOOL taken = KXFALSE;
    const auto offer = [&](const KxVec3 &q, double d2) {
        if (first == KXTRUE || d2 < bestDist2) {
            nearPos = q;
            bestDist2 = d2;
            first = KXFALSE;
            taken = KXTRUE;
        }
    };
    const long n = pos.GetN();
    KxVec3 nom, centre;
    const bool hasNormal = (GetNormalOfPolygon(nom, plHd) == KXOK && nom.GetSquareLength() >= KxSquaredTolerance());
    for (const KxVec3 &v : pos) {
        centre += v;
        offer(v, (v - p).GetSquareLength());
    }
    centre /= (double)n;
    KxVec3 q;
    if (ProjectOntoPolygonPlane(q, p, pos, centre, nom, hasNormal, highPrecision)) {
        const double d2 = (q - p).GetSquareLength();
        if ((first == KXTRUE || d2 < bestDist2) && IsInsideOrOnBoundary(CheckFacePoint(q, pos, nom, hasNormal))) {
            offer(q, d2);
        }
    }
    for (long i = 0; i < n; ++i) {
        const KxVec3 &a = pos[(i + n - 1) % n], &b = pos[i];
        if (KxGetNearestPointOnLine3(q, a, b, p) == KXOK && KxCheckInBetween3(q, a, b) == KXTRUE) {
            offer(q, (q - p).GetSquareLength());
        }
    }
    return taken;
}

KxShell::PolygonAndPosition KxShell::FindNearestPolygonWithPrecisionFlag(const KxVec3 &p, KXBOOL highPrecision) const
{
    PolygonAndPosition best{PolygonHandle(), KxVec3(0, 0, 0)};
    double bestDist2 = 0.0;
    KXBOOL first = KXTRUE;
    for (PolygonHandle plHd : AllPolygon()) {
        if (ImproveNearestPointOnPolygon(best.pos, bestDist2, first, plHd, p, highPrecision) == KXTRUE) {
            best.plHd = plHd;
        }
    }
    return best;
}

KxShell::PolygonAndPosition KxShell::FindNearestPolygon(const KxVec3 &pos) const
{
    return FindNearestPolygonWithPrecisionFlag(pos, KXFALSE);
}

KxShell::PolygonAndPosition KxShell::FindNearestPolygonHighPrecision(const KxVec3 &pos) const
{
    return FindNearestPolygonWithPrecisionFlag(pos, KXTRUE);
}

// Accepts a crossing strictly between p1 and p2 that lies on the polygon; crs is written only
// on KXTRUE. The positions go to a per-thread buffer that holds 256 of them without heap work
// and grows for larger polygons, so no polygon is too large to be hit.
KXBOOL KxShell::ShootSegmentAtPolygon(KxVec3 &crs, PolygonHandle plHd, const KxVec3 &p1, const KxVec3 &p2) const
{
    thread_local KxArray<KxVec3, 256> buffer;
    if (GetVertexListOfPolygon(buffer, plHd) != KXOK) {
        return KXFALSE;
    }
    const long n = buffer.GetN();
    const KxVec3 *pos = buffer.GetArray();
    KxPlane pln;
    if (!MakeShootingPlane(pln, *this, plHd, n, pos)) {
        return KXFALSE;
    }
    KxVec3 x;
    if (pln.GetPenetration(x, p1, p2) != KXOK || !IsInsideOrOnBoundary(KxCheckInsidePolygon3(x, n, pos))) {
        return KXFALSE;
    }
    crs = x;
    return KXTRUE;
}

KxShell::PolygonHandle KxShell::ShootRayH(KxVec3 &crs, const KxVec3 &org, const KxVec3 &vec) const
{
    const KxVec3 end = org + vec;
    double bestDist2 = vec.GetSquareLength();
    PolygonHandle found;
    KxVec3 foundAt;
    for (PolygonHandle plHd : AllPolygon()) {
        KxVec3 x;
        if (ShootSegmentAtPolygon(x, plHd, org, end) == KXTRUE) {
            const double d2 = (org - x).GetSquareLength();
            if (d2 < bestDist2) {
                found = plHd;
                foundAt = x;
                bestDist2 = d2;
            }
        }
    }
    if (!found.IsNull()) {
        crs = foundAt;
    }
    return found;
}

int KxShell::ShootRay(KxVec3 &crs, const KxVec3 &org, const KxVec3 &vec) const
{
    const PolygonHandle plHd = ShootRayH(crs, org, vec);
    return plHd.IsNull() ? -1 : GetPolygonIdFromHandle(plHd);
}

void KxShell::ShootRay(KxArray<KxVec3> &crs, const KxVec3 &org, const KxVec3 &vec) const
{
    const KxVec3 end = org + vec;
    crs.CleanUp();
    for (PolygonHandle plHd : AllPolygon()) {
        KxVec3 x;
        if (ShootSegmentAtPolygon(x, plHd, org, end) == KXTRUE) {
            crs.AppendItem(x);
        }
    }
}

// Every polygon in storage order, each crossing in that order: not sorted by distance, and a
// segment through a shared edge gives one crossing per polygon. KXERR, the lists kept, when
// memory runs out.
KXRESULT KxShell::ShootFiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHdOut, const KxVec3 &p1, const KxVec3 &p2) const
{
    KxArray<KxVec3> crossing;
    KxArray<PolygonHandle> crossed;
    for (PolygonHandle plHd : AllPolygon()) {
        KxVec3 x;
        if (ShootSegmentAtPolygon(x, plHd, p1, p2) == KXTRUE && (crossing.AppendItem(x) != KXOK || crossed.AppendItem(plHd) != KXOK)) {
            return KXERR;
        }
    }
    crs.MoveFrom(crossing);
    plHdOut.MoveFrom(crossed);
    return KXOK;
}

// The shell's bounding box grown on every side by a fiftieth of its largest extent, cut by the
// infinite line org + t vec and kept for t >= 0 (a clipped end behind org becomes org).
// KXFALSE when the line misses the box or the whole chord lies behind org.
KXBOOL KxShell::ClipRayByBoundingBox(KxVec3 &p1, KxVec3 &p2, const KxVec3 &org, const KxVec3 &vec) const
{
    KxVec3 mn, mx;
    GetBoundingBox(mn, mx);
    const KxVec3 ext = mx - mn;
    const double m = fmax(ext.x, fmax(ext.y, ext.z)) / 50.0;
    const KxVec3 margin(m, m, m);
    KxVec3 c1, c2;
    if (KxClipInfiniteLine3(c1, c2, org, vec, mn - margin, mx + margin) != KXOK) {
        return KXFALSE;
    }
    const double t1 = (c1 - org) * vec, t2 = (c2 - org) * vec;
    if (t1 < 0.0 && t2 < 0.0) {
        return KXFALSE;
    }
    p1 = (t1 < 0.0 ? org : c1);
    p2 = (t2 < 0.0 ? org : c2);
    return KXTRUE;
}

KXRESULT KxShell::ShootInfiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &org, const KxVec3 &vec) const
{
    return ShootInfiniteRay(crs, plHd, org, vec, nullptr);
}

// The nearest crossing of the infinite line at or ahead of org, on any polygon of at least
// three vertices (no vertex limit). A point lying on a polygon finds that polygon.
KxShell::PolygonAndPosition KxShell::FindFirstIntersection(const KxVec3 &org, KxVec3 vec) const
{
    NearestCandidate best(org);
    KxArray<KxVec3, 16> pos;
    for (PolygonHandle plHd : AllPolygon()) {
        KxPlane pln;
        if (GetVertexListOfPolygon(pos, plHd) != KXOK || !MakeShootingPlane(pln, *this, plHd, pos.GetN(), pos.GetArray())) {
            continue;
        }
        KxVec3 x;
        if (pln.GetIntersection(x, org, vec) != KXOK || (x - org) * vec < 0.0 || !IsInsideOrOnBoundary(KxCheckInsidePolygon3(x, pos.GetN(), pos.GetArray()))) {
            continue;
        }
        best.Offer(plHd, x, (org - x).GetSquareLength());
    }
    return best.result;
}

namespace {

// Ends of every edge of the list by edge id: handles in ends, positions in endPos. False,
// after a message, when an edge or an end cannot be read.
bool FetchEdgeEnds(KxArray<KxShell::VertexHandle> &ends, KxArray<KxVec3> &endPos, const KxShell &shell, const KxShellEdgeList &edges)
{
    const long n = 2 * (long)edges.GetNumEdge();
    if (ends.Alloc(n, KXFALSE) != KXOK || endPos.Alloc(n, KXFALSE) != KXOK) {
        return false;
    }
    for (long i = 0; i < n; i += 2) {
        if (edges.GetEdge(ends[i], ends[i + 1], (int)(i / 2)) != KXOK || shell.GetVertexPosition(endPos[i], ends[i]) != KXOK ||
            shell.GetVertexPosition(endPos[i + 1], ends[i + 1]) != KXOK) {
            KxErrOut("KxShell::IsStarShape()\n");
            KxErrOut("  Conflict in the edgelist\n");
            return false;
        }
    }
    return true;
}

// Some edge other than the corners' own passes through the triangle (a, b, p): it meets the
// triangle's plane between its ends, inside or on the triangle, away from the three corners.
bool AnyEdgeThroughTriangle(const KxArray<KxVec3> &ends, const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    KxPlane pln;
    if (pln.MakePlaneFromTriangle(a, b, p) != KXOK) {
        return false;
    }
    const KxVec3 tri[3] = {a, b, p};
    for (long j = 0; j + 1 < ends.GetN(); j += 2) {
        const KxVec3 &e0 = ends[j], &e1 = ends[j + 1];
        KxVec3 x;
        if (pln.GetIntersection(x, e0, e1 - e0) == KXOK && KxCheckInBetween3(x, e0, e1) == KXTRUE && KXOUTSIDE != KxCheckInsidePolygon3(x, 3, tri) &&
            !KxPointsCoincide(x, a) && !KxPointsCoincide(x, b) && !KxPointsCoincide(x, p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Every vertex must be seen from pos without a polygon in between, and no edge may pass
// through the triangle that pos spans with another edge. Free attribute 4 of the vertices
// marks the ones already checked; the saved values are put back before returning. An edge
// list that cannot be read proves nothing and gives KXFALSE.
KXBOOL KxShell::IsStarShape(const KxVec3 &p) const
{
    KxArray<int> saved;
    SaveFreeAttribute4OfVertex(saved);
    KxShellEdgeList edges;
    edges.Build(*this);
    // The marks are scratch that the saved values undo; the query stays const for its callers.
    const_cast<KxShell *>(this)->ClearFreeAttribute4OfVertex(0);
    KxArray<VertexHandle> ends;
    KxArray<KxVec3> endPos, hits;
    KXBOOL star = (FetchEdgeEnds(ends, endPos, *this, edges) ? KXTRUE : KXFALSE);
    for (long i = 0; star == KXTRUE && i < ends.GetN(); i += 2) {
        for (long k = i; k < i + 2 && star == KXTRUE; ++k) {
            KxShellVertex *vtx = GetVertexRecordForChange(ends[k]);
            if (vtx->freeAttribute4 != 0) {
                continue;
            }
            vtx->freeAttribute4 = 1;
            ShootRay(hits, p, endPos[k] - p);
            for (const KxVec3 &h : hits) {
                if (!KxPointsCoincide(h, p) && !KxPointsCoincide(h, endPos[k])) {
                    star = KXFALSE;
                }
            }
        }
        if (star == KXTRUE && AnyEdgeThroughTriangle(endPos, endPos[i], endPos[i + 1], p)) {
            star = KXFALSE;
        }
    }
    RestoreFreeAttribute4OfVertex(saved);
    return star;
}

KxVec3 &KxShell::GetArbitraryInsidePointOfPolygon(KxVec3 &pos, PolygonHandle plHd) const
{
    if (GetPolygonNumVertex(plHd) == 3) {
        GetCenterOfPolygon(pos, plHd);
        return pos;
    }
    KxArray<KxVec3, 16> vtx;
    if (GetVertexListOfPolygon(vtx, plHd) == KXOK) {
        KxGetArbitraryInsidePointOfPolygon3(pos, vtx.GetN(), vtx.GetArray(), KXFALSE);
    }
    return pos;
}
