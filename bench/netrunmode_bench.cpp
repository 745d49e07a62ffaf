// The frames of the network run modes without their stand-by rest: a server frame (stage
// 3) with 64 users logged on, idle or each flying an airplane of the flight, and a client
// frame in stand-by among 64 airplanes. The peers are protocol peers over memory pipes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "net/tests/netrunmode.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

int AliveAirplanes(const WzSimulation &sim)
{
    int n = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        n += air->IsAlive() == KXTRUE ? 1 : 0;
    }
    return n;
}

// range(0): 0 the users stand by, 1 each flies an airplane of the flight.
void BM_ServerFrame64(benchmark::State &state)
{
    WzTestServerRunMode mode;
    mode.Make();
    if (!mode.Host()) {
        state.SkipWithError("the hosting did not start");
        return;
    }
    std::vector<WzTestPeer *> peers;
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        WzTestPeer *peer = mode.LogOnPeer(("PILOT" + std::to_string(i)).c_str());
        if (peer == nullptr) {
            state.SkipWithError("a user did not log on");
            return;
        }
        peers.push_back(peer);
    }
    // The joins all at once, so that the airplanes are still in the air when the measure begins.
    for (size_t i = 0; state.range(0) == 1 && i < peers.size(); ++i) {
        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        request.startPos = "AIR_START_" + std::to_string(i + 1);
        request.hasFuelAndSmoke = true;
        request.fuelPercent = 80;
        WzNetPayload p;
        WzNetEncodeJoinRequest(p, request);
        peers[i]->Send(p);
    }
    mode.RunUntil([&] { return state.range(0) == 0 || mode.Sim().GetNumAirplane() == WzSocketServer::maxUser; });
    if (state.range(0) == 1 && mode.Sim().GetNumAirplane() != WzSocketServer::maxUser) {
        state.SkipWithError("the users did not all join");
        return;
    }
    for (auto _ : state) {
        mode.Frame(0.02);
    }
    if (mode.loop->stage != 3) {
        state.SkipWithError("the hosting ended");
    }
    state.counters["airplanes"] = mode.Sim().GetNumAirplane();
    state.counters["alive"] = AliveAirplanes(mode.Sim());
}
// 250 frames of 20 ms: the airplanes stay in the air through the measure (they are not flown).
BENCHMARK(BM_ServerFrame64)->Arg(0)->Arg(1)->Iterations(250)->Unit(benchmark::kMillisecond);

void BM_ClientFrameAmong64Airplanes(benchmark::State &state)
{
    WzTestClientRunMode mode;
    mode.Make();
    if (!mode.LogOn()) {
        state.SkipWithError("the client did not log on");
        return;
    }
    for (int i = 0; i < 64; ++i) {
        mode.fixture.AddAirplane(mode.Sim(), "TEST_JET", KxVec3(200.0 * i, 1000.0, 0.0));
    }
    for (auto _ : state) {
        mode.Frame(0.02);
    }
    if (mode.loop->stage != 3) {
        state.SkipWithError("the run ended");
    }
    state.counters["airplanes"] = mode.Sim().GetNumAirplane();
    state.counters["alive"] = AliveAirplanes(mode.Sim());
}
BENCHMARK(BM_ClientFrameAmong64Airplanes)->Iterations(250)->Unit(benchmark::kMillisecond);

}  // namespace
