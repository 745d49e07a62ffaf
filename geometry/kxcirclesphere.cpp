#include "geometry/kxcirclesphere.h"

#include <math.h>

#include "base/kxmatrixtemplate.h"
#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "geometry/kxtolerancecompare.h"
#include "geometry/kxlinesegment.h"

// Solves the 3×3 system with the given rows and right-hand side by inverting the matrix;
// KXERR (x untouched) when a pivot falls below the tolerance.
static KXRESULT SolveThree(KxVec3 &x, const KxVec3 &row1, const KxVec3 &row2, const KxVec3 &row3, const KxVec3 &rhs)
{
    const double values[9] = {row1.x, row1.y, row1.z, row2.x, row2.y, row2.z, row3.x, row3.y, row3.z};
    KxMatrixTemplate<3, 3> mat(values);
    if (mat.Invert() != KXOK) {
        return KXERR;
    }
    const double column[3] = {rhs.x, rhs.y, rhs.z};
    const KxMatrixTemplate<3, 1> sol = mat * KxMatrixTemplate<3, 1>(column);
    x.Set(sol.GetArray()[0], sol.GetArray()[1], sol.GetArray()[2]);
    return KXOK;
}

static double Square(double v)
{
    return v * v;
}

// The left normal (-d.y, d.x) of the edge from a to b, of unit length unless the edge is
// too short to have a direction.
static KxVec2 LeftNormal(const KxVec2 &a, const KxVec2 &b)
{
    KxVec2 n(a.y - b.y, b.x - a.x);
    n.Normalize();
    return n;
}

static void PointsOf(const KxVec3 *ref[4], const KxVec3 tet[4])
{
    for (int i = 0; i < 4; i++) {
        ref[i] = &tet[i];
    }
}

KXRESULT KxGetCircumCircle(KxVec2 &cen, double &rad, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &p3)
{
    KxVec3 sol;
    if (SolveThree(sol, KxVec3(2.0 * p1.x, 2.0 * p1.y, 1.0), KxVec3(2.0 * p2.x, 2.0 * p2.y, 1.0), KxVec3(2.0 * p3.x, 2.0 * p3.y, 1.0),
                   KxVec3(p1.GetSquareLength(), p2.GetSquareLength(), p3.GetSquareLength())) != KXOK) {
        return KXERR;
    }
    const double sq = sol.x * sol.x + sol.y * sol.y + sol.z;
    if (sq < 0.0) {
        return KXERR;
    }
    cen.Set(sol.x, sol.y);
    rad = sqrt(sq);
    return KXOK;
}

// The point whose signed distance from each edge line is the same r; |r| is the radius,
// whichever way the triangle runs.
KXRESULT KxGetInscribedCircle(KxVec2 &cen, double &rad, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &p3)
{
    const KxVec2 n1 = LeftNormal(p2, p3), n2 = LeftNormal(p3, p1), n3 = LeftNormal(p1, p2);
    KxVec3 sol;
    if (SolveThree(sol, KxVec3(n3.x, n3.y, -1.0), KxVec3(n2.x, n2.y, -1.0), KxVec3(n1.x, n1.y, -1.0), KxVec3(n3 * p1, n2 * p1, n1 * p2)) != KXOK) {
        return KXERR;
    }
    cen.Set(sol.x, sol.y);
    rad = fabs(sol.z);
    return KXOK;
}

// The centre offset from p0 as numerator / den, with den = 2 a·(b × c).
static KXRESULT CircumSphereOffset(KxVec3 &num, double &den, const KxVec3 *const tet[4])
{
    const KxVec3 a = *tet[1] - *tet[0], b = *tet[2] - *tet[0], c = *tet[3] - *tet[0];
    den = 2.0 * (a * (b ^ c));
    if (den == 0.0) {
        return KXERR;
    }
    num = (a ^ b) * c.GetSquareLength() + (c ^ a) * b.GetSquareLength() + (b ^ c) * a.GetSquareLength();
    return KXOK;
}

KXRESULT KxGetCircumSphere(KxVec3 &cen, double &rad, const KxVec3 tet[4])
{
    const KxVec3 *ref[4];
    PointsOf(ref, tet);
    return KxGetCircumSphere(cen, rad, ref);
}

KXRESULT KxGetCircumSphere(KxVec3 &cen, double &rad, const KxVec3 *const tet[4])
{
    KxVec3 num;
    double den;
    if (CircumSphereOffset(num, den, tet) != KXOK) {
        return KXERR;
    }
    cen = *tet[0] + num / den;
    rad = (*tet[0] - cen).GetLength();
    return KXOK;
}

