#ifndef WZ_NET_WZNETAIRPLANESTATE_H
#define WZ_NET_WZNETAIRPLANESTATE_H

class WzAirplane;
class WzNetReceivedAirplaneState;

// The choice and the application of received airplane states, alike on server and client.
// Of the states arriving in one frame the one whose gaps since the applied state agree best
// on both clocks becomes pending; on a tie the earlier one stays. Applying hands a pending
// state newer on both clocks to the flight model and leaves none pending.
void WzNetTakeReceivedState(WzAirplane &air, const WzNetReceivedAirplaneState &received);
void WzNetApplyReceivedState(WzAirplane &air);

#endif
