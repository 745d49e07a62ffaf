#include "base/kxplane.h"
#include "base/kxprintf.h"
#include "base/kxvisited.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshelllatticelinefilter.h"

namespace {

// Some vertex lies ahead of p1 towards p2, less the tolerance: otherwise the polygon lies
// wholly behind p1.
bool SomeVertexForward(long nPlVt, const KxVec3 plVtPos[], const KxVec3 &p1, const KxVec3 &p2)
{
    const KxVec3 d = p2 - p1;
    for (long i = 0; i < nPlVt; ++i) {
        if ((plVtPos[i] - p1) * d > -KxTolerance) {
            return true;
        }
    }
    return false;
}

// The segment p1-p2 against boxes grown by a margin: whether it meets such a box, clipped
// axis by axis. The reciprocals of the segment's extent along the axes are taken once for
// all the boxes. Along an axis of no extent the segment meets the box where its coordinate
// lies in the box's span; along one whose extent is so small that its reciprocal overflows,
// the quotients are infinite or not numbers, and the axis then limits the segment no more
// than one of no extent would.
class SegmentNearBoxes {
public:
    SegmentNearBoxes(const KxVec3 &p1, const KxVec3 &p2, double margin) : p1(p1), margin(margin)
    {
        for (int i = 0; i < 3; ++i) {
            const double d = p2[i] - p1[i];
            flat[i] = (d == 0.0);
            inv[i] = (flat[i] ? 0.0 : 1.0 / d);
        }
    }
    // The segment comes within the margin of the box mn-mx.
    bool Meets(const KxVec3 &mn, const KxVec3 &mx) const
    {
        double t0 = 0.0, t1 = 1.0;
        for (int i = 0; i < 3; ++i) {
            const double lo = mn[i] - margin, hi = mx[i] + margin;
            if (flat[i]) {
                if (p1[i] < lo || hi < p1[i]) {
                    return false;
                }
                continue;
            }
            const double a = (lo - p1[i]) * inv[i], b = (hi - p1[i]) * inv[i];
            const double enter = (a < b ? a : b), leave = (a < b ? b : a);
            t0 = (t0 < enter ? enter : t0);
            t1 = (leave < t1 ? leave : t1);
        }
        return t0 <= t1;
    }

private:
    KxVec3 p1;
    double margin;
    double inv[3];  // 1 / (p2 - p1) along each axis, 0 along an axis of no extent
    bool flat[3];   // the segment has no extent along the axis
};

}  // namespace

