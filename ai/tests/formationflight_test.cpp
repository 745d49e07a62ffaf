// Wingmen under the formation pilot flying F-18Es over the sample field AOMORI (runtime/):
// joining from behind, holding the slot straight and through a turn, and a take-off in
// formation from runway 10 (from x -1525 to 1525 m along z = 0, heading toward +x).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/wzformation.h"
#include "ai/wztakeoffautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

const double formationDeg = M_PI / 180.0;
const KxVec3 formationSlot(-20.0, -3.0, -20.0);  // m in the leader's frame
const double formationLeaderSpeed = 160.0;       // m/s
const KxAtt3 formationEast(-90.0 * formationDeg, 0.0, 0.0);
const KxVec3 formationLeaderStart(-8000.0, 3000.0, 3000.0);  // m, far from the field's air defence

// The leader's pilot in the fixtures: a steady bank (0 flies straight, pi upside down) at a
// set speed, holding its altitude.
class SteadyLeaderPilot : public WzAutopilot {
public:
    SteadyLeaderPilot(double altitude, double speed) : altitude(altitude), speed(speed) {}
    int Type(void) const override { return TYPE_GOTOPOSITION; }
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override
    {
        air.Prop().SpeedController(speed);
        air.Prop().BankController(bank, 1e32);
        air.Prop().SmartRudder(dt);
        if (std::fabs(bank) > M_PI / 2.0) {
            return ControlGForVerticalSpeed(air, sim, (altitude - air.GetPosition().y) / 10.0, 3.0);
        }
        return ControlGForAltitude(air, sim, altitude, 0.0, 3.0);
    }
    double bank = 0.0;  // rad

private:
    double altitude, speed;
};

class FormationOverAomori : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
    }

    WzAirplane *PlaceFlyingF18(const KxVec3 &pos, const KxAtt3 &att, double speed)
    {
        WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
        if (air != nullptr) {
            WzAirplaneProperty &prop = air->Prop();
            prop.SetPosition(pos);
            prop.SetAttitude(att);
            prop.SetVelocity(att.GetForwardVector() * speed);
            prop.SetGear(0.0);
            prop.SetState(WZFLYING, WZDIEDOF_NULL);
        }
        return air;
    }
    // The leader at formationLeaderStart flying formationEast at formationLeaderSpeed under a steady pilot at 3000 m.
    WzAirplane *PlaceLeader(SteadyLeaderPilot *&pilot)
    {
        WzAirplane *air = PlaceFlyingF18(formationLeaderStart, formationEast, formationLeaderSpeed);
        pilot = new SteadyLeaderPilot(3000.0, formationLeaderSpeed);
        if (air == nullptr || air->SetAutopilot(pilot) != KXOK) {
            delete pilot;
            pilot = nullptr;
            return nullptr;
        }
        return air;
    }
    WzFormation *FlyInFormation(WzAirplane &wingman, const WzAirplane &leader)
    {
        WzFormation *pilot = WzFormation::Create();
        pilot->SetLeader(&leader);
        pilot->SetShouldBe(formationSlot);
        pilot->minimumAltitude = 0.0;
        return wingman.SetAutopilot(pilot) == KXOK ? pilot : nullptr;
    }
    double DistanceToSlot(const WzFormation &pilot, const WzAirplane &wingman, const WzAirplane &leader) const
    {
        return (pilot.GetGoalPosition(leader) - wingman.GetPosition()).GetLength();
    }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
};

