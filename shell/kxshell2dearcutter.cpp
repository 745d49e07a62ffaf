#include "shell/kxshell2dearcutter.h"

#include <math.h>

#include <algorithm>

namespace {

// Twice the signed area of (a, b, c): positive when they turn counter-clockwise.
double Turn(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c)
{
    return (b - a) ^ (c - a);
}

}  // namespace

double KxShell2dEarCutter::SignedArea(long nPoint, const KxVec2 point[])
{
    double twice = 0.0;
    for (long i = 0; i < nPoint; ++i) {
        twice += point[i] ^ point[(i + 1) % nPoint];
    }
    return 0.5 * twice;
}

// The loop's links, winding and non-convex corners; every corner queued for the first round.
void KxShell2dEarCutter::Prepare(long nPoint, const KxVec2 point[])
{
    pnt = point;
    nLeft = nPoint;
    winding = (SignedArea(nPoint, point) < 0.0 ? -1.0 : 1.0);
    prev.resize((size_t)nPoint);
    next.resize((size_t)nPoint);
    for (long i = 0; i < nPoint; ++i) {
        prev[(size_t)i] = (i + nPoint - 1) % nPoint;
        next[(size_t)i] = (i + 1) % nPoint;
    }
    alive.assign((size_t)nPoint, 1);
    blocking.assign((size_t)nPoint, 0);
    waitingOn.assign((size_t)nPoint, -1);
    waiters.assign((size_t)nPoint, std::vector<long>());
    queuedFor.assign((size_t)nPoint, 0);
    round = 0;
    current.resize((size_t)nPoint);
    for (long i = 0; i < nPoint; ++i) {
        current[(size_t)i] = (i + 1) % nPoint;  // the first tip is corner 1: the first cut is the triangle 0, 1, 2
    }
    upcoming.clear();
    MakeGrid();
    for (long i = 0; i < nPoint; ++i) {
        if (!IsConvex(i)) {
            FileNonConvex(i);
        }
    }
}

// About four cells per corner over the loop's box, square where the box allows: corners
// along an outline crowd fewer cells than the box holds.
void KxShell2dEarCutter::MakeGrid(void)
{
    const long n = (long)prev.size();
    KxVec2 mx = pnt[0];
    gridMin = pnt[0];
    for (long i = 1; i < n; ++i) {
        gridMin.x = std::min(gridMin.x, pnt[i].x);
        gridMin.y = std::min(gridMin.y, pnt[i].y);
        mx.x = std::max(mx.x, pnt[i].x);
        mx.y = std::max(mx.y, pnt[i].y);
    }
    const double w = mx.x - gridMin.x, h = mx.y - gridMin.y;
    const double side = sqrt(w * h / (4.0 * (double)n));
    nCellX = (0.0 < side && side < w ? (long)std::min(4.0 * (double)n, w / side + 1.0) : 1);
    nCellY = (0.0 < side && side < h ? (long)std::min(4.0 * (double)n, h / side + 1.0) : 1);
    cellW = (0.0 < w ? w / (double)nCellX : 1.0);
    cellH = (0.0 < h ? h / (double)nCellY : 1.0);
    cellHead.assign((size_t)(nCellX * nCellY), -1);
    cellNext.assign((size_t)n, -1);
}

// The cell a point lies in, clamped onto the grid; a quotient that is not a number (a box
// that overflowed) gives the first cell.
long KxShell2dEarCutter::CellOf(const KxVec2 &p) const
{
    const auto along = [](double f, long n) { return (f < (double)n ? (0.0 <= f ? (long)f : 0L) : (f == f ? n - 1 : 0L)); };
    return along((p.y - gridMin.y) / cellH, nCellY) * nCellX + along((p.x - gridMin.x) / cellW, nCellX);
}

void KxShell2dEarCutter::FileNonConvex(long i)
{
    const long c = CellOf(pnt[i]);
    blocking[(size_t)i] = 1;
    cellNext[(size_t)i] = cellHead[(size_t)c];
    cellHead[(size_t)c] = i;
}

// Strictly convex in the loop's winding: a straight corner (or one at a repeated point) is not.
bool KxShell2dEarCutter::IsConvex(long i) const
{
    return 0.0 < winding * Turn(pnt[prev[(size_t)i]], pnt[i], pnt[next[(size_t)i]]);
}

