// One frame of a flight without drawing: SimulateOneStep with 64 jets flying level and 200
// tanks standing on a grid, no field, one sub-step of 0.025 s a frame (the accurate
// setting), recording on. The goal is 1 ms a frame. The flight is made once; every
// iteration steps it on, as a flight runs.
#include <benchmark/benchmark.h>

#include "base/kxprintf.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzsimulation.h"

namespace {

void BM_SimulateOneStep(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    StepFlight flight(64, 200);
    flight.sim->GetConfig().accurateTime = KXTRUE;
    for (auto _ : state) {
        double dt = 0.025;
        flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                    WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    benchmark::DoNotOptimize(flight.sim->CurrentTime());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_SimulateOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
