/*
 * Checks a generic cell grid and the shell lattice built on it, mainly by comparing the lattice's
 * inside, outside and boundary answers with a brute-force crossing count. A typical test builds
 * loops in a shell, binds a lattice to it with SetDomain, then inspects the cells and queries
 * points. The lattice keeps referring to that shell, so the shell must outlive it, and edges added
 * to the shell later must be entered in the lattice separately. Other tests edit the lattice step
 * by step, move vertices, ask for handle lists, or ration memory through a global allocation
 * budget that has to be reset after use.
 */
#include "shell/kxshell2dlattice.h"

#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/kxshell2d.h"
#include "shell/tests/kxshell2dfixture.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

// Gives failure messages a readable word instead of a bare number.
const char *SideName(KXSIDE side)
{
    // The side itself is the index, so the order of the words must follow the numeric values of
    // KXSIDE, and side must lie in 0 to 3.
    static const char *const names[4] = {"inside", "outside", "boundary", "unknown"};
    return names[side];
}

// The unit square with a 64-cell lattice over it.
struct UnitSquare : KxTest2dUnitSquare {
    // The base class has already built shl and loop when the constructor body runs, so SetDomain
    // sees a complete square. The lattice holds the address of this object's own shl, and being a
    // derived member it is destroyed before it.
    KxShell2dLattice ltc;
    UnitSquare() { ltc.SetDomain(shl, 64); }
};

// Points of random placement in the box [lo, hi]², kept at least margin from every edge.
std::vector<KxVec2> PointsAwayFromEdges(const KxShell2d &shl, int n, double lo, double hi, double margin, unsigned int seed)
{
    // A fixed seed makes a failing set of points repeatable from run to run.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(lo, hi);
    std::vector<KxVec2> pts;
    while ((int)pts.size() < n) {
        const KxVec2 p(coord(rng), coord(rng));
        // The crossing count knows only inside and outside, so a point so close to an edge that it
        // may be reported as boundary has no fair expected answer and is dropped.
        if (KxTestDistanceToEdges(shl, p) > margin) {
            pts.push_back(p);
        }
    }
    return pts;
}

// Every point answers as the plain crossing count says, through the lattice and the shell.
void ExpectLatticeMatchesCrossingCount(const KxShell2dLattice &ltc, const KxShell2d &shl, const std::vector<KxVec2> &pts)
{
    for (const KxVec2 &p : pts) {
        const KXSIDE expected = (KxTestInsideByCrossings(shl, p) ? KXINSIDE : KXOUTSIDE);
        EXPECT_EQ(expected, ltc.CheckInsidePolygon(p, KXFALSE)) << p.x << " " << p.y;
        EXPECT_EQ(expected, shl.CheckInsidePolygon(p, KXFALSE)) << p.x << " " << p.y;
    }
}

// A classified cell holds no real edge, and its centre lies on its side of the region.
void ExpectCellsClassifiedByTheirCentres(const KxShell2dLattice &ltc, const KxShell2d &shl)
{
    for (long y = 0; y < ltc.GetNumBlockY(); ++y) {
        for (long x = 0; x < ltc.GetNumBlockX(); ++x) {
            const KxShell2dLatticeElem *cell = ltc.GetBlock(x, y);
            bool realEdge = false;
            for (EdgeHandle e : cell->edg) {
                // A virtual edge is listed in its cells but does not separate inside from outside,
                // so it must not count here.
                realEdge = realEdge || shl.GetEdgeVirtualFlag(e) != KXTRUE;
            }
            if (realEdge) {
                EXPECT_EQ(KXBOUNDARY, cell->side) << x << " " << y;
                continue;
            }
            // With no real edge in the cell, no border of the region passes through it, so the
            // whole cell lies on one side and its centre can speak for all of it.
            const KXSIDE expected = (KxTestInsideByCrossings(shl, ltc.GetBlockCenter(x, y)) ? KXINSIDE : KXOUTSIDE);
            EXPECT_EQ(expected, cell->side) << x << " " << y;
        }
    }
}

TEST(KxLattice2d, CellGeometryAndIndexing)
{
    KxLattice2d<int> grid;
    // A grid that was never created has no cells, and asking for one yields null.
    EXPECT_EQ(nullptr, grid.GetBlock(0, 0));
    ASSERT_EQ(KXOK, grid.Create(4, 2, KxVec2(0.0, 0.0), KxVec2(2.0, 1.0)));
    EXPECT_DOUBLE_EQ(0.5, grid.GetBlockWidth());
    EXPECT_DOUBLE_EQ(0.5, grid.GetBlockHeight());

    // Expected outcome of an index lookup: the result code and the cell indices written to the
    // outputs.
    struct Case {
        KxVec2 p;
        KXRESULT res;
        int x, y;
    };
    // Cells are half open: 0.74 / 0.5 = 1.48 gives column 1, while x = 2.0 would give column 4 of
    // 0 to 3 and is refused. NAN must be refused as well, though it compares false with both
    // limits.
    const Case cases[] = {
        {KxVec2(0.0, 0.0), KXOK, 0, 0},  {KxVec2(0.74, 0.26), KXOK, 1, 0},  {KxVec2(1.99, 0.99), KXOK, 3, 1}, {KxVec2(2.0, 0.5), KXERR, 0, 0},
        {KxVec2(1.0, 1.0), KXERR, 0, 0}, {KxVec2(-0.01, 0.5), KXERR, 0, 0}, {KxVec2(NAN, 0.5), KXERR, 0, 0},
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that a refused lookup still writes 0, 0 to its outputs.
        int x = -1, y = -1;
        EXPECT_EQ(c.res, grid.GetBlockIndex(x, y, c.p)) << c.p.x << " " << c.p.y;
        EXPECT_EQ(c.x, x) << c.p.x << " " << c.p.y;
        EXPECT_EQ(c.y, y) << c.p.x << " " << c.p.y;
    }

    // The auto-bound lookup pulls a point to the nearest cell instead of refusing it: (9, -9) is
    // beyond the last column and below the first row, so it becomes cell (3, 0). The upper corner
    // (2, 1) lands in the last cell (3, 1).
    const Case pulled[] = {
        {KxVec2(-5.0, 0.2), KXOK, 0, 0},
        {KxVec2(2.0, 1.0), KXOK, 3, 1},
        {KxVec2(9.0, -9.0), KXOK, 3, 0},
    };
    for (const Case &c : pulled) {
        int x = -1, y = -1;
        EXPECT_EQ(c.res, grid.GetBlockIndexAutoBound(x, y, c.p)) << c.p.x << " " << c.p.y;
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }

    KxVec2 lo, hi;
    // Column 3 runs from 3 * 0.5 = 1.5 to 2.0 and row 1 from 0.5 to 1.0, so the upper end of the
    // last cell meets the grid's maximum.
    grid.GetBlockRange(lo, hi, 3, 1);
    EXPECT_DOUBLE_EQ(1.5, lo.x);
    EXPECT_DOUBLE_EQ(0.5, lo.y);
    EXPECT_DOUBLE_EQ(2.0, hi.x);
    EXPECT_DOUBLE_EQ(1.0, hi.y);
    EXPECT_EQ(nullptr, grid.GetBlock(4, 0));
    EXPECT_EQ(nullptr, grid.GetBlock(0, -1));
    *grid.GetBlock(3, 1) = 7;
    EXPECT_EQ(7, *grid.GetBlock(3, 1));
    // Neighbouring rows must not share storage, as the value just written to one cell would
    // otherwise show up in another.
    EXPECT_NE(grid.GetBlock(3, 0), grid.GetBlock(3, 1));

    // After Release the grid is back in the state before Create: zero columns and null for any
    // cell asked.
    EXPECT_EQ(KXOK, grid.Release());
    EXPECT_EQ(0, grid.GetNumBlockX());
    EXPECT_EQ(nullptr, grid.GetBlock(0, 0));
}

