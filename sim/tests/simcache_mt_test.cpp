/*
 * Checks that three jobs which fill caches and find contacts give the same results when run at the
 * same time as when run in turn. One scene is built, the jobs run one after another and a snapshot
 * is taken; then cached values are spoiled, the jobs run together on the thread pool and a second
 * snapshot is compared entry by entry. Objects must not be moved, added or removed between the
 * two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightterrain.h"

namespace {

struct Snapshot {
    double elevation;
    int nRegion;
    long nAirContact, nGroundContact;
};

// Airplanes come first and ground objects after them, each in the simulation's own order, so an
// index means the same object in both snapshots. Contacts are read from airplanes only; ground
// objects get zeros.
std::vector<Snapshot> Take(const WzSimulation &sim)
{
    std::vector<Snapshot> all;
    for (const WzAirplane *a = sim.FindNextAirplane((const WzAirplane *)nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        all.push_back({a->GetFieldElevation(), (int)a->rectRegion.GetN(), a->airCollision.GetN(), a->groundCollision.GetN()});
    }
    for (const WzGround *g = sim.FindNextGround((const WzGround *)nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        all.push_back({g->GetFieldElevation(), (int)g->rectRegion.GetN(), 0, 0});
    }
    return all;
}

// The terrain cache, the region cache and the contact search run at once on the
// simulation's workers over one placed field and give what they give one after the other.
TEST(SimCacheParallel, TheThreeJobsRunTogetherAsTheyRunAlone)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    KxScenery *scn = fixture.FieldScenery();
    ASSERT_NE(nullptr, scn);
    WzField fld;
    fld.SetField(scn);
    {
        KxRecordingOutput quiet;
        sim->SetField(fld, KxVec3(0, 0, 0), KxAtt3());
    }
    sim->GetConfig().midAirCollision = KXTRUE;
    // Pairs of airplanes 4 m apart on and beside the runway, low over rows of tanks.
    for (int i = 0; i < 16; ++i) {
        const KxVec3 at(-40.0 + 20.0 * (i % 4), 1.0, -600.0 + 80.0 * (i / 2));
        ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", at + KxVec3((i & 1) * 4.0, 0.0, 0.0)));
    }
    for (int i = 0; i < 40; ++i) {
        ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(-60.0 + 30.0 * (i % 5), 0.0, -600.0 + 40.0 * (i / 5))));
    }

    sim->GetTerrain().SimCacheFieldElevation();
    sim->GetTerrain().SimCacheRectRegion();
    sim->GetCollision().SimComputeAirToObjCollision();
    const std::vector<Snapshot> alone = Take(*sim);

    // Spoils the elevations and region flags, so the comparison cannot pass merely on values left
    // by the first run.
    for (WzAirplane *a = sim->FindNextAirplane((const WzAirplane *)nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        a->rectRegionCached = KXFALSE;
        a->terrainElevation = -1.0;
    }
    for (WzGround *g = sim->FindNextGround((const WzGround *)nullptr); g != nullptr; g = sim->FindNextGround(g)) {
        g->rectRegionCached = KXFALSE;
        g->terrainElevation = -1.0;
    }
    WzSimulation *s = sim.get();
    const std::function<void()> jobs[3] = {[s] { s->GetTerrain().SimCacheFieldElevation(); }, [s] { s->GetTerrain().SimCacheRectRegion(); },
                                           [s] { s->GetCollision().SimComputeAirToObjCollision(); }};
    // Repeating gives the threads more chances to overlap in different ways. The snapshot follows
    // directly, so Run must not return before its jobs have ended.
    for (int round = 0; round < 3; ++round) {
        sim->GetThreadPool().Run(3, jobs);
    }
    const std::vector<Snapshot> together = Take(*sim);

    ASSERT_EQ(alone.size(), together.size());
    long contacts = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].elevation, together[i].elevation) << i;
        EXPECT_EQ(alone[i].nRegion, together[i].nRegion) << i;
        EXPECT_EQ(alone[i].nAirContact, together[i].nAirContact) << i;
        EXPECT_EQ(alone[i].nGroundContact, together[i].nGroundContact) << i;
        contacts += alone[i].nAirContact + alone[i].nGroundContact;
    }
    EXPECT_GT(contacts, 0) << "the fixture has contacts to find";
    // Index 1 is at x = -40 + 20 + 4 = -16 and index 0 at x = -40, both at z = -600, so these two
    // counts depend on the placement loop above.
    EXPECT_EQ(2, alone[1].nRegion) << "on the runway in the airport area";
    EXPECT_EQ(1, alone[0].nRegion) << "beside the runway";
}

}  // namespace
