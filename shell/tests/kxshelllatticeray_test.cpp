#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxcollisionofpolygon.h"
#include "kxshellclearance.h"
#include "kxshellfixture.h"
#include "kxshelllatticehit.h"
#include "shell/kxshelllattice.h"

namespace {

typedef KxShell::PolygonHandle PlHd;
typedef KxShell::VertexHandle VtHd;

// A square of half size h square to z at height z, centred on the z axis.
PlHd AddSquareAtZ(KxShell &shell, double z, double h = 1.0)
{
    return KxAddTestLoop(shell, {KxVec3(-h, -h, z), KxVec3(h, -h, z), KxVec3(h, h, z), KxVec3(-h, h, z)});
}

// Crossings as (polygon, point) pairs sorted by polygon, for comparing hit sets.
template <class PointArray, class HandleArray>
std::vector<std::pair<int, KxVec3>> HitSet(const PointArray &crs, const HandleArray &plHd)
{
    std::vector<std::pair<int, KxVec3>> hits;
    for (long i = 0; i < (long)plHd.GetN(); ++i) {
        hits.push_back(std::make_pair(plHd[i].value, crs[i]));
    }
    std::sort(hits.begin(), hits.end(), [](const std::pair<int, KxVec3> &a, const std::pair<int, KxVec3> &b) { return a.first < b.first; });
    return hits;
}

std::vector<int> Handles(const std::vector<std::pair<int, KxVec3>> &hits)
{
    std::vector<int> h;
    for (const auto &hit : hits) {
        h.push_back(hit.first);
    }
    return h;
}

void ExpectSameHits(const std::vector<std::pair<int, KxVec3>> &expected, const std::vector<std::pair<int, KxVec3>> &actual, const std::string &what)
{
    ASSERT_EQ(Handles(expected), Handles(actual)) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LT((expected[i].second - actual[i].second).GetLength(), 1e-6) << what << ", polygon " << expected[i].first;
    }
}


