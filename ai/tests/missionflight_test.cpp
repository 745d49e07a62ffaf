// The mission pilots flying sample airplanes over the sample field AOMORI (runtime/), whose
// airport region MISAWA holds runway 10/28 along z = 0 with its ILS, the ramp and its supply
// trucks. Each flight stops as soon as the event it waits for is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/wzdefenderautopilot.h"
#include "ai/wzgotoposition.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "sim/wztimedmessage.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"

namespace {

// How many of the flight's message slots show this text.
int MissionMessageCount(const WzSimulation &sim, const wchar_t *text)
{
    int n = 0;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        const WzTimedMessage *m = sim.GetMessages().GetTimedMessage(slot);
        n += m != nullptr && m->IsFree() != KXTRUE && std::wstring(m->message.Txt()) == text ? 1 : 0;
    }
    return n;
}

// The frame (s) of the long mission flights. The simulation takes sub-steps of its own, so
// the land-refuel-take-off cycle flies alike with frames up to the simulation's longest
// (3 s); past 1 s a frame saves no more time, and 1 s keeps a margin below that longest.
constexpr double missionFrame = 1.0;

class MissionAomoriFlight : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI")); }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
};

std::string MissionStatesText(const std::set<int> &states)
{
    std::string seen;
    for (int s : states) {
        seen += std::string(WzMissionAutopilot::StateToString(s)) + " ";
    }
    return seen;
}

// An F-18E with its home base MISAWA, ordered in the air to land, refuel and take off: it
// flies home at 6000 ft, approaches by the ILS, lands, is refuelled by the ramp's truck,
// takes off again and holds over the base at 15000 ft, saying once that it is ready.
TEST_F(MissionAomoriFlight, AnF18EOrderedToLandRefuelAndTakeOffIsReadyAgainOverItsBase)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
    WzAirplane *air =
        PilotFlight::SetFlying(flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01"), KxVec3(0.0, 1800.0, 20000.0), KxAtt3(M_PI, 0.0, 0.0), 150.0);
    ASSERT_NE(nullptr, air);
    air->name.Set("Hornet1");
    air->SetHomeBaseName(WzSimInfo::BASE_AIRPORT, KxString("MISAWA"));
    flight.Sim().GetInFlightMenus().RadioCommSendLandRefuelAndTakeOff(air, nullptr);
    ASSERT_NE(nullptr, air->GetAutopilot());
    ASSERT_EQ(WzAutopilot::TYPE_REFUELANDTAKEOFF, air->GetAutopilot()->Type());
    const WzRefuelAndTakeOffAutopilot *pilot = static_cast<const WzRefuelAndTakeOffAutopilot *>(air->GetAutopilot());

    std::set<int> states;
    double returnAltitude = 0.0;
    double fuelStanding = -1.0;  // when it first waited for the truck after the landing
    double fuelAtTakeOff = -1.0;
    double standingDistanceFromRunway = 0.0;
    const double limit = 45.0 * 60.0;
    const double flown = flight.FlyUntil(
        [&]() {
            states.insert(pilot->state);
            if (pilot->state == WzMissionAutopilot::STATE_RTB) {
                returnAltitude = pilot->cruiseAP->GetNextWayPoint().y;
            }
            if (pilot->state == WzMissionAutopilot::STATE_WAIT_FOR_FUELTRUCK && fuelStanding < 0.0) {
                fuelStanding = air->Prop().GetFuelLeft();
                standingDistanceFromRunway = std::fabs(air->GetPosition().z);
            }
            if (pilot->state == WzMissionAutopilot::STATE_TAKEOFF && fuelAtTakeOff < 0.0) {
                fuelAtTakeOff = air->Prop().GetFuelLeft();
            }
            return MissionMessageCount(flight.Sim(), L"[Hornet1] is ready.") > 0;
        },
        limit, missionFrame);
    ASSERT_LT(flown, limit - 1.0) << "states seen: " << MissionStatesText(states);
    for (int s : {WzMissionAutopilot::STATE_RTB, WzMissionAutopilot::STATE_APPROACH, WzMissionAutopilot::STATE_WAIT_FOR_FUELTRUCK,
                  WzMissionAutopilot::STATE_REFUELING, WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF, WzMissionAutopilot::STATE_TAKEOFF}) {
        EXPECT_EQ(1u, states.count(s)) << WzMissionAutopilot::StateToString(s) << " missing from " << MissionStatesText(states);
    }
    EXPECT_NEAR(1828.8, returnAltitude, 0.5) << "home at 6000 ft";
    EXPECT_GT(standingDistanceFromRunway, 22.5) << "stood clear of runway 10/28";
    EXPECT_GT(fuelAtTakeOff, fuelStanding + 1.0) << "refuelled before the take-off";
    EXPECT_EQ(WzMissionAutopilot::STATE_HOLDING, pilot->state);
    EXPECT_EQ(KXFALSE, air->Prop().IsOnGround());
    EXPECT_NEAR(4572.0, pilot->cruiseAP->GetNextWayPoint().y, 0.5) << "holds at 15000 ft";
    EXPECT_EQ(1, MissionMessageCount(flight.Sim(), L"[Hornet1] is ready."));
    EXPECT_EQ(0, MissionMessageCount(flight.Sim(), L"[Hornet1] cannot find the airport to land."));
}

