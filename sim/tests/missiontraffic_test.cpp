// The traffic the missions add to a flight (endurance enemies, intercept wingmen, enemy
// attackers, close-air-support tanks), the availability tests, the removal, revival and
// reset of objects, on the world's own flight (PilotFlight over TEST_FIELD) with seeded
// random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzgroundattack.h"
#include "app/wzmissionsetup.h"
#include "sim/tests/missiontraffic_support.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"

namespace {

// Angle of the horizontal vector v from +z toward +x, degrees 0 to 360.
double TrafficBearing(const KxVec3 &v)
{
    // The arguments are x then z, the reverse of the usual order, so 0 lies along +z and the angle
    // grows toward +x. atan2 gives -180 to 180, so the next line moves negative angles up a turn:
    // (-1, 0, 0) gives -90, returned as 270.
    const double deg = atan2(v.x, v.z) * 180.0 / M_PI;
    return deg < 0.0 ? deg + 360.0 : deg;
}

// How many numbers the generator gave since it was seeded with seed, from the next number it gives.
int TrafficDrawsTaken(unsigned int seed)
{
    // The next number marks where the generator stands. The sequence is then replayed from the
    // seed until that number turns up: after two draws the next number is the third of the
    // sequence, found at n = 2. The caller must pass the seed it last set. An equal number earlier
    // in the sequence would give too small a count, and no match in 10000 draws gives -1.
    const int next = WzRand();
    WzSeedRandom(seed);
    for (int n = 0; n < 10000; ++n) {
        if (WzRand() == next) {
            return n;
        }
    }
    return -1;
}

// Attackers of these kinds, neither stealthy nor AGM-armed.
WzMissionEnemyGroundAttackerInfo TrafficAttackers(KXBOOL jet, KXBOOL ww2, KXBOOL airCover, KXBOOL bomb, KXBOOL heavyBomber)
{
    // A test that wants stealthy types sets allowStealth on the returned value. With it off, the
    // traffic refuses stealthy types and draws again, which changes both the types that appear and
    // the number of draws.
    WzMissionEnemyGroundAttackerInfo info;
    info.jet = jet;
    info.ww2 = ww2;
    info.allowAirCover = airCover;
    info.allowBomb = bomb;
    info.allowHeavyBomber = heavyBomber;
    info.allowStealth = KXFALSE;
    info.allowAGM = KXFALSE;
    return info;
}


// Endurance ----------------------------------------------------------------------------------

TEST_F(TrafficFlight, EnduranceWaveRule)
{
    // With no enemy alive the wave grows by one whatever the time left, up to five. With an enemy
    // alive it grows only while below a ceiling that rises as time runs out: at 100 s the ceiling
    // is 4, so a wave of 2 becomes 3, and with one enemy alive two are added. The G limit rises
    // from 4.0 to 4.7 in the calls that pass this test, even when the wave is already at five or
    // nobody is added.
    const struct {
        const char *what;
        int enemiesBefore;
        int waveSize;
        double remaining;  // s
        int waveAfter, added;
        double gAfter;
    } cases[] = {
        {"no enemy: the wave grows by one", 0, 0, 900.0, 1, 1, 4.7},
        {"no enemy: five at most", 0, 5, 900.0, 5, 5, 4.7},
        {"no enemy from four", 0, 4, 900.0, 5, 5, 4.7},
        {"600 s left: the ceiling 1 is reached", 1, 1, 600.0, 1, 0, 4.0},
        {"12 minutes left: the ceiling is 0", 1, 0, 720.0, 0, 0, 4.0},
        {"8 minutes left: still 1", 1, 1, 480.0, 1, 0, 4.0},
        {"7 minutes left: 2", 1, 1, 420.0, 2, 1, 4.7},
        {"100 s left: the ceiling 4", 1, 2, 100.0, 3, 2, 4.7},
        {"enemies alive reach the wave", 2, 1, 100.0, 2, 0, 4.7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Enemies left from the row before would count as alive and change the wave, so each row
        // starts by killing them.
        KillEnemies();
        for (int i = 0; i < c.enemiesBefore; ++i) {
            ASSERT_NE(nullptr, Enemy("TEST_JET", KxVec3(3000.0 * (i + 1), 3000.0, 0.0)));
        }
        // Counted after the row's own enemies are placed, so the difference below holds just what
        // the call added.
        const int before = Sim().GetNumAirplane();
        int waveSize = c.waveSize;
        double gLimit = 4.0;
        Traffic().GenerateEnemyAirplane(waveSize, gLimit, c.remaining, KXTRUE, KXTRUE, KXFALSE);
        EXPECT_EQ(c.waveAfter, waveSize);
        EXPECT_DOUBLE_EQ(c.gAfter, gLimit);
        EXPECT_EQ(c.added, Sim().GetNumAirplane() - before);
    }
}

// Checks a full wave at once: its geometry, loading, pilots, pairing and announcements, in the
// order the airplanes were added.
TEST_F(TrafficFlight, EnduranceEnemiesCircleTheReferencePairedAsWingmen)
{
    // The player is moved off the origin so that a ring wrongly centred on the origin would fail.
    // Its height of 1200 m must not matter either: the enemies are expected at 4000 m, and ref
    // below has no height.
    player->Prop().SetPosition(KxVec3(300.0, 1200.0, -400.0));
    const int before = Sim().GetNumAirplane();
    // With no enemy alive a wave of five stays five, which gives two full pairs and one airplane
    // without a partner.
    int waveSize = 5;
    double gLimit = 6.0;
    Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXFALSE, KXFALSE);
    const std::vector<WzAirplane *> enemy = AirplanesAfter(before);
    ASSERT_EQ(5u, enemy.size());
    ASSERT_EQ(5u, peer.addedAirplanes.size());
    const KxVec3 ref(300.0, 0.0, -400.0);
    for (size_t i = 0; i < enemy.size(); ++i) {
        SCOPED_TRACE(i);
        const WzAirplane &air = *enemy[i];
        const KxVec3 pos = air.GetPosition();
        const KxVec3 out(pos.x - ref.x, 0.0, pos.z - ref.z);
        EXPECT_NEAR(8000.0, out.GetLength(), 1e-6);
        EXPECT_DOUBLE_EQ(4000.0, pos.y);
        KxVec3 vel;
        air.Prop().GetVelocity(vel);
        // out points from the reference to the enemy and is 8000 m long, so out * (120 / 8000) is
        // 120 m/s outward. The sum is zero only if the enemy flies inward at exactly that speed
        // with no climb, so one test covers direction, speed and level flight.
        EXPECT_NEAR(0.0, (vel + out * (120.0 / 8000.0)).GetLength(), 1e-6) << "120 m/s toward the reference, level";
        if (i > 0) {
            const KxVec3 prev = enemy[i - 1]->GetPosition() - ref;
            // Each enemy stands 40 degrees on from the one before. Adding 360 before fmod keeps
            // the difference positive where the ring passes north: from 350 to 30 it is 30 - 350 +
            // 360 = 40, and from 50 to 90 it is 400, reduced to 40.
            EXPECT_NEAR(40.0, fmod(TrafficBearing(out) - TrafficBearing(KxVec3(prev.x, 0.0, prev.z)) + 360.0, 360.0), 1e-6);
        }
        EXPECT_STREQ("TEST_JET", air.Prop().GetIdentifier()) << "FIGHTER types without jet or WW2";
        EXPECT_EQ(3, air.GetIff());
        EXPECT_EQ(0x40u, air.airFlag);
        // The whole list is compared, so an extra, missing or reordered command fails. The order
        // matters in use: UNLOADWP after the LOADWEPN lines would take the missiles off again.
        const std::vector<std::string> cmd = {"UNLOADWP", "LOADWEPN AIM9X 1", "LOADWEPN AIM9 1", "CTLLDGEA FALSE", "INITFUEL 100%"};
        EXPECT_EQ(cmd, Commands(air));
        const WzDogfight *pilot = dynamic_cast<const WzDogfight *>(air.GetAutopilot());
        ASSERT_NE(nullptr, pilot);
        // The pilots fly with the limit as it was passed in, 6.0. The growth to 6.7, checked after
        // the loop, is for the next call.
        EXPECT_DOUBLE_EQ(6.0, pilot->GetGLimit());
        EXPECT_DOUBLE_EQ(1000.0, pilot->minimumAltitude);
        // i ^ 1 flips the lowest bit, so 0 and 1 name each other, as do 2 and 3. For the fifth
        // enemy it would give 5, past the end of the vector, hence the separate case with the null
        // key.
        const unsigned int partner = i == 4 ? WzExistence::nullSearchKey : enemy[i ^ 1]->SearchKey();
        EXPECT_EQ(partner, pilot->wingmanKey) << "pairs 0-1, 2-3, the fifth alone";
        EXPECT_EQ(&air, peer.addedAirplanes[i].first);
        EXPECT_EQ(1, peer.addedAirplanes[i].second);
    }
    EXPECT_DOUBLE_EQ(6.7, gLimit);
}

// The era flags choose the types, and allowAam decides whether a WW2 airplane gets its AIM9 line.
// Only TEST_WW2's commands are compared, so the empty list in the jet row is never used.
TEST_F(TrafficFlight, EnduranceTypesAndLoadingByEra)
{
    const struct {
        const char *what;
        KXBOOL jet, ww2, allowAam;
        std::set<std::string> types;
        std::vector<std::string> wwCommands;  // TEST_WW2's
    } cases[] = {
        {"jet", KXTRUE, KXFALSE, KXTRUE, {"TEST_JET"}, {}},
        {"WW2", KXFALSE, KXTRUE, KXTRUE, {"TEST_WW2"}, {"UNLOADWP", "LOADWEPN AIM9 2", "CTLLDGEA FALSE", "INITFUEL 100%"}},
        {"WW2 with jets", KXTRUE, KXTRUE, KXFALSE, {"TEST_JET", "TEST_WW2"}, {"UNLOADWP", "CTLLDGEA FALSE", "INITFUEL 100%"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> types;
        // The set of types must match exactly, so in the mixed row both types have to turn up.
        // Four waves of five make 20 draws, enough for both to appear under the seed.
        for (int wave = 0; wave < 4; ++wave) {
            // Living enemies count against the wave. Without destroying the last five, the next
            // call would add none.
            Traffic().DestroyAutoGeneratedAirAndGnd();
            const int before = Sim().GetNumAirplane();
            int waveSize = 5;
            double gLimit = 4.0;
            Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, c.allowAam, c.jet, c.ww2);
            for (const WzAirplane *air : AirplanesAfter(before)) {
                types.insert(air->Prop().GetIdentifier());
                if (std::string(air->Prop().GetIdentifier()) == "TEST_WW2") {
                    EXPECT_EQ(c.wwCommands, Commands(*air));
                }
            }
        }
        EXPECT_EQ(c.types, types);
    }
}

// The G limit grows by 0.7 a call up to 8.5 while the waves grow to five; a call without a
// reference airplane changes nothing.
TEST_F(TrafficFlight, EnduranceGLimitGrowsToItsMaximum)
{
    // Seven steps of 0.7 from 4.0 would give 8.9, so the seventh call stops at 8.5 and the eighth
    // stays there. The sums of 0.7 are not exact in binary, hence EXPECT_NEAR below.
    const struct {
        int waveSize, added;
        double gLimit;
    } steps[] = {{1, 1, 4.7}, {2, 2, 5.4}, {3, 3, 6.1}, {4, 4, 6.8}, {5, 5, 7.5}, {5, 5, 8.2}, {5, 5, 8.5}, {5, 5, 8.5}};
    double gLimit = 4.0;
    int waveSize = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.gLimit);
        const int before = Sim().GetNumAirplane();
        Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
        EXPECT_EQ(step.waveSize, waveSize);
        EXPECT_EQ(step.added, Sim().GetNumAirplane() - before);
        EXPECT_NEAR(step.gLimit, gLimit, 1e-9);
        // With nobody alive, the next call grows the wave whatever the time left and adds it in
        // full. At 900 s with an enemy alive the ceiling would hold it back.
        Traffic().DestroyAutoGeneratedAirAndGnd();
    }

