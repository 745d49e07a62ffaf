// The weather block and the explosion block of a flight file, read from untrusted lines.
// The input's lines go to the weather reader first; the lines it leaves (after its end line,
// or from the flight-file keyword that cut it short) go to the explosion reader. What each
// reader kept must survive its own writer: the harness traps when a re-read differs.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweather.h"

namespace {

void CheckWeatherRoundTrip(const WzWeather &weather)
{
    KxTextMemoryOutputStream out;
    if (weather.Save(out) != KXOK) {
        std::abort();
    }
    const KxArray<KxString> written = KxFuzzLines(out);
    KxTextMemoryInputStream lines{KxConstArrayMask<KxString>(written, 1)};
    WzFlightFileLineSource source(lines, "written");
    WzWeather again;
    again.Load(source);
    int n = 0, m = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    weather.GetCloudLayer(n, layers);
    again.GetCloudLayer(m, layers);
    // A layer whose altitudes are not finite cannot be written as a length.
    int finite = 0;
    weather.GetCloudLayer(n, layers);
    for (int i = 0; i < n; ++i) {
        finite += (std::isfinite(layers[i].base) && std::isfinite(layers[i].top)) ? 1 : 0;
    }
    if (m != finite) {
        std::abort();
    }
}

void CheckExplosionRoundTrip(const WzExplosionHolder &holder, const FakeLookup &sim)
{
    KxTextMemoryOutputStream out;
    if (holder.Save(out, sim) != KXOK) {
        std::abort();
    }
    const KxArray<KxString> written = KxFuzzLines(out);
    KxTextMemoryInputStream lines{KxConstArrayMask<KxString>(written, 1)};
    WzFlightFileLineSource source(lines, "written");
    WzExplosionHolder again;
    again.Load(source, sim);
    if (again.GetToPlay()->GetNumRecord() != holder.GetToPlay()->GetNumRecord()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxTurnOffErrorOutput();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream memory{KxConstArrayMask<KxString>(lines)};
    WzFlightFileLineSource source(memory, "fuzz");
    source.SetEnclosingKeywords(testFlightFileKeywords);

    WzWeather weather;
    weather.Load(source);
    CheckWeatherRoundTrip(weather);
    for (int i = 0; i < 4; ++i) {
        weather.WeatherTransition(0.25);
    }

    FakeLookup sim;
    sim.AddAirplane(1, KxVec3());
    sim.AddAirplane(2, KxVec3());
    WzExplosionHolder explosions;
    explosions.Load(source, sim);
    if (explosions.GetToPlay() == nullptr) {
        return 0;
    }
    CheckExplosionRoundTrip(explosions, sim);
    double t;
    if (explosions.GetToPlay()->GetNumRecord() > 0) {
        explosions.GetToPlay()->GetElement(t, 0);
        explosions.PlayRecord(t, 10.0);
        explosions.Move(0.5);
    }
    return 0;
}
