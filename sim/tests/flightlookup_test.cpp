/*
 * Checks that the lookup a flight hands out gives the same answers as the flight itself: finding
 * objects by key, name or tag, and asking about terrain, runway, clock, player, weather and
 * messages. The tests build one or two flights with the fixture, place a field where one is
 * needed, add objects, and compare each lookup answer with a known number or with the flight's own
 * service. Most checks run over tables of cases whose text labels a failure. Scenery is declared
 * before the flight that points to it, so that reverse destruction order removes the flight first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "sim/wzflightenvironment.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "weapon/wzweaponholder.h"

namespace {

// The fixture field's runway RWY09 from (-30, -1000) to (30, 1000) m on flat terrain over
// (-2000, -2000) to (2000, 2000), here raised to 25 m, above the sea, where the terrain is
// what gives the elevation; placed at the origin. The scenery outlives the flight.
const double raisedHeight = 25.0;

// Edits the fixture's flat field text, loads it into the caller's scenery and places that scenery
// in the flight. The field is given the address of scn, so scn has to stay alive as long as the
// flight uses it.
KXRESULT PlaceRaisedField(SimulationFixture &fixture, WzSimulation &sim, KxScenery &scn)
{
    std::string text = FlatFieldText("");
    // Each "BLO 0" line becomes "BLO 25". The newline in the search keeps a longer number that
    // starts with 0 from matching, and it stays in the text because only the part before it is
    // replaced. The next search may start at the same place, since "BLO 25" no longer matches and
    // the loop moves on.
    for (size_t at = text.find("BLO 0\n"); at != std::string::npos; at = text.find("BLO 0\n", at)) {
        text.replace(at, strlen("BLO 0"), "BLO " + std::to_string((int)raisedHeight));
    }
    // A failed load returns before the flight is touched, so the caller's assertion stops the test
    // with no field placed.
    if (fixture.LoadScenery(scn, "raised.fld", text) != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the lattice lines
    WzField fld;
    fld.SetIdName("RAISED_FIELD");
    fld.SetField(&scn);
    // With no offset and no turn, positions in the field file are also positions in the flight, so
    // the tests can use the runway's limits directly.
    sim.SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    return KXOK;
}

// One length stands for the difference in all three coordinates, so a vector can be checked
// against a single tolerance.
double Distance(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetLength();
}

// An airplane and a ground object made in a flight are found and answered for through the
// lookup that the flight hands to the folders below it, with the flight's own answers.
TEST(FlightLookup, AnObjectMadeInAFlightReachesItsFlightsAnswersThroughItsLookup)
{
    SimulationFixture fixture;
    KxScenery scn;
    // Made after the scenery and the fixture, so it is destroyed before both of them at the end of
    // the test.
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    ASSERT_EQ(KXOK, PlaceRaisedField(fixture, *sim, scn));
    // The jet at x = 10, z = 500 is inside the runway's 30 m half width and 1000 m half length.
    // The tank at x = 800 is off the runway but still within the 2000 m of terrain, so both have
    // the same ground height and differ in the runway answer.
    WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(10.0, 25.0, 500.0), KxAtt3(), 1, "JET1");
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(800.0, 25.0, -300.0), KxAtt3(), 2, "TANK1");
    // The table below dereferences both pointers while it is being built, so a failed creation has
    // to stop the test here.
    ASSERT_TRUE(jet != nullptr && tank != nullptr);
    const WzSimulationLookup &lookup = sim->GetLookup();
    EXPECT_EQ(sim.get(), &sim->GetLookup().GetFlight());

    struct Case {
        const char *what;
        WzExistence *obj;
        WzExistence *found;
        KXBOOL airplane;
        WZIFF iff;
        KXBOOL onRunway;
    } cases[] = {
        {"the jet on the runway", jet, lookup.FindAirplane(jet->SearchKey()), KXTRUE, 1, KXTRUE},
        {"the tank beside it", tank, lookup.FindGround(tank->SearchKey()), KXFALSE, 2, KXFALSE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.obj, c.found) << c.what;
        EXPECT_EQ(c.obj->SearchKey(), lookup.GetSearchKey(c.obj)) << c.what;
        EXPECT_EQ(c.airplane, lookup.IsAirplane(c.obj)) << c.what;
        EXPECT_EQ(c.iff, lookup.GetIFF(c.obj)) << c.what;
        const KxVec3 pos = lookup.GetPosition(c.obj);
        EXPECT_LT(Distance(c.obj->GetPosition(), pos), 1e-9) << c.what;
        // Starts at a height the field does not have, so a call that reports success without
        // writing the elevation fails the comparison with 25.
        double elevation = -1.0;
        EXPECT_EQ(KXTRUE, lookup.GetFieldElevation(elevation, pos.x, pos.z)) << c.what << ": the field's terrain is under it";
        EXPECT_NEAR(raisedHeight, elevation, 1e-9) << c.what;
        // The same height is asked of the flight's terrain directly, which shows that the lookup
        // and the terrain agree as well as that the number is right.
        EXPECT_NEAR(sim->GetTerrain().GetFieldElevation(pos.x, pos.z), elevation, 1e-9) << c.what;
        EXPECT_EQ(c.onRunway, lookup.IsOnRunway(pos)) << c.what;
        EXPECT_EQ(sim->GetFieldServices().IsOnRunway(pos), lookup.IsOnRunway(pos)) << c.what;
    }
    EXPECT_EQ(jet, lookup.FindAirplaneByName("JET1"));
    EXPECT_EQ(tank, lookup.FindGroundByTag("TANK1"));
    EXPECT_EQ(nullptr, lookup.FindAirplane(tank->SearchKey())) << "a ground object's key names no airplane";
}

// Two flights at once: each lookup finds only its own flight's objects and answers with its
// own field, clock, player and messages.
TEST(FlightLookup, TwoFlightsLookupsAnswerEachForItsOwnFlight)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> simA = fixture.MakeSimulation();
    std::unique_ptr<WzSimulation> simB = fixture.MakeSimulation();
    // The fields are 6000 m apart while the terrain reaches 2000 m from each centre, so flight A
    // covers x from -2000 to 2000 and flight B from 4000 to 8000. A point on one runway is
    // therefore far outside the other field.
    ASSERT_EQ(KXOK, fixture.PlaceField(*simA, KxVec3(0.0, 0.0, 0.0)));
    ASSERT_EQ(KXOK, fixture.PlaceField(*simB, KxVec3(6000.0, 0.0, 0.0)));
    WzAirplane *jetA = fixture.AddAirplane(*simA, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "JET_A");
    WzAirplane *jetB = fixture.AddAirplane(*simB, "TEST_JET", KxVec3(6000.0, 0.0, 0.0), KxAtt3(), 3, "JET_B");
    ASSERT_TRUE(jetA != nullptr && jetB != nullptr);
    // Only flight A gets a player. Flight B has to answer null, which would fail if the player
    // were shared between flights.
    ASSERT_EQ(KXTRUE, simA->SetPlayerAirplane(jetA, KXFALSE));
    simA->SetClock(10.0);
    simB->SetClock(20.0);
    WzSimulationLookup &lookupA = simA->GetLookup();
    WzSimulationLookup &lookupB = simB->GetLookup();
    // Each flight uses a different one of the two message calls, so the comparison of shown
    // messages covers both forms.
    lookupA.AddTimedMessage("to flight A");
    lookupB.AddTimedMessageWithNoLog("to flight B");

    struct Case {
        const char *what;
        WzSimulation &sim;
        WzSimulationLookup &lookup;
        WzAirplane *own, *other;
        const char *ownName, *otherName;
        WZIFF ownIff;
        KxVec3 ownRunway, otherRunway;
        double clock;
        WzExistence *player;
        const wchar_t *message;
    } cases[] = {
        {"flight A", *simA, lookupA, jetA, jetB, "JET_A", "JET_B", 0, KxVec3(0.0, 0.0, 0.0), KxVec3(6000.0, 0.0, 0.0), 10.0, jetA, L"to flight A"},
        {"flight B", *simB, lookupB, jetB, jetA, "JET_B", "JET_A", 3, KxVec3(6000.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0), 20.0, nullptr, L"to flight B"},
    };
    for (const Case &c : cases) {
        // The table holds the base type, which is cast down to reach GetFlight. The cast is valid
        // because both references come from GetLookup, whose result is a WzFlightLookup.
        EXPECT_EQ(&c.sim, &static_cast<WzFlightLookup &>(c.lookup).GetFlight()) << c.what;
        EXPECT_EQ(c.own, c.lookup.FindAirplane(c.own->SearchKey())) << c.what;
        EXPECT_EQ(nullptr, c.lookup.FindAirplane(c.other->SearchKey())) << c.what << ": the other flight's airplane";
        EXPECT_EQ(c.own, c.lookup.FindAirplaneByName(c.ownName)) << c.what;
        EXPECT_EQ(nullptr, c.lookup.FindAirplaneByName(c.otherName)) << c.what;
        // Each flight holds a single airplane, so its id is 0 in both flights. An id counted
        // across flights would give one of them 1.
        EXPECT_EQ(0, c.lookup.GetAirplaneIdFromHandle(c.own)) << c.what;
        // Created just before the call with the foreign airplane, so that the message searched for
        // below comes from that call. The lookup has to return -1 and also report the mismatch.
        KxRecordingOutput list;
        EXPECT_EQ(-1, c.lookup.GetAirplaneIdFromHandle(c.other)) << c.what;
        EXPECT_NE(std::string::npos, list.Take().find("item of different list")) << c.what;
        // Null starts the walk at the first airplane, and passing the last one ends it with null.
        // With one airplane per flight, the second step would reveal the other flight's jet if the
        // lists were mixed.
        EXPECT_EQ(c.own, c.lookup.FindNextAirplane(nullptr)) << c.what;
        EXPECT_EQ(nullptr, c.lookup.FindNextAirplane(c.own)) << c.what;
        EXPECT_EQ(c.ownIff, c.lookup.GetIFF(c.own)) << c.what;
        EXPECT_EQ(KXTRUE, c.lookup.IsOnRunway(c.ownRunway)) << c.what;
        EXPECT_EQ(KXFALSE, c.lookup.IsOnRunway(c.otherRunway)) << c.what << ": the other flight's runway";
        EXPECT_EQ(c.sim.GetField(), c.lookup.GetField()) << c.what;
        EXPECT_EQ(c.clock, c.lookup.CurrentSimulationTime()) << c.what;
        EXPECT_EQ(c.player, c.lookup.GetPlayerObject()) << c.what;
        EXPECT_EQ(&c.sim.GetWeaponHolder(), c.lookup.GetWeaponStore()) << c.what;
        EXPECT_EQ(&c.sim.GetFlightEnvironment().GetWeather(), c.lookup.GetCurrentWeather()) << c.what;
        // The whole list is compared, so a message from the other flight or a repeated one fails
        // as well as a missing one.
        EXPECT_EQ(std::vector<std::wstring>{c.message}, ShownTimedMessages(c.sim)) << c.what;
    }
}

// Before a field is placed the field questions answer the flat base: no scenery item, no
// shell, no region, area type 0; once the field is placed they answer with it.
TEST(FlightLookup, TheFieldAnswersAreTheFlatBaseUntilAFieldIsPlaced)
{
    SimulationFixture fixture;
    KxScenery scn;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    const WzSimulationLookup &lookup = sim->GetLookup();
    // Only x and z matter for the elevation questions. The point lies on the runway at z = 100, so
    // the placed field has a region to find there.
    const KxVec3 onRunway(0.0, 0.0, 100.0);
    struct Answers {
        KXBOOL itemGaveElevation;
        double elevation, terrain;
        KxVec3 normal;
        KXBOOL shellHit;
        int nRegion;
        KXRESULT regionRect;
        KXBOOL scenery, field;
    };
    // Asks the same questions each time it is called and returns the answers by value, so the set
    // taken before the field is placed is not changed by the later one. The elevations start at -1
    // and the normal at (5, 5, 5), values that neither case expects, so an output left unwritten
    // is noticed.
    auto Ask = [&](void) {
        Answers a;
        a.elevation = -1.0;
        a.itemGaveElevation = lookup.GetFieldElevation(a.elevation, onRunway.x, onRunway.z);
        a.terrain = -1.0;
        a.normal = KxVec3(5.0, 5.0, 5.0);
        lookup.GetFieldElevationAndNormal(a.terrain, a.normal, onRunway.x, onRunway.z);
        KxVec3 hit;
        a.shellHit = lookup.GetFieldShellCollision(hit, KxVec3(0.0, 100.0, 0.0), KxVec3(0.0, -100.0, 0.0));
        KxArray<const KxSceneryRectRegion *, 4> regions;
        a.nRegion = lookup.GetRectRegionsAt(regions, onRunway);
        EXPECT_EQ(a.nRegion, (int)regions.GetN());
        KxVec3 corner[4];
        // Without a region the lookup is given null and has to return KXERR. The conditional also
        // keeps regions[0] from being read when the array is empty.
        a.regionRect = lookup.GetRegionRect(corner, a.nRegion > 0 ? regions[0] : nullptr);
        a.scenery = lookup.GetFieldScenery() != nullptr ? KXTRUE : KXFALSE;
        a.field = lookup.GetField() != nullptr ? KXTRUE : KXFALSE;
        EXPECT_EQ(0, lookup.GetAreaType(onRunway)) << "the fixture field has no area";
        EXPECT_EQ(0.0, lookup.GetBaseElevation()) << "the fixture field's scenery sets none";
        return a;
    };
    // Has to run before PlaceRaisedField, because it records the answers of a flight that has no
    // field yet.
    const Answers before = Ask();
    ASSERT_EQ(KXOK, PlaceRaisedField(fixture, *sim, scn));
    const Answers after = Ask();
    struct Case {
        const char *what;
        const Answers &got;
        KXBOOL itemGaveElevation;
        double elevation;
        KXBOOL scenery;
        // A lower bound, because the test needs the runway point to lie in some region but does
        // not fix how many overlap there.
        int nRegionAtLeast;
        KXRESULT regionRect;
    } cases[] = {
        {"before a field", before, KXFALSE, 0.0, KXFALSE, 0, KXERR},
        {"with the field", after, KXTRUE, raisedHeight, KXTRUE, 1, KXOK},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.itemGaveElevation, c.got.itemGaveElevation) << c.what;
        // Before a field is placed the call returns KXFALSE but still writes 0 over the starting
        // -1, so callers get the flat base height even without a scenery item.
        EXPECT_NEAR(c.elevation, c.got.elevation, 1e-9) << c.what;
        EXPECT_NEAR(c.elevation, c.got.terrain, 1e-9) << c.what;
        EXPECT_LT(Distance(KxVec3(0.0, 1.0, 0.0), c.got.normal), 1e-9) << c.what;
        EXPECT_EQ(KXFALSE, c.got.shellHit) << c.what << ": the fixture field has no shell";
        EXPECT_EQ(c.scenery, c.got.scenery) << c.what;
        EXPECT_EQ(c.scenery, c.got.field) << c.what;
        EXPECT_LE(c.nRegionAtLeast, c.got.nRegion) << c.what;
        // A lower bound of 0 would accept any count, so the row without a field needs this exact
        // check too.
        if (c.nRegionAtLeast == 0) {
            EXPECT_EQ(0, c.got.nRegion) << c.what;
        }
        EXPECT_EQ(c.regionRect, c.got.regionRect) << c.what;
    }
}

// The questions that only an airplane answers give their neutral value for a ground object
// and for no object; the pointer forms take null.
TEST(FlightLookup, AirplaneOnlyAnswersAreNeutralForGroundObjectsAndNull)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0));
    ASSERT_TRUE(jet != nullptr && tank != nullptr);
    // A value other than 0, so the airplane's own flag can be told from the neutral 0 expected for
    // the tank and for null.
    jet->airFlag = 0x40;
    WzFlightLookup &lookup = sim->GetLookup();

    struct Case {
        const char *what;
        const WzExistence *obj;
        unsigned int airFlag;
        KXBOOL airplane;
        WZAIRPLANECATEGORY category;
        // This answer is not limited to airplanes: a ground object gives the key from its own
        // property, and only the null row expects nullSearchKey.
        unsigned int airTargetKey;
    } cases[] = {
        {"airplane", jet, 0x40, KXTRUE, jet->Prop().GetAirplaneCategory(), jet->Prop().GetAirTargetKey()},
        {"ground object", tank, 0, KXFALSE, WZAIRPLANECATEGORY_NONE, tank->Prop().GetAirTargetKey(lookup)},
        {"no object", nullptr, 0, KXFALSE, WZAIRPLANECATEGORY_NONE, WzSimulationLookup::nullSearchKey},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.airFlag, lookup.GetAirFlag(c.obj)) << c.what;
        EXPECT_EQ(c.airplane, lookup.IsAirplane(c.obj)) << c.what;
        EXPECT_EQ(c.category, lookup.GetAirplaneCategory(c.obj)) << c.what;
        EXPECT_EQ(c.airTargetKey, lookup.GetAirTargetKey(c.obj)) << c.what;
        // An airplane has its own radar cross section and flight state, so the neutral 1.0 and 0
        // are expected only in the other two rows.
        if (c.airplane != KXTRUE) {
            EXPECT_EQ(1.0, lookup.GetRadarCrossSection(c.obj)) << c.what;
            EXPECT_EQ(0, lookup.GetFlightState(c.obj)) << c.what;
        }
    }
    EXPECT_EQ((unsigned int)WzSimulationLookup::nullSearchKey, lookup.GetSearchKey(nullptr));
    EXPECT_EQ((unsigned int)WzSimulationLookup::nullSearchKey, lookup.GetGroundSearchKey(nullptr));
    EXPECT_EQ(tank->SearchKey(), lookup.GetGroundSearchKey(tank));
    EXPECT_LT(Distance(KxVec3(), lookup.GetVelocity(nullptr)), 1e-12);
    EXPECT_EQ(KXFALSE, lookup.IsNonGameObject(jet));
    EXPECT_EQ(&jet->Prop(), lookup.GetAirplaneProperty(jet));
    EXPECT_EQ(&tank->Prop(), lookup.GetGroundProperty(tank));
    EXPECT_EQ(nullptr, lookup.GetAirplaneProperty(nullptr));
    EXPECT_EQ(nullptr, lookup.GetGroundProperty(nullptr));
    // The casts choose the overload, since a plain nullptr would fit the airplane and the ground
    // form equally well.
    EXPECT_EQ(KXFALSE, lookup.IsPlayingRecord((const WzAirplane *)nullptr));
    EXPECT_EQ(KXFALSE, lookup.IsPlayingRecord((const WzGround *)nullptr));
    EXPECT_EQ(nullptr, lookup.GetFlyingWeaponShape(nullptr, 0));
    // The indices -1 and NUM_WEAPON_SHAPE lie just outside the two ends of the range, and both
    // have to give null even for a real airplane.
    EXPECT_EQ(nullptr, lookup.GetFlyingWeaponShape(jet, -1));
    EXPECT_EQ(nullptr, lookup.GetFlyingWeaponShape(jet, WzExistence::NUM_WEAPON_SHAPE));
    // Covers an index below the pool, its first slot while nothing has been fired, and the index
    // one past its end. All three have to answer KXFALSE.
    for (int index : {-1, 0, (int)WzWeaponHolder::maxNumWeapon}) {
        EXPECT_EQ(KXFALSE, lookup.IsWeaponGuidedToTarget(index)) << index << ": an empty pool";
        EXPECT_EQ(KXFALSE, lookup.IsWeaponShotBy(index, jet)) << index;
    }
}

}  // namespace
