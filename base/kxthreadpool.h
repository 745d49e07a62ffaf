#ifndef KX_BASE_KXTHREADPOOL_H
#define KX_BASE_KXTHREADPOOL_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "base/kxnocopyable.h"

// A fixed set of worker threads, made once and reused for short fork-join batches. Run
// hands out the jobs one at a time (uneven jobs balance themselves) and returns when
// every job has finished and its effects are visible to the caller.
//
// Threads: construct, Run and destroy the pool from one thread. A Run that starts while
// another Run of the same pool is in progress (a job calling Run on its own pool, or any
// other overlapping call) runs its jobs one after another on its calling thread, so
// nesting never deadlocks. A pool of no workers runs every batch on the caller. Jobs must
// not throw: an exception leaving a job ends the program.
class KxThreadPool : public KxNoCopyable {
public:
    explicit KxThreadPool(int nWorker);  // starts the workers; returns when all are ready
    ~KxThreadPool();                     // ends and joins every worker

    void Run(long long nJob, const std::function<void()> jobs[]);  // runs every job once; returns when all have run
    // The same, while the caller runs callerJob itself once the workers have the batch
    void Run(long long nJob, const std::function<void()> jobs[], const std::function<void()> &callerJob);
    long long GetN() const;  // number of workers
    long long size() const;  // number of workers

    class SubThread;
    static void ThreadEntry(SubThread *worker);  // thread entry of a worker

private:
    friend class SubThread;
    const std::function<void()> *TakeJob();  // the next job of the batch, null when none is left

    std::mutex taskMutex;                          // guards the batch below
    long long nTask = 0;                           // jobs of the current batch
    long long nextTask = 0;                        // index of the next job not yet taken
    const std::function<void()> *tasks = nullptr;  // the caller's jobs; valid only during Run
    std::mutex runMutex;                           // held for the whole of one pooled Run; only ever tried
    long long nWorker = 0;
    SubThread *workers = nullptr;  // nWorker records
};

// One worker: waits for a batch, takes jobs until none is left, reports ready.
class KxThreadPool::SubThread {
public:
    SubThread();        // idle record, not yet started
    void ThreadFunc();  // the worker's loop

private:
    friend class KxThreadPool;
    int id = 0;  // worker number, 0 to n-1
    std::thread thread;
    std::mutex goMutex;                   // guards goFlag and terminateFlag
    std::condition_variable goSignal;     // goFlag or terminateFlag was set
    std::mutex readyMutex;                // guards readyFlag
    std::condition_variable readySignal;  // readyFlag was set
    KxThreadPool *owner = nullptr;
    bool terminateFlag = false;  // the worker must end
    bool readyFlag = false;      // the worker has finished the last batch
    bool goFlag = false;         // a batch has been handed to this worker
};

#endif