TEST(KxLattice2d, BadSizesAreRefusedAndLeaveNoCells)
{
    struct Case {
        const char *name;
        long nx, ny;
        KxVec2 mn, mx;
    };
    // The two 1e308 cases have finite corners, but their difference, 2e308, exceeds the largest
    // double and becomes infinite, so checking the corners alone is not enough. The cell-count
    // case asks for 2^20 * 2^20 = 2^40 cells.
    const Case cases[] = {
        {"zero columns", 0, 4, KxVec2(0.0, 0.0), KxVec2(1.0, 1.0)},
        {"negative rows", 4, -1, KxVec2(0.0, 0.0), KxVec2(1.0, 1.0)},
        {"too many cells", 1L << 20, 1L << 20, KxVec2(0.0, 0.0), KxVec2(1.0, 1.0)},
        {"not a number", 2, 2, KxVec2(NAN, 0.0), KxVec2(1.0, 1.0)},
        {"infinite", 2, 2, KxVec2(0.0, 0.0), KxVec2(HUGE_VAL, 1.0)},
        {"width beyond the doubles", 2, 2, KxVec2(-1e308, 0.0), KxVec2(1e308, 1.0)},
        {"height beyond the doubles", 2, 2, KxVec2(0.0, -1e308), KxVec2(1.0, 1e308)},
        {"inverted", 2, 2, KxVec2(1.0, 0.0), KxVec2(0.0, 1.0)},
    };
    for (const Case &c : cases) {
        KxLattice2d<int> grid;
        // A valid grid is made first, so the null cell checked below proves that a refused Create
        // gives up the old cells rather than keeping them.
        ASSERT_EQ(KXOK, grid.Create(2, 2, KxVec2(0.0, 0.0), KxVec2(1.0, 1.0)));
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, grid.Create(c.nx, c.ny, c.mn, c.mx)) << c.name;
        std::string out = recorded.Take();
        EXPECT_NE(std::string::npos, out.find("KxLattice2d::Create()")) << c.name;
        EXPECT_EQ(nullptr, grid.GetBlock(0, 0)) << c.name;
        int x, y;
        EXPECT_EQ(KXERR, grid.GetBlockIndex(x, y, KxVec2(0.5, 0.5))) << c.name;
    }
}

TEST(KxShell2dLattice, UnitSquareGrid)
{
    UnitSquare sq;
    // The box 0 to 1 is widened by 2 % about its centre to -0.01 to 1.01, and 64 requested cells
    // become 9 by 9. These counts are asserted fatally because the loops below dereference cells
    // up to index 8.
    ASSERT_EQ(9, sq.ltc.GetNumBlockX());
    ASSERT_EQ(9, sq.ltc.GetNumBlockY());
    EXPECT_NEAR(-0.01, sq.ltc.GetMin().x, 1e-12);
    EXPECT_NEAR(-0.01, sq.ltc.GetMin().y, 1e-12);
    EXPECT_NEAR(1.01, sq.ltc.GetMax().x, 1e-12);
    EXPECT_NEAR(1.01, sq.ltc.GetMax().y, 1e-12);
    EXPECT_NEAR(1.02 / 9.0, sq.ltc.GetBlockWidth(), 1e-12);
    EXPECT_EQ(&sq.shl, sq.ltc.GetShell());

    // The border rows and columns hold the square's sides; the 7 by 7 cells within are inside.
    for (long y = 0; y < 9; ++y) {
        for (long x = 0; x < 9; ++x) {
            // The side x = 0 falls in column (0 + 0.01) / 0.1133 = 0.09, so 0, and x = 1 in column
            // 1.01 / 0.1133 = 8.9, so 8. The widening is what keeps x = 1 inside the half-open
            // grid.
            const bool border = (x == 0 || x == 8 || y == 0 || y == 8);
            EXPECT_EQ(border ? KXBOUNDARY : KXINSIDE, sq.ltc.GetBlock(x, y)->side) << x << " " << y;
            // Counts the square's sides meeting in the cell: corner (0, 0) gives 1 + 1 = 2, and
            // (0, 4) gives 1 + 0 = 1.
            EXPECT_EQ(border ? (x == 0 || x == 8) + (y == 0 || y == 8) : 0, sq.ltc.GetBlock(x, y)->edg.GetN()) << x << " " << y;
        }
    }
    // Listed in the order of the loop's vertices, so index i names both the corner cell and the
    // vertex expected in it.
    const long corners[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    for (int i = 0; i < 4; ++i) {
        const KxShell2dLatticeElem *cell = sq.ltc.GetBlock(corners[i][0], corners[i][1]);
        ASSERT_EQ(1, cell->vtx.GetN());
        EXPECT_EQ(sq.loop.vtx[i], cell->vtx[0]);
    }
    ExpectCellsClassifiedByTheirCentres(sq.ltc, sq.shl);
}

// Each point is answered by the step the tag names: (*) a classified cell, (0) on the one edge
// of its cell, (1) a classified neighbour across that edge, (2) the crossing count towards a
// nearby classified cell, (3) the shell's own test.
TEST(KxShell2dLattice, UnitSquarePointsAndTheStepThatAnswers)
{
    UnitSquare sq;
    struct Case {
        KxVec2 p;
        KXSIDE side;
        const char *tag;
    };
    // The corner cells hold two edges, so (0.03, 0.02) and even the vertex (1, 1) go past steps 0
    // and 1 to step 2. The point (-0.005, 0.5) is outside the square yet still in column 0, as
    // (-0.005 + 0.01) / 0.1133 = 0.04, so the grid answers it. Only (2, 2) is off the grid.
    const Case cases[] = {
        {KxVec2(0.5, 0.5), KXINSIDE, "(*)\n"},     {KxVec2(0.5, 0.0), KXBOUNDARY, "(0)\n"},  {KxVec2(0.05, 0.5), KXINSIDE, "(1)\n"},
        {KxVec2(-0.005, 0.5), KXOUTSIDE, "(1)\n"}, {KxVec2(0.5, 1.004), KXOUTSIDE, "(1)\n"}, {KxVec2(0.03, 0.02), KXINSIDE, "(2)\n"},
        {KxVec2(1.0, 1.0), KXBOUNDARY, "(2)\n"},   {KxVec2(2.0, 2.0), KXOUTSIDE, "(3)\n"},   {KxVec2(0.0, 0.5), KXBOUNDARY, "(0)\n"},
    };
    for (const Case &c : cases) {
        KXSIDE side = KXUNKNOWNSIDE;
        KxRecordingOutput recorded;
        side = sq.ltc.CheckInsidePolygon(c.p, KXTRUE);
        const std::string out = recorded.Take();
        EXPECT_EQ(c.side, side) << c.p.x << " " << c.p.y << ": " << SideName(side);
        // The tag is searched for, not compared with the whole output, so other messages may
        // surround it.
        EXPECT_NE(std::string::npos, out.find(c.tag)) << c.p.x << " " << c.p.y << "\n" << out;
        // The answer must not depend on whether messages are asked for.
        EXPECT_EQ(c.side, sq.ltc.CheckInsidePolygon(c.p, KXFALSE));
    }
    KxRecordingOutput recorded;
    // The same point that reports step 2 above must print nothing when messages are off.
    sq.ltc.CheckInsidePolygon(KxVec2(0.03, 0.02), KXFALSE);
    const std::string quiet = recorded.Take();
    EXPECT_EQ("", quiet);
}

TEST(KxShell2dLattice, ThreeDimensionalPointsAreTakenIntoTheBasePlane)
{
    KxShell2d shl;
    // The plane lies at z = 5 with its normal along z, so a 3D point loses its height above the
    // plane before the test. That is why (0.2, 0.9, 7) below is inside although it floats 2 above
    // the square.
    shl.SetBasePlane(KxPlane(KxVec3(0.0, 0.0, 5.0), KxVec3(0.0, 0.0, 1.0)));
    for (const KxVec2 &p : KxTestSquare(0.0, 1.0)) {
        shl.AddVertexH(KxVec3(p.x, p.y, 5.0));
    }
    for (int i = 0; i < 4; ++i) {
        // Vertices are joined by index, and the modulo closes the loop with the edge from 3 back
        // to 0.
        shl.AddEdge(i, (i + 1) % 4);
    }
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 64));
    EXPECT_EQ(KXINSIDE, ltc.CheckInsidePolygon(KxVec3(0.5, 0.5, 5.0), KXFALSE));
    EXPECT_EQ(KXINSIDE, ltc.CheckInsidePolygon(KxVec3(0.2, 0.9, 7.0), KXFALSE));
    EXPECT_EQ(KXOUTSIDE, ltc.CheckInsidePolygon(KxVec3(1.5, 0.5, 5.0), KXFALSE));
    EXPECT_EQ(KXBOUNDARY, ltc.CheckInsidePolygon(KxVec3(1.0, 0.5, 5.0), KXFALSE));
}

