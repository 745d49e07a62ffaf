// The formation pilot on a real flight (sim/'s PilotFlight over TEST_FIELD), its steps
// called directly on a leader and a wingman set into the state each case needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/wzformation.h"
#include "app/wzflightcontrol.h"
#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "world/wzairplane.h"

namespace {

const double formDeg = M_PI / 180.0;
const double formDt = 0.025;

bool SameSlot(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetLength() < 1e-9;
}

// A leader and a wingman TEST_JET flying at AIR_START's altitude, the wingman under a
// formation pilot led by the leader.
class FormationPair {
public:
    FormationPair()
    {
        leader = flight.PlaceAirplane("TEST_JET", "AIR_START");
        wingman = flight.PlaceAirplane("TEST_JET", "AIR_START");
        if (leader != nullptr && wingman != nullptr) {
            pilot = WzFormation::Create();
            pilot->SetLeader(leader);
            wingman->SetAutopilot(pilot);
            Fly(*leader, KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 120.0);
            Fly(*wingman, KxVec3(0.0, 1000.0, 0.0) + KxVec3(9.0, -1.0, -11.0), KxAtt3(), 120.0);
        }
    }
    bool Ready(void) const { return pilot != nullptr; }
    static void Fly(WzAirplane &air, const KxVec3 &pos, const KxAtt3 &att, double speed)
    {
        WzAirplaneProperty &prop = air.Prop();
        prop.SetPosition(pos);
        prop.SetAttitude(att);
        prop.SetVelocity(att.GetForwardVector() * speed);
        prop.SetState(WZFLYING, WZDIEDOF_NULL);
    }
    static void Stand(WzAirplane &air, const KxVec3 &pos)
    {
        WzAirplaneProperty &prop = air.Prop();
        prop.SetPosition(pos + KxVec3(0.0, prop.GetGroundStandingHeight(), 0.0));
        prop.SetAttitude(KxAtt3());
        prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));
        prop.SetState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    }
    void Decide(void) { pilot->MakeDecision(*wingman, flight.Sim().GetLookup(), formDt); }

    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *leader = nullptr, *wingman = nullptr;
    WzFormation *pilot = nullptr;  // owned by the wingman
};

TEST(Formation, StateWords)
{
    const char *const words[] = {"INPOSITION", "LOSTPOSITION", "SPEEDCONTROLONLY", "NEEDTAKEOFF", "TOOFAR", "TOOFAR_TOOHIGH", "RECOVER_FROM_LOWALT"};
    for (int s = 0; s <= WzFormation::RECOVER_FROM_LOWALT; ++s) {
        EXPECT_STREQ(words[s], WzFormation::StateToStr(s));
        EXPECT_EQ(s, WzFormation::StrToState(words[s]));
    }
    EXPECT_STREQ("INPOSITION", WzFormation::StateToStr(-1));
    EXPECT_STREQ("INPOSITION", WzFormation::StateToStr(7));
    EXPECT_EQ(WzFormation::INPOSITION, WzFormation::StrToState("toofar"));  // case matters
    EXPECT_EQ(WzFormation::INPOSITION, WzFormation::StrToState(nullptr));
}

// The drag bank is acos(1 / (g - 0.5)) with g at least 2: defined for the low limits a flight
// file may give, where the plain formula has no value (g 1.5 or less).
TEST(Formation, DragBankForEveryLimit)
{
    const struct {
        double g, bank;
    } cases[] = {{9.0, acos(1.0 / 8.5)}, {5.0, acos(1.0 / 4.5)}, {2.0, acos(1.0 / 1.5)},
                 {1.5, acos(1.0 / 1.5)}, {1.0, acos(1.0 / 1.5)}, {-3.0, acos(1.0 / 1.5)}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(c.bank, WzAutopilot::DragBank(c.g)) << c.g;
    }
}

