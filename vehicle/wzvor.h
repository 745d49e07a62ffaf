#ifndef WZ_VEHICLE_WZVOR_H
#define WZ_VEHICLE_WZVOR_H

#include "base/kxvec3.h"

// The VOR radial computation of a NAV receiver. There is no range limit.
class WzVor {
public:
    // For the radial obs (radians, compass sense: 0 along +z, pi/2 along +x) of the station:
    // toFrom = +1 when the aircraft is on the radial's side of the station, else -1 (also
    // directly above it); deviation = the angle between the radial and the horizontal
    // bearing from the station, 0 .. pi/2, positive when the bearing lies clockwise of the
    // radial (or the reciprocal lies clockwise of the bearing), negative the other way.
    static void GetDeviation(int &toFrom, double &deviation, const KxVec3 &station, const KxVec3 &aircraft, const double &obs);
};

#endif