// Polygons placed around the segment from the origin to (0, 0, 2): one crossed exactly at
// the far end, one tilted through the near end, one lying in the plane square to the
// segment through the near end, and one wholly behind it.
class SegmentCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        atEnd = AddSquareAtZ(shell, 2.0);
        tilted = KxAddTestLoop(shell, {KxVec3(-1, -1, 1), KxVec3(1, -1, -1), KxVec3(1, 1, -1), KxVec3(-1, 1, 1)});
        squareAtStart = AddSquareAtZ(shell, 0.0, 0.5);
        behind = AddSquareAtZ(shell, -1.0);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 4, 4, 4));
    }
    std::vector<int> Shoot(const KxVec3 &p1, const KxVec3 &p2, int nExclude = 0, const PlHd *exclude = nullptr)
    {
        EXPECT_EQ(KXOK, lattice.ShootFiniteRay(crs, plHd, p1, p2, nExclude, exclude, KXFALSE));
        EXPECT_EQ(crs.GetN(), plHd.GetN());
        return Handles(HitSet(crs, plHd));
    }
    static std::vector<int> Sorted(std::vector<PlHd> h)
    {
        std::vector<int> v;
        for (PlHd p : h) {
            v.push_back(p.value);
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    KxShell shell;
    KxShellLattice lattice{64};
    PlHd atEnd, tilted, squareAtStart, behind;
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
};

TEST_F(SegmentCases, EndsCountButPlanesThroughOrBehindTheStartDoNot)
{
    EXPECT_EQ(Sorted({atEnd, tilted}), Shoot(KxVec3(0, 0, 0), KxVec3(0, 0, 2)));
    const PlHd both[2] = {atEnd, tilted};
    EXPECT_EQ(Sorted({atEnd}), Shoot(KxVec3(0, 0, 0), KxVec3(0, 0, 2), 1, &tilted));
    EXPECT_EQ(std::vector<int>(), Shoot(KxVec3(0, 0, 0), KxVec3(0, 0, 2), 2, both));
    EXPECT_EQ(std::vector<int>(), Shoot(KxVec3(10, 10, 10), KxVec3(11, 12, 13)));
}

TEST_F(SegmentCases, HighPrecisionFindsTheSameCrossings)
{
    KxArray<KxVec3, 16> crsHigh;
    KxArray<PlHd, 16> plHdHigh;
    ASSERT_EQ(KXOK, lattice.ShootFiniteRay(crs, plHd, KxVec3(0.1, 0.2, -0.5), KxVec3(-0.3, 0.1, 2.5), 0, nullptr, KXFALSE));
    ASSERT_EQ(KXOK, lattice.ShootFiniteRayHighPrecision(crsHigh, plHdHigh, KxVec3(0.1, 0.2, -0.5), KxVec3(-0.3, 0.1, 2.5), 0, nullptr, KXFALSE));
    EXPECT_EQ(3, plHd.GetN());
    ExpectSameHits(HitSet(crs, plHd), HitSet(crsHigh, plHdHigh), "high precision");
}

TEST_F(SegmentCases, TraceNamesTheTestedPolygonsAndChangesNothing)
{
    shell.Encache();  // the trace names polygons by their cached ids
    const std::vector<int> quiet = Shoot(KxVec3(0.1, 0, 0), KxVec3(0.1, 0, 2));
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = lattice.ShootFiniteRay(crs, plHd, KxVec3(0.1, 0, 0), KxVec3(0.1, 0, 2), 0, nullptr, KXTRUE);
    const std::string trace = recorded.Take();
    ASSERT_EQ(KXOK, res);
    EXPECT_EQ(quiet, Handles(HitSet(crs, plHd)));
    for (PlHd p : {atEnd, tilted}) {
        EXPECT_NE(std::string::npos, trace.find("PlId=" + std::to_string(shell.GetPolygonIdFromHandle(p)) + " Blk=")) << trace;
    }
    EXPECT_NE(std::string::npos, trace.find("Side 0\n")) << trace;
}

TEST_F(SegmentCases, UnusableInputGivesErrorAndEmptyLists)
{
    crs.AppendItem(KxVec3(1, 2, 3));
    plHd.AppendItem(atEnd);
    const double nan = std::nan("");
    EXPECT_EQ(KXERR, lattice.ShootFiniteRay(crs, plHd, KxVec3(nan, 0, 0), KxVec3(0, 0, 2), 0, nullptr, KXFALSE));
    EXPECT_EQ(0, crs.GetN());
    EXPECT_EQ(0, plHd.GetN());
    KxShellLattice unbuilt(16);
    EXPECT_EQ(KXERR, unbuilt.ShootFiniteRay(crs, plHd, KxVec3(0, 0, 0), KxVec3(0, 0, 2), 0, nullptr, KXFALSE));
    EXPECT_EQ(3, unbuilt.ShootRay(crs, plHd, KxVec3(0, 0, 0), KxVec3(0, 0, 1), KXFALSE));
    EXPECT_EQ(3, lattice.ShootRay(crs, plHd, KxVec3(0, 0, 0), KxVec3(0, nan, 1), KXFALSE));
    PlHd found = atEnd;
    KxVec3 at(7, 7, 7);
    EXPECT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0, 0, 0), KxVec3(nan, 0, 1), PlHd()));
    EXPECT_TRUE(found.IsNull());
}

// A polygon lying along the segment is registered in every cell the walk lists; it is still
// tested and reported once.
TEST(KxShellLatticeRay, PolygonAlongTheSegmentIsReportedOnce)
{
    KxShell shell;
    const PlHd slope = KxAddTestLoop(shell, {KxVec3(0, 0, 0), KxVec3(4, 0, 4), KxVec3(4, 4, 4), KxVec3(0, 4, 0)});
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 8, 8, 8));
    KxArray<KxShellLattice::CellRecord, 4> cells;
    ASSERT_EQ(KXOK, lattice.GetCellListFromPolygon(cells, slope));
    EXPECT_LE(5, cells.GetN());
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
    ASSERT_EQ(KXOK, lattice.ShootFiniteRay(crs, plHd, KxVec3(0.5, 2, 0.6), KxVec3(3.5, 2, 3.4), 0, nullptr, KXFALSE));
    ASSERT_EQ(1, plHd.GetN());
    EXPECT_EQ(slope, plHd[0]);
    EXPECT_LT((crs[0] - KxVec3(2, 2, 2)).GetLength(), 1e-9);
}

