// The view decision of one step for three windows: the main window in the chase view of the
// user's jet and both sub windows open, one in the locked-target view and one looking back
// from the cockpit, among 64 jets under two cloud layers. Each window gets its eye, view
// matrix, cloud test and three shadow cascades. The goal is a small share of the 1 ms step.
#include <benchmark/benchmark.h>

#include "base/kxprintf.h"
#include "platform/wzsubwindowmanager.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"

namespace {

void BM_DecideAllViewPointThreeWindows(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    StepFlight flight(64, 0);
    WzSimulation &sim = *flight.sim;
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    sim.GetViews().SetViewTargetAirplane(flight.air[0]);
    for (double base : {500.0, 3000.0}) {
        WzWeatherCloudLayer layer;
        layer.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
        layer.base = base;
        layer.top = base + 300.0;
        sim.GetFlightEnvironment().GetWeather().AddCloudLayer(layer);
    }
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZOUTSIDEPLAYER3);
    sim.GetViews().SetSubWindowViewMode(0, WzFlightViews::WZLOCKEDTARGETVIEW);
    sim.GetViews().SetSubWindowViewMode(1, WzFlightViews::WZBACKMIRRORVIEW);
    WzOpenSubWindow(0);
    WzOpenSubWindow(1);
    for (auto _ : state) {
        sim.GetViews().DecideAllViewPoint(0.025);
        benchmark::DoNotOptimize(sim.GetViews().GetMainWindowActualViewMode().shadowView[2]);
    }
    WzCloseSubWindow(0);
    WzCloseSubWindow(1);
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_DecideAllViewPointThreeWindows)->Unit(benchmark::kMicrosecond);

}  // namespace
