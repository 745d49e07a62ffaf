// Text: the built-in fonts written into bitmaps on the processor, and a frame's worth of
// screen text (25 lines of 40 characters, as a head-up display shows) drawn through the
// bitmap-font renderer under the software renderer, which needs an X display:
// scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/wzwindow.h"
#include "render/kxfixedfontrenderer.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglsldrawfontbitmap.h"

namespace {

const char *const line64 = "ALT 12500 FT  SPD 320 KT  HDG 275  VS +1500  G 1.2  THR 85%  OK";

void BM_WriteLineToRgbaBitmap(benchmark::State &state)
{
    int wid = 0, hei = 0;
    const KxFontPatternTable font = KxGlSelectFontBitmapPointerByHeight(wid, hei, 16);
    const int bmpWid = 64 * wid;
    std::vector<unsigned char> rgba((size_t)bmpWid * hei * 4, 0);
    for (auto _ : state) {
        KxGlWriteStringToRGBA8Bitmap(line64, 255, 255, 255, 255, rgba.data(), bmpWid, hei, 0, 0, font, wid, hei);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);  // characters
}
BENCHMARK(BM_WriteLineToRgbaBitmap);

void BM_FixedFontRenderString(benchmark::State &state)
{
    KxFixedFontRenderer renderer;
    std::wstring text;
    for (int i = 0; i < 10; ++i) {
        text += L"Press ESC Twice to Terminate the Sim\n";
    }
    KxBitmap bmp;
    const KxColor white(1.0, 1.0, 1.0), black(0.0, 0.0, 0.0);
    for (auto _ : state) {
        renderer.RenderString(bmp, text.c_str(), white, black);
        benchmark::DoNotOptimize(bmp.GetRGBABitmapPointer());
    }
    state.SetItemsProcessed(state.iterations() * (long)text.size());  // characters
}
BENCHMARK(BM_FixedFontRenderString);

void BM_BitmapFontScreenText(benchmark::State &state)
{
    static KxGLSLBitmapFontRenderer *renderer = nullptr;
    if (renderer == nullptr) {
        WzOpenWindow(0, 0, 640, 480, true, "Text benchmark");
        renderer = KxGLSLCreateBitmapFontRenderer();
    }
    const std::string line(line64, 40);
    KxGLSLUseBitmapFontRenderer(renderer);
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) {
            KxGLSLRenderBitmapFontString2D(renderer, 8, 16 + 18 * i, line.c_str());
        }
        glFinish();
    }
    KxGLSLEndUseBitmapFontRenderer(renderer);
    state.SetItemsProcessed(state.iterations() * 25 * 40);  // characters
}
BENCHMARK(BM_BitmapFontScreenText)->Unit(benchmark::kMillisecond);

}  // namespace
