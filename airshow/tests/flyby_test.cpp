// The airliner fly-by over the sample fields: the scenes of kinds 0 to 11, the set-up's
// failure on a field that lacks an element, the escort's smoke, the airliners of kind 6, the
// warbird escorts of kinds 10 and 11, the camera's choices and the demonstration run of kind 3.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "airshow/tests/demoflight_support.h"
#include "airshow/wzconcordeflyby.h"
#include "airshow/wzdemomode.h"
#include "airshow/wzdemomodecamera.h"
#include "app/wzatmosphere.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

int FlyByPilotType(const WzAirplane *air)
{
    return air != nullptr && air->GetAutopilot() != nullptr ? air->GetAutopilot()->Type() : -1;
}

double FlyByHorizontalDistance(const KxVec3 &a, const KxVec3 &b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

class FlyByTest : public ::testing::Test {
protected:
    void SetUp() override { WzSeedRandom(11); }
    KXRESULT SetUpKind(int kind, const char *field = "HEATHROW", bool airliners = true) { return demo.SetUpFlyBy(info, kind, field, airliners); }
    DemoFlight demo;
    WzDemoModeInfo info{WZDEMOMODE_DOGFIGHT};
    KxRecordingOutput quiet;
};

// Every kind builds its scene on HEATHROW: the demonstration's kind, the airplanes, the lead's
// pilot and altitude band, the slots filled.
TEST_F(FlyByTest, EveryKindBuildsItsSceneOnTheSampleField)
{
    const struct {
        int kind;
        WZDEMOMODETYPE type;
        size_t minAirplanes, maxAirplanes;
        int leadPilot;  // the lead's pilot kind; -1 for any
        double minAltitude, maxAltitude;
        int slots, escorts;  // filled slots 1 to 10 and -1 to -10
    } cases[] = {
        {0, WZDEMOMODE_FLYBY, 1, 1, -1, -1.0, 10.0, 1, 0},
        {1, WZDEMOMODE_FLYBY, 2, 2, WzAutopilot::TYPE_LANDING, 899.0, 901.0, 2, 0},
        {2, WZDEMOMODE_FLYBY, 10, 10, WzAutopilot::TYPE_GOTOPOSITION, 299.0, 301.0, 1, 9},
        {3, WZDEMOMODE_FLYBY, 3, 3, WzAutopilot::TYPE_GOTOPOSITION, 329.0, 331.0, 3, 0},
        {4, WZDEMOMODE_FLYBY, 1, 1, WzAutopilot::TYPE_TAKEOFF, -1.0, 10.0, 1, 0},
        {5, WZDEMOMODE_FLYBY, 1, 1, WzAutopilot::TYPE_GOTOPOSITION, 15999.0, 16001.0, 1, 0},
        {6, WZDEMOMODE_FLYBY, 1, 7, WzAutopilot::TYPE_GOTOPOSITION, 11999.0, 12001.0, 1, 0},
        {7, WZDEMOMODE_LANDING, 1, 1, WzAutopilot::TYPE_LANDING, 100.0, 5000.0, 0, 0},
        {8, WZDEMOMODE_AIRSHOW, 1, 1, -1, -1.0, 5000.0, 1, 0},
        {9, WZDEMOMODE_AIRSHOW, 1, 1, -1, -1.0, 5000.0, 1, 0},
        {10, WZDEMOMODE_FLYBY, 5, 5, WzAutopilot::TYPE_GOTOPOSITION, 149.0, 151.0, 1, 2},
        {11, WZDEMOMODE_FLYBY, 6, 6, WzAutopilot::TYPE_GOTOPOSITION, 149.0, 151.0, 1, 2},
        {12, WZDEMOMODE_FLYBY, 0, 0, -1, 0.0, 0.0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        WzDemoModeInfo fresh(WZDEMOMODE_DOGFIGHT);
        info = fresh;
        ASSERT_EQ(KXOK, SetUpKind(c.kind));
        EXPECT_EQ(c.type, info.demoType);
        const std::vector<WzAirplane *> all = DemoFlightAirplanes(demo.Sim());
        EXPECT_GE(all.size(), c.minAirplanes);
        EXPECT_LE(all.size(), c.maxAirplanes);
        int slots = 0, escorts = 0;
        for (int k = 0; k < WzDemoModeInfo::numFormationSlot; ++k) {
            slots += info.formationPos[k] != nullptr ? 1 : 0;
            escorts += info.formationNeg[k] != nullptr ? 1 : 0;
        }
        if (c.type != WZDEMOMODE_AIRSHOW) {  // the air show's set-up fills the slots by its own rule
            EXPECT_EQ(c.slots, slots);
            EXPECT_EQ(c.escorts, escorts);
        }
        if (all.empty()) {
            continue;
        }
        WzAirplane *lead = all.front();
        EXPECT_EQ(std::string("CONCORDE"), lead->GetIdentifier());
        if (c.type == WZDEMOMODE_FLYBY) {
            EXPECT_EQ(lead, info.formationPos[0]);
            EXPECT_EQ(c.kind, info.flyByType);
            EXPECT_EQ(0, info.flyByStage);
        }
        if (c.leadPilot >= 0) {
            EXPECT_EQ(c.leadPilot, FlyByPilotType(lead));
        }
        EXPECT_GE(lead->GetPosition().y, c.minAltitude);
        EXPECT_LE(lead->GetPosition().y, c.maxAltitude);
    }
}

// Kind 2 heads for the show centre 300 m up with the nine display jets in station behind and
// below; kind 3's echelon flies east at 330 m toward a turn mark, the last one the player's.
TEST_F(FlyByTest, EscortedPassAndEchelonStations)
{
    ASSERT_EQ(KXOK, SetUpKind(2));
    KxVec3 centre;
    ASSERT_EQ(KXOK, demo.Sim().GetTerrain().GetRegionCenterByTag(centre, "BUCKINGHAM_SHOWCENTER"));
    EXPECT_NEAR(0.0, FlyByHorizontalDistance(centre, info.refPoint), 0.01);
    EXPECT_EQ(300.0, info.refPoint.y);
    WzAirplane *lead = info.formationPos[0];
    EXPECT_NEAR(9000.0, FlyByHorizontalDistance(lead->GetPosition(), info.refPoint), 1.0);
    EXPECT_NEAR(2.2 * lead->Prop().GetEstimatedLandingSpeed(), lead->Prop().GetVelocity(), 0.5);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        WzAirplane *hawk = info.formationNeg[i];
        ASSERT_NE(nullptr, hawk);
        EXPECT_EQ(std::string("HAWK_REDARROWS"), hawk->GetIdentifier());
        const WzFormation *wing = dynamic_cast<const WzFormation *>(hawk->GetAutopilot());
        ASSERT_NE(nullptr, wing);
        EXPECT_EQ(lead, wing->GetLeader(demo.Sim().GetLookup()));
        EXPECT_EQ(KXFALSE, wing->buttonSync);
        KxVec3 rel;
        lead->GetAttitude().MulInverse(rel, hawk->GetPosition() - lead->GetPosition());
        EXPECT_NEAR(0.0, (rel - wing->GetShouldBe()).GetLength(), 0.01);
        EXPECT_LE(wing->GetShouldBe().z, -42.0);
        EXPECT_LT(wing->GetShouldBe().y, 0.0);
    }

    ASSERT_EQ(KXOK, SetUpKind(3));
    ASSERT_NE(nullptr, info.refObj);
    EXPECT_EQ(demo.Sim().FindGroundByTag("LHR_27R"), info.refObj);
    EXPECT_EQ(info.formationPos[2], demo.Sim().GetPlayerAirplane());
    for (int k = 0; k < 3; ++k) {
        WzAirplane *air = info.formationPos[k];
        ASSERT_NE(nullptr, air);
        EXPECT_NEAR(1.0, air->GetAttitude().GetForwardVector().x, 1e-9) << "heading east";
        const WzGotoPosition *pilot = dynamic_cast<const WzGotoPosition *>(air->GetAutopilot());
        ASSERT_NE(nullptr, pilot);
        EXPECT_EQ(KXTRUE, pilot->straight);
        EXPECT_EQ(0.0, pilot->minimumAltitude);
        EXPECT_EQ(330.0, pilot->GetNextWayPoint().y);
    }
    EXPECT_NEAR(80.0, (info.formationPos[1]->GetPosition() - info.formationPos[0]->GetPosition()).GetLength(), 0.5);
}

// On a field without an element the kind needs the set-up answers KXERR; the airliner added
// before the missing element stays in the flight. Kind 2 falls back to a primary ILS.
TEST_F(FlyByTest, AFieldWithoutANeededElementFailsTheSetUp)
{
    const struct {
        int kind;
        const char *field;
        KXRESULT result;
        int airplanes;  // that stay
    } cases[] = {
        {0, "AOMORI", KXERR, 1},          // no RW9R to RW27L
        {1, "AOMORI", KXERR, 0},          // no LHR_27R
        {2, "AOMORI", KXOK, 10},          // no show centre: a primary ILS instead
        {3, "AOMORI", KXERR, 0},          // no turn mark
        {4, "AOMORI", KXERR, 1},          // no GATWICK start
        {10, "ATSUGI_AIRBASE", KXOK, 5},  // its ILS can be a viewpoint
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " on " + c.field);
        EXPECT_EQ(c.result, SetUpKind(c.kind, c.field));
        EXPECT_EQ((size_t)c.airplanes, DemoFlightAirplanes(demo.Sim()).size());
    }
    ASSERT_EQ(KXOK, SetUpKind(2, "AOMORI"));
    const WzGround *ils = demo.Sim().FindGroundByTag("ILS_RW10");
    const WzGround *other = demo.Sim().FindGroundByTag("ILS_RW28");
    ASSERT_NE(nullptr, ils);
    ASSERT_NE(nullptr, other);
    EXPECT_LT(std::min(FlyByHorizontalDistance(info.refPoint, ils->GetPosition()), FlyByHorizontalDistance(info.refPoint, other->GetPosition())), 0.01);
    EXPECT_EQ(300.0, info.refPoint.y);

    // An empty field has no ILS and no start position: no viewpoint for kinds 10 and 11,
    // no landing candidate for kind 7 and no start for kind 5, whose airliners stay.
    const struct {
        int kind;
        int airplanes;
    } bare[] = {{5, 1}, {7, 1}, {10, 0}, {11, 0}};
    for (const auto &c : bare) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " on an empty field");
        demo.World().TerminateSimulation();
        demo.World().PrepareSimulation();
        demo.World().SetEmptyField();
        EXPECT_EQ(KXERR, PrepareConcordeFlyby(demo.World(), info, c.kind));
        EXPECT_EQ((size_t)c.airplanes, DemoFlightAirplanes(demo.Sim()).size());
    }
}

