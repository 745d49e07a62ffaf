/*
 * Intersects lines, segments, planes, circles, spheres and cylinders, finds nearest points and
 * distances, and derives tangents of open polylines. The unnamed namespace holds templates that
 * run the same steps in the plane and in space, and small overloads there pick the 2D or 3D
 * helper. Segment classification goes from shared ends through a box rejection and the meeting
 * point of the two lines to a final decision, and an overlap test takes over when no such point
 * exists. Nothing is kept between calls. Where a function returns KXRESULT, check it before using
 * the outputs, since several error paths leave them unset.
 */
#include "geometry/kxlinesegment.h"

#include <math.h>

#include "base/kxlinearsolver.h"
#include "base/kxtolerance.h"
#include "geometry/kxtolerancecompare.h"

namespace {

// Unit directions that are parallel within tol: the plane cross product below tol, the
// space cross product's squared length below tol².
bool Parallel(const KxVec2 &u, const KxVec2 &v)
{
    // For unit vectors the cross product is the sine of the angle between them, so the tolerance
    // limits an angle here, not a length. Opposite directions count as parallel.
    return fabs(u ^ v) < KxTolerance;
}

bool Parallel(const KxVec3 &u, const KxVec3 &v)
{
    return (u ^ v).GetSquareLength() < KxSquaredTolerance();
}

// The lines (p1, d1) and (p2, d2) are one line: both have a direction, and the directions
// and the offset between the points are parallel (or the points coincide).
template <class T>
KXBOOL LineOverlap(const T &p1, const T &d1, const T &p2, const T &d2)
{
    if (d1.GetSquareLength() <= KxSquaredTolerance() || d2.GetSquareLength() <= KxSquaredTolerance()) {
        return KXFALSE;
    }
    if (KxPointsCoincide(p1, p2)) {
        return KXTRUE;
    }
    const T e = p2 - p1;
    // The negated comparison also sends a NaN length to KXFALSE.
    if (!(e.GetSquareLength() > KxSquaredTolerance())) {
        return KXFALSE;
    }
    const T u2 = KxUnitOrAsIs(d2);
    // Parallel directions alone are not enough. With p1 (0,0), d1 (1,0), p2 (5,3), d2 (2,0) the
    // directions agree, but the offset (5,3) is not parallel to them, so these are two separate
    // lines.
    return Parallel(KxUnitOrAsIs(d1), u2) && Parallel(KxUnitOrAsIs(e), u2) ? KXTRUE : KXFALSE;
}

bool SegmentInBetween(const KxVec2 &p, const KxVec2 &a, const KxVec2 &b)
{
    return KxCheckInBetween2(p, a, b) == KXTRUE;
}

bool SegmentInBetween(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b)
{
    return KxCheckInBetween3(p, a, b) == KXTRUE;
}

KXRESULT NearestPointOnLine(KxVec2 &foot, const KxVec2 &a, const KxVec2 &b, const KxVec2 &p)
{
    return KxGetNearestPointOnLine2(foot, a, b, p);
}

KXRESULT NearestPointOnLine(KxVec3 &foot, const KxVec3 &a, const KxVec3 &b, const KxVec3 &p)
{
    return KxGetNearestPointOnLine3(foot, a, b, p);
}

// An end of segment a coincides with an end of segment b.
template <class T>
bool ShareEndPoint(const T &a1, const T &a2, const T &b1, const T &b2)
{
    return KxPointsCoincide(a1, b1) || KxPointsCoincide(a1, b2) || KxPointsCoincide(a2, b1) || KxPointsCoincide(a2, b2);
}

// Both ends of segment b lie strictly beyond one face of a's box widened by tol.
template <class T, int dim>
bool BothEndsBeyondBox(const T &a1, const T &a2, const T &b1, const T &b2)
{
    // Both ends must lie beyond the same face, because a segment with ends past opposite faces may
    // still pass through the box. A false result therefore proves no contact; it only means this
    // quick test could not decide.
    for (int k = 0; k < dim; ++k) {
        const double lo = (a1[k] < a2[k] ? a1[k] : a2[k]) - KxTolerance;
        const double hi = (a1[k] > a2[k] ? a1[k] : a2[k]) + KxTolerance;
        if ((b1[k] < lo && b2[k] < lo) || (b1[k] > hi && b2[k] > hi)) {
            return true;
        }
    }
    return false;
}

// Steps 5 to 7 of the segment classification, with P on line a and Q on line b.
template <class T>
KXLINEPENETRATION ClassifyMeeting(const T &P, const T &Q, const T &a1, const T &a2, const T &b1, const T &b2)
{
    // Touching is tested before crossing because a T-junction can pass the between tests below as
    // well. With a from (0,0) to (4,0) and b from (2,0) to (2,3), P is (2,0), which is an end of
    // b, so the answer is KXTOUCHING.
    if (SegmentInBetween(P, a1, a2) && (KxPointsCoincide(P, b1) || KxPointsCoincide(P, b2))) {
        return KXTOUCHING;
    }
    if (SegmentInBetween(Q, b1, b2) && (KxPointsCoincide(Q, a1) || KxPointsCoincide(Q, a2))) {
        return KXTOUCHING;
    }
    if (!SegmentInBetween(P, a1, a2) || !SegmentInBetween(Q, b1, b2)) {
        return KXAPART;
    }
    return KXCROSSING;
}

// The foot of the perpendicular counts only when it falls on the piece; otherwise the nearer end
// is returned, and seg[1] on a tie. For the piece (0,0) to (4,0) and pos (6,1) the foot (6,0) is
// rejected, and squared distances 37 and 5 select (4,0).
template <class T>
T NearestPointOnLinePiece(const T seg[2], const T &pos)
{
    T foot;
    if (NearestPointOnLine(foot, seg[0], seg[1], pos) == KXOK && SegmentInBetween(foot, seg[0], seg[1])) {
        return foot;
    }
    if ((seg[0] - pos).GetSquareLength() < (seg[1] - pos).GetSquareLength()) {
        return seg[0];
    }
    return seg[1];
}

// The polyline is open: no edge joins the last point to the first. idx is a vertex number when
// isVertex is KXTRUE, otherwise the number of the edge from p[idx] to p[idx + 1]. A single point
// answers as vertex 0.
template <class T>
KXRESULT NearestPointOnLineSegments(T &np, int &idx, KXBOOL &isVertex, long n, const T p[], const T &pos)
{
    if (n < 1) {
        np = T();
        idx = -1;
        isVertex = KXFALSE;
        return KXERR;
    }
    long vtx = 0;
    double vtxDist = (p[0] - pos).GetSquareLength();
    for (long i = 1; i < n; ++i) {
        const double d = (p[i] - pos).GetSquareLength();
        if (d < vtxDist) {
            vtx = i;
            vtxDist = d;
        }
    }
    long seg = -1;
    double segDist = 0.0;
    T segPoint;
    for (long i = 0; i + 1 < n; ++i) {
        T foot;
        if (NearestPointOnLine(foot, p[i], p[i + 1], pos) == KXOK && SegmentInBetween(foot, p[i], p[i + 1])) {
            const double d = (foot - pos).GetSquareLength();
            if (seg < 0 || d < segDist) {
                seg = i;
                segDist = d;
                segPoint = foot;
            }
        }
    }
    // The strict comparison lets a vertex win a tie, so a foot that lands exactly on a vertex is
    // reported as that vertex and not as an edge.
    if (seg >= 0 && segDist < vtxDist) {
        np = segPoint;
        idx = (int)seg;
        isVertex = KXFALSE;
    } else {
        np = p[vtx];
        idx = (int)vtx;
        isVertex = KXTRUE;
    }
    return KXOK;
}

// The direction t normalised: KXOK when it is longer than tol, else KXERR.
KXRESULT UnitTangent(KxVec3 &tan, const KxVec3 &t)
{
    // tan is written before the length test, so on KXERR it holds the short vector unnormalised.
    tan = t;
    if (t.GetSquareLength() > KxSquaredTolerance()) {
        tan.Normalize();
        return KXOK;
    }
    return KXERR;
}

}  // namespace

