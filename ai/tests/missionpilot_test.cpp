#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/wzdefenderautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wztimedmessage.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"

namespace {

// The lines after INTENTIO of a saved pilot.
std::string MissionBody(const WzAutopilot &pilot, const WzSimulationLookup &sim)
{
    return SavedIntentionText(pilot, sim).substr(strlen("INTENTIO\n"));
}

WzAutopilot *ReadMissionText(const std::string &text)
{
    return ReadIntentionLines(TextLines(text));
}

const char *const defaultMissionLines = "READINESS READINESS_24HOUR\n"
                                        "STATE STATE_INITIAL\n"
                                        "SAMESTATE 0.00sec\n"
                                        "HOMEBASE AIRPORT \"\"\n"
                                        "TAKEOFFALT 1524.00m\n"
                                        "COMEBACKALT 1828.80m\n"
                                        "APPROACHDIST 8046.72m\n"
                                        "NMUSTBEINTHEAIR 1\n"
                                        "NENGAGE 1\n"
                                        "EVASIVEGLIMIT 5.000000\n"
                                        "HOLDINGALT 4572.00m\n"
                                        "HOLDINGTIME 3600.00sec\n"
                                        "RTBFUELTHR 20.00%\n"
                                        "RTBRUNOUTSAAM TRUE\n"
                                        "RTBRUNOUTAAM TRUE\n"
                                        "RTBRUNOUTAGM FALSE\n"
                                        "RTBRUNOUTGUN TRUE\n"
                                        "MINIALTI 330\n"
                                        "ENDINTEN\n";

struct PilotDeleter {
    void operator()(WzAutopilot *p) const { WzAutopilot::Delete(p); }
};
using PilotPtr = std::unique_ptr<WzAutopilot, PilotDeleter>;

TEST(MissionIntention, FreshPilotsWriteTheDefaultsAndReadBackToTheSameBytes)
{
    PilotFlight f;
    PilotPtr refuel(WzRefuelAndTakeOffAutopilot::Create());
    EXPECT_EQ(std::string("REFUEL__\n") + defaultMissionLines, MissionBody(*refuel, f.Sim().GetLookup()));
    PilotPtr defender(WzDefenderAutopilot::Create());
    EXPECT_EQ(std::string("DEFENDER\nSUBSTATE SUBSTATE_NONE\nENGRADIUS 32186.9m\nADIZRADIUS 48280.3m\nDFGLIMIT 5.0G\nDFTIMELIMIT 600.0sec\n"
                          "DFTIMER 0.0sec\nSTARTDFDIST 10000.0m\nDEFENDBASE TRUE\nDEFENDPOSITION TRUE\n") +
                  defaultMissionLines,
              MissionBody(*defender, f.Sim().GetLookup()));

    // A pilot with every field changed writes, reads and writes again the same lines.
    WzDefenderAutopilot *d = static_cast<WzDefenderAutopilot *>(defender.get());
    d->subState = WzDefenderAutopilot::SUBSTATE_ENGAGE;
    d->defTarget.AppendItem(KxVec3(100.0, 200.5, -300.0));
    d->defendBase = KXUNDECIDED;
    d->state = WzMissionAutopilot::STATE_HOLDING;
    d->readiness = WzMissionAutopilot::READINESS_ALERT;
    d->sameStateTime = 12.5;
    d->homeBase.SetType(WzSimInfo::BASE_CARRIER);
    d->homeBase.SetName(KxString("BLUE SHIP"));
    d->rtbFuelThr = 0.35;
    d->nEngage = 2;
    d->minimumAltitude = 500.0;
    WzSimInfo::AirRef mate;
    mate.SetKrvLabel(WZEXISTENCE_AIRPLANE, "Alpha");
    d->team.AppendItem(mate);
    mate.SetKrvIdent(WZEXISTENCE_AIRPLANE, 7);
    d->team.AppendItem(mate);
    const std::string written = MissionBody(*d, f.Sim().GetLookup());
    PilotPtr back(ReadMissionText(written));
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(WzAutopilot::TYPE_DEFENDER, back->Type());
    EXPECT_EQ(written, MissionBody(*back, f.Sim().GetLookup()));
    EXPECT_NE(std::string::npos, written.find("TEAMLABEL \"Alpha\"\nTEAMID 7\nHOMEBASE CARRIER \"BLUE SHIP\"\n")) << written;
}

TEST(MissionIntention, LinesAndValues)
{
    WzStderrCapture err;
    KxRecordingOutput quiet;
    PilotFlight f;
    struct Case {
        const char *what;
        std::string lines;  // between REFUEL__ and ENDINTEN
        std::function<bool(const WzRefuelAndTakeOffAutopilot &)> check;
    } cases[] = {
        {"labels split at commas and blanks", "TEAMLABEL Alpha,Bravo Charlie\n",
         [](const WzRefuelAndTakeOffAutopilot &p) {
             return p.team.GetN() == 3 && strcmp(p.team[0].GetLabel(), "Alpha") == 0 && strcmp(p.team[1].GetLabel(), "Bravo") == 0 &&
                    strcmp(p.team[2].GetLabel(), "Charlie") == 0;
         }},
        {"a quoted carrier name is one word", "HOMEBASE CARRIER \"BLUE SHIP\"\n",
         [](const WzRefuelAndTakeOffAutopilot &p) {
             return p.homeBase.GetType() == WzSimInfo::BASE_CARRIER && strcmp(p.homeBase.GetName().Txt(), "BLUE SHIP") == 0;
         }},
        {"the kind word is exact", "HOMEBASE carrier NAVY\n",
         [](const WzRefuelAndTakeOffAutopilot &p) {
             return p.homeBase.GetType() == WzSimInfo::BASE_AIRPORT && strcmp(p.homeBase.GetName().Txt(), "NAVY") == 0;
         }},
        {"percent and seconds", "RTBFUELTHR 35%\nHOLDINGTIME 600sec\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return p.rtbFuelThr == 0.35 && p.holdingTime == 600.0; }},
        {"no state name", "STATE STATE_NAPPING\n", [](const WzRefuelAndTakeOffAutopilot &p) { return p.state == WzMissionAutopilot::STATE_ERROR; }},
        {"readiness", "READINESS READINESS_ALERT\n", [](const WzRefuelAndTakeOffAutopilot &p) { return p.readiness == WzMissionAutopilot::READINESS_ALERT; }},
        {"other readiness words", "READINESS ALERT\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return p.readiness == WzMissionAutopilot::READINESS_24HOUR; }},
        {"ids that are no whole numbers add nothing", "TEAMID 3 x 4.5 12\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return p.team.GetN() == 2 && p.team[0].GetKrvId() == 3 && p.team[1].GetKrvId() == 12; }},
        {"values that do not read leave the field", "HOLDINGTIME soon\nTAKEOFFALT 3furlongs\nSAMESTATE nan\nNENGAGE two\nRTBFUELTHR inf%\n",
         [](const WzRefuelAndTakeOffAutopilot &p) {
             return p.holdingTime == 3600.0 && p.takeOffAlt == 1523.99999768 && p.sameStateTime == 0.0 && p.nEngage == 1 && p.rtbFuelThr == 0.2;
         }},
        {"other flag words are undecided", "RTBRUNOUTGUN maybe\nRTBRUNOUTAGM true\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return p.rtbRunOutGun == KXUNDECIDED && p.rtbRunOutAGM == KXTRUE; }},
        {"a keyword without its value and another kind's line", "HOLDINGALT\nDEFENDER\nENGRADIUS 1m\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return p.holdingAlt == 4571.99999305; }},
        {"lengths with units", "HOLDINGALT 20000ft\nAPPROACHDIST 3nm\n",
         [](const WzRefuelAndTakeOffAutopilot &p) { return fabs(p.holdingAlt - 6096.0) < 1e-6 && fabs(p.approachDist - 5556.0) < 1e-6; }},
    };
    for (const Case &c : cases) {
        PilotPtr pilot(ReadMissionText("REFUEL__\n" + c.lines + "ENDINTEN\n"));
        ASSERT_NE(nullptr, pilot) << c.what;
        ASSERT_EQ(WzAutopilot::TYPE_REFUELANDTAKEOFF, pilot->Type()) << c.what;
        EXPECT_TRUE(c.check(*static_cast<WzRefuelAndTakeOffAutopilot *>(pilot.get()))) << c.what;
    }
    EXPECT_EQ(std::string::npos, err.Take().find("Unrecognized Token")) << "the mission kinds skip other lines without a word";
}

TEST(DefenderIntention, OwnLines)
{
    KxRecordingOutput quiet;
    WzStderrCapture err;
    PilotPtr pilot(ReadMissionText("DEFENDER\nSUBSTATE SUBSTATE_CLOSE_IN\nENGRADIUS 10km\nDFGLIMIT 7.5G\nDFTIMER 42sec\n"
                                   "DEFTARGET 1m 2m 3m\nDEFTARGET 1m xm 3m\nDEFTARGET 4m\nDEFENDBASE False\nDEFENDPOSITION yes\nSUBSTATE ENGAGING\n"
                                   "SUBSTATE SUBSTATE_ENGAGE\nMINIALTI 600\nENDINTEN\n"));
    ASSERT_NE(nullptr, pilot);
    const WzDefenderAutopilot &d = *static_cast<WzDefenderAutopilot *>(pilot.get());
    EXPECT_EQ(WzDefenderAutopilot::SUBSTATE_ENGAGE, d.subState);
    EXPECT_DOUBLE_EQ(10000.0, d.engRadius);
    EXPECT_DOUBLE_EQ(7.5, d.dfGLimit);
    EXPECT_DOUBLE_EQ(5.0, d.dogfightAP->gLimit) << "DFGLIMIT changes only dogfight pilots made afterwards";
    EXPECT_DOUBLE_EQ(42.0, d.dfTimer);
    ASSERT_EQ(1, (int)d.defTarget.GetN()) << "a point whose lengths do not all read is not added";
    EXPECT_LT((KxVec3(1.0, 2.0, 3.0) - d.defTarget[0]).GetLength(), 1e-12);
    EXPECT_EQ(KXFALSE, d.defendBase);
    EXPECT_EQ(KXUNDECIDED, d.defendPosition);
    EXPECT_DOUBLE_EQ(600.0, d.minimumAltitude);
    for (int s = -1; s <= 6; ++s) {
        const WzDefenderAutopilot::SUBSTATE read = WzDefenderAutopilot::StringToSubState(WzDefenderAutopilot::SubStateToString(s));
        EXPECT_EQ(s >= 1 && s <= 5 ? s : 0, (int)read) << s;
    }
    for (int s = -1; s <= 15; ++s) {
        EXPECT_EQ(s >= 0 && s <= 13 ? s : 14, (int)WzMissionAutopilot::StringToState(WzMissionAutopilot::StateToString(s))) << s;
    }
}

// A mission pilot stepped by hand in a real flight.
class MissionStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        air = f.PlaceAirplane("TEST_JET", "AIR_START");
        ASSERT_NE(nullptr, air);
        air->name.Set("Eagle1");
        pilot = WzRefuelAndTakeOffAutopilot::Create();
        air->SetAutopilot(pilot);
    }
    void Step(double dt = 0.025)
    {
        pilot->MakeDecision(*air, f.Sim().GetLookup(), dt);
        pilot->ApplyControl(*air, f.Sim().GetLookup(), dt);
    }

    KxRecordingOutput quiet;
    PilotFlight f;
    WzAirplane *air = nullptr;
    WzRefuelAndTakeOffAutopilot *pilot = nullptr;  // owned by air
};

// Six seconds of full power at 5 G, banked -70 deg then +70 deg from 4 s left, flares after 1 s and 5 s.
TEST_F(MissionStepTest, MissileEvasionTurnsAndDropsFlares)
{
    pilot->SetUpHolding(*air, f.Sim().GetLookup());
    pilot->SetUpEvadingFromMissile();
    std::vector<double> flares;
    double t = 0.0;
    const KxAtt3 att = air->GetAttitude();  // the flight is not stepped: the attitude stays
    while (pilot->evading == KXTRUE && t < 10.0) {
        const double flareTimerBefore = pilot->flareTimer;
        Step();
        t += 0.025;
        if (pilot->flareTimer > flareTimerBefore) {
            flares.push_back(t);
            EXPECT_EQ(KXTRUE, air->Prop().GetDispenseFlareButton());
        }
        if (pilot->evading == KXTRUE) {
            const WzAirplaneProperty &prop = air->Prop();
            ASSERT_EQ(KXTRUE, prop.GetGControllerOn()) << t;
            EXPECT_DOUBLE_EQ(5.0, prop.GetGControllerTarget()) << t;
            KxAtt3 banked = att;
            banked.SetB((pilot->evasionTimer >= 4.0 ? -70.0 : 70.0) * M_PI / 180.0);
            EXPECT_LT((prop.GetBankControllerTargetUp() - banked.GetUpVector()).GetLength(), 1e-9) << t;
        }
    }
    EXPECT_NEAR(6.0, t, 0.05);
    ASSERT_EQ(2u, flares.size());
    EXPECT_NEAR(1.0, flares[0], 0.05);
    EXPECT_NEAR(5.0, flares[1], 0.05);
    EXPECT_EQ(WzMissionAutopilot::STATE_HOLDING, pilot->state) << "the holding goes on";
}

// The return rules: fuel, holding time and the weapon kinds the sortie began with.
TEST_F(MissionStepTest, ReturnRulesCountTheKindsTheSortieBeganWith)
{
    WzAirplaneProperty &prop = air->Prop();
    prop.LoadFuel(prop.GetMaxFuelLoad() * 0.5);
    ASSERT_GT(prop.GetNumWeapon(WZWEAPON_AIM9) + prop.GetNumWeapon(WZWEAPON_AIM9X), 0) << "the fixture jet carries short-range missiles";
    pilot->InitializeInTheAir(*air, f.Sim().GetLookup());  // the sortie begins with them
    ASSERT_EQ(WzMissionAutopilot::STATE_HOLDING, pilot->state);
    EXPECT_EQ(KXFALSE, pilot->CheckReturnToBaseCondition(*air));
    pilot->sameStateTime = 3600.0;
    EXPECT_EQ(KXTRUE, pilot->CheckReturnToBaseCondition(*air)) << "an hour of holding";
    pilot->sameStateTime = 0.0;
    prop.LoadFuel(prop.GetMaxFuelLoad() * 0.19);
    EXPECT_EQ(KXTRUE, pilot->CheckReturnToBaseCondition(*air)) << "below 20 % of the fuel";
    prop.LoadFuel(prop.GetMaxFuelLoad() * 0.5);

    air->SendCommand("UNLOADWP");
    ASSERT_EQ(0, prop.GetNumWeapon(WZWEAPON_AIM9) + prop.GetNumWeapon(WZWEAPON_AIM9X));
    EXPECT_EQ(KXTRUE, pilot->CheckReturnToBaseCondition(*air)) << "the missiles it began with are gone";
    pilot->rtbRunOutSAAM = KXUNDECIDED;
    pilot->rtbRunOutAAM = KXUNDECIDED;
    const KXBOOL gunEmpty = prop.GetNumWeapon(WZWEAPON_GUN) == 0 ? KXTRUE : KXFALSE;
    EXPECT_EQ(gunEmpty, pilot->CheckReturnToBaseCondition(*air)) << "a flag counts only when exactly TRUE";

    // A sortie begun without them: holding is no reason to return at once.
    pilot->rtbRunOutSAAM = KXTRUE;
    pilot->rtbRunOutAAM = KXTRUE;
    pilot->InitializeInTheAir(*air, f.Sim().GetLookup());
    EXPECT_EQ(KXFALSE, pilot->CheckReturnToBaseCondition(*air)) << "no kind carried at the start runs out";
}

// In the air the pilot finds no base on the fixture field without a home base, holds over the
// field origin and says so; once holding it says it is ready, once per entry.
TEST_F(MissionStepTest, WithoutABaseItHoldsAndIsReadyOnce)
{
    for (int i = 0; i < 20; ++i) {
        Step();
    }
    EXPECT_EQ(WzMissionAutopilot::STATE_HOLDING, pilot->state);
    for (int i = 0; i < 20; ++i) {
        Step();
    }
    int ready = 0, noAirport = 0;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        const WzTimedMessage *m = f.Sim().GetMessages().GetTimedMessage(slot);
        const std::wstring text = m != nullptr && m->IsFree() != KXTRUE ? std::wstring(m->message.Txt()) : L"";
        ready += text == L"[Eagle1] is ready." ? 1 : 0;
        noAirport += text == L"[Eagle1] cannot find the airport to land." ? 1 : 0;
    }
    EXPECT_EQ(1, ready);
    EXPECT_EQ(1, noAirport);
    pilot->state = WzMissionAutopilot::STATE_IN_MISSION;
    Step();
    EXPECT_EQ(WzMissionAutopilot::STATE_RTB, pilot->state) << "it has no mission: it returns";
}

// The defender launches for an enemy within the engagement radius of a defended point.
TEST(Defender, EnemiesAndTheStartCondition)
{
    KxRecordingOutput quiet;
    PilotFlight f;
    WzAirplane *self = f.PlaceAirplane("TEST_JET", "AIR_START", 0);
    WzAirplane *friendly = f.PlaceAirplane("TEST_JET", "AIR_START", 0);
    WzAirplane *enemy = f.PlaceAirplane("TEST_JET", "AIR_START", 1);
    ASSERT_TRUE(self != nullptr && friendly != nullptr && enemy != nullptr);
    PilotFlight::SetFlying(friendly, KxVec3(1000.0, 3000.0, 0.0), KxAtt3(), 200.0);
    WzDefenderAutopilot *d = WzDefenderAutopilot::Create();
    self->SetAutopilot(d);
    d->defendBase = KXFALSE;
    d->defTarget.AppendItem(KxVec3(0.0, 0.0, 0.0));
    struct Case {
        double distance;  // m of the enemy from the defended point
        KXBOOL start;
    } cases[] = {{25000.0, KXTRUE}, {32000.0, KXTRUE}, {33000.0, KXFALSE}};
    for (const Case &c : cases) {
        PilotFlight::SetFlying(enemy, KxVec3(0.0, 0.0, c.distance), KxAtt3(), 200.0);
        EXPECT_NEAR(c.distance, d->GetMinimumEnemyDistance(*self, f.Sim().GetLookup()), 1.0) << "the friendly airplane is never an enemy";
        EXPECT_EQ(c.start, d->StartMissionCondition(*self, f.Sim().GetLookup())) << c.distance;
    }
    d->defendPosition = KXFALSE;
    EXPECT_EQ(1e32, d->GetMinimumEnemyDistance(*self, f.Sim().GetLookup())) << "nothing defended";

    // A mission read with a sub-state that has no behaviour returns at its next decision.
    d->defendPosition = KXTRUE;
    d->state = WzMissionAutopilot::STATE_IN_MISSION;
    d->subState = WzDefenderAutopilot::SUBSTATE_PATROL;
    d->checkTimer = 3.0;
    d->MakeDecision(*self, f.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzMissionAutopilot::STATE_RTB, d->state);

    // Closing in: the dogfight begins within 10 km of the target.
    d->state = WzMissionAutopilot::STATE_HOLDING;
    PilotFlight::SetFlying(enemy, KxVec3(0.0, 1000.0, 12000.0), KxAtt3(), 200.0);
    d->SetUpMission(*self, f.Sim().GetLookup());
    d->state = WzMissionAutopilot::STATE_IN_MISSION;
    ASSERT_EQ(enemy, d->target.GetAircraft(f.Sim().GetLookup()));
    d->MakeDecision(*self, f.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDefenderAutopilot::SUBSTATE_CLOSE_IN, d->subState);
    EXPECT_DOUBLE_EQ(d->holdingAlt, d->cruiseAP->GetNextWayPoint().y);
    PilotFlight::SetFlying(enemy, KxVec3(0.0, 1000.0, 9900.0), KxAtt3(), 200.0);
    d->MakeDecision(*self, f.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzDefenderAutopilot::SUBSTATE_ENGAGE, d->subState);
    EXPECT_DOUBLE_EQ(600.0, d->dfTimer);
}

}  // namespace
