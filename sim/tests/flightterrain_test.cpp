/*
 * Tests the terrain part of a flight on a small made-up field: conversions between internal, true
 * and magnetic headings, the search for regions by id and by tag, and the surface data that a
 * simulation step stores in each object. SlopedField builds the scenery, and a test hands it to a
 * simulation with SetField before it asks for anything that depends on it. The expected values are
 * worked out from the field's simple formulas and not read back from the scenery.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/tests/scenery_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightterrain.h"
#include "world/wzregionid.h"

namespace {

// Terrain 1000 m square at the origin of the scenery whose height is 10 + slope * x, with a
// runway "RWY" from (100, 100) to (300, 140), a taxiway "TWY" from (600, 600) to (640, 700)
// and the given magnetic variation.
class SlopedField {
public:
    explicit SlopedField(double variation, double slope = 0.0)
    {
        KxSceneryElevationGrid &g = AddFlatGrid(scn, 10, 10, 100.0, 10.0);
        // Ten cells have eleven nodes along each side, hence the loops up to and including 10.
        // With a slope of 0.05 the node at x = 10 gets 10 + 0.05 * 100 * 10 = 60 m.
        for (int z = 0; z <= 10; ++z) {
            for (int x = 0; x <= 10; ++x) {
                g.evg.Node(x, z).elevation = 10.0 + slope * 100.0 * x;
            }
        }
        // The box and the normals follow from the node heights, so they are computed again after
        // the loop has changed them; otherwise they would still describe the flat grid.
        g.evg.RecomputeBoundingBox();
        g.evg.RecomputeNormal();
        AddRegion(scn, WZ_RGNID_RUNWAY, "RWY", 100.0, 100.0, 300.0, 140.0);
        AddRegion(scn, WZ_RGNID_TAXIWAY, "TWY", 600.0, 600.0, 640.0, 700.0);
        scn.magneticVariation = variation;
        scn.RecomputeBoundingBox();
        // The field is given the address of this object's own scenery, so a SlopedField must not
        // be copied or moved. The scenery is declared before the field and is therefore destroyed
        // after it.
        fld.SetField(&scn);
    }

    KxScenery scn;
    WzField fld;
};

class FlightTerrainTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }

    void Place(const SlopedField &f, const KxVec3 &pos)
    {
        KxRecordingOutput quiet;  // the lattice's lines
        sim->SetField(f.fld, pos, KxAtt3());
    }

    SimulationFixture fixture;
    // Declared after the fixture that made it, so the simulation is destroyed first.
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(FlightTerrainTest, HeadingConversionsAreInverseAndAgreeAtEveryVariation)
{
    const double variations[] = {0.0, 0.1, -0.25, 3.5};
    const double headings[] = {-7.0, -1.0, 0.0, 0.5, 3.1, 6.5};
    for (double variation : variations) {
        // A new simulation for each variation, so that no field from the round before is left in
        // it.
        std::unique_ptr<WzSimulation> s = fixture.MakeSimulation();
        SlopedField f(variation);
        {
            KxRecordingOutput quiet;
            s->SetField(f.fld, KxVec3(0, 0, 0), KxAtt3());
        }
        const WzFlightTerrain &terrain = s->GetTerrain();
        ASSERT_DOUBLE_EQ(variation, terrain.GetFieldMagneticVariation());
        for (double a : headings) {
            SCOPED_TRACE("variation " + std::to_string(variation) + ", heading " + std::to_string(a));
            // Magnetic is true plus variation, and internal is true with the sign turned. At
            // variation 0.1 an internal 0.5 is true -0.5 and magnetic -0.4. Nothing is brought
            // back into one turn: a true 6.5 at variation 3.5 has to give 10.0, which is why
            // headings beyond a full circle are in the list.
            EXPECT_NEAR(a + variation, terrain.TrueHeadingToMagneticHeading(a), 1e-12);
            EXPECT_NEAR(-a, terrain.InternalHeadingToTrueHeading(a), 1e-12);
            EXPECT_NEAR(a, terrain.MagneticHeadingToTrueHeading(terrain.TrueHeadingToMagneticHeading(a)), 1e-12);
            EXPECT_NEAR(a, terrain.TrueHeadingToInternalHeading(terrain.InternalHeadingToTrueHeading(a)), 1e-12);
            EXPECT_NEAR(a, terrain.MagneticHeadingToInternalHeading(terrain.InternalHeadingToMagnetic(a)), 1e-12);
            EXPECT_NEAR(a, terrain.InternalHeadingToMagnetic(terrain.MagneticHeadingToInternalHeading(a)), 1e-12);
            // The direct conversions between internal and magnetic go through the true heading.
            EXPECT_NEAR(terrain.TrueHeadingToMagneticHeading(terrain.InternalHeadingToTrueHeading(a)), terrain.InternalHeadingToMagnetic(a), 1e-12);
            EXPECT_NEAR(terrain.TrueHeadingToInternalHeading(terrain.MagneticHeadingToTrueHeading(a)), terrain.MagneticHeadingToInternalHeading(a), 1e-12);
        }
    }
}

TEST_F(FlightTerrainTest, RegionsAreFoundByIdAndByTagAndNoneForAnUnknownOne)
{
    // Away from the origin, so that a result left in the scenery's own coordinates is noticed. The
    // runway's centre (200, 120) has to come out at x = 2200, z = -880.
    const KxVec3 at(2000.0, 0.0, -1000.0);
    struct Case {
        const char *what;
        int id;
        const char *tag;  // by tag when not null
        KXRESULT expect;
        double centreX, centreZ;  // in the scenery's plane
    };
    const Case cases[] = {
        {"runway by id", WZ_RGNID_RUNWAY, nullptr, KXOK, 200.0, 120.0},
        {"taxiway by id", WZ_RGNID_TAXIWAY, nullptr, KXOK, 620.0, 650.0},
        {"runway by tag", 0, "RWY", KXOK, 200.0, 120.0},
        {"taxiway by tag", 0, "TWY", KXOK, 620.0, 650.0},
        {"unknown id", WZ_RGNID_AIRPORT_AREA, nullptr, KXERR, 0.0, 0.0},
        {"unknown tag", 0, "APRON", KXERR, 0.0, 0.0},
        {"empty tag", 0, "", KXERR, 0.0, 0.0},
    };

    // Before a field is placed nothing is found, whatever is asked.
    for (const Case &c : cases) {
        // The centre starts with values that no search would give, so that a failed call which
        // writes to it shows.
        KxVec3 corner[4], centre(1, 2, 3);
        // The choice depends on the pointer, not on the text, so the row with the empty tag does
        // go through the search by tag.
        const KXRESULT rect = c.tag != nullptr ? sim->GetTerrain().GetRegionRectByTag(corner, c.tag) : sim->GetTerrain().GetRegionRectById(corner, c.id);
        EXPECT_EQ(KXERR, rect) << c.what << " before a field";
        EXPECT_EQ(KXERR, c.tag != nullptr ? sim->GetTerrain().GetRegionCenterByTag(centre, c.tag) : sim->GetTerrain().GetRegionCenterById(centre, c.id))
            << c.what << " before a field";
        EXPECT_EQ(2.0, centre.y) << "the centre is left alone";
    }

    SlopedField f(0.0);
    Place(f, at);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxVec3 corner[4], centre(1, 2, 3);
        const KXRESULT rect = c.tag != nullptr ? sim->GetTerrain().GetRegionRectByTag(corner, c.tag) : sim->GetTerrain().GetRegionRectById(corner, c.id);
        const KXRESULT mid = c.tag != nullptr ? sim->GetTerrain().GetRegionCenterByTag(centre, c.tag) : sim->GetTerrain().GetRegionCenterById(centre, c.id);
        ASSERT_EQ(c.expect, rect);
        ASSERT_EQ(c.expect, mid);
        if (c.expect != KXOK) {
            EXPECT_EQ(2.0, centre.y) << "the centre is left alone";
            // After a failed search the corners hold nothing to compare.
            continue;
        }
        EXPECT_NEAR(at.x + c.centreX, centre.x, 1e-6);
        EXPECT_NEAR(at.z + c.centreZ, centre.z, 1e-6);
        const KxVec3 mean = WzFlightTerrain::MeanOfCorners(corner);
        // Ties the two searches together: the centre must be the mean of the corners, in whatever
        // order these come.
        EXPECT_NEAR(centre.x, mean.x, 1e-9);
        EXPECT_NEAR(centre.z, mean.z, 1e-9);
    }
}

TEST_F(FlightTerrainTest, AfterAStepTheCachesHoldTheSurfaceUnderEachObject)
{
    const double slope = 0.05;  // 10 m at x = 0 up to 60 m at x = 1000
    SlopedField f(0.0, slope);
    Place(f, KxVec3(0, 0, 0));
    const auto terrainAt = [slope](double x) { return 10.0 + slope * x; };

    std::vector<WzAirplane *> jets;
    // The jets stand at different x and so over different heights, from 12.5 m to 52.5 m.
    for (double x : {50.0, 250.0, 450.0, 850.0}) {
        WzAirplane *a = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(x, 500.0, 120.0));
        ASSERT_NE(nullptr, a);
        a->Prop().SetVelocity(KxVec3(0.0, 0.0, 150.0));
        a->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
        jets.push_back(a);
    }
    struct Tank {
        double x, z;
        const char *region;  // the tag of the region under it; null for none
    };
    // The first two tanks stand at the centres of the runway and the taxiway, the others on open
    // ground.
    const Tank at[] = {{200.0, 120.0, "RWY"}, {620.0, 650.0, "TWY"}, {450.0, 400.0, nullptr}, {950.0, 950.0, nullptr}};
    std::vector<WzGround *> tanks;
    for (const Tank &t : at) {
        WzGround *g = fixture.AddGround(*sim, "TEST_TANK", KxVec3(t.x, terrainAt(t.x), t.z));
        ASSERT_NE(nullptr, g);
        tanks.push_back(g);
    }
    // Stale caches, so that only the step's jobs can have filled them.
    for (WzAirplane *a : jets) {
        // Values this terrain cannot have: its heights run from 10 m to 60 m, and its normal
        // points mostly upwards.
        a->terrainElevation = -1.0;
        a->rectRegionCached = KXFALSE;
    }
    for (WzGround *g : tanks) {
        g->terrainElevation = -1.0;
        g->terrainNormal = KxVec3(1, 0, 0);
        g->rectRegionCached = KXFALSE;
    }

    double dt = 0.05;
    KxRecordingOutput quiet;  // the workers' readiness lines
    sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                         WZUSERCONTROL_NONE, WzSimulation::stepReserved);

    // The surface y = 10 + slope * x has the normal (-slope, 1, 0), divided by its length. For
    // 0.05 that is about (-0.0499, 0.9988, 0).
    const double len = std::sqrt(1.0 + slope * slope);
    for (size_t i = 0; i < jets.size(); ++i) {
        const WzAirplane &a = *jets[i];
        SCOPED_TRACE("jet " + std::to_string(i));
        ASSERT_EQ(KXTRUE, a.IsAlive());
        // The jets fly along z, across which the terrain is level.
        EXPECT_NEAR(terrainAt(a.GetPosition().x), a.GetFieldElevation(), 0.1);
        // The jets move during the step, so the stored height is compared loosely with that at the
        // new position: 0.1 m of height is 2 m along x on this slope.
        EXPECT_NEAR(sim->GetTerrain().GetFieldElevation(a.GetPosition().x, a.GetPosition().z), a.GetFieldElevation(), 0.1);
        EXPECT_NEAR(-slope / len, a.GetTerrainNormal().x, 1e-6);
        EXPECT_NEAR(1.0 / len, a.GetTerrainNormal().y, 1e-6);
        for (int t = 0; t < WzAirplaneProperty::GetNumTire(); ++t) {
            const KxVec3 &tire = a.Prop().GetElevationAtTire(t);
            // Each tyre's height is checked at the tyre's own x, as the ground under it differs
            // from that under the airplane's centre.
            EXPECT_NEAR(terrainAt(tire.x), tire.y, 1e-6) << "tyre " << t;
        }
        EXPECT_EQ(KXTRUE, a.rectRegionCached);
    }
    for (size_t i = 0; i < tanks.size(); ++i) {
        const WzGround &g = *tanks[i];
        SCOPED_TRACE("tank " + std::to_string(i));
        // The tanks stand still, so the place they were put at serves as the reference and the
        // tolerance can be small.
        EXPECT_NEAR(terrainAt(at[i].x), g.GetFieldElevation(), 1e-6);
        EXPECT_NEAR(terrainAt(at[i].x), g.GetTerrainPoint().y, 1e-6);
        EXPECT_NEAR(at[i].x, g.GetTerrainPoint().x, 1e-6);
        EXPECT_NEAR(-slope / len, g.GetTerrainNormal().x, 1e-6);
        // Set for the tanks on open ground as well: an empty list is a finished answer and differs
        // from a search not yet made.
        EXPECT_EQ(KXTRUE, g.rectRegionCached);
        if (at[i].region == nullptr) {
            EXPECT_EQ(0, (int)g.rectRegion.GetN());
        } else {
            // An ASSERT, because the first entry is read next.
            ASSERT_EQ(1, (int)g.rectRegion.GetN());
            EXPECT_STREQ(at[i].region, g.rectRegion[0]->GetTag());
        }
    }
}

}  // namespace
