#include "geometry/kxpolygonshape.h"

#include <math.h>

#include "base/kxatt3.h"
#include "base/kxlinearsolver.h"
#include "base/kxmatrix3x3.h"
#include "base/kxpointline.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxtolerancecompare.h"

namespace {

template <class T>
bool IsShort(const T &edge)
{
    return edge.GetSquareLength() < KxSquaredTolerance();
}

// A turn measured by the cross product: a scalar in the plane, a vector in space.
bool IsSignificantTurn(double z)
{
    return fabs(z) > KxTolerance;
}

bool IsSignificantTurn(const KxVec3 &c)
{
    return c.GetSquareLength() > KxSquaredTolerance();
}

bool TurnsAgainst(double z, double ref)
{
    return z * ref < 0.0;
}

bool TurnsAgainst(const KxVec3 &c, const KxVec3 &ref)
{
    return c * ref < 0.0;
}

// Whether the cross product of the unit edge directions has a length of at least tol.
bool IsBentTurn(double z)
{
    return fabs(z) >= KxTolerance;
}

bool IsBentTurn(const KxVec3 &c)
{
    return c.GetLength() >= KxTolerance;
}

KXSIDE InsidePolygon(const KxVec2 &p, long n, const KxVec2 q[])
{
    return KxCheckInsidePolygon2(p, n, q);
}

KXSIDE InsidePolygon(const KxVec3 &p, long n, const KxVec3 q[])
{
    return KxCheckInsidePolygon3(p, n, q);
}

KXLINEPENETRATION LinePenetration(const KxVec2 &a1, const KxVec2 &a2, const KxVec2 &b1, const KxVec2 &b2)
{
    return KxGetLinePenetration2(a1, a2, b1, b2);
}

KXLINEPENETRATION LinePenetration(const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2)
{
    return KxGetLinePenetration3(a1, a2, b1, b2);
}

KXRESULT CenterOfPolygon(KxVec2 &c, long n, const KxVec2 p[])
{
    return KxGetCenterOfPolygon2(c, n, p);
}

KXRESULT CenterOfPolygon(KxVec3 &c, long n, const KxVec3 p[])
{
    return KxGetCenterOfPolygon3(c, n, p);
}

long Wrap(long i, long n)
{
    const long r = i % n;
    return r < 0 ? r + n : r;
}

// The turn test: repeated points at the start and end are dropped first, and three or
// fewer remaining corners are convex. Every later significant turn must go the same way
// as the first.
template <class T>
KXBOOL ConvexByAngle(long n, const T p[])
{
    if (n < 4) {
        return KXTRUE;
    }
    long s = 0, m = n;
    while (m > 3 && KxPointsCoincide(p[s], p[s + 1])) {
        s++;
        m--;
    }
    while (m > 3 && IsShort(p[s + m - 1] - p[s + m - 2])) {
        m--;
    }
    if (m > 3 && KxPointsCoincide(p[s + m - 1], p[s])) {
        m--;
    }
    if (m <= 3) {
        return KXTRUE;
    }
    const T *q = p + s;
    T prev = q[m - 1], ePrev = q[m - 1] - q[m - 2];
    decltype(ePrev ^ ePrev) ref{};
    bool hasRef = false;
    for (long i = 0; i < m; i++) {
        if (KxPointsCoincide(q[i], prev)) {
            prev = q[i];
            continue;
        }
        const T e = q[i] - prev;
        const auto z = ePrev ^ e;
        ePrev = e;
        prev = q[i];
        if (IsSignificantTurn(z)) {
            if (!hasRef) {
                ref = z;
                hasRef = true;
            } else if (TurnsAgainst(z, ref)) {
                return KXFALSE;
            }
        }
    }
    return KXTRUE;
}

template <class T>
KXBOOL Separatability(long n, const T p[], int i, int j)
{
    if (n <= 3 || i < 0 || j < 0 || i >= n || j >= n || i == j || i == (j + 1) % n || j == (i + 1) % n) {
        return KXFALSE;
    }
    if (InsidePolygon((p[i] + p[j]) / 2.0, n, p) != KXINSIDE) {
        return KXFALSE;
    }
    for (long k = 0; k < n; k++) {
        const KXLINEPENETRATION pen = LinePenetration(p[k], p[(k + 1) % n], p[i], p[j]);
        if (pen != KXSHARINGENDPOINT && pen != KXAPART) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// A corner is bent when both its edges have a length and their unit directions make a
// cross product of at least tol.
template <class T>
bool IsBentCorner(long n, const T p[], long i)
{
    T in = p[i] - p[Wrap(i - 1, n)], out = p[(i + 1) % n] - p[i];
    if (in.GetSquareLength() <= KxSquaredTolerance() || out.GetSquareLength() <= KxSquaredTolerance()) {
        return false;
    }
    in.Normalize();
    out.Normalize();
    return IsBentTurn(in ^ out);
}

// The strict test adds a diagonal check between every two bent corners that are not
// neighbours: cubic in n, so callers ask for it only when they need it.
template <class T, class SeparatabilityTest>
KXBOOL Convex(long n, const T p[], KXBOOL strict, SeparatabilityTest separatable)
{
    const KXBOOL byAngle = ConvexByAngle(n, p);
    if (strict != KXTRUE || n < 4 || byAngle != KXTRUE) {
        return byAngle;
    }
    for (long i = 0; i < n; i++) {
        if (!IsBentCorner(n, p, i)) {
            continue;
        }
        for (long k = 0; k < n; k++) {
            if (k == Wrap(i - 1, n) || k == i || k == (i + 1) % n || !IsBentCorner(n, p, k)) {
                continue;
            }
            if (separatable(n, p, (int)i, (int)k) != KXTRUE) {
                return KXFALSE;
            }
        }
    }
    return KXTRUE;
}

// The plane coordinates (first and second rows of the turn onto the z axis) of the points.
KXRESULT ProjectToPlane(KxArray<KxVec2, 8> &plane, long n, const KxVec3 p[], const KxVec3 &nom)
{
    KxMatrix3x3 turn;
    turn.MakeToXY(nom);
    if (plane.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < n; i++) {
        KxVec3 q;
        turn.Mul(q, p[i]);
        plane[i] = q.GetXY();
    }
    return KXOK;
}

// Counts the crossings of a ray from s along r with the edges other than skip; KXUNDECIDED
// when the ray runs along an edge or passes within tol of a corner or of s.
KXBOOL RayParity(long n, const KxVec2 p[], long skip, const KxVec2 &s, const KxVec2 &r)
{
    long crossings = 0;
    for (long k = 0; k < n; k++) {
        if (k == skip) {
            continue;
        }
        const KxVec2 &c = p[k], &d = p[(k + 1) % n];
        if (IsShort(d - c) || ((c - s) * r < 0.0 && (d - s) * r < 0.0)) {
            continue;
        }
        KxVec2 x;
        if (KxGetLineIntersection2(x, s, s + r, c, d) != KXOK) {
            if (KxCheckLineOverlap2(s, r, c, d - c) == KXTRUE) {
                return KXUNDECIDED;
            }
            continue;
        }
        if (KxPointsCoincide(x, s) || KxPointsCoincide(x, c) || KxPointsCoincide(x, d)) {
            return KXUNDECIDED;
        }
        if (KxCheckInBetween2(x, c, d) == KXTRUE && (x - s) * r >= 0.0) {
            crossings++;
        }
    }
    return (crossings % 2 == 1) ? KXTRUE : KXFALSE;
}

// Rays go out to the right of each edge from three points along it; the first ray that
// meets no edge end decides by the parity of its crossings.
KXBOOL FlipDirection2(long n, const KxVec2 p[])
{
    for (long i = 0; i < n; i++) {
        const KxVec2 &a = p[i], &b = p[(i + 1) % n];
        const KxVec2 e = b - a;
        if (IsShort(e)) {
            continue;
        }
        const KxVec2 r(e.y, -e.x);
        for (int j = 1; j <= 3; j++) {
            const KXBOOL res = RayParity(n, p, i, a + e * ((double)j / 4.0), r);
            if (res != KXUNDECIDED) {
                return res;
            }
        }
    }
    return KXUNDECIDED;
}

// Edge pairs that neither are the same edge nor share a corner; the crossing point is
// taken on the edge whose parameter is larger, as that one is the better conditioned.
KXBOOL SelfIntersection2(long n, const KxVec2 p[])
{
    for (long i = 0; i < n; i++) {
        const KxVec2 &a1 = p[i], &a2 = p[(i + 1) % n];
        for (long j = 0; j < n; j++) {
            if (j == i || j == (i + 1) % n || (j + 1) % n == i) {
                continue;
            }
            const KxVec2 &b1 = p[j], &b2 = p[(j + 1) % n];
            double inv[4];
            const double mat[4] = {a2.x - a1.x, -(b2.x - b1.x), a2.y - a1.y, -(b2.y - b1.y)};
            if (KxInvertMatrix2x2(inv, mat) != KXOK) {
                continue;
            }
            const KxVec2 w = b1 - a1;
            const double s = inv[0] * w.x + inv[1] * w.y, t = inv[2] * w.x + inv[3] * w.y;
            const KxVec2 x = (fabs(s) > fabs(t)) ? a1 + (a2 - a1) * s : b1 + (b2 - b1) * t;
            if (KxCheckInBetween2(x, a1, a2) == KXTRUE && KxCheckInBetween2(x, b1, b2) == KXTRUE) {
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}

enum SWEEPSTATE { SWEEP_NONE, SWEEP_LEFT, SWEEP_RIGHT };

// Counts the edges, as seen from o, that a ray from o along v crosses, sweeping the
// corners in order from the first one away from o. Edges through o are not swept; a ray
// along the first direction or ending the sweep along an edge is undecided.
KXBOOL VectorPointingInsideFromPoint(long n, const KxVec2 p[], long i, const KxVec2 &v, const KxVec2 &o)
{
    if (n < 2) {
        return KXUNDECIDED;
    }
    i = Wrap(i, n);
    long m0 = 0;
    KxVec2 d;
    for (long m = 1; m < n; m++) {
        if (!KxPointsCoincide(p[(i + m) % n], o)) {
            d = p[(i + m) % n] - o;
            d.Normalize();
            m0 = m;
            break;
        }
    }
    if (m0 == 0) {
        return KXUNDECIDED;
    }
    KxVec2 w = v;
    if (w.GetLength() >= KxTolerance) {
        w /= w.GetLength();
    }
    if ((w - d).GetSquareLength() < KxSquaredTolerance()) {
        return KXUNDECIDED;
    }
    SWEEPSTATE state = SWEEP_NONE;
    long crossings = 0;
    for (long m = m0; m <= n; m++) {
        const KxVec2 &q = p[(i + m) % n];
        if (KxPointsCoincide(q, o)) {
            continue;
        }
        KxVec2 e = q - o;
        e.Normalize();
        const double z = d ^ e;
        const bool onRay = (e - w).GetSquareLength() < KxSquaredTolerance();
        if (state == SWEEP_NONE) {
            if (onRay) {
                state = (z > 0.0 ? SWEEP_LEFT : SWEEP_RIGHT);
            } else if (d * w > d * e && (d ^ w) * (d ^ e) > 0.0) {
                crossings++;
            }
        } else if (!onRay) {
            if ((state == SWEEP_LEFT && z > 0.0) || (state == SWEEP_RIGHT && z < 0.0)) {
                crossings++;
            }
            state = SWEEP_NONE;
        }
        d = e;
    }
    if (state != SWEEP_NONE) {
        return KXUNDECIDED;
    }
    return (crossings % 2 == 1) ? KXTRUE : KXFALSE;
}

// The first diagonal from corner i to a non-neighbouring corner k that runs inside.
template <class T, class SeparatabilityTest>
bool FindInsideDiagonal(T &mid, long n, const T p[], SeparatabilityTest separatable)
{
    if (n <= 3) {
        return false;
    }
    for (long i = 0; i < n; i++) {
        for (long k = i + 2; k < n; k++) {
            if ((k + 1) % n != i && separatable(n, p, (int)i, (int)k) == KXTRUE) {
                mid = (p[i] + p[k]) / 2.0;
                return true;
            }
        }
    }
    return false;
}

// From the middle of each edge a ray along its normal; when it meets edges on one side
// only, halfway to the nearest of them lies inside.
bool FindInsidePointByNormalRay(KxVec2 &in, long n, const KxVec2 p[])
{
    for (long i = 0; i < n; i++) {
        const KxVec2 &a = p[i], &b = p[(i + 1) % n];
        if ((b - a).GetSquareLength() <= KxSquaredTolerance()) {
            continue;
        }
        const KxVec2 c = (a + b) / 2.0;
        KxVec2 u = b - a;
        u.Normalize();
        const KxVec2 g(-u.y, u.x);
        bool hasLeft = false, hasRight = false, givenUp = false;
        double leftW = 0.0, rightW = 0.0;
        KxVec2 leftX, rightX;
        for (long j = 0; j < n && !givenUp; j++) {
            if (j == i) {
                continue;
            }
            const KxVec2 &cj = p[j], &dj = p[(j + 1) % n];
            KxVec2 x;
            if (KxGetLineIntersection2(x, c, c + g, cj, dj) != KXOK || KxCheckInBetween2(x, cj, dj) != KXTRUE) {
                continue;
            }
            if (KxPointsCoincide(x, cj) || KxPointsCoincide(x, dj)) {
                givenUp = true;
                break;
            }
            const double w = (x - c) * g;
            if (w > KxTolerance) {
                if (!hasLeft || w < leftW) {
                    hasLeft = true;
                    leftW = w;
                    leftX = x;
                }
            } else if (w < -KxTolerance) {
                if (!hasRight || -w < rightW) {
                    hasRight = true;
                    rightW = -w;
                    rightX = x;
                }
            }
            givenUp = (hasLeft && hasRight);
        }
        if (givenUp || hasLeft == hasRight) {
            continue;
        }
        const KxVec2 x = hasLeft ? leftX : rightX;
        const KxVec2 mid = (c + x) / 2.0;
        if ((mid - c).GetLength() >= KxTolerance && (mid - x).GetLength() >= KxTolerance) {
            in = mid;
            return true;
        }
    }
    return false;
}

template <class T>
T Mean(long n, const T p[])
{
    T sum = p[0];
    for (long i = 1; i < n; i++) {
        sum += p[i];
    }
    return sum / (double)n;
}

}  // namespace

KXBOOL KxCheckConvexByAngle2(long n, const KxVec2 p[])
{
    return ConvexByAngle(n, p);
}

KXBOOL KxCheckConvexByAngle2(const KxConstArrayMask<KxVec2> &p)
{
    return ConvexByAngle(p.GetN(), p.GetArray());
}

KXBOOL KxCheckConvexByAngle3(long n, const KxVec3 p[])
{
    return ConvexByAngle(n, p);
}

KXBOOL KxCheckConvexByAngle3(const KxConstArrayMask<KxVec3> &p)
{
    return ConvexByAngle(p.GetN(), p.GetArray());
}

KXBOOL KxCheckConvex2(long n, const KxVec2 p[], KXBOOL strict)
{
    return Convex(n, p, strict, KxCheckSeparatability2);
}

KXBOOL KxCheckConvex2(const KxConstArrayMask<KxVec2> &p, KXBOOL strict)
{
    return KxCheckConvex2(p.GetN(), p.GetArray(), strict);
}

KXBOOL KxCheckConvex3(long n, const KxVec3 p[], KXBOOL strict)
{
    return Convex(n, p, strict, KxCheckSeparatability3);
}

KXBOOL KxCheckConvex3(const KxConstArrayMask<KxVec3> &p, KXBOOL strict)
{
    return KxCheckConvex3(p.GetN(), p.GetArray(), strict);
}

KXBOOL KxCheckSeparatability2(long n, const KxVec2 p[], int i, int j)
{
    return Separatability(n, p, i, j);
}

KXBOOL KxCheckSeparatability3(long n, const KxVec3 p[], int i, int j)
{
    return Separatability(n, p, i, j);
}

// The turn at corner c compared with the total turn of the outline; edges shorter than
// tol are skipped, and a corner between collinear edges is undecided.
KXBOOL KxIsConvexCorner2(long n, const KxVec2 p[], long c)
{
    KxVec2 d;
    for (long k = n - 1; k >= 0; k--) {
        const KxVec2 e = p[(k + 1) % n] - p[k];
        if (!IsShort(e)) {
            d = e / e.GetLength();
            break;
        }
    }
    double total = 0.0, turn = 0.0;
    for (long i = 0; i < n; i++) {
        KxVec2 u = p[(i + 1) % n] - p[i];
        if (IsShort(u)) {
            continue;
        }
        u /= u.GetLength();
        const double z = d ^ u;
        const bool flat = fabs(z) < KxTolerance;
        if (i == c) {
            if (flat) {
                return KXUNDECIDED;
            }
            turn = z;
        }
        if (!flat) {
            const double cosine = d * u;
            const double angle = acos(cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine));
            total += (z > 0.0 ? angle : -angle);
            d = u;
        }
    }
    if (fabs(turn) > KxTolerance) {
        return ((total < 0.0) != (turn > 0.0)) ? KXTRUE : KXFALSE;
    }
    return KXUNDECIDED;
}

// Without a normal (fewer than three points, or all in a line) the corner is undecided.
KXBOOL KxIsConvexCorner3(long n, const KxVec3 p[], long c)
{
    KxVec3 nom;
    KxArray<KxVec2, 8> plane;
    if (KxGetAverageNormalVector(nom, n, p) != KXOK || ProjectToPlane(plane, n, p, nom) != KXOK) {
        return KXUNDECIDED;
    }
    return KxIsConvexCorner2(n, plane.GetArray(), c);
}

KXBOOL KxCheckFlipDirection2(long n, const KxVec2 p[])
{
    return FlipDirection2(n, p);
}

// The polygon is turned so that the unit normal runs along -z (heading, then pitch of the
// normal) and judged in the plane; axis model 0 exchanges the answers.
KXBOOL KxCheckFlipDirection3(long n, const KxVec3 p[], const KxVec3 &nom)
{
    if (n <= 2 || nom.GetSquareLength() <= KxSquaredTolerance()) {
        return KXUNDECIDED;
    }
    KxVec3 unit = nom;
    unit.Normalize();
    const double h = atan2(unit.x, -unit.z);
    const double pitch = asin(unit.y < -1.0 ? -1.0 : (unit.y > 1.0 ? 1.0 : unit.y));
    const double ch = cos(h), sh = sin(h), cp = cos(pitch), sp = sin(pitch);

    KxArray<KxVec2, 64> plane;
    if (plane.Alloc(n, KXFALSE) != KXOK) {
        KxErrOut("KxCheckFlipDirection3()\nLowMemoryWarning!!\n");
        return KXUNDECIDED;
    }
    for (long i = 0; i < n; i++) {
        const double x = p[i].x * ch + p[i].z * sh;
        const double z = -p[i].x * sh + p[i].z * ch;
        plane[i] = KxVec2(x, p[i].y * cp + z * sp);
    }
    const KXBOOL res = FlipDirection2(n, plane.GetArray());
    if (KxCoordSysModel == 0) {
        if (res == KXTRUE) {
            return KXFALSE;
        }
        if (res == KXFALSE) {
            return KXTRUE;
        }
    } else if (KxCoordSysModel != 1) {
        KxErrOut("KxCheckFlipDirection3()\nUnknown Coordinate System Model\nAssuming Right hand\n");
    }
    return res;
}

KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec2> &p)
{
    return SelfIntersection2(p.GetN(), p.GetArray());
}

KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec2 p[])
{
    return SelfIntersection2(n, p);
}

KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec3> &p)
{
    return KxCheckPolygonSelfIntersection(p.GetN(), p.GetArray());
}

// Without a normal (fewer than three points, or all in a line) no two edges can cross in
// a plane of their own.
KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec3 p[])
{
    KxVec3 nom;
    if (KxGetAverageNormalVector(nom, n, p) != KXOK) {
        return KXFALSE;
    }
    return KxCheckPolygonSelfIntersection(n, p, nom);
}

