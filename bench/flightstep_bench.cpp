// The flight-model step of a flight's 64 airplanes for one simulated second in 0.025 s
// sub-steps: half jets, half propeller trainers with their blade-element engine; three in
// four cruising at staggered heights and speeds, one in four on its take-off roll over
// level ground. The fleet starts from the same state in every iteration. The second
// benchmark flies the cruising ones as computer pilots do, through the built-in speed, bank
// and load-factor controllers, in a level turn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/tests/fakelookup.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweather.h"

namespace {

const int numSteppedAirplane = 64;
const double subStep = 0.025;  // s
const int subStepsPerSecond = 40;

std::vector<WzAirplaneProperty> MakeFleet(bool controllers)
{
    WzAirplaneProperty jet, trainer;
    if (LoadFixtureAirplane(jet, "jetfighter.dat") != KXOK || LoadFixtureAirplane(trainer, "propplane.dat") != KXOK) {
        return {};
    }
    jet.LoadFuel();
    trainer.LoadFuel();
    std::vector<WzAirplaneProperty> fleet;
    for (int i = 0; i < numSteppedAirplane; ++i) {
        fleet.push_back(i % 2 == 0 ? jet : trainer);
        WzAirplaneProperty &prop = fleet.back();
        if (i % 4 == 3) {
            StandOnFlatGround(prop);
            prop.SetThrottle(1.0);
            prop.SetElevator(0.3);
        } else {
            FlyLevel(prop, 1000.0 + 50.0 * i, (0.9 + 0.005 * i) * prop.GetEstimatedCruiseSpeed());
            prop.SetThrottle(0.75);
            prop.SetAileron(0.01 * (i % 5));
            if (controllers) {
                prop.SpeedController(prop.GetEstimatedCruiseSpeed());
                prop.BankController(30.0 * M_PI / 180.0, 1e+32);
                prop.GController(1.0 / cos(30.0 * M_PI / 180.0));
            }
        }
    }
    return fleet;
}

void FlyOneSecond(benchmark::State &state, bool controllers)
{
    KxRecordingOutput quiet;
    const std::vector<WzAirplaneProperty> start = MakeFleet(controllers);
    if (start.size() != (size_t)numSteppedAirplane) {
        state.SkipWithError("the fixture airplanes did not load");
        return;
    }
    std::vector<WzAirplaneProperty> fleet = start;
    KxArray<WzGround *> carriers;
    WzWeather weather;
    weather.SetWind(KxVec3(3.0, 0.0, -2.0));
    FakeLookup sim;
    for (auto _ : state) {
        state.PauseTiming();
        fleet = start;
        state.ResumeTiming();
        for (int step = 0; step < subStepsPerSecond; ++step) {
            for (WzAirplaneProperty &prop : fleet) {
                GiveFlatGround(prop, 0.0);
                prop.RecordClimbRatio(subStep);
                prop.Move(subStep, carriers, weather, sim);
            }
        }
        benchmark::DoNotOptimize(fleet.data());
    }
    state.counters["airplanes"] = numSteppedAirplane;
    state.SetItemsProcessed(state.iterations() * numSteppedAirplane * subStepsPerSecond);
}
void BM_FlightModelOneSecond(benchmark::State &state)
{
    FlyOneSecond(state, false);
}
BENCHMARK(BM_FlightModelOneSecond)->Unit(benchmark::kMillisecond);

void BM_FlightModelOneSecondWithControllers(benchmark::State &state)
{
    FlyOneSecond(state, true);
}
BENCHMARK(BM_FlightModelOneSecondWithControllers)->Unit(benchmark::kMillisecond);

}  // namespace
