#include "geometry/kxclip.h"

#include <math.h>

#include "base/kxmergesort.h"
#include "base/kxpointline.h"
#include "base/kxsortstep.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxtolerancecompare.h"

namespace {

const int maxCrossingsInPlace = 8;  // crossings of a segment with a polygon that need no heap

double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Cuts segment p1p2 by the line where coordinate axis equals side, keeping the part on
// which sign·(coordinate - side) is at most tol. A segment running along the side (its
// ends closer than tol in that coordinate) is kept whole.
KXRESULT ClipBySide(KxVec2 &p1, KxVec2 &p2, double side, int axis, double sign)
{
    const bool beyond1 = sign * (p1[axis] - side) > KxTolerance;
    const bool beyond2 = sign * (p2[axis] - side) > KxTolerance;
    if (beyond1 && beyond2) {
        return KXERR;
    }
    if (fabs(p1[axis] - p2[axis]) < KxTolerance) {
        return KXOK;
    }
    if (beyond1 || beyond2) {
        const int other = 1 - axis;
        KxVec2 x;
        x[other] = p1[other] + (p2[other] - p1[other]) * (side - p1[axis]) / (p2[axis] - p1[axis]);
        x[axis] = side;
        (beyond1 ? p1 : p2) = x;
    }
    return KXOK;
}

// The chord F, G as c1, c2 in the direction of v (F first when G - F is perpendicular to v).
template <class T>
void OrderAlong(T &c1, T &c2, const T &F, const T &G, const T &v)
{
    const bool forward = (G - F) * v >= 0.0;
    c1 = forward ? F : G;
    c2 = forward ? G : F;
}

// Where the line through o along unit d meets the rectangle side at coordinate axis = side,
// with the other coordinate clamped to the rectangle; false when the line runs along the
// side or meets its line outside the rectangle.
bool MeetSide2(KxVec2 &x, const KxVec2 &o, const KxVec2 &d, int axis, double side, const KxVec2 &mn, const KxVec2 &mx)
{
    const int other = 1 - axis;
    if (!(fabs(d[axis]) > KxTolerance)) {
        return false;
    }
    const double c = o[other] + (d[other] / d[axis]) * (side - o[axis]);
    if (!(mn[other] - KxTolerance < c && c < mx[other] + KxTolerance)) {
        return false;
    }
    x[axis] = side;
    x[other] = Clamp(c, mn[other], mx[other]);
    return true;
}

// Where the line through o along v meets the box face at coordinate axis = face; false when
// the line runs along the face or meets its plane outside the box (widened by tol).
bool MeetFace3(KxVec3 &x, const KxVec3 &o, const KxVec3 &v, int axis, double face, const KxVec3 &mn, const KxVec3 &mx)
{
    if (!(fabs(v[axis]) >= KxTolerance)) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (k == axis) {
            x[k] = face;
            continue;
        }
        x[k] = o[k] + (v[k] / v[axis]) * (face - o[axis]);
        if (!(mn[k] - KxTolerance <= x[k] && x[k] <= mx[k] + KxTolerance)) {
            return false;
        }
    }
    return true;
}

// Writes points into a caller array of fixed capacity.
struct PointWriter {
    KxVec3 *out;
    int capacity;
    int &count;

    bool Full() const { return count >= capacity; }
    bool Write(const KxVec3 &p)
    {
        if (Full()) {
            return false;
        }
        out[count++] = p;
        return true;
    }
};

// Appends points to a scratch polygon of at most capacity points; its storage grows only as
// far as the points need.
struct ScratchWriter {
    KxArray<KxVec3, 1024> &out;
    int capacity;

    bool Write(const KxVec3 &p) { return out.GetN() < capacity && out.AppendItem(p) == KXOK; }
};