// Counts the polygons of the whole box of cells between the two cells that the segment
// from the point to the target cell's centre crosses; an odd count flips the target's
// side. Any crossing that cannot be counted reliably gives KXUNKNOWNSIDE. The polygons are
// taken in the order of MakeListOfPolygonsThatGoThroughTheBlockRegion, each once; triangles
// clear of the segment are turned away before the visited set.
KXSIDE KxShellLattice::ShootFiniteRay(const KxVec3 &from, int x0, int y0, int z0, int x1, int y1, int z1, KXSIDE sideOfTarget) const
{
    long long lo[3], hi[3];
    ClampedCellBox(lo, hi, x0, y0, z0, x1, y1, z1);
    KxVec3 mn, mx;
    GetBlockRange(mn, mx, x1, y1, z1);
    const KxVec3 to = (mn + mx) / 2.0;
    if (keepRayTrace == KXTRUE) {
        traceRayFrom = from;
        traceRayTo = to;
    }
    if (shell == nullptr) {
        return sideOfTarget;
    }
    int nCross = 0;
    const KxShellLatticeLineSlabs slabs(from, to - from);
    PolygonReader plg(*this);
    KxVisited visited;
    // Counts the polygon read into plg; false when its crossing cannot be counted.
    const auto count = [&]() {
        if ((plg.wellShaped && slabs.KeepsClearOf(plg.nVtx, plg.vtx)) || visited.Add(plg.key) != KXOK) {
            return true;  // the full test would find no hit, or the polygon was counted
        }
        KXBOOL hit = KXFALSE;
        KxVec3 itsc;
        if (plg.nVtx < 1 || (SomeVertexForward(plg.nVtx, plg.vtx, from, to) &&
                             CrossingOfPolygon(hit, itsc, plg.nVtx, plg.vtx, plg.Plane(), plg.InsideNormal(), plg.wellShaped, from, to, KXFALSE) != KXOK)) {
            return false;
        }
        if (hit == KXTRUE) {
            ++nCross;
            if (keepRayTrace == KXTRUE) {
                traceItscPos.AppendItem(itsc);
                traceItscPlg.AppendItem(plg.Handle());
            }
        }
        return true;
    };
    // With the cell index of a whole build, the copies are read without the cells, in the
    // same order, their balls four at a time, and a well-shaped triangle is turned away unread where the full test would
    // find no hit (as for KeepsClearOf; the visited set only keeps a polygon from being
    // counted twice): when its ball keeps clear of the line, and in a cell whose box the
    // segment keeps farther than twice the slab margin from. A triangle that comes within
    // the margin of the segment holds a point within it, filed in a cell whose box holds
    // that point, which the segment comes that near; so it is tested there.
    const bool indexed = (0 < cellCopyBegin.GetN());
    const double segLength = (to - from).GetLength();
    const bool byBall = (KxTolerance < segLength);
    const KxVec3 unit = (byBall ? (to - from) / segLength : KxVec3());
    const KxShellLatticeBallQuadFilter balls(from, unit);  // asked only by ball
    const SegmentNearBoxes nearBoxes(from, to, 8.0 * KxTolerance);
    for (long long x = lo[0]; x <= hi[0]; ++x) {
        for (long long y = lo[1]; y <= hi[1]; ++y) {
            for (long long z = lo[2]; z <= hi[2]; ++z) {
                const long long at = (indexed ? LinearIndex(x, y, z) : -1);
                bool cellNear = true;
                if (0 <= at && cellCopyBegin[at] < cellCopyBegin[at + 1]) {
                    KxVec3 cellMin, cellMax;
                    GetBlockRange(cellMin, cellMax, x, y, z);
                    cellNear = nearBoxes.Meets(cellMin, cellMax);
                }
                const int last = (0 <= at ? cellCopyBegin[at + 1] : 0);
                for (int k = (0 <= at ? cellCopyBegin[at] : 0); k < last; k = (k | 3) + 1) {
                    const BallQuad &q = cellBallQuad[k >> 2];
                    const int clear = (!cellNear ? 15 : (byBall ? balls.KeepClear(KxShellLatticeBallQuadLanes(q.x, q.y, q.z, q.radius)) : 0));
                    for (int read = ~(clear & KxShellLatticeQuadWellShaped(q.radius)) & KxShellLatticeQuadLanes(k, last); read != 0; read &= read - 1) {
                        const int e = (k & ~3) + __builtin_ctz((unsigned int)read);
                        plg.ReadCopy(cellCopySlot[e], cellPlgRun.GetArray() + e);
                        if (!count()) {
                            return KXUNKNOWNSIDE;
                        }
                    }
                }
                const KxShellLatticeElem *cell = (indexed ? nullptr : GetBlock(x, y, z));
                for (long i = 0; cell != nullptr && i < (long)cell->plgList.GetN(); ++i) {
                    if (!plg.Read(*cell, i)) {
                        if (visited.Add(shell->GetSearchKey(cell->plgList[i])) != KXOK) {
                            continue;
                        }
                        KxErrOut("KxShellLattice::ShootFiniteRay()\n");
                        KxErrOut("  Cannot get polygon vertices\n");
                        return KXUNKNOWNSIDE;
                    }
                    if (!count()) {
                        return KXUNKNOWNSIDE;
                    }
                }
            }
        }
    }
    if (nCross % 2 != 0) {
        return KXINSIDE == sideOfTarget ? KXOUTSIDE : KXINSIDE;
    }
    return sideOfTarget;
}

