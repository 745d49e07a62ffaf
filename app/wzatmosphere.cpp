#include "app/wzatmosphere.h"

namespace {

const double bandHeight = 4000.0;  // m per table entry

const double airDensity[6] = {1.224991, 0.819122, 0.529999, 0.299988, 0.153, 0.084991};
const double machOne[6] = {340.294, 324.579, 308.063, 295.069, 295.069, 295.069};
const double jetEngineEfficiency[6] = {1.0, 1.0, 0.8, 0.6, 0.3, 0.0};
const double zeroAirDensity = 1.224991;

// The clamps of one function: below -4000 m, from 20000 m, and from 36000 m.
struct Clamps {
    double below, high, veryHigh;
};

// band = altitude / 4000 truncated toward zero; the clamps in the order band > 8, band < 0,
// band > 4; else the band's linear segment. 4000 × band is formed in single precision, as
// the tables have always been read (exact for these bands).
double LookUp(const double table[6], const Clamps &clamps, double altitude)
{
    const double bandAltitude = altitude / bandHeight;
    if (bandAltitude >= 9.0) {
        return clamps.veryHigh;
    }
    if (!(bandAltitude > -1.0)) {  // also a value that is not a number
        return clamps.below;
    }
    const int band = (int)bandAltitude;
    if (band > 4) {
        return clamps.high;
    }
    const double base = (double)(float)(bandHeight * band);
    return table[band] + (table[band + 1] - table[band]) * (altitude - base) / bandHeight;
}

}  // namespace

double WzGetAirDensity(const double &altitude)
{
    static const Clamps clamps = {1.224991, (double)(float)0.084991, 0.0};
    return LookUp(airDensity, clamps, altitude);
}

const double &WzGetZeroAirDensity(void)
{
    return zeroAirDensity;
}

double WzGetMachOne(const double &altitude)
{
    static const Clamps clamps = {340.294, 295.069, 295.069};
    return LookUp(machOne, clamps, altitude);
}

double WzGetJetEngineEfficiency(const double &altitude)
{
    static const Clamps clamps = {1.0, 0.0, 0.0};
    return LookUp(jetEngineEfficiency, clamps, altitude);
}