// Kind 2 at its first pass: the escort smokes within 1200 m of the centre and not at 1500 m;
// beyond 5 km the next stage begins; on the second pass the end comes 2 km past the centre.
TEST_F(FlyByTest, EscortSmokesOnlyNearTheShowCentre)
{
    ASSERT_EQ(KXOK, SetUpKind(2));
    WzAirplane *lead = info.formationPos[0];
    const struct {
        double distance;
        int stageBefore, stageAfter;
        KXBOOL smoke;
        bool endScheduled;
    } cases[] = {
        {2500.0, 0, 0, KXFALSE, false}, {1900.0, 0, 1, KXFALSE, false}, {1500.0, 1, 1, KXFALSE, false},
        {1100.0, 1, 1, KXTRUE, false},  {1500.0, 1, 1, KXFALSE, false}, {5100.0, 1, 2, KXFALSE, false},
        {1900.0, 2, 3, KXFALSE, false}, {1100.0, 3, 3, KXTRUE, false},  {2100.0, 3, 3, KXFALSE, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " m at stage " + std::to_string(c.stageBefore));
        info.flyByStage = c.stageBefore;
        lead->Prop().SetPosition(info.refPoint + KxVec3(c.distance, 0.0, 0.0));
        EXPECT_EQ(1, ConcordeFlyByOneStep(demo.Sim(), info));
        EXPECT_EQ(c.stageAfter, info.flyByStage);
        if (c.stageBefore % 2 == 1) {
            for (WzAirplane *hawk : info.formationNeg) {
                if (hawk != nullptr) {
                    EXPECT_EQ(c.smoke, hawk->Prop().GetSmokeButton());
                }
            }
        }
        EXPECT_EQ(c.endScheduled, info.terminateTime > 0.0);
    }
    EXPECT_NEAR(demo.Sim().CurrentTime() + 1.0, info.terminateTime, 1e-9);
}

