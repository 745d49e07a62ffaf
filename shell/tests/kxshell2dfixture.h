#ifndef KX_SHELL_TESTS_KXSHELL2DFIXTURE_H
#define KX_SHELL_TESTS_KXSHELL2DFIXTURE_H

#include <math.h>

#include <map>
#include <random>
#include <vector>

#include "shell/kxshell2d.h"
#include "shell/kxshell2dtessellator.h"

// Small planar graphs built in code for the 2D shell tests and benchmarks, and a plain
// even-odd inside test over the shell's real edges that serves as their reference answer.
// Header-only, so that the benchmarks can use it too.

struct KxTest2dLoop {
    std::vector<KxShell2dVertexHandle> vtx;  // the loop's vertices in order
    std::vector<KxShell2dEdgeHandle> edg;    // edg[i] runs from vtx[i] to vtx[i + 1], the last back to vtx[0]
};

// A closed loop through the points, added to the shell as 2D vertices.
inline KxTest2dLoop KxAddTest2dLoop(KxShell2d &shl, const std::vector<KxVec2> &pts)
{
    KxTest2dLoop loop;
    for (const KxVec2 &p : pts) {
        loop.vtx.push_back(shl.AddVertexH(p));
    }
    for (size_t i = 0; i < loop.vtx.size(); ++i) {
        loop.edg.push_back(shl.AddEdgeH(loop.vtx[i], loop.vtx[(i + 1) % loop.vtx.size()]));
    }
    return loop;
}

// The axis-aligned square from (lo, lo) to (hi, hi), counter-clockwise from (lo, lo).
inline std::vector<KxVec2> KxTestSquare(double lo, double hi)
{
    return {KxVec2(lo, lo), KxVec2(hi, lo), KxVec2(hi, hi), KxVec2(lo, hi)};
}

// The unit square loop (0, 0), (1, 0), (1, 1), (0, 1) in a shell of its own; its edges run
// bottom, right, top, left.
struct KxTest2dUnitSquare {
    KxShell2d shl;
    KxTest2dLoop loop;
    KxTest2dUnitSquare() : loop(KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0))) {}
};

// A star-shaped polygon of n points around the centre, point i at angle 2πi/n and at a
// radius drawn evenly from [rMin, rMax].
inline std::vector<KxVec2> KxTestStar(int n, double rMin, double rMax, const KxVec2 &centre, unsigned int seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::vector<KxVec2> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * (double)i / (double)n, r = radius(rng);
        pts.push_back(centre + KxVec2(r * cos(a), r * sin(a)));
    }
    return pts;
}

// A smooth outline of n points around the origin with the given number of lobes: point i at
// angle 2πi/n and radius r·(1 + amplitude·sin(lobes·angle)).
inline std::vector<KxVec2> KxTestFlower(int n, double r, double amplitude, int lobes)
{
    std::vector<KxVec2> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * (double)i / (double)n, ri = r * (1.0 + amplitude * sin(lobes * a));
        pts.push_back(KxVec2(ri * cos(a), ri * sin(a)));
    }
    return pts;
}

// Even-odd crossing count of a rightward horizontal ray over the real edges.
inline bool KxTestInsideByCrossings(const KxShell2d &shl, const KxVec2 &p)
{
    shl.ComputeProjection();
    bool inside = false;
    for (KxShell2dEdgeHandle e = shl.FindNextEdge(nullptr); e != nullptr; e = shl.FindNextEdge(e)) {
        if (shl.GetEdgeVirtualFlag(e) == KXTRUE) {
            continue;
        }
        const KxVec2 &a = shl.GetProjectedVertexPosition(e->value.vtHd[0]);
        const KxVec2 &b = shl.GetProjectedVertexPosition(e->value.vtHd[1]);
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// Distance from p to the nearest edge of the shell (virtual ones included).
inline double KxTestDistanceToEdges(const KxShell2d &shl, const KxVec2 &p)
{
    shl.ComputeProjection();
    double best = HUGE_VAL;
    for (KxShell2dEdgeHandle e = shl.FindNextEdge(nullptr); e != nullptr; e = shl.FindNextEdge(e)) {
        const KxVec2 &a = shl.GetProjectedVertexPosition(e->value.vtHd[0]);
        const KxVec2 &b = shl.GetProjectedVertexPosition(e->value.vtHd[1]);
        const KxVec2 ab = b - a;
        const double len2 = ab.GetSquareLength();
        double t = (len2 > 0.0 ? ((p - a) * ab) / len2 : 0.0);
        t = (t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t));
        const double d = (a + ab * t - p).GetLength();
        best = (d < best ? d : best);
    }
    return best;
}

// What a tessellation has done so far, to be checked against the region it started from:
// the signed area of the triangles cut off, the signed area that the shell's remaining edges
// enclose, and whether those edges still close up (each vertex starts as many as end at it).
struct KxTestTessellationState {
    double cut = 0.0;
    double uncut = 0.0;
    bool closed = true;
};

inline KxTestTessellationState KxTestStateOf(const KxShell2dTessellator &tess)
{
    KxTestTessellationState state;
    const KxShell2d &shl = *tess.GetShell2d();
    shl.ComputeProjection();
    for (const KxShell2dTessellator::TriangleItem *item = tess.GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxVec2 &a = shl.GetProjectedVertexPosition(item->value.vtHd[0]), &b = shl.GetProjectedVertexPosition(item->value.vtHd[1]),
                     &c = shl.GetProjectedVertexPosition(item->value.vtHd[2]);
        state.cut += 0.5 * ((b - a) ^ (c - a));
    }
    std::map<KxShell2dVertexHandle, int> balance;  // edges started minus edges ended
    for (KxShell2dEdgeHandle e = shl.FindNextEdge(nullptr); e != nullptr; e = shl.FindNextEdge(e)) {
        state.uncut += 0.5 * (shl.GetProjectedVertexPosition(e->value.vtHd[0]) ^ shl.GetProjectedVertexPosition(e->value.vtHd[1]));
        ++balance[e->value.vtHd[0]];
        --balance[e->value.vtHd[1]];
    }
    for (const auto &vertex : balance) {
        state.closed = state.closed && vertex.second == 0;
    }
    return state;
}

#endif