    // On side 3 the player is one of the enemy's own and no longer serves as the reference. Both
    // values are passed by reference, so they are checked for being left alone as well as the
    // airplane count.
    player->SetIff(3);
    waveSize = 2;
    gLimit = 5.0;
    const int n = Sim().GetNumAirplane();
    Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    EXPECT_EQ(2, waveSize);
    EXPECT_DOUBLE_EQ(5.0, gLimit);
    EXPECT_EQ(n, Sim().GetNumAirplane());
}

// The enemies and attackers made in the air fly on under their pilots.
TEST_F(TrafficFlight, GeneratedAirplanesFlyUnderTheirPilots)
{
    // Attackers need a living primary target of side 0. Without this object the second call below
    // would add nothing.
    ASSERT_NE(nullptr, Target());
    const int before = Sim().GetNumAirplane();
    int waveSize = 2;
    double gLimit = 4.0;
    Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    WzMissionEnemyGroundAttackerInfo info;
    Traffic().GenerateAttackerAirplane(3, info, 20000.0, KXFALSE, 300.0);
    const std::vector<WzAirplane *> added = AirplanesAfter(before);
    ASSERT_EQ(3u, added.size()) << "two enemies, one attacker (the enemies count as attackers on their way)";
    // Three seconds let the pilots take over from the starting state. The limits below are wide on
    // purpose: the enemies start at 4000 m and 120 m/s, so they catch a fall or a loss of speed,
    // not a small change in how the pilots fly.
    flight.Fly(3.0);
    for (const WzAirplane *air : added) {
        SCOPED_TRACE(air->Prop().GetIdentifier());
        EXPECT_EQ(KXTRUE, air->Prop().IsActive());
        EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
        EXPECT_GT(air->GetPosition().y, 1000.0);
        EXPECT_GT(air->Prop().GetVelocity(), 60.0);
    }
}

