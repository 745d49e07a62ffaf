// The decisions and intention lines of the air-combat and ground-attack pilots, one
// decision at a time on the pilots' fixture field (TEST_JET airplanes, TEST_TANK ground
// objects), and the weapon questions of the lookup that they ask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzgroundattack.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "weapon/wzweapon.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double dfDeg = M_PI / 180.0;

// A flight of TEST_JETs placed flying level at AIR_START's speed.
class CombatTable {
public:
    WzAirplane *Jet(const KxVec3 &pos, double heading, int iff)
    {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", iff);
        if (air != nullptr) {
            const KxAtt3 att(heading, 0.0, 0.0);
            air->Prop().SetPosition(pos);
            air->Prop().SetAttitude(att);
            air->Prop().SetVelocity(att.GetForwardVector() * 150.0);
            air->Prop().SetState(WZFLYING, WZDIEDOF_NULL);
        }
        return air;
    }
    KxRecordingOutput quiet;
    PilotFlight flight;
};

TEST(DogfightTargets, NoEnemyMeansNoTargetUntilOneAppearsInTheSameDecision)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 3000.0, 0.0), 0.0, 0);
    ASSERT_NE(nullptr, self);
    WzDogfight *pilot = WzDogfight::Create();
    ASSERT_EQ(KXOK, self->SetAutopilot(pilot));
    pilot->MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDogfight::NO_TARGET, pilot->state);
    pilot->MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDogfight::NO_TARGET, pilot->state);

    WzAirplane *enemy = t.Jet(KxVec3(0.0, 3000.0, 8000.0), 0.0, 1);
    ASSERT_NE(nullptr, enemy);
    pilot->MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(enemy, pilot->GetTarget(t.flight.Sim().GetLookup()));
    EXPECT_NE(WzDogfight::NO_TARGET, pilot->state);
}

// Of two enemies equally near, the first of the airplane list; one parked static with the
// flag 0x20 is never chosen, the same airplane flying is; one on the ground is skipped when
// only flying ones count; a target beyond the give-up distance is dropped for the nearest.
TEST(DogfightTargets, TheNearestEligibleEnemyIsChosen)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 3000.0, 0.0), 0.0, 0);
    WzAirplane *first = t.Jet(KxVec3(3000.0, 3000.0, 0.0), 0.0, 1);
    WzAirplane *second = t.Jet(KxVec3(-3000.0, 3000.0, 0.0), 0.0, 2);
    WzAirplane *parked = t.Jet(KxVec3(100.0, 3000.0, 0.0), 0.0, 1);
    ASSERT_TRUE(self != nullptr && first != nullptr && second != nullptr && parked != nullptr);
    parked->airFlag |= WzAirplane::AIRFLAG_NOT_A_TARGET_STATIC;
    parked->Prop().SetState(WZGROUNDSTATIC, WZDIEDOF_NULL);

    WzDogfight pilot;
    EXPECT_EQ(KXTRUE, pilot.SearchTarget(*self, t.flight.Sim().GetLookup()));
    EXPECT_EQ(first, pilot.GetTarget(t.flight.Sim().GetLookup()));
    EXPECT_EQ(KXFALSE, pilot.CanBeTarget(*self, *parked));
    parked->Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    EXPECT_EQ(KXTRUE, pilot.CanBeTarget(*self, *parked));
    EXPECT_EQ(KXTRUE, pilot.SearchTarget(*self, t.flight.Sim().GetLookup()));
    EXPECT_EQ(parked, pilot.GetTarget(t.flight.Sim().GetLookup()));
    parked->Prop().SetState(WZGROUND, WZDIEDOF_NULL);
    pilot.SetTargetFlyingAircraftOnly(KXTRUE);
    EXPECT_EQ(KXFALSE, pilot.CanBeTarget(*self, *parked));
    EXPECT_EQ(KXFALSE, pilot.CanBeTarget(*self, *self));  // the own side

    pilot.SetTarget(first);
    first->Prop().SetPosition(KxVec3(20001.0, 3000.0, 0.0));
    second->Prop().SetPosition(KxVec3(0.0, 3000.0, 20001.0));
    pilot.MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(first, pilot.GetTarget(t.flight.Sim().GetLookup())) << "the same airplane is the nearest again";
}