// Kind 6 with CONCORDE the only jet airliner of the catalogue: every slot drawn is skipped.
// With the B737 too, only B737s fly ahead, 4 km apart, 600 m to alternate sides.
TEST_F(FlyByTest, SupersonicCruiseSkipsAConcordeSlot)
{
    ASSERT_EQ(KXOK, SetUpKind(6, "HEATHROW", false));
    EXPECT_EQ(1u, DemoFlightAirplanes(demo.Sim()).size());

    DemoFlight withAirliners;
    bool skipped = false;
    for (unsigned int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        WzSeedRandom(seed);
        ASSERT_EQ(KXOK, withAirliners.SetUpFlyBy(info, 6));
        const std::vector<WzAirplane *> all = DemoFlightAirplanes(withAirliners.Sim());
        ASSERT_GE(all.size(), 1u);
        WzAirplane *lead = all.front();
        EXPECT_NEAR(1.95 * WzGetMachOne(12000.0), lead->Prop().GetVelocity(), 0.5);
        std::set<long> rows;
        for (size_t i = 1; i < all.size(); ++i) {
            EXPECT_EQ(std::string("B737-800"), all[i]->GetIdentifier());
            KxAtt3 level = lead->GetAttitude();
            level.SetP(0.0);
            KxVec3 rel;
            level.MulInverse(rel, all[i]->GetPosition() - lead->GetPosition());
            const long row = lround(rel.z / 4000.0) - 1;
            EXPECT_NEAR(4000.0 * (row + 1), rel.z, 0.5);
            EXPECT_NEAR(row % 2 == 0 ? 600.0 : -600.0, rel.x, 0.5);
            rows.insert(row);
        }
        // A row left empty before the last one filled is a CONCORDE drawn.
        skipped = skipped || (!rows.empty() && (size_t)(*rows.rbegin() + 1) > rows.size());
    }
    EXPECT_TRUE(skipped) << "no seed drew a CONCORDE slot";
}

