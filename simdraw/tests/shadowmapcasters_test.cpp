#include "simdraw/wzshadowmapcasters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Area = KxGLDrawnArea;  // x0, y0, x1, y1

bool SameArea(const KxGLDrawnArea &a, const KxGLDrawnArea &b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool Holds(const KxGLDrawnArea &outer, const KxGLDrawnArea &inner)
{
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

void ExpectAreas(const std::vector<KxGLDrawnArea> &expected, const std::vector<KxGLDrawnArea> &actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(SameArea(expected[i], actual[i])) << i << ": " << actual[i].x0 << "," << actual[i].y0 << "-" << actual[i].x1 << "," << actual[i].y1;
    }
}

// Three casters kept, then a frame's list in another order with one change: the stale parts
// are the old and new parts of what changed (joined where they overlap), nothing of the
// others; the same list again has none.
TEST(ShadowMapCastersTest, TheStalePartsHoldWhatChangedAlone)
{
    const int casterObjects[4] = {};  // the casters, told apart by their addresses
    const int &a = casterObjects[0], &b = casterObjects[1], &c = casterObjects[2], &d = casterObjects[3];
    const KxGLDrawnArea areaA = Area{0, 0, 10, 10}, areaB = Area{100, 100, 110, 120}, areaC = Area{200, 0, 220, 10};
    struct Change {
        const char *name;
        const void *who;
        int kind;
        uint64_t key;
        KxGLDrawnArea area;
        bool drop;  // the caster left out of the frame
        std::vector<KxGLDrawnArea> stale;
    };
    const Change cases[] = {
        {"nothing changed", &b, 1, 2, areaB, false, {}},
        {"a key changed", &b, 1, 9, areaB, false, {areaB}},
        {"a kind changed", &b, 2, 2, areaB, false, {areaB}},
        {"a caster moved a little", &b, 1, 2, Area{105, 90, 115, 110}, false, {Area{100, 90, 115, 120}}},
        {"a caster moved away", &b, 1, 2, Area{300, 300, 310, 320}, false, {Area{300, 300, 310, 320}, areaB}},
        {"a caster went", &b, 1, 2, areaB, true, {areaB}},
        {"a caster came", &d, 1, 4, Area{50, 50, 60, 60}, false, {Area{50, 50, 60, 60}}},
    };
    for (const Change &change : cases) {
        SCOPED_TRACE(change.name);
        WzShadowMapCasters casters;
        casters.Begin(1);
        casters.Add(&a, 1, 1, areaA);
        casters.Add(&b, 1, 2, areaB);
        casters.Add(&c, 2, 3, areaC);
        casters.Keep();

        const auto listFrame = [&]() {
            casters.Begin(1);
            casters.Add(&c, 2, 3, areaC);
            if (change.who != &b) {
                casters.Add(&b, 1, 2, areaB);
            }
            if (!change.drop) {
                casters.Add(change.who, change.kind, change.key, change.area);
            }
            casters.Add(&a, 1, 1, areaA);
        };
        listFrame();
        std::vector<KxGLDrawnArea> stale = casters.StaleAreas();
        std::sort(stale.begin(), stale.end(), [](const KxGLDrawnArea &p, const KxGLDrawnArea &q) { return p.x0 > q.x0; });
        ExpectAreas(change.stale, stale);
        EXPECT_EQ(&c, casters.GetCasters().front().who) << "the frame's casters in the order added";
        casters.Keep();
        listFrame();
        EXPECT_TRUE(casters.StaleAreas().empty()) << "the same casters as kept";
    }
}

// Every caster of a first frame is stale; many changes far apart give at most
// maxStaleAreas rectangles, which share no pixel and hold every changed part.
TEST(ShadowMapCastersTest, ManyChangesGiveAFewRectanglesHoldingThemAll)
{
    const int n = 20;
    int casterObjects[n] = {};
    WzShadowMapCasters casters;
    casters.Begin(1);
    for (int i = 0; i < n; ++i) {
        casters.Add(&casterObjects[i], 1, 1, Area{100 * i, 0, 100 * i + 10, 10});
    }
    const std::vector<KxGLDrawnArea> &stale = casters.StaleAreas();
    EXPECT_EQ((size_t)WzShadowMapCasters::maxStaleAreas, stale.size());
    for (int i = 0; i < n; ++i) {
        const KxGLDrawnArea part = Area{100 * i, 0, 100 * i + 10, 10};
        EXPECT_TRUE(std::any_of(stale.begin(), stale.end(), [&](const KxGLDrawnArea &s) { return Holds(s, part); })) << i;
    }
    for (size_t i = 0; i < stale.size(); ++i) {
        for (size_t j = i + 1; j < stale.size(); ++j) {
            EXPECT_FALSE(WzShadowMapCasters::Overlap(stale[i], stale[j])) << i << " " << j;
        }
    }
}

// A kept caster is found by its address with its kind, key and part as kept, whatever the
// order it was added in; none before anything is kept, none of an address not kept, and the
// frame listed since leaves the kept ones as they were until it is kept itself.
TEST(ShadowMapCastersTest, KeptCastersAreFoundByTheirAddress)
{
    const int casterObjects[4] = {};
    const int &a = casterObjects[0], &b = casterObjects[1], &c = casterObjects[2], &absent = casterObjects[3];
    WzShadowMapCasters casters;
    EXPECT_EQ(nullptr, casters.FindKept(&a)) << "nothing kept yet";
    casters.Begin(1);
    casters.Add(&c, 2, 30, Area{200, 0, 220, 10});
    casters.Add(&a, 1, 10, Area{0, 0, 10, 10});
    casters.Add(&b, 1, 20, Area{100, 100, 110, 120});
    casters.Keep();
    casters.Begin(1);
    casters.Add(&a, 1, 11, Area{5, 5, 15, 15});
    const struct {
        const void *who;
        int kind;
        uint64_t key;
        KxGLDrawnArea area;
    } kept[] = {{&a, 1, 10, Area{0, 0, 10, 10}}, {&b, 1, 20, Area{100, 100, 110, 120}}, {&c, 2, 30, Area{200, 0, 220, 10}}};
    for (const auto &k : kept) {
        const WzShadowMapCasters::Caster *found = casters.FindKept(k.who);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(k.who, found->who);
        EXPECT_EQ(k.kind, found->kind);
        EXPECT_EQ(k.key, found->key);
        EXPECT_TRUE(SameArea(k.area, found->area));
    }
    EXPECT_EQ(nullptr, casters.FindKept(&absent));
    casters.Keep();
    ASSERT_NE(nullptr, casters.FindKept(&a));
    EXPECT_EQ(11u, casters.FindKept(&a)->key) << "the frame kept";
    EXPECT_EQ(nullptr, casters.FindKept(&b)) << "gone with the frame kept";
}

// Frames whose count of casters rises by one (a dogfight's shadows) sort and keep them in
// storage that lasts as long as this frame's list has the same room: Keep swaps the sorted
// list with the kept one, so the kept casters lie in one of two blocks, each of which comes
// back two frames later unless the frame's list grew in between.
TEST(ShadowMapCastersTest, TheKeptListsLastWhileTheFrameListHasTheSameRoom)
{
    const int nMost = 40;
    const int casterObjects[nMost] = {};
    WzShadowMapCasters casters;
    std::vector<const WzShadowMapCasters::Caster *> keptStorage;
    std::vector<size_t> room;
    for (int n = 1; n <= nMost; ++n) {
        casters.Begin(1);
        for (int k = n - 1; k >= 0; --k) {
            casters.Add(&casterObjects[k], 1, (uint64_t)k, Area{k, 0, k + 1, 1});
        }
        ASSERT_EQ(1u, casters.StaleAreas().size()) << n << " casters: the one added";
        casters.Keep();
        keptStorage.push_back(casters.FindKept(&casterObjects[0]));  // the first of the kept, by address
        room.push_back(casters.GetCasters().capacity());
        ASSERT_NE(nullptr, keptStorage.back());
    }
    int compared = 0;
    for (size_t f = 2; f < keptStorage.size(); ++f) {
        if (room[f - 2] == room[f]) {
            EXPECT_EQ(keptStorage[f - 2], keptStorage[f]) << f + 1 << " casters";
            ++compared;
        }
    }
    EXPECT_LT(nMost / 2, compared) << "the frame list's room grows by doubling";
}

// The stale parts of every frame lie in the storage of the first, room for the most there
// can be, however many casters changed: each row's frame moves that many casters, apart
// from one another, after a frame that kept them all in place.
TEST(ShadowMapCastersTest, TheStalePartsOfEveryFrameLieInTheSameStorage)
{
    const int nCaster = 12;
    const int casterObjects[nCaster] = {};
    const auto frame = [&](WzShadowMapCasters &casters, int nMoved) {
        casters.Begin(1);
        for (int k = 0; k < nCaster; ++k) {
            const int x = 100 * k + (k < nMoved ? 50 : 0);
            casters.Add(&casterObjects[k], 1, (uint64_t)k, Area{x, 0, x + 10, 10});
        }
        const std::vector<KxGLDrawnArea> &stale = casters.StaleAreas();
        casters.Keep();
        return std::make_pair(stale.data(), stale.size());
    };
    const struct {
        int moved;
        size_t areas;
    } rows[] = {{0, 0}, {1, 2}, {3, 6}, {4, 8}, {12, (size_t)WzShadowMapCasters::maxStaleAreas}};
    WzShadowMapCasters casters;
    casters.Begin(1);
    const KxGLDrawnArea *const storage = casters.StaleAreas().data();  // of a first frame without casters
    casters.Keep();
    for (const auto &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.moved << " casters moved");
        frame(casters, 0);
        const auto stale = frame(casters, r.moved);
        EXPECT_EQ(r.areas, stale.second);
        EXPECT_EQ(storage, stale.first);
    }
}

