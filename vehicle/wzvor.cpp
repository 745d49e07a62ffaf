/*
 * Flattens the radial and the station-to-aircraft line into the x-z plane as unit vectors; their
 * dot product gives side and angle, their cross product the sign.
 */
#include "vehicle/wzvor.h"

#include <cmath>

#include "base/kxtolerance.h"

void WzVor::GetDeviation(int &toFrom, double &deviation, const KxVec3 &station, const KxVec3 &aircraft, const double &obs)
{
    const double tinySquare = KxTolerance * KxTolerance;
    KxVec3 r(sin(obs), 0.0, cos(obs));
    if (r.GetSquareLength() > tinySquare) {
        r /= r.GetLength();
    }
    KxVec3 v(aircraft.x - station.x, 0.0, aircraft.z - station.z);
    // Directly above, v stays zero: c is 0, toFrom -1 and deviation pi/2.
    if (v.GetSquareLength() > tinySquare) {
        v /= v.GetLength();
    }
    const double c = v * r;
    toFrom = c > 0.0 ? 1 : -1;
    // Rounding can leave |c| a hair above 1, where acos has no value.
    deviation = acos(std::fmin(1.0, fabs(c)));
    if (v.x * r.z - v.z * r.x < 0.0) {
        deviation = -deviation;
    }
}
