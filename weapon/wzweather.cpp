/*
 * Holds the weather of a flight, moves it toward its targets and reads and writes it as text. Wind
 * and visibility are each a pair of current and target value: the plain setters and the file lines
 * write both, the Trans setters write the target alone, and WeatherTransition closes the gap over
 * time. Load splits each line into words, looks up the keyword and leaves the values to ReadLine.
 */
#include "weapon/wzweather.h"

#include <cmath>
#include <cstring>

#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"

namespace {

const double windRate = 4.0;            // m/s of wind change per second
const double visibilityRate = 10000.0;  // m of visibility change per second
const double leastVisibility = 800.0;   // m, the clamp of SetFogVisibility
const double mostVisibility = 20000.0;  // m

// The position of a word here is the command number ReadLine switches on, so this table and the
// enum below must keep the same order; nullptr ends the table.
const char *const weatherKeyword[] = {"ENDWEATHER", "CONSTWIND", "VISIBILIT", "CLOUDLAYER", nullptr};
enum { ENDWEATHER, CONSTWIND, VISIBILIT, CLOUDLAYER };
enum { maxWord = 16 };

}  // namespace

const char *WzWeatherCloudLayer::CloudLayerTypeString(int kind)
{
    return kind == WZCLOUDLAYER_OVERCAST ? "OVC" : "CLR";
}

int WzWeatherCloudLayer::CloudLayerTypeFromString(const char *word)
{
    if (word != nullptr && (strcmp(word, "OVC") == 0 || strcmp(word, "ovc") == 0)) {
        return WZCLOUDLAYER_OVERCAST;
    }
    return WZCLOUDLAYER_CLEAR;
}

WzWeather::WzWeather() : fog(KXTRUE), fogVisibility(mostVisibility), transFogVisibility(mostVisibility) {}

void WzWeather::WeatherTransition(const double &dt)
{
    const KxVec3 d = transWind - wind;
    // Leaves out differences too small to matter and keeps the division by length below away from
    // zero.
    if (d.GetSquareLength() >= KxTolerance * KxTolerance) {
        const double step = windRate * dt, length = d.GetLength();
        // Jumps to the target when the step would pass it, so the wind cannot swing back and forth
        // around it. From calm to 10 m/s with dt 0.5, each call adds 2 m/s and the fifth arrives.
        if (step > length) {
            wind = transWind;
        } else {
            wind += d * (step / length);
        }
    }
    const double gap = transFogVisibility - fogVisibility;
    if (fabs(gap) > KxTolerance) {
        const double step = visibilityRate * dt;
        if (step > fabs(gap)) {
            fogVisibility = transFogVisibility;
        } else {
            // The gap carries the direction: from 20000 m to 800 m with dt 0.1, each call takes
            // off 1000 m, and the change lasts about 1.9 s.
            fogVisibility += (gap > 0.0 ? step : -step);
        }
    }
}

const KxVec3 &WzWeather::GetWind(void) const
{
    return wind;
}

KXRESULT WzWeather::SetWind(const KxVec3 &wind)
{
    this->wind = wind;
    transWind = wind;
    return KXOK;
}

KXRESULT WzWeather::SetTransWind(const KxVec3 &wind)
{
    transWind = wind;
    return KXOK;
}

const double &WzWeather::GetFogVisibility(void) const
{
    return fogVisibility;
}

KXRESULT WzWeather::SetFogVisibility(const double &v)
{
    // Worked out before either member is written, since v may be a reference to fogVisibility
    // itself, as GetFogVisibility returns one.
    const double clamped = (v < leastVisibility ? leastVisibility : (v > mostVisibility ? mostVisibility : v));
    fogVisibility = clamped;
    transFogVisibility = clamped;
    return KXOK;
}

KXRESULT WzWeather::SetTransFogVisibility(const double &v)
{
    // WeatherTransition does not clamp either, so a target outside 800 to 20000 m takes the
    // current visibility out of that range.
    transFogVisibility = v;
    return KXOK;
}

void WzWeather::SetFog(KXBOOL on)
{
    fog = on;
}

KXBOOL WzWeather::GetFog(void) const
{
    return fog;
}

void WzWeather::SetCloudLayer(long n, const WzWeatherCloudLayer layers[])
{
    // Zero or a negative n empties the list, and layers is then not used.
    cloudLayer.Set(n > 0 ? n : 0, n > 0 ? layers : nullptr);
}

