#include "geometry/kxtracelinesegment.h"

#include <algorithm>
#include <math.h>

#include "base/kxpointline.h"
#include "base/kxtolerance.h"

static KxTraceLineSegment::Tracer MakeTracer(const KxVec3 &pos, long long segment, double parameter)
{
    KxTraceLineSegment::Tracer tracer;
    tracer.position = pos;
    tracer.segment = segment;
    tracer.parameter = parameter;
    tracer.wrapped = KXFALSE;
    return tracer;
}

KxTraceLineSegment::KxTraceLineSegment() : isLoop(KXFALSE), totalLength(0.0)
{
    current = MakeTracer(KxVec3(), -1, 0.0);
}

// The length of each segment of the points and the arc length at each point; KXERR when
// memory runs out.
static KXRESULT MeasureSegments(KxArray<double> &segmentLength, KxArray<double> &lengthFromStart, double &totalLength, const KxArray<KxVec3> &points)
{
    const long n = points.GetN();
    totalLength = 0.0;
    if (n == 0) {
        return KXOK;
    }
    if (segmentLength.Alloc(n - 1, KXFALSE) != KXOK || lengthFromStart.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    lengthFromStart[0] = 0.0;
    for (long i = 0; i + 1 < n; i++) {
        const double len = (points[i + 1] - points[i]).GetLength();
        totalLength += len;
        segmentLength[i] = len;
        lengthFromStart[i + 1] = totalLength;
    }
    return KXOK;
}

// Setting no point empties the polyline together with everything derived from it. The new
// points and their lengths are made apart, so that the polyline stays as it was when memory
// runs out.
KXRESULT KxTraceLineSegment::SetLineSegment(long n, const KxVec3 p[], KXBOOL loop)
{
    KxArray<KxVec3> newPoints;
    const long count = (n > 0 && p != nullptr ? n : 0);
    if (newPoints.Set(count, p) != KXOK || (loop == KXTRUE && 0 < count && newPoints.AppendItem(p[0]) != KXOK)) {
        return KXERR;
    }
    KxArray<double> newSegmentLength, newLengthFromStart;
    double length;
    if (MeasureSegments(newSegmentLength, newLengthFromStart, length, newPoints) != KXOK) {
        return KXERR;
    }
    MakeEmpty();
    isLoop = loop;
    if (count == 0) {
        return KXERR;
    }
    points.MoveFrom(newPoints);
    segmentLength.MoveFrom(newSegmentLength);
    lengthFromStart.MoveFrom(newLengthFromStart);
    return Restart(length);
}

KXRESULT KxTraceLineSegment::ResetLineSegment(void)
{
    if (points.GetN() == 0) {
        return KXERR;
    }
    KxArray<double> newSegmentLength, newLengthFromStart;
    double length;
    if (MeasureSegments(newSegmentLength, newLengthFromStart, length, points) != KXOK) {
        return KXERR;
    }
    segmentLength.MoveFrom(newSegmentLength);
    lengthFromStart.MoveFrom(newLengthFromStart);
    return Restart(length);
}

// Takes the measured length and puts the current position at the start; a polyline too
// short to trace is emptied.
KXRESULT KxTraceLineSegment::Restart(double length)
{
    totalLength = length;
    current = MakeTracer(points[0], 0, 0.0);
    if (totalLength < KxTolerance) {
        MakeEmpty();  // too short to trace
        return KXERR;
    }
    return KXOK;
}

void KxTraceLineSegment::MakeEmpty(void)
{
    points.CleanUp();
    segmentLength.CleanUp();
    lengthFromStart.CleanUp();
    totalLength = 0.0;
    current = MakeTracer(KxVec3(), -1, 0.0);
}

KXBOOL KxTraceLineSegment::IsLoop(void) const
{
    return isLoop;
}

const double &KxTraceLineSegment::GetTotalLength(void) const
{
    return totalLength;
}

long KxTraceLineSegment::GetNumPoint(void) const
{
    return points.GetN();
}

const KxVec3 &KxTraceLineSegment::GetCurrentPosition(void) const
{
    return current.position;
}

long long KxTraceLineSegment::GetCurrentSegment(void) const
{
    return current.segment;
}

KxVec3 KxTraceLineSegment::GetCurrentTangent(void) const
{
    const long n = points.GetN();
    if (n < 2) {
        return KxVec3();
    }
    const long long s = current.segment;
    KxVec3 t = (0 <= s && s < n - 1) ? points[s + 1] - points[s] : points[n - 1] - points[n - 2];
    t.Normalize();
    return t;
}

KXRESULT KxTraceLineSegment::MoveByDistance(const double &dist)
{
    return MoveByDistance(current, dist);
}

KXRESULT KxTraceLineSegment::SetPositionByParameter(const double &param)
{
    return SetPositionByParameter(current, param);
}

KxTraceLineSegment::Tracer KxTraceLineSegment::Head(void) const
{
    if (NumSegment() < 1) {
        return MakeTracer(KxVec3(), -1, 0.0);
    }
    return MakeTracer(points[0], 0, 0.0);
}

KxTraceLineSegment::Tracer KxTraceLineSegment::Tail(void) const
{
    Tracer tracer = MakeTracer(KxVec3(), -1, 0.0);
    if (NumSegment() >= 1) {
        PlaceAtEnd(tracer);
    }
    return tracer;
}

// The nearest vertex or foot of a perpendicular; ties keep the earlier candidate, and a
// vertex is looked at before the segment that starts at it.
KXRESULT KxTraceLineSegment::SetPosition(Tracer &tracer, const KxVec3 &pos) const
{
    const long n = points.GetN();
    tracer = MakeTracer(KxVec3(), -1, 0.0);
    if (n == 0) {
        return KXOK;
    }
    double bestDist = -1.0;
    for (long m = 0; m < n; m++) {
        const double dv = (points[m] - pos).GetLength();
        if (bestDist < 0.0 || bestDist > dv) {
            bestDist = dv;
            tracer.position = points[m];
            tracer.segment = (m < n - 1 ? m : n - 2);
            tracer.parameter = (m < n - 1 ? 0.0 : 1.0);
        }
        if (m < n - 1) {
            KxVec3 foot;
            if (KxGetNearestPointOnLine3(foot, points[m], points[m + 1], pos) == KXOK && KxCheckInBetween3(foot, points[m], points[m + 1]) == KXTRUE) {
                const double df = (foot - pos).GetLength();
                if (bestDist > df) {
                    bestDist = df;
                    tracer.position = foot;
                    tracer.segment = m;
                    tracer.parameter = (foot - points[m]).GetLength() / (points[m + 1] - points[m]).GetLength();
                }
            }
        }
    }
    return KXOK;
}

// Places the tracer at an arc length, searching from its current segment so that small
// moves cost little. A loop takes the arc length modulo its length; an open polyline
// clamps it to its ends.
KXRESULT KxTraceLineSegment::MoveToDistanceFromP0(Tracer &tracer, double arcLength) const
{
    const long nSeg = NumSegment();
    if (nSeg < 1 || isfinite(arcLength) == 0) {
        return KXERR;
    }
    if (isLoop == KXTRUE) {
        arcLength = fmod(arcLength, totalLength);
        if (arcLength < 0.0) {
            arcLength += totalLength;
        }
    } else if (arcLength <= 0.0) {
        tracer = Head();
        return KXOK;
    } else if (arcLength >= totalLength) {
        PlaceAtEnd(tracer);
        tracer.wrapped = KXFALSE;
        return KXOK;
    }

    tracer.wrapped = KXFALSE;
    long long s = (0 <= tracer.segment && tracer.segment < nSeg) ? tracer.segment : 0;
    if (arcLength < lengthFromStart[s]) {
        while (s > 0 && lengthFromStart[s] > arcLength) {
            s--;
        }
    } else {
        while (s < nSeg - 1 && arcLength > lengthFromStart[s + 1]) {
            s++;
        }
    }
    tracer.segment = s;
    tracer.parameter = ParameterOnSegment(s, arcLength);
    tracer.position = PointOnSegment(s, tracer.parameter);
    return KXOK;
}

KXRESULT KxTraceLineSegment::MoveByDistance(Tracer &tracer, const double &dist) const
{
    if (IsOnThisPolyline(tracer) != KXTRUE || isfinite(dist) == 0) {
        return KXERR;
    }
    tracer.wrapped = KXFALSE;
    if (dist > 0.0) {
        MoveAlong(tracer, dist, true);
    } else if (dist < 0.0) {
        MoveAlong(tracer, -dist, false);
    }
    return KXOK;
}

KXRESULT KxTraceLineSegment::SetPositionByParameter(Tracer &tracer, const double &param) const
{
    const long n = points.GetN();
    if (NumSegment() < 1 || isfinite(param) == 0) {
        return KXERR;
    }
    double u = param;
    if (isLoop == KXTRUE) {
        if (u > 1.0) {
            u = fmod(u, 1.0);
        } else if (u < 0.0) {
            u = 1.0 - fmod(-u, 1.0);
        }
    } else {
        u = std::clamp(u, 0.0, 1.0);
    }
    const double a = u * totalLength;
    long lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const long mid = (lo + hi) / 2;
        if (a > lengthFromStart[mid]) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    tracer.segment = lo;
    tracer.parameter = std::clamp(ParameterOnSegment(lo, a), 0.0, 1.0);
    tracer.position = PointOnSegment(lo, tracer.parameter);
    return KXOK;
}

KXRESULT KxTraceLineSegment::SetPositionByVertex(Tracer &tracer, int vertex) const
{
    const long n = points.GetN();
    if (vertex < 0 || vertex >= n || n < 2) {
        return KXERR;
    }
    if (vertex < n - 1) {
        tracer.position = points[vertex];
        tracer.segment = vertex;
        tracer.parameter = 0.0;
    } else {
        const KXBOOL wrapped = tracer.wrapped;
        PlaceAtEnd(tracer);
        tracer.wrapped = wrapped;
    }
    return KXOK;
}

double KxTraceLineSegment::GetParameter(const Tracer &tracer) const
{
    if (IsOnThisPolyline(tracer) != KXTRUE) {
        return -1.0;
    }
    const long long s = tracer.segment;
    return (segmentLength[s] * tracer.parameter + lengthFromStart[s]) / totalLength;
}

long KxTraceLineSegment::NumSegment(void) const
{
    return points.GetN() > 1 ? points.GetN() - 1 : 0;
}

KXBOOL KxTraceLineSegment::IsOnThisPolyline(const Tracer &tracer) const
{
    return (0 <= tracer.segment && tracer.segment < NumSegment()) ? KXTRUE : KXFALSE;
}

KxVec3 KxTraceLineSegment::PointOnSegment(long long s, double t) const
{
    return points[s] * (1.0 - t) + points[s + 1] * t;
}

// Where an arc length falls on segment s; 0 on a segment of no length.
double KxTraceLineSegment::ParameterOnSegment(long long s, double arcLength) const
{
    if (segmentLength[s] <= 0.0) {
        return 0.0;
    }
    return (arcLength - lengthFromStart[s]) / segmentLength[s];
}

// The last vertex, as the end of the last segment; the wrapped flag is cleared.
void KxTraceLineSegment::PlaceAtEnd(Tracer &tracer) const
{
    const long n = points.GetN();
    tracer.position = points[n - 1];
    tracer.segment = n - 2;
    tracer.parameter = 1.0;
    tracer.wrapped = KXFALSE;
}

// Walks the tracer along the polyline by dist (not negative), forward or backward. A move
// that ends exactly at a vertex leaves the tracer at the entry of the next segment in the
// direction of travel (parameter 0 going forward, 1 going backward), except at the two ends
// of an open polyline, where it stops. On a loop, whole turns are taken off first (they
// cross the seam), so that a long move visits each segment at most about twice.
void KxTraceLineSegment::MoveAlong(Tracer &tracer, double dist, bool forward) const
{
    const long long last = NumSegment() - 1;
    const double entryParameter = forward ? 0.0 : 1.0;
    if (isLoop == KXTRUE && dist > totalLength) {
        tracer.wrapped = KXTRUE;
        dist = fmod(dist, totalLength);
    }
    long long s = tracer.segment;
    double t = tracer.parameter;
    while (dist > 0.0) {
        const double len = segmentLength[s];
        const double room = forward ? (1.0 - t) * len : t * len;  // to the end of the segment in the direction of travel
        if (dist < room) {
            t = std::clamp(forward ? t + dist / len : t - dist / len, 0.0, 1.0);
            tracer.position = PointOnSegment(s, t);
            break;
        }
        if (forward ? s < last : s >= 1) {
            s += forward ? 1 : -1;
        } else if (isLoop != KXTRUE) {
            t = 1.0 - entryParameter;
            tracer.position = points[forward ? last + 1 : 0];
            break;
        } else {
            s = forward ? 0 : last;
            tracer.wrapped = KXTRUE;
        }
        t = entryParameter;
        tracer.position = points[forward ? s : s + 1];
        dist -= room;
    }
    tracer.segment = s;
    tracer.parameter = t;
}
