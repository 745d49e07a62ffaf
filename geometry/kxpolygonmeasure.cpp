/*
 * Measures polygons given as corner arrays (areas, centres, angles, warpage, lengths, longest and
 * shortest edges) and builds matrices that turn a polygon to face along z or project onto a plane.
 * Plane and space overloads share templates for means, lengths and edge searches, and the
 * array-mask overloads forward to the pointer forms. The polygon centres and the polygon matrix
 * first look for the largest corner triangle, so they fail for fewer than three corners. Nothing
 * is kept between calls, and angles are in radians.
 */
#include "geometry/kxpolygonmeasure.h"

#include <math.h>

#include "base/kxtolerance.h"
#include "geometry/kxtolerancecompare.h"

namespace {

const double pi = 3.141592653589793;

// Rounding can push the dot product of two unit vectors slightly past ±1, where acos and asin
// return NaN.
double Clamp1(double c)
{
    return c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
}

template <class T>
T MeanOf(long n, const T p[])
{
    // The sum relies on a default-constructed vector being zero, which is also the answer for n <
    // 1.
    T sum;
    for (long i = 0; i < n; ++i) {
        sum += p[i];
    }
    return n < 1 ? sum : sum / (double)n;
}

template <class T>
double TotalLength(long n, const T p[], KXBOOL closed)
{
    double len = 0.0;
    for (long i = 0; i + 1 < n; ++i) {
        len += (p[i + 1] - p[i]).GetLength();
    }
    // The closing edge is added for two points as well, so a closed segment of length 5 measures
    // 10.
    if (closed == KXTRUE && n >= 1) {
        len += (p[n - 1] - p[0]).GetLength();
    }
    return len;
}

// The edge whose squared length is preferred by better(candidate, best); the lowest index
// wins ties because a later edge must be strictly better.
template <class T, class Better>
long FindEdge(long n, const T p[], Better better)
{
    if (n < 2) {
        return 0;
    }
    // Edge k runs from p[k] to p[(k + 1) % n], so index n - 1 is the closing edge. Squared lengths
    // keep the order of the lengths and save the roots.
    long best = 0;
    double bestLen = (p[1 % n] - p[0]).GetSquareLength();
    for (long k = 1; k < n; ++k) {
        const double len = (p[(k + 1) % n] - p[k]).GetSquareLength();
        if (better(len, bestLen)) {
            best = k;
            bestLen = len;
        }
    }
    return best;
}

bool Longer(double a, double b)
{
    return a > b;
}

bool Shorter(double a, double b)
{
    return a < b;
}

}  // namespace

// The area is signed: exchanging two corners changes its sign.
double KxGetTriangleArea2(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c)
{
    return ((b - a) ^ (c - a)) / 2.0;
}

double KxGetTriangleArea3(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c)
{
    return ((b - a) ^ (c - a)).GetLength() / 2.0;
}

double KxGetPolygonArea2(long n, const KxVec2 p[])
{
    double sum = 0.0;
    for (long i = 1; i + 1 < n; ++i) {
        const KxVec2 u = p[i] - p[0], v = p[i + 1] - p[0];
        // With x to the right and y up, clockwise outlines come out positive. The unit square
        // (0,0), (1,0), (1,1), (0,1) runs counter-clockwise and gives -1. The fan from p[0] also
        // handles concave outlines, because triangles outside them cancel.
        sum += u.y * v.x - u.x * v.y;
    }
    return sum / 2.0;
}

double KxGetPolygonArea2(const KxConstArrayMask<KxVec2> &p)
{
    return KxGetPolygonArea2(p.GetN(), p.GetArray());
}

double KxGetPolygonArea(long n, const KxVec2 p[])
{
    return KxGetPolygonArea2(n, p);
}

double KxGetPolygonArea(const KxConstArrayMask<KxVec2> &p)
{
    return KxGetPolygonArea2(p.GetN(), p.GetArray());
}