void WzWeather::AddCloudLayer(const WzWeatherCloudLayer &layer)
{
    cloudLayer.AppendItem(layer);
}

void WzWeather::GetCloudLayer(int &n, const WzWeatherCloudLayer *&layers) const
{
    n = (int)cloudLayer.GetN();
    layers = cloudLayer.GetArray();
}

KXBOOL WzWeather::IsInCloudLayer(const KxVec3 &pos) const
{
    for (long i = 0; i < cloudLayer.GetN(); ++i) {
        // The kind is not looked at, so a clear layer counts as well. Both bounds belong to the
        // layer.
        if (cloudLayer[i].base <= pos.y && pos.y <= cloudLayer[i].top) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXRESULT WzWeather::Save(KxTextOutputStream &out) const
{
    // A failed write is remembered while the later lines are still tried. Only current values are
    // written, so a change under way is saved as the weather of that moment, and Load makes it the
    // target too. The fog switch is not part of the block.
    KXRESULT result = out.Puts("WEATHERX\n");
    if (out.Printf("CONSTWIND %lfm/s %lfm/s %lfm/s\n", wind.x, wind.y, wind.z) != KXOK) {
        result = KXERR;
    }
    if (out.Printf("VISIBILIT %lfm\n", fogVisibility) != KXOK) {
        result = KXERR;
    }
    for (long i = 0; i < cloudLayer.GetN(); ++i) {
        const WzWeatherCloudLayer &layer = cloudLayer[i];
        if (out.Printf("CLOUDLAYER %s %lfm %lfm\n", WzWeatherCloudLayer::CloudLayerTypeString(layer.kind), layer.base, layer.top) != KXOK) {
            result = KXERR;
        }
    }
    if (out.Puts("ENDWEATHER\n") != KXOK) {
        result = KXERR;
    }
    return result;
}

// Reads the block's lines up to "ENDWEATHER", the end of the input, or a line of the
// enclosing flight file (given back to it, with a message). Lines whose first word is none of
// the block's, and lines whose values do not parse, are skipped; loading adds to the layers
// already held.
KXRESULT WzWeather::Load(WzFlightFileLineSource &in)
{
    KxString line;
    while (in.Gets(line) != nullptr) {
        // Tested before the line is split, so that a block without its end line does not swallow
        // what follows it in the flight file.
        if (in.EndsUnfinishedBlock(line, "ENDWEATHER") == KXTRUE) {
            return KXOK;
        }
        if (line.Strlen() == 0) {
            continue;
        }
        int nWord = 0;
        char *words[maxWord];
        KxArguments(&nWord, words, maxWord, line.GetArray());
        if (nWord == 0) {
            continue;
        }
        int command = 0;
        if (KxCommandNumber(&command, words[0], weatherKeyword) != KXOK) {
            continue;
        }
        if (command == ENDWEATHER) {
            return KXOK;
        }
        ReadLine(command, words, nWord);
    }
    return KXOK;
}

void WzWeather::ReadLine(int command, char *words[], int nWord)
{
    switch (command) {
    case CONSTWIND: {
        KxVec3 v;
        // All three speeds are parsed into a local first: a line with a bad third value leaves the
        // wind untouched. nWord counts the keyword, hence 4.
        if (nWord >= 4 && WzGetSpeed(v.x, words[1]) == KXOK && WzGetSpeed(v.y, words[2]) == KXOK && WzGetSpeed(v.z, words[3]) == KXOK) {
            wind = v;
            transWind = v;
        }
        break;
    }
    case VISIBILIT: {
        double v = 0.0;
        if (nWord >= 2 && WzGetLength(v, words[1]) == KXOK) {
            fogVisibility = v;
            transFogVisibility = v;
        }
        break;
    }
    case CLOUDLAYER: {
        WzWeatherCloudLayer layer;
        if (nWord >= 4 && WzGetLength(layer.base, words[2]) == KXOK && WzGetLength(layer.top, words[3]) == KXOK) {
            // A kind word other than OVC or ovc does not reject the line; the layer is added as
            // clear.
            layer.kind = WzWeatherCloudLayer::CloudLayerTypeFromString(words[1]);
            cloudLayer.AppendItem(layer);
        }
        break;
    }
    default:
        break;
    }
}
