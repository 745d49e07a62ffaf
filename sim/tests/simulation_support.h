#ifndef WZ_SIM_TESTS_SIMULATION_SUPPORT_H
#define WZ_SIM_TESTS_SIMULATION_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxvec3.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/tests/catalogue_support.h"

class KxScenery;

// The text of a field file: the fixture field's flat terrain and its runway region (as
// "TEST_FIELD" below), then these items before the end line.
std::string FlatFieldText(const char *items);

// The text of a definition file of vehicle/tests/data ("jetfighter.dat", "carrier/deck.srf").
std::string VehicleData(const char *name);

// The text of a box collision shell from (x0, y0, z0) to (x1, y1, z1), outward faces.
std::string BoxShell(double x0, double y0, double z0, double x1, double y1, double z1);

// The lines of a text, without their line ends; a last line without one counts too.
std::vector<std::string> TextLines(const std::string &text);

// The lines that the simulation's Save writes (four decimals everywhere), without their line
// ends; empty, with a test failure, when the save fails.
std::vector<std::string> SavedFlightLines(WzSimulation &sim);

// The texts of the simulation's timed messages on show, in slot order (the order they are drawn in).
std::vector<std::wstring> ShownTimedMessages(const WzSimulation &sim);

// A catalogue of fixture types written to a fresh program directory (CatalogueDirs) and
// loaded into a world, for tests of the simulation:
//   airplanes  "TEST_JET" (a jet fighter) and "TEST_PROP" (a propeller plane) with box
//              collision shells 10 m wide and 12 m long, from -1 m (the jet) or 0 m (the
//              propeller plane) up to 2 m;
//   ground     "TEST_TANK", "FUEL_TRUCK" (supplies fuel), "TEST_BEACON" (a VOR and NDB
//              station), "TEST_CARRIER" (an aircraft carrier with its deck and a VOR),
//              each with a box collision shell 6 m wide, 3 m high and 8 m long;
//   field      "TEST_FIELD": flat terrain at height 0 from (-2000, -2000) to (2000, 2000) m,
//              a runway region (id 1, tag "RWY09") from (-30, -1000) to (30, 1000), and an
//              airport area (id 4, tag "TEST_AIRPORT") from (-500, -1500) to (500, 1500).
// The working directory is the program directory while the fixture lives. One at a time;
// main thread only.
class SimulationFixture {
public:
    SimulationFixture();
    ~SimulationFixture();
    SimulationFixture(const SimulationFixture &) = delete;
    SimulationFixture &operator=(const SimulationFixture &) = delete;

    // A new empty simulation of the world; the thread pool's readiness lines are kept off the output.
    std::unique_ptr<WzSimulation> MakeSimulation(void);
    // The same with nAirplane airplanes of type airplaneType and nGround ground objects of
    // type groundType added, airplanes in a row 100 m apart along x at 1000 m, ground objects
    // in a row 50 m apart along z at x = 500; nothing boarded.
    std::unique_ptr<WzSimulation> MakeSimulation(int nAirplane, int nGround, const char *airplaneType = "TEST_JET", const char *groundType = "TEST_TANK");

    // One object of a catalogue type added to the simulation as the world adds one: the
    // type's property and collision shell, placed, with that side, name (tag) and flight-file
    // id. Null when the type is not in the catalogue.
    WzAirplane *AddAirplane(WzSimulation &sim, const char *type, const KxVec3 &pos, const KxAtt3 &att = KxAtt3(), int iff = 0, const char *name = "",
                            int kvnId = 0, KXBOOL isPlayer = KXFALSE);
    WzGround *AddGround(WzSimulation &sim, const char *type, const KxVec3 &pos, const KxAtt3 &att = KxAtt3(), int iff = 0, const char *name = "",
                        int kvnId = 0);

    KxScenery *FieldScenery(void);  // the scenery of "TEST_FIELD", loaded on first use; null when it does not load
    // A field text written as "scenery/<name>" of the program directory and read into scn,
    // without its loading lines; KXERR when it does not read.
    KXRESULT LoadScenery(KxScenery &scn, const char *name, const std::string &text);
    // The field "TEST_FIELD" placed in the simulation at pos and att, without its loading and
    // lattice lines; KXERR when its scenery does not load.
    KXRESULT PlaceField(WzSimulation &sim, const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), const KxAtt3 &att = KxAtt3());
    WzWorld &World(void) { return world; }
    CatalogueDirs &Dirs(void) { return dirs; }

private:
    CatalogueDirs dirs;
    WzWorld world;
};

// The size that the window layer reports while no window is open, set for a test and put
// back as it was when the test ends.
class KeptWindowSize {
public:
    KeptWindowSize(int width, int height);
    ~KeptWindowSize();
    KeptWindowSize(const KeptWindowSize &) = delete;
    KeptWindowSize &operator=(const KeptWindowSize &) = delete;

private:
    int keptWidth = 0, keptHeight = 0;
};

#endif
