/*
 * Limits the progress output of a long loop. A begin call stores the total and the start time,
 * each step sets the count and passes through one shared clock check that decides whether to
 * print, and the end call prints regardless of that check.
 */
#include "base/kxloopcounter.h"

#include <ctime>

#include "base/kxprintf.h"

uint32_t KxLoopCounter::defUpdateInterval = 500;
char KxLoopCounter::defNewLine = '\n';
KXBOOL KxLoopCounter::globallyHideLoopCounter = KXFALSE;

// The interval is copied here, so a later change of the static default reaches only counters made
// afterwards.
KxLoopCounter::KxLoopCounter() : lastTime(0), updateInterval(defUpdateInterval), total(0), count(0), output(KxPrintf::GetDefault()) {}

void KxLoopCounter::BeginCounter(int64_t total)
{
    this->total = total;
    count = 0;
    lastTime = (int64_t)time(nullptr);
}

void KxLoopCounter::Begin(int64_t total)
{
    BeginCounter(total);
}

void KxLoopCounter::Increment(void)
{
    ++count;
    PrintStep();
}

void KxLoopCounter::ShowCounter(int64_t count)
{
    this->count = count;
    PrintStep();
}

void KxLoopCounter::Show(int64_t count)
{
    ShowCounter(count);
}

// Prints the progress line when more than the update interval has passed since the last
// print. With whole-second time this is at most once per tick of the seconds clock.
void KxLoopCounter::PrintStep(void)
{
    if (globallyHideLoopCounter == KXTRUE) {
        return;
    }
    int64_t now = (int64_t)time(nullptr);
    // After the clock is set back, the wait restarts from the new time; the negative difference
    // would otherwise become a huge unsigned value.
    if (now < lastTime) {
        lastTime = now;
        return;
    }
    uint64_t elapsed = (uint64_t)(now - lastTime) * 1000;
    // Elapsed is a multiple of 1000, so an interval of 500 prints after one tick, while 1000 needs
    // two.
    if (elapsed <= updateInterval) {
        return;
    }
    KxPrintf plain;
    KxPrintf &out = output != nullptr ? *output : plain;
    if (total != 0) {
        out.Printf("%d/%d%c", (int)count, (int)total, defNewLine);
    } else {
        out.Printf("%d%c", (int)count, defNewLine);
    }
    lastTime = now;
}

void KxLoopCounter::EndCounter(void)
{
    KxPrintf plain;
    KxPrintf &out = output != nullptr ? *output : plain;
    if (total != 0) {
        out.Printf("%d/%d\n", (int)total, (int)total);
    }
    out.Printf("Done!\n");
}

void KxLoopCounter::End(void)
{
    EndCounter();
}

void KxLoopCounter::SetOutput(KxPrintf *output)
{
    this->output = output;
}

int64_t KxLoopCounter::GetCount(void) const
{
    return count;
}