struct RayCase {
    const char *name;
    KxVec3 org, vec;
    int parity;
    int nHit;
};

TEST(KxShellLatticeRay, ParityThroughAClosedBox)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 5, 5, 5));
    const RayCase cases[] = {
        {"from inside through the middle of a face", KxVec3(0.5, 0.4, 0.3), KxVec3(1, 0, 0), 1, 1},
        {"from outside through two faces", KxVec3(-1, 0.4, 0.3), KxVec3(2, 0, 0), 0, 2},
        {"from outside away from the box", KxVec3(-0.5, 0.4, 0.3), KxVec3(-1, 0, 0), 0, 0},
        {"through an edge", KxVec3(0.5, 0.5, 0.3), KxVec3(1, 1, 0), 3, 2},
        {"without direction", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, 0), 3, 0},
    };
    for (const RayCase &c : cases) {
        KxArray<KxVec3, 16> crs;
        KxArray<PlHd, 16> plHd;
        EXPECT_EQ(c.parity, lattice.ShootRay(crs, plHd, c.org, c.vec, KXFALSE)) << c.name;
        EXPECT_EQ(c.nHit, plHd.GetN()) << c.name;
        EXPECT_EQ(crs.GetN(), plHd.GetN()) << c.name;
    }
}

// A triangle beside the ray that has since collapsed onto a line crossing the ray's line:
// it spans no plane, so the ray cannot be counted, however far its corners are.
TEST(KxShellLatticeRay, CollapsedTriangleBesideTheRayLeavesTheParityUndecided)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 1.0);
    const KxVec3 tri[3] = {KxVec3(0.8, 0.45, 0.55), KxVec3(0.8, 0.55, 0.57), KxVec3(0.8, 0.5, 0.6)};
    const PlHd beside = shell.AddPolygonVertexH(3, tri);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 5, 5, 5));
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
    EXPECT_EQ(1, lattice.ShootRay(crs, plHd, KxVec3(0.5, 0.5, 0.5), KxVec3(1, 0, 0), KXFALSE));
    const VtHd *loop = shell.GetVertexListOfPolygon(beside);
    ASSERT_NE(nullptr, loop);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(KXOK, shell.ModifyVertexPosition(loop[i], KxVec3(0.8, 0.5, tri[i].z)));
    }
    EXPECT_EQ(3, lattice.ShootRay(crs, plHd, KxVec3(0.5, 0.5, 0.5), KxVec3(1, 0, 0), KXFALSE));
}

// Two squares at z = 1 and z = 2: the walk meets the lower one first, whatever the ray.
class TwoSquares : public ::testing::Test {
protected:
    void SetUp() override
    {
        lower = AddSquareAtZ(shell, 1.0);
        upper = AddSquareAtZ(shell, 2.0);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 4, 4, 4));
    }
    KxShell shell;
    KxShellLattice lattice{64};
    PlHd lower, upper;
};

struct FirstCase {
    const char *name;
    KxVec3 org, vec;
    int expect;  // 0 none, 1 lower, 2 upper
    KxVec3 at;
};

