/*
 * Checks a cell grid laid over a mesh, and above all the finer grid nested in its one crowded
 * cell, by comparing its answers with those worked out from the mesh itself. The fixture sets the
 * main grid first and then asks for the sub-lattice, because the crowded cell can only be picked
 * from a filled grid. The side and ray tests draw random samples from fixed seeds, drop those too
 * close to the surface, and demand a minimum number of useful samples so that they cannot pass
 * with nothing compared. The last two tests cover a grid that gets no sub-lattice and the grid's
 * own self-check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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

// Copies the handle values out in ascending order, which the callers rely on: binary_search needs
// sorted input, and adjacent_find sees a duplicate only when equal values stand side by side.
std::vector<int> Sorted(const PlHd *plHd, long n)
{
    std::vector<int> v;
    for (long i = 0; i < n; ++i) {
        v.push_back(plHd[i].value);
    }
    std::sort(v.begin(), v.end());
    return v;
}


// A concave blob that fits in cell (10, 10, 10) of a 20 x 20 x 20 grid over -10 .. 10: every
// polygon lies in that one cell, so the general check takes it alone and a sub-lattice of
// about 2000 cells is laid over it.
class CrowdedCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cells are (10 - -10) / 20 = 1 wide, so cell 10 spans 0 to 1 on each axis and a blob of
        // size 0.3 around 0.5 stays inside it.
        KxMakeTestBlob(shell, 10, 14, KxVec3(0.5, 0.5, 0.5), 0.3);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, KxVec3(-10, -10, -10), KxVec3(10, 10, 10), 20, 20, 20));
        ASSERT_EQ(KXOK, lattice.MakeSubLattice(2000));
    }
    KxShell shell;
    KxShellLattice lattice{256};
};

TEST_F(CrowdedCell, GeneralCheckTakesTheCrowdedCellAlone)
{
    int r[6];
    KxVec3 bbx[2];
    // No percentage can be -1, so the value shows whether a check wrote its results at all.
    int plgPercent = -1, volPercent = -1;
    EXPECT_EQ(KXFALSE, lattice.CheckSubLatticeNecessity_SimpleCase(r[0], r[1], r[2], r[3], r[4], r[5], bbx, plgPercent, volPercent));
    EXPECT_EQ(-1, plgPercent) << "too thin to test: the percentages stay untouched";
    ASSERT_EQ(KXTRUE, lattice.CheckSubLatticeNecessity(r[0], r[1], r[2], r[3], r[4], r[5], bbx, plgPercent, volPercent));
    // All six numbers are 10, so the range found is a single cell.
    EXPECT_EQ(std::vector<int>({10, 10, 10, 10, 10, 10}), std::vector<int>(r, r + 6));
    // The one cell holds all polygons, hence 100, but it is only 1 of 8000 cells, 0.0125 percent
    // of the volume, which becomes 0 as an integer.
    EXPECT_EQ(100, plgPercent);
    EXPECT_EQ(0, volPercent);
    KxExpectVec(KxVec3(0, 0, 0), bbx[0], "box minimum");
    KxExpectVec(KxVec3(1, 1, 1), bbx[1], "box maximum");

    const KxShellLattice *sub = lattice.GetSubLattice();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(KXTRUE, sub->IsSubLattice());
    KxExpectVec(KxVec3(0, 0, 0), sub->GetBoxMin(), "sub-lattice box minimum");
    KxExpectVec(KxVec3(1, 1, 1), sub->GetBoxMax(), "sub-lattice box maximum");
    // The box is 1 wide and the cell edge about 0.0794, so 12.6 is cut to 12 and one is added; 13
    // cubed gives 2197 cells, near the 2000 asked for.
    EXPECT_EQ(13, sub->GetNumBlockX()) << "edge (1 / 2000)^(1/3), 12.6 cells plus one";
    lattice.GetSubLatticeRange(r);
    EXPECT_EQ(std::vector<int>({10, 10, 10, 10, 10, 10}), std::vector<int>(r, r + 6));
    EXPECT_LT(0, sub->GetNumCellMarkedAsInsideOrOutside());
}

TEST_F(CrowdedCell, PointInSolidEqualsTheMeshOwnTest)
{
    std::mt19937 rng(31);
    int nInside = 0;
    for (int i = 0; i < 300; ++i) {
        const KxVec3 p = KxTestRandomPoint(rng, KxVec3(0.05, 0.05, 0.05), KxVec3(1.1, 1.1, 1.1));
        // Within a few tolerances of the surface the side depends on rounding, and two correct
        // methods could differ there.
        if (!KxTestPointIsClearOfMesh(shell, p, 10.0 * KxTolerance)) {
            continue;
        }
        const KXSIDE expected = shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE);
        nInside += (expected == KXINSIDE ? 1 : 0);
        EXPECT_EQ(expected, lattice.CheckInsideSolid(p, KXFALSE)) << p.Txt();
    }
    EXPECT_LT(20, nInside);
    // The point lies beyond the sub-lattice box of 0 to 1 but within the main grid of -10 to 10,
    // so only the main grid can settle it.
    EXPECT_EQ(KXUNKNOWNSIDE, lattice.GetSubLattice()->CheckInsideSolid(KxVec3(5, 5, 5), KXFALSE)) << "outside its grid a sub-lattice leaves it open";
    EXPECT_EQ(KXOUTSIDE, lattice.CheckInsideSolid(KxVec3(5, 5, 5), KXFALSE));
}

TEST_F(CrowdedCell, FirstIntersectionEqualsBruteForce)
{
    std::mt19937 rng(32);
    int nFound = 0;
    for (int i = 0; i < 300; ++i) {
        // Origins inside the crowded cell and far from it; directions at random.
        const KxVec3 org =
            (i % 2 == 0) ? KxTestRandomPoint(rng, KxVec3(0, 0, 0), KxVec3(1, 1, 1)) : KxTestRandomPoint(rng, KxVec3(-9, -9, -9), KxVec3(9, 9, 9));
        KxVec3 dir = KxTestRandomDirection(rng);
        // This takes every fourth ray, i = 1, 5, 9 and so on. From a far origin a random direction
        // seldom meets so small a blob, and without aimed rays few far origins would produce a
        // hit.
        if (i % 2 == 1 && i % 4 == 1) {
            dir = (KxVec3(0.5, 0.5, 0.5) + KxTestRandomDirection(rng) * 0.2) - org;  // aimed at the blob
        }
        // The aimed direction has no fixed length, so it is rescaled to 40. That exceeds the grid
        // diagonal of 20 * sqrt(3), about 34.6, so the tested segment leaves the grid from any
        // origin within it.
        if (!KxTestSegmentIsClearOfMesh(shell, org, org + dir * (40.0 / dir.GetLength()), 10.0 * KxTolerance)) {
            continue;
        }
        if (KxTestFirstHitAgreesWithMesh(shell, lattice, org, dir)) {
            ++nFound;
        }
    }
    EXPECT_LT(60, nFound);
}

TEST_F(CrowdedCell, CandidatesHoldEveryTouchingPolygonOnce)
{
    std::mt19937 rng(33);
    KxCollisionOfPolygon coll;
    for (int i = 0; i < 100; ++i) {
        const KxVec3 c = KxTestRandomPoint(rng, KxVec3(0.1, 0.1, 0.1), KxVec3(0.9, 0.9, 0.9));
        const KxVec3 tri[3] = {c, c + KxTestRandomDirection(rng) * 0.1, c + KxTestRandomDirection(rng) * 0.1};
        const KxArray<PlHd> cand = lattice.GetPolygonIntersectionCandidate(3, tri);
        KxArray<PlHd, 16> boxCand;
        ASSERT_EQ(KXOK, lattice.MakePossibllyCollidingPolygonList(boxCand, 3, tri));
        const std::vector<int> listed = Sorted(cand.GetArray(), cand.GetN()), boxListed = Sorted(boxCand.GetArray(), boxCand.GetN());
        // In a sorted list adjacent_find returns the end only when no value occurs twice. A
        // polygon reaching through several cells must still be listed once.
        EXPECT_EQ(listed.end(), std::adjacent_find(listed.begin(), listed.end()));
        EXPECT_EQ(boxListed.end(), std::adjacent_find(boxListed.begin(), boxListed.end()));
        coll.SetPolygon1(3, tri);
        KxVec3 mn = KxComponentwiseMin(tri[0], KxComponentwiseMin(tri[1], tri[2])), mx = KxComponentwiseMax(tri[0], KxComponentwiseMax(tri[1], tri[2]));
        for (PlHd plHd : shell.AllPolygon()) {
            KxArray<KxVec3, 4> vtx;
            ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(vtx, plHd));
            coll.SetPolygon2((int)vtx.GetN(), vtx.GetArray());
            // The check runs one way: a candidate list may hold polygons that do not touch the
            // triangle, but it must not miss one that does.
            if (coll.CheckCollision() == KXTRUE) {
                EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), plHd.value)) << "polygon " << plHd.value;
            }
            bool inBox = false;
            for (const KxVec3 &v : vtx) {
                // A corner in the box proves that the polygon meets it. A polygon can also cross
                // the box with its corners outside, and such a case is not tested here.
                inBox = inBox || (KxCheckInsideBoundingBox3(v, mn, mx) == KXTRUE);
            }
            if (inBox) {
                EXPECT_TRUE(std::binary_search(boxListed.begin(), boxListed.end(), plHd.value)) << "polygon " << plHd.value << " has a corner in the box";
            }
        }
    }
    // The polygon form answers from the sub-lattice too: every polygon sharing a vertex is a
    // neighbour in some cell, and the polygon itself is never listed.
    const PlHd first = shell.FindNextPolygon(PlHd());
    KxArray<PlHd, 16> near;
    ASSERT_EQ(KXOK, lattice.MakePossibllyCollidingPolygonList(near, first));
    const std::vector<int> nearListed = Sorted(near.GetArray(), near.GetN());
    EXPECT_FALSE(std::binary_search(nearListed.begin(), nearListed.end(), first.value));
    const KxShell::VertexHandle *loop = shell.GetVertexListOfPolygon(first);
    for (PlHd plHd : shell.AllPolygon()) {
        const KxShell::VertexHandle *other = shell.GetVertexListOfPolygon(plHd);
        // find_first_of returns its end, loop + 3, when the two loops share no vertex. The fixed 3
        // means that each polygon must have at least three vertices.
        const bool sharesVertex = (plHd != first) && std::find_first_of(loop, loop + 3, other, other + 3) != loop + 3;
        if (sharesVertex) {
            EXPECT_TRUE(std::binary_search(nearListed.begin(), nearListed.end(), plHd.value)) << "neighbour " << plHd.value;
        }
    }
}

TEST_F(CrowdedCell, NewGridOrCleanUpDropsTheSubLattice)
{
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 500));
    EXPECT_EQ(nullptr, lattice.GetSubLattice());
    // The crowded grid has to be set again, so that there is a sub-lattice for CleanUp to remove.
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, KxVec3(-10, -10, -10), KxVec3(10, 10, 10), 20, 20, 20));
    ASSERT_EQ(KXOK, lattice.MakeSubLattice(500));
    lattice.CleanUp();
    EXPECT_EQ(nullptr, lattice.GetSubLattice());
}

// Polygons spread over the whole grid warrant no sub-lattice; an old one stays.
TEST(KxShellLatticeSub, EvenlySpreadPolygonsWarrantNone)
{
    KxShell shell;
    KxMakeTestSphere(shell, 24, 12, 1.0);
    KxShellLattice lattice(256);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 1000));
    // Declining to build is reported as KXERR, so a caller must not read that result as damage to
    // the main grid.
    EXPECT_EQ(KXERR, lattice.MakeSubLattice(1000));
    EXPECT_EQ(nullptr, lattice.GetSubLattice());
}

// Every sample of a cube's lattice agrees with the mesh; with the inside information off,
// each sample where the mesh decides is reported.
TEST(KxShellLatticeSub, SelfDiagnosticOfACube)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 4, 4, 4));
    KxArray<KxVec3> bad;
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = lattice.SelfDiagnostic(bad);
    const std::string out = recorded.Take();
    EXPECT_EQ(KXOK, res);
    EXPECT_EQ(0, bad.GetN());
    EXPECT_NE(std::string::npos, out.find("(# of Bad Result 0)\n"));

    KxShellLattice blind(64);
    // The switch is set before SetDomain, so the grid is filled without sorting its cells into
    // inside and outside.
    blind.DisableInsideOutsideInfo();
    ASSERT_EQ(KXOK, blind.SetDomain(shell, 4, 4, 4));
    res = blind.SelfDiagnostic(bad);
    EXPECT_EQ(KXERR, res);
    // 64 cells times 512 samples give 32768. The array was empty after the first run, so the count
    // belongs to this run alone.
    EXPECT_EQ(4 * 4 * 4 * 512, bad.GetN()) << "no cell is classified, so each is sampled 512 times";
}

}  // namespace
