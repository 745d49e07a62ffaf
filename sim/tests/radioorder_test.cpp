// The radio orders to wingmen and the formation queries, on a real flight (PilotFlight over
// TEST_FIELD) of TEST_JETs at AIR_START.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzlandingautopilot.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

namespace {

// A caller and seven wingmen, all TEST_JETs flying at AIR_START.
class RadioFlight {
public:
    RadioFlight()
    {
        caller = flight.PlaceAirplane("TEST_JET", "AIR_START");
        for (int i = 0; i < 7; ++i) {
            WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
            if (air != nullptr) {
                air->Prop().SetPosition(air->GetPosition() + KxVec3(100.0 * (i + 1), 0.0, 0.0));
                wingmen.push_back(air);
            }
        }
    }
    bool Ready(void) const { return caller != nullptr && wingmen.size() == 7; }
    WzFormation *FormationOf(WzAirplane *air) const { return dynamic_cast<WzFormation *>(air->GetAutopilot()); }
    double Room(void) const { return 2.0736 * caller->Prop().GetOutsideRadius(); }  // every airplane's: one type

    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *caller = nullptr;
    std::vector<WzAirplane *> wingmen;
};

bool SameRadioSlot(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetLength() < 1e-6;
}

// Wingman k told to form on the caller with k others in formation. With every airplane of
// one type (room r): the first two abreast 2r behind, the third behind them, the fourth and
// fifth beside the third, then in line behind the rearmost. The slot is (x, z / 5.5, z / 1.1).
TEST(RadioOrder, FormOnMyWingSlots)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    const double r = f.Room();
    const double z2 = -4.0 / 1.1;  // the third's slot z, in r
    const struct {
        double x, z;  // in r, before the division by 1.1
    } cases[] = {
        {-1.1, -2.0}, {1.1, -2.0}, {0.0, -4.0}, {2.2, z2}, {-2.2, z2}, {0.0, z2 - 2.0}, {0.0, (z2 - 2.0) / 1.1 - 2.0},
    };
    for (int k = 0; k < 7; ++k) {
        f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[k], f.caller, KXTRUE);
        const WzFormation *pilot = f.FormationOf(f.wingmen[k]);
        ASSERT_NE(nullptr, pilot) << k;
        const double z = cases[k].z * r;
        EXPECT_TRUE(SameRadioSlot(KxVec3(cases[k].x * r, z / 5.5, z / 1.1), pilot->GetShouldBe()))
            << "wingman " << k << ": " << pilot->GetShouldBe().x / r << " " << pilot->GetShouldBe().z / r;
        EXPECT_EQ(f.caller->SearchKey(), pilot->GetLeaderKey());
        EXPECT_EQ(0.0, pilot->minimumAltitude);
        EXPECT_EQ(KXTRUE, pilot->buttonSync);
    }
    // A wingman in formation told again, with others there, takes a new slot behind them.
    f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[0], f.caller, KXFALSE);
    EXPECT_EQ(KXFALSE, f.FormationOf(f.wingmen[0])->buttonSync);
    EXPECT_LT(f.FormationOf(f.wingmen[0])->GetShouldBe().z, -4.0 * r);
    // Without a caller nothing changes.
    WzAutopilot *before = f.wingmen[1]->GetAutopilot();
    f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[1], nullptr, KXTRUE);
    EXPECT_EQ(before, f.wingmen[1]->GetAutopilot());
}

