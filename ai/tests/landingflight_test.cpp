// The landing pilot flying an F-18E of the sample data onto AOMORI's runway 10/28 (x -1525
// to 1525 m along z = 0, 45 m wide, elevation 0), each flight with its limit of simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ai/wzlandingautopilot.h"
#include "ai/wzreadintention.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// The phases a pilot went through, each once per visit.
struct PhaseLog {
    std::vector<int> phases;
    void Note(int phase)
    {
        if (phases.empty() || phases.back() != phase) {
            phases.push_back(phase);
        }
    }
    bool Has(int phase) const { return std::find(phases.begin(), phases.end(), phase) != phases.end(); }
};

bool OnRunway1028(const KxVec3 &p)
{
    return std::fabs(p.x) <= 1525.0 && std::fabs(p.z) <= 22.5;
}

class LandingFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
    }

    // Flies until done or the limit, noting the pilot's phases and the first touch-down.
    double Fly(WzAirplane &air, const WzLandingAutopilot &pilot, PhaseLog &log, const std::function<bool()> &done, double limit)
    {
        return flight.FlyUntil(
            [&] {
                log.Note(pilot.landingPhase);
                if (!touchedDown && air.Prop().IsOnGround() == KXTRUE) {
                    touchedDown = true;
                    touchDown = air.GetPosition();
                }
                return done();
            },
            limit);
    }

    // air distance out on runway 10's extended centre line, height over the touch-down point
    // t, flying toward it at 1.1 times the approach speed under a new landing pilot (not yet
    // the airplane's) set up for that ILS; a the ILS's level attitude.
    WzLandingAutopilot *StartOnFinal(WzAirplane &air, KxVec3 &t, KxAtt3 &a, double distance, double height)
    {
        const WzGround *ils = static_cast<const WzGround *>(flight.Sim().GetFieldServices().FindIlsOrCarrierByTag("ILS_RW10"));
        if (ils == nullptr) {
            return nullptr;
        }
        ils->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(t, a);
        a.SetP(0.0);
        KxVec3 out;
        a.Mul(out, KxVec3(0.0, 0.0, distance));
        WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
        pilot->SetAirplaneInfo(air, M_PI / 2.0);
        const KxAtt3 heading(a.h() + M_PI, 0.0, 0.0);
        air.Prop().SetPosition(t + out + KxVec3(0.0, height, 0.0));
        air.Prop().SetAttitude(heading);
        air.Prop().SetVelocity(heading.GetForwardVector() * 1.1 * pilot->landingSpeed);
        pilot->SetIls(air, flight.Sim().GetLookup(), ils);
        return pilot;
    }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
    bool touchedDown = false;
    KxVec3 touchDown;
};

// From 10000 ft north of the field the one-word LANDING pilot joins the pattern and flies
// it leg by leg (phases 3 to 12 in order, no stall), touches down on runway 10/28 and leaves
// it by a clearing path, within 900 s. The clearing paths end 200 m from the centre line, so
// the pilot is told to stop 150 m from it.
TEST_F(LandingFlight, AnF18EFliesThePatternLandsAndLeavesTheRunway)
{
    WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
    ASSERT_NE(nullptr, air);
    const KxString word[1] = {KxString("LANDING")};
    WzAutopilot *made = WzReadIntentionEZ(1, word);
    ASSERT_NE(nullptr, made);
    ASSERT_EQ(KXOK, air->SetAutopilot(made));
    WzLandingAutopilot &pilot = static_cast<WzLandingAutopilot &>(*made);
    pilot.stopDistance = 150.0;
    PhaseLog log;
    Fly(
        *air, pilot, log, [&] { return pilot.landingPhase == WzLandingAutopilot::PHASE_STOPPED || air->IsAlive() != KXTRUE; }, 900.0);
    EXPECT_EQ(WzLandingAutopilot::PHASE_STOPPED, pilot.landingPhase);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_FALSE(log.Has(WzLandingAutopilot::PHASE_STALLRECOVERY));
    std::vector<int> fromDownwind;
    for (int phase : log.phases) {
        if (phase >= 3 || !fromDownwind.empty()) {
            fromDownwind.push_back(phase);
        }
    }
    const std::vector<int> expected = {3, 4, 5, 6, 7, 8, 9, 10, 12};
    EXPECT_EQ(expected, fromDownwind);
    ASSERT_TRUE(touchedDown);
    EXPECT_TRUE(OnRunway1028(touchDown)) << touchDown.Txt();
    EXPECT_GT(std::fabs(air->GetPosition().z), 150.0) << "off the runway by a clearing path";
    // Stopped there it stays, braking with the throttle closed.
    flight.Fly(30.0);
    EXPECT_EQ(WzLandingAutopilot::PHASE_STOPPED, pilot.landingPhase);
    EXPECT_LT(air->Prop().GetVelocity(), 0.5);
    EXPECT_EQ(0.0, air->Prop().GetControlThrottle());
}