// From 2 km behind at the leader's speed the wingman closes in and holds its slot within
// 120 s; it then stays within 5 m of it through 60 s of straight flight and within 15 m
// through a 180 deg turn at 30 deg of bank.
TEST_F(FormationOverAomori, AWingmanJoinsAndHoldsItsSlotStraightAndInATurn)
{
    SteadyLeaderPilot *lead = nullptr;
    WzAirplane *leader = PlaceLeader(lead);
    ASSERT_NE(nullptr, leader);
    WzAirplane *wingman = PlaceFlyingF18(formationLeaderStart - formationEast.GetForwardVector() * 2000.0, formationEast, formationLeaderSpeed);
    ASSERT_NE(nullptr, wingman);
    WzFormation *pilot = FlyInFormation(*wingman, *leader);
    ASSERT_NE(nullptr, pilot);

    const double joined = flight.FlyUntil([&] { return pilot->state == WzFormation::INPOSITION && DistanceToSlot(*pilot, *wingman, *leader) < 5.0; }, 120.0);
    ASSERT_LT(joined, 120.0) << "state " << WzFormation::StateToStr(pilot->state) << ", " << DistanceToSlot(*pilot, *wingman, *leader) << " m off";
    flight.Fly(10.0);  // settling on the slot

    double farthest = 0.0;
    flight.FlyUntil(
        [&] {
            farthest = std::max(farthest, DistanceToSlot(*pilot, *wingman, *leader));
            return false;
        },
        60.0);
    EXPECT_LT(farthest, 5.0) << "straight";

    lead->bank = 30.0 * formationDeg;
    const double heading = leader->GetAttitude().h();
    farthest = 0.0;
    const double turned = flight.FlyUntil(
        [&] {
            farthest = std::max(farthest, DistanceToSlot(*pilot, *wingman, *leader));
            return std::fabs(std::remainder(leader->GetAttitude().h() - heading, 2.0 * M_PI)) > 179.0 * formationDeg;
        },
        240.0);
    EXPECT_LT(turned, 240.0);
    EXPECT_LT(farthest, 15.0) << "turning";
    EXPECT_EQ(WZFLYING, wingman->Prop().GetFlightState());
    EXPECT_EQ(WzFormation::INPOSITION, pilot->state);
}

// Two F-18Es side by side on runway 10: the wingman, within 800 m of its slot, takes off with
// its leader instead of on its own, and both climb out together.
TEST_F(FormationOverAomori, TwoAirplanesOnRunway10TakeOffInFormation)
{
    WzAirplane *leader = flight.PlaceAirplane("F-18E_SUPERHORNET", "RW10");
    WzAirplane *wingman = flight.PlaceAirplane("F-18E_SUPERHORNET", "RW10");
    ASSERT_NE(nullptr, leader);
    ASSERT_NE(nullptr, wingman);
    // The leader rolls 30 m ahead of the wingman, which stands 12 m to its left side (-x).
    const KxVec3 ahead = leader->GetAttitude().GetForwardVector();
    KxVec3 side;
    leader->GetAttitude().Mul(side, KxVec3(1.0, 0.0, 0.0));
    leader->Prop().SetPosition(leader->GetPosition() + ahead * 30.0 + side * 6.0);
    wingman->Prop().SetPosition(wingman->GetPosition() - side * 6.0);

    WzTakeOffAutopilot *takeOff = WzTakeOffAutopilot::Create();
    takeOff->climbOutAltitude = 600.0;
    KxVec3 origin, direction;
    ASSERT_EQ(KXTRUE, WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *leader, flight.Sim().GetLookup()));
    takeOff->UseRunwayCenterLine(origin + side * 6.0, direction);
    ASSERT_EQ(KXOK, leader->SetAutopilot(takeOff));
    WzFormation *pilot = WzFormation::Create();
    pilot->SetLeader(leader);
    pilot->SetShouldBe(KxVec3(-12.0, 0.0, -30.0));
    pilot->minimumAltitude = 0.0;
    ASSERT_EQ(KXOK, wingman->SetAutopilot(pilot));

    bool tookOffAlone = false;
    double farthest = 0.0;
    const double climbed = flight.FlyUntil(
        [&] {
            tookOffAlone = tookOffAlone || pilot->state == WzFormation::NEEDTAKEOFF;
            farthest = std::max(farthest, DistanceToSlot(*pilot, *wingman, *leader));
            return wingman->GetAGL() > 150.0;
        },
        90.0);
    EXPECT_EQ(KXTRUE, pilot->formationTakeOff);
    EXPECT_FALSE(tookOffAlone);
    ASSERT_LT(climbed, 90.0);
    EXPECT_GT(leader->GetAGL(), 100.0);
    EXPECT_LT(farthest, 30.0);
    EXPECT_EQ(WZFLYING, wingman->Prop().GetFlightState());
    EXPECT_EQ(WZFLYING, leader->Prop().GetFlightState());
}