// Summing the cross products as vectors before taking the length lets the fan triangles of a
// concave outline cancel. Unlike the plane form, the result is never negative.
double KxGetPolygonArea(long n, const KxVec3 p[])
{
    KxVec3 sum;
    for (long i = 1; i + 1 < n; ++i) {
        sum += (p[i] - p[0]) ^ (p[i + 1] - p[0]);
    }
    return sum.GetLength() / 2.0;
}

double KxGetPolygonArea(const KxConstArrayMask<KxVec3> &p)
{
    return KxGetPolygonArea(p.GetN(), p.GetArray());
}

KXRESULT KxGetLargestTriangleFromPolygon3(const KxVec3 *tri[3], const KxConstArrayMask<KxVec3> &p)
{
    return KxGetLargestTriangleFromPolygon3(tri, p.GetN(), p.GetArray());
}

KXRESULT KxGetLargestTriangleFromPolygon3(KxVec3 tri[3], const KxConstArrayMask<KxVec3> &p)
{
    return KxGetLargestTriangleFromPolygon3(tri, p.GetN(), p.GetArray());
}

// The search of the space form with the plane measure |(pj - pi) × (pk - pi)|; a later
// triple wins only when strictly larger.
KXRESULT KxGetLargestTriangleFromPolygon2(const KxVec2 *tri[3], long n, const KxVec2 p[])
{
    if (n < 3) {
        return KXERR;
    }
    // The starting triple remains when all corners lie on one line, so KXOK does not promise a
    // triangle with area. The pointers lead into p and are valid as long as its storage is.
    tri[0] = &p[0];
    tri[1] = &p[1];
    tri[2] = &p[2];
    double best = 0.0;
    for (long i = 0; i < n; ++i) {
        for (long j = i + 1; j < n; ++j) {
            const KxVec2 u = p[j] - p[i];
            for (long k = j + 1; k < n; ++k) {
                // Twice the triangle's area, made absolute so that the winding of p does not
                // matter. The three nested loops make the cost grow with n³.
                const double area = fabs(u ^ (p[k] - p[i]));
                if (area > best) {
                    best = area;
                    tri[0] = &p[i];
                    tri[1] = &p[j];
                    tri[2] = &p[k];
                }
            }
        }
    }
    return KXOK;
}

KXRESULT KxGetLargestTriangleFromPolygon2(KxVec2 tri[3], long n, const KxVec2 p[])
{
    const KxVec2 *corner[3];
    if (KxGetLargestTriangleFromPolygon2(corner, n, p) != KXOK) {
        return KXERR;
    }
    // Copies the corners, so the result does not depend on the lifetime of p.
    for (int k = 0; k < 3; ++k) {
        tri[k] = *corner[k];
    }
    return KXOK;
}

KXRESULT KxGetLargestTriangleFromPolygon2(const KxVec2 *tri[3], const KxConstArrayMask<KxVec2> &p)
{
    return KxGetLargestTriangleFromPolygon2(tri, p.GetN(), p.GetArray());
}

KXRESULT KxGetLargestTriangleFromPolygon2(KxVec2 tri[3], const KxConstArrayMask<KxVec2> &p)
{
    return KxGetLargestTriangleFromPolygon2(tri, p.GetN(), p.GetArray());
}

KXRESULT KxGetCenterOfPolygon3(KxVec3 &c, long n, const KxVec3 p[])
{
    KxVec3 tri[3];
    if (n < 3 || KxGetLargestTriangleFromPolygon3(tri, n, p) != KXOK) {
        return KXERR;
    }
    c = (tri[0] + tri[1] + tri[2]) / 3.0;
    return KXOK;
}

// The centroid of the largest corner triangle, not of the whole area. In the unit square (0,0),
// (1,0), (1,1), (0,1) all triples tie, the first one wins and c is (2/3, 1/3), whereas KxGetCenter
// gives (1/2, 1/2).
KXRESULT KxGetCenterOfPolygon2(KxVec2 &c, long n, const KxVec2 p[])
{
    KxVec2 tri[3];
    if (n < 3 || KxGetLargestTriangleFromPolygon2(tri, n, p) != KXOK) {
        return KXERR;
    }
    c = (tri[0] + tri[1] + tri[2]) / 3.0;
    return KXOK;
}

