#ifndef WZ_NET_WZNETCLOCK_H
#define WZ_NET_WZNETCLOCK_H

// The clock that the network endpoints read their deadlines from (log-on time-outs, a peer
// that stops reading): seconds that only grow. The run modes pass the steady clock, tests a
// clock of their own, so a deadline is tested without waiting for it.
class WzNetClock {
public:
    virtual ~WzNetClock();
    virtual double Now(void) = 0;  // s
};

class WzNetSteadyClock : public WzNetClock {
public:
    double Now(void) override;  // s since an arbitrary start
};

// A clock that stands still until its owner moves it: tests, fuzz harnesses and benchmarks
// run deadlines of minutes in a few frames.
class WzNetManualClock : public WzNetClock {
public:
    double Now(void) override { return now; }
    double now = 0.0;  // s
};

#endif