// The only wingman in formation told again while the caller flies a go-to pilot: two draws in
// three it flies inverted (one of them moving above the caller), the third changes nothing.
TEST(RadioOrder, FormOnMyWingAgainAlone)
{
    bool seen[3] = {false, false, false};
    for (unsigned int seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        RadioFlight f;
        ASSERT_TRUE(f.Ready());
        ASSERT_EQ(KXOK, f.wingmen[0]->SendCommand("CATEGORY FIGHTER"));
        ASSERT_EQ(KXOK, f.caller->SetAutopilot(WzGotoPosition::Create()));
        f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[0], f.caller, KXTRUE);
        WzFormation *pilot = f.FormationOf(f.wingmen[0]);
        ASSERT_NE(nullptr, pilot);
        const KxVec3 slot = pilot->GetShouldBe();
        WzSeedRandom(seed);
        const int r = WzRand() % 90;
        WzSeedRandom(seed);
        f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[0], f.caller, KXTRUE);
        ASSERT_EQ(pilot, f.FormationOf(f.wingmen[0])) << "no new pilot";
        const int outcome = r < 30 ? 0 : (r < 60 ? 1 : 2);
        seen[outcome] = true;
        EXPECT_EQ(outcome < 2 ? KXTRUE : KXFALSE, pilot->inverted) << r;
        EXPECT_EQ(outcome == 0 ? 1 : 0, pilot->GetNumTransition()) << r;
        EXPECT_TRUE(SameRadioSlot(outcome == 0 ? KxVec3(0.0, 10.0, slot.z) : slot, pilot->GetShouldBe())) << r;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(RadioOrder, SpreadAndTighten)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    WzSimulation &sim = f.flight.Sim();
    for (int k = 0; k < 3; ++k) {
        sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[k], f.caller, KXTRUE);
    }
    std::vector<KxVec3> slots;
    for (int k = 0; k < 3; ++k) {
        slots.push_back(f.FormationOf(f.wingmen[k])->GetShouldBe());
    }
    sim.GetInFlightMenus().RadioCommSendSpreadFormation(f.caller, 1.5);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(SameRadioSlot(slots[k] * 1.5, f.FormationOf(f.wingmen[k])->GetShouldBe())) << k;
    }
    // Tightening divides every slot until two would come closer than 0.7 of their radii.
    int tightened = 0;
    for (int step = 0; step < 20; ++step) {
        const KxVec3 before = f.FormationOf(f.wingmen[0])->GetShouldBe();
        sim.GetInFlightMenus().RadioCommSendTightenFormation(f.caller, 1.2);
        const KxVec3 after = f.FormationOf(f.wingmen[0])->GetShouldBe();
        if (SameRadioSlot(before, after)) {
            break;
        }
        EXPECT_TRUE(SameRadioSlot(before / 1.2, after));
        ++tightened;
    }
    EXPECT_GT(tightened, 0);
    EXPECT_LT(tightened, 20) << "never refused";
    const double radius = f.caller->GetApproximatedCollideRadius();
    for (int i = 0; i < 3; ++i) {
        const KxVec3 si = f.FormationOf(f.wingmen[i])->GetShouldBe();
        EXPECT_GE(si.GetLength(), 1.4 * radius) << i;  // clear of the leader too
        for (int j = i + 1; j < 3; ++j) {
            EXPECT_GE((si - f.FormationOf(f.wingmen[j])->GetShouldBe()).GetLength(), 1.4 * radius) << i << " " << j;
        }
    }
    sim.GetInFlightMenus().RadioCommSendTightenFormation(f.caller, 0.0);  // not a factor: nothing changes, no division by zero
    EXPECT_TRUE(std::isfinite(f.FormationOf(f.wingmen[0])->GetShouldBe().x));
}

TEST(RadioOrder, FormationQueries)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    WzSimulation &sim = f.flight.Sim();
    EXPECT_EQ(KXFALSE, sim.GetInFlightMenus().AirplaneInFormation(f.caller));
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[0], f.caller, KXTRUE);
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[1], f.caller, KXTRUE);
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[2], f.wingmen[1], KXTRUE);  // another leader's
    f.wingmen[1]->airFlag |= WzAirplane::AIRFLAG_NOT_IN_RADIO;
    EXPECT_EQ(KXTRUE, sim.GetInFlightMenus().AirplaneInFormation(f.caller));
    EXPECT_EQ(KXFALSE, sim.GetInFlightMenus().AirplaneInFormation(f.wingmen[0]));
    WzInFlightMenus::FormationList list;
    sim.GetInFlightMenus().GetAircraftInFormation(list, f.caller);
    ASSERT_EQ(2, (int)list.GetN());  // the leader and wingman 0; wingman 1 is not offered to the radio
    EXPECT_EQ(f.caller, list[0].airplane);
    EXPECT_EQ(0.0, list[0].shouldBe.GetLength());
    EXPECT_EQ(f.wingmen[0], list[1].airplane);
    EXPECT_TRUE(SameRadioSlot(f.FormationOf(f.wingmen[0])->GetShouldBe(), list[1].shouldBe));
    // A wingman that is no longer active leaves the formation.
    f.wingmen[0]->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    f.wingmen[1]->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    EXPECT_EQ(KXFALSE, sim.GetInFlightMenus().AirplaneInFormation(f.caller));
    // Without a player in formation the formation menu says so.
    sim.GetInFlightMenus().SetUpRadioCommToFormationDialog();
    bool said = false;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        said = said || (sim.GetMessages().GetTimedMessage(slot)->IsFree() != KXTRUE &&
                        std::wstring(sim.GetMessages().GetTimedMessage(slot)->message.Txt()) == L"No Aircrafts in the Formation.");
    }
    EXPECT_TRUE(said);
}

