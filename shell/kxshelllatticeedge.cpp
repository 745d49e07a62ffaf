// Edge pieces of the shell lattice: segments between two vertices of the mesh, tagged with
// the caller's key and filed in every cell their segment crosses; the lists of pieces and
// vertices near a place, and the piece nearest to a point.
#include <math.h>

#include <algorithm>
#include <set>
#include <utility>

#include "base/kxprintf.h"
#include "geometry/kxboundingboxmaker3.h"
#include "shell/kxshelllattice.h"

namespace {

// The pieces already met, by the pair of their vertices' search keys in either order.
class PieceSet {
public:
    explicit PieceSet(const KxShell &shl) : shl(shl) {}
    // Marks the piece met; false when it already was.
    bool Add(const KxShellLatticeEdgePiece &piece)
    {
        const unsigned int k0 = shl.GetSearchKey(piece.vtHd[0]), k1 = shl.GetSearchKey(piece.vtHd[1]);
        return met.insert(std::make_pair(std::min(k0, k1), std::max(k0, k1))).second;
    }

private:
    const KxShell &shl;
    std::set<std::pair<unsigned int, unsigned int>> met;
};

}  // namespace

// A handle that is not a live vertex gives no segment: KXERR. A segment wholly outside the
// grid is filed nowhere and gives KXOK.
KXRESULT KxShellLattice::AddEdgePiece(const VertexHandle edVtHd[2], unsigned int edgeKey)
{
    KxVec3 p0, p1;
    KxArray<KxVec3i> cells;
    if (shell == nullptr || shell->GetVertexPosition(p0, edVtHd[0]) != KXOK || shell->GetVertexPosition(p1, edVtHd[1]) != KXOK ||
        MakeIntersectingBlockList(cells, p0, p1) != KXOK) {
        return KXERR;
    }
    const KxShellLatticeEdgePiece piece{{edVtHd[0], edVtHd[1]}, edgeKey};
    for (const KxVec3i &c : cells) {
        KxShellLatticeElem *cell = GetEditableBlock(c.x, c.y, c.z);
        if (cell != nullptr) {
            cell->edgList.AppendItem(piece);
        }
    }
    return KXOK;
}

KXRESULT KxShellLattice::AddEdgePiece(VertexHandle vtHd0, VertexHandle vtHd1, unsigned int edgeKey)
{
    const VertexHandle edVtHd[2] = {vtHd0, vtHd1};
    return AddEdgePiece(edVtHd, edgeKey);
}

// The cells come from the current segment, so the ends must stand where they stood when the
// piece was added. Every piece of the pair goes, in either order and whatever its key.
KXRESULT KxShellLattice::DeleteEdgePiece(const VertexHandle edVtHd[2])
{
    KxVec3 p0, p1;
    KxArray<KxVec3i> cells;
    if (shell == nullptr || shell->GetVertexPosition(p0, edVtHd[0]) != KXOK || shell->GetVertexPosition(p1, edVtHd[1]) != KXOK ||
        MakeIntersectingBlockList(cells, p0, p1) != KXOK) {
        return KXERR;
    }
    for (const KxVec3i &c : cells) {
        KxShellLatticeElem *cell = GetEditableBlock(c.x, c.y, c.z);
        if (cell == nullptr) {
            continue;
        }
        for (long i = (long)cell->edgList.GetN() - 1; 0 <= i; --i) {
            const KxShellLatticeEdgePiece &piece = cell->edgList[i];
            if ((piece.vtHd[0] == edVtHd[0] && piece.vtHd[1] == edVtHd[1]) || (piece.vtHd[0] == edVtHd[1] && piece.vtHd[1] == edVtHd[0])) {
                cell->edgList.DeleteBySwapping(i);
            }
        }
    }
    return KXOK;
}

