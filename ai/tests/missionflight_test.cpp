// The mission pilots flying sample airplanes over the sample field AOMORI (runtime/), whose
// airport region MISAWA holds runway 10/28 along z = 0 with its ILS, the ramp and its supply
// trucks. Each flight stops as soon as the event it waits for is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ai/wzdefenderautopilot.h"
#include "ai/wzgotoposition.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzsimulation.h"
#include "sim/wztimedmessage.h"
#include "world/wzairplane.h"

namespace {

// How many of the flight's message slots show this text.
int MissionMessageCount(const WzSimulation &sim, const wchar_t *text)
{
    int n = 0;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        const WzTimedMessage *m = sim.GetTimedMessage(slot);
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
    flight.Sim().RadioCommSendLandRefuelAndTakeOff(air, nullptr);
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

// Two F-15C in READINESS_ALERT on MISAWA's ramp defend their base against a Su-27 flying in
// from 60 km: they hold short until it is within 20 statute miles, then take off straight
// into the mission.
TEST_F(MissionAomoriFlight, AlertDefendersLaunchWhenTheEnemyComesWithinTwentyMiles)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f15c.dat"));
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/su27.dat"));
    WzAirplane *eagle[2] = {flight.PlaceAirplane("F-15C_EAGLE", "MISAWA_RAMP01", 0), flight.PlaceAirplane("F-15C_EAGLE", "MISAWA_RAMP02", 0)};
    WzAirplane *flanker =
        PilotFlight::SetFlying(flight.PlaceAirplane("SU-27_FLANKER", "NORTH10000_01", 1), KxVec3(0.0, 3000.0, 60000.0), KxAtt3(M_PI, 0.0, 0.0), 250.0);
    ASSERT_TRUE(eagle[0] != nullptr && eagle[1] != nullptr && flanker != nullptr);
    WzGotoPosition *inbound = WzGotoPosition::Create();  // straight over the base
    inbound->SetSingleDestination(KxVec3(0.0, 3000.0, -60000.0));
    flanker->SetAutopilot(inbound);
    WzDefenderAutopilot *pilot[2];
    for (int i = 0; i < 2; ++i) {
        eagle[i]->name.Printf("Eagle%d", i + 1);
        pilot[i] = WzDefenderAutopilot::Create();
        pilot[i]->readiness = WzMissionAutopilot::READINESS_ALERT;
        pilot[i]->nEngage = 2;
        pilot[i]->nMustBeInTheAir = 2;
        for (const char *mate : {"Eagle1", "Eagle2"}) {
            WzSimInfo::AirRef ref;
            ref.SetKrvLabel(WZEXISTENCE_AIRPLANE, mate);
            pilot[i]->team.AppendItem(ref);
        }
        eagle[i]->SetAutopilot(pilot[i]);
    }
    double enemyDistanceAtTakeOff = 0.0;
    std::set<int> states;
    const double flown = flight.FlyUntil(
        [&]() {
            states.insert(pilot[0]->state);
            if (pilot[0]->state == WzMissionAutopilot::STATE_TAKEOFF && enemyDistanceAtTakeOff == 0.0) {
                enemyDistanceAtTakeOff = pilot[0]->GetMinimumEnemyDistance(*eagle[0], flight.Sim());
            }
            return states.count(WzMissionAutopilot::STATE_TAKEOFF) > 0 && pilot[0]->state != WzMissionAutopilot::STATE_TAKEOFF;
        },
        10.0 * 60.0);
    ASSERT_LT(flown, 10.0 * 60.0 - 1.0) << MissionStatesText(states);
    EXPECT_EQ(1u, states.count(WzMissionAutopilot::STATE_TAXI_FOR_TAKEOFF)) << MissionStatesText(states);
    EXPECT_EQ(0u, states.count(WzMissionAutopilot::STATE_HOLDING)) << "an alert defender goes straight into the mission";
    EXPECT_LT(enemyDistanceAtTakeOff, 32186.88) << "no take-off before the enemy is within 20 statute miles";
    EXPECT_GT(enemyDistanceAtTakeOff, 0.0);
    EXPECT_EQ(KXFALSE, eagle[0]->Prop().IsOnGround());
    // Into the mission, and home again at once when the enemy is gone (the base's own guns
    // may have shot it down by then).
    const KXBOOL enemyGone = flanker->Prop().IsActive() == KXTRUE ? KXFALSE : KXTRUE;
    EXPECT_EQ(enemyGone == KXTRUE ? WzMissionAutopilot::STATE_RTB : WzMissionAutopilot::STATE_IN_MISSION, pilot[0]->state);
}

}  // namespace
