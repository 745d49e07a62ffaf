/*
 * Decides whether a point or segment keeps a given distance from a mesh by testing polygon after
 * polygon and stopping at the first that is too near, and draws random points and directions. The
 * segment test first runs the point test on both ends. The caller owns the generator, and each
 * draw advances it.
 */
#include "kxshellclearance.h"

#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"

namespace {

// Every polygon of the mesh passes keep(vertex positions): false as soon as one does not.
template <class Keep>
bool EveryPolygonKeeps(const KxShell &shell, Keep keep)
{
    KxArray<KxVec3, 4> vtx;
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        // A polygon whose vertices cannot be fetched is skipped and does not count against the
        // query; an empty mesh passes.
        if (shell.GetVertexListOfPolygon(vtx, plHd) == KXOK && !keep(vtx)) {
            return false;
        }
    }
    return true;
}

// Every edge a-b of the polygon has dist(a, b) at least clearance.
template <class Distance>
bool EdgesKeepClear(const KxArray<KxVec3, 4> &vtx, double clearance, Distance dist)
{
    const long n = (long)vtx.GetN();
    for (long i = 0; i < n; ++i) {
        // A distance equal to clearance still passes.
        if (dist(vtx[i], vtx[(i + 1) % n]) < clearance) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool KxTestPointIsClearOfMesh(const KxShell &shell, const KxVec3 &p, double clearance)
{
    return EveryPolygonKeeps(shell, [&](const KxArray<KxVec3, 4> &vtx) {
        // Catches points just beyond the border, whose foot on the plane lies outside the polygon.
        if (!EdgesKeepClear(vtx, clearance, [&](const KxVec3 &a, const KxVec3 &b) { return KxGetPointLineSegDistance3(a, b, p); })) {
            return false;
        }
        const long n = (long)vtx.GetN();
        KxPlane pln;
        // Fails a point over the interior: with clearance 0.1, a point 0.05 above the middle of a
        // unit square is about 0.5 from its edges but is rejected here. A polygon with no fitted
        // plane is judged by its edges alone.
        return !(pln.MakeBestFitPlane(n, vtx.GetArray()) == KXOK && pln.GetDistance(p) < clearance &&
                 KXOUTSIDE != KxCheckInsidePolygon3(pln.GetNearestPoint(p), n, vtx.GetArray()));
    });
}

bool KxTestSegmentIsClearOfMesh(const KxShell &shell, const KxVec3 &p1, const KxVec3 &p2, double clearance)
{
    if (!KxTestPointIsClearOfMesh(shell, p1, clearance) || !KxTestPointIsClearOfMesh(shell, p2, clearance)) {
        return false;
    }
    return EveryPolygonKeeps(shell, [&](const KxArray<KxVec3, 4> &vtx) {
        // Only edges count here, so a segment may pass straight through the middle of a face and
        // still be clear.
        return EdgesKeepClear(vtx, clearance, [&](const KxVec3 &a, const KxVec3 &b) { return KxGetDistanceBetweenTwoLineSegment(p1, p2, a, b); });
    });
}

KxVec3 KxTestRandomPoint(std::mt19937 &rng, const KxVec3 &mn, const KxVec3 &mx)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double a = u(rng), b = u(rng), c = u(rng);
    return KxVec3(mn.x + a * (mx.x - mn.x), mn.y + b * (mx.y - mn.y), mn.z + c * (mx.z - mn.z));
}

KxVec3 KxTestRandomDirection(std::mt19937 &rng)
{
    // Three independent normal draws have no preferred direction, so scaling to unit length leaves
    // the result uniform over the sphere.
    std::normal_distribution<double> n(0.0, 1.0);
    KxVec3 d(n(rng), n(rng), n(rng));
    d.Normalize();
    return d;
}