KXRESULT KxShellLattice::MakeEdgePieceListByBoundingBox(KxArray<VertexHandle, 16> &edVtHd, KxArray<unsigned int, 16> &edgeKey, const KxVec3 &c1,
                                                        const KxVec3 &c2) const
{
    edVtHd.CleanUp();
    edgeKey.CleanUp();
    int x0, y0, z0, x1, y1, z1;
    if (shell == nullptr || GetBlockIndexAutoBound(x0, y0, z0, KxComponentwiseMin(c1, c2)) != KXOK ||
        GetBlockIndexAutoBound(x1, y1, z1, KxComponentwiseMax(c1, c2)) != KXOK) {
        return KXERR;
    }
    PieceSet met(*shell);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                const KxShellLatticeElem *cell = GetBlock(x, y, z);
                if (cell == nullptr) {
                    KxErrOut("KxShellLattice::MakeEdgePieceListByBoundingBox()\n");
                    KxErrOut("  Internal Error(1)\n");
                    return KXERR;
                }
                for (const KxShellLatticeEdgePiece &piece : cell->edgList) {
                    if (met.Add(piece)) {
                        edVtHd.Add(2, piece.vtHd);
                        edgeKey.AppendItem(piece.edgeKey);
                    }
                }
            }
        }
    }
    return KXOK;
}

// The cells at Chebyshev distance exactly blockDistance from the point's cell (the cell
// itself below 1), each once: the two z faces whole, then the two y faces and the two x
// faces without the cells already taken. A piece is listed once per visited cell holding it.
KXRESULT KxShellLattice::MakeEdgePieceListByPointAndBlockDistance(KxArray<VertexHandle, 16> &edVtHd, KxArray<unsigned int, 16> &edgeKey, long long &nCell,
                                                                  const KxVec3 &pos, int blockDistance) const
{
    edVtHd.CleanUp();
    edgeKey.CleanUp();
    nCell = 0;
    int cx, cy, cz;
    if (GetBlockIndex(cx, cy, cz, pos) != KXOK) {
        return KXERR;
    }
    const auto visit = [&](long long x, long long y, long long z) {
        const KxShellLatticeElem *cell = GetBlock(x, y, z);
        if (cell == nullptr) {
            return;
        }
        ++nCell;
        for (const KxShellLatticeEdgePiece &piece : cell->edgList) {
            edVtHd.Add(2, piece.vtHd);
            edgeKey.AppendItem(piece.edgeKey);
        }
    };
    const long long d = blockDistance;
    if (d < 1) {
        visit(cx, cy, cz);
        return KXOK;
    }
    for (long long x = cx - d; x <= cx + d; ++x) {
        for (long long y = cy - d; y <= cy + d; ++y) {
            visit(x, y, cz - d);
            visit(x, y, cz + d);
        }
    }
    for (long long z = cz - d + 1; z <= cz + d - 1; ++z) {
        for (long long x = cx - d; x <= cx + d; ++x) {
            visit(x, cy - d, z);
            visit(x, cy + d, z);
        }
    }
    for (long long z = cz - d + 1; z <= cz + d - 1; ++z) {
        for (long long y = cy - d + 1; y <= cy + d - 1; ++y) {
            visit(cx - d, y, z);
            visit(cx + d, y, z);
        }
    }
    return KXOK;
}

// Each vertex filed in a cell that the points' box overlaps, once, in no set order.
KXRESULT KxShellLattice::MakePossibllyIncludedVertexList(KxArray<VertexHandle, 16> &vtHd, long nPnt, const KxVec3 pnt[]) const
{
    vtHd.CleanUp();
    int x0, y0, z0, x1, y1, z1;
    if (shell == nullptr || CellRangeOfPoints(x0, y0, z0, x1, y1, z1, nPnt, pnt) != KXOK) {
        return KXERR;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                const KxShellLatticeElem *cell = GetBlock(x, y, z);
                if (cell == nullptr) {
                    KxErrOut("KxShellLattice::MakePossibllyIncludedVertexList()\n");
                    KxErrOut("  Internal Error(1)\n");
                    return KXERR;
                }
                vtHd.Add(cell->vtxList.GetN(), cell->vtxList.GetArray());
            }
        }
    }
    const KxShell &shl = *shell;
    std::sort(vtHd.begin(), vtHd.end(), [&shl](VertexHandle a, VertexHandle b) { return shl.GetSearchKey(a) < shl.GetSearchKey(b); });
    vtHd.Alloc(std::unique(vtHd.begin(), vtHd.end()) - vtHd.begin(), KXTRUE);
    return KXOK;
}

