// A replay of a 30-minute record of 8 airplanes sampled every 0.05 s, with a launch every
// 2 s: one frame of fast forward (a step of 0.25 s of records), stepping on through the
// record and starting again at its beginning when it is over; and a jump to a random time
// (fixed seed), which fast-forwards the weapon record from 30 s before it. The flight is made
// once, on the fixture catalogue's world.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/kxprintf.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

const int numRecordedAirplane = 8;
const double recordLength = 1800.0;  // s
const double sampleInterval = 0.05;  // s
const double launchInterval = 2.0;   // s

// The world's flight with the recorded airplanes, ready to replay.
WzSimulation *MakeRecordedFlight(SimulationFixture &fixture)
{
    fixture.World().PrepareSimulation();
    WzSimulation *sim = fixture.World().GetSimulation();
    std::vector<double> launches;
    for (double t = 1.0; t < recordLength; t += launchInterval) {
        launches.push_back(t);
    }
    for (int i = 0; i < numRecordedAirplane; ++i) {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 300.0 * i), KxAtt3(), 0, "", i + 1, i == 0 ? KXTRUE : KXFALSE);
        RecordFlightSamples(*air, 300.0 * i, 0.0, recordLength, sampleInterval);
    }
    RecordLaunches(*sim, nullptr, launches);
    sim->GetConfig().accurateTime = KXTRUE;
    sim->GetRun().PrepareReplaySimulation();
    return sim;
}

void BM_ReplayFastForwardFrame(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    WzSimulation *sim = MakeRecordedFlight(fixture);
    ReplayRunner runner(*sim);
    runner.Start();
    for (auto _ : state) {
        if (sim->CurrentTime() > recordLength - 1.0) {
            sim->SetClock(0.0);
        }
        sim->GetReplay().SetReplayMode(WZREPLAY_FASTFORWARD);
        runner.Frame(0.0625);  // 4 times a frame of 62.5 ms: 0.25 s of records
    }
    benchmark::DoNotOptimize(sim->CurrentTime());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_ReplayFastForwardFrame)->Unit(benchmark::kMillisecond);

void BM_ReplayJumpToRandomTime(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    WzSimulation *sim = MakeRecordedFlight(fixture);
    std::mt19937 random(20181124);
    std::uniform_real_distribution<double> time(0.0, recordLength);
    for (auto _ : state) {
        fixture.World().Jump(time(random));
    }
    benchmark::DoNotOptimize(sim->CurrentTime());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_ReplayJumpToRandomTime)->Unit(benchmark::kMillisecond);

}  // namespace
