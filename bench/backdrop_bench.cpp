// The backdrop of a view under the software renderer in a window of 960 by 720 pixels, the
// eye 300 m up looking level with the tiled ground grid and the sky's gradation (a glFinish
// ends each iteration): drawn as the frame draws it, the grid first and the sky around it,
// and, to compare, the sky over the whole pane overdrawn by the grid. The CPU time is the
// process's, the renderer's threads with it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/tests/graphicscontext_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "simdraw/wzgroundsky.h"

namespace {

const int backdropWidth = 960, backdropHeight = 720;
const double backdropFar = 40000.0;
const KxVec3 backdropEye(100.0, 300.0, 200.0);
const KxAtt3 backdropLook(0.4, 0.0, 0.0);

KxColor BackdropColor(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGB(r, g, b);
    return c;
}

const WzGroundSky::Colors backdropColors = {BackdropColor(60, 120, 40), BackdropColor(60, 110, 230), BackdropColor(180, 180, 180)};

struct BackdropView {
    WzGroundSky groundSky;

    BackdropView()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOpenWindow(0, 0, backdropWidth, backdropHeight, true, "Backdrop benchmark");
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzCommonTexture::GetCommonTexture()->LoadGroundTileTexture();
        if (WzCommonTexture::GetCommonTexture()->GetGroundTileTexture() == nullptr) {
            abort();
        }
        DrawGridThenSky();  // the first drawing makes the shaders
        DrawSkyOverdrawnByTheGrid();
    }
    void DrawGridThenSky(void)
    {
        Prepare();
        groundSky.DrawBackdrop(WzGroundSky::SKY_GRADATION, backdropEye, backdropLook, backdropColors, backdropFar, 150, KXTRUE);
        glFinish();
    }
    void DrawSkyOverdrawnByTheGrid(void)
    {
        Prepare();
        groundSky.DrawGradation(backdropEye, backdropLook, backdropColors.gnd, backdropColors.sky, backdropColors.horizon, backdropFar, KXTRUE);
        groundSky.DrawGroundMesh(backdropEye, backdropLook, backdropColors.gnd, 150, KXTRUE);
        glFinish();
    }
    // The view as a flight sets it before its backdrop
    void Prepare(void) const
    {
        WzSetSceneProjection(CenteredTestProjection(backdropWidth, backdropHeight, 1.0, backdropFar));
        WzClearScreenAndZBuffer(BackdropColor(0, 0, 0));
        WzSetCameraPosition(backdropEye, backdropLook, KXTRUE);
        WzSetDirectionalLight(backdropEye, WzFlightConfig().GetLightDirection(), WZDAY);
    }
};

BackdropView &TheBackdropView(void)
{
    static BackdropView view;
    return view;
}

void BM_BackdropGridThenSky(benchmark::State &state)
{
    BackdropView &view = TheBackdropView();
    for (auto _ : state) {
        view.DrawGridThenSky();
    }
}
BENCHMARK(BM_BackdropGridThenSky)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_BackdropSkyOverdrawnByTheGrid(benchmark::State &state)
{
    BackdropView &view = TheBackdropView();
    for (auto _ : state) {
        view.DrawSkyOverdrawnByTheGrid();
    }
}
BENCHMARK(BM_BackdropSkyOverdrawnByTheGrid)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