// hit tells whether the segment p1-p2 pierces the polygon. KXERR when that cannot be said
// reliably: the crossing lies on the polygon's outline, the in-polygon test cannot decide,
// or a polygon that spans no plane has an edge or a corner near the segment's line. A polygon wholly behind p1 is no hit.
KXRESULT KxShellLattice::CalculatePolygonRayIntersection(KXBOOL &hit, KxVec3 &itsc, long nPlVt, const KxVec3 plVtPos[], const KxVec3 &p1, const KxVec3 &p2,
                                                         KXBOOL watch) const
{
    hit = KXFALSE;
    if (nPlVt < 1 || plVtPos == nullptr) {
        return KXERR;
    }
    const int nForward = (SomeVertexForward(nPlVt, plVtPos, p1, p2) ? 1 : 0);
    if (watch == KXTRUE) {
        KxStreamOut(KXSTDOUT, "nForward=%d\n", nForward);
    }
    if (nForward == 0) {
        return KXOK;
    }
    KxPlane pln;
    const bool fitted = (pln.MakeBestFitPlane(nPlVt, plVtPos) == KXOK);
    return CrossingOfPolygon(hit, itsc, nPlVt, plVtPos, fitted ? &pln : nullptr, nullptr, false, p1, p2, watch);
}

// The part of CalculatePolygonRayIntersection after a vertex was found ahead of p1: the
// crossing with the fitted plane pln, or for a polygon without one (null) the check that
// no edge comes near the segment. insideNom is the in-polygon test's normal when known, else
// null. hit is KXFALSE on entry. For a well-shaped triangle (wellShaped), a crossing well
// inside or well outside it is placed by its edges' lines alone
// (KxShellLatticePointSideOfTriangle), as the in-polygon test would place it.
KXRESULT KxShellLattice::CrossingOfPolygon(KXBOOL &hit, KxVec3 &itsc, long nPlVt, const KxVec3 plVtPos[], const KxPlane *pln, const KxVec3 *insideNom,
                                           bool wellShaped, const KxVec3 &p1, const KxVec3 &p2, KXBOOL watch)
{
    if (pln != nullptr) {
        if (pln->GetPenetration(itsc, p1, p2) != KXOK) {
            return KXOK;
        }
        const KXSIDE byEdges = (wellShaped ? KxShellLatticePointSideOfTriangle(itsc, plVtPos) : KXUNKNOWNSIDE);
        const KXSIDE side = (byEdges != KXUNKNOWNSIDE ? byEdges : KxShellLatticeInsidePolygon(itsc, nPlVt, plVtPos, insideNom));
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "itsc %s side %d\n", itsc.Txt("%10.6lf %10.6lf %10.6lf"), (int)side);
        }
        if (KXBOUNDARY == side) {
            hit = KXTRUE;
            return KXERR;
        }
        if (KXUNKNOWNSIDE == side) {
            return KXERR;  // counting it as no hit could make the parity wrong
        }
        hit = (KXINSIDE == side) ? KXTRUE : KXFALSE;
        return KXOK;
    }
    const double tol2 = KxTolerance * KxTolerance;
    for (long i = 0; i < nPlVt; ++i) {
        const KxVec3 &a = plVtPos[(i + nPlVt - 1) % nPlVt], &b = plVtPos[i];
        bool bad =
            (a - p1).GetSquareLength() < tol2 || (a - p2).GetSquareLength() < tol2 || (b - p1).GetSquareLength() < tol2 || (b - p2).GetSquareLength() < tol2;
        KxVec3 q1, q2;
        if (!bad && KxGetNearestPointOfTwoLine(q1, q2, a, b, p1, p2) == KXOK) {
            bad = (q1 - q2).GetSquareLength() < tol2;
        }
        if (bad) {
            KxErrOut("KxShellLattice::CalculatePolygonRayIntersection()\n");
            KxErrOut("  The ray hits a bad polygon\n");
            return KXERR;
        }
    }
    return KXOK;
}
