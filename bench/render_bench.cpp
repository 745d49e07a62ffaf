// Draw calls of the shader renderers under the software renderer, the baseline for the
// frame-time goals: 1,000 small batches (one triangle each) a frame, and one batch of
// 1,000,000 triangles from client arrays and from buffer objects of the buffer manager;
// and the draw key of that batch from client arrays, made instead of drawing it (the cost
// of asking whether a kept shadow map still holds what its casters would draw).
// Needs an X display: scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include "base/kxglbuffer.h"
#include "platform/wzwindow.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawkey.h"
#include "render/kxglsl3ddrawing.h"

namespace {

const int renderWindowSize = 64;

// The window and one vari-colour renderer for the whole program.
KxGLSL3DRenderer *Renderer(void)
{
    static KxGLSL3DRenderer *renderer = nullptr;
    if (renderer == nullptr) {
        WzOpenWindow(0, 0, renderWindowSize, renderWindowSize, true, "Render benchmark");
        renderer = KxGLSLCreateVariColor3DRenderer();
    }
    return renderer;
}

// n small triangles spread over the window, with a colour per vertex.
void MakeTriangles(long n, KxGLVertexBuffer &vtx, KxGLColorBuffer &col)
{
    for (long i = 0; i < n; ++i) {
        const float x = -1.0f + 2.0f * (float)(i % 97) / 97.0f, y = -1.0f + 2.0f * (float)(i % 89) / 89.0f;
        vtx.Add(x, y, 0.0f);
        vtx.Add(x + 0.02f, y, 0.0f);
        vtx.Add(x, y + 0.02f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            col.Add(1.0f, (float)k / 2.0f, 0.0f, 1.0f);
        }
    }
}

// n triangles of MakeTriangles and the program's renderer, in use while the fixture lives.
struct TrianglesInUse {
    KxGLSL3DRenderer *renderer = Renderer();
    KxGLVertexBuffer vtx;
    KxGLColorBuffer col;

    explicit TrianglesInUse(long n)
    {
        MakeTriangles(n, vtx, col);
        KxGLSLUse3DRenderer(renderer);
    }
    ~TrianglesInUse() { KxGLSLEndUse3DRenderer(renderer); }
    TrianglesInUse(const TrianglesInUse &) = delete;
    TrianglesInUse &operator=(const TrianglesInUse &) = delete;

    void DrawFromArrays(void) const { KxGLSLDrawPrimitiveVtxColfv(renderer, GL_TRIANGLES, (GLsizei)vtx.GetNumElement(), vtx.GetArray(), col.GetArray()); }
};

void BM_SmallBatches(benchmark::State &state)
{
    const long nBatch = 1000;
    const TrianglesInUse triangles(nBatch);
    for (auto _ : state) {
        for (long i = 0; i < nBatch; ++i) {
            KxGLSLDrawPrimitiveVtxColfv(triangles.renderer, GL_TRIANGLES, 3, triangles.vtx.GetArray() + 9 * i, triangles.col.GetArray() + 12 * i);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * nBatch);  // draw calls
}
BENCHMARK(BM_SmallBatches)->Unit(benchmark::kMillisecond);

void BM_MillionTrianglesFromArrays(benchmark::State &state)
{
    const long nTriangle = 1000000;
    const TrianglesInUse triangles(nTriangle);
    for (auto _ : state) {
        triangles.DrawFromArrays();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * nTriangle);  // triangles
}
BENCHMARK(BM_MillionTrianglesFromArrays)->Unit(benchmark::kMillisecond);

void BM_DrawKeyOfMillionTrianglesFromArrays(benchmark::State &state)
{
    const long nTriangle = 1000000;
    const TrianglesInUse triangles(nTriangle);
    for (auto _ : state) {
        KxGLBeginDrawKey();
        triangles.DrawFromArrays();
        benchmark::DoNotOptimize(KxGLEndDrawKey());
    }
    state.SetItemsProcessed(state.iterations() * nTriangle);  // triangles
}
BENCHMARK(BM_DrawKeyOfMillionTrianglesFromArrays)->Unit(benchmark::kMillisecond);

void BM_MillionTrianglesFromBuffer(benchmark::State &state)
{
    const long nTriangle = 1000000;
    const TrianglesInUse triangles(nTriangle);
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    const KxGLBufferManager::Handle handle = manager.Create();
    manager.MakeVtxCol(handle, KxGL::PRIMITIVE_TRIANGLES, triangles.vtx, triangles.col, 536870911);
    for (auto _ : state) {
        manager.GetActualBuffer(handle)->DrawPrimitiveVtxCol(triangles.renderer, GL_TRIANGLES);
        glFinish();
    }
    manager.Delete(handle);
    state.SetItemsProcessed(state.iterations() * nTriangle);  // triangles
}
BENCHMARK(BM_MillionTrianglesFromBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
