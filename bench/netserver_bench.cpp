// The network frames of a server frame: cutting a received stream into frames (in the
// pieces one read takes, and one byte a read), and queueing airplane states for 64 objects
// into a user's send queue, each superseding the one before for its object, then taking the
// queue as a socket would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/kxpacketwriter.h"
#include "net/wznetcommand.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"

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

}  // namespace
