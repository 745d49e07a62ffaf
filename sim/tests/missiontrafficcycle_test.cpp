// The mission traffic over a mission's life: each generator called round after round tops
// its traffic up to its limit and never beyond, losses between the rounds are replaced, and
// the removal at the mission's end leaves none of it alive and nothing else touched. A flight
// without a world hosts no traffic at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/wzmissionsetup.h"
#include "app/wzrandom.h"
#include "sim/tests/missiontraffic_support.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"

namespace {

const int cycleRounds = 6;  // the endurance wave reaches five in the fifth and stays there

bool CycleMadeByMission(const WzAirplane &air)
{
    return (air.airFlag & WzAirplane::AIRFLAG_GENERATED_BY_MISSION) != 0;
}

// The living airplanes of the flight that a mission made, on that side.
std::vector<WzExistence *> CycleMissionAirplanes(WzSimulation &sim, int iff)
{
    std::vector<WzExistence *> found;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (CycleMadeByMission(*air) && air->IsAlive() == KXTRUE && air->GetIff() == iff) {
            found.push_back(air);
        }
    }
    return found;
}

// The living ground objects of that side that carry every one of flags.
std::vector<WzExistence *> CycleMarkedGround(WzSimulation &sim, int iff, unsigned int flags)
{
    std::vector<WzExistence *> found;
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->IsAlive() == KXTRUE && gnd->GetIff() == iff && (gnd->gndFlag & flags) == flags) {
            found.push_back(gnd);
        }
    }
    return found;
}

void CycleDestroy(WzExistence &obj)
{
    if (obj.IsAirplane() == KXTRUE) {
        static_cast<WzAirplane &>(obj).Prop().SetFlightState(WZDEAD, (WZDIEDOF)0);
    } else {
        static_cast<WzGround &>(obj).Prop().SetState(WZGNDDEAD);
    }
}

int CycleLivingObjects(WzSimulation &sim)
{
    int n = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        n += air->IsAlive() == KXTRUE ? 1 : 0;
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        n += gnd->IsAlive() == KXTRUE ? 1 : 0;
    }
    return n;
}

