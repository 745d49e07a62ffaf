// One frame of the head-up displays from fixed readings, in a 800 by 600 window laid out as a
// flight lays it out. The classic display: building its flat items and 2D dials into the
// batch (the goal being under 1 ms a frame), building and drawing them under the software
// renderer finished on the GPU side, and drawing its scene symbols. The vector display:
// building its items' buffers, and building and drawing them before the eye. The radar scope
// of a flight of 16 airplanes, 16 ground objects and 8 missiles, built into the batch and
// drawn. The keyboard menu's longest page, the graphics settings, drawn. Needs an X display:
// scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include <memory>

#include "app/wzcockpitindicationset.h"
#include "cockpit/tests/hud2_support.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "cockpit/wzheadupdisplay.h"
#include "cockpit/wzhorizontalradar.h"
#include "cockpit/wzhud2.h"
#include "cockpit/wzsubmenu.h"
#include "platform/wzwindow.h"
#include "render/tests/graphicscontext_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/tests/simulation_support.h"
#include "weapon/wzweaponholder.h"
#include "world/wzairplane.h"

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
        WzInitializeOpenGL();  // the shared renderers and the bitmap-font renderer that the texts need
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

// The view ahead of the eye that the scene symbols and the vector display are drawn in.
void SetSceneView(const KxVec3 &eye, const KxAtt3 &att)
{
    WzSetSceneProjection(CenteredTestProjection(width, height, 1.0, 20000.0));
    WzSetCameraPosition(eye, att, KXTRUE);
}

void BM_DrawClassicHudSceneSymbols(benchmark::State &state)
{
    HudFrame &frame = Frame();
    const KxVec3 eye(0.0, 1000.0, 0.0);
    const KxAtt3 att(0.3, 5.0 * degree, 15.0 * degree);
    SetSceneView(eye, att);
    KxMatrix4x4 view;
    view.MultiplyInverse(eye, att);
    KxVec3 velocity, target;
    att.Mul(velocity, KxVec3(3.0, 4.0, 100.0));
    att.Mul(target, KxVec3(-60.0, -10.0, 400.0));
    for (auto _ : state) {
        frame.classic.DrawAttitude(eye, att, eye, att);
        frame.classic.DrawVelocityVectorIndicator(eye, att, velocity);
        WzHeadUpDisplay::DrawCircleContainer(view, att, eye + target, eye, KxRed(), "TGT", "1.2NM", KXTRUE, 0, 30, nullptr);
        WzHeadUpDisplay::DrawCrossDesignator(view, att, eye + target, eye, KxWhite(), KXTRUE);
        glFinish();
    }
}
BENCHMARK(BM_DrawClassicHudSceneSymbols)->Unit(benchmark::kMillisecond);

// The vector display's frame from its fixed readings, in a flight's order.
struct VectorHudFrame {
    WzHud2 hud;
    const WzCockpitIndicationSet set = FixedVectorHudReadings();
    const KxAtt3 airAtt = KxAtt3(0.0, 8.0 * degree, 20.0 * degree);
};

void BM_BuildVectorHud(benchmark::State &state)
{
    VectorHudFrame frame;
    for (auto _ : state) {
        frame.hud.CleanUpBuffers();
        DrawVectorHudItems(frame.hud, frame.set, frame.airAtt);
        benchmark::DoNotOptimize(frame.hud.GetLineVtxBuf().GetArray());
    }
    state.counters["lines"] = (double)frame.hud.GetLineVtxBuf().GetNumElement() / 2.0;
}
BENCHMARK(BM_BuildVectorHud)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawVectorHud(benchmark::State &state)
{
    Frame();
    SetSceneView(KxVec3(), KxAtt3());
    VectorHudFrame frame;
    for (auto _ : state) {
        frame.hud.BeginDrawHud(KxVec3(), frame.airAtt);
        DrawVectorHudItems(frame.hud, frame.set, frame.airAtt);
        frame.hud.EndDrawHud();
        glFinish();
    }
}
BENCHMARK(BM_BuildAndDrawVectorHud)->Unit(benchmark::kMillisecond);

// The player's airplane among 15 others and 16 ground objects of the fixture catalogue, with
// 8 missiles in flight ahead of it.
struct RadarFlight {
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(16, 16);
    WzAirplane *own = sim->FindNextAirplane(nullptr);

    RadarFlight()
    {
        for (int i = 0; i < 8; ++i) {
            if (sim->GetWeaponHolder().Fire(0.0, WZWEAPON_AIM9, KxVec3(200.0 * i, 1000.0, 1000.0), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, own, 0,
                                            KXFALSE, KXFALSE) < 0) {
                abort();
            }
        }
    }
};

void BM_BuildAndDrawRadar(benchmark::State &state)
{
    Frame();
    RadarFlight flight;
    WzCockpit2DBatch batch;
    const WzHorizontalRadar radar;
    WzSet2DDrawing();
    for (auto _ : state) {
        radar.Draw(batch, *flight.sim, width - width / 5 - 10, 10, width - 10, width / 5 + 10, 10.0, *flight.own, 0, 100.0);
        batch.Flush();
        glFinish();
    }
}
BENCHMARK(BM_BuildAndDrawRadar)->Unit(benchmark::kMillisecond);

void BM_DrawGraphicsSettingsPage(benchmark::State &state)
{
    Frame();
    SimulationFixture fixture;
    const std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(1, 0);
    WzSubMenu menu;
    menu.SetSubMenu(WZSUBMENU_GRAPHICSCONFIG);
    WzSet2DDrawing();
    for (auto _ : state) {
        int x = 20, y = 40;
        menu.Draw(*sim, sim->GetConfig(), x, y);
        glFinish();
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_DrawGraphicsSettingsPage)->Unit(benchmark::kMillisecond);

}  // namespace
