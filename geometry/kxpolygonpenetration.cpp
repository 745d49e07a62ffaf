#include "geometry/kxpolygonpenetration.h"

#include "base/kxarray.h"
#include "base/kxmatrix3x3.h"
#include "base/kxplane.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpointset.h"
#include "geometry/kxtolerancecompare.h"

namespace {

bool InOrOnBorder(KXSIDE side)
{
    return side == KXINSIDE || side == KXBOUNDARY;
}

// Checks every edge of polygon q against polygon p lying in plane e. An edge that pierces
// p's inside answers KXCROSSING at once; otherwise KXAPART, with the edges that touch p (an
// end or the crossing with e on p or its border) counted in contacts.
KXLINEPENETRATION KxGetPolygonPenetration_CheckObviousIntersection1to2(int &contacts, long np, const KxVec3 p[], const KxPlane &e, long nq, const KxVec3 q[])
{
    contacts = 0;
    for (long i = 0; i < nq; ++i) {
        const KxVec3 &a = q[i], &b = q[(i + 1) % nq];
        const bool aOn = e.CheckOnPlane(a) == KXTRUE, bOn = e.CheckOnPlane(b) == KXTRUE;
        if (!KxPointsCoincide(a, b) && aOn && bOn) {
            const KXSIDE sa = KxCheckInsidePolygon3(a, np, p), sb = KxCheckInsidePolygon3(b, np, p);
            if (InOrOnBorder(sa) || InOrOnBorder(sb)) {
                ++contacts;
            } else if (sa == KXUNKNOWNSIDE || sb == KXUNKNOWNSIDE) {
                KxErrOut("KxGetPolygonEdgeRelation\n  Seems bad polygon(1)\n");
            }
            continue;
        }
        if (aOn) {
            const KXSIDE sa = KxCheckInsidePolygon3(a, np, p);
            if (InOrOnBorder(sa)) {
                ++contacts;
                continue;
            }
            if (sa == KXUNKNOWNSIDE) {
                KxErrOut("KxGetPolygonEdgeRelation\n  Seems bad polygon(2)\n");
            }
        }
        if (bOn) {
            const KXSIDE sb = KxCheckInsidePolygon3(b, np, p);
            if (InOrOnBorder(sb)) {
                ++contacts;
                continue;
            }
            if (sb == KXUNKNOWNSIDE) {
                KxErrOut("KxGetPolygonEdgeRelation\n  Seems bad polygon(3)\n");
            }
        }
        if (KxPointsCoincide(a, b)) {
            continue;
        }
        KxVec3 x;
        if (e.GetPenetration(x, a, b) != KXOK) {
            continue;
        }
        const KXSIDE sx = KxCheckInsidePolygon3(x, np, p);
        if (sx == KXINSIDE) {
            return KXCROSSING;
        }
        if (sx == KXBOUNDARY) {
            ++contacts;
        } else if (sx == KXUNKNOWNSIDE) {
            KxErrOut("KxGetPolygonEdgeRelation\n  Seems bad polygon(4)\n");
        }
    }
    return KXAPART;
}

// Polygon p straddles plane f of polygon q. The points where p's border meets f, ordered
// along the meeting line, bound pieces of that line inside p; crossing is true when the
// middle of one of them is inside both polygons. KXERR when the points cannot be kept.
KXRESULT KxGetPolygonPenetration_ExhaustiveCheckIntersectionPolyg1To2(bool &crossing, long np, const KxVec3 p[], long nq, const KxVec3 q[], const KxPlane &f)
{
    crossing = false;
    KxArray<KxVec3, 16> cut;
    for (long i = 0; i < np; ++i) {
        const KxVec3 &v = p[i], &next = p[(i + 1) % np];
        KxVec3 x;
        if (f.CheckOnPlane(v) == KXTRUE) {
            x = v;
        } else if (f.CheckOnPlane(next) == KXTRUE || f.GetPenetration(x, v, next) != KXOK) {
            continue;
        }
        if (cut.AppendItem(x) != KXOK) {
            KxErrOut("KxGetPolygonPenetration()\n  Low memory\n");
            return KXERR;
        }
    }
    const long n = cut.GetN();
    if (n < 2) {
        return KXOK;
    }
    const KxVec3 first = cut[0];
    double farthest = 0.0;
    for (long i = 0; i < n; ++i) {
        const double d = (cut[i] - first).GetSquareLength();
        farthest = d > farthest ? d : farthest;
    }
    KxQuickSortPointSet3Template<int>(cut.GetArray(), nullptr, n, first, 0.0, farthest);
    for (long i = 0; i + 1 < n; ++i) {
        const KxVec3 mid = (cut[i] + cut[i + 1]) / 2.0;
        if (KxCheckInsidePolygon3(mid, np, p) == KXINSIDE && KxCheckInsidePolygon3(mid, nq, q) == KXINSIDE) {
            crossing = true;
            return KXOK;
        }
    }
    return KXOK;
}

// Which sides of plane e the corners of a polygon occupy; corners on e are not counted.
struct Sides {
    bool above = false, below = false;

