// Saving a flown flight as a flight file, and loading it: 8 airplanes recorded for 30 minutes (a sample
// every 0.05 s, 36000 each, as the simulation records them) and 8 ground objects recorded
// every second, over the simulation tests' fixture catalogue in a temporary directory.
// Each iteration saves the whole file through the world (written beside the old one, synced
// and renamed over it) with the saved-flight precisions (3, 4, 2, 2, 2, 2).
#include <math.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ai/wzdefenderautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {
constexpr int numAirplane = 8, numGround = 8;
constexpr double flightSeconds = 1800.0, airStep = 0.05, groundStep = 1.0;

// Each airplane circles at its own height, with its controls and load factor moving.
void RecordFlight(SimulationFixture &fixture, WzSimulation &sim)
{
    for (int k = 0; k < numAirplane; ++k) {
        WzAirplane *air = fixture.AddAirplane(sim, k % 2 == 0 ? "TEST_JET" : "TEST_PROP", KxVec3(100.0 * k, 1000.0, 0.0));
        const long n = (long)(flightSeconds / airStep);
        for (long i = 1; i <= n; ++i) {
            const double t = i * airStep, a = t / 60.0 + k;
            WzFlightRecord s;
            s.x = 3000.0 * cos(a), s.y = 1000.0 + 100.0 * k + 50.0 * sin(3.0 * a), s.z = 3000.0 * sin(a);
            s.h = (float)(a + M_PI / 2.0), s.p = (float)(0.05 * cos(3.0 * a)), s.b = (float)(0.3 + 0.1 * sin(a)), s.g = (float)(1.5 + sin(2.0 * a));
            s.state = 0;
            s.control1[2] = (uint8_t)(i % 256);
            s.control2[1] = (uint8_t)(50 + 40 * sin(a));
            s.control2[2] = (uint8_t)(int8_t)(30 * sin(5.0 * a));
            air->Record(t, s, KXTRUE);
        }
    }
    for (int k = 0; k < numGround; ++k) {
        WzGround *gnd = fixture.AddGround(sim, "TEST_TANK", KxVec3(500.0, 0.0, 50.0 * k));
        gnd->Settle(KxVec3(500.0, 0.0, 50.0 * k));
        const long n = (long)(flightSeconds / groundStep);
        for (long i = 1; i <= n; ++i) {
            WzGroundRecord s;
            s.x = 500.0 + 0.5 * i, s.z = 50.0 * k;
            s.h = (float)(0.001 * i);
            s.aaaAim[0] = (float)sin(0.01 * i);
            gnd->Record(i * groundStep, s, KXTRUE);
        }
    }
}

// Each iteration saves the world's flight to wide; a failed save skips the benchmark.
void SaveEachIteration(benchmark::State &state, WzWorld &world, const std::wstring &wide)
{
    for (auto _ : state) {
        if (world.Save(wide.c_str(), wzFlightFilePrecision, 0.0) != KXOK) {
            state.SkipWithError("the flight file was not written");
            return;
        }
    }
}

// The flight saved once, then loaded from wide at each iteration into a flight of its own.
void LoadEachIteration(benchmark::State &state, WzWorld &world, const std::wstring &wide)
{
    if (world.Save(wide.c_str(), wzFlightFilePrecision, 0.0) != KXOK) {
        state.SkipWithError("the flight file was not written");
    }
    for (auto _ : state) {
        if (world.Load(wide.c_str()) != KXOK) {
            state.SkipWithError("the flight file did not load");
            break;
        }
    }
}

void BM_SaveFlightFile(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    fixture.World().PrepareSimulation();
    WzSimulation *sim = fixture.World().GetSimulation();
    RecordFlight(fixture, *sim);
    const std::string path = fixture.Dirs().Path("bench.krv");
    const std::wstring wide(path.begin(), path.end());
    SaveEachIteration(state, fixture.World(), wide);
    FILE *fp = fopen(path.c_str(), "r");
    if (fp != nullptr) {
        fseek(fp, 0, SEEK_END);
        state.counters["MB"] = (double)ftell(fp) / 1e6;
        fclose(fp);
    }
    unlink(path.c_str());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_SaveFlightFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loading the same file: each iteration reads it into a new flight that replaces the world's.
void BM_LoadFlightFile(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    fixture.World().PrepareSimulation();
    RecordFlight(fixture, *fixture.World().GetSimulation());
    const std::string path = fixture.Dirs().Path("bench.krv");
    const std::wstring wide(path.begin(), path.end());
    LoadEachIteration(state, fixture.World(), wide);
    long long samples = 0;
    const WzSimulation *sim = fixture.World().GetSimulation();
    for (const WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        samples += air->GetRecord() != nullptr ? air->GetRecord()->GetNumRecord() : 0;
    }
    state.counters["airplaneSamples"] = (double)samples;
    unlink(path.c_str());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_LoadFlightFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// A flight of 64 airplanes, each with two queued computer pilots (a mission pilot and a
// landing pilot), saved and loaded: the cost of the intention blocks, ms.
void AddMissionPilots(SimulationFixture &fixture, WzSimulation &sim)
{
    for (int k = 0; k < 64; ++k) {
        WzAirplane *air = fixture.AddAirplane(sim, "TEST_JET", KxVec3(100.0 * k, 1000.0, 0.0), KxAtt3(), k % 2, "", k + 1);
        if (k % 2 == 0) {
            WzDefenderAutopilot *pilot = WzDefenderAutopilot::Create();
            pilot->defTarget.AppendItem(KxVec3(100.0 * k, 0.0, 0.0));
            air->AddAutoPilot(pilot);
        } else {
            air->AddAutoPilot(WzRefuelAndTakeOffAutopilot::Create());
        }
        air->AddAutoPilot(WzLandingAutopilot::Create());
    }
}

void BM_SaveFlightWithIntentions(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    fixture.World().PrepareSimulation();
    AddMissionPilots(fixture, *fixture.World().GetSimulation());
    const std::string path = fixture.Dirs().Path("pilots.krv");
    const std::wstring wide(path.begin(), path.end());
    SaveEachIteration(state, fixture.World(), wide);
    unlink(path.c_str());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_SaveFlightWithIntentions)->Unit(benchmark::kMillisecond);

void BM_LoadFlightWithIntentions(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    SimulationFixture fixture;
    fixture.World().PrepareSimulation();
    AddMissionPilots(fixture, *fixture.World().GetSimulation());
    const std::string path = fixture.Dirs().Path("pilots.krv");
    const std::wstring wide(path.begin(), path.end());
    LoadEachIteration(state, fixture.World(), wide);
    int pilots = 0;
    const WzSimulation *sim = fixture.World().GetSimulation();
    for (const WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        pilots += air->GetNumAutopilot();
    }
    state.counters["pilots"] = pilots;
    unlink(path.c_str());
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_LoadFlightWithIntentions)->Unit(benchmark::kMillisecond);

}  // namespace