// Without a network flight nothing is announced, and the traffic is made all the same.
TEST_F(TrafficFlight, NothingAnnouncedWithoutANetworkFlight)
{
    // The peer stays alive but is no longer attached, so its empty lists at the end show that no
    // call reached it. ReviveGround is included because it announces ground objects too.
    Sim().SetNetServer(nullptr);
    PlaceTankField();
    int waveSize = 0;
    double gLimit = 4.0;
    const int air = Sim().GetNumAirplane(), gnd = Sim().GetNumGround();
    Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    Traffic().GenerateTank(2, 0, KXFALSE, 0, 7, -1);
    Traffic().ReviveGround();
    EXPECT_EQ(air + 1, Sim().GetNumAirplane());
    EXPECT_EQ(gnd + 2, Sim().GetNumGround());
    EXPECT_TRUE(peer.addedAirplanes.empty());
    EXPECT_TRUE(peer.addedGrounds.empty());
}

// One seed, one traffic: the same types at the same places.
TEST_F(TrafficFlight, ASeedRepeatsTheTraffic)
{
    ASSERT_NE(nullptr, Target());
    PlaceTankField();
    WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXTRUE, KXFALSE, KXTRUE, KXTRUE, KXTRUE);
    info.allowStealth = KXTRUE;
    std::vector<std::string> run[2];
    // Seeding inside the loop starts both runs from the same number. The counts are taken anew
    // each time because the first run's tanks are still there. They do not reduce the second run's
    // four, since GenerateTank is told here not to count existing tanks.
    for (std::vector<std::string> &traffic : run) {
        const int nAir = Sim().GetNumAirplane(), nGnd = Sim().GetNumGround();
        WzSeedRandom(trafficSeed);
        int waveSize = 3;
        double gLimit = 4.0;
        Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXTRUE);
        // The wave of 3 grows to 4 because no enemy is alive. Those four count toward the number
        // asked for, so 7 leaves three attackers to add, the first term of the size checked at the
        // end.
        Traffic().GenerateAttackerAirplane(3 + 4, info, 20000.0, KXFALSE, 300.0);  // the enemies count as on their way
        Traffic().GenerateTank(4, 0, KXFALSE, 0, 7, -1);
        for (const WzAirplane *air : AirplanesAfter(nAir)) {
            traffic.push_back(std::string(air->Prop().GetIdentifier()) + " " + std::to_string(air->GetPosition().x) + " " +
                              std::to_string(air->GetPosition().z));
        }
        for (const WzGround *gnd : GroundsAfter(nGnd)) {
            traffic.push_back(std::to_string(gnd->GetPosition().x) + " " + std::to_string(gnd->GetPosition().z));
        }
        // Enemies left from the first run would hold back the wave and count as attackers on their
        // way, and the second run would add fewer.
        KillEnemies();
    }
    EXPECT_EQ(3u + 4u + 4u, run[0].size());
    EXPECT_EQ(run[0], run[1]);
}

// Attackers ----------------------------------------------------------------------------------

