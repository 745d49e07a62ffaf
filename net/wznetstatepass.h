#ifndef WZ_NET_WZNETSTATEPASS_H
#define WZ_NET_WZNETSTATEPASS_H

#include <cstdint>
#include <functional>
#include <vector>

#include "net/wznetpayload.h"

class WzAirplane;
class WzExistence;
class WzGround;
class WzSimulation;

// The pieces of a sending pass that server and client share: what goes out for an airplane,
// a ground object and their turrets, and the scan for the deaths and lock-on changes of the
// objects this machine simulates (network type 0).

// The object a packet names by key and kind: an airplane when isAirplane, else a ground
// object; null for a negative key or one the flight does not hold.
WzExistence *WzNetFindObjectByKey(WzSimulation &sim, int32_t key, bool isAirplane);
// The short airplane state when its values fit, else the full one, at the sender's time.
void WzNetEncodeAirplaneState(WzNetPayload &out, const WzAirplane &air, double time, bool preferShort = true);
// The smoke-colour command of one of the airplane's smoke generators, in the colour it has.
void WzNetEncodeAirplaneSmokeColor(WzNetPayload &out, const WzAirplane &air, int generator);
// Every smoke generator of the airplane given its colour in the chosen loading ((code, value)
// pairs) by a set-up line; an empty loading leaves the type's colours.
void WzNetSetChosenSmokeColors(WzAirplane &air, const std::vector<int> &loading);
// The turret state of an airplane or ground object whose turrets moved since the last one
// sent, which the call then marks sent; false, and nothing encoded, otherwise.
bool WzNetTakeTurretChange(WzNetPayload &out, const WzExistence &obj);
// The ground state of a living ground object that moved, turned, began or stopped firing or
// changed its strength since the last one sent, which the call then remembers; false, and
// nothing encoded, for one that did not.
bool WzNetTakeGroundChange(WzNetPayload &out, WzGround &gnd, double time);

// The ground-object pass: every living ground object of network type 0 that changed sends
// its state, and every one whose turrets moved their state, through send.
void WzNetSendGroundChanges(WzSimulation &sim, double time, const std::function<void(const WzNetPayload &payload)> &send);

// What the scan reports, through the endpoint's own sending.
struct WzNetStateChangeActions {
    std::function<void(unsigned int key)> removeAirplane, removeGround;
    std::function<void(const WzNetPayload &lockOn)> lockOn;  // the lock-on command, ready to send
};
// For every airplane and ground object of network type 0: a death not reported yet is
// reported and the object marked dead to the peers; an airplane's air or ground target that
// differs from the last reported one is reported and remembered.
void WzNetScanStateChange(WzSimulation &sim, const WzNetStateChangeActions &actions);

#endif
