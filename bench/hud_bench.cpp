// One frame of the head-up displays from fixed readings, in a 800 by 600 window laid out as a
// flight lays it out. The classic display: building its flat items and 2D dials into the
// batch (the goal being under 1 ms a frame), building and drawing them under the software
// renderer finished on the GPU side, and drawing its scene symbols. Needs an X display:
// scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/wzcockpitindicationset.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "cockpit/wzheadupdisplay.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const int width = 800, height = 600;
const double degree = M_PI / 180.0;

struct HudFrame {
    WzHeadUpDisplay classic;
    WzCockpitIndicationSet set;
    WzCockpit2DBatch batch;

    HudFrame()
    {
        WzOpenWindow(0, 0, width, height, true, "Head-up display benchmark");
        KxGLSLCreateSharedRenderer();
        WzSetFont("", 16);
        classic.SetAreaByCenter(width / 2, 2 * height / 3, (2 * ((4 * height) / 3)) / 3, (2 * height) / 3);
        set.CleanUp();
        WzInstrumentIndication &i = set.inst;
        i.heading = 30.0 * degree;
        i.headingBug = 40.0 * degree;
        i.pitch = 5.0 * degree;
        i.bank = 15.0 * degree;
        i.turnRate = 2.0 * degree;
        i.altitude = 1500.0;
        i.verticalSpeed = 3.0;
        i.airSpeed = 80.0;
        i.numEngine = 2;
        i.throttle[0] = i.throttle[1] = 0.8;
        i.fuelLeft[0] = 300.0;
        i.fuelCapacity[0] = 600.0;
        i.gForce = 1.5;
        i.gear = 1.0;
        WzAmmunitionIndication::Ammunition gun;
        gun.type = WZWEAPONINDICATION_GUN;
        gun.count = 400;
        set.ammo.ammo.AppendItem(gun);
    }

    // The frame's flat items in a flight's order: the display, then the three dials.
    void Build(void)
    {
        classic.Draw(batch, KXFALSE, set);
        const int r = width / 12, e = (9 * r) / 10, x = width - r;
        const int y[3] = {r + width / 5 + 20, width / 5 + 3 * r + 20, width / 5 + 5 * r + 20};
        for (int yi : y) {
            WzHeadUpDisplay::DrawCircularFrame(batch, x, yi, r, classic.GetColor());
        }
        WzHeadUpDisplay::DrawIls(batch, x, y[0], r, e, classic.GetColor(), KXTRUE, 0.01, -0.005, 4.0, "IAMX", 0, KXTRUE, 12000.0, KXTRUE);
        WzHeadUpDisplay::DrawVor(batch, x, y[1], r, e, classic.GetColor(), KXFALSE, -0.05, 0.7, "OLE", 1, KXFALSE, 0.0, KXFALSE);
        WzHeadUpDisplay::DrawAdf(batch, x, y[2], r, classic.GetColor(), 1.0, "NDB", KXFALSE);
    }
};

HudFrame &Frame(void)
{
    static HudFrame frame;
    return frame;
}

void BM_BuildClassicHud(benchmark::State &state)
{
    HudFrame &frame = Frame();
    for (auto _ : state) {
        frame.Build();
        benchmark::DoNotOptimize(frame.batch.GetNumRun());
        frame.batch.Clear();
    }
}
BENCHMARK(BM_BuildClassicHud)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawClassicHud(benchmark::State &state)
{
    HudFrame &frame = Frame();
    WzSet2DDrawing();
    for (auto _ : state) {
        frame.Build();
        state.counters["drawRuns"] = (double)frame.batch.GetNumRun();
        frame.batch.Flush();
        glFinish();
    }
}
BENCHMARK(BM_BuildAndDrawClassicHud)->Unit(benchmark::kMillisecond);

void BM_DrawClassicHudSceneSymbols(benchmark::State &state)
{
    HudFrame &frame = Frame();
    WzProjection projection;
    projection.viewportWidth = width;
    projection.viewportHeight = height;
    projection.centerX = width / 2;
    projection.centerY = height / 2;
    projection.projectionPlaneDistance = width / 2;
    projection.farZ = 20000.0;
    WzSetSceneProjection(projection);
    const KxVec3 eye(0.0, 1000.0, 0.0);
    const KxAtt3 att(0.3, 5.0 * degree, 15.0 * degree);
    WzSetCameraPosition(eye, att, KXTRUE);
    KxMatrix4x4 view;
    view.MultiplyInverse(eye, att);
    KxVec3 velocity, target;
    att.Mul(velocity, KxVec3(3.0, 4.0, 100.0));
    att.Mul(target, KxVec3(-60.0, -10.0, 400.0));
    for (auto _ : state) {
        frame.classic.DrawAttitude(eye, att, eye, att);
        frame.classic.DrawVelocityVectorIndicator(eye, att, velocity);
        WzHeadUpDisplay::DrawCircleContainer(view, att, eye + target, eye, KxRed(), "TGT", "1.2NM", KXTRUE, 0, 30);
        WzHeadUpDisplay::DrawCrossDesignator(view, att, eye + target, eye, KxWhite(), KXTRUE);
        glFinish();
    }
}
BENCHMARK(BM_DrawClassicHudSceneSymbols)->Unit(benchmark::kMillisecond);

}  // namespace
