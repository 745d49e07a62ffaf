#include "base/kxplane.h"

#include <math.h>

#include "base/kxleastsquare.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"

namespace {

const int refinementSteps = 10;

}  // namespace

KxPlane::KxPlane(const KxVec3 &origin, const KxVec3 &normal)
{
    Set(origin, normal);
}

void KxPlane::Set(const KxVec3 &origin, const KxVec3 &normal)
{
    org = origin;
    nom = normal;
    nom.NormalizeUnlessUnitOrTiny();
}

const KxPlane &KxPlane::XYPlane()
{
    Set(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 1.0));
    return *this;
}

const KxPlane &KxPlane::XZPlane()
{
    Set(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0));
    return *this;
}

const KxPlane &KxPlane::YZPlane()
{
    Set(KxVec3(0.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0));
    return *this;
}

bool KxPlane::HasUnitNormal() const
{
    const double sq = nom.GetSquareLength();
    return (1.0 - KxTolerance) * (1.0 - KxTolerance) <= sq && sq <= (1.0 + KxTolerance) * (1.0 + KxTolerance);
}

KXRESULT KxPlane::GetNearestPoint(KxVec3 &out, const KxVec3 &p) const
{
    if (!HasUnitNormal()) {
        KxErrOut("KxPlane::GetNearestPoint()\n  Normal is not set (or zero vector is given)!\n");
        return KXERR;
    }
    out = p - nom * SignedDistance(p);
    return KXOK;
}

KxVec3 KxPlane::GetNearestPoint(const KxVec3 &p) const
{
    KxVec3 out;
    GetNearestPoint(out, p);
    return out;
}

// Each step moves the estimate by the remaining signed distance, so rounding in one step is
// corrected by the next; at most ten steps.
KXRESULT KxPlane::GetNearestPointHighPrecision(KxVec3 &out, const KxVec3 &p) const
{
    if (!HasUnitNormal()) {
        KxErrOut("KxPlane::GetNearestPointHighPrecision()\n  Normal is not set (or zero vector is given)!\n");
        return KXERR;
    }
    out = p;
    double sum = 0.0;
    for (int i = 0; i < refinementSteps; ++i) {
        const double m = SignedDistance(out);
        sum += m;
        out = p - nom * sum;
        if (fabs(m) < 0.5 * KxTolerance) {
            break;
        }
    }
    return KXOK;
}

KXBOOL KxPlane::CheckOnPlane(const KxVec3 &p) const
{
    return (p - GetNearestPoint(p)).GetSquareLength() < KxTolerance * KxTolerance ? KXTRUE : KXFALSE;
}

int KxPlane::GetSideOfPlane(const KxVec3 &p) const
{
    const double d = SignedDistance(p);
    if (fabs(d) < KxTolerance) {
        return 0;
    }
    return d > 0.0 ? 1 : -1;
}

double KxPlane::GetDistance(const KxVec3 &p) const
{
    return fabs(SignedDistance(p));
}

KXRESULT KxPlane::GetIntersection(KxVec3 &crs, const KxVec3 &o, const KxVec3 &v) const
{
    const double w = nom * v;
    if (fabs(w) < KxTolerance) {
        return KXERR;
    }
    crs = o + v * (-SignedDistance(o) / w);
    return KXOK;
}

KXRESULT KxPlane::GetIntersectionHighPrecision(KxVec3 &crs, const KxVec3 &o, const KxVec3 &v) const
{
    const double len2 = v.GetSquareLength();
    if (len2 <= KxTolerance * KxTolerance) {
        return KXERR;
    }
    const KxVec3 u = v / sqrt(len2);
    const double h = nom * u;
    if (h == 0.0) {
        return KXERR;
    }
    crs = o;
    double sum = 0.0;
    for (int i = 0; i < refinementSteps; ++i) {
        const double t = -SignedDistance(crs) / h;
        sum += t;
        crs = o + u * sum;
        if (fabs(t) < 0.5 * KxTolerance) {
            break;
        }
    }
    return KXOK;
}

// The crossing point is stored before the between-ends test, so an end lying exactly on
// the plane yields the point but KXERR.
KXRESULT KxPlane::GetPenetration(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const
{
    const double d1 = SignedDistance(p1);
    if (!(d1 * SignedDistance(p2) < KxTolerance)) {
        return KXERR;
    }
    const double h = nom * (p2 - p1);
    if (fabs(h) < KxTolerance) {
        return KXERR;
    }
    crs = p1 + (p2 - p1) * (-d1 / h);
    return (p2 - crs) * (p1 - crs) < 0.0 ? KXOK : KXERR;
}

KXRESULT KxPlane::GetPenetrationHighPrecision(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const
{
    if (!(SignedDistance(p1) * SignedDistance(p2) < KxTolerance)) {
        return KXERR;
    }
    if (GetIntersectionHighPrecision(crs, p1, p2 - p1) != KXOK) {
        return KXERR;
    }
    return (p2 - crs) * (p1 - crs) < 0.0 ? KXOK : KXERR;
}

KXRESULT KxPlane::MakeBestFitPlane(long n, const KxVec3 points[])
{
    if (n <= 2) {
        return KXERR;
    }
    KxVec3 normal;
    if (n <= 9) {
        if (KxGetAverageNormalVector(normal, n, points) != KXOK) {
            return KXERR;
        }
        if (normal.GetSquareLength() < KxTolerance * KxTolerance) {
            KxErrOut("KxPlane::MakeBestFitPlane\nDetected Bad Polygon (largest tri)\n");
            return KXERR;
        }
    } else if (KxFindLeastSquareFittingPlaneNormal(normal, n, points) != KXOK) {
        KxErrOut("KxPlane::MakeBestFitPlane\nDetected Bad Polygon (least square)\n");
        return KXERR;
    }
    org = points[0];
    nom = normal;
    return KXOK;
}

// Tries the corners in order; at each the two edges toward the other corners, taken in
// cyclic order, keep the normal pointing along (p2 - p1) × (p3 - p1) whichever corner is
// used. The first corner whose edges and cross product are long enough gives the normal.
KXRESULT KxPlane::MakePlaneFromTriangle(const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3)
{
    org = p1;
    const KxVec3 *corner[3] = {&p1, &p2, &p3};
    const double tol2 = KxTolerance * KxTolerance;
    for (int i = 0; i < 3; ++i) {
        KxVec3 u = *corner[(i + 1) % 3] - *corner[i];
        KxVec3 v = *corner[(i + 2) % 3] - *corner[i];
        if (u.GetSquareLength() <= tol2 || v.GetSquareLength() <= tol2) {
            continue;
        }
        u.Normalize();
        v.Normalize();
        KxVec3 n = u ^ v;
        if (n.GetSquareLength() > tol2) {
            n.Normalize();
            nom = n;
            return KXOK;
        }
    }
    return KXERR;
}