// Solves p1 + u*s = q1 + v*t for infinite lines; s and t are not limited to 0..1, so callers must
// check the range themselves. For (0,0)-(2,0) and (1,-1)-(1,1), s and t are both 0.5 and crs is
// (1,0). Lines whose matrix cannot be inverted give KXERR and leave crs untouched.
KXRESULT KxGetLineIntersection2(KxVec2 &crs, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &q1, const KxVec2 &q2)
{
    const KxVec2 u = p2 - p1, v = q2 - q1;
    double m[4] = {u.x, -v.x, u.y, -v.y};
    if (KxInvertMatrix2x2(m, m) != KXOK) {
        return KXERR;
    }
    const KxVec2 w = q1 - p1;
    const double s = m[0] * w.x + m[1] * w.y;
    const double t = m[2] * w.x + m[3] * w.y;
    crs = fabs(s) > fabs(t) ? p1 + u * s : q1 + v * t;
    return KXOK;
}

KXBOOL KxCheckLineOverlap2(const KxVec2 &p1, const KxVec2 &d1, const KxVec2 &p2, const KxVec2 &d2)
{
    return LineOverlap(p1, d1, p2, d2);
}

KXBOOL KxCheckLineOverlap3(const KxVec3 &p1, const KxVec3 &d1, const KxVec3 &p2, const KxVec3 &d2)
{
    return LineOverlap(p1, d1, p2, d2);
}

