#ifndef KX_GEOMETRY_KXTRIANGULATECONVEXPOLYGON_H
#define KX_GEOMETRY_KXTRIANGULATECONVEXPOLYGON_H

#include "base/kxarray.h"
#include "base/kxavltree.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Triangulation of a convex polygon by cutting off one corner at a time, always the corner
// whose cut, judged together with the cuts it leaves next to it, gives the least obtuse
// triangles. The result holds three vertex indices per triangle, (previous, cut, next), in
// the order of the cuts: 3·(n - 2) indices for n ≥ 3, none for fewer points or (with a
// message) when memory runs out. The input is not examined: a polygon that is not convex
// still yields n - 2 triangles.

KxArray<long, 1> KxTriangulateConvexPolygon(const KxConstArrayMask<KxVec2> &p);  // index triangles of a convex plane polygon
KxArray<long, 1> KxTriangulateConvexPolygon(const KxConstArrayMask<KxVec3> &p);  // index triangles of a convex space polygon

template <class T>
double KxTriangulationMaxAngleCos(const T &a, const T &b, const T &c);  // cosine of the largest angle of triangle a, b, c
template <class T>
KxArray<long, 1> KxTriangulateConvexPolygonTemplate(const KxConstArrayMask<T> &p);  // the triangulation for either point type

// ---------------------------------------------------------------------------------------

namespace KxTriangulateConvexPolygonDetail {

// The cosine between the directions from corner o to a and to b; a direction shorter than
// tol is used as it is, so a degenerate edge contributes a cosine near 0.
template <class T>
double CornerCos(const T &o, const T &a, const T &b)
{
    T u = a - o, v = b - o;
    if (u.GetSquareLength() > KxTolerance * KxTolerance) {
        u /= u.GetLength();
    }
    if (v.GetSquareLength() > KxTolerance * KxTolerance) {
        v /= v.GetLength();
    }
    return u * v;
}

// The live corners of the polygon being cut, each with its entry in the ordered set of keys.
template <class T>
class CornerCutter {
public:
    explicit CornerCutter(const KxConstArrayMask<T> &pts) : p(pts), n(pts.GetN()) {}

    // The index triples, room for all of them made first; none when memory runs out.
    KxArray<long, 1> Run()
    {
        KxArray<long, 1> result;
        if (n < 3) {
            return result;
        }
        if (live.Alloc(n, KXFALSE) != KXOK || entry.Alloc(n, KXFALSE) != KXOK || result.Reserve(3 * (n - 2)) != KXOK) {
            return KxArray<long, 1>();  // the array has reported it
        }
        for (long i = 0; i < n; ++i) {
            live[i] = i;
        }
        for (long i = 0; i < n; ++i) {
            entry[i] = keys.Insert(Key((i + n - 2) % n, (i + n - 1) % n, i, (i + 1) % n, (i + 2) % n), i);
            if (entry[i] < 0) {
                return OutOfMemory();
            }
        }
        while (keys.GetN() > 2) {
            const int taken = keys.GetFirst();
            const long v = keys.GetValue(taken);
            const long prev = Prev(v), next = Next(v);
            result.AppendItem(prev);  // the three within the room made
            result.AppendItem(v);
            result.AppendItem(next);
            live[v] = -1;
            if (entry[v] != taken) {
                KxStreamOut(KXSTDERR, "Error!\nVtx to tree node table broken.\n");
            }
            keys.Delete(entry[v]);
            entry[v] = -1;
            if (Rekey(prev) != KXOK || Rekey(next) != KXOK) {
                return OutOfMemory();
            }
        }
        return result;
    }

private:
    long Prev(long v) const
    {
        long i = v;
        do {
            i = (i + n - 1) % n;
        } while (live[i] < 0 && i != v);
        return i;
    }
    long Next(long v) const
    {
        long i = v;
        do {
            i = (i + 1) % n;
        } while (live[i] < 0 && i != v);
        return i;
    }
    // The negated cosine of the worst of the triangle cut at v and the two triangles that
    // cutting its neighbours would give once v is gone; smaller is better.
    double Key(long pp, long pv, long v, long q, long qq) const
    {
        const double c0 = KxTriangulationMaxAngleCos(p[pv], p[v], p[q]);
        const double c1 = KxTriangulationMaxAngleCos(p[pp], p[pv], p[q]);
        const double c2 = KxTriangulationMaxAngleCos(p[pv], p[q], p[qq]);
        double key = -c0;
        key = -c1 > key ? -c1 : key;
        key = -c2 > key ? -c2 : key;
        return key;
    }
    KXRESULT Rekey(long v)
    {
        keys.Delete(entry[v]);
        const long pv = Prev(v), q = Next(v);
        entry[v] = keys.Insert(Key(Prev(pv), pv, v, q, Next(q)), v);
        return entry[v] < 0 ? KXERR : KXOK;
    }
    static KxArray<long, 1> OutOfMemory()
    {
        KxStreamOut(KXSTDERR, "KxTriangulateConvexPolygon()\n  Out of memory: no triangles\n");
        return KxArray<long, 1>();
    }

    const KxConstArrayMask<T> &p;
    long n;
    KxArray<long, 16> live;        // a corner's own index while it is live, -1 once cut
    KxArray<int, 16> entry;        // a corner's node in keys, -1 once cut
    KxAVLTree<double, long> keys;  // (key, corner); equal keys in insertion order
};

}  // namespace KxTriangulateConvexPolygonDetail

template <class T>
double KxTriangulationMaxAngleCos(const T &a, const T &b, const T &c)
{
    using KxTriangulateConvexPolygonDetail::CornerCos;
    const double cb = CornerCos(b, a, c), cc = CornerCos(c, b, a), ca = CornerCos(a, c, b);
    double m = cb;
    m = cc < m ? cc : m;
    m = ca < m ? ca : m;
    return m;
}

template <class T>
KxArray<long, 1> KxTriangulateConvexPolygonTemplate(const KxConstArrayMask<T> &p)
{
    return KxTriangulateConvexPolygonDetail::CornerCutter<T>(p).Run();
}

#endif
