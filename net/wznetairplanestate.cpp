/*
 * Works on two slots in the airplane: the applied state is the reference by which arrivals compete
 * for the pending slot, and applying empties that slot even when nothing was decoded.
 */
#include "net/wznetairplanestate.h"

#include <cmath>

#include "world/wzairplane.h"

void WzNetTakeReceivedState(WzAirplane &air, const WzNetReceivedAirplaneState &received)
{
    const WzNetReceivedAirplaneState &a = air.netApplied;
    WzNetReceivedAirplaneState &p = air.netPending;
    if (!(a.remoteTime < received.remoteTime && a.localTime < received.localTime)) {
        return;
    }
    if (p.remoteTime >= 0.0) {
        // 0 means both clocks advanced alike: 0.1 s remote over 0.2 s local gives 0.5 and loses to
        // 0.1 over 0.1.
        const double e = 1.0 - (received.remoteTime - a.remoteTime) / (received.localTime - a.localTime);
        const double h = 1.0 - (p.remoteTime - a.remoteTime) / (p.localTime - a.localTime);
        if (std::fabs(e) >= std::fabs(h)) {
            return;
        }
    }
    p = received;
}

void WzNetApplyReceivedState(WzAirplane &air)
{
    WzNetReceivedAirplaneState &a = air.netApplied, &p = air.netPending;
    if (air.netLastAlive == KXTRUE && p.localTime > a.localTime && p.remoteTime > a.remoteTime) {
        air.Prop().NetworkDecode(a, p);
    }
    p = WzNetReceivedAirplaneState();
}
