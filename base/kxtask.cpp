#include "base/kxtask.h"

#include <atomic>
#include <thread>

#include "base/kxarray.h"

namespace {

std::atomic<int> fixedParallelTaskCount(0);  // 0: one task per hardware thread

}  // namespace

KxTask::KxTask() : state(IDLE) {}

KxTask::~KxTask() {}

KXRESULT KxTask::SetIdle()
{
    if (RUNNING == state) {
        return KXERR;
    }
    state = IDLE;
    return KXOK;
}

int KxTask::GetState() const
{
    return state;
}

void KxTask::Start(void *task)
{
    static_cast<KxTask *>(task)->StartLocal();
}

KXRESULT KxTask::StartLocal()
{
    if (IDLE != state) {
        return KXERR;
    }
    state = RUNNING;
    Run();
    state = DONE;
    return KXOK;
}

// Up to 64 thread handles stay in the array's inline buffer. When no room can be had for
// another handle, that task runs on the calling thread instead, so every task still runs.
void KxRunTaskParallel(long long n, KxTask *tasks[])
{
    if (n <= 0) {
        return;
    }
    KxArray<std::thread, 64> threads;
    for (long long i = 0; i + 1 < n; ++i) {
        if (threads.Alloc(threads.GetN() + 1, KXTRUE) == KXOK) {
            threads.GetEnd() = std::thread(KxTask::Start, tasks[i]);
        } else {
            tasks[i]->StartLocal();
        }
    }
    tasks[n - 1]->StartLocal();
    for (auto &thread : threads) {
        thread.join();
    }
}

int KxGetParallelTaskCount(void)
{
    const int fixed = fixedParallelTaskCount.load(std::memory_order_relaxed);
    if (0 < fixed) {
        return fixed;
    }
    const unsigned int hw = std::thread::hardware_concurrency();
    return (0 < hw ? (int)hw : 4);
}

void KxSetParallelTaskCount(int n)
{
    fixedParallelTaskCount.store(0 < n ? n : 0, std::memory_order_relaxed);
}
