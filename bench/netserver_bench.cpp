// The network frames of a server frame: cutting a received stream into frames (in the
// pieces one read takes, and one byte a read), and queueing airplane states for 64 objects
// into a user's send queue, each superseding the one before for its object, then taking the
// queue as a socket would; a whole server frame with 64 users over memory pipes, and with 64
// idle logged-on users over TCP on 127.0.0.1; and the airplane state's codec.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/kxpacketwriter.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/wznetcommand.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"
#include "net/kxmemorytransport.h"
#include "net/tests/netserverfixture.h"
#include "net/wzsocketserver.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "vehicle/wznetreceivedairplanestate.h"
#include "world/wzairplane.h"

namespace {

// A payload of length bytes: the code, a filler word and the object key, zeros behind.
std::vector<unsigned char> BenchPayload(uint32_t code, uint32_t key, uint32_t length)
{
    std::vector<unsigned char> payload(length);
    KxPacketWriter out(payload.data(), payload.size());
    out.Put32(code);
    out.Put32(0);
    out.Put32(key);
    return payload;
}

// 64 KiB of frames as a busy server receives them: airplane states of 92 bytes and now and
// then a larger one.
const std::vector<unsigned char> &BenchStream(void)
{
    static const std::vector<unsigned char> stream = [] {
        std::vector<unsigned char> bytes;
        for (uint32_t i = 0; bytes.size() < 64 * 1024; ++i) {
            const uint32_t length = i % 16 == 15 ? 1500 : 92;
            unsigned char word[4];
            KxPacketWriter(word, 4).Put32(length);
            const std::vector<unsigned char> payload = BenchPayload(WZNETCMD_AIRPLANESTATE, i % 64, length);
            bytes.insert(bytes.end(), word, word + 4);
            bytes.insert(bytes.end(), payload.begin(), payload.end());
        }
        return bytes;
    }();
    return stream;
}

class CountingSink : public WzNetFrameSink {
public:
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override
    {
        bytes += length;
        benchmark::DoNotOptimize(payload);
        return KXTRUE;
    }
    size_t bytes = 0;
};

void BM_CutStream(benchmark::State &state)
{
    const std::vector<unsigned char> &stream = BenchStream();
    const size_t piece = (size_t)state.range(0);
    WzNetFrameCutter cutter;
    CountingSink sink;
    for (auto _ : state) {
        for (size_t at = 0; at < stream.size(); at += piece) {
            if (cutter.Feed(stream.data() + at, std::min(piece, stream.size() - at), sink) != WZNETCUT_OK) {
                state.SkipWithError("the stream did not cut");
                return;
            }
        }
    }
    benchmark::DoNotOptimize(sink.bytes);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
}
BENCHMARK(BM_CutStream)->Arg(16 * 1024)->Arg(1);

// Ten rounds of 64 airplane states, taken by the socket after every round; the queue keeps
// the states of the last rounds a slow socket did not take.
void BM_QueueStates(benchmark::State &state)
{
    std::vector<std::vector<unsigned char>> states;
    for (uint32_t key = 0; key < 64; ++key) {
        states.push_back(BenchPayload(WZNETCMD_AIRPLANESTATE, key, 92));
    }
    const size_t takenPerRound = (size_t)state.range(0);
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (const std::vector<unsigned char> &payload : states) {
                queue.Queue(payload.data(), (uint32_t)payload.size(), 0.0);
            }
            queue.Taken(std::min(takenPerRound, queue.GetCount()), 0.0);
        }
        queue.Taken(queue.GetCount(), 0.0);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 640);
}
BENCHMARK(BM_QueueStates)->Arg(1 << 20)->Arg(1000);

