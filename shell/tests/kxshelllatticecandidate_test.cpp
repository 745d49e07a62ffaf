/*
 * Checks the candidate lists a lattice gives for a block of cells, a set of points, a pair of
 * corners or one polygon, and its intersection check for one polygon. The fixtures fill a shell,
 * then lay the grid over it and register polygons, since the queries answer from what the cells
 * hold. The strip grid is small enough to predict lists exactly, order included, while the blob
 * grid compares them with direct geometric tests. A list may hold polygons that miss the query
 * box, but must not leave out one that meets it or name one twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxcollisionofpolygon.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

// Keeps the list's order, so comparing the result with an expected vector checks order as well as
// content.
std::vector<int> Values(const KxArray<KxShellPolygonHandle, 16> &list)
{
    std::vector<int> v;
    for (const KxShellPolygonHandle h : list) {
        v.push_back(h.value);
    }
    return v;
}

// A set drops duplicates, so the sizes agree only if all handles differ; an empty list passes.
bool HasNoRepeat(const KxArray<KxShellPolygonHandle, 16> &list)
{
    const std::vector<int> v = Values(list);
    return std::set<int>(v.begin(), v.end()).size() == v.size();
}

bool Contains(const KxArray<KxShellPolygonHandle, 16> &list, KxShellPolygonHandle h)
{
    return std::find(list.begin(), list.end(), h) != list.end();
}

// A strip across cells 0, 1 and 2 of a 3 x 1 x 1 grid and a small triangle in cell 2,
// registered the triangle first.
struct StripGrid : public ::testing::Test {
    // The strip spans x = 0.2 to 2.8 and so enters all three unit cells, while the triangle starts
    // at x = 2.5 and lies in cell 2 alone. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        const KxShellVertexHandle v[4] = {shl.AddVertexH(KxVec3(0.2, 0.5, 0.5)), shl.AddVertexH(KxVec3(2.8, 0.5, 0.5)), shl.AddVertexH(KxVec3(2.8, 0.5, 0.7)),
                                          shl.AddVertexH(KxVec3(0.2, 0.5, 0.7))};
        const KxShellVertexHandle w[3] = {shl.AddVertexH(KxVec3(2.5, 0.1, 0.1)), shl.AddVertexH(KxVec3(2.9, 0.1, 0.1)), shl.AddVertexH(KxVec3(2.9, 0.9, 0.9))};
        small = shl.AddPolygonH(3, w);
        strip = shl.AddPolygonH(4, v);
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, KxVec3(0, 0, 0), KxVec3(3, 1, 1), 3, 1, 1));
        ltc.AddPolygon(small);
        ltc.AddPolygon(strip);
    }
    KxShell shl;
    KxShellPolygonHandle small, strip;
    KxShellLattice ltc{16};
};

// The blob's polygons registered on a grid of about 300 cells (no classification).
struct BlobGrid : public ::testing::Test {
    void SetUp() override
    {
        KxMakeTestBlob(shl, 8, 12);
        ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, 300, 0.05));
        // A null handle starts the walk over the shell's polygons, and a null result ends it.
        for (KxShellPolygonHandle h = shl.FindNextPolygon(KxShellPolygonHandle()); !h.IsNull(); h = shl.FindNextPolygon(h)) {
            plg.push_back(h);
        }
        ltc.SetDomain_Polygon(shl, (long long)plg.size(), plg.data());
    }
    KxShell shl;
    std::vector<KxShellPolygonHandle> plg;
    KxShellLattice ltc{64};
};

// A polygon takes its place from the first cell of the region that holds it. For cells 0 to 2 the
// strip is met in cell 0 and the triangle in cell 2, where the strip's second entry is skipped.
// For cell 2 alone the registration order shows, triangle first.
TEST_F(StripGrid, RegionListsEachPolygonOnceByItsFirstCell)
{
    const struct {
        int x0, y0, z0, x1, y1, z1;
        std::vector<int> expect;
    } cases[] = {
        {0, 0, 0, 2, 0, 0, {strip.value, small.value}},
        {2, 0, 0, 0, 0, 0, {strip.value, small.value}},        // pairs in either order
        {2, 0, 0, 2, 0, 0, {small.value, strip.value}},        // the order of cell 2's list
        {-50, -9, -9, 900, 9, 9, {strip.value, small.value}},  // reaching outside the grid
        {1, 0, 0, 1, 0, 0, {strip.value}},
        {5, 5, 5, 9, 9, 9, {}},
    };
    for (const auto &c : cases) {
        KxArray<KxShellPolygonHandle, 16> list;
        list.AppendItem(small);  // dropped first
        EXPECT_EQ(KXOK, ltc.MakeListOfPolygonsThatGoThroughTheBlockRegion(list, c.x0, c.y0, c.z0, c.x1, c.y1, c.z1));
        EXPECT_EQ(c.expect, Values(list)) << c.x0 << " " << c.x1;
    }
}

TEST_F(StripGrid, PointFormsUseTheCellsOfTheBox)
{
    KxArray<KxShellPolygonHandle, 16> list;
    // This box lies in cell 0 and ends at y = 0.2, short of the strip at y = 0.5. The strip is
    // still listed, because candidates are chosen by shared cell and not by contact.
    const KxVec3 near[2] = {KxVec3(0.1, 0.1, 0.1), KxVec3(0.3, 0.2, 0.3)};
    ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, 2, near));
    EXPECT_EQ(std::vector<int>{strip.value}, Values(list));
    ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, KxVec3(-7, 0.5, 0.5), KxVec3(50, 0.5, 0.5)));
    EXPECT_EQ((std::vector<int>{strip.value, small.value}), Values(list));

    // One NaN coordinate is enough to refuse the whole set, even though the other point is valid.
    const KxVec3 bad[2] = {KxVec3(NAN, 0, 0), KxVec3(1, 1, 1)};
    EXPECT_EQ(KXERR, ltc.MakePossibllyCollidingPolygonList(list, 2, bad));
    EXPECT_EQ(KXERR, ltc.MakePossibllyCollidingPolygonList(list, 0, near));
    EXPECT_EQ(2, list.GetN());  // untouched on failure

    // Before the domain is set, the point form fails, but the index form succeeds and empties the
    // list, which still held two handles.
    KxShellLattice unbuilt(16);
    EXPECT_EQ(KXERR, unbuilt.MakePossibllyCollidingPolygonList(list, KxVec3(0, 0, 0), KxVec3(1, 1, 1)));
    EXPECT_EQ(KXOK, unbuilt.MakeListOfPolygonsThatGoThroughTheBlockRegion(list, 0, 0, 0, 3, 3, 3));
    EXPECT_EQ(0, list.GetN());
}

TEST_F(StripGrid, PolygonFormListsOthersOnceAndNeedsTheTable)
{
    KxArray<KxShellPolygonHandle, 16> list;
    ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, strip));
    EXPECT_EQ(std::vector<int>{small.value}, Values(list));
    ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, small));
    EXPECT_EQ(std::vector<int>{strip.value}, Values(list));
    // A null handle is no error: the call succeeds and clears the strip left by the query before.
    ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, KxShellPolygonHandle()));
    EXPECT_EQ(0, list.GetN());

    // Gives the list one known entry, so that the count of 1 below shows the failed call left it
    // alone.
    list.AppendItem(strip);
    ltc.DisablePolygonToCellHashTable();
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, ltc.MakePossibllyCollidingPolygonList(list, strip));
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("unavailable because plgToCellTable is disabled"));
    EXPECT_EQ(1, list.GetN());
    EXPECT_EQ(KXFALSE, ltc.CheckPolygonIntersection(strip));
}

// Every polygon that really meets a random box is listed, each once.
TEST_F(BlobGrid, BoxCandidatesHoldEveryPolygonThatMeetsTheBox)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-1.4, 1.4), size(0.0, 0.6);
    std::vector<KxCollisionOfPolygon> coll(plg.size());
    std::vector<KxArray<KxVec3, 4>> pos(plg.size());
    for (size_t i = 0; i < plg.size(); ++i) {
        ASSERT_EQ(KXOK, shl.GetVertexListOfPolygon(pos[i], plg[i]));
        coll[i].SetPolygon1(pos[i].GetN(), pos[i].GetArray());
    }
    int nMet = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const KxVec3 c(coord(rng), coord(rng), coord(rng)), d(size(rng), size(rng), size(rng));
        // The third point lies between the corners c and c + d, so it does not widen the box. The
        // corner form gets the same box with its ends swapped and must list as many polygons.
        const KxVec3 pnt[3] = {c, c + d, c + KxVec3(d.x, 0.0, 0.0)};
        KxArray<KxShellPolygonHandle, 16> list, segList;
        ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, 3, pnt));
        ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(segList, c + d, c));
        EXPECT_TRUE(HasNoRepeat(list));
        EXPECT_EQ(Values(list).size(), Values(segList).size());
        for (size_t i = 0; i < plg.size(); ++i) {
            // The check runs one way only: a listed polygon that misses the box is accepted, since
            // cells reach beyond it.
            if (coll[i].CheckIntersectionBetweenPolygon1AndBlock(c, c + d) == KXTRUE) {
                ++nMet;
                EXPECT_TRUE(Contains(list, plg[i])) << "polygon " << i << " trial " << trial;
                EXPECT_TRUE(Contains(segList, plg[i])) << "polygon " << i << " trial " << trial;
            }
        }
    }
    EXPECT_LT(100, nMet);  // the boxes did meet the surface
}

// The polygon form lists every polygon that touches the given one, never itself.
TEST_F(BlobGrid, PolygonCandidatesHoldEveryTouchingPolygon)
{
    // Takes every seventh polygon, but compares each with the full set, so a missing neighbour is
    // found wherever it stands in plg.
    for (size_t i = 0; i < plg.size(); i += 7) {
        KxArray<KxShellPolygonHandle, 16> list;
        ASSERT_EQ(KXOK, ltc.MakePossibllyCollidingPolygonList(list, plg[i]));
        EXPECT_TRUE(HasNoRepeat(list));
        EXPECT_FALSE(Contains(list, plg[i]));
        KxArray<KxVec3, 4> p;
        shl.GetVertexListOfPolygon(p, plg[i]);
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(p.GetN(), p.GetArray());
        int nTouch = 0;
        for (size_t k = 0; k < plg.size(); ++k) {
            KxArray<KxVec3, 4> q;
            shl.GetVertexListOfPolygon(q, plg[k]);
            coll.SetPolygon2(q.GetN(), q.GetArray());
            if (k != i && coll.CheckCollision() == KXTRUE) {
                ++nTouch;
                EXPECT_TRUE(Contains(list, plg[k])) << i << " touches " << k;
            }
        }
        EXPECT_LE(3, nTouch);  // at least the neighbours across its edges
        // Contact along shared edges or corners does not count as intersection, although this
        // polygon has at least three touching neighbours.
        EXPECT_EQ(KXFALSE, ltc.CheckPolygonIntersection(plg[i]));
    }
}

TEST(KxShellLatticeCandidate, PolygonPiercedByAnotherPartsEdge)
{
    KxShell shl;
    const KxTestCube cube = KxMakeTestCube(shl, 0.0, 2.0);
    // The spike's vertices join the shell before the grid is laid, because they reach x = 3,
    // beyond the cube's 2. The polygon itself is added later, so the cube can first be checked
    // alone.
    const KxShellVertexHandle v[3] = {shl.AddVertexH(KxVec3(1.5, 1.0, 1.0)), shl.AddVertexH(KxVec3(3.0, 0.8, 1.0)), shl.AddVertexH(KxVec3(3.0, 1.2, 1.2))};
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.BeginSetDomain(shl, 64, 0.1));
    for (const KxShellPolygonHandle h : cube.plg) {
        ltc.AddPolygon(h);
    }
    for (const KxShellPolygonHandle h : cube.plg) {
        EXPECT_EQ(KXFALSE, ltc.CheckPolygonIntersection(h)) << h.value;  // neighbours share edges only
    }
    const KxShellPolygonHandle spike = shl.AddPolygonH(3, v);  // crosses the face x = 2
    ltc.AddPolygon(spike);
    // The spike's tip is at x = 1.5 inside the cube, and its two long edges cross x = 2 near y =
    // 0.93 and 1.07, well within the face. No edge of the face touches the spike, so testing only
    // the face's own edges would miss this.
    EXPECT_EQ(KXTRUE, ltc.CheckPolygonIntersection(cube.plg[5]));
    EXPECT_EQ(KXFALSE, ltc.CheckPolygonIntersection(cube.plg[4]));
}

}  // namespace
