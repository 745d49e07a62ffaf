#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/tests/replay_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

// Where an airplane was, and how it was turned, at one moment of the clock.
struct RoundTripState {
    double clock;
    KxVec3 position;
    KxAtt3 attitude;
};

// How far apart two angles are, whichever turn each is given in (rad, 0 to pi).
double RoundTripAngleApart(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2.0 * M_PI));
}

const double roundTripFrame = 0.1;  // s of one frame, flown and replayed
const int roundTripFrames = 30;

// The flight flown with recording for roundTripFrames frames: its first jet level, its second
// rolling and pulling, so that its record bends. The states of each jet after every frame.
// The flight is not prepared through the run's preparation, which would read the frame timer
// that the replay's runner later replaces.
std::vector<std::vector<RoundTripState>> FlyRecordedRoundTrip(StepFlight &flight)
{
    WzSimulation &sim = *flight.sim;
    sim.GetConfig().accurateTime = KXFALSE;
    flight.air[1]->Prop().SetAileron(0.4);
    flight.air[1]->Prop().SetElevator(-0.3);
    sim.GetReplay().SimRecordAir(0.0, KXTRUE);  // the first samples, as a flight's preparation takes them
    std::vector<std::vector<RoundTripState>> states(flight.air.size());
    for (int frame = 0; frame < roundTripFrames; ++frame) {
        double dt = roundTripFrame;
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_NONE, WzSimulation::stepReserved);
        for (size_t i = 0; i < flight.air.size(); ++i) {
            states[i].push_back({sim.CurrentTime(), flight.air[i]->GetPosition(), flight.air[i]->GetAttitude()});
        }
    }
    sim.GetRun().AfterSimulation();
    return states;
}

// A flight flown and recorded, then replayed in frames as long as the flown ones: after
// every frame the replay's clock and each airplane's place and attitude are the flown ones.
TEST(FlightReplayRoundTrip, ReplayingARecordedFlightGivesBackItsStatesFrameByFrame)
{
    StepFlight flight(2, 0);
    const std::vector<std::vector<RoundTripState>> flown = FlyRecordedRoundTrip(flight);
    ASSERT_GT(RoundTripAngleApart(flown[1].back().attitude.b(), flown[0].back().attitude.b()), 0.1) << "the second jet rolled";

    WzSimulation &sim = *flight.sim;
    WzFlightReplay &replay = sim.GetReplay();
    sim.GetRun().PrepareReplaySimulation();
    ASSERT_EQ(KXTRUE, replay.EveryAirplaneIsRecordedAirplane());
    EXPECT_DOUBLE_EQ(0.0, replay.GetFirstRecordTime());
    EXPECT_DOUBLE_EQ(flown[0].back().clock, replay.GetLastRecordTime());

    ReplayRunner runner(sim);
    runner.Start();
    ASSERT_EQ(KXTRUE, replay.IsReplaying());
    ASSERT_DOUBLE_EQ(0.0, sim.CurrentTime()) << "the replay starts at the first sample";
    for (int frame = 0; frame < roundTripFrames; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        runner.Frame(roundTripFrame);
        ASSERT_NEAR(flown[0][frame].clock, sim.CurrentTime(), 1e-9);
        for (size_t i = 0; i < flight.air.size(); ++i) {
            const RoundTripState &was = flown[i][frame];
            const WzAirplane &air = *flight.air[i];
            EXPECT_NEAR(0.0, (air.GetPosition() - was.position).GetLength(), 1e-3) << "airplane " << i;
            EXPECT_NEAR(0.0, RoundTripAngleApart(was.attitude.h(), air.GetAttitude().h()), 1e-4) << "airplane " << i;
            EXPECT_NEAR(0.0, RoundTripAngleApart(was.attitude.p(), air.GetAttitude().p()), 1e-4) << "airplane " << i;
            EXPECT_NEAR(0.0, RoundTripAngleApart(was.attitude.b(), air.GetAttitude().b()), 1e-4) << "airplane " << i;
        }
    }
    EXPECT_DOUBLE_EQ(flown[0].back().clock, sim.GetEndTime()) << "the end of the records ends the replay's clock";
}

// Each mode moves the clock at its own rate over frames of 0.1 s, and the airplane shows
// its record at the clock (x = 10 t) after every frame.
TEST(FlightReplaySpeed, EachModeMovesTheClockAtItsRateAndShowsTheRecordThere)
{
    const struct {
        const char *what;
        WZREPLAYMODE mode;
        double perFrame;  // s the clock moves in a frame of 0.1 s
    } cases[] = {
        {"play", WZREPLAY_PLAY, 0.1},
        {"fast forward, 4 times", WZREPLAY_FASTFORWARD, 0.4},
        {"very fast forward, 8 times and a step of 0.01 s", WZREPLAY_VERYFASTFORWARD, 0.81},
        {"backward", WZREPLAY_BACKWARD, -0.1},
        {"fast rewind, 4 times", WZREPLAY_FASTREWIND, -0.4},
        {"very fast rewind, 8 times", WZREPLAY_VERYFASTREWIND, -0.8},
        {"pause", WZREPLAY_PAUSE, 0.0},
    };
    const double from = 30.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 0);
        WzSimulation &sim = *flight.sim;
        sim.GetConfig().accurateTime = KXFALSE;
        RecordFlightSamples(*flight.air[0], 0.0, 0.0, 60.0, 0.5);
        sim.GetRun().PrepareReplaySimulation();
        ReplayRunner runner(sim);
        runner.Start();
        sim.SetClock(from);
        sim.GetReplay().SetReplayMode(c.mode);
        for (int frame = 1; frame <= 5; ++frame) {
            runner.Frame(0.1);
            EXPECT_NEAR(from + frame * c.perFrame, sim.CurrentTime(), 1e-9) << "frame " << frame;
            EXPECT_NEAR(10.0 * sim.CurrentTime(), flight.air[0]->GetPosition().x, 1e-6) << "frame " << frame;
        }
        EXPECT_EQ(c.mode, sim.GetReplay().GetReplayMode()) << "the mode holds";
        EXPECT_EQ(WZSIMSTATE_RUN, runner.state);
    }
}

}  // namespace
