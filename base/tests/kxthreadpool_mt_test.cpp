/*
 * Checks how a worker pool and the task layer hand out work, on which thread each piece runs and
 * what the caller may rely on afterwards. Pool jobs are plain functions passed as an array, while
 * tasks carry a state that goes from idle to done and must be set back before they run again. Both
 * kinds of run return only after the work is finished, so the tests read results without further
 * waiting. Thread ids captured inside the jobs show whether the caller or another thread did the
 * work.
 */
#include "base/kxthreadpool.h"
#include "base/kxtask.h"
#include "base/tests/kxrecordingoutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(KxThreadPool, EveryJobRunsExactlyOnce)
{
    KxThreadPool pool(4);
    EXPECT_EQ(4, pool.GetN());
    EXPECT_EQ(4, pool.size());
    // The counts lie below, at and above the four workers, and include an empty run.
    for (long long nJob : {0LL, 1LL, 3LL, 4LL, 5LL, 100LL}) {
        // Atomics can be neither copied nor moved, so the vector gets its final size here and must
        // not grow. Each job holds a reference to it and its own copy of i.
        std::vector<std::atomic<int>> runs(nJob);
        std::vector<std::function<void()>> jobs;
        for (long long i = 0; i < nJob; ++i) {
            jobs.push_back([&runs, i] { ++runs[i]; });
        }
        pool.Run(nJob, jobs.data());
        for (long long i = 0; i < nJob; ++i) {
            ASSERT_EQ(1, runs[i].load()) << nJob << " jobs, job " << i;
        }
    }
}

TEST(KxThreadPool, EffectsOfPlainWritesAreVisibleAfterRun)
{
    KxThreadPool pool(3);
    std::vector<long> sums(8, 0);
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 8; ++i) {
        // The sums are deliberately not atomic: each job writes only its own element, and the
        // return of Run has to make those writes visible here. For i = 2 the sum from 0 to 2000 is
        // 2000 * 2001 / 2 = 2001000.
        jobs.push_back([&sums, i] {
            for (long k = 0; k <= 1000 * i; ++k) {
                sums[i] += k;
            }
        });
    }
    for (int round = 0; round < 50; ++round) {
        std::fill(sums.begin(), sums.end(), 0);
        pool.Run((long long)jobs.size(), jobs.data());
        for (int i = 0; i < 8; ++i) {
            const long n = 1000L * i;
            ASSERT_EQ(n * (n + 1) / 2, sums[i]);
        }
    }
}

TEST(KxThreadPool, NestedRunRunsOnTheCallingWorker)
{
    KxThreadPool pool(2);
    std::atomic<int> innerRuns{0};
    std::atomic<int> innerOnOtherThread{0};
    std::vector<std::function<void()>> outer;
    for (int i = 0; i < 4; ++i) {
        // Both workers can be busy with outer jobs at the same time, so an inner run that waited
        // for a free worker could wait forever. Running the inner jobs in place avoids that, and 4
        // outer jobs with 3 inner ones give 12.
        outer.push_back([&] {
            const std::thread::id self = std::this_thread::get_id();
            std::vector<std::function<void()>> inner;
            for (int k = 0; k < 3; ++k) {
                inner.push_back([&, self] {
                    ++innerRuns;
                    if (std::this_thread::get_id() != self) {
                        ++innerOnOtherThread;
                    }
                });
            }
            pool.Run((long long)inner.size(), inner.data());
        });
    }
    pool.Run((long long)outer.size(), outer.data());
    EXPECT_EQ(12, innerRuns.load());
    EXPECT_EQ(0, innerOnOtherThread.load());
}

TEST(KxThreadPool, CallerRunsNoJobOfAPooledRun)
{
    KxThreadPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    std::vector<std::function<void()>> jobs(6, [&] {
        if (std::this_thread::get_id() == caller) {
            ++onCaller;
        }
    });
    pool.Run((long long)jobs.size(), jobs.data());
    EXPECT_EQ(0, onCaller.load());
}

TEST(KxThreadPool, ConstructionReportsEveryWorker)
{
    KxRecordingOutput recorded;
    {
        // The recorder must exist before the pool to catch its messages, and the block destroys
        // the pool before the text is taken. Only the presence of the messages is checked, not
        // their order.
        KxThreadPool pool(4);
    }
    const std::string out = recorded.Take();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(std::string::npos, out.find("Waiting for thread #" + std::to_string(i) + " gets ready.\n")) << out;
        EXPECT_NE(std::string::npos, out.find("Thread " + std::to_string(i) + " ready.\n")) << out;
    }
}

TEST(KxThreadPool, PoolWithoutWorkersRunsOnTheCaller)
{
    KxThreadPool pool(0);
    // A plain int is enough because the jobs run one after another on this thread.
    int runs = 0;
    std::vector<std::function<void()>> jobs(3, [&] { ++runs; });
    pool.Run(3, jobs.data());
    EXPECT_EQ(3, runs);
}

TEST(KxThreadPool, ManyShortBatchesNeverHang)
{
    KxThreadPool pool(4);
    std::atomic<long> total{0};
    // The jobs are nearly empty, so the rounds consist mostly of waking workers and waiting for
    // them. A lost wake-up would show as a hang, not as a wrong total.
    std::vector<std::function<void()>> jobs(4, [&] { ++total; });
    for (int round = 0; round < 2000; ++round) {
        pool.Run(4, jobs.data());
    }
    EXPECT_EQ(8000, total.load());
}

