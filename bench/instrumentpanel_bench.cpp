// One frame of the sample aircraft's instrument panel (runtime/aircraft/spitfire.isp) from
// fixed readings: building its geometry (BeginDraw3d and the gauges, the goal being under
// 1 ms a frame) and building and drawing it under the software renderer, finished on the
// GPU side. Needs an X display: scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/wzcockpitindicationset.h"
#include "cockpit/wzinstrumentpanel.h"
#include "platform/wzwindow.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Times two stretches of the same panel frame on one SamplePanel that both benchmarks share. Its
// constructor opens the window, creates the shared renderer, sets the matrices, loads the panel
// and fills in the readings, all before the first timed frame. Build then makes the panel calls
// from BeginDraw3d through to the ADF; the first benchmark stops there, while the second goes on
// through EndDraw3d and glFinish. The loops assign no new readings, so the timings are of one
// repeated frame.
const int panelWindowSize = 256;

struct SamplePanel {
    WzInstrumentPanel panel;
    WzAirplaneProperty prop;
    WzCockpitIndicationSet set;

    SamplePanel()
    {
        // The window has to come before the renderer, because compiling GLSL shaders needs a
        // current OpenGL context.
        WzOpenWindow(0, 0, panelWindowSize, panelWindowSize, true, "Instrument panel benchmark");
        KxGLSLCreateSharedRenderer();
        float proj[16], identity[16];
        KxGLMakeOrthographicfv(proj, -1.0, 1.4, -1.1, 0.1, -10.0, 10.0);
        KxGLSLSetShared3DRendererProjection(proj);
        KxGLMakeIdentityfv(identity);
        KxGLSLSetShared3DRendererModelView(identity);
        // The empty wide literal turns the whole concatenation into one wide string, which works
        // only while KX_SOURCE_DIR expands to a string literal. A failed load ends the process, as
        // the constructor has no benchmark state to report it through.
        if (panel.LoadIsp(L"" KX_SOURCE_DIR "/runtime/aircraft/spitfire.isp") != KXOK) {
            abort();
        }
        set.CleanUp();
        WzInstrumentIndication &i = set.inst;
        i.heading = 0.5;
        i.pitch = 0.1;
        i.bank = 0.3;
        i.altitude = 1500.0;
        i.verticalSpeed = 5.0;
        i.airSpeed = 80.0;
        i.speedRange = 150.0;
        i.throttle[0] = 0.7;
        i.fuelLeft[0] = 300.0;
        i.fuelCapacity[0] = 600.0;
        i.gForce = 1.5;
        i.gear = 1.0;
        for (int r = 0; r < 2; ++r) {
            set.vor[r].receiverId = r;
            set.vor[r].SetTuned(KXTRUE);
            set.vor[r].SetIsDME(KXTRUE);
            set.vor[r].obs = 1.0;
            set.vor[r].dmeDistance = 12000.0;
        }
        set.adf.bearing = 0.7;
    }

    // The frame's calls before EndDraw3d, in a flight's order.
    void Build(void)
    {
        panel.BeginDraw3d(KxVec3(), prop.GetInstPanelPos(), prop);
        panel.Draw3d(prop, set);
        for (int r = 0; r < 2; ++r) {
            const WzVORIndication &v = set.vor[r];
            panel.DrawNav3d(r, v.IsInRange(), "IAMX", v.IsTuned(), v.IsILS(), v.toFrom, v.obs, v.lateralDeviation, v.glideSlopeDeviation, v.IsDME(),
                            v.dmeDistance, v.IsSelected(), v.IsInop());
            // The HSI is fed from receiver 0 alone, and only when the loaded panel has one.
            if (r == 0 && panel.HasHSI() == KXTRUE) {
                panel.DrawHsi3d(set.inst.heading, v.IsInRange(), "IAMX", v.IsTuned(), v.IsILS(), v.toFrom, v.obs, v.lateralDeviation, v.glideSlopeDeviation,
                                v.IsDME(), v.dmeDistance, v.IsSelected(), KXTRUE, set.inst.headingBug, set.inst.headingBugSelected, v.IsInop());
            }
        }
        panel.DrawAdf3d(KXTRUE, "NDB", KXTRUE, 0.0, set.adf.bearing, KXFALSE, KXFALSE);
    }
};

SamplePanel &TheSamplePanel(void)
{
    // Constructed on the first call, so the set-up runs once, and before the timed loop of
    // whichever benchmark asks first.
    static SamplePanel sample;
    return sample;
}

void BM_BuildSamplePanel(benchmark::State &state)
{
    SamplePanel &sample = TheSamplePanel();
    for (auto _ : state) {
        sample.Build();
        benchmark::DoNotOptimize(sample.panel.GetFace().triVtxBuf.GetArray());
    }
    // Taken after the loop, so it describes the buffers as the last Build left them; three
    // vertices make a triangle, so 300 elements count as 100.
    state.counters["triangles"] = (double)(sample.panel.GetFace().triVtxBuf.GetNumElement() + sample.panel.GetOverlay().triVtxBuf.GetNumElement()) / 3.0;
}
BENCHMARK(BM_BuildSamplePanel)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawSamplePanel(benchmark::State &state)
{
    SamplePanel &sample = TheSamplePanel();
    for (auto _ : state) {
        sample.Build();
        sample.panel.EndDraw3d();
        glFinish();
    }
}
BENCHMARK(BM_BuildAndDrawSamplePanel)->Unit(benchmark::kMillisecond);

}  // namespace
