/*
 * Checks the scenery class apart from its point queries: defaults, code texts, item creation and
 * pooling, transformations, bounding boxes, tag search and color scale. Items come from pools and
 * get search keys that run on across sceneries, so some tests depend on what was created or
 * released just before. The geometric tests place items in nested sceneries and compare the result
 * in the outer coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

const double sceneryHalfPi = 3.141592653589793 / 2.0;

void ExpectNear(const KxVec3 &want, const KxVec3 &got, const char *what)
{
    EXPECT_NEAR(want.x, got.x, 1e-9) << what;
    EXPECT_NEAR(want.y, got.y, 1e-9) << what;
    EXPECT_NEAR(want.z, got.z, 1e-9) << what;
}

TEST(KxScenery, FreshSceneryDefaults)
{
    KxScenery scn;
    // Counts cannot be negative, so a sum of 0 means that each of these lists is empty.
    EXPECT_EQ(0, scn.evgList.GetN() + scn.rgnList.GetN() + scn.pstList.GetN() + scn.scnList.GetN() + scn.gndList.GetN());
    const KxColor &sky = scn.GetSkyColor(), &gnd = scn.GetGroundColor();
    EXPECT_EQ(23, sky.Ri());
    EXPECT_EQ(106, sky.Gi());
    EXPECT_EQ(189, sky.Bi());
    EXPECT_EQ(255, sky.Ai());
    EXPECT_EQ(0, gnd.Ri() + gnd.Gi());
    EXPECT_EQ(215, gnd.Bi());
    EXPECT_EQ(255, gnd.Ai());
    EXPECT_EQ(KXSCNAREA_NOAREA, scn.GetDefaultAreaType());
    EXPECT_EQ(KXTRUE, scn.GetCanResume());
    EXPECT_EQ(KXTRUE, scn.GetCanContinue());
    EXPECT_EQ(1.0, scn.colorScale[1]);
    scn.SetLastError(KxScenery::ERROR_IO_INVALID_FILE);
    // Reading the error also clears it, which is why the second read gives ERROR_NOERROR.
    EXPECT_EQ(KxScenery::ERROR_IO_INVALID_FILE, scn.GetLastError());
    EXPECT_EQ(KxScenery::ERROR_NOERROR, scn.GetLastError());
}

// Codes without a text of their own get a fallback string instead of failing, and names are
// matched by exact case: "water" gives NOAREA, "WATER" gives WATER.
TEST(KxScenery, TextsOfCodes)
{
    EXPECT_STREQ("UNKNOWN", KxSceneryItem::GetObjTypeString(KxSceneryItem::GNDOBJ));
    EXPECT_STREQ("SUBSCENARY", KxSceneryItem::GetObjTypeString(6));
    EXPECT_STREQ("Unknown Error", KxScenery::ErrorCodeToString(5));
    EXPECT_STREQ("ERROR_IO_NEED_NEW_VERSION", KxScenery::ErrorCodeToString(3));
    EXPECT_EQ(KxSceneryRectRegion::NONE, KxSceneryRectRegion::GetSubClassTypeFromString("deadlockfreeap"));
    EXPECT_EQ(KxSceneryRectRegion::DEADLOCKFREEAP, KxSceneryRectRegion::GetSubClassTypeFromString("DEADLOCKFREEAP"));
    EXPECT_STREQ("NONE", KxSceneryRectRegion::GetSubClassTypeString(7));
    EXPECT_EQ(KXSCNAREA_NOAREA, KxScenery::GetAreaTypeFromString("water"));
    EXPECT_EQ(KXSCNAREA_WATER, KxScenery::GetAreaTypeFromString("WATER"));
    EXPECT_STREQ("NOAREA", KxScenery::GetAreaTypeString(7));
    EXPECT_STREQ("LAND", KxScenery::GetAreaTypeString(2));
}

TEST(KxScenery, CreatedItemsAreResetAndKeyed)
{
    KxScenery a, b;
    KxSceneryGndObj &g1 = a.CreateGndObj()->value;
    g1.tag.Set("OLD");
    g1.id = 7;
    g1.pos.Set(1, 2, 3);
    g1.iff = 3;
    const unsigned int k1 = g1.GetSearchKey();
    a.Initialize();  // the slot goes back to the pool
    KxSceneryGndObj &g2 = b.CreateGndObj()->value;
    // The key counter is shared by both sceneries and is not set back by Initialize. The expected
    // difference of 1 holds only while no other item is created between the two.
    EXPECT_EQ(k1 + 1, g2.GetSearchKey());
    EXPECT_STREQ("", g2.GetTag());
    EXPECT_EQ(0, g2.id);
    EXPECT_EQ(0, g2.iff);
    EXPECT_EQ(0.0, g2.pos.x);
    EXPECT_EQ(&b, g2.GetOwner());
    KxSceneryAir &air = b.CreateAir()->value;
    EXPECT_EQ(100, air.GetFuel());
    EXPECT_EQ(0.0, air.GetSpeed());
    EXPECT_EQ(KXTRUE, air.GetLandingGear());
    EXPECT_EQ(nullptr, b.FindNextRectRegion(nullptr));
    KxSceneryGndObj &g3 = b.CreateGndObj()->value;
    // With null as the starting point, the search backwards gives the last item and the search
    // forwards the first. The airplane created in between does not appear among the ground
    // objects.
    EXPECT_EQ(&g3, &b.FindPrevGndObj(nullptr)->value);
    EXPECT_EQ(&g2, &b.FindNextGndObj(nullptr)->value);
}

TEST(KxScenery, PoolsComeInBlocksOfSixteen)
{
    // Releases what earlier tests left in the pools, since the counts below are exact.
    KxScenery::CollectGarbage();
    KxRecordingOutput out;
    {
        KxScenery scn;
        // 17 is the smallest number that needs a second block: 2 blocks of 16 make 32 items, of
        // which 15 remain available.
        for (int i = 0; i < 17; ++i) {
            scn.CreateRectRegion();
        }
        // Drops any text recorded so far, so that the next Take returns the diagnostic alone.
        out.Take();
        KxScenery::SelfDiagnostic();
        const std::string text = out.Take();
        EXPECT_NE(std::string::npos, text.find("  15 available items.\n  2 preallocations.\n  17 used items.\n  32 total number of items.\n"));
        EXPECT_EQ(std::string::npos, text.find("does not match"));
    }
    // The inner scope has ended and the scenery has given its items back, so the blocks are unused
    // and can be released.
    KxScenery::CollectGarbage();
    KxScenery::SelfDiagnostic();
    EXPECT_NE(std::string::npos, out.Take().find("  0 available items.\n  0 preallocations.\n  0 used items.\n"));
}

TEST(KxScenery, TransformationsFollowTheOwnerChain)
{
    KxScenery root;
    root.pos.Set(100, 0, 0);
    root.att.Set(sceneryHalfPi, 0, 0);
    KxSceneryRectRegion &r = root.CreateRectRegion()->value;
    r.pos.Set(10, 0, 0);
    KxVec3 o;
    root.GetOrigin(o, &r);
    // The root's quarter turn takes local x to z, so the offset of 10 along x arrives at z = 10,
    // next to the root's own x of 100.
    ExpectNear(KxVec3(100, 0, 10), o, "region origin");
    KxSceneryPointSet &p = root.CreatePointSet()->value;
    const KxVec3 pt(10, 0, 0);
    p.SetPointList(1, &pt);
    ExpectNear(KxVec3(100, 0, 10), p.GetTransformedPoint(0), "point");
    KxVec3 first;
    ASSERT_EQ(KXOK, root.GetFirstPointOfPointSet(first, &p));
    ExpectNear(KxVec3(100, 0, 10), first, "first point");
    KxSceneryPointSet &empty = root.CreatePointSet()->value;
    EXPECT_EQ(KXERR, root.GetFirstPointOfPointSet(first, &empty));

    // A chain deeper than 16 levels: each level moves 1 m along x.
    KxScenery *s = &root;
    // The 20 steps add up along the root's local x, which the root's heading turns into z = 20.
    // Once the root's position and heading are reset, the same chain ends at x = 20.
    for (int i = 0; i < 20; ++i) {
        s = &s->CreateChildScenery()->value;
        s->pos.Set(1, 0, 0);
    }
    KxSceneryRectRegion &deep = s->CreateRectRegion()->value;
    root.GetOrigin(o, &deep);
    ExpectNear(KxVec3(100, 0, 20), o, "deep origin");
    root.ResetPosition();
    root.GetOrigin(o, &deep);
    ExpectNear(KxVec3(20, 0, 0), o, "after reset");
    KxMatrix4x4 m;
    // Without an item there is no owner chain to follow, and the result is the identity.
    root.GetParentTransformation(m, nullptr);
    KxVec3 q;
    m.Mul(q, KxVec3(1, 2, 3), 1.0);
    ExpectNear(KxVec3(1, 2, 3), q, "identity");
}

TEST(KxScenery, BoxesContainTheOriginAndGrowUpwards)
{
    KxScenery root;
    root.RecomputeBoundingBox();
    ExpectNear(KxVec3(0, 0, 0), root.bbx[1], "empty");
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos.Set(0, 0, 1000);
    KxSceneryRectRegion &r = AddRegion(child, 0, "", 1000, 0, 1010, 10);
    root.RecomputeBoundingBox();
    // The region starts at x = 1000, yet the box starts at 0 because it also takes in the child's
    // origin.
    EXPECT_EQ(0.0, child.bbx[0].x);
    EXPECT_EQ(1010.0, child.bbx[1].x);
    // The child's offset of 1000 plus the region's far edge at 10.
    EXPECT_EQ(1010.0, root.bbx[1].z);
    r.max.Set(2000, 10);
    // Starting from the changed region, the update widens the child's box and then the root's,
    // without a full recomputation.
    EXPECT_EQ(KXOK, root.RecursivelyUpdateBoundingBox(&r));
    EXPECT_EQ(2000.0, child.bbx[1].x);
    EXPECT_EQ(2000.0, root.bbx[1].x);
    // A heading of 45 degrees widens a region's box in x and z.
    KxVec3 box[2] = {KxVec3(0, 0, 0), KxVec3(10, 0, 10)};
    // Works in place: the box is replaced by the upright box around the turned square, whose width
    // is the diagonal of 10 by 10, about 14.14.
    KxScenery::TransformBoundingBox(box, KxVec3(0, 0, 0), KxAtt3(sceneryHalfPi / 2, 0, 0));
    EXPECT_NEAR(10.0 * sqrt(2.0), box[1].x - box[0].x, 1e-9);
    EXPECT_NEAR(10.0 * sqrt(2.0), box[1].z - box[0].z, 1e-9);
}

TEST(KxScenery, SearchGndObjByTagPrefersTheRoot)
{
    KxScenery root;
    KxScenery &child = root.CreateChildScenery()->value;
    KxScenery &grand = child.CreateChildScenery()->value;
    KxSceneryGndObj &inChild = child.CreateGndObj()->value;
    inChild.tag.Set("TANK");
    KxSceneryGndObj &inRoot = root.CreateGndObj()->value;
    inRoot.tag.Set("TANK");
    KxSceneryGndObj &inGrand = grand.CreateGndObj()->value;
    inGrand.tag.Set("SAM");
    // The child's TANK was created first, but the root's own objects take precedence over those
    // further down.
    EXPECT_EQ(&inRoot, root.SearchGndObjByTag("TANK"));
    EXPECT_EQ(&inGrand, root.SearchGndObjByTag("SAM"));
    EXPECT_EQ(nullptr, root.SearchGndObjByTag("tank"));
}

TEST(KxScenery, ColorScaleReachesEveryLevel)
{
    KxScenery root;
    KxScenery &c = root.CreateChildScenery()->value;
    KxScenery &g = c.CreateChildScenery()->value;
    root.SetColorScale(0.5, 0.5, 0.5);
    // A different component is checked at each level, which is enough because the three were set
    // to the same value.
    EXPECT_EQ(0.5, root.colorScale[0]);
    EXPECT_EQ(0.5, c.colorScale[1]);
    EXPECT_EQ(0.5, g.colorScale[2]);
}

}  // namespace