TEST_F(TwoSquares, FirstIntersectionIsTheNearestAhead)
{
    const double tol = KxTolerance;
    const FirstCase cases[] = {
        {"down from above: the upper, met second", KxVec3(0.1, 0.2, 3), KxVec3(0, 0, -1), 2, KxVec3(0.1, 0.2, 2)},
        {"up from below", KxVec3(0.1, 0.2, 0), KxVec3(0, 0, 1), 1, KxVec3(0.1, 0.2, 1)},
        {"up from between: the lower is behind", KxVec3(0.1, 0.2, 1.5), KxVec3(0, 0, 1), 2, KxVec3(0.1, 0.2, 2)},
        {"a crossing just behind the origin counts", KxVec3(0.1, 0.2, 1 + 0.5 * tol), KxVec3(0, 0, 1), 1, KxVec3(0.1, 0.2, 1)},
        {"a short direction walks as far as a unit one", KxVec3(0.1, 0.2, 30), KxVec3(0, 0, -0.01), 2, KxVec3(0.1, 0.2, 2)},
        {"a short direction keeps the slack of a unit one", KxVec3(0.1, 0.2, 1 + 0.5 * tol), KxVec3(0, 0, 2e-4), 1, KxVec3(0.1, 0.2, 1)},
        {"a short direction takes nothing farther behind", KxVec3(0.1, 0.2, 2.001), KxVec3(0, 0, 2e-4), 0, KxVec3(0, 0, 0)},
        {"from outside the grid onto the squares", KxVec3(0.1, 0.2, -40), KxVec3(0, 0, 1), 1, KxVec3(0.1, 0.2, 1)},
        {"a line that misses the grid", KxVec3(50, 50, 50), KxVec3(1, 0, 0), 0, KxVec3(0, 0, 0)},
        {"away from the squares", KxVec3(0.1, 0.2, 3), KxVec3(0, 0, 1), 0, KxVec3(0, 0, 0)},
    };
    for (const FirstCase &c : cases) {
        for (KXBOOL high : {KXFALSE, KXTRUE}) {
            PlHd found = lower;
            KxVec3 at(9, 9, 9);
            ASSERT_EQ(KXOK, lattice.FindFirstIntersectionWithPrecisionFlag(found, at, c.org, c.vec, high, 0, nullptr)) << c.name;
            const PlHd expected = (c.expect == 0 ? PlHd() : (c.expect == 1 ? lower : upper));
            EXPECT_EQ(expected, found) << c.name << (high == KXTRUE ? " (high precision)" : "");
            EXPECT_LT((at - c.at).GetLength(), 1e-6) << c.name;
        }
    }
}

TEST_F(TwoSquares, ExcludedPolygonsAreNeverFound)
{
    PlHd found;
    KxVec3 at;
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0, 0, 0), KxVec3(0, 0, 1), lower));
    EXPECT_EQ(upper, found);
    const PlHd both[2] = {upper, lower};
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0, 0, 0), KxVec3(0, 0, 1), 2, both));
    EXPECT_TRUE(found.IsNull());
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0, 0, 3), KxVec3(0, 0, -1), KxConstArrayMask<PlHd>(1, both)));
    EXPECT_EQ(lower, found);
    ASSERT_EQ(KXOK, lattice.FindFirstIntersectionHighPrecision(found, at, KxVec3(0, 0, 3), KxVec3(0, 0, -1), 1, both + 1));
    EXPECT_EQ(upper, found);
    ASSERT_EQ(KXOK, lattice.FindFirstIntersectionHighPrecision(found, at, KxVec3(0, 0, 3), KxVec3(0, 0, -1), upper));
    EXPECT_EQ(lower, found);
}

TEST(KxShellLatticeRay, FirstIntersectionFromAFaceOfAClosedBox)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 5, 5, 5));
    const PlHd xHigh = cube.plg[5], xLow = cube.plg[4];
    PlHd found;
    KxVec3 at;
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(1, 0.5, 0.5), KxVec3(1, 0, 0), xHigh));
    EXPECT_TRUE(found.IsNull());
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(1, 0.5, 0.5), KxVec3(-1, 0, 0), xHigh));
    EXPECT_EQ(xLow, found);
    EXPECT_LT((at - KxVec3(0, 0.5, 0.5)).GetLength(), 1e-9);
    // A short direction from near one face still reaches the opposite one.
    ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, KxVec3(0.05, 0.5, 0.5), KxVec3(0.001, 0, 0), PlHd()));
    EXPECT_EQ(xHigh, found);
}

struct ElemCase {
    const char *name;
    KxVec3 pos;
    int kind;
    int vtx[2];  // cube corner indices of the vertex or edge, -1 when unused
};

