// The air show headless: the sample team's delta loop (acro type 3, six T-4s over AOMORI,
// seeded) and its nine-ship big battle loop (acro type 40) flown as a demonstration in frames of 0.05 s, one simulated second an iteration,
// reported as simulated seconds per wall second (a new show is set up, untimed, every 30
// simulated seconds so that the figure is flown rather than its closing level flight); and
// one step of the leader's air-show pilot in the pull of the loop, decision and control.
#include <benchmark/benchmark.h>

#include <memory>

#include "airshow/tests/airshow_support.h"
#include "airshow/wzairshowcontrol.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

const double showLength = 30.0;  // s simulated before the show is set up again

std::unique_ptr<AirshowFlight> NewShow(int acroType)
{
    std::unique_ptr<AirshowFlight> show(new AirshowFlight);
    if (!show->Ready() || show->Prepare(acroType) != KXOK) {
        return nullptr;
    }
    return show;
}

std::unique_ptr<AirshowFlight> NewDeltaLoop(void)
{
    return NewShow(3);
}

// The show of acroType with its team of teamSize flown one simulated second an iteration.
void FlyShows(benchmark::State &state, int acroType, size_t teamSize)
{
    std::unique_ptr<AirshowFlight> show = NewShow(acroType);
    if (show == nullptr || show->Team().size() != teamSize) {
        state.SkipWithError("the sample team did not set up");
        return;
    }
    double flown = 0.0;
    for (auto _ : state) {
        if (flown >= showLength) {
            state.PauseTiming();
            show.reset();
            show = NewShow(acroType);
            flown = 0.0;
            state.ResumeTiming();
            if (show == nullptr) {
                state.SkipWithError("the sample team did not set up again");
                return;
            }
        }
        show->Fly(1.0);
        flown += 1.0;
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_AirshowDeltaLoopSixShips(benchmark::State &state)
{
    FlyShows(state, 3, 6);
}
BENCHMARK(BM_AirshowDeltaLoopSixShips)->Unit(benchmark::kMillisecond)->UseRealTime();  // the step runs jobs on worker threads

// The nine-ship big battle to short diamond loop (acro type 40).
void BM_AirshowBigBattleNineShips(benchmark::State &state)
{
    FlyShows(state, 40, 9);
}
BENCHMARK(BM_AirshowBigBattleNineShips)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AirshowAutopilotStep(benchmark::State &state)
{
    std::unique_ptr<AirshowFlight> show = NewDeltaLoop();
    if (show == nullptr) {
        state.SkipWithError("the sample team did not set up");
        return;
    }
    show->Fly(4.0);  // pulling up into the loop
    WzAirplane *leader = show->Leader();
    WzAirshowControl *pilot = show->LeaderPilot();
    if (pilot == nullptr || pilot->loopPhase != 1) {
        state.SkipWithError("the leader is not in the loop");
        return;
    }
    WzFlightLookup &lookup = show->flight.Sim().GetLookup();
    const double dt = 0.025;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilot->MakeDecision(*leader, lookup, dt));
        benchmark::DoNotOptimize(pilot->ApplyControl(*leader, lookup, dt));
    }
}
BENCHMARK(BM_AirshowAutopilotStep)->Unit(benchmark::kMicrosecond);

}  // namespace