// Cuts polygon p by the plane where coordinate axis equals s[axis], keeping the points with
// that coordinate at most s[axis] (below KXTRUE) or at least it. KXERR when the writer
// cannot take the result (it then holds the points written so far).
template <class Writer>
KXRESULT KxClipPolygon3_ByOnePlane(Writer &w, int n, const KxVec3 p[], const KxVec3 &s, int axis, KXBOOL below)
{
    if (n < 1) {
        return KXOK;
    }
    const double side = s[axis];
    auto retained = [=](const KxVec3 &q) { return below == KXTRUE ? q[axis] <= side : q[axis] >= side; };
    if (retained(p[0]) && !w.Write(p[0])) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        const KxVec3 &q = p[i], &r = p[(i + 1) % n];
        const bool qIn = retained(q), rIn = retained(r);
        if (qIn != rIn && fabs(q[axis] - r[axis]) > KxTolerance) {
            KxVec3 x = q + (r - q) * ((side - q[axis]) / (r[axis] - q[axis]));
            x[axis] = side;
            if (!w.Write(x)) {
                return KXERR;
            }
        }
        if (i == n - 1) {
            return KXOK;
        }
        if (rIn && !w.Write(r)) {
            return KXERR;
        }
    }
    return KXOK;
}

// The piece of a segment from a to b goes to ins when its midpoint is inside the polygon,
// to outs otherwise. KXERR when the piece cannot be kept.
template <int N>
KXRESULT AppendPiece(KxArray<KxVec2, N, long> &ins, KxArray<KxVec2, N, long> &outs, const KxVec2 &a, const KxVec2 &b, const KxConstArrayMask<KxVec2> &polygon)
{
    const KxVec2 mid = (a + b) / 2.0;
    KxArray<KxVec2, N, long> &to = KxCheckInsidePolygon2(mid, polygon.GetN(), polygon.GetArray()) == KXINSIDE ? ins : outs;
    return (to.AppendItem(a) == KXOK && to.AppendItem(b) == KXOK) ? KXOK : KXERR;
}

// The pieces of p1p2 between its ends and the crossings, sorted along it, in ins and outs.
template <int N>
KXRESULT AppendPieces(KxArray<KxVec2, N, long> &ins, KxArray<KxVec2, N, long> &outs, const KxVec2 &p1, const KxVec2 &p2,
                      const KxConstArrayMask<KxVec2> &crossings, const KxConstArrayMask<KxVec2> &polygon)
{
    const long nx = crossings.GetN();
    if (nx == 0) {
        return AppendPiece(ins, outs, p1, p2, polygon);
    }
    if (AppendPiece(ins, outs, p1, crossings[0], polygon) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i + 1 < nx; ++i) {
        if (!KxPointsCoincide(crossings[i], crossings[i + 1]) && AppendPiece(ins, outs, crossings[i], crossings[i + 1], polygon) != KXOK) {
            return KXERR;
        }
    }
    return AppendPiece(ins, outs, crossings[nx - 1], p2, polygon);
}

}  // namespace

KXRESULT KxClipLineSegByTopSide(KxVec2 &p1, KxVec2 &p2, double y)
{
    return ClipBySide(p1, p2, y, 1, 1.0);
}

KXRESULT KxClipLineSegByBottomSide(KxVec2 &p1, KxVec2 &p2, double y)
{
    return ClipBySide(p1, p2, y, 1, -1.0);
}

KXRESULT KxClipLineSegByLeftSide(KxVec2 &p1, KxVec2 &p2, double x)
{
    return ClipBySide(p1, p2, x, 0, -1.0);
}

KXRESULT KxClipLineSegByRightSide(KxVec2 &p1, KxVec2 &p2, double x)
{
    return ClipBySide(p1, p2, x, 0, 1.0);
}

