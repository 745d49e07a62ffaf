#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sim/tests/simulation_support.h"
#include "sim/wzmissiongoal.h"

namespace {

// The last sample of an airplane: its final state and position. One that ends on the ground
// came down there: a sample in the air comes a second before it, as a landing leaves.
void GoalEndAirplane(WzAirplane &air, WZFLIGHTSTATE state, const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), double t = 10.0)
{
    if (state == WZGROUND || state == WZGROUNDSTATIC) {
        GoalEndAirplane(air, WZFLYING, pos + KxVec3(0.0, 30.0, -100.0), t - 1.0);
    }
    WzFlightRecord sample;
    sample.x = pos.x;
    sample.y = pos.y;
    sample.z = pos.z;
    sample.state = (uint8_t)state;
    ASSERT_EQ(KXTRUE, air.Record(t, sample, KXTRUE));
}

void GoalEndGround(WzGround &gnd, int state, const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), double heading = 0.0)
{
    WzGroundRecord sample;
    sample.x = pos.x;
    sample.y = pos.y;
    sample.z = pos.z;
    sample.h = (float)heading;
    sample.state = (uint8_t)state;
    ASSERT_EQ(KXTRUE, gnd.Record(10.0, sample, KXTRUE));
}

KxArray<KxString> GoalTags(std::initializer_list<const char *> tags)
{
    KxArray<KxString> list;
    for (const char *tag : tags) {
        list.AppendItem(KxString(tag));
    }
    return list;
}

// A flight of the fixture with the user's jet on side 0 and the field placed.
struct GoalFlight {
    GoalFlight() : sim(fixture.MakeSimulation())
    {
        EXPECT_EQ(KXOK, fixture.PlaceField(*sim));
        user = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "USER");
        EXPECT_NE(nullptr, user);
        sim->SetPlayerAirplane(user, KXFALSE);
    }
    WzAirplane *Air(const char *name, int iff, WZFLIGHTSTATE state)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), iff, name);
        GoalEndAirplane(*air, state);
        return air;
    }
    WzGround *Gnd(const char *name, int iff, int state, KXBOOL primary = KXFALSE)
    {
        WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0), KxAtt3(), iff, name);
        gnd->isPrimaryTarget = primary;
        GoalEndGround(*gnd, state);
        return gnd;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *user = nullptr;
};

TEST(WzMissionGoal, SimulationHoldsAnInactiveGoalUntilOneIsCopiedIn)
{
    GoalFlight flight;
    EXPECT_EQ(KXFALSE, flight.sim->GetMissionGoal().IsActiveMission());
    EXPECT_EQ(KXFALSE, flight.sim->IsMissionGoalSet());

    WzMissionGoal textOnly;
    textOnly.text.AppendItem(KxString("Fly north."));
    flight.sim->SetMissionGoal(textOnly);
    EXPECT_EQ(KXTRUE, flight.sim->GetMissionGoal().IsActiveMission());
    EXPECT_EQ(KXFALSE, flight.sim->IsMissionGoalSet()) << "texts without a goal bit are no mission goal";

    WzMissionGoal goal;
    goal.goalFlag = WzMissionGoal::SURVIVE | WzMissionGoal::DEFGND;
    goal.defGnd = GoalTags({"HQ"});
    goal.base64Png.AppendItem(KxString("iVBORw0KGgo="));
    flight.sim->SetMissionGoal(goal);
    EXPECT_EQ(KXTRUE, flight.sim->IsMissionGoalSet());
    const WzMissionGoal &held = flight.sim->GetMissionGoal();
    ASSERT_EQ(1, (int)held.defGnd.GetN());
    EXPECT_STREQ("HQ", held.defGnd[0].Txt());
    EXPECT_EQ(0, (int)held.GetText().GetN()) << "a copy replaces the earlier goal whole";
    EXPECT_EQ(1, (int)held.GetBase64Png(0).GetN());
    EXPECT_EQ(0, (int)held.GetBase64Png(1).GetN()) << "only picture 0 exists";

    goal.Initialize();
    EXPECT_EQ(0, goal.goalFlag);
    EXPECT_EQ(0, (int)goal.defGnd.GetN());
    EXPECT_EQ(0, (int)goal.base64Png.GetN());
    EXPECT_EQ(KXTRUE, goal.IsActiveMission());
}