// The drag of a chased pilot: it is chased when its wingman's target sits behind it within
// 600 m; the drag turn's bank stays a number even with a G limit of 1.5, where the
// level-turn bank has none.
TEST(DogfightDrag, AChasedPilotDragsAndItsTurnBankIsFiniteAtAnyGLimit)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 3000.0, 0.0), 0.0, 0);
    WzAirplane *chaser = t.Jet(KxVec3(0.0, 3000.0, -400.0), 0.0, 1);
    WzAirplane *wingman = t.Jet(KxVec3(0.0, 3000.0, -1300.0), 0.0, 0);
    ASSERT_TRUE(self != nullptr && chaser != nullptr && wingman != nullptr);
    WzDogfight *wingmanPilot = WzDogfight::Create();
    wingmanPilot->SetTarget(chaser);
    ASSERT_EQ(KXOK, wingman->SetAutopilot(wingmanPilot));
    WzDogfight *pilot = WzDogfight::Create();
    ASSERT_EQ(KXOK, self->SetAutopilot(pilot));
    pilot->SetWingman(wingman);
    pilot->SetTarget(chaser);
    pilot->relPos = KxVec3(500.0, 0.0, -400.0);  // abeam and behind: no break
    EXPECT_EQ(chaser, pilot->GetWingmansTarget(t.flight.Sim().GetLookup()));
    EXPECT_EQ(KXTRUE, pilot->BeingChasedByWingmansTarget(*self, t.flight.Sim().GetLookup()));
    EXPECT_EQ(KXFALSE, pilot->WingmanClosingIn(t.flight.Sim().GetLookup()));
    pilot->MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDogfight::DRAG_LEVEL_NOSE, pilot->state);
    pilot->MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDogfight::DRAG, pilot->state);

    // A wingman that is dragging itself has no target to offer.
    wingmanPilot->state = WzDogfight::DRAG;
    EXPECT_EQ(nullptr, pilot->GetWingmansTarget(t.flight.Sim().GetLookup()));
    wingmanPilot->state = WzDogfight::APPROACH;

    for (double g : {1.5, 1.0, 9.0}) {
        pilot->gLimit = g;
        pilot->state = WzDogfight::DRAG_TURN;
        pilot->dragDirection = 1.0;
        pilot->ApplyControl(*self, t.flight.Sim().GetLookup(), 0.025);
        const KxVec3 up = self->Prop().GetBankControllerTargetUp();
        EXPECT_TRUE(std::isfinite(up.x) && std::isfinite(up.y) && std::isfinite(up.z)) << g;
    }
}

// In HOLD_PARKED_TIME with W = 5 the pilot waits 5 s of decisions, then approaches; a pilot
// held by range with no enemy at all goes to NO_TARGET at once.
TEST(DogfightHolds, TheTimeHoldWaitsAndTheRangeHoldWithoutEnemySeesNone)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 3000.0, 0.0), 0.0, 0);
    ASSERT_NE(nullptr, self);
    WzDogfight pilot;
    pilot.state = pilot.prevState = WzDogfight::HOLD_PARKED_RANGE;
    pilot.holdParameter = 2000.0;
    pilot.MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDogfight::NO_TARGET, pilot.state);

    ASSERT_NE(nullptr, t.Jet(KxVec3(0.0, 3000.0, 9000.0), 0.0, 1));
    pilot.state = pilot.prevState = WzDogfight::HOLD_PARKED_TIME;
    pilot.holdParameter = 5.0;
    const double clockBefore = pilot.clock;
    int decisions = 0;
    while (pilot.state == WzDogfight::HOLD_PARKED_TIME && decisions < 1000) {
        pilot.MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
        ++decisions;
    }
    EXPECT_EQ(200, decisions);                           // 5 s of 0.025-s decisions
    EXPECT_DOUBLE_EQ(clockBefore + 0.025, pilot.clock);  // the clock waited with it
}

