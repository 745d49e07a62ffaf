#ifndef KX_PLATFORM_WZTIMER_H
#define KX_PLATFORM_WZTIMER_H

// The millisecond clock and the sleep of the window layer. The clock is monotonic: setting
// the wall clock never makes it jump. Main thread only (the clock state is shared).

long long WzSubSecondTimer(void);  // milliseconds since the first call, which returns 0
long long WzPassedTime(void);      // milliseconds since the previous call; about 0 on the first
void WzSleep(int ms);              // waits ms milliseconds without using the CPU; returns at once for 0 or less

#endif