TEST(Formation, WithoutALeaderTheControlStepFails)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    f.pilot->SetLeader(nullptr);
    EXPECT_EQ(KXOK, f.pilot->MakeDecision(*f.wingman, f.flight.Sim().GetLookup(), formDt));
    EXPECT_EQ(0.0, f.pilot->goal.GetLength());
    EXPECT_EQ(KXERR, f.pilot->ApplyControl(*f.wingman, f.flight.Sim().GetLookup(), formDt));
    EXPECT_EQ(KXERR, f.pilot->Control(*f.wingman, f.flight.Sim().GetLookup(), formDt));
    EXPECT_EQ(KXFALSE, f.wingman->Prop().GetBankControllerOn());
    // A leader that has gone is no leader: the key names no airplane any more.
    f.pilot->SetLeaderKey(f.leader->SearchKey() + 1000);
    EXPECT_EQ(nullptr, f.pilot->GetLeader(f.flight.Sim().GetLookup()));
}

// Both standing still: brakes and speed 0 whatever the state.
TEST(Formation, StandingStillHoldsTheBrakes)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    for (int s = 0; s <= WzFormation::RECOVER_FROM_LOWALT; ++s) {
        FormationPair::Stand(*f.leader, KxVec3(0.0, 0.0, -900.0));
        FormationPair::Stand(*f.wingman, KxVec3(-20.0, 0.0, -950.0));
        f.wingman->Prop().SetBrake(0.0);
        f.pilot->state = s;
        EXPECT_EQ(KXOK, f.pilot->ApplyControl(*f.wingman, f.flight.Sim().GetLookup(), formDt)) << s;
        EXPECT_EQ(KXTRUE, f.wingman->Prop().GetSpeedControllerOn()) << s;
        EXPECT_EQ(0.0, f.wingman->Prop().GetSpeedControllerTarget()) << s;
        WzFlightControl commanded;
        f.wingman->Prop().ReadBackControl(commanded);
        EXPECT_EQ(1.0, commanded.ctlBrake) << s;
    }
}

// On the ground before ever flying: a wingman far from its slot takes off on its own, one
// within 800 m of it (the leader on the ground too) takes off with the leader.
TEST(Formation, OnTheGroundTakeOffAloneOrTogether)
{
    const struct {
        double behind;  // m behind the slot
        int state;
        KXBOOL together;
    } cases[] = {{0.0, WzFormation::INPOSITION, KXTRUE}, {700.0, WzFormation::INPOSITION, KXTRUE}, {1000.0, WzFormation::NEEDTAKEOFF, KXFALSE}};
    for (const auto &c : cases) {
        FormationPair f;
        ASSERT_TRUE(f.Ready());
        FormationPair::Stand(*f.leader, KxVec3(0.0, 0.0, 0.0));
        f.leader->Prop().SetVelocity(KxVec3(0.0, 0.0, 5.0));
        FormationPair::Stand(*f.wingman, KxVec3(9.0, 0.0, -11.0 - c.behind));
        f.Decide();
        EXPECT_EQ(c.state, f.pilot->state) << c.behind;
        EXPECT_EQ(c.together, f.pilot->formationTakeOff) << c.behind;
        EXPECT_EQ(c.state == WzFormation::NEEDTAKEOFF, f.pilot->takeOff != nullptr) << c.behind;
    }
}