// Kinds 10 and 11 both keep two Spitfires and two Hurricanes; the third escort position holds
// the second Hurricane in 10 and the unarmed Lancaster in 11, whose station is in the
// airliner's pitched axes.
TEST_F(FlyByTest, WarbirdKindsDifferInTheirThirdEscort)
{
    const struct {
        int kind;
        const char *third;
    } cases[] = {{10, "HURRICANE"}, {11, "LANCASTER"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(KXOK, SetUpKind(c.kind));
        std::multiset<std::string> types;
        for (WzAirplane *air : DemoFlightAirplanes(demo.Sim())) {
            types.insert(air->GetIdentifier());
        }
        EXPECT_EQ(2u, types.count("SPITFIRE"));
        EXPECT_EQ(2u, types.count("HURRICANE"));
        EXPECT_EQ(c.kind == 11 ? 1u : 0u, types.count("LANCASTER"));
        ASSERT_NE(nullptr, info.formationNeg[1]);
        ASSERT_NE(nullptr, info.formationNeg[2]);
        EXPECT_EQ(std::string("HURRICANE"), info.formationNeg[1]->GetIdentifier());
        EXPECT_EQ(std::string(c.third), info.formationNeg[2]->GetIdentifier());
        WzAirplane *lead = info.formationPos[0];
        EXPECT_NEAR(M_PI / 20.0, lead->GetAttitude().p(), 1e-9);
        const WzFormation *wing = dynamic_cast<const WzFormation *>(info.formationNeg[2]->GetAutopilot());
        ASSERT_NE(nullptr, wing);
        EXPECT_EQ(KXFALSE, wing->gearCopy);
        if (c.kind == 11) {
            // The Lancaster behind and level is above the tail of the nose-up airliner.
            EXPECT_NEAR(44.0 * sin(M_PI / 20.0), wing->GetShouldBe().y, 1e-6);
            EXPECT_NEAR(-44.0 * cos(M_PI / 20.0), wing->GetShouldBe().z, 1e-6);
            const WzAirplane *armed = dynamic_cast<const WzAirplane *>(demo.World().AddAirplane("LANCASTER", KXFALSE, 0));
            ASSERT_NE(nullptr, armed);
            EXPECT_GT(armed->Prop().GetNumWeapon(WZWEAPON_B500), 0) << "a Lancaster of its type carries bombs";
            EXPECT_EQ(0, info.formationNeg[2]->Prop().GetNumWeapon(WZWEAPON_B500));
        } else {
            EXPECT_NEAR(0.0, (wing->GetShouldBe() - KxVec3(-30.0, 0.0, -37.0)).GetLength(), 1e-9);
        }
    }
}

// The views the camera draws over many changes, for a scene.
std::set<int> DrawnViews(WzSimulation &sim, WzDemoModeInfo &info, int changes)
{
    std::set<int> seen;
    for (int i = 0; i < changes; ++i) {
        if (DemoModeReconsiderConcordeFlyByViewMode(sim, info) == KXOK) {
            seen.insert(sim.GetViews().GetMainWindowViewMode());
        }
    }
    return seen;
}

// Below 150 m the camera never orbits; above it does. With only slot 1 filled there is no
// air-to-air view; with the twins of kind 1 there is, on the other twin.
TEST_F(FlyByTest, CameraOrbitsOnlyHighAndPairsOnlyTwoAirliners)
{
    ASSERT_EQ(KXOK, SetUpKind(5));
    WzAirplane *lead = info.formationPos[0];
    const struct {
        double altitude;
        bool orbits;
    } cases[] = {{149.0, false}, {150.0, true}, {16000.0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.altitude);
        lead->Prop().SetPosition(KxVec3(lead->GetPosition().x, c.altitude, lead->GetPosition().z));
        const std::set<int> seen = DrawnViews(demo.Sim(), info, 200);
        EXPECT_EQ(c.orbits, seen.count(WzFlightViews::WZVERTICALORBITINGVIEW) > 0);
        EXPECT_EQ(c.orbits, seen.count(WzFlightViews::WZHORIZONTALORBITINGVIEW) > 0);
        EXPECT_EQ(0u, seen.count(WzFlightViews::WZAIRTOAIRVIEW));
        EXPECT_EQ(0u, seen.count(WzFlightViews::WZAIRFROMAIRVIEW));
        EXPECT_EQ(1u, seen.count(WzFlightViews::WZCOCKPITVIEW));
        EXPECT_EQ(lead, demo.Sim().GetPlayerAirplane());
    }
    ASSERT_EQ(KXOK, SetUpKind(1));
    const std::set<int> seen = DrawnViews(demo.Sim(), info, 200);
    EXPECT_EQ(1u, seen.count(WzFlightViews::WZAIRTOAIRVIEW));
    EXPECT_EQ(1u, seen.count(WzFlightViews::WZAIRFROMAIRVIEW));
    WzAirplane *target = demo.Sim().GetViews().GetViewTargetAirplane();
    EXPECT_EQ(target == info.formationPos[0] ? info.formationPos[1] : info.formationPos[0], demo.Sim().GetViews().GetViewSecondAirplane());

    // No view allowed: KXERR with the target boarded; no airliner: KXERR.
    info.useCockpitView = info.useSpotPlaneView = info.useAirToAirView = info.useAirFromAirView = KXFALSE;
    info.useGroundToPlayerView = info.usePlayerToGroundView = KXFALSE;
    EXPECT_EQ(KXERR, DemoModeReconsiderConcordeFlyByViewMode(demo.Sim(), info));
    EXPECT_EQ(demo.Sim().GetViews().GetViewTargetAirplane(), demo.Sim().GetPlayerAirplane());
    info.formationPos[0] = info.formationPos[1] = nullptr;
    EXPECT_EQ(KXERR, DemoModeReconsiderConcordeFlyByViewMode(demo.Sim(), info));
}

// The lead gone or inactive ends the fly-by half a second later; kind 0 without its show
// centre stays at stage 0, answering 0.
TEST_F(FlyByTest, TheLeadsLossEndsItAndAMissingRegionHoldsTheStage)
{
    ASSERT_EQ(KXOK, SetUpKind(5));
    info.formationPos[0]->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    EXPECT_EQ(0, ConcordeFlyByOneStep(demo.Sim(), info));
    EXPECT_NEAR(demo.Sim().CurrentTime() + 0.5, info.terminateTime, 1e-9);

    info = WzDemoModeInfo(WZDEMOMODE_DOGFIGHT);
    EXPECT_EQ(KXERR, SetUpKind(0, "AOMORI"));
    ASSERT_NE(nullptr, info.formationPos[0]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, ConcordeFlyByOneStep(demo.Sim(), info));
    }
    EXPECT_EQ(0, info.flyByStage);
    EXPECT_EQ(0.0, info.terminateTime);
}

