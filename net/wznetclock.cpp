/*
 * Reads the steady clock, which changes of the system time don't affect.
 */
#include "net/wznetclock.h"

#include <chrono>

WzNetClock::~WzNetClock() = default;

double WzNetSteadyClock::Now(void)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
