/*
 * Runs the simulation's terrain and lattice code on small sceneries and checks what it leaves in
 * airplanes and ground objects. A test usually places a field and adds objects, then calls one
 * caching step directly, so the result comes from that step and not from a whole simulation step.
 * SimCacheFieldElevation stores the surface under an object, SimCacheRectRegion the regions it
 * lies in, and UpdateGroundCarrierLoading decides which carrier holds it. Loading has to come
 * before the elevation is cached, because an object that is not loaded gets the terrain even over
 * a deck. The last tests size the lattice and lay it over a placed field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "base/kxtolerance.h"
#include "scenery/tests/scenery_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// Level terrain at height h from (-2000, -2000) to (2000, 2000), placed at the origin.
class LevelField {
public:
    explicit LevelField(double h)
    {
        // The grid is 40 cells of 100 m on each side, 4000 m in all, and is positioned by its
        // corner, so the corner goes to -2000 in x and z to centre it on the origin.
        KxSceneryElevationGrid &g = AddFlatGrid(scn, 40, 40, 100.0, h);
        g.pos.Set(-2000.0, 0.0, -2000.0);
        // The base elevation is separate from the height h. It does not raise the surface that
        // objects stand on; the tests see it again only in an airplane's true altitude.
        scn.baseElevation = 12.0;
        scn.RecomputeBoundingBox();
        fld.SetField(&scn);
    }
    // fld is given a pointer to scn, so scn is declared first: it is built before fld and
    // destroyed after it.
    KxScenery scn;
    WzField fld;
};

// Each test starts with a fresh simulation. sim is declared after fixture and is therefore
// destroyed first. Tests that run through a table replace sim for every row, so that objects of
// one row cannot influence the next.
class SimCacheTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }

    void PlaceField(const WzField &fld)
    {
        KxRecordingOutput quiet;  // the lattice's lines
        // With the field at the origin and not turned, its own coordinates are also world
        // coordinates, and the tests can write expected positions without converting them.
        sim->SetField(fld, KxVec3(0, 0, 0), KxAtt3());
    }
    // The fixture's carrier at (0, y, 0) heading along +z: flight deck 18 m above the ship
    // from x -15 to 15 and z -120 to 120, a lift at 12 m from x 15 to 25 and z -20 to 0.
    WzGround *AddCarrier(double y)
    {
        WzGround *ship = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(0.0, y, 0.0));
        // The ASSERT macros work only in functions that return void, so the helper records the
        // failure and returns the pointer, and callers assert on it again. The condition in the
        // next line keeps a null ship from being dereferenced before that.
        EXPECT_NE(nullptr, ship);
        EXPECT_NE(nullptr, ship != nullptr ? ship->Prop().GetAircraftCarrierProperty() : nullptr);
        return ship;
    }
    // Dereferences the carrier property without a check, so it may be used only on a ship from
    // AddCarrier that has been asserted not null.
    static WzAircraftCarrierProperty &Deck(WzGround *ship) { return *ship->Prop().GetAircraftCarrierProperty(); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

// One airplane has to get two different surfaces at once. Its centre at x 15.2 is only 0.2 m
// inside the lift's edge at x 15, while the left gear, 1.6 m further left at x 13.6, is over the
// flight deck. A single height taken at the centre and used for all tyres would give 12 where the
// left gear needs 18.
TEST_F(SimCacheTest, AnAirplaneOnADeckTakesTheDeckUnderItAndUnderEachTyre)
{
    LevelField field(5.0);
    PlaceField(field.fld);
    WzGround *ship = AddCarrier(0.0);
    ASSERT_NE(nullptr, ship);
    // The centre and the right gear over the lift, the left gear over the flight deck.
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(15.2, 20.0, -10.0));
    ASSERT_NE(nullptr, air);
    // Being above the deck is not enough: the deck counts as the airplane's surface only once the
    // airplane is loaded on the carrier, so this comes before the caching step.
    ASSERT_EQ(KXTRUE, Deck(ship).LoadAirplane(air, sim->GetLookup()));

    sim->GetTerrain().SimCacheFieldElevation();
    EXPECT_NEAR(12.0, air->GetFieldElevation(), 1e-3);
    EXPECT_NEAR(12.0, air->terrainPoint.y, 1e-3);
    EXPECT_DOUBLE_EQ(15.2, air->terrainPoint.x);
    EXPECT_NEAR(1.0, air->terrainNormal.y, 1e-9);
    const WzAirplaneProperty &prop = air->Prop();
    EXPECT_NEAR(18.0, prop.GetElevationAtTire(0).y, 1e-3) << "left gear";
    EXPECT_NEAR(13.6, prop.GetElevationAtTire(0).x, 1e-9);
    EXPECT_NEAR(-10.8, prop.GetElevationAtTire(0).z, 1e-9);
    EXPECT_NEAR(12.0, prop.GetElevationAtTire(1).y, 1e-3) << "right gear";
    EXPECT_NEAR(12.0, prop.GetElevationAtTire(2).y, 1e-3) << "nose wheel";
    EXPECT_NEAR(12.0, prop.GetGroundElevation(), 1e-3);
    // The 12 in this sum is the scenery's base elevation, not the lift, which happens to have the
    // same height. Added to the airplane's y of 20 it gives a true altitude of 32.
    EXPECT_DOUBLE_EQ(12.0 + 20.0, prop.GetTrueAltitude()) << "the field's base elevation handed over";

    // Off its carrier the same airplane takes the terrain, under itself and under each tyre.
    ASSERT_EQ(KXTRUE, Deck(ship).UnloadAirplane(air, sim->GetLookup()));
    sim->GetTerrain().SimCacheFieldElevation();
    EXPECT_DOUBLE_EQ(5.0, air->GetFieldElevation());
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(5.0, prop.GetElevationAtTire(i).y) << i;
    }

    // A wreck keeps the surface of its last living step.
    air->Prop().Crash(WZDIEDOF_TERRAIN);
    air->Prop().SetPosition(KxVec3(15.2, 20.0, -10.0));
    // Loaded at the same place as in the first part, a living airplane would take the lift's 12 m.
    // The 5.0 left from the previous caching shows that the wreck was passed over.
    ASSERT_EQ(KXTRUE, Deck(ship).LoadAirplane(air, sim->GetLookup()));
    sim->GetTerrain().SimCacheFieldElevation();
    EXPECT_DOUBLE_EQ(5.0, air->GetFieldElevation());
}

struct GroundSurfaceCase {
    const char *what;
    double shipY;    // the deck is 18 m above the ship
    KxVec3 tankPos;  // x and z; y is put on the deck
    bool loaded;     // the tank stands on the carrier
    double expectElevation;
};

// The expected height is the larger of shipY + 18 and the terrain's 5, provided the tank is loaded
// and above a deck polygon. With the ship at -20 the deck is at -2, so the terrain's 5 wins. At x
// 60 the tank is beyond both deck and lift, which end at x 25, and again gets 5.
TEST_F(SimCacheTest, AGroundObjectTakesTheHigherOfItsDeckAndTheTerrain)
{
    const GroundSurfaceCase cases[] = {
        {"on the deck above the terrain", 0.0, KxVec3(0, 0, 50), true, 18.0},
        {"on a beached carrier whose deck lies below the terrain", -20.0, KxVec3(0, 0, 50), true, 5.0},
        {"off the deck polygons of its carrier", 0.0, KxVec3(60, 0, 50), true, 5.0},
        {"on no carrier, over the deck", 0.0, KxVec3(0, 0, 50), false, 5.0},
    };
    for (const GroundSurfaceCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        LevelField field(5.0);
        PlaceField(field.fld);
        WzGround *ship = AddCarrier(c.shipY);
        ASSERT_NE(nullptr, ship);
        // The tank is put at deck height in every row, even where it is not loaded. In the last
        // row it therefore stands exactly on the deck and still gets the terrain, which shows that
        // loading decides and not position.
        WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(c.tankPos.x, c.shipY + 18.0, c.tankPos.z));
        ASSERT_NE(nullptr, tank);
        if (c.loaded) {
            ASSERT_EQ(KXTRUE, Deck(ship).LoadGround(tank, sim->GetLookup()));
        }
        sim->GetTerrain().SimCacheFieldElevation();
        EXPECT_NEAR(c.expectElevation, tank->GetFieldElevation(), 1e-3);
        EXPECT_NEAR(c.expectElevation, tank->terrainPoint.y, 1e-3);
        EXPECT_NEAR(1.0, tank->terrainNormal.y, 1e-9);
    }
}

TEST_F(SimCacheTest, ADestroyedGroundObjectKeepsItsSurface)
{
    LevelField field(5.0);
    PlaceField(field.fld);
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 5, 0));
    ASSERT_NE(nullptr, tank);
    // 99 is a marker that no surface in this test has. If the caching step touched the dead tank
    // it would become 5, and once the tank is alive again it does.
    tank->terrainElevation = 99.0;
    tank->Prop().SetState(WZGNDDEAD);
    sim->GetTerrain().SimCacheFieldElevation();
    EXPECT_EQ(99.0, tank->GetFieldElevation());
    tank->Prop().SetState(WZGNDALIVE);
    sim->GetTerrain().SimCacheFieldElevation();
    EXPECT_EQ(5.0, tank->GetFieldElevation());
}

// The regions are searched once and then kept while an object has no speed; rectRegionCached
// records that a search was made. The airplane at the origin lies in the runway (id 1) and the
// airport area (id 4), the tank 200 m to the side only in the area.
TEST_F(SimCacheTest, ARestingObjectKeepsItsRegionsUntilItMoves)
{
    KxScenery *scn = fixture.FieldScenery();
    ASSERT_NE(nullptr, scn);
    WzField fld;
    fld.SetField(scn);
    PlaceField(fld);
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 0, 0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(200, 0, 0));
    ASSERT_NE(nullptr, air);
    ASSERT_NE(nullptr, tank);
    EXPECT_EQ(KXFALSE, air->rectRegionCached);

    sim->GetTerrain().SimCacheRectRegion();
    ASSERT_EQ(KXTRUE, air->rectRegionCached);
    ASSERT_EQ(2, air->rectRegion.GetN()) << "the runway and the airport area";
    EXPECT_EQ(1, air->rectRegion[0]->id);
    EXPECT_EQ(4, air->rectRegion[1]->id);
    ASSERT_EQ(1, tank->rectRegion.GetN()) << "the airport area only";
    EXPECT_NE(nullptr, air->IsInsideRunway());

    // Moved without speed (parked): the regions found stay.
    air->Prop().SetPosition(KxVec3(1500, 0, 1800));
    tank->Prop().SetPosition(KxVec3(1500, 0, 1800));
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(2, air->rectRegion.GetN());
    EXPECT_EQ(1, tank->rectRegion.GetN());

    // The first step in which it moves searches again.
    air->Prop().SetVelocity(KxVec3(0, 0, 5));
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(0, air->rectRegion.GetN());
    EXPECT_EQ(KXTRUE, air->rectRegionCached);
    EXPECT_EQ(nullptr, air->IsInsideRunway());
    EXPECT_EQ(1, tank->rectRegion.GetN()) << "the tank still rests";

    // A destroyed object is inside no region; its flag stays.
    air->Prop().SetPosition(KxVec3(0, 0, 0));
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(2, air->rectRegion.GetN());
    air->Prop().Crash(WZDIEDOF_TERRAIN);
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(0, air->rectRegion.GetN());
    EXPECT_EQ(KXTRUE, air->rectRegionCached);
}

// No field is placed here, so there is no scenery to search. The step must cope with that and
// still mark the airplane as cached, with an empty list.
TEST_F(SimCacheTest, WithoutASceneryTheRegionCacheIsMadeEmpty)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 0, 0));
    ASSERT_NE(nullptr, air);
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(KXTRUE, air->rectRegionCached);
    EXPECT_EQ(0, air->rectRegion.GetN());
}

struct LoadingCase {
    const char *what;
    bool loadedBefore;
    KxVec3 pos;         // where the tank stands, the deck at 18 m
    bool offerCarrier;  // the carrier is among the candidates
    bool loadedAfter;
};

// A loaded tank stays while it is over the deck and close to its height: 0.5 m above is still on,
// 2 m above is off. Staying does not need the carrier among the candidates, but being loaded does.
TEST_F(SimCacheTest, AGroundObjectIsUnloadedFromADeckItLeftAndLoadedOntoOneUnderIt)
{
    const LoadingCase cases[] = {
        {"stands on the deck, not loaded: loaded", false, KxVec3(0, 18, 50), true, true},
        {"stands on the deck, loaded: stays", true, KxVec3(0, 18, 50), true, true},
        {"drove off the edge of the deck: unloaded and not loaded again", true, KxVec3(40, 18, 50), true, false},
        {"0.5 m above the deck: stays", true, KxVec3(0, 18.5, 50), false, true},
        {"2 m above the deck, no carrier offered: unloaded", true, KxVec3(0, 20, 50), false, false},
        {"on the deck, no carrier offered: not loaded", false, KxVec3(0, 18, 50), false, false},
    };
    for (const LoadingCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        WzGround *ship = AddCarrier(0.0);
        ASSERT_NE(nullptr, ship);
        WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 18, 50));
        ASSERT_NE(nullptr, tank);
        if (c.loadedBefore) {
            ASSERT_EQ(KXTRUE, Deck(ship).LoadGround(tank, sim->GetLookup()));
        }
        // The tank is made on the deck so that LoadGround succeeds, and only then moved to the
        // row's position. UpdateGroundCarrierLoading thus meets a tank that left its deck while
        // still loaded.
        tank->Prop().SetPosition(c.pos);
        WzGround *const carriers[1] = {ship};
        // The array always holds the ship; a count of 0 is what hides it from the call.
        sim->GetTerrain().UpdateGroundCarrierLoading(*tank, c.offerCarrier ? 1 : 0, carriers);
        // The link is kept on both sides, in the tank's carrier and in the carrier's count of
        // loaded objects, and the two have to change together.
        EXPECT_EQ(c.loadedAfter ? ship : nullptr, tank->Prop().OnThisCarrier());
        EXPECT_EQ(c.loadedAfter ? 1 : 0, Deck(ship).GetNumGroundLoaded());
    }
}

struct LatticeCase {
    const char *what;
    KxVec3 mn, mx;
    int nx, nz;
    const char *printed;
};

// An axis gets one cell for each full kilometre plus one, so 40 km gives 41. Both counts are then
// halved together, with integer division, while the shorter one is still long: 2141 becomes 1070
// and stops, 5001 goes through 2500 to 1250. The narrow box keeps its 3041 cells because its other
// axis has only 51.
TEST(SimLattice, CellCountsAreHalvedOnlyWhileBothAxesAreLong)
{
    // Converting a NaN or a value such as 1e297 to int is undefined in C++, so the counts have to
    // be limited before the conversion. The rows expect 1 for a box that is not a number and 1 <<
    // 20 for one that is far too large.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LatticeCase cases[] = {
        {"the empty field widened by 20 km", KxVec3(-20000, 0, -20000), KxVec3(20000, 0, 20000), 41, 41, " NX=41, NY=41\n"},
        {"3000 km by 10 km: long and narrow, not halved", KxVec3(-20000, 0, -20000), KxVec3(3020000, 0, 30000), 3041, 51, " NX=3041, NY=51\n"},
        {"2100 km square: halved once", KxVec3(-20000, 0, -20000), KxVec3(2120000, 0, 2120000), 1070, 1070,
         " NX=2141, NY=2141\nLattice Size Too Big! Reducing.1070 1070\n"},
        {"5000 km square: halved twice", KxVec3(0, 0, 0), KxVec3(5000000, 0, 5000000), 1250, 1250,
         " NX=5001, NY=5001\nLattice Size Too Big! Reducing.2500 2500\nLattice Size Too Big! Reducing.1250 1250\n"},
        {"3000 km by 2100 km: the short axis stops the halving below 1024", KxVec3(0, 0, 0), KxVec3(3000000, 0, 2100000), 1500, 1050,
         " NX=3001, NY=2101\nLattice Size Too Big! Reducing.1500 1050\n"},
        {"a box that is not a number", KxVec3(nan, 0, nan), KxVec3(nan, 0, nan), 1, 1, " NX=1, NY=1\n"},
        {"a box too large for the counts", KxVec3(-1e300, 0, 0), KxVec3(1e300, 0, 5000), 1 << 20, 6, " NX=1048576, NY=6\n"},
    };
    for (const LatticeCase &c : cases) {
        KxRecordingOutput out;
        int nx = 0, nz = 0;
        WzSimulation::ComputeLatticeSize(nx, nz, c.mn, c.mx, KXTRUE);
        EXPECT_EQ(c.nx, nx) << c.what;
        EXPECT_EQ(c.nz, nz) << c.what;
        EXPECT_EQ(c.printed, out.Take()) << c.what;
    }
}

TEST(SimLattice, PlacingAFieldRemakesTheLatticeOverItsBoxAndFilesEveryObject)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    // Both objects are added before the field is placed, so SetField itself has to file them in
    // the new lattice.
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(-21500, 100, 0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(21500, 0, 21500));
    ASSERT_NE(nullptr, air);
    ASSERT_NE(nullptr, tank);
    KxScenery *scn = fixture.FieldScenery();
    ASSERT_NE(nullptr, scn);
    WzField fld;
    fld.SetField(scn);

    KxRecordingOutput out;
    sim->SetField(fld, KxVec3(0, 0, 0), KxAtt3());
    // The field's box of -2000 to 2000 is widened by 20 km on each side to 44 km, which gives 45
    // cells.
    EXPECT_EQ("WzLattice -22000.000000 -22000.000000 to 22000.000000 22000.000000\n NX=45, NY=45\n", out.Take());
    const WzLattice &lattice = sim->GetLattice();
    EXPECT_EQ(45, lattice.GetNumCellX());
    EXPECT_EQ(45, lattice.GetNumCellZ());
    // Both stood outside the constructor's 40 km square and are now in cells of the new one.
    EXPECT_EQ(0, air->latticeCell[0]);
    // Spread over 44 km, 45 cells are about 978 m wide. The tank is 43500 m from the lower edge,
    // 44.5 cells, and so in the last one, number 44; the airplane is 500 m from it, in cell 0.
    EXPECT_EQ(44, tank->latticeCell[2]);
    WzLattice::CandidateList found;
    // The lookup is made at y 0 while the airplane is at y 100, and still finds it: candidates go
    // by x and z.
    lattice.GetAirCollisionCandidate(found, KxVec3(-21500, 0, 0), 1.0);
    ASSERT_EQ(1, found.GetN());
    EXPECT_EQ(air, found[0]);
    lattice.GetGndCollisionCandidate(found, KxVec3(21500, 0, 21500), 1.0);
    // found still held the airplane from the lookup before, so a count of 1 also shows that a
    // lookup replaces the list and does not add to it.
    ASSERT_EQ(1, found.GetN());
    EXPECT_EQ(tank, found[0]);
}

// The lattice lies where the field lies: a field moved and turned away from the origin files
// the objects beside it in cells of their own, not in the outside element. The test field's
// own box runs from -2000 to 2000 m in x and z.
TEST(SimLattice, TheLatticeCoversTheFieldWhereItIsPlaced)
{
    SimulationFixture fixture;
    KxScenery *scn = fixture.FieldScenery();
    ASSERT_NE(nullptr, scn);
    // A square turned by 45 degrees reaches along the axes as far as its half diagonal, here about
    // 2828 m instead of 2000.
    const double turnedHalf = 2000.0 * std::sqrt(2.0);
    const struct Case {
        const char *what;
        KxVec3 pos;
        double headingDeg;
        double halfExtent;  // m, of the placed box in x and z
    } cases[] = {
        {"at the origin", KxVec3(0, 0, 0), 0.0, 2000.0},
        {"moved 200 km east and 80 km south", KxVec3(200000, 30, -80000), 0.0, 2000.0},
        {"moved and turned by 45 degrees", KxVec3(-150000, 0, 60000), 45.0, turnedHalf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
        // 21500 m beside the field's centre is within the 22000 m that the lattice reaches at
        // least. For the moved fields this is far outside a lattice laid around the origin.
        WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", c.pos + KxVec3(21500, 0, -21500));
        ASSERT_NE(nullptr, tank);
        WzField fld;
        fld.SetField(scn);
        KxRecordingOutput out;
        sim->SetField(fld, c.pos, KxAtt3(c.headingDeg * M_PI / 180.0, 0.0, 0.0));
        out.Take();
        const WzLattice &lattice = sim->GetLattice();
        const double reach = c.halfExtent + 20000.0;
        EXPECT_NEAR(c.pos.x - reach, lattice.GetMin().x, 1e-6);
        // The lattice is flat, so its corners have two coordinates, and their y is the world's z.
        EXPECT_NEAR(c.pos.z - reach, lattice.GetMin().y, 1e-6);
        EXPECT_NEAR(c.pos.x + reach, lattice.GetMax().x, 1e-6);
        EXPECT_NEAR(c.pos.z + reach, lattice.GetMax().y, 1e-6);
        // A cell number below zero stands for the outside element, so zero or more means that the
        // tank has a cell of its own.
        EXPECT_LE(0, tank->latticeCell[0]) << "filed in a cell, not outside";
        EXPECT_LE(0, tank->latticeCell[1]);
    }
}

}  // namespace