// Every round: the generator called, its living traffic counted against the limit the call
// reports, then some of it destroyed so that the next round must replace them (a whole
// endurance wave: with 15 minutes left the next one, an enemy larger up to five, comes only
// once the last is shot down). At the end every generated object is destroyed and left in
// the lists, every other object as it was; every object made was announced once.
TEST_F(TrafficFlight, EachGeneratorKeepsItsTrafficAtItsLimitUntilTheMissionEnds)
{
    ASSERT_NE(nullptr, Target());
    int waveSize = 0;
    double gLimit = 4.0;
    WzMissionEnemyGroundAttackerInfo attackers;
    attackers.allowBomb = KXTRUE;  // every attacker type qualifies: no draw is refused
    attackers.allowStealth = KXTRUE;
    WzInterceptMissionInfo intercept;
    intercept.numWingman = 2;
    const int playerSide = player->GetIff();
    const struct {
        const char *what;
        std::function<int(void)> generate;  // one call; the traffic it must leave alive
        std::function<std::vector<WzExistence *>(void)> traffic;
        int most;        // never more alive than this
        size_t lost;     // destroyed after each round
        bool tankField;  // its regions are the tank field's, placed in place of TEST_FIELD and its start positions
    } cases[] = {
        {"endurance enemies",
         [&] {
             Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
             return waveSize;
         },
         [&] { return CycleMissionAirplanes(Sim(), 3); }, 5, 5, false},
        {"intercept wingmen",
         [&] {
             Traffic().GenerateFriendlyAirplane(intercept);
             return intercept.numWingman;
         },
         [&] { return CycleMissionAirplanes(Sim(), playerSide); }, 2, 2, false},
        {"attackers within reach of the target",
         [&] {
             Traffic().GenerateAttackerAirplane(4, attackers, 5000.0, KXFALSE, 300.0);
             return 4;
         },
         [&] { return CycleMissionAirplanes(Sim(), 3); }, 4, 2, false},
        {"enemy tanks",
         [&] {
             Traffic().GenerateTank(5, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
             return 5;
         },
         [&] { return CycleMarkedGround(Sim(), 3, WzMissionTraffic::enemyTankFlags); }, 5, 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tankField) {
            PlaceTankField();
        }
        const int livingBefore = CycleLivingObjects(Sim());
        const int listedBefore = Sim().GetNumAirplane() + Sim().GetNumGround();
        const size_t announcedBefore = peer.addedAirplanes.size() + peer.addedGrounds.size();
        for (int round = 0; round < cycleRounds; ++round) {
            SCOPED_TRACE(round);
            const int wanted = c.generate();
            std::vector<WzExistence *> living = c.traffic();
            EXPECT_EQ((size_t)wanted, living.size()) << "topped up to the limit";
            EXPECT_LE((int)living.size(), c.most);
            for (size_t i = 0; i < c.lost && i < living.size(); ++i) {
                CycleDestroy(*living[i]);
            }
        }
        const int listed = Sim().GetNumAirplane() + Sim().GetNumGround();
        EXPECT_GT(listed, listedBefore);
        EXPECT_EQ((size_t)(listed - listedBefore), peer.addedAirplanes.size() + peer.addedGrounds.size() - announcedBefore)
            << "each made object announced once";

        ASSERT_EQ(KXOK, Traffic().DestroyAutoGeneratedAirAndGnd());
        EXPECT_TRUE(c.traffic().empty()) << "none of it left alive";
        EXPECT_EQ(livingBefore, CycleLivingObjects(Sim())) << "only the generated objects destroyed";
        EXPECT_EQ(listed, Sim().GetNumAirplane() + Sim().GetNumGround()) << "the destroyed stay in the lists";
        EXPECT_EQ(KXTRUE, player->IsAlive());
        EXPECT_EQ(KXTRUE, Traffic().CheckInterceptMissionAvailable()) << "the mission's target is not the mission's traffic";
    }
}

// A flight that no world holds has no types to add from: every generator returns without a
// draw, an object, an announcement or a changed counter, and nothing is revived or reset.
// Whether it could host a mission is still answered from its own objects and field.
TEST(MissionTrafficWithoutWorld, NothingIsMadeRevivedOrReset)
{
    KxRecordingOutput quiet;
    SimulationFixture fixture;
    KxScenery scn;  // outlives the flight that places it
    RecordingLaunchSink peer;
    std::unique_ptr<WzSimulation> sim(new WzSimulation(nullptr));
    ASSERT_EQ(KXOK, fixture.LoadScenery(scn, "tanks.fld", FlatFieldText("RGN\nARE 1000 1000 1200 1100\nID 6\nEND\n")));
    WzField fld;
    fld.SetField(&scn);
    sim->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    WzAirplane *player = PilotFlight::SetFlying(fixture.AddAirplane(*sim, "TEST_JET", KxVec3()), KxVec3(0.0, 2000.0, 0.0), KxAtt3(), 200.0);
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(KXTRUE, sim->SetPlayerAirplane(player, KXFALSE));
    WzGround *target = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, target);
    target->isPrimaryTarget = KXTRUE;
    WzGround *wreck = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 50.0));
    ASSERT_NE(nullptr, wreck);
    wreck->Prop().SetState(WZGNDDEAD);
    sim->SetNetServer(&peer);

    WzSeedRandom(trafficSeed);
    const int firstDraw = WzRand();
    WzSeedRandom(trafficSeed);
    WzMissionTraffic &traffic = sim->GetMissionTraffic();
    int waveSize = 2;
    double gLimit = 5.0;
    traffic.GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    WzInterceptMissionInfo intercept;
    traffic.GenerateFriendlyAirplane(intercept);
    traffic.GenerateAttackerAirplane(3, WzMissionEnemyGroundAttackerInfo(), 20000.0, KXFALSE, 300.0);
    traffic.GenerateTank(4, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
    traffic.ReviveGround();
    EXPECT_EQ(KXERR, traffic.ResetAirplane(player));
    EXPECT_EQ(KXERR, traffic.ResetGround(wreck));

    EXPECT_EQ(firstDraw, WzRand()) << "no number drawn";
    EXPECT_EQ(2, waveSize);
    EXPECT_DOUBLE_EQ(5.0, gLimit);
    EXPECT_EQ(1, sim->GetNumAirplane());
    EXPECT_EQ(2, sim->GetNumGround());
    EXPECT_EQ(KXFALSE, wreck->IsAlive());
    EXPECT_TRUE(peer.addedAirplanes.empty());
    EXPECT_TRUE(peer.addedGrounds.empty());
    EXPECT_EQ(KXTRUE, traffic.CheckInterceptMissionAvailable());
    EXPECT_EQ(KXTRUE, traffic.CheckCloseAirSupportMissionAvailable());
    sim->SetNetServer(nullptr);
}

}  // namespace
