#include "geometry/kxtriangleblockscreen.h"

#include <float.h>
#include <math.h>

#include "base/kxtolerance.h"

namespace {

bool IsFinite(const KxVec3 &v)
{
    return isfinite(v.x) && isfinite(v.y) && isfinite(v.z);
}

// The interval of three projections against a symmetric interval of radius r: true when
// they are apart by more than gap.
bool ApartOnAxis(double p0, double p1, double p2, double r, double gap)
{
    const double lo = fmin(p0, fmin(p1, p2)), hi = fmax(p0, fmax(p1, p2));
    return lo - r > gap || -r - hi > gap;
}

}  // namespace

KxTriangleBlockScreen::KxTriangleBlockScreen(const KxVec3 tri[3], const KxVec3 &nom) : nom(nom), triAbs(0.0)
{
    usable = IsFinite(nom) && fabs(nom.GetSquareLength() - 1.0) < 1e-9;
    for (int i = 0; i < 3; ++i) {
        vtx[i] = tri[i];
        usable = usable && IsFinite(tri[i]);
        for (int k = 0; k < 3; ++k) {
            triAbs = fmax(triAbs, fabs(tri[i][k]));
        }
    }
    for (int i = 0; i < 3; ++i) {
        edge[i] = vtx[(i + 1) % 3] - vtx[i];
        edgeLen[i] = edge[i].GetLength();
    }
}

// Everything is measured from the block's centre, so that the block is the box of half
// extents h around the origin. The margin covers the full test's tolerances (8 KxTolerance)
// and the rounding of coordinates of the given magnitude.
KxTriangleBlockScreen::Answer KxTriangleBlockScreen::Screen(const KxVec3 &mn, const KxVec3 &mx) const
{
    if (!usable) {
        return UNSURE;
    }
    const KxVec3 c = (mn + mx) * 0.5, h = (mx - mn) * 0.5;
    if (!IsFinite(c) || !IsFinite(h) || !(0.0 <= h.x && 0.0 <= h.y && 0.0 <= h.z)) {
        return UNSURE;
    }
    double scale = triAbs;
    for (int k = 0; k < 3; ++k) {
        scale = fmax(scale, fabs(c[k]) + h[k]);
    }
    const double margin = 8.0 * KxTolerance + 256.0 * DBL_EPSILON * scale;
    if (!(0.0 <= margin) || !isfinite(margin)) {
        return UNSURE;
    }
    const KxVec3 u[3] = {vtx[0] - c, vtx[1] - c, vtx[2] - c};
    if (Separated(u, h, margin)) {
        return APART;
    }
    if (EdgeThroughShrunkBlock(u, h, margin) || BlockEdgeThroughTriangle(u, h, margin)) {
        return CROSSING;
    }
    return UNSURE;
}

// The thirteen axes of the separating-axis test: the three box axes, the normal and each
// edge crossed with each box axis. The gap along an axis over its length bounds the
// distance between the two shapes from below.
bool KxTriangleBlockScreen::Separated(const KxVec3 u[3], const KxVec3 &h, double margin) const
{
    for (int k = 0; k < 3; ++k) {
        if (ApartOnAxis(u[0][k], u[1][k], u[2][k], h[k], margin)) {
            return true;
        }
    }
    const double rNom = fabs(nom.x) * h.x + fabs(nom.y) * h.y + fabs(nom.z) * h.z;
    if (ApartOnAxis(nom * u[0], nom * u[1], nom * u[2], rNom, margin)) {
        return true;
    }
    for (const KxVec3 &e : edge) {
        const KxVec3 axis[3] = {KxVec3(0.0, e.z, -e.y), KxVec3(-e.z, 0.0, e.x), KxVec3(e.y, -e.x, 0.0)};
        for (const KxVec3 &a : axis) {
            const double len = a.GetLength();
            if (!(0.0 < len)) {
                continue;
            }
            const double r = fabs(a.x) * h.x + fabs(a.y) * h.y + fabs(a.z) * h.z;
            if (ApartOnAxis(a * u[0], a * u[1], a * u[2], r, margin * len)) {
                return true;
            }
        }
    }
    return false;
}

// An edge meets the block shrunk by the margin on every side (slab clipping of the edge's
// parameter range); a block thinner than twice the margin on an axis has no such core.
bool KxTriangleBlockScreen::EdgeThroughShrunkBlock(const KxVec3 u[3], const KxVec3 &h, double margin) const
{
    const KxVec3 s = h - KxVec3(margin, margin, margin);
    if (!(0.0 < s.x && 0.0 < s.y && 0.0 < s.z)) {
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const KxVec3 &a = u[j];
        const KxVec3 d = u[(j + 1) % 3] - a;
        double t0 = 0.0, t1 = 1.0;
        for (int k = 0; k < 3 && t0 <= t1; ++k) {
            if (d[k] == 0.0) {
                if (fabs(a[k]) > s[k]) {
                    t0 = 2.0;
                }
                continue;
            }
            double ta = (-s[k] - a[k]) / d[k], tb = (s[k] - a[k]) / d[k];
            if (tb < ta) {
                const double t = ta;
                ta = tb;
                tb = t;
            }
            t0 = fmax(t0, ta);
            t1 = fmin(t1, tb);
        }
        if (t0 <= t1) {
            return true;
        }
    }
    return false;
}

// A block edge whose ends lie beyond the margin on opposite sides of the plane and whose
// crossing lies at least the margin inside every edge of the triangle.
bool KxTriangleBlockScreen::BlockEdgeThroughTriangle(const KxVec3 u[3], const KxVec3 &h, double margin) const
{
    if (!(margin < edgeLen[0] && margin < edgeLen[1] && margin < edgeLen[2])) {
        return false;
    }
    KxVec3 corner[8];
    double dist[8];
    for (int i = 0; i < 8; ++i) {
        corner[i].Set((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        dist[i] = nom * (corner[i] - u[0]);
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            const int k = i | bit;  // each block edge once, from its corner with the bit clear
            if ((i & bit) != 0 || !((dist[i] <= -margin && margin <= dist[k]) || (margin <= dist[i] && dist[k] <= -margin))) {
                continue;
            }
            const KxVec3 x = corner[i] + (corner[k] - corner[i]) * (dist[i] / (dist[i] - dist[k]));
            int nIn = 0, nOut = 0;
            for (int j = 0; j < 3; ++j) {
                const double w = nom * (edge[j] ^ (x - u[j])) / edgeLen[j];
                nIn += (margin <= w) ? 1 : 0;
                nOut += (w <= -margin) ? 1 : 0;
            }
            if (nIn == 3 || nOut == 3) {
                return true;
            }
        }
    }
    return false;
}
