// The air-show scene set-up: start places, head-on turn, runway starts, team names, start
// speeds and shifts, the rock-wing starts and the failures, on the test catalogue (TEST_JET,
// TEST_PROP) and the sample data (the T-4 display team, AOMORI, HEATHROW, the aircraft
// carrier).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "airshow/wzairshowcontrol.h"
#include "airshow/wzprepareacrobat.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const char *const sceneTeam = "T-4_BLUEIMPULSE";  // the sample display team

// A flight for the set-up on one of these fields, at the origin:
//   TEST_FIELD   the test field: no ILS facility, no tower view, the runway start RWY09_START
//   TOWER_FIELD  the test field's flat ground with one tower view at (5, y, 1000) and no
//                start position
//   AOMORI, HEATHROW  the samples (AOMORI: ILS facilities that can be viewpoints, two of them
//                within 4000 m of its one tower view)
class SceneFlight {
public:
    SceneFlight()
    {
        ready = flight.UseSampleField("AOMORI") == KXOK && flight.AddSampleAirplane("aircraft/t4_bi.dat") == KXOK;
        std::ofstream("scenery/tower.fld") << FlatFieldText("RGN\nARE 0 990 10 1010\nID 10\nTAG \"TOWER\"\nEND\n");
        std::ofstream("scenery/tower.stp") << "";
        std::ofstream("scenery/towerfields.lst") << "TOWER_FIELD scenery/tower.fld scenery/tower.stp\n";
        ready = ready && flight.World().LoadFieldTemplateList(L".", L"scenery", L"towerfields", L".lst") == KXOK;
    }
    KXRESULT UseField(const char *name)
    {
        if (std::string(name) == "AOMORI" || std::string(name) == "HEATHROW") {
            return flight.UseSampleField(name);
        }
        WzWorld &world = flight.World();
        world.TerminateSimulation();
        world.PrepareSimulation();
        return world.AddField(nullptr, name, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, KXFALSE, 0xffffffffu) != nullptr ? KXOK : KXERR;
    }
    KXRESULT Prepare(const char *type, int acroType, unsigned int seed = 1)
    {
        WzSeedRandom(seed);
        return PrepareAcrobat(flight.World(), info, type, acroType);
    }
    int CountAirplanes(void)
    {
        int n = 0;
        for (WzAirplane *air = flight.Sim().FindNextAirplane(nullptr); air != nullptr; air = flight.Sim().FindNextAirplane(air)) {
            ++n;
        }
        return n;
    }
    WzAirplane *Leader(void) { return flight.Sim().FindNextAirplane(nullptr); }
    KxVec3 Velocity(const WzAirplane &air) const
    {
        KxVec3 v;
        air.Prop().GetVelocity(v);
        return v;
    }
    // The side rule's spectator point for a start point and attitude, with the side of the record.
    KxVec3 SideRuleSpectator(const KxVec3 &start, const KxAtt3 &att) const
    {
        KxVec3 w;
        att.Mul(w, KxVec3(0.0, 10.0, 1500.0));
        KxVec3 t(start.x + w.x, 10.0, start.z + w.z);
        return (info.refPoint - t).GetLength() < 10.0 + 1e-6 ? info.refPoint : t;  // the side is the record's
    }

    KxRecordingOutput quiet;
    PilotFlight flight;
    WzDemoModeInfo info{WZDEMOMODE_AIRSHOW};
    bool ready = false;
};

void ExpectNearVec(const KxVec3 &want, const KxVec3 &got, double tolerance, const char *what)
{
    EXPECT_NEAR(want.x, got.x, tolerance) << what;
    EXPECT_NEAR(want.y, got.y, tolerance) << what;
    EXPECT_NEAR(want.z, got.z, tolerance) << what;
}

