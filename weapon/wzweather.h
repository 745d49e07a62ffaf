#ifndef WZ_WEAPON_WZWEATHER_H
#define WZ_WEAPON_WZWEATHER_H

#include "app/wzflightfilelinesource.h"
#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"

class WzGL2VariableVertexStorage;

// One horizontal cloud layer: a plain value.
class WzWeatherCloudLayer {
public:
    enum { WZCLOUDLAYER_CLEAR = 0, WZCLOUDLAYER_OVERCAST = 1 };

    static const char *CloudLayerTypeString(int kind);      // "OVC" for 1, "CLR" for any other value
    static int CloudLayerTypeFromString(const char *word);  // 1 for exactly "OVC" or "ovc", else 0

    int kind = WZCLOUDLAYER_CLEAR;  // 0 clear, 1 overcast
    double base = 0.0;              // altitude of the bottom, m
    double top = 0.0;               // altitude of the top, m
};

// The weather of one flight: wind, fog switch, fog visibility and cloud layers. Wind and
// visibility creep toward their targets (WeatherTransition, once per motion sub-step); the
// set-up operations change them at once. Written and read as the flight-file block that
// begins with "WEATHERX". A copy holds its own layers. Main thread only.
class WzWeather {
public:
    WzWeather();  // no wind, fog on, visibility 20000 m, no layers

    // Transition
    void WeatherTransition(const double &dt);  // one step of dt seconds toward the targets

    // Wind (velocity of the air mass, m/s, world axes)
    const KxVec3 &GetWind(void) const;          // current wind
    KXRESULT SetWind(const KxVec3 &wind);       // current and target, at once
    KXRESULT SetTransWind(const KxVec3 &wind);  // target only

    // Fog
    const double &GetFogVisibility(void) const;       // current visibility, m
    KXRESULT SetFogVisibility(const double &v);       // current and target, clamped to 800 to 20000 m
    KXRESULT SetTransFogVisibility(const double &v);  // target only, not clamped
    void SetFog(KXBOOL on);                           // the fog switch
    KXBOOL GetFog(void) const;                        // the fog switch

    // Cloud layers
    void SetCloudLayer(long n, const WzWeatherCloudLayer layers[]);        // replaces the list by n copies
    void AddCloudLayer(const WzWeatherCloudLayer &layer);                  // appends (may be one of the list's own)
    void GetCloudLayer(int &n, const WzWeatherCloudLayer *&layers) const;  // count and first layer
    KXBOOL IsInCloudLayer(const KxVec3 &pos) const;                        // base <= pos.y <= top for some layer

    // Cloud-layer drawing (wzweather_draw.cpp): every layer, whatever its kind, as two
    // opaque squares 40 km on a side centred under the eye, its base facing down and its top
    // facing up, lit, in light grey, with one draw call. The vertices are relative to the
    // point of the ground plane under the eye, which the drawing's model-view adds.
    void MakeCloudLayerVertexArray(WzGL2VariableVertexStorage &store) const;  // 12 vertices with normals a layer, appended
    void DrawCloudLayer(const KxVec3 &eye) const;                             // culling and the model-view as before afterwards

    // Flight-file block
    KXRESULT Save(KxTextOutputStream &out) const;  // the whole block; KXERR when a write failed
    KXRESULT Load(WzFlightFileLineSource &in);     // the lines after "WEATHERX"; always KXOK

private:
    void ReadLine(int command, char *words[], int nWord);  // one keyword line of the block, split into words

    KxVec3 wind;                                 // current wind, m/s
    KXBOOL fog;                                  // fog on
    double fogVisibility;                        // current visibility, m
    KxVec3 transWind;                            // target wind, m/s
    double transFogVisibility;                   // target visibility, m
    KxArray<WzWeatherCloudLayer, 1> cloudLayer;  // in the order added
};

#endif