// Kind 3 run as a demonstration: the first view boards an airliner, the script sends the
// first airliner toward the runway 5 s in and the second 30 s later, and the overlays of
// game information are off.
TEST_F(FlyByTest, DemonstrationRunsTheScriptAndTheCameraOfKindThree)
{
    ASSERT_EQ(KXOK, SetUpKind(3));
    demo.Prepare(info);
    EXPECT_EQ(info.viewChangeInterval, info.nextViewChangeTime);
    WzAirplane *player = demo.Sim().GetPlayerAirplane();
    EXPECT_NE(0, info.GetFormationPosition(player));
    EXPECT_EQ(1, demo.Run(info, 6.0));
    EXPECT_EQ(2, info.flyByStage);
    EXPECT_EQ(KXTRUE, demo.Sim().GetConfig().hideGameInformation);
    const WzGotoPosition *first = dynamic_cast<const WzGotoPosition *>(info.formationPos[0]->GetAutopilot());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(KXFALSE, first->straight);
    EXPECT_NEAR(100000.0, FlyByHorizontalDistance(first->GetNextWayPoint(), info.formationPos[0]->GetPosition()), 200.0);
    EXPECT_EQ(1, demo.Run(info, 30.0));
    EXPECT_EQ(3, info.flyByStage);
}