// Held within 2.5 m of the goal, the wingman takes its queued slots one a second; after the
// last, the named formation wingmen get theirs, once.
TEST(Formation, SlotTransitionsAndTheHandOver)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    WzAirplane *third = f.flight.PlaceAirplane("TEST_JET", "AIR_START");
    ASSERT_NE(nullptr, third);
    WzFormation *thirdPilot = WzFormation::Create();
    thirdPilot->SetLeader(f.leader);
    ASSERT_EQ(KXOK, third->SetAutopilot(thirdPilot));
    const KxVec3 slots[] = {KxVec3(-5, -2, -20), KxVec3(0, -3, -20), KxVec3(0, -4, -25)};
    for (const KxVec3 &s : slots) {
        ASSERT_EQ(KXOK, f.pilot->AddTransition(s));
    }
    const int thirdId = f.flight.Sim().GetAirplaneIdFromHandle(third);
    ASSERT_EQ(KXOK, f.pilot->AddAfterTransition(thirdId, KxVec3(20, -3, -20)));
    ASSERT_EQ(KXOK, f.pilot->AddAfterTransition(thirdId + 100, KxVec3(1, 1, 1)));  // names nobody: skipped

    int taken = 0;
    double lastTaken = 0.0;
    for (int step = 1; step <= 200; ++step) {
        FormationPair::Fly(*f.wingman, f.pilot->GetGoalPosition(*f.leader), KxAtt3(), 120.0);
        f.Decide();
        if (taken < 3 && SameSlot(f.pilot->GetShouldBe(), slots[taken])) {
            const double t = step * formDt;
            EXPECT_NEAR(1.0, t - lastTaken, formDt + 1e-9) << "slot " << taken;
            lastTaken = t;
            ++taken;
            EXPECT_EQ(3 - taken, f.pilot->GetNumTransition());
            EXPECT_EQ(taken == 3, SameSlot(thirdPilot->GetShouldBe(), KxVec3(20, -3, -20))) << "slot " << taken;
        }
    }
    EXPECT_EQ(3, taken);
    // Once: a slot given to the third afterwards stays.
    thirdPilot->SetShouldBe(KxVec3(7, 7, 7));
    FormationPair::Fly(*f.wingman, f.pilot->GetGoalPosition(*f.leader), KxAtt3(), 120.0);
    for (int step = 0; step < 80; ++step) {
        f.Decide();
    }
    EXPECT_TRUE(SameSlot(KxVec3(7, 7, 7), thirdPilot->GetShouldBe()));
}

// Airborne beyond 3000 m every state turns TOOFAR; climbing steeply far above the altitude
// to reach it turns TOOFAR_TOOHIGH and rolls past the vertical.
TEST(Formation, FarStates)
{
    const double fpm = 0.0050799999922784;  // m/s
    for (int s = 0; s <= WzFormation::RECOVER_FROM_LOWALT; ++s) {
        FormationPair f;
        ASSERT_TRUE(f.Ready());
        FormationPair::Fly(*f.wingman, KxVec3(0.0, 1000.0, -5000.0), KxAtt3(), 150.0);
        f.pilot->state = s;
        f.Decide();
        EXPECT_EQ(s == WzFormation::TOOFAR_TOOHIGH ? WzFormation::TOOFAR_TOOHIGH : WzFormation::TOOFAR, f.pilot->state)
            << s;  // level above the target: it stays
        EXPECT_NEAR(std::min((f.pilot->horizontalDistance - 3000.0) * tan(5.0 * formDeg), 17000.0 * 0.3048), f.pilot->climbTarget, 1e-3);
    }
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    const KxAtt3 steep(0.0, 40.0 * formDeg, 0.0);
    FormationPair::Fly(*f.wingman, KxVec3(0.0, 4000.0, -5000.0), steep, 150.0);
    ASSERT_GT(f.wingman->Prop().GetClimbRatio(), 500.0 * fpm);
    f.Decide();
    EXPECT_EQ(WzFormation::TOOFAR_TOOHIGH, f.pilot->state);
    ASSERT_EQ(KXOK, f.pilot->ApplyControl(*f.wingman, f.flight.Sim().GetLookup(), formDt));
    EXPECT_EQ(KXTRUE, f.wingman->Prop().GetGControllerOn());
    // Diving brings it back to TOOFAR; coming within 3000 m, to INPOSITION.
    FormationPair::Fly(*f.wingman, KxVec3(0.0, 4000.0, -5000.0), KxAtt3(0.0, -20.0 * formDeg, 0.0), 150.0);
    f.Decide();
    EXPECT_EQ(WzFormation::TOOFAR, f.pilot->state);
    FormationPair::Fly(*f.wingman, KxVec3(0.0, 1000.0, -2000.0), KxAtt3(), 150.0);
    f.Decide();
    EXPECT_EQ(WzFormation::INPOSITION, f.pilot->state);
    EXPECT_EQ(0.0, f.pilot->climbTarget);
}