TEST(MissionTrafficCategories, AttackerCategoryWeights)
{
    // A category's weight is the number of times it stands in the list. With neither era the list
    // still holds one attacker entry, so there is something to draw from. Heavy bombers need the
    // bomb permission as well as their own, WW2 dive bombers need just the bomb permission, and
    // fighters come with the air cover.
    const KXBOOL T = KXTRUE, F = KXFALSE;
    const struct {
        const char *what;
        WzMissionEnemyGroundAttackerInfo info;
        std::map<int, int> weights;  // category, entries
    } cases[] = {
        {"neither era", TrafficAttackers(F, F, T, T, T), {{WZAIRPLANECATEGORY_ATTACKER, 1}}},
        {"jets", TrafficAttackers(T, F, F, F, F), {{WZAIRPLANECATEGORY_ATTACKER, 70}}},
        {"jets, heavy bombers without bombs", TrafficAttackers(T, F, F, F, T), {{WZAIRPLANECATEGORY_ATTACKER, 70}}},
        {"jets, everything",
         TrafficAttackers(T, F, T, T, T),
         {{WZAIRPLANECATEGORY_ATTACKER, 70}, {WZAIRPLANECATEGORY_FIGHTER, 10}, {WZAIRPLANECATEGORY_HEAVYBOMBER, 20}}},
        {"WW2 with bombs", TrafficAttackers(F, T, F, T, F), {{WZAIRPLANECATEGORY_WW2ATTACKER, 70}, {WZAIRPLANECATEGORY_WW2DIVEBOMBER, 50}}},
        {"both eras, everything",
         TrafficAttackers(T, T, T, T, T),
         {{WZAIRPLANECATEGORY_ATTACKER, 70},
          {WZAIRPLANECATEGORY_FIGHTER, 10},
          {WZAIRPLANECATEGORY_HEAVYBOMBER, 20},
          {WZAIRPLANECATEGORY_WW2ATTACKER, 70},
          {WZAIRPLANECATEGORY_WW2DIVEBOMBER, 50},
          {WZAIRPLANECATEGORY_WW2BOMBER, 50},
          {WZAIRPLANECATEGORY_WW2FIGHTER, 10}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int> weights;
        // The last row adds up to 70 + 10 + 20 + 70 + 50 + 50 + 10 = 280 entries, more than the
        // 256 in the array's type. It passes only if the list also keeps the entries beyond that
        // number.
        const KxArray<WZAIRPLANECATEGORY, 256> list = WzMissionTraffic::MakeAttackerCategoryList(c.info);
        for (long i = 0; i < list.GetN(); ++i) {
            ++weights[list[i]];
        }
        EXPECT_EQ(c.weights, weights);
    }
}

// With air cover, bombs and heavy bombers all off, the category list holds attackers alone, so the
// three airplanes must be of the one attacker type that is not stealthy.
TEST_F(TrafficFlight, AttackersSpawnAroundTheTargetUnderGroundAttackPilots)
{
    ASSERT_NE(nullptr, Target());
    const int before = Sim().GetNumAirplane();
    const WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE);
    Traffic().GenerateAttackerAirplane(3, info, 20000.0, KXFALSE, 300.0);
    const std::vector<WzAirplane *> added = AirplanesAfter(before);
    ASSERT_EQ(3u, added.size());
    EXPECT_EQ(3u, peer.addedAirplanes.size());
    // A pilot fresh from Create gives the expected values, so the test keeps working when the
    // defaults change and fails only if the mission overwrites them.
    const std::unique_ptr<WzGroundAttack> defaults(WzGroundAttack::Create());
    for (const WzAirplane *air : added) {
        EXPECT_STREQ("TEST_ATTACKER", air->Prop().GetIdentifier()) << "the stealthy attacker is refused";
        const KxVec3 pos = air->GetPosition();
        EXPECT_NEAR(20000.0, KxVec3(pos.x, 0.0, pos.z).GetLength(), 1e-6);
        EXPECT_DOUBLE_EQ(1515.0, pos.y);
        // The target stands at the origin, so the reversed position divided by the 20000 m radius
        // is a level unit vector toward it. Velocity and nose direction are both compared with it,
        // since an airplane could move one way and point another.
        const KxVec3 toTarget = KxVec3(-pos.x, 0.0, -pos.z) / 20000.0;
        KxVec3 vel;
        air->Prop().GetVelocity(vel);
        EXPECT_NEAR(0.0, (vel - toTarget * 300.0).GetLength(), 1e-6);
        EXPECT_NEAR(0.0, (air->GetAttitude().GetForwardVector() - toTarget).GetLength(), 1e-9);
        EXPECT_NEAR(0.0, air->GetAttitude().b(), 1e-12);
        EXPECT_EQ(3, air->GetIff());
        EXPECT_EQ(0x40u, air->airFlag);
        const std::vector<std::string> cmd = {"CTLLDGEA FALSE", "INITBOMB 0", "INITB250 0", "INITIAGM 0"};
        EXPECT_EQ(cmd, Commands(*air));
        const WzGroundAttack *pilot = dynamic_cast<const WzGroundAttack *>(air->GetAutopilot());
        ASSERT_NE(nullptr, pilot);
        EXPECT_DOUBLE_EQ(defaults->inboundSpeed, pilot->inboundSpeed) << "the intercept mission keeps the defaults";
        EXPECT_DOUBLE_EQ(defaults->agmReleaseDistance, pilot->agmReleaseDistance);
        EXPECT_EQ(WzGroundAttack::nullSearchKey, pilot->designatedTargetKey);
    }
    // The three are 20 km out, beyond the 10 km within which an unarmed airplane counts. They
    // count because of their rockets, so nobody is added.
    Traffic().GenerateAttackerAirplane(3, info, 20000.0, KXFALSE, 300.0);
    EXPECT_EQ(before + 3, Sim().GetNumAirplane()) << "three still carry rockets";
}

// An enemy on its way counts: it carries an anti-ground weapon, or it is within 10 km of
// the target. Farther away and unarmed, a fighter turns dogfighter and counts; a bomber is
// destroyed.
TEST_F(TrafficFlight, AttackersOnTheirWayAreCounted)
{
    ASSERT_NE(nullptr, Target());
    // Each airplane stands for one branch, with distances from the target at the origin: armed at
    // 30 km, unarmed at 9 km, two unloaded fighters at 15 km and a bomber with nothing to drop at
    // 12 km.
    WzAirplane *armedFar = Enemy("TEST_ATTACKER", KxVec3(30000.0, 1500.0, 0.0));
    WzAirplane *spentNear = Enemy("TEST_BOMBER", KxVec3(9000.0, 1500.0, 0.0));
    WzAirplane *fighterFar = Enemy("TEST_JET", KxVec3(0.0, 1500.0, 15000.0));
    WzAirplane *dogfighterFar = Enemy("TEST_JET", KxVec3(0.0, 1500.0, -15000.0));
    WzAirplane *bomberFar = Enemy("TEST_BOMBER", KxVec3(-12000.0, 1500.0, 0.0));
    ASSERT_TRUE(armedFar && spentNear && fighterFar && dogfighterFar && bomberFar);
    fighterFar->SendCommand("UNLOADWP");
    // The limit of 7.0 differs from the 4.0 given to a fighter that is turned into a dogfighter.
    // The pointer is kept only to be compared later, to show that this pilot was not replaced.
    WzDogfight *ownPilot = WzDogfight::Create();
    ownPilot->SetGLimit(7.0);
    dogfighterFar->SetAutopilot(ownPilot);
    dogfighterFar->SendCommand("UNLOADWP");
    // Guards the setup: at 30 km this airplane counts only through its weapons, so a type without
    // rockets would make the counts below fail for another reason.
    ASSERT_GT(armedFar->Prop().GetNumWeapon(WZWEAPON_RKT), 0);

    const WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE);
    const int before = Sim().GetNumAirplane();
    // Four are asked for and four count: the armed one, the near one, the fighter now turned and
    // the dogfighter. The same pass destroys the bomber, although nothing needs to be added.
    Traffic().GenerateAttackerAirplane(4, info, 20000.0, KXFALSE, 300.0);
    EXPECT_EQ(before, Sim().GetNumAirplane()) << "four counted";
    EXPECT_EQ(KXTRUE, armedFar->IsAlive());
    EXPECT_EQ(KXTRUE, spentNear->IsAlive());
    EXPECT_EQ(WZDEAD, bomberFar->Prop().GetFlightState());
    const WzDogfight *turned = dynamic_cast<const WzDogfight *>(fighterFar->GetAutopilot());
    ASSERT_NE(nullptr, turned);
    EXPECT_DOUBLE_EQ(4.0, turned->GetGLimit());
    EXPECT_DOUBLE_EQ(333.0, turned->minimumAltitude);
    EXPECT_EQ(ownPilot, dogfighterFar->GetAutopilot()) << "a dogfighter keeps its pilot";

    // The four still count, the turned fighter now as a dogfighter, so asking for five adds
    // exactly one. Had the bomber been counted, none would be added.
    Traffic().GenerateAttackerAirplane(5, info, 20000.0, KXFALSE, 300.0);
    EXPECT_EQ(before + 1, Sim().GetNumAirplane()) << "the destroyed bomber no longer counts";
}

