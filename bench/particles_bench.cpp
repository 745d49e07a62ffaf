// The drawing of one view's particles under the software renderer: 10,000 smoke particles
// from the sprite sheet of runtime/misc, all far enough to be point sprites, all near enough
// to be camera-facing squares, and half of each, in a 320 by 240 view. The manager is sorted
// and its arrays made once; a frame is the particle store's Draw and glFinish. Needs an X
// display: scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglparticlemanager.h"
#include "render/tests/graphicscontext_support.h"
#include "render/wzopengl.h"
#include "weapon/wzparticlestore.h"

namespace {

const int windowWidth = 320, windowHeight = 240;
const long numParticle = 10000;
const double spriteLimit = 1000.0;  // m: particles farther away are point sprites, as in a flight view
const KxVec3 eye(0.0, 500.0, 0.0), forward(0.0, 0.0, 1.0);

// The window with the graphics context started from the program directory.
void OpenView(void)
{
    static bool open = false;
    if (open) {
        return;
    }
    if (chdir(KX_SOURCE_DIR "/runtime") != 0) {  // misc/particle_tile.png
        abort();
    }
    WzOpenWindow(0, 0, windowWidth, windowHeight, true, "Particle drawing benchmark");
    KxRecordingOutput quiet;
    WzInitializeOpenGL();
    WzSetSceneProjection(CenteredTestProjection(windowWidth, windowHeight, 1.0, 40000.0));
    WzSetCameraPosition(eye, KxAtt3(0.0, 0.0, 0.0), KXTRUE);
    open = true;
}

// numParticle particles of 30 m in a column ahead of the eye, a share nearer than the sprite limit.
void MakeParticles(KxGLParticleManager &manager, long numNear)
{
    KxColor grey;
    grey.SetIntRGBA(200, 200, 200, 160);
    for (long i = 0; i < numParticle; ++i) {
        const double depth = i < numNear ? 100.0 + 800.0 * (double)i / (double)numNear : 1200.0 + 3000.0 * (double)(i - numNear) / (double)numParticle;
        const double across = depth * 0.6 * ((double)(i % 101) / 50.0 - 1.0), up = depth * 0.4 * ((double)(i % 37) / 18.0 - 1.0);
        manager.Add(KxVec3(across, eye.y + up, depth), grey, 30.0f, 0.125f * (float)(i % 8), 0.125f * (float)(i / 8 % 8));
    }
    manager.Sort(eye, forward);
    manager.MakeBufferForTriangle(forward, 0.125f, spriteLimit);
    manager.MakeBufferForPointSprite(spriteLimit);
}

void BM_DrawParticles(benchmark::State &state)
{
    OpenView();
    KxGLParticleManager manager;
    MakeParticles(manager, state.range(0));
    WzParticleStore store;
    for (auto _ : state) {
        store.Draw(manager);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * numParticle);
    state.counters["sprites"] = (double)manager.spriteVtxBuf.GetNumElement();
}
BENCHMARK(BM_DrawParticles)->ArgName("near")->Arg(0)->Arg(numParticle / 2)->Arg(numParticle)->Unit(benchmark::kMillisecond);

}  // namespace