KXRESULT KxGetCircumSphereRadius(double &rad, const KxVec3 tet[4])
{
    const KxVec3 d0 = tet[0] - tet[3], d1 = tet[1] - tet[3], d2 = tet[2] - tet[3];
    KxVec3 x;
    if (SolveThree(x, d0 * 2.0, d1 * 2.0, d2 * 2.0, KxVec3(d0.GetSquareLength(), d1.GetSquareLength(), d2.GetSquareLength())) != KXOK) {
        return KXERR;
    }
    rad = x.GetLength();
    return KXOK;
}

KXRESULT KxGetCircumSphereRadius(double &rad, const KxVec3 *const tet[4])
{
    KxVec3 num;
    double den;
    if (CircumSphereOffset(num, den, tet) != KXOK) {
        return KXERR;
    }
    rad = num.GetLength() / fabs(den);
    return KXOK;
}

// The point of the triangle's plane that lies on the perpendicular bisector planes of two
// of its edges.
KXRESULT KxGetCircumSphereOfTriangle(KxVec3 &cen, double &rad, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3)
{
    KxVec3 n;
    if (KxComputeNormalOfTriangle(n, p1, p2, p3) != KXOK) {
        return KXERR;
    }
    const KxVec3 e2 = p2 - p1, e3 = p3 - p1;
    KxVec3 sol;
    if (SolveThree(sol, n, e2, e3, KxVec3(n * p1, ((p1 + p2) / 2.0) * e2, ((p1 + p3) / 2.0) * e3)) != KXOK) {
        return KXERR;
    }
    cen = sol;
    rad = (p1 - cen).GetLength();
    return KXOK;
}

// Twice the face areas weigh the corners: the centre is p0 + (A1 a + A2 b + A3 c) / S and
// the radius three times the volume over the surface.
static KXRESULT InscribedSphere(KxVec3 &cen, double &rad, const KxVec3 *const tet[4])
{
    const KxVec3 a = *tet[1] - *tet[0], b = *tet[2] - *tet[0], c = *tet[3] - *tet[0];
    const KxVec3 bc = b ^ c, ca = c ^ a, ab = a ^ b;
    const double a1 = bc.GetLength(), a2 = ca.GetLength(), a3 = ab.GetLength(), a0 = (ab + bc + ca).GetLength();
    const double s = a0 + a1 + a2 + a3;
    if (s == 0.0) {
        return KXERR;
    }
    rad = fabs(a * bc) / s;
    cen = *tet[0] + (a * a1 + b * a2 + c * a3) / s;
    return KXOK;
}

KXRESULT KxGetInscribedSphere(KxVec3 &cen, double &rad, const KxVec3 tet[4])
{
    const KxVec3 *ref[4];
    PointsOf(ref, tet);
    return KxGetInscribedSphere(cen, rad, ref);
}

KXRESULT KxGetInscribedSphere(KxVec3 &cen, double &rad, const KxVec3 *const tet[4])
{
    return InscribedSphere(cen, rad, tet);
}

KXRESULT KxGetInscribedSphereRadius(double &rad, const KxVec3 tet[4])
{
    const KxVec3 *ref[4];
    PointsOf(ref, tet);
    return KxGetInscribedSphereRadius(rad, ref);
}

KXRESULT KxGetInscribedSphereRadius(double &rad, const KxVec3 *const tet[4])
{
    KxVec3 cen;
    return InscribedSphere(cen, rad, tet);
}

// The unit sum of the unit vectors from corner along its two edges; KXERR when an edge or
// the sum is too short.
static KXRESULT Bisector(KxVec3 &bis, const KxVec3 &corner, const KxVec3 &a, const KxVec3 &b)
{
    KxVec3 u = a - corner, v = b - corner;
    if (u.Normalize() != KXOK || v.Normalize() != KXOK) {
        return KXERR;
    }
    bis = u + v;
    return bis.Normalize();
}

// The bisectors at p0 and p1 meet at the centre; the radius is its distance from the
// edge p0 p1.
KXRESULT KxGetInscribedSphereOfTriangle(KxVec3 &cen, double &rad, const KxVec3 &p0, const KxVec3 &p1, const KxVec3 &p2)
{
    KxVec3 bis0, bis1;
    if (Bisector(bis0, p0, p1, p2) != KXOK || Bisector(bis1, p1, p0, p2) != KXOK) {
        return KXERR;
    }
    KxVec3 p, q;
    if (KxGetNearestPointOfTwoLine(p, q, p0, p0 + bis0, p1, p1 + bis1) != KXOK || (p - q).GetSquareLength() >= KxSquaredTolerance()) {
        return KXERR;
    }
    KxVec3 foot;
    if (KxGetNearestPointOnLine3(foot, p0, p1, p) != KXOK) {
        return KXERR;
    }
    cen = p;
    rad = (foot - p).GetLength();
    return KXOK;
}

