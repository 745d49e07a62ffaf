#ifndef WZ_VEHICLE_TESTS_TESTUNITS_H
#define WZ_VEHICLE_TESTS_TESTUNITS_H

#include <math.h>

// Unit factors of the vehicle tests: a degree in radians, standard gravity in m/s², a knot
// in m/s.
constexpr double deg = M_PI / 180.0;
constexpr double g = 9.807;
constexpr double kt = 1852.0 / 3600.0;

#endif