// Two F-15C of one team on MISAWA's ramp, each under a defender with these settings, its
// name Eagle1 or Eagle2.
struct EagleTeam {
    WzAirplane *air[2] = {nullptr, nullptr};
    WzDefenderAutopilot *pilot[2] = {nullptr, nullptr};  // owned by the airplanes

    KXRESULT Place(PilotFlight &flight, WzMissionAutopilot::READINESS_TYPE readiness, int nMustBeInTheAir, int nEngage, double holdingTime)
    {
        for (int i = 0; i < 2; ++i) {
            air[i] = flight.PlaceAirplane("F-15C_EAGLE", i == 0 ? "MISAWA_RAMP01" : "MISAWA_RAMP02", 0);
            if (air[i] == nullptr) {
                return KXERR;
            }
            air[i]->name.Printf("Eagle%d", i + 1);
            pilot[i] = WzDefenderAutopilot::Create();
            pilot[i]->readiness = readiness;
            pilot[i]->nMustBeInTheAir = nMustBeInTheAir;
            pilot[i]->nEngage = nEngage;
            pilot[i]->holdingTime = holdingTime;
            for (const char *mate : {"Eagle1", "Eagle2"}) {
                WzSimInfo::AirRef ref;
                ref.SetKrvLabel(WZEXISTENCE_AIRPLANE, mate);
                pilot[i]->team.AppendItem(ref);
            }
            air[i]->SetAutopilot(pilot[i]);
        }
        return KXOK;
    }
    // Taxiing, told to hold short of the runway, and standing there.
    bool HoldsShort(int i) const
    {
        const WzTaxiingAutopilot *taxi = pilot[i]->taxiingAP;
        return pilot[i]->state == WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF && taxi != nullptr && taxi->holdShortOfRunway == KXTRUE &&
               air[i]->Prop().GetVelocity() < 0.1;
    }
};

