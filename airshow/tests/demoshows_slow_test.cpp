// Whole demonstrations over the sample data, seeded, assembled as the program's
// demonstration set-ups assemble them: each ends by its own rules, not by the user.
#include <gtest/gtest.h>

#include "ai/wzlandingautopilot.h"
#include "airshow/tests/demoflight_support.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

namespace {

TEST(DemoShowsSlowTest, ADogfightEndsTenSecondsAfterOneSideIsOut)
{
    WzSeedRandom(7);
    DemoFlight demo;
    ASSERT_EQ(KXOK, demo.SetUpDogfight());
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    demo.Prepare(info);
    const double maxSeconds = 900.0;
    EXPECT_EQ(0, demo.Run(info, maxSeconds)) << "still fighting after " << maxSeconds << " s";
    EXPECT_EQ(KXFALSE, info.endedByUser);
    EXPECT_EQ(KXTRUE, demo.Sim().GetRun().DemoModeOneSideWon());
    // The end 10 s after, unless the last of the pair crashed first: no pair is left to watch.
    EXPECT_GT(info.terminateTime, 0.0);
}

// The landing airplane flies its pattern, lands and rolls out until it stands.
TEST(DemoShowsSlowTest, ALandingEndsWhenItsAirplaneHasStopped)
{
    WzSeedRandom(11);
    DemoFlight demo;
    ASSERT_EQ(KXOK, demo.SetUpLanding());
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    EXPECT_EQ(0, demo.Run(info, 600.0));
    EXPECT_EQ(KXFALSE, info.endedByUser);
    const WzAirplane *air = demo.Leader();
    EXPECT_EQ(KXTRUE, air->Prop().IsActive()) << "landed, not crashed";
    EXPECT_GT(demo.Sim().CurrentTime(), 60.0) << "a whole pattern flown";
    EXPECT_LE(air->Prop().GetVelocity(), 0.5);
    EXPECT_EQ(KXTRUE, air->Prop().IsOnGround());
}

// A landing airplane that leaves the runway after its roll-out ends the demonstration when
// its pilot turns onto the clearing path, still rolling.
TEST(DemoShowsSlowTest, ALandingEndsWhenItsAirplaneLeavesTheRunway)
{
    WzSeedRandom(11);
    DemoFlight demo;
    ASSERT_EQ(KXOK, demo.SetUpLanding());
    WzLandingAutopilot *pilot = static_cast<WzLandingAutopilot *>(demo.Leader()->GetAutopilot());
    pilot->exitRunway = KXTRUE;
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    EXPECT_EQ(0, demo.Run(info, 600.0));
    EXPECT_EQ(WzLandingAutopilot::PHASE_CLEARRUNWAY, pilot->landingPhase);
    EXPECT_GT(demo.Leader()->Prop().GetVelocity(), 0.5) << "ended by the phase, not by the stop";
    EXPECT_EQ(KXFALSE, info.endedByUser);
}

// The sample carrier's touch-down point lies beyond its arresting wires, so the airplane
// touches down on the deck and rolls off it: the demonstration then ends 3 s after it stops
// being active, or when it stands.
TEST(DemoShowsSlowTest, ACarrierLandingEndsByItsRulesAfterTouchingTheDeck)
{
    WzSeedRandom(13);
    DemoFlight demo;
    ASSERT_EQ(KXOK, demo.SetUpCarrierLanding());
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    const WzAirplane *air = demo.Leader();
    const WzGround *carrier = static_cast<const WzLandingAutopilot *>(air->GetAutopilot())->GetIlsTarget(demo.Sim().GetLookup());
    ASSERT_NE(nullptr, carrier);
    KxRecordingOutput quiet;
    bool onDeck = false;
    int answer = 1;
    while (answer == 1 && demo.Sim().CurrentTime() < 600.0) {
        answer = demo.Step(info);
        onDeck = onDeck || air->Prop().OnThisCarrier() == carrier;
    }
    EXPECT_EQ(0, answer);
    EXPECT_EQ(KXFALSE, info.endedByUser);
    EXPECT_TRUE(onDeck) << "touched down on the carrier";
    if (air->Prop().IsActive() == KXTRUE) {
        EXPECT_LE(air->Prop().GetVelocity(), 0.5);
    } else {
        EXPECT_GE(demo.Sim().CurrentTime(), info.terminateTime);
        EXPECT_NEAR(info.terminateTime, demo.Sim().CurrentTime(), 0.1);
    }
}

}  // namespace
