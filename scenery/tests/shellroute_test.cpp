/*
 * Covers a shell's two meshes and, for the larger part, the air routes kept by a tree of
 * sceneries. Each scenery has its own route store: creating a route gives a handle, and
 * GetAirRoute turns the handle into a pointer, or null once the route is deleted. Walks by handle
 * stay within one scenery, while lookups by tag and the collecting calls go through the tree,
 * children before parents. A route's segments are reached by the index that AddSequence returned.
 * Clearing or reapplying the routes ends the life of earlier route pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"

namespace {

// Empties the file first, so that one KxTextFile can carry several meshes in turn; otherwise a new
// mesh would follow the lines of the one before.
void FillShell(KxTextFile &file, const std::vector<std::string> &lines)
{
    file.Initialize();
    file.fileName.Set("m.srf");
    for (const std::string &l : lines) {
        file.CreateNewLine()->value.Set(l.c_str());
    }
}

// The square has 4 vertices at z = 0 and the triangle 3 at z = 5, so both a vertex count and a box
// tell which mesh is in use.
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
    FillShell(file, square);
    ASSERT_EQ(KXOK, shl.LoadSrf(file));
    // With no collision polygon yet, the model's own mesh is returned by reference, so the
    // addresses are equal.
    EXPECT_EQ(&shl.shell, &shl.GetCollisionShell());
    EXPECT_EQ(KXOK, shl.CacheCollLattice());
    KxVec3 box[2];
    shl.GetBoundingBox(box);
    EXPECT_EQ(10.0, box[1].x);

    FillShell(file, triangle);
    // The choice follows the current contents: once the collision mesh has a polygon, the next
    // GetCollisionShell call returns it, with no other step between.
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
    // The vertex after the refused line is not read, so the count below is 1 and not 2.
    FillShell(file, {"SURF", "V 0 0 0", "BOGUS LINE", "V 1 1 1"});
    KxRecordingOutput rec;
    EXPECT_EQ(KXERR, shl.LoadSrf(file));
    EXPECT_EQ(1, shl.shell.GetNumVertex());  // what came before the refused line stays

    KxSceneryShell &two = scn.CreateShell()->value;
    FillShell(file, square);
    ASSERT_EQ(KXOK, two.LoadSrf(file));
    FillShell(file, triangle);
    ASSERT_EQ(KXOK, two.LoadSrf(file));  // a second text merges into the same mesh
    // One polygon from each text, and 4 + 3 vertices.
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
    // This reference is used to the end of the test, through 56 more additions and a reset, so it
    // depends on segments staying where they are.
    const KxSceneryAirRoute::RouteSegment &s = route.GetSequence(0);
    EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, s.segmentType);
    EXPECT_EQ(36000.0, s.beginApproachDist);
    EXPECT_EQ(609.6304790733617, s.takeOffClimbAltitude);
    EXPECT_EQ(609.6304790733617, s.extraAltitude);
    EXPECT_EQ(0.0, s.altitude);
    EXPECT_EQ(-1, s.cachedKey);
    // The names are kept in the order of the calls, not sorted: RWY34 stays ahead of RWY16.
    route.AddSequenceILS(0, "RWY34");
    route.AddSequenceILS(0, "RWY16");
    ASSERT_EQ(2, s.ilsList.GetN());
    EXPECT_STREQ("RWY34", s.ilsList[0]);
    EXPECT_STREQ("RWY16", s.ilsList[1]);

    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(i, route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX));
    }
    // The address is taken while this is the last of 17 segments. The next 40 bring the total to
    // 57, and a store that moved its elements to grow would change it.
    const KxSceneryAirRoute::RouteSegment *sixteenth = &route.GetSequence(16);
    for (int i = 0; i < 40; ++i) {
        route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_VOR);
    }
    EXPECT_EQ(sixteenth, &route.GetSequence(16));

    route.routeTag.Set("R");
    // Altitude, tag and the two ILS names differ from their defaults here, so the checks after
    // Initialize can see them reset.
    route.SetSequenceAltitude(0, 1000.0);
    // Sets the count to zero but keeps the segment objects for reuse. The next AddSequence returns
    // index 0 again and puts the defaults back into the old object, so a reference held from
    // before now shows the new segment.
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
    // A copy of the shared counter, taken before any route exists, to compare with its later
    // value.
    const unsigned int seed = KxScenerySearchKeySeed;
    KxSceneryAirRoute *mine = root.GetAirRoute(root.CreateAirRoute());
    ASSERT_NE(nullptr, mine);
    EXPECT_LT(seed, KxScenerySearchKeySeed);  // routes take their keys from the shared counter
    mine->routeTag.Set("ARRIVAL");
    KxSceneryAirRoute *childs = child.GetAirRoute(child.CreateAirRoute());
    childs->routeTag.Set("ARRIVAL");
    KxSceneryAirRoute *other = root.GetAirRoute(root.CreateAirRoute());
    other->routeTag.Set("DEPARTURE");
    // The root's own ARRIVAL was created earlier, yet the child's is returned, because children
    // are searched before the scenery's own list.
    EXPECT_EQ(childs, root.FindAirRouteByTag("ARRIVAL"));
    EXPECT_EQ(other, root.FindAirRouteByTag("DEPARTURE"));
    // Tags are compared with regard to case, and a null tag finds nothing.
    EXPECT_EQ(nullptr, root.FindAirRouteByTag("arrival"));
    EXPECT_EQ(nullptr, root.FindAirRouteByTag(nullptr));

    std::vector<const KxSceneryAirRoute *> order;
    // A new handle is null, and stepping from it gives the first route. The walk follows creation
    // order and leaves out the child's route.
    for (KxScenery::AirRouteHandle h; root.FindNextAirRoute(h) == KXOK;) {
        order.push_back(root.GetAirRoute(h));
    }
    EXPECT_EQ((std::vector<const KxSceneryAirRoute *>{mine, other}), order);

    // The route pointers gathered above must not be used after this.
    root.Initialize();  // the store is emptied
    KxScenery::AirRouteHandle h;
    EXPECT_EQ(KXERR, root.FindNextAirRoute(h));
    EXPECT_EQ(nullptr, root.FindAirRouteByTag("DEPARTURE"));
}

namespace {

// Makes a route whose segments can be recognised: segment i has altitude 100 * (i + 1) and the
// label tag followed by i. Segment 16 of a route "C" thus has 1700 and "C16". The reference is
// good until the route is deleted.
KxSceneryAirRoute &AddShellRoute(KxScenery &scn, const char *tag, int nSegment)
{
    KxSceneryAirRoute *r = scn.GetAirRoute(scn.CreateAirRoute());
    EXPECT_NE(nullptr, r);
    r->routeTag.Set(tag);
    for (int i = 0; i < nSegment; ++i) {
        const long s = r->AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);
        r->SetSequenceAltitude(s, 100.0 * (i + 1));
        r->SetSequenceLabel(s, (std::string(tag) + std::to_string(i)).c_str());
    }
    return *r;
}

// Compares routes by tag and not by address, so an expected order can still be checked after the
// routes have been made anew.
std::vector<std::string> ShellRouteTags(const KxArray<const KxSceneryAirRoute *> &list)
{
    std::vector<std::string> v;
    for (const KxSceneryAirRoute *r : list) {
        v.push_back(r->routeTag.Txt());
    }
    return v;
}

}  // namespace

TEST(AirRoute, TreeOrderAndHandleWalks)
{
    KxScenery root;
    KxScenery &child = root.CreateChildScenery()->value;
    KxScenery &grandChild = child.CreateChildScenery()->value;
    AddShellRoute(root, "A", 1);
    AddShellRoute(root, "B", 0);
    AddShellRoute(child, "C", 2);
    AddShellRoute(grandChild, "D", 1);
    AddShellRoute(root, "E", 0);
    KxArray<const KxSceneryAirRoute *> list;
    // If FindAllAirRoute only appended, this null entry would stay at the front of the list.
    list.AppendItem(nullptr);  // emptied first
    root.FindAllAirRoute(list);
    // The deepest scenery comes first, and within one scenery the routes keep their creation
    // order, so E comes last although it was made after D.
    EXPECT_EQ((std::vector<std::string>{"D", "C", "A", "B", "E"}), ShellRouteTags(list));

    // Backwards from the null handle: 2, 1, 0, then the null handle; a deleted route is skipped.
    KxScenery::AirRouteHandle h;
    // Two steps from the null handle: the first reaches A, the second B.
    root.FindNextAirRoute(h);
    root.FindNextAirRoute(h);
    ASSERT_EQ(KXOK, root.airRouteList.Delete(h));  // B
    std::vector<std::string> back;
    KxScenery::AirRouteHandle p;
    while (root.FindPrevAirRoute(p) == KXOK) {
        back.push_back(root.GetAirRoute(p)->routeTag.Txt());
    }
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ((std::vector<std::string>{"E", "A"}), back);
    // The old handle gives null and does not pass on to a neighbouring route, so a handle may be
    // kept and tested after a deletion.
    EXPECT_EQ(nullptr, root.GetAirRoute(h));  // a deleted route is invisible

    // Clears the whole tree, as the grandchild's empty store shows.
    root.ClearAllAirRoute();
    root.FindAllAirRoute(list);
    EXPECT_EQ(0, list.GetN());
    EXPECT_EQ(0, grandChild.airRouteList.GetN());
}

TEST(AirRoute, PairsRestoreEveryRouteOfTheTree)
{
    KxScenery root;
    KxScenery &child = root.CreateChildScenery()->value;
    KxSceneryAirRoute &a = AddShellRoute(root, "A", 3);
    // These two fields are not set by AddShellRoute. They are filled here so that a copy which
    // left them out would be noticed below.
    a.segmentList[1].ilsList.AppendItem(KxString("RWY09"));
    a.segmentList[2].cachedKey = 42;
    AddShellRoute(child, "C", 17);
    AddShellRoute(root, "B", 0);
    KxArray<KxSceneryAndAirRoutePair> pairs;
    // The pairs have to hold the contents of the routes, not pointers into the stores, because
    // applying them clears the tree before it makes the routes again.
    root.FindAllSceneryAndAirRoutePair(pairs);
    ASSERT_EQ(3, pairs.GetN());
    EXPECT_EQ(&child, pairs[0].scenery);
    EXPECT_EQ(&root, pairs[1].scenery);

    KxScenery::AirRouteHandle first;
    root.FindNextAirRoute(first);
    // Keys are not given out twice, so a different key after the restore proves that the first
    // route was made anew and not edited in place. The reference a must not be used from then on.
    const unsigned int keyBefore = root.airRouteList.GetSearchKey(first);
    root.ApplySceneryAndAirRoutePair(pairs.GetN(), pairs.GetArray());
    KxScenery::AirRouteHandle again;
    root.FindNextAirRoute(again);
    EXPECT_NE(keyBefore, root.airRouteList.GetSearchKey(again));  // made anew: the store was cleared first
    KxArray<const KxSceneryAirRoute *> list;
    root.FindAllAirRoute(list);
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), ShellRouteTags(list));
    // Each pair names its scenery, so C goes back to the child and A and B to the root.
    EXPECT_EQ(1, child.airRouteList.GetN());
    EXPECT_EQ(2, root.airRouteList.GetN());
    const KxSceneryAirRoute *c = child.FindAirRouteByTag("C");
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(17, c->GetNumSequence());
    EXPECT_EQ(1700.0, c->GetSequence(16).altitude);
    EXPECT_STREQ("C16", c->GetSequence(16).label);
    const KxSceneryAirRoute *ra = root.FindAirRouteByTag("A");
    ASSERT_NE(nullptr, ra);
    ASSERT_EQ(3, ra->GetNumSequence());
    ASSERT_EQ(1, ra->GetSequence(1).ilsList.GetN());
    EXPECT_STREQ("RWY09", ra->GetSequence(1).ilsList[0]);
    EXPECT_EQ(42, ra->GetSequence(2).cachedKey);

    root.ApplySceneryAndAirRoutePair(0, nullptr);  // only the clearing
    root.FindAllAirRoute(list);
    EXPECT_EQ(0, list.GetN());
}

TEST(AirRoute, AssignmentMakesTheSegmentCountEqual)
{
    KxScenery scn;
    KxSceneryAirRoute &longer = AddShellRoute(scn, "L", 5);
    KxSceneryAirRoute &shorter = AddShellRoute(scn, "S", 2);
    // The target has 5 segments and the source 2. Copying only the first two would leave three old
    // ones behind, so the count is checked as well as the contents.
    longer = shorter;
    EXPECT_STREQ("S", longer.routeTag);
    ASSERT_EQ(2, longer.GetNumSequence());
    EXPECT_STREQ("S1", longer.GetSequence(1).label);
    const auto &itself = longer;  // itself: unchanged (a second name, so that the compiler does not warn)
    longer = itself;
    EXPECT_EQ(2, longer.GetNumSequence());
}

TEST(SceneryShell, WrittenMeshesReadBack)
{
    KxScenery scn;
    KxSceneryShell &shl = scn.CreateShell()->value;
    KxTextFile file;
    FillShell(file, square);
    ASSERT_EQ(KXOK, shl.LoadSrf(file));
    FillShell(file, triangle);
    ASSERT_EQ(KXOK, shl.LoadCollSrf(file));
    // The square has 4 vertices and the triangle 3, so writing the wrong mesh would show in the
    // count; both have one polygon.
    for (bool coll : {false, true}) {
        KxTextMemoryOutputStream out;
        ASSERT_EQ(KXOK, coll ? shl.SaveCollSrf(out) : shl.Save(out)) << coll;
        KxTextFile again;
        again.fileName.Set("again.srf");
        for (long long i = 0; i < out.GetNumLine(); ++i) {
            again.CreateNewLine()->value = out[i];
        }
        KxSceneryShell &copy = scn.CreateShell()->value;
        ASSERT_EQ(KXOK, copy.LoadSrf(again)) << coll;
        EXPECT_EQ(coll ? 3 : 4, copy.shell.GetNumVertex()) << coll;
        EXPECT_EQ(1, copy.shell.GetNumPolygon()) << coll;
    }
    // Here the directory is absent and the file can't be opened, while the next path opens and
    // fails on writing. Both ways must be reported.
    EXPECT_EQ(KXERR, shl.Save("/nonexistent-dir/m.srf"));
    EXPECT_EQ(KXERR, shl.Save("/dev/full"));
}