// Ten refused types end the call: the bearing, then ten draws of a category and a type.
// The only WW2 attacker carries no rockets, so it qualifies only when bombs are allowed.
TEST_F(TrafficFlight, AttackersGiveUpAfterTenRefusedTypes)
{
    ASSERT_NE(nullptr, Target());
    // The new type is the one WW2 attacker, and it is given no weapons beyond what its category
    // needs for this test. That makes the bomb permission decide whether it qualifies.
    AddType("TEST_WW2_ATTACKER", "WW2ATTACKER", {}, "INITIAAM 0\n");
    const struct {
        // Refused, the call takes the bearing and ten pairs, 1 + 20 = 21 draws. Accepted, it takes
        // the bearing, one pair and one draw more, 4 in all, which also needs the first type drawn
        // under this seed to qualify.
        const char *what;
        KXBOOL bomb;
        int added, draws;
    } cases[] = {
        {"refused ten times", KXFALSE, 0, 1 + 10 * 2},
        {"allowed to bomb", KXTRUE, 1, 1 + 2 + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXFALSE, KXTRUE, KXFALSE, c.bomb, KXFALSE);
        const int before = Sim().GetNumAirplane();
        WzSeedRandom(trafficSeed);
        Traffic().GenerateAttackerAirplane(1, info, 20000.0, KXFALSE, 300.0);
        // Must come before anything else that draws. The helper replays from the seed, so it has
        // to be the seed set just above.
        EXPECT_EQ(c.draws, TrafficDrawsTaken(trafficSeed));
        EXPECT_EQ(before + c.added, Sim().GetNumAirplane());
    }
}

// The ground-to-air defence mission's attackers: fighters of the air cover dogfight, the
// others attack near the player's ground vehicle, with the defence mission's distances.
TEST_F(TrafficFlight, GroundToAirAttackersAimNearThePlayersVehicle)
{
    ASSERT_NE(nullptr, Target());
    // The vehicle is 200 m from the primary target at the origin. The ring of 5500 m is still
    // measured from the target, while the pilots must name the vehicle as theirs.
    WzGround *vehicle = flight.PlaceGround("TEST_TANK", KxVec3(200.0, 0.0, 0.0));
    ASSERT_NE(nullptr, vehicle);
    Sim().SetPlayerGround(vehicle, KXFALSE);
    WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXTRUE, KXFALSE, KXTRUE, KXTRUE, KXFALSE);
    info.allowStealth = KXTRUE;  // every type qualifies
    const int before = Sim().GetNumAirplane();
    // Attackers have 70 entries in the list and fighters 10, so about 30 * 10 / 80, or 4, of the
    // thirty should be fighters. That is enough for both branches of the loop to run, which the
    // counts at the end confirm.
    Traffic().GenerateAttackerAirplane(30, info, 5500.0, KXTRUE, 90.0);
    std::map<std::string, int> kinds;
    for (const WzAirplane *air : AirplanesAfter(before)) {
        EXPECT_NEAR(5500.0, KxVec3(air->GetPosition().x, 0.0, air->GetPosition().z).GetLength(), 1e-6);
        EXPECT_NEAR(90.0, air->Prop().GetVelocity(), 1e-9);
        EXPECT_TRUE(HasCommand(*air, "INITIAGM 0")) << "no AGM permission";
        if (air->Prop().GetAirplaneCategory() == WZAIRPLANECATEGORY_FIGHTER) {
            ++kinds["fighter"];
            // Bombs are allowed in this mission, yet a fighter of the air cover has them removed.
            // The attackers further down keep theirs.
            EXPECT_TRUE(HasCommand(*air, "INITBOMB 0"));
            EXPECT_TRUE(HasCommand(*air, "INITB250 0"));
            const WzDogfight *pilot = dynamic_cast<const WzDogfight *>(air->GetAutopilot());
            ASSERT_NE(nullptr, pilot);
            EXPECT_DOUBLE_EQ(5.0, pilot->GetGLimit());
            EXPECT_DOUBLE_EQ(333.0, pilot->minimumAltitude);
            continue;
        }
        ++kinds["attacker"];
        EXPECT_FALSE(HasCommand(*air, "INITBOMB 0")) << "bombs allowed";
        const WzGroundAttack *pilot = dynamic_cast<const WzGroundAttack *>(air->GetAutopilot());
        ASSERT_NE(nullptr, pilot);
        EXPECT_DOUBLE_EQ(600.0, pilot->agmReleaseDistance);
        EXPECT_DOUBLE_EQ(600.0, pilot->rocketReleaseDistance);
        EXPECT_DOUBLE_EQ(500.0, pilot->gunReleaseDistance);
        EXPECT_DOUBLE_EQ(2000.0, pilot->radiusLight);
        EXPECT_DOUBLE_EQ(3000.0, pilot->radiusHeavy);
        EXPECT_DOUBLE_EQ(90.0, pilot->inboundSpeed);
        EXPECT_EQ(KXTRUE, pilot->evadeMissile);
        EXPECT_DOUBLE_EQ(300.0, pilot->bomberAltitude);
        EXPECT_EQ(vehicle->SearchKey(), pilot->designatedTargetKey);
    }
    // The split is random, so beyond the total only its shape is checked: some fighters, and more
    // attackers than fighters.
    EXPECT_EQ(30, kinds["fighter"] + kinds["attacker"]);
    EXPECT_GT(kinds["fighter"], 0);
    EXPECT_GT(kinds["attacker"], kinds["fighter"]);
}

