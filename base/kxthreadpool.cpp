/*
 * Runs batches of jobs on long-lived threads that sleep between batches. Run publishes the batch,
 * lowers each worker's ready flag, raises its go flag, and waits until every ready flag is up
 * again; the workers meanwhile draw jobs from one shared counter. With no workers, or while
 * another batch holds the pool, the jobs run one by one on the calling thread.
 */
#include "base/kxthreadpool.h"

#include "base/kxprintf.h"

KxThreadPool::KxThreadPool(int nWorker) : nWorker(0 < nWorker ? nWorker : 0)
{
    if (this->nWorker == 0) {
        return;
    }
    workers = new SubThread[this->nWorker];
    // Number and owner are filled in before any thread starts, since the worker reads both without
    // a lock.
    for (long long i = 0; i < this->nWorker; ++i) {
        workers[i].id = (int)i;
        workers[i].owner = this;
    }
    for (long long i = 0; i < this->nWorker; ++i) {
        workers[i].thread = std::thread(ThreadEntry, &workers[i]);
    }
    for (long long i = 0; i < this->nWorker; ++i) {
        KxPrintf("Waiting for thread #%d gets ready.\n", (int)i);
        std::unique_lock<std::mutex> lock(workers[i].readyMutex);
        workers[i].readySignal.wait(lock, [&] { return workers[i].readyFlag; });
    }
}

KxThreadPool::~KxThreadPool()
{
    for (long long i = 0; i < nWorker; ++i) {
        {
            // Set under goMutex, so a worker between testing its flags and falling asleep cannot
            // miss the signal.
            std::lock_guard<std::mutex> lock(workers[i].goMutex);
            workers[i].terminateFlag = true;
        }
        workers[i].goSignal.notify_all();
    }
    for (long long i = 0; i < nWorker; ++i) {
        workers[i].thread.join();
    }
    delete[] workers;
}

void KxThreadPool::ThreadEntry(SubThread *worker)
{
    worker->ThreadFunc();
}

long long KxThreadPool::GetN() const
{
    return nWorker;
}

long long KxThreadPool::size() const
{
    return nWorker;
}

// The index moves on under the lock, so no job is handed out twice: with nTask 3, successive calls
// yield jobs 0, 1, 2, then null.
const std::function<void()> *KxThreadPool::TakeJob()
{
    std::lock_guard<std::mutex> lock(taskMutex);
    if (nTask <= nextTask) {
        return nullptr;
    }
    return &tasks[nextTask++];
}

// Jobs run outside every lock of the pool; the batch fields are published under the task
// mutex, and the ready flag under each worker's ready mutex, so the caller sees every
// job's effects once all flags are up.
void KxThreadPool::Run(long long nJob, const std::function<void()> jobs[])
{
    Run(nJob, jobs, std::function<void()>());
}

void KxThreadPool::Run(long long nJob, const std::function<void()> jobs[], const std::function<void()> &callerJob)
{
    if (nWorker == 0 || !runMutex.try_lock()) {
        for (long long i = 0; i < nJob; ++i) {
            jobs[i]();
        }
        if (callerJob) {
            callerJob();
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        nTask = nJob;
        nextTask = 0;
        tasks = jobs;
    }
    // Ready goes down before go goes up; in the other order a quick worker could finish first and
    // have its ready flag wiped, leaving the wait below stuck.
    for (long long i = 0; i < nWorker; ++i) {
        {
            std::lock_guard<std::mutex> lock(workers[i].readyMutex);
            workers[i].readyFlag = false;
        }
        {
            std::lock_guard<std::mutex> lock(workers[i].goMutex);
            workers[i].goFlag = true;
        }
        workers[i].goSignal.notify_all();
    }
    if (callerJob) {
        callerJob();
    }
    // Waits for every worker, even one that found no job left, so none is still in TakeJob when
    // the batch is cleared.
    for (long long i = 0; i < nWorker; ++i) {
        std::unique_lock<std::mutex> lock(workers[i].readyMutex);
        workers[i].readySignal.wait(lock, [&] { return workers[i].readyFlag; });
    }
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        nTask = 0;
        nextTask = 0;
        tasks = nullptr;
    }
    runMutex.unlock();
}

KxThreadPool::SubThread::SubThread() {}

void KxThreadPool::SubThread::ThreadFunc()
{
    {
        std::lock_guard<std::mutex> lock(readyMutex);
        readyFlag = true;
        KxPrintf("Thread %d ready.\n", id);
    }
    readySignal.notify_all();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(goMutex);
            goSignal.wait(lock, [this] { return goFlag || terminateFlag; });
            if (terminateFlag) {
                return;
            }
            // Lowered before the jobs run, so one go flag gives one pass through the batch.
            goFlag = false;
        }
        while (const std::function<void()> *job = owner->TakeJob()) {
            (*job)();
        }
        {
            std::lock_guard<std::mutex> lock(readyMutex);
            readyFlag = true;
        }
        readySignal.notify_all();
    }
}
