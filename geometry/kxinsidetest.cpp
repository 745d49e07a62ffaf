#include "geometry/kxinsidetest.h"

#include <math.h>

#include <algorithm>

#include "base/kxboundingboxmaker.h"
#include "base/kxleastsquare.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxtolerancecompare.h"

namespace {

template <class T, int dim>
KXBOOL BoxCollision(const T &min1, const T &max1, const T &min2, const T &max2)
{
    for (int k = 0; k < dim; ++k) {
        if (min2[k] - KxTolerance > max1[k] || min1[k] - KxTolerance > max2[k]) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// All points lie on or beyond one face of the box; no tolerance.
template <class T, int dim>
KXBOOL OutsideBox(const T box[2], long n, const T p[])
{
    if (n < 1) {
        return KXTRUE;
    }
    for (int k = 0; k < dim; ++k) {
        bool allBelow = true, allAbove = true;
        for (long i = 0; i < n && (allBelow || allAbove); ++i) {
            allBelow = allBelow && p[i][k] <= box[0][k];
            allAbove = allAbove && p[i][k] >= box[1][k];
        }
        if (allBelow || allAbove) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

template <class T>
void InflateBox(T &newMin, T &newMax, const T &mn, const T &mx, double factor)
{
    const T c = (mn + mx) / 2.0;
    newMin = c + (mn - c) * factor;
    newMax = c + (mx - c) * factor;
}

bool InBetween(const KxVec2 &p, const KxVec2 &a, const KxVec2 &b)
{
    return KxCheckInBetween2(p, a, b) == KXTRUE;
}

bool InBetween(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b)
{
    return KxCheckInBetween3(p, a, b) == KXTRUE;
}

double PointLineDistance(const KxVec2 &a, const KxVec2 &b, const KxVec2 &p)
{
    return KxGetPointLineDistance2(a, b, p);
}

double PointLineDistance(const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    return KxGetPointLineDistance3(a, b, p);
}

// The three corner cross products have pairwise non-negative products.
bool SameTurn(double z1, double z2, double z3)
{
    return z1 * z2 >= 0.0 && z2 * z3 >= 0.0 && z1 * z3 >= 0.0;
}

bool SameTurn(const KxVec3 &c1, const KxVec3 &c2, const KxVec3 &c3)
{
    return c1 * c2 >= 0.0 && c2 * c3 >= 0.0 && c1 * c3 >= 0.0;
}

template <class T>
KXSIDE InsideTriangle(const T &p, const T t[3])
{
    for (int k = 0; k < 3; ++k) {
        if (KxPointsCoincide(p, t[k])) {
            return KXBOUNDARY;
        }
    }
    // An edge shorter than tol has no line to measure from (its distance would be 0 for every
    // point); its ends were tested as corners above.
    for (int k = 0; k < 3; ++k) {
        const T &a = t[k], &b = t[(k + 1) % 3];
        if (!KxPointsCoincide(a, b) && InBetween(p, a, b) && PointLineDistance(a, b, p) <= KxTolerance) {
            return KXBOUNDARY;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (KxPointsCoincide(t[k], t[(k + 1) % 3])) {
            return KXOUTSIDE;
        }
    }
    const T a = t[0] - p, b = t[1] - p, c = t[2] - p;
    return SameTurn(a ^ b, b ^ c, c ^ a) ? KXINSIDE : KXOUTSIDE;
}

// The at most four longest edges of a polygon, longest first; among equal lengths the edge
// met first stays ahead. Edges are visited from the closing edge (named n - 1) on.
struct LongEdges {
    long index[4];
    double length[4];
    int count = 0;

    void Offer(long edge, double len)
    {
        int at = 0;
        while (at < count && !(len > length[at])) {
            ++at;
        }
        if (at >= 4) {
            return;
        }
        const int last = count < 4 ? count : 3;
        for (int k = last; k > at; --k) {
            index[k] = index[k - 1];
            length[k] = length[k - 1];
        }
        index[at] = edge;
        length[at] = len;
        count = count < 4 ? count + 1 : 4;
    }
};

enum TrialOutcome { TRIAL_INSIDE, TRIAL_OUTSIDE, TRIAL_BOUNDARY, TRIAL_ABANDONED };

// One ray from p along d against every edge; the crossings decide by parity unless the ray
// passes too near a corner, runs along an edge or crosses an edge shorter than a hundredth
// of the average edge length.
TrialOutcome CastRay(const KxVec2 &p, const KxVec2 &d, long n, const KxVec2 q[], double average)
{
    long crossings = 0;
    for (long k = 0; k < n; ++k) {
        const KxVec2 &A = q[k], &B = q[(k + 1) % n];
        if (KxPointsCoincide(p, A) || KxPointsCoincide(p, B)) {
            return TRIAL_BOUNDARY;
        }
        if ((A - p) * d < 0.0 && (B - p) * d < 0.0) {
            continue;
        }
        const double edgeLen2 = (B - A).GetSquareLength();
        if (edgeLen2 < KxSquaredTolerance()) {
            continue;
        }
        KxVec2 X;
        if (KxGetLineIntersection2(X, p, p + d, A, B) != KXOK) {
            if (KxCheckLineOverlap2(p, d, A, B - A) == KXTRUE) {
                return TRIAL_ABANDONED;
            }
            continue;
        }
        if ((X - p).GetSquareLength() < KxSquaredTolerance() && InBetween(X, A, B)) {
            return TRIAL_BOUNDARY;
        }
        if (!((X - p) * d > 0.0)) {
            continue;
        }
        if ((X - A).GetSquareLength() < edgeLen2 / 10000.0 || (X - B).GetSquareLength() < edgeLen2 / 10000.0) {
            return TRIAL_ABANDONED;
        }
        if (InBetween(X, A, B)) {
            if (edgeLen2 < (average / 100.0) * (average / 100.0)) {
                return TRIAL_ABANDONED;
            }
            ++crossings;
        }
    }
    return (crossings % 2) == 1 ? TRIAL_INSIDE : TRIAL_OUTSIDE;
}

// The plane coordinates of a point turned by the rotation that carries the unit normal of a
// polygon onto the z axis.
struct ToPolygonPlane {
    double ch, sh, cp, sp;

    explicit ToPolygonPlane(const KxVec3 &nom)
    {
        const double h = atan2(-nom.x, nom.z);
        const double y = nom.y < -1.0 ? -1.0 : (nom.y > 1.0 ? 1.0 : nom.y);
        const double pitch = asin(y);
        ch = cos(h);
        sh = sin(h);
        cp = cos(pitch);
        sp = sin(pitch);
    }
    KxVec2 operator()(const KxVec3 &v) const { return KxVec2(v.x * ch + v.z * sh, v.x * sp * sh + v.y * cp - v.z * sp * ch); }
};

// Steps common to both space polygon tests: corners, the box's sphere, then the plane test
// on the projection along the unit normal nom. nom is needed only after the first two
// steps, so it is produced on demand; a failing normal answers KXUNKNOWNSIDE.
template <class NormalMaker>
KXSIDE InsidePolygon3(const KxVec3 &p, long n, const KxVec3 q[], NormalMaker makeNormal)
{
    if (n < 1) {
        return KXUNKNOWNSIDE;
    }
    KxBoundingBoxMaker<KxVec3> box;
    box.Begin();
    for (long i = 0; i < n; ++i) {
        box.Add(q[i]);
        if (KxPointsCoincide(p, q[i])) {
            return KXBOUNDARY;
        }
    }
    if (p.IsInsideDiameter(box.Min(), box.Max()) != KXTRUE) {
        return KXOUTSIDE;
    }
    KxVec3 nom;
    if (makeNormal(nom) != KXOK) {
        return KXUNKNOWNSIDE;
    }
    const ToPolygonPlane toPlane(nom);
    KxArray<KxVec2, 16> plane;
    if (plane.Alloc(n, KXFALSE) != KXOK) {
        return KXUNKNOWNSIDE;
    }
    for (long i = 0; i < n; ++i) {
        plane[i] = toPlane(q[i]);
    }
    return KxCheckInsidePolygon2(toPlane(p), n, plane.GetArray());
}

}  // namespace

KXBOOL KxCheckBoundingBoxCollision2(const KxVec2 &min1, const KxVec2 &max1, const KxVec2 &min2, const KxVec2 &max2)
{
    return BoxCollision<KxVec2, 2>(min1, max1, min2, max2);
}

KXBOOL KxCheckBoundingBoxCollision3(const KxVec3 &min1, const KxVec3 &max1, const KxVec3 &min2, const KxVec3 &max2)
{
    return BoxCollision<KxVec3, 3>(min1, max1, min2, max2);
}

KXBOOL KxCheckOutsideBoundingBox(const KxVec2 box[2], long n, const KxVec2 p[])
{
    return OutsideBox<KxVec2, 2>(box, n, p);
}

KXBOOL KxCheckOutsideBoundingBox(const KxVec2 box[2], const KxConstArrayMask<KxVec2> &p)
{
    return OutsideBox<KxVec2, 2>(box, p.GetN(), p.GetArray());
}

KXBOOL KxCheckOutsideBoundingBox(const KxVec3 box[2], long n, const KxVec3 p[])
{
    return OutsideBox<KxVec3, 3>(box, n, p);
}

KXBOOL KxCheckOutsideBoundingBox(const KxVec3 box[2], const KxConstArrayMask<KxVec3> &p)
{
    return OutsideBox<KxVec3, 3>(box, p.GetN(), p.GetArray());
}

KXRESULT KxInflateBoundingBox(KxVec2 &newMin, KxVec2 &newMax, const KxVec2 &mn, const KxVec2 &mx, double factor)
{
    InflateBox(newMin, newMax, mn, mx, factor);
    return KXOK;
}

KXRESULT KxInflateBoundingBox(KxVec3 &newMin, KxVec3 &newMax, const KxVec3 &mn, const KxVec3 &mx, double factor)
{
    InflateBox(newMin, newMax, mn, mx, factor);
    return KXOK;
}

KXBOOL KxCheckPointIsOnLineSegment3(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b)
{
    if (KxPointsCoincide(p, a) || KxPointsCoincide(p, b)) {
        return KXTRUE;
    }
    if (!InBetween(p, a, b)) {
        return KXFALSE;
    }
    KxVec3 foot;
    if (KxGetNearestPointOnLine3(foot, a, b, p) != KXOK) {
        return KXFALSE;
    }
    return KxPointsCoincide(foot, p) ? KXTRUE : KXFALSE;
}

KXBOOL KxPointEdgeDistanceIsWithinRangeOf(const KxVec3 &p, int n, const KxVec3 q[], double ratio)
{
    for (int k = 0; k < n; ++k) {
        const KxVec3 &A = q[k], &B = q[(k + 1) % n];
        KxVec3 foot;
        KxGetNearestPointOnLine3(foot, A, B, p);
        if ((foot - p).GetSquareLength() <= (B - A).GetSquareLength() * ratio * ratio) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXSIDE KxCheckInsideTriangle2(const KxVec2 &p, const KxVec2 tri[3])
{
    return InsideTriangle(p, tri);
}

KXSIDE KxCheckInsideTriangle3(const KxVec3 &p, const KxVec3 tri[3])
{
    return InsideTriangle(p, tri);
}

// A triangle without coinciding corners answers inside or boundary for every point that its
// corner turns put inside, so those turns come first: only a point they put outside is
// measured against the corners and edges.
bool KxIsOnTriangle3(const KxVec3 &p, const KxVec3 tri[3])
{
    const bool distinct = !KxPointsCoincide(tri[0], tri[1]) && !KxPointsCoincide(tri[1], tri[2]) && !KxPointsCoincide(tri[2], tri[0]);
    const KxVec3 a = tri[0] - p, b = tri[1] - p, c = tri[2] - p;
    if (distinct && SameTurn(a ^ b, b ^ c, c ^ a)) {
        return true;
    }
    const KXSIDE side = InsideTriangle(p, tri);
    return side == KXINSIDE || side == KXBOUNDARY;
}

// Rejects by the polygon's box, then casts up to 256 rays: first towards the midpoints of
// the four longest edges, then at angles that advance by 92 degrees after every abandoned
// ray. The first ray that decides gives the answer by the parity of its crossings.
KXSIDE KxCheckInsidePolygon2(const KxVec2 &p, long n, const KxVec2 q[])
{
    if (n < 1) {
        return KXUNKNOWNSIDE;
    }
    if (n == 3) {
        return KxCheckInsideTriangle2(p, q);
    }
    KxBoundingBoxMaker<KxVec2> box;
    box.Begin();
    for (long i = 0; i < n; ++i) {
        box.Add(q[i]);
        if (KxPointsCoincide(p, q[i])) {
            return KXBOUNDARY;
        }
    }
    const KxVec2 &mn = box.Min(), &mx = box.Max();
    if (p.x < mn.x - KxTolerance || p.x > mx.x + KxTolerance || p.y < mn.y - KxTolerance || p.y > mx.y + KxTolerance) {
        return KXOUTSIDE;
    }

    LongEdges longest;
    double total = 0.0;
    for (long m = 0; m < n; ++m) {
        const long k = (m + n - 1) % n;
        const double len = (q[(k + 1) % n] - q[k]).GetLength();
        total += len;
        longest.Offer(k, len);
    }
    const double average = total / (double)n;

    double angle = 0.0;
    for (int t = 0; t < 256; ++t) {
        KxVec2 d;
        if (t < longest.count) {
            const long k = longest.index[t];
            d = (q[k] + q[(k + 1) % n]) / 2.0 - p;
            if (d.GetSquareLength() < KxSquaredTolerance()) {
                continue;
            }
        } else {
            d.Set(cos(angle), sin(angle));
        }
        switch (CastRay(p, d, n, q, average)) {
        case TRIAL_INSIDE:
            return KXINSIDE;
        case TRIAL_OUTSIDE:
            return KXOUTSIDE;
        case TRIAL_BOUNDARY:
            return KXBOUNDARY;
        case TRIAL_ABANDONED:
            angle += 1.605702911834783;
            break;
        }
    }
    KxErrOut("KxCheckInsidePolyg2\nWarning (Probably shrunk polygon)\n");
    return KXUNKNOWNSIDE;
}

// A triangle's normal by its cross product, the least-squares normal of a longer polygon
// or, failing that, its average normal.
KXRESULT KxGetInsideTestNormal(KxVec3 &nom, long n, const KxVec3 q[])
{
    if (n == 3) {
        // The cross product's length is twice the area; over the longest edge it gives
        // the triangle's height, a length to hold against the tolerance at any scale.
        nom = (q[1] - q[0]) ^ (q[2] - q[0]);
        double longest2 = (q[1] - q[0]).GetSquareLength();
        longest2 = std::max(longest2, (q[2] - q[1]).GetSquareLength());
        longest2 = std::max(longest2, (q[0] - q[2]).GetSquareLength());
        const double area2 = nom.GetSquareLength();
        if (!(area2 > KxSquaredTolerance() * longest2)) {
            return KXERR;
        }
        nom /= sqrt(area2);
        return KXOK;
    }
    if (KxFindLeastSquareFittingPlaneNormal(nom, n, q) == KXOK) {
        return KXOK;
    }
    return KxGetAverageNormalVector(nom, n, q);
}

KXSIDE KxCheckInsidePolygon3(const KxVec3 &p, long n, const KxVec3 q[])
{
    return InsidePolygon3(p, n, q, [n, q](KxVec3 &nom) { return KxGetInsideTestNormal(nom, n, q); });
}

KXSIDE KxCheckInsidePolygon3(const KxVec3 &p, long n, const KxVec3 q[], const KxVec3 &nom)
{
    if (nom.GetSquareLength() < KxSquaredTolerance()) {
        return KxCheckInsidePolygon3(p, n, q);
    }
    return InsidePolygon3(p, n, q, [&nom](KxVec3 &out) {
        out = nom;
        return KXOK;
    });
}
