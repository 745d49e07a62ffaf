#ifndef WZ_SIM_TESTS_WORLD_SUPPORT_H
#define WZ_SIM_TESTS_WORLD_SUPPORT_H

#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

// The catalogue of SimulationFixture (airplanes TEST_JET and TEST_PROP; ground objects
// TEST_TANK (armed), FUEL_TRUCK (unarmed), TEST_BEACON, TEST_CARRIER; field TEST_FIELD) and a
// field type "TEST_BASE" with objects of its own, over a world whose flight is prepared.
//
// TEST_BASE: the flat terrain and the runway (id 1, tag "RWY09") of TEST_FIELD and these
// placements, in field coordinates (headings in degrees):
//   ground objects, in this order
//     0 TEST_TANK      (100, 0, 200) heading 90, side 1, id 11, tag "TANK_A", flags 0x10, primary target
//     1 FUEL_TRUCK     (-50, 0, 0), side 0, id 12, tag "TRUCK_A", on the motion path "ROAD" with the offset flag
//     2 NO_SUCH_GROUND (0, 0, 300), side 0 (a type the catalogue lacks)
//     3 TEST_BEACON    (300, 0, -300), side 2, id 14, tag "BEACON_C"
//   airplanes, in this order
//     0 TEST_JET   (0, 0, -800) heading 0, side 0, id 21, tag "JET_A", flags 4, fuel 50 %, gear down, land at 0.2 fuel
//     1 TEST_PROP  (200, 1000, 0) heading 90, side 2, id 22, tag "PROP_B", 100 kt, gear up
//     2 NO_SUCH_AIRPLANE (0, 0, 900), side 0
//   point set "ROAD": (0, 0, 0), (100, 0, 0), (100, 0, 100)
//   start positions (.stp): "BASE_RWY" on the runway at (0, 0, -900) m.
// One at a time; main thread only.
class WorldFixture {
public:
    enum { numBaseGround = 4, numBaseAirplane = 3 };  // placements of TEST_BASE, missing types included

    WorldFixture();  // the catalogue loaded, TEST_BASE listed, the flight prepared
    ~WorldFixture();
    WorldFixture(const WorldFixture &) = delete;
    WorldFixture &operator=(const WorldFixture &) = delete;

    WzWorld &World(void) { return base.World(); }
    WzSimulation &Sim(void) { return *base.World().GetSimulation(); }  // the prepared flight
    SimulationFixture &Base(void) { return base; }
    CatalogueDirs &Dirs(void) { return base.Dirs(); }

private:
    SimulationFixture base;
};

#endif
