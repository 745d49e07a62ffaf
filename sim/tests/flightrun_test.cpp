// The run of a flight on its own: what one frame does in each state of the run loop, when
// the end of a flight is scheduled, and the dogfight's end rule.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// The millisecond timer of these tests: each reading a frame of 40 ms after the last.
long long runTimerMs = 0;
// Handed to the run in place of its real clock, so that frame lengths do not depend on how fast
// the test machine is.
long long RunTimer(void)
{
    // The counter moves before it is returned, so successive readings give 40, 80, 120 and so on.
    // It is not reset between tests, so only the difference between two readings has a meaning. An
    // additional reading inside a frame would lengthen the measured time by 0.04 s.
    return runTimerMs += 40;
}

void DrainRunKeys(void)
{
    // WzInkeyChar is called only when WzInkey returns 0, so the loop ends once both have nothing
    // left in the same pass. A key left waiting could otherwise be read by a later flight and
    // change its state.
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }
}

// The time of the airplane's last sample; -1 without one.
double RunLastSampleTime(const WzAirplane &air)
{
    // GetElement writes the sample's time into t. When there is no record, or it returns null for
    // the last index, the result is -1, which cannot be confused with a real sample taken at time
    // 0.
    double t = -1.0;
    if (air.GetRecord() == nullptr || air.GetRecord()->GetElement(t, air.GetRecord()->GetNumRecord() - 1) == nullptr) {
        return -1.0;
    }
    return t;
}

// A flight on the fixture field with the player's jet on the runway, on the test's timer
// and without the dialog maker (this folder registers none).
class FlightRunTest : public ::testing::Test {
protected:
    FlightRunTest()
    {
        // The clock is set through the class and not through one flight, so it is in place before
        // the first flight is made and serves each flight a test makes.
        WzFlightRun::SetMillisecondClock(RunTimer);
        DrainRunKeys();
    }
    ~FlightRunTest() override
    {
        // The flight is destroyed by hand because members are destroyed only after this body has
        // run, when the test's clock would already be gone.
        sim.reset();
        WzFlightRun::SetMillisecondClock(nullptr);
        DrainRunKeys();
    }
    // A new flight in place of the last one.
    void NewFlight(void)
    {
        // Assigning alone would build the new flight while the old one still exists. Resetting
        // first means that two flights never live side by side here.
        sim.reset();
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
    }
    // Prepared and flown for one frame: the clock at 0.04 s.
    void PrepareAndFlyOneFrame(void)
    {
        // The first call only prepares and moves the state to run; the second flies one timer step
        // of 40 ms. The caller owns the state variable, and each call updates it through the
        // reference.
        WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        ASSERT_NEAR(0.04, sim->CurrentTime(), 1e-9);
    }

    // Declared first and so destroyed last, which lets it take the output of the fixture and the
    // flight while they are being destroyed.
    KxRecordingOutput quiet;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
};