// With the leader's attitude and velocity and exactly in its slot, the speed law commands
// the leader's speed and the lateral law the present bank.
TEST(Formation, LawsInTheSlot)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    FormationPair::Fly(*f.wingman, f.pilot->GetGoalPosition(*f.leader), KxAtt3(), 120.0);
    for (int step = 0; step < 3; ++step) {
        f.pilot->Mode0SpeedControl(*f.wingman, *f.leader, formDt);
        f.pilot->Mode0LateralControl(*f.wingman, *f.leader, formDt);
        f.pilot->Mode0VerticalControl(*f.wingman, *f.leader, formDt);
    }
    EXPECT_NEAR(120.0, f.wingman->Prop().GetSpeedControllerTarget(), 1e-6);
    EXPECT_NEAR(0.0, f.wingman->Prop().GetBankControllerTargetUp().x, 1e-6);
    EXPECT_TRUE(std::isfinite(f.wingman->Prop().GetGControllerTarget()));
    // At 20 m the bank command is held within 20 deg.
    f.pilot->SetShouldBe(KxVec3(-100.0, -980.0, -11.0));
    FormationPair::Fly(*f.wingman, KxVec3(0.0, 20.0, 0.0), KxAtt3(), 120.0);
    f.pilot->Mode0LateralControl(*f.wingman, *f.leader, formDt);
    const KxVec3 up = f.wingman->Prop().GetBankControllerTargetUp();
    EXPECT_LE(std::fabs(atan2(-up.x, up.y)), 20.0 * formDeg + 1e-9);
}

// A type without a landing speed: the vertical law's speed scale is 1, and its command finite.
TEST(Formation, VerticalLawWithoutALandingSpeed)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.wingman->SendCommand("REFVLAND 0m/s"));
    ASSERT_EQ(0.0, f.wingman->Prop().GetEstimatedLandingSpeed());
    FormationPair::Fly(*f.wingman, f.pilot->GetGoalPosition(*f.leader), KxAtt3(), 0.0);
    f.pilot->Mode0VerticalControl(*f.wingman, *f.leader, formDt);
    EXPECT_TRUE(std::isfinite(f.wingman->Prop().GetGControllerTarget()));
}

WzAutopilot *ReadFormation(const std::string &text)
{
    return ReadIntentionLines(TextLines(text));
}

