// Stroke-font throughput: a panel's worth of labels (compass letters, scale numbers, a DME
// readout and station names) built into buffers that keep their storage between frames, as
// the displays rebuild their labels every frame. The "glyphs" counter is the rate of
// characters with a glyph laid out per second (divided by 1000: per millisecond).
#include <benchmark/benchmark.h>

#include "cockpit/wzwirefont_makebuf.h"

namespace {

const char *const labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33", "10.0", "HARBOR VOR", "INOP", "M 0.8", "120", "240", "12345"};

long GlyphsPerFrame()
{
    long glyphs = 0;
    for (const char *label : labels) {
        for (const char *c = label; *c != 0; ++c) {
            glyphs += *c != ' ';
        }
    }
    return glyphs;
}

struct Buffers {
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;

    // Empties the buffers and keeps their storage; false when an array refuses.
    bool Rewind()
    {
        return lineVtx.Alloc(0, KXTRUE) == KXOK && lineCol.Alloc(0, KXTRUE) == KXOK && triVtx.Alloc(0, KXTRUE) == KXOK && triCol.Alloc(0, KXTRUE) == KXOK;
    }
};

// Builds one frame's labels per iteration with build(buffers) into buffers that keep their storage.
template <class Build>
void BuildFrames(benchmark::State &state, Build build)
{
    Buffers b;
    for (auto _ : state) {
        if (!b.Rewind()) {
            state.SkipWithError("buffers refused to empty");
            break;
        }
        build(b);
        benchmark::DoNotOptimize(b.lineVtx.GetArray());
    }
    state.counters["glyphs"] = benchmark::Counter((double)GlyphsPerFrame(), benchmark::Counter::kIsIterationInvariantRate);
}

// Labels turned about a dial and scaled as the gauges place them.
void BM_WireFontMatrixForm(benchmark::State &state)
{
    BuildFrames(state, [](Buffers &b) {
        KxMatrix4x4 m;
        for (const char *label : labels) {
            m.RotateXY(0.5);
            KxMatrix4x4 at = m;
            at.Translate(0.74, 0.0, 0.0).Scale(0.1, 0.12, 1.0);
            WzAddWireFontVertexBuffer(b.lineVtx, b.lineCol, b.triVtx, b.triCol, at, label, KxWhite());
        }
    });
}
BENCHMARK(BM_WireFontMatrixForm);

// Labels one under the other in a plane, as the head-up display writes them.
void BM_WireFontPlainForm(benchmark::State &state)
{
    BuildFrames(state, [](Buffers &b) {
        float y = 0.0f;
        for (const char *label : labels) {
            WzAddWireFontVertexBuffer(b.lineVtx, b.lineCol, b.triVtx, b.triCol, 0.0f, y, 0.5f, label, KxWhite(), 0.02f, 0.03f);
            y += 0.03f;
        }
    });
}
BENCHMARK(BM_WireFontPlainForm);

}  // namespace
