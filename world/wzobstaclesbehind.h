#ifndef WZOBSTACLESBEHIND_H
#define WZOBSTACLESBEHIND_H

// The objects a vehicle on the ground leaves behind it: the collision look-aheads of the
// ground drivers and of the taxiing autopilot leave them out, so that a vehicle is never held
// by an object it is moving away from (one that already stands within the look-ahead's
// clearance of it would otherwise hold it for good).

#include "base/kxarray.h"
#include "base/kxvec3.h"

class WzExistence;
class WzSimulationLookup;

// Appends to behind the airplanes (and, when withGround is KXTRUE, the ground objects) other
// than self among the collision candidates within radius (m) of probe whose positions lie
// behind pos along travel, that is (position - pos) . travel <= 0 in the ground plane.
// A zero travel direction leaves nothing behind.
void WzAppendObjectsBehind(KxArray<const WzExistence *, 8> &behind, const WzSimulationLookup &sim, const WzExistence *self, const KxVec3 &pos,
                           const KxVec3 &travel, const KxVec3 &probe, double radius, KXBOOL withGround);

#endif
