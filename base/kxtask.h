#ifndef KX_BASE_KXTASK_H
#define KX_BASE_KXTASK_H

#include "base/kxdefs.h"

// A unit of work for KxRunTaskParallel. A task runs at most once between two SetIdle
// calls: idle -> running -> done. The state is written by the thread that runs the task
// and may be read by the caller of KxRunTaskParallel once it has returned.
class KxTask {
public:
    enum STATE { IDLE = 0, RUNNING = 1, DONE = 2 };

    KxTask();  // idle
    virtual ~KxTask();
    virtual void Run() = 0;  // the work

    KXRESULT SetIdle();             // back to idle; KXERR while the task is running
    int GetState() const;           // IDLE, RUNNING or DONE
    static void Start(void *task);  // thread entry: runs an idle task, skips any other
    KXRESULT StartLocal();          // runs an idle task on the caller; KXERR when not idle

private:
    int state;
};

// Runs n tasks: n - 1 on the workers of a pool kept for the whole process (made at the
// first call with more than one task), the last on the calling thread, and returns when all
// have run. Tasks that are not idle are skipped. A call made while another is running (from
// a task or another thread) runs its tasks one after another on its caller.
void KxRunTaskParallel(long long n, KxTask *tasks[]);

// How many tasks a parallel rebuild deals its work out to: one per hardware thread that the
// system reports (4 when it reports none), unless KxSetParallelTaskCount fixed the count.
int KxGetParallelTaskCount(void);
// Fixes that count for the whole process (n > 0), or goes back to one per hardware thread
// (n <= 0). Where a rebuild's results are ordered by task, their order follows the count, so
// runs that must come out the same on every machine fix it. Call it before the rebuilds start.
void KxSetParallelTaskCount(int n);

#endif