TEST(KxShell2dLattice, SquareWithAHole)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestSquare(0.0, 4.0));
    KxAddTest2dLoop(shl, KxTestSquare(1.0, 3.0));
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 64));
    struct Case {
        KxVec2 p;
        KXSIDE side;
    };
    // The region follows the parity of crossings: going right from (2, 2) meets x = 3 and x = 4,
    // an even count, so the hole is outside; from (0.5, 2) it meets x = 1, 3 and 4, so it is
    // inside. The grid starts at -0.04, so (-0.02, 2) is outside the square but still in a cell,
    // whereas (5, 5) is in none.
    const Case cases[] = {
        {KxVec2(2.0, 2.0), KXOUTSIDE},  {KxVec2(1.2, 2.9), KXOUTSIDE},  {KxVec2(0.5, 2.0), KXINSIDE},    {KxVec2(3.5, 3.5), KXINSIDE},
        {KxVec2(0.95, 2.0), KXINSIDE},  {KxVec2(1.05, 2.0), KXOUTSIDE}, {KxVec2(1.0, 2.0), KXBOUNDARY},  {KxVec2(3.0, 3.0), KXBOUNDARY},
        {KxVec2(4.0, 1.0), KXBOUNDARY}, {KxVec2(5.0, 5.0), KXOUTSIDE},  {KxVec2(-0.02, 2.0), KXOUTSIDE},
    };
    for (const Case &c : cases) {
        const KXSIDE side = ltc.CheckInsidePolygon(c.p, KXFALSE);
        EXPECT_EQ(c.side, side) << c.p.x << " " << c.p.y << ": " << SideName(side);
    }
    ExpectCellsClassifiedByTheirCentres(ltc, shl);
    ExpectLatticeMatchesCrossingCount(ltc, shl, PointsAwayFromEdges(shl, 400, -0.5, 4.5, 1e-3, 11));
}

// Star-shaped loops with a star-shaped hole, on lattices from coarse to fine: every point
// away from the edges answers as the plain crossing count does.
TEST(KxShell2dLattice, RandomStarsWithHolesMatchTheCrossingCount)
{
    struct Case {
        int nOuter, nInner;
        long nCell;
        unsigned int seed;
    };
    // The requested cell counts run from 40 for 400 edges, where cells are crowded, to 5000 for
    // 128 edges, where many cells hold none, so both the local tests and the classified cells are
    // exercised.
    const Case cases[] = {{40, 12, 64, 1}, {150, 60, 211, 2}, {300, 100, 40, 3}, {97, 31, 5000, 4}};
    for (const Case &c : cases) {
        KxShell2d shl;
        KxAddTest2dLoop(shl, KxTestStar(c.nOuter, 0.6, 1.0, KxVec2(0.0, 0.0), c.seed));
        // The offset seed keeps the hole from drawing the same random sequence as the outer loop.
        KxAddTest2dLoop(shl, KxTestStar(c.nInner, 0.2, 0.45, KxVec2(0.0, 0.0), c.seed + 100));
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, c.nCell));
        // The helpers' messages print only coordinates or cell indices, so the trace adds which
        // case failed.
        SCOPED_TRACE(c.seed);
        ExpectCellsClassifiedByTheirCentres(ltc, shl);
        ExpectLatticeMatchesCrossingCount(ltc, shl, PointsAwayFromEdges(shl, 300, -1.1, 1.1, 1e-4, c.seed));
    }
}

// Loops through random points cross themselves many times; the region is still the set of
// points with an odd crossing count, and crowded boundary cells must answer it too.
TEST(KxShell2dLattice, SelfCrossingLoopsMatchTheCrossingCount)
{
    for (unsigned int seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> coord(0.0, 1.0);
        std::vector<KxVec2> pts;
        // 12, 24, 36 and 48 edges share a lattice of the same requested size, so the cells get
        // more crowded with each seed.
        for (int i = 0; i < 12 * (int)seed; ++i) {
            pts.push_back(KxVec2(coord(rng), coord(rng)));
        }
        KxShell2d shl;
        KxAddTest2dLoop(shl, pts);
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 64));
        SCOPED_TRACE(seed);
        ExpectCellsClassifiedByTheirCentres(ltc, shl);
        ExpectLatticeMatchesCrossingCount(ltc, shl, PointsAwayFromEdges(shl, 300, -0.05, 1.05, 1e-3, seed));
    }
}

