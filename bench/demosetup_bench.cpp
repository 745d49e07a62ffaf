// The set-ups of two demonstrations over the sample data of runtime/, each on a flight begun
// again untimed: the airliner fly-by of kind 6 on HEATHROW (the supersonic cruise with the
// jet airliners ahead), and the run loop's opening demonstration (a dogfight or one of the
// teams' air shows, drawn: its field placed, its scene built, its run prepared), both with
// the generator seeded from a cycle of eight seeds; milliseconds a set-up. Single-threaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "airshow/tests/demoflight_support.h"
#include "airshow/wzconcordeflyby.h"
#include "app/shared/wzfilename.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "bench/benchsupport.h"
#include "os/tests/ostest_support.h"
#include "program/wzrunloop.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

const unsigned int numDemoSeed = 8;

void BM_FlyBySetUpSupersonicCruiseWithAirliners(benchmark::State &state)
{
    KxRecordingOutput quiet;
    DemoFlight demo;
    WzDemoModeInfo info(WZDEMOMODE_FLYBY);
    if (demo.SetUpFlyBy(info, 6) != KXOK) {
        state.SkipWithError("the sample types or HEATHROW did not load");
        return;
    }
    unsigned int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        demo.Flight().UseSampleField("HEATHROW");
        WzSeedRandom(1 + seed++ % numDemoSeed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PrepareConcordeFlyby(demo.World(), info, 6));
    }
}
BENCHMARK(BM_FlyBySetUpSupersonicCruiseWithAirliners)->Unit(benchmark::kMillisecond);

// The run loop over the sample catalogue, in a configuration directory of its own; each
// opening demonstration's flight is thrown away untimed, as its end does.
void BM_OpeningDemonstrationSetUp(benchmark::State &state)
{
    if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
        state.SkipWithError("no runtime directory");
        return;
    }
    KxTestDir config;
    WzOverrideUserConfigDir(BenchWidePath(config.Path()).c_str());
    KxRecordingOutput quiet;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
    loop.Initialize(opt);
    unsigned int seed = 0;
    for (auto _ : state) {
        WzSeedRandom(1 + seed++ % numDemoSeed);
        if (loop.StartSomeOpeningDemo() != KXOK) {
            state.SkipWithError("no opening demonstration started");
            break;
        }
        state.PauseTiming();
        loop.GetWorld()->TerminateSimulation();
        loop.GetWorld()->UnprepareAllTemplate();
        quiet.Take();
        state.ResumeTiming();
    }
    WzOverrideUserConfigDir(nullptr);
}
BENCHMARK(BM_OpeningDemonstrationSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