KXBOOL KxCheckPolygonSelfIntersection(const KxConstArrayMask<KxVec3> &p, const KxVec3 &nom)
{
    return KxCheckPolygonSelfIntersection(p.GetN(), p.GetArray(), nom);
}

KXBOOL KxCheckPolygonSelfIntersection(long n, const KxVec3 p[], const KxVec3 &nom)
{
    if (n < 1) {
        return KXFALSE;
    }
    KxArray<KxVec2, 8> plane;
    if (ProjectToPlane(plane, n, p, nom) != KXOK) {
        return KXFALSE;
    }
    return SelfIntersection2(n, plane.GetArray());
}

KXBOOL KxVectorPointingInside(long n, const KxVec2 p[], long i, const KxVec2 &v)
{
    if (n < 2) {
        return KXUNDECIDED;
    }
    return VectorPointingInsideFromPoint(n, p, i, v, p[Wrap(i, n)]);
}

KXBOOL KxVectorPointingInsideFromEdge(long n, const KxVec2 p[], long i, const KxVec2 &v)
{
    if (n < 2) {
        return KXUNDECIDED;
    }
    const long k = Wrap(i, n);
    return VectorPointingInsideFromPoint(n, p, k, v, (p[k] + p[(k + 1) % n]) / 2.0);
}

