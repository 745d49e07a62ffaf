// Frames per second of the sample flight as the run loop flies it under the software
// renderer: the F-18E at MISAWA_RW10 of the sample field AOMORI, seen from its cockpit in a
// window of 1024 by 640 pixels, each frame one step of the flight's state machine in its
// running state and the frame drawn through the state's drawing with the buffer swap (and a
// glFinish, so that an iteration counts the whole drawing). The frame timer keeps a frame at
// 10 ms at least, as in the program, so 100 frames a second is the ceiling.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimdrawing.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "simdraw/wzsimframedrawing.h"
#include "weapon/wzweaponholder.h"

namespace {

struct SampleFlight {
    WzWorld world;
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;

    SampleFlight()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOpenWindow(0, 0, 1024, 640, true, "Flight frames benchmark");
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 16);
        WzWeaponHolder::LoadMissilePattern();
        WzSimDrawing::maker.Register(WzSimFrameDrawing::Make);  // as the program registers it
        world.LoadTemplate(WzWorld::InitializationOption::All());
        world.PrepareSimulation();
        WzSimulation *sim = world.GetSimulation();
        if (sim == nullptr || world.AddField(nullptr, "AOMORI", KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE, KXTRUE, 0xffffffffu) == nullptr) {
            abort();
        }
        WzAirplane *air = static_cast<WzAirplane *>(world.AddAirplane("F-18E_SUPERHORNET", KXTRUE, 0));
        if (air == nullptr || world.SettleAirplane(air, "MISAWA_RW10") != KXOK) {
            abort();
        }
        sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
        sim->GetRun().RunSimulationOneStep(state);  // prepared
        Frame();                                    // the first frame makes the shaders, textures and drawing buffers
    }
    void Frame(void)
    {
        WzSimulation &sim = *world.GetSimulation();
        sim.GetRun().RunSimulationOneStep(state);
        sim.GetRun().DrawInNormalSimulationMode(state, WzFrameOptions());
        glFinish();
    }
};

SampleFlight &Sample(void)
{
    static SampleFlight sample;
    return sample;
}

void BM_SampleFlightFrames(benchmark::State &state)
{
    SampleFlight &sample = Sample();
    for (auto _ : state) {
        if (sample.state != WZSIMSTATE_RUN) {
            state.SkipWithError("the sample flight ended");
            break;
        }
        sample.Frame();
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampleFlightFrames)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();  // frames per second of the wall clock, processor time of every thread

}  // namespace