TEST(WzMissionGoal, SurviveNeedsALivingUserAirplane)
{
    const struct {
        WZFLIGHTSTATE state;
        KXBOOL survives;
    } cases[] = {
        {WZFLYING, KXTRUE}, {WZGROUNDSTATIC, KXTRUE}, {WZOVERRUN, KXTRUE}, {WZDEAD, KXFALSE}, {WZDEADSPIN, KXFALSE}, {WZDEADFLATSPIN, KXFALSE},
    };
    for (const auto &c : cases) {
        GoalFlight flight;
        GoalEndAirplane(*flight.user, c.state);
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::SURVIVE;
        EXPECT_EQ(c.survives, goal.TestSurvive(*flight.sim)) << c.state;
        EXPECT_EQ(c.survives, goal.TestAllMissionGoalIsSatisfied(*flight.sim)) << c.state;
    }
    GoalFlight groundUser;
    groundUser.sim->SetPlayerObject(groundUser.Gnd("TRUCK", 0, 0), KXFALSE);
    EXPECT_EQ(KXFALSE, WzMissionGoal().TestSurvive(*groundUser.sim)) << "a user in a ground vehicle has no airplane";
}

// The fixture's runway region "RWY09" covers x -30 to 30, z -1000 to 1000; the carrier's
// deck covers x -15 to 15, z -120 to 120 of the ship at 18 m.
TEST(WzMissionGoal, LandingNeedsAStopInTheNamedRegionAndOnTheNamedCarrier)
{
    const struct {
        const char *region, *carrier;
        WZFLIGHTSTATE state;
        KxVec3 pos;
        KXBOOL landed;
    } cases[] = {
        {"", "", WZGROUNDSTATIC, KxVec3(1500.0, 0.0, 1500.0), KXTRUE},
        {"", "", WZGROUND, KxVec3(0.0, 0.0, 0.0), KXFALSE},
        {"", "", WZFLYING, KxVec3(0.0, 0.0, 0.0), KXFALSE},
        {"RWY09", "", WZGROUNDSTATIC, KxVec3(10.0, 0.0, 900.0), KXTRUE},
        {"RWY09", "", WZGROUNDSTATIC, KxVec3(50.0, 0.0, 0.0), KXFALSE},
        {"NO_SUCH_REGION", "", WZGROUNDSTATIC, KxVec3(0.0, 0.0, 0.0), KXFALSE},
        {"", "SHIP", WZGROUNDSTATIC, KxVec3(1000.0, 18.0, 1050.0), KXTRUE},
        {"", "SHIP", WZGROUNDSTATIC, KxVec3(1040.0, 18.0, 1000.0), KXFALSE},
        {"", "OTHER_SHIP", WZGROUNDSTATIC, KxVec3(1000.0, 18.0, 1050.0), KXFALSE},
        {"RWY09", "SHIP", WZGROUNDSTATIC, KxVec3(1000.0, 18.0, 1050.0), KXFALSE},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.region) + "/" + c.carrier + " at " + std::to_string(c.pos.x) + "," + std::to_string(c.pos.z);
        GoalFlight flight;
        WzGround *ship = flight.fixture.AddGround(*flight.sim, "TEST_CARRIER", KxVec3(1000.0, 0.0, 1000.0), KxAtt3(), 0, "SHIP");
        ASSERT_NE(nullptr, ship);
        ASSERT_NE(nullptr, ship->Prop().GetAircraftCarrierProperty()) << "the fixture carrier has its deck";
        GoalEndGround(*ship, 0, KxVec3(1000.0, 0.0, 1000.0));
        GoalEndAirplane(*flight.user, c.state, c.pos);
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::LAND;
        goal.landRegion.Set(c.region);
        goal.landCarrier.Set(c.carrier);
        EXPECT_EQ(c.landed, goal.TestLanding(*flight.sim)) << what;
    }
}