// Rings of cells around the point's cell, nearest first, until they pass the best distance;
// a piece within 45 degrees of dir (when dir has a length) or without length is passed over.
// KXERR when no piece qualifies: null ends, key 2147483647, dist 1.0000000000000002e64.
KXRESULT KxShellLattice::FindNearestEdgePiece(VertexHandle edVtHd[2], unsigned int &edgeKey, double &dist, KxVec3 &nearPos, const KxVec3 &pos,
                                              const KxVec3 &dir) const
{
    edVtHd[0] = VertexHandle();
    edVtHd[1] = VertexHandle();
    edgeKey = 2147483647u;
    dist = 1.0000000000000002e64;
    if (shell == nullptr || IsEmpty() == KXTRUE) {
        return KXERR;
    }
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    const KXBOOL flat[3] = {flatX, flatY, flatZ};
    int c[3];
    long long first, last;
    const bool inGrid = StartRings(c, first, last, pos);
    const bool useDir = (dir.GetSquareLength() >= KxTolerance * KxTolerance);
    PieceSet met(*shell);
    bool taken = false;
    const auto offer = [&](const KxShellLatticeEdgePiece &piece, const KxVec3 &q) {
        const double d2 = (q - pos).GetSquareLength();
        if (taken && !(d2 < dist)) {
            return false;
        }
        taken = true;
        dist = d2;
        edVtHd[0] = piece.vtHd[0];
        edVtHd[1] = piece.vtHd[1];
        edgeKey = piece.edgeKey;
        nearPos = q;
        return true;
    };
    const auto examine = [&](const KxShellLatticeElem &cell) {
        for (const KxShellLatticeEdgePiece &piece : cell.edgList) {
            KxVec3 p0, p1;
            if (!met.Add(piece) || shell->GetVertexPosition(p0, piece.vtHd[0]) != KXOK || shell->GetVertexPosition(p1, piece.vtHd[1]) != KXOK) {
                continue;
            }
            const KxVec3 along = p1 - p0;
            if (useDir && (along.GetSquareLength() <= KxTolerance * KxTolerance || fabs(along * dir) / along.GetLength() > 0.707107)) {
                continue;
            }
            bool improved = offer(piece, p0);
            improved = offer(piece, p1) || improved;
            KxVec3 foot;
            if (KxGetNearestPointOnLine3(foot, p0, p1, pos) == KXOK && KxCheckInBetween3(foot, p0, p1) == KXTRUE) {
                improved = offer(piece, foot) || improved;
            }
            if (improved) {
                const double r = sqrt(dist);
                long long m = 0;
                for (int a = 0; a < 3; ++a) {
                    if (flat[a] != KXTRUE) {
                        m = std::max(m, LastRingWithin(r, blkSize[a], inGrid ? count[a] : last));
                    }
                }
                last = std::min(last, m);
            }
        }
    };
    // Faces of ring i in the order x = cx-i, x = cx+i, y = cy+i, y = cy-i, z = cz+i, z = cz-i,
    // each over its two free axes (the lower-numbered outer) clamped to the grid.
    const int fixedAxis[6] = {0, 0, 1, 1, 2, 2};
    const int side[6] = {-1, 1, 1, -1, 1, -1};
    for (long long i = first; i <= last; ++i) {
        for (int f = 0; f < 6; ++f) {
            const int a = fixedAxis[f], u = (a == 0 ? 1 : 0), v = (a == 2 ? 1 : 2);
            const long long fixed = c[a] + side[f] * i;
            if (fixed < 0 || count[a] < fixed) {
                continue;
            }
            const long long u0 = std::max(0LL, c[u] - i), u1 = std::min(count[u], c[u] + i);
            const long long v0 = std::max(0LL, c[v] - i), v1 = std::min(count[v], c[v] + i);
            for (long long j = u0; j <= u1; ++j) {
                for (long long k = v0; k <= v1; ++k) {
                    long long idx[3];
                    idx[a] = fixed;
                    idx[u] = j;
                    idx[v] = k;
                    const KxShellLatticeElem *cell = GetBlock(idx[0], idx[1], idx[2]);
                    if (cell != nullptr) {
                        examine(*cell);
                    }
                }
            }
        }
    }
    if (!taken) {
        return KXERR;
    }
    dist = sqrt(dist);
    return KXOK;
}

KxFixedLengthArray<KxShellLattice::VertexHandle, 2> KxShellLattice::FindNearestEdgePiece(unsigned int &edgeKey, double &dist, KxVec3 &nearPos,
                                                                                         const KxVec3 &pos, const KxVec3 &dir) const
{
    KxFixedLengthArray<VertexHandle, 2> ends;
    VertexHandle edVtHd[2];
    FindNearestEdgePiece(edVtHd, edgeKey, dist, nearPos, pos, dir);
    ends[0] = edVtHd[0];
    ends[1] = edVtHd[1];
    return ends;
}