// Kind 10 flown whole: the end its script schedules 50 s in, the four warbirds still in
// their stations beside the airliner.
TEST_F(FlyByTest, WarbirdEscortFliesToItsEnd)
{
    ASSERT_EQ(KXOK, SetUpKind(10));
    demo.Prepare(info);
    EXPECT_EQ(0, demo.Run(info, 55.0));
    EXPECT_EQ(KXFALSE, info.endedByUser);
    EXPECT_NEAR(50.0, info.terminateTime, 0.2);
    WzAirplane *lead = info.formationPos[0];
    for (WzAirplane *air : DemoFlightAirplanes(demo.Sim())) {
        SCOPED_TRACE(air->GetIdentifier());
        EXPECT_EQ(KXTRUE, air->Prop().IsActive());
        const WzFormation *wing = dynamic_cast<const WzFormation *>(air->GetAutopilot());
        if (air != lead) {
            ASSERT_NE(nullptr, wing);
            EXPECT_LT((air->GetPosition() - wing->GetGoalPosition(*lead)).GetLength(), 30.0);
        }
    }
}

// The scripts of kinds 0 and 4 stage by stage, the lead put at a horizontal distance d from
// the tower point and an altitude: the stage after the step, the lead's pilot, its airspeed
// in landing speeds, its first destination's altitude and its wings-level switch.
TEST_F(FlyByTest, TakeOffAndTransferScriptsHandTheAirlinerOn)
{
    const struct {
        int kind, stage;
        double d, altitude;  // m
        int stageAfter, pilot;
        double speed, destinationY;  // 0: not checked
        int straight;                // -1: not checked
    } cases[] = {
        {0, 0, 0.0, 0.0, 1, WzAutopilot::TYPE_TAKEOFF, 0.0, 0.0, -1},
        {0, 1, 30000.0, 100.0, 1, WzAutopilot::TYPE_TAKEOFF, 0.0, 0.0, -1},
        {0, 1, 30000.0, 160.0, 2, WzAutopilot::TYPE_GOTOPOSITION, 2.5, 500.0, KXFALSE},
        {0, 2, 13000.0, 300.0, 2, WzAutopilot::TYPE_GOTOPOSITION, 2.5, 500.0, KXFALSE},
        {0, 2, 11000.0, 300.0, 2, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 200.0, KXFALSE},
        {0, 2, 150.0, 300.0, 3, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 200.0, KXTRUE},
        {0, 3, 400.0, 300.0, 3, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 200.0, KXTRUE},
        {0, 3, 600.0, 300.0, 4, WzAutopilot::TYPE_GOTOPOSITION, 3.0, 450.0, KXFALSE},
        {0, 4, 21000.0, 450.0, 4, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 450.0, KXFALSE},
        {0, 4, 19000.0, 450.0, 5, WzAutopilot::TYPE_LANDING, 0.0, 0.0, -1},
        {4, 0, 40000.0, 1200.0, 0, WzAutopilot::TYPE_TAKEOFF, 0.0, 0.0, -1},
        {4, 0, 40000.0, 1350.0, 1, WzAutopilot::TYPE_GOTOPOSITION, 3.0, 1500.0, KXFALSE},
        {4, 1, 31000.0, 1500.0, 1, WzAutopilot::TYPE_GOTOPOSITION, 3.0, 1500.0, KXFALSE},
        {4, 1, 29000.0, 1500.0, 2, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 915.0, KXFALSE},
        {4, 2, 23000.0, 915.0, 2, WzAutopilot::TYPE_GOTOPOSITION, 2.0, 915.0, KXFALSE},
        {4, 2, 21000.0, 915.0, 3, WzAutopilot::TYPE_GOTOPOSITION, 1.2, 915.0, KXFALSE},
        {4, 3, 14000.0, 915.0, 4, WzAutopilot::TYPE_LANDING, 0.0, 0.0, -1},
    };
    int kind = -1;
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " stage " + std::to_string(c.stage) + " at " + std::to_string(c.d) + " m");
        if (c.kind != kind) {
            kind = c.kind;
            ASSERT_EQ(KXOK, SetUpKind(kind));
        }
        WzAirplane *lead = info.formationPos[0];
        ASSERT_EQ(c.stage, info.flyByStage) << "the table follows the script";
        lead->Prop().SetPosition(KxVec3(info.refPoint.x + c.d, c.altitude, info.refPoint.z));
        EXPECT_EQ(1, ConcordeFlyByOneStep(demo.Sim(), info));
        EXPECT_EQ(c.stageAfter, info.flyByStage);
        ASSERT_EQ(c.pilot, FlyByPilotType(lead));
        const WzGotoPosition *pilot = dynamic_cast<const WzGotoPosition *>(lead->GetAutopilot());
        if (c.speed > 0.0) {
            EXPECT_NEAR(c.speed * lead->Prop().GetEstimatedLandingSpeed(), pilot->airspeed, 1e-9);
            EXPECT_EQ(c.destinationY, pilot->destinations[0].y);
            EXPECT_EQ(0.0, pilot->minimumAltitude);
        }
        if (c.straight >= 0) {
            EXPECT_EQ(c.straight, pilot->straight);
        }
    }
    // Landed and standing, the fly-by ends a second later.
    EXPECT_EQ(0.0, info.terminateTime);
    info.formationPos[0]->Prop().SetState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    ConcordeFlyByOneStep(demo.Sim(), info);
    EXPECT_NEAR(demo.Sim().CurrentTime() + 1.0, info.terminateTime, 1e-9);
}