TEST(KxShell2dLattice, DegenerateDomains)
{
    // An input with the grid size it must produce. SetDomain succeeds for these degenerate boxes
    // too, so whether the vertices found a cell is recorded separately.
    struct Case {
        const char *name;
        std::vector<KxVec2> pts;
        long n;
        long nx, ny;
        KXBOOL entered;  // the vertices find a cell
    };
    // A line or a single point has no extent along at least one axis, so its single cell has no
    // area for a vertex to fall in. For the long boxes, square cells would need 1e6 columns for
    // one row, or about 1.1e11 rows for one column, which is more than a 32-bit int holds.
    const Case cases[] = {
        {"no cells asked", KxTestSquare(0.0, 1.0), 0, 1, 1, KXTRUE},
        {"negative cells", KxTestSquare(0.0, 1.0), -7, 1, 1, KXTRUE},
        {"horizontal line", {KxVec2(0.0, 2.0), KxVec2(1.0, 2.0), KxVec2(3.0, 2.0)}, 64, 1, 1, KXFALSE},
        {"vertical line", {KxVec2(1.0, 0.0), KxVec2(1.0, 1.0), KxVec2(1.0, 5.0)}, 64, 1, 1, KXFALSE},
        {"one point", {KxVec2(1.0, 1.0)}, 64, 1, 1, KXFALSE},
        // Boxes far longer than wide: the long axis gets at most one cell more than asked.
        {"far taller than wide", {KxVec2(0.0, 0.0), KxVec2(4.0, 0.0), KxVec2(4.0, 4.5e11)}, 100, 1, 101, KXTRUE},
        {"far wider than tall", {KxVec2(0.0, 0.0), KxVec2(1e6, 0.0), KxVec2(1e6, 1.0)}, 64, 65, 1, KXTRUE},
    };
    for (const Case &c : cases) {
        KxShell2d shl;
        KxAddTest2dLoop(shl, c.pts);
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, c.n)) << c.name;
        EXPECT_EQ(c.nx, ltc.GetNumBlockX()) << c.name;
        EXPECT_EQ(c.ny, ltc.GetNumBlockY()) << c.name;
        // SetDomain does not tell whether the vertices were entered, so the first one is offered
        // again: the result shows whether its position has a cell.
        EXPECT_EQ(c.entered == KXTRUE ? KXOK : KXERR, ltc.AddVertex(shl.FindNextVertex(nullptr))) << c.name;
        // Queries answer as the shell does, whatever the grid could hold.
        const KxVec2 probes[] = {c.pts[0], (c.pts[0] + c.pts.back()) / 2.0, KxVec2(0.5, 0.5), KxVec2(9.0, 9.0)};
        for (const KxVec2 &p : probes) {
            EXPECT_EQ(shl.CheckInsidePolygon(p, KXFALSE), ltc.CheckInsidePolygon(p, KXFALSE)) << c.name << " " << p.x << " " << p.y;
        }
        KxShell2dVertexHandleList near;
        EXPECT_EQ(c.entered == KXTRUE ? KXOK : KXERR, ltc.FindVertexListByPoint(near, c.pts[0])) << c.name;
    }
}

TEST(KxShell2dLattice, EmptyShellLeavesTheLatticeAsItWas)
{
    UnitSquare sq;
    KxShell2d empty;
    // An empty shell is refused before anything changes, by both overloads. This differs from a
    // grid that cannot be made, which does rebind the lattice to the new shell.
    EXPECT_EQ(KXERR, sq.ltc.SetDomain(empty, 64));
    EXPECT_EQ(KXERR, sq.ltc.SetDomain(empty, 3, 3));
    EXPECT_EQ(9, sq.ltc.GetNumBlockX());
    EXPECT_EQ(&sq.shl, sq.ltc.GetShell());
    EXPECT_EQ(KXINSIDE, sq.ltc.CheckInsidePolygon(KxVec2(0.5, 0.5), KXFALSE));
}

// A grid that cannot be made still binds the lattice to the new shell, whose own test then
// answers; it never answers for the shell it was built over before.
TEST(KxShell2dLattice, RefusedGridAnswersThroughTheNewShell)
{
    UnitSquare sq;
    KxShell2d other;
    KxAddTest2dLoop(other, KxTestSquare(5.0, 6.0));
    struct Case {
        const char *name;
        int nx, ny;
    };
    // The third case asks for 2^16 * 2^16 = 2^32 cells, a product that does not fit in a 32-bit
    // int, although each count does.
    const Case cases[] = {{"zero columns", 0, 3}, {"zero rows", 3, 0}, {"too many cells", 1 << 16, 1 << 16}};
    for (const Case &c : cases) {
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, sq.ltc.SetDomain(other, c.nx, c.ny)) << c.name;
        EXPECT_EQ(&other, sq.ltc.GetShell()) << c.name;
        // This point was inside the first square and is outside the new one, so an old cell still
        // in use would be caught.
        EXPECT_EQ(KXOUTSIDE, sq.ltc.CheckInsidePolygon(KxVec2(0.5, 0.5), KXFALSE)) << c.name;
        EXPECT_EQ(KXINSIDE, sq.ltc.CheckInsidePolygon(KxVec2(5.5, 5.5), KXFALSE)) << c.name;
        EXPECT_EQ(KXERR, sq.ltc.AddVertex(other.FindNextVertex(nullptr))) << c.name;
    }
    KxRecordingOutput recorded;
    // The overload with explicit corners must pass the grid's refusal on, and the message shows
    // that it came from the grid's Create.
    EXPECT_EQ(KXERR, sq.ltc.SetDomain(other, 64, KxVec2(NAN, 0.0), KxVec2(1.0, 1.0)));
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("KxLattice2d::Create()"));
}

TEST(KxShell2dLattice, WithoutAShellNothingIsEntered)
{
    KxShell2d shl;
    // The handles come from a real shell, so the refusals below are due to the lattice having no
    // shell and not to null handles.
    const KxTest2dLoop loop = KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0));
    KxShell2dLattice ltc;
    EXPECT_EQ(nullptr, ltc.GetShell());
    EXPECT_EQ(KXUNKNOWNSIDE, ltc.CheckInsidePolygon(KxVec2(0.5, 0.5), KXFALSE));
    EXPECT_EQ(KXUNKNOWNSIDE, ltc.CheckInsidePolygon(KxVec3(0.5, 0.5, 0.0), KXFALSE));
    // The boundary-cell routine can be called directly, so it has to cope with an unbound lattice
    // on its own.
    EXPECT_EQ(KXUNKNOWNSIDE, ltc.SophisticatedCheckInsidePolygonWhenTheCellIsMarkedAsBoundary(KxVec2(0.5, 0.5), KXFALSE));
    EXPECT_EQ(KXERR, ltc.AddVertex(loop.vtx[0]));
    EXPECT_EQ(KXERR, ltc.AddEdge(loop.edg[0]));
    EXPECT_EQ(KXERR, ltc.DeleteVertex(loop.vtx[0]));
    EXPECT_EQ(KXERR, ltc.DeleteEdge(loop.edg[0], KXOUTSIDE));
    EXPECT_EQ(KXERR, ltc.FillUndeterminedBlock());
    KxShell2dEdgeHandleList edges;
    EXPECT_EQ(KXERR, ltc.FindEdgeListByPoint(edges, KxVec2(0.5, 0.5)));
}