KXRESULT KxClipLineSeg2(KxVec2 &c1, KxVec2 &c2, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &a, const KxVec2 &b)
{
    c1 = p1;
    c2 = p2;
    if (KxClipLineSegByTopSide(c1, c2, a.y > b.y ? a.y : b.y) != KXOK || KxClipLineSegByBottomSide(c1, c2, a.y < b.y ? a.y : b.y) != KXOK ||
        KxClipLineSegByRightSide(c1, c2, a.x > b.x ? a.x : b.x) != KXOK || KxClipLineSegByLeftSide(c1, c2, a.x < b.x ? a.x : b.x) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

// The first point is the first side met in the order left, right, bottom, top; the second
// the meeting point farthest from it in the order left, bottom, right, top, a later side
// winning ties. Both are clamped onto the rectangle.
KXRESULT KxClipInfiniteLine2(KxVec2 &c1, KxVec2 &c2, const KxVec2 &o, const KxVec2 &v, const KxVec2 &a, const KxVec2 &b)
{
    KxVec2 d = v;
    if (d.GetLength() > KxTolerance) {
        d /= d.GetLength();
    }
    const KxRectTemplate<KxVec2> box(a, b);
    const KxVec2 &mn = box.Min(), &mx = box.Max();

    struct Side {
        int axis;
        double at;
    };
    const Side firstOrder[4] = {{0, mn.x}, {0, mx.x}, {1, mn.y}, {1, mx.y}};
    const Side secondOrder[4] = {{0, mn.x}, {1, mn.y}, {0, mx.x}, {1, mx.y}};

    KxVec2 F;
    bool found = false;
    for (const Side &s : firstOrder) {
        if (MeetSide2(F, o, d, s.axis, s.at, mn, mx)) {
            found = true;
            break;
        }
    }
    if (!found) {
        return KXERR;
    }
    KxVec2 G;
    double best = -1.0;
    for (const Side &s : secondOrder) {
        KxVec2 x;
        if (MeetSide2(x, F, d, s.axis, s.at, mn, mx) && (x - F).GetSquareLength() >= best) {
            G = x;
            best = (x - F).GetSquareLength();
        }
    }
    if (best < 0.0) {
        return KXERR;
    }
    OrderAlong(c1, c2, F, G, v);
    return KXOK;
}

// As the plane form over the six faces in the order x, y, z (minimum face first), without
// normalising v or clamping, and with the earlier face winning ties.
KXRESULT KxClipInfiniteLine3(KxVec3 &c1, KxVec3 &c2, const KxVec3 &o, const KxVec3 &v, const KxVec3 &a, const KxVec3 &b)
{
    const KxRectTemplate<KxVec3> box(a, b);
    const KxVec3 &mn = box.Min(), &mx = box.Max();

    KxVec3 F;
    bool found = false;
    for (int axis = 0; axis < 3 && !found; ++axis) {
        found = MeetFace3(F, o, v, axis, mn[axis], mn, mx) || MeetFace3(F, o, v, axis, mx[axis], mn, mx);
    }
    if (!found) {
        return KXERR;
    }
    KxVec3 G;
    double best = -1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double faces[2] = {mn[axis], mx[axis]};
        for (double face : faces) {
            KxVec3 x;
            if (MeetFace3(x, F, v, axis, face, mn, mx) && (x - F).GetSquareLength() > best) {
                G = x;
                best = (x - F).GetSquareLength();
            }
        }
    }
    if (best < 0.0) {
        return KXERR;
    }
    OrderAlong(c1, c2, F, G, v);
    return KXOK;
}

// Rejects a segment beyond one face and accepts one wholly inside without a division;
// otherwise the chord of its line through the box is intersected with the segment.
KXRESULT KxClipLineSeg3(KxVec3 &c1, KxVec3 &c2, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &a, const KxVec3 &b)
{
    const KxRectTemplate<KxVec3> box(a, b);
    const KxVec3 &mn = box.Min(), &mx = box.Max();
    int within = 0;
    for (int k = 0; k < 3; ++k) {
        if ((p1[k] < mn[k] && p2[k] < mn[k]) || (p1[k] > mx[k] && p2[k] > mx[k])) {
            return KXERR;
        }
        if (mn[k] <= p1[k] && p1[k] <= mx[k] && mn[k] <= p2[k] && p2[k] <= mx[k]) {
            ++within;
        }
    }
    if (within == 3) {
        c1 = p1;
        c2 = p2;
        return KXOK;
    }
    KxVec3 q1, q2;
    if (KxClipInfiniteLine3(q1, q2, p1, p2 - p1, mn, mx) != KXOK) {
        return KXERR;
    }
    const bool q1In = KxCheckInBetween3(q1, p1, p2) == KXTRUE;
    const bool q2In = KxCheckInBetween3(q2, p1, p2) == KXTRUE;
    if (q1In && q2In) {
        c1 = q1;
        c2 = q2;
    } else if (q1In) {
        c1 = q1;
        c2 = p2;
    } else if (q2In) {
        if (KxCheckInBetween3(p1, q1, q2) == KXTRUE) {
            c1 = p1;
            c2 = q2;
        } else {
            c1 = q2;
            c2 = p2;
        }
    } else {
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxZClip(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2, double z)
{
    if (!(fabs(p2.z - p1.z) >= KxTolerance)) {
        return KXERR;
    }
    const double t = (z - p1.z) / (p2.z - p1.z);
    crs = p1 + (p2 - p1) * t;
    crs.z = z;
    return KXOK;
}

KXRESULT KxClipLineWithNearZ(KxVec3 &c1, KxVec3 &c2, const KxVec3 &p1, const KxVec3 &p2, double nearZ, KXBOOL farSideVisible)
{
    auto visible = [=](const KxVec3 &p) { return farSideVisible == KXTRUE ? p.z >= nearZ : p.z <= nearZ; };
    const bool v1 = visible(p1), v2 = visible(p2);
    if (v1 && v2) {
        c1 = p1;
        c2 = p2;
        return KXOK;
    }
    if (!v1 && !v2) {
        return KXERR;
    }
    KxVec3 x;
    if (KxZClip(x, p1, p2, nearZ) != KXOK) {
        return KXERR;
    }
    if (v2) {
        c1 = x;
        c2 = p2;
    } else {
        c1 = p1;
        c2 = x;
    }
    return KXOK;
}

// Each edge contributes its start when kept and, when it crosses the plane, the crossing
// point with z exactly nearZ. A kept end lying on the plane is its own crossing and is not
// repeated; an edge that changes side while running within tol of parallel to the plane
// has no usable crossing, and its kept end alone remains. clipped then holds the result; it
// stays as it was when memory runs out (KXERR).
KXRESULT KxClipPolygonWithNearZ(KxArray<KxVec3> &clipped, long n, const KxVec3 p[], double nearZ, KXBOOL keepAbove)
{
    auto kept = [=](const KxVec3 &q) { return keepAbove == KXTRUE ? q.z >= nearZ : q.z <= nearZ; };
    KxArray<KxVec3> result;
    for (long i = 0; i < n; i++) {
        const KxVec3 &a = p[i], &b = p[(i + 1) % n];
        const bool keepA = kept(a), keepB = kept(b);
        if (keepA && result.AppendItem(a) != KXOK) {
            return KXERR;
        }
        KxVec3 crs;
        if (keepA != keepB && (keepA ? a.z : b.z) != nearZ && KxZClip(crs, a, b, nearZ) == KXOK && result.AppendItem(crs) != KXOK) {
            return KXERR;
        }
    }
    clipped.MoveFrom(result);
    return clipped.GetN() > 2 ? KXOK : KXERR;
}

// Accepts a polygon wholly inside and rejects one wholly beyond one face by comparisons;
// otherwise cuts it by the six face planes in turn, through two scratch polygons of at most
// capacity points that live inside the call (on the heap only beyond 1024 points).
KXRESULT KxClipPolygon3(int &count, KxVec3 out[], int capacity, int n, const KxVec3 p[], const KxVec3 &a, const KxVec3 &b)
{
    const KxRectTemplate<KxVec3> box(a, b);
    const KxVec3 &mn = box.Min(), &mx = box.Max();
    int inside = 0, belowMin[3] = {0, 0, 0}, aboveMax[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        bool in = true;
        for (int k = 0; k < 3; ++k) {
            in = in && mn[k] <= p[i][k] && p[i][k] <= mx[k];
            if (p[i][k] < mn[k]) {
                ++belowMin[k];
            } else if (p[i][k] > mx[k]) {
                ++aboveMax[k];
            }
        }
        inside += in ? 1 : 0;
    }
    if (inside == n) {
        if (capacity < n) {
            return KXERR;
        }
        for (int i = 0; i < n; ++i) {
            out[i] = p[i];
        }
        count = n;
        return KXOK;
    }
    for (int k = 0; k < 3; ++k) {
        if (belowMin[k] == n || aboveMax[k] == n) {
            count = 0;
            return KXOK;
        }
    }
    if (capacity <= 0) {
        return KXERR;
    }
    struct Cut {
        const KxVec3 &at;
        int axis;
        KXBOOL below;
    };
    const Cut cuts[6] = {{mn, 0, KXFALSE}, {mn, 1, KXFALSE}, {mn, 2, KXFALSE}, {mx, 0, KXTRUE}, {mx, 1, KXTRUE}, {mx, 2, KXTRUE}};
    KxArray<KxVec3, 1024> scratch[2];
    const KxVec3 *from = p;
    int fromN = n;
    for (int c = 0; c < 5; ++c) {
        KxArray<KxVec3, 1024> &to = scratch[c % 2];
        to.CleanUp();
        ScratchWriter w{to, capacity};
        if (KxClipPolygon3_ByOnePlane(w, fromN, from, cuts[c].at, cuts[c].axis, cuts[c].below) != KXOK) {
            return KXERR;
        }
        from = to.GetArray();
        fromN = (int)to.GetN();
    }
    int written = 0;
    PointWriter w{out, capacity, written};
    const KXRESULT res = KxClipPolygon3_ByOnePlane(w, fromN, from, cuts[5].at, cuts[5].axis, cuts[5].below);
    count = written;
    return res;
}

// Walks the polygon from its first point on the kept side, writing the kept points, the
// points on the plane next to kept ones, and the crossings of edges whose ends lie on
// opposite sides. A result that does not fit in out is KXERR, as in KxClipPolygon3; out
// then holds the points written so far.
KXRESULT KxClipPolygonByPlane(int &count, KxVec3 out[], int capacity, int n, const KxVec3 p[], const KxPlane &pln, int side)
{
    count = 0;
    if (n < 1) {
        return KXERR;
    }
    KxArray<int, 8> sides;
    if (sides.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    int start = -1;
    for (int i = 0; i < n; ++i) {
        sides[i] = pln.GetSideOfPlane(p[i]);
        if (start < 0 && sides[i] == side) {
            start = i;
        }
    }
    if (start < 0) {
        return KXERR;
    }
    PointWriter w{out, capacity, count};
    int last = side;
    for (int m = 0; m < n; ++m) {
        const int i = (start + m) % n, j = (i + 1) % n;
        KxVec3 x;
        bool fits = true;
        if (sides[i] == side) {
            fits = w.Write(p[i]);
            if (fits && sides[j] == -side && pln.GetIntersection(x, p[i], p[j] - p[i]) == KXOK) {
                fits = w.Write(x);
            }
            last = side;
        } else if (sides[i] == -side) {
            last = -side;
            if (sides[j] == side && pln.GetIntersection(x, p[i], p[j] - p[i]) == KXOK) {
                fits = w.Write(x);
            }
        } else if (last == side || sides[j] == side) {
            fits = w.Write(p[i]);
        }
        if (!fits) {
            return KXERR;
        }
    }
    return count >= 3 ? KXOK : KXERR;
}

// Rejects by the polygon's rectangle; otherwise the segment is cut at every crossing with
// an edge (away from its ends) and each piece is sorted by where its midpoint lies. The
// pieces are gathered apart and handed over at the end, so that ins and outs stay as they
// were when memory runs out (KXERR). The crossings of a segment with a polygon of a few
// sides, and the merge sort's buffers for them, are kept in place.
template <int N>
KXRESULT KxClipLineByPolygon(KxArray<KxVec2, N, long> &ins, KxArray<KxVec2, N, long> &outs, const KxVec2 &p1, const KxVec2 &p2,
                             const KxConstArrayMask<KxVec2> &polygon, const KxRectTemplate<KxVec2> &rect)
{
    KxArray<KxVec2, N, long> in, out;
    const KxVec2 &mn = rect.Min(), &mx = rect.Max();
    if ((mn.x > p1.x && mn.x > p2.x) || (mn.y > p1.y && mn.y > p2.y) || (mx.x < p1.x && mx.x < p2.x) || (mx.y < p1.y && mx.y < p2.y)) {
        if (out.AppendItem(p1) != KXOK || out.AppendItem(p2) != KXOK) {
            return KXERR;
        }
        ins.MoveFrom(in);
        outs.MoveFrom(out);
        return KXOK;
    }
    const long n = polygon.GetN();
    KxArray<KxVec2, maxCrossingsInPlace> crossings;
    KxArray<double, maxCrossingsInPlace> along;
    for (long k = 0; k < n; ++k) {
        const KxVec2 &A = polygon[k], &B = polygon[(k + 1) % n];
        KxVec2 x;
        if (KxGetLineIntersection2(x, p1, p2, A, B) == KXOK && KxCheckInBetween2(x, p1, p2) == KXTRUE && KxCheckInBetween2(x, A, B) == KXTRUE &&
            !KxPointsCoincide(x, p1) && !KxPointsCoincide(x, p2) && (crossings.AppendItem(x) != KXOK || along.AppendItem((x - p1) * (p2 - p1)) != KXOK)) {
            return KXERR;
        }
    }
    const long nx = crossings.GetN();
    KxArray<double, maxCrossingsInPlace> alongBuffer;
    KxArray<KxVec2, maxCrossingsInPlace> crossingBuffer;
    if (alongBuffer.Alloc(nx, KXFALSE) == KXOK && crossingBuffer.Alloc(nx, KXFALSE) == KXOK) {
        KxMergeSortWithBuffer(nx, along.GetArray(), crossings.GetArray(), alongBuffer.GetArray(), crossingBuffer.GetArray());
    } else {
        // No memory for the merge buffers: the same stable order, sorted in place.
        KxSortStep::InsertionSort(nx, along.GetArray(), crossings.GetArray(), [](double a, double b) { return KxDefaultComparer::IsLessThan(a, b); });
    }
    if (AppendPieces(in, out, p1, p2, crossings, polygon) != KXOK) {
        return KXERR;
    }
    ins.MoveFrom(in);
    outs.MoveFrom(out);
    return KXOK;
}

template KXRESULT KxClipLineByPolygon<2>(KxArray<KxVec2, 2, long> &, KxArray<KxVec2, 2, long> &, const KxVec2 &, const KxVec2 &,
                                         const KxConstArrayMask<KxVec2> &, const KxRectTemplate<KxVec2> &);
template KXRESULT KxClipLineByPolygon<8>(KxArray<KxVec2, 8, long> &, KxArray<KxVec2, 8, long> &, const KxVec2 &, const KxVec2 &,
                                         const KxConstArrayMask<KxVec2> &, const KxRectTemplate<KxVec2> &);