// A convex polygon answers the mean of its corners, any other the middle of its first
// inside diagonal or a point found by a ray along an edge normal. When all of these fail
// the answer is the centre of the largest corner triangle with KXERR (in left unchanged
// for fewer than three points).
KXRESULT KxGetArbitraryInsidePointOfPolygon2(KxVec2 &in, long n, const KxVec2 p[], KXBOOL strict)
{
    if (n < 1) {
        return KXERR;
    }
    if (KxCheckConvex2(n, p, strict) == KXTRUE) {
        in = Mean(n, p);
        return KXOK;
    }
    if (FindInsideDiagonal(in, n, p, KxCheckSeparatability2) || FindInsidePointByNormalRay(in, n, p)) {
        return KXOK;
    }
    CenterOfPolygon(in, n, p);
    return KXERR;
}

KXRESULT KxGetArbitraryInsidePointOfPolygon3(KxVec3 &in, long n, const KxVec3 p[], KXBOOL strict)
{
    if (n < 1) {
        return KXERR;
    }
    if (KxCheckConvex3(n, p, strict) == KXTRUE) {
        in = Mean(n, p);
        return KXOK;
    }
    if (FindInsideDiagonal(in, n, p, KxCheckSeparatability3)) {
        return KXOK;
    }
    CenterOfPolygon(in, n, p);
    return KXERR;
}
