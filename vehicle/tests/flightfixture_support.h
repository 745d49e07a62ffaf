#ifndef WZ_VEHICLE_TESTS_FLIGHTFIXTURE_SUPPORT_H
#define WZ_VEHICLE_TESTS_FLIGHTFIXTURE_SUPPORT_H

#include "base/kxdefs.h"

class WzAirplaneProperty;

// Fixture airplanes of vehicle/tests/data for the flight-model tests and benchmarks, and the
// level ground they fly over.

// Reads the fixture of that name (jetfighter.dat, propplane.dat, ...) with its messages kept
// off the output; KXERR when it does not load.
KXRESULT LoadFixtureAirplane(WzAirplaneProperty &prop, const char *name);

// Level ground at that elevation, as the simulation gives it before a frame's sub-steps: the
// field elevation and normal under the airplane and the ground point straight below each tyre.
void GiveFlatGround(WzAirplaneProperty &prop, double elevation);

// The airplane standing at rest on level ground of elevation 0 at its standing pitch, heading
// along +z, gear down and commanded down, brakes off, WZGROUNDSTATIC, ground given.
void StandOnFlatGround(WzAirplaneProperty &prop);

// The airplane flying level along +z at that height and speed, the gear commanded as it is.
void FlyLevel(WzAirplaneProperty &prop, double height, double speed);

// Height of the lowest tyre above level ground of elevation 0, m.
double LowestTyreHeight(const WzAirplaneProperty &prop);

#endif
