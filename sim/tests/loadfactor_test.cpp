#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

// The frame timer of the test: every reading 40 ms after the one before.
long long loadFactorClockMs = 0;
long long LoadFactorClock(void)
{
    return loadFactorClockMs += 40;
}

// The load factor the cockpit shows (WzAirplaneProperty::GetFeltG) of an airplane standing on
// the fixture's runway, flown and then replayed twice, and of an airplane in a 3 g turn
// replayed from its record: the same reading live and in every replay.
TEST(LoadFactor, OneReadingLiveAndInEveryReplay)
{
    KxRecordingOutput quiet;
    WzFlightRun::SetMillisecondClock(LoadFactorClock);
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    WzAirplane *standing = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "STANDING", 1, KXTRUE);
    ASSERT_NE(nullptr, standing);
    sim->GetRun().PrepareRunSimulation();
    for (int i = 0; i < 40; ++i) {
        double dt = 0.05;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, KXTRUE, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, WZUSERCONTROL_NONE,
                             WzSimulation::stepReserved);
    }
    ASSERT_EQ(KXTRUE, standing->Prop().IsOnGround());
    const double live = standing->Prop().GetFeltG();
    sim->GetReplay().SimRecordAir(sim->CurrentTime(), KXTRUE);
    sim->GetRun().AfterSimulation();

    // Banked so that the wings carry three times the weight round a level turn.
    WzAirplane *turning = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(500.0, 1000.0, 0.0), KxAtt3(), 0, "TURNING");
    ASSERT_NE(nullptr, turning);
    for (int i = 0; i <= 20; ++i) {
        const double t = 0.1 * i, heading = 0.3 * t;
        WzFlightRecord s;
        s.x = (float)(500.0 + 1000.0 * cos(heading));
        s.y = 1000.0f;
        s.z = (float)(1000.0 * sin(heading));
        s.h = (float)heading;
        s.b = (float)acos(1.0 / 3.0);
        s.g = 3.0f;
        s.state = WZFLYING;
        ASSERT_EQ(KXTRUE, turning->Record(t, s, KXTRUE));
    }

    const struct {
        const char *what;
        double g;
    } expected[] = {{"standing", 1.0}, {"turning", 3.0}};
    EXPECT_NEAR(expected[0].g, live, 0.05) << "standing, live";
    for (int replay = 1; replay <= 2; ++replay) {
        sim->GetRun().PrepareReplaySimulation();
        WzFlightReplay::ReplayInfo info;
        info.Initialize(sim->GetReplay().GetFirstRecordTime(), KXFALSE);
        WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
        sim->GetReplay().RunReplaySimulationOneStep(state, info);  // the clock back at the first sample
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        while (state == WZSIMSTATE_RUN && sim->CurrentTime() < 1.0) {
            sim->GetReplay().RunReplaySimulationOneStep(state, info);  // 40 ms a frame
        }
        ASSERT_NEAR(1.0, sim->CurrentTime(), 0.05) << replay;
        const WzAirplane *air[] = {standing, turning};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(expected[k].g, air[k]->Prop().GetFeltG(), 0.05) << expected[k].what << ", replay " << replay;
        }
        sim->SetTerminate(KXTRUE);
        for (int i = 0; i < 5 && state != WZSIMSTATE_DONE; ++i) {
            sim->GetReplay().RunReplaySimulationOneStep(state, info);
        }
        EXPECT_EQ(WZSIMSTATE_DONE, state) << replay;
    }
    WzFlightRun::SetMillisecondClock(nullptr);
}

}  // namespace
