// One round trip of 4 short jobs: through a KxThreadPool of 4 workers, through
// KxRunTaskParallel (fresh threads each time), and through 4 std::thread started and joined.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "base/kxtask.h"
#include "base/kxthreadpool.h"

namespace {

// The jobs of all three benchmarks add to this one counter, and it is not reset between them.
std::atomic<long> work{0};

void ShortJob()
{
    // Relaxed order is enough: the count must not lose increments, but no other data is handed
    // over through it.
    work.fetch_add(1, std::memory_order_relaxed);
}

void BM_KxThreadPoolRoundTrip(benchmark::State &state)
{
    // Static, so the workers are started once, before the timed loop, and serve again when the
    // library repeats this function with a larger iteration count.
    static KxThreadPool pool(4);
    const std::function<void()> jobs[4] = {ShortJob, ShortJob, ShortJob, ShortJob};
    for (auto _ : state) {
        pool.Run(4, jobs);
    }
}
BENCHMARK(BM_KxThreadPoolRoundTrip)->UseRealTime();

class ShortTask : public KxTask {
public:
    void Run() override { ShortJob(); }
};

void BM_KxRunTaskParallel(benchmark::State &state)
{
    ShortTask tasks[4];
    KxTask *pointers[4] = {&tasks[0], &tasks[1], &tasks[2], &tasks[3]};
    for (auto _ : state) {
        for (auto &t : tasks) {
            // The same four task objects run in each iteration, so they are reset first, within
            // the measured time.
            t.SetIdle();
        }
        KxRunTaskParallel(4, pointers);
    }
}
BENCHMARK(BM_KxRunTaskParallel)->UseRealTime();

void BM_StdThreadRoundTrip(benchmark::State &state)
{
    for (auto _ : state) {
        std::thread threads[4] = {std::thread(ShortJob), std::thread(ShortJob), std::thread(ShortJob), std::thread(ShortJob)};
        for (auto &t : threads) {
            // A std::thread destroyed while still joinable ends the program.
            t.join();
        }
    }
}
BENCHMARK(BM_StdThreadRoundTrip)->UseRealTime();

}  // namespace