TEST(KxShell2dLattice, NullItemsAndItemsOffTheGrid)
{
    UnitSquare sq;
    // The grid ends at 1.01, so both new vertices are off it. One new edge starts on the square
    // and leaves the grid; the other lies wholly outside and has no cell to enter or leave.
    VertexHandle far = sq.shl.AddVertexH(KxVec2(3.0, 0.5));
    VertexHandle farther = sq.shl.AddVertexH(KxVec2(3.0, 2.0));
    EdgeHandle across = sq.shl.AddEdgeH(sq.loop.vtx[2], far);
    EdgeHandle beyond = sq.shl.AddEdgeH(far, farther);
    EXPECT_EQ(KXERR, sq.ltc.AddVertex(nullptr));
    EXPECT_EQ(KXERR, sq.ltc.AddEdge(nullptr));
    EXPECT_EQ(KXERR, sq.ltc.AddVertex(far));
    EXPECT_EQ(KXERR, sq.ltc.AddEdge(beyond));
    EXPECT_EQ(KXERR, sq.ltc.DeleteEdge(beyond, KXOUTSIDE));

    // The edge from (1, 1) to (3, 0.5) is listed in the cells its part inside the grid reaches.
    EXPECT_EQ(KXOK, sq.ltc.AddEdge(across));
    std::set<std::pair<long, long>> listed;
    for (long y = 0; y < 9; ++y) {
        for (long x = 0; x < 9; ++x) {
            if (std::count(sq.ltc.GetBlock(x, y)->edg.begin(), sq.ltc.GetBlock(x, y)->edg.end(), across)) {
                listed.insert({x, y});
            }
        }
    }
    // The edge falls by 0.25 per unit of x, so it leaves the grid at x = 1.01 with y = 0.9975. Row
    // 8 begins at 0.897, so the corner cell is the only one reached.
    EXPECT_EQ((std::set<std::pair<long, long>>{{8, 8}}), listed);
    EXPECT_EQ(KXOK, sq.ltc.DeleteEdge(across, KXOUTSIDE));
    // Deleting the crossing edge must leave the two sides of the square that share this cell.
    EXPECT_EQ(2, sq.ltc.GetBlock(8, 8)->edg.GetN());
}

// A grid over only part of the shell still fences each region with the edges that cross
// its border, so its cells and points answer as the crossing count does.
TEST(KxShell2dLattice, GridOverPartOfTheShell)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestSquare(0.0, 4.0));
    KxAddTest2dLoop(shl, KxTestStar(30, 0.5, 1.2, KxVec2(2.0, 2.0), 9));
    struct Case {
        KxVec2 c1, c2;
    };
    // The second box lies strictly within the outer square, whose sides are at 0 and 4, so none of
    // those sides enters the grid and its cells cannot be classified from them. Sample points
    // beyond each box are answered without a cell.
    const Case cases[] = {{KxVec2(-1.0, -1.0), KxVec2(2.0, 2.0)}, {KxVec2(1.0, 1.5), KxVec2(3.5, 2.5)}, {KxVec2(3.0, -2.0), KxVec2(5.0, 6.0)}};
    for (const Case &c : cases) {
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 64, c.c1, c.c2));
        ExpectCellsClassifiedByTheirCentres(ltc, shl);
        ExpectLatticeMatchesCrossingCount(ltc, shl, PointsAwayFromEdges(shl, 200, -0.5, 4.5, 1e-4, 21));
    }
}

TEST(KxShell2dLattice, VirtualEdgesAreListedButDoNotBound)
{
    UnitSquare sq;
    VertexHandle a = sq.loop.vtx[0], c = sq.loop.vtx[2];
    EdgeHandle diagonal = sq.shl.AddEdgeH(a, c);
    sq.shl.SetEdgeVirtualFlag(diagonal, KXTRUE);
    // The lattice was built before the diagonal existed, so it is rebuilt to list it. The same is
    // done below after the flags of the sides change.
    ASSERT_EQ(KXOK, sq.ltc.SetDomain(sq.shl, 64));
    const KxShell2dLatticeElem *middle = sq.ltc.GetBlock(4, 4);
    ASSERT_EQ(1, middle->edg.GetN());
    EXPECT_EQ(diagonal, middle->edg[0]);
    EXPECT_EQ(KXINSIDE, middle->side);
    // The point lies exactly on the diagonal, yet it is inside rather than on the boundary,
    // because a virtual edge does not bound the region.
    EXPECT_EQ(KXINSIDE, sq.ltc.CheckInsidePolygon(KxVec2(0.45, 0.45), KXFALSE));
    ExpectCellsClassifiedByTheirCentres(sq.ltc, sq.shl);

    for (EdgeHandle e : sq.loop.edg) {
        sq.shl.SetEdgeVirtualFlag(e, KXTRUE);
    }
    ASSERT_EQ(KXOK, sq.ltc.SetDomain(sq.shl, 64));
    for (long y = 0; y < 9; ++y) {
        for (long x = 0; x < 9; ++x) {
            // With every edge virtual nothing bounds a region, so the former border cells are
            // outside too.
            EXPECT_EQ(KXOUTSIDE, sq.ltc.GetBlock(x, y)->side) << x << " " << y;
        }
    }
    EXPECT_EQ(KXOUTSIDE, sq.ltc.CheckInsidePolygon(KxVec2(0.5, 0.5), KXFALSE));
}