// Face z = 0 of the test cube has the loop of corners 0, 2, 3, 1: (0,0), (0,1), (1,1), (1,0).
TEST(KxShellLatticeRay, WhereAPointLiesOnAPolygon)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 2, 2, 2));
    const double tol = KxTolerance;
    const ElemCase cases[] = {
        {"near vertex 0", KxVec3(0.3 * tol, 0.2 * tol, 0), KxShellElem::VERTEX, {0, -1}},
        {"middle of the edge from vertex 1 to 2", KxVec3(0.5, 1, 0), KxShellElem::EDGE, {2, 3}},
        {"on vertex 2, taken by the edge before it", KxVec3(1, 1, 0), KxShellElem::EDGE, {2, 3}},
        {"on vertex 1", KxVec3(0, 1, 0), KxShellElem::EDGE, {0, 2}},
        {"on the closing edge", KxVec3(0.5, 0, 0), KxShellElem::EDGE, {1, 0}},
        {"well inside", KxVec3(0.4, 0.6, 0), KxShellElem::INTERIOR, {-1, -1}},
    };
    for (const ElemCase &c : cases) {
        const KxShellElem e = lattice.ConvertIntersection(cube.plg[0], c.pos);
        EXPECT_EQ(c.kind, e.kind) << c.name;
        EXPECT_EQ(c.kind == KxShellElem::VERTEX ? cube.vtx[c.vtx[0]] : VtHd(), e.vtHd) << c.name;
        EXPECT_EQ(c.kind == KxShellElem::EDGE ? cube.vtx[c.vtx[0]] : VtHd(), e.edVtHd[0]) << c.name;
        EXPECT_EQ(c.kind == KxShellElem::EDGE ? cube.vtx[c.vtx[1]] : VtHd(), e.edVtHd[1]) << c.name;
        EXPECT_EQ(c.kind == KxShellElem::INTERIOR ? cube.plg[0] : PlHd(), e.plHd) << c.name;
    }
}

// Every grid quad that a standing triangle really touches is a candidate, and no candidate is
// listed twice.
TEST(KxShellLatticeRay, PolygonCandidatesHoldEveryTouchedPolygonOnce)
{
    KxShell shell;
    KxMakeTestGrid(shell, 8, 8);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 8, 8, 1));
    const KxVec3 tri[3] = {KxVec3(1.5, 0.5, -1), KxVec3(6.5, 6.2, -1), KxVec3(4.1, 3.9, 1)};
    const KxArray<PlHd> cand = lattice.GetPolygonIntersectionCandidate(3, tri);
    std::vector<int> listed;
    for (long i = 0; i < (long)cand.GetN(); ++i) {
        listed.push_back(cand[i].value);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed.end(), std::adjacent_find(listed.begin(), listed.end()));
    int nTouched = 0;
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(3, tri);
    for (PlHd plHd : shell.AllPolygon()) {
        KxArray<KxVec3, 4> vtx;
        ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(vtx, plHd));
        coll.SetPolygon2((int)vtx.GetN(), vtx.GetArray());
        if (coll.CheckCollision() == KXTRUE) {
            ++nTouched;
            EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), plHd.value)) << "quad " << plHd.value;
        }
    }
    EXPECT_LE(6, nTouched);
    EXPECT_EQ(0, lattice.GetPolygonIntersectionCandidate(0, tri).GetN());
}