// Its fields are not atomic, so they may be read only after the run that wrote them has returned.
class CountingTask : public KxTask {
public:
    void Run() override
    {
        ++runs;
        thread = std::this_thread::get_id();
    }
    int runs = 0;
    std::thread::id thread;
};

TEST(KxRunTaskParallel, OneTaskRunsOnTheCaller)
{
    CountingTask task;
    KxTask *tasks[] = {&task};
    KxRunTaskParallel(1, tasks);
    EXPECT_EQ(1, task.runs);
    EXPECT_EQ(std::this_thread::get_id(), task.thread);
    EXPECT_EQ(KxTask::DONE, task.GetState());
}

TEST(KxRunTaskParallel, EveryTaskRunsAlsoBeyondTheInlineHandles)
{
    // The last task runs on the caller, so 64, 65 and 66 tasks leave 63, 64 and 65 others.
    for (int n : {0, 2, 64, 65, 66, 130}) {
        std::vector<std::unique_ptr<CountingTask>> owned;
        std::vector<KxTask *> tasks;
        for (int i = 0; i < n; ++i) {
            owned.emplace_back(new CountingTask);
            tasks.push_back(owned.back().get());
        }
        KxRunTaskParallel(n, tasks.data());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(1, owned[i]->runs) << n << " tasks, task " << i;
        }
        if (0 < n) {
            EXPECT_EQ(std::this_thread::get_id(), owned[n - 1]->thread);
        }
    }
}

TEST(KxRunTaskParallel, DoneTasksAreSkippedUntilSetIdle)
{
    CountingTask a, b;
    KxTask *tasks[] = {&a, &b};
    KxRunTaskParallel(2, tasks);
    KxRunTaskParallel(2, tasks);
    EXPECT_EQ(1, a.runs);
    EXPECT_EQ(1, b.runs);
    // A done task cannot be started directly either. Only a is set back to idle, so the third run
    // raises its count to 2 and leaves b at 1.
    EXPECT_EQ(KXERR, a.StartLocal());
    EXPECT_EQ(KXOK, a.SetIdle());
    KxRunTaskParallel(2, tasks);
    EXPECT_EQ(2, a.runs);
    EXPECT_EQ(1, b.runs);
}

// Tasks run on this thread so far: it grows across runs only on a thread that lives on.
thread_local int tasksRunOnThisThread = 0;

class ThreadAgeTask : public KxTask {
public:
    // Stores the count from before this task, so 0 means the first task on its thread and -1 means
    // it has not run.
    void Run() override { tasksBeforeOnItsThread = tasksRunOnThisThread++; }
    int tasksBeforeOnItsThread = -1;
};

// Fresh threads for every run would find no task run before on theirs.
TEST(KxRunTaskParallel, WorkersAreKeptFromRunToRun)
{
    const int nRun = 64;
    int most = 0;
    for (int run = 0; run < nRun; ++run) {
        ThreadAgeTask first, last;
        KxTask *tasks[] = {&first, &last};
        KxRunTaskParallel(2, tasks);
        ASSERT_EQ(KxTask::DONE, first.GetState());
        ASSERT_EQ(KxTask::DONE, last.GetState());
        // Only the first task counts, since the last one runs on the caller, which lives through
        // all runs anyway. A run may land on an unused worker, so one reuse in 64 runs is enough.
        most = std::max(most, first.tasksBeforeOnItsThread);
    }
    EXPECT_LT(0, most) << "the first task of every run ran on a thread that had run none";
}

// The test main fixes the count for every test program; the test puts that count back.
TEST(KxParallelTaskCount, AFixedCountHoldsUntilItIsCleared)
{
    const int fixedByTheTestMain = KxGetParallelTaskCount();
    const unsigned int hw = std::thread::hardware_concurrency();
    // The library may answer 0 when it cannot tell the number of hardware threads, and 4 is
    // expected then. Zero and negative settings clear the fixed count, while 97 is taken as it is.
    const int perHardwareThread = (0 < hw ? (int)hw : 4);
    const struct {
        int set, want;
    } cases[] = {{3, 3}, {1, 1}, {0, perHardwareThread}, {97, 97}, {-2, perHardwareThread}};
    for (const auto &c : cases) {
        KxSetParallelTaskCount(c.set);
        EXPECT_EQ(c.want, KxGetParallelTaskCount()) << "set " << c.set;
    }
    KxSetParallelTaskCount(fixedByTheTestMain);
    EXPECT_EQ(fixedByTheTestMain, KxGetParallelTaskCount());
}

TEST(KxTask, SetIdleFailsWhileRunning)
{
    class SelfCheck : public KxTask {
    public:
        void Run() override { resultWhileRunning = SetIdle(); }
        // Starts as KXOK, so the KXERR expected below can only come from the call made inside Run.
        KXRESULT resultWhileRunning = KXOK;
    };
    SelfCheck task;
    EXPECT_EQ(KxTask::IDLE, task.GetState());
    EXPECT_EQ(KXOK, task.StartLocal());
    EXPECT_EQ(KXERR, task.resultWhileRunning);
    EXPECT_EQ(KxTask::DONE, task.GetState());
}

}  // namespace