// Neither ILS facilities nor tower views: over the origin flying along +z, the spectator 1500 m
// ahead, 10 m to a side and 10 m up; a jet at 140 m/s starts 20 s back for the slow roll, a
// propeller plane at 70 m/s half as far.
TEST(PrepareAcrobatScene, OverTheOriginWithNeitherIlsNorTowers)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    const struct {
        const char *type;
        double speed;
    } cases[] = {{"TEST_JET", 140.0}, {"TEST_PROP", 70.0}};
    std::set<double> sides;
    for (const auto &c : cases) {
        for (unsigned int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(c.type) + " seed " + std::to_string(seed));
            ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
            ASSERT_EQ(KXOK, f.Prepare(c.type, 2, seed));
            WzAirplane *leader = f.Leader();
            ASSERT_NE(nullptr, leader);
            EXPECT_EQ(1, f.CountAirplanes());
            EXPECT_EQ(leader, f.flight.Sim().GetPlayerAirplane());
            ExpectNearVec(KxVec3(0.0, 150.0, -20.0 * c.speed), leader->GetPosition(), 1e-6, "start");
            ExpectNearVec(KxVec3(0.0, 0.0, c.speed), f.Velocity(*leader), 1e-6, "velocity");
            EXPECT_NEAR(10.0, fabs(f.info.refPoint.x), 1e-9);
            EXPECT_NEAR(10.0, f.info.refPoint.y, 1e-9);
            EXPECT_NEAR(1500.0, f.info.refPoint.z, 1e-9);
            sides.insert(f.info.refPoint.x);
            EXPECT_EQ(nullptr, f.info.refObj);
            EXPECT_EQ(2, f.info.acroType);
            EXPECT_EQ(leader, f.info.formationNeg[0]);
            EXPECT_EQ(nullptr, f.info.formationPos[0]);
            WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(leader);
            ASSERT_NE(nullptr, pilot);
            EXPECT_EQ(WzAirshowControl::MANEUVER_BARRELROLL, pilot->maneuver);
            EXPECT_EQ(1.0, pilot->turnDirection) << "not the display team";
            EXPECT_EQ(100.0, leader->Prop().GetSmokeOil());
            EXPECT_NEAR(0.2 * leader->Prop().GetMaxFuelLoad(), leader->Prop().GetFuelLeft(), 1e-6);
        }
    }
    EXPECT_EQ(2u, sides.size()) << "both sides are drawn";
}

// Tower views and no carrier: 1500 m short of the tower view, flying along +z toward it.
TEST(PrepareAcrobatScene, ShortOfATowerViewWithoutCarriers)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.UseField("TOWER_FIELD"));
    ASSERT_EQ(1, f.flight.Sim().GetNumTowerView());
    const KxVec3 tower = f.flight.Sim().GetTowerView(0);
    ASSERT_EQ(KXOK, f.Prepare("TEST_JET", 2));
    const KxVec3 start = tower - KxVec3(0.0, 0.0, 1500.0);
    ExpectNearVec(KxVec3(start.x, 150.0, start.z - 2800.0), f.Leader()->GetPosition(), 1e-6, "start");
    EXPECT_NEAR(0.0, f.Leader()->GetAttitude().h(), 1e-12);
    ExpectNearVec(f.SideRuleSpectator(start, KxAtt3()), f.info.refPoint, 1e-6, "spectator");
    EXPECT_NEAR(10.0, fabs(f.info.refPoint.x - tower.x), 1e-6);
    EXPECT_EQ(nullptr, f.info.refObj);
}

// A viewable carrier with no tower view within 4000 m: over the carrier, heading opposite to
// it, the spectator by the side rule.
TEST(PrepareAcrobatScene, OverACarrierFarFromTheTowers)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.UseField("TOWER_FIELD"));
    WzGround *carrier = f.flight.PlaceGround("AIRCRAFTCARRIER", KxVec3(20000.0, 0.0, 20000.0), KxAtt3(0.5, 0.0, 0.0));
    ASSERT_NE(nullptr, carrier);
    ASSERT_EQ(1, f.flight.Sim().GetFieldServices().GetNumILSFacility());
    ASSERT_EQ(KXOK, f.Prepare("TEST_JET", 2));
    EXPECT_EQ(carrier, f.info.refObj);
    const KxAtt3 att(0.5 + M_PI, 0.0, 0.0);
    const KxVec3 start = carrier->GetPosition();
    const KxVec3 shifted = start + att.GetForwardVector() * (-20.0 * 140.0);
    ExpectNearVec(KxVec3(shifted.x, 150.0, shifted.z), f.Leader()->GetPosition(), 1e-6, "start");
    EXPECT_NEAR(1.0, f.Leader()->GetAttitude().GetForwardVector() * att.GetForwardVector(), 1e-9) << "opposite to the carrier";
    ExpectNearVec(f.SideRuleSpectator(start, att), f.info.refPoint, 1e-6, "spectator");
}