// A closed twelve-sided prism: quadrilateral sides, which the lattice keeps copies of, and
// twelve-cornered caps, which it reads from the mesh each time, plus caps registered one
// cell at a time through TryAddPolygonToBlock. Rays and points clear of the mesh find the
// same first crossings and sides as the mesh's own queries.
TEST(KxShellLatticeRay, PolygonsWithAndWithoutCopiesAgreeWithTheMesh)
{
    KxShell shell;
    const int n = 12;
    std::vector<VtHd> bottom, top;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        bottom.push_back(shell.AddVertexH(KxVec3(cos(a), sin(a), 0.0)));
        top.push_back(shell.AddVertexH(KxVec3(cos(a), sin(a), 1.0)));
    }
    std::vector<VtHd> down(bottom.rbegin(), bottom.rend());
    const PlHd caps[2] = {shell.AddPolygonH(n, down.data()), shell.AddPolygonH(n, top.data())};
    for (int i = 0; i < n; ++i) {
        const VtHd side[4] = {bottom[i], bottom[(i + 1) % n], top[(i + 1) % n], top[i]};
        shell.AddPolygonH(4, side);
    }
    KxVec3 mn(-1.5, -1.5, -0.5), mx(1.5, 1.5, 1.5);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, mn, mx, 6, 6, 4));
    KxShellLattice tried(64);  // the caps filed cell by cell from outside, without copies
    ASSERT_EQ(KXOK, tried.SetDomain(shell, mn, mx, 6, 6, 4));
    for (const PlHd cap : caps) {
        ASSERT_EQ(KXOK, tried.DeletePolygon(cap));
        KxArray<KxVec3, 16> pos;
        ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(pos, cap));
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(pos.GetN(), pos.GetArray());
        coll.PrecomputeProjectionOfPolygon1();
        for (int z = 0; z < 4; ++z) {
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 6; ++x) {
                    tried.TryAddPolygonToBlock(x, y, z, coll, cap, KXFALSE);
                }
            }
        }
    }
    tried.FixIndeterminantCell();
    std::mt19937 rng(12);
    int nFound = 0, nInside = 0;
    for (int i = 0; i < 300; ++i) {
        KxVec3 org, dir;
        do {
            org = KxTestRandomPoint(rng, mn, mx);
            dir = KxTestRandomDirection(rng);
        } while (!KxTestSegmentIsClearOfMesh(shell, org, org + dir * 10.0, 100.0 * KxTolerance));
        const KxShell::PolygonAndPosition expected = shell.FindFirstIntersection(org, dir);
        const KXSIDE side = shell.CheckInsideSolid(org, nullptr, nullptr, KXFALSE);
        for (const KxShellLattice *ltc : {&lattice, &tried}) {
            PlHd found;
            KxVec3 at;
            ASSERT_EQ(KXOK, ltc->FindFirstIntersection(found, at, org, dir, PlHd()));
            EXPECT_EQ(expected.plHd, found) << org.Txt() << " along " << dir.Txt();
            if (!found.IsNull()) {
                EXPECT_LT((expected.pos - at).GetLength(), 1e-9);
            }
            EXPECT_EQ(side, ltc->CheckInsideSolid(org, KXFALSE)) << org.Txt();
        }
        nFound += (expected.plHd.IsNull() ? 0 : 1);
        nInside += (side == KXINSIDE ? 1 : 0);
    }
    EXPECT_LT(60, nFound);
    EXPECT_LT(20, nInside);
}

// Random segments, rays and first-intersection rays over the blob, each kept well clear of
// every polygon, give the same crossings through the lattice as by testing every polygon.
class BlobAgainstBruteForce : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxMakeTestBlob(shell, 8, 12);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 1000));
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.2;
        mn -= grow;
        mx += grow;
    }
    // A segment with both ends in the grown box and clear of the mesh.
    void ClearSegment(std::mt19937 &rng, KxVec3 &p1, KxVec3 &p2)
    {
        do {
            p1 = KxTestRandomPoint(rng, mn, mx);
            p2 = KxTestRandomPoint(rng, mn, mx);
        } while (!KxTestSegmentIsClearOfMesh(shell, p1, p2, 100.0 * KxTolerance));
    }
    // An origin in the grown box and a unit direction whose ray keeps clear of the mesh for
    // the given length.
    void ClearRay(std::mt19937 &rng, KxVec3 &org, KxVec3 &dir, double reach)
    {
        do {
            org = KxTestRandomPoint(rng, mn, mx);
            dir = KxTestRandomDirection(rng);
        } while (!KxTestSegmentIsClearOfMesh(shell, org, org + dir * reach, 100.0 * KxTolerance));
    }
    KxShell shell;
    KxShellLattice lattice{256};
    KxVec3 mn, mx;
};

TEST_F(BlobAgainstBruteForce, SegmentCrossings)
{
    std::mt19937 rng(3);
    int nHit = 0;
    for (int i = 0; i < 1000; ++i) {
        KxVec3 p1, p2;
        ClearSegment(rng, p1, p2);
        KxArray<KxVec3> crsAll;
        KxArray<PlHd> plHdAll;
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crsAll, plHdAll, p1, p2));
        KxArray<KxVec3, 16> crs;
        KxArray<PlHd, 16> plHd;
        ASSERT_EQ(KXOK, lattice.ShootFiniteRay(crs, plHd, p1, p2, 0, nullptr, KXFALSE));
        ExpectSameHits(HitSet(crsAll, plHdAll), HitSet(crs, plHd), std::string("segment ") + p1.Txt() + " - " + p2.Txt());
        nHit += (int)plHd.GetN();
    }
    EXPECT_LT(300, nHit);
}

