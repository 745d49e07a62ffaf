#ifndef WZ_SIM_TESTS_SIMSTEP_SUPPORT_H
#define WZ_SIM_TESTS_SIMSTEP_SUPPORT_H

#include <memory>
#include <vector>

#include "base/kxvec3.h"

class WzAirplane;
class WzGround;
class WzSimulation;

// A flight for the tests and the benchmark of the simulation step, without a field: jets of
// the vehicles' fixture flying level along +z at 1000 m and 150 m/s, 300 m apart on a grid
// around the origin, and tanks standing on the ground 50 m apart on a grid of their own.
// The messages of loading and the thread pool's readiness lines stay off the output.
class StepFlight {
public:
    StepFlight(int nAirplane, int nGround);
    ~StepFlight();

    WzAirplane *AddJet(const KxVec3 &position);                            // one more jet flying level along +z at 150 m/s
    WzAirplane *AddAirplane(const char *fixture, const KxVec3 &position);  // the same of a fixture of vehicle/tests/data
    WzGround *AddTank(const KxVec3 &position);                             // one more tank, standing

    std::unique_ptr<WzSimulation> sim;
    std::vector<WzAirplane *> air;  // in order of addition
    std::vector<WzGround *> gnd;    // in order of addition
};

#endif