TEST(FormationIntention, LinesAndValues)
{
    WzStderrCapture err;
    KxRecordingOutput out;
    struct Case {
        const char *what;
        std::string text;
        bool made;
        int pendingId;
        KxVec3 slot;
        int state, transitions, afterTransitions;
        KXBOOL sync;
        const char *message;  // a part of the output, or ""
    } cases[] = {
        {"all lines", "FORMATIO 2 -3 -1.5 -20\nFOMSTATE TOOFAR\nFOM_TRNS 1 2 3\n\nFOM_AFTR 4 5 6 7\nFOM_SYNC FALSE\nENDINTEN\n", true, 2, KxVec3(-3, -1.5, -20),
         WzFormation::TOOFAR, 1, 1, KXFALSE, ""},
        {"a fifth transition", "FORMATIO 0 1 2 3\nFOM_TRNS 1 1 1\nFOM_TRNS 2 2 2\nFOM_TRNS 3 3 3\nFOM_TRNS 4 4 4\nFOM_TRNS 5 5 5\nENDINTEN\n", true, 0,
         KxVec3(1, 2, 3), 0, 4, 0, KXTRUE, "is ignored"},
        {"too few words", "FORMATIO 1 2 3\nFOM_TRNS 1 2\nFOM_AFTR 1 2 3\nFOM_SYNC\nFOMSTATE\nENDINTEN\n", true, -1, KxVec3(-9, -1, -11), 0, 0, 0, KXTRUE, ""},
        {"not finite", "FORMATIO 1 nan 2 3\nFOM_TRNS inf 1 1\nFOM_AFTR 1e300000 1 2 3\nFOM_SYNC maybe\nENDINTEN\n", true, -1, KxVec3(-9, -1, -11), 0, 0, 0,
         KXTRUE, "not a finite number"},
        {"unknown state word", "FORMATIO 1 2 3 4\nFOMSTATE toofar\nENDINTEN\n", true, 1, KxVec3(2, 3, 4), 0, 0, 0, KXTRUE, ""},
        {"speed only", "FORMATIO 1 2 3 4\nFOMSTATE SPEEDCONTROLONLY\nENDINTEN\n", true, 1, KxVec3(2, 3, 4), WzFormation::SPEEDCONTROLONLY, 0, 0, KXTRUE, ""},
        {"unknown word", "FORMATIO 1 2 3 4\nFOM_WHAT 1\nENDINTEN\n", true, 1, KxVec3(2, 3, 4), 0, 0, 0, KXTRUE,
         "Error ReadIntention 242\nUnrecognized Token FOM_WHAT"},
        {"no end", "FORMATIO 1 2 3 4\n", false, 0, KxVec3(), 0, 0, 0, KXTRUE, ""},
    };
    for (const Case &c : cases) {
        err.Take();
        out.Take();
        WzAutopilot *read = ReadFormation(c.text);
        ASSERT_EQ(c.made, read != nullptr) << c.what;
        if (read != nullptr) {
            ASSERT_EQ(WzAutopilot::TYPE_FORMATION, read->Type()) << c.what;
            const WzFormation &p = *static_cast<WzFormation *>(read);
            EXPECT_EQ(c.pendingId, p.pendingLeaderId) << c.what;
            EXPECT_TRUE(SameSlot(c.slot, p.GetShouldBe())) << c.what;
            EXPECT_EQ(c.state, p.state) << c.what;
            EXPECT_EQ(c.transitions, p.GetNumTransition()) << c.what;
            EXPECT_EQ(c.afterTransitions, p.GetNumAfterTransition()) << c.what;
            EXPECT_EQ(c.sync, p.buttonSync) << c.what;
        }
        const std::string message = err.Take() + out.Take();
        if (*c.message != '\0') {
            EXPECT_NE(std::string::npos, message.find(c.message)) << c.what << ": " << message;
        }
        WzAutopilot::Delete(read);
    }
}

TEST(FormationIntention, SavedPilotsReadBack)
{
    FormationPair f;
    ASSERT_TRUE(f.Ready());
    WzFormation &p = *f.pilot;
    p.SetShouldBe(KxVec3(-12.5, -2, -30.25));
    p.state = WzFormation::LOSTPOSITION;
    ASSERT_EQ(KXOK, p.AddTransition(KxVec3(1, 2, 3)));
    ASSERT_EQ(KXOK, p.AddAfterTransition(5, KxVec3(4, 5, 6)));
    ASSERT_EQ(KXOK, p.AddAfterTransition(-1, KxVec3(7, 8, 9)));  // not written
    p.buttonSync = KXFALSE;
    p.minimumAltitude = 0.0;
    const int leaderId = f.flight.Sim().GetAirplaneIdFromHandle(f.leader);
    const std::string text = SavedIntentionText(p, f.flight.Sim().GetLookup());
    EXPECT_EQ("INTENTIO\nFORMATIO " + std::to_string(leaderId) +
                  " -12.50 -2.00 -30.25\nFOMSTATE LOSTPOSITION\nFOM_TRNS 1.00 2.00 3.00\nFOM_AFTR 5 4.00 5.00 6.00\nFOM_SYNC FALSE\nMINIALTI 0\nENDINTEN\n",
              text);
    WzAutopilot *read = ReadFormation(text.substr(text.find('\n') + 1));
    ASSERT_NE(nullptr, read);
    WzFormation &back = *static_cast<WzFormation *>(read);
    EXPECT_EQ(text, SavedIntentionText(back, f.flight.Sim().GetLookup()));  // the leader's id is still pending
    // The leader id read is resolved by the next decision.
    back.MakeDecision(*f.wingman, f.flight.Sim().GetLookup(), formDt);
    EXPECT_EQ(f.leader->SearchKey(), back.GetLeaderKey());
    EXPECT_EQ(-1, back.pendingLeaderId);
    WzAutopilot::Delete(read);
}

}  // namespace