struct DogfightLineCase {
    const char *lines;
    double gLimit, breakAngleDeg;
    int state, wingmanId;
    double holdParameter;
    KXBOOL closeInMaxSpeed;
    double combatRange;
    const char *firstSavedLine;
};

// The DOGFIGHT line's letters, the flags' words, a lower-case keyword and values that do
// not read or are not finite.
TEST(DogfightIntention, LinesReadAndSaveBack)
{
    const DogfightLineCase cases[] = {
        {"DOGFIGHT G7.5 B30 R2000m F3\n", 7.5, 30.0, WzDogfight::HOLD_PARKED_RANGE, 3, 2000.0, KXFALSE, 31484.0, "DOGFIGHT G7.50 B30.00 R2000.00m F3"},
        {"DOGFIGHT g4 s1km w\nCLOSEINMAXSPEED yes\n", 4.0, 20.0, WzDogfight::HOLD_CIRCLE_RANGE, -1, 1000.0, KXUNDECIDED, 31484.0,
         "DOGFIGHT G4.00 B20.00 S1000.00m"},
        {"DOGFIGHT W5\n\ndogfight G5\nCLOSEINMAXSPEED True\nCOMBATTHRESHOLD 10km\n", 9.0, 20.0, WzDogfight::HOLD_PARKED_TIME, -1, 5.0, KXTRUE, 10000.0,
         "DOGFIGHT G9.00 B20.00 W5.00"},
        {"DOGFIGHT Gnan Binf Fx Rnanm\nCOMBATTHRESHOLD infm\nCOMBATTHRESHOLD\n", 9.0, 20.0, WzDogfight::APPROACH, -1, 0.0, KXFALSE, 31484.0,
         "DOGFIGHT G9.00 B20.00"},
    };
    CombatTable t;
    for (const DogfightLineCase &c : cases) {
        WzAutopilot *read = ReadIntentionLines(TextLines(std::string(c.lines) + "ENDINTEN\n"));
        ASSERT_NE(nullptr, read) << c.lines;
        ASSERT_EQ(WzAutopilot::TYPE_DOGFIGHT, read->Type()) << c.lines;
        const WzDogfight &p = *static_cast<WzDogfight *>(read);
        EXPECT_DOUBLE_EQ(c.gLimit, p.gLimit) << c.lines;
        EXPECT_NEAR(c.breakAngleDeg, p.breakAngle / dfDeg, 1e-9) << c.lines;
        EXPECT_EQ(c.state, p.state) << c.lines;
        EXPECT_EQ(c.wingmanId, p.pendingWingmanId) << c.lines;
        EXPECT_DOUBLE_EQ(c.holdParameter, p.holdParameter) << c.lines;
        EXPECT_EQ(c.closeInMaxSpeed, p.closeInMaxSpeed) << c.lines;
        EXPECT_DOUBLE_EQ(c.combatRange, p.combatRange) << c.lines;
        const std::vector<std::string> saved = TextLines(SavedIntentionText(p, t.flight.Sim().GetLookup()));
        ASSERT_GE(saved.size(), 3u);
        EXPECT_EQ(c.firstSavedLine, saved[1]) << c.lines;
        WzAutopilot::Delete(read);
    }
    WzAutopilot *unknownBool = ReadIntentionLines(TextLines("DOGFIGHT\nCLOSEINMAXSPEED yes\nAIRTARGT \"Red 1\"\nENDINTEN\n"));
    ASSERT_NE(nullptr, unknownBool);
    const std::string text = SavedIntentionText(*unknownBool, t.flight.Sim().GetLookup());
    EXPECT_NE(std::string::npos, text.find("CLOSEINMAXSPEED UNKNOWNBOOL\n")) << text;
    EXPECT_NE(std::string::npos, text.find("AIRTARGT \"Red 1\"\n")) << text;
    EXPECT_EQ(nullptr, ReadIntentionLines(TextLines("DOGFIGHT G5\n")));  // no end line
    WzAutopilot::Delete(unknownBool);
}

