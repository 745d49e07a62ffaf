#include "platform/wztimer.h"

#include <cerrno>
#include <ctime>

namespace {

bool timerStarted = false;
long long firstReading = 0;  // ms of the monotonic clock at the first WzSubSecondTimer

bool passedTimeStarted = false;
long long previousPassedTime = 0;  // WzSubSecondTimer value at the previous WzPassedTime

long long ReadMonotonicMilliseconds(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

long long WzSubSecondTimer(void)
{
    const long long reading = ReadMonotonicMilliseconds();
    if (!timerStarted) {
        timerStarted = true;
        firstReading = reading;
    }
    return reading - firstReading;
}

long long WzPassedTime(void)
{
    const long long now = WzSubSecondTimer();
    if (!passedTimeStarted) {
        passedTimeStarted = true;
        previousPassedTime = now;
    }
    const long long passed = now - previousPassedTime;
    previousPassedTime = now;
    return passed;
}

// Sleeps the whole time even when a signal interrupts the wait.
void WzSleep(int ms)
{
    if (ms <= 0) {
        return;
    }
    timespec remaining;
    remaining.tv_sec = ms / 1000;
    remaining.tv_nsec = (long)(ms % 1000) * 1000000;
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
