#ifndef KX_GEOMETRY_KXTRACELINESEGMENT_H
#define KX_GEOMETRY_KXTRACELINESEGMENT_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

// A polyline in space, open or closed into a loop, with its segment lengths computed once,
// and positions on it: by arc length, by a parameter from 0 at the start to 1 at the end,
// at a vertex, or nearest to a point, moved forward or backward by a distance (wrapping
// around a loop). The object keeps one current position; callers may hold any number of
// further positions as Tracer values. A loop stores its first point once more at the end,
// so that the closing segment is the last ordinary segment.
//
// A usable polyline has at least two points and a length of at least KxTolerance; setting
// anything shorter fails and leaves the polyline empty. On an empty polyline, or with a
// Tracer whose segment is not one of this polyline's, the placing and moving operations
// answer KXERR and change nothing. Setting or resetting a polyline when memory runs out
// answers KXERR and leaves the polyline as it was.
class KxTraceLineSegment {
public:
    // A position on the polyline.
    class Tracer {
    public:
        const KxVec3 &GetPosition(void) const { return position; }  // the point
        long long GetSegment(void) const { return segment; }        // its segment, 0 .. n-2 (-1 on an empty polyline)

        KxVec3 position;           // the point
        long long segment = -1;    // segment the point lies on, from P[segment] to P[segment+1]
        double parameter = 0.0;    // 0 at P[segment] .. 1 at P[segment+1]
        KXBOOL wrapped = KXFALSE;  // KXTRUE when the last move crossed the seam of a loop
    };

    KxTraceLineSegment();  // an empty polyline

    KXRESULT SetLineSegment(long n, const KxVec3 p[], KXBOOL loop);  // sets the points (p may be null with n = 0) and resets
    KXRESULT ResetLineSegment(void);                                 // recomputes the lengths, current position to the start

    KXBOOL IsLoop(void) const;                 // the polyline is closed
    const double &GetTotalLength(void) const;  // sum of the segment lengths
    long GetNumPoint(void) const;              // stored points (a loop's first point counted twice)

    const KxVec3 &GetCurrentPosition(void) const;          // the current point
    long long GetCurrentSegment(void) const;               // the current segment
    KxVec3 GetCurrentTangent(void) const;                  // unit direction of the current segment
    KXRESULT MoveByDistance(const double &dist);           // moves the current position along the polyline
    KXRESULT SetPositionByParameter(const double &param);  // places the current position at a fraction of the length

    Tracer Head(void) const;                                                     // a position at the start
    Tracer Tail(void) const;                                                     // a position at the end
    KXRESULT SetPosition(Tracer &tracer, const KxVec3 &pos) const;               // the point of the polyline nearest to pos
    KXRESULT MoveToDistanceFromP0(Tracer &tracer, double arcLength) const;       // at an arc length from the start
    KXRESULT MoveByDistance(Tracer &tracer, const double &dist) const;           // moves forward (> 0) or backward (< 0)
    KXRESULT SetPositionByParameter(Tracer &tracer, const double &param) const;  // at a fraction of the length
    KXRESULT SetPositionByVertex(Tracer &tracer, int vertex) const;              // at a vertex; KXERR outside 0 .. n-1
    double GetParameter(const Tracer &tracer) const;                             // fraction of the length at the position; -1 for no segment

private:
    void MakeEmpty(void);
    KXRESULT Restart(double length);
    long NumSegment(void) const;
    KXBOOL IsOnThisPolyline(const Tracer &tracer) const;
    KxVec3 PointOnSegment(long long s, double t) const;
    double ParameterOnSegment(long long s, double arcLength) const;
    void PlaceAtEnd(Tracer &tracer) const;
    void MoveAlong(Tracer &tracer, double dist, bool forward) const;

    KXBOOL isLoop;                    // the polyline is closed
    KxArray<KxVec3> points;           // P[0] .. P[n-1]; a loop repeats P[0] at the end
    Tracer current;                   // the built-in position
    double totalLength;               // sum of all segment lengths
    KxArray<double> segmentLength;    // n-1 entries: |P[i+1] - P[i]|
    KxArray<double> lengthFromStart;  // n entries: arc length from P[0] to P[i]
};

#endif