TEST(KxShell2dLattice, DeletingEdgesFreesTheirCells)
{
    UnitSquare sq;
    EdgeHandle bottom = sq.loop.edg[0];
    // The second argument is the side given to cells that lose their last real edge, here columns
    // 1 to 7 of the bottom row.
    EXPECT_EQ(KXOK, sq.ltc.DeleteEdge(bottom, KXOUTSIDE));
    for (long x = 1; x < 8; ++x) {
        EXPECT_EQ(KXOUTSIDE, sq.ltc.GetBlock(x, 0)->side) << x;
        EXPECT_EQ(0, sq.ltc.GetBlock(x, 0)->edg.GetN()) << x;
    }
    // The corner cells keep the side edges and stay on the boundary.
    EXPECT_EQ(KXBOUNDARY, sq.ltc.GetBlock(0, 0)->side);
    EXPECT_EQ(KXBOUNDARY, sq.ltc.GetBlock(8, 0)->side);

    // An edge never entered: one report for each cell its segment reaches, and KXOK.
    EdgeHandle fresh = sq.shl.AddEdgeH(sq.loop.vtx[0], sq.loop.vtx[1]);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXOK, sq.ltc.DeleteEdge(fresh, KXOUTSIDE));
    const std::string out = recorded.Take();
    EXPECT_EQ(9, KxCountOccurrences(out, "KxShell2dLattice::DeleteEdge()\n  Edge not found.\n"));
    EXPECT_EQ(KXOUTSIDE, sq.ltc.GetBlock(4, 0)->side);

    // Putting it back makes the cells boundary again; entering it twice is reported on deletion.
    EXPECT_EQ(KXOK, sq.ltc.AddEdge(fresh));
    EXPECT_EQ(KXBOUNDARY, sq.ltc.GetBlock(4, 0)->side);
    EXPECT_EQ(KXOK, sq.ltc.AddEdge(fresh));
    // One deletion removes both entries from each cell. KXINSIDE is passed because these cells
    // were KXOUTSIDE before, so the check below shows that the side was really set anew.
    EXPECT_EQ(KXOK, sq.ltc.DeleteEdge(fresh, KXINSIDE));
    const std::string twice = recorded.Take();
    EXPECT_EQ(9, KxCountOccurrences(twice, "KxShell2dLattice::DeleteEdge()\n  Doubly registered edge is found..\n  1 2\n"));
    EXPECT_EQ(KXINSIDE, sq.ltc.GetBlock(4, 0)->side);
    EXPECT_EQ(0, sq.ltc.GetBlock(4, 0)->edg.GetN());
}

TEST(KxShell2dLattice, DeletingAVirtualEdgeKeepsTheSide)
{
    UnitSquare sq;
    EdgeHandle diagonal = sq.shl.AddEdgeH(sq.loop.vtx[0], sq.loop.vtx[2]);
    sq.shl.SetEdgeVirtualFlag(diagonal, KXTRUE);
    ASSERT_EQ(KXOK, sq.ltc.AddEdge(diagonal));
    EXPECT_EQ(KXINSIDE, sq.ltc.GetBlock(4, 4)->side);
    // KXOUTSIDE would show up if it were applied. The cell had no real edge before the deletion,
    // so its classification still holds and must survive.
    ASSERT_EQ(KXOK, sq.ltc.DeleteEdge(diagonal, KXOUTSIDE));
    EXPECT_EQ(KXINSIDE, sq.ltc.GetBlock(4, 4)->side);
    EXPECT_EQ(0, sq.ltc.GetBlock(4, 4)->edg.GetN());
}

TEST(KxShell2dLattice, FloodFillStaysInsideItsFence)
{
    UnitSquare sq;
    for (long y = 1; y < 8; ++y) {
        for (long x = 1; x < 8; ++x) {
            // Reopens the 7 by 7 interior for filling, while the ring of KXBOUNDARY cells around
            // it stays as the fence.
            sq.ltc.GetBlock(x, y)->side = KXUNKNOWNSIDE;
        }
    }
    // Unknown is refused as a fill value: it is the mark of a cell still to be filled, so such a
    // fill would change nothing.
    EXPECT_EQ(KXERR, sq.ltc.FillUndeterminedBlock(4, 4, KXUNKNOWNSIDE));
    // The fill takes the side it is given without testing it against the shell, which is why the
    // interior can be turned to KXOUTSIDE here.
    EXPECT_EQ(KXOK, sq.ltc.FillUndeterminedBlock(4, 4, KXOUTSIDE));
    for (long y = 0; y < 9; ++y) {
        for (long x = 0; x < 9; ++x) {
            const bool border = (x == 0 || x == 8 || y == 0 || y == 8);
            EXPECT_EQ(border ? KXBOUNDARY : KXOUTSIDE, sq.ltc.GetBlock(x, y)->side) << x << " " << y;
        }
    }
    // A start off the grid has nothing to fill and counts as success, unlike the refused fill
    // value above.
    EXPECT_EQ(KXOK, sq.ltc.FillUndeterminedBlock(40, 40, KXINSIDE));
}

TEST(KxShell2dLattice, LargeFloodFillNeedsNoRecursion)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, {KxVec2(0.0, 0.0), KxVec2(1.0, 0.0), KxVec2(0.5, 1.0)});
    KxShell2dLattice ltc;
    // This makes 250,000 cells, with the triangle splitting them into regions of roughly half that
    // each. A fill that called itself for each neighbour could nest deep enough to exhaust the
    // stack.
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 500, 500));
    EXPECT_EQ(KXOUTSIDE, ltc.GetBlock(0, 499)->side);
    // The centre of this cell is near (0.50, 0.40), well within the triangle, while cell (0, 499)
    // above lies at its upper left.
    EXPECT_EQ(KXINSIDE, ltc.GetBlock(250, 200)->side);
}

TEST(KxShell2dLattice, ListsByPoint)
{
    UnitSquare sq;
    const double w = sq.ltc.GetBlockWidth();
    // The grid point where cells (0, 0), (1, 0), (0, 1) and (1, 1) meet, at about (0.103, 0.103).
    const KxVec2 gridCorner = sq.ltc.GetMin() + KxVec2(w, w);
    const EdgeHandle bottom = sq.loop.edg[0], left = sq.loop.edg[3];
    struct Case {
        const char *name;
        KxVec2 p;
        // Multisets ignore the order of the list but still catch a handle listed twice, which
        // matters where several cells holding the same edge are merged.
        std::multiset<EdgeHandle> edges;
        std::multiset<VertexHandle> vertices;
    };
    // A point close to a cell's side also collects the neighbour's lists. The second point is in
    // cell (1, 0), which holds only the bottom edge; left and the vertex come from the cells
    // around the corner. The third is 98.5 % up cell (0, 0), so cell (0, 1) joins in and left,
    // held by both, must appear once.
    const Case cases[] = {
        {"middle of a side cell", KxVec2(0.0, 0.5), {left}, {}},
        {"within 3 % of a cell corner", gridCorner + KxVec2(0.02 * w, -0.02 * w), {bottom, left}, {sq.loop.vtx[0]}},
        {"near a side of the corner cell", KxVec2(0.05, w * 0.985 - 0.01), {bottom, left}, {sq.loop.vtx[0]}},
        {"inside cell", KxVec2(0.5, 0.5), {}, {}},
    };
    for (const Case &c : cases) {
        KxShell2dEdgeHandleList edges;
        KxShell2dVertexHandleList vertices;
        ASSERT_EQ(KXOK, sq.ltc.FindEdgeListByPoint(edges, c.p)) << c.name;
        ASSERT_EQ(KXOK, sq.ltc.FindVertexListByPoint(vertices, c.p)) << c.name;
        EXPECT_EQ(c.edges, std::multiset<EdgeHandle>(edges.begin(), edges.end())) << c.name;
        EXPECT_EQ(c.vertices, std::multiset<VertexHandle>(vertices.begin(), vertices.end())) << c.name;
    }
    KxShell2dEdgeHandleList edges;
    // The list is given an item first to show that a point off the grid empties it as well as
    // returning KXERR.
    edges.AppendItem(bottom);
    EXPECT_EQ(KXERR, sq.ltc.FindEdgeListByPoint(edges, KxVec2(3.0, 3.0)));
    EXPECT_EQ(0, edges.GetN());
}

