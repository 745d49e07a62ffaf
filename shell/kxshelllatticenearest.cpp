// Nearest polygon through the shell lattice: cubic rings of cells around the point's cell,
// nearest ring first, each polygon measured once, until the rings lie beyond the best
// distance found.
#include <math.h>

#include <algorithm>

#include "base/kxvisited.h"
#include "shell/kxshelllattice.h"

// The last ring of cells that may hold a point within r along an axis of that cell size:
// a cell k rings away lies at least (k - 1) cells away. From a point inside the grid no ring
// beyond the axis's cell count is reached along that axis, so cap is that count; from a
// point outside, rings grow past the counts and cap is only the search's own last ring.
long long KxShellLattice::LastRingWithin(double r, double cellSize, long long cap)
{
    const double q = r / cellSize + 1.0;
    return q < (double)cap ? (long long)q : cap;
}

// The cell of pos and the range of rings around it that can reach the grid: from ring 0 to
// the largest cell count for a point in the grid (true); for a point outside, its cell by
// truncation, which may lie beyond the grid, from the first ring that reaches the grid to
// the last that still holds a cell of it (false).
bool KxShellLattice::StartRings(int c[3], long long &first, long long &last, const KxVec3 &pos) const
{
    first = 0;
    last = std::max(nBlkX, std::max(nBlkY, nBlkZ));
    if (GetBlockIndex(c[0], c[1], c[2], pos) == KXOK) {
        return true;
    }
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    last = 0;
    for (int a = 0; a < 3; ++a) {
        const double q = (pos[a] - boxMin[a]) / blkSize[a];
        c[a] = (q < -2147483647.0 ? -2147483647 : (q > 2147483647.0 ? 2147483647 : (int)q));
        const long long d = (c[a] < 0 ? -(long long)c[a] : (long long)c[a] - count[a] + 1);
        first = std::max(first, d);
        last = std::max(last, d + count[a]);
    }
    return false;
}

KxShellLattice::PolygonHandle KxShellLattice::FindNearestPolygon(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL useFilter, int filterValue) const
{
    return FindNearestPolygonWithPrecisionFlag(dist, nearPos, pos, KXFALSE, useFilter, filterValue);
}

KxShellLattice::PolygonHandle KxShellLattice::FindNearestPolygonHighPrecision(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL useFilter,
                                                                              int filterValue) const
{
    return FindNearestPolygonWithPrecisionFlag(dist, nearPos, pos, KXTRUE, useFilter, filterValue);
}

// With the filter on only polygons whose free attribute 4 equals filterValue take part; a
// polygon listed in a cell but no longer live in the mesh is passed over. Nothing found:
// the null handle, dist 1.0000000000000002e64 and nearPos untouched. The last ring shrinks
// to the best distance each time a polygon improves it; a ring once begun is finished. From
// a point outside the grid the rings are not cut at the cell counts, which would end the
// search in the first ring that reaches the grid and miss nearer polygons of later rings.
KxShellLattice::PolygonHandle KxShellLattice::FindNearestPolygonWithPrecisionFlag(double &dist, KxVec3 &nearPos, const KxVec3 &pos, KXBOOL highPrecision,
                                                                                  KXBOOL useFilter, int filterValue) const
{
    PolygonHandle best;
    double bestDist2 = 1.0000000000000002e64;
    dist = bestDist2;
    if (shell == nullptr || IsEmpty() == KXTRUE) {
        return best;
    }
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    const KXBOOL flat[3] = {flatX, flatY, flatZ};
    int c[3];
    long long first, last;
    const bool inGrid = StartRings(c, first, last, pos);
    const unsigned int deadKey = 0x7FFFFFFFu;  // the search key of a polygon that is not live
    KxVisited visited;
    KxVec3 bestPos;
    KXBOOL firstCandidate = KXTRUE;
    const auto examine = [&](const KxShellLatticeElem &cell) {
        for (const PolygonHandle plHd : cell.plgList) {
            const unsigned int key = shell->GetSearchKey(plHd);
            if (key == deadKey || (useFilter == KXTRUE && shell->GetPolygon(plHd)->freeAttribute4 != filterValue)) {
                continue;
            }
            if (visited.Add(key) != KXOK || shell->ImproveNearestPointOnPolygon(bestPos, bestDist2, firstCandidate, plHd, pos, highPrecision) != KXTRUE) {
                continue;
            }
            best = plHd;
            const double r = sqrt(bestDist2);
            long long m = 0;
            for (int a = 0; a < 3; ++a) {
                if (flat[a] != KXTRUE) {
                    m = std::max(m, LastRingWithin(r, blkSize[a], inGrid ? count[a] : last));
                }
            }
            last = std::min(last, m);
        }
    };
    for (long long L = first; L <= last; ++L) {
        for (long long j = -L; j <= L; ++j) {
            for (long long k = -L; k <= L; ++k) {
                const long long cell[6][3] = {
                    {c[0] - L, c[1] + j, c[2] + k}, {c[0] + L, c[1] + j, c[2] + k}, {c[0] + j, c[1] + L, c[2] + k},
                    {c[0] + j, c[1] - L, c[2] + k}, {c[0] + j, c[1] + k, c[2] + L}, {c[0] + j, c[1] + k, c[2] - L},
                };
                for (int f = 0; f < (L == 0 ? 1 : 6); ++f) {
                    const KxShellLatticeElem *elem = GetBlock(cell[f][0], cell[f][1], cell[f][2]);
                    if (elem != nullptr) {
                        examine(*elem);
                    }
                }
            }
        }
    }
    if (!best.IsNull()) {
        dist = sqrt(bestDist2);
        nearPos = bestPos;
    }
    return best;
}