// From 10 km out on runway 10's extended centre line, below the glide path at 1.1 times the
// approach speed, the pilot flies straight in (phase 8 at once) and touches down within
// 1000 m past the touch-down point.
TEST_F(LandingFlight, AStraightInApproachTouchesDownNearTheTouchDownPoint)
{
    WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
    ASSERT_NE(nullptr, air);
    KxVec3 t;
    KxAtt3 a;
    WzLandingAutopilot *pilot = StartOnFinal(*air, t, a, 10000.0, 300.0);
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(WzLandingAutopilot::PHASE_FINALTURN, pilot->landingPhase);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));

    PhaseLog log;
    Fly(
        *air, *pilot, log, [&] { return touchedDown || air->IsAlive() != KXTRUE; }, 300.0);
    ASSERT_TRUE(touchedDown);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_EQ(WzLandingAutopilot::PHASE_FINALTURN, log.phases.front());
    EXPECT_FALSE(log.Has(WzLandingAutopilot::PHASE_TOPATTERN)) << "no pattern flown";
    KxVec3 past;
    a.MulInverse(past, touchDown - t);
    EXPECT_LT(-past.z, 1000.0) << "past the touch-down point";
    EXPECT_GT(-past.z, -100.0) << "short of the touch-down point";
    EXPECT_LT(std::fabs(past.x), 22.5);
}

// With an airplane standing on the runway ahead the final turn ends in a go-around (phase
// 1); once it has gone the next approach lands.
TEST_F(LandingFlight, ABusyRunwayMakesTheAirplaneGoAround)
{
    WzAirplane *blocker = flight.PlaceAirplane("F-18E_SUPERHORNET", "RW28");
    WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
    ASSERT_NE(nullptr, blocker);
    ASSERT_NE(nullptr, air);
    blocker->Prop().SetPosition(KxVec3(0.0, blocker->GetPosition().y, 5.0));  // mid-runway, 1225 m ahead of the touch-down point
    blocker->rectRegionCached = KXFALSE;
    KxVec3 t;
    KxAtt3 a;
    WzLandingAutopilot *pilot = StartOnFinal(*air, t, a, 8000.0, 250.0);
    ASSERT_NE(nullptr, pilot);
    ASSERT_EQ(WzLandingAutopilot::PHASE_FINALTURN, pilot->landingPhase);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));

    PhaseLog log;
    Fly(
        *air, *pilot, log, [&] { return pilot->landingPhase != WzLandingAutopilot::PHASE_FINALTURN; }, 120.0);
    EXPECT_EQ(WzLandingAutopilot::PHASE_ADJUST, pilot->landingPhase);
    EXPECT_FALSE(touchedDown);

    // The runway clear, the pattern flown again ends on the runway.
    flight.Sim().DeleteAirplane(blocker);
    Fly(
        *air, *pilot, log, [&] { return touchedDown || air->IsAlive() != KXTRUE; }, 900.0);
    ASSERT_TRUE(touchedDown);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_TRUE(OnRunway1028(touchDown)) << touchDown.Txt();
}

// The visual approach of runway 28, named and with no ILS: the id-12 circuit's touch-down
// point (1225, 0, 0), landing toward -x.
TEST_F(LandingFlight, AVisualApproachLandsOnRunway28)
{
    WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
    ASSERT_NE(nullptr, air);
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    pilot->vfrApproachName.Set("MISAWA_VFR28");
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    PhaseLog log;
    Fly(
        *air, *pilot, log, [&] { return touchedDown || air->IsAlive() != KXTRUE; }, 900.0);
    EXPECT_EQ(WzLandingAutopilot::APPROACH_VFR, pilot->approachKind);
    ASSERT_TRUE(touchedDown);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_TRUE(OnRunway1028(touchDown)) << touchDown.Txt();
    EXPECT_LT(touchDown.x, 1225.0 + 100.0);
    KxVec3 velocity;
    air->Prop().GetVelocity(velocity);
    EXPECT_LT(velocity.x, 0.0) << "rolling toward -x";
}

// Named MAIN_CARRIER (under way), the pilot flies the carrier's pattern without a flare and
// touches down on its deck. (The sample carrier's ILS touch-down point lies 20 m beyond its
// arresting wires, so a touch-down there catches none.)
TEST_F(LandingFlight, ACarrierLandingTouchesDownOnTheDeck)
{
    WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", "NORTH10000_01");
    ASSERT_NE(nullptr, air);
    const WzGround *carrier = static_cast<const WzGround *>(flight.Sim().GetFieldServices().FindIlsOrCarrierByTag("MAIN_CARRIER"));
    ASSERT_NE(nullptr, carrier);
    const KxVec3 carrierFrom = carrier->GetPosition();
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    pilot->ilsName.Set("MAIN_CARRIER");
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    PhaseLog log;
    const WzGround *deckAtTouchDown = nullptr;
    Fly(
        *air, *pilot, log,
        [&] {
            if (touchedDown && deckAtTouchDown == nullptr) {
                deckAtTouchDown = air->Prop().OnThisCarrier();
            }
            return touchedDown || air->IsAlive() != KXTRUE;
        },
        900.0);
    EXPECT_EQ(flight.Sim().GetLookup().GetSearchKey(carrier), pilot->ilsTargetKey);
    EXPECT_EQ(0.1, pilot->flareHeight);
    EXPECT_EQ(KXFALSE, pilot->centreLineSteering);
    EXPECT_GT((carrier->GetPosition() - carrierFrom).GetLength(), 100.0) << "the carrier is under way";
    ASSERT_TRUE(touchedDown);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_EQ(carrier, deckAtTouchDown);
    EXPECT_TRUE(log.Has(WzLandingAutopilot::PHASE_DOWNWIND));
}

}  // namespace
