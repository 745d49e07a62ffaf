// Flat and solid clouds: making the 12 solid clouds that a flight's preparation makes (mesh,
// lattice and 400 particles each), the inside test of a point against them as the eye asks
// it every frame, and one frame of 16 flat patches and 12 solid clouds under the software
// renderer in a 320 by 240 view, the solid clouds drawn as meshes and as particles (the
// particle hand-off, sort, arrays and drawing). A frame ends with glFinish. The drawing
// needs an X display: scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "app/wzrandom.h"
#include "base/kxmatrix4x4.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglparticlemanager.h"
#include "render/tests/graphicscontext_support.h"
#include "render/wzopengl.h"
#include "weapon/wzclouds.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweather.h"

namespace {

const int viewWidth = 320, viewHeight = 240;
const KxVec3 cloudEye(0.0, 3000.0, -20000.0), cloudForward(0.0, 0.0, 1.0);  // looking north at the clouds round the origin
const double cloudAltitude = 3000.0;

void MakeSolidClouds(WzSolidClouds &clouds)
{
    clouds.Make(12, KxVec3(0.0, 0.0, 0.0), 30000.0, 6000.0, cloudAltitude - 400.0, cloudAltitude + 400.0);
}

void BM_MakeTwelveSolidClouds(benchmark::State &state)
{
    KxRecordingOutput quiet;  // particle counts and lattice progress
    WzSeedRandom(12);
    for (auto _ : state) {
        WzSolidClouds clouds;
        MakeSolidClouds(clouds);
        benchmark::DoNotOptimize(clouds.GetNumCloud());
        quiet.Take();
    }
    state.SetLabel("12 clouds a make");
}
BENCHMARK(BM_MakeTwelveSolidClouds)->Unit(benchmark::kMillisecond);

// Points on a line through the cloud layer: a few inside clouds, most inside a box only or
// far from every cloud.
void BM_IsInCloud(benchmark::State &state)
{
    KxRecordingOutput quiet;
    WzSeedRandom(12);
    WzSolidClouds clouds;
    MakeSolidClouds(clouds);
    KxVec3 point[256];
    for (int i = 0; i < 256; ++i) {
        point[i] = KxVec3(-16000.0 + 125.0 * i, cloudAltitude - 300.0 + (double)(i % 7) * 100.0, -16000.0 + 120.0 * i);
    }
    long inside = 0, i = 0;
    for (auto _ : state) {
        inside += clouds.IsInCloud(point[i++ & 255]) == KXTRUE ? 1 : 0;
    }
    benchmark::DoNotOptimize(inside);
    state.SetLabel("12 clouds, one point a query");
}
BENCHMARK(BM_IsInCloud);

struct CloudView {
    WzClouds flat;
    WzSolidClouds solid;
    WzWeather weather;
    KxMatrix4x4 viewMat;
    WzParticleStore store;

    CloudView()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {  // misc/ with the particle sprite sheet
            abort();
        }
        WzOpenWindow(0, 0, viewWidth, viewHeight, true, "Cloud drawing benchmark");
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetSceneProjection(CenteredTestProjection(viewWidth, viewHeight, 1.0, 40000.0));
        WzSetCameraPosition(cloudEye, KxAtt3(0.0, 0.0, 0.0), KXTRUE);
        viewMat.MultiplyInverse(cloudEye, KxAtt3(0.0, 0.0, 0.0));
        WzSeedRandom(12);
        flat.Scatter(16, KxVec3(0.0, 0.0, 0.0), 20000.0, 1000.0, cloudAltitude);
        MakeSolidClouds(solid);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Meshes();  // the first frame makes the buffers and the drawing caches
    }
    void Meshes(void)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flat.Draw();
        solid.Draw(WZDAY, weather, viewMat, 1.0, 40000.0, 1.0);
        glFinish();
    }
    void Particles(void)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flat.Draw();
        KxGLParticleManager manager;
        solid.AddToParticleManager(manager, WZDAY, weather, cloudForward, viewMat, 1.0, 40000.0, 1.0);
        manager.Sort(cloudEye, cloudForward);
        manager.MakeBufferForTriangle(cloudForward, 0.125f, 1000.0);
        manager.MakeBufferForPointSprite(1000.0);
        store.Draw(manager);
        glFinish();
    }
};

CloudView &View(void)
{
    static CloudView view;
    return view;
}

void BM_FrameOfCloudsAsMeshes(benchmark::State &state)
{
    CloudView &view = View();
    KxRecordingOutput quiet;
    for (auto _ : state) {
        view.Meshes();
    }
    state.SetLabel("16 flat patches, 12 solid clouds as meshes");
}
BENCHMARK(BM_FrameOfCloudsAsMeshes)->Unit(benchmark::kMillisecond);

void BM_FrameOfCloudsAsParticles(benchmark::State &state)
{
    CloudView &view = View();
    for (auto _ : state) {
        view.Particles();
    }
    state.SetLabel("16 flat patches, 12 solid clouds as particles");
}
BENCHMARK(BM_FrameOfCloudsAsParticles)->Unit(benchmark::kMillisecond);

}  // namespace