TEST(GroundAttackIntention, StatesThreatsAndValuesRead)
{
    for (const char *name : {"GETTINGTHERE", "TURNINBOUND", "INBOUND_AGM_ROCKET", "INBOUND_BOMB", "TURNAWAY", "EVASIVE_0", "EVASIVE_1"}) {
        EXPECT_STREQ(name, WzGroundAttack::StateToStr(WzGroundAttack::StrToState(name)));
    }
    EXPECT_EQ(WzGroundAttack::EVASIVE_1, WzGroundAttack::StrToState("EVASIVE_1"));
    EXPECT_EQ(WzGroundAttack::GETTINGTHERE, WzGroundAttack::StrToState("evasive_1"));
    EXPECT_STREQ("GETTINGTHERE", WzGroundAttack::StateToStr(7));
    EXPECT_STREQ("GETTINGTHERE", WzGroundAttack::StateToStr(-1));

    WzAutopilot *read = ReadIntentionLines(TextLines("GNDATACK\nATKSTATE EVASIVE_1\nGATHREAT 1000m 0m 2000m 3000\nGATHREAT 1000m 0m 2000m\n"
                                                     "TURNAWAY maybe\nTNAWYHDG 90deg\nINBSPEED nanm/s\nBOMBRALT 2km\nNOEVASIV\nFLARITVL 4\nENDINTEN\n"));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(WzAutopilot::TYPE_GROUNDATTACK, read->Type());
    const WzGroundAttack &p = *static_cast<WzGroundAttack *>(read);
    EXPECT_EQ(WzGroundAttack::EVASIVE_1, p.state);
    ASSERT_EQ(1, (int)p.threats.GetN());
    EXPECT_DOUBLE_EQ(3000.0, p.threats[0].range);
    EXPECT_DOUBLE_EQ(2000.0, p.threats[0].pos.z);
    EXPECT_EQ(KXUNDECIDED, p.turnAwayAfterRelease);
    EXPECT_NEAR(M_PI / 2.0, p.turnAwayHeading, 1e-9);
    EXPECT_DOUBLE_EQ(150.0, p.inboundSpeed);
    EXPECT_DOUBLE_EQ(2000.0, p.bomberAltitude);
    EXPECT_EQ(KXFALSE, p.evasiveAllowed);
    EXPECT_DOUBLE_EQ(4.0, p.flareDispenser.GetFlareInterval());

    CombatTable t;
    const std::string text = SavedIntentionText(p, t.flight.Sim().GetLookup());
    const std::vector<std::string> lines = TextLines(text);
    WzAutopilot *back = ReadIntentionLines(std::vector<std::string>(lines.begin() + 1, lines.end()));
    ASSERT_NE(nullptr, back) << text;
    EXPECT_EQ(WzGroundAttack::EVASIVE_1, static_cast<WzGroundAttack *>(back)->state);
    EXPECT_EQ(1, (int)static_cast<WzGroundAttack *>(back)->threats.GetN());
    EXPECT_NE(std::string::npos, text.find("TURNAWAY UNKNOWNBOOL\n")) << text;
    WzAutopilot::Delete(back);
    WzAutopilot::Delete(read);
}