// Standing or rolling where it was put is no landing, for the user's landing goal and for an
// airplane that must land alike; a touch-down after the start is.
TEST(WzMissionGoal, AnAirplaneThatNeverTookOffHasNotLanded)
{
    const struct {
        const char *what;
        std::vector<WZFLIGHTSTATE> states;  // one sample a second
        KXBOOL landedAndStopped, landed;
    } cases[] = {
        {"standing from the start", {WZGROUNDSTATIC, WZGROUNDSTATIC}, KXFALSE, KXFALSE},
        {"rolling from the start", {WZGROUNDSTATIC, WZGROUND}, KXFALSE, KXFALSE},
        {"took off and came down rolling", {WZGROUNDSTATIC, WZFLYING, WZGROUND}, KXFALSE, KXTRUE},
        {"took off, came down and stopped", {WZGROUNDSTATIC, WZFLYING, WZGROUND, WZGROUNDSTATIC}, KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        GoalFlight flight;
        WzAirplane *escorted = flight.fixture.AddAirplane(*flight.sim, "TEST_PROP", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "ESCORTED");
        for (size_t i = 0; i < c.states.size(); ++i) {
            WzFlightRecord sample;
            sample.state = (uint8_t)c.states[i];
            ASSERT_EQ(KXTRUE, flight.user->Record((double)i, sample, KXTRUE));
            ASSERT_EQ(KXTRUE, escorted->Record((double)i, sample, KXTRUE));
        }
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::LAND | WzMissionGoal::MUSTLAND;
        WzMissionGoal::AircraftMustLand entry;
        entry.aircraftTag.Set("ESCORTED");
        goal.mustLand.AppendItem(entry);
        EXPECT_EQ(c.landedAndStopped, goal.TestLanding(*flight.sim)) << c.what;
        EXPECT_EQ(c.landed, goal.TestMustLandAir(*flight.sim)) << c.what;
        EXPECT_EQ(c.landed, WzMissionGoal::HasLanded(*escorted)) << c.what;
    }
}

TEST(WzMissionGoal, TurnedCarrierTakesThePositionIntoItsOwnFrame)
{
    GoalFlight flight;
    WzGround *ship = flight.fixture.AddGround(*flight.sim, "TEST_CARRIER", KxVec3(1000.0, 0.0, 1000.0), KxAtt3(), 0, "SHIP");
    GoalEndGround(*ship, 0, KxVec3(1000.0, 0.0, 1000.0), M_PI / 2.0);
    WzMissionGoal goal;
    goal.goalFlag = WzMissionGoal::LAND;
    goal.landCarrier.Set("SHIP");
    // Turned a quarter, the 240 m deck lies along x: 100 m off along x is on it, along z is not.
    KxVec3 along;
    KxAtt3(M_PI / 2.0, 0.0, 0.0).Mul(along, KxVec3(0.0, 0.0, 100.0));
    GoalEndAirplane(*flight.user, WZGROUNDSTATIC, KxVec3(1000.0, 18.0, 1000.0) + along, 10.0);
    EXPECT_EQ(KXTRUE, goal.TestLanding(*flight.sim));
    KxVec3 across;
    KxAtt3(M_PI / 2.0, 0.0, 0.0).Mul(across, KxVec3(100.0, 0.0, 0.0));
    GoalEndAirplane(*flight.user, WZGROUNDSTATIC, KxVec3(1000.0, 18.0, 1000.0) + across, 12.0);
    EXPECT_EQ(KXFALSE, goal.TestLanding(*flight.sim));
}

TEST(WzMissionGoal, PrimaryTargetsAreCountedBySideAndFinalState)
{
    GoalFlight flight;
    flight.Gnd("OWN_ALIVE_1", 0, 0, KXTRUE);
    flight.Gnd("OWN_ALIVE_2", 0, 0, KXTRUE);
    flight.Gnd("OWN_DEAD", 0, 1, KXTRUE);
    flight.Gnd("OWN_NOT_PRIMARY", 0, 0);
    flight.Gnd("ENEMY_DEAD_1", 1, 1, KXTRUE);
    flight.Gnd("ENEMY_DEAD_2", 2, 1, KXTRUE);
    flight.Gnd("ENEMY_ALIVE", 1, 0, KXTRUE);
    flight.Gnd("ENEMY_DEAD_NOT_PRIMARY", 1, 1);
    const struct {
        int required;
        KXBOOL defended, destroyed;
    } cases[] = {{0, KXTRUE, KXTRUE}, {2, KXTRUE, KXTRUE}, {3, KXFALSE, KXFALSE}};
    for (const auto &c : cases) {
        WzMissionGoal goal;
        goal.defPrmGnd = c.required;
        goal.destroyPrmGnd = c.required;
        int survived = -1, destroyed = -1;
        EXPECT_EQ(c.defended, goal.TestDefendPrimaryGround(survived, *flight.sim)) << c.required;
        EXPECT_EQ(c.destroyed, goal.TestDestroyPrimaryGround(destroyed, *flight.sim)) << c.required;
        EXPECT_EQ(2, survived);
        EXPECT_EQ(2, destroyed);
    }
}

// Defending fails on a dead listed object and when no listed tag names an object;
// destroying holds when every listed object found is dead, also when none is found.
TEST(WzMissionGoal, DefendAndDestroyByTag)
{
    const struct {
        std::initializer_list<const char *> tags;
        KXBOOL defended, destroyed;
    } cases[] = {
        {{"ALIVE"}, KXTRUE, KXFALSE},           {{"DEAD"}, KXFALSE, KXTRUE}, {{"ALIVE", "DEAD"}, KXFALSE, KXFALSE}, {{"NOBODY"}, KXFALSE, KXTRUE},
        {{"NOBODY", "ALIVE"}, KXTRUE, KXFALSE}, {{}, KXFALSE, KXTRUE},       {{"alive"}, KXFALSE, KXTRUE},
    };
    GoalFlight flight;
    flight.Gnd("ALIVE", 0, 0);
    flight.Gnd("DEAD", 1, 1);
    flight.Air("ALIVE", 0, WZFLYING);
    flight.Air("DEAD", 1, WZDEADSPIN);
    int row = 0;
    for (const auto &c : cases) {
        WzMissionGoal goal;
        goal.defGnd = GoalTags(c.tags);
        goal.defAir = GoalTags(c.tags);
        goal.destroyGnd = GoalTags(c.tags);
        goal.destroyAir = GoalTags(c.tags);
        EXPECT_EQ(c.defended, goal.TestDefendGround(*flight.sim)) << "row " << row;
        EXPECT_EQ(c.defended, goal.TestDefendAir(*flight.sim)) << "row " << row;
        EXPECT_EQ(c.destroyed, goal.TestDestroyGround(*flight.sim)) << "row " << row;
        EXPECT_EQ(c.destroyed, goal.TestDestroyAir(*flight.sim)) << "row " << row;
        ++row;
    }
}

TEST(WzMissionGoal, DestroyAllAirCountsOnlyOtherSides)
{
    const struct {
        WZFLIGHTSTATE enemy2;
        WZFLIGHTSTATE friendState;
        KXBOOL satisfied;
    } cases[] = {
        {WZDEAD, WZFLYING, KXTRUE},
        {WZFLYING, WZFLYING, KXFALSE},
        {WZGROUNDSTATIC, WZDEAD, KXFALSE},
        {WZDEADFLATSPIN, WZDEAD, KXTRUE},
    };
    for (const auto &c : cases) {
        GoalFlight flight;
        flight.Air("ENEMY_1", 1, WZDEADSPIN);
        flight.Air("ENEMY_2", 2, c.enemy2);
        flight.Air("FRIEND", 0, c.friendState);
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::DESTROYALLAIR;
        EXPECT_EQ(c.satisfied, goal.TestDestroyAllAir(*flight.sim)) << c.enemy2 << " " << c.friendState;
        EXPECT_EQ(c.satisfied, goal.TestAllMissionGoalIsSatisfied(*flight.sim)) << c.enemy2 << " " << c.friendState;
    }
}

TEST(WzMissionGoal, MustLandAtTheNamedBase)
{
    const struct {
        WZFLIGHTSTATE state;
        KxVec3 pos;
        WzSimInfo::BASE_TYPE kind;
        const char *base;
        bool onShip;
        KXBOOL satisfied;
    } cases[] = {
        {WZGROUND, KxVec3(1500.0, 0.0, 1500.0), WzSimInfo::BASE_AIRPORT, "", false, KXTRUE},
        {WZGROUNDSTATIC, KxVec3(1500.0, 0.0, 1500.0), WzSimInfo::BASE_AIRPORT, "", false, KXTRUE},
        {WZFLYING, KxVec3(0.0, 0.0, 0.0), WzSimInfo::BASE_AIRPORT, "", false, KXFALSE},
        {WZOVERRUN, KxVec3(0.0, 0.0, 0.0), WzSimInfo::BASE_AIRPORT, "", false, KXFALSE},
        {WZGROUND, KxVec3(0.0, 0.0, 1200.0), WzSimInfo::BASE_AIRPORT, "TEST_AIRPORT", false, KXTRUE},
        {WZGROUND, KxVec3(1500.0, 0.0, 1500.0), WzSimInfo::BASE_AIRPORT, "TEST_AIRPORT", false, KXFALSE},
        {WZGROUND, KxVec3(1500.0, 0.0, 1500.0), WzSimInfo::BASE_AIRPORT, "NO_SUCH_AIRPORT", false, KXTRUE},
        {WZGROUND, KxVec3(1000.0, 18.0, 1000.0), WzSimInfo::BASE_CARRIER, "SHIP", true, KXTRUE},
        {WZGROUND, KxVec3(1000.0, 18.0, 1000.0), WzSimInfo::BASE_CARRIER, "SHIP", false, KXFALSE},
        {WZGROUND, KxVec3(1000.0, 18.0, 1000.0), WzSimInfo::BASE_CARRIER, "OTHER_SHIP", true, KXFALSE},
    };
    int row = 0;
    for (const auto &c : cases) {
        GoalFlight flight;
        WzGround *ship = flight.fixture.AddGround(*flight.sim, "TEST_CARRIER", KxVec3(1000.0, 0.0, 1000.0), KxAtt3(), 0, "SHIP");
        WzAirplane *escorted = flight.fixture.AddAirplane(*flight.sim, "TEST_PROP", c.pos, KxAtt3(), 0, "ESCORTED");
        GoalEndAirplane(*escorted, c.state, c.pos);
        if (c.onShip) {
            escorted->Prop().AfterLoadedOnCarrier(ship);
        }
        flight.Air("UNLISTED", 0, WZFLYING);
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::MUSTLAND;
        WzMissionGoal::AircraftMustLand entry;
        entry.aircraftTag.Set("ESCORTED");
        entry.base.SetType(c.kind);
        entry.base.SetName(KxString(c.base));
        goal.mustLand.AppendItem(entry);
        entry.aircraftTag.Set("NOT_IN_THE_FLIGHT");
        goal.mustLand.AppendItem(entry);
        EXPECT_EQ(c.satisfied, goal.TestMustLandAir(*flight.sim)) << "row " << row;
        ++row;
    }
}

TEST(WzMissionGoal, AllGoalsNeedTheDurationThenEveryGoalInTurn)
{
    const struct {
        double duration, lastSample;
        WZFLIGHTSTATE userState;
        KXBOOL satisfied;
    } cases[] = {
        {0.0, 10.0, WZGROUNDSTATIC, KXTRUE},
        {600.0, 300.0, WZGROUNDSTATIC, KXFALSE},
        {600.0, 600.0, WZGROUNDSTATIC, KXTRUE},
        {600.0, 900.0, WZDEAD, KXFALSE},
    };
    for (const auto &c : cases) {
        GoalFlight flight;
        GoalEndAirplane(*flight.user, c.userState, KxVec3(0.0, 0.0, 0.0), c.lastSample);
        flight.Gnd("HQ", 0, 0);
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::SURVIVE | WzMissionGoal::DEFGND;
        goal.defGnd = GoalTags({"HQ"});
        goal.duration = c.duration;
        EXPECT_EQ(c.lastSample >= c.duration ? KXTRUE : KXFALSE, goal.TestMissionDuration(*flight.sim)) << c.lastSample;
        EXPECT_EQ(c.satisfied, goal.TestAllMissionGoalIsSatisfied(*flight.sim)) << c.duration << " " << c.lastSample;
    }
    GoalFlight noGoal;
    EXPECT_EQ(KXTRUE, WzMissionGoal().TestAllMissionGoalIsSatisfied(*noGoal.sim)) << "no goal set is satisfied";
}

}  // namespace