// Two F-15C in READINESS_ALERT on MISAWA's ramp defend their base against a Su-27 that circles
// 60 km away until both hold short, then flies in to circle 25 km from the base: they take
// off once it is within 20 statute miles, close in and engage it. Once it is gone they
// return, land and are refuelled by the ramp's trucks, and both taxi out again (a truck
// sent home, backing into the way of the defender taxiing past it, drives forward out of its
// way), all within the hour.
TEST_F(MissionAomoriFlight, AlertDefendersEngageAnIntruderAndAreRefuelledWithinTheHour)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f15c.dat"));
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/su27.dat"));
    EagleTeam team;
    ASSERT_EQ(KXOK, team.Place(flight, WzMissionAutopilot::READINESS_ALERT, 2, 2, 3600.0));
    WzAirplane *flanker =
        PilotFlight::SetFlying(flight.PlaceAirplane("SU-27_FLANKER", "NORTH10000_01", 1), KxVec3(0.0, 3000.0, 60000.0), KxAtt3(M_PI, 0.0, 0.0), 250.0);
    ASSERT_NE(nullptr, flanker);
    WzGotoPosition *inbound = WzGotoPosition::Create();
    inbound->SetSingleDestination(KxVec3(0.0, 3000.0, 60000.0));  // circling where it is
    flanker->SetAutopilot(inbound);
    const double engRadius = team.pilot[0]->engRadius;

    // Both hold short while the intruder is far.
    std::set<int> states[2];
    double nearestBeforeHold = 1e32;
    const double limit = 60.0 * 60.0;
    double flown = flight.FlyUntil(
        [&]() {
            for (int i = 0; i < 2; ++i) {
                states[i].insert(team.pilot[i]->state);
                nearestBeforeHold = std::min(nearestBeforeHold, team.pilot[i]->GetMinimumEnemyDistance(*team.air[i], flight.Sim().GetLookup()));
            }
            return team.HoldsShort(0) && team.HoldsShort(1);
        },
        10.0 * 60.0, missionFrame);
    ASSERT_LT(flown, 10.0 * 60.0 - 1.0) << MissionStatesText(states[0]) << "/ " << MissionStatesText(states[1]);
    EXPECT_GT(nearestBeforeHold, engRadius);
    EXPECT_EQ(0u, states[0].count(WzMissionAutopilot::STATE_TAKEOFF) + states[1].count(WzMissionAutopilot::STATE_TAKEOFF));

    // In it comes: take-off, mission, return, landing, refuelling and the taxi out again.
    inbound->SetSingleDestination(KxVec3(0.0, 3000.0, 25000.0));
    double enemyAtRelease[2] = {-1.0, -1.0}, enemyAtTakeOff[2] = {-1.0, -1.0};
    double fuelLanded[2] = {-1.0, -1.0}, fuelRefuelled[2] = {-1.0, -1.0};
    KXBOOL enemyThereAtReturn[2] = {KXFALSE, KXFALSE};
    bool engaged = false;
    KxVec3 refuelledAt[2];
    bool taxiingOutAgain[2] = {false, false};  // refuelled, taxiing for take-off and 50 m on from where it was refuelled
    flown += flight.FlyUntil(
        [&]() {
            for (int i = 0; i < 2; ++i) {
                const WzDefenderAutopilot &p = *team.pilot[i];
                const WzAirplane &a = *team.air[i];
                const int before = states[i].count(WzMissionAutopilot::STATE_RTB) + states[i].count(WzMissionAutopilot::STATE_APPROACH);
                states[i].insert(p.state);
                const double enemy = p.GetMinimumEnemyDistance(a, flight.Sim().GetLookup());
                if (enemyAtRelease[i] < 0.0 && p.state == WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF && p.taxiingAP->holdShortOfRunway != KXTRUE) {
                    enemyAtRelease[i] = enemy;
                }
                if (enemyAtTakeOff[i] < 0.0 && p.state == WzMissionAutopilot::STATE_TAKEOFF) {
                    enemyAtTakeOff[i] = enemy;
                }
                engaged = engaged || p.subState == WzDefenderAutopilot::SUBSTATE_ENGAGE;
                if (before == 0 && (p.state == WzMissionAutopilot::STATE_RTB || p.state == WzMissionAutopilot::STATE_APPROACH)) {
                    enemyThereAtReturn[i] = flanker->Prop().IsActive() == KXTRUE && enemy < p.adizRadius ? KXTRUE : KXFALSE;
                }
                if (fuelLanded[i] < 0.0 && p.state == WzMissionAutopilot::STATE_REFUELING) {
                    fuelLanded[i] = a.Prop().GetFuelLeft();
                }
                if (fuelLanded[i] >= 0.0 && fuelRefuelled[i] < 0.0 && p.state == WzMissionAutopilot::STATE_DISMISS_FUELTRUCK) {
                    fuelRefuelled[i] = a.Prop().GetFuelLeft();
                    refuelledAt[i] = a.GetPosition();
                }
                taxiingOutAgain[i] = taxiingOutAgain[i] || (fuelRefuelled[i] >= 0.0 && p.state == WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF &&
                                                            (a.GetPosition() - refuelledAt[i]).GetLength() > 50.0);
            }
            return taxiingOutAgain[0] && taxiingOutAgain[1];
        },
        limit - flown, missionFrame);
    ASSERT_LT(flown, limit - 1.0) << MissionStatesText(states[0]) << "/ " << MissionStatesText(states[1]) << "now "
                                  << WzMissionAutopilot::StateToString(team.pilot[0]->state) << " " << WzMissionAutopilot::StateToString(team.pilot[1]->state);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(team.air[i]->name.Txt());
        EXPECT_GT(enemyAtRelease[i], 0.0);
        EXPECT_LT(enemyAtRelease[i], engRadius) << "held short until the enemy was within 20 statute miles";
        EXPECT_LT(enemyAtTakeOff[i], engRadius);
        EXPECT_EQ(0u, states[i].count(WzMissionAutopilot::STATE_HOLDING)) << "an alert defender goes straight into the mission";
        EXPECT_EQ(1u, states[i].count(WzMissionAutopilot::STATE_IN_MISSION));
        EXPECT_EQ(KXFALSE, enemyThereAtReturn[i]) << "home only once the enemy was gone";
        EXPECT_EQ(1u, states[i].count(WzMissionAutopilot::STATE_APPROACH));
        EXPECT_GT(fuelRefuelled[i], fuelLanded[i] + 1.0) << "refuelled by the ramp's truck";
        EXPECT_EQ(KXTRUE, team.air[i]->Prop().IsActive());
    }
    EXPECT_TRUE(taxiingOutAgain[0] && taxiingOutAgain[1]) << "both taxi out again";
    EXPECT_TRUE(engaged) << "the dogfight began";
    EXPECT_EQ(KXFALSE, flanker->Prop().IsActive()) << "shot down";
}