// A name of an intention line, read quoted with a blank or bare with a double quote, is saved
// so that it reads back as itself: the second save gives the same lines as the first.
TEST(IntentionNames, NamesReadFromTheirWordsSaveSoThatTheyReadBack)
{
    const struct {
        const char *lines;
        const char *savedLine;  // the name's line as written
    } cases[] = {
        {"DOGFIGHT\nAIRTARGT Red\"1\n", "AIRTARGT Red\"1"},
        {"DOGFIGHT\nAIRTARGT \"Red 1\"\n", "AIRTARGT \"Red 1\""},
        {"GNDATACK\nGNDTARGT \"SAM 1\"\n", "GNDTARGT \"SAM 1\""},
        {"GNDATACK\nGNDTARGT SAM\"1\n", "GNDTARGT SAM\"1"},
        {"LANDING_ 0 1\nGNDTARGT ILS\"09\n", "GNDTARGT ILS\"09"},
        {"LANDING_ 0 1\nVFRAPRCH VFR\"28\n", "VFRAPRCH VFR\"28"},
        {"AIRROUTE\nROUTETAG NORTH\"LOOP\n", "ROUTETAG NORTH\"LOOP"},
        {"REFUEL__\nTEAMLABEL Red\"2\n", "TEAMLABEL Red\"2"},
        {"DEFENDER\nHOMEBASE CARRIER SHIP\"1\n", "HOMEBASE CARRIER SHIP\"1"},
    };
    CombatTable t;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        WzAutopilot *read = ReadIntentionLines(TextLines(std::string(c.lines) + "ENDINTEN\n"));
        ASSERT_NE(nullptr, read);
        const std::string first = SavedIntentionText(*read, t.flight.Sim().GetLookup());
        EXPECT_NE(std::string::npos, first.find(std::string("\n") + c.savedLine + "\n")) << first;
        const std::vector<std::string> lines = TextLines(first);
        WzAutopilot *back = ReadIntentionLines(std::vector<std::string>(lines.begin() + 1, lines.end()));
        ASSERT_NE(nullptr, back) << first;
        EXPECT_EQ(first, SavedIntentionText(*back, t.flight.Sim().GetLookup()));
        WzAutopilot::Delete(back);
        WzAutopilot::Delete(read);
    }
}

// Missiles per pass by the target's damage tolerance (a missile's power is 12).
TEST(GroundAttackTargets, MissilesPerPassAndTheTargetOrder)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 1500.0, -8000.0), 0.0, 0);
    WzGround *near = t.flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 1);
    WzGround *primary = t.flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 3000.0), KxAtt3(), 1);
    WzGround *own = t.flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, -7000.0), KxAtt3(), 0);
    ASSERT_TRUE(self != nullptr && near != nullptr && primary != nullptr && own != nullptr);
    WzGroundAttack pilot;
    EXPECT_EQ(2, pilot.GetNumAGMReleasePerPass(*self, t.flight.Sim().GetLookup()));
    pilot.SearchTarget(*self, t.flight.Sim().GetLookup());
    EXPECT_EQ(near, pilot.GetTarget(t.flight.Sim().GetLookup())) << "the nearest of another side";
    primary->isPrimaryTarget = KXTRUE;
    pilot.SearchTarget(*self, t.flight.Sim().GetLookup());
    EXPECT_EQ(primary, pilot.GetTarget(t.flight.Sim().GetLookup())) << "a primary target comes first";
    for (const auto &c : {std::make_pair(30, 3), std::make_pair(12, 1), std::make_pair(13, 2), std::make_pair(0, 1)}) {
        primary->Prop().SetDamageTolerance(c.first);
        EXPECT_EQ(c.second, pilot.GetNumAGMReleasePerPass(*self, t.flight.Sim().GetLookup())) << c.first;
    }
    pilot.groundTargetName.Set("nobody");
    pilot.SearchTarget(*self, t.flight.Sim().GetLookup());
    EXPECT_EQ(primary, pilot.GetTarget(t.flight.Sim().GetLookup())) << "a name that finds nothing leaves the target";
}

// A run diving at 30 deg 150 m above the terrain could no longer pull out 60 m up at 4 G:
// it counts as released and the pilot climbs away; the same run at 1500 m goes on.
TEST(GroundAttackTargets, ARunThatWouldBottomOutBelowTheFloorEnds)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 150.0, -3000.0), 0.0, 0);
    WzGround *tank = t.flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 1);
    ASSERT_TRUE(self != nullptr && tank != nullptr);
    for (const double height : {150.0, 1500.0}) {
        const KxAtt3 dive(0.0, -30.0 * dfDeg, 0.0);
        self->Prop().SetPosition(KxVec3(0.0, height, -3000.0));
        self->Prop().SetAttitude(dive);
        self->Prop().SetVelocity(dive.GetForwardVector() * 150.0);
        WzGroundAttack pilot;
        pilot.SetTarget(tank);
        pilot.state = WzGroundAttack::INBOUND_AGM_ROCKET;
        pilot.weaponKind = WZWEAPON_RKT;
        pilot.MakeDecision(*self, t.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(height < 1000.0 ? WzGroundAttack::GETTINGTHERE : WzGroundAttack::INBOUND_AGM_ROCKET, pilot.state) << height;
        EXPECT_EQ(height < 1000.0 ? KXTRUE : KXFALSE, pilot.released) << height;
    }
}

