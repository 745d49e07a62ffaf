#include "geometry/kxtriangleblockscreen.h"

#include <float.h>
#include <math.h>

#include "base/kxtolerance.h"

namespace {

bool IsFinite(const KxVec3 &v)
{
    return isfinite(v.x) && isfinite(v.y) && isfinite(v.z);
}

// Plain comparisons: the library's fmin and fmax are calls, for a NaN handling that the
// screen does not need (a triangle or block that is not finite is never screened).
double Min(double a, double b)
{
    return a < b ? a : b;
}

double Max(double a, double b)
{
    return a < b ? b : a;
}

KxVec3 Abs(const KxVec3 &v)
{
    return KxVec3(fabs(v.x), fabs(v.y), fabs(v.z));
}

// The triangle's interval [lo, hi] along an axis, taken relative to the block's centre,
// against the block's interval of radius r around 0: apart by more than gap.
bool Apart(double lo, double hi, double r, double gap)
{
    return lo - r > gap || -r - hi > gap;
}

}  // namespace

// Each axis keeps the triangle's interval along it, so that a block costs one dot product
// with its centre per axis.
KxTriangleBlockScreen::KxTriangleBlockScreen(const KxVec3 tri[3], const KxVec3 &nom) : nom(nom), triAbs(0.0)
{
    usable = IsFinite(nom) && fabs(nom.GetSquareLength() - 1.0) < 1e-9;
    for (int i = 0; i < 3; ++i) {
        vtx[i] = tri[i];
        usable = usable && IsFinite(tri[i]);
        for (int k = 0; k < 3; ++k) {
            triAbs = Max(triAbs, fabs(tri[i][k]));
        }
    }
    triMin = KxComponentwiseMin(vtx[0], KxComponentwiseMin(vtx[1], vtx[2]));
    triMax = KxComponentwiseMax(vtx[0], KxComponentwiseMax(vtx[1], vtx[2]));
    room.axis[0] = MakeAxis(nom);
    for (int j = 0; j < 3; ++j) {
        const KxVec3 &e = edge[j] = vtx[(j + 1) % 3] - vtx[j];
        for (int k = 0; k < 3; ++k) {
            inverseEdge[j][k] = (e[k] == 0.0 ? 0.0 : 1.0 / e[k]);
        }
    }
    edgeAxesReady = false;
}

// The edges crossed with x, y and z and the edges' lengths: needed only for blocks that
// neither the plane turns away nor an edge's pass through the core files.
void KxTriangleBlockScreen::MakeEdgeAxes(void) const
{
    for (int j = 0; j < 3; ++j) {
        const KxVec3 &e = edge[j];
        edgeLen[j] = e.GetLength();
        room.axis[1 + 3 * j] = MakeAxis(KxVec3(0.0, e.z, -e.y));
        room.axis[2 + 3 * j] = MakeAxis(KxVec3(-e.z, 0.0, e.x));
        room.axis[3 + 3 * j] = MakeAxis(KxVec3(e.y, -e.x, 0.0));
    }
    edgeAxesReady = true;
}

KxTriangleBlockScreen::Axis KxTriangleBlockScreen::MakeAxis(const KxVec3 &dir) const
{
    Axis a;
    a.dir = dir;
    a.dirAbs = Abs(dir);
    a.lenSq = dir.GetSquareLength();
    const double p0 = dir * vtx[0], p1 = dir * vtx[1], p2 = dir * vtx[2];
    a.lo = Min(p0, Min(p1, p2));
    a.hi = Max(p0, Max(p1, p2));
    return a;
}

// The margin covers the full test's tolerances (8 KxTolerance) and the rounding of
// coordinates of the given magnitude. The cheap box and plane axes come first, then the
// edge through the block's core, which settles most crossing blocks, then the edge axes.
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
        scale = Max(scale, fabs(c[k]) + h[k]);
    }
    const double margin = 8.0 * KxTolerance + 256.0 * DBL_EPSILON * scale;
    if (!(0.0 <= margin) || !isfinite(margin)) {
        return UNSURE;
    }
    for (int k = 0; k < 3; ++k) {
        if (Apart(triMin[k] - c[k], triMax[k] - c[k], h[k], margin)) {
            return APART;
        }
    }
    if (SeparatedAlong(room.axis[0], c, h, margin)) {
        return APART;
    }
    if (EdgeThroughShrunkBlock(c, h, margin)) {
        return CROSSING;
    }
    if (!edgeAxesReady) {
        MakeEdgeAxes();
    }
    for (int i = 1; i < 10; ++i) {
        if (SeparatedAlong(room.axis[i], c, h, margin)) {
            return APART;
        }
    }
    return BlockEdgeThroughTriangle(c, h, margin) ? CROSSING : UNSURE;
}

// The gap along an axis over the axis's length bounds the distance between the shapes from
// below; compared squared, so that no root is taken. An axis of zero length separates nothing.
bool KxTriangleBlockScreen::SeparatedAlong(const Axis &a, const KxVec3 &c, const KxVec3 &h, double margin) const
{
    const double ac = a.dir * c, r = a.dirAbs * h;
    const double gap = Max(a.lo - ac - r, ac - r - a.hi);
    return 0.0 < gap && margin * margin * a.lenSq < gap * gap;
}

// An edge meets the block shrunk by the margin on every side (slab clipping of the edge's
// parameter range); a block thinner than twice the margin on an axis has no such core.
bool KxTriangleBlockScreen::EdgeThroughShrunkBlock(const KxVec3 &c, const KxVec3 &h, double margin) const
{
    const KxVec3 s = h - KxVec3(margin, margin, margin);
    if (!(0.0 < s.x && 0.0 < s.y && 0.0 < s.z)) {
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const KxVec3 a = vtx[j] - c;
        double t0 = 0.0, t1 = 1.0;
        for (int k = 0; k < 3 && t0 <= t1; ++k) {
            if (edge[j][k] == 0.0) {
                t0 = (fabs(a[k]) > s[k]) ? 2.0 : t0;
                continue;
            }
            const double ta = (-s[k] - a[k]) * inverseEdge[j][k], tb = (s[k] - a[k]) * inverseEdge[j][k];
            t0 = Max(t0, Min(ta, tb));
            t1 = Min(t1, Max(ta, tb));
        }
        if (t0 <= t1) {
            return true;
        }
    }
    return false;
}

// A block edge whose ends lie beyond the margin on opposite sides of the plane and whose
// crossing lies at least the margin inside every edge of the triangle.
bool KxTriangleBlockScreen::BlockEdgeThroughTriangle(const KxVec3 &c, const KxVec3 &h, double margin) const
{
    if (!edgeAxesReady) {
        MakeEdgeAxes();
    }
    if (!(margin < edgeLen[0] && margin < edgeLen[1] && margin < edgeLen[2])) {
        return false;
    }
    const KxVec3 u[3] = {vtx[0] - c, vtx[1] - c, vtx[2] - c};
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