// Three F-18Es told by radio to form on a leader flying straight take the order's slots (two
// abreast behind it, one behind them) and hold each within 5 m.
TEST_F(FormationOverAomori, FormOnMyWingGivesEveryWingmanItsSlot)
{
    SteadyLeaderPilot *lead = nullptr;
    WzAirplane *leader = PlaceLeader(lead);
    ASSERT_NE(nullptr, leader);
    WzAirplane *wingmen[3];
    KxVec3 side;
    formationEast.Mul(side, KxVec3(1.0, 0.0, 0.0));
    for (int k = 0; k < 3; ++k) {
        wingmen[k] = PlaceFlyingF18(formationLeaderStart - formationEast.GetForwardVector() * (300.0 + 150.0 * k) + side * (k == 1 ? 60.0 : -60.0),
                                    formationEast, formationLeaderSpeed);
        ASSERT_NE(nullptr, wingmen[k]);
        flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(wingmen[k], leader, KXTRUE);
    }
    const double r = 2.0736 * leader->Prop().GetOutsideRadius();
    const KxVec3 slots[] = {KxVec3(-1.1 * r, -2.0 * r / 5.5, -2.0 * r / 1.1), KxVec3(1.1 * r, -2.0 * r / 5.5, -2.0 * r / 1.1),
                            KxVec3(0.0, -4.0 * r / 5.5, -4.0 * r / 1.1)};
    flight.Fly(120.0);
    double farthest[3] = {0.0, 0.0, 0.0};
    flight.FlyUntil(
        [&] {
            for (int k = 0; k < 3; ++k) {
                const WzFormation *pilot = dynamic_cast<const WzFormation *>(wingmen[k]->GetAutopilot());
                farthest[k] = pilot == nullptr ? 1e9 : std::max(farthest[k], DistanceToSlot(*pilot, *wingmen[k], *leader));
            }
            return false;
        },
        20.0);
    for (int k = 0; k < 3; ++k) {
        const WzFormation *pilot = dynamic_cast<const WzFormation *>(wingmen[k]->GetAutopilot());
        ASSERT_NE(nullptr, pilot) << k;
        EXPECT_LT((pilot->GetShouldBe() - slots[k]).GetLength(), 1e-6) << k;
        EXPECT_LT(farthest[k], 5.0) << k;
        EXPECT_EQ(WZFLYING, wingmen[k]->Prop().GetFlightState()) << k;
    }
}

// A wingman upright under a leader flying upside down, its slot held upside down (the inverted
// flag): from 8 m to the side of its slot it closes in and holds the slot within 3 m.
TEST_F(FormationOverAomori, AnUpsideDownSlotIsHeld)
{
    SteadyLeaderPilot *lead = nullptr;
    WzAirplane *leader = PlaceLeader(lead);
    ASSERT_NE(nullptr, leader);
    lead->bank = M_PI;
    KxAtt3 inverted = formationEast;
    inverted.SetB(M_PI);
    leader->Prop().SetAttitude(inverted);
    WzAirplane *wingman = PlaceFlyingF18(formationLeaderStart, formationEast, formationLeaderSpeed);
    ASSERT_NE(nullptr, wingman);
    WzFormation *pilot = FlyInFormation(*wingman, *leader);
    ASSERT_NE(nullptr, pilot);
    pilot->SetShouldBe(KxVec3(20.0, -3.0, -20.0));  // above the leader in the world
    pilot->inverted = KXTRUE;
    KxVec3 side;
    formationEast.Mul(side, KxVec3(1.0, 0.0, 0.0));
    wingman->Prop().SetPosition(pilot->GetGoalPosition(*leader) + side * 8.0);

    flight.Fly(20.0);
    double farthest = 0.0;
    flight.FlyUntil(
        [&] {
            farthest = std::max(farthest, DistanceToSlot(*pilot, *wingman, *leader));
            return false;
        },
        20.0);
    EXPECT_LT(farthest, 3.0);
    EXPECT_EQ(WZFLYING, wingman->Prop().GetFlightState());
    EXPECT_EQ(WZFLYING, leader->Prop().GetFlightState());
    EXPECT_GT(std::fabs(leader->GetAttitude().b()), 170.0 * formationDeg) << "the leader flew upside down";
    EXPECT_LT(std::fabs(wingman->GetAttitude().b()), 10.0 * formationDeg) << "the wingman flew upright";
}

}  // namespace