// Three tries, each crossing two consecutive edges at one corner, so that the normal
// follows the order p1, p2, p3 even when one corner is degenerate.
KXRESULT KxComputeNormalOfTriangle(KxVec3 &nom, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3)
{
    const KxVec3 edge[3] = {p2 - p1, p3 - p2, p1 - p3};
    for (int i = 0; i < 3; i++) {
        KxVec3 u = edge[i], v = edge[(i + 1) % 3];
        if (u.Normalize() == KXOK && v.Normalize() == KXOK) {
            KxVec3 n = u ^ v;
            if (n.Normalize() == KXOK) {
                nom = n;
                return KXOK;
            }
        }
    }
    return KXERR;
}

KXRESULT KxComputeNormalOfTriangleOfTet(KxVec3 &nom, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3, const KxVec3 &inside)
{
    KxVec3 n;
    if (KxComputeNormalOfTriangle(n, p1, p2, p3) != KXOK) {
        return KXERR;
    }
    KxVec3 d = (p1 + p2 + p3) / 3.0 - inside;
    if (d.Normalize() != KXOK) {
        return KXERR;
    }
    const double k = n * d;
    if (k > KxTolerance) {
        nom = n;
    } else if (k < -KxTolerance) {
        nom = -n;
    } else {
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxGetNormalOfTet(KxVec3 nom[4], const KxVec3 tet[4])
{
    const KxVec3 *ref[4];
    PointsOf(ref, tet);
    return KxGetNormalOfTet(nom, ref);
}

KXRESULT KxGetNormalOfTet(KxVec3 nom[4], const KxVec3 *const tet[4])
{
    const KxVec3 inside = (*tet[0] + *tet[1] + *tet[2] + *tet[3]) * 0.25;
    for (int i = 0; i < 4; i++) {
        if (KxComputeNormalOfTriangleOfTet(nom[i], *tet[(i + 1) % 4], *tet[(i + 2) % 4], *tet[(i + 3) % 4], inside) != KXOK) {
            for (int k = 0; k < 4; k++) {
                nom[k] = KxVec3();
            }
            return KXERR;
        }
    }
    return KXOK;
}

// Concentric spheres are refused before the distance along the centre line is computed,
// which would divide by their distance.
KXRESULT KxComputeTwoSphereIntersection(KxVec3 &cen, KxVec3 &nom, double &rad, const KxVec3 &c1, const double r1, const KxVec3 &c2, const double r2)
{
    KxVec3 n = c2 - c1;
    const double d = n.GetLength();
    if (r2 > r1 + d || r1 > r2 + d || n.Normalize() != KXOK) {
        return KXERR;
    }
    const double x = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    if (!(x < r1)) {
        return KXERR;
    }
    const double sq = r1 * r1 - x * x;
    rad = sqrt(sq > 0.0 ? sq : 0.0);
    cen = c1 + n * x;
    nom = n;
    return KXOK;
}

// The line where the planes of the circles 1-2 and 1-3 cross must lie in the plane of
// circle 2-3; it meets sphere 1 in the two points.
KXRESULT KxComputeThreeSphereIntersection(KxVec3 &p1, KxVec3 &p2, const KxVec3 &c1, const double r1, const KxVec3 &c2, const double r2, const KxVec3 &c3,
                                          const double r3)
{
    KxVec3 cen[3], nom[3];
    double rad;
    if (KxComputeTwoSphereIntersection(cen[0], nom[0], rad, c1, r1, c2, r2) != KXOK ||
        KxComputeTwoSphereIntersection(cen[1], nom[1], rad, c1, r1, c3, r3) != KXOK ||
        KxComputeTwoSphereIntersection(cen[2], nom[2], rad, c2, r2, c3, r3) != KXOK) {
        return KXERR;
    }
    const KxPlane planeA(cen[0], nom[0]), planeB(cen[1], nom[1]), planeC(cen[2], nom[2]);
    KxVec3 org, dir;
    if (KxGetTwoPlaneCrossLine(org, dir, planeA, planeB) != KXOK) {
        return KXERR;
    }
    if (planeC.CheckOnPlane(org) != KXTRUE || fabs(planeC.GetNormal() * dir) >= KxTolerance) {
        return KXERR;
    }
    const KxVec3 e = org - c1;
    const double de = dir * e, dd = dir.GetSquareLength();
    const double disc = Square(de) - (e.GetSquareLength() - r1 * r1) * dd;
    if (disc < 0.0) {
        return KXERR;
    }
    p1 = org + dir * ((sqrt(disc) - de) / dd);
    p2 = org + dir * ((-de - sqrt(disc)) / dd);
    return KXOK;
}
