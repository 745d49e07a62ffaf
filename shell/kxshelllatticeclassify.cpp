#include <math.h>

#include "base/kxfixedlengtharray.h"
#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "shell/kxshelllattice.h"

namespace {

typedef KxFixedLengthArray<int, 3> CellIndex;

// The six face neighbours in the order +x, -x, +y, -y, +z, -z.
const int faceStep[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

CellIndex MakeCellIndex(int x, int y, int z)
{
    CellIndex c;
    c[0] = x;
    c[1] = y;
    c[2] = z;
    return c;
}

// The sides of a grid's cells, 0 .. n on each axis, where the classification reads and
// writes them: in the cells themselves (a stride of one cell) or in a compact copy.
class SideView {
public:
    SideView(KXSIDE *first, size_t stride, long long nx, long long ny, long long nz)
        : first((char *)first), stride(stride), rowStep(nx + 1), layerStep((nx + 1) * (ny + 1)), nx(nx), ny(ny), nz(nz)
    {
    }
    KXSIDE &At(long long x, long long y, long long z) const { return *(KXSIDE *)(first + stride * (size_t)(x + rowStep * y + layerStep * z)); }
    bool Holds(long long x, long long y, long long z) const { return 0 <= x && x <= nx && 0 <= y && y <= ny && 0 <= z && z <= nz; }
    long long NumX(void) const { return nx; }
    long long NumY(void) const { return ny; }
    long long NumZ(void) const { return nz; }
    // A row of cells along x: the side of its cell x lies Stride() * x bytes after Row(y, z).
    char *Row(long long y, long long z) const { return first + stride * (size_t)(rowStep * y + layerStep * z); }
    size_t Stride(void) const { return stride; }

private:
    char *first;
    size_t stride;  // bytes from one side to the next along x
    long long rowStep, layerStep, nx, ny, nz;
};

// The cells a spread has filled lie within this box of indices.
struct FilledBox {
    int lo[3], hi[3];

    void Take(int x0, int x1, int y, int z)
    {
        const int from[3] = {x0, y, z}, to[3] = {x1, y, z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = from[k] < lo[k] ? from[k] : lo[k];
            hi[k] = to[k] > hi[k] ? to[k] : hi[k];
        }
    }
};

// A seed on the stack: in a free slot, or in a new one when the stack can grow. false when
// it can do neither; the seed is then dropped.
bool PushSeed(KxArray<CellIndex, 4096> &stack, long &nSeed, int x, int y, int z)
{
    if (nSeed == (long)stack.GetN() && stack.Alloc(nSeed + 1, KXTRUE) != KXOK) {
        return false;
    }
    stack[nSeed++] = MakeCellIndex(x, y, z);
    return true;
}

// Seeds, as far as the stack takes them, for the undetermined cells in or next to the box
// that have a face neighbour of the side. false when a seed was dropped.
bool SeedBesideSide(KxArray<CellIndex, 4096> &stack, long &nSeed, const SideView &sides, const FilledBox &box, KXSIDE side)
{
    bool kept = true;
    for (long long z = box.lo[2] - 1; z <= box.hi[2] + 1; ++z) {
        for (long long y = box.lo[1] - 1; y <= box.hi[1] + 1; ++y) {
            for (long long x = box.lo[0] - 1; x <= box.hi[0] + 1; ++x) {
                if (!sides.Holds(x, y, z) || KXUNKNOWNSIDE != sides.At(x, y, z)) {
                    continue;
                }
                bool beside = false;
                for (const auto &step : faceStep) {
                    const long long nx = x + step[0], ny = y + step[1], nz = z + step[2];
                    beside = beside || (sides.Holds(nx, ny, nz) && side == sides.At(nx, ny, nz));
                }
                if (beside && !PushSeed(stack, nSeed, (int)x, (int)y, (int)z)) {
                    kept = false;
                }
            }
        }
    }
    return kept;
}

// Flood fill over face neighbours without recursion, a run of cells along x at a time: a
// seed's run is widened both ways over undetermined cells and takes the side, and the rows
// beside it (y and z one off) give a seed to each run of undetermined cells they hold
// there. Boundary and classified cells stop the fill; it reaches every cell of the 0 .. n
// index range that face neighbours join to the first, which must be undetermined. The fill
// needs no memory beyond its stack's own 4096 seeds: when the stack cannot grow, the seeds
// it drops are found again afterwards as undetermined cells beside cells of the side within
// the box filled so far (two face neighbours that hold no polygon lie on one side of the
// surface, so such a cell takes the same side).
void SpreadSide(const SideView &sides, int x, int y, int z, KXSIDE side)
{
    const size_t stride = sides.Stride();  // kept here: the writes to the sides cannot change it
    const auto in = [stride](char *row, int cx) -> KXSIDE & { return *(KXSIDE *)(row + stride * (size_t)cx); };
    const int nx = (int)sides.NumX(), ny = (int)sides.NumY(), nz = (int)sides.NumZ();
    KxArray<CellIndex, 4096> stack;
    long nSeed = 0;                   // the seeds waiting: stack[0 .. nSeed - 1]
    PushSeed(stack, nSeed, x, y, z);  // within the stack's own room
    FilledBox box{{x, y, z}, {x, y, z}};
    bool kept = true;  // no seed dropped since the last search beside the side
    for (;;) {
        if (nSeed == 0) {
            if (kept) {
                return;
            }
            kept = SeedBesideSide(stack, nSeed, sides, box, side);
            continue;
        }
        const CellIndex c = stack[--nSeed];
        const int cy = c[1], cz = c[2];
        char *const row = sides.Row(cy, cz);
        if (KXUNKNOWNSIDE != in(row, c[0])) {
            continue;  // filled since it was queued
        }
        int x0 = c[0], x1 = c[0];
        while (0 < x0 && KXUNKNOWNSIDE == in(row, x0 - 1)) {
            --x0;
        }
        while (x1 < nx && KXUNKNOWNSIDE == in(row, x1 + 1)) {
            ++x1;
        }
        for (int cx = x0; cx <= x1; ++cx) {
            in(row, cx) = side;
        }
        box.Take(x0, x1, cy, cz);
        const int rows[4][2] = {{cy + 1, cz}, {cy - 1, cz}, {cy, cz + 1}, {cy, cz - 1}};
        for (const auto &next : rows) {
            if (next[0] < 0 || ny < next[0] || next[1] < 0 || nz < next[1]) {
                continue;
            }
            char *const beside = sides.Row(next[0], next[1]);
            bool inRun = false;
            for (int cx = x0; cx <= x1; ++cx) {
                const bool open = (KXUNKNOWNSIDE == in(beside, cx));
                if (open && !inRun && !PushSeed(stack, nSeed, cx, next[0], next[1])) {
                    kept = false;
                }
                inRun = open;
            }
        }
    }
}

}  // namespace

// The side of a point by the parity of the crossings of the lattice's registered polygons
// along the ray that the mesh's own inside test tries first (straight down y), walked
// through the cells to beyond the grid box: the answer of that test whenever the parity is
// decided, found among the polygons of the cells along the ray instead of all of them.
// KXUNKNOWNSIDE when some crossing cannot be decided; the mesh's test then decides.
KXSIDE KxShellLattice::SideByRayAcrossGrid(const KxVec3 &pos) const
{
    const double a = -1.5707963267948966, b = 0.0;  // the mesh test's first direction
    const KxVec3 dir(cos(a) * cos(b), sin(a), cos(a) * sin(b));
    KxArray<KxVec3, 16> itsc;
    KxArray<PolygonHandle, 16> itscPl;
    const int parity = ShootRay(itsc, itscPl, pos, dir, KXFALSE);
    return parity == 0 ? KXOUTSIDE : (parity == 1 ? KXINSIDE : KXUNKNOWNSIDE);
}

// Each undetermined cell met in the range decides its whole region at once: by a short ray
// to a classified cell of the 5 x 5 x 5 block around it when one answers, else, in a whole
// build, by the parity of the crossings along a ray through the grid when it is decided,
// else by the mesh's own inside test (limited to or excluding the given polygons), whose
// answer is spread whatever it is.
KXRESULT KxShellLattice::FillUndeterminedBlockRange(const KxShell &shl, int x0, int y0, int z0, int x1, int y1, int z1, const KxShellPolygonStore *limitTo,
                                                    const KxShellPolygonStore *exclude)
{
    return FillRange(shl, x0, y0, z0, x1, y1, z1, limitTo, exclude, false, false);
}

// wholeBuild: the lattice was just built over every polygon of shl, all inside the grid box,
// so that a ray through the grid meets every polygon the mesh's test would. A whole build
// classifies in a compact copy of the sides, written back at the end, because the search
// and the spread read each side several times and the cells are large; without room for
// the copy it classifies in the cells, with the same result. freshGrid: the build filed
// its polygons into a grid whose cells held none, all inner cells undetermined; a cell is
// then boundary exactly when it is on the outer layer or the build gave it a polygon, which
// the laid-out runs tell without reading the cells.
KXRESULT KxShellLattice::FillRange(const KxShell &shl, int x0, int y0, int z0, int x1, int y1, int z1, const KxShellPolygonStore *limitTo,
                                   const KxShellPolygonStore *exclude, bool wholeBuild, bool freshGrid)
{
    KxPrintf("Filling Undetermined Blocks\n");
    const long long nCell = (IsEmpty() == KXTRUE ? 0 : (nBlkX + 1) * (nBlkY + 1) * (nBlkZ + 1));
    KxArray<KXSIDE> copy;
    const bool compact = wholeBuild && 0 < nCell && nCell < 0x7FFFFFF0LL && copy.Alloc((long)nCell, KXFALSE) == KXOK;
    if (compact && freshGrid && (long long)cellCopyBegin.GetN() == nCell + 1) {
        const int *begin = cellCopyBegin.GetArray();
        long i = 0;
        for (long long z = 0; z <= nBlkZ; ++z) {
            for (long long y = 0; y <= nBlkY; ++y) {
                const bool outer = (z == nBlkZ || y == nBlkY);
                for (long long x = 0; x <= nBlkX; ++x, ++i) {
                    copy[i] = (outer || x == nBlkX || begin[i] < begin[i + 1]) ? KXBOUNDARY : KXUNKNOWNSIDE;
                }
            }
        }
    } else {
        for (long long i = 0; compact && i < nCell; ++i) {
            copy[(long)i] = blk[i].side;
        }
    }
    const SideView none(nullptr, 0, -1, -1, -1);  // an empty lattice holds no cell
    const SideView sides = compact ? SideView(copy.GetArray(), sizeof(KXSIDE), nBlkX, nBlkY, nBlkZ)
                                   : (nCell == 0 ? none : SideView(&blk[0].side, sizeof(KxShellLatticeElem), nBlkX, nBlkY, nBlkZ));
    KxLoopCounter ctr;
    const long long nx = x1 - (long long)x0 + 1, ny = y1 - (long long)y0 + 1, nz = z1 - (long long)z0 + 1;
    ctr.BeginCounter((0 < nx && 0 < ny && 0 < nz) ? nx * ny * nz : 0);
    long long visited = 0;
    for (int z = z0; z <= z1; ++z) {
        for (int y = y0; y <= y1; ++y) {
            ctr.ShowCounter(visited);  // once a row: most cells take a look at their side only
            visited += nx;
            for (int x = x0; x <= x1; ++x) {
                if (!sides.Holds(x, y, z) || KXUNKNOWNSIDE != sides.At(x, y, z)) {
                    continue;
                }
                const KxVec3 c(boxMin.x + ((double)x + 0.5) * blkSize.x, boxMin.y + ((double)y + 0.5) * blkSize.y, boxMin.z + ((double)z + 0.5) * blkSize.z);
                KXSIDE side = KXUNKNOWNSIDE;
                for (int dx = -2; dx <= 2 && KXUNKNOWNSIDE == side; ++dx) {
                    for (int dy = -2; dy <= 2 && KXUNKNOWNSIDE == side; ++dy) {
                        for (int dz = -2; dz <= 2 && KXUNKNOWNSIDE == side; ++dz) {
                            if ((dx == 0 && dy == 0 && dz == 0) || !sides.Holds(x + dx, y + dy, z + dz)) {
                                continue;
                            }
                            const KXSIDE nei = sides.At(x + dx, y + dy, z + dz);
                            if (KXINSIDE == nei || KXOUTSIDE == nei) {
                                side = ShootFiniteRay(c, x, y, z, x + dx, y + dy, z + dz, nei);
                            }
                        }
                    }
                }
                if (KXUNKNOWNSIDE == side && wholeBuild) {
                    side = SideByRayAcrossGrid(c);
                }
                if (KXUNKNOWNSIDE == side) {
                    side = shl.CheckInsideSolid(c, limitTo, exclude, KXFALSE);
                }
                if (KXUNKNOWNSIDE != side) {
                    SpreadSide(sides, x, y, z, side);
                }
            }
        }
    }
    ctr.EndCounter();
    // Only cells that were undetermined change, and each of those that changed is now
    // inside or outside: the others keep the side they had.
    for (long long i = 0; compact && i < nCell; ++i) {
        const KXSIDE side = copy[(long)i];
        if (KXINSIDE == side || KXOUTSIDE == side) {
            blk[i].side = side;
        }
    }
    return KXOK;
}

// The spread of FillRange from one cell (see SpreadSide).
KXRESULT KxShellLattice::FillUndeterminedBlock(int x, int y, int z, KXSIDE side)
{
    KxShellLatticeElem *cell = GetEditableBlock(x, y, z);
    if (cell == nullptr || KXUNKNOWNSIDE != cell->side) {
        return KXOK;
    }
    if (KXUNKNOWNSIDE == side) {
        cell->side = side;
        return KXOK;  // nothing would change: the region stays undetermined
    }
    SpreadSide(SideView(&blk[0].side, sizeof(KxShellLatticeElem), nBlkX, nBlkY, nBlkZ), x, y, z, side);
    return KXOK;
}

// The depth-first spread of FillUndeterminedBlock, in the same neighbour order, each step
// one level deeper, stopping at depthLimit. The depth is kept on an explicit stack of
// frames rather than the call stack, so a large limit cannot overflow it. Spreading the
// undetermined side itself would change nothing and revisit cells without end; it returns.
KXRESULT KxShellLattice::RecursivelyFillUndeterminedBlock(int x, int y, int z, KXSIDE side, int depthLimit)
{
    if (KXUNKNOWNSIDE == side) {
        return KXOK;
    }
    struct Frame {
        int x, y, z;
        int depthLimit;
        int nextStep;  // the neighbour to visit next, 0 .. 6
    };
    KxArray<Frame, 64> stack;
    stack.AppendItem(Frame{x, y, z, depthLimit, -1});
    while (0 < stack.GetN()) {
        Frame &f = stack[stack.GetN() - 1];
        if (f.nextStep < 0) {
            KxShellLatticeElem *cell = GetEditableBlock(f.x, f.y, f.z);
            if (f.depthLimit <= 0 || cell == nullptr || KXUNKNOWNSIDE != cell->side) {
                stack.Alloc(stack.GetN() - 1, KXTRUE);
                continue;
            }
            cell->side = side;
            f.nextStep = 0;
        }
        if (6 <= f.nextStep) {
            stack.Alloc(stack.GetN() - 1, KXTRUE);
            continue;
        }
        const int *step = faceStep[f.nextStep++];
        const Frame next{f.x + step[0], f.y + step[1], f.z + step[2], f.depthLimit - 1, -1};
        if (stack.AppendItem(next) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// Each recorded cell, last first: dropped when it is gone or holds polygons again; else it
// takes the side of its first classified face neighbour (+x, -x, +y, -y, +z, -z), else the
// inside test of its centre. A centre on the surface keeps the cell and its entry for a
// later call; an undecided one makes the cell undetermined.
KXRESULT KxShellLattice::FixIndeterminantCell(void)
{
    for (long i = (long)indeterminantCellList.GetN() - 1; 0 <= i; --i) {
        const KxVec3i c = indeterminantCellList[i];
        KxShellLatticeElem *cell = GetEditableBlock(c.x, c.y, c.z);
        if (cell == nullptr || 0 < cell->plgList.GetN()) {
            indeterminantCellList.Delete(i);
            continue;
        }
        KXSIDE side = KXUNKNOWNSIDE;
        for (const auto &step : faceStep) {
            const KxShellLatticeElem *nei = GetBlock(c.x + step[0], c.y + step[1], c.z + step[2]);
            if (nei != nullptr && (KXINSIDE == nei->side || KXOUTSIDE == nei->side)) {
                side = nei->side;
                break;
            }
        }
        if (KXUNKNOWNSIDE == side) {
            KxVec3 mn, mx;
            GetBlockRange(mn, mx, c.x, c.y, c.z);
            side = CheckInsideSolid((mn + mx) / 2.0, KXFALSE);
        }
        if (KXINSIDE == side || KXOUTSIDE == side) {
            cell->side = side;
            indeterminantCellList.Delete(i);
            continue;
        }
        KxErrOut("KxShellLattice::FixIndeterminantCell()\n");
        KxErrOut("  Cannot fix an indeterminant cell %d %d %d\n", c.x, c.y, c.z);
        KxErrOut("  SIDE=%s\n", KXBOUNDARY == side ? "BOUNDARY" : "UNKNOWN");
        if (KXBOUNDARY != side) {
            cell->side = KXUNKNOWNSIDE;
            indeterminantCellList.Delete(i);
        }
    }
    return indeterminantCellList.GetN() == 0 ? KXOK : KXERR;
}
