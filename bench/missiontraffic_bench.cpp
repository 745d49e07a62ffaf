// One step of the endurance waves over a catalogue of 200 fighter types (TEST_JET and 199
// copies under other names), the player flying a TEST_JET over the pilots' fixture field:
// a step that sends a wave of five (the enemies deleted again outside the timing), and a
// step at the wave's ceiling, which the mission mode makes on most of its intervals.
#include <benchmark/benchmark.h>

#include <string>

#include "app/wzrandom.h"
#include "base/kxprintf.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"

namespace {

const int numFighterType = 200;

// The flight with the player at AIR_START and the catalogue's fighters grown to 200 types.
class EnduranceFlight {
public:
    EnduranceFlight()
    {
        const std::string jet = VehicleData("jetfighter.dat");
        const std::string identify = "IDENTIFY \"test jet\"";
        KxRecordingOutput quiet;
        for (int i = 1; i < numFighterType; ++i) {
            std::string text = jet;
            text.replace(text.find(identify), identify.size(), "IDENTIFY BENCH_FIGHTER_" + std::to_string(i));
            const std::string file = "aircraft/fighter" + std::to_string(i) + ".dat";
            KxTestWriteFile(file, text);
            flight.World().LoadAirplaneTemplate(L".", file.c_str(), "aircraft/model.dnm", "aircraft/box.srf", nullptr, nullptr);
        }
        player = flight.PlaceAirplane("TEST_JET", "AIR_START");
        flight.Sim().SetPlayerAirplane(player, KXFALSE);
        WzSeedRandom(1);
    }
    void DeleteAirplanesAfter(int n)
    {
        while (flight.Sim().GetNumAirplane() > n) {
            flight.Sim().DeleteAirplane(flight.Sim().GetAirplaneById(flight.Sim().GetNumAirplane() - 1));
        }
    }

    PilotFlight flight;
    WzAirplane *player = nullptr;
};

void BM_EnduranceWaveOfFive(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    EnduranceFlight f;
    const int before = f.flight.Sim().GetNumAirplane();
    for (auto _ : state) {
        int waveSize = 5;
        double gLimit = 4.0;
        f.flight.Sim().GetMissionTraffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
        state.PauseTiming();
        f.DeleteAirplanesAfter(before);
        state.ResumeTiming();
    }
    state.counters["types"] = numFighterType;
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_EnduranceWaveOfFive)->Unit(benchmark::kMicrosecond);

void BM_EnduranceStepAtTheCeiling(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    EnduranceFlight f;
    int waveSize = 5;
    double gLimit = 4.0;
    f.flight.Sim().GetMissionTraffic().GenerateEnemyAirplane(waveSize, gLimit, 900.0, KXTRUE, KXTRUE, KXFALSE);
    for (auto _ : state) {
        int size = waveSize;
        double g = gLimit;
        f.flight.Sim().GetMissionTraffic().GenerateEnemyAirplane(size, g, 0.0, KXTRUE, KXTRUE, KXFALSE);
        benchmark::DoNotOptimize(size);
    }
    state.counters["airplanes"] = f.flight.Sim().GetNumAirplane();
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_EnduranceStepAtTheCeiling)->Unit(benchmark::kMicrosecond);

}  // namespace