TEST_F(BlobAgainstBruteForce, RayParityAndCrossings)
{
    std::mt19937 rng(4);
    const double reach = 2.0 * (lattice.GetBoxMax() - lattice.GetBoxMin()).GetLength();
    int nOdd = 0;
    for (int i = 0; i < 1000; ++i) {
        KxVec3 org, dir;
        ClearRay(rng, org, dir, reach);
        KxArray<KxVec3> crsAll;
        KxArray<PlHd> plHdAll;
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crsAll, plHdAll, org, org + dir * reach));
        KxArray<KxVec3, 16> crs;
        KxArray<PlHd, 16> plHd;
        const int parity = lattice.ShootRay(crs, plHd, org, dir * 0.5, KXFALSE);
        EXPECT_EQ((int)plHdAll.GetN() % 2, parity) << org.Txt() << " along " << dir.Txt();
        ExpectSameHits(HitSet(crsAll, plHdAll), HitSet(crs, plHd), std::string("ray from ") + org.Txt());
        nOdd += parity;
    }
    EXPECT_LT(100, nOdd);
}

TEST_F(BlobAgainstBruteForce, FirstIntersection)
{
    std::mt19937 rng(5);
    const double reach = 2.0 * (lattice.GetBoxMax() - lattice.GetBoxMin()).GetLength();
    int nFound = 0;
    for (int i = 0; i < 1000; ++i) {
        KxVec3 org, dir;
        ClearRay(rng, org, dir, reach);
        if (KxTestFirstHitAgreesWithMesh(shell, lattice, org, dir)) {
            ++nFound;
        }
    }
    EXPECT_LT(200, nFound);
}

namespace {

// Rays aimed at points of random triangles near a corner, each kept clear of every polygon
// by a hundred tolerances, find through the lattice what the mesh finds testing every
// polygon; most of them find a crossing.
void ExpectFirstHitsNearCornersAgreeWithTheMesh(const KxShell &shell, const KxShellLattice &lattice)
{
    std::vector<PlHd> triangle;
    for (const PlHd plHd : shell.AllPolygon()) {
        triangle.push_back(plHd);
    }
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> reach(0.05, 6.0), side(0.02, 0.08);
    int nFound = 0;
    for (int i = 0; i < 300; ++i) {
        KxVec3 org, dir;
        do {
            KxArray<KxVec3, 16> vtx;
            ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(vtx, triangle[rng() % triangle.size()]));
            const double b1 = side(rng), b2 = side(rng);
            const long corner = (long)(rng() % vtx.GetN());
            const KxVec3 aim = vtx[corner] * (1.0 - b1 - b2) + vtx[(corner + 1) % vtx.GetN()] * b1 + vtx[(corner + 2) % vtx.GetN()] * b2;
            dir = KxTestRandomDirection(rng);
            org = aim - dir * reach(rng);
        } while (!KxTestSegmentIsClearOfMesh(shell, org, org + dir * 20.0, 100.0 * KxTolerance));
        const KxShell::PolygonAndPosition expected = shell.FindFirstIntersection(org, dir);
        PlHd found;
        KxVec3 at;
        ASSERT_EQ(KXOK, lattice.FindFirstIntersection(found, at, org, dir * 0.01, PlHd()));
        EXPECT_EQ(expected.plHd, found) << org.Txt() << " along " << dir.Txt();
        if (!found.IsNull()) {
            ++nFound;
            EXPECT_LT((expected.pos - at).GetLength(), 1e-6);
        }
    }
    EXPECT_LT(250, nFound);
}

}  // namespace

// Far from the origin of coordinates a float holds a triangle's corners less finely than its
// size: the walk's quick rejection of triangles must still let every crossed one through.
// Rays from inside and outside the lattice's box aim at points near the triangles' corners,
// where a ball too small would leave them out. A blob some way off has the walk judge its
// balls in float, whose rounding allowance there is many of float's steps but small beside
// the cells; one a few million off has it judge them in double.
TEST(KxShellLatticeRay, FirstIntersectionFarFromTheOrigin)
{
    const struct {
        const char *name;
        KxVec3 centre;
    } places[] = {{"some way off", KxVec3(61.3, -47.9, 38.2)}, {"millions off", KxVec3(3123456.7, -1734567.8, 2376543.2)}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        KxShell shell;
        KxMakeTestBlob(shell, 10, 14, place.centre, 2.0);
        KxShellLattice lattice(256);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 1500));
        ExpectFirstHitsNearCornersAgreeWithTheMesh(shell, lattice);
    }
}

