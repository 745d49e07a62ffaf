// Finding the player's landings for the result dialog's Landing Analysis page over a
// 30-minute flight recorded at 10 samples a second: the player takes 8 airplanes in turn,
// each flying a circuit with a touch-and-go every 5 minutes for the whole flight; then
// building the first landing's profiles, as opening the page does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "base/kxprintf.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

const int numLandingAirplane = 8;
const double recordSeconds = 1800.0, sampleSeconds = 0.1, circuitSeconds = 300.0;

// A circuit around a 3 km oval: on the ground for the first 20 s of each lap.
void RecordCircuits(WzAirplane &air, double offset)
{
    for (long k = 0; k * sampleSeconds <= recordSeconds; ++k) {
        const double t = k * sampleSeconds;
        const double lap = fmod(t + offset, circuitSeconds);
        const double a = 2.0 * M_PI * lap / circuitSeconds;
        WzFlightRecord rec;
        rec.x = 1500.0 * cos(a);
        rec.z = 800.0 * sin(a);
        rec.y = (lap < 20.0 ? 0.0 : 300.0 * sin(M_PI * (lap - 20.0) / (circuitSeconds - 20.0)));
        rec.h = (float)a;
        rec.state = (uint8_t)(lap < 20.0 ? WZGROUND : WZFLYING);
        air.Record(t, rec, KXTRUE);
    }
}

void BM_MakeLandingArray(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    for (int i = 0; i < numLandingAirplane; ++i) {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0));
        if (air == nullptr) {
            state.SkipWithError("no TEST_JET in the fixture catalogue");
            KxPrintf::masterSwitch = KXTRUE;
            return;
        }
        RecordCircuits(*air, 37.0 * i);
        sim->SetClock(recordSeconds * i / numLandingAirplane);
        sim->SetPlayerAirplane(air, KXTRUE);
    }
    std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
    long long landings = 0;
    for (auto _ : state) {
        dlg->MakeLandingArray(sim.get());
        dlg->CacheVerticalProfile(sim.get(), 0);
        dlg->CacheHorizontalProfileTransformation();
        landings = dlg->GetLandings().GetN();
        benchmark::DoNotOptimize(landings);
    }
    KxPrintf::masterSwitch = KXTRUE;
    if (landings == 0) {
        state.SkipWithError("no landing found");
    }
    state.counters["landings"] = (double)landings;
}
BENCHMARK(BM_MakeLandingArray)->Unit(benchmark::kMillisecond);

}  // namespace
