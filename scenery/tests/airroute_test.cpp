/*
 * Tests air routes as single objects and as part of a scenery tree. The helpers fill a scenery
 * with routes and turn a list of routes into plain tags; the fixture builds the same four
 * sceneries afresh for each of its tests. The tree tests rest on one order, children before the
 * scenery's own routes, and cover finding, listing, clearing, and saving and applying pairs. The
 * others need no tree and check handles, segment defaults, stable addresses and copying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxconstants.h"
#include "scenery/kxscenery.h"

namespace {

// The segments differ in label and altitude, so a lost or swapped one shows: tag C with three
// segments gives C-0, C-1 and C-2 at 0, 100 and 200.
KxSceneryAirRoute &AddRoute(KxScenery &scn, const char *tag, int nSegment = 0)
{
    KxSceneryAirRoute *r = scn.GetAirRoute(scn.CreateAirRoute());
    r->routeTag.Set(tag);
    for (int i = 0; i < nSegment; ++i) {
        const long k = r->AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);
        r->SetSequenceLabel(k, (std::string(tag) + "-" + std::to_string(i)).c_str());
        r->SetSequenceAltitude(k, 100.0 * i);
    }
    return *r;
}

// Copies the tags in list order, so that lists compare by text and not by pointer.
std::vector<std::string> Tags(const KxArray<const KxSceneryAirRoute *> &list)
{
    std::vector<std::string> t;
    for (const KxSceneryAirRoute *r : list) {
        t.push_back(r->routeTag.Txt());
    }
    return t;
}

// Root with routes A, B and SAME; child 1 with route C and SAME; its own child with D;
// child 2 with E.
class AirRouteTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of creation counts: the root's A, B and SAME take handles 0, 1 and 2, which
        // the tests below use directly.
        AddRoute(root, "A", 1);
        AddRoute(root, "B", 2);
        rootSame = &AddRoute(root, "SAME");
        child1 = &root.CreateChildScenery()->value;
        AddRoute(*child1, "C", 3);
        childSame = &AddRoute(*child1, "SAME");
        grandChild = &child1->CreateChildScenery()->value;
        AddRoute(*grandChild, "D");
        child2 = &root.CreateChildScenery()->value;
        AddRoute(*child2, "E", 17);
    }
    KxScenery root;
    KxScenery *child1 = nullptr, *grandChild = nullptr, *child2 = nullptr;
    const KxSceneryAirRoute *rootSame = nullptr, *childSame = nullptr;
};

TEST_F(AirRouteTreeTest, FindAirRouteByTagTakesChildrenFirstAndMatchesExactly)
{
    // The rows with null must find nothing: they try another case, an empty tag, and a longer tag
    // that starts with an existing one.
    struct {
        const char *tag;
        const char *foundIn;  // "root", "child1", "grandChild", "child2" or null
    } cases[] = {
        {"SAME", "child1"}, {"A", "root"}, {"D", "grandChild"}, {"E", "child2"}, {"same", nullptr}, {"a", nullptr}, {"", nullptr}, {"AB", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const KxSceneryAirRoute *r = root.FindAirRouteByTag(c.tag);
        if (c.foundIn == nullptr) {
            EXPECT_EQ(nullptr, r);
            continue;
        }
        ASSERT_NE(nullptr, r);
        EXPECT_STREQ(c.tag, r->routeTag.Txt());
        const KxScenery *owner = std::string("root") == c.foundIn         ? &root
                                 : std::string("child1") == c.foundIn     ? child1
                                 : std::string("grandChild") == c.foundIn ? grandChild
                                                                          : child2;
        KxArray<const KxSceneryAirRoute *> own;
        // A fresh handle is null, and the first step moves it to the first live route.
        for (KxScenery::AirRouteHandle h; owner->FindNextAirRoute(h) == KXOK;) {
            own.AppendItem(owner->GetAirRoute(h));
        }
        // An equal tag alone would not prove where the route lives, since SAME exists twice. The
        // pointer must be among the owner's own routes.
        bool inOwner = false;
        for (const KxSceneryAirRoute *o : own) {
            inOwner = inOwner || o == r;
        }
        EXPECT_TRUE(inOwner);
    }
    EXPECT_EQ(childSame, root.FindAirRouteByTag("SAME"));
    EXPECT_NE(rootSame, childSame);
    EXPECT_EQ(rootSame, root.GetAirRoute(KxScenery::AirRouteHandle(2)));  // the root's own one is there, passed over
    EXPECT_EQ(nullptr, root.FindAirRouteByTag(nullptr));
}

TEST_F(AirRouteTreeTest, ListsHoldTheDeepestRoutesOfTheFirstChildFirst)
{
    KxArray<const KxSceneryAirRoute *> list;
    list.AppendItem(nullptr);  // the list is emptied first
    root.FindAllAirRoute(list);
    // D is the grandchild's, C and SAME are child 1's, E is child 2's, and the root's own three
    // come last. Inside one scenery the order of creation holds.
    EXPECT_EQ((std::vector<std::string>{"D", "C", "SAME", "E", "A", "B", "SAME"}), Tags(list));
    // The full list is used again, so a result of three also shows that old entries are dropped,
    // and that the walk starts at the scenery asked and not at the root.
    child1->FindAllAirRoute(list);
    EXPECT_EQ((std::vector<std::string>{"D", "C", "SAME"}), Tags(list));
}

TEST_F(AirRouteTreeTest, PairsSavedAndAppliedGiveEverySceneryTheSameRoutesUnderNewHandles)
{
    KxArray<KxSceneryAndAirRoutePair> pairs;
    root.FindAllSceneryAndAirRoutePair(pairs);
    // Three routes in the root, two in child 1 and one in each of the other two. The test stops
    // here on another count, because pairs[6] is read below.
    ASSERT_EQ(7, pairs.GetN());
    EXPECT_EQ(grandChild, pairs[0].scenery);
    EXPECT_EQ(&root, pairs[6].scenery);

    KxArray<const KxSceneryAirRoute *> before;
    root.FindAllAirRoute(before);
    std::vector<std::string> dump;
    // Turns a route into text, so that it can be compared after the route itself is gone. The
    // pointers in before must not be followed once the pairs are applied. Route B reads as its
    // tag, then for each segment a bar, the type number, B-0 or B-1, and 0.000000 or 100.000000.
    auto describe = [](const KxSceneryAirRoute &r) {
        std::string d = r.routeTag.Txt();
        for (long i = 0; i < r.GetNumSequence(); ++i) {
            const KxSceneryAirRoute::RouteSegment &s = r.GetSequence(i);
            d += "|" + std::to_string(s.segmentType) + ":" + s.label.Txt() + ":" + std::to_string(s.altitude);
        }
        return d;
    };
    for (const KxSceneryAirRoute *r : before) {
        dump.push_back(describe(*r));
    }
    // Read now, because applying the pairs replaces the route behind this handle.
    const unsigned int keyBefore = root.airRouteList.GetSearchKey(KxScenery::AirRouteHandle(0));

    root.ApplySceneryAndAirRoutePair(pairs.GetN(), pairs.GetArray());
    KxArray<const KxSceneryAirRoute *> after;
    root.FindAllAirRoute(after);
    std::vector<std::string> dumpAfter;
    for (const KxSceneryAirRoute *r : after) {
        dumpAfter.push_back(describe(*r));
    }
    // Equal text in equal order means that tags, segment types, labels and altitudes all came
    // back, each route in its place in the walk.
    EXPECT_EQ(dump, dumpAfter);
    EXPECT_EQ(3, child1->FindAirRouteByTag("C")->GetNumSequence());
    EXPECT_EQ(17, child2->FindAirRouteByTag("E")->GetNumSequence());
    EXPECT_GT(root.airRouteList.GetSearchKey(KxScenery::AirRouteHandle(0)), keyBefore);  // a fresh slot, a new key

    // The pairs copied out of the tree stay valid while the tree is cleared under them.
    root.FindAllSceneryAndAirRoutePair(pairs);
    // A second round, on a tree that was itself built from pairs, must again give seven and not
    // fourteen: the old routes are cleared before the new ones are added.
    root.ApplySceneryAndAirRoutePair(pairs.GetN(), pairs.GetArray());
    root.FindAllAirRoute(after);
    EXPECT_EQ(7, after.GetN());

    // A pair naming a scenery of another tree is not applied; none at all clears the tree.
    KxScenery other;
    KxSceneryAndAirRoutePair foreign;
    // The pair is well formed but points outside the tree. The seven routes are cleared all the
    // same, and X turns up neither here nor in the other scenery.
    foreign.scenery = &other;
    foreign.airRoute.routeTag.Set("X");
    root.ApplySceneryAndAirRoutePair(1, &foreign);
    root.FindAllAirRoute(after);
    EXPECT_EQ(0, after.GetN());
    KxArray<const KxSceneryAirRoute *> otherList;
    other.FindAllAirRoute(otherList);
    EXPECT_EQ(0, otherList.GetN());
    root.ApplySceneryAndAirRoutePair(0, nullptr);
    root.FindAllAirRoute(after);
    EXPECT_EQ(0, after.GetN());
}

TEST_F(AirRouteTreeTest, PairsOfSceneriesGoneSinceAreSkipped)
{
    KxArray<KxSceneryAndAirRoutePair> pairs;
    root.FindAllSceneryAndAirRoutePair(pairs);
    root.DeleteList(child1);  // the children's items go first, then the children themselves
    root.DeleteList(child2);
    // From here on child1, child2 and grandChild point at sceneries that are gone, and so do four
    // of the seven pairs. Such a pair can only be told by comparing its address with those still
    // in the tree.
    root.scnList.CleanUp();
    KxScenery::CollectGarbage();  // their blocks are freed: a pair's scenery must not be read
    root.ApplySceneryAndAirRoutePair(pairs.GetN(), pairs.GetArray());
    KxArray<const KxSceneryAirRoute *> list;
    root.FindAllAirRoute(list);
    // D, C, child 1's SAME and E are skipped; the three pairs of the root are applied as usual.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "SAME"}), Tags(list));
}

TEST_F(AirRouteTreeTest, ClearAllAirRouteEmptiesEverySceneryBelow)
{
    // Clearing starts at child 1 and reaches its own child too, so D goes along with C and SAME,
    // while the routes beside and above stay.
    child1->ClearAllAirRoute();
    KxArray<const KxSceneryAirRoute *> list;
    root.FindAllAirRoute(list);
    EXPECT_EQ((std::vector<std::string>{"E", "A", "B", "SAME"}), Tags(list));
    root.ClearAllAirRoute();
    root.FindAllAirRoute(list);
    EXPECT_EQ(0, list.GetN());
    EXPECT_EQ(nullptr, root.FindAirRouteByTag("E"));
}

TEST(AirRouteTest, HandlesWalkLiveRoutesBothWays)
{
    KxScenery scn;
    for (const char *t : {"R0", "R1", "R2", "R3"}) {
        AddRoute(scn, t);
    }
    // Leaves a hole at slot 2, between live routes, for both walks to step over.
    ASSERT_EQ(KXOK, scn.airRouteList.Delete(KxScenery::AirRouteHandle(2)));
    std::vector<int> backward, forward;
    KxScenery::AirRouteHandle h;
    // A null handle starts either walk: backward from the last route, forward from the first. A
    // walk that runs out leaves the handle null again, which is why the same h can drive the
    // second loop without being reset.
    while (scn.FindPrevAirRoute(h) == KXOK) {
        backward.push_back(h.value);
    }
    EXPECT_TRUE(h.IsNull());
    while (scn.FindNextAirRoute(h) == KXOK) {
        forward.push_back(h.value);
    }
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ((std::vector<int>{3, 1, 0}), backward);
    EXPECT_EQ((std::vector<int>{0, 1, 3}), forward);
    EXPECT_EQ(nullptr, scn.GetAirRoute(KxScenery::AirRouteHandle(2)));
    // A handle past the end gives null, just like that of a deleted route.
    EXPECT_EQ(nullptr, scn.GetAirRoute(KxScenery::AirRouteHandle(99)));
    EXPECT_EQ(nullptr, scn.FindAirRouteByTag("R2"));

    // A reused slot comes back without tag or segments; every route has a key of the run's counter.
    KxSceneryAirRoute *reused = scn.GetAirRoute(scn.CreateAirRoute());
    ASSERT_NE(nullptr, reused);
    EXPECT_STREQ("", reused->routeTag.Txt());
    EXPECT_EQ(0, reused->GetNumSequence());
    // The counter moves on after giving out a key, so the newest route holds the value just below
    // it.
    EXPECT_EQ(KxScenerySearchKeySeed - 1, scn.airRouteList.GetSearchKey(KxScenery::AirRouteHandle(2)));
}

TEST(AirRouteTest, SegmentsStartWithTheirDefaultsAndKeepTheirAddresses)
{
    KxSceneryAirRoute r;
    EXPECT_EQ(0, r.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT));
    // This reference is held while more segments are added, so it already relies on segments
    // staying where they are.
    const KxSceneryAirRoute::RouteSegment &s = r.GetSequence(0);
    EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, s.segmentType);
    EXPECT_EQ(36000.0, s.beginApproachDist);
    EXPECT_EQ(609.6304790733617, s.takeOffClimbAltitude);
    EXPECT_EQ(609.6304790733617, s.extraAltitude);
    EXPECT_EQ(0.0, s.altitude);
    EXPECT_EQ(-1, s.cachedKey);
    EXPECT_STREQ("", s.label.Txt());

    r.AddSequenceILS(0, "ILS27");
    r.AddSequenceILS(0, "ILS09");
    ASSERT_EQ(2, s.ilsList.GetN());
    // The order of adding is kept, not sorted: ILS27 stays before ILS09.
    EXPECT_STREQ("ILS27", s.ilsList[0].Txt());
    EXPECT_STREQ("ILS09", s.ilsList[1].Txt());

    // AddSequence returns the index of the new segment. One exists already, so these four get 1 to
    // 4.
    struct {
        long index;
        KxSceneryAirRoute::ROUTE_SEGMENT_TYPE type;
    } adds[] = {{1, KxSceneryAirRoute::ROUTE_SEGMENT_FIX},
                {2, KxSceneryAirRoute::ROUTE_SEGMENT_VOR},
                {3, KxSceneryAirRoute::ROUTE_SEGMENT_NDB},
                {4, KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER}};
    for (const auto &a : adds) {
        EXPECT_EQ(a.index, r.AddSequence(a.type));
        EXPECT_EQ(a.type, r.GetSequence(a.index).segmentType);
    }
    // Five segments exist here; filling up to 17 makes index 16 the last one.
    while (r.GetNumSequence() < 17) {
        r.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);
    }
    const KxSceneryAirRoute::RouteSegment *sixteen = &r.GetSequence(16);
    const KxSceneryAirRoute::RouteSegment *first = &r.GetSequence(0);
    // Forty more make 57. If growing the list moved the segments, the two pointers taken above
    // would no longer match.
    for (int i = 0; i < 40; ++i) {
        r.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);
    }
    EXPECT_EQ(sixteen, &r.GetSequence(16));
    EXPECT_EQ(first, &r.GetSequence(0));

    // Initialize, then AddSequence: the first segment object again, fully reset.
    r.SetSequenceAltitude(0, 3000.0);
    // Sets values that differ from the defaults, so that each check after Initialize can fail. The
    // ILS names added at the start are still there and serve the same purpose.
    r.segmentList[0].cachedKey = 7;
    r.segmentList[0].cachedObjKeyList.AppendItem(5u);
    r.segmentList[0].cachedObjKeyList.AppendItem(6u);
    r.segmentList[0].cachedPos.Set(1, 2, 3);
    r.routeTag.Set("OLD");
    r.Initialize();
    EXPECT_STREQ("", r.routeTag.Txt());
    EXPECT_EQ(0, r.GetNumSequence());
    EXPECT_EQ(0, r.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_VOR));
    // The segment object is reused and not built anew, so its old contents vanish only if they are
    // reset explicitly. A new field in the segment needs a reset as well, or it would carry over
    // into the next route.
    EXPECT_EQ(first, &r.GetSequence(0));
    EXPECT_EQ(0.0, first->altitude);
    EXPECT_EQ(-1, first->cachedKey);
    EXPECT_EQ(0, first->cachedObjKeyList.GetN());
    EXPECT_EQ(0, first->ilsList.GetN());
    EXPECT_EQ(0.0, (first->cachedPos - KxOrigin()).GetSquareLength());
}

TEST(AirRouteTest, AssignmentCopiesTagSegmentsCachesAndLists)
{
    KxSceneryAirRoute from;
    from.routeTag.Set("NORTH");
    // The numeric fields get different multiples of the index, so a mix-up between them shows:
    // segment 3 holds altitude 30, climb altitude 60, approach distance 90, and 3 in extraAltitude
    // and cachedKey.
    for (int i = 0; i < 20; ++i) {
        const long k = from.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_NDB);
        from.SetSequenceLabel(k, std::to_string(i).c_str());
        from.SetSequenceAltitude(k, i * 10.0);
        from.SetTakeOffClimbAltitude(k, i * 20.0);
        from.SetSequenceBeginApproachDist(k, i * 30.0);
        from.AddSequenceILS(k, "I");
        from.segmentList[k].extraAltitude = i;
        from.segmentList[k].cachedKey = i;
        from.segmentList[k].cachedObjKeyList.AppendItem((unsigned int)i);
    }
    KxSceneryAirRoute to;
    for (int i = 0; i < 30; ++i) {
        to.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);  // more segments than the source: cut to its count
    }
    // The target is longer than the source, 30 segments against 20, so the assignment has to
    // shorten it as well as overwrite it.
    to = from;
    const KxSceneryAirRoute copy(from);
    // One loop checks both the assigned and the copy-constructed route. The cast gives both
    // pointers the same type, which the braced list needs.
    for (const KxSceneryAirRoute *r : {(const KxSceneryAirRoute *)&to, &copy}) {
        EXPECT_STREQ("NORTH", r->routeTag.Txt());
        ASSERT_EQ(20, r->GetNumSequence());
        for (int i = 0; i < 20; ++i) {
            const KxSceneryAirRoute::RouteSegment &s = r->GetSequence(i);
            EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_NDB, s.segmentType);
            EXPECT_STREQ(std::to_string(i).c_str(), s.label.Txt());
            EXPECT_EQ(i * 10.0, s.altitude);
            EXPECT_EQ(i * 20.0, s.takeOffClimbAltitude);
            EXPECT_EQ(i * 30.0, s.beginApproachDist);
            EXPECT_EQ((double)i, s.extraAltitude);
            EXPECT_EQ(i, s.cachedKey);
            // A count of one shows that the list was copied once and not added to; the test stops
            // here otherwise, because element 0 is read next.
            ASSERT_EQ(1, s.cachedObjKeyList.GetN());
            EXPECT_EQ((unsigned int)i, s.cachedObjKeyList[0]);
            ASSERT_EQ(1, s.ilsList.GetN());
        }
    }
    const auto &itself = to;  // self-assignment keeps everything (a second name, so that the compiler does not warn)
    // An assignment that emptied its target before reading the source would leave no segments
    // here.
    to = itself;
    EXPECT_EQ(20, to.GetNumSequence());
}

TEST(AirRouteTest, AirActionInitializeDropsRouteAndCommandLines)
{
    KxSceneryAirAction a;
    // Type, tag and command lines are all set first, so the checks show what Initialize resets and
    // not merely what a new action starts with.
    a.actionType = KxSceneryAirAction::ACTION_FLYAIRROUTE;
    a.airRouteTag.Set("NORTH");
    a.commandLines.AppendItem(KxString("CTLDSPEED 0.0"));
    a.Initialize();
    EXPECT_EQ(KxSceneryAirAction::ACTION_NULL, a.actionType);
    EXPECT_STREQ("", a.airRouteTag.Txt());
    EXPECT_EQ(0, a.commandLines.GetN());
}

}  // namespace
