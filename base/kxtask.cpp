#include "base/kxtask.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "base/kxthreadpool.h"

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

// The workers of every parallel run, made at the first run that needs them (one per
// parallel task less the caller) and kept until the process ends, so that a run starts no
// thread and maps no stack.
static KxThreadPool &ProcessTaskPool(void)
{
    static KxThreadPool pool(KxGetParallelTaskCount() - 1);
    return pool;
}

// A run that overlaps another (from a task, or from another thread) runs its tasks on its
// own caller, as the pool does with overlapping batches.
void KxRunTaskParallel(long long n, KxTask *tasks[])
{
    if (n <= 0) {
        return;
    }
    if (n == 1) {
        tasks[0]->StartLocal();
        return;
    }
    std::vector<std::function<void()>> jobs;
    jobs.reserve((size_t)(n - 1));
    for (long long i = 0; i + 1 < n; ++i) {
        jobs.emplace_back([task = tasks[i]] { task->StartLocal(); });
    }
    ProcessTaskPool().Run(n - 1, jobs.data(), [last = tasks[n - 1]] { last->StartLocal(); });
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