// Over AOMORI the spectator point is the tower view, and the team starts over one of the two
// ILS facilities within 4000 m of it; the display team flies its figures mirrored.
TEST(PrepareAcrobatScene, ATowerByACarrierIsTheSpectatorPoint)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    std::set<double> chosen;  // by position: every flight makes its objects anew
    for (unsigned int seed = 1; seed <= 6; ++seed) {
        ASSERT_EQ(KXOK, f.UseField("AOMORI"));
        WzSimulation &sim = f.flight.Sim();
        ASSERT_EQ(1, sim.GetNumTowerView());
        const KxVec3 tower = sim.GetTowerView(0);
        ASSERT_EQ(KXOK, f.Prepare(sceneTeam, 2, seed));
        ExpectNearVec(tower, f.info.refPoint, 1e-9, "spectator");
        ASSERT_NE(nullptr, f.info.refObj);
        EXPECT_LT((f.info.refObj->GetPosition() - tower).GetLength(), 4000.0);
        chosen.insert(f.info.refObj->GetPosition().x);
        EXPECT_EQ(-1.0, WzAirshowControl::GetAirshowAP(f.Leader())->turnDirection);
    }
    EXPECT_EQ(2u, chosen.size()) << "either facility near the tower";
}

// The head-on types start as far from the spectator as before and fly straight at it.
TEST(PrepareAcrobatScene, HeadOnTurn)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
    ASSERT_EQ(KXOK, f.Prepare("TEST_JET", 4));
    const KxVec3 t = f.info.refPoint;
    const double before = sqrt(t.x * t.x + t.z * t.z);  // from the point above the origin at the spectator's height
    const WzAirplane *leader = f.Leader();
    KxVec3 toSpectator = t - leader->GetPosition();
    toSpectator.y = 0.0;
    EXPECT_NEAR(before + 20.0 * 140.0, toSpectator.GetLength(), 1e-6) << "as far as before, then the shift";
    KxVec3 forward = leader->GetAttitude().GetForwardVector();
    EXPECT_NEAR(1.0, forward * (toSpectator / toSpectator.GetLength()), 1e-9) << "straight at the spectator";
    EXPECT_NEAR(0.0, leader->GetAttitude().b(), 1e-12);
    EXPECT_EQ(6, f.CountAirplanes());
}

// A head-on type over a viewable carrier 2000 m beyond the tower view, heading away from the
// carrier's heading: when that flight line passes through the spectator point (the tower
// view) exactly, start and attitude stay; 200 m beside it the team is turned to start as far
// from the spectator, on the perpendicular from it to the line, flying straight at it. Then
// the 20 s shift back along the line the team flies.
TEST(PrepareAcrobatScene, HeadOnTurnLeavesAFlightLineThroughTheSpectator)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    const struct {
        const char *what;
        double beside;    // m along x from the tower view to the carrier's line
        KxVec3 forward;   // the team's flight direction
        double fromSide;  // m along x of the start before the shift, from the tower view
    } cases[] = {
        {"through the spectator", 0.0, KxVec3(0.0, 0.0, -1.0), 0.0},
        {"200 m beside it", 200.0, KxVec3(-1.0, 0.0, 0.0), hypot(200.0, 2000.0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(KXOK, f.UseField("TOWER_FIELD"));
        const KxVec3 tower = f.flight.Sim().GetTowerView(0);
        WzGround *carrier = f.flight.PlaceGround("AIRCRAFTCARRIER", KxVec3(tower.x + c.beside, 0.0, tower.z + 2000.0), KxAtt3(0.0, 0.0, 0.0));
        ASSERT_NE(nullptr, carrier);
        ASSERT_EQ(KXOK, f.Prepare("TEST_JET", 4));
        ExpectNearVec(tower, f.info.refPoint, 1e-9, "the tower view is the spectator point");
        EXPECT_EQ(carrier, f.info.refObj);
        const KxVec3 start = c.beside == 0.0 ? carrier->GetPosition() : tower + KxVec3(c.fromSide, 0.0, 0.0);
        const KxVec3 shifted = start - c.forward * (20.0 * 140.0);
        EXPECT_NEAR(shifted.x, f.Leader()->GetPosition().x, 1e-6) << "start";  // its height is the acro type's
        EXPECT_NEAR(shifted.z, f.Leader()->GetPosition().z, 1e-6) << "start";
        EXPECT_NEAR(1.0, f.Leader()->GetAttitude().GetForwardVector() * c.forward, 1e-9);
        EXPECT_NEAR(0.0, f.Leader()->GetAttitude().b(), 1e-12);
    }
}

// Take-off types start 200 m into a runway from a start position whose name begins with RW,
// each runway once however many such start positions lie on it: the runway drawn is the
// first draw modulo the number of runways.
TEST(PrepareAcrobatScene, TakeOffOnEachRunwayEquallyLikely)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.UseField("HEATHROW"));
    WzSimulation &sim = f.flight.Sim();
    std::vector<const KxSceneryRectRegion *> runways;
    KxString name;
    for (int n = 0; f.flight.World().GetFieldStartPositionName(name, "HEATHROW", n) == KXOK; ++n) {
        WzStartPosInfo info;
        KxVec3 pos;
        KxAtt3 att;
        const KxSceneryRectRegion *rgn = nullptr;
        KxVec3 rect[4];
        if (strncmp(name.Txt(), "RW", 2) == 0 && f.flight.World().GetStartPositionInfo(info, "HEATHROW", name.Txt()) == KXTRUE &&
            info.InterpretPosition(pos, att) == KXTRUE && sim.GetFieldServices().GetRunwayRectFromPosition(rgn, rect, pos) == KXTRUE &&
            std::find(runways.begin(), runways.end(), rgn) == runways.end()) {
            runways.push_back(rgn);
        }
    }
    ASSERT_EQ(2u, runways.size()) << "four RW start positions on two runways";
    std::set<const KxSceneryRectRegion *> seen;
    for (unsigned int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        WzSeedRandom(seed);
        const int expected = WzRand() % (int)runways.size();
        ASSERT_EQ(KXOK, f.UseField("HEATHROW"));
        ASSERT_EQ(KXOK, f.Prepare(sceneTeam, 18, seed));
        WzAirplane *leader = f.Leader();
        const KxSceneryRectRegion *rgn = nullptr;
        KxVec3 rect[4];
        ASSERT_EQ(KXTRUE, f.flight.Sim().GetFieldServices().GetRunwayRectFromPosition(rgn, rect, leader->GetPosition()));
        ASSERT_EQ(2, f.CountAirplanes());
        seen.insert(rgn);
        EXPECT_EQ(runways[expected], rgn);
        EXPECT_EQ(0.0, leader->Prop().GetVelocity()) << "at rest";
        EXPECT_EQ(nullptr, f.info.refObj);
        WzAirplane *second = f.flight.Sim().FindNextAirplane(leader);
        KxVec3 ahead;
        leader->GetAttitude().MulInverse(ahead, second->GetPosition() - leader->GetPosition());
        EXPECT_NEAR(200.0, ahead.z, 1e-6);
        EXPECT_NEAR(-2.2 * WzAirshowControl::GetSpacing(*leader), ahead.x, 1e-6);
        EXPECT_EQ(leader, f.info.formationNeg[0]);
        EXPECT_EQ(second, f.info.formationNeg[1]);
    }
    EXPECT_EQ(2u, seen.size());
}