bool KxShell2dEarCutter::InsideOrOn(const KxVec2 &p, long u, long v, long w) const
{
    return 0.0 <= winding * Turn(pnt[u], pnt[v], p) && 0.0 <= winding * Turn(pnt[v], pnt[w], p) && 0.0 <= winding * Turn(pnt[w], pnt[u], p);
}

// A corner, other than the three, that is not convex and lies in or on the triangle, or -1.
// Corners filed once and turned convex since are passed over.
long KxShell2dEarCutter::FindBlocker(long u, long v, long w) const
{
    const KxVec2 &a = pnt[u], &b = pnt[v], &c = pnt[w];
    const KxVec2 lo(std::min(a.x, std::min(b.x, c.x)), std::min(a.y, std::min(b.y, c.y)));
    const KxVec2 hi(std::max(a.x, std::max(b.x, c.x)), std::max(a.y, std::max(b.y, c.y)));
    const long c0 = CellOf(lo), c1 = CellOf(hi);
    const long x0 = c0 % nCellX, y0 = c0 / nCellX, x1 = c1 % nCellX, y1 = c1 / nCellX;
    for (long y = y0; y <= y1; ++y) {
        for (long x = x0; x <= x1; ++x) {
            for (long r = cellHead[(size_t)(y * nCellX + x)]; r >= 0; r = cellNext[(size_t)r]) {
                if (blocking[(size_t)r] && r != u && r != v && r != w && InsideOrOn(pnt[r], u, v, w)) {
                    return r;
                }
            }
        }
    }
    return -1;
}

void KxShell2dEarCutter::Queue(long i)
{
    if (alive[(size_t)i] && queuedFor[(size_t)i] != round + 1) {
        queuedFor[(size_t)i] = round + 1;
        upcoming.push_back(i);
    }
}

// After a neighbour of i was cut: i is tried in the next round, and when it has turned
// convex the corners it held back are tried with it.
void KxShell2dEarCutter::Refresh(long i)
{
    Queue(i);
    if (!blocking[(size_t)i] || !IsConvex(i)) {
        return;
    }
    blocking[(size_t)i] = 0;
    for (long held : waiters[(size_t)i]) {
        if (waitingOn[(size_t)held] == i) {
            waitingOn[(size_t)held] = -1;
            Queue(held);
        }
    }
    std::vector<long>().swap(waiters[(size_t)i]);
}

void KxShell2dEarCutter::TryEar(long tip, const CutFunction &cut)
{
    const long u = prev[(size_t)tip], w = next[(size_t)tip];
    if (!IsConvex(tip)) {
        return;  // its neighbours' cuts queue it again
    }
    const long blocker = FindBlocker(u, tip, w);
    if (0 <= blocker) {
        waitingOn[(size_t)tip] = blocker;
        waiters[(size_t)blocker].push_back(tip);
        return;
    }
    if (!cut(u, tip, w)) {
        return;
    }
    alive[(size_t)tip] = 0;
    if (--nLeft < 3) {  // the last triangle took all three corners
        nLeft = 0;
        return;
    }
    next[(size_t)u] = w;
    prev[(size_t)w] = u;
    Refresh(u);
    Refresh(w);
}

long KxShell2dEarCutter::Cut(long nPoint, const KxVec2 point[], const CutFunction &cut)
{
    if (nPoint < 3 || point == nullptr) {
        return (nPoint < 0 ? 0 : nPoint);
    }
    Prepare(nPoint, point);
    while (!current.empty() && 3 <= nLeft) {
        upcoming.clear();
        for (size_t k = 0; k < current.size() && 3 <= nLeft; ++k) {
            const long tip = current[k];
            if (alive[(size_t)tip] && queuedFor[(size_t)tip] != round + 1) {
                TryEar(tip, cut);
            }
        }
        current.swap(upcoming);
        ++round;
    }
    return nLeft;
}

long KxShell2dEarCutter::NextLeft(long i) const
{
    return (0 < nLeft && 0 <= i && i < (long)alive.size() && alive[(size_t)i] ? next[(size_t)i] : -1);
}