// The two calls each break one condition. The side is set back to 0 before the target is
// destroyed, so the second call can be refused only because the target is dead.
TEST_F(TrafficFlight, NoAttackerWithoutALivingPrimaryTargetOfSideZero)
{
    WzGround *target = Target();
    ASSERT_NE(nullptr, target);
    const WzMissionEnemyGroundAttackerInfo info = TrafficAttackers(KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE);
    const int before = Sim().GetNumAirplane();
    target->SetIff(1);
    Traffic().GenerateAttackerAirplane(2, info, 20000.0, KXFALSE, 300.0);
    target->SetIff(0);
    target->Prop().SetState(WZGNDDEAD);
    Traffic().GenerateAttackerAirplane(2, info, 20000.0, KXFALSE, 300.0);
    EXPECT_EQ(before, Sim().GetNumAirplane());
}

// Wingmen -------------------------------------------------------------------------------------

TEST_F(TrafficFlight, WingmenTakeTheRunwayStartsWithTheirReloadCommands)
{
    WzInterceptMissionInfo info;
    info.numWingman = 2;
    const int before = Sim().GetNumAirplane();
    Traffic().GenerateFriendlyAirplane(info);
    const std::vector<WzAirplane *> added = AirplanesAfter(before);
    ASSERT_EQ(2u, added.size());
    // The wingmen take the starts in this order, one each, so the index of an airplane among those
    // added also gives its start.
    const char *const start[] = {"RWY09_START", "RW_NORTH"};
    for (size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        const WzAirplane &air = *added[i];
        EXPECT_STREQ(start[i], air.GetStartPos());
        EXPECT_STREQ("TEST_JET", air.Prop().GetIdentifier());
        EXPECT_EQ(player->GetIff(), air.GetIff());
        EXPECT_TRUE(HasCommand(air, "INITIAGM 0"));
        EXPECT_TRUE(HasCommand(air, "INITBOMB 0"));
        // The expected counts are read from the airplane itself, so the stored commands restore
        // what it carried when it was made. UNLOADWP stands first so that a reload replaces the
        // weapons instead of adding to them.
        const std::vector<std::string> reload = {"UNLOADWP", "LOADWEPN IFLR 20", "LOADWEPN AIM120 " + std::to_string(air.Prop().GetNumWeapon(WZWEAPON_AIM120)),
                                                 "LOADWEPN AIM9 " + std::to_string(air.Prop().GetNumWeapon(WZWEAPON_AIM9)),
                                                 "LOADWEPN AIM9X " + std::to_string(air.Prop().GetNumWeapon(WZWEAPON_AIM9X))};
        std::vector<std::string> stored;
        for (const KxString &line : air.GetReloadCommand()) {
            stored.push_back(line.Txt());
        }
        EXPECT_EQ(reload, stored);
        // The list above is built from the same airplane and would agree even if it carried
        // nothing. This fixed number rules that out.
        EXPECT_EQ("LOADWEPN AIM9 4", reload[3]) << "TEST_JET's four AIM9";
        const WzDogfight *pilot = dynamic_cast<const WzDogfight *>(air.GetAutopilot());
        ASSERT_NE(nullptr, pilot);
        EXPECT_DOUBLE_EQ(9.0, pilot->GetGLimit());
        EXPECT_DOUBLE_EQ(333.0, pilot->minimumAltitude);
        EXPECT_EQ(0x40u, air.airFlag);
        EXPECT_DOUBLE_EQ(9.0, air.gLimit);
    }
    EXPECT_EQ(2u, peer.addedAirplanes.size());

    Traffic().GenerateFriendlyAirplane(info);
    EXPECT_EQ(before + 2, Sim().GetNumAirplane()) << "the count is reached";
    // One wingman is dead and the other alive with an empty tank. Neither counts toward the two
    // wanted, so the call adds two.
    added[0]->Prop().SetFlightState(WZDEAD, (WZDIEDOF)0);
    added[1]->SendCommand("INITFUEL 0%");
    Traffic().GenerateFriendlyAirplane(info);
    EXPECT_EQ(before + 4, Sim().GetNumAirplane()) << "a lost wingman and one without fuel replaced";
}

// Both ground states are tried with the player still set, then no player at all. The airplane
// count is compared once at the end, so an addition by any of the three calls fails the test.
TEST_F(TrafficFlight, NoWingmanForAPlayerOnTheGround)
{
    WzInterceptMissionInfo info;
    info.numWingman = 3;
    const int before = Sim().GetNumAirplane();
    for (WZFLIGHTSTATE state : {WZGROUND, WZGROUNDSTATIC}) {
        player->Prop().SetFlightState(state, (WZDIEDOF)0);
        Traffic().GenerateFriendlyAirplane(info);
    }
    Sim().SetPlayerAirplane(nullptr, KXFALSE);
    Traffic().GenerateFriendlyAirplane(info);
    EXPECT_EQ(before, Sim().GetNumAirplane());
}

// Tanks ---------------------------------------------------------------------------------------

bool TrafficInside(const KxVec3 &p, double x0, double z0, double x1, double z1)
{
    // The borders count as inside. The corners must be given lower value first, as the callers do,
    // or nothing is inside.
    return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1;
}