TEST(PrepareAcrobatScene, DisplayTeamNames)
{
    const struct {
        const char *type;
        KXBOOL mirrored;
    } cases[] = {
        {"T-4_BLUEIMPULSE", KXTRUE},
        {"t-4 blue impulse", KXTRUE},
        {"IMPULSE_OF_BLUE", KXTRUE},
        {"Blue\xc3\xa9Impulse", KXTRUE},
        {"F-18C_BLUEANGELS", KXFALSE},
        {"IMPULSE", KXFALSE},
        {"BL\xc3\x9c"
         "E_IMPULSE",
         KXFALSE},
        {"", KXFALSE},
        {nullptr, KXFALSE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.mirrored, IsMirroredDisplayTeam(c.type)) << (c.type != nullptr ? c.type : "null");
    }
}

// The dirty rock-wing pass starts nose up by half the critical angle at 1.5 times the landing
// speed with the path level; neither pass touches the thrust-vector lever of an airplane
// without thrust vectoring, and each sets it on one that has it.
TEST(PrepareAcrobatScene, RockWingStarts)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.flight.AddSampleAirplane("aircraft/av8b.dat"));
    ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
    ASSERT_EQ(KXOK, f.Prepare("TEST_JET", 26));
    WzAirplane *leader = f.Leader();
    const WzAirplaneProperty &prop = leader->Prop();
    EXPECT_NEAR(prop.GetCriticalAOA() / 2.0, leader->GetAttitude().p(), 1e-12);
    ExpectNearVec(KxVec3(0.0, 0.0, 1.5 * prop.GetEstimatedLandingSpeed()), f.Velocity(*leader), 1e-6, "velocity");
    EXPECT_EQ(KXTRUE, WzAirshowControl::GetAirshowAP(leader)->rockGearDown);
    ASSERT_NE(KXTRUE, prop.GetHasThrustVectoring());
    EXPECT_EQ(0.0, prop.GetControlThrustVector());

    const struct {
        int acroType;
        double lever;
    } vectoring[] = {{25, 0.4}, {26, 1.0}};
    for (const auto &c : vectoring) {
        ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
        ASSERT_EQ(KXOK, f.Prepare("AV-8B_HARRIER2", c.acroType));
        ASSERT_EQ(KXTRUE, f.Leader()->Prop().GetHasThrustVectoring());
        EXPECT_EQ(c.lever, f.Leader()->Prop().GetControlThrustVector()) << c.acroType;
    }
}

