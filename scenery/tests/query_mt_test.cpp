/*
 * Builds one terrain field, puts a fixed set of queries to it on the main thread, then repeats
 * that set from four threads at once and compares the answers. The field is complete, point set
 * cache included, before the first query, and the threads reach it through a const reference.
 * Their results are read only after the joins.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

// What one thread saw at a fixed list of points.
struct Answers {
    std::vector<double> elevation;
    std::vector<const KxSceneryItem *> hit;
    std::vector<int> area;
    std::vector<long> regions;
};

Answers Ask(const KxScenery &field)
{
    Answers a;
    for (int i = 0; i < 400; ++i) {
        // The half metre keeps the points off the fixture's region and point set edges, which lie
        // at whole metres.
        const KxVec3 p((i * 37) % 1000 + 0.5, 0.0, (i * 53) % 1000 + 0.5);
        const KxSceneryItem *hit = nullptr;
        double elv = 0.0;
        KxVec3 nom;
        field.GetElevationAndNormal(hit, elv, nom, p);
        a.elevation.push_back(elv);
        a.hit.push_back(hit);
        a.area.push_back(field.GetAreaTypeFromPoint(p));
        KxArray<const KxSceneryRectRegion *, 16> rgn;
        a.regions.push_back(field.GetRectRegionFromPoint(rgn, p));
        KxArray<const KxSceneryPointSet *> pst;
        field.SearchPointSetByTag(pst, "LAKE");
        // Packs two counts into one number: regions at the point plus 1000 per LAKE point set. The
        // first point, (0.5, 0.5), lies in one region and gives 1001.
        a.regions.back() += 1000 * pst.GetN();
    }
    return a;
}

// Four threads query one field at once; each must see what a single thread sees.
TEST(KxSceneryThreads, FourThreadsQueryOneField)
{
    KxScenery field;
    MakeTerrainField(field, 100, 25);
    const Answers expected = Ask(field);
    std::vector<Answers> got(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The vector already has its four slots and each thread writes just its own; t is captured
        // by value because the loop changes it.
        threads.emplace_back([&field, &got, t] { got[t] = Ask(field); });
    }
    for (std::thread &th : threads) {
        th.join();
    }
    for (const Answers &a : got) {
        EXPECT_EQ(expected.elevation, a.elevation);
        EXPECT_EQ(expected.hit, a.hit);
        EXPECT_EQ(expected.area, a.area);
        EXPECT_EQ(expected.regions, a.regions);
    }
    // The fixture's lake and island are seen.
    EXPECT_EQ(KXSCNAREA_WATER, field.GetAreaTypeFromPoint(KxVec3(200, 0, 200)));
    EXPECT_EQ(KXSCNAREA_LAND, field.GetAreaTypeFromPoint(KxVec3(450, 0, 450)));
}

}  // namespace
