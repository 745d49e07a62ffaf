#include "base/kxplane.h"
#include "base/kxprintf.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshelllatticelinefilter.h"

// Counts the polygons of the whole box of cells between the two cells that the segment
// from the point to the target cell's centre crosses; an odd count flips the target's
// side. Any crossing that cannot be counted reliably gives KXUNKNOWNSIDE.
KXSIDE KxShellLattice::ShootFiniteRay(const KxVec3 &from, int x0, int y0, int z0, int x1, int y1, int z1, KXSIDE sideOfTarget) const
{
    KxArray<PolygonHandle, 16> plHdList;
    if (MakeListOfPolygonsThatGoThroughTheBlockRegion(plHdList, x0, y0, z0, x1, y1, z1) != KXOK) {
        return KXUNKNOWNSIDE;
    }
    KxVec3 mn, mx;
    GetBlockRange(mn, mx, x1, y1, z1);
    const KxVec3 to = (mn + mx) / 2.0;
    if (keepRayTrace == KXTRUE) {
        traceRayFrom = from;
        traceRayTo = to;
    }
    int nCross = 0;
    KxArray<KxVec3, 4> pos;
    const KxShellLatticeLineSlabs slabs(from, to - from);
    for (const PolygonHandle plHd : plHdList) {
        if (shell->GetVertexListOfPolygon(pos, plHd) != KXOK) {
            KxErrOut("KxShellLattice::ShootFiniteRay()\n");
            KxErrOut("  Cannot get polygon vertices\n");
            return KXUNKNOWNSIDE;
        }
        if (KxIsWellShapedTriangle(pos) && slabs.KeepsClearOf(pos)) {
            continue;  // the full test would find no hit
        }
        KXBOOL hit;
        KxVec3 itsc;
        if (CalculatePolygonRayIntersection(hit, itsc, pos.GetN(), pos.GetArray(), from, to, KXFALSE) != KXOK) {
            return KXUNKNOWNSIDE;
        }
        if (hit == KXTRUE) {
            ++nCross;
            if (keepRayTrace == KXTRUE) {
                traceItscPos.AppendItem(itsc);
                traceItscPlg.AppendItem(plHd);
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
    const KxVec3 d = p2 - p1;
    int nForward = 0;
    for (long i = 0; i < nPlVt && nForward == 0; ++i) {
        nForward = ((plVtPos[i] - p1) * d > -KxTolerance) ? 1 : 0;
    }
    if (watch == KXTRUE) {
        KxStreamOut(KXSTDOUT, "nForward=%d\n", nForward);
    }
    if (nForward == 0) {
        return KXOK;
    }
    KxPlane pln;
    if (pln.MakeBestFitPlane(nPlVt, plVtPos) == KXOK) {
        if (pln.GetPenetration(itsc, p1, p2) != KXOK) {
            return KXOK;
        }
        const KXSIDE side = KxCheckInsidePolygon3(itsc, nPlVt, plVtPos);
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