KxVec2 KxGetCenter(long n, const KxVec2 p[])
{
    return MeanOf(n, p);
}

KxVec3 KxGetCenter(long n, const KxVec3 p[])
{
    return MeanOf(n, p);
}

double KxGetPolygonCornerAngle(long n, const KxVec3 p[], int i)
{
    if (i < 0 || i >= n) {
        return 0.0;
    }
    // Adding n keeps the index of the previous corner from going negative at i = 0. The angle lies
    // between 0 and π, so a reflex corner of 270 degrees reads as 90.
    const KxVec3 a = KxUnitOrAsIs(p[(i - 1 + n) % n] - p[i]);
    const KxVec3 b = KxUnitOrAsIs(p[(i + 1) % n] - p[i]);
    return acos(Clamp1(a * b));
}

void KxGetPolygonMinAndMaxCornerAngle(double &mn, double &mx, long n, const KxVec3 p[])
{
    if (n < 3) {
        mn = 0.0;
        mx = 0.0;
        return;
    }
    // The starting values are the two ends of the range of acos, so the corners can only narrow
    // them.
    mn = pi;
    mx = 0.0;
    for (long i = 0; i < n; ++i) {
        const double a = KxGetPolygonCornerAngle(n, p, (int)i);
        mn = a < mn ? a : mn;
        mx = a > mx ? a : mx;
    }
}

// The signed turn of the direction from corner i to each later corner, summed; corners
// within tol of corner i are passed over.
double KxGetPolygonFaceAngle(long n, const KxVec2 p[], long i)
{
    if (n < 2) {
        return 0.0;
    }
    // Wraps i in both directions: with n = 4, -1 becomes 3 and 5 becomes 1.
    i = ((i % n) + n) % n;
    const KxVec2 &o = p[i];
    long k = 1;
    while (k < n && (p[(i + k) % n] - o).GetSquareLength() <= KxSquaredTolerance()) {
        ++k;
    }
    if (k >= n) {
        return 0.0;
    }
    KxVec2 d = KxUnitOrAsIs(p[(i + k) % n] - o);
    double sum = 0.0;
    for (++k; k < n; ++k) {
        const KxVec2 toQ = p[(i + k) % n] - o;
        if (toQ.GetSquareLength() <= KxSquaredTolerance()) {
            continue;
        }
        const KxVec2 e = KxUnitOrAsIs(toQ);
        const double turn = acos(Clamp1(d * e));
        // Signed turns let a reflex corner exceed π. In the L (0,0), (2,0), (2,1), (1,1), (1,2),
        // (0,2), corner 3 sees turns of 45, 90, 90 and 45 degrees, 270 in all. The final fabs
        // removes the effect of the winding.
        sum += (d ^ e) > 0.0 ? turn : -turn;
        d = e;
    }
    return fabs(sum);
}

double KxCalculateCounterClockwiseAngle(const KxVec3 &a, const KxVec3 &b, const KxVec3 &axis)
{
    // Removes the part along axis, which must be a unit vector for this to leave the projection
    // onto the plane across it. A vector exactly parallel to axis leaves zero, and the answer is
    // then π/2.
    KxVec3 aa = a - axis * (a * axis), bb = b - axis * (b * axis);
    if (aa.GetLength() >= KxTolerance) {
        aa /= aa.GetLength();
    }
    if (bb.GetLength() >= KxTolerance) {
        bb /= bb.GetLength();
    }
    const double angle = acos(Clamp1(aa * bb));
    // acos cannot tell the two senses of rotation apart; the side given by the cross product
    // selects the angle or its complement to 2π.
    if (((bb ^ aa) * axis) >= 0.0) {
        return angle;
    }
    return 6.283185307179586 - angle;
}