    Sides(long n, const KxVec3 p[], const KxPlane &e)
    {
        for (long i = 0; i < n; ++i) {
            if (e.CheckOnPlane(p[i]) != KXTRUE) {
                if ((p[i] - e.GetOrigin()) * e.GetNormal() > 0.0) {
                    above = true;
                } else {
                    below = true;
                }
            }
        }
    }
    bool OneSide() const { return above != below; }
    bool BothSides() const { return above && below; }
};

// Some edge of polygon 1 and some edge of polygon 2 have closest points of their lines
// within both edges' slabs.
bool EdgesMeet(long n1, const KxVec3 p1[], long n2, const KxVec3 p2[])
{
    for (long i = 0; i < n1; ++i) {
        const KxVec3 &a1 = p1[i], &a2 = p1[(i + 1) % n1];
        for (long j = 0; j < n2; ++j) {
            const KxVec3 &b1 = p2[j], &b2 = p2[(j + 1) % n2];
            KxVec3 x, y;
            if (KxGetNearestPointOfTwoLine(x, y, a1, a2, b1, b2) == KXOK && KxCheckInBetween3(x, a1, a2) == KXTRUE && KxCheckInBetween3(y, b1, b2) == KXTRUE) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The obvious checks of each polygon's edges against the other come first; when neither
// pierces, the corners' sides of the other's plane tell touching from straddling, and
// straddling polygons are decided along the planes' meeting line. Polygons in each other's
// planes touch when two edges meet. pen is left as it was when memory runs out.
KXRESULT KxGetPolygonPenetration(KXLINEPENETRATION &pen, long n1, const KxVec3 p1[], long n2, const KxVec3 p2[])
{
    KxPlane e1, e2;
    const bool ok1 = e1.MakeBestFitPlane(n1, p1) == KXOK;
    const bool ok2 = e2.MakeBestFitPlane(n2, p2) == KXOK;
    int c1 = 0, c2 = 0;
    if (ok1 && KxGetPolygonPenetration_CheckObviousIntersection1to2(c1, n1, p1, e1, n2, p2) == KXCROSSING) {
        pen = KXCROSSING;
        return KXOK;
    }
    if (ok2 && KxGetPolygonPenetration_CheckObviousIntersection1to2(c2, n2, p2, e2, n1, p1) == KXCROSSING) {
        pen = KXCROSSING;
        return KXOK;
    }
    if (c1 == 0 && c2 == 0) {
        pen = KXAPART;
        return KXOK;
    }
    bool straddle1 = false, lastBoth = false;
    if (ok2) {
        const Sides s(n1, p1, e2);
        if (s.OneSide()) {
            pen = KXTOUCHING;
            return KXOK;
        }
        straddle1 = s.BothSides();
        lastBoth = straddle1;
    }
    if (ok1) {
        const Sides s(n2, p2, e1);
        if (s.OneSide()) {
            pen = KXTOUCHING;
            return KXOK;
        }
        lastBoth = s.BothSides();
    }
    if (lastBoth && straddle1) {
        bool crossing = false;
        if ((ok2 && KxGetPolygonPenetration_ExhaustiveCheckIntersectionPolyg1To2(crossing, n1, p1, n2, p2, e2) != KXOK) ||
            (ok1 && !crossing && KxGetPolygonPenetration_ExhaustiveCheckIntersectionPolyg1To2(crossing, n2, p2, n1, p1, e1) != KXOK)) {
            return KXERR;
        }
        pen = (crossing ? KXCROSSING : KXTOUCHING);
        return KXOK;
    }
    pen = (EdgesMeet(n1, p1, n2, p2) ? KXTOUCHING : KXAPART);
    return KXOK;
}

// Crossing edges or a corner or edge midpoint inside the other triangle answer KXCROSSING,
// equal corners KXOVERLAPPING, and shared corners or points on the border
// KXSHARINGENDPOINT.
KXLINEPENETRATION KxCheckTriangleIntersection(const KxVec2 t1[3], const KxVec2 t2[3])
{
    bool shared1[3] = {false, false, false}, shared2[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        const KxVec2 &a1 = t1[i], &a2 = t1[(i + 1) % 3];
        for (int j = 0; j < 3; ++j) {
            const KxVec2 &b1 = t2[j], &b2 = t2[(j + 1) % 3];
            if (KxPointsCoincide(a1, b1)) {
                shared1[i] = true;
                shared2[j] = true;
            }
            KxVec2 x;
            if (KxGetLineIntersection2(x, a1, a2, b1, b2) == KXOK && KxCheckInBetween2(x, a1, a2) == KXTRUE && KxCheckInBetween2(x, b1, b2) == KXTRUE &&
                !KxPointsCoincide(x, a1) && !KxPointsCoincide(x, a2) && !KxPointsCoincide(x, b1) && !KxPointsCoincide(x, b2)) {
                return KXCROSSING;
            }
        }
    }
    bool allShared = true, anyShared = false;
    for (int k = 0; k < 3; ++k) {
        allShared = allShared && shared1[k] && shared2[k];
        anyShared = anyShared || shared1[k] || shared2[k];
    }
    if (allShared) {
        return KXOVERLAPPING;
    }
    int boundary = 0;
    const KxVec2 *tri[2] = {t1, t2};
    for (int which = 0; which < 2; ++which) {
        const KxVec2 *mine = tri[which], *other = tri[1 - which];
        for (int j = 0; j < 3; ++j) {
            const KxVec2 probes[2] = {mine[j], (mine[j] + mine[(j + 1) % 3]) / 2.0};
            for (const KxVec2 &probe : probes) {
                const KXSIDE side = KxCheckInsideTriangle2(probe, other);
                if (side == KXINSIDE) {
                    return KXCROSSING;
                }
                boundary += side == KXBOUNDARY ? 1 : 0;
            }
        }
    }
    return boundary > 0 || anyShared ? KXSHARINGENDPOINT : KXAPART;
}

KXLINEPENETRATION KxCheckTriangleIntersection(const KxVec3 t1[3], const KxVec3 t2[3], const KxVec3 &nom)
{
    KxMatrix3x3 r;
    r.MakeToXY(nom);
    const double *m = r.GetArray();
    KxVec2 q1[3], q2[3];
    for (int k = 0; k < 3; ++k) {
        q1[k].Set(m[0] * t1[k].x + m[1] * t1[k].y + m[2] * t1[k].z, m[3] * t1[k].x + m[4] * t1[k].y + m[5] * t1[k].z);
        q2[k].Set(m[0] * t2[k].x + m[1] * t2[k].y + m[2] * t2[k].z, m[3] * t2[k].x + m[4] * t2[k].y + m[5] * t2[k].z);
    }
    return KxCheckTriangleIntersection(q1, q2);
}
