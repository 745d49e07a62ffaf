// The after-flight test of a mission goal, as the result dialog calls it: every goal bit set
// and every goal holding, so that every test runs, over a recorded flight of 64 airplanes
// and 500 ground objects, with 20 tags (4 each to defend and destroy among the airplanes and
// the ground objects, and 4 airplanes that must land). The user's airplane stands on the
// ground, its side's airplanes fly, the other side's are shot down; every even ground object
// is the user's side's and alive, every odd one the enemy's and destroyed, every fifth a
// primary target.
#include <benchmark/benchmark.h>

#include <string>

#include "base/kxprintf.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

void EndAs(WzAirplane &air, WZFLIGHTSTATE state)
{
    WzFlightRecord sample;
    sample.y = 1000.0;
    sample.state = (uint8_t)state;
    air.Record(900.0, sample, KXTRUE);
}

void EndAs(WzGround &gnd, int state)
{
    WzGroundRecord sample;
    sample.state = (uint8_t)state;
    gnd.Record(900.0, sample, KXTRUE);
}

void AddTags(KxArray<KxString> &list, const char *prefix, int first, int step)
{
    for (int i = 0; i < 4; ++i) {
        list.AppendItem(KxString((prefix + std::to_string(first + step * i)).c_str()));
    }
}

void BM_TestAllMissionGoalIsSatisfied(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    StepFlight flight(64, 500);
    KxPrintf::masterSwitch = KXTRUE;
    for (size_t i = 0; i < flight.air.size(); ++i) {
        WzAirplane &air = *flight.air[i];
        air.name.Set(("A" + std::to_string(i)).c_str());
        air.SetIff(i < 32 ? (WZIFF)0 : (WZIFF)3);
        EndAs(air, i == 0 ? WZGROUNDSTATIC : (i >= 5 && i <= 8 ? WZGROUND : (i < 32 ? WZFLYING : WZDEAD)));
    }
    flight.sim->SetPlayerAirplane(flight.air[0], KXFALSE);
    for (size_t i = 0; i < flight.gnd.size(); ++i) {
        WzGround &gnd = *flight.gnd[i];
        gnd.name.Set(("G" + std::to_string(i)).c_str());
        gnd.SetIff(i % 2 == 0 ? (WZIFF)0 : (WZIFF)3);
        gnd.isPrimaryTarget = (i % 5 == 0 ? KXTRUE : KXFALSE);
        EndAs(gnd, (int)(i % 2));
    }

    WzMissionGoal goal;
    goal.goalFlag = 0x5ff;
    goal.duration = 600.0;
    goal.defPrmGnd = 50;
    goal.destroyPrmGnd = 50;
    AddTags(goal.defAir, "A", 1, 1);
    AddTags(goal.destroyAir, "A", 40, 5);
    AddTags(goal.defGnd, "G", 100, 2);
    AddTags(goal.destroyGnd, "G", 401, 20);
    for (int i = 5; i <= 8; ++i) {
        WzMissionGoal::AircraftMustLand entry;
        entry.aircraftTag.Set(("A" + std::to_string(i)).c_str());
        goal.mustLand.AppendItem(entry);
    }
    if (goal.TestAllMissionGoalIsSatisfied(*flight.sim) != KXTRUE) {
        state.SkipWithError("the fixture's goal does not hold, so not every test would run");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(goal.TestAllMissionGoalIsSatisfied(*flight.sim));
    }
}
BENCHMARK(BM_TestAllMissionGoalIsSatisfied)->Unit(benchmark::kMicrosecond);

}  // namespace