// An enemy within 900 m behind and pointing at the tail chases; one abeam or facing away
// does not.
TEST(GroundAttackTargets, BeingChasedNeedsAnEnemyOnTheTail)
{
    CombatTable t;
    WzAirplane *self = t.Jet(KxVec3(0.0, 1500.0, 0.0), 0.0, 0);
    WzAirplane *enemy = t.Jet(KxVec3(0.0, 1500.0, -500.0), 0.0, 1);
    ASSERT_TRUE(self != nullptr && enemy != nullptr);
    WzGroundAttack pilot;
    EXPECT_EQ(KXTRUE, pilot.BeingChasedByEnemy(*self, t.flight.Sim().GetLookup()));
    enemy->Prop().SetAttitude(KxAtt3(M_PI, 0.0, 0.0));
    EXPECT_EQ(KXFALSE, pilot.BeingChasedByEnemy(*self, t.flight.Sim().GetLookup()));
    enemy->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    enemy->Prop().SetPosition(KxVec3(0.0, 1500.0, -1000.0));
    EXPECT_EQ(KXFALSE, pilot.BeingChasedByEnemy(*self, t.flight.Sim().GetLookup()));
}

// The lookup's weapon questions: a guided AIM9 with a target is guided, an AIM120 never,
// an index outside the pool never; a gun bullet is never reported as shot by anyone.
TEST(WeaponQuestions, GuidedAndShotByAskThePool)
{
    CombatTable t;
    WzAirplane *shooter = t.Jet(KxVec3(0.0, 3000.0, 0.0), 0.0, 0);
    WzAirplane *target = t.Jet(KxVec3(0.0, 3000.0, 2000.0), 0.0, 1);
    ASSERT_TRUE(shooter != nullptr && target != nullptr);
    WzSimulation &sim = t.flight.Sim();
    WzWeaponHolder &pool = sim.GetWeaponHolder();
    const KxVec3 pos = shooter->GetPosition() + KxVec3(0.0, 0.0, 20.0);
    const int bullet = pool.Fire(sim.CurrentTime(), pos, KxAtt3(), 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE);
    ASSERT_GE(bullet, 0);
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponShotBy(bullet, shooter));
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponGuidedToTarget(bullet));
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponGuidedToTarget(1024));
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponShotBy(-1, shooter));

    shooter->Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
    shooter->Prop().SetNumWeapon(WZWEAPON_AIM120, 2);
    shooter->Prop().SetAirTargetKey(target->SearchKey());
    KXBOOL bay = KXFALSE;
    ASSERT_EQ(KXTRUE, shooter->Prop().FireWeapon(bay, sim.CurrentTime(), pool, shooter, WZWEAPON_AIM9));
    const int aim9 = shooter->Prop().GetRecentlyFiredMissileId();
    EXPECT_EQ(KXTRUE, sim.GetLookup().IsWeaponGuidedToTarget(aim9));
    EXPECT_EQ(KXTRUE, sim.GetLookup().IsWeaponShotBy(aim9, shooter));
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponShotBy(aim9, target));
    ASSERT_EQ(KXTRUE, shooter->Prop().FireWeapon(bay, sim.CurrentTime(), pool, shooter, WZWEAPON_AIM120));
    const int aim120 = shooter->Prop().GetRecentlyFiredMissileId();
    EXPECT_NE(aim9, aim120);
    EXPECT_EQ(KXFALSE, sim.GetLookup().IsWeaponGuidedToTarget(aim120));
    EXPECT_EQ(KXTRUE, sim.GetLookup().IsWeaponShotBy(aim120, shooter));
    int kind = -1;
    KxVec3 where;
    EXPECT_EQ(KXTRUE, sim.GetLookup().IsMissileChasing(kind, where, target));
    EXPECT_TRUE(kind == WZWEAPON_AIM9 || kind == WZWEAPON_AIM120);
}

}  // namespace