// The formation's centre: the middle of the box of the leader's place and the slots of its
// active wingmen (the radio flag not looked at), turned by the leader's attitude.
TEST(RadioOrder, FormationCenterIsTheMiddleOfTheSlotsInTheLeadersFrame)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    WzSimulation &sim = f.flight.Sim();
    KxVec3 center;
    EXPECT_EQ(KXOK, sim.GetInFlightMenus().GetFormationCenter(center, f.caller));
    EXPECT_TRUE(SameRadioSlot(f.caller->GetPosition(), center)) << "no wingman: the leader's position";

    const struct {
        KxVec3 slot0, slot1;
        double heading;  // of the leader, rad
        KxVec3 middle;   // of the box with the leader's place, in the leader's frame
    } cases[] = {
        {KxVec3(-20.0, 0.0, -20.0), KxVec3(20.0, 0.0, -20.0), 0.0, KxVec3(0.0, 0.0, -10.0)},
        {KxVec3(-20.0, -4.0, -40.0), KxVec3(-10.0, 2.0, -20.0), 0.0, KxVec3(-10.0, -1.0, -20.0)},
        {KxVec3(10.0, 0.0, -20.0), KxVec3(30.0, 0.0, -20.0), 1.5707963267948966, KxVec3(15.0, 0.0, -10.0)},
    };
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[0], f.caller, KXTRUE);
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[1], f.caller, KXTRUE);
    sim.GetInFlightMenus().RadioCommSendFormOnMyWing(f.wingmen[2], f.wingmen[1], KXTRUE);  // another leader's: not counted
    f.wingmen[1]->airFlag |= WzAirplane::AIRFLAG_NOT_IN_RADIO;
    for (const auto &c : cases) {
        f.FormationOf(f.wingmen[0])->SetShouldBe(c.slot0);
        f.FormationOf(f.wingmen[1])->SetShouldBe(c.slot1);
        f.caller->Prop().SetAttitude(KxAtt3(c.heading, 0.0, 0.0));
        KxVec3 expected;
        KxAtt3(c.heading, 0.0, 0.0).Mul(expected, c.middle);
        ASSERT_EQ(KXOK, sim.GetInFlightMenus().GetFormationCenter(center, f.caller));
        EXPECT_TRUE(SameRadioSlot(f.caller->GetPosition() + expected, center))
            << c.heading << ": " << (center - f.caller->GetPosition()).x << " " << (center - f.caller->GetPosition()).y << " "
            << (center - f.caller->GetPosition()).z;
    }
    f.wingmen[0]->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    f.wingmen[1]->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    ASSERT_EQ(KXOK, sim.GetInFlightMenus().GetFormationCenter(center, f.caller));
    EXPECT_TRUE(SameRadioSlot(f.caller->GetPosition(), center)) << "only inactive wingmen";
    EXPECT_EQ(KXOK, sim.GetInFlightMenus().GetFormationCenter(center, nullptr));
    EXPECT_TRUE(SameRadioSlot(KxVec3(0.0, 0.0, 0.0), center));
}