TEST(ShadowMapCastersTest, RectanglesOverlapWhenTheyShareAPixel)
{
    const struct {
        KxGLDrawnArea a, b;
        bool overlap;
    } cases[] = {
        {Area{0, 0, 10, 10}, Area{9, 9, 20, 20}, true},   {Area{0, 0, 10, 10}, Area{10, 0, 20, 10}, false},  // side by side
        {Area{0, 0, 10, 10}, Area{0, 10, 10, 20}, false}, {Area{0, 0, 10, 10}, Area{2, 2, 3, 3}, true},      // within
        {Area{0, 0, 10, 10}, KxGLDrawnArea(), false},                                                        // empty
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.overlap, WzShadowMapCasters::Overlap(c.a, c.b));
        EXPECT_EQ(c.overlap, WzShadowMapCasters::Overlap(c.b, c.a));
    }
}

}  // namespace

// A kept caster is taken over by its pose only when the kept casters were listed for the
// same map and it comes with the same kind and a known pose.
TEST(ShadowMapCastersTest, AKeptCasterOfTheSamePoseForTheSameMapIsFound)
{
    const int casterObjects[2] = {};
    const int &a = casterObjects[0], &absent = casterObjects[1];
    const uint64_t map = 7, pose = 70;
    WzShadowMapCasters casters;
    casters.Begin(map);
    EXPECT_EQ(nullptr, casters.FindSamePose(&a, 2, pose)) << "nothing kept yet";
    casters.Add(&a, 2, 11, Area{0, 0, 10, 10}, pose);
    casters.Keep();
    const struct {
        const char *name;
        uint64_t map;
        const void *who;
        int kind;
        uint64_t pose;
        bool found;
    } cases[] = {
        {"the same", map, &a, 2, pose, true},    {"another map", map + 1, &a, 2, pose, false}, {"another pose", map, &a, 2, pose + 1, false},
        {"no pose known", map, &a, 2, 0, false}, {"another kind", map, &a, 1, pose, false},    {"not kept", map, &absent, 2, pose, false},
    };
    for (const auto &c : cases) {
        casters.Begin(c.map);
        const WzShadowMapCasters::Caster *found = casters.FindSamePose(c.who, c.kind, c.pose);
        EXPECT_EQ(c.found, found != nullptr) << c.name;
        if (found != nullptr) {
            EXPECT_EQ(11u, found->key) << c.name;
            EXPECT_TRUE(SameArea(Area{0, 0, 10, 10}, found->area)) << c.name;
        }
    }
}