// Each row makes a new flight, optionally flies one frame, applies its own change, and then makes
// a single call from the given state. The row checks both the state that follows and what the call
// did to the flight.
TEST_F(FlightRunTest, OneFrameDoesTheWorkOfItsState)
{
    const struct {
        const char *what;
        bool flownBefore;  // prepared and flown one frame (clock 0.04 s) before the state is set
        WZSIMULATIONSTATE from;
        std::function<void(WzSimulation &)> before;
        WZSIMULATIONSTATE to;
        std::function<void(WzSimulation &, const WzAirplane &)> check;
    } cases[] = {
        {"centring: the screen is made and waits for the user", false, WZSIMSTATE_CENTERJOYSTICK, [](WzSimulation &) {}, WZSIMSTATE_CENTERJOYSTICK,
         [](WzSimulation &s, const WzAirplane &) { EXPECT_EQ(KXTRUE, s.GetRun().HasCenterJoystick()); }},
        {"preparation: the run flags cleared, the clock and the records from 0", false, WZSIMSTATE_PREPARE,
         [](WzSimulation &s) {
             // Leftover values that preparation has to clear. Without them the checks for 0 and
             // KXFALSE could pass on a new flight even if nothing was reset.
             s.SetTerminate(KXTRUE);
             s.SetEndTime(5.0);
             s.SetClock(7.0);
         },
         WZSIMSTATE_RUN,
         [](WzSimulation &s, const WzAirplane &air) {
             EXPECT_EQ(KXFALSE, s.GetTerminate());
             EXPECT_EQ(0.0, s.GetEndTime());
             EXPECT_EQ(0.0, s.CurrentTime());
             EXPECT_EQ(0.0, RunLastSampleTime(air));
         }},
        {"run: one step of the frame's time", true, WZSIMSTATE_RUN, [](WzSimulation &) {}, WZSIMSTATE_RUN,
         [](WzSimulation &s, const WzAirplane &) {
             // The clock stood at 0.04 s after the earlier frame, and one more 40 ms step brings
             // it to 0.08 s.
             EXPECT_NEAR(0.08, s.CurrentTime(), 1e-9);
             EXPECT_EQ(KXFALSE, s.GetTerminate());
         }},
        {"run with an end time not reached", true, WZSIMSTATE_RUN, [](WzSimulation &s) { s.SetEndTime(1.0); }, WZSIMSTATE_RUN,
         [](WzSimulation &s, const WzAirplane &) { EXPECT_EQ(KXFALSE, s.GetTerminate()); }},
        {"run with the end time passed in the frame: terminated, the question next", true, WZSIMSTATE_RUN, [](WzSimulation &s) { s.SetEndTime(0.06); },
         WZSIMSTATE_CONTINUEDIALOG,
         [](WzSimulation &s, const WzAirplane &) {
             // The end time of 0.06 s falls between the clock before the frame, 0.04, and after
             // it, 0.08. The frame is flown in full, so the clock stays at 0.08 and is not cut
             // back to the end time.
             EXPECT_EQ(KXTRUE, s.GetTerminate());
             EXPECT_NEAR(0.08, s.CurrentTime(), 1e-9);
         }},
        {"run with a termination request: the frame still flies, the question next", true, WZSIMSTATE_RUN, [](WzSimulation &s) { s.SetTerminate(KXTRUE); },
         WZSIMSTATE_CONTINUEDIALOG, [](WzSimulation &s, const WzAirplane &) { EXPECT_NEAR(0.08, s.CurrentTime(), 1e-9); }},
        {"the question without a dialog maker: the flight ends", true, WZSIMSTATE_CONTINUEDIALOG,
         [](WzSimulation &s) {
             // Everything else lets the flight go on, so only the missing maker ends it.
             ASSERT_EQ(KXTRUE, s.GetCanContinue());
             ASSERT_EQ(KXTRUE, s.GetField()->CanContinue());
             s.SetTerminate(KXTRUE);
         },
         WZSIMSTATE_END, [](WzSimulation &s, const WzAirplane &) { EXPECT_EQ(nullptr, s.GetRun().GetContinueDialog()); }},
        {"end: the records closed at the clock", true, WZSIMSTATE_END, [](WzSimulation &) {}, WZSIMSTATE_DONE,
         [](WzSimulation &s, const WzAirplane &air) {
             // The end state adds a closing sample without moving the clock.
             EXPECT_NEAR(0.04, s.CurrentTime(), 1e-9);
             EXPECT_EQ(s.CurrentTime(), RunLastSampleTime(air)) << "a frame of 40 ms records nothing of its own";
         }},
        {"done: nothing more", true, WZSIMSTATE_DONE, [](WzSimulation &) {}, WZSIMSTATE_DONE,
         [](WzSimulation &s, const WzAirplane &air) {
             EXPECT_NEAR(0.04, s.CurrentTime(), 1e-9);
             // The last sample is still the one from preparation at time 0, so the sample at 0.04
             // in the row above comes from the end state and not from the flown frame.
             EXPECT_EQ(0.0, RunLastSampleTime(air));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        NewFlight();
        // A failed assertion inside NewFlight leaves only that function, so the loop has to check
        // again before it uses the flight.
        ASSERT_NE(nullptr, sim);
        if (c.flownBefore) {
            PrepareAndFlyOneFrame();
        }
        c.before(*sim);
        WZSIMULATIONSTATE state = c.from;
        sim->GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(c.to, state);
        c.check(*sim, *player);
    }
}

// Calls the end check directly, without flying a frame, so the clock stays at 10 s and the
// scheduled end can be compared exactly.
TEST(FlightRun, TheEndIsScheduledByWhatBecameOfThePlayer)
{
    enum { noPlayer, jet, tank };
    const struct {
        const char *what;
        int nAirplane;
        int boarded;
        bool destroyed, playedFromRecord;
        double endBefore, endAfter;  // s; 0 none
    } cases[] = {
        {"the player's jet flies on", 1, jet, false, false, 0.0, 0.0},
        {"the player's jet destroyed: 3 s later", 1, jet, true, false, 0.0, 13.0},
        {"the player's tank destroyed: 3 s later", 0, tank, true, false, 0.0, 13.0},
        {"a destroyed player played from its record", 1, jet, true, true, 0.0, 0.0},
        {"no player, airplanes left", 1, noPlayer, false, false, 0.0, 0.0},
        {"no player and no airplane: now", 0, noPlayer, false, false, 0.0, 10.0},
        {"an end already scheduled stays", 1, jet, true, false, 50.0, 50.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        // There is a ground object in each row, so the row without a player or an airplane shows
        // that a remaining tank does not keep the flight going.
        StepFlight flight(c.nAirplane, 1);
        WzSimulation &sim = *flight.sim;
        WzExistence *obj = nullptr;
        if (c.boarded == jet) {
            sim.SetPlayerAirplane(flight.air[0], KXFALSE);
            obj = flight.air[0];
            if (c.destroyed) {
                flight.air[0]->Prop().Crash(WZDIEDOF_NULL);
            }
        } else if (c.boarded == tank) {
            sim.SetPlayerGround(flight.gnd[0], KXFALSE);
            obj = flight.gnd[0];
            if (c.destroyed) {
                KXBOOL killed = KXFALSE;
                flight.gnd[0]->GetDamage(killed, 100000, WZDIEDOF_BULLET);
            }
        }
        if (obj != nullptr) {
            // Confirms that the crash or the damage really made the player inactive, since
            // otherwise a row could pass or fail for the wrong reason.
            ASSERT_EQ(c.destroyed ? KXFALSE : KXTRUE, obj->IsActive());
            obj->isPlayingRecord = c.playedFromRecord ? KXTRUE : KXFALSE;
        }
        // A clock other than 0 keeps "now" apart from "none": a destroyed player gives 10 + 3 =
        // 13, an empty flight gives 10, and 0 still means that no end is scheduled.
        sim.SetClock(10.0);
        sim.SetEndTime(c.endBefore);
        sim.GetRun().SimCheckEndOfSimulation();
        EXPECT_DOUBLE_EQ(c.endAfter, sim.GetEndTime());
    }
}

// Only sides 0 and 1 count as teams. In the last row side 2 is flying, yet team 1 has no airplane,
// so the result is won; an empty flight is won for the same reason.
TEST(FlightRun, ADogfightIsWonWhenOneOfTheTwoTeamsHasNoActiveAirplane)
{
    struct Fighter {
        WZIFF iff;
        bool destroyed;
    };
    const struct {
        const char *what;
        std::vector<Fighter> fighters;
        KXBOOL won;
    } cases[] = {
        {"no airplane at all", {}, KXTRUE},
        {"both teams flying", {{0, false}, {1, false}}, KXFALSE},
        {"one team alone", {{0, false}, {0, false}}, KXTRUE},
        {"a team with one of two left flies on", {{0, false}, {1, true}, {1, false}}, KXFALSE},
        {"a team all destroyed", {{0, false}, {1, true}, {1, true}}, KXTRUE},
        {"a third side does not stand for a team", {{0, false}, {2, false}}, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        StepFlight flight(0, 0);
        for (size_t i = 0; i < c.fighters.size(); ++i) {
            // The jets are placed 300 m apart at a height of 1000 m, so they neither share a
            // position nor start on the ground.
            WzAirplane *air = flight.AddJet(KxVec3(300.0 * (double)i, 1000.0, 0.0));
            ASSERT_NE(nullptr, air);
            air->SetIff(c.fighters[i].iff);
            if (c.fighters[i].destroyed) {
                // The crashed jet is still added with its side set, so the row tests that inactive
                // airplanes are not counted, not just that absent ones are missing.
                air->Prop().Crash(WZDIEDOF_NULL);
            }
        }
        EXPECT_EQ(c.won, flight.sim->GetRun().DemoModeOneSideWon());
    }
}

}  // namespace
