// One whole frame of a flight under the software renderer (SimDrawAllScreen with the buffer
// swap and a glFinish): the sample field AOMORI with its ground objects and the F-16 at the
// start of runway 10, seen from its cockpit in a window of 1024 by 640 pixels, with the
// world in five depth slices ("ZBUFFQUAL" 3) and in one (0). Each slice draws the whole
// world, so the ratio of the two shows what the depth precision costs. Then the frame's
// shadow pass alone, its maps drawn again every time, and the same pass of a view standing
// still, which keeps every map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzworld.h"
#include "simdraw/wzsimframedrawing.h"
#include "weapon/wzweaponholder.h"

namespace {

// The screen device with the frame finished before the swap, so that an iteration counts
// the whole drawing.
class FinishedFrameDevice : public WzSimScreenDevice {
public:
    void SwapBuffersLater(void) override
    {
        glFinish();
        WzSimScreenDevice::SwapBuffersLater();
    }
};

struct CockpitFlight {
    WzWorld world;
    FinishedFrameDevice device;
    std::unique_ptr<WzSimFrameDrawing> drawing;

    CockpitFlight()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOpenWindow(0, 0, 1024, 640, true, "Flight frame benchmark");
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 16);
        WzWeaponHolder::LoadMissilePattern();
        world.LoadTemplate(WzWorld::InitializationOption::All());
        world.PrepareSimulation();
        WzSimulation *sim = world.GetSimulation();
        if (sim == nullptr || world.AddField(nullptr, "AOMORI", KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE, KXFALSE, 0xffffffffu) == nullptr) {
            abort();
        }
        WzAirplane *air = static_cast<WzAirplane *>(world.AddAirplane("F-16_FIGHTING_FALCON", KXTRUE, 0));
        if (air == nullptr || world.SettleAirplane(air, "RW10") != KXOK) {
            abort();
        }
        sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
        sim->GetViews().DecideAllViewPoint(0.0);
        drawing.reset(new WzSimFrameDrawing(*sim, device));
        Frame(3);  // the first frame makes the shaders, textures and drawing buffers
    }
    void Frame(int zbuffQuality)
    {
        world.GetSimulation()->GetConfig().zbuffQuality = zbuffQuality;
        drawing->DrawAllScreen(WzFrameOptions());
    }
};

CockpitFlight &TheCockpitFlight(void)
{
    static CockpitFlight sample;
    return sample;
}

void DrawFrames(benchmark::State &state, int zbuffQuality)
{
    CockpitFlight &sample = TheCockpitFlight();
    for (auto _ : state) {
        sample.Frame(zbuffQuality);
    }
}

void BM_CockpitFrameFiveSlices(benchmark::State &state)
{
    DrawFrames(state, 3);
}
BENCHMARK(BM_CockpitFrameFiveSlices)->Unit(benchmark::kMillisecond);

void BM_CockpitFrameOneSlice(benchmark::State &state)
{
    DrawFrames(state, 0);
}
BENCHMARK(BM_CockpitFrameOneSlice)->Unit(benchmark::kMillisecond);

// The shadow pass alone (the maps drawn and enabled, then a glFinish) of the same view, with
// the light turning a little at every iteration: in flight the maps' squares follow the eye,
// so that their light's matrices move and every map is drawn again each frame.
void BM_ShadowMapsOfAMovingLight(benchmark::State &state)
{
    CockpitFlight &sample = TheCockpitFlight();
    WzSimulation &sim = *sample.world.GetSimulation();
    WzFlightConfig &cfg = sim.GetConfig();
    const KxVec3 light = cfg.GetLightDirection();
    int turn = 0;
    for (auto _ : state) {
        cfg.lightSourceDirection = KxUnitVector(light + KxVec3(0.001 * (double)(++turn % 2), 0.0, 0.0));
        sim.GetViews().DecideAllViewPoint(0.0);
        sample.drawing->SimDrawShadowMap(sim.GetViews().GetMainWindowActualViewMode());
        glFinish();
    }
    cfg.lightSourceDirection = light;
}
BENCHMARK(BM_ShadowMapsOfAMovingLight)->Unit(benchmark::kMillisecond);

// The shadow pass of the same view standing still, as most frames of a parked flight draw
// it: every map kept, so that the pass lists each map's casters (each keyed from the light,
// with the part of its map that its meshes' boxes bound or that it kept with its key) and
// finds nothing to draw again.
void BM_ShadowMapsOfAStillView(benchmark::State &state)
{
    CockpitFlight &sample = TheCockpitFlight();
    WzSimulation &sim = *sample.world.GetSimulation();
    sim.GetViews().DecideAllViewPoint(0.0);
    const WzFlightViews::ActualViewMode &view = sim.GetViews().GetMainWindowActualViewMode();
    sample.drawing->SimDrawShadowMap(view);  // the maps as this view has them
    for (auto _ : state) {
        sample.drawing->SimDrawShadowMap(view);
    }
}
BENCHMARK(BM_ShadowMapsOfAStillView)->Unit(benchmark::kMicrosecond);

}  // namespace
