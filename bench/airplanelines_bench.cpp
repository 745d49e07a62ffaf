// WzAirplaneProperty::EncodeProperty, the set-up lines a server sends every peer an airplane
// is added to: a jet fighter and a bomber with turrets, for a peer that takes the short form
// and for one that takes whole keywords.
#include <benchmark/benchmark.h>

#include <string>

#include "vehicle/wzairplaneproperty.h"

namespace {

void BM_AirplaneEncodeProperty(benchmark::State &state, const char *file, unsigned int peerVersion)
{
    KxWString path;
    WzAirplaneProperty prop;
    if (path.SetUTF8String((std::string(KX_SOURCE_DIR "/vehicle/tests/data/") + file).c_str()) != KXOK || prop.LoadProperty(path.Txt()) != KXOK) {
        state.SkipWithError("the definition file does not load");
        return;
    }
    KxArray<KxString> mainLine, turretLine;
    for (auto _ : state) {
        if (prop.EncodeProperty(mainLine, turretLine, peerVersion) != KXOK) {
            state.SkipWithError("EncodeProperty failed");
            break;
        }
        benchmark::DoNotOptimize(mainLine.GetN() + turretLine.GetN());
    }
    state.SetItemsProcessed(state.iterations() * (mainLine.GetN() + turretLine.GetN()));
}
BENCHMARK_CAPTURE(BM_AirplaneEncodeProperty, jetShort, "jetfighter.dat", 20180930u);
BENCHMARK_CAPTURE(BM_AirplaneEncodeProperty, jetWhole, "jetfighter.dat", 20060804u);
BENCHMARK_CAPTURE(BM_AirplaneEncodeProperty, bomberShort, "bomber.dat", 20180930u);

}  // namespace