// READINESS_24HOUR with one airplane to keep in the air: one takes off and holds at 15000 ft
// over MISAWA while the other holds short; when the first returns after its 600 s of holding,
// the second launches.
TEST_F(MissionAomoriFlight, ADayReadinessPairKeepsOneHoldingAndRelievesItAfterItsHoldingTime)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f15c.dat"));
    EagleTeam team;
    ASSERT_EQ(KXOK, team.Place(flight, WzMissionAutopilot::READINESS_24HOUR, 1, 1, 600.0));
    int first = -1;  // the one that holds first
    double holdingFrom = -1.0, holdingTo = -1.0, secondTakeOff = -1.0;
    bool secondWaitedShort = true;
    double holdingAltitudeMin = 1e32, holdingAltitudeMax = -1e32;  // m over the last 300 s of the holding
    std::set<int> states[2];
    const double limit = 30.0 * 60.0;
    const double flown = flight.FlyUntil(
        [&]() {
            const double now = flight.Sim().CurrentTime();
            for (int i = 0; i < 2; ++i) {
                states[i].insert(team.pilot[i]->state);
                if (first < 0 && team.pilot[i]->state == WzMissionAutopilot::STATE_HOLDING) {
                    first = i;
                    holdingFrom = now;
                }
            }
            if (first < 0) {
                return false;
            }
            const int second = 1 - first;
            const WzMissionAutopilot::STATE firstState = team.pilot[first]->state;
            if (holdingTo < 0.0 && firstState == WzMissionAutopilot::STATE_HOLDING) {
                secondWaitedShort = secondWaitedShort && team.pilot[second]->state == WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF;
                if (now - holdingFrom > 300.0) {
                    holdingAltitudeMin = std::min(holdingAltitudeMin, team.air[first]->GetPosition().y);
                    holdingAltitudeMax = std::max(holdingAltitudeMax, team.air[first]->GetPosition().y);
                }
            } else if (holdingTo < 0.0) {
                holdingTo = now;
            }
            if (team.pilot[second]->state == WzMissionAutopilot::STATE_TAKEOFF) {
                secondTakeOff = now;
                return true;
            }
            return false;
        },
        limit, missionFrame);
    ASSERT_LT(flown, limit - 1.0) << MissionStatesText(states[0]) << "/ " << MissionStatesText(states[1]);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(secondWaitedShort) << "the second waited at the runway while the first held";
    EXPECT_TRUE(team.HoldsShort(1 - first) || team.pilot[1 - first]->state == WzMissionAutopilot::STATE_TAKEOFF);
    EXPECT_NEAR(4572.0, holdingAltitudeMin, 150.0) << "holds at 15000 ft";
    EXPECT_NEAR(4572.0, holdingAltitudeMax, 150.0);
    EXPECT_NEAR(600.0, holdingTo - holdingFrom, 2.0 * missionFrame) << "returned at the end of its holding time";
    EXPECT_GE(secondTakeOff, holdingTo) << "the second launched once the first had returned";
    EXPECT_LT(secondTakeOff - holdingTo, 120.0);
}

