#ifndef WZ_SIM_TESTS_REPLAY_SUPPORT_H
#define WZ_SIM_TESTS_REPLAY_SUPPORT_H

#include <vector>

#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"

// The frames of a replay of a simulation on a frame timer of the test's own, which stands
// between the frames (the simulation's timer is set back when the runner goes). Main thread.
class ReplayRunner {
public:
    explicit ReplayRunner(WzSimulation &sim);
    ~ReplayRunner();
    ReplayRunner(const ReplayRunner &) = delete;
    ReplayRunner &operator=(const ReplayRunner &) = delete;

    void Start(KXBOOL editMode = KXFALSE);  // prepared from the first record time, running (one frame of 0.02 s)
    void Frame(double dt);                  // one frame that lasted dt seconds

    WzSimulation &sim;
    WzFlightReplay::ReplayInfo info;
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
};

// Samples of the airplane along x (x = 10 t) at 1000 m and that z, flying, every step
// seconds from first to last, both included.
void RecordFlightSamples(WzAirplane &air, double z, double first, double last, double step);

// A flare launch of the airplane (null: nobody) at each time, in the flight's weapon record
// to replay; the pool is left empty.
void RecordLaunches(WzSimulation &sim, WzExistence *by, const std::vector<double> &times);

int CountActiveWeapons(const WzSimulation &sim);  // weapons in the pool

#endif