TEST_F(TrafficFlight, FriendlyTanksInRegionsSeven)
{
    PlaceTankField();
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        const int before = Sim().GetNumGround();
        // The third argument says whether existing tanks count toward the number. With KXFALSE the
        // second call makes ten more. The last argument is the strength, where -1 sends no
        // STRENGTH command.
        Traffic().GenerateTank(10, 0, KXFALSE, 0, 7, -1);
        const std::vector<WzGround *> added = GroundsAfter(before);
        ASSERT_EQ(10u, added.size()) << "existing tanks are not counted";
        for (const WzGround *gnd : added) {
            EXPECT_TRUE(TrafficInside(gnd->GetPosition(), 500.0, -200.0, 600.0, -100.0));
            EXPECT_NEAR(0.0, gnd->GetPosition().y, 1e-9) << "on the ground";
            EXPECT_EQ(WZGROUNDTYPE_TANK, gnd->Prop().GetGroundType());
            EXPECT_EQ(0, gnd->GetIff());
            EXPECT_EQ(KXTRUE, gnd->isPrimaryTarget);
            EXPECT_EQ(0u, gnd->gndFlag);
            EXPECT_EQ(0, gnd->cmd.GetN()) << "no STRENGTH";
        }
        // The peer's list is not cleared between the calls, so it must hold 10 and then 20.
        EXPECT_EQ(10u * call, peer.addedGrounds.size());
    }
    EXPECT_EQ(1, peer.addedGrounds[0].second);
}

TEST_F(TrafficFlight, EnemyTanksInRegionsSixMarkedAndCounted)
{
    PlaceTankField();
    // This tank is on side 3 and alive but carries none of the flags. It shows that the marks, not
    // the side, decide which tanks count.
    WzGround *unmarked = flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 500.0), KxAtt3(), 3);
    ASSERT_NE(nullptr, unmarked);
    const int before = Sim().GetNumGround();
    Traffic().GenerateTank(8, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
    const std::vector<WzGround *> added = GroundsAfter(before);
    ASSERT_EQ(8u, added.size()) << "a tank without the marks does not count";
    int inFirst = 0, inSecond = 0;
    for (const WzGround *gnd : added) {
        const KxVec3 &p = gnd->GetPosition();
        // Region 6 exists twice with equal areas, 200 by 100 m and 100 by 200 m. The two do not
        // overlap, so a sum of 8 after the loop means that each tank stands in one of them, and
        // both counts must be above zero.
        inFirst += TrafficInside(p, 1000.0, 1000.0, 1200.0, 1100.0) ? 1 : 0;
        inSecond += TrafficInside(p, -1500.0, -1500.0, -1400.0, -1300.0) ? 1 : 0;
        // 0x6c is 0x40 + 0x20 + 0x08 + 0x04. Two of these bits matter in the tests below: 0x40
        // marks generated objects to be destroyed, and 0x20 keeps a tank from being revived.
        EXPECT_EQ(0x6cu, gnd->gndFlag);
        EXPECT_EQ(3, gnd->GetIff());
        ASSERT_EQ(1, gnd->cmd.GetN());
        EXPECT_STREQ("STRENGTH 4", gnd->cmd[0].Txt());
        EXPECT_EQ(4, gnd->Prop().GetDamageTolerance());
        // The height is copied from initPosition itself, so only x and z are compared.
        EXPECT_NEAR(0.0, (gnd->initPosition - KxVec3(p.x, gnd->initPosition.y, p.z)).GetLength(), 1e-9) << "settled where it stands";
    }
    EXPECT_EQ(8, inFirst + inSecond);
    EXPECT_GT(inFirst, 0);
    EXPECT_GT(inSecond, 0);

    // Here existing tanks count. Eight living ones fill the number, so nothing is added, and once
    // one is destroyed the next call makes exactly one.
    Traffic().GenerateTank(8, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
    EXPECT_EQ(before + 8, Sim().GetNumGround());
    added[3]->Prop().SetState(WZGNDDEAD);
    Traffic().GenerateTank(8, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
    EXPECT_EQ(before + 9, Sim().GetNumGround()) << "the destroyed one replaced";
}

// The first call runs on the bare field. The second runs after regions 6 and 7 are in place but
// asks for id 9, so a region of another id must not be used instead.
TEST_F(TrafficFlight, NoTankWithoutARegionOfTheId)
{
    const int before = Sim().GetNumGround();
    Traffic().GenerateTank(5, 0, KXFALSE, 0, 6, -1);  // TEST_FIELD has none
    PlaceTankField();
    Traffic().GenerateTank(5, 0, KXFALSE, 0, 9, -1);
    EXPECT_EQ(before, Sim().GetNumGround());
}

// A simulation that is not the world's flight cannot add through the world: each failed
// tank still takes its place (a region, four weights and a type drawn), and the call ends.
TEST(MissionTrafficTanks, AFailingAddUsesAPlace)
{
    KxRecordingOutput quiet;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    KxScenery scn;
    ASSERT_EQ(KXOK, fixture.LoadScenery(scn, "tanks.fld", FlatFieldText("RGN\nARE 1000 1000 1200 1100\nID 6\nEND\nRGN\nARE 500 -200 600 -100\nID 7\nEND\n")));
    WzField fld;
    fld.SetField(&scn);
    sim->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    WzSeedRandom(trafficSeed);
    sim->GetMissionTraffic().GenerateTank(3, 0, KXFALSE, 0, 7, -1);
    // Three places of six draws each make 18. One region 7 exists, yet its choice still takes a
    // draw. If a failed add were tried again for the same place, the count would be higher.
    EXPECT_EQ(3 * 6, TrafficDrawsTaken(trafficSeed));
    EXPECT_EQ(0, sim->GetNumGround());
}

// Availability, removal, revival, reset ------------------------------------------------------

TEST_F(TrafficFlight, MissionAvailability)
{
    EXPECT_EQ(KXFALSE, Traffic().CheckInterceptMissionAvailable()) << "no ground object";
    WzGround *gnd = Target();
    ASSERT_NE(nullptr, gnd);
    const struct {
        const char *what;
        int iff;
        KXBOOL primary;
        WZGNDSTATE state;
        KXBOOL intercept;
    } cases[] = {
        {"a living primary target of side 0", 0, KXTRUE, WZGNDALIVE, KXTRUE},
        {"of side 1", 1, KXTRUE, WZGNDALIVE, KXFALSE},
        {"not a primary target", 0, KXFALSE, WZGNDALIVE, KXFALSE},
        {"destroyed", 0, KXTRUE, WZGNDDEAD, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All three properties are set in every row, so no row depends on the one before. Each row
        // after the first differs from it in one property.
        gnd->SetIff(c.iff);
        gnd->isPrimaryTarget = c.primary;
        gnd->Prop().SetState(c.state);
        EXPECT_EQ(c.intercept, Traffic().CheckInterceptMissionAvailable());
        EXPECT_EQ(KXFALSE, Traffic().CheckCloseAirSupportMissionAvailable()) << "TEST_FIELD has no region 6";
    }
    // The last row left the target destroyed, so the regions alone are not enough. Only when the
    // target lives again are both conditions met.
    PlaceTankField();
    EXPECT_EQ(KXFALSE, Traffic().CheckCloseAirSupportMissionAvailable()) << "the target destroyed";
    gnd->Prop().SetState(WZGNDALIVE);
    EXPECT_EQ(KXTRUE, Traffic().CheckCloseAirSupportMissionAvailable());
}

TEST_F(TrafficFlight, GeneratedObjectsDestroyedAndGroundRevivedButEnemyTanks)
{
    PlaceTankField();
    // With nobody alive the wave grows from 1 to 2, which is where the two dead airplanes counted
    // below come from.
    int waveSize = 1;
    double gLimit = 4.0;
    Traffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    Traffic().GenerateTank(3, WzMissionTraffic::enemyTankFlags, KXTRUE, 3, 6, 4);
    Traffic().GenerateTank(2, 0, KXFALSE, 0, 7, -1);
    const int nAir = Sim().GetNumAirplane(), nGnd = Sim().GetNumGround();

    EXPECT_EQ(KXOK, Traffic().DestroyAutoGeneratedAirAndGnd());
    // Destroying leaves the objects in the simulation as dead ones, so the totals stay the same.
    EXPECT_EQ(nAir, Sim().GetNumAirplane());
    EXPECT_EQ(nGnd, Sim().GetNumGround());
    int deadAir = 0;
    for (const WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
        // Compared as an equivalence: flagged airplanes must be dead, and those without the flag,
        // such as the player, must not be.
        EXPECT_EQ((air->airFlag & 0x40) != 0, air->Prop().GetFlightState() == WZDEAD);
        deadAir += air->IsAlive() == KXTRUE ? 0 : 1;
    }
    EXPECT_EQ(2, deadAir);
    const std::vector<WzGround *> gnd = GroundsAfter(0);
    ASSERT_EQ(5u, gnd.size());
    // The tanks come in the order they were made: 0 to 2 are the marked enemy tanks, 3 and 4 the
    // friendly ones. The friendly tanks were made with flags 0, so they are not destroyed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i >= 3 ? KXTRUE : KXFALSE, gnd[i]->IsAlive()) << i;
    }

    // One friendly tank is now dead and one alive. Both are announced below, so the revival
    // announces the living one as well. The list is cleared first because it still holds the five
    // additions.
    gnd[4]->Prop().SetState(WZGNDDEAD);
    peer.addedGrounds.clear();
    Traffic().ReviveGround();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i >= 3 ? KXTRUE : KXFALSE, gnd[i]->IsAlive()) << "flag 0x20 keeps the enemy tanks dead: " << i;
    }
    ASSERT_EQ(2u, peer.addedGrounds.size()) << "the revived announced again";
    EXPECT_EQ(gnd[3], peer.addedGrounds[0].first);
    EXPECT_EQ(gnd[4], peer.addedGrounds[1].first);
}