// Kind 3 with the first airliner 5 km east of LHR_27R: within 1800 m of the centre line it
// turns for the ILS, and with the ILS ahead within 30 deg it lands there.
TEST_F(FlyByTest, EchelonCapturesTheCentreLineAndLandsWithTheIlsAhead)
{
    const struct {
        double offset;   // m north (+z) of the centre line
        double heading;  // rad
        bool turns, lands;
    } cases[] = {
        {1700.0, M_PI / 2.0, true, true},    // westbound: 19 deg off the nose
        {1900.0, M_PI / 2.0, false, false},  // too far off the centre line
        {0.0, -M_PI / 2.0, true, false},     // eastbound: the ILS behind
        {1700.0, 0.0, true, false},          // southbound: the ILS abeam and behind
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " m, heading " + std::to_string(c.heading));
        ASSERT_EQ(KXOK, SetUpKind(3));
        const WzExistence *ils = info.refObj;
        ASSERT_NE(nullptr, ils);
        info.flyByStage = 2;
        info.flyByValue = 1e9;  // no airliner breaks away in this step
        WzAirplane *air = info.formationPos[0];
        air->Prop().SetPosition(ils->GetPosition() + KxVec3(5000.0, 330.0, c.offset));
        air->Prop().SetAttitude(KxAtt3(c.heading, 0.0, 0.0));
        const KxVec3 before = dynamic_cast<const WzGotoPosition *>(air->GetAutopilot())->GetNextWayPoint();
        EXPECT_EQ(1, ConcordeFlyByOneStep(demo.Sim(), info));
        ASSERT_EQ(c.lands ? WzAutopilot::TYPE_LANDING : WzAutopilot::TYPE_GOTOPOSITION, FlyByPilotType(air));
        if (c.lands) {
            EXPECT_EQ(ils, dynamic_cast<const WzLandingAutopilot *>(air->GetAutopilot())->GetIlsTarget(demo.Sim().GetLookup()));
            continue;
        }
        const KxVec3 after = dynamic_cast<const WzGotoPosition *>(air->GetAutopilot())->GetNextWayPoint();
        EXPECT_EQ(c.turns, FlyByHorizontalDistance(after, ils->GetPosition()) < 0.01);
        EXPECT_EQ(c.turns, FlyByHorizontalDistance(after, before) > 0.01);
    }
}

}  // namespace