// An F-15C defender holding over MISAWA with an AIM-9 fired at it from 1500 m behind: it turns
// away at full power for 6 s, banked left for the first 2 s and right for the last 4, pulling
// 5 G, drops flares 1 s and 5 s into the turn, and holds on (turning again at once while the
// missile still chases within 2000 m).
TEST_F(MissionAomoriFlight, AHoldingDefenderTurnsAwayFromAMissileAndDropsTwoFlares)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f15c.dat"));
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/su27.dat"));
    WzAirplane *eagle = PilotFlight::SetFlying(flight.PlaceAirplane("F-15C_EAGLE", "NORTH10000_01", 0), KxVec3(0.0, 4572.0, -3000.0), KxAtt3(), 200.0);
    WzAirplane *shooter =  // beyond the defended zone, so the defender keeps holding
        PilotFlight::SetFlying(flight.PlaceAirplane("SU-27_FLANKER", "NORTH10000_01", 1), KxVec3(0.0, 3000.0, 60000.0), KxAtt3(M_PI, 0.0, 0.0), 200.0);
    ASSERT_TRUE(eagle != nullptr && shooter != nullptr);
    WzDefenderAutopilot *pilot = WzDefenderAutopilot::Create();
    pilot->SetHomeBaseName(KxString("MISAWA"));
    eagle->SetAutopilot(pilot);
    ASSERT_LT(flight.FlyUntil([&]() { return pilot->state == WzMissionAutopilot::STATE_HOLDING; }, 10.0), 10.0 - 0.1);

    const KxVec3 behind = eagle->GetPosition() - eagle->GetAttitude().GetForwardVector() * 1500.0;
    ASSERT_GE(flight.Sim().GetWeaponHolder().Fire(flight.Sim().CurrentTime(), WZWEAPON_AIM9, behind, eagle->GetAttitude(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10,
                                                  shooter, eagle->SearchKey(), KXFALSE, KXFALSE),
              0);
    double start = -1.0, end = -1.0;
    std::vector<double> flares;              // s into the turn
    double leftBank = 0.0, rightBank = 0.0;  // rad: the most of each way
    bool pulledFiveG = true;
    double flareTimer = 0.0, evasionTimer = 0.0;
    flight.FlyUntil(
        [&]() {
            const double now = flight.Sim().CurrentTime();
            const bool turnsAgain = start >= 0.0 && pilot->evasionTimer > evasionTimer;  // the missile still chases: a new turn began
            evasionTimer = pilot->evasionTimer;
            if (pilot->evading == KXTRUE && !turnsAgain) {
                if (start < 0.0) {
                    start = now;
                } else if (pilot->flareTimer > flareTimer) {
                    flares.push_back(now - start);
                }
                flareTimer = pilot->flareTimer;
                const double bank = eagle->GetAttitude().b();
                if (now - start < 2.0) {
                    leftBank = std::min(leftBank, bank);
                } else {
                    rightBank = std::max(rightBank, bank);
                }
                pulledFiveG = pulledFiveG && eagle->Prop().GetGControllerOn() == KXTRUE && eagle->Prop().GetGControllerTarget() == 5.0;
            } else if (start >= 0.0) {
                end = now;
            }
            return end >= 0.0;
        },
        20.0);
    ASSERT_GE(start, 0.0) << "the missile within 2000 m started the evasion";
    ASSERT_GE(end, 0.0);
    EXPECT_NEAR(6.0, end - start, 0.15);
    ASSERT_EQ(2u, flares.size());
    EXPECT_NEAR(1.0, flares[0], 0.15);
    EXPECT_NEAR(5.0, flares[1], 0.15);
    EXPECT_LT(leftBank, -30.0 * M_PI / 180.0) << "banked one way first";
    EXPECT_GT(rightBank, 30.0 * M_PI / 180.0) << "then the other";
    EXPECT_TRUE(pulledFiveG);
    EXPECT_EQ(WzMissionAutopilot::STATE_HOLDING, pilot->state) << "the holding goes on";
}

}  // namespace