TEST_F(TrafficFlight, ResetPutsObjectsBackAsTheyWereAdded)
{
    WzInterceptMissionInfo info;
    info.numWingman = 2;
    Traffic().GenerateFriendlyAirplane(info);
    WzAirplane *wingman = Sim().GetAirplaneById(Sim().GetNumAirplane() - 1);
    ASSERT_STREQ("RW_NORTH", wingman->GetStartPos());
    const KxVec3 start = wingman->GetPosition();
    // The wingman is moved, crashed and left with other fuel, so the reset has to restore
    // position, state and commands, each of which is checked.
    wingman->Prop().SetPosition(KxVec3(3000.0, 2000.0, 100.0));
    wingman->Prop().Crash((WZDIEDOF)0);
    wingman->SendCommand("INITFUEL 20%");
    EXPECT_EQ(KXOK, Traffic().ResetAirplane(wingman));
    EXPECT_EQ(KXTRUE, wingman->IsAlive());
    EXPECT_NEAR(0.0, (wingman->GetPosition() - start).GetLength(), 1e-6);
    // The fuel command sent above is replayed: 20 % of 3200 is 640. A reset that only reloaded the
    // type would leave 75 %, or 2400.
    EXPECT_NEAR(0.2 * 3200.0, wingman->Prop().GetFuelLeft(), 1.0) << "its commands again (the type loads 75 %)";
    EXPECT_EQ(KXERR, Traffic().ResetAirplane(nullptr));

    WzGround *tank = flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, tank);
    // Settle moves the tank and also sets the place a reset returns to, here position and heading
    // in two calls. Setting the position through Prop further down moves it without changing that
    // place, so the reset must give (50, 0, 60), neither the origin nor (400, 0, 400).
    tank->Settle(KxVec3(50.0, 0.0, 60.0));
    tank->Settle(KxAtt3(M_PI / 6.0, 0.0, 0.0));
    tank->SendCommand("STRENGTH 9");
    tank->Prop().SetPosition(KxVec3(400.0, 0.0, 400.0));
    tank->Prop().SetState(WZGNDDEAD);
    EXPECT_EQ(KXOK, Traffic().ResetGround(tank));
    EXPECT_EQ(KXTRUE, tank->IsAlive());
    EXPECT_NEAR(0.0, (tank->GetPosition() - KxVec3(50.0, 0.0, 60.0)).GetLength(), 1e-9);
    EXPECT_NEAR(M_PI / 6.0, tank->GetAttitude().h(), 1e-9);
    EXPECT_EQ(9, tank->Prop().GetDamageTolerance());
    EXPECT_EQ(KXERR, Traffic().ResetGround(nullptr));
}

}  // namespace
