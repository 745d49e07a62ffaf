/*
 * Finds polygons whose loops disagree with their normals or neighbours, and normals that need
 * replacing, and gathers both in lists for the caller to apply; InvertPolygonAll is the one method
 * here that edits the mesh. The flood keeps its visited polygons between calls, so several seeds
 * can share one run and FixOrientationOfClosedSolid can settle one connected part after another.
 * CleanUp must come before a fresh analysis, since the recalculating and flooding methods add to
 * the lists without clearing them.
 */
#include "shellext/kxshellextorientationutil.h"

#include "base/kxhandletoattribtable.h"
#include "base/kxpolygonnormal.h"
#include "base/kxtolerance.h"
#include "shell/kxshelllattice.h"

namespace {

// Compares squares, which avoids a square root; a vector exactly as long as the tolerance does not
// count as zero.
bool IsZeroVector(const KxVec3 &v)
{
    return v.GetSquareLength() < KxTolerance * KxTolerance;
}

bool IsEqual(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetSquareLength() < KxTolerance * KxTolerance;
}

// The average normal of the polygon's loop; false when it has none.
bool ComputedNormal(KxVec3 &nom, const KxShell &shl, KxShell::PolygonHandle plHd)
{
    KxArray<KxVec3, 16> pos;
    if (shl.GetVertexListOfPolygon(pos, plHd) != KXOK || pos.GetN() < 3) {
        return false;
    }
    return KxGetAverageNormalVector(nom, (long)pos.GetN(), pos.GetArray()) == KXOK && !IsZeroVector(nom);
}

double Dot(const KxVec3 &a, const KxVec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void KxShellExt_OrientationUtil::CleanUp(void)
{
    visitedPolygon.CleanUp();
    polygonNeedFlip.CleanUp();
    polygonNormalPair.CleanUp();
}

const KxArray<KxShell::PolygonHandle> &KxShellExt_OrientationUtil::GetPolygonNeedFlip(void) const
{
    return polygonNeedFlip;
}

const KxArray<KxShellExt_OrientationUtil::PolygonNormalPair> &KxShellExt_OrientationUtil::GetPolygonNormalPair(void) const
{
    return polygonNormalPair;
}

KXRESULT KxShellExt_OrientationUtil::FixOrientationBasedOnAssignedNormal(const KxShellExt &shl)
{
    // Only the flip list starts afresh here; normal pairs and visited polygons from earlier calls
    // stay.
    polygonNeedFlip.CleanUp();
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        const KxVec3 stored = shl.GetNormal(p);
        KxVec3 computed;
        // A zero stored normal says nothing about the side, so it is passed over. A dot product of
        // exactly 0, with the two at right angles, does not list the polygon either.
        if (!IsZeroVector(stored) && ComputedNormal(computed, shl, p) && Dot(stored, computed) < 0.0) {
            polygonNeedFlip.AppendItem(p);
        }
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::RecalculateNormalFromCurrentOrientation(const KxShell &shl, KxShell::PolygonHandle plHd)
{
    KxVec3 computed;
    if (!ComputedNormal(computed, shl, plHd)) {
        return KXERR;
    }
    // A normal that already matches within the tolerance is not listed, so the pairs hold real
    // changes only.
    if (!IsEqual(computed, shl.GetNormal(plHd))) {
        polygonNormalPair.AppendItem(PolygonNormalPair{plHd, computed});
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::RecalculateNormalFromCurrentOrientation(const KxShell &shl)
{
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        // The result is dropped on purpose of the loop: a polygon without a normal must not keep
        // the others from being handled, and the whole call still gives KXOK.
        RecalculateNormalFromCurrentOrientation(shl, p);
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::RecalculateNormalFromCurrentOrientation(const KxShell &shl, long n, const KxShell::PolygonHandle plHd[])
{
    for (long i = 0; i < n; ++i) {
        RecalculateNormalFromCurrentOrientation(shl, plHd[i]);
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::RecalculateNormalRespectingCurrentNormal(const KxShell &shl, KxShell::PolygonHandle plHd)
{
    KxVec3 computed;
    if (!ComputedNormal(computed, shl, plHd)) {
        return KXOK;
    }
    const KxVec3 stored = shl.GetNormal(plHd);
    // With stored (0,0,1) and computed (0,0,-1) the loop is listed for reversal and computed
    // becomes (0,0,1), which equals the stored normal, so no pair is added. A zero stored normal
    // gives a product of 0, and the computed normal is then taken as it is.
    if (Dot(stored, computed) < 0.0) {
        computed = -computed;
        polygonNeedFlip.AppendItem(plHd);
    }
    if (!IsEqual(computed, stored)) {
        polygonNormalPair.AppendItem(PolygonNormalPair{plHd, computed});
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::RecalculateNormalRespectingCurrentNormal(const KxShell &shl, long n, const KxShell::PolygonHandle plHd[])
{
    for (long i = 0; i < n; ++i) {
        RecalculateNormalRespectingCurrentNormal(shl, plHd[i]);
    }
    return KXOK;
}

void KxShellExt_OrientationUtil::InvertPolygonAll(KxShellExt &shl)
{
    KxArray<KxShell::VertexHandle, 16> loop;
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        int n;
        const KxShell::VertexHandle *v;
        shl.GetVertexListOfPolygon(n, v, p);
        // The reversed loop is built in a separate array before the polygon is changed; for n = 4
        // the order 0, 1, 2, 3 becomes 3, 2, 1, 0. The normal is also read before SetPolygonVertex
        // and stored negated after it, so both turn together.
        loop.Alloc(n, KXFALSE);
        for (int i = 0; i < n; ++i) {
            loop[i] = v[n - 1 - i];
        }
        const KxVec3 nom = shl.GetNormal(p);
        shl.SetPolygonVertex(p, n, loop.GetArray());
        shl.SetPolygonNormal(p, -nom);
    }
}

// Floods from the seed over edges shared by two polygons: a neighbour running along the
// shared edge in the same direction as its (possibly flipped) parent is listed for flipping.
// The entry added last is taken next; each polygon's flip is decided once.
KXRESULT KxShellExt_OrientationUtil::FixOrientationFromReliablePolygon(long &nVisited, const KxShellExt &shl, KxShell::PolygonHandle seed, KXBOOL seedNeedFlip)
{
    // Counts the polygons of this flood alone, while visitedPolygon spans all floods since
    // CleanUp. A seed reached earlier therefore gives KXERR with a count of 0 and adds nothing to
    // the lists.
    nVisited = 0;
    visitedPolygon.SetShell(shl);
    if (visitedPolygon.IsIncluded(seed) == KXTRUE) {
        return KXERR;
    }
    visitedPolygon.Add(seed);
    struct Entry {
        KxShell::PolygonHandle plHd;
        KXBOOL flip;
    };
    KxArray<Entry, 16> work;
    work.AppendItem(Entry{seed, seedNeedFlip});
    if (seedNeedFlip == KXTRUE) {
        polygonNeedFlip.AppendItem(seed);
    }
    while (0 < work.GetN()) {
        // Taken as a copy because the loop below appends to work, which can move its storage.
        const Entry entry = work[0];
        ++nVisited;
        int n;
        const KxShell::VertexHandle *v;
        if (shl.GetVertexListOfPolygon(n, v, entry.plHd) == KXOK) {
            for (int e = 0; e < n; ++e) {
                const KxShell::PolygonHandle q = shl.GetNeighborPolygon(entry.plHd, (long)e);
                if (q.IsNull() || visitedPolygon.IsIncluded(q) == KXTRUE) {
                    continue;
                }
                // Marked when queued, not when taken; otherwise a polygon reachable over two edges
                // could enter the queue twice, perhaps with different flips.
                visitedPolygon.Add(q);
                Entry next{q, KXFALSE};
                // Edge index e runs from v[e] to the next vertex and wraps at the end, the same
                // numbering GetNeighborPolygon uses.
                const KxShell::VertexHandle a = v[e], b = v[(e + 1) % n];
                int m;
                const KxShell::VertexHandle *w;
                shl.GetVertexListOfPolygon(m, w, q);
                for (int j = 1; j <= m; ++j) {
                    const KxShell::VertexHandle c = w[j - 1], d = w[j % m];
                    // Two loops that agree run along their shared edge in opposite directions. If
                    // both run from 1 to 2, exactly one of them must be reversed, so the neighbour
                    // takes the opposite of the parent's flip; if the neighbour runs from 2 to 1,
                    // it takes the same flip.
                    if (a == c && b == d) {
                        next.flip = (entry.flip == KXTRUE ? KXFALSE : KXTRUE);
                        break;
                    }
                    if (a == d && b == c) {
                        next.flip = entry.flip;
                        break;
                    }
                }
                if (next.flip == KXTRUE) {
                    polygonNeedFlip.AppendItem(q);
                }
                work.AppendItem(next);
            }
        }
        work.DeleteBySwapping(0);
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::FixOrientationFromReliablePolygon(const KxShellExt &shl, KxShell::PolygonHandle seed, KXBOOL seedNeedFlip)
{
    long nVisited;
    return FixOrientationFromReliablePolygon(nVisited, shl, seed, seedNeedFlip);
}

// Decides each connected part of a closed mesh by its first polygon, in polygon order, whose
// normal ray gives a clear answer: a ray from the centre along the computed normal that hits
// nothing leaves the solid; otherwise the midpoint between the centre and the first crossing
// lies inside when the normal points into the solid. A polygon whose ray fails, hits within
// the tolerance or gives a midpoint on the boundary leaves its part to a later polygon.
// KXERR, with nothing listed, when the lattice cannot be built over a mesh with polygons.
KXRESULT KxShellExt_OrientationUtil::FixOrientationOfClosedSolid(const KxShellExt &shl)
{
    visitedPolygon.SetShell(shl);
    const long long nPlg = shl.GetNumPolygon();
    if (nPlg == 0) {
        return KXOK;
    }
    KxShellLattice ltc(256);
    // The lattice is sized from the polygon count with 1000 added, so a small mesh still gets a
    // usable request.
    if (ltc.SetDomain(shl, nPlg + 1000) != KXOK) {
        return KXERR;
    }
    ltc.MakeSubLattice(nPlg + 1000);  // KXERR only tells that the mesh does not crowd anywhere
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        KxVec3 nom;
        // A visited polygon lies in a part that a flood has already settled, so its ray would be
        // wasted work.
        if (visitedPolygon.IsIncluded(p) == KXTRUE || !ComputedNormal(nom, shl, p)) {
            continue;
        }
        KxVec3 cen;
        shl.GetCenterOfPolygon(cen, p);
        KxShell::PolygonHandle hitPl;
        KxVec3 hit;
        if (ltc.FindFirstIntersection(hitPl, hit, cen, nom, p) != KXOK) {
            continue;
        }
        if (hitPl.IsNull()) {
            FixOrientationFromReliablePolygon(shl, p, KXFALSE);
        } else if (KxTolerance * KxTolerance <= (hit - cen).GetSquareLength()) {
            // With the centre at (0,0,0) and the crossing at (0,0,4), the point (0,0,2) is tested.
            // Nothing is crossed between the two, so its side is the side the normal points to:
            // inside means the seed must be flipped, outside means it stays.
            const KXSIDE side = ltc.CheckInsideSolid((cen + hit) / 2.0, KXFALSE);
            if (side == KXINSIDE || side == KXOUTSIDE) {
                FixOrientationFromReliablePolygon(shl, p, side == KXINSIDE ? KXTRUE : KXFALSE);
            }
        }
    }
    return KXOK;
}

KXRESULT KxShellExt_OrientationUtil::ExpandNormal(const KxShellExt &shl)
{
    polygonNormalPair.CleanUp();
    // Holds the normals known so far, both stored and newly derived, so that the mesh can stay
    // unchanged while results spread from polygon to polygon.
    KxHandleToAttribTable<KxVec3, KxShell, KxShell::PolygonHandle> normal(16);
    normal.SetStorage(&shl);
    KxArray<KxShell::PolygonHandle> work;
    // A neighbour that shares two edges with p is visited twice and so weighs double in the sum
    // below.
    const auto forEachNeighbor = [&shl](KxShell::PolygonHandle p, auto visit) {
        const int n = shl.GetPolygonNumVertex(p);
        for (int e = 0; e < n; ++e) {
            const KxShell::PolygonHandle q = shl.GetNeighborPolygon(p, (long)e);
            if (!q.IsNull()) {
                visit(q);
            }
        }
    };
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        if (!IsZeroVector(shl.GetNormal(p))) {
            normal.SetAttrib(p, shl.GetNormal(p));
            continue;
        }
        bool nextToNormal = false;
        forEachNeighbor(p, [&](KxShell::PolygonHandle q) { nextToNormal = nextToNormal || !IsZeroVector(shl.GetNormal(q)); });
        // The first front is made of zero-normal polygons that touch a stored normal; those
        // farther away are queued once a neighbour has received one.
        if (nextToNormal) {
            work.AppendItem(p);
        }
    }
    // The index is checked against a growing list. The loop still ends, because new entries are
    // added only when a polygon gains its normal, which happens once per polygon.
    for (long i = 0; i < (long)work.GetN(); ++i) {
        const KxShell::PolygonHandle p = work[i];
        // A polygon can be queued by several neighbours; the first successful turn decides its
        // normal.
        if (normal[p] != nullptr) {
            continue;
        }
        KxVec3 sum(0.0, 0.0, 0.0);
        forEachNeighbor(p, [&](KxShell::PolygonHandle q) {
            if (const KxVec3 *nq = normal[q]) {
                sum += *nq;
            }
        });
        // Neighbours (1,0,0) and (0,1,0) sum to (1,1,0) and give about (0.707,0.707,0). Opposite
        // normals cancel and leave the polygon without one for now; it is queued again if another
        // neighbour gains a normal later.
        if (KxTolerance * KxTolerance < sum.GetSquareLength()) {
            const KxVec3 unit = sum / sum.GetLength();
            polygonNormalPair.AppendItem(PolygonNormalPair{p, unit});
            normal.SetAttrib(p, unit);
            forEachNeighbor(p, [&](KxShell::PolygonHandle q) {
                if (normal[q] == nullptr && IsZeroVector(shl.GetNormal(q))) {
                    work.AppendItem(q);
                }
            });
        }
    }
    return KXOK;
}
