#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"

namespace {

bool Finite(const KxVec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int ActiveExplosions(const WzExplosionHolder &holder)
{
    int n = 0;
    for (const WzExplosion *e = holder.FindNextActiveExplosion(nullptr); e != nullptr; e = holder.FindNextActiveExplosion(e)) {
        ++n;
    }
    return n;
}

// The regions of the fixture field that hold a point: the airport area and the runway.
int RegionsAt(const KxVec3 &p)
{
    const int airport = (std::fabs(p.x) < 500.0 && std::fabs(p.z) < 1500.0) ? 1 : 0;
    const int runway = (std::fabs(p.x) < 30.0 && std::fabs(p.z) < 1000.0) ? 1 : 0;
    return airport + runway;
}

// A busy flight over the placed field: 62 jets flying level on a grid at 500 m, two more
// overlapping each other at 300 m, and 200 tanks standing in rows on the airport, stepped a
// few frames with the terrain, region and contact jobs on the simulation's workers.
class BusyFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        KxScenery *scn = fixture.FieldScenery();
        ASSERT_NE(nullptr, scn);
        field.SetField(scn);
        {
            KxRecordingOutput quiet;
            sim->SetField(field, KxVec3(0, 0, 0), KxAtt3());
        }
        sim->GetConfig().midAirCollision = KXTRUE;
        sim->GetConfig().accurateTime = KXTRUE;
        for (int i = 0; i < 62; ++i) {
            AddJet(KxVec3(300.0 * (i % 8) - 1050.0, 500.0, 300.0 * (i / 8) - 1050.0));
        }
        pair[0] = AddJet(KxVec3(-150.0, 300.0, 0.0));
        pair[1] = AddJet(KxVec3(-146.0, 300.0, 0.0));
        for (int i = 0; i < 200; ++i) {
            WzGround *g = fixture.AddGround(*sim, "TEST_TANK", KxVec3(40.0 * (i % 20) - 380.0, 0.0, 150.0 * (i / 20) - 700.0));
            ASSERT_NE(nullptr, g);
            tanks.push_back(g);
        }
        ASSERT_EQ(64u, jets.size());
    }

    WzAirplane *AddJet(const KxVec3 &pos)
    {
        WzAirplane *a = fixture.AddAirplane(*sim, "TEST_JET", pos);
        if (a != nullptr) {
            a->Prop().SetVelocity(KxVec3(0.0, 0.0, 150.0));
            a->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
            jets.push_back(a);
            start.push_back(pos);
        }
        return a;
    }

    SimulationFixture fixture;
    WzField field;
    std::unique_ptr<WzSimulation> sim;
    std::vector<WzAirplane *> jets;
    std::vector<KxVec3> start;
    std::vector<WzGround *> tanks;
    WzAirplane *pair[2] = {nullptr, nullptr};
};

TEST_F(BusyFlight, StepsMoveEveryJetAndFillEveryObjectsCaches)
{
    // Stale caches, so that only this step's jobs can have filled them.
    for (WzAirplane *a : jets) {
        a->terrainElevation = -1.0;
        a->rectRegionCached = KXFALSE;
    }
    for (WzGround *g : tanks) {
        g->terrainElevation = -1.0;
        g->rectRegionCached = KXFALSE;
    }

    double dt = 0.1;
    sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, WZUSERCONTROL_FULL,
                         WzSimulation::stepReserved);

    // The contact job found the overlapping pair, and the processing after it blew them up.
    EXPECT_GT(pair[0]->airCollision.GetN() + pair[1]->airCollision.GetN(), 0);
    EXPECT_GT(ActiveExplosions(sim->GetExplosionHolder()), 0);
    for (size_t i = 0; i < 62; ++i) {
        EXPECT_EQ(0, jets[i]->airCollision.GetN()) << "jet " << i << " is 300 m from any other";
        EXPECT_EQ(0, jets[i]->groundCollision.GetN()) << "jet " << i;
    }

    for (int frame = 1; frame < 4; ++frame) {
        dt = 0.1;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    EXPECT_NEAR(0.4, sim->CurrentTime(), 1e-9);

    for (size_t i = 0; i < 62; ++i) {
        const WzAirplane &a = *jets[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(Finite(a.GetPosition()));
        EXPECT_EQ(KXTRUE, a.IsAlive());
        // 0.4 s at about 150 m/s along +z; the jets' own flight model may slow or sink them a little.
        EXPECT_NEAR(start[i].z + 60.0, a.GetPosition().z, 10.0);
        EXPECT_NEAR(start[i].x, a.GetPosition().x, 5.0);
        EXPECT_EQ(0.0, a.GetFieldElevation());
        EXPECT_EQ(KXTRUE, a.rectRegionCached);
        EXPECT_EQ(RegionsAt(a.GetPosition()), (int)a.rectRegion.GetN()) << a.GetPosition().x << " " << a.GetPosition().z;
    }
    for (size_t i = 0; i < tanks.size(); ++i) {
        const WzGround &g = *tanks[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(Finite(g.GetPosition()));
        EXPECT_EQ(KXTRUE, g.IsAlive());
        EXPECT_EQ(0.0, g.GetFieldElevation());
        EXPECT_EQ(KXTRUE, g.rectRegionCached);
        EXPECT_EQ(RegionsAt(g.GetPosition()), (int)g.rectRegion.GetN());
    }
}

}  // namespace
