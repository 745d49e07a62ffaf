/*
 * Drives a simulation replay step by step on a hand-advanced millisecond clock instead of real
 * time. Flight samples must be recorded before Start, which takes the first record time from the
 * replay. Frame then moves the clock and the replay together.
 */
#include "sim/tests/replay_support.h"

#include <gtest/gtest.h>

#include "sim/wzflightrun.h"

namespace {

// Shared by all runners and not reset between them.
long long replayFrameClockMs = 0;

long long ReplayFrameClock(void)
{
    return replayFrameClockMs;
}

}  // namespace

ReplayRunner::ReplayRunner(WzSimulation &sim) : sim(sim)
{
    WzFlightRun::SetMillisecondClock(ReplayFrameClock);
}

ReplayRunner::~ReplayRunner()
{
    WzFlightRun::SetMillisecondClock(nullptr);
}

void ReplayRunner::Start(KXBOOL editMode)
{
    info.Initialize(sim.GetReplay().GetFirstRecordTime(), editMode);
    state = WZSIMSTATE_PREPARE;
    Frame(0.02);
    EXPECT_EQ(WZSIMSTATE_RUN, state);
}

void ReplayRunner::Frame(double dt)
{
    // Adding 0.5 rounds to the nearest millisecond, so 0.02 adds 20.
    replayFrameClockMs += (long long)(dt * 1000.0 + 0.5);
    sim.GetReplay().RunReplaySimulationOneStep(state, info);
}

void RecordFlightSamples(WzAirplane &air, double z, double first, double last, double step)
{
    // Multiplying by i avoids accumulated rounding error, and 1e-9 keeps the end point: 0 to 1 by
    // 0.1 gives 11 samples. A zero step would not terminate.
    for (int i = 0; first + i * step <= last + 1e-9; ++i) {
        const double t = first + i * step;
        WzFlightRecord s;
        s.x = 10.0 * t;
        s.y = 1000.0;
        s.z = z;
        s.state = WZFLYING;
        EXPECT_EQ(KXTRUE, air.Record(t, s, KXTRUE));
    }
}

void RecordLaunches(WzSimulation &sim, WzExistence *by, const std::vector<double> &times)
{
    for (double t : times) {
        WzWeaponRecord launch;
        launch.type = WZWEAPON_FLR;
        launch.y = 1000.0f;
        launch.lifeRemain = 1000.0f;
        launch.firedBy = by;
        sim.GetWeaponHolder().LaunchRecord(launch, t, KXTRUE, KXFALSE);
    }
    sim.GetWeaponHolder().CollectRecord();
    sim.GetWeaponHolder().Clear();
}

int CountActiveWeapons(const WzSimulation &sim)
{
    int n = 0;
    // Null starts the walk; each result seeds the next search.
    for (const WzWeapon *w = sim.GetWeaponHolder().FindNextActiveWeapon(nullptr); w != nullptr; w = sim.GetWeaponHolder().FindNextActiveWeapon(w)) {
        ++n;
    }
    return n;
}
