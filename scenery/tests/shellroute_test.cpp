#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"

namespace {

void Fill(KxTextFile &file, const std::vector<std::string> &lines)
{
    file.Initialize();
    file.fileName.Set("m.srf");
    for (const std::string &l : lines) {
        file.CreateNewLine()->value.Set(l.c_str());
    }
}

const std::vector<std::string> square = {"SURF", "V 0 0 0", "V 10 0 0", "V 10 10 0", "V 0 10 0", "F", "V 0 1 2 3", "E", "E"};
const std::vector<std::string> triangle = {"SURF", "V 0 0 5", "V 1 0 5", "V 0 1 5", "F", "V 0 1 2", "E", "E"};

}  // namespace

TEST(SceneryShell, CollisionDomainIsTheCollisionShellWhenItHasPolygons)
{
    KxScenery scn;
    KxSceneryShell &shl = scn.CreateShell()->value;
    EXPECT_EQ(KxSceneryItem::SHELL, shl.GetObjType());
    EXPECT_EQ(&shl, shl.GetShell());
    EXPECT_EQ(KXERR, shl.CacheCollLattice());  // both meshes empty

    KxTextFile file;
    Fill(file, square);
    ASSERT_EQ(KXOK, shl.LoadSrf(file));
    EXPECT_EQ(&shl.shell, &shl.GetCollisionShell());
    EXPECT_EQ(KXOK, shl.CacheCollLattice());
    KxVec3 box[2];
    shl.GetBoundingBox(box);
    EXPECT_EQ(10.0, box[1].x);

    Fill(file, triangle);
    ASSERT_EQ(KXOK, shl.LoadCollSrf(file));
    EXPECT_EQ(&shl.collShell, &shl.GetCollisionShell());
    shl.GetBoundingBox(box);
    EXPECT_EQ(0.0, box[1].z);  // the box is the model's, not the collision shell's
}

TEST(SceneryShell, MergingStopsAtARefusedLine)
{
    KxScenery scn;
    KxSceneryShell &shl = scn.CreateShell()->value;
    KxTextFile file;
    Fill(file, {"SURF", "V 0 0 0", "BOGUS LINE", "V 1 1 1"});
    KxRecordingOutput rec;
    EXPECT_EQ(KXERR, shl.LoadSrf(file));
    EXPECT_EQ(1, shl.shell.GetNumVertex());  // what came before the refused line stays

    KxSceneryShell &two = scn.CreateShell()->value;
    Fill(file, square);
    ASSERT_EQ(KXOK, two.LoadSrf(file));
    Fill(file, triangle);
    ASSERT_EQ(KXOK, two.LoadSrf(file));  // a second text merges into the same mesh
    EXPECT_EQ(2, two.shell.GetNumPolygon());
    EXPECT_EQ(7, two.shell.GetNumVertex());

    two.collFileName.Set("coll.srf");
    two.Initialize();
    EXPECT_EQ(0, two.shell.GetNumPolygon());
    EXPECT_STREQ("coll.srf", two.collFileName);
}

TEST(AirRoute, SegmentsStartWithTheirDefaultsAndNeverMove)
{
    KxSceneryAirRoute route;
    EXPECT_EQ(0, route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT));
    const KxSceneryAirRoute::RouteSegment &s = route.GetSequence(0);
    EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, s.segmentType);
    EXPECT_EQ(36000.0, s.beginApproachDist);
    EXPECT_EQ(609.6304790733617, s.takeOffClimbAltitude);
    EXPECT_EQ(609.6304790733617, s.extraAltitude);
    EXPECT_EQ(0.0, s.altitude);
    EXPECT_EQ(-1, s.cachedKey);
    route.AddSequenceILS(0, "RWY34");
    route.AddSequenceILS(0, "RWY16");
    ASSERT_EQ(2, s.ilsList.GetN());
    EXPECT_STREQ("RWY34", s.ilsList[0]);
    EXPECT_STREQ("RWY16", s.ilsList[1]);

    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(i, route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX));
    }
    const KxSceneryAirRoute::RouteSegment *sixteenth = &route.GetSequence(16);
    for (int i = 0; i < 40; ++i) {
        route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_VOR);
    }
    EXPECT_EQ(sixteenth, &route.GetSequence(16));

    route.routeTag.Set("R");
    route.SetSequenceAltitude(0, 1000.0);
    route.Initialize();
    EXPECT_STREQ("", route.routeTag);
    EXPECT_EQ(0, route.GetNumSequence());
    EXPECT_EQ(0, route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_NDB));
    EXPECT_EQ(&s, &route.GetSequence(0));  // the same segment object, made new
    EXPECT_EQ(0.0, s.altitude);
    EXPECT_EQ(0, s.ilsList.GetN());
}

TEST(AirRoute, ChildRoutesAreFoundFirst)
{
    KxScenery root;
    KxScenery &child = root.CreateChildScenery()->value;
    const unsigned int seed = KxScenerySearchKeySeed;
    KxSceneryAirRoute *mine = root.GetAirRoute(root.CreateAirRoute());
    ASSERT_NE(nullptr, mine);
    EXPECT_LT(seed, KxScenerySearchKeySeed);  // routes take their keys from the shared counter
    mine->routeTag.Set("ARRIVAL");
    KxSceneryAirRoute *childs = child.GetAirRoute(child.CreateAirRoute());
    childs->routeTag.Set("ARRIVAL");
    KxSceneryAirRoute *other = root.GetAirRoute(root.CreateAirRoute());
    other->routeTag.Set("DEPARTURE");
    EXPECT_EQ(childs, root.FindAirRouteByTag("ARRIVAL"));
    EXPECT_EQ(other, root.FindAirRouteByTag("DEPARTURE"));
    EXPECT_EQ(nullptr, root.FindAirRouteByTag("arrival"));
    EXPECT_EQ(nullptr, root.FindAirRouteByTag(nullptr));

    std::vector<const KxSceneryAirRoute *> order;
    for (KxScenery::AirRouteHandle h; root.FindNextAirRoute(h) == KXOK;) {
        order.push_back(root.GetAirRoute(h));
    }
    EXPECT_EQ((std::vector<const KxSceneryAirRoute *>{mine, other}), order);

    root.Initialize();  // the store is emptied
    KxScenery::AirRouteHandle h;
    EXPECT_EQ(KXERR, root.FindNextAirRoute(h));
    EXPECT_EQ(nullptr, root.FindAirRouteByTag("DEPARTURE"));
}
