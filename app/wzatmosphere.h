#ifndef WZ_APP_WZATMOSPHERE_H
#define WZ_APP_WZATMOSPHERE_H

// The standard atmosphere of the simulator: tables every 4000 m from 0 m to 20000 m,
// interpolated linearly within a band (band 0 extrapolated below 0 m), held constant below
// -4000 m and from 20000 m on, with no air from 36000 m. Altitudes in metres. Stateless;
// safe from any thread.

double WzGetAirDensity(const double &altitude);           // kg/m³
const double &WzGetZeroAirDensity(void);                  // sea-level density, 1.224991 kg/m³
double WzGetMachOne(const double &altitude);              // speed of sound, m/s
double WzGetJetEngineEfficiency(const double &altitude);  // fraction 0 to 1 of rated jet thrust

#endif
