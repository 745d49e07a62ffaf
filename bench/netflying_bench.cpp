// One server network frame of a flight with every user slot flying, over TCP on the
// loopback address: each of 64 users sends the state of its airplane, and the server takes
// them (accept, one poll, cutting, dispatch, applying), sends every airplane's state to every
// other user, and writes the queues.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/kxpacketwriter.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netserverfixture.h"
#include "world/wzairplane.h"

namespace {

void BM_ServeFlyingFrame64(benchmark::State &state)
{
    KxRecordingOutput quiet;
    WzTestNetServer net(64 * 1024, true);
    net.cfg.multiConnLimit = 0;
    net.Start();
    std::vector<std::string> names;
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        names.push_back("PILOT" + std::to_string(i));
    }
    const std::vector<WzTestPeer *> peers = net.LogOnPeers(names);
    if (peers.size() != names.size()) {
        state.SkipWithError("the users did not log on");
        return;
    }
    std::vector<std::vector<unsigned char>> states;  // each user's own airplane's state
    for (size_t i = 0; i < peers.size(); ++i) {
        if (!net.Join(*peers[i], (int)i, "TEST_JET", ("AIR_START_" + std::to_string(i + 2)).c_str())) {
            state.SkipWithError("a join failed");
            return;
        }
        // The owner's state as its client encodes it: the short form of the airplane.
        const WzAirplane &air = *net.server->GetUserAirplane((int)i);
        std::vector<unsigned char> payload(WzAirplaneProperty::netStatePayloadSize);
        payload.resize((size_t)air.Prop().NetworkEncode(payload.data(), (int)air.SearchKey(), net.simTime, KXTRUE));
        if (payload.empty()) {
            state.SkipWithError("no short state");
            return;
        }
        states.push_back(payload);
    }
    for (int i = 0; i < 20; ++i) {
        net.Frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        net.simTime += 0.1;
        net.clock.now += 0.1;
        for (size_t i = 0; i < peers.size(); ++i) {
            std::vector<unsigned char> &payload = states[i];
            KxPacketWriter(payload.data() + 4, 4).PutFloat((float)net.simTime);
            peers[i]->SendBytes(WzTestFrame(payload));
        }
        state.ResumeTiming();
        net.server->BroadcastAirplaneState();
        net.server->ServeFrame(net.simTime, 0.1);
        state.PauseTiming();
        net.server->Messages().Clear();
        for (WzTestPeer *peer : peers) {
            peer->Receive();
            peer->frames.clear();
        }
        state.ResumeTiming();
    }
    if (net.server->GetNumLoggedOnUser() != WzSocketServer::maxUser) {
        state.SkipWithError("the users did not stay logged on");
    }
}
BENCHMARK(BM_ServeFlyingFrame64)->Unit(benchmark::kMillisecond);

}  // namespace
