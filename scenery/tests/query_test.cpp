/*
 * Checks what a scenery tree answers about a point (elevation, normal, area type, regions) and in
 * what order searches by id or tag list their finds. The tests build small trees with the helpers
 * from scenery_support, recompute the root's bounding box once the shapes are in place, and then
 * query through the root. Points are given in the field's coordinates, so a child's position and
 * heading have to be undone before its items can match. Hits are compared by address or by a
 * letter stored in the item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

const double queryHalfPi = 3.141592653589793 / 2.0;

struct QueryElevationCase {
    const char *what;
    double x, z;
    double elevation;
    int hit;  // index into the grids of the fixture, -1 for none
};

// Root: grid 0 (10 by 10 blocks of 10 m, height 5), grid 1 over the same place 0.001 higher
// but only 5 by 5 blocks, grid 2 at -3 (never reported), and a child at x 200 whose grid
// stands at 8 with the grid item lifted by 100 m (the lift is not added).
class ElevationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps pointers to the items inside the sceneries' own lists, so a test can
        // tell which grid was hit and not just how high it is.
        grid[0] = &AddFlatGrid(root, 10, 10, 10.0, 5.0);
        grid[1] = &AddFlatGrid(root, 5, 5, 10.0, 5.001);
        grid[2] = &AddFlatGrid(root, 40, 40, 10.0, -3.0);
        KxScenery &child = root.CreateChildScenery()->value;
        child.pos.Set(200, 0, 0);
        grid[3] = &AddFlatGrid(child, 10, 10, 10.0, 8.0);
        grid[3]->pos.Set(0, 100, 0);
        root.RecomputeBoundingBox();
    }
    KxScenery root;
    KxSceneryElevationGrid *grid[4] = {};
};

TEST_F(ElevationTest, HighestGridWinsAndValuesStayGridHeights)
{
    const QueryElevationCase cases[] = {
        {"both root grids: the higher", 20, 20, 5.001, 1}, {"first grid alone", 80, 80, 5.0, 0},        {"only the negative grid", 150, 150, 0.0, -1},
        {"child grid, lift not added", 250, 50, 8.0, 3},   {"outside the root box", -500, 50, 0.0, -1},
    };
    for (const QueryElevationCase &c : cases) {
        // Starts as a non-null pointer, so the rows without a hit pass only if the call itself
        // sets it to null.
        const KxSceneryItem *hit = &root;
        // The point's own height plays no part: y is 1000 here and 0 in the call below, with the
        // same elevation expected. At (250, 50) the child's offset of 200 gives the local point
        // (50, 50) on grid 3, and the answer is 8, not 108.
        EXPECT_NEAR(c.elevation, root.GetElevation(hit, KxVec3(c.x, 1000, c.z)), 1e-12) << c.what;
        EXPECT_EQ(c.hit < 0 ? nullptr : grid[c.hit], hit) << c.what;
        // No row expects -1, so a call that leaves the output alone fails even where the answer is
        // 0. The normal must likewise point straight up when nothing is hit.
        double elv = -1;
        KxVec3 nom;
        EXPECT_EQ(KXOK, root.GetElevationAndNormal(hit, elv, nom, KxVec3(c.x, 0, c.z)));
        EXPECT_NEAR(c.elevation, elv, 1e-12) << c.what;
        EXPECT_NEAR(1.0, nom.y, 1e-12) << c.what;
    }
}

TEST_F(ElevationTest, EqualGridsGiveTheFirst)
{
    KxScenery scn;
    KxSceneryElevationGrid &a = AddFlatGrid(scn, 2, 2, 10.0, 4.0);
    AddFlatGrid(scn, 2, 2, 10.0, 4.0);
    scn.RecomputeBoundingBox();
    const KxSceneryItem *hit = nullptr;
    // On a tie the later grid does not replace the earlier one, so the order of creation decides
    // which item is reported.
    EXPECT_EQ(4.0, scn.GetElevation(hit, KxVec3(5, 0, 5)));
    EXPECT_EQ(&a, hit);
}

TEST_F(ElevationTest, NormalTurnsWithTheGridItem)
{
    KxScenery scn;
    KxSceneryElevationGrid &g = AddFlatGrid(scn, 1, 1, 10.0, 0.0);
    g.evg.Node(1, 0).elevation = 10.0;  // a slope rising along the grid's x
    g.evg.Node(1, 1).elevation = 10.0;
    // The nodes were changed directly after the helper had computed the normals, so these must be
    // made again or the surface would still count as level.
    g.evg.RecomputeNormal();
    g.att.Set(queryHalfPi, 0, 0);
    scn.RecomputeBoundingBox();
    // The grid's x axis turns onto the field's z axis.
    const KxSceneryItem *hit = nullptr;
    double elv = 0;
    KxVec3 nom;
    // The quarter turn takes local x to field z and local z to field -x, so (-5, 5) is the local
    // point (5, 5), halfway up the slope at height 5. The local normal leans to -x by sqrt(0.5),
    // which becomes -z in the field.
    scn.GetElevationAndNormal(hit, elv, nom, KxVec3(-5, 0, 5));
    ASSERT_EQ(&g, hit);
    EXPECT_NEAR(5.0, elv, 1e-9);
    EXPECT_NEAR(0.0, nom.x, 1e-9);
    EXPECT_NEAR(sqrt(0.5), nom.y, 1e-9);
    EXPECT_NEAR(-sqrt(0.5), nom.z, 1e-9);
}

TEST(KxSceneryArea, ChildrenThenLaterPointSetsWin)
{
    KxScenery root;
    // A default other than NOAREA makes a fallback distinguishable from a point set that holds no
    // area.
    root.defAreaType = KXSCNAREA_LAND;
    AddSquare(root, 0, "", KXSCNAREA_WATER, 0, 0, 100, 100);
    AddSquare(root, 0, "", KXSCNAREA_LAND, 50, 50, 150, 150);
    AddPointSet(root, 0, "", KXSCNAREA_WATER, {KxVec2(300, 300), KxVec2(400, 400)});  // two points: no area
    KxSceneryPointSet &open = AddPointSet(root, 0, "", KXSCNAREA_WATER, {KxVec2(500, 0), KxVec2(600, 0), KxVec2(600, 100)});
    // The flag does not stop the area test: the last point is joined to the first. That gives the
    // triangle below the line z = x - 500, and (590, 50) is inside since 50 is less than 90.
    open.isLoop = KXFALSE;
    KxScenery &child = root.CreateChildScenery()->value;
    // The child's square covers 60 to 70 in the root's x and z, where both root squares overlap.
    // At (65, 65) the later land would win among the root's own sets, so WATER can only come from
    // the child.
    child.pos.Set(60, 0, 60);
    AddSquare(child, 0, "", KXSCNAREA_WATER, 0, 0, 10, 10);
    root.RecomputeBoundingBox();
    root.PreparePointSetCache();
    const struct {
        const char *what;
        double x, z;
        KXSCNAREATYPE area;
    } cases[] = {
        {"water alone", 20, 20, KXSCNAREA_WATER},
        {"overlap: the later land", 70, 80, KXSCNAREA_LAND},
        {"child wins over both", 65, 65, KXSCNAREA_WATER},
        {"on an edge: not inside", 0, 20, KXSCNAREA_LAND},
        {"two points never give an area", 350, 351, KXSCNAREA_LAND},
        {"an open point set is closed", 590, 50, KXSCNAREA_WATER},
        {"outside the root box: the default", -1000, 0, KXSCNAREA_LAND},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.area, root.GetAreaTypeFromPoint(KxVec3(c.x, 0, c.z))) << c.what;
    }
}

// Root R with children A and B in that order, A with child C: searches visit R, B, A, C.
class SearchOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxScenery &a = root.CreateChildScenery()->value;
        KxScenery &b = root.CreateChildScenery()->value;
        KxScenery &c = a.CreateChildScenery()->value;
        KxScenery *const order[4] = {&root, &b, &a, &c};
        const char *const name[4] = {"R", "B", "A", "C"};
        // Created in tree order R, A, C, B so that the search order differs from it.
        KxScenery *const creation[4] = {&root, &a, &c, &b};
        for (KxScenery *s : creation) {
            // Looks up the scenery's place in the expected order to find its letter: c is created
            // third but stands at index 3, so its items are named C.
            const int k = (int)(std::find(order, order + 4, s) - order);
            AddRegion(*s, 7, "AP", 0, 0, 10, 10).fileName.Set(name[k]);
            AddRegion(*s, 8, "OTHER", 0, 0, 10, 10).fileName.Set(name[k]);
            AddSquare(*s, 7, "AP", KXSCNAREA_NOAREA, 0, 0, 1, 1).fileName.Set(name[k]);
            s->CreateGndObj()->value.fileName.Set(name[k]);
        }
        root.RecomputeBoundingBox();
    }
    // Joins the file names in list order, so a single string comparison checks both the number of
    // finds and their order. It is a template because the lists differ in item type and size
    // parameter.
    template <class List>
    static std::string Names(const List &list)
    {
        std::string s;
        for (long i = 0; i < list.GetN(); ++i) {
            s += list[i]->fileName.Txt();
        }
        return s;
    }
    KxScenery root;
};

// The order is that of a last-in, first-out work list: R leaves A and B, B is taken first, then A,
// which adds C. The same array serves several searches and still holds four names after each, so a
// search replaces the former contents.
TEST_F(SearchOrderTest, ByIdAndTagInWorkListOrder)
{
    KxArray<const KxSceneryRectRegion *, 16> rgn;
    EXPECT_EQ(KXOK, root.SearchRegionById(rgn, 7));
    EXPECT_EQ("RBAC", Names(rgn));
    EXPECT_EQ(KXOK, root.SearchRegionByTag(rgn, "OTHER"));
    EXPECT_EQ("RBAC", Names(rgn));
    EXPECT_EQ(KXOK, root.SearchRegionByTag(rgn, "ap"));
    // Tags match by exact case. Finding nothing still returns KXOK, and the finds of the previous
    // search are gone.
    EXPECT_EQ(0, rgn.GetN());
    KxArray<const KxSceneryPointSet *> pst;
    EXPECT_EQ(KXOK, root.SearchPointSetById(pst, 7));
    EXPECT_EQ("RBAC", Names(pst));
    EXPECT_EQ(KXOK, root.SearchPointSetByTag(pst, "AP"));
    EXPECT_EQ("RBAC", Names(pst));
    KxArray<const KxSceneryGndObj *> gnd;
    root.MakeListOfGndObj(gnd);
    EXPECT_EQ("RBAC", Names(gnd));
    KxArray<const KxSceneryPointSet *> all;
    root.MakeListOfPointSet(all);
    EXPECT_EQ("RBAC", Names(all));
}

TEST_F(SearchOrderTest, RegionsFromPointDepthFirst)
{
    KxArray<const KxSceneryRectRegion *, 4> rgn;
    EXPECT_EQ(8, root.GetRectRegionFromPoint(rgn, KxVec3(5, 0, 5)));
    EXPECT_EQ("RRAACCBB", Names(rgn));
    // Unlike the call above, this one appends and returns the total: 8 entries kept plus 8 found
    // again make 16. The next call starts afresh and returns 0.
    EXPECT_EQ(16, root.GetRectRegionFromPoint_Recursion(rgn, KxVec3(5, 0, 5)));
    EXPECT_EQ(0, root.GetRectRegionFromPoint(rgn, KxVec3(50, 0, 5)));
}

TEST(KxSceneryRegion, PlacedRegionsInWorldCoordinates)
{
    KxScenery root;
    root.pos.Set(1000, 0, 0);
    KxScenery &child = root.CreateChildScenery()->value;
    child.att.Set(queryHalfPi, 0, 0);
    KxSceneryRectRegion &r = AddRegion(child, 1, "RWY", 0, 0, 100, 10);
    KxSceneryRectRegion &flipped = AddRegion(child, 1, "RWY", 10, 10, 0, 0);  // min beyond max: holds nothing
    root.RecomputeBoundingBox();
    KxVec3 rect[4];
    root.GetRegionRect(rect, &r);
    // The child's x axis lies along the field's z axis.
    EXPECT_NEAR(1000.0, rect[1].x, 1e-9);
    EXPECT_NEAR(100.0, rect[1].z, 1e-9);
    EXPECT_NEAR(50.0, root.GetRectRegionCenter(&r).z, 1e-9);
    // The region covers x 990 to 1000 and z 0 to 100 in the field, because local z from 0 to 10
    // runs towards -x. Height is ignored, so y = 1000 is still inside, while x = 1005 would be
    // local z = -5.
    EXPECT_EQ(KXTRUE, root.IsInsideRectRegion(KxVec3(995, 1000, 50), &r));
    EXPECT_EQ(KXFALSE, root.IsInsideRectRegion(KxVec3(1005, 0, 50), &r));
    // This is local (5, 5), the middle of the flipped region, which would hold it if its corners
    // were in order.
    EXPECT_EQ(KXFALSE, root.IsInsideRectRegion(KxVec3(995, 0, 5), &flipped));
    KxArray<const KxSceneryRectRegion *, 16> hits;
    EXPECT_EQ(1, root.GetRectRegionFromPoint(hits, KxVec3(995, 0, 50)));
    EXPECT_EQ(&r, hits[0]);
}

}  // namespace