TEST(PrepareAcrobatScene, Failures)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);

    // No simulation: only the record reset
    f.flight.World().TerminateSimulation();
    f.info.acroType = 9;
    EXPECT_EQ(KXERR, f.Prepare("TEST_JET", 3));
    EXPECT_EQ(0, f.info.acroType);

    // An aircraft type not in the catalogue: the record written, nothing added
    ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
    EXPECT_EQ(KXERR, f.Prepare("NO_SUCH_AIRPLANE", 3));
    EXPECT_EQ(3, f.info.acroType);
    EXPECT_NEAR(10.0, f.info.refPoint.y, 1e-9);
    EXPECT_EQ(0, f.CountAirplanes());

    // An acro type outside 1 to 41: the leader is added, unloaded and gear up, then nothing more
    for (int acroType : {0, -3, 42}) {
        SCOPED_TRACE(acroType);
        ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
        EXPECT_EQ(KXERR, f.Prepare("TEST_JET", acroType));
        EXPECT_EQ(1, f.CountAirplanes());
        EXPECT_EQ(acroType, f.info.acroType);
        EXPECT_EQ(nullptr, f.Leader()->GetAutopilot());
        EXPECT_EQ(nullptr, f.info.formationNeg[0]);
        EXPECT_EQ(nullptr, f.info.formationPos[0]);
    }

    // A take-off type without a runway start: nothing written, nothing added
    for (int acroType : {18, 16}) {
        SCOPED_TRACE(acroType);
        ASSERT_EQ(KXOK, f.UseField("TOWER_FIELD"));
        EXPECT_EQ(KXERR, f.Prepare("TEST_JET", acroType));
        EXPECT_EQ(0, f.CountAirplanes());
        EXPECT_EQ(0, f.info.acroType);
        EXPECT_EQ(0.0, f.info.refPoint.GetLength());
    }
}

// Every acro type from 1 to 41 builds its team on the test field (one flight, one team after
// another), each airplane with a pilot; the crossing and farvel teams as their table gives them
// (airplanes, positions, the player).
TEST(PrepareAcrobatScene, EveryAcroTypeIsAccepted)
{
    SceneFlight f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
    int before = 0;
    for (int acroType = 1; acroType <= 41; ++acroType) {
        SCOPED_TRACE(acroType);
        ASSERT_EQ(KXOK, f.Prepare("TEST_JET", acroType));
        EXPECT_EQ(acroType, f.info.acroType);
        const int now = f.CountAirplanes();
        EXPECT_GT(now, before);
        before = now;
    }
    for (WzAirplane *air = f.Leader(); air != nullptr; air = f.flight.Sim().FindNextAirplane(air)) {
        EXPECT_NE(nullptr, air->GetAutopilot());
    }
    const struct {
        int acroType;
        int airplanes;
        int leaderSlot;
        const char *positions;  // '+' position n + 1 filled, '-' empty, then the solos' -1 and -2
        bool secondIsPlayer;
    } teams[] = {
        {19, 2, 5, "------|++", true},  {20, 2, 5, "------|++", false}, {27, 4, 1, "++++--|--", false}, {28, 5, 1, "+++-++|--", false},
        {29, 6, 1, "++++++|--", false}, {34, 4, 1, "++++--|--", false}, {41, 6, 1, "++++++|--", false},
    };
    for (const auto &team : teams) {
        SCOPED_TRACE(team.acroType);
        ASSERT_EQ(KXOK, f.UseField("TEST_FIELD"));
        ASSERT_EQ(KXOK, f.Prepare("TEST_JET", team.acroType));
        EXPECT_EQ(team.airplanes, f.CountAirplanes());
        WzAirshowControl *lead = WzAirshowControl::GetAirshowAP(f.Leader());
        ASSERT_NE(nullptr, lead);
        EXPECT_EQ(team.leaderSlot, lead->slot);
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(team.positions[n] == '+', f.info.formationPos[n] != nullptr) << "position " << n + 1;
        }
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(team.positions[7 + n] == '+', f.info.formationNeg[n] != nullptr) << "position -" << n + 1;
        }
        WzAirplane *second = f.flight.Sim().FindNextAirplane(f.Leader());
        EXPECT_EQ(team.secondIsPlayer ? second : f.Leader(), f.flight.Sim().GetPlayerAirplane());
    }
}

}  // namespace
