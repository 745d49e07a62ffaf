// The scenery drawing of the sample field AOMORI under the software renderer, from a fixed
// eye over the field's south edge looking north: one frame of the three-dimensional content
// (DrawVisual) and one of the maps (DrawMapVisual) with every cache made, and the first
// frame of both, which builds every grid and drawing cache, and the building of those
// caches alone (arrays and upload, without drawing). Needs an X display:
// scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "scenery/kxloadfld.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/drawing_support.h"

namespace {

const int windowSize = 256;
const double farZ = 80000.0;  // the whole field in view

struct Aomori {
    KxScenery field;
    KxMatrix4x4 view;

    Aomori()
    {
        WzOpenWindow(0, 0, windowSize, windowSize, true, "Scenery drawing benchmark");
        KxRecordingOutput quiet;
        SetUpPerspectiveSharedRenderers(farZ);
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {  // the program directory: misc/groundtile.png
            abort();
        }
        WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
        common->LoadGroundTileTexture();
        KxScenery::commonTexManPtr = &common->GetTextureManager();
        KxScenery::commonGroundTexHd = common->GetGroundTileTextureHd();
        if (KxLoadFld(field, L"scenery/aomori.fld", L".") != KXOK) {
            abort();
        }
        const KxVec3 centre = (field.bbx[0] + field.bbx[1]) / 2.0;
        const KxVec3 eye(centre.x, field.bbx[1].y + 800.0, field.bbx[0].z - 2000.0);
        view = LookAt(eye, KxVec3(centre.x, 0.0, centre.z));
        SetUpMatrix::SetDirect(KxMatrix4x4());
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    void Visual(void) { field.DrawVisual(view, KxMatrix4x4(), TestPerspective(farZ), -1.0, KXFALSE); }
    void Maps(void) { field.DrawMapVisual(view, KxMatrix4x4(), TestPerspective(farZ), 0.0, 0.0, KXTRUE, 1.0); }
};

Aomori &AomoriField(void)
{
    static Aomori aomori;
    return aomori;
}

void DeleteCaches(const KxScenery &scn)
{
    for (const KxScenery::EvgItem *g = scn.evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
        g->value.evg.DeleteCache();
    }
    for (const KxListContainer<KxScenery2DDrawing> *list : {&scn.mapList, &scn.sbdList}) {
        for (const KxScenery::DrwItem *d = list->GetFirst(); d != nullptr; d = d->GetNext()) {
            d->value.drw.DeleteCache();
        }
    }
    for (const KxScenery::ScnItem *c = scn.scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        DeleteCaches(c->value);
    }
}

// What the first frame made: grids and pictures with a cache, in the whole tree.
int CountCaches(const KxScenery &scn)
{
    int n = 0;
    for (const KxScenery::EvgItem *g = scn.evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
        n += g->value.evg.IsCached() == KXTRUE ? 1 : 0;
    }
    for (const KxListContainer<KxScenery2DDrawing> *list : {&scn.mapList, &scn.sbdList}) {
        for (const KxScenery::DrwItem *d = list->GetFirst(); d != nullptr; d = d->GetNext()) {
            n += d->value.drw.IsCached() == KXTRUE ? 1 : 0;
        }
    }
    for (const KxScenery::ScnItem *c = scn.scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        n += CountCaches(c->value);
    }
    return n;
}

void BM_AomoriDrawVisual(benchmark::State &state)
{
    Aomori &a = AomoriField();
    KxRecordingOutput quiet;
    a.Visual();  // caches made
    for (auto _ : state) {
        ClearDrawing(0, 0, 0, 1);
        a.Visual();
        glFinish();
    }
}
BENCHMARK(BM_AomoriDrawVisual)->Unit(benchmark::kMillisecond);

void BM_AomoriDrawMapVisual(benchmark::State &state)
{
    Aomori &a = AomoriField();
    KxRecordingOutput quiet;
    a.Maps();  // caches made
    for (auto _ : state) {
        ClearDrawing(0, 0, 0, 1);
        a.Maps();
        glFinish();
    }
}
BENCHMARK(BM_AomoriDrawMapVisual)->Unit(benchmark::kMillisecond);

// Both passes with every grid and drawing cache built first: less the two above, the
// build time of the first draw's caches.
void BM_AomoriFirstFrame(benchmark::State &state)
{
    Aomori &a = AomoriField();
    KxRecordingOutput quiet;
    for (auto _ : state) {
        state.PauseTiming();
        DeleteCaches(a.field);
        glFinish();
        quiet.Take();
        state.ResumeTiming();
        ClearDrawing(0, 0, 0, 1);
        a.Visual();
        a.Maps();
        glFinish();
    }
    state.counters["caches"] = CountCaches(a.field);
}
BENCHMARK(BM_AomoriFirstFrame)->Unit(benchmark::kMillisecond);

// Every cache of the tree made anew, as the first frame makes them.
void MakeCaches(const KxScenery &scn)
{
    for (const KxScenery::EvgItem *g = scn.evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
        g->value.evg.MakeCache(scn.colorScale[0], KXFALSE);
    }
    for (const KxListContainer<KxScenery2DDrawing> *list : {&scn.mapList, &scn.sbdList}) {
        const KXBOOL horizontal = list == &scn.mapList ? KXTRUE : KXFALSE;
        for (const KxScenery::DrwItem *d = list->GetFirst(); d != nullptr; d = d->GetNext()) {
            d->value.drw.MakeCache(scn.colorScale[0], scn.colorScale[1], scn.colorScale[2], horizontal);
        }
    }
    for (const KxScenery::ScnItem *c = scn.scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        MakeCaches(c->value);
    }
}

void BM_AomoriCacheBuild(benchmark::State &state)
{
    Aomori &a = AomoriField();
    KxRecordingOutput quiet;
    for (auto _ : state) {
        MakeCaches(a.field);
        glFinish();
        state.PauseTiming();
        quiet.Take();
        state.ResumeTiming();
    }
    state.counters["caches"] = CountCaches(a.field);
}
BENCHMARK(BM_AomoriCacheBuild)->Unit(benchmark::kMillisecond);

}  // namespace
