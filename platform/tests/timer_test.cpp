/*
 * Checks the millisecond clock, the passed-time counter and the sleep, which the other two tests
 * use to let a known time go by.
 */
#include "platform/wztimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

long long SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs first in this program: the clock starts at its first call.
TEST(TimerTest, TheFirstReadingIsZeroAndTheClockAdvances)
{
    EXPECT_EQ(WzSubSecondTimer(), 0);
    WzSleep(30);
    const long long later = WzSubSecondTimer();
    EXPECT_GE(later, 30);
    EXPECT_LT(later, 5000);
    EXPECT_GE(WzSubSecondTimer(), later);
}

TEST(TimerTest, PassedTimeIsTheTimeSinceThePreviousCall)
{
    EXPECT_LE(WzPassedTime(), 2);  // about 0 on the first call
    WzSleep(40);
    const long long passed = WzPassedTime();
    EXPECT_GE(passed, 40);
    EXPECT_LT(passed, 5000);
    // The call before has moved the starting point; counting from the first call would give at
    // least 40 here.
    EXPECT_LT(WzPassedTime(), 40);
}

TEST(TimerTest, SleepWaitsTheGivenTime)
{
    for (int ms : {1, 25, 120}) {
        const long long before = SteadyMilliseconds();
        WzSleep(ms);
        // Both readings are rounded down to whole milliseconds, which cannot make a full wait look
        // short: 10.9 to 35.9 gives 35 - 10 = 25.
        EXPECT_GE(SteadyMilliseconds() - before, ms) << ms << " ms";
    }
}

TEST(TimerTest, SleepOfNothingReturnsAtOnce)
{
    for (int ms : {0, -1, -1000000}) {
        const long long before = SteadyMilliseconds();
        WzSleep(ms);
        EXPECT_LT(SteadyMilliseconds() - before, 50) << ms << " ms";
    }
}

}  // namespace