TEST(KxShell2dLattice, VerticesByRegion)
{
    UnitSquare sq;
    std::vector<VertexHandle> sortedLower = {sq.loop.vtx[0], sq.loop.vtx[1]};
    // Results come ordered by handle value and not by position in the loop, so the expected list
    // is sorted the same way.
    std::sort(sortedLower.begin(), sortedLower.end());
    struct Case {
        const char *name;
        KxVec2 c1, c2;
        KXRESULT res;
        std::vector<VertexHandle> vertices;
    };
    // Corners beyond the grid are pulled in as long as the region touches it, and they may come in
    // either order. A region wholly to one side is refused, whereas one that merely holds no
    // vertex succeeds with an empty list.
    const Case cases[] = {
        {"lower row, corners beyond the grid", KxVec2(-5.0, -5.0), KxVec2(5.0, 0.05), KXOK, sortedLower},
        {"corners swapped", KxVec2(5.0, 0.05), KxVec2(-5.0, -5.0), KXOK, sortedLower},
        {"middle only", KxVec2(0.3, 0.3), KxVec2(0.7, 0.7), KXOK, {}},
        {"both left of the grid", KxVec2(-3.0, 0.0), KxVec2(-2.0, 1.0), KXERR, {sq.loop.vtx[3]}},
        {"both above the grid", KxVec2(0.0, 3.0), KxVec2(1.0, 2.0), KXERR, {sq.loop.vtx[3]}},
    };
    for (const Case &c : cases) {
        KxArray<VertexHandle, 256> list;
        // Vertex 3 serves as a marker: a successful query replaces it, and a refused one leaves it
        // in place.
        list.AppendItem(sq.loop.vtx[3]);
        EXPECT_EQ(c.res, sq.ltc.FindVertexListByRegion(list, c.c1, c.c2)) << c.name;
        EXPECT_EQ(c.vertices, std::vector<VertexHandle>(list.begin(), list.end())) << c.name;
    }
    KxArray<VertexHandle, 256> all;
    EXPECT_EQ(KXOK, sq.ltc.FindVertexListByRegion(all, KxVec2(-1.0, -1.0), KxVec2(2.0, 2.0)));
    EXPECT_EQ(4, all.GetN());
}

// The lists of a range of cells come out sorted, each handle once, also when the merge sort
// cannot have its buffer: the budget lets every allocation of the gathering succeed and
// fails the last one, the merge buffer's.
TEST(KxShell2dLattice, RangeListsStaySortedWithoutMemoryForTheMerge)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestStar(48, 0.5, 1.0, KxVec2(0.0, 0.0), 3));
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 48));
    const int nx = (int)ltc.GetNumBlockX(), ny = (int)ltc.GetNumBlockY();
    // Handles are gathered straight from the cells into ordered sets, which gives the expected
    // lists sorted and without repeats, independently of the range queries under test.
    std::set<const void *> vertexSet, edgeSet;
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            vertexSet.insert(ltc.GetBlock(x, y)->vtx.begin(), ltc.GetBlock(x, y)->vtx.end());
            edgeSet.insert(ltc.GetBlock(x, y)->edg.begin(), ltc.GetBlock(x, y)->edg.end());
        }
    }
    const std::vector<const void *> allVertices(vertexSet.begin(), vertexSet.end()), allEdges(edgeSet.begin(), edgeSet.end());
    struct Case {
        const char *name;
        std::function<KXRESULT(std::vector<const void *> &)> query;
        // Only a reference is kept, so allVertices and allEdges must live as long as the cases do.
        const std::vector<const void *> &expected;
    };
    const Case cases[] = {
        {"vertices by region",
         [&](std::vector<const void *> &out) {
             KxArray<VertexHandle, 256> list;
             // The upper corner is the grid's own maximum, which a plain index lookup would
             // refuse; the region query has to pull it into the last cell.
             const KXRESULT res = ltc.FindVertexListByRegion(list, ltc.GetMin(), ltc.GetMax());
             out.assign(list.begin(), list.end());
             return res;
         },
         allVertices},
        {"edges by block range",
         [&](std::vector<const void *> &out) {
             KxShell2dEdgeHandleList list;
             // The block corners are passed in descending order, which the query must accept.
             const KXRESULT res = ltc.FindEdgeListByBlockRange(list, nx - 1, ny - 1, 0, 0);
             out.assign(list.begin(), list.end());
             return res;
         },
         allEdges},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const void *> got;
        const long plenty = 1000000;
        kxAllocationsBeforeFailure = plenty;
        EXPECT_EQ(KXOK, c.query(got));
        // The first run has a budget it cannot use up, so what is missing from it afterwards is
        // the number of allocations the query makes.
        const long used = plenty - kxAllocationsBeforeFailure;
        // -1 lifts the limit, so that the checks that follow are not refused memory themselves.
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(c.expected, got);
        // With nothing used, used - 1 would be -1, which means no limit, and the second run would
        // not test a refusal at all.
        ASSERT_LE(1, used);

        KxRecordingOutput recorded;
        // One allocation fewer than needed: the earlier ones succeed and the last one fails. The
        // result must still be KXOK with the same sorted list.
        kxAllocationsBeforeFailure = used - 1;
        EXPECT_EQ(KXOK, c.query(got));
        kxAllocationsBeforeFailure = -1;
        EXPECT_NE(std::string::npos, recorded.Take().find("Out of memory")) << "the merge buffer was refused";
        EXPECT_EQ(c.expected, got);
    }
}