double KxCalculateQuadWarpage(const KxVec3 q[4])
{
    // The smallest cosine between the normals of the two triangles on either side of a diagonal,
    // over both diagonals: 1 is flat, less is more bent. The unit square with its third corner
    // raised by 1 gives 0.5 and about 0.577, so 0.5.
    double result = 1.0;
    for (int j = 0; j < 2; ++j) {
        const KxVec3 u = KxUnitOrAsIs(q[j + 1] - q[j]);
        const KxVec3 v = KxUnitOrAsIs(q[j + 2] - q[j]);
        const KxVec3 w = KxUnitOrAsIs(q[(j + 3) % 4] - q[j]);
        const KxVec3 m1 = KxUnitOrAsIs(u ^ v), m2 = KxUnitOrAsIs(v ^ w);
        const double c = m1 * m2;
        result = c < result ? c : result;
    }
    return result;
}

double KxCalculateTotalLength2(long n, const KxVec2 p[], KXBOOL closed)
{
    return TotalLength(n, p, closed);
}

double KxCalculateTotalLength3(long n, const KxVec3 p[], KXBOOL closed)
{
    return TotalLength(n, p, closed);
}

long KxFindLongestEdgeIndexOfPolygon(long n, const KxVec2 p[])
{
    return FindEdge(n, p, Longer);
}

long KxFindLongestEdgeIndexOfPolygon(long n, const KxVec3 p[])
{
    return FindEdge(n, p, Longer);
}

long KxFindShortestEdgeIndexOfPolygon(long n, const KxVec2 p[])
{
    return FindEdge(n, p, Shorter);
}

long KxFindShortestEdgeIndexOfPolygon(long n, const KxVec3 p[])
{
    return FindEdge(n, p, Shorter);
}

// M = A·B·T: T moves the centre of the largest corner triangle to the origin, B turns about
// y by the heading of the triangle's normal N and A about x by its pitch, so that N goes
// onto (0, 0, -1). A degenerate triangle still gives a matrix.
KXRESULT KxGetPolygonProjectionMatrix(KxMatrix4x4 &m, long n, const KxVec3 p[])
{
    KxVec3 tri[3];
    if (n < 3 || KxGetLargestTriangleFromPolygon3(tri, n, p) != KXOK) {
        return KXERR;
    }
    const KxVec3 nom = KxUnitOrAsIs((tri[1] - tri[0]) ^ (tri[2] - tri[1]));
    const double h = atan2(nom.x, -nom.z), pitch = asin(Clamp1(nom.y));
    const KxVec3 g = (tri[0] + tri[1] + tri[2]) / 3.0;
    const double ch = cos(h), sh = sin(h), cp = cos(pitch), sp = sin(pitch);
    // Rows of A·B.
    const KxVec3 r0(ch, 0.0, sh);
    const KxVec3 r1(-sp * sh, cp, sp * ch);
    const KxVec3 r2(-cp * sh, -sp, cp * ch);
    // The last column holds -(row · g), which folds T into the matrix: a point q goes to the rows
    // applied to q - g.
    const double v[16] = {r0.x, r0.y, r0.z, -(r0 * g), r1.x, r1.y, r1.z, -(r1 * g), r2.x, r2.y, r2.z, -(r2 * g), 0.0, 0.0, 0.0, 1.0};
    m = KxMatrix4x4(v);
    return KXOK;
}

KXRESULT KxMakePlaneProjectionMatrix(KxMatrix4x4 &m, const KxVec3 &o, const KxVec3 &nom, const KxVec3 &dir)
{
    // A direction parallel to the plane never reaches it; the negated test rejects NaN too.
    const double r = dir * nom;
    if (!(fabs(r) > KxTolerance)) {
        return KXERR;
    }
    const double shift = (o * nom) / r;
    double v[16];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Moves a point q by dir·((o - q)·nom)/r, so the lengths of dir and nom cancel. With o
            // = (0,0,2), nom = (0,0,1) and dir = (1,0,1), r is 1, shift is 2 and the origin lands
            // on (2,0,2).
            v[i * 4 + j] = (i == j ? 1.0 : 0.0) - dir[i] * nom[j] / r;
        }
        v[i * 4 + 3] = dir[i] * shift;
    }
    v[12] = 0.0;
    v[13] = 0.0;
    v[14] = 0.0;
    v[15] = 1.0;
    m = KxMatrix4x4(v);
    return KXOK;
}