// One server frame (accept, one poll over every slot, dispatch, hand-over step, writing every
// queue) with 64 users over memory pipes, each logged on as far as a server without a flight
// takes it and sending ten airplane states of 92 bytes a frame, which a user still logging on
// may not send and the server drops after cutting and checking them. The users never answer
// the hand-over, so they stay logging on for the whole run: the log-on limit, which closes
// such a connection 30 s of the clock (1500 frames) after its accept, is set past any run.
void BM_ServeFrame64(benchmark::State &state)
{
    KxMemoryTransport transport(1 << 20);
    WzNetManualClock clock;
    WzNetConfig cfg;
    cfg.logOnTimeOut = std::numeric_limits<int>::max();  // s: 68 years of the clock, 10^11 frames
    WzSocketServer server(transport, clock, "SERVER", nullptr, 0, cfg);
    server.SetIpBlockFile(L"/nonexistent/ipblock.txt");
    server.Start();
    std::vector<int> peers;
    WzNetPayload logOn;
    WzNetEncodeLogOn(logOn, "PILOT", WZNET_VERSION);
    std::vector<unsigned char> logOnFrame(4);
    KxPacketWriter(logOnFrame.data(), 4).Put32(logOn.length);
    logOnFrame.insert(logOnFrame.end(), logOn.bytes, logOn.bytes + logOn.length);
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        peers.push_back(transport.BeginConnect("127.0.0.1", server.GetPort()));
        server.CheckAndAcceptConnection();
        transport.Send(peers.back(), logOnFrame.data(), (long)logOnFrame.size());
    }
    std::vector<unsigned char> states;
    for (uint32_t key = 0; key < 10; ++key) {
        const std::vector<unsigned char> payload = BenchPayload(WZNETCMD_AIRPLANESTATE, key, 92);
        unsigned char word[4];
        KxPacketWriter(word, 4).Put32((uint32_t)payload.size());
        states.insert(states.end(), word, word + 4);
        states.insert(states.end(), payload.begin(), payload.end());
    }
    unsigned char drain[1 << 16];
    double simTime = 0.0;
    for (auto _ : state) {
        for (int peer : peers) {
            transport.Send(peer, states.data(), (long)states.size());
        }
        clock.now += 0.02;
        simTime += 0.02;
        server.ServeFrame(simTime, 0.02);
        server.Messages().Clear();
        state.PauseTiming();
        for (int peer : peers) {
            while (transport.Receive(peer, drain, sizeof(drain)) > 0) {
            }
        }
        state.ResumeTiming();
    }
    if (server.GetNumLoggedOnUser() != WzSocketServer::maxUser) {
        state.SkipWithError("the users did not stay logged on");
    }
}
BENCHMARK(BM_ServeFrame64);

// One server frame (accept, one poll over every slot, hand-over and resend checks, the
// inactivity check, writing every queue) with 64 users logged on over TCP on 127.0.0.1 that
// send nothing: the cost of serving a full, quiet server.
void BM_ServeFrameIdle64OverTcp(benchmark::State &state)
{
    WzTestNetServer net(64 * 1024, true);
    net.Start();
    std::vector<std::string> names;
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        names.push_back("PILOT" + std::to_string(i));
    }
    KxRecordingOutput quiet;  // the connection lines
    if (net.LogOnPeers(names).size() != names.size()) {
        state.SkipWithError("the users did not log on");
        return;
    }
    for (auto _ : state) {
        net.simTime += 0.02;
        net.clock.now += 0.02;
        net.server->ServeFrame(net.simTime, 0.02);
        state.PauseTiming();
        net.server->Messages().Clear();
        for (auto &peer : net.peers) {
            peer->Receive();
        }
        state.ResumeTiming();
    }
    if (net.server->GetNumLoggedOnUser() != WzSocketServer::maxUser) {
        state.SkipWithError("the users did not stay logged on");
    }
}
BENCHMARK(BM_ServeFrameIdle64OverTcp)->Unit(benchmark::kMicrosecond);

// A flying airplane of the fixture's catalogue, for the state codec.
struct BenchFlight {
    BenchFlight() : sim(fixture.MakeSimulation(1, 0)), air(sim->FindNextAirplane(nullptr)) {}
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *air;
};

// Encoding the airplane's state in the short form (argument 1) or the full form (0).
void BM_AirplaneStateEncode(benchmark::State &state)
{
    BenchFlight flight;
    const KXBOOL compact = state.range(0) != 0 ? KXTRUE : KXFALSE;
    unsigned char bytes[WZNET_PAYLOAD_LIMIT];
    double t = 0.0;
    for (auto _ : state) {
        t += 0.1;
        benchmark::DoNotOptimize(flight.air->Prop().NetworkEncode(bytes, (int)flight.air->SearchKey(), t, compact));
    }
    state.SetItemsProcessed((int64_t)state.iterations());
}
BENCHMARK(BM_AirplaneStateEncode)->Arg(1)->Arg(0);

// Decoding the same state as a receiver does.
void BM_AirplaneStateDecode(benchmark::State &state)
{
    BenchFlight flight;
    unsigned char bytes[WZNET_PAYLOAD_LIMIT];
    const int length = flight.air->Prop().NetworkEncode(bytes, (int)flight.air->SearchKey(), 1.0, state.range(0) != 0 ? KXTRUE : KXFALSE);
    if (length <= 0) {
        state.SkipWithError("no state encoded");
        return;
    }
    WzNetReceivedAirplaneState received;
    double t = 0.0;
    for (auto _ : state) {
        t += 0.1;
        benchmark::DoNotOptimize(received.Decode(bytes, (uint32_t)length, t));
    }
    state.SetItemsProcessed((int64_t)state.iterations());
}
BENCHMARK(BM_AirplaneStateDecode)->Arg(1)->Arg(0);

}  // namespace