// A range list whose gathering cannot have its memory is refused and leaves the list as it
// was; every budget either refuses the query that way or answers it whole.
TEST(KxShell2dLattice, RangeListsThatCannotBeGatheredKeepTheList)
{
    KxShell2d shl;
    KxAddTest2dLoop(shl, KxTestStar(48, 0.5, 1.0, KxVec2(0.0, 0.0), 3));
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 48));
    const int nx = (int)ltc.GetNumBlockX(), ny = (int)ltc.GetNumBlockY();
    KxShell2dEdgeHandleList whole;
    ASSERT_EQ(KXOK, ltc.FindEdgeListByBlockRange(whole, 0, 0, nx - 1, ny - 1));
    const std::vector<const void *> expected(whole.begin(), whole.end());
    const EdgeHandle kept = whole[0];
    int refused = 0;
    // Tries budgets from 0 to 63, so the failure moves through the query one allocation at a time
    // until there is enough for all of it.
    for (long allowed = 0; allowed < 64; ++allowed) {
        SCOPED_TRACE(allowed);
        KxShell2dEdgeHandleList list;
        list.AppendItem(kept);
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = ltc.FindEdgeListByBlockRange(list, 0, 0, nx - 1, ny - 1);
        kxAllocationsBeforeFailure = -1;
        if (res == KXOK) {
            // Budgets that refuse only the merge buffer also end here, so the list must be
            // complete and sorted in that case too. The item put in beforehand must not be left as
            // an extra entry.
            EXPECT_EQ(expected, std::vector<const void *>(list.begin(), list.end()));
            continue;
        }
        ++refused;
        ASSERT_EQ(1, list.GetN());
        EXPECT_EQ(kept, list[0]);
    }
    // Guards against an empty test: if no budget led to a refusal, the checks on the kept list
    // would never have run.
    EXPECT_LT(0, refused);
}

// Moving a vertex keeps the cell lists as a fresh build over the moved shell would have
// them, with or without a search table to find the vertex's edges.
TEST(KxShell2dLattice, MovingAVertexKeepsTheListsCurrent)
{
    for (int withTable = 0; withTable < 2; ++withTable) {
        SCOPED_TRACE(withTable);
        KxShell2d shl;
        KxShell2dSearchTable table;
        const KxTest2dLoop outer = KxAddTest2dLoop(shl, KxTestSquare(0.0, 4.0));
        KxAddTest2dLoop(shl, KxTestSquare(1.0, 2.0));
        if (withTable == 1) {
            shl.AttachSearchTable(&table);
        }
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 100));
        // This is the corner (4, 4). Moving it inward to (2.8, 3.1) drags the right and top sides
        // along, so its old cell loses its vertex and both its edges.
        const VertexHandle moved = outer.vtx[2];
        int oldX, oldY;
        ASSERT_EQ(KXOK, ltc.GetBlockIndex(oldX, oldY, KxVec2(4.0, 4.0)));
        EXPECT_EQ(KXOK, shl.MoveVertexAndUpdateLattice(moved, ltc, KxVec2(2.8, 3.1)));

        KxVec2 pos;
        shl.GetProjectedVertexPosition(pos, moved);
        EXPECT_DOUBLE_EQ(2.8, pos.x);
        EXPECT_DOUBLE_EQ(3.1, pos.y);
        // The move changes the position in the base plane only; the vertex's stored 3D position
        // keeps its old x of 4.
        EXPECT_DOUBLE_EQ(4.0, shl.GetVertexPosition(moved).x);
        // The emptied cell is not classified again on the spot but marked unknown.
        EXPECT_EQ(KXUNKNOWNSIDE, ltc.GetBlock(oldX, oldY)->side);
        EXPECT_EQ(0, ltc.GetBlock(oldX, oldY)->vtx.GetN());
        EXPECT_EQ(0, ltc.GetBlock(oldX, oldY)->edg.GetN());
        KxShell2dVertexHandleList here;
        ltc.FindVertexListByPoint(here, KxVec2(2.8, 3.1));
        EXPECT_EQ(1, std::count(here.begin(), here.end(), moved));

        // Every edge is listed exactly in the cells it reaches: compare with a lattice built
        // anew on the same grid.
        KxShell2dLattice fresh;
        const KxVec2 m = (ltc.GetMin() + ltc.GetMax()) / 2.0;
        // SetDomain widens the given corners by 2 % about their centre, so they are first shrunk
        // by the same factor to land on the same grid: a half width of 2.04 / 1.02 = 2 gives back
        // the corners 0 and 4.
        ASSERT_EQ(KXOK, fresh.SetDomain(shl, (int)ltc.GetNumBlockX(), (int)ltc.GetNumBlockY(), m + (ltc.GetMin() - m) / 1.02, m + (ltc.GetMax() - m) / 1.02));
        ASSERT_EQ(ltc.GetNumBlockX(), fresh.GetNumBlockX());
        for (long y = 0; y < ltc.GetNumBlockY(); ++y) {
            for (long x = 0; x < ltc.GetNumBlockX(); ++x) {
                const KxShell2dLatticeElem *a = ltc.GetBlock(x, y), *b = fresh.GetBlock(x, y);
                EXPECT_EQ(std::multiset<EdgeHandle>(b->edg.begin(), b->edg.end()), std::multiset<EdgeHandle>(a->edg.begin(), a->edg.end())) << x << " " << y;
                EXPECT_EQ(std::multiset<VertexHandle>(b->vtx.begin(), b->vtx.end()), std::multiset<VertexHandle>(a->vtx.begin(), a->vtx.end()))
                    << x << " " << y;
                // Checked in one direction only, because cells the edges left may be unknown in
                // the moved lattice while the fresh one has them classified.
                if (KXBOUNDARY == b->side) {
                    EXPECT_EQ(KXBOUNDARY, a->side) << x << " " << y;
                }
            }
        }
        // Cells the edges left stay unclassified; their points are answered by the local tests.
        const std::vector<KxVec2> pts = PointsAwayFromEdges(shl, 300, -0.2, 4.2, 1e-4, 5 + withTable);
        ExpectLatticeMatchesCrossingCount(ltc, shl, pts);
        EXPECT_EQ(KXERR, shl.MoveVertexAndUpdateLattice(nullptr, ltc, KxVec2(0.0, 0.0)));
        // The table is declared after the shell and so is destroyed before it; detaching keeps the
        // shell from holding on to a table that is gone. In the first round none is attached.
        shl.DetachSearchTable();
    }
}

TEST(KxShell2dLattice, MovingALoopEdgeVertexEntersTheEdgeOnce)
{
    KxShell2d shl;
    KxShell2dSearchTable table;
    KxAddTest2dLoop(shl, KxTestSquare(0.0, 1.0));
    VertexHandle v = shl.AddVertexH(KxVec2(0.5, 0.5));
    // Both ends of this edge are the same vertex, so a walk over the vertex's edges could meet it
    // twice and take it out or enter it twice.
    EdgeHandle loop = shl.AddEdgeH(v, v);
    shl.AttachSearchTable(&table);
    KxShell2dLattice ltc;
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 64));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXOK, shl.MoveVertexAndUpdateLattice(v, ltc, KxVec2(0.2, 0.7)));
    std::string out = recorded.Take();
    // Removing an edge that is no longer listed, or one listed twice, prints a report, so empty
    // output shows that it was taken out just once.
    EXPECT_EQ("", out);
    KxShell2dEdgeHandleList edges;
    ltc.FindEdgeListByPoint(edges, KxVec2(0.2, 0.7));
    // The point sits well inside cell (1, 6), away from its sides, so the list comes from that one
    // cell and a double entry there would show.
    EXPECT_EQ(1, std::count(edges.begin(), edges.end(), loop));
    shl.DetachSearchTable();
}

}  // namespace
