#ifndef KX_BASE_KXLOOPCOUNTER_H
#define KX_BASE_KXLOOPCOUNTER_H

#include <cstdint>

#include "base/kxdefs.h"

class KxPrintf;

// Progress counter of long operations: prints "count/total" (or the bare count when no
// total is given) at most once per tick of the seconds clock, and the closing lines at the
// end. Single-thread.
class KxLoopCounter {
public:
    KxLoopCounter();  // output = the default KxPrintf now (null: standard output)

    void BeginCounter(int64_t total);  // starts a run of total steps (0: unknown); prints nothing
    void Begin(int64_t total);         // the same as BeginCounter
    void Increment(void);              // one more step, then prints when a second has passed
    void ShowCounter(int64_t count);   // sets the count, then prints when a second has passed
    void Show(int64_t count);          // the same as ShowCounter
    void EndCounter(void);             // prints the closing lines
    void End(void);                    // the same as EndCounter
    void SetOutput(KxPrintf *output);  // where the counter prints; null: standard output
    int64_t GetCount(void) const;      // steps done so far

    static uint32_t defUpdateInterval;      // ms between two prints, 500
    static char defNewLine;                 // character after each progress line, line feed
    static KXBOOL globallyHideLoopCounter;  // KXTRUE hides the progress lines (not the closing lines)

private:
    void PrintStep(void);

    int64_t lastTime;         // calendar time in whole seconds of the last print or of the begin
    uint64_t updateInterval;  // ms
    int64_t total;            // steps expected, 0 when unknown
    int64_t count;            // steps done
    KxPrintf *output;         // null: standard output
};

#endif