// The mesh's own segment and ray queries, given the lattice, test only its candidates and
// find the same crossings as without it.
TEST_F(BlobAgainstBruteForce, MeshQueriesWithTheLattice)
{
    std::mt19937 rng(6);
    KxShell other;
    KxMakeTestCube(other, -1.0, 1.0);
    KxShellLattice otherLattice(64);
    ASSERT_EQ(KXOK, otherLattice.SetDomain(other, 4, 4, 4));
    for (int i = 0; i < 200; ++i) {
        KxVec3 p1, p2;
        ClearSegment(rng, p1, p2);
        KxArray<KxVec3> crsAll, crs;
        KxArray<PlHd> plHdAll, plHd;
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crsAll, plHdAll, p1, p2));
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crs, plHd, p1, p2, &lattice));
        ExpectSameHits(HitSet(crsAll, plHdAll), HitSet(crs, plHd), "segment with the lattice");
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crs, plHd, p1, p2, &otherLattice));
        ExpectSameHits(HitSet(crsAll, plHdAll), HitSet(crs, plHd), "segment with a lattice over another mesh");
        ASSERT_EQ(KXOK, shell.ShootInfiniteRay(crsAll, plHdAll, p1, p2 - p1));
        ASSERT_EQ(KXOK, shell.ShootInfiniteRay(crs, plHd, p1, p2 - p1, &lattice));
        ExpectSameHits(HitSet(crsAll, plHdAll), HitSet(crs, plHd), "ray with the lattice");
    }
}

}  // namespace

// The first-crossing walk steps from cell to cell along the ray; rays that run along cell
// faces and edges or pass through cell corners, from origins on grid nodes and faces, in
// directions with zero components, must find what testing every polygon finds. The grid's
// cells are cubes of edge 0.25, so the nodes and faces lie exactly where the rays meet them.
TEST(KxShellLatticeRay, FirstIntersectionAlongCellFacesEdgesAndCorners)
{
    KxShell shell;
    KxMakeTestBlob(shell, 9, 13, KxVec3(0.07, -0.04, 0.03), 1.4);
    KxShellLattice lattice(256);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, KxVec3(-2, -2, -2), KxVec3(2, 2, 2), 16, 16, 16));
    ASSERT_EQ(0.25, lattice.GetBlockSize().x);
    const KxVec3 direction[] = {KxVec3(1, 0, 0), KxVec3(-1, 0, 0), KxVec3(0, 1, 0),   KxVec3(0, -1, 0), KxVec3(0, 0, 1),   KxVec3(0, 0, -1),
                                KxVec3(1, 1, 0), KxVec3(0, -1, 1), KxVec3(-1, 0, -1), KxVec3(1, 1, 1),  KxVec3(-1, 1, -1), KxVec3(1, -2, 0)};
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> node(1, 15);
    int nFound = 0, nTried = 0;
    for (const KxVec3 &d : direction) {
        for (int i = 0; i < 25; ++i) {
            // A grid node, moved off it along one or two axes by a part of a cell, or not.
            KxVec3 org(-2.0 + 0.25 * node(rng), -2.0 + 0.25 * node(rng), -2.0 + 0.25 * node(rng));
            const int off = (int)(rng() % 4);
            if (off < 3) {
                org[off] += 0.1 + 0.01 * (double)(rng() % 10);
            }
            const KxVec3 dir = d / d.GetLength();
            if (!KxTestSegmentIsClearOfMesh(shell, org, org + dir * 8.0, 100.0 * KxTolerance)) {
                continue;
            }
            ++nTried;
            if (KxTestFirstHitAgreesWithMesh(shell, lattice, org, dir)) {
                ++nFound;
            }
        }
    }
    EXPECT_LT(200, nTried);
    EXPECT_LT(100, nFound);
}