KXRESULT KxGetNearestPointOfTwoLine(KxVec3 &np1, KxVec3 &np2, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &q1, const KxVec3 &q2)
{
    // The shortest connection w + u*s - v*t is perpendicular to both lines, which gives two linear
    // equations in s and t. If they have no solution the result is KXERR, with p1 as np1 and its
    // foot on the second line requested for np2.
    const KxVec3 u = p2 - p1, v = q2 - q1, w = p1 - q1;
    double s, t;
    if (KxSolveTwoLinearEquation(s, t, u * u, -(u * v), w * u, u * v, -(v * v), w * v) == KXOK) {
        np1 = p1 + u * s;
        np2 = q1 + v * t;
        return KXOK;
    }
    np1 = p1;
    KxGetNearestPointOnLine3(np2, q1, q2, p1);
    return KXERR;
}

KXRESULT KxGetTwoPlaneCrossLine(KxVec3 &org, KxVec3 &dir, const KxPlane &pl1, const KxPlane &pl2)
{
    dir = pl1.GetNormal() ^ pl2.GetNormal();
    if (dir.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    dir.Normalize();
    // across lies in the first plane at right angles to the common line, so following it from that
    // plane's origin reaches the second plane at a point belonging to both.
    KxVec3 across = pl1.GetNormal() ^ dir;
    if (across.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    across.Normalize();
    return pl2.GetIntersection(org, pl1.GetOrigin(), across);
}

KXLINEPENETRATION KxGetLinePenetration2(const KxVec2 &a1, const KxVec2 &a2, const KxVec2 &b1, const KxVec2 &b2)
{
    if (ShareEndPoint(a1, a2, b1, b2)) {
        return KXSHARINGENDPOINT;
    }
    // This rejection is more than a shortcut: the overlap test below looks at infinite lines.
    // Collinear segments (0,0)-(1,0) and (3,0)-(5,0) would be reported as overlapping if they were
    // not sorted out here.
    if (BothEndsBeyondBox<KxVec2, 2>(a1, a2, b1, b2)) {
        return KXAPART;
    }
    KxVec2 P;
    if (KxGetLineIntersection2(P, a1, a2, b1, b2) != KXOK) {
        return KxCheckLineOverlap2(a1, a2 - a1, b1, b2 - b1) == KXTRUE ? KXOVERLAPPING : KXAPART;
    }
    return ClassifyMeeting(P, P, a1, a2, b1, b2);
}

KXLINEPENETRATION KxGetLinePenetration3(const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2)
{
    if (ShareEndPoint(a1, a2, b1, b2)) {
        return KXSHARINGENDPOINT;
    }
    if (BothEndsBeyondBox<KxVec3, 3>(a1, a2, b1, b2)) {
        return KXAPART;
    }
    // Lines in space need not meet, so each line supplies its own nearest point, whereas the plane
    // version passes one point for both.
    KxVec3 P, Q;
    if (KxGetNearestPointOfTwoLine(P, Q, a1, a2, b1, b2) != KXOK) {
        return KxCheckLineOverlap3(a1, a2 - a1, b1, b2 - b1) == KXTRUE ? KXOVERLAPPING : KXAPART;
    }
    return ClassifyMeeting(P, Q, a1, a2, b1, b2);
}

KXBOOL KxIsLineSegIntersectionReliable2(const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &q1, const KxVec2 &q2)
{
    const double Lp = (p1 - p2).GetSquareLength(), Lq = (q1 - q2).GetSquareLength();
    if (Lp <= KxSquaredTolerance() || Lq <= KxSquaredTolerance()) {
        return KXFALSE;
    }
    // c is the absolute cosine of the angle between the segments, so only nearly parallel ones go
    // on to the checks below.
    const double c = fabs(KxUnitOrAsIs(p2 - p1) * KxUnitOrAsIs(q2 - q1));
    if (c <= 0.999848) {
        return KXTRUE;
    }
    struct Check {
        const KxVec2 &pos, &a, &b;
        double limit;
    };
    // The limits are squared, so dividing by 10000 means a hundredth of the length: for a segment
    // of length 100, an end of the other one closer than 1 to its line gives KXFALSE. The distance
    // is to the infinite line, even when the foot is beyond the segment.
    const Check checks[4] = {{q1, p1, p2, Lp / 10000.0}, {q2, p1, p2, Lp / 10000.0}, {p1, q1, q2, Lq / 10000.0}, {p2, q1, q2, Lq / 10000.0}};
    for (const Check &k : checks) {
        KxVec2 foot;
        if (KxGetNearestPointOnLine2(foot, k.a, k.b, k.pos) == KXOK && (foot - k.pos).GetSquareLength() < k.limit) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KxVec2 KxGetNearestPointOnLinePiece(const KxVec2 seg[2], const KxVec2 &pos)
{
    return NearestPointOnLinePiece(seg, pos);
}

KxVec3 KxGetNearestPointOnLinePiece(const KxVec3 seg[2], const KxVec3 &pos)
{
    return NearestPointOnLinePiece(seg, pos);
}

double KxGetDistanceBetweenTwoLineSegment(const KxVec3 &a1, const KxVec3 &a2, const KxVec3 &b1, const KxVec3 &b2)
{
    if (ShareEndPoint(a1, a2, b1, b2)) {
        return 0.0;
    }
    KxVec3 P, Q;
    if (KxGetNearestPointOfTwoLine(P, Q, a1, a2, b1, b2) == KXOK && SegmentInBetween(P, a1, a2) && SegmentInBetween(Q, b1, b2)) {
        return (P - Q).GetLength();
    }
    // Without a pair of nearest points inside both segments, the minimum involves at least one
    // end, so four end pairs and four perpendicular feet are compared. For (0,0,0)-(4,0,0) and the
    // parallel (1,2,0)-(3,2,0) the closest ends are √5 apart, but the feet give 2.
    double best = (a1 - b1).GetLength();
    const double ends[3] = {(a1 - b2).GetLength(), (a2 - b1).GetLength(), (a2 - b2).GetLength()};
    for (double d : ends) {
        best = d < best ? d : best;
    }
    struct FootCheck {
        const KxVec3 &pos, &a, &b;
    };
    const FootCheck feet[4] = {{b1, a1, a2}, {b2, a1, a2}, {a1, b1, b2}, {a2, b1, b2}};
    for (const FootCheck &k : feet) {
        KxVec3 foot;
        if (KxGetNearestPointOnLine3(foot, k.a, k.b, k.pos) == KXOK && SegmentInBetween(foot, k.a, k.b)) {
            const double d = (foot - k.pos).GetLength();
            best = d < best ? d : best;
        }
    }
    return best;
}

KXRESULT KxGetNearestPointOnLineSegments2(KxVec2 &np, int &idx, KXBOOL &isVertex, long n, const KxVec2 p[], const KxVec2 &pos)
{
    return NearestPointOnLineSegments(np, idx, isVertex, n, p, pos);
}

KXRESULT KxGetNearestPointOnLineSegments3(KxVec3 &np, int &idx, KXBOOL &isVertex, long n, const KxVec3 p[], const KxVec3 &pos)
{
    return NearestPointOnLineSegments(np, idx, isVertex, n, p, pos);
}

KXRESULT KxGetTangentialVectorAtNodeOfLineSegments3(KxVec3 &tan, long idx, long n, const KxVec3 p[])
{
    if (idx < 0 || idx >= n) {
        tan = KxVec3();
        return KXERR;
    }
    // Starting both at p[idx] makes the tangent one-sided at the first and last point. Duplicates
    // are skipped: for (0,0,0), (1,0,0), (1,0,0), (1,2,0) and idx 1 the direction is that of
    // (1,2,0). A path that doubles back to the same point cancels out and gives KXERR.
    KxVec3 prev = p[idx], next = p[idx];
    for (long i = idx - 1; i >= 0; --i) {
        if (!KxPointsCoincide(p[i], p[idx])) {
            prev = p[i];
            break;
        }
    }
    for (long i = idx + 1; i < n; ++i) {
        if (!KxPointsCoincide(p[i], p[idx])) {
            next = p[i];
            break;
        }
    }
    return UnitTangent(tan, next - prev);
}

KXRESULT KxGetTangentialVectorOnEdgeOfLineSegments3(KxVec3 &tan, int seg, int n, const KxVec3 p[])
{
    if (seg < 0 || seg >= n - 1) {
        tan = KxVec3();
        return KXERR;
    }
    KxVec3 t;
    // An edge of no length borrows its direction from the next distinct point further on; earlier
    // points are not consulted.
    for (int j = seg + 1; j < n; ++j) {
        if (!KxPointsCoincide(p[j], p[seg])) {
            t = p[j] - p[seg];
            break;
        }
    }
    return UnitTangent(tan, t);
}

KXRESULT KxComputeCircleLineIntersection(KxVec2 itsc[2], const KxVec2 &c, double r, const KxVec2 &p1, const KxVec2 &p2)
{
    KxVec2 u = p2 - p1;
    if (u.GetSquareLength() <= KxSquaredTolerance()) {
        return KXERR;
    }
    u.Normalize();
    // With unit u the distances along the line solve s² + 2bs + k = 0. For radius 5 about the
    // origin and the line (-10,3) to (10,3), b is -10, k is 84 and D is 16, giving (4,3) and then
    // (-4,3). A tangent line yields the same point twice.
    const double b = (p1 - c) * u;
    const double k = (p1 - c).GetSquareLength() - r * r;
    const double D = b * b - k;
    if (!(D >= 0.0)) {
        return KXERR;
    }
    const double s = sqrt(D);
    itsc[0] = p1 + u * (s - b);
    itsc[1] = p1 + u * (-b - s);
    return KXOK;
}

KXRESULT KxComputeCircleLineIntersection(KxVec2 itsc[2], const KxVec2 &c, double r, const KxVec2 ln[2])
{
    return KxComputeCircleLineIntersection(itsc, c, r, ln[0], ln[1]);
}

KXRESULT KxComputeCircleTangentPoint(KxVec2 tan[2], const KxVec2 &c, double r, const KxVec2 &from)
{
    const double d = (from - c).GetLength();
    const double h2 = d * d - r * r;
    if (!(h2 >= 0.0) || d <= KxTolerance) {
        return KXERR;
    }
    const KxVec2 u = (from - c) / d;
    const KxVec2 v(-u.y, u.x);
    // The tangent points lie symmetrically about the line from the centre to the given point. For
    // radius 3 about the origin and from (5,0), base is (1.8,0) and k is 2.4, giving (1.8,2.4) and
    // (1.8,-2.4).
    const KxVec2 base = c + u * (r * r / d);
    const double k = r * sqrt(h2) / d;
    tan[0] = base + v * k;
    tan[1] = base - v * k;
    return KXOK;
}

KXRESULT KxComputeSphereLineIntersection(KxVec3 &i1, KxVec3 &i2, const KxVec3 &c, double r, const KxVec3 &p1, const KxVec3 &p2)
{
    const KxVec3 d = p2 - p1, w = p1 - c;
    const double A = d * d, B = 2.0 * (w * d), C = w * w - r * r;
    const double D = B * B - 4.0 * A * C;
    // The strict test also covers p1 equal to p2, where A, B and D are all 0, and so prevents a
    // division by zero. Unlike the circle version, a line that only touches gives KXERR.
    if (!(D > 0.0)) {
        return KXERR;
    }
    const double s = sqrt(D);
    i1 = p1 + d * ((s - B) / (2.0 * A));
    i2 = p1 + d * ((-B - s) / (2.0 * A));
    return KXOK;
}

// The squared distance of X(s) = P + s·D from the axis through the origin along A, set equal
// to r², is a quadratic in s. The line and the axis are both of unit length here: a line or
// an axis shorter than tol, and a line parallel to the axis (leading coefficient not above
// tol²), have no two intersections and answer KXERR instead of dividing by zero.
KXRESULT KxCalculateCylinderLineIntersection(KxVec3 itsc[2], const KxVec3 &c1, const KxVec3 &c2, double r, const KxVec3 &p1, const KxVec3 &p2)
{
    // Working relative to c1 puts the axis through the origin. c1 and c2 only fix that axis; the
    // cylinder has no end caps, so hits beyond them are returned too.
    const KxVec3 P = p1 - c1;
    KxVec3 D = p2 - p1, A = c2 - c1;
    if (D.GetLength() < KxTolerance || A.GetLength() < KxTolerance) {
        return KXERR;
    }
    D.Normalize();
    A.Normalize();
    const double da = D * A, pa = P * A, aa = A * A;
    const double a = D * D + da * da * aa - 2.0 * da * da;
    const double b = 2.0 * (P * D) - 4.0 * da * pa + 2.0 * pa * da * aa;
    const double c = P * P + pa * pa * aa - 2.0 * pa * pa - r * r;
    if (!(a > KxSquaredTolerance())) {
        return KXERR;
    }
    const double disc = b * b - 4.0 * a * c;
    if (!(disc >= 0.0)) {
        return KXERR;
    }
    const double s = sqrt(disc);
    itsc[0] = c1 + P + D * ((s - b) / (2.0 * a));
    itsc[1] = c1 + P + D * ((-b - s) / (2.0 * a));
    return KXOK;
}

int KxFindClosestAxis(const KxVec3 &v, long n, const KxVec3 axes[])
{
    // An axis pointing the opposite way matches equally well. The axes are not normalised, so
    // longer ones score higher unless the caller passes equal lengths. Ties keep the lower index,
    // and an empty list also returns 0.
    int best = 0;
    double bestDot = 0.0;
    for (long i = 0; i < n; ++i) {
        const double d = fabs(v * axes[i]);
        if (i == 0 || d > bestDot) {
            best = (int)i;
            bestDot = d;
        }
    }
    return best;
}

int KxFindClosestVector(const KxVec3 &v, long n, const KxVec3 vecs[])
{
    int best = 0;
    double bestDot = 0.0;
    for (long i = 0; i < n; ++i) {
        const double d = v * vecs[i];
        // The first vector must be taken unconditionally because every product may be negative:
        // with -0.9 and -0.2 the answer is index 1, which a comparison against the initial 0.0
        // alone would miss.
        if (i == 0 || d > bestDot) {
            best = (int)i;
            bestDot = d;
        }
    }
    return best;
}
