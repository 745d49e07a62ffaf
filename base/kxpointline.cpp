#include "base/kxpointline.h"

#include "base/kxtolerance.h"

namespace {

template <class V>
KXBOOL CheckInBetween(const V &p, const V &a, const V &b)
{
    const double tol2 = KxTolerance * KxTolerance;
    if ((p - a).GetSquareLength() < tol2 || (p - b).GetSquareLength() < tol2) {
        return KXTRUE;
    }
    return ((p - a) * (b - a) >= 0.0 && (p - b) * (a - b) >= 0.0) ? KXTRUE : KXFALSE;
}

template <class V>
KXRESULT GetNearestPointOnLine(V &foot, const V &a, const V &b, const V &p)
{
    V d = b - a;
    const double sq = d.GetSquareLength();
    if (sq <= KxTolerance * KxTolerance) {
        foot = a;
        return KXERR;
    }
    d /= sqrt(sq);
    foot = a + d * ((p - a) * d);
    return KXOK;
}

template <class V>
double GetPointLineDistance(const V &a, const V &b, const V &p)
{
    V foot;
    if (GetNearestPointOnLine(foot, a, b, p) != KXOK) {
        return 0.0;
    }
    return (p - foot).GetLength();
}

template <class V>
double GetPointLineSegDistance(const V &a, const V &b, const V &p)
{
    V foot;
    if (CheckInBetween(p, a, b) == KXTRUE && GetNearestPointOnLine(foot, a, b, p) == KXOK) {
        return (p - foot).GetLength();
    }
    const double da = (p - a).GetLength(), db = (p - b).GetLength();
    return da < db ? da : db;
}

bool Within(double c, double mn, double mx)
{
    return mn - KxTolerance <= c && c <= mx + KxTolerance;
}

}  // namespace

KXBOOL KxCheckInBetween2(const KxVec2 &p, const KxVec2 &a, const KxVec2 &b)
{
    return CheckInBetween(p, a, b);
}

KXBOOL KxCheckInBetween2(const KxVec2 &p, const KxVec2 ends[2])
{
    return CheckInBetween(p, ends[0], ends[1]);
}

KXBOOL KxCheckInBetween3(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b)
{
    return CheckInBetween(p, a, b);
}

KXBOOL KxCheckInBetween3(const KxVec3 &p, const KxVec3 ends[2])
{
    return CheckInBetween(p, ends[0], ends[1]);
}

KXBOOL KxCheckInsideBoundingBox2(const KxVec2 &p, const KxVec2 &mn, const KxVec2 &mx)
{
    return (Within(p.x, mn.x, mx.x) && Within(p.y, mn.y, mx.y)) ? KXTRUE : KXFALSE;
}

KXBOOL KxCheckInsideBoundingBox3(const KxVec3 &p, const KxVec3 &mn, const KxVec3 &mx)
{
    return (Within(p.x, mn.x, mx.x) && Within(p.y, mn.y, mx.y) && Within(p.z, mn.z, mx.z)) ? KXTRUE : KXFALSE;
}

KXRESULT KxGetNearestPointOnLine2(KxVec2 &foot, const KxVec2 &a, const KxVec2 &b, const KxVec2 &p)
{
    return GetNearestPointOnLine(foot, a, b, p);
}

KXRESULT KxGetNearestPointOnLine3(KxVec3 &foot, const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    return GetNearestPointOnLine(foot, a, b, p);
}

double KxGetPointLineDistance2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &p)
{
    return GetPointLineDistance(a, b, p);
}

double KxGetPointLineDistance3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    return GetPointLineDistance(a, b, p);
}

double KxGetPointLineSegDistance2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &p)
{
    return GetPointLineSegDistance(a, b, p);
}

double KxGetPointLineSegDistance3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    return GetPointLineSegDistance(a, b, p);
}

double KxGetPointLineSegDistance3(const KxVec3 ends[2], const KxVec3 &p)
{
    return GetPointLineSegDistance(ends[0], ends[1], p);
}