TEST(RadioOrder, CombatAndHoldingOrders)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    WzSimulation &sim = f.flight.Sim();
    WzAirplane *w = f.wingmen[0];
    w->gLimit = 6.5;
    sim.GetInFlightMenus().RadioCommSendBreakAndAttack(w, f.caller);
    const WzDogfight *attack = dynamic_cast<const WzDogfight *>(w->GetAutopilot());
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ(0.0, attack->minimumAltitude);
    EXPECT_EQ(6.5, attack->GetGLimit());
    EXPECT_EQ(nullptr, attack->GetCover(sim.GetLookup()));

    sim.GetInFlightMenus().RadioCommSendCoverMe(w, f.caller);
    const WzDogfight *cover = dynamic_cast<const WzDogfight *>(w->GetAutopilot());
    ASSERT_NE(nullptr, cover);
    EXPECT_EQ(f.caller, cover->GetCover(sim.GetLookup()));
    EXPECT_EQ(6.5, cover->GetGLimit());

    sim.GetInFlightMenus().RadioCommSendAttackGround(w, f.caller);
    const WzGroundAttack *ground = dynamic_cast<const WzGroundAttack *>(w->GetAutopilot());
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(KXTRUE, ground->turnAwayAfterRelease);
    EXPECT_EQ(2500.0, ground->turnAwayDistance);
    EXPECT_DOUBLE_EQ(0.9 * w->Prop().GetAGMRange(), ground->GetAGMReleaseDistance());
    EXPECT_DOUBLE_EQ(1.2 * w->Prop().GetEstimatedCruiseSpeed(), ground->inboundSpeed);

    // Holding over the point of the order at one of three altitudes, never slower than 1.2
    // times the landing speed.
    const double landing = w->Prop().GetEstimatedLandingSpeed();
    for (double speed : {0.5 * landing, 3.0 * landing}) {
        w->Prop().SetVelocity(w->GetAttitude().GetForwardVector() * speed);
        for (int order = 0; order < 6; ++order) {
            sim.GetInFlightMenus().RadioCommSendHoldingPattern(w, f.caller);
            const WzGotoPosition *hold = dynamic_cast<const WzGotoPosition *>(w->GetAutopilot());
            ASSERT_NE(nullptr, hold);
            ASSERT_EQ(1, (int)hold->destinations.GetN());
            const KxVec3 &p = hold->destinations[0];
            EXPECT_EQ(w->GetPosition().x, p.x);
            EXPECT_EQ(w->GetPosition().z, p.z);
            EXPECT_TRUE(p.y == 1000.0 || p.y == 1165.0 || p.y == 1330.0) << p.y;
            EXPECT_DOUBLE_EQ(std::max(1.2 * landing, speed), hold->airspeed);
            EXPECT_EQ(0.0, hold->minimumAltitude);
        }
    }
    // A null wingman is no order.
    sim.GetInFlightMenus().RadioCommSendBreakAndAttack(nullptr, f.caller);
    sim.GetInFlightMenus().RadioCommSendHoldingPattern(nullptr, f.caller);
}

// Returning to base gives a landing pilot with its defaults; a second order, or one to a
// wingman that lands already, keeps the pilot it has.
TEST(RadioOrder, ReturnToBaseTwiceChangesNothing)
{
    RadioFlight f;
    ASSERT_TRUE(f.Ready());
    WzSimulation &sim = f.flight.Sim();
    WzAirplane *w = f.wingmen[0];
    sim.GetInFlightMenus().RadioCommSendHoldingPattern(w, f.caller);
    sim.GetInFlightMenus().RadioCommSendReturnToBase(w, f.caller);
    WzAutopilot *first = w->GetAutopilot();
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(WzAutopilot::TYPE_LANDING, first->Type());
    const WzLandingAutopilot &landing = static_cast<const WzLandingAutopilot &>(*first);
    EXPECT_EQ(WzLandingAutopilot::PHASE_TOPATTERN, landing.landingPhase);
    EXPECT_EQ(0, landing.ilsName.Strlen());

    f.flight.Fly(1.0);  // the pilot has begun: its phase and timers moved on
    const int phase = landing.landingPhase;
    const double timeInPhase = landing.timeInPhase;
    sim.GetInFlightMenus().RadioCommSendReturnToBase(w, f.caller);
    EXPECT_EQ(first, w->GetAutopilot()) << "the same pilot";
    EXPECT_EQ(phase, landing.landingPhase);
    EXPECT_EQ(timeInPhase, landing.timeInPhase);
    sim.GetInFlightMenus().RadioCommSendReturnToBase(nullptr, f.caller);
}

}  // namespace
